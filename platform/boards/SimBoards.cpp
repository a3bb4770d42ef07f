// Simulated boards: each board has a register window and board memory in
// ordinary process memory, and a firmware thread that answers the register
// mailbox, keeps the flash engine ready, starts and stops the acquisition on
// the control registers, records frames into the DMA memory and raises the
// trigger event. The memory manager maps DMA memory at the address the port
// asks for, as the real one does.

#include "SimBoards.h"

#include "BoardDeviceApi.h"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


namespace {

constexpr uint32_t kMaxBoards = 8;
constexpr uint32_t kWindowWords = 16384;           // 64 KiB register window
// XDMA boards keep their register blocks in the 32 KiB below the window.
constexpr uint32_t kBlockWords = 0x2000;
constexpr char kXdmaPrefix[] = "/dev/kxvxdma";
constexpr uint32_t kSecondWindowWords = 1024;
constexpr uint32_t kMaxDmaMiB = 4096;
constexpr uint64_t kFlashWindowSize = 16ull << 20;
constexpr uint32_t kDefaultFirmwareDate = 0x20230515;
constexpr uint32_t kDefaultFrameBytes = 4096;
constexpr uint32_t kFlashBytes = 32u << 20;       // the board's flash chip
constexpr char kPciPrefix[] = "/dev/kxvpci";
constexpr char kMemoryManagerName[] = "fenwarp_kmms";

// Register words the firmware watches.
enum : uint32_t {
    RegRingFrames36 = 36, RegPostTrigger38 = 38,
    RegControl35 = 35, RegCommand37 = 37, RegDmaStatus39 = 39, RegLatest40 = 40,
    RegFlashCommand68 = 68, RegSlot113 = 113, RegTotal118 = 118, RegTriggerEnable119 = 119,
    RegMailboxBoardId = 128, RegMailboxCommand = 132, RegMailboxItem = 133, RegMailboxData = 134,
    RegMailboxResult = 135,
    RegFlashAddress69 = 69, RegFlashBufferLow70 = 70, RegFlashBufferHigh71 = 71,
};

struct Mapping {
    void* address = nullptr;
    size_t bytes = 0;
};

// The address a port asks for is only a hint: the memory goes wherever the
// process has room (a sanitizer's shadow or a library may hold the wanted
// range), and the driver reports where it went.
Mapping mapAt(uint64_t wanted, size_t bytes, bool reserveLazily = false)
{
    if (bytes == 0)
        return {};
    (void)wanted;
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | (reserveLazily ? MAP_NORESERVE : 0), -1, 0);
    if (p == MAP_FAILED)
        return {};
    return { p, bytes };
}

void unmap(Mapping& m)
{
    if (m.address)
        munmap(m.address, m.bytes);
    m = {};
}

// The port reads and writes the windows without the simulation's lock, as it
// does real hardware; the firmware side uses whole-word atomic accesses
// (supported by GCC and clang alike).
inline uint32_t wordLoad(const uint32_t* p) { return __atomic_load_n(p, __ATOMIC_SEQ_CST); }
inline void wordStore(uint32_t* p, uint32_t v) { __atomic_store_n(p, v, __ATOMIC_SEQ_CST); }

// The content simboards::frameByte describes, a whole frame at a time.
void fillFrame(uint8_t* frame, uint32_t board, uint32_t n, uint32_t bytes)
{
    for (uint32_t j = 0; j < bytes && j < 4; ++j)
        frame[j] = static_cast<uint8_t>(n >> (8 * j));
    const uint32_t base = n * 7u + board * 11u;
    for (uint32_t j = 4; j < bytes; ++j)
        frame[j] = static_cast<uint8_t>(base + j * 3u);
}

struct Faults {
    bool identify = false;      // IDENTIFY fails
    bool flashWindow = false;   // no flash window
    bool memory = false;        // GET_MEMORY answers a non-zero status
    bool allocate = false;      // the memory manager refuses
    uint32_t busy = 0;          // allocations answered with status 10 first
    bool open = false;          // the device cannot be opened
    // The host is held up this long after each write of the board's
    // transfer-enable word (channel word 6), as a caller that is preempted
    // or waits on the bus between two register writes.
    uint32_t enableStallMs = 0;
    // Camera frames the board loses (a link error) before it takes any.
    uint32_t dropFrames = 0;
};

struct Board {
    uint32_t index = 0;
    uint32_t identWord = 0x4200;
    // The id the board shows at byte 512; boards without the mailbox still
    // show a non-zero one.
    uint32_t boardId = 1;
    std::vector<uint32_t> storage = std::vector<uint32_t>(kBlockWords + kWindowWords);
    std::vector<uint32_t> secondWindow = std::vector<uint32_t>(kSecondWindowWords);
    Faults faults;
    std::map<uint32_t, uint32_t> mailbox;   // item -> value
    bool deviceOpen = false;
    Mapping dma;                // own-driver DMA memory (model codes 46, 47)
    uint64_t boundAllocation = 0; // memory-manager allocation bound by SET_DMA_MEMORY
    Mapping flash;              // the flash window (the flash engine's buffer)
    uint64_t flashBus = 0;      // the window's address as the board sees it
    std::vector<uint8_t> flashMemory = std::vector<uint8_t>(kFlashBytes, 0xFF);
    uint32_t flashCursor = 0;   // mailbox address 23
    // Flash programming through the mailbox: item 16 starts a 4 KiB block,
    // item 18 adds two words, item 17 programs it at an address.
    std::vector<uint8_t> programBlock = std::vector<uint8_t>(4096, 0xFF);
    uint32_t programFill = 0;
    uint32_t framesRecorded = 0;
    uint32_t nextFrame = 0;
    bool running = false;
    uint32_t last37 = 0;
    // Control-register edges written since the last service, in order:
    // 1 stop (bit 0 set), 2 start (bit 1 or 2 rose without bit 0).
    std::vector<uint8_t> controlEdges;
    uint32_t last35Written = 0;
    bool triggerLatched = false; // bit 0 of register 37 rose since the last service
    bool triggerPending = false;
    bool stop = false;
    std::thread firmware;

    // XDMA generation: one FPGA board of a camera with one or two.
    bool xdma = false;
    uint32_t fpga = 0;          // 0 primary, 1 secondary
    uint32_t fpgas = 1;
    uint32_t nodesOpen = 0;
    Mapping ddr;                // board memory, reserved lazily
    uint64_t ddrBase = 0;       // board address of its first byte
    uint64_t streamOffset = 0;  // how far apart the channels' address windows lie
    uint32_t layoutCode = 0;    // write pointer unit: 4 << layoutCode bytes
    uint64_t ringBase = 0;      // recording state
    uint32_t ringFrames = 0;
    uint32_t imageBytes = 0;
    uint32_t postLeft = 0;
    bool ringMode = false;
    bool triggered = false;
    uint8_t eventFired[2] = {}; // event_0 (trigger), event_1 (marker)

    uint32_t* base() { return storage.data() + kBlockWords; }
    const uint32_t* base() const { return storage.data() + kBlockWords; }
    uint32_t read(uint32_t i) const { return wordLoad(base() + i); }
    void write(uint32_t i, uint32_t v) { wordStore(base() + i, v); }
    // Word i of a block at `blockWords` words below the window.
    uint32_t readBlock(uint32_t blockWords, uint32_t i) const
    {
        return wordLoad(storage.data() + kBlockWords - blockWords + i);
    }
    void writeBlock(uint32_t blockWords, uint32_t i, uint32_t v)
    {
        wordStore(storage.data() + kBlockWords - blockWords + i, v);
    }
};

struct Allocation {
    Mapping memory;
    uint64_t wanted = 0;        // the address the port asked for
    uint64_t boardAddress = 0;
    int32_t board = -1;         // bound board index, -1 while free-standing
};

enum class HandleKind { Board, MemoryManager, Node };
// Nodes of an XDMA board.
enum XdmaNode : uint32_t { NodeC2h0, NodeC2h1, NodeC2h2, NodeC2h3, NodeH2c0, NodeEvent0, NodeEvent1, NodeControl };
const char* const kXdmaNodeNames[] = { "c2h_0", "c2h_1", "c2h_2", "c2h_3", "h2c_0", "event_0", "event_1", "control" };
struct Handle {
    HandleKind kind;
    uint32_t board;
    uint32_t node = 0;
};

// Register blocks below an XDMA board's window, in words.
enum : uint32_t {
    ChannelBlock = 0x2000, StreamBlock = 0x1C00, ImageBlockA = 0x1800, ImageBlockB = 0x1400, ScalerBlock = 0x1000,
    FilterBlock = 0xC00,
};
// The core register the port reads through "control" to tell a live board.
constexpr uint64_t kCoreVersionRegister = 0x1004;
constexpr uint32_t kCoreVersion = 0x00040001;

class SimDriver final : public BoardDeviceApi {
public:
    SimDriver() { configureLocked(std::getenv("ZQ_SIM_BOARDS")); }
    ~SimDriver() override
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

    bool configure(const char* config)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_handles.empty() || !m_allocations.empty())
            return false;
        return configureLocked(config);
    }

    // ---- BoardDeviceApi
    bool interfacePath(InterfaceClass cls, uint32_t index, char* path, size_t capacity) override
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

    bool restartDevice(InterfaceClass cls, uint32_t index) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (cls == InterfaceClass::Xdma ? xdmaBoardLocked(index) < 0 : index >= pciCountLocked())
            return false;
        ++m_restarts;
        return true;
    }

    OsFileHandle open(const char* path, uint32_t) override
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

    void close(OsFileHandle handle) override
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
        // The firmware ends at its next look at the stop flag; it is waited
        // for, never abandoned.
        if (firmware.joinable())
            firmware.join();
    }

    bool control(OsFileHandle handle, uint32_t code, const void* in, uint32_t inBytes, void* out,
                 uint32_t outBytes, uint32_t* returned) override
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

    void registerWritten(volatile uint32_t* window, uint32_t index, uint32_t value) override
    {
        uint32_t stallMs = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            stallMs = registerWrittenLocked(window, index, value);
        }
        m_cv.notify_all();
        if (stallMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(stallMs));
    }

    // The board logic's answer to a register store; returns how long the
    // writer is then held up (fault slowenable).
    uint32_t registerWrittenLocked(volatile uint32_t* window, uint32_t index, uint32_t value)
    {
        for (auto& board : m_boards) {
            if (!board)
                continue;
            if (board->xdma) {
                // Block words are reached through pointers below the window.
                const auto* at = const_cast<const uint32_t*>(window) + index;
                const uint32_t* first = board->storage.data();
                if (at >= first && at < first + board->storage.size()) {
                    const auto word = static_cast<uint32_t>(at - first);
                    xdmaWordWrittenLocked(*board, word, value);
                    return word == kBlockWords - ChannelBlock + 6 ? board->faults.enableStallMs : 0;
                }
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

    // Node I/O of XDMA boards; own-driver boards have no nodes.
    bool readAt(OsFileHandle handle, uint64_t offset, void* buffer, uint32_t bytes, uint32_t* done) override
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
    bool writeAt(OsFileHandle handle, uint64_t offset, const void* buffer, uint32_t bytes, uint32_t* done) override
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

    // ---- test hooks
    uint32_t boardCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<uint32_t>(m_boards.size());
    }
    uint32_t frameBytes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frameBytes;
    }
    uint32_t step(uint32_t board, uint32_t frames)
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
    void hardwareTrigger(uint32_t board)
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
                m_boards[board - b.fpga]->eventFired[0] = 1;
            } else {
                if (b.read(RegTriggerEnable119) == 1)
                    b.triggerPending = true;
                startPostTriggerLocked(b);
            }
        }
        m_cv.notify_all();
    }
    void eventMarker(uint32_t board)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (board < m_boards.size() && m_boards[board]->xdma) {
            Board& primary = *m_boards[board - m_boards[board]->fpga];
            // The marker position in units of 32 bytes: the newest frame.
            primary.writeBlock(ChannelBlock, 14, primary.readBlock(StreamBlock, 8)
                                                       * (1u << primary.layoutCode) / 8
                                                   + static_cast<uint32_t>(primary.streamOffset / 32));
            primary.eventFired[1] = 1;
        }
    }
    uint32_t framesRecorded(uint32_t board)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return board < m_boards.size() ? m_boards[board]->framesRecorded : 0;
    }
    uint32_t registerWord(uint32_t board, uint32_t index)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return board < m_boards.size() && index < kWindowWords ? m_boards[board]->read(index) : 0;
    }
    bool boardMemory(uint32_t board, uint64_t address, void* out, uint32_t bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        uint8_t* from = board < m_boards.size() ? ddrAtLocked(*m_boards[board], address, bytes) : nullptr;
        if (!from || !out)
            return false;
        std::memcpy(out, from, bytes);
        return true;
    }
    const uint8_t* boardMemoryAt(uint32_t board, uint64_t address, uint64_t bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return board < m_boards.size() ? ddrAtLocked(*m_boards[board], address, bytes) : nullptr;
    }
    bool writeFlash(uint32_t board, uint32_t address, const void* data, uint32_t bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (board >= m_boards.size() || !data || address > kFlashBytes || bytes > kFlashBytes - address)
            return false;
        std::memcpy(m_boards[board]->flashMemory.data() + address, data, bytes);
        return true;
    }
    uint32_t liveAllocations()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        uint32_t n = static_cast<uint32_t>(m_allocations.size());
        for (auto& b : m_boards)
            n += b->dma.address ? 1 : 0;
        return n;
    }
    uint32_t openHandles()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<uint32_t>(m_handles.size());
    }

private:
    static bool parseNumber(const std::string& text, uint32_t* out)
    {
        if (text.empty())
            return false;
        char* end = nullptr;
        errno = 0;
        unsigned long long v = std::strtoull(text.c_str(), &end, 0);
        if (errno || *end != '\0' || v > 0xFFFFFFFFull)
            return false;
        *out = static_cast<uint32_t>(v);
        return true;
    }

    static std::vector<std::string> split(const std::string& text, char separator)
    {
        std::vector<std::string> parts;
        size_t start = 0;
        for (;;) {
            size_t pos = text.find(separator, start);
            parts.push_back(text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
            if (pos == std::string::npos)
                return parts;
            start = pos + 1;
        }
    }

    bool configureLocked(const char* config)
    {
        std::vector<std::unique_ptr<Board>> boards;
        uint32_t frameBytes = kDefaultFrameBytes;
        uint32_t date = kDefaultFirmwareDate;
        bool manual = false;
        struct PendingFault {
            std::string name;
            uint32_t board;
            uint32_t count;
            std::string text;
        };
        std::vector<PendingFault> faults;
        const std::string text = config ? config : "";
        for (const std::string& item : split(text, ';')) {
            if (item.empty())
                continue;
            const size_t eq = item.find('=');
            if (eq == std::string::npos)
                return false;
            const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
            if (key == "boards") {
                uint32_t n = 0;
                if (!parseNumber(value, &n) || n > kMaxBoards)
                    return false;
                boards.clear();
                for (uint32_t i = 0; i < n; ++i)
                    boards.push_back(std::make_unique<Board>());
            } else if (key == "pci") {
                boards.clear();
                for (const std::string& one : split(value, ',')) {
                    auto b = std::make_unique<Board>();
                    const auto parts = split(one, '/');
                    if (parts.size() > 2 || !parseNumber(parts[0], &b->identWord))
                        return false;
                    if (parts.size() == 2 && !parseNumber(parts[1], &b->boardId))
                        return false;
                    boards.push_back(std::move(b));
                }
                if (boards.size() > kMaxBoards)
                    return false;
            } else if (key == "fault") {
                // name@board[:count]
                const size_t at = value.find('@');
                PendingFault f { value.substr(0, at), 0, 1, {} };
                if (at != std::string::npos) {
                    const auto parts = split(value.substr(at + 1), ':');
                    if (parts.size() > 2 || !parseNumber(parts[0], &f.board)
                        || (parts.size() == 2 && !parseNumber(parts[1], &f.count)))
                        return false;
                }
                faults.push_back(f);
            } else if (key == "vendor" || key == "name") {
                // vendor=B:SERIAL[:COLOUR] or name=B:TEXT
                const size_t colon = value.find(':');
                uint32_t board = 0;
                if (colon == std::string::npos || !parseNumber(value.substr(0, colon), &board))
                    return false;
                faults.push_back({ key, board, 0, value.substr(colon + 1) });
            } else if (key == "xdma") {
                // ID[/FPGAS],...: a camera with mailbox board id ID on one
                // or two FPGA boards.
                for (const std::string& one : split(value, ',')) {
                    const auto parts = split(one, '/');
                    uint32_t id = 0, fpgas = 1;
                    if (parts.size() > 2 || !parseNumber(parts[0], &id)
                        || (parts.size() == 2 && (!parseNumber(parts[1], &fpgas) || fpgas < 1 || fpgas > 2)))
                        return false;
                    for (uint32_t f = 0; f < fpgas; ++f) {
                        auto b = std::make_unique<Board>();
                        b->xdma = true;
                        b->identWord = 0xFF00;
                        b->fpga = f;
                        b->fpgas = fpgas;
                        // The secondary FPGA board has no mailbox of its own.
                        b->boardId = f == 0 ? id : 0;
                        boards.push_back(std::move(b));
                    }
                }
                if (boards.size() > kMaxBoards)
                    return false;
            } else if (key == "frame") {
                if (!parseNumber(value, &frameBytes) || frameBytes < 16 || frameBytes > (64u << 20))
                    return false;
            } else if (key == "date") {
                if (!parseNumber(value, &date))
                    return false;
            } else if (key == "clock") {
                if (value != "manual" && value != "free")
                    return false;
                manual = value == "manual";
            } else {
                return false;
            }
        }
        for (const PendingFault& f : faults) {
            if (f.board >= boards.size())
                return false;
            Faults& x = boards[f.board]->faults;
            if (f.name == "identify")
                x.identify = true;
            else if (f.name == "flashwindow")
                x.flashWindow = true;
            else if (f.name == "memory")
                x.memory = true;
            else if (f.name == "allocate")
                x.allocate = true;
            else if (f.name == "busy")
                x.busy = f.count;
            else if (f.name == "open")
                x.open = true;
            else if (f.name == "slowenable")
                x.enableStallMs = f.count;
            else if (f.name == "drop")
                x.dropFrames = f.count;
            else if (f.name == "vendor") {
                if (!storeVendor(*boards[f.board], f.text))
                    return false;
            } else if (f.name == "name")
                storeName(*boards[f.board], f.text);
            else
                return false;
        }
        for (uint32_t i = 0; i < boards.size(); ++i) {
            Board& b = *boards[i];
            b.index = i;
            b.write(0, date);
            b.write(RegFlashCommand68, 0x8000);
            b.write(RegMailboxBoardId, b.boardId);
            // Word 113 is the slot word on mailbox boards and the flash
            // engine's flash date on the others.
            const bool mailboxBoard = b.identWord == 0xFF00 || b.identWord == 0xFE00;
            b.write(RegSlot113, mailboxBoard ? i : date);
            b.mailbox[27] = date;
            b.mailbox[25] = date;
            b.mailbox[37] = 75000000;
            if (b.xdma) {
                // Pairs are of the generation with a 2 GiB memory whose
                // channels see it 4 GiB apart; a single board has 8 GiB.
                const bool pair = b.fpgas == 2;
                b.write(3, pair ? 0x0700 : 0x3200);
                b.ddrBase = pair ? 36ull << 30 : 8ull << 30;
                b.streamOffset = pair ? 4ull << 30 : 0;
                b.layoutCode = pair ? 2 : 0;
                b.writeBlock(ChannelBlock, 15, 16);
            }
        }
        for (auto& old : m_boards)
            unmap(old->ddr);
        m_boards = std::move(boards);
        m_frameBytes = frameBytes;
        m_manualClock = manual;
        return true;
    }

    // Flash blocks where the boards keep them (flash base 0).
    static uint32_t vendorAddress(const Board& b) { return isLateModel(b) ? 0xE00000 : 0x600000; }
    static uint32_t nameAddress(const Board& b) { return isLateModel(b) ? 0xE02000 : 0x603000; }
    static bool isLateModel(const Board& b) { return b.boardId == 274 || b.boardId == 83 || b.boardId == 103; }

    static bool storeVendor(Board& b, const std::string& text)
    {
        const auto parts = split(text, ':');
        uint32_t serial = 0, colour = 0;
        if (parts.size() > 2 || !parseNumber(parts[0], &serial) || (parts.size() == 2 && !parseNumber(parts[1], &colour)))
            return false;
        uint8_t* block = b.flashMemory.data() + vendorAddress(b);
        const uint32_t magic = 0xABCD;
        std::memcpy(block, &magic, 4);
        std::memcpy(block + 4 + 2, "VINF", 4);
        std::memcpy(block + 4 + 8, &serial, 4);
        block[4 + 12] = static_cast<uint8_t>(colour);
        return true;
    }

    static void storeName(Board& b, const std::string& name)
    {
        uint8_t* block = b.flashMemory.data() + nameAddress(b);
        const uint32_t magic = 0xABCD;
        std::memcpy(block, &magic, 4);
        const size_t n = std::min<size_t>(name.size(), 127);
        std::memcpy(block + 4, name.data(), n);
        block[4 + n] = 0;
    }

    // ---- memory manager
    bool memoryManager(uint32_t code, uint8_t* record, uint32_t size)
    {
        if (code == BoardIoctl::KmmsQuery)
            return size >= 8;
        if (size < kKmmsRecordBytes)
            return false;
        KmmsRecord r;
        std::memcpy(&r, record, sizeof r);
        if (code == BoardIoctl::KmmsAllocate) {
            Board* owner = boardOfAddress(r.boardAddress);
            r.status = 0;
            if (!owner || owner->faults.allocate || r.sizeMiB == 0 || r.sizeMiB > kMaxDmaMiB) {
                r.status = 3;
            } else if (owner->faults.busy > 0) {
                --owner->faults.busy;
                r.status = 10;
            } else if (heldFor(r.processAddress)) {
                r.status = 10;
            } else {
                Allocation a;
                a.memory = mapAt(r.processAddress, size_t(r.sizeMiB) << 20);
                a.boardAddress = r.boardAddress;
                a.wanted = r.processAddress;
                if (!a.memory.address) {
                    r.status = 3;
                } else {
                    r.sizeKiB = r.sizeMiB * 1024;
                    r.processAddress = reinterpret_cast<uint64_t>(a.memory.address);
                    m_allocations[r.processAddress] = a;
                }
            }
            std::memcpy(record, &r, sizeof r);
            return true;
        }
        if (code == BoardIoctl::KmmsFree) {
            if (r.processAddress == 0 && r.boardAddress == 0) {
                freeStandingLocked();
                return true;
            }
            auto it = m_allocations.find(r.processAddress);
            if (it != m_allocations.end() && it->second.board < 0) {
                unmap(it->second.memory);
                m_allocations.erase(it);
            }
            return true;
        }
        return false;
    }

    bool heldFor(uint64_t wanted) const
    {
        for (const auto& a : m_allocations)
            if (a.second.wanted == wanted)
                return true;
        return false;
    }

    // Frees the allocations no board holds; a board's own memory goes with
    // its release, so one port's close never takes another port's memory.
    void freeStandingLocked()
    {
        for (auto it = m_allocations.begin(); it != m_allocations.end();) {
            if (it->second.board < 0) {
                unmap(it->second.memory);
                it = m_allocations.erase(it);
            } else {
                ++it;
            }
        }
    }

    static uint64_t boardAddressOf(uint32_t index) { return 0x800000000ull + (uint64_t(index) << 32); }

    Board* boardOfAddress(uint64_t address)
    {
        for (auto& b : m_boards)
            if (boardAddressOf(b->index) == address)
                return b.get();
        return nullptr;
    }

    void releaseLocked(Board& b)
    {
        b.running = false;
        unmap(b.dma);
        unmap(b.flash);
        auto it = m_allocations.find(b.boundAllocation);
        if (b.boundAllocation && it != m_allocations.end()) {
            unmap(it->second.memory);
            m_allocations.erase(it);
        }
        b.boundAllocation = 0;
    }

    // The memory the board records into: its own mapping or the bound
    // allocation.
    Mapping dmaOf(Board& b)
    {
        if (b.dma.address)
            return b.dma;
        auto it = m_allocations.find(b.boundAllocation);
        return b.boundAllocation && it != m_allocations.end() ? it->second.memory : Mapping {};
    }

    // ---- board driver
    bool boardControl(std::unique_lock<std::mutex>& lock, Board& b, uint32_t code, uint8_t* record, uint32_t size)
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

    // ---- XDMA boards
    // Own-driver boards come first in the list, the XDMA boards after them.
    uint32_t pciCountLocked() const
    {
        uint32_t n = 0;
        for (const auto& b : m_boards)
            n += b->xdma ? 0 : 1;
        return n;
    }
    int32_t xdmaBoardLocked(uint32_t interfaceIndex) const
    {
        uint32_t k = 0;
        for (uint32_t i = 0; i < m_boards.size(); ++i)
            if (m_boards[i]->xdma && k++ == interfaceIndex)
                return static_cast<int32_t>(i);
        return -1;
    }

    // "<prefix><interface>\<node>"
    OsFileHandle openNodeLocked(const std::string& p)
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

    bool nodeControl(Board& b, uint32_t node, uint32_t code, uint8_t* record, uint32_t size)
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
    static uint64_t channelAddress(const Board& b, uint32_t node, uint64_t offset)
    {
        const uint64_t shift = node < NodeC2h3 ? (3 - node) * b.streamOffset : 0;
        return offset >= shift ? offset - shift : ~0ull;
    }

    uint8_t* ddrAtLocked(Board& b, uint64_t address, uint64_t bytes)
    {
        if (!b.ddr.address || address < b.ddrBase || bytes > b.ddr.bytes || address - b.ddrBase > b.ddr.bytes - bytes)
            return nullptr;
        return static_cast<uint8_t*>(b.ddr.address) + (address - b.ddrBase);
    }

    // A word of an XDMA board's storage was written by the port.
    void xdmaWordWrittenLocked(Board& b, uint32_t word, uint32_t value)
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

    static uint32_t pointerOf(const Board& b, uint64_t address)
    {
        return static_cast<uint32_t>(((address - b.streamOffset) / 4) >> b.layoutCode);
    }

    void triggerXdmaCameraLocked(Board& b)
    {
        const uint32_t first = b.index - b.fpga;
        for (uint32_t k = first; k < first + b.fpgas && k < m_boards.size(); ++k)
            triggerXdmaLocked(*m_boards[k]);
    }

    // The frame at the write pointer when the trigger comes is the first of
    // the post-trigger frames.
    void triggerXdmaLocked(Board& b)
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
    void endXdmaRecordingLocked(Board& b)
    {
        b.running = false;
        b.writeBlock(StreamBlock, 7, 0);
    }

    // One frame into the ring; the write pointer then shows where the
    // newest frame starts.
    bool recordXdmaLocked(Board& b)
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
            fillFrame(frame, b.index, n, b.imageBytes);
        ++b.framesRecorded;
        b.writeBlock(StreamBlock, 8, pointerOf(b, at));
        b.writeBlock(ChannelBlock, 5, b.framesRecorded * b.fpgas);
        if (b.triggered && b.postLeft > 0 && --b.postLeft == 0)
            endXdmaRecordingLocked(b);
        else if (!b.ringMode && b.framesRecorded >= b.ringFrames)
            endXdmaRecordingLocked(b);
        return true;
    }

    // ---- firmware
    void firmwareLoop(Board& b)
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
            if (!m_manualClock && b.xdma) {
                // An XDMA camera's frames come on its own clock, running or
                // not; the primary's thread delivers each one to the camera
                // (see cameraFrameLocked).
                if (b.fpga == 0 && std::chrono::steady_clock::now() >= nextFrame) {
                    cameraFrameLocked(b);
                    auto it = b.mailbox.find(3);
                    const uint32_t fps = b.boardId != 0 && it != b.mailbox.end() && it->second ? it->second : 1000;
                    const auto period = std::chrono::microseconds(1000000 / std::min<uint32_t>(fps, 1000000));
                    nextFrame += period;
                    // A thread that came round late does not make up the
                    // frames it missed in a burst.
                    const auto now = std::chrono::steady_clock::now();
                    if (nextFrame <= now)
                        nextFrame = now + period;
                }
            } else if (!m_manualClock && b.running && std::chrono::steady_clock::now() >= nextFrame) {
                recordLocked(b);
                // Mailbox boards run at the frame rate the port set (item 3),
                // the second FPGA board of a camera at its first one's, the
                // others at 1000 frames a second.
                const Board& timer = b.xdma && b.fpga ? *m_boards[b.index - b.fpga] : b;
                auto it = timer.mailbox.find(3);
                const uint32_t fps = timer.boardId != 0 && it != timer.mailbox.end() && it->second ? it->second : 1000;
                nextFrame = std::chrono::steady_clock::now() + std::chrono::microseconds(1000000 / std::min<uint32_t>(fps, 1000000));
            }
            m_cv.notify_all();
            m_cv.wait_for(lock, std::chrono::microseconds(200));
        }
    }

    void serviceLocked(Board& b)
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
    void serviceFlashLocked(Board& b)
    {
        // The flash engine takes every command at once.
        const uint32_t flashCommand = b.read(RegFlashCommand68);
        if (!(flashCommand & 0x8000)) {
            runFlashCommand(b, flashCommand);
            b.write(RegFlashCommand68, 0x8000);
        }
    }

    void serviceMailboxLocked(Board& b)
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
    void copyFlashHalfLocked(Board& b, uint32_t address)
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
    void runFlashCommand(Board& b, uint32_t command)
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
    static void startPostTriggerLocked(Board& b)
    {
        if (!b.running || b.triggered)
            return;
        b.triggered = true;
        b.postLeft = b.read(RegPostTrigger38);
    }

    // One frame of the XDMA camera that board b belongs to. One camera feeds
    // every FPGA board of it, and it sends a frame only while all of them
    // record with transfers enabled: a pair started or enabled one board
    // after the other, however far apart, takes its first frame together,
    // frames are counted alike on both, and so the two halves of a slot
    // hold one frame. A board started between two frames records from the
    // next one.
    bool cameraFrameLocked(Board& b)
    {
        const uint32_t first = b.index - b.fpga;
        if (first + b.fpgas > m_boards.size())
            return false;
        for (uint32_t k = first; k < first + b.fpgas; ++k) {
            const Board& fpga = *m_boards[k];
            if (!fpga.running || !(fpga.readBlock(ChannelBlock, 6) & 0x40000))
                return false;
        }
        for (uint32_t k = first; k < first + b.fpgas; ++k) {
            Board& fpga = *m_boards[k];
            if (fpga.faults.dropFrames > 0)
                --fpga.faults.dropFrames;
            else
                recordXdmaLocked(fpga);
        }
        return true;
    }

    bool recordLocked(Board& b)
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

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::unique_ptr<Board>> m_boards;
    std::map<OsFileHandle, Handle> m_handles;
    std::map<uint64_t, Allocation> m_allocations;
    OsFileHandle m_nextHandle = 0x10000;
    uint32_t m_frameBytes = kDefaultFrameBytes;
    uint32_t m_restarts = 0;
    bool m_manualClock = false;
};

SimDriver& driver()
{
    static SimDriver instance;
    return instance;
}

} // namespace

BoardDeviceApi& boardDeviceApi()
{
    return driver();
}

namespace simboards {

bool configure(const char* config) { return driver().configure(config); }
uint32_t boardCount() { return driver().boardCount(); }
uint32_t frameBytes() { return driver().frameBytes(); }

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
