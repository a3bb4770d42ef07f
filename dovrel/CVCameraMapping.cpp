/*
 * Translates between camera settings and the gateway's numbered registers in both directions.
 * publishCameraToGateway turns a snapshot of camera values into register contents, and
 * applyGatewayWrite turns the bytes of one register write back into camera units, checks or clamps
 * them, and hands them to a CVCameraTarget. Both sides share their scales, so a change to a
 * formula on one side needs its inverse on the other. Red and blue travel relative to green, so
 * green must be current when they are decoded.
 */
#include "CVCameraMapping.h"

#include "CVInterface.h"
#include "CameraParameters.h"

#include <QtGlobal>

#include <cmath>

namespace {

// x + 0.5 truncated toward zero, the gateway values' rounding.
int roundHalf(double x)
{
    return int(std::trunc(x + 0.5));
}

void putFloat(CVInterface& link, short id, double value)
{
    // The table copies a whole float from this pointer and ignores the length for these ids; 2 is
    // the size once stored.
    const float f = float(value);
    link.setRegister(id, &f, 2);
}

void putU16(CVInterface& link, short id, int value)
{
    const uint16_t v = uint16_t(value);
    link.setRegister(id, &v, 2);
}

double fixed88(const QByteArray& data, bool isSigned)
{
    return double(CVRegisterTable::fromFixed88(data.constData(), isSigned));
}

uint16_t u16(const QByteArray& data)
{
    // High byte first, the order in which the table stores it; the caller must have checked for
    // two bytes.
    return uint16_t((uint8_t(data[0]) << 8) | uint8_t(data[1]));
}

} // namespace

CVCameraTarget::~CVCameraTarget() = default;

void publishCameraToGateway(CVInterface& link, const CVCameraValues& c)
{
    link.setRegister(10, c.modelName.constData(), uchar(qMin(c.modelName.size(), 255)));
    link.setRegister(11, c.cameraName.constData(), uchar(qMin(c.cameraName.size(), 255)));
    const bool tall = c.videoMode >= 5;
    putU16(link, 16, tall ? 1080 : 720);
    putU16(link, 17, tall ? 1920 : 1280);
    const uint8_t zero = 0;
    link.setRegister(18, &zero, 1);
    static const int rates[5] = {60, 50, 30, 25, 24};
    // Adding 5 before the second remainder keeps the index in 0-4 for a negative mode; mode 7
    // stores 1080, 1920 and 30.
    putU16(link, 19, rates[((c.videoMode % 5) + 5) % 5]);
    const double green = c.gainG / 100.0;
    putFloat(link, 32, green);
    putFloat(link, 34, green);
    // With red 120 and green 150 this stores 0.8; a green of 0 cannot divide, so red then goes out
    // on its own scale.
    putFloat(link, 33, c.gainG != 0 ? double(c.gainR) / c.gainG : c.gainR / 100.0);
    putFloat(link, 35, c.gainG != 0 ? double(c.gainB) / c.gainG : c.gainB / 100.0);
    const double greenOffset = (c.offsetG - 250) / 250.0;
    putFloat(link, 38, greenOffset);
    putFloat(link, 36, greenOffset);
    putFloat(link, 37, (c.offsetR - c.offsetG) / 250.0);
    putFloat(link, 39, (c.offsetB - c.offsetG) / 250.0);
    // Maps 1-40 linearly onto 0.2-1.0.
    const double gamma = (c.gamma - 1) * 0.8 / 39 + 0.2;
    for (short id : {40, 41, 42, 43})
        putFloat(link, id, gamma);
    putFloat(link, 44, c.saturation / 10.0);
    putFloat(link, 45, c.sharpen / 10.0);
    const uint32_t micros = (c.exposureNs / 1000) & 0xFFFF;
    putFloat(link, 64, micros / 1000.0);
    putU16(link, 20, c.frameRate);
}

bool applyGatewayWrite(short id, const QByteArray& data, CVCameraTarget& target)
{
    if (id == 11) {
        target.renameCamera(data.left(127));
        return true;
    }
    // Every other register the link accepts carries two bytes.
    if (data.size() < 2)
        return false;
    switch (id) {
    case 19: {
        const int f = u16(data);
        const int mode = f == 60 ? 0 : f == 50 ? 1 : f == 30 ? 2 : f == 25 ? 3 : 0;
        target.setVideoConfiguration(mode);
        break;
    }
    case 20: {
        const int f = u16(data);
        if (f <= 0 || f >= target.maxFrameRate())
            return false;
        int index = 0;
        const int rate = target.recordFrameRate(f, &index);
        // A request whose nearest offered rate is already set counts as no change, so nothing is
        // committed.
        if (rate == target.frameRate())
            return false;
        target.changeFrameRate(rate, index);
        break;
    }
    case 32:
    case 34:
        target.setParameter(ZQP_PAINT_GAIN_G, qBound(10, roundHalf(fixed88(data, true) * 100), 300));
        target.reloadColourPage();
        break;
    case 33:
    case 35: {
        const double green = target.parameter(ZQP_PAINT_GAIN_G);
        // The ratio is rounded to whole percent first, which absorbs the 8.8 truncation: 0.8
        // arrives as 204/256, becomes 80, and with green 150 gives 120 again.
        const int gain = qBound(10, roundHalf(green / 100 * roundHalf(fixed88(data, true) * 100)), 300);
        target.setParameter(id == 33 ? ZQP_PAINT_GAIN_R : ZQP_PAINT_GAIN_B, gain);
        target.reloadColourPage();
        break;
    }
    case 36:
    case 38:
        target.setParameter(ZQP_PAINT_OFFS_G, qBound(0, roundHalf(fixed88(data, true) * 250) + 250, 500));
        target.reloadColourPage();
        break;
    case 37:
    case 39: {
        const int offset = target.parameter(ZQP_PAINT_OFFS_G) + roundHalf(fixed88(data, true) * 250);
        target.setParameter(id == 37 ? ZQP_PAINT_OFFS_R : ZQP_PAINT_OFFS_B, qBound(0, offset, 500));
        target.reloadColourPage();
        break;
    }
    case 40: {
        const double u = fixed88(data, false);
        // Inverse of the published gamma scale, truncated: 0.5 gives 1 + 14 = 15, while 0 gives -8
        // and is refused.
        const int g = 1 - int(std::trunc((u - 0.2) * 39 / -0.8));
        if (g < 1 || g > 40)
            return false;
        target.setParameter(ZQP_GAMMA, g);
        target.setPaintPageValue(1, 1, g);
        break;
    }
    case 44: {
        const int s = roundHalf(fixed88(data, false) * 10);
        if (s > 20)
            return false;
        target.setParameter(ZQP_SATURATION, s);
        target.setPaintPageValue(2, 3, s);
        break;
    }
    case 45: {
        const double v = fixed88(data, true);
        const int sharpen = roundHalf(v * 10);
        if (v <= 0 || sharpen > 7)
            return false;
        target.setParameter(ZQP_SHARPEN, sharpen);
        target.setPaintPageValue(2, 0, sharpen);
        break;
    }
    case 64: {
        // Milliseconds to nanoseconds: 5.0 becomes 5000000.
        const double e = std::trunc(fixed88(data, false) * 1000000 + 0.5);
        if (e >= double(uint32_t(target.parameter(ZQP_EXPOSURE_MAX))))
            return false;
        target.setExposureNs(uint32_t(e));
        break;
    }
    default:
        return false;
    }
    target.commit();
    return true;
}
