// Sarnik's raw-recording list at scale, with 0, 100 and 1000 recordings in
// the download folder:
// - in process: a fresh main window up to its first page shown (tiles with
//   their captions, painted). Goal: 1000 recordings within 1.2 x the empty
//   folder (the list must not cost more with more recordings than the one
//   page it shows). Also timed: the page with all its pictures in place (64
//   thumbnails read), 1000 against 100 recordings.
// - from outside: Sarnik started as a fresh process (the shipped program,
//   listing_probe.cpp preloaded, which spares it the splash's fixed two
//   seconds) up to its first page painted. Goal: 1000 recordings within
//   1.1 x the empty folder, of wall-clock time; the processor time the
//   process had used by then (cpu_ms) is compared as well.
// Each recording is one frame of 256 x 64 with its thumbnail already made (a
// list seen before); the folders are made under TMPDIR and removed
// afterwards. Run it where the programs would run:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_Listing
// Without a display the offscreen platform is used.

#include "../BenchRatio.h"
#include "../BenchTempDir.h"
#include "../ProcessMark.h"

#include "CamDevice.h"
#include "FenwarpDrv.h"
#include "ImageSequence.h"
#include "MainWindow.h"
#include "QSKApplication.h"
#include "SarnikMessages.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr int kCounts[] = {0, 100, 1000};

QTemporaryDir* g_root = nullptr;
kxvbench::TempDir* g_starts = nullptr;
int g_startCount = 0;

QString listFolder(int count)
{
    return g_root->filePath(QString::number(count));
}

bool waitIdle(uint64_t handle)
{
    for (int i = 0; i < 10000; ++i) {
        uint32_t busy = 1, mode = 0;
        if (ZqGetStatus(handle, &busy, &mode, nullptr, nullptr, nullptr, nullptr) == ZQ_OK &&
            !busy)
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

// One recording made by the simulated camera, its files copied count times
// into the list's folder.
bool makeRecordings()
{
    const QString source = g_root->filePath("source/rec");
    QDir().mkpath(source);
    if (ZqInit(0) != ZQ_OK) return false;
    uint64_t handle = 0;
    bool ok = ZqOpen(1, &handle, 0) == ZQ_OK;
    ZqSettings block = {};
    const uint32_t size = sizeof block.bytes;
    memcpy(block.bytes, &size, 4);
    ok = ok && ZqReadSettings(handle, &block) == ZQ_OK;
    for (auto [id, v] : {std::pair<uint32_t, uint32_t>{17, 20000}, {6, 0}, {38, 1}, {39, 0}})
        ok = ok && ZqSetParameter(handle, &block, id, v) == ZQ_OK;
    ok = ok && ZqCommitSettings(handle, &block) == ZQ_OK;
    ok = ok && ZqStartRecording(handle, 0, 0, 1, 0, nullptr, 0, nullptr) == ZQ_OK && waitIdle(handle);
    const QByteArray stem = QFile::encodeName(source + "/ImgA");
    ok = ok && ZqSaveImage(handle, stem.constData(), 0, 0, 0, 0, 1) == ZQ_OK;
    if (handle) ZqClose(handle);
    ZqDeinit();
    if (!ok) return false;
    for (int count : kCounts) {
        QDir().mkpath(listFolder(count));
        for (int i = 0; i < count; ++i) {
            const QString folder = listFolder(count) + QString::asprintf("/shot%04d", i);
            QDir().mkpath(folder);
            for (const char* name : {"rawfile.xml", "ImgA.cal", "ImgA.raw"})
                if (!QFile::copy(source + "/" + name, folder + "/" + name)) return false;
        }
    }
    return true;
}

// The window built and shown with its first page of tiles painted; the
// tiles' pictures follow once the page is up.
std::unique_ptr<MainWindow> firstPage(int count)
{
    QSKApplication::instance()->setDownloadFolder(listFolder(count));
    CamDevice::setDataFolder(listFolder(count));
    setSequenceRoot(listFolder(count));
    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    w->repaint();
    return w;
}

void finishPictures(MainWindow& w)
{
    while (w.thumbnailsPending())
        QCoreApplication::processEvents();
}

void BM_FirstPage(benchmark::State& state)
{
    const int count = int(state.range(0));
    // The first look makes the page's thumbnails; the list is timed as seen again.
    {
        auto w = firstPage(count);
        finishPictures(*w);
        w->close();
    }
    int shown = 0;
    for (auto _ : state) {
        auto w = firstPage(count);
        state.PauseTiming();
        shown = w->itemList()->count();
        finishPictures(*w);
        w->close();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
}

// The same with the page's pictures all in place.
void BM_FirstPageWithPictures(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        auto w = firstPage(count);
        finishPictures(*w);
        state.PauseTiming();
        w->close();
        w.reset();
        state.ResumeTiming();
    }
}

// Sarnik started on the folder as its download folder, to its first page
// painted.
void BM_StartToFirstPage(benchmark::State& state)
{
    const QByteArray folder = QFile::encodeName(listFolder(int(state.range(0))));
    kxvbench::ProcessStart start;
    start.program = SARNIK_EXE;
    start.probe = LISTING_PROBE_LIB;
    start.prepare = [folder](const std::string& home) {
        QDir().mkpath(QString::fromStdString(home + "/.config/KXV"));
        QFile settings(QString::fromStdString(home + "/.config/KXV/TQ.conf"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Settings]\nDownloadFolder=" + folder + "\n");
    };
    kxvbench::timeStarts(
        state, [&] { return kxvbench::timeToMark(g_starts->path(), ++g_startCount, start, "page"); },
        "no page painted (did Sarnik start?)");
}

} // namespace

BENCHMARK(BM_StartToFirstPage)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_FirstPage)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstPageWithPictures)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    const kxvbench::TempDir home("bench_Listing");
    qputenv("HOME", QByteArray::fromStdString(home.path()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.path() + "/.config"));
    // Qt's runtime folder goes with the home folder too, not beside it.
    home.holdQtRuntimeFolder();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    g_root = &root;
    kxvbench::TempDir starts("bench_Listing-starts");
    g_starts = &starts;
    const QString ini = root.filePath("cameras.ini");
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write("[Camera1]\nModel=27\nColor=0\nWidth=256\nHeight=64\nDepth=8\nMaxFps=100000\n"
                "MemoryMB=64\nSerial=501\n");
    }
    qputenv("FENWARP_SIM_CONFIG", QFile::encodeName(ini));
    int appArgc = 1;
    QSKApplication app(appArgc, argv);
    app.loadSettings();
    // The empty folder's message is answered at once.
    SarnikMessages::setAnswerer([](const MessageRequest& r) { return int(r.defaultButton); });
    if (!makeRecordings()) {
        std::fprintf(stderr, "cannot make the recordings under %s\n", qPrintable(root.path()));
        return 1;
    }

    // A start takes a few hundred milliseconds and the machine drifts over
    // a run: repetitions of all cases interleaved at random, medians compared.
    std::vector<char*> args = {argv[0], const_cast<char*>("--benchmark_repetitions=9"),
                               const_cast<char*>("--benchmark_enable_random_interleaving=true"),
                               const_cast<char*>("--benchmark_report_aggregates_only=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    args.push_back(nullptr);
    const int result = kxvbench::runWithRatios(
        count, args.data(),
        {{"BM_FirstPage/100/real_time", "BM_FirstPage/0/real_time", 0},
         {"BM_FirstPage/1000/real_time", "BM_FirstPage/0/real_time", 1.2},
         {"BM_FirstPage/1000/real_time", "BM_FirstPage/100/real_time", 0},
         {"BM_FirstPageWithPictures/1000/real_time", "BM_FirstPageWithPictures/100/real_time",
          0},
         {"BM_StartToFirstPage/1000/iterations:1/manual_time",
          "BM_StartToFirstPage/0/iterations:1/manual_time", 1.1},
         {"BM_StartToFirstPage/1000/iterations:1/manual_time",
          "BM_StartToFirstPage/0/iterations:1/manual_time", 1.1, "cpu_ms"}});
    SarnikMessages::setAnswerer(nullptr);
    return result;
}
