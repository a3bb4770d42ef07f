/*
 * Reads, programs and erases a board's flash over three hardware paths, on top of a base class
 * whose operations do nothing and report success. CSPIFlash drives an SPI controller register by
 * register, CDMAFlash gives commands to an engine that moves 4 KB blocks through memory, and
 * CTBFlash sends mailbox commands and keeps a 16 MB host copy for reading. Attach has to come
 * first, since it stores the window, buffers and handles that the later calls use. The paths share
 * the base's word access, sleep and tick helpers.
 */
#include "CCamFlash.h"

#include "BoardDeviceApi.h"
#include "CRegMailbox.h"

#include <algorithm>
#include <cstring>
#include <new>

// ---- base: no flash reachable; every operation is a no-op that succeeds

int CCamFlash::Attach(const CamFlashAttach&)
{
    return 0;
}

void CCamFlash::SetAccessCallback(FlashAccessCallback callback, void* context)
{
    m_accessCallback = callback;
    m_callbackContext = context;
}

int CCamFlash::Read(uint32_t, uint32_t, void*)
{
    return 0;
}
int CCamFlash::Write(uint32_t, uint32_t, const void*)
{
    return 0;
}
int CCamFlash::EraseBlock(uint32_t)
{
    return 0;
}
int CCamFlash::EraseSector(uint32_t)
{
    return 0;
}

// Offsets count bytes and are divided by 4 to index words, so offset 312 is word 78. The volatile
// access makes each call a real read, which the polling loops depend on.
uint32_t CCamFlash::readWord(uint32_t offset)
{
    return static_cast<volatile uint32_t*>(m_window)[offset / 4];
}

void CCamFlash::writeWord(uint32_t offset, uint32_t value)
{
    auto* window = static_cast<volatile uint32_t*>(m_window);
    window[offset / 4] = value;
    // Comes after the store, because the driver behind the API is told of a value that is already
    // in the window. It gets the word index, not the byte offset.
    boardDeviceApi().registerWritten(window, offset / 4, value);
}

void CCamFlash::sleepMs(uint32_t milliseconds)
{
    OS_Sleep(milliseconds);
}
uint32_t CCamFlash::tickMs()
{
    return OS_GetTickCount();
}

// ---- SPI controller in the FPGA, reached through a register bridge

namespace {

enum BridgeWord : uint32_t
{
    BridgeCommand = 312,
    BridgeWriteData = 316,
    BridgeReadData = 320
};
// The bridge command word holds the register number in its low bits, the byte enables from bit 8,
// the direction in bit 12 or 13, and busy in bit 16.
constexpr uint32_t kBridgeWrite = 0x1000, kBridgeRead = 0x2000, kBridgeBusy = 0x10000;

enum SpiRegister : uint32_t
{
    SpiInterruptEnable = 0x1C,
    SpiReset = 0x40,
    SpiControl = 0x60,
    SpiStatus = 0x64,
    SpiTransmit = 0x68,
    SpiReceive = 0x6C,
    SpiSelect = 0x70,
};

// Bit 0x100 is set in the Held values and clear in the Running ones: bytes are loaded under Held,
// and writing Running sends them. Bit 0x40 is added to reset the receive side, 0x40 and 0x20
// together to reset both.
enum SpiControlValue : uint32_t
{
    HeldReceiveReset = 0x1C6,
    HeldBothReset = 0x1E6,
    RunningBothReset = 0xE6,
    Held = 0x186,
    Running = 0x86,
};

// The select lines are active low, so a cleared bit 0 selects the chip and all ones select none.
constexpr uint32_t kSelectChip0 = 0xFFFFFFFEu, kDeselect = 0xFFFFFFFFu;
constexpr uint32_t kFifoBytes = 16;
constexpr uint32_t kRegisterWaitMs = 500, kProgramWaitMs = 4000;

} // namespace

// Gives up after 500 ms without reporting it, so a bridge that stays busy cannot hang the caller.
// The unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
// ms.
void CSPIFlash::waitBridge()
{
    const uint32_t start = tickMs();
    while (readWord(BridgeCommand) & kBridgeBusy) {
        if (tickMs() - start >= kRegisterWaitMs) break;
    }
}

void CSPIFlash::writeRegister(uint32_t reg, uint32_t value, uint32_t byteEnables)
{
    writeWord(BridgeWriteData, value);
    // Writing the command starts the transfer, so the data word must already be in place. The call
    // in resetController, register 0x40 with byte enables 1, gives 0x1140.
    writeWord(BridgeCommand, (byteEnables << 8) | kBridgeWrite | reg);
    waitBridge();
}

uint32_t CSPIFlash::readRegister(uint32_t reg)
{
    writeWord(BridgeCommand, reg | kBridgeRead);
    // The data word holds the register's value only once the bridge has finished, so it is read
    // after this wait.
    waitBridge();
    return readWord(BridgeReadData);
}

void CSPIFlash::resetController()
{
    writeRegister(SpiReset, 10, 1);
}

// Waits for status bit 2, for at most 500 ms, and then writes the bit back to acknowledge it. Left
// standing, it would end the next wait at once.
void CSPIFlash::waitSent()
{
    const uint32_t start = tickMs();
    while (!(readRegister(SpiStatus) & 4)) {
        if (tickMs() - start >= kRegisterWaitMs) break;
    }
    writeRegister(SpiStatus, 4);
}

// Runs a command with a one-byte answer. The chip stays selected over both steps, as deselecting
// would end the command.
uint8_t CSPIFlash::statusTransaction(uint8_t opcode)
{
    writeRegister(SpiControl, HeldReceiveReset);
    writeRegister(SpiTransmit, opcode);
    writeRegister(SpiSelect, kSelectChip0);
    writeRegister(SpiControl, Running);
    waitSent();
    // Throws away the byte that came in while the opcode went out, so that the one byte left to
    // read is the answer. The 0xFF sent next only supplies the clocks for it.
    writeRegister(SpiControl, HeldReceiveReset);
    writeRegister(SpiTransmit, 0xFF);
    writeRegister(SpiControl, Running);
    waitSent();
    writeRegister(SpiControl, Held);
    writeRegister(SpiSelect, kDeselect);
    return static_cast<uint8_t>(readRegister(SpiReceive));
}

uint8_t CSPIFlash::readStatus()
{
    return statusTransaction(0x05);
}
uint8_t CSPIFlash::readFlagStatus()
{
    return statusTransaction(0x70);
}

// The flash accepts a program, an erase or a register write only after this command and drops the
// permission when that operation ends, so it is sent anew before each one.
void CSPIFlash::writeEnable()
{
    writeRegister(SpiControl, HeldBothReset);
    writeRegister(SpiControl, Held);
    writeRegister(SpiInterruptEnable, 0x80000000u);
    writeRegister(SpiInterruptEnable, 4);
    writeRegister(SpiTransmit, 0x06);
    writeRegister(SpiSelect, kSelectChip0);
    writeRegister(SpiControl, Running);
    waitSent();
    writeRegister(SpiSelect, kDeselect);
}

void CSPIFlash::selectSegment(uint32_t address)
{
    // Three address bytes reach 16 MB; bits 25-24 go in the extended
    // address register, which keeps its value between commands.
    const int32_t segment = static_cast<int32_t>((address >> 24) & 3);
    // Saves a command when the segment has not changed. Attach sets -1, which equals no segment,
    // so the first access sends it. Address 0x02345678 gives segment 2.
    if (segment == m_currentSegment) return;
    m_currentSegment = segment;
    writeEnable();
    writeRegister(SpiControl, Held);
    writeRegister(SpiTransmit, 0xC5);
    writeRegister(SpiTransmit, static_cast<uint32_t>(segment));
    writeRegister(SpiSelect, kSelectChip0);
    writeRegister(SpiControl, Running);
    waitSent();
    writeRegister(SpiSelect, kDeselect);
}

void CSPIFlash::prepareRead(uint32_t address)
{
    // Must come before the resets: a segment change runs commands of its own, and the bytes
    // received during them would otherwise be taken for data.
    selectSegment(address);
    writeRegister(SpiControl, RunningBothReset);
    writeRegister(SpiControl, Held);
    writeRegister(SpiInterruptEnable, 0x80000000u);
    writeRegister(SpiInterruptEnable, 4);
}

void CSPIFlash::prepareWrite(uint32_t address)
{
    selectSegment(address);
    // Has to follow selectSegment, because a segment change uses up a write enable of its own.
    writeEnable();
}

// Sends the high byte first: 0x00123456 goes out as 12, 34, 56. The bits above 23 are left to
// selectSegment.
void CSPIFlash::sendAddress(uint32_t address)
{
    writeRegister(SpiTransmit, (address >> 16) & 0xFF);
    writeRegister(SpiTransmit, (address >> 8) & 0xFF);
    writeRegister(SpiTransmit, address & 0xFF);
}

// Reads the whole length under one chip select. The command goes out once, then data comes in
// rounds of at most 16 bytes, the size of the FIFO: a length of 40 takes rounds of 16, 16 and 8.
// The flash moves its address on by itself, so no later round sends one.
void CSPIFlash::readBytes(uint32_t address, uint32_t length, uint8_t* out)
{
    prepareRead(address);
    writeRegister(SpiControl, Held);
    writeRegister(SpiTransmit, 0x6B);
    sendAddress(address);
    for (int i = 0; i < 4; ++i)
        writeRegister(SpiTransmit, 0xFF);
    writeRegister(SpiSelect, kSelectChip0);
    writeRegister(SpiControl, Running);
    waitSent();
    // Drops the eight bytes received while the opcode, three address bytes and four fillers went
    // out; they would otherwise appear as the first data.
    writeRegister(SpiControl, HeldReceiveReset);
    uint32_t done = 0;
    while (done < length) {
        const uint32_t n = std::min(length - done, kFifoBytes);
        // The controller receives only while it sends, so each byte wanted needs one filler byte.
        for (uint32_t i = 0; i < n; ++i)
            writeRegister(SpiTransmit, 0xFF);
        writeRegister(SpiControl, Running);
        waitSent();
        // Stops the controller before the FIFO is emptied and filled again, so the next round
        // starts with all its bytes loaded.
        writeRegister(SpiControl, Held);
        for (uint32_t i = 0; i < n; ++i)
            out[done + i] = static_cast<uint8_t>(readRegister(SpiReceive));
        done += n;
    }
    writeRegister(SpiSelect, kDeselect);
}

void CSPIFlash::readId(uint8_t id[20])
{
    prepareRead(0);
    writeRegister(SpiControl, Held);
    writeRegister(SpiTransmit, 0x9F);
    writeRegister(SpiSelect, kSelectChip0);
    writeRegister(SpiControl, Running);
    waitSent();
    writeRegister(SpiControl, HeldReceiveReset);
    uint32_t done = 0;
    // The 20 bytes do not fit the 16-byte FIFO, so they come in two rounds under one chip select.
    for (uint32_t n : {16u, 4u}) {
        for (uint32_t i = 0; i < n; ++i)
            writeRegister(SpiTransmit, 0xFF);
        writeRegister(SpiControl, Running);
        waitSent();
        writeRegister(SpiControl, Held);
        for (uint32_t i = 0; i < n; ++i)
            id[done + i] = static_cast<uint8_t>(readRegister(SpiReceive));
        done += n;
    }
    writeRegister(SpiSelect, kDeselect);
}

bool CSPIFlash::programOrEraseSucceeded()
{
    const uint32_t start = tickMs();
    // Bit 0 stays 1 while the flash is working. The flag status is judged only after it clears or
    // 4 seconds have passed.
    while (readStatus() & 1) {
        if (tickMs() - start >= kProgramWaitMs) break;
    }
    return !(readFlagStatus() & 0x10);
}

// Both erase sizes run these steps and differ only in the opcode. The flash begins to erase when
// the chip is deselected, so the outcome is polled after that.
int CSPIFlash::erase(uint8_t opcode, uint32_t address)
{
    prepareWrite(address);
    writeRegister(SpiControl, Held);
    writeRegister(SpiTransmit, opcode);
    sendAddress(address);
    writeRegister(SpiSelect, kSelectChip0);
    writeRegister(SpiControl, Running);
    waitSent();
    writeRegister(SpiSelect, kDeselect);
    return programOrEraseSucceeded() ? 0 : -1;
}

// Splits the data at page ends and each page into FIFO loads. 300 bytes at 0x10F0 are programmed
// as 16, 256 and 28 bytes. A failure returns -1 at once, with the earlier pages already
// programmed.
int CSPIFlash::programBytes(uint32_t address, uint32_t length, const uint8_t* data)
{
    uint32_t done = 0;
    while (done < length) {
        const uint32_t page = address + done;
        // A page program wraps inside its 256-byte page: never cross one.
        const uint32_t n = std::min(length - done, 256 - (page & 0xFF));
        prepareWrite(page);
        writeRegister(SpiControl, Held);
        writeRegister(SpiTransmit, 0x32);
        sendAddress(page);
        uint32_t sent = 0;
        // Opcode and address take 4 of the FIFO's 16 bytes.
        for (; sent < std::min(n, kFifoBytes - 4); ++sent)
            writeRegister(SpiTransmit, data[done + sent]);
        writeRegister(SpiSelect, kSelectChip0);
        writeRegister(SpiControl, Running);
        waitSent();
        // The chip stays selected from load to load, so the flash takes them as one page program.
        // A full page goes as 12 bytes, then 15 loads of 16 and a last one of 4.
        while (sent < n) {
            writeRegister(SpiStatus, 4);
            writeRegister(SpiControl, HeldReceiveReset);
            const uint32_t round = std::min(n - sent, kFifoBytes);
            for (uint32_t i = 0; i < round; ++i)
                writeRegister(SpiTransmit, data[done + sent + i]);
            sent += round;
            writeRegister(SpiControl, Running);
            waitSent();
        }
        writeRegister(SpiStatus, 4);
        writeRegister(SpiControl, HeldReceiveReset);
        // The flash starts to program when it is deselected, so its status is asked for only
        // afterwards.
        writeRegister(SpiSelect, kDeselect);
        if (!programOrEraseSucceeded()) return -1;
        done += n;
    }
    return 0;
}

// Walks the tagged header fields from byte 13 on and packs the date into eight decimal digits, one
// per four bits: the text 2024/03/15 gives 0x20240315. A header that does not fit the pattern
// gives 0.
uint32_t CSPIFlash::bitstreamDate(const uint8_t* h, uint32_t length)
{
    if (length < 2 || h[1] != 9) return 0;
    uint32_t p = 13;
    // The header comes from the flash: every field is checked against the
    // bytes read before it is used.
    while (p + 3 <= length) {
        const uint8_t key = h[p];
        if (key == 'a' || key == 'b' || key == 'd') {
            // A field is a key byte, two length bytes and its text. The step uses the second
            // length byte, so a text of 20 bytes moves p on by 23.
            p += 3 + h[p + 2];
            continue;
        }
        // The date's 10 characters must lie inside the buffer; an unknown key ends the walk, since
        // its layout is not known.
        if (key != 'c' || p + 3 + 10 > length) return 0;
        const uint8_t* text = h + p + 3;
        static const int digits[8] = {0, 1, 2, 3, 5, 6, 8, 9};
        uint32_t code = 0;
        for (int d : digits) {
            if (text[d] < '0' || text[d] > '9') return 0;
            code = (code << 4) | uint32_t(text[d] - '0');
        }
        return code;
    }
    return 0;
}

uint32_t CSPIFlash::readBitstreamDate()
{
    uint8_t header[4096];
    readBytes(0, sizeof header, header);
    return bitstreamDate(header, sizeof header);
}

int CSPIFlash::Attach(const CamFlashAttach& args)
{
    m_window = args.window;
    m_context = args.context;
    m_currentSegment = -1;
    resetController();
    uint8_t id[20] = {};
    readId(id);
    if (id[2] == 0x20 || id[2] == 0x21) {
        switch (id[0]) {
        case 0x19:
            m_sizeMB = 32;
            break;
        case 0x20:
            m_sizeMB = 64;
            break;
        case 0x21:
            m_sizeMB = 128;
            break;
        case 0x22:
            m_sizeMB = 256;
            break;
        default:
            m_sizeMB = 16;
            break;
        }
    }
    m_dateCode = readBitstreamDate();
    return 0;
}

// A null buffer or a length of 0 reads nothing and still returns success, while Write refuses null
// data unless the length is 0.
int CSPIFlash::Read(uint32_t address, uint32_t length, void* out)
{
    if (out && length) readBytes(address, length, static_cast<uint8_t*>(out));
    return 0;
}

int CSPIFlash::Write(uint32_t address, uint32_t length, const void* data)
{
    if (!data && length) return -1;
    return programBytes(address, length, static_cast<const uint8_t*>(data));
}

int CSPIFlash::EraseBlock(uint32_t address)
{
    return erase(0xD8, address);
}
int CSPIFlash::EraseSector(uint32_t address)
{
    return erase(0x20, address);
}

// ---- the firmware's flash engine with a DMA buffer

bool CDMAFlash::waitReady(uint32_t milliseconds)
{
    // Counts polls, not time: waitReady(10) asks up to 11 times with a sleep after each miss, so
    // the real wait can be longer than the number says.
    for (uint32_t i = 0; i <= milliseconds; ++i) {
        if (ready()) return true;
        sleepMs(1);
    }
    return false;
}

bool CDMAFlash::resetEngine()
{
    // A command word of 1 is the reset value written below, so an engine already in that state is
    // not waited for.
    if (readWord(kCommand) != 1 && !waitReady(10)) return false;
    writeWord(kCommand, 1);
    sleepMs(1);
    writeWord(kCommand, 0);
    return waitReady(10);
}

int CDMAFlash::Attach(const CamFlashAttach& args)
{
    m_window = args.window;
    m_context = args.context;
    m_dmaPhysical = args.dmaPhysical;
    m_dmaHost = static_cast<uint8_t*>(args.dmaHost);
    m_dmaSize = args.dmaSize;
    resetEngine();
    sleepMs(1);
    // Stays the size for an identification that is not listed below.
    m_sizeMB = 64;
    switch (readWord(kIdentification)) {
    case 0x20BA20:
        m_sizeMB = 64;
        break;
    case 0x21BA20:
        m_sizeMB = 128;
        break;
    case 0x22BA20:
        m_sizeMB = 256;
        break;
    default:
        break;
    }
    m_dateCode = readWord(kFlashDate);
    return 0;
}

// Has the engine fill the DMA buffer from 4 KB boundaries and copies out only the part asked for.
// 32 bytes at 0x1F80 make it fetch the block at 0x1000, and the copy starts at 0xF80 in the
// buffer.
int CDMAFlash::Read(uint32_t address, uint32_t length, void* out)
{
    const uint32_t command = readWord(kCommand);
    // All ones is what a PCI read gives when no device answers. It has bit 0x8000 set too, so it
    // needs a test of its own.
    if (command == 0xFFFFFFFFu || !(command & 0x8000u) || m_dmaSize < 4096 || !m_dmaHost ||
        (!out && length))
        return -1;
    writeWord(kBufferLow, static_cast<uint32_t>(m_dmaPhysical));
    writeWord(kBufferHigh, static_cast<uint32_t>(m_dmaPhysical >> 32));
    auto* dest = static_cast<uint8_t*>(out);
    constexpr uint64_t kWindow = 16ull << 20;
    constexpr uint64_t kEngineLimit = 0x4000000; // the engine addresses 64 MB
    const uint64_t begin = address;
    const uint64_t end = begin + length;
    uint64_t pos = begin & ~uint64_t(4095);
    while (pos < end) {
        // Each pass ends at the next 16 MB boundary or at the end of the request: from 0xFFF000
        // the boundary is 0x1000000.
        const uint64_t windowEnd = std::min((pos / kWindow + 1) * kWindow, end);
        // The engine cannot reach beyond 64 MB: a read that would need it
        // did not deliver its data and is no success.
        if (windowEnd > kEngineLimit) return -1;
        while (pos < windowEnd) {
            const uint32_t p =
                static_cast<uint32_t>(std::min<uint64_t>(windowEnd - pos, m_dmaSize));
            const uint32_t blocks = std::max<uint32_t>(1, p / 4096);
            writeWord(kAddress, static_cast<uint32_t>(pos));
            // The block count goes in the upper half of the command: 4 blocks give 0x40006.
            writeWord(kCommand, (blocks << 16) + 6);
            sleepMs(2);
            if (!waitReady(blocks)) return -1;
            // Made when the engine has finished and before the buffer is read. Write makes its
            // call with 1 after filling the window and before the command.
            callAccess(0);
            sleepMs(1);
            // Only the part of the chunk inside [address, address + length)
            // reaches the caller.
            const uint64_t from = std::max(pos, begin);
            const uint64_t to = std::min(pos + p, end);
            if (to > from)
                std::memcpy(dest + (from - begin), m_dmaHost + (from - pos),
                            static_cast<size_t>(to - from));
            // Moves on by the blocks fetched, not by p. With p = 5000 only one block was fetched,
            // so the next round starts 4096 further and copies the last 904 bytes again, now from
            // their own block.
            pos += 4096ull * blocks;
        }
    }
    return 0;
}

// Programs whole 4 KB blocks through the memory at m_context, one command each, so the address
// must be block aligned but the length need not be. 5000 bytes at 0x2000 write the blocks 0x2000
// and 0x3000. When a wait fails, the earlier blocks are already written.
int CDMAFlash::Write(uint32_t address, uint32_t length, const void* data)
{
    if ((address & 4095) != 0 || !ready() || !m_context || (!data && length)) return -1;
    const auto* src = static_cast<const uint8_t*>(data);
    auto* writeWindow = static_cast<uint8_t*>(m_context);
    for (uint64_t offset = 0; offset < length; offset += 4096) {
        // A last block shorter than 4 KB is filled with 0xFF (erased flash
        // is left as it is) instead of reading past the caller's data.
        uint8_t block[4096];
        const size_t n = static_cast<size_t>(std::min<uint64_t>(4096, length - offset));
        std::memset(block, 0xFF, sizeof block);
        std::memcpy(block, src + offset, n);
        std::memcpy(writeWindow, block, sizeof block);
        callAccess(1);
        sleepMs(1);
        writeWord(kAddress, static_cast<uint32_t>(address + offset));
        writeWord(kCommand, 0x1000E);
        sleepMs(2);
        if (!waitReady(100)) return -1;
    }
    return 0;
}

int CDMAFlash::eraseCommand(uint32_t address, uint32_t alignment, uint32_t command)
{
    // Address 0x11000 passes for a 4 KB sector but is refused for a 64 KB block.
    if ((address % alignment) != 0 || !ready()) return -1;
    writeWord(kAddress, address);
    writeWord(kCommand, command);
    sleepMs(2);
    return waitReady(800) ? 0 : -1;
}

int CDMAFlash::EraseBlock(uint32_t address)
{
    return eraseCommand(address, 65536, 0x1001A);
}
int CDMAFlash::EraseSector(uint32_t address)
{
    return eraseCommand(address, 4096, 0x1002A);
}

CMultiFlash::CMultiFlash(int chips)
{
    m_chipCount = chips;
}

// ---- XDMA boards: mailbox commands and a host copy of the flash

namespace {
constexpr uint32_t kSlowMailboxBoard = 103;
constexpr uint32_t kHighFlashBoard = 8217; // its flash content starts at 128 MB
constexpr uint32_t kAnswerPolls = 10000;
// Both register blocks lie in front of the address kept in m_windows, which is why board offsets
// are signed.
constexpr int64_t kBlockA = -0x7000, kBlockB = -0x8000;
} // namespace

CTBFlash::CTBFlash() = default;

CTBFlash::~CTBFlash()
{
    delete[] m_cache;
}

uint32_t CTBFlash::boardRead(int board, int64_t offset)
{
    return *reinterpret_cast<volatile uint32_t*>(static_cast<volatile uint8_t*>(m_windows[board]) +
                                                 offset);
}

void CTBFlash::boardWrite(int board, int64_t offset, uint32_t value)
{
    *reinterpret_cast<volatile uint32_t*>(static_cast<volatile uint8_t*>(m_windows[board]) +
                                          offset) = value;
}

bool CTBFlash::readDevice(int board, uint64_t address, void* buffer, uint32_t length)
{
    // The handles are device nodes of the board drivers.
    uint32_t got = 0;
    // A short transfer counts as a failure, so a true result means that the buffer is full.
    return boardDeviceApi().readAt(m_handles[board], address, buffer, length, &got) && got == length;
}

void CTBFlash::waitMicroseconds(uint32_t microseconds)
{
    OS_WaitMicroseconds(microseconds);
}

// Bit 31 set means that no answer is there yet, so callers preset 0xDEADBEEF, which is negative as
// a signed value. 10000 polls at 100 microseconds give up after about one second plus the time of
// the mailbox calls.
bool CTBFlash::waitAnswer(uint32_t* answer)
{
    // A board that keeps answering "busy" is given up instead of being
    // waited on for ever.
    for (uint32_t n = 0; static_cast<int32_t>(*answer) < 0; ++n) {
        if (n == kAnswerPolls) return false;
        waitMicroseconds(100);
        m_mailbox->WaitResult(answer);
    }
    return true;
}

bool CTBFlash::waitIdle()
{
    uint32_t answer = 0xDEADBEEFu;
    // If this leaves the preset value untouched, waitAnswer goes on polling instead of taking the
    // board for idle.
    m_mailbox->Read(19, 0, &answer);
    return waitAnswer(&answer);
}

int CTBFlash::Attach(const CamFlashAttach& args)
{
    // A count of 0 is taken as one board and anything above 2 as two.
    m_boardCount = std::clamp<uint32_t>(args.boardCount, 1, 2);
    for (uint32_t b = 0; b < m_boardCount; ++b) {
        m_windows[b] = args.windows ? args.windows[b] : nullptr;
        m_handles[b] = args.handles ? args.handles[b] : OS_INVALID_FILE;
    }
    m_window = m_windows[0];
    m_memory = static_cast<uint8_t*>(args.memory);
    m_context = args.memory;
    m_mailbox = args.mailbox;
    if (!m_windows[0] || !m_mailbox) return -1;
    m_dateCode = boardRead(0, 0);
    m_sizeMB = 128;
    m_cacheValid = false;
    // The second byte gives the link kind and the low byte refines it: 0x0506 becomes kind 6, and
    // 0x32 (50) becomes kind 8. Kinds up to 4 deliver flash through the mapped memory, higher ones
    // through the device nodes.
    const uint32_t link = boardRead(0, 12);
    m_linkKind = (link >> 8) & 0xFF;
    if (m_linkKind == 5 && (link & 0xFF) == 6)
        m_linkKind = 6;
    else if (m_linkKind == 50)
        m_linkKind = 8;
    m_boardId = m_mailbox->Detect();
    if (m_linkKind >= 8)
        m_flashWindow = 0x3FF000000ull;
    else if (m_linkKind == 7)
        m_flashWindow = 0x97F000000ull;
    else if (m_linkKind == 6)
        m_flashWindow = 0x5FF000000ull;
    // The board copies 8 MB halves into the mapped memory: a smaller
    // buffer cannot take them.
    const bool fromMemory = m_memory && m_linkKind < 5 && (args.dmaSize == 0 || args.dmaSize >= kHalf);
    const bool fromDevice = args.handles && m_handles[0] != OS_INVALID_FILE && m_linkKind > 4;
    // Attach still succeeds when neither way is open, but m_cacheValid stays false, so Read and
    // Write return -1.
    if (!fromMemory && !fromDevice) return 0;
    m_cache = new (std::nothrow) uint8_t[kCacheSize];
    if (!m_cache) return 0;
    std::memset(m_cache, 0, kCacheSize);
    const uint32_t start = m_boardId == kHighFlashBoard ? 0x8000000u : 0;
    loadCache(start, 50);
    mailboxDebugPrint("Read 16 MB from flash - add: 0x%08X", 0u);
    m_cachedWindow = start;
    m_cacheValid = true;
    return 0;
}

// Fills the 16 MB cache in two passes of 8 MB. In each, loadWindow has the board put one half
// where the host can reach it, and the half is fetched before the next pass, which uses the same
// place again.
void CTBFlash::loadCache(uint32_t start, uint32_t pauseMs)
{
    for (uint32_t pass = 0; pass < 2; ++pass) {
        loadWindow(start + kHalf * pass);
        uint8_t* half = m_cache + kHalf * pass;
        if (m_linkKind < 5) {
            if (m_memory) std::memcpy(half, m_memory, kHalf);
        } else if (m_boardCount == 1) {
            readDevice(0, m_flashWindow, half, kHalf);
        } else {
            // Two boards each hold every other 32 bytes of the flash.
            uint8_t* parts[2] = {new (std::nothrow) uint8_t[kHalf / 2],
                                 new (std::nothrow) uint8_t[kHalf / 2]};
            if (parts[0] && parts[1] && readDevice(0, m_flashWindow, parts[0], kHalf / 2) &&
                readDevice(1, m_flashWindow, parts[1], kHalf / 2)) {
                // Unit 1 takes bytes 32 to 63 of both parts and puts them at 64 to 95 and 96 to
                // 127 of the half.
                for (uint32_t unit = 0; unit < kHalf / 64; ++unit) {
                    std::memcpy(half + 64 * unit, parts[0] + 32 * unit, 32);
                    std::memcpy(half + 64 * unit + 32, parts[1] + 32 * unit, 32);
                }
            }
            delete[] parts[0];
            delete[] parts[1];
        }
        sleepMs(pauseMs);
    }
}

// Sets up the transfer registers and only then asks the board, through the mailbox, to copy flash
// from the given address. Link kinds above 4 need a different set-up from the lower ones.
void CTBFlash::loadWindow(uint32_t address)
{
    // Read tests the same two conditions and goes through the mailbox for them, so both places
    // must change together.
    if ((m_boardId == kHighFlashBoard && address < 0x9000000u) || m_boardId == kSlowMailboxBoard)
        return;
    // Rows and columns are last indexes, one less than the count: 2047 and 4095 make 2048 x 4096 =
    // 8 MB. With two boards, 1023 rows make 4 MB for each.
    const uint32_t rows = m_boardCount > 1 ? 1023 : 2047;
    const uint32_t columns = m_boardId == kHighFlashBoard ? 4096 : 4095;
    const uint32_t total = (rows + 1) * (columns + 1);
    const uint32_t rowWord = (rows << 16) & 0xFFFFFFFu;
    // Columns are given in units of 16, still as a last index: 4095 becomes 255 and the word
    // 0x00FF0000.
    const uint32_t columnWord = ((columns >> 4) << 16) & 0x1FFFFFFu;
    uint32_t answer = 0xDEADBEEFu;
    auto askCopy = [&] {
        // Preset again for each request, so that waitAnswer takes it as pending until the board
        // has answered.
        answer = 0xDEADBEEFu;
        m_mailbox->Read(14, address, &answer);
        sleepMs(5);
        waitAnswer(&answer);
    };
    if (m_linkKind > 4) {
        for (uint32_t b = 0; b < m_boardCount; ++b) {
            const int board = static_cast<int>(b);
            boardWrite(board, kBlockA, 12);
            sleepMs(200);
            boardWrite(board, kBlockA, 1);
            waitMicroseconds(1);
            boardWrite(board, 24, rowWord);
            sleepMs(2);
            boardWrite(board, 20, columnWord);
            sleepMs(2);
            // Reads the word first so that its other bits are kept.
            boardWrite(board, 4, boardRead(board, 4) | 0x10);
            sleepMs(2);
            boardWrite(board, 212, 1);
            sleepMs(2);
            uint64_t offset = 0;
            if (m_linkKind == 7) {
                boardWrite(board, kBlockB + 8, total / 64);
                offset = 0x100000000ull;
            } else {
                boardWrite(board, kBlockB + 8, total / 32);
            }
            const int64_t steps[][2] = {{16, total}, {20, 0}, {24, total},
                                        {4, 1},      {48, 1}, {44, 1}};
            for (const auto& s : steps) {
                boardWrite(board, kBlockA + s[0], static_cast<uint32_t>(s[1]));
                waitMicroseconds(10);
            }
            // For link kind 7 the board is given an address 4 GB below the one the host reads at:
            // 0x97F000000 becomes 0x87F000000, sent as the low word 0x7F000000 and the high word
            // 8.
            const uint64_t target = m_flashWindow - offset;
            boardWrite(board, kBlockA + 8, static_cast<uint32_t>(target));
            waitMicroseconds(10);
            boardWrite(board, kBlockA + 12, static_cast<uint32_t>(target >> 32));
            waitMicroseconds(10);
            boardWrite(board, kBlockA, 0);
            waitMicroseconds(10);
            boardWrite(board, kBlockA, 0x80000020u);
            waitMicroseconds(10);
        }
        // Asked once, after the loop has set up each board, since two boards take their shares of
        // the same copy.
        askCopy();
        sleepMs(100);
        for (uint32_t b = 0; b < m_boardCount; ++b)
            boardWrite(static_cast<int>(b), kBlockA, 12);
    } else {
        for (uint32_t v : {1u, 4u, 1u, 4u}) {
            boardWrite(0, 140, v);
            sleepMs(1);
        }
        boardWrite(0, 24, rowWord);
        boardWrite(0, 20, columnWord);
        boardWrite(0, 4, boardRead(0, 4) | 0x10);
        sleepMs(1);
        boardWrite(0, 152, 1);
        // Words 212, 476 and 480 are changed only for the copy; their old values are put back
        // after it, in the reverse order.
        const uint32_t saved212 = boardRead(0, 212);
        boardWrite(0, 212, 1);
        boardWrite(0, 148, 1);
        boardWrite(0, 144, 1);
        boardWrite(0, 140, 2);
        const uint32_t saved476 = boardRead(0, 476), saved480 = boardRead(0, 480);
        boardWrite(0, 476, 0);
        boardWrite(0, 480, 0);
        askCopy();
        boardWrite(0, 480, saved480);
        boardWrite(0, 476, saved476);
        boardWrite(0, 212, saved212);
    }
    if (boardRead(0, 512) == 4880) m_mailbox->Write(2, 0, 0);
}

// Command 23 names a flash block, and command 24 then returns its words one at a time by index.
// For 10 bytes, words 0 to 2 are read and the last one gives only 2 bytes.
int CTBFlash::mailboxRead(uint32_t address, uint32_t length, uint8_t* out)
{
    // Whole 4 KB blocks travel; a last partial block is read in full and
    // only the bytes asked for are delivered.
    for (uint64_t offset = 0; offset < length; offset += 4096) {
        if (!m_mailbox->Write(23, static_cast<uint32_t>(address + offset), 0)) return -1;
        sleepMs(20);
        const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(4096, length - offset));
        for (uint32_t word = 0; word < 1024 && 4 * word < n; ++word) {
            uint32_t value = 0;
            if (!m_mailbox->Read(24, word, &value)) return -1;
            std::memcpy(out + offset + 4 * word, &value, std::min<uint32_t>(4, n - 4 * word));
        }
    }
    return 0;
}

// Serves reads from the one 16 MB window held in the cache and reloads it when the address lies in
// another. 32 bytes at 0x00FFFFF0 take 16 bytes from window 0 and, after a reload, 16 from window
// 0x01000000. Reads that alternate between windows reload each time.
int CTBFlash::Read(uint32_t address, uint32_t length, void* out)
{
    if (!m_cache || !m_cacheValid || (!out && length)) return -1;
    auto* dest = static_cast<uint8_t*>(out);
    if ((m_boardId == kHighFlashBoard && address < 0x9000000u) || m_boardId == kSlowMailboxBoard ||
        m_boardCount > 1)
        return mailboxRead(address, length, dest);
    uint64_t done = 0;
    while (done < length) {
        const uint64_t at = address + done;
        // The sum is 64 bits wide, so a read past 4 GB is refused here instead of wrapping round
        // to address 0.
        if (at > 0xFFFFFFFFull) return -1;
        const uint32_t window = static_cast<uint32_t>(at) & 0xFF000000u;
        if (window != m_cachedWindow) {
            loadCache(window, 20);
            mailboxDebugPrint("Read 16 MB from flash - add: 0x%08X", window);
            m_cachedWindow = window;
        }
        // A read that runs past the window goes on in the next one.
        const uint32_t inWindow = static_cast<uint32_t>(at) & 0xFFFFFFu;
        const uint64_t n = std::min<uint64_t>(length - done, kCacheSize - inWindow);
        std::memcpy(dest + done, m_cache + inWindow, static_cast<size_t>(n));
        done += n;
    }
    return 0;
}

// Each 4 KB block takes three steps: command 16 names a buffer, 512 commands 18 carry eight bytes
// each, and command 17 gives the flash address. An error returns -1 with the earlier blocks
// already sent.
int CTBFlash::Write(uint32_t address, uint32_t length, const void* data)
{
    if (!m_mailbox || !m_cache || !m_cacheValid || (!data && length)) return -1;
    const auto* src = static_cast<const uint8_t*>(data);
    uint32_t buffer = 0;
    for (uint64_t offset = 0; offset < length; offset += 4096) {
        // A short last block is padded with 0xFF rather than read past the
        // caller's data.
        uint8_t block[4096];
        const size_t n = static_cast<size_t>(std::min<uint64_t>(4096, length - offset));
        std::memset(block, 0xFF, sizeof block);
        std::memcpy(block, src + offset, n);
        if (!m_mailbox->Write(16, buffer, 0)) return -1;
        // The two buffers take turns, so one can be filled while the board may still be busy with
        // the other; the wait before command 17 lets that work end first.
        buffer ^= 1;
        for (uint32_t pair = 0; pair < 512; ++pair) {
            uint32_t words[2];
            std::memcpy(words, block + 8 * pair, 8);
            if (!m_mailbox->Write(18, words[0], words[1])) return -1;
        }
        if (!waitIdle()) return -1;
        if (!m_mailbox->Write(17, static_cast<uint32_t>(address + offset), 0)) return -1;
        sleepMs(1);
        // The cache holds what the flash now holds: later reads of the block
        // must not deliver what was there before.
        const uint64_t at = address + offset;
        if (m_cacheValid && (at & 0xFF000000u) == m_cachedWindow)
            std::memcpy(m_cache + (at & 0xFFFFFFu), block,
                        static_cast<size_t>(std::min<uint64_t>(4096, kCacheSize - (at & 0xFFFFFFu))));
    }
    // The last block's command may still be running, so success is reported only after the board
    // is idle.
    return waitIdle() ? 0 : -1;
}

int CTBFlash::EraseSector(uint32_t address)
{
    static const uint8_t zeros[4096] = {};
    return Write(address, sizeof zeros, zeros);
}
