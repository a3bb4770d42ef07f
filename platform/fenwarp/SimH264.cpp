// Compressed frames of the stream models: the computed image as one H.264
// access unit, coded by libFenwarpH264.so. Every frame is coded on its own
// (an IDR picture with its parameter sets), so any run of frames read back to back is a stream a
// decoder plays from its first byte, and a frame read twice is the same
// bytes. The frame's identity travels in a user-data SEI message, since the
// pixels themselves are lossy.

#include "SimDevelop.h"
#include "SimFrames.h"
#include "SimSettings.h"

#include "h264/SimH264Encoder.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace fenwarp {

namespace {

// user_data_unregistered: a fixed UUID, then the identity text.
const uint8_t kUuid[16] = {0x4b, 0x58, 0x56, 0x2d, 0x46, 0x52, 0x41, 0x4d,
                           0x45, 0x2d, 0x49, 0x44, 0x2d, 0x30, 0x30, 0x31};

std::vector<uint8_t> identitySei(const FrameId& id)
{
    char text[96];
    const int n = snprintf(text, sizeof text, "KXV frame %u serial %u recording %u", id.number,
                           id.serial, id.recording);
    std::vector<uint8_t> sei = {0, 0, 0, 1, 0x06, 0x05};
    const size_t size = sizeof kUuid + size_t(n);
    sei.push_back(uint8_t(size)); // below 255: one byte
    sei.insert(sei.end(), kUuid, kUuid + sizeof kUuid);
    sei.insert(sei.end(), text, text + n);
    sei.push_back(0x80); // rbsp trailing bits
    return sei;
}

// Offset of the first slice NAL unit (types 1 and 5), or the size.
size_t firstSlice(const std::vector<uint8_t>& au)
{
    for (size_t i = 0; i + 4 < au.size(); ++i) {
        if (au[i] != 0 || au[i + 1] != 0) continue;
        size_t start = 0;
        if (au[i + 2] == 1)
            start = i;
        else if (au[i + 2] == 0 && au[i + 3] == 1)
            start = i;
        else
            continue;
        const size_t header = au[i + 2] == 1 ? i + 3 : i + 4;
        const int type = au[header] & 0x1F;
        if (type == 1 || type == 5) return start;
        i = header;
    }
    return au.size();
}

// The coder lives in libFenwarpH264.so beside this library and is loaded on
// the first compressed frame: FFmpeg and its many dependencies then load only
// for programs that meet a stream model.
FenwarpEncodeH264Fn loadEncoder()
{
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void*>(&loadEncoder), &self) || !self.dli_fname) return nullptr;
    std::string path = self.dli_fname;
    const auto slash = path.rfind('/');
    path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
           FENWARP_H264_FILE;
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "FenwarpDrv: %s\n", dlerror());
        return nullptr;
    }
    return reinterpret_cast<FenwarpEncodeH264Fn>(dlsym(lib, FENWARP_H264_ENTRY));
}

void appendBytes(void* context, const uint8_t* data, size_t size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), data, data + size);
}

} // namespace

std::vector<uint8_t> renderH264(uint32_t w, uint32_t h, uint32_t depth, const FrameId& id,
                                int quality, uint32_t fps, const Developer* developer)
{
    static const FenwarpEncodeH264Fn encode = loadEncoder();
    if (!encode || (w & ~1u) < 2 || (h & ~1u) < 2) return {};
    const bool colour = depth > 16;
    std::vector<uint8_t> pixels(imageBytes(w, h, colour ? 24 : 8));
    renderImage(pixels.data(), w, h, colour ? 24 : 8, id);
    if (developer)
        developer->apply(pixels.data(), w, h);
    std::vector<uint8_t> au;
    if (encode(pixels.data(), w, h, colour ? 1 : 0, quality, fps, appendBytes, &au) != 0)
        return {};
    if (au.empty()) return au;
    const std::vector<uint8_t> sei = identitySei(id);
    au.insert(au.begin() + long(firstSlice(au)), sei.begin(), sei.end());
    return au;
}

} // namespace fenwarp
