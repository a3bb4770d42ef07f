/*
 * Checks the pixel conversion functions and StereoComposer in two ways: byte for byte against the
 * slow code in namespace ref, fed with repeatable noise, and against small frames whose results
 * can be worked out by hand. A composer is driven in a fixed order: setFormat sizes the buffers,
 * setMode and setHalfResolution choose the layout, compose fills the composed buffer, and
 * convertToDisplay turns that into 3 bytes per pixel for the display. displayFrame covers
 * composing and converting in one call. Refused frames are tested as closely as accepted ones,
 * since a refusal must leave the composed buffer alone.
 */
#include "DisplayConversion.h"
#include "PixelReference.h"
#include "StereoComposer.h"

#include <QtTest>

#include <random>

// Frames with every bit pattern, including samples above the depth, so the
// clip and the vector tails are exercised.
static std::vector<uint8_t> noise(size_t bytes, uint32_t seed)
{
    // The seed fixes the whole sequence, and the standard defines what mt19937 produces, so a
    // failing row fails with the same bytes on each run. Each draw yields 32 bits, of which the
    // low 8 are kept.
    std::mt19937 gen(seed);
    std::vector<uint8_t> v(bytes);
    for (auto& b : v)
        b = uint8_t(gen());
    return v;
}

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot ending in _data is not a test itself: it fills the table for the slot of the same name
// without the suffix, which then runs once per row with a fresh set of values.
class TestStereoComposer : public QObject
{
    Q_OBJECT
private slots:
    void convertMatchesReference_data();
    void convertMatchesReference();
    void convertKnownValues();
    void composeMatchesReference_data();
    void composeMatchesReference();
    void composeEdgeCases();
    void refusesMismatchedCamera_data();
    void refusesMismatchedCamera();
    void outputSizeAndBuffers();
    void displayFrameStep();
    void singleCameraWindow_data();
    void singleCameraWindow();
};

void TestStereoComposer::convertMatchesReference_data()
{
    // The column name and type must match the QFETCH in the test, which looks the value up by name
    // at run time.
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    const int depths[] = {6, 8, 10, 12, 16, 24, 30, 36, 48};
    // 700 x 3 runs the wide kernels' whole blocks and a tail.
    const int sizes[][2] = {{37, 11}, {64, 4}, {1, 1}, {15, 1}, {700, 3}};
    // Nine depths, five sizes and three shifts give 135 rows. The row name carries all four
    // values, so a failure can be rerun alone by that name.
    for (int d : depths)
        for (auto s : sizes)
            for (int shift : {0, 2, 9})
                QTest::newRow(qPrintable(QStringLiteral("d%1 %2x%3 s%4").arg(d).arg(s[0]).arg(s[1]).arg(shift)))
                    << d << shift << s[0] << s[1];
}

void TestStereoComposer::convertMatchesReference()
{
    QFETCH(int, depth);
    QFETCH(int, shift);
    QFETCH(int, width);
    QFETCH(int, height);
    const size_t pixels = size_t(width) * height;
    // The input is exactly as long as the frame, with no padding. The seed changes with depth and
    // width but not with shift, so the rows for shifts 0, 2 and 9 convert the same picture.
    const auto in = noise(pixels * size_t(ref::bpp(depth)), uint32_t(depth * 131 + width));
    for (bool rgb : {true, false}) {
        // One spare byte past the end catches a kernel that writes too far.
        std::vector<uint8_t> fast(pixels * 3 + 1, 0xA5), slow(pixels * 3 + 1, 0xA5);
        if (rgb)
            toRgb8(fast.data(), in.data(), uint32_t(width), uint32_t(height), depth, uint32_t(shift));
        else
            toBgr8(fast.data(), in.data(), uint32_t(width), uint32_t(height), depth, uint32_t(shift));
        ref::convert(slow.data(), in.data(), uint32_t(width), uint32_t(height), depth, shift, rgb);
        // Comparing whole vectors includes the spare byte. For 37 x 11 that is 407 pixels, or 1221
        // converted bytes, and index 1221 must still hold 0xA5 in both buffers.
        QVERIFY2(fast == slow, rgb ? "raster order" : "OpenGL order");
    }
}

void TestStereoComposer::convertKnownValues()
{
    // Depth 12 grey: the display shows the top 8 of the 12 bits.
    const uint16_t grey[2] = {4095, 0x0123};
    uint8_t out[6] = {};
    toRgb8(out, reinterpret_cast<const uint8_t*>(grey), 2, 1, 12, 0);
    QCOMPARE(out[0], uint8_t(255));
    // 0x0123 >> 4 is 0x12. Grey is repeated in the three channels, so bytes 3 to 5 belong to the
    // second pixel and 5 is its last channel.
    QCOMPARE(out[3], uint8_t(0x12));
    QCOMPARE(out[5], uint8_t(0x12));
    // A brighter window clips rather than wrapping.
    toRgb8(out, reinterpret_cast<const uint8_t*>(grey), 2, 1, 12, 2);
    QCOMPARE(out[0], uint8_t(255));
    // The shift comes before the cut to 8 bits: 0x0123 << 2 is 0x048C, and its top 8 of 12 bits
    // are 0x48. For 4095 the shifted value exceeds 12 bits and is held at full scale, hence 255
    // above.
    QCOMPARE(out[3], uint8_t(0x48));

    // Colour 24: raster order is red first, OpenGL order the camera's own.
    const uint8_t bgr[3] = {10, 20, 30};
    toRgb8(out, bgr, 1, 1, 24, 0);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 3), QByteArray("\x1e\x14\x0a", 3));
    toBgr8(out, bgr, 1, 1, 24, 0);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 3), QByteArray("\x0a\x14\x1e", 3));

    // Colour 36: each 12-bit channel to its top 8 bits.
    const uint16_t bgr16[3] = {0x0100, 0x0200, 0x0FFF};
    toRgb8(out, reinterpret_cast<const uint8_t*>(bgr16), 1, 1, 36, 0);
    // Raster order reverses the stored channels, so the last sample comes out first: 0x0FFF >> 4
    // is 0xFF, then 0x0200 gives 0x20 and 0x0100 gives 0x10.
    QCOMPARE(out[0], uint8_t(0xFF));
    QCOMPARE(out[1], uint8_t(0x20));
    QCOMPARE(out[2], uint8_t(0x10));
}

void TestStereoComposer::composeMatchesReference_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("half");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The 37 x 7 frame has an odd width and height, so halving either leaves a remainder, while 96
    // x 4 divides evenly. Mode 10 and depths 6 and 18 must still make compose return true, with
    // the reference deciding what the buffer then holds.
    for (int d : {8, 12, 16, 24, 36, 48, 6, 18})
        for (int mode = 0; mode <= 10; ++mode)
            for (bool half : {true, false})
                for (auto s : {std::pair<int, int>{37, 7}, {96, 4}})
                    QTest::newRow(qPrintable(QStringLiteral("d%1 m%2 %3 %4x%5")
                                                 .arg(d).arg(mode).arg(half ? "half" : "full")
                                                 .arg(s.first).arg(s.second)))
                        << d << mode << half << s.first << s.second;
}

void TestStereoComposer::composeMatchesReference()
{
    QFETCH(int, depth);
    QFETCH(int, mode);
    QFETCH(bool, half);
    QFETCH(int, width);
    QFETCH(int, height);
    const size_t bytes = size_t(width) * height * size_t(ref::bpp(depth));
    // Different seeds give the two cameras different pictures, so swapping them shows up as a
    // mismatch.
    const auto a = noise(bytes, 1), b = noise(bytes, 2);

    StereoComposer c;
    c.setFormat(width, height, depth);
    c.setMode(mode);
    c.setHalfResolution(half);
    // Start from a known non-zero image so "left as it was" is visible.
    const auto before = noise(size_t(c.pixelCount()) * 12, 3);
    // The composed buffer has 12 bytes per format pixel. That is room for two frames of 6-byte
    // pixels, which the full resolution side by side and over/under modes need.
    std::memcpy(c.composed(), before.data(), before.size());
    std::vector<uint8_t> expected = before;

    QVERIFY(c.compose({a.data(), bytes, width, height, depth}, {b.data(), bytes, width, height, depth}));
    // The reference edits expected in place. Bytes that a mode does not write therefore keep the
    // noise, and the comparison below also proves that compose left them alone.
    ref::compose(expected, a.data(), b.data(), width, height, depth, mode, half);
    QVERIFY(std::memcmp(c.composed(), expected.data(), expected.size()) == 0);

    for (bool raster : {true, false}) {
        c.convertToDisplay(raster);
        uint32_t w = 0, h = 0;
        // The size depends on mode and resolution, so it is asked for after both are set. For 37 x
        // 7 in mode 8 at full resolution it is 74 x 7.
        c.outputSize(w, h);
        std::vector<uint8_t> display(size_t(w) * h * 3);
        ref::convert(display.data(), expected.data(), w, h, depth, 0, raster);
        QVERIFY(std::memcmp(c.display(), display.data(), display.size()) == 0);
    }
}

void TestStereoComposer::composeEdgeCases()
{
    StereoComposer c;
    c.setFormat(4, 3, 8);
    const uint8_t* buffer = c.composed();
    std::vector<uint8_t> a(12, 255), b(12, 255);
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 4; ++x) {
            // Each row has its own value, 10 to 12 for the first camera and 20 to 22 for the
            // second, so one sample tells both the camera and the source row.
            a[size_t(r * 4 + x)] = uint8_t(10 + r);
            b[size_t(r * 4 + x)] = uint8_t(20 + r);
        }

    // Full-scale blend: 127 + 63.
    std::vector<uint8_t> full(12, 255);
    c.setMode(4);
    QVERIFY(c.compose({full.data(), 12, 4, 3, 8}, {full.data(), 12, 4, 3, 8}));
    // Each share is cut to a whole number before the sum: 255 / 2 is 127 and 255 / 4 is 63, giving
    // 190. Rounding down once at the end would give 191.
    QCOMPARE(c.composed()[0], uint8_t(190));

    // A change of mode keeps the buffers.
    c.setMode(6);
    QCOMPARE(c.composed(), buffer);

    // Odd height over/under: one row of each, the last row untouched.
    std::memset(c.composed(), 0x77, 12);
    QVERIFY(c.compose({a.data(), 12, 4, 3, 8}, {b.data(), 12, 4, 3, 8}));
    QCOMPARE(c.composed()[0], uint8_t(10));
    // Height 3 halves to one row per camera. Index 4 starts the second output row and holds 20,
    // the first row of the second camera; index 8 starts the row that neither camera fills.
    QCOMPARE(c.composed()[4], uint8_t(20));
    QCOMPARE(c.composed()[8], uint8_t(0x77));

    // Depth 36 anaglyph: red from the first camera of the mode.
    StereoComposer c36;
    c36.setFormat(1, 1, 36);
    const uint16_t pa[3] = {1, 2, 3}, pb[3] = {4, 5, 6};
    const auto* ba = reinterpret_cast<const uint8_t*>(pa);
    const auto* bb = reinterpret_cast<const uint8_t*>(pb);
    uint16_t out[3];
    c36.setMode(2);
    QVERIFY(c36.compose({ba, 6, 1, 1, 36}, {bb, 6, 1, 1, 36}));
    // Copying the bytes out avoids reading the byte buffer through a uint16_t pointer, which would
    // raise alignment and aliasing questions.
    std::memcpy(out, c36.composed(), 6);
    QCOMPARE(out[0], uint16_t(4));
    QCOMPARE(out[1], uint16_t(5));
    // Samples are stored blue, green, red, so index 2 is red. Mode 2 takes it from the first
    // argument (3) and the rest from the second (4, 5); mode 3 swaps the roles.
    QCOMPARE(out[2], uint16_t(3));
    c36.setMode(3);
    QVERIFY(c36.compose({ba, 6, 1, 1, 36}, {bb, 6, 1, 1, 36}));
    std::memcpy(out, c36.composed(), 6);
    QCOMPARE(out[0], uint16_t(1));
    QCOMPARE(out[1], uint16_t(2));
    QCOMPARE(out[2], uint16_t(6));

    // clearOutput blanks the whole display buffer.
    std::memset(c.display(), 1, size_t(c.pixelCount()) * 8);
    c.clearOutput();
    QVERIFY(std::all_of(c.display(), c.display() + c.pixelCount() * 8, [](uint8_t v) { return v == 0; }));
}

void TestStereoComposer::refusesMismatchedCamera_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("null");
    // The composer expects 8 x 4 at depth 12, which is 64 bytes. This row is one byte short; the
    // others have enough bytes for the format they state, so each isolates a different reason to
    // refuse.
    QTest::newRow("smaller buffer") << 8 << 4 << 12 << 63 << false;
    QTest::newRow("other depth") << 8 << 4 << 8 << 64 << false;
    QTest::newRow("deeper") << 8 << 4 << 36 << 64 * 3 << false;
    QTest::newRow("other width") << 16 << 4 << 12 << 128 << false;
    QTest::newRow("other height") << 8 << 2 << 12 << 32 << false;
    QTest::newRow("no frame") << 8 << 4 << 12 << 64 << true;
}

void TestStereoComposer::refusesMismatchedCamera()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, depth);
    QFETCH(int, bytes);
    QFETCH(bool, null);
    StereoComposer c;
    c.setFormat(8, 4, 12);
    std::vector<uint8_t> a(64, 1), b(size_t(bytes), 2);
    std::memset(c.composed(), 0x5A, size_t(c.pixelCount()) * 12);
    for (int mode = 0; mode <= 9; ++mode) {
        c.setMode(mode);
        const StereoFrame fb{null ? nullptr : b.data(), size_t(bytes), width, height, depth};
        QVERIFY(!c.compose({a.data(), 64, 8, 4, 12}, fb));
        // The bad frame is tried in both positions, so checking just one of the two arguments
        // would not be enough.
        QVERIFY(!c.compose(fb, {a.data(), 64, 8, 4, 12}));
    }
    QVERIFY(std::all_of(c.composed(), c.composed() + c.pixelCount() * 12, [](uint8_t v) { return v == 0x5A; }));
}

void TestStereoComposer::outputSizeAndBuffers()
{
    StereoComposer c;
    QCOMPARE(c.pixelCount(), 0);
    QCOMPARE(c.mode(), 0);
    QVERIFY(c.halfResolution());
    c.setFormat(10, 6, 8);
    QCOMPARE(c.pixelCount(), 60);
    uint32_t w = 0, h = 0;
    for (int mode = 0; mode <= 9; ++mode) {
        c.setMode(mode);
        c.setHalfResolution(true);
        c.outputSize(w, h);
        QCOMPARE(w, 10u);
        QCOMPARE(h, 6u);
        c.setHalfResolution(false);
        c.outputSize(w, h);
        QCOMPARE(w, mode >= 8 ? 20u : 10u);
        // At full resolution modes 6 and 7 stack the pictures, doubling the height, and modes 8
        // and 9 place them side by side, doubling the width. At half resolution the output keeps
        // the camera's size in each mode.
        QCOMPARE(h, (mode == 6 || mode == 7) ? 12u : 6u);
    }
    // Buffers are zero on allocation.
    QVERIFY(std::all_of(c.composed(), c.composed() + 60 * 12, [](uint8_t v) { return v == 0; }));
    // A smaller allocation than the format refuses rather than overruns.
    c.reallocate(30);
    std::vector<uint8_t> f(60, 3);
    QVERIFY(!c.compose({f.data(), 60, 10, 6, 8}, {f.data(), 60, 10, 6, 8}));
    // The loop left mode 9 at full resolution, so the format asks for 20 x 6 pixels while the
    // buffers were allocated for 30.
    c.convertToDisplay(true); // must not write past the smaller display
}

void TestStereoComposer::displayFrameStep()
{
    StereoComposer c;
    c.setFormat(2, 2, 8);
    c.setMode(4);
    std::vector<uint8_t> a(4, 200), b(4, 100);
    const StereoFrame fa{a.data(), 4, 2, 2, 8}, fb{b.data(), 4, 2, 2, 8};
    QVERIFY(c.displayFrame(fa, fb, false, true));
    // Mode 4 takes half of the first camera and a quarter of the second: 200 / 2 + 100 / 4. Index
    // 11 is the last byte of the 2 x 2 picture.
    QCOMPARE(c.display()[0], uint8_t(125)); // 100 + 25
    QCOMPARE(c.display()[11], uint8_t(125));
    // Camera A on its video output: blank.
    QVERIFY(!c.displayFrame(fa, fb, true, true));
    QCOMPARE(c.display()[0], uint8_t(0));
    // Camera B changed format under the pair: blank, not stale or garbage.
    QVERIFY(c.displayFrame(fa, fb, false, false));
    // The frame drawn just before left 125 in the display, so a zero here proves that the refusal
    // cleared the picture.
    QVERIFY(!c.displayFrame(fa, {b.data(), 4, 2, 2, 12}, false, true));
    QCOMPARE(c.display()[0], uint8_t(0));
}

void TestStereoComposer::singleCameraWindow_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("shift");
    // Depths 8 and 24 give shift 0 whatever the window. At 12 and 36 bits, windows 0 to 2 are the
    // shift itself and higher ones wrap: 3 gives 0 and 4 gives 1. A window of -1 counts as no
    // shift.
    QTest::newRow("8 bits, no window") << 8 << 2 << 0;
    QTest::newRow("24 bits, no window") << 24 << 1 << 0;
    QTest::newRow("12 bits, window 0") << 12 << 0 << 0;
    QTest::newRow("12 bits, window 1") << 12 << 1 << 1;
    QTest::newRow("12 bits, window 2") << 12 << 2 << 2;
    QTest::newRow("12 bits, window 3") << 12 << 3 << 0;
    QTest::newRow("36 bits, window 4") << 36 << 4 << 1;
    QTest::newRow("unread window") << 10 << -1 << 0;
}

void TestStereoComposer::singleCameraWindow()
{
    QFETCH(int, depth);
    QFETCH(int, window);
    QFETCH(int, shift);
    QCOMPARE(displayWindowShift(depth, window), shift);
    const auto in = noise(size_t(ref::bpp(depth)) * 40, 9);
    for (bool raster : {true, false}) {
        std::vector<uint8_t> fast(120), slow(120);
        // convertForView is given the window and must work out the shift itself, while the
        // reference gets the shift from the table. The 8 x 5 frame has 40 pixels, hence 120 output
        // bytes.
        convertForView(fast.data(), in.data(), 8, 5, depth, window, raster);
        ref::convert(slow.data(), in.data(), 8, 5, depth, shift, raster);
        QVERIFY(fast == slow);
    }
}

// These tests need no event loop or application object, so the main function creates none. The moc
// output is included afterwards because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestStereoComposer)
#include "tst_StereoComposer.moc"
