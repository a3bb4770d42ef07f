#pragma once

// The arithmetic of playback from camera memory that the main window's
// playback timer runs on: the tick interval of a speed entry, the position
// after one tick, and where the playback bar's frame steps lead. The window
// owns the timer and the frame display (MainWindowPlayback.cpp); nothing here
// keeps state or touches a camera.

class DVPlaybackClock
{
public:
    // The timer's pace until playback starts (it refreshes the live view
    // while armed).
    static constexpr int IdleIntervalMs = 50;

    // The playback bar's navigation codes that move the position.
    enum Step
    {
        First = 0,
        Previous = 1,
        Next = 5,
        Last = 6,
    };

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
};
