// The multi-camera pad's operations on the camera object, against the
// simulated SDK: gamma and matrix kept around table changes, limits over
// several cameras, the card list, camera-side playback and registers.

#include "CamDevice.h"

#include "../fenwarp/SimSession.h"
#include "CamDeviceProbe.h"

#include <QtTest>

#include <thread>

namespace {

// Mono 8-bit, 256 x 64: a hundred frames at 20 us take 2 ms.
const QByteArray kFast = "[Camera1]\nModel=27\nColor=0\nSerial=500\nWidth=256\nHeight=64\n"
                         "Depth=8\nMaxFps=100000\nMemoryMB=64\n";
// At 8 bits a pixel takes one byte, so a frame is 16384 bytes. This has to follow Width, Height
// and Depth in kFast, because the card addresses below are computed from it.
constexpr uint32_t kFrameBytes = 256 * 64;

// Sets the camera to 20000 ns a frame, or 50000 frames a second, and 8 bits. The refresh at the
// end brings the host's settings up to date before a recording is started from them.
void setUp(CamDeviceProbe& cam, uint32_t recMode, uint32_t frames, uint32_t pre)
{
    cam.setParameter(ZQP_PERIOD, 20000);
    cam.setParameter(ZQP_PIX_DEPTH, 8);
    cam.setParameter(ZQP_REC_MODE, recMode);
    cam.setParameter(ZQP_FRAMES, frames);
    cam.setParameter(ZQP_PRE_TRIG, pre);
    QCOMPARE(cam.refreshSettings(), 0);
}

// Takes the number from the stamp in the raw buffer, so it describes the frame that was read last.
// Call readFrame() first.
uint32_t frameNumber(const CamDevice& cam)
{
    return stampWord(cam.rawBuffer(), 8, 0);
}

// A plain recording of `frames` frames at the start of bank 0, waited for.
bool recordPlain(CamDeviceProbe& cam, uint32_t frames)
{
    setUp(cam, 0, frames, 0);
    if (cam.startRecording(cam.banks.bankStart[0], frames, 0, nullptr, 1, nullptr) != 0)
        return false;
    // Only a result of 1 means that the camera became idle in time. Anything else counts as a
    // failed recording.
    return cam.waitUntilIdle(3000) == 1;
}

// Reads the whole trace file again on each call, so the text also holds the lines of earlier calls
// in the same test. The test has to switch the trace on with setTrace() first.
QString traceOf(SimSession& sim)
{
    return QString::fromLatin1(readFile(sim.path("trace.txt")));
}

// Fills in the settings that a recording's description needs, without a camera. Exposure and
// period are in nanoseconds.
SettingsBlock snapshot(uint32_t w, uint32_t h, uint32_t frames, uint32_t pre, uint32_t exposure,
                       uint32_t period)
{
    SettingsBlock b;
    b.size = 1024;
    b.roiWidth = w;
    b.roiHeight = h;
    b.frames = frames;
    b.preTrigger = pre;
    b.exposureNs = exposure;
    b.periodNs = period;
    return b;
}

} // namespace

// As in the other camera tests, a SimSession is declared before the probes that use it and so
// outlives them. Several slots depend on that: what one camera object recorded has to be found by
// a later call or by a second object.
class TestCamDeviceDovrel : public QObject
{
    Q_OBJECT
private slots:
    void gammaAndMatrixKept_data();
    void gammaAndMatrixKept();
    void limitsOverSeveralCameras();
    void capabilities_data();
    void capabilities();
    void colourTemperatureRange();
    void recordingSetUpRebuildsCardList();
    void savedToCardIsListed();
    void memoryRecordingRestored();
    void playbackRange_data();
    void playbackRange();
    void videoOutputCalls();
    void infoText_data();
    void infoText();
    void segmentAccess();
    void centredRoi();
};

// The limit is the smaller of the two gammas: 18 of 22 and 18, and 16 of 16 and 20.
void TestCamDeviceDovrel::gammaAndMatrixKept_data()
{
    QTest::addColumn<int>("gamma");
    QTest::addColumn<int>("gamma1");
    QTest::addColumn<int>("limit");
    QTest::newRow("gamma 1 below gamma") << 22 << 18 << 18;
    QTest::newRow("gamma below gamma 1") << 16 << 20 << 16;
}

void TestCamDeviceDovrel::gammaAndMatrixKept()
{
    QFETCH(int, gamma);
    QFETCH(int, gamma1);
    QFETCH(int, limit);
    SimSession sim;
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setParameter(ZQP_GAMMA, uint32_t(gamma));
    cam.setParameter(ZQP_GAMMA1, uint32_t(gamma1));
    // saveGamma() returns the first gamma and keeps it together with the limit. It has to run
    // before setGammaNeutral(), which overwrites both parameters with 10.
    QCOMPARE(cam.saveGamma(), gamma);
    int storedLimit = -1, storedGamma = -1;
    cam.storedGamma(storedLimit, storedGamma);
    QCOMPARE(storedLimit, limit);
    QCOMPARE(storedGamma, gamma);
    cam.setGammaNeutral();
    QCOMPARE(cam.parameter(ZQP_GAMMA), 10u);
    QCOMPARE(cam.parameter(ZQP_GAMMA1), 10u);
    cam.restoreGamma();
    QCOMPARE(int(cam.parameter(ZQP_GAMMA)), gamma);
    // The second gamma comes back as the limit, not as it was: in the second row it was 20 and
    // returns as 16.
    QCOMPARE(int(cam.parameter(ZQP_GAMMA1)), limit);

    // Nine different values, from 1000 to 1056, so two entries that change places would show. The
    // loop relies on the nine parameter numbers following each other from ZQP_WB_11.
    for (uint32_t i = 0; i < 9; ++i)
        cam.setParameter(ZQP_WB_11 + i, 1000 + 7 * i);
    cam.saveColorMatrix();
    // Overwrites the whole matrix, so that the values found below can only come from the saved
    // copy.
    for (uint32_t i = 0; i < 9; ++i)
        cam.setParameter(ZQP_WB_11 + i, 65536);
    cam.restoreColorMatrix();
    for (uint32_t i = 0; i < 9; ++i)
        QCOMPARE(cam.parameter(ZQP_WB_11 + i), 1000 + 7 * i); // each back in its own place
}

void TestCamDeviceDovrel::limitsOverSeveralCameras()
{
    // 500 rows a frame (484 + 16 overhead) make the rates exact.
    QByteArray ini;
    // With 500 rows the time for a row comes out in whole nanoseconds: 1e9 / 4000 / 500 = 500,
    // then 1000 for the second camera and 800 for the third.
    const int maxFps[3] = {4000, 2000, 2500};
    for (int i = 0; i < 3; ++i)
        ini += QByteArray("[Camera") + QByteArray::number(i + 1) +
               "]\nWidth=256\nHeight=484\nMaxFps=" + QByteArray::number(maxFps[i]) + "\n";
    SimSession sim(ini);
    CamDeviceProbe cams[3];
    for (uint32_t i = 0; i < 3; ++i) {
        QCOMPARE(cams[i].openId(i + 1), 0);
        QCOMPARE(int(cams[i].maxFrameRate(false)), maxFps[i]);
    }
    // The running minimum starts at 0, which stands for nothing found yet. Each camera returns
    // true if it set or lowered the value: 4000 is taken, 2000 lowers it, and 2500 changes nothing
    // and returns false.
    int fps = 0;
    QVERIFY(cams[0].minMaxFrameRate(fps, false));
    QVERIFY(cams[1].minMaxFrameRate(fps, false));
    QVERIFY(!cams[2].minMaxFrameRate(fps, false));
    QCOMPARE(fps, 2000);

    // At their own periods (1 ms and 2 ms) and at a period given for all.
    cams[0].setFrameRate(500);
    cams[1].setFrameRate(1000);
    cams[2].setFrameRate(500);
    // Kept to prove at the end that asking for the limits did not change any camera's exposure.
    const uint32_t exposures[3] = {cams[0].parameter(ZQP_EXPOSURE), cams[1].parameter(ZQP_EXPOSURE),
                                   cams[2].parameter(ZQP_EXPOSURE)};
    int exposure = 0;
    // A period of 0 means the camera's own. The longest exposure is the period less 500 ns:
    // 2000000 - 500 = 1999500. The second camera lowers this to 999500, and the third, again at 2
    // ms, does not.
    QVERIFY(cams[0].minExposureMax(exposure, 0));
    QCOMPARE(exposure, 1999500);
    QVERIFY(cams[1].minExposureMax(exposure, 0));
    QVERIFY(!cams[2].minExposureMax(exposure, 0));
    QCOMPARE(exposure, 999500);
    // Back to 0, or the 999500 from before would count as a value already found.
    exposure = 0;
    // Here the period of 400000 is used in place of each camera's own, and the smallest limit is
    // 400000 - 500 = 399500.
    for (auto& cam : cams)
        cam.minExposureMax(exposure, 400000);
    QCOMPARE(exposure, 399500);
    // The borrowed period is given back; the exposure was never touched.
    QCOMPARE(cams[0].parameter(ZQP_PERIOD), 2000000u);
    QCOMPARE(cams[1].parameter(ZQP_PERIOD), 1000000u);
    // The limit has to match the returned period again, not the 400000 that was used for the
    // question.
    QCOMPARE(cams[0].parameter(ZQP_EXPOSURE_MAX), 1999500u);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(cams[i].parameter(ZQP_EXPOSURE), exposures[i]);
}

void TestCamDeviceDovrel::capabilities_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("cardMB");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<bool>("sdCard");
    QTest::addColumn<bool>("compressed");
    // The card is present in this row, so hasSsd() is true, and hasSdCard() is still false. The
    // two ask different things: the first follows the card's size alone.
    QTest::newRow("firmware 201 with a card") << 201 << 64 << 0x20 << 1 << false << false;
    QTest::newRow("firmware 202 with a card") << 202 << 64 << 0x60 << 0 << true << true;
    // The same firmware without a card: hasSdCard() turns false, while compressed images do not
    // need the card and stay available.
    QTest::newRow("firmware 202 without a card") << 202 << 0 << 0x40 << 1 << false << true;
}

void TestCamDeviceDovrel::capabilities()
{
    QFETCH(int, firmware);
    QFETCH(int, cardMB);
    QFETCH(int, options);
    QFETCH(int, temperature);
    QFETCH(bool, sdCard);
    QFETCH(bool, compressed);
    SimSession sim(
        QString::asprintf("[Camera1]\nFirmware=%d\nSsdMB=%d\nOptions=%d\nTemperature=%d\n",
                          firmware, cardMB, options, temperature)
            .toLatin1());
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    QCOMPARE(cam.hasSdCard(), sdCard);
    QCOMPARE(cam.supportsCompressedImages(), compressed);
    // hasTemperature() hands back the camera's own number, so it is compared as an int and not as
    // a bool.
    QCOMPARE(cam.hasTemperature(), temperature);
    QCOMPARE(cam.hasSsd(), cardMB != 0);
}

void TestCamDeviceDovrel::colourTemperatureRange()
{
    SimSession sim;
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // Starting at -1 shows that both ends are set to 0 while there is no calibration.
    int first = -1, last = -1;
    cam.colorTemperatureRange(first, last); // no calibration read yet
    QCOMPARE(first, 0);
    QCOMPARE(last, 0);
    // The range comes from the calibration, so this has to succeed before the second question
    // gives 3200 to 6500.
    QVERIFY(cam.readWhiteBalanceCalibration());
    cam.colorTemperatureRange(first, last);
    QCOMPARE(first, 3200);
    QCOMPARE(last, 6500);
}

void TestCamDeviceDovrel::recordingSetUpRebuildsCardList()
{
    {
        // A camera without a card stops after the settings.
        SimSession plain(kFast);
        CamDeviceProbe noCard;
        QCOMPARE(noCard.openId(1), 0);
        // The trace has to be on before setupRecording(), because the missing ZqGetSegmentList
        // line is what shows that the card was not asked.
        noCard.setTrace(plain.path("trace.txt"), 1);
        noCard.setupRecording(false, false);
        QCOMPARE(noCard.banks.count(1), 0);
        QVERIFY(!traceOf(plain).contains("ZqGetSegmentList"));
    }
    SimSession sim(kFast + "SsdMB=64\n");
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    QVERIFY(recordPlain(cam, 10));
    // Ten frames are now in bank 0 and ready to be copied. The same recording is stored three
    // times below.
    QCOMPARE(cam.preparePlayback(true), 0);
    // Three recordings stored out of address order.
    const uint64_t length = 10ull * kFrameBytes;
    // With 10 * 16384 = 163840 bytes a recording, they are written at 327680, 0 and 163840. The
    // last frame is inclusive, so 0 to 9 is all ten.
    for (uint64_t slot : {2, 0, 1})
        QCOMPARE(cam.saveToSsd(slot * length, cam.banks.bankStart[0], 0, 9, nullptr, nullptr), 0);

    // The host block goes to the camera; the card's list comes in address
    // order, each entry a stored recording; bank 0 stays the current one.
    cam.setParameter(ZQP_GAMMA, 33);
    cam.setupRecording(false, false);
    QCOMPARE(cam.currentBank(), 0u);
    QCOMPARE(cam.banks.count(1), 3);
    for (int i = 0; i < 3; ++i) {
        // Entry i lies at i * 163840, although slot 2 was stored first.
        QCOMPARE(cam.banks.at(1, i)->startAddress(), uint64_t(i) * length);
        QCOMPARE(cam.banks.at(1, i)->settings.origin, kOriginStorage);
        QCOMPARE(cam.banks.at(1, i)->frames(), 10u);
    }
    cam.setupRecording(false, false); // configured again: not listed twice
    QCOMPARE(cam.banks.count(1), 3);

    // reset: the camera's own settings replace the host's edits.
    cam.setParameter(ZQP_GAMMA, 44);
    // The camera still holds the 33 sent by the first set-up, so with reset that value replaces
    // the 44 set on the host.
    cam.setupRecording(true, false);
    QCOMPARE(cam.parameter(ZQP_GAMMA), 33u);

    // erase: the card is emptied, and so is our list of it.
    cam.setupRecording(false, true);
    QCOMPARE(cam.banks.count(1), 0);
    // Asks the card once more: the list has to stay empty because the card is, not only because
    // the host's list was cleared.
    cam.setupRecording(false, false);
    QCOMPARE(cam.banks.count(1), 0);
}

void TestCamDeviceDovrel::savedToCardIsListed()
{
    SimSession sim(kFast + "SsdMB=64\nFirmware=220\n");
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    QVERIFY(recordPlain(cam, 12));
    cam.setupRecording(false, false);
    QCOMPARE(cam.banks.count(1), 0);
    // Firmware 220 together with a card is what lets the camera count as having one to save to.
    QVERIFY(cam.hasSdCard());

    // As the pad saves: the card bank gets the recording as a new segment,
    // then the camera stores it there.
    cam.banks.current = 1;
    // The segment is added to the current bank, so bank 1 has to be chosen first. segmentCount()
    // also counts the current bank only.
    cam.addRecordedSegment(false, -1);
    QCOMPARE(cam.segmentCount(), 1);
    // The log is handed to the progress callback as its context pointer, so it has to live until
    // the save returns.
    CallbackLog log;
    // The range includes its last frame: 12 frames are 0 to 11.
    QCOMPARE(cam.saveToStorage(0, cam.parameter(ZQP_FRAMES) - 1, CallbackLog::progress, &log), 0);
    QVERIFY(log.count() > 0);
    const auto last = log.snapshot().back();
    QCOMPARE(last.values[0], last.values[1]); // done = total at the end
    cam.banks.current = 0;

    // Builds the list from the card again. Exactly one entry shows that the segment added by hand
    // was replaced by the stored one and not joined by it.
    cam.setupRecording(false, false);
    QCOMPARE(cam.banks.count(1), 1);
    const RecordedSegment* stored = cam.banks.at(1, 0);
    QCOMPARE(stored->startAddress(), uint64_t(0));
    QCOMPARE(stored->frames(), 12u);
    // 12 frames of 20 us last 0.24 ms, which prints as 0.000 s, and 1e9 / 20000 gives the 50000
    // fps. The angle is the exposure's share of the period times 360.
    QCOMPARE(
        stored->infoText(),
        QString::fromUtf8("(256x64)\n0.000 s (0.00 s pre-trigger)\n50000 fps - %1\u00ba (%2 us)")
            .arg(stored->settings.exposureNs * 360 / 20000)
            .arg(stored->settings.exposureNs / 1000));
}

void TestCamDeviceDovrel::memoryRecordingRestored()
{
    SimSession sim(kFast);
    // Declared outside the block, because the first camera object is gone at its end and the
    // second has to find the same oldest frame.
    uint32_t firstIndex = 0;
    {
        CamDeviceProbe cam;
        QCOMPARE(cam.openId(1), 0);
        setUp(cam, 1, 100, 40);
        const int armed = cam.startRecording(cam.banks.bankStart[0], 100, 40, nullptr, 1, nullptr);
        QCOMPARE(armed, 0);
        // 5 ms at 20 us a frame is time for 250 frames, more than the 100 the recording holds. So
        // the 40 frames before the trigger are there, and the oldest frame need not be at the
        // start of the bank.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCOMPARE(cam.trigger(), 0);
        QCOMPARE(cam.waitUntilIdle(3000), 1);
        QCOMPARE(cam.preparePlayback(true), 0);
        firstIndex = cam.playbackFirstOffset();
    }
    // A fresh start of the pad finds the recording in camera memory again.
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setParameter(ZQP_FRAMES, 7); // what the configuration left
    // Sends the 7 frames to the camera as well, so the 100 found below can only come from the
    // recording itself.
    cam.setupRecording(false, false);
    QCOMPARE(cam.restoreMemoryRecording(), 0);
    QCOMPARE(cam.parameter(ZQP_FRAMES), 100u);
    QCOMPARE(cam.playbackFrames(), 100u);
    QCOMPARE(cam.playbackPreTrigger(), 40u);
    QCOMPARE(cam.playbackFirstOffset(), firstIndex);
    QCOMPARE(cam.segmentCount(), 0); // the recording is loaded, not listed
    QCOMPARE(cam.readFrame(0), 0);
    const uint32_t oldest = frameNumber(cam);
    // Positions 1, 12 and so on up to 89. The frame numbers must rise with the position although
    // the frames wrap round in camera memory, so the first offset has to be applied with a wrap.
    for (uint32_t p = 1; p < 100; p += 11) {
        QCOMPARE(cam.readFrame(p), 0);
        QCOMPARE(frameNumber(cam), oldest + p);
    }
}

void TestCamDeviceDovrel::playbackRange_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("oldest");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<uint>("value");
    QTest::newRow("whole recording") << 100 << 5 << 0 << 99 << 0u;
    // The register holds the last slot in its upper 16 bits and the first in its lower ones. A
    // slot is (position + oldest) % frames: 0 becomes 5, and 98 + 5 = 103 wraps to 3. The whole
    // recording is written as 0 instead.
    QTest::newRow("one short of the end") << 100 << 5 << 0 << 98 << (3u << 16 | 5u);
    // 20 + 10 = 30 and 30 + 10 = 40, both below 100, so nothing wraps.
    QTest::newRow("inside, no wrap") << 100 << 10 << 20 << 30 << (40u << 16 | 30u);
    // With 0 frames there is nothing to wrap by. The range is written as 0 without that division.
    QTest::newRow("no recording") << 0 << 0 << 0 << 10 << 0u;
}

void TestCamDeviceDovrel::playbackRange()
{
    QFETCH(int, frames);
    QFETCH(int, oldest);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(uint, value);
    SimSession sim;
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setTrace(sim.path("trace.txt"), 1);
    // Set directly, so the range can be tested without making a recording of that length first.
    cam.frames = uint32_t(frames);
    cam.firstOffset = uint32_t(oldest);
    QCOMPARE(cam.setPlaybackRange(first, last), 0);
    // The SDK's trace prints 0 without a prefix.
    const QString line =
        QStringLiteral("ZqWriteRegister 0x8403001c = %1 -> 0")
            .arg(value ? QStringLiteral("0x") + QString::number(value, 16) : QStringLiteral("0"));
    // Prints the whole trace if the line is missing, which shows the value that was written
    // instead.
    QVERIFY2(traceOf(sim).contains(line), qPrintable(traceOf(sim)));
}

void TestCamDeviceDovrel::videoOutputCalls()
{
    SimSession sim(kFast + "VideoOutput=1\n");
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    QVERIFY(recordPlain(cam, 50));
    QCOMPARE(cam.preparePlayback(false), 0);
    cam.setTrace(sim.path("trace.txt"), 1);

    // Slider positions map through the oldest frame, wrapping at the end.
    cam.frames = 50;
    // The oldest frame is in slot 1, so position 49 is slot (49 + 1) % 50 = 0 and position 10 is
    // slot 11, the two numbers looked for in the trace.
    cam.firstOffset = 1;
    QCOMPARE(cam.showFrameOnVideo(49), 0);
    QCOMPARE(cam.showFrameOnVideo(10), 0);
    QVERIFY(traceOf(sim).contains("ZqReadToVideo 0 -> 0"));
    QVERIFY(traceOf(sim).contains("ZqReadToVideo 11 -> 0"));

    // The SDI output's paced playback: registers, then the camera plays.
    QCOMPARE(cam.writeRegister(0x84030074, 257), 0);
    // 128 << 8 is 32768, which the trace shows as 0x8000, as it shows 257 as 0x101.
    QCOMPARE(cam.writeRegister(0x84030078, 128u << 8), 0);
    QVERIFY(traceOf(sim).contains("ZqWriteRegister 0x84030074 = 0x101 -> 0"));
    QVERIFY(traceOf(sim).contains("ZqWriteRegister 0x84030078 = 0x8000 -> 0"));
    // 48 frames from the start of bank 0, given as 0 to 47 with the last one included. The state
    // read next has to be 9 while this runs.
    QCOMPARE(cam.playBack(1, cam.banks.bankStart[0], 48, 0, 47), 0);
    uint32_t state = 0, busy = 0;
    QCOMPARE(cam.status(busy, state), 0);
    QCOMPARE(state, 9u);
    QCOMPARE(cam.playBack(0, 0, 0, 0, 0), 0);
    QVERIFY(traceOf(sim).contains("ZqPlayBack 1 0..47 -> 0"));
    QVERIFY(traceOf(sim).contains("ZqPlayBack 0 0..0 -> 0"));
}

void TestCamDeviceDovrel::infoText_data()
{
    QTest::addColumn<uint>("frames");
    QTest::addColumn<uint>("pre");
    QTest::addColumn<uint>("exposure");
    QTest::addColumn<uint>("period");
    QTest::addColumn<QString>("text");
    // 1000 * 500000 ns is 0.5 s and 100 of them 0.05 s. The rate is 1e9 / 500000 = 2000, and the
    // angle 250000 * 360 / 500000 = 180.
    QTest::newRow("half a second at 2000 fps")
        << 1000u << 100u << 250000u << 500000u
        << QString::fromUtf8("(1920x1080)\n0.500 s (0.05 s pre-trigger)\n2000 fps - 180º (250 us)");
    // 30000000 * 360 is about 1.08e10, more than 32 bits hold, so the angle has to be worked out
    // in a wider type.
    QTest::newRow("long exposure, no overflow")
        << 50u << 0u << 30000000u << 40000000u
        << QString::fromUtf8("(1920x1080)\n2.000 s (0.00 s pre-trigger)\n25 fps - 270º (30000 us)");
    // The period of 4 s just fits 32 bits, but 3 * 4 s in nanoseconds does not. A quarter of a
    // frame a second prints as 0.
    QTest::newRow("below one frame a second")
        << 3u << 1u << 1000000000u << 4000000000u
        << QString::fromUtf8(
               "(1920x1080)\n12.000 s (4.00 s pre-trigger)\n0 fps - 90º (1000000 us)");
    // Rate and angle both divide by the period, so a period of 0 gives an empty text.
    QTest::newRow("no period: not shown") << 10u << 0u << 1000u << 0u << QString();
}

void TestCamDeviceDovrel::infoText()
{
    QFETCH(uint, frames);
    QFETCH(uint, pre);
    QFETCH(uint, exposure);
    QFETCH(uint, period);
    QFETCH(QString, text);
    RecordedSegment segment;
    segment.settings = snapshot(1920, 1080, frames, pre, exposure, period);
    QCOMPARE(segment.infoText(), text);
}

void TestCamDeviceDovrel::segmentAccess()
{
    SegmentBanks banks;
    banks.current = 1;
    QCOMPARE(banks.segmentAt(0), nullptr);
    // Both pointers are compared after the second segment was added, so adding one must not move
    // those already in the bank.
    RecordedSegment* a = banks.addSegment(100, snapshot(8, 8, 1, 0, 1, 1), 10, 0);
    RecordedSegment* b = banks.addSegment(200, snapshot(8, 8, 1, 0, 1, 1), 10, 0);
    QCOMPARE(banks.segmentCount(), 2);
    QCOMPARE(banks.currentBankCount(), 2);
    // The ends are treated differently: an index below 0 means the first segment, one past the
    // last gives nullptr.
    QCOMPARE(banks.segmentAt(-3), a);
    QCOMPARE(banks.segmentAt(1), b);
    QCOMPARE(banks.segmentAt(2), nullptr);
    banks.current = 0; // the other bank is empty
    QCOMPARE(banks.segmentCount(), 0);
    QCOMPARE(banks.segmentAt(0), nullptr);
}

void TestCamDeviceDovrel::centredRoi()
{
    SimSession sim(kFast);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // Already valid for this camera, so only the position has to be found: x = (256 - 128) / 2 =
    // 64 and y = (64 - 32) / 2 = 16.
    int w = 128, h = 32;
    QCOMPARE(cam.centerRoi(w, h), 0);
    uint32_t x = 0, y = 0, rw = 0, rh = 0;
    cam.roi(x, y, rw, rh);
    QCOMPARE(rw, 128u);
    QCOMPARE(rh, 32u);
    QCOMPARE(x, 64u);
    QCOMPARE(y, 16u);
}

QTEST_GUILESS_MAIN(TestCamDeviceDovrel)
#include "tst_CamDeviceDovrel.moc"
