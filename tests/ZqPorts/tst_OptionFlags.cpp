// The option-flag builder: identifier letters and firmware bits to option
// flags, and the revision word from the "$KXV" debug block.

#include "FakeCameraPort.h"

#include <QtTest>

#include <cstring>

namespace {

// Builds a scripted reply: 8 bytes ahead of a 128-byte payload, the identifier at payload offset 0
// and the firmware bits at 32. The identifier is copied without its terminator; the zero fill
// supplies it, so keep identifiers under 32 characters or the bits overwrite their end.
CannedReply firmwareInfo(const char* identifier, uint32_t bits)
{
    CannedReply r;
    r.bytes.assign(8 + 128, 0);
    std::memcpy(r.bytes.data() + 8, identifier, std::strlen(identifier));
    std::memcpy(r.bytes.data() + 8 + 32, &bits, 4);
    return r;
}

// Same idea with 16 leading bytes and a 256-byte payload: tag at payload offset 0, revision at 16.
CannedReply debugBlock(const char* tag, uint32_t revision)
{
    CannedReply r;
    r.bytes.assign(16 + 256, 0);
    std::memcpy(r.bytes.data() + 16, tag, std::strlen(tag));
    std::memcpy(r.bytes.data() + 16 + 16, &revision, 4);
    return r;
}

} // namespace

class tst_OptionFlags : public QObject {
    Q_OBJECT

private slots:
    void flagsFromLettersAndBits_data()
    {
        QTest::addColumn<QByteArray>("identifier");
        QTest::addColumn<uint32_t>("bits");
        QTest::addColumn<uint32_t>("options");
        // C, D and S together give 0x301; the "A-D" case further down shows D alone as 0x100.
        QTest::newRow("letters after the last dash") << QByteArray("ZQ-4-CDS") << 0u << 0x301u;
        QTest::newRow("letters before it count for nothing") << QByteArray("CDS-LW") << 0u << 0x1010u;
        QTest::newRow("no dash") << QByteArray("CDLSW") << 0u << 0u;
        QTest::newRow("firmware bits") << QByteArray("X-") << 3u << 0x2800u;
    }

    void flagsFromLettersAndBits()
    {
        QFETCH(QByteArray, identifier);
        QFETCH(uint32_t, bits);
        QFETCH(uint32_t, options);
        FakeCameraPort port;
        port.script.push_back(firmwareInfo(identifier.constData(), bits));
        CameraDescriptor d {};
        // No expected value contains 0x44, so a row passes only if the old flags are replaced, not
        // added to.
        d.options = 0x44;
        QCOMPARE(port.buildOptionFlags(&d), 1);
        QCOMPARE(d.options, options);
        QCOMPARE(port.sent.size(), size_t(1));
    }

    void revisionWhenAskedFor_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<uint32_t>("revision");
        QTest::newRow("tagged") << QByteArray("$KXV") << 0x20240131u;
        QTest::newRow("other tag") << QByteArray("$KXW") << 0u;
    }

    void revisionWhenAskedFor()
    {
        QFETCH(QByteArray, tag);
        QFETCH(uint32_t, revision);
        FakeCameraPort port;
        port.script.push_back(firmwareInfo("A-D", 0));
        port.script.push_back(debugBlock(tag.constData(), 0x20240131u));
        CameraDescriptor d {};
        // With the top bit set on entry the builder makes a second exchange, and the bit survives:
        // 0x80000000 plus 0x100 for the letter D. A wrong tag still returns 1 but leaves word64 at
        // 0.
        d.options = 0x80000000u;
        QCOMPARE(port.buildOptionFlags(&d), 1);
        QCOMPARE(d.options, 0x80000100u);
        QCOMPARE(d.word64, revision);
        QCOMPARE(port.sent.size(), size_t(2));
        QCOMPARE(port.sent[1].word(8), 1792u);
    }

    void noFirmwareInformationNoFlags()
    {
        FakeCameraPort port;
        CannedReply fail;
        fail.result = 0;
        port.script.push_back(fail);
        CameraDescriptor d {};
        d.options = 0x44;
        QCOMPARE(port.buildOptionFlags(&d), 0);
        // After a failed exchange the caller's flags must stay untouched.
        QCOMPARE(d.options, 0x44u);
    }
};

QTEST_GUILESS_MAIN(tst_OptionFlags)
#include "tst_OptionFlags.moc"
