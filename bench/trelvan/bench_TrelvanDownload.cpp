// Trelvan's raw download of 1000 frames 1280 x 1024 through the main window's
// own loop, next to writing the same bytes with plain write() in the same
// run. The simulated SDK's frame rendering is timed on its own and taken out
// of the download, so the ratio is the file part's cost against the anchor:
//   file_ratio = (download - render) / plain write
//   build/bench/bench_TrelvanDownload

#include "CamDevice.h"
#include "CamLabel.h"
#include "KxvResources.h"
#include "MainWindow.h"
#include "MessageDlg.h"
#include "QTNApplication.h"
#include "SharedWidgetSettings.h"

#include <benchmark/benchmark.h>

#include <QDir>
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

// The frames as the SDK renders them for the raw download, no file.
double renderSeconds(std::vector<uint8_t>& last)
{
    CamDevice* cam = session->camera;
    cam->setImageFormatRaw(session->window->manager().maxPixelDepth());
    cam->setParameter(ZQP_IMG_ZOOM, 100);
    cam->refreshSettings();
    uint32_t w = 0, h = 0, depth = 0;
    cam->imageSize(w, h, &depth);
    QElapsedTimer t;
    t.start();
    for (uint32_t f = 0; f < kFrames; ++f) cam->readFrame(f);
    const double s = t.nsecsElapsed() * 1e-9;
    const size_t bytes = size_t(w) * h * (depth > 8 ? 2 : 1);
    last.assign(cam->rawBuffer(), cam->rawBuffer() + bytes);
    cam->setImageFormat8();
    cam->refreshSettings();
    return s;
}

double plainWriteSeconds(const std::vector<uint8_t>& frame)
{
    const QByteArray path = QFile::encodeName(session->folder.filePath("plain.raw"));
    QElapsedTimer t;
    t.start();
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (uint32_t f = 0; f < kFrames && fd >= 0; ++f)
        if (::write(fd, frame.data(), frame.size()) != ssize_t(frame.size())) break;
    if (fd >= 0) ::close(fd);
    const double s = t.nsecsElapsed() * 1e-9;
    ::unlink(path.constData());
    return s;
}

void BM_RawDownload1000(benchmark::State& state)
{
    if (!session || !session->camera) {
        state.SkipWithError("no recording of the simulated camera");
        return;
    }
    double download = 0, render = 0, plain = 0;
    size_t frameBytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> frame;
        render = renderSeconds(frame);
        frameBytes = frame.size();
        plain = plainWriteSeconds(frame);
        QElapsedTimer t;
        t.start();
        const bool ok = session->window->runDownload(0, true, false);
        download = t.nsecsElapsed() * 1e-9;
        if (!ok) state.SkipWithError("download failed");
        state.SetIterationTime(download);
        removeDownloads();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFrames) * int64_t(frameBytes));
    state.counters["download_s"] = download;
    state.counters["render_s"] = render;
    state.counters["plain_write_s"] = plain;
    state.counters["file_ratio"] = plain > 0 ? (download - render) / plain : 0;
}
BENCHMARK(BM_RawDownload1000)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FENWARP_SIM_CONFIG", QByteArray());
    QTNApplication app(argc, argv);
    kxvInitResources();
    auto& shared = SharedWidgetSettings::current();
    shared.buttonFontSize = app.m_buttonFontSize;
    shared.playbackLoop = &app.m_playbackLoop;
    shared.modelName = &CamDevice::cameraModelName;
    const bool ready = prepare();
    if (!ready) fprintf(stderr, "bench_TrelvanDownload: the recording could not be made\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    delete session->window;
    MessageDlg::setAnswerer(nullptr);
    delete session;
    return ready ? 0 : 1;
}
