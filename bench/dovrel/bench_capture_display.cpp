// A 1080p U Y V Y frame on its way to Dovrel's capture display, per frame,
// each against libyuv doing the same work on the same frame in the same run
// (one thread, like the GUI thread that does it):
// - Display: the view splits the frame into its Y, U and V planes (what the
//   GUI thread does for each frame; the colour is made by the shader).
//   Anchor: libyuv's UYVYToI422, the same split into the same planes.
// - Road: the capture callback's copy and hand-over, the GUI thread taking
//   it over and the view splitting it. Anchor: a copy of the frame into a
//   new buffer plus UYVYToI422.
// - LibyuvUYVYToARGB: the whole conversion to RGB on the processor, shown
//   for scale (the view leaves that part to the shader).
// - Memcpy: one copy of the frame, the floor of any work on it.
// - Live1080p60: the simulated capture card through the real plug-in at
//   1080p 60 Hz for two seconds, frames shown on this thread by the event
//   loop; counts what reached the view against what 60 Hz would give. Run
//   under `taskset -c 0` for the one-core case.
// The ratios to libyuv are printed after the table.

#include "../BenchRatio.h"
#include "../BenchTempDir.h"
#include "CaptureFrameHandOver.h"
#include "QLibDevice.h"
#include "QLibPlugin.h"
#include "QLibPluginManager.h"
#include "QYUVDisplayWidget.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <libyuv.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrameBytes = kWidth * kHeight * 2;

std::vector<uint8_t> makeFrame()
{
    std::vector<uint8_t> frame(kFrameBytes);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = uint8_t(i * 7 + i / 3840);
    return frame;
}

void BM_LibyuvUYVYToARGB(benchmark::State& state)
{
    const std::vector<uint8_t> frame = makeFrame();
    std::vector<uint8_t> argb(size_t(kWidth) * kHeight * 4);
    for (auto _ : state) {
        libyuv::UYVYToARGB(frame.data(), kWidth * 2, argb.data(), kWidth * 4, kWidth, kHeight);
        benchmark::DoNotOptimize(argb.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kFrameBytes);
}
BENCHMARK(BM_LibyuvUYVYToARGB)->Unit(benchmark::kMillisecond);

// The planes as the view keeps them: Y full width, U and V half width.
struct Planes
{
    std::vector<uint8_t> y = std::vector<uint8_t>(size_t(kWidth) * kHeight);
    std::vector<uint8_t> u = std::vector<uint8_t>(size_t(kWidth / 2) * kHeight);
    std::vector<uint8_t> v = std::vector<uint8_t>(size_t(kWidth / 2) * kHeight);

    void split(const uint8_t* frame)
    {
        libyuv::UYVYToI422(frame, kWidth * 2, y.data(), kWidth, u.data(), kWidth / 2, v.data(), kWidth / 2,
                           kWidth, kHeight);
    }
};

void BM_LibyuvUYVYToI422(benchmark::State& state)
{
    const std::vector<uint8_t> frame = makeFrame();
    Planes planes;
    for (auto _ : state) {
        planes.split(frame.data());
        benchmark::DoNotOptimize(planes.y.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kFrameBytes);
}
BENCHMARK(BM_LibyuvUYVYToI422)->Unit(benchmark::kMillisecond);

// The road's yardstick: the callback's copy into a buffer of its own, then
// the split.
void BM_CopyAndLibyuvUYVYToI422(benchmark::State& state)
{
    const std::vector<uint8_t> frame = makeFrame();
    Planes planes;
    for (auto _ : state) {
        std::unique_ptr<uint8_t[]> copy(new uint8_t[frame.size()]);
        memcpy(copy.get(), frame.data(), frame.size());
        planes.split(copy.get());
        benchmark::DoNotOptimize(planes.y.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kFrameBytes);
}
BENCHMARK(BM_CopyAndLibyuvUYVYToI422)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state)
{
    const std::vector<uint8_t> frame = makeFrame();
    std::vector<uint8_t> copy(frame.size());
    for (auto _ : state) {
        memcpy(copy.data(), frame.data(), frame.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kFrameBytes);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_Display(benchmark::State& state)
{
    const std::vector<uint8_t> frame = makeFrame();
    QYUVDisplayWidget view;
    view.setFrameSize(kWidth, kHeight);
    for (auto _ : state) {
        view.setCapturedFrame(frame.data(), kFrameBytes, kWidth, kHeight, kWidth * 2,
                              QYUVDisplayWidget::kFormat2vuy);
        benchmark::DoNotOptimize(view.yPlane().constData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kFrameBytes);
}
BENCHMARK(BM_Display)->Unit(benchmark::kMillisecond);

void BM_Road(benchmark::State& state)
{
    const std::vector<uint8_t> frame = makeFrame();
    QYUVDisplayWidget view;
    view.setFrameSize(kWidth, kHeight);
    CaptureFrameHandOver handOver;
    handOver.setSink([&view](QLibDevice*, const QByteArray& bytes, const CapturedFrameShape& shape) {
        view.setCapturedFrame(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), shape.width,
                              shape.height, shape.rowBytes, shape.pixelFormat);
    });
    QLibDevice device;
    captured_frame record{};
    record.device = &device;
    record.width = kWidth;
    record.height = kHeight;
    record.rowBytes = kWidth * 2;
    record.pixelFormat = QYUVDisplayWidget::kFormat2vuy;
    record.bytes = frame.data();
    for (auto _ : state) {
        handOver.post(record);
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(view.yPlane().constData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kFrameBytes);
    state.counters["replaced"] = double(handOver.replacedFrames());
}
BENCHMARK(BM_Road)->Unit(benchmark::kMillisecond);

void BM_Live1080p60(benchmark::State& state)
{
    qputenv("KXV_DECKLINK_SIM", "name=Live");
    QLibPluginManager manager(QStringLiteral(KXV_BIN_DIR "/"));
    QLibPlugin* plugin = manager.plugin(QStringLiteral("BMD DeckLink Library"));
    std::unique_ptr<QLibDevice> device(plugin ? plugin->createLibDevice() : nullptr);
    if (!device) {
        state.SkipWithError("the capture plug-in is not beside the program");
        return;
    }
    QYUVDisplayWidget view;
    view.setFrameSize(kWidth, kHeight);
    CaptureFrameHandOver handOver;
    int shown = 0;
    handOver.setSink([&](QLibDevice*, const QByteArray& bytes, const CapturedFrameShape& shape) {
        if (view.setCapturedFrame(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), shape.width,
                                  shape.height, shape.rowBytes, shape.pixelFormat))
            ++shown;
    });
    const CaptureCallback callback = [](const captured_frame& frame, void* user) {
        static_cast<CaptureFrameHandOver*>(user)->post(frame);
    };
    double seconds = 0;
    for (auto _ : state) {
        device->setDisplayMode(Mode1080p60);
        QElapsedTimer clock;
        clock.start();
        device->startCapture(callback, &handOver);
        while (clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        device->stopCapture();
        seconds += clock.elapsed() / 1000.0;
        QCoreApplication::sendPostedEvents();
    }
    state.counters["shown"] = shown;
    state.counters["expected"] = std::floor(seconds * 60);
    state.counters["replaced"] = double(handOver.replacedFrames());
}
BENCHMARK(BM_Live1080p60)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const kxvbench::TempDir folder("bench_capture_display");
    folder.holdQtRuntimeFolder();
    QApplication app(argc, argv);
    return kxvbench::runWithRatios(argc, argv,
                                   {{"BM_Display", "BM_LibyuvUYVYToI422", 1.2},
                                    {"BM_Road", "BM_CopyAndLibyuvUYVYToI422", 0}});
}
