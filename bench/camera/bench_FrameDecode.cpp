// A 1080p frame of a compressed-frame camera to display bytes: the camera
// object's decode and conversion (CamDevice::convertToDisplay) next to the
// bare decoder on the same coded frame, one thread each. H.264 frames come
// from a stream model of the simulated SDK, JPEG frames from a camera with
// the JPEG option; both at the SDK's default quality.

#include "CamDevice.h"

#include "../BenchRatio.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <jpeglib.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

namespace {

struct CodedFrame
{
    std::vector<uint8_t> raw; // as delivered: length word, then the coded frame
    CamDevice* camera = nullptr; // holds the frame in its raw buffer
    bool ok = false;
};

// Two cameras of the simulated SDK, opened for the whole run: a stream
// model and a camera with the JPEG option.
struct Cameras
{
    QTemporaryDir dir;
    CamDevice stream, jpeg;
    CodedFrame h264Frame, jpegFrame;

    Cameras()
    {
        QFile file(dir.filePath("cameras.ini"));
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write("[Camera1]\nModel=41\nColor=1\nWidth=1920\nHeight=1080\nDepth=8\n"
                   "Serial=1203450041\n"
                   "[Camera2]\nModel=30\nColor=1\nOptions=0x60\nWidth=1920\nHeight=1080\n"
                   "Depth=8\nSerial=1203450030\n");
        file.close();
        qputenv("FENWARP_SIM_CONFIG", QFile::encodeName(file.fileName()));
        if (ZqInit(0) != ZQ_OK) return;
        CameraDescriptor table[16];
        uint32_t count = 16;
        if (CamHandle::enumerate(table, count, 0xFFFF) != 0 || count < 2) return;
        read(stream, table[0], false, h264Frame);
        read(jpeg, table[1], true, jpegFrame);
    }
    ~Cameras()
    {
        stream.close();
        jpeg.close();
        ZqDeinit();
    }

    static void read(CamDevice& cam, const CameraDescriptor& d, bool jpegOn, CodedFrame& f)
    {
        if (cam.open(d) != 0) return;
        cam.setParameter(ZQP_JPEG, jpegOn ? 1 : 0);
        cam.refreshSettings();
        if (cam.grabImage(3000) != 0 || !cam.readsCompressedFrames()) return;
        uint32_t length = 0;
        memcpy(&length, cam.rawBuffer(), 4);
        if (length == 0 || length + 4 > cam.rawBufferBytes()) return;
        f.raw.assign(cam.rawBuffer(), cam.rawBuffer() + 4 + length);
        f.camera = &cam;
        f.ok = true;
    }
};

Cameras& cameras()
{
    static Cameras c;
    return c;
}

const CodedFrame& h264Frame() { return cameras().h264Frame; }
const CodedFrame& jpegFrame() { return cameras().jpegFrame; }

void cameraDecode(benchmark::State& state, const CodedFrame& f)
{
    if (!f.ok) {
        state.SkipWithError("the simulated camera gave no coded frame");
        return;
    }
    const bool raster = state.range(0) != 0;
    f.camera->convertToDisplay(raster); // the decoder is made on the first frame
    for (auto _ : state) {
        f.camera->convertToDisplay(raster);
        benchmark::DoNotOptimize(f.camera->displayBuffer());
        benchmark::ClobberMemory();
    }
    state.counters["coded_KB"] = double(f.raw.size()) / 1024.0;
}

void BM_CameraH264ToDisplay(benchmark::State& state)
{
    cameraDecode(state, h264Frame());
}
BENCHMARK(BM_CameraH264ToDisplay)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_CameraJpegToDisplay(benchmark::State& state)
{
    cameraDecode(state, jpegFrame());
}
BENCHMARK(BM_CameraJpegToDisplay)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The anchor: libavcodec alone, one access unit in, one picture (planar
// YUV) out, with the same single thread and the same drain when the
// decoder holds the picture back.
void BM_BareH264Decode(benchmark::State& state)
{
    const CodedFrame& f = h264Frame();
    if (!f.ok) {
        state.SkipWithError("the simulated camera gave no coded frame");
        return;
    }
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext* c = avcodec_alloc_context3(codec);
    c->thread_count = 1;
    c->flags |= AV_CODEC_FLAG_LOW_DELAY;
    avcodec_open2(c, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    for (auto _ : state) {
        packet->data = const_cast<uint8_t*>(f.raw.data()) + 4;
        packet->size = int(f.raw.size() - 4);
        avcodec_send_packet(c, packet);
        int r = avcodec_receive_frame(c, frame);
        if (r == AVERROR(EAGAIN)) {
            avcodec_send_packet(c, nullptr);
            r = avcodec_receive_frame(c, frame);
            avcodec_flush_buffers(c);
        }
        if (r < 0) {
            state.SkipWithError("the frame does not decode");
            break;
        }
        benchmark::DoNotOptimize(frame->data[0]);
        av_frame_unref(frame);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&c);
}
BENCHMARK(BM_BareH264Decode)->Unit(benchmark::kMillisecond);

// The anchor: libjpeg-turbo alone into a packed RGB buffer.
void BM_BareJpegDecode(benchmark::State& state)
{
    const CodedFrame& f = jpegFrame();
    if (!f.ok) {
        state.SkipWithError("the simulated camera gave no coded frame");
        return;
    }
    std::vector<uint8_t> out(size_t(1920) * 1080 * 3);
    for (auto _ : state) {
        jpeg_decompress_struct info;
        jpeg_error_mgr err;
        info.err = jpeg_std_error(&err);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, const_cast<unsigned char*>(f.raw.data()) + 4,
                     static_cast<unsigned long>(f.raw.size() - 4));
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        out.resize(size_t(info.output_width) * info.output_height * 3);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = out.data() + size_t(info.output_scanline) * info.output_width * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_BareJpegDecode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return kxvbench::runWithRatios(
        argc, argv,
        {{"BM_CameraH264ToDisplay/1", "BM_BareH264Decode", 1.1},
         {"BM_CameraH264ToDisplay/0", "BM_BareH264Decode", 1.1},
         {"BM_CameraJpegToDisplay/1", "BM_BareJpegDecode", 1.1},
         {"BM_CameraJpegToDisplay/0", "BM_BareJpegDecode", 1.1}});
}
