/*
 * Turns numeric codes, address texts and sample buffers into the forms the ports use. The code
 * tables are plain lookups that answer 0, or a default, for a value they do not list. The buffer
 * routines convert between 16-bit samples and a dense 10- or 12-bit layout: whole groups go
 * through small group helpers and a leftover tail is handled apart, so packing and unpacking
 * mirror each other. No state is kept between calls, and only the host memory query asks the
 * system for anything.
 */
#include "PortCodes.h"

#include <cctype>
#include <initializer_list>
#include <cstring>
#include <unistd.h>

namespace {

bool oneOf(uint32_t v, std::initializer_list<uint32_t> list)
{
    for (uint32_t x : list)
        if (v == x) return true;
    return false;
}

// Knows upper-case digits only, so macFromText raises its text first; any other character, the
// terminating zero included, counts as 0.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

} // namespace

// The lists do not overlap, so their order is free, but a new m must go into one list only. s
// matters just for m 9 and 18, f just for the two lists that test it.
uint32_t sensorCodeFor(uint32_t m, uint32_t s, uint32_t f)
{
    if (m == 1) return 1;
    if (m == 2) return 2;
    if (oneOf(m, {3, 5, 6})) return 5;
    if (oneOf(m, {4, 8, 11, 20, 29})) return f ? 7 : 6;
    if (m == 9) return (s == 1 || s == 2) ? 9 : 5;
    if (oneOf(m, {10, 19, 22, 23, 24, 25, 28, 32, 33, 40})) return f ? 9 : 8;
    if (oneOf(m, {12, 13, 14})) return 4;
    if (oneOf(m, {15, 16, 17})) return 3;
    if (m == 18) return (s == 3 || s == 4) ? 9 : 5;
    if (m == 21) return 10;
    if (oneOf(m, {26, 30, 36, 47})) return 11;
    if (oneOf(m, {27, 38, 42, 43, 45, 49})) return 13;
    if (oneOf(m, {31, 34, 35, 37, 41, 44, 46, 48, 53, 59})) return 12;
    if (oneOf(m, {39, 51})) return 14;
    if (oneOf(m, {50, 56})) return 15;
    if (m == 55) return 16;
    if (m == 52) return 17;
    if (m == 54) return 18;
    if (m == 57) return 19;
    if (m == 58) return 20;
    return 0;
}

uint32_t colourPatternCodeFor(uint32_t m, uint32_t s, uint32_t v)
{
    if (oneOf(m, {1, 3, 5, 6})) return 1;
    if (oneOf(m, {7,  10, 12, 13, 14, 19, 21, 22, 23, 24, 25, 28,
                  31, 32, 33, 34, 35, 40, 46, 48, 53, 54, 55, 57}))
        return 3;
    if (m == 9) return (s == 1 || s == 2) ? 3 : 1;
    if (m == 18) return s >= 3 ? 3 : 1;
    if (oneOf(m, {26, 30, 36, 39, 47, 51, 58})) return 2;
    // The limit is inclusive: v 195 gives 0, v 196 gives 3.
    if (m == 27 || m == 38) return v >= 196 ? 3 : 0;
    return 0;
}

// Conditions without a case, 10002 among them, give 0.
int portErrorForCondition(int condition)
{
    switch (condition) {
    case 10000:
        return 4;
    case 10001:
        return 5;
    case 10003:
        return 7;
    case 10004:
    case 10005:
        return 8;
    case 10006:
        return 9;
    case 10007:
        return 10;
    case 10008:
        return 11;
    case 10009:
        return 12;
    default:
        return 0;
    }
}

uint32_t ipv4FromText(const char* text)
{
    if (!text) return 0;
    const char* p = text;
    if (*p == '[') ++p;
    uint32_t result = 0;
    for (int part = 0; part < 4; ++part) {
        uint32_t value = 0;
        int taken = 0;
        // A character that is no digit ends the number but not the part: the loop still runs on to
        // the separator, so the next part starts at the right place.
        while (*p && *p != '.' && *p != ']') {
            // A part has at most three characters; the rest up to the
            // separator does not count.
            if (taken < 3 && *p >= '0' && *p <= '9')
                value = value * 10 + uint32_t(*p - '0');
            else
                taken = 3;
            ++taken;
            ++p;
        }
        // A part above 255 keeps its low byte only: 999 becomes 231.
        result = (result << 8) | (value & 0xFF);
        if (*p == '.' || *p == ']') ++p;
    }
    return result;
}

// For null or empty text both outputs stay untouched, so the caller must set them beforehand.
void macFromText(const char* text, uint32_t* low, uint32_t* high)
{
    if (!text || !*text) return;
    // The copy is zero-filled, so a short text reads zeros, never past it.
    char copy[128] = {};
    std::strncpy(copy, text, 127);
    for (char& c : copy)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    uint64_t mac = 0;
    for (int group = 0; group < 6; ++group) {
        // Groups are found by position, two digits and one separator of any kind.
        // "00:11:22:33:44:55" gives low 0x22334455 and high 0x0011.
        const char* g = copy + 3 * group;
        mac = (mac << 8) | uint64_t(hexValue(g[0]) * 16 + hexValue(g[1]));
    }
    if (low) *low = static_cast<uint32_t>(mac);
    if (high) *high = static_cast<uint32_t>(mac >> 32) & 0xFFFF;
}

uint64_t memoryBudgetFor(uint64_t physical)
{
    const uint64_t gib = 1ull << 30;
    // Exactly 1 GiB still takes the smaller reserve and leaves 512 MiB; 8 GiB leaves 7 GiB.
    const uint64_t reserve = physical > gib ? gib : gib / 2;
    // A host with less than the reserve has no budget rather than a
    // wrapped-around huge one.
    return physical > reserve ? physical - reserve : 0;
}

void hostMemoryBudget(uint32_t* low, uint32_t* high)
{
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf reports failure as -1; that becomes 0 bytes here and so a budget of 0.
    uint64_t physical = (pages > 0 && pageSize > 0) ? uint64_t(pages) * uint64_t(pageSize) : 0;
    uint64_t budget = memoryBudgetFor(physical);
    if (low) *low = static_cast<uint32_t>(budget);
    if (high) *high = static_cast<uint32_t>(budget >> 32);
}

uint32_t packVersionPair(uint16_t a, uint16_t b, uint32_t c)
{
    // The low half of c goes above b: a 100, b 5, c 2 gives 0x00020005.
    return (a >= 100 && b != 0) ? (c & 0xFFFFu) * 65536u + b : 0;
}

uint32_t modelGranule(uint32_t model)
{
    if (oneOf(model, {37, 41, 44})) return 16;
    if (oneOf(model, {42, 43, 45})) return 64;
    return 32;
}

uint32_t packedBytes10(uint32_t count)
{
    // Rounds up to whole bytes, so 5 samples need 7. The 64-bit product keeps large counts from
    // wrapping.
    return uint32_t((uint64_t(count) * 10 + 7) / 8);
}
uint32_t packedBytes12(uint32_t count)
{
    return uint32_t((uint64_t(count) * 12 + 7) / 8);
}

namespace {

// Four samples fill five bytes, lowest bits first: sample i starts at bit 10 * i. packGroup10 must
// keep the same layout.
void unpackGroup10(const uint8_t* b, uint16_t* o)
{
    o[0] = uint16_t(b[0] + 256 * (b[1] & 3));
    o[1] = uint16_t((b[1] >> 2) + 64 * (b[2] & 15));
    o[2] = uint16_t((b[2] >> 4) + 16 * (b[3] & 63));
    o[3] = uint16_t((b[3] >> 6) + 4 * b[4]);
}

// Bits above the tenth are cut, not clamped: 1024 is stored as 0.
void packGroup10(const uint16_t* v, uint8_t* b)
{
    b[0] = uint8_t(v[0]);
    b[1] = uint8_t(((v[0] >> 8) & 3) | ((v[1] & 63) << 2));
    b[2] = uint8_t(((v[1] >> 6) & 15) | ((v[2] & 15) << 4));
    b[3] = uint8_t(((v[2] >> 4) & 63) | ((v[3] & 3) << 6));
    b[4] = uint8_t(v[3] >> 2);
}

void unpackGroup12(const uint8_t* b, uint16_t* o)
{
    o[0] = uint16_t(b[0] + 256 * (b[1] & 15));
    o[1] = uint16_t((b[1] >> 4) + 16 * b[2]);
}

// Samples 0xABC and 0x123 become the bytes BC 3A 12.
void packGroup12(const uint16_t* v, uint8_t* b)
{
    b[0] = uint8_t(v[0]);
    b[1] = uint8_t(((v[0] >> 8) & 15) | ((v[1] & 15) << 4));
    b[2] = uint8_t(v[1] >> 4);
}

} // namespace

uint32_t unpack10Bit(const uint8_t* in, uint16_t* out, uint32_t count)
{
    uint32_t groups = count / 4, rest = count % 4;
    for (uint32_t g = 0; g < groups; ++g)
        unpackGroup10(in + 5 * size_t(g), out + 4 * size_t(g));
    // The tail passes through local buffers, because a full group would read past the input and
    // write past the output. One, two or three samples occupy 2, 3 or 4 bytes.
    if (rest) {
        uint8_t b[5] = {};
        uint16_t o[4];
        std::memcpy(b, in + 5 * size_t(groups), (rest * 10 + 7) / 8);
        unpackGroup10(b, o);
        std::memcpy(out + 4 * size_t(groups), o, rest * sizeof(uint16_t));
    }
    return count;
}

uint32_t pack10Bit(const uint16_t* in, uint8_t* out, uint32_t count)
{
    uint32_t groups = count / 4, rest = count % 4;
    for (uint32_t g = 0; g < groups; ++g)
        packGroup10(in + 4 * size_t(g), out + 5 * size_t(g));
    if (rest) {
        // Zero-filled, so the unused bits of the last byte written are 0.
        uint16_t v[4] = {};
        uint8_t b[5];
        std::memcpy(v, in + 4 * size_t(groups), rest * sizeof(uint16_t));
        packGroup10(v, b);
        std::memcpy(out + 5 * size_t(groups), b, (rest * 10 + 7) / 8);
    }
    return count;
}

uint32_t unpack12Bit(const uint8_t* in, uint16_t* out, uint32_t count)
{
    uint32_t groups = count / 2;
    for (uint32_t g = 0; g < groups; ++g)
        unpackGroup12(in + 3 * size_t(g), out + 2 * size_t(g));
    if (count % 2) {
        const uint8_t* b = in + 3 * size_t(groups);
        // An odd last sample has only two bytes; unpackGroup12 would read a third. The upper four
        // bits of the second byte are ignored.
        out[count - 1] = uint16_t(b[0] + 256 * (b[1] & 15));
    }
    return count;
}

uint32_t pack12Bit(const uint16_t* in, uint8_t* out, uint32_t count)
{
    uint32_t groups = count / 2;
    for (uint32_t g = 0; g < groups; ++g)
        packGroup12(in + 2 * size_t(g), out + 3 * size_t(g));
    if (count % 2) {
        uint16_t v[2] = {in[count - 1], 0};
        uint8_t b[3];
        packGroup12(v, b);
        // Only two of the three bytes belong to the output, which matches packedBytes12 for an odd
        // count: 3 samples take 5 bytes.
        std::memcpy(out + 3 * size_t(groups), b, 2);
    }
    return count;
}
