// The board flash map: vendor record, camera name, stored settings, the
// config block, the EEPROM exchange and the user area.
#include "CPCIPort.h"
#include "CPCIPortPrivate.h"

#include "CCamFlash.h"
#include "CGenLens.h"
#include "CRegMailbox.h"
#include "NoiseFilter.h"
#include "PortCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

using namespace pciport;

// ------------------------------------------------------------- flash (board map)

uint32_t CPCIPort::flashBlockAddress(FlashBlock block) const
{
    // Codes 54, 57 and 58 pack the vendor, timing, name and config blocks in 4 KiB steps from
    // 0xE00000; the other codes start at 0x600000 and leave 0x602000 out. The addresses come
    // without m_flashBase, which flashRead, flashWrite and flashEraseSector add themselves, so a
    // caller must not add it before.
    const bool late = m_modelCode == 54 || m_modelCode == 57 || m_modelCode == 58;
    switch (block) {
    case FlashBlock::Vendor: return late ? 0xE00000 : 0x600000;
    case FlashBlock::Timing: return late ? 0xE01000 : 0x601000;
    case FlashBlock::Name: return late ? 0xE02000 : 0x603000;
    case FlashBlock::Config: return late ? 0xE03000 : 0x604000;
    case FlashBlock::UserArea: return isMailboxModel(m_modelCode) ? 0x1000000 : 0xF02000;
    }
    return 0;
}

// Adds the base in 64 bits, so a sum past the 32-bit range is refused rather than wrapped: base
// 0x8000000 and address 0xE00000 read from 0x8E00000. A missing flash object counts as a failed
// read, and a result of 0 from the object means success.
bool CPCIPort::flashRead(uint32_t address, uint32_t length, void* out)
{
    const uint64_t at = uint64_t(m_flashBase) + address;
    if (!m_flash || at > UINT32_MAX || length > UINT32_MAX - at)
        return false;
    return m_flash->Read(static_cast<uint32_t>(at), length, out) == 0;
}

bool CPCIPort::flashWrite(uint32_t address, uint32_t length, const void* data)
{
    const uint64_t at = uint64_t(m_flashBase) + address;
    if (!m_flash || at > UINT32_MAX || length > UINT32_MAX - at)
        return false;
    return m_flash->Write(static_cast<uint32_t>(at), length, data) == 0;
}

bool CPCIPort::flashEraseSector(uint32_t address)
{
    const uint64_t at = uint64_t(m_flashBase) + address;
    return m_flash && at <= UINT32_MAX && m_flash->EraseSector(static_cast<uint32_t>(at)) == 0;
}

// The record's own fields decide whether it is there; the two words the
// camera SDK reads are reported fixed.
static bool finishVendorRecord(const uint8_t* block, void* out)
{
    // The block starts with a 4-byte word, and the mark sits 2 bytes into the record behind it, at
    // bytes 6 to 9. Without the mark the record is not copied, yet words 93 and 97 are still set,
    // so out is changed even when the result is false. It must have room for 512 bytes.
    const bool present = std::memcmp(block + 4 + 2, "VINF", 4) == 0;
    if (present)
        std::memcpy(out, block + 4, 512);
    const uint16_t four = 4, two = 2;
    std::memcpy(static_cast<uint8_t*>(out) + 2 * 93, &four, 2);
    std::memcpy(static_cast<uint8_t*>(out) + 2 * 97, &two, 2);
    return present;
}

bool CPCIPort::ReadVendorInfo(void* out)
{
    if (!out)
        return false;
    std::vector<uint8_t> block(4096);
    if (!flashRead(flashBlockAddress(FlashBlock::Vendor), 4096, block.data()))
        return false;
    return finishVendorRecord(block.data(), out);
}

bool CPCIPort::readVendorInfoViaMailbox(void* out)
{
    if (!out || !mailboxOn())
        return false;
    uint8_t block[4 + 512] = {};
    mailboxWrite(23, m_flashBase + flashBlockAddress(FlashBlock::Vendor), 0);
    OS_Sleep(20);
    // Index 0 is the leading word and 1 to 128 are the record: 129 words of 4 bytes fill the 516
    // bytes of block exactly.
    for (uint32_t i = 0; i <= 128; ++i) {
        uint32_t word = 0;
        if (!mailboxRead(24, i, &word))
            return false;
        std::memcpy(block + 4 * i, &word, 4);
    }
    return finishVendorRecord(block, out);
}

bool CPCIPort::readCameraNameViaMailbox(char* out)
{
    if (!out || !mailboxOn())
        return false;
    uint32_t magic = 0;
    // Write 23 passes the flash address, and the reads with 24 then fetch 32-bit words by their
    // index from there; word 0 must be the mark 0xABCD. Words 1 to 32 give 128 bytes, which out
    // must have room for, and a read that fails midway leaves the earlier words in it.
    mailboxWrite(23, m_flashBase + flashBlockAddress(FlashBlock::Name), 0);
    if (!mailboxRead(24, 0, &magic) || magic != 0xABCD)
        return false;
    for (uint32_t i = 1; i <= 32; ++i) {
        uint32_t word = 0;
        if (!mailboxRead(24, i, &word))
            return false;
        std::memcpy(out + 4 * (i - 1), &word, 4);
    }
    out[127] = '\0';
    return true;
}

// The mailbox path is tried a second time when the first attempt fails; other boards go through
// the flash object. Either way 1 means that a record with its mark was found, and record needs
// room for 512 bytes.
int CPCIPort::GetVendorInfo(void* record)
{
    // Mailbox boards keep the record where the mailbox reads it; their flash
    // object may have nothing cached.
    if (isMailboxModel(m_modelCode) && mailboxOn())
        return readVendorInfoViaMailbox(record) || readVendorInfoViaMailbox(record) ? 1 : 0;
    return ReadVendorInfo(record) ? 1 : 0;
}

int CPCIPort::ReadCameraName(char* name)
{
    if (!name)
        return 0;
    // Cleared first: a flash object without access reports reads that
    // deliver nothing.
    uint8_t block[1024] = {};
    if (!flashRead(flashBlockAddress(FlashBlock::Name), sizeof block, block) || get32(block, 0) != 0xABCD)
        return 0;
    std::memcpy(name, block + 4, 128);
    name[127] = '\0';
    return 1;
}

int CPCIPort::WriteCameraName(const char* name)
{
    if (!name)
        return 0;
    uint8_t block[1024] = {};
    put32(block, 0, 0xABCD);
    // 1019 characters behind the 4-byte mark end at byte 1022, so the last byte of the zeroed
    // block stays a terminator. ReadCameraName hands back 127 of them at most.
    const size_t n = strnlen(name, 1019);
    std::memcpy(block + 4, name, n);
    const uint32_t at = flashBlockAddress(FlashBlock::Name);
    if ((m_modelCode == 46 || m_modelCode == 47) && !flashEraseSector(at))
        return 0;
    return flashWrite(at, sizeof block, block) ? 1 : 0;
}

int CPCIPort::ReadData(void* buffer, uint32_t length)
{
    if (!buffer || length != 1024)
        return 0;
    std::vector<uint8_t> block(4096);
    uint32_t magic = 0, size = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (flashRead(flashBlockAddress(FlashBlock::Config), 4096, block.data())) {
            magic = get32(block.data(), 0);
            // The size word at offset 4 is also the first word copied to the caller, so stored
            // settings begin with their own length, 1024. Both values outlive the loop for the
            // message below and stay 0 if neither read worked.
            size = get32(block.data(), 4);
            if (magic == 0xABCD && size == 1024) {
                std::memcpy(buffer, block.data() + 4, 1024);
                return 1;
            }
        }
    }
    DebugPrint("Read config error! Magic: 0x%X - size: %d", magic, static_cast<int>(size));
    return 0;
}

void CPCIPort::readExtraSettings()
{
    std::vector<uint8_t> block(4096);
    if (!flashRead(flashBlockAddress(FlashBlock::Config), 4096, block.data()) || get32(block.data(), 0) != 0xABCD) {
        DebugPrint("Read Extra settings Error");
        return;
    }
    // The three lens words follow the mark and the 1024 bytes of settings: 4 + 1024 = 1028. If the
    // read above fails during an open, the members keep the 0 that Open gave them.
    m_lensFocus = get32(block.data(), 1028);
    m_lensIris = get32(block.data(), 1032);
    m_lensZoom = get32(block.data(), 1036);
}

// Builds the block that ReadData and readExtraSettings take apart: mark at 0, settings from 4,
// lens words from 1028. Close calls this after it has fetched the lens focus, while the flash can
// still be reached.
void CPCIPort::writeConfigBlock()
{
    std::vector<uint8_t> block(4096, 0);
    put32(block.data(), 0, 0xABCD);
    std::memcpy(block.data() + 4, m_settingsCache, sizeof(SettingsBlock));
    put32(block.data(), 1028, m_lensFocus);
    put32(block.data(), 1032, m_lensIris);
    put32(block.data(), 1036, m_lensZoom);
    const uint32_t at = flashBlockAddress(FlashBlock::Config);
    if (m_modelCode == 46 || m_modelCode == 47)
        flashEraseSector(at);
    flashWrite(at, 4096, block.data());
}

int CPCIPort::ReadWriteEEPROM(int write, void* data, uint32_t length)
{
    if (!data)
        return 0;
    // A read ignores length and can fill 512 bytes, so data must be that large whatever the caller
    // passes.
    if (!write)
        return ReadVendorInfo(data) ? 1 : 0;
    std::vector<uint8_t> block(4096, 0);
    put32(block.data(), 0, 0xABCD);
    std::memcpy(block.data() + 4, data, std::min<uint32_t>(length, 4092));
    if (!flashWrite(flashBlockAddress(FlashBlock::Vendor), 4096, block.data()))
        return 0;
    // The sensor registers go into the timing block as a second write, after a pause. If that one
    // fails, the result is 0 although the vendor block has already been stored.
    OS_Sleep(100);
    std::vector<uint8_t> timing(4096, 0);
    put32(timing.data(), 0, 0xABCD);
    std::memcpy(timing.data() + 4, m_sensorRegs, sizeof m_sensorRegs);
    return flashWrite(flashBlockAddress(FlashBlock::Timing), 4096, timing.data()) ? 1 : 0;
}

int CPCIPort::ReadWriteCameraComment(int, char*) { return 1; }

uint32_t CPCIPort::userAreaSize()
{
    if (m_firmwareCode < 0x20151114)
        return 0;
    uint32_t magic = 0, size = 0;
    if (isMailboxModel(m_modelCode)) {
        mailboxWrite(23, m_flashBase + 0x1000000, 0);
        mailboxRead(24, 0, &magic);
        mailboxRead(24, 1, &size);
    } else {
        uint8_t head[4096] = {};
        if (!flashRead(flashBlockAddress(FlashBlock::UserArea), sizeof head, head))
            return 0;
        magic = get32(head, 0);
        size = get32(head, 4);
    }
    // A size of 4096 or less counts as no area, so callers see either 0 or at least 4097.
    return magic == 0xABCD && size > 4096 ? size : 0;
}

int CPCIPort::OpenFlashMemory(int mode, int* size, int, int)
{
    if (m_firmwareCode < 0x20151114)
        return 0;
    if (mode == 0) {
        const uint32_t n = userAreaSize();
        if (size)
            *size = static_cast<int>(n);
        return n != 0 ? 1 : 0;
    }
    return mode == 1 ? 1 : 0;
}

int CPCIPort::CloseFlashMemory() { return 1; }

int CPCIPort::ReadFlashMemoryBlocks(uint32_t start, uint32_t count, void* data)
{
    if (!data || (!isMailboxModel(m_modelCode) && m_firmwareCode < 0x20151114))
        return 0;
    const uint64_t at = uint64_t(flashBlockAddress(FlashBlock::UserArea)) + start;
    if (at > UINT32_MAX)
        return 0;
    return flashRead(static_cast<uint32_t>(at), count, data) ? 1 : 0;
}

int CPCIPort::WriteFlashMemoryBlocks(uint32_t offset, uint32_t length, const void* data)
{
    if (!data || (!isMailboxModel(m_modelCode) && m_firmwareCode < 0x20151114))
        return 0;
    const uint64_t at = uint64_t(flashBlockAddress(FlashBlock::UserArea)) + offset;
    if (at > UINT32_MAX)
        return 0;
    if (!isMailboxModel(m_modelCode)) {
        // Flash is erased before it is written. The user area does not start
        // on a 64 KiB boundary, so the sectors the write covers are erased
        // one by one, and what they held outside the write is kept.
        constexpr uint64_t kSector = 4096;
        // The range is widened to whole sectors. A write of 0x1000 bytes at offset 0x1800 starts
        // at 0xF03800; first becomes 0xF03000 and end 0xF05000, so two sectors are handled and the
        // new data lands 0x800 bytes into merged.
        const uint64_t first = at / kSector * kSector;
        const uint64_t end = (at + length + kSector - 1) / kSector * kSector;
        if (!m_flash || uint64_t(m_flashBase) + end > UINT32_MAX + 1ull || end - first > (64u << 20))
            return 0;
        std::vector<uint8_t> merged;
        try {
            merged.resize(end - first);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        // The old contents are read before the first erase, so a write refused by the checks above
        // or by a failed read leaves the flash as it was.
        if (!flashRead(static_cast<uint32_t>(first), static_cast<uint32_t>(merged.size()), merged.data()))
            return 0;
        std::memcpy(merged.data() + (at - first), data, length);
        for (uint64_t s = first; s < end; s += kSector)
            if (!flashEraseSector(static_cast<uint32_t>(s)))
                return 0;
        return flashWrite(static_cast<uint32_t>(first), static_cast<uint32_t>(merged.size()), merged.data()) ? 1 : 0;
    }
    return flashWrite(static_cast<uint32_t>(at), length, data) ? 1 : 0;
}

int CPCIPort::FlashOperation(int op, void* data)
{
    switch (op) {
    case 0:
    case 4:
        if (m_firmwareCode < 0x20151114)
            return 0;
        flashEraseSector(flashBlockAddress(FlashBlock::Config));
        // Op 0 also erases the first sector of the user area, the one with the mark and size that
        // userAreaSize tests; op 4 leaves it alone.
        if (op == 0)
            flashEraseSector(flashBlockAddress(FlashBlock::UserArea));
        return 1;
    case 1: {
        if (!data)
            return 0;
        const uint32_t n = userAreaSize();
        put32(data, 4, n);
        put32(data, 0, n != 0 ? 1 : 0);
        return 1;
    }
    case 102:
        return data && readWhiteBalance(data) ? 1 : 0;
    case 103:
        return data && writeWhiteBalance(data) ? 1 : 0;
    default:
        return 0;
    }
}
