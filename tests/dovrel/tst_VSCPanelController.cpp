/*
 * Drives VSCPanelController with single panel events and checks both sides of its work: the calls
 * it makes on the main window and the lamp and text frames it sends to the panel. FakeWindow
 * supplies the window's state from a short setup string and logs each request, while one real
 * VSCInterface connected to one LinkPeer carries the frames. The link and the panel are connected
 * once and shared by all tests, whereas windows and controllers are created anew. Since the socket
 * is shared, each test has to start with it drained, and a marker text shows where the frames of
 * one step end.
 */
#include "LinkPeer.h"
#include "TestNet.h"
#include "VSCInterface.h"
#include "VSCPanelController.h"

#include <QtTest>

namespace {

// The main window as the controller sees it: a few values and a log of what
// was asked of it.
class FakeWindow : public VSCPanelTarget
{
public:
    // "possible running forward armed state=1 cur=40 start=0 stop=100 ..."
    explicit FakeWindow(const QString& setup)
    {
        // A token without "=" becomes a flag and one with it a number, so "possible cur=40" gives
        // one flag and one value. An empty setup leaves no tokens, and the getters then return
        // their defaults.
        for (const QString& token : setup.split(' ', Qt::SkipEmptyParts)) {
            const QStringList kv = token.split('=');
            if (kv.size() == 1)
                flags << kv[0];
            else
                values[kv[0]] = kv[1].toInt();
        }
    }
    // The fallbacks in the getters below are the state behind rows that do not mention a value:
    // two cameras, speed 5 of 20, frame 40 in a range of 0 to 100.
    int value(const char* name, int fallback) const { return values.value(name, fallback); }

    int connectedCount() const override { return value("cameras", 2); }
    bool playbackPossible() const override { return flags.contains("possible"); }
    int acquisitionState() const override { return value("state", 1); }
    bool camerasArmed() const override { return flags.contains("armed"); }
    bool playbackRunning() const override { return flags.contains("running"); }
    bool playbackForward() const override { return flags.contains("forward"); }
    int speedCount() const override { return value("speeds", 20); }
    int speedIndex() const override { return value("speed", 5); }
    // The setters only log and change no value, so the controller keeps reading the setup's state.
    // After startPlayback, for example, playbackRunning still answers as before.
    void setSpeedIndex(int index) override { log << QString("speed index %1").arg(index); }
    void playbackSpeed(int index) override { log << QString("speed %1").arg(index); }
    int currentFrame() const override { return value("cur", 40); }
    void setCurrentFrame(int frame) override { log << QString("frame %1").arg(frame); }
    int rangeStart() const override { return value("start", 0); }
    int rangeStop() const override { return value("stop", 100); }
    int sliderMaximum() const override { return value("max", 100); }
    void setRange(int start, int stop) override { log << QString("range %1 %2").arg(start).arg(stop); }
    void stopPlaybackTimer() override { log << "stop timer"; }
    void startPlaybackTimer() override { log << "start timer"; }
    void stopPlayback() override { log << "stop playback"; }
    void startPlayback(bool forward) override { log << (forward ? "play forward" : "play backward"); }
    void seekAndShow() override { log << "seek"; }
    void setPlayButton(int mode) override { log << QString("button %1").arg(mode); }
    void showControllerPosition() override { log << "position"; }
    void showControllerMarkers() override { log << "markers"; }
    bool currentCameraHasSdCard() const override { return flags.contains("card"); }
    void saveToSDCard() override { log << "save card"; }
    void saveToComputer() override { log << "save computer"; }
    void trigger() override { log << "trigger"; }
    int currentCamera() const override { return value("camera", 0); }
    void selectCamera(int index) override { log << QString("select %1").arg(index); }
    // Two names, in line with the default camera count of 2.
    QStringList cameraNames() const override { return {"127.0.0.5 (left)", "127.0.0.6 (right)"}; }
    QString cameraInfoText() const override { return "info"; }
    QString stateLabelText() const override { return "Idle"; }
    QString markerTimeText() const override { return "00:00"; }
    void refreshTitle() override { log << "title"; }
    void processPendingEvents() override {}

    QStringList flags;
    QMap<QString, int> values;
    QStringList log;
};

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Lamp frames as "lamp N S"; the display frames are not looked at here.
QStringList lamps(const QList<QByteArray>& frames)
{
    QStringList list;
    for (const QByteArray& f : frames) {
        // A lamp frame is seven bytes: four fixed ones, the state, the lamp and the end byte. The
        // size is tested first, so reading f[4] and f[5] stays in bounds.
        if (f.size() == 7 && f.startsWith(hex("F0 15 31 04")))
            list << QString("lamp %1 %2").arg(uint8_t(f[5])).arg(uint8_t(f[4]));
    }
    return list;
}

// Written after the frames under test. It must differ from every text the tests look for, or
// receiveUntil would end too early.
const QByteArray Marker = VSCFrame::text("#end", 0, 0);

// The three mode lamps when playback stands still, with 29 in state 2. Many rows expect exactly
// this set along with "button 0".
const QStringList Paused{"lamp 28 3", "lamp 29 2", "lamp 30 3"};

} // namespace

class tst_VSCPanelController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void events_data();
    void events();
    void toggles();
    void connection();

private:
    uint32_t ip(int host) const { return loopIp(m_net, 1, host); }
    // What the link sent since the last call.
    QList<QByteArray> frames()
    {
        m_link.writeText("#end", 0, 0);
        return m_panel.receiveUntil(Marker);
    }

    int m_net = 0;
    VSCInterface m_link;
    LinkPeer m_panel;
};

void tst_VSCPanelController::initTestCase()
{
    m_net = claimTestNet(152);
    CCInfo info;
    info.localIPv4 = ip(1);
    info.localPort = VSCInterface::DefaultPort;
    info.remotePort = VSCInterface::DefaultPort;
    m_link.setWaitStepMs(5);
    // A failed check in this slot makes Qt Test skip the tests, so they can rely on a connected
    // panel.
    m_link.start(info);
    QTRY_VERIFY_WITH_TIMEOUT(m_link.isListening(), 5000);
    QVERIFY(m_panel.bind(ip(20), VSCInterface::DefaultPort));
    // A jog of 0 is enough to connect, and the connecting packet is not treated as a movement.
    m_panel.send(hex("81 00"), ip(1), VSCInterface::DefaultPort);
    QTRY_VERIFY_WITH_TIMEOUT(m_link.isConnected(), 5000);
}

// Qt Test calls this before every test function and every data row. It discards frames left by the
// previous one, for instance when a row failed before reading its own.
void tst_VSCPanelController::init()
{
    m_link.writeText("#end", 0, 0);
    m_panel.receiveUntil(Marker);
}

void tst_VSCPanelController::cleanupTestCase()
{
    // Ends the link while the panel's socket still exists, because m_panel is declared after
    // m_link and is destroyed first.
    m_link.stop();
}

void tst_VSCPanelController::events_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("lamps");
    // Preset 1 selects index 10. "position" is expected only with playback at rest; the running
    // row below has the speed alone.
    QTest::newRow("preset 1") << "" << "button 1" << QStringList{"speed 10", "position"} << QStringList{};
    QTest::newRow("preset 0 is the last") << "running" << "button 0" << QStringList{"speed 19"} << QStringList{};
    QTest::newRow("preset already chosen") << "speed=10" << "button 1" << QStringList{} << QStringList{};
    // Choosing the current speed does nothing at rest but is passed on again during playback.
    QTest::newRow("preset chosen again while playing") << "speed=10 running" << "button 1"
                                                       << QStringList{"speed 10"} << QStringList{};
    // A table of 5 speeds has no index 10, so the key must be ignored rather than clipped to the
    // last entry.
    QTest::newRow("preset outside a short table") << "speeds=5" << "button 1" << QStringList{} << QStringList{};
    // The card is present, but a new controller starts with saving off; toggles() covers the
    // enabled case.
    QTest::newRow("save to card without save enable") << "possible card" << "button 22" << QStringList{}
                                                      << QStringList{};
    QTest::newRow("trigger") << "" << "button 26" << QStringList{"trigger"} << QStringList{};
    QTest::newRow("no camera, no action") << "cameras=0" << "button 26" << QStringList{} << QStringList{};
    // Key 24 sets the start to frame 40 and keeps the stop at 100; lamp state 2 shows a mark that
    // is set.
    QTest::newRow("mark in at the current frame")
        << "possible cur=40" << "button 24" << QStringList{"position", "range 40 100", "markers"}
        << QStringList{"lamp 24 2"};
    // The start is already off 0, so the key clears it instead of moving it to the current frame
    // 40, and the lamp returns to state 3.
    QTest::newRow("mark in cleared") << "possible start=30" << "button 24"
                                     << QStringList{"position", "range 0 100", "markers"} << QStringList{"lamp 24 3"};
    // At frame 100, which is also the stop, a start mark would leave both ends of the range on one
    // frame.
    QTest::newRow("mark in at the stop does nothing") << "possible cur=100" << "button 24" << QStringList{}
                                                      << QStringList{};
    // Mirrors key 24: a stop of 80 lies below the slider maximum of 100, so the key puts it back
    // to 100.
    QTest::newRow("mark out back to the end") << "possible stop=80" << "button 25"
                                              << QStringList{"position", "range 0 100", "markers"}
                                              << QStringList{"lamp 25 3"};
    QTest::newRow("mark out at the current frame") << "possible cur=40" << "button 25"
                                                   << QStringList{"position", "range 0 40", "markers"}
                                                   << QStringList{"lamp 25 2"};
    QTest::newRow("marks need a recording") << "" << "button 24" << QStringList{} << QStringList{};
    // Jumps to the start of the range, 7, and not to frame 0. "stop playback" appears because
    // playback was running; the next row, at rest, lacks it.
    QTest::newRow("first frame") << "possible running start=7" << "button 27"
                                 << QStringList{"stop timer", "stop playback", "frame 7", "seek", "button 0"}
                                 << Paused;
    QTest::newRow("last frame") << "possible stop=90" << "button 31"
                                << QStringList{"stop timer", "frame 90", "seek", "button 0"} << Paused;
    QTest::newRow("play backward") << "possible" << "button 28"
                                   << QStringList{"stop timer", "play backward", "start timer", "button 1"}
                                   << QStringList{"lamp 28 2", "lamp 29 3", "lamp 30 3"};
    // A play key pressed during playback stops it whatever the direction, and unlike the pause key
    // 29 below it does not seek.
    QTest::newRow("forward key stops a running playback")
        << "possible running" << "button 30" << QStringList{"stop timer", "stop playback", "button 0"} << Paused;
    QTest::newRow("pause") << "possible running" << "button 29"
                           << QStringList{"stop timer", "stop playback", "seek", "button 0"} << Paused;
    // Camera keys begin at 32, so 33 selects index 1. Lamps 34 and 35 get state 0 because only two
    // cameras are connected, and key 34 is ignored for the same reason.
    QTest::newRow("second camera") << "" << "button 33" << QStringList{"select 1"}
                                   << QStringList{"lamp 32 3", "lamp 33 2", "lamp 34 0", "lamp 35 0"};
    QTest::newRow("camera already current") << "camera=1" << "button 33" << QStringList{} << QStringList{};
    QTest::newRow("camera not connected") << "" << "button 34" << QStringList{} << QStringList{};
    // 127 means one step back, so frame 10 becomes 9.
    QTest::newRow("jog one back") << "cur=10" << "jog 127" << QStringList{"frame 9", "seek", "button 0"} << Paused;
    // 98 + 5 = 103 is cut to the range stop of 100.
    QTest::newRow("jog forward limited to the stop") << "cur=98" << "jog 5"
                                                     << QStringList{"frame 100", "seek", "button 0"} << Paused;
    // Cutting to the range start leaves the frame at 0, and an unchanged frame causes no seek,
    // button or lamp traffic.
    QTest::newRow("jog back at the range start") << "cur=0" << "jog 127" << QStringList{} << QStringList{};
    QTest::newRow("jog while playing") << "running" << "jog 1" << QStringList{} << QStringList{};
    // Acquisition state 3 blocks the jog wheel, while the default state 1 in the rows above lets
    // it through.
    QTest::newRow("jog while armed") << "state=3" << "jog 1" << QStringList{} << QStringList{};
    // 114 is read as -13, and 13 + 6 selects speed index 19. The closing "speed index 5" puts the
    // window's own speed back, so the shuttle does not change the chosen speed for good.
    QTest::newRow("shuttle -14 as -13")
        << "possible" << "shuttle 114"
        << QStringList{"speed index 19", "play backward", "start timer", "button 1", "play backward", "speed index 5"}
        << QStringList{"lamp 28 2", "lamp 29 3", "lamp 30 3"};
    // Without the "forward" flag the running playback goes backward, so it is stopped in full
    // before the forward start. Distance 1 gives speed index 1 + 6 = 7, and 5 is restored at the
    // end.
    QTest::newRow("shuttle forward reverses a backward playback")
        << "possible running" << "shuttle 1"
        << QStringList{"speed index 7", "stop timer", "stop playback", "seek", "button 0", "play forward",
                       "speed index 5"}
        << Paused;
    QTest::newRow("shuttle centre") << "possible running forward" << "shuttle 0"
                                    << QStringList{"stop timer", "stop playback", "seek", "button 0"} << Paused;
    QTest::newRow("T-bar at the top") << "possible" << "tbar 63" << QStringList{"speed 20"} << QStringList{};
    // 31 * 20 / 63 rounds down to 9, the speed already set, so small T-bar movements within one
    // step cause no call.
    QTest::newRow("T-bar on the current speed") << "possible speed=9" << "tbar 31" << QStringList{}
                                                << QStringList{};
    QTest::newRow("T-bar needs a recording") << "" << "tbar 10" << QStringList{} << QStringList{};
}

void tst_VSCPanelController::events()
{
    QFETCH(QString, setup);
    QFETCH(QString, event);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, lamps);
    FakeWindow window(setup);
    // A new controller per row keeps toggles such as save enable from carrying over to the next
    // row.
    VSCPanelController controller(&m_link, &window);
    // As the last connection left them.
    m_link.setCameraNames(window.cameraNames());
    // The event is a word and a number, as in "jog 127". The commands are called directly here,
    // without a packet from the panel.
    const QStringList e = event.split(' ');
    const uchar v = uchar(e[1].toInt());
    if (e[0] == "button")
        controller.buttonCommand(v, 0);
    else if (e[0] == "jog")
        controller.jogWheelCommand(v);
    else if (e[0] == "shuttle")
        controller.shuttleRingCommand(v);
    else
        controller.tBarCommand(v, VSCInterface::TBarRange);
    // The controller calls the window before its command returns, so the log is complete here
    // without waiting.
    QCOMPARE(window.log, expected);
    // The fetched variable lamps hides the function of that name, hence the leading ::.
    QCOMPARE(::lamps(frames()), lamps);
}

// The save-enable and T-bar-lock keys toggle, light their lamps and gate
// saving and the T-bar.
void tst_VSCPanelController::toggles()
{
    FakeWindow window("possible card");
    VSCPanelController controller(&m_link, &window);
    // Saving must be switched on first; keys 22 and 23 then give one save each.
    controller.buttonCommand(10, 0);
    controller.buttonCommand(22, 0);
    controller.buttonCommand(23, 0);
    controller.buttonCommand(11, 0);
    // The lock is on, so nothing may be logged. Unlocked, the same value would give "speed 20", as
    // the T-bar row in events_data shows.
    controller.tBarCommand(63, VSCInterface::TBarRange);
    controller.buttonCommand(11, 0);
    controller.buttonCommand(10, 0);
    // Saving is off again, so this key adds no third entry to the log.
    controller.buttonCommand(23, 0);
    QCOMPARE(window.log, (QStringList{"save card", "save computer"}));
    QCOMPARE(::lamps(frames()), (QStringList{"lamp 10 2", "lamp 11 2", "lamp 11 3", "lamp 10 3"}));
}

void tst_VSCPanelController::connection()
{
    FakeWindow window("camera=1");
    VSCPanelController controller(&m_link, &window);
    // Switches saving on so that the check after the connection can tell a reset from the initial
    // value. The next call removes the lamp frame this produces.
    controller.buttonCommand(10, 0);
    frames();
    // State 2 is the connected state; it makes the controller rebuild the whole panel, beginning
    // with a clear.
    controller.connectionChanged(2);
    QVERIFY(!controller.saveEnabled());
    QCOMPARE(window.log, (QStringList{"markers", "title"}));
    const QList<QByteArray> sent = frames();
    QCOMPARE(sent.first(), VSCFrame::clearDisplay());
    QVERIFY(sent.contains(VSCFrame::text(VSCFrame::fitLine("CAM2 - 127.0.0.6 (right)"), 6, 7)));
    QVERIFY(sent.contains(VSCFrame::text(VSCFrame::fitLine("00:00"), 6, 78)));
    const QStringList lit = ::lamps(sent);
    // Only the last five lamps are compared: they follow the page and the initial lamps and set
    // the marks and the paused mode.
    QCOMPARE(lit.mid(lit.size() - 5), (QStringList{"lamp 24 3", "lamp 25 3", "lamp 28 3", "lamp 29 2", "lamp 30 3"}));
    // Armed cameras: the fourth line is cleared and the trim lamps stay dark.
    FakeWindow armed("armed");
    VSCPanelController armedController(&m_link, &armed);
    armedController.connectionChanged(2);
    const QList<QByteArray> armedFrames = frames();
    // fitLine turns the empty string into 38 spaces, which overwrite whatever the line held.
    QVERIFY(armedFrames.contains(VSCFrame::text(VSCFrame::fitLine(QString()), 6, 66)));
    QVERIFY(!::lamps(armedFrames).contains("lamp 24 3"));
    // Other states and no cameras change nothing.
    FakeWindow none("cameras=0");
    VSCPanelController idle(&m_link, &none);
    idle.connectionChanged(2);
    controller.connectionChanged(1);
    // Covers both calls above: one reports a connection with no cameras, the other a state other
    // than 2. frames() still returns, because its own marker arrives, and the list before it must
    // be empty.
    QCOMPARE(frames(), QList<QByteArray>{});
}

// The moc output included below belongs to the test class, whose Q_OBJECT stands in this source
// file.
QTEST_MAIN(tst_VSCPanelController)
#include "tst_VSCPanelController.moc"
