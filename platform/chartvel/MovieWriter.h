#pragma once
// Writes a movie through libavformat/libavcodec with the format's current
// codec; the encoder is set up by the first frame, which fixes size and depth.

#include <cstdint>
#include <string>

#include "ChvImage.h"
#include "FfSupport.h"

namespace chv {

class MovieWriter
{
public:
    MovieWriter(std::string path, uint32_t format);
    ~MovieWriter();
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;

    // Creates the file; CHV_E_OPEN when it cannot be created.
    int create();
    int write(const ImageView& image);
    // Flushes the encoder and writes the trailer; the file is complete after it.
    int finish();
    int64_t framesWritten() const { return m_next; }

    // One still image encoded by an FFmpeg image encoder (bmp, dpx, targa, sgi).
    static int writeStill(const std::string& path, const char* encoder, const ImageView& image);

private:
    int start(const ImageView& first);
    int drain(bool flush);

    std::string m_path;
    uint32_t m_format;
    OutputPtr m_output;
    CodecPtr m_encoder;
    FramePtr m_frame;
    PacketPtr m_packet;
    SwsPtr m_sws;
    AVStream* m_stream = nullptr;
    bool m_started = false;
    bool m_finished = false;
    bool m_reduce = false; // frames are brought down to 8 bits for this codec
    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
    int m_quality = 0; // FFmpeg lambda for q-scale codecs, 0 otherwise
    int64_t m_next = 0;
};

} // namespace chv
