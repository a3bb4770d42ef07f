// Main window: finding cameras, opening them as one group, arming, closing,
// and following what the cameras report.

#include "CamLabel.h"
#include "CameraParameters.h"
#include "LineWidget.h"
#include "MainWindow.h"
#include "QPlaybackBar.h"
#include "QBtnToolbar.h"
#include "QDVApplication.h"
#include "QImageViewWidget.h"
#include "QPlaybackSlider.h"
#include "QSelToolbar.h"
#include "QWarningLabel.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using dovrel::CamLabel;

// Turns the enumerated cameras into tiles, opens the chosen ones as one group and follows their
// state until they are closed. A click on a tile leads through OnOpenCameras to openCameras, which
// either returns to a recording the cameras still hold or arms them; from then on Notification
// maps their reports to m_state and m_armed, which drive the status text and the record button.
// Calls that open, configure, arm or close cameras run under m_cameraMutex. The tile column must
// be built before the first enumeration, which fills it.
void MainWindow::buildTileColumn()
{
    // The window keeps its size: more tiles than fit scroll in a column
    // rather than being squeezed over one another.
    m_tileScroll = new QScrollArea(m_tileArea);
    m_tileScroll->setObjectName(QStringLiteral("tileScroll"));
    m_tileScroll->setFrameShape(QFrame::NoFrame);
    m_tileScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tileScroll->setWidgetResizable(true);
    m_tileScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    m_tileScroll->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    m_tileColumn = new QWidget;
    m_tileColumn->setObjectName(QStringLiteral("tileColumn"));
    m_tileColumn->setAutoFillBackground(false);
    // The column takes the viewport's width, never more: with the scroll bar
    // shown the tiles give up its width rather than running under it.
    m_tileColumn->setMinimumWidth(1);
    m_tileScroll->setWidget(m_tileColumn);
    auto* area = new QVBoxLayout(m_tileArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    area->addWidget(m_tileScroll);
}

// Rebuilds all tiles from scratch, so ticks made on the old ones are lost.
void MainWindow::OnEnumerateCameras()
{
    // A widget refuses a second layout, so the old one has to go before setLayout below. Deleting
    // a layout leaves its widgets alive, hence the separate loop over the tiles.
    delete m_tileColumn->layout();
    for (int i = 0; i < MaxTiles; ++i) {
        delete m_tiles[i];
        m_tiles[i] = nullptr;
    }
    // Cleared before events run: the loops bounded by m_tileCount would otherwise reach the
    // pointers just set to null.
    m_tileCount = 0;
    QCoreApplication::processEvents();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The bound keeps the index inside m_tiles: a negative result counts as no camera, and cameras
    // beyond MaxTiles get no tile.
    const int n = qBound(0, m_cameras.enumerateCameras(QMultiCameraMgr::DovrelInterfaceMask), int(MaxTiles));
    QApplication::restoreOverrideCursor();

    auto* layout = new QVBoxLayout;
    const int m = dvApp ? dvApp->margin(13) : 4;
    layout->setContentsMargins(m, m, m, m);
    for (int i = 0; i < n; ++i) {
        auto* tile = new CamLabel(m_cameras.cameraDescriptor(i), n > 1, m_tileColumn);
        // A tile is as wide as the column: the window's width less the
        // margins, less the scroll bar when the column scrolls.
        tile->setMinimumWidth(0);
        connect(tile, &CamLabel::clicked, this, &MainWindow::OnOpenCameras);
        connect(tile, &CamLabel::infoClicked, this, &MainWindow::OnCameraInfo);
        connect(tile, &CamLabel::eraseClicked, this, [this, i] { confirmErase(i); });
        layout->addWidget(tile);
        m_tiles[i] = tile;
    }
    m_tileCount = n;
    layout->addStretch();
    m_tileColumn->setLayout(layout);
    // Tiles made after the window is shown stay hidden unless told.
    for (int i = 0; i < n; ++i)
        m_tiles[i]->show();
    enableCaptureDeviceButton(n > 0);
}

// Reacts to ticking the erase box; unticking it passes without a question. Any answer but Yes
// takes the tick back, so openCameras later finds it only when it was confirmed.
void MainWindow::confirmErase(int index)
{
    CamLabel* tile = m_tiles[index];
    if (!tile || !tile->isEraseChecked())
        return;
    if (showMessage(this, tr("SD-Card will be formatted and all images erased. Continue?"), 0x102) != QMessageBox::Yes)
        tile->uncheckButtons(2);
}

// Works only as the slot of a tile's signal: the pressed tile is found through sender(), and a
// direct call finds none and returns.
void MainWindow::OnOpenCameras()
{
    int pressed = -1;
    for (int i = 0; i < m_tileCount; ++i)
        if (m_tiles[i] == sender())
            pressed = i;
    if (pressed < 0)
        return;
    // The pressed tile leads the list whether or not it is ticked, which makes it camera 0.
    // Pressing tile 2 with 0 and 3 ticked gives 2, 0, 3.
    QList<int> chosen{pressed};
    for (int i = 0; i < m_tileCount; ++i)
        if (i != pressed && m_tiles[i]->isSelectChecked())
            chosen.append(i);
    bool reset = false;
    bool erase = false;
    // The group is configured with one reset and one erase flag, so a tick on a single chosen tile
    // applies to all chosen cameras.
    for (int i : chosen) {
        reset = reset || m_tiles[i]->isResetChecked();
        erase = erase || m_tiles[i]->isEraseChecked();
    }
    openCameras(chosen, reset, erase);
}

// Needs at least one index, since first() is taken for a single camera. When opening fails, it
// returns before relayout(1), leaving the view mode as it was.
void MainWindow::openCameras(const QList<int>& indices, bool reset, bool erase)
{
    detachPages();
    bool hubAsMaster = false;
    if (m_cameras.isHubDetected() && indices.size() > 1)
        hubAsMaster = showMessage(this,
                                  tr("A Lynhub has been detected. Please select one of the options below.\n"
                                     "- Click 'Yes' to use it as timing master.\n"
                                     "- Click 'No' to use it as passive hub."),
                                  0x102) == QMessageBox::Yes;

    auto* warning = new dovrel::QWarningLabel(tr("Initializing cameras\nPlease wait!"), this);
    warning->show();
    QCoreApplication::processEvents();

    int result;
    {
        QMutexLocker lock(&m_cameraMutex);
        if (indices.size() > 1) {
            QVector<int> list = indices.toVector();
            result = m_cameras.openCameras(list.constData(), list.size());
        } else {
            result = m_cameras.openCamera(indices.first());
        }
    }
    // The lock has been released by now on purpose: the mutex is not recursive, and a slot run
    // from here that takes it, such as OnCloseCamera, would block this thread for good.
    QCoreApplication::processEvents();
    if (result != 0) {
        delete warning;
        return;
    }
    // Set before configureCameras, so writes refused during configuration reach the guard too.
    for (int i = 0; i < m_cameras.cameraCount(); ++i)
        m_cameras.camera(i)->setWriteGuard(&m_writeGuard);

    m_afterAcqOption = dvApp ? dvApp->afterAcqOption() : 0;
    // -1 means that no camera was closed yet in this run. A first opening then counts as closed in
    // state 1, where a recording may be kept, or for an SDI camera in state 3, which leads to
    // arming. Later openings use what OnCloseCamera stored.
    if (m_stateAtClose == -1)
        m_stateAtClose = isSdiCamera() ? 3 : 1;
    // Asked before the configuration: a group's synchronisation search would
    // record over what the cameras hold.
    const bool keepRecording = m_stateAtClose == 1 && !reset && m_cameras.hasRecordedImages();
    {
        QMutexLocker lock(&m_cameraMutex);
        m_cameras.setNotificationCallback(&DVCameraEvents::sdkNotificationCallback, m_cameras.events());
        m_cameras.configureCameras(reset, erase, hubAsMaster, m_afterAcqOption, keepRecording);
    }
    QCoreApplication::processEvents();

    refreshTitle();
    refreshPages();
    m_imageView->setImageVisible(false);
    uint32_t w = 0, h = 0;
    m_cameras.currentImageSize(w, h);
    m_imageView->setImageSize(int(w), int(h));
    m_imageView->setZoom(-1);
    m_placeMarkerLine = true;

    m_recordEndCount = 0;
    m_armCount = 0;
    m_startMarker = 0;
    m_currentFrame = 0;
    m_storageBusy = false;
    m_savingToComputer = false;
    m_sdiPlayback = false;

    // Asked a second time because configuration lies in between: if the recording is gone by now,
    // the cameras are armed instead.
    if (keepRecording && m_cameras.hasRecordedImages()) {
        // The cameras still hold their recording: straight back to it.
        m_selectorBar->setTab(1);
        m_tab = 1;
        m_armed = false;
        m_state = 1;
        // Frames count from 0, so a recording of 500 frames puts the stop marker at 499.
        m_stopMarker = QMultiCameraMgr::recordedFrames(currentCamera()) - 1;
        m_slider->setStartStop(0, m_stopMarker);
        syncSliderPosition();
        // Fires from the event loop, so the layout and button states set below are in place before
        // the frame is read.
        QTimer::singleShot(110, this, &MainWindow::showCurrentFrame);
    } else {
        m_stopMarker = 0;
        m_recordEndCount = 0;
        {
            QMutexLocker lock(&m_cameraMutex);
            m_cameras.startAll(&DVCameraEvents::recordEndCallback, 1, m_cameras.events(), false);
        }
        ++m_armCount;
        m_armed = true;
        m_state = 3;
        m_playbackTimer.start();
    }

    showStateText(stateTextIndex(m_state));
    updateRecordIndication();
    m_markerLine->hide();
    relayout(1);
    refreshEnableStates();

    startControllerLinks();
    if (dvApp && dvApp->showTemperature()) {
        m_temperatureTimer.start();
        // Shows a first reading at once instead of after a full timer interval.
        OnCameraTemperatureTimer();
    }
    bindCaptureDevices();
    delete warning;
}

// Lets go of whatever uses the cameras, the capture window, the pages and playback, before closing
// them, then returns to the tiles.
void MainWindow::OnCloseCamera()
{
    closeCaptureWindow();
    detachPages();
    m_refusalHold.stop();
    m_heldStatus.clear();
    // Taken before playback is stopped; the next openCameras decides by it whether a recording may
    // be kept.
    m_stateAtClose = m_state;
    if (m_cameras.cameraCount() > 0) {
        // Stopped before the cameras close, so that no later tick asks a closed camera for a
        // frame.
        m_playbackTimer.stop();
        if (isPlaying())
            stopPlayback(true);
        QMutexLocker lock(&m_cameraMutex);
        m_cameras.closeCameras();
    }
    for (int i = 0; i < m_tileCount; ++i)
        m_tiles[i]->uncheckButtons(0);
    m_armed = false;
    m_pendingAfterAcq = 0;
    m_sdiPlayback = false;
    m_storageBusy = false;
    // The record button stops blinking with the cameras it stood for.
    if (m_buttonBar->isBlinking())
        m_buttonBar->toggleRecordBlink();
    m_buttonBar->setRecordIdle(true);
    m_buttonBar->clearTemperature();
    stopControllerLinks();
    m_temperatureTimer.stop();
    relayout(0);
}

// Follows one report of a camera, which is looked up by its address and not by the pointer.
// Address 0, unknown addresses and detached cameras are ignored.
void MainWindow::Notification(void* cameraPointer, int code, int address)
{
    Q_UNUSED(cameraPointer);
    if (address == 0)
        return;
    CamDevice* camera = m_cameras.cameraByAddress(uint32_t(address));
    if (!camera || camera->isDetached())
        return;

    int textIndex = code;
    // Link reports disarm the window but leave m_state alone, so the next state report is still
    // compared with the state before them. Any other code clears the link state.
    if (code == 0 || code == 1) {
        camera->setLinkState(code == 0 ? 1 : 2);
        m_armed = false;
    } else {
        camera->setLinkState(0);
        int s;
        if (code == 2 || code == 3) {
            // The first output only says whether the camera is busy; the
            // acquisition state is the second.
            uint32_t busy = 0, state = 0;
            camera->status(busy, state);
            // A recording kept from before the camera was opened (5) is a
            // recording in memory like any other.
            s = state == 5 ? 1 : int(state);
            textIndex = stateTextIndex(s);
        } else {
            // These codes carry the state themselves: 4 gives 3, 5 gives 4, 8 gives 11 and the
            // rest give 1. The text shown stays that of the code, not of the state.
            s = code == 4 ? 3 : code == 5 ? 4 : code == 8 ? 11 : 1;
        }
        // This test and the next need the previous state, so they must come before m_state is
        // assigned. Here the cameras went from 1 to 3: playback ends and the position returns to
        // frame 0.
        if (s == 3 && m_state == 1) {
            if (isPlaying())
                stopPlayback(false);
            m_playbackTimer.stop();
            m_currentFrame = 0;
            m_slider->setSliderPosition(0);
            // A count above 0 means the window has already called startAll for this arming; a
            // second call would start the cameras again.
            if (m_armCount == 0) {
                m_recordEndCount = 0;
                {
                    QMutexLocker lock(&m_cameraMutex);
                    m_cameras.startAll(&DVCameraEvents::recordEndCallback, 5, m_cameras.events(), true);
                }
                ++m_armCount;
            }
            // Armed cameras show their live picture on the timer's tick,
            // also when the arm came from the window itself.
            m_playbackTimer.start();
        }
        // Playback ran out by itself. With loop on, the direction and the timer stay as they are
        // so that it can go on.
        if (s == 1 && m_state == 11 && !m_playbackBar->isLoop()) {
            stopPlayback(false);
            m_playbackTimer.stop();
            m_playbackBar->setPlaybackDirection(0);
        }
        m_state = s;
        m_armed = s == 3;
        if (m_sdiPlayback && s == 1) {
            m_sdiPlayback = false;
            m_playbackTimer.stop();
        }
    }
    showStateText(textIndex);
    updateRecordIndication();
    refreshEnableStates();
    if (m_pendingAfterAcq != 0 && m_state == 1) {
        // The recordings ended before the cameras reported idle.
        const int option = m_pendingAfterAcq;
        // Cleared before the action runs, so a further report arriving meanwhile cannot start it
        // twice.
        m_pendingAfterAcq = 0;
        runAfterAcquisition(option);
    }
}

// The blink can only be toggled, so it is checked first; otherwise a repeated report of state 3
// would switch it off. State 4 does not mark the button idle.
void MainWindow::updateRecordIndication()
{
    if (m_state == 3) {
        if (!m_buttonBar->isBlinking())
            m_buttonBar->toggleRecordBlink();
        m_buttonBar->setRecordIdle(false);
    } else if (m_buttonBar->isBlinking()) {
        m_buttonBar->toggleRecordBlink();
    } else if (m_state != 4) {
        m_buttonBar->setRecordIdle(true);
    }
}

void MainWindow::OnCameraTemperatureTimer()
{
    CamDevice* camera = currentCamera();
    if (!camera)
        return;
    if (camera->hasTemperature())
        m_buttonBar->setTemperature(camera->boardTemperature(), m_fahrenheit);
    else
        m_buttonBar->clearTemperature();
}

// Holds the lock from stop to restart, so callers must not hold m_cameraMutex already. Cameras
// that are not armed only get their settings refreshed.
void MainWindow::applyCameraSettings(bool restartIfArmed, bool currentOnly)
{
    QMutexLocker lock(&m_cameraMutex);
    const bool restart = m_armed && restartIfArmed;
    if (restart) {
        m_cameras.stopAll(currentOnly);
        m_armCount = 0;
    }
    if (currentOnly) {
        if (CamDevice* camera = currentCamera())
            camera->refreshSettings();
    } else {
        m_cameras.refreshAllSettings();
    }
    // Uses the decision made before the stop and the same currentOnly, so the cameras stopped are
    // the ones armed again. Ended recordings are counted afresh, and m_armCount goes from 0 to 1.
    if (restart) {
        m_recordEndCount = 0;
        m_cameras.startAll(&DVCameraEvents::recordEndCallback, 1, m_cameras.events(), currentOnly);
        ++m_armCount;
    }
}
