// What the viewer needs of a camera beyond the common object: recordings on
// disk and on cards are cameras to the SDK, and their frames go to file
// writers at other depths than the display's.

#include "CamDevice.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kListCapacity = 256;

// in[i] >> shift, a negative shift brightening instead (an 8-bit sensor
// doubled by its gain mode must not shift by a negative count).
inline uint32_t shifted(uint32_t v, int shift)
{
    if (shift >= 0) return shift >= 32 ? 0 : v >> shift;
    return -shift >= 16 ? 0xFFFFFFFFu : v << -shift;
}

template <typename In>
void convertFrom(void* out, const In* in, int s, int t, int m, uint32_t count)
{
    const int b = s <= 16 ? s - t : (s - t) / 3;
    if (t == 8 || t == 24) {
        const int shift = (m == 1 || m == 2) ? b - m : b;
        auto* o = static_cast<uint8_t*>(out);
        for (uint32_t i = 0; i < count; ++i)
            o[i] = uint8_t(std::min<uint32_t>(shifted(in[i], shift), 255));
        return;
    }
    uint32_t limit;
    int shift = b;
    if (t == 9 || t == 27) {
        // The nine-bit writers take 512 as full scale.
        limit = 512;
        if (m == 4) shift = b - 1;
    } else {
        const int channelBits = std::clamp(t > 16 ? t / 3 : t, 1, 16);
        limit = (1u << channelBits) - 1;
    }
    auto* o = static_cast<uint16_t*>(out);
    for (uint32_t i = 0; i < count; ++i)
        o[i] = uint16_t(std::min<uint32_t>(shifted(in[i], shift), limit));
}

} // namespace

void convertSamples(void* out, const void* in, int sourceDepth, int targetDepth, int gainMode,
                    uint32_t count)
{
    if (!out || !in) return;
    // The SDK delivers bytes up to 8 bits and for 8-bit colour, 16-bit words
    // for everything deeper.
    const bool bytes = sourceDepth <= 8 || (sourceDepth > 16 && sourceDepth <= 24);
    if (bytes)
        convertFrom(out, static_cast<const uint8_t*>(in), sourceDepth, targetDepth, gainMode,
                    count);
    else
        convertFrom(out, static_cast<const uint16_t*>(in), sourceDepth, targetDepth, gainMode,
                    count);
}

int CamDevice::readImageConverted(uint64_t address, uint32_t frame, void* out, int sourceDepth,
                                  int targetDepth, uint32_t count)
{
    ensureRawBytes(requestBytes());
    const int result =
        CamHandle::readFrame(uint32_t(address), uint32_t(address >> 32), frame, rawFrame.data());
    if (result != 0) return result;
    // Never more samples than the raw buffer holds, whatever the caller counts.
    const bool bytes = sourceDepth <= 8 || (sourceDepth > 16 && sourceDepth <= 24);
    const uint64_t available = bytes ? rawBufferBytes() : rawBufferBytes() / 2;
    convertSamples(out, rawFrame.data(), sourceDepth, targetDepth, std::max(displayWindow, 0),
                   uint32_t(std::min<uint64_t>(count, available)));
    return 0;
}

bool CamDevice::readLutPoints(uint32_t* x, uint32_t* y, int count)
{
    const uint32_t words[3] = {parameter(ZQP_LUT_POINTS1), parameter(ZQP_LUT_POINTS2),
                               parameter(ZQP_LUT_POINTS3)};
    if (words[0] == 0 && words[1] == 0 && words[2] == 0) return false;
    if (!x || !y) return false;
    const int pairs = std::clamp(count, 0, 6) / 2;
    for (int k = 0; k < pairs; ++k) {
        x[2 * k] = words[k] & 0xFF;
        y[2 * k] = words[k] >> 8 & 0xFF;
        x[2 * k + 1] = words[k] >> 16 & 0xFF;
        y[2 * k + 1] = words[k] >> 24 & 0xFF;
    }
    return true;
}

void CamDevice::discardSettingsChanges()
{
    // Committed with the mark cleared: that is how the SDK learns of it.
    setParameter(ZQP_SETTINGS_CHANGED, 0);
    refreshSettings();
}

void CamDevice::closeUnchanged()
{
    if (isOpen()) discardSettingsChanges();
    close();
}

void CamDevice::loadCardSegments()
{
    writeSettings();
    banks.current = 1;
    std::vector<SettingsBlock> blocks(kListCapacity);
    std::vector<uint8_t> sections(size_t(kListCapacity) * kBrocSectionTableBytes);
    uint32_t count = kListCapacity;
    if (readSegmentList(1, blocks.data(), sections.data(), count) != 0) return;
    // Sorted by address, the card's open entry left out, each as origin 5.
    takeStoredList(blocks.data(), sections.data(), std::min<uint32_t>(count, kListCapacity));
    banks.current = 1;
    if (banks.count(1) == 0) return;
    banks.selected[1] = 0;
    loadSettingsBlock(banks.at(1, 0)->settings);
    loadFromSsd(nullptr, nullptr);
}

QString CamDevice::modelName() const
{
    return formatModelName(false);
}

int CamDevice::cameraName(char (&text)[kZqInfoTextBytes])
{
    text[0] = '\0';
    const int result = infoText(ZQI_CAMERA_NAME, text);
    text[kZqInfoTextBytes - 1] = '\0';
    return result;
}

uint64_t CamDevice::recordingTime() const
{
    return uint64_t(desc.usbVendor) << 32 | desc.usbProduct;
}
