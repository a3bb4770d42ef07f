#include "SimFrames.h"

#include <cstring>

namespace fenwarp {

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
    const uint32_t shift = wide ? channelDepth - 8 : 0;
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            for (uint32_t ch = 0; ch < channels; ++ch) {
                uint8_t b = sampleByte(id, x, y, ch, channels);
                if (wide) {
                    uint16_t v = uint16_t(uint32_t(b) << shift);
                    memcpy(out, &v, 2);
                    out += 2;
                } else {
                    *out++ = b;
                }
            }
        }
    }
}

} // namespace fenwarp
