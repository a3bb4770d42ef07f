/*
 * Turns a depth in bits into a buffer layout, carries the camera fields through one line of text,
 * and brings deep images down to 8 bits a channel. The reduction relies on the depth helpers for
 * both the number and the width of its samples, so their limits must agree.
 */
#include "ChvImage.h"

#include <cstdio>
#include <cstring>

namespace chv {

int bytesPerPixel(int depth)
{
    if (depth <= 0) return 0;
    if (depth <= 8) return 1;
    if (depth <= 16) return 2;
    if (depth <= 24) return 3;
    return 6;
}

PixelKind kindOfDepth(int depth)
{
    switch (bytesPerPixel(depth)) {
    case 1:
        return PixelKind::Grey8;
    case 2:
        return PixelKind::Grey16;
    case 3:
        return PixelKind::Bgr24;
    // A depth of 0 or less also ends here, so callers need a valid depth.
    default:
        return PixelKind::Bgr48;
    }
}

bool isColourDepth(int depth)
{
    return depth > 16;
}

int channelBits(int depth)
{
    return isColourDepth(depth) ? depth / 3 : depth;
}

std::string cameraComment(int depth, const CameraFields& c)
{
    // Field order and spelling must match the pattern in parseCameraComment.
    char text[200];
    std::snprintf(text, sizeof text, "KXV depth=%d model=%u serial=%u mosaic=%u phase=%u fps=%.6g",
                  depth, c.modelCode, c.serialNumber, c.mosaic, c.filterPhase, double(c.frameRate));
    return text;
}

bool parseCameraComment(const std::string& text, int* depth, CameraFields* c)
{
    const auto at = text.find("KXV depth=");
    if (at == std::string::npos) return false;
    int d = 0;
    unsigned model = 0, serial = 0, mosaic = 0, phase = 0;
    double fps = 0;
    if (std::sscanf(text.c_str() + at, "KXV depth=%d model=%u serial=%u mosaic=%u phase=%u fps=%lf",
                    &d, &model, &serial, &mosaic, &phase, &fps) != 6)
        return false;
    // The outputs are set only past this point, so a failed parse leaves them untouched.
    if (d < 1 || d > 48) return false;
    *depth = d;
    c->modelCode = model;
    c->serialNumber = serial;
    c->mosaic = mosaic;
    c->filterPhase = phase & 3;
    c->frameRate = fps > 0 && fps < 1.0e7 ? float(fps) : 0.0f;
    return true;
}

Image reducedTo8Bits(const ImageView& in)
{
    Image out;
    const bool colour = isColourDepth(in.depth);
    out.camera = in.camera;
    out.allocate(in.width, in.height, colour ? 24 : 8);
    const std::size_t samples = std::size_t(in.width) * in.height * (colour ? 3 : 1);
    if (bytesPerPixel(in.depth) == 1 || bytesPerPixel(in.depth) == 3) {
        std::memcpy(out.pixels.data(), in.pixels, samples);
        return out;
    }
    // 12-bit samples shift by 4, so 4095 becomes 255; a word beyond its depth, such as 5000, gives
    // 312 and is capped at 255.
    const int shift = channelBits(in.depth) - 8;
    for (std::size_t i = 0; i < samples; ++i) {
        uint16_t v;
        std::memcpy(&v, in.pixels + 2 * i, 2);
        const unsigned s = shift > 0 ? unsigned(v) >> shift : v;
        out.pixels[i] = uint8_t(s > 255 ? 255 : s);
    }
    return out;
}

} // namespace chv
