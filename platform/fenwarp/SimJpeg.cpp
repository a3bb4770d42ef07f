// Compressed frames: the computed image as a baseline JPEG. The frame's
// identity travels in a comment marker, since the pixels themselves are lossy.

#include "SimFrames.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace fenwarp {

std::vector<uint8_t> renderJpeg(uint32_t w, uint32_t h, uint32_t depth, const FrameId& id,
                                int quality)
{
    const bool colour = depth > 16;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = colour ? 3 : 1;
    cinfo.in_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    char comment[96];
    int n = snprintf(comment, sizeof comment, "KXV frame %u serial %u recording %u", id.number,
                     id.serial, id.recording);
    jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment), unsigned(n));
    const uint32_t channels = colour ? 3 : 1;
    std::vector<uint8_t> row(size_t(w) * channels);
    while (cinfo.next_scanline < cinfo.image_height) {
        uint32_t y = cinfo.next_scanline;
        for (uint32_t x = 0; x < w; ++x) {
            if (colour) {
                // Our samples are blue, green, red; JPEG wants red first.
                row[3 * x + 0] = sampleByte(id, x, y, 2, 3);
                row[3 * x + 1] = sampleByte(id, x, y, 1, 3);
                row[3 * x + 2] = sampleByte(id, x, y, 0, 3);
            } else {
                row[x] = sampleByte(id, x, y, 0, 1);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(mem, mem + size);
    free(mem);
    return out;
}

} // namespace fenwarp
