// Reading frame after frame, as playback does, through Chartvel next to
// FFmpeg's own decode of the same file to the same pixels with the same
// threads (a movie's decoder on as many as a Chartvel handle gives it,
// swscale in bands on as many as Chartvel uses), in the same run. A still is
// read the way a tool reading a sequence of stills would: the whole file
// read, one decode with a decoder kept from still to still, one conversion
// into a buffer kept too. The files are made by the ffmpeg tool at start.
// Goal (ratios printed at the end): every case <= 1.5 x its anchor.
//   build/bench/bench_ReadInOrder [--benchmark_repetitions=5
//                                  --benchmark_enable_random_interleaving=true]

#include "../BenchRatio.h"
#include "../BenchTempDir.h"
#include "Chartvel.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/cpu.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample
{
    const char* name;
    const char* file;
    const char* args; // ffmpeg's arguments between the source and the file
    int width, height, frames;
    int depth; // what Chartvel delivers
    AVCodecID still; // a still's decoder; AV_CODEC_ID_NONE for a movie
};

const Sample kSamples[] = {
    {"h264_1916", "h264.mp4", "-c:v libx264 -pix_fmt yuv420p", 1916, 1078, 60, 24, AV_CODEC_ID_NONE},
    {"prores4444", "prores.mov", "-c:v prores_ks -profile:v 4 -pix_fmt yuv444p10le", 1920, 1080, 20,
     48, AV_CODEC_ID_NONE},
    {"prores_odd", "prores_odd.mov", "-c:v prores_ks -profile:v 4 -pix_fmt yuv444p10le", 1917, 1079,
     20, 48, AV_CODEC_ID_NONE},
    {"bmp", "still.bmp", "", 1920, 1080, 1, 24, AV_CODEC_ID_BMP},
    {"dpx", "still.dpx", "-pix_fmt rgb48le", 1920, 1080, 1, 48, AV_CODEC_ID_DPX},
};

// The run's files, in a folder under TMPDIR removed when the run ends.
const std::string& scratchDir()
{
    static const kxvbench::TempDir dir("bench_readinorder");
    return dir.path();
}

std::string pathOf(const Sample& s)
{
    const std::string path = scratchDir() + "/" + s.file;
    if (access(path.c_str(), F_OK) == 0) return path;
    char command[1024];
    std::snprintf(command, sizeof command,
                  "ffmpeg -v error -y -f lavfi -i testsrc2=s=%dx%d:r=25 -frames:v %d %s %s",
                  s.width, s.height, s.frames, s.args, path.c_str());
    // testsrc2 rounds odd sizes down; testsrc keeps them.
    if (s.width % 2) {
        std::string c = command;
        c.replace(c.find("testsrc2"), 8, "testsrc");
        std::snprintf(command, sizeof command, "%s", c.c_str());
    }
    if (std::system(command) != 0) return {};
    return path;
}

int bytesOf(const Sample& s)
{
    return s.width * s.height * chvBytesPerPixel(uint32_t(s.depth));
}

void chartvelInOrder(benchmark::State& state, const Sample& s)
{
    const std::string path = pathOf(s);
    if (path.empty()) {
        state.SkipWithError("ffmpeg could not write the file");
        return;
    }
    const uint32_t row = uint32_t(s.width * chvBytesPerPixel(uint32_t(s.depth)));
    std::vector<uint8_t> out(size_t(bytesOf(s)));
    for (auto _ : state) {
        if (s.frames == 1) {
            if (ChvReadImageFile(path.c_str(), 0, row, uint32_t(s.height), out.data(), 0))
                state.SkipWithError("read failed");
            continue;
        }
        ChvHandle h = 0;
        if (ChvOpen(path.c_str(), 0, &h)) {
            state.SkipWithError("open failed");
            break;
        }
        for (int k = 0; k < s.frames; ++k)
            if (ChvReadFrame(h, uint32_t(k), row, uint32_t(s.height), out.data(), 0))
                state.SkipWithError("read failed");
        ChvClose(h);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * s.frames);
}

AVPixelFormat targetOf(const Sample& s)
{
    return s.depth == 48 ? AV_PIX_FMT_BGR48LE : AV_PIX_FMT_BGR24;
}

// The conversion of decoded frames into the packed pixels the caller gets,
// in one buffer kept for the run (as Chartvel writes into the caller's):
// the ffmpeg tool's swscale flags, in bands on as many threads as Chartvel
// uses. A frame already in that format is copied row by row. swscale's
// fast paths write whole blocks of pixels, past the end of a row of odd
// width: every row has room behind it, and the last two rows below.
class Delivery
{
public:
    explicit Delivery(const Sample& s)
        : m_target(targetOf(s)),
          m_stride((s.width * chvBytesPerPixel(uint32_t(s.depth)) + 128 + 63) / 64 * 64),
          m_bytes(size_t(m_stride) * size_t(s.height + 2)),
          m_threads(std::min(8, std::max(1, std::min(av_cpu_count(), s.height / 64))))
    {
    }
    ~Delivery() { sws_freeContext(m_sws); }
    bool deliver(const AVFrame* frame)
    {
        if (frame->format == m_target) {
            const size_t row = size_t(frame->width) * (m_target == AV_PIX_FMT_BGR48LE ? 6 : 3);
            for (int y = 0; y < frame->height; ++y)
                std::memcpy(m_bytes.data() + size_t(y) * size_t(m_stride),
                            frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0], row);
            benchmark::DoNotOptimize(m_bytes.data());
            return true;
        }
        if (!m_sws) {
            m_sws = sws_alloc_context();
            av_opt_set_int(m_sws, "srcw", frame->width, 0);
            av_opt_set_int(m_sws, "srch", frame->height, 0);
            av_opt_set_int(m_sws, "src_format", frame->format, 0);
            av_opt_set_int(m_sws, "dstw", frame->width, 0);
            av_opt_set_int(m_sws, "dsth", frame->height, 0);
            av_opt_set_int(m_sws, "dst_format", m_target, 0);
            av_opt_set_int(m_sws, "sws_flags", SWS_BICUBIC, 0);
            av_opt_set_int(m_sws, "threads", m_threads, 0);
            if (sws_init_context(m_sws, nullptr, nullptr) < 0) return false;
        }
        // Through the frame call: sws_scale() would run the whole frame on
        // the first of the threads.
        AVFrame* target = av_frame_alloc();
        target->format = m_target;
        target->width = frame->width;
        target->height = frame->height;
        target->buf[0] = av_buffer_create(m_bytes.data(), m_bytes.size(), [](void*, uint8_t*) {}, nullptr, 0);
        target->data[0] = m_bytes.data();
        target->linesize[0] = m_stride;
        const bool ok = target->buf[0] && sws_scale_frame(m_sws, target, frame) >= 0;
        av_frame_free(&target);
        benchmark::DoNotOptimize(m_bytes.data());
        return ok;
    }

private:
    AVPixelFormat m_target;
    int m_stride;
    std::vector<uint8_t> m_bytes;
    int m_threads;
    SwsContext* m_sws = nullptr;
};

// FFmpeg's own job for a movie: open, decode every frame with its threads,
// deliver each.
void ffmpegInOrder(benchmark::State& state, const Sample& s)
{
    const std::string path = pathOf(s);
    if (path.empty()) {
        state.SkipWithError("ffmpeg could not write the file");
        return;
    }
    Delivery delivery(s);
    for (auto _ : state) {
        AVFormatContext* fmt = nullptr;
        if (avformat_open_input(&fmt, ("file:" + path).c_str(), nullptr, nullptr) < 0 ||
            avformat_find_stream_info(fmt, nullptr) < 0) {
            state.SkipWithError("open failed");
            break;
        }
        const AVCodec* codec = nullptr;
        const int stream = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        AVCodecContext* dec = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(dec, fmt->streams[stream]->codecpar);
        // The threads a Chartvel handle gives its decoder: one for each 128 Ki
        // pixels, at least two, at most one a core.
        const int64_t pixels = int64_t(dec->width) * dec->height;
        dec->thread_count = int(std::min<int64_t>(std::min(16, std::max(1, av_cpu_count())),
                                                  std::max<int64_t>(2, pixels >> 17)));
        dec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        avcodec_open2(dec, codec, nullptr);
        AVPacket* pkt = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        int decoded = 0;
        auto drain = [&] {
            while (avcodec_receive_frame(dec, frame) >= 0) {
                if (!delivery.deliver(frame)) state.SkipWithError("swscale");
                ++decoded;
                av_frame_unref(frame);
            }
        };
        while (av_read_frame(fmt, pkt) >= 0) {
            if (pkt->stream_index == stream) avcodec_send_packet(dec, pkt);
            av_packet_unref(pkt);
            drain();
        }
        avcodec_send_packet(dec, nullptr);
        drain();
        if (decoded != s.frames) state.SkipWithError("frame count differs");
        av_frame_free(&frame);
        av_packet_free(&pkt);
        avcodec_free_context(&dec);
        avformat_close_input(&fmt);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * s.frames);
}

// FFmpeg's own job for a still, once per still: the whole file read into a
// buffer kept from still to still (handed to the decoder by reference, so it
// is not copied), sent to a decoder opened once for the run, the picture
// delivered.
void ffmpegStill(benchmark::State& state, const Sample& s)
{
    const std::string path = pathOf(s);
    const AVCodec* codec = avcodec_find_decoder(s.still);
    if (path.empty() || !codec) {
        state.SkipWithError("no file or no decoder");
        return;
    }
    AVCodecContext* dec = avcodec_alloc_context3(codec);
    dec->thread_count = 1;
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    Delivery delivery(s);
    AVBufferRef* file = nullptr;
    if (avcodec_open2(dec, codec, nullptr) < 0) state.SkipWithError("decoder");
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) {
            state.SkipWithError("open failed");
            break;
        }
        std::fseek(f, 0, SEEK_END);
        const long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        const size_t want = size_t(size) + AV_INPUT_BUFFER_PADDING_SIZE;
        if (!file || file->size < want) {
            av_buffer_unref(&file);
            file = av_buffer_allocz(want);
        }
        const bool read = file && size > 0 && std::fread(file->data, 1, size_t(size), f) == size_t(size);
        std::fclose(f);
        pkt->buf = read ? av_buffer_ref(file) : nullptr;
        pkt->data = file ? file->data : nullptr;
        pkt->size = int(size);
        const bool sent = pkt->buf && avcodec_send_packet(dec, pkt) >= 0;
        av_packet_unref(pkt);
        if (!sent || avcodec_receive_frame(dec, frame) < 0 || !delivery.deliver(frame)) {
            state.SkipWithError("read failed");
            break;
        }
        av_frame_unref(frame);
    }
    av_buffer_unref(&file);
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
    state.SetItemsProcessed(int64_t(state.iterations()));
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<kxvbench::Ratio> ratios;
    // Every file is made before anything is timed, and on disk: the warm-up
    // of the first case must warm it up, not wait for the ffmpeg tool, and no
    // case may be timed while the files of the others are being written back.
    for (const Sample& s : kSamples)
        pathOf(s);
    ::sync();
    for (const Sample& s : kSamples) {
        const std::string project = std::string("Chartvel_InOrder/") + s.name;
        const std::string anchor = std::string("FFmpeg_InOrder/") + s.name;
        // Both sides warmed up first: a single cold pass (threads started,
        // pages first touched) would otherwise be all that is measured of a
        // case that takes longer than the minimum time.
        benchmark::RegisterBenchmark(project.c_str(), chartvelInOrder, s)
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.5)
            ->UseRealTime();
        benchmark::RegisterBenchmark(anchor.c_str(), s.frames == 1 ? ffmpegStill : ffmpegInOrder, s)
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.5)
            ->UseRealTime();
        const std::string suffix = "/min_warmup_time:0.500/real_time";
        ratios.push_back({project + suffix, anchor + suffix, 1.5});
    }
    return kxvbench::runWithRatios(argc, argv, ratios);
}
