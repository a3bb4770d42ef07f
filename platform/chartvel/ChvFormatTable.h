#pragma once
// What the library knows of each format: extension, kind, codecs, and the
// process-wide codec choice per format.

#include <cstdint>
#include <string>
#include <vector>

#include "Chartvel.h"

namespace chv {

enum class FormatKind
{
    NameOnly,
    Still,
    ReadOnlyStill,
    Movie
};

struct FormatDesc
{
    uint32_t id;
    const char* extension;
    FormatKind kind;
    const char* muxer;   // FFmpeg muxer of a movie, or the encoder of an FFmpeg still
    bool limitedTo8Bits; // stills only; movies ask their current codec
};

struct CodecDesc
{
    uint32_t id;
    const char* name;
    const char* encoder; // FFmpeg encoder name; null for the still JPEG writer
    uint32_t flags;      // CHV_CODEC_*
    uint32_t pixelFormat;
};

struct CodecChoice
{
    uint32_t codecId = 0;
    uint32_t quality = 8000;
};

const FormatDesc* findFormat(uint32_t id);
const FormatDesc* formatOfFileName(const std::string& name);
const CodecDesc* findCodec(uint32_t id);
// The codecs of a format in list order. Whether this build of FFmpeg can
// encode one is asked only where files are written (ChvListCodecs, the writers).
std::vector<const CodecDesc*> codecsOf(uint32_t format);
CodecChoice currentCodec(uint32_t format);
bool setCurrentCodec(uint32_t format, const CodecChoice& choice);
int32_t formatCaps(uint32_t format, uint32_t selector);
void fillCodecInfo(uint32_t format, const CodecDesc& codec, uint32_t quality, ChvCodecInfo* out);

} // namespace chv
