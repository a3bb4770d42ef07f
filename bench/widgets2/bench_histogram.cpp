// Painting cost of the histogram plot, which repaints with every live frame:
// a three-channel 1024-bin histogram and a waveform parade.
#include "../BenchTempDir.h"
#include "QHistogramWnd.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// render() draws the widget into the image synchronously, without the widget ever being shown, so
// each call is one whole paint with no event loop in between.
void paintOnce(QHistogramWnd& plot, QImage& target)
{
    QPainter p(&target);
    plot.render(&p);
}

void BM_HistogramBars(benchmark::State& state)
{
    const int bins = int(state.range(0));
    std::vector<std::vector<int>> data(3, std::vector<int>(size_t(bins)));
    // The products modulo 100000 scatter neighbouring bins, so bar heights jump instead of forming
    // a smooth curve: channel 1, bin 1 gives 112648 % 100000 = 12648. All values stay below the
    // 100000 handed to setHistograms().
    for (int c = 0; c < 3; ++c)
        for (int j = 0; j < bins; ++j)
            data[size_t(c)][size_t(j)] = (j * 7919 + c * 104729) % 100000;
    // The row pointers lead into data, which is declared before plot and therefore outlives it.
    const int* rows[] = {data[0].data(), data[1].data(), data[2].data()};
    QHistogramWnd plot(155, 5, 9, QColor(208, 208, 208, 192));
    plot.resize(296, 192);
    plot.setHistograms(rows, 100000, bins, 3);
    QImage target(plot.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        paintOnce(plot, target);
}
BENCHMARK(BM_HistogramBars)->Arg(256)->Arg(1024);

void BM_ScopeParade(benchmark::State& state)
{
    const int w = int(state.range(0));
    // Keeps the image at 4:3: the two registered widths give 160 x 120 and 320 x 240.
    const int h = w * 3 / 4;
    std::vector<uchar> image(size_t(w) * h * 3);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uchar((i * 31) & 0xFF);
    QHistogramWnd plot(3, 7, 9, QColor(208, 208, 208, 192));
    plot.resize(296, 192);
    plot.setScopeImage(image.data(), w, h, 3);
    QImage target(plot.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        paintOnce(plot, target);
}
BENCHMARK(BM_ScopeParade)->Arg(160)->Arg(320);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform while QApplication is constructed, so this must be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const kxvbench::TempDir folder("bench_histogram");
    folder.holdQtRuntimeFolder();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
