// White balance and sensor calibration kept in the board flash: the colour
// table ("MM-SETT") of own-driver boards, flash operations 102 and 103 that
// exchange the white-balance block with the camera SDK, and the ADC table
// model 50 boards keep in their vendor record.

#include "CPCIPort.h"
#include "CPCIPortPrivate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace pciport;

namespace {

constexpr uint32_t kColourTable = 0xA04000;
// Models 54, 57 and 58 use the late address, the other mailbox models the first. The block takes
// 8192 bytes from either.
constexpr uint32_t kWhiteBalance = 0x606000, kWhiteBalanceLate = 0xE05000;
constexpr uint32_t kWhiteBalanceTag = 0x20670620;
// Within a row the name fills bytes 0 to 63, the kelvin value sits at 64 and nine doubles start at
// 76, so 76 + 72 gives 148.
constexpr uint32_t kRowBytes = 148;      // 37 i32 per calibration row
// Each matrix takes 18 bytes from offset 44, so 26 of them end at 512, while a 27th would run to
// 530 and into the codes at 524.
constexpr uint32_t kTableRowsLimit = 26; // the matrices end where the codes start

struct Illuminant {
    uint16_t code;
    const char* name;
    int32_t kelvin;
};
const Illuminant kIlluminants[] = {
    { 2, "D65", 6500 }, { 3, "D62", 6200 }, { 4, "D55", 5500 }, { 5, "D50", 5000 }, { 6, "F2", 4230 }, { 7, "A", 2856 },
};

uint16_t get16(const uint8_t* p, size_t offset)
{
    uint16_t v;
    std::memcpy(&v, p + offset, 2);
    return v;
}

void put16(uint8_t* p, size_t offset, uint16_t v) { std::memcpy(p + offset, &v, 2); }

// Comparing 8 bytes takes in the terminating zero, so a longer word with the same start does not
// match.
bool isColourTable(const uint8_t* block) { return std::memcmp(block, "MM-SETT", 8) == 0; }

} // namespace

void CPCIPort::readColourTable()
{
    // Zeroed first, so a failed read or a foreign block leaves zeros instead of the values of an
    // earlier call.
    m_mmSettValue = 0;
    m_mmSettWord = 0;
    std::vector<uint8_t> table(4096);
    if (!flashRead(kColourTable, 4096, table.data()) || !isColourTable(table.data()))
        return;
    const uint16_t version = get16(table.data(), 8);
    // The version decides which fields are taken: 2 and 3 give only the value, 4 and above give
    // the word as well.
    if (version > 1)
        m_mmSettValue = get16(table.data(), 40);
    if (version > 3)
        m_mmSettWord = get32(table.data(), 564);
}

// The buffer must hold 8192 bytes on either path: mailbox models copy the stored block as it is,
// other boards have it built from the colour table.
bool CPCIPort::readWhiteBalance(void* data)
{
    auto* out = static_cast<uint8_t*>(data);
    if (isMailboxModel(m_modelCode)) {
        const bool late = m_modelCode == 54 || m_modelCode == 57 || m_modelCode == 58;
        return flashRead(late ? kWhiteBalanceLate : kWhiteBalance, 8192, out);
    }
    std::vector<uint8_t> table(4096);
    if (!flashRead(kColourTable, 4096, table.data()) || !isColourTable(table.data()))
        return false;
    // Unused rows stay zero, and a row whose code is not in kIlluminants keeps an empty name and 0
    // kelvin.
    std::memset(out, 0, 8192);
    put32(out, 0, kWhiteBalanceTag);
    // Rows beyond what the table's matrix area holds are not read.
    const uint32_t rows = std::min<uint32_t>(get16(table.data(), 42), kTableRowsLimit);
    for (uint32_t r = 0; r < rows; ++r) {
        uint8_t* row = out + 4 + r * kRowBytes;
        const uint16_t code = get16(table.data(), 524 + 2 * r);
        for (const Illuminant& i : kIlluminants) {
            if (i.code == code) {
                std::snprintf(reinterpret_cast<char*>(row), 64, "%s", i.name);
                put32(row, 16 * 4, static_cast<uint32_t>(i.kelvin));
            }
        }
        for (uint32_t k = 0; k < 9; ++k) {
            // Coefficients are signed with 10 fraction bits: 1536 reads as 1.5 and 0xFC00 as -1.0.
            const double v = static_cast<int16_t>(get16(table.data(), 44 + 18 * r + 2 * k)) / 1024.0;
            // Rows are 148 bytes apart, so the doubles cannot all fall on 8-byte boundaries and
            // are copied bytewise.
            std::memcpy(row + 19 * 4 + 8 * k, &v, 8);
        }
    }
    return true;
}

bool CPCIPort::writeWhiteBalance(const void* data)
{
    const auto* in = static_cast<const uint8_t*>(data);
    if (isMailboxModel(m_modelCode)) {
        const bool late = m_modelCode == 54 || m_modelCode == 57 || m_modelCode == 58;
        const uint32_t at = late ? kWhiteBalanceLate : kWhiteBalance;
        return flashWrite(at, 4096, in) && flashWrite(at + 4096, 4096, in + 4096);
    }
    std::vector<uint8_t> table(4096);
    // An existing table is kept and only patched below; an unreadable or foreign one starts again
    // from zeros, which also makes its version 0.
    if (!flashRead(kColourTable, 4096, table.data()) || !isColourTable(table.data())) {
        std::fill(table.begin(), table.end(), 0);
        std::memcpy(table.data(), "MM-SETT", 8);
    }
    put16(table.data(), 42, 4);
    for (uint32_t r = 0; r < 4; ++r) {
        const uint8_t* row = in + 4 + r * kRowBytes;
        const int32_t kelvin = static_cast<int32_t>(get32(row, 16 * 4));
        // The kelvin value, not the name, picks the code: 5000 stores 5.
        for (const Illuminant& i : kIlluminants)
            if (i.kelvin == kelvin)
                put16(table.data(), 524 + 2 * r, i.code);
        for (uint32_t k = 0; k < 9; ++k) {
            double v;
            std::memcpy(&v, row + 19 * 4 + 8 * k, 8);
            // Coefficients beyond the 16-bit word saturate instead of wrapping.
            const double scaled = std::isnan(v) ? 0.0 : std::trunc(v * 1024.0);
            // Clamping comes before the cast because converting an out-of-range double is
            // undefined. 40.0 scales to 40960 and is stored as 32767.
            const int16_t c = static_cast<int16_t>(std::max(-32768.0, std::min(32767.0, scaled)));
            put16(table.data(), 44 + 18 * r + 2 * k, static_cast<uint16_t>(c));
        }
    }
    // The erase must follow the read above, since the bytes to be kept then exist only in memory.
    if ((m_modelCode == 46 || m_modelCode == 47) && !flashEraseSector(kColourTable))
        return false;
    return flashWrite(kColourTable, 4096, table.data());
}

void CPCIPort::loadAdcTableFromVendorRecord()
{
    std::vector<uint8_t> record(512);
    // Without the 0x5554 marker at byte 328 nothing is written. With it, word i comes from byte
    // 330 + 2i, the last from 360.
    if (!readVendorInfoViaMailbox(record.data()) || get16(record.data(), 328) != 0x5554)
        return;
    for (uint32_t i = 0; i < 16; ++i)
        mailboxWrite(8, i, get16(record.data(), 330 + 2 * i));
}

bool CPCIPort::parseOkNumber(const char* text, uint32_t length, int* out)
{
    if (!text || !out)
        return false;
    // The length bounds the scan, so the text need not be zero-terminated.
    std::string clean(text, strnlen(text, length));
    // Control characters become blanks, which sscanf skips before a number, so one between the
    // colon and the digits does no harm.
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    const size_t at = clean.find("OK:");
    int v = 0;
    // Text after the digits is ignored, so "OK:12 V" gives 12. On failure the caller's value stays
    // untouched.
    if (at == std::string::npos || std::sscanf(clean.c_str() + at + 3, "%d", &v) != 1)
        return false;
    *out = v;
    return true;
}
