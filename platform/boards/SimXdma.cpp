// XDMA boards: nodes (their paths, reads and writes), board memory, the
// register stores of their blocks, the streaming control block and the
// camera that feeds one or two FPGA boards.

#include "SimDriver.h"

namespace simdriver {

// Own-driver boards come first in the list, the XDMA boards after them.
uint32_t SimDriver::pciCountLocked() const
{
    uint32_t n = 0;
    for (const auto& b : m_boards)
        n += b->xdma ? 0 : 1;
    return n;
}

int32_t SimDriver::xdmaBoardLocked(uint32_t interfaceIndex) const
{
    uint32_t k = 0;
    for (uint32_t i = 0; i < m_boards.size(); ++i)
        if (m_boards[i]->xdma && k++ == interfaceIndex)
            return static_cast<int32_t>(i);
    return -1;
}

// "<prefix><interface>\<node>"
OsFileHandle SimDriver::openNodeLocked(const std::string& p)
{
    const size_t slash = p.find('\\');
    if (slash == std::string::npos)
        return OS_INVALID_FILE;
    const std::string digits = p.substr(sizeof kXdmaPrefix - 1, slash - (sizeof kXdmaPrefix - 1));
    uint32_t index = 0;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos
        || !parseNumber(digits, &index))
        return OS_INVALID_FILE;
    const int32_t board = xdmaBoardLocked(index);
    if (board < 0)
        return OS_INVALID_FILE;
    const std::string name = p.substr(slash + 1);
    uint32_t node = 0;
    while (node <= NodeControl && name != kXdmaNodeNames[node])
        ++node;
    Board& b = *m_boards[board];
    if (node > NodeControl || b.faults.open)
        return OS_INVALID_FILE;
    if (b.nodesOpen++ == 0) {
        if (!b.ddr.address)
            b.ddr = mapAt(0, size_t(b.fpgas == 2 ? 2ull << 30 : 8ull << 30), true);
        b.deviceOpen = true;
        b.stop = false;
        b.running = false;
        b.firmware = std::thread([this, &b] { firmwareLoop(b); });
    }
    OsFileHandle h = m_nextHandle++;
    m_handles[h] = { HandleKind::Node, static_cast<uint32_t>(board), node };
    return h;
}

bool SimDriver::nodeControl(Board& b, uint32_t node, uint32_t code, uint8_t* record, uint32_t size)
{
    if (code != BoardIoctl::IdentifyAlt || node != NodeC2h0 || size < kIdentifyRecordBytes
        || b.faults.identify)
        return false;
    auto put32 = [&](uint32_t offset, uint32_t v) { std::memcpy(record + offset, &v, 4); };
    auto put64 = [&](uint32_t offset, uint64_t v) { std::memcpy(record + offset, &v, 8); };
    put32(0, 0x10000 + b.index);
    put32(4, b.identWord);
    // The window lies 0x8000 above the reported address.
    put64(8, reinterpret_cast<uint64_t>(b.storage.data()));
    put64(16, 0);
    put64(24, 0);
    put64(32, 0);
    return true;
}

// Channel c (0..2) sees board memory (3 - c) stream offsets higher than
// it lies; "c2h_3" sees it as it is.
uint64_t SimDriver::channelAddress(const Board& b, uint32_t node, uint64_t offset)
{
    const uint64_t shift = node < NodeC2h3 ? (3 - node) * b.streamOffset : 0;
    return offset >= shift ? offset - shift : ~0ull;
}

uint8_t* SimDriver::ddrAtLocked(Board& b, uint64_t address, uint64_t bytes)
{
    if (!b.ddr.address || address < b.ddrBase || bytes > b.ddr.bytes || address - b.ddrBase > b.ddr.bytes - bytes)
        return nullptr;
    return static_cast<uint8_t*>(b.ddr.address) + (address - b.ddrBase);
}

// A store the port reported, if it falls in XDMA board b's storage (its
// window or the blocks below it, which the port reaches through pointers
// below the window): answered, with how long the writer is then held up
// (fault slowenable).
bool SimDriver::xdmaStoreLocked(Board& b, const uint32_t* at, uint32_t value, uint32_t* stallMs)
{
    const uint32_t* first = b.storage.data();
    if (at < first || at >= first + b.storage.size())
        return false;
    const auto word = static_cast<uint32_t>(at - first);
    xdmaWordWrittenLocked(b, word, value);
    *stallMs = word == kBlockWords - ChannelBlock + 6 ? b.faults.enableStallMs : 0;
    return true;
}

// Node I/O of XDMA boards; own-driver boards have no nodes.
bool SimDriver::readAt(OsFileHandle handle, uint64_t offset, void* buffer, uint32_t bytes, uint32_t* done)
{
    if (done)
        *done = 0;
    if (!buffer && bytes)
        return false;
    uint8_t* from = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_handles.find(handle);
        if (it == m_handles.end() || it->second.kind != HandleKind::Node)
            return false;
        Board& b = *m_boards[it->second.board];
        const uint32_t node = it->second.node;
        if (node == NodeEvent0 || node == NodeEvent1) {
            if (offset != 0 || bytes < 1)
                return false;
            uint8_t& fired = b.eventFired[node - NodeEvent0];
            *static_cast<uint8_t*>(buffer) = fired ? 1 : 0;
            fired = 0;
            if (done)
                *done = 1;
            return true;
        }
        if (node == NodeControl) {
            if (bytes != 4)
                return false;
            const uint32_t v = offset == kCoreVersionRegister ? kCoreVersion : 0;
            std::memcpy(buffer, &v, 4);
            if (done)
                *done = 4;
            return true;
        }
        if (node > NodeC2h3)
            return false;
        from = ddrAtLocked(b, channelAddress(b, node, offset), bytes);
    }
    if (!from)
        return false;
    // Board memory lives until the boards are configured again, which is
    // refused while a node is open: the copy needs no lock.
    std::memcpy(buffer, from, bytes);
    if (done)
        *done = bytes;
    return true;
}

bool SimDriver::writeAt(OsFileHandle handle, uint64_t offset, const void* buffer, uint32_t bytes, uint32_t* done)
{
    if (done)
        *done = 0;
    if (!buffer && bytes)
        return false;
    uint8_t* to = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_handles.find(handle);
        if (it == m_handles.end() || it->second.kind != HandleKind::Node || it->second.node != NodeH2c0)
            return false;
        to = ddrAtLocked(*m_boards[it->second.board], offset, bytes);
    }
    if (!to)
        return false;
    std::memcpy(to, buffer, bytes);
    if (done)
        *done = bytes;
    return true;
}

// A word of an XDMA board's storage was written by the port.
void SimDriver::xdmaWordWrittenLocked(Board& b, uint32_t word, uint32_t value)
{
    if (word == kBlockWords + RegMailboxCommand && b.deviceOpen)
        serviceMailboxLocked(b);
    if (word != kBlockWords - StreamBlock)
        return;
    // Streaming control word 0: bit 31 starts a recording into the ring
    // (bit 4: keep going round the ring until the trigger), 12 stops,
    // 2 is the software trigger.
    if (value & 0x80000000u) {
        b.ringFrames = b.readBlock(StreamBlock, 1) & 0xFFFFFF;
        b.ringBase = ((uint64_t(b.readBlock(StreamBlock, 3)) << 32) | b.readBlock(StreamBlock, 2)) + b.streamOffset;
        b.imageBytes = b.readBlock(StreamBlock, 4);
        b.postLeft = b.readBlock(StreamBlock, 11) & 0xFFFFFF;
        b.ringMode = (value & 0x10) != 0;
        b.triggered = false;
        b.framesRecorded = 0;
        b.nextFrame = 0;
        b.cameraFrame = 0;
        b.running = b.ringFrames > 0 && b.imageBytes > 0;
        b.writeBlock(ChannelBlock, 5, 0);
        b.writeBlock(StreamBlock, 8, pointerOf(b, b.ringBase));
        b.writeBlock(StreamBlock, 7, b.running ? 4 : 0);
    } else if (value == 12) {
        b.running = false;
        b.writeBlock(StreamBlock, 7, 0);
    } else if (value == 2) {
        // The software trigger is the camera's: every FPGA board of it
        // takes it at the same frame, whichever board was told first.
        triggerXdmaCameraLocked(b);
    }
    m_cv.notify_all();
}

uint32_t SimDriver::pointerOf(const Board& b, uint64_t address)
{
    return static_cast<uint32_t>(((address - b.streamOffset) / 4) >> b.layoutCode);
}

void SimDriver::triggerXdmaCameraLocked(Board& b)
{
    const uint32_t first = b.index - b.fpga;
    for (uint32_t k = first; k < first + b.fpgas && k < m_boards.size(); ++k)
        triggerXdmaLocked(*m_boards[k]);
}

// The frame at the write pointer when the trigger comes is the first of
// the post-trigger frames.
void SimDriver::triggerXdmaLocked(Board& b)
{
    if (!b.running || b.triggered)
        return;
    b.triggered = true;
    if (b.postLeft <= 1 && b.framesRecorded > 0)
        endXdmaRecordingLocked(b);
    else if (b.postLeft > 1 && b.framesRecorded > 0)
        --b.postLeft;
}

// At the end the write pointer stays on the last frame: no frame is
// being written behind it, so the host's "the frame at the pointer is
// done one frame period later" still names the newest frame.
void SimDriver::endXdmaRecordingLocked(Board& b)
{
    b.running = false;
    b.writeBlock(StreamBlock, 7, 0);
}

// One frame into the ring's memory; publishXdmaFrameLocked then moves the
// write pointer onto it and counts it.
bool SimDriver::recordXdmaLocked(Board& b, uint32_t cameraFrame)
{
    if (!b.running)
        return false;
    // Frames reach board memory only while the host enables transfers.
    if (!(b.readBlock(ChannelBlock, 6) & 0x40000))
        return false;
    const uint32_t n = b.nextFrame++;
    const uint64_t at = b.ringBase + uint64_t(n % b.ringFrames) * b.imageBytes;
    uint8_t* frame = ddrAtLocked(b, at, b.imageBytes);
    if (frame)
        fillFrame(frame, b.index, cameraFrame, b.imageBytes);
    return true;
}

// The frame recordXdmaLocked put into board memory shows: the write
// pointer on it, the count, and the end of the recording when it was the
// last.
void SimDriver::publishXdmaFrameLocked(Board& b)
{
    const uint32_t n = b.nextFrame - 1;
    const uint64_t at = b.ringBase + uint64_t(n % b.ringFrames) * b.imageBytes;
    ++b.framesRecorded;
    b.writeBlock(StreamBlock, 8, pointerOf(b, at));
    b.writeBlock(ChannelBlock, 5, b.framesRecorded * b.fpgas);
    if (b.triggered && b.postLeft > 0 && --b.postLeft == 0)
        endXdmaRecordingLocked(b);
    else if (!b.ringMode && b.framesRecorded >= b.ringFrames)
        endXdmaRecordingLocked(b);
}

// One frame of the XDMA camera that board b belongs to. One camera feeds
// every FPGA board of it, and it sends a frame only while all of them
// record with transfers enabled: a pair started or enabled one board
// after the other, however far apart, takes its first frame together,
// frames are counted alike on both, and so the two halves of a slot
// hold one frame. A board started between two frames records from the
// next one. A board that loses frames (fault drop) records the camera's
// later frames in the slots the lost ones would have taken: its halves
// then show the frame numbers of other frames than its partner's.
bool SimDriver::cameraSendsLocked(const Board& b) const
{
    const uint32_t first = b.index - b.fpga;
    if (first + b.fpgas > m_boards.size())
        return false;
    for (uint32_t k = first; k < first + b.fpgas; ++k) {
        const Board& fpga = *m_boards[k];
        if (!fpga.running || !(fpga.readBlock(ChannelBlock, 6) & 0x40000))
            return false;
    }
    return true;
}

bool SimDriver::cameraFrameLocked(Board& b)
{
    if (!cameraSendsLocked(b))
        return false;
    const uint32_t first = b.index - b.fpga;
    const uint32_t number = m_boards[first]->cameraFrame++;
    // The frame goes into every board's memory first and shows in their
    // counts and pointers after, one board right after the other: the
    // boards of a camera take a frame within a moment of each other, and
    // a host thread delivering it that is held up between two boards must
    // not look like a board that lost the frame.
    bool taken[2] = {};
    for (uint32_t k = first; k < first + b.fpgas && k - first < 2; ++k) {
        Board& fpga = *m_boards[k];
        if (fpga.faults.dropFrames > 0 && number >= fpga.faults.dropFrom)
            --fpga.faults.dropFrames;
        else
            taken[k - first] = recordXdmaLocked(fpga, number);
    }
    for (uint32_t k = first; k < first + b.fpgas && k - first < 2; ++k)
        if (taken[k - first])
            publishXdmaFrameLocked(*m_boards[k]);
    return true;
}

} // namespace simdriver
