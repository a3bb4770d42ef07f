#pragma once

// The motion trigger's reference image: the green bytes of a region of the
// display image, captured once and compared with later images.

#include "ImageMeasure.h"

#include <cstdint>
#include <vector>

class MotionReference
{
public:
    enum Mode { AnyChange = 1, Brighter = 2, Darker = 3, PixelDifference = 4 };

    // Region in ROI pixels, zoomed by zoomPercent and cut to the image.
    void capture(const DisplayImage& image, int x, int y, int w, int h, int zoomPercent);
    // True when the region changed by at least thresholdPercent of the
    // reference's mean in the way `mode` asks; `percent` gets the change.
    bool test(const DisplayImage& image, int mode, int thresholdPercent, int x, int y, int w, int h,
              int zoomPercent, int& percent) const;

    uint32_t size() const { return uint32_t(m_reference.size()); }
    int64_t sum() const { return m_sum; }
    const uint8_t* data() const { return m_reference.data(); }

private:
    std::vector<uint8_t> m_reference;
    int64_t m_sum = 0;
};
