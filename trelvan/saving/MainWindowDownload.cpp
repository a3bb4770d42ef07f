// Saving recorded frames: the download loop (raw, TIF, JPG, PNG, or a play
// out through the camera's video output), its abort, deleting segments, the
// download and acquisition-name popups, and opening Sarnik on the result.

#include "MainWindow.h"

#include "AcquisitionWnd.h"
#include "CamDevice.h"
#include "MessageDlg.h"
#include "QAcqToolbar.h"
#include "QBottomBar.h"
#include "QButtonMenu.h"
#include "QPlaybackSlider.h"
#include "QSegmentInfo.h"
#include "QStatusProgBar.h"
#include "QSysBtnToolbar.h"
#include "QTNApplication.h"
#include "QTopBar.h"
#include "QZoomControl.h"
#include "QImageViewWidget.h"
#include "SavePopups.h"
#include "StreamProgress.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>

namespace {

// Format codes 0 to 3 and 5 count images, while 4 and 6 show a percentage alone. Any code without
// a case gets the first-use text, so a new format needs its own entry here.
QString progressFormat(int format)
{
    switch (format) {
    case 0: return MainWindow::tr("Downloading RAW image %v of %m (%p%)");
    case 1: return MainWindow::tr("Downloading TIF image %v of %m (%p%)");
    case 2: return MainWindow::tr("Downloading JPG image %v of %m (%p%)");
    case 3: return MainWindow::tr("Downloading PNG image %v of %m (%p%)");
    case 4: return MainWindow::tr("Downloading to SSD (%p%)");
    case 5: return MainWindow::tr("Downloading to video image %v of %m (%p%)");
    case 6: return MainWindow::tr("Uploading from SSD (%p%)");
    case CamDevice::kFormatCompressed: return MainWindow::tr("Downloading compressed image %v of %m (%p%)");
    default: return MainWindow::tr("Configuring the camera for first use (%p%)");
    }
}

// Models whose video output can play a recording out, one kind up.
bool raisesVideoKind(uint32_t model)
{
    return cameramodels::recorderSeries(model) || model == 55;
}

// Status reads that fail in a row before an output playback counts as ended.
constexpr int kOutputStatusFailures = 10;

} // namespace

// Must run once, after topBar exists: a second call would connect each slot again, so one click
// would run it twice, and would create another StreamProgress.
void MainWindow::setupSaving()
{
    QAcqToolbar* acq = topBar->acqToolbar();
    connect(acq, &QAcqToolbar::deleteLatestSegment, this, &MainWindow::ImgsDeleteLatestSegment);
    connect(acq, &QAcqToolbar::deleteAllImages, this, &MainWindow::ImgsDeleteAll);
    connect(acq->acquisitionWnd(), &AcquisitionWnd::acquisitionPressed, this,
            &MainWindow::StartDragAcquisition);
    connect(topBar->statusBar(), &QStatusProgBar::abortClicked, this, &MainWindow::ImgsDownloadAbort);
    connect(&downloadCheckTimer, &QTimer::timeout, this, &MainWindow::ImgsDownloadCheck);
    // The window's own signals lead to its own slots, so an emit from another thread is queued and
    // the slot runs in the window's thread.
    connect(this, &MainWindow::streamProgress, this, &MainWindow::onStreamProgress);
    connect(this, &MainWindow::streamingStatus, this, &MainWindow::onStreamingStatus);
    streamPanel = new StreamProgress(this);
    streamPanel->hide();
}

// The pointers are cleared along with the deferred deletion, so a later call finds null and does
// nothing. Closing the daily folder popup also stores its text if it is on screen.
void MainWindow::closeSavingPopups()
{
    closeDailyFolderEdit();
    closeSaveImageOptions();
    if (saveLayoutPopup) {
        saveLayoutPopup->hide();
        saveLayoutPopup->deleteLater();
        saveLayoutPopup = nullptr;
    }
    if (layoutMenu) {
        layoutMenu->hide();
        layoutMenu->deleteLater();
        layoutMenu = nullptr;
    }
}

// ---- the download loop -------------------------------------------------------------------

void MainWindow::endDownloadProgress()
{
    // Shared ending for the frame loop, a failed output start and the timer watch. runDownload()
    // hid the bar's text, and it comes back here only for a camera with a battery.
    QStatusProgBar* bar = topBar->statusBar();
    bar->stopProgress();
    CamDevice* cam = cameraMgr.camera(-1);
    if (cam && cam->hasBattery()) bar->setTextVisible(true);
    downloadRunning = false;
    // The progress took the caption's place: the shown frame gets it back.
    if (uiMode == 2 && cam) showPlaybackInfo(frameIndex);
}

// Saves frames start to stop, both included, from camera i and puts the camera's settings back
// afterwards. Returns false when a frame could not be saved. An abort is reported through aborted
// alone, with the result still true, so the caller has to check both. An index without a camera
// counts as success.
bool MainWindow::downloadCameraFrames(int format, int i, int start, int stop, int count, int number,
                                      bool& aborted)
{
    CamDevice* cam = cameraMgr.camera(i);
    if (!cam) return true;
    const uint32_t output = cam->hdmiMode();
    // Output modes 1 and 2 are set to 0 for the download and restored at the end; other modes are
    // left alone.
    const bool outputOff = output == 1 || output == 2;
    if (outputOff) cam->setHdmiMode(0);
    // Both parameters must be read before they are overwritten below, because the restore uses
    // these copies.
    const uint32_t jpeg = cam->parameter(ZQP_JPEG);
    const uint32_t zoom = cam->parameter(ZQP_IMG_ZOOM);
    // The camera's own compressed frames are what that format saves.
    if (format != CamDevice::kFormatCompressed) cam->setParameter(ZQP_JPEG, 0);
    cam->setParameter(ZQP_IMG_ZOOM, 100);
    if (format == 1 && cam->displayWindowIndex() > 2) cam->applyPixelDepth();
    if (format == 0) cam->setImageFormatRaw(cameraMgr.maxPixelDepth());
    // Follows the changes above, just as the second call follows the restore at the end.
    cam->refreshSettings();

    bool saved = true;
    QStatusProgBar* bar = topBar->statusBar();
    for (int f = start; f <= stop; ++f) {
        // The camera gets the absolute frame and its place in the range: with start 50, frame 59
        // is number 9 of count. Any result other than 0 is a failure.
        if (cam->saveImage(uint32_t(f), uint32_t(f - start), uint32_t(count), format, number) != 0) {
            // Reported at the end: a range with a frame missing is no download.
            saved = false;
            break;
        }
        // One bar covers all cameras: with 100 frames each, the tenth frame of the second camera
        // gives 1 * 100 + 9 + 1 = 110.
        bar->setValue(i * count + (f - start) + 1);
        // Lets the abort click reach ImgsDownloadAbort() while this loop holds the GUI thread;
        // without it the flag below could not change and the window would freeze.
        QCoreApplication::processEvents();
        if (downloadAbort) {
            if (MessageDlg::showMessage(7, MessageDlg::Warning | MessageDlg::YesNo, this) ==
                QMessageBox::Yes) {
                aborted = true;
                break;
            }
            // The user chose to go on, so the request is dropped; left set, it would bring the
            // question back after each frame.
            downloadAbort = false;
        }
    }

    if (outputOff) {
        cam->readFrame(0);
        cam->setHdmiMode(output);
    }
    // Failure and abort leave the loop with break, not return, so the restore runs in those cases
    // too.
    cam->setParameter(ZQP_JPEG, jpeg);
    cam->setParameter(ZQP_IMG_ZOOM, zoom);
    cam->setImageFormat8();
    cam->refreshSettings();
    return saved;
}

// Checks the range, then either saves the frames of all cameras or, for format 4, starts a
// playback through the current camera's output. True means the frames are saved, but for format 4
// only that the playback has started; ImgsDownloadCheck() follows it from there. Errors have
// already been shown to the user when this returns false.
bool MainWindow::runDownload(int format, bool allFrames, bool allSegments)
{
    const int cameras = cameraMgr.cameraCount();
    CamDevice* current = cameraMgr.camera(-1);
    if (cameras == 0 || !current) {
        MessageDlg::showMessage(1, MessageDlg::Error, this);
        return false;
    }
    QTNApplication* a = QTNApplication::instance();
    const bool namedAcquisition = a && a->m_acqNameOption == 1;
    QString name;
    // Read from the popup itself, which is why the callers hide it first and close it only after
    // the download.
    if (namedAcquisition && saveImageOptions) name = saveImageOptions->acquisitionName();

    // Every camera must hold the whole range, not only the one on screen.
    int frames = int(current->playbackFrames());
    // With recordings of 500 and 480 frames, the last frame that may be asked for is 479.
    for (int i = 0; i < cameras; ++i)
        if (CamDevice* c = cameraMgr.camera(i)) frames = std::min(frames, int(c->playbackFrames()));
    int start = 0;
    int stop = frames - 1;
    if (!allFrames) {
        QPlaybackSlider* slider = bottomBar->playbackSlider();
        start = slider->start();
        stop = slider->stop();
    }
    // Also catches an empty recording: 0 frames make stop -1, below start. A one-frame range set
    // on the slider is refused, too.
    if (start >= stop || start < 0 || stop > frames - 1) {
        // A one-frame recording downloaded whole is a range of one.
        if (!(allFrames && frames == 1)) {
            MessageDlg::showMessage(2, MessageDlg::Error, this);
            return false;
        }
    }
    // Both ends count, so frames 50 to 59 are 10 images.
    const int count = stop - start + 1;

    QStatusProgBar* bar = topBar->statusBar();
    bar->startProgress(0, cameras * count, progressFormat(format), true);
    bar->setTextVisible(false);
    downloadRunning = true;
    // Clears an abort left from earlier, which would otherwise raise the question after the first
    // frame.
    downloadAbort = false;

    if (format == 4) {
        outputPlayback = true;
        if (current->hdmiMode() == 0) {
            current->setHdmiMode(1);
            current->refreshSettings();
        }
        // Frame numbers count from the start of the recording, while the output wants positions in
        // a ring. With 1000 frames and a first offset of 900, frame 50 is at 950 and frame 300 at
        // 1200 - 1000 = 200. One subtraction is enough as long as the offset is below the ring
        // size.
        const uint32_t ring = current->playbackFrames();
        const uint32_t first = current->playbackFirstOffset();
        uint32_t startIndex = first + uint32_t(start);
        if (ring > 0 && startIndex >= ring) startIndex -= ring;
        uint32_t last = first + uint32_t(stop);
        if (ring > 0 && last >= ring) last -= ring;
        // ImgsDownloadCheck() measures its progress from this ring position.
        outputStart = int(startIndex);
        outputFailures = 0;
        if (current->startOutputPlayback(current->segmentStartAddress(), uint32_t(count), startIndex,
                                         last) != 0) {
            MessageDlg::showMessage(4, MessageDlg::Error, this);
            // The progress bar is already running, so a failed start has to go through
            // endDownloadProgress() as well.
            outputPlayback = false;
            endDownloadProgress();
            return false;
        }
        // From here the timer does the work, and this method returns while the playback is still
        // running.
        downloadCheckTimer.start();
        return true;
    }

    outputPlayback = false;
    // A shared download needs the option and at least two cameras; with one camera the option has
    // no effect.
    const bool shared = a && a->m_save3DOption == 1 && cameras >= 2;
    const bool folders =
        cameraMgr.makeSaveFolders(a ? a->dailyFolder() : QString(), name, allSegments, shared);
    bool aborted = false;
    // If the folders could not be made, the loop does not run and the code below reports the
    // failure.
    bool saved = folders;
    int started = 0;
    for (int i = 0; i < cameras && saved; ++i) {
        // A shared download numbers the cameras, a named acquisition passes -1, and otherwise the
        // camera index is used. Shared wins when both apply.
        const int number = shared ? i : namedAcquisition ? -1 : i;
        // Counts the camera about to run, so one that fails halfway is included in what
        // discardRawDownload() clears.
        started = i + 1;
        saved = downloadCameraFrames(format, i, start, stop, count, number, aborted) && saved;
        // Runs once in a shared raw download, after the first camera has saved its whole range.
        if (format == 0 && i == 0 && shared && saved && !aborted) cameraMgr.loadRawFileXml();
        if (aborted) break;
    }
    // A raw file is only of use whole and described: a full disk or an
    // abort leaves none behind (the picture formats save whole files).
    if (format == 0 && folders && (!saved || aborted)) cameraMgr.discardRawDownload(started);
    // Reached after success, failure and abort alike, before any message box opens.
    cameraMgr.finishDownload(shared);
    endDownloadProgress();
    // Has to be tested apart from saved, which is still true after an abort.
    if (aborted) {
        MessageDlg::showMessage(3, MessageDlg::Error, this);
        return false;
    }
    if (!saved) {
        // Never report a download whose frames did not all reach the disk.
        MessageDlg::showMessage(4, MessageDlg::Error, this);
        return false;
    }
    topBar->acqToolbar()->acquisitionWnd()->setThumbnailState(current->currentSegmentIndex(), 1);
    return true;
}

// Timer tick that follows an output playback. It returns early while the playback goes on; an
// abort, a missing camera, repeated status failures or a different camera mode all lead to the
// shared ending at the bottom.
void MainWindow::ImgsDownloadCheck()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (downloadAbort || !cam) {
        // Here the abort takes effect without the question that the frame loop asks.
        if (cam) cam->stopOutputPlayback();
    } else {
        uint32_t busy = 0, second = 0, position = 0;
        // The status' second output is the camera's mode, the third the position.
        const int result = cam->status(busy, second, &position);
        if (result != 0) {
            // A camera that stops answering ends the watch instead of being
            // asked for ever.
            if (++outputFailures < kOutputStatusFailures) return;
        } else {
            // One good answer starts the count again, so only failures in a row end the watch.
            outputFailures = 0;
            // Modes 9 and 10 are taken as still playing; any other mode ends the watch.
            if (second == 9 || second == 10) {
                const int pos = int(position);
                // The position may have wrapped round the ring: with 1000 frames, a start at 950
                // and a position of 20, done is 20 + 1000 - 950 = 70, and the bar shows 71.
                const int done = pos > outputStart ? pos - outputStart
                                                   : pos + int(cam->playbackFrames()) - outputStart;
                topBar->statusBar()->setValue(done + 1);
                return;
            }
        }
    }
    // Stopped first, so no further tick can start on a playback that has ended.
    downloadCheckTimer.stop();
    outputPlayback = false;
    endDownloadProgress();
}

void MainWindow::ImgsDownloadAbort()
{
    // Only raises the flag. The frame loop sees it after the current frame, the output watch at
    // its next tick.
    downloadAbort = true;
    QCoreApplication::processEvents();
}

// Saves the range set on the playback slider. After a raw download that succeeded, the user may
// open the result, which OpenRawFile() finds through the current camera's save folder.
void MainWindow::ImgsDownload(int format)
{
    if (saveImageOptions) saveImageOptions->hide();
    const bool ok = runDownload(format, false, false);
    closeSaveImageOptions();
    if (ok && format == 0 &&
        MessageDlg::showMessage(35, MessageDlg::Information | MessageDlg::YesNo, this) == QMessageBox::Yes)
        OpenRawFile(0);
}

// Goes through the segments in order, making each one current on the cameras and on screen before
// runDownload() saves all its frames. runDownload() works on whatever segment is selected, so
// selection and preparation must come first.
void MainWindow::ImgsDownloadAll(int format)
{
    if (saveImageOptions) saveImageOptions->hide();
    int segments = cameraMgr.segmentCount();
    AcquisitionWnd* strip = topBar->acqToolbar()->acquisitionWnd();
    for (int i = 0; i < segments; ++i) {
        cameraMgr.selectSegment(uint32_t(i));
        {
            // The braces hold the lock for the preparation alone; it is released before
            // refreshImage().
            QMutexLocker lock(&cameraMutex);
            cameraMgr.preparePlayback(false);
        }
        refreshImage();
        frameIndex = 0;
        CamDevice* cam = cameraMgr.camera(-1);
        // For a camera on bank 1, the segment is loaded from the SSD before it is shown and saved.
        if (cam && cam->currentBank() == 1) loadSegmentFromSsd();
        if (i == segments - 1) setupPlaybackSlider();
        strip->selectThumbnail(i);
        showFrame(0, true);
        refreshImage();
        zoomControl->setZoomIndex(0);
        imageView->setZoom(-1);
        // The first failed or aborted segment ends the run. runDownload() has already shown the
        // message, and the segments saved before it stay.
        if (!runDownload(format, true, true)) break;
    }
    showFrame(0, true);
    refreshImage();
    closeSaveImageOptions();
}

// ---- deleting ------------------------------------------------------------------------------

void MainWindow::ImgsDeleteAll()
{
    if (!camerasOpen()) return;
    CamDevice* cam = cameraMgr.camera(-1);
    // The question depends on the bank in use: message 9 for bank 1, message 8 otherwise, also
    // without a current camera.
    const int id = cam && cam->currentBank() == 1 ? 9 : 8;
    if (MessageDlg::showMessage(id, MessageDlg::Warning | MessageDlg::YesNo, this) != QMessageBox::Yes)
        return;
    // Nothing is touched until the user has agreed. The thread is stopped before the segment list
    // and then the recordings are cleared.
    stopThread();
    topBar->acqToolbar()->clearSegments();
    cameraMgr.eraseAllSegments();
    cameraMgr.registerRecordings(false);
    showStorageInfo();
    InitParameterLabels();
    imageView->setTimeStampVisible(false);
    setMode(1);
    bottomBar->sysToolbar()->setRightVisible(false);
    setStateText(0);
    resetMotionTrigger();
    liveActive = false;
    StopRestartCamera();
}

void MainWindow::ImgsDeleteLatestSegment()
{
    if (!camerasOpen()) return;
    const int segments = cameraMgr.segmentCount();
    if (segments < 1) return;
    if (MessageDlg::showMessage(30, MessageDlg::Warning | MessageDlg::YesNo, this) != QMessageBox::Yes)
        return;
    const int last = segments - 1;
    CamDevice* current = cameraMgr.camera(-1);
    // Noted before the removal, because the camera's current index may be a different one
    // afterwards.
    const bool wasSelected = current && current->currentSegmentIndex() == last;
    bool removed = false;
    for (int i = 0; i < cameraMgr.cameraCount(); ++i) {
        CamDevice* cam = cameraMgr.camera(i);
        if (!cam) continue;
        // With other segments left, only the last one goes, and on bank 1 its SSD copy is deleted
        // first. If it is the sole segment, the whole memory is erased instead.
        if (last > 0) {
            if (cam->currentBank() == 1) cam->deleteSsdSegment(last);
            removed = cam->removeSegment(last);
        } else {
            removed = cam->eraseAllSegments();
        }
    }
    if (!removed) return;
    // The thumbnail and the segment info are removed after the cameras, so a refused removal
    // leaves the display unchanged.
    topBar->acqToolbar()->acquisitionWnd()->removeThumbnail(last);
    topBar->acqToolbar()->segmentInfo()->removeSegment(last);
    if (segments == 1) {
        // Nothing left to play back: a new segment and the live page.
        GotoLeft();
    } else if (wasSelected && current) {
        // Shows the segment the camera now reports as current, as the one on screen is gone.
        showSegment(current->currentSegmentIndex(), false);
    }
    showStorageInfo();
}

// Erases after a Yes and hands the answer back, so the caller can drop its own action after a No.
int MainWindow::confirmEraseMemory(int messageId)
{
    const int answer = MessageDlg::showMessage(messageId, MessageDlg::Warning | MessageDlg::YesNo, this);
    if (answer == QMessageBox::Yes) {
        topBar->acqToolbar()->clearSegments();
        cameraMgr.eraseAllSegments();
        showStorageInfo();
    }
    return answer;
}

// ---- Sarnik ----------------------------------------------------------------------------------

QString MainWindow::sarnikProgram()
{
    // Builds a path next to the running program without checking that the file exists.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Sarnik"));
}

void MainWindow::OpenRawFile(int kind, const QString& streamFolder)
{
    QString folder;
    // Kind 1 opens the given stream folder; other kinds ignore that argument and use the current
    // camera's last save folder.
    if (kind == 1) {
        folder = streamFolder;
    } else {
        CamDevice* cam = cameraMgr.camera(-1);
        if (!cam) return;
        folder = cam->saveFolderPath();
        const int slash = folder.lastIndexOf(QLatin1Char('/'));
        // Goes up one level: /data/run1/cam0 becomes /data/run1. A slash at position 0 is left
        // alone, since cutting there would leave no path.
        if (slash > 0) folder.truncate(slash);
    }
    // The viewer beside this program, its folder as one argument: no shell
    // and no command line to quote, whatever the folder is called.
    const QString program = sarnikProgram();
    // Recorded even when starting is switched off, so the command can be inspected without
    // launching anything.
    sarnikCommand = QStringList{program, folder};
    if (sarnikStartEnabled) QProcess::startDetached(program, QStringList{folder});
}

// ---- popups ------------------------------------------------------------------------------------

void MainWindow::ToggleSaveImageOptions()
{
    // A second click on a visible popup closes it. A hidden one is reused, since its pointer is
    // still set.
    if (saveImageOptions && saveImageOptions->isVisible()) {
        closeSaveImageOptions();
        return;
    }
    // Ends up as 0 without video playback on all cameras, 1 with it, and 2 if the current model
    // also passes raisesVideoKind().
    int video = cameraMgr.allHaveVideoPlaybackOutput() ? 1 : 0;
    CamDevice* cam = cameraMgr.camera(-1);
    if (video != 0 && cam && raisesVideoKind(cam->modelCode())) video += 1;
    if (!saveImageOptions) {
        saveImageOptions = new SaveImgOpt(this);
        connect(saveImageOptions, &SaveImgOpt::downloadImages, this, &MainWindow::ImgsDownload);
        connect(saveImageOptions, &SaveImgOpt::downloadImagesAll, this, &MainWindow::ImgsDownloadAll);
    }
    // The popup is kept out of the general close below.
    SaveImgOpt* popup = saveImageOptions;
    saveImageOptions = nullptr;
    closePopups(0);
    saveImageOptions = popup;
    QTNApplication* a = QTNApplication::instance();
    QString compressed;
    if (cam && cam->readsCompressedFrames())
        compressed = cameramodels::deliversCompressedFrames(cam->modelCode()) ? QStringLiteral("H.264")
                                                                           : QStringLiteral("JPEG");
    popup->setCompressedName(compressed);
    // Comes before the move below, which reads the popup's height; a size changed by the options
    // is then counted.
    popup->setOptions(cameraMgr.segmentCount(), video, a && a->m_acqNameOption == 1);
    const QRect b = bottomBar->geometry();
    popup->move(b.left(), b.top() - popup->height());
    popup->show();
    popup->raise();
}

void MainWindow::ToggleDailyFldEdit()
{
    if (dailyFolderEdit && dailyFolderEdit->isVisible()) {
        closeDailyFolderEdit();
        return;
    }
    DailyFldEdit* popup = dailyFolderEdit ? dailyFolderEdit : new DailyFldEdit(this);
    // With the member null, closeDailyFolderEdit() returns at once, so the general close neither
    // stores the text nor deletes the popup held in the local pointer.
    dailyFolderEdit = nullptr;
    closePopups(0);
    dailyFolderEdit = popup;
    QTNApplication* a = QTNApplication::instance();
    popup->setText(a ? a->dailyFolder() : QString());
    const QRect b = bottomBar->geometry();
    // The popup stands on the bar: with the bar's top at 900 and a height of 60, it goes to y 840.
    popup->move(b.left(), b.top() - popup->height());
    popup->show();
    popup->raise();
    popup->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeDailyFolderEdit()
{
    if (!dailyFolderEdit) return;
    // The text is stored only from a visible popup, so one that is hidden cannot overwrite the
    // daily folder. Closing is the moment of saving; there is no separate confirmation here.
    if (dailyFolderEdit->isVisible()) {
        if (QTNApplication* a = QTNApplication::instance()) a->setDailyFolder(dailyFolderEdit->text());
        dailyFolderEdit->hide();
    }
    dailyFolderEdit->deleteLater();
    dailyFolderEdit = nullptr;
}

void MainWindow::closeSaveImageOptions()
{
    if (!saveImageOptions) return;
    if (saveImageOptions->isVisible()) saveImageOptions->hide();
    // ImgsDownload() runs from this popup's own signal and ends up here. Deleting it directly
    // would destroy the sender in the middle of its emit, so the deletion waits for the event
    // loop.
    saveImageOptions->deleteLater();
    saveImageOptions = nullptr;
}
