#pragma once
// Simulated PCI boards and their memory manager behind BoardDeviceApi.
// Boards and faults come from the environment variable ZQ_SIM_BOARDS (see
// docs/boards.md); tests may reconfigure and drive the boards through the
// functions below. Nothing here is exported from the port library.

#include <cstdint>

namespace simboards {

// Drops every board and builds the set the config describes (nullptr or ""
// gives no board). Refused (false) while a board or memory-manager handle
// is open, or when the config does not parse.
bool configure(const char* config);
// Number of simulated boards.
uint32_t boardCount();

// Frame bytes the firmware records per frame, and byte `offset` of frame
// number `frame` recorded by board `board`: bytes 0..3 hold the frame
// number (little-endian), every other byte (frame * 7 + offset * 3 +
// board * 11) & 0xFF. XDMA boards number the camera's frames, so both
// boards of a pair hold the same number for the same frame.
uint32_t frameBytes();
uint8_t frameByte(uint32_t board, uint32_t frame, uint32_t offset);

// With clock=manual the firmware records only here: `frames` frames on a
// running acquisition of `board`, synchronously. Returns the frames recorded.
uint32_t step(uint32_t board, uint32_t frames);
// A trigger on the board's trigger input.
void hardwareTrigger(uint32_t board);
// An event marker on an XDMA camera (the board's "event_1" fires, the marker
// position is the newest frame).
void eventMarker(uint32_t board);
// Number of frames the board has recorded since its acquisition started.
uint32_t framesRecorded(uint32_t board);

// Register word `index` of a board's window (0 for a board that is not there).
uint32_t registerWord(uint32_t board, uint32_t index);
// Copies board memory of an XDMA board (address as "c2h_3" sees it); false
// outside the memory.
bool boardMemory(uint32_t board, uint64_t address, void* out, uint32_t bytes);
// Where that board memory lies in the process (null outside it), for
// benchmarks that copy it as the nodes do.
const uint8_t* boardMemoryAt(uint32_t board, uint64_t address, uint64_t bytes);
// Puts bytes into a board's flash chip as if programmed there (tests and
// fuzz targets lay out damaged flash records); false outside the chip.
bool writeFlash(uint32_t board, uint32_t address, const void* data, uint32_t bytes);
// Live memory-manager allocations and open handles, for leak checks.
uint32_t liveAllocations();
uint32_t openHandles();

} // namespace simboards
