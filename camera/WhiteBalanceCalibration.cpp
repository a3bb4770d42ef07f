/*
 * Holds a table of white balance matrices, each tied to a colour temperature, and blends
 * neighbouring entries for positions in between. read() takes the table from a block and looks for
 * the position closest to the matrix now in use; setPosition() goes the other way and delivers a
 * matrix in fixed point. Both rely on matrixAt() for the blending, and setPosition() refuses to
 * work until read() has found a valid table.
 */
#include "WhiteBalanceCalibration.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Within an entry: colour temperature at +64, the matrix as nine doubles at +76.
static constexpr size_t kKelvinOffset = 64;
static constexpr size_t kMatrixOffset = 76;

// Offset 76 is no multiple of 8, so the double is copied out rather than read through a pointer
// that could be misaligned.
double WhiteBalanceCalibration::entryValue(int entry, int index) const
{
    double v;
    std::memcpy(&v, m_entries.data() + size_t(entry) * kEntryBytes + kMatrixOffset + size_t(index) * 8, 8);
    return v;
}

uint32_t WhiteBalanceCalibration::entryKelvin(int entry) const
{
    uint32_t v;
    std::memcpy(&v, m_entries.data() + size_t(entry) * kEntryBytes + kKelvinOffset, 4);
    return v;
}

bool WhiteBalanceCalibration::read(bool readOk, const uint8_t* block, size_t bytes,
                                   const uint32_t currentFixed[9])
{
    uint32_t tag = 0;
    if (readOk && block && bytes >= 4 + m_entries.size())
        std::memcpy(&tag, block, 4);
    // Without the right tag, the entries and m_valid stay as they were, so a table loaded earlier
    // remains in use.
    if (tag == kTag) {
        std::memcpy(m_entries.data(), block + 4, m_entries.size());
        m_valid = false;
        // One entry is enough if none of its three diagonal values is 0 or 1; blank and identity
        // matrices do not count.
        for (int e = 0; e < kEntries && !m_valid; ++e) {
            const double d[3] = {entryValue(e, 0), entryValue(e, 4), entryValue(e, 8)};
            m_valid = std::all_of(d, d + 3, [](double v) { return v != 0.0 && v != 1.0; });
        }
    }
    m_position = 0;
    if (!m_valid)
        return false;
    double current[9];
    for (int i = 0; i < 9; ++i)
        current[i] = double(int32_t(currentFixed[i])) / 65536.0; // signed 16.16
    double best = 0.0;
    for (int p = 0; p <= kMaxPosition; ++p) {
        double m[9];
        matrixAt(p, m);
        double distance = 0.0;
        for (int i = 0; i < 9; ++i)
            distance += (current[i] - m[i]) * (current[i] - m[i]);
        // The strict comparison keeps the lowest position on a tie.
        if (p == 0 || distance < best) {
            best = distance;
            m_position = p;
        }
    }
    return true;
}

void WhiteBalanceCalibration::temperatures(uint32_t kelvin[4]) const
{
    for (int e = 0; e < kEntries; ++e)
        kelvin[e] = entryKelvin(e);
}

void WhiteBalanceCalibration::matrixAt(int position, double matrix[9], uint32_t* kelvin) const
{
    // Past 90 there is no next entry to move towards.
    position = std::clamp(position, 0, kMaxPosition);
    // Entries lie 30 positions apart: 45 gives k = 1 and f = 15, halfway between entries 1 and 2.
    // When f is 0 the next entry is not read, which matters at the last one.
    const int k = position / 30;
    const int f = position - 30 * k;
    for (int i = 0; i < 9; ++i) {
        const double a = entryValue(k, i);
        matrix[i] = f == 0 ? a : a + (entryValue(k + 1, i) - a) * f / 30.0;
    }
    if (kelvin) {
        // Signed arithmetic lets the temperature fall towards the next entry: from 5000 to 4000 at
        // f = 15 gives 4500.
        const int64_t t = entryKelvin(k);
        *kelvin = f == 0 ? uint32_t(t) : uint32_t(t + (int64_t(entryKelvin(k + 1)) - t) * f / 30);
    }
}

bool WhiteBalanceCalibration::setPosition(int position, uint32_t fixed[9])
{
    if (!m_valid)
        return false;
    position = std::clamp(position, 0, kMaxPosition);
    double m[9];
    matrixAt(position, m);
    for (int i = 0; i < 9; ++i) {
        // The entries are the camera's raw doubles: a value that is not a
        // number passes any clamp and has no fixed-point form, so it goes as 0.
        const double v = m[i] * 65536.0;
        // 1.5 becomes 98304, and -1.0 becomes 0xFFFF0000. Clamping comes before the cast because
        // converting an out-of-range double to int32_t is undefined.
        fixed[i] = std::isnan(v) ? 0u : uint32_t(int32_t(std::clamp(v, -2147483648.0, 2147483647.0)));
    }
    m_position = position;
    return true;
}
