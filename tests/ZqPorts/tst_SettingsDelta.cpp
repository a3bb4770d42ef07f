/*
 * Drives CCamPort's settings writer through a fake port that records each exchange, and checks
 * which parameters go out, in what order and with what values. A 1024-byte block addressed by byte
 * offset goes into WriteSettings, which compares it with the cached block and sends the
 * differences as command 7 requests, plus a few fields on every call. Tests that look at a change
 * therefore write once to fill the cache, clear the recorded exchanges, alter the block and write
 * again. WriteSettings returns 1 on success and may also change the caller's block.
 */
#include "CCamPort.h"
#include "CPortLog.h"
#include "FakeCameraPort.h"
#include "ZqPortPCIX.h"

#include <QtTest>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Param = std::pair<int, uint32_t>;

// The Set Parameter requests the camera saw, as (wire id, value).
std::vector<Param> params(const FakeCameraPort& port)
{
    // Requests the camera refused are included as well, so a field that is retried appears once
    // per attempt.
    std::vector<Param> out;
    for (const auto& e : port.commands(7))
        out.emplace_back(static_cast<int>(e.word(8)), e.word(12));
    return out;
}

std::vector<int> wireIds(const FakeCameraPort& port)
{
    std::vector<int> out;
    for (const auto& p : params(port))
        out.push_back(p.first);
    return out;
}

// A zeroed block whose first word holds its own size. Values are copied in host byte order with
// memcpy, which avoids alignment trouble at 16-bit offsets. Offsets are not checked: a 32-bit
// access must start at 1020 or lower.
struct Settings
{
    std::vector<uint8_t> bytes = std::vector<uint8_t>(1024, 0);
    Settings() { set(0, 1024); }
    Settings& set(size_t offset, uint32_t v)
    {
        std::memcpy(bytes.data() + offset, &v, 4);
        return *this;
    }
    Settings& set16(size_t offset, uint16_t v)
    {
        std::memcpy(bytes.data() + offset, &v, 2);
        return *this;
    }
    uint32_t get(size_t offset) const
    {
        uint32_t v;
        std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    }
    void* data() { return bytes.data(); }
};

// The sink is a plain function pointer and cannot carry state, so the captured lines live in a
// global that init() empties before each test.
std::vector<std::string> g_debugLines;
void captureDebug(const char* text)
{
    g_debugLines.emplace_back(text);
}

// Turns a list of ids into one string, so that a failed comparison prints both sequences in full.
QString show(const std::vector<int>& ids)
{
    QStringList s;
    for (int id : ids)
        s << QString::number(id);
    return s.join(' ');
}

} // namespace

class tst_SettingsDelta : public QObject
{
    Q_OBJECT

private slots:
    void init() { g_debugLines.clear(); }
    // Runs after a failed test too, so the capture never stays installed for the next one.
    void cleanup() { setDebugSink(nullptr); }

    void firstWriteSendsEveryFieldInOrder()
    {
        FakeCameraPort port;
        port.setModel(12);
        Settings s;
        // Offsets 16 to 28 hold the region and 36 the binning. A binning of 1 doubles the region
        // on the wire: 10, 20, 100, 50 go out as 20, 40, 200, 100. With 0, as in groupedFields, a
        // width of 128 is sent unchanged.
        s.set(16, 10).set(20, 20).set(24, 100).set(28, 50).set(36, 1).set(4, 500).set(388, 2000);
        QCOMPARE(port.WriteSettings(s.data(), 1024), 1);
        // The indexes used on the sent list below count positions in this sequence, so inserting
        // an id shifts them. It ends with 1 before 23 because the exposure of 500 is shorter than
        // the period of 2000.
        const std::vector<int> expected = {
            26, 70, 0,  2,  3,  96,  4,  5,   6,   54,  7,   8,   9,   135, 136, 10, 11,
            12, 13, 82, 14, 15, 116, 19, 20,  21,  22,  43,  25,  27,  28,  29,  30, 46,
            83, 32, 33, 34, 35, 36,  37, 38,  39,  40,  57,  102, 97,  56,  113, 59, 60,
            61, 62, 58, 98, 44, 45,  86, 100, 101, 109, 111, 112, 117, 1,   23,
        };
        QCOMPARE(show(wireIds(port)), show(expected));
        const auto sent = params(port);
        // The region goes out in sensor pixels, then the binning.
        QCOMPARE(sent[23], Param(19, 20));
        QCOMPARE(sent[24], Param(20, 40));
        QCOMPARE(sent[25], Param(21, 200));
        QCOMPARE(sent[26], Param(22, 100));
        QCOMPARE(sent[27], Param(43, 1));
        // A jitter of 0 travels as 1.
        QCOMPARE(sent[22], Param(116, 1));
        // Sharpening also reaches the older sensors' registers.
        auto regs = port.commands(205);
        QCOMPARE(regs.size(), size_t(2));
        QCOMPARE(regs[0].word(8), 752u);
        QCOMPARE(regs[1].word(8), 748u);
        QVERIFY(port.configurationDirty());
        QCOMPARE(std::memcmp(port.settingsCache(), s.bytes.data(), 1024), 0);

        // The same block again: only the fields sent every time.
        port.sent.clear();
        QCOMPARE(port.WriteSettings(s.data(), 1024), 1);
        // 96, 117 and the pair 1 and 23 are repeated although nothing changed. Later tests count
        // on them when they index into what was sent.
        QCOMPARE(show(wireIds(port)), show({96, 117, 1, 23}));
    }

    void readBackRequestReturnsTheCache()
    {
        FakeCameraPort port;
        Settings first;
        first.set(424, 33);
        port.WriteSettings(first.data(), 1024);
        port.sent.clear();
        Settings request;
        // All bits set in the size word turn the call into a read: nothing is sent and the block
        // is overwritten with the cache, which brings the 1024 back into that word.
        request.set(0, 0xFFFFFFFFu);
        QCOMPARE(port.WriteSettings(request.data(), 1024), 1);
        QVERIFY(port.sent.empty());
        QCOMPARE(request.get(0), 1024u);
        QCOMPARE(request.get(424), 33u);
    }

    void model43LimitsTheGain()
    {
        FakeCameraPort port;
        port.setModel(43);
        Settings s;
        s.set(392, 5);
        port.WriteSettings(s.data(), 1024);
        QVERIFY(std::find(params(port).begin(), params(port).end(), Param(0, 2)) !=
                params(port).end());
        port.sent.clear();
        // On this model 5 went out as 2, and 7 is held to the same limit. The second write
        // therefore finds no change, although the caller's number differs.
        s.set(392, 7);
        port.WriteSettings(s.data(), 1024);
        for (const auto& p : params(port))
            QVERIFY(p.first != 0);
    }

    void exposureMode3()
    {
        FakeCameraPort port;
        Settings s;
        s.set(464, 3).set(712, 99);
        port.WriteSettings(s.data(), 1024);
        auto sent = params(port);
        auto at = std::find(sent.begin(), sent.end(), Param(6, 1));
        QVERIFY(at != sent.end());
        // Relies on wire 54 directly following wire 6 in the fixed order. The value is 256
        // although the block holds 99 at offset 712.
        QCOMPARE(*(at + 1), Param(54, 256));
    }

    void exposureAndPeriodOrder_data()
    {
        QTest::addColumn<uint32_t>("exposure");
        QTest::addColumn<uint32_t>("period");
        QTest::addColumn<int>("firstWire");
        QTest::newRow("shorter exposure goes first") << 1000u << 2000u << 1;
        QTest::newRow("longer exposure waits for the period") << 3000u << 2000u << 23;
        // Taken as signed, 0x80000000 would be negative and count as the shorter one, sending the
        // exposure first.
        QTest::newRow("compared unsigned") << 0x80000000u << 2000u << 23;
    }

    void exposureAndPeriodOrder()
    {
        QFETCH(uint32_t, exposure);
        QFETCH(uint32_t, period);
        QFETCH(int, firstWire);
        FakeCameraPort port;
        Settings s;
        // Fills the cache with zeros so that the next write carries just the two changed fields
        // behind 96 and 117, hence four requests with the pair at indexes 2 and 3.
        port.WriteSettings(s.data(), 1024);
        port.sent.clear();
        s.set(4, exposure).set(388, period);
        QCOMPARE(port.WriteSettings(s.data(), 1024), 1);
        auto sent = params(port);
        QCOMPARE(sent.size(), size_t(4));
        QCOMPARE(sent[2].first, firstWire);
        QCOMPARE(sent[3].first, firstWire == 1 ? 23 : 1);
    }

    void groupedFields()
    {
        FakeCameraPort port;
        Settings s;
        s.set(16, 4).set(20, 6).set(24, 64).set(28, 32).set(492, 10).set(500, 5);
        port.WriteSettings(s.data(), 1024);
        port.sent.clear();
        // Only the width changes: the whole region goes out again.
        s.set(24, 128);
        port.WriteSettings(s.data(), 1024);
        // Wire 23 comes ahead of 1 here because exposure and period are both 0: the exposure goes
        // first only when it is strictly shorter.
        QCOMPARE(show(wireIds(port)), show({96, 19, 20, 21, 22, 43, 117, 23, 1}));
        QCOMPARE(params(port)[3], Param(21, 128));
        port.sent.clear();
        // The sync-in delay moves the sync-out delay as well (the camera
        // takes their sum).
        s.set(500, 7);
        // Offset 492 still holds 10, so wire 15 carries 10 + 7 = 17 although its own field did not
        // change.
        port.WriteSettings(s.data(), 1024);
        auto sent = params(port);
        QCOMPARE(sent[1], Param(9, 7));
        QCOMPARE(sent[2], Param(15, 17));
    }

    void failingRequiredSendKeepsTheCache()
    {
        setDebugSink(captureDebug);
        FakeCameraPort port;
        // The camera refuses the image format (wire 2).
        port.responder = [](const SentExchange& e) {
            // The reply refuses just this one parameter, so the ids sent before it still succeed.
            CannedReply r;
            r.result = !(e.command() == 7 && e.word(8) == 2);
            return r;
        };
        Settings s;
        s.set(32, 1);
        QCOMPARE(port.WriteSettings(s.data(), 1024), 0);
        // Wire 2 is tried five times and then the whole write is given up, so no later id appears.
        // Each attempt logs one line, which makes index 4 the fifth.
        QCOMPARE(show(wireIds(port)), show({26, 70, 0, 2, 2, 2, 2, 2}));
        // The first byte of a cache that was never filled is 0xFF; a stored block would start with
        // the low byte of 1024, which is 0.
        QCOMPARE(port.settingsCache()[0], uint8_t(0xFF));
        QVERIFY(!port.configurationDirty());
        QCOMPARE(g_debugLines.size(), size_t(5));
        QVERIFY(QString::fromStdString(g_debugLines[4]).contains("ERR: Send Param(2,1) Attempt:5"));
        // Nothing was cached, so the next call starts over.
        port.sent.clear();
        QCOMPARE(port.WriteSettings(s.data(), 1024), 0);
        QCOMPARE(wireIds(port).front(), 26);

        // A field that is not required only logs its failure.
        FakeCameraPort lenient;
        lenient.responder = [](const SentExchange& e) {
            CannedReply r;
            r.result = !(e.command() == 7 && e.word(8) == 135);
            return r;
        };
        QCOMPARE(lenient.WriteSettings(s.data(), 1024), 1);
    }

    void modelRules()
    {
        // Group D: no sharpening registers, deflicker fields, packed paint.
        FakeCameraPort d;
        d.setModel(41);
        Settings s;
        // The three 16-bit values share one parameter at ten bits each: 100 + 200 * 1024 + 300 *
        // 1048576 = 314777700 on wire 120.
        s.set16(976, 100).set16(978, 200).set16(980, 300);
        d.WriteSettings(s.data(), 1024);
        QVERIFY(d.commands(205).empty());
        auto ids = wireIds(d);
        for (int wire : {143, 146, 104, 110, 118, 141, 120, 121})
            QVERIFY2(std::find(ids.begin(), ids.end(), wire) != ids.end(),
                     qPrintable(QString::number(wire)));
        QVERIFY(std::find(ids.begin(), ids.end(), 96) == ids.end());
        auto sent = params(d);
        QVERIFY(std::find(sent.begin(), sent.end(), Param(120, 100 + (200 << 10) + (300u << 20))) !=
                sent.end());

        // Model 59 with a new enough second firmware: auto-exposure fields
        // and the inverted engine switch.
        FakeCameraPort hd;
        hd.setModel(59);
        hd.setFirmware(0, 124);
        s.set(756, 1);
        hd.WriteSettings(s.data(), 1024);
        sent = params(hd);
        // The switch travels inverted: 1 at offset 756 goes out as 0 on wire 99, and 0 further
        // down goes out as 1.
        auto sw = std::find(sent.begin(), sent.end(), Param(99, 0));
        QVERIFY(sw != sent.end());
        QCOMPARE((sw + 1)->first, 72);
        hd.sent.clear();
        s.set(756, 0);
        hd.WriteSettings(s.data(), 1024);
        sent = params(hd);
        QVERIFY(std::find(sent.begin(), sent.end(), Param(99, 1)) != sent.end());
    }

    void optionWordsGroupD()
    {
        FakeCameraPort port;
        port.setModel(43);
        port.setColour(true);
        port.setOptionWordMode(1);
        Settings s;
        // Bits 10 and 24 and the second word's 0x1234 are there to be dropped: the composed option
        // word keeps bit 31 from the caller and gains bits 1 and 4, and the second word becomes 0.
        s.set(724, 0x80000000u | (1u << 10) | (1u << 24)).set(44, 24).set(380, 1).set(872, 0x1234);
        port.WriteSettings(s.data(), 1024);
        const uint32_t composed = 0x80000000u | (1u << 1) | (1u << 4);
        auto sent = params(port);
        QVERIFY(std::find(sent.begin(), sent.end(), Param(63, composed)) != sent.end());
        QVERIFY(std::find(sent.begin(), sent.end(), Param(93, 0)) != sent.end());
        // The caller's block and the cache hold the composed words.
        QCOMPARE(s.get(724), composed);
        QCOMPARE(s.get(872), 0u);
    }

    void optionWordsOtherModels_data()
    {
        QTest::addColumn<bool>("colour");
        QTest::addColumn<uint32_t>("option");
        QTest::addColumn<uint32_t>("format");
        QTest::addColumn<uint32_t>("letter");
        QTest::addColumn<uint32_t>("sentOption");
        QTest::addColumn<uint32_t>("sentOption2");
        // bit 31 clear: the fixed pattern, keeping bit 12.
        QTest::newRow("not composed") << true << 0x1FFFu << 0u << 0u << 0x5101400u << 0u;
        // 0x4C in the top byte is the ASCII code of L, and it adds bit 30 to the fixed pattern.
        QTest::newRow("letter L") << true << 0u << 0u << 0x4C000000u << (0x5100400u | (1u << 30))
                                  << 0u;
        // Colour, format 1: bits 20, 24, 26; bit 19 copied to bit 15 of the second word.
        QTest::newRow("colour format 1")
            << true << (0x80000000u | (1u << 19) | (1u << 10)) << 1u << 0u
            << ((1u << 19) | (1u << 20) | (1u << 24) | (1u << 26)) << ((1u << 15) | (1u << 26));
        QTest::newRow("mono format 0")
            << false << 0x80000000u << 0u << 0u
            << ((1u << 10) | (1u << 20) | (1u << 24) | (1u << 25) | (1u << 26)) << (1u << 26);
    }

    void optionWordsOtherModels()
    {
        QFETCH(bool, colour);
        QFETCH(uint32_t, option);
        QFETCH(uint32_t, format);
        QFETCH(uint32_t, letter);
        QFETCH(uint32_t, sentOption);
        QFETCH(uint32_t, sentOption2);
        FakeCameraPort port;
        port.setModel(12);
        port.setColour(colour);
        port.setOptionWordMode(1);
        port.setFirmwareInfoWord(4, letter);
        Settings s;
        s.set(724, option).set(32, format);
        QCOMPARE(port.WriteSettings(s.data(), 1024), 1);
        // The marker stands for "never sent". Starting from 0 would let the rows that expect 0
        // pass without any request.
        uint32_t sent63 = 0xDEAD, sent93 = 0xDEAD;
        for (const auto& p : params(port)) {
            if (p.first == 63) sent63 = p.second;
            if (p.first == 93) sent93 = p.second;
        }
        QCOMPARE(sent63, sentOption);
        QCOMPARE(sent93, sentOption2);
    }

    void exportWritesSettings()
    {
        FakeCameraPort port;
        Settings s;
        // The export takes an opaque handle that stands for a CCamPort pointer, so the fake is
        // first converted to that base and only then reinterpreted. Success is 0 here, the
        // opposite of WriteSettings.
        QCOMPARE(PoWriteData(reinterpret_cast<PoPort*>(static_cast<CCamPort*>(&port)), 0, s.data(),
                             1024),
                 0);
        QVERIFY(!params(port).empty());
        // From now on the fake refuses each command, so a required send fails and the export
        // reports 1.
        port.defaultResult = 0;
        s.set(424, 5);
        QCOMPARE(PoWriteData(reinterpret_cast<PoPort*>(static_cast<CCamPort*>(&port)), 0, s.data(),
                             1024),
                 1);
    }
};

// No application object is created, which is enough because these tests use no event loop.
QTEST_APPLESS_MAIN(tst_SettingsDelta)
#include "tst_SettingsDelta.moc"
