#include "MovieReader.h"

#include "Chartvel.h"

extern "C" {
#include <libavutil/cpu.h>
#include <libavutil/pixdesc.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>

namespace chv {
namespace {

// Enough for a 12-frame GOP of 1080p frames in the decoder's own formats,
// so stepping backwards through it decodes it once.
constexpr std::size_t kCacheBytes = 48u << 20;
constexpr std::size_t kCacheFrames = 48;

std::size_t frameBytes(const AVFrame* f)
{
    std::size_t n = 0;
    for (const AVBufferRef* b : f->buf)
        if (b) n += b->size;
    return n;
}

int64_t stampOf(const AVPacket* p)
{
    return p->pts != AV_NOPTS_VALUE ? p->pts : p->dts;
}

} // namespace

// A still's decoder with the memory it worked in: the decoder's frame pool,
// the buffer the file was read into and the conversion's context. Kept
// between reads, so a sequence of images of one size reuses the same pages
// instead of having fresh ones mapped and cleared for every image (that
// costs more than decoding a DPX or BMP does).
struct StillDecoder
{
    CodecPtr codec;
    AVBufferRef* file = nullptr;
    FrameConverter converter;
    ~StillDecoder() { av_buffer_unref(&file); }
};

namespace {

class IdleStillDecoders
{
public:
    std::unique_ptr<StillDecoder> take(AVCodecID id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_idle.begin(); it != m_idle.end(); ++it)
            if ((*it)->codec->codec_id == id) {
                auto decoder = std::move(*it);
                m_idle.erase(it);
                return decoder;
            }
        return nullptr;
    }
    void give(std::unique_ptr<StillDecoder> decoder)
    {
        std::unique_ptr<StillDecoder> dropped;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_idle.insert(m_idle.begin(), std::move(decoder));
        // Two: a sequence being played, and a scan reading another beside it.
        if (m_idle.size() > 2) {
            dropped = std::move(m_idle.back());
            m_idle.pop_back();
        }
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<StillDecoder>> m_idle;
};

IdleStillDecoders& idleStillDecoders()
{
    static IdleStillDecoders idle;
    return idle;
}

// The whole file into buf (reused when it is free and of a fitting size),
// with the zeroed padding decoders may read past a packet's end.
int readWholeFile(const std::string& path, AVBufferRef** buf, int* size)
{
    // Only a regular file has an end: a device or pipe named *.bmp is no image.
    const int fd = kxv::openRegularFile(path.c_str(), O_RDONLY);
    if (fd < 0) return errno == EINVAL || errno == EISDIR ? CHV_E_READ : CHV_E_OPEN;
    struct stat st = {};
    if (fstat(fd, &st) != 0 || st.st_size <= 0 ||
        st.st_size > INT_MAX - AV_INPUT_BUFFER_PADDING_SIZE) {
        ::close(fd);
        return CHV_E_READ;
    }
    const std::size_t want = std::size_t(st.st_size) + AV_INPUT_BUFFER_PADDING_SIZE;
    if (!*buf || !av_buffer_is_writable(*buf) || std::size_t((*buf)->size) < want ||
        std::size_t((*buf)->size) > 2 * want) {
        av_buffer_unref(buf);
        *buf = av_buffer_alloc(want);
    }
    std::size_t got = 0;
    while (*buf && got < std::size_t(st.st_size)) {
        const ssize_t n = ::read(fd, (*buf)->data + got, std::size_t(st.st_size) - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    if (!*buf || got == 0) return CHV_E_READ;
    std::memset((*buf)->data + got, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    *size = int(got);
    return CHV_OK;
}

} // namespace

struct MovieReader::NestedFiles
{
    std::vector<AVIOContext*> open;
    int (*ioOpen)(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) = nullptr;
    int (*ioClose)(AVFormatContext*, AVIOContext*) = nullptr;

    static int trackedOpen(AVFormatContext* s, AVIOContext** pb, const char* url, int flags,
                           AVDictionary** options)
    {
        auto* self = static_cast<NestedFiles*>(s->opaque);
        // A file (the input itself, or one it names) is opened only when it
        // is a regular file. A name is a file's unless it begins with a
        // protocol other than "file:", as FFmpeg reads names.
        const std::size_t scheme = std::strspn(
            url, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
        const bool named = scheme > 0 && url[scheme] == ':';
        std::unique_ptr<HeldFile> held;
        if (!named || std::strncmp(url, "file:", 5) == 0) {
            held = std::make_unique<HeldFile>(named ? url + 5 : url, O_RDONLY);
            if (!held->isOpen()) return AVERROR(errno);
        }
        const int rc = self->ioOpen(s, pb, held ? held->url().c_str() : url, flags, options);
        // The input itself is closed with the context, whatever happens.
        if (rc >= 0 && *pb && pb != &s->pb) self->open.push_back(*pb);
        return rc;
    }
    static int trackedClose(AVFormatContext* s, AVIOContext* pb)
    {
        auto* self = static_cast<NestedFiles*>(s->opaque);
        self->open.erase(std::remove(self->open.begin(), self->open.end(), pb), self->open.end());
        return self->ioClose(s, pb);
    }
    void closeAll()
    {
        for (AVIOContext* pb : open)
            avio_close(pb);
        open.clear();
    }
};

MovieReader::MovieReader() = default;

MovieReader::~MovieReader()
{
    closeInput();
    m_cache.clear(); // the frames go back to the decoder's pool first
    if (m_stillDecoder && m_decoder && avcodec_is_open(m_decoder.get())) {
        m_stillDecoder->codec = std::move(m_decoder);
        idleStillDecoders().give(std::move(m_stillDecoder));
    }
}

FrameConverter& MovieReader::converter()
{
    return m_stillDecoder ? m_stillDecoder->converter : m_converter;
}

void MovieReader::closeInput()
{
    m_input.reset();
    if (m_nested) m_nested->closeAll();
}

int MovieReader::openInput()
{
    closeInput();
    if (!m_nested) m_nested = std::make_unique<NestedFiles>();
    AVFormatContext* ctx = avformat_alloc_context();
    if (!ctx) return CHV_E_READ;
    m_nested->ioOpen = ctx->io_open;
    m_nested->ioClose = ctx->io_close2;
    ctx->opaque = m_nested.get();
    ctx->io_open = NestedFiles::trackedOpen;
    ctx->io_close2 = NestedFiles::trackedClose;
    // A GIF is read as a GIF: probing its bytes would hand a damaged one (or
    // another image under its name) to whichever decoder claims it, and some
    // of those allocate and clear whatever frame a few header bytes declare
    // before finding there is nothing to decode.
    const AVInputFormat* forced =
        m_source == Source::Animation ? av_find_input_format("gif") : nullptr;
    const int rc = avformat_open_input(&ctx, FfSupport::fileUrl(m_path).c_str(), forced, nullptr);
    if (rc < 0) {
        m_nested->closeAll(); // the context is gone, what it opened beside it is not
        // A file that opens but is no GIF is not a readable file.
        const bool opened = rc != AVERROR(ENOENT) && rc != AVERROR(EACCES) &&
                            rc != AVERROR(EISDIR) && rc != AVERROR(EPERM);
        return forced && opened ? CHV_E_READ : CHV_E_OPEN;
    }
    // Program streams leave most packets without a presentation time; frames are
    // known by theirs, so the demuxer works them out from the stream.
    ctx->flags |= AVFMT_FLAG_GENPTS;
    m_input.reset(ctx);
    return CHV_OK;
}

int MovieReader::packetOfDts(int64_t dts) const
{
    const auto it = std::lower_bound(m_packets.begin(), m_packets.end(), dts,
                                     [](const Packet& p, int64_t t) { return p.dts < t; });
    return it != m_packets.end() && it->dts == dts ? int(it - m_packets.begin()) : -1;
}

int MovieReader::open(const std::string& path, Source source, bool playback)
{
    FfSupport::quieten();
    m_path = path;
    m_playback = playback;
    m_source = source;
    m_still = source == Source::Still;
    const int rc = openAndIndex();
    if (rc != CHV_OK) closeInput(); // a failed open holds nothing
    return rc;
}

int MovieReader::openAndIndex()
{
    if (m_still) return openStill();
    if (int rc = openInput()) return rc;
    // Nor is a single picture a movie, whatever its name: refused before
    // stream information, which would decode it. A reopen for a restart reads
    // the same file, so it is looked at here once.
    const std::string demuxer = m_input->iformat->name;
    const auto endsWith = [&](const char* tail) {
        const std::size_t n = std::strlen(tail);
        return demuxer.size() >= n && demuxer.compare(demuxer.size() - n, n, tail) == 0;
    };
    if (m_source == Source::Movie && (endsWith("_pipe") || demuxer.rfind("image2", 0) == 0))
        return CHV_E_READ;
    if (avformat_find_stream_info(m_input.get(), nullptr) < 0) return CHV_E_READ;
    const AVCodec* codec = nullptr;
    m_stream = av_find_best_stream(m_input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (m_stream < 0 || !codec) return CHV_E_FORMAT;
    AVStream* st = m_input->streams[m_stream];
    m_decoder.reset(avcodec_alloc_context3(codec));
    if (!m_decoder || avcodec_parameters_to_context(m_decoder.get(), st->codecpar) < 0)
        return CHV_E_READ;
    // Frames still come out one at a time and in order; playback needs every
    // core the frames give work to: a thread for each 128 Ki pixels, and at
    // least two where there are two cores, so the next frame decodes while the
    // caller converts this one.
    // Small frames then do not wait for a thread each core starts.
    const int64_t pixels = int64_t(st->codecpar->width) * st->codecpar->height;
    const int cores = std::min(16, std::max(1, av_cpu_count()));
    m_decoder->thread_count =
        m_playback ? int(std::min<int64_t>(cores, std::max<int64_t>(2, pixels >> 17))) : 1;
    m_decoder->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    if (avcodec_open2(m_decoder.get(), codec, nullptr) < 0) return CHV_E_FORMAT;
    m_packet.reset(av_packet_alloc());
    m_frame.reset(av_frame_alloc());

    m_width = st->codecpar->width;
    m_height = st->codecpar->height;
    if (m_width <= 0 || m_height <= 0 || m_width > 65535 || m_height > 65535) return CHV_E_READ;
    int bits = 0;
    m_depth = deliveredDepth(st->codecpar->format, &bits);
    const AVDictionaryEntry* comment = av_dict_get(m_input->metadata, "comment", nullptr, 0);
    if (!comment) comment = av_dict_get(st->metadata, "comment", nullptr, 0);
    int noted = 0;
    CameraFields fields;
    if (comment && parseCameraComment(comment->value, &noted, &fields)) {
        m_camera = fields;
        // A noted depth holds when the codec keeps at least that many bits a sample
        // (grey frames in a YUV codec come back through the luma plane, 8-bit colour
        // through a 10-bit codec comes back as 8-bit colour).
        if (channelBits(noted) <= bits) m_depth = noted;
    }
    const AVRational rate = st->avg_frame_rate.num ? st->avg_frame_rate : st->r_frame_rate;
    // A rate no camera runs at (two bytes of a damaged header can say 2^31 fps) is no
    // rate: callers keep the rate in an int.
    if (rate.num > 0 && rate.den > 0 && av_q2d(rate) <= 1.0e6)
        m_camera.frameRate = float(av_q2d(rate));

    // The index: every packet of the stream, in decode order. A container that
    // carries its own index (AVI, MOV, MP4) is not read through at open, as long
    // as frames are not reordered (then its time stamps are the frames' own).
    // Packets an edit list leaves out (a movie trimmed without coding it again
    // keeps the frames back to the key frame before its cut) are decoded for
    // the frames after them, but are no frames of the movie: the decoder
    // drops their pictures, as FFmpeg shows the movie.
    std::map<int64_t, int> stamps;
    bool stampsValid = true;
    const int entries = avformat_index_get_entries_count(st);
    // Only these demuxers load a complete index at open; others build one while reading.
    const bool fullIndex = demuxer == "avi" || demuxer.rfind("mov,", 0) == 0;
    const bool ownIndex = fullIndex && entries > 0 && st->codecpar->video_delay == 0 &&
                          (st->nb_frames <= 0 || st->nb_frames == entries);
    for (int i = 0; ownIndex && i < entries; ++i) {
        const AVIndexEntry* e = avformat_index_get_entry(st, i);
        if (!e || stamps.count(e->timestamp)) {
            stampsValid = false;
            break;
        }
        const bool shown = !(e->flags & AVINDEX_DISCARD_FRAME);
        if (shown) stamps[e->timestamp] = int(m_packets.size());
        m_packets.push_back(
            {e->timestamp, e->timestamp, (e->flags & AVINDEX_KEYFRAME) != 0, shown});
    }
    if (!ownIndex || !stampsValid) {
        m_packets.clear();
        stamps.clear();
        stampsValid = true;
    }
    const bool scan = m_packets.empty();
    while (scan && av_read_frame(m_input.get(), m_packet.get()) >= 0) {
        // A packet the file ends inside of (a cut recording) decodes one way in
        // order and another after a jump: it is not a frame of the file.
        if (m_packet->stream_index == m_stream && !(m_packet->flags & AV_PKT_FLAG_CORRUPT)) {
            const int64_t ts = stampOf(m_packet.get());
            const bool shown = !(m_packet->flags & AV_PKT_FLAG_DISCARD);
            if (shown && (ts == AV_NOPTS_VALUE || stamps.count(ts)))
                stampsValid = false;
            else if (shown)
                stamps[ts] = int(m_packets.size());
            const int64_t dts = m_packet->dts != AV_NOPTS_VALUE ? m_packet->dts : ts;
            m_packets.push_back(
                {m_packet->pts, dts, (m_packet->flags & AV_PKT_FLAG_KEY) != 0, shown});
        }
        av_packet_unref(m_packet.get());
    }
    const int n = int(m_packets.size());
    const int frames = int(std::count_if(m_packets.begin(), m_packets.end(),
                                         [](const Packet& p) { return p.shown; }));
    if (frames == 0) return CHV_E_READ;
    // A packet left out has no place in display order.
    m_displayOfDecode.assign(std::size_t(n), -1);
    m_decodeOfDisplay.assign(std::size_t(frames), 0);
    // AVI keeps no presentation times. For MPEG-4 Part 2 the demuxer's parser
    // works them out from the stream; for H.264 and HEVC its guesses from the
    // decode times are not the decoder's, so their frames are counted instead
    // (from key frames that start closed GOPs, as FFmpeg's encoders write them).
    const bool reorderedAvi =
        demuxer == "avi" && st->codecpar->video_delay > 0 &&
        (st->codecpar->codec_id == AV_CODEC_ID_H264 || st->codecpar->codec_id == AV_CODEC_ID_HEVC);
    m_usePts = stampsValid && !reorderedAvi;
    if (m_usePts) {
        int display = 0;
        m_ptsOfDisplay.clear();
        for (const auto& [ts, decodeIndex] : stamps) {
            m_displayOfDecode[std::size_t(decodeIndex)] = display;
            m_decodeOfDisplay[std::size_t(display)] = decodeIndex;
            m_ptsOfDisplay.push_back(ts);
            ++display;
        }
    } else {
        int display = 0;
        for (int i = 0; i < n; ++i)
            if (m_packets[std::size_t(i)].shown) {
                m_displayOfDecode[std::size_t(i)] = display;
                m_decodeOfDisplay[std::size_t(display++)] = i;
            }
    }
    m_packets.front().key = true;
    // Where every frame is a key frame, any frame is one decode away and a
    // larger cache only spreads the decoder's writes over cold memory.
    const bool allKey = std::all_of(m_packets.begin(), m_packets.end(),
                                    [](const Packet& p) { return p.key; });
    m_cacheFrames = allKey ? 3 : kCacheFrames;
    // Raw streams have no index to seek in; they are reopened and skipped instead.
    m_seekByTime = m_usePts && !(m_input->iformat->flags & AVFMT_NOTIMESTAMPS) &&
                   demuxer != "h264" && demuxer != "gif";
    m_seekByDts = reorderedAvi;
    for (int i = 1; m_seekByDts && i < n; ++i)
        m_seekByDts = m_packets[std::size_t(i)].dts > m_packets[std::size_t(i - 1)].dts;
    return restartAt(0);
}

int MovieReader::deliveredDepth(int format, int* bits)
{
    // What the decoder delivers decides the depth.
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(AVPixelFormat(format));
    const bool grey = d && d->nb_components - ((d->flags & AV_PIX_FMT_FLAG_ALPHA) ? 1 : 0) == 1 &&
                      !(d->flags & AV_PIX_FMT_FLAG_PAL);
    const int sampleBits = d && !(d->flags & AV_PIX_FMT_FLAG_PAL) ? d->comp[0].depth : 8;
    if (bits) *bits = sampleBits;
    // Deep colour, and grey words that cannot be copied as they are, go through
    // swscale, which spreads them over the full 16 bits: that is then their depth.
    const bool copiedWords = d && d->comp[0].step == 2 && !(d->flags & AV_PIX_FMT_FLAG_BE) &&
                             !(d->flags & AV_PIX_FMT_FLAG_PLANAR && d->nb_components > 1);
    if (grey) return sampleBits <= 8 ? 8 : (copiedWords ? std::min(sampleBits, 16) : 16);
    return sampleBits <= 8 ? 24 : 48;
}

// A still is one image in one file: it is read whole and decoded once, here,
// by the decoder its name calls for (as FFmpeg's image demuxer would), and
// the frame is kept for the read that follows.
int MovieReader::openStill()
{
    const AVOutputFormat* images = av_guess_format("image2", nullptr, nullptr);
    const AVCodecID id =
        images ? av_guess_codec(images, nullptr, m_path.c_str(), nullptr, AVMEDIA_TYPE_VIDEO)
               : AV_CODEC_ID_NONE;
    const AVCodec* codec = id != AV_CODEC_ID_NONE ? avcodec_find_decoder(id) : nullptr;
    if (!codec) return CHV_E_FORMAT;
    m_stillDecoder = idleStillDecoders().take(id);
    if (m_stillDecoder) {
        m_decoder = std::move(m_stillDecoder->codec);
        avcodec_flush_buffers(m_decoder.get());
    } else {
        m_stillDecoder = std::make_unique<StillDecoder>();
        m_decoder.reset(avcodec_alloc_context3(codec));
        if (!m_decoder) return CHV_E_READ;
        m_decoder->thread_count = 1;
        if (avcodec_open2(m_decoder.get(), codec, nullptr) < 0) return CHV_E_FORMAT;
    }
    m_packet.reset(av_packet_alloc());
    m_frame.reset(av_frame_alloc());
    if (!m_packet || !m_frame) return CHV_E_READ;
    int size = 0;
    if (int rc = readWholeFile(m_path, &m_stillDecoder->file, &size)) return rc;
    m_packet->buf = av_buffer_ref(m_stillDecoder->file);
    if (!m_packet->buf) return CHV_E_READ;
    m_packet->data = m_packet->buf->data;
    m_packet->size = size;
    m_packet->pts = m_packet->dts = 0;
    m_packet->flags |= AV_PKT_FLAG_KEY;
    const int sent = avcodec_send_packet(m_decoder.get(), m_packet.get());
    av_packet_unref(m_packet.get());
    if (sent < 0 || avcodec_send_packet(m_decoder.get(), nullptr) < 0 ||
        avcodec_receive_frame(m_decoder.get(), m_frame.get()) < 0)
        return CHV_E_READ;
    ++m_decoded;
    m_width = m_frame->width;
    m_height = m_frame->height;
    if (m_width <= 0 || m_height <= 0 || m_width > 65535 || m_height > 65535) return CHV_E_READ;
    m_depth = deliveredDepth(m_frame->format);
    m_packets.assign(1, Packet{0, 0, true, true});
    m_displayOfDecode.assign(1, 0);
    m_decodeOfDisplay.assign(1, 0);
    remember(0, m_frame.get());
    return m_cache.empty() ? int(CHV_E_READ) : int(CHV_OK);
}

int MovieReader::keyBefore(int displayIndex) const
{
    for (int d = m_decodeOfDisplay[std::size_t(displayIndex)]; d > 0; --d)
        if (m_packets[std::size_t(d)].key && m_displayOfDecode[std::size_t(d)] <= displayIndex)
            return d;
    return 0;
}

int MovieReader::restartAt(int decodeIndex)
{
    m_live = false;
    if (m_pendingPacket) av_packet_unref(m_packet.get()); // av_read_frame does not free it
    m_pendingPacket = false;
    m_inputEnded = false;
    avcodec_flush_buffers(m_decoder.get());
    const Packet& key = m_packets[std::size_t(decodeIndex)];
    // A key packet left out starts the decode before the first frame.
    m_floor = std::max(0, m_displayOfDecode[std::size_t(decodeIndex)]);
    m_awaitKey = false;
    m_countFromKey = false;
    if ((m_seekByTime || m_seekByDts) &&
        av_seek_frame(m_input.get(), m_stream, key.dts, AVSEEK_FLAG_BACKWARD) >= 0) {
        m_awaitKey = true;
        // Counted frames start at the key frame the seek lands on.
        m_countFromKey = m_seekByDts;
        m_live = true;
        m_lastOutput = -1;
        return CHV_OK;
    }
    if (int rc = openInput()) return rc;
    int seen = 0;
    while (av_read_frame(m_input.get(), m_packet.get()) >= 0) {
        if (m_packet->stream_index == m_stream && !(m_packet->flags & AV_PKT_FLAG_CORRUPT)) {
            if (seen == decodeIndex) {
                m_pendingPacket = true; // the key packet itself is sent first
                break;
            }
            ++seen;
        }
        av_packet_unref(m_packet.get());
    }
    if (!m_pendingPacket) return CHV_E_READ;
    m_nextCount = m_floor;
    m_lastOutput = -1;
    m_live = true;
    return CHV_OK;
}

int MovieReader::identify(const AVFrame* frame)
{
    if (!m_usePts) return m_nextCount < frameCount() ? m_nextCount++ : -1;
    const int64_t ts =
        frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    const auto it = std::lower_bound(m_ptsOfDisplay.begin(), m_ptsOfDisplay.end(), ts);
    if (it == m_ptsOfDisplay.end() || *it != ts) return -1;
    const int index = int(it - m_ptsOfDisplay.begin());
    return index < m_floor ? -1 : index;
}

void MovieReader::remember(int index, AVFrame* frame)
{
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        if (it->first == index) {
            m_cache.splice(m_cache.begin(), m_cache, it);
            return;
        }
    FramePtr kept(av_frame_alloc());
    if (!kept) return;
    av_frame_move_ref(kept.get(), frame);
    m_cacheBytes += frameBytes(kept.get());
    m_cache.emplace_front(index, std::move(kept));
    // The two newest always stay: the frame just asked for and the one before it.
    // Reading on forward keeps no more: every frame held is a buffer the
    // decoder cannot reuse, and a fresh one it must allocate and clear.
    const std::size_t most = m_forward ? 2 : m_cacheFrames;
    while (m_cache.size() > 2 && (m_cacheBytes > kCacheBytes || m_cache.size() > most)) {
        m_cacheBytes -= frameBytes(m_cache.back().second.get());
        m_cache.pop_back();
    }
}

const AVFrame* MovieReader::cached(int index)
{
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        if (it->first == index) {
            m_cache.splice(m_cache.begin(), m_cache, it);
            return m_cache.front().second.get();
        }
    return nullptr;
}

int MovieReader::decodeUntil(int target)
{
    int firstSeen = -1;
    for (;;) {
        for (;;) {
            const int rc = avcodec_receive_frame(m_decoder.get(), m_frame.get());
            if (rc == AVERROR(EAGAIN)) break;
            if (rc < 0) {
                m_live = false; // drained or broken: the next read starts afresh
                return CHV_E_READ;
            }
            ++m_decoded;
            const int index = identify(m_frame.get());
            if (index >= 0) {
                if (firstSeen < 0) firstSeen = index;
                remember(index, m_frame.get());
                m_lastOutput = index;
            }
            av_frame_unref(m_frame.get());
            if (index == target) return CHV_OK;
            // Landed behind the target: a seek that went too far cannot find it.
            if (firstSeen > target) return CHV_E_RANGE;
        }
        if (m_inputEnded) {
            m_live = false;
            return CHV_E_READ;
        }
        if (!m_pendingPacket) {
            for (;;) {
                if (av_read_frame(m_input.get(), m_packet.get()) < 0) {
                    m_inputEnded = true;
                    break;
                }
                if (m_packet->stream_index == m_stream &&
                    !(m_packet->flags & AV_PKT_FLAG_CORRUPT) &&
                    (!m_awaitKey || (m_packet->flags & AV_PKT_FLAG_KEY))) {
                    m_awaitKey = false;
                    break;
                }
                av_packet_unref(m_packet.get());
            }
        }
        m_pendingPacket = false;
        if (m_countFromKey && !m_inputEnded) {
            m_countFromKey = false;
            const int at = packetOfDts(m_packet->dts);
            if (at < 0) {
                av_packet_unref(m_packet.get());
                m_live = false;
                return CHV_E_READ;
            }
            m_nextCount = m_floor = std::max(0, m_displayOfDecode[std::size_t(at)]);
        }
        if (m_inputEnded) {
            avcodec_send_packet(m_decoder.get(), nullptr);
        } else {
            // A damaged packet is skipped; the frames around it still decode.
            avcodec_send_packet(m_decoder.get(), m_packet.get());
            av_packet_unref(m_packet.get());
        }
    }
}

int MovieReader::read(int index, Image& out)
{
    const AVFrame* frame = nullptr;
    if (int rc = decoded(index, &frame)) return rc;
    out.allocate(m_width, m_height, m_depth);
    out.camera = m_camera;
    return converter().convert(frame, out) ? CHV_OK : CHV_E_READ;
}

int MovieReader::readInto(int index, uint8_t* dst, std::size_t stride)
{
    const AVFrame* frame = nullptr;
    if (int rc = decoded(index, &frame)) return rc;
    if (frame->width != m_width || frame->height != m_height) return CHV_E_READ;
    return converter().convert(frame, m_depth, dst, stride) ? CHV_OK : CHV_E_READ;
}

int MovieReader::decoded(int index, const AVFrame** frame)
{
    *frame = nullptr;
    if (index < 0 || index >= frameCount()) return CHV_E_RANGE;
    if ((*frame = cached(index))) return CHV_OK;
    if (m_still) return CHV_E_READ; // its one frame is decoded at open and kept
    const int key = keyBefore(index);
    const bool goOn = m_live && m_lastOutput >= 0 && m_lastOutput < index &&
                      m_displayOfDecode[std::size_t(key)] <= m_lastOutput + 1;
    m_forward = goOn;
    int rc = goOn ? CHV_OK : restartAt(key);
    if (rc == CHV_OK) rc = decodeUntil(index);
    if (rc != CHV_OK && (m_seekByTime || m_seekByDts)) {
        // The demuxer's seek missed; skipping packets from the start always lands.
        m_seekByTime = m_seekByDts = false;
        m_forward = false;
        rc = restartAt(key);
        if (rc == CHV_OK) rc = decodeUntil(index);
    }
    if (rc != CHV_OK) return rc == CHV_E_RANGE ? CHV_E_READ : rc;
    *frame = cached(index);
    return *frame ? CHV_OK : CHV_E_READ;
}

} // namespace chv
