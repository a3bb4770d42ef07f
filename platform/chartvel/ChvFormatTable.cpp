/*
 * Answers what each image or movie format can do from three constant tables: the formats, the
 * codecs, and the codec list of each format that has a choice. A file name leads to a format row,
 * a format id to its codec list, and each listed id to a codec row. The state that changes at run
 * time is a map of the chosen codec and quality per format, shared by the whole process and
 * guarded by a mutex. Capability answers combine the tables with that choice, so a movie format's
 * answer can change when another codec is chosen.
 */
#include "ChvFormatTable.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>

namespace chv {
namespace {

const FormatDesc kFormats[] = {
    {CHV_FMT_TIF, "tif", FormatKind::Still, nullptr, false},
    {CHV_FMT_BMP, "bmp", FormatKind::Still, "bmp", true},
    {CHV_FMT_JPG, "jpg", FormatKind::Still, nullptr, true},
    {CHV_FMT_PNG, "png", FormatKind::Still, nullptr, false},
    {CHV_FMT_TP2, "tp2", FormatKind::NameOnly, nullptr, false},
    {CHV_FMT_FBA, "fba", FormatKind::NameOnly, nullptr, false},
    {CHV_FMT_DPX, "dpx", FormatKind::Still, "dpx", false},
    {CHV_FMT_MPT, "mpt", FormatKind::NameOnly, nullptr, false},
    {CHV_FMT_VBR, "vbr", FormatKind::NameOnly, nullptr, false},
    {CHV_FMT_AVI, "avi", FormatKind::Movie, "avi", false},
    {CHV_FMT_VBX, "vbx", FormatKind::NameOnly, nullptr, false},
    {CHV_FMT_MPG, "mpg", FormatKind::Movie, "mpeg", false},
    {CHV_FMT_WMV, "wmv", FormatKind::Movie, "asf", false},
    {CHV_FMT_MP4, "mp4", FormatKind::Movie, "mp4", false},
    {CHV_FMT_MOV, "mov", FormatKind::Movie, "mov", false},
    {CHV_FMT_GIF, "gif", FormatKind::ReadOnlyStill, nullptr, true},
    {CHV_FMT_TGA, "tga", FormatKind::Still, "targa", true},
    {CHV_FMT_SGI, "sgi", FormatKind::Still, "sgi", false},
    {CHV_FMT_CH10, "ch10", FormatKind::NameOnly, nullptr, false},
    {CHV_FMT_H264, "264", FormatKind::Movie, "h264", false},
    // Read only: no codecs, so never offered for writing.
    {CHV_FMT_MKV, "mkv", FormatKind::Movie, nullptr, false},
    {CHV_FMT_DNG, "dng", FormatKind::Still, nullptr, false},
};

// Other spellings of an extension that name the same format.
const std::pair<const char*, uint32_t> kAliases[] = {
    {"tiff", CHV_FMT_TIF}, {"jpeg", CHV_FMT_JPG}, {"mpeg", CHV_FMT_MPG}, {"h264", CHV_FMT_H264}};

const CodecDesc kCodecs[] = {
    {CHV_CODEC_JPEG, "JPEG", nullptr, 0, 1},
    {CHV_CODEC_MJPEG, "Motion JPEG", "mjpeg", CHV_CODEC_INTRA, 3},
    {CHV_CODEC_FFV1, "FFV1 lossless", "ffv1",
     CHV_CODEC_INTRA | CHV_CODEC_LOSSLESS | CHV_CODEC_HIGH_DEPTH, 1},
    {CHV_CODEC_H264, "H.264", "libx264", 0, 3},
    {CHV_CODEC_PNG, "PNG lossless", "png",
     CHV_CODEC_INTRA | CHV_CODEC_LOSSLESS | CHV_CODEC_HIGH_DEPTH, 2},
    {CHV_CODEC_MPEG2, "MPEG-2", "mpeg2video", 0, 3},
    {CHV_CODEC_WMV8, "Windows Media Video 8", "wmv2", 0, 3},
    {CHV_CODEC_PRORES, "ProRes 422", "prores_ks", CHV_CODEC_INTRA | CHV_CODEC_HIGH_DEPTH, 4},
};

// Codec lists in the order the save dialog shows them; the first is the default.
const std::map<uint32_t, std::vector<uint32_t>>& codecLists()
{
    // A format missing here has no codec choice, and for a movie that also means it is not offered
    // for writing. Reordering a list changes the default codec of that format.
    static const std::map<uint32_t, std::vector<uint32_t>> lists = {
        {CHV_FMT_JPG, {CHV_CODEC_JPEG}},
        {CHV_FMT_AVI, {CHV_CODEC_MJPEG, CHV_CODEC_FFV1, CHV_CODEC_H264}},
        {CHV_FMT_MOV, {CHV_CODEC_MJPEG, CHV_CODEC_PNG, CHV_CODEC_PRORES, CHV_CODEC_H264}},
        {CHV_FMT_MP4, {CHV_CODEC_H264}},
        {CHV_FMT_MPG, {CHV_CODEC_MPEG2}},
        {CHV_FMT_WMV, {CHV_CODEC_WMV8}},
        {CHV_FMT_H264, {CHV_CODEC_H264}},
    };
    return lists;
}

// Guards g_choices. It is not recursive, so nothing called while it is held may call currentCodec
// or setCurrentCodec.
std::mutex g_codecMutex;
std::map<uint32_t, CodecChoice> g_choices;

std::string lower(std::string s)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char from a UTF-8 name can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

const FormatDesc* findFormat(uint32_t id)
{
    for (const auto& f : kFormats)
        if (f.id == id) return &f;
    return nullptr;
}

const FormatDesc* formatOfFileName(const std::string& name)
{
    const auto slash = name.find_last_of("/\\");
    const auto dot = name.find_last_of('.');
    // The last dot must come after the last separator, otherwise it belongs to a folder:
    // "/run.tif/notes" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return nullptr;
    const std::string ext = lower(name.substr(dot + 1));
    for (const auto& f : kFormats)
        if (ext == f.extension) return &f;
    // "shot.TIFF" becomes "tiff", matches no table row, and reaches the TIF row through its alias.
    for (const auto& a : kAliases)
        if (ext == a.first) return findFormat(a.second);
    return nullptr;
}

const CodecDesc* findCodec(uint32_t id)
{
    for (const auto& c : kCodecs)
        if (c.id == id) return &c;
    return nullptr;
}

std::vector<const CodecDesc*> codecsOf(uint32_t format)
{
    std::vector<const CodecDesc*> out;
    const auto it = codecLists().find(format);
    if (it == codecLists().end()) return out;
    for (uint32_t id : it->second) {
        const CodecDesc* c = findCodec(id);
        if (c) out.push_back(c);
    }
    return out;
}

// Returns a copy of the stored choice. A format nobody has set yet holds codec id 0, which is in
// no list, so the first listed codec is filled in: AVI starts as Motion JPEG at quality 8000.
CodecChoice currentCodec(uint32_t format)
{
    const auto codecs = codecsOf(format);
    std::lock_guard<std::mutex> lock(g_codecMutex);
    // operator[] inserts an entry on first use, so even this read changes the map and needs the
    // lock.
    CodecChoice choice = g_choices[format];
    const bool known = std::any_of(codecs.begin(), codecs.end(),
                                   [&](const CodecDesc* c) { return c->id == choice.codecId; });
    // An id of 0 tells callers that the format has no codecs at all.
    if (!known) choice.codecId = codecs.empty() ? 0 : codecs.front()->id;
    return choice;
}

bool setCurrentCodec(uint32_t format, const CodecChoice& choice)
{
    const auto codecs = codecsOf(format);
    const bool known = std::any_of(codecs.begin(), codecs.end(),
                                   [&](const CodecDesc* c) { return c->id == choice.codecId; });
    // A codec outside the format's own list, such as H.264 for WMV, is refused and the earlier
    // choice stays.
    if (!known) return false;
    std::lock_guard<std::mutex> lock(g_codecMutex);
    g_choices[format] = CodecChoice{choice.codecId, std::min<uint32_t>(choice.quality, 10000)};
    return true;
}

int32_t formatCaps(uint32_t format, uint32_t selector)
{
    const FormatDesc* f = findFormat(format);
    const bool movie = f && f->kind == FormatKind::Movie;
    switch (selector) {
    case CHV_CAP_NOT_OFFERED:
        if (!f) return 1;
        if (f->kind == FormatKind::Still) return 0;
        // AVI has codecs and gives 0; MKV is a movie without any and gives 1.
        if (movie) return codecsOf(format).empty() ? 1 : 0;
        return 1;
    case CHV_CAP_FILE_PER_FRAME:
        return movie ? 0 : -2;
    case CHV_CAP_LIMITED_8_24: {
        if (!f) return 1;
        if (!movie) return f->limitedTo8Bits ? 1 : 0;
        const CodecDesc* c = findCodec(currentCodec(format).codecId);
        // AVI gives 1 with Motion JPEG and 0 once FFV1 is chosen. A movie without codecs finds no
        // descriptor and gives 1.
        return c && (c->flags & CHV_CODEC_HIGH_DEPTH) ? 0 : 1;
    }
    case CHV_CAP_NO_CODECS:
        return codecsOf(format).empty() ? 1 : 0;
    case CHV_CAP_STORES_COLOUR:
        // A raw file keeps what the sensor saw: colour cameras hand it their mosaic.
        return format == CHV_FMT_DNG ? 0 : 1;
    case CHV_CAP_NO_FRAME_RATE:
        return movie ? 0 : 1;
    default:
        return -1;
    }
}

void fillCodecInfo(uint32_t format, const CodecDesc& codec, uint32_t quality, ChvCodecInfo* out)
{
    std::memset(out, 0, sizeof *out);
    out->size = sizeof(ChvCodecInfo);
    out->format = format;
    out->codecId = codec.id;
    out->flags = codec.flags;
    out->quality = quality;
    out->pixelFormat = codec.pixelFormat;
    // The record was zeroed and at most 127 characters are copied, so the name ends in a zero.
    std::strncpy(out->name, codec.name, sizeof out->name - 1);
}

} // namespace chv
