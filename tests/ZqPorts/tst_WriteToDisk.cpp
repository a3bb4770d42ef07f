// Write to disk from a simulated board: two writers on one volume split the
// frames, the files hold the firmware's bytes, and the end of the run brings
// rawfile.xml and the raw header up to date.

#include "CPCIPort.h"
#include "RawFileXml.h"
#include "SimBoards.h"
#include "WriteToDiskRun.h"
#include "ZqPortPCIX.h"

#include <QtTest>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

// The test polls these while a writer reports, hence the atomics. The initial status of all ones
// cannot be mistaken for a reported one.
struct Progress {
    std::atomic<uint32_t> status { 0xFFFFFFFFu };
    std::atomic<uint32_t> frames { 0 };
};

// Its address is passed as a plain 64-bit integer, so the compiler does not check the signature
// against what the writers call.
void progress(uint64_t context, uint32_t frames, uint32_t, uint32_t, uint32_t status)
{
    auto* p = reinterpret_cast<Progress*>(context);
    // The frame count is stored before the status, so a test that has seen the final status also
    // sees the matching count.
    p->frames = frames;
    p->status = status;
}

void put32(std::vector<uint8_t>& block, size_t offset, uint32_t v) { std::memcpy(block.data() + offset, &v, 4); }

constexpr uint32_t kWidth = 64, kHeight = 16;
// (64 + 32) * 16 = 1536, which has to agree with the frame size in the simulator's configuration
// string in openBoard.
constexpr uint32_t kFrameBytes = (kWidth + 32) * kHeight; // model 47 carries 32 header bytes a row

} // namespace

class tst_WriteToDisk : public QObject {
    Q_OBJECT

    PoPort* m_port = nullptr;
    QTemporaryDir m_dir;

    // The order matters: the simulated board has to be configured before the link is set up and
    // enumerated, and the settings need an open port. With the manual clock, frames appear only
    // when a test calls step. In mode 5 the writers start without PoTrigger; mode 1 makes them
    // wait for it.
    void openBoard(uint32_t triggerMode = 5)
    {
        QVERIFY(simboards::configure("pci=0x4200;clock=manual;frame=1536"));
        PortLinkConfig config {};
        config.dmaSizeMiB = 1;
        PoLinkInit(&config);
        std::vector<PortInfo> list(2);
        // Goes in as the capacity of the list and comes back as the number of ports found.
        uint32_t count = 2;
        PoEnumerate(list.data(), &count, 0);
        QCOMPARE(count, 1u);
        QCOMPARE(PoOpen(&list[0], &m_port), 0);
        std::vector<uint8_t> block(1024, 0);
        put32(block, 0, 1024);
        put32(block, 24, kWidth);
        put32(block, 28, kHeight);
        put32(block, 428, 1);
        put32(block, 452, 100);
        put32(block, 460, triggerMode);
        QCOMPARE(PoWriteData(m_port, 0, block.data(), 1024), 0);
    }

    WriteToDiskConfig configFor(uint32_t total) { return wtdrun::configFor(m_dir.path(), total); }

    void makeRawFiles() { QVERIFY(wtdrun::makeFirstRawFiles(m_dir.path())); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        CPCIPort::timing().minimumFreeBytes = 0;
        QVERIFY(m_dir.path().size() < 60);
    }

    // Runs after each test, failed ones included, so the port may still be null. The port is
    // closed before the link goes down, and the simulator is reset last.
    void cleanup()
    {
        if (m_port)
            PoClose(m_port);
        m_port = nullptr;
        PoLinkDeinit();
        QVERIFY(simboards::configure(nullptr));
    }

    void missingRawFileRefusesTheStart()
    {
        openBoard();
        WriteToDiskConfig c = configFor(10);
        // No raw files exist under this name. The files have to be there beforehand, as the start
        // does not create them.
        std::strcpy(c.recordingName, "absent");
        QCOMPARE(PoConfigureWriteToDisk(m_port, 1, &c, 0, 0), 1);
        auto* board = dynamic_cast<CPCIPort*>(reinterpret_cast<CCamPort*>(m_port));
        QVERIFY(!board->writeToDiskActive());
    }

    void twoWritersShareTheFrames()
    {
        openBoard();
        makeRawFiles();
        QCOMPARE(PoStartGrab(m_port, 0, 0, 100, 0, 0), 0);
        Progress seen;
        WriteToDiskConfig c = configFor(20);
        QCOMPARE(PoConfigureWriteToDisk(m_port, 1, &c, reinterpret_cast<uint64_t>(&progress),
                                        reinterpret_cast<uint64_t>(&seen)), 0);
        // Ten frames more than the run asks for, so the writers also have to stop at 20 by
        // themselves.
        QCOMPARE(simboards::step(0, 30), 30u);
        QTRY_COMPARE(seen.status.load(), 24u);
        QCOMPARE(seen.frames.load(), 20u);
        // The first writer reports; the second may still be writing its share.
        for (char letter : { 'A', 'B' })
            QTRY_VERIFY(QFileInfo(m_dir.filePath(QString("recImg%1.00.raw").arg(letter))).size()
                        >= 4096 + 10 * qint64(kFrameBytes));
        QCOMPARE(PoConfigureWriteToDisk(m_port, 0, nullptr, 0, 0), 0);

        // Writer A took the even frames, writer B the odd ones.
        for (char letter : { 'A', 'B' }) {
            QFile f(m_dir.filePath(QString("recImg%1.00.raw").arg(letter)));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QCOMPARE(bytes.size(), 4096 + 10 * int(kFrameBytes));
            for (uint32_t k = 0; k < 10; ++k) {
                // The k-th frame in a file is 2k for A and 2k + 1 for B: with k = 3 these are
                // frames 6 and 7, both at byte 4096 + 3 * 1536 = 8704 of their file.
                const uint32_t frameNo = 2 * k + (letter == 'B' ? 1 : 0);
                for (uint32_t j : { 0u, 4u, 777u, kFrameBytes - 1 })
                    QCOMPARE(uint8_t(bytes[int(4096 + k * kFrameBytes + j)]), simboards::frameByte(0, frameNo, j));
            }
            // The header's frame count at offset 984 is that of the whole run, 20, and not the 10
            // frames this file holds.
            uint32_t complete = 0, frames = 0;
            std::memcpy(&complete, bytes.constData() + 960, 4);
            std::memcpy(&frames, bytes.constData() + 984, 4);
            QCOMPARE(complete, 1u);
            QCOMPARE(frames, 20u);
        }
        RawIniInfo info {};
        QCOMPARE(readRawFileBlock(QFile::encodeName(m_dir.filePath("rawfile.xml")).constData(), 0, &info), 1);
        QCOMPARE(info.frameCount, 20);
        QCOMPARE(info.volumesCount, 2);
        QCOMPARE(info.threadsPerVolume, 2);
        QCOMPARE(info.boards, 1);
    }

    void triggerStartsTheWritersAndASecondSoonIsRejected()
    {
        openBoard(1);
        makeRawFiles();
        QCOMPARE(PoStartGrab(m_port, 0, 0, 100, 0, 0), 0);
        QCOMPARE(simboards::step(0, 10), 10u);
        Progress seen;
        WriteToDiskConfig c = configFor(10);
        // Has to match the mode given to openBoard, so that the run waits for PoTrigger.
        c.triggerMode = 1;
        QCOMPARE(PoConfigureWriteToDisk(m_port, 1, &c, reinterpret_cast<uint64_t>(&progress),
                                        reinterpret_cast<uint64_t>(&seen)), 0);
        // The trigger goes to the writers, not to the board.
        QCOMPARE(PoTrigger(m_port), 0);
        QCOMPARE(simboards::registerWord(0, 37) & 1u, 0u);
        // Writer A starts with the frame before the latest one before the
        // board records more.
        auto* board = dynamic_cast<CPCIPort*>(reinterpret_cast<CCamPort*>(m_port));
        QTRY_VERIFY(board->writeToDiskFramesWritten() >= 1);
        QCOMPARE(simboards::step(0, 30), 30u);
        QTRY_COMPARE(seen.status.load(), 24u);
        // A second trigger this soon is rejected: the run stays.
        QCOMPARE(PoTrigger(m_port), 0);
        QVERIFY(board->writeToDiskActive());
        // Ends the run before the file is read. The file then holds writer A's half of the 10
        // frames: 4096 + 5 * 1536 = 11776 bytes.
        QCOMPARE(PoConfigureWriteToDisk(m_port, 0, nullptr, 0, 0), 0);
        // Latest frame 9 with no pre-trigger: writer A starts at frame 8.
        QFile f(m_dir.filePath("recImgA.00.raw"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.size(), 4096 + 5 * int(kFrameBytes));
        QCOMPARE(uint8_t(bytes[4096]), simboards::frameByte(0, 8, 0));
        QCOMPARE(uint8_t(bytes[4096 + 100]), simboards::frameByte(0, 8, 100));
    }
};

QTEST_GUILESS_MAIN(tst_WriteToDisk)
#include "tst_WriteToDisk.moc"
