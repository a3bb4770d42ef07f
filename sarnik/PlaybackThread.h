#pragma once

// Paces continuous playback. The steps themselves touch the window and the
// frame sources, so each one runs on the GUI thread: the thread asks for a
// step with a queued call and waits for its result, watching for
// interruption all the while so that stopping it from a GUI slot can never
// lock.

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

class MainWindow;

class PlaybackThread : public QThread
{
    Q_OBJECT
public:
    explicit PlaybackThread(QObject* parent = nullptr);
    ~PlaybackThread() override;

    void setOwner(MainWindow* owner) { m_owner = owner; }
    void start(bool forward);
    // GUI thread only: requests interruption and waits for the end.
    void stop();
    bool isForward() const { return m_forward; }

signals:
    void playbackStop();
    void refreshImage();

protected:
    void run() override;

private slots:
    void makeStep(bool forward, quint64 serial);

private:
    MainWindow* m_owner = nullptr;
    bool m_forward = false;

    QMutex m_lock;
    QWaitCondition m_stepDone;
    quint64 m_serial = 0;     // step asked for last (thread side)
    quint64 m_doneSerial = 0; // step answered last (GUI side)
    bool m_made = false;
    double m_remaining = 0.0;
};
