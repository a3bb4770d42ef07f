// Trelvan's raw download of 1000 frames 1280 x 1024 through the main window's
// own loop, against its anchor in the same run: the same frames rendered by
// the same simulated SDK, in the same loop, written with plain write() into
// one file. Both write into the same folder, which holds nothing else while a
// case runs (the previous case's files are on disk and removed), and both end
// with fsync of what they wrote, so the page cache holds no debt of one when
// the other starts. The cases are repeated with their repetitions interleaved
// at random, and medians compared:
//   ratio = download / (render + plain write)
// The rendering alone is shown for scale (the part neither can avoid).
//   build/bench/bench_TrelvanDownload
// Files go to a folder of this run under TMPDIR, removed at the end.

#include "../BenchRatio.h"
#include "../BenchTempDir.h"
#include "CamDevice.h"
#include "CamLabel.h"
#include "KxvResources.h"
#include "MainWindow.h"
#include "MessageDlg.h"
#include "QTNApplication.h"
#include "SharedWidgetSettings.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr uint32_t kFrames = 1000;

struct Session
{
    QTemporaryDir folder;
    MainWindow* window = nullptr;
    CamDevice* camera = nullptr;
};

Session* session = nullptr;

bool prepare()
{
    session = new Session;
    QTNApplication* a = QTNApplication::instance();
    a->m_viewOption = 0;
    a->m_autoDownloadOption = 0;
    a->m_acqNameOption = 0;
    a->setDailyFolder(QString());
    CamDevice::setDataFolder(session->folder.path());
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::No); });
    session->window = new MainWindow;
    MainWindow& w = *session->window;
    w.show();
    w.EnumerateCameras();
    emit w.tile(1)->clicked(); // the 1280 x 1024 mono camera
    CamDevice* cam = w.manager().camera(-1);
    if (!cam) return false;
    w.StopRestartCamera();
    cam->setParameter(ZQP_REC_MODE, 1);
    cam->setParameter(ZQP_FRAMES, kFrames);
    cam->setParameter(ZQP_PRE_TRIG, 0);
    cam->refreshSettings();
    w.StopRestartCamera();
    w.TriggerRecording();
    if (!QTest::qWaitFor([&] { return w.mode() == 2; }, 20000)) return false;
    session->camera = cam;
    return cam->playbackFrames() == kFrames;
}

void removeDownloads()
{
    QDir root(session->folder.path());
    for (const QString& d : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(root.filePath(d)).removeRecursively();
}

// Puts every file under the session folder on disk (what a download made).
bool syncFiles()
{
    bool ok = true;
    QDirIterator it(session->folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const int fd = ::open(QFile::encodeName(it.next()).constData(), O_RDONLY);
        ok = fd >= 0 && ::fsync(fd) == 0 && ok;
        if (fd >= 0) ::close(fd);
    }
    return ok;
}

// Renders every frame as the raw download gets it and hands it to `sink`.
template <typename Sink>
bool renderFrames(Sink sink)
{
    CamDevice* cam = session->camera;
    cam->setImageFormatRaw(session->window->manager().maxPixelDepth());
    cam->setParameter(ZQP_IMG_ZOOM, 100);
    cam->refreshSettings();
    uint32_t w = 0, h = 0, depth = 0;
    cam->imageSize(w, h, &depth);
    const size_t bytes = size_t(w) * h * (depth > 8 ? 2 : 1);
    bool ok = true;
    for (uint32_t f = 0; f < kFrames && ok; ++f)
        ok = cam->readFrame(f) == 0 && sink(cam->rawBuffer(), bytes);
    cam->setImageFormat8();
    cam->refreshSettings();
    return ok;
}

bool ready(benchmark::State& state)
{
    if (session && session->camera) return true;
    state.SkipWithError("no recording of the simulated camera");
    return false;
}

// One download, its files synced, then removed; the seconds it took, or -1
// when it failed.
double downloadOnce()
{
    QElapsedTimer t;
    t.start();
    const bool ok = session->window->runDownload(0, true, false) && syncFiles();
    const double seconds = t.nsecsElapsed() * 1e-9;
    removeDownloads();
    return ok ? seconds : -1;
}

// The anchor's pass: the same frames rendered and written into one file,
// synced, then removed.
double plainWriteOnce()
{
    const QByteArray path = QFile::encodeName(session->folder.filePath("plain/plain.raw"));
    QDir(session->folder.path()).mkdir(QStringLiteral("plain"));
    QElapsedTimer t;
    t.start();
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0 && renderFrames([fd](const uint8_t* frame, size_t bytes) {
                  return ::write(fd, frame, bytes) == ssize_t(bytes);
              });
    ok = fd >= 0 && ::fsync(fd) == 0 && ok;
    if (fd >= 0) ::close(fd);
    const double seconds = t.nsecsElapsed() * 1e-9;
    removeDownloads();
    return ok ? seconds : -1;
}

void timed(benchmark::State& state, double (*pass)(), const char* failure)
{
    if (!ready(state)) return;
    for (auto _ : state) {
        const double seconds = pass();
        if (seconds < 0) {
            state.SkipWithError(failure);
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_RawDownload1000(benchmark::State& state)
{
    timed(state, downloadOnce, "download failed");
}

void BM_RenderAndPlainWrite1000(benchmark::State& state)
{
    timed(state, plainWriteOnce, "plain write failed");
}

void BM_RenderOnly1000(benchmark::State& state)
{
    if (!ready(state)) return;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        size_t sum = 0;
        const bool ok = renderFrames([&sum](const uint8_t* frame, size_t bytes) {
            sum += frame[bytes - 1];
            return true;
        });
        state.SetIterationTime(t.nsecsElapsed() * 1e-9);
        benchmark::DoNotOptimize(sum);
        if (!ok) state.SkipWithError("render failed");
    }
}

BENCHMARK(BM_RawDownload1000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAndPlainWrite1000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderOnly1000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FENWARP_SIM_CONFIG", QByteArray());
    const kxvbench::TempDir folder("bench_TrelvanDownload");
    folder.holdQtRuntimeFolder();
    QTNApplication app(argc, argv);
    kxvInitResources();
    auto& shared = SharedWidgetSettings::current();
    shared.buttonFontSize = app.m_buttonFontSize;
    shared.playbackLoop = &app.m_playbackLoop;
    shared.modelName = &CamDevice::cameraModelName;
    const bool made = prepare();
    if (!made) fprintf(stderr, "bench_TrelvanDownload: the recording could not be made\n");
    // Each road once, untimed. The first gigabytes a process writes go into
    // page-cache memory the machine has not handed out lately; on a virtual
    // machine that returns freed memory to its host, the host supplies it
    // again at the first touch, which costs more than the write itself (the
    // first pass of a run took two to three times as long as the third).
    // Unwarmed, whichever case the interleaving put first paid for it.
    if (made && (downloadOnce() < 0 || plainWriteOnce() < 0))
        fprintf(stderr, "bench_TrelvanDownload: the untimed first passes failed\n");
    // Repeated, the repetitions interleaved at random, medians compared. On
    // a virtual machine whose host takes freed memory back, passes of either
    // road fall into a fast and a slow kind (the slow ones a third longer,
    // writing into memory the host hands out again): nine repetitions keep
    // one case's median from resting on a slow pass or two more than the
    // other's.
    // (arguments given on the command line come later and win).
    std::vector<char*> args = {argv[0], const_cast<char*>("--benchmark_repetitions=9"),
                               const_cast<char*>("--benchmark_enable_random_interleaving=true"),
                               const_cast<char*>("--benchmark_report_aggregates_only=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    args.push_back(nullptr);
    kxvbench::runWithRatios(count, args.data(),
                            {{"BM_RawDownload1000/iterations:1/manual_time",
                              "BM_RenderAndPlainWrite1000/iterations:1/manual_time", 1.1}});
    delete session->window;
    MessageDlg::setAnswerer(nullptr);
    delete session;
    return made ? 0 : 1;
}
