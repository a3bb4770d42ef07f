#pragma once

// The few camera parameter and information ids the pixel pipeline's callers
// read or write (values of the SDK's numbering). Kept here, in one place, so
// they can give way to the SDK boundary's own list without touching the
// kernels, which never see an id.

#include <cstdint>

namespace PixelParam {
enum : uint32_t {
    PixDepth = 3,      // ZQP_PIX_DEPTH
    Wb11 = 60,         // ZQP_WB_11; ZQP_WB_12 ... ZQP_WB_33 follow by rows
    Wb33 = 68,         // ZQP_WB_33
    MtRoiX = 72,       // ZQP_MT_ROIX, then Y, WIDTH, HEIGHT
    MtRoiY = 73,
    MtRoiWidth = 74,
    MtRoiHeight = 75,
    AeRoiX = 78,       // ZQP_AE_ROIX, then Y, WIDTH, HEIGHT
    AeRoiY = 79,
    AeRoiWidth = 80,
    AeRoiHeight = 81,
    RotAngle = 95,     // ZQP_ROT_ANGLE
    Lut = 97,          // ZQP_LUT
    ImgZoom = 108,     // ZQP_IMG_ZOOM
    ImgZoomWidth = 109,  // ZQP_IMG_ZOOM_WID
    ImgZoomHeight = 110, // ZQP_IMG_ZOOM_HGT
    AeCurLuma = 111,   // ZQP_AE_CUR_LUMA
    RoiScale = 1051,   // ZQP_ROI_SCALE
    LutPoints1 = 2012, // ZQP_LUT_POINTS1 ... 3
    LutPoints2 = 2013,
    LutPoints3 = 2014,
};
} // namespace PixelParam

namespace PixelInfo {
enum : uint32_t {
    SensorDepth = 56, // ZQI_SENSOR_DEPTH
    RoiGrid = 1014,   // ZQI_ROI_GRID: first output the grid, second the step mask
};
} // namespace PixelInfo
