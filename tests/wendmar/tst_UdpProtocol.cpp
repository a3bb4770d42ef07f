/*
 * Checks the exact bytes of the requests sent to cameras and the parsing of their replies, in the
 * Standard and the Advanced dialect. Helpers build well-formed replies field by field, which the
 * tests then alter or cut short. parseDiscoveryReply reports success and fills a UdpCamInfo, while
 * parseCommandReply returns a CommandReply whose kind is ReplyIgnored when the bytes are of no
 * use. No sockets are involved: buffer and datagram size are passed in directly, so a size smaller
 * than the buffer can imitate a short read.
 */
#include "UdpProtocol.h"

#include <QtTest>

using namespace UdpProtocol;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Stores the low byte first, so 0xABCD0006 becomes 06 00 CD AB. The array must already reach past
// offset + 3; the callers here make it large enough beforehand.
void put32(QByteArray& b, int offset, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char((v >> (8 * i)) & 0xFF);
}

// A Standard discovery reply as a camera sends it (56 bytes).
QByteArray stdReply(quint32 model, quint16 variant)
{
    QByteArray b(56, '\0');
    // Bytes 2 and 3 repeat the 08 01 of the discovery request and byte 4 holds the reply's length.
    // Byte 0, the status, stays 0 from the zero fill, which means success.
    b[2] = 8;
    b[3] = 1;
    b[4] = 56;
    put32(b, 8, model);
    put32(b, 16, 12345);
    put32(b, 20, 3);
    put32(b, 24, 14);
    b[30] = char(variant & 0xFF);
    b[31] = char(variant >> 8);
    // The MAC is split over two words, the upper two bytes here and the lower four at offset 40.
    // 00:11:22:AA:BB:CC thus becomes 0x0011 and 0x22AABBCC.
    put32(b, 36, 0x0011);
    put32(b, 40, 0x22AABBCC);
    put32(b, 48, 0xFFFF0000u);
    return b;
}

QByteArray advReply(quint16 model, quint8 link)
{
    QByteArray b(64, '\0');
    put32(b, 0, 0xABCD0006u);
    put32(b, 16, 0x20211130u);
    put32(b, 20, 777);
    // One byte is written for the model, so this helper suits model numbers up to 255.
    b[28] = char(model);
    // Here the MAC stands byte by byte in its written order, unlike the two little-endian words of
    // the Standard reply. Both forms must parse to the same macHigh and macLow.
    const char mac[] = {0x00, 0x11, 0x22, char(0xAA), char(0xBB), char(0xCC)};
    for (int i = 0; i < 6; ++i)
        b[36 + i] = mac[i];
    // This is the last byte the parser needs: a reply cut to 54 bytes ends just before it and is
    // refused.
    b[54] = char(link);
    return b;
}

ReceiveContext context()
{
    ReceiveContext c;
    c.adapterIp = 0xC0A80105u;
    c.adapterMask = 0xFFFFFF00u;
    c.adapterMtu = 9000;
    return c;
}

} // namespace

class TestUdpProtocol : public QObject
{
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void standardDiscoveryReply();
    void advancedDiscoveryReply();
    void rejectedDiscoveryReplies_data();
    void rejectedDiscoveryReplies();
    void commandReplies_data();
    void commandReplies();
    void namesAreBounded();
    void shortReadNeverSeesStaleBytes();
};

void TestUdpProtocol::requests_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("enumerate") << StdDiscoveryRequest() << hex("01 00 08 01 08 00 00 00");
    QTest::newRow("firmware info") << StdFirmwareInfoRequest() << hex("01 00 08 D2 08 00 00 00");
    QTest::newRow("get name") << StdGetInfoRequest() << hex("01 00 08 02 0C 00 00 00 32 00 00 00");
    QTest::newRow("status") << StdStatusRequest() << hex("01 00 08 0E 08 00 00 00");
    QTest::newRow("set address") << StdSetAddress(0xC0A80014u, 0xFFFFFF00u, 0x22AABBCCu, 0x0011u)
                                 << hex("01 00 08 17 18 00 00 00 14 00 A8 C0 00 FF FF FF CC BB AA 22 11 00 00 00");
    // The port that replies should go to is part of the request: 45056 is 0xB000, sent as 00 B0.
    QTest::newRow("advanced discovery from 45056") << AdvDiscoveryRequest(45056) << hex("07 00 CD AB 00 B0 00 00");
    QTest::newRow("advanced name") << AdvNameRequest() << hex("04 00 CD AB 0B 01 02 00 00 00 00 00");
}

void TestUdpProtocol::requests()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    // Comparing hex text makes a mismatch print as readable byte pairs.
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
}

void TestUdpProtocol::standardDiscoveryReply()
{
    // The model and variant on the wire are not the ones the program uses: model 10 with variant 8
    // has to come out as model 22, variant 2.
    const QByteArray reply = stdReply(10, 8);
    UdpCamInfo info;
    QVERIFY(parseDiscoveryReply(reply.constData(), reply.size(), 0xC0A80114u, context(), &info));
    QCOMPARE(info.dialect, quint32(DialectStandard));
    QCOMPARE(info.model, 22u);
    QCOMPARE(info.variant, 2u);
    // The helper writes no port into the reply, so the parser has to derive it from the model. The
    // three replies in this test cover the three Standard ports 1028, 1029 and 1027.
    QCOMPARE(info.commandPort, 1028u);
    QCOMPARE(info.serialNumber, 12345u);
    QCOMPARE(info.firmwareVersion1, 3u);
    QCOMPARE(info.firmwareVersion2, 14u);
    QCOMPARE(info.macHigh, 0x0011u);
    QCOMPARE(info.macLow, 0x22AABBCCu);
    // The reply's mask is /16 and the adapter's is /24, so mixing up the two fields would show
    // here.
    QCOMPARE(info.subnetMask, 0xFFFF0000u);
    // The camera's address is the sender address passed to the parser, not something read from the
    // reply.
    QCOMPARE(info.ipAddress, 0xC0A80114u);
    QCOMPARE(info.adapterIp, 0xC0A80105u);
    QCOMPARE(info.adapterMask, 0xFFFFFF00u);
    QCOMPARE(info.adapterMtu, 9000u);
    QCOMPARE(info.options, 0u);
    QCOMPARE(info.tenGigabitLink, 0u);

    const QByteArray r2 = stdReply(19, 12);
    QVERIFY(parseDiscoveryReply(r2.constData(), r2.size(), 1, context(), &info));
    QCOMPARE(info.model, 25u);
    QCOMPARE(info.variant, 4u);
    QCOMPARE(info.commandPort, 1029u);
    const QByteArray r3 = stdReply(14, 0);
    QVERIFY(parseDiscoveryReply(r3.constData(), r3.size(), 1, context(), &info));
    QCOMPARE(info.commandPort, 1027u);
}

void TestUdpProtocol::advancedDiscoveryReply()
{
    // Wire model 3 becomes model 100, and wire model 0 further down becomes 46.
    QByteArray reply = advReply(3, 0x1F);
    UdpCamInfo info;
    QVERIFY(parseDiscoveryReply(reply.constData(), reply.size(), 0xC0A80120u, context(), &info));
    QCOMPARE(info.dialect, quint32(DialectAdvanced));
    QCOMPARE(info.model, 100u);
    QCOMPARE(modelFamily(info.model), 0);
    QCOMPARE(info.variant, 0u);
    QCOMPARE(info.commandPort, 9000u);
    QCOMPARE(info.firmwareVersion1, 0x20211130u);
    // The reply has a single firmware word, at offset 16, and it fills both version fields.
    QCOMPARE(info.firmwareVersion2, 0x20211130u);
    QCOMPARE(info.serialNumber, 777u);
    QCOMPARE(info.macHigh, 0x0011u);
    QCOMPARE(info.macLow, 0x22AABBCCu);
    QCOMPARE(info.subnetMask, 0xFFFFFF00u); // the adapter's: the reply has none
    QCOMPARE(info.tenGigabitLink, 1u);

    // 0x1F and 0x2F differ only in their upper half, so it is that half of the link byte that
    // decides about tenGigabitLink.
    reply = advReply(0, 0x2F);
    QVERIFY(parseDiscoveryReply(reply.constData(), reply.size(), 1, context(), &info));
    QCOMPARE(info.model, 46u);
    QCOMPARE(info.tenGigabitLink, 0u);
}

void TestUdpProtocol::rejectedDiscoveryReplies_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray failed = stdReply(22, 0);
    failed[0] = 3;
    QByteArray otherCommand = stdReply(22, 0);
    otherCommand[3] = 14;
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("status not 0") << failed;
    QTest::newRow("answers another command") << otherCommand;
    // The mask occupies bytes 48 to 51, so 51 bytes lack its last byte.
    QTest::newRow("standard cut before the mask") << stdReply(22, 0).left(51);
    // A zero first byte looks like the success status, so the size has to be checked before the
    // status can mean anything.
    QTest::newRow("lone zero byte") << QByteArray(1, '\0');
    QTest::newRow("advanced cut before link byte") << advReply(7, 0).left(54);
    QTest::newRow("advanced magic only") << advReply(7, 0).left(4);
    // A broadcast request can arrive back at a listening socket. It shares the upper half 0xABCD
    // with a reply, but its lower half is 7 where a reply has 6.
    QTest::newRow("discovery request echoed") << hex("07 00 CD AB 00 B0 00 00");
}

void TestUdpProtocol::rejectedDiscoveryReplies()
{
    QFETCH(QByteArray, bytes);
    UdpCamInfo info;
    info.model = 4242;
    QVERIFY(!parseDiscoveryReply(bytes.constData(), bytes.size(), 1, context(), &info));
    QCOMPARE(info.model, 4242u); // untouched
}

void TestUdpProtocol::commandReplies_data()
{
    QTest::addColumn<quint32>("dialect");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("value");
    // Qt Test wants the streamed type to match the column type exactly, so the dialect enumerators
    // are first stored as quint32.
    const quint32 S = DialectStandard;
    const quint32 A = DialectAdvanced;
    // The state is the word at offset 12. The 9 at offset 8 would turn up as the result if the
    // wrong word were read.
    QTest::newRow("status") << S << hex("00 00 08 0E 10 00 00 00 09 00 00 00 03 00 00 00") << int(ReplyState)
                            << QString() << 3u;
    QTest::newRow("status ignores status byte") << S << hex("05 00 08 0E 10 00 00 00 00 00 00 00 04 00 00 00")
                                                << int(ReplyState) << QString() << 4u;
    // These 12 bytes end right where the state word would begin. Such a reply must be ignored and
    // not reported as state 0.
    QTest::newRow("status without state word") << S << hex("00 00 08 0E 0C 00 00 00 00 00 00 00") << int(ReplyIgnored)
                                               << QString() << 0u;
    // The firmware word lies at offset 8, low byte first: 00 00 43 4E reads as 0x4E430000.
    QTest::newRow("firmware") << S << hex("00 00 08 D2 0C 00 00 00 00 00 43 4E") << int(ReplyFirmware) << QString()
                              << 0x4E430000u;
    QTest::newRow("firmware without word") << S << hex("00 00 08 D2 0A 00 00 00 00 00") << int(ReplyIgnored)
                                           << QString() << 0u;
    // The name starts at offset 8 and stops at the first zero byte, so the two X bytes after it
    // are dropped.
    QTest::newRow("name") << S << hex("00 00 08 02 0C 00 00 00 43 61 6D 00 58 58") << int(ReplyName) << "Cam" << 0u;
    QTest::newRow("empty name") << S << hex("00 00 08 02 08 00 00 00") << int(ReplyName) << QString() << 0u;
    QTest::newRow("temperature") << S << hex("00 00 08 27 08 00 00 00") << int(ReplyTemperature) << QString() << 0u;
    QTest::newRow("other command") << S << hex("00 00 08 01 08 00 00 00") << int(ReplyIgnored) << QString() << 0u;
    QTest::newRow("shorter than a header") << S << hex("00 00 08 27") << int(ReplyIgnored) << QString() << 0u;
    // An Advanced name reply has 68 bytes in front of the name. Byte 4 holds 11, the same value as
    // byte 4 of the name request (0B hex), and another value there makes the reply one to ignore.
    QByteArray adv(68, '\0');
    put32(adv, 0, 0xABCD0004u);
    adv[4] = 11;
    QTest::newRow("advanced name") << A << (adv + "Falcon\0junk") << int(ReplyName) << "Falcon" << 0u;
    QByteArray wrongSelector = adv;
    wrongSelector[4] = 12;
    QTest::newRow("advanced other reply") << A << (wrongSelector + "X") << int(ReplyIgnored) << QString() << 0u;
    QTest::newRow("advanced cut before name") << A << adv.left(60) << int(ReplyIgnored) << QString() << 0u;
    // The caller passes the dialect of the camera it asked, and the bytes are judged by that
    // dialect alone. A valid Standard name reply is therefore ignored here.
    QTest::newRow("standard reply to advanced camera") << A << hex("00 00 08 02 0C 00 00 00 43 61 6D 00")
                                                       << int(ReplyIgnored) << QString() << 0u;
}

void TestUdpProtocol::commandReplies()
{
    QFETCH(quint32, dialect);
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(quint32, value);
    const CommandReply reply = parseCommandReply(dialect, bytes.constData(), bytes.size());
    QCOMPARE(int(reply.kind), kind);
    QCOMPARE(reply.name, name);
    // The number is in one of two fields, depending on the kind. For replies that carry none,
    // state has to stay 0.
    QCOMPARE(kind == ReplyFirmware ? reply.firmwareWord : reply.state, value);
}

void TestUdpProtocol::namesAreBounded()
{
    // No terminator: the name ends with the datagram, not somewhere after it.
    QByteArray bytes = hex("00 00 08 02 0B 00 00 00") + "abc";
    QByteArray buffer = bytes + QByteArray(100, 'Z');
    // The size passed is 11, 8 header bytes and 3 letters, although the buffer goes on. A search
    // for the terminator beyond that size would add Z characters to the name.
    CommandReply reply = parseCommandReply(DialectStandard, buffer.constData(), bytes.size());
    QCOMPARE(reply.name, QStringLiteral("abc"));

    // An endless name is cut at MaxNameBytes.
    bytes = hex("00 00 08 02 00 00 00 00") + QByteArray(1000, 'n');
    reply = parseCommandReply(DialectStandard, bytes.constData(), bytes.size());
    QCOMPARE(reply.name.size(), MaxNameBytes);

    // Latin-1, not UTF-8.
    bytes = hex("00 00 08 02 0A 00 00 00 E9 00");
    // The byte E9 is a complete character in Latin-1, but in UTF-8 it would start a longer
    // sequence, and the zero after it would make that invalid.
    reply = parseCommandReply(DialectStandard, bytes.constData(), bytes.size());
    QCOMPARE(reply.name, QString(QChar(0xE9)));
}

void TestUdpProtocol::shortReadNeverSeesStaleBytes()
{
    // One buffer reused for every datagram, as the sockets do: a long reply,
    // then a short one in the same bytes.
    QByteArray buffer = stdReply(22, 0);
    const QByteArray shortStatus = hex("00 00 08 0E 0C 00 00 00 00 00 00 00");
    // Overwrites the first 12 bytes and leaves the other 44 of the old reply in place, as a short
    // datagram does in a reused buffer.
    buffer.replace(0, shortStatus.size(), shortStatus);
    put32(buffer, 12, 3); // stale state word beyond the short datagram
    const CommandReply reply = parseCommandReply(DialectStandard, buffer.constData(), shortStatus.size());
    QCOMPARE(int(reply.kind), int(ReplyIgnored));

    QByteArray adv = advReply(7, 0x1F);
    UdpCamInfo info;
    // The link byte at offset 54 is present in memory, but the datagram is declared as 40 bytes,
    // so it must not be used.
    QVERIFY(!parseDiscoveryReply(adv.constData(), 40, 1, context(), &info));
}

QTEST_APPLESS_MAIN(TestUdpProtocol)
#include "tst_UdpProtocol.moc"
