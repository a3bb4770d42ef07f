// The hand-over of captured frames from driver threads to the GUI thread:
// copies taken during the callback, at most one frame waiting per device
// with the newest winning, nothing delivered after clear() or once the
// hand-over is gone.

#include "CaptureFrameHandOver.h"
#include "QLibDevice.h"

#include <QtTest>

#include <memory>

namespace {

struct Delivery
{
    QLibDevice* device;
    QByteArray bytes;
    CapturedFrameShape shape;
};

captured_frame frameOf(QLibDevice* device, const QByteArray& bytes, int number)
{
    captured_frame frame{};
    frame.frameNumber = number;
    frame.device = device;
    frame.width = bytes.size() / 2;
    frame.height = 1;
    frame.rowBytes = bytes.size();
    frame.pixelFormat = 0x32767579u;
    frame.bytes = reinterpret_cast<const uint8_t*>(bytes.constData());
    return frame;
}

// Posts from a thread of its own, as a capture driver does.
void postFromDriver(CaptureFrameHandOver& handOver, const captured_frame& frame)
{
    std::unique_ptr<QThread> driver(QThread::create([&] { handOver.post(frame); }));
    driver->start();
    driver->wait();
}

} // namespace

class TestCaptureFrameHandOver : public QObject
{
    Q_OBJECT
private slots:
    void newestFrameWinsPerDevice();
    void bytesAreCopiedDuringTheCall();
    void refusedFrames_data();
    void refusedFrames();
    void nothingAfterClearOrDeletion();
};

void TestCaptureFrameHandOver::newestFrameWinsPerDevice()
{
    CaptureFrameHandOver handOver;
    QList<Delivery> seen;
    handOver.setSink([&](QLibDevice* d, const QByteArray& b, const CapturedFrameShape& s) { seen.append({d, b, s}); });
    QLibDevice a, b;
    for (int n = 0; n < 3; ++n)
        postFromDriver(handOver, frameOf(&a, QByteArray(8, char('a' + n)), n));
    postFromDriver(handOver, frameOf(&b, QByteArray(4, 'z'), 7));
    QCOMPARE(handOver.postedFrames(), qint64(4));
    QCOMPARE(handOver.replacedFrames(), qint64(2));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].device, &a);
    QCOMPARE(seen[0].bytes, QByteArray(8, 'c'));
    QCOMPARE(seen[0].shape.frameNumber, 2);
    QCOMPARE(seen[0].shape.width, 4);
    QCOMPARE(seen[0].shape.rowBytes, 8);
    QCOMPARE(seen[0].shape.pixelFormat, 0x32767579u);
    QCOMPARE(seen[1].device, &b);
    QCOMPARE(seen[1].bytes, QByteArray(4, 'z'));

    // Taken frames leave nothing behind; the next one is delivered again,
    // in buffers already there.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(seen.size(), 2);
    postFromDriver(handOver, frameOf(&a, QByteArray(8, 'q'), 3));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen[2].bytes, QByteArray(8, 'q'));
}

void TestCaptureFrameHandOver::bytesAreCopiedDuringTheCall()
{
    CaptureFrameHandOver handOver;
    QByteArray got;
    handOver.setSink([&](QLibDevice*, const QByteArray& b, const CapturedFrameShape&) { got = b; });
    QLibDevice device;
    // The driver's buffer is overwritten as soon as the callback returns.
    QByteArray driverBuffer("UYVYUYVY");
    postFromDriver(handOver, frameOf(&device, driverBuffer, 0));
    driverBuffer.fill(char(0xDD));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(got, QByteArray("UYVYUYVY"));
}

void TestCaptureFrameHandOver::refusedFrames_data()
{
    QTest::addColumn<int>("rowBytes");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("nullBytes");
    QTest::newRow("no bytes") << 8 << 1 << true;
    QTest::newRow("no rows") << 8 << 0 << false;
    QTest::newRow("negative row length") << -8 << 1 << false;
    QTest::newRow("larger than any frame") << 65536 << 2048 << false;
}

void TestCaptureFrameHandOver::refusedFrames()
{
    QFETCH(int, rowBytes);
    QFETCH(int, height);
    QFETCH(bool, nullBytes);
    CaptureFrameHandOver handOver;
    int calls = 0;
    handOver.setSink([&](QLibDevice*, const QByteArray&, const CapturedFrameShape&) { ++calls; });
    QLibDevice device;
    const QByteArray bytes(8, 'x');
    captured_frame frame = frameOf(&device, bytes, 0);
    frame.rowBytes = rowBytes;
    frame.height = height;
    if (nullBytes)
        frame.bytes = nullptr;
    // Nothing is read from the (too short) buffer: the frame is refused first.
    handOver.post(frame);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(calls, 0);
    QCOMPARE(handOver.postedFrames(), qint64(0));
}

void TestCaptureFrameHandOver::nothingAfterClearOrDeletion()
{
    QLibDevice device;
    int calls = 0;
    {
        CaptureFrameHandOver handOver;
        handOver.setSink([&](QLibDevice*, const QByteArray&, const CapturedFrameShape&) { ++calls; });
        postFromDriver(handOver, frameOf(&device, QByteArray(8, 'a'), 0));
        handOver.clear();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(calls, 0);
        postFromDriver(handOver, frameOf(&device, QByteArray(8, 'b'), 1));
    }
    // The delivery queued for the hand-over goes with it.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(calls, 0);
}

QTEST_GUILESS_MAIN(TestCaptureFrameHandOver)
#include "tst_CaptureFrameHandOver.moc"
