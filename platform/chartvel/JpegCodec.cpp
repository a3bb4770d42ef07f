/*
 * Reads JPEG files into 8-bit grey or 24-bit BGR images and writes them back, carrying the camera
 * fields in a comment marker. Both directions run libjpeg's fixed sequence of calls row by row,
 * straight between the file and the image's pixels; only CMYK goes through a row buffer of its
 * own. A libjpeg error jumps back into read or write, which destroys the codec object and returns
 * an error code. The caller's image is replaced only after a complete read.
 */
#include "JpegCodec.h"

#include "Chartvel.h"
#include "RegularFile.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

namespace chv {
namespace {

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

struct ErrorManager
{
    // Must stay the first member: errorExit gets a pointer to base and casts it to the whole
    // struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg's own handler ends the process, and a replacement must not return, hence the jump.
void errorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void quietMessage(j_common_ptr) {}

// Ink to light: each of red, green, blue is what its ink and black let through,
// as image editors show a CMYK JPEG. Files with Adobe's marker (nearly all)
// keep the inks inverted, 255 for none.
void cmykToBgr(const uint8_t* inks, uint8_t* bgr, JDIMENSION width, bool adobe)
{
    // XOR with 255 turns v into 255 - v, so both conventions end up as light let through. With the
    // marker, 200 under a black of 128 gives (25600 + 127) / 255 = 100; without it, the same ink
    // is stored as 55.
    const int flip = adobe ? 0 : 255;
    for (JDIMENSION x = 0; x < width; ++x, inks += 4, bgr += 3) {
        const int k = inks[3] ^ flip;
        for (int c = 0; c < 3; ++c)
            bgr[2 - c] = uint8_t(((inks[c] ^ flip) * k + 127) / 255);
    }
}

} // namespace

int JpegCodec::read(const std::string& path, Image& out, bool headerOnly)
{
    FilePtr file(kxv::fopenRegularFile(path.c_str(), "rb"));
    if (!file) return CHV_E_OPEN;
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = errorExit;
    err.base.output_message = quietMessage;
    Image result;
    std::string comment;
    std::vector<uint8_t> inks; // declared before the jump point: a longjmp skips destructors
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return CHV_E_READ;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file.get());
    // Has to come before jpeg_read_header, which otherwise skips comments. With several comments,
    // the loop below keeps the last.
    jpeg_save_markers(&cinfo, JPEG_COM, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next)
        if (m->marker == JPEG_COM)
            comment.assign(reinterpret_cast<const char*>(m->data), m->data_length);
    const bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    int stored = 0;
    parseCameraComment(comment, &stored, &result.camera);
    // Kept aside and assigned again after allocate(), so the fields do not depend on what that
    // does to them.
    const CameraFields camera = result.camera;
    if (headerOnly) {
        result.width = int(cinfo.image_width);
        result.height = int(cinfo.image_height);
        result.depth = grey ? 8 : 24;
    } else {
        // libjpeg-turbo hands CMYK (and YCCK) over as CMYK; the colour is worked out here.
        const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
        cinfo.out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGR;
        jpeg_start_decompress(&cinfo);
        result.allocate(int(cinfo.output_width), int(cinfo.output_height), grey ? 8 : 24);
        result.camera = camera;
        const std::size_t samples = std::size_t(cinfo.output_width) * cinfo.output_components;
        // A row libjpeg writes must fit its destination exactly: for CMYK 100 pixels wide, 300 / 3
        // * 4 = 400 samples. A mismatch takes the same way out as a decoding error.
        if (samples != (cmyk ? result.rowBytes() / 3 * 4 : result.rowBytes()))
            errorExit(reinterpret_cast<j_common_ptr>(&cinfo));
        inks.resize(cmyk ? samples : 0);
        while (cinfo.output_scanline < cinfo.output_height) {
            // Worked out before the read, which advances output_scanline.
            uint8_t* dst = result.pixels.data() + result.rowBytes() * cinfo.output_scanline;
            JSAMPROW row = cmyk ? inks.data() : dst;
            jpeg_read_scanlines(&cinfo, &row, 1);
            if (cmyk) cmykToBgr(inks.data(), dst, cinfo.output_width, cinfo.saw_Adobe_marker);
        }
        jpeg_finish_decompress(&cinfo);
    }
    jpeg_destroy_decompress(&cinfo);
    out = std::move(result);
    return CHV_OK;
}

int JpegCodec::write(const std::string& path, const ImageView& source, unsigned quality)
{
    // JPEG keeps 8 bits per channel; deeper frames are brought down first.
    Image reduced;
    // The view may point into reduced, which is therefore declared outside the block and lives
    // until the last row is written.
    ImageView image = source;
    if (bytesPerPixel(source.depth) == 2 || bytesPerPixel(source.depth) == 6) {
        reduced = reducedTo8Bits(source);
        image = reduced.view();
    }
    FilePtr file(kxv::fopenRegularFile(path.c_str(), "wb"));
    if (!file) return CHV_E_OPEN;
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = errorExit;
    err.base.output_message = quietMessage;
    const std::string comment = cameraComment(image.depth, image.camera);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return CHV_E_WRITE;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file.get());
    const bool colour = isColourDepth(image.depth);
    cinfo.image_width = JDIMENSION(image.width);
    cinfo.image_height = JDIMENSION(image.height);
    cinfo.input_components = colour ? 3 : 1;
    cinfo.in_color_space = colour ? JCS_EXT_BGR : JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    // Hundredths rounded to a whole percent: 7550 gives 76, 49 gives 0 and is raised to 1. Capping
    // first keeps the addition from overflowing.
    int q = int((quality > 10000 ? 10000 : quality) + 50) / 100;
    jpeg_set_quality(&cinfo, q < 1 ? 1 : q, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg accepts extra markers only between jpeg_start_compress and the first scanline.
    jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.data()),
                      unsigned(comment.size()));
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.pixels + image.rowBytes() * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // FileCloser drops the result of fclose, so a failed flush is reported from here.
    if (std::fflush(file.get()) != 0) return CHV_E_WRITE;
    return CHV_OK;
}

} // namespace chv
