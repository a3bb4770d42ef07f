#pragma once

// The worker that paces Trelvan's pictures: in live mode it asks the window
// for a fresh live image, in playback mode it steps through the recording.
// Each new picture is announced with refreshedImage; the GUI thread hands it
// to the view.

#include <QThread>

class MainWindow;

class CamThread : public QThread
{
    Q_OBJECT
public:
    explicit CamThread(QObject* parent = nullptr);
    ~CamThread() override;

    void setOwner(MainWindow* owner) { m_owner = owner; }
    void start(bool playback, bool forward);
    // Waits for the loop to end; never called while the caller holds the
    // window's camera mutex, since a live step may be waiting for it.
    void stop();
    bool isPlayback() const { return m_playback; }
    bool isForward() const { return m_forward; }

signals:
    void playbackStop();
    void refreshedImage();

protected:
    void run() override;

private:
    MainWindow* m_owner = nullptr;
    bool m_playback = false;
    bool m_forward = false;
};
