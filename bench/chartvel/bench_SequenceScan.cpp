// Scanning a camera folder of many numbered frames: the list must appear at
// once even for long recordings saved as one file per frame. Next to it, in
// the same run and on the same folder, the same listing by hand: the names
// read (readdir), sorted as the scan sorts them, each name's trailing number
// parsed and the names grouped by what comes before it, the frames of the
// sequence counted. Goal: the scan within 1.5 x that; it also asks the
// image library the type of each extension, lowers names as Unicode text
// where they are not plain ASCII, and fills the records the programs show.
//   build/bench/bench_SequenceScan
// The folders are made under TMPDIR and removed at the end.

#include "../BenchRatio.h"
#include "ImageSequence.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// A folder of `files` numbered frames, made once for the run: 100 numbered
// from -100, the rest from 0.
const QTemporaryDir& folderOf(int files)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto& dir = folders[files];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        for (int i = 0; i < files; ++i) {
            QFile f(dir->filePath(
                QString::asprintf(i < 100 ? "Shot%07d.tif" : "Shot%06d.tif", i - 100)));
            f.open(QIODevice::WriteOnly);
        }
    }
    return *dir;
}

void BM_ScanNumberedFolder(benchmark::State& state)
{
    const int files = int(state.range(0));
    const QTemporaryDir& dir = folderOf(files);
    std::vector<ImageSequence> table(256);
    for (auto _ : state) {
        const int n = scanImageSequences(dir.path(), QString(), table.data(), 256, 1);
        if (n != 1 || table[0].frameCount != files) state.SkipWithError("wrong scan");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * files);
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

void BM_BareScan(benchmark::State& state)
{
    const int files = int(state.range(0));
    const std::string path = QFile::encodeName(folderOf(files).path()).toStdString();
    for (auto _ : state) {
        std::vector<std::string> names;
        if (DIR* d = opendir(path.c_str())) {
            while (dirent* e = readdir(d))
                if (e->d_type == DT_REG) names.emplace_back(e->d_name);
            closedir(d);
        }
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
        std::unordered_map<std::string, std::vector<int>> numbers;
        for (const std::string& name : names) {
            const size_t dot = name.rfind('.');
            const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
            const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
            size_t digits = stem.size();
            while (digits > 0 && std::isdigit(static_cast<unsigned char>(stem[digits - 1])))
                --digits;
            int number = std::atoi(stem.c_str() + digits);
            if (digits > 0 && stem[digits - 1] == '-') {
                number = -number;
                --digits;
            }
            numbers[lower(stem.substr(0, digits)) + '\0' + lower(extension)].push_back(number);
        }
        if (numbers.size() != 1 || int(numbers.begin()->second.size()) != files)
            state.SkipWithError("wrong listing");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * files);
}

} // namespace

BENCHMARK(BM_ScanNumberedFolder)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareScan)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return kxvbench::runWithRatios(argc, argv,
                                   {{"BM_ScanNumberedFolder/1000", "BM_BareScan/1000", 1.5},
                                    {"BM_ScanNumberedFolder/20000", "BM_BareScan/20000", 1.5}});
}
