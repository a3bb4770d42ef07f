/*
 * Exercises the lens drivers without hardware. The PCI lens runs in a subclass that answers its
 * register reads and records the characters it sends. The mailbox lens goes through a CRegMailbox
 * to a fake board, whose write handler lets a simulated firmware answer at once. A test loads
 * replies or readings first, calls the lens, then compares what was sent and what came back. The
 * mailbox refers to the board and the board's handler to the firmware, so all of them must live as
 * long as the lens is used.
 */
#include "CGenLens.h"
#include "CPortLog.h"
#include "CRegMailbox.h"
#include "FakeBoard.h"

#include <QtTest>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The character channel of the register window, with a lens at its end.
class FakePciLens : public CPCILens
{
public:
    std::string sent;
    std::string reply;
    bool unusable = false;
    bool noRoom = false;
    // Each read of the transmit register takes the next count, and the last one repeats for good:
    // {3, 2, 0} empties on the third read, {3, 3} stays stuck at 3.
    std::vector<uint32_t> queueCounts; // successive queue counts; empty = drained
    uint32_t sleptMs = 0;

protected:
    uint32_t readWord(uint32_t offset) override
    {
        if (offset == kControl) return unusable ? 8 : 0;
        // The queue count sits in the upper half and 0x200 signals room, so a count of 3 with room
        // reads as 0x30200.
        if (offset == kTransmit) {
            uint32_t q = 0;
            if (!queueCounts.empty()) {
                q = queueCounts.front();
                if (queueCounts.size() > 1) queueCounts.erase(queueCounts.begin());
            }
            return (noRoom ? 0 : 0x200) | (q << 16);
        }
        if (offset == kReceive) {
            // Before a read pass the register only announces the reply: 15 characters give
            // 0xF0100. During the pass each read hands out one character in the low byte, then 0
            // once the reply is used up.
            if (!m_reading) return reply.empty() ? 0 : (0x100 | (uint32_t(reply.size()) << 16));
            if (m_pos < reply.size()) return 0x100 | uint8_t(reply[m_pos++]);
            return 0;
        }
        return 0;
    }
    void writeWord(uint32_t offset, uint32_t value) override
    {
        if (offset == kTransmit) sent.push_back(char(value & 0xFF));
        if (offset == kReceive) {
            m_reading = value == 512;
            // The reply is dropped only after at least one character was read, so a 0 written
            // ahead of the read pass does not lose it.
            if (value == 0 && m_pos) reply.clear(), m_pos = 0;
        }
    }
    // Waits are added up instead of slept, which keeps the tests fast and lets them check the
    // total.
    void sleepMs(uint32_t ms) override { sleptMs += ms; }

private:
    bool m_reading = false;
    size_t m_pos = 0;
};

// Firmware answering lens items through the mailbox.
struct LensFirmware
{
    // Answer to item 35: the tests use 4 for a lens that is there and 0 for none.
    uint32_t presence = 4;
    std::vector<std::vector<uint8_t>> readings; // one per data request, the last repeats
    size_t served = 0;
    std::vector<uint8_t> current;
    std::vector<std::pair<uint32_t, uint32_t>> writes;
    std::vector<uint32_t> reads;
    uint32_t position = 0;

    // Runs inside the write of the command word, so item and data must already be in their words.
    // Board words are indexed by byte offset. The answer is stored before the command word returns
    // to 0.
    void serve(FakeBoard& b)
    {
        const uint32_t command = b.words[528], item = b.words[532], data = b.words[536];
        if (command == 1) {
            writes.emplace_back(item, data);
            // This request selects the reading that later reads of item 34 fetch. With ten
            // readings the first request gets index 0, the tenth index 9, and further ones stay at
            // 9.
            if (item == 34) {
                current = readings.empty() ? std::vector<uint8_t>()
                                           : readings[std::min(served, readings.size() - 1)];
                ++served;
            }
        } else {
            reads.push_back(item);
            uint32_t r = 0;
            if (item == 35) r = presence;
            // Data 0 asks for the length in bytes, 1 and up for single 32-bit words: word 3 starts
            // at byte 8. A reading of 600 bytes ends with word 150, and asking for word 151 gives
            // 0.
            if (item == 34 && data == 0) r = uint32_t(current.size());
            if (item == 34 && data >= 1 && data != 0xFFFFFFFF &&
                4 * (data - 1) + 4 <= current.size())
                std::memcpy(&r, current.data() + 4 * (data - 1), 4);
            // Adding the item number makes the answer show which item was read.
            if (item == 31 || item == 32 || item == 33) r = position + item;
            b.words[540] = r;
        }
        b.words[528] = 0;
    }
};

class LensMailbox : public CRegMailbox
{
public:
    LensMailbox(FakeBoard& board, LensFirmware& firmware) : CRegMailbox(nullptr), m_board(board)
    {
        // Register 512 and the write handler are set up before Detect(), so whatever it reads or
        // sends already meets a working board.
        board.words[512] = 19;
        board.onWrite = [&firmware](FakeBoard& b, uint32_t offset, uint32_t value) {
            if (offset == 528 && value != 0) firmware.serve(b);
        };
        // Called from this constructor's body, where the overrides below are in effect and m_board
        // is bound. In the base constructor neither would be true.
        Detect();
    }

protected:
    uint32_t readWord(uint32_t offset) override { return m_board.read(offset); }
    void writeWord(uint32_t offset, uint32_t value) override { m_board.write(offset, value); }
    // The firmware has answered before the command write returns, so there is nothing to wait for.
    void waitMicroseconds(uint32_t) override {}

private:
    FakeBoard& m_board;
};

// Builds a 600-byte reading: flags at 0, name at 10, entry count at 42, two numbers at 48 and 50,
// and 16-bit entries from 66 on. The name is copied without its terminator, which the zero fill
// supplies.
std::vector<uint8_t> lensData(int8_t count, uint32_t flags, uint8_t seed = 0)
{
    std::vector<uint8_t> d(600, 0);
    std::memcpy(d.data(), &flags, 4);
    std::memcpy(d.data() + 10, "Zoom 18-80 T2.9", 15);
    d[42] = uint8_t(count);
    int16_t a = -5, b = 300;
    std::memcpy(d.data() + 48, &a, 2);
    std::memcpy(d.data() + 50, &b, 2);
    for (size_t i = 66; i < d.size(); i += 2) {
        // Neighbouring entries differ by 6, so a value taken from a wrong offset does not match.
        // Offset 66 holds 198 - 900 = -702 with seed 0, and a seed shifts all entries alike.
        int16_t v = int16_t(i * 3 - 900 + seed);
        std::memcpy(d.data() + i, &v, 2);
    }
    return d;
}

std::vector<std::string> g_debug;
void captureDebug(const char* text)
{
    g_debug.emplace_back(text);
}

int32_t recordInt(const std::vector<uint8_t>& r, size_t offset)
{
    int32_t v;
    std::memcpy(&v, r.data() + offset, 4);
    return v;
}

} // namespace

class tst_CGenLens : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and data row, even when a check ended it early, so no sink stays
    // installed for the next one.
    void cleanup() { setDebugSink(nullptr); }

    void baseLensDoesNothing()
    {
        CGenLens lens;
        int v = 3;
        QVERIFY(!lens.Move(1, 2));
        QVERIFY(!lens.GetPosition(1, &v));
        QCOMPARE(lens.ReadStatus(nullptr, 0), 0);
        QVERIFY(!lens.enabled());
    }

    void pciMoves_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        // Axis 0 puts the sign into the letter and sends the bare magnitude. The other axes keep
        // the signed number, as in F-2.
        QTest::newRow("near") << 0 << -25 << "p25\r";
        QTest::newRow("far") << 0 << 25 << "m25\r";
        QTest::newRow("iris") << 1 << 40 << "I40\r";
        QTest::newRow("zoom") << 2 << 7 << "Z7\r";
        QTest::newRow("focus") << 3 << -2 << "F-2\r";
        QTest::newRow("no such axis") << 5 << 1 << "";
    }

    void pciMoves()
    {
        QFETCH(int, axis);
        QFETCH(int, value);
        QFETCH(QString, text);
        FakePciLens lens;
        lens.init(nullptr);
        QVERIFY(lens.enabled());
        QCOMPARE(lens.Move(axis, value), !text.isEmpty());
        QCOMPARE(QString::fromStdString(lens.sent), text);
    }

    void pciSendFailures()
    {
        FakePciLens stuck;
        // The count never falls, so the send must give up instead of writing behind the waiting
        // characters.
        stuck.queueCounts = {3, 3};
        QVERIFY(!stuck.sendText("u", 1));
        FakePciLens draining;
        draining.queueCounts = {3, 2, 0};
        QVERIFY(draining.sendText("u", 1));
        FakePciLens full;
        full.noRoom = true;
        QVERIFY(!full.sendText("u", 1));
        // With no room the lens retries for 10 ms in total, then fails with nothing sent.
        QCOMPARE(full.sleptMs, 10u);
        QVERIFY(full.sent.empty());
        FakePciLens unusable;
        unusable.unusable = true;
        QVERIFY(!unusable.sendText("u", 1));
    }

    void pciStatus()
    {
        FakePciLens lens;
        lens.reply = "FOC 1234 IRI 56";
        char out[64];
        QCOMPARE(lens.ReadStatus(out, sizeof out), 15);
        QCOMPARE(QByteArray(out), QByteArray("FOC 1234 IRI 56"));
        QCOMPARE(lens.sent, std::string("u\r"));
        // The terminator stays inside the caller's size.
        lens.reply = "FOC 1234 IRI 56";
        char small[6];
        std::memset(small, 'x', sizeof small);
        // Size 5 leaves room for four characters and the terminator. The byte at index 5 lies
        // outside that size and keeps its filler.
        QCOMPARE(lens.ReadStatus(small, 5), 4);
        QCOMPARE(QByteArray(small), QByteArray("FOC "));
        QCOMPARE(small[5], 'x');
        // A raw command: the text after four bytes, the reply at the start.
        char buffer[32] = "....V?";
        lens.reply = "V1.2";
        QCOMPARE(lens.SendCommand(buffer, sizeof buffer), 4);
        QCOMPARE(QByteArray(buffer), QByteArray("V1.2"));
    }

    void tbMovesAndPositions()
    {
        FakeBoard board;
        LensFirmware firmware;
        LensMailbox mailbox(board, firmware);
        CTBLens lens;
        lens.init(&mailbox);
        QVERIFY(lens.Move(0, 100));
        // Axis 0 is sent with its sign reversed, while axis 3 below passes its value unchanged.
        QCOMPARE(firmware.writes.back(), std::make_pair(42u, uint32_t(-100)));
        QVERIFY(lens.Move(3, 5));
        QCOMPARE(firmware.writes.back(), std::make_pair(32u, 5u));
        // Axis 4 can be read but not moved.
        QVERIFY(!lens.Move(4, 5));
        int v = 0;
        QVERIFY(lens.GetPosition(2, &v));
        QCOMPARE(v, 33);
        QVERIFY(lens.GetPosition(0, &v));
        QCOMPARE(v, 32);
        // The lens state is a register word: no mailbox exchange.
        board.words[131 * 4] = 0x5150;
        const size_t reads = firmware.reads.size();
        QVERIFY(lens.GetPosition(4, &v));
        QCOMPARE(v, 0x5150);
        QCOMPARE(firmware.reads.size(), reads);
        QVERIFY(!lens.GetPosition(7, &v));
    }

    void tbStatusRecord_data()
    {
        QTest::addColumn<int>("countByte");
        QTest::addColumn<int>("count");
        // The count byte is signed and limited to 1 to 32.
        QTest::newRow("count 0 counts as 1") << 0 << 1;
        QTest::newRow("negative") << -3 << 1;
        QTest::newRow("12") << 12 << 12;
        QTest::newRow("40 is clamped") << 40 << 32;
    }

    void tbStatusRecord()
    {
        QFETCH(int, countByte);
        QFETCH(int, count);
        FakeBoard board;
        LensFirmware firmware;
        const std::vector<uint8_t> data = lensData(int8_t(countByte), 1u << 6);
        firmware.readings = {data};
        LensMailbox mailbox(board, firmware);
        CTBLens lens;
        lens.init(&mailbox);
        std::vector<uint8_t> record(sizeof(LensStatusRecord), 0xEE);
        QCOMPARE(lens.ReadStatus(record.data(), int(record.size())), 1);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(record.data())), QByteArray("KXV"));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(record.data() + 4)),
                 QByteArray("Zoom 18-80 T2.9"));
        QCOMPARE(recordInt(record, 132), count);
        QCOMPARE(recordInt(record, 136), -5);
        QCOMPARE(recordInt(record, 140), 300);
        QCOMPARE(recordInt(record, 144), 16);
        int16_t e;
        // The reading packs its blocks by the actual count, while the record gives each block 32
        // slots of four bytes. For count 12 the first block starts at 66 + 168 = 234 and its last
        // entry at 256 holds -132, which belongs at record offset 148 + 44 = 192.
        std::memcpy(&e, data.data() + 66 + 14 * count + 2 * (count - 1), 2);
        QCOMPARE(recordInt(record, 148 + 4 * (count - 1)), int32_t(e));
        // The second block comes from one count further than 66, the third from two: offsets 90
        // and 114 for count 12.
        std::memcpy(&e, data.data() + 66 + 2 * count, 2);
        QCOMPARE(recordInt(record, 276), int32_t(e));
        std::memcpy(&e, data.data() + 66 + 4 * count, 2);
        QCOMPARE(recordInt(record, 404), int32_t(e));
        // Nothing past the last entry of the third block.
        if (count < 32) QCOMPARE(record[404 + 4 * size_t(count)], uint8_t(0xEE));
        QVERIFY(!lens.zoomBlind());
    }

    void tbStatusStaysInTheCallersBuffer()
    {
        FakeBoard board;
        LensFirmware firmware;
        firmware.readings = {lensData(32, 1u << 22)};
        LensMailbox mailbox(board, firmware);
        CTBLens lens;
        lens.init(&mailbox);
        std::vector<uint8_t> buffer(600, 0xEE);
        // With 32 entries the third block would run to 404 + 128 = 532, so a size of 512 cuts it.
        // The call still reports success.
        QCOMPARE(lens.ReadStatus(buffer.data(), 512), 1);
        for (size_t i = 512; i < buffer.size(); ++i)
            QCOMPARE(buffer[i], uint8_t(0xEE));
        QVERIFY(lens.zoomBlind()); // kind 48
    }

    void tbVerification()
    {
        setDebugSink(captureDebug);
        // Three identical readings: the second is taken, nothing traced.
        {
            g_debug.clear();
            FakeBoard board;
            LensFirmware firmware;
            firmware.readings = {lensData(4, 0)};
            LensMailbox mailbox(board, firmware);
            CTBLens lens;
            lens.init(&mailbox);
            std::vector<uint8_t> record(sizeof(LensStatusRecord));
            QCOMPARE(lens.ReadStatus(record.data(), int(record.size())), 1);
            // Two matching readings are enough, so the third is never requested.
            QCOMPARE(firmware.served, size_t(2));
            QVERIFY(g_debug.empty());
            // Verified once: the next status is one reading.
            QCOMPARE(lens.ReadStatus(record.data(), int(record.size())), 1);
            QCOMPARE(firmware.served, size_t(3));
        }
        // Ten readings that never agree: traced, the first one used.
        {
            g_debug.clear();
            FakeBoard board;
            LensFirmware firmware;
            // Seeds 0 to 18 make each reading differ from the others.
            for (uint8_t i = 0; i < 10; ++i)
                firmware.readings.push_back(lensData(4, 0, uint8_t(i * 2)));
            LensMailbox mailbox(board, firmware);
            CTBLens lens;
            lens.init(&mailbox);
            std::vector<uint8_t> record(sizeof(LensStatusRecord));
            QCOMPARE(lens.ReadStatus(record.data(), int(record.size())), 1);
            QCOMPARE(firmware.served, size_t(10));
            QCOMPARE(g_debug.size(), size_t(1));
            QCOMPARE(QString::fromStdString(g_debug[0]),
                     QString("CTBLens:: Cmd_AskDataM FAILED\n"));
            int16_t e;
            // For count 4 the second block starts at 66 + 8 = 74. The first reading holds -678
            // there and the tenth -660, which tells which one was used.
            std::memcpy(&e, firmware.readings[0].data() + 66 + 8, 2);
            QCOMPARE(recordInt(record, 276), int32_t(e));
        }
        // No lens, or an empty reading: no status.
        {
            FakeBoard board;
            LensFirmware firmware;
            firmware.presence = 0;
            LensMailbox mailbox(board, firmware);
            CTBLens lens;
            lens.init(&mailbox);
            uint8_t record[sizeof(LensStatusRecord)];
            QCOMPARE(lens.ReadStatus(record, sizeof record), 0);
            firmware.presence = 4;
            // The lens is now present but readings is empty, so the length comes back as 0.
            QCOMPARE(lens.ReadStatus(record, sizeof record), 0); // data length 0
        }
    }

    void tbRawCommands()
    {
        FakeBoard board;
        LensFirmware firmware;
        LensMailbox mailbox(board, firmware);
        CTBLens lens;
        lens.init(&mailbox);
        // The command letter is at byte 4, behind four filler bytes.
        char e[8] = "....E";
        QCOMPARE(lens.SendCommand(e, sizeof e), 1);
        QCOMPARE(firmware.writes[0], std::make_pair(34u, 0xB1FF0000u));
        QCOMPARE(firmware.writes.back(), std::make_pair(44u, 0u));
        char r[8] = "....R";
        QCOMPARE(lens.SendCommand(r, sizeof r), 1);
        QCOMPARE(firmware.writes.back(), std::make_pair(34u, 0xB0F20000u));
        char x[8] = "....X";
        // An unknown letter is refused with 0.
        QCOMPARE(lens.SendCommand(x, sizeof x), 0);
    }
};

// No application object is created, as the tests need no event loop. The moc include has to follow
// because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(tst_CGenLens)
#include "tst_CGenLens.moc"
