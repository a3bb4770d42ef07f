/*
 * Checks what the port puts on the wire and how it reads the replies, then the small conversion
 * functions beside it. FakeCameraPort takes the place of the transport: it records requests in
 * sent, answers from script in order, and falls back to defaultResult once the script is used up.
 * Calls on the port itself return the raw non-zero success, while the same work through a Po
 * function returns 0 for success.
 */
#include "CCamPort.h"
#include "FakeCameraPort.h"
#include "PortCodes.h"
#include "ZqPortPCIX.h"

#include <QtTest>

#include <cstring>
#include <vector>

namespace {
// Needed only where a test goes through a Po function; the other tests call the port's methods
// directly.
PoPort* handle(CCamPort* port)
{
    return reinterpret_cast<PoPort*>(port);
}
} // namespace

class tst_PortParameters : public QObject
{
    Q_OBJECT

private slots:
    // Five ids get a timeout ten times the ordinary one, so a change to the id mapping must keep
    // them on the long wait.
    void setPortParameterOnTheWire_data()
    {
        QTest::addColumn<int>("wireId");
        QTest::addColumn<int>("sentId");
        QTest::addColumn<uint32_t>("timeout");
        QTest::newRow("gain waits long") << 0 << 0 << 30000000u;
        QTest::newRow("width waits long") << 21 << 21 << 30000000u;
        QTest::newRow("height waits long") << 22 << 22 << 30000000u;
        QTest::newRow("noise auto waits long") << 100 << 100 << 30000000u;
        QTest::newRow("noise apsc waits long") << 101 << 101 << 30000000u;
        QTest::newRow("ordinary") << 26 << 26 << 3000000u;
        QTest::newRow("508 travels as 137") << 508 << 137 << 3000000u;
    }

    void setPortParameterOnTheWire()
    {
        QFETCH(int, wireId);
        QFETCH(int, sentId);
        QFETCH(uint32_t, timeout);
        FakeCameraPort port;
        port.defaultResult = 7; // passed through as the transport gave it
        QCOMPARE(port.SetPortParameter(wireId, 99), 7);
        // Command 7 with a length of 16: the id sits at offset 8 and the value at offset 12.
        QCOMPARE(port.sent[0].request,
                 expectedRequest(7, 16, 0, {{8, uint32_t(sentId)}, {12, 99}}));
        QCOMPARE(port.sent[0].timeout, timeout);
    }

    // Id 63 is governed by register 732 and id 93 by 728, while 64 has no constraint and goes out
    // unchanged. For 93, 0xFF | 0x8000 is 0x80FF, and clearing bit 0 sends 0x80FE.
    void optionWordsAreConstrained()
    {
        FakeCameraPort port;
        const RegisterConstraint list[] = {
            {732, 0xF0, 0x01}, {732, 0x0F, 0x100}, {728, 0x1, 0x8000}};
        port.SetRegisterConstraints(list, 3);
        port.SetPortParameter(63, 0xFF);
        port.SetPortParameter(93, 0xFF);
        port.SetPortParameter(64, 0xFF);
        QCOMPARE(port.sent[0].word(12), uint32_t((0xFF | 0x100) & ~0x0F));
        QCOMPARE(port.sent[1].word(12), uint32_t((0xFF | 0x8000) & ~0x1));
        QCOMPARE(port.sent[2].word(12), 0xFFu);
    }

    void readingParameters()
    {
        FakeCameraPort port;
        port.script = {{1, bytesWithWords(12, {{8, 4321}})}};
        int value = 0;
        QCOMPARE(PoGetPortParameter(handle(&port), 38, &value), 0);
        // Public id 38 is asked for as wire id 28 with command 6, and the answer is taken from
        // offset 8 of the reply.
        QCOMPARE(port.sent[0].request, expectedRequest(6, 12, 0, {{8, 28}}));
        QCOMPARE(value, 4321);
        // A known id writes its value even when the exchange failed.
        port.defaultResult = 0;
        // The script is used up, so this exchange fails with no reply bytes and the 5 is replaced
        // by 0.
        value = 5;
        QCOMPARE(port.GetPortParameter(38, &value), 0);
        QCOMPARE(value, 0);
        // Temperature on the models that read it directly.
        FakeCameraPort direct;
        direct.setModel(30);
        direct.script = {{1, {0, 0, 0, 0, 0, 0, 0, 0, 20, 5, 30, 7}}};
        QCOMPARE(direct.GetPortParameter(1052, &value), 1);
        // The second reading comes from bytes 10 and 11 of the reply: 30 * 100 + 7 = 3007.
        QCOMPARE(value, 3007);
        QCOMPARE(direct.sent[0].command(), uint8_t(39));
    }

    void brocAndClockSpeed()
    {
        FakeCameraPort port;
        std::vector<uint8_t> block(1024, 0);
        // Eight header bytes followed by the 1024 bytes of the block.
        std::vector<uint8_t> reply(1032, 0x3C);
        port.script = {{1, reply}};
        QCOMPARE(port.GetPortBrocParameter(43, block.data()), 1);
        QCOMPARE(port.sent[0].word(8), 44u);
        QCOMPARE(block[1023], uint8_t(0x3C));
        // An id outside the supported ones is refused before anything is sent, so the count of
        // requests stays at 1.
        QCOMPARE(port.GetPortBrocParameter(12, block.data()), 0);
        QCOMPARE(port.sent.size(), size_t(1));

        FakeCameraPort clock;
        // Three exchanges in order: two that write ids 84 and 85, then a read with command 2 whose
        // word at offset 8 becomes info.
        clock.script = {{1, {}}, {1, {}}, {1, bytesWithWords(16, {{8, 125000000}})}};
        uint32_t info = 0;
        QCOMPARE(PoWriteClockSpeed(handle(&clock), 10, 20, &info), 0);
        QCOMPARE(clock.sent.size(), size_t(3));
        QCOMPARE(clock.sent[0].word(8), 84u);
        QCOMPARE(clock.sent[1].word(8), 85u);
        QCOMPARE(clock.sent[2].request, expectedRequest(2, 12, 0, {{8, 5}}));
        QCOMPARE(info, 125000000u);
        FakeCameraPort failing;
        failing.script = {{0, {}}};
        QCOMPARE(failing.WriteClockSpeed(10, 20, &info), 0);
        // A failed first write stops the sequence, so the second write and the read are never
        // sent.
        QCOMPARE(failing.sent.size(), size_t(1));
    }

    // The sub and arg columns matter for some models only. Model 4 picks its sensor by arg being
    // set, and for model 27 arg moves the pattern from 0 to 3 between 195 and 196. A model that
    // isn't known gives 0 for both codes.
    void descriptorCodes_data()
    {
        QTest::addColumn<uint32_t>("model");
        QTest::addColumn<uint32_t>("sub");
        QTest::addColumn<uint32_t>("arg");
        QTest::addColumn<uint32_t>("sensor");
        QTest::addColumn<uint32_t>("pattern");
        QTest::newRow("9 sub 1") << 9u << 1u << 0u << 9u << 3u;
        QTest::newRow("9 sub 3") << 9u << 3u << 0u << 5u << 1u;
        QTest::newRow("4 with flag") << 4u << 0u << 1u << 7u << 0u;
        QTest::newRow("4 without") << 4u << 0u << 0u << 6u << 0u;
        QTest::newRow("18 sub 4") << 18u << 4u << 0u << 9u << 3u;
        QTest::newRow("18 sub 2") << 18u << 2u << 0u << 5u << 1u;
        QTest::newRow("27 v 196") << 27u << 0u << 196u << 13u << 3u;
        QTest::newRow("27 v 195") << 27u << 0u << 195u << 13u << 0u;
        QTest::newRow("58") << 58u << 0u << 0u << 20u << 2u;
        QTest::newRow("unknown") << 60u << 0u << 0u << 0u << 0u;
    }

    void descriptorCodes()
    {
        QFETCH(uint32_t, model);
        QFETCH(uint32_t, sub);
        QFETCH(uint32_t, arg);
        QFETCH(uint32_t, sensor);
        QFETCH(uint32_t, pattern);
        QCOMPARE(sensorCodeFor(model, sub, arg), sensor);
        QCOMPARE(colourPatternCodeFor(model, sub, arg), pattern);
    }

    void textsAndSmallCodes()
    {
        QCOMPARE(portErrorForCondition(10005), 8);
        QCOMPARE(portErrorForCondition(10002), 0);
        QCOMPARE(ipv4FromText("192.168.1.20"), 0xC0A80114u);
        // Brackets are skipped, and 300 is 0x12C, of which 0x2C remains.
        QCOMPARE(ipv4FromText("[10.0.0.300]"), 0x0A00002Cu); // low 8 bits of 300
        // Parts that are missing count as zero.
        QCOMPARE(ipv4FromText("10.1"), 0x0A010000u);
        QCOMPARE(ipv4FromText(""), 0u);
        uint32_t low = 1, high = 2;
        macFromText("00:1a:2B:3c:4D:5e", &low, &high);
        // The last four bytes of the address go into low and the first two into high.
        QCOMPARE(low, 0x2B3C4D5Eu);
        QCOMPARE(high, 0x001Au);
        low = 1;
        high = 2;
        macFromText("", &low, &high);
        QCOMPARE(low + high, 3u);
        macFromText("ab", &low, &high); // short text reads zeros, never past it
        QCOMPARE(high, 0xAB00u);
        // The third argument keeps its low 16 bits, 0x2345, in the upper half and 7 fills the
        // lower half. A first argument of 99 or a second of 0 gives 0 instead.
        QCOMPARE(packVersionPair(100, 7, 0x12345), 0x23450007u);
        QCOMPARE(packVersionPair(99, 7, 0x12345), 0u);
        QCOMPARE(packVersionPair(100, 0, 0x12345), 0u);
        QCOMPARE(modelGranule(41), 16u);
        QCOMPARE(modelGranule(45), 64u);
        QCOMPARE(modelGranule(12), 32u);
        const uint64_t gib = 1ull << 30;
        // The share held back isn't fixed: 1 GiB of 8, but half of 1 GiB, and a quarter GiB leaves
        // no budget.
        QCOMPARE(memoryBudgetFor(8 * gib), 7 * gib);
        QCOMPARE(memoryBudgetFor(gib), gib / 2);
        QCOMPARE(memoryBudgetFor(gib / 4), uint64_t(0));
    }

    void packedPixels()
    {
        // Hand-packed: 0x3FF, 0x001, 0x2AA, 0x155.
        const uint8_t packed10[5] = {0xFF, 0x07, 0xA0, 0x6A, 0x55};
        // Pixels are packed from the lowest bit up. The second byte joins the top two bits of
        // 0x3FF with the value 1 shifted by two: 0x03 | 0x04 = 0x07.
        uint16_t v[4] = {};
        QCOMPARE(unpack10Bit(packed10, v, 4), 4u);
        QCOMPARE(v[0], uint16_t(0x3FF));
        QCOMPARE(v[1], uint16_t(0x001));
        QCOMPARE(v[2], uint16_t(0x2AA));
        QCOMPARE(v[3], uint16_t(0x155));
        uint8_t back[5] = {};
        pack10Bit(v, back, 4);
        QCOMPARE(std::memcmp(back, packed10, 5), 0);

        // The middle byte is shared: its low nibble 1 tops 0x23 to make 0x123, and its high nibble
        // C ends 0xABC.
        const uint8_t packed12[3] = {0x23, 0xC1, 0xAB};
        uint16_t w[2] = {};
        unpack12Bit(packed12, w, 2);
        QCOMPARE(w[0], uint16_t(0x123));
        QCOMPARE(w[1], uint16_t(0xABC));
        uint8_t back12[3] = {};
        pack12Bit(w, back12, 2);
        QCOMPARE(std::memcmp(back12, packed12, 3), 0);

        // A partial last group touches only the bytes its pixels need.
        std::vector<uint16_t> many(7);
        // The largest value is 6 * 131 + 5 = 791, which fits in 10 bits, so nothing is lost in
        // packing.
        for (int i = 0; i < 7; ++i)
            many[i] = uint16_t(i * 131 + 5);
        std::vector<uint8_t> out(packedBytes10(7) + 4, 0xEE);
        pack10Bit(many.data(), out.data(), 7);
        // Seven pixels take 70 bits, rounded up to 9 bytes, so index 9 is the first guard byte.
        QCOMPARE(packedBytes10(7), 9u);
        QCOMPARE(out[9], uint8_t(0xEE));
        std::vector<uint16_t> again(8, 0xEEEE);
        unpack10Bit(out.data(), again.data(), 7);
        QVERIFY(std::equal(many.begin(), many.end(), again.begin()));
        QCOMPARE(again[7], uint16_t(0xEEEE));
        std::vector<uint8_t> out12(packedBytes12(3) + 2, 0xEE);
        pack12Bit(many.data(), out12.data(), 3);
        // Three pixels take 36 bits, or 5 bytes, so index 5 must keep its filler.
        QCOMPARE(out12[5], uint8_t(0xEE));
        std::vector<uint16_t> again12(3);
        unpack12Bit(out12.data(), again12.data(), 3);
        QVERIFY(std::equal(again12.begin(), again12.end(), many.begin()));
    }
};

// No application object is created, since these tests need no event loop.
QTEST_APPLESS_MAIN(tst_PortParameters)
#include "tst_PortParameters.moc"
