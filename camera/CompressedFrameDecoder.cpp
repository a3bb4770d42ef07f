/*
 * Turns one delivered frame into display pixels: toDisplay checks the length word through
 * payloadOf, picks a decoder from the payload's first bytes and lets it write into the caller's
 * buffer. Each decoder leaves the picture size, clipped to the display, in lastWidth and
 * lastHeight, from which toDisplay works out the black border. The H.264 library is loaded once
 * and shared by the process, while the decoder handle and the row buffer belong to the object.
 */
#include "CompressedFrameDecoder.h"

#include "h264/KxvH264Decoder.h"

#include <QDebug>

#include <dlfcn.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <jpeglib.h>

namespace {

struct H264Library
{
    KxvH264OpenFn open = nullptr;
    KxvH264CloseFn close = nullptr;
    KxvH264DecodeFn decode = nullptr;
};

// The library is looked for beside the binary that holds this code, then
// along the binary's library path.
H264Library loadH264Library()
{
    H264Library lib;
    void* handle = nullptr;
    Dl_info self{};
    // dladdr names the file this function was linked into, which may be a shared library rather
    // than the program. A name without a slash gives no folder, so the plain search below takes
    // over.
    if (dladdr(reinterpret_cast<void*>(&loadH264Library), &self) && self.dli_fname) {
        std::string path = self.dli_fname;
        const auto slash = path.rfind('/');
        if (slash != std::string::npos) {
            path = path.substr(0, slash + 1) + KXV_H264_FILE;
            handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        }
    }
    if (!handle) handle = dlopen(KXV_H264_FILE, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qWarning("H.264 decoder not available: %s", dlerror());
        return lib;
    }
    // The handle is not closed after a successful load, because these pointers are valid only
    // while the library stays loaded.
    lib.open = reinterpret_cast<KxvH264OpenFn>(dlsym(handle, KXV_H264_OPEN));
    lib.close = reinterpret_cast<KxvH264CloseFn>(dlsym(handle, KXV_H264_CLOSE));
    lib.decode = reinterpret_cast<KxvH264DecodeFn>(dlsym(handle, KXV_H264_DECODE));
    // All or nothing: with one symbol missing the others are dropped too, so callers need to test
    // only open.
    if (!lib.open || !lib.close || !lib.decode) lib = H264Library();
    return lib;
}

const H264Library& h264Library()
{
    // Initialised on the first call and only once, even with several threads; a failed load is
    // therefore not retried until the program restarts.
    static const H264Library lib = loadH264Library();
    return lib;
}

// manager must stay the first member: libjpeg hands back only a pointer to it, which jpegFail
// casts to the whole struct.
struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires error_exit not to return, so this jumps back to the setjmp in decodeJpeg.
[[noreturn]] void jpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// A damaged frame is shown black; libjpeg's warnings are of no use to the user.
void jpegQuiet(j_common_ptr) {}

// Clears what a w x h picture leaves uncovered. For width 1921 and w 1920 that is the last 3 bytes
// of each 5763-byte row. While rows remain to be cleared w must not exceed width, as the unsigned
// subtraction would wrap; the decoders clip it beforehand.
void blackBorder(uint8_t* display, uint32_t width, uint32_t height, uint32_t w, uint32_t h)
{
    if (w >= width && h >= height) return;
    const size_t stride = size_t(width) * 3;
    for (uint32_t y = 0; y < std::min(h, height); ++y)
        memset(display + y * stride + size_t(w) * 3, 0, stride - size_t(w) * 3);
    if (h < height) memset(display + size_t(h) * stride, 0, size_t(height - h) * stride);
}

} // namespace

CompressedFrameDecoder::~CompressedFrameDecoder()
{
    // A non-null handle came from the library's open, so close is known to be loaded.
    if (h264) h264Library().close(h264);
}

void CompressedFrameDecoder::samplesOf(const uint8_t* display, uint64_t pixels, bool colour,
                                       bool rasterOrder, std::vector<uint8_t>& out)
{
    out.resize(size_t(pixels) * (colour ? 3 : 1));
    for (uint64_t p = 0; p < pixels; ++p) {
        const uint8_t* d = display + 3 * p;
        if (!colour) {
            out[p] = d[0];
        } else {
            uint8_t* o = out.data() + 3 * p;
            // Undoes the display order: 10, 20, 30 in raster order is stored as 30, 20, 10.
            o[0] = rasterOrder ? d[2] : d[0];
            o[1] = d[1];
            o[2] = rasterOrder ? d[0] : d[2];
        }
    }
}

// On false, data and size keep their former values.
bool CompressedFrameDecoder::payloadOf(const uint8_t* raw, uint64_t rawBytes, const uint8_t*& data,
                                       uint32_t& size)
{
    // The length word comes from the camera: it must not send the decoder
    // past the buffer.
    if (!raw || rawBytes < 4) return false;
    uint32_t length = 0;
    memcpy(&length, raw, 4);
    // Subtracting from rawBytes, already known to be at least 4, cannot wrap. A buffer of 100
    // bytes accepts lengths 1 to 96.
    if (length == 0 || uint64_t(length) > rawBytes - 4) return false;
    data = raw + 4;
    size = length;
    return true;
}

// Looks for the JPEG start marker followed by another marker's 0xFF, or for an H.264 start code of
// 00 00 01 or 00 00 00 01.
CompressedFrameDecoder::Kind CompressedFrameDecoder::kindOf(const uint8_t* data, uint32_t size)
{
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Kind::Jpeg;
    if (size >= 4 && data[0] == 0 && data[1] == 0 &&
        (data[2] == 1 || (data[2] == 0 && data[3] == 1)))
        return Kind::H264;
    return Kind::Unknown;
}

bool CompressedFrameDecoder::toDisplay(const uint8_t* raw, uint64_t rawBytes, uint8_t* display,
                                       uint32_t width, uint32_t height, bool colour,
                                       bool rasterView)
{
    // Reset first, so that even the early return below reports 0 x 0.
    lastWidth = lastHeight = 0;
    if (!display || width == 0 || height == 0) return false;
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    bool ok = false;
    if (payloadOf(raw, rawBytes, data, size)) {
        switch (kindOf(data, size)) {
        case Kind::Jpeg:
            ok = decodeJpeg(data, size, display, width, height, colour, rasterView);
            break;
        case Kind::H264:
            ok = decodeH264(data, size, display, width, height, colour, rasterView);
            break;
        case Kind::Unknown:
            break;
        }
    }
    if (!ok) {
        lastWidth = lastHeight = 0;
        // The whole image is cleared because a decoder may fail after it has already written some
        // rows.
        memset(display, 0, size_t(width) * height * 3);
        return false;
    }
    blackBorder(display, width, height, lastWidth, lastHeight);
    return true;
}

bool CompressedFrameDecoder::decodeJpeg(const uint8_t* data, uint32_t size, uint8_t* display,
                                        uint32_t width, uint32_t height, bool colour,
                                        bool rasterView)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.output_message = jpegQuiet;
    // Must be set before the first libjpeg call that can fail. An error in any later call resumes
    // here with 1, and destroying info releases what libjpeg had allocated.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<unsigned char*>(data), size);
    // Reading the header also sets libjpeg's default output colour space, so the choice below has
    // to come after this call and before jpeg_start_decompress.
    jpeg_read_header(&info, TRUE);
    // libjpeg-turbo writes the display order itself, grey as three equal bytes.
    info.out_color_space = rasterView ? JCS_EXT_RGB : JCS_EXT_BGR;
    if (!colour && info.jpeg_color_space == JCS_YCbCr) info.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    const uint32_t w = std::min<uint32_t>(info.output_width, width);
    const uint32_t h = std::min<uint32_t>(info.output_height, height);
    const uint32_t channels = uint32_t(info.output_components);
    // libjpeg writes full rows of the picture's own width, so only an exact match may go straight
    // to the display; a wider picture would run over into the next row. Others pass through row
    // and are cut to w.
    const bool direct = channels == 3 && info.output_width == width;
    if (!direct) row.resize(size_t(info.output_width) * channels);
    while (info.output_scanline < h) {
        uint8_t* out = display + size_t(info.output_scanline) * width * 3;
        JSAMPROW target = direct ? out : row.data();
        jpeg_read_scanlines(&info, &target, 1);
        if (direct) continue;
        if (channels == 3) {
            memcpy(out, row.data(), size_t(w) * 3);
        } else {
            for (uint32_t x = 0; x < w; ++x)
                out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = row[x];
        }
    }
    // Rows below the image are not needed.
    if (info.output_scanline < info.output_height)
        jpeg_abort_decompress(&info);
    else
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    lastWidth = w;
    lastHeight = h;
    return true;
}

bool CompressedFrameDecoder::decodeH264(const uint8_t* data, uint32_t size, uint8_t* display,
                                        uint32_t width, uint32_t height, bool colour,
                                        bool rasterView)
{
    const H264Library& lib = h264Library();
    if (!lib.open) return false;
    // Kept between frames because H.264 pictures can refer to earlier ones. If open fails, the
    // handle stays null and the next frame tries again.
    if (!h264) h264 = lib.open();
    if (!h264) return false;
    uint32_t pw = 0, ph = 0;
    if (lib.decode(h264, data, size, display, width, height, rasterView ? 1 : 0, colour ? 0 : 1,
                   &pw, &ph) != 0)
        return false;
    // Clipped to the display like the JPEG sizes, as blackBorder expects.
    lastWidth = std::min(pw, width);
    lastHeight = std::min(ph, height);
    return true;
}
