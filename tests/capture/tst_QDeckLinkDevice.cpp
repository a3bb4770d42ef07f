/*
 * Runs capture devices against a simulated DeckLink driver whose behaviour is chosen by the text
 * in KXV_DECKLINK_SIM. A typical test builds a SimulatedCard, sets mode and format on its device,
 * starts capture into a FrameReceiver, waits for some frames, stops and then examines what was
 * recorded. The recording happens on the driver's thread, so frames are judged after stopCapture,
 * once nothing more can arrive. The simulator also counts live driver objects and strings across
 * the process, which lets tests prove that references are given back. Two tests at the end drive
 * DeckLinkInputDev directly, without a device around it.
 */
#include "CaptureTestSupport.h"
#include "DeckLinkInputDev.h"
#include "DeckLinkTables.h"
#include "QDeckLinkDevice.h"

#include "KxvDeckLinkSim.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <type_traits>

// Breaks the build, not a test run, as soon as a device becomes copyable.
static_assert(!std::is_copy_constructible_v<QDeckLinkDevice>, "a device owns driver references");
static_assert(!std::is_copy_assignable_v<QDeckLinkDevice>, "a device owns driver references");

namespace {
// Pieces of the status text, which is compared character by character, markup included. In
// driverError the placeholder takes the failing result in hexadecimal without its prefix.
const QString head = QStringLiteral("<p><font color=white><b>Interface: ");
const QString tail = QStringLiteral("</font></p>");
const QString driverError =
    QStringLiteral("Input Interface Error (0x%1)<br/>Update drivers to Ver. 11.5");

// Waits (bounded) until the receiver has seen at least n frames.
bool waitForFrames(FrameReceiver& receiver, int n)
{
    // Polls in steps of 1 ms and gives up after 5 s, so a driver that delivers nothing fails the
    // test instead of hanging it. The receiver records a frame before its simulated work, so on
    // return the callback for the last counted frame may still be running.
    QElapsedTimer timer;
    timer.start();
    while (receiver.count() < n) {
        if (timer.elapsed() > 5000) return false;
        QThread::msleep(1);
    }
    return true;
}
} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once per row, with cleanup after each
// row.
class TestQDeckLinkDevice : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void statusAndActivity_data();
    void statusAndActivity();
    void modeAndFormatTables_data();
    void modeAndFormatTables();
    void capturesInTheMappedMode_data();
    void capturesInTheMappedMode();
    void numbersFramesAcrossNoSignal();
    void dropsFramesUnlikeTheRequest_data();
    void dropsFramesUnlikeTheRequest();
    void stopAndRestart();
    void failedStartLeavesNothingBehind_data();
    void failedStartLeavesNothingBehind();
    void referencesBalancedOverStartAndStop();
    void stopWhileFramesArrive_data();
    void stopWhileFramesArrive();
    void stopFromWithinTheCallback_data();
    void stopFromWithinTheCallback();
    void deletingACapturingDeviceStopsIt();
    void callbackAnswersItsIdentifiers_data();
    void callbackAnswersItsIdentifiers();
    void followsAFormatChange_data();
    void followsAFormatChange();
};

void TestQDeckLinkDevice::cleanup()
{
    // The variable belongs to the whole process, so a setting left behind would shape the driver
    // of the next test.
    qunsetenv("KXV_DECKLINK_SIM");
    // Every driver object is given back once a test is over. A driver that
    // stops without waiting lets its thread finish the frame in hand on its
    // own, so give it that time before the next test counts objects.
    QTRY_COMPARE_WITH_TIMEOUT(KxvDeckLinkSimLiveObjects(), 0, 5000);
}

void TestQDeckLinkDevice::statusAndActivity_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("active");

    const QString yes = QStringLiteral("Supports Capture: Yes<br/>");
    const QString no = QStringLiteral("Supports Capture: No<br/>");
    // Builds the two lines that name the selected mode and format; they appear when the input
    // could be asked about both.
    auto input = [](const char* mode, const char* format) {
        return QStringLiteral("Video Input mode: %1<br/>Video Input Pix Format: %2<br/>")
            .arg(QLatin1String(mode), QLatin1String(format));
    };

    QTest::newRow("PCI, driver names the mode")
        << QByteArray("bus=pci") << 0 << 0
        << head + "PCI<br/>" + yes + input("1080p60", "8-bit YUV") + tail << true;
    // With nomodenames the name has to come from the built-in table, whose spelling differs: 1080p
    // 60 Hz here against 1080p60 from the driver. The expected text therefore shows which source
    // was used.
    QTest::newRow("Thunderbolt, table names the mode")
        << QByteArray("bus=thun,nomodenames") << 0 << 0
        << head + "Thunderbolt<br/>" + yes + input("1080p 60 Hz", "8-bit YUV") + tail << true;
    // Mode 9 has no driver mode of its own and is mapped to hp50, so the status names the mode
    // that would really be captured.
    QTest::newRow("USB, 720p24 shown as 720p50, BGRA")
        << QByteArray("bus=usb,nomodenames") << 9 << 2
        << head + "USB<br/>" + yes + input("720p 50 Hz", "8-bit BGRA") + tail << true;
    QTest::newRow("other bus, ARGB")
        << QByteArray("bus=xyz ") << 1 << 1
        << head + "Unknown<br/>" + yes + input("1080p50", "8-bit ARGB") + tail << true;
    // Format 5 lies outside the known formats and falls back to YUV. The empty configuration is
    // replaced in the test body.
    QTest::newRow("out-of-range format named as YUV")
        << QByteArray("") << 4 << 5
        << head + "PCI<br/>" + yes + input("1080p24", "8-bit YUV") + tail << true;
    // With the duplex mode inactive the text ends after the connector line: neither capture
    // support nor mode and format are reported.
    QTest::newRow("duplex inactive") << QByteArray("duplex=inactive") << 0 << 0
                                     << head + "PCI<br/>No active connectors<br/>" + tail << false;
    // The status still describes a device whose duplex mode cannot be read;
    // only a readable, active duplex mode makes it usable.
    QTest::newRow("duplex unreadable")
        << QByteArray("duplex=fail") << 0 << 0
        << head + "PCI<br/>" + yes + input("1080p60", "8-bit YUV") + tail << false;
    QTest::newRow("half duplex is active")
        << QByteArray("duplex=half") << 0 << 0
        << head + "PCI<br/>" + yes + input("1080p60", "8-bit YUV") + tail << true;
    // Result 1 is S_FALSE, shown here because no driver call failed; the device merely lacks
    // capture. It still counts as active, since activity depends on the duplex mode.
    QTest::newRow("no capture") << QByteArray("io=2") << 0 << 0
                                << head + "PCI<br/>" + no + driverError.arg("1") + tail << true;
    QTest::newRow("capture support unreadable")
        << QByteArray("io=fail") << 0 << 0 << head + "PCI<br/>" + no + driverError.arg("1") + tail
        << true;
    // 80004002 is E_NOINTERFACE. Capture support is still reported as Yes, because it does not
    // depend on the interface that is refused here.
    QTest::newRow("no status interface")
        << QByteArray("nostatus") << 0 << 0
        << head + "PCI<br/>" + yes + driverError.arg("80004002") + tail << true;
    QTest::newRow("no input interface")
        << QByteArray("noinput") << 0 << 0
        << head + "PCI<br/>" + yes + driverError.arg("80004002") + tail << true;
    // Without attributes not even the bus can be named, so the status is the bare word, without
    // head and tail.
    QTest::newRow("no attributes") << QByteArray("noattributes") << 0 << 0 << "Undetected" << false;
}

void TestQDeckLinkDevice::statusAndActivity()
{
    QFETCH(QByteArray, config);
    QFETCH(int, mode);
    QFETCH(int, format);
    QFETCH(QString, status);
    QFETCH(bool, active);
    // An empty setting would give the two default inputs; name one.
    SimulatedCard card(config.isEmpty() ? "model=Default" : config.constData());
    QLibDevice* device = card.device();
    // Mode and format are set first because the status describes the current selection, even
    // though nothing is being captured.
    device->setDisplayMode(DisplayMode(mode));
    device->setPixelFormat(PixelFormat(format));
    QCOMPARE(device->status(), status);
    QCOMPARE(device->isActive(), active);
    // Checked while the device is still alive: texts obtained from the driver must be freed by the
    // query itself, not when the device is deleted.
    QCOMPARE(KxvDeckLinkSimLiveStrings(), 0);
}

void TestQDeckLinkDevice::modeAndFormatTables_data()
{
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("Hp60") << dlFourCC("Hp60") << "1080p 60 Hz";
    QTest::newRow("24ps") << dlFourCC("24ps") << "1080p 24 Hz";
    QTest::newRow("hp50") << dlFourCC("hp50") << "720p 50 Hz";
    // The first row and a code found nowhere cover both ends of the table search.
    QTest::newRow("first row") << dlFourCC("ntsc") << "NTSC";
    QTest::newRow("unknown code") << dlFourCC("zzzz") << "Unknown";
}

void TestQDeckLinkDevice::modeAndFormatTables()
{
    QFETCH(quint32, code);
    QFETCH(QString, name);
    QCOMPARE(DeckLinkTables::displayModeText(code), name);

    using namespace DeckLinkTables;
    // Pins the last row of each table: iunk for display modes and code 0 for pixel formats. Rows
    // added later have to go before these.
    QCOMPARE(displayModeName[displayModeRows - 1].code, quint64(dlFourCC("iunk")));
    QCOMPARE(pixelFormatName[pixelFormatRows - 1].code, quint64(0));
    QCOMPARE(pixelFormatText(dlFormat8BitYUV), QStringLiteral("8-bit YUV"));
    // The ARGB code is the plain number 32, not four packed characters like the other two, so it
    // is written out as a number.
    QCOMPARE(pixelFormatText(32), QStringLiteral("8-bit ARGB"));
    QCOMPARE(pixelFormatText(dlFourCC("BGRA")), QStringLiteral("8-bit BGRA"));
    // The display-mode table holds each code once.
    QSet<quint64> codes;
    for (const DisplayModeRow& row : displayModeName)
        codes.insert(row.code);
    // A set drops repeats, so its size falls below the row count if a code occurs twice.
    QCOMPARE(codes.size(), displayModeRows);
}

void TestQDeckLinkDevice::capturesInTheMappedMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("format");
    QTest::addColumn<quint32>("modeCode");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<quint32>("pixelCode");
    // Used to derive the expected row length: 2 for YUV, 4 for ARGB and BGRA.
    QTest::addColumn<int>("bytesPerPixel");
    QTest::newRow("0: 1080p60") << 0 << 0 << dlFourCC("Hp60") << 1920 << 1080 << dlFourCC("2vuy")
                                << 2;
    QTest::newRow("1: 1080p50") << 1 << 0 << dlFourCC("Hp50") << 1920 << 1080 << dlFourCC("2vuy")
                                << 2;
    QTest::newRow("2: 1080p30") << 2 << 0 << dlFourCC("Hp30") << 1920 << 1080 << dlFourCC("2vuy")
                                << 2;
    QTest::newRow("3: 1080p25") << 3 << 0 << dlFourCC("Hp25") << 1920 << 1080 << dlFourCC("2vuy")
                                << 2;
    QTest::newRow("4: 1080p24") << 4 << 0 << dlFourCC("24ps") << 1920 << 1080 << dlFourCC("2vuy")
                                << 2;
    QTest::newRow("5: 720p60") << 5 << 0 << dlFourCC("hp60") << 1280 << 720 << dlFourCC("2vuy")
                               << 2;
    QTest::newRow("6: 720p50") << 6 << 0 << dlFourCC("hp50") << 1280 << 720 << dlFourCC("2vuy")
                               << 2;
    // Modes 7 to 9 are all captured as 720p50, so frame size and code match those of mode 6.
    QTest::newRow("7: 720p30 as 720p50")
        << 7 << 0 << dlFourCC("hp50") << 1280 << 720 << dlFourCC("2vuy") << 2;
    QTest::newRow("8: 720p25 as 720p50")
        << 8 << 0 << dlFourCC("hp50") << 1280 << 720 << dlFourCC("2vuy") << 2;
    QTest::newRow("9: 720p24 as 720p50")
        << 9 << 0 << dlFourCC("hp50") << 1280 << 720 << dlFourCC("2vuy") << 2;
    // Numbers just past either end, 10 and -1, must not index the table; both are captured as
    // 1080p50.
    QTest::newRow("10: out of range as 1080p50")
        << 10 << 0 << dlFourCC("Hp50") << 1920 << 1080 << dlFourCC("2vuy") << 2;
    QTest::newRow("-1: out of range as 1080p50")
        << -1 << 0 << dlFourCC("Hp50") << 1920 << 1080 << dlFourCC("2vuy") << 2;
    QTest::newRow("ARGB") << 5 << 1 << dlFourCC("hp60") << 1280 << 720 << quint32(32) << 4;
    QTest::newRow("BGRA") << 5 << 2 << dlFourCC("hp60") << 1280 << 720 << dlFourCC("BGRA") << 4;
    QTest::newRow("format 5 as YUV")
        << 5 << 5 << dlFourCC("hp60") << 1280 << 720 << dlFourCC("2vuy") << 2;
}

void TestQDeckLinkDevice::capturesInTheMappedMode()
{
    QFETCH(int, mode);
    QFETCH(int, format);
    QFETCH(quint32, modeCode);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(quint32, pixelCode);
    QFETCH(int, bytesPerPixel);
    // The mapping is checked before capture starts, so a wrong table entry is told apart from a
    // fault in capturing.
    QCOMPARE(DeckLinkTables::displayModeCode(mode), modeCode);
    QCOMPARE(DeckLinkTables::pixelFormatCode(format), pixelCode);

    SimulatedCard card("fps=400");
    QLibDevice* device = card.device();
    // The casts let a row pass values that have no enumerator, such as mode -1 or format 5.
    device->setDisplayMode(DisplayMode(mode));
    device->setPixelFormat(PixelFormat(format));
    FrameReceiver receiver;
    QVERIFY(device->startCapture(&FrameReceiver::callback, &receiver));
    QVERIFY(waitForFrames(receiver, 2));
    QVERIFY(device->stopCapture());
    // Looks at the second frame, which shows that delivery goes on in the same shape after the
    // first.
    const FrameReceiver::Frame frame = receiver.taken().at(1);
    QCOMPARE(frame.width, width);
    QCOMPARE(frame.height, height);
    QCOMPARE(frame.pixelFormat, pixelCode);
    // Rows carry no padding: 1920 pixels of YUV take 3840 bytes, 1280 pixels of BGRA take 5120.
    QCOMPARE(frame.rowBytes, width * bytesPerPixel);
    // The callback must be handed the device the caller started, so that one receiver can tell
    // several devices apart.
    QCOMPARE(frame.device, device);
    QVERIFY(frame.intact);
}

void TestQDeckLinkDevice::numbersFramesAcrossNoSignal()
{
    // Every third frame of the driver has no source: it is neither handed
    // on nor counted, so the numbers run on without a gap.
    SimulatedCard card("nosignal=3,fps=500");
    QLibDevice* device = card.device();
    device->setDisplayMode(Mode720p60);
    FrameReceiver receiver;
    QVERIFY(device->startCapture(&FrameReceiver::callback, &receiver));
    QVERIFY(waitForFrames(receiver, 8));
    QVERIFY(device->stopCapture());
    const auto frames = receiver.taken();
    for (int k = 0; k < int(frames.size()); ++k) {
        // Here number is the device's own count and sequence the driver's, read from the frame's
        // bytes. Integer division adds one for each frame left out so far: k = 2 gives 3, k = 5
        // gives 7.
        QCOMPARE(frames[k].number, k);
        // Driver frames 0, 1, 3, 4, 6, 7, ... reach the callback.
        QCOMPARE(frames[k].sequence, quint32(k + k / 2));
        // A frame passes if its bytes follow the driver's pattern for that sequence number, which
        // shows that the data and the number belong together.
        QVERIFY(frames[k].intact);
    }
}

void TestQDeckLinkDevice::dropsFramesUnlikeTheRequest_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::newRow("half-width frames") << QByteArray("badsize=2,fps=500");
    QTest::newRow("frames in another pixel format") << QByteArray("badformat=2,fps=500");
}

void TestQDeckLinkDevice::dropsFramesUnlikeTheRequest()
{
    // The receiver copies and converts frames as the size and format it
    // asked for; every second driver frame differs and must not reach it.
    QFETCH(QByteArray, config);
    SimulatedCard card(config.constData());
    QLibDevice* device = card.device();
    device->setDisplayMode(Mode720p50);
    FrameReceiver receiver;
    QVERIFY(device->startCapture(&FrameReceiver::callback, &receiver));
    QVERIFY(waitForFrames(receiver, 4));
    QVERIFY(device->stopCapture());
    const auto frames = receiver.taken();
    for (int k = 0; k < int(frames.size()); ++k) {
        // Dropped frames do not use up a number, so the device's count runs on without gaps.
        QCOMPARE(frames[k].number, k);
        // The frames that pass are the driver's even ones: the receiver's fourth, k = 3, is driver
        // frame 6.
        QCOMPARE(frames[k].sequence, quint32(2 * k));
        QCOMPARE(frames[k].width, 1280);
        QCOMPARE(frames[k].pixelFormat, dlFourCC("2vuy"));
        QCOMPARE(frames[k].rowBytes, 2560);
    }
}

void TestQDeckLinkDevice::stopAndRestart()
{
    SimulatedCard card("fps=500");
    QLibDevice* device = card.device();
    device->setDisplayMode(Mode720p60);
    // Stopping an idle device reports false and changes nothing, so callers may stop without
    // asking first.
    QVERIFY(!device->stopCapture()); // never started
    QVERIFY(!device->isCapturing());

    FrameReceiver receiver;
    QVERIFY(device->startCapture(&FrameReceiver::callback, &receiver));
    QVERIFY(device->isCapturing());
    // A running device refuses a second start rather than orphan its input.
    QVERIFY(!device->startCapture(&FrameReceiver::callback, &receiver));
    QVERIFY(waitForFrames(receiver, 3));
    QVERIFY(device->stopCapture());
    QVERIFY(!device->isCapturing());
    QVERIFY(!device->stopCapture()); // second stop

    // Numbering starts again at 0.
    receiver.clear();
    // The receiver was emptied after the stop, when no callback could add to it, so its first
    // frame now belongs to this second run.
    QVERIFY(device->startCapture(&FrameReceiver::callback, &receiver));
    QVERIFY(waitForFrames(receiver, 2));
    QVERIFY(device->stopCapture());
    QCOMPARE(receiver.taken().front().number, 0);
}

void TestQDeckLinkDevice::failedStartLeavesNothingBehind_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::newRow("no input interface") << QByteArray("noinput");
    QTest::newRow("no capture support") << QByteArray("io=2");
    // This row and the two after it fail a call made on the input itself, so by then an input is
    // held that the failed start has to give back.
    QTest::newRow("SetCallback fails") << QByteArray("fail=setcallback");
    QTest::newRow("EnableVideoInput fails") << QByteArray("fail=enable");
    QTest::newRow("StartStreams fails") << QByteArray("fail=start");
}

void TestQDeckLinkDevice::failedStartLeavesNothingBehind()
{
    QFETCH(QByteArray, config);
    SimulatedCard card(config + ",fps=500");
    QLibDevice* device = card.device();
    // Taken once the card is set up, so it already includes what the plug-in and the idle device
    // hold.
    const int before = KxvDeckLinkSimLiveObjects();
    FrameReceiver receiver;
    QVERIFY(!device->startCapture(&FrameReceiver::callback, &receiver));
    QVERIFY(!device->isCapturing());
    QVERIFY(!device->stopCapture());
    // An equal count means the failed start kept no reference to the input, the callback or
    // anything else it had obtained.
    QCOMPARE(KxvDeckLinkSimLiveObjects(), before);
    // At 500 frames a second one is due every 2 ms, so 20 ms leaves room for about ten callbacks
    // if streaming had gone on.
    QThread::msleep(20);
    QCOMPARE(receiver.calls.load(), 0);
}

void TestQDeckLinkDevice::referencesBalancedOverStartAndStop()
{
    // The semicolon separates two inputs, which run at the same time, each with its own receiver.
    SimulatedCard card("fps=500;fps=500");
    const int before = KxvDeckLinkSimLiveObjects();
    FrameReceiver first;
    FrameReceiver second;
    for (int round = 0; round < 3; ++round) {
        QVERIFY(card.device(0)->startCapture(&FrameReceiver::callback, &first));
        QVERIFY(card.device(1)->startCapture(&FrameReceiver::callback, &second));
        card.device(0)->status(); // asks the running input for its mode
        // The receivers are not emptied between rounds, so round + 1 is a total over the rounds so
        // far.
        QVERIFY(waitForFrames(first, round + 1) && waitForFrames(second, round + 1));
        QVERIFY(card.device(0)->stopCapture());
        QVERIFY(card.device(1)->stopCapture());
        // Compared in every round, so a leaked reference shows in the round that caused it and a
        // surplus release cannot make up for it later.
        QCOMPARE(KxvDeckLinkSimLiveObjects(), before);
    }
    QCOMPARE(KxvDeckLinkSimLiveStrings(), 0);
}

void TestQDeckLinkDevice::stopWhileFramesArrive_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::newRow("driver waits for its thread") << QByteArray("fps=2000");
    // The device must not rely on the driver's stop to drain callbacks.
    QTest::newRow("driver stops without waiting") << QByteArray("fps=2000,lazystop");
}

void TestQDeckLinkDevice::stopWhileFramesArrive()
{
    // After stopCapture no callback may be running or start: the receiver
    // and the pointer it was given may be gone the next moment.
    QFETCH(QByteArray, config);
    SimulatedCard card(config.constData());
    QLibDevice* device = card.device();
    device->setDisplayMode(Mode720p60);
    // Even rounds stop at once, possibly before the first frame. Odd rounds first wait for 1 +
    // round % 5 frames, so round 7 waits for 3 and round 9 for 5. The stop thus meets the driver's
    // thread at varying points.
    for (int round = 0; round < 40; ++round) {
        // Lives for one round, so a callback arriving after the stop would touch a destroyed
        // receiver.
        FrameReceiver receiver;
        // Checking just the first row keeps the callback short, so that its length is set mainly
        // by workUs.
        receiver.checkAllRows = false;
        // Frames come every 500 µs, so a callback of at least 200 µs makes it likely that a stop
        // falls inside one.
        receiver.workUs = 200;
        QVERIFY(device->startCapture(&FrameReceiver::callback, &receiver));
        if (round % 2) QVERIFY(waitForFrames(receiver, 1 + round % 5));
        QVERIFY(device->stopCapture());
        // The callback raises inside on entry and lowers it as its last step, so 0 means that none
        // was running when stopCapture returned.
        QCOMPARE(receiver.inside.load(), 0);
        const int calls = receiver.calls;
        // Long enough for about four more frames at 2000 a second.
        QThread::usleep(2000);
        QCOMPARE(receiver.calls.load(), calls);
        for (const auto& frame : receiver.taken())
            QVERIFY(frame.intact);
    }
}

void TestQDeckLinkDevice::stopFromWithinTheCallback_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::newRow("driver waits for its thread") << QByteArray("fps=1000");
    QTest::newRow("driver stops without waiting") << QByteArray("fps=1000,lazystop");
}

void TestQDeckLinkDevice::stopFromWithinTheCallback()
{
    // A receiver may stop its device from the frame callback, the first one
    // included: the device is fully set up before the input starts, the stop
    // does not wait for the very callback it runs in, and no frame follows.
    struct Stopper
    {
        // Both members are atomic because the driver's thread writes them while the test thread
        // polls.
        std::atomic<int> calls{0};
        std::atomic<bool> stopped{false};
        static void callback(const captured_frame& frame, void* user)
        {
            auto* self = static_cast<Stopper*>(user);
            // Stops on the first call and merely counts later ones, so a frame delivered after the
            // stop shows up as a count above 1.
            if (++self->calls == 1) self->stopped = frame.device->stopCapture();
        }
    };
    QFETCH(QByteArray, config);
    SimulatedCard card(config.constData());
    Stopper stopper;
    QVERIFY(card.device()->startCapture(&Stopper::callback, &stopper));
    // Waits for stopped, not for calls: calls rises before stopCapture is entered, stopped after
    // it has returned true.
    QTRY_VERIFY_WITH_TIMEOUT(stopper.stopped.load(), 5000);
    QVERIFY(!card.device()->isCapturing());
    // Time for about ten more frames at 1000 a second.
    QThread::msleep(10);
    QCOMPARE(stopper.calls.load(), 1);
    // Stopped, it starts again as any idle device does.
    QVERIFY(!card.device()->stopCapture());
    // The callback stops the device when its count reaches 1, so the count has to go back to 0
    // before the new start.
    stopper.calls = 0;
    stopper.stopped = false;
    QVERIFY(card.device()->startCapture(&Stopper::callback, &stopper));
    QTRY_VERIFY_WITH_TIMEOUT(stopper.stopped.load(), 5000);
}

void TestQDeckLinkDevice::deletingACapturingDeviceStopsIt()
{
    SimulatedCard card("fps=1000");
    const int before = KxvDeckLinkSimLiveObjects();
    FrameReceiver receiver;
    receiver.checkAllRows = false;
    QVERIFY(card.device()->startCapture(&FrameReceiver::callback, &receiver));
    QVERIFY(waitForFrames(receiver, 1));
    // Deletes the device while it is capturing. The receiver outlives it, so late callbacks would
    // be counted, not crash the test.
    card.devices.clear();
    const int calls = receiver.calls;
    // Covers about three frame periods at 1000 frames a second.
    QThread::usleep(3000);
    QCOMPARE(receiver.calls.load(), calls);
    // The device's own reference went with it.
    QCOMPARE(KxvDeckLinkSimLiveObjects(), before - 1);
}

void TestQDeckLinkDevice::callbackAnswersItsIdentifiers_data()
{
    // Index into the test's list of identifiers; -1 stands for the call with a null out pointer.
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("result");
    QTest::newRow("IUnknown") << 0 << int(S_OK);
    QTest::newRow("input callback") << 1 << int(S_OK);
    QTest::newRow("older input callback") << 2 << int(S_OK);
    QTest::newRow("input") << 3 << int(E_NOINTERFACE);
    QTest::newRow("null out pointer") << -1 << int(E_INVALIDARG);
}

void TestQDeckLinkDevice::callbackAnswersItsIdentifiers()
{
    QFETCH(int, which);
    QFETCH(int, result);
    const GUID iids[] = {IID_IUnknown, IID_IDeckLinkInputCallback, IID_IDeckLinkInputCallback_v11,
                         IID_IDeckLinkInput};
    // Without a card there is no input, yet the object must still answer for its interfaces.
    ComPtr<DeckLinkInputDev> callback(new DeckLinkInputDev(nullptr));
    QVERIFY(!callback->isInputReady());
    if (which < 0) {
        QCOMPARE(int(callback->QueryInterface(IID_IUnknown, nullptr)), result);
        return;
    }
    // Starts from a value that is not null, so the refused case proves that QueryInterface itself
    // clears the pointer.
    void* object = reinterpret_cast<void*>(1);
    QCOMPARE(int(callback->QueryInterface(iids[which], &object)), result);
    if (result == S_OK) {
        // The three accepted identifiers must lead to the same address, that of the current
        // callback interface.
        QCOMPARE(object, static_cast<void*>(static_cast<IDeckLinkInputCallback*>(callback.get())));
        // One reference for us plus the one QueryInterface added.
        QCOMPARE(int(callback->AddRef()), 3);
        // Takes back the reference added for the check; the next line returns the one from
        // QueryInterface, and the last goes with the ComPtr.
        callback->Release();
        static_cast<IUnknown*>(object)->Release();
    } else {
        QCOMPARE(object, nullptr);
    }
}

void TestQDeckLinkDevice::followsAFormatChange_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("width");
    QTest::addColumn<quint32>("format");
    // Told of 720p50 RGB, the input re-enables itself in that mode in BGRA
    // with detection on.
    QTest::newRow("reported change") << QByteArray("fps=500") << 1280 << dlFourCC("BGRA");
    // With detection on, the driver finds the real signal (1080p25 YUV) and
    // reports it from its own thread; the input follows again.
    QTest::newRow("change detected by the driver")
        << QByteArray("fps=500,signal=Hp25") << 1920 << dlFourCC("2vuy");
}

void TestQDeckLinkDevice::followsAFormatChange()
{
    QFETCH(QByteArray, config);
    QFETCH(int, width);
    QFETCH(quint32, format);
    qputenv("KXV_DECKLINK_SIM", config);
    // No plug-in is involved here, so the test starts COM itself and has to end it again below.
    QCOMPARE(int(CoInitialize(nullptr)), int(S_OK));
    const int before = KxvDeckLinkSimLiveObjects();
    {
        // The references live in an inner block so that they are released before CoUninitialize
        // and the final count.
        ComPtr<IDeckLinkIterator> iterator;
        QCOMPARE(int(CoCreateInstance(CLSID_CDeckLinkIterator, nullptr, CLSCTX_ALL,
                                      IID_IDeckLinkIterator, iterator.putVoid())),
                 int(S_OK));
        ComPtr<IDeckLink> card;
        QCOMPARE(int(iterator->Next(card.put())), int(S_OK));
        ComPtr<DeckLinkInputDev> callback(new DeckLinkInputDev(card.get()));
        QVERIFY(callback->isInputReady());

        // The handler refers to mutex and seen, which are destroyed before callback because they
        // are declared after it. The input therefore has to be stopped before the block ends.
        std::mutex mutex;
        QList<QPair<int, quint32>> seen; // width, pixel format
        callback->setFrameHandler([&](IDeckLinkVideoInputFrame* frame) {
            std::lock_guard<std::mutex> lock(mutex);
            seen << qMakePair(int(frame->GetWidth()), frame->GetPixelFormat());
        });
        QVERIFY(callback->start(dlModeHD1080p60, dlFormat8BitYUV));
        ComPtr<IDeckLinkDisplayMode> mode;
        QCOMPARE(int(callback->input()->GetDisplayMode(dlModeHD720p50, mode.put())), int(S_OK));
        // Calls the notification directly, as the driver would, while the input is running in
        // 1080p60 YUV.
        QCOMPARE(int(callback->VideoInputFormatChanged(dlFormatChangedDisplayMode, mode.get(),
                                                       dlDetectedRGB444)),
                 int(S_OK));
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Forgets frames from before the change, so that the first entry reflects the new
            // mode.
            seen.clear();
        }
        // Takes the lock for one look at a time, so the handler can add frames between polls.
        auto frameSeen = [&] {
            std::lock_guard<std::mutex> lock(mutex);
            return !seen.isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(frameSeen(), 5000);
        callback->stop();
        std::lock_guard<std::mutex> lock(mutex);
        // The first row expects 1280 pixels in BGRA, from the change reported above; the second
        // 1920 in YUV, from the signal the driver found.
        QCOMPARE(seen.first(), qMakePair(width, format));
    }
    CoUninitialize();
    QCOMPARE(KxvDeckLinkSimLiveObjects(), before);
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestQDeckLinkDevice)
#include "tst_QDeckLinkDevice.moc"
