// Compressed frames of the stream models: the computed image as one H.264
// access unit. Every frame is coded on its own (an IDR picture with its
// parameter sets), so any run of frames read back to back is a stream a
// decoder plays from its first byte, and a frame read twice is the same
// bytes. The frame's identity travels in a user-data SEI message, since the
// pixels themselves are lossy.

#include "SimFrames.h"
#include "SimSettings.h"

#include <cstdio>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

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

uint8_t clampByte(int v)
{
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

} // namespace

std::vector<uint8_t> renderH264(uint32_t w, uint32_t h, uint32_t depth, const FrameId& id,
                                int quality, uint32_t fps)
{
    // 4:2:0 needs even sizes: the last odd column or row is left out.
    const int cw = int(w & ~1u), ch = int(h & ~1u);
    if (cw < 2 || ch < 2) return {};
    const bool colour = depth > 16;
    std::vector<uint8_t> pixels(imageBytes(w, h, colour ? 24 : 8));
    renderImage(pixels.data(), w, h, colour ? 24 : 8, id);

    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) return {};
    AVCodecContext* c = avcodec_alloc_context3(codec);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    std::vector<uint8_t> au;
    if (c && frame && packet) {
        c->width = cw;
        c->height = ch;
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->time_base = AVRational{1, int(fps ? fps : 25)};
        c->framerate = AVRational{int(fps ? fps : 25), 1};
        c->gop_size = 1;
        c->max_b_frames = 0;
        c->thread_count = 1; // one thread: the same bytes every time
        av_opt_set(c->priv_data, "preset", "ultrafast", 0);
        av_opt_set(c->priv_data, "tune", "zerolatency", 0);
        // JPEG quality 10..100 onto CRF 45..5.
        const int crf = 45 - (quality - 10) * 40 / 90;
        av_opt_set_int(c->priv_data, "crf", crf, 0);
        av_opt_set(c->priv_data, "x264-params", "repeat-headers=1:log=-1", 0);
        frame->format = c->pix_fmt;
        frame->width = cw;
        frame->height = ch;
        if (avcodec_open2(c, codec, nullptr) == 0 && av_frame_get_buffer(frame, 0) == 0) {
            const uint32_t channels = colour ? 3 : 1;
            for (int y = 0; y < ch; ++y) {
                const uint8_t* row = pixels.data() + size_t(y) * w * channels;
                uint8_t* luma = frame->data[0] + size_t(y) * frame->linesize[0];
                for (int x = 0; x < cw; ++x) {
                    if (!colour) {
                        luma[x] = row[x];
                        continue;
                    }
                    const int b = row[3 * x], g = row[3 * x + 1], r = row[3 * x + 2];
                    luma[x] = clampByte(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
                }
            }
            for (int y = 0; y < ch / 2; ++y) {
                uint8_t* u = frame->data[1] + size_t(y) * frame->linesize[1];
                uint8_t* v = frame->data[2] + size_t(y) * frame->linesize[2];
                const uint8_t* row = pixels.data() + size_t(2 * y) * w * channels;
                for (int x = 0; x < cw / 2; ++x) {
                    if (!colour) {
                        u[x] = v[x] = 128;
                        continue;
                    }
                    const uint8_t* p = row + 6 * x;
                    const int b = p[0], g = p[1], r = p[2];
                    u[x] = clampByte(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
                    v[x] = clampByte(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
                }
            }
            frame->pts = 0;
            if (avcodec_send_frame(c, frame) == 0 && avcodec_send_frame(c, nullptr) == 0) {
                while (avcodec_receive_packet(c, packet) == 0) {
                    au.insert(au.end(), packet->data, packet->data + packet->size);
                    av_packet_unref(packet);
                }
            }
        }
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&c);
    if (au.empty()) return au;
    const std::vector<uint8_t> sei = identitySei(id);
    au.insert(au.begin() + long(firstSlice(au)), sei.begin(), sei.end());
    return au;
}

} // namespace fenwarp
