#pragma once

// The camera's 1024-byte settings record, exchanged whole with the SDK and
// stored whole in segments and layout files. Only the words named here are
// addressed by offset; every other byte belongs to the SDK and is copied as is.

#include <cstddef>
#include <cstdint>
#include <cstring>

struct SettingsBlock
{
    static constexpr uint32_t kSize = 1024;

    uint32_t size = 0;            // 0: 1024, set before every read
    uint8_t sdk4[12] = {};        // 4
    uint32_t roiX = 0;            // 16, pixels
    uint32_t roiY = 0;            // 20
    uint32_t roiWidth = 0;        // 24
    uint32_t roiHeight = 0;       // 28
    uint8_t sdk32[4] = {};        // 32
    uint32_t binning = 0;         // 36
    uint8_t sdk40[4] = {};        // 40
    uint32_t bitsPerPixel = 0;    // 44, of delivered images
    uint8_t sdk48[380] = {};      // 48
    uint32_t segmentWord = 0;     // 428, first word of a segment's information
    uint32_t brocLength = 0;      // 432, frames per BROC section
    uint8_t sdk436[16] = {};      // 436
    uint32_t frames = 0;          // 452, record length
    uint32_t preTrigger = 0;      // 456, frames
    uint8_t sdk460[76] = {};      // 460
    uint32_t firstFrameIndex = 0; // 536, oldest frame of the circular recording
    uint32_t startAddressLow = 0; // 540, start address in camera memory (u64, unaligned)
    uint32_t startAddressHigh = 0;
    uint32_t brocTotalLength = 0; // 548, frames
    uint8_t sdk552[232] = {};     // 552
    uint32_t origin = 0;          // 784: 0 camera memory, 5 SSD or SD card
    uint8_t sdk788[32] = {};      // 788
    uint32_t exposureNs = 0;      // 820
    uint32_t periodNs = 0;        // 824
    uint8_t sdk828[104] = {};     // 828
    uint32_t frameBytes = 0;      // 932, bytes per frame in camera memory
    uint8_t sdk936[8] = {};       // 936
    uint32_t storedState = 0;     // 944: 2 on the last stored entry = not listed
    uint8_t sdk948[76] = {};      // 948

    uint64_t startAddress() const { return uint64_t(startAddressHigh) << 32 | startAddressLow; }
    void setStartAddress(uint64_t address)
    {
        startAddressLow = uint32_t(address);
        startAddressHigh = uint32_t(address >> 32);
    }
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(this); }
    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(this); }
};

static_assert(sizeof(SettingsBlock) == 1024, "the SDK exchanges exactly 1024 bytes");
static_assert(offsetof(SettingsBlock, roiX) == 16 && offsetof(SettingsBlock, roiY) == 20 &&
                  offsetof(SettingsBlock, roiWidth) == 24 &&
                  offsetof(SettingsBlock, roiHeight) == 28,
              "ROI words");
static_assert(offsetof(SettingsBlock, binning) == 36, "binning");
static_assert(offsetof(SettingsBlock, bitsPerPixel) == 44, "bits per pixel");
static_assert(offsetof(SettingsBlock, segmentWord) == 428, "segment word");
static_assert(offsetof(SettingsBlock, brocLength) == 432, "BROC length");
static_assert(offsetof(SettingsBlock, frames) == 452 && offsetof(SettingsBlock, preTrigger) == 456,
              "record length and pre-trigger");
static_assert(offsetof(SettingsBlock, firstFrameIndex) == 536, "first frame index");
static_assert(offsetof(SettingsBlock, startAddressLow) == 540, "start address");
static_assert(offsetof(SettingsBlock, brocTotalLength) == 548, "BROC total length");
static_assert(offsetof(SettingsBlock, origin) == 784, "origin");
static_assert(offsetof(SettingsBlock, exposureNs) == 820 && offsetof(SettingsBlock, periodNs) == 824,
              "exposure and period");
static_assert(offsetof(SettingsBlock, frameBytes) == 932, "frame size");
static_assert(offsetof(SettingsBlock, storedState) == 944, "stored state");
