#pragma once
// The boards' serial NOR flash behind one interface of addressed reads,
// writes and erases. Board generations reach it differently: through an
// SPI controller in the FPGA (CSPIFlash), through the firmware's DMA engine
// (CDMAFlash, CMultiFlash), or through the register mailbox and a host copy
// of the flash (CTBFlash). Results: 0 success, -1 failure.

#include "OsLayer.h"

#include <cstdint>

class CRegMailbox;

using FlashAccessCallback = void (*)(void* context, int write);

// What the opening port hands to Attach; each kind reads its own fields.
struct CamFlashAttach
{
    volatile void* window = nullptr;         // register window (SPI, DMA)
    void* context = nullptr;                 // SPI: the port's context; DMA: the 4 KB write window
    uint64_t dmaPhysical = 0;                // DMA buffer, physical address
    void* dmaHost = nullptr;                 // DMA buffer, host address
    uint32_t dmaSize = 0;                    // DMA buffer size in bytes
    volatile void* const* windows = nullptr; // TB: register windows of the boards
    void* memory = nullptr;                  // TB: mapped board memory or null
    const OsFileHandle* handles = nullptr;   // TB: device handles of the boards or null
    CRegMailbox* mailbox = nullptr;          // TB
    uint32_t boardCount = 1;                 // TB
};

class CCamFlash
{
public:
    CCamFlash() = default;
    virtual ~CCamFlash() = default;
    CCamFlash(const CCamFlash&) = delete;
    CCamFlash& operator=(const CCamFlash&) = delete;

    virtual int Attach(const CamFlashAttach& args);
    virtual void SetAccessCallback(FlashAccessCallback callback, void* context);
    virtual int Read(uint32_t address, uint32_t length, void* out);
    virtual int Write(uint32_t address, uint32_t length, const void* data);
    virtual int EraseBlock(uint32_t address);  // 64 KB
    virtual int EraseSector(uint32_t address); // 4 KB

    uint32_t sizeMB() const { return m_sizeMB; }
    uint32_t dateCode() const { return m_dateCode; }
    int chipCount() const { return m_chipCount; }

protected:
    // Register access and time, replaceable by a simulated board.
    virtual uint32_t readWord(uint32_t offset);
    virtual void writeWord(uint32_t offset, uint32_t value);
    virtual void sleepMs(uint32_t milliseconds);
    virtual uint32_t tickMs();
    void callAccess(int write)
    {
        if (m_accessCallback) m_accessCallback(m_callbackContext, write);
    }

    volatile void* m_window = nullptr;
    void* m_context = nullptr;
    void* m_reserved = nullptr;
    uint32_t m_sizeMB = 0;
    uint32_t m_dateCode = 0;
    int32_t m_chipCount = 1;
    uint32_t m_linkKind = 0;
    FlashAccessCallback m_accessCallback = nullptr;
    void* m_callbackContext = nullptr;
};

class CSPIFlash : public CCamFlash
{
public:
    int Attach(const CamFlashAttach& args) override;
    int Read(uint32_t address, uint32_t length, void* out) override;
    int Write(uint32_t address, uint32_t length, const void* data) override;
    int EraseBlock(uint32_t address) override;
    int EraseSector(uint32_t address) override;

    // The date in an FPGA bitstream header (BCD 0xYYYYMMDD), 0 when none.
    static uint32_t bitstreamDate(const uint8_t* header, uint32_t length);

protected:
    void writeRegister(uint32_t reg, uint32_t value, uint32_t byteEnables = 15);
    uint32_t readRegister(uint32_t reg);
    void resetController();
    void waitSent();
    uint8_t readStatus();
    uint8_t readFlagStatus();
    void writeEnable();
    void selectSegment(uint32_t address);
    void prepareRead(uint32_t address);
    void prepareWrite(uint32_t address);
    void readBytes(uint32_t address, uint32_t length, uint8_t* out);
    void readId(uint8_t id[20]);
    int erase(uint8_t opcode, uint32_t address);
    int programBytes(uint32_t address, uint32_t length, const uint8_t* data);
    uint32_t readBitstreamDate();

private:
    void waitBridge();
    uint8_t statusTransaction(uint8_t opcode);
    void sendAddress(uint32_t address);
    // Polls the status byte while a program or erase runs (4 s at most)
    // and reports the flag status's failure bit.
    bool programOrEraseSucceeded();

    int32_t m_currentSegment = -1;
};

class CDMAFlash : public CCamFlash
{
public:
    int Attach(const CamFlashAttach& args) override;
    int Read(uint32_t address, uint32_t length, void* out) override;
    int Write(uint32_t address, uint32_t length, const void* data) override;
    int EraseBlock(uint32_t address) override;
    int EraseSector(uint32_t address) override;

protected:
    bool ready() { return readWord(kCommand) & 0x8000u; }
    bool waitReady(uint32_t milliseconds);
    bool resetEngine();
    int eraseCommand(uint32_t address, uint32_t alignment, uint32_t command);

    static constexpr uint32_t kCommand = 272;
    static constexpr uint32_t kAddress = 276;
    static constexpr uint32_t kBufferLow = 280;
    static constexpr uint32_t kBufferHigh = 284;
    static constexpr uint32_t kIdentification = 288;
    static constexpr uint32_t kFlashDate = 452;

    uint64_t m_dmaPhysical = 0;
    uint8_t* m_dmaHost = nullptr;
    uint32_t m_dmaSize = 0;
};

// A DMA flash for boards with one or two chips.
class CMultiFlash : public CDMAFlash
{
public:
    explicit CMultiFlash(int chips);

private:
    CSPIFlash m_spi;
};

// Boards on the XDMA driver: commands through the register mailbox, reads
// from a 16 MB host copy of the flash that the board fills by DMA.
class CTBFlash : public CCamFlash
{
public:
    CTBFlash();
    ~CTBFlash() override;

    int Attach(const CamFlashAttach& args) override;
    int Read(uint32_t address, uint32_t length, void* out) override;
    int Write(uint32_t address, uint32_t length, const void* data) override;
    int EraseSector(uint32_t address) override;

    uint32_t linkKind() const { return m_linkKind; }
    uint32_t boardId() const { return m_boardId; }
    uint64_t flashWindowAddress() const { return m_flashWindow; }
    bool cacheValid() const { return m_cacheValid; }

    static constexpr uint32_t kCacheSize = 16u << 20;
    static constexpr uint32_t kHalf = 8u << 20;

protected:
    // Has the board copy the 8 MB of flash at address into its memory.
    void loadWindow(uint32_t address);
    // Fills the cache with the 16 MB window at start.
    void loadCache(uint32_t start, uint32_t pauseMs);
    // Board register access at signed offsets from board n's window (the
    // DMA engine's blocks lie below it), the read of board memory through
    // the device node, and the microsecond wait; a test replaces them.
    virtual uint32_t boardRead(int board, int64_t offset);
    virtual void boardWrite(int board, int64_t offset, uint32_t value);
    virtual bool readDevice(int board, uint64_t address, void* buffer, uint32_t length);
    virtual void waitMicroseconds(uint32_t microseconds);

private:
    // Waits until the board's answer is no longer negative; false when it
    // never becomes so.
    bool waitAnswer(uint32_t* answer);
    bool waitIdle();
    int mailboxRead(uint32_t address, uint32_t length, uint8_t* out);

    volatile void* m_windows[2] = {};
    OsFileHandle m_handles[2] = {OS_INVALID_FILE, OS_INVALID_FILE};
    uint8_t* m_memory = nullptr;
    CRegMailbox* m_mailbox = nullptr;
    uint32_t m_boardCount = 1;
    uint8_t* m_cache = nullptr;
    uint32_t m_cachedWindow = 0;
    bool m_cacheValid = false;
    uint64_t m_flashWindow = 0x3FF000000ull;
    uint32_t m_boardId = 0;
};
