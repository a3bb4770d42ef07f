/*
 * Exercises the SD-card storage half of a camera port against a simulated card that lives behind
 * the port's link registers. The port under test sends command frames and data blocks through
 * register writes, reads and block transfers. The fake decodes them, queues the card's answer and
 * releases it one step per clocking write. Tests then compare results on three levels: return
 * values, the logged register traffic, and the bytes that ended up in the card's blocks. Knobs set
 * before or between calls make the card slow, absent or unwilling. Both wire protocols, SPI (0)
 * and bus mode (1), share the one fake.
 */
#include "CCamPort.h"
#include "FakeCameraPort.h"
#include "ZqPortPCIX.h"

#include <QtTest>

#include <array>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

// An SD card behind the link registers, in whichever mode the frames speak
// (7-byte command frames: bus mode, 9-byte: SPI). Every link operation is
// logged; block writes land in the card's blocks.
class SdCardPort : public FakeCameraPort
{
public:
    struct Op
    {
        char kind; // 'W' write, 'R' read, 'T' block transfer
        uint8_t reg;
        uint8_t value;
        std::vector<uint8_t> bytes;
    };
    std::vector<Op> log;
    // Keyed by the raw CMD24 argument, so a test that finds its data under key 7 also proves that
    // the port passed a block number and not a byte offset.
    std::map<uint32_t, std::array<uint8_t, 512>> blocks;
    // Stored with byte 0 holding bits 0 to 7 of the register, while the wire carries byte 15
    // first; command() does the reversal.
    std::array<uint8_t, 16> csd{}; // least significant byte first
    // With 2, the answers to CMD1 run 1, 1, 0, so a successful SPI open sends CMD1 three times.
    int cmd1Busy = 2;              // SPI: CMD1 answers 1 this many times
    int acmd41Busy = 2;            // bus: ACMD41 reports power-up after this many
    int busyClocks = 3;            // clocks the card stays busy after a block
    // 0x05 is the "data accepted" token; with another value the block is dropped and the token is
    // still returned to the port.
    uint8_t spiDataResponse = 0x05;
    bool busRejectsCrc = false;
    // Makes register reads fail with 0 and commands go unanswered, while register writes and
    // transfers still report success. The port can therefore notice a missing card only through
    // its reads.
    bool noCard = false;
    int begins = 0, ends = 0;

    int WritePortReg(uint8_t reg, uint8_t value) override
    {
        log.push_back({'W', reg, value, {}});
        // A write to 97 clocks one byte out of the card, whatever value is written. Once the queue
        // is empty the line idles at 0xFF.
        if (reg == 97) lastIn = pop(inQueue, 0xFF);
        // Register 100 works the same way for single bits, with 1 as the idle level. That idle
        // level is also what ends the busy phase after a bus-mode block.
        if (reg == 100) lineLevel = pop(lineBits, 1);
        return 1;
    }
    int ReadPortReg(uint8_t reg, uint8_t* value) override
    {
        // Reading has no effect on the queues: repeated reads return the same byte or level until
        // the next write clocks a new one in. On failure the caller's value is left untouched.
        log.push_back({'R', reg, 0, {}});
        if (noCard) return 0;
        *value = reg == 100 ? lineLevel : lastIn;
        return 1;
    }
    int TransferPortRegBlock(uint8_t reg, uint8_t* bytes, uint32_t length, int) override
    {
        log.push_back({'T', reg, 0, std::vector<uint8_t>(bytes, bytes + length)});
        // Length alone tells the frames apart: 7 or 9 bytes for a command, 517 for an SPI block (2
        // lead bytes, 512 data, 2 CRC, 1 trailing) and 521 for a bus block (1 start, 512 data, 8
        // CRC).
        if (reg == 97 && (length == 7 || length == 9))
            command(bytes, length == 7);
        else if (reg == 97 && length == 517)
            spiBlock(bytes);
        else if (reg == 99 && length == 521)
            busBlock(bytes);
        return 1;
    }
    void BeginStorageAccess() override { ++begins; }
    void EndStorageAccess() override { ++ends; }
    int ReadFlashMemoryBlocks(uint32_t start, uint32_t, void* data) override
    {
        // A block that was never written leaves the caller's buffer as it was and still reports
        // success. Using find() also keeps a read from creating an entry, which openRetries relies
        // on when it checks that blocks is empty.
        auto it = blocks.find(start);
        if (it != blocks.end()) std::memcpy(data, it->second.data(), 512);
        return 1;
    }

    std::vector<std::vector<uint8_t>> commandFrames() const
    {
        std::vector<std::vector<uint8_t>> out;
        for (const Op& op : log)
            if (op.kind == 'T' && op.reg == 97 && (op.bytes.size() == 7 || op.bytes.size() == 9))
                out.push_back(op.bytes);
        return out;
    }
    std::vector<int> commandNumbers() const
    {
        std::vector<int> out;
        // The low six bits of the second byte are the command number; 0x58 gives 24.
        for (const auto& f : commandFrames())
            out.push_back(f[1] & 0x3F);
        return out;
    }
    // Creates a zero-filled block 0 if there is none, so it must not be used to test whether a
    // header was written.
    const uint8_t* header() { return blocks[0].data(); }

private:
    uint8_t lastIn = 0xFF;
    uint8_t lineLevel = 1;
    std::deque<uint8_t> inQueue;
    std::deque<uint8_t> lineBits;
    uint32_t pendingBlock = 0;
    bool appCommand = false;

    static uint8_t pop(std::deque<uint8_t>& q, uint8_t fallback)
    {
        if (q.empty()) return fallback;
        uint8_t v = q.front();
        q.pop_front();
        return v;
    }

    void command(const uint8_t* f, bool bus)
    {
        // Returning before any state changes keeps appCommand and the queues as they were.
        if (noCard) return;
        int cmd = f[1] & 0x3F;
        uint32_t arg =
            (uint32_t(f[2]) << 24) | (uint32_t(f[3]) << 16) | (uint32_t(f[4]) << 8) | f[5];
        inQueue.clear();
        // The CMD55 prefix covers just the next command, so the flag is taken and cleared before
        // that command is looked at. A CMD41 without the prefix gets no power-up answer.
        bool app = appCommand;
        appCommand = false;
        // The first answer byte is readable without another clock: bus mode echoes the command
        // number, SPI gives status 0x00, or 0x01 (idle) after CMD0.
        lastIn = bus ? uint8_t(cmd) : 0x00;
        if (cmd == 0 && !bus) lastIn = 0x01;
        if (cmd == 1) lastIn = cmd1Busy-- > 0 ? 0x01 : 0x00;
        if (cmd == 55) appCommand = true;
        // The top bit of the first queued byte is the power-up flag: 0x00 while busy, 0x80 when
        // ready. With acmd41Busy at 2, the third ACMD41 is the first to see 0x80.
        if (app && cmd == 41)
            inQueue = {uint8_t(acmd41Busy-- > 0 ? 0x00 : 0x80), 0xFF, 0x80, 0x00, 0x00};
        // The first two bytes are the card address, 0x1234, which openBusMode expects to find in
        // the later command arguments.
        if (cmd == 3) inQueue = {0x12, 0x34, 0x05, 0x00, 0x01};
        if (cmd == 9) {
            std::deque<uint8_t> msbFirst;
            for (int i = 15; i >= 0; --i)
                msbFirst.push_back(csd[i]);
            if (bus) {
                inQueue = msbFirst;
            } else {
                // SPI sends the register as a data block: one idle byte, the 0xFE start token, 16
                // bytes and two CRC bytes. Bus mode has no such wrapping.
                inQueue = {0xFF, 0xFE};
                inQueue.insert(inQueue.end(), msbFirst.begin(), msbFirst.end());
                inQueue.push_back(0x12);
                inQueue.push_back(0x34);
            }
        }
        if (cmd == 24) pendingBlock = arg;
    }

    void spiBlock(const uint8_t* frame)
    {
        std::array<uint8_t, 512> b;
        std::memcpy(b.data(), frame + 2, 512);
        // The data is stored under the address that the preceding CMD24 left in pendingBlock.
        if (spiDataResponse == 0x05) blocks[pendingBlock] = b;
        lastIn = spiDataResponse;
        inQueue.clear();
        // Zeros stand for busy and the final 0xFF for ready again; the response token itself is
        // already in lastIn and uses no clock.
        for (int i = 0; i < busyClocks; ++i)
            inQueue.push_back(0x00);
        inQueue.push_back(0xFF);
    }

    void busBlock(const uint8_t* frame)
    {
        std::array<uint8_t, 512> b;
        std::memcpy(b.data(), frame + 1, 512);
        // Two idle bits, then the start bit of the CRC status. The three status bits that follow
        // are 010 for accepted or 101 for a CRC error, and a 1 ends the status.
        lineBits = {1, 1, 0};
        if (busRejectsCrc) {
            lineBits.insert(lineBits.end(), {1, 0, 1, 1});
            return;
        }
        blocks[pendingBlock] = b;
        lineBits.insert(lineBits.end(), {0, 1, 0, 1});
        // The line is held low while the card programs the block. After these bits run out, the
        // idle level 1 signals that it is ready.
        for (int i = 0; i < busyClocks; ++i)
            lineBits.push_back(0);
    }
};

// Reference CRC16 of one data line, from its bit sequence.
uint16_t lineCrc(const std::vector<int>& bits)
{
    // CRC with polynomial 0x1021 and start value 0, most significant bit first. It works bit by
    // bit, so it can check the port's per-line CRCs independently of how the port computes them.
    uint16_t crc = 0;
    for (int bit : bits) {
        bool top = crc & 0x8000;
        crc = uint16_t(crc << 1);
        if (top != bool(bit)) crc ^= 0x1021;
    }
    return crc;
}

// A CSD with the given READ_BL_LEN, C_SIZE_MULT and C_SIZE.
std::array<uint8_t, 16> csdFor(uint32_t readBlLen, uint32_t sizeMult, uint32_t cSize)
{
    std::array<uint8_t, 16> c{};
    c[10] = uint8_t(readBlLen);
    // C_SIZE_MULT is three bits starting at bit 47, so it straddles bytes 5 and 6: 7 << 7 is
    // 0x380, giving 0x80 and 0x03.
    uint32_t mult = sizeMult << 7;
    c[5] = uint8_t(mult);
    c[6] = uint8_t(mult >> 8);
    // C_SIZE is twelve bits starting at bit 62, spread over bytes 7 to 9: 3839 << 6 is 0x3BFC0,
    // giving 0xC0, 0xBF and 0x03. Capacity is (C_SIZE + 1) * 2^(C_SIZE_MULT + 2) * 2^READ_BL_LEN
    // bytes.
    uint32_t size = cSize << 6;
    c[7] = uint8_t(size);
    c[8] = uint8_t(size >> 8);
    c[9] = uint8_t(size >> 16);
    return c;
}

} // namespace

// Each slot builds its own ports, so no card state carries over between tests. Member functions of
// the port report success as 1, whereas the Po functions called here return 0 for it.
class tst_CameraStorage : public QObject
{
    Q_OBJECT

private slots:
    void commandFrames()
    {
        SdCardPort spi;
        spi.setStorageProtocol(0);
        spi.sdCommand(0, 0);
        spi.sdCommand(1, 0);
        spi.sdCommand(24, 0x01020304);
        auto frames = spi.commandFrames();
        QCOMPARE(frames[0], (std::vector<uint8_t>{0xFF, 0x40, 0, 0, 0, 0, 0x95, 0xFF, 0xFF}));
        QCOMPARE(frames[1], (std::vector<uint8_t>{0xFF, 0x41, 0, 0, 0, 0, 0x00, 0xFF, 0xFF}));
        QCOMPARE(frames[2], (std::vector<uint8_t>{0xFF, 0x58, 1, 2, 3, 4, 0x00, 0xFF, 0xFF}));

        SdCardPort bus;
        bus.setStorageProtocol(1);
        bus.sdCommand(0, 0);
        bus.sdCommand(8, 0x1AA);
        bus.sdCommand(17, 0);
        frames = bus.commandFrames();
        QCOMPARE(frames[0], (std::vector<uint8_t>{0xFF, 0x40, 0, 0, 0, 0, 0x95}));
        QCOMPARE(frames[1], (std::vector<uint8_t>{0xFF, 0x48, 0, 0, 1, 0xAA, 0x87}));
        // 0x55 is the CRC7 of CMD17 with argument 0, shifted left with the end bit set. Bus frames
        // need a real checksum for every command, unlike the SPI frames above, which carry 0x00
        // after CMD0.
        QCOMPARE(frames[2][6], uint8_t(0x55));
        // Bus mode ends each frame with 0xFF to register 98.
        QCOMPARE(bus.log[1].kind, 'W');
        QCOMPARE(bus.log[1].reg, uint8_t(98));
    }

    void openSpi()
    {
        SdCardPort port;
        QCOMPARE(port.openStorage(0, 1), 1);
        QCOMPARE(port.log[0].reg, uint8_t(96));
        QCOMPARE(port.log[0].value, uint8_t(1));
        QCOMPARE(port.log[1].reg, uint8_t(97));
        QCOMPARE(port.log[2].value, uint8_t(0));
        QCOMPARE(port.log[3].value, uint8_t(1));
        QCOMPARE(port.commandNumbers(), (std::vector<int>{0, 1, 1, 1}));
        QCOMPARE(port.begins, 1);
        QCOMPARE(port.closeStorage(), 1);
        QCOMPARE(port.ends, 1);

        SdCardPort stuck;
        stuck.cmd1Busy = 100;
        QCOMPARE(stuck.openStorage(0, 1), 0);
        // One CMD0 plus 16 tries of CMD1, after which the open gives up. The failed open must also
        // balance its storage access calls.
        QCOMPARE(int(stuck.commandNumbers().size()), 17);
        QCOMPARE(stuck.ends, stuck.begins);

        // No card answering at all is no open either.
        SdCardPort none;
        none.noCard = true;
        QCOMPARE(none.openStorage(0, 1), 0);
    }

    void openBusMode()
    {
        SdCardPort port;
        port.csd = csdFor(9, 7, 3839);
        QCOMPARE(port.openStorage(1, 1), 1);
        QCOMPARE(port.commandNumbers(),
                 (std::vector<int>{0, 55, 41, 55, 41, 55, 41, 2, 3, 9, 7, 55, 6}));
        // The card address from CMD3 goes with CMD9, CMD7 and the CMD55s after it.
        auto frames = port.commandFrames();
        // The checksum byte is compared with itself, so this line pins the command and address
        // bytes but not the CRC.
        QCOMPARE(frames[9], (std::vector<uint8_t>{0xFF, 0x49, 0x12, 0x34, 0, 0, frames[9][6]}));
        QCOMPARE(frames[11][2], uint8_t(0x12));
        // Argument 2 of ACMD6 selects the four-line bus width, which the block frames in
        // busBlockFrame depend on.
        QCOMPARE(frames[12][5], uint8_t(2));
        // The CSD is kept for the capacity query.
        int size = 0;
        QCOMPARE(port.ReadFlashMemorySize(&size), 1);
        QCOMPARE(size, 1024);

        SdCardPort sleepy;
        sleepy.acmd41Busy = 20;
        QCOMPARE(sleepy.openStorage(1, 1), 0);
        QCOMPARE(sleepy.ends, 1);
    }

    void capacityClasses_data()
    {
        QTest::addColumn<uint32_t>("readBlLen");
        QTest::addColumn<uint32_t>("mult");
        QTest::addColumn<uint32_t>("cSize");
        QTest::addColumn<int>("expected");
        // 512 x 512 x 3840 bytes = 960 MiB.
        QTest::newRow("960 MiB") << 9u << 7u << 3839u << 1024;
        // 512 x 128 x 256 = 16 MiB exactly, then 17 MiB.
        QTest::newRow("16 MiB") << 9u << 5u << 255u << 16;
        // (271 + 1) * 128 * 512 bytes is 17 MiB, just over a class limit, so the result rounds up
        // to 32 rather than down to 16.
        QTest::newRow("17 MiB") << 9u << 5u << 271u << 32;
        QTest::newRow("1024-byte blocks") << 10u << 7u << 2047u << 1024;
        // 2048 x 512 x 320 = 320 MiB; taking the blocks as 1536 bytes would
        // give 240 MiB and the class below.
        QTest::newRow("2048-byte blocks") << 11u << 7u << 319u << 512;
    }

    void capacityClasses()
    {
        QFETCH(uint32_t, readBlLen);
        QFETCH(uint32_t, mult);
        QFETCH(uint32_t, cSize);
        QFETCH(int, expected);
        SdCardPort port;
        port.csd = csdFor(readBlLen, mult, cSize);
        int size = -1;
        QCOMPARE(port.ReadFlashMemorySize(&size), 1);
        QCOMPARE(size, expected);
        // SPI: CMD9, the data token, then the 16 CSD bytes and the CRC.
        QCOMPARE(port.commandNumbers(), (std::vector<int>{9}));
    }

    void capacityFailsOnBlankCsd()
    {
        SdCardPort port;
        port.csd.fill(0xFF);
        int size = -1;
        QCOMPARE(port.ReadFlashMemorySize(&size), 0);
        QCOMPARE(size, 0);
        // A port without link registers reads no bytes: the smallest class.
        FakeCameraPort plain;
        // The static_cast to CCamPort* comes first because reinterpret_cast does not adjust the
        // address for a base class.
        QCOMPARE(
            PoReadFlashMemorySize(reinterpret_cast<PoPort*>(static_cast<CCamPort*>(&plain)), &size),
            0);
        QCOMPARE(size, 16);
    }

    void spiBlockWrite()
    {
        SdCardPort port;
        port.openStorage(0, 1);
        port.log.clear();
        std::vector<uint8_t> data(512);
        for (int i = 0; i < 512; ++i)
            data[i] = uint8_t(i * 3);
        QCOMPARE(port.writeStorageBlock(7, data.data()), 1);
        // Index 2 holds because the log was cleared after the open; an extra register access ahead
        // of the data block would shift it.
        const auto& frame = port.log[2].bytes;
        QCOMPARE(frame.size(), size_t(517));
        QCOMPARE(frame[0], uint8_t(0xFF));
        QCOMPARE(frame[1], uint8_t(0xFE));
        QVERIFY(std::memcmp(frame.data() + 2, data.data(), 512) == 0);
        QCOMPARE(frame[514], uint8_t(0));
        QCOMPARE(frame[515], uint8_t(0));
        QCOMPARE(frame[516], uint8_t(0xFF));
        QVERIFY(std::memcmp(port.blocks[7].data(), data.data(), 512) == 0);

        // The card refuses the block (CRC error token): not written.
        SdCardPort refusing;
        refusing.openStorage(0, 1);
        refusing.spiDataResponse = 0x0B;
        QCOMPARE(refusing.writeStorageBlock(0, data.data()), 0);
        // Busy past 1000 polls.
        SdCardPort busy;
        busy.openStorage(0, 1);
        // The ready byte comes only after 1000 zeros, too late for the port's polling limit, so
        // the write fails although the card took the data.
        busy.busyClocks = 1000;
        QCOMPARE(busy.writeStorageBlock(0, data.data()), 0);
    }

    void busBlockFrame()
    {
        // All ones: each line's CRC16 over 1024 one bits is 0xEDA9.
        SdCardPort port;
        port.openStorage(1, 1);
        port.log.clear();
        std::vector<uint8_t> ones(512, 0xFF);
        QCOMPARE(port.writeStorageBlock(0, ones.data()), 1);
        std::vector<uint8_t> frame;
        for (const auto& op : port.log)
            if (op.kind == 'T' && op.reg == 99) frame = op.bytes;
        QCOMPARE(frame.size(), size_t(521));
        QCOMPARE(frame[0], uint8_t(0xF0));
        const std::vector<uint8_t> crc(frame.begin() + 513, frame.end());
        // Each CRC byte carries two bits per line, the high nibble first. All four lines agree
        // here, so the pairs of 0xEDA9 (11 10 11 01 10 10 10 01) become 0xFF, 0xF0, 0xFF, 0x0F,
        // 0xF0, 0xF0, 0xF0, 0x0F.
        QCOMPARE(crc, (std::vector<uint8_t>{0xFF, 0xF0, 0xFF, 0x0F, 0xF0, 0xF0, 0xF0, 0x0F}));

        // A pattern, checked line by line against a reference CRC.
        SdCardPort p2;
        p2.openStorage(1, 1);
        p2.log.clear();
        std::vector<uint8_t> data(512);
        for (int i = 0; i < 512; ++i)
            data[i] = uint8_t(i * 37 + 11);
        QCOMPARE(p2.writeStorageBlock(3, data.data()), 1);
        for (const auto& op : p2.log)
            if (op.kind == 'T' && op.reg == 99) frame = op.bytes;
        for (int j = 0; j < 4; ++j) {
            std::vector<int> bits;
            for (int i = 0; i < 512; ++i) {
                // Line j carries bit 4 + j and then bit j of each byte, which makes 1024 bits per
                // line for a block.
                bits.push_back((data[i] >> (4 + j)) & 1);
                bits.push_back((data[i] >> j) & 1);
            }
            uint16_t expected = lineCrc(bits);
            uint16_t sent = 0;
            for (int k = 0; k < 8; ++k) {
                uint8_t b = frame[513 + k];
                // Collects line j's 16 CRC bits from the eight interleaved bytes, in the same
                // high-nibble-first order as the data.
                sent = uint16_t((sent << 1) | ((b >> (4 + j)) & 1));
                sent = uint16_t((sent << 1) | ((b >> j) & 1));
            }
            QCOMPARE(sent, expected);
        }
        QVERIFY(std::memcmp(p2.blocks[3].data(), data.data(), 512) == 0);

        SdCardPort rejecting;
        rejecting.openStorage(1, 1);
        rejecting.busRejectsCrc = true;
        QCOMPARE(rejecting.writeStorageBlock(0, data.data()), 0);
        SdCardPort busy;
        busy.openStorage(1, 1);
        busy.busyClocks = 2000;
        QCOMPARE(busy.writeStorageBlock(0, data.data()), 0);
    }

    void nameAndComment()
    {
        SdCardPort port;
        port.setStorageProtocol(0);
        // Without the signature the old content must not survive: writing the name has to lay out
        // a new header with the value at 8, the name at 12 and the comment at 140, the rest
        // zeroed.
        port.blocks[0].fill(0x5A); // no signature
        QCOMPARE(
            PoWriteCameraName(reinterpret_cast<PoPort*>(static_cast<CCamPort*>(&port)), "Bench 4"),
            0);
        const uint8_t* h = port.header();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(h), 8), QByteArray("KXVFLSH\0", 8));
        uint32_t value = 1;
        std::memcpy(&value, h + 8, 4);
        QCOMPARE(value, 0u);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(h + 12)), QByteArray("Bench 4"));
        QCOMPARE(h[140], uint8_t(0));
        QCOMPARE(h[511], uint8_t(0));

        // A 400-character comment keeps its first 371; the name stays.
        std::string comment(400, 'c');
        std::vector<char> buffer(comment.begin(), comment.end());
        buffer.push_back('\0');
        QCOMPARE(port.ReadWriteCameraComment(1, buffer.data()), 1);
        // The extra 20 bytes act as a guard: 371 characters and the terminator fill indexes 0 to
        // 371, so index 372 must still be 'x'.
        std::vector<char> back(CCamPort::kCommentFieldSize + 20, 'x');
        QCOMPARE(port.ReadWriteCameraComment(0, back.data()), 1);
        QCOMPARE(std::strlen(back.data()), size_t(371));
        QCOMPARE(back[372], 'x');
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(port.header() + 12)),
                 QByteArray("Bench 4"));
        QCOMPARE(port.begins, port.ends);
    }

    void headerReadsAreBounded()
    {
        SdCardPort port;
        std::array<uint8_t, 512> h;
        h.fill('n'); // name and comment without terminating zeros
        // Length 8 includes the terminating zero, which is part of the signature.
        std::memcpy(h.data(), "KXVFLSH", 8);
        port.blocks[0] = h;
        char name[CCamPort::kNameFieldSize + 4];
        std::memset(name, 'x', sizeof name);
        QCOMPARE(port.readStorageHeader(CCamPort::FieldName, name), 1);
        // The 128-byte name field yields at most 127 characters plus a terminator, even though the
        // stored field has none. The 'x' at index 128 shows that nothing was written past it.
        QCOMPARE(std::strlen(name), size_t(127));
        QCOMPARE(name[128], 'x');
        SdCardPort blank;
        uint32_t v = 7;
        QCOMPARE(blank.readStorageHeader(CCamPort::FieldValue, &v), 0);
        // The output is cleared even on failure, so the earlier 7 must be gone.
        QCOMPARE(v, 0u);
    }

    void nameFromStorage()
    {
        // Firmware 42 and later keep the card in bus mode.
        SdCardPort port;
        std::array<uint8_t, 512> h {};
        std::memcpy(h.data(), "KXVFLSH", 8);
        std::memcpy(h.data() + 12, "Rig B", 6);
        port.blocks[0] = h;
        CameraDescriptor descriptor {};
        descriptor.firmware = 42;
        descriptor.modelCode = 12;
        QCOMPARE(port.nameFromStorage(&descriptor), 1);
        QCOMPARE(QByteArray(descriptor.name), QByteArray("Rig B"));
        // No protocol is set by hand here; the 7-byte first frame shows that the port chose bus
        // mode from the descriptor.
        QCOMPARE(port.commandFrames()[0].size(), size_t(7));
        QCOMPARE(port.begins, port.ends);
    }

    void openRetries()
    {
        SdCardPort port;
        port.noCard = true;
        QCOMPARE(port.WriteCameraName("x"), 0);
        // The open is tried five times, and each failed try must release the storage access it
        // took.
        QCOMPARE(port.begins, 5);
        QCOMPARE(port.ends, 5);
        QVERIFY(port.blocks.empty());
    }
};

// The tests need no application object or event loop. The moc output is included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(tst_CameraStorage)
#include "tst_CameraStorage.moc"
