// Frames per second of the two image views for a full-HD camera frame shown
// in the default 1280 x 720 picture: setImage plus a synchronous paint for the
// raster view, setImage (texture upload) plus a frame for the OpenGL view.
//
// The process pins itself to one core (the first it may use) before Qt starts
// any thread, so the figures are those of a single core. The OpenGL cases
// need an X server:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_ImageViews
// Without one (QT_QPA_PLATFORM=offscreen) they are skipped.
#include "../BenchRatio.h"
#include "QGlImageWidget.h"
#include "QImageWidget.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <sched.h>

#include <vector>

namespace {

constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 720;

std::vector<uchar> makeFrame(int seed, int width = kFrameWidth, int height = kFrameHeight)
{
    std::vector<uchar> bytes(size_t(width) * height * 3);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uchar((i * 7 + seed * 13) ^ (i >> 9));
    return bytes;
}

void rasterView(benchmark::State& state, Qt::TransformationMode mode)
{
    QImageWidget view;
    view.setTransformationMode(mode);
    view.resize(kViewWidth, kViewHeight);
    view.show();
    QCoreApplication::processEvents();
    // Two frames alternate, as the producer's buffer changes every frame.
    std::vector<uchar> frames[2] = {makeFrame(1), makeFrame(2)};
    int n = 0;
    for (auto _ : state) {
        view.setImage(frames[n & 1].data(), kFrameWidth, kFrameHeight);
        view.repaint();
        ++n;
    }
    state.counters["fps"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}

void BM_RasterSmooth(benchmark::State& state)
{
    rasterView(state, Qt::SmoothTransformation);
}

void BM_RasterFast(benchmark::State& state)
{
    rasterView(state, Qt::FastTransformation);
}

// The yardstick of the smooth raster view: Qt's smooth scaling of a frame
// already in the view's pixel format, nothing else.
void BM_QtScaledSmoothAlone(benchmark::State& state)
{
    QImage frames[2] = {QImage(kFrameWidth, kFrameHeight, QImage::Format_RGB32),
                        QImage(kFrameWidth, kFrameHeight, QImage::Format_RGB32)};
    for (int i = 0; i < 2; ++i) {
        const std::vector<uchar> bytes = makeFrame(i + 1);
        frames[i] = QImage(bytes.data(), kFrameWidth, kFrameHeight, kFrameWidth * 3,
                           QImage::Format_RGB888)
                        .convertToFormat(QImage::Format_RGB32);
    }
    int n = 0;
    for (auto _ : state) {
        QImage scaled = frames[n & 1].scaled(kViewWidth, kViewHeight, Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
        ++n;
    }
}

// A frame of the view's size: the copy into the view's own image, no scaling.
void BM_RasterOneToOne(benchmark::State& state)
{
    QImageWidget view;
    view.setTransformationMode(Qt::SmoothTransformation);
    view.resize(kViewWidth, kViewHeight);
    view.show();
    QCoreApplication::processEvents();
    std::vector<uchar> frames[2] = {makeFrame(1, kViewWidth, kViewHeight),
                                    makeFrame(2, kViewWidth, kViewHeight)};
    int n = 0;
    for (auto _ : state) {
        view.setImage(frames[n & 1].data(), kViewWidth, kViewHeight);
        view.repaint();
        ++n;
    }
    state.counters["fps"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}

void BM_GlUpload(benchmark::State& state)
{
    QGlImageWidget view;
    view.resize(kViewWidth, kViewHeight);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view) || !view.context() || !view.context()->isValid()) {
        state.SkipWithError("no OpenGL context (run under an X server)");
        return;
    }
    std::vector<uchar> frames[2] = {makeFrame(1), makeFrame(2)};
    int n = 0;
    for (auto _ : state) {
        view.setImage(frames[n & 1].data(), kFrameWidth, kFrameHeight);
        // Render the frame into the widget's framebuffer and wait for the GPU,
        // so that the figure is the real cost of one shown frame.
        view.makeCurrent();
        view.update();
        view.repaint();
        view.context()->functions()->glFinish();
        view.doneCurrent();
        ++n;
    }
    state.counters["fps"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}

// The upload alone: texture data and mip levels, no drawing.
void BM_GlUploadOnly(benchmark::State& state)
{
    QGlImageWidget view;
    view.resize(kViewWidth, kViewHeight);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view) || !view.context() || !view.context()->isValid()) {
        state.SkipWithError("no OpenGL context (run under an X server)");
        return;
    }
    std::vector<uchar> frames[2] = {makeFrame(1), makeFrame(2)};
    int n = 0;
    for (auto _ : state) {
        view.setImage(frames[n & 1].data(), kFrameWidth, kFrameHeight);
        view.makeCurrent();
        view.context()->functions()->glFinish();
        view.doneCurrent();
        ++n;
    }
    state.counters["fps"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_RasterSmooth)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RasterFast)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QtScaledSmoothAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RasterOneToOne)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlUpload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlUploadOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(cpu, &one);
                sched_setaffinity(0, sizeof(one), &one);
                break;
            }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Goal: a smooth raster frame (conversion, scaling and paint) within the
    // time Qt's smooth scaling alone takes.
    return kxvbench::runWithRatios(argc, argv,
                                   {{"BM_RasterSmooth/real_time", "BM_QtScaledSmoothAlone/real_time", 1.0}});
}
