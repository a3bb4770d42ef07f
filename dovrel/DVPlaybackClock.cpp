/*
 * Computes timer intervals and frame positions from the arguments alone, with both markers counted
 * as part of the range.
 */
#include "DVPlaybackClock.h"

int DVPlaybackClock::intervalMs(double speed, int step)
{
    // Written as a negated test so that NaN takes this branch too.
    if (!(speed > 0)) return IdleIntervalMs;
    return int(step * 1000.0 / speed + 0.5);
}

int DVPlaybackClock::tickPosition(int current, int direction, int step, int start, int stop, bool loop, bool* ended)
{
    if (ended) *ended = false;
    if (direction != 1 && direction != 2) return current;
    const int next = direction == 2 ? current + step : current - step;
    if (next >= start && next <= stop) return next;
    // With markers 10 and 20, step 3 forward from 19 gives 22 and lands on 10; the overshoot is
    // not carried over.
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
