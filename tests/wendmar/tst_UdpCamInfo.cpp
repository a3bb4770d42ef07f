/*
 * Checks what UdpCamInfo works out from the raw numbers a camera or adapter reports: the
 * normalised model, the display texts, the subnet and datagram checks, and the option bits. The
 * tests set public fields on a fresh record, call one method and compare, so no network or
 * application object takes part. Most slots are fed by a table from the matching _data slot.
 */
#include "UdpCamInfo.h"
#include "UdpProtocol.h"

#include <QtTest>

class TestUdpCamInfo : public QObject
{
    Q_OBJECT
private slots:
    void normalizeModel_data();
    void normalizeModel();
    void firmwareText_data();
    void firmwareText();
    void serialText_data();
    void serialText();
    void isInAdapterSubnet_data();
    void isInAdapterSubnet();
    void datagramCheck_data();
    void datagramCheck();
    void applyFirmwareInfo_data();
    void applyFirmwareInfo();
    void modelNames();
};

void TestUdpCamInfo::normalizeModel_data()
{
    QTest::addColumn<quint32>("dialect");
    QTest::addColumn<quint32>("model");
    QTest::addColumn<quint32>("variant");
    QTest::addColumn<quint32>("newModel");
    QTest::addColumn<quint32>("newVariant");
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("port");
    // Typed copies of the enumerators: Qt Test requires the type of each value streamed into a row
    // to match the column's type exactly, here quint32. The u suffixes on the numbers serve the
    // same end.
    const quint32 S = DialectStandard;
    const quint32 A = DialectAdvanced;
    // A standard camera reports a general model, and the variant decides which model it becomes
    // and which variant is left: 10 with variant 5 becomes 9 with variant 1, while 10 with variant
    // 4 stays as it is.
    QTest::newRow("10/5 -> 9/1") << S << 10u << 5u << 9u << 1u << 2 << 1028;
    QTest::newRow("10/8 -> 22/2") << S << 10u << 8u << 22u << 2u << 2 << 1028;
    QTest::newRow("10/12 -> 24/3") << S << 10u << 12u << 24u << 3u << 2 << 1028;
    QTest::newRow("10/4 unchanged") << S << 10u << 4u << 10u << 4u << 2 << 1028;
    QTest::newRow("19/4 -> 18/3") << S << 19u << 4u << 18u << 3u << 3 << 1029;
    QTest::newRow("19/11 -> 18/4") << S << 19u << 11u << 18u << 4u << 3 << 1029;
    QTest::newRow("19/6 -> 23/2") << S << 19u << 6u << 23u << 2u << 3 << 1029;
    QTest::newRow("19/12 -> 25/4") << S << 19u << 12u << 25u << 4u << 3 << 1029;
    QTest::newRow("19/9 -> 25/2") << S << 19u << 9u << 25u << 2u << 3 << 1029;
    QTest::newRow("19/20 -> 25/13") << S << 19u << 20u << 25u << 13u << 3 << 1029;
    QTest::newRow("27/5 -> 42") << S << 27u << 5u << 42u << 0u << 6 << 1029;
    QTest::newRow("27/7 -> 45") << S << 27u << 7u << 45u << 0u << 6 << 1029;
    QTest::newRow("28/10 -> 40/2") << S << 28u << 10u << 40u << 2u << 4 << 1029;
    QTest::newRow("28/8 -> 33") << S << 28u << 8u << 33u << 0u << 5 << 1029;
    QTest::newRow("28/12 -> 32/9") << S << 28u << 12u << 32u << 9u << 4 << 1029;
    QTest::newRow("30/6 -> 36") << S << 30u << 6u << 36u << 0u << 5 << 1029;
    QTest::newRow("31/10 -> 59") << S << 31u << 10u << 59u << 0u << 6 << 1029;
    // Among standard cameras the port follows the family: family 1 uses 1027, family 2 uses 1028,
    // and the others in this table, family 0 for unknown models included, use 1029.
    QTest::newRow("14 family 1") << S << 14u << 0u << 14u << 0u << 1 << 1027;
    QTest::newRow("55 family 8") << S << 55u << 1u << 55u << 1u << 8 << 1029;
    QTest::newRow("unknown stays") << S << 99u << 3u << 99u << 3u << 0 << 1029;
    // Advanced model codes are a separate numbering, so the dialect must be set before
    // normalising. The port is 9000 whatever the family, and a mapped model loses its variant, as
    // 2 with variant 5 shows.
    QTest::newRow("adv 0 -> 46") << A << 0u << 0u << 46u << 0u << 7 << 9000;
    QTest::newRow("adv 2 -> 55") << A << 2u << 5u << 55u << 0u << 8 << 9000;
    QTest::newRow("adv 3 -> 100") << A << 3u << 0u << 100u << 0u << 0 << 9000;
    QTest::newRow("adv 10 -> 57") << A << 10u << 0u << 57u << 0u << 7 << 9000;
    QTest::newRow("adv 11 stays") << A << 11u << 0u << 11u << 0u << 2 << 9000;
}

void TestUdpCamInfo::normalizeModel()
{
    QFETCH(quint32, dialect);
    QFETCH(quint32, model);
    QFETCH(quint32, variant);
    QFETCH(quint32, newModel);
    QFETCH(quint32, newVariant);
    QFETCH(int, family);
    QFETCH(int, port);
    UdpCamInfo info;
    info.dialect = dialect;
    info.model = model;
    info.variant = variant;
    info.normalizeModel();
    QCOMPARE(info.model, newModel);
    QCOMPARE(info.variant, newVariant);
    // The family is looked up from the model after normalising. The raw number would not do: 28
    // with variant 10 ends in family 4, but 28 with variant 8 in family 5.
    QCOMPARE(modelFamily(info.model), family);
    const UdpProtocol::CommandPorts ports;
    QCOMPARE(int(dialect == DialectAdvanced ? ports.advanced : ports.standardFor(family)), port);
}

void TestUdpCamInfo::firmwareText_data()
{
    QTest::addColumn<quint32>("dialect");
    QTest::addColumn<quint32>("model");
    QTest::addColumn<quint32>("fw1");
    QTest::addColumn<quint32>("fw2");
    QTest::addColumn<QString>("text");
    QTest::newRow("standard numbers") << quint32(DialectStandard) << 22u << 3u << 14u << "3.14";
    // Dates are packed one decimal digit to each hex digit, so 0x20211130 reads as 2021-11-30
    // without any conversion.
    QTest::newRow("advanced dates") << quint32(DialectAdvanced) << 46u << 0x20211130u << 0x20211130u
                                    << "2021-11-30 2021-11-30";
    // The dialect alone does not choose the format: model 50 speaks the standard dialect and still
    // has dated firmware, where model 22 has plain numbers.
    QTest::newRow("standard dated model") << quint32(DialectStandard) << 50u << 0x20211130u << 0x20220105u
                                          << "2021-11-30 2022-01-05";
    // Guards against printing the words as signed numbers, which would give -1 here.
    QTest::newRow("unsigned words") << quint32(DialectStandard) << 22u << 0xFFFFFFFFu << 0u << "4294967295.0";
}

void TestUdpCamInfo::firmwareText()
{
    QFETCH(quint32, dialect);
    QFETCH(quint32, model);
    QFETCH(quint32, fw1);
    QFETCH(quint32, fw2);
    QFETCH(QString, text);
    UdpCamInfo info;
    info.dialect = dialect;
    info.model = model;
    info.firmwareVersion1 = fw1;
    info.firmwareVersion2 = fw2;
    QCOMPARE(info.firmwareText(), text);
}

void TestUdpCamInfo::serialText_data()
{
    QTest::addColumn<quint32>("serial");
    QTest::addColumn<QString>("text");
    // The number is padded with zeros to ten digits and split 2-4-4. The largest 32-bit value,
    // 4294967295, has exactly ten digits, so the pattern cannot overflow.
    QTest::newRow("5") << 5u << "00-0000-0005";
    QTest::newRow("three groups") << 1234567890u << "12-3456-7890";
    QTest::newRow("largest") << 0xFFFFFFFFu << "42-9496-7295";
}

void TestUdpCamInfo::serialText()
{
    QFETCH(quint32, serial);
    QFETCH(QString, text);
    UdpCamInfo info;
    info.serialNumber = serial;
    QCOMPARE(info.serialText(), text);
}

void TestUdpCamInfo::isInAdapterSubnet_data()
{
    QTest::addColumn<quint32>("ip");
    QTest::addColumn<quint32>("adapter");
    QTest::addColumn<quint32>("mask");
    QTest::addColumn<bool>("inside");
    QTest::newRow("same subnet") << 0xC0A80014u << 0xC0A80005u << 0xFFFFFF00u << true;
    QTest::newRow("other subnet") << 0xC0A80114u << 0xC0A80005u << 0xFFFFFF00u << false;
    // Masking alone would call this a match, so equal addresses have to be ruled out separately.
    QTest::newRow("camera equals adapter") << 0xC0A80005u << 0xC0A80005u << 0xFFFFFF00u << false;
    QTest::newRow("no camera address") << 0u << 0xC0A80005u << 0xFFFFFF00u << false;
    // With a mask of 0 both sides mask to 0 and would match, so an adapter without an address must
    // be refused before the comparison.
    QTest::newRow("no adapter address") << 0xC0A80014u << 0u << 0u << false;
}

void TestUdpCamInfo::isInAdapterSubnet()
{
    QFETCH(quint32, ip);
    QFETCH(quint32, adapter);
    QFETCH(quint32, mask);
    QFETCH(bool, inside);
    UdpCamInfo info;
    info.ipAddress = ip;
    info.adapterIp = adapter;
    info.adapterMask = mask;
    QCOMPARE(info.isInAdapterSubnet(), inside);
}

void TestUdpCamInfo::datagramCheck_data()
{
    QTest::addColumn<quint32>("size");
    QTest::addColumn<quint32>("mtu");
    QTest::addColumn<int>("result");
    // Result 1 means small datagrams on an adapter that could carry large ones, 2 means datagrams
    // too large for the adapter, and 0 means no complaint. An MTU of 1550 is still not treated as
    // a jumbo adapter.
    QTest::newRow("standard size on jumbo adapter") << 1448u << 9000u << 1;
    QTest::newRow("jumbo size on standard adapter") << 8680u << 1500u << 2;
    QTest::newRow("standard size at 1550") << 1448u << 1550u << 0;
    QTest::newRow("fits") << 7240u << 9000u << 0;
}

void TestUdpCamInfo::datagramCheck()
{
    QFETCH(quint32, size);
    QFETCH(quint32, mtu);
    QFETCH(int, result);
    UdpCamInfo info;
    info.adapterMtu = mtu;
    QCOMPARE(info.datagramCheck(size), result);
}

void TestUdpCamInfo::applyFirmwareInfo_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<quint32>("options");
    // The word holds ASCII letters from its top byte down: 0x4B is K, and 0x4E43 is N followed by
    // C. N sets nothing without a known second letter, and case counts, since XB sets a bit and Xa
    // does not.
    QTest::newRow("K") << 0x4B000000u << 0x4000u;
    QTest::newRow("R") << 0x52410000u << 0x200u;
    QTest::newRow("NC") << 0x4E430000u << 0x8u;
    QTest::newRow("NM") << 0x4E4D0000u << 0x2u;
    QTest::newRow("N alone") << 0x4E000000u << 0u;
    QTest::newRow("XB") << 0x58420000u << 0x800u;
    QTest::newRow("Xa excluded") << 0x58610000u << 0u;
    // The letters R and K sit in the lower half here, where they must have no effect.
    QTest::newRow("low bytes ignored") << 0x0000524Bu << 0u;
}

void TestUdpCamInfo::applyFirmwareInfo()
{
    QFETCH(quint32, word);
    QFETCH(quint32, options);
    UdpCamInfo info;
    info.options = 0;
    info.applyFirmwareInfo(word);
    QCOMPARE(info.options, options);
    // Bits only accumulate.
    info.applyFirmwareInfo(0x4B000000u);
    QCOMPARE(info.options, options | 0x4000u);
}

void TestUdpCamInfo::modelNames()
{
    UdpCamInfo info;
    info.model = 22;
    info.variant = 2;
    info.options = OptionColor;
    QCOMPARE(cameraModelName(info), QStringLiteral("Vireo 5000-2 C"));
    // Variant 2 and the colour option are still set, so the empty result also shows that the
    // suffixes are not added to a model without a name.
    info.model = 58;
    QVERIFY(cameraModelName(info).isEmpty());
    info.model = 0;
    QVERIFY(cameraModelName(info).isEmpty());
}

// Runs the tests without an application object, so nothing tested here may rely on an event loop.
QTEST_APPLESS_MAIN(TestUdpCamInfo)
#include "tst_UdpCamInfo.moc"
