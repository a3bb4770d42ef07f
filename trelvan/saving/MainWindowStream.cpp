// Stream to disk: starting it through the camera manager, the progress
// panel, the end of a stream with its messages, and memory-transfer
// overflow reported by the live steps.

#include "MainWindow.h"

#include "CamDevice.h"
#include "MessageDlg.h"
#include "QImageViewWidget.h"
#include "QStatusProgBar.h"
#include "QTNApplication.h"
#include "QTopBar.h"
#include "RecordLen.h"
#include "StreamProgress.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

const char kStreamingStatusStyle[] = "background: transparent; color:#a00; border: none; font-weight:bold;";
const char kIdleStatusStyle[] = "background: transparent; color:#bbb; border: none; font-weight:bold;";

// The stream-to-disk volumes chosen in the record-length panel.
QStringList chosenVolumes()
{
    QStringList volumes;
    if (QTNApplication* a = QTNApplication::instance())
        for (int i = 0; i < QTNApplication::kMaxStreamVolumes; ++i) {
            const QString v = a->streamToDiskVolume(i);
            if (!v.isEmpty()) volumes << v;
        }
    return volumes;
}

} // namespace

void MainWindow::startStreamToDisk()
{
    CamDevice* cam = cameraMgr.camera(-1);
    QTNApplication* a = QTNApplication::instance();
    if (!cam || !a) return;
    const int fps = int(cam->frameRate());
    const int frames = RecordLen::positionToFrames(a->m_streamToDiskSize, fps);
    const QStringList volumes = chosenVolumes();
    // The remaining time counts the frames as the stream writes them: a
    // whole word a sample past 8 bits (the depth the stream applies below),
    // not the packed size the camera memory holds.
    uint32_t w = 0, h = 0;
    cam->imageSize(w, h);
    const uint64_t onDisk =
        CamDevice::sampleBytes(w, h, cam->windowSampleDepth() * (cam->isColor() ? 3 : 1));
    const QString full = volumeWithoutRoom(volumes, onDisk);
    if (!full.isEmpty()) {
        refuseStreamToDisk(full);
        return;
    }
    {
        QMutexLocker lock(&cameraMutex);
        applyStreamDepth(true);
        streamingToDisk = cameraMgr.startStreamToDisk(&CameraCallbackTarget::streamProgressCallback,
                                                      uint32_t(frames), volumes,
                                                      a->streamToDiskFolder(), &callbackTarget);
    }
    if (streamingToDisk) {
        const bool shown = streamPanel->isVisible();
        streamPanel->startStream(volumes.value(0), cameraMgr.downloadRoot(),
                                 int(std::min<uint64_t>(onDisk, INT_MAX)), fps);
        // Placed with its texts in, so that its size is the one shown.
        if (!shown) placeStreamPanel();
    } else
        MessageDlg::showMessage(28, MessageDlg::Error, this);
    setStateText(13);
    showStreamStyle();
}

// The frames alternate over the volumes: one without room for a frame ends
// the stream at its first frame, and the recording with it.
QString MainWindow::volumeWithoutRoom(const QStringList& volumes, uint64_t frameBytes)
{
    for (const QString& v : volumes)
        if (StreamProgress::framesThatFit(v, qint64(std::min<uint64_t>(frameBytes, INT64_MAX))) < 1)
            return v;
    return QString();
}

// A volume that cannot take a frame: no stream starts, and the cameras go on
// recording into their memory as the caption then says, rather than armed
// for a stream that can only leave an empty folder.
void MainWindow::refuseStreamToDisk(const QString& volume)
{
    streamingToDisk = false;
    streamToDiskMode = false;
    streamPanel->hide();
    InitParameterLabels();
    MessageDlg::show(tr("Unable to start streaming to disk because the disk is full ('%1').")
                         .arg(QDir::toNativeSeparators(volume)),
                     MessageDlg::Error, this);
    if (uiMode != 2) showCameraState();
    showStreamStyle();
}

void MainWindow::showStreamStyle()
{
    topBar->statusBar()->setStyleSheet(
        QLatin1String(streamingToDisk ? kStreamingStatusStyle : kIdleStatusStyle));
}

void MainWindow::resumeStreamToDisk()
{
    // Armed again in stream mode: the stream the caption names runs, rather
    // than a recording that goes only into camera memory.
    if (streamToDiskMode && liveActive && !liveOnly && uiMode == 1 && !streamingToDisk)
        startStreamToDisk();
}

// The panel is a window of its own: it opens over the top right of the
// picture, where the setting panels open, not at the screen's corner over
// the bars. Where the user dragged it afterwards it stays.
void MainWindow::placeStreamPanel()
{
    streamPanel->adjustSize();
    const QRect view = imageView->rect();
    QTNApplication* a = QTNApplication::instance();
    const int m = a ? a->margin() : 8;
    const QPoint topRight = imageView->mapToGlobal(view.topRight());
    streamPanel->move(topRight.x() - streamPanel->frameGeometry().width() - m, topRight.y() + m);
}

void MainWindow::finishStreamToDisk(int result)
{
    streamPanel->streamStopped();
    streamingToDisk = false;
    // Grey while the message below is open: the stream has stopped.
    showStreamStyle();
    {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.stopStreamToDisk(result == 0);
    }
    const QString root = cameraMgr.downloadRoot();
    // Taken now: re-arming while the question below is open starts the next
    // stream, with folders of its own.
    const QString saved = cameraMgr.createdFolders().value(0);
    if (result == 1) {
        if (MessageDlg::show(tr("Streaming data saved to folder: '%1'. Open saved file?").arg(root),
                             MessageDlg::Information | MessageDlg::YesNo, this) == QMessageBox::Yes)
            OpenRawFile(1, saved.isEmpty() ? root : saved);
    } else if (result == 2) {
        MessageDlg::show(tr("Unable to continue streaming because the disk is full. Streaming data "
                            "saved to folder: '%1'")
                             .arg(root),
                         MessageDlg::Warning, this);
    } else if (result == 3) {
        MessageDlg::show(tr("Unable to continue streaming because the file cannot be open ('%1')").arg(root),
                         MessageDlg::Warning, this);
    } else if (result != 0) {
        MessageDlg::show(tr("Stream to disk override. Streaming data saved to folder: '%1'").arg(root),
                         MessageDlg::Error, this);
    }
    // The question above may have waited while the recording ended: the
    // window may have gone to the playback page, whose caption names the
    // frame shown, or re-armed with a new stream. Say what the cameras do
    // now, on the live page only.
    if (uiMode != 2) showCameraState();
    showStreamStyle();
}

void MainWindow::onStreamProgress(uint frames, uint computerMemory, uint zqMemory, uint status)
{
    // A report that arrives after the stream was stopped changes nothing.
    if (!streamingToDisk) return;
    streamPanel->updateProgress(frames, computerMemory, zqMemory);
    if (status == 0) {
        setStateText(11);
        return;
    }
    if (status == 22 || status == 23 || status == 24) {
        // The recording's end follows this report, and may arrive while the
        // message below is open: it learns from here how the stream took it.
        streamEndStatus = status;
        const QStringList volumes = chosenVolumes();
        finishStreamToDisk(status == 22 ? 3 : status == 23 ? 2 : 1);
        // The next recording streams too, as long as the cameras are armed
        // for one (the end of this one may have led to the playback page, or
        // have armed them with a new stream already). After a full disk,
        // which the user was just told, a volume still without room waits
        // for the user's next arming to say so.
        if (liveActive && uiMode == 1 && !streamingToDisk &&
            !(status == 23 && !volumeWithoutRoom(volumes, streamPanel->frameBytes()).isEmpty()))
            startStreamToDisk();
        return;
    }
    finishStreamToDisk(4);
}

// A stream writes the frames as the cameras deliver them: while one runs
// they deliver the depth the caption shows, not the 8 bits of the live
// picture. The format changes only when it must (re-arming around it).
void MainWindow::applyStreamDepth(bool streaming)
{
    std::vector<std::pair<CamDevice*, uint32_t>> changes;
    for (int i = 0; i < cameraMgr.cameraCount(); ++i) {
        CamDevice* cam = cameraMgr.camera(i);
        if (!cam) continue;
        uint32_t depth = streaming ? cam->windowSampleDepth() : 8;
        if (cam->isColor()) depth *= 3;
        if (cam->parameter(ZQP_PIX_DEPTH) != depth) changes.emplace_back(cam, depth);
    }
    if (changes.empty()) return;
    const bool armed = liveActive && !liveOnly;
    if (armed) cameraMgr.stopAll();
    for (const auto& change : changes) {
        change.first->setImageFormat8();
        if (change.second != 8 && change.second != 24) change.first->applyPixelDepth();
        change.first->refreshSettings();
    }
    if (armed) startLive();
}

void MainWindow::stopStreamAfterRecording()
{
    if (!streamingToDisk) return;
    streamPanel->streamStopped();
    streamingToDisk = false;
    {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.stopStreamToDisk(true);
        applyStreamDepth(false);
    }
    showCameraState();
    showStreamStyle();
}

void MainWindow::onStreamingStatus(int overflow, int zqMemory)
{
    if (overflow == 0) {
        if (streamingToDisk && !streamPanel->isSaving()) streamPanel->showZqMemory(zqMemory);
        return;
    }
    stopThread();
    CamDevice* cam = cameraMgr.camera(-1);
    if (streamingToDisk) {
        stopStreamAfterRecording();
        cameraMgr.stopAll();
        if (MessageDlg::showMessage(33, MessageDlg::Error | MessageDlg::YesNo, this) == QMessageBox::Yes) {
            startLive();
            startStreamToDisk();
        } else {
            streamToDiskMode = false;
            startLive();
            InitParameterLabels();
            streamPanel->hide();
        }
    } else {
        cameraMgr.stopAll();
        if (cam &&
            MessageDlg::showMessage(34, MessageDlg::Error | MessageDlg::YesNo, this) == QMessageBox::Yes) {
            const uint32_t fps = cam->frameRate();
            const uint32_t frames = cam->parameter(ZQP_FRAMES);
            uint32_t wanted = frames < fps ? fps : frames < 2 * fps ? 2 * fps : 3 * fps;
            wanted = std::min(wanted, cam->parameter(ZQP_FRAME_CAP));
            cam->setParameter(ZQP_FRAMES, wanted);
            cam->refreshSettings();
            InitParameterLabels();
        }
        startLive();
    }
    clearPacing();
    cameraThread.start(false, false);
    liveActive = true;
}
