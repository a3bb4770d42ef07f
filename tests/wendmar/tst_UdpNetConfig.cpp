/*
 * Checks how WENDMAR_* environment variables are read into a UdpNetConfig, and how that
 * configuration picks a broadcast target and decides whether a set-up stays on loopback. The tests
 * set variables, call fromEnvironment and compare the fields, or expect a refusal with an error
 * text. Because the environment belongs to the whole process, the variables are unset around the
 * tests. The adapter list handed to install is process-wide as well, so the test that installs one
 * puts a default configuration back.
 */
#include "UdpNetConfig.h"

#include <QtTest>

namespace {

// The names that clearEnvironment unsets. A variable that a test sets but that is missing here
// would leak into the tests after it, so a new setting has to be added here as well.
const char* const kVariables[] = {
    "WENDMAR_ADAPTERS",          "WENDMAR_BROADCAST",        "WENDMAR_STD_DISCOVERY_PORTS",
    "WENDMAR_STD_COMMAND_PORTS", "WENDMAR_ADV_DISCOVERY_PORT", "WENDMAR_ADV_COMMAND_PORT",
    "WENDMAR_LOCAL_BASE_PORT",   "WENDMAR_STATUS_INTERVAL_MS",
};

void clearEnvironment()
{
    for (const char* name : kVariables)
        qunsetenv(name);
}

} // namespace

class TestUdpNetConfig : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around data rows too, so a malformed row starts with just its
    // own variable set. Clearing beforehand also drops values inherited from the shell that
    // started the test.
    void init() { clearEnvironment(); }
    void cleanup() { clearEnvironment(); }
    void defaultsAreTheCameras();
    void loopbackSetUp();
    void malformedValuesRefused_data();
    void malformedValuesRefused();
    void broadcastTargets();
};

void TestUdpNetConfig::defaultsAreTheCameras()
{
    UdpNetConfig config;
    QString error;
    QVERIFY(UdpNetConfig::fromEnvironment(&config, &error));
    QCOMPARE(config.broadcastMode, UdpNetConfig::BroadcastAll);
    QCOMPARE(config.broadcastTarget(0x0A000005u, 0xFFFFFF00u), 0xFFFFFFFFu);
    QCOMPARE(config.stdDiscoveryPorts, (QList<uint16_t>{1028, 1029}));
    // QCOMPARE wants both sides to have one type, so the ports are converted to int to match the
    // plain literals.
    QCOMPARE(int(config.commandPorts.family1), 1027);
    QCOMPARE(int(config.commandPorts.family2), 1028);
    QCOMPARE(int(config.commandPorts.otherFamilies), 1029);
    QCOMPARE(int(config.commandPorts.advanced), 9000);
    QCOMPARE(int(config.advDiscoveryPort), 45611);
    QCOMPARE(int(config.localBasePort), 45056);
    QCOMPARE(config.statusIntervalMs, 3000);
    QVERIFY(!config.adaptersGiven);
    QVERIFY(!config.loopbackOnly());
}

void TestUdpNetConfig::loopbackSetUp()
{
    // Covers both mask forms, a prefix length and a dotted mask, and the blank after the
    // separator. The MTU may be left out: sim0 gives 9000, while sim1 gets 1500.
    qputenv("WENDMAR_ADAPTERS", "sim0=127.60.1.1/24/9000; sim1=127.61.0.1/255.255.0.0");
    qputenv("WENDMAR_BROADCAST", "subnet");
    qputenv("WENDMAR_STD_DISCOVERY_PORTS", "2028,2029");
    qputenv("WENDMAR_STD_COMMAND_PORTS", "2027,2028,2029");
    qputenv("WENDMAR_ADV_DISCOVERY_PORT", "46611");
    qputenv("WENDMAR_ADV_COMMAND_PORT", "19000");
    qputenv("WENDMAR_LOCAL_BASE_PORT", "46056");
    qputenv("WENDMAR_STATUS_INTERVAL_MS", "250");
    UdpNetConfig config;
    QString error;
    QVERIFY2(UdpNetConfig::fromEnvironment(&config, &error), qPrintable(error));
    QVERIFY(config.adaptersGiven);
    QCOMPARE(config.adapters.size(), 2);
    QCOMPARE(QString::fromUtf8(config.adapters[0].name), QStringLiteral("sim0"));
    QCOMPARE(config.adapters[0].ipv4, 0x7F3C0101u);
    QCOMPARE(config.adapters[0].mask, 0xFFFFFF00u);
    QCOMPARE(config.adapters[0].mtu, 9000u);
    QCOMPARE(config.adapters[1].mask, 0xFFFF0000u);
    QCOMPARE(config.adapters[1].mtu, 1500u);
    QCOMPARE(config.stdDiscoveryPorts, (QList<uint16_t>{2028, 2029}));
    QCOMPARE(int(config.commandPorts.standardFor(1)), 2027);
    // Family 7 has no port of its own, so it gets the third one, which is the port for the other
    // families.
    QCOMPARE(int(config.commandPorts.standardFor(7)), 2029);
    QCOMPARE(int(config.commandPorts.advanced), 19000);
    QCOMPARE(int(config.advDiscoveryPort), 46611);
    QCOMPARE(int(config.localBasePort), 46056);
    QCOMPARE(config.statusIntervalMs, 250);
    QVERIFY(config.loopbackOnly());

    // The given adapters become the program's adapter list.
    UdpNetConfig::install(config);
    // There is room for four, so the expected 2 is the number of configured adapters and not the
    // size of the buffer.
    NetAdapterInfo adapters[4];
    QCOMPARE(listNetworkAdapters(adapters, 4), 2);
    QCOMPARE(adapters[1].ipv4, 0x7F3D0001u);
    UdpNetConfig::install(UdpNetConfig());
}

void TestUdpNetConfig::malformedValuesRefused_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("adapter without mask") << QByteArray("WENDMAR_ADAPTERS") << QByteArray("sim0=127.0.0.2");
    QTest::newRow("adapter without name") << QByteArray("WENDMAR_ADAPTERS") << QByteArray("=127.0.0.2/24");
    QTest::newRow("adapter bad address") << QByteArray("WENDMAR_ADAPTERS") << QByteArray("sim0=127.0.0.300/24");
    QTest::newRow("adapter prefix 33") << QByteArray("WENDMAR_ADAPTERS") << QByteArray("sim0=127.0.0.2/33");
    // A list that is set but names no adapter is an error; it does not count as leaving the
    // variable unset.
    QTest::newRow("no adapter") << QByteArray("WENDMAR_ADAPTERS") << QByteArray(";");
    QTest::newRow("broadcast word") << QByteArray("WENDMAR_BROADCAST") << QByteArray("loopback");
    QTest::newRow("port zero") << QByteArray("WENDMAR_ADV_COMMAND_PORT") << QByteArray("0");
    // 70000 does not fit in 16 bits, and cut down to them it would become 4464, a port nobody
    // asked for.
    QTest::newRow("port too big") << QByteArray("WENDMAR_LOCAL_BASE_PORT") << QByteArray("70000");
    QTest::newRow("two command ports") << QByteArray("WENDMAR_STD_COMMAND_PORTS") << QByteArray("1027,1028");
    QTest::newRow("discovery port text") << QByteArray("WENDMAR_STD_DISCOVERY_PORTS") << QByteArray("1028,x");
    QTest::newRow("interval too short") << QByteArray("WENDMAR_STATUS_INTERVAL_MS") << QByteArray("0");
}

void TestUdpNetConfig::malformedValuesRefused()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    qputenv(name.constData(), value);
    UdpNetConfig config;
    QString error;
    QVERIFY(!UdpNetConfig::fromEnvironment(&config, &error));
    // The message has to begin with the variable's name, so that a user with several of them set
    // can tell which one was refused.
    QVERIFY(error.startsWith(QString::fromLatin1(name)));
}

void TestUdpNetConfig::broadcastTargets()
{
    UdpNetConfig config;
    config.broadcastMode = UdpNetConfig::BroadcastSubnet;
    QCOMPARE(config.broadcastTarget(0x7F3C0101u, 0xFFFFFF00u), 0x7F3C01FFu);
    config.broadcastMode = UdpNetConfig::BroadcastFixed;
    config.broadcastAddress = 0x7F000005u;
    QCOMPARE(config.broadcastTarget(0x7F3C0101u, 0xFFFFFF00u), 0x7F000005u);

    // A loopback adapter whose subnet broadcast leaves 127/8 is no loopback set-up.
    config.adaptersGiven = true;
    NetAdapterInfo wide;
    wide.ipv4 = 0x7F000001u;
    wide.mask = 0; // subnet broadcast 255.255.255.255
    config.adapters = {wide};
    config.broadcastMode = UdpNetConfig::BroadcastSubnet;
    QVERIFY(!config.loopbackOnly());
}

QTEST_APPLESS_MAIN(TestUdpNetConfig)
#include "tst_UdpNetConfig.moc"
