// The camera object over the pixel kernels: display conversion of real frames
// of the simulated SDK, luma and motion on known frames, region alignment on
// the camera's grid, the white-balance calibration and the look-up table
// upload. The expected pixels come from the simulation's frame formula, not
// from the kernels.

#include "CamDevice.h"

#include "../fenwarp/SimSession.h"
#include "CamDeviceProbe.h"
#include "LutSet.h"

#include <QtTest>

namespace {

// Serial 256 adds nothing to the 8-bit pixel values: frame n reads
// (x + y + 4n + 85c) mod 256 everywhere below row 0.
const QByteArray kCameras = "[Camera1]\nModel=30\nColor=1\nSerial=256\nWidth=64\nHeight=32\n"
                            "Depth=12\nMaxFps=100000\nMemoryMB=64\n"
                            "[Camera2]\nModel=27\nColor=0\nSerial=256\nWidth=64\nHeight=32\n"
                            "Depth=12\nMaxFps=100000\nMemoryMB=64\n";
// Ids for openId: 1 opens the [Camera1] section (colour), 2 opens [Camera2] (mono).
constexpr uint32_t kColour = 1, kMono = 2;

// Expected 8-bit value from the frame formula, kept apart from the kernels so that they are not
// checked against themselves. Channel 0 is blue, 1 green and 2 red: at (16, 16) of frame 20 they
// read 112, 197 and 26, the red having wrapped from 282.
int pixelValue(int x, int y, uint32_t frame, int channel)
{
    // The sum is unsigned, so a large live frame number may overflow without harm: 256 divides
    // 2^32 and the remainder stays right.
    return int((uint32_t(x + y) + 4 * frame + 85 * uint32_t(channel)) % 256);
}

// Camera-memory frame n: where nothing was recorded, memory holds frame n of
// recording 0, so the content is known without a recording.
void showMemoryFrame(CamDevice& cam, uint32_t frame)
{
    // Both steps are needed, in this order: reading fills the raw buffer, and the conversion turns
    // that into the display image which the luma and motion tests then measure.
    QCOMPARE(cam.readFrameAt(cam.segmentStartAddress(), frame), 0);
    cam.convertToDisplay(true);
}

QByteArray traceOf(CamDevice& cam, const QString& path)
{
    cam.setTrace(QString(), 0); // closes the file
    return readFile(path);
}

} // namespace

// QtTest runs each slot once per row of the slot of the same name ending in _data. The tests build
// their own simulation and camera object, so no settings or frames carry over from one row to the
// next.
class TestCamDeviceMeasure : public QObject
{
    Q_OBJECT
private slots:
    void displayOfLiveFrame_data();
    void displayOfLiveFrame();
    void averageLuma_data();
    void averageLuma();
    void motionTrigger_data();
    void motionTrigger();
    void colourAtAPoint_data();
    void colourAtAPoint();
    void histogramAndScopeOfRawFrame();
    void regionsOnTheGrid();
    void whiteBalanceCalibration_data();
    void whiteBalanceCalibration();
    void colorTemperatureWritesMatrix();
    void lutUpload_data();
    void lutUpload();
};

void TestCamDeviceMeasure::displayOfLiveFrame_data()
{
    QTest::addColumn<uint32_t>("camera");
    QTest::addColumn<uint32_t>("depth");
    QTest::addColumn<uint32_t>("rotation");
    QTest::addColumn<bool>("raster");
    // The raster flag picks the byte order of the display. Depths are bits per pixel over the
    // three channels, so 36 means 12-bit samples and 24 means 8-bit samples.
    QTest::newRow("36-bit colour, raster view R G B") << kColour << 36u << 0u << true;
    QTest::newRow("36-bit colour, OpenGL view B G R") << kColour << 36u << 0u << false;
    QTest::newRow("24-bit colour rotated, raster") << kColour << 24u << 1u << true;
    QTest::newRow("24-bit colour rotated, OpenGL") << kColour << 24u << 3u << false;
    QTest::newRow("12-bit mono") << kMono << 12u << 0u << true;
    QTest::newRow("8-bit mono, rotated") << kMono << 8u << 1u << false;
}

// Compares the display buffer below row 0 with the frame formula, byte for byte. The number of a
// live frame is not known beforehand, so it is taken from the frame itself.
void TestCamDeviceMeasure::displayOfLiveFrame()
{
    QFETCH(uint32_t, camera);
    QFETCH(uint32_t, depth);
    QFETCH(uint32_t, rotation);
    QFETCH(bool, raster);
    SimSession sim(kCameras);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(camera), 0);
    cam.setParameter(ZQP_PIX_DEPTH, depth);
    cam.setParameter(ZQP_ROT_ANGLE, rotation);
    QCOMPARE(cam.refreshSettings(), 0);
    QCOMPARE(cam.grabLiveImage(), 0);
    cam.convertToDisplay(raster);

    uint32_t w = 0, h = 0;
    cam.imageSize(w, h);
    // Rotations 1 and 3 swap the sides, so the 64 x 32 image arrives 32 wide and 64 high. The
    // formula is applied to these delivered coordinates, not to those of the sensor.
    QCOMPARE(rotation % 2 ? h : w, 64u); // rows of the delivered, turned width
    // The number comes from the stamp in the raw buffer, in the depth the frame was delivered in.
    // With a wrong depth the expected values below would belong to another frame.
    const uint32_t frame = stampWord(cam.rawBuffer(), depth, 0);
    const bool colour = depth > 16;
    const uint8_t* d = cam.displayBuffer();
    // Row 0 is left out because the formula does not hold there.
    for (uint32_t y = 1; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            // Rows follow each other without padding, and mono images take three bytes per pixel
            // too: pixel (2, 1) of a 64-pixel row starts at byte (64 + 2) * 3 = 198.
            const uint8_t* p = d + (size_t(y) * w + x) * 3;
            for (int i = 0; i < 3; ++i) {
                // Raster order starts with red, so byte 0 is compared with channel 2; the other
                // order starts with blue, channel 0. A mono pixel repeats its one value in the
                // three bytes.
                const int channel = !colour ? 0 : raster ? 2 - i : i;
                if (p[i] != pixelValue(int(x), int(y), frame, channel))
                    QFAIL(qPrintable(
                        QStringLiteral("pixel %1,%2 byte %3: %4").arg(x).arg(y).arg(i).arg(p[i])));
            }
        }
    }
}

void TestCamDeviceMeasure::averageLuma_data()
{
    QTest::addColumn<uint32_t>("zoom");
    QTest::addColumn<QRect>("region");
    QTest::addColumn<int>("luma");
    // Frame 20 over x 8-23, y 4-11: the mean of x + y + 80 is 103.
    QTest::newRow("full size") << 100u << QRect(8, 4, 16, 8) << 103;
    // The region is given in zoomed coordinates: at 50 percent (16, 8, 32, 16) becomes (8, 4, 16,
    // 8), the region of the row above, with the same mean.
    QTest::newRow("half zoom scales the region") << 50u << QRect(16, 8, 32, 16) << 103;
    // A height of 1 at 50 percent comes to 0 rows, and an empty region measures 0 instead of
    // dividing by its area.
    QTest::newRow("scaled height of 0") << 50u << QRect(16, 8, 32, 1) << 0;
    // Columns run from 0 to 63, so a region starting at 64 has no pixel in the image.
    QTest::newRow("right of the image") << 100u << QRect(64, 4, 16, 8) << 0;
    // Columns 56-71 are cut to 56-63, giving 59.5 + 7.5 + 80 = 147. Averaging the uncut columns by
    // the formula would give 151.
    QTest::newRow("cut at the image's edge") << 100u << QRect(56, 4, 16, 8) << 147;
}

void TestCamDeviceMeasure::averageLuma()
{
    QFETCH(uint32_t, zoom);
    QFETCH(QRect, region);
    QFETCH(int, luma);
    SimSession sim(kCameras);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(kMono), 0);
    cam.setParameter(ZQP_IMG_ZOOM, zoom);
    QCOMPARE(cam.refreshSettings(), 0);
    showMemoryFrame(cam, 20);
    QCOMPARE(cam.averageLuma(region.x(), region.y(), region.width(), region.height()), luma);
    // Without a measurement of the camera's own, the AE figure is ours over
    // the AE region.
    cam.setAERoi(uint32_t(region.x()), uint32_t(region.y()), uint32_t(region.width()),
                 uint32_t(region.height()));
    // The AE region goes through the same zoom and clipping as the explicit call, so each row
    // expects the same figure from both.
    QCOMPARE(cam.currentAELuma(), luma);
}

void TestCamDeviceMeasure::motionTrigger_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<uint32_t>("referenceFrame");
    QTest::addColumn<uint32_t>("testFrame");
    QTest::addColumn<int>("testWidth");
    QTest::addColumn<bool>("fires");
    QTest::addColumn<int>("percent");
    // Region x 8-23, y 4-11: frame 20 averages 103, frame 30 averages 143.
    QTest::newRow("any change above the threshold") << 1 << 30 << 20u << 30u << 16 << true << 39;
    QTest::newRow("any change below the threshold") << 1 << 50 << 20u << 30u << 16 << false << 39;
    QTest::newRow("same frame") << 1 << 1 << 20u << 20u << 16 << false << 0;
    QTest::newRow("brighter on a brighter frame") << 2 << 30 << 20u << 30u << 16 << true << 39;
    QTest::newRow("brighter on a darker frame") << 2 << 10 << 30u << 20u << 16 << false << 0;
    // The other way round the reference is the brighter frame, so the same step of 40 is 40 / 143,
    // or 28 percent.
    QTest::newRow("darker on a darker frame") << 3 << 20 << 30u << 20u << 16 << true << 28;
    QTest::newRow("darker on a brighter frame") << 3 << 10 << 20u << 30u << 16 << false << 0;
    // Every pixel of the region rises by the same 40 without wrapping, so a pixel by pixel
    // comparison gives the same 39 as the averages.
    QTest::newRow("pixel difference") << 4 << 30 << 20u << 30u << 16 << true << 39;
    QTest::newRow("unknown mode") << 5 << 1 << 20u << 30u << 16 << false << 0;
    // A test region 14 wide cannot be compared with a reference 16 wide; the answer is no trigger
    // and 0 percent.
    QTest::newRow("region of another size") << 1 << 1 << 20u << 30u << 14 << false << 0;
}

void TestCamDeviceMeasure::motionTrigger()
{
    QFETCH(int, mode);
    QFETCH(int, threshold);
    QFETCH(uint32_t, referenceFrame);
    QFETCH(uint32_t, testFrame);
    QFETCH(int, testWidth);
    QFETCH(bool, fires);
    QFETCH(int, percent);
    SimSession sim(kCameras);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(kMono), 0);
    // Starts at -1 so that the 0 expected below must have been written by the call, even though it
    // returns false.
    int measured = -1;
    QVERIFY(!cam.testMotionTrigger(1, 0, 8, 4, 16, 8, measured)); // no reference yet
    QCOMPARE(measured, 0);

    showMemoryFrame(cam, referenceFrame);
    // The reference has to be taken between the two frames: it is a copy of the region as shown
    // now, which the next frame replaces on the display.
    cam.captureMotionReference(8, 4, 16, 8);
    // One byte per pixel, starting with the region's top left corner: for frame 20 that is 8 + 4 +
    // 80 = 92.
    QCOMPARE(cam.motionReference().size(), 16u * 8);
    QCOMPARE(cam.motionReference().data()[0], uint8_t(pixelValue(8, 4, referenceFrame, 0)));
    showMemoryFrame(cam, testFrame);
    // The percentage is reported whether or not the trigger fires; the row with threshold 50 still
    // expects 39.
    QCOMPARE(cam.testMotionTrigger(mode, threshold, 8, 4, testWidth, 8, measured), fires);
    QCOMPARE(measured, percent);
}

void TestCamDeviceMeasure::colourAtAPoint_data()
{
    QTest::addColumn<bool>("raster");
    QTest::newRow("raster view") << true;
    QTest::newRow("OpenGL view") << false;
}

// The means come back as red, green, blue in both views, so the camera object has to remember the
// order of the last conversion.
void TestCamDeviceMeasure::colourAtAPoint()
{
    // Whichever order the display was written in, red is red: frame 20 around
    // (16, 16) averages blue 111, green 196 and red 25 (wrapped past 255).
    QFETCH(bool, raster);
    SimSession sim(kCameras);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(kColour), 0);
    cam.setParameter(ZQP_PIX_DEPTH, 24);
    QCOMPARE(cam.refreshSettings(), 0);
    QCOMPARE(cam.readFrameAt(cam.segmentStartAddress(), 20), 0);
    cam.convertToDisplay(raster);
    double mean[3] = {};
    QVERIFY(cam.averageColor(16, 16, 8, mean));
    QCOMPARE(QVector<double>(mean, mean + 3), (QVector<double>{25, 196, 111}));
    uint32_t gains[3] = {};
    QVERIFY(cam.whiteBalanceAt(16, 16, gains));
    // Gains are 16.16 fixed point relative to green, with the fraction dropped: red 196 / 25 =
    // 7.84 gives 513802, green is 65536 (1.0), and blue 196 / 111 gives 115721.
    QCOMPARE(QVector<uint32_t>(gains, gains + 3), (QVector<uint32_t>{513802, 65536, 115721}));
    QVERIFY(!cam.whiteBalanceAt(60, 16, gains)); // the spot leaves the image
}

void TestCamDeviceMeasure::histogramAndScopeOfRawFrame()
{
    SimSession sim(kCameras);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(kMono), 0);
    cam.setParameter(ZQP_PIX_DEPTH, 12);
    QCOMPARE(cam.refreshSettings(), 0);
    QCOMPARE(cam.readFrameAt(cam.segmentStartAddress(), 20), 0);

    // 12-bit samples v << 4 in 1024 bins: every sample lands on a multiple of 4.
    std::vector<uint32_t> histogram(3 * kHistogramPartWords, 0);
    cam.computeHistogram(1, false, histogram.data());
    // A histogram part starts with two words, the number of bins and the number of samples; the
    // bins follow from word 2.
    QCOMPARE(histogram[0], 1024u);
    QCOMPARE(histogram[1], 64u * 32);
    uint32_t total = 0;
    for (int bin = 0; bin < kHistogramBins; ++bin) {
        const uint32_t n = histogram[size_t(2 + bin)];
        total += n;
        if (n && bin % 4) QFAIL(qPrintable(QStringLiteral("bin %1 counts %2").arg(bin).arg(n)));
    }
    // The bins must add up to the 64 x 32 pixels, so no sample is dropped or counted twice.
    QCOMPARE(total, 64u * 32);
    // Pixel (10, 5) reads 95, which is 1520 as a 12-bit sample; 4096 levels in 1024 bins put it in
    // bin 1520 / 4 = 380, or 4 * 95.
    QVERIFY(histogram[size_t(2 + 4 * pixelValue(10, 5, 20, 0))] > 0);

    // A 16 x 8 scope of the 64 x 32 image samples every fourth pixel.
    std::vector<uint8_t> scope(8 + kWaveformMaxSize * kWaveformMaxSize * 3, 0);
    const uint32_t size[2] = {16, 8};
    // The first 8 bytes are input: computeWaveform takes the wanted width and height from there,
    // so they must be set before the call. The samples follow from byte 8.
    memcpy(scope.data(), size, 8);
    cam.computeWaveform(scope.data());
    // Scope point (3, 2) is image pixel (12, 8), which reads 100 in frame 20. Row 0 is left out,
    // as the formula does not hold there.
    for (int y = 1; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            QCOMPARE(int(scope[size_t(8 + y * 16 + x)]), pixelValue(4 * x, 4 * y, 20, 0));
}

void TestCamDeviceMeasure::regionsOnTheGrid()
{
    // The simulated camera: scale 10000 (grid units are pixels), grid 16,
    // step mask ~1.
    SimSession sim(kCameras);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(kMono), 0);
    int x = 10, y = 5, w = 20, h = 9;
    // The arguments are changed in place. Horizontally the nearest multiple of 16 is taken (10 and
    // 20 both become 16); vertically the step mask makes 5 into 4 and 9 into 8.
    cam.alignAERoi(x, y, w, h, 64, 32);
    QCOMPARE(QRect(x, y, w, h), QRect(16, 4, 16, 8));
    // Motion regions are eight grid steps at least: the whole 64-pixel width.
    x = 10, y = 5, w = 20, h = 9;
    // Eight steps of 16 would be 128 pixels, more than the image has, so the width stops at 64 and
    // x moves to 0.
    cam.alignMTRoi(x, y, w, h, 64, 32);
    QCOMPARE(QRect(x, y, w, h), QRect(0, 4, 64, 8));

    // Setting a region stores it as given: the width of 32 comes back although alignMTRoi would
    // have widened it.
    cam.setMotionTriggerRoi(16, 4, 32, 8);
    uint32_t rx = 0, ry = 0, rw = 0, rh = 0;
    cam.motionTriggerRoi(rx, ry, rw, rh);
    QCOMPARE(QRect(int(rx), int(ry), int(rw), int(rh)), QRect(16, 4, 32, 8));
}

void TestCamDeviceMeasure::whiteBalanceCalibration_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("position");
    QTest::addColumn<uint32_t>("kelvin");
    // The entries lie 30 positions apart from 0, so the third one is position 60.
    QTest::newRow("calibration block") << QByteArray() << true << 60 << 5600u;
    QTest::newRow("wrong first word") << QByteArray("BadWhiteBalance=1\n") << false << 0 << 0u;
}

void TestCamDeviceMeasure::whiteBalanceCalibration()
{
    QFETCH(QByteArray, extra);
    QFETCH(bool, valid);
    QFETCH(int, position);
    QFETCH(uint32_t, kelvin);
    SimSession sim("[Camera1]\nModel=30\nColor=1\n" + extra);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // The camera's current matrix is the third calibration entry's (the
    // simulated entry e has 1.60 - 0.15e and 1.10 + 0.20e on the diagonal).
    const double third[9] = {1.30, -0.30, -0.05, -0.20, 1.25, -0.05, -0.05, -0.40, 1.50};
    // The nine cells are consecutive parameters, row by row, in 16.16 fixed point. The cast goes
    // through int32_t because converting a negative double straight to an unsigned type is
    // undefined.
    for (uint32_t i = 0; i < 9; ++i)
        cam.setParameter(ZQP_WB_11 + i, uint32_t(int32_t(third[i] * 65536.0)));

    // Reading the calibration also finds the position that fits the current matrix, which is why
    // the matrix is set first.
    QCOMPARE(cam.readWhiteBalanceCalibration(), valid);
    QCOMPARE(cam.hasWhiteBalanceCalibration(), valid);
    QCOMPARE(cam.colorTemperaturePosition(), position);
    QCOMPARE(cam.colorTemperatureKelvin(), kelvin);
    uint32_t temps[4] = {};
    int count = 0;
    cam.colorTemperatures(temps, count);
    // The count is 4 with or without a calibration; the temperatures themselves are compared only
    // when there is one.
    QCOMPARE(count, 4);
    if (valid)
        QCOMPARE(QVector<uint32_t>(temps, temps + 4), (QVector<uint32_t>{3200, 4300, 5600, 6500}));

    // Without a calibration nothing is written.
    cam.setColorTemperature(0);
    // Position 0 is the first entry, whose 1.60 is 104857 in fixed point. Otherwise the 1.30
    // written above must still be there.
    QCOMPARE(cam.parameter(ZQP_WB_11), valid ? 104857u : uint32_t(int32_t(1.30 * 65536.0)));
}

void TestCamDeviceMeasure::colorTemperatureWritesMatrix()
{
    SimSession sim;
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    QVERIFY(cam.readWhiteBalanceCalibration());
    // Halfway between the second and third entries (4300 and 5600 K).
    cam.setColorTemperature(45);
    // Each cell is the mean of both entries, cut towards zero: the first diagonal cell is 1.375 *
    // 65536 = 90112, the last 1.40 * 65536 = 91750.
    const int32_t expected[9] = {90112, -19660, -3276, -13107, 81920, -3276, -3276, -26214, 91750};
    for (uint32_t i = 0; i < 9; ++i)
        QCOMPARE(int32_t(cam.parameter(ZQP_WB_11 + i)), expected[i]);
    QCOMPARE(cam.colorTemperaturePosition(), 45);
    // The temperature is interpolated like the matrix: (4300 + 5600) / 2 = 4950.
    QCOMPARE(cam.colorTemperatureKelvin(), 4950u);
}

void TestCamDeviceMeasure::lutUpload_data()
{
    QTest::addColumn<int>("sensorDepth");
    QTest::addColumn<uint32_t>("index");
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<bool>("pointsSent");
    // The loaded column is the start of the expected trace line. The table is sent with 2 to the
    // power of the sensor depth entries, up to 4096.
    QTest::newRow("user table, 8-bit sensor") << 8 << 1u << QByteArray("ZqLoadLut 256 ") << true;
    QTest::newRow("user table, 12-bit sensor") << 12 << 1u << QByteArray("ZqLoadLut 4096 ") << true;
    QTest::newRow("user table, 16-bit sensor: the 4096 the table holds")
        << 16 << 1u << QByteArray("ZqLoadLut 4096 ") << true;
    // For a table of the camera's own, the index and the curve points are set but no table is
    // uploaded.
    QTest::newRow("camera's own gamma table") << 12 << 7u << QByteArray() << true;
    QTest::newRow("no such table") << 12 << 12u << QByteArray() << false;
}

void TestCamDeviceMeasure::lutUpload()
{
    QFETCH(int, sensorDepth);
    QFETCH(uint32_t, index);
    QFETCH(QByteArray, loaded);
    QFETCH(bool, pointsSent);
    SimSession sim(QStringLiteral("[Camera1]\nColor=0\nDepth=%1\n").arg(sensorDepth).toLatin1());
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    const QString trace = sim.path("trace.txt");
    // Tracing starts after the camera is open, so that the log covers the upload and not the
    // opening calls.
    cam.setTrace(trace, 1);
    LutSet lut;
    cam.uploadLut(lut, index);
    const QByteArray log = traceOf(cam, trace);
    QCOMPARE(log.count("ZqLoadLut"), loaded.isEmpty() ? 0 : 1);
    if (!loaded.isEmpty()) QVERIFY2(log.contains(loaded + "-> 0"), log.constData());
    if (index < 12) QCOMPARE(cam.parameter(ZQP_LUT), index);
    // Slots 1 and 7 both start from the points 0, 20, ... 100 on the diagonal.
    const uint32_t points[3] = {0x14140000, 0x3C3C2828, 0x64645050};
    // Each word packs two points of two bytes, x and y, the earlier point in the low half:
    // 0x3C3C2828 is (40, 40) and then (60, 60). For an index without a table the words stay 0.
    for (uint32_t j = 0; j < 3; ++j)
        QCOMPARE(cam.parameter(ZQP_LUT_POINTS1 + j), pointsSent ? points[j] : 0u);
}

// The main function runs without a GUI application, so the test needs no display. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCamDeviceMeasure)
#include "tst_CamDeviceMeasure.moc"
