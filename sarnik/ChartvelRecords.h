/*
 * Lets the program hand its own frame and codec records to the library without copying them: the
 * compile-time checks stop the build when a size or a checked offset differs, and the inline casts
 * rely on that agreement.
 */
#pragma once
// The program's records and the library's own declarations of them share one
// layout; these checks and casts are the only place the two meet.

#include "Chartvel.h"
#include "ConvertOptions.h"

#include <cstddef>

static_assert(sizeof(ImageFrameInfo) == sizeof(ChvFileInfo), "frame descriptor layout");
static_assert(offsetof(ImageFrameInfo, fps) == offsetof(ChvFileInfo, frameRate),
              "frame descriptor layout");
// The two sides name this field differently; only its position is compared.
static_assert(offsetof(ImageFrameInfo, monoOutput) == offsetof(ChvFileInfo, mosaic),
              "frame descriptor layout");
static_assert(offsetof(ImageFrameInfo, modelClass) == offsetof(ChvFileInfo, filterPhase),
              "frame descriptor layout");
static_assert(sizeof(CodecInfo) == sizeof(ChvCodecInfo), "codec record layout");
static_assert(offsetof(CodecInfo, codecId) == offsetof(ChvCodecInfo, codecId),
              "codec record layout");
static_assert(offsetof(CodecInfo, quality) == offsetof(ChvCodecInfo, quality),
              "codec record layout");
static_assert(offsetof(CodecInfo, name) == offsetof(ChvCodecInfo, name), "codec record layout");

inline const ChvFileInfo* chvInfo(const ImageFrameInfo* info)
{
    return reinterpret_cast<const ChvFileInfo*>(info);
}
// The result points at the same memory, so whatever is written through it lands in the program's
// record, which must outlive the pointer.
inline ChvCodecInfo* chvCodec(CodecInfo* codec)
{
    return reinterpret_cast<ChvCodecInfo*>(codec);
}
inline const ChvCodecInfo* chvCodec(const CodecInfo* codec)
{
    return reinterpret_cast<const ChvCodecInfo*>(codec);
}
