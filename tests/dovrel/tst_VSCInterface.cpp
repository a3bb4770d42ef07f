/*
 * Checks the byte frames, the control arithmetic and the live behaviour of VSCInterface over
 * UDP-style packets on loopback addresses. The first group is table driven: a _data slot lists
 * inputs and exact results, and the slot of the same name compares them without any link running.
 * The second group starts a real link, lets a LinkPeer play the panel, and reads the link's
 * signals from an EventLog and its output from the peer's socket. A link must be listening before
 * a packet is sent to it, and the first valid packet is used up by making its sender the panel.
 * Because much of what is tested is that nothing happens, these tests end with a known last packet
 * or text that marks where the output stops.
 */
#include "LinkPeer.h"
#include "TestNet.h"
#include "VSCInterface.h"

#include <QtTest>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Takes the lamp first and the state second, the reverse of VSCFrame::lamp, so that expected lists
// read as lamp, then state.
QByteArray lampFrame(int lamp, int state)
{
    return VSCFrame::lamp(state, lamp);
}

// Collects the link's signals on the test's thread, where they arrive queued.
class EventLog : public QObject
{
    Q_OBJECT
public:
    // Passing this as the context object makes each lambda run in the log's own thread, so events
    // needs no lock. The price is that entries appear only while the event loop runs, which the
    // QTRY macros see to.
    explicit EventLog(VSCInterface* link)
    {
        // A uchar is formatted by arg() as a number, so key 0x1B is logged as 27.
        connect(link, &VSCInterface::buttonCmd, this,
                [this](uchar key, uchar state) { events << QString("button %1 %2").arg(key).arg(state); });
        connect(link, &VSCInterface::jogWheelCmd, this, [this](uchar v) { events << QString("jog %1").arg(v); });
        connect(link, &VSCInterface::shuttleRingCmd, this,
                [this](uchar v) { events << QString("shuttle %1").arg(v); });
        connect(link, &VSCInterface::standardTBarCmd, this,
                [this](uchar v, uchar range) { events << QString("tbar %1 %2").arg(v).arg(range); });
        connect(link, &VSCInterface::connectionChanged, this,
                [this](int state) { events << QString("connection %1").arg(state); });
    }
    QStringList events;
};

} // namespace

// Qt Test runs each private slot as a test and calls the matching _data slot first, once, to fill
// the rows.
class tst_VSCInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void frames_data();
    void frames();
    void playbackBar_data();
    void playbackBar();
    void rangeBar_data();
    void rangeBar();

    void controls_data();
    void controls();
    void events_data();
    void events();
    void unknownPacketDoesNotConnect();
    void otherSenderIgnoredOnceConnected();
    void lampsGoToThePanel();
    void cameraPage();
    void startStopRepeatedly();

private:
    // Valid only after initTestCase has set m_net, since the net number is part of each address.
    uint32_t ip(int host) const { return loopIp(m_net, 1, host); }
    // The link sits on host 1. Panels in these tests use the same port on other hosts of the net,
    // which works because each address has its own port space.
    CCInfo info() const
    {
        CCInfo i;
        i.localIPv4 = ip(1);
        i.localPort = VSCInterface::DefaultPort;
        i.remotePort = VSCInterface::DefaultPort;
        return i;
    }
    // Starts link, connects the panel with one jog packet.
    void connectPanel(VSCInterface& link, LinkPeer& panel, EventLog& log);

    int m_net = 0;
};

void tst_VSCInterface::initTestCase()
{
    // Qt Test calls this slot before the others, so m_net is set before ip() or info() is used.
    m_net = claimTestNet(146);
}

void tst_VSCInterface::connectPanel(VSCInterface& link, LinkPeer& panel, EventLog& log)
{
    // Set before start, so the short step applies from the beginning of the run.
    link.setWaitStepMs(10);
    link.start(info());
    // The packet below is sent once only, so it must not go out before the link's socket can
    // receive it.
    QTRY_VERIFY_WITH_TIMEOUT(link.isListening(), 5000);
    QVERIFY(panel.bind(ip(20), VSCInterface::DefaultPort));
    panel.send(hex("81 05"), ip(1), VSCInterface::DefaultPort);
    // The connecting packet 81 05 is a valid jog, yet no "jog 5" is expected: it only establishes
    // the connection.
    QTRY_COMPARE_WITH_TIMEOUT(log.events, QStringList{"connection 2"}, 5000);
    QVERIFY(link.isConnected());
    // Lets callers compare the whole log with just the events they cause themselves.
    log.events.clear();
}

void tst_VSCInterface::frames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");
    // The state comes before the lamp in the frame: lamp(2, 26) ends in 02 1A, with 0x1A being 26.
    QTest::newRow("lamp") << VSCFrame::lamp(2, 26) << hex("F0 15 31 04 02 1A F7");
    // The position follows the command bytes, here 06 1E for x 6 and y 30, and the characters
    // start at the tenth byte.
    QTest::newRow("text") << VSCFrame::text("Hi", 6, 30) << hex("F0 15 31 01 00 06 1E 01 00 48 69 F7");
    // The two UTF-8 bytes C3 A9 become one QString character, which must leave as the single
    // Latin-1 byte E9.
    QTest::newRow("text, Latin-1") << VSCFrame::text(QString::fromUtf8("\xC3\xA9"), 0, 0)
                                   << hex("F0 15 31 01 00 00 00 01 00 E9 F7");
    QTest::newRow("clear") << VSCFrame::clearDisplay() << hex("F0 15 31 00 00 F7");
    QTest::newRow("graphics") << VSCFrame::graphics(3, 0, 0x16, 0xEE, 0x7E, 1, 0)
                              << hex("F0 15 31 02 03 00 16 EE 7E 01 00 F7");
    // mid(9, ...) skips the nine bytes before the characters. Asking for 1015 bytes covers 1014
    // characters and the end byte, so one character too many would show up in place of F7.
    QTest::newRow("text cut to 1014") << VSCFrame::text(QString(2000, 'x'), 1, 2).mid(9, 1015)
                                      << QByteArray(1014, 'x') + hex("F7");
    // A line is 38 characters wide: "ab" gains 36 spaces, and the row below loses 12 of its 50.
    // Padding matters because a shorter text then overwrites all of a longer one.
    QTest::newRow("line padded") << VSCFrame::fitLine("ab").toLatin1() << QByteArray("ab") + QByteArray(36, ' ');
    QTest::newRow("line cut") << VSCFrame::fitLine(QString(50, 'y')).toLatin1() << QByteArray(38, 'y');
}

void tst_VSCInterface::frames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    QCOMPARE(frame, expected);
}

void tst_VSCInterface::playbackBar_data()
{
    QTest::addColumn<QList<int>>("args"); // current, start, stop, total
    QTest::addColumn<QList<QByteArray>>("expected");
    // The two border lines do not depend on the frame numbers, so the rows share them.
    const QByteArray top = hex("F0 15 31 02 02 05 57 EA 58 01 01 F7");
    const QByteArray bottom = hex("F0 15 31 02 02 05 62 EA 63 01 01 F7");
    // The expected x values fit 6 + frame * 228 / total, rounded down. Start 100 gives 6 + 22 = 28
    // (1C), stop 900 gives 6 + 205 = 211 (D3) and current 500 gives 6 + 114 = 120 (78). The last
    // frame marks the current position, with 77 being one less than its first x.
    QTest::newRow("middle") << QList<int>{500, 100, 900, 1000}
                            << QList<QByteArray>{hex("F0 15 31 02 02 1C 5A D3 60 01 01 F7"), top, bottom,
                                                 hex("F0 15 31 02 01 78 57 77 63 02 00 F7")};
    // Current 5000 is held at the total of 1000, so its mark lies at 6 + 228 = 234 (EA), just past
    // the bar's end at E9.
    QTest::newRow("current past total stays at the end")
        << QList<int>{5000, 0, 999, 1000}
        << QList<QByteArray>{hex("F0 15 31 02 02 06 5A E9 60 01 01 F7"), top, bottom,
                             hex("F0 15 31 02 01 EA 57 E9 63 02 00 F7")};
    // A total of 0 must give an empty list, as there is nothing to scale by.
    QTest::newRow("no frames") << QList<int>{0, 0, 0, 0} << QList<QByteArray>{};
}

void tst_VSCInterface::playbackBar()
{
    QFETCH(QList<int>, args);
    QFETCH(QList<QByteArray>, expected);
    QCOMPARE(VSCFrame::playbackBar(args[0], args[1], args[2], args[3]), expected);
}

void tst_VSCInterface::rangeBar_data()
{
    QTest::addColumn<QList<int>>("args"); // start, stop, total
    QTest::addColumn<QList<QByteArray>>("expected");
    // Frames 0 to 999 of 1000 map to x 6 (06) and 6 + 227 = 233 (E9), the full width of the bar.
    const QByteArray full = hex("F0 15 31 02 02 06 5A E9 60 01 01 F7");
    QTest::newRow("whole range") << QList<int>{0, 999, 1000} << QList<QByteArray>{full};
    // The full bar is drawn first, then the parts outside the marks with a last parameter of 0
    // instead of 1. Start 100 maps to 28, so the left part ends at 27 (1B); stop 900 maps to 211,
    // so the right part begins at 212 (D4).
    QTest::newRow("both marks") << QList<int>{100, 900, 1000}
                                << QList<QByteArray>{full, hex("F0 15 31 02 02 06 5A 1B 60 01 00 F7"),
                                                     hex("F0 15 31 02 02 D4 5A E9 60 01 00 F7")};
    // 2 * 228 / 1000 rounds down to 0, so the start falls on the bar's first x and no left part is
    // drawn.
    QTest::newRow("start too small to show") << QList<int>{2, 999, 1000} << QList<QByteArray>{full};
    // 997 * 228 / 1000 rounds down to 227, the same x as the last frame 999, so no right part is
    // drawn.
    QTest::newRow("stop next to the end") << QList<int>{0, 997, 1000} << QList<QByteArray>{full};
    QTest::newRow("no frames") << QList<int>{0, 0, 0} << QList<QByteArray>{};
}

void tst_VSCInterface::rangeBar()
{
    QFETCH(QList<int>, args);
    QFETCH(QList<QByteArray>, expected);
    QCOMPARE(VSCFrame::rangeBar(args[0], args[1], args[2]), expected);
}

void tst_VSCInterface::controls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    // 20 speeds in the table throughout.
    QTest::newRow("preset key 1") << "preset" << 1 << 10;
    // The ten keys take indexes 10 to 19 here: key 9 gives 9 + 9 = 18, and key 0 counts as ten and
    // gives 19.
    QTest::newRow("preset key 9") << "preset" << 9 << 18;
    QTest::newRow("preset key 0 is the tenth") << "preset" << 0 << 19;
    QTest::newRow("key 10 is no preset") << "preset" << 10 << -1;
    QTest::newRow("jog 0x01 forward") << "jog" << 0x01 << 1;
    // The low seven bits are a signed number: 0x7F is 127 - 128 = -1, and 0x40 is 64 - 128 = -64.
    QTest::newRow("jog 0x7F one back") << "jog" << 0x7F << -1;
    QTest::newRow("jog 0x40 farthest back") << "jog" << 0x40 << -64;
    QTest::newRow("jog high bit ignored") << "jog" << 0x81 << 1;
    // By the seven-bit rule 0x72 would be -14, but this one value is expected as -13, while its
    // neighbour 0x71 stays -15.
    QTest::newRow("shuttle 0x72 taken as -13") << "shuttle" << 0x72 << -13;
    QTest::newRow("shuttle 0x71") << "shuttle" << 0x71 << -15;
    // The direction is dropped and 6 is added to the distance: 3 gives 9, and -13 gives 19.
    QTest::newRow("shuttle speed forward 3") << "shuttleSpeed" << 3 << 9;
    QTest::newRow("shuttle speed back 13") << "shuttleSpeed" << -13 << 19;
    QTest::newRow("T-bar at the top") << "tbar" << 63 << 20;
    // 31 * 20 / 63 is 9.84, rounded down to 9.
    QTest::newRow("T-bar half way") << "tbar" << 31 << 9;
}

void tst_VSCInterface::controls()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(int, expected);
    // The table's control name selects the function. A name that matches none of the four falls
    // through to the T-bar.
    int got = 0;
    if (control == "preset")
        got = VSCControls::presetSpeedIndex(value, 20);
    else if (control == "jog")
        got = VSCControls::jogStep(uchar(value));
    else if (control == "shuttle")
        got = VSCControls::shuttleOffset(uchar(value));
    else if (control == "shuttleSpeed")
        got = VSCControls::shuttleSpeedIndex(value, 20);
    else
        got = VSCControls::tbarSpeedIndex(uchar(value), VSCInterface::TBarRange, 20);
    QCOMPARE(got, expected);
}

void tst_VSCInterface::events_data()
{
    QTest::addColumn<QList<QByteArray>>("packets");
    QTest::addColumn<QStringList>("expected");
    // Only the second of two equal presses is expected, because the first key 26 after a
    // connection is swallowed. Key 27 below has no such exception.
    QTest::newRow("first key 26 after connection dropped") << QList<QByteArray>{hex("80 00 1A"), hex("80 00 1A")}
                                                           << QStringList{"button 26 0"};
    QTest::newRow("first key 27 handled") << QList<QByteArray>{hex("80 00 1B")} << QStringList{"button 27 0"};
    // A release with no press before it is reported; after a press of the same key, as in the next
    // row, it is not. So one push of a key yields one event whether or not its press arrived.
    QTest::newRow("release right after connection") << QList<QByteArray>{hex("80 01 1B")}
                                                    << QStringList{"button 27 1"};
    QTest::newRow("press then release gives one")
        << QList<QByteArray>{hex("80 00 1B"), hex("80 01 1B")} << QStringList{"button 27 0"};
    QTest::newRow("release after release") << QList<QByteArray>{hex("80 01 1B"), hex("80 01 1C")}
                                           << QStringList{"button 27 1", "button 28 1"};
    // State 02 neither produces an event nor counts as a press, so the release after it is still
    // reported.
    QTest::newRow("other button states silent") << QList<QByteArray>{hex("80 02 1B"), hex("80 01 1B")}
                                                << QStringList{"button 27 1"};
    // Signals carry the raw bytes: 0x7F arrives as 127 and 0x72 as 114. Turning them into signed
    // steps is left to VSCControls. The shuttle packet also shows that a third byte is accepted
    // there.
    QTest::newRow("jog, shuttle, T-bar") << QList<QByteArray>{hex("81 7F"), hex("82 72 00"), hex("83 3F")}
                                         << QStringList{"jog 127", "shuttle 114", "tbar 63 63"};
    QTest::newRow("button without its key") << QList<QByteArray>{hex("80 00")} << QStringList{};
    QTest::newRow("four-byte button") << QList<QByteArray>{hex("80 00 1B 00")} << QStringList{};
    QTest::newRow("one byte") << QList<QByteArray>{hex("81")} << QStringList{};
    QTest::newRow("unknown type") << QList<QByteArray>{hex("85 01 1B"), hex("7F 01")} << QStringList{};
}

void tst_VSCInterface::events()
{
    QFETCH(QList<QByteArray>, packets);
    QFETCH(QStringList, expected);
    VSCInterface link;
    EventLog log(&link);
    LinkPeer panel;
    // The log is already attached at this point, so it sees the connection event that connectPanel
    // waits for.
    connectPanel(link, panel, log);
    // A failed check inside connectPanel returns only from that helper, so each caller has to stop
    // here itself.
    if (QTest::currentTestFailed())
        return;
    for (const QByteArray& p : packets)
        panel.send(p, ip(1), VSCInterface::DefaultPort);
    // The shuttle packet marks the end: everything before it was handled.
    panel.send(hex("82 55"), ip(1), VSCInterface::DefaultPort);
    // 0x55 is 85. For rows that expect silence this is the only entry, which proves the packets
    // were ignored and not merely late.
    expected << "shuttle 85";
    QTRY_COMPARE_WITH_TIMEOUT(log.events, expected, 5000);
    link.stop();
}

void tst_VSCInterface::unknownPacketDoesNotConnect()
{
    VSCInterface link;
    EventLog log(&link);
    link.setWaitStepMs(10);
    link.start(info());
    QTRY_VERIFY_WITH_TIMEOUT(link.isListening(), 5000);
    LinkPeer panel;
    QVERIFY(panel.bind(ip(21), VSCInterface::DefaultPort));
    // Neither an unknown event nor one no panel sends (a button without its
    // key, a jog of four bytes) makes its sender the panel.
    LinkPeer impostor;
    QVERIFY(impostor.bind(ip(22), VSCInterface::DefaultPort));
    // Sent from a different address than the panel's, so that a wrong connection would also show
    // in remoteAddressText below.
    impostor.send(hex("80 00"), ip(1), VSCInterface::DefaultPort);
    impostor.send(hex("81 01 00 00"), ip(1), VSCInterface::DefaultPort);
    panel.send(hex("85 00"), ip(1), VSCInterface::DefaultPort);
    // Had any of those connected, this jog would be decoded instead of connecting.
    panel.send(hex("81 01"), ip(1), VSCInterface::DefaultPort);
    panel.send(hex("81 02"), ip(1), VSCInterface::DefaultPort);
    // The first jog connects and is not logged; the second is logged as "jog 2". A "jog 1" here
    // would mean that an earlier packet had connected the panel.
    QTRY_COMPARE_WITH_TIMEOUT(log.events, (QStringList{"connection 2", "jog 2"}), 5000);
    QCOMPARE(link.remoteAddressText(), QHostAddress(ip(21)).toString());
    QCOMPARE(link.remotePort(), VSCInterface::DefaultPort);
    link.stop();
}

void tst_VSCInterface::otherSenderIgnoredOnceConnected()
{
    VSCInterface link;
    EventLog log(&link);
    LinkPeer panel;
    connectPanel(link, panel, log);
    if (QTest::currentTestFailed())
        return;
    LinkPeer stranger;
    // The address alone differs from the panel's net host 20; both packets are well formed, so
    // only their sender can be the reason to ignore them.
    QVERIFY(stranger.bind(ip(30)));
    stranger.send(hex("80 00 1B"), ip(1), VSCInterface::DefaultPort);
    stranger.send(hex("81 01"), ip(1), VSCInterface::DefaultPort);
    // The stranger uses another socket than the panel, so its packets get time to arrive before
    // the closing one is sent.
    QTest::qWait(100);
    panel.send(hex("82 55"), ip(1), VSCInterface::DefaultPort);
    QTRY_COMPARE_WITH_TIMEOUT(log.events, QStringList{"shuttle 85"}, 5000);
    link.stop();
}

// Nothing leaves before a panel is known; once it is, the lamps arrive in
// order, and stopping darkens the panel before the thread ends.
void tst_VSCInterface::lampsGoToThePanel()
{
    VSCInterface link;
    EventLog log(&link);
    link.setLamp(5, 2); // before start: dropped with the session
    LinkPeer panel;
    link.setWaitStepMs(10);
    link.start(info());
    link.setLamp(6, 2); // no panel yet: nowhere to go
    QTRY_VERIFY_WITH_TIMEOUT(link.isListening(), 5000);
    QVERIFY(panel.bind(ip(22), VSCInterface::DefaultPort));
    panel.send(hex("81 05"), ip(1), VSCInterface::DefaultPort);
    QTRY_COMPARE_WITH_TIMEOUT(log.events, QStringList{"connection 2"}, 5000);

    // Lamps 5 and 6 set earlier must not appear: the comparison below covers every frame from the
    // connection on, so a late one would be extra.
    link.initLamps();
    QList<QByteArray> expected;
    for (int lamp : {10, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0})
        expected << lampFrame(lamp, 3);
    expected << lampFrame(23, 0) << lampFrame(24, 0) << lampFrame(25, 0) << lampFrame(26, 1);
    for (int lamp = 27; lamp <= 31; ++lamp)
        expected << lampFrame(lamp, 3);
    // Mode 1 puts lamp 28 in state 2 and lamps 29 and 30 in state 3. The save call yields lamps 22
    // and 23, and the mark call lamp 25, in the order of the calls.
    link.setModeLamps(1);
    link.setSaveLamps(true, false);
    link.setMarkLamp(1, true);
    expected << lampFrame(28, 2) << lampFrame(29, 3) << lampFrame(30, 3) << lampFrame(22, 0) << lampFrame(23, 2)
             << lampFrame(25, 2);
    // This text closes the sequence. receiveUntil returns the frames before it, without the text
    // itself.
    link.writeText("#end", 0, 0);
    QCOMPARE(panel.receiveUntil(VSCFrame::text("#end", 0, 0)), expected);

    // stop must wait for the run to end, since isRunning and state are checked straight after it.
    link.stop();
    QVERIFY(!link.isRunning());
    QCOMPARE(link.state(), 0);
    expected = {VSCFrame::clearDisplay()};
    for (int lamp = 22; lamp <= 35; ++lamp)
        expected << lampFrame(lamp, 0);
    expected << lampFrame(10, 0) << lampFrame(11, 0);
    // Sent before stop returned, so all of it is already here.
    QCOMPARE(panel.receiveAll(50), expected);
}

void tst_VSCInterface::cameraPage()
{
    VSCInterface link;
    EventLog log(&link);
    LinkPeer panel;
    connectPanel(link, panel, log);
    if (QTest::currentTestFailed())
        return;
    link.setCameraNames({"127.0.0.5 (left)", "127.0.0.6 (right)"});
    link.showCameraPage(1, "Rec", "Armed");
    // Camera index 1 is the second one: lamp 33 gets state 2, lamp 32 state 3, and lamps 34 and
    // 35, with no name entry, state 0. The clear comes first, as it would wipe anything drawn
    // before it.
    QList<QByteArray> expected{VSCFrame::clearDisplay(), lampFrame(32, 3), lampFrame(33, 2), lampFrame(34, 0),
                               lampFrame(35, 0),
                               VSCFrame::graphics(3, 0, 0, 0xEE, 0x13, 1, 0),
                               VSCFrame::graphics(3, 0, 0x16, 0xEE, 0x7E, 1, 0),
                               VSCFrame::graphics(3, 5, 0x59, 0xEA, 0x61, 1, 0),
                               VSCFrame::text(VSCFrame::fitLine("CAM2 - 127.0.0.6 (right)"), 6, 7),
                               VSCFrame::text(VSCFrame::fitLine("Rec"), 6, 30),
                               VSCFrame::text(VSCFrame::fitLine("Armed"), 6, 42)};
    link.writeText("#end", 0, 0);
    QCOMPARE(panel.receiveUntil(VSCFrame::text("#end", 0, 0)), expected);
    // A camera without a name entry shows an empty name.
    link.showCameraPage(3, QString(), QString());
    link.writeText("#end", 0, 0);
    const QList<QByteArray> page = panel.receiveUntil(VSCFrame::text("#end", 0, 0));
    // One clear, four lamps, three graphics and three texts make 11 frames, so index 8 is the
    // first text line.
    QCOMPARE(page.size(), 11);
    QCOMPARE(page.at(8), VSCFrame::text(VSCFrame::fitLine("CAM4 - "), 6, 7));
    link.stop();
}

void tst_VSCInterface::startStopRepeatedly()
{
    VSCInterface link;
    EventLog log(&link);
    link.setWaitStepMs(5);
    LinkPeer panel;
    QVERIFY(panel.bind(ip(23), VSCInterface::DefaultPort));
    for (int i = 0; i < 25; ++i) {
        link.start(info());
        QVERIFY(link.isRunning());
        // State is 1 from start until a panel connects, 2 while connected and 0 after stop.
        QCOMPARE(link.state(), 1);
        // Rounds 0, 5, 10, 15 and 20 go as far as a connection. The others stop at once, possibly
        // before the link is listening, so stop is tried in both phases.
        if (i % 5 == 0) {
            QTRY_VERIFY_WITH_TIMEOUT(link.isListening(), 5000);
            panel.send(hex("81 01"), ip(1), VSCInterface::DefaultPort);
            QTRY_VERIFY_WITH_TIMEOUT(link.isConnected(), 5000);
        }
        link.stop();
        QVERIFY(link.isFinished());
        QCOMPARE(link.state(), 0);
    }
    // Started again without a stop in between: the old run ends first.
    link.start(info());
    // The test returns with this run still active, which leaves ending it to the link's
    // destructor.
    link.start(info());
    QVERIFY(link.isRunning());
}

// Both Q_OBJECT classes are defined in this source file, so the moc output has to be included
// below them.
QTEST_MAIN(tst_VSCInterface)
#include "tst_VSCInterface.moc"
