#pragma once
// Owning handles and pixel conversions shared by the FFmpeg readers and writers.

#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "ChvImage.h"
#include "RegularFile.h"

#include <unistd.h>

namespace chv {

struct InputCloser
{
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct OutputCloser
{
    void operator()(AVFormatContext* c) const
    {
        if (c->pb && !(c->oformat->flags & AVFMT_NOFILE)) avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
struct CodecCloser
{
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser
{
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser
{
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsCloser
{
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
using InputPtr = std::unique_ptr<AVFormatContext, InputCloser>;
using OutputPtr = std::unique_ptr<AVFormatContext, OutputCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;
using SwsPtr = std::unique_ptr<SwsContext, SwsCloser>;

// A file FFmpeg is to open, opened here first and only when it is a regular
// file (kxv::openRegularFile): FFmpeg opens files by name, and would wait
// forever on a FIFO put under the name. It is handed the file's entry under
// /proc/self/fd, which is the very file looked at, whatever the name means
// by then.
class HeldFile
{
public:
    HeldFile(const std::string& path, int flags) : m_fd(kxv::openRegularFile(path.c_str(), flags))
    {
    }
    ~HeldFile()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool isOpen() const { return m_fd >= 0; }
    std::string url() const { return "file:/proc/self/fd/" + std::to_string(m_fd); }

private:
    int m_fd;
};

class FfSupport
{
public:
    // FFmpeg takes a path with a ':' for a protocol; "file:" keeps every name a file.
    static std::string fileUrl(const std::string& path) { return "file:" + path; }
    static AVPixelFormat packedFormat(PixelKind kind);
    // The encoder's format for frames of this kind, or AV_PIX_FMT_NONE when the
    // encoder keeps only 8 bits and the frame has more (the caller reduces it first).
    static AVPixelFormat encoderFormat(const AVCodec* codec, PixelKind kind, bool oddSize);
    // Packed buffer -> frame of the frame's format (frame already allocated).
    static bool fillFrame(AVFrame* frame, const ImageView& image, SwsPtr& sws);
    static void quieten();
    // swscale flags of every decoded frame's conversion: the ffmpeg tool's own,
    // so frames come out as its decode of the same file does (chroma siting and
    // rounding at odd sizes included).
    static const int kReadFlags;
};

// Decoded frames -> packed rows of a depth, the way the ffmpeg tool converts
// them. swscale's fast paths write whole blocks of pixels: past the end of a
// row (into the next row, or past the last one) when the width is not a
// multiple of their block, and they leave the last pixels of a row unwritten
// when the stride they are given has no room for that block. So swscale
// writes into rows of its own with room to spare, on every core, and exactly
// the caller's bytes are copied out; only a width of whole blocks is
// converted straight into the caller's rows.
class FrameConverter
{
public:
    FrameConverter() = default;
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;

    // Rows of the given depth at dst, each stride bytes apart
    // (stride >= width * bytesPerPixel(depth)); nothing outside them is written.
    bool convert(const AVFrame* frame, int depth, uint8_t* dst, std::size_t stride);
    bool convert(const AVFrame* frame, Image& out);

private:
    bool prepare(const AVFrame* frame, AVPixelFormat dstFormat);

    SwsPtr m_sws;
    FramePtr m_rows; // swscale's output rows, padded
    int m_width = 0;
    int m_height = 0;
    int m_source = AV_PIX_FMT_NONE;
    int m_target = AV_PIX_FMT_NONE;
    bool m_fullRange = false;
};

} // namespace chv
