#pragma once

// Computed frame content. Nothing is stored: frame n of recording r of the
// camera with serial s is the same bytes every time it is asked for.

#include <cstdint>
#include <vector>

namespace fenwarp {

struct FrameId
{
    uint32_t serial = 0;
    uint32_t recording = 0; // 0 for live images
    uint32_t number = 0;    // frames since the recording was armed (or since open, live)
};

// The 8-bit base value of a sample; samples 0..11 of row 0 carry the id.
uint8_t sampleByte(const FrameId& id, uint32_t x, uint32_t y, uint32_t channel, uint32_t channels);

// Writes one image of w x h pixels at depth bits per pixel in the delivered
// layouts. out must hold imageBytes(w, h, depth).
void renderImage(uint8_t* out, uint32_t w, uint32_t h, uint32_t depth, const FrameId& id);

class Developer;

// The image as an 8-bit JPEG (grey for depth <= 16, colour otherwise),
// developed first when a developer is given.
std::vector<uint8_t> renderJpeg(uint32_t w, uint32_t h, uint32_t depth, const FrameId& id,
                                int quality, const Developer* developer = nullptr);

// The image as one H.264 access unit (an IDR picture with its parameter sets
// and the identity in a user-data SEI); empty when no encoder is available.
std::vector<uint8_t> renderH264(uint32_t w, uint32_t h, uint32_t depth, const FrameId& id,
                                int quality, uint32_t fps, const Developer* developer = nullptr);

} // namespace fenwarp
