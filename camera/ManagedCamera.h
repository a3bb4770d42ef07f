#pragma once

// The camera object as the manager creates it: a CamDevice whose save folder
// the manager may point at another camera's (a two-camera set saved into one
// folder), and the glue to the pixel and measurement members the camera
// object may or may not carry yet.

#include "CamDevice.h"
#include "DisplayConversion.h"
#include "StereoComposer.h"

#include <type_traits>
#include <utility>

class ManagedCamera final : public CamDevice
{
public:
    void setSaveFolder(const QString& folder) { saveFolder = folder; }
};

namespace managedcamera {

template <typename T, typename = void> struct HasConvertToDisplay : std::false_type
{
};
template <typename T>
struct HasConvertToDisplay<T, std::void_t<decltype(std::declval<T&>().convertToDisplay(true))>>
    : std::true_type
{
};

template <typename T, typename = void> struct HasWhiteBalanceRead : std::false_type
{
};
template <typename T>
struct HasWhiteBalanceRead<T,
                           std::void_t<decltype(std::declval<T&>().readWhiteBalanceCalibration())>>
    : std::true_type
{
};

} // namespace managedcamera

// The camera's own display step; a camera object without one gets the same
// conversion straight from the kernels.
template <typename T = CamDevice> void convertCameraFrame(T& cam, bool rasterView)
{
    if constexpr (managedcamera::HasConvertToDisplay<T>::value) {
        cam.convertToDisplay(rasterView);
    } else {
        uint32_t w = 0, h = 0, depth = 0;
        cam.imageSize(w, h, &depth);
        const uint64_t pixels = uint64_t(w) * h;
        // Never more than the buffers hold for the settings they were sized for.
        if (pixels == 0 || pixels > cam.bufferPixelCount() ||
            pixels * uint64_t(rawBytesPerPixel(int(depth))) > cam.rawBufferBytes() ||
            pixels * 3 > cam.displayBufferBytes())
            return;
        convertForView(cam.displayBuffer(), cam.rawBuffer(), w, h, int(depth),
                       cam.displayWindowIndex(), rasterView);
    }
}

template <typename T = CamDevice> void readWhiteBalance(T& cam)
{
    if constexpr (managedcamera::HasWhiteBalanceRead<T>::value) cam.readWhiteBalanceCalibration();
}

inline StereoFrame stereoFrame(const CamDevice& cam)
{
    StereoFrame f;
    uint32_t w = 0, h = 0, depth = 0;
    const_cast<CamDevice&>(cam).imageSize(w, h, &depth);
    f.data = cam.rawBuffer();
    f.bytes = size_t(cam.rawBufferBytes());
    f.width = int(w);
    f.height = int(h);
    f.depth = int(depth);
    return f;
}
