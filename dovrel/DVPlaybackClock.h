#pragma once

// The pace and position of playback from camera memory: a repeating timer
// that ticks every 50 ms until playback starts (refreshing the live view
// while armed) and then once per frame step at the chosen speed, the
// playback range between the start and stop markers, and the frame steps
// of the playback bar. It touches no camera: each position to show is
// reported through showFrame, and loadFrame brings that frame in.

#include <QObject>
#include <QTimer>

class QMultiCameraMgr;

class DVPlaybackClock : public QObject
{
    Q_OBJECT
public:
    static constexpr int IdleIntervalMs = 50;

    // The playback bar's navigation codes that move the position.
    enum Step
    {
        First = 0,
        Previous = 1,
        Next = 5,
        Last = 6,
    };

    explicit DVPlaybackClock(QObject* parent = nullptr);

    // Milliseconds between ticks for a speed entry (frames per second and
    // frames per tick): int(step x 1000 / speed + 0.5); the idle interval
    // for a speed that is not positive.
    static int intervalMs(double speed, int step);

    // The position after one tick of playback in direction (1 backward, 2
    // forward) by step frames inside [start, stop]: wrapping to the other
    // marker with loop; without loop past a marker ended is set and the
    // position stays.
    static int tickPosition(int current, int direction, int step, int start, int stop, bool loop, bool* ended);
    // The position a navigation code (First, Previous, Next, Last) moves to,
    // wrapping inside the markers; current for any other code.
    static int stepPosition(int code, int current, int start, int stop);

    void setRange(int start, int stop);
    int startMarker() const { return m_start; }
    int stopMarker() const { return m_stop; }
    void setCurrent(int frame) { m_current = frame; }
    int current() const { return m_current; }
    void setLoop(bool loop) { m_loop = loop; }
    // 0 stopped, 1 backward, 2 forward.
    int direction() const { return m_direction; }
    bool isPlaying() const { return m_direction != 0; }
    QTimer& timer() { return m_timer; }

    void startPlayback(bool forward, double speed, int step);
    // Stops playing (the timer keeps its pace for the live view); with
    // resetPosition the position returns to frame 0.
    void stopPlayback(bool resetPosition);
    // First, previous, next or last frame: stops playing, wraps inside the
    // markers and reports the new position.
    void navigate(int code);

    // The current camera's frame for the view: a live image while armed or
    // for a camera that plays out on its own output, else frame `frame` of
    // the recording; then the display bytes. 0 on success.
    static int loadFrame(QMultiCameraMgr& manager, int frame, bool liveImage);

public slots:
    // One tick: the next position while playing, then the frame to show.
    void tick();

signals:
    void showFrame(int frame);
    // Forward or backward playback ran off its range without loop.
    void playbackEnded();

private:
    QTimer m_timer;
    int m_start = 0;
    int m_stop = 0;
    int m_current = 0;
    int m_direction = 0;
    int m_step = 1;
    bool m_loop = false;
};
