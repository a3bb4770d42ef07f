/*
 * Computes figures from one image at a time and keeps nothing between calls; results go back
 * through references, output arrays or a caller's record. Mean luma, mean colour and white balance
 * read the 8-bit display image, while the histogram and waveform read the raw frame and branch on
 * its bit depth. Region measurements are cut to or tested against the image before any pixel is
 * read. The grid alignment clamps first and then works in scaled grid units. The histogram turns
 * each row into bin indices, counts them, and merges the counts after the last row.
 */
#include "ImageMeasure.h"

#include "DisplayConversion.h"
#include "PixelSimd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

int zoomRegionValue(int value, int zoomPercent)
{
    // Only this path can return an odd value; at other zooms the low bit is cleared, so 75 percent
    // of 101 gives 75 and then 74.
    if (zoomPercent == 100)
        return value;
    // The product is taken in 64 bits so a large coordinate times the percentage cannot overflow
    // int.
    return int(int64_t(zoomPercent) * value / 100) & ~1;
}

bool imageRegion(const DisplayImage& image, int& x, int& y, int& w, int& h, int zoomPercent)
{
    x = zoomRegionValue(x, zoomPercent);
    y = zoomRegionValue(y, zoomPercent);
    w = zoomRegionValue(w, zoomPercent);
    h = zoomRegionValue(h, zoomPercent);
    // Tested before the cuts below, so width - x and height - y are at least 1 there. On failure x
    // and y stay zoomed; only the size is zeroed.
    if (!image.data || x < 0 || y < 0 || w <= 0 || h <= 0 || x >= image.width || y >= image.height) {
        w = h = 0;
        return false;
    }
    // Compares against the space left instead of forming x + w, which could overflow for a huge w.
    w = std::min(w, image.width - x);
    h = std::min(h, image.height - y);
    return true;
}

int averageLuma(const DisplayImage& image, int x, int y, int w, int h, int zoomPercent)
{
    // The region arrives by value, so zooming and cutting leave the caller's copy alone. Success
    // also guarantees w and h are positive, which the division at the end needs.
    if (!imageRegion(image, x, y, w, h, zoomPercent))
        return 0;
    uint64_t sum = 0;
    for (int r = 0; r < h; ++r) {
        // The + 1 selects the middle byte, which is green in both display orders, so no order flag
        // is needed.
        const uint8_t* p = image.data + (size_t(y + r) * image.width + x) * 3 + 1;
        for (int c = 0; c < w; ++c)
            sum += p[3 * c];
    }
    return int(sum / (uint64_t(w) * h));
}

// One axis of clampRegion.
static void clampAxis(int& pos, int& extent, int size)
{
    // A start outside the image goes to 0, not to the nearest edge.
    if (pos < 0 || pos >= size)
        pos = 0;
    // An empty extent becomes a centred half: a size of 1920 gives extent 960 at position 480.
    if (extent <= 0) {
        extent = size / 2;
        pos = size / 4;
    }
    if (extent > size)
        extent = size;
    // A region hanging over the end is moved back, not shortened. This must follow the extent
    // limit above, or the new position could be negative.
    if (pos > size - extent)
        pos = size - extent;
}

void clampRegion(int& x, int& y, int& w, int& h, int width, int height)
{
    clampAxis(x, w, std::max(width, 0));
    clampAxis(y, h, std::max(height, 0));
    // Rounding both down after clamping can only move the bottom edge up, so the region stays
    // inside: y 3 and h 5 become 2 and 4.
    y &= ~1;
    h &= ~1;
}

namespace {

// Converts between pixels and grid units of scale / 10000 pixels: with a scale of 20000, 1920
// pixels are 960 units. Adding 0.5 before the cast rounds to nearest for the non-negative values
// used here.
struct Grid
{
    uint32_t scale;
    int64_t g;
    int64_t toGrid(int v) const { return int64_t(double(v) * 10000.0 / scale + 0.5); }
    int fromGrid(int64_t v) const { return int(double(v) * scale / 10000.0 + 0.5); }
};

// Takes the wanted width wg and its minimum in grid units and writes pixels back. With scale
// 10000, step 32, width 1920, x 100 and w 300, x snaps to 3 steps, 96, and w to 9 steps, 288.
void alignOnGrid(int& x, int& w, int width, const Grid& grid, int64_t wg, int64_t lowest)
{
    const int64_t g = grid.g;
    const int64_t Wg = int64_t(width) * 10000 / grid.scale;
    const int64_t xc = (grid.toGrid(x) + g / 2) / g;
    if (wg >= lowest && wg < Wg)
        wg = (wg + g / 2) / g * g;
    else if (wg < lowest)
        wg = lowest;
    // Needed even after the rounding above, which can carry a width just below the limit past it.
    // A full-width region therefore need not be a multiple of the step.
    if (wg > Wg)
        wg = Wg;
    if (wg == 0)
        wg = g;
    int64_t xg = xc * g;
    // Staying inside the image wins over the grid: x moves left to whatever remains, which may lie
    // between steps.
    if (wg + xg > Wg)
        xg = Wg - wg;
    x = grid.fromGrid(std::max<int64_t>(xg, 0)) & ~1;
    w = grid.fromGrid(wg) & ~1;
}

} // namespace

void alignAERoi(int& x, int& y, int& w, int& h, int width, int height, uint32_t scale,
                uint32_t grid)
{
    // Clamping first gives the grid conversion non-negative values. Only x and w are then aligned;
    // y and h keep their even values.
    clampRegion(x, y, w, h, width, height);
    if (scale == 0 || grid == 0)
        return;
    const Grid gr{scale, int64_t(grid)};
    alignOnGrid(x, w, width, gr, gr.toGrid(w), gr.g);
}

void alignMTRoi(int& x, int& y, int& w, int& h, int width, int height, uint32_t scale,
                uint32_t grid, uint32_t gridMask)
{
    clampRegion(x, y, w, h, width, height);
    if (scale == 0 || grid == 0)
        return;
    const Grid gr{scale, int64_t(grid)};
    // The motion detector works on blocks of 8 grid steps: the width in
    // blocks goes to the nearest multiple of the step, so that a region
    // already on the grid stays as it is however often it is aligned (the
    // step added before the camera's mask cleared only the lowest bit, and
    // every alignment grew the region by half a block).
    const int64_t blocks = (gr.toGrid(w) / 8 + gr.g / 2) / gr.g * gr.g;
    // Back from blocks to grid units. With scale 10000 and step 32, w 600 is 75 blocks, rounded to
    // 64, so 512 units if the mask keeps that bit.
    const int64_t wg = (blocks & int64_t(gridMask)) * 8;
    // The minimum is one step of blocks, so a width that rounded to 0 blocks comes out as 8 steps
    // unless the image is narrower.
    alignOnGrid(x, w, width, gr, wg, 8 * gr.g);
}

bool averageColor(const DisplayImage& image, bool rasterOrder, int x, int y, int size,
                  double out[3])
{
    out[0] = out[1] = out[2] = 0.0;
    if (!image.data || size <= 0)
        return false;
    const int half = size / 2;
    // Pushes the centre right and down until the square starts at 0 or later. The far edges get no
    // such move; the test below rejects the square instead.
    const int cx = std::max(x, half);
    const int cy = std::max(y, half);
    if (!(cx < image.width - half && cy < image.height - half))
        return false;
    uint64_t sum[3] = {0, 0, 0};
    for (int r = 0; r < size; ++r) {
        const uint8_t* p = image.data + (size_t(cy - half + r) * image.width + (cx - half)) * 3;
        for (int c = 0; c < size; ++c, p += 3) {
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
        }
    }
    const double n = double(size) * size;
    // Red sits at byte 0 or 2 and blue at the other end, hence 2 - red below; out is R, G, B
    // either way.
    const int red = rasterOrder ? 0 : 2;
    out[0] = double(sum[red]) / n;
    out[1] = double(sum[1]) / n;
    out[2] = double(sum[2 - red]) / n;
    return true;
}

bool whiteBalanceAt(const DisplayImage& image, bool rasterOrder, int x, int y, uint32_t gains[3])
{
    double mean[3];
    if (!averageColor(image, rasterOrder, x, y, 16, mean))
        return false;
    // Guards the divisions below; on either false return gains is left unwritten.
    if (mean[0] <= 0.0 || mean[1] <= 0.0 || mean[2] <= 0.0)
        return false;
    const double m = std::max({mean[0], mean[1], mean[2]});
    // The brightest channel gets 65536 and the others more: means 100, 200, 50 give 131072, 65536,
    // 262144. The extreme ratio, 255 over 1/256, still fits in 32 bits.
    for (int i = 0; i < 3; ++i)
        gains[i] = uint32_t(m / mean[i] * 65536.0);
    return true;
}

// ---------------------------------------------------------------- histogram

namespace {

using namespace pixelsimd;

// Four interleaved sub-histograms: consecutive equal samples (flat areas of a
// picture) would otherwise wait on each other's increment.
struct Counter
{
    // The four tables lie end to end in one vector and keep accumulating over rows until mergeInto
    // sums them.
    std::vector<uint32_t> bins = std::vector<uint32_t>(4 * kHistogramBins, 0);

    // Indices are bytes or 16-bit words below kHistogramBins.
    template <typename T>
    void add(const T* idx, size_t n)
    {
        uint32_t* b0 = bins.data();
        uint32_t* b1 = b0 + kHistogramBins;
        uint32_t* b2 = b1 + kHistogramBins;
        uint32_t* b3 = b2 + kHistogramBins;
        size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            ++b0[idx[i]];
            ++b1[idx[i + 1]];
            ++b2[idx[i + 2]];
            ++b3[idx[i + 3]];
        }
        // The up to three samples left over go to the first table; the merge makes it irrelevant
        // which table counted them.
        for (; i < n; ++i)
            ++b0[idx[i]];
    }
    // Adds to counts without clearing it, so the caller must have zeroed the bins.
    void mergeInto(uint32_t* counts, int binCount) const
    {
        // Bytes of a depth below 8 may stand above the top bin; they count there.
        for (int i = 0; i < kHistogramBins; ++i) {
            const uint32_t c = bins[i] + bins[i + kHistogramBins] + bins[i + 2 * kHistogramBins]
                + bins[i + 3 * kHistogramBins];
            counts[std::min(i, binCount - 1)] += c;
        }
    }
};

// Index streams, one row at a time: plain loops the compiler vectorises.
KXV_PIXEL_CLONES
void indices16(uint16_t* out, const uint16_t* in, size_t n, size_t stride, int shift, uint16_t top)
{
    // A stride of 3 picks one channel out of interleaved pixels. At 12 bits the shift is 2, so
    // 4095 lands in bin 1023, and a stray 5000 would give 1250 and is held at top.
    for (size_t i = 0; i < n; ++i) {
        const uint16_t v = uint16_t(in[i * stride] >> shift);
        out[i] = v > top ? top : v;
    }
}

KXV_PIXEL_CLONES
void luma24(uint16_t* out, const uint8_t* bgr, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const uint32_t b = bgr[3 * i], g = bgr[3 * i + 1], r = bgr[3 * i + 2];
        // The weights sum to 1024, so the shift by 10 maps white to exactly 255 and no index
        // exceeds a byte.
        out[i] = uint16_t((215 * r + 727 * g + 82 * b) >> 10);
    }
}

KXV_PIXEL_CLONES
void yuv24(uint16_t* v, uint16_t* u, uint16_t* y, const uint8_t* bgr, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const int b = bgr[3 * i], g = bgr[3 * i + 1], r = bgr[3 * i + 2];
        // Signed arithmetic is needed because the colour differences go negative. The weights of v
        // and of u each sum to 0, so grey lands on 128; y runs from 16 for black to 235 for white.
        v[i] = uint16_t(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
        u[i] = uint16_t(((112 * b - 74 * g - 38 * r + 128) >> 8) + 128);
        y[i] = uint16_t(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
    }
}

KXV_PIXEL_CLONES
void luma48(uint16_t* out, const uint16_t* bgr, size_t n, int shift, uint16_t top)
{
    for (size_t i = 0; i < n; ++i) {
        const uint32_t b = bgr[3 * i], g = bgr[3 * i + 1], r = bgr[3 * i + 2];
        // Full 16-bit samples sum to at most 1024 x 65535, which fits in 32 bits; the depth shift
        // comes last to keep precision.
        const uint32_t v = ((215 * r + 727 * g + 82 * b) >> 10) >> shift;
        out[i] = uint16_t(v > top ? top : v);
    }
}

KXV_PIXEL_CLONES
void channels24(uint8_t* b, uint8_t* g, uint8_t* r, const uint8_t* bgr, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        b[i] = bgr[3 * i];
        g[i] = bgr[3 * i + 1];
        r[i] = bgr[3 * i + 2];
    }
}

} // namespace

void computeHistogramData(const uint8_t* raw, int width, int height, int depth, int channels,
                          bool yuv, uint32_t* record)
{
    if (!record)
        return;
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Colour depths become bits per channel: 36 gives 12, hence 1024 bins and a shift of 2, while
    // 24 gives 256 bins and no shift.
    const int channelDepth = std::clamp(depth < 17 ? depth : depth / 3, 0, 16);
    const int binCount = channelDepth < 11 ? 1 << channelDepth : kHistogramBins;
    const int shift = channelDepth > 10 ? channelDepth - 10 : 0;
    const uint16_t top = uint16_t(binCount - 1);
    const bool colour = depth >= 17;
    const int parts = colour && channels != 1 ? 3 : 1;
    // Headers and zeroed bins are written before the raw check, so a null frame still leaves a
    // valid record with empty counts.
    for (int p = 0; p < parts; ++p) {
        uint32_t* part = record + size_t(p) * kHistogramPartWords;
        part[0] = uint32_t(binCount);
        part[1] = uint32_t(width) * uint32_t(height);
        std::fill(part + 2, part + kHistogramPartWords, 0u);
    }
    if (!raw || width == 0 || height == 0)
        return;

    const size_t w = size_t(width);
    Counter counters[3];
    std::vector<uint16_t> idx(3 * w);
    std::vector<uint8_t> bytes(3 * w);
    const auto* raw16 = reinterpret_cast<const uint16_t*>(raw);
    for (int r = 0; r < height; ++r) {
        // Rows are taken as tightly packed, with no padding between them.
        const size_t row = size_t(r) * w;
        if (depth < 9) {
            counters[0].add(raw + row, w);
        } else if (depth < 17) {
            indices16(idx.data(), raw16 + row, w, 1, shift, top);
            counters[0].add(idx.data(), w);
        } else if (depth < 25) {
            const uint8_t* line = raw + 3 * row;
            if (parts == 1) {
                luma24(idx.data(), line, w);
                counters[0].add(idx.data(), w);
            } else if (yuv) {
                // The parts come out in the order V, U, Y, against B, G, R in the other colour
                // branches. The yuv flag has no effect above 24 bits.
                yuv24(idx.data(), idx.data() + w, idx.data() + 2 * w, line, w);
                for (int c = 0; c < 3; ++c)
                    counters[c].add(idx.data() + size_t(c) * w, w);
            } else {
                channels24(bytes.data(), bytes.data() + w, bytes.data() + 2 * w, line, w);
                for (int c = 0; c < 3; ++c)
                    counters[c].add(bytes.data() + size_t(c) * w, w);
            }
        } else {
            const uint16_t* line = raw16 + 3 * row;
            if (parts == 1) {
                luma48(idx.data(), line, w, shift, top);
                counters[0].add(idx.data(), w);
            } else {
                for (int c = 0; c < 3; ++c) {
                    indices16(idx.data() + size_t(c) * w, line + c, w, 3, shift, top);
                    counters[c].add(idx.data() + size_t(c) * w, w);
                }
            }
        }
    }
    for (int p = 0; p < parts; ++p)
        counters[p].mergeInto(record + size_t(p) * kHistogramPartWords + 2, binCount);
}

// ---------------------------------------------------------------- waveform

void computeWaveformData(const uint8_t* raw, int width, int height, int depth, uint8_t* record)
{
    if (!record)
        return;
    uint32_t n = 0, m = 0;
    // Copied bytewise because a byte pointer promises no alignment for 32-bit access.
    std::memcpy(&n, record, 4);
    std::memcpy(&m, record + 4, 4);
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The scope image is never larger than the frame, so it is only ever reduced.
    n = std::min<uint32_t>({n, uint32_t(kWaveformMaxSize), uint32_t(width)});
    m = std::min<uint32_t>({m, uint32_t(kWaveformMaxSize), uint32_t(height)});
    // Written back before the early return, so the caller sees the size used even when no pixels
    // follow.
    std::memcpy(record, &n, 4);
    std::memcpy(record + 4, &m, 4);
    if (!raw || n == 0 || m == 0)
        return;

    const bool colour = depth > 16;
    const int samples = colour ? 3 : 1;
    std::vector<size_t> column(n);
    for (uint32_t x = 0; x < n; ++x) {
        // Picks the nearest source column without averaging: for 1920 to 1024, x 1 maps to 1.875
        // and reads column 2. The table holds sample offsets, computed once for all rows.
        const size_t c = uint32_t(width) > n ? size_t(double(x) * width / n + 0.5) : x;
        column[x] = std::min(c, size_t(width) - 1) * size_t(samples);
    }
    const size_t stride = size_t(width) * size_t(samples);
    // Brings a channel to its top 8 bits: 12-bit grey and 36-bit colour both shift by 4. Samples
    // above the depth are held at 255 when written.
    const int shift16 = depth > 24 ? std::clamp(depth / 3 - 8, 0, 15) : std::clamp(depth - 8, 0, 15);
    const auto* raw16 = reinterpret_cast<const uint16_t*>(raw);
    uint8_t* out = record + 8;
    for (uint32_t y = 0; y < m; ++y) {
        size_t r = uint32_t(height) > m ? size_t(double(y) * height / m + 0.5) : y;
        r = std::min(r, size_t(height) - 1);
        const size_t base = r * stride;
        for (uint32_t x = 0; x < n; ++x) {
            const size_t s = base + column[x];
            if (depth < 9) {
                *out++ = raw[s];
            } else if (depth < 17) {
                *out++ = uint8_t(std::min(raw16[s] >> shift16, 255));
            } else if (depth < 25) {
                *out++ = raw[s];
                *out++ = raw[s + 1];
                *out++ = raw[s + 2];
            } else {
                for (int c = 0; c < 3; ++c)
                    *out++ = uint8_t(std::min(raw16[s + size_t(c)] >> shift16, 255));
            }
        }
    }
}
