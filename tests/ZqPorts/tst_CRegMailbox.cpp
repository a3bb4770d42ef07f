/*
 * Checks the register mailbox against a simulated board. TestMailbox sends the register reads,
 * writes and waits of CRegMailbox to a FakeBoard; the tests prepare the board's words, make a
 * call, and then look at its result, the logged writes and the waits. The id in word 512 has to be
 * in place before Detect(), since it decides whether the mailbox is enabled and how long it polls.
 * A board that has to react on its own does so through the onRead and onWrite hooks.
 */
#include "CRegMailbox.h"
#include "FakeBoard.h"

#include <QtTest>

#include <memory>

namespace {

class TestMailbox : public CRegMailbox
{
public:
    explicit TestMailbox(FakeBoard& board) : CRegMailbox(nullptr), m_board(board) {}
    uint32_t waits100 = 0;

protected:
    uint32_t readWord(uint32_t offset) override { return m_board.read(offset); }
    void writeWord(uint32_t offset, uint32_t value) override { m_board.write(offset, value); }
    void waitMicroseconds(uint32_t us) override
    {
        m_board.microseconds += us;
        // Only the polls of a busy command word wait 100 us at a time; the pauses between register
        // writes are 10 us and stay out of this count.
        if (us == 100) ++waits100;
    }

private:
    FakeBoard& m_board;
};

// A firmware that answers a read after `delay` polls of the command word.
void answerAfter(FakeBoard& board, int delay, uint32_t answer)
{
    // Both hooks outlive this call, so they share the countdown through a shared_ptr; a reference
    // to a local would dangle.
    auto remaining = std::make_shared<int>(0);
    board.onWrite = [remaining, delay](FakeBoard& b, uint32_t offset, uint32_t value) {
        if (offset == CRegMailbox::kCommandOffset && value != 0) *remaining = delay;
    };
    board.onRead = [remaining, answer](FakeBoard& b, uint32_t offset) {
        // Only reads of a non-zero command word count down. With delay 3, three such reads see 3,
        // 2 and 1 and change nothing; the fourth sees 0 and answers.
        if (offset == CRegMailbox::kCommandOffset && b.words[offset] != 0 && (*remaining)-- <= 0) {
            // Command 2 is a read and gets a result; command 1 is merely acknowledged by the
            // cleared word.
            if (b.words[offset] == 2) b.words[CRegMailbox::kResultOffset] = answer;
            b.words[offset] = 0;
        }
    };
}

} // namespace

class tst_CRegMailbox : public QObject
{
    Q_OBJECT

private slots:
    void detect_data()
    {
        QTest::addColumn<uint32_t>("id");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<uint32_t>("polls");
        QTest::newRow("19") << 19u << true << 1000u;
        QTest::newRow("8217") << 8217u << true << 1000u;
        QTest::newRow("103 answers slowly") << 103u << true << 10000u;
        QTest::newRow("52 has none") << 52u << false << 1000u;
    }

    void detect()
    {
        QFETCH(uint32_t, id);
        QFETCH(bool, enabled);
        QFETCH(uint32_t, polls);
        FakeBoard board;
        board.words[512] = id;
        TestMailbox mailbox(board);
        QCOMPARE(mailbox.Detect(), id);
        QCOMPARE(mailbox.isEnabled(), enabled);
        QCOMPARE(mailbox.pollCount(), polls);
    }

    void disabledAcceptsEverything()
    {
        FakeBoard board;
        board.words[512] = 52;
        board.words[528] = 1; // busy forever: never looked at
        TestMailbox mailbox(board);
        mailbox.Detect();
        uint32_t out = 7;
        QVERIFY(mailbox.Write(1, 2, 3));
        QVERIFY(mailbox.Read(1, 2, &out));
        // A disabled mailbox reports success but stores nothing, so the return value does not tell
        // a caller that out was left as it was.
        QCOMPARE(out, 7u);
        QVERIFY(board.writes().empty());
    }

    void writeSequence()
    {
        FakeBoard board;
        board.words[512] = 19;
        TestMailbox mailbox(board);
        mailbox.Detect();
        QVERIFY(mailbox.Write(16, 0xAA, 0xBB));
        auto w = board.writes();
        // Item, data, second data, then the command: the command starts the board, so its
        // arguments must be in place first.
        QCOMPARE(w.size(), size_t(4));
        QCOMPARE(w[0].offset, 532u);
        QCOMPARE(w[0].value, 16u);
        QCOMPARE(w[1].offset, 536u);
        QCOMPARE(w[2].offset, 540u);
        QCOMPARE(w[2].value, 0xBBu);
        QCOMPARE(w[3].offset, 528u);
        QCOMPARE(w[3].value, 1u);
        QCOMPARE(board.microseconds, uint64_t(50)); // the 10 us pauses

        // A board that never clears the command: 1000 polls, nothing stored.
        board.accesses.clear();
        // No hook clears word 528, so the 1 left by the first Write still marks the board as busy
        // and this call gives up before its first register write.
        QVERIFY(!mailbox.Write(16, 1, 2));
        QCOMPARE(mailbox.waits100, 1000u);
        QVERIFY(board.writes().empty());
    }

    void readAnswers()
    {
        FakeBoard board;
        board.words[512] = 25;
        answerAfter(board, 3, 0x1234);
        TestMailbox mailbox(board);
        mailbox.Detect();
        uint32_t out = 0;
        QVERIFY(mailbox.Read(24, 7, &out));
        QCOMPARE(out, 0x1234u);
        auto w = board.writes();
        QCOMPARE(w[0].offset, 532u);
        QCOMPARE(w[1].value, 7u);
        // The result word is preset before the command goes out, which makes a missing answer
        // recognisable.
        QCOMPARE(w[2].value, 0xFFFFFFFFu);
        QCOMPARE(w[3].value, 2u);
    }

    void readTimesOut()
    {
        // The answer comes too late: false, and the preset result.
        FakeBoard board;
        board.words[512] = 25;
        answerAfter(board, 2000, 0x1234);
        TestMailbox mailbox(board);
        mailbox.Detect();
        uint32_t out = 0;
        QVERIFY(!mailbox.Read(24, 7, &out));
        QCOMPARE(out, 0xFFFFFFFFu);

        // Busy before the request: item 32 gets five times the polls.
        FakeBoard stuck;
        stuck.words[512] = 25;
        stuck.words[528] = 2;
        TestMailbox slow(stuck);
        slow.Detect();
        out = 5;
        QVERIFY(!slow.Read(32, 0, &out));
        QCOMPARE(slow.waits100, 5000u);
        // Here the request was never sent, so out keeps its value, unlike the late answer above,
        // which delivered the preset.
        QCOMPARE(out, 5u);
        slow.waits100 = 0;
        QVERIFY(!slow.Read(31, 0, &out));
        QCOMPARE(slow.waits100, 1000u);
    }

    void waitResult()
    {
        FakeBoard board;
        board.words[512] = 19;
        board.words[528] = 1;
        board.words[540] = 99;
        int polls = 0;
        board.onRead = [&](FakeBoard& b, uint32_t offset) {
            if (offset == 528 && ++polls == 4) b.words[528] = 0;
        };
        TestMailbox mailbox(board);
        uint32_t out = 0;
        QVERIFY(mailbox.WaitResult(&out)); // works whatever the enabled flag
        QCOMPARE(out, 99u);
        board.words[528] = 1;
        // Keeps the hook's counter far from 4, so the command word stays set until WaitResult
        // gives up.
        polls = -100000;
        out = 5;
        QVERIFY(!mailbox.WaitResult(&out));
        QCOMPARE(out, 5u);
        // windowWord takes a word index: 131 is byte offset 524.
        board.words[131 * 4] = 0xFEED;
        QCOMPARE(mailbox.windowWord(131), 0xFEEDu);
    }
};

QTEST_APPLESS_MAIN(tst_CRegMailbox)
#include "tst_CRegMailbox.moc"
