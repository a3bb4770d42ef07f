/*
 * Reads and writes PNG files as 8- or 16-bit grey or colour images with blue first and 16-bit
 * words in little-endian order. Two things travel beside the pixels: camera fields in a text
 * chunk, and depths of 9 to 15 bits per channel in sBIT, with the samples stored in 16-bit words.
 * write puts both ahead of the image data, so read finds them even when only the header is wanted.
 * libpng reports errors by jumping back to the setjmp in each method.
 */
#include "PngCodec.h"

#include "Chartvel.h"
#include "RegularFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace chv {
namespace {

// read compares this key exactly, so changing it loses the camera fields of files already written.
const char kCameraKey[] = "KXV.Camera";

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Keeps libpng's warnings off stderr. The error handler is left null, so errors still take the
// default route to setjmp.
void quietWarning(png_structp, png_const_charp) {}

} // namespace

int PngCodec::read(const std::string& path, Image& out, bool headerOnly)
{
    FilePtr file(kxv::fopenRegularFile(path.c_str(), "rb"));
    if (!file) return CHV_E_OPEN;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietWarning);
    if (!png) return CHV_E_READ;
    png_infop info = png_create_info_struct(png);
    // Everything that must outlive a libpng error lives above the setjmp.
    std::vector<png_bytep> rows;
    Image result;
    int depth = 0;
    // Any libpng error below lands here, including the png_error calls made by this method. out is
    // assigned only at the end, so a failure leaves it untouched.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return CHV_E_READ;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (w == 0 || h == 0 || w > 65535 || h > 65535) png_error(png, "size");

    // Palette images carry the colour bit and count as colour; grey with alpha counts as grey.
    const bool grey = !(colourType & PNG_COLOR_MASK_COLOR);
    const bool wide = bitDepth == 16;
    depth = (grey ? 1 : 3) * (wide ? 16 : 8);
    png_color_8p sig = nullptr;
    if (wide && png_get_sBIT(png, info, &sig) && sig) {
        // Only red is looked at for colour: 12 bits give depth 36, while grey with 10 gives depth
        // 10. Other values leave 16 or 48.
        const int bits = grey ? sig->gray : sig->red;
        if (bits > 8 && bits < 16) depth = grey ? bits : 3 * bits;
    }
    png_textp texts = nullptr;
    int textCount = 0;
    // The texts belong to info and go with it. Only chunks ahead of the image data have been read
    // by now.
    png_get_text(png, info, &texts, &textCount);
    for (int i = 0; i < textCount; ++i) {
        int stored = 0;
        if (std::strcmp(texts[i].key, kCameraKey) == 0 && texts[i].text)
            parseCameraComment(texts[i].text, &stored, &result.camera);
    }
    if (headerOnly) {
        result.width = int(w);
        result.height = int(h);
        result.depth = depth;
    } else {
        if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
        if (grey && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
        // Transparency is first made a real alpha channel and then stripped with any other alpha,
        // leaving one or three channels.
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
        png_set_strip_alpha(png);
        if (wide) png_set_swap(png); // little-endian words in the buffer
        if (!grey) png_set_bgr(png);
        png_set_interlace_handling(png);
        // Makes png_get_rowbytes report the row size after the conversions above, which the layout
        // check relies on.
        png_read_update_info(png, info);
        // Held aside so the camera fields parsed above survive whatever allocate does to the
        // image.
        const CameraFields keep = result.camera;
        result.allocate(int(w), int(h), depth);
        result.camera = keep;
        // libpng writes this many bytes into each row, so a mismatch would overrun or misplace
        // rows. A 100-pixel RGB row must be 300 bytes.
        if (png_get_rowbytes(png, info) != result.rowBytes()) png_error(png, "layout");
        rows.resize(h);
        for (png_uint_32 y = 0; y < h; ++y)
            rows[y] = result.pixels.data() + result.rowBytes() * y;
        png_read_image(png, rows.data());
        // Reads on to the end of the file, so one cut off after the pixels still fails.
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    out = std::move(result);
    return CHV_OK;
}

int PngCodec::write(const std::string& path, const ImageView& image)
{
    FilePtr file(kxv::fopenRegularFile(path.c_str(), "wb"));
    if (!file) return CHV_E_OPEN;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietWarning);
    if (!png) return CHV_E_WRITE;
    png_infop info = png_create_info_struct(png);
    const bool colour = isColourDepth(image.depth);
    const int bpp = bytesPerPixel(image.depth);
    // Two bytes per pixel is 16-bit grey and six is 16-bit colour.
    const bool wide = bpp == 2 || bpp == 6;
    std::vector<png_bytep> rows(std::size_t(image.height));
    const std::string comment = cameraComment(image.depth, image.camera);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return CHV_E_WRITE;
    }
    png_init_io(png, file.get());
    // Speed over size: the files are intermediate frames, not a web archive.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), wide ? 16 : 8,
                 colour ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const int bits = channelBits(image.depth);
    if (wide && bits < 16) {
        png_color_8 sig{};
        // One value serves all channels; read multiplies it by 3 for colour, so 12 comes back as
        // 36.
        sig.red = sig.green = sig.blue = sig.gray = png_byte(bits);
        png_set_sBIT(png, info, &sig);
    }
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>(kCameraKey);
    text.text = const_cast<char*>(comment.c_str());
    png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    // The mirror of the swaps in read: PNG stores big-endian words and red first.
    if (wide) png_set_swap(png);
    if (colour) png_set_bgr(png);
    // The cast only satisfies libpng's signature: it copies each row before converting it, so the
    // caller's pixels stay unchanged.
    for (int y = 0; y < image.height; ++y)
        rows[std::size_t(y)] =
            const_cast<png_bytep>(image.pixels + image.rowBytes() * std::size_t(y));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // A full disk may show only when the buffer is written out, and the deleter ignores what
    // fclose returns.
    if (std::fflush(file.get()) != 0) return CHV_E_WRITE;
    return CHV_OK;
}

} // namespace chv
