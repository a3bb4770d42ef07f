// Scanning a camera folder of many numbered frames: the list must appear at
// once even for long recordings saved as one file per frame.

#include "ImageSequence.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

void BM_ScanNumberedFolder(benchmark::State& state)
{
    QTemporaryDir dir;
    const int files = int(state.range(0));
    for (int i = 0; i < files; ++i) {
        QFile f(
            dir.filePath(QString::asprintf(i < 100 ? "Shot%07d.tif" : "Shot%06d.tif", i - 100)));
        f.open(QIODevice::WriteOnly);
    }
    std::vector<ImageSequence> table(256);
    for (auto _ : state) {
        const int n = scanImageSequences(dir.path(), QString(), table.data(), 256, 1);
        if (n != 1 || table[0].frameCount != files) state.SkipWithError("wrong scan");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * files);
}

} // namespace

BENCHMARK(BM_ScanNumberedFolder)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
