#pragma once
// The one call of libFenwarpH264.so: an image coded as one H.264 access unit
// (an IDR picture with its parameter sets). The bytes go to sink, which may
// be called several times; the result is 0 on success.

#include <stddef.h>
#include <stdint.h>

extern "C" {
typedef void (*FenwarpH264Sink)(void* context, const uint8_t* data, size_t size);
// pixels: rows of w pixels, grey bytes or blue, green, red (colour != 0).
typedef int (*FenwarpEncodeH264Fn)(const uint8_t* pixels, uint32_t w, uint32_t h, int colour,
                                   int quality, uint32_t fps, FenwarpH264Sink sink,
                                   void* context);
}

#define FENWARP_H264_ENTRY "fenwarpEncodeH264"
#define FENWARP_H264_FILE "libFenwarpH264.so"
