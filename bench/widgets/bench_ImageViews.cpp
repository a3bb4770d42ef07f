// Frames per second of the two image views for a full-HD camera frame shown
// in the default 1280 x 720 picture: setImage plus a synchronous paint for the
// raster view, setImage (texture upload) plus a frame for the OpenGL view.
//
// The smooth raster view and its yardstick, QImage::scaled, run two ways, each
// the same for both:
// - pinned: every thread of the process on one core (the first it may use)
//   and Qt's thread pool held to one thread, so both scale on one thread of
//   one core;
// - whole: the machine as the process found it, Qt's pool at its own size
//   (Qt's smooth scaling spreads over the pool; the view scales on the GUI
//   thread alone).
// The other cases run the whole way. The OpenGL cases need an X server:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_ImageViews
// Without one (QT_QPA_PLATFORM=offscreen) they are skipped.
#include "../BenchRatio.h"
#include "../BenchTempDir.h"
#include "QGlImageWidget.h"
#include "QImageWidget.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QThread>
#include <QThreadPool>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sched.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 720;

enum class Cores { Pinned, Whole };

cpu_set_t allowedCores;

// Every thread of the process, those of Qt's pool included, on `cores`.
void setProcessCores(const cpu_set_t& cores)
{
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (dirent* e = readdir(tasks))
            if (e->d_name[0] != '.') sched_setaffinity(pid_t(std::atoi(e->d_name)), sizeof(cores), &cores);
        closedir(tasks);
    }
}

// Puts the process into the state a case runs in (threads started later
// inherit the affinity of the thread that starts them).
void useCores(Cores cores)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (cores == Cores::Whole) {
        setProcessCores(allowedCores);
        pool->setMaxThreadCount(QThread::idealThreadCount());
        return;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowedCores)) {
            CPU_SET(cpu, &one);
            break;
        }
    pool->setMaxThreadCount(1);
    setProcessCores(one);
}

std::vector<uchar> makeFrame(int seed, int width = kFrameWidth, int height = kFrameHeight)
{
    std::vector<uchar> bytes(size_t(width) * height * 3);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uchar((i * 7 + seed * 13) ^ (i >> 9));
    return bytes;
}

void rasterView(benchmark::State& state, Qt::TransformationMode mode, Cores cores = Cores::Whole)
{
    useCores(cores);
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

void BM_RasterSmooth(benchmark::State& state, Cores cores)
{
    rasterView(state, Qt::SmoothTransformation, cores);
}

void BM_RasterFast(benchmark::State& state)
{
    rasterView(state, Qt::FastTransformation);
}

// The yardstick of the smooth raster view: Qt's smooth scaling of a frame
// already in the view's pixel format, nothing else (so the view's pixel
// conversion and paint are charged to the view alone).
void BM_QtScaledSmoothAlone(benchmark::State& state, Cores cores)
{
    useCores(cores);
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
    useCores(Cores::Whole);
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
    useCores(Cores::Whole);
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
    useCores(Cores::Whole);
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

BENCHMARK_CAPTURE(BM_RasterSmooth, pinned, Cores::Pinned)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_QtScaledSmoothAlone, pinned, Cores::Pinned)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RasterSmooth, whole, Cores::Whole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_QtScaledSmoothAlone, whole, Cores::Whole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RasterFast)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RasterOneToOne)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlUpload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlUploadOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (sched_getaffinity(0, sizeof(allowedCores), &allowedCores) != 0) {
        CPU_ZERO(&allowedCores);
        CPU_SET(0, &allowedCores);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const kxvbench::TempDir folder("bench_ImageViews");
    folder.holdQtRuntimeFolder();
    QApplication app(argc, argv);
    // Goal: on one thread of one core, a smooth raster frame (conversion,
    // scaling and paint) within the time Qt's smooth scaling alone takes.
    // On the whole machine the ratio is shown: Qt's scaling uses every core,
    // the view one.
    return kxvbench::runWithRatios(
        argc, argv,
        {{"BM_RasterSmooth/pinned/real_time", "BM_QtScaledSmoothAlone/pinned/real_time", 1.0},
         {"BM_RasterSmooth/whole/real_time", "BM_QtScaledSmoothAlone/whole/real_time", 0}});
}
