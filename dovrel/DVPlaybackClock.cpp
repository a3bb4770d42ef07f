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
    switch (code) {
    case First:
        m_current = m_start;
        break;
    case Previous:
        m_current = m_current - 1 < m_start ? m_stop : m_current - 1;
        break;
    case Next:
        m_current = m_current + 1 > m_stop ? m_start : m_current + 1;
        break;
    case Last:
        m_current = m_stop;
        break;
    default:
        return;
    }
    emit showFrame(m_current);
}

void DVPlaybackClock::tick()
{
    if (isPlaying()) {
        const int next = m_direction == 2 ? m_current + m_step : m_current - m_step;
        if (next >= m_start && next <= m_stop) {
            m_current = next;
        } else if (m_loop) {
            m_current = next > m_stop ? m_start : m_stop;
        } else {
            // The last frame shown stays: the position does not run off.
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
