// Board port behaviours that once failed: the one-byte settings write that
// stops a grab, the user flash area written from its start, flash writes on
// mailbox boards that report only what was stored, the vendor record of
// mailbox boards, and a grab before any settings were sent.

#include "SimBoardPort.h"

#include <QtTest>

#include <cstring>
#include <vector>

namespace {

void put32(std::vector<uint8_t>& block, size_t offset, uint32_t v) { std::memcpy(block.data() + offset, &v, 4); }

} // namespace

class tst_BoardFaults : public QObject {
    Q_OBJECT

    std::vector<PortInfo> m_list;
    PoPort* m_port = nullptr;

    CPCIPort* open(const char* boards, uint32_t mib)
    {
        m_port = openSimulatedBoard(boards, mib, m_list);
        return m_port ? boardPortOf(m_port) : nullptr;
    }

private slots:
    void initTestCase()
    {
        CPCIPort::timing().busyRetryMs = 1;
        CPCIPort::timing().monitorPollMs = 1;
        CPCIPort::timing().xdmaSettleUs = 1000;
    }

    void cleanup()
    {
        if (m_port)
            PoClose(m_port);
        m_port = nullptr;
        PoLinkDeinit();
        QCOMPARE(simboards::openHandles(), 0u);
        QVERIFY(simboards::configure(nullptr));
    }

    void oneByteSettingsWriteStopsTheGrab()
    {
        CPCIPort* port = open("pci=0x4200", 1);
        QVERIFY(port);
        std::vector<uint8_t> block(1024, 0);
        put32(block, 0, 1024);
        put32(block, 452, 16);
        QCOMPARE(PoWriteData(m_port, 0, block.data(), 1024), 0);
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 0, 0), 0);
        QVERIFY(port->triggerMonitorRunning());
        const uint8_t stop = 0;
        QCOMPARE(PoWriteData(m_port, 0, &stop, 1), 0);
        QVERIFY(!port->triggerMonitorRunning());
        // Other short writes are still refused.
        QCOMPARE(PoWriteData(m_port, 0, block.data(), 2), 1);
    }

    void userAreaIsWrittenFromItsStart_data()
    {
        QTest::addColumn<QString>("board");
        QTest::newRow("model 47") << "pci=0x4200";
        QTest::newRow("model 46") << "pci=0x1300";
    }

    void userAreaIsWrittenFromItsStart()
    {
        QFETCH(QString, board);
        QVERIFY(open(board.toLatin1().constData(), 1));
        int size = 0;
        std::vector<uint8_t> first(6000), second(100);
        for (size_t i = 0; i < first.size(); ++i)
            first[i] = uint8_t(i * 13 + 1);
        for (size_t i = 0; i < second.size(); ++i)
            second[i] = uint8_t(200 - i);
        QCOMPARE(PoWriteFlashMemoryBlocks(m_port, 0, uint32_t(first.size()), first.data()), 0);
        // A later write in the middle of a sector keeps the rest of it.
        QCOMPARE(PoWriteFlashMemoryBlocks(m_port, 5000, uint32_t(second.size()), second.data()), 0);
        std::vector<uint8_t> back(first.size());
        QCOMPARE(PoReadFlashMemoryBlocks(m_port, 0, uint32_t(back.size()), back.data()), 0);
        std::memcpy(first.data() + 5000, second.data(), second.size());
        QCOMPARE(back, first);
        (void)size;
    }

    void mailboxFlashWritesReportWhatWasStored()
    {
        // With DMA memory too small for the board's flash copies the flash
        // object has no cache: a name write is refused, not reported done.
        QVERIFY(open("pci=0xFF00/352", 4));
        QCOMPARE(PoWriteCameraName(m_port, "Lost"), 1);
        PoClose(m_port);
        m_port = nullptr;
        // With room for them the name is stored and comes back.
        QVERIFY(open("pci=0xFF00/352", 16));
        QCOMPARE(PoWriteCameraName(m_port, "Kept"), 0);
        PoClose(m_port);
        m_port = nullptr;
        PortLinkConfig config {};
        config.dmaSizeMiB = 16;
        PoLinkInit(&config);
        uint32_t count = 8;
        PoEnumerate(m_list.data(), &count, 0);
        QCOMPARE(count, 1u);
        QCOMPARE(QByteArray(m_list[0].descriptor.name), QByteArray("Kept"));
    }

    void mailboxVendorRecordComesThroughTheMailbox_data()
    {
        QTest::addColumn<QString>("board");
        QTest::newRow("mailbox board, small memory") << "pci=0xFF00/19;vendor=0:4242:1";
        QTest::newRow("XDMA camera") << "xdma=4880;vendor=0:4242:1";
    }

    void mailboxVendorRecordComesThroughTheMailbox()
    {
        QFETCH(QString, board);
        QVERIFY(open(board.toLatin1().constData(), 4));
        std::vector<uint8_t> record(512, 0);
        QCOMPARE(PoGetVendorInfo(m_port, record.data()), 0);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(record.data()) + 2, 4), QByteArray("VINF"));
        uint32_t serial = 0;
        std::memcpy(&serial, record.data() + 8, 4);
        QCOMPARE(serial, 4242u);
        QCOMPARE(record[12], uint8_t(1));
    }

    // A grab opened before any settings were sent programs the port's
    // initial settings (every byte 0xFF, as an empty flash reads): a window
    // far outside the sensor, which must still make register words without
    // undefined arithmetic (the sanitizer build checks).
    void grabBeforeAnySettings_data()
    {
        QTest::addColumn<QString>("board");
        QTest::newRow("mailbox board") << "pci=0xFF00/352";
        QTest::newRow("own-driver board") << "pci=0x4200";
        QTest::newRow("XDMA camera") << "xdma=352";
    }

    void grabBeforeAnySettings()
    {
        QFETCH(QString, board);
        QVERIFY(open(board.toLatin1().constData(), 16));
        QCOMPARE(PoOpenGrab(m_port, 0, 0, 0), 0);
        QCOMPARE(PoCloseGrab(m_port, 0), 0);
    }
};

QTEST_GUILESS_MAIN(tst_BoardFaults)
#include "tst_BoardFaults.moc"
