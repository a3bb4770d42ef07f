/*
 * Computes frame pixels from a FrameId alone, so an image can be made again at any time instead of
 * being stored. renderImage fills a diagonal ramp row by row, then stamps the twelve identity
 * bytes that sampleByte gives over the start of row 0. The ramp formula stands in both functions,
 * so a change to it must be made in both.
 */
#include "SimFrames.h"

#include <algorithm>
#include <cstring>

namespace fenwarp {

// The identity words go out low byte first: with 3 channels, x = 1 and channel = 2 give k = 5,
// which is bits 8 to 15 of the serial.
uint8_t sampleByte(const FrameId& id, uint32_t x, uint32_t y, uint32_t channel, uint32_t channels)
{
    if (y == 0) {
        uint32_t k = x * channels + channel;
        if (k < 12) {
            uint32_t word = k < 4 ? id.number : k < 8 ? id.serial : id.recording;
            return uint8_t(word >> (8 * (k % 4)));
        }
    }
    // A diagonal ramp that moves by four steps per frame.
    return uint8_t(x + y + 4 * id.number + 85 * channel + id.serial + 37 * id.recording);
}

void renderImage(uint8_t* out, uint32_t w, uint32_t h, uint32_t depth, const FrameId& id)
{
    const uint32_t channels = depth > 16 ? 3 : 1;
    const uint32_t channelDepth = depth / channels;
    const bool wide = channelDepth > 8;
    // Samples over 8 bits put the base byte in their top bits: at depth 36 each channel has 12, so
    // the shift is 4 and 0xFF is stored as 0x0FF0.
    const uint32_t shift = wide ? channelDepth - 8 : 0;
    const uint32_t frameBase = 4 * id.number + id.serial + 37 * id.recording;
    // Live view asks for this at the frame rate: one pass, no calls per sample.
    for (uint32_t y = 0; y < h; ++y) {
        const uint32_t rowBase = frameBase + y;
        if (wide) {
            auto* row = reinterpret_cast<uint8_t*>(out);
            for (uint32_t x = 0; x < w; ++x)
                for (uint32_t ch = 0; ch < channels; ++ch) {
                    uint16_t v = uint16_t(uint32_t(uint8_t(rowBase + x + 85 * ch)) << shift);
                    row[0] = uint8_t(v);
                    row[1] = uint8_t(v >> 8);
                    row += 2;
                }
        } else {
            uint8_t* row = out;
            for (uint32_t x = 0; x < w; ++x)
                for (uint32_t ch = 0; ch < channels; ++ch)
                    *row++ = uint8_t(rowBase + x + 85 * ch);
        }
        if (y == 0) {
            // The identity samples overwrite the start of row 0.
            const uint32_t stamps = std::min<uint32_t>(12, w * channels);
            for (uint32_t k = 0; k < stamps; ++k) {
                uint8_t b = sampleByte(id, k / channels, 0, k % channels, channels);
                if (wide) {
                    uint16_t v = uint16_t(uint32_t(b) << shift);
                    out[2 * k] = uint8_t(v);
                    out[2 * k + 1] = uint8_t(v >> 8);
                } else {
                    out[k] = b;
                }
            }
        }
        out += size_t(w) * channels * (wide ? 2 : 1);
    }
}

} // namespace fenwarp
