// What the multi-camera pad needs of a camera beyond the common object: gamma
// and colour matrix kept around look-up-table changes, limits searched over
// several cameras, the card list rebuilt with each configuration, camera-side
// playback and SDI output, and saving a recording to the SD card.

#include "CamDevice.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t kPlaybackRangeRegister = 0x8403001C;
constexpr int kListCapacity = 256;

} // namespace

// ---- gamma and colour matrix ---------------------------------------------------

int CamDevice::saveGamma()
{
    const uint32_t gamma = parameter(ZQP_GAMMA);
    const uint32_t gamma1 = parameter(ZQP_GAMMA1);
    savedGamma = int32_t(gamma);
    savedGammaLimit = int32_t(std::min(gamma, gamma1));
    return savedGamma;
}

void CamDevice::storedGamma(int& limit, int& gamma) const
{
    limit = savedGammaLimit;
    gamma = savedGamma;
}

void CamDevice::setGammaNeutral()
{
    setParameter(ZQP_GAMMA, 10);
    setParameter(ZQP_GAMMA1, 10);
}

void CamDevice::restoreGamma()
{
    setParameter(ZQP_GAMMA, uint32_t(savedGamma));
    setParameter(ZQP_GAMMA1, uint32_t(savedGammaLimit));
}

void CamDevice::saveColorMatrix()
{
    for (uint32_t i = 0; i < 9; ++i)
        savedColorMatrix[i] = parameter(ZQP_WB_11 + i);
}

void CamDevice::restoreColorMatrix()
{
    for (uint32_t i = 0; i < 9; ++i)
        setParameter(ZQP_WB_11 + i, savedColorMatrix[i]);
}

// ---- limits and capabilities ------------------------------------------------------

bool CamDevice::minExposureMax(int& minimum, uint32_t periodNs)
{
    // The block derives the longest exposure from the period; we borrow the
    // period for the reading and give the camera its own back.
    // At its own period the camera is asked nothing: it writes no period.
    const uint32_t own = parameter(ZQP_PERIOD);
    const bool borrow = periodNs != 0 && periodNs != own;
    if (borrow)
        setParameter(ZQP_PERIOD, periodNs);
    const uint32_t value = parameter(ZQP_EXPOSURE_MAX);
    if (borrow)
        setParameter(ZQP_PERIOD, own);
    if (minimum == 0 || int64_t(minimum) > int64_t(value)) {
        minimum = int(value);
        return true;
    }
    return false;
}

bool CamDevice::minMaxFrameRate(int& minimum, bool streaming)
{
    const uint32_t m = maxFrameRate(streaming);
    if (minimum == 0 || int64_t(minimum) > int64_t(m)) {
        minimum = int(m);
        return true;
    }
    return false;
}

void CamDevice::colorTemperatureRange(int& first, int& last) const
{
    first = last = 0;
    if (!wbCalibration.isValid()) return;
    uint32_t kelvin[4] = {};
    wbCalibration.temperatures(kelvin);
    first = int(kelvin[0]);
    last = int(kelvin[3]);
}

int CamDevice::boardTemperature()
{
    return int(parameter(ZQP_BOARD_TEMP));
}

int CamDevice::hasTemperature()
{
    return int(info(ZQI_TEMPERATURE));
}

int CamDevice::hasDeflicker()
{
    return int(info(ZQI_DEFLICKER));
}

int CamDevice::hasHubSyncInput()
{
    return int(info(ZQI_HUB_SYNC));
}

bool CamDevice::hasSdCard() const
{
    return desc.ssdSize() != 0 && desc.firmware1 > 201;
}

bool CamDevice::supportsCompressedImages() const
{
    return (desc.optionBits & (1u << 6)) != 0;
}

// ---- recording set-up -----------------------------------------------------------------

void CamDevice::setupRecording(bool reset, bool erase)
{
    if (reset)
        readSettings();
    else
        writeSettings();
    if (!hasSsd()) return;
    if (erase) {
        // The card is empty afterwards; a list that still named its
        // recordings would offer them for loading.
        if (eraseSsdSegments() == 0) banks.clearSsdBank();
        return;
    }
    banks.current = 1;
    std::vector<SettingsBlock> blocks(kListCapacity);
    std::vector<uint8_t> sections(size_t(kListCapacity) * kBrocSectionTableBytes);
    uint32_t count = kListCapacity;
    if (readSegmentList(1, blocks.data(), sections.data(), count) == 0)
        takeStoredList(blocks.data(), sections.data(), std::min<uint32_t>(count, kListCapacity));
    banks.current = 0;
}

int CamDevice::restoreMemoryRecording()
{
    std::vector<SettingsBlock> blocks(kListCapacity);
    uint32_t count = kListCapacity;
    const int result = readSegmentList(0, blocks.data(), nullptr, count);
    if (result != 0) return result;
    count = std::min<uint32_t>(count, kListCapacity);
    // Older firmware lists the recording in progress as its last entry.
    if (desc.firmware1 < 169 && count >= 2) --count;
    for (uint32_t i = 0; i < count; ++i) {
        if (blocks[i].startAddress() == 0) continue;
        // Taken as a memory recording for the moment of loading only: the
        // bank lists stay as the configuration left them.
        SettingsBlock recording = blocks[i];
        recording.origin = kOriginMemory;
        loadSettingsBlock(recording);
        preparePlayback(false);
        break;
    }
    return 0;
}

// ---- camera-side playback and SDI output ----------------------------------------------------

int CamDevice::playBack(uint32_t mode, uint64_t address, uint32_t count, uint32_t first,
                        uint32_t last)
{
    return CamHandle::playBack(mode, uint32_t(address), uint32_t(address >> 32), count, first,
                               last);
}

int CamDevice::showFrameOnVideo(int index)
{
    const uint64_t n = frames;
    uint64_t f = uint64_t(std::max(index, 0)) + firstOffset;
    if (n && f >= n) f -= n;
    const uint64_t bank0 = banks.bankStart[0];
    return readToVideo(uint32_t(bank0), uint32_t(bank0 >> 32), uint32_t(f));
}

int CamDevice::centerRoi(int& w, int& h)
{
    int x = (int(parameter(ZQP_MAX_WIDTH)) - w) / 2;
    int y = (int(parameter(ZQP_MAX_HEIGHT)) - h) / 2;
    adjustRoi(x, y, w, h);
    return 0;
}

int CamDevice::setPlaybackRange(int first, int last)
{
    const int64_t n = frames;
    const int64_t o = firstOffset;
    uint32_t value = 0;
    // Without recorded frames there is no range to mark: the whole (empty)
    // recording, rather than a division by zero.
    if (n > 0 && !(first == 0 && last == n - 1)) {
        auto wrap = [&](int64_t i) {
            int64_t v = (o + i) % n;
            if (v < 0) v += n;
            return uint32_t(v) & 0xFFFF;
        };
        value = wrap(last) << 16 | wrap(first);
    }
    return CamHandle::writeRegister(kPlaybackRangeRegister, value);
}

int CamDevice::writeRegister(uint32_t reg, uint32_t value)
{
    return CamHandle::writeRegister(reg, value);
}

void CamDevice::keepLoadedRecording()
{
    banks.current = 0;
    setParameter(ZQP_PROP, 0);
    banks.clearMemoryBank();
    addRecordedSegment(false, -1);
    selectSegment(-1);
}

int CamDevice::saveToStorage(uint32_t first, uint32_t last, ZqProgressCallback callback,
                             void* context)
{
    return saveToSsd(segmentStartAddress(), banks.bankStart[0], first, last, callback, context);
}
