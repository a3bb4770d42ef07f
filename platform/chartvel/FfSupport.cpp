/*
 * Moves pixels between the library's packed buffers and FFmpeg frames. For writing, encoderFormat
 * picks a pixel format the encoder takes and fillFrame copies or converts the caller's image into
 * a frame of that format. For reading, FrameConverter turns a decoded frame into the packed layout
 * of the wanted depth, keeping its swscale context and a spare frame between calls so that frames
 * of the same kind reuse them.
 */
#include "FfSupport.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libavutil/cpu.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace chv {
namespace {

bool offers(const AVCodec* codec, AVPixelFormat f)
{
    // An encoder that publishes no format list is taken to accept just these two.
    if (!codec->pix_fmts) return f == AV_PIX_FMT_GRAY8 || f == AV_PIX_FMT_BGR24;
    for (const AVPixelFormat* p = codec->pix_fmts; *p != AV_PIX_FMT_NONE; ++p)
        if (*p == f) return true;
    return false;
}

// True for layouts such as 4:2:0 and 4:2:2, whose chroma planes are smaller than the luma plane.
bool subsampled(AVPixelFormat f)
{
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(f);
    return d && (d->log2_chroma_w || d->log2_chroma_h);
}

} // namespace

// Reading never changes the picture size, so the filter matters for bringing reduced chroma planes
// up to full size.
const int FfSupport::kReadFlags = SWS_BICUBIC;

namespace {
// swscale's fast paths work in blocks of up to 16 pixels; a width of whole
// 32-pixel blocks (640, 1280, 1920, 3840 ...) leaves them nothing to spill.
constexpr int kWholeBlocks = 32;
} // namespace

void FfSupport::quieten()
{
    static std::once_flag once;
    // The log level belongs to the whole process, so this also affects other users of FFmpeg in
    // it.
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

// Returns the first format in the preference list that the encoder takes, or AV_PIX_FMT_NONE. With
// oddSize set, formats with reduced chroma are passed over: for 8-bit grey, an encoder listing
// YUV420P and YUV444P gets the first normally and the second for an odd size.
AVPixelFormat FfSupport::encoderFormat(const AVCodec* codec, PixelKind kind, bool oddSize)
{
    // Exact formats first, then the ones that keep the most of the frame.
    static const std::vector<AVPixelFormat> grey8 = {
        AV_PIX_FMT_GRAY8,    AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUV420P,
        AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUV444P,  AV_PIX_FMT_YUV422P,
        AV_PIX_FMT_RGB24,    AV_PIX_FMT_BGR24,    AV_PIX_FMT_YUV422P10LE};
    // The lists for 16-bit kinds hold only 16-bit formats. An encoder without one yields
    // AV_PIX_FMT_NONE, never a silent loss of depth.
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

// The frame must already have its format, size and buffers. A frame in the image's own layout is
// copied row by row, since its rows may be padded while the image's are not; any other format goes
// through swscale.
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
    // sws_getCachedContext either returns the old context or frees it, so ownership is released to
    // it first and the result taken back. A null result leaves sws empty.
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

// The image must be allocated beforehand with the frame's size; its depth selects the packed
// layout.
bool FrameConverter::convert(const AVFrame* frame, Image& out)
{
    if (frame->width != out.width || frame->height != out.height) return false;
    return convert(frame, out.depth, out.pixels.data(), out.rowBytes());
}

// Makes m_sws and m_rows fit this frame and target format, and keeps them while size, formats and
// range stay the same. The range is part of the comparison because two streams can differ in
// nothing else.
bool FrameConverter::prepare(const AVFrame* frame, AVPixelFormat dstFormat)
{
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    // A stream marked full range (grey through H.264, say) must not be stretched again.
    const bool fullRange =
        frame->color_range == AVCOL_RANGE_JPEG && d && !(d->flags & AV_PIX_FMT_FLAG_RGB);
    if (m_sws && m_width == frame->width && m_height == frame->height &&
        m_source == frame->format && m_target == dstFormat && m_fullRange == fullRange)
        return true;
    // Dropped before the rebuild and set again only at the end, so a failure part way makes the
    // next call start afresh.
    m_sws.reset();
    m_rows.reset();
    SwsPtr sws(sws_alloc_context());
    FramePtr rows(av_frame_alloc());
    if (!sws || !rows) return false;
    // Bands of rows on every core: the output is the same as one pass's.
    const int threads = std::min(8, std::max(1, std::min(av_cpu_count(), frame->height / 64)));
    // With enough cores, 480 rows give 7 threads and 1080 rows reach the cap of 8; 40 rows give 0,
    // which is raised to 1.
    SwsContext* s = sws.get();
    if (av_opt_set_int(s, "srcw", frame->width, 0) < 0 ||
        av_opt_set_int(s, "srch", frame->height, 0) < 0 ||
        av_opt_set_int(s, "src_format", frame->format, 0) < 0 ||
        av_opt_set_int(s, "dstw", frame->width, 0) < 0 ||
        av_opt_set_int(s, "dsth", frame->height, 0) < 0 ||
        av_opt_set_int(s, "dst_format", dstFormat, 0) < 0 ||
        av_opt_set_int(s, "sws_flags", FfSupport::kReadFlags, 0) < 0 ||
        av_opt_set_int(s, "threads", threads, 0) < 0 ||
        (fullRange && av_opt_set_int(s, "src_range", 1, 0) < 0) ||
        sws_init_context(s, nullptr, nullptr) < 0)
        return false;
    // Room for a whole block of the widest fast path (16 pixels of 8 bytes)
    // behind every row, and behind the last.
    rows->format = dstFormat;
    rows->width = frame->width + 16;
    rows->height = frame->height + 2;
    if (av_frame_get_buffer(rows.get(), 64) < 0) return false;
    // The larger size was for the allocation alone; the frame must describe the true picture when
    // swscale writes into it.
    rows->width = frame->width;
    rows->height = frame->height;
    m_sws = std::move(sws);
    m_rows = std::move(rows);
    m_width = frame->width;
    m_height = frame->height;
    m_source = frame->format;
    m_target = dstFormat;
    m_fullRange = fullRange;
    return true;
}

// Takes one of three ways: a plain row copy when the layouts already agree, a conversion straight
// into dst, or a conversion into m_rows followed by the row copy. dst needs stride bytes for each
// row but the last, which needs only rowBytes.
bool FrameConverter::convert(const AVFrame* frame, int depth, uint8_t* dst, std::size_t stride)
{
    const AVPixelFormat dstFormat = FfSupport::packedFormat(kindOfDepth(depth));
    const AVPixelFormat src = AVPixelFormat(frame->format);
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(src);
    const std::size_t rowBytes = std::size_t(frame->width) * bytesPerPixel(depth);
    if (!d || stride < rowBytes || frame->width <= 0 || frame->height <= 0) return false;
    // Grey words narrower than 16 bits (10, 12 ...) are copied as they are, so
    // the values keep their meaning at the reported depth.
    const bool greyWords = d->nb_components == 1 && !(d->flags & AV_PIX_FMT_FLAG_BE) &&
                           d->comp[0].step == 2 && dstFormat == AV_PIX_FMT_GRAY16LE;
    const uint8_t* from = frame->data[0];
    std::ptrdiff_t fromStride = frame->linesize[0];
    if (src != dstFormat && !greyWords) {
        if (!prepare(frame, dstFormat)) return false;
        // Rows of whole blocks are written exactly: those go straight to the caller.
        if (frame->width % kWholeBlocks == 0 && stride <= std::size_t(INT32_MAX)) {
            // Wraps the caller's memory in a frame. A width of 640 comes this way, while 648
            // leaves 8 pixels over and goes through m_rows.
            FramePtr target(av_frame_alloc());
            if (!target) return false;
            // The last row counts without its padding: 640 x 480 in BGR24 with a stride of 2048
            // gives 2048 * 479 + 1920 = 982912 bytes.
            const std::size_t bytes = stride * std::size_t(frame->height - 1) + rowBytes;
            // swscale allocates its own memory for a target without buffers, so dst is given one.
            // The free callback does nothing because the memory stays the caller's.
            target->buf[0] = av_buffer_create(
                dst, bytes, [](void*, uint8_t*) {}, nullptr, 0);
            if (!target->buf[0]) return false;
            target->data[0] = dst;
            target->linesize[0] = int(stride);
            target->format = dstFormat;
            target->width = frame->width;
            target->height = frame->height;
            return sws_scale_frame(m_sws.get(), target.get(), frame) >= 0;
        }
        if (sws_scale_frame(m_sws.get(), m_rows.get(), frame) < 0) return false;
        from = m_rows->data[0];
        fromStride = m_rows->linesize[0];
    }
    // Only rowBytes are copied per row, so padding in dst keeps its content. The signed source
    // stride also allows frames stored bottom-up, whose linesize is negative.
    for (int y = 0; y < frame->height; ++y)
        std::memcpy(dst + stride * std::size_t(y), from + fromStride * y, rowBytes);
    return true;
}

} // namespace chv
