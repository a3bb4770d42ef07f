/*
 * Turns a run of equally sized images into an encoded movie file, or a single image into an
 * encoded still. For a movie, create opens the container, the first write calls start to choose
 * the codec, open the encoder and write the header, and each write then passes one frame through
 * drain to the muxer. finish empties the encoder, writes the trailer and closes the file. Time
 * stamps are plain frame numbers until drain converts them. writeStill shares none of that state
 * and does its whole job in one call.
 */
#include "MovieWriter.h"

#include "Chartvel.h"
#include "ChvFormatTable.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <cstdio>
#include <memory>

namespace chv {
namespace {

// The result of fclose is dropped here, so writeStill flushes and checks that before the pointer
// goes.
struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// 0..10000 -> q-scale 31..2 (MJPEG, MPEG-2, WMV8).
int qscaleOf(unsigned quality)
{
    // 5000 gives 5000 * 29 / 10000 = 14, so q-scale 16. The clamp comes first because the
    // subtraction is unsigned: 10001 would wrap to a huge number.
    return 2 + int((10000 - std::min(quality, 10000u)) * 29 / 10000);
}

// True only for 16-bit kinds the encoder has no pixel format for. An 8-bit image without a format
// gives false, and the caller then fails with CHV_E_FORMAT.
bool reduceNeeded(const AVCodec* codec, const ImageView& image, bool odd)
{
    const PixelKind kind = kindOfDepth(image.depth);
    return FfSupport::encoderFormat(codec, kind, odd) == AV_PIX_FMT_NONE &&
           (kind == PixelKind::Grey16 || kind == PixelKind::Bgr48);
}

} // namespace

MovieWriter::MovieWriter(std::string path, uint32_t format)
    : m_path(std::move(path)), m_format(format)
{
}

MovieWriter::~MovieWriter()
{
    // A failure to flush or close is lost here; a caller who needs to know calls finish first.
    if (!m_finished) finish();
}

int MovieWriter::create()
{
    FfSupport::quieten();
    const FormatDesc* f = findFormat(m_format);
    if (!f || f->kind != FormatKind::Movie) return CHV_E_FORMAT;
    AVFormatContext* ctx = nullptr;
    if (avformat_alloc_output_context2(&ctx, nullptr, f->muxer, m_path.c_str()) < 0 || !ctx)
        return CHV_E_FORMAT;
    m_output.reset(ctx);
    // The file is created or emptied through HeldFile, and FFmpeg then opens it by the url that
    // object gives, so it has to stay alive across avio_open.
    const HeldFile file(m_path, O_WRONLY | O_CREAT | O_TRUNC);
    if (!file.isOpen() || avio_open(&m_output->pb, file.url().c_str(), AVIO_FLAG_WRITE) < 0)
        return CHV_E_OPEN;
    return CHV_OK;
}

int MovieWriter::start(const ImageView& first)
{
    const CodecChoice choice = currentCodec(m_format);
    const CodecDesc* desc = findCodec(choice.codecId);
    const AVCodec* codec =
        desc && desc->encoder ? avcodec_find_encoder_by_name(desc->encoder) : nullptr;
    if (!codec) return CHV_E_FORMAT;
    // The low bit of the OR is set when either side is odd: 641 x 480 counts as odd.
    const bool odd = (first.width | first.height) & 1;
    m_reduce = reduceNeeded(codec, first, odd);
    // With m_reduce set, a colour image is encoded as depth 24 and a grey one as 8; otherwise the
    // caller's depth stands.
    const int depth = m_reduce ? (isColourDepth(first.depth) ? 24 : 8) : first.depth;
    const AVPixelFormat pixFmt = FfSupport::encoderFormat(codec, kindOfDepth(depth), odd);
    if (pixFmt == AV_PIX_FMT_NONE) return CHV_E_FORMAT;

    m_encoder.reset(avcodec_alloc_context3(codec));
    if (!m_encoder) return CHV_E_WRITE;
    AVCodecContext* enc = m_encoder.get();
    enc->width = first.width;
    enc->height = first.height;
    enc->pix_fmt = pixFmt;
    // The caller's rate, unless it is no rate at all (0, negative, NaN or absurd).
    const float asked = first.camera.frameRate;
    // NaN fails both comparisons, so it falls back to 30 like zero does.
    const double fps = asked > 0.0f && asked <= 1.0e6f ? double(asked) : 30.0;
    const AVRational rate = av_d2q(fps, 100000);
    // One tick is one frame: 25 fps gives a time base of 1/25, which lets write use the frame
    // number as time stamp.
    enc->time_base = av_inv_q(rate);
    enc->framerate = rate;
    // Intra codecs: every frame a key frame, so any frame is one decode away.
    enc->gop_size = (desc->flags & CHV_CODEC_INTRA) ? 1 : 12;
    enc->max_b_frames = 0; // decode order = display order keeps random access simple
    enc->thread_count = 1;
    if (pixFmt == AV_PIX_FMT_YUVJ420P || pixFmt == AV_PIX_FMT_YUVJ444P ||
        pixFmt == AV_PIX_FMT_GRAY8)
        enc->color_range = AVCOL_RANGE_JPEG;
    // Odd frame rates are fine for a file even where a broadcast standard lists fixed ones.
    enc->strict_std_compliance = FF_COMPLIANCE_UNOFFICIAL;
    // Such containers keep the codec headers once in the file header, not in the packets; the flag
    // must be set before the encoder is opened.
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    switch (desc->id) {
    case CHV_CODEC_MJPEG:
    case CHV_CODEC_MPEG2:
    case CHV_CODEC_WMV8:
        // FFmpeg takes quality in lambda units: q-scale 16 becomes 16 * 118 = 1888. write puts the
        // same value on each frame.
        m_quality = qscaleOf(choice.quality) * FF_QP2LAMBDA;
        enc->flags |= AV_CODEC_FLAG_QSCALE;
        enc->global_quality = m_quality;
        break;
    case CHV_CODEC_H264: {
        char crf[16];
        // Quality 10000 gives crf 0, 5000 gives 25 and 0 gives 51, so a higher quality means a
        // lower crf.
        std::snprintf(crf, sizeof crf, "%u",
                      (10000 - std::min(choice.quality, 10000u)) * 51 / 10000);
        av_dict_set(&options, "crf", crf, 0);
        av_dict_set(&options, "preset", "veryfast", 0);
        // Headers before every key frame, so a raw stream can be entered anywhere.
        av_dict_set(&options, "x264-params", "repeat-headers=1", 0);
        break;
    }
    case CHV_CODEC_FFV1:
        av_dict_set(&options, "level", "3", 0);
        break;
    case CHV_CODEC_PNG:
        enc->compression_level = 1;
        break;
    default:
        break;
    }
    const int opened = avcodec_open2(enc, codec, &options);
    // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed whether or
    // not the open worked.
    av_dict_free(&options);
    if (opened < 0) return CHV_E_FORMAT;

    m_stream = avformat_new_stream(m_output.get(), nullptr);
    if (!m_stream) return CHV_E_WRITE;
    m_stream->time_base = enc->time_base;
    m_stream->avg_frame_rate = rate;
    // Copied only after the encoder is open, since opening fills in the extradata the muxer needs.
    if (avcodec_parameters_from_context(m_stream->codecpar, enc) < 0) return CHV_E_WRITE;
    CameraFields noted = first.camera;
    // The comment records the rate really used: a request of 0 is noted as 30. It has to be set
    // before the header is written.
    noted.frameRate = float(fps);
    av_dict_set(&m_output->metadata, "comment", cameraComment(depth, noted).c_str(), 0);
    if (avformat_write_header(m_output.get(), nullptr) < 0) return CHV_E_WRITE;

    m_frame.reset(av_frame_alloc());
    m_packet.reset(av_packet_alloc());
    if (!m_frame || !m_packet) return CHV_E_WRITE;
    m_frame->format = pixFmt;
    m_frame->width = first.width;
    m_frame->height = first.height;
    m_frame->color_range = enc->color_range;
    if (av_frame_get_buffer(m_frame.get(), 0) < 0) return CHV_E_WRITE;
    m_width = first.width;
    m_height = first.height;
    // The caller's depth, not the reduced one, because write compares it with the images as they
    // come in.
    m_depth = first.depth;
    m_started = true;
    return CHV_OK;
}

// Moves the packets that are ready from the encoder to the muxer. EAGAIN means the encoder wants
// another frame first, which is the normal end of a drain; end of stream counts as success only
// when flushing.
int MovieWriter::drain(bool flush)
{
    for (;;) {
        const int rc = avcodec_receive_packet(m_encoder.get(), m_packet.get());
        if (rc == AVERROR(EAGAIN) || (flush && rc == AVERROR_EOF)) return CHV_OK;
        if (rc < 0) return CHV_E_WRITE;
        // avformat_write_header may have replaced the stream's time base. With 1/12800, frame 3 at
        // 1/25 becomes 1536.
        av_packet_rescale_ts(m_packet.get(), m_encoder->time_base, m_stream->time_base);
        m_packet->stream_index = m_stream->index;
        // The muxer takes over the packet's reference and leaves it blank, so m_packet can be
        // filled again.
        if (av_interleaved_write_frame(m_output.get(), m_packet.get()) < 0) return CHV_E_WRITE;
    }
}

int MovieWriter::write(const ImageView& image)
{
    if (m_finished || !m_output) return CHV_E_ARGUMENT;
    if (!m_started) {
        if (int rc = start(image)) return rc;
    } else if (image.width != m_width || image.height != m_height || image.depth != m_depth) {
        return CHV_E_ARGUMENT;
    }
    // Declared outside the branch because source may point at reducedView until fillFrame has run.
    Image reduced;
    const ImageView* source = &image;
    ImageView reducedView;
    if (m_reduce) {
        reduced = reducedTo8Bits(image);
        reducedView = reduced.view();
        source = &reducedView;
    }
    // The encoder may still hold a reference to the last frame's buffer; in that case this gives
    // the frame a new one rather than overwriting pixels in use.
    if (av_frame_make_writable(m_frame.get()) < 0) return CHV_E_WRITE;
    if (!FfSupport::fillFrame(m_frame.get(), *source, m_sws)) return CHV_E_WRITE;
    m_frame->pts = m_next;
    m_frame->quality = m_quality;
    if (avcodec_send_frame(m_encoder.get(), m_frame.get()) < 0) return CHV_E_WRITE;
    // Counted only once the encoder has taken the frame, so a refused frame uses up no time stamp.
    ++m_next;
    return drain(false);
}

int MovieWriter::finish()
{
    if (m_finished) return CHV_OK;
    // Set before any work, so a second call, such as the destructor's, does nothing and returns
    // CHV_OK even if the first one failed.
    m_finished = true;
    int rc = CHV_OK;
    if (m_started) {
        if (avcodec_send_frame(m_encoder.get(), nullptr) < 0) rc = CHV_E_WRITE;
        if (rc == CHV_OK) rc = drain(true);
        // The trailer is tried even after a failed flush, but only if a header was written; the
        // first error is the one returned.
        if (av_write_trailer(m_output.get()) < 0 && rc == CHV_OK) rc = CHV_E_WRITE;
    }
    // Closing writes out what is still buffered, so its result counts too. It must precede the
    // reset, as pb is reached through m_output.
    if (m_output && m_output->pb && avio_closep(&m_output->pb) < 0 && rc == CHV_OK)
        rc = CHV_E_WRITE;
    m_output.reset();
    return rc;
}

int MovieWriter::writeStill(const std::string& path, const char* encoderName,
                            const ImageView& source)
{
    FfSupport::quieten();
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName);
    if (!codec) return CHV_E_FORMAT;
    const bool odd = (source.width | source.height) & 1;
    Image reduced;
    ImageView image = source;
    if (reduceNeeded(codec, source, odd)) {
        reduced = reducedTo8Bits(source);
        image = reduced.view();
    }
    const AVPixelFormat pixFmt = FfSupport::encoderFormat(codec, kindOfDepth(image.depth), odd);
    if (pixFmt == AV_PIX_FMT_NONE) return CHV_E_FORMAT;
    CodecPtr enc(avcodec_alloc_context3(codec));
    FramePtr frame(av_frame_alloc());
    PacketPtr packet(av_packet_alloc());
    if (!enc || !frame || !packet) return CHV_E_WRITE;
    enc->width = image.width;
    enc->height = image.height;
    enc->pix_fmt = pixFmt;
    // A still has no timing, but video encoders want a valid time base to open.
    enc->time_base = AVRational{1, 25};
    if (avcodec_open2(enc.get(), codec, nullptr) < 0) return CHV_E_FORMAT;
    frame->format = pixFmt;
    frame->width = image.width;
    frame->height = image.height;
    if (av_frame_get_buffer(frame.get(), 0) < 0) return CHV_E_WRITE;
    SwsPtr sws;
    if (!FfSupport::fillFrame(frame.get(), image, sws)) return CHV_E_WRITE;
    // The null frame ends the stream at once, so an encoder that holds frames back still delivers
    // its packet.
    if (avcodec_send_frame(enc.get(), frame.get()) < 0 ||
        avcodec_send_frame(enc.get(), nullptr) < 0)
        return CHV_E_WRITE;
    if (avcodec_receive_packet(enc.get(), packet.get()) < 0) return CHV_E_WRITE;
    // Opened only after encoding has succeeded, so a failed encode leaves an existing file as it
    // was.
    std::unique_ptr<std::FILE, FileCloser> file(kxv::fopenRegularFile(path.c_str(), "wb"));
    if (!file) return CHV_E_OPEN;
    if (std::fwrite(packet->data, 1, std::size_t(packet->size), file.get()) !=
        std::size_t(packet->size))
        return CHV_E_WRITE;
    if (std::fflush(file.get()) != 0) return CHV_E_WRITE;
    return CHV_OK;
}

} // namespace chv
