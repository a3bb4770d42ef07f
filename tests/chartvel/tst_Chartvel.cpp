// Chartvel on real files: what it writes reads back, opens in ordinary tools,
// and movies read frame-accurately in any order.

#include "Chartvel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <cstring>
#include <vector>

namespace {

// Builds the descriptor the tests pass with written frames. The model and serial numbers are
// fixed, so stillRoundTrip can look for the same two values after reading a file back. Fields not
// set here stay value-initialised; callers that want a mosaic set mosaic and filterPhase on the
// returned copy.
ChvFileInfo frameInfo(int w, int h, int depth, float fps = 25.0f)
{
    ChvFileInfo info{};
    // The structure carries its own size. refusesBadArguments shows that a size of 7 is turned
    // down.
    info.size = sizeof info;
    info.width = uint32_t(w);
    info.height = uint32_t(h);
    info.bitDepth = uint32_t(depth);
    // Up to 16 bits is one channel (layout 1), anything deeper is colour (layout 2): 12 gives 1,
    // 36 gives 2. mosaicKeepsTrueDepth therefore starts from layout 2 although its buffer holds
    // one channel.
    info.layout = depth <= 16 ? 1 : 2;
    info.frameRate = fps;
    info.modelCode = 0x5a31;
    info.serialNumber = 40417;
    return info;
}

// A smooth pattern (lossy codecs keep it well) that changes with the frame
// number in every sample, at the given depth's sample range.
std::vector<uint8_t> pattern(int w, int h, int depth, int frame)
{
    // For colour the depth counts all three channels, so 36 means 12 bits each and a largest
    // sample of 4095. Samples wider than 8 bits take two bytes. The buffer has no padding between
    // rows, which the exact comparisons and checksums rely on.
    const int bpp = chvBytesPerPixel(uint32_t(depth));
    const int channels = depth > 16 ? 3 : 1;
    const int bits = depth > 16 ? depth / 3 : depth;
    const int maxValue = (1 << bits) - 1;
    std::vector<uint8_t> out(size_t(w) * h * bpp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                // The position term stays below 1: its largest numerator is w + 2h + 71 against a
                // divisor of w + 2h + 80.
                const double t = (x + 2.0 * y + 37.0 * c) / (w + 2.0 * h + 80.0);
                // The level runs from 0.15 to less than 0.93, so no sample is clipped at black or
                // white. Frames 0 to 9 put the remainders 0, 7, 4, 1, 8, 5, 2, 9, 6, 3 into
                // channel 0, then the cycle starts again. Neighbouring frames thus differ by 0.14
                // or 0.06, which is about 36 or 15 steps of 255 and well above the tolerances for
                // lossy codecs.
                const double level = 0.15 + 0.6 * t + 0.2 * ((frame * 7 + c * 3) % 10) / 10.0;
                const int v = std::min(maxValue, int(level * maxValue));
                // This index counts samples, not bytes; the two-byte branch doubles it.
                const size_t i = (size_t(y) * w + x) * channels + c;
                if (bpp == 1 || bpp == 3)
                    out[i] = uint8_t(v);
                else {
                    // Low byte first, the order meanDifference puts together again and the order
                    // of FFmpeg's bgr48le, which readsMoviesOfOtherTools compares with.
                    out[2 * i] = uint8_t(v & 0xff);
                    out[2 * i + 1] = uint8_t(v >> 8);
                }
            }
    return out;
}

// Mean absolute difference of two buffers in units of the depth's samples.
double meanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int depth)
{
    // The depth serves only to tell one-byte from two-byte samples. Both loops run over the length
    // of a, so b must be at least as long.
    const int bpp = chvBytesPerPixel(uint32_t(depth));
    double sum = 0;
    size_t n = 0;
    if (bpp == 1 || bpp == 3) {
        for (size_t i = 0; i < a.size(); ++i, ++n)
            sum += std::abs(int(a[i]) - int(b[i]));
    } else {
        // The shift binds tighter than the or, so bytes 0x34 0x12 become 0x1234. Testing i + 1
        // keeps an odd last byte from pulling in one beyond the end.
        for (size_t i = 0; i + 1 < a.size(); i += 2, ++n)
            sum += std::abs((a[i] | a[i + 1] << 8) - (b[i] | b[i + 1] << 8));
    }
    // The sum is divided by samples, not pixels or bytes. Empty buffers give 0 instead of a
    // division by zero.
    return n ? sum / n : 0;
}

// Writes all frames to one file under a single descriptor and returns the first error, or 0. A
// still is written as a list of one frame. The codec is whatever ChvSetCodec last chose for the
// format, so tests that need a certain one set it before calling this.
int writeFile(const QString& path, const std::vector<std::vector<uint8_t>>& frames,
              const ChvFileInfo& info)
{
    ChvHandle h = 0;
    // The second argument is 1 for writing and 0 for reading. If opening fails there is no handle
    // to close, hence the early return.
    int rc = ChvOpen(QFile::encodeName(path).constData(), 1, &h);
    if (rc) return rc;
    // Each call gets the frame's index and the total count; the loop ends at the first frame that
    // is refused.
    for (size_t i = 0; i < frames.size() && rc == 0; ++i)
        rc = ChvWriteFrame(h, uint32_t(i), uint32_t(frames.size()), &info, nullptr, 0,
                           frames[i].data());
    // Closing happens after a failed write too, so the handle is always given back. Its own result
    // counts because a file may only be finished at this point; a write error still takes
    // precedence.
    const int closed = ChvClose(h);
    return rc ? rc : closed;
}

// Reads one frame into a new, tightly packed buffer whose rows are w pixels at the given depth.
// The depth must be the one the file reports, which is not always the one written. On failure the
// buffer still comes back at full size, so callers have to look at rc before trusting the pixels.
std::vector<uint8_t> readFrame(ChvHandle h, int index, int w, int hgt, int depth, int* rc)
{
    const int row = w * chvBytesPerPixel(uint32_t(depth));
    std::vector<uint8_t> out(size_t(row) * hgt);
    *rc = ChvReadFrame(h, uint32_t(index), uint32_t(row), uint32_t(hgt), out.data(), 0);
    return out;
}

// Searches the PATH. Tests that need an outside program skip when it is missing instead of
// failing.
bool toolAvailable(const char* name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// A little-endian TIFF of 1-bit grey (read through the colour path): one
// strip per `rowsPerStrip` rows, stored as given in `strips` (uncompressed
// unless `compression` says otherwise); the header may declare any size.
QByteArray bilevelTiff(uint32_t w, uint32_t h, uint16_t orientation, uint32_t rowsPerStrip,
                       const QList<QByteArray>& strips, uint16_t compression = 1)
{
    // The layout is fixed: an 8-byte header, the directory, the two strip tables if there are
    // several strips, then the strip data. Offsets are worked out before anything after the
    // signature is written, so the order of the writes below must match that arithmetic.
    const int n = strips.size();
    struct Entry { uint16_t tag, type; uint32_t count, value; };
    // The length is given explicitly because the signature ends in a zero byte, which would
    // otherwise be taken as the end of the string.
    QByteArray out("II*\0", 4);
    auto u16 = [&out](uint16_t v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&u16](uint32_t v) { u16(uint16_t(v & 0xffff)); u16(uint16_t(v >> 16)); };
    // Must equal the number of rows in the list below, since the directory size and every offset
    // after it follow from it.
    const int entries = 10;
    const uint32_t ifd = 8;
    // 8 + 2 + 120 + 4 = 134: the entry count takes 2 bytes, each entry 12 and the closing link 4.
    const uint32_t arrays = ifd + 2 + 12 * entries + 4; // offsets, then counts
    // Two tables of 4-byte numbers come first when there are several strips, so 8 strips put the
    // data at 134 + 64 = 198. A single strip needs no tables, because its offset and count fit
    // into the entries, and its data starts at 134.
    uint32_t data = arrays + (n > 1 ? 8u * uint32_t(n) : 0u);
    u32(ifd);
    QList<uint32_t> offsets, counts;
    // Counts come from the bytes really supplied, while width, height and rows per strip are taken
    // as given. That is what lets a test declare far more pixels than it stores.
    for (const QByteArray& strip : strips) {
        offsets << data;
        counts << uint32_t(strip.size());
        data += uint32_t(strip.size());
    }
    // TIFF wants the entries in rising tag order. Type 3 is a 16-bit value and type 4 a 32-bit
    // one. With more than one strip, 273 and 279 hold the positions of the tables instead of the
    // values themselves.
    const Entry list[entries] = {
        {256, 4, 1, w}, {257, 4, 1, h}, {258, 3, 1, 1}, {259, 3, 1, compression},
        {262, 3, 1, 1}, // black is zero
        {273, 4, uint32_t(n), n > 1 ? arrays : offsets.value(0)},
        {274, 3, 1, orientation}, {277, 3, 1, 1}, {278, 4, 1, rowsPerStrip},
        {279, 4, uint32_t(n), n > 1 ? arrays + 4u * uint32_t(n) : counts.value(0)}};
    u16(entries);
    for (const Entry& e : list) {
        u16(e.tag);
        u16(e.type);
        u32(e.count);
        // A single 16-bit value sits in the first two bytes of the 4-byte field, and zeros fill
        // the rest.
        if (e.type == 3 && e.count == 1) {
            u16(uint16_t(e.value));
            u16(0);
        } else {
            u32(e.value);
        }
    }
    // A zero link ends the chain: the file has one directory.
    u32(0);
    // Offsets first, then counts, as the positions arrays and arrays + 4n in the entries say.
    if (n > 1) {
        for (uint32_t o : offsets) u32(o);
        for (uint32_t c : counts) u32(c);
    }
    for (const QByteArray& strip : strips) out.append(strip);
    return out;
}

} // namespace

// Qt Test runs the slots in the order declared and calls a slot once for each row of the _data
// slot of the same name. Codec choices live in the library and outlast a test, so the tests that
// change one read the old choice first and set it back after writing; ordinaryToolsOpenOutput
// depends on finding the defaults.
class tst_Chartvel : public QObject
{
    Q_OBJECT

private slots:
    void fileTypes_data();
    void fileTypes();
    void capabilities();
    void codecLists();
    void stillRoundTrip_data();
    void stillRoundTrip();
    void mosaicKeepsTrueDepth();
    void movieRoundTrip_data();
    void movieRoundTrip();
    void movieRandomAccess_data();
    void movieRandomAccess();
    void intraCodecsWriteKeyFramesOnly_data();
    void intraCodecsWriteKeyFramesOnly();
    void stillOpenedWithoutFrameLeavesOldFile();
    void readsMoviesOfOtherTools_data();
    void readsMoviesOfOtherTools();
    void ordinaryToolsOpenOutput();
    void damagedFilesFailCleanly_data();
    void damagedFilesFailCleanly();
    void storedDepthBeyondSamples_data();
    void storedDepthBeyondSamples();
    void colourPathReadsBandByBand_data();
    void colourPathReadsBandByBand();
    void headerPromisingMoreThanTheFileHolds_data();
    void headerPromisingMoreThanTheFileHolds();
    void absurdMovieRateIsNoRate();
    void threadsWorkApart();
    void stillsOneAfterAnother();
    void utf8Folder();
    void refusesBadArguments();

private:
    // One folder for the whole run, removed with the object. Tests sharing it need file names of
    // their own; most build them from the row's values, while the damaged-file tests write their
    // file anew for each row.
    QTemporaryDir m_dir;
};

void tst_Chartvel::fileTypes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("type");
    QTest::newRow("tif") << "a/Shot000001.tif" << uint(CHV_FMT_TIF);
    QTest::newRow("upper case TIFF") << "SHOT.TIFF" << uint(CHV_FMT_TIF);
    QTest::newRow("jpg") << "x.jpg" << uint(CHV_FMT_JPG);
    // The part number shows that only the text after the last dot counts.
    QTest::newRow("avi part") << "clip.01.avi" << uint(CHV_FMT_AVI);
    QTest::newRow("mov") << "clip.MOV" << uint(CHV_FMT_MOV);
    QTest::newRow("raw h264") << "stream.264" << uint(CHV_FMT_H264);
    QTest::newRow("dng by name") << "raw.dng" << uint(CHV_FMT_DNG);
    QTest::newRow("unknown") << "notes.txt" << uint(CHV_FMT_UNKNOWN);
    // A dot before the last slash belongs to the folder and must not be read as an extension.
    // These paths need not exist: the type comes from the name alone.
    QTest::newRow("dot in folder only") << "a.b/name" << uint(CHV_FMT_UNKNOWN);
}

void tst_Chartvel::fileTypes()
{
    QFETCH(QString, name);
    QFETCH(uint, type);
    QCOMPARE(ChvGetFileType(name.toUtf8().constData()), type);
    if (type != CHV_FMT_UNKNOWN) {
        // No buffer length is passed to ChvGetExtension, so every caller here provides 128 bytes.
        char ext[128];
        QCOMPARE(ChvGetExtension(type, ext), 0);
        // Each type has one extension of its own, so "SHOT.TIFF" maps to "tif", which is not its
        // ending. The second condition allows for that.
        QVERIFY(name.endsWith(QString::fromLatin1(ext), Qt::CaseInsensitive) ||
                QString(ext) == "tif");
    }
}

// Most selectors are phrased as a restriction, so 0 means that the restriction does not apply and
// any other value means it does. Only the file-per-frame selector is tested for an exact non-zero
// value.
void tst_Chartvel::capabilities()
{
    // Selector 2: exactly 0 for a movie, exactly -2 for one image per file.
    for (uint32_t movie : {CHV_FMT_AVI, CHV_FMT_MOV, CHV_FMT_MP4, CHV_FMT_MPG, CHV_FMT_H264})
        QCOMPARE(ChvGetFormatCaps(movie, CHV_CAP_FILE_PER_FRAME), 0);
    // All elements of a braced range need one type, so the formats are cast to match 999u. That
    // number gets the same answer as a still format.
    for (uint32_t still : {uint32_t(CHV_FMT_TIF), uint32_t(CHV_FMT_JPG), uint32_t(CHV_FMT_PNG),
                           uint32_t(CHV_FMT_BMP), uint32_t(CHV_FMT_DNG), 999u})
        QCOMPARE(ChvGetFormatCaps(still, CHV_CAP_FILE_PER_FRAME), -2);
    for (uint32_t offered : {CHV_FMT_TIF, CHV_FMT_BMP, CHV_FMT_JPG, CHV_FMT_PNG, CHV_FMT_DPX,
                             CHV_FMT_AVI, CHV_FMT_MOV})
        QCOMPARE(ChvGetFormatCaps(offered, CHV_CAP_NOT_OFFERED), 0);
    // refusesBadArguments checks the other side of this: opening a .tp2 file for writing fails.
    QVERIFY(ChvGetFormatCaps(CHV_FMT_TP2, CHV_CAP_NOT_OFFERED) != 0);
    QVERIFY(ChvGetFormatCaps(CHV_FMT_JPG, CHV_CAP_LIMITED_8_24) != 0);
    QCOMPARE(ChvGetFormatCaps(CHV_FMT_TIF, CHV_CAP_LIMITED_8_24), 0);
    QCOMPARE(ChvGetFormatCaps(CHV_FMT_JPG, CHV_CAP_NO_CODECS), 0);
    QVERIFY(ChvGetFormatCaps(CHV_FMT_TIF, CHV_CAP_NO_CODECS) != 0);
    QVERIFY(ChvGetFormatCaps(CHV_FMT_TIF, CHV_CAP_STORES_COLOUR) != 0);
    QVERIFY(ChvGetFormatCaps(CHV_FMT_TIF, CHV_CAP_NO_FRAME_RATE) != 0);
    QCOMPARE(ChvGetFormatCaps(CHV_FMT_AVI, CHV_CAP_NO_FRAME_RATE), 0);

    // A movie's depth limit follows its codec: lossless FFV1 keeps 16 bits, MJPEG does not.
    ChvCodecInfo saved{}, codec{};
    // The choice made below would otherwise stay in force for every later AVI, so the old one is
    // kept and put back at the end.
    QCOMPARE(ChvGetCodec(CHV_FMT_AVI, &saved), 0);
    codec = saved;
    codec.codecId = CHV_CODEC_FFV1;
    QCOMPARE(ChvSetCodec(CHV_FMT_AVI, &codec), 0);
    QCOMPARE(ChvGetFormatCaps(CHV_FMT_AVI, CHV_CAP_LIMITED_8_24), 0);
    codec.codecId = CHV_CODEC_MJPEG;
    QCOMPARE(ChvSetCodec(CHV_FMT_AVI, &codec), 0);
    QVERIFY(ChvGetFormatCaps(CHV_FMT_AVI, CHV_CAP_LIMITED_8_24) != 0);
    QCOMPARE(ChvSetCodec(CHV_FMT_AVI, &saved), 0);
}

void tst_Chartvel::codecLists()
{
    std::vector<ChvCodecInfo> list(128);
    // The count goes in as the capacity of the array and comes back as the number of entries
    // filled.
    uint32_t count = 128;
    QCOMPARE(ChvListCodecs(CHV_FMT_AVI, list.data(), &count), 0);
    bool intra = false, lossless = false;
    for (uint32_t i = 0; i < count; ++i) {
        QCOMPARE(list[i].size, uint32_t(sizeof(ChvCodecInfo)));
        QVERIFY(std::strlen(list[i].name) > 0);
        // The first flag needs an entry that is intra and not lossless, so a lossless codec alone
        // cannot satisfy both conditions.
        intra |= (list[i].flags & CHV_CODEC_INTRA) && !(list[i].flags & CHV_CODEC_LOSSLESS);
        lossless |= (list[i].flags & CHV_CODEC_LOSSLESS) != 0;
    }
    QVERIFY(intra && lossless);

    // The capacity is honoured, and formats without codecs list none.
    count = 1;
    QCOMPARE(ChvListCodecs(CHV_FMT_AVI, list.data(), &count), 0);
    QCOMPARE(count, 1u);
    count = 128;
    // The call fails and also sets the count to 0, so a caller that ignores the result does not
    // walk over stale entries.
    QVERIFY(ChvListCodecs(CHV_FMT_TIF, list.data(), &count) != 0);
    QCOMPARE(count, 0u);

    // Quality set for JPG is what later reads of the codec report.
    ChvCodecInfo jpeg{};
    QCOMPARE(ChvGetCodec(CHV_FMT_JPG, &jpeg), 0);
    // Put back further down, because the JPEG tolerances in stillRoundTrip are meant for the usual
    // quality and not for 4321.
    const uint32_t old = jpeg.quality;
    jpeg.quality = 4321;
    QCOMPARE(ChvSetCodec(CHV_FMT_JPG, &jpeg), 0);
    ChvCodecInfo back{};
    QCOMPARE(ChvGetCodec(CHV_FMT_JPG, &back), 0);
    QCOMPARE(back.quality, 4321u);
    jpeg.quality = old;
    ChvSetCodec(CHV_FMT_JPG, &jpeg);
    ChvCodecInfo foreign = jpeg;
    // A codec is accepted only for a format that can hold it: FFV1 is fine for AVI but refused for
    // JPG.
    foreign.codecId = CHV_CODEC_FFV1;
    QVERIFY(ChvSetCodec(CHV_FMT_JPG, &foreign) != 0);
}

// The tolerance also selects the comparison: 0 asks for identical bytes, a positive number is the
// largest mean difference in sample steps, and a negative one marks grey that comes back as
// colour. keepsCamera says whether the format carries the model and serial numbers.
void tst_Chartvel::stillRoundTrip_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("readDepth");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("keepsCamera");
    QTest::newRow("tif grey 8") << "tif" << 8 << 8 << 0.0 << true;
    QTest::newRow("tif grey 12") << "tif" << 12 << 12 << 0.0 << true;
    QTest::newRow("tif grey 16") << "tif" << 16 << 16 << 0.0 << true;
    QTest::newRow("tif colour 24") << "tif" << 24 << 24 << 0.0 << true;
    QTest::newRow("tif colour 36") << "tif" << 36 << 36 << 0.0 << true;
    QTest::newRow("tif colour 48") << "tif" << 48 << 48 << 0.0 << true;
    QTest::newRow("png grey 8") << "png" << 8 << 8 << 0.0 << true;
    QTest::newRow("png grey 12") << "png" << 12 << 12 << 0.0 << true;
    QTest::newRow("png colour 24") << "png" << 24 << 24 << 0.0 << true;
    QTest::newRow("png colour 48") << "png" << 48 << 48 << 0.0 << true;
    QTest::newRow("jpg grey 8") << "jpg" << 8 << 8 << 2.0 << true;
    QTest::newRow("jpg colour 24") << "jpg" << 24 << 24 << 3.0 << true;
    // The only row whose depth changes on the way: 8 bits go in and 24 come out.
    QTest::newRow("bmp grey 8") << "bmp" << 8 << 24 << -1.0 << false;
    QTest::newRow("bmp colour 24") << "bmp" << 24 << 24 << 0.0 << false;
    QTest::newRow("dpx grey 16") << "dpx" << 16 << 16 << 0.0 << false;
    QTest::newRow("dpx colour 48") << "dpx" << 48 << 48 << 0.0 << false;
    QTest::newRow("tga colour 24") << "tga" << 24 << 24 << 0.0 << false;
    QTest::newRow("sgi grey 16") << "sgi" << 16 << 16 << 0.0 << false;
    QTest::newRow("dng linear grey 12") << "dng" << 12 << 12 << 0.0 << true;
    QTest::newRow("dng linear colour 48") << "dng" << 48 << 48 << 0.0 << true;
}

void tst_Chartvel::stillRoundTrip()
{
    QFETCH(QString, extension);
    QFETCH(int, depth);
    QFETCH(int, readDepth);
    QFETCH(double, tolerance);
    QFETCH(bool, keepsCamera);
    const int w = 37, h = 21; // odd sizes catch row-stride mistakes
    // Extension and depth are both part of the name, so no row reads a file left by another.
    const QString path =
        m_dir.filePath(QString("still_%1_%2.%3").arg(extension).arg(depth).arg(extension));
    const auto pixels = pattern(w, h, depth, 3);
    QCOMPARE(writeFile(path, {pixels}, frameInfo(w, h, depth)), 0);

    ChvFileInfo info{};
    QCOMPARE(ChvGetFileInfo(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(int(info.width), w);
    QCOMPARE(int(info.height), h);
    QCOMPARE(int(info.bitDepth), readDepth);
    // The layout has to agree with the depth that was read, not the one written: the grey BMP
    // reports 24 bits and so layout 2.
    QCOMPARE(info.layout, readDepth <= 16 ? 1u : 2u);
    if (keepsCamera) {
        QCOMPARE(info.modelCode, 0x5a31u);
        QCOMPARE(info.serialNumber, 40417u);
        QCOMPARE(info.mosaic, 0u);
    }
    // Starts at a wrong value, so a call that reports success without filling it in is noticed.
    uint32_t count = 99;
    QCOMPARE(ChvGetFrameCount(QFile::encodeName(path).constData(), &count), 0);
    QCOMPARE(count, 1u);

    // The row length follows the depth read back. The grey BMP needs 37 * 3 = 111 bytes a row,
    // although 37 were written.
    const int row = w * chvBytesPerPixel(uint32_t(readDepth));
    std::vector<uint8_t> back(size_t(row) * h);
    QCOMPARE(ChvReadImageFile(QFile::encodeName(path).constData(), 0, uint32_t(row), uint32_t(h),
                              back.data(), 0),
             0);
    if (tolerance < 0) {
        // Grey written to a colour-only reader comes back as equal channels.
        for (int i = 0; i < w * h; ++i) {
            QCOMPARE(back[3 * i], pixels[i]);
            QCOMPARE(back[3 * i + 1], pixels[i]);
            QCOMPARE(back[3 * i + 2], pixels[i]);
        }
    } else if (tolerance == 0) {
        QVERIFY(back == pixels);
    } else {
        // The measured difference is printed on failure, which shows whether a codec only just
        // missed the limit or the picture is wrong.
        QVERIFY2(meanDifference(back, pixels, depth) <= tolerance,
                 qPrintable(QString::number(meanDifference(back, pixels, depth))));
    }
}

void tst_Chartvel::mosaicKeepsTrueDepth()
{
    // A colour camera's mosaic frame arrives as 24 bits of one channel of 8 (or 36 of 12)
    // and must read back as what it is: 8 (12) bits of grey with the flag and phase.
    const int w = 16, h = 8;
    for (const char* ext : {"tif", "dng"})
        for (int depth : {24, 36})
            for (uint32_t phase : {0u, 3u}) {
                // frameInfo sets layout 2 for these depths; the mosaic flag is what tells the
                // library that the buffer has only one channel.
                ChvFileInfo info = frameInfo(w, h, depth);
                info.mosaic = 1;
                info.filterPhase = phase;
                // One channel at a third of the depth: 24 gives 16 * 8 = 128 bytes and 36 gives
                // 256. Taking the depth of 24 literally would mean 384 bytes and a read past the
                // end of the buffer.
                const auto samples = pattern(w, h, depth / 3, 0);
                const QString path =
                    m_dir.filePath(QString("mosaic%1_%2.%3").arg(depth).arg(phase).arg(ext));
                QCOMPARE(writeFile(path, {samples}, info), 0);
                ChvFileInfo back{};
                QCOMPARE(ChvGetFileInfo(QFile::encodeName(path).constData(), &back), 0);
                QCOMPARE(int(back.bitDepth), depth / 3);
                // Written as layout 2, read back as layout 1: the file describes what is stored,
                // not how the frame arrived.
                QCOMPARE(back.layout, 1u);
                QCOMPARE(back.mosaic, 1u);
                QCOMPARE(back.filterPhase, phase);
                std::vector<uint8_t> pixels(samples.size());
                // The reader gives the samples as plain grey, with the row length computed from a
                // third of the original depth.
                QCOMPARE(ChvReadImageFile(QFile::encodeName(path).constData(), 0,
                                          uint32_t(w * chvBytesPerPixel(uint32_t(depth / 3))),
                                          uint32_t(h), pixels.data(), 0),
                         0);
                QVERIFY(pixels == samples);
            }
    // DNG is the format that takes no colour: the mosaic is what it keeps.
    QCOMPARE(ChvGetFormatCaps(CHV_FMT_DNG, CHV_CAP_STORES_COLOUR), 0);
    QCOMPARE(ChvGetFormatCaps(CHV_FMT_DNG, CHV_CAP_NOT_OFFERED), 0);
}

// Tolerances work as in stillRoundTrip, except that a negative one here marks frames stored with
// fewer bits than were handed in. Rows whose codec cannot be chosen are skipped by the test
// itself.
void tst_Chartvel::movieRoundTrip_data()
{
    QTest::addColumn<uint>("format");
    QTest::addColumn<uint>("codec");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("readDepth");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("avi mjpeg grey") << uint(CHV_FMT_AVI) << uint(CHV_CODEC_MJPEG) << 8 << 8 << 3.0;
    QTest::newRow("avi mjpeg colour")
        << uint(CHV_FMT_AVI) << uint(CHV_CODEC_MJPEG) << 24 << 24 << 4.0;
    // MJPEG keeps 8 bits, so 12-bit frames are reduced on writing and the file reports 8.
    QTest::newRow("avi mjpeg 12-bit reduced")
        << uint(CHV_FMT_AVI) << uint(CHV_CODEC_MJPEG) << 12 << 8 << -1.0;
    QTest::newRow("avi ffv1 grey 8") << uint(CHV_FMT_AVI) << uint(CHV_CODEC_FFV1) << 8 << 8 << 0.0;
    QTest::newRow("avi ffv1 grey 12")
        << uint(CHV_FMT_AVI) << uint(CHV_CODEC_FFV1) << 12 << 12 << 0.0;
    QTest::newRow("avi ffv1 colour 24")
        << uint(CHV_FMT_AVI) << uint(CHV_CODEC_FFV1) << 24 << 24 << 0.0;
    QTest::newRow("avi ffv1 colour 48")
        << uint(CHV_FMT_AVI) << uint(CHV_CODEC_FFV1) << 48 << 48 << 0.0;
    QTest::newRow("mov png grey 16") << uint(CHV_FMT_MOV) << uint(CHV_CODEC_PNG) << 16 << 16 << 0.0;
    QTest::newRow("mov mjpeg colour")
        << uint(CHV_FMT_MOV) << uint(CHV_CODEC_MJPEG) << 24 << 24 << 4.0;
    QTest::newRow("mp4 h264 colour")
        << uint(CHV_FMT_MP4) << uint(CHV_CODEC_H264) << 24 << 24 << 4.0;
    QTest::newRow("mov prores colour")
        << uint(CHV_FMT_MOV) << uint(CHV_CODEC_PRORES) << 24 << 24 << 4.0;
    QTest::newRow("wmv wmv8 colour")
        << uint(CHV_FMT_WMV) << uint(CHV_CODEC_WMV8) << 24 << 24 << 6.0;
    QTest::newRow("mpg mpeg2 colour")
        << uint(CHV_FMT_MPG) << uint(CHV_CODEC_MPEG2) << 24 << 24 << 5.0;
    QTest::newRow("mp4 h264 grey") << uint(CHV_FMT_MP4) << uint(CHV_CODEC_H264) << 8 << 8 << 3.0;
    QTest::newRow("264 raw colour")
        << uint(CHV_FMT_H264) << uint(CHV_CODEC_H264) << 24 << 24 << 4.0;
}

void tst_Chartvel::movieRoundTrip()
{
    QFETCH(uint, format);
    QFETCH(uint, codec);
    QFETCH(int, depth);
    QFETCH(int, readDepth);
    QFETCH(double, tolerance);
    ChvCodecInfo saved{}, chosen{};
    QCOMPARE(ChvGetCodec(format, &saved), 0);
    chosen = saved;
    chosen.codecId = codec;
    // A high quality setting keeps the lossy rows inside their tolerances.
    chosen.quality = 9000;
    // Codecs depend on how FFmpeg was built, so one that cannot be chosen skips the row and does
    // not fail it.
    if (ChvSetCodec(format, &chosen) != 0) QSKIP("codec not in this FFmpeg build");

    const int w = 64, hgt = 48, frames = 12;
    std::vector<std::vector<uint8_t>> written;
    for (int i = 0; i < frames; ++i)
        written.push_back(pattern(w, hgt, depth, i));
    char ext[128];
    ChvGetExtension(format, ext);
    const QString path =
        m_dir.filePath(QString("movie_%1_%2_%3.%4").arg(format).arg(codec).arg(depth).arg(ext));
    QCOMPARE(writeFile(path, written, frameInfo(w, hgt, depth, 30.0f)), 0);
    // The old choice returns before anything is read, so the reads below work with whatever the
    // file itself says.
    ChvSetCodec(format, &saved);

    const QByteArray name = QFile::encodeName(path);
    uint32_t count = 0;
    QCOMPARE(ChvGetFrameCount(name.constData(), &count), 0);
    QCOMPARE(int(count), frames);
    ChvFileInfo info{};
    QCOMPARE(ChvGetFileInfo(name.constData(), &info), 0);
    QCOMPARE(int(info.bitDepth), readDepth);
    // A raw H.264 stream has no container header to keep the rate in, so it is left out.
    if (format != CHV_FMT_H264) QCOMPARE(qRound(info.frameRate), 30);

    ChvHandle h = 0;
    // A single handle serves all reads below; frames are asked for in order, the simplest path.
    // movieRandomAccess covers jumps.
    QCOMPARE(ChvOpen(name.constData(), 0, &h), 0);
    QVERIFY(h != 0);
    for (int i = 0; i < frames; ++i) {
        int rc = -1;
        const auto back = readFrame(h, i, w, hgt, readDepth, &rc);
        QCOMPARE(rc, 0);
        if (tolerance == 0) {
            QVERIFY2(back == written[size_t(i)], qPrintable(QString("frame %1").arg(i)));
        } else if (tolerance > 0) {
            // The nearest written frame must be this one: frames are not shifted or repeated.
            const double own = meanDifference(back, written[size_t(i)], depth);
            QVERIFY2(own <= tolerance, qPrintable(QString("frame %1: %2").arg(i).arg(own)));
            if (i > 0) QVERIFY(meanDifference(back, written[size_t(i - 1)], depth) > own);
        } else {
            // Reduced to 8 bits: compare against the shifted samples.
            std::vector<uint8_t> expected(size_t(w) * 48);
            // Joins the two bytes and drops the lowest 4 of 12 bits, so 0x0ABC becomes 0xAB.
            for (size_t k = 0; k < expected.size(); ++k)
                expected[k] =
                    uint8_t((written[size_t(i)][2 * k] | written[size_t(i)][2 * k + 1] << 8) >> 4);
            QVERIFY(meanDifference(back, expected, 8) <= 3.0);
        }
    }
    int rc = -1;
    // Valid indexes are 0 to 11, so 12 is the first one out of range. It must give that very error
    // code.
    readFrame(h, frames, w, 48, readDepth, &rc);
    QCOMPARE(rc, int(CHV_E_RANGE));
    QCOMPARE(ChvClose(h), 0);
    // A closed handle is no longer known, and closing it again is an error.
    QVERIFY(ChvClose(h) != 0);
}

void tst_Chartvel::movieRandomAccess_data()
{
    QTest::addColumn<uint>("format");
    QTest::addColumn<uint>("codec");
    QTest::newRow("avi mjpeg") << uint(CHV_FMT_AVI) << uint(CHV_CODEC_MJPEG);
    QTest::newRow("mp4 h264 long gop") << uint(CHV_FMT_MP4) << uint(CHV_CODEC_H264);
    QTest::newRow("mpg mpeg2 long gop") << uint(CHV_FMT_MPG) << uint(CHV_CODEC_MPEG2);
    QTest::newRow("264 raw stream") << uint(CHV_FMT_H264) << uint(CHV_CODEC_H264);
}

void tst_Chartvel::movieRandomAccess()
{
    QFETCH(uint, format);
    QFETCH(uint, codec);
    ChvCodecInfo saved{}, chosen{};
    QCOMPARE(ChvGetCodec(format, &saved), 0);
    chosen = saved;
    chosen.codecId = codec;
    if (ChvSetCodec(format, &chosen) != 0) QSKIP("codec not in this FFmpeg build");
    // Thirty frames leave room for k + 10 with the largest k of 19, which reaches the last frame,
    // 29.
    const int w = 64, h = 48, frames = 30;
    std::vector<std::vector<uint8_t>> written;
    for (int i = 0; i < frames; ++i)
        written.push_back(pattern(w, h, 24, i));
    char ext[128];
    ChvGetExtension(format, ext);
    const QString path = m_dir.filePath(QString("random_%1.%2").arg(codec).arg(ext));
    QCOMPARE(writeFile(path, written, frameInfo(w, h, 24, 30.0f)), 0);
    ChvSetCodec(format, &saved);
    const QByteArray name = QFile::encodeName(path);

    // The straight read, frame after frame from the start.
    std::vector<std::vector<uint8_t>> straight;
    ChvHandle handle = 0;
    QCOMPARE(ChvOpen(name.constData(), 0, &handle), 0);
    int rc = 0;
    for (int i = 0; i < frames; ++i) {
        straight.push_back(readFrame(handle, i, w, h, 24, &rc));
        QCOMPARE(rc, 0);
    }
    QCOMPARE(ChvClose(handle), 0);

    // Frame k after frame k + 10, and before it, on fresh handles so no cache helps.
    for (int k : {0, 5, 13, 19}) {
        QCOMPARE(ChvOpen(name.constData(), 0, &handle), 0);
        readFrame(handle, k + 10, w, h, 24, &rc);
        QCOMPARE(rc, 0);
        QVERIFY2(readFrame(handle, k, w, h, 24, &rc) == straight[size_t(k)],
                 qPrintable(QString::number(k)));
        QVERIFY(readFrame(handle, k + 10, w, h, 24, &rc) == straight[size_t(k + 10)]);
        QCOMPARE(ChvClose(handle), 0);
    }
    // Backwards through the whole movie.
    QCOMPARE(ChvOpen(name.constData(), 0, &handle), 0);
    // The hardest order for a codec that predicts from earlier frames, since every step goes back
    // by one.
    for (int k = frames - 1; k >= 0; --k)
        QVERIFY2(readFrame(handle, k, w, h, 24, &rc) == straight[size_t(k)],
                 qPrintable(QString::number(k)));
    QCOMPARE(ChvClose(handle), 0);
    // And by path, one call each.
    std::vector<uint8_t> one(size_t(w) * h * 3);
    QCOMPARE(ChvReadImageFile(name.constData(), 17, uint32_t(w * 3), uint32_t(h), one.data(), 0),
             0);
    QVERIFY(one == straight[17]);
}

void tst_Chartvel::intraCodecsWriteKeyFramesOnly_data()
{
    QTest::addColumn<uint>("format");
    QTest::addColumn<uint>("codec");
    QTest::newRow("avi mjpeg") << uint(CHV_FMT_AVI) << uint(CHV_CODEC_MJPEG);
    QTest::newRow("avi ffv1") << uint(CHV_FMT_AVI) << uint(CHV_CODEC_FFV1);
    QTest::newRow("mov png") << uint(CHV_FMT_MOV) << uint(CHV_CODEC_PNG);
    QTest::newRow("mov prores") << uint(CHV_FMT_MOV) << uint(CHV_CODEC_PRORES);
}

// An intra codec's frame is one decode away only when the file says so: every
// packet must carry the key flag, as FFmpeg's own tool reads it.
void tst_Chartvel::intraCodecsWriteKeyFramesOnly()
{
    // The written movie is judged by ffprobe, not by this library, so a wrong flag cannot be
    // hidden by a reader that makes the same assumption.
    QFETCH(uint, format);
    QFETCH(uint, codec);
    if (!toolAvailable("ffprobe")) QSKIP("no ffprobe");
    ChvCodecInfo saved{}, chosen{};
    QCOMPARE(ChvGetCodec(format, &saved), 0);
    chosen = saved;
    chosen.codecId = codec;
    if (ChvSetCodec(format, &chosen) != 0) QSKIP("codec not in this FFmpeg build");
    std::vector<std::vector<uint8_t>> frames;
    for (int i = 0; i < 15; ++i)
        frames.push_back(pattern(32, 24, 24, i));
    char ext[128];
    ChvGetExtension(format, ext);
    const QString path = m_dir.filePath(QString("intra_%1.%2").arg(codec).arg(ext));
    QCOMPARE(writeFile(path, frames, frameInfo(32, 24, 24, 25.0f)), 0);
    ChvSetCodec(format, &saved);
    QProcess p;
    // Prints one line of flags for every packet of the first video stream; a key packet's line
    // starts with K.
    p.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "packet=flags",
                        "-of", "csv=p=0", path});
    QVERIFY(p.waitForFinished(20000));
    const QStringList flags =
        QString(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // One packet for each frame. Without this check an empty answer would pass, because the loop
    // below would have nothing to reject.
    QCOMPARE(flags.size(), 15);
    for (const QString& f : flags)
        QVERIFY2(f.startsWith('K'), qPrintable(flags.join(' ')));
}

// A still opened for writing and closed without a frame removes only a file it
// made itself; a file that was there before is neither emptied nor removed.
void tst_Chartvel::stillOpenedWithoutFrameLeavesOldFile()
{
    const QString old = m_dir.filePath("kept.png");
    // A valid picture is written first, so there is something to lose.
    QCOMPARE(writeFile(old, {pattern(8, 8, 8, 0)}, frameInfo(8, 8, 8)), 0);
    const qint64 size = QFileInfo(old).size();
    QVERIFY(size > 0);
    ChvHandle h = 0;
    QCOMPARE(ChvOpen(QFile::encodeName(old).constData(), 1, &h), 0);
    // Opening alone must not cut the file to nothing; the old content may only go once a frame is
    // really written.
    QCOMPARE(QFileInfo(old).size(), size);
    QCOMPARE(ChvClose(h), 0);
    QCOMPARE(QFileInfo(old).size(), size);

    const QString fresh = m_dir.filePath("never.png");
    QCOMPARE(ChvOpen(QFile::encodeName(fresh).constData(), 1, &h), 0);
    // A new file does appear on opening, which shows at once whether the place can be written.
    // Closing without a frame takes it away again.
    QVERIFY(QFile::exists(fresh));
    QCOMPARE(ChvClose(h), 0);
    QVERIFY(!QFile::exists(fresh));
}

void tst_Chartvel::readsMoviesOfOtherTools_data()
{
    // Reordered frames (B-frames), open GOPs and streams without an index, as
    // ordinary tools write them.
    QTest::addColumn<QString>("file");
    // The encoder arguments for ffmpeg, placed between its input and the output path. A row that
    // sets its own -pix_fmt keeps it; the others get yuv420p.
    QTest::addColumn<QStringList>("codec");
    QTest::addColumn<int>("depth");
    QTest::newRow("mp4 h264 b-frames")
        << "bframes.mp4" << QStringList{"-c:v", "libx264", "-bf", "3", "-g", "12"} << 24;
    QTest::newRow("mov mpeg4 b-frames")
        << "bframes.mov" << QStringList{"-c:v", "mpeg4", "-bf", "2", "-g", "10"} << 24;
    QTest::newRow("raw h264 b-frames")
        << "bframes.264" << QStringList{"-c:v", "libx264", "-bf", "2", "-g", "8"} << 24;
    QTest::newRow("avi mpeg4 b-frames")
        << "bframes.avi" << QStringList{"-c:v", "mpeg4", "-bf", "2", "-g", "10"} << 24;
    QTest::newRow("mov h264 open gop")
        << "opengop.mov" << QStringList{"-c:v", "libx264", "-bf",          "3",
                                        "-g",   "10",      "-x264-params", "open-gop=1:scenecut=0"}
        << 24;
    QTest::newRow("mpg mpeg2 b-frames")
        << "bframes.mpg" << QStringList{"-c:v", "mpeg2video", "-bf", "2", "-g", "9"} << 24;
    // Deep colour without our note: swscale spreads it over 16 bits, so 48 it is.
    QTest::newRow("mov prores 10-bit")
        << "deep.mov" << QStringList{"-c:v", "prores_ks", "-pix_fmt", "yuv422p10le"} << 48;
}

// The library's frames are checked against FFmpeg's own decode of the same file, and then the
// straight read serves as the reference for jumps and for reading backwards.
void tst_Chartvel::readsMoviesOfOtherTools()
{
    QFETCH(QString, file);
    QFETCH(QStringList, codec);
    QFETCH(int, depth);
    if (!toolAvailable("ffmpeg")) QSKIP("no ffmpeg");
    const QString path = m_dir.filePath(file);
    QProcess p;
    // The input is a generated test picture, 30 frames of 64 x 48, so the test needs no sample
    // files.
    p.start("ffmpeg",
            QStringList{"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=30",
                        "-frames:v", "30"} +
                (codec.contains("-pix_fmt") ? QStringList() : QStringList{"-pix_fmt", "yuv420p"}) +
                codec + QStringList{path});
    QVERIFY(p.waitForFinished(30000));
    // An encoder missing from the installed ffmpeg is a reason to skip, and its message is shown.
    if (p.exitCode() != 0) QSKIP(qPrintable("ffmpeg could not write: " + p.readAllStandardError()));
    const QByteArray name = QFile::encodeName(path);
    uint32_t count = 0;
    QCOMPARE(ChvGetFrameCount(name.constData(), &count), 0);
    // The count must be exact for raw streams and reordered frames as well, where no header can
    // simply be trusted.
    QCOMPARE(count, 30u);
    ChvFileInfo info{};
    QCOMPARE(ChvGetFileInfo(name.constData(), &info), 0);
    QCOMPARE(int(info.bitDepth), depth);
    const int w = 64, h = 48;
    ChvHandle handle = 0;
    QCOMPARE(ChvOpen(name.constData(), 0, &handle), 0);
    std::vector<std::vector<uint8_t>> straight;
    int rc = 0;
    for (int i = 0; i < 30; ++i) {
        straight.push_back(readFrame(handle, i, w, h, depth, &rc));
        QCOMPARE(rc, 0);
    }
    QCOMPARE(ChvClose(handle), 0);
    // FFmpeg's own decode, converted the same way, is the reference for every frame.
    p.start("ffmpeg", {"-v", "error", "-i", path, "-pix_fmt",
                       depth == 48 ? "bgr48le" : "bgr24", "-f", "framemd5", "-"});
    QVERIFY(p.waitForFinished(30000));
    QStringList reference;
    for (const QString& line : QString(p.readAllStandardOutput()).split('\n'))
        if (!line.startsWith('#') && line.count(',') >= 5)
            reference << line.section(',', 5).trimmed();
    QCOMPARE(reference.size(), 30);
    for (int i = 0; i < 30; ++i) {
        // fromRawData wraps the vector without copying it, which is fine while the vector lives
        // through the hash. The checksum covers exactly 64 * 48 * 3 = 9216 bytes, or twice that at
        // 48 bits, so padding in a row would show up.
        const QByteArray md5 =
            QCryptographicHash::hash(
                QByteArray::fromRawData(reinterpret_cast<const char*>(straight[size_t(i)].data()),
                                        int(straight[size_t(i)].size())),
                QCryptographicHash::Md5)
                .toHex();
        QCOMPARE(QString(md5), reference[i]);
    }
    // The same jumps as in movieRandomAccess, here on movies where decoding order and display
    // order differ.
    for (int k : {0, 3, 11, 19}) {
        QCOMPARE(ChvOpen(name.constData(), 0, &handle), 0);
        readFrame(handle, k + 10, w, h, depth, &rc);
        QCOMPARE(rc, 0);
        QVERIFY2(readFrame(handle, k, w, h, depth, &rc) == straight[size_t(k)],
                 qPrintable(QString::number(k)));
        QVERIFY(readFrame(handle, k + 10, w, h, depth, &rc) == straight[size_t(k + 10)]);
        QCOMPARE(ChvClose(handle), 0);
    }
    QCOMPARE(ChvOpen(name.constData(), 0, &handle), 0);
    for (int k = 29; k >= 0; --k)
        QVERIFY2(readFrame(handle, k, w, h, depth, &rc) == straight[size_t(k)],
                 qPrintable(QString::number(k)));
    QCOMPARE(ChvClose(handle), 0);
}

void tst_Chartvel::ordinaryToolsOpenOutput()
{
    const int w = 64, h = 48;
    const QString tif = m_dir.filePath("tool.tif");
    QCOMPARE(writeFile(tif, {pattern(w, h, 48, 0)}, frameInfo(w, h, 48)), 0);
    const QString avi = m_dir.filePath("tool.avi");
    std::vector<std::vector<uint8_t>> frames;
    for (int i = 0; i < 5; ++i)
        frames.push_back(pattern(w, h, 24, i));
    // No codec is set here, so the movie gets the default for AVI; the probe below expects that to
    // be MJPEG.
    QCOMPARE(writeFile(avi, frames, frameInfo(w, h, 24, 25.0f)), 0);

    if (toolAvailable("tiffinfo")) {
        QProcess p;
        p.start("tiffinfo", {tif});
        QVERIFY(p.waitForFinished(10000));
        const QString out = p.readAllStandardOutput();
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(out.contains("Image Width: 64 Image Length: 48"), qPrintable(out));
        QVERIFY(out.contains("Bits/Sample: 16"));

        // The raw file names its colour filter the standard way.
        const QString dng = m_dir.filePath("tool.dng");
        // Described as 36 bits with the mosaic flag while the samples are one channel of 12, the
        // way mosaicKeepsTrueDepth passes them.
        ChvFileInfo mosaic = frameInfo(w, h, 36);
        mosaic.mosaic = 1;
        mosaic.filterPhase = 1;
        QCOMPARE(writeFile(dng, {pattern(w, h, 12, 0)}, mosaic), 0);
        p.start("tiffinfo", {dng});
        QVERIFY(p.waitForFinished(10000));
        // Both output streams are joined, because what tiffinfo has to say about the raw tags may
        // come on either.
        const QString raw = p.readAllStandardOutput() + p.readAllStandardError();
        QVERIFY2(raw.contains("CFA"), qPrintable(raw));
        QVERIFY2(raw.contains("DNGVersion") || raw.contains("DNG Version"), qPrintable(raw));
    }
    if (toolAvailable("ffprobe")) {
        // Gives "codec,width,height,frames". With -count_frames the stream is really decoded, so
        // the last number is the frames that could be read and not a header's claim. A failed run
        // gives the word "failed", which no expected value matches.
        const auto probe = [](const QString& file) {
            QProcess p;
            p.start("ffprobe",
                    {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                     "stream=codec_name,width,height,nb_read_frames", "-of", "csv=p=0", file});
            p.waitForFinished(20000);
            return p.exitCode() == 0
                       ? QString(p.readAllStandardOutput()).trimmed().section(',', 0, 3)
                       : QString("failed");
        };
        QCOMPARE(probe(avi), QString("mjpeg,64,48,5"));
        // Every container with its default codec.
        const std::vector<std::pair<uint32_t, QString>> movies = {{CHV_FMT_MOV, "mjpeg"},
                                                                  {CHV_FMT_MP4, "h264"},
                                                                  {CHV_FMT_MPG, "mpeg2video"},
                                                                  {CHV_FMT_WMV, "wmv2"},
                                                                  {CHV_FMT_H264, "h264"}};
        for (const auto& [format, codec] : movies) {
            char ext[128];
            ChvGetExtension(format, ext);
            const QString file = m_dir.filePath(QString("tool.%1").arg(ext));
            QCOMPARE(writeFile(file, frames, frameInfo(w, h, 24, 25.0f)), 0);
            QCOMPARE(probe(file), QString("%1,64,48,5").arg(codec));
        }
    }
    // Skips only when neither tool was there; with one of them, the checks that ran count as the
    // result.
    if (!toolAvailable("tiffinfo") && !toolAvailable("ffprobe")) QSKIP("no tiffinfo or ffprobe");
}

void tst_Chartvel::damagedFilesFailCleanly_data()
{
    // The number in the second column has three meanings: 50 keeps that percentage of the file, 12
    // keeps that many bytes, and -1 replaces the content with noise of the same length.
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("keepBytes"); // -1: random bytes instead of the file
    for (const char* ext : {"tif", "png", "jpg", "bmp", "dng", "avi", "mov"}) {
        QTest::newRow(qPrintable(QString("%1 half").arg(ext))) << QString(ext) << 50;
        QTest::newRow(qPrintable(QString("%1 header only").arg(ext))) << QString(ext) << 12;
        QTest::newRow(qPrintable(QString("%1 noise").arg(ext))) << QString(ext) << -1;
    }
}

void tst_Chartvel::damagedFilesFailCleanly()
{
    // Files from a full disk or a pulled card: every call answers, none reads or
    // writes beyond the caller's buffer (run under the address sanitizer too).
    QFETCH(QString, extension);
    QFETCH(int, keepBytes);
    const int w = 32, h = 16;
    const QString path = m_dir.filePath("damaged." + extension);
    std::vector<std::vector<uint8_t>> frames;
    // The answer 0 means that one file holds all frames, so the test needs no list of movie
    // formats of its own.
    const bool movie = ChvGetFormatCaps(ChvGetFileType(QFile::encodeName(path).constData()),
                                        CHV_CAP_FILE_PER_FRAME) == 0;
    for (int i = 0; i < (movie ? 4 : 1); ++i)
        frames.push_back(pattern(w, h, 24, i));
    // A sound file is written for each row before it is damaged, so the damage of the row before
    // does not carry over.
    QCOMPARE(writeFile(path, frames, frameInfo(w, h, 24)), 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    if (keepBytes < 0) {
        QByteArray noise(int(f.size()), 0);
        // A fixed seed makes the noise the same on every run, so a failure can be repeated. The
        // unsigned arithmetic may wrap, and the top byte is the one used.
        uint32_t x = 12345;
        for (char& c : noise)
            c = char((x = x * 1103515245u + 12345u) >> 24);
        f.seek(0);
        f.write(noise);
    } else {
        // A file of 1000 bytes is cut to 500 for the 50 row and to 12 for the other.
        f.resize(keepBytes == 12 ? 12 : f.size() * keepBytes / 100);
    }
    f.close();
    const QByteArray name = QFile::encodeName(path);
    ChvFileInfo info{};
    const int infoRc = ChvGetFileInfo(name.constData(), &info);
    // Starts at 77, so the check below sees whether a failed call really cleared it.
    uint32_t count = 77;
    const int countRc = ChvGetFrameCount(name.constData(), &count);
    if (countRc != 0) QCOMPARE(count, 0u);
    // Damaged headers may name another depth, so there is room for 6 bytes a pixel, the widest
    // layout: 32 * 16 * 6 = 3072 bytes. The 64 bytes after that keep their 0xab as long as nothing
    // writes too far.
    std::vector<uint8_t> buffer(size_t(w) * h * 6 + 64, 0xab);
    // Frame 3 is the last one of the undamaged movie and lies beyond the end of a still.
    for (uint32_t frame : {0u, 3u}) {
        const int rc = ChvReadImageFile(name.constData(), frame, uint32_t(w * 6), uint32_t(h),
                                        buffer.data(), 0);
        // Only one direction is demanded: a file that cannot be described must not give pixels.
        // One that can be described may still fail to decode.
        if (infoRc != 0) QVERIFY(rc != 0);
    }
    // Nothing lands beyond the rows the call was given.
    for (size_t i = size_t(w) * h * 6; i < buffer.size(); ++i)
        QCOMPARE(buffer[i], uint8_t(0xab));
    ChvHandle handle = 0;
    // Some cut files may still open. The results of the reads are ignored on purpose; what matters
    // is that they return and that the handle closes normally afterwards.
    if (ChvOpen(name.constData(), 0, &handle) == 0) {
        for (uint32_t frame : {3u, 0u, 2u})
            ChvReadFrame(handle, frame, uint32_t(w * 6), uint32_t(h), buffer.data(), 0);
        QCOMPARE(ChvClose(handle), 0);
    }
}

// The stored word counts only when it fits the samples in the file. 36 is a possible depth for
// colour in 16-bit samples and is accepted, while 49 and 40 are not, and the depth of the samples
// themselves is reported.
void tst_Chartvel::storedDepthBeyondSamples_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<quint32>("storedDepth");
    QTest::addColumn<int>("reported");
    QTest::newRow("colour 48, word 49") << 48 << 49u << 48;
    QTest::newRow("colour 48, word 2^31 - 1") << 48 << 0x7fffffffu << 48;
    QTest::newRow("colour 48, word 36") << 48 << 36u << 36;
    QTest::newRow("grey 16, word 40") << 16 << 40u << 16;
}

// Orientation 1 stores the top row first, 4 the bottom row. Three rows a strip do not divide 8
// evenly, so the last strip has only two.
void tst_Chartvel::colourPathReadsBandByBand_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("rowsPerStrip");
    QTest::newRow("top row first, one row a strip") << 1 << 1;
    QTest::newRow("top row first, strips of 3") << 1 << 3;
    QTest::newRow("bottom row first, strips of 3") << 4 << 3;
    QTest::newRow("one strip") << 1 << 8;
}

void tst_Chartvel::colourPathReadsBandByBand()
{
    // 16 x 8 pixels, row y has its first y + 1 pixels white: each row tells
    // where it landed.
    QFETCH(int, orientation);
    QFETCH(int, rowsPerStrip);
    const int w = 16, h = 8;
    QList<QByteArray> strips;
    for (int y0 = 0; y0 < h; y0 += rowsPerStrip) {
        QByteArray strip;
        for (int y = y0; y < std::min(h, y0 + rowsPerStrip); ++y) {
            // With orientation 4 the first stored row is the bottom one: y = 0 holds image row 7.
            const int imageRow = orientation == 4 ? h - 1 - y : y;
            // Row 0 gives 0x8000, one white pixel at the left; row 7 gives 0xff00, eight of them.
            // The cast drops the bits shifted above the 16.
            const uint16_t bits = uint16_t(0xffff << (16 - (imageRow + 1)));
            // The leftmost pixel is the top bit of the first byte, so the high byte goes first
            // even though the file's numbers are little-endian.
            strip.append(char(bits >> 8)).append(char(bits & 0xff));
        }
        strips << strip;
    }
    const QString path = m_dir.filePath("bilevel.tif");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bilevelTiff(w, h, uint16_t(orientation), uint32_t(rowsPerStrip), strips));
    f.close();
    // 0x55 is neither black nor white, so a pixel the reader never wrote fails the check below.
    std::vector<uint8_t> pixels(size_t(w) * h * 3, 0x55);
    QCOMPARE(ChvReadImageFile(QFile::encodeName(path).constData(), 0, w * 3, h, pixels.data(), 0), 0);
    // Looks at the middle channel of each pixel: in row y the columns 0 to y are white and the
    // rest black. A band placed at the wrong height shows up in the number of white pixels.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            QCOMPARE(int(pixels[size_t(y * w + x) * 3 + 1]), x <= y ? 255 : 0);
}

void tst_Chartvel::headerPromisingMoreThanTheFileHolds_data()
{
    QTest::addColumn<QByteArray>("file");
    // 260 x 65527 pixels from a few stored bytes: refused when described,
    // before anything is decoded or allocated (a caller sizes its buffers by
    // the description), not read for seconds into half a gigabyte.
    QTest::newRow("uncompressed, 8 bytes stored")
        << bilevelTiff(260, 65527, 1, 65527, {QByteArray(8, '\xff')});
    // Compression does not excuse the gap: a PackBits pair makes at most 128 bytes, so four pairs
    // reach 512 at best.
    QTest::newRow("packbits, 8 bytes stored")
        << bilevelTiff(260, 65527, 1, 65527, {QByteArray(8, '\x81')}, 32773);
    // Here the size is modest and the header consistent; only the data is short, with 4 of its 8
    // bytes left.
    QByteArray beyond = bilevelTiff(16, 4, 1, 4, {QByteArray(8, '\xff')});
    beyond.chop(4); // the strip runs past the end of the file
    QTest::newRow("strip beyond the end") << beyond;
}

void tst_Chartvel::headerPromisingMoreThanTheFileHolds()
{
    QFETCH(QByteArray, file);
    const QString path = m_dir.filePath("promising.tif");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    const QByteArray name = QFile::encodeName(path);
    ChvFileInfo info{};
    // Description, opening and direct reading must all refuse with the same code, so a caller
    // learns of the damage whichever it tries first.
    QCOMPARE(ChvGetFileInfo(name.constData(), &info), int(CHV_E_READ));
    ChvHandle handle = 0;
    QCOMPARE(ChvOpen(name.constData(), 0, &handle), int(CHV_E_READ));
    // Sized for the 16 x 4 file in colour. The wide files would need 780 bytes a row, yet the
    // expected code is the read error and not CHV_E_BUFFER: the file is judged before the caller's
    // buffer is.
    std::vector<uint8_t> pixels(16 * 3 * 4);
    QCOMPARE(ChvReadImageFile(name.constData(), 0, 16 * 3, 4, pixels.data(), 0), int(CHV_E_READ));
}

void tst_Chartvel::storedDepthBeyondSamples()
{
    // The TIFF's own camera word names the depth; a damaged word must not name a
    // depth no buffer layout has (the converters shift by it).
    QFETCH(int, depth);
    QFETCH(quint32, storedDepth);
    QFETCH(int, reported);
    const int w = 8, h = 4;
    const QString path = m_dir.filePath(QString("stored%1_%2.tif").arg(depth).arg(storedDepth));
    const ChvFileInfo info = frameInfo(w, h, depth);
    QCOMPARE(writeFile(path, {pattern(w, h, depth, 0)}, info), 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The camera record is found by its content: model, serial, two zero words and the depth, five
    // 32-bit words in a row. A change to the record or to the constants in frameInfo has to be
    // followed here.
    const quint32 words[5] = {info.modelCode, info.serialNumber, 0, 0, uint32_t(depth)};
    const int at = bytes.indexOf(QByteArray(reinterpret_cast<const char*>(words), sizeof words));
    QVERIFY(at > 0);
    // Replaces the fifth word, 16 bytes into the record. The length of the file does not change,
    // so writing it back from the start is enough.
    std::memcpy(bytes.data() + at + 16, &storedDepth, 4);
    f.seek(0);
    f.write(bytes);
    f.close();
    ChvFileInfo back{};
    // The damaged word must not make the whole file unreadable; only the depth falls back.
    QCOMPARE(ChvGetFileInfo(QFile::encodeName(path).constData(), &back), 0);
    QCOMPARE(int(back.bitDepth), reported);
}

void tst_Chartvel::absurdMovieRateIsNoRate()
{
    // An AVI whose stream header was damaged to 2147483647 frames a second: the
    // callers truncate the rate to an int, so such a rate must come out as none.
    const int w = 16, h = 8;
    const QString path = m_dir.filePath("absurdrate.avi");
    QCOMPARE(writeFile(path, {pattern(w, h, 24, 0), pattern(w, h, 24, 1)}, frameInfo(w, h, 24, 50)),
             0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The stream header chunk starts with its name and a 4-byte length, 8 bytes together, and the
    // scale lies 20 bytes into the data with the rate right behind it. The rate in frames per
    // second is the second number divided by the first.
    const int strh = bytes.indexOf("strh");
    QVERIFY(strh > 0);
    const quint32 scaleAndRate[2] = {1, 0x7fffffffu}; // dwScale, dwRate
    std::memcpy(bytes.data() + strh + 8 + 20, scaleAndRate, sizeof scaleAndRate);
    f.seek(0);
    f.write(bytes);
    f.close();
    ChvFileInfo info{};
    QCOMPARE(ChvGetFileInfo(QFile::encodeName(path).constData(), &info), 0);
    // The range is checked, not one value: any rate up to a million can be truncated to an int
    // without overflow.
    QVERIFY2(info.frameRate >= 0.0f && info.frameRate <= 1.0e6f,
             qPrintable(QString::number(double(info.frameRate))));
}

void tst_Chartvel::threadsWorkApart()
{
    // Conversions and playback may run beside each other: each thread on its own
    // handles, sharing the codec choices and the handle table.
    const int w = 24, h = 16;
    std::vector<std::vector<uint8_t>> frames;
    for (int i = 0; i < 8; ++i) frames.push_back(pattern(w, h, 8, i));
    // The worker threads only count failures. A Qt Test macro returns from the function it stands
    // in, which here would be the lambda and not the test, so the verdict is left to the main
    // thread.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    // The thread number is captured by value because the loop goes on changing it; everything else
    // is shared by reference and must live until the threads are joined.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; ++round) {
                // Thread and round are both in the name, so no two threads touch the same file.
                const QString movie = m_dir.filePath(QString("thread%1_%2.avi").arg(t).arg(round));
                const QString still = m_dir.filePath(QString("thread%1_%2.tif").arg(t).arg(round));
                if (writeFile(movie, frames, frameInfo(w, h, 8)) != 0) ++failures;
                if (writeFile(still, {frames[size_t(round)]}, frameInfo(w, h, 8)) != 0) ++failures;
                ChvHandle handle = 0;
                if (ChvOpen(QFile::encodeName(movie).constData(), 0, &handle) != 0) {
                    ++failures;
                    // Without a handle the rest of the round has nothing to read; the next round
                    // tries again.
                    continue;
                }
                int rc = 0;
                // Goes to the last frame, back to the first and then into the middle, so seeking
                // is exercised in parallel as well.
                for (int k : {7, 0, 4}) {
                    const auto back = readFrame(handle, k, w, h, 8, &rc);
                    if (rc != 0 || meanDifference(back, frames[size_t(k)], 8) > 3.0) ++failures;
                }
                ChvClose(handle);
                std::vector<uint8_t> px(size_t(w) * h);
                if (ChvReadImageFile(QFile::encodeName(still).constData(), 0, uint32_t(w), uint32_t(h),
                                     px.data(), 0) != 0 ||
                    px != frames[size_t(round)])
                    ++failures;
                // Stills FFmpeg decodes, of a size each thread has to itself.
                const int dw = w + t, depth = 48;
                const QString dpx = m_dir.filePath(QString("thread%1_%2.dpx").arg(t).arg(round));
                const auto deep = pattern(dw, h, depth, round);
                if (writeFile(dpx, {deep}, frameInfo(dw, h, depth)) != 0) ++failures;
                std::vector<uint8_t> words(deep.size());
                if (ChvReadImageFile(QFile::encodeName(dpx).constData(), 0, uint32_t(dw * 6),
                                     uint32_t(h), words.data(), 0) != 0 ||
                    words != deep)
                    ++failures;
            }
        });
    // Joining comes before the count is read and before the shared local variables go out of
    // scope.
    for (auto& t : threads) t.join();
    QCOMPARE(failures.load(), 0);
}

void tst_Chartvel::stillsOneAfterAnother()
{
    // Each still read by path is its own image, whatever was read before it:
    // another size, another depth, another format, a damaged file.
    struct Still
    {
        // The pixels are filled in by the first loop and kept as the expected result for every
        // later read of that file.
        QString path;
        int w, h, depth;
        std::vector<uint8_t> pixels;
    };
    std::vector<Still> stills = {{m_dir.filePath("after_a.dpx"), 40, 30, 48, {}},
                                 {m_dir.filePath("after_b.dpx"), 24, 16, 16, {}},
                                 {m_dir.filePath("after_c.bmp"), 30, 20, 24, {}}};
    for (Still& s : stills) {
        s.pixels = pattern(s.w, s.h, s.depth, s.w);
        QCOMPARE(writeFile(s.path, {s.pixels}, frameInfo(s.w, s.h, s.depth)), 0);
    }
    QFile whole(stills[0].path);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QString damaged = m_dir.filePath("after_cut.dpx");
    QFile cut(damaged);
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // Only the first half is copied, so the header is intact and the pixel data breaks off.
    cut.write(whole.read(whole.size() / 2));
    cut.close();
    // -1 stands for the damaged file. File 0 is read before it, right after it and at the end, so
    // anything left over from a failed read or from another size, depth or format would show.
    for (int i : {0, 1, -1, 0, 2, 1, 0}) {
        if (i < 0) {
            // Large enough for the complete picture, so the call must fail because of the file and
            // not because of the buffer.
            std::vector<uint8_t> px(size_t(40) * 30 * 6);
            QVERIFY(ChvReadImageFile(QFile::encodeName(damaged).constData(), 0, 40 * 6, 30,
                                     px.data(), 0) != 0);
            continue;
        }
        const Still& s = stills[size_t(i)];
        const int row = s.w * chvBytesPerPixel(uint32_t(s.depth));
        std::vector<uint8_t> back(size_t(row) * s.h);
        QCOMPARE(ChvReadImageFile(QFile::encodeName(s.path).constData(), 0, uint32_t(row),
                                  uint32_t(s.h), back.data(), 0),
                 0);
        QVERIFY2(back == s.pixels, qPrintable(s.path));
    }
}

void tst_Chartvel::utf8Folder()
{
    // These names lie outside Latin-1, so a path that is narrowed somewhere on the way cannot
    // reach the file.
    const QString folder = m_dir.filePath(QString::fromUtf8("撮影データ"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QString::fromUtf8("/画像000001.tif");
    const auto pixels = pattern(8, 4, 8, 0);
    QCOMPARE(writeFile(path, {pixels}, frameInfo(8, 4, 8)), 0);
    // Qt looks for the file under its real name, which shows that writing did not land under a
    // garbled one that reading would garble in the same way.
    QVERIFY(QFile::exists(path));
    std::vector<uint8_t> back(pixels.size());
    QCOMPARE(ChvReadImageFile(QFile::encodeName(path).constData(), 0, 8, 4, back.data(), 0), 0);
    QVERIFY(back == pixels);
}

void tst_Chartvel::refusesBadArguments()
{
    const QString path = m_dir.filePath("small.tif");
    QCOMPARE(writeFile(path, {pattern(10, 10, 16, 0)}, frameInfo(10, 10, 16)), 0);
    const QByteArray name = QFile::encodeName(path);
    std::vector<uint8_t> buffer(10 * 10 * 2, 0xee);
    // Rows too short for 16-bit samples: refused, nothing written.
    QCOMPARE(ChvReadImageFile(name.constData(), 0, 10, 10, buffer.data(), 0), int(CHV_E_BUFFER));
    QVERIFY(std::all_of(buffer.begin(), buffer.end(), [](uint8_t b) { return b == 0xee; }));
    // The row length is right this time, but the picture has 10 rows and the buffer is declared
    // with 9.
    QCOMPARE(ChvReadImageFile(name.constData(), 0, 20, 9, buffer.data(), 0), int(CHV_E_BUFFER));

    // Set to a non-zero number to see that a failed open resets it to 0, which no caller can then
    // mistake for a usable handle.
    ChvHandle h = 123456;
    QVERIFY(ChvOpen(m_dir.filePath("missing.avi").toUtf8().constData(), 0, &h) != 0);
    QCOMPARE(h, ChvHandle(0));
    QVERIFY(ChvOpen(m_dir.filePath("no/such/folder/x.tif").toUtf8().constData(), 1, &h) != 0);
    QVERIFY(ChvOpen(m_dir.filePath("x.tp2").toUtf8().constData(), 1, &h) != 0);
    // 0 is never a valid handle; the call has to notice that before it looks at the missing
    // descriptor.
    QVERIFY(ChvWriteFrame(0, 0, 1, nullptr, nullptr, 0, buffer.data()) != 0);
    // Opened for writing and closed without a frame: no empty file is left behind.
    QCOMPARE(ChvOpen(m_dir.filePath("unwritten.png").toUtf8().constData(), 1, &h), 0);
    QVERIFY(QFile::exists(m_dir.filePath("unwritten.png")));
    QCOMPARE(ChvClose(h), 0);
    QVERIFY(!QFile::exists(m_dir.filePath("unwritten.png")));
    // A number that came from no open call is refused like a handle already closed.
    QVERIFY(ChvClose(987654) != 0);

    // A movie takes its frames in order and at one size.
    QCOMPARE(ChvOpen(m_dir.filePath("order.avi").toUtf8().constData(), 1, &h), 0);
    const auto frame = pattern(16, 16, 8, 0);
    const ChvFileInfo info = frameInfo(16, 16, 8);
    // The first frame must have index 0. Neither this refusal nor the one for the wrong size
    // spoils the movie: the correct frames after them are accepted.
    QVERIFY(ChvWriteFrame(h, 1, 2, &info, nullptr, 0, frame.data()) != 0);
    QCOMPARE(ChvWriteFrame(h, 0, 2, &info, nullptr, 0, frame.data()), 0);
    // The buffer still holds 16 x 16 samples, more than this descriptor asks for, so only the
    // changed size can be the reason for the refusal.
    const ChvFileInfo other = frameInfo(8, 8, 8);
    QVERIFY(ChvWriteFrame(h, 1, 2, &other, nullptr, 0, frame.data()) != 0);
    QCOMPARE(ChvWriteFrame(h, 1, 2, &info, nullptr, 0, frame.data()), 0);
    QCOMPARE(ChvClose(h), 0);
    uint32_t count = 0;
    QCOMPARE(ChvGetFrameCount(m_dir.filePath("order.avi").toUtf8().constData(), &count), 0);
    // Four writes were tried and two accepted; only those two are counted.
    QCOMPARE(count, 2u);

    ChvFileInfo asked{};
    // A size that does not fit the structure is refused, although the file itself is sound.
    asked.size = 7;
    QVERIFY(ChvGetFileInfo(name.constData(), &asked) != 0);
}

// Runs under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_Chartvel)
#include "tst_Chartvel.moc"
