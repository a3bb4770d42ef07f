// Opening, identity, typed parameters and capabilities of a camera.

#include "CamDevice.h"

#include "CompressedFrameDecoder.h"

#include "CameraMath.h"

#include <QFile>

#include <algorithm>
#include <cstring>

std::atomic<bool> CamDevice::notificationsSuppressed{false};

CamDevice::CamDevice() = default;

CamDevice::~CamDevice()
{
    // A stream still open keeps its whole frames under its own name.
    closeFrameFile();
}

// The handle is opened first. On failure only the opened flag is cleared, and the descriptor,
// banks and white balance keep their earlier values. On success the descriptor is stored before
// the rest, because the bank set-up below reads the model code from it.
int CamDevice::open(const CameraDescriptor& descriptor, uint32_t flags)
{
    const int result = CamHandle::open(descriptor.cameraId, flags);
    if (result != 0) {
        opened = 0;
        return result;
    }
    opened = 1;
    desc = descriptor;
    initResolutionPresets();

    uint32_t low = 0, high = 0;
    CamHandle::infoValue(ZQI_BANK0_START, low, high);
    const uint32_t model = desc.modelCode;
    // A recorder-series model opened with a nonzero low byte in flags gets the fixed start;
    // otherwise the start the camera reported is used.
    if ((flags & 0xFF) && cameramodels::recorderSeries(model))
        banks.bankStart[0] = kFixedBank0Start;
    else
        banks.bankStart[0] = low;
    // Both halves are cleared before each query so that the previous answer cannot pass for this
    // one.
    low = high = 0;
    CamHandle::infoValue(ZQI_BANK0_END, low, high);
    // The 64-bit end arrives as two words: high = 1 and low = 0 make 4294967296. The cast must
    // come before the shift, which would otherwise be done in 32 bits.
    banks.bankEnd[0] = uint64_t(high) << 32 | low;
    banks.bankStart[1] = 0;
    low = high = 0;
    CamHandle::infoValue(ZQI_BANK1_END, low, high);
    // The reserve is taken off only when the end lies above it; an end of 0, as after a failed
    // query, would wrap to a huge unsigned value.
    uint64_t end1 = uint64_t(high) << 32 | low;
    // The card keeps its own directory at the top.
    if (end1 > kStorageReserve) end1 -= kStorageReserve;
    banks.bankEnd[1] = end1;

    // -1 means no window chosen yet; windowSampleDepth() then answers 8 bits.
    displayWindow = -1;
    wbCalibration = WhiteBalanceCalibration();
    ssdBackupMode = 0;
    ssdBackupOption = 0;
    ssdBackupValue = 1;
    // Buffers are there from the start so that a live grab before the first
    // configuration has somewhere to go.
    resizeBuffers(bufferPixels(settings.binning, settings.roiWidth, settings.roiHeight));
    return 0;
}

// The frame file is closed while the camera handle is still open. The device counts as closed
// whatever the handle's close returns.
int CamDevice::close()
{
    closeFrameFile();
    opened = 0;
    return CamHandle::close();
}

// Cuts the name to capacity - 1 bytes so that the terminator always fits: a capacity of 8 leaves
// room for 7 characters. A null buffer or a capacity below 1 is left untouched.
void CamDevice::cameraName(char* text, int capacity) const
{
    if (!text || capacity <= 0) return;
    const QByteArray name = desc.nameBytes().left(capacity - 1);
    memcpy(text, name.constData(), size_t(name.size()));
    text[name.size()] = '\0';
}

QString CamDevice::cameraNameText() const
{
    return QString::fromLatin1(desc.nameBytes());
}

// ---- parameters ------------------------------------------------------------

uint32_t CamDevice::parameter(uint32_t id)
{
    // A failed read comes back as 0, which callers cannot tell from a real 0. The rate methods
    // below therefore treat a period of 0 as unknown before dividing by it.
    uint32_t value = 0;
    if (getParameter(id, value) != 0) return 0;
    return value;
}

// Attribute 0 is the lower limit, 1 the upper and 3 the default. As with parameter(), a failure
// reads as 0.
uint32_t CamDevice::parameterMin(uint32_t id)
{
    uint32_t value = 0;
    return getParameterAttribute(id, 0, value) == 0 ? value : 0;
}

uint32_t CamDevice::parameterMax(uint32_t id)
{
    uint32_t value = 0;
    return getParameterAttribute(id, 1, value) == 0 ? value : 0;
}

uint32_t CamDevice::parameterDefault(uint32_t id)
{
    uint32_t value = 0;
    return getParameterAttribute(id, 3, value) == 0 ? value : 0;
}

// Hands back only the first of the item's two words; an item that needs both, such as a bank's
// end, must go through infoValue().
uint32_t CamDevice::info(uint32_t item)
{
    uint32_t first = 0, second = 0;
    return infoValue(item, first, second) == 0 ? first : 0;
}

void CamDevice::roi(uint32_t& x, uint32_t& y, uint32_t& w, uint32_t& h)
{
    x = parameter(ZQP_ROIX);
    y = parameter(ZQP_ROIY);
    w = parameter(ZQP_ROIWIDTH);
    h = parameter(ZQP_ROIHEIGHT);
}

void CamDevice::roiSize(uint32_t& w, uint32_t& h)
{
    w = parameter(ZQP_ROIWIDTH);
    h = parameter(ZQP_ROIHEIGHT);
}

void CamDevice::motionTriggerRoi(uint32_t& x, uint32_t& y, uint32_t& w, uint32_t& h)
{
    x = parameter(ZQP_MT_ROIX);
    y = parameter(ZQP_MT_ROIY);
    w = parameter(ZQP_MT_ROIWIDTH);
    h = parameter(ZQP_MT_ROIHEIGHT);
}

void CamDevice::aeRoi(uint32_t& x, uint32_t& y, uint32_t& w, uint32_t& h)
{
    x = parameter(ZQP_AE_ROIX);
    y = parameter(ZQP_AE_ROIY);
    w = parameter(ZQP_AE_ROIWIDTH);
    h = parameter(ZQP_AE_ROIHEIGHT);
}

// The zoomed size is that of the unrotated picture, so rotation codes 1 and 3 swap the sides: 1280
// x 1024 becomes 1024 x 1280. The depth is read only if the caller passes a pointer for it.
void CamDevice::imageSize(uint32_t& w, uint32_t& h, uint32_t* depth)
{
    w = parameter(ZQP_IMG_ZOOM_WID);
    h = parameter(ZQP_IMG_ZOOM_HGT);
    const uint32_t rotation = parameter(ZQP_ROT_ANGLE);
    if (rotation == 1 || rotation == 3) std::swap(w, h);
    if (depth) *depth = parameter(ZQP_PIX_DEPTH);
}

// The period is in nanoseconds. One of 0, which is also what a failed read gives, yields 100
// instead of a division by zero.
uint32_t CamDevice::frameRate()
{
    const uint32_t period = parameter(ZQP_PERIOD);
    return period < 1 ? 100 : rateFromPeriod(period);
}

// Works from the stored external period and does not ask the camera, hence const.
uint32_t CamDevice::externalFrameRate() const
{
    return extPeriod < 1 ? 100 : rateFromPeriod(extPeriod);
}

// The streaming limit applies only to models that stream to disk; for others the flag changes
// nothing and the shortest recording period decides. An unknown period gives 10.
uint32_t CamDevice::maxFrameRate(bool streaming)
{
    const uint32_t model = desc.modelCode;
    const bool ssdStreaming = streaming && cameramodels::streamsToDisk(model);
    const uint32_t period = parameter(ssdStreaming ? ZQP_SSD_STRM_PER : ZQP_PERIOD_MIN);
    return period == 0 ? 10 : rateFromPeriod(period);
}

// Unlike maxFrameRate(), this answers 0 when the model cannot stream to disk or the period is
// unknown, so 0 must be expected by the caller.
uint32_t CamDevice::ssdStreamFrameRate()
{
    const uint32_t model = desc.modelCode;
    if (!cameramodels::streamsToDisk(model)) return 0;
    const uint32_t period = parameter(ZQP_SSD_STRM_PER);
    return period > 0 ? rateFromPeriod(period) : 0;
}

// Adding 0.5 rounds to the nearest nanosecond: 60 frames per second become 16666667, not 16666666.
// A rate of 0 is ignored, since it has no period.
void CamDevice::setFrameRate(uint32_t fps)
{
    if (fps == 0) return;
    setParameter(ZQP_PERIOD, uint32_t(1e9 / fps + 0.5));
}

// The angle is kept in tenths of a degree, 3600 being an exposure as long as the maximum: 5 ms out
// of 10 ms gives 1800.
int CamDevice::setExposure(uint32_t ns, uint32_t maximumNs)
{
    // The angle is the camera's: a refused write leaves its exposure as it was.
    if (setParameter(ZQP_EXPOSURE, ns) != 0) ns = parameter(ZQP_EXPOSURE);
    // Without a maximum the angle is unknown; 0 lets the next refresh work it out.
    shutterAngle = maximumNs ? int32_t(double(ns) * 3600.0 / maximumNs + 0.5) : 0;
    return shutterAngle;
}

// Modes 5 to 19 also need IRIG switched on, and leaving them switches it off again. The chosen
// mode is remembered without looking at the result of either write.
void CamDevice::setSyncIn(uint32_t mode)
{
    setParameter(ZQP_SYNCIN_CFG, mode);
    setParameter(ZQP_IRIG, mode >= 5 && mode <= 19 ? 1 : 0);
    syncIn = mode;
}

// Reading has a side effect: it brings videoOutputPath in line with the camera, modes above 2
// setting it.
uint32_t CamDevice::hdmiMode()
{
    const uint32_t mode = parameter(ZQP_HDMI_MODE);
    videoOutputPath = mode > 2;
    return mode;
}

void CamDevice::setHdmiMode(uint32_t mode)
{
    setParameter(ZQP_HDMI_MODE, mode);
    videoOutputPath = mode > 2;
}

void CamDevice::setHdRoi(uint32_t value)
{
    setParameter(ZQP_HD_ROI, value);
}

// The index names depth and gain together: 0 to 2 are the gains at 8 bits, 3 and 4 the gains 0 and
// 1 at 9 bits, and deeper windows have gain 0. Only the gain is written here; applyPixelDepth()
// writes the matching depth.
void CamDevice::setPixelGain(int index)
{
    displayWindow = index;
    uint32_t gain = 0;
    if (index >= 0 && index <= 2)
        gain = uint32_t(index);
    else if (index == 3 || index == 4)
        gain = uint32_t(index - 3);
    setParameter(ZQP_PIX_GAIN, gain);
}

// The inverse of setPixelGain() and windowSampleDepth(). Depths of 24 and up count three channels:
// 12 bits mono gives 12 - 5 = 7, and 36 bits colour gives 36 / 3 - 5 = 7 too. At 8 and 9 bits per
// channel the gain tells the windows apart.
int CamDevice::readPixelGain()
{
    const int d = int(parameter(ZQP_PIX_DEPTH));
    const int g = int(parameter(ZQP_PIX_GAIN));
    int index;
    if (d == 8 || d == 24)
        index = g;
    else if (d == 9 || d == 27)
        index = g + 3;
    else if (d < 25)
        index = d - 5;
    else
        index = d / 3 - 5;
    displayWindow = index;
    return index;
}

// Window 4 means 9 bits, window 5 means 10 and window 7 means 12. Every index below 3, the unset
// -1 included, means 8.
uint32_t CamDevice::windowSampleDepth() const
{
    const int w = displayWindow;
    return w < 3 ? 8 : w <= 4 ? 9 : uint32_t(w + 5);
}

void CamDevice::applyPixelDepth()
{
    const uint32_t depth = windowSampleDepth();
    // The depth in force tells whether the format has one channel or three: below 24 the sample
    // depth is written as it is, otherwise tripled, so 10 becomes 30.
    const uint32_t current = parameter(ZQP_PIX_DEPTH);
    setParameter(ZQP_PIX_DEPTH, current < 24 ? depth : depth * 3);
}

namespace {

// Built-in tables only take effect when the table id is written again after
// a format change.
void rewriteLut(CamDevice& cam)
{
    // Table ids 0 and 1 are left alone; from 2 up the same id is written back, and that write is
    // what counts.
    const uint32_t lut = cam.parameter(ZQP_LUT);
    if (lut >= 2) cam.setParameter(ZQP_LUT, lut);
}

} // namespace

// The format goes first, then the depth (24 is three channels of 8 bits), and the table last,
// since it has to follow the format change.
void CamDevice::setImageFormat8()
{
    if (isColor()) {
        setParameter(ZQP_IMG_FORMAT, 2);
        setParameter(ZQP_PIX_DEPTH, 24);
    } else {
        setParameter(ZQP_IMG_FORMAT, 0);
        setParameter(ZQP_PIX_DEPTH, 8);
    }
    rewriteLut(*this);
}

// A depth of 0 stands for the sensor's own. Colour formats take the depth of all three channels
// together, so 12 bits per sample are written as 36 for a colour camera and 12 for a mono one.
void CamDevice::setImageFormatRaw(uint32_t depth)
{
    if (depth == 0) depth = info(ZQI_SENSOR_DEPTH);
    if (isColor()) {
        setParameter(ZQP_IMG_FORMAT, 7);
        setParameter(ZQP_PIX_DEPTH, depth * 3);
    } else {
        setParameter(ZQP_IMG_FORMAT, 1);
        setParameter(ZQP_PIX_DEPTH, depth);
    }
    rewriteLut(*this);
}

// Without fit the zoom is 100. With fit some models have a fixed figure, and the others get the
// largest percentage at which the ROI fits the view on both axes, never above 100.
void CamDevice::setImageZoom(bool fit, uint32_t viewWidth, uint32_t viewHeight)
{
    uint32_t zoom = 100;
    const uint32_t model = desc.modelCode;
    if (fit) {
        if (cameramodels::correctsRowTime(model) || model == 55) {
            zoom = 50;
        } else if (model == 54 || model == 57) {
            zoom = 74;
        } else {
            // An axis without a ROI extent (not read yet) sets no limit.
            const uint32_t roiW = parameter(ZQP_ROIWIDTH);
            const uint32_t roiH = parameter(ZQP_ROIHEIGHT);
            // The multiplication is done in 64 bits so that a large view size cannot overflow it.
            const uint64_t pw = roiW ? uint64_t(100) * viewWidth / roiW : 100;
            const uint64_t ph = roiH ? uint64_t(100) * viewHeight / roiH : 100;
            // The tighter axis decides. A ROI of 1920 x 1080 in a view of 1280 x 720 gives 66 on
            // both, which is then rounded down to a multiple of 4, 64; rounding up could outgrow
            // the view.
            const uint64_t p = std::min(pw, ph);
            const uint32_t floor = model == 56 ? 30 : 20;
            if (p > 100)
                zoom = 100;
            else if (p >= floor)
                zoom = uint32_t(p) / 4 * 4;
            else
                zoom = floor;
        }
    }
    setParameter(ZQP_IMG_ZOOM, zoom);
}

// Switching on saves the normal exposure and period, and switching off puts them back. The mode's
// own exposure is remembered across switches, so the user's last setting returns the next time.
void CamDevice::setLowLightMode(bool on)
{
    if (on) {
        lowLight = 1;
        savedExposure = parameter(ZQP_EXPOSURE);
        savedPeriod = parameter(ZQP_PERIOD);
        // About 30 frames per second. The period is written before the exposure, whose first-time
        // default of 30 ms fits inside these 33.3 ms.
        setParameter(ZQP_PERIOD, 33333333);
        setParameter(ZQP_EXPOSURE, lowLightExposure ? lowLightExposure : 30000000);
        return;
    }
    lowLight = 0;
    // Must be read before the normal exposure is restored below, or the low-light value would be
    // lost.
    lowLightExposure = parameter(ZQP_EXPOSURE);
    // The period goes back before the exposure, as on the way in. A saved value of 0 means there
    // is nothing to restore, which is why both are cleared afterwards.
    if (savedPeriod) setParameter(ZQP_PERIOD, savedPeriod);
    if (savedExposure) setParameter(ZQP_EXPOSURE, savedExposure);
    savedPeriod = 0;
    savedExposure = 0;
}

// A negative index picks the size from the payload the descriptor allows, by counting the
// thresholds reached: 5000 passes 2920 and 4360 and gives 2, while anything below 2920 gives 0 and
// 8680 or more gives 5.
void CamDevice::setDatagramSize(int index)
{
    if (index < 0) {
        static const uint32_t kThresholds[] = {2920, 4360, 5800, 7240, 8680};
        index = 0;
        for (uint32_t t : kThresholds)
            if (desc.maxPayload >= t) ++index;
    }
    setParameter(ZQP_DGR_SIZE, uint32_t(index));
}

// Remembers flip and rotation and then neutralises them. There is one saved pair, so each call is
// to be matched by restoreFlipRotate() before the next.
void CamDevice::saveFlipRotate()
{
    savedFlip = parameter(ZQP_FLIP);
    savedRotation = parameter(ZQP_ROT_ANGLE);
    setParameter(ZQP_FLIP, 0);
    setParameter(ZQP_ROT_ANGLE, 0);
}

void CamDevice::restoreFlipRotate()
{
    setParameter(ZQP_FLIP, savedFlip);
    setParameter(ZQP_ROT_ANGLE, savedRotation);
}

// Commits the settings, then brings what depends on them into line: buffers, shutter angle and the
// selected segment's copy. These steps run even if the commit fails, and its result is what the
// caller gets.
int CamDevice::refreshSettings()
{
    const int result = commitSettings();
    const uint64_t pixels = bufferPixels(parameter(ZQP_BINNING), parameter(ZQP_ROIWIDTH),
                                         parameter(ZQP_ROIHEIGHT));
    // Buffers are replaced only when the pixel count changes, so pointers into them should not be
    // kept across a change of binning or ROI.
    if (pixels != pixelCount) resizeBuffers(pixels);
    // 0 marks an unknown angle, as setExposure() leaves it without a maximum. If the maximum
    // cannot be read either, it stays 0 and the next refresh tries again.
    if (shutterAngle == 0) {
        const uint32_t maximum = parameter(ZQP_EXPOSURE_MAX);
        if (maximum)
            shutterAngle = int32_t(double(parameter(ZQP_EXPOSURE)) * 3600.0 / maximum + 0.5);
    }
    // Without any segments there is no selected one to update.
    if (banks.count() > 0)
        banks.updateSegment(int(banks.selected[banks.current]), settings,
                            parameter(ZQP_FRAME_SIZE));
    return result;
}

// Takes over a stored block but keeps the zoom and the three video output parameters now in force,
// which belong to the current display and not to the recording. They must be read before the block
// is overwritten and written back after.
int CamDevice::loadSettingsBlock(const SettingsBlock& stored)
{
    const uint32_t zoom = parameter(ZQP_IMG_ZOOM);
    const uint32_t hdmi = parameter(ZQP_HDMI_MODE);
    const uint32_t video = parameter(ZQP_VIDEO_MODE);
    const uint32_t overlay = parameter(ZQP_HDMI_OVERLAY);
    // The stored block may be a segment's own snapshot.
    const SettingsBlock copy = stored;
    settings = copy;
    // The size field is set anew, so the one in the stored block does not matter.
    settings.size = SettingsBlock::kSize;
    setParameter(ZQP_IMG_ZOOM, zoom);
    setParameter(ZQP_HDMI_MODE, hdmi);
    setParameter(ZQP_VIDEO_MODE, video);
    setParameter(ZQP_HDMI_OVERLAY, overlay);
    videoOutputPath = hdmi > 2;
    rewriteLut(*this);
    return refreshSettings();
}

int CamDevice::setCameraIp(uint32_t cameraId, uint32_t ipv4, uint32_t mask)
{
    return setLibraryOption(cameraId, 0, ipv4, mask);
}

// Camera id 0 is passed because the adapter is not tied to one camera; setHostMemory() does
// likewise.
int CamDevice::setNetworkAdapter(uint32_t ipv4)
{
    return setLibraryOption(0, 1, ipv4, 0);
}

int CamDevice::setHostMemory(uint32_t gigabytes)
{
    // The option takes units of 1/1024 gigabyte: 8 is passed as 8192.
    return setLibraryOption(0, 10, gigabytes * 1024, 0);
}

int CamDevice::setCameraName(const char* name)
{
    if (!name) return ZQ_ERR_ARGUMENT;
    return setInfoText(ZQI_CAMERA_NAME, QByteArray(name));
}

// ---- capabilities -------------------------------------------------------------

bool CamDevice::isFirstUseConfigured()
{
    // Only these models are asked; the others count as configured. A failed query reads as 0 and
    // so as not configured.
    if (inRange(desc.modelCode, 46, 55)) return info(ZQI_CONFIGURED) != 0;
    return true;
}

// Each model group has its own lowest firmware, and the first group that matches decides. A model
// in none of them has no multiple segments.
bool CamDevice::supportsMultipleSegments() const
{
    const uint32_t m = desc.modelCode;
    const uint32_t rev = desc.firmware1;
    if (cameramodels::hasSdCard(m)) return rev >= 200;
    if (cameramodels::recorderSeries(m)) return rev >= 175;
    if (inRange(m, 18, 20) || m == 23 || m == 25) return rev >= 183;
    return false;
}

// The order matters: models from 60 up are accepted before the firmware check for compressed
// frames is reached. The extended flag only narrows the answer; model 30, for instance, is always
// refused with it.
bool CamDevice::supportsLiveUpdate(bool extended) const
{
    const uint32_t m = desc.modelCode;
    if (inRange(m, 9, 11) || inRange(m, 18, 26)) return false;
    if (m >= 60) return true;
    if (cameramodels::deliversCompressedFrames(m) && desc.firmware1 < 201) return false;
    if (extended && (inRange(m, 27, 36) || m == 38 || m == 40)) return false;
    return true;
}

// Translates the camera's property code into the program's own: 2 stays 2, 5 becomes 1, and
// anything else, a failed read included, becomes 0.
int CamDevice::recordTarget()
{
    switch (parameter(ZQP_PROP)) {
    case 2:
        return 2;
    case 5:
        return 1;
    default:
        return 0;
    }
}

void CamDevice::batteryStatus(int& state, int& level)
{
    // All bits set is the value for no status, so a camera without a battery takes the same path
    // as one that reports none, and both figures become -1.
    const uint32_t value = hasBattery() ? parameter(ZQP_BATTERY_STATUS) : 0xFFFFFFFFu;
    if (value == 0xFFFFFFFFu) {
        state = level = -1;
        return;
    }
    // The state bits stay in place and are not shifted down: 0x164 gives state 0x100 and level
    // 100. Callers must compare with the unshifted values.
    state = int(value & 0xF00);
    level = int(value & 0xFF);
}

// The default depends on the link type alone; 0 means that this type has none.
int CamDevice::defaultBufferGB() const
{
    switch (desc.linkType) {
    case 5:
    case 10:
        return 8;
    case 6:
    case 7:
        return 16;
    case 8:
        return 2;
    case 9:
        return 4;
    default:
        return 0;
    }
}

uint32_t CamDevice::ssdWritePercent()
{
    return std::min(parameter(ZQP_SSD_WRITE_PERC), 100u);
}

// Returns 1 in record mode 2 and 0 otherwise, where progress reads as section 1 of 1. The camera
// counts sections from 0, the caller from 1. 1000 frames in lengths of 250 make 4 sections, and a
// length of 0 counts as one.
int CamDevice::brocProgress(int& section, int& sections)
{
    if (parameter(ZQP_REC_MODE) != 2) {
        section = sections = 1;
        return 0;
    }
    section = int(parameter(ZQP_BROC_CURR_SECT)) + 1;
    const uint32_t length = parameter(ZQP_BROC_LEN);
    sections = length ? int(parameter(ZQP_FRAMES) / length) : 1;
    return 1;
}

// ---- identity texts -------------------------------------------------------------

QString CamDevice::serialNumberText(uint32_t serial)
{
    // Splits the decimal digits into groups of 2, 4 and 4: 1234567890 becomes 12-3456-7890.
    // Shorter numbers are padded with zeros.
    return QString::asprintf("%02u-%04u-%04u", serial / 100000000u, (serial / 10000u) % 10000u,
                             serial % 10000u);
}

QString CamDevice::firmwareVersionText(uint32_t modelCode, uint32_t version1, uint32_t version2)
{
    // Models that record to the host pack three hexadecimal fields into each word, so 0x00010203
    // reads 0001.02.03; the others have plain decimal major and minor numbers.
    if (cameramodels::recordsToHost(modelCode))
        return QString::asprintf("%04X.%02X.%02X - %04X.%02X.%02X", version1 >> 16,
                                 (version1 >> 8) & 0xFF, version1 & 0xFF, version2 >> 16,
                                 (version2 >> 8) & 0xFF, version2 & 0xFF);
    return QString::asprintf("%d.%d", int(version1), int(version2));
}

namespace {

struct ModelEntry
{
    uint32_t code;
    const char* family;
    const char* model;
    bool subModelSuffix; // sub-models are told apart by a "-n" suffix
};

// Display names of the camera models; codes not listed show their number.
const ModelEntry kModels[] = {
    {9, "KXV Q", "Q9", true},    {10, "KXV Q", "Q10", false}, {11, "KXV Q", "Q11", false},
    {18, "KXV Q", "Q18", true},  {19, "KXV Q", "Q19", false}, {20, "KXV Q", "Q20", false},
    {21, "KXV Q", "Q21", false}, {22, "KXV Q", "Q22", false}, {23, "KXV Q", "Q23", false},
    {24, "KXV Q", "Q24", false}, {25, "KXV Q", "Q25", false}, {26, "KXV Q", "Q26", false},
    {27, "KXV R", "R27", false}, {28, "KXV R", "R28", false}, {29, "KXV R", "R29", true},
    {30, "KXV R", "R30", true},  {31, "KXV R", "R31", false}, {32, "KXV R", "R32", false},
    {33, "KXV R", "R33", false}, {34, "KXV R", "R34", false}, {35, "KXV R", "R35", false},
    {36, "KXV R", "R36", false}, {37, "KXV C", "C37", false}, {38, "KXV R", "R38", false},
    {39, "KXV C", "C39", false}, {40, "KXV R", "R40", false}, {41, "KXV C", "C41", false},
    {42, "KXV C", "C42", false}, {43, "KXV C", "C43", true},  {44, "KXV C", "C44", false},
    {45, "KXV C", "C45", false}, {46, "KXV S", "S46", false}, {47, "KXV S", "S47", false},
    {48, "KXV S", "S48", false}, {49, "KXV S", "S49", false}, {50, "KXV S", "S50", false},
    {51, "KXV S", "S51", false}, {52, "KXV S", "S52", false}, {53, "KXV S", "S53", false},
    {54, "KXV S", "S54", false}, {55, "KXV S", "S55", false}, {56, "KXV S", "S56", false},
    {57, "KXV S", "S57", false}, {59, "KXV C", "C59", false},
};

} // namespace

// Code 9 with sub-model 2 gives "Q9-2", in long form "KXV Q Q9-2". A code missing from the table,
// such as 58, gives "M58" or "KXV M58". The sub-model is dropped where the table does not ask for
// a suffix.
QString CamDevice::cameraModelName(uint32_t modelCode, uint32_t subModel, uint32_t optionBits,
                                   bool longForm)
{
    const ModelEntry* entry = nullptr;
    for (const ModelEntry& e : kModels)
        if (e.code == modelCode) entry = &e;
    QString family = QStringLiteral("KXV");
    QString model = QStringLiteral("M%1").arg(modelCode);
    if (entry) {
        family = QString::fromLatin1(entry->family);
        model = QString::fromLatin1(entry->model);
        if (entry->subModelSuffix && subModel > 0) model += QStringLiteral("-%1").arg(subModel);
    }
    // Battery-powered variants carry an "E" (field edition).
    if (optionBits & (1u << 8)) model += QLatin1Char('E');
    return longForm ? QString::asprintf("%s %s", qPrintable(family), qPrintable(model)) : model;
}

QString CamDevice::formatModelName(bool longForm) const
{
    return cameraModelName(desc.modelCode, desc.subModel, desc.optionBits, longForm);
}

// Turns the day of the year into month and day by taking off whole months. Day 60 leaves 29 after
// January: in 2024 that is 2/29, in 2023 February takes 28 more and it is 3/1. Year 0 marks a
// record without time data.
QString CamDevice::irigText(const IrigTimeRecord& record)
{
    if (record.year == 0) return QStringLiteral("NO IRIG/GPS DATA");
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const uint32_t year = record.year;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // A day of 0 is shown as the first of January.
    int day = int(std::max(record.dayOfYear, 1u));
    int month = 1;
    for (int m = 0; m < 12; ++m) {
        const int length = kMonthDays[m] + (m == 1 && leap ? 1 : 0);
        // Stopping at December keeps the month within 12 even if the day number is too large for
        // the year.
        if (day <= length || m == 11) break;
        day -= length;
        ++month;
    }
    // The microseconds are printed as two groups of three digits: 123456 becomes 123.456.
    QString text = QString::asprintf(
        "IRIG: (%d%c%d%c%d) %02d%c%02d%c%02d%c%03d%c%03d", month, '/', day, '/', int(year),
        int(record.hours), '.', int(record.minutes), '.', int(record.seconds), '.',
        int(record.microseconds / 1000), '.', int(record.microseconds % 1000));
    if (record.flag) text += QLatin1Char('*');
    return text;
}
