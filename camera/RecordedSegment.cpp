/*
 * Edits and queries go to the bank that current names, and a value above 1 counts as bank 1. Each
 * recording carries its own settings copy, which supplies its address, length and the figures
 * shown to the user. Adding and removing also adjust that bank's selected index, which
 * selectedSegment later turns into a pointer. Stored lists arrive as plain arrays and are put in
 * address order separately, without touching the banks.
 */
#include "RecordedSegment.h"

#include "CameraMath.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

RecordedSegment* SegmentBanks::addSegment(uint64_t start, const SettingsBlock& settings,
                                          uint32_t frameSize, uint32_t firstIndex)
{
    auto segment = std::make_unique<RecordedSegment>();
    segment->settings = settings;
    segment->settings.setStartAddress(start);
    segment->settings.frameBytes = frameSize;
    segment->settings.firstFrameIndex = firstIndex;
    // Taken before the move empties the unique_ptr. It stays valid while the list grows, since
    // growth moves the owners and not the segments, and dies with removeAt or a clear.
    RecordedSegment* added = segment.get();
    const uint32_t bank = std::min(current, 1u);
    list[bank].push_back(std::move(segment));
    selected[bank] = uint32_t(list[bank].size() - 1);
    return added;
}

RecordedSegment* SegmentBanks::selectedSegment() const
{
    const uint32_t bank = std::min(current, 1u);
    // The index is unsigned here but callers have stored -1 in it before.
    const int index = std::max(0, int(selected[bank]));
    // An empty bank gives null, so callers must check.
    return at(bank, index);
}

bool SegmentBanks::removeAt(int index)
{
    const uint32_t bank = std::min(current, 1u);
    if (index < 0 || index >= count(bank)) return false;
    list[bank].erase(list[bank].begin() + index);
    // Counted after the erase: with three entries and index 2 selected, removing one leaves two,
    // and the selection drops to 1.
    const int remaining = count(bank);
    if (remaining < 2)
        selected[bank] = 0;
    else if (int(selected[bank]) > remaining - 1)
        selected[bank] = uint32_t(remaining - 1);
    return true;
}

bool SegmentBanks::updateSegment(int index, const SettingsBlock& settings, uint32_t frameSize)
{
    RecordedSegment* segment = at(std::min(current, 1u), index);
    if (!segment) return false;
    // Saved first because the assignment below overwrites the whole block, and a recording must
    // keep its place in the bank. A zero frameSize leaves the frame size that came with the new
    // settings.
    const uint64_t start = segment->startAddress();
    const uint32_t first = segment->firstIndex();
    segment->settings = settings;
    segment->settings.setStartAddress(start);
    segment->settings.firstFrameIndex = first;
    if (frameSize) segment->settings.frameBytes = frameSize;
    return true;
}

void SegmentBanks::clearBank(uint32_t bank)
{
    if (bank > 1) return;
    list[bank].clear();
    selected[bank] = 0;
}

bool SegmentBanks::segmentInfo(int index, SegmentInfo& info) const
{
    const uint32_t bank = std::min(current, 1u);
    const RecordedSegment* segment = at(bank, index);
    if (!segment) return false;
    const SettingsBlock& s = segment->settings;
    info.word428 = s.segmentWord;
    info.frames = s.frames;
    info.preTrigger = s.preTrigger;
    info.fps = rateFromPeriod(s.periodNs);
    info.exposureUs = s.exposureNs / 1000;
    info.width = s.roiWidth;
    info.height = s.roiHeight;
    info.bitsPerPixel = s.bitsPerPixel;
    // An end at or below the start counts as size 0, which avoids an unsigned wrap here and a
    // division by zero below.
    const uint64_t size = bankEnd[bank] > bankStart[bank] ? bankEnd[bank] - bankStart[bank] : 0;
    if (size) {
        info.share = double(segment->byteLength()) / double(size);
        // For a bank from 1000 to 5000, a recording at 2000 gives 0.25. The signed cast makes a
        // start below the bank negative instead of huge.
        info.position = double(int64_t(segment->startAddress() - bankStart[bank])) / double(size);
    } else {
        info.share = info.position = 0.0;
    }
    return true;
}

void sortStoredSegments(SettingsBlock* blocks, uint8_t* sections, uint32_t count)
{
    // Neighbour swaps until a pass swaps nothing: the lists are short and
    // mostly in order already, and equal addresses keep the SDK's order.
    bool swapped = true;
    while (swapped && count > 1) {
        swapped = false;
        for (uint32_t i = 0; i + 1 < count; ++i) {
            // Equal addresses must not swap, or the passes would never end.
            if (blocks[i].startAddress() <= blocks[i + 1].startAddress()) continue;
            std::swap(blocks[i], blocks[i + 1]);
            if (sections) {
                uint8_t* a = sections + size_t(i) * kBrocSectionTableBytes;
                std::swap_ranges(a, a + kBrocSectionTableBytes, a + kBrocSectionTableBytes);
            }
            swapped = true;
        }
    }
}

QString RecordedSegment::infoText() const
{
    const uint32_t period = settings.periodNs;
    if (period == 0) return QString();
    const uint32_t exposure = settings.exposureNs;
    // The angle is the exposed part of the period: 5 ms of 20 ms gives 90 degrees.
    const uint32_t fps = rateFromPeriod(period);
    // 64-bit: an exposure above 11.9 ms times 360 does not fit 32 bits.
    const uint32_t angle = uint32_t(uint64_t(exposure) * 360 / period);
    // Below 0.5 frames per second the rounded rate is 0; the durations then
    // come from the period itself.
    const double seconds =
        fps ? double(settings.frames) / fps : double(settings.frames) * period / 1e9;
    const double preSeconds =
        fps ? double(settings.preTrigger) / fps : double(settings.preTrigger) * period / 1e9;
    // Each arg fills the lowest marker left, so the calls must follow the numbering.
    return QCoreApplication::translate(
               "RecordedSegment", "(%1x%2)\n%3 s (%4 s pre-trigger)\n%5 fps - %6\u00ba (%7 us)")
        .arg(settings.roiWidth)
        .arg(settings.roiHeight)
        .arg(seconds, 0, 'f', 3)
        .arg(preSeconds, 0, 'f', 2)
        .arg(fps)
        .arg(angle)
        .arg(exposure / 1000);
}
