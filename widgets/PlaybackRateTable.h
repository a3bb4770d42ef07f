#pragma once

// The playback speeds offered beside the slider: frames per second shown
// and the number of frames advanced per step.
struct PlaybackRate
{
    int fps;
    int step;
};

struct PlaybackRateTable
{
    static constexpr int Count = 16;

    static constexpr PlaybackRate entries[Count] = {
        {1, 1},  {2, 1},  {3, 1},  {4, 1},  {5, 1},  {6, 1},  {8, 1},  {10, 1},
        {12, 1}, {15, 1}, {20, 2}, {24, 2}, {25, 5}, {30, 3}, {50, 5}, {60, 4},
    };

    // Callers pass indices read back from settings and buttons: anything out
    // of range lands on the nearest entry instead of reading past the table.
    static constexpr int clampIndex(int index)
    {
        return index < 0 ? 0 : (index >= Count ? Count - 1 : index);
    }
    static constexpr PlaybackRate at(int index) { return entries[clampIndex(index)]; }
};
