// Writing 1920 x 1080 colour frames (B-G-R, as the programs hold them)
// through Chartvel next to the same library called directly with the same
// settings, on one thread, into the same folder: the anchor does the work the
// format needs too (the TIFF anchor swaps each row to R-G-B as Chartvel must,
// the PNG and JPEG anchors let the library take B-G-R, the movie anchors
// convert with the same swscale flags). The ratio per format, printed after
// the table, is the layer's cost (argument checks, metadata, copies).
// Files go to a folder of this run under TMPDIR, removed at the end.
//   build/bench/bench_Chartvel --benchmark_min_time=1

#include "../BenchRatio.h"
#include "../BenchTempDir.h"
#include "Chartvel.h"

#include <benchmark/benchmark.h>

#include <tiffio.h>
#include <png.h>
#include <cstdio>
#include <jpeglib.h>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each format is timed in a pair: a function going through Chv calls and one making the bare
// library's calls by hand, both fed by colourFrame and both writing below scratchDir. The still
// and movie helpers hold the timed loops, so the thin functions around them choose just the file
// name, codec and pixel format. main must create the folder and set scratchDir before any
// benchmark runs, then names the pairs whose times are compared. A setting changed on one side of
// a pair, such as quality or frame rate, has to change on the other too, or the ratio stops
// measuring the layer.
constexpr int W = 1920, H = 1080;

const std::vector<uint8_t>& colourFrame()
{
    // Built at the first call and then kept for the whole run, so pointers into it stay valid and
    // every benchmark writes the same pixels.
    static const std::vector<uint8_t> frame = [] {
        std::vector<uint8_t> f(size_t(W) * H * 3);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Rows are packed without padding: pixel x=2, y=1 starts at byte (1920 + 2) * 3 =
                // 5766.
                uint8_t* p = &f[(size_t(y) * W + x) * 3];
                // The divisors keep each gradient inside a byte, so nothing wraps: at x=1919,
                // y=1079 the three samples are 239, 215 and 249.
                p[0] = uint8_t(x / 8);
                p[1] = uint8_t(y / 5);
                p[2] = uint8_t((x + y) / 12);
            }
        return f;
    }();
    return frame;
}

// Points at a local of main, so it is valid just while main runs the benchmarks; scratch
// dereferences it without a check.
kxvbench::TempDir* scratchDir = nullptr;

std::string scratch(const char* name)
{
    return scratchDir->path() + "/" + name;
}

ChvFileInfo colourInfo()
{
    ChvFileInfo i{};
    i.size = sizeof i;
    i.width = W;
    i.height = H;
    i.bitDepth = 24;
    i.layout = 2;
    // Matches the 1/25 time base that directMovie gives its encoder.
    i.frameRate = 25;
    return i;
}

// Times open, write and close together, over the same path each time. Nothing but the file name
// differs between the callers here, so its extension is what tells the formats apart.
void chartvelStill(benchmark::State& state, const char* file)
{
    const std::string path = scratch(file);
    const ChvFileInfo info = colourInfo();
    for (auto _ : state) {
        ChvHandle h = 0;
        // Each call returns non-zero on failure, and the chain stops at the first one that does.
        // The frame is passed as index 0 of 1.
        if (ChvOpen(path.c_str(), 1, &h) ||
            ChvWriteFrame(h, 0, 1, &info, nullptr, 0, colourFrame().data()) || ChvClose(h))
            state.SkipWithError("write failed");
    }
    // The cast comes first so that the whole product is 64-bit: at 6,220,800 bytes a frame, 346
    // iterations already exceed a 32-bit int.
    state.SetBytesProcessed(int64_t(state.iterations()) * W * H * 3);
}

void BM_Chartvel_Tif(benchmark::State& s)
{
    chartvelStill(s, "c.tif");
}
void BM_Chartvel_Png(benchmark::State& s)
{
    chartvelStill(s, "c.png");
}
void BM_Chartvel_Jpg(benchmark::State& s)
{
    ChvCodecInfo c{};
    // Reading the settings first keeps the fields that are not changed here. The codec calls name
    // a format, not a handle, so they are made before the file is opened and stay outside the
    // timing.
    ChvGetCodec(CHV_FMT_JPG, &c);
    // Counterpart of the 80 passed to jpeg_set_quality in BM_Direct_Jpg.
    c.quality = 8000;
    ChvSetCodec(CHV_FMT_JPG, &c);
    chartvelStill(s, "c.jpg");
}

void BM_Direct_Tif(benchmark::State& state)
{
    const std::string path = scratch("d.tif");
    // Allocated once, outside the timing; the swap needs its own buffer because the source frame
    // is shared by all benchmarks.
    std::vector<uint8_t> line(size_t(W) * 3);
    for (auto _ : state) {
        TIFF* t = TIFFOpen(path.c_str(), "w");
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(W));
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(H));
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
        // Must follow the size, sample and compression fields, since libtiff works out the default
        // strip from the length of a row.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
        for (int y = 0; y < H; ++y) {
            // TIFF stores R-G-B: each row swapped into a line of its own.
            const uint8_t* src = &colourFrame()[size_t(y) * W * 3];
            for (int x = 0; x < W; ++x) {
                line[size_t(x) * 3] = src[x * 3 + 2];
                line[size_t(x) * 3 + 1] = src[x * 3 + 1];
                line[size_t(x) * 3 + 2] = src[x * 3];
            }
            TIFFWriteScanline(t, line.data(), uint32_t(y), 0);
        }
        TIFFClose(t);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * W * H * 3);
}

void BM_Direct_Png(benchmark::State& state)
{
    const std::string path = scratch("d.png");
    // png_write_image wants one pointer per row; row 1 starts 5760 bytes after row 0. The cast
    // only satisfies libpng's non-const type, as the pixels are not modified.
    std::vector<png_bytep> rows(H);
    for (int y = 0; y < H; ++y)
        rows[size_t(y)] = const_cast<uint8_t*>(&colourFrame()[size_t(y) * W * 3]);
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, f);
        // Level 1 is zlib's quickest compression; a higher one would slow the anchor and flatter
        // the ratio.
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, W, H, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // The header declares R-G-B, the order in the file; this tells libpng that the rows in
        // memory are B-G-R, so it swaps them while writing.
        png_set_bgr(png);
        png_write_image(png, rows.data());
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * W * H * 3);
}

void BM_Direct_Jpg(benchmark::State& state)
{
    const std::string path = scratch("d.jpg");
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        jpeg_compress_struct c;
        jpeg_error_mgr err;
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        jpeg_stdio_dest(&c, f);
        c.image_width = W;
        c.image_height = H;
        c.input_components = 3;
        // An extension of libjpeg-turbo. It has to be set before jpeg_set_defaults, which derives
        // the file's colour space from it, and the quality has to come after, or the defaults
        // would replace it.
        c.in_color_space = JCS_EXT_BGR;
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, 80, TRUE);
        jpeg_start_compress(&c, TRUE);
        // jpeg_write_scanlines advances next_scanline, which both picks the row and ends the loop.
        while (c.next_scanline < c.image_height) {
            JSAMPROW row = const_cast<JSAMPROW>(&colourFrame()[size_t(c.next_scanline) * W * 3]);
            jpeg_write_scanlines(&c, &row, 1);
        }
        // Flushes the last coded bytes into f, so the file may be closed only afterwards;
        // destroying the compressor does not close it.
        jpeg_finish_compress(&c);
        jpeg_destroy_compress(&c);
        std::fclose(f);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * W * H * 3);
}

constexpr int kMovieFrames = 10;

// Ten frames in AVI per iteration. Motion JPEG: the codec's default q-scale for
// quality 8000 (7) in both. FFV1: level 3, every frame a key frame, in both.
void chartvelMovie(benchmark::State& state, const char* file, uint32_t codecId)
{
    const std::string path = scratch(file);
    ChvCodecInfo c{};
    ChvGetCodec(CHV_FMT_AVI, &c);
    // Both movie benchmarks change the settings of the same format, AVI, so each sets its own
    // codec before opening.
    c.codecId = codecId;
    c.quality = 8000;
    ChvSetCodec(CHV_FMT_AVI, &c);
    const ChvFileInfo info = colourInfo();
    for (auto _ : state) {
        ChvHandle h = 0;
        int rc = ChvOpen(path.c_str(), 1, &h);
        // The first failure, of the open or of a write, ends the loop and is kept in rc.
        for (int i = 0; i < kMovieFrames && !rc; ++i)
            rc = ChvWriteFrame(h, uint32_t(i), kMovieFrames, &info, nullptr, 0,
                               colourFrame().data());
        // The close stands first in the condition so that it runs even when a write has failed.
        if (ChvClose(h) || rc) state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kMovieFrames);
}

void BM_Chartvel_AviMjpeg(benchmark::State& state)
{
    chartvelMovie(state, "c.avi", CHV_CODEC_MJPEG);
}

void BM_Chartvel_AviFfv1(benchmark::State& state)
{
    chartvelMovie(state, "c_ffv1.avi", CHV_CODEC_FFV1);
}

// Encoder, muxer and scaler are set up and torn down inside the timed loop, because the open and
// close on the Chartvel side are timed as well.
void directMovie(benchmark::State& state, const char* file, AVCodecID codecId, AVPixelFormat pixFmt)
{
    const std::string path = scratch(file);
    av_log_set_level(AV_LOG_ERROR);
    for (auto _ : state) {
        AVFormatContext* fmt = nullptr;
        avformat_alloc_output_context2(&fmt, nullptr, "avi", path.c_str());
        const AVCodec* codec = avcodec_find_encoder(codecId);
        AVCodecContext* enc = avcodec_alloc_context3(codec);
        enc->width = W;
        enc->height = H;
        enc->pix_fmt = pixFmt;
        enc->time_base = AVRational{1, 25};
        // Makes every frame a key frame; with no B-frames either, packets leave in the order the
        // frames went in.
        enc->gop_size = 1;
        enc->max_b_frames = 0;
        enc->thread_count = 1;
        AVDictionary* options = nullptr;
        if (codecId == AV_CODEC_ID_MJPEG) {
            // Without this flag the encoder would aim at a bit rate and ignore global_quality,
            // which is in lambda units, hence the factor.
            enc->flags |= AV_CODEC_FLAG_QSCALE;
            enc->global_quality = 7 * FF_QP2LAMBDA;
            enc->color_range = AVCOL_RANGE_JPEG;
        } else {
            av_dict_set(&options, "level", "3", 0);
        }
        if (avcodec_open2(enc, codec, &options) < 0) state.SkipWithError("encoder");
        av_dict_free(&options);
        AVStream* st = avformat_new_stream(fmt, nullptr);
        st->time_base = enc->time_base;
        // Copied after avcodec_open2, because opening the encoder can fill in extra data that the
        // container header needs.
        avcodec_parameters_from_context(st->codecpar, enc);
        avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE);
        if (avformat_write_header(fmt, nullptr) < 0) state.SkipWithError("header");
        AVFrame* frame = av_frame_alloc();
        frame->format = enc->pix_fmt;
        frame->width = W;
        frame->height = H;
        av_frame_get_buffer(frame, 0);
        SwsContext* sws = sws_getContext(W, H, AV_PIX_FMT_BGR24, W, H, enc->pix_fmt,
                                         SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT,
                                         nullptr, nullptr, nullptr);
        AVPacket* pkt = av_packet_alloc();
        const uint8_t* src[4] = {colourFrame().data(), nullptr, nullptr, nullptr};
        const int stride[4] = {W * 3, 0, 0, 0};
        // One pass more than there are frames: pass 10 sends a null frame, which makes the encoder
        // give up any packets it still holds.
        for (int i = 0; i <= kMovieFrames; ++i) {
            if (i < kMovieFrames) {
                // The encoder may still hold a reference to the last picture's buffer; this gives
                // the frame a buffer of its own before sws_scale overwrites it.
                av_frame_make_writable(frame);
                sws_scale(sws, src, stride, 0, H, frame->data, frame->linesize);
                frame->pts = i;
                frame->quality = enc->global_quality;
                avcodec_send_frame(enc, frame);
            } else {
                avcodec_send_frame(enc, nullptr);
            }
            while (avcodec_receive_packet(enc, pkt) == 0) {
                // Writing the header may have changed the stream's time base, so it is read here
                // and not assumed to be still 1/25.
                av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
                pkt->stream_index = 0;
                // Takes over the packet's data and leaves pkt blank, ready for the next receive.
                av_interleaved_write_frame(fmt, pkt);
            }
        }
        // Has to come before avio_closep, as it still writes to the file; fmt in turn is freed
        // last, since it holds pb.
        av_write_trailer(fmt);
        av_packet_free(&pkt);
        sws_freeContext(sws);
        av_frame_free(&frame);
        avcodec_free_context(&enc);
        avio_closep(&fmt->pb);
        avformat_free_context(fmt);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kMovieFrames);
}

void BM_Direct_AviMjpeg(benchmark::State& state)
{
    directMovie(state, "d.avi", AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P);
}

// FFV1 takes the frame as B-G-R-0, one swscale pass from B-G-R, as Chartvel
// chooses it.
void BM_Direct_AviFfv1(benchmark::State& state)
{
    directMovie(state, "d_ffv1.avi", AV_CODEC_ID_FFV1, AV_PIX_FMT_BGR0);
}

// Reading a long-GOP movie backwards, the case the decoded-frame cache is for.
void BM_Chartvel_H264Backwards(benchmark::State& state)
{
    // The 48-frame movie is written once, before the timing starts; the loop measures open, reads
    // and close.
    const std::string path = scratch("back.mp4");
    ChvCodecInfo c{};
    ChvGetCodec(CHV_FMT_MP4, &c);
    ChvHandle h = 0;
    const ChvFileInfo info = colourInfo();
    ChvOpen(path.c_str(), 1, &h);
    for (int i = 0; i < 48; ++i)
        ChvWriteFrame(h, uint32_t(i), 48, &info, nullptr, 0, colourFrame().data());
    ChvClose(h);
    std::vector<uint8_t> out(colourFrame().size());
    for (auto _ : state) {
        ChvOpen(path.c_str(), 0, &h);
        // Each read asks for the frame before the last one. If a single key frame led the movie,
        // decoding from it anew for every read would cost 48 + 47 + ... + 1 = 1176 decodes in
        // place of 48.
        for (int i = 47; i >= 0; --i)
            if (ChvReadFrame(h, uint32_t(i), W * 3, H, out.data(), 0))
                state.SkipWithError("read failed");
        ChvClose(h);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 48);
}

} // namespace

// The pairs in main refer to these benchmarks by function name, so renaming one means changing its
// string there too.
BENCHMARK(BM_Chartvel_Tif)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct_Tif)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chartvel_Png)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct_Png)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chartvel_Jpg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct_Jpg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chartvel_AviMjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct_AviMjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chartvel_AviFfv1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct_AviFfv1)->Unit(benchmark::kMillisecond);
// Has no direct counterpart, so it appears in the table but in none of the ratios.
BENCHMARK(BM_Chartvel_H264Backwards)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    kxvbench::TempDir folder("bench_Chartvel");
    if (!folder.isValid()) return 1;
    // Set before the benchmarks run; folder outlives them because it is destroyed only after
    // runWithRatios has returned.
    scratchDir = &folder;
    // Goal per format: the layer adds at most a tenth to the bare library.
    return kxvbench::runWithRatios(argc, argv,
                                   {{"BM_Chartvel_Tif", "BM_Direct_Tif", 1.1},
                                    {"BM_Chartvel_Png", "BM_Direct_Png", 1.1},
                                    {"BM_Chartvel_Jpg", "BM_Direct_Jpg", 1.1},
                                    {"BM_Chartvel_AviMjpeg", "BM_Direct_AviMjpeg", 1.1},
                                    {"BM_Chartvel_AviFfv1", "BM_Direct_AviFfv1", 1.1}});
}
