#pragma once
// One decoded frame, or a view of the caller's pixels to be written, in the
// library's buffer layout (see Chartvel.h: 1, 2, 3 or 6 bytes per pixel).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace chv {

struct CameraFields
{
    uint32_t modelCode = 0;
    uint32_t serialNumber = 0;
    uint32_t mosaic = 0;
    uint32_t filterPhase = 0;
    float frameRate = 0.0f;
};

int bytesPerPixel(int depth);
// The four buffer layouts the library exchanges.
enum class PixelKind
{
    Grey8,
    Grey16,
    Bgr24,
    Bgr48
};
PixelKind kindOfDepth(int depth);
bool isColourDepth(int depth);
// Bits per channel: 24 -> 8, 36 -> 12, 12 -> 12.
int channelBits(int depth);

struct ImageView
{
    int width = 0;
    int height = 0;
    int depth = 0;
    const uint8_t* pixels = nullptr; // rows of width pixels without gaps
    CameraFields camera;
    std::size_t rowBytes() const { return std::size_t(width) * bytesPerPixel(depth); }
};

struct Image
{
    int width = 0;
    int height = 0;
    int depth = 0;
    CameraFields camera;
    std::vector<uint8_t> pixels;
    std::size_t rowBytes() const { return std::size_t(width) * bytesPerPixel(depth); }
    void allocate(int w, int h, int d)
    {
        width = w;
        height = h;
        depth = d;
        pixels.assign(rowBytes() * std::size_t(h), 0);
    }
    ImageView view() const { return ImageView{width, height, depth, pixels.data(), camera}; }
};

// The camera fields as text ("KXV depth=12 model=.. serial=.. mosaic=.. phase=.. fps=..")
// for formats that keep a free comment, and back.
std::string cameraComment(int depth, const CameraFields& camera);
bool parseCameraComment(const std::string& text, int* depth, CameraFields* camera);

// An image with more than 8 bits per channel brought down to 8 (grey 8 or BGR 24),
// for formats and codecs that keep no more.
Image reducedTo8Bits(const ImageView& in);

} // namespace chv
