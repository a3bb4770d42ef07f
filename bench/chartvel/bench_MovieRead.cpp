// Random frame reads from 1920 x 1080 movies through Chartvel next to the
// bare FFmpeg job (seek, decode, swscale to B-G-R) in the same run, and the
// memory one open movie holds. The Motion JPEG cases run twice: on one core
// and on every core the process found, the anchor each time with the
// threads Chartvel gives a handle on that many cores (the decoder's and
// swscale's, both counted from the cores the process may use). Goals
// (ratios printed at the end):
//   random Motion JPEG frame      <= 1.0 x bare seek + decode + swscale, on one core and on all
//   random FFV1 frame             <= 1.2 x sequential decode of one frame
//   memory of one open 1080p movie after 100 random reads <= 100 MB (counter rss_MB)
//   build/bench/bench_MovieRead

#include "../BenchCores.h"
#include "../BenchRatio.h"
#include "../BenchTempDir.h"
#include "Chartvel.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
#include <libavutil/opt.h>
#include <libavutil/cpu.h>
}

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int W = 1920, H = 1080;
constexpr int kMjpegFrames = 120;
constexpr int kFfv1Frames = 40;

std::vector<uint8_t> colourFrame(int n)
{
    std::vector<uint8_t> f(size_t(W) * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = &f[(size_t(y) * W + x) * 3];
            p[0] = uint8_t(x / 8 + n);
            p[1] = uint8_t(y / 5 + 3 * n);
            p[2] = uint8_t((x + y) / 12);
        }
    return f;
}

// The run's movies, in a folder under TMPDIR removed at the end.
kxvbench::TempDir* scratchDir = nullptr;

std::string scratch(const char* name)
{
    return scratchDir->path() + "/" + name;
}

std::string movie(uint32_t codec, int frames)
{
    const std::string path = scratch(codec == CHV_CODEC_FFV1 ? "ffv1.avi" : "mjpeg.avi");
    if (access(path.c_str(), F_OK) == 0) return path;
    ChvCodecInfo c{};
    ChvGetCodec(CHV_FMT_AVI, &c);
    c.codecId = codec;
    c.quality = 8000;
    ChvSetCodec(CHV_FMT_AVI, &c);
    ChvFileInfo info{};
    info.size = sizeof info;
    info.width = W;
    info.height = H;
    info.bitDepth = 24;
    info.layout = 2;
    info.frameRate = 25;
    ChvHandle h = 0;
    ChvOpen(path.c_str(), 1, &h);
    for (int i = 0; i < frames; ++i) {
        const auto f = colourFrame(i % 8);
        ChvWriteFrame(h, uint32_t(i), uint32_t(frames), &info, nullptr, 0, f.data());
    }
    ChvClose(h);
    return path;
}

// Distinct neighbours, so no read is served by the frame before it.
int randomIndex(int i, int frames)
{
    return int((int64_t(i) * 37 + 11) % frames);
}

void chartvelRandom(benchmark::State& state, uint32_t codec, int frames,
                    kxvbench::Cores::Use cores = kxvbench::Cores::All)
{
    const std::string path = movie(codec, frames);
    kxvbench::Cores::use(cores);
    std::vector<uint8_t> out(size_t(W) * H * 3);
    ChvHandle h = 0;
    if (ChvOpen(path.c_str(), 0, &h)) state.SkipWithError("open failed");
    int i = 0;
    for (auto _ : state)
        if (ChvReadFrame(h, uint32_t(randomIndex(i++, frames)), W * 3, H, out.data(), 0))
            state.SkipWithError("read failed");
    ChvClose(h);
}

// The bare library doing the same job on one open file.
struct BareReader
{
    AVFormatContext* fmt = nullptr;
    AVCodecContext* dec = nullptr;
    SwsContext* sws = nullptr;
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int stream = -1;

    explicit BareReader(const std::string& path)
    {
        av_log_set_level(AV_LOG_ERROR);
        avformat_open_input(&fmt, path.c_str(), nullptr, nullptr);
        avformat_find_stream_info(fmt, nullptr);
        const AVCodec* codec = nullptr;
        stream = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        dec = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(dec, fmt->streams[stream]->codecpar);
        // The threads a Chartvel handle gives its decoder on the cores the
        // process may use now: one for each 128 Ki pixels, at least two
        // where there are two cores, at most one a core.
        const int64_t pixels = int64_t(dec->width) * dec->height;
        const int cores = std::min(16, std::max(1, av_cpu_count()));
        dec->thread_count = int(std::min<int64_t>(cores, std::max<int64_t>(2, pixels >> 17)));
        dec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        avcodec_open2(dec, codec, nullptr);
    }
    ~BareReader()
    {
        sws_freeContext(sws);
        av_frame_free(&frame);
        av_packet_free(&pkt);
        avcodec_free_context(&dec);
        avformat_close_input(&fmt);
    }
    // Decodes the next frame of the stream; false at its end.
    bool next()
    {
        while (av_read_frame(fmt, pkt) >= 0) {
            const bool ours = pkt->stream_index == stream;
            if (ours) avcodec_send_packet(dec, pkt);
            av_packet_unref(pkt);
            if (ours && avcodec_receive_frame(dec, frame) == 0) return true;
        }
        return false;
    }
    bool seek(int64_t pts)
    {
        avcodec_flush_buffers(dec);
        return av_seek_frame(fmt, stream, pts, AVSEEK_FLAG_BACKWARD) >= 0 && next();
    }
    void convert(uint8_t* out)
    {
        if (!sws) {
            // The conversion Chartvel does: bicubic, in bands on as many
            // threads as it uses for a 1080p frame.
            sws = sws_alloc_context();
            av_opt_set_int(sws, "srcw", W, 0);
            av_opt_set_int(sws, "srch", H, 0);
            av_opt_set_int(sws, "src_format", frame->format, 0);
            av_opt_set_int(sws, "dstw", W, 0);
            av_opt_set_int(sws, "dsth", H, 0);
            av_opt_set_int(sws, "dst_format", AV_PIX_FMT_BGR24, 0);
            av_opt_set_int(sws, "sws_flags", SWS_BICUBIC, 0);
            av_opt_set_int(sws, "threads", std::min(8, std::max(1, std::min(av_cpu_count(), H / 64))), 0);
            if (sws_init_context(sws, nullptr, nullptr) < 0) std::abort();
        }
        // Through the frame call: sws_scale() would run the whole frame on
        // the first of the threads.
        AVFrame* target = av_frame_alloc();
        target->format = AV_PIX_FMT_BGR24;
        target->width = W;
        target->height = H;
        target->buf[0] = av_buffer_create(out, size_t(W) * H * 3, [](void*, uint8_t*) {}, nullptr, 0);
        target->data[0] = out;
        target->linesize[0] = W * 3;
        if (!target->buf[0] || sws_scale_frame(sws, target, frame) < 0) std::abort();
        av_frame_free(&target);
    }
};

void BM_Chartvel_RandomMjpeg(benchmark::State& s, kxvbench::Cores::Use cores)
{
    chartvelRandom(s, CHV_CODEC_MJPEG, kMjpegFrames, cores);
}

void BM_Bare_RandomMjpeg(benchmark::State& state, kxvbench::Cores::Use cores)
{
    const std::string path = movie(CHV_CODEC_MJPEG, kMjpegFrames);
    kxvbench::Cores::use(cores);
    BareReader r(path);
    std::vector<uint8_t> out(size_t(W) * H * 3);
    int i = 0;
    for (auto _ : state) {
        if (!r.seek(randomIndex(i++, kMjpegFrames))) state.SkipWithError("seek failed");
        r.convert(out.data());
    }
}

void BM_Chartvel_RandomFfv1(benchmark::State& s)
{
    chartvelRandom(s, CHV_CODEC_FFV1, kFfv1Frames);
}

void BM_Bare_SequentialFfv1(benchmark::State& state)
{
    const std::string path = movie(CHV_CODEC_FFV1, kFfv1Frames);
    kxvbench::Cores::use(kxvbench::Cores::All);
    BareReader r(path);
    std::vector<uint8_t> out(size_t(W) * H * 3);
    for (auto _ : state) {
        if (!r.next() && !r.seek(0)) state.SkipWithError("read failed");
        r.convert(out.data());
    }
}

double residentMB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long kb = 0;
        if (key == "VmRSS:" && status >> kb) return kb / 1024.0;
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// What one open movie holds once its cache is full: the process's resident
// memory before the open is taken off.
void BM_Chartvel_OpenMovieMemory(benchmark::State& state)
{
    const std::string path = movie(CHV_CODEC_MJPEG, kMjpegFrames);
    kxvbench::Cores::use(kxvbench::Cores::All);
    std::vector<uint8_t> out(size_t(W) * H * 3, 1);
    double held = 0;
    for (auto _ : state) {
        const double before = residentMB();
        ChvHandle h = 0;
        if (ChvOpen(path.c_str(), 0, &h)) state.SkipWithError("open failed");
        for (int i = 0; i < 100; ++i)
            ChvReadFrame(h, uint32_t(randomIndex(i, kMjpegFrames)), W * 3, H, out.data(), 0);
        held = residentMB() - before;
        ChvClose(h);
    }
    state.counters["rss_MB"] = held;
}

} // namespace

// First, before the other cases leave freed memory the open movie would reuse.
BENCHMARK(BM_Chartvel_OpenMovieMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Chartvel_RandomMjpeg, one_core, kxvbench::Cores::One)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Bare_RandomMjpeg, one_core, kxvbench::Cores::One)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Chartvel_RandomMjpeg, all_cores, kxvbench::Cores::All)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Bare_RandomMjpeg, all_cores, kxvbench::Cores::All)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Chartvel_RandomFfv1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bare_SequentialFfv1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    kxvbench::Cores::remember();
    kxvbench::TempDir folder("bench_MovieRead");
    if (!folder.isValid()) return 1;
    scratchDir = &folder;
    return kxvbench::runWithRatios(
        argc, argv,
        {{"BM_Chartvel_RandomMjpeg/one_core/real_time", "BM_Bare_RandomMjpeg/one_core/real_time", 1.0},
         {"BM_Chartvel_RandomMjpeg/all_cores/real_time", "BM_Bare_RandomMjpeg/all_cores/real_time", 1.0},
         {"BM_Chartvel_RandomFfv1/real_time", "BM_Bare_SequentialFfv1/real_time", 1.2},
         {"BM_Chartvel_OpenMovieMemory/iterations:1", "", 100, "rss_MB"}});
}
