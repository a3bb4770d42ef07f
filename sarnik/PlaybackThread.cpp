#include "PlaybackThread.h"

#include "MainWindow.h"
#include "Utilities.h"

#include <QMetaObject>

PlaybackThread::PlaybackThread(QObject* parent) : QThread(parent) {}

PlaybackThread::~PlaybackThread()
{
    stop();
}

void PlaybackThread::start(bool forward)
{
    m_forward = forward;
    QThread::start(QThread::InheritPriority);
}

void PlaybackThread::stop()
{
    if (!isRunning()) return;
    requestInterruption();
    wait();
}

void PlaybackThread::makeStep(bool forward, quint64 serial)
{
    // A request still queued when the thread was stopped must not move the
    // frame after playback has ended.
    if (!isRunning() || isInterruptionRequested() || !m_owner) return;
    const bool made = forward ? m_owner->NextFrame() : m_owner->PreviousFrame();
    const double remaining = m_owner->remainingWait();
    QMutexLocker locker(&m_lock);
    m_made = made;
    m_remaining = remaining;
    m_doneSerial = serial;
    m_stepDone.wakeAll();
}

void PlaybackThread::run()
{
    while (!isInterruptionRequested()) {
        quint64 serial;
        {
            QMutexLocker locker(&m_lock);
            serial = ++m_serial;
        }
        QMetaObject::invokeMethod(this, "makeStep", Qt::QueuedConnection, Q_ARG(bool, m_forward),
                                  Q_ARG(quint64, serial));
        bool made = false;
        double remaining = 0.0;
        {
            QMutexLocker locker(&m_lock);
            while (m_doneSerial != serial && !isInterruptionRequested())
                m_stepDone.wait(&m_lock, 1);
            if (m_doneSerial != serial) return;
            made = m_made;
            remaining = m_remaining;
        }
        if (!made) {
            emit playbackStop();
            // The GUI thread stops us in answer; until then there is nothing to do.
            while (!isInterruptionRequested())
                msleep(1);
            return;
        }
        emit refreshImage();
        // Waited out in slices so that a stop is seen within a millisecond.
        const double until = performanceSeconds() + remaining;
        while (remaining > 0.0 && !isInterruptionRequested()) {
            const double left = until - performanceSeconds();
            if (left <= 0.0) break;
            preciseWaitMicroseconds(uint32_t(qMin(left, 0.001) * 1e6 + 0.5));
        }
    }
}
