// Reading frame after frame, as playback does, through Chartvel next to
// FFmpeg's own decode of the same file to the same pixels with the same
// threads (decoder on every core, swscale in bands on as many as Chartvel
// uses), in the same run. The files are made by the ffmpeg tool at start.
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
};

const Sample kSamples[] = {
    {"h264_1916", "h264.mp4", "-c:v libx264 -pix_fmt yuv420p", 1916, 1078, 60, 24},
    {"prores4444", "prores.mov", "-c:v prores_ks -profile:v 4 -pix_fmt yuv444p10le", 1920, 1080, 20,
     48},
    {"prores_odd", "prores_odd.mov", "-c:v prores_ks -profile:v 4 -pix_fmt yuv444p10le", 1917, 1079,
     20, 48},
    {"bmp", "still.bmp", "", 1920, 1080, 1, 24},
    {"dpx", "still.dpx", "-pix_fmt rgb48le", 1920, 1080, 1, 48},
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

// FFmpeg's own job: open, decode every frame with its threads, convert each
// to the same packed pixels (the ffmpeg tool's swscale flags) into its frame.
void ffmpegInOrder(benchmark::State& state, const Sample& s)
{
    const std::string path = pathOf(s);
    if (path.empty()) {
        state.SkipWithError("ffmpeg could not write the file");
        return;
    }
    const AVPixelFormat target = s.depth == 48 ? AV_PIX_FMT_BGR48LE : AV_PIX_FMT_BGR24;
    const int swsThreads = std::min(8, std::max(1, std::min(av_cpu_count(), s.height / 64)));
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
        dec->thread_count = 0;
        avcodec_open2(dec, codec, nullptr);
        AVPacket* pkt = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        AVFrame* out = av_frame_alloc();
        SwsContext* sws = nullptr;
        int decoded = 0;
        auto drain = [&] {
            while (avcodec_receive_frame(dec, frame) >= 0) {
                if (!sws) {
                    sws = sws_alloc_context();
                    av_opt_set_int(sws, "srcw", frame->width, 0);
                    av_opt_set_int(sws, "srch", frame->height, 0);
                    av_opt_set_int(sws, "src_format", frame->format, 0);
                    av_opt_set_int(sws, "dstw", frame->width, 0);
                    av_opt_set_int(sws, "dsth", frame->height, 0);
                    av_opt_set_int(sws, "dst_format", target, 0);
                    av_opt_set_int(sws, "sws_flags", SWS_BICUBIC, 0);
                    av_opt_set_int(sws, "threads", swsThreads, 0);
                    if (sws_init_context(sws, nullptr, nullptr) < 0) state.SkipWithError("swscale");
                }
                if (frame->format == target) {
                    benchmark::DoNotOptimize(frame->data[0]);
                } else {
                    av_frame_unref(out);
                    sws_scale_frame(sws, out, frame);
                    benchmark::DoNotOptimize(out->data[0]);
                }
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
        sws_freeContext(sws);
        av_frame_free(&out);
        av_frame_free(&frame);
        av_packet_free(&pkt);
        avcodec_free_context(&dec);
        avformat_close_input(&fmt);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * s.frames);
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
        benchmark::RegisterBenchmark(anchor.c_str(), ffmpegInOrder, s)
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.5)
            ->UseRealTime();
        const std::string suffix = "/min_warmup_time:0.500/real_time";
        ratios.push_back({project + suffix, anchor + suffix, 1.5});
    }
    return kxvbench::runWithRatios(argc, argv, ratios);
}
