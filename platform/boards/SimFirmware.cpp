// The firmware loop of each board: acquisition control, the frame clock, the
// flash engine and the register mailbox.

#include "SimDriver.h"

namespace simdriver {

void fillFrame(uint8_t* frame, uint32_t board, uint32_t n, uint32_t bytes)
{
    for (uint32_t j = 0; j < bytes && j < 4; ++j)
        frame[j] = static_cast<uint8_t>(n >> (8 * j));
    const uint32_t base = n * 7u + board * 11u;
    for (uint32_t j = 4; j < bytes; ++j)
        frame[j] = static_cast<uint8_t>(base + j * 3u);
}

// The frame period of a board: mailbox boards (and XDMA cameras, through
// their primary board's mailbox) run at the frame rate the port set (item
// 3), the others at 1000 frames a second.
static std::chrono::microseconds framePeriod(const Board& b)
{
    auto it = b.mailbox.find(3);
    const uint32_t fps = b.boardId != 0 && it != b.mailbox.end() && it->second ? it->second : 1000;
    return std::chrono::microseconds(1000000 / std::min<uint32_t>(fps, 1000000));
}

void SimDriver::firmwareLoop(Board& b)
{
    // A board's firmware runs on its own processor and answers within
    // microseconds whatever the host is doing. The closest a host thread
    // comes is a real-time priority; where that is not allowed, the
    // ordinary one has to do.
    sched_param param{};
    param.sched_priority = 1;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
    std::unique_lock<std::mutex> lock(m_mutex);
    auto nextFrame = std::chrono::steady_clock::now();
    while (!b.stop) {
        serviceLocked(b);
        // Whether a frame time is ahead that this thread has to keep; with
        // none, it sleeps until the port writes to a board (every store
        // wakes it) or closes it: an open board that records nothing costs
        // the host nothing.
        bool timed = false;
        if (!m_manualClock && b.xdma && b.fpga == 0) {
            // An XDMA camera's frames come on its own clock, running or
            // not; the primary's thread delivers each one to the camera
            // (see cameraFrameLocked). While no board of the camera takes
            // frames the clock only keeps its beat: the thread sleeps, and
            // the next frame after a start comes at the clock's next tick.
            const auto period = framePeriod(b);
            auto now = std::chrono::steady_clock::now();
            if (cameraSendsLocked(b)) {
                timed = true;
                if (now >= nextFrame) {
                    cameraFrameLocked(b);
                    nextFrame += period;
                    // A thread that came round late does not make up the
                    // frames it missed in a burst.
                    now = std::chrono::steady_clock::now();
                    if (nextFrame <= now)
                        nextFrame = now + period;
                }
            } else if (nextFrame <= now) {
                nextFrame += period * ((now - nextFrame) / period + 1);
            }
        } else if (!m_manualClock && !b.xdma && b.running) {
            timed = true;
            if (std::chrono::steady_clock::now() >= nextFrame) {
                recordLocked(b);
                nextFrame = std::chrono::steady_clock::now() + framePeriod(b);
            }
        }
        m_cv.notify_all();
        if (b.stop)
            break;
        if (timed)
            m_firmwareWake.wait_until(lock, nextFrame);
        else
            m_firmwareWake.wait(lock);
    }
}

void SimDriver::serviceLocked(Board& b)
{
    // Acquisition control: bit 0 stops; bit 1 or 2 rising starts.
    // Acquisition follows the edges the port wrote (it may have set and
    // cleared a bit again before this service), not the register's level.
    if (b.xdma)
        b.controlEdges.clear();
    for (uint8_t edge : b.controlEdges) {
        if (edge == 1) {
            b.running = false;
        } else if (!b.running) {
            b.running = true;
            b.triggered = false;
            b.framesRecorded = 0;
            b.nextFrame = 0;
        }
    }
    b.controlEdges.clear();
    if (!b.xdma && (b.read(RegControl35) & 1))
        b.running = false;
    if (!b.xdma)
        b.write(RegDmaStatus39, b.running ? 1 : 0);
    // Software trigger on the rising edge of register 37 bit 0.
    const uint32_t command = b.read(RegCommand37);
    const bool rose = ((command & 1) && !(b.last37 & 1)) || b.triggerLatched;
    b.triggerLatched = false;
    if (rose && b.read(RegTriggerEnable119) == 1)
        b.triggerPending = true;
    if (rose)
        startPostTriggerLocked(b);
    b.last37 = command;
    serviceFlashLocked(b);
    serviceMailboxLocked(b);
}

// The port reports its stores to the flash engine and the mailbox, so
// the board answers them at once, as board logic does; the firmware
// loop looks again on every round.
void SimDriver::serviceFlashLocked(Board& b)
{
    // The flash engine takes every command at once.
    const uint32_t flashCommand = b.read(RegFlashCommand68);
    if (!(flashCommand & 0x8000)) {
        runFlashCommand(b, flashCommand);
        b.write(RegFlashCommand68, 0x8000);
    }
}

void SimDriver::serviceMailboxLocked(Board& b)
{
    // Mailbox: 1 write, 2 read; the command word clears when done.
    const uint32_t mbox = b.read(RegMailboxCommand);
    if (b.boardId != 0 && mbox != 0) {
        const uint32_t item = b.read(RegMailboxItem);
        if (mbox == 1) {
            // A single value travels as the first value (the data word).
            const uint32_t data = b.read(RegMailboxData);
            b.mailbox[item] = data;
            if (item == 23)
                b.flashCursor = data;
            if (item == 16) {
                std::fill(b.programBlock.begin(), b.programBlock.end(), 0xFF);
                b.programFill = 0;
            } else if (item == 18 && b.programFill + 8 <= b.programBlock.size()) {
                const uint32_t second = b.read(RegMailboxResult);
                std::memcpy(b.programBlock.data() + b.programFill, &data, 4);
                std::memcpy(b.programBlock.data() + b.programFill + 4, &second, 4);
                b.programFill += 8;
            } else if (item == 17 && uint64_t(data) + b.programBlock.size() <= b.flashMemory.size()) {
                std::memcpy(b.flashMemory.data() + data, b.programBlock.data(), b.programBlock.size());
            }
        } else if (mbox == 2 && item == 14) {
            copyFlashHalfLocked(b, b.read(RegMailboxData));
            b.write(RegMailboxResult, 0);
        } else if (mbox == 2 && item == 19) {
            b.write(RegMailboxResult, 0); // the flash is idle at once
        } else if (mbox == 2 && item == 24) {
            // Flash words from the block address given with item 23.
            const uint64_t at = uint64_t(b.flashCursor) + 4ull * b.read(RegMailboxData);
            uint32_t word = 0xFFFFFFFFu;
            if (at + 4 <= b.flashMemory.size())
                std::memcpy(&word, b.flashMemory.data() + at, 4);
            b.write(RegMailboxResult, word);
        } else if (mbox == 2) {
            auto it = b.mailbox.find(item);
            b.write(RegMailboxResult, it == b.mailbox.end() ? 0 : it->second);
        }
        b.write(RegMailboxCommand, 0);
    }
}

// Mailbox item 14: 8 MB of flash from an address into the memory the
// host reads it from (the DMA memory, or on XDMA boards the flash window
// of board memory).
void SimDriver::copyFlashHalfLocked(Board& b, uint32_t address)
{
    constexpr uint64_t half = 8u << 20;
    if (uint64_t(address) + half > b.flashMemory.size())
        return;
    uint8_t* to = nullptr;
    if (b.xdma && b.fpgas == 1) {
        to = ddrAtLocked(b, 0x3FF000000ull, half);
    } else if (!b.xdma) {
        Mapping dma = dmaOf(b);
        to = dma.bytes >= half ? static_cast<uint8_t*>(dma.address) : nullptr;
    }
    if (to)
        std::memcpy(to, b.flashMemory.data() + address, half);
}

// The flash engine: reads copy blocks into the flash window at the
// buffer address, programs take one 4 KiB block from the window, erases
// fill with 0xFF. Addresses outside the chip or the window do nothing.
void SimDriver::runFlashCommand(Board& b, uint32_t command)
{
    const uint32_t op = command & 0xFFFF;
    const uint64_t blocks = command >> 16;
    const uint64_t address = b.read(RegFlashAddress69);
    auto* window = static_cast<uint8_t*>(b.flash.address);
    if (op == 6) {
        const uint64_t buffer = (uint64_t(b.read(RegFlashBufferHigh71)) << 32) | b.read(RegFlashBufferLow70);
        const uint64_t bytes = blocks * 4096;
        if (!window || buffer != b.flashBus || bytes > b.flash.bytes
            || address + bytes > b.flashMemory.size())
            return;
        std::memcpy(window, b.flashMemory.data() + address, bytes);
    } else if (op == 0xE) {
        if (!window || address + 4096 > b.flashMemory.size())
            return;
        std::memcpy(b.flashMemory.data() + address, window, 4096);
    } else if (op == 0x1A || op == 0x2A) {
        const uint64_t size = op == 0x1A ? 65536 : 4096;
        if (address % size || address + size > b.flashMemory.size())
            return;
        std::memset(b.flashMemory.data() + address, 0xFF, size);
    }
}

// A trigger starts the count of post-trigger frames (register 38); the
// recording ends by itself when it runs out.
void SimDriver::startPostTriggerLocked(Board& b)
{
    if (!b.running || b.triggered)
        return;
    b.triggered = true;
    b.postLeft = b.read(RegPostTrigger38);
}

bool SimDriver::recordLocked(Board& b)
{
    if (b.xdma)
        return cameraFrameLocked(b);
    Mapping dma = dmaOf(b);
    uint64_t ring = dma.address ? dma.bytes / m_frameBytes : 0;
    // The ring length the port programmed (register 36), within memory.
    const uint32_t programmed = b.read(RegRingFrames36);
    if (programmed != 0 && programmed < ring)
        ring = programmed;
    if (!b.running || ring == 0)
        return false;
    const uint32_t n = b.nextFrame++;
    const uint64_t slot = n % ring;
    auto* frame = static_cast<uint8_t*>(dma.address) + slot * m_frameBytes;
    fillFrame(frame, b.index, n, m_frameBytes);
    ++b.framesRecorded;
    b.write(RegLatest40, static_cast<uint32_t>(slot));
    b.write(RegTotal118, static_cast<uint32_t>(std::min<uint64_t>(b.framesRecorded, ring)));
    if (b.triggered && b.postLeft > 0 && --b.postLeft == 0) {
        b.running = false;
        b.write(RegDmaStatus39, 0);
    }
    return true;
}

} // namespace simdriver
