// The camera storage: an SD card that the host reaches byte by byte through
// link registers of the port. Block 0 holds a small header with the
// camera's name and comment; the capacity class comes from the card's CSD.

#include "CCamPort.h"

#include <algorithm>
#include <cstring>

namespace {

enum LinkRegister : uint8_t
{
    RegCardControl = 96, // 1 selects and powers the card interface
    RegDataOut = 97,     // each byte written is clocked out
    RegBusCommandEnd = 98,
    RegDataIn = 99,     // the byte last clocked in
    RegDataLine0 = 100, // bus mode: write clocks once, read gives the level
};

// Seven characters are compared when a header is checked, but eight bytes are written, so the
// terminating zero fills byte 7. The 4-byte value follows at 8, the name at 12 and the comment at
// 140.
constexpr char kSignature[] = "KXVFLSH";
constexpr size_t kNameOffset = 12;
constexpr size_t kCommentOffset = 140;

// Bitwise CRC-7 with polynomial 0x09, most significant bit first, start value 0. For CMD0 with
// argument 0 (40 00 00 00 00) it gives 0x4A, which sdCommand shifts left and closes with the end
// bit to 0x95.
uint8_t crc7(const uint8_t* bytes, size_t n)
{
    uint8_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        for (int b = 7; b >= 0; --b) {
            uint8_t in = (bytes[i] >> b) & 1;
            uint8_t top = (crc >> 6) & 1;
            crc = static_cast<uint8_t>((crc << 1) & 0x7F);
            if (in ^ top) crc ^= 0x09;
        }
    }
    return crc;
}

// CRC-16-CCITT (0x1021, initial 0) of one data line, fed bit by bit.
struct LineCrc
{
    uint16_t crc = 0;
    void feed(int bit)
    {
        int top = (crc >> 15) & 1;
        crc = static_cast<uint16_t>(crc << 1);
        if (top ^ bit) crc ^= 0x1021;
    }
};

bool isBusMode(int protocol)
{
    return protocol == 1;
}

} // namespace

// A failed register read yields the preset, so each caller picks the value that means "no answer"
// at its place: 0xFF where ones mean idle, 0 where zero means busy.
uint8_t CCamPort::readLink(uint8_t reg, uint8_t preset)
{
    uint8_t value = preset;
    if (!ReadPortReg(reg, &value)) return preset;
    return value;
}

// Builds one idle byte, the six-byte command and two more idle bytes. In SPI mode the trailing
// bytes supply the clocks in which the card replies, so the input register then holds its answer.
// Bus mode sends seven bytes and marks the end through its own register.
uint8_t CCamPort::sdCommand(uint8_t command, uint32_t argument)
{
    uint8_t frame[9] = {0xFF,
                        static_cast<uint8_t>(0x40 | command),
                        static_cast<uint8_t>(argument >> 24),
                        static_cast<uint8_t>(argument >> 16),
                        static_cast<uint8_t>(argument >> 8),
                        static_cast<uint8_t>(argument),
                        0,
                        0xFF,
                        0xFF};
    const bool bus = isBusMode(m_storageProtocol);
    // In SPI mode the card checks the CRC of CMD0 only.
    if (bus || command == 0) frame[6] = static_cast<uint8_t>((crc7(frame + 1, 5) << 1) | 1);
    TransferPortRegBlock(RegDataOut, frame, bus ? 7 : 9, 0);
    if (bus) WritePortReg(RegBusCommandEnd, 0xFF);
    // An unanswered line reads all ones, never "ready".
    return readLink(RegDataIn, 0xFF);
}

// Bytes after the first are pulled in by clocking out 0xFF. The response buffer must hold 6 bytes,
// or 17 for a long response. The result is 1 whatever the card said, so callers judge success from
// the bytes.
int CCamPort::sdCommandResponse(uint8_t command, uint32_t argument, uint8_t* response,
                                bool longResponse)
{
    response[0] = sdCommand(command, argument);
    const int n = longResponse ? 16 : 5;
    for (int i = 1; i <= n; ++i) {
        WritePortReg(RegDataOut, 0xFF);
        response[i] = readLink(RegDataIn, 0xFF);
    }
    // Eight more idle bytes give the card the clocks it needs between the end of a response and
    // the next command.
    for (int i = 0; i < 8; ++i)
        WritePortReg(RegDataOut, 0xFF);
    return 1;
}

// CMD55 tells the card that the next command is an application command, so nothing may be sent
// between the two. It carries the card address, which is still 0 until CMD3 has been answered.
int CCamPort::sdAppCommand(uint8_t command, uint32_t argument, uint8_t* response, bool longResponse)
{
    uint8_t r[17];
    sdCommandResponse(55, m_cardAddress, r, false);
    return sdCommandResponse(command, argument, response, longResponse);
}

// Starts the card in bus or SPI mode and leaves the access bracket open only on success. A caller
// that gets 1 must call closeStorage; after 0 the bracket is already closed.
int CCamPort::openStorage(int protocol, int flags)
{
    m_storageProtocol = protocol;
    m_storageFlags = flags;
    m_cardAddress = 0;
    BeginStorageAccess();
    uint8_t response[17] = {};
    if (isBusMode(protocol)) {
        WritePortReg(RegCardControl, 1);
        sdCommandResponse(0, 0, response, false);
        // The loop tests response[1] before its first ACMD41, so a byte left from CMD0 with bit 7
        // set would skip initialisation altogether.
        std::memset(response, 0, sizeof response);
        // Bit 7 of the first OCR byte goes high once the card has finished powering up. It gets
        // ten tries with a sleep after each.
        for (int i = 0; i < 10 && !(response[1] & 0x80); ++i) {
            sdAppCommand(41, 0xFF8000, response, false);
            OS_Sleep(1);
        }
        if (!(response[1] & 0x80)) {
            // The access bracket is closed on every way out, so a port that
            // powers or locks its link in BeginStorageAccess releases it.
            EndStorageAccess();
            return 0;
        }
        sdCommandResponse(2, 0, response, true);
        sdCommandResponse(3, 0, response, false);
        // CMD3 returns the card's relative address in its first two bytes. It is kept in the upper
        // 16 bits, where the addressed commands expect it: 0x12 and 0x34 become 0x12340000.
        m_cardAddress = (uint32_t(response[1]) << 24) | (uint32_t(response[2]) << 16);
        // The CSD can only be requested while the card is not selected, so CMD9 has to come before
        // CMD7. The bytes are stored in reverse, which puts CSD bits 8i to 8i+7 into m_cardCsd[i],
        // the layout that ReadFlashMemorySize decodes.
        sdCommandResponse(9, m_cardAddress, response, true);
        for (int i = 0; i < 16; ++i)
            m_cardCsd[i] = response[16 - i];
        sdCommandResponse(7, m_cardAddress, response, false);
        // ACMD6 with argument 2 switches the card to four data lines, which writeStorageBlock
        // relies on when it sends a nibble per clock.
        sdAppCommand(6, 2, response, false);
        return 1;
    }
    WritePortReg(RegCardControl, 1);
    WritePortReg(RegDataOut, 0xFF);
    WritePortReg(RegCardControl, 0);
    OS_Sleep(1);
    WritePortReg(RegCardControl, 1);
    OS_Sleep(1);
    sdCommand(0, 0);
    OS_Sleep(1);
    uint8_t r = 0xFF;
    // In SPI mode CMD1 is repeated until the status byte is 0, meaning the card has left its idle
    // state. Starting from 0xFF and treating a failed read as 0xFF keeps a silent link from
    // passing as ready.
    for (int i = 0; i < 16; ++i) {
        r = sdCommand(1, 0);
        if (r == 0) break;
    }
    if (r != 0) {
        EndStorageAccess();
        return 0;
    }
    return 1;
}

int CCamPort::closeStorage()
{
    if (isBusMode(m_storageProtocol)) {
        uint8_t response[17];
        sdCommandResponse(0, 0, response, false);
    } else {
        WritePortReg(RegDataOut, 0xFF);
    }
    WritePortReg(RegCardControl, 0);
    EndStorageAccess();
    return 1;
}

int CCamPort::clockDataLine()
{
    WritePortReg(RegDataLine0, 0);
    return readLink(RegDataLine0, 0xFF) & 1;
}

int CCamPort::writeStorageBlock(uint32_t block, const uint8_t* data)
{
    if (!data) return 0;
    if (isBusMode(m_storageProtocol)) {
        uint8_t response[17];
        sdCommandResponse(24, block, response, false);
        // A nibble per clock, high nibble first, line j carrying bit j; each
        // line has its own CRC16 over its 1024 bits.
        uint8_t frame[1 + kStorageBlockSize + 8];
        // The high nibble F keeps all four lines idle for one clock and the low nibble 0 is the
        // start bit on each of them.
        frame[0] = 0xF0;
        std::memcpy(frame + 1, data, kStorageBlockSize);
        LineCrc crc[4];
        for (uint32_t i = 0; i < kStorageBlockSize; ++i) {
            for (int shift : {4, 0}) {
                uint8_t nibble = static_cast<uint8_t>((data[i] >> shift) & 0xF);
                for (int j = 0; j < 4; ++j)
                    crc[j].feed((nibble >> j) & 1);
            }
        }
        // Interleaves the four CRCs the same way as the data, bit 15 first. For k = 0 the high
        // nibble takes bit 15 of every line and the low nibble bit 14, so 4 x 16 bits fill the
        // last 8 bytes.
        for (int k = 0; k < 16; k += 2) {
            uint8_t hi = 0, lo = 0;
            for (int j = 0; j < 4; ++j) {
                hi |= static_cast<uint8_t>(((crc[j].crc >> (15 - k)) & 1) << j);
                lo |= static_cast<uint8_t>(((crc[j].crc >> (14 - k)) & 1) << j);
            }
            frame[1 + kStorageBlockSize + k / 2] = static_cast<uint8_t>((hi << 4) | lo);
        }
        TransferPortRegBlock(RegDataIn, frame, sizeof frame, 0);
        // Wait for the start bit of the CRC status.
        for (int i = 0; i < 1000 && clockDataLine() == 1; ++i) {
        }
        // Three status bits follow the start bit, and 010, read as 2, means accepted. If no start
        // bit came, the idle line reads 111, or 7, and the write fails. The clock after them
        // passes the end bit.
        int status = 0;
        for (int i = 0; i < 3; ++i)
            status = (status << 1) | clockDataLine();
        clockDataLine();
        if (status != 2) return 0;
        for (int i = 0; i < 2000; ++i) {
            if (clockDataLine() == 1) return 1;
        }
        return 0;
    }
    sdCommand(24, block);
    uint8_t frame[2 + kStorageBlockSize + 3];
    frame[0] = 0xFF;
    // 0xFE is the start token for a single block. The two CRC bytes stay zero because the card
    // does not check data CRCs in SPI mode, and the last 0xFF clocks in the data response. For
    // example, 0x05 is accepted and 0x0B is refused.
    frame[1] = 0xFE;
    std::memcpy(frame + 2, data, kStorageBlockSize);
    frame[2 + kStorageBlockSize] = 0;
    frame[3 + kStorageBlockSize] = 0;
    frame[4 + kStorageBlockSize] = 0xFF;
    TransferPortRegBlock(RegDataOut, frame, sizeof frame, 0);
    const uint8_t dataResponse = readLink(RegDataIn, 0xFF);
    // A data response token (xxx0sss1) other than "accepted" (010) means the
    // card refused the block: waiting out its busy time would report a
    // lost write as done.
    if ((dataResponse & 0x11) == 0x01 && (dataResponse & 0x0E) != 0x04) return 0;
    for (int i = 0; i < 1000; ++i) {
        WritePortReg(RegDataOut, 0xFF);
        // Here a failed read presets to 0, which looks like a busy card, so a dead link runs out
        // the loop and returns 0.
        if (readLink(RegDataIn, 0) != 0) return 1;
    }
    return 0;
}

// Changes one field of block 0 by reading the block, patching it and writing it back, which
// preserves the other fields of a valid header. The value is 4 raw bytes; name and comment are
// zero-terminated text, cut to fit the field.
int CCamPort::writeStorageHeader(int field, const void* value)
{
    if (!value || field < FieldValue || field > FieldComment) return 0;
    uint8_t header[kStorageBlockSize] = {};
    ReadFlashMemoryBlocks(0, 1, header);
    if (std::memcmp(header, kSignature, sizeof kSignature - 1) != 0) {
        // Without the signature the block is not a header, so it is cleared to keep foreign bytes
        // from turning up later as a name or comment.
        std::memset(header, 0, sizeof header);
        std::memcpy(header, kSignature, sizeof kSignature);
    }
    if (field == FieldValue) {
        std::memcpy(header + 8, value, 4);
    } else {
        const size_t offset = field == FieldName ? kNameOffset : kCommentOffset;
        const size_t room = (field == FieldName ? kNameFieldSize : kCommentFieldSize) - 1;
        const char* text = static_cast<const char*>(value);
        size_t n = 0;
        while (n < room && text[n])
            ++n;
        // Clearing the whole field first removes the tail of a longer old text and leaves a
        // terminating zero, since at most room characters are copied.
        std::memset(header + offset, 0, room + 1);
        std::memcpy(header + offset, text, n);
    }
    return writeStorageBlock(0, header);
}

// For text, out must hold the full field size. Even when the signature is missing, 4 bytes of out
// are zeroed, which reads as value 0 or as an empty string.
int CCamPort::readStorageHeader(int field, void* out)
{
    if (!out || field < FieldValue || field > FieldComment) return 0;
    uint8_t header[kStorageBlockSize] = {};
    ReadFlashMemoryBlocks(0, 1, header);
    if (std::memcmp(header, kSignature, sizeof kSignature - 1) != 0) {
        std::memset(out, 0, 4);
        return 0;
    }
    if (field == FieldValue) {
        std::memcpy(out, header + 8, 4);
        return 1;
    }
    // The card's text need not be terminated within its field.
    const size_t offset = field == FieldName ? kNameOffset : kCommentOffset;
    const size_t room = (field == FieldName ? kNameFieldSize : kCommentFieldSize) - 1;
    const char* text = reinterpret_cast<const char*>(header + offset);
    size_t n = 0;
    while (n < room && text[n])
        ++n;
    auto* dest = static_cast<char*>(out);
    std::memcpy(dest, text, n);
    dest[n] = '\0';
    return 1;
}

// Reuses the protocol and flags stored in the members, so these must be set beforehand. Callers
// skip closeStorage when this returns 0, as each failed attempt has closed its own access.
int CCamPort::openStorageWithRetries()
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (openStorage(m_storageProtocol, m_storageFlags)) return 1;
        OS_Sleep(1);
    }
    return 0;
}

int CCamPort::WriteCameraName(const char* name)
{
    if (!name || !openStorageWithRetries()) return 0;
    int result = writeStorageHeader(FieldName, name);
    closeStorage();
    return result;
}

int CCamPort::ReadWriteCameraComment(int write, char* comment)
{
    if (!comment || !openStorageWithRetries()) return 0;
    int result = write ? writeStorageHeader(FieldComment, comment)
                       : readStorageHeader(FieldComment, comment);
    closeStorage();
    return result;
}

// Derives the card's size in MiB from its CSD and rounds it to a class from 16 to 1024. In bus
// mode the CSD is the copy that openStorage kept.
int CCamPort::ReadFlashMemorySize(int* size)
{
    if (!size) return 0;
    *size = 0;
    uint8_t csd[16] = {};
    if (isBusMode(m_storageProtocol)) {
        std::memcpy(csd, m_cardCsd, sizeof csd);
    } else {
        // A port without link registers reads nothing here: the CSD stays
        // zero, which computes as the smallest class.
        sdCommand(9, 0);
        // The card may send idle bytes before the 0xFE token that precedes the CSD. After the 16
        // bytes, two more are clocked to take its CRC off the link.
        for (int i = 0; i < 8; ++i) {
            WritePortReg(RegDataOut, 0xFF);
            OS_Sleep(1);
            if (readLink(RegDataIn, 0) == 0xFE) break;
        }
        for (int i = 0; i < 16; ++i) {
            WritePortReg(RegDataOut, 0xFF);
            OS_Sleep(1);
            csd[15 - i] = readLink(RegDataIn, 0);
        }
        WritePortReg(RegDataOut, 0xFF);
        WritePortReg(RegDataOut, 0xFF);
    }
    // All ones is what an idle line delivers, so no card answered; size stays 0.
    if (std::all_of(csd, csd + 16, [](uint8_t b) { return b == 0xFF; })) return 0;
    // READ_BL_LEN, C_SIZE_MULT and C_SIZE of a version 1 CSD. With values 9, 7 and 3919 the
    // capacity is 512 x 512 x 3920 bytes, or 980 MiB. The 64-bit products avoid overflow.
    const uint32_t readBlLen = csd[10] & 15;
    const uint64_t blockLength = 1ull << readBlLen;
    const uint32_t sizeMult = ((uint32_t(csd[6]) * 256 + csd[5]) >> 7) & 7;
    const uint64_t multiplier = 1ull << (sizeMult + 2);
    const uint64_t blocks =
        ((((uint32_t(csd[9]) << 16) | (uint32_t(csd[8]) << 8) | csd[7]) >> 6) & 0xFFF) + 1;
    const uint64_t capacityMiB = blockLength * multiplier * blocks / (1ull << 20);
    int cls = 16;
    // Picks the largest class whose half is exceeded, because cards hold a little less than their
    // nominal size: 980 gives 1024 and 60 gives 64. Exactly 32 gives 32, and 16 or less stays 16.
    for (int c : {1024, 512, 256, 128, 64, 32}) {
        if (capacityMiB > uint64_t(c / 2)) {
            cls = c;
            break;
        }
    }
    *size = cls;
    return 1;
}

int CCamPort::nameFromStorage(CameraDescriptor* descriptor)
{
    if (!descriptor) return 0;
    SetFrameSize(128, 128);
    // Protocol and flags have to be chosen before the storage is opened, since
    // openStorageWithRetries takes them from these members.
    m_storageProtocol = descriptor->firmware >= 42 ? 1 : 0;
    m_storageFlags = descriptor->modelCode == 4 ? 0 : 1;
    if (!openStorageWithRetries()) return 0;
    int result = readStorageHeader(FieldName, descriptor->name);
    closeStorage();
    return result;
}
