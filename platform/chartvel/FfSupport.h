#pragma once
// Owning handles and pixel conversions shared by the FFmpeg readers and writers.

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "ChvImage.h"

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
    // Decoded frame -> packed buffer of out.depth (out already allocated).
    static bool readFrame(const AVFrame* frame, Image& out, SwsPtr& sws);
    // Decoded frame -> rows of packed pixels of the given depth at dst, each
    // stride bytes apart (stride >= width * bytesPerPixel(depth)).
    static bool readFrame(const AVFrame* frame, int depth, uint8_t* dst, std::size_t stride,
                          SwsPtr& sws);
    static void quieten();
    // swscale flags of every decoded frame's conversion.
    static const int kReadFlags;
};

} // namespace chv
