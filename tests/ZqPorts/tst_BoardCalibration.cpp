// White balance through flash operations 102 and 103 (the colour table of
// own-driver boards, the raw block of mailbox boards), the first PIV pulse,
// the scaler words of XDMA boards and the lens answer parser.

#include "SimBoardPort.h"

#include <QtTest>

#include <cstring>
#include <vector>

namespace {

// A row ends with nine doubles starting at byte 76: 76 + 9 * 8 = 148.
constexpr uint32_t kRowBytes = 148;

// Fills the temperature and the nine coefficients of one row, behind the 4-byte tag at the start
// of the block. The text at the start of the row is left alone, so a code read back later was put
// there by the port. memcpy is needed because the doubles can be misaligned: in row 1 the first
// one lies at 4 + 148 + 76 = 228, no multiple of 8.
void putRow(std::vector<uint8_t>& block, uint32_t row, int32_t kelvin, double first)
{
    uint8_t* r = block.data() + 4 + row * kRowBytes;
    std::memcpy(r + 64, &kelvin, 4);
    for (int k = 0; k < 9; ++k) {
        const double v = first + k * 0.25;
        std::memcpy(r + 76 + 8 * k, &v, 8);
    }
}

} // namespace

class tst_BoardCalibration : public QObject {
    Q_OBJECT

    std::vector<PortInfo> m_list;
    PoPort* m_port = nullptr;

    // Keeps the port in m_port so that cleanup() can close it even when the test stops early, and
    // gives nullptr on failure, which the callers' QVERIFY turns into a failed test.
    CPCIPort* open(const char* boards, uint32_t mib)
    {
        m_port = openSimulatedBoard(boards, mib, m_list);
        return m_port ? boardPortOf(m_port) : nullptr;
    }

private slots:
    void initTestCase() { CPCIPort::timing().xdmaSettleUs = 1000; }

    // Qt runs this after every test, failed ones included. The port is closed before the link goes
    // down, and the simulated boards are reset last, so the next test starts with none.
    void cleanup()
    {
        if (m_port)
            PoClose(m_port);
        m_port = nullptr;
        PoLinkDeinit();
        QVERIFY(simboards::configure(nullptr));
    }

    void colourTableRoundTrip()
    {
        QVERIFY(open("pci=0x4200", 1));
        std::vector<uint8_t> block(8192, 0);
        // No table yet: nothing to read.
        QCOMPARE(PoFlashOperation(m_port, 102, block.data()), 1);
        putRow(block, 0, 5000, 1.5);
        putRow(block, 1, 6000, -0.75);
        putRow(block, 2, 2856, 0.0);
        putRow(block, 3, 6500, 2.0);
        QCOMPARE(PoFlashOperation(m_port, 103, block.data()), 0);
        // The 0xEE filler keeps leftover bytes from passing as an answer.
        std::vector<uint8_t> back(8192, 0xEE);
        QCOMPARE(PoFlashOperation(m_port, 102, back.data()), 0);
        // The block sent had zeros in its first four bytes, so this tag comes from the port and
        // not from the caller.
        uint32_t tag = 0;
        std::memcpy(&tag, back.data(), 4);
        QCOMPARE(tag, 0x20670620u);
        // 5000 K is stored as D50; 6000 K matches no illuminant and the row
        // keeps its old (empty) code.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(back.data() + 4)), QByteArray("D50"));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(back.data() + 4 + kRowBytes)), QByteArray(""));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(back.data() + 4 + 2 * kRowBytes)), QByteArray("A"));
        int32_t kelvin = 0;
        std::memcpy(&kelvin, back.data() + 4 + 3 * kRowBytes + 64, 4);
        QCOMPARE(kelvin, 6500);
        // Row 1 is the one without a matching illuminant: its coefficients must survive all the
        // same. Steps of 0.25 are exact in binary, which matters at k = 3, where the expected
        // value is exactly 0.
        for (int k = 0; k < 9; ++k) {
            double v = 0;
            std::memcpy(&v, back.data() + 4 + kRowBytes + 76 + 8 * k, 8);
            QCOMPARE(v, -0.75 + k * 0.25);
        }
    }

    void mailboxBoardsKeepTheRawBlock()
    {
        QVERIFY(open("pci=0xFF00/19", 16));
        std::vector<uint8_t> block(8192);
        // 31 is odd, so the pattern runs through all 256 byte values before it repeats, and a
        // shifted or partly stored block shows up in the comparison.
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = uint8_t(i * 31 + 7);
        QCOMPARE(PoFlashOperation(m_port, 103, block.data()), 0);
        std::vector<uint8_t> back(8192, 0);
        QCOMPARE(PoFlashOperation(m_port, 102, back.data()), 0);
        QCOMPARE(back, block);
    }

    void firstPulseSpansTheExposure()
    {
        QVERIFY(open("pci=0x4200", 1));
        CPCIPort* port = boardPortOf(m_port);
        std::vector<uint8_t> settings(1024, 0);
        // Pairs of byte offset and 32-bit value; the first word repeats the size of the block.
        const uint32_t words[][2] = { { 0, 1024 }, { 4, 20000 }, { 24, 64 }, { 28, 32 }, { 388, 100000 } };
        for (const auto& w : words)
            std::memcpy(settings.data() + w[0], &w[1], 4);
        QCOMPARE(PoWriteData(m_port, 0, settings.data(), 1024), 0);
        uint8_t timing[32] = {};
        QCOMPARE(PoSendTiming(m_port, timing), 0);
        // Read only after PoSendTiming, so that the expected value is worked out from the
        // registers the board was programmed with.
        const uint32_t* s = port->sensorRegisters();
        const uint32_t want = s[5] < s[9] ? s[8] - s[5] : 1;
        QCOMPARE(simboards::registerWord(0, 64), want);
        // Rules out the fallback value 1, with which the comparison above would prove nothing
        // about the subtraction.
        QVERIFY(want != 1);
    }

    void scalerWordsOfXdmaBoards()
    {
        QVERIFY(open("xdma=4880", 4));
        QCOMPARE(PoWriteRegister(m_port, 0xAABB0024u, 0x12345), 0);
        uint32_t back = 0;
        QCOMPARE(PoReadRegister(m_port, 0xAABB0024u, &back), 0);
        QCOMPARE(back, 0x345u); // model 50 keeps the low 10 bits
        // 4096 needs 13 bits, so it shows that this word is not cut to 10 bits like the one
        // before: that would give 0.
        QCOMPARE(PoWriteRegister(m_port, 0xAABB0011u, 4096), 0);
        QCOMPARE(PoReadRegister(m_port, 0xAABB0011u, &back), 0);
        QCOMPARE(back, 4096u);
    }

    void parsesLensAnswers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << QByteArray("OK:125") << true << 125;
        // Line breaks before the OK and a tab before the number are skipped, and the text after
        // the number is ignored.
        QTest::newRow("after a line break") << QByteArray("\r\nOK:\t-40\r\n") << true << -40;
        QTest::newRow("no number") << QByteArray("OK:") << false << 0;
        QTest::newRow("error") << QByteArray("ERR:3") << false << 0;
    }

    void parsesLensAnswers()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        int out = 0;
        QCOMPARE(CPCIPort::parseOkNumber(text.constData(), uint32_t(text.size()), &out), ok);
        // Checked for refused answers too: there the output must still be 0, its value before the
        // call.
        QCOMPARE(out, value);
    }
};

// Runs the tests without a GUI application, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_BoardCalibration)
#include "tst_BoardCalibration.moc"
