// Main window: trigger, end of recording and playback from camera memory.

#include "CameraParameters.h"
#include "DVPlaybackClock.h"
#include "LineWidget.h"
#include "MainWindow.h"
#include "QDVApplication.h"
#include "QImageViewWidget.h"
#include "QImageWidget.h"
#include "QPlaybackBar.h"
#include "QPlaybackSlider.h"
#include "QSaveBtnToolbar.h"
#include "QSelToolbar.h"
#include "VSCInterface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

// One delay is shared by the whole process. Returning a reference lets setFrameSettleMs write the
// value that settle reads again on each turn of its loop.
int& frameSettleMs()
{
    static int ms = 110;
    return ms;
}

// Lets the camera position itself without freezing the window meanwhile.
void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < frameSettleMs()) {
        // Timers and queued signals still run here, but user input is held back, so no press can
        // start another action in the middle of the wait. Callers that must not see a playback
        // tick meanwhile stop m_playbackTimer first.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(5);
    }
}

} // namespace

// A negative delay becomes 0, and with 0 settle returns at once without processing events.
void MainWindow::setFrameSettleMs(int ms) { frameSettleMs() = qMax(0, ms); }

// One trigger input serves two purposes: in states 1 and 11 it arms the cameras again, in other
// states except 4 it fires them. In state 4, or while a card transfer holds m_storageBusy, it does
// nothing.
void MainWindow::OnTrigger()
{
    if (m_storageBusy)
        return;
    if (m_state == 1 || m_state == 11) {
        if (isPlaying()) {
            m_playbackTimer.stop();
            // Stopping here with false keeps m_currentFrame; the stop inside rearmCameras would
            // send it back to frame 0.
            stopPlayback(false);
        }
        rearmCameras(false);
        if (m_tab != 0) {
            m_selectorBar->setTab(0);
            m_tab = 0;
            relayout(1);
        }
        // Armed only once the cameras report it.
    } else if (m_state != 4) {
        QMutexLocker lock(&m_cameraMutex);
        m_cameras.triggerAll();
    }
}

void MainWindow::rearmCameras(bool currentOnly)
{
    if (isPlaying())
        stopPlayback(true);
    m_playbackTimer.stop();
    // EndRecording counts finished cameras from here, so the count has to be zero before any
    // camera starts and can report its end.
    m_recordEndCount = 0;
    // This is asked before startAll, because the start itself settles which camera is master.
    const bool synchronising = !currentOnly && m_cameras.isSynchronisationPending();
    {
        QMutexLocker lock(&m_cameraMutex);
        m_cameras.startAll(&DVCameraEvents::recordEndCallback, 1, m_cameras.events(), currentOnly);
    }
    // Goes up once per arming, however many cameras take part; EndRecording takes it down once,
    // when the last of them has ended.
    ++m_armCount;
    if (synchronising) {
        // The group found its master only now: title and pages say which.
        refreshTitle();
        refreshPages();
    }
    // The timer also drives the live picture: each tick ends in showCurrentFrame, which grabs a
    // live image while m_armed is set.
    m_playbackTimer.start();
}

// Runs once for each camera that ends. With three cameras open, the first two calls only prepare
// that camera and update the controller; the third sets the playback range and opens the playback
// tab.
void MainWindow::EndRecording(void* cameraPointer)
{
    const int index = m_cameras.cameraIndex(cameraPointer);
    // A pointer that belongs to no open camera leaves before the count goes up, so it cannot
    // complete the group too early.
    if (index < 0)
        return;
    CamDevice* camera = m_cameras.camera(index);
    ++m_recordEndCount;
    {
        QMutexLocker lock(&m_cameraMutex);
        camera->preparePlayback(true);
    }
    const int open = m_cameras.cameraCount();
    // With option 1 the markers, the position and the tab stay as they are; only the arm count is
    // settled once the last camera has ended.
    if (m_afterAcqOption == 1) {
        if (m_recordEndCount >= open)
            --m_armCount;
        showEndOnController();
        return;
    }
    if (m_recordEndCount < open) {
        showEndOnController();
        return;
    }
    // The range is the shown camera's recording, whichever camera ended last.
    m_startMarker = 0;
    m_currentFrame = 0;
    // Markers are frame indexes and the stop marker is included: 500 recorded frames give 0 to
    // 499.
    m_stopMarker = QMultiCameraMgr::recordedFrames(currentCamera()) - 1;
    // The timer has to stand still before settle, which processes events and would otherwise let a
    // tick draw a frame while the camera is still positioning.
    m_playbackTimer.stop();
    refreshPages();
    syncSliderPosition();
    settle();
    showCurrentFrame();
    m_slider->setStartStop(m_startMarker, m_stopMarker);
    if (m_tab != 1) {
        m_selectorBar->setTab(1);
        m_tab = 1;
        relayout(1);
    }
    refreshEnableStates();
    if (m_afterAcqOption == 2 || m_afterAcqOption == 3) {
        // Both need the recording in memory; when the cameras have not said
        // so yet, the action waits for their idle report.
        if (m_state == 1)
            runAfterAcquisition(m_afterAcqOption);
        else
            m_pendingAfterAcq = m_afterAcqOption;
    }
    --m_armCount;
    showEndOnController();
}

// Emitting the bars' own signals takes the same route as a press of the button. The card save
// therefore still passes the state checks in OnSaveToSDCard.
void MainWindow::runAfterAcquisition(int option)
{
    if (m_storageBusy || isPlaying())
        return;
    if (option == 2)
        emit m_saveBar->saveSDCardPressed();
    else if (option == 3)
        emit m_playbackBar->playbackEvent(QPlaybackBar::FastForward);
}

void MainWindow::showEndOnController()
{
    if (!m_vsc->isConnected())
        return;
    m_vsc->setTrimLamps(true);
    m_vsc->setModeLamps(0);
    showControllerMarkers();
}

// Playback runs in one of two ways. An SDI camera plays by itself after one command; for other
// cameras this only sets interval, direction and step, and OnEthPlaybackTimer moves the position.
// The timer is not started here, so a caller beginning playback must do that.
void MainWindow::startPlayback(bool forward)
{
    float speed = 1.0f;
    int step = 1, hold1 = 1, hold2 = 1;
    m_playbackBar->speedEntry(m_speedIndex, speed, step, hold1, hold2);
    // A table entry without a usable speed or step falls back to normal speed, one frame at a
    // time.
    if (speed <= 0.0f || step <= 0) {
        speed = 1.0f;
        step = 1;
    }
    if (isSdiCamera()) {
        const int mode = m_playbackBar->isLoop() ? (forward ? 2 : 3) : (forward ? 16 : 17);
        // Packs the extra holds from bit 16, the step from bit 8 and the mode in the low byte.
        // Backward without loop, step 2 and hold1 3 give 2, 2 and 17, which is 0x20211. A hold of
        // 1 means no extra repeat and is sent as 0.
        const uint32_t command = (uint32_t(qMax(0, hold1 - 1)) << 16) | (uint32_t(step) << 8) | uint32_t(mode);
        setStatusText(statusText(8));
        m_playDirection = forward ? 2 : 1;
        QMutexLocker lock(&m_cameraMutex);
        m_cameras.setSdiPlayback(command, qMax(0, hold2 - 1));
        return;
    }
    m_playbackTimer.setInterval(DVPlaybackClock::intervalMs(speed, step));
    m_playDirection = forward ? 2 : 1;
    m_frameStep = step;
}

// Leaves m_playbackTimer alone: callers stop it themselves where the picture should no longer
// refresh. m_playDirection is cleared here, so whoever wants to resume must save it first.
void MainWindow::stopPlayback(bool resetPosition)
{
    if (isSdiCamera()) {
        QMutexLocker lock(&m_cameraMutex);
        m_cameras.stopSsdCopyAll();
    }
    m_playbackBar->setPlaybackDirection(0);
    if (m_vsc->isConnected())
        m_vsc->setModeLamps(0);
    if (resetPosition) {
        m_currentFrame = 0;
        m_slider->setSliderPosition(0);
    }
    setStatusText(statusText(stateTextIndex(m_state)));
    m_playDirection = 0;
}

void MainWindow::OnEthPlaybackTimer()
{
    // An SDI camera moves its own position, which showCurrentFrame reads back, so only the other
    // cameras are stepped here.
    if (isPlaying() && !isSdiCamera()) {
        bool ended = false;
        m_currentFrame = DVPlaybackClock::tickPosition(m_currentFrame, m_playDirection, m_frameStep, m_startMarker,
                                                       m_stopMarker, m_playbackBar->isLoop(), &ended);
        // The tick that reaches the end still goes on to showCurrentFrame, so the final position
        // is drawn before the picture rests.
        if (ended) {
            stopPlayback(false);
            m_playbackTimer.stop();
            m_playbackBar->setPlaybackDirection(0);
        }
    }
    showCurrentFrame();
}

void MainWindow::showCurrentFrame()
{
    CamDevice* camera = currentCamera();
    if (!camera)
        return;
    const bool sdi = isSdiCamera();
    {
        QMutexLocker lock(&m_cameraMutex);
        // SDI cameras and armed cameras deliver what they show now; otherwise the frame at
        // m_currentFrame is read from camera memory. On a failure the previous picture stays and
        // no position is updated.
        const int result = (sdi || m_armed) ? camera->grabLiveImage(0) : camera->readFrame(uint32_t(m_currentFrame));
        if (result != 0)
            return;
        m_cameras.refreshCurrentDisplay();
    }
    uint32_t w = 0, h = 0;
    m_cameras.currentImageSize(w, h);
    m_imageWidget->setImage(m_cameras.currentDisplayBuffer(), int(w), int(h));
    m_imageView->setImageSize(int(w), int(h));
    m_imageView->setImageVisible(true);
    m_shownImageSize = QSize(int(w), int(h));
    ++m_shownFrames;
    // Done once, with the first picture after the request, leaving 4 pixels free above and below
    // the line.
    if (m_placeMarkerLine) {
        m_markerLine->setGeometry(0, 4, m_imageView->width(), m_imageView->height() - 8);
        m_placeMarkerLine = false;
    }
    if (sdi && m_state == 11) {
        int p = int(camera->parameter(ZQP_PLAYBACK_POS));
        const int n = int(camera->parameter(ZQP_FRAMES));
        const int o = int(camera->parameter(ZQP_1ST_FRM_IDX));
        // Turns a place in the ring into a frame number counted from the first recorded frame.
        // With n 100 and o 30, place 50 becomes 20 and place 10 becomes 80. The second addition of
        // n keeps the result from going negative when o is larger than n + p.
        if (n != 0)
            p = ((n - o + p) % n + n) % n;
        if (!isPlaying() && (m_afterAcqOption == 1 || m_sdiPlayback))
            setStatusText(statusText(8) + QStringLiteral(" - %1 %2").arg(tr("Image")).arg(p));
        m_currentFrame = p;
        m_slider->setSliderPosition(p);
    } else if (isPlaying()) {
        m_slider->setSliderPosition(m_currentFrame);
    }
    showPageIndications();
    if (!m_armed)
        showControllerPosition();
}

void MainWindow::syncSliderPosition()
{
    if (isSdiCamera()) {
        CamDevice* camera = currentCamera();
        QMutexLocker lock(&m_cameraMutex);
        // The slider follows only if the camera accepted the frame, so it does not show a position
        // the SDI output never took.
        if (!camera || camera->showFrameOnVideo(m_currentFrame) != 0)
            return;
    }
    m_slider->setSliderPosition(m_currentFrame);
}

// The order matters for SDI cameras: the picture is grabbed from what the camera shows, so
// grabbing before the wait could still bring the previous frame.
void MainWindow::showFrameAfterSettle()
{
    syncSliderPosition();
    settle();
    showCurrentFrame();
}

void MainWindow::OnPlaybackEvent(int code)
{
    // State 11 accepts these keys only while something is playing.
    if (!(m_state == 1 || (m_state == 11 && isPlaying())))
        return;
    m_playbackTimer.stop();
    int direction = 0;
    switch (code) {
    case QPlaybackBar::First:
    case QPlaybackBar::Previous:
    case QPlaybackBar::Next:
    case QPlaybackBar::Last:
        if (isPlaying())
            stopPlayback(false);
        m_currentFrame = DVPlaybackClock::stepPosition(code, m_currentFrame, m_startMarker, m_stopMarker);
        showFrameAfterSettle();
        break;
    case QPlaybackBar::Rewind:
    case QPlaybackBar::FastForward:
        // Either play key stops a running playback; changing direction takes a second press.
        if (isPlaying()) {
            stopPlayback(false);
        } else {
            const bool forward = code == QPlaybackBar::FastForward;
            startPlayback(forward);
            m_playbackTimer.start();
            direction = forward ? 2 : 1;
        }
        break;
    case QPlaybackBar::Pause:
        if (isPlaying()) {
            stopPlayback(false);
            showFrameAfterSettle();
        }
        break;
    case QPlaybackBar::TrimLeft:
        // The strict comparison keeps the start below the stop: with the stop marker at 40, frame
        // 39 is accepted and frame 40 is ignored.
        if (m_currentFrame < m_stopMarker) {
            m_startMarker = m_currentFrame;
            m_slider->setStartStop(m_startMarker, m_stopMarker);
            m_cameras.setSdiPlaybackRange(m_startMarker, m_stopMarker);
            if (m_vsc->isConnected())
                m_vsc->setMarkLamp(0, m_startMarker != 0);
            showControllerMarkers();
        }
        break;
    case QPlaybackBar::TrimReset:
        m_startMarker = 0;
        // The slider's maximum still holds the end of the whole recording after m_stopMarker has
        // been trimmed.
        m_stopMarker = m_slider->maximum();
        m_slider->setStartStop(0, m_stopMarker);
        m_cameras.setSdiPlaybackRange(m_startMarker, m_stopMarker);
        if (m_vsc->isConnected())
            m_vsc->setTrimLamps(true);
        showControllerMarkers();
        break;
    case QPlaybackBar::TrimRight:
        if (m_currentFrame > m_startMarker) {
            m_stopMarker = m_currentFrame;
            m_slider->setStartStop(m_startMarker, m_stopMarker);
            m_cameras.setSdiPlaybackRange(m_startMarker, m_stopMarker);
            if (m_vsc->isConnected())
                m_vsc->setMarkLamp(1, m_stopMarker != m_slider->maximum());
            showControllerMarkers();
        }
        break;
    default:
        break;
    }
    m_playbackBar->setPlaybackDirection(direction);
    if (m_vsc->isConnected())
        m_vsc->setModeLamps(direction);
    refreshEnableStates();
}

void MainWindow::OnPlaybackSliderChanged(int value)
{
    // Both processEvents and the settle wait below can deliver another slider change. Such a
    // nested call returns here and its value is not kept.
    if (m_sliderBusy)
        return;
    m_sliderBusy = true;
    QCoreApplication::processEvents();
    if (m_state != 1 && isPlaying()) {
        // Saved before stopPlayback clears it, so that OnPlaybackSliderReleased can go on in the
        // same direction.
        m_resumeDirection = m_playDirection;
        stopPlayback(false);
    }
    // Set after the events have run, since a playback tick among them could have moved
    // m_currentFrame.
    m_currentFrame = value;
    showFrameAfterSettle();
    m_sliderBusy = false;
}

void MainWindow::OnPlaybackSliderReleased()
{
    if (m_resumeDirection != 0 && !isPlaying()) {
        startPlayback(m_resumeDirection == 2);
        m_playbackTimer.start();
        m_playbackBar->setPlaybackDirection(m_resumeDirection);
    }
    // Cleared on every release, so a later one without an interrupted playback starts nothing.
    m_resumeDirection = 0;
}

void MainWindow::OnPlaybackStartMoving(int value)
{
    m_startMarker = value;
    m_cameras.setSdiPlaybackRange(m_startMarker, m_stopMarker);
    if (m_vsc->isConnected())
        m_vsc->setMarkLamp(0, m_startMarker != 0);
    showControllerMarkers();
}

void MainWindow::OnPlaybackStopMoving(int value)
{
    m_stopMarker = value;
    m_cameras.setSdiPlaybackRange(m_startMarker, m_stopMarker);
    if (m_vsc->isConnected())
        m_vsc->setMarkLamp(1, m_stopMarker != m_slider->maximum());
    showControllerMarkers();
}

void MainWindow::OnPlaybackSpeed(int index)
{
    if (!(m_state == 1 || (m_state == 11 && m_afterAcqOption != 1)))
        return;
    // Must be stored before startPlayback, which looks up speed, step and holds by this index.
    m_speedIndex = index;
    if (dvApp)
        dvApp->setPlaybackSpeed(index);
    if (isPlaying())
        startPlayback(m_playDirection == 2);
}

QString MainWindow::cameraInfoText()
{
    CamDevice* camera = currentCamera();
    if (!camera)
        return QString();
    // At least 1, so a camera reporting a rate of 0 causes no division by zero. As a double it
    // keeps fractions: 1500 frames at 1000 fps show as 1.500 s.
    const double fps = qMax(1u, camera->frameRate());
    return tr("%1fps %2º Time: %3s (%4s)")
        .arg(camera->frameRate())
        .arg(camera->shutterAngleTenths() / 10)
        .arg(camera->parameter(ZQP_FRAMES) / fps, 0, 'f', 3)
        .arg(camera->parameter(ZQP_PRE_TRIG) / fps, 0, 'f', 3);
}

QString MainWindow::markerTimeText(bool markers)
{
    CamDevice* camera = currentCamera();
    if (!camera)
        return QString();
    const double fps = qMax(1u, camera->frameRate());
    QString left, right;
    if (markers) {
        left = tr("In: %1s").arg(m_startMarker / fps, 0, 'f', 3);
        // The stop frame is part of the range, so its end lies one frame later: markers 0 and 499
        // at 1000 fps read 0.000 and 0.500 s.
        right = tr("Out: %1s").arg((m_stopMarker + 1) / fps, 0, 'f', 3);
    } else {
        left = QStringLiteral("0.0s");
        right = QStringLiteral("%1s").arg(camera->parameter(ZQP_FRAMES) / fps, 0, 'f', 3);
    }
    // Fills the gap so that both texts together take 38 characters, with the right one at the end;
    // longer texts are left as they are.
    while (left.size() + right.size() < 38)
        left += QLatin1Char(' ');
    return left + right;
}
