#pragma once
// JPEG files through libjpeg-turbo: grey 8 or colour 24, quality from the
// codec record, the camera fields in a comment marker.

#include <string>

#include "ChvImage.h"

namespace chv {

class JpegCodec
{
public:
    static int read(const std::string& path, Image& out, bool headerOnly);
    // quality 0..10000 as in the codec record.
    static int write(const std::string& path, const ImageView& image, unsigned quality);
};

} // namespace chv
