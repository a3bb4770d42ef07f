// What the exported calls of the simulated SDK share: looking handles up,
// checking what callers hand in, and reporting progress of blocking jobs.
#pragma once

#include "FenwarpDrv.h"
#include "SimFrames.h"
#include "SimState.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace fenwarp {

using Lock = std::unique_lock<std::mutex>;

// Bank 0 begins above the camera's own working area.
constexpr uint64_t kBank0Start = 0x1800000;
// The card keeps its directory in the top 4 MiB.
constexpr uint64_t kBank1Reserve = 0x400000;

uint32_t interfaceMaskBit(uint32_t type);
Device* deviceOf(uint64_t handle);
bool blockSound(const ZqSettings* block);
bool recordSound(const ZqSettings* block);
// Copies a caller's string of at most limit bytes (NUL included).
bool boundedString(const char* text, size_t limit, std::string& out);
// A block written to the camera; the words it reports itself stay its own.
void takeBlock(Device& d, const uint8_t* block);
// Whether the camera refuses writes of the parameter (RefusedParameters).
bool refuses(const Device& d, uint32_t id);
// Puts the running camera's values back into block for every parameter the
// camera refuses; true when one of them had been changed.
bool keepRefused(const Device& d, uint8_t* block);
const char* pointerFromHalves(uint32_t low, uint32_t high);
// Delivers images into a request's buffer; the caller holds the lock.
int deliver(Device& d, ZqImageRequest* req, uint32_t number);

// Looks the handle up and brings the camera up to now. The result says why
// the call cannot go on (0 when it can).
int camera(uint64_t handle, Device*& d, bool needsLink = true);
inline uint64_t join(uint32_t low, uint32_t high) { return uint64_t(high) << 32 | low; }
// Whether bytes from start lie within [lo, hi). Callers hand in any 64-bit
// address, so the end is never formed as start + bytes, which could wrap.
bool inRange(uint64_t start, uint64_t bytes, uint64_t lo, uint64_t hi);
// One report of a blocking job, on the caller's thread with the lock released.
// The handle is open on entry; false when it was closed during the report.
bool reportProgress(Lock& lock, uint64_t handle, ZqProgressCallback cb, void* ctx, uint32_t done,
                    uint32_t total);
// Progress of a blocking job on the caller's thread: steps spread over the
// time the transfer would take at 2 GiB/s (at most a quarter second). Ends
// with ZQ_ERR_HANDLE, without reporting further, once the handle is closed.
int runProgress(Lock& lock, uint64_t handle, uint64_t bytes, ZqProgressCallback cb, void* ctx,
                uint32_t total);
// Why a frame could not be found: an address outside camera memory, or an
// index beyond the recording there.
int frameError(const Device& d, uint64_t address);
Recording rebased(const Recording& r, uint64_t start);

} // namespace fenwarp
