/*
 * Builds the 3D picture in two stages: compose() merges two raw frames into m_composed, keeping
 * their raw pixel layout, and convertToDisplay() turns that into 8-bit pixels in m_display.
 * setFormat() has to come first, because compose() turns down frames that differ from the stored
 * width, height and depth. Mode and half resolution decide the shape of the composed image;
 * outputSize() has to agree with compose() about it, since the conversion takes its dimensions
 * from there. displayFrame() runs both stages for one pair of frames.
 */
#include "StereoComposer.h"

#include "DisplayConversion.h"
#include "StereoKernels.h"

#include <algorithm>
#include <cstring>

StereoComposer::StereoComposer() = default;

void StereoComposer::setFormat(int width, int height, int depth)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_depth = depth;
    reallocate(m_width * m_height);
}

// Contents survive when the count stays equal, as in a change from 640x480 to 480x640. Otherwise
// both buffers are replaced, and pointers taken earlier from composed() or display() no longer
// hold. Twelve bytes per pixel make room for two full frames of 6-byte pixels.
void StereoComposer::reallocate(int pixels)
{
    pixels = std::max(pixels, 0);
    if (pixels == m_pixelCount)
        return;
    // Fresh zeroed buffers rather than a resize: stale pixels of the old
    // format would otherwise show through modes that leave rows untouched.
    std::vector<uint8_t>(size_t(pixels) * 12).swap(m_composed);
    std::vector<uint8_t>(size_t(pixels) * 8).swap(m_display);
    m_pixelCount = pixels;
}

// Only full resolution enlarges the picture: 640x480 becomes 1280x480 in modes 8 and 9, and
// 640x960 in modes 6 and 7.
void StereoComposer::outputSize(uint32_t& w, uint32_t& h) const
{
    w = uint32_t(m_width);
    h = uint32_t(m_height);
    if (m_halfResolution)
        return;
    if (m_mode == 8 || m_mode == 9)
        w = 2 * uint32_t(m_width);
    else if (m_mode == 6 || m_mode == 7)
        h = 2 * uint32_t(m_height);
}

bool StereoComposer::compose(const StereoFrame& a, const StereoFrame& b)
{
    const size_t bpp = size_t(rawBytesPerPixel(m_depth));
    const size_t row = size_t(m_width) * bpp;
    const size_t frame = row * size_t(m_height);
    auto fits = [&](const StereoFrame& f) {
        return f.data && f.width == m_width && f.height == m_height && f.depth == m_depth
            && f.bytes >= frame;
    };
    // reallocate() can also be called on its own, so the buffers may be smaller than the format
    // needs; the last test catches that.
    if (!fits(a) || !fits(b) || size_t(m_width) * size_t(m_height) > size_t(m_pixelCount))
        return false;
    if (frame == 0)
        return true;

    const bool swap = (m_mode & 1) != 0;
    const uint8_t* first = swap ? b.data : a.data;
    const uint8_t* second = swap ? a.data : b.data;
    uint8_t* out = m_composed.data();
    // A depth above 16 counts all three channels together: 36 gives 12 bits each and a maxValue of
    // 4095, the same as 12-bit grey.
    const int channelBits = m_depth > 16 ? m_depth / 3 : m_depth;
    const uint32_t maxValue = channelBits >= 16 ? 0xFFFFu : (1u << std::max(channelBits, 0)) - 1;

    // The two sides do not weigh the same: samples 200 and 100 give 100 + 25 = 125, so exchanging
    // the cameras changes the picture.
    auto blend = [&] {
        // One-byte samples for grey up to 8 bits and 3-byte colour, 16-bit
        // samples for the rest: the frame's own layout, never wider.
        if (bpp == 1 || bpp == 3)
            stereokernels::blend8(out, first, second, frame, uint8_t(std::min(maxValue, 255u)));
        else
            stereokernels::blend16(reinterpret_cast<uint16_t*>(out),
                                   reinterpret_cast<const uint16_t*>(first),
                                   reinterpret_cast<const uint16_t*>(second), frame / 2,
                                   uint16_t(maxValue));
    };

    switch (m_mode) {
    case 0:
    case 1:
        for (int r = 0; r < m_height; ++r)
            std::memcpy(out + r * row, ((r & 1) ? second : first) + r * row, row);
        break;
    case 2:
    case 3:
        // Red can only be taken apart from blue and green in colour pixels; grey frames fall back
        // to the blend.
        if (bpp == 3 || bpp == 6)
            stereokernels::anaglyph(out, first, second, size_t(m_width) * m_height, int(bpp));
        else
            blend();
        break;
    case 4:
    case 5:
        blend();
        break;
    case 6:
    case 7:
        if (!m_halfResolution) {
            std::memcpy(out, first, frame);
            std::memcpy(out + frame, second, frame);
        } else {
            // Both images share the normal height by dropping every other row: of 480 rows, 0, 2
            // to 478 of the first frame fill output rows 0 to 239, and the same rows of the second
            // fill 240 to 479.
            const int rows = m_height / 2;
            for (int r = 0; r < rows; ++r) {
                std::memcpy(out + r * row, first + 2 * r * row, row);
                std::memcpy(out + (rows + r) * row, second + 2 * r * row, row);
            }
        }
        break;
    case 8:
    case 9:
        for (int r = 0; r < m_height; ++r) {
            if (!m_halfResolution) {
                // An output row is two source rows wide here, so it starts at 2 * r * row.
                std::memcpy(out + 2 * r * row, first + r * row, row);
                std::memcpy(out + 2 * r * row + row, second + r * row, row);
            } else {
                const size_t half = size_t(m_width / 2);
                stereokernels::decimate2(out + r * row, first + r * row, half, int(bpp));
                stereokernels::decimate2(out + r * row + half * bpp, second + r * row, half,
                                         int(bpp));
            }
        }
        break;
    default:
        break;
    }
    return true;
}

void StereoComposer::convertToDisplay(bool rasterView)
{
    uint32_t w = 0, h = 0;
    outputSize(w, h);
    if (size_t(w) * h > size_t(m_pixelCount) * 2)
        return;
    if (rasterView)
        toRgb8(m_display.data(), m_composed.data(), w, h, m_depth, uint32_t(m_displayShift));
    else
        toBgr8(m_display.data(), m_composed.data(), w, h, m_depth, uint32_t(m_displayShift));
}

bool StereoComposer::displayFrame(const StereoFrame& a, const StereoFrame& b, bool videoPathA,
                                  bool rasterView)
{
    const bool composed = compose(a, b);
    // compose() has already run, so m_composed can hold a new picture even while the display is
    // blanked for videoPathA.
    if (videoPathA || !composed) {
        // A stale picture would pass for a live one; blank says "no frame".
        clearOutput();
        return false;
    }
    convertToDisplay(rasterView);
    return true;
}

void StereoComposer::clearOutput()
{
    std::fill(m_display.begin(), m_display.end(), uint8_t(0));
}
