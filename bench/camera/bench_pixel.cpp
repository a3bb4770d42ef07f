// Per-frame pixel work on 1920 x 1080 frames: display conversion of each raw
// kind into each display order, the ten composer modes, and the histograms.
// Each figure is in output bytes per second, next to memcpy of the same size
// and, where it has the same job, the nearest libyuv kernel.

#include "DisplayConversion.h"
#include "ImageMeasure.h"
#include "StereoComposer.h"

#include "../BenchRatio.h"

#ifdef KXV_HAVE_LIBYUV
#include <libyuv.h>
#endif

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr size_t kPixels = size_t(kWidth) * kHeight;

std::vector<uint8_t> frame(size_t bytes, uint32_t seed, int depth)
{
    std::mt19937 gen(seed);
    std::vector<uint8_t> v(bytes);
    // Samples within the depth, as the camera delivers them.
    if (depth > 8 && depth != 24) {
        const int bits = depth > 16 ? depth / 3 : depth;
        auto* p = reinterpret_cast<uint16_t*>(v.data());
        for (size_t i = 0; i < bytes / 2; ++i)
            p[i] = uint16_t(gen() & ((1u << bits) - 1));
    } else {
        for (auto& b : v)
            b = uint8_t(gen());
    }
    return v;
}

void BM_Memcpy(benchmark::State& state)
{
    const size_t bytes = size_t(state.range(0));
    std::vector<uint8_t> src(bytes, 1), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_Memcpy)->Arg(int64_t(kPixels) * 3)->Arg(int64_t(kPixels))->Arg(int64_t(kPixels) * 2)
    ->Arg(int64_t(kPixels) * 6)->Arg(int64_t(kPixels) * 12);

// Args: depth, raster order (1) or OpenGL order (0).
void BM_Convert(benchmark::State& state)
{
    const int depth = int(state.range(0));
    const bool rgb = state.range(1) != 0;
    const auto in = frame(kPixels * size_t(rawBytesPerPixel(depth)), 7, depth);
    std::vector<uint8_t> out(kPixels * 3);
    for (auto _ : state) {
        if (rgb)
            toRgb8(out.data(), in.data(), kWidth, kHeight, depth, 0);
        else
            toBgr8(out.data(), in.data(), kWidth, kHeight, depth, 0);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_Convert)->ArgNames({"depth", "rgb"})->ArgsProduct({{8, 12, 24, 36}, {1, 0}});

// Args: mode, depth. Output is the composed image.
void BM_Compose(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const int depth = int(state.range(1));
    const size_t bytes = kPixels * size_t(rawBytesPerPixel(depth));
    const auto a = frame(bytes, 1, depth), b = frame(bytes, 2, depth);
    StereoComposer c;
    c.setFormat(kWidth, kHeight, depth);
    c.setMode(mode);
    const StereoFrame fa{a.data(), bytes, kWidth, kHeight, depth};
    const StereoFrame fb{b.data(), bytes, kWidth, kHeight, depth};
    for (auto _ : state) {
        c.compose(fa, fb);
        benchmark::DoNotOptimize(c.composed());
        benchmark::ClobberMemory();
    }
    uint32_t w = 0, h = 0;
    c.outputSize(w, h);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(w) * h * rawBytesPerPixel(depth));
}
BENCHMARK(BM_Compose)->ArgNames({"mode", "depth"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {8, 12, 24, 36}});

// The whole 3D display step: compose, then convert for the raster view.
void BM_ComposeAndDisplay(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const int depth = int(state.range(1));
    const size_t bytes = kPixels * size_t(rawBytesPerPixel(depth));
    const auto a = frame(bytes, 1, depth), b = frame(bytes, 2, depth);
    StereoComposer c;
    c.setFormat(kWidth, kHeight, depth);
    c.setMode(mode);
    const StereoFrame fa{a.data(), bytes, kWidth, kHeight, depth};
    const StereoFrame fb{b.data(), bytes, kWidth, kHeight, depth};
    for (auto _ : state) {
        c.compose(fa, fb);
        c.convertToDisplay(true);
        benchmark::DoNotOptimize(c.display());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixels) * 3);
}
BENCHMARK(BM_ComposeAndDisplay)->ArgNames({"mode", "depth"})->ArgsProduct({{2, 4, 8}, {12, 24, 36}});

// Args: depth, channels, yuv. Figures are input bytes per second.
void BM_Histogram(benchmark::State& state)
{
    const int depth = int(state.range(0));
    const int channels = int(state.range(1));
    const bool yuv = state.range(2) != 0;
    const size_t bytes = kPixels * size_t(rawBytesPerPixel(depth));
    const auto in = frame(bytes, 3, depth);
    std::vector<uint32_t> record(3 * kHistogramPartWords);
    for (auto _ : state) {
        computeHistogramData(in.data(), kWidth, kHeight, depth, channels, yuv, record.data());
        benchmark::DoNotOptimize(record.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_Histogram)->ArgNames({"depth", "ch", "yuv"})
    ->Args({8, 1, 0})->Args({12, 1, 0})->Args({24, 1, 0})->Args({24, 3, 0})->Args({24, 3, 1})
    ->Args({36, 1, 0})->Args({36, 3, 0});

#ifdef KXV_HAVE_LIBYUV
// The 24-bit byte swap: RAWToRGB24 exchanges the first and third byte of
// every 3-byte pixel, the same job as the raster-order colour conversion.
void BM_LibyuvRAWToRGB24(benchmark::State& state)
{
    const auto in = frame(kPixels * 3, 7, 24);
    std::vector<uint8_t> out(kPixels * 3);
    for (auto _ : state) {
        libyuv::RAWToRGB24(in.data(), kWidth * 3, out.data(), kWidth * 3, kWidth, kHeight);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_LibyuvRAWToRGB24);

// 16-bit grey to 8 bits: libyuv writes one byte per pixel, we write three, so
// this row is also given in pixels per second (items) for the comparison.
void BM_LibyuvConvert16To8Plane(benchmark::State& state)
{
    const auto in = frame(kPixels * 2, 7, 12);
    std::vector<uint8_t> out(kPixels);
    for (auto _ : state) {
        libyuv::Convert16To8Plane(reinterpret_cast<const uint16_t*>(in.data()), kWidth,
                                  out.data(), kWidth, 4096, kWidth, kHeight);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kPixels));
}
BENCHMARK(BM_LibyuvConvert16To8Plane);

// 48-bit colour to 24-bit in the same byte order is one plane of 16-bit
// samples narrowed to bytes: libyuv's Convert16To8Plane on three samples a
// pixel is the same job as our B,G,R conversion of 36-bit frames.
void BM_LibyuvConvert48To24(benchmark::State& state)
{
    const auto in = frame(kPixels * 6, 7, 36);
    std::vector<uint8_t> out(kPixels * 3);
    for (auto _ : state) {
        libyuv::Convert16To8Plane(reinterpret_cast<const uint16_t*>(in.data()), kWidth * 3,
                                  out.data(), kWidth * 3, 4096, kWidth * 3, kHeight);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_LibyuvConvert48To24);

// The raster order's whole job done by libyuv: each row narrowed as above,
// then red and blue traded (RAWToRGB24) while the row is in the cache.
void BM_LibyuvConvert48ToRgb24(benchmark::State& state)
{
    const auto in = frame(kPixels * 6, 7, 36);
    std::vector<uint8_t> out(kPixels * 3);
    std::vector<uint8_t> row(kWidth * 3);
    const auto* samples = reinterpret_cast<const uint16_t*>(in.data());
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y) {
            libyuv::Convert16To8Plane(samples + size_t(y) * kWidth * 3, kWidth * 3, row.data(),
                                      kWidth * 3, 4096, kWidth * 3, 1);
            libyuv::RAWToRGB24(row.data(), kWidth * 3, out.data() + size_t(y) * kWidth * 3,
                               kWidth * 3, kWidth, 1);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_LibyuvConvert48ToRgb24);

void BM_Grey16ItemsPerSecond(benchmark::State& state)
{
    const auto in = frame(kPixels * 2, 7, 12);
    std::vector<uint8_t> out(kPixels * 3);
    for (auto _ : state) {
        toRgb8(out.data(), in.data(), kWidth, kHeight, 12, 0);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kPixels));
}
BENCHMARK(BM_Grey16ItemsPerSecond);
#endif

} // namespace

int main(int argc, char** argv)
{
    // Goal: 48-bit colour to display bytes no slower than libyuv doing the
    // same job (time per frame, so lower is better): its narrowing for the
    // OpenGL order, its narrowing and red/blue trade for the raster order.
    // The raster order against the narrowing alone is shown too.
    return kxvbench::runWithRatios(
        argc, argv,
        {{"BM_Convert/depth:36/rgb:0", "BM_LibyuvConvert48To24", 1.0},
         {"BM_Convert/depth:36/rgb:1", "BM_LibyuvConvert48ToRgb24", 1.0},
         {"BM_Convert/depth:36/rgb:1", "BM_LibyuvConvert48To24", 0}});
}
