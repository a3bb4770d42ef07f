#pragma once
// PNG files through libpng: grey 8/16, colour 24/48; the true depth in sBIT,
// the camera fields in a text chunk.

#include <string>

#include "ChvImage.h"

namespace chv {

class PngCodec
{
public:
    static int read(const std::string& path, Image& out, bool headerOnly);
    static int write(const std::string& path, const ImageView& image);
};

} // namespace chv
