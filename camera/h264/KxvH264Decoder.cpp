// H.264 access units of the stream cameras into display bytes. Every frame a
// camera delivers is taken to be coded on its own (an IDR picture), so one
// decoder per camera takes them in any order: the decoder forgets each
// picture before the next unit, and a unit that is no picture on its own (a
// predicted frame, a damaged one) gives no picture rather than one built on
// another frame. The colour conversion goes straight into the display
// buffer, band by band as the decoder finishes rows, so each row is converted
// while it is still in the cache.

#include "KxvH264Decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <libyuv/convert_argb.h>

#include <algorithm>
#include <cstring>

namespace {

// Where the picture being decoded goes, and how far it got.
struct Target
{
    uint8_t* out = nullptr;
    uint32_t width = 0, height = 0; // the display image
    uint32_t w = 0, h = 0;          // the part of it the picture fills
    int rgbOrder = 1;
    int grey = 0;
    uint32_t done = 0;   // rows converted
    bool broken = false; // bands out of order: convert the whole picture at the end
};

struct Decoder
{
    AVCodecContext* context = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    SwsContext* tunedScaler = nullptr; // the scaler told the range below
    int fullRange = -1;
    // 8-bit 4:2:0 pictures, the cameras' own, convert with these constants
    // (the planes' order in the call picks the output's byte order); other
    // pictures go through the scaler.
    const libyuv::YuvConstants* yuv420 = nullptr;
    Target target;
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

bool prepare(Decoder& d, const AVFrame& f)
{
    Target& t = d.target;
    t.w = std::min(uint32_t(std::max(f.width, 0)), t.width);
    t.h = std::min(uint32_t(std::max(f.height, 0)), t.height);
    if (t.w == 0 || t.h == 0) return false;
    if (t.grey) return true;
    const auto format = AVPixelFormat(f.format);
    const int full = f.color_range == AVCOL_RANGE_JPEG || format == AV_PIX_FMT_YUVJ420P ||
                     format == AV_PIX_FMT_YUVJ422P || format == AV_PIX_FMT_YUVJ444P;
    d.yuv420 = nullptr;
    if (format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P) {
        // The same BT.601 matrix the scaler is given below, in about two
        // thirds of its time; with U and V swapped the bytes come out red first.
        d.yuv420 = t.rgbOrder ? (full ? &libyuv::kYvuJPEGConstants : &libyuv::kYvuI601Constants)
                              : (full ? &libyuv::kYuvJPEGConstants : &libyuv::kYuvI601Constants);
        return true;
    }
    d.scaler = sws_getCachedContext(d.scaler, int(t.w), int(t.h), format, int(t.w), int(t.h),
                                    t.rgbOrder ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_BGR24, SWS_POINT,
                                    nullptr, nullptr, nullptr);
    if (!d.scaler) return false;
    // Setting the range rebuilds the scaler's tables: only on a change.
    if (d.tunedScaler != d.scaler || d.fullRange != full) {
        const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
        sws_setColorspaceDetails(d.scaler, coefficients, full, coefficients, 1, 0, 1 << 16,
                                 1 << 16);
        d.tunedScaler = d.scaler;
        d.fullRange = full;
    }
    return true;
}

// Rows [y, y + rows) of the picture, planes pointing at row y, into the
// display bytes. A grey camera's luma is its picture as it stands.
bool convertRows(Decoder& d, const uint8_t* const planes[], const int linesize[], uint32_t y,
                 uint32_t rows)
{
    Target& t = d.target;
    if (t.grey) {
        for (uint32_t r = 0; r < rows; ++r) {
            const uint8_t* luma = planes[0] + size_t(r) * size_t(linesize[0]);
            uint8_t* o = t.out + size_t(y + r) * t.width * 3;
            for (uint32_t x = 0; x < t.w; ++x)
                o[3 * x] = o[3 * x + 1] = o[3 * x + 2] = luma[x];
        }
        return true;
    }
    if (d.yuv420) {
        // Rows start even (bands are whole macroblock rows), so the chroma
        // rows pair up as in the whole picture.
        const bool redFirst = t.rgbOrder != 0;
        return libyuv::I420ToRGB24Matrix(planes[0], linesize[0], planes[redFirst ? 2 : 1],
                                         linesize[redFirst ? 2 : 1], planes[redFirst ? 1 : 2],
                                         linesize[redFirst ? 1 : 2],
                                         t.out + size_t(y) * t.width * 3, int(t.width * 3),
                                         d.yuv420, int(t.w), int(rows)) == 0;
    }
    // The scaler places a slice in the whole image by its first row.
    uint8_t* dst[4] = {t.out, nullptr, nullptr, nullptr};
    const int dstStride[4] = {int(t.width * 3), 0, 0, 0};
    return sws_scale(d.scaler, planes, linesize, int(y), int(rows), dst, dstStride) >= 0;
}

// The decoder hands over each band of rows once it is final (deblocked), so
// the conversion reads them while they are still in the cache.
void convertBand(AVCodecContext* c, const AVFrame* src, int offset[AV_NUM_DATA_POINTERS], int y,
                 int type, int height)
{
    auto* d = static_cast<Decoder*>(c->opaque);
    Target& t = d->target;
    if (!t.out || t.broken || !src) return;
    if (type != 3 /* a whole frame, not a field */ || y < 0 || uint32_t(y) != t.done) {
        t.broken = true;
        return;
    }
    if (y == 0 && !prepare(*d, *src)) {
        t.broken = true;
        return;
    }
    const uint32_t end = std::min(uint32_t(y + std::max(height, 0)), t.h);
    if (end <= uint32_t(y)) return;
    const uint8_t* planes[4] = {};
    int linesize[4] = {};
    for (int i = 0; i < 4 && i < AV_NUM_DATA_POINTERS; ++i) {
        planes[i] = src->data[i] ? src->data[i] + offset[i] : nullptr;
        linesize[i] = src->linesize[i];
    }
    if (!convertRows(*d, planes, linesize, uint32_t(y), end - uint32_t(y))) {
        t.broken = true;
        return;
    }
    t.done = end;
}

// One picture out of one access unit, with nothing of an earlier unit in
// the decoder to predict it from. A decoder that holds the picture back (it
// cannot know no later frame comes first) gives it up at a drain.
int decodePicture(Decoder& d, const uint8_t* data, size_t size)
{
    avcodec_flush_buffers(d.context);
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
    }
    if (r < 0) return r;
    // A picture the unit does not hold whole: predicted from frames the
    // decoder does not have, or patched up where the unit is damaged.
    const AVFrame& f = *d.frame;
    if (!f.key_frame || f.decode_error_flags || (f.flags & AV_FRAME_FLAG_CORRUPT)) {
        av_frame_unref(d.frame);
        return AVERROR_INVALIDDATA;
    }
    return 0;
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
        d->context->opaque = d;
        d->context->draw_horiz_band = convertBand;
        d->context->slice_flags = SLICE_FLAG_CODED_ORDER;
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
    if (!d || !data || size == 0 || size > size_t(INT32_MAX) || !out || width == 0 || height == 0)
        return 1;
    Target& t = d->target;
    t = Target();
    t.out = out;
    t.width = width;
    t.height = height;
    t.rgbOrder = rgbOrder;
    t.grey = grey;
    const int decoded = decodePicture(*d, data, size);
    t.out = nullptr; // no band of a later call lands here
    if (decoded < 0) return 1;
    const AVFrame& f = *d->frame;
    if (pictureWidth) *pictureWidth = uint32_t(std::max(f.width, 0));
    if (pictureHeight) *pictureHeight = uint32_t(std::max(f.height, 0));
    int result = 0;
    if (t.broken || t.done == 0 || t.done < std::min(uint32_t(std::max(f.height, 0)), height)) {
        // No bands, or not all of them in order: the whole picture now.
        t.out = out;
        t.done = 0;
        result = prepare(*d, f) && convertRows(*d, f.data, f.linesize, 0, t.h) ? 0 : 1;
        t.out = nullptr;
    }
    av_frame_unref(d->frame);
    return result;
}
