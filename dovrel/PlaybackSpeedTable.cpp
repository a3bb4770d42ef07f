/*
 * Fills a table of playback speeds in place, either by calculation or by copying one of five
 * constant tables, and looks rows up in it. build has to run first: it resets count, and entry and
 * indexOf trust count alone, so rows left over from a longer earlier table are never reached. A
 * build that finds nothing suitable leaves the table empty.
 */
#include "PlaybackSpeedTable.h"

#include <algorithm>
#include <iterator>

namespace {

struct FixedTable
{
    int fps;
    const PlaybackSpeedEntry* rows;
    int count;
};

// speed, step, hold1, hold2: each output frame is held hold1 or hold2 times
// so that the recorded rate comes out at the shown speed on the video output.
const PlaybackSpeedEntry k60[] = {
    {1, 1, 60, 1},     {2, 1, 30, 1},   {3, 1, 20, 1},    {3.5f, 1, 17, 1},  {4, 1, 15, 1},
    {4.5f, 1, 12, 15}, {5, 1, 12, 1},   {5.4f, 1, 11, 1}, {5.5f, 1, 10, 12}, {6, 1, 10, 1},
    {6.3f, 1, 9, 10},  {6.6f, 1, 9, 1}, {7, 1, 8, 9},     {7.5f, 1, 8, 1},   {8, 1, 7, 8},
    {8.5f, 1, 7, 1},   {9.2f, 1, 6, 7}, {10, 1, 6, 1},    {11, 1, 5, 6},     {12, 1, 5, 1},
    {14, 1, 4, 5},     {15, 1, 4, 1},   {17, 1, 3, 4},    {20, 1, 3, 1},     {24, 1, 2, 3},
    {30, 1, 2, 1},     {60, 1, 1, 1},   {80, 2, 2, 3},    {90, 3, 2, 1},     {120, 2, 1, 1},
    {180, 3, 1, 1},
};
// Three rows worked out for 50 frames per second: {10, 1, 5, 1} is 50 / 5 = 10; {20, 1, 2, 3}
// averages a hold of 2.5, and 50 / 2.5 = 20; {75, 3, 2, 1} is 50 * 3 / 2 = 75.
const PlaybackSpeedEntry k50[] = {
    {1, 1, 50, 1},    {2, 1, 25, 1},  {3, 1, 17, 1},   {3.8f, 1, 13, 1}, {4, 1, 12, 13},
    {4.5f, 1, 11, 1}, {5, 1, 10, 1},  {5.5f, 1, 9, 1}, {6, 1, 8, 9},     {6.25f, 1, 8, 1},
    {6.66f, 1, 7, 8}, {7, 1, 7, 1},   {7.7f, 1, 6, 7}, {8, 1, 6, 1},     {9, 1, 5, 6},
    {10, 1, 5, 1},    {11, 1, 4, 5},  {12, 1, 4, 1},   {14, 1, 3, 4},    {16, 1, 3, 1},
    {20, 1, 2, 3},    {25, 1, 2, 1},  {50, 1, 1, 1},   {66, 2, 2, 1},    {75, 3, 2, 1},
    {100, 2, 1, 1},   {150, 3, 1, 1}, {200, 4, 1, 1},
};
// Speeds 7, 8 and 9 share the same step and holds, since 30 / 4 = 7.5 and the next shorter hold
// already gives 10. Only the speed field tells these rows apart.
const PlaybackSpeedEntry k30[] = {
    {1, 1, 30, 1}, {2, 1, 15, 1}, {3, 1, 10, 1},  {4, 1, 8, 1},   {4.5f, 1, 7, 1},
    {5, 1, 6, 1},  {6, 1, 5, 1},  {7, 1, 4, 1},   {8, 1, 4, 1},   {9, 1, 4, 1},
    {10, 1, 3, 1}, {12, 1, 2, 3}, {15, 1, 2, 1},  {30, 1, 1, 1},  {45, 3, 2, 1},
    {60, 2, 1, 1}, {90, 3, 1, 1}, {120, 4, 1, 1}, {150, 5, 1, 1},
};
// Whole holds cannot hit every speed at this rate: the row shown as 12 holds 2 and really gives
// 12.5, the row shown as 8 gives 25 / 3 = 8.33.
const PlaybackSpeedEntry k25[] = {
    {1, 1, 25, 1}, {2, 1, 12, 1},  {3, 1, 8, 1},   {4, 1, 6, 1},   {5, 1, 5, 1},
    {6, 1, 4, 1},  {8, 1, 3, 1},   {12, 1, 2, 1},  {25, 1, 1, 1},  {50, 2, 1, 1},
    {75, 3, 1, 1}, {100, 4, 1, 1}, {125, 5, 1, 1}, {150, 6, 1, 1},
};
const PlaybackSpeedEntry k24[] = {
    {1, 1, 24, 1}, {2, 1, 12, 1}, {3, 1, 8, 1},  {4, 1, 6, 1},   {5, 1, 5, 1},
    {6, 1, 4, 1},  {8, 1, 3, 1},  {12, 1, 2, 1}, {24, 1, 1, 1},  {36, 3, 2, 1},
    {48, 2, 1, 1}, {72, 3, 1, 1}, {96, 4, 1, 1}, {120, 5, 1, 1}, {144, 6, 1, 1},
};

// The counts come from the arrays themselves, so a row can be added above without touching this
// list. The copy in build has no bound of its own: a table must stay within kCapacity.
const FixedTable kFixed[] = {
    {60, k60, int(std::size(k60))}, {50, k50, int(std::size(k50))}, {30, k30, int(std::size(k30))},
    {25, k25, int(std::size(k25))}, {24, k24, int(std::size(k24))},
};

} // namespace

void PlaybackSpeedTable::build(int fps, int buildMode, int multiplier)
{
    mode = buildMode;
    count = 0;
    if (buildMode == 0) {
        // Up to half the output rate every frame is shown; above it the step
        // grows by one per half rate. Rates under 2 would divide by zero:
        // they take a step that grows with every speed.
        const int half = std::max(fps / 2, 1);
        // A rate or multiplier of zero or less gives an empty table, and longer ones are cut at
        // the array's size. For fps 60 and multiplier 4 there are 240 rows: half is 30, so speeds
        // 1 to 30 get step 1, 31 to 60 step 2, and 240 gets 239 / 30 + 1 = 8.
        const int total = std::min(fps > 0 && multiplier > 0 ? fps * multiplier : 0, kCapacity);
        for (int i = 0; i < total; ++i)
            entries[count++] = PlaybackSpeedEntry{float(i + 1), i / half + 1, 1, 1};
    } else if (buildMode == 1) {
        for (const FixedTable& t : kFixed) {
            if (t.fps == fps) {
                std::copy(t.rows, t.rows + t.count, entries);
                count = t.count;
                break;
            }
        }
    }
}

const PlaybackSpeedEntry* PlaybackSpeedTable::entry(int index) const
{
    if (index < 0 || index >= count) return nullptr;
    return &entries[index];
}

int PlaybackSpeedTable::indexOf(float speed) const
{
    // The comparison is exact, so pass a speed taken from a row, not a computed one. A result of 0
    // can also mean no match or an empty table, for which entry(0) returns null.
    for (int i = 0; i < count; ++i)
        if (entries[i].speed == speed) return i;
    return 0;
}
