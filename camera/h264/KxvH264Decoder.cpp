// H.264 access units of the stream cameras into display bytes. Every frame a
// camera delivers is coded on its own, so one decoder per camera takes them
// in any order; the colour conversion runs in the same call, straight into
// the display buffer, so a frame is touched once after decoding.

#include "KxvH264Decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace {

struct Decoder
{
    AVCodecContext* context = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    SwsContext* tunedScaler = nullptr; // the scaler told the range below
    int fullRange = -1;
};

void release(Decoder* d)
{
    if (!d) return;
    sws_freeContext(d->scaler);
    av_frame_free(&d->frame);
    av_packet_free(&d->packet);
    avcodec_free_context(&d->context);
    delete d;
}

// One picture out of one access unit. A decoder that holds the picture back
// (it cannot know no later frame comes first) gives it up at a drain; it is
// then reset for the next unit, which is an IDR picture anyway.
int decodePicture(Decoder& d, const uint8_t* data, size_t size)
{
    d.packet->data = const_cast<uint8_t*>(data);
    d.packet->size = int(size);
    int r = avcodec_send_packet(d.context, d.packet);
    d.packet->data = nullptr;
    d.packet->size = 0;
    if (r < 0) {
        avcodec_flush_buffers(d.context);
        return r;
    }
    r = avcodec_receive_frame(d.context, d.frame);
    if (r == AVERROR(EAGAIN)) {
        avcodec_send_packet(d.context, nullptr);
        r = avcodec_receive_frame(d.context, d.frame);
        avcodec_flush_buffers(d.context);
    }
    return r;
}

void greyToBytes(const AVFrame& f, uint8_t* out, uint32_t width, uint32_t w, uint32_t h)
{
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* luma = f.data[0] + size_t(y) * size_t(f.linesize[0]);
        uint8_t* o = out + size_t(y) * width * 3;
        for (uint32_t x = 0; x < w; ++x) {
            o[3 * x] = o[3 * x + 1] = o[3 * x + 2] = luma[x];
        }
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) void* kxvH264Open()
{
    // A damaged frame is shown black; the decoder's complaints about it
    // would only fill the program's stderr.
    if (av_log_get_level() > AV_LOG_FATAL) av_log_set_level(AV_LOG_FATAL);
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec) return nullptr;
    auto* d = new Decoder;
    d->context = avcodec_alloc_context3(codec);
    d->packet = av_packet_alloc();
    d->frame = av_frame_alloc();
    if (d->context) {
        // One thread: the caller decodes on its own thread, one frame at a
        // time, and a frame-threaded decoder would hold pictures back.
        d->context->thread_count = 1;
        d->context->flags |= AV_CODEC_FLAG_LOW_DELAY;
    }
    if (!d->context || !d->packet || !d->frame || avcodec_open2(d->context, codec, nullptr) < 0) {
        release(d);
        return nullptr;
    }
    return d;
}

extern "C" __attribute__((visibility("default"))) void kxvH264Close(void* decoder)
{
    release(static_cast<Decoder*>(decoder));
}

extern "C" __attribute__((visibility("default"))) int
kxvH264Decode(void* decoder, const uint8_t* data, size_t size, uint8_t* out, uint32_t width,
              uint32_t height, int rgbOrder, int grey, uint32_t* pictureWidth,
              uint32_t* pictureHeight)
{
    auto* d = static_cast<Decoder*>(decoder);
    if (!d || !data || size == 0 || size > size_t(INT32_MAX) || !out) return 1;
    if (decodePicture(*d, data, size) < 0) return 1;
    const AVFrame& f = *d->frame;
    if (pictureWidth) *pictureWidth = uint32_t(std::max(f.width, 0));
    if (pictureHeight) *pictureHeight = uint32_t(std::max(f.height, 0));
    const uint32_t w = std::min(uint32_t(std::max(f.width, 0)), width);
    const uint32_t h = std::min(uint32_t(std::max(f.height, 0)), height);
    int result = 0;
    if (w == 0 || h == 0) {
        result = 1;
    } else if (grey) {
        greyToBytes(f, out, width, w, h);
    } else {
        const auto format = AVPixelFormat(f.format);
        d->scaler = sws_getCachedContext(d->scaler, int(w), int(h), format, int(w), int(h),
                                         rgbOrder ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_BGR24,
                                         SWS_POINT, nullptr, nullptr, nullptr);
        if (!d->scaler) {
            result = 1;
        } else {
            const int full = f.color_range == AVCOL_RANGE_JPEG || format == AV_PIX_FMT_YUVJ420P ||
                             format == AV_PIX_FMT_YUVJ422P || format == AV_PIX_FMT_YUVJ444P;
            // Setting the range rebuilds the scaler's tables: only on a change.
            if (d->tunedScaler != d->scaler || d->fullRange != full) {
                const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
                sws_setColorspaceDetails(d->scaler, coefficients, full, coefficients, 1, 0,
                                         1 << 16, 1 << 16);
                d->tunedScaler = d->scaler;
                d->fullRange = full;
            }
            uint8_t* planes[4] = {out, nullptr, nullptr, nullptr};
            int strides[4] = {int(width * 3), 0, 0, 0};
            result = sws_scale(d->scaler, f.data, f.linesize, 0, int(h), planes, strides) == int(h)
                         ? 0
                         : 1;
        }
    }
    av_frame_unref(d->frame);
    return result;
}
