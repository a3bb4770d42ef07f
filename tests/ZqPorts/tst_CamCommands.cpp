/*
 * Checks the camera commands of CCamPort at the level of single exchanges. FakeCameraPort stands
 * in for the transport: it records every request in sent and answers from script, a responder or
 * defaultResult. A test first sets the state a command depends on, such as the firmware number,
 * packet mode or settings cache, then makes the call and compares the request bytes and the
 * decoded outputs. Replies in script are used up in call order, so adding an exchange to a command
 * shifts every later reply and index. The commands return 1 for success, while the exported Po
 * functions return 0.
 */
#include "CCamPort.h"
#include "FakeCameraPort.h"
#include "ZqPortPCIX.h"

#include <QtTest>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The parameter type matters: it makes the compiler convert a FakeCameraPort pointer to its
// CCamPort base, an adjustment that reinterpret_cast would not make by itself.
PoPort* handle(CCamPort* port)
{
    return reinterpret_cast<PoPort*>(port);
}

// One row of requestLayouts: the call to make, the exact bytes it has to send, the reply capacity
// in bytes it asks for and its time-out.
struct RequestCase
{
    const char* name;
    std::function<int(FakeCameraPort&)> call;
    std::vector<uint8_t> request;
    uint32_t capacity;
    uint32_t timeout;
};

// Works on its own copy of v. std::copy does not enlarge the vector, so offset plus the size of
// bytes must stay within v.
std::vector<uint8_t> withBytes(std::vector<uint8_t> v, size_t offset,
                               const std::vector<uint8_t>& bytes)
{
    std::copy(bytes.begin(), bytes.end(), v.begin() + offset);
    return v;
}

// Neighbouring bytes differ by 7, and since 7 is odd the values repeat only after 256 bytes, so
// data shifted by a few bytes does not compare equal. Seed 3 gives 3, 10, 17 and so on.
std::vector<uint8_t> pattern(size_t n, uint8_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(seed + i * 7);
    return v;
}

} // namespace

class tst_CamCommands : public QObject
{
    Q_OBJECT

private slots:
    // Each operation's single request, byte for byte, with its capacity and time-out.
    void requestLayouts()
    {
        int i = 0;
        uint8_t u8 = 0;
        uint32_t u = 0;
        int o[5] = {};
        char name[256];
        uint8_t block[1024];
        const std::vector<uint8_t> timing = pattern(40, 3);
        const std::vector<uint8_t> debugData = pattern(16, 9);
        // A request has 8 header bytes, so a command without arguments is 8 long and the first
        // argument sits at offset 8. The pairs are byte offset and word; a word not listed is
        // expected as zero. Negative arguments travel in two's complement: -5 is 0xFFFFFFFB. In
        // the playback rows the fifth argument decides word 32: 9 is sent at both 24 and 32, while
        // 0 gives a 1 in word 32 only if the sixth argument is 0 too. Debug codes 0x1xx and 0x5xx
        // get the longer time-out.
        const std::vector<RequestCase> cases = {
            {"get info", [&](FakeCameraPort& p) { return p.ReadInfo(7, &u, &u); },
             expectedRequest(2, 12, 0, {{8, 7}}), 16, 3000000},
            {"camera name", [&](FakeCameraPort& p) { return p.ReadCameraName(name); },
             expectedRequest(2, 12, 0, {{8, 50}}), 264, 3000000},
            {"set info", [&](FakeCameraPort& p) { return p.SetInfo(9, 0x11, 0x22); },
             expectedRequest(3, 20, 0, {{8, 9}, {12, 0x11}, {16, 0x22}}), 8, 5000000},
            {"attach", [&](FakeCameraPort& p) { return p.Attach(); }, expectedRequest(4, 8, 0, {}),
             8, 3000000},
            {"detach", [&](FakeCameraPort& p) { return p.Detach(); }, expectedRequest(5, 8, 0, {}),
             8, 8000000},
            {"get parameter", [&](FakeCameraPort& p) { return p.GetParameter(26, &i); },
             expectedRequest(6, 12, 0, {{8, 26}}), 12, 3000000},
            {"set parameter", [&](FakeCameraPort& p) { return p.SetParameter(26, -5); },
             expectedRequest(7, 16, 0, {{8, 26}, {12, 0xFFFFFFFB}}), 8, 3000000},
            {"start grab", [&](FakeCameraPort& p) { return p.StartGrab(1, 2, 3, 4, 5); },
             expectedRequest(11, 28, 0, {{8, 1}, {12, 2}, {16, 3}, {20, 4}, {24, 5}}), 8, 8000000},
            {"stop grab", [&](FakeCameraPort& p) { return p.StopGrab(&i); },
             expectedRequest(12, 8, 0, {}), 12, 3000000},
            {"latest frame index", [&](FakeCameraPort& p) { return p.GetTriggerPos(&i, &i); },
             expectedRequest(13, 8, 0, {}), 20, 3000000},
            {"status", [&](FakeCameraPort& p) { return p.GetCameraStatus(&i); },
             expectedRequest(14, 8, 0, {}), 16, 3000000},
            {"trigger", [&](FakeCameraPort& p) { return p.Trigger(); },
             expectedRequest(15, 8, 0, {}), 8, 3000000},
            {"reset", [&](FakeCameraPort& p) { return p.Reset(); }, expectedRequest(16, 8, 0, {}),
             8, 3000000},
            {"read video", [&](FakeCameraPort& p) { return p.ReadToVideo(4, 5, 6); },
             expectedRequest(30, 32, 0, {{8, 4}, {12, 5}, {16, 6}}), 8, 3000000},
            {"playback e=0 f=0",
             [&](FakeCameraPort& p) { return p.PlayBackVideo(1, 2, 3, 4, 0, 0); },
             expectedRequest(32, 36, 0, {{8, 1}, {12, 2}, {16, 3}, {20, 4}, {32, 1}}), 8, 3000000},
            {"playback e=0 f=7",
             [&](FakeCameraPort& p) { return p.PlayBackVideo(1, 2, 3, 4, 0, 7); },
             expectedRequest(32, 36, 0, {{8, 1}, {12, 2}, {16, 3}, {20, 4}, {28, 7}}), 8, 3000000},
            {"playback e=9", [&](FakeCameraPort& p) { return p.PlayBackVideo(1, 2, 3, 4, 9, 7); },
             expectedRequest(32, 36, 0,
                             {{8, 1}, {12, 2}, {16, 3}, {20, 4}, {24, 9}, {28, 7}, {32, 9}}),
             8, 3000000},
            {"playback status",
             [&](FakeCameraPort& p) { return p.PlayBackVideoStatus(&i, &u8, &u8); },
             expectedRequest(33, 8, 0, {}), 40, 3000000},
            {"broc", [&](FakeCameraPort& p) { return p.GetBrocConfiguration(44, block); },
             expectedRequest(34, 12, 0, {{8, 44}}), 1032, 3000000},
            {"clock", [&](FakeCameraPort& p) { return p.GetTime(o, o + 1, o + 2, o + 3, o + 4); },
             expectedRequest(35, 8, 0, {}), 28, 3000000},
            {"temperature", [&](FakeCameraPort& p) { return p.ReadTemperature(&i, &i); },
             expectedRequest(39, 8, 0, {}), 12, 2000000},
            {"debug", [&](FakeCameraPort& p) { return p.Debug(0x203, 0, nullptr); },
             expectedRequest(202, 1044, 0, {{8, 0x203}}), 1040, 6000000},
            {"debug slow 0x1xx",
             [&](FakeCameraPort& p) {
                 // Debug writes the reply back into the caller's buffer, so it gets a copy and
                 // debugData stays intact for the expected request.
                 std::vector<uint8_t> d = debugData;
                 return p.Debug(0x1AB, 16, d.data());
             },
             withBytes(expectedRequest(202, 1044, 0, {{8, 0x1AB}}), 20, debugData), 1040, 20000000},
            {"debug slow 0x5xx", [&](FakeCameraPort& p) { return p.Debug(0x500, 0, nullptr); },
             expectedRequest(202, 1044, 0, {{8, 0x500}}), 1040, 20000000},
            {"get register", [&](FakeCameraPort& p) { return p.ReadRegister(0x1234, &u); },
             expectedRequest(204, 12, 0, {{8, 0x1234}}), 12, 3000000},
            {"set register", [&](FakeCameraPort& p) { return p.WriteRegister(752, 0xABCD); },
             expectedRequest(205, 16, 0, {{8, 752}, {12, 0xABCD}}), 8, 3000000},
            {"save configuration",
             [&](FakeCameraPort& p) { return p.FlashOperation(101, nullptr); },
             expectedRequest(207, 12, 0, {}), 8, 3000000},
            {"firmware info", [&](FakeCameraPort& p) { return p.ReadFirmwareInfo(); },
             expectedRequest(210, 8, 0, {}), 2056, 3000000},
            {"timing", [&](FakeCameraPort& p) { return p.SendTiming(timing.data()); },
             withBytes(expectedRequest(211, 48, 0, {}), 8, timing), 8, 3000000},
            {"pll phase", [&](FakeCameraPort& p) { return p.SetPllPhase(3, -1); },
             expectedRequest(215, 16, 0, {{8, 3}, {12, 0xFFFFFFFF}}), 8, 3000000},
        };
        for (const RequestCase& c : cases) {
            // A new port for each row, so that sent holds this call alone and no state carries
            // over from the row before.
            FakeCameraPort port;
            QVERIFY2(c.call(port) == 1, c.name);
            QVERIFY2(port.sent.size() == 1, c.name);
            QVERIFY2(port.sent[0].request == c.request, c.name);
            QVERIFY2(port.sent[0].capacity == c.capacity, c.name);
            QVERIFY2(port.sent[0].timeout == c.timeout, c.name);
            QVERIFY2(!port.badTrailingArguments, c.name);
        }
    }

    void replyDecoding()
    {
        FakeCameraPort port;
        // One reply for each call below, in the same order and as long as the capacity that
        // command asks for. The values start at offset 8, behind the reply's header.
        port.script = {
            {1, bytesWithWords(16, {{8, 0xAABB}, {12, 0xCCDD}})},
            {1, bytesWithWords(12, {{8, 0xFFFFFFFE}})},
            {1, bytesWithWords(20, {{8, 11}, {12, 99}, {16, 22}})},
            {1, bytesWithWords(16, {{8, 1}, {12, 0x30000}})},
            {1, bytesWithWords(40, {{32, 1234}, {36, 0x0605}})},
            {1, bytesWithWords(12, {{8, 77}})},
        };
        uint32_t first = 0, second = 0;
        QCOMPARE(port.ReadInfo(5, &first, &second), 1);
        QCOMPARE(first, 0xAABBu);
        QCOMPARE(second, 0xCCDDu);
        int value = 0;
        QCOMPARE(port.GetParameter(1, &value), 1);
        QCOMPARE(value, -2);
        int a = 0, b = 0;
        QCOMPARE(port.GetTriggerPos(&a, &b), 1);
        QCOMPARE(a, 11);
        // The two positions come from offsets 8 and 16; the 99 between them must not show up.
        QCOMPARE(b, 22);
        QCOMPARE(port.GetCameraStatus(&value), 1);
        // The status is the second word, at offset 12, not the 1 at offset 8.
        QCOMPARE(value, 0x30000);
        uint8_t p1 = 0, p2 = 0;
        QCOMPARE(port.PlayBackVideoStatus(&value, &p1, &p2), 1);
        QCOMPARE(value, 1234);
        // The two flags are single bytes at 36 and 37: 0x0605 is stored low byte first, so 5 comes
        // before 6.
        QCOMPARE(p1, uint8_t(5));
        QCOMPARE(p2, uint8_t(6));
        QCOMPARE(port.StopGrab(&value), 1);
        QCOMPARE(value, 77);
        QVERIFY(!port.replyOverran);
    }

    void statusCheckedCommands()
    {
        FakeCameraPort port;
        // Temperature: degrees and hundredths as signed bytes.
        port.script = {{1, {0, 0, 0, 0, 0, 0, 0, 0, 36, 50, 0xFE, 0xF6}}};
        int t1 = 0, t2 = 0;
        QCOMPARE(port.ReadTemperature(&t1, &t2), 1);
        // 36 * 100 + 50 = 3650. For the second value 0xFE is -2 and 0xF6 is -10, so -2 * 100 - 10
        // = -210; read as unsigned bytes it would come out as 25646.
        QCOMPARE(t1, 3650);
        QCOMPARE(t2, -210);
        // A null first pointer still fills the second.
        port.script = {{1, {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}}};
        t2 = 0;
        QCOMPARE(port.ReadTemperature(nullptr, &t2), 1);
        // The second value keeps its place at offset 10 when the first is not wanted: 3 * 100 + 4.
        QCOMPARE(t2, 304);
        // A non-zero status is a failure even when the exchange completed.
        port.script = {{1, {5, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}}};
        t1 = t2 = 42;
        QCOMPARE(port.ReadTemperature(&t1, &t2), 0);
        // The reply does carry temperatures, but the status is looked at before anything is
        // stored.
        QCOMPARE(t1, 42);
        int o[5] = {9, 9, 9, 9, 9};
        port.script = {{1, bytesWithWords(28, {{0, 3}, {8, 1}})}};
        QCOMPARE(port.GetTime(o, o + 1, o + 2, o + 3, o + 4), 0);
        QCOMPARE(o[0], 9);
        port.script = {{1, bytesWithWords(28, {{8, 1}, {12, 2}, {16, 3}, {20, 4}, {24, 5}})}};
        QCOMPARE(port.GetTime(o, o + 1, o + 2, o + 3, o + 4), 1);
        QCOMPARE(o[4], 5);
    }

    void failedExchangeLeavesOutputs()
    {
        FakeCameraPort port;
        // With an empty script every exchange now fails, so each call below has to return 0 and
        // leave the 7s and the name alone.
        port.defaultResult = 0;
        uint32_t u1 = 7, u2 = 7;
        int i1 = 7, i2 = 7;
        uint8_t b1 = 7, b2 = 7;
        char name[256] = "keep";
        QCOMPARE(port.ReadInfo(1, &u1, &u2), 0);
        QCOMPARE(port.GetParameter(1, &i1), 0);
        QCOMPARE(port.StopGrab(&i1), 0);
        QCOMPARE(port.GetTriggerPos(&i1, &i2), 0);
        QCOMPARE(port.GetCameraStatus(&i1), 0);
        QCOMPARE(port.PlayBackVideoStatus(&i1, &b1, &b2), 0);
        QCOMPARE(port.ReadCameraName(name), 0);
        QCOMPARE(u1 + u2, 14u);
        QCOMPARE(i1 + i2, 14);
        QCOMPARE(b1 + b2, 14);
        QCOMPARE(QByteArray(name), QByteArray("keep"));
        QCOMPARE(port.Trigger(), 0);
        QCOMPARE(port.SetInfo(1, 2, 3), 0);
        // Get Register reports 0 instead of leaving stale data.
        QCOMPARE(port.ReadRegister(4, &u1), 0);
        // This differs from the other getters: on failure the output is overwritten with 0.
        QCOMPARE(u1, 0u);
        // Firmware information is cleared.
        port.setFirmwareInfoWord(4, 0x4C414141);
        QCOMPARE(port.ReadFirmwareInfo(), 0);
        uint8_t fw[128];
        port.ReadFwInfo(fw, sizeof fw);
        // The word put in above has non-zero bytes at offsets 4 and 7, and bytes cannot cancel
        // out, so a sum of 0 means that both were cleared.
        QCOMPARE(fw[4] + fw[7], 0);
    }

    void cameraNameIsBoundedAndTerminated()
    {
        FakeCameraPort port;
        // 8 header bytes and 256 name bytes, the full capacity of the command.
        std::vector<uint8_t> reply(264, 'n'); // no terminating zero anywhere
        // The first byte is the status, which has to be 0 for the name to be accepted.
        reply[0] = 0;
        port.script = {{1, reply}};
        char name[257];
        std::memset(name, 'x', sizeof name);
        QCOMPARE(port.ReadCameraName(name), 1);
        // 255 characters and the zero that the command adds itself fill the 256 bytes exactly.
        QCOMPARE(std::strlen(name), size_t(255));
        QCOMPARE(name[256], 'x'); // nothing beyond the caller's 256 bytes
    }

    void firmwareInfoFillsCache()
    {
        FakeCameraPort port;
        port.setSmallPackets(true);
        std::vector<uint8_t> reply = pattern(1448, 1);
        port.script = {{1, reply}};
        // The pattern puts a 1 in the first byte and the call still succeeds: this command goes by
        // the result of the exchange, not by the status byte.
        QCOMPARE(port.ReadFirmwareInfo(), 1);
        QCOMPARE(port.sent[0].part(), uint8_t(16));
        // Small packets limit the reply to 8 header bytes and 1440 bytes of data.
        QCOMPARE(port.sent[0].capacity, 1448u);
        uint8_t fw[200];
        std::memset(fw, 0xEE, sizeof fw);
        QCOMPARE(port.ReadFwInfo(fw, sizeof fw), 1);
        // The cache holds 128 bytes, taken from behind the header. Asking for 200 copies just
        // those and leaves the rest of the buffer as it was.
        QVERIFY(std::memcmp(fw, reply.data() + 8, 128) == 0);
        QCOMPARE(fw[128], uint8_t(0xEE));
    }

    void attach()
    {
        // Status 9: a slow link; error 2010, nothing else.
        FakeCameraPort slow;
        // The exchange fails but still delivers its status byte, and that byte picks the error
        // code.
        slow.script = {{0, {9}}};
        QCOMPARE(slow.Attach(), 0);
        QCOMPARE(slow.errorCode(), 2010);
        FakeCameraPort other;
        other.script = {{0, {4}}};
        QCOMPARE(other.Attach(), 0);
        QCOMPARE(other.errorCode(), 0);

        // A camera that records (state 3) keeps the caches; any other state resets them.
        for (int state : {3, 4, 2}) {
            FakeCameraPort port;
            port.setSettingsCacheWord(0, 1024);
            port.statusResult = 1;
            // The state sits in the upper 16 bits; 0x55 fills the lower half to show that it is
            // masked out.
            port.statusWord = (state << 16) | 0x55;
            QCOMPARE(port.Attach(), 1);
            uint32_t first = 0;
            std::memcpy(&first, port.settingsCache(), 4);
            // The 1024 put in before must survive states 3 and 4. State 2 resets the cache, which
            // fills it with 0xFF bytes.
            QCOMPARE(first, state == 2 ? 0xFFFFFFFFu : 1024u);
        }
        // No status at all resets as well.
        FakeCameraPort port;
        port.setSettingsCacheWord(0, 1024);
        QCOMPARE(port.Attach(), 1);
        QCOMPARE(port.settingsCache()[0], uint8_t(0xFF));
    }

    void startGrab()
    {
        // A dirty configuration is saved first, and the flag clears even when
        // the save fails.
        FakeCameraPort port;
        port.setConfigurationDirty(true);
        // The first reply answers the save and fails it, the second answers the grab.
        port.script = {{0, {}}, {1, {}}};
        // The failed save does not stop the grab, and the result is that of the grab alone.
        QCOMPARE(port.StartGrab(1, 2, 3, 4, 5), 1);
        QCOMPARE(port.sent.size(), size_t(2));
        QCOMPARE(port.sent[0].command(), uint8_t(207));
        QCOMPARE(port.sent[1].command(), uint8_t(11));
        QVERIFY(!port.configurationDirty());
        QCOMPARE(port.StartGrab(1, 2, 3, 4, 5), 1);
        // One more exchange, not two: with the flag clear there is nothing left to save.
        QCOMPARE(port.sent.size(), size_t(3));

        for (uint32_t fw : {145u, 146u, 147u, 148u, 149u}) {
            FakeCameraPort p;
            p.setFirmware(fw);
            p.StartGrab(0, 0, 0, 10, 0);
            // Firmware 146 to 148 gets the fourth argument plus one, so 10 travels as 11; 145 and
            // 149 on either side pin down the limits of that range.
            QCOMPARE(p.sent[0].word(20), (fw >= 146 && fw <= 148) ? 11u : 10u);
        }
    }

    void readVideoSendsPreReadValuesInExposureMode3()
    {
        FakeCameraPort port;
        // Only stores the three values in the port; the first request sent is the one from
        // ReadToVideo.
        port.PreReadImage(7, 8, 9);
        port.setSettingsCacheWord(464, 3);
        // The top bit of this word is the switch. With 0x80000000 the stored 7, 8 and 9 go out at
        // offsets 20 to 28; with 0x7FFFFFFF, every bit but that one, they stay zero.
        port.setSettingsCacheWord(724, 0x80000000u);
        port.ReadToVideo(1, 2, 3);
        QCOMPARE(port.sent[0].request,
                 expectedRequest(30, 32, 0, {{8, 1}, {12, 2}, {16, 3}, {20, 7}, {24, 8}, {28, 9}}));
        port.setSettingsCacheWord(724, 0x7FFFFFFFu);
        port.ReadToVideo(1, 2, 3);
        QCOMPARE(port.sent[1].word(20), 0u);
    }

    void registers()
    {
        FakeCameraPort port;
        // 4369 stays in the port.
        QCOMPARE(port.WriteRegister(4369, 5), 1);
        QVERIFY(port.sent.empty());
        // The value is kept in the port and can be read back there, although no exchange took
        // place.
        QCOMPARE(port.register4369(), 5u);
        // Constraints shape the value sent.
        RegisterConstraint c[] = {{752, 0x0F, 0x100}};
        port.SetRegisterConstraints(c, 1);
        QCOMPARE(port.WriteRegister(752, 0xFF), 1);
        // The first mask is cleared and the second set: 0xFF without 0x0F is 0xF0, and with 0x100
        // it becomes 0x1F0.
        QCOMPARE(port.sent[0].word(12), 0x1F0u);
        QCOMPARE(port.WriteRegister(748, 0xFF), 1);
        // A register without a constraint gets its value unchanged.
        QCOMPARE(port.sent[1].word(12), 0xFFu);
        port.script = {{1, bytesWithWords(12, {{8, 0xCAFE}})}};
        uint32_t v = 0;
        QCOMPARE(port.ReadRegister(7, &v), 1);
        QCOMPARE(v, 0xCAFEu);
    }

    void flashOperation_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<bool>("small");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<uint32_t>("wireOp");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("part");
        QTest::addColumn<uint32_t>("timeout");
        // A full packet moves the whole 2048-byte block with part 0 and a long time-out. Small
        // packets and a restricted transport each lead to the same form: 1440 bytes, part 16 and a
        // short time-out.
        QTest::newRow("full packet") << 3 << false << false << 3u << 2048 << 0 << 12000000u;
        QTest::newRow("op 11 travels as 0x4001")
            << 11 << false << false << 0x4001u << 2048 << 0 << 12000000u;
        QTest::newRow("small packets") << 5 << true << false << 5u << 1440 << 16 << 3000000u;
        QTest::newRow("restricted transport") << 5 << false << true << 5u << 1440 << 16 << 3000000u;
    }

    void flashOperation()
    {
        QFETCH(int, op);
        QFETCH(bool, small);
        QFETCH(bool, restricted);
        QFETCH(uint32_t, wireOp);
        QFETCH(int, block);
        QFETCH(int, part);
        QFETCH(uint32_t, timeout);
        FakeCameraPort port;
        port.setSmallPackets(small);
        port.setRestricted(restricted);
        std::vector<uint8_t> data = pattern(2048, 5);
        // FlashOperation sends the buffer and then overwrites it with the reply, so the data sent
        // has to be compared with a copy.
        const std::vector<uint8_t> original = data;
        std::vector<uint8_t> reply = pattern(12 + block, 40);
        port.script = {{1, reply}};
        QCOMPARE(port.FlashOperation(op, data.data()), 1);
        const SentExchange& e = port.sent[0];
        // 8 header bytes, the operation at offset 8 and the block from offset 12; the reply has
        // the same layout.
        QCOMPARE(int(e.request.size()), 12 + block);
        QCOMPARE(e.command(), uint8_t(199));
        QCOMPARE(int(e.part()), part);
        QCOMPARE(e.word(8), wireOp);
        QCOMPARE(int(e.capacity), 12 + block);
        QCOMPARE(e.timeout, timeout);
        QVERIFY(std::memcmp(e.request.data() + 12, original.data(), block) == 0);
        QVERIFY(std::memcmp(data.data(), reply.data() + 12, block) == 0);
        // Bytes beyond the block are the caller's and stay.
        QVERIFY(std::memcmp(data.data() + block, original.data() + block, 2048 - block) == 0);
    }

    void saveConfigurationClearsDirtyOnlyOnSuccess()
    {
        FakeCameraPort port;
        port.setConfigurationDirty(true);
        port.defaultResult = 0;
        QCOMPARE(port.FlashOperation(101, nullptr), 0);
        // A failed save leaves the flag set, so the next attempt is still made. StartGrab is the
        // exception and clears it in either case.
        QVERIFY(port.configurationDirty());
        port.defaultResult = 1;
        QCOMPARE(port.FlashOperation(101, nullptr), 1);
        QVERIFY(!port.configurationDirty());
    }

    void debugData()
    {
        FakeCameraPort port;
        std::vector<uint8_t> reply = pattern(1040, 1);
        port.script = {{1, reply}, {1, reply}};
        uint8_t data[32] = {};
        QCOMPARE(port.Debug(0x600, 32, data), 1);
        // For code 0x600 the data starts right behind the 8-byte header.
        QVERIFY(std::memcmp(data, reply.data() + 8, 32) == 0);
        QCOMPARE(port.Debug(0x700, 32, data), 1);
        // Code 0x700 has two more words in front of its data, so the copy starts at 16.
        QVERIFY(std::memcmp(data, reply.data() + 16, 32) == 0);
        // More than 1024 bytes is refused before anything is sent.
        std::vector<uint8_t> big(1025);
        // The request is 1044 bytes long with the data from offset 20, which leaves room for 1024.
        QCOMPARE(port.Debug(0x700, 1025, big.data()), 0);
        QCOMPARE(port.sent.size(), size_t(2));
    }

    void currentCalibration()
    {
        FakeCameraPort port;
        std::vector<uint8_t> data = pattern(1536, 2);
        QCOMPARE(port.WriteCurrCalib(1, 2, 3, 4, data.data()), 1);
        // The arguments do not travel in call order: the first, third and fourth go in front of
        // the data and the second behind it, at 1556. 20 + 1536 + 4 makes 1560.
        QCOMPARE(port.sent[0].request,
                 withBytes(expectedRequest(212, 1560, 0, {{8, 1}, {12, 3}, {16, 4}, {1556, 2}}), 20,
                           data));
        port.setRestricted(true);
        QCOMPARE(port.WriteCurrCalib(1, 2, 3, 4, data.data()), 0);
        // The count is still 1: a restricted port refuses the command before sending anything.
        QCOMPARE(port.sent.size(), size_t(1));
    }

    void readMemoryChunks()
    {
        FakeCameraPort port;
        std::vector<uint8_t> source = pattern(5000, 11);
        // Chosen so that the address crosses a 32-bit limit on the way: after two chunks of 2048
        // it is 0x200000000, so the low word is 0 and the high word goes from 1 to 2.
        uint64_t base = 0x1FFFFF000ull;
        // Plays the camera's memory: it puts the address together from both words and returns that
        // part of source, so a lost carry would not give the right bytes.
        port.responder = [&](const SentExchange& e) {
            uint64_t address = (uint64_t(e.word(16)) << 32) | e.word(12);
            uint32_t n = e.word(20);
            CannedReply r;
            r.bytes.assign(8 + n, 0);
            std::memcpy(r.bytes.data() + 8, source.data() + (address - base), n);
            return r;
        };
        std::vector<uint8_t> out(5000);
        QCOMPARE(port.ReadMemory(3, uint32_t(base), uint32_t(base >> 32), out.data(), 5000), 1);
        QCOMPARE(port.sent.size(), size_t(3));
        const uint32_t lengths[3] = {2048, 2048, 904};
        uint64_t address = base;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(port.sent[i].request, expectedRequest(213, 24, 0,
                                                           {{8, 3},
                                                            {12, uint32_t(address)},
                                                            {16, uint32_t(address >> 32)},
                                                            {20, lengths[i]}}));
            // The capacity stays at 8 + 2048 even for the last chunk of 904 bytes; only word 20
            // tells the camera the shorter length.
            QCOMPARE(port.sent[i].capacity, 2056u);
            address += lengths[i];
        }
        QVERIFY(out == source);
        // Nothing to read is a success without a request.
        QCOMPARE(port.ReadMemory(3, 0, 0, out.data(), 0), 1);
        QCOMPARE(port.ReadMemory(3, 0, 0, out.data(), -5), 1);
        QCOMPARE(port.sent.size(), size_t(3));
    }

    void readMemorySmallPackets()
    {
        FakeCameraPort port;
        port.setSmallPackets(true);
        std::vector<uint8_t> first = pattern(1448, 1);
        std::vector<uint8_t> second = pattern(616, 100);
        // Two replies for each chunk of 2048: 1440 bytes in part 16 and the remaining 608 in part
        // 32, each with 8 header bytes in front.
        port.script = {{1, first}, {1, second}, {1, first}, {1, second}};
        std::vector<uint8_t> out(2148, 0);
        QCOMPARE(port.ReadMemory(0, 0, 0, out.data(), 2148), 1);
        // 2148 bytes are a full chunk and one of 100. The second part is fetched for the short
        // chunk too, although its data fits in the first.
        QCOMPARE(port.sent.size(), size_t(4));
        QCOMPARE(port.sent[0].part(), uint8_t(16));
        QCOMPARE(port.sent[0].capacity, 1448u);
        QCOMPARE(port.sent[1].part(), uint8_t(32));
        QCOMPARE(port.sent[1].capacity, 616u);
        QVERIFY(std::memcmp(out.data(), first.data() + 8, 1440) == 0);
        QVERIFY(std::memcmp(out.data() + 1440, second.data() + 8, 608) == 0);
        // The last chunk of 100 bytes takes only those from the first part.
        QCOMPARE(port.sent[2].word(20), 100u);
        QVERIFY(std::memcmp(out.data() + 2048, first.data() + 8, 100) == 0);
        QVERIFY(!port.replyOverran);

        // A failed second exchange fails the read.
        FakeCameraPort failing;
        failing.setSmallPackets(true);
        failing.script = {{1, {}}, {0, {}}};
        // All 100 bytes arrived with the first part, but both parts have to succeed.
        QCOMPARE(failing.ReadMemory(0, 0, 0, out.data(), 100), 0);
    }

    void writeMemory()
    {
        FakeCameraPort port;
        std::vector<uint8_t> data = pattern(3000, 4);
        QCOMPARE(port.WriteMemory(2, 0xFFFFF800u, 0, data.data(), 3000), 1);
        QCOMPARE(port.sent.size(), size_t(2));
        // The 2048 bytes follow a 24-byte head, in which word 20 holds the length of the chunk.
        std::vector<uint8_t> chunk(data.begin(), data.begin() + 2048);
        QCOMPARE(port.sent[0].request,
                 withBytes(expectedRequest(214, 2072, 0, {{8, 2}, {12, 0xFFFFF800u}, {20, 2048}}),
                           24, chunk));
        // The address carries into the high word.
        QCOMPARE(port.sent[1].word(12), 0u);
        QCOMPARE(port.sent[1].word(16), 1u);
        // 0xFFFFF800 + 2048 is 0x100000000, and 3000 - 2048 leaves 952 bytes for this chunk.
        QCOMPARE(port.sent[1].word(20), 952u);
        QVERIFY(std::memcmp(port.sent[1].request.data() + 24, data.data() + 2048, 952) == 0);

        // Split: two exchanges of 1048 per chunk.
        FakeCameraPort split;
        // A restricted port halves each chunk: 24 head bytes and 1024 data bytes per exchange,
        // with part 16 for the first half and 32 for the second. 1500 bytes are 1024 and 476.
        split.setRestricted(true);
        QCOMPARE(split.WriteMemory(2, 0, 0, data.data(), 1500), 1);
        QCOMPARE(split.sent.size(), size_t(2));
        QCOMPARE(split.sent[0].request.size(), size_t(1048));
        QCOMPARE(split.sent[0].part(), uint8_t(16));
        QCOMPARE(split.sent[1].part(), uint8_t(32));
        QVERIFY(std::memcmp(split.sent[0].request.data() + 24, data.data(), 1024) == 0);
        QVERIFY(std::memcmp(split.sent[1].request.data() + 24, data.data() + 1024, 476) == 0);

        FakeCameraPort failing;
        failing.script = {{1, {}}, {0, {}}};
        // The first chunk has already gone out by then; a failure later on still makes the whole
        // call fail.
        QCOMPARE(failing.WriteMemory(2, 0, 0, data.data(), 3000), 0);
    }

    void recordedSegments()
    {
        FakeCameraPort port;
        // Numbers 1 and 3 answer with their own number, 2 with a stale one,
        // 4 with a bad status; the exchange for 5 fails and ends the loop.
        auto segment = [](uint8_t status, uint32_t number) {
            // The segment data starts at offset 12 and is 1024 bytes long; its second word, at 16,
            // repeats the number that was asked for.
            std::vector<uint8_t> r = bytesWithWords(1036, {{12, 0xA0 + number}, {16, number}});
            r[0] = status;
            return CannedReply{1, r};
        };
        port.script = {segment(0, 1), segment(0, 7), segment(0, 3), segment(2, 4), {0, {}}};
        std::vector<uint8_t> out(10 * 1024, 0xEE);
        // On the way in this is the number of 1024-byte slots in the buffer, on the way out the
        // number of segments found.
        uint32_t count = 10;
        // The failed fifth exchange ends the search but is no failure of the call, as segments
        // were found before it.
        QCOMPARE(port.ReadRecordedSegments(out.data(), &count), 1);
        QCOMPARE(count, 2u);
        QCOMPARE(port.sent.size(), size_t(5));
        QCOMPARE(port.sent[2].request, expectedRequest(208, 16, 0, {{8, 3}}));
        uint32_t w = 0;
        std::memcpy(&w, out.data() + 1024 + 4, 4);
        // Segments are packed without gaps: number 3 is the second valid one and lands in slot 1,
        // where its own number is the second word.
        QCOMPARE(w, 3u);
        QCOMPARE(out[2048], uint8_t(0xEE));

        // The count is capped at 64 slots.
        FakeCameraPort many;
        many.responder = [&](const SentExchange& e) { return segment(0, e.word(8)); };
        // Room for more slots than the cap, so that the result of 64 comes from the limit and not
        // from the buffer.
        std::vector<uint8_t> big(100 * 1024);
        count = 100;
        QCOMPARE(many.ReadRecordedSegments(big.data(), &count), 1);
        QCOMPARE(count, 64u);

        // The counter behind port parameter 1007 asks 1 to 63.
        FakeCameraPort counter;
        counter.responder = [&](const SentExchange& e) {
            // Odd numbers answer with themselves and count, even ones answer 0 and do not: 1, 3 up
            // to 63 makes 32.
            return segment(0, e.word(8) % 2 ? e.word(8) : 0);
        };
        int n = 0;
        QCOMPARE(counter.GetPortParameter(1007, &n), 1);
        QCOMPARE(n, 32);
        QCOMPARE(counter.sent.size(), size_t(63));
        FakeCameraPort none;
        none.defaultResult = 0;
        n = 5;
        QCOMPARE(none.GetPortParameter(1007, &n), 0);
        // Finding none is a failure, but the output is set to 0 all the same.
        QCOMPARE(n, 0);
    }

    void stepsSingleExchange()
    {
        // Older firmware: one exchange; read back fills the record.
        FakeCameraPort port;
        port.setFirmware(100);
        std::vector<uint8_t> record = pattern(CCamPort::kStepsRecordSize, 1);
        // The control word at offset 4 of the record: bit 16 asks for a read back, and the number
        // of steps starts at bit 8.
        uint32_t control = (1u << 16) | (5u << 8);
        std::memcpy(record.data() + 4, &control, 4);
        std::vector<uint8_t> reply = pattern(1616, 50);
        port.script = {{1, reply}};
        std::vector<uint8_t> original = record;
        QCOMPARE(port.ConfigureSteps(record.data()), 1);
        QCOMPARE(port.sent.size(), size_t(1));
        QCOMPARE(port.sent[0].timeout, 8000000u);
        QCOMPARE(port.sent[0].capacity, 1616u);
        // The record is sent from its start, behind the 8 header bytes, so its control word
        // travels at offset 12.
        QVERIFY(std::memcmp(port.sent[0].request.data() + 8, original.data(), 1608) == 0);
        QVERIFY(std::memcmp(record.data(), reply.data() + 8, 1608) == 0);
        // One exchange covers 1608 bytes of the record; what lies behind them is neither sent nor
        // changed.
        QVERIFY(std::memcmp(record.data() + 1608, original.data() + 1608, 3200) == 0);

        // Newer firmware, neither read back nor more steps: one long exchange.
        FakeCameraPort plain;
        plain.setFirmware(170);
        control = 3u << 8;
        std::memcpy(record.data() + 4, &control, 4);
        QCOMPARE(plain.ConfigureSteps(record.data()), 1);
        QCOMPARE(plain.sent.size(), size_t(1));
        // A single exchange for newer firmware gets 32000000, four times the time-out that the
        // same exchange has with older firmware.
        QCOMPARE(plain.sent[0].timeout, 32000000u);
    }

    void stepsInParts()
    {
        FakeCameraPort port;
        port.setFirmware(170);
        std::vector<uint8_t> record = pattern(CCamPort::kStepsRecordSize, 1);
        // 45 steps at 20 per exchange need three: steps 0 to 19, 20 to 39 and 40 to 44.
        uint32_t control = (1u << 17) | (1u << 18) | (1u << 21) | (45u << 8);
        std::memcpy(record.data() + 4, &control, 4);
        QCOMPARE(port.ConfigureSteps(record.data()), 1);
        QCOMPARE(port.sent.size(), size_t(3));
        // Bit 18 is held back from the first exchange; the flags ride on the last.
        QCOMPARE(port.sent[0].word(12), control & ~(1u << 18));
        // The mask keeps bits 8 to 17, which hold the step count and bit 17, and the low byte
        // names the first step of this part, here 20.
        QCOMPARE(port.sent[1].word(12), (control & 0x3FF00u) | 20u);
        // 0x240000 is bits 18 and 21 together. They were set in the record and are passed on with
        // the last part, once all steps have been sent.
        QCOMPARE(port.sent[2].word(12), (control & 0x3FF00u) | 40u | 0x240000u);
        // 20 steps take 1600 bytes behind the record's first 8, so the second part starts at 1608
        // and the third at 3208.
        QVERIFY(std::memcmp(port.sent[1].request.data() + 16, record.data() + 1608, 1600) == 0);
        QVERIFY(std::memcmp(port.sent[2].request.data() + 16, record.data() + 3208, 1600) == 0);
        for (const auto& e : port.sent)
            QCOMPARE(e.timeout, 8000000u);

        // 30 steps: two exchanges, flags on the second.
        FakeCameraPort two;
        two.setFirmware(170);
        control = (1u << 17) | (1u << 21) | (30u << 8);
        std::memcpy(record.data() + 4, &control, 4);
        QCOMPARE(two.ConfigureSteps(record.data()), 1);
        QCOMPARE(two.sent.size(), size_t(2));
        // Bit 18 was not set in this record, so the last part carries bit 21 alone.
        QCOMPARE(two.sent[1].word(12), (control & 0x3FF00u) | 20u | 0x200000u);
    }

    void stepsQueryAndReadBackBounds()
    {
        // A query: the marker travels, the record's word clears, the short
        // time-out applies, and the reply's count is not followed.
        FakeCameraPort port;
        port.setFirmware(170);
        std::vector<uint8_t> record(1608, 0);
        // Read back with a step count of 0; it is the marker in the word at offset 8 that makes
        // this a query.
        uint32_t control = 1u << 16;
        uint32_t marker = 0x12345678;
        std::memcpy(record.data() + 4, &control, 4);
        std::memcpy(record.data() + 8, &marker, 4);
        std::vector<uint8_t> reply = bytesWithWords(1616, {{8, 0xAB}, {12, 50u << 8}, {16, 0x77}});
        port.script = {{1, reply}};
        QCOMPARE(port.ConfigureSteps(record.data()), 1);
        QCOMPARE(port.sent.size(), size_t(1));
        QCOMPARE(port.sent[0].word(16), marker);
        QCOMPARE(port.sent[0].timeout, 2000000u);
        uint32_t w = 0;
        std::memcpy(&w, record.data(), 4);
        QCOMPARE(w, 0xABu);
        std::memcpy(&w, record.data() + 8, 4);
        // The marker's place in the record now holds the reply's word from offset 16.
        QCOMPARE(w, 0x77u);

        // Read back of a 20-step record: a camera that reports 50 steps gets
        // its further exchanges, but nothing lands past the caller's record.
        FakeCameraPort readBack;
        readBack.setFirmware(170);
        // The record proper is 1608 bytes, enough for 20 steps, and the 64 bytes behind it are a
        // guard.
        std::vector<uint8_t> small(1608 + 64, 0xEE);
        std::memset(small.data(), 0, 1608);
        // Same control word as in the query, but with zero at offset 8, so this is a plain read
        // back and the step count in the reply is followed.
        std::memcpy(small.data() + 4, &control, 4);
        readBack.responder = [&](const SentExchange&) {
            return CannedReply{1, std::vector<uint8_t>(1616, 0x11)};
        };
        // The scripted reply is used first and reports 50 steps; the responder then answers the
        // further exchanges with 0x11 bytes.
        readBack.script = {{1, reply}};
        QCOMPARE(readBack.ConfigureSteps(small.data()), 1);
        // 50 steps need parts starting at 0, 20 and 40.
        QCOMPARE(readBack.sent.size(), size_t(3));
        for (size_t i = 1608; i < small.size(); ++i)
            QCOMPARE(small[i], uint8_t(0xEE));
    }

    void exportsReachTheCommands()
    {
        FakeCameraPort port;
        port.script = {{1, bytesWithWords(12, {{8, 0x55}})}};
        uint32_t value = 0;
        // The exports turn the result round: the command's 1 becomes 0 and its 0 becomes 1.
        QCOMPARE(PoReadRegister(handle(&port), 9, &value), 0);
        QCOMPARE(value, 0x55u);
        QCOMPARE(PoStartGrab(handle(&port), 1, 2, 3, 4, 5), 0);
        QCOMPARE(port.sent.back().command(), uint8_t(11));
        // The script is used up, so from here on this value alone decides how each exchange ends.
        port.defaultResult = 0;
        QCOMPARE(PoTrigger(handle(&port)), 1);
        QCOMPARE(PoAttach(handle(&port)), 1);
        uint8_t block[2048] = {};
        QCOMPARE(PoFlashOperation(handle(&port), 3, block), 1);
        port.defaultResult = 1;
        QCOMPARE(PoReadMemory(handle(&port), 0, 0, 0, block, 16), 0);
        QCOMPARE(port.sent.back().command(), uint8_t(213));
    }
};

QTEST_APPLESS_MAIN(tst_CamCommands)
#include "tst_CamCommands.moc"
