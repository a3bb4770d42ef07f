// Files other tools wrote, read through Chartvel: made at test time by the
// ffmpeg tool and ImageMagick, each frame compared with that tool's own
// decode, read again in shuffled order, into buffers with guard bytes.

#include "Chartvel.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr uint8_t kGuard = 0xA5;
constexpr std::size_t kGuardBytes = 64;

bool toolAvailable(const QString& name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// Runs a tool; its standard output, or a null array when it failed.
QByteArray run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) return {};
    QByteArray out;
    while (p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(60000);
        out += p.readAllStandardOutput();
    }
    out += p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(program), p.readAllStandardError().constData());
        return {};
    }
    return out.isNull() ? QByteArray("") : out;
}

// One frame read into rows `stride` bytes apart with guard bytes behind the
// last; true when nothing outside the frame's own bytes was written.
struct GuardedFrame
{
    std::vector<uint8_t> bytes;
    std::size_t rowBytes = 0;
    std::size_t stride = 0;
    int height = 0;

    GuardedFrame(std::size_t row, std::size_t step, int rows)
        : bytes(step * std::size_t(rows) + kGuardBytes, kGuard), rowBytes(row), stride(step),
          height(rows)
    {
    }
    bool untouchedOutside() const
    {
        for (int y = 0; y < height; ++y)
            for (std::size_t x = rowBytes; x < stride; ++x)
                if (bytes[std::size_t(y) * stride + x] != kGuard) return false;
        return std::all_of(bytes.end() - std::ptrdiff_t(kGuardBytes), bytes.end(),
                           [](uint8_t b) { return b == kGuard; });
    }
    // The frame's bytes, packed.
    QByteArray packed() const
    {
        QByteArray out;
        for (int y = 0; y < height; ++y)
            out.append(reinterpret_cast<const char*>(bytes.data() + std::size_t(y) * stride),
                       int(rowBytes));
        return out;
    }
};

// Largest difference between two frames in samples of 8 or 16 bits.
int maxDifference(const QByteArray& a, const QByteArray& b, bool words)
{
    int worst = 0;
    const auto* x = reinterpret_cast<const uint8_t*>(a.constData());
    const auto* y = reinterpret_cast<const uint8_t*>(b.constData());
    if (words) {
        for (int i = 0; i + 1 < a.size(); i += 2)
            worst = std::max(worst, std::abs((x[i] | x[i + 1] << 8) - (y[i] | y[i + 1] << 8)));
    } else {
        for (int i = 0; i < a.size(); ++i)
            worst = std::max(worst, std::abs(int(x[i]) - int(y[i])));
    }
    return worst;
}

// A TIFF whose header promises a 16384 x 16384 RGB image and whose one strip
// holds 30 bytes.
QByteArray lyingTiff()
{
    QByteArray t("II*\0", 4);
    const auto le = [&t](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            t.append(char((v >> (8 * i)) & 0xff));
    };
    le(8, 4);
    const uint32_t entries[][4] = {{256, 4, 1, 16384}, {257, 4, 1, 16384}, {258, 3, 3, 122},
                                   {259, 3, 1, 1},     {262, 3, 1, 2},     {273, 4, 1, 128},
                                   {277, 3, 1, 3},     {278, 4, 1, 16384}, {279, 4, 1, 30}};
    le(9, 2);
    for (const auto& e : entries)
        le(e[0], 2), le(e[1], 2), le(e[2], 4), le(e[3], 4);
    le(0, 4);                  // no further image
    le(8, 2), le(8, 2), le(8, 2); // bits per sample at 122
    for (int i = 0; i < 30; ++i) // the strip at 128
        t.append(char(i));
    return t;
}

enum class Reference
{
    Ffmpeg,
    ImageMagick
};

} // namespace

class tst_ForeignFiles : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheToolDecodes_data();
    void readsAsTheToolDecodes();
    void cutAviCountsOnlyWholeFrames();
    void undecodableFileRefusedAtOpen();

private:
    QTemporaryDir m_dir;
};

void tst_ForeignFiles::readsAsTheToolDecodes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("tool");     // "bytes": the file is args[0], in hex
    QTest::addColumn<QStringList>("args"); // the file's path follows
    QTest::addColumn<int>("frames");       // 0: refused where it is described and opened
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("tolerance"); // in samples of the delivered width

    const auto source = [](int w, int h, int frames, const char* pattern = "testsrc2") {
        return QStringList{"-v",
                           "error",
                           "-y",
                           "-f",
                           "lavfi",
                           "-i",
                           QString("%1=s=%2x%3:r=25").arg(pattern).arg(w).arg(h),
                           "-frames:v",
                           QString::number(frames)};
    };
    const int ff = int(Reference::Ffmpeg), im = int(Reference::ImageMagick);
    // 4:2:0 widths that are not a multiple of swscale's blocks, and those that are;
    // libx264's defaults give B-frames.
    // What goes wrong at a width goes wrong on every row: a few rows keep it quick.
    for (int w : {636, 854, 1916, 1920}) {
        const int h = w == 854 ? 120 : 90;
        QTest::addRow("mp4 h264 %d", w)
            << QString("w%1.mp4").arg(w) << "ffmpeg"
            << source(w, h, 5) + QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p"} << 5 << w
            << h << 24 << ff << 3;
    }
    QTest::newRow("avi h264 b-frames")
        << "bframes.avi"
        << "ffmpeg" << source(320, 96, 24) + QStringList{"-c:v", "libx264", "-bf",      "3",
                                                         "-g",   "8",       "-pix_fmt", "yuv420p"}
        << 24 << 320 << 96 << 24 << ff << 3;
    QTest::newRow("avi h264 1916")
        << "w1916.avi"
        << "ffmpeg" << source(1916, 90, 4) + QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p"}
        << 4 << 1916 << 90 << 24 << ff << 3;
    // testsrc (RGB) keeps odd sizes; FFV1 and Motion JPEG take them at 4:2:0.
    QTest::newRow("avi ffv1 1917x1079")
        << "odd.avi"
        << "ffmpeg"
        << source(1917, 119, 3, "testsrc") + QStringList{"-c:v", "ffv1", "-pix_fmt", "yuv420p"} << 3
        << 1917 << 119 << 24 << ff << 3;
    QTest::newRow("avi ffv1 1916")
        << "ffv1.avi"
        << "ffmpeg" << source(1916, 90, 3) + QStringList{"-c:v", "ffv1", "-pix_fmt", "yuv420p"} << 3
        << 1916 << 90 << 24 << ff << 3;
    QTest::newRow("avi mjpeg 1916")
        << "mjpeg.avi"
        << "ffmpeg" << source(1916, 90, 3) + QStringList{"-c:v", "mjpeg", "-pix_fmt", "yuvj420p"}
        << 3 << 1916 << 90 << 24 << ff << 3;
    QTest::newRow("mkv ffv1 1917")
        << "ffv1.mkv"
        << "ffmpeg"
        << source(1917, 119, 3, "testsrc") + QStringList{"-c:v", "ffv1", "-pix_fmt", "yuv420p"} << 3
        << 1917 << 119 << 24 << ff << 3;
    QTest::newRow("mkv h264 b-frames")
        << "bframes.mkv"
        << "ffmpeg" << source(636, 90, 20) + QStringList{"-c:v", "libx264", "-bf",      "3",
                                                         "-g",   "8",       "-pix_fmt", "yuv420p"}
        << 20 << 636 << 90 << 24 << ff << 3;
    // Trimmed without coding it again: the movie keeps the packets back to the
    // key frame before the cut, and its edit list leaves them out.
    const QString trim = "ffmpeg -v error -y -f lavfi -i testsrc2=s=320x96:r=25 -frames:v 100 "
                         "-c:v libx264 -pix_fmt yuv420p %1 \"$0.whole.mp4\" && "
                         "ffmpeg -v error -y -ss 1.3 -i \"$0.whole.mp4\" -c copy \"$0\"";
    QTest::newRow("mp4 trimmed by stream copy")
        << "trimmed.mp4"
        << "sh" << QStringList{"-c", trim.arg("")} << 67 << 320 << 96 << 24 << ff << 3;
    QTest::newRow("mp4 trimmed, no b-frames")
        << "trimmed-ip.mp4"
        << "sh" << QStringList{"-c", trim.arg("-bf 0")} << 67 << 320 << 96 << 24 << ff << 3;
    QTest::newRow("gif still") << "still.gif"
                               << "ffmpeg" << source(211, 97, 1, "testsrc") << 1 << 211 << 97 << 24
                               << ff << 0;
    QTest::newRow("gif animated") << "animated.gif"
                                  << "ffmpeg" << source(211, 97, 6, "testsrc") << 6 << 211 << 97
                                  << 24 << ff << 0;
    QTest::newRow("jpeg cmyk") << "cmyk.jpg"
                               << "convert" << QStringList{"-size", "317x211", "plasma:fractal",
                                                           "-seed", "7",       "-colorspace",
                                                           "CMYK"}
                               << 1 << 317 << 211 << 24 << im << 2;
    QTest::newRow("tiff float grey 32")
        << "grey32.tif"
        << "convert" << QStringList{"-size",       "317x211", "gradient:white-black",
                                    "-colorspace", "Gray",    "-depth",
                                    "32",          "-define", "quantum:format=floating-point",
                                    "-compress",   "zip"}
        << 1 << 317 << 211 << 16 << im << 2;
    QTest::newRow("tiff float rgb 64") << "rgb64.tif"
                                       << "convert"
                                       << QStringList{"-seed",
                                                      "7",
                                                      "-size",
                                                      "317x211",
                                                      "plasma:fractal",
                                                      "-depth",
                                                      "64",
                                                      "-define",
                                                      "quantum:format=floating-point",
                                                      "-compress",
                                                      "zip"}
                                       << 1 << 317 << 211 << 48 << im << 2;
    // 158 bytes whose header promises a 16384 x 16384 RGB image in one strip
    // of 30 bytes: refused when described, nothing sized by its word.
    QTest::newRow("tiff header beyond its file") << "promises.tif"
                                                 << "bytes" << QStringList{lyingTiff().toHex()}
                                                 << 0 << 0 << 0 << 0 << ff << 0;
}

void tst_ForeignFiles::readsAsTheToolDecodes()
{
    QFETCH(QString, file);
    QFETCH(QString, tool);
    QFETCH(QStringList, args);
    QFETCH(int, frames);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, depth);
    QFETCH(int, reference);
    QFETCH(int, tolerance);
    const QString path = m_dir.filePath(file);
    const QByteArray name = QFile::encodeName(path);
    if (tool == "bytes") {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromHex(args.value(0).toLatin1()));
    } else {
        const QString decoder = reference == int(Reference::Ffmpeg) ? "ffmpeg" : "convert";
        for (const QString& needed : {tool, decoder})
            if (!toolAvailable(needed)) QSKIP(qPrintable(needed + " is not installed"));
        QVERIFY2(!run(tool, args + QStringList{path}).isNull(),
                 "the tool could not write the file");
    }
    if (frames == 0) {
        ChvFileInfo info{};
        QVERIFY(ChvGetFileInfo(name.constData(), &info) != 0);
        ChvHandle handle = 0;
        QVERIFY(ChvOpen(name.constData(), 0, &handle) != 0);
        QCOMPARE(handle, ChvHandle(0));
        return;
    }

    uint32_t count = 0;
    QCOMPARE(ChvGetFrameCount(name.constData(), &count), 0);
    QCOMPARE(int(count), frames);
    ChvFileInfo info{};
    QCOMPARE(ChvGetFileInfo(name.constData(), &info), 0);
    QCOMPARE(int(info.width), width);
    QCOMPARE(int(info.height), height);
    QCOMPARE(int(info.bitDepth), depth);

    // The tool's own decode of every frame (each once: it would repeat frames
    // to fill a trimmed movie's stated duration), in the library's sample order.
    const bool words = depth == 16 || depth == 48;
    const char* format = depth == 16 ? "gray16le" : depth == 48 ? "bgr48le" : "bgr24";
    const QByteArray expected =
        reference == int(Reference::Ffmpeg)
            ? run("ffmpeg", {"-v", "error", "-i", path, "-fps_mode", "passthrough", "-f",
                             "rawvideo", "-pix_fmt", format, "-"})
            : run("convert", {path, "-depth", words ? "16" : "8", "-endian", "LSB",
                              depth == 16 ? "gray:-" : "bgr:-"});
    const std::size_t rowBytes =
        std::size_t(width) * std::size_t(chvBytesPerPixel(uint32_t(depth)));
    const int frameBytes = int(rowBytes) * height;
    QCOMPARE(expected.size(), frameBytes * frames);

    // In order, as playback reads, into exactly sized rows.
    ChvHandle handle = 0;
    QCOMPARE(ChvOpen(name.constData(), 0, &handle), 0);
    std::vector<QByteArray> straight;
    for (int k = 0; k < frames; ++k) {
        GuardedFrame frame(rowBytes, rowBytes, height);
        QCOMPARE(ChvReadFrame(handle, uint32_t(k), uint32_t(rowBytes), uint32_t(height),
                              frame.bytes.data(), 0),
                 0);
        QVERIFY2(frame.untouchedOutside(), qPrintable(QString("frame %1").arg(k)));
        straight.push_back(frame.packed());
        const int worst =
            maxDifference(straight.back(), expected.mid(k * frameBytes, frameBytes), words);
        QVERIFY2(worst <= tolerance * (words ? 257 : 1),
                 qPrintable(QString("frame %1 differs by %2").arg(k).arg(worst)));
    }
    QCOMPARE(ChvClose(handle), 0);

    // Shuffled, into rows with room behind each: the same frames, nothing else written.
    std::vector<int> order(std::size_t(frames), 0);
    for (int k = 0; k < frames; ++k)
        order[std::size_t(k)] = k;
    std::shuffle(order.begin(), order.end(), std::mt19937(20261217));
    QCOMPARE(ChvOpen(name.constData(), 0, &handle), 0);
    for (int k : order) {
        GuardedFrame frame(rowBytes, rowBytes + 13, height);
        QCOMPARE(ChvReadFrame(handle, uint32_t(k), uint32_t(frame.stride), uint32_t(height),
                              frame.bytes.data(), 0),
                 0);
        QVERIFY2(frame.untouchedOutside(), qPrintable(QString("frame %1").arg(k)));
        QVERIFY2(frame.packed() == straight[std::size_t(k)],
                 qPrintable(QString("frame %1 read after a jump").arg(k)));
    }
    QCOMPARE(ChvClose(handle), 0);
}

void tst_ForeignFiles::cutAviCountsOnlyWholeFrames()
{
    if (!toolAvailable("ffmpeg")) QSKIP("ffmpeg is not installed");
    for (const char* codec : {"mjpeg", "libx264"}) {
        const QString whole = m_dir.filePath(QString("whole-%1.avi").arg(codec));
        QVERIFY(!run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=320x240:r=25",
                                "-frames:v", "10", "-c:v", codec, "-pix_fmt",
                                codec == QString("mjpeg") ? "yuvj420p" : "yuv420p", whole})
                     .isNull());
        QFile in(whole);
        QVERIFY(in.open(QIODevice::ReadOnly));
        // Cut inside the last frame: the index at the end goes, and half that frame.
        const QByteArray bytes = in.readAll();
        const QString cut = m_dir.filePath(QString("cut-%1.avi").arg(codec));
        QFile out(cut);
        QVERIFY(out.open(QIODevice::WriteOnly));
        const int lastFrame = int(bytes.lastIndexOf("00dc", bytes.lastIndexOf("idx1")));
        QVERIFY(lastFrame > 0);
        out.write(bytes.left(lastFrame + 8 + 200));
        out.close();
        const QByteArray name = QFile::encodeName(cut);
        uint32_t count = 0;
        QCOMPARE(ChvGetFrameCount(name.constData(), &count), 0);
        QCOMPARE(count, 9u);
        const int rowBytes = 320 * 3, h = 240;
        std::vector<QByteArray> straight;
        ChvHandle handle = 0;
        QCOMPARE(ChvOpen(name.constData(), 0, &handle), 0);
        for (uint32_t k = 0; k < count; ++k) {
            QByteArray frame(rowBytes * h, '\0');
            QCOMPARE(ChvReadFrame(handle, k, rowBytes, h, frame.data(), 0), 0);
            straight.push_back(frame);
        }
        QCOMPARE(ChvReadFrame(handle, count, rowBytes, h, straight[0].data(), 0), int(CHV_E_RANGE));
        QCOMPARE(ChvClose(handle), 0);
        for (uint32_t k : {8u, 0u, 8u, 5u}) {
            QCOMPARE(ChvOpen(name.constData(), 0, &handle), 0);
            QByteArray frame(rowBytes * h, '\0');
            QCOMPARE(ChvReadFrame(handle, (k + 3) % count, rowBytes, h, frame.data(), 0), 0);
            QCOMPARE(ChvReadFrame(handle, k, rowBytes, h, frame.data(), 0), 0);
            QVERIFY2(frame == straight[k], qPrintable(QString("%1 frame %2").arg(codec).arg(k)));
            QCOMPARE(ChvClose(handle), 0);
        }
    }
}

void tst_ForeignFiles::undecodableFileRefusedAtOpen()
{
    // A TIFF of 32-bit signed integers is a real file no reader here decodes:
    // it is refused where it is opened, never described and then read as black.
    if (!toolAvailable("convert")) QSKIP("convert is not installed");
    const QString path = m_dir.filePath("signed.tif");
    QVERIFY(!run("convert", {"-size", "16x8", "gradient:", "-depth", "32", "-define",
                             "quantum:format=signed", path})
                 .isNull());
    const QByteArray name = QFile::encodeName(path);
    ChvFileInfo info{};
    QCOMPARE(ChvGetFileInfo(name.constData(), &info), int(CHV_E_FORMAT));
    ChvHandle handle = 0;
    QCOMPARE(ChvOpen(name.constData(), 0, &handle), int(CHV_E_FORMAT));
    QCOMPARE(handle, ChvHandle(0));
    // An empty image is no image, and leaves nothing behind (the sanitizer
    // build checks): the image demuxer opens a BMP or DPX a second time.
    for (const char* file : {"empty.gif", "empty.bmp", "empty.dpx"}) {
        QFile empty(m_dir.filePath(file));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        const QByteArray emptyName = QFile::encodeName(empty.fileName());
        QVERIFY(ChvGetFileInfo(emptyName.constData(), &info) != 0);
        QVERIFY(ChvOpen(emptyName.constData(), 0, &handle) != 0);
        std::vector<uint8_t> buffer(64);
        QVERIFY(ChvReadImageFile(emptyName.constData(), 0, 8, 8, buffer.data(), 0) != 0);
    }
    // Another kind of picture under a GIF's or a movie's name is no GIF or
    // movie: a BMP whose header promises a million rows of four pixels in a
    // file of 81 bytes is refused without being decoded, and a sound BMP
    // under a GIF's name is refused too, not read as the BMP it is.
    const auto bmpOf = [](uint32_t rows, uint32_t fileSize, uint32_t imageBytes) {
        QByteArray bmp;
        const auto le = [&bmp](uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                bmp.append(char((v >> (8 * i)) & 0xff));
        };
        bmp.append("BM");
        le(fileSize, 4), le(0, 4), le(54, 4);      // file size, reserved, pixel offset
        le(40, 4), le(4, 4), le(rows, 4), le(1, 2); // header size, width, height, planes
        le(24, 2), le(0, 4), le(imageBytes, 4), le(2835, 4), le(2835, 4), le(0, 4), le(0, 4);
        bmp.append(QByteArray(int(fileSize) - bmp.size(), '\0'));
        return bmp;
    };
    const QByteArray lyingBmp = bmpOf(983043, 81, 36);
    const QByteArray soundBmp = bmpOf(2, 54 + 2 * 12, 2 * 12);
    const struct {
        const char* file;
        const QByteArray& bytes;
    } misnamed[] = {{"bmp.gif", lyingBmp}, {"bmp.avi", lyingBmp}, {"sound-bmp.gif", soundBmp}};
    for (const auto& m : misnamed) {
        QFile lying(m_dir.filePath(m.file));
        QVERIFY(lying.open(QIODevice::WriteOnly));
        lying.write(m.bytes);
        lying.close();
        const QByteArray lyingName = QFile::encodeName(lying.fileName());
        QCOMPARE(ChvGetFileInfo(lyingName.constData(), &info), int(CHV_E_READ));
        QCOMPARE(ChvOpen(lyingName.constData(), 0, &handle), int(CHV_E_READ));
    }
    // The sound one is a picture under its own name.
    QFile sound(m_dir.filePath("sound.bmp"));
    QVERIFY(sound.open(QIODevice::WriteOnly));
    sound.write(soundBmp);
    sound.close();
    QCOMPARE(ChvGetFileInfo(QFile::encodeName(sound.fileName()).constData(), &info), 0);
    QCOMPARE(info.width, 4u);
    QCOMPARE(info.height, 2u);
}

QTEST_GUILESS_MAIN(tst_ForeignFiles)
#include "tst_ForeignFiles.moc"
