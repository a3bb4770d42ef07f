#include "CamDevice.h"

CamDevice::LayoutBlock CamDevice::loadLayoutSettings(const CameraDescriptor& saved,
                                                     const SettingsBlock& stored)
{
    if (saved.modelCode != desc.modelCode) return LayoutBlock::OtherModel;
    const SettingsBlock own = settings;
    settings = stored;
    // Where a recording lies in the camera's memory is the camera's business,
    // not a layout's.
    settings.firstFrameIndex = own.firstFrameIndex;
    settings.startAddressLow = own.startAddressLow;
    settings.startAddressHigh = own.startAddressHigh;
    settings.brocTotalLength = own.brocTotalLength;
    settings.origin = own.origin;
    settings.storedState = own.storedState;
    // The block goes to the camera as the file holds it, size word included:
    // the SDK takes only its own records, so bytes that are not one (a
    // damaged file, a block made by hand) are refused whole and the camera
    // keeps what it had.
    if (writeSettings() != 0) {
        settings = own;
        return LayoutBlock::Refused;
    }

    // Each value must lie within [min, max] as the camera reports them for
    // this block: a file whose values the camera cannot hold is damaged, and
    // holding them to the range would run the camera on settings nobody
    // chose. Writing a value makes the SDK derive the block's dependent
    // words again (shortest period, longest exposure, frames that fit), so
    // the sizes go first, then the timing, then the record length, each
    // written again; then every other parameter is checked.
    const auto inRange = [this](uint32_t id, bool rewrite) {
        uint32_t value = 0, lowest = 0, highest = 0;
        if (getParameter(id, value) != 0 || getParameterAttribute(id, 0, lowest) != 0 ||
            getParameterAttribute(id, 1, highest) != 0 || lowest > highest)
            return true;
        // The camera's own default stands even where its range leaves it out
        // (a level that means nothing while its function is off).
        uint32_t fallback = 0;
        if ((value < lowest || value > highest) &&
            (getParameterAttribute(id, 3, fallback) != 0 || value != fallback))
            return false;
        if (rewrite) setParameter(id, value);
        return true;
    };
    static const uint32_t kOrdered[] = {ZQP_BINNING, ZQP_ROIWIDTH, ZQP_ROIHEIGHT, ZQP_ROIX,
                                        ZQP_ROIY,    ZQP_PIX_DEPTH, ZQP_PERIOD,   ZQP_EXPOSURE,
                                        ZQP_FRAMES,  ZQP_PRE_TRIG,  ZQP_BROC_LEN};
    bool whole = true;
    for (uint32_t id : kOrdered) whole = whole && inRange(id, true);
    for (uint32_t id = 0; id <= ZQP_LENS_CMD && whole; ++id) whole = inRange(id, false);
    if (!whole) {
        restoreSettingsBlock(own);
        return LayoutBlock::Refused;
    }
    if (loadSettingsBlock(settings) != 0) {
        restoreSettingsBlock(own);
        return LayoutBlock::Refused;
    }
    return LayoutBlock::Applied;
}

int CamDevice::restoreSettingsBlock(const SettingsBlock& own)
{
    settings = own;
    writeSettings();
    return loadSettingsBlock(own);
}
