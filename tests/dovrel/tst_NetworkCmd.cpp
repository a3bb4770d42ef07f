/*
 * Checks how hub frames are built and decoded, then sends real UDP requests and broadcasts to
 * simulated hubs on loopback addresses. initTestCase must run first: it claims a test network and
 * replaces the adapter list and the broadcast address that NetworkCmd uses. In the network tests a
 * lambda handed to SimHubNet decides what comes back for a request and from which sender: the hub,
 * a foreign address or a wrong port. Tests that swap the adapter list put the single "sim0"
 * adapter back at their end, because the adapter list is shared by the whole run.
 */
#include "NetworkCmd.h"
#include "SimHub.h"
#include "TestNet.h"

#include <QUdpSocket>
#include <QtTest>

namespace {

// Lets frames be written as spaced byte pairs: "24 4B" becomes the two bytes 0x24 and 0x4B.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Borrows the array's memory, so the array must outlive the call and stay unchanged; the tests
// keep the frame in a local for that.
const uint8_t* bytes(const QByteArray& b)
{
    return reinterpret_cast<const uint8_t*>(b.constData());
}

// The simulated hubs are set up on this port and the requests go to it, so both sides must use the
// same value.
constexpr uint16_t HubPort = 8887;

} // namespace

class tst_NetworkCmd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void buildFrame_data();
    void buildFrame();
    void decodeFrame_data();
    void decodeFrame();

    void requestGetsReplyFromHub();
    void requestIgnoresOtherPeers();
    void requestTimeout();
    void requestReplyTooLong();
    void requestWithoutReply();
    void requestBindFails();

    void broadcastCountsEachHubOnce();
    void broadcastStopsAtMaxReplies();
    void broadcastWithoutAdapters();
    void broadcastAdapterFilter();

private:
    // Meaningful only after initTestCase has set m_net.
    uint32_t ip(int host) const { return loopIp(m_net, 1, host); }
    // Hubs take host numbers from 10 upward, so three hubs are 10, 11 and 12. That keeps them
    // clear of the adapters at 1 and 2 and, at the counts used here, of the broadcast address at
    // 255.
    QList<uint32_t> hubIps(int count) const
    {
        QList<uint32_t> list;
        for (int i = 0; i < count; ++i)
            list << ip(10 + i);
        return list;
    }

    int m_net = 0;
};

void tst_NetworkCmd::initTestCase()
{
    m_net = claimTestNet(140);
    // The provider captures this object, so cleanupTestCase has to take it out again before the
    // object goes away.
    setNetAdapterProvider([this] { return QList<NetAdapterInfo>{loopAdapter("sim0", ip(1))}; });
    NetworkCmd::setBroadcastIPv4(ip(255));
    // Stops the run before any datagram is sent if the broadcast address is not a loopback one,
    // since a failure here makes QtTest skip the tests.
    QVERIFY(isLoopback(NetworkCmd::broadcastIPv4()));
}

void tst_NetworkCmd::cleanupTestCase()
{
    setNetAdapterProvider({});
}

// A frame is a four-byte tag, a two-byte length with the low byte first, the command at offset 6,
// three further header bytes and then the payload. The length counts the ten header bytes too, so
// an empty payload gives 0A 00.
void tst_NetworkCmd::buildFrame_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("discovery, no payload") << 0xFF << QByteArray() << hex("24 4B 58 56 0A 00 FF 00 00 00");
    // Four payload bytes and the header make 14, or 0E; command 11 is 0B.
    QTest::newRow("port entry index") << 11 << hex("02 00 00 00") << hex("24 4B 58 56 0E 00 0B 00 00 00 02 00 00 00");
    // 500 + 10 = 510 = 0x01FE, sent as FE 01. This is the row that needs the high length byte.
    QTest::newRow("length above 255") << 10 << QByteArray(500, '\x5A')
                                      << hex("24 4B 58 56 FE 01 0A 00 00 00") + QByteArray(500, '\x5A');
}

void tst_NetworkCmd::buildFrame()
{
    QFETCH(int, command);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, expected);
    QCOMPARE(HubFrame::build(uint8_t(command), payload), expected);
}

void tst_NetworkCmd::decodeFrame_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("received"); // bytes handed over, -1 = all
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("reply");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("payload");
    // The first byte tells the direction: 0x24 marks a request and 0x2A a reply. The status is the
    // last header byte, at offset 9, as the next row shows with 5.
    QTest::newRow("request") << hex("24 4B 58 56 0A 00 03 00 00 00") << -1 << true << false << 3 << 0 << QByteArray();
    QTest::newRow("reply with status") << hex("2A 4B 58 56 0C 00 02 00 00 05 AA BB") << -1 << true << true << 2 << 5
                                       << hex("AA BB");
    // The length field agrees with the nine bytes received, so only the ten-byte minimum can
    // reject this frame.
    QTest::newRow("header only, nine bytes") << hex("2A 4B 58 56 09 00 02 00 00") << -1 << false << false << 0 << 0
                                             << QByteArray();
    // The field says 12 and the whole frame is there, but only 11 bytes are handed over, so
    // decoding must not trust the field.
    QTest::newRow("length beyond received") << hex("2A 4B 58 56 0C 00 02 00 00 00 AA BB") << 11 << false << false << 0
                                            << 0 << QByteArray();
    // Surplus bytes are refused as well: 11 is stated and 12 arrive. The two must be equal.
    QTest::newRow("length below received") << hex("2A 4B 58 56 0B 00 02 00 00 00 AA BB") << -1 << false << false << 0
                                           << 0 << QByteArray();
    // Ten bytes arrive, enough for a header, but the stated 4 is less than one.
    QTest::newRow("length below header") << hex("2A 4B 58 56 04 00 02 00 00 00") << -1 << false << false << 0 << 0
                                         << QByteArray();
    QTest::newRow("wrong marker") << hex("23 4B 58 56 0A 00 02 00 00 00") << -1 << false << false << 0 << 0
                                  << QByteArray();
    QTest::newRow("wrong tag") << hex("2A 4B 58 57 0A 00 02 00 00 00") << -1 << false << false << 0 << 0
                               << QByteArray();
}

void tst_NetworkCmd::decodeFrame()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, received);
    QFETCH(bool, valid);
    const int length = received < 0 ? frame.size() : received;
    // Exactly the received bytes on the heap, so a read past them is caught
    // by the sanitizers.
    std::unique_ptr<char[]> copy(new char[size_t(length)]);
    memcpy(copy.get(), frame.constData(), size_t(length));
    HubFrame::Decoded decoded;
    QCOMPARE(HubFrame::decode(copy.get(), length, &decoded), valid);
    // For a rejected frame only the return value counts; the remaining columns of such rows are
    // fillers.
    if (!valid)
        return;
    QFETCH(bool, reply);
    QFETCH(int, command);
    QFETCH(int, status);
    QFETCH(QByteArray, payload);
    QCOMPARE(decoded.reply, reply);
    QCOMPARE(int(decoded.command), command);
    QCOMPARE(int(decoded.status), status);
    QCOMPARE(decoded.payload, payload);
}

void tst_NetworkCmd::requestGetsReplyFromHub()
{
    // 96 payload bytes plus the ten-byte header give the 106 bytes that the reply buffer holds
    // exactly.
    const QByteArray answer = hubReply(2, 0, QByteArray(96, '\x33'));
    SimHubNet hubs(ip(255), hubIps(1), HubPort, [&](int, const QByteArray&) {
        return QList<SimHubNet::Answer>{{SimHubNet::FromHub, answer}};
    });
    QVERIFY(hubs.startAndWait());
    const QByteArray frame = HubFrame::build(2);
    uint8_t reply[106] = {};
    int received = 0;
    NetworkCmd cmd;
    // Returns 0 on success; the timeout and the failure cases below expect 1.
    QCOMPARE(cmd.request(bytes(frame), frame.size(), reply, sizeof reply, HubPort, 2000, ip(1), ip(10), 9999, false,
                         &received),
             0);
    QCOMPARE(received, 106);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(reply), 106), answer);
    // The request went out once, with its bytes unchanged.
    QCOMPARE(hubs.requests().size(), 1);
    QCOMPARE(hubs.requests().first().second, frame);
}

// Only the hub asked, on the hub port, is believed: an answer from another
// address or from another port of the hub's address is skipped.
void tst_NetworkCmd::requestIgnoresOtherPeers()
{
    // Differs from the genuine reply in status and fill, so the comparison shows which one was
    // taken. It is listed ahead of the genuine one, twice, to catch a receiver that accepts the
    // first datagram.
    const QByteArray forged = hubReply(2, 7, QByteArray(96, '\x66'));
    const QByteArray genuine = hubReply(2, 0, QByteArray(96, '\x33'));
    SimHubNet hubs(ip(255), hubIps(1), HubPort, [&](int, const QByteArray&) {
        return QList<SimHubNet::Answer>{{SimHubNet::FromImpostor, forged},
                                        {SimHubNet::FromWrongPort, forged},
                                        {SimHubNet::FromHub, genuine}};
    });
    QVERIFY(hubs.startAndWait());
    const QByteArray frame = HubFrame::build(2);
    uint8_t reply[106] = {};
    NetworkCmd cmd;
    QCOMPARE(cmd.request(bytes(frame), frame.size(), reply, sizeof reply, HubPort, 2000, ip(1), ip(10), 9999, false),
             0);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(reply), 106), genuine);
}

void tst_NetworkCmd::requestTimeout()
{
    const QByteArray forged = hubReply(2, 0, QByteArray(96, '\x66'));
    SimHubNet hubs(ip(255), hubIps(1), HubPort, [&](int, const QByteArray&) {
        return QList<SimHubNet::Answer>{{SimHubNet::FromImpostor, forged}};
    });
    QVERIFY(hubs.startAndWait());
    const QByteArray frame = HubFrame::build(2);
    uint8_t reply[106];
    // A known fill makes any write into the caller's buffer visible: the foreign reply must not
    // leave a byte behind. In the same way received starts at -1, so the 0 expected later has to
    // come from the call.
    memset(reply, 0xEE, sizeof reply);
    int received = -1;
    NetworkCmd cmd;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(cmd.request(bytes(frame), frame.size(), reply, sizeof reply, HubPort, 60, ip(1), ip(10), 9999, false,
                         &received),
             1);
    // The foreign datagram must not cut the wait short; the full 60 ms have to pass.
    QVERIFY(clock.elapsed() >= 60);
    QCOMPARE(received, 0);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(reply), 106), QByteArray(106, '\xEE'));
}

void tst_NetworkCmd::requestReplyTooLong()
{
    SimHubNet hubs(ip(255), hubIps(1), HubPort, [&](int, const QByteArray&) {
        // Two payload bytes make a reply of 12 bytes, two more than the buffer takes. The request
        // then fails instead of handing over a shortened reply.
        return QList<SimHubNet::Answer>{{SimHubNet::FromHub, hubReply(1, 0, hex("01 02"))}};
    });
    QVERIFY(hubs.startAndWait());
    const QByteArray frame = HubFrame::build(1);
    uint8_t reply[10] = {};
    NetworkCmd cmd;
    QCOMPARE(cmd.request(bytes(frame), frame.size(), reply, sizeof reply, HubPort, 2000, ip(1), ip(10), 9999, false),
             1);
}

void tst_NetworkCmd::requestWithoutReply()
{
    SimHubNet hubs(ip(255), hubIps(1), HubPort, [&](int, const QByteArray&) { return QList<SimHubNet::Answer>{}; });
    QVERIFY(hubs.startAndWait());
    const QByteArray frame = HubFrame::build(1, QByteArray(96, '\x01'));
    NetworkCmd cmd;
    // With no reply wanted, the buffer may be null, and the call succeeds although the hub stays
    // silent.
    QCOMPARE(cmd.request(bytes(frame), frame.size(), nullptr, 0, HubPort, 2000, ip(1), ip(10), 9999, true), 0);
    // Polls, because the call can return before the simulated hub has recorded the datagram.
    QTRY_COMPARE(hubs.requests().size(), 1);
    QCOMPARE(hubs.requests().first().second, frame);
}

void tst_NetworkCmd::requestBindFails()
{
    const QByteArray frame = HubFrame::build(2);
    uint8_t reply[106] = {};
    NetworkCmd cmd;
    // Also an expectation: QtTest fails the test if no debug message matching this pattern
    // appears.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ETH Unable to bind to port"));
    // An address that is not ours cannot be bound, so nothing goes out.
    QCOMPARE(cmd.request(bytes(frame), frame.size(), reply, sizeof reply, HubPort, 50, 0xC0000201u, ip(10), 9999,
                         false),
             1);
}

void tst_NetworkCmd::broadcastCountsEachHubOnce()
{
    SimHubNet hubs(ip(255), hubIps(3), HubPort, [&](int hub, const QByteArray&) {
        // Each hub gets its own serial number, so the replies differ between hubs.
        const QByteArray a = wiredDiscoveryReply(1000 + uint32_t(hub), 12, 15, "hub");
        // Hub 1 answers twice; a stranger on another port answers too.
        QList<SimHubNet::Answer> answers{{SimHubNet::FromHub, a}, {SimHubNet::FromWrongPort, a}};
        if (hub == 1)
            answers << SimHubNet::Answer{SimHubNet::FromHub, a};
        return answers;
    });
    QVERIFY(hubs.startAndWait());
    const QByteArray frame = HubFrame::build(0xFF);
    // Sixteen slots of 98 bytes in one block; origins and lengths run parallel to the slots.
    uint8_t replies[16 * 98];
    HubReplyOrigin origins[16];
    int lengths[16];
    NetworkCmd cmd;
    // The 0 after the port means no adapter filter; broadcastAdapterFilter passes an address
    // there. Of the seven datagrams sent back, two each from hubs 0 and 2 and three from hub 1,
    // only three may count.
    const int n = cmd.broadcastRequest(bytes(frame), frame.size(), replies, 98, origins, 16, HubPort, 0, 9999, 300,
                                       lengths);
    QCOMPARE(n, 3);
    QSet<uint32_t> senders;
    for (int i = 0; i < n; ++i) {
        senders << origins[i].senderIPv4;
        QCOMPARE(origins[i].adapterIPv4, ip(1));
        QCOMPARE(origins[i].adapterMask, 0xFFFFFF00u);
        QCOMPARE(origins[i].adapterMask2, 0xFFFFFF00u);
        QCOMPARE(lengths[i], 98);
    }
    // Compared as a set, since the order in which hubs answer is not fixed.
    QCOMPARE(senders, (QSet<uint32_t>{ip(10), ip(11), ip(12)}));
    QCOMPARE(hubs.requests().first().second, frame);
}

void tst_NetworkCmd::broadcastStopsAtMaxReplies()
{
    SimHubNet hubs(ip(255), hubIps(20), HubPort, [&](int hub, const QByteArray&) {
        return QList<SimHubNet::Answer>{{SimHubNet::FromHub, wiredDiscoveryReply(uint32_t(hub), 1, 15, nullptr)}};
    });
    QVERIFY(hubs.startAndWait());
    const QByteArray frame = HubFrame::build(0xFF);
    uint8_t replies[16 * 98];
    HubReplyOrigin origins[16];
    NetworkCmd cmd;
    // Twenty hubs answer but there is room for 16, so the count stops there and the arrays are not
    // overrun.
    QCOMPARE(cmd.broadcastRequest(bytes(frame), frame.size(), replies, 98, origins, 16, HubPort, 0, 9999, 300), 16);
}

void tst_NetworkCmd::broadcastWithoutAdapters()
{
    setNetAdapterProvider([this] {
        // An adapter without an address cannot send, so it counts as no adapter at all.
        NetAdapterInfo noAddress = loopAdapter("down", 0);
        return QList<NetAdapterInfo>{noAddress};
    });
    const QByteArray frame = HubFrame::build(0xFF);
    uint8_t replies[98];
    HubReplyOrigin origins[1];
    NetworkCmd cmd;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(cmd.broadcastRequest(bytes(frame), frame.size(), replies, 98, origins, 1, HubPort, 0, 0, 5000), 0);
    // With nobody to ask, the call must come back before its 5000 ms timeout.
    QVERIFY(clock.elapsed() < 5000);
    setNetAdapterProvider([this] { return QList<NetAdapterInfo>{loopAdapter("sim0", ip(1))}; });
}

void tst_NetworkCmd::broadcastAdapterFilter()
{
    setNetAdapterProvider([this] {
        return QList<NetAdapterInfo>{loopAdapter("sim0", ip(1)), loopAdapter("sim1", ip(2))};
    });
    SimHubNet hubs(ip(255), hubIps(1), HubPort, [&](int, const QByteArray&) {
        return QList<SimHubNet::Answer>{{SimHubNet::FromHub, wiredDiscoveryReply(1, 1, 15, nullptr)}};
    });
    QVERIFY(hubs.startAndWait());
    const QByteArray frame = HubFrame::build(0xFF);
    uint8_t replies[4 * 98];
    HubReplyOrigin origins[4];
    NetworkCmd cmd;
    // Both adapters could reach the hub, but the filter names the second. The single request seen
    // by the hub below proves that the first sent nothing.
    QCOMPARE(cmd.broadcastRequest(bytes(frame), frame.size(), replies, 98, origins, 4, HubPort, ip(2), 0, 300), 1);
    QCOMPARE(origins[0].adapterIPv4, ip(2));
    QCOMPARE(hubs.requests().size(), 1);
    setNetAdapterProvider([this] { return QList<NetAdapterInfo>{loopAdapter("sim0", ip(1))}; });
}

// Needs no widgets, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(tst_NetworkCmd)
#include "tst_NetworkCmd.moc"
