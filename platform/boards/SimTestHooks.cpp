// Test hooks: what tests and benchmarks may drive and inspect of the
// simulated boards (none of it is part of the driver interface).

#include "SimBoards.h"
#include "SimDriver.h"

namespace simdriver {

uint32_t SimDriver::boardCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<uint32_t>(m_boards.size());
}

// The value is read under the same mutex as the board list, so it cannot be seen half way through
// another locked change.
uint32_t SimDriver::frameBytes()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frameBytes;
}

// Records up to the asked number of frames on the calling thread and stops at the first one
// recordLocked refuses, so a result below frames means the board was not ready for more. An
// unknown board gives 0, just like a board that records nothing.
uint32_t SimDriver::step(uint32_t board, uint32_t frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (board >= m_boards.size())
        return 0;
    Board& b = *m_boards[board];
    serviceLocked(b);
    uint32_t n = 0;
    while (n < frames && recordLocked(b))
        ++n;
    return n;
}

// The inner block ends the lock before the notify, so a woken waiter does not run straight into a
// mutex still held here.
void SimDriver::hardwareTrigger(uint32_t board)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (board >= m_boards.size())
            return;
        Board& b = *m_boards[board];
        if (b.xdma) {
            // The trigger input reaches every FPGA board of the camera;
            // the primary tells the host through "event_0".
            triggerXdmaCameraLocked(b);
            // Subtracting fpga gives the index of the camera's first board: a trigger on board 3
            // with fpga 1 is flagged on board 2. The flag stays set until readAt takes it, so two
            // triggers before one read count as one event.
            m_boards[board - b.fpga]->eventFired[0] = 1;
        } else {
            // Only the pending mark depends on the enable register; startPostTriggerLocked is
            // called either way.
            if (b.read(RegTriggerEnable119) == 1)
                b.triggerPending = true;
            startPostTriggerLocked(b);
        }
    }
    m_cv.notify_all();
}

// Does nothing for an own-driver board or an index out of range.
void SimDriver::eventMarker(uint32_t board)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (board < m_boards.size() && m_boards[board]->xdma) {
        // The pointer in stream word 8 counts 4-byte words shifted right by layoutCode, with the
        // stream offset taken off. The sum undoes both: pointer 0x100 with layoutCode 1 is 512
        // words, or 64 units of 32 bytes, and the offset in the same units is added back.
        Board& primary = *m_boards[board - m_boards[board]->fpga];
        // The marker position in units of 32 bytes: the newest frame.
        primary.writeBlock(ChannelBlock, 14, primary.readBlock(StreamBlock, 8)
                                                   * (1u << primary.layoutCode) / 8
                                               + static_cast<uint32_t>(primary.streamOffset / 32));
        primary.eventFired[1] = 1;
    }
}

uint32_t SimDriver::framesRecorded(uint32_t board)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return board < m_boards.size() ? m_boards[board]->framesRecorded : 0;
}

// Both indexes are checked before the read; a 0 can therefore mean a bad index as well as a
// register that holds 0.
uint32_t SimDriver::registerWord(uint32_t board, uint32_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return board < m_boards.size() && index < kWindowWords ? m_boards[board]->read(index) : 0;
}

// Succeeds only if the whole range lies in the board's memory, counted from ddrBase; nothing is
// copied in part.
bool SimDriver::boardMemory(uint32_t board, uint64_t address, void* out, uint32_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    uint8_t* from = board < m_boards.size() ? ddrAtLocked(*m_boards[board], address, bytes) : nullptr;
    if (!from || !out)
        return false;
    std::memcpy(out, from, bytes);
    return true;
}

// The pointer is used after the lock is gone: it stays good only until the boards are configured
// again, and recording may change the bytes behind it.
const uint8_t* SimDriver::boardMemoryAt(uint32_t board, uint64_t address, uint64_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return board < m_boards.size() ? ddrAtLocked(*m_boards[board], address, bytes) : nullptr;
}

bool SimDriver::writeFlash(uint32_t board, uint32_t address, const void* data, uint32_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The address is checked first, so the subtraction cannot wrap, whereas address + bytes could.
    if (board >= m_boards.size() || !data || address > kFlashBytes || bytes > kFlashBytes - address)
        return false;
    std::memcpy(m_boards[board]->flashMemory.data() + address, data, bytes);
    return true;
}

// A board's own dma block is not in m_allocations and is added separately.
uint32_t SimDriver::liveAllocations()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    uint32_t n = static_cast<uint32_t>(m_allocations.size());
    for (auto& b : m_boards)
        n += b->dma.address ? 1 : 0;
    return n;
}

uint32_t SimDriver::openHandles()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<uint32_t>(m_handles.size());
}

} // namespace simdriver

namespace simboards {

using simdriver::driver;

bool configure(const char* config) { return driver().configure(config); }
uint32_t boardCount() { return driver().boardCount(); }
uint32_t frameBytes() { return driver().frameBytes(); }

// Depends on its arguments alone, so a test can work out an expected byte without a stored frame.
// The first four bytes are the frame number, lowest byte first; the rest is a pattern modulo 256:
// board 1, frame 2, offset 10 gives 14 + 30 + 11 = 55.
uint8_t frameByte(uint32_t board, uint32_t frame, uint32_t offset)
{
    if (offset < 4)
        return static_cast<uint8_t>(frame >> (8 * offset));
    return static_cast<uint8_t>(frame * 7u + offset * 3u + board * 11u);
}

uint32_t step(uint32_t board, uint32_t frames) { return driver().step(board, frames); }
void hardwareTrigger(uint32_t board) { driver().hardwareTrigger(board); }
uint32_t framesRecorded(uint32_t board) { return driver().framesRecorded(board); }
void eventMarker(uint32_t board) { driver().eventMarker(board); }
uint32_t registerWord(uint32_t board, uint32_t index) { return driver().registerWord(board, index); }
uint32_t liveAllocations() { return driver().liveAllocations(); }
bool boardMemory(uint32_t board, uint64_t address, void* out, uint32_t bytes)
{
    return driver().boardMemory(board, address, out, bytes);
}
const uint8_t* boardMemoryAt(uint32_t board, uint64_t address, uint64_t bytes)
{
    return driver().boardMemoryAt(board, address, bytes);
}
uint32_t openHandles() { return driver().openHandles(); }
bool writeFlash(uint32_t board, uint32_t address, const void* data, uint32_t bytes)
{
    return driver().writeFlash(board, address, data, bytes);
}

} // namespace simboards
