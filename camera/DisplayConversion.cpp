#include "DisplayConversion.h"

#include "PixelSimd.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(KXV_PIXEL_AVX2)
#include <immintrin.h>
#endif

using namespace pixelsimd;

int rawBytesPerPixel(int depth)
{
    if (depth <= 8)
        return 1;
    if (depth <= 16)
        return 2;
    if (depth <= 24)
        return 3;
    return 6;
}

int displayShiftFor(int depth, int displayShift)
{
    const int channelDepth = depth > 24 ? depth / 3 : depth;
    // A 16-bit sample never needs more than 15 to reach 8 bits; more would be
    // an undefined shift on the vector lanes.
    return std::clamp(channelDepth - displayShift - 8, 0, 15);
}

namespace pixelkernels {

// The expansion of 16 grey bytes into 48 display bytes: three shuffles of the
// same register, the classic way to widen 1 -> 3 without a scalar loop.
static inline void storeGrey16Px(uint8_t* out, u8x16 v)
{
    store(out, KXV_SHUFFLE(v, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5));
    store(out + 16, KXV_SHUFFLE(v, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10));
    store(out + 32, KXV_SHUFFLE(v, 10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15));
}

// Sixteen 16-bit samples shifted, clipped at 255 and packed into one register.
// With a shift of at least 1 every sample is below 0x8000, so the signed
// saturating pack clips at 255 by itself; only an unshifted sample needs the
// explicit clip first. `clip` is constant in every loop that calls this.
static inline u8x16 narrow16(u16x8 a, u16x8 b, int shift, bool clip)
{
#if defined(__SSE2__)
    const __m128i count = _mm_cvtsi32_si128(shift);
    __m128i x = _mm_srl_epi16(reinterpret_cast<__m128i>(a), count);
    __m128i y = _mm_srl_epi16(reinterpret_cast<__m128i>(b), count);
    if (clip) {
        const __m128i top = _mm_set1_epi16(255);
        x = _mm_sub_epi16(x, _mm_subs_epu16(x, top)); // min(x, 255), unsigned
        y = _mm_sub_epi16(y, _mm_subs_epu16(y, top));
    }
    return reinterpret_cast<u8x16>(_mm_packus_epi16(x, y));
#else
    (void)clip;
    const u16x8 top = {255, 255, 255, 255, 255, 255, 255, 255};
    a >>= shift;
    b >>= shift;
    a = a > top ? top : a;
    b = b > top ? top : b;
    return KXV_SHUFFLE2(reinterpret_cast<u8x16>(a), reinterpret_cast<u8x16>(b), 0, 2, 4, 6, 8, 10,
                        12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
#endif
}

// Swapping the first and third byte of three-byte pixels works on windows of
// five whole pixels (15 bytes): one shuffle each, no pixel split between
// registers. Each 16-byte store leaves one spare byte that the next store
// overwrites, so the loops keep 15 bytes of room behind every step.
#define KXV_SWAP5 2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15

// 48 bytes (16 pixels) held in three registers, stored swapped.
static inline void storeSwapped48(uint8_t* out, u8x16 p0, u8x16 p1, u8x16 p2)
{
    const u8x16 w1 = KXV_SHUFFLE2(p0, p1, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30);
    const u8x16 w2 = KXV_SHUFFLE2(p1, p2, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29);
    store(out, KXV_SHUFFLE(p0, KXV_SWAP5));
    store(out + 15, KXV_SHUFFLE(w1, KXV_SWAP5));
    store(out + 30, KXV_SHUFFLE(w2, KXV_SWAP5));
    store(out + 45, KXV_SHUFFLE(p2, 15, 14, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
}

static inline uint8_t clip8(uint32_t v)
{
    return v > 255 ? 255 : uint8_t(v);
}

KXV_PIXEL_CLONES
void grey8ToDisplay(uint8_t* out, const uint8_t* in, size_t pixels)
{
    size_t i = 0;
    for (; i + 16 <= pixels; i += 16, out += 48)
        storeGrey16Px(out, load<u8x16>(in + i));
    for (; i < pixels; ++i, out += 3)
        out[0] = out[1] = out[2] = in[i];
}

KXV_PIXEL_CLONES
void grey16ToDisplay(uint8_t* out, const uint16_t* in, size_t pixels, int shift)
{
    size_t i = 0;
    auto run = [&](bool clip) {
        for (; i + 16 <= pixels; i += 16, out += 48)
            storeGrey16Px(out, narrow16(load<u16x8>(in + i), load<u16x8>(in + i + 8), shift, clip));
    };
    shift == 0 ? run(true) : run(false);
    for (; i < pixels; ++i, out += 3)
        out[0] = out[1] = out[2] = clip8(in[i] >> shift);
}

KXV_PIXEL_CLONES
void bgr24ToRgb24(uint8_t* out, const uint8_t* in, size_t pixels)
{
    size_t i = 0;
    // Fifteen pixels a step; its last load and store reach one byte into the
    // sixteenth pixel.
    for (; i + 16 <= pixels; i += 15, in += 45, out += 45) {
        store(out, KXV_SHUFFLE(load<u8x16>(in), KXV_SWAP5));
        store(out + 15, KXV_SHUFFLE(load<u8x16>(in + 15), KXV_SWAP5));
        store(out + 30, KXV_SHUFFLE(load<u8x16>(in + 30), KXV_SWAP5));
    }
    for (; i < pixels; ++i, in += 3, out += 3) {
        const uint8_t b = in[0];
        out[0] = in[2];
        out[1] = in[1];
        out[2] = b;
    }
}

#if defined(KXV_PIXEL_AVX2)
// 16-bit samples to bytes, 32 a step: shift, clip at 255, pack. The pack works
// within each 128-bit lane, so the two middle quarters trade places after it.
// Only an unshifted sample can reach the signed pack's sign bit: the clip is
// needed for shift 0 alone.
template <bool Clip>
__attribute__((target("avx2"))) static size_t narrowAvx2(uint8_t* out, const uint16_t* in,
                                                         size_t samples, int shift)
{
    const __m128i count = _mm_cvtsi32_si128(shift);
    const __m256i top = _mm256_set1_epi16(255);
    size_t i = 0;
    for (; i + 32 <= samples; i += 32) {
        __m256i a =
            _mm256_srl_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i)), count);
        __m256i b = _mm256_srl_epi16(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i + 16)), count);
        if (Clip) {
            a = _mm256_min_epu16(a, top);
            b = _mm256_min_epu16(b, top);
        }
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), packed);
    }
    return i;
}

static size_t narrowSamplesAvx2(uint8_t* out, const uint16_t* in, size_t samples, int shift)
{
    return shift == 0 ? narrowAvx2<true>(out, in, samples, shift)
                      : narrowAvx2<false>(out, in, samples, shift);
}

// 32 samples narrowed as above into one register, in order.
template <bool Clip>
__attribute__((target("avx2"))) static inline __m256i narrow32(const uint16_t* in, __m128i count)
{
    __m256i a = _mm256_srl_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in)), count);
    __m256i b = _mm256_srl_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 16)), count);
    if (Clip) {
        const __m256i top = _mm256_set1_epi16(255);
        a = _mm256_min_epu16(a, top);
        b = _mm256_min_epu16(b, top);
    }
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
}

// Each byte of v from itself, or from two bytes on (where `next` is set) or
// two bytes back (where `prev` is set); `after` holds the lanes from v's
// second on, `before` those up to v's first.
__attribute__((target("avx2"))) static inline __m256i tradeOuterBytes(__m256i v, __m256i after,
                                                                      __m256i before, __m256i next,
                                                                      __m256i prev)
{
    const __m256i plus2 = _mm256_alignr_epi8(after, v, 2);
    const __m256i minus2 = _mm256_alignr_epi8(v, before, 14);
    return _mm256_blendv_epi8(_mm256_blendv_epi8(v, plus2, next), minus2, prev);
}

// The same narrowing with the first and third byte of every pixel traded,
// 32 pixels (three registers) a step. A pixel's outer bytes are two apart,
// so every byte comes from itself or from the bytes two before or after it,
// which may sit in the neighbouring 128-bit lane: those two neighbours are
// built per register from the lanes around it and picked by fixed masks
// (96 bytes hold whole pixels, so a step needs nothing of the next).
template <bool Clip>
__attribute__((target("avx2"))) static size_t swapNarrowAvx2(uint8_t* out, const uint16_t* in,
                                                             size_t pixels, int shift)
{
    const __m128i count = _mm_cvtsi32_si128(shift);
    alignas(32) uint8_t takeNext[3][32];
    alignas(32) uint8_t takePrevious[3][32];
    for (int r = 0; r < 3; ++r)
        for (int j = 0; j < 32; ++j) {
            const int phase = (32 * r + j) % 3;
            takeNext[r][j] = phase == 0 ? 0x80 : 0;
            takePrevious[r][j] = phase == 2 ? 0x80 : 0;
        }
    const auto* next = reinterpret_cast<const __m256i*>(takeNext);
    const auto* prev = reinterpret_cast<const __m256i*>(takePrevious);
    const __m256i nextA = _mm256_load_si256(next), nextB = _mm256_load_si256(next + 1),
                  nextC = _mm256_load_si256(next + 2);
    const __m256i prevA = _mm256_load_si256(prev), prevB = _mm256_load_si256(prev + 1),
                  prevC = _mm256_load_si256(prev + 2);
    size_t i = 0;
    for (; i + 32 <= pixels; i += 32, in += 96, out += 96) {
        const __m256i a = narrow32<Clip>(in, count);
        const __m256i b = narrow32<Clip>(in + 32, count);
        const __m256i c = narrow32<Clip>(in + 64, count);
        // Lanes 0..5 are a.lo a.hi b.lo b.hi c.lo c.hi; the first half of
        // l00 and the second of l55 are never picked.
        const __m256i l00 = _mm256_permute2x128_si256(a, a, 0x00);
        const __m256i l12 = _mm256_permute2x128_si256(a, b, 0x21);
        const __m256i l34 = _mm256_permute2x128_si256(b, c, 0x21);
        const __m256i l55 = _mm256_permute2x128_si256(c, c, 0x11);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), tradeOuterBytes(a, l12, l00, nextA, prevA));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32), tradeOuterBytes(b, l34, l12, nextB, prevB));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 64), tradeOuterBytes(c, l55, l34, nextC, prevC));
    }
    return i;
}

static bool haveAvx2()
{
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

KXV_PIXEL_CLONES
void bgr48ToBgr24(uint8_t* out, const uint16_t* in, size_t pixels, int shift)
{
    size_t i = 0;
#if defined(KXV_PIXEL_AVX2)
    if (haveAvx2()) {
        // Three samples a pixel, each narrowed on its own: one plane of samples.
        const size_t done = narrowSamplesAvx2(out, in, pixels * 3, shift) / 3;
        i = done;
        in += done * 3;
        out += done * 3;
    }
#endif
    auto run = [&](bool clip) {
        for (; i + 16 <= pixels; i += 16, in += 48, out += 48) {
            store(out, narrow16(load<u16x8>(in), load<u16x8>(in + 8), shift, clip));
            store(out + 16, narrow16(load<u16x8>(in + 16), load<u16x8>(in + 24), shift, clip));
            store(out + 32, narrow16(load<u16x8>(in + 32), load<u16x8>(in + 40), shift, clip));
        }
    };
    shift == 0 ? run(true) : run(false);
    for (; i < pixels; ++i, in += 3, out += 3) {
        out[0] = clip8(in[0] >> shift);
        out[1] = clip8(in[1] >> shift);
        out[2] = clip8(in[2] >> shift);
    }
}

KXV_PIXEL_CLONES
void bgr48ToRgb24(uint8_t* out, const uint16_t* in, size_t pixels, int shift)
{
    size_t i = 0;
#if defined(KXV_PIXEL_AVX2)
    if (haveAvx2()) {
        i = shift == 0 ? swapNarrowAvx2<true>(out, in, pixels, shift)
                       : swapNarrowAvx2<false>(out, in, pixels, shift);
        in += i * 3;
        out += i * 3;
    }
#endif
    auto run = [&](bool clip) {
        for (; i + 16 + 5 <= pixels; i += 16, in += 48, out += 48) {
            const u8x16 p0 = narrow16(load<u16x8>(in), load<u16x8>(in + 8), shift, clip);
            const u8x16 p1 = narrow16(load<u16x8>(in + 16), load<u16x8>(in + 24), shift, clip);
            const u8x16 p2 = narrow16(load<u16x8>(in + 32), load<u16x8>(in + 40), shift, clip);
            storeSwapped48(out, p0, p1, p2);
        }
    };
    shift == 0 ? run(true) : run(false);
    for (; i < pixels; ++i, in += 3, out += 3) {
        out[0] = clip8(in[2] >> shift);
        out[1] = clip8(in[1] >> shift);
        out[2] = clip8(in[0] >> shift);
    }
}

} // namespace pixelkernels

static void convert(uint8_t* out, const uint8_t* in, uint32_t width, uint32_t height, int depth,
                    uint32_t displayShift, bool rgb)
{
    const size_t pixels = size_t(width) * height;
    if (!out || !in || pixels == 0)
        return;
    const int shift = displayShiftFor(depth, int(std::min<uint32_t>(displayShift, 64)));
    // Raw 16-bit frames come from buffers the SDK filled as u16, so they are
    // 2-byte aligned; the kernels read them through memcpy-style loads anyway.
    const auto* in16 = reinterpret_cast<const uint16_t*>(in);
    switch (rawBytesPerPixel(depth)) {
    case 1:
        pixelkernels::grey8ToDisplay(out, in, pixels);
        break;
    case 2:
        pixelkernels::grey16ToDisplay(out, in16, pixels, shift);
        break;
    case 3:
        if (rgb)
            pixelkernels::bgr24ToRgb24(out, in, pixels);
        else
            std::memcpy(out, in, pixels * 3);
        break;
    default:
        if (rgb)
            pixelkernels::bgr48ToRgb24(out, in16, pixels, shift);
        else
            pixelkernels::bgr48ToBgr24(out, in16, pixels, shift);
        break;
    }
}

void toRgb8(uint8_t* out, const uint8_t* in, uint32_t width, uint32_t height, int depth,
            uint32_t displayShift)
{
    convert(out, in, width, height, depth, displayShift, true);
}

void toBgr8(uint8_t* out, const uint8_t* in, uint32_t width, uint32_t height, int depth,
            uint32_t displayShift)
{
    convert(out, in, width, height, depth, displayShift, false);
}

int displayWindowShift(int depth, int displayWindow)
{
    if (depth == 8 || depth == 24)
        return 0;
    if (displayWindow == 1 || displayWindow == 2)
        return displayWindow;
    return displayWindow == 4 ? 1 : 0;
}

void convertForView(uint8_t* out, const uint8_t* in, uint32_t width, uint32_t height, int depth,
                    int displayWindow, bool rasterView)
{
    const uint32_t shift = uint32_t(displayWindowShift(depth, displayWindow));
    if (rasterView)
        toRgb8(out, in, width, height, depth, shift);
    else
        toBgr8(out, in, width, height, depth, shift);
}
