#include "ImageMeasure.h"
#include "MotionReference.h"
#include "WhiteBalanceCalibration.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <vector>

// A display image of one colour, bytes in the order given.
static std::vector<uint8_t> solid(int w, int h, uint8_t b0, uint8_t b1, uint8_t b2)
{
    std::vector<uint8_t> v(size_t(w) * h * 3);
    for (size_t i = 0; i < v.size(); i += 3) {
        v[i] = b0;
        v[i + 1] = b1;
        v[i + 2] = b2;
    }
    return v;
}

class TestImageMeasure : public QObject
{
    Q_OBJECT
private slots:
    void luma();
    void clampRegion_data();
    void clampRegion();
    void alignAERoi_data();
    void alignAERoi();
    void alignMTRoi();
    void motionTrigger_data();
    void motionTrigger();
    void motionTriggerGuards();
    void whiteBalanceOfTintedFrame();
    void whiteBalanceRefusals();
    void calibration();
    void histogramGrey_data();
    void histogramGrey();
    void histogramColour();
    void waveform();
};

void TestImageMeasure::luma()
{
    // Green bytes 0..99 across a 100 x 4 image; red and blue must not count.
    std::vector<uint8_t> img(100 * 4 * 3, 250);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 100; ++x)
            img[size_t(y * 100 + x) * 3 + 1] = uint8_t(x);
    const DisplayImage image{img.data(), 100, 4};
    QCOMPARE(averageLuma(image, 10, 0, 10, 2, 100), 14); // 10..19
    QCOMPARE(averageLuma(image, 0, 0, 100, 4, 100), 49);
    // Zoom 50 halves and evens the region: x 20 -> 10, w 21 -> 10.
    QCOMPARE(averageLuma(image, 20, 0, 21, 4, 50), 14);
    // A scaled height of 0 is an empty region.
    QCOMPARE(averageLuma(image, 0, 0, 10, 1, 50), 0);
    // A region running off the image is cut, not read past the buffer.
    QCOMPARE(averageLuma(image, 90, 2, 50, 50, 100), 94);
    QCOMPARE(averageLuma(image, 100, 0, 5, 5, 100), 0);
    QCOMPARE(currentAELuma(77, image, 0, 0, 100, 4, 100), 77);
    QCOMPARE(currentAELuma(0, image, 0, 0, 100, 4, 100), 49);
}

void TestImageMeasure::clampRegion_data()
{
    QTest::addColumn<QRect>("in");
    QTest::addColumn<QRect>("out");
    QTest::newRow("inside") << QRect(10, 10, 100, 100) << QRect(10, 10, 100, 100);
    QTest::newRow("zero width centres half") << QRect(5, 10, 0, 100) << QRect(250, 10, 500, 100);
    QTest::newRow("position beyond") << QRect(1200, 10, 100, 100) << QRect(0, 10, 100, 100);
    QTest::newRow("too wide") << QRect(0, 0, 5000, 100) << QRect(0, 0, 1000, 100);
    QTest::newRow("pushed back") << QRect(950, 0, 100, 100) << QRect(900, 0, 100, 100);
    QTest::newRow("odd y and h") << QRect(0, 7, 10, 11) << QRect(0, 6, 10, 10);
}

void TestImageMeasure::clampRegion()
{
    QFETCH(QRect, in);
    QFETCH(QRect, out);
    int x = in.x(), y = in.y(), w = in.width(), h = in.height();
    ::clampRegion(x, y, w, h, 1000, 800);
    QCOMPARE(QRect(x, y, w, h), out);
}

void TestImageMeasure::alignAERoi_data()
{
    QTest::addColumn<QRect>("in");
    QTest::addColumn<uint>("scale");
    QTest::addColumn<uint>("grid");
    QTest::addColumn<QRect>("out");
    // Scale 10000: grid units are pixels.
    QTest::newRow("rounded to grid") << QRect(37, 0, 101, 100) << 10000u << 16u << QRect(32, 0, 96, 100);
    QTest::newRow("below one step") << QRect(0, 0, 5, 100) << 10000u << 16u << QRect(0, 0, 16, 100);
    QTest::newRow("pushed inside") << QRect(990, 0, 64, 100) << 10000u << 16u << QRect(936, 0, 64, 100);
    // Scale 20000: one grid unit is two pixels.
    QTest::newRow("half scale") << QRect(40, 0, 100, 100) << 20000u << 8u << QRect(48, 0, 96, 100);
    QTest::newRow("scale 0 guarded") << QRect(37, 0, 101, 100) << 0u << 16u << QRect(37, 0, 101, 100);
    QTest::newRow("grid 0 guarded") << QRect(37, 0, 101, 100) << 10000u << 0u << QRect(37, 0, 101, 100);
}

void TestImageMeasure::alignAERoi()
{
    QFETCH(QRect, in);
    QFETCH(uint, scale);
    QFETCH(uint, grid);
    QFETCH(QRect, out);
    int x = in.x(), y = in.y(), w = in.width(), h = in.height();
    ::alignAERoi(x, y, w, h, 1000, 800, scale, grid);
    QCOMPARE(QRect(x, y, w, h), out);
}

void TestImageMeasure::alignMTRoi()
{
    // Blocks of 8 grid steps: 200 px -> 200/8 = 25 blocks, to the nearest
    // multiple of the step 4: 24, x 8 = 192.
    int x = 10, y = 0, w = 200, h = 100;
    ::alignMTRoi(x, y, w, h, 1000, 800, 10000, 4, 0xFFFFFFFFu);
    QCOMPARE(QRect(x, y, w, h), QRect(12, 0, 192, 100));
    // An aligned region stays as it is, whatever the camera's mask; the
    // nearest multiple rounds up from half a step (26 blocks -> 28).
    const uint32_t masks[] = {0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFF0u};
    for (uint32_t mask : masks) {
        for (int width : {200, 224, 704, 999}) {
            x = 100, w = width;
            ::alignMTRoi(x, y, w, h, 1280, 800, 10000, 16, mask);
            const QRect once(x, y, w, h);
            ::alignMTRoi(x, y, w, h, 1280, 800, 10000, 16, mask);
            QCOMPARE(QRect(x, y, w, h), once);
        }
    }
    x = 0, w = 208;
    ::alignMTRoi(x, y, w, h, 1000, 800, 10000, 4, 0xFFFFFFFFu);
    QCOMPARE(w, 224);
    // Below 8 steps becomes 8 steps.
    x = 0, w = 10;
    ::alignMTRoi(x, y, w, h, 1000, 800, 10000, 4, 0xFFFFFFFFu);
    QCOMPARE(w, 32);
    // Guards.
    x = 3, w = 11;
    ::alignMTRoi(x, y, w, h, 1000, 800, 0, 4, 0xFFu);
    QCOMPARE(QRect(x, y, w, h), QRect(3, 0, 11, 100));
}

void TestImageMeasure::motionTrigger_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("now");
    QTest::addColumn<bool>("fires");
    QTest::addColumn<int>("percent");
    // Reference mean 100, threshold 10 %.
    QTest::newRow("any, brighter 20") << 1 << 120 << true << 20;
    QTest::newRow("any, darker 5") << 1 << 95 << false << 5;
    QTest::newRow("brighter, darker image") << 2 << 50 << false << 0;
    QTest::newRow("brighter, brighter image") << 2 << 130 << true << 30;
    QTest::newRow("darker, darker image") << 3 << 80 << true << 20;
    QTest::newRow("darker, brighter image") << 3 << 180 << false << 0;
    QTest::newRow("pixel difference") << 4 << 89 << true << 11;
    QTest::newRow("unknown mode") << 9 << 200 << false << 0;
}

void TestImageMeasure::motionTrigger()
{
    QFETCH(int, mode);
    QFETCH(int, now);
    QFETCH(bool, fires);
    QFETCH(int, percent);
    const auto ref = solid(64, 32, 0, 100, 0);
    const auto cur = solid(64, 32, 0, uint8_t(now), 0);
    MotionReference m;
    m.capture({ref.data(), 64, 32}, 8, 8, 16, 8, 100);
    QCOMPARE(m.size(), 128u);
    QCOMPARE(m.sum(), int64_t(128 * 100));
    int got = -1;
    QCOMPARE(m.test({cur.data(), 64, 32}, mode, 10, 8, 8, 16, 8, 100, got), fires);
    QCOMPARE(got, percent);
}

void TestImageMeasure::motionTriggerGuards()
{
    const auto black = solid(64, 32, 0, 0, 0);
    const auto dim = solid(64, 32, 0, 1, 0);
    const auto bright = solid(64, 32, 0, 200, 0);
    MotionReference m;
    int percent = -1;
    // No reference yet.
    QVERIFY(!m.test({bright.data(), 64, 32}, 1, 10, 0, 0, 8, 8, 100, percent));
    QCOMPARE(percent, 0);
    // A black reference has nothing to compare against.
    m.capture({black.data(), 64, 32}, 0, 0, 8, 8, 100);
    QVERIFY(!m.test({bright.data(), 64, 32}, 1, 10, 0, 0, 8, 8, 100, percent));
    // A reference whose mean truncates to 0 is refused too, never divided by.
    std::vector<uint8_t> sparse = black;
    sparse[1] = 1;
    m.capture({sparse.data(), 64, 32}, 0, 0, 8, 8, 100);
    QCOMPARE(m.sum(), int64_t(1));
    QVERIFY(!m.test({bright.data(), 64, 32}, 4, 10, 0, 0, 8, 8, 100, percent));
    QCOMPARE(percent, 0);
    // Another region size than the reference's.
    m.capture({dim.data(), 64, 32}, 0, 0, 8, 8, 100);
    QVERIFY(!m.test({bright.data(), 64, 32}, 1, 10, 0, 0, 16, 8, 100, percent));
}

void TestImageMeasure::whiteBalanceOfTintedFrame()
{
    // Raster order R, G, B: a warm tint.
    const auto img = solid(64, 64, 200, 100, 50);
    double mean[3];
    QVERIFY(averageColor({img.data(), 64, 64}, true, 32, 32, 16, mean));
    QCOMPARE(mean[0], 200.0);
    QCOMPARE(mean[2], 50.0);
    uint32_t gains[3];
    QVERIFY(whiteBalanceAt({img.data(), 64, 64}, true, 32, 32, gains));
    QCOMPARE(gains[0], 65536u);
    QCOMPARE(gains[1], 131072u);
    QCOMPARE(gains[2], 262144u);
    // The same bytes read in OpenGL order are a cold tint.
    QVERIFY(whiteBalanceAt({img.data(), 64, 64}, false, 32, 32, gains));
    QCOMPARE(gains[0], 262144u);
    QCOMPARE(gains[2], 65536u);
    // Near the top-left corner the square moves inside.
    QVERIFY(averageColor({img.data(), 64, 64}, true, 0, 0, 16, mean));
}

void TestImageMeasure::whiteBalanceRefusals()
{
    const auto img = solid(64, 64, 200, 0, 50);
    uint32_t gains[3] = {1, 2, 3};
    double mean[3];
    QVERIFY(!whiteBalanceAt({img.data(), 64, 64}, true, 32, 32, gains)); // black green channel
    QCOMPARE(gains[0], 1u);
    QVERIFY(!averageColor({img.data(), 64, 64}, true, 60, 32, 16, mean)); // off the right edge
    QCOMPARE(mean[0], 0.0);
    QVERIFY(!averageColor({img.data(), 64, 64}, true, 32, 32, 0, mean)); // no square
}

// A calibration block with matrices diag(a, a, a) x entry number.
static std::vector<uint8_t> calibrationBlock(uint32_t tag)
{
    std::vector<uint8_t> block(WhiteBalanceCalibration::kBlockSize, 0);
    std::memcpy(block.data(), &tag, 4);
    for (int e = 0; e < 4; ++e) {
        uint8_t* entry = block.data() + 4 + e * 148;
        const uint32_t kelvin = 3000 + 1000 * uint32_t(e);
        std::memcpy(entry + 64, &kelvin, 4);
        for (int i = 0; i < 9; ++i) {
            const double v = (i % 4 == 0) ? 1.5 + e : (i == 1 ? -0.25 : 0.0);
            std::memcpy(entry + 76 + i * 8, &v, 8);
        }
    }
    return block;
}

void TestImageMeasure::calibration()
{
    const auto block = calibrationBlock(WhiteBalanceCalibration::kTag);
    // The camera currently runs entry 2's matrix.
    uint32_t current[9] = {};
    for (int i = 0; i < 9; ++i)
        current[i] = uint32_t(int32_t(((i % 4 == 0) ? 3.5 : (i == 1 ? -0.25 : 0.0)) * 65536));
    WhiteBalanceCalibration wb;
    QVERIFY(wb.read(true, block.data(), block.size(), current));
    QVERIFY(wb.isValid());
    QCOMPARE(wb.position(), 60);
    uint32_t kelvin[4];
    wb.temperatures(kelvin);
    QCOMPARE(kelvin[3], 6000u);

    // Position 45: midway between entries 1 and 2.
    double m[9];
    uint32_t t = 0;
    wb.matrixAt(45, m, &t);
    QCOMPARE(m[0], 3.0);
    QCOMPARE(t, 4500u);
    uint32_t fixed[9];
    QVERIFY(wb.setPosition(45, fixed));
    QCOMPARE(fixed[0], 3u * 65536u);
    QCOMPARE(fixed[1], uint32_t(-16384)); // -0.25 stays negative
    QCOMPARE(wb.position(), 45);
    // Out-of-range and not-a-number entries still give defined words.
    auto odd = block;
    const double huge = 1e300, nan = std::nan("");
    std::memcpy(odd.data() + 4 + 76 + 1 * 8, &huge, 8);
    std::memcpy(odd.data() + 4 + 76 + 2 * 8, &nan, 8);
    WhiteBalanceCalibration oddWb;
    QVERIFY(oddWb.read(true, odd.data(), odd.size(), current));
    QVERIFY(oddWb.setPosition(0, fixed));
    QCOMPARE(fixed[1], 0x7FFFFFFFu);
    QCOMPARE(fixed[2], 0u);
    // Past the last entry there is nothing to interpolate towards.
    QVERIFY(wb.setPosition(500, fixed));
    QCOMPARE(wb.position(), 90);
    QCOMPARE(fixed[0], uint32_t(4.5 * 65536));

    // Wrong tag, failed read: nothing loaded, position 0.
    WhiteBalanceCalibration bad;
    const auto wrong = calibrationBlock(0x12345678);
    QVERIFY(!bad.read(true, wrong.data(), wrong.size(), current));
    QVERIFY(!bad.isValid());
    QCOMPARE(bad.position(), 0);
    QVERIFY(!bad.read(false, block.data(), block.size(), current));
    QVERIFY(!bad.read(true, block.data(), 100, current));
    QVERIFY(!bad.setPosition(10, fixed));

    // Identity matrices (diagonal 1.0) are not a calibration.
    auto identity = calibrationBlock(WhiteBalanceCalibration::kTag);
    for (int e = 0; e < 4; ++e)
        for (int i : {0, 4, 8}) {
            const double one = 1.0;
            std::memcpy(identity.data() + 4 + e * 148 + 76 + i * 8, &one, 8);
        }
    QVERIFY(!bad.read(true, identity.data(), identity.size(), current));
}

void TestImageMeasure::histogramGrey_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("bins");
    QTest::addColumn<int>("shift");
    QTest::newRow("8") << 8 << 256 << 0;
    QTest::newRow("10") << 10 << 1024 << 0;
    QTest::newRow("12") << 12 << 1024 << 2;
    QTest::newRow("16") << 16 << 1024 << 6;
}

void TestImageMeasure::histogramGrey()
{
    QFETCH(int, depth);
    QFETCH(int, bins);
    QFETCH(int, shift);
    const int w = 37, h = 5;
    const int top = (1 << depth) - 1;
    std::vector<uint8_t> raw(size_t(w) * h * (depth > 8 ? 2 : 1));
    std::vector<uint32_t> expected(1024, 0);
    for (int i = 0; i < w * h; ++i) {
        const int v = (i * 97) % (top + 1);
        if (depth > 8) {
            const uint16_t s = uint16_t(v);
            std::memcpy(&raw[size_t(i) * 2], &s, 2);
        } else {
            raw[size_t(i)] = uint8_t(v);
        }
        ++expected[size_t(v >> shift)];
    }
    std::vector<uint32_t> record(3 * kHistogramPartWords, 0xDEAD);
    computeHistogramData(raw.data(), w, h, depth, 1, false, record.data());
    QCOMPARE(record[0], uint32_t(bins));
    QCOMPARE(record[1], uint32_t(w * h));
    QVERIFY(std::equal(expected.begin(), expected.end(), record.begin() + 2));
    QCOMPARE(record[kHistogramPartWords], 0xDEADu); // one part only
}

void TestImageMeasure::histogramColour()
{
    // Three pixels B, G, R: pure red, pure green, grey 128.
    const uint8_t px[9] = {0, 0, 255, 0, 255, 0, 128, 128, 128};
    std::vector<uint32_t> rec(3 * kHistogramPartWords);
    computeHistogramData(px, 3, 1, 24, 1, false, rec.data());
    QCOMPARE(rec[0], 256u);
    QCOMPARE(rec[2 + (215 * 255 >> 10)], 1u); // 53
    QCOMPARE(rec[2 + (727 * 255 >> 10)], 1u); // 181
    QCOMPARE(rec[2 + 128], 1u);

    computeHistogramData(px, 3, 1, 24, 3, true, rec.data());
    // Grey has no chroma: V = U = 128; Y of grey 128 = 126.
    QCOMPARE(rec[2 + 128], 1u);
    QCOMPARE(rec[2 + ((112 * 255 + 128) >> 8) + 128], 1u); // V of red
    QCOMPARE(rec[kHistogramPartWords + 2 + 128], 1u);
    QCOMPARE(rec[2 * kHistogramPartWords + 2 + ((66 * 128 + 129 * 128 + 25 * 128 + 128) >> 8) + 16], 1u);

    computeHistogramData(px, 3, 1, 24, 3, false, rec.data());
    QCOMPARE(rec[2 + 0], 2u);                          // blue part: 0, 0, 128
    QCOMPARE(rec[kHistogramPartWords + 2 + 255], 1u);  // green part
    QCOMPARE(rec[2 * kHistogramPartWords + 2 + 255], 1u); // red part

    // 36-bit: 12-bit channels into 1024 bins (>> 2); a sample above the depth
    // lands in the top bin instead of past the record.
    const uint16_t px16[6] = {4095, 0x0100, 0xFFFF, 0, 0, 0};
    computeHistogramData(reinterpret_cast<const uint8_t*>(px16), 2, 1, 36, 3, false, rec.data());
    QCOMPARE(rec[0], 1024u);
    QCOMPARE(rec[1], 2u);
    QCOMPARE(rec[2 + 1023], 1u);
    QCOMPARE(rec[kHistogramPartWords + 2 + 64], 1u);
    QCOMPARE(rec[2 * kHistogramPartWords + 2 + 1023], 1u);
    // Depth 6 grey: bytes above 63 count in the top bin.
    const uint8_t g6[2] = {10, 200};
    computeHistogramData(g6, 2, 1, 6, 1, false, rec.data());
    QCOMPARE(rec[0], 64u);
    QCOMPARE(rec[2 + 63], 1u);
}

void TestImageMeasure::waveform()
{
    // 36-bit colour, 4 x 2: each channel's top 8 bits, raw order kept.
    std::vector<uint16_t> raw(4 * 2 * 3);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = uint16_t(i << 8);
    std::vector<uint8_t> rec(8 + 1024 * 1024 * 3);
    const uint32_t ask[2] = {2, 10};
    std::memcpy(rec.data(), ask, 8);
    computeWaveformData(reinterpret_cast<const uint8_t*>(raw.data()), 4, 2, 36, rec.data());
    uint32_t got[2];
    std::memcpy(got, rec.data(), 8);
    QCOMPARE(got[0], 2u);
    QCOMPARE(got[1], 2u); // height clamped to the image
    // Column map x * 4 / 2 + 0.5 -> 0, 2; value i << 8 >> 4 = i * 16.
    QCOMPARE(rec[8 + 0], uint8_t(0));
    QCOMPARE(rec[8 + 3], uint8_t(6 * 16));
    QCOMPARE(rec[8 + 6 + 2], uint8_t(14 * 16));

    // 8-bit grey: bytes as they are.
    const uint8_t grey[4] = {1, 2, 3, 4};
    const uint32_t ask2[2] = {1024, 1024};
    std::memcpy(rec.data(), ask2, 8);
    computeWaveformData(grey, 2, 2, 8, rec.data());
    QCOMPARE(QByteArray(reinterpret_cast<char*>(rec.data() + 8), 4), QByteArray("\x01\x02\x03\x04", 4));
}

QTEST_APPLESS_MAIN(TestImageMeasure)
#include "tst_ImageMeasure.moc"
