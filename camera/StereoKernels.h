#pragma once

// The composition kernels of the dual-camera composer, on plain buffers.

#include <cstddef>
#include <cstdint>

namespace stereokernels {
// min(maxValue, (a >> 1) + (b >> 2)) per byte or per 16-bit sample.
void blend8(uint8_t* out, const uint8_t* a, const uint8_t* b, size_t bytes, uint8_t maxValue);
void blend16(uint16_t* out, const uint16_t* a, const uint16_t* b, size_t samples,
             uint16_t maxValue);
// Red of each pixel from `first`, blue and green from `second`; bpp 3 or 6.
void anaglyph(uint8_t* out, const uint8_t* first, const uint8_t* second, size_t pixels, int bpp);
// Pixels 0, 2, 4, ... of `in` (2 x outPixels pixels of bpp bytes) into `out`.
void decimate2(uint8_t* out, const uint8_t* in, size_t outPixels, int bpp);
} // namespace stereokernels
