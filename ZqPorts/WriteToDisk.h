#pragma once
// Write to disk: the records of a run that writes a recording from the
// host DMA buffer into raw files on up to four volumes, two writers each.

#include "OsLayer.h"

#include <cstdint>

class CPCIPort;

// The caller's record handed to PoConfigureWriteToDisk with enable set.
struct WriteToDiskConfig {
    uint32_t totalFrames;
    uint32_t triggerMode;       // 1: writers wait for the trigger
    uint32_t volumeCount;       // 1..4
    char volumePaths[4][64];    // each ends in a path separator
    char recordingName[256];    // at 268; read up to its terminator
};
static_assert(sizeof(WriteToDiskConfig) == 268 + 256, "paths at 12, name at 268");

// Progress: (context, frames written, ring headroom per mille, streaming
// buffer free per mille, status). The last report of a run is its end
// (complete or a failure), reported once; no "running" comes after it.
using WriteToDiskCallback = void (*)(uint64_t context, uint32_t frames, uint32_t headroom, uint32_t bufferFree,
                                     uint32_t status);

namespace WriteToDiskStatus {
constexpr uint32_t Running = 0;
// Frames lost: the camera overtook the writers, the XDMA engine overflowed,
// or the boards of a pair took different frames (a single frame lost on one
// board ends the writers here, at the first frame not known whole in both
// halves; no torn frame is written).
constexpr uint32_t Overtaken = 20;
constexpr uint32_t SegmentFailed = 22;
constexpr uint32_t VolumeFull = 23;
constexpr uint32_t Complete = 24;
}

struct WriteToDiskVolume {
    char folder[512] = {};
    OsEvent* stop = nullptr;
    OsEvent* trigger = nullptr;
    OsFileHandle file = OS_INVALID_FILE;
    CPCIPort* port = nullptr;
    int32_t index = 0;
    int32_t writers = 0;
    int32_t firstFrame = -1;
    int32_t headerBytes = 0;
    int32_t board = 0;
    uint64_t freeBytes = 0;
    uint32_t framesPerSegment = 0;
    uint32_t preTrigger = 0;
    uint32_t written = 0;
    uint32_t framesPerWriter = 0;
    OsThread* thread = nullptr;
};

constexpr uint32_t kMaxWriters = 8;
constexpr uint64_t kSegmentBytes = 10000000000ull;
constexpr uint64_t kMinimumFreeBytes = 40000000000ull;
