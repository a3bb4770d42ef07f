#include "DVPlaybackClock.h"

#include "QMultiCameraMgr.h"

DVPlaybackClock::DVPlaybackClock(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(IdleIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &DVPlaybackClock::tick);
}

int DVPlaybackClock::intervalMs(double speed, int step)
{
    if (!(speed > 0)) return IdleIntervalMs;
    return int(step * 1000.0 / speed + 0.5);
}

int DVPlaybackClock::tickPosition(int current, int direction, int step, int start, int stop, bool loop, bool* ended)
{
    if (ended) *ended = false;
    if (direction != 1 && direction != 2) return current;
    const int next = direction == 2 ? current + step : current - step;
    if (next >= start && next <= stop) return next;
    if (loop) return next > stop ? start : stop;
    // The last frame shown stays: the position does not run off.
    if (ended) *ended = true;
    return current;
}

int DVPlaybackClock::stepPosition(int code, int current, int start, int stop)
{
    switch (code) {
    case First: return start;
    case Previous: return current - 1 < start ? stop : current - 1;
    case Next: return current + 1 > stop ? start : current + 1;
    case Last: return stop;
    default: return current;
    }
}

void DVPlaybackClock::setRange(int start, int stop)
{
    m_start = start;
    m_stop = stop;
}

void DVPlaybackClock::startPlayback(bool forward, double speed, int step)
{
    m_timer.setInterval(intervalMs(speed, step));
    m_direction = forward ? 2 : 1;
    m_step = step > 0 ? step : 1;
}

void DVPlaybackClock::stopPlayback(bool resetPosition)
{
    if (resetPosition) m_current = 0;
    m_direction = 0;
}

void DVPlaybackClock::navigate(int code)
{
    if (isPlaying()) stopPlayback(false);
    if (code != First && code != Previous && code != Next && code != Last) return;
    m_current = stepPosition(code, m_current, m_start, m_stop);
    emit showFrame(m_current);
}

void DVPlaybackClock::tick()
{
    if (isPlaying()) {
        bool ended = false;
        m_current = tickPosition(m_current, m_direction, m_step, m_start, m_stop, m_loop, &ended);
        if (ended) {
            stopPlayback(false);
            m_timer.stop();
            emit playbackEnded();
        }
    }
    emit showFrame(m_current);
}

int DVPlaybackClock::loadFrame(QMultiCameraMgr& manager, int frame, bool liveImage)
{
    CamDevice* camera = manager.camera(-1);
    if (!camera) return ZQ_ERR_HANDLE;
    const int result =
        liveImage ? camera->grabLiveImage(0) : camera->readFrame(uint32_t(frame < 0 ? 0 : frame));
    if (result != 0) return result; // the last picture stays on screen
    manager.refreshCurrentDisplay();
    return 0;
}
