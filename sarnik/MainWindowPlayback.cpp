// Stepping through the open item's frames, continuous playback and the
// frame-position texts.

#include "MainWindow.h"

#include "PlaybackRateTable.h"
#include "QImageBase.h"
#include "QImageViewWidget.h"
#include "QPlaybackSlider.h"
#include "QSKApplication.h"
#include "SarnikBars.h"
#include "SarnikMessages.h"
#include "Utilities.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

// Moves through the frames of the open item, by single steps, by the slider or by continuous
// playback, and writes the position text. Each move sets m_currentFrame, calls showFrame to read
// and convert that frame, and leaves the drawing to RefreshImage, which takes the converted buffer
// from the sequence reader or the camera manager. Frame indexes run from 0 in playback order;
// m_zeroOffset shifts only the displayed position, while m_ringOffset shifts which stored frame is
// read. Starting playback clears the pacing fields first, and the stepping methods then update
// them at each frame.
QSKApplication* app()
{
    return QSKApplication::instance();
}

// Holds both the frames to advance per step and the steps' target rate; without an application
// object the first table entry is used.
PlaybackRate currentRate()
{
    return PlaybackRateTable::at(app() ? app()->playbackSpeed : 0);
}

bool rasterView()
{
    return !app() || app()->viewOption == 0;
}

bool sequenceSource(int viewMode)
{
    return viewMode == 1 || viewMode == 3;
}

} // namespace

// Called before each start of playback, so that the pause since the last run is not measured as a
// slow frame. The zero in m_lastTime tells pacePlayback that the next frame is the first.
void MainWindow::clearPacing()
{
    m_remaining = 0.0;
    m_measuredRate = 0.0;
    for (double& v : m_intervals)
        v = 0.0;
    m_lastTime = 0.0;
    m_paceCount = 0;
}

// Returns false when the frame did not move. It reads the new frame but does not draw it; the
// caller does that with RefreshImage.
bool MainWindow::NextFrame()
{
    if (m_frameCount == 0) return false;
    const int stop = m_slider->stop();
    // Standing exactly on the stop marker still goes on when looping, but a frame beyond it,
    // reached with the slider, does not.
    if (m_currentFrame >= stop && !(m_loop && m_currentFrame == stop)) return false;
    m_currentFrame += currentRate().step;
    // With markers 10 and 50, frame 48 and a step of 5, the sum 53 passes the stop: looping goes
    // to 10, otherwise playback ends on 50.
    if (m_currentFrame > stop) m_currentFrame = m_loop ? m_slider->start() : stop;
    showFrame(m_currentFrame);
    m_slider->setSliderPosition(m_currentFrame);
    pacePlayback();
    return true;
}

// The mirror of NextFrame: with markers 10 and 50, frame 12 and a step of 5 give 7, which becomes
// 50 when looping and 10 otherwise.
bool MainWindow::PreviousFrame()
{
    if (m_frameCount == 0) return false;
    const int start = m_slider->start();
    if (m_currentFrame <= start && !(m_loop && m_currentFrame == start)) return false;
    m_currentFrame -= currentRate().step;
    if (m_currentFrame < start) m_currentFrame = m_loop ? m_slider->stop() : start;
    showFrame(m_currentFrame);
    m_slider->setSliderPosition(m_currentFrame);
    pacePlayback();
    return true;
}

// Works out how long the frame just read is ahead of its due time and leaves that in m_remaining,
// in seconds. It also keeps the last six intervals for the measured speed.
void MainWindow::pacePlayback()
{
    const double now = performanceSeconds();
    m_remaining = 0.0;
    // The first frame has no predecessor to measure from, so it just sets the time and is not
    // counted.
    if (m_lastTime == 0.0) {
        m_lastTime = now;
        return;
    }
    m_measuredRate = 0.0;
    const PlaybackRate rate = currentRate();
    // A step of 2 at 25 fps is due after 0.08 s. If 0.03 s have passed, 0.05 s remain and the
    // interval counts as 0.08; if 0.1 s have passed, nothing remains and the interval is 0.1.
    const double due = double(rate.step) / double(rate.fps);
    const double elapsed = now - m_lastTime;
    double interval;
    if (due > elapsed) {
        m_remaining = due - elapsed;
        interval = due;
    } else {
        interval = elapsed;
    }
    m_intervals[m_paceCount % 6] = interval;
    ++m_paceCount;
    // The next interval is measured from the moment this frame is due, not from now, so the
    // remaining wait is not counted twice.
    m_lastTime = now + m_remaining;
    double sum = 0.0;
    for (double v : m_intervals)
        sum += v;
    // No speed is given until all six slots are filled. Six intervals of 0.08 s with a step of 2
    // give 12 / 0.48 = 25 fps, so skipped frames count as played.
    if (m_paceCount >= 6 && sum != 0.0) m_measuredRate = rate.step * 6 / sum;
}

void MainWindow::showMeasuredSpeed()
{
    if (m_measuredRate == 0.0) return;
    m_slider->setInfoText(QStringLiteral("<p  align=center><font color=white><b>%1</b></font></p>")
                              .arg(tr("Speed: %1 fps").arg(m_measuredRate, 0, 'f', 2)));
}

// Draws what the last read left in the display buffer; it reads no frame itself. Without a buffer
// or a valid size the old picture stays.
void MainWindow::RefreshImage()
{
    if (m_playbackThread.isRunning()) showMeasuredSpeed();
    uint8_t* buffer = nullptr;
    int width = 0, height = 0;
    if (sequenceSource(m_viewMode)) {
        m_sequenceReader.imageFormat(&width, &height);
        buffer = m_sequenceReader.isOpen() ? m_sequenceReader.displayBuffer() : nullptr;
    } else if (m_cameraManager.cameraCount() > 0) {
        uint32_t w = 0, h = 0;
        m_cameraManager.displaySize(w, h);
        width = int(w);
        height = int(h);
        buffer = m_cameraManager.displayBuffer();
    }
    if (!buffer || width <= 0 || height <= 0) return;
    m_imageWidget->setImage(buffer, width, height);
    m_imageView->setImageSize(width, height);
    // Kept in the byte order the raster view takes, whatever view shows it.
    m_shownFrame = QImage(buffer, width, height, width * 3, QImage::Format_RGB888).copy();
    if (!rasterView()) m_shownFrame = m_shownFrame.rgbSwapped();
}

// The position text is written even when the read fails, and before the error text, which is
// appended to it through statusText().
void MainWindow::showFrame(int index)
{
    bool read = true;
    if (sequenceSource(m_viewMode)) {
        read = m_sequenceReader.readFrame(index) == 0;
        // This flag has the opposite sense to the one readCameraFrame passes to convertToDisplay.
        if (read) m_sequenceReader.convertForDisplay(!rasterView());
    } else {
        read = readCameraFrame(index);
    }
    updatePositionText(index);
    // The picture of the last frame read stays up; the status line says it
    // is not the one of this index.
    if (!read && !m_busy)
        setStatusText(tr("%1 - Image %2 could not be read.").arg(statusText()).arg(index + 1));
}

// Also used to convert the current frame again after an image parameter has changed. A card
// segment is read by playback index, because the camera object keeps its order.
bool MainWindow::readCameraFrame(int index)
{
    int result;
    if (m_viewMode == 2) {
        result = m_cameraManager.readPlaybackFrame(uint32_t(index));
    } else {
        const int frames = qMax(1, m_frameCount);
        // The ring offset turns the order of a recording: with 100 frames and an offset of 30,
        // index 80 reads frame 110 % 100 = 10. The minimum of 1 above avoids a division by zero.
        result = m_cameraManager.readFrame(uint32_t((index + m_ringOffset) % frames));
    }
    // A frame that cannot be read keeps what was shown before.
    if (result != 0) return false;
    m_cameraManager.convertToDisplay(rasterView());
    if (m_viewMode == 0) updateTimeStampFields(m_cameraManager.camera(), true);
    return true;
}

// The result is at least 1, so callers may divide by it. A missing length, or one longer than the
// recording, makes the whole recording one section.
int MainWindow::sectionLength()
{
    CamDevice* cam = m_cameraManager.camera();
    int length = cam ? int(cam->parameter(ZQP_BROC_LEN)) : 0;
    if (length <= 0 || length > m_frameCount) length = m_frameCount;
    return qMax(1, length);
}

void MainWindow::updatePositionText(int index)
{
    if (m_busy) return;
    // Negative for frames before the zero point: with a zero offset of 380, index 0 is at position
    // -380.
    const int pos = index - m_zeroOffset;
    double rate = 0.0;
    bool sectioned = false;
    int section = 0;
    int n = index + 1;
    if (sequenceSource(m_viewMode)) {
        rate = m_sequenceReader.fileFrameRate();
    } else if (CamDevice* cam = m_cameraManager.camera()) {
        rate = cam->frameRate();
        const int length = sectionLength();
        sectioned = cam->parameter(ZQP_REC_MODE) == 2;
        section = sectioned ? index / length : 0;
        // Without a rate the image number counts inside the section: with sections of 100 frames,
        // index 250 lies in section 2 and becomes image 51. With a rate it stays 251 and the
        // section is shown beside it.
        if (sectioned && rate == 0.0) n = index - section * length + 1;
    }
    QString text;
    // A rate of 0 has its own text without a time, since the time is the position divided by the
    // rate.
    if (rate == 0.0)
        text = tr("%1 - Image %2 of %3 (Pos: %4)").arg(m_title).arg(n).arg(m_frameCount).arg(pos);
    else if (sectioned)
        text = tr("%1 - Image %2 of %3 (BROC:%4 Pos: %5 Time: %6 s)")
                   .arg(m_title)
                   .arg(n)
                   .arg(m_frameCount)
                   .arg(section)
                   .arg(pos)
                   .arg(pos / rate, 0, 'f', 3);
    else
        text = tr("%1 - Image %2 of %3 (Pos: %4 Time: %5 s)")
                   .arg(m_title)
                   .arg(n)
                   .arg(m_frameCount)
                   .arg(pos)
                   .arg(pos / rate, 0, 'f', 3);
    setStatusText(text);
}

// Needs m_frameCount, m_zeroOffset and m_currentFrame to be set. It puts start and stop back to
// the full range, so markers to be kept must be set again afterwards.
void MainWindow::setupSlider()
{
    const int max = qMax(0, m_frameCount - 1);
    int sections = 1;
    int rate = 0;
    if (sequenceSource(m_viewMode)) {
        rate = m_sequenceReader.fileFrameRate();
    } else if (CamDevice* cam = m_cameraManager.camera()) {
        if (cam->parameter(ZQP_REC_MODE) == 2) sections = qMax(1, m_frameCount / sectionLength());
        rate = int(cam->frameRate());
    }
    m_slider->setRange(0, max, m_zeroOffset, rate, sections);
    m_slider->setStartStop(0, max);
    m_slider->setSliderPosition(m_currentFrame);
}

void MainWindow::OnPlaybackBarClick(int button)
{
    switch (button) {
    case 0:
        OnPlaybackFirstFrame();
        break;
    case 1:
        OnPlaybackPreviousFrame();
        break;
    case 2:
        OnPlaybackRewind();
        break;
    case 3:
        OnPlaybackStop();
        break;
    case 4:
        OnPlaybackForward();
        break;
    case 5:
        OnPlaybackNextFrame();
        break;
    case 6:
        OnPlaybackLastFrame();
        break;
    default:
        break;
    }
}

// May be called when nothing is playing; the single-step methods use it that way before they
// change m_currentFrame.
void MainWindow::OnPlaybackStop()
{
    if (m_playbackThread.isRunning()) m_playbackThread.stop();
    m_slider->setInfoText(QString());
    systemBar()->setPlaybackDirection(0);
}

// While playback runs in either direction this button just stops it; changing direction takes a
// second press. The page is tested after that, so stopping does not depend on it.
void MainWindow::OnPlaybackForward()
{
    if (m_playbackThread.isRunning()) {
        OnPlaybackStop();
        return;
    }
    if (m_page != 1) return;
    clearPacing();
    m_playbackThread.start(true);
    systemBar()->setPlaybackDirection(2);
}

void MainWindow::OnPlaybackRewind()
{
    if (m_playbackThread.isRunning()) {
        OnPlaybackStop();
        return;
    }
    if (m_page != 1) return;
    clearPacing();
    m_playbackThread.start(false);
    systemBar()->setPlaybackDirection(1);
}

void MainWindow::OnPlaybackFirstFrame()
{
    OnPlaybackStop();
    m_currentFrame = m_slider->start();
    showFrame(m_currentFrame);
    m_slider->setSliderPosition(m_currentFrame);
    RefreshImage();
}

void MainWindow::OnPlaybackLastFrame()
{
    OnPlaybackStop();
    m_currentFrame = m_slider->stop();
    showFrame(m_currentFrame);
    m_slider->setSliderPosition(m_currentFrame);
    RefreshImage();
}

// Moves by the step of the current playback speed, which may be more than one frame, and wraps at
// the markers when looping.
void MainWindow::OnPlaybackNextFrame()
{
    OnPlaybackStop();
    if (NextFrame()) RefreshImage();
}

void MainWindow::OnPlaybackPreviousFrame()
{
    OnPlaybackStop();
    if (PreviousFrame()) RefreshImage();
}

void MainWindow::SliderMoving(int value)
{
    // processEvents below can deliver another slider move while this one is still at work; the
    // flag drops that inner call.
    if (m_sliderBusy || m_frameCount == 0) return;
    m_sliderBusy = true;
    QCoreApplication::processEvents();
    m_currentFrame = value;
    showFrame(m_currentFrame);
    RefreshImage();
    m_sliderBusy = false;
}

// Yes moves the zero point to the current frame and keeps the order of the frames; No turns the
// order so that the current frame becomes the first. Any other answer changes nothing.
void MainWindow::SetZeroPosition()
{
    if (m_frameCount == 0 || sequenceSource(m_viewMode) || m_page != 1) return;
    // The number shown in the message is the position that frame index 0 has now.
    const int answer = showMessage(this, 24, 0x202, QString::number(-m_zeroOffset));
    CamDevice* cam = m_cameraManager.camera();
    if (answer == QMessageBox::No) {
        OnPlaybackStop();
        // A recording on disk is turned here; a card segment's order is the
        // camera object's (it maps playback indexes to the ring and its
        // sections), so the object turns it.
        if (m_viewMode == 0)
            m_ringOffset = (m_ringOffset + m_currentFrame) % m_frameCount;
        else if (cam)
            cam->turnPlaybackOrder(uint32_t(m_currentFrame));
        m_currentFrame = m_slider->start();
        showFrame(m_currentFrame);
        m_slider->setSliderPosition(m_currentFrame);
        RefreshImage();
    } else if (answer == QMessageBox::Yes) {
        m_zeroOffset = m_currentFrame;
        if (cam) {
            cam->setPlaybackOrigin(cam->playbackFirstOffset(), uint32_t(m_currentFrame));
            cam->setParameter(ZQP_PRE_TRIG, uint32_t(m_currentFrame));
            cam->refreshSettings();
        }
        // The slider was given the old zero offset, so it is set up again. This also resets start
        // and stop, and the first frame shown next is index 0.
        setupSlider();
        OnPlaybackFirstFrame();
    }
}
