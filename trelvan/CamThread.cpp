#include "CamThread.h"

#include "MainWindow.h"
#include "Utilities.h"

#include <cmath>

CamThread::CamThread(QObject* parent) : QThread(parent) {}

CamThread::~CamThread()
{
    requestInterruption();
    wait();
}

void CamThread::start(bool playback, bool forward)
{
    m_playback = playback;
    m_forward = forward;
    QThread::start(QThread::InheritPriority);
}

void CamThread::stop()
{
    requestInterruption();
    wait();
}

void CamThread::run()
{
    if (isInterruptionRequested() || !m_owner) return;
    while (!isInterruptionRequested()) {
        if (!m_playback) {
            if (m_owner->Preview()) emit refreshedImage();
        } else {
            const bool ok = m_forward ? m_owner->NextFrame() : m_owner->PreviousFrame();
            // At the end the GUI thread stops us; until then we keep asking,
            // which costs nothing since the step refuses at once.
            if (ok)
                emit refreshedImage();
            else
                emit playbackStop();
        }
        const double delay = m_owner->currentFrameDelay();
        if (delay > 0.0) {
            const double us = std::floor(delay * 1000000.0 + 0.5);
            // Waits in slices, so that a stop never waits out a slow playback.
            uint32_t left = us > 4.0e9 ? 4000000000u : uint32_t(us);
            while (left > 0 && !isInterruptionRequested()) {
                const uint32_t slice = left > 20000 ? 20000 : left;
                preciseWaitMicroseconds(slice);
                left -= slice;
            }
        } else if (m_playback) {
            // A refused playback step with no delay would spin; yield the core.
            msleep(1);
        }
    }
}
