// Frames that compressed-frame cameras deliver (a length, then a JPEG image
// or an H.264 access unit) reach the display as the picture the camera saw,
// not as their coded bytes.

#include "CamDevice.h"
#include "CompressedFrameDecoder.h"
#include "Chartvel.h"

#include "../fenwarp/SimSession.h"
#include "CamDeviceProbe.h"

#include <QtTest>

#include <cstdlib>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

namespace {

struct Picture
{
    double meanError = 0;   // mean absolute difference per sample
    double farFraction = 0; // share of samples off by more than 32
};

// The picture the camera's sensor gave for frame n of recording r, in the
// raster view's byte order; row 0 carries the frame's identity and is left out.
Picture compareWithScene(const uint8_t* display, uint32_t w, uint32_t h, uint32_t shownW,
                         uint32_t shownH, bool colour, uint32_t serial, uint32_t n, uint32_t r)
{
    Picture p;
    uint64_t sum = 0, far = 0, count = 0;
    for (uint32_t y = 1; y < shownH; ++y) {
        for (uint32_t x = 0; x < shownW; ++x) {
            for (int k = 0; k < 3; ++k) {
                const int c = colour ? 2 - k : 0; // red, green, blue from channels 2, 1, 0
                const int expected = int((x + y + 4 * n + 85 * uint32_t(c) + serial + 37 * r) % 256);
                const int shown = display[(size_t(y) * w + x) * 3 + size_t(k)];
                const int d = std::abs(shown - expected);
                // The scene wraps from 255 to 0 along a diagonal: a coder may
                // blur that edge, so distance counts round the circle.
                const int e = std::min(d, 256 - d);
                sum += uint64_t(e);
                far += e > 32 ? 1 : 0;
                ++count;
            }
        }
    }
    p.meanError = count ? double(sum) / double(count) : 255.0;
    p.farFraction = count ? double(far) / double(count) : 1.0;
    return p;
}

constexpr int kStreamW = 64, kStreamH = 48;

// frames access units of one H.264 stream of grey pictures: the first an IDR
// picture, the rest predicted from it, as a camera whose stream holds
// predicted frames sends them. Picture n of scene s is a ramp that moves with
// n, steeper for s = 1.
QList<QByteArray> codedStream(int scene, int frames)
{
    QList<QByteArray> units;
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    AVCodecContext* c = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    if (c && frame && packet) {
        c->width = kStreamW;
        c->height = kStreamH;
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->time_base = AVRational{1, 25};
        c->gop_size = 100;
        c->max_b_frames = 0;
        c->thread_count = 1;
        av_opt_set(c->priv_data, "preset", "ultrafast", 0);
        av_opt_set(c->priv_data, "tune", "zerolatency", 0);
        av_opt_set(c->priv_data, "x264-params", "log=-1", 0);
        frame->format = c->pix_fmt;
        frame->width = kStreamW;
        frame->height = kStreamH;
        if (avcodec_open2(c, codec, nullptr) == 0 && av_frame_get_buffer(frame, 0) == 0) {
            for (int n = 0; n <= frames; ++n) {
                if (n < frames) {
                    av_frame_make_writable(frame);
                    for (int y = 0; y < kStreamH; ++y)
                        for (int x = 0; x < kStreamW; ++x)
                            frame->data[0][y * frame->linesize[0] + x] =
                                uint8_t((x * (scene + 1) * 3 + y + 2 * n) % 220 + 16);
                    for (int p = 1; p < 3; ++p)
                        for (int y = 0; y < kStreamH / 2; ++y)
                            memset(frame->data[p] + y * frame->linesize[p], 128, kStreamW / 2);
                    frame->pts = n;
                }
                if (avcodec_send_frame(c, n < frames ? frame : nullptr) < 0) break;
                while (avcodec_receive_packet(c, packet) == 0) {
                    units << QByteArray(reinterpret_cast<const char*>(packet->data), packet->size);
                    av_packet_unref(packet);
                }
            }
        }
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&c);
    return units;
}

// A unit as a camera delivers it: its length, then its bytes.
QByteArray delivered(const QByteArray& unit)
{
    const uint32_t length = uint32_t(unit.size());
    return QByteArray(reinterpret_cast<const char*>(&length), 4) + unit;
}

} // namespace

class TestCompressedFrames : public QObject
{
    Q_OBJECT
private slots:
    void decodedPicture_data();
    void decodedPicture();
    void damagedFrameShowsBlack();
    void noPictureFromAnotherFrame_data();
    void noPictureFromAnotherFrame();
};

void TestCompressedFrames::decodedPicture_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("jpeg");     // the JPEG option switched on
    QTest::addColumn<bool>("colour");
    QTest::addColumn<bool>("rasterView");
    const QByteArray common = "MaxFps=100000\nMemoryMB=64\nSerial=4321\n";
    QTest::newRow("H.264 colour, raster view")
        << "[Camera1]\nModel=41\nColor=1\nWidth=320\nHeight=240\n" + common << false << true
        << true;
    QTest::newRow("H.264 colour, OpenGL view")
        << "[Camera1]\nModel=43\nColor=1\nWidth=320\nHeight=240\n" + common << false << true
        << false;
    QTest::newRow("H.264 mono")
        << "[Camera1]\nModel=37\nColor=0\nWidth=256\nHeight=128\nDepth=8\n" + common << false
        << false << true;
    QTest::newRow("JPEG colour")
        << "[Camera1]\nModel=30\nColor=1\nOptions=0x60\nWidth=320\nHeight=240\n" + common << true
        << true << true;
    QTest::newRow("JPEG mono, OpenGL view")
        << "[Camera1]\nModel=27\nColor=0\nOptions=0x60\nWidth=256\nHeight=128\nDepth=8\n" + common
        << true << false << false;
}

void TestCompressedFrames::decodedPicture()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, jpeg);
    QFETCH(bool, colour);
    QFETCH(bool, rasterView);
    SimSession sim(ini);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setParameter(ZQP_JPEG, jpeg ? 1 : 0);
    cam.setParameter(ZQP_JPEG_QUAL, 90);
    QVERIFY(cam.readsCompressedFrames());
    const uint32_t frames = 3;
    QVERIFY(cam.recordPlain(frames));
    uint32_t w = 0, h = 0, depth = 0;
    cam.imageSize(w, h, &depth);
    QVERIFY(w >= 256 && h >= 128);

    QCOMPARE(cam.readFrame(2), 0);
    const uint8_t* payload = cam.rawBuffer() + 4;
    QCOMPARE(CompressedFrameDecoder::kindOf(payload, 4),
             jpeg ? CompressedFrameDecoder::Kind::Jpeg : CompressedFrameDecoder::Kind::H264);
    cam.convertToDisplay(rasterView);
    QVERIFY(cam.displayBufferBytes() >= uint64_t(w) * h * 3);
    std::vector<uint8_t> shown(cam.displayBuffer(), cam.displayBuffer() + size_t(w) * h * 3);
    if (!rasterView) {
        for (size_t i = 0; i < shown.size(); i += 3)
            std::swap(shown[i], shown[i + 2]);
    }
    const uint32_t pictureW = w;
    const Picture p = compareWithScene(shown.data(), w, h, pictureW, h, colour, 4321, 2, 1);
    QVERIFY2(p.meanError < 4.0, qPrintable(QString::number(p.meanError)));
    QVERIFY2(p.farFraction < 0.02, qPrintable(QString::number(p.farFraction)));
    // Another frame of the recording is another picture.
    const Picture other = compareWithScene(shown.data(), w, h, pictureW, h, colour, 4321, 0, 1);
    QVERIFY(other.meanError > 6.0);
    // An image larger than the picture (a coder leaves an odd last column
    // or row out) has a black border, not noise; a smaller one is cut.
    {
        CompressedFrameDecoder decoder;
        const uint64_t bytes = cam.rawBufferBytes();
        std::vector<uint8_t> wide(size_t(w + 1) * (h + 1) * 3, 0x55);
        QVERIFY(decoder.toDisplay(cam.rawBuffer(), bytes, wide.data(), w + 1, h + 1, colour, true));
        QCOMPARE(decoder.pictureWidth(), w);
        QCOMPARE(decoder.pictureHeight(), h);
        for (uint32_t y = 0; y <= h; ++y)
            for (uint32_t x = (y < h ? w : 0); x <= w; ++x)
                QCOMPARE(int(wide[(size_t(y) * (w + 1) + x) * 3]), 0);
        std::vector<uint8_t> cut(size_t(w - 16) * (h - 8) * 3, 0x55);
        QVERIFY(decoder.toDisplay(cam.rawBuffer(), bytes, cut.data(), w - 16, h - 8, colour, true));
        QCOMPARE(decoder.pictureWidth(), w - 16);
        for (uint32_t y = 0; y < h - 8; ++y)
            QVERIFY(memcmp(cut.data() + size_t(y) * (w - 16) * 3,
                           wide.data() + size_t(y) * (w + 1) * 3, size_t(w - 16) * 3) == 0);
    }

    // The histogram counts the picture: the scene's ramps spread over the
    // levels (coded bytes would pile up at 0 behind the payload).
    {
        std::vector<uint32_t> record(size_t(kHistogramPartWords) * 3, 0);
        cam.computeHistogram(1, false, record.data());
        const uint32_t bins = std::min<uint32_t>(record[0], kHistogramBins);
        QVERIFY(bins >= 256);
        uint64_t total = 0, peak = 0;
        for (uint32_t i = 0; i < bins; ++i) {
            total += record[2 + i];
            peak = std::max<uint64_t>(peak, record[2 + i]);
        }
        QCOMPARE(total, uint64_t(w) * h);
        QVERIFY2(peak < total / 32, qPrintable(QString("%1 of %2").arg(peak).arg(total)));
    }

    // A TIF of the frame holds the picture, not the coded bytes.
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        CamDevice::setDataFolder(root.path());
        QVERIFY(cam.makeSaveFolder(QString(), "Pictures", false));
        QCOMPARE(cam.saveImage(2, 0, 1, 1, 0), 0);
        const QByteArray file = QFile::encodeName(cam.imageFileName(1, 0));
        ChvFileInfo info = {};
        QCOMPARE(ChvGetFileInfo(file.constData(), &info), 0);
        QCOMPARE(info.width, w);
        QCOMPARE(info.height, h);
        QCOMPARE(info.bitDepth, colour ? 24u : 8u);
        const uint32_t bpp = colour ? 3 : 1;
        std::vector<uint8_t> read(size_t(w) * h * bpp);
        QCOMPARE(ChvReadImageFile(file.constData(), 0, w * bpp, h, read.data(), 0), 0);
        // Blue-green-red or grey, compared in the raster view's order.
        std::vector<uint8_t> asShown(size_t(w) * h * 3);
        for (size_t i = 0, n = size_t(w) * h; i < n; ++i)
            for (uint32_t k = 0; k < 3; ++k)
                asShown[i * 3 + k] = colour ? read[i * 3 + 2 - k] : read[i];
        const Picture saved = compareWithScene(asShown.data(), w, h, w, h, colour, 4321, 2, 1);
        QVERIFY2(saved.meanError < 4.0, qPrintable(QString::number(saved.meanError)));
        QVERIFY2(saved.farFraction < 0.02, qPrintable(QString::number(saved.farFraction)));
    }

    // Live images take the same path.
    QCOMPARE(cam.grabImage(2000), 0);
    cam.convertToDisplay(rasterView);
    uint64_t lit = 0;
    for (size_t i = 0; i < size_t(w) * h * 3; ++i)
        lit += cam.displayBuffer()[i] > 0 ? 1 : 0;
    QVERIFY(lit > uint64_t(w) * h * 3 * 9 / 10);
}

void TestCompressedFrames::damagedFrameShowsBlack()
{
    CompressedFrameDecoder decoder;
    std::vector<uint8_t> display(64 * 16 * 3, 0x55);
    // A length past the buffer, a payload that is neither format, a
    // truncated JPEG and a truncated access unit: black, never buffer bytes.
    const std::vector<std::vector<uint8_t>> frames = {
        {0xFF, 0xFF, 0, 0, 0xFF, 0xD8, 0xFF, 0xE0},
        {4, 0, 0, 0, 1, 2, 3, 4},
        {6, 0, 0, 0, 0xFF, 0xD8, 0xFF, 0xDB, 0, 0x43},
        {8, 0, 0, 0, 0, 0, 0, 1, 0x67, 0x42, 0xC0, 0x1E},
    };
    for (const auto& f : frames) {
        std::fill(display.begin(), display.end(), uint8_t(0x55));
        QVERIFY(!decoder.toDisplay(f.data(), f.size(), display.data(), 64, 16, true, true));
        QVERIFY(std::all_of(display.begin(), display.end(), [](uint8_t b) { return b == 0; }));
        QCOMPARE(decoder.pictureWidth(), 0u);
    }
}

void TestCompressedFrames::noPictureFromAnotherFrame_data()
{
    QTest::addColumn<QByteArray>("unit");
    const QList<QByteArray> own = codedStream(0, 3);
    const QList<QByteArray> other = codedStream(1, 3);
    QVERIFY(own.size() == 3 && other.size() == 3);
    QTest::newRow("the stream's own predicted frame") << own[1];
    QTest::newRow("another stream's predicted frame") << other[2];
    QTest::newRow("a key frame cut short") << other[0].left(other[0].size() * 2 / 3);
}

// Frames are decoded each on its own. After a picture of the stream, a
// unit that is no whole picture by itself shows black, as a damaged frame
// does, never that picture or one built on it.
void TestCompressedFrames::noPictureFromAnotherFrame()
{
    QFETCH(QByteArray, unit);
    const QByteArray key = delivered(codedStream(0, 1).value(0));
    const auto bytes = [](const QByteArray& b) { return reinterpret_cast<const uint8_t*>(b.constData()); };
    CompressedFrameDecoder decoder;
    std::vector<uint8_t> display(size_t(kStreamW) * kStreamH * 3, 0x55);
    QVERIFY(decoder.toDisplay(bytes(key), uint64_t(key.size()), display.data(), kStreamW, kStreamH,
                              false, true));
    QCOMPARE(decoder.pictureWidth(), uint32_t(kStreamW));
    const QByteArray frame = delivered(unit);
    QVERIFY(!decoder.toDisplay(bytes(frame), uint64_t(frame.size()), display.data(), kStreamW,
                               kStreamH, false, true));
    QVERIFY(std::all_of(display.begin(), display.end(), [](uint8_t b) { return b == 0; }));
    // The next key frame is its own picture again.
    QVERIFY(decoder.toDisplay(bytes(key), uint64_t(key.size()), display.data(), kStreamW, kStreamH,
                              false, true));
    QVERIFY(std::abs(int(display[(10 * kStreamW + 20) * 3]) - (20 * 3 + 10) % 220 - 16) < 6);
}

QTEST_GUILESS_MAIN(TestCompressedFrames)
#include "tst_CompressedFrames.moc"
