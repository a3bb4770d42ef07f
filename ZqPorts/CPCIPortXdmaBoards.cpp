// XDMA board services (board kind 4): finding the boards and opening their
// nodes, the register blocks below the window, link bandwidth, frame
// geometry with the calibration upload, calibration buffers, the latest
// frame, single-image delivery, event markers and the host buffer's first
// touch.

#include "CPCIPort.h"
#include "CPCIPortPrivate.h"

#include "CCamFlash.h"
#include "CPortLog.h"
#include "CRegMailbox.h"
#include "NoiseFilter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

using namespace pciport;

namespace {

// Drives XDMA boards through their device nodes and through register blocks that sit below each
// board's mapped window. Enumeration fills PortInfo records with node paths, openXdmaNodes turns
// them into handles, and closeXdmaNodes gives back handles, host buffer, scratch and calibration
// memory. Geometry writes one board's frame size F into the registers, and the latest-frame and
// single-image code reads it back from there. Images come from the host buffer or from board
// memory; two boards hold half an image each, interleaved in 32-byte units on delivery. The marker
// thread must be stopped before the nodes are closed.
constexpr size_t kPage = 4096;
// Size the image paths rely on for m_scratch: they compare their byte counts with it before
// reading into that buffer.
constexpr uint64_t kScratchBytes = 80ull << 20;
constexpr uint32_t kPathChars = 127;   // what the record's path field holds
const char kFirstNode[] = "c2h_0";

// Replaces the node name after the last backslash; false when the result
// does not fit.
bool nodePath(const char* path, const char* node, char* out, size_t capacity)
{
    const char* slash = std::strrchr(path, '\\');
    if (!slash)
        return false;
    // The + 1 keeps the backslash, so "x\c2h_0" with node "control" becomes "x\control".
    const size_t keep = size_t(slash - path) + 1;
    const int n = std::snprintf(out, capacity, "%.*s%s", static_cast<int>(keep), path, node);
    // snprintf returns the length it wanted to write, so a result of capacity or more means the
    // path was cut short.
    return n > 0 && size_t(n) < capacity;
}

// Memory that starts on a page boundary and spans whole pages: 4097 bytes become 8192. Returns
// null for zero bytes, for sizes whose rounding would overflow, and when allocation fails. The
// contents are uninitialised, and the caller releases the block with std::free.
uint8_t* pageAligned(uint64_t bytes)
{
    if (bytes == 0 || bytes > SIZE_MAX - kPage)
        return nullptr;
    void* p = nullptr;
    const size_t rounded = (size_t(bytes) + kPage - 1) / kPage * kPage;
    return posix_memalign(&p, kPage, rounded) == 0 ? static_cast<uint8_t*>(p) : nullptr;
}

// Reads a core register through the board's "control" node.
uint32_t Read_Core_Register_XDMA(const char* c2h0Path, uint32_t address)
{
    // Opens and closes the node for this single read, so it works during enumeration, before
    // openXdmaNodes has run. A failure yields 0, the same as a register that holds 0;
    // enumerateXdmaBoards takes either as no usable core.
    char path[kPathChars + 16];
    if (!nodePath(c2h0Path, "control", path, sizeof path))
        return 0;
    BoardDeviceApi& api = boardDeviceApi();
    const OsFileHandle node = api.open(path, OS_ACCESS_READ | OS_ACCESS_WRITE);
    if (node == OS_INVALID_FILE) {
        DebugPrint("Read_Core_Register_XDMA SetFilePointer err = %d ", errno);
        return 0;
    }
    uint32_t value = 0, done = 0;
    if (!api.readAt(node, address, &value, 4, &done) || done != 4) {
        DebugPrint("Read_Core_Register_XDMA ReadFile err = %d ", errno);
        value = 0;
    }
    api.close(node);
    return value;
}

} // namespace

// ------------------------------------------------------------- nodes and blocks

OsFileHandle CPCIPort::openNode(const char* path, uint32_t access)
{
    return path ? boardDeviceApi().open(path, access) : OS_INVALID_FILE;
}

// The blocks lie at lower addresses than the window pointer, so the distance is subtracted: below
// = 0x7000 gives the block that starts 0x7000 bytes before it. The subtraction goes through an
// integer because the result lies outside the range m_window points at. Null for a board index out
// of range or a board with no window.
volatile uint32_t* CPCIPort::block(uint32_t board, uint32_t below) const
{
    if (board >= kMaxBoards || !m_window[board])
        return nullptr;
    return reinterpret_cast<volatile uint32_t*>(reinterpret_cast<uintptr_t>(m_window[board]) - below);
}

// Gives 0 when the board has no window, so callers that divide by a word read here have to test it
// for zero first.
uint32_t CPCIPort::blockWord(uint32_t board, uint32_t below, uint32_t index) const
{
    volatile uint32_t* b = block(board, below);
    return b ? b[index] : 0;
}

// Does nothing for a board without a window, which lets the sequences below run without a test
// before each write. registerWritten is told of the write after the store, so code that bypasses
// this method would leave the device layer uninformed.
void CPCIPort::setBlockWord(uint32_t board, uint32_t below, uint32_t index, uint32_t value)
{
    volatile uint32_t* b = block(board, below);
    if (!b)
        return;
    b[index] = value;
    boardDeviceApi().registerWritten(b, index, value);
}

// Block 0x7000 exists per board and is written on each of them, while 0x6000 and 0x5000 are
// written on board 0. The waits keep the three groups of writes at least a microsecond apart.
void CPCIPort::xdmaWriteControlAll(uint32_t index, uint32_t value)
{
    for (uint32_t b = 0; b < m_boardCount; ++b)
        setBlockWord(b, 0x7000, index, value);
    OS_WaitMicroseconds(1);
    setBlockWord(0, 0x6000, index, value);
    OS_WaitMicroseconds(1);
    setBlockWord(0, 0x5000, index, value);
    OS_WaitMicroseconds(1);
}

// A position in 4-byte units, not bytes: the register word is scaled up by layoutCode and the
// stream offset is divided by 4 before it is added. It is widened to 64 bits before the shift so
// that high bits are not lost.
uint64_t CPCIPort::writePointerPosition(uint32_t board) const
{
    return (uint64_t(blockWord(board, 0x7000, 8)) << m_layout.layoutCode) + m_layout.streamOffset / 4;
}

// With two boards the host buffer is split in the middle: 8 GiB gives board 0 the first 4 GiB and
// board 1 the rest. A single board has all of it.
uint64_t CPCIPort::hostHalfBytes() const { return m_boardCount > 1 ? m_dmaSize / 2 : m_dmaSize; }

uint8_t* CPCIPort::hostHalf(uint32_t board) const
{
    return m_dmaHost ? m_dmaHost + (board ? hostHalfBytes() : 0) : nullptr;
}

// Reads any length by splitting it, since readAt takes a 32-bit count: 2.5 GiB goes out as 1 GiB,
// 1 GiB and 512 MiB. A short read counts as failure and ends the loop, leaving the destination
// filled up to the chunks that succeeded.
bool CPCIPort::readNode(OsFileHandle node, uint64_t address, void* destination, uint64_t bytes)
{
    auto* to = static_cast<uint8_t*>(destination);
    while (bytes > 0) {
        const uint32_t chunk = static_cast<uint32_t>(std::min<uint64_t>(bytes, 0x40000000u));
        uint32_t done = 0;
        if (!boardDeviceApi().readAt(node, address, to, chunk, &done) || done != chunk)
            return false;
        to += chunk;
        address += chunk;
        bytes -= chunk;
    }
    return true;
}

// ------------------------------------------------------------- enumeration

int CPCIPort::enumerateXdmaBoards(PortInfo* list, uint32_t* count, uint32_t listed)
{
    BoardDeviceApi& api = boardDeviceApi();
    // On entry *count is the capacity of list, on return the number of records in use. The first
    // `listed` records come from earlier and stay untouched; the same capacity also limits how
    // many device indexes are tried.
    const uint32_t tries = *count;
    uint32_t found = 0;
    bool anySecondary = false;
    for (uint32_t i = 0; i < tries && listed + found < tries; ++i) {
        if (listedAlready(list, listed, i))
            continue;
        char interfacePath[kPathChars + 1];
        // No path for index i means the device indexes are used up, so the search ends here,
        // whereas the later failures just move on to the next index.
        if (!api.interfacePath(BoardDeviceApi::InterfaceClass::Xdma, i, interfacePath, sizeof interfacePath))
            break;
        char path[kPathChars + 1];
        const int n = std::snprintf(path, sizeof path, "%s\\%s", interfacePath, kFirstNode);
        if (n <= 0 || size_t(n) >= sizeof path)
            continue;
        const OsFileHandle node = openNode(path, OS_ACCESS_READ | OS_ACCESS_WRITE);
        if (node == OS_INVALID_FILE)
            continue;
        const uint32_t core = Read_Core_Register_XDMA(path, 0x1004);
        PortInfo& record = list[listed + found];
        std::memset(&record, 0, sizeof record);
        // identifyBoard gets no handle argument, so the node is put in m_device[0] first;
        // releaseIdentification ends this temporary state before the next index is tried.
        m_device[0] = node;
        const bool identified = identifyBoard(&record, i, true);
        const bool secondWindow = record.secondWindowLow || record.secondWindowHigh;
        if (identified && core != 0) {
            // n is below the 128-byte size of path here, so n + 1 bytes take the terminator along.
            std::memcpy(record.devicePath, path, size_t(n) + 1);
            ++found;
        } else if (core != 0 && secondWindow) {
            // A secondary board: no mailbox, its window is all it brings.
            std::memcpy(record.secondPath, path, size_t(n) + 1);
            // A secondary keeps its path in secondPath and leaves devicePath empty. That is how
            // the pairing below tells the two sorts apart.
            anySecondary = true;
            ++found;
        } else {
            // The slot is cleared because found did not advance: the next candidate reuses it, or
            // it stays past the end of the list.
            std::memset(&record, 0, sizeof record);
            api.restartDevice(BoardDeviceApi::InterfaceClass::Xdma, i);
        }
        releaseIdentification();
    }
    if (anySecondary) {
        // Primaries of sub-kind 8 take the secondaries in order; only the
        // primaries stay listed.
        std::vector<PortInfo> primaries, secondaries;
        // Pairs in list order. With two primaries of link type 8 and one secondary, the first
        // primary takes over the secondary's path and window address and becomes type 9, the
        // second stays 8, and found drops from 3 to 2. A secondary with no primary left to take it
        // disappears from the list.
        for (uint32_t k = listed; k < listed + found; ++k)
            (list[k].secondPath[0] ? secondaries : primaries).push_back(list[k]);
        size_t next = 0;
        for (PortInfo& p : primaries) {
            if (p.descriptor.linkType != 8 || next >= secondaries.size())
                continue;
            const PortInfo& s = secondaries[next++];
            std::memcpy(p.secondPath, s.secondPath, sizeof p.secondPath);
            p.secondWindowLow = s.secondWindowLow;
            p.secondWindowHigh = s.secondWindowHigh;
            p.descriptor.linkType = 9;
            p.descriptor.word44 = 1;
        }
        for (size_t k = 0; k < primaries.size(); ++k)
            list[listed + k] = primaries[k];
        // Moving the primaries to the front leaves old records behind them; these are zeroed so
        // that no entry beyond the new count looks valid.
        for (size_t k = primaries.size(); k < found; ++k)
            std::memset(&list[listed + k], 0, sizeof(PortInfo));
        found = static_cast<uint32_t>(primaries.size());
    }
    *count = listed + found;
    return 0;
}

// ------------------------------------------------------------- open and close

bool CPCIPort::openXdmaNodes(const PortInfo* info)
{
    char first[kPathChars + 1] = {};
    // One byte less than the array is copied into zeroed memory, so the string is terminated even
    // if the record's field is full.
    std::memcpy(first, info->devicePath, kPathChars);
    char second[kPathChars + 1] = {};
    std::memcpy(second, info->secondPath, kPathChars);
    // A non-empty second path is what makes this a two-board camera. The count set here then
    // decides how rows, host memory and image bytes are divided everywhere below.
    m_boardCount = second[0] ? 2 : 1;
    const uint32_t rw = OS_ACCESS_READ | OS_ACCESS_WRITE;
    static const char* const names[NodeCount] = { "c2h_0", "c2h_1", "c2h_2", "c2h_3" };
    char path[kPathChars + 16];
    for (uint32_t b = 0; b < m_boardCount; ++b) {
        const char* base = b == 0 ? first : second;
        for (uint32_t c = 0; c < NodeCount; ++c) {
            if (!nodePath(base, names[c], path, sizeof path))
                return false;
            m_nodes[b][c] = openNode(path, rw);
            if (m_nodes[b][c] == OS_INVALID_FILE)
                return false;
        }
        // m_device shares the c2h_0 handle rather than owning one of its own, so closing both
        // would close the same handle twice.
        m_device[b] = m_nodes[b][NodeC2h0];
        if (b == 0) {
            if (!nodePath(first, "h2c_0", path, sizeof path) || (m_h2c = openNode(path, rw)) == OS_INVALID_FILE)
                return false;
            if (!nodePath(first, "event_0", path, sizeof path)
                || (m_event0 = openNode(path, OS_ACCESS_READ)) == OS_INVALID_FILE)
                return false;
            if (!nodePath(first, "event_1", path, sizeof path)
                || (m_event1 = openNode(path, OS_ACCESS_READ)) == OS_INVALID_FILE)
                return false;
            m_markerEvent = OS_EventCreate(0, 0, nullptr);
        }
    }
    return true;
}

// May run after a failed open or twice in a row, since each handle and pointer is reset once
// released. The marker thread uses m_event1 and m_markerEvent, so stopEventMarker has to come
// first; likewise nothing may still be reading into the host or scratch buffer.
void CPCIPort::closeXdmaNodes()
{
    BoardDeviceApi& api = boardDeviceApi();
    for (auto& board : m_nodes) {
        for (OsFileHandle& h : board) {
            if (h != OS_INVALID_FILE)
                api.close(h);
            h = OS_INVALID_FILE;
        }
    }
    for (OsFileHandle* h : { &m_h2c, &m_event0, &m_event1 }) {
        if (*h != OS_INVALID_FILE)
            api.close(*h);
        *h = OS_INVALID_FILE;
    }
    // These are copies of the c2h_0 handles closed above, so they are cleared without another
    // close.
    m_device[0] = m_device[1] = OS_INVALID_FILE;
    if (m_markerEvent) {
        OS_EventDestroy(m_markerEvent);
        m_markerEvent = nullptr;
    }
    std::free(m_dmaHost);
    m_dmaHost = nullptr;
    m_dmaSize = 0;
    std::free(m_scratch);
    m_scratch = nullptr;
    releaseCalibration();
}

// Drops all calibration slots and the current buffer together. Setting the byte count to 0 matters
// as well, since copies and uploads use it as their limit.
void CPCIPort::releaseCalibration()
{
    for (uint8_t*& c : m_calibration) {
        std::free(c);
        c = nullptr;
    }
    std::free(m_currentCalibration);
    m_currentCalibration = nullptr;
    m_calibrationBytes = 0;
}

void CPCIPort::setLinkBandwidth()
{
    // The link code is bits 8 to 15 of the register word: 0x0700 gives 7. Code 50 is treated like
    // 8 and so gets the highest group; without that line it would still land there through the >=
    // 8 test.
    uint32_t g = (reg(0, 3) >> 8) & 0xFF;
    if (g == 50)
        g = 8;
    if (g >= 8)
        m_linkBandwidth = 11200000000ull;
    else if (g == 7)
        m_linkBandwidth = m_subKind == 9 ? 12975000000ull : 5600000000ull;
    else if (g == 6)
        m_linkBandwidth = 2955000000ull;
    else
        m_linkBandwidth = 2620000000ull;
}

// Writes one byte into each 4 KiB page so that the system backs the memory now instead of during a
// recording. It destroys the first byte of every page touched, so it belongs before any frame is
// stored.
void CPCIPort::initHostDdr()
{
    const uint32_t mib = linkState().dmaSizeMiB;
    if (mib == 0 || !m_dmaHost)
        return;
    // One MiB holds 256 pages of 4 KiB. The page count is also limited by the real buffer size,
    // because the configured size may be larger than what was allocated.
    const uint64_t pages = std::min<uint64_t>(uint64_t(mib) * 256, m_dmaSize / kPage);
    DebugPrint("Init DDR %d MB - 4KB Blocks: %d", static_cast<int>(mib), static_cast<int>(uint64_t(mib) * 256));
    for (uint64_t p = 0; p < pages; ++p) {
        m_dmaHost[p * kPage] = 0x55;
        // Messages are pumped after every 524288 pages, which is 2 GiB, so that the caller's
        // thread stays responsive with large buffers.
        if ((p + 1) % 524288 == 0)
            OS_PumpMessages();
    }
}

// Diagnostic read-back of board memory into the host buffer; off unless a
// developer switches it on in a debugger.
static bool g_boardDdrReadBack = false;

void CPCIPort::readBackBoardDdr()
{
    if (!g_boardDdrReadBack || m_boardKind != 4 || !m_dmaHost)
        return;
    // At most 256 MiB, and the same range is read each time, so the eight rounds per channel
    // overwrite the same part of the host buffer.
    const uint64_t block = std::min<uint64_t>(m_dmaSize, 256ull << 20);
    for (uint32_t c = 0; c < 3; ++c) {
        DebugPrint("Init Board DDR, reading from channel %d", static_cast<int>(c + 1));
        for (uint32_t k = 0; k < 8; ++k)
            if (!readNode(m_nodes[m_currentBoard][c], m_layout.streamBase, m_dmaHost, block))
                DebugPrint("Failed on XDMA channel %d: block #%d", static_cast<int>(c + 1), static_cast<int>(k + 1));
        OS_PumpMessages();
    }
}

// ------------------------------------------------------------- geometry and calibration

void CPCIPort::xdmaSetGeometry(uint32_t w, uint32_t r, uint8_t upload, int32_t calibration, uint32_t d, uint32_t m,
                               uint8_t keepBuffer)
{
    if (m_boardKind != 4)
        return;
    // F is one board's share of a frame. A 4096 x 3072 frame gives F = 12582912 on one board, and
    // on two boards 1536 rows each with F = 6291456.
    const uint32_t rows = r / m_boardCount;
    const uint32_t F = w * rows;
    for (uint32_t b = 0; b < m_boardCount; ++b) {
        // For the 4096 x 3072 frame, link code 7 gives 12582912 / 64 = 196608 on one board and
        // 6291456 / 64 * 2 = 196608 on two. Other codes count in units of 32, here 393216 and
        // 196608.
        setBlockWord(b, 0x8000, 2, m_linkCode == 7 ? (F / 64) * m_boardCount : F / 32);
        OS_WaitMicroseconds(10);
        // xdmaLatestFrameIndex later reads the frame size from this word, so it must match the
        // geometry in use.
        setBlockWord(b, 0x7000, 4, F);
        OS_WaitMicroseconds(10);
        setBlockWord(b, 0x7000, 5, 0);
        OS_WaitMicroseconds(10);
    }
    // 20 bits for each byte of F, that is 2.5 times F. The product is formed in 64 bits because F
    // * 20 overflows 32 bits from about 215 million on.
    const uint32_t wide = static_cast<uint32_t>(uint64_t(F) * 20 / 8);
    const struct { uint32_t below, index, value; } steps[] = {
        { 0x6000, 4, F }, { 0x6000, 5, 0 }, { 0x5000, 4, wide }, { 0x5000, 5, 0 },
    };
    for (const auto& s : steps) {
        setBlockWord(0, s.below, s.index, s.value);
        OS_WaitMicroseconds(10);
    }
    // Word 6 follows in a second pass, after words 4 and 5 have been set in all the blocks.
    for (uint32_t b = 0; b < m_boardCount; ++b)
        setBlockWord(b, 0x7000, 6, F);
    OS_WaitMicroseconds(10);
    setBlockWord(0, 0x6000, 6, F);
    OS_WaitMicroseconds(10);
    setBlockWord(0, 0x5000, 6, wide);
    OS_WaitMicroseconds(10);
    // How many frames of this size fit in the recording area, 0 for an empty frame, and held to
    // the 32-bit range.
    m_frameCapacity = F ? static_cast<uint32_t>(std::min<uint64_t>(m_layout.recordingCapacity / F, UINT32_MAX)) : 0;

    if (!m_twoBoards && m_modelCode != 54 && m_modelCode != 57 && m_modelCode != 58 && w != 0) {
        setBlockWord(0, 0x4000, 2, w);
        OS_WaitMicroseconds(10);
        setBlockWord(0, 0x4000, 3, rows);
        OS_WaitMicroseconds(10);
        // k is a scale in units of 1/4096, so 4096 stands for 1:1 and is also used when d is 0 or
        // equals w. With w = 4096 and d = 2048: k = 2048, q = 2048, h = 8, l = 2, t = 2048 / 4 +
        // 16 = 528 and s = m + 4. Adding 0.5 rounds to nearest.
        uint32_t k = 4096;
        if (d != w && d != 0)
            k = static_cast<uint32_t>(double(d) * 4096.0 / w + 0.5);
        const uint32_t q = static_cast<uint32_t>(double(w) * k / 4096.0 + 0.5);
        const uint32_t h = static_cast<uint32_t>(double(k) * 16 / 4096.0 + 0.5);
        const uint32_t l = static_cast<uint32_t>(double(k) * 4 / 4096.0 + 0.5);
        const uint32_t t = q / 4 + 2 * h;
        const uint32_t s = m + 2 * l;
        // Words 22 and 23 hold reciprocals in units of 1/0x100000: t = 528 gives 1048576 / 527 =
        // 1989. The tests against 1 avoid a division by zero and the wrap of t - 1 or s - 1.
        const uint32_t words[][2] = { { 17, k }, { 20, t }, { 21, s }, { 22, t > 1 ? 0x100000 / (t - 1) : 0 },
                                      { 23, s > 1 ? 0x100000 / (s - 1) : 0 } };
        for (const auto& wv : words) {
            setBlockWord(0, 0x4000, wv[0], wv[1]);
            OS_WaitMicroseconds(10);
        }
        // Multiplying by 65537 puts h in both 16-bit halves, so h = 8 gives 0x00080008. The next
        // line does the same for l with a shift and a sum.
        setBlockWord(0, 0x4000, 6, h * 65537u);
        setBlockWord(0, 0x4000, 7, l * 65536u + l);
    }

    // The register writes above are done in any case; the upload needs a filled slot from 0 to 15,
    // the upload flag and a current buffer.
    if (calibration < 0 || calibration > 15 || !m_calibration[calibration] || !upload || !m_currentCalibration)
        return;
    uint32_t x0 = m_roiX0, y0 = m_roiY0;
    // For this model the region origin is shifted by 48 columns and 416 rows before it is used as
    // a position in the calibration image, stopping at 0 rather than wrapping.
    if (m_modelCode == 51) {
        x0 = x0 >= 48 ? x0 - 48 : 0;
        y0 = y0 >= 416 ? y0 - 416 : 0;
    }
    // Two pixels take 5 bytes, so a 1920-pixel row has 4800 bytes. The column offset in `first` is
    // halved before the multiplication, which keeps the start on a whole pixel pair.
    const uint64_t rowBytes = uint64_t(w / 2) * 5;
    const uint64_t total = rowBytes * rows;
    const uint64_t first = uint64_t(y0) * m_linePitch + uint64_t(x0 / 2) * 5;
    // Source rows and the current buffer both stay inside what the caller
    // gave (the calibration buffers are all of one size).
    if (total > m_calibrationBytes
        || (rows && first + uint64_t(rows - 1) * m_linePitch + rowBytes > m_calibrationBytes))
        return;
    // Cuts the region out of the full-size calibration image and packs its rows without gaps. With
    // keepBuffer set, the buffer goes up as it is, so bytes placed there by WriteCurrCalib
    // survive.
    if (!keepBuffer) {
        for (uint32_t y = 0; y < rows; ++y)
            std::memcpy(m_currentCalibration + y * rowBytes, m_calibration[calibration] + first + uint64_t(y) * m_linePitch,
                        rowBytes);
    }
    uint32_t done = 0;
    if (!boardDeviceApi().writeAt(m_h2c, m_layout.streamEnd, m_currentCalibration, static_cast<uint32_t>(total), &done)
        || done != total)
        DebugPrint("XDMA::Load %d calibration bytes FAILED (written: %d)", static_cast<int>(total),
                   static_cast<int>(done));
}

int CPCIPort::ReadBkgAndPSCBuffers(void* buffers, uint32_t size, uint32_t count, void* psc, uint32_t apply, uint32_t,
                                   uint32_t)
{
    // The old set goes first, so even a call with no sources or size 0 leaves no earlier
    // calibration behind.
    releaseCalibration();
    // Matches the 16 slots that xdmaSetGeometry accepts. A null source or a failed allocation
    // leaves its slot null, and the upload then skips that slot.
    count = std::min<uint32_t>(count, 16);
    auto* const* sources = static_cast<const uint8_t* const*>(buffers);
    for (uint32_t k = 0; k < count && sources && size; ++k) {
        if (!sources[k])
            continue;
        m_calibration[k] = pageAligned(size);
        if (m_calibration[k])
            std::memcpy(m_calibration[k], sources[k], size);
    }
    m_currentCalibration = pageAligned(size);
    // The size is recorded only if the current buffer exists, which keeps the later bounds checks
    // true to the memory at hand.
    m_calibrationBytes = m_currentCalibration ? size : 0;
    if (psc) {
        // Model 50 brings one value per calibration buffer, after the limit of 16; other models
        // bring a single value.
        const uint32_t n = m_modelCode == 50 ? count : 1;
        std::memcpy(m_psc, psc, sizeof(uint16_t) * n);
    }
    // Bytes from one row of the calibration image to the next, at 5 bytes per two pixels: 4800 is
    // 1920 pixels, 11520 is 4608. xdmaSetGeometry steps through the source rows with it.
    switch (m_modelCode) {
    case 51: m_linePitch = 11520; break;
    case 58: m_linePitch = 20480; break;
    case 48: case 50: case 53: case 54: m_linePitch = 3200; break;
    case 52: case 57: m_linePitch = 6400; break;
    default: m_linePitch = 4800; break;
    }
    if (apply == 1) {
        m_calibrationDirty = 1;
        // The settings are programmed at once unless word 724 still has all bits set; the dirty
        // mark stays in either case.
        if (settingsWord(724) != 0xFFFFFFFFu)
            programSettings();
    }
    return 1;
}

// Replaces the start of the current buffer, cut to its size; bytes beyond length keep their old
// values. Nothing is sent to the board here, the dirty mark just records the change. The result is
// 1 even if nothing was copied.
int CPCIPort::WriteCurrCalib(int, int length, int, int, const void* data)
{
    if (m_currentCalibration && data && length > 0) {
        std::memcpy(m_currentCalibration, data, std::min<uint32_t>(uint32_t(length), m_calibrationBytes));
        m_calibrationDirty = 1;
    }
    return 1;
}

// ------------------------------------------------------------- latest frame

void CPCIPort::xdmaLatestFrameIndex(uint32_t* index, bool force)
{
    if (!index)
        return;
    const uint32_t b = m_currentBoard;
    const uint32_t F = blockWord(b, 0x7000, 4);
    const uint32_t T = m_streamingType;
    // Streamed positions are used for StreamLive and for a ring with triggered frames and bit 31
    // of word 724 set. Grab mode, force and the remaining cases ask the board's write pointer
    // instead.
    const bool registers = m_grabMode || force || (T != StreamLive && T != StreamRing)
        || (T == StreamRing && m_stream[b].triggeredFrames == 0)
        || (T == StreamRing && !(settingsWord(724) & 0x80000000u));
    if (registers) {
        const uint64_t p = writePointerPosition(b);
        const uint64_t base = m_layout.streamBase / 4;
        *index = (p == 0 || F == 0 || p < base) ? 0 : static_cast<uint32_t>(((p - base) * 4) / F);
        return;
    }
    // A frame is the latest only once every board of the camera has it in
    // the host buffer: a writer of either half never runs ahead of the other.
    uint64_t d = UINT64_MAX;
    for (uint32_t k = 0; k < std::max<uint32_t>(m_boardCount, 1) && k < kMaxBoards; ++k)
        d = std::min(d, streamedEnd(k));
    const uint32_t ring = settingsWord(452);
    *index = F && ring ? static_cast<uint32_t>((d / F) % ring) : 0;
}

// The end of the newest image board b's readers have completed with none
// before it still in flight, never below what was reported before.
uint64_t CPCIPort::streamedEnd(uint32_t b)
{
    XdmaBoardStream& s = m_stream[b];
    // Completed ends first, in-flight ones after: transfers are handed out
    // in the order of their images, so one seen completed had every earlier
    // one handed out before, and those are still seen in flight now unless
    // they too have completed. Read the other way round, a transfer handed
    // out between the two looks went unseen while a later one completed,
    // and its images counted as in the host buffer before they were.
    uint64_t completed[3];
    // The atomics are loaded with their default sequential ordering, which the argument above
    // depends on; relaxed loads would let the two looks change places.
    for (uint32_t k = 0; k < 3; ++k)
        completed[k] = s.channel[k].completedEnd.load();
    // Smallest in-flight end, where 0 stands for an idle channel and is left out.
    uint64_t c = 0;
    for (const XdmaChannel& ch : s.channel) {
        const uint64_t v = ch.inFlightEnd.load();
        if (v && (c == 0 || v < c))
            c = v;
    }
    uint64_t d = 0;
    for (const uint64_t v : completed) {
        // A completed end beyond the earliest transfer still running is ignored. With completed
        // ends 100 and 300 and 200 in flight, d becomes 100; once 200 has completed too, the next
        // call can report 300.
        if (v && (c == 0 || v <= c) && v > d)
            d = v;
    }
    uint64_t last = s.lastReported.load();
    // Raises the stored maximum without a lock. A failed exchange reloads last, so the loop ends
    // once this thread has stored d or another has stored at least as much.
    while (d > last && !s.lastReported.compare_exchange_weak(last, d)) {
    }
    return std::max(d, last);
}

// Returns false, with *frames untouched, when the count does not describe the host buffer.
// Otherwise it gives the highest count of any board, unlike xdmaLatestFrameIndex, which waits for
// the slowest one.
bool CPCIPort::hostFramesStreamed(uint64_t* frames) const
{
    // Only while streaming threads fill the host buffer from the recording
    // start is their count the frames that reached it.
    if (m_boardKind != 4 || m_grabMode || !frames
        || !(m_streamingType == StreamLive || (m_streamingType == StreamRing && settingsWord(428) == 0)))
        return false;
    uint64_t most = 0;
    for (uint32_t k = 0; k < std::max<uint32_t>(m_boardCount, 1) && k < kMaxBoards; ++k)
        most = std::max<uint64_t>(most, m_stream[k].transferred.load());
    *frames = most;
    return true;
}

// ------------------------------------------------------------- single images

void CPCIPort::xdmaReadBoardImage(void* destination, uint64_t offset, uint32_t bytes)
{
    if (!destination)
        return;
    const uint64_t address = m_layout.streamBase + offset;
    if (m_boardCount < 2) {
        if (!readNode(m_nodes[m_currentBoard][NodeC2h3], address, destination, bytes))
            DebugPrint("XDMA::GetSimpleImage ReadFile error %d - read %llu bytes", errno, 0ull);
        return;
    }
    const uint32_t half = bytes / 2;
    if (!m_scratch || bytes > kScratchBytes)
        return;
    readNode(m_nodes[0][NodeC2h3], address, m_scratch, half);
    readNode(m_nodes[1][NodeC2h3], address, m_scratch + half, half);
    auto* out = static_cast<uint8_t*>(destination);
    // Units of 32 bytes alternate, board 0 first. With half = 40, the output holds 32 bytes of
    // each board and then 8 of each, so the short last unit starts at 64 for board 0 and at 72 for
    // board 1.
    for (uint32_t k = 0; k < half; k += 32) {
        const uint32_t n = std::min<uint32_t>(32, half - k);
        std::memcpy(out + 2 * k, m_scratch + k, n);
        std::memcpy(out + 2 * k + n, m_scratch + half + k, n);
    }
}

void CPCIPort::xdmaUploadFrames(int32_t a, int32_t s, uint32_t c)
{
    const int32_t N = static_cast<int32_t>(settingsWord(452));
    if (!m_dmaHost || c == 0 || N <= 0)
        return;
    // Board memory has two banks of five image slots, chosen by whether the image index is even or
    // odd, so consecutive images go to different banks.
    const uint64_t target = m_layout.streamBase + uint64_t(a % 2) * 5 * c;
    int32_t slots[5];
    uint32_t n = 5;
    if (settingsWord(720) == 0) {
        slots[0] = a;
        // Fills the five slots with the image in the middle and its neighbours around it. Where a
        // neighbour would lie across the end of the buffer or across s, the nearest valid image is
        // repeated: a = 0 gives 0, 0, 0, 1, 2 and a = N - 1 gives a - 2, a - 1, a, a, a.
        n = 1;
    } else if (a == 0 || a == s) {
        const int32_t v[5] = { a, a, a, a + 1, a + 2 };
        std::copy(v, v + 5, slots);
    } else if (a == 1 || a == s + 1) {
        const int32_t v[5] = { a - 1, a - 1, a, a + 1, a + 2 };
        std::copy(v, v + 5, slots);
    } else if (a == N - 2 || a == s - 2) {
        const int32_t v[5] = { a - 2, a - 1, a, a + 1, a + 1 };
        std::copy(v, v + 5, slots);
    } else if (a == N - 1 || a == s - 1) {
        const int32_t v[5] = { a - 2, a - 1, a, a, a };
        std::copy(v, v + 5, slots);
    } else {
        const int32_t v[5] = { a - 2, a - 1, a, a + 1, a + 2 };
        std::copy(v, v + 5, slots);
    }
    // Filter off: the one image goes to the centre slot of its bank.
    uint64_t at = target + (n == 1 ? 2ull * c : 0);
    // Slots with consecutive image numbers lie together in the host buffer and go out in one
    // write. 0, 0, 0, 1, 2 therefore takes three writes, of 1, 1 and 3 images.
    for (uint32_t k = 0; k < n;) {
        uint32_t run = 1;
        while (k + run < n && slots[k + run] == slots[k + run - 1] + 1)
            ++run;
        const int64_t image = slots[k];
        const uint64_t bytes = uint64_t(run) * c;
        if (image < 0 || uint64_t(image) * c + bytes > m_dmaSize) {
            DebugPrint("XDMA::Load %d image bytes FAILED (written: %d)", static_cast<int>(bytes), 0);
        } else {
            uint32_t done = 0;
            if (!boardDeviceApi().writeAt(m_h2c, at, m_dmaHost + uint64_t(image) * c, static_cast<uint32_t>(bytes), &done)
                || done != bytes)
                DebugPrint("XDMA::Load %d image bytes FAILED (written: %d)", static_cast<int>(bytes),
                           static_cast<int>(done));
        }
        // Advances after a skipped or failed write as well, so the following images still land in
        // their own slots.
        at += bytes;
        k += run;
    }
}

void CPCIPort::xdmaSetupSingleImage(int32_t a, int32_t s)
{
    const int32_t N = static_cast<int32_t>(settingsWord(452));
    const uint32_t c = blockWord(0, 0x6000, 4);
    // With no streaming, images close to s or to either end of the buffer lack neighbours; they
    // get the same control value as with the filter off.
    const bool edge = m_streamingType == StreamNone && (std::abs(a - s) < 2 || a < 2 || a > N - 2);
    setBlockWord(0, 0x6000, 0, 12);
    OS_WaitMicroseconds(1);
    setBlockWord(0, 0x5000, 0, 12);
    OS_WaitMicroseconds(10);
    setBlockWord(0, 0x6000, 0, 1);
    OS_WaitMicroseconds(1);
    setBlockWord(0, 0x5000, 0, 1);
    OS_WaitMicroseconds(1);
    // Without streaming the image is addressed where it was recorded. Otherwise the address is the
    // centre slot of the bank xdmaUploadFrames filled: a = 3 gives slot 1 * 5 + 2 = 7.
    const uint64_t offset = m_streamingType == StreamNone ? uint64_t(a) * c : (uint64_t(a % 2) * 5 + 2) * c;
    const uint64_t address = m_layout.streamBase + offset;
    const uint32_t words[][2] = { { 2, static_cast<uint32_t>(address) }, { 3, static_cast<uint32_t>(address >> 32) },
                                  { 1, 1 }, { 11, 1 } };
    for (const auto& w : words) {
        setBlockWord(0, 0x6000, w[0], w[1]);
        OS_WaitMicroseconds(1);
    }
    // Written twice: first the mode bits alone, then the same value with bit 31 added, so the mode
    // is in place before that bit rises. Block 0x5000 follows in the same manner.
    const uint32_t f = settingsWord(720) == 0 || edge ? 0x10030 : 0x30030;
    setBlockWord(0, 0x6000, 0, f);
    OS_WaitMicroseconds(1);
    setBlockWord(0, 0x6000, 0, f | 0x80000000u);
    OS_WaitMicroseconds(1);
    setBlockWord(0, 0x5000, 0, 0x30);
    OS_WaitMicroseconds(1);
    setBlockWord(0, 0x5000, 0, 0x80000030u);
    OS_WaitMicroseconds(1);
}

// Turns a pointer into the host buffer into an offset for simpleImageAt, which checks the upper
// end. Fails when there is no host buffer.
bool CPCIPort::GetSimpleImage(void* destination, const uint8_t* source, uint32_t imageBytes, bool live, bool expand,
                              int32_t frameIndex, int32_t ringStart)
{
    if (!m_dmaHost || source < m_dmaHost)
        return false;
    return simpleImageAt(destination, uint64_t(source - m_dmaHost), imageBytes, live, expand, frameIndex, ringStart);
}

bool CPCIPort::simpleImageAt(void* destination, uint64_t sourceOffset, uint32_t imageBytes, bool live, bool expand,
                             int32_t frameIndex, int32_t ringStart)
{
    if (!destination || m_boardCount == 0 || !m_scratch)
        return false;
    const uint32_t boards = m_boardCount;
    // Sizes and offset are divided per board: for two boards, offset 0x1800000 of the whole buffer
    // is 0xC00000 in each half. total may be slightly below imageBytes, as the remainder of the
    // division is dropped.
    const uint64_t B = imageBytes / boards;
    const uint64_t total = B * boards;
    const uint64_t off = sourceOffset / boards;
    // The image (each board's share at off in its half) must lie in the
    // buffer: the host buffer, or board memory when there is none.
    if (B == 0 || off + B > hostHalfBytes() || total > kScratchBytes / 2)
        return false;
    const bool hostCopy = !m_grabMode && !live;
    const bool u = (settingsWord(724) & 0x80000000u) != 0;
    const uint32_t T = m_streamingType;
    const bool R = m_grabMode != 0;
    const uint32_t cur = m_currentBoard;
    auto* out = static_cast<uint8_t*>(destination);

    const bool fromBoard = (u && hostCopy) || (R && live) || (u && T == StreamRing) || (live && (T == StreamBackup || T == StreamNone))
        || (live && T == StreamLive && !R && u);
    const uint8_t* deliverFrom = nullptr;
    // With bit 31 of word 724 set, delivery takes the host path further down. With it clear, this
    // path serves live requests in grab mode or with StreamBackup or StreamNone.
    if (fromBoard && !u) {
        // Frames of the board's ring (the newest ones while grabbing) are
        // read from board memory; with the filter on, the neighbours come
        // along.
        uint64_t address = m_layout.streamBase + off;
        uint32_t n = 1;
        if (!hostCopy && settingsWord(464) != 1 && settingsWord(720) != 0) {
            // k is the image's place in the stream. Up to five images ending with the wanted one
            // are read: k = 7 reads images 3 to 7, k = 3 reads 1 to 3, and k = 0 has no
            // predecessor and reads itself.
            const uint64_t k = off / B;
            n = k == 0 ? 1 : k < 5 ? static_cast<uint32_t>(k) : 5;
            address -= uint64_t(n - 1) * B;
        }
        uint8_t* target = m_scratch;
        if (hostCopy) {
            if (T != StreamNone)
                xdmaUploadFrames(frameIndex, ringStart, blockWord(0, 0x6000, 4));
            xdmaSetupSingleImage(frameIndex, ringStart);
            n = 1;
            address = m_layout.streamBase + off;
        }
        // The earlier limit covers one image; here all n must fit. With five images, that allows
        // at most 16 MiB per image.
        if (uint64_t(n) * total > kScratchBytes)
            return false;
        if (boards == 2) {
            uint8_t* second = m_scratch + uint64_t(n) * B;
            if (!readNode(m_nodes[0][NodeC2h3], address, m_scratch, n * B)
                && !readNode(m_nodes[0][NodeC2h3], address, m_scratch, n * B))
                DebugPrint("XDMA::GetSimpleImage 2nd attempt ReadFile error %d - read %llu bytes", errno, 0ull);
            if (!readNode(m_nodes[1][NodeC2h3], address, second, n * B)
                && !readNode(m_nodes[1][NodeC2h3], address, second, n * B))
                DebugPrint("XDMA::GetSimpleImage 2nd attempt ReadFile error %d - read %llu bytes", errno, 0ull);
            // 32-byte units of each board, board 0 first, into the scratch
            // buffer's second half, then back to the start.
            std::vector<uint8_t> mixed(size_t(n) * total);
            for (uint64_t k = 0; k < uint64_t(n) * B; k += 32) {
                const uint64_t len = std::min<uint64_t>(32, uint64_t(n) * B - k);
                std::memcpy(mixed.data() + 2 * k, m_scratch + k, len);
                std::memcpy(mixed.data() + 2 * k + len, second + k, len);
            }
            std::memcpy(target, mixed.data(), mixed.size());
        } else if (!readNode(m_nodes[cur][NodeC2h3], address, target, n * B)
                   && !readNode(m_nodes[cur][NodeC2h3], address, target, n * B)) {
            DebugPrint("XDMA::GetSimpleImage ReadFile error %d - read %llu bytes", errno, 0ull);
        }
        if (n > 1 && !hostCopy) {
            const uint64_t stride = total;
            const uint8_t* f[5];
            // The filter takes five inputs, so fewer images are repeated in turn: n = 3 gives 0,
            // 1, 2, 0, 1.
            for (uint32_t j = 0; j < 5; ++j)
                f[j] = target + (j % n) * stride;
            uint8_t saved[12];
            // The first 12 bytes of the filter's third input, taken before filtering. For sync
            // values 5 to 7 they are put back, so these bytes reach the caller unfiltered.
            std::memcpy(saved, f[2 % n], sizeof saved);
            temporalFilter5(static_cast<int32_t>(total), f[0], f[1], f[2], f[3], f[4], destination,
                            double(static_cast<int32_t>(settingsWord(720))), m_noiseFilterStrength, 8, m_outputCurve);
            const uint32_t sync = settingsWord(472);
            if (sync >= 5 && sync <= 7)
                std::memcpy(destination, saved, sizeof saved);
            return true;
        }
        deliverFrom = target;
        // The board image is already in board-interleaved order.
        if (expand) {
            // Each byte becomes a 16-bit value through the output curve, so the destination must
            // hold 2 * total bytes here.
            auto* wide = static_cast<uint16_t*>(destination);
            for (uint64_t i = 0; i < total; ++i)
                wide[i] = m_outputCurve[deliverFrom[i]];
        } else {
            std::memcpy(out, deliverFrom, total);
        }
        return true;
    }

    // Host delivery: the image is in the host buffer, board 0's share in the
    // first half and board 1's in the second; without host memory it is read
    // from each board's memory first.
    const uint8_t* halves[2] = { nullptr, nullptr };
    if (T == StreamNone || !m_dmaHost) {
        for (uint32_t b = 0; b < boards; ++b) {
            if (!readNode(m_nodes[b][NodeC2h3], m_layout.streamBase + off, m_scratch + b * B, B))
                DebugPrint("XDMA::GetSimpleImage ReadFile error %08x (%d) %llu", static_cast<unsigned>(errno),
                           static_cast<int>(B), static_cast<unsigned long long>(off));
            halves[b] = m_scratch + b * B;
        }
    } else {
        halves[0] = hostHalf(0) + off;
        halves[1] = boards > 1 ? hostHalf(1) + off : nullptr;
    }
    const uint32_t sync = settingsWord(472);
    uint8_t saved[16];
    // Kept for the expanded formats: for sync values 5 to 7 these raw bytes replace the start of
    // the converted image. The plain copy at the end needs no such step, as it does not alter the
    // bytes.
    std::memcpy(saved, halves[0], sizeof saved);
    if (expand) {
        auto* wide = static_cast<uint16_t*>(destination);
        if (boards == 2) {
            uint64_t o = 0;
            for (uint64_t k = 0; k < B; k += 32) {
                const uint64_t len = std::min<uint64_t>(32, B - k);
                for (uint32_t h = 0; h < 2; ++h)
                    for (uint64_t i = 0; i < len; ++i)
                        wide[o++] = m_outputCurve[halves[h][k + i]];
            }
        } else if (m_modelCode == 58) {
            const uint32_t rows = settingsWord(28), length = settingsWord(24);
            // Samples the loops below do not reach, such as when rows * length is less than B,
            // stay at 0xFFFF.
            std::memset(destination, 0xFF, 2 * B);
            uint64_t o = 0;
            // Odd rows come first, then even ones: four rows are delivered in the order 1, 3, 0,
            // 2. The tests against B keep source and destination inside the image even if the
            // settings describe a larger one.
            for (uint32_t parity = 1; parity <= 2; ++parity)
                for (uint32_t y = parity % 2; y < rows; y += 2)
                    for (uint32_t x = 0; x < length && uint64_t(y) * length + x < B && o < B; ++x)
                        wide[o++] = m_outputCurve[halves[0][uint64_t(y) * length + x]];
        } else {
            for (uint64_t i = 0; i < B; ++i)
                wide[i] = m_outputCurve[halves[0][i]];
        }
        if (sync >= 5 && sync <= 7)
            std::memcpy(destination, saved, sizeof saved);
        return true;
    }
    if (boards == 2) {
        uint64_t o = 0;
        for (uint64_t k = 0; k < B; k += 32) {
            const uint64_t len = std::min<uint64_t>(32, B - k);
            std::memcpy(out + o, halves[0] + k, len);
            std::memcpy(out + o + len, halves[1] + k, len);
            o += 2 * len;
        }
    } else {
        std::memcpy(out, halves[0], B);
    }
    return true;
}

// ------------------------------------------------------------- event markers

void CPCIPort::startEventMarker()
{
    // Returns without effect if a marker thread already runs, so repeated calls do not start a
    // second one.
    if (!m_eventMarker || !m_markerEvent || m_markerThread)
        return;
    // -1 marks that nothing has been announced yet, so the first marker is reported without the
    // waiting time.
    m_lastMarkerSeconds = -1.0;
    // The event may still be set from an earlier stop; without the reset the new thread would
    // leave its loop at once.
    OS_EventReset(m_markerEvent);
    m_markerThread = OS_ThreadCreate(&CPCIPort::eventMarkerThread, this, 0);
}

void CPCIPort::stopEventMarker()
{
    // m_eventMarker must still be set when stopping, because with it cleared this returns and the
    // thread keeps running.
    if (!m_eventMarker || !m_markerThread)
        return;
    OS_EventSet(m_markerEvent);
    // Not killed inside a node read: waited for to its end.
    if (OS_ThreadWait(m_markerThread, 120) != 0)
        OS_ThreadWait(m_markerThread, -1);
    OS_ThreadDestroy(m_markerThread);
    m_markerThread = nullptr;
}

uint32_t CPCIPort::eventMarkerThread(void* parameter)
{
    auto* self = static_cast<CPCIPort*>(parameter);
    // The wait doubles as the polling interval: while it returns 3 another poll follows, and a
    // different result, such as after stopEventMarker sets the event, ends the thread.
    while (OS_EventWait(self->m_markerEvent, 50) == 3)
        self->pollEventMarker();
    return 0;
}

void CPCIPort::pollEventMarker()
{
    uint8_t fired = 0;
    uint32_t done = 0;
    if (!boardDeviceApi().readAt(m_event1, 0, &fired, 1, &done) || done != 1 || fired != 1)
        return;
    for (uint32_t b = 0; b < m_boardCount; ++b)
        setBlockWord(b, 0x8000, 0, blockWord(b, 0x8000, 0) | 0x10u);
    const double now = OS_GetSeconds();
    // Limits announcements to one per 1.2 seconds, counted from the last one announced. Markers at
    // 10.0, 10.8 and 11.3 s lead to reports for the first and the third.
    if (m_lastMarkerSeconds == -1.0 || now - m_lastMarkerSeconds > 1.2) {
        const uint64_t frameBytes = uint64_t(settingsWord(24)) * settingsWord(28);
        // The register counts 32-byte units, so it is scaled to bytes before the stream base is
        // subtracted. A position below the base or an empty frame size gives frame 0.
        const uint64_t position = uint64_t(blockWord(0, 0x8000, 14)) * 32;
        const uint64_t f = frameBytes && position >= m_layout.streamBase ? (position - m_layout.streamBase) / frameBytes : 0;
        char text[64];
        // Frame 42 becomes "EVMARKER.00000042". The text lives on this stack and the callback runs
        // on the marker thread, so a receiver that needs it later must copy it.
        std::snprintf(text, sizeof text, "%s.%08d", "EVMARKER", static_cast<int>(f));
        if (m_announcementCallback)
            m_announcementCallback(m_announcementContext, text);
        m_lastMarkerSeconds = now;
    }
    for (uint32_t b = 0; b < m_boardCount; ++b)
        setBlockWord(b, 0x8000, 0, blockWord(b, 0x8000, 0) & ~0x10u);
}
