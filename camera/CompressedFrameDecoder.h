#pragma once

// Frames of the cameras that deliver them compressed (a u32 byte length,
// then a JPEG image or an H.264 access unit) into the display buffer. JPEG
// goes through libjpeg-turbo; H.264 through libKxvH264Decode.so (FFmpeg),
// loaded on the first H.264 frame of the process.

#include <cstdint>
#include <vector>

class CompressedFrameDecoder
{
public:
    enum class Kind { Unknown, Jpeg, H264 };

    CompressedFrameDecoder() = default;
    ~CompressedFrameDecoder();
    CompressedFrameDecoder(const CompressedFrameDecoder&) = delete;
    CompressedFrameDecoder& operator=(const CompressedFrameDecoder&) = delete;

    // The payload of a delivered frame; false when the length word claims
    // more than the buffer holds or nothing at all.
    static bool payloadOf(const uint8_t* raw, uint64_t rawBytes, const uint8_t*& data,
                          uint32_t& size);
    static Kind kindOf(const uint8_t* data, uint32_t size);
    // The samples of a decoded picture (three bytes a pixel, as toDisplay
    // wrote it): grey from one of its three equal bytes, colour in the
    // camera's blue, green, red order.
    static void samplesOf(const uint8_t* display, uint64_t pixels, bool colour, bool rasterOrder,
                          std::vector<uint8_t>& out);

    // The delivered frame as width x height display pixels, three bytes
    // each: red, green, blue (rasterView) or blue, green, red. A picture
    // smaller than the image (the coder leaves an odd last row or column
    // out) is bordered with black; a larger one is cut. colour false takes
    // the picture as grey. On failure the image is black and false returned.
    bool toDisplay(const uint8_t* raw, uint64_t rawBytes, uint8_t* display, uint32_t width,
                   uint32_t height, bool colour, bool rasterView);

    // The size of the last picture decoded (0 x 0 after a failure).
    uint32_t pictureWidth() const { return lastWidth; }
    uint32_t pictureHeight() const { return lastHeight; }

private:
    bool decodeJpeg(const uint8_t* data, uint32_t size, uint8_t* display, uint32_t width,
                    uint32_t height, bool colour, bool rasterView);
    bool decodeH264(const uint8_t* data, uint32_t size, uint8_t* display, uint32_t width,
                    uint32_t height, bool colour, bool rasterView);

    void* h264 = nullptr; // the library's decoder, made on this camera's first H.264 frame
    std::vector<uint8_t> row;
    uint32_t lastWidth = 0;
    uint32_t lastHeight = 0;
};
