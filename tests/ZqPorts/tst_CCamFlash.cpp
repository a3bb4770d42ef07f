/*
 * Runs the SPI and DMA flash drivers against small models of their hardware. Each fake derives
 * from a driver and overrides its register access: writes are decoded into flash commands that
 * change a FakeNor, and reads return status and data. The fakes also log commands, so tests can
 * check order, length and address besides the stored bytes. Attach issues commands of its own, so
 * the log is cleared after it where commands are counted. Sleeps return at once, which lets busy
 * waits and timeouts run without real delay.
 */
#include "CCamFlash.h"
#include "FakeBoard.h"

#include <QtTest>

#include <cstring>
#include <map>
#include <vector>

namespace {

// A sparse NOR flash: erased bytes read 0xFF, programming only clears bits.
struct FakeNor
{
    // Holds just the bytes that were set; a missing entry counts as erased. Erasing therefore
    // removes entries instead of storing 0xFF.
    std::map<uint32_t, uint8_t> bytes;
    uint8_t get(uint32_t a) const
    {
        auto it = bytes.find(a);
        return it == bytes.end() ? 0xFF : it->second;
    }
    // The AND models that programming cannot bring a cleared bit back: 0x0F written over 0xF0
    // leaves 0x00 until the area is erased.
    void program(uint32_t a, uint8_t v) { bytes[a] = get(a) & v; }
    // Clears the whole unit that contains the address: 0x12345 with size 4096 starts at 0x12000.
    // The mask needs size to be a power of two.
    void erase(uint32_t a, uint32_t size)
    {
        for (uint32_t i = 0; i < size; ++i)
            bytes.erase((a & ~(size - 1)) + i);
    }
    // Overwrites the bytes directly, without the AND of program(), so a test can set up contents
    // whatever was there before.
    void put(uint32_t a, const std::vector<uint8_t>& v)
    {
        for (size_t i = 0; i < v.size(); ++i)
            bytes[a + uint32_t(i)] = v[i];
    }
};

// The FPGA's SPI controller behind the register bridge, with a flash chip.
class FakeSpiFlash : public CSPIFlash
{
public:
    FakeNor nor;
    std::vector<uint8_t> id = std::vector<uint8_t>(20, 0);
    bool failFlag = false;
    // How many status reads report busy after a program or an erase, so the driver has to go
    // through its waiting loop.
    int busyPolls = 2;
    struct Transaction
    {
        uint8_t opcode;
        uint32_t address;
        size_t length;
    };
    std::vector<Transaction> transactions;
    uint32_t ticks = 0;

protected:
    uint32_t readWord(uint32_t offset) override { return m_words[offset]; }
    void writeWord(uint32_t offset, uint32_t value) override
    {
        // The bridge takes a controller register number in the low byte of word 312, with 0x1000
        // for a write and 0x2000 for a read. A write to 312 acts at once, so the data must already
        // be in word 316: 0x1068 sends that word to register 0x68. A read leaves its result in
        // word 320.
        m_words[offset] = value;
        if (offset != 312) return;
        const uint32_t reg = value & 0xFF;
        if (value & 0x1000)
            controllerWrite(reg, m_words[316]);
        else if (value & 0x2000)
            m_words[320] = controllerRead(reg);
    }
    void sleepMs(uint32_t ms) override { ticks += ms; }
    // Moves on by one with each call, so a loop that just watches the clock also reaches its
    // timeout.
    uint32_t tickMs() override { return ++ticks; }

private:
    std::map<uint32_t, uint32_t> m_words;
    std::vector<uint8_t> m_tx, m_rx, m_transaction;
    bool m_selected = false;
    bool m_writeEnabled = false;
    uint8_t m_extended = 0;
    int m_busy = 0;

    void controllerWrite(uint32_t reg, uint32_t value)
    {
        if (reg == 0x60) {
            // The buffers are emptied before the transfer starts, so one write can reset them and
            // start. Queued bytes are clocked out when 0x100 is clear and the chip is selected,
            // and each byte sent brings one received byte back, as SPI does.
            if (value & 0x40) m_rx.clear();
            if (value & 0x20) m_tx.clear();
            if (!(value & 0x100) && m_selected) {
                for (uint8_t b : m_tx)
                    m_rx.push_back(shift(b));
                m_tx.clear();
            }
        } else if (reg == 0x68) {
            m_tx.push_back(uint8_t(value));
        } else if (reg == 0x70) {
            if (value == 0xFFFFFFFEu) {
                m_selected = true;
                m_transaction.clear();
            } else if (m_selected) {
                m_selected = false;
                // Commands that change the chip take effect here, when it is deselected, since the
                // complete transaction is known just then.
                finish();
            }
        }
    }
    uint32_t controllerRead(uint32_t reg)
    {
        if (reg == 0x64) return 4;
        if (reg == 0x6C && !m_rx.empty()) {
            uint8_t b = m_rx.front();
            m_rx.erase(m_rx.begin());
            return b;
        }
        return 0;
    }
    // Joins the extended byte with the three address bytes sent, so at least four bytes must have
    // been received. For 24 MB, 0x1800000, the extended byte is 1 and the bytes sent are 0x80, 0
    // and 0.
    uint32_t address() const
    {
        return (uint32_t(m_extended) << 24) | (uint32_t(m_transaction[1]) << 16) |
               (uint32_t(m_transaction[2]) << 8) | m_transaction[3];
    }
    // The byte the chip returns while b is clocked in.
    uint8_t shift(uint8_t b)
    {
        m_transaction.push_back(b);
        const size_t i = m_transaction.size() - 1;
        const uint8_t op = m_transaction[0];
        if (i == 0) return 0xFF;
        if (op == 0x05) {
            if (m_busy > 0) {
                --m_busy;
                return 1;
            }
            return 0;
        }
        if (op == 0x70) return failFlag ? 0x90 : 0x80;
        if (op == 0x9F) return i - 1 < id.size() ? id[i - 1] : 0;
        // The opcode is byte 0, the address bytes 1 to 3, and bytes 4 to 7 are filler, so data
        // starts at position 8.
        if (op == 0x6B && i >= 8) return nor.get(address() + uint32_t(i - 8));
        return 0xFF;
    }
    void finish()
    {
        if (m_transaction.empty()) return;
        const uint8_t op = m_transaction[0];
        // Status polls are left out of the log, so the expected command lists do not depend on
        // busyPolls.
        if (op == 0x05 || op == 0x70) return;
        Transaction t{op, 0, m_transaction.size()};
        // Write enable lasts for one command: an address extension, program or erase uses it up. A
        // program or erase without it is logged but changes nothing, so a driver that forgets it
        // fails on the stored bytes.
        if (op == 0x06) {
            m_writeEnabled = true;
        } else if (op == 0xC5 && m_writeEnabled && m_transaction.size() > 1) {
            m_extended = m_transaction[1];
            t.address = m_extended;
            m_writeEnabled = false;
        } else if ((op == 0x32 || op == 0x20 || op == 0xD8) && m_transaction.size() >= 4) {
            t.address = address();
            if (m_writeEnabled) {
                // Data begins at byte 4 of the transaction. Twenty bytes sent to 0x1F0 would put
                // the last four at 0x100 to 0x103, so the driver has to split its writes at page
                // ends.
                if (op == 0x32) {
                    // Within the page: the address wraps at its 256 bytes.
                    for (size_t k = 4; k < m_transaction.size(); ++k)
                        nor.program((t.address & ~0xFFu) | ((t.address + uint32_t(k - 4)) & 0xFF),
                                    m_transaction[k]);
                } else {
                    nor.erase(t.address, op == 0x20 ? 4096 : 65536);
                }
                m_busy = busyPolls;
            }
            m_writeEnabled = false;
        } else if (op == 0x6B) {
            t.address = address();
        }
        transactions.push_back(t);
    }
};

// Neighbouring bytes differ by 13, so two in a row cannot both be 0xFF and pass for erased flash.
// The values repeat after 256 bytes.
std::vector<uint8_t> pattern(size_t n, uint8_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(seed + i * 13);
    return v;
}

// A bitstream header: fields a, b (skipped), then c with the date.
std::vector<uint8_t> bitstreamHeader(const char* date)
{
    std::vector<uint8_t> h = {0x00, 0x09, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F,
                              0xF0, 0x0F, 0xF0, 0x00, 0x00, 0x01};
    // A field is its key, a two-byte length with the high byte first, and the text with a closing
    // zero that the length includes. The high byte is fixed at 0, so a text may have at most 254
    // characters.
    auto field = [&](char key, const std::string& text) {
        h.push_back(uint8_t(key));
        h.push_back(0);
        h.push_back(uint8_t(text.size() + 1));
        h.insert(h.end(), text.begin(), text.end());
        h.push_back(0);
    };
    field('a', "top;UserID=0XFFFFFFFF");
    field('b', "7k160tffg676");
    field('c', date);
    field('d', "12:00:00");
    return h;
}

// The firmware's flash engine: commands in word 272, data by DMA.
class FakeDmaFlash : public CDMAFlash
{
public:
    FakeNor nor;
    std::map<uint32_t, uint32_t> words;
    std::vector<uint8_t> hostBuffer;
    std::vector<uint8_t> writeWindow = std::vector<uint8_t>(4096, 0);
    std::vector<std::pair<uint32_t, uint32_t>> commands; // (command, address)
    bool stuck = false;

    explicit FakeDmaFlash(uint32_t bufferSize = 8192) : hostBuffer(bufferSize, 0)
    {
        words[272] = 0x8000;
    }
    void attach(uint32_t identification = 0x21BA20)
    {
        // The identification and date words are set before Attach, because that is when the driver
        // reads them.
        words[288] = identification;
        words[452] = 0x20170120;
        CamFlashAttach a;
        a.context = writeWindow.data();
        a.dmaPhysical = 0x123456789000ull;
        a.dmaHost = hostBuffer.data();
        a.dmaSize = uint32_t(hostBuffer.size());
        Attach(a);
        commands.clear();
    }

protected:
    uint32_t readWord(uint32_t offset) override { return words[offset]; }
    void writeWord(uint32_t offset, uint32_t value) override
    {
        words[offset] = value;
        if (offset != 272) return;
        // 1 holds the engine in reset; 0 releases it, ready again.
        if (value == 0) words[272] = 0x8000;
        if (value == 0 || value == 1) return;
        // The address is taken from word 276 at the moment the command arrives, so the driver has
        // to write it first. The command holds the block count in its upper half: 0x20006 is
        // operation 6 on two blocks of 4096 bytes.
        commands.emplace_back(value, words[276]);
        const uint32_t blocks = value >> 16, op = value & 0xFFFF, a = words[276];
        // The command is logged and accepted, but the ready bit 0x8000 does not come back, so the
        // driver has to give up by itself.
        if (stuck) {
            words[272] = value;
            return;
        }
        if (op == 6)
            for (uint32_t i = 0; i < blocks * 4096 && i < hostBuffer.size(); ++i)
                hostBuffer[i] = nor.get(a + i);
        if (op == 14)
            for (uint32_t i = 0; i < 4096; ++i)
                nor.program(a + i, writeWindow[i]);
        if (op == 26) nor.erase(a, 65536);
        if (op == 42) nor.erase(a, 4096);
        words[272] = 0x8000;
    }
    void sleepMs(uint32_t) override {}
};

// Index 0 counts reads and index 1 writes. The counts are global because the callback is a plain
// function, and they carry over between tests, so a test resets the one it uses.
int g_accessCalls[2];
void countAccess(void*, int write)
{
    ++g_accessCalls[write ? 1 : 0];
}

} // namespace

class tst_CCamFlash : public QObject
{
    Q_OBJECT

private slots:
    void baseFlashIsANoOp()
    {
        CCamFlash flash;
        uint8_t b[4] = {1, 2, 3, 4};
        QCOMPARE(flash.Attach({}), 0);
        QCOMPARE(flash.Read(0, 4, b), 0);
        // The buffer keeps its old contents although Read returned 0.
        QCOMPARE(b[0], uint8_t(1));
        QCOMPARE(flash.Write(0, 4, b), 0);
        QCOMPARE(flash.EraseBlock(0), 0);
        QCOMPARE(flash.sizeMB(), 0u);
        QCOMPARE(flash.chipCount(), 1);
    }

    void spiAttachReadsSizeAndDate()
    {
        FakeSpiFlash flash;
        flash.id[0] = 0x21;
        flash.id[2] = 0x20;
        flash.nor.put(0, bitstreamHeader("2017/01/11"));
        QCOMPARE(flash.Attach({}), 0);
        QCOMPARE(flash.sizeMB(), 128u);
        QCOMPARE(flash.dateCode(), 0x20170111u);

        FakeSpiFlash other;
        other.id[0] = 0x21;
        other.id[2] = 0x18; // another family: the size stays
        other.Attach({});
        QCOMPARE(other.sizeMB(), 0u);
        QCOMPARE(other.dateCode(), 0u); // erased flash: no header
    }

    void bitstreamHeaderIsBounded()
    {
        std::vector<uint8_t> h = bitstreamHeader("2019/12/31");
        QCOMPARE(CSPIFlash::bitstreamDate(h.data(), uint32_t(h.size())), 0x20191231u);
        // Cut inside the date, or a skip that runs off the end: no date.
        const size_t datePos = h.size() - 12 - 11;
        QCOMPARE(CSPIFlash::bitstreamDate(h.data(), uint32_t(datePos + 5)), 0u);
        // The low length byte of the first field. The header is 80 bytes long, so skipping 250
        // would land beyond it.
        h[15] = 250;
        QCOMPARE(CSPIFlash::bitstreamDate(h.data(), uint32_t(h.size())), 0u);
        h[1] = 8;
        QCOMPARE(CSPIFlash::bitstreamDate(h.data(), uint32_t(h.size())), 0u);
    }

    void spiProgramInPages()
    {
        FakeSpiFlash flash;
        flash.Attach({});
        flash.transactions.clear();
        std::vector<uint8_t> data = pattern(300, 1);
        QCOMPARE(flash.Write(0x1F0, 300, data.data()), 0);
        std::vector<std::pair<int, uint32_t>> programs;
        int enables = 0;
        for (const auto& t : flash.transactions) {
            if (t.opcode == 0x06) ++enables;
            if (t.opcode == 0x32) programs.emplace_back(int(t.length) - 4, t.address);
        }
        // 300 bytes from 0x1F0 split at page ends into 16 up to 0x200, 256 up to 0x300 and the
        // last 28, and each of the three programs needs its own enable.
        QCOMPARE(enables, 3);
        QCOMPARE(programs.size(), size_t(3));
        QCOMPARE(programs[0], std::make_pair(16, 0x1F0u));
        QCOMPARE(programs[1], std::make_pair(256, 0x200u));
        QCOMPARE(programs[2], std::make_pair(28, 0x300u));
        std::vector<uint8_t> back(300);
        QCOMPARE(flash.Read(0x1F0, 300, back.data()), 0);
        QVERIFY(back == data);
    }

    void spiSegments()
    {
        FakeSpiFlash flash;
        flash.Attach({});
        flash.transactions.clear();
        uint8_t b[37];
        flash.Read(24u << 20, sizeof b, b);
        // 24 MB and 30 MB share a 16 MB segment, so this read sends no extension command. The next
        // read, at 0x100, has to switch back to segment 0.
        flash.Read(30u << 20, sizeof b, b);
        flash.Read(0x100, sizeof b, b);
        std::vector<int> ops;
        for (const auto& t : flash.transactions)
            ops.push_back(t.opcode);
        QCOMPARE(ops, (std::vector<int>{0x06, 0xC5, 0x6B, 0x6B, 0x06, 0xC5, 0x6B}));
        QCOMPARE(flash.transactions[1].address, 1u);
        QCOMPARE(flash.transactions[5].address, 0u);
        QCOMPARE(flash.transactions[2].address, 24u << 20);
    }

    void spiErase()
    {
        FakeSpiFlash flash;
        flash.Attach({});
        flash.nor.put(0x12000, pattern(8192, 3));
        QCOMPARE(flash.EraseSector(0x12000), 0);
        QCOMPARE(flash.nor.get(0x12000), uint8_t(0xFF));
        QCOMPARE(flash.nor.get(0x12FFF), uint8_t(0xFF));
        // The data covered two sectors and just the first may be gone. Two bytes are looked at
        // because one alone might be 0xFF by chance.
        QVERIFY(flash.nor.get(0x13000) != 0xFF || flash.nor.get(0x13001) != 0xFF);
        QCOMPARE(flash.EraseBlock(0x10000), 0);
        QCOMPARE(flash.nor.get(0x13001), uint8_t(0xFF));
        flash.failFlag = true;
        QCOMPARE(flash.EraseSector(0), -1);
        uint8_t one = 0;
        QCOMPARE(flash.Write(0, 1, &one), -1);
    }

    void dmaAttach_data()
    {
        QTest::addColumn<uint32_t>("identification");
        QTest::addColumn<uint32_t>("size");
        QTest::newRow("64") << 0x20BA20u << 64u;
        QTest::newRow("128") << 0x21BA20u << 128u;
        QTest::newRow("256") << 0x22BA20u << 256u;
        // An unknown identification falls back to 64 here, whereas the SPI driver leaves its size
        // at 0.
        QTest::newRow("unknown") << 0x18BA20u << 64u;
    }

    void dmaAttach()
    {
        QFETCH(uint32_t, identification);
        QFETCH(uint32_t, size);
        FakeDmaFlash flash;
        flash.attach(identification);
        QCOMPARE(flash.sizeMB(), size);
        QCOMPARE(flash.dateCode(), 0x20170120u);
    }

    void dmaRead()
    {
        FakeDmaFlash flash(8192);
        flash.attach();
        flash.SetAccessCallback(countAccess, nullptr);
        g_accessCalls[0] = 0;
        const std::vector<uint8_t> source = pattern(20000, 5);
        flash.nor.put(0x1000, source);
        std::vector<uint8_t> out(10000, 0xEE);
        QCOMPARE(flash.Read(0x1234, 10000, out.data()), 0);
        QVERIFY(std::memcmp(out.data(), source.data() + 0x234, 10000) == 0);
        // From 0x1000 in chunks of the 8 KB buffer: 2 blocks, then the rest.
        QCOMPARE(flash.commands.size(), size_t(2));
        QCOMPARE(flash.commands[0], std::make_pair(0x20006u, 0x1000u));
        QCOMPARE(flash.commands[1], std::make_pair(0x10006u, 0x3000u));
        QCOMPARE(g_accessCalls[0], 2);
        // The 64-bit physical address of the buffer is split, with the low half in word 280 and
        // the high half in word 284.
        QCOMPARE(flash.words[280], 0x56789000u);
        QCOMPARE(flash.words[284], 0x1234u);

        // Across a 16 MB window.
        flash.nor.put((16u << 20) - 100, pattern(200, 9));
        std::vector<uint8_t> across(200);
        QCOMPARE(flash.Read((16u << 20) - 100, 200, across.data()), 0);
        QVERIFY(across == pattern(200, 9));
        // Beyond what the engine reaches: no data, no success.
        QCOMPARE(flash.Read((64u << 20) - 16, 64, across.data()), -1);
    }

    void dmaRefusals()
    {
        std::vector<uint8_t> out(64);
        // The buffer is smaller than one block of 4096 bytes, so not even a short read can be
        // served.
        FakeDmaFlash small(2048);
        small.attach();
        QCOMPARE(small.Read(0, 64, out.data()), -1);
        FakeDmaFlash absent;
        absent.attach();
        // A device that is gone reads as all ones on the PCI bus. The ready bit is set in that
        // value too, so looking at that bit alone would take the board for ready.
        absent.words[272] = 0xFFFFFFFFu;
        QCOMPARE(absent.Read(0, 64, out.data()), -1);
        FakeDmaFlash busy;
        busy.attach();
        // Set directly in the map, because a 0 sent through writeWord() would make the engine
        // ready again.
        busy.words[272] = 0;
        QCOMPARE(busy.Read(0, 64, out.data()), -1);
        QCOMPARE(busy.EraseSector(0), -1);
        FakeDmaFlash stuck;
        stuck.attach();
        stuck.stuck = true;
        QCOMPARE(stuck.Read(0, 64, out.data()), -1);
    }

    void dmaWriteAndErase()
    {
        FakeDmaFlash flash;
        flash.attach();
        flash.SetAccessCallback(countAccess, nullptr);
        g_accessCalls[1] = 0;
        std::vector<uint8_t> data = pattern(5000, 7);
        QCOMPARE(flash.Write(0x1001, 5000, data.data()), -1);
        QCOMPARE(flash.Write(0x2000, 5000, data.data()), 0);
        // 5000 bytes make one full block and 904 bytes of a second. Just two commands in the log
        // also shows that the refused write to the unaligned 0x1001 started nothing.
        QCOMPARE(flash.commands.size(), size_t(2));
        QCOMPARE(flash.commands[1], std::make_pair(0x1000Eu, 0x3000u));
        QCOMPARE(g_accessCalls[1], 2);
        for (uint32_t i = 0; i < 5000; ++i)
            QCOMPARE(flash.nor.get(0x2000 + i), data[i]);
        // The rest of the last block stays erased: nothing past the
        // caller's 5000 bytes was read.
        QCOMPARE(flash.nor.get(0x2000 + 5000), uint8_t(0xFF));
        QCOMPARE(flash.nor.get(0x3FFF), uint8_t(0xFF));

        // 0x11000 lies on a 4096-byte boundary but not on a 65536-byte one, so the block erase is
        // refused while the sector erase goes through.
        QCOMPARE(flash.EraseBlock(0x11000), -1);
        QCOMPARE(flash.EraseSector(0x11000), 0);
        QCOMPARE(flash.commands.back(), std::make_pair(0x1002Au, 0x11000u));
        QCOMPARE(flash.EraseBlock(0x20000), 0);
        QCOMPARE(flash.commands.back(), std::make_pair(0x1001Au, 0x20000u));
        QCOMPARE(flash.nor.get(0x2000), data[0]); // outside both erases

        CMultiFlash two(2);
        QCOMPARE(two.chipCount(), 2);
    }
};

QTEST_APPLESS_MAIN(tst_CCamFlash)
#include "tst_CCamFlash.moc"
