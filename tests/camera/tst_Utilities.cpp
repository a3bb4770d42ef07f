/*
 * Checks the helper functions for IPv4 and MAC text, durations, single XML lines, dates, network
 * adapters and waiting. Most tests run a table of inputs and expected results. The adapter tests
 * instead install a provider that returns made-up adapters, which makes the result independent of
 * the machine. That provider is shared by the whole program, so each of these tests sets it before
 * its queries and removes it afterwards.
 */
#include "Utilities.h"

#include <QRegularExpression>
#include <QtTest>

#include <cstring>

// Several slots have the same name as the function they test. Inside the class the plain name
// would find the slot, so those calls are written with a leading :: to reach the free function.
class TestUtilities : public QObject
{
    Q_OBJECT
private slots:
    void parseIPv4_data();
    void parseIPv4();
    void ipv4Text_data();
    void ipv4Text();
    void macAddressText();
    void durationText_data();
    void durationText();
    void xmlLineValue_data();
    void xmlLineValue();
    void dateTimeTextFormat();
    void adaptersFromProvider();
    void adapterCapacityAndMtu();
    void waits();
};

void TestUtilities::parseIPv4_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("value");
    QTest::newRow("four parts") << "10.0.0.5" << true << 0x0A000005u;
    QTest::newRow("three parts") << "10.0.0" << false << 0xFFFFFFFFu;
    QTest::newRow("part over 255") << "10.0.256.5" << false << 0xFFFFFFFFu;
    QTest::newRow("bracket ends address") << "10.0.0.5]:8080" << true << 0x0A000005u;
    QTest::newRow("fifth part ignored") << "10.0.0.5.7" << true << 0x0A000005u;
    QTest::newRow("negative part") << "10.-1.0.5" << false << 0xFFFFFFFFu;
    QTest::newRow("empty part") << "10..0.5" << false << 0xFFFFFFFFu;
    QTest::newRow("blanks around parts") << " 10.0.0.5 " << true << 0x0A000005u;
    QTest::newRow("blank inside a part") << "10.0.0.5 5" << false << 0xFFFFFFFFu;
    QTest::newRow("letters") << "10.0.0.x" << false << 0xFFFFFFFFu;
    QTest::newRow("empty") << "" << false << 0xFFFFFFFFu;
    QTest::newRow("too long") << QString(300, QLatin1Char('1')) << false << 0xFFFFFFFFu;
    // Leading zeros do not mean octal: 010 is read as 10, not 8.
    QTest::newRow("leading zeros") << "010.000.0.0005" << true << 0x0A000005u;
    // The limit applies to the value of a part, not to its number of digits. The next row has
    // twenty nines, more than 64 bits can hold, and must be refused rather than wrap into range.
    QTest::newRow("long zero run") << "1.2.3.0000000000000000000004" << true << 0x01020304u;
    QTest::newRow("long digit run") << "1.2.3.99999999999999999999" << false << 0xFFFFFFFFu;
    // This valid address has the same value that ipv4FromText returns on failure, so only the
    // result of parseIPv4 tells the two apart.
    QTest::newRow("top values") << "255.255.255.255" << true << 0xFFFFFFFFu;
}

void TestUtilities::parseIPv4()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(quint32, value);
    // Starting from nines shows that a failed parse sets the four bytes to zero instead of leaving
    // them as they were.
    uint8_t bytes[4] = {9, 9, 9, 9};
    QCOMPARE(::parseIPv4(text, bytes), ok);
    if (!ok)
        QCOMPARE(QByteArray(reinterpret_cast<char*>(bytes), 4), QByteArray(4, '\0'));
    QCOMPARE(ipv4FromText(text), value);
}

void TestUtilities::ipv4Text_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("10.0.0.5") << 0x0A000005u << "10.0.0.5";
    QTest::newRow("no leading zeros") << 0xC0A80001u << "192.168.0.1";
    QTest::newRow("zero") << 0u << "0.0.0.0";
}

void TestUtilities::ipv4Text()
{
    QFETCH(quint32, value);
    QFETCH(QString, text);
    QCOMPARE(::ipv4Text(value), text);
    // Reading the text back must give the starting value, which ties the two directions together.
    QCOMPARE(ipv4FromText(text), value);
}

void TestUtilities::macAddressText()
{
    // High word carries the first two bytes, low word the last four.
    QCOMPARE(::macAddressText(0x0C0D0E0Fu, 0x0A0Bu), QStringLiteral("0a:0b:0c:0d:0e:0f"));
    // The upper half of the high word is ignored: 0xFFFF1234 contributes just 12:34.
    QCOMPARE(::macAddressText(0xFFEEDDCCu, 0xFFFF1234u), QStringLiteral("12:34:ff:ee:dd:cc"));
}

void TestUtilities::durationText_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    // Each limit belongs to the longer format: exactly 1.0 is already shown in seconds and exactly
    // 60.0 in minutes. 125 splits into 2 minutes and 5 seconds.
    QTest::newRow("below a second") << 0.25 << "250 ms";
    QTest::newRow("below a minute") << 12.5 << "12.50s";
    QTest::newRow("minutes") << 125.0 << "2 min 5 s";
    QTest::newRow("exactly one second") << 1.0 << "1.00s";
    QTest::newRow("exactly one minute") << 60.0 << "1 min 0 s";
}

void TestUtilities::durationText()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(::durationText(seconds), text);
}

void TestUtilities::xmlLineValue_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("value");
    QTest::newRow("element") << "  <Fps>42</Fps>" << "42";
    QTest::newRow("no closing tag") << "<Fps>42" << "42";
    QTest::newRow("no tag") << "42" << "";
    // The value runs to the closing tag of the outer element. Stopping at the first "</" would
    // give "<b>1" here.
    QTest::newRow("nested keeps inner") << "<a><b>1</b></a>" << "<b>1</b>";
}

void TestUtilities::xmlLineValue()
{
    QFETCH(QString, line);
    QFETCH(QString, value);
    QCOMPARE(::xmlLineValue(line), value);
}

void TestUtilities::dateTimeTextFormat()
{
    const QString text = dateTimeText();
    // The time is different on each run, so the test checks the shape alone, anchored at both
    // ends. The time parts are separated by dots, not colons.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d$"))
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
}

static NetAdapterInfo adapter(const char* name, uint32_t ip, uint32_t mask, uint32_t mtu)
{
    NetAdapterInfo a;
    // The name must fit a.name together with its terminating zero, since strcpy copies until it
    // has written that zero.
    std::strcpy(a.name, name);
    a.ipv4 = ip;
    a.mask = mask;
    a.mtu = mtu;
    return a;
}

void TestUtilities::adaptersFromProvider()
{
    setNetAdapterProvider([] {
        return QList<NetAdapterInfo>{adapter("eth0", 0x0A000001, 0xFFFFFF00, 9000),
                                     adapter("Wlan1", 0xC0A80102, 0xFFFF0000, 1500)};
    });
    uint32_t ip = 0, mask = 0;
    // The lookup ignores case, so "WLAN1" finds "Wlan1", the second adapter in the list.
    QCOMPARE(adapterAddress(QStringLiteral("WLAN1"), &ip, &mask), 1);
    QCOMPARE(ip, 0xC0A80102u);
    QCOMPARE(mask, 0xFFFF0000u);
    QCOMPARE(adapterAddress(QStringLiteral("eth9"), &ip, nullptr), 0);
    // A miss overwrites the address with 0xFFFFFFFF, so the one found before does not linger. The
    // mask pointer may be null, as in the call above.
    QCOMPARE(ip, 0xFFFFFFFFu);
    setNetAdapterProvider({});
}

void TestUtilities::adapterCapacityAndMtu()
{
    setNetAdapterProvider([] {
        return QList<NetAdapterInfo>{adapter("a", 1, 0, 0), adapter("b", 2, 0, 0xFFFFFFFF),
                                     adapter("c", 3, 0, 1400)};
    });
    NetAdapterInfo records[2];
    // Three adapters are offered but there is room for two, and the result counts the records
    // filled. Both 0 and 0xFFFFFFFF stand for an unreported MTU and become 1500.
    QCOMPARE(listNetworkAdapters(records, 2), 2);
    QCOMPARE(records[0].mtu, 1500u); // unreported MTU
    QCOMPARE(records[1].mtu, 1500u);
    QCOMPARE(listNetworkAdapters(records, 0), 0);
    setNetAdapterProvider({});
    // The system's own list never includes loopback.
    for (const NetAdapterInfo& a : systemNetAdapters())
        QVERIFY(QByteArray(a.name) != "lo");
}

void TestUtilities::waits()
{
    initPerformanceFrequency();
    const double start = performanceSeconds();
    preciseWaitMicroseconds(2000);
    // Waits are checked against a lower bound alone, because the system may resume the thread
    // late. 2000 microseconds are 0.002 seconds.
    QVERIFY(performanceSeconds() - start >= 0.002);
    QElapsedTimer t;
    t.start();
    waitMilliseconds(3);
    QVERIFY(t.elapsed() >= 3);
    QVERIFY(totalPhysicalMemory() > 0);
    QCOMPARE(compareNoCase("Eth0", "eTH0"), 0);
    QVERIFY(compareNoCase("a", "b") != 0);
}

QTEST_MAIN(TestUtilities)
#include "tst_Utilities.moc"
