/*
 * Checks a client for timing hubs against simulated hubs on a loopback network. Pure conversion
 * tests come first: serial text, port entry units and configuration bits. The rest start a
 * SimHubNet whose callback turns each request into a list of answers, open a TimingHub on the
 * simulated address, and compare return values, stored blocks and the requests the simulator
 * recorded. The network, the adapter provider and the timeouts are global and are set up once in
 * initTestCase(). Frames have a 10-byte header with a 4-byte tag, a 16-bit length of the whole
 * frame at byte 4 and the command at byte 6; the payload follows.
 */
#include "NetworkCmd.h"
#include "SimHub.h"
#include "TestNet.h"
#include "TimingHub.h"

#include <QtTest>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

uint32_t le32(const QByteArray& b, int offset)
{
    // Going through uint8_t matters where char is signed: a byte such as 0x8B would otherwise be
    // sign-extended and set all the higher bits.
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(b[offset + i])) << (8 * i);
    return v;
}

uint16_t le16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

} // namespace

class tst_TimingHub : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void serialText_data();
    void serialText();
    void portEntryUnits();
    void configurationSetters();

    void enumerateWiredAndWireless();
    void configurationRoundTrip();
    void portTableRoundTrip();
    void readState_data();
    void readState();
    void failedReadsKeepBlocks_data();
    void failedReadsKeepBlocks();
    void setModeFollowsPortKinds();
    void strayDatagramsAreNoReply_data();
    void strayDatagramsAreNoReply();

private:
    // Host numbers used here: 1 is the local adapter, 10 to 13 and 20 are hubs, and 255 is the
    // broadcast address.
    uint32_t ip(int host) const { return loopIp(m_net, 1, host); }
    // Stands in for a descriptor found by discovery, so a test can open a hub without enumerating
    // first. The device type decides which port and reply layout the hub uses.
    HubDescriptor descriptor(uint32_t deviceType) const
    {
        HubDescriptor d;
        d.deviceType = deviceType;
        d.hubAddress = ip(10);
        d.adapterIPv4 = ip(1);
        return d;
    }

    int m_net = 0;
};

void tst_TimingHub::initTestCase()
{
    // Must come first, because ip() builds every address from m_net.
    m_net = claimTestNet(143);
    setNetAdapterProvider([this] { return QList<NetAdapterInfo>{loopAdapter("sim0", ip(1))}; });
    NetworkCmd::setBroadcastIPv4(ip(255));
    HubNetConfig config;
    // Short waits keep the cases without a reply quick, since those run until the timeout.
    config.discoveryTimeoutMs = 200;
    config.commandTimeoutMs = 300;
    config.stateTimeoutMs = 300;
    config.settleMs = 0;
    HubNetConfig::install(config);
}

void tst_TimingHub::cleanupTestCase()
{
    // The provider installed earlier captures this, so it has to be removed before the test object
    // goes away.
    setNetAdapterProvider({});
}

void tst_TimingHub::serialText_data()
{
    QTest::addColumn<uint>("serial");
    QTest::addColumn<uint>("prefix");
    QTest::addColumn<QString>("expected");
    // Only the last eight digits of the serial are shown: 123456789 loses its leading 1 and
    // becomes 2345-6789. Shorter serials are padded with zeros, as the next row shows.
    QTest::newRow("prefix 12") << 123456789u << 12u << "12-2345-6789";
    QTest::newRow("prefix 1, leading zeros") << 10007u << 1u << "01-0001-0007";
    // Prefixes 0 and 100 do not give a two-digit number from 1 to 99, and both produce the same
    // fixed text.
    QTest::newRow("prefix 0") << 123456789u << 0u << "Q4-2345-6789";
    QTest::newRow("prefix 100") << 123456789u << 100u << "Q4-2345-6789";
}

void tst_TimingHub::serialText()
{
    QFETCH(uint, serial);
    QFETCH(uint, prefix);
    QFETCH(QString, expected);
    // The text takes 12 characters and a terminator, so 16 bytes are enough.
    char text[16];
    hubSerialText(serial, prefix, text);
    QCOMPARE(QString::fromLatin1(text), expected);
}

void tst_TimingHub::portEntryUnits()
{
    HubPortEntry host;
    host.index = 1;
    // Times travel in units of 100 ns and are cut, not rounded: 16666666 becomes 166666, 5000
    // becomes 50 and 250 becomes 2.
    host.port[0] = {16666666, 5000, 250};
    // The edges of the conversion: 99 is less than one unit and becomes 0, and the largest 32-bit
    // value becomes 42949672.
    host.port[3] = {99, 100, 4294967295u};
    host.level[0] = 25;
    host.level[1] = 10;
    host.carried[0] = 0xAB;
    host.carried[43] = 0xCD;
    uint8_t wire[100];
    portEntryToWire(host, wire);
    const QByteArray w(reinterpret_cast<char*>(wire), 100);
    QCOMPARE(le32(w, 0), 1u);
    QCOMPARE(le32(w, 4), 166666u);
    QCOMPARE(le32(w, 8), 50u);
    QCOMPARE(le32(w, 12), 2u);
    // Port k starts at 4 + 12 x k, so port 3 begins at 40 and its third value is at 48. Levels
    // start at 52 and the carried bytes fill 56 to 99.
    QCOMPARE(le32(w, 40), 0u);
    QCOMPARE(le32(w, 48), 42949672u);
    // Levels are scaled by 255 / 25: 25 becomes 255 and 10 becomes 102.
    QCOMPARE(uint8_t(w[52]), uint8_t(255));
    QCOMPARE(uint8_t(w[53]), uint8_t(102));
    QCOMPARE(uint8_t(w[56]), uint8_t(0xAB));
    QCOMPARE(uint8_t(w[99]), uint8_t(0xCD));

    wire[4] = 0x0A; // 166666 = 0x28B0A
    wire[52] = 102;
    // Coming back, 101 x 25 / 255 is 9.9 and is cut to 9, while 102 gives exactly 10.
    wire[53] = 101;
    const HubPortEntry back = portEntryFromWire(wire);
    // The 66 ns lost on the way out do not return: 166666 x 100 = 16666600.
    QCOMPARE(back.port[0].periodNs, 16666600u);
    QCOMPARE(back.port[0].widthNs, 5000u);
    QCOMPARE(int(back.level[0]), 10);
    QCOMPARE(int(back.level[1]), 9);
    QCOMPARE(int(back.carried[43]), 0xCD);
}

// Each setter touches only its own bits; the rest of the block goes back as
// the hub sent it.
void tst_TimingHub::configurationSetters()
{
    TimingHub hub;
    hub.open(descriptor(15));
    hub.setMasterSelect(1);
    hub.setReferenceInput(2);
    hub.setOutputsEnabled(true);
    hub.setMode(3);
    // The pointer is read again after later setters, so configuration() has to point at the live
    // block and not at a copy.
    const uint8_t* c = hub.configuration();
    QCOMPARE(int(c[0]), 0x10);
    // Byte 1 is shared: reference input 2 sets 0x20 and mode 3 sets 0x08. Modes 2, 3 and 4 give
    // 0x04, 0x08 and 0x0C, that is (mode - 1) x 4.
    QCOMPARE(int(c[1]), 0x20 | 0x08);
    QCOMPARE(int(c[5]), 3);
    QCOMPARE(int(c[8]), 0x1F);
    hub.setMasterSelect(0);
    hub.setReferenceInput(4);
    hub.setOutputsEnabled(false);
    hub.setMode(4);
    QCOMPARE(int(c[0]), 0);
    // Reference input 4 leaves the upper bits at zero, so only the 0x0C of mode 4 remains.
    QCOMPARE(int(c[1]), 0x0C);
    QCOMPARE(int(c[8]), 0);
    hub.setMode(2);
    QCOMPARE(int(c[1]), 0x04);
    hub.setMode(9);
    // Mode 9 has no bits in byte 1 and clears the previous ones, while byte 5 holds the mode
    // number itself.
    QCOMPARE(int(c[1]), 0);
    QCOMPARE(int(c[5]), 9);
}

void tst_TimingHub::enumerateWiredAndWireless()
{
    HubNetConfig config = HubNetConfig::current();
    QByteArray badTag = wiredDiscoveryReply(5, 1, 15, "odd");
    // Byte 3 is the last byte of the tag, so a single wrong letter must be enough to reject the
    // reply.
    badTag[3] = 'Q';
    // Wired pass: a named hub, a hub with no name (second of the pass), a
    // reply with the wrong tag and one cut short before its device type.
    SimHubNet wired(ip(255), {ip(10), ip(11), ip(12), ip(13)}, config.wiredPort, [&](int hub, const QByteArray&) {
        QByteArray a;
        switch (hub) {
        case 0: a = wiredDiscoveryReply(123456789, 12, 15, "Stage left"); break;
        case 1: a = wiredDiscoveryReply(42, 3, 20, nullptr); break;
        case 2: a = badTag; break;
        default: a = wiredDiscoveryReply(7, 1, 15, "short").left(21); break;
        }
        return QList<SimHubNet::Answer>{{SimHubNet::FromHub, a}};
    });
    SimHubNet wireless(ip(255), {ip(20)}, config.wirelessPort, [&](int, const QByteArray& request) {
        return QList<SimHubNet::Answer>{{SimHubNet::FromHub, wirelessReply(0x1234, 0x56, 0x78)}};
    });
    QVERIFY(wired.startAndWait());
    QVERIFY(wireless.startAndWait());

    HubDescriptor list[HubEnumerateCapacity];
    const int n = enumerateHubs(list, 3);
    // Five hubs answer, but the wrong tag and the short reply are dropped: two wired hubs and one
    // wireless hub are left.
    QCOMPARE(n, 3);
    QMap<uint32_t, HubDescriptor> byAddress;
    for (int i = 0; i < n; ++i) {
        // The index starts at 1 and runs on across both passes, without gaps for the dropped
        // replies.
        QCOMPARE(list[i].index, uint32_t(i + 1));
        QCOMPARE(list[i].size, 120u);
        QCOMPARE(list[i].adapterIPv4, ip(1));
        byAddress.insert(list[i].hubAddress, list[i]);
    }
    // For an address that was not found QMap::value() gives a default descriptor, so the
    // comparisons below fail instead of crashing.
    const HubDescriptor named = byAddress.value(ip(10));
    QCOMPARE(named.serial, 123456789u);
    QCOMPARE(named.serialPrefix, 12u);
    QCOMPARE(named.deviceType, 15u);
    QCOMPARE(named.infoByte1, 0x11u);
    QCOMPARE(named.infoByte3, 0x33u);
    QCOMPARE(QByteArray(named.name), QByteArray("Stage left"));
    const HubDescriptor unnamed = byAddress.value(ip(11));
    QCOMPARE(unnamed.deviceType, 20u);
    // The simulated hubs answer in order, so the unnamed one came second.
    QCOMPARE(QByteArray(unnamed.name), QByteArray("KXV Hub 2"));
    const HubDescriptor signal = byAddress.value(ip(20));
    QCOMPARE(signal.serial, 0x1234u);
    QCOMPARE(signal.serialPrefix, 45u);
    QCOMPARE(signal.deviceType, 25u);
    QCOMPARE(signal.infoByte1, 0x56u);
    QCOMPARE(signal.infoByte2, 0x78u);
    // The number in a made-up name counts within its own pass: this hub is third in the list but
    // first of the wireless pass.
    QCOMPARE(QByteArray(signal.name), QByteArray("KXV WiFi Signal Hub 1"));
    // The discovery request is a bare header: its length field is 10, the command is 0xFF, and
    // there is no payload.
    QCOMPARE(wired.requests().first().second, hex("24 4B 58 56 0A 00 FF 00 00 00"));
}

void tst_TimingHub::configurationRoundTrip()
{
    QByteArray block(96, '\0');
    for (int i = 0; i < 96; ++i)
        block[i] = char(0xC0 | (i & 0x0F));
    SimHubNet hubs(ip(255), {ip(10)}, HubNetConfig::current().wiredPort, [&](int, const QByteArray& request) {
        if (request.at(6) == HubReadConfiguration)
            return QList<SimHubNet::Answer>{{SimHubNet::FromHub, hubReply(2, 0, block)}};
        return QList<SimHubNet::Answer>{{SimHubNet::FromHub, hubReply(1, 0, QByteArray())}};
    });
    QVERIFY(hubs.startAndWait());
    TimingHub hub;
    hub.open(descriptor(15));
    QCOMPARE(hub.readConfiguration(), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(hub.configuration()), 96), block);
    hub.setOutputsEnabled(true);
    QCOMPARE(hub.sendConfiguration(false), 0);
    QCOMPARE(hub.sendConfiguration(true), 0);
    // Polls, because the simulator may not have recorded the last request at the moment the call
    // returns.
    QTRY_COMPARE(hubs.requests().size(), 3);
    const auto requests = hubs.requests();
    QByteArray expected = block;
    // Byte 8 came from the hub as 0xC8. Enabling the outputs sets its low five bits and keeps the
    // upper three, giving 0xDF.
    expected[8] = char(0xC0 | 0x1F);
    QCOMPARE(requests.at(1).second, HubFrame::build(HubSendConfiguration, expected));
    // 10 header bytes and the 96-byte block.
    QCOMPARE(requests.at(1).second.size(), 106);
}

void tst_TimingHub::portTableRoundTrip()
{
    QByteArray wireEntry(100, '\0');
    wireEntry[0] = 2;
    wireEntry[4] = 0x0A;
    wireEntry[5] = char(0x8B);
    wireEntry[6] = 0x02; // 166666
    wireEntry[52] = 102;
    SimHubNet hubs(ip(255), {ip(10)}, HubNetConfig::current().wiredPort, [&](int, const QByteArray& request) {
        if (request.at(6) == HubReadPortEntry)
            return QList<SimHubNet::Answer>{{SimHubNet::FromHub, hubReply(11, 0, wireEntry)}};
        return QList<SimHubNet::Answer>{{SimHubNet::FromHub, hubReply(10, 3, QByteArray())}};
    });
    QVERIFY(hubs.startAndWait());
    TimingHub hub;
    hub.open(descriptor(15));
    // The reply fills the stored entry 2; it is then read back through portEntry() in host units.
    QCOMPARE(hub.readPortTable(2), 0);
    // Entries run from 0 to 4. Index 5 is refused without sending anything, which the count of two
    // requests below confirms.
    QCOMPARE(hub.readPortTable(5), 1);
    HubPortEntry entry;
    hub.portEntry(2, entry);
    QCOMPARE(entry.port[0].periodNs, 16666600u);
    QCOMPARE(int(entry.level[0]), 10);
    entry.port[1].widthNs = 1000;
    // The entry still says index 2 from the read. Stored in slot 1 it must go out with index 1, as
    // checked below.
    hub.setPortEntry(1, entry);
    // The hub's status byte is the result of the write.
    QCOMPARE(hub.writePortTable(), 3);

    const auto requests = hubs.requests();
    QCOMPARE(requests.size(), 2);
    // The length is 14: the header and the entry number 2 as four little-endian bytes. The command
    // is 0x0B.
    QCOMPARE(requests.at(0).second, hex("24 4B 58 56 0E 00 0B 00 00 00 02 00 00 00"));
    const QByteArray table = requests.at(1).second;
    // The whole table goes out in one frame: 10 + 5 x 100 bytes.
    QCOMPARE(table.size(), 510);
    QCOMPARE(le32(table, 10 + 100 * 0), 255u); // untouched entries keep index 255
    QCOMPARE(le32(table, 10 + 100 * 1), 1u);
    QCOMPARE(le32(table, 10 + 100 * 1 + 4), 166666u);
    // The width of port 1 is at 4 + 12 + 4 = 20 within an entry, and 1000 ns is 10 units.
    QCOMPARE(le32(table, 10 + 100 * 1 + 20), 10u);
    QCOMPARE(uint8_t(table[10 + 100 * 1 + 52]), uint8_t(102));
}

void tst_TimingHub::readState_data()
{
    QTest::addColumn<uint>("deviceType");
    QTest::newRow("hub") << 15u;
    QTest::newRow("long state") << 20u;
    QTest::newRow("wireless signal hub") << 25u;
}

void tst_TimingHub::readState()
{
    QFETCH(uint, deviceType);
    QByteArray state(144, '\0');
    for (int i = 0; i < 144; ++i)
        state[i] = char(i);
    // Two groups of values at reply bytes 120 and 136 (payload 110, 126).
    const QByteArray group0 = hex("00 00 01 02 03 04 05 06 07 08 09 0A 00 00 00 00");
    const QByteArray group1 = hex("00 00 11 12 13 14 15 16 17 18 19 1A 00 00 00 00");
    // Payload offsets are ten less than reply offsets because of the header.
    state.replace(110, 16, group0);
    state.replace(126, 16, group1);
    QByteArray wireless = wirelessReply(7, 0, 0);
    // The wireless reply has another layout: the twelve bytes of the first group start at byte 8
    // and there is no second group.
    wireless.replace(8, 12, group0.left(12));
    const HubNetConfig config = HubNetConfig::current();
    const uint16_t port = deviceType == 25 ? config.wirelessPort : config.wiredPort;
    SimHubNet hubs(ip(255), {ip(10)}, port, [&](int, const QByteArray&) {
        const QByteArray reply = deviceType == 25 ? wireless
                                 : deviceType == 20 ? hubReply(3, 0, state)
                                                    : hubReply(3, 0, state.left(136));
        return QList<SimHubNet::Answer>{{SimHubNet::FromHub, reply}};
    });
    QVERIFY(hubs.startAndWait());
    TimingHub hub;
    hub.open(descriptor(deviceType));
    QCOMPARE(hub.readState(), 0);
    const uint8_t* s = hub.stateBlock();
    if (deviceType == 15) {
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(s), 136), state.left(136));
        // The port state is the low two bits of byte 43, which lies in the block of port 0
        // starting at 40. The test data puts 43 there, so the result is 3.
        QCOMPARE(hub.portState(0), 43 & 3);
        return;
    }
    // The groups are rewritten into one record, at 112 for type 20 and at 40, the place of port 0,
    // for the wireless hub.
    const uint8_t* record = s + (deviceType == 20 ? 112 : 40);
    QCOMPARE(int(record[0]), 31);
    // The reply holds 01 02 with the high byte first, while the record stores the value with the
    // low byte first.
    QCOMPARE(le16(record + 1), uint16_t(0x0102));
    QCOMPARE(int(record[5]), 0x03);
    QCOMPARE(le16(record + 7), uint16_t(0x0405));
    QCOMPARE(le16(record + 11), uint16_t(0x0607));
    QCOMPARE(le16(record + 15), uint16_t(0x0809));
    QCOMPARE(int(record[19]), 0x0A);
    if (deviceType == 20) {
        // The second group fills the gaps left by the first: its values go to 3, 6, 9, 17 and 20,
        // next to those at 1, 5, 7, 15 and 19.
        QCOMPARE(le16(record + 3), uint16_t(0x1112));
        QCOMPARE(int(record[6]), 0x13);
        QCOMPARE(le16(record + 9), uint16_t(0x1415));
        QCOMPARE(le16(record + 17), uint16_t(0x1819));
        QCOMPARE(int(record[20]), 0x1A);
        QCOMPARE(int(s[0]), 0); // the rest is the reply's payload
        QCOMPARE(int(s[109]), 109);
    } else {
        QCOMPARE(int(s[0]), 0);
        QCOMPARE(int(s[64]), 0);
        // The kind 31 written at record[0] is what portKind() reports, because the record starts
        // at byte 40.
        QCOMPARE(hub.portKind(0), uint8_t(31));
    }
}

void tst_TimingHub::failedReadsKeepBlocks_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("status not zero") << hubReply(2, 1, QByteArray(96, '\x77'));
    // 40 bytes are fewer than each of the three reads needs: 96 for the configuration, 136 for the
    // state and 100 for a port entry.
    QTest::newRow("reply cut short") << hubReply(2, 0, QByteArray(40, '\x77'));
    QTest::newRow("no reply") << QByteArray();
}

// A read that fails leaves the stored blocks as they were; a short reply is
// never read beyond what arrived.
void tst_TimingHub::failedReadsKeepBlocks()
{
    QFETCH(QByteArray, reply);
    SimHubNet hubs(ip(255), {ip(10)}, HubNetConfig::current().wiredPort, [&](int, const QByteArray& request) {
        if (reply.isEmpty())
            return QList<SimHubNet::Answer>{};
        QByteArray r = reply;
        // Copying the command byte of the request lets one prepared reply serve all three reads.
        // They then fail for the reason the row names and not because the command differs.
        r[6] = request.at(6);
        return QList<SimHubNet::Answer>{{SimHubNet::FromHub, r}};
    });
    QVERIFY(hubs.startAndWait());
    TimingHub hub;
    hub.open(descriptor(15));
    // Gives the block a value other than zero, so a failed read that cleared it would be noticed.
    hub.setMode(6);
    const QByteArray before(reinterpret_cast<const char*>(hub.configuration()), 96);
    QCOMPARE(hub.readConfiguration(), 1);
    QCOMPARE(hub.readState(), 1);
    QCOMPARE(hub.readPortTable(0), 1);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(hub.configuration()), 96), before);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(hub.stateBlock()), 136), QByteArray(136, '\0'));
    HubPortEntry entry;
    hub.portEntry(0, entry);
    // 255 is the index of an entry that was never filled.
    QCOMPARE(entry.index, 255u);
}

void tst_TimingHub::setModeFollowsPortKinds()
{
    QByteArray state(136, '\0');
    // The port blocks in the state are 24 bytes apart, and their first byte is the kind.
    state[40] = 1;  // port 0
    state[64] = 3;  // port 1
    state[88] = 2;  // port 2
    SimHubNet hubs(ip(255), {ip(10)}, HubNetConfig::current().wiredPort, [&](int, const QByteArray&) {
        return QList<SimHubNet::Answer>{{SimHubNet::FromHub, hubReply(3, 0, state)}};
    });
    QVERIFY(hubs.startAndWait());
    TimingHub hub;
    hub.open(descriptor(15));
    // The state has to be read first, because setMode() decides by the port kinds stored from it.
    QCOMPARE(hub.readState(), 0);
    hub.setMode(4);
    const uint8_t* c = hub.configuration();
    // The port blocks in the configuration are 16 bytes apart, from byte 16. Mode 4 writes 2 for
    // ports of kind 1 and 2 and skips the port of kind 3.
    QCOMPARE(int(c[16]), 2);
    QCOMPARE(int(c[32]), 0);
    QCOMPARE(int(c[48]), 2);
    // Writes straight into the hub's own block, so that leaving the byte alone can be told apart
    // from clearing it.
    const_cast<uint8_t*>(c)[32] = 0x03; // as if the hub had it set
    hub.setMode(7);
    QCOMPARE(int(c[16]), 0);
    QCOMPARE(int(c[32]), 3); // kind 3 is left alone
    QCOMPARE(int(c[48]), 0);
}

void tst_TimingHub::strayDatagramsAreNoReply_data()
{
    QTest::addColumn<QByteArray>("stray");
    QTest::addColumn<int>("source");
    QByteArray lengthLies = hubReply(HubReadConfiguration, 0, QByteArray(96, '\x11'));
    // The length field now has 200 in its low byte, while the frame is 106 bytes long.
    lengthLies[4] = char(200);
    QByteArray request = hubReply(HubReadConfiguration, 0, QByteArray(96, '\x11'));
    // Requests start with '$' and replies with another byte, so this frame is wrong only in its
    // first byte.
    request[0] = '$';
    QTest::newRow("not a frame") << QByteArray("*KXV garbage of the right port") << int(SimHubNet::FromHub);
    QTest::newRow("reply to another command") << hubReply(HubReadState, 0, QByteArray(136, '\x11'))
                                              << int(SimHubNet::FromHub);
    QTest::newRow("length field lies") << lengthLies << int(SimHubNet::FromHub);
    QTest::newRow("a request, not a reply") << request << int(SimHubNet::FromHub);
    // The frame itself is in order, so only the sender's address can tell it from the real reply.
    QTest::newRow("valid frame from another address")
        << hubReply(HubReadConfiguration, 0, QByteArray(96, '\x11')) << int(SimHubNet::FromImpostor);
}

// Whatever arrives ahead of the hub's answer, the answer is what is taken.
void tst_TimingHub::strayDatagramsAreNoReply()
{
    QFETCH(QByteArray, stray);
    QFETCH(int, source);
    // The answer is filled with 0x5A and the stray frames with 0x11, so the stored block shows
    // which of the two was taken.
    const QByteArray good = hubReply(HubReadConfiguration, 0, QByteArray(96, '\x5A'));
    SimHubNet hubs(ip(255), {ip(10)}, HubNetConfig::current().wiredPort, [&](int, const QByteArray&) {
        return QList<SimHubNet::Answer>{{SimHubNet::Source(source), stray}, {SimHubNet::FromHub, good}};
    });
    QVERIFY(hubs.startAndWait());
    TimingHub hub;
    hub.open(descriptor(15));
    // Success also shows that a stray datagram does not end the wait: the client goes on listening
    // until the answer arrives.
    QCOMPARE(hub.readConfiguration(), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(hub.configuration()), 96), QByteArray(96, '\x5A'));
}

// No widgets are used here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(tst_TimingHub)
#include "tst_TimingHub.moc"
