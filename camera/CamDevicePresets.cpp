// Resolution presets, HD windows and the alignment of a ROI to the sensor.

#include "CamDevice.h"

#include "CameraMath.h"

#include <algorithm>

namespace {

// Zero-terminated widths and heights, with optional HD-window flags
// (1 and 2 are the upper and lower variant of a window).
struct PresetList
{
    const uint32_t* widths;
    const uint32_t* heights;
    const uint32_t* flags; // may be null: all 0
};

// A width and the height at the same position form one preset, so the two tables must be edited
// together. The walk in initResolutionPresets stops on the width's zero and does not test the
// heights.
const uint32_t kW1280[] = {1280, 1024, 1024, 800, 640, 512, 320, 0};
const uint32_t kH1280[] = {1024, 1024, 720, 600, 480, 512, 240, 0};
const uint32_t kW1920[] = {1920, 1920, 1280, 1024, 800, 640, 0};
const uint32_t kH1920[] = {1080, 1200, 720, 768, 600, 480, 0};
const uint32_t kW4k[] = {3840, 3840, 3840, 1920, 1280, 0};
const uint32_t kH4k[] = {2400, 2160, 2160, 1080, 720, 0};
const uint32_t kF4k[] = {0, 1, 2, 0, 0, 0};
const uint32_t kW2304[] = {2304, 2304, 2304, 1280, 640, 0};
const uint32_t kH2304[] = {1728, 1296, 972, 720, 480, 0};
const uint32_t kF2304[] = {0, 1, 2, 0, 0, 0};

const PresetList k1280{kW1280, kH1280, nullptr};
const PresetList k1920{kW1920, kH1920, nullptr};
const PresetList k4k{kW4k, kH4k, kF4k};
const PresetList k2304{kW2304, kH2304, kF2304};

} // namespace

// Picks one list by model code and copies it into the preset members, which are cleared first so
// that a shorter list leaves no entries of a longer one behind. A model that matches no branch
// keeps the 1280 list.
void CamDevice::initResolutionPresets()
{
    std::fill(std::begin(presetWidth), std::end(presetWidth), 0u);
    std::fill(std::begin(presetHeight), std::end(presetHeight), 0u);
    std::fill(std::begin(presetFlag), std::end(presetFlag), 0u);
    presetCount = 0;

    const uint32_t model = desc.modelCode;
    const PresetList* list = &k1280;
    if (model == 10 || model == 19 || model == 28 || model == 33) {
        // One model code, two sensors: the sensor's width tells them apart.
        list = info(ZQI_SENSOR_WIDTH) == k1280.widths[0] ? &k1280 : &k1920;
    } else if (model == 29 || (model == 30 && desc.subModel != 5)) {
        // Model 30 is split by sub-model: 5 fails this test and reaches the later model 30 branch,
        // which gives it the 1920 list. The order of the two branches therefore matters.
        list = &k4k;
    } else if (model == 9 || model == 11 || model == 18 || model == 20 || model == 21) {
        list = &k2304;
    } else if (model == 30 || inRange(model, 46, 57)) {
        list = &k1920;
    }
    // The bound on kMaxPresets keeps a long list inside the members; entries beyond it are
    // dropped. presetCount follows the last entry copied.
    for (int i = 0; i < kMaxPresets && list->widths[i]; ++i) {
        presetWidth[i] = list->widths[i];
        presetHeight[i] = list->heights[i];
        presetFlag[i] = list->flags ? list->flags[i] : 0;
        presetCount = i + 1;
    }
}

// On a bad index the outputs stay as the caller left them, so the return value must be checked
// first.
bool CamDevice::resolutionPreset(int index, uint32_t& w, uint32_t& h, uint32_t& flag) const
{
    if (index < 0 || index >= presetCount) return false;
    w = presetWidth[index];
    h = presetHeight[index];
    flag = presetFlag[index];
    return true;
}

// HD numbers start at 2 and count the flagged presets that come before index. With the 4k flags 0,
// 1, 2, 0, 0, preset 1 gives 2, preset 2 gives 3 and preset 3 gives 4.
int CamDevice::hdRoiForPreset(int index) const
{
    int hd = 2;
    for (int i = 0; i < std::min(index, presetCount); ++i)
        if (presetFlag[i] > 0) ++hd;
    return hd;
}

// The way back from hdRoiForPreset, for flagged presets: with the 4k flags, 2 finds preset 1 and 3
// finds preset 2. A number with no flagged preset falls back to preset 0.
int CamDevice::presetForHdRoi(int hd) const
{
    if (hd < 2) return 0;
    int seen = 0;
    for (int i = 0; i < presetCount; ++i) {
        if (presetFlag[i] == 0) continue;
        if (seen == hd - 2) return i;
        ++seen;
    }
    return 0;
}

void CamDevice::hdRoiGeometry(int hd, int& x, int& y, int& w, int& h)
{
    if (hd < 2) return;
    const int maxW = int(parameter(ZQP_MAX_WIDTH));
    const int maxH = int(parameter(ZQP_MAX_HEIGHT));
    const uint32_t model = desc.modelCode;
    const uint32_t sub = desc.subModel;
    int width = 0, height = 0;
    bool centreX = true;
    if ((model == 9 && sub == 0) || (model == 18 && sub < 3)) {
        width = maxW;
        height = 960;
        centreX = false;
    } else if (model == 21) {
        width = maxW;
        height = hd == 2 ? 1128 : 848;
        centreX = false;
    } else if (model == 29 && sub > 0) {
        width = 3840;
        height = 2160;
    } else if (model == 11 || model == 20 || (model == 29 && sub == 0)) {
        width = 2304;
        height = hd == 3 ? 1296 : hd == 4 ? 972 : 1728;
    } else if (model == 30 && sub != 5) {
        width = 3840;
        height = hd >= 3 && hd <= 5 ? 2160 : 2400;
    } else {
        return;
    }
    w = width;
    h = height;
    x = centreX ? (maxW - width) / 2 : 0;
    y = (maxH - height) / 2;
}

// Fits the rectangle to the sensor's limits and steps, hands the result back through the
// references and also writes it to the camera.
void CamDevice::adjustRoi(int& x, int& y, int& w, int& h)
{
    const int maxW = int(parameter(ZQP_MAX_WIDTH));
    const int maxH = int(parameter(ZQP_MAX_HEIGHT));
    uint32_t stepW = 0, stepH = 0, minW = 0, minH = 0;
    infoValue(ZQI_ROI_STEP, stepW, stepH);
    infoValue(ZQI_ROI_MIN, minW, minH);
    // A camera that reports no step aligns to single pixels.
    const int sw = std::max(1, int(stepW));
    const int sh = std::max(1, int(stepH));
    const uint32_t model = desc.modelCode;

    if (!(w == 1016 && model != 10)) {
        if (w < int(minW)) w = int(minW);
        // Rounds up to the step: 1000 with a step of 64 becomes 1024. A width already at or above
        // the maximum skips this and is cut to the maximum below.
        if (w < maxW) w = (w + sw - 1) / sw * sw;
    }
    if (h < 0) h = 0;
    if (h < maxH) h = (h + sh - 1) / sh * sh;
    // Rounding up must not make the window wider than the sensor: a negative
    // position would reach the camera as a huge unsigned one.
    if (maxW > 0) w = std::min(w, maxW);
    if (maxH > 0) h = std::min(h, maxH);
    // The outer max wins, so a position can't go negative. The snapping that follows rounds down,
    // for instance 100 to 96 with a step of 32, and so can't push the window over the far edge.
    x = std::max(0, std::min(x, maxW - w));
    y = std::max(0, std::min(y, maxH - h));

    if (model == 10 || model == 19 || model == 28 || model == 33) {
        x = x / 32 * 32;
        y = y / 4 * 4;
    } else if (model == 43) {
        x = x / 64 * 64;
    } else if (model == 21) {
        // The requested position is ignored here; the window is centred on both axes.
        x = (maxW - w) / 2;
        y = (maxH - h) / 2;
    } else if (model == 50 || model == 56) {
        x = (maxW - w) / 2 / 16 * 16;
        y = y / 4 * 4;
    } else {
        x = x / 32 * 32;
        y = y / 2 * 2;
    }
    if (cameramodels::streamsToDisk(model)) {
        if (w < 192) w = 192;
        x = std::max(0, std::min(x, maxW - 192));
    }

    // The position goes to zero before the size changes, because the camera checks one against the
    // other: a wider window could otherwise clash with the old offset. The real position follows
    // once the new size is in place.
    setParameter(ZQP_ROIX, 0);
    setParameter(ZQP_ROIY, 0);
    setParameter(ZQP_ROIWIDTH, uint32_t(w));
    setParameter(ZQP_ROIHEIGHT, uint32_t(h));
    setParameter(ZQP_ROIX, uint32_t(x));
    setParameter(ZQP_ROIY, uint32_t(y));
}

// Tries the window on the camera itself, reads the rate and then puts the old state back, so the
// camera's settings change for the duration of the call. w and h are copies; the caller doesn't
// see the adjusted size.
uint32_t CamDevice::maxFrameRateForHdRoi(int w, int h, int hd, bool streaming)
{
    const uint32_t savedHd = parameter(ZQP_HD_ROI);
    uint32_t sx, sy, sw, shh;
    roi(sx, sy, sw, shh);
    setParameter(ZQP_HD_ROI, uint32_t(hd));
    int x = 0, y = 0;
    adjustRoi(x, y, w, h);
    const uint32_t rate = maxFrameRate(streaming);
    int rx = int(sx), ry = int(sy), rw = int(sw), rh = int(shh);
    adjustRoi(rx, ry, rw, rh);
    setParameter(ZQP_HD_ROI, savedHd);
    return rate;
}
