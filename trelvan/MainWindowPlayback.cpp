// The steps the camera thread runs (a live image, the next or previous
// recorded frame), their pacing, the hand-over to the view and the playback
// controls.
//
// The steps run on the camera thread and touch the cameras only, under
// cameraMutex; everything that shows (caption, slider, speed) is done on the
// GUI thread when the step's refreshedImage arrives.

#include "MainWindow.h"

#include "CameraModels.h"
#include "QBottomBar.h"
#include "QCfgTopBtnToolbar.h"
#include "QImageBase.h"
#include "QImageViewWidget.h"
#include "QPlaybackSlider.h"
#include "QSpeedControl.h"
#include "QStatusProgBar.h"
#include "QSysBtnToolbar.h"
#include "QTNApplication.h"
#include "QTopBar.h"
#include "QZoomControl.h"
#include "StereoWidget.h"
#include "Utilities.h"

#include <QCoreApplication>

namespace {

// Older firmware of the direct-to-disk models cannot feed the host faster.
bool slowLiveCamera(const CamDevice* cam)
{
    // With no camera the answer is false, so live pacing falls back to the faster of its two
    // rates.
    if (!cam) return false;
    const uint32_t m = cam->modelCode();
    return cameramodels::streamsToDisk(m) && cam->descriptor().firmwareDate < 0x20210517u;
}

} // namespace

// Prepares the pacing for a new run. A zero lastFrameTime makes the next paceFrames call set only
// its time base, and a zero measuredFps keeps the speed text off until six new samples exist, so
// nothing of an earlier run enters the average.
void MainWindow::clearPacing()
{
    for (double& s : paceSamples) s = 0.0;
    measuredFps = 0.0;
    frameDelay = 0.0;
    lastFrameTime = 0.0;
    paceCount = 0;
}

// Works out how long to wait before the next step and leaves it in frameDelay; it does not sleep
// itself. The target interval minus the time the step took is the wait, and the last six step
// durations give measuredFps.
void MainWindow::paceFrames(bool live)
{
    const int step = live ? 1 : qMax(1, playStep.load());
    const double now = performanceSeconds();
    // The interval is the target time between two steps in seconds: 1/15 or 1/6 for live images.
    // In playback a step of 10 at 25 fps gives 0.4 s, because skipped frames still count as played
    // time. The qMax calls keep a zero speed or step from dividing by zero or giving no interval.
    double interval;
    if (live)
        interval = step / (slowLiveCamera(cameraMgr.camera(-1)) ? 6.0 : 15.0);
    else
        interval = double(step) / qMax(1, playFps.load());
    double delay = 0.0;
    // The first call after clearPacing has no earlier time to measure from, so it asks for no
    // delay and stores no sample.
    if (lastFrameTime == 0.0) {
        frameDelay = 0.0;
        lastFrameTime = now;
        return;
    }
    // lastFrameTime is the moment the previous wait was due to end, not when it began, so elapsed
    // is the working time of this step. With an interval of 0.4 s and 0.1 s of work, 0.3 s remain
    // to wait.
    const double elapsed = now - lastFrameTime;
    double fps = 0.0;
    // The six slots are reused in turn, so the average covers only the latest steps.
    const int slot = paceCount % 6;
    if (interval > elapsed) {
        delay = interval - elapsed;
        paceSamples[slot] = interval;
    } else {
        // A step slower than its interval counts with its real duration, which makes the shown
        // speed fall below the chosen one.
        paceSamples[slot] = elapsed;
    }
    // A live step asks for at least 15 ms, even when the grab has used up the whole interval.
    if (live && delay < 0.015) delay = 0.015;
    lastFrameTime = now + delay;
    paceCount += 1;
    // Before the sixth sample the speed stays 0, which showPlaybackSpeed takes as nothing to show.
    // Six samples of 0.4 s at step 10 give 60 / 2.4 = 25 fps.
    if (paceCount >= 6) {
        double sum = 0.0;
        for (double s : paceSamples) sum += s;
        if (sum != 0.0) fps = step * 6.0 / sum;
    }
    measuredFps = fps;
    frameDelay = delay;
}

// Runs one live step: grab, status reports, then preparing the picture for the view. Widgets are
// reached only through signals and queued calls. The early returns skip paceFrames and so leave
// frameDelay as the previous step set it.
bool MainWindow::Preview()
{
    bool ready = false;
    {
        QMutexLocker lock(&cameraMutex);
        CamDevice* cam = cameraMgr.camera(-1);
        if (!cam) return false;
        QTNApplication* app = QTNApplication::instance();
        const bool liveDegrees = app && app->m_exposureUnits == 1;
        // While a save to the SSD runs, no image is grabbed; every third step posts the progress
        // instead.
        if (ssdSaving) {
            if (statusTick == 0) {
                // The status line is the GUI thread's; it learns the percentage
                // through a queued call.
                const int percent = int(cam->ssdWritePercent());
                QMetaObject::invokeMethod(this, [this, percent] { setStateText(9, percent); },
                                          Qt::QueuedConnection);
            }
            statusTick = (statusTick + 1) % 3;
            return false;
        }
        const int result = cameraMgr.grabImage(liveOnly, 1000);
        const uint32_t model = cam->modelCode();
        // This check does not depend on the grab result, so a late row time is noticed even when
        // no image came.
        if (cameramodels::correctsRowTime(model) && !streamingToDisk) {
            uint32_t state = 0, progress = 0, rowTimeLate = 0;
            cam->status(state, progress, &rowTimeLate);
            if (rowTimeLate != 0) {
                // The correction stops and re-arms the cameras: the GUI
                // thread runs it, once, after this step let go of the mutex.
                if (!rowTimePending.exchange(true))
                    QMetaObject::invokeMethod(this, &MainWindow::CorrectRowTime, Qt::QueuedConnection);
                return true;
            }
        } else if (cameramodels::streamsToDisk(model)) {
            // The stream status goes out on every fourth step only. The counter is shared with the
            // SSD progress above, and either modulo brings it back into range after a change
            // between the two.
            if (statusTick == 0) {
                uint32_t first = 0, second = 0;
                cam->streamStatus(first, second);
                emit streamingStatus(int(first), int(second));
            }
            statusTick = (statusTick + 1) % 4;
        }
        if (result == 0) {
            if (cam->parameter(ZQP_AE_ENABLE) > 0) {
                const int exposure = int(cam->lastAeExposure() / 1000);
                const int maximum = int(cam->parameter(ZQP_EXPOSURE_MAX) / 1000);
                // In degrees the exposure is shown as its share of the longest one: 5000 of 20000
                // gives 90. The 64-bit product keeps the multiplication by 360 from overflowing an
                // int, and a zero maximum gives 0 instead of a division by zero.
                const int shown = liveDegrees ? (maximum ? int(int64_t(exposure) * 360 / maximum) : 0)
                                              : exposure;
                QMetaObject::invokeMethod(this, [this, shown] { showExposure(shown); },
                                          Qt::QueuedConnection);
                // This signal carries the undivided exposure, not the degrees the button may show.
                emit aeProgress(cam->currentAELuma(), exposure);
            }
            if (cam->isExternalSync()) {
                const int rate = int(cam->externalFrameRate());
                // The rate is captured by value, because the lambda runs later on the GUI thread,
                // when this step's locals are gone.
                QMetaObject::invokeMethod(
                    this,
                    [this, rate] {
                        topBar->cfgToolbar()->setButtonText(1, valueCaption(tr("FPS"), QString::number(rate)));
                    },
                    Qt::QueuedConnection);
            } else if (cam->isTimeCodeSync()) {
                emit gpsirigStatus();
            }
            if (cam->hasBattery()) emit batteryStatus();
            int section = 0, sections = 0;
            if (cam->brocProgress(section, sections) == 1)
                emit brocStatus(section, sections);
            if (motionTriggerEdit) emit testMT();
            if (histogramShown)
                QMetaObject::invokeMethod(this, &MainWindow::refreshHistogram, Qt::QueuedConnection);
            // Raster display is dropped while a stereo view exists, whatever rasterView says.
            cameraMgr.displayFrame(rasterView && !stereoView);
            ready = true;
        }
    }
    // Pacing runs after the mutex is released, and also after a failed grab, so a camera that
    // delivers nothing is still polled at the live rate.
    paceFrames(true);
    return ready;
}

// Reads one recorded frame and prepares it in the display buffer, both under one lock so that no
// other holder of cameraMutex comes in between. The index must not be negative, since it is
// converted to unsigned. Giving the picture to the view is left to UpdateImage or refreshImage.
void MainWindow::readAndPrepare(int index)
{
    QMutexLocker lock(&cameraMutex);
    cameraMgr.readFrame(uint32_t(index));
    cameraMgr.displayFrame(rasterView && !stereoView);
}

// Moves forward by the play step and reads that frame; false means the end was reached and nothing
// was read. From 95 with stop 99 and step 10, the result is 99 without loop, or the start mark
// with it.
bool MainWindow::NextFrame()
{
    // Stop and loop are copied once, since the GUI thread can change them during a step and both
    // tests must see the same values.
    const int stop = playStop;
    const bool loop = playLoop;
    int index = frameIndex;
    if (index > stop || (index == stop && !loop)) return false;
    index += qMax(1, playStep.load());
    // An overshoot is not carried into the next round: looping lands exactly on the start mark.
    // Without loop the stop frame is still shown once, and the next call returns false.
    if (index > stop) index = loop ? playStart.load() : stop;
    frameIndex = index;
    readAndPrepare(index);
    paceFrames(false);
    return true;
}

// The mirror of NextFrame: from 5 with start 0 and step 10, the result is 0 without loop, or the
// stop mark with it.
bool MainWindow::PreviousFrame()
{
    const int start = playStart;
    const bool loop = playLoop;
    int index = frameIndex;
    if (index < start || (index == start && !loop)) return false;
    index -= qMax(1, playStep.load());
    if (index < start) index = loop ? playStop.load() : start;
    frameIndex = index;
    readAndPrepare(index);
    paceFrames(false);
    return true;
}

// Copies the widget settings into members, because the steps may run on the camera thread and must
// not touch widgets. Call it on the GUI thread before the first step that should use them.
void MainWindow::takePlaybackControls()
{
    QPlaybackSlider* slider = bottomBar->playbackSlider();
    playStart = slider->start();
    playStop = slider->stop();
    playLoop = bottomBar->sysToolbar()->loopFlag();
    playStep = speedControl->currentStep();
    playFps = speedControl->currentFps();
}

// Shows a frame chosen directly rather than reached by a step. It changes neither frameIndex nor
// the slider and only fills the display buffer, so callers set those themselves and finish with
// refreshImage.
void MainWindow::showFrame(int index, bool refreshInfo)
{
    readAndPrepare(index);
    if (refreshInfo) showPlaybackInfo(index);
    refreshFrameOverlays();
}

// What follows the shown frame besides the picture and the caption.
void MainWindow::refreshFrameOverlays()
{
    if (histogramShown) refreshHistogram();
    QTNApplication* a = QTNApplication::instance();
    if (a && a->timeStampSettings().enabled()) updateTimeStampFields();
}

void MainWindow::showPlaybackInfo(int index)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    const int frames = int(cam->playbackFrames());
    const int pre = int(cam->playbackPreTrigger());
    const int length = int(cam->playbackSectionLength());
    // A frame rate of zero counts as 1, so the time below can be divided by it.
    const double fps = cam->playbackFrameRate() ? double(cam->playbackFrameRate()) : 1.0;
    QString text;
    if (length > 0) {
        // Positions count from the trigger of the frame's own section, so frames before it are
        // negative. With length 100, pre-trigger 20 and index 250, this is section 3, position 30,
        // which is 0.030 s at 1000 fps.
        const int pos = index % length - pre;
        text = stateText(7)
                   .arg(index + 1)
                   .arg(frames)
                   .arg(index / length + 1)
                   .arg(pos)
                   .arg(QString::number(pos / fps, 'f', 3));
    } else {
        const int pos = index - pre;
        text = stateText(6).arg(index + 1).arg(frames).arg(pos).arg(QString::number(pos / fps, 'f', 3));
    }
    if (cam->playbackSyncInMode() > 4)
        text += QStringLiteral(" - ") + CamDevice::irigText(cam->lastIrigTime());
    showStatusHtml(captionPrefix + text);
}

// The GUI half of a camera thread step: it refreshes the texts around the picture, then gives the
// prepared buffer to whichever view is active.
void MainWindow::UpdateImage()
{
    if (!camerasOpen()) return;
    if (uiMode != 1 && cameraThread.isPlayback()) {
        showPlaybackSpeed();
        // The step ran on the camera thread; the slider and the caption
        // follow here.
        if (cameraThread.isRunning()) {
            // The loop button is read again for each arriving frame, so switching it during
            // playback takes effect without a restart. For a frame that arrives after the thread
            // has stopped, this block is skipped and OnPlaybackStop sets the slider.
            playLoop = bottomBar->sysToolbar()->loopFlag();
            showSteppedFrameInfo();
        }
    }
    // The lock is held until the view has the buffer, so no step can run displayFrame between
    // reading the size and handing over the picture.
    QMutexLocker lock(&cameraMutex);
    uint32_t w = 0, h = 0;
    cameraMgr.displaySize(w, h);
    uint8_t* buffer = cameraMgr.displayBuffer();
    if (!buffer || w == 0 || h == 0) return;
    if (stereoView) {
        stereoView->setImage(buffer, int(w), int(h));
        return;
    }
    imageSink->setImage(buffer, int(w), int(h));
    imageView->setImageVisible(true);
}

// What showing a frame refreshes besides the picture, for a frame that a
// playback step read: slider, caption, histogram and time-stamp overlay.
void MainWindow::showSteppedFrameInfo()
{
    // frameIndex is read here and not delivered with the frame, so it may already name a later one
    // if the thread has stepped on.
    bottomBar->playbackSlider()->setSliderPosition(frameIndex);
    showPlaybackInfo(frameIndex);
    refreshFrameOverlays();
}

// Hands the view what the display buffer already holds, without reading a frame. It also clears
// the speed text, which belongs to running playback only.
void MainWindow::refreshImage()
{
    if (camerasOpen()) {
        QMutexLocker lock(&cameraMutex);
        uint32_t w = 0, h = 0;
        cameraMgr.displaySize(w, h);
        uint8_t* buffer = cameraMgr.displayBuffer();
        if (buffer && w && h) {
            if (stereoView) {
                stereoView->setImage(buffer, int(w), int(h));
            } else {
                imageSink->setImage(buffer, int(w), int(h));
                imageView->setImageVisible(true);
            }
        }
    }
    bottomBar->playbackSlider()->setInfoText(QString());
}

void MainWindow::showPlaybackSpeed()
{
    const double fps = measuredFps;
    if (fps == 0.0) return;
    bottomBar->playbackSlider()->setInfoText(
        QStringLiteral("<p align=center><font color=#fff><b>%1</b></font></p>")
            .arg(tr("Speed: %1 fps").arg(QString::number(fps, 'f', 2))));
}

void MainWindow::setupPlaybackSlider()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    const int frames = int(cam->playbackFrames());
    const int length = int(cam->playbackSectionLength());
    // A section length of zero means an undivided recording, which counts as one segment.
    const int segments = length ? frames / length : 1;
    QPlaybackSlider* slider = bottomBar->playbackSlider();
    slider->setRange(0, frames - 1, int(cam->playbackPreTrigger()), int(cam->playbackFrameRate()),
                     segments);
    slider->setStartStop(0, frames - 1);
    slider->setSliderPosition(frameIndex);
    slider->setSliderEnabled(true);
    bottomBar->sysToolbar()->setPlaybackButtonsEnabled(true);
    bottomBar->sysToolbar()->setPlaybackDirection(0);
    // This must come last, as it copies the start and stop marks just given to the slider.
    takePlaybackControls();
}

// ---- playback bar -----------------------------------------------------------------------

void MainWindow::OnPlaybackBarClick(int id)
{
    switch (id) {
    case 0: OnPlaybackFirstFrame(); break;
    case 1: OnPlaybackPreviousFrame(); break;
    case 2: OnPlaybackRewind(); break;
    case 3: OnPlaybackStop(); break;
    case 4: OnPlaybackForward(); break;
    case 5: OnPlaybackNextFrame(); break;
    case 6: OnPlaybackLastFrame(); break;
    default: break;
    }
}

void MainWindow::OnPlaybackStop()
{
    bottomBar->sysToolbar()->setPlaybackDirection(0);
    if (cameraThread.isRunning()) {
        cameraThread.stop();
        // Delivers step signals still waiting in the queue. Handled later, they would let
        // UpdateImage write the speed text again after it is cleared below.
        QCoreApplication::processEvents();
    }
    // The last step's frame may have arrived after the thread ended.
    bottomBar->playbackSlider()->setSliderPosition(frameIndex);
    bottomBar->playbackSlider()->setInfoText(QString());
}

// The play buttons toggle: pressed while playing, either one stops.
void MainWindow::togglePlayback(bool forward)
{
    if (cameraThread.isRunning()) {
        OnPlaybackStop();
        return;
    }
    if (!camerasOpen() || uiMode != 2) return;
    // Pacing and controls must be ready before the thread starts, because its first step already
    // uses them.
    clearPacing();
    takePlaybackControls();
    bottomBar->sysToolbar()->setPlaybackDirection(forward ? 2 : 1);
    cameraThread.start(true, forward);
}

void MainWindow::OnPlaybackForward()
{
    togglePlayback(true);
}

void MainWindow::OnPlaybackRewind()
{
    togglePlayback(false);
}

void MainWindow::OnPlaybackFirstFrame()
{
    OnPlaybackStop();
    // The jump goes to the slider's start mark, which need not be frame 0. Playback is stopped
    // first, so the thread cannot move frameIndex afterwards.
    frameIndex = bottomBar->playbackSlider()->start();
    showFrame(frameIndex, true);
    bottomBar->playbackSlider()->setSliderPosition(frameIndex);
    refreshImage();
}

void MainWindow::OnPlaybackLastFrame()
{
    OnPlaybackStop();
    frameIndex = bottomBar->playbackSlider()->stop();
    showFrame(frameIndex, true);
    bottomBar->playbackSlider()->setSliderPosition(frameIndex);
    refreshImage();
}

void MainWindow::OnPlaybackNextFrame()
{
    OnPlaybackStop();
    // Here the step runs on the GUI thread, with the current step size and loop setting. The delay
    // it computes is not waited for, and togglePlayback clears it before the next run.
    takePlaybackControls();
    if (NextFrame()) {
        showSteppedFrameInfo();
        refreshImage();
    }
}

void MainWindow::OnPlaybackPreviousFrame()
{
    OnPlaybackStop();
    takePlaybackControls();
    if (PreviousFrame()) {
        showSteppedFrameInfo();
        refreshImage();
    }
}

void MainWindow::SliderMoving(int value)
{
    if (sliderBusy || !camerasOpen() || uiMode != 2) return;
    // processEvents can deliver another slider move while this one is being handled; the flag
    // makes that nested call return at once.
    sliderBusy = true;
    QCoreApplication::processEvents();
    // A slider drag during playback would race the thread's own steps.
    if (cameraThread.isRunning()) OnPlaybackStop();
    frameIndex = value;
    showFrame(value, true);
    refreshImage();
    sliderBusy = false;
}

// ---- speed and zoom popups --------------------------------------------------------------

void MainWindow::EditSpeed()
{
    if (!camerasOpen()) return;
    if (speedControl->isVisible()) {
        speedControl->hide();
        return;
    }
    closePopups(0);
    speedControl->adjustSize();
    const QRect b = bottomBar->geometry();
    // QRect::right() is one less than left plus width, hence the + 1. For a bar from 0 to 999 and
    // a popup 200 wide, the popup starts at 800 and its right edge matches the bar's.
    speedControl->move(b.right() - speedControl->width() + 1, b.top() - speedControl->height());
    speedControl->show();
    speedControl->raise();
}

void MainWindow::EditZoom()
{
    if (!camerasOpen()) return;
    if (zoomControl->isVisible()) {
        zoomControl->hide();
        return;
    }
    closePopups(0);
    zoomControl->adjustSize();
    const QRect b = bottomBar->geometry();
    zoomControl->move(b.right() - zoomControl->width() + 1, b.top() - zoomControl->height());
    zoomControl->show();
    zoomControl->raise();
}

void MainWindow::SelectZoom(int percent)
{
    imageView->setZoom(percent);
    zoomControl->hide();
}

void MainWindow::onPlaybackSpeedIndex(int index)
{
    if (QTNApplication* a = QTNApplication::instance()) a->m_playbackSpeed = index;
    speedControl->hide();
    bottomBar->sysToolbar()->setSpeedText(speedControl->currentFps());
    // The new values go straight into the members the steps read, so running playback changes
    // speed at its next step.
    playStep = speedControl->currentStep();
    playFps = speedControl->currentFps();
}
