#pragma once
// The simulated board driver inside: what the parts of the simulation share.
// The driver is one object (driver()) behind BoardDeviceApi; its parts live
// in separate files:
//   SimDriverControls.cpp  the driver interface the port calls: paths,
//                          open, close, controls, register stores
//   SimConfig.cpp          the ZQ_SIM_BOARDS parser
//   SimMemory.cpp          the memory manager
//   SimXdma.cpp            XDMA boards: node reads and writes, their
//                          register stores, board memory, their camera
//   SimFirmware.cpp        each board's firmware loop, flash engine, mailbox
//   SimTestHooks.cpp       the test hooks of SimBoards.h
// Not installed, not exported: only the simulation includes it.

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

namespace simdriver {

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
Mapping mapAt(uint64_t wanted, size_t bytes, bool reserveLazily = false);

void unmap(Mapping& m);

// The port reads and writes the windows without the simulation's lock, as it
// does real hardware; the firmware side uses whole-word atomic accesses
// (supported by GCC and clang alike).
inline uint32_t wordLoad(const uint32_t* p) { return __atomic_load_n(p, __ATOMIC_SEQ_CST); }
inline void wordStore(uint32_t* p, uint32_t v) { __atomic_store_n(p, v, __ATOMIC_SEQ_CST); }

// The content simboards::frameByte describes, a whole frame at a time.
void fillFrame(uint8_t* frame, uint32_t board, uint32_t n, uint32_t bytes);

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
    // Camera frames the board loses (a link error), from the camera's
    // frame dropFrom of a recording on.
    uint32_t dropFrames = 0;
    uint32_t dropFrom = 0;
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
    // The camera's count of the frames it has sent since the primary FPGA
    // board started recording; a frame carries it, whichever board of the
    // camera takes it.
    uint32_t cameraFrame = 0;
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
inline const char* const kXdmaNodeNames[] = { "c2h_0", "c2h_1", "c2h_2", "c2h_3", "h2c_0", "event_0", "event_1", "control" };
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

    // SimDriverControls.cpp: the driver interface the port calls: device
    // paths, open and close, controls and register stores (node I/O and
    // the stores of XDMA boards are SimXdma.cpp's).
    ~SimDriver() override;
    bool interfacePath(InterfaceClass cls, uint32_t index, char* path, size_t capacity) override;
    bool restartDevice(InterfaceClass cls, uint32_t index) override;
    OsFileHandle open(const char* path, uint32_t) override;
    void close(OsFileHandle handle) override;
    bool control(OsFileHandle handle, uint32_t code, const void* in, uint32_t inBytes, void* out,
                 uint32_t outBytes, uint32_t* returned) override;
    void registerWritten(volatile uint32_t* window, uint32_t index, uint32_t value) override;
    uint32_t registerWrittenLocked(volatile uint32_t* window, uint32_t index, uint32_t value);
    bool boardControl(std::unique_lock<std::mutex>& lock, Board& b, uint32_t code, uint8_t* record, uint32_t size);

    // SimConfig.cpp: the configuration parser: the boards, faults and
    // flash contents ZQ_SIM_BOARDS describes.
    bool configure(const char* config);
    static bool parseNumber(const std::string& text, uint32_t* out);
    static std::vector<std::string> split(const std::string& text, char separator);
    bool configureLocked(const char* config);
    static bool storeVendor(Board& b, const std::string& text);
    static void storeName(Board& b, const std::string& name);
    // Flash blocks where the boards keep them (flash base 0).
    static uint32_t vendorAddress(const Board& b) { return isLateModel(b) ? 0xE00000 : 0x600000; }
    static uint32_t nameAddress(const Board& b) { return isLateModel(b) ? 0xE02000 : 0x603000; }
    static bool isLateModel(const Board& b) { return b.boardId == 274 || b.boardId == 83 || b.boardId == 103; }

    // SimMemory.cpp: the memory manager and the DMA memory a board records into.
    bool memoryManager(uint32_t code, uint8_t* record, uint32_t size);
    bool heldFor(uint64_t wanted) const;
    void freeStandingLocked();
    Board* boardOfAddress(uint64_t address);
    void releaseLocked(Board& b);
    Mapping dmaOf(Board& b);
    static uint64_t boardAddressOf(uint32_t index) { return 0x800000000ull + (uint64_t(index) << 32); }

    // SimXdma.cpp: XDMA boards: nodes (opened, read and written), board
    // memory, the register stores of their blocks, the streaming control
    // block and the camera that feeds one or two FPGA boards.
    bool readAt(OsFileHandle handle, uint64_t offset, void* buffer, uint32_t bytes, uint32_t* done) override;
    bool writeAt(OsFileHandle handle, uint64_t offset, const void* buffer, uint32_t bytes, uint32_t* done) override;
    uint32_t pciCountLocked() const;
    int32_t xdmaBoardLocked(uint32_t interfaceIndex) const;
    OsFileHandle openNodeLocked(const std::string& p);
    bool nodeControl(Board& b, uint32_t node, uint32_t code, uint8_t* record, uint32_t size);
    static uint64_t channelAddress(const Board& b, uint32_t node, uint64_t offset);
    uint8_t* ddrAtLocked(Board& b, uint64_t address, uint64_t bytes);
    bool xdmaStoreLocked(Board& b, const uint32_t* at, uint32_t value, uint32_t* stallMs);
    void xdmaWordWrittenLocked(Board& b, uint32_t word, uint32_t value);
    static uint32_t pointerOf(const Board& b, uint64_t address);
    void triggerXdmaCameraLocked(Board& b);
    void triggerXdmaLocked(Board& b);
    void endXdmaRecordingLocked(Board& b);
    // A camera frame into board memory; publishXdmaFrameLocked then shows
    // it in the board's count and write pointer.
    bool recordXdmaLocked(Board& b, uint32_t cameraFrame);
    void publishXdmaFrameLocked(Board& b);
    bool cameraFrameLocked(Board& b);
    // Whether the camera board b belongs to sends frames: every FPGA board
    // of it records with transfers enabled.
    bool cameraSendsLocked(const Board& b) const;

    // SimFirmware.cpp: the firmware loop of each board: acquisition
    // control, the frame clock, the flash engine and the register
    // mailbox.
    void firmwareLoop(Board& b);
    void serviceLocked(Board& b);
    void serviceFlashLocked(Board& b);
    void serviceMailboxLocked(Board& b);
    void copyFlashHalfLocked(Board& b, uint32_t address);
    void runFlashCommand(Board& b, uint32_t command);
    static void startPostTriggerLocked(Board& b);
    bool recordLocked(Board& b);

    // SimTestHooks.cpp: test hooks: what tests and benchmarks may drive
    // and inspect of the simulated boards (none of it is part of the
    // driver interface).
    uint32_t boardCount();
    uint32_t frameBytes();
    uint32_t step(uint32_t board, uint32_t frames);
    void hardwareTrigger(uint32_t board);
    void eventMarker(uint32_t board);
    uint32_t framesRecorded(uint32_t board);
    uint32_t registerWord(uint32_t board, uint32_t index);
    bool boardMemory(uint32_t board, uint64_t address, void* out, uint32_t bytes);
    const uint8_t* boardMemoryAt(uint32_t board, uint64_t address, uint64_t bytes);
    bool writeFlash(uint32_t board, uint32_t address, const void* data, uint32_t bytes);
    uint32_t liveAllocations();
    uint32_t openHandles();

    // The simulation's state, under m_mutex.
    std::mutex m_mutex;
    // Wakes the port's waits on the boards (trigger events).
    std::condition_variable m_cv;
    // Wakes the firmware threads. Their own: woken by one another every
    // round, two firmware threads (a pair, or two boards) at real-time
    // priority kept each other running without a pause and took whole
    // processors from the port's threads.
    std::condition_variable m_firmwareWake;
    std::vector<std::unique_ptr<Board>> m_boards;
    std::map<OsFileHandle, Handle> m_handles;
    std::map<uint64_t, Allocation> m_allocations;
    OsFileHandle m_nextHandle = 0x10000;
    uint32_t m_frameBytes = kDefaultFrameBytes;
    uint32_t m_restarts = 0;
    bool m_manualClock = false;
};

// The one driver of the process, configured from ZQ_SIM_BOARDS at first use.
SimDriver& driver();

} // namespace simdriver
