// Arming, the trigger, the end of each camera's recording and the moves
// between the live, playback and start pages.

#include "MainWindow.h"

#include "CamLabel.h"
#include "MessageDlg.h"
#include "QAcqToolbar.h"
#include "QBottomBar.h"
#include "QImageBase.h"
#include "QImageViewWidget.h"
#include "QMTFrame.h"
#include "QPlaybackSlider.h"
#include "QStatusProgBar.h"
#include "QSysBtnToolbar.h"
#include "QTNApplication.h"
#include "QTopBar.h"
#include "QZoomControl.h"
#include "Utilities.h"
#include "AcquisitionWnd.h"

#include <QCoreApplication>
#include <QMessageBox>

void MainWindow::startLive()
{
    statusTick = 0;
    recordEndCount = 0;
    cameraMgr.startRecording(&CameraCallbackTarget::recordEndCallback, 1, &callbackTarget);
    CamDevice* cam = cameraMgr.camera(-1);
    QSysBtnToolbar* sys = bottomBar->sysToolbar();
    if (cam && cameramodels::recordsToHost(cam->modelCode()) && !sys->isBlinking()) sys->toggleRecordBlink();
}

void MainWindow::TriggerRecording()
{
    if (!camerasOpen()) return;
    if (liveActive) {
        cameraMgr.softwareTrigger();
        if (mtFrame->isVisible()) mtFrame->setTriggered(true);
    } else {
        AttachCameras();
    }
    closePopups(0);
}

void MainWindow::EndRecording(void* camera)
{
    // The pointer is a value from the SDK thread: act only on an open camera.
    CamDevice* cam = nullptr;
    for (int i = 0; i < cameraMgr.cameraCount(); ++i)
        if (cameraMgr.camera(i) == camera) cam = cameraMgr.camera(i);
    if (!cam) return;
    {
        // The live step may be grabbing from this camera.
        QMutexLocker lock(&cameraMutex);
        cam->preparePlayback(true);
    }
    recordEndCount += 1;
    ssdSaving = false;
    if (recordEndCount < cameraMgr.cameraCount()) return;

    frameIndex = 0;
    liveActive = false;
    stopThread();
    setStateText(0);
    // How a stream took this recording: whole (24), in part or not at all
    // (23, 22); 0 when no stream wrote it. The stream reports before the
    // recording ends, and its message may still be open.
    const uint streamEnd = streamEndStatus;
    streamEndStatus = 0;
    stopStreamAfterRecording();
    if (streamEnd != 0) {
        // A stream that ended before the recording did left its depth on the
        // cameras.
        QMutexLocker lock(&cameraMutex);
        applyStreamDepth(false);
    }
    QTNApplication* a = QTNApplication::instance();
    const int option = a ? a->m_autoDownloadOption : 0;
    CamDevice* sel = cameraMgr.camera(-1);
    if (option != 1) {
        QSysBtnToolbar* sys = bottomBar->sysToolbar();
        if (sel && cameramodels::recordsToHost(sel->modelCode()) && sys->isBlinking()) sys->toggleRecordBlink();
        closeToolPanels();
        setMode(2);
        // The overlay shows on the playback page only: set up once there.
        setupTimeStampOverlay();
        if (sel && sel->currentBank() == 1 && !cameraMgr.playFromSsd() &&
            MessageDlg::showMessage(27, MessageDlg::Warning | MessageDlg::YesNo, this) ==
                QMessageBox::Yes)
            loadSegmentFromSsd();
        setupPlaybackSlider();
        if (sel && sel->modelCode() == 56) {
            // This model shows its last frame once before playback reads
            // the first.
            showFrame(int(sel->playbackFrames()) - 1, false);
            waitMilliseconds(100);
        }
        showFrame(frameIndex, true);
        refreshImage();
        updateSegmentThumbnail();
        topBar->acqToolbar()->acquisitionWnd()->ensureSelectedVisible();
        if (option == 2) OnPlaybackForward();
        if (mtFrame->isVisible()) mtFrame->hide();
        return;
    }
    // Download-and-re-arm: the recording goes to disk (or stays on the SSD
    // as a new segment) and the cameras are armed for the next one.
    closeToolPanels();
    if (sel && sel->currentBank() == 1) {
        topBar->acqToolbar()->acquisitionWnd()->addThumbnail();
        showStorageInfo();
        cameraMgr.registerRecordings(false);
        if (cameraMgr.segmentCount() > 1) bottomBar->sysToolbar()->setRightVisible(true);
    } else if (streamEnd != 24 && (streamEnd != 0 || !runDownload(0, true, false))) {
        // A recording that did not reach the disk whole is never recorded
        // over: the user gets it on the playback page instead. One a stream
        // wrote whole is on disk already and is not downloaded again.
        setMode(2);
        setupTimeStampOverlay();
        setupPlaybackSlider();
        showFrame(frameIndex, true);
        refreshImage();
        return;
    }
    startLive();
    QSysBtnToolbar* sys = bottomBar->sysToolbar();
    if (sel && cameramodels::recordsToHost(sel->modelCode()) && !sys->isBlinking()) sys->toggleRecordBlink();
    clearPacing();
    cameraThread.start(false, false);
    liveActive = true;
    setStateText(13);
    // The next recording streams as this one did.
    if (streamToDiskMode) startStreamToDisk();
}

void MainWindow::GotoRight()
{
    if (!camerasOpen() || uiMode == 2) return;
    stopThread();
    if (!liveOnly) cameraMgr.stopAll();
    liveActive = false;
    closePopups(0);
    setMode(2);
    setupTimeStampOverlay();
    mtFrame->hide();
    AcquisitionWnd* strip = topBar->acqToolbar()->acquisitionWnd();
    bool everyCameraHasSegments = true;
    for (int i = 0; i < cameraMgr.cameraCount(); ++i)
        if (CamDevice* c = cameraMgr.camera(i)) everyCameraHasSegments = everyCameraHasSegments && c->segmentCount() > 1;
    if (everyCameraHasSegments && strip->selectedIndex() >= 0) {
        // Going live added an empty segment; playback shows the one picked
        // on the strip.
        for (int i = 0; i < cameraMgr.cameraCount(); ++i) {
            CamDevice* c = cameraMgr.camera(i);
            if (!c) continue;
            c->removeSegment(c->currentSegmentIndex());
            c->selectSegment(strip->selectedIndex());
        }
    }
    {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.preparePlayback(false);
    }
    if (everyCameraHasSegments) {
        refreshImage();
        showStorageInfo();
    }
    frameIndex = 0;
    strip->ensureSelectedVisible();
    CamDevice* cam = cameraMgr.camera(-1);
    if (cam && cam->currentBank() == 1) {
        if (MessageDlg::showMessage(27, MessageDlg::Warning | MessageDlg::YesNo, this) !=
            QMessageBox::Yes) {
            bottomBar->playbackSlider()->setSliderEnabled(false);
            bottomBar->sysToolbar()->setPlaybackButtonsEnabled(false);
            setStateText(0);
            ssdLoadPending = true;
            zoomControl->setZoomIndex(0);
            imageView->setZoom(-1);
            InitParameterLabels();
            return;
        }
        loadSegmentFromSsd();
    }
    setupPlaybackSlider();
    showFrame(frameIndex, true);
    refreshImage();
    updateSegmentThumbnail();
    zoomControl->setZoomIndex(0);
    imageView->setZoom(-1);
    InitParameterLabels();
}

void MainWindow::GotoLeft()
{
    if (downloadRunning || !camerasOpen()) return;
    if (uiMode == 2) {
        closeSaveImageOptions();
        stopThread();
        QTNApplication* a = QTNApplication::instance();
        CamDevice* cam = cameraMgr.camera(-1);
        bool fresh = false;
        if (a && a->m_ddrSegments == 0 && cam && cam->currentBank() == 0) {
            fresh = true;
        } else if (cameraMgr.anyMemoryFull(false)) {
            const int id = cam && cameramodels::recordsToHost(cam->modelCode()) ? 24
                           : cam && cam->currentBank() == 1            ? 23
                                                                       : 22;
            const int answer =
                MessageDlg::showMessage(id, MessageDlg::Warning | MessageDlg::YesNo, this);
            if (answer == QMessageBox::No) return;
            fresh = answer == QMessageBox::Yes;
        }
        if (fresh) {
            topBar->acqToolbar()->clearSegments();
            cameraMgr.eraseAllSegments();
            showStorageInfo();
        }
        cameraMgr.registerRecordings(false);
        InitParameterLabels();
        setMode(1);
        resetMotionTrigger();
        bottomBar->sysToolbar()->setRightVisible(cameraMgr.segmentCount() > 1);
        zoomControl->setZoomIndex(0);
        imageView->setZoom(-1);
        liveActive = false;
        StopRestartCamera();
        resumeStreamToDisk();
        bottomBar->playbackSlider()->setInfoText(QString());
        imageView->setTimeStampVisible(false);
        return;
    }
    int answer = QMessageBox::Yes;
    if (!armedExitQuestion(answer)) return;
    stopStreamAfterRecording();
    closePopups(0);
    closeToolPanels();
    stopThread();
    closeAllCameras(answer == QMessageBox::Yes);
    QCoreApplication::processEvents();
    topBar->acqToolbar()->acquisitionWnd()->clearThumbnails();
    imageView->setImageVisible(false);
    imageSink->clearImage();
    for (int i = 0; i < tileCount; ++i) {
        if (!cameraTiles[i]) continue;
        cameraTiles[i]->uncheckButtons();
        cameraTiles[i]->show();
    }
    topBar->statusBar()->setText(QString());
    lastStatusHtml.clear();
    liveOnly = false;
    liveActive = false;
    imageView->setTimeStampVisible(false);
    setMode(0);
    mtFrame->hide();
}

void MainWindow::RefreshSSDProgress(uint done, uint total)
{
    if (total == 0) return;
    topBar->statusBar()->setValue(int(uint64_t(done) * 1000 / total));
    QCoreApplication::processEvents();
}

void MainWindow::onBrocStatus(int section, int sections)
{
    lastStatusHtml = captionPrefix + stateText(10).arg(section).arg(sections);
    topBar->statusBar()->setText(lastStatusHtml);
}
