#pragma once
// TIFF files through libtiff: grey 8/16 bits, colour 24/48 bits, the camera
// fields in a private tag so that they read back. DNG is the same container
// with the raw-image tags: mosaic data as a colour-filter array, anything else
// as linear grey or RGB.

#include <string>

#include "ChvImage.h"

namespace chv {

class TiffCodec
{
public:
    // Frame = TIFF directory (page). headerOnly leaves the pixels empty.
    static int read(const std::string& path, int frame, Image& out, bool headerOnly);
    static int frameCount(const std::string& path, int* count);
    static int write(const std::string& path, const ImageView& image, bool dng = false);
};

} // namespace chv
