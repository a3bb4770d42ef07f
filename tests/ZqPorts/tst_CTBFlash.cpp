/*
 * Runs CTBFlash against a simulated board and compares what it reads and writes with a flash image
 * in memory. A request travels from CTBFlash through TestMailbox into the board's registers, where
 * writing the command word makes FakeFirmware serve it at once. Cached reads take a second path:
 * the firmware notes which flash window was copied, and readDevice hands out that part of the
 * image. Rig wires the pieces together and attaches, so the board id, the flash contents and the
 * link word must be set before its constructor calls Attach().
 */
#include "CCamFlash.h"
#include "CRegMailbox.h"
#include "FakeBoard.h"

#include <QtTest>

#include <cstring>
#include <vector>

namespace {

// The board firmware behind the mailbox: item 14 copies a flash window into
// board memory, 23/24 read a block word by word, 16/18/17 program a block,
// 19 reports idle (or busy for ever).
struct FakeFirmware
{
    std::vector<uint8_t> flash = std::vector<uint8_t>(32u << 20, 0);
    // Means that nothing was copied yet. It lies far beyond the image, so readDevice fails until
    // the first item 14 arrives.
    uint32_t copiedWindow = 0xFFFFFFFF;
    std::vector<uint32_t> copyRequests;
    uint32_t readBlock = 0;
    std::vector<uint32_t> programBuffer;
    std::vector<std::pair<uint32_t, uint32_t>> items; // (item, data)
    bool busyForEver = false;

    void serve(FakeBoard& b)
    {
        // Registers by byte offset: 528 command, 532 item, 536 data, 540 second data word on the
        // way in and result on the way out.
        const uint32_t command = b.words[528], item = b.words[532], data = b.words[536];
        items.emplace_back(item, data);
        if (command == 1) {
            if (item == 23) readBlock = data;
            if (item == 16) programBuffer.clear();
            // Each request carries two words, so a 4096-byte block takes 512 of them.
            if (item == 18) {
                programBuffer.push_back(data);
                programBuffer.push_back(b.words[540]);
            }
            // Data is the byte address in flash here. The copy takes 4096 bytes whatever was
            // gathered, so item 16 and all 512 requests of item 18 have to come before it.
            if (item == 17) std::memcpy(flash.data() + data, programBuffer.data(), 4096);
        } else if (command == 2) {
            uint32_t result = 0;
            if (item == 14) {
                copiedWindow = data;
                copyRequests.push_back(data);
            }
            // Data counts words within the block chosen by item 23: with block 0x2000, index 3
            // reads the four bytes at 0x200C.
            if (item == 24) std::memcpy(&result, flash.data() + readBlock + 4 * data, 4);
            // All ones stand for busy; the zero that is otherwise returned stands for idle.
            if (item == 19 && busyForEver) result = 0xFFFFFFFF;
            b.words[540] = result;
        }
        // Clearing the command is the acknowledgement the mailbox polls for, so it comes after the
        // result is stored.
        b.words[528] = 0;
    }
};

class TestMailbox : public CRegMailbox
{
public:
    TestMailbox(FakeBoard& board, FakeFirmware& firmware) : CRegMailbox(nullptr), m_board(board)
    {
        board.onWrite = [&firmware](FakeBoard& b, uint32_t offset, uint32_t value) {
            // The request is served inside the register write, so no time has to pass and the
            // waits can be empty. The hook holds a reference, so the firmware must be alive
            // whenever a command is written.
            if (offset == 528 && value != 0) firmware.serve(b);
        };
    }

protected:
    uint32_t readWord(uint32_t offset) override { return m_board.read(offset); }
    void writeWord(uint32_t offset, uint32_t value) override { m_board.write(offset, value); }
    void waitMicroseconds(uint32_t) override {}

private:
    FakeBoard& m_board;
};

class TestTBFlash : public CTBFlash
{
public:
    FakeFirmware& firmware;
    // Registers by byte offset; one that was never written reads as zero, because operator[]
    // creates it.
    std::map<int64_t, uint32_t> window;
    explicit TestTBFlash(FakeFirmware& f) : firmware(f) {}

protected:
    uint32_t boardRead(int, int64_t offset) override { return window[offset]; }
    void boardWrite(int, int64_t offset, uint32_t value) override { window[offset] = value; }
    // The end check adds in 64 bits: in 32 bits the initial 0xFFFFFFFF plus a length of 100 would
    // wrap to 99 and pass.
    bool readDevice(int, uint64_t address, void* buffer, uint32_t length) override
    {
        // Board memory at the flash window holds the last copied window.
        if (address != flashWindowAddress() ||
            uint64_t(firmware.copiedWindow) + length > firmware.flash.size())
            return false;
        std::memcpy(buffer, firmware.flash.data() + firmware.copiedWindow, length);
        return true;
    }
    void waitMicroseconds(uint32_t) override {}
    void sleepMs(uint32_t) override {}
};

// Members are built in the order of declaration: the mailbox installs its hook in mailboxBoard and
// refers to firmware, so both have to stand before it.
struct Rig
{
    FakeBoard mailboxBoard;
    FakeFirmware firmware;
    TestMailbox mailbox{mailboxBoard, firmware};
    TestTBFlash flash{firmware};
    explicit Rig(uint32_t boardId, uint32_t link = 0x0800, bool withHandle = true)
    {
        mailboxBoard.words[512] = boardId;
        for (size_t i = 0; i < firmware.flash.size(); i += 4) {
            // The factor is odd, so the product modulo 2^32 is different for every word of the
            // image, and a read from a wrong word address cannot match by chance.
            uint32_t v = uint32_t(i * 2654435761u);
            std::memcpy(firmware.flash.data() + i, &v, 4);
        }
        flash.window[0] = 0x20210315;
        flash.window[12] = link;
        // Register access goes through the map, so the window merely has to be an address; static
        // keeps it valid after the constructor returns.
        static uint8_t dummyWindow[4];
        volatile void* windows[1] = {dummyWindow};
        const OsFileHandle handles[1] = {3};
        CamFlashAttach a;
        a.windows = windows;
        a.handles = withHandle ? handles : nullptr;
        a.mailbox = &mailbox;
        a.boardCount = 1;
        flash.Attach(a);
    }
};

} // namespace

class tst_CTBFlash : public QObject
{
    Q_OBJECT

private slots:
    void attachReadsTheLink_data()
    {
        QTest::addColumn<uint32_t>("link");
        QTest::addColumn<uint32_t>("kind");
        QTest::addColumn<quint64>("window");
        // The second byte of the link word holds the kind and the low byte the sub-kind: 0x0506 is
        // kind 5 with sub-kind 6 and is reported as 6, while 0x3200 is kind 50 and is reported as
        // 8.
        QTest::newRow("kind 5 sub-kind 6") << 0x0506u << 6u << quint64(0x5FF000000ull);
        QTest::newRow("kind 50") << 0x3200u << 8u << quint64(0x3FF000000ull);
        QTest::newRow("kind 7") << 0x0700u << 7u << quint64(0x97F000000ull);
        QTest::newRow("kind 5") << 0x0500u << 5u << quint64(0x3FF000000ull);
    }

    void attachReadsTheLink()
    {
        QFETCH(uint32_t, link);
        QFETCH(uint32_t, kind);
        QFETCH(quint64, window);
        Rig rig(19, link);
        QCOMPARE(rig.flash.linkKind(), kind);
        QCOMPARE(rig.flash.flashWindowAddress(), uint64_t(window));
        QCOMPARE(rig.flash.dateCode(), 0x20210315u);
        // The reported size is larger than the 32 MB image, so the tests keep to addresses inside
        // the image.
        QCOMPARE(rig.flash.sizeMB(), 128u);
        QCOMPARE(rig.flash.boardId(), 19u);
        QVERIFY(rig.flash.cacheValid());
        // Both 8 MB halves of the first window were asked for.
        QCOMPARE(rig.firmware.copyRequests, (std::vector<uint32_t>{0, 8u << 20}));
    }

    void cachedReads()
    {
        Rig rig(19);
        std::vector<uint8_t> out(100, 0);
        QCOMPARE(rig.flash.Read(0x123, 100, out.data()), 0);
        QVERIFY(std::memcmp(out.data(), rig.firmware.flash.data() + 0x123, 100) == 0);
        QCOMPARE(rig.firmware.copyRequests.size(), size_t(2)); // served from the cache
        // 64 bytes before the window's end: the rest comes from the next window.
        const uint32_t at = (16u << 20) - 64;
        // The first 64 bytes come from the window already cached, the other 36 from offset 0 of
        // the next one.
        QCOMPARE(rig.flash.Read(at, 100, out.data()), 0);
        QVERIFY(std::memcmp(out.data(), rig.firmware.flash.data() + at, 100) == 0);
        // The refill asks for the lower 8 MB half first, so the last request is the upper half of
        // the second window, at 24 MB.
        QCOMPARE(rig.firmware.copyRequests.back(), (16u << 20) + (8u << 20));
    }

    void mailboxReads()
    {
        // Board 103 reads through the mailbox, block by block.
        Rig rig(103);
        std::vector<uint8_t> out(6000, 0xEE);
        // Four guard bytes behind the 6000 that are asked for; the first must keep its 0xEE.
        out.resize(6004, 0xEE);
        QCOMPARE(rig.flash.Read(0x2000, 6000, out.data()), 0);
        QVERIFY(std::memcmp(out.data(), rig.firmware.flash.data() + 0x2000, 6000) == 0);
        QCOMPARE(out[6000], uint8_t(0xEE));
        std::vector<uint32_t> blocks;
        for (const auto& it : rig.firmware.items)
            if (it.first == 23) blocks.push_back(it.second);
        // 6000 bytes are 4096 from block 0x2000 and 1904 from block 0x3000.
        QCOMPARE(blocks, (std::vector<uint32_t>{0x2000, 0x3000}));
    }

    void writeBlocks()
    {
        Rig rig(19);
        std::vector<uint8_t> data(5000);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(i * 7);
        QCOMPARE(rig.flash.Write(0x10000, 5000, data.data()), 0);
        QVERIFY(std::memcmp(rig.firmware.flash.data() + 0x10000, data.data(), 5000) == 0);
        QCOMPARE(rig.firmware.flash[0x10000 + 5000],
                 uint8_t(0xFF)); // padded, not read past the data
        std::vector<std::pair<uint32_t, uint32_t>> starts;
        for (const auto& it : rig.firmware.items)
            if (it.first == 16 || it.first == 17) starts.push_back(it);
        QCOMPARE(starts.size(), size_t(4));
        // Item 16 gets the number of the block within this write, counted from 0, while item 17
        // gets the flash address. The 5000 bytes fill one block and 904 bytes of a second.
        QCOMPARE(starts[0], std::make_pair(16u, 0u));
        QCOMPARE(starts[1], std::make_pair(17u, 0x10000u));
        QCOMPARE(starts[2], std::make_pair(16u, 1u));
        QCOMPARE(starts[3], std::make_pair(17u, 0x11000u));
        // Erasing a sector writes zeros.
        QCOMPARE(rig.flash.EraseSector(0x10000), 0);
        QCOMPARE(rig.firmware.flash[0x10000], uint8_t(0));
    }

    void failures()
    {
        // A board that stays busy is given up.
        Rig busy(19);
        // Set after the Rig is built, so that attaching still finds an idle board.
        busy.firmware.busyForEver = true;
        uint8_t block[16] = {};
        QCOMPARE(busy.flash.Write(0, sizeof block, block), -1);
        // Without a cache there is nothing to read or write.
        Rig none(19, 0x0800, false);
        QVERIFY(!none.flash.cacheValid());
        QCOMPARE(none.flash.Read(0, sizeof block, block), -1);
        QCOMPARE(none.flash.Write(0, sizeof block, block), -1);
    }
};

QTEST_APPLESS_MAIN(tst_CTBFlash)
#include "tst_CTBFlash.moc"
