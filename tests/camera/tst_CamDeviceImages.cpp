// Live and grabbed images, the raw buffer's size, frame status, the display
// bytes, and the camera-side commands: output playback and stream to disk.

#include "CamDevice.h"

#include "../fenwarp/SimSession.h"
#include "CamDeviceProbe.h"

#include <QtTest>

namespace {

// 16 bits for each of three colours gives the 48-bit pixels of the double exposure test. The frame
// status test uses the same camera for its time stamps.
const QByteArray kColour16 = "[Camera1]\nModel=30\nColor=1\nSerial=9\nWidth=256\nHeight=64\n"
                             "Depth=16\nMaxFps=100000\nMemoryMB=64\nTimeSync=1\n";
const QByteArray kMono = "[Camera1]\nModel=27\nColor=0\nSerial=500\nWidth=256\nHeight=64\n"
                         "Depth=8\nMaxFps=100000\nMemoryMB=64\nVideoPlayback=1\n";

} // namespace

// There is no init() here: each test that needs a camera builds its own session and opens the
// camera itself, so the tests share no state through this class.
class TestCamDeviceImages : public QObject
{
    Q_OBJECT
private slots:
    void doubleExposureFitsTheBuffer();
    void frameStatusFollowsSyncMode();
    void videoOutputPathReadsNothing();
    void storedBlockKeepsDisplaySettings();
    void displayBytes_data();
    void displayBytes();
    void outputPlayback();
    void streamRequestBounded();
    void streamToDisk();
    void notificationFromCamera();
};

void TestCamDeviceImages::doubleExposureFitsTheBuffer()
{
    SimSession sim(kColour16);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setParameter(ZQP_PIX_DEPTH, 48);
    // This exposure mode delivers two images per frame, which doubles what the raw buffer has to
    // hold.
    cam.setParameter(ZQP_EXP_MODE, 3);
    QCOMPARE(cam.refreshSettings(), 0);
    ImageRequest request;
    cam.fillImageRequest(request);
    QCOMPARE(request.images, 2u);
    QCOMPARE(request.depth, 48u);
    // Two images of 256 x 64 pixels at 6 bytes each: 196608 bytes.
    QCOMPARE(request.byteCount, 2u * 6 * 256 * 64);
    QVERIFY(cam.rawBufferBytes() >= request.byteCount);
    // The pointer is fetched after the request was filled, because filling it may enlarge the
    // buffer and so move it.
    QCOMPARE(request.buffer, uint64_t(uintptr_t(cam.rawBuffer())));
    QCOMPARE(cam.grabLiveImage(), 0); // the SDK refuses a request too small for it
    QCOMPARE(cam.grabImage(), 0);
    // The second image follows the first, with the next frame's number.
    const uint32_t first = stampWord(cam.rawBuffer(), 48, 0);
    // One image takes 6 * 256 * 64 = 98304 bytes, so the second starts at that offset.
    QCOMPARE(stampWord(cam.rawBuffer() + 6 * 256 * 64, 48, 0), first + 1);

    // A zoom change without a refresh still gets a buffer that holds it.
    cam.setParameter(ZQP_IMG_ZOOM, 100);
    cam.setParameter(ZQP_ROIWIDTH, 256);
    cam.setParameter(ZQP_BINNING, 0);
    cam.fillImageRequest(request);
    QVERIFY(cam.rawBufferBytes() >= request.byteCount);
}

void TestCamDeviceImages::frameStatusFollowsSyncMode()
{
    SimSession sim(kColour16);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    QCOMPARE(cam.grabLiveImage(), 0);
    // Without a time source the year stays 0, and irigText gives its fixed text instead of a date.
    QCOMPARE(cam.lastIrigTime().year, 0u);
    QCOMPARE(CamDevice::irigText(cam.lastIrigTime()), QStringLiteral("NO IRIG/GPS DATA"));
    // The sync mode decides whether a frame's time is taken over, and the refresh must come before
    // the grab that is to show it.
    cam.setSyncIn(5);
    QCOMPARE(cam.refreshSettings(), 0);
    QCOMPARE(cam.grabLiveImage(), 0);
    QVERIFY(cam.lastIrigTime().year >= 2024);
    QVERIFY(CamDevice::irigText(cam.lastIrigTime()).startsWith(QStringLiteral("IRIG: (")));
}

void TestCamDeviceImages::videoOutputPathReadsNothing()
{
    SimSession sim(kMono);
    const QString trace = sim.path("trace.txt");
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setHdmiMode(3);
    QVERIFY(cam.usesVideoOutput());
    // Tracing begins once the camera is open and the mode is set, so the counts below cover just
    // the three image calls.
    cam.setTrace(trace, 2);
    QCOMPARE(cam.grabLiveImage(), 0);
    cam.grabImage();
    cam.readFrameAt(0, 0);
    const QByteArray calls = readFile(trace);
    // Three image calls lead to two transfers to the video output. None of them may fall back to
    // reading or grabbing into memory.
    QCOMPARE(calls.count("ZqReadToVideo"), 2);
    QVERIFY(!calls.contains("ZqReadImage"));
    QVERIFY(!calls.contains("ZqGrabImage"));
    cam.setHdmiMode(2);
    QVERIFY(!cam.usesVideoOutput());
}

void TestCamDeviceImages::storedBlockKeepsDisplaySettings()
{
    SimSession sim(kMono);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // A copy made before the changes below, so it still has the old frame count and the full
    // width.
    SettingsBlock stored = cam.settingsBlock();
    cam.setParameter(ZQP_IMG_ZOOM, 48);
    cam.setParameter(ZQP_HDMI_MODE, 4);
    cam.setParameter(ZQP_FRAMES, 77);
    cam.setParameter(ZQP_ROIWIDTH, 128);
    // Loading takes over the recording settings but leaves zoom and HDMI mode as the user has them
    // now: 48 and 4 survive, while 77 frames and width 128 are replaced.
    cam.loadSettingsBlock(stored);
    QCOMPARE(cam.parameter(ZQP_IMG_ZOOM), 48u);
    QCOMPARE(cam.parameter(ZQP_HDMI_MODE), 4u);
    QVERIFY(cam.usesVideoOutput());
    QCOMPARE(cam.parameter(ZQP_FRAMES), stored.frames);
    QCOMPARE(cam.parameter(ZQP_ROIWIDTH), 256u);
    // The buffer follows the loaded width: 16384 pixels, not the 8192 that a width of 128 would
    // give.
    QCOMPARE(cam.bufferPixelCount(), uint64_t(256 * 64));
}

void TestCamDeviceImages::displayBytes_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QVector<int>>("raw");
    QTest::addColumn<QVector<int>>("display");
    QTest::newRow("8 bits") << 8 << 0 << QVector<int>{0x7F} << QVector<int>{0x7F, 0x7F, 0x7F};
    // A sample is shifted down to 8 bits, less the window: 0xABC >> 4 is 0xAB. With window 2 the
    // shift is only 2, and the result 0x2AF is clipped to 255. A mono sample fills all three
    // display bytes.
    QTest::newRow("12 bits") << 12 << 0 << QVector<int>{0xABC} << QVector<int>{0xAB, 0xAB, 0xAB};
    QTest::newRow("12 bits window 2 clips")
        << 12 << 2 << QVector<int>{0xABC} << QVector<int>{255, 255, 255};
    // A window past the sample's bits happens only between a window change and
    // the depth that follows it: the sample is shown unshifted.
    QTest::newRow("9 bits window 2 unshifted")
        << 9 << 2 << QVector<int>{0x1C0} << QVector<int>{255, 255, 255};
    QTest::newRow("9 bits window 2 below 256")
        << 9 << 2 << QVector<int>{0x40} << QVector<int>{0x40, 0x40, 0x40};
    QTest::newRow("24 bits copied") << 24 << 0 << QVector<int>{1, 2, 3} << QVector<int>{1, 2, 3};
    // 36 bits are 12 per channel, and window 1 leaves a shift of 3: 0x100 becomes 0x20, 0x200
    // becomes 0x40, and 0xFFF becomes 0x1FF, clipped to 255.
    QTest::newRow("36 bits per channel")
        << 36 << 1 << QVector<int>{0x100, 0x200, 0xFFF} << QVector<int>{0x20, 0x40, 255};
}

void TestCamDeviceImages::displayBytes()
{
    QFETCH(int, depth);
    QFETCH(int, shift);
    QFETCH(QVector<int>, raw);
    QFETCH(QVector<int>, display);
    QByteArray in;
    for (int v : raw) {
        // Samples of up to 8 bits take one byte, alone or per channel at 24 bits. Deeper ones take
        // two bytes in host order, so a 36-bit pixel is 6 bytes long.
        if (depth < 9 || (depth > 16 && depth <= 24)) {
            in += char(v);
        } else {
            const uint16_t s = uint16_t(v);
            in += QByteArray(reinterpret_cast<const char*>(&s), 2);
        }
    }
    // The 9s are markers: one pixel may change the first three bytes, and the fourth must keep its
    // 9.
    uint8_t out[4] = {9, 9, 9, 9};
    CamDevice::toDisplayBytes(out, in.constData(), 1, 1, uint32_t(depth), shift);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(int(out[i]), display[i]);
    QCOMPARE(int(out[3]), 9); // nothing past the pixel
}

void TestCamDeviceImages::outputPlayback()
{
    SimSession sim(kMono);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setParameter(ZQP_PERIOD, 20000);
    cam.setParameter(ZQP_REC_MODE, 0);
    cam.setParameter(ZQP_FRAMES, 30);
    cam.refreshSettings();
    cam.loadStoredSegments(false, false, true);
    const int armed = cam.startRecording(cam.segmentStartAddress(), 30, 0, nullptr, 1, nullptr);
    QCOMPARE(armed, 0);
    QCOMPARE(cam.waitUntilIdle(3000), 1);
    // The count is the range's length; a range may wrap round the ring.
    QCOMPARE(cam.startOutputPlayback(cam.segmentStartAddress(), 30, 5, 14), ZQ_ERR_ARGUMENT);
    // In a ring of 30 frames this range is 25 to 29 and then 0 to 4, again 10 frames, so the count
    // agrees.
    QCOMPARE(cam.startOutputPlayback(cam.segmentStartAddress(), 10, 25, 4), 0);
    uint32_t busy = 0, mode = 0;
    QCOMPARE(cam.status(busy, mode), 0);
    QCOMPARE(mode, 9u);
    QCOMPARE(cam.stopOutputPlayback(), 0);
}

void TestCamDeviceImages::streamRequestBounded()
{
    SimSession sim(kMono);
    const QString trace = sim.path("trace.txt");
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setTrace(trace, 1);
    const QString ok = sim.path("a");
    // Each of the three requests breaks one limit: five volumes, a volume path of 64 characters
    // with its slash, and a base folder of 511. The trace shows that they are refused before the
    // SDK is called.
    QVERIFY(!cam.startStreamToDisk(nullptr, 10, {ok, ok, ok, ok, ok}, "Base", nullptr));
    QVERIFY(!cam.startStreamToDisk(nullptr, 10, {"/" + QString(63, 'x')}, "Base", nullptr));
    QVERIFY(!cam.startStreamToDisk(nullptr, 10, {ok}, QString(511, 'b'), nullptr));
    QVERIFY(!readFile(trace).contains("ZqStreamToDisk"));
    // No volume at all still starts the camera's stream.
    QVERIFY(cam.startStreamToDisk(nullptr, 10, {}, "Base", nullptr));
    QCOMPARE(cam.stopStreamToDisk(), 0);
    // 62 bytes and a base of 510 plus its separator still fit.
    QVERIFY(
        cam.startStreamToDisk(nullptr, 10, {"/" + QString(62, 'x')}, QString(510, 'b'), nullptr));
    QCOMPARE(cam.stopStreamToDisk(), 0);
}

void TestCamDeviceImages::streamToDisk()
{
    SimSession sim(kMono);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setParameter(ZQP_PERIOD, 20000);
    cam.setParameter(ZQP_REC_MODE, 0);
    cam.setParameter(ZQP_FRAMES, 20);
    cam.refreshSettings();
    cam.loadStoredSegments(false, false, true);
    CallbackLog log;
    auto* context = reinterpret_cast<CallbackContext*>(&log); // handed back unchanged
    // The stream is started before the recording, so that it is ready when the first frame
    // arrives.
    QVERIFY(cam.startStreamToDisk(&CallbackLog::stream, 20, {sim.path("v1"), sim.path("v2")},
                                  "Shots/Day", context));
    const int armed = cam.startRecording(cam.segmentStartAddress(), 20, 0, nullptr, 1, nullptr);
    QCOMPARE(armed, 0);
    // The fourth value stays 0 while frames are still coming, so the wait ends with the closing
    // event. The first value then holds the number of frames.
    QVERIFY(log.waitFor([](auto& e) { return !e.empty() && e.back().values[3] != 0; }));
    QCOMPARE(log.snapshot().back().values[3], 24u);
    QCOMPARE(log.snapshot().back().values[0], 20u);
    // The log is declared after the camera and so destroyed before it. The stream has to be
    // stopped first, or a late callback could write into a dead object.
    QCOMPARE(cam.stopStreamToDisk(), 0);
    // The frames alternate over the volumes.
    QCOMPARE(QFileInfo(sim.path("v1/Shots/Day/Img.raw")).size(), qint64(10 * 256 * 64));
    QCOMPARE(QFileInfo(sim.path("v2/Shots/Day/Img.raw")).size(), qint64(10 * 256 * 64));
}

void TestCamDeviceImages::notificationFromCamera()
{
    SimSession sim(kMono + "Interface=1\nIp=10.0.0.7\nEvents=DETACHED@0\n");
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    CallbackLog log;
    QCOMPARE(
        cam.setNotificationCallback(&CallbackLog::notify, reinterpret_cast<CallbackContext*>(&log)),
        0);
    QVERIFY(log.waitFor([](auto& e) { return !e.empty(); }));
    // Copied into a string of its own, so the pointer passed to the parser stays valid while the
    // callback may still add entries to the log.
    const std::string text = log.snapshot().front().text;
    int code = -1;
    uint32_t ipv4 = 0;
    QVERIFY2(CamDevice::parseCameraNotification(text.c_str(), code, ipv4), text.c_str());
    QCOMPARE(code, 1);
    QCOMPARE(ipv4, 0x0A000007u);
    // Parsing is static and changes no camera, so the test sets the link state itself. Detached
    // and disconnected are separate states, and this one must not count as both.
    cam.setLinkState(2);
    QVERIFY(cam.isDetached());
    QVERIFY(!cam.isDisconnected());
    // Unregistered while the log still exists, since the log is destroyed before the camera.
    cam.setNotificationCallback(nullptr, nullptr);
}

QTEST_GUILESS_MAIN(TestCamDeviceImages)
#include "tst_CamDeviceImages.moc"
