#pragma once

// Raw camera frames to the 8-bit, three-bytes-per-pixel display buffer the
// image views take. Runs on every live and playback frame, so the kernels are
// vectorised and picked at run time for the processor at hand.

#include <cstddef>
#include <cstdint>

// Bytes per pixel of a raw frame of bit depth `depth` (colour depths are three
// times the channel depth): 1 up to 8, 2 for 9-16, 3 for 17-24, 6 above.
int rawBytesPerPixel(int depth);

// Right shift that brings a sample of `depth` bits (16-bit container) to its
// top 8 bits, less the display window. Never negative: a window wider than the
// depth leaves the samples unshifted and the clip to 255 does the rest.
int displayShiftFor(int depth, int displayShift);

// Raster view order: a grey pixel as three equal bytes, a colour pixel as
// red, green, blue (the camera delivers blue, green, red).
void toRgb8(uint8_t* out, const uint8_t* in, uint32_t width, uint32_t height, int depth,
            uint32_t displayShift);
// OpenGL view order: grey as above, colour kept in the camera's blue, green,
// red order. The single-camera OpenGL path (CamDevice::toDisplayBytes) is the
// same conversion.
void toBgr8(uint8_t* out, const uint8_t* in, uint32_t width, uint32_t height, int depth,
            uint32_t displayShift);

// The single-camera display step: the shift a display bit window gives
// (windows 1 and 2 brighten by that many bits, 4 by one; depths 8 and 24
// have no window), then toRgb8 for the raster view, else the OpenGL order.
int displayWindowShift(int depth, int displayWindow);
void convertForView(uint8_t* out, const uint8_t* in, uint32_t width, uint32_t height, int depth,
                    int displayWindow, bool rasterView);

// The per-kind kernels behind the two converters; `pixels` is width x height.
namespace pixelkernels {
void grey8ToDisplay(uint8_t* out, const uint8_t* in, size_t pixels);
void grey16ToDisplay(uint8_t* out, const uint16_t* in, size_t pixels, int shift);
void bgr24ToRgb24(uint8_t* out, const uint8_t* in, size_t pixels);
void bgr48ToBgr24(uint8_t* out, const uint16_t* in, size_t pixels, int shift);
void bgr48ToRgb24(uint8_t* out, const uint16_t* in, size_t pixels, int shift);
} // namespace pixelkernels
