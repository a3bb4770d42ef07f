// Reading sequences and movies into the frame buffer, 8-bit and display
// conversion, the demosaic and the side file.

#include "ImageSequenceReader.h"

#include "Chartvel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <vector>

namespace {

// Describes one frame for ChvWriteFrame. Value initialisation leaves the fields not set here at
// zero, among them mosaic and filterPhase, which mosaicFileReportsTrueDepth fills in afterwards.
// The frame rate, model code and serial number are the values that later tests expect back from
// the reader, so changing one here means changing the matching check.
ChvFileInfo info(int w, int h, int depth)
{
    ChvFileInfo i{};
    i.size = sizeof i;
    i.width = uint32_t(w);
    i.height = uint32_t(h);
    i.bitDepth = uint32_t(depth);
    i.layout = depth <= 16 ? 1 : 2;
    i.frameRate = 250.0f;
    i.modelCode = 77;
    i.serialNumber = 1234;
    return i;
}

// Frame f's samples: value (f * 16 + i) at the depth's sample width.
std::vector<uint8_t> frame(int w, int h, int depth, int f)
{
    const int bpp = chvBytesPerPixel(uint32_t(depth));
    const int channels = depth > 16 ? 3 : 1;
    // The largest value of one sample, not of one pixel. Depths above 16 are divided over three
    // channels, so 36 gives 12 bits and 4095, and 48 gives 16 bits and 65535.
    const int maxValue = (1 << (depth > 16 ? depth / 3 : depth)) - 1;
    std::vector<uint8_t> out(size_t(w) * h * bpp);
    const size_t samples = size_t(w) * h * channels;
    for (size_t i = 0; i < samples; ++i) {
        // Wraps within the sample range, so with 8 bits frame 13, sample 127 gives (208 + 127) %
        // 256 = 79. Neighbouring frames differ by 16 in each sample; 8-bit frames would repeat
        // only after 16 of them, so the 14 movie frames all differ.
        const int v = int((f * 16 + i) % size_t(maxValue + 1));
        if (bpp == 1 || bpp == 3)
            out[i] = uint8_t(v);
        else {
            // Wide samples are stored low byte first, the order in which the tests expect them in
            // the frame buffer.
            out[2 * i] = uint8_t(v);
            out[2 * i + 1] = uint8_t(v >> 8);
        }
    }
    return out;
}

// Writes the frames as one file, passing each frame's index and the total count with it. A failing
// QCOMPARE marks the test as failed but returns only from this helper, so the calling test still
// runs on.
void write(const QString& path, const std::vector<std::vector<uint8_t>>& frames,
           const ChvFileInfo& fi)
{
    ChvHandle h = 0;
    QCOMPARE(ChvOpen(QFile::encodeName(path).constData(), 1, &h), 0);
    for (size_t i = 0; i < frames.size(); ++i)
        QCOMPARE(ChvWriteFrame(h, uint32_t(i), uint32_t(frames.size()), &fi, nullptr, 0,
                               frames[i].data()),
                 0);
    QCOMPARE(ChvClose(h), 0);
}

// Returns the first table entry whatever the count. QCOMPARE cannot stand here because it returns
// without a value, so a wrong count only prints a warning and the caller's own checks have to
// catch it.
ImageSequence scanOne(const QString& folder)
{
    std::vector<ImageSequence> table(4);
    const int n = scanImageSequences(folder, QString(), table.data(), 4, 0);
    if (n != 1) qWarning("expected one sequence, found %d", n);
    return table[0];
}

// A mosaic of uniform colour: red sites r, green g, blue b in the given phase.
std::vector<uint8_t> bayerGrey(int w, int h, int phase, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The low phase bit moves the red rows by one line, the next bit moves the columns by
            // one. With phase 2, row 0 is a blue row and x = 0 gives (0 + 1) & 1 = 1, so the image
            // starts with blue, then green; row 1 starts with green, then red.
            const bool redRow = ((y + (phase & 1)) & 1) != 0;
            const int p1 = (phase >> 1) & 1;
            uint8_t v = g;
            if (redRow && ((x + p1) & 1) == 0) v = r;
            if (!redRow && ((x + p1) & 1) != 0) v = b;
            // All three bytes of a pixel get the one sample, as the demosaic functions work in
            // place on an image of three bytes a pixel.
            std::memset(&img[(size_t(y) * w + x) * 3], v, 3);
        }
    return img;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot ending in
// _data first to fill the table for the test of the same name. The tests that need files make
// their own temporary folder, so they can run alone or in another order.
class tst_ImageSequenceReader : public QObject
{
    Q_OBJECT

private slots:
    void readsNumberedFiles_data();
    void readsNumberedFiles();
    void filesWithGapsShownInOrder_data();
    void filesWithGapsShownInOrder();
    void readsMovieAndSplitMovie();
    void openFailureKeepsState();
    void oversizedFrameIsRefused();
    void readFrame8_data();
    void readFrame8();
    void frameBufferRule();
    void displayByteOrder_data();
    void displayByteOrder();
    void mosaicFileReportsTrueDepth();
    void demosaicUniform_data();
    void demosaicUniform();
    void demosaicPhases_data();
    void demosaicPhases();
    void sideFile();
    void japaneseFolder();
};

void tst_ImageSequenceReader::readsNumberedFiles_data()
{
    // The four depths cover the four pixel sizes of the frame buffer: 1, 2, 3 and 6 bytes.
    QTest::addColumn<int>("depth");
    QTest::newRow("grey 8") << 8;
    QTest::newRow("grey 12") << 12;
    QTest::newRow("colour 24") << 24;
    QTest::newRow("colour 48") << 48;
}

void tst_ImageSequenceReader::readsNumberedFiles()
{
    QFETCH(int, depth);
    QTemporaryDir dir;
    const int w = 9, h = 5;
    // The minus sign counts towards the printf width, so negative numbers need %05d to get four
    // digits as well: Run-0002 to Run0002. The frame pattern is n + 2, which is the position the
    // file must take in the sequence.
    for (int n = -2; n <= 2; ++n)
        write(dir.filePath(QString::asprintf(n < 0 ? "Run%05d.tif" : "Run%04d.tif", n)),
              {frame(w, h, depth, n + 2)}, info(w, h, depth));
    const ImageSequence s = scanOne(dir.path());
    QCOMPARE(s.frameCount, 5);
    ImageSequenceReader reader;
    QCOMPARE(reader.open(s), 0);
    QVERIFY(reader.isOpen());
    int rw = 0, rh = 0, rd = 0;
    reader.imageFormat(&rw, &rh, &rd);
    QCOMPARE(rw, w);
    QCOMPARE(rh, h);
    QCOMPARE(rd, depth);
    QCOMPARE(reader.modelCode(), 77u);
    QCOMPARE(reader.serialNumber(), 1234u);
    // Files numbered below zero count as recorded before the trigger, here -2 and -1.
    QCOMPARE(reader.preTriggerFrames(), 2);
    QVERIFY(reader.hasPreTriggerFrames());
    QCOMPARE(qint64(reader.frameSize()), qint64(w) * h * chvBytesPerPixel(uint32_t(depth)));
    for (int i = 0; i < 5; ++i) {
        // Positions start at the lowest file number, so position 0 is file -2 and position 4 is
        // file 2.
        QCOMPARE(reader.readFrame(i), 0);
        const auto expected = frame(w, h, depth, i);
        QVERIFY(std::memcmp(reader.frameBuffer(), expected.data(), expected.size()) == 0);
    }
    // Positions on either side of 0 to 4 give result 4, which is kept apart from the 3 for a file
    // that cannot be read.
    QCOMPARE(reader.readFrame(5), 4);
    QCOMPARE(reader.readFrame(-1), 4);
    // File number 1 stands at position 3. It was read a moment ago, so the result 3 shows that
    // readFrame goes back to the disk and does not answer from an earlier read.
    QFile::remove(dir.filePath("Run0001.tif"));
    QCOMPARE(reader.readFrame(3), 3);
    QCOMPARE(reader.close(), 0);
    QVERIFY(!reader.isOpen());
    // Closing gives up the frame buffer, so pointers taken from frameBuffer() before must not be
    // used any more.
    QVERIFY(!reader.frameBuffer());
}

void tst_ImageSequenceReader::filesWithGapsShownInOrder_data()
{
    // The numbers are listed in rising order, and preTrigger is the count of those below zero: -5,
    // -4 and -2 give 3.
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("preTrigger");
    QTest::newRow("one missing") << QList<int>{1, 2, 3, 5, 6} << 0;
    QTest::newRow("several missing") << QList<int>{10, 11, 14, 17, 18, 30} << 0;
    QTest::newRow("missing before zero") << QList<int>{-5, -4, -2, 0, 1} << 3;
    QTest::newRow("every second, one missing") << QList<int>{0, 2, 4, 8} << 0;
}

// A sequence with numbers missing plays the files it has, in the order of
// their numbers, the first numbered 0 or above being position 0.
void tst_ImageSequenceReader::filesWithGapsShownInOrder()
{
    QFETCH(QList<int>, numbers);
    QFETCH(int, preTrigger);
    QTemporaryDir dir;
    const int w = 9, h = 5;
    // Each file holds the pattern of its place in the list, not of its number. In the second row
    // the file numbered 14 holds pattern 2, so reading position 2 must open that file.
    for (int i = 0; i < numbers.size(); ++i)
        write(dir.filePath(QString::asprintf(numbers[i] < 0 ? "Gap%05d.tif" : "Gap%04d.tif",
                                             numbers[i])),
              {frame(w, h, 8, i)}, info(w, h, 8));
    const ImageSequence s = scanOne(dir.path());
    QCOMPARE(s.frameCount, numbers.size());
    ImageSequenceReader reader;
    QCOMPARE(reader.open(s), 0);
    QCOMPARE(reader.preTriggerFrames(), preTrigger);
    for (int i = 0; i < numbers.size(); ++i) {
        QCOMPARE(reader.readFrame(i), 0);
        const auto expected = frame(w, h, 8, i);
        QVERIFY2(std::memcmp(reader.frameBuffer(), expected.data(), expected.size()) == 0,
                 qPrintable(QString("frame %1").arg(i)));
    }
    // The end is set by the count of files. The first row has five files, so position 5 is refused
    // although a file numbered 5 exists.
    QCOMPARE(reader.readFrame(numbers.size()), 4);
}

void tst_ImageSequenceReader::readsMovieAndSplitMovie()
{
    QTemporaryDir dir;
    const int w = 16, h = 8;
    // The codec is set for the AVI format as a whole, not for one open handle, so the old setting
    // is saved first. FFV1 is lossless, which the byte comparison below depends on.
    ChvCodecInfo saved{}, lossless{};
    ChvGetCodec(CHV_FMT_AVI, &saved);
    lossless = saved;
    lossless.codecId = CHV_CODEC_FFV1;
    QCOMPARE(ChvSetCodec(CHV_FMT_AVI, &lossless), 0);
    std::vector<std::vector<uint8_t>> all;
    for (int i = 0; i < 14; ++i)
        all.push_back(frame(w, h, 8, i));
    // Each variant gets its own folder because scanOne expects exactly one sequence in the folder
    // it scans.
    QVERIFY(QDir(dir.path()).mkdir("whole"));
    QVERIFY(QDir(dir.path()).mkdir("split"));
    write(dir.filePath("whole/take.avi"), all, info(w, h, 8));
    // The parts hold 6, 6 and 2 frames, so positions 0 to 5 lie in the first, 6 to 11 in the
    // second, and 12 and 13 in the third.
    write(dir.filePath("split/take.00.avi"), {all.begin(), all.begin() + 6}, info(w, h, 8));
    write(dir.filePath("split/take.01.avi"), {all.begin() + 6, all.begin() + 12}, info(w, h, 8));
    write(dir.filePath("split/take.02.avi"), {all.begin() + 12, all.end()}, info(w, h, 8));
    // Restored only after the last write, as the files above all need the lossless codec.
    ChvSetCodec(CHV_FMT_AVI, &saved);

    for (const char* sub : {"whole", "split"}) {
        const ImageSequence s = scanOne(dir.filePath(sub));
        QCOMPARE(s.frameCount, 14);
        ImageSequenceReader reader;
        QCOMPARE(reader.open(s), 0);
        QCOMPARE(reader.fileFrameRate(), 250);
        // Out of order on purpose, with steps backwards and across the part borders at 5 and 6 and
        // at 12. Position 13 of the split movie is frame 1 of its third part.
        for (int i : {13, 0, 7, 6, 12, 5}) {
            QCOMPARE(reader.readFrame(i), 0);
            QVERIFY2(std::memcmp(reader.frameBuffer(), all[size_t(i)].data(), all[0].size()) == 0,
                     qPrintable(QString("%1 frame %2").arg(sub).arg(i)));
        }
    }
}

// A failed open leaves the reader reporting closed, yet the buffer from the sequence before stays
// allocated at the same address. This differs from close(), after which frameBuffer() is null.
void tst_ImageSequenceReader::openFailureKeepsState()
{
    QTemporaryDir dir;
    write(dir.filePath("a1.tif"), {frame(4, 4, 8, 1)}, info(4, 4, 8));
    const ImageSequence good = scanOne(dir.path());
    ImageSequenceReader reader;
    QCOMPARE(reader.open(good), 0);
    uint8_t* before = reader.frameBuffer();
    // Only the base name changes, so the frame count and the other entries are still those of a
    // sequence that opens, and the result 2 comes from the file not being there.
    ImageSequence missing = good;
    std::strcpy(missing.baseName, "gone");
    QCOMPARE(reader.open(missing), 2);
    QVERIFY(!reader.isOpen());
    QCOMPARE(reader.frameBuffer(), before);
}

void tst_ImageSequenceReader::oversizedFrameIsRefused()
{
    // 20000 x 20000 pixels of 48-bit colour in 40 kB of LZMA data, as much as
    // those bytes could hold: 2.4 GB a frame, more than the int frame size
    // holds, while its display buffer (1.6 GB) would still fit.
    QTemporaryDir dir;
    // The length is passed because the fourth byte is zero and would otherwise end the string. The
    // mark II means little-endian, so the two lambdas below put the low byte first.
    QByteArray tiff("II*\0", 4);
    const auto u16 = [&](int v) { tiff.append(char(v & 0xff)).append(char(v >> 8 & 0xff)); };
    const auto u32 = [&](quint32 v) {
        u16(int(v & 0xffff));
        u16(int(v >> 16));
    };
    // One directory entry of 12 bytes. A single 16-bit value sits in the first half of the value
    // field and is padded with two zero bytes; anything else fills the field as a 32-bit value or
    // a file offset.
    const auto entry = [&](int tag, int type, quint32 count, quint32 value) {
        u16(tag);
        u16(type);
        u32(count);
        if (type == 3 && count == 1) {
            u16(int(value));
            u16(0);
        } else {
            u32(value);
        }
    };
    // Offset of the first byte after the directory: 8 for the header, 2 for the entry count, 9 *
    // 12 for the entries and 4 for the next-directory link, 122 in all. Adding or removing an
    // entry changes this sum and the count written below.
    const quint32 extra = 8 + 2 + 9 * 12 + 4;
    u32(8);
    u16(9);
    entry(256, 4, 1, 20000);                // width
    entry(257, 4, 1, 20000);                // height
    // Three 16-bit values take 6 bytes, too many for the 4-byte value field, so the entry holds
    // the offset 122 where they are written after the directory. The strip follows them at 128.
    entry(258, 3, 3, extra);                // 16 bits a sample, three samples
    entry(259, 3, 1, 34925);                // LZMA
    entry(262, 3, 1, 2);                    // RGB
    entry(273, 4, 1, extra + 6);            // strip offset
    entry(277, 3, 1, 3);                    // samples per pixel
    entry(278, 4, 1, 20000);                // rows per strip
    entry(279, 4, 1, 40000);                // strip bytes
    // A zero link ends the chain of directories, so the file has one image.
    u32(0);
    u16(16);
    u16(16);
    u16(16);
    tiff.append(40000, '\0');
    QFile f(dir.filePath("huge1.tif"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(tiff);
    f.close();
    const ImageSequence s = scanOne(dir.path());
    ChvFileInfo fi{};
    // Chartvel has to accept the header and report 48 bits first. Otherwise the result 2 below
    // could merely mean that the file was malformed, and the size limit would not be tested.
    QCOMPARE(ChvGetFileInfo(QFile::encodeName(s.frameFileName(0, true)).constData(), &fi), 0);
    QCOMPARE(fi.bitDepth, 48u);
    ImageSequenceReader reader;
    QCOMPARE(reader.open(s), 2);
    QVERIFY(!reader.isOpen());
    QCOMPARE(reader.frameSize(), 0);
}

void tst_ImageSequenceReader::readFrame8_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("claimedDepth");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("shift");
    // The shift is the source's bits per sample less the 8 bits of an output byte. For colour it
    // counts per channel: 36 bits are 12 a sample, hence 4, and 48 bits are 16 a sample, hence 8.
    QTest::newRow("12 to 8") << 12 << 12 << 8 << 4;
    QTest::newRow("16 to 8") << 16 << 16 << 8 << 8;
    QTest::newRow("48 to 24") << 48 << 48 << 24 << 8;
    QTest::newRow("36 to 24") << 36 << 36 << 24 << 4;
    // An 8-bit file read as if it were 12 bits: bytes stay bytes, no over-read.
    QTest::newRow("8-bit source claimed 12") << 8 << 12 << 8 << 0;
    // A deeper target than the source never shifts by a negative amount.
    QTest::newRow("12 to 16") << 12 << 12 << 16 << 0;
    QTest::newRow("24 to 24") << 24 << 24 << 24 << 0;
}

void tst_ImageSequenceReader::readFrame8()
{
    QFETCH(int, depth);
    QFETCH(int, claimedDepth);
    QFETCH(int, target);
    QFETCH(int, shift);
    QTemporaryDir dir;
    const int w = 8, h = 4;
    // Pattern 3 starts at 48, so the first sample of the 12-bit row must come out as 48 >> 4 = 3.
    const auto px = frame(w, h, depth, 3);
    write(dir.filePath("f1.tif"), {px}, info(w, h, depth));
    ImageSequenceReader reader;
    QCOMPARE(reader.open(scanOne(dir.path())), 0);
    const int samples = w * h * (depth > 16 ? 3 : 1);
    // Asking for more than the frame holds gives zeros, not bytes from beyond the buffer.
    std::vector<uint8_t> out(size_t(samples) * 3, 0xcc);
    // The request is three times the number of samples in the frame. The 0xcc fill makes bytes
    // that were left untouched stand out from the zeros that are expected behind the image.
    QCOMPARE(reader.readFrame8(0, out.data(), claimedDepth, target, int(out.size())), 0);
    // Taken from the depth the file really has, not from the claimed one, since it tells how the
    // samples lie in px. The 8-bit file claimed as 12 must therefore be compared byte by byte.
    const bool words = (depth > 8 && depth <= 16) || depth > 24;
    for (int i = 0; i < samples; ++i) {
        const int v = words ? (px[2 * size_t(i)] | px[2 * size_t(i) + 1] << 8) : px[size_t(i)];
        QCOMPARE(int(out[size_t(i)]), std::min(255, v >> shift));
    }
    for (size_t i = size_t(samples); i < out.size(); ++i)
        QCOMPARE(out[i], uint8_t(0));
    // A position behind the only frame is refused with the same result 4 as in readFrame.
    QCOMPARE(reader.readFrame8(1, out.data(), depth, 8, samples), 4);
}

void tst_ImageSequenceReader::frameBufferRule()
{
    // One rule for the buffer and the converter: 1, 2, 3 bytes, and 6 for anything above 24.
    QCOMPARE(ImageSequenceReader::frameBytes(10, 10, 8), qint64(100));
    // Any depth above 8 and up to 16 takes a full two bytes, so 12 bits are not packed.
    QCOMPARE(ImageSequenceReader::frameBytes(10, 10, 12), qint64(200));
    QCOMPARE(ImageSequenceReader::frameBytes(10, 10, 24), qint64(300));
    QCOMPARE(ImageSequenceReader::frameBytes(10, 10, 32), qint64(600));
    QCOMPARE(ImageSequenceReader::frameBytes(10, 10, 48), qint64(600));
    // Depth 32 converts from exactly that many bytes: three 10-bit words a pixel.
    const int w = 3, h = 2;
    std::vector<uint16_t> in(size_t(w) * h * 3);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = uint16_t(i * 100);
    QCOMPARE(qint64(in.size() * 2), ImageSequenceReader::frameBytes(w, h, 32));
    std::vector<uint8_t> bgr(size_t(w) * h * 3);
    toBGR24(bgr.data(), reinterpret_cast<const uint8_t*>(in.data()), w, h, 32);
    // Ten bits become eight by dropping two, with a cap for words that exceed ten bits. Word 10 is
    // 1000 and gives 250; word 11 is 1100, would give 275 and is held at 255.
    for (size_t i = 0; i < bgr.size(); ++i)
        QCOMPARE(int(bgr[i]), std::min(255, int(in[i]) >> 2));
    std::vector<uint8_t> rgb(bgr.size());
    toRGB24(rgb.data(), reinterpret_cast<const uint8_t*>(in.data()), w, h, 32);
    // The two converters differ in the order of the outer channels. toBGR24 keeps the order of the
    // input, so bgr[2] is 200 >> 2 = 50, and toRGB24 has to put that value first.
    QCOMPARE(rgb[0], bgr[2]);
    QCOMPARE(rgb[2], bgr[0]);
}

void tst_ImageSequenceReader::displayByteOrder_data()
{
    QTest::addColumn<int>("depth");
    QTest::newRow("colour 24") << 24;
    QTest::newRow("colour 48") << 48;
}

void tst_ImageSequenceReader::displayByteOrder()
{
    // One colour file, shown in both views: the raster view wants red first, the
    // OpenGL view blue first, as for mosaic data (mosaicFileReportsTrueDepth).
    QFETCH(int, depth);
    QTemporaryDir dir;
    const int w = 6, h = 6;
    const int shift = depth > 24 ? 8 : 0;
    const int bpp = chvBytesPerPixel(uint32_t(depth));
    std::vector<uint8_t> px(size_t(w) * h * bpp);
    // Colour files hold blue first, as the array order says. The three values differ, so any swap
    // of channels shows.
    const int blueGreenRed[3] = {30, 120, 210};
    for (size_t i = 0; i < size_t(w) * h * 3; ++i) {
        // At 48 bits the value goes into the high byte, 30 becoming 7680, so both depths must give
        // the same display bytes.
        const int v = blueGreenRed[i % 3] << shift;
        if (bpp == 3)
            px[i] = uint8_t(v);
        else {
            px[2 * i] = uint8_t(v);
            px[2 * i + 1] = uint8_t(v >> 8);
        }
    }
    write(dir.filePath("c1.tif"), {px}, info(w, h, depth));
    ImageSequenceReader reader;
    QCOMPARE(reader.open(scanOne(dir.path())), 0);
    QCOMPARE(reader.readFrame(0), 0);
    const uint8_t* d = reader.displayBuffer();
    reader.convertForDisplay(false);
    // Pixel 7 is the second pixel of the second row in an image 6 wide. The bytes are 210, 120 and
    // 30, red first.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(d) + 3 * 7, 3), QByteArray("\xd2\x78\x1e"));
    // Converts again without another readFrame and into the same display buffer, so the first
    // conversion must have left the frame buffer as it was.
    reader.convertForDisplay(true);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(d) + 3 * 7, 3), QByteArray("\x1e\x78\xd2"));
}

void tst_ImageSequenceReader::mosaicFileReportsTrueDepth()
{
    QTemporaryDir dir;
    const int w = 12, h = 10;
    // The header says 24 bits, but with mosaic set the file holds one byte a pixel. The reader has
    // to report 8 bits and a frame size of 12 * 10 = 120, or its buffer would be three times too
    // large.
    ChvFileInfo fi = info(w, h, 24);
    fi.mosaic = 1;
    fi.filterPhase = 1;
    const auto grey = bayerGrey(w, h, 1, 200, 100, 50);
    std::vector<uint8_t> samples(size_t(w) * h);
    // Takes one of the three equal bytes of each grey pixel, which gives the raw mosaic.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = grey[3 * i];
    write(dir.filePath("m1.tif"), {samples}, fi);
    ImageSequenceReader reader;
    QCOMPARE(reader.open(scanOne(dir.path())), 0);
    int rd = 0;
    reader.imageFormat(nullptr, nullptr, &rd);
    QCOMPARE(rd, 8);
    QVERIFY(reader.isMosaic());
    QCOMPARE(reader.filterPhase(), 1);
    QCOMPARE(reader.frameSize(), w * h);
    QCOMPARE(reader.readFrame(0), 0);
    reader.convertForDisplay(false);
    const uint8_t* d = reader.displayBuffer();
    // The two outer rings are left out because the demosaic does not fill in their colours.
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            const uint8_t* px = d + (size_t(y) * w + x) * 3;
            QCOMPARE(int(px[0]), 200);
            QCOMPARE(int(px[1]), 100);
            QCOMPARE(int(px[2]), 50);
        }
    // The OpenGL view puts blue first, so the first byte of an inner pixel is now 50 and not 200.
    reader.convertForDisplay(true);
    QCOMPARE(int(d[(size_t(4) * w + 4) * 3]), 50);
}

void tst_ImageSequenceReader::demosaicUniform_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("size");
    for (int p = 0; p < 4; ++p)
        QTest::newRow(qPrintable(QString("phase %1").arg(p))) << p << 16;
    // With two rings left grey, a 4 x 4 image has no pixel to convert, and a 5 x 5 image has only
    // the one at (2, 2). These are the sizes at which the loop bounds matter most.
    QTest::newRow("4 x 4 left grey") << 1 << 4;
    QTest::newRow("5 x 5 one inner pixel") << 2 << 5;
}

void tst_ImageSequenceReader::demosaicUniform()
{
    QFETCH(int, phase);
    QFETCH(int, size);
    std::vector<uint8_t> img(size_t(size) * size * 3, 137);
    // Averages of equal samples must give that same value back, in every phase and at the border.
    // The second call can work on the output of the first, as that is still uniform.
    demosaicBilinearRGB(img.data(), size, size, phase);
    QVERIFY(std::all_of(img.begin(), img.end(), [](uint8_t v) { return v == 137; }));
    demosaicBilinearBGR(img.data(), size, size, phase);
    QVERIFY(std::all_of(img.begin(), img.end(), [](uint8_t v) { return v == 137; }));
}

void tst_ImageSequenceReader::demosaicPhases_data()
{
    QTest::addColumn<int>("phase");
    for (int p = 0; p < 4; ++p)
        QTest::newRow(qPrintable(QString("phase %1").arg(p))) << p;
}

void tst_ImageSequenceReader::demosaicPhases()
{
    // Uniform colour behind the filter comes back as that colour inside the border,
    // and the two outermost rings stay grey.
    QFETCH(int, phase);
    const int w = 10, h = 8;
    auto img = bayerGrey(w, h, phase, 210, 120, 30);
    // The demosaic overwrites its input, so a copy is needed to check the border and to read the
    // filter layout further down.
    const auto before = img;
    demosaicBilinearRGB(img.data(), w, h, phase);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* px = &img[(size_t(y) * w + x) * 3];
            // In a 10 x 8 image this leaves x from 2 to 7 and y from 2 to 5 as the converted area.
            if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) {
                QCOMPARE(std::memcmp(px, &before[(size_t(y) * w + x) * 3], 3), 0);
                continue;
            }
            QCOMPARE(int(px[0]), 210);
            QCOMPARE(int(px[1]), 120);
            QCOMPARE(int(px[2]), 30);
        }
    // The phase names the top-left 2 x 2: phase 0 G B / R G, 1 R G / G B, 2 B G / G R, 3 G R / B G.
    const char* corners[] = {"GBRG", "RGGB", "BGGR", "GRBG"};
    const auto nameOf = [&](int x, int y) {
        const uint8_t v = before[(size_t(y) * w + x) * 3];
        return v == 210 ? 'R' : v == 120 ? 'G' : 'B';
    };
    // Reads the corner row by row from the untouched mosaic. This ties the phase numbers used by
    // bayerGrey to the named layouts, so that generator and demosaic cannot agree on a wrong one.
    const QString corner = QString() + nameOf(0, 0) + nameOf(1, 0) + nameOf(0, 1) + nameOf(1, 1);
    QCOMPARE(corner, QString(corners[phase]));
}

void tst_ImageSequenceReader::sideFile()
{
    QTemporaryDir dir;
    write(dir.filePath("clip000001.tif"), {frame(4, 4, 8, 0)}, info(4, 4, 8));
    QVERIFY(writeSequenceConfig(dir.path(), "clip", 5000, 198));
    QFile f(dir.filePath("clip.xml"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Compared byte for byte, so the indents, the CRLF line ends and the final line break are all
    // part of the format.
    QCOMPARE(f.readAll(),
             QByteArray("<Configuration>\r\n  <Fps>5000</Fps>\r\n  <Exposure>198</Exposure>\r\n"
                        "</Configuration>\r\n"));
    f.close();
    ImageSequenceReader reader;
    QCOMPARE(reader.open(scanOne(dir.path())), 0);
    QCOMPARE(reader.sideFileFps(), 5000);
    QCOMPARE(reader.sideFileExposure(), 198);

    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The opening tag is Config and not Configuration, so neither the 30 nor the 5 may be taken
    // over.
    f.write("<Config>\r\n  <Fps>30</Fps>\r\n  <Exposure>5</Exposure>\r\n</Configuration>\r\n");
    f.close();
    // The same reader is opened again without being closed. Its frame rate falls back to 0, while
    // the exposure keeps the 198 from the first open.
    QCOMPARE(reader.open(scanOne(dir.path())), 0);
    QCOMPARE(reader.sideFileFps(), 0);
    QCOMPARE(reader.sideFileExposure(), 198); // unchanged when absent
    QVERIFY(!writeSequenceConfig(dir.filePath("missing"), "clip", 1, 1));
}

void tst_ImageSequenceReader::japaneseFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QString::fromUtf8("試験フォルダ"));
    QVERIFY(QDir().mkpath(folder));
    // Both the folder and the file names are outside ASCII, so the scan and the open must each
    // carry them through. PNG keeps 16-bit samples high byte first, while the comparison expects
    // them low byte first, which covers the swap too.
    for (int i = 0; i < 3; ++i)
        write(folder + QString::fromUtf8("/画像%1.png").arg(i, 3, 10, QChar('0')),
              {frame(6, 4, 16, i)}, info(6, 4, 16));
    const ImageSequence s = scanOne(folder);
    QCOMPARE(s.frameCount, 3);
    ImageSequenceReader reader;
    QCOMPARE(reader.open(s), 0);
    QCOMPARE(reader.readFrame(2), 0);
    const auto expected = frame(6, 4, 16, 2);
    QVERIFY(std::memcmp(reader.frameBuffer(), expected.data(), expected.size()) == 0);
}

// Nothing here opens a window, so the test runs on a core application and needs no display.
QTEST_GUILESS_MAIN(tst_ImageSequenceReader)
#include "tst_ImageSequenceReader.moc"
