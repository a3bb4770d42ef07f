// The stream models' H.264 coder: every frame coded on its own (an IDR
// picture with its parameter sets), with one thread, so a frame coded twice
// gives the same bytes.

#include "SimH264Encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

namespace {

uint8_t clampByte(int v)
{
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

} // namespace

// Exported under its unmangled name, so that looking up FENWARP_H264_ENTRY in the library finds
// it. Codec context, frame and packet belong to this one call, and sink first runs after the
// encoder has accepted the whole picture.
extern "C" __attribute__((visibility("default"))) int
fenwarpEncodeH264(const uint8_t* pixels, uint32_t w, uint32_t h, int colour, int quality,
                  uint32_t fps, FenwarpH264Sink sink, void* context)
{
    // 4:2:0 needs even sizes: the last odd column or row is left out.
    const int cw = int(w & ~1u), ch = int(h & ~1u);
    // A width or height of 1 rounds down to 0 and is refused here.
    if (cw < 2 || ch < 2 || !pixels || !sink) return 1;
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) return 1;
    AVCodecContext* c = avcodec_alloc_context3(codec);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    int result = 1;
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
        // Quality 10 gives CRF 45, 55 gives 45 - 1800 / 90 = 25, and 100 gives 5. The value is not
        // clamped here, so the caller keeps quality in range.
        av_opt_set_int(c->priv_data, "crf", crf, 0);
        av_opt_set(c->priv_data, "x264-params", "repeat-headers=1:log=-1", 0);
        frame->format = c->pix_fmt;
        frame->width = cw;
        frame->height = ch;
        // The options above must be set before the codec opens, and the frame needs its format and
        // size before its buffer can be allocated.
        if (avcodec_open2(c, codec, nullptr) == 0 && av_frame_get_buffer(frame, 0) == 0) {
            const uint32_t channels = colour ? 3 : 1;
            for (int y = 0; y < ch; ++y) {
                // Rows step by the full w, not cw: with w = 5 in colour a row is 15 bytes, though
                // only 4 pixels are read.
                const uint8_t* row = pixels + size_t(y) * w * channels;
                uint8_t* luma = frame->data[0] + size_t(y) * frame->linesize[0];
                for (int x = 0; x < cw; ++x) {
                    if (!colour) {
                        luma[x] = row[x];
                        continue;
                    }
                    const int b = row[3 * x], g = row[3 * x + 1], r = row[3 * x + 2];
                    // Limited-range luma in 8-bit fixed point, where 128 rounds: white gives
                    // (56100 + 128 >> 8) + 16 = 235, black gives 16.
                    luma[x] = clampByte(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
                }
            }
            for (int y = 0; y < ch / 2; ++y) {
                uint8_t* u = frame->data[1] + size_t(y) * frame->linesize[1];
                uint8_t* v = frame->data[2] + size_t(y) * frame->linesize[2];
                const uint8_t* row = pixels + size_t(2 * y) * w * channels;
                for (int x = 0; x < cw / 2; ++x) {
                    if (!colour) {
                        u[x] = v[x] = 128;
                        continue;
                    }
                    // Chroma comes from the top left pixel of each 2x2 block, without averaging; 6
                    // * x skips two 3-byte pixels per sample.
                    const uint8_t* p = row + 6 * x;
                    const int b = p[0], g = p[1], r = p[2];
                    u[x] = clampByte(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
                    v[x] = clampByte(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
                }
            }
            frame->pts = 0;
            // The null frame starts the flush, so the loop below can drain every packet the
            // encoder still holds.
            if (avcodec_send_frame(c, frame) == 0 && avcodec_send_frame(c, nullptr) == 0) {
                result = 0;
                while (avcodec_receive_packet(c, packet) == 0) {
                    // The packet's bytes are released right after this call, so sink must copy
                    // what it wants to keep.
                    sink(context, packet->data, size_t(packet->size));
                    av_packet_unref(packet);
                }
            }
        }
    }
    // These calls accept null pointers, so a failed allocation above can end here too.
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&c);
    return result;
}
