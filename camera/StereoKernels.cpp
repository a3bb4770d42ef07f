#include "StereoKernels.h"

#include "PixelSimd.h"

#include <cstring>
#include <type_traits>

using namespace pixelsimd;

namespace stereokernels {

KXV_PIXEL_CLONES
void blend8(uint8_t* out, const uint8_t* a, const uint8_t* b, size_t bytes, uint8_t maxValue)
{
    for (size_t i = 0; i < bytes; ++i) {
        const uint8_t v = uint8_t((a[i] >> 1) + (b[i] >> 2));
        out[i] = v > maxValue ? maxValue : v;
    }
}

KXV_PIXEL_CLONES
void blend16(uint16_t* out, const uint16_t* a, const uint16_t* b, size_t samples,
             uint16_t maxValue)
{
    for (size_t i = 0; i < samples; ++i) {
        const uint16_t v = uint16_t((a[i] >> 1) + (b[i] >> 2));
        out[i] = v > maxValue ? maxValue : v;
    }
}

// Byte masks over 48 bytes (16 pixels of 3 bytes, 8 pixels of 6): set where
// the byte belongs to the red sample, which comes from the first camera.
static const uint8_t kRedMask3[48] = {
    0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0,
    0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0,
    0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF};
static const uint8_t kRedMask6[48] = {
    0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0,
    0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0,
    0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF};

KXV_PIXEL_CLONES
void anaglyph(uint8_t* out, const uint8_t* first, const uint8_t* second, size_t pixels, int bpp)
{
    const uint8_t* mask = bpp == 6 ? kRedMask6 : kRedMask3;
    const size_t bytes = pixels * size_t(bpp);
    const u8x16 m0 = load<u8x16>(mask), m1 = load<u8x16>(mask + 16), m2 = load<u8x16>(mask + 32);
    size_t i = 0;
    for (; i + 48 <= bytes; i += 48) {
        store(out + i, (load<u8x16>(first + i) & m0) | (load<u8x16>(second + i) & ~m0));
        store(out + i + 16,
              (load<u8x16>(first + i + 16) & m1) | (load<u8x16>(second + i + 16) & ~m1));
        store(out + i + 32,
              (load<u8x16>(first + i + 32) & m2) | (load<u8x16>(second + i + 32) & ~m2));
    }
    for (size_t j = 0; i < bytes; ++i, ++j)
        out[i] = mask[j] ? first[i] : second[i];
}

// The three kept pixels of a 16-byte load of three-byte pixels, then filler.
#define KXV_KEEP3 0, 1, 2, 6, 7, 8, 12, 13, 14, 15, 15, 15, 15, 15, 15, 15

KXV_PIXEL_CLONES
void decimate2(uint8_t* out, const uint8_t* in, size_t outPixels, int bpp)
{
    if (bpp != 1 && bpp != 2 && bpp != 3 && bpp != 6)
        return;
    const size_t outBytes = outPixels * size_t(bpp);
    const size_t inBytes = 2 * outBytes;
    size_t o = 0, i = 0;
    // Each step stores 16 bytes but keeps only `step` of them; the next step
    // overwrites the rest, and the loop stops while a store still fits.
    switch (bpp) {
    case 1: {
        for (; o + 16 <= outBytes; o += 16, i += 32)
            store(out + o, KXV_SHUFFLE2(load<u8x16>(in + i), load<u8x16>(in + i + 16), 0, 2, 4, 6, 8,
                                        10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30));
        break;
    }
    case 2: {
        for (; o + 16 <= outBytes; o += 16, i += 32)
            store(out + o, KXV_SHUFFLE2(load<u8x16>(in + i), load<u8x16>(in + i + 16), 0, 1, 4, 5, 8,
                                        9, 12, 13, 16, 17, 20, 21, 24, 25, 28, 29));
        break;
    }
    case 3: {
        // Three kept pixels lie within one 16-byte load: one shuffle per
        // nine bytes, four groups a step.
        for (; o + 27 + 16 <= outBytes && i + 54 + 16 <= inBytes; o += 36, i += 72) {
            const u8x16 g0 = KXV_SHUFFLE(load<u8x16>(in + i), KXV_KEEP3);
            const u8x16 g1 = KXV_SHUFFLE(load<u8x16>(in + i + 18), KXV_KEEP3);
            const u8x16 g2 = KXV_SHUFFLE(load<u8x16>(in + i + 36), KXV_KEEP3);
            const u8x16 g3 = KXV_SHUFFLE(load<u8x16>(in + i + 54), KXV_KEEP3);
            store(out + o, g0);
            store(out + o + 9, g1);
            store(out + o + 18, g2);
            store(out + o + 27, g3);
        }
        break;
    }
    case 6:
        // A kept pixel is six bytes: eight-byte moves, each overwriting the
        // previous one's two spare bytes; the last pixel goes by the tail.
        for (; o + 8 <= outBytes; o += 6, i += 12) {
            uint64_t v;
            std::memcpy(&v, in + i, 8);
            std::memcpy(out + o, &v, 8);
        }
        break;
    default:
        break;
    }
    // The row's last few pixels, with the copy size known to the compiler
    // (a library call per pixel would cost more than the vector part).
    auto tail = [&](auto size) {
        constexpr size_t b = decltype(size)::value;
        for (; o < outBytes; o += b, i += 2 * b)
            std::memcpy(out + o, in + i, b);
    };
    switch (bpp) {
    case 1:
        tail(std::integral_constant<size_t, 1>());
        break;
    case 2:
        tail(std::integral_constant<size_t, 2>());
        break;
    case 3:
        tail(std::integral_constant<size_t, 3>());
        break;
    default:
        tail(std::integral_constant<size_t, 6>());
        break;
    }
}

} // namespace stereokernels
