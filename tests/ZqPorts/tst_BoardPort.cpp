// The board port against the simulated boards, through the exported calls:
// enumeration and identification, open and close with DMA memory, registers,
// grab and image read, the trigger monitor, and injected driver faults.

#include "SimBoardPort.h"
#include "CPCIPort.h"
#include "NoiseFilter.h"
#include "SimBoards.h"
#include "ZqPortPCIX.h"

#include <QtTest>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// DMA memory asked for per board, in MiB. The expected memory size and the ring length in
// grabAndReadRecordedFrames are worked out from it: 1 MiB is 1048576 bytes, which gives 256 slots
// at 4096 bytes a frame.
constexpr uint32_t kDmaMiB = 1;

// Stores the value in host byte order without a bounds check, so offset + 4 must not pass the end
// of the block; 1020 is the last offset that fits a block of 1024 bytes.
void put32(std::vector<uint8_t>& block, size_t offset, uint32_t v) { std::memcpy(block.data() + offset, &v, 4); }

} // namespace

class tst_BoardPort : public QObject {
    Q_OBJECT

    std::vector<PortInfo> m_list;
    // Null means there is nothing for cleanup() to close. A test that closes the port itself, or
    // whose open fails, sets this back to null, or cleanup() would call PoClose on a port that is
    // gone.
    PoPort* m_port = nullptr;

    // Boards from a config, the link opened, and the boards enumerated.
    uint32_t setUp(const char* boards, uint32_t mib = kDmaMiB)
    {
        // The link goes down before the simulated boards are replaced, so that PoLinkInit below
        // starts on the new set and not on one opened for the old.
        PoLinkDeinit();
        // A config that is turned down yields a count no test expects, so the caller's QCOMPARE on
        // setUp() fails at once instead of running on without boards.
        if (!simboards::configure(boards))
            return ~0u;
        PortLinkConfig config {};
        config.dmaSizeMiB = mib;
        PoLinkInit(&config);
        m_list.assign(8, PortInfo {});
        // Goes in as the capacity of m_list and comes back as the number of boards listed. The
        // last argument of 0 says that no record in the list is filled in yet.
        uint32_t count = 8;
        PoEnumerate(m_list.data(), &count, 0);
        return count;
    }

    // A settings block with the words the grab reads.
    void writeSettings(uint32_t ring, uint32_t triggerMode)
    {
        std::vector<uint8_t> block(1024, 0);
        // The first word of a settings block is its own length in bytes and has to agree with the
        // size handed to PoWriteData below.
        put32(block, 0, 1024);
        put32(block, 428, 1);
        put32(block, 452, ring);
        // Mode 5 is used by the tests that record without a trigger, and PoTrigger answers 1 in
        // it. Mode 0 is used by the tests in which the trigger monitor runs.
        put32(block, 460, triggerMode);
        QCOMPARE(PoWriteData(m_port, 0, block.data(), uint32_t(block.size())), 0);
    }

private slots:
    void initTestCase()
    {
        // The timing record is shared by the whole run and cleanup() does not restore it, so these
        // short waits hold for the tests that follow. A test that changes one has to put it back,
        // as singleShotReadsSlotSix does.
        CPCIPort::timing().busyRetryMs = 1;
        CPCIPort::timing().singleShotMs = 8;
        CPCIPort::timing().monitorPollMs = 1;
    }

    // Runs after each test row, failed ones too. The port is closed before the link is shut down,
    // and the counts are read after both, so a handle or allocation still counted here was not
    // given back by the code under test.
    void cleanup()
    {
        if (m_port)
            PoClose(m_port);
        m_port = nullptr;
        PoLinkDeinit();
        QCOMPARE(simboards::openHandles(), 0u);
        QCOMPARE(simboards::liveAllocations(), 0u);
        QVERIFY(simboards::configure(nullptr));
    }

    void enumeratesTwoBoards()
    {
        QCOMPARE(setUp("pci=0x4200,0x1300;date=0x20230515"), 2u);
        for (uint32_t i = 0; i < 2; ++i) {
            const CameraDescriptor& d = m_list[i].descriptor;
            QCOMPARE(d.size, 356u);
            QCOMPARE(d.cameraId, 0xD0000u + i);
            QCOMPARE(d.firmware, 0x20230515u);
            QCOMPARE(d.serialNumber, 2900000000u);
            // The name is the serial number as ten digits split two, four and four: 2900000000
            // becomes 29-0000-0000, and 123456789 in vendorRecordAndName is padded to
            // 01-2345-6789.
            QCOMPARE(QByteArray(d.name), QByteArray("PCIX-29-0000-0000"));
            QCOMPARE(d.options, 0x410u);
            QCOMPARE(d.linkCode, 6u);
            QCOMPARE(d.word108, i);
            QCOMPARE(d.memorySizeLow, kDmaMiB * 1048576u);
            // One half of the address may rightly be zero, so the check fails just when both
            // halves are.
            QVERIFY(m_list[i].registerWindowLow || m_list[i].registerWindowHigh);
            QCOMPARE(m_list[i].byte1000, uint8_t(2));
            // The device path travels as UTF-16.
            QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(m_list[i].devicePath)),
                     QString("/dev/kxvpci%1").arg(i));
        }
        QCOMPARE(m_list[0].descriptor.modelCode, 47u);
        QCOMPARE(m_list[1].descriptor.modelCode, 46u);
    }

    void skipsListedBoardsAndKeepsToTheList()
    {
        // Does not use setUp(), because that enumerates into an empty list, while this test needs
        // records that are already listed when PoEnumerate is called.
        QVERIFY(simboards::configure("boards=3"));
        PortLinkConfig config {};
        config.dmaSizeMiB = kDmaMiB;
        PoLinkInit(&config);
        // One record already listed for device 1: device 1 is skipped.
        std::vector<PortInfo> list(3);
        list[0].listedIndex = 1;
        uint32_t count = 3;
        PoEnumerate(list.data(), &count, 1);
        // The count returned includes the record listed beforehand: one old plus devices 0 and 2
        // makes 3. New records go behind the old one, which is why list[1] holds 0xD0000 and
        // list[2] holds 0xD0002.
        QCOMPARE(count, 3u);
        QCOMPARE(list[1].descriptor.cameraId, 0xD0000u);
        QCOMPARE(list[2].descriptor.cameraId, 0xD0002u);
        // A list of two with one listed has room for one more board only.
        std::vector<PortInfo> small(2);
        // Index 7 matches none of the three devices, so nothing is skipped here and the capacity
        // of the list alone sets the limit.
        small[0].listedIndex = 7;
        count = 2;
        PoEnumerate(small.data(), &count, 1);
        QCOMPARE(count, 2u);
    }

    void identification_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<uint32_t>("size");
        QTest::addColumn<uint32_t>("model");
        QTest::addColumn<uint32_t>("options");
        QTest::addColumn<uint32_t>("interface");
        QTest::addColumn<uint32_t>("clock");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("0x4200") << "0x4200" << 356u << 47u << 0x410u << 6u << 125000000u << QByteArray("PCIX-29-0000-0000");
        QTest::newRow("0x1300") << "0x1300" << 356u << 46u << 0x410u << 6u << 125000000u << QByteArray("PCIX-29-0000-0000");
        QTest::newRow("word 1") << "1" << 356u << 46u << 0x410u << 6u << 125000000u << QByteArray("PCIX-29-0000-0000");
        // For these boards the number after the slash decides the model: 0xFF00 stands in front of
        // both 19 and 4880, yet they give models 48 and 50 with different base clocks.
        QTest::newRow("mailbox 19") << "0xFF00/19" << 356u << 48u << 0x410u << 7u << 150000000u << QByteArray("ZQM-29-0000-0000");
        QTest::newRow("mailbox 8217") << "0xFE00/8217" << 356u << 49u << 0x400410u << 7u << 150000000u << QByteArray("ZQM-29-0000-0000");
        QTest::newRow("mailbox 4880") << "0xFF00/4880" << 356u << 50u << 0x410u << 7u << 180000000u << QByteArray("ZQM-29-0000-0000");
        // A board without mailbox but with a small board id lists itself by
        // that id alone.
        QTest::newRow("bare id 3") << "0xFF00/3" << 3u << 0u << 0u << 7u << 0u << QByteArray();
    }

    void identification()
    {
        QFETCH(QString, board);
        QFETCH(uint32_t, size);
        QFETCH(uint32_t, model);
        QFETCH(uint32_t, options);
        QFETCH(uint32_t, interface);
        QFETCH(uint32_t, clock);
        QFETCH(QByteArray, name);
        // Kept in a named variable so that the pointer from constData() stays valid during
        // setUp(). Where other tests pass config.toLatin1().constData() directly, the temporary
        // lives until the full expression ends, which also covers the call.
        const QByteArray config = "date=0x20230515;pci=" + board.toLatin1();
        QCOMPARE(setUp(config.constData()), 1u);
        const CameraDescriptor& d = m_list[0].descriptor;
        // A full record has size 356. The bare id row expects its id 3 here and zeros or an empty
        // name in the other fields, so the size tells the two kinds of record apart.
        QCOMPARE(d.size, size);
        QCOMPARE(d.modelCode, model);
        QCOMPARE(d.options, options);
        QCOMPARE(d.interfaceType, interface);
        QCOMPARE(d.baseClockHz, clock);
        QCOMPARE(QByteArray(d.name), name);
    }

    void faults_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<uint32_t>("listed");
        QTest::addColumn<int>("openResult");
        // The number after the @ is the board index. Board 0 drops out of the list, so the one
        // record left, at m_list[0], belongs to board 1 and must still open.
        QTest::newRow("identify fails") << "pci=0x4200,0x4200;fault=identify@0" << 1u << 0;
        // Here -1 is no return code of PoOpen. It marks a row with nothing listed, for which
        // faults() stops before the open.
        QTest::newRow("no device") << "pci=0x4200;fault=open@0" << 0u << -1;
        QTest::newRow("no DMA memory") << "pci=0x4200;fault=memory@0" << 1u << 1001;
        QTest::newRow("allocation refused") << "pci=0xFF00/19;fault=allocate@0" << 1u << 1001;
        // The number after the colon is how often the board reports being held. One refusal is
        // overcome by trying again and the open gives 0; with two, as in the next row, it ends in
        // 1001.
        QTest::newRow("held once") << "pci=0xFF00/19;fault=busy@0:1" << 1u << 0;
        QTest::newRow("held twice") << "pci=0xFF00/19;fault=busy@0:2" << 1u << 1001;
        QTest::newRow("no flash window") << "pci=0x4200;fault=flashwindow@0" << 1u << 0;
    }

    void faults()
    {
        QFETCH(QString, config);
        QFETCH(uint32_t, listed);
        QFETCH(int, openResult);
        QCOMPARE(setUp(config.toLatin1().constData()), listed);
        if (openResult < 0)
            return;
        QCOMPARE(PoOpen(&m_list[0], &m_port), openResult);
        if (openResult != 0) {
            // Reset so that cleanup() does not close a port that was never opened.
            m_port = nullptr;
            return;
        }
        // The first value must equal the DMA size, which shows that an open that went through,
        // even after a retry or without a flash window, did obtain its whole 1 MiB.
        uint32_t bytes[2] = {};
        QCOMPARE(PoReadInfo(m_port, 1, &bytes[0], &bytes[1]), 0);
        QCOMPARE(bytes[0], kDmaMiB * 1048576u);
    }

    void flashDateComesFromTheFlash()
    {
        // With a flash window the board's flash reports its date; without
        // one the record says no flash was reached.
        QCOMPARE(setUp("pci=0x4200,0x4200;date=0x20230515;fault=flashwindow@1"), 2u);
        QCOMPARE(m_list[0].descriptor.firmware2, 0x20230515u);
        QCOMPARE(m_list[1].descriptor.firmware2, 0u);
    }

    void vendorRecordAndName_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<uint32_t>("serial");
        QTest::addColumn<uint32_t>("colour");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("own board") << "pci=0x4200;vendor=0:123456789" << 123456789u << 0u << QByteArray("PCIX-01-2345-6789");
        QTest::newRow("mailbox board") << "pci=0xFF00/19;vendor=0:123456789:1" << 123456789u << 1u << QByteArray("ZQM-01-2345-6789");
        QTest::newRow("model 54 keeps it higher") << "pci=0xFF00/274;vendor=0:42" << 42u << 0u << QByteArray("ZQM-00-0000-0042");
        QTest::newRow("stored name") << "pci=0x4200;vendor=0:5;name=0:Lab camera" << 5u << 0u << QByteArray("Lab camera");
        // No vendor record is configured here, so the default serial 2900000000 and colour 1 stay,
        // while the stored name takes the place of the one that would be built from that serial.
        QTest::newRow("stored name, mailbox") << "pci=0xFF00/19;name=0:Rig" << 2900000000u << 1u << QByteArray("Rig");
    }

    void vendorRecordAndName()
    {
        QFETCH(QString, config);
        QFETCH(uint32_t, serial);
        QFETCH(uint32_t, colour);
        QFETCH(QByteArray, name);
        QCOMPARE(setUp(config.toLatin1().constData()), 1u);
        const CameraDescriptor& d = m_list[0].descriptor;
        QCOMPARE(d.serialNumber, serial);
        QCOMPARE(d.colour, colour);
        QCOMPARE(QByteArray(d.name), name);
    }

    void settingsAndNameSurviveClose()
    {
        QCOMPARE(setUp("pci=0x4200"), 1u);
        QCOMPARE(PoOpen(&m_list[0], &m_port), 0);
        // Nothing stored yet: reading the stored settings fails.
        std::vector<uint8_t> back(1024, 0);
        QCOMPARE(PoReadData(m_port, back.data(), 1024), 1);
        std::vector<uint8_t> block(1024, 0);
        put32(block, 0, 1024);
        put32(block, 452, 77);
        // The last word of the block, so that a transfer cut short at the end shows up in the
        // comparison of back with block.
        put32(block, 1020, 0xCAFEF00D);
        QCOMPARE(PoWriteData(m_port, 0, block.data(), 1024), 0);
        // Written after the settings on purpose of the check below: both must be there after the
        // reopen, so storing the name has to leave the settings block whole.
        QCOMPARE(PoWriteCameraName(m_port, "Bench 2"), 0);
        QCOMPARE(PoClose(m_port), 0);
        m_port = nullptr;

        // Enumerates again without setUp(), which would configure the boards afresh. What comes
        // back now must therefore have been kept by the board across the close.
        uint32_t count = 8;
        PoEnumerate(m_list.data(), &count, 0);
        QCOMPARE(count, 1u);
        QCOMPARE(QByteArray(m_list[0].descriptor.name), QByteArray("Bench 2"));
        QCOMPARE(PoOpen(&m_list[0], &m_port), 0);
        QCOMPARE(PoReadData(m_port, back.data(), 1024), 0);
        QCOMPARE(back, block);
    }

    void settingsReachTheRegisters_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<uint32_t>("x");
        QTest::addColumn<uint32_t>("width");
        QTest::addColumn<uint32_t>("binning");
        QTest::addColumn<uint32_t>("exposure");
        QTest::addColumn<uint32_t>("firstColumn");
        QTest::addColumn<uint32_t>("lastColumn");
        QTest::addColumn<uint32_t>("columnRegister");
        QTest::addColumn<QVector<uint32_t>>("timing"); // registers 8 to 13
        // Binning 1 doubles the columns: x 16 gives first column 32, and (16 + 64) * 2 - 1 gives
        // last column 159. The column register holds both divided by 16, last in the upper half:
        // 159 / 16 = 9 and 32 / 16 = 2. The first timing value, 894, is the fourth, 994, less the
        // exposure of 100.
        QTest::newRow("model 48") << "0xFF00/19" << 16u << 64u << 1u << 100u << 32u << 159u << ((9u << 16) | 2u)
                                  << QVector<uint32_t> { 894, 997, 930, 994, 907, 927 };
        // Mirrored columns with the pad of 32 on model 47.
        QTest::newRow("model 47") << "0x4200" << 0u << 2560u << 0u << 100u << 0u << 2591u << (161u << 16)
                                  << QVector<uint32_t> { 894, 997, 954, 994, 931, 951 };
        // An exposure longer than the transfer end allows starts at 10.
        QTest::newRow("long exposure") << "0xFF00/19" << 0u << 64u << 0u << 5000u << 0u << 63u << (3u << 16)
                                       << QVector<uint32_t> { 10, 997, 930, 994, 907, 927 };
    }

    void settingsReachTheRegisters()
    {
        QFETCH(QString, board);
        QFETCH(uint32_t, x);
        QFETCH(uint32_t, width);
        QFETCH(uint32_t, binning);
        QFETCH(uint32_t, exposure);
        QFETCH(uint32_t, firstColumn);
        QFETCH(uint32_t, lastColumn);
        QFETCH(uint32_t, columnRegister);
        QFETCH(QVector<uint32_t>, timing);
        QCOMPARE(setUp(("pci=" + board.toLatin1()).constData()), 1u);
        QCOMPARE(PoOpen(&m_list[0], &m_port), 0);
        std::vector<uint8_t> block(1024, 0);
        put32(block, 0, 1024);
        put32(block, 4, exposure);
        put32(block, 16, x);
        put32(block, 24, width);
        put32(block, 28, 32);
        put32(block, 36, binning);
        put32(block, 388, 1000);
        put32(block, 452, 100);
        put32(block, 460, 5);
        QCOMPARE(PoWriteData(m_port, 0, block.data(), 1024), 0);
        // PoPort is an opaque handle for a CCamPort, so the pointer is first turned back into
        // exactly that type. The dynamic_cast then finds the CPCIPort and would give null for
        // another kind of port, where a direct reinterpret_cast would go unchecked.
        auto* port = dynamic_cast<CPCIPort*>(reinterpret_cast<CCamPort*>(m_port));
        QCOMPARE(port->sensorRegisters()[2], firstColumn);
        QCOMPARE(port->sensorRegisters()[3], lastColumn);
        QCOMPARE(simboards::registerWord(0, 5), columnRegister);
        QCOMPARE(simboards::registerWord(0, 7), 1000u);
        for (uint32_t i = 0; i < 6; ++i)
            QCOMPARE(simboards::registerWord(0, 8 + i), timing[int(i)]);
        QCOMPARE(simboards::registerWord(0, 36), 100u);
        QCOMPARE(simboards::registerWord(0, 53), 0u);
        // The sequencer is released.
        QCOMPARE(simboards::registerWord(0, 3) & 3u, 0u);
    }

    void lensFromFlashDate_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("lens");
        // The dates are written as hex digits in year, month, day order, so they compare as plain
        // numbers. This row and the next lie on either side of the first date that has the lens.
        QTest::newRow("model 46 before") << "pci=0x1300;date=0x20170111" << false;
        QTest::newRow("model 46 from") << "pci=0x1300;date=0x20170112" << true;
        QTest::newRow("mailbox board") << "pci=0xFF00/19" << true;
    }

    void lensFromFlashDate()
    {
        QFETCH(QString, config);
        QFETCH(bool, lens);
        QCOMPARE(setUp(config.toLatin1().constData()), 1u);
        QCOMPARE(PoOpen(&m_list[0], &m_port), 0);
        auto* port = dynamic_cast<CPCIPort*>(reinterpret_cast<CCamPort*>(m_port));
        QCOMPARE(port->hasLens(), lens);
    }

    void registers_data()
    {
        QTest::addColumn<uint32_t>("reg");
        QTest::addColumn<int>("word");      // board word written, -1 none
        QTest::addColumn<int>("readBack");  // 0 reads back, 1 read fails
        QTest::newRow("word 50") << 50u << 50 << 0;
        QTest::newRow("word 150") << 150u << 150 << 0;
        // Numbers such as 932 and 984 are translated to another board word when written, but
        // reading them back by the same number fails with 1. That is why the test looks at the
        // word in the simulated board.
        QTest::newRow("932 to word 51") << 932u << 51 << 1;
        QTest::newRow("984 to word 58") << 984u << 58 << 1;
        // The write is accepted with 0 although no board word is checked for it, and the read
        // fails.
        QTest::newRow("gain word") << 200u << -1 << 1;
    }

    void registers()
    {
        QFETCH(uint32_t, reg);
        QFETCH(int, word);
        QFETCH(int, readBack);
        QCOMPARE(setUp("pci=0x4200"), 1u);
        QCOMPARE(PoOpen(&m_list[0], &m_port), 0);
        QCOMPARE(PoWriteRegister(m_port, reg, 0x5A5A1234u), 0);
        if (word >= 0)
            QCOMPARE(simboards::registerWord(0, uint32_t(word)), 0x5A5A1234u);
        uint32_t value = 0;
        QCOMPARE(PoReadRegister(m_port, reg, &value), readBack);
        if (readBack == 0)
            QCOMPARE(value, 0x5A5A1234u);
        // Numbers the board does not translate need the mailbox.
        QCOMPARE(PoWriteRegister(m_port, 5000, 1), 1);
    }

    void grabAndReadRecordedFrames()
    {
        QCOMPARE(setUp("pci=0x1300,0x4200;clock=manual;frame=4096"), 2u);
        // Opens the second board, so that a mix-up of boards would show: the frames are stepped on
        // board 1 and compared with the bytes of board 1.
        QCOMPARE(PoOpen(&m_list[1], &m_port), 0);
        const uint32_t frameBytes = simboards::frameBytes();
        const uint32_t ring = kDmaMiB * 1048576u / frameBytes;
        writeSettings(ring, 5);
        QCOMPARE(PoStartGrab(m_port, 0, 0, int(ring), 0, 0), 0);
        // Runs five frames past a full ring. With 256 slots that is 261 frames: numbers 256 to 260
        // overwrite slots 0 to 4, so the latest index is 4, while the count of recorded frames
        // stops at 256.
        QCOMPARE(simboards::step(1, ring + 5), ring + 5);
        uint32_t latest = 0;
        QCOMPARE(PoGetLatestFrameIndex(m_port, &latest), 0);
        QCOMPARE(latest, 4u);
        uint32_t total = 0;
        QCOMPARE(PoGetTotRecFrames(m_port, &total), 0);
        QCOMPARE(total, ring);
        int stopped = -1;
        QCOMPARE(PoStopGrab(m_port, &stopped), 0);
        QCOMPARE(stopped, 4);

        // Slot 3 holds frame ring + 3, slot 7 frame 7; raw and expanded.
        for (uint32_t slot : { 3u, 7u }) {
            const uint32_t frameNo = slot < 5 ? ring + slot : slot;
            std::vector<uint8_t> raw(frameBytes);
            uint32_t out = 0;
            // Flag 0x100 delivers the bytes as recorded. With 0, as further down, each byte is
            // turned into a 16-bit entry of the expansion table, so that buffer needs frameBytes
            // elements of two bytes while the size passed stays the same.
            QCOMPARE(PoReadImage(m_port, 0, 0, slot, raw.data(), frameBytes, 0x100, 0, &out), 0);
            QCOMPARE(out, frameBytes);
            for (uint32_t j = 0; j < frameBytes; ++j)
                QCOMPARE(raw[j], simboards::frameByte(1, frameNo, j));
            std::vector<uint16_t> wide(frameBytes);
            QCOMPARE(PoReadImage(m_port, 0, 0, slot, wide.data(), frameBytes, 0, 0, &out), 0);
            const uint16_t* table = CPCIPort::defaultExpansionTable();
            for (uint32_t j = 0; j < frameBytes; ++j)
                QCOMPARE(wide[j], table[simboards::frameByte(1, frameNo, j)]);
        }
        // A frame beyond the DMA buffer is refused, not read past its end.
        std::vector<uint8_t> raw(frameBytes);
        // Starts at a value other than 0, so the comparison below proves that the refused call set
        // it.
        uint32_t out = 123;
        QCOMPARE(PoReadImage(m_port, 0, 0, ring, raw.data(), frameBytes, 0x100, 0, &out), 1);
        QCOMPARE(out, 0u);
        // The largest index: adding 1 to it wraps to 0 in 32 bits, so a range check calculated
        // that way would let it through.
        QCOMPARE(PoReadImage(m_port, 0, 0, 0xFFFFFFFFu, raw.data(), frameBytes, 0x100, 0, &out), 1);
    }

    void recordedReadThroughTheNoiseFilter()
    {
        QCOMPARE(setUp("pci=0x4200;clock=manual;frame=4096"), 1u);
        QCOMPARE(PoOpen(&m_list[0], &m_port), 0);
        const uint32_t frameBytes = simboards::frameBytes();
        std::vector<uint8_t> block(1024, 0);
        // Builds its own block instead of calling writeSettings(), since the filter strength at
        // offset 720 is needed as well.
        put32(block, 0, 1024);
        put32(block, 428, 1);
        put32(block, 460, 5);
        put32(block, 720, 20); // sigma
        QCOMPARE(PoWriteData(m_port, 0, block.data(), 1024), 0);
        QCOMPARE(PoStartGrab(m_port, 0, 0, 8, 0, 0), 0);
        QCOMPARE(simboards::step(0, 8), 8u);
        QCOMPARE(PoStopGrab(m_port, nullptr), 0);
        // Index 7 of a ring of 8 whose base is slot 2 is relative index 5;
        // relative 3 to 7 are slots 5, 6, 7, 0 and 1.
        std::vector<std::vector<uint8_t>> f(5, std::vector<uint8_t>(frameBytes));
        // With base slot 2, relative index r lies in slot (r + 2) % 8, so 3 to 7 give 5, 6, 7, 0
        // and 1. Eight frames fill the ring just once, so slot n still holds frame n and the slot
        // number can serve as the frame number.
        const uint32_t ringSlot[5] = { 5, 6, 7, 0, 1 };
        for (int k = 0; k < 5; ++k)
            for (uint32_t j = 0; j < frameBytes; ++j)
                f[size_t(k)][j] = simboards::frameByte(0, ringSlot[k], j);
        std::vector<uint16_t> expected(frameBytes), got(frameBytes);
        // The expected image comes from calling the filter directly, with the requested slot 7 as
        // the middle one of the five frames and the same strength of 20 that was written to the
        // settings.
        temporalFilter5(int32_t(frameBytes), f[0].data(), f[1].data(), f[2].data(), f[3].data(), f[4].data(),
                        expected.data(), 20.0, 10, 8, CPCIPort::defaultExpansionTable());
        QCOMPARE(PoReadImage(m_port, 0, 0, 7, got.data(), frameBytes, 0, 2, nullptr), 0);
        QVERIFY(got == expected);
    }

    void singleShotReadsSlotSix()
    {
        // The shot waits for its twelve frames and reads slot 6, then leaves
        // the board stopped. The frames come on the test's clock, once the
        // shot has started the board: on a free-running one a late poll
        // finds the ring lapped and slot 6 holding a later frame.
        QCOMPARE(setUp("pci=0x4200;clock=manual;frame=4096"), 1u);
        QCOMPARE(PoOpen(&m_list[0], &m_port), 0);
        writeSettings(100, 5);
        // The 8 ms set in initTestCase() could run out before the frames have been stepped, so the
        // limit is raised for this test. It is put back after the join, when the other thread no
        // longer uses it.
        const uint32_t waited = CPCIPort::timing().singleShotMs;
        CPCIPort::timing().singleShotMs = 60000;
        const uint32_t frameBytes = simboards::frameBytes();
        std::vector<uint16_t> wide(frameBytes);
        std::atomic<int> result { -1 };
        // PoReadImage blocks until its frames have arrived, so it needs a thread of its own while
        // this one drives the clock. The lambda refers to local variables, which have to live
        // until the join.
        std::thread shot([&] { result = PoReadImage(m_port, 0, 0, 0, wide.data(), frameBytes, 1, 0, nullptr); });
        uint32_t recorded = 0;
        // step() adds 0 until the shot has started the board, so this repeats until twelve frames
        // are in. Asking for 12 - recorded keeps the total from passing twelve. The macro
        // evaluates the expression once more after success, which then asks for 0 frames and
        // changes nothing.
        QTRY_VERIFY_WITH_TIMEOUT((recorded += simboards::step(0, 12 - recorded)) == 12, 60000);
        shot.join();
        CPCIPort::timing().singleShotMs = waited;
        QCOMPARE(result.load(), 0);
        const uint16_t* table = CPCIPort::defaultExpansionTable();
        for (uint32_t j : { 0u, 1u, 4u, 999u })
            QCOMPARE(wide[j], table[simboards::frameByte(0, 6, j)]);
        QTRY_COMPARE(simboards::registerWord(0, 39) & 1u, 0u);
    }

    void liveReadTakesThreeBehind()
    {
        QCOMPARE(setUp("pci=0x4200;clock=manual;frame=4096"), 1u);
        QCOMPARE(PoOpen(&m_list[0], &m_port), 0);
        const uint32_t frameBytes = simboards::frameBytes();
        writeSettings(100, 5);
        QCOMPARE(PoOpenGrab(m_port, 0, 0, 0), 0);
        QCOMPARE(simboards::step(0, 10), 10u);
        std::vector<uint8_t> raw(frameBytes);
        std::vector<uint16_t> wide(frameBytes);
        const uint16_t* table = CPCIPort::defaultExpansionTable();
        // Right after opening the grab, slot 1; then the latest less three.
        for (uint32_t expected : { 1u, 6u }) {
            QCOMPARE(PoReadImage(m_port, 0, 0, 0, wide.data(), frameBytes, 2, 0, nullptr), 0);
            QCOMPARE(wide[0], table[simboards::frameByte(0, expected, 0)]);
            QCOMPARE(wide[100], table[simboards::frameByte(0, expected, 100)]);
        }
        QCOMPARE(PoCloseGrab(m_port, 0), 0);
    }

    void triggerMonitorAnnounces_data()
    {
        QTest::addColumn<bool>("software");
        QTest::newRow("hardware trigger") << false;
        QTest::newRow("software trigger") << true;
    }

    void triggerMonitorAnnounces()
    {
        QFETCH(bool, software);
        QCOMPARE(setUp("pci=0x4200;clock=manual"), 1u);
        QCOMPARE(PoOpen(&m_list[0], &m_port), 0);
        Announcements seen;
        // Set before the grab starts, so no announcement can slip by, and the count of 0 after the
        // start shows that the start itself announces nothing.
        QCOMPARE(PoSetAnnouncementCallback(m_port, &announce, &seen), 0);
        writeSettings(16, 0);
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 4, 0), 0);
        QCOMPARE(seen.count.load(), 0);
        if (software)
            QCOMPARE(PoTrigger(m_port), 0);
        else
            simboards::hardwareTrigger(0);
        // The announcement comes from the monitor, which polls the board, so the count is awaited
        // instead of being read once.
        QTRY_COMPARE(seen.count.load(), 1);
        QCOMPARE(QByteArray(seen.last), QByteArray("POSTTRIG"));
        QCOMPARE(PoStopGrab(m_port, nullptr), 0);
        // Checked again after the stop, which must not announce a second time.
        QCOMPARE(seen.count.load(), 1);
    }

    void stopEndsAWaitingMonitor()
    {
        QCOMPARE(setUp("pci=0x4200;clock=manual"), 1u);
        QCOMPARE(PoOpen(&m_list[0], &m_port), 0);
        writeSettings(16, 0);
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 4, 0), 0);
        auto* board = dynamic_cast<CPCIPort*>(reinterpret_cast<CCamPort*>(m_port));
        // No trigger is sent in this test, so the monitor is still waiting when the grab is
        // stopped; the stop has to end it by itself.
        QVERIFY(board && board->triggerMonitorRunning());
        QCOMPARE(PoStopGrab(m_port, nullptr), 0);
        QVERIFY(!board->triggerMonitorRunning());
        QCOMPARE(simboards::registerWord(0, 119), 0u);
    }

    void noTriggerModeTouchesNothing()
    {
        QCOMPARE(setUp("pci=0x4200;clock=manual"), 1u);
        QCOMPARE(PoOpen(&m_list[0], &m_port), 0);
        writeSettings(16, 5);
        QCOMPARE(PoTrigger(m_port), 1);
        // The refused trigger must not have set the start bit either: the return value alone would
        // not show whether the board was touched.
        QCOMPARE(simboards::registerWord(0, 37) & 1, 0u);
    }

    void portParameters()
    {
        QCOMPARE(setUp("pci=0x4200"), 1u);
        QCOMPARE(PoOpen(&m_list[0], &m_port), 0);
        // Every id reports 1, a change included.
        QCOMPARE(PoSetPortParameter(m_port, 142, 77), 1);
        QCOMPARE(PoSetPortParameter(m_port, 9999, 1), 1);
        int value = 0;
        QCOMPARE(PoGetPortParameter(m_port, 142, &value), 0);
        QCOMPARE(value, 77);
        // DAC codes against the default full scale of 3300.
        uint32_t dacs[32] = {};
        dacs[0] = 5000;
        dacs[1] = 1650;
        QCOMPARE(PoWriteDACs(m_port, dacs, 32), 0);
        // Values above full scale are held at the top code, so 5000 gives 4095. In range the code
        // is value * 4095 / 3300 with the fraction dropped: 1650 gives 2047.5 and so 2047.
        QCOMPARE(simboards::registerWord(0, 16), 4095u);
        QCOMPARE(simboards::registerWord(0, 17), 2047u);
        // The sensor block takes at most its 268 bytes.
        std::vector<uint8_t> big(1000, 0xAB);
        QCOMPARE(PoReadWriteSensorRegs(m_port, 1, big.data(), 1000), 0);
        std::vector<uint8_t> back(1000, 0);
        QCOMPARE(PoReadWriteSensorRegs(m_port, 0, back.data(), 1000), 0);
        // Both calls ask for 1000 bytes. Byte 267 is the last one transferred, and byte 268 still
        // has the zero that back was filled with.
        QCOMPARE(back[267], uint8_t(0xAB));
        QCOMPARE(back[268], uint8_t(0));
    }
};

QTEST_GUILESS_MAIN(tst_BoardPort)
#include "tst_BoardPort.moc"
