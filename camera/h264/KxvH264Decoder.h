#pragma once
// The calls of libKxvH264Decode.so, the H.264 decoder of the camera layer.
// It lives in a library of its own that CompressedFrameDecoder loads on the
// first H.264 frame, so that FFmpeg loads only in programs that meet a
// stream camera.

#include <stddef.h>
#include <stdint.h>

extern "C" {
// A decoder for one camera's frames; null when FFmpeg has no H.264 decoder.
typedef void* (*KxvH264OpenFn)(void);
typedef void (*KxvH264CloseFn)(void* decoder);
// Decodes one access unit into display bytes: rows of width x 3 bytes in
// red, green, blue order (rgbOrder != 0) or blue, green, red. A picture
// smaller than width x height leaves the rest of out untouched, a larger one
// is cut. grey != 0 takes the luma plane as the grey picture (the stream
// carries it unscaled, chroma flat). The picture's own size goes to
// pictureWidth and pictureHeight. 0 on success.
typedef int (*KxvH264DecodeFn)(void* decoder, const uint8_t* data, size_t size, uint8_t* out,
                               uint32_t width, uint32_t height, int rgbOrder, int grey,
                               uint32_t* pictureWidth, uint32_t* pictureHeight);
}

#define KXV_H264_OPEN "kxvH264Open"
#define KXV_H264_CLOSE "kxvH264Close"
#define KXV_H264_DECODE "kxvH264Decode"
#define KXV_H264_FILE "libKxvH264Decode.so"
