#pragma once
// The calls that need the codec libraries (libtiff, libpng, libjpeg, FFmpeg).
// They live in libChartvelCodecs.so, which libChartvel.so loads on the first
// call that needs one, so a program that links the library pays for the codec
// libraries only once it reads or writes a file.

#include "Chartvel.h"

struct ChvBackend
{
    int (*open)(const char* path, uint32_t mode, ChvHandle* handle);
    int (*close)(ChvHandle handle);
    int (*getFileInfo)(const char* path, ChvFileInfo* info);
    int (*getFrameCount)(const char* path, uint32_t* count);
    int (*readImageFile)(const char* path, uint32_t frame, uint32_t bytesPerRow, uint32_t rows,
                         void* buffer, uint32_t reserved);
    int (*readFrame)(ChvHandle handle, uint32_t frame, uint32_t bytesPerRow, uint32_t rows,
                     void* buffer, uint32_t reserved);
    int (*writeFrame)(ChvHandle handle, uint32_t index, uint32_t count, const ChvFileInfo* info,
                      const uint32_t* palette, uint32_t reserved, const void* pixels);
    int (*listCodecs)(uint32_t format, ChvCodecInfo* list, uint32_t* count);
};

#define CHV_BACKEND_ENTRY "chvCodecsBackend"
#define CHV_BACKEND_FILE "libChartvelCodecs.so"
