// Frames per second of the two image views for a full-HD camera frame shown
// in the default 1280 x 720 picture: setImage plus a synchronous paint for the
// raster view, setImage (texture upload) plus a frame for the OpenGL view.
//
// The smooth raster view scales bilinearly. Its anchor does the same job
// with libyuv's bilinear scaler: the same R, G, B frame in, converted to
// words (RAWToARGB), scaled (ARGBScale, kFilterBilinear) and painted into a
// widget of the view's size the way the view paints. Shown beside it, for
// scale: libyuv's scaling alone of a frame already in words (no conversion,
// no paint), and Qt's smooth scaling alone (QImage::scaled, which averages
// areas: a heavier filter than bilinear).
//
// These run pinned: every thread of the process on one core (the first it
// may use) and Qt's thread pool held to one thread, so all of them work on
// one thread of one core. The view and Qt's scaling also run on the whole
// machine as the process found it, Qt's pool at its own size (Qt's smooth
// scaling spreads over the pool; the view scales on the GUI thread alone).
// The other cases run the whole way. The OpenGL cases need an X server:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_ImageViews
// Without one (QT_QPA_PLATFORM=offscreen) they are skipped.
#include "../BenchCores.h"
#include "../BenchRatio.h"
#include "../BenchTempDir.h"
#include "QGlImageWidget.h"
#include "QImageWidget.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <libyuv/convert_argb.h>
#include <libyuv/scale_argb.h>

#include <string>
#include <vector>

namespace {

constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 720;

enum class Cores { Pinned, Whole };

// Puts the process into the state a case runs in: pinned, every thread on
// one core and Qt's pool held to one thread; whole, every core the process
// found and Qt's pool at its own size.
void useCores(Cores cores)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (cores == Cores::Whole) {
        kxvbench::Cores::use(kxvbench::Cores::All);
        pool->setMaxThreadCount(QThread::idealThreadCount());
        return;
    }
    pool->setMaxThreadCount(1);
    kxvbench::Cores::use(kxvbench::Cores::One);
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

// Qt's smooth scaling of a frame already in words, nothing else (no
// conversion, no paint): shown beside the view for scale.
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

// Paints a picture of its own size as the raster view paints its frame.
class PaintedPicture : public QWidget
{
public:
    QImage picture;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        painter.drawImage(rect(), picture, rect());
    }
};

// The anchor of the smooth raster view: libyuv's road from the camera's
// bytes to the painted picture, with the same bilinear filter.
void BM_LibyuvBilinearPainted(benchmark::State& state, Cores cores)
{
    useCores(cores);
    PaintedPicture view;
    view.picture = QImage(kViewWidth, kViewHeight, QImage::Format_RGB32);
    view.setAttribute(Qt::WA_OpaquePaintEvent);
    view.resize(kViewWidth, kViewHeight);
    view.show();
    QCoreApplication::processEvents();
    std::vector<uchar> frames[2] = {makeFrame(1), makeFrame(2)};
    std::vector<uchar> words(size_t(kFrameWidth) * kFrameHeight * 4);
    int n = 0;
    for (auto _ : state) {
        libyuv::RAWToARGB(frames[n & 1].data(), kFrameWidth * 3, words.data(), kFrameWidth * 4,
                          kFrameWidth, kFrameHeight);
        libyuv::ARGBScale(words.data(), kFrameWidth * 4, kFrameWidth, kFrameHeight,
                          view.picture.bits(), int(view.picture.bytesPerLine()), kViewWidth,
                          kViewHeight, libyuv::kFilterBilinear);
        view.repaint();
        ++n;
    }
    state.counters["fps"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}

// libyuv's bilinear scaling alone, of a frame already in words.
void BM_LibyuvBilinearAlone(benchmark::State& state, Cores cores)
{
    useCores(cores);
    std::vector<uchar> words[2];
    for (int i = 0; i < 2; ++i) {
        const std::vector<uchar> bytes = makeFrame(i + 1);
        words[i].resize(size_t(kFrameWidth) * kFrameHeight * 4);
        libyuv::RAWToARGB(bytes.data(), kFrameWidth * 3, words[i].data(), kFrameWidth * 4,
                          kFrameWidth, kFrameHeight);
    }
    std::vector<uchar> scaled(size_t(kViewWidth) * kViewHeight * 4);
    int n = 0;
    for (auto _ : state) {
        libyuv::ARGBScale(words[n & 1].data(), kFrameWidth * 4, kFrameWidth, kFrameHeight,
                          scaled.data(), kViewWidth * 4, kViewWidth, kViewHeight,
                          libyuv::kFilterBilinear);
        benchmark::DoNotOptimize(scaled.data());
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
BENCHMARK_CAPTURE(BM_LibyuvBilinearPainted, pinned, Cores::Pinned)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LibyuvBilinearAlone, pinned, Cores::Pinned)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_QtScaledSmoothAlone, pinned, Cores::Pinned)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RasterSmooth, whole, Cores::Whole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_QtScaledSmoothAlone, whole, Cores::Whole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RasterFast)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RasterOneToOne)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlUpload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlUploadOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    kxvbench::Cores::remember();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const kxvbench::TempDir folder("bench_ImageViews");
    folder.holdQtRuntimeFolder();
    QApplication app(argc, argv);
    // Goal: on one thread of one core, a smooth raster frame within the time
    // libyuv takes for the same job with the same filter. The rest is shown:
    // libyuv's scaling alone, and Qt's smooth (area-averaging) scaling alone,
    // pinned and on the whole machine (where Qt's scaling uses every core
    // and the view one).
    return kxvbench::runWithRatios(
        argc, argv,
        {{"BM_RasterSmooth/pinned/real_time", "BM_LibyuvBilinearPainted/pinned/real_time", 1.0},
         {"BM_RasterSmooth/pinned/real_time", "BM_LibyuvBilinearAlone/pinned/real_time", 0},
         {"BM_RasterSmooth/pinned/real_time", "BM_QtScaledSmoothAlone/pinned/real_time", 0},
         {"BM_RasterSmooth/whole/real_time", "BM_QtScaledSmoothAlone/whole/real_time", 0}});
}
