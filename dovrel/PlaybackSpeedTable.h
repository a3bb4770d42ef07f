#pragma once

// Playback speeds of Dovrel's playback bar: generated for cameras whose
// playback the program paces itself, or one of the fixed tables for cameras
// that play back to their own video output.
struct PlaybackSpeedEntry
{
    float speed = 0.0f; // recorded frames per second shown to the user
    int step = 1;       // frames advanced per playback tick
    int hold1 = 1;      // hold counts for a camera that plays back by itself
    int hold2 = 1;
};
static_assert(sizeof(PlaybackSpeedEntry) == 16, "one table row is 16 bytes");

struct PlaybackSpeedTable
{
    static constexpr int kCapacity = 2048;

    int count = 0;
    int mode = 0; // 0 generated, 1 fixed
    PlaybackSpeedEntry entries[kCapacity];

    // mode 0: fps x multiplier speeds from 1 upward; mode 1: the fixed table
    // of the output rate fps (60, 50, 30, 25 or 24), empty for any other.
    void build(int fps, int mode, int multiplier);
    // Null when index is outside the table.
    const PlaybackSpeedEntry* entry(int index) const;
    // First index with exactly this speed, 0 when none.
    int indexOf(float speed) const;
};
