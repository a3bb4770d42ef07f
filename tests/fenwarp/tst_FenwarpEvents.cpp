// What cameras do on their own or on request: notifications, link faults,
// master/slave wiring, camera jobs, calibration data, compressed frames and
// the faults a camera file can ask for.

#include "SimSession.h"

#include <QImage>
#include <QtTest>

#include <atomic>

namespace {

enum : uint32_t {
    PIX_DEPTH = 3, SYNCIN_CFG = 5, REC_MODE = 6, PERIOD = 17, EXT_PERIOD = 46, EXT_PULSE_WID = 47
};

QByteArray camera(int n, const QByteArray& extra = QByteArray())
{
    return "[Camera" + QByteArray::number(n) + "]\nModel=27\nColor=0\nSerial=" +
           QByteArray::number(900 + n) + "\nWidth=256\nHeight=64\nDepth=8\nMaxFps=100000\n"
           "MemoryMB=64\nIp=10.0.0." + QByteArray::number(n) + "\nHostIp=10.0.0.200\n" + extra;
}

void fast(SimCamera& cam, uint32_t recMode)
{
    cam.set(PERIOD, 20000);
    cam.set(PIX_DEPTH, 8);
    cam.set(REC_MODE, recMode);
    QCOMPARE(cam.commit(), int(ZQ_OK));
}

} // namespace

// One live image of a compressed-frame camera: the payload after its length
// word (empty when the image or its length is wrong).
static QByteArray livePayload(uint64_t handle, ZqImageRequest& req)
{
    if (ZqGetLiveImage(handle, &req, 0) != ZQ_OK) return QByteArray();
    const auto* buf = reinterpret_cast<const uint8_t*>(uintptr_t(req.buffer));
    uint32_t len;
    memcpy(&len, buf, 4);
    if (len <= 100 || uint64_t(len) + 4 > req.byteCount) return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(buf + 4), int(len));
}

class TestFenwarpEvents : public QObject
{
    Q_OBJECT
private slots:
    void recordingNotifications();
    void linkEvents();
    void detachAndAttach();
    void masterDrivesSlave();
    void slaveWithoutMasterWaits();
    void firstUseJob();
    void jobAbortedFromAnotherThread();
    void jobAbortedFromItsReport();
    void closeEndsBlockingJobs();
    void whiteBalanceBlock_data();
    void whiteBalanceBlock();
    void failingReadsThenSuccess();
    void neverIdleAfterStop();
    void memoryOverflowReported();
    void compressedFrames();
    void h264Frames();
    void timeOfImage();
    void registersAndReset();
};

void TestFenwarpEvents::recordingNotifications()
{
    SimSession sim(camera(1));
    SimCamera cam;
    fast(cam, 1);
    CallbackLog log;
    QCOMPARE(ZqSetNotifyCallback(cam.handle, &CallbackLog::notify, &log), int(ZQ_OK));
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 20, 5, nullptr, 1, nullptr), int(ZQ_OK));
    QCOMPARE(ZqTrigger(cam.handle), int(ZQ_OK));
    QVERIFY(log.waitFor([](auto& e) { return e.size() >= 3; }));
    auto e = log.snapshot();
    QCOMPARE(QByteArray(e[0].text.c_str()), QByteArray("PRE_TRIG_:10.0.0.1"));
    QCOMPARE(QByteArray(e[1].text.c_str()), QByteArray("POSTTRIG_:10.0.0.1"));
    QCOMPARE(QByteArray(e[2].text.c_str()), QByteArray("IDLEMODE_:10.0.0.1"));
    QVERIFY(e[0].thread != std::this_thread::get_id());
    // Closing stops the callbacks.
    QCOMPARE(ZqSetNotifyCallback(cam.handle, nullptr, nullptr), int(ZQ_OK));
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 20, 5, nullptr, 1, nullptr), int(ZQ_OK));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QCOMPARE(log.count(), size_t(3));
}

void TestFenwarpEvents::linkEvents()
{
    // The link stays down long enough for a busy machine to look at it.
    SimSession sim(camera(1, "Events=DISCONNE@5, RESTORED@600\n"));
    SimCamera cam;
    CallbackLog log;
    ZqSetNotifyCallback(cam.handle, &CallbackLog::notify, &log);
    QVERIFY(log.waitFor([](auto& e) { return e.size() >= 1; }));
    QCOMPARE(QByteArray(log.snapshot()[0].text.c_str()), QByteArray("DISCONNE_:10.0.0.1"));
    // A disconnected camera answers no camera call, only host-side ones.
    uint32_t busy, mode;
    QCOMPARE(ZqGetStatus(cam.handle, &busy, &mode, nullptr, nullptr, nullptr, nullptr),
             int(ZQ_ERR_DISCONNECTED));
    QCOMPARE(ZqTrigger(cam.handle), int(ZQ_ERR_DISCONNECTED));
    uint32_t v;
    QCOMPARE(ZqGetParameter(cam.handle, &cam.block, PERIOD, &v), int(ZQ_OK));
    QVERIFY(log.waitFor([](auto& e) { return e.size() >= 2; }));
    QCOMPARE(QByteArray(log.snapshot()[1].text.c_str()), QByteArray("RESTORED_:10.0.0.1"));
    QCOMPARE(ZqGetStatus(cam.handle, &busy, &mode, nullptr, nullptr, nullptr, nullptr), int(ZQ_OK));
}

void TestFenwarpEvents::detachAndAttach()
{
    SimSession sim(camera(1, "Events=DETACHED\n"));
    CallbackLog log; // outlives the camera: its last notification may still be on the way
    SimCamera cam;
    ZqSetNotifyCallback(cam.handle, &CallbackLog::notify, &log);
    QVERIFY(log.waitFor([](auto& e) { return e.size() >= 1; }));
    QVERIFY(log.snapshot()[0].text.rfind("DETACHED", 0) == 0);
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 20, 5, nullptr, 1, nullptr),
             int(ZQ_ERR_DISCONNECTED));
    QCOMPARE(ZqAttach(cam.handle, 0), int(ZQ_OK));
    QVERIFY(log.waitFor([](auto& e) { return e.size() >= 2; }));
    QVERIFY(log.snapshot()[1].text.rfind("RESTORED", 0) == 0);
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 20, 5, nullptr, 1, nullptr), int(ZQ_OK));
}

void TestFenwarpEvents::masterDrivesSlave()
{
    // Camera 2's sync input hangs on camera 1's sync output.
    SimSession sim(camera(1) + camera(2, "SyncSource=1\n"));
    SimCamera master(1), slave(2);
    fast(master, 1);
    slave.set(SYNCIN_CFG, 1);
    fast(slave, 0);
    // The slave's sync input measures the master's pulses; nothing feeds the
    // master's.
    QCOMPARE(slave.get(EXT_PERIOD), 20000u);
    QVERIFY(slave.get(EXT_PULSE_WID) > 0 && slave.get(EXT_PULSE_WID) <= 20000);
    QCOMPARE(master.get(EXT_PERIOD), 0u);
    QCOMPARE(ZqSetAcquisition(master.handle, 0), int(ZQ_OK));
    QCOMPARE(slave.get(EXT_PERIOD), 0u);
    QCOMPARE(ZqStartRecording(slave.handle, 0, 0, 5, 0, nullptr, 0, nullptr), int(ZQ_OK));
    QVERIFY(!waitIdle(slave.handle, 10)); // the master is quiet: no frames
    // The master runs: the slave takes one frame per master frame.
    QCOMPARE(ZqSetAcquisition(master.handle, 1), int(ZQ_OK));
    QCOMPARE(ZqStartRecording(master.handle, 0, 0, 8, 0, nullptr, 0, nullptr), int(ZQ_OK));
    QVERIFY(waitIdle(slave.handle, 1000));
    QCOMPARE(ZqTrigger(master.handle), int(ZQ_OK));
    QVERIFY(waitIdle(master.handle, 1000));
    // The same frame of both cameras has the same frame clock behind it.
    std::vector<uint8_t> a(256 * 64), b(256 * 64);
    ZqImageRequest req = {};
    req.images = 1;
    req.byteCount = uint32_t(a.size());
    req.width = 256;
    req.height = 64;
    req.depth = 8;
    req.buffer = uintptr_t(a.data());
    QCOMPARE(ZqGrabImage(slave.handle, &req, 1000), int(ZQ_OK));
    req.buffer = uintptr_t(b.data());
    QCOMPARE(ZqGetLiveImage(master.handle, &req, 0), int(ZQ_OK));
    QVERIFY(stampWord(b.data(), 8, 0) >= stampWord(a.data(), 8, 0));
    QVERIFY(stampWord(b.data(), 8, 0) - stampWord(a.data(), 8, 0) < 1000);
}

void TestFenwarpEvents::slaveWithoutMasterWaits()
{
    // Nothing is wired: a camera on external sync never completes a frame.
    SimSession sim(camera(1) + camera(2));
    SimCamera one(1), two(2);
    fast(one, 1);
    two.set(SYNCIN_CFG, 1);
    fast(two, 0);
    QCOMPARE(ZqStartRecording(one.handle, 0, 0, 8, 0, nullptr, 0, nullptr), int(ZQ_OK));
    QCOMPARE(ZqStartRecording(two.handle, 0, 0, 5, 0, nullptr, 0, nullptr), int(ZQ_OK));
    QVERIFY(!waitIdle(two.handle, 20));
    std::vector<uint8_t> buf(256 * 64);
    ZqImageRequest req = {uintptr_t(buf.data()), uint32_t(buf.size()), 1, 0, 256, 64, 8};
    QCOMPARE(ZqGrabImage(two.handle, &req, 10), int(ZQ_ERR_TIMEOUT));
    uint32_t state;
    QCOMPARE(ZqStopRecording(two.handle, &state), int(ZQ_OK));
    QVERIFY(waitIdle(two.handle, 100));
}

void TestFenwarpEvents::firstUseJob()
{
    SimSession sim(camera(1, "Model=48\nConfigured=0\n"));
    SimCamera cam;
    uint32_t configured = 1, unused;
    ZqGetInfo(cam.handle, 19, &configured, &unused);
    QCOMPARE(configured, 0u);
    QCOMPARE(ZqRunJob(cam.handle, 1, nullptr, nullptr), int(ZQ_ERR_BUSY)); // not before job 2
    CallbackLog log;
    QCOMPARE(ZqRunJob(cam.handle, 2, &CallbackLog::progress, &log), int(ZQ_OK));
    auto e = log.snapshot();
    QVERIFY(e.size() > 1);
    for (auto& x : e)
        QCOMPARE(x.thread, std::this_thread::get_id());
    QCOMPARE(e.back().values[0], e.back().values[1]);
    QCOMPARE(ZqRunJob(cam.handle, 1, nullptr, nullptr), int(ZQ_OK));
    ZqGetInfo(cam.handle, 19, &configured, &unused);
    QCOMPARE(configured, 1u);
}

void TestFenwarpEvents::jobAbortedFromAnotherThread()
{
    SimSession sim(camera(1));
    SimCamera cam;
    // The job's third report holds its thread until the other thread's Abort
    // is in, so the Abort lands while the job runs however slow the host is.
    struct Gate {
        CallbackLog log;
        std::atomic<bool> aborted { false };
        static void progress(void* context, uint32_t done, uint32_t total)
        {
            auto* g = static_cast<Gate*>(context);
            CallbackLog::progress(&g->log, done, total);
            if (g->log.count() == 3)
                g->log.waitFor([g](auto&) { return g->aborted.load(); }, 30000);
        }
    } gate;
    std::thread aborter([&] {
        gate.log.waitFor([](auto& e) { return e.size() >= 3; }, 30000);
        ZqRunJob(cam.handle, 100, nullptr, nullptr);
        gate.aborted = true;
        gate.log.add("aborted");
    });
    QCOMPARE(ZqRunJob(cam.handle, 2, &Gate::progress, &gate), int(ZQ_ERR_ABORTED));
    aborter.join();
    QVERIFY(gate.log.count() < 50);
}

void TestFenwarpEvents::jobAbortedFromItsReport()
{
    // A program whose report handler processes its events takes an Abort
    // click there: job 100 arrives on the job's own thread, inside a report.
    SimSession sim(camera(1));
    SimCamera cam;
    struct Abort
    {
        uint64_t handle = 0;
        int reports = 0;
        static void report(void* ctx, uint32_t, uint32_t)
        {
            auto* self = static_cast<Abort*>(ctx);
            if (++self->reports == 3)
                QCOMPARE(ZqRunJob(self->handle, 100, nullptr, nullptr), int(ZQ_OK));
        }
    } abort;
    abort.handle = cam.handle;
    QCOMPARE(ZqRunJob(cam.handle, 2, &Abort::report, &abort), int(ZQ_ERR_ABORTED));
    QCOMPARE(abort.reports, 3);
}

namespace {

// Counts reports; the first one holds its job until the test is closing it.
struct HeldReports
{
    std::atomic<int> count{0};
    std::atomic<bool> closing{false};
    static void report(void* ctx, uint32_t, uint32_t)
    {
        auto* self = static_cast<HeldReports*>(ctx);
        if (self->count++ > 0)
            return;
        while (!self->closing)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

} // namespace

void TestFenwarpEvents::closeEndsBlockingJobs()
{
    // A job blocks its caller's thread and reports there; a close from
    // another thread ends it, and no report follows the close.
    SimSession sim(camera(1, "SsdMB=64\n"));
    for (int job = 0; job < 2; ++job) {
        SimCamera cam;
        if (job == 1) {
            fast(cam, 0);
            QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 400, 0, nullptr, 0, nullptr), int(ZQ_OK));
            QVERIFY(waitIdle(cam.handle));
        }
        HeldReports reports;
        int result = 0;
        std::thread worker([&] {
            result = job == 0 ? ZqRunJob(cam.handle, 2, &HeldReports::report, &reports)
                              : ZqSaveToStorage(cam.handle, 0, 0, 0x1800000, 0, 0, 399,
                                                &HeldReports::report, &reports);
        });
        while (reports.count == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        reports.closing = true;
        QCOMPARE(ZqClose(cam.handle), int(ZQ_OK));
        const int atClose = reports.count;
        worker.join();
        QCOMPARE(result, int(ZQ_ERR_HANDLE));
        QCOMPARE(reports.count.load(), atClose);
        QCOMPARE(atClose, 1);
        cam.result = -1; // closed here already
    }
}

void TestFenwarpEvents::whiteBalanceBlock_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("tagged");
    QTest::newRow("calibrated") << QByteArray() << true;
    QTest::newRow("bad tag") << QByteArray("BadWhiteBalance=1\n") << false;
}

void TestFenwarpEvents::whiteBalanceBlock()
{
    QFETCH(QByteArray, extra);
    QFETCH(bool, tagged);
    SimSession sim(camera(1, extra));
    SimCamera cam;
    std::vector<uint8_t> block(8192, 0xEE);
    uint32_t size = 8192;
    QCOMPARE(ZqReadDataBlock(cam.handle, 0, 0x20670620, &size, block.data()), int(ZQ_OK));
    uint32_t first, temp;
    memcpy(&first, block.data(), 4);
    QCOMPARE(first == 0x20670620u, tagged);
    double m[9];
    uint32_t previous = 0;
    for (int e = 0; e < 4; ++e) {
        memcpy(&temp, block.data() + 4 + 148 * e + 64, 4);
        memcpy(m, block.data() + 4 + 148 * e + 76, sizeof m);
        QVERIFY(temp > previous);
        previous = temp;
        for (int i : {0, 4, 8})
            QVERIFY(m[i] != 0.0 && m[i] != 1.0);
    }
    size = 100;
    QCOMPARE(ZqReadDataBlock(cam.handle, 0, 0x20670620, &size, block.data()), int(ZQ_ERR_BUFFER));
    size = 8192;
    QCOMPARE(ZqReadDataBlock(cam.handle, 0, 0x1234, &size, block.data()), int(ZQ_ERR_NOT_FOUND));
}

void TestFenwarpEvents::failingReadsThenSuccess()
{
    SimSession sim(camera(1, "FailingReads=2\n"));
    SimCamera cam;
    fast(cam, 0);
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 4, 0, nullptr, 0, nullptr), int(ZQ_OK));
    QVERIFY(waitIdle(cam.handle));
    std::vector<uint8_t> buf(256 * 64);
    QCOMPARE(ZqReadImage(cam.handle, 0, 0, 1, buf.data()), int(ZQ_ERR_READ));
    QCOMPARE(ZqReadImage(cam.handle, 0, 0, 1, buf.data()), int(ZQ_ERR_READ));
    QCOMPARE(ZqReadImage(cam.handle, 0, 0, 1, buf.data()), int(ZQ_OK));
    QCOMPARE(stampWord(buf.data(), 8, 0), 1u);
}

void TestFenwarpEvents::neverIdleAfterStop()
{
    SimSession sim(camera(1, "NeverIdle=1\n"));
    SimCamera cam;
    fast(cam, 1);
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 20, 5, nullptr, 1, nullptr), int(ZQ_OK));
    uint32_t state;
    QCOMPARE(ZqStopRecording(cam.handle, &state), int(ZQ_OK));
    QVERIFY(!waitIdle(cam.handle, 20));
    // Arming again brings it back.
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 20, 0, nullptr, 1, nullptr), int(ZQ_OK));
    QCOMPARE(ZqTrigger(cam.handle), int(ZQ_OK));
    QVERIFY(waitIdle(cam.handle));
}

void TestFenwarpEvents::memoryOverflowReported()
{
    SimSession sim(camera(1, "Model=48\nMemoryOverflow=1\n"));
    SimCamera cam;
    fast(cam, 1);
    QCOMPARE(ZqSetAcquisition(cam.handle, 1), int(ZQ_OK));
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 1000, 100, nullptr, 1, nullptr), int(ZQ_OK));
    uint32_t busy, mode, overflow = 0, free = 0;
    QCOMPARE(ZqGetStatus(cam.handle, &busy, &mode, &overflow, &free, nullptr, nullptr), int(ZQ_OK));
    QCOMPARE(overflow, 1u);
    QVERIFY(free <= 1000);
}

void TestFenwarpEvents::compressedFrames()
{
    // A camera with the JPEG option delivers JPEG while it is switched on.
    SimSession sim("[Camera1]\nModel=30\nOptions=0x60\nColor=1\nSerial=41\nWidth=320\nHeight=240\n");
    SimCamera cam;
    {
        ZqSettings block = {};
        const uint32_t size = sizeof block;
        memcpy(block.bytes, &size, 4);
        QCOMPARE(ZqReadSettings(cam.handle, &block), int(ZQ_OK));
        QCOMPARE(ZqSetParameter(cam.handle, &block, 107, 1), int(ZQ_OK)); // JPEG on
        QCOMPARE(ZqCommitSettings(cam.handle, &block), int(ZQ_OK));
    }
    std::vector<uint8_t> buf(320 * 240 * 3, 0);
    ZqImageRequest req = {uintptr_t(buf.data()), uint32_t(buf.size()), 1, 0, 320, 240, 24};
    const QByteArray jpeg = livePayload(cam.handle, req);
    QVERIFY(jpeg.startsWith("\xFF\xD8") && jpeg.endsWith("\xFF\xD9"));
    QVERIFY(jpeg.contains("KXV frame "));
    QVERIFY(jpeg.contains(" serial 41 recording 0"));
    const QImage image = QImage::fromData(jpeg, "JPG");
    QCOMPARE(image.size(), QSize(320, 240));
    // Lossy, but close: green at (x, 50) is x + 50 + 4n + 85 + 41; take the x
    // where that is 128, far from the ramp's wrap.
    const uint32_t n = jpeg.mid(jpeg.indexOf("KXV frame ") + 10).split(' ').first().toUInt();
    const int x = int((128u - 50u - 4u * n - 126u) & 0xFFu);
    QVERIFY(qAbs(qGreen(image.pixel(x, 50)) - 128) <= 12);
    // Too small a buffer gets nothing.
    req.byteCount = 64;
    QCOMPARE(ZqGetLiveImage(cam.handle, &req, 0), int(ZQ_ERR_BUFFER));
}

void TestFenwarpEvents::h264Frames()
{
    // The stream models deliver one H.264 access unit per frame: parameter
    // sets, the identity in a user-data SEI, an IDR slice.
    SimSession sim("[Camera1]\nModel=41\nColor=1\nSerial=41\nWidth=320\nHeight=240\n");
    SimCamera cam;
    std::vector<uint8_t> buf(320 * 240 * 3, 0);
    ZqImageRequest req = {uintptr_t(buf.data()), uint32_t(buf.size()), 1, 0, 320, 240, 24};
    const QByteArray au = livePayload(cam.handle, req);
    QVERIFY(au.startsWith(QByteArray("\0\0\0\1", 4)));
    QCOMPARE(au.at(4) & 0x1F, 7); // SPS first
    const int sei = au.indexOf("KXV frame ");
    QVERIFY(sei > 0);
    QVERIFY(au.contains(" serial 41 recording 0"));
    // The IDR slice follows the SEI.
    QVERIFY(au.indexOf(QByteArray("\0\0\1\x65", 4), sei) > sei ||
            au.indexOf(QByteArray("\0\0\0\1\x65", 5), sei) > sei);
}

void TestFenwarpEvents::timeOfImage()
{
    SimSession sim(camera(1, "TimeSync=1\n"));
    SimCamera cam;
    ZqIrigTime t = {};
    QCOMPARE(ZqGetTime(cam.handle, 0, &t), int(ZQ_OK));
    QCOMPARE(t.year, 0u); // on internal sync there is no time code
    cam.set(SYNCIN_CFG, 6);
    cam.commit();
    QCOMPARE(cam.get(19), 1u); // IRIG
    QCOMPARE(ZqGetTime(cam.handle, 0, &t), int(ZQ_OK));
    QVERIFY(t.year >= 2024);
    QVERIFY(t.dayOfYear >= 1 && t.dayOfYear <= 366);
}

void TestFenwarpEvents::registersAndReset()
{
    SimSession sim(camera(1));
    SimCamera cam;
    uint32_t value = 257;
    QCOMPARE(ZqWriteRegister(cam.handle, 1, 0x84030074, &value), int(ZQ_OK));
    QCOMPARE(ZqWriteRegister(cam.handle, 2, 0x84030074, &value), int(ZQ_ERR_ARGUMENT));
    fast(cam, 1);
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 20, 5, nullptr, 1, nullptr), int(ZQ_OK));
    QCOMPARE(ZqReset(cam.handle), int(ZQ_OK));
    QVERIFY(waitIdle(cam.handle, 10));
    QCOMPARE(statusMode(cam.handle), 0u);
    QCOMPARE(cam.get(PERIOD), 20000u);
}

QTEST_GUILESS_MAIN(TestFenwarpEvents)
#include "tst_FenwarpEvents.moc"
