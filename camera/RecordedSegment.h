#pragma once

// One recording in a camera's memory bank or on its storage card, and the
// two ordered lists of them that a camera keeps (bank 0 camera memory, bank 1
// SSD or SD card).

#include "CamHandle.h"
#include "SettingsBlock.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

constexpr int kBrocSectionCount = kBrocSectionTableBytes / int(sizeof(BrocSection)); // 256
constexpr uint32_t kOriginMemory = 0;
constexpr uint32_t kOriginStorage = 5;

struct RecordedSegment
{
    // The snapshot comes first: callers hand its address to the SDK.
    SettingsBlock settings;
    BrocSection sections[kBrocSectionCount] = {};

    uint64_t startAddress() const { return settings.startAddress(); }
    uint32_t frameSize() const { return settings.frameBytes; }
    uint32_t frames() const { return settings.frames; }
    uint32_t firstIndex() const { return settings.firstFrameIndex; }
    // Bytes the recording occupies, 64-bit: frames x frame size passes 4 GiB easily.
    uint64_t byteLength() const { return uint64_t(settings.frames) * settings.frameBytes; }
    uint64_t endAddress() const { return startAddress() + byteLength(); }

    // Size, duration, pre-trigger, rate, shutter angle and exposure in three
    // lines; empty for a snapshot without a period.
    QString infoText() const;
};
static_assert(sizeof(RecordedSegment) == 1024 + 4096, "snapshot and section table");

// What the acquisition strip shows about one recording.
struct SegmentInfo
{
    uint32_t word428 = 0;
    uint32_t frames = 0;
    uint32_t preTrigger = 0;
    uint32_t fps = 0;
    uint32_t exposureUs = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 0;
    double share = 0.0;    // of the bank the recording occupies
    double position = 0.0; // of its start in the bank
};

class SegmentBanks
{
public:
    SegmentBanks() = default;
    ~SegmentBanks() = default; // the lists own their segments
    Q_DISABLE_COPY(SegmentBanks)

    // Appends a copy of settings with the start address, frame size and first
    // index set, and selects it.
    RecordedSegment* addSegment(uint64_t start, const SettingsBlock& settings, uint32_t frameSize,
                                uint32_t firstIndex);
    RecordedSegment* selectedSegment() const;
    bool removeAt(int index);
    bool updateSegment(int index, const SettingsBlock& settings, uint32_t frameSize);
    void clearMemoryBank() { clearBank(0); }
    void clearSsdBank() { clearBank(1); }
    void clearBank(uint32_t bank);
    bool segmentInfo(int index, SegmentInfo& info) const;

    int count(uint32_t bank) const { return bank < 2 ? int(list[bank].size()) : 0; }
    int count() const { return count(current); }
    RecordedSegment* last(uint32_t bank) const
    {
        return count(bank) ? list[bank].back().get() : nullptr;
    }
    RecordedSegment* at(uint32_t bank, int index) const
    {
        return index >= 0 && index < count(bank) ? list[bank][size_t(index)].get() : nullptr;
    }

    std::vector<std::unique_ptr<RecordedSegment>> list[2];
    uint32_t selected[2] = {0, 0};
    uint64_t bankStart[2] = {0, 0};
    uint64_t bankEnd[2] = {0, 0};
    uint32_t current = 0; // 0 camera memory, 1 SSD or SD card

    // Entries of the current bank (negative index taken as 0; null past the end).
    RecordedSegment* segmentAt(int index) const { return at(current, std::max(index, 0)); }
    int segmentCount() const { return count(); }
    int currentBankCount() const { return count(); }
};

// Orders a stored list by start address, ascending, moving each snapshot's
// section table (4096 bytes each, may be null) with it. Stable.
void sortStoredSegments(SettingsBlock* blocks, uint8_t* sections, uint32_t count);
