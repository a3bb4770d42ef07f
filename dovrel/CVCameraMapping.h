#pragma once

// Between the current camera and the gateway's registers: what the main
// window publishes when cameras open, and what a gateway write changes. The
// camera and the configuration pages are reached through CVCameraTarget,
// which the main window implements.

#include <QByteArray>

#include <cstdint>

class CVInterface;

// The current camera's values as the publication needs them.
struct CVCameraValues
{
    QByteArray modelName;   // long form
    QByteArray cameraName;  // descriptor name
    int videoMode = 0;      // ZQP_VIDEO_MODE
    int frameRate = 0;      // fps
    int gainR = 100, gainG = 100, gainB = 100;     // ZQP_PAINT_GAIN_*
    int offsetR = 250, offsetG = 250, offsetB = 250; // ZQP_PAINT_OFFS_*
    int gamma = 1;          // ZQP_GAMMA
    int saturation = 0;     // ZQP_SATURATION
    int sharpen = 0;        // ZQP_SHARPEN
    uint32_t exposureNs = 0; // ZQP_EXPOSURE
};

// Registers 10-20, 32-45 and 64 from the camera, in the gateway's order.
void publishCameraToGateway(CVInterface& link, const CVCameraValues& camera);

class CVCameraTarget
{
public:
    virtual ~CVCameraTarget();

    virtual int parameter(uint32_t id) const = 0;
    virtual void setParameter(uint32_t id, int value) = 0;
    // The descriptor name of the current camera (at most 127 bytes given).
    virtual void renameCamera(const QByteArray& name) = 0;
    // Video output mode 0-3 chosen on the options page and shown there.
    virtual void setVideoConfiguration(int mode) = 0;
    virtual int frameRate() const = 0;
    virtual int maxFrameRate() const = 0;
    // The record page's nearest frame rate to fps and its list index.
    virtual int recordFrameRate(int fps, int* index) const = 0;
    // New frame rate: camera rate, exposure capped at its maximum, record
    // page and playback slider follow.
    virtual void changeFrameRate(int fps, int index) = 0;
    // New exposure (with the shutter angle on the record page).
    virtual void setExposureNs(uint32_t exposureNs) = 0;
    // The colour page shows the camera's gains and offsets again.
    virtual void reloadColourPage() = 0;
    // Paint page 1 or 2, entry index, new value.
    virtual void setPaintPageValue(int page, int index, int value) = 0;
    // Commit of the current camera's settings (under the camera mutex).
    virtual void commit() = 0;
};

// One accepted gateway write applied to the camera; false when the value was
// refused or the register changes nothing.
bool applyGatewayWrite(short id, const QByteArray& data, CVCameraTarget& target);
