// Recordings in camera memory: arming, pre- and post-trigger, the record-end
// callback, BROC sections, stopping, trigger position and frame reads.

#include "SimSession.h"

#include <QtTest>

namespace {

enum : uint32_t {
    PIX_DEPTH = 3, SYNCIN_CFG = 5, REC_MODE = 6, PERIOD = 17, FRAMES = 38, PRE_TRIG = 39,
    BROC_LEN = 40, FRAME_SIZE = 49, BROC_CURR_SECT = 113, PLAYBACK_POS = 2035
};

// Mono 8-bit, 256 x 64: one frame is 16384 bytes; at a period of 20 us a
// hundred frames take 2 ms.
const QByteArray kFast = "[Camera1]\nModel=27\nColor=0\nSerial=500\nWidth=256\nHeight=64\n"
                         "Depth=8\nMaxFps=100000\nMemoryMB=64\n";
const size_t kFrameBytes = 256 * 64;

void setUp(SimCamera& cam, uint32_t recMode)
{
    cam.set(PERIOD, 20000);
    cam.set(PIX_DEPTH, 8);
    cam.set(REC_MODE, recMode);
    QCOMPARE(cam.commit(), int(ZQ_OK));
}

uint64_t bank0Start(uint64_t handle)
{
    uint32_t a = 0, b = 0;
    ZqGetInfo(handle, 59, &a, &b);
    return uint64_t(b) << 32 | a;
}

} // namespace

class TestFenwarpRecording : public QObject
{
    Q_OBJECT
private slots:
    void preTriggerRecording();
    void plainRecordingEndsByItself();
    void brocSections();
    void stopBeforeTrigger();
    void stopAfterTriggerEndsEarly();
    void recordingOutsideMemoryRefused();
    void outputPlayback();
    void acquisitionOffFreezesFrames();
};

void TestFenwarpRecording::preTriggerRecording()
{
    SimSession sim(kFast);
    SimCamera cam;
    setUp(cam, 1);
    CallbackLog log;
    const uint64_t start = bank0Start(cam.handle) + 10 * kFrameBytes;
    QCOMPARE(ZqStartRecording(cam.handle, uint32_t(start), uint32_t(start >> 32), 100, 40,
                              &CallbackLog::recordEnd, 1, &log),
             int(ZQ_OK));
    uint32_t busy = 0, mode = 0;
    QCOMPARE(ZqGetStatus(cam.handle, &busy, &mode, nullptr, nullptr, nullptr, nullptr), int(ZQ_OK));
    QCOMPARE(busy, 1u);
    QCOMPARE(mode, 3u); // armed
    // Let the circular buffer wrap a few times before the trigger.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    QCOMPARE(log.count(), size_t(0));
    QCOMPARE(ZqTrigger(cam.handle), int(ZQ_OK));
    QVERIFY(log.waitFor([](auto& e) { return e.size() == 1; }));
    QVERIFY(log.snapshot()[0].thread != std::this_thread::get_id());
    QVERIFY(waitIdle(cam.handle));
    QCOMPARE(statusMode(cam.handle), 1u); // images in memory

    uint32_t pre = 0, frames = 0, trig = 0, ms = 0;
    QCOMPARE(ZqGetTriggerPosition(cam.handle, &pre, &frames, &trig, &ms), int(ZQ_OK));
    QCOMPARE(pre, 40u);
    QCOMPARE(frames, 100u);
    QVERIFY(trig < 100);
    // Playback index p is the circular index (trigger - pre + p) mod frames.
    const uint32_t first = (trig + 100 - 40) % 100;
    ReadBack oldest = readFrame(cam.handle, start, first, kFrameBytes);
    QCOMPARE(oldest.result, int(ZQ_OK));
    QCOMPARE(oldest.recording(), 1u);
    QVERIFY(oldest.number() >= 200); // the buffer had wrapped
    for (uint32_t p = 0; p < 100; ++p) {
        ReadBack f = readFrame(cam.handle, start, (first + p) % 100, kFrameBytes);
        QCOMPARE(f.number(), oldest.number() + p);
    }
    ReadBack atTrigger = readFrame(cam.handle, start, trig, kFrameBytes);
    QCOMPARE(atTrigger.number() % 100, trig);
    QCOMPARE(atTrigger.number(), oldest.number() + 40);
    // The camera's block says where the oldest frame is.
    ZqSettings now = {};
    now.bytes[1] = 4;
    ZqReadSettings(cam.handle, &now);
    uint32_t firstIndex = 0;
    ZqGetParameter(cam.handle, &now, 42, &firstIndex);
    QCOMPARE(firstIndex, first);
    QCOMPARE(readFrame(cam.handle, start, 100, kFrameBytes).result, int(ZQ_ERR_ARGUMENT));
    QCOMPARE(readFrame(cam.handle, 0x1000, 0, kFrameBytes).result, int(ZQ_ERR_ADDRESS));
}

void TestFenwarpRecording::plainRecordingEndsByItself()
{
    SimSession sim(kFast);
    SimCamera cam;
    setUp(cam, 0);
    CallbackLog log;
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 50, 10, &CallbackLog::recordEnd, 1, &log),
             int(ZQ_OK));
    QVERIFY(log.waitFor([](auto& e) { return e.size() == 1; }));
    QVERIFY(waitIdle(cam.handle));
    for (uint32_t i : {0u, 1u, 49u}) {
        ReadBack f = readFrame(cam.handle, 0, i, kFrameBytes);
        QCOMPARE(f.result, int(ZQ_OK));
        QCOMPARE(f.number(), i);
    }
}

void TestFenwarpRecording::brocSections()
{
    SimSession sim(kFast);
    SimCamera cam;
    cam.set(BROC_LEN, 20);
    setUp(cam, 2);
    CallbackLog log;
    const uint64_t start = bank0Start(cam.handle);
    QCOMPARE(ZqStartRecording(cam.handle, uint32_t(start), 0, 60, 5, &CallbackLog::recordEnd, 1, &log),
             int(ZQ_OK));
    for (uint32_t s = 0; s < 3; ++s) {
        // Each trigger fills one section; the camera then arms the next. The
        // section is the camera's, read through the host's own (older) block;
        // a commit of that block meanwhile does not set it back.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        QCOMPARE(statusMode(cam.handle), 3u);
        QCOMPARE(cam.get(BROC_CURR_SECT), s);
        QCOMPARE(cam.commit(), int(ZQ_OK));
        QCOMPARE(cam.get(BROC_CURR_SECT), s);
        QCOMPARE(ZqTrigger(cam.handle), int(ZQ_OK));
        if (s < 2) {
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (cam.get(BROC_CURR_SECT) == s && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            QCOMPARE(cam.get(BROC_CURR_SECT), s + 1);
            QCOMPARE(log.count(), size_t(0));
        }
    }
    QVERIFY(log.waitFor([](auto& e) { return e.size() == 1; }));
    QVERIFY(waitIdle(cam.handle));

    ZqBrocSection table[3];
    QCOMPARE(ZqGetBrocSections(cam.handle, table, 3), int(ZQ_OK));
    uint32_t lastNumber = 0;
    for (uint32_t s = 0; s < 3; ++s) {
        QCOMPARE(table[s].start, start + uint64_t(s) * 20 * kFrameBytes);
        QVERIFY(table[s].firstFrame < 20);
        ReadBack oldest = readFrame(cam.handle, table[s].start, table[s].firstFrame, kFrameBytes);
        QVERIFY(s == 0 || oldest.number() > lastNumber);
        for (uint32_t p = 1; p < 20; ++p) {
            ReadBack f = readFrame(cam.handle, table[s].start, (table[s].firstFrame + p) % 20,
                                   kFrameBytes);
            QCOMPARE(f.number(), oldest.number() + p);
            lastNumber = f.number();
        }
    }
    QCOMPARE(ZqGetBrocSections(cam.handle, table, 0), int(ZQ_ERR_ARGUMENT));
}

void TestFenwarpRecording::stopBeforeTrigger()
{
    SimSession sim(kFast);
    SimCamera cam;
    setUp(cam, 1);
    CallbackLog log;
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 100, 40, &CallbackLog::recordEnd, 1, &log),
             int(ZQ_OK));
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    uint32_t state = 99;
    QCOMPARE(ZqStopRecording(cam.handle, &state), int(ZQ_OK));
    QCOMPARE(state, 1u);
    QVERIFY(waitIdle(cam.handle));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QCOMPARE(log.count(), size_t(0)); // no trigger, no record end
    uint32_t a, b, trig, d;
    QCOMPARE(ZqGetTriggerPosition(cam.handle, &a, &b, &trig, &d), int(ZQ_OK));
    ReadBack newest = readFrame(cam.handle, 0, (trig + 99) % 100, kFrameBytes);
    ReadBack oldest = readFrame(cam.handle, 0, trig, kFrameBytes);
    QCOMPARE(newest.number(), oldest.number() + 99);
}

void TestFenwarpRecording::stopAfterTriggerEndsEarly()
{
    // A long recording at a slow rate, stopped after the trigger.
    SimSession sim(kFast);
    SimCamera cam;
    cam.set(PERIOD, 1000000); // 1000 fps
    cam.set(PIX_DEPTH, 8);
    cam.commit();
    CallbackLog log;
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 1000, 0, &CallbackLog::recordEnd, 1, &log),
             int(ZQ_OK));
    QCOMPARE(ZqTrigger(cam.handle), int(ZQ_OK));
    QCOMPARE(statusMode(cam.handle), 4u); // recording after the trigger
    uint32_t state = 0;
    QCOMPARE(ZqStopRecording(cam.handle, &state), int(ZQ_OK));
    QVERIFY(log.waitFor([](auto& e) { return e.size() == 1; }));
    QCOMPARE(state, 1u);
}

void TestFenwarpRecording::recordingOutsideMemoryRefused()
{
    SimSession sim(kFast);
    SimCamera cam;
    setUp(cam, 1);
    const uint64_t start = bank0Start(cam.handle);
    QCOMPARE(ZqStartRecording(cam.handle, 0x1000, 0, 10, 0, nullptr, 0, nullptr),
             int(ZQ_ERR_ADDRESS));
    // 64 MiB hold 4096 frames of 16384 bytes.
    QCOMPARE(ZqStartRecording(cam.handle, uint32_t(start), 0, 4097, 0, nullptr, 0, nullptr),
             int(ZQ_ERR_ADDRESS));
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 10, 11, nullptr, 0, nullptr), int(ZQ_ERR_ARGUMENT));
    // An address whose end wraps past 2^64 lies outside every bank.
    QCOMPARE(ZqStartRecording(cam.handle, 0xFFFFF000u, 0xFFFFFFFFu, 10, 0, nullptr, 0, nullptr),
             int(ZQ_ERR_ADDRESS));
    QCOMPARE(statusMode(cam.handle), 0u);
}

void TestFenwarpRecording::outputPlayback()
{
    SimSession sim(QByteArray(kFast) + "VideoOutput=1\n");
    SimCamera cam;
    setUp(cam, 0);
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 10, 0, nullptr, 0, nullptr), int(ZQ_OK));
    QVERIFY(waitIdle(cam.handle));
    QCOMPARE(ZqReadToVideo(cam.handle, 0, 0, 3), int(ZQ_OK));
    QCOMPARE(ZqReadToVideo(cam.handle, 0, 0, 0xFFFFFFFF), int(ZQ_OK));
    // Mode 1 plays the range once at the output's rate: status 9 with the
    // position in the third output, then back to images in memory.
    QCOMPARE(ZqPlayBack(cam.handle, 1, 0, 0, 3, 2, 4), int(ZQ_OK));
    uint32_t busy, mode, pos = 99;
    ZqGetStatus(cam.handle, &busy, &mode, &pos, nullptr, nullptr, nullptr);
    QCOMPARE(mode, 9u);
    QVERIFY(pos >= 2 && pos <= 4);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (statusMode(cam.handle) == 9 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QCOMPARE(statusMode(cam.handle), 1u);
    // Paced playback: looping words run until stopped, 16 plays once. The
    // position is the camera's, whatever block the host asks with.
    QCOMPARE(ZqPlayBack(cam.handle, (1 << 8) | 2, 0, 0, 4, 5, 8), int(ZQ_OK));
    QCOMPARE(statusMode(cam.handle), 11u);
    const uint32_t position = cam.get(PLAYBACK_POS);
    QVERIFY(position >= 5 && position <= 8);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    QCOMPARE(statusMode(cam.handle), 11u);
    QCOMPARE(ZqPlayBack(cam.handle, 0, 0, 0, 0, 0, 0), int(ZQ_OK));
    QCOMPARE(statusMode(cam.handle), 1u);
    QCOMPARE(ZqPlayBack(cam.handle, 272, 0, 0, 2, 0, 1), int(ZQ_OK));
    QCOMPARE(statusMode(cam.handle), 11u);
    until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (statusMode(cam.handle) == 11 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QCOMPARE(statusMode(cam.handle), 1u);
    // The count is the range's length and the positions lie in the ring of
    // the recording (10 frames): a range may wrap round its end, a count
    // that is not the range's length or a position past the ring is refused.
    QCOMPARE(ZqPlayBack(cam.handle, 1, 0, 0, 10, 10, 4), int(ZQ_ERR_ARGUMENT));
    QCOMPARE(ZqPlayBack(cam.handle, 1, 0, 0, 10, 2, 4), int(ZQ_ERR_ARGUMENT));
    QCOMPARE(ZqPlayBack(cam.handle, 1, 0, 0, 5, 2, 11), int(ZQ_ERR_ARGUMENT));
    QCOMPARE(ZqPlayBack(cam.handle, 1, 0, 0, 4, 8, 1), int(ZQ_OK));
    pos = 99;
    ZqGetStatus(cam.handle, &busy, &mode, &pos, nullptr, nullptr, nullptr);
    QCOMPARE(mode, 9u);
    QVERIFY(pos == 8 || pos == 9 || pos == 0 || pos == 1);
    QCOMPARE(ZqPlayBack(cam.handle, 0, 0, 0, 0, 0, 0), int(ZQ_OK));
}

void TestFenwarpRecording::acquisitionOffFreezesFrames()
{
    SimSession sim(kFast);
    SimCamera cam;
    setUp(cam, 0);
    cam.set(PERIOD, 10000000); // 100 fps: the ten frames take 100 ms
    cam.commit();
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 10, 0, nullptr, 0, nullptr), int(ZQ_OK));
    QCOMPARE(ZqSetAcquisition(cam.handle, 0), int(ZQ_OK));
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    QVERIFY(!waitIdle(cam.handle, 5)); // no frames come while acquisition is off
    QCOMPARE(ZqSetAcquisition(cam.handle, 1), int(ZQ_OK));
    QVERIFY(waitIdle(cam.handle));
}

QTEST_GUILESS_MAIN(TestFenwarpRecording)
#include "tst_FenwarpRecording.moc"
