// Simulated boards: each board has a register window and board memory in
// ordinary process memory, and a firmware thread that answers the register
// mailbox, keeps the flash engine ready, starts and stops the acquisition on
// the control registers, records frames into the DMA memory and raises the
// trigger event. The memory manager maps DMA memory at the address the port
// asks for, as the real one does.
//
// This file: the driver interface the port calls: device paths, open and
// close, controls and register stores (those of XDMA boards and their node
// I/O are answered in SimXdma.cpp).

#include "SimDriver.h"

namespace simdriver {

SimDriver::~SimDriver()
{
    std::vector<OsFileHandle> open;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& h : m_handles)
            open.push_back(h.first);
    }
    for (OsFileHandle h : open)
        close(h);
}

bool SimDriver::interfacePath(InterfaceClass cls, uint32_t index, char* path, size_t capacity)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!path)
        return false;
    if (cls == InterfaceClass::Xdma) {
        if (xdmaBoardLocked(index) < 0)
            return false;
        int n = std::snprintf(path, capacity, "%s%u", kXdmaPrefix, index);
        return n > 0 && static_cast<size_t>(n) < capacity;
    }
    if (index >= pciCountLocked())
        return false;
    int n = std::snprintf(path, capacity, "%s%u", kPciPrefix, index);
    return n > 0 && static_cast<size_t>(n) < capacity;
}

bool SimDriver::restartDevice(InterfaceClass cls, uint32_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (cls == InterfaceClass::Xdma ? xdmaBoardLocked(index) < 0 : index >= pciCountLocked())
        return false;
    ++m_restarts;
    return true;
}

OsFileHandle SimDriver::open(const char* path, uint32_t)
{
    if (!path)
        return OS_INVALID_FILE;
    std::unique_lock<std::mutex> lock(m_mutex);
    std::string p(path);
    if (p.size() >= sizeof kMemoryManagerName - 1
        && p.compare(p.size() - (sizeof kMemoryManagerName - 1), std::string::npos, kMemoryManagerName) == 0) {
        OsFileHandle h = m_nextHandle++;
        m_handles[h] = { HandleKind::MemoryManager, 0 };
        return h;
    }
    if (p.compare(0, sizeof kXdmaPrefix - 1, kXdmaPrefix) == 0)
        return openNodeLocked(p);
    if (p.compare(0, sizeof kPciPrefix - 1, kPciPrefix) != 0)
        return OS_INVALID_FILE;
    char* end = nullptr;
    const char* digits = path + sizeof kPciPrefix - 1;
    unsigned long index = std::strtoul(digits, &end, 10);
    if (end == digits || *end != '\0' || index >= pciCountLocked())
        return OS_INVALID_FILE;
    Board& b = *m_boards[index];
    // Not shared: a second open of the same board fails.
    if (b.deviceOpen || b.faults.open)
        return OS_INVALID_FILE;
    b.deviceOpen = true;
    b.stop = false;
    b.firmware = std::thread([this, &b] { firmwareLoop(b); });
    OsFileHandle h = m_nextHandle++;
    m_handles[h] = { HandleKind::Board, static_cast<uint32_t>(index) };
    return h;
}

void SimDriver::close(OsFileHandle handle)
{
    std::thread firmware;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_handles.find(handle);
        if (it == m_handles.end())
            return;
        Handle h = it->second;
        m_handles.erase(it);
        if (h.kind == HandleKind::Node) {
            Board& b = *m_boards[h.board];
            if (b.nodesOpen > 0 && --b.nodesOpen == 0) {
                b.running = false;
                b.deviceOpen = false;
                b.stop = true;
                firmware = std::move(b.firmware);
            }
        } else if (h.kind == HandleKind::Board) {
            Board& b = *m_boards[h.board];
            releaseLocked(b);
            b.deviceOpen = false;
            b.stop = true;
            firmware = std::move(b.firmware);
        } else {
            freeStandingLocked();
        }
    }
    m_cv.notify_all();
    m_firmwareWake.notify_all();
    // The firmware ends at its next look at the stop flag; it is waited
    // for, never abandoned.
    if (firmware.joinable())
        firmware.join();
}

bool SimDriver::control(OsFileHandle handle, uint32_t code, const void* in, uint32_t inBytes, void* out,
             uint32_t outBytes, uint32_t* returned)
{
    if (returned)
        *returned = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    auto it = m_handles.find(handle);
    if (it == m_handles.end())
        return false;
    const Handle h = it->second;
    uint8_t record[kKmmsRecordBytes] = {};
    if (inBytes > sizeof record || (inBytes && !in))
        return false;
    if (inBytes)
        std::memcpy(record, in, inBytes);
    uint32_t size = std::max(inBytes, outBytes);
    if (size > sizeof record)
        return false;
    bool ok = false;
    if (h.kind == HandleKind::MemoryManager)
        ok = memoryManager(code, record, size);
    else if (h.kind == HandleKind::Node)
        ok = nodeControl(*m_boards[h.board], h.node, code, record, size);
    else
        ok = boardControl(lock, *m_boards[h.board], code, record, size);
    if (ok && out && outBytes) {
        std::memcpy(out, record, outBytes);
        if (returned)
            *returned = outBytes;
    }
    return ok;
}

void SimDriver::registerWritten(volatile uint32_t* window, uint32_t index, uint32_t value)
{
    uint32_t stallMs = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        stallMs = registerWrittenLocked(window, index, value);
    }
    m_cv.notify_all();
    m_firmwareWake.notify_all();
    if (stallMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(stallMs));
}

// The board logic's answer to a register store; returns how long the
// writer is then held up (fault slowenable).
uint32_t SimDriver::registerWrittenLocked(volatile uint32_t* window, uint32_t index, uint32_t value)
{
    for (auto& board : m_boards) {
        if (!board)
            continue;
        if (board->xdma) {
            uint32_t stallMs = 0;
            if (xdmaStoreLocked(*board, const_cast<const uint32_t*>(window) + index, value, &stallMs))
                return stallMs;
            continue;
        }
        if (board->base() != const_cast<uint32_t*>(window))
            continue;
        if (index == RegFlashCommand68 && board->deviceOpen)
            serviceFlashLocked(*board);
        if (index == RegMailboxCommand && board->deviceOpen)
            serviceMailboxLocked(*board);
        if (index != RegControl35 && index != RegCommand37)
            break;
        // The board's logic sees the edge even when the port clears the
        // bit again before the firmware loop comes round.
        if (index == RegControl35) {
            if (value & 1)
                board->controlEdges.push_back(1);
            else if (value & ~board->last35Written & 6)
                board->controlEdges.push_back(2);
            board->last35Written = value;
        }
        if (index == RegCommand37 && (value & 1) && !(board->last37 & 1))
            board->triggerLatched = true;
        break;
    }
    return 0;
}

bool SimDriver::boardControl(std::unique_lock<std::mutex>& lock, Board& b, uint32_t code, uint8_t* record, uint32_t size)
{
    auto put32 = [&](uint32_t offset, uint32_t v) { std::memcpy(record + offset, &v, 4); };
    auto put64 = [&](uint32_t offset, uint64_t v) { std::memcpy(record + offset, &v, 8); };
    auto get32 = [&](uint32_t offset) { uint32_t v; std::memcpy(&v, record + offset, 4); return v; };
    auto get64 = [&](uint32_t offset) { uint64_t v; std::memcpy(&v, record + offset, 8); return v; };
    switch (code) {
    case BoardIoctl::Identify:
        if (size < kIdentifyRecordBytes || b.faults.identify)
            return false;
        put32(0, 0x10000 + b.index);
        put32(4, b.identWord);
        put64(8, reinterpret_cast<uint64_t>(b.base()));
        put64(16, 0);
        put64(24, reinterpret_cast<uint64_t>(b.secondWindow.data()));
        put64(32, 0);
        return true;
    case BoardIoctl::GetMemory:
        if (size == kGetMemoryOwnBytes) {
            const uint32_t mib = get32(0);
            uint32_t status = 1;
            if (!b.faults.memory && !b.dma.address && mib > 0 && mib <= kMaxDmaMiB) {
                b.dma = mapAt(get64(16), size_t(mib) << 20);
                if (b.dma.address) {
                    status = 0;
                    put64(16, reinterpret_cast<uint64_t>(b.dma.address));
                }
            }
            put32(4, status == 0 ? mib * 1024 : 0);
            put32(24, status);
            return true;
        }
        if (size < kGetMemoryBytes)
            return false;
        put64(8, boardAddressOf(b.index));
        put32(40, b.faults.memory ? 1 : 0);
        return true;
    case BoardIoctl::Release:
        releaseLocked(b);
        return true;
    case BoardIoctl::WaitEvent: {
        if (size < kWaitEventBytes || get32(4) != 7)
            return false;
        // The time-out is in microseconds; waits end early when the port
        // disables trigger events or closes the board.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(get32(0));
        uint32_t status = 1;
        for (;;) {
            if (b.triggerPending) {
                b.triggerPending = false;
                status = 0;
                break;
            }
            if (b.stop || b.read(RegTriggerEnable119) != 1) {
                status = 2;
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                break;
            m_cv.wait_for(lock, std::chrono::milliseconds(1));
        }
        put32(8, status);
        return true;
    }
    case BoardIoctl::FlashWindow:
        if (size < kFlashWindowBytes || b.faults.flashWindow)
            return false;
        if (!b.flash.address) {
            b.flash = mapAt(get64(8), kFlashWindowSize);
            // The board reaches the window at the bus address the port
            // asked for, wherever the process sees it.
            b.flashBus = get64(8);
        }
        if (!b.flash.address)
            return false;
        put32(4, static_cast<uint32_t>(kFlashWindowSize >> 10));
        put64(16, reinterpret_cast<uint64_t>(b.flash.address));
        return true;
    case BoardIoctl::FlashAccess:
        return size >= kFlashAccessBytes;
    case BoardIoctl::SetDmaMemory: {
        if (size < kKmmsRecordBytes)
            return false;
        KmmsRecord r;
        std::memcpy(&r, record, sizeof r);
        auto it = m_allocations.find(r.processAddress);
        if (it == m_allocations.end() || it->second.board >= 0 || it->second.boardAddress != boardAddressOf(b.index))
            return false;
        it->second.board = static_cast<int32_t>(b.index);
        b.boundAllocation = r.processAddress;
        return true;
    }
    default:
        return false;
    }
}

SimDriver& driver()
{
    static SimDriver instance;
    return instance;
}

} // namespace simdriver

BoardDeviceApi& boardDeviceApi()
{
    return simdriver::driver();
}
