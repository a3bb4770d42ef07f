// Compressed frames: the computed image as a baseline JPEG. The frame's
// identity travels in a comment marker, since the pixels themselves are lossy.

#include "SimDevelop.h"
#include "SimFrames.h"
#include "SimSettings.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace fenwarp {

std::vector<uint8_t> renderJpeg(uint32_t w, uint32_t h, uint32_t depth, const FrameId& id,
                                int quality, const Developer* developer)
{
    const bool colour = depth > 16;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The standard manager's fatal-error handler exits the process, so the calls below have no
    // failure result to check.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer itself and sets mem and size when compression finishes;
    // releasing it with free is left to this function.
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = colour ? 3 : 1;
    cinfo.in_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults depend on in_color_space, so that is set first; they would also overwrite a
    // quality chosen earlier.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    char comment[96];
    int n = snprintf(comment, sizeof comment, "KXV frame %u serial %u recording %u", id.number,
                     id.serial, id.recording);
    // A marker can only be written after jpeg_start_compress and before the first scanline. The
    // length n leaves out the terminating null.
    jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment), unsigned(n));
    const uint32_t channels = colour ? 3 : 1;
    // Rendered at 8 bits per channel whatever the depth asked for: 36 becomes 24 and 12 becomes 8.
    // The developer works in place on these reduced samples.
    std::vector<uint8_t> pixels(imageBytes(w, h, colour ? 24 : 8));
    renderImage(pixels.data(), w, h, colour ? 24 : 8, id);
    if (developer)
        developer->apply(pixels.data(), w, h);
    std::vector<uint8_t> row(size_t(w) * channels);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* in = pixels.data() + size_t(cinfo.next_scanline) * w * channels;
        for (uint32_t x = 0; x < w; ++x) {
            if (colour) {
                // Our samples are blue, green, red; JPEG wants red first.
                row[3 * x + 0] = in[3 * x + 2];
                row[3 * x + 1] = in[3 * x + 1];
                row[3 * x + 2] = in[3 * x + 0];
            } else {
                row[x] = in[x];
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The buffer outlives the compressor object, so it can still be copied here before it is
    // freed.
    std::vector<uint8_t> out(mem, mem + size);
    free(mem);
    return out;
}

} // namespace fenwarp
