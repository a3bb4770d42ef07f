// Main window: what the video server controller panel and the CyanView
// gateway do to the cameras, and what the window shows on the panel.

#include "CVCameraMapping.h"
#include "CVInterface.h"
#include "CameraParameters.h"
#include "MainWindow.h"
#include "QCfgOptWidget.h"
#include "QConfigToolbar.h"
#include "QImageViewWidget.h"
#include "QPlaybackBar.h"
#include "QPlaybackSlider.h"
#include "Utilities.h"
#include "VSCInterface.h"
#include "VSCPanelController.h"

#include <QCoreApplication>
#include <QLabel>

#include <cstring>


// ---- the panel's view of the window ---------------------------------------------

class MainWindow::PanelTarget : public QObject, public VSCPanelTarget
{
public:
    // The window is both QObject parent, which deletes this adapter, and the target of w, which
    // owns nothing. As a nested class it can reach the window's private members.
    explicit PanelTarget(MainWindow* window) : QObject(window), w(window) {}

    int connectedCount() const override { return w->m_cameras.connectedCount(); }
    bool playbackPossible() const override
    {
        // State 1 is enough by itself; state 11 counts only while playback is running.
        return w->m_state == 1 || (w->m_state == 11 && w->isPlaying());
    }
    int acquisitionState() const override { return w->m_state; }
    bool camerasArmed() const override { return w->m_armed; }
    bool playbackRunning() const override { return w->isPlaying(); }
    bool playbackForward() const override { return w->m_playDirection == 2; }

    // speedMaximum() is the highest index, not a count: a maximum of 8 means nine speeds, 0 to 8.
    int speedCount() const override { return w->m_playbackBar->speedMaximum() + 1; }
    int speedIndex() const override { return w->m_speedIndex; }
    // Stores the index only. playbackSpeed() is the call that also runs the window's speed handler
    // and moves the playback bar.
    void setSpeedIndex(int index) override { w->m_speedIndex = index; }
    void playbackSpeed(int index) override
    {
        w->OnPlaybackSpeed(index);
        // The bar is set from m_speedIndex rather than from the argument, so it shows the value
        // the window holds once OnPlaybackSpeed() has run.
        w->m_playbackBar->setSpeedIndex(w->m_speedIndex);
    }

    int currentFrame() const override { return w->m_currentFrame; }
    void setCurrentFrame(int frame) override { w->m_currentFrame = frame; }
    int rangeStart() const override { return w->m_startMarker; }
    int rangeStop() const override { return w->m_stopMarker; }
    int sliderMaximum() const override { return w->m_slider->maximum(); }
    void setRange(int start, int stop) override
    {
        // The range is held by the window, the slider and the cameras' SDI playback. Change all of
        // them together, or the display and the SDI output play different ranges.
        w->m_startMarker = start;
        w->m_stopMarker = stop;
        w->m_slider->setStartStop(start, stop);
        w->m_cameras.setSdiPlaybackRange(start, stop);
    }

    void stopPlaybackTimer() override { w->m_playbackTimer.stop(); }
    void startPlaybackTimer() override { w->m_playbackTimer.start(); }
    void stopPlayback() override { w->stopPlayback(false); }
    void startPlayback(bool forward) override { w->startPlayback(forward); }
    void seekAndShow() override { w->showFrameAfterSettle(); }
    void setPlayButton(int mode) override { w->m_playbackBar->setPlaybackDirection(mode); }

    void showControllerPosition() override { w->showControllerPosition(); }
    void showControllerMarkers() override { w->showControllerMarkers(); }

    bool currentCameraHasSdCard() const override
    {
        CamDevice* camera = w->currentCamera();
        // No current camera counts as no SD card.
        return camera && camera->hasSdCard();
    }
    void saveToSDCard() override { w->OnSaveToSDCard(); }
    void saveToComputer() override { w->OnSaveToComputer(0); }
    void trigger() override { w->OnTrigger(); }

    int currentCamera() const override { return w->m_cameras.currentCamera(); }
    void selectCamera(int index) override
    {
        // Must be read before the camera changes, while markers and slider still belong to the old
        // one. With a slider maximum of 999, a stop marker at 999 gives true and one at 500 gives
        // false; fitMarkersToCurrentCamera() receives the answer for the new camera.
        const bool wholeRange = w->m_stopMarker >= w->m_slider->maximum();
        w->m_cameras.setCurrentCamera(index);
        w->refreshTitle();
        w->refreshPages();
        w->fitMarkersToCurrentCamera(wholeRange);
        w->refreshEnableStates();
        // Zero is the size handed to the view if currentImageSize() leaves the values untouched.
        uint32_t iw = 0, ih = 0;
        w->m_cameras.currentImageSize(iw, ih);
        w->m_imageView->setImageSize(int(iw), int(ih));
        w->m_imageView->setZoom(-1);
        w->m_placeMarkerLine = true;
        // The frame is drawn here only in state 1 with the playback timer stopped; an active timer
        // is left to drive the display.
        if (w->m_state == 1 && !w->m_playbackTimer.isActive())
            w->showCurrentFrame();
    }
    QStringList cameraNames() const override
    {
        QStringList names;
        for (int i = 0; i < w->m_cameras.cameraCount(); ++i) {
            CamDevice* camera = w->m_cameras.camera(i);
            // Skipped cameras leave no gap, so a position in this list is not a camera index: with
            // camera 0 disconnected, camera 1 comes first.
            if (camera && !camera->isDetached() && !camera->isDisconnected())
                names << QStringLiteral("%1 (%2)").arg(ipv4Text(camera->ipAddress()), camera->cameraNameText());
        }
        return names;
    }
    QString cameraInfoText() const override { return w->cameraInfoText(); }
    QString stateLabelText() const override { return w->m_statusLabel->text(); }
    QString markerTimeText() const override { return w->markerTimeText(false); }
    void refreshTitle() override { w->refreshTitle(); }
    void processPendingEvents() override
    {
        // User input stays queued, so no click or key press can start another action in the middle
        // of a panel command.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    MainWindow* w;
};

// ---- the gateway's view of the current camera ------------------------------------

class MainWindow::GatewayTarget : public QObject, public CVCameraTarget
{
public:
    explicit GatewayTarget(MainWindow* window) : QObject(window), w(window) {}

    // Null when there is no current camera. The methods below use the result without testing it,
    // so callers must make sure of a camera first, as OnCVRegisterSet() does.
    CamDevice* camera() const { return w->currentCamera(); }

    int parameter(uint32_t id) const override { return int(camera()->parameter(id)); }
    void setParameter(uint32_t id, int value) override { camera()->setParameter(id, uint32_t(value)); }
    void renameCamera(const QByteArray& name) override
    {
        // The descriptor's name only: the camera keeps its own until the
        // name is set through the information dialog.
        CameraDescriptor& d = const_cast<CameraDescriptor&>(camera()->descriptor());
        // Clearing the field first removes the rest of a longer old name. At most kNameBytes - 1
        // bytes are then copied, which keeps the last byte zero as terminator; a longer name is
        // cut.
        memset(d.name, 0, sizeof d.name);
        memcpy(d.name, name.constData(), size_t(qMin(name.size(), CameraDescriptor::kNameBytes - 1)));
    }
    void setVideoConfiguration(int mode) override
    {
        // The options page's SDI choice itself: video mode, deflicker, frame
        // rates and the capture device follow, and the page shows it.
        w->OnOptionConfiguration(0, mode);
        w->m_pageHost->optionsPage()->setSdiConfiguration(mode);
    }
    int frameRate() const override { return int(camera()->frameRate()); }
    int maxFrameRate() const override { return int(camera()->maxFrameRate(false)); }
    int recordFrameRate(int fps, int* index) const override
    {
        CamDevice* c = camera();
        int videoFps = 25;
        int deflicker = 0;
        if (c->hasVideoOutput()) {
            static const int rates[] = {60, 50, 30, 25, 24};
            // The remainder picks the rate whatever group of five the mode lies in: mode 7 gives 7
            // % 5 = 2, hence 30 fps.
            const int m = int(c->parameter(ZQP_VIDEO_MODE) % 5);
            videoFps = rates[m];
            // Deflicker is passed on only for the first two rates: 2 at 60 fps, 1 at 50 fps. The
            // others keep 0 even when the camera has it switched on.
            if (c->parameter(ZQP_DEFLICKER) != 0)
                deflicker = m == 0 ? 2 : m == 1 ? 1 : 0;
        }
        QVector<int> list(1024);
        // Goes in as the capacity of the list, 1024, and is used afterwards as the number of rates
        // filled in.
        int n = list.size();
        QMultiCameraMgr::buildFrameRateList(list.data(), &n, videoFps, deflicker, int(c->maxFrameRate(false)));
        // Without any rate to choose from, the requested one is handed back unchanged with index
        // 0.
        if (n <= 0) {
            *index = 0;
            return fps;
        }
        *index = qBound(0, QMultiCameraMgr::frameRateIndex(fps, list.constData(), n), n - 1);
        // The result is a rate from the list, which may differ from the one asked for. The index
        // was bounded to 0 .. n - 1 above, so a lookup result of -1 selects the first entry.
        return list[*index];
    }
    void changeFrameRate(int fps, int index) override
    {
        Q_UNUSED(index);
        CamDevice* c = camera();
        c->setFrameRate(uint32_t(fps));
        // Read after setFrameRate(), so that a limit which moves with the frame rate is already
        // the new one. The exposure is then cut to it: 9000000 with a maximum of 5000000 becomes
        // 5000000, while a shorter exposure is kept.
        const uint32_t maximum = c->parameter(ZQP_EXPOSURE_MAX);
        c->setExposure(qMin(c->parameter(ZQP_EXPOSURE), maximum), maximum);
        c->setParameter(ZQP_AE_MAX_EXP, maximum);
        // Frames count from 0, so 1000 frames give a range of 0 to 999. The outer qMax keeps the
        // range at 0 to 0 when the camera reports no frames.
        w->m_slider->setRange(0, qMax(0, int(c->parameter(ZQP_FRAMES)) - 1), int(c->parameter(ZQP_PRE_TRIG)),
                              fps, 0);
    }
    void setExposureNs(uint32_t exposureNs) override
    {
        // The present maximum is passed back in, so only the exposure itself changes.
        camera()->setExposure(exposureNs, camera()->parameter(ZQP_EXPOSURE_MAX));
    }
    void reloadColourPage() override {}
    void setPaintPageValue(int, int, int) override {}
    void commit() override
    {
        // Held until refreshSettings() has returned; the lock is released at the end of the scope.
        QMutexLocker lock(&w->m_cameraMutex);
        camera()->refreshSettings();
    }

private:
    MainWindow* w;
};

// ---- wiring --------------------------------------------------------------------------

void MainWindow::connectControllers()
{
    // The order matters: the panel controller takes its target in the constructor, and the signals
    // are connected last because their slots use m_panel and m_gatewayTarget. All three objects
    // are given the window as parent.
    m_panelTarget = new PanelTarget(this);
    m_gatewayTarget = new GatewayTarget(this);
    m_panel = new VSCPanelController(m_vsc, m_panelTarget, this);
    connect(m_vsc, &VSCInterface::buttonCmd, this, &MainWindow::OnVSCButtonCommand);
    connect(m_vsc, &VSCInterface::jogWheelCmd, this, &MainWindow::OnVSCJogWheelCommand);
    connect(m_vsc, &VSCInterface::shuttleRingCmd, this, &MainWindow::OnVSCShuttleRingCommand);
    connect(m_vsc, &VSCInterface::standardTBarCmd, this, &MainWindow::OnVSCStandardTBarCommand);
    connect(m_cv, &CVInterface::registerSet, this, &MainWindow::OnCVRegisterSet);
}

void MainWindow::OnVSCConnectionChanged(int state)
{
    // Needs m_panel, so connectControllers() must have run before a connection change is
    // delivered.
    m_panel->connectionChanged(state);
    refreshTitle();
}

void MainWindow::OnCVConnectionChanged(int state)
{
    // Only state 2 with at least one connected camera touches the title; other changes have no
    // effect here.
    if (state == 2 && m_cameras.connectedCount() > 0)
        refreshTitle();
}

void MainWindow::OnVSCButtonCommand(uchar key, uchar state) { m_panel->buttonCommand(key, state); }
void MainWindow::OnVSCJogWheelCommand(uchar increment) { m_panel->jogWheelCommand(increment); }
void MainWindow::OnVSCShuttleRingCommand(uchar position) { m_panel->shuttleRingCommand(position); }
void MainWindow::OnVSCStandardTBarCommand(uchar position, uchar range) { m_panel->tBarCommand(position, range); }

void MainWindow::OnCVRegisterSet(short id, const QByteArray& data, uchar length)
{
    Q_UNUSED(length);
    bool applied = false;
    // This test is what allows GatewayTarget to use camera() unchecked. Without a camera nothing
    // is written and applied stays false.
    if (m_cameras.connectedCount() > 0 && currentCamera())
        applied = applyGatewayWrite(id, data, *m_gatewayTarget);
    // The gateway hears back only what the camera took; a refused value is
    // answered with the camera's own.
    if (applied)
        publishCameraToGateway();
    // Sent for every write, including a refused one or one that arrives without a camera. After an
    // accepted write the camera's values are published first, so the confirmation follows them.
    m_cv->confirmWrite(id, applied);
}

// ---- what the window publishes ---------------------------------------------------------

void MainWindow::publishCameraToGateway()
{
    CamDevice* camera = currentCamera();
    if (!camera)
        return;
    // All values are read from the camera into one structure and sent in a single call. The :: on
    // that call is needed: inside this method the plain name would find the member function, which
    // takes no arguments.
    CVCameraValues v;
    v.modelName = camera->formatModelName(true).toLatin1();
    v.cameraName = camera->descriptor().nameBytes();
    v.videoMode = int(camera->parameter(ZQP_VIDEO_MODE));
    v.frameRate = int(camera->frameRate());
    v.gainR = int(camera->parameter(ZQP_PAINT_GAIN_R));
    v.gainG = int(camera->parameter(ZQP_PAINT_GAIN_G));
    v.gainB = int(camera->parameter(ZQP_PAINT_GAIN_B));
    v.offsetR = int(camera->parameter(ZQP_PAINT_OFFS_R));
    v.offsetG = int(camera->parameter(ZQP_PAINT_OFFS_G));
    v.offsetB = int(camera->parameter(ZQP_PAINT_OFFS_B));
    v.gamma = int(camera->parameter(ZQP_GAMMA));
    v.saturation = int(camera->parameter(ZQP_SATURATION));
    v.sharpen = int(camera->parameter(ZQP_SHARPEN));
    v.exposureNs = camera->parameter(ZQP_EXPOSURE);
    ::publishCameraToGateway(*m_cv, v);
}

void MainWindow::resetWhiteBalance()
{
    CamDevice* camera = currentCamera();
    if (!camera)
        return;
    // The matrix has to be written before the settings are applied, since applying is what brings
    // the new values into effect.
    writeIdentityWhiteBalance(camera);
    applyCameraSettings(whiteBalanceNeedsRestart(camera), true);
}

// Relies on the nine parameter ids being consecutive. i % 4 is 0 for 0, 4 and 8, which are WB_11,
// WB_22 and WB_33; the other six entries become 0, so each colour channel passes through unmixed.
void MainWindow::writeIdentityWhiteBalance(CamDevice* camera)
{
    // WB_11 .. WB_33 row by row: the diagonal is 1.0 in 16.16.
    for (uint32_t i = 0; i < 9; ++i)
        writeParameter(camera, ZQP_WB_11 + i, i % 4 == 0 ? 65536 : 0);
}

void MainWindow::showControllerPosition()
{
    CamDevice* camera = currentCamera();
    if (!camera || !m_vsc->isConnected())
        return;
    // A frame rate of 0 counts as 1, which avoids dividing by zero. Being a double, it also keeps
    // fractions: frame 250 at 500 fps shows as 0.500 s.
    const double fps = qMax(1u, camera->frameRate());
    const float speed = m_playbackBar->speedAt(m_speedIndex);
    m_vsc->writeLine(tr("Cur Frm %1 (%2s) Spd:%3")
                         .arg(m_currentFrame)
                         .arg(m_currentFrame / fps, 0, 'f', 3)
                         .arg(double(speed), 0, 'g', 6),
                     4);
    m_vsc->drawPlaybackBar(m_currentFrame, m_startMarker, m_stopMarker, int(camera->parameter(ZQP_FRAMES)));
}

void MainWindow::showControllerMarkers()
{
    CamDevice* camera = currentCamera();
    if (!camera || !m_vsc->isConnected())
        return;
    m_vsc->writeLine(markerTimeText(true), 7);
    m_vsc->drawRangeBar(m_startMarker, m_stopMarker, int(camera->parameter(ZQP_FRAMES)));
    // The position is redrawn as well, because its playback bar also shows the start and stop
    // markers.
    showControllerPosition();
}
