/*
 * Turns raw frames of one, two, three or six bytes per pixel into three-byte display pixels, and
 * merges two raw frames into one stereo picture. The two jobs are independent: convert narrows
 * wide samples through sample16 and shifted, while compose works on raw samples and takes its
 * pixel size from bpp. No state is kept and no buffer is resized, so the caller must size the
 * output beforehand.
 */
#pragma once

// Plain, obviously-correct versions of the display conversion and the stereo
// composition, written straight from the rules with no vector tricks. The
// fast kernels are checked against these byte for byte.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ref {

// Depth counts the bits of a whole pixel, so above 16 it covers three channels: 24 gives 3 bytes,
// while 36 or 48 gives 6, a 16-bit word per channel.
inline int bpp(int depth)
{
    return depth <= 8 ? 1 : depth <= 16 ? 2 : depth <= 24 ? 3 : 6;
}

inline uint16_t sample16(const uint8_t* p, size_t index)
{
    uint16_t v;
    // Copying the bytes avoids a misaligned read, since p may have any address; the sample is in
    // host byte order.
    std::memcpy(&v, p + 2 * index, 2);
    return v;
}

inline uint8_t shifted(uint16_t v, int shift)
{
    // A large displayShift can make the shift negative, which would be undefined in C++.
    shift = std::max(shift, 0);
    const int r = v >> shift;
    return uint8_t(r > 255 ? 255 : r);
}

inline void convert(uint8_t* out, const uint8_t* in, uint32_t w, uint32_t h, int depth,
                    int displayShift, bool rgb)
{
    const size_t n = size_t(w) * h;
    for (size_t p = 0; p < n; ++p) {
        uint8_t* o = out + 3 * p;
        if (depth <= 8) {
            o[0] = o[1] = o[2] = in[p];
        } else if (depth <= 16) {
            // At depth 12 and displayShift 1 the shift is 3, so 2047 becomes 255 and brighter
            // samples saturate there.
            o[0] = o[1] = o[2] = shifted(sample16(in, p), depth - displayShift - 8);
        } else if (depth <= 24) {
            const uint8_t* i = in + 3 * p;
            if (rgb) {
                o[0] = i[2];
                o[1] = i[1];
                o[2] = i[0];
            } else {
                o[0] = i[0];
                o[1] = i[1];
                o[2] = i[2];
            }
        } else {
            // Depth 36 means 12 bits per channel, giving a shift of 4 when displayShift is 0.
            const int s = depth / 3 - displayShift - 8;
            for (int c = 0; c < 3; ++c)
                o[c] = shifted(sample16(in, 3 * p + size_t(rgb ? 2 - c : c)), s);
        }
    }
}

// Composition into `out` (which keeps its old contents where a mode writes
// nothing); a and b hold frames of w x h pixels of the depth.
inline void compose(std::vector<uint8_t>& out, const uint8_t* a, const uint8_t* b, int w, int h,
                    int depth, int mode, bool half)
{
    const size_t bp = size_t(bpp(depth));
    const size_t row = size_t(w) * bp;
    const size_t frame = row * size_t(h);
    // Odd modes are the even ones with the two frames swapped.
    const uint8_t* first = (mode & 1) ? b : a;
    const uint8_t* second = (mode & 1) ? a : b;
    const int bits = depth > 16 ? depth / 3 : depth;
    const uint32_t maxValue = bits >= 16 ? 0xFFFF : (1u << bits) - 1;
    auto blend = [&] {
        if (bp == 1 || bp == 3) {
            // Each sample is shifted before the sum, so fractions drop separately: 255 and 255
            // give 127 + 63 = 190.
            for (size_t i = 0; i < frame; ++i)
                out[i] = uint8_t(std::min<uint32_t>(std::min(maxValue, 255u),
                                                    (first[i] >> 1) + (second[i] >> 2)));
        } else {
            for (size_t i = 0; i < frame / 2; ++i) {
                const uint16_t v = uint16_t(std::min<uint32_t>(
                    maxValue, (sample16(first, i) >> 1) + (sample16(second, i) >> 2)));
                std::memcpy(&out[2 * i], &v, 2);
            }
        }
    };
    switch (mode) {
    case 0:
    case 1:
        for (int r = 0; r < h; ++r)
            for (size_t x = 0; x < row; ++x)
                out[r * row + x] = ((r % 2) ? second : first)[r * row + x];
        break;
    case 2:
    case 3:
        if (bp == 3 || bp == 6) {
            for (size_t p = 0; p < size_t(w) * h; ++p)
                for (size_t k = 0; k < bp; ++k) {
                    const bool red = k >= 2 * bp / 3; // last sample of the pixel
                    out[p * bp + k] = (red ? first : second)[p * bp + k];
                }
        } else {
            // One-channel pixels have no red sample to pick out, so they are blended as in modes 4
            // and 5.
            blend();
        }
        break;
    case 4:
    case 5:
        blend();
        break;
    case 6:
    case 7:
        // Without half, modes 6 to 9 write two frames' worth of bytes, so out must hold twice the
        // input size.
        if (!half) {
            for (size_t i = 0; i < frame; ++i) {
                out[i] = first[i];
                out[frame + i] = second[i];
            }
        } else {
            // Keeps even source rows only; with an odd h the last output row stays untouched.
            for (int r = 0; r < h / 2; ++r)
                for (size_t x = 0; x < row; ++x) {
                    out[r * row + x] = first[2 * r * row + x];
                    out[(h / 2 + r) * row + x] = second[2 * r * row + x];
                }
        }
        break;
    case 8:
    case 9:
        for (int r = 0; r < h; ++r) {
            if (!half) {
                for (size_t x = 0; x < row; ++x) {
                    out[2 * r * row + x] = first[r * row + x];
                    out[2 * r * row + row + x] = second[r * row + x];
                }
            } else {
                // Keeps even source pixels only; with an odd w the last pixel of each output row
                // stays untouched.
                const int halfW = w / 2;
                for (int p = 0; p < halfW; ++p)
                    for (size_t k = 0; k < bp; ++k) {
                        out[r * row + p * bp + k] = first[r * row + 2 * p * bp + k];
                        out[r * row + (halfW + p) * bp + k] = second[r * row + 2 * p * bp + k];
                    }
            }
        }
        break;
    default:
        break;
    }
}

} // namespace ref
