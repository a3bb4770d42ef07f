/*
 * Turns panel events into calls on the playback target and answers them with lamps and display
 * text over the link. Each handler first drops events while no camera is connected. Frame, range,
 * speed and camera are read afresh from the target for each event; only the save-enable,
 * T-bar-lock and busy flags live here. Keys pass from buttonCommand through handleKey to one
 * action, while jog, shuttle and T-bar act directly.
 */
#include "VSCPanelController.h"

#include "VSCInterface.h"

VSCPanelTarget::~VSCPanelTarget() = default;

// Both pointers are used without a null check and never deleted here, so the caller keeps link and
// target alive as long as the controller.
VSCPanelController::VSCPanelController(VSCInterface* link, VSCPanelTarget* target, QObject* parent)
    : QObject(parent), m_link(link), m_target(target)
{
}

void VSCPanelController::connectionChanged(int state)
{
    if (state != 2 || m_target->connectedCount() < 1)
        return;
    m_link->setCameraNames(m_target->cameraNames());
    m_link->clearDisplay();
    m_link->initLamps();
    m_link->showCameraPage(m_target->currentCamera(), m_target->cameraInfoText(), m_target->stateLabelText());
    m_link->writeLine(m_target->markerTimeText(), 5);
    m_target->showControllerMarkers();
    if (m_target->camerasArmed()) {
        m_link->writeLine(QString(), 4);
    } else {
        m_link->setTrimLamps(true);
        m_link->setModeLamps(0);
    }
    m_target->refreshTitle();
    m_saveEnabled = false;
    m_tBarLocked = false;
}

void VSCPanelController::buttonCommand(uchar key, uchar state)
{
    Q_UNUSED(state);
    if (m_target->connectedCount() < 1 || m_busy)
        return;
    // Processing events may deliver the next panel event; the flag keeps it
    // from running inside this one.
    m_busy = true;
    m_target->processPendingEvents();
    handleKey(key);
    m_busy = false;
}

void VSCPanelController::handleKey(int key)
{
    const bool possible = m_target->playbackPossible();
    switch (key) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
        presetSpeed(key);
        break;
    case 10:
        m_saveEnabled = !m_saveEnabled;
        m_link->setLamp10(m_saveEnabled);
        break;
    case 11:
        m_tBarLocked = !m_tBarLocked;
        m_link->setLamp11(m_tBarLocked);
        break;
    case 22:
        // Saving needs key 10 switched on beforehand; this key also needs an SD card in the
        // current camera.
        if (possible && m_saveEnabled && m_target->currentCameraHasSdCard())
            m_target->saveToSDCard();
        break;
    case 23:
        if (possible && m_saveEnabled)
            m_target->saveToComputer();
        break;
    case 24:
        if (possible)
            markIn();
        break;
    case 25:
        if (possible)
            markOut();
        break;
    case 26:
        m_target->trigger();
        break;
    case 27:
        if (possible)
            goTo(m_target->rangeStart());
        break;
    case 28:
        if (possible)
            togglePlayback(false);
        break;
    case 29:
        if (possible)
            pause();
        break;
    case 30:
        if (possible)
            togglePlayback(true);
        break;
    case 31:
        if (possible)
            goTo(m_target->rangeStop());
        break;
    case 32: case 33: case 34: case 35:
        selectCamera(key - 32);
        break;
    default:
        break;
    }
}

// Ignores keys without a table entry, and a preset that is already set while nothing plays. During
// playback the same index is still passed on.
void VSCPanelController::presetSpeed(int key)
{
    const int count = m_target->speedCount();
    const int index = VSCControls::presetSpeedIndex(key, count);
    const bool running = m_target->playbackRunning();
    if (index < 0 || index >= count || (index == m_target->speedIndex() && !running))
        return;
    m_target->playbackSpeed(index);
    if (!running)
        m_target->showControllerPosition();
}

// Works as a toggle: with marks 0 to 500 and frame 120, the first press gives 120 to 500 and
// lights the lamp; the next finds a start above 0 and returns it to 0, lamp off. With the start at
// 0 and the frame at or past the stop, nothing changes.
void VSCPanelController::markIn()
{
    int start = m_target->rangeStart();
    const int stop = m_target->rangeStop();
    const int current = m_target->currentFrame();
    if (start == 0 && current < stop)
        start = current;
    else if (start > 0)
        start = 0;
    else
        return;
    m_target->showControllerPosition();
    m_target->setRange(start, stop);
    m_link->setMarkLamp(0, start != 0);
    m_target->showControllerMarkers();
}

// Mirror of markIn against the slider maximum: with maximum 999, range 120 to 999 and frame 400,
// the first press sets the stop to 400, the second back to 999. A frame at or before the start
// cannot become the stop.
void VSCPanelController::markOut()
{
    const int start = m_target->rangeStart();
    int stop = m_target->rangeStop();
    const int current = m_target->currentFrame();
    const int maximum = m_target->sliderMaximum();
    if (stop < maximum)
        stop = maximum;
    else if (start < current)
        stop = current;
    else
        return;
    m_target->showControllerPosition();
    m_target->setRange(start, stop);
    m_link->setMarkLamp(1, stop != maximum);
    m_target->showControllerMarkers();
}

void VSCPanelController::releasePlay()
{
    m_target->setPlayButton(0);
    if (m_link->isConnected())
        m_link->setModeLamps(0);
}

void VSCPanelController::goTo(int frame)
{
    m_target->stopPlaybackTimer();
    if (m_target->playbackRunning())
        m_target->stopPlayback();
    m_target->setCurrentFrame(frame);
    m_target->seekAndShow();
    releasePlay();
}

void VSCPanelController::pause()
{
    m_target->stopPlaybackTimer();
    if (m_target->playbackRunning())
        m_target->stopPlayback();
    m_target->seekAndShow();
    releasePlay();
}

// Either play key stops a running playback, whatever its direction; reversing from the keys takes
// a second press.
void VSCPanelController::togglePlayback(bool forward)
{
    m_target->stopPlaybackTimer();
    int mode = 0;
    if (m_target->playbackRunning()) {
        m_target->stopPlayback();
    } else {
        m_target->startPlayback(forward);
        m_target->startPlaybackTimer();
        mode = forward ? 2 : 1;
    }
    m_target->setPlayButton(mode);
    m_link->setModeLamps(mode);
}

void VSCPanelController::selectCamera(int camera)
{
    if (camera >= m_target->connectedCount() || camera == m_target->currentCamera())
        return;
    m_target->selectCamera(camera);
    m_link->showCameraPage(camera, m_target->cameraInfoText(), m_target->stateLabelText());
    if (m_target->camerasArmed())
        m_link->writeLine(QString(), 4);
}

void VSCPanelController::jogWheelCommand(uchar increment)
{
    if (m_target->connectedCount() < 1 || m_busy)
        return;
    if (m_target->acquisitionState() != 1 || m_target->playbackRunning())
        return;
    const int current = m_target->currentFrame();
    const int start = m_target->rangeStart();
    const int stop = m_target->rangeStop();
    // The upper limit is at least the start, since qBound needs ordered limits. With range 100 to
    // 200 and frame 198, a step of 5 lands on 200; a further forward step changes nothing and
    // returns below.
    const int frame = qBound(start, current + VSCControls::jogStep(increment), qMax(start, stop));
    if (frame == current)
        return;
    m_target->setCurrentFrame(frame);
    m_target->seekAndShow();
    m_target->setPlayButton(0);
    m_link->setModeLamps(0);
}

void VSCPanelController::stopShown()
{
    m_target->stopPlaybackTimer();
    if (m_target->playbackRunning()) {
        m_target->stopPlayback();
        m_target->seekAndShow();
    }
    releasePlay();
}

void VSCPanelController::shuttleRingCommand(uchar position)
{
    if (m_target->connectedCount() < 1 || !m_target->playbackPossible())
        return;
    const int d = VSCControls::shuttleOffset(position);
    if (d == 0) {
        stopShown();
        return;
    }
    const bool forward = d > 0;
    const int saved = m_target->speedIndex();
    // The ring's speed is set just for the start calls below and the previous index is put back at
    // the end, so shuttling leaves the selected speed unchanged.
    m_target->setSpeedIndex(VSCControls::shuttleSpeedIndex(d, m_target->speedCount()));
    if (m_target->playbackRunning() && m_target->playbackForward() != forward)
        stopShown();
    if (!m_target->playbackRunning() && m_target->acquisitionState() == 1) {
        m_target->startPlayback(forward);
        m_target->startPlaybackTimer();
        m_target->setPlayButton(forward ? 2 : 1);
        if (m_link->isConnected())
            m_link->setModeLamps(forward ? 2 : 1);
    }
    // Reached also when playback already runs in this direction or the state is not 1, where no
    // start happened above.
    m_target->startPlayback(forward);
    m_target->setSpeedIndex(saved);
}

void VSCPanelController::tBarCommand(uchar position, uchar range)
{
    if (m_target->connectedCount() < 1 || !m_target->playbackPossible() || m_tBarLocked)
        return;
    const int index = VSCControls::tbarSpeedIndex(position, range, m_target->speedCount());
    // A T-bar resting on the current speed does nothing while stopped; during playback the index
    // is passed on even if equal.
    if (index < 0 || (index == m_target->speedIndex() && !m_target->playbackRunning()))
        return;
    m_target->playbackSpeed(index);
}
