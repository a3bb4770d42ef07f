#pragma once

// Measurements on the last image, on plain buffers: mean luma of a region,
// region clamping and alignment on the camera's grid, mean colour and white
// balance gains, the histogram and the waveform scope image. The camera object
// passes its buffers and the few parameter values each needs.

#include <cstddef>
#include <cstdint>

// The 8-bit display image: 3 bytes per pixel, rows of `width` pixels.
struct DisplayImage
{
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
};

// Region coordinates in ROI pixels to delivered pixels at a zoom in percent:
// z x v / 100, rounded down to even. 100 leaves the value as it is.
int zoomRegionValue(int value, int zoomPercent);

// Zooms the region and cuts it to the image so no read leaves the buffer;
// false (and an empty size) when nothing of it is left.
bool imageRegion(const DisplayImage& image, int& x, int& y, int& w, int& h, int zoomPercent);

// Mean of the green (middle) byte over the region, after zooming. The region
// is cut to the image; an empty one gives 0.
int averageLuma(const DisplayImage& image, int x, int y, int w, int h, int zoomPercent);

// The camera's own measurement when it made one, else ours over the AE region.
inline int currentAELuma(uint32_t cameraLuma, const DisplayImage& image, int x, int y, int w, int h,
                         int zoomPercent)
{
    return cameraLuma != 0 ? int(cameraLuma) : averageLuma(image, x, y, w, h, zoomPercent);
}

// Keeps a region inside a W x H image (see the .cpp for the rules); y and h
// end up even.
void clampRegion(int& x, int& y, int& w, int& h, int width, int height);

// Clamps, then puts x and w on the camera's region grid. `scale` is
// ZQP_ROI_SCALE, `grid` and `gridMask` the two outputs of ZQI_ROI_GRID. With a
// scale or grid of 0 the region stays as clamped.
void alignAERoi(int& x, int& y, int& w, int& h, int width, int height, uint32_t scale,
                uint32_t grid);
void alignMTRoi(int& x, int& y, int& w, int& h, int width, int height, uint32_t scale,
                uint32_t grid, uint32_t gridMask);

// Mean R, G, B over the size x size square centred at (x, y), moved inside the
// image at the top and left. `rasterOrder`: the display bytes are R, G, B,
// else B, G, R. False (and zeros) when the square does not fit.
bool averageColor(const DisplayImage& image, bool rasterOrder, int x, int y, int size,
                  double out[3]);
// Gains that make the 16 x 16 spot at (x, y) grey, 65536 = 1.0. False when the
// spot does not fit or one of its channels is black (no finite gain).
bool whiteBalanceAt(const DisplayImage& image, bool rasterOrder, int x, int y, uint32_t gains[3]);

// Histogram record: per channel part, bins, pixel count and 1024 counts.
constexpr int kHistogramBins = 1024;
constexpr int kHistogramPartWords = kHistogramBins + 2;
// `record` holds 1026 words per part: one part for grey depths, `channels`
// (1 or 3) for colour. Samples above the depth count in the top bin.
void computeHistogramData(const uint8_t* raw, int width, int height, int depth, int channels,
                          bool yuv, uint32_t* record);

// Scope record: u32 width, u32 height (asked for, at most 1024 each; written
// back as used), then width x height pixels of 1 byte (grey) or 3 (colour,
// the raw channel order). `record` must hold 8 + 1024 x 1024 x 3 bytes for
// the largest request.
constexpr int kWaveformMaxSize = 1024;
void computeWaveformData(const uint8_t* raw, int width, int height, int depth, uint8_t* record);
