/*
 * Drives the camera side of a small register protocol in two layers. Most checks feed byte strings
 * straight into a CVRegisterTable and compare the reply, echo, accepted writes and subscriber
 * slots, so they need no sockets. The last two run a CVInterface with LinkPeer objects as remote
 * hosts; in the round trip a WriteLog takes or refuses the writes. There the order matters: the
 * link must be listening before anything is sent to it, and a peer must subscribe before it can
 * read registers or write.
 */
#include "CVInterface.h"
#include "LinkPeer.h"
#include "TestNet.h"

#include <QtTest>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Puts the four-byte header ("Wa" and two zero bytes) before the records. A record is a two-byte
// id, high byte first, an operation, a data length and that many bytes: 00 20 01 02 01 80 sets
// (01) register 32 to two bytes. Operation 02 asks for a value and 04 marks an answer or echo. An
// empty argument gives the bare header, to which records built elsewhere are appended.
QByteArray wa(const char* records)
{
    return hex("57 61 00 00") + hex(records);
}

void publish(CVRegisterTable& table)
{
    const QByteArray model("KX-9");
    table.setRegister(10, model.constData(), uchar(model.size()));
    const float saturation = 5.9f;
    table.setRegister(44, &saturation, 2);
}

class WriteLog : public QObject
{
    Q_OBJECT
public:
    // Stands for the main window: a write is applied unless its first byte
    // is 0xEE.
    explicit WriteLog(CVInterface* link)
    {
        connect(link, &CVInterface::registerSet, this, [this, link](short id, const QByteArray& data, uchar length) {
            events << QString("set %1 %2 %3").arg(id).arg(QString(data.toHex(' '))).arg(length);
            // The cast matters where char is signed: byte 0xEE would read as -18 and never equal
            // 0xEE, so no write would be refused. The data must hold at least one byte, since
            // at(0) has no answer for an empty array.
            link->confirmWrite(id, uint8_t(data.at(0)) != 0xEE);
        });
        connect(link, &CVInterface::connectionChanged, this,
                [this](int state) { events << QString("connection %1").arg(state); });
    }
    QStringList events;
};

} // namespace

class tst_CVInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void publication_data();
    void publication();
    void packets_data();
    void packets();
    void replyStaysBelow1024();
    void arbitraryPacketsStayInBounds();

    void gatewayRoundTrip();
    void startStopRepeatedly();

private:
    uint32_t ip(int host) const { return loopIp(m_net, 1, host); }
    CCInfo info() const
    {
        CCInfo i;
        i.localIPv4 = ip(1);
        i.localPort = CVInterface::DefaultPort;
        i.remotePort = CVInterface::DefaultPort;
        return i;
    }

    int m_net = 0;
};

void tst_CVInterface::initTestCase()
{
    m_net = claimTestNet(149);
}

void tst_CVInterface::publication_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("value"); // host bytes handed to setRegister
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QByteArray>("stored");
    auto f = [](float v) { return QByteArray(reinterpret_cast<const char*>(&v), sizeof v); };
    auto u16 = [](uint16_t v) { return QByteArray(reinterpret_cast<const char*>(&v), sizeof v); };
    QTest::newRow("camera name") << 11 << QByteArray("left") << true << QByteArray("left");
    // u16 passes the value in the host's byte order, and the table must keep it high byte first:
    // 1080 is 0x0438, stored as 04 38.
    QTest::newRow("height u16 big-endian") << 16 << u16(1080) << true << hex("04 38");
    QTest::newRow("register 18 one byte") << 18 << hex("00") << true << hex("00");
    // Float values are kept here as signed 16-bit counts of 1/256: 1.5 * 256 = 384 = 0x0180, and
    // -0.5 * 256 = -128 = 0xFF80.
    QTest::newRow("gain 1.5") << 32 << f(1.5f) << true << hex("01 80");
    QTest::newRow("offset -0.5") << 37 << f(-0.5f) << true << hex("FF 80");
    // 0.2 * 256 = 51.2 becomes 51 = 0x33. The next row tells truncation from rounding: -0.0039 *
    // 256 is about -0.998, which gives 0, while rounding to nearest would give FF FF.
    QTest::newRow("truncated toward zero") << 40 << f(0.2f) << true << hex("00 33");
    QTest::newRow("negative truncated toward zero") << 39 << f(-0.0039f) << true << hex("00 00");
    QTest::newRow("too large saturates") << 64 << f(500.0f) << true << hex("7F FF");
    QTest::newRow("41 stored, not readable") << 41 << f(1.0f) << false << QByteArray();
    QTest::newRow("no such register") << 12 << hex("01 02") << false << QByteArray();
    QTest::newRow("beyond the table") << 200 << f(1.0f) << false << QByteArray();
}

void tst_CVInterface::publication()
{
    QFETCH(int, id);
    QFETCH(QByteArray, value);
    QFETCH(bool, readable);
    QFETCH(QByteArray, stored);
    CVRegisterTable table;
    table.setRegister(short(id), value.constData(), uchar(value.size()));
    QByteArray got;
    QCOMPARE(table.readRegister(id, &got), readable);
    if (readable)
        QCOMPARE(got, stored);
}

void tst_CVInterface::packets_data()
{
    QTest::addColumn<bool>("subscribed"); // the sender, 192.168.1.10, subscribed before the packet
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("echo");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QStringList>("subscribers"); // the non-empty slots after the packet
    const QStringList gateway{"1 192.168.1.10:22113"};
    QTest::newRow("get version") << false << wa("00 00 02 00") << wa("00 00 04 02 01 00") << QByteArray()
                                 << QStringList() << QStringList();
    QTest::newRow("subscribe") << false << wa("00 01 01 06 C0 A8 01 0A 56 61") << QByteArray()
                               << wa("00 01 04 06 C0 A8 01 0A 56 61") << QStringList() << gateway;
    QTest::newRow("subscriber with five bytes") << false << wa("00 01 01 05 C0 A8 01 0A 56") << QByteArray()
                                                << QByteArray() << QStringList() << QStringList();
    // Outside the protocol: strangers read only the version, write nothing,
    // and a subscription names the sender's own address.
    QTest::newRow("stranger reads a value") << false << wa("00 0A 02 00 00 01 02 00") << QByteArray()
                                            << QByteArray() << QStringList() << QStringList();
    QTest::newRow("stranger writes the gain") << false << wa("00 20 01 02 01 80") << QByteArray() << QByteArray()
                                              << QStringList() << QStringList();
    QTest::newRow("stranger renames the camera") << false << wa("00 0B 01 03 61 62 63") << QByteArray()
                                                 << QByteArray() << QStringList() << QStringList();
    QTest::newRow("subscribe a third party") << false << wa("00 01 01 06 C0 A8 01 63 56 61") << QByteArray()
                                             << QByteArray() << QStringList() << QStringList();
    // The address is the sender's own here; it is the slot that is refused. A first subscription
    // has to go through slot 1.
    QTest::newRow("stranger takes slot 2") << false << wa("00 02 01 06 C0 A8 01 0A 56 61") << QByteArray()
                                           << QByteArray() << QStringList() << QStringList();
    // Records take effect in order, so the write is already judged as coming from a subscriber. It
    // shows up in writes but not in the echo, which holds the subscription alone.
    QTest::newRow("subscribe, then write in the same packet")
        << false << wa("00 01 01 06 C0 A8 01 0A 56 61 00 20 01 02 01 80") << QByteArray()
        << wa("00 01 04 06 C0 A8 01 0A 56 61") << QStringList{"32 01 80"} << gateway;
    QTest::newRow("gateway points slot 3 at a third party")
        << true << wa("00 03 01 06 0A 00 00 09 00 35") << QByteArray() << QByteArray() << QStringList() << gateway;
    // 0x1388 is 5000. The address has to match the sender but the port may differ, so one host can
    // hold several slots.
    QTest::newRow("gateway takes slot 3 on another port")
        << true << wa("00 03 01 06 C0 A8 01 0A 13 88") << QByteArray() << wa("00 03 04 06 C0 A8 01 0A 13 88")
        << QStringList() << (QStringList(gateway) << "3 192.168.1.10:5000");
    QTest::newRow("gateway clears its slot") << true << wa("00 01 01 06 00 00 00 00 00 00") << QByteArray()
                                             << wa("00 01 04 06 00 00 00 00 00 00") << QStringList()
                                             << QStringList();
    // Value writes are echoed only once the camera has taken them.
    QTest::newRow("gain 1.5") << true << wa("00 20 01 02 01 80") << QByteArray() << QByteArray()
                              << QStringList{"32 01 80"} << gateway;
    QTest::newRow("height with 3 bytes") << true << wa("00 10 01 03 04 38 00") << QByteArray() << QByteArray()
                                         << QStringList() << gateway;
    QTest::newRow("name") << true << wa("00 0B 01 03 61 62 63") << QByteArray() << QByteArray()
                          << QStringList{"11 61 62 63"} << gateway;
    // 0xE4 followed by 0x6D is not valid UTF-8. The bytes pass through as they came; the rows
    // below refuse control and zero bytes, not bytes above 0x7F.
    QTest::newRow("name in Latin-1") << true << wa("00 0B 01 03 43 E4 6D") << QByteArray() << QByteArray()
                                     << QStringList{"11 43 e4 6d"} << gateway;
    QTest::newRow("name with a control byte") << true << wa("00 0B 01 03 61 0A 63") << QByteArray()
                                              << QByteArray() << QStringList() << gateway;
    QTest::newRow("name with a zero byte") << true << wa("00 0B 01 03 61 00 63") << QByteArray() << QByteArray()
                                           << QStringList() << gateway;
    QTest::newRow("empty name") << true << wa("00 0B 01 00") << QByteArray() << QByteArray() << QStringList()
                                << gateway;
    QTest::newRow("name longer than the camera holds")
        << true << wa("00 0B 01 80") + QByteArray(128, 'n') << QByteArray() << QByteArray() << QStringList()
        << gateway;
    QTest::newRow("get 10 and set 44") << true << wa("00 0A 02 00 00 2C 01 02 00 C0")
                                       << wa("00 0A 04 04 4B 58 2D 39") << QByteArray() << QStringList{"44 00 c0"}
                                       << gateway;
    QTest::newRow("get of empty and unknown ids") << true << wa("00 0C 02 00 00 29 02 00 01 00 02 00")
                                                  << QByteArray() << QByteArray() << QStringList() << gateway;
    // The id is 0x0100 = 256. If the high byte were dropped it would read as id 0 and the version
    // would be answered.
    QTest::newRow("id as received, high byte set") << true << wa("01 00 02 00") << QByteArray() << QByteArray()
                                                   << QStringList() << gateway;
    QTest::newRow("write to 41 ignored") << true << wa("00 29 01 02 01 00") << QByteArray() << QByteArray()
                                         << QStringList() << gateway;
    // Operation 04 is stepped over by its length, 4 + 2 bytes, so the version request behind it is
    // still found and answered.
    QTest::newRow("other operations skipped") << true << wa("00 20 04 02 01 80 00 00 02 00")
                                              << wa("00 00 04 02 01 00") << QByteArray() << QStringList()
                                              << gateway;
    // The second record claims four data bytes and two are left. The walk stops there without a
    // write, but the answer already gathered from the first record is still given.
    QTest::newRow("record past the end ends the walk")
        << true << wa("00 00 02 00 00 20 01 04 01 80") << wa("00 00 04 02 01 00") << QByteArray() << QStringList()
        << gateway;
    QTest::newRow("header of a record cut off") << true << wa("00 00 02 00 00 20") << wa("00 00 04 02 01 00")
                                                << QByteArray() << QStringList() << gateway;
    QTest::newRow("not a Wa packet") << true << hex("57 62 00 00 00 00 02 00") << QByteArray() << QByteArray()
                                     << QStringList() << gateway;
    QTest::newRow("marker only") << true << hex("57 61") << QByteArray() << QByteArray() << QStringList()
                                 << gateway;
}

void tst_CVInterface::packets()
{
    QFETCH(bool, subscribed);
    QFETCH(QByteArray, packet);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, echo);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, subscribers);
    const uint32_t sender = 0xC0A8010A;
    CVRegisterTable table;
    publish(table);
    if (subscribed) {
        const QByteArray subscribe = wa("00 01 01 06 C0 A8 01 0A 56 61");
        QVERIFY(!table.handlePacket(subscribe.constData(), subscribe.size(), sender).setEcho.isEmpty());
    }
    // Exactly the received bytes on the heap: a read past them is caught by
    // the sanitizers.
    std::unique_ptr<char[]> copy(new char[size_t(packet.size())]);
    memcpy(copy.get(), packet.constData(), size_t(packet.size()));
    const CVPacketResult result = table.handlePacket(copy.get(), packet.size(), sender);
    QCOMPARE(result.getReply, reply);
    QCOMPARE(result.setEcho, echo);
    QStringList got;
    for (const auto& w : result.writes)
        got << QString("%1 %2").arg(w.id).arg(QString(w.data.toHex(' ')));
    QCOMPARE(got, writes);
    QStringList taken;
    const QList<CVSubscriber> list = table.subscribers();
    // Slots are numbered from 1 in the expected text and in record ids, while the list starts at
    // 0. A slot counts as taken when either its address or its port is set.
    for (int i = 0; i < list.size(); ++i)
        if (list[i].ipv4 || list[i].port)
            taken << QString("%1 %2:%3").arg(i + 1).arg(QHostAddress(list[i].ipv4).toString()).arg(list[i].port);
    QCOMPARE(taken, subscribers);
}

void tst_CVInterface::replyStaysBelow1024()
{
    CVRegisterTable table;
    const QByteArray longName(255, 'n');
    table.setRegister(11, longName.constData(), 255);
    QByteArray packet = wa("00 01 01 06 C0 A8 01 0A 56 61");
    for (int i = 0; i < 6; ++i)
        packet += hex("00 0B 02 00");
    const CVPacketResult result = table.handlePacket(packet.constData(), packet.size(), 0xC0A8010A);
    // Each answer is 4 + 255 = 259 bytes. Header and three answers make 781; a fourth would make
    // 1040 and break the limit, so three of the six requests go unanswered.
    QCOMPARE(result.getReply.size(), 4 + 3 * 259);
}

// Seeded noise shaped like "Wa" packets: every walk must stay inside the
// bytes given (the sanitizer builds check) and every answer below 1024.
void tst_CVInterface::arbitraryPacketsStayInBounds()
{
    CVRegisterTable table;
    publish(table);
    QRandomGenerator random(20261217);
    for (int i = 0; i < 3000; ++i) {
        const int length = int(random.bounded(64));
        std::unique_ptr<char[]> packet(new char[size_t(qMax(length, 1))]);
        for (int b = 0; b < length; ++b)
            packet[size_t(b)] = char(random.bounded(256));
        if (length >= 2 && random.bounded(4) != 0) {
            packet[0] = 'W';
            packet[1] = 'a';
        }
        // Small ids and lengths, so records line up often enough to matter.
        for (int b = 4; b + 3 < length; b += 4) {
            // Operations become 1 or 2 and lengths 0 to 7. Data lengths that are no multiple of 4
            // shift the walk off this grid, so later headers can be read from raw noise too.
            packet[size_t(b)] = 0;
            packet[size_t(b + 2)] = char(1 + random.bounded(2));
            packet[size_t(b + 3)] = char(random.bounded(8));
        }
        const CVPacketResult result = table.handlePacket(packet.get(), length, 0xC0A8010A);
        QVERIFY(result.getReply.size() < CVRegisterTable::MaxPacketSize);
        QVERIFY(result.setEcho.size() < CVRegisterTable::MaxPacketSize);
    }
}

void tst_CVInterface::gatewayRoundTrip()
{
    CVInterface link;
    WriteLog log(&link);
    const QByteArray model("KX-9");
    link.setRegister(10, model.constData(), uchar(model.size()));
    link.setWaitStepMs(10);
    link.start(info());
    // start() may return before the socket is open. A datagram sent too early would be lost, and
    // nothing here sends it again.
    QTRY_VERIFY_WITH_TIMEOUT(link.isListening(), 5000);
    LinkPeer gateway;
    QVERIFY(gateway.bind(ip(20)));

    // Before subscribing a gateway learns the version and nothing else, and
    // does not connect.
    gateway.send(wa("00 00 02 00 00 0A 02 00"), ip(1), CVInterface::DefaultPort);
    QCOMPARE(gateway.receive(), wa("00 00 04 02 01 00"));
    QCOMPARE(link.state(), 1);

    // A host that is not the gateway cannot subscribe it on its behalf, nor
    // write anything while nobody has subscribed.
    LinkPeer stranger;
    QVERIFY(stranger.bind(ip(21)));
    // Asks for slot 1 with the other host's address and adds a write of 500 (0x01F4) to register
    // 20. Both peers are checked for silence, since an echo could go to the named address as well
    // as to the sender.
    stranger.send(wa("") + subscribeRecord(1, ip(20), gateway.port()) + hex("00 14 01 02 01 F4"), ip(1),
                  CVInterface::DefaultPort);
    QCOMPARE(stranger.receive(200), QByteArray());
    QCOMPARE(gateway.receive(200), QByteArray());
    QCOMPARE(link.state(), 1);
    QVERIFY(log.events.isEmpty());

    gateway.send(wa("") + subscribeRecord(1, ip(20), gateway.port()), ip(1), CVInterface::DefaultPort);
    // The replace() call binds to the record alone, so index 2 is its operation byte: the echo is
    // the request with 01 turned into 04.
    QCOMPARE(gateway.receive(), wa("") + subscribeRecord(1, ip(20), gateway.port()).replace(2, 1, "\x04"));
    QTRY_COMPARE_WITH_TIMEOUT(log.events, QStringList{"connection 2"}, 5000);
    QCOMPARE(link.remoteAddressText(), QHostAddress(ip(20)).toString());

    // Someone else on the network is not the gateway.
    stranger.send(wa("00 20 01 02 00 00"), ip(1), CVInterface::DefaultPort);
    QCOMPARE(stranger.receive(200), QByteArray());

    // One packet brings two answers: the version reply and the echo of the write, which waits for
    // confirmWrite(). They arrive as separate datagrams and their order is left open, hence
    // contains() below.
    gateway.send(wa("00 20 01 02 01 80 00 00 02 00"), ip(1), CVInterface::DefaultPort);
    // The echo follows the window's confirmation.
    QTRY_COMPARE_WITH_TIMEOUT(log.events, (QStringList{"connection 2", "set 32 01 80 2"}), 5000);
    const QList<QByteArray> answers = gateway.receiveAll();
    QCOMPARE(answers.size(), 2);
    QVERIFY(answers.contains(wa("00 00 04 02 01 00")));
    QVERIFY(answers.contains(wa("00 20 04 02 01 80")));

    // A refused write is neither echoed nor kept: a get answers the value
    // the camera has.
    gateway.send(wa("00 20 01 02 EE 00"), ip(1), CVInterface::DefaultPort);
    QTRY_COMPARE_WITH_TIMEOUT(log.events.size(), 3, 5000);
    QCOMPARE(gateway.receiveAll(), QList<QByteArray>());
    gateway.send(wa("00 20 02 00"), ip(1), CVInterface::DefaultPort);
    QCOMPARE(gateway.receive(), wa("00 20 04 02 01 80"));

    // A subscriber (another port of the gateway's host) nobody listens on
    // any more: every echo to it bounces, and the link goes on answering
    // the gateway.
    uint16_t deafPort = 0;
    {
        // Port 0 lets the system pick a free port. The socket closes at the end of the block,
        // leaving a port number that nobody listens on.
        QUdpSocket gone;
        QVERIFY(gone.bind(QHostAddress(ip(20)), 0));
        deafPort = gone.localPort();
    }
    gateway.send(wa("") + subscribeRecord(2, ip(20), deafPort), ip(1), CVInterface::DefaultPort);
    // Takes the subscription's echo off the queue, or the first receive() in the loop would return
    // it instead of the gain echo.
    QVERIFY(!gateway.receive().isEmpty());
    for (int i = 0; i < 3; ++i) {
        gateway.send(wa("00 20 01 02 01 40"), ip(1), CVInterface::DefaultPort);
        // Three events are logged so far: the connection, the accepted write and the refused one.
        // Filling slot 2 adds none, so the first pass waits for 4 and the last for 6.
        QTRY_COMPARE_WITH_TIMEOUT(log.events.size(), 4 + i, 5000);
        QCOMPARE(gateway.receive(), wa("00 20 04 02 01 40"));
    }
    QVERIFY(link.isListening());
    gateway.send(wa("00 0A 02 00"), ip(1), CVInterface::DefaultPort);
    QCOMPARE(gateway.receive(), wa("00 0A 04 04 4B 58 2D 39"));

    link.stop();
    QCOMPARE(link.state(), 0);
    QCOMPARE(link.registers().subscribers().first().ipv4, 0u);
    // The register table survives the stop.
    QByteArray stored;
    QVERIFY(link.registers().readRegister(32, &stored));
    QCOMPARE(stored, hex("01 40"));
}

void tst_CVInterface::startStopRepeatedly()
{
    CVInterface link;
    link.setWaitStepMs(5);
    LinkPeer gateway;
    QVERIFY(gateway.bind(ip(22)));
    for (int i = 0; i < 25; ++i) {
        link.start(info());
        QVERIFY(link.isRunning());
        // Every fifth pass, from the first on, goes as far as a connection. The others stop right
        // after start(), which covers a stop that arrives while the thread may still be setting
        // up.
        if (i % 5 == 0) {
            QTRY_VERIFY_WITH_TIMEOUT(link.isListening(), 5000);
            gateway.send(wa("") + subscribeRecord(1, ip(22), gateway.port()), ip(1), CVInterface::DefaultPort);
            QTRY_VERIFY_WITH_TIMEOUT(link.isConnected(), 5000);
        }
        link.stop();
        // Checked without waiting, so stop() must not return until the thread has ended; otherwise
        // the next start() could meet a running one.
        QVERIFY(link.isFinished());
        QCOMPARE(link.state(), 0);
    }
}

QTEST_MAIN(tst_CVInterface)
#include "tst_CVInterface.moc"
