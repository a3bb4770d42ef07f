#include "FfSupport.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/pixdesc.h>
}

#include <cstring>
#include <vector>
#include <mutex>

namespace chv {
namespace {

bool offers(const AVCodec* codec, AVPixelFormat f)
{
    if (!codec->pix_fmts) return f == AV_PIX_FMT_GRAY8 || f == AV_PIX_FMT_BGR24;
    for (const AVPixelFormat* p = codec->pix_fmts; *p != AV_PIX_FMT_NONE; ++p)
        if (*p == f) return true;
    return false;
}

bool subsampled(AVPixelFormat f)
{
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(f);
    return d && (d->log2_chroma_w || d->log2_chroma_h);
}

} // namespace

// Playback speed matters more than the last rounding bit of interpolated chroma here;
// the flags are public so that a reference decode can use the same.
const int FfSupport::kReadFlags = SWS_BILINEAR;

void FfSupport::quieten()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

AVPixelFormat FfSupport::packedFormat(PixelKind kind)
{
    switch (kind) {
    case PixelKind::Grey8:
        return AV_PIX_FMT_GRAY8;
    case PixelKind::Grey16:
        return AV_PIX_FMT_GRAY16LE;
    case PixelKind::Bgr24:
        return AV_PIX_FMT_BGR24;
    case PixelKind::Bgr48:
        return AV_PIX_FMT_BGR48LE;
    }
    return AV_PIX_FMT_NONE;
}

AVPixelFormat FfSupport::encoderFormat(const AVCodec* codec, PixelKind kind, bool oddSize)
{
    // Exact formats first, then the ones that keep the most of the frame.
    static const std::vector<AVPixelFormat> grey8 = {
        AV_PIX_FMT_GRAY8,    AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUV420P,
        AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUV444P,  AV_PIX_FMT_YUV422P,
        AV_PIX_FMT_RGB24,    AV_PIX_FMT_BGR24,    AV_PIX_FMT_YUV422P10LE};
    static const std::vector<AVPixelFormat> grey16 = {AV_PIX_FMT_GRAY16LE, AV_PIX_FMT_GRAY16BE,
                                                      AV_PIX_FMT_YUV444P16LE};
    static const std::vector<AVPixelFormat> bgr24 = {
        AV_PIX_FMT_BGR24,    AV_PIX_FMT_BGR0,       AV_PIX_FMT_RGB24,    AV_PIX_FMT_GBRP,
        AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUV420P,    AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUV444P,
        AV_PIX_FMT_YUV422P,  AV_PIX_FMT_YUV422P10LE};
    static const std::vector<AVPixelFormat> bgr48 = {AV_PIX_FMT_BGR48LE, AV_PIX_FMT_RGB48LE,
                                                     AV_PIX_FMT_RGB48BE, AV_PIX_FMT_GBRP16LE};
    const std::vector<AVPixelFormat>& order = kind == PixelKind::Grey8    ? grey8
                                              : kind == PixelKind::Grey16 ? grey16
                                              : kind == PixelKind::Bgr24  ? bgr24
                                                                          : bgr48;
    for (AVPixelFormat f : order)
        if (offers(codec, f) && !(oddSize && subsampled(f))) return f;
    return AV_PIX_FMT_NONE;
}

bool FfSupport::fillFrame(AVFrame* frame, const ImageView& image, SwsPtr& sws)
{
    const AVPixelFormat src = packedFormat(kindOfDepth(image.depth));
    const int stride = int(image.rowBytes());
    if (AVPixelFormat(frame->format) == src) {
        for (int y = 0; y < image.height; ++y)
            std::memcpy(frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0],
                        image.pixels + std::ptrdiff_t(y) * stride, std::size_t(stride));
        return true;
    }
    sws.reset(sws_getCachedContext(sws.release(), image.width, image.height, src, frame->width,
                                   frame->height, AVPixelFormat(frame->format),
                                   SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr,
                                   nullptr, nullptr));
    if (!sws) return false;
    const uint8_t* planes[4] = {image.pixels, nullptr, nullptr, nullptr};
    const int strides[4] = {stride, 0, 0, 0};
    return sws_scale(sws.get(), planes, strides, 0, image.height, frame->data, frame->linesize) ==
           frame->height;
}

bool FfSupport::readFrame(const AVFrame* frame, Image& out, SwsPtr& sws)
{
    if (frame->width != out.width || frame->height != out.height) return false;
    return readFrame(frame, out.depth, out.pixels.data(), out.rowBytes(), sws);
}

bool FfSupport::readFrame(const AVFrame* frame, int depth, uint8_t* dst, std::size_t stride,
                          SwsPtr& sws)
{
    const AVPixelFormat dstFormat = packedFormat(kindOfDepth(depth));
    const AVPixelFormat src = AVPixelFormat(frame->format);
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(src);
    const std::size_t rowBytes = std::size_t(frame->width) * bytesPerPixel(depth);
    if (!d || stride < rowBytes || stride > std::size_t(INT32_MAX)) return false;
    // Grey words narrower than 16 bits (10, 12 ...) are copied as they are, so
    // the values keep their meaning at the reported depth.
    const bool greyWords = d->nb_components == 1 && !(d->flags & AV_PIX_FMT_FLAG_BE) &&
                           d->comp[0].step == 2 && dstFormat == AV_PIX_FMT_GRAY16LE;
    if (src == dstFormat || greyWords) {
        for (int y = 0; y < frame->height; ++y)
            std::memcpy(dst + stride * std::size_t(y),
                        frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0], rowBytes);
        return true;
    }
    sws.reset(sws_getCachedContext(sws.release(), frame->width, frame->height, src, frame->width,
                                   frame->height, dstFormat, kReadFlags, nullptr, nullptr,
                                   nullptr));
    if (!sws) return false;
    if (frame->color_range == AVCOL_RANGE_JPEG && !(d->flags & AV_PIX_FMT_FLAG_RGB)) {
        // A stream marked full range (grey through H.264, say) must not be stretched again.
        int *inverse = nullptr, *table = nullptr;
        int srcRange = 0, dstRange = 0, brightness = 0, contrast = 0, saturation = 0;
        // Set once per context: setting it again rebuilds the conversion tables.
        if (sws_getColorspaceDetails(sws.get(), &inverse, &srcRange, &table, &dstRange, &brightness,
                                     &contrast, &saturation) >= 0 &&
            srcRange != 1)
            sws_setColorspaceDetails(sws.get(), inverse, 1, table, dstRange, brightness, contrast,
                                     saturation);
    }
    uint8_t* planes[4] = {dst, nullptr, nullptr, nullptr};
    const int strides[4] = {int(stride), 0, 0, 0};
    return sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, planes, strides) ==
           frame->height;
}

} // namespace chv
