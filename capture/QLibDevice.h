#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

class QLibDevice;

// Video format a device is asked to capture; the values are the camera's own
// video-output mode numbers, so a camera's mode is passed on unchanged.
enum DisplayMode : int32_t
{
    Mode1080p60 = 0,
    Mode1080p50 = 1,
    Mode1080p30 = 2,
    Mode1080p25 = 3,
    Mode1080p24 = 4,
    Mode720p60 = 5,
    Mode720p50 = 6,
    Mode720p30 = 7,
    Mode720p25 = 8,
    Mode720p24 = 9,
};

enum PixelFormat : int32_t
{
    Format8BitYUV422 = 0, // byte order U Y V Y
    Format8BitARGB = 1,
    Format8BitBGRA = 2,
};

// One frame as a device hands it to its callback. Plug-ins and programs are
// built separately, so this layout is fixed byte for byte. The record and
// the bytes belong to the plug-in and are valid only during the callback.
struct captured_frame
{
    int32_t frameNumber; // frames passed to the callback since startCapture, from 0
    int32_t reserved;    // never written; ignore
    QLibDevice* device;
    int32_t width;
    int32_t height;
    int32_t rowBytes;
    uint32_t pixelFormat; // the capture driver's own code ('2vuy' for 8-bit YUV 4:2:2)
    const uint8_t* bytes; // rowBytes x height bytes
};

static_assert(sizeof(void*) == 8, "the frame record is laid out for 64-bit builds");
static_assert(sizeof(captured_frame) == 40, "captured_frame is 40 bytes");
static_assert(offsetof(captured_frame, frameNumber) == 0, "frameNumber at 0");
static_assert(offsetof(captured_frame, device) == 8, "device at 8");
static_assert(offsetof(captured_frame, width) == 16, "width at 16");
static_assert(offsetof(captured_frame, height) == 20, "height at 20");
static_assert(offsetof(captured_frame, rowBytes) == 24, "rowBytes at 24");
static_assert(offsetof(captured_frame, pixelFormat) == 28, "pixelFormat at 28");
static_assert(offsetof(captured_frame, bytes) == 32, "bytes at 32");

// Runs on a capture-driver thread: copy what is needed and return at once.
using CaptureCallback = void (*)(const captured_frame& frame, void* user);

// One capture input as a plug-in offers it. The base answers "nothing
// there"; plug-ins override what their hardware can do.
class QLibDevice
{
public:
    QLibDevice() = default;
    QLibDevice(const QLibDevice&) = default;
    QLibDevice& operator=(const QLibDevice&) = default;
    virtual ~QLibDevice();

    virtual QString modelName();
    virtual QString displayName();
    // The short name the pad shows in its lists.
    virtual QString kxvDisplayName();
    // Rich text describing the device's state.
    virtual QString status();
    // Only active devices are offered to the user.
    virtual bool isActive();
    virtual bool startCapture(CaptureCallback callback, void* user);
    // Returns once no callback runs or can still start.
    virtual bool stopCapture();
    virtual bool isCapturing();
    virtual void setDisplayMode(DisplayMode mode);
    virtual DisplayMode displayMode() const;
    virtual void setPixelFormat(PixelFormat format);
    virtual PixelFormat pixelFormat() const;
    // The camera the pad bound this device to (0: none); never interpreted here.
    virtual void setCaptureCameraSN(quint64 serial);
    virtual quint64 captureCameraSN() const;

private:
    DisplayMode m_displayMode = Mode1080p60;
    PixelFormat m_pixelFormat = Format8BitYUV422;
    quint64 m_captureCameraSN = 0;
};
