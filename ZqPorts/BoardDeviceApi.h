#pragma once
// The one door from the board port to the board drivers: interface lists by
// class, device files opened by path, control codes with their records, and
// reads and writes at offsets on device nodes. The port logic calls only
// this; which drivers stand behind it is decided once, by the definition of
// boardDeviceApi() that is linked in (on Linux the simulated boards of
// platform/boards).

#include "OsLayer.h"

#include <cstddef>
#include <cstdint>

namespace BoardIoctl {
// Board driver.
constexpr uint32_t Identify = 0x12E000;
constexpr uint32_t GetMemory = 0x12E004;
constexpr uint32_t Release = 0x12E008;
constexpr uint32_t WaitEvent = 0x12E010;
constexpr uint32_t FlashWindow = 0x12E01C;
constexpr uint32_t FlashAccess = 0x12E020;
constexpr uint32_t SetDmaMemory = 0x12E024;
// Identification on an XDMA card-to-host node.
constexpr uint32_t IdentifyAlt = 0x2200CC;
// Memory-manager driver.
constexpr uint32_t KmmsQuery = 0x22E104;
constexpr uint32_t KmmsAllocate = 0x22E0C8;
constexpr uint32_t KmmsFree = 0x22E0CC;
} // namespace BoardIoctl

// Record sizes the drivers and the library agree on.
constexpr uint32_t kIdentifyRecordBytes = 40;
constexpr uint32_t kGetMemoryOwnBytes = 32;     // model codes 46 and 47
constexpr uint32_t kGetMemoryBytes = 48;        // other boards
constexpr uint32_t kWaitEventBytes = 24;
constexpr uint32_t kFlashWindowBytes = 32;
constexpr uint32_t kFlashAccessBytes = 12;
constexpr uint32_t kKmmsRecordBytes = 80;

// The memory manager's 80-byte record.
struct KmmsRecord {
    uint64_t zero0;
    uint64_t boardAddress;      // 8: from GetMemory
    uint32_t word16;
    uint32_t zero20;
    uint32_t sizeMiB;           // 24
    uint32_t word28;
    uint32_t sizeKiB;           // 32, out
    uint32_t word36;            // 36, out
    uint64_t word40;
    uint64_t processAddress;    // 48: where the memory is to appear
    uint64_t word56;
    uint64_t word64;
    uint32_t status;            // 72, out: 0 given, 10 still held by an earlier allocation
    uint32_t word76;
};
static_assert(sizeof(KmmsRecord) == kKmmsRecordBytes, "memory-manager record is 80 bytes");
static_assert(offsetof(KmmsRecord, sizeMiB) == 24 && offsetof(KmmsRecord, processAddress) == 48
                  && offsetof(KmmsRecord, status) == 72,
              "memory-manager record offsets");

class BoardDeviceApi {
public:
    enum class InterfaceClass { PciBoard, Xdma };

    virtual ~BoardDeviceApi() = default;

    // Path of interface `index` of a class, NUL-terminated into path
    // (capacity bytes); false at the end of the list, on failure, or when the
    // path does not fit.
    virtual bool interfacePath(InterfaceClass cls, uint32_t index, char* path, size_t capacity) = 0;
    // Asks the system to restart device `index` of a class.
    virtual bool restartDevice(InterfaceClass cls, uint32_t index) = 0;

    // Opens a device file or node by path; OS_INVALID_FILE on failure.
    virtual OsFileHandle open(const char* path, uint32_t access) = 0;
    virtual void close(OsFileHandle handle) = 0;
    // A control code; `returned` gets the bytes written to out.
    virtual bool control(OsFileHandle handle, uint32_t code, const void* in, uint32_t inBytes, void* out,
                         uint32_t outBytes, uint32_t* returned) = 0;
    // Node reads and writes at an offset.
    virtual bool readAt(OsFileHandle handle, uint64_t offset, void* buffer, uint32_t bytes, uint32_t* done) = 0;
    virtual bool writeAt(OsFileHandle handle, uint64_t offset, const void* buffer, uint32_t bytes,
                         uint32_t* done) = 0;

    // Told after the port stored `value` into word `index` of a board's
    // register window. Board logic latches the edges of its control bits the
    // moment they are written, so a short pulse is never missed; a driver
    // whose windows are real hardware has nothing to do here.
    virtual void registerWritten(volatile uint32_t* window, uint32_t index, uint32_t value)
    {
        (void)window;
        (void)index;
        (void)value;
    }
};

// The drivers of this build.
BoardDeviceApi& boardDeviceApi();
