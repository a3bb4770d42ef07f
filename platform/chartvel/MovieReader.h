#pragma once
// Frame-accurate reading of a movie (or of one still image FFmpeg decodes):
// an index of every packet is built at open; a frame is found by seeking to
// the key frame before it and decoding forward; recent frames are cached.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "ChvImage.h"
#include "FfSupport.h"

namespace chv {

struct StillDecoder;

class MovieReader
{
public:
    enum class Source
    {
        Movie,
        Still,    // one image of a format FFmpeg reads (bmp, dpx ...)
        Animation // frames of an image format that holds several (gif)
    };
    MovieReader();
    ~MovieReader();
    MovieReader(const MovieReader&) = delete;
    MovieReader& operator=(const MovieReader&) = delete;

    // playback: frames will be read one after another (an open handle), so the
    // decoder runs on every core; a single look (file information, one frame
    // by path) is quicker without starting threads.
    int open(const std::string& path, Source source, bool playback = false);
    int width() const { return m_width; }
    int height() const { return m_height; }
    int depth() const { return m_depth; }
    const CameraFields& camera() const { return m_camera; }
    int frameCount() const { return int(m_decodeOfDisplay.size()); }
    // Frame index in display order, 0-based.
    int read(int index, Image& out);
    // The same straight into the caller's rows (stride bytes apart): the one
    // conversion a read costs writes where the pixels are wanted.
    int readInto(int index, uint8_t* dst, std::size_t stride);
    // Frames decoded since open; lets tests and benchmarks see the cache work.
    int decodedFrames() const { return m_decoded; }

private:
    struct Packet
    {
        int64_t pts;
        int64_t dts;
        bool key;
        bool shown; // false: decoded for the frames after it, but no frame itself
    };
    int openAndIndex();
    int openStill();
    static int deliveredDepth(int format, int* bits = nullptr);
    FrameConverter& converter();
    int openInput();
    void closeInput();
    int packetOfDts(int64_t dts) const;
    int restartAt(int decodeIndex);
    int decodeUntil(int target);
    int identify(const AVFrame* frame);
    int keyBefore(int displayIndex) const;
    int decoded(int index, const AVFrame** frame);
    void remember(int index, AVFrame* frame);
    const AVFrame* cached(int index);

    std::string m_path;
    Source m_source = Source::Movie;
    bool m_still = false;
    bool m_playback = false;
    InputPtr m_input;
    // Files a demuxer opened beside its input (the image demuxer opens the
    // image again): some are left open when the demuxer fails, and are closed
    // with the input.
    struct NestedFiles;
    std::unique_ptr<NestedFiles> m_nested;
    CodecPtr m_decoder;
    std::unique_ptr<StillDecoder> m_stillDecoder; // a still's, lent for this read
    PacketPtr m_packet;
    FramePtr m_frame;
    FrameConverter m_converter;
    int m_stream = -1;
    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
    CameraFields m_camera;

    std::vector<Packet> m_packets;      // decode order
    std::vector<int> m_displayOfDecode; // display index of each packet (-1: none)
    std::vector<int> m_decodeOfDisplay;
    std::vector<int64_t> m_ptsOfDisplay;
    bool m_usePts = false;     // frames are known by their time stamps
    bool m_seekByTime = false; // the demuxer seeks by time stamp; else reopen and skip
    // Frames counted in display order from the key frame a decode starts at
    // (closed GOPs), where the container gives no presentation times (AVI with
    // B-frames); the demuxer then seeks by decode time stamp.
    bool m_seekByDts = false;
    bool m_live = false;       // the decoder may go on from m_lastOutput
    bool m_pendingPacket = false;
    bool m_inputEnded = false;
    int m_lastOutput = -1;
    // Frames shown before the key frame a decode started at may lean on the GOP
    // before it (open GOPs): they come out damaged and are never taken.
    int m_floor = 0;
    // After a seek by time stamp the demuxer may land inside a GOP: packets are
    // dropped until a key frame comes, so no frame decodes without its references.
    bool m_awaitKey = false;
    bool m_countFromKey = false;
    int m_nextCount = 0;
    int m_decoded = 0;

    // Decoded frames as the decoder delivered them (shared references to its
    // buffers, no copy); converted only when asked for. Most recent first.
    std::list<std::pair<int, FramePtr>> m_cache;
    std::size_t m_cacheBytes = 0;
    std::size_t m_cacheFrames = 2;
    // The read under way goes on from the last frame decoded (no restart):
    // the frames passed on the way are not kept for stepping back.
    bool m_forward = false;
};

} // namespace chv
