#include "BilinearScaler.h"

#include <libyuv/convert_argb.h>
#include <libyuv/planar_functions.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Where output pixel i's centre falls in the source, in 1/2^16 source pixels,
// held to the outermost centres (edges repeat rather than fade).
int64_t sourcePosition(int i, int srcSize, int dstSize)
{
    const int64_t pos = ((2 * int64_t(i) + 1) * srcSize * 65536) / (2 * int64_t(dstSize)) - 32768;
    return std::clamp<int64_t>(pos, 0, int64_t(srcSize - 1) * 65536);
}

inline uint8_t blend(uint8_t a, uint8_t b, int w)
{
    return uint8_t(a + (((b - a) * w + 64) >> 7));
}

} // namespace

void BilinearScaler::prepareColumns(int srcWidth, int dstWidth)
{
    if (srcWidth == m_srcWidth && dstWidth == m_dstWidth) return;
    m_srcWidth = srcWidth;
    m_dstWidth = dstWidth;
    m_columns.resize(size_t(dstWidth));
    m_weights.resize(size_t(dstWidth) * 4);
    for (int x = 0; x < dstWidth; ++x) {
        const int64_t pos = sourcePosition(x, srcWidth, dstWidth);
        int left = int(pos >> 16);
        int weight = int(((pos & 0xffff) + 256) >> 9);
        // Every pair read is inside the row: the last pixel is taken as the
        // right one of the pair before it.
        if (left >= srcWidth - 1 && srcWidth > 1) {
            left = srcWidth - 2;
            weight = 128;
        }
        if (srcWidth == 1) weight = 0;
        m_columns[size_t(x)] = 4 * left;
        for (int c = 0; c < 4; ++c)
            m_weights[size_t(x) * 4 + c] = int16_t(weight);
    }
    // A source of one pixel has no pair to read: its row is widened by a copy
    // of that pixel (see scale()).
}

void BilinearScaler::filterRow(const uint8_t* row, uint8_t* out) const
{
    const int count = m_dstWidth;
    const int32_t* columns = m_columns.data();
    const int16_t* weights = m_weights.data();
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(64);
    for (; x + 4 <= count; x += 4) {
        // Four pairs (left, right) of pixels, regrouped as the four lefts and
        // the four rights.
        const __m128i p0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[x]));
        const __m128i p1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[x + 1]));
        const __m128i p2 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[x + 2]));
        const __m128i p3 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[x + 3]));
        const __m128 q01 = _mm_castsi128_ps(_mm_unpacklo_epi64(p0, p1));
        const __m128 q23 = _mm_castsi128_ps(_mm_unpacklo_epi64(p2, p3));
        const __m128i lefts = _mm_castps_si128(_mm_shuffle_ps(q01, q23, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i rights = _mm_castps_si128(_mm_shuffle_ps(q01, q23, _MM_SHUFFLE(3, 1, 3, 1)));
        const __m128i w01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 4 * x));
        const __m128i w23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 4 * x + 8));
        const __m128i a01 = _mm_unpacklo_epi8(lefts, zero);
        const __m128i a23 = _mm_unpackhi_epi8(lefts, zero);
        const __m128i d01 = _mm_sub_epi16(_mm_unpacklo_epi8(rights, zero), a01);
        const __m128i d23 = _mm_sub_epi16(_mm_unpackhi_epi8(rights, zero), a23);
        const __m128i r01 =
            _mm_add_epi16(a01, _mm_srai_epi16(_mm_add_epi16(_mm_mullo_epi16(d01, w01), half), 7));
        const __m128i r23 =
            _mm_add_epi16(a23, _mm_srai_epi16(_mm_add_epi16(_mm_mullo_epi16(d23, w23), half), 7));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), _mm_packus_epi16(r01, r23));
    }
#endif
    for (; x < count; ++x) {
        const uint8_t* a = row + columns[x];
        const int w = weights[4 * x];
        for (int c = 0; c < 4; ++c)
            out[4 * x + c] = blend(a[c], a[4 + c], w);
    }
}

const uint8_t* BilinearScaler::blendRows(const uint8_t* src, int srcStride, size_t rowBytes,
                                         int srcHeight, int y, int dstHeight, uint8_t* into) const
{
    const int64_t pos = sourcePosition(y, srcHeight, dstHeight);
    const int top = int(pos >> 16);
    const int weight = int(((pos & 0xffff) + 128) >> 8); // 256ths
    const uint8_t* upper = src + size_t(top) * size_t(srcStride);
    if (weight == 0 || top + 1 >= srcHeight) return upper;
    if (weight >= 256) return upper + srcStride;
    libyuv::InterpolatePlane(upper, srcStride, upper + srcStride, srcStride, into, int(rowBytes),
                             int(rowBytes), 1, weight);
    return into;
}

void BilinearScaler::scale(const uint8_t* src, int srcStride, int srcWidth, int srcHeight,
                           uint8_t* dst, int dstStride, int dstWidth, int dstHeight)
{
    if (!src || !dst || srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    prepareColumns(srcWidth, dstWidth);
    const size_t rowBytes = size_t(srcWidth) * 4;
    // Room for widening a one-pixel row into the pair the columns read.
    m_row.resize(std::max<size_t>(rowBytes, 8));
    for (int y = 0; y < dstHeight; ++y) {
        const uint8_t* row = blendRows(src, srcStride, rowBytes, srcHeight, y, dstHeight, m_row.data());
        if (srcWidth == 1) {
            std::memcpy(m_row.data(), row, 4);
            std::memcpy(m_row.data() + 4, row, 4);
            row = m_row.data();
        }
        filterRow(row, dst + size_t(y) * size_t(dstStride));
    }
}

void BilinearScaler::scaleRgb(const uint8_t* src, int srcStride, int srcWidth, int srcHeight,
                              uint8_t* dst, int dstStride, int dstWidth, int dstHeight)
{
    if (!src || !dst || srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    prepareColumns(srcWidth, dstWidth);
    // Rows are blended as bytes and widened to words one at a time, while
    // they are in the cache: a whole frame of words is never written.
    const size_t rowBytes = size_t(srcWidth) * 3;
    m_rgbRow.resize(rowBytes);
    m_row.resize(std::max<size_t>(size_t(srcWidth) * 4, 8));
    for (int y = 0; y < dstHeight; ++y) {
        const uint8_t* row = blendRows(src, srcStride, rowBytes, srcHeight, y, dstHeight, m_rgbRow.data());
        libyuv::RAWToARGB(row, int(rowBytes), m_row.data(), srcWidth * 4, srcWidth, 1);
        if (srcWidth == 1) std::memcpy(m_row.data() + 4, m_row.data(), 4);
        filterRow(m_row.data(), dst + size_t(y) * size_t(dstStride));
    }
}
