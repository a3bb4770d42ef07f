// The camera object's identity, parameters, capabilities, ROI rules and
// notification texts, against the simulated SDK.

#include "CamDevice.h"

#include "../fenwarp/SimSession.h"
#include "CamDeviceProbe.h"

#include <QtTest>

namespace {

// Builds the ini text for one simulated camera. The extra text is appended after the Serial line,
// so it lands in the same [Camera1] section, and each setting in it has to end with its own
// newline.
QByteArray camera(int model, int width = 1280, int height = 1024, const QByteArray& extra = {})
{
    return QByteArray("[Camera1]\nModel=") + QByteArray::number(model) +
           "\nWidth=" + QByteArray::number(width) + "\nHeight=" + QByteArray::number(height) +
           "\nSerial=1203450001\n" + extra;
}

} // namespace

// Qt Test runs a slot whose name has a _data twin once for each row that twin adds. Where a slot
// needs the SDK, the SimSession is declared before the CamDeviceProbe: locals are destroyed in
// reverse order, so the camera goes away while its simulation still exists.
class TestCamDevice : public QObject
{
    Q_OBJECT
private slots:
    void openReadsBanks();
    void failedOpenStaysClosed();
    void frameRates();
    void exposureAngle();
    void zoomFit_data();
    void zoomFit();
    void adjustRoi_data();
    void adjustRoi();
    void hdRoiGeometry_data();
    void hdRoiGeometry();
    void presets();
    void pixelGain_data();
    void pixelGain();
    void datagramSize_data();
    void datagramSize();
    void lowLightRoundTrip();
    void syncInSetsIrig();
    void maxFrameRateForHdRoiRestores();
    void capabilities_data();
    void capabilities();
    void texts();
    void irigText_data();
    void irigText();
    void unopenedCameraDividesByNothing();
    void notifications_data();
    void notifications();
};

void TestCamDevice::openReadsBanks()
{
    // SsdMB and MemoryMB are the sizes from which the bank limits below follow: memory is bank 0
    // and the card is bank 1.
    SimSession sim(camera(30, 1280, 1024, "SsdMB=1024\nMemoryMB=2048\n"));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    QVERIFY(cam.isOpen());
    QCOMPARE(cam.serialNumber(), 1203450001u);
    QCOMPARE(cam.banks.bankStart[0], uint64_t(0x1800000));
    // Bank 0 ends at its start plus the full memory size. The start offset is not taken off the
    // 2048 MB.
    QCOMPARE(cam.banks.bankEnd[0], uint64_t(0x1800000) + (uint64_t(2048) << 20));
    QCOMPARE(cam.banks.bankStart[1], uint64_t(0));
    // The card's directory at the top is not ours.
    QCOMPARE(cam.banks.bankEnd[1], uint64_t(1024) << 20);
    // No display window is chosen by opening. The index stays at -1 until the pixel gain is read,
    // as pixelGain() shows.
    QCOMPARE(cam.displayWindowIndex(), -1);
    // Buffers are sized from the settings for the largest request.
    QCOMPARE(cam.bufferPixelCount(), uint64_t(1280 * 1024));
    // The raw buffer takes 12 bytes a pixel and the display buffer 4. For 1280 x 1024 = 1310720
    // pixels that is 15728640 and 5242880 bytes.
    QCOMPARE(cam.rawBufferBytes(), uint64_t(1280 * 1024) * 12);
    QCOMPARE(cam.displayBufferBytes(), uint64_t(1280 * 1024) * 4);
    // Five bytes leave room for four characters and the terminating zero, so a longer name has to
    // be cut to fit the size passed in.
    char name[5];
    cam.cameraName(name, sizeof name);
    QCOMPARE(QByteArray(name), QByteArray("Came")); // cut, terminated
    QCOMPARE(cam.close(), 0);
    QVERIFY(!cam.isOpen());
}

void TestCamDevice::failedOpenStaysClosed()
{
    SimSession sim(camera(30, 1280, 1024, "OpenFailure=0x100A\n"));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0x100A);
    QVERIFY(!cam.isOpen());
    // A handle of 0 goes together with isOpen() being false, so a failed open leaves nothing
    // behind that a later call could take for a camera.
    QCOMPARE(cam.sdkHandle(), uint64_t(0));
}

void TestCamDevice::frameRates()
{
    SimSession sim(camera(48, 1280, 1024));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // A period of 0 has no rate. frameRate() answers a fixed 100 then instead of dividing by it.
    cam.setParameter(ZQP_PERIOD, 0);
    QCOMPARE(cam.frameRate(), 100u);
    // Periods are in nanoseconds: 1e9 / 3333333 gives 300 frames a second.
    cam.setParameter(ZQP_PERIOD, 3333333);
    QCOMPARE(cam.frameRate(), 300u);
    cam.setFrameRate(0); // ignored
    QCOMPARE(cam.parameter(ZQP_PERIOD), 3333333u);
    cam.setFrameRate(3000);
    // 1e9 / 3000 = 333333.3, stored as 333333. The rate of 0 before it left the old period
    // standing, because it has no period to convert to.
    QCOMPARE(cam.parameter(ZQP_PERIOD), 333333u);
    // Streaming to the SSD on these models runs at the SSD's own period.
    cam.setParameter(ZQP_SSD_STRM_PER, 0);
    // Without an SSD period the two methods differ on purpose: maxFrameRate(true) falls back to
    // 10, a rate that can be used, while ssdStreamFrameRate() says 0 for unknown. With 2000000 ns
    // both give 1e9 / 2000000 = 500.
    QCOMPARE(cam.maxFrameRate(true), 10u);
    QCOMPARE(cam.ssdStreamFrameRate(), 0u);
    cam.setParameter(ZQP_SSD_STRM_PER, 2000000);
    QCOMPARE(cam.maxFrameRate(true), 500u);
    QCOMPARE(cam.ssdStreamFrameRate(), 500u);
    // With false the SSD period plays no part. The limit is the camera's shortest period, turned
    // into a rate and rounded to the nearest whole number by the added 0.5.
    QCOMPARE(cam.maxFrameRate(false), uint32_t(1e9 / cam.parameter(ZQP_PERIOD_MIN) + 0.5));
}

void TestCamDevice::exposureAngle()
{
    SimSession sim(camera(30));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // setExposure() takes the exposure and the maximum it is measured against, and returns the
    // shutter angle in tenths of a degree: 5000 * 3600 / 10000 = 1800, or 180 degrees.
    QCOMPARE(cam.setExposure(5000, 10000), 1800);
    QCOMPARE(cam.parameter(ZQP_EXPOSURE), 5000u);
    // Large values do not overflow on the way to tenths of a degree.
    QCOMPARE(cam.setExposure(4000000000u, 4000000000u), 3600);
    // No maximum known yet: no angle rather than a crash.
    QCOMPARE(cam.setExposure(5000, 0), 0);
    // The exposure is written even when no angle can be given. Only the returned angle depends on
    // the maximum.
    QCOMPARE(cam.parameter(ZQP_EXPOSURE), 5000u);
    // The next refresh fills it in from the camera's maximum.
    cam.refreshSettings();
    const uint32_t max = cam.parameter(ZQP_EXPOSURE_MAX);
    // The maximum is the divisor in the next comparison, so it has to be known to be above 0
    // first.
    QVERIFY(max > 0);
    QCOMPARE(cam.shutterAngleTenths(),
             int(double(cam.parameter(ZQP_EXPOSURE)) * 3600.0 / max + 0.5));
}

void TestCamDevice::zoomFit_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<int>("roiWidth");
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<int>("zoom");
    // Without fitting, the zoom is 100 whatever the widths are.
    QTest::newRow("not fitting") << 30 << false << 1024 << 500 << 100;
    // 500 * 100 / 1024 = 48.8, cut to 48. Rounding up to 49 would make the image wider than the
    // view.
    QTest::newRow("1024 into 500") << 30 << true << 1024 << 500 << 48;
    // 100 * 100 / 1024 = 9.8, which is raised to this model's lowest zoom of 20. The same widths
    // on model 56 stop at 30.
    QTest::newRow("1024 into 100 floors at 20") << 30 << true << 1024 << 100 << 20;
    QTest::newRow("model 56 floors at 30") << 56 << true << 1024 << 100 << 30;
    // 2000 * 100 / 1024 = 195, but fitting only shrinks, so the result is held at 100.
    QTest::newRow("view larger than ROI") << 30 << true << 1024 << 2000 << 100;
    // The same 9.8 percent as above becomes 50 on model 46 and 74 on model 57, so the lower end of
    // the zoom depends on the model code.
    QTest::newRow("model 46 halves") << 46 << true << 1024 << 100 << 50;
    QTest::newRow("model 57 takes 74") << 57 << true << 1024 << 100 << 74;
    // A width of 0 would be the divisor of the ratio. It is left out of the calculation, and the
    // height does not limit either, so 100 remains.
    QTest::newRow("ROI width 0 sets no limit") << 30 << true << 0 << 100 << 100;
}

void TestCamDevice::zoomFit()
{
    QFETCH(int, model);
    QFETCH(bool, fit);
    QFETCH(int, roiWidth);
    QFETCH(int, viewWidth);
    QFETCH(int, zoom);
    SimSession sim(camera(model));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // A height of 1000 in a view of 5000 would allow 500 percent, so the width alone decides the
    // result in every row.
    cam.setParameter(ZQP_ROIHEIGHT, 1000);
    // Written straight into the host block: the SDK would refuse a width of 0.
    cam.settings.roiWidth = uint32_t(roiWidth);
    cam.setImageZoom(fit, uint32_t(viewWidth), 5000);
    QCOMPARE(int(cam.parameter(ZQP_IMG_ZOOM)), zoom);
}

// Each row gives a requested rectangle and the one the camera can take. Unless a row's name says
// otherwise, the position is rounded down and the size up. The sensor is 1024 high in all of them.
void TestCamDevice::adjustRoi_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("sensorWidth");
    QTest::addColumn<QRect>("in");
    QTest::addColumn<QRect>("out");
    // The simulated cameras step by 32 x 2 with a minimum of 64.
    QTest::newRow("below the minimum")
        << 27 << 1280 << QRect(100, 51, 10, 100) << QRect(96, 50, 64, 100);
    // 600 goes up to 19 * 32 = 608 and 479 to 480, while x goes down from 100 to 3 * 32 = 96 and y
    // from 51 to 50.
    QTest::newRow("width rounded up, x to 32, y to 2")
        << 30 << 1280 << QRect(100, 51, 600, 479) << QRect(96, 50, 608, 480);
    // 1016 is not a multiple of 32, yet it passes unchanged here. Only the next row, on model 10,
    // rounds it up to 1024.
    QTest::newRow("1016 kept on other models")
        << 27 << 1280 << QRect(0, 0, 1016, 100) << QRect(0, 0, 1016, 100);
    QTest::newRow("1016 rounded on model 10")
        << 10 << 1280 << QRect(0, 0, 1016, 100) << QRect(0, 0, 1024, 100);
    // Rows are placed in steps of 4 on this model: 51 goes down to 48, where a step of 2 would
    // have given 50.
    QTest::newRow("model 10 y to 4")
        << 10 << 1280 << QRect(100, 51, 640, 480) << QRect(96, 48, 640, 480);
    // x goes down to a multiple of 64, from 100 to 64, and y keeps the odd value 51.
    QTest::newRow("model 43 x to 64, y as is")
        << 43 << 1280 << QRect(100, 51, 640, 480) << QRect(64, 51, 640, 480);
    // The requested position is ignored: x = (1280 - 640) / 2 = 320 and y = (1024 - 480) / 2 =
    // 272.
    QTest::newRow("model 21 always centred")
        << 21 << 1280 << QRect(5, 5, 640, 480) << QRect(320, 272, 640, 480);
    // Only x is centred. The width is first rounded from 700 to 704, then x = (1280 - 704) / 2 =
    // 288. y keeps following the request, in steps of 16: 51 becomes 48.
    QTest::newRow("model 50 centred to 16")
        << 50 << 1280 << QRect(0, 51, 700, 480) << QRect(288, 48, 704, 480);
    // The width is raised from 100 to 192 before the position is limited, so x ends at 1280 - 192
    // = 1088. Limiting x by the requested width would push the window past the sensor's edge.
    QTest::newRow("model 48 at least 192")
        << 48 << 1280 << QRect(1200, 0, 100, 480) << QRect(1088, 0, 192, 480);
    // The position is pulled back until the window just fits: 1280 - 640 = 640 and 1024 - 480 =
    // 544.
    QTest::newRow("position past the sensor")
        << 30 << 1280 << QRect(5000, 5000, 640, 480) << QRect(640, 544, 640, 480);
    // Rounding 999 up to a multiple of 32 gives 1024, more than the sensor's 1000. The width is
    // held at 1000, which leaves 0 as the only possible x.
    QTest::newRow("rounding never passes the sensor")
        << 30 << 1000 << QRect(10, 0, 999, 480) << QRect(0, 0, 1000, 480);
}

void TestCamDevice::adjustRoi()
{
    QFETCH(int, model);
    QFETCH(int, sensorWidth);
    QFETCH(QRect, in);
    QFETCH(QRect, out);
    SimSession sim(camera(model, sensorWidth, 1024));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    int x = in.x(), y = in.y(), w = in.width(), h = in.height();
    // adjustRoi() corrects the four variables in place, so they hold the accepted rectangle
    // afterwards.
    cam.adjustRoi(x, y, w, h);
    QCOMPARE(QRect(x, y, w, h), out);
    // Read back separately: the rectangle has to be in effect on the device as well, not only
    // corrected in the caller's variables.
    uint32_t bx, by, bw, bh;
    cam.roi(bx, by, bw, bh);
    QCOMPARE(QRect(int(bx), int(by), int(bw), int(bh)), out);
}

// The window size comes from the model, the sub-model and the HD number. The position centres it
// on the sensor: for a height of 1128, y = (3000 - 1128) / 2 = 936, and for a width of 3840, x =
// (4096 - 3840) / 2 = 128.
void TestCamDevice::hdRoiGeometry_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subModel");
    QTest::addColumn<int>("hd");
    QTest::addColumn<QRect>("out");
    // Sensor 4096 x 3000.
    QTest::newRow("21 hd 2") << 21 << 0 << 2 << QRect(0, 936, 4096, 1128);
    QTest::newRow("21 hd 3") << 21 << 0 << 3 << QRect(0, 1076, 4096, 848);
    QTest::newRow("9 sub-model 0") << 9 << 0 << 2 << QRect(0, 1020, 4096, 960);
    QTest::newRow("29 sub-model 1") << 29 << 1 << 2 << QRect(128, 420, 3840, 2160);
    QTest::newRow("29 sub-model 0 hd 4") << 29 << 0 << 4 << QRect(896, 1014, 2304, 972);
    QTest::newRow("30 hd 6") << 30 << 1 << 6 << QRect(128, 300, 3840, 2400);
    // This row and the next expect the starting values of hdRoiGeometry() back, which shows that
    // no output was written for a combination without a window.
    QTest::newRow("30 sub-model 5 writes nothing") << 30 << 5 << 3 << QRect(1, 2, 3, 4);
    QTest::newRow("hd below 2 writes nothing") << 21 << 0 << 1 << QRect(1, 2, 3, 4);
}

void TestCamDevice::hdRoiGeometry()
{
    QFETCH(int, model);
    QFETCH(int, subModel);
    QFETCH(int, hd);
    QFETCH(QRect, out);
    SimSession sim(camera(model, 4096, 3000, "SubModel=" + QByteArray::number(subModel) + "\n"));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // Four different values that are no result of any other row, so an output that was left alone
    // can be told from one that was written.
    int x = 1, y = 2, w = 3, h = 4;
    cam.hdRoiGeometry(hd, x, y, w, h);
    QCOMPARE(QRect(x, y, w, h), out);
}

void TestCamDevice::presets()
{
    {
        SimSession sim(camera(30, 1920, 1080, "SubModel=1\n"));
        CamDeviceProbe cam;
        QCOMPARE(cam.openId(1), 0);
        QVERIFY(cam.resolutionPresetCount() > 3);
        // The 7s are markers: the refused call below must not overwrite them.
        uint32_t w = 7, h = 7, flag = 7;
        // Valid indexes run from 0 to the count minus 1, so the count itself is the first one
        // refused.
        QVERIFY(!cam.resolutionPreset(cam.resolutionPresetCount(), w, h, flag));
        QCOMPARE(w, 7u); // untouched
        // HD windows are numbered from 2 over the flagged presets.
        int flagged = 0;
        for (int i = 0; i < cam.resolutionPresetCount(); ++i) {
            QVERIFY(cam.resolutionPreset(i, w, h, flag));
            // The HD number of a preset is 2 plus the flagged presets before it. An unflagged
            // preset therefore shares its number with the next flagged one, and only flagged
            // presets map back. With flags 0, 1, 1 the numbers are 2, 2, 3, and 2 leads back to
            // preset 1.
            QCOMPARE(cam.hdRoiForPreset(i), 2 + flagged);
            if (flag > 0) {
                QCOMPARE(cam.presetForHdRoi(2 + flagged), i);
                ++flagged;
            }
        }
        // Without at least two flagged presets the loop would hardly have tested the counting.
        QVERIFY(flagged >= 2);
        // Numbers below 2 are no HD windows. They fall back to preset 0, as does a number past the
        // last flagged preset.
        QCOMPARE(cam.presetForHdRoi(1), 0);
        QCOMPARE(cam.presetForHdRoi(2 + flagged), 0); // none that far
    }
    // One model code for two sensors: the sensor width picks the list.
    for (int width : {1280, 1920}) {
        SimSession sim(camera(10, width, 1024));
        CamDeviceProbe cam;
        QCOMPARE(cam.openId(1), 0);
        uint32_t w = 0, h = 0, flag = 0;
        QVERIFY(cam.resolutionPreset(0, w, h, flag));
        // The first preset of the chosen list is as wide as the sensor, which shows which list was
        // picked.
        QCOMPARE(int(w), width);
    }
}

// The index joins gain and depth in one number. 8 bits take 0 to 2, the gain itself; 9 bits take 3
// and 4, the gain plus 3; deeper images take the bits per channel minus 5, so 12 bits give 7.
// Colour depths are three times the mono ones and share their index.
void TestCamDevice::pixelGain_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("index");
    QTest::newRow("8 bits") << 8 << 2 << 2;
    QTest::newRow("24 bits") << 24 << 1 << 1;
    QTest::newRow("9 bits") << 9 << 1 << 4;
    QTest::newRow("27 bits") << 27 << 0 << 3;
    QTest::newRow("12 bits") << 12 << 0 << 7;
    QTest::newRow("36 bits") << 36 << 0 << 7;
}

void TestCamDevice::pixelGain()
{
    QFETCH(int, depth);
    QFETCH(int, gain);
    QFETCH(int, index);
    SimSession sim(camera(30));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setParameter(ZQP_PIX_DEPTH, uint32_t(depth));
    cam.setParameter(ZQP_PIX_GAIN, uint32_t(gain));
    QCOMPARE(cam.readPixelGain(), index);
    // readPixelGain() also keeps its result as the current display window, which was -1 after
    // opening.
    QCOMPARE(cam.displayWindowIndex(), index);
    // And back: the window gives the gain and the depth it came from.
    cam.setPixelGain(index);
    // Index 4 gives gain 4 - 3 = 1. Indexes above 4 carry no gain and set it to 0.
    QCOMPARE(int(cam.parameter(ZQP_PIX_GAIN)), index <= 2 ? index : index <= 4 ? index - 3 : 0);
    cam.applyPixelDepth();
    // The way back to bits per channel: index 7 gives 7 + 5 = 12. A camera that was at 24 bits or
    // more stays in colour, so it gets 12 * 3 = 36. The depth is compared only after
    // applyPixelDepth(), which derives it from the window.
    const int d = index < 3 ? 8 : index <= 4 ? 9 : index + 5;
    QCOMPARE(int(cam.parameter(ZQP_PIX_DEPTH)), depth < 24 ? d : d * 3);
}

// An index of -1 lets the camera object choose the size from the largest payload the link takes:
// 1500 gives 0, 2920 gives 1, 7240 gives 4 and 9000 gives 5. Any other index given here is used as
// it is, so 2 stays 2 although 9000 would allow 5.
void TestCamDevice::datagramSize_data()
{
    QTest::addColumn<int>("payload");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("9000 automatic") << 9000 << -1 << 5;
    QTest::newRow("1500 automatic") << 1500 << -1 << 0;
    QTest::newRow("2920 automatic") << 2920 << -1 << 1;
    QTest::newRow("7240 automatic") << 7240 << -1 << 4;
    QTest::newRow("chosen") << 9000 << 2 << 2;
}

void TestCamDevice::datagramSize()
{
    QFETCH(int, payload);
    QFETCH(int, index);
    QFETCH(int, expected);
    SimSession sim(camera(30, 1280, 1024, "MaxPayload=" + QByteArray::number(payload) + "\n"));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setDatagramSize(index);
    QCOMPARE(int(cam.parameter(ZQP_DGR_SIZE)), expected);
}

void TestCamDevice::lowLightRoundTrip()
{
    SimSession sim(camera(30));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // The normal settings, 2 ms and 1 ms, which have to come back when low light is switched off.
    cam.setParameter(ZQP_PERIOD, 2000000);
    cam.setParameter(ZQP_EXPOSURE, 1000000);
    cam.setLowLightMode(true);
    QVERIFY(cam.isLowLightMode());
    // Low light runs at 1e9 / 30 = 33333333 ns with a first exposure of 30 ms, which fits within
    // that period.
    QCOMPARE(cam.parameter(ZQP_PERIOD), 33333333u);
    QCOMPARE(cam.parameter(ZQP_EXPOSURE), 30000000u);
    cam.setParameter(ZQP_EXPOSURE, 20000000); // the user's choice in low light
    // Leaving the mode stores the low light exposure and brings back the normal pair, so each mode
    // keeps an exposure of its own.
    cam.setLowLightMode(false);
    QCOMPARE(cam.parameter(ZQP_PERIOD), 2000000u);
    QCOMPARE(cam.parameter(ZQP_EXPOSURE), 1000000u);
    cam.setLowLightMode(true);
    QCOMPARE(cam.parameter(ZQP_EXPOSURE), 20000000u); // remembered
}

void TestCamDevice::syncInSetsIrig()
{
    SimSession sim(camera(30));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // Mode 5 is the time code input: it switches the IRIG parameter on and does not count as
    // external sync. Mode 2 is the reverse, so changing the mode has to clear the parameter too.
    cam.setSyncIn(5);
    QCOMPARE(cam.parameter(ZQP_IRIG), 1u);
    QVERIFY(cam.isTimeCodeSync());
    QVERIFY(!cam.isExternalSync());
    cam.setSyncIn(2);
    QCOMPARE(cam.parameter(ZQP_IRIG), 0u);
    QVERIFY(cam.isExternalSync());
    cam.setSyncIn(20);
    QCOMPARE(cam.parameter(ZQP_IRIG), 0u);
}

void TestCamDevice::maxFrameRateForHdRoiRestores()
{
    SimSession sim(camera(30, 1280, 1024, "MaxFps=2000\n"));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // These values already fit the steps of 32 and 2, so adjustRoi() leaves them as they are and
    // the comparison at the end can use the same numbers.
    int x = 64, y = 100, w = 640, h = 480;
    cam.adjustRoi(x, y, w, h);
    cam.setHdRoi(0);
    const uint32_t full = cam.maxFrameRate(false);
    // The limit of another window is asked for while the present one is in use. A smaller window
    // has to allow a higher rate, and neither the ROI, the HD number nor the present limit may be
    // different afterwards.
    const uint32_t small = cam.maxFrameRateForHdRoi(320, 240, 3, false);
    QVERIFY(small > full);
    uint32_t bx, by, bw, bh;
    cam.roi(bx, by, bw, bh);
    QCOMPARE(QRect(int(bx), int(by), int(bw), int(bh)), QRect(64, 100, 640, 480));
    QCOMPARE(cam.parameter(ZQP_HD_ROI), 0u);
    QCOMPARE(cam.maxFrameRate(false), full);
}

void TestCamDevice::capabilities_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("liveExtended");
    // The three rows for model 41 sit around its limits: multiple segments from firmware 200 on,
    // live update only from 201.
    QTest::newRow("41 at 200") << 41 << 200 << true << false << false;
    QTest::newRow("41 at 201") << 41 << 201 << true << true << true;
    QTest::newRow("41 at 199") << 41 << 199 << false << false << false;
    // On model 30 the limit for multiple segments lies between 174 and 175. Live update is there
    // on both sides of it, the extended form on neither.
    QTest::newRow("30 at 175") << 30 << 175 << true << true << false;
    QTest::newRow("30 at 174") << 30 << 174 << false << true << false;
    QTest::newRow("19 at 183") << 19 << 183 << true << false << false;
    QTest::newRow("56 at 200") << 56 << 200 << true << true << true;
    QTest::newRow("60 at 0") << 60 << 0 << false << true << true;
    // Firmware 300 is above the limits of the other rows, and multiple segments are still refused:
    // the model code decides here.
    QTest::newRow("12 at 300") << 12 << 300 << false << true << true;
}

void TestCamDevice::capabilities()
{
    QFETCH(int, model);
    QFETCH(int, firmware);
    QFETCH(bool, multiple);
    QFETCH(bool, live);
    QFETCH(bool, liveExtended);
    // This camera is not opened. Model code and firmware are written into its descriptor by hand,
    // so no simulation is needed and the answers rest on these two fields.
    CamDeviceProbe cam;
    cam.desc.modelCode = uint32_t(model);
    cam.desc.firmware1 = uint32_t(firmware);
    QCOMPARE(cam.supportsMultipleSegments(), multiple);
    QCOMPARE(cam.supportsLiveUpdate(false), live);
    QCOMPARE(cam.supportsLiveUpdate(true), liveExtended);
}

void TestCamDevice::texts()
{
    // The ten decimal digits are grouped as 2, 4 and 4. Shorter numbers are filled with zeros on
    // the left, so 7 still has all ten.
    QCOMPARE(CamDevice::serialNumberText(1203450001), QStringLiteral("12-0345-0001"));
    QCOMPARE(CamDevice::serialNumberText(7), QStringLiteral("00-0000-0007"));
    // On model 48 each word is printed as hex bytes, the upper 16 bits as one group of four
    // digits: 0x0004050A becomes 0004.05.0A. Model 30 prints its two numbers in decimal instead.
    QCOMPARE(CamDevice::firmwareVersionText(48, 0x00010203, 0x0004050A),
             QStringLiteral("0001.02.03 - 0004.05.0A"));
    QCOMPARE(CamDevice::firmwareVersionText(30, 220, 221), QStringLiteral("220.221"));
    const QString shortName = CamDevice::cameraModelName(30, 1, 0, false);
    const QString longName = CamDevice::cameraModelName(30, 1, 0, true);
    QVERIFY(!shortName.isEmpty());
    // The long name is something put before the short one, so the two cannot drift apart.
    QVERIFY(longName.endsWith(QLatin1Char(' ') + shortName));
    QVERIFY(CamDevice::cameraModelName(30, 2, 0, false) != shortName);

    CamDeviceProbe cam;
    // Both start at 0, so the -1 below must have been written by the call.
    int state = 0, level = 0;
    cam.batteryStatus(state, level); // no battery: not reported
    QCOMPARE(state, -1);
    QCOMPARE(level, -1);
    cam.desc.linkType = 6;
    QCOMPARE(cam.defaultBufferGB(), 16);
    cam.desc.sensorCode = 12;
    QVERIFY(!cam.hasFixedGain());
}

// Day 60 tests the leap year rule: January and February have 31 + 29 = 60 days in a leap year,
// which makes it February 29, and 59 in a common year, which makes it March 1. A year of 0 stands
// for no data, and a flag of 1 adds the star at the end.
void TestCamDevice::irigText_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("text");
    QTest::newRow("no data") << 0 << 60 << 0 << "NO IRIG/GPS DATA";
    QTest::newRow("leap day") << 2024 << 60 << 0 << "IRIG: (2/29/2024) 13.05.09.012.345";
    QTest::newRow("common year") << 2023 << 60 << 0 << "IRIG: (3/1/2023) 13.05.09.012.345";
    QTest::newRow("century not leap") << 1900 << 60 << 0 << "IRIG: (3/1/1900) 13.05.09.012.345";
    QTest::newRow("400 years leap") << 2000 << 60 << 0 << "IRIG: (2/29/2000) 13.05.09.012.345";
    QTest::newRow("day 0 counts as 1") << 2023 << 0 << 1 << "IRIG: (1/1/2023) 13.05.09.012.345*";
    QTest::newRow("last day") << 2024 << 366 << 0 << "IRIG: (12/31/2024) 13.05.09.012.345";
}

void TestCamDevice::irigText()
{
    QFETCH(int, year);
    QFETCH(int, day);
    QFETCH(int, flag);
    QFETCH(QString, text);
    IrigTimeRecord r;
    r.year = uint32_t(year);
    r.dayOfYear = uint32_t(day);
    r.flag = uint32_t(flag);
    r.hours = 13;
    r.minutes = 5;
    r.seconds = 9;
    // The microseconds are filled to six digits and split into two groups of three: 12345 becomes
    // 012.345.
    r.microseconds = 12345;
    QCOMPARE(CamDevice::irigText(r), text);
}

void TestCamDevice::unopenedCameraDividesByNothing()
{
    // Every parameter of a camera that is not open reads 0: frame sizes,
    // maxima and steps included.
    SimSession sim;
    CamDeviceProbe cam;
    QCOMPARE(cam.refreshSettings() != 0, true);
    QCOMPARE(cam.shutterAngleTenths(), 0);
    QCOMPARE(cam.bankFrameCapacity(), 0u);
    QCOMPARE(cam.freeFrames(true), 0u);
    QCOMPARE(cam.freeFrames(false), 0u);
    int x = 10, y = 10, w = 100, h = 100;
    cam.adjustRoi(x, y, w, h); // no step and no sensor reported
    // The position goes to 0 because a sensor size of 0 leaves no room for any other, while the
    // size is kept as requested.
    QCOMPARE(QRect(x, y, w, h), QRect(0, 0, 100, 100));
    // Nothing is compared here. The call only has to return, with a frame width and height of 0.
    cam.setImageZoom(true, 500, 500);
    int section = 0, sections = 0;
    QCOMPARE(cam.brocProgress(section, sections), 0);
    QCOMPARE(cam.preparePlayback(false), 0);
    QCOMPARE(cam.playbackFrames(), 0u); // not 2^32 - 2
    // The outputs start at values other than 0, so one that was set to 0 can be told from one that
    // was left alone.
    uint32_t memoryFrames = 1, ssdFrames = 1, ssdMax = 1, ssdFps = 7;
    cam.recordCapacity(memoryFrames, ssdFrames, ssdMax, ssdFps);
    QCOMPARE(memoryFrames, 0u);
    QCOMPARE(ssdFps, 7u); // no period: left alone
}

void TestCamDevice::notifications_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("suppressed");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("code");
    QTest::addColumn<uint32_t>("ipv4");
    QTest::newRow("detached with address")
        << QByteArray("DETACHED_x10.0.0.7") << false << true << 1 << 0x0A000007u;
    QTest::newRow("tag alone") << QByteArray("POSTTRIG") << false << true << 5 << 0u;
    QTest::newRow("tag inside text") << QByteArray("cam: IDLEMODE now") << false << true << 7 << 0u;
    // PLAYBACK stands first in the text, but the order of the tag table decides and not the
    // position in the text, so the code is 0.
    QTest::newRow("first tag of the table wins")
        << QByteArray("PLAYBACK DISCONNE") << false << true << 0 << 0u;
    // The text ends at the separator. The parser must notice that before it steps over the
    // character that would come next. The row after this one ends just one character later.
    QTest::newRow("separator at the end") << QByteArray("REBOOTED_") << false << true << 3 << 0u;
    QTest::newRow("separator and one character")
        << QByteArray("RESTORED_x") << false << true << 2 << 0u;
    // A text without a tag gives code 0, which is also the code of DISCONNE. Only the returned
    // bool tells the two apart.
    QTest::newRow("no tag") << QByteArray("HELLO") << false << false << 0 << 0u;
    QTest::newRow("empty") << QByteArray("") << false << false << 0 << 0u;
    QTest::newRow("suppressed") << QByteArray("POSTTRIG") << true << false << 0 << 0u;
}

void TestCamDevice::notifications()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, suppressed);
    QFETCH(bool, result);
    QFETCH(int, code);
    QFETCH(uint32_t, ipv4);
    // The switch is static and so shared by all rows, which is why each row sets it before
    // parsing.
    CamDevice::setNotificationsSuppressed(suppressed);
    // Exactly the text's bytes on the heap, so a read past its end shows.
    std::unique_ptr<char[]> heap(new char[size_t(text.size()) + 1]);
    // One byte more than the text's size is copied, which is the terminating zero that the parser
    // relies on.
    memcpy(heap.get(), text.constData(), size_t(text.size()) + 1);
    // Starting at 99 shows that both outputs are set to 0 even when no tag is found or
    // notifications are suppressed.
    int gotCode = 99;
    uint32_t gotIp = 99;
    QCOMPARE(CamDevice::parseCameraNotification(heap.get(), gotCode, gotIp), result);
    QCOMPARE(gotCode, code);
    QCOMPARE(gotIp, ipv4);
    CamDevice::setNotificationsSuppressed(false);
}

// This main creates a QCoreApplication only, so the tests run without a display.
QTEST_GUILESS_MAIN(TestCamDevice)
#include "tst_CamDevice.moc"
