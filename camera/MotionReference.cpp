/*
 * Keeps the green bytes of one region of a display image and measures how far a later image has
 * moved from them. A capture must come before a test, and both must end up with the same number of
 * pixels, since the test walks the reference and the new region side by side. The stored sum
 * doubles as the sign that there is something to compare with.
 */
#include "MotionReference.h"

#include <algorithm>
#include <cstdlib>

void MotionReference::capture(const DisplayImage& image, int x, int y, int w, int h, int zoomPercent)
{
    const bool inside = imageRegion(image, x, y, w, h, zoomPercent);
    const size_t n = size_t(w) * size_t(h);
    if (n != m_reference.size())
        std::vector<uint8_t>(n, 0).swap(m_reference);
    // Cleared before the early return, so a region that misses the image leaves a sum of 0, which
    // test refuses.
    m_sum = 0;
    if (!inside)
        return;
    uint8_t* out = m_reference.data();
    for (int r = 0; r < h; ++r) {
        const uint8_t* p = image.data + (size_t(y + r) * image.width + x) * 3 + 1;
        for (int c = 0; c < w; ++c, ++out) {
            *out = p[3 * c];
            m_sum += *out;
        }
    }
}

bool MotionReference::test(const DisplayImage& image, int mode, int thresholdPercent, int x, int y,
                           int w, int h, int zoomPercent, int& percent) const
{
    percent = 0;
    if (!imageRegion(image, x, y, w, h, zoomPercent))
        return false;
    const int64_t n = int64_t(w) * h;
    if (n != int64_t(m_reference.size()) || m_reference.empty() || m_sum == 0)
        return false;
    int64_t cur = 0, diff = 0;
    const uint8_t* ref = m_reference.data();
    for (int r = 0; r < h; ++r) {
        const uint8_t* p = image.data + (size_t(y + r) * image.width + x) * 3 + 1;
        for (int c = 0; c < w; ++c, ++ref) {
            cur += p[3 * c];
            diff += std::abs(int(p[3 * c]) - int(*ref));
        }
    }
    const int64_t refMean = m_sum / n;
    const int64_t curMean = cur / n;
    // A reference darker than one grey level on average has a mean of 0: no
    // relative change can be measured against it.
    if (refMean == 0)
        return false;
    // The means and the limit drop their fractions: a reference mean of 57 at 10 percent gives a
    // limit of 5, so a fall to 52 passes and is reported as 9 percent.
    const int64_t limit = int64_t(thresholdPercent) * refMean / 100;
    switch (mode) {
    case Brighter:
        if (!(curMean > refMean))
            return false;
        break;
    case Darker:
        if (!(refMean > curMean))
            return false;
        break;
    case AnyChange:
        break;
    // Averages the per-pixel differences, so opposite changes do not cancel: half the pixels up by
    // 10 and half down by 10 gives 10 here, while the two means stay equal.
    case PixelDifference: {
        const int64_t m = diff / n;
        percent = int(double(m) * 100.0 / double(refMean) + 0.5);
        return m >= limit;
    }
    default:
        return false;
    }
    const int64_t d = std::llabs(refMean - curMean);
    percent = int(double(d) * 100.0 / double(refMean) + 0.5);
    return d >= limit;
}
