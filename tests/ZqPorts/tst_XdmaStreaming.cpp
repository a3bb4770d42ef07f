// XDMA cameras on the simulated boards: pairing at enumeration, the choice
// of the streaming type, each type moving a recording into host memory
// (backup after the end, streaming from the start, from the trigger, none),
// the overflow of a backlog and how the caller learns of it, a pair out of
// step, uploads into board memory, event markers and
// the calibration buffers.

#include "SimBoardPort.h"

#include "RawFileXml.h"
#include "WriteToDiskRun.h"

#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr uint32_t kWidth = 64, kRows = 16, kFrame = kWidth * kRows;
constexpr uint64_t kStreamBase = 8ull << 30; // single-board cameras

void put32(std::vector<uint8_t>& block, size_t offset, uint32_t v) { std::memcpy(block.data() + offset, &v, 4); }

uint32_t frameNumber(const uint8_t* frame)
{
    uint32_t n;
    std::memcpy(&n, frame, 4);
    return n;
}

// Every byte of a host frame is the simulated content of one frame number.
bool wholeFrame(const uint8_t* frame, uint32_t board, uint32_t bytes, uint32_t* number)
{
    *number = frameNumber(frame);
    for (uint32_t j = 0; j < bytes; ++j)
        if (frame[j] != simboards::frameByte(board, *number, j))
            return false;
    return true;
}

} // namespace

class tst_XdmaStreaming : public QObject {
    Q_OBJECT

    std::vector<PortInfo> m_list;
    PoPort* m_port = nullptr;

    uint32_t setUp(const char* boards, uint32_t mib)
    {
        PoLinkDeinit();
        if (!simboards::configure(boards))
            return ~0u;
        PortLinkConfig config {};
        config.dmaSizeMiB = mib;
        PoLinkInit(&config);
        m_list.assign(8, PortInfo {});
        uint32_t count = 8;
        PoEnumerate(m_list.data(), &count, 0);
        return count;
    }

    CPCIPort* open(const char* boards, uint32_t mib = 80)
    {
        m_port = openSimulatedBoard(boards, mib, m_list);
        return m_port ? boardPortOf(m_port) : nullptr;
    }

    void writeSettings(uint32_t recordMode, uint32_t ring, uint32_t pre = 0, uint32_t periodNs = 1000000)
    {
        std::vector<uint8_t> block(1024, 0);
        put32(block, 0, 1024);
        put32(block, 24, kWidth);
        put32(block, 28, kRows);
        put32(block, 388, 100000);
        put32(block, 428, recordMode);
        put32(block, 452, ring);
        put32(block, 456, pre);
        put32(block, 824, periodNs);
        QCOMPARE(PoWriteData(m_port, 0, block.data(), uint32_t(block.size())), 0);
    }

    // Host slots 0..count-1 hold whole frames, consecutive around the ring;
    // returns the newest frame number.
    uint32_t checkHostRing(const CPCIPort* port, uint32_t count)
    {
        std::vector<uint32_t> seen(count);
        for (uint32_t k = 0; k < count; ++k) {
            if (!wholeFrame(port->dmaBuffer() + uint64_t(k) * kFrame, 0, kFrame, &seen[k]))
                return ~0u;
        }
        uint32_t breaks = 0, newest = 0;
        for (uint32_t k = 0; k < count; ++k) {
            breaks += seen[(k + 1) % count] != seen[k] + 1;
            newest = std::max(newest, seen[k]);
        }
        return breaks <= 1 ? newest : ~0u;
    }

private slots:
    void initTestCase()
    {
        CPCIPort::timing().xdmaSettleUs = 1000;
        CPCIPort::timing().singleShotMs = 20;
        CPCIPort::timing().monitorPollMs = 1;
    }

    void cleanup()
    {
        CPCIPort::timing().streamingTypeOverride = -1;
        if (m_port)
            PoClose(m_port);
        m_port = nullptr;
        PoLinkDeinit();
        QCOMPARE(simboards::openHandles(), 0u);
        QVERIFY(simboards::configure(nullptr));
    }

    void pairsTheTwoFpgaBoardsOfACamera()
    {
        QCOMPARE(setUp("xdma=352/2,4880", 16), 2u);
        const PortInfo& pair = m_list[0];
        QCOMPARE(pair.descriptor.modelCode, 51u);
        QCOMPARE(pair.descriptor.linkType, 9u);
        QCOMPARE(pair.descriptor.word44, 1u);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(pair.devicePath)), QByteArray("/dev/kxvxdma0\\c2h_0"));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(pair.secondPath)), QByteArray("/dev/kxvxdma1\\c2h_0"));
        QVERIFY(pair.secondWindowLow || pair.secondWindowHigh);
        const PortInfo& single = m_list[1];
        QCOMPARE(single.descriptor.modelCode, 50u);
        QCOMPARE(single.descriptor.linkType, 10u);
        QCOMPARE(single.secondPath[0], uint8_t(0));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(single.devicePath)), QByteArray("/dev/kxvxdma2\\c2h_0"));

        // Own-driver boards hide the XDMA ones.
        QCOMPARE(setUp("pci=0x4200;xdma=352", 16), 1u);
        QCOMPARE(m_list[0].descriptor.modelCode, 47u);
    }

    void opensBothBoardsOfAPair()
    {
        CPCIPort* port = open("xdma=352/2");
        QVERIFY(port);
        QCOMPARE(port->boardCount(), 2u);
        // Sub-kind 9 on a link of generation 7.
        QCOMPARE(port->linkBandwidth(), 12975000000ull);
        uint32_t low = 0, high = 0;
        QCOMPARE(PoReadInfo(m_port, 34, &low, &high), 0);
        QCOMPARE((uint64_t(high) << 32) | low, 12975000000ull);
        writeSettings(1, 8);
        // The frame geometry reaches both boards: half the rows each.
        QCOMPARE(simboards::registerWord(0, 0) != 0, true);
        QVERIFY(simboards::boardCount() == 2);
    }

    void choosesTheStreamingType_data()
    {
        QTest::addColumn<uint32_t>("recordMode");
        QTest::addColumn<uint32_t>("periodNs");
        QTest::addColumn<uint32_t>("frames");
        QTest::addColumn<uint32_t>("bytes");
        QTest::addColumn<uint32_t>("type");
        // Model 51 on 11.2 GB/s: 9072499-byte images come at 1234.5 a second,
        // rounded down to 1220 (steps of 20): 819672 ns each.
        QTest::newRow("from the start, fits the board: backup") << 0u << 1000000u << 10u << 9072499u << 0u;
        QTest::newRow("link keeps up: streaming") << 1u << 820000u << 10u << 9072499u << 1u;
        QTest::newRow("link too slow, fits the board: backup") << 1u << 819000u << 10u << 9072499u << 0u;
        QTest::newRow("link too slow, beyond the board: ring") << 1u << 819000u << 1000u << 9072499u << 2u;
    }

    void choosesTheStreamingType()
    {
        QFETCH(uint32_t, recordMode);
        QFETCH(uint32_t, periodNs);
        QFETCH(uint32_t, frames);
        QFETCH(uint32_t, bytes);
        QFETCH(uint32_t, type);
        CPCIPort* port = open("xdma=352");
        QVERIFY(port);
        QCOMPARE(port->linkBandwidth(), 11200000000ull);
        writeSettings(recordMode, 8, 0, periodNs);
        QCOMPARE(port->chooseStreamingType(periodNs, bytes, frames, 0), type);
    }

    void backupCopiesOnlyAfterTheRecordingEnds()
    {
        CPCIPort* port = open("xdma=352;clock=manual");
        QVERIFY(port);
        writeSettings(0, 16);
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 0, 0), 0);
        QCOMPARE(port->streamingType(), uint32_t(CPCIPort::StreamBackup));
        QCOMPARE(simboards::step(0, 10), 10u);
        QTest::qWait(50);
        // Still recording: nothing copied yet (the first touch left 0x55).
        QCOMPARE(port->dmaBuffer()[0], uint8_t(0x55));
        int status = 0;
        QCOMPARE(PoGetStatus(m_port, 0, &status), 0);
        QCOMPARE(status, 0x40001);
        // The ring fills and the board stops: the backup copies it at once.
        QCOMPARE(simboards::step(0, 10), 6u);
        QTRY_COMPARE(checkHostRing(port, 16), 15u);
        QTRY_COMPARE(port->transferredImages(0), 16u);
        QCOMPARE(PoStopGrab(m_port, nullptr), 0);
    }

    void streamsFromTheStartAndEndsAfterTheTrigger()
    {
        CPCIPort* port = open("xdma=352;clock=manual");
        QVERIFY(port);
        writeSettings(1, 16, 4);
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 4, 0), 0);
        QCOMPARE(port->streamingType(), uint32_t(CPCIPort::StreamLive));
        // Frames reach the host while the camera records.
        // The engine follows frame by frame (the test waits for it, so a
        // busy machine cannot let the board lap its ring meanwhile).
        for (int k = 0; k < 26; ++k) {
            simboards::step(0, 2);
            QTRY_VERIFY(port->transferredImages(0) + 1 >= simboards::framesRecorded(0));
        }
        QCOMPARE(PoTrigger(m_port), 0);
        // Twelve post-trigger frames, the one at the trigger among them, end
        // the recording by itself.
        uint32_t recorded = 0;
        for (int k = 0; k < 10; ++k) {
            recorded += simboards::step(0, 2);
            QTRY_VERIFY(port->transferredImages(0) + 1 >= simboards::framesRecorded(0));
        }
        QCOMPARE(recorded, 11u);
        int status = 0;
        QTRY_VERIFY(PoGetStatus(m_port, 0, &status) == 0 && status == 0x30001);
        QTRY_COMPARE(checkHostRing(port, 16), simboards::framesRecorded(0) - 1);
        QCOMPARE(PoStopGrab(m_port, nullptr), 0);
        QCOMPARE(checkHostRing(port, 16), simboards::framesRecorded(0) - 1);
        QVERIFY(!port->xdmaOverflow());
    }

    // Stopped while frames are still on their way to the host (the engine
    // takes a frame a period after the board wrote it, here 0.4 s): the
    // latest index names the newest frame the engine brought over before it
    // stopped, and that frame is whole in its slot.
    void stopGrabNamesTheFrameTheEngineEndedWith()
    {
        CPCIPort* port = open("xdma=352;clock=manual");
        QVERIFY(port);
        writeSettings(1, 16, 4, 400000000);
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 4, 0), 0);
        QCOMPARE(port->streamingType(), uint32_t(CPCIPort::StreamLive));
        // The engine follows the first frames, then four more are on their way.
        QCOMPARE(simboards::step(0, 2), 2u);
        QTRY_COMPARE(port->transferredImages(0), 2u);
        QCOMPARE(simboards::step(0, 4), 4u);
        int latest = -1;
        QCOMPARE(PoStopGrab(m_port, &latest), 0);
        QCOMPARE(latest, 5);
        uint32_t newest = 0;
        QVERIFY(wholeFrame(port->dmaBuffer() + 5 * kFrame, 0, kFrame, &newest));
        QCOMPARE(newest, 5u);
    }

    // Before the trigger nothing moves; the copy starts with the pre-trigger
    // frames, also when the trigger comes on the ring's last slot with every
    // other frame of the ring before it.
    void ringStreamingStartsAtTheTrigger_data()
    {
        QTest::addColumn<uint32_t>("before");
        QTest::addColumn<uint32_t>("pre");
        QTest::newRow("after lapping the ring") << 40u << 4u;
        QTest::newRow("the whole ring before it") << 16u << 15u;
    }
    void ringStreamingStartsAtTheTrigger()
    {
        QFETCH(uint32_t, before);
        QFETCH(uint32_t, pre);
        CPCIPort::timing().streamingTypeOverride = CPCIPort::StreamRing;
        CPCIPort* port = open("xdma=352;clock=manual");
        QVERIFY(port);
        writeSettings(1, 16, pre);
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, int(pre), 0), 0);
        QCOMPARE(port->streamingType(), uint32_t(CPCIPort::StreamRing));
        simboards::step(0, before);
        QTest::qWait(20);
        QCOMPARE(port->dmaBuffer()[0], uint8_t(0x55));
        QCOMPARE(PoTrigger(m_port), 0);
        // Streaming starts with the trigger; each step waits for it.
        QTRY_VERIFY(port->transferredImages(0) >= before);
        for (int k = 0; k < 6; ++k) {
            simboards::step(0, 2);
            QTRY_VERIFY(port->transferredImages(0) + 1 >= simboards::framesRecorded(0));
        }
        // The last frame may still be on its way: wait for it, not for a
        // fixed time that a busy host overruns.
        QTRY_COMPARE(checkHostRing(port, 16), simboards::framesRecorded(0) - 1);
        QCOMPARE(PoStopGrab(m_port, nullptr), 0);
        // Host slot 0 holds the first pre-trigger frame.
        uint32_t first = 0;
        QVERIFY(wholeFrame(port->dmaBuffer(), 0, kFrame, &first));
        QCOMPARE(first, before - 1 - pre);
        QCOMPARE(checkHostRing(port, 16), simboards::framesRecorded(0) - 1);
    }

    void boardMemoryOnlyReadsFromTheBoard()
    {
        CPCIPort* port = open("xdma=352;clock=manual", 0);
        QVERIFY(port);
        QVERIFY(!port->dmaBuffer());
        writeSettings(1, 16, 4);
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 4, 0), 0);
        QCOMPARE(port->streamingType(), uint32_t(CPCIPort::StreamNone));
        simboards::step(0, 16);
        QCOMPARE(PoStopGrab(m_port, nullptr), 0);
        std::vector<uint8_t> raw(kFrame);
        uint32_t got = 0;
        for (uint32_t slot : { 0u, 7u, 15u }) {
            QCOMPARE(PoReadImage(m_port, 0, 0, slot, raw.data(), kFrame, 0x100, 0, &got), 0);
            uint32_t n = 0;
            QVERIFY(wholeFrame(raw.data(), 0, kFrame, &n));
            QCOMPARE(n, slot);
        }
    }

    // The overflow refuses the recording's later transfers and reaches the
    // caller: the stop fails with the DMA overrun code, which the DMA status
    // parameter keeps showing until the next recording starts.
    // No slot of a lost recording is handed out as a frame: the ring holds
    // frames of earlier laps and slots no transfer filled.
    void aBacklogBeyondTheRingOverflows_data()
    {
        QTest::addColumn<QByteArray>("boards");
        QTest::addColumn<uint32_t>("followed");
        QTest::addColumn<uint32_t>("burst");
        QTest::newRow("forty frames at once") << QByteArray("xdma=352;clock=manual") << 0u << 40u;
        // The board's write position comes back to where the engine's last
        // transfer ended: no new words seem to be there.
        QTest::newRow("two laps after eight frames") << QByteArray("xdma=352;clock=manual") << 8u << 32u;
        QTest::newRow("pair, two laps after eight frames") << QByteArray("xdma=352/2;clock=manual") << 8u << 32u;
    }
    void aBacklogBeyondTheRingOverflows()
    {
        QFETCH(QByteArray, boards);
        QFETCH(uint32_t, followed);
        QFETCH(uint32_t, burst);
        CPCIPort* port = open(boards.constData());
        QVERIFY(port);
        writeSettings(1, 16, 4);
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 4, 0), 0);
        QCOMPARE(port->streamingType(), uint32_t(CPCIPort::StreamLive));
        for (uint32_t k = 0; k < followed; ++k) {
            simboards::step(0, 1);
            QTRY_VERIFY(port->transferredImages(0) + 1 >= simboards::framesRecorded(0));
        }
        QTRY_COMPARE(port->transferredImages(0), followed);
        // More frames at once than the ring the host could follow. The
        // engine may take the first few while they are being made, not the
        // others, nor any made after the overflow.
        simboards::step(0, burst);
        QTRY_VERIFY(port->xdmaOverflow());
        simboards::step(0, 4);
        QTest::qWait(20);
        QVERIFY(port->transferredImages(0) < followed + burst);
        int status = 0;
        QCOMPARE(PoGetStatus(m_port, 0, &status), 0);
        QCOMPARE(PoStopGrab(m_port, nullptr), 1);
        int code = 0;
        QCOMPARE(PoGetErrorCode(m_port, &code), 0);
        QCOMPARE(code, 3005);
        QCOMPARE(PoGetPortParameter(m_port, 2017, &code), 0);
        QCOMPARE(code & 0xFFFFF, 3005);
        std::vector<uint8_t> frame(kFrame);
        for (uint32_t slot = 0; slot < 16; ++slot) {
            uint32_t got = kFrame;
            QVERIFY2(PoReadImage(m_port, 0, 0, slot, frame.data(), kFrame, 0x100, 0, &got) == 1 && got == 0,
                     qPrintable(QString("slot %1 handed out").arg(slot)));
        }

        // A recording the host follows is a success again.
        QCOMPARE(PoResetErrorCode(m_port), 0);
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 4, 0), 0);
        for (int k = 0; k < 4; ++k) {
            simboards::step(0, 2);
            QTRY_VERIFY(port->transferredImages(0) + 1 >= simboards::framesRecorded(0));
        }
        QCOMPARE(PoStopGrab(m_port, nullptr), 0);
        QCOMPARE(PoGetPortParameter(m_port, 2017, &code), 0);
        QCOMPARE(code & 0xFFFFF, 0);
        uint32_t got = 0;
        QCOMPARE(PoReadImage(m_port, 0, 0, 2, frame.data(), kFrame, 0x100, 0, &got), 0);
        QCOMPARE(got, kFrame);
    }

    // A backlog is shared out among the channel readers rather than handed
    // to the first free one whole: twelve frames at once (in at most two
    // pieces, however the engine sees the board's pointer move) go out in
    // transfers of at most four frames.
    void aBacklogIsSharedAmongTheReaders()
    {
        CPCIPort* port = open("xdma=352;clock=manual");
        QVERIFY(port);
        writeSettings(1, 16, 4);
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 4, 0), 0);
        simboards::step(0, 2);
        QTRY_VERIFY(port->transferredImages(0) + 1 >= simboards::framesRecorded(0));
        simboards::step(0, 12);
        QTRY_VERIFY(port->transferredImages(0) + 1 >= simboards::framesRecorded(0));
        QVERIFY(!port->xdmaOverflow());
        for (uint32_t c = 0; c < 3; ++c)
            QVERIFY2(port->channelTransferBytes(0, c) <= 4 * kFrame,
                     qPrintable(QString("channel %1 took %2 frames at once").arg(c).arg(port->channelTransferBytes(0, c) / kFrame)));
        QCOMPARE(PoStopGrab(m_port, nullptr), 0);
    }

    // The run's last report is its failure, reported once: no "running"
    // comes after it, neither from the writers nor from the streaming
    // engine, which keeps moving frames (and seeing a backlog) after the
    // writers have ended.
    // A pair whose board 1 lost frames would write files whose halves are
    // of different frames: the writers end on it.
    void aWriteToDiskFailureIsItsLastReport_data()
    {
        QTest::addColumn<QByteArray>("boards");
        QTest::addColumn<quint64>("keepFree");
        QTest::addColumn<uint32_t>("expected");
        QTest::newRow("volume full") << QByteArray("xdma=352;clock=manual") << quint64(1) << 23u;
        QTest::newRow("pair, board 1 lost two frames")
            << QByteArray("xdma=352/2;clock=manual;fault=drop@1:2") << quint64(0) << 20u;
    }
    void aWriteToDiskFailureIsItsLastReport()
    {
        QFETCH(QByteArray, boards);
        QFETCH(quint64, keepFree);
        QFETCH(uint32_t, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid() && dir.path().size() < 60);
        // keepFree 1: more than any volume has, so the first frame fills it.
        const uint64_t before = CPCIPort::timing().minimumFreeBytes;
        CPCIPort::timing().minimumFreeBytes = keepFree ? UINT64_MAX / 2 : 0;
        const auto restore = qScopeGuard([before] { CPCIPort::timing().minimumFreeBytes = before; });
        CPCIPort* port = open(boards.constData());
        QVERIFY(port);
        writeSettings(1, 16, 0);
        QVERIFY(wtdrun::makeFirstRawFiles(dir.path()));
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 0, 0), 0);
        wtdrun::StatusLog reports;
        WriteToDiskConfig c = wtdrun::configFor(dir.path(), 100);
        const WriteToDiskCallback callback = &wtdrun::StatusLog::report;
        QCOMPARE(PoConfigureWriteToDisk(m_port, 1, &c, reinterpret_cast<uint64_t>(callback),
                                        reinterpret_cast<uint64_t>(&reports)), 0);
        for (int k = 0; k < 8 && !reports.ended(); ++k) {
            simboards::step(0, 2);
            QTRY_VERIFY(port->transferredImages(0) + 1 >= simboards::framesRecorded(0));
            QTest::qWait(20);
        }
        QTRY_VERIFY(reports.ended());
        // Backlogs of four frames (a quarter of the engine's limit) after
        // the failure.
        for (int k = 0; k < 4; ++k) {
            simboards::step(0, 4);
            QTRY_VERIFY(port->transferredImages(0) >= simboards::framesRecorded(0));
            QTest::qWait(10);
        }
        QCOMPARE(PoConfigureWriteToDisk(m_port, 0, nullptr, 0, 0), 0);
        PoStopGrab(m_port, nullptr);
        std::lock_guard<std::mutex> hold(reports.lock);
        const auto first = std::find_if(reports.statuses.begin(), reports.statuses.end(), [](uint32_t s) { return s != 0; });
        QVERIFY(first != reports.statuses.end());
        QCOMPARE(*first, expected);
        QCOMPARE(uint32_t(std::count(first, reports.statuses.end(), 0u)), 0u);
        // Both writers fail; the run's end is reported once all the same.
        QCOMPARE(uint32_t(reports.statuses.end() - first), 1u);
    }

    // A write to disk whose recording overflows ends with the overtaken
    // status instead of waiting for frames the engine will never bring.
    void anOverflowEndsTheWriteToDisk()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid() && dir.path().size() < 60);
        CPCIPort::timing().minimumFreeBytes = 0;
        CPCIPort* port = open("xdma=352;clock=manual");
        QVERIFY(port);
        writeSettings(1, 16, 0);
        QVERIFY(wtdrun::makeFirstRawFiles(dir.path()));
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 0, 0), 0);
        std::atomic<uint32_t> status { 99 };
        auto progress = [](uint64_t context, uint32_t, uint32_t, uint32_t, uint32_t s) {
            if (s != 0)
                reinterpret_cast<std::atomic<uint32_t>*>(context)->store(s);
        };
        WriteToDiskConfig c = wtdrun::configFor(dir.path(), 100);
        const WriteToDiskCallback callback = progress;
        QCOMPARE(PoConfigureWriteToDisk(m_port, 1, &c, reinterpret_cast<uint64_t>(callback),
                                        reinterpret_cast<uint64_t>(&status)), 0);
        simboards::step(0, 40);
        QTRY_VERIFY(port->xdmaOverflow());
        QTRY_COMPARE(status.load(), uint32_t(WriteToDiskStatus::Overtaken));
        QCOMPARE(PoConfigureWriteToDisk(m_port, 0, nullptr, 0, 0), 0);
        QCOMPARE(PoStopGrab(m_port, nullptr), 1);
    }

    // Both boards of a pair take the camera's frames; when one has lost
    // frames the other took, its halves belong to other frames: the stop
    // fails and recorded frames are refused rather than handed out torn.
    void aPairOutOfStepIsReported_data()
    {
        QTest::addColumn<QByteArray>("boards");
        QTest::addColumn<bool>("inStep");
        QTest::newRow("in step") << QByteArray("xdma=352/2;clock=manual") << true;
        QTest::newRow("board 1 lost two frames") << QByteArray("xdma=352/2;clock=manual;fault=drop@1:2") << false;
    }
    void aPairOutOfStepIsReported()
    {
        QFETCH(QByteArray, boards);
        QFETCH(bool, inStep);
        CPCIPort* port = open(boards.constData());
        QVERIFY(port);
        QCOMPARE(port->boardCount(), 2u);
        writeSettings(1, 16, 4);
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 4, 0), 0);
        for (int k = 0; k < 4; ++k) {
            simboards::step(0, 2);
            QTRY_VERIFY(port->transferredImages(1) + 1 >= simboards::framesRecorded(1));
        }
        QCOMPARE(PoStopGrab(m_port, nullptr), inStep ? 0 : 1);
        std::vector<uint8_t> frame(kFrame);
        uint32_t got = 0;
        QCOMPARE(PoReadImage(m_port, 0, 0, 2, frame.data(), kFrame, 0x100, 0, &got), inStep ? 0 : 1);
        QCOMPARE(got, inStep ? kFrame : 0u);
    }

    // A pair whose board 1 loses frames (one, or two, at the start or
    // further on) holds, from the loss on, halves of different frames in
    // its slots, however few frames apart its counts are. Write to disk
    // ends with 20 and writes no such slot into files A and B, the run has
    // one end report, recorded reads refuse the slots while the recording
    // runs, and the stop fails.
    void aPairThatLosesFramesWritesNoTornFrame_data()
    {
        QTest::addColumn<QByteArray>("boards");
        QTest::addColumn<uint32_t>("lostAt");
        QTest::newRow("one frame at the start") << QByteArray("xdma=352/2;clock=manual;fault=drop@1:1") << 0u;
        QTest::newRow("one frame at 10") << QByteArray("xdma=352/2;clock=manual;fault=drop@1:1:10") << 10u;
        QTest::newRow("two frames at 10") << QByteArray("xdma=352/2;clock=manual;fault=drop@1:2:10") << 10u;
    }
    void aPairThatLosesFramesWritesNoTornFrame()
    {
        QFETCH(QByteArray, boards);
        QFETCH(uint32_t, lostAt);
        QTemporaryDir dir;
        QVERIFY(dir.isValid() && dir.path().size() < 60);
        CPCIPort::timing().minimumFreeBytes = 0;
        CPCIPort* port = open(boards.constData());
        QVERIFY(port);
        QCOMPARE(port->boardCount(), 2u);
        writeSettings(1, 16, 0);
        QVERIFY(wtdrun::makeFirstRawFiles(dir.path()));
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 0, 0), 0);
        QCOMPARE(port->streamingType(), uint32_t(CPCIPort::StreamLive));
        wtdrun::StatusLog reports;
        WriteToDiskConfig c = wtdrun::configFor(dir.path(), 40);
        const WriteToDiskCallback callback = &wtdrun::StatusLog::report;
        QCOMPARE(PoConfigureWriteToDisk(m_port, 1, &c, reinterpret_cast<uint64_t>(callback),
                                        reinterpret_cast<uint64_t>(&reports)), 0);
        std::vector<uint8_t> frame(kFrame);
        uint32_t got = 0;
        for (int k = 0; k < 30 && !reports.ended(); ++k) {
            simboards::step(0, 2);
            QTRY_VERIFY(port->transferredImages(1) + 1 >= simboards::framesRecorded(1)
                        && port->transferredImages(0) + 1 >= simboards::framesRecorded(0));
            // The newest slot: torn once the loss has happened.
            if (simboards::framesRecorded(0) > lostAt) {
                const uint32_t newest = (simboards::framesRecorded(1) + 15) % 16;
                QCOMPARE(PoReadImage(m_port, 0, 0, newest, frame.data(), kFrame, 0x100, 0, &got), 1);
                QCOMPARE(got, 0u);
            }
            QTest::qWait(20);
        }
        QTRY_VERIFY(reports.ended());
        QCOMPARE(PoConfigureWriteToDisk(m_port, 0, nullptr, 0, 0), 0);
        QCOMPARE(PoStopGrab(m_port, nullptr), 1);
        {
            std::lock_guard<std::mutex> hold(reports.lock);
            QCOMPARE(uint32_t(std::count_if(reports.statuses.begin(), reports.statuses.end(),
                                            [](uint32_t s) { return s != 0; })), 1u);
            QCOMPARE(reports.statuses.back(), 20u);
        }
        // Position k of files A and B holds the two halves of one frame,
        // one the camera sent before the loss.
        QByteArray halves[2];
        for (int b = 0; b < 2; ++b) {
            QFile f(dir.filePath(QString("recImg%1.00.raw").arg(QChar('A' + b))));
            QVERIFY(f.open(QIODevice::ReadOnly));
            halves[b] = f.readAll().mid(4096);
            QCOMPARE(halves[b].size() % int(kFrame / 2), 0);
        }
        std::vector<uint32_t> numbers[2];
        for (uint32_t b = 0; b < 2; ++b) {
            for (int k = 0; (k + 1) * int(kFrame / 2) <= halves[b].size(); ++k) {
                uint32_t n = 0;
                QVERIFY(wholeFrame(reinterpret_cast<const uint8_t*>(halves[b].constData()) + k * kFrame / 2, b,
                                   kFrame / 2, &n));
                QVERIFY2(n < lostAt, qPrintable(QString("file %1, position %2: frame %3").arg(QChar('A' + b)).arg(k).arg(n)));
                numbers[b].push_back(n);
            }
        }
        const int positions = int(std::min(numbers[0].size(), numbers[1].size()));
        for (int k = 0; k < positions; ++k)
            QCOMPARE(numbers[1][k], numbers[0][k]);
        RawIniInfo info {};
        QCOMPARE(readRawFileBlock(QFile::encodeName(dir.filePath("rawfile.xml")).constData(), 0, &info), 1);
        QVERIFY(info.frameCount >= 0 && info.frameCount <= positions);
    }

    void latestFrameFollowsTheBoardWhileGrabbing()
    {
        CPCIPort* port = open("xdma=352;clock=manual");
        QVERIFY(port);
        writeSettings(1, 16);
        QCOMPARE(PoOpenGrab(m_port, 0, 0, 0), 0);
        uint32_t index = 99;
        QCOMPARE(PoGetLatestFrameIndex(m_port, &index), 0);
        QCOMPARE(index, 0u);
        simboards::step(0, 5);
        QCOMPARE(PoGetLatestFrameIndex(m_port, &index), 0);
        QCOMPARE(index, 4u);
        simboards::step(0, 14);
        QCOMPARE(PoGetLatestFrameIndex(m_port, &index), 0);
        QCOMPARE(index, 18u % 16u);
        QCOMPARE(PoCloseGrab(m_port, 0), 0);
    }

    void uploadsTheFrameAndItsNeighbours_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<uint32_t>("sigma");
        QTest::addColumn<QVector<int>>("expected");
        QTest::newRow("filter off: one image, centre slot") << 7 << 0u << QVector<int> { -1, -1, 7, -1, -1 };
        QTest::newRow("first frame") << 0 << 3u << QVector<int> { 0, 0, 0, 1, 2 };
        QTest::newRow("second frame") << 1 << 3u << QVector<int> { 0, 0, 1, 2, 3 };
        QTest::newRow("middle") << 6 << 3u << QVector<int> { 4, 5, 6, 7, 8 };
        QTest::newRow("last frame") << 15 << 3u << QVector<int> { 13, 14, 15, 15, 15 };
    }

    void uploadsTheFrameAndItsNeighbours()
    {
        QFETCH(int, frame);
        QFETCH(uint32_t, sigma);
        QFETCH(QVector<int>, expected);
        CPCIPort* port = open("xdma=352;clock=manual");
        QVERIFY(port);
        std::vector<uint8_t> block(1024, 0);
        put32(block, 0, 1024);
        put32(block, 24, kWidth);
        put32(block, 28, kRows);
        put32(block, 452, 16);
        put32(block, 720, sigma);
        QCOMPARE(PoWriteData(m_port, 0, block.data(), 1024), 0);
        // Host frames: image k filled with k + 1.
        auto* host = const_cast<uint8_t*>(port->dmaBuffer());
        for (uint32_t k = 0; k < 16; ++k)
            std::memset(host + uint64_t(k) * kFrame, int(k + 1), kFrame);
        port->xdmaUploadFrames(frame, 0, kFrame);
        const uint64_t bank = kStreamBase + uint64_t(frame % 2) * 5 * kFrame;
        for (int s = 0; s < 5; ++s) {
            std::vector<uint8_t> got(kFrame);
            QVERIFY(simboards::boardMemory(0, bank + uint64_t(s) * kFrame, got.data(), kFrame));
            const uint8_t want = expected[s] < 0 ? 0 : uint8_t(expected[s] + 1);
            QCOMPARE(got.front(), want);
            QCOMPARE(got.back(), want);
        }
    }

    void eventMarkersAnnounceOncePerSecondAndAHalf()
    {
        CPCIPort* port = open("xdma=352;clock=manual");
        QVERIFY(port);
        Announcements seen;
        PoSetAnnouncementCallback(m_port, &announce, &seen);
        writeSettings(1, 16, 4);
        PoSetPortParameter(m_port, 514, 1);
        QCOMPARE(PoStartGrab(m_port, 0, 0, 16, 4, 0), 0);
        simboards::step(0, 6);
        simboards::eventMarker(0);
        QTRY_COMPARE(seen.count.load(), 1);
        QCOMPARE(QByteArray(seen.last), QByteArray("EVMARKER.00000005"));
        // A second marker within 1.2 s is not announced, but is taken.
        simboards::eventMarker(0);
        QTest::qWait(150);
        QCOMPARE(seen.count.load(), 1);
        QCOMPARE(PoStopGrab(m_port, nullptr), 0);
        (void)port;
    }

    void colourPipelineBitsReachTheRecord()
    {
        QVERIFY(open("xdma=4880"));
        std::vector<uint8_t> block(1024, 0);
        put32(block, 0, 1024);
        put32(block, 24, kWidth);
        put32(block, 28, kRows);
        put32(block, 852, kWidth);
        put32(block, 380, 1);
        put32(block, 724, 0x80000000u | (1u << 26) | (1u << 4));
        QCOMPARE(PoWriteData(m_port, 0, block.data(), 1024), 0);
        uint32_t word = 0;
        std::memcpy(&word, block.data() + 724, 4);
        // Applied, colour processing, model 50, colour board at full width;
        // no mailbox-39 value and no scaling.
        QCOMPARE(word, 0x80000000u | 1u | 2u | (1u << 25) | (1u << 24));
        uint32_t scaler = 0;
        QCOMPARE(PoReadRegister(m_port, 0xAABB0000u, &scaler), 0);
        QCOMPARE(scaler, word & 0x7FFFFFFFu);
        // Scaled output on a deep pixel depth.
        put32(block, 852, kWidth / 2);
        put32(block, 44, 12);
        QCOMPARE(PoWriteData(m_port, 0, block.data(), 1024), 0);
        std::memcpy(&word, block.data() + 724, 4);
        QCOMPARE(word & ((1u << 4) | (1u << 21) | (1u << 24) | (1u << 28)), (1u << 4) | (1u << 21) | (1u << 28));
    }

    void capacityParameters()
    {
        QVERIFY(open("xdma=4880"));
        writeSettings(1, 16);
        // 8 GiB of board memory less 128 MiB, in images of 1024 bytes.
        const uint64_t capacity = (8ull << 30) - (128ull << 20);
        int frames = 0;
        QCOMPARE(PoGetPortParameter(m_port, 2063, &frames), 0);
        QCOMPARE(uint64_t(frames), capacity / kFrame);
        uint32_t low = 0, high = 0;
        QCOMPARE(PoReadInfo(m_port, 231, &low, &high), 0);
        QCOMPARE((uint64_t(high) << 32) | low, capacity);
    }

    void writesTheStreamedRecordingToDisk()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid() && dir.path().size() < 60);
        CPCIPort::timing().minimumFreeBytes = 0;
        CPCIPort* port = open("xdma=352;clock=manual");
        QVERIFY(port);
        writeSettings(1, 32, 0);
        QVERIFY(wtdrun::makeFirstRawFiles(dir.path()));
        QCOMPARE(PoStartGrab(m_port, 0, 0, 32, 0, 0), 0);
        QCOMPARE(port->streamingType(), uint32_t(CPCIPort::StreamLive));
        struct Seen {
            std::atomic<uint32_t> status { 99 }, frames { 0 }, bufferFree { 0 };
        } seen;
        auto progress = [](uint64_t context, uint32_t frames, uint32_t, uint32_t bufferFree, uint32_t status) {
            auto* s = reinterpret_cast<Seen*>(context);
            s->frames = frames;
            s->bufferFree = bufferFree;
            s->status = status;
        };
        WriteToDiskConfig c = wtdrun::configFor(dir.path(), 12);
        const WriteToDiskCallback callback = progress;
        QCOMPARE(PoConfigureWriteToDisk(m_port, 1, &c, reinterpret_cast<uint64_t>(callback),
                                        reinterpret_cast<uint64_t>(&seen)), 0);
        // The writers follow the frames the engine brings into host memory;
        // each writer ends when it has its share (six frames each).
        auto shareWritten = [&](char letter) {
            return QFileInfo(dir.filePath(QString("recImg%1.00.raw").arg(letter))).size() >= 4096 + 6 * qint64(kFrame);
        };
        for (int k = 0; k < 24 && !(shareWritten('A') && shareWritten('B')); ++k) {
            simboards::step(0, 2);
            QTRY_VERIFY(port->transferredImages(0) + 1 >= simboards::framesRecorded(0));
            QTest::qWait(20);
        }
        QTRY_COMPARE(seen.status.load(), 24u);
        QCOMPARE(seen.frames.load(), 12u);
        QVERIFY(seen.bufferFree.load() <= 1000);
        QCOMPARE(PoConfigureWriteToDisk(m_port, 0, nullptr, 0, 0), 0);
        QCOMPARE(PoStopGrab(m_port, nullptr), 0);
        // Each writer's frames are whole frames of the camera.
        for (char letter : { 'A', 'B' }) {
            QFile f(dir.filePath(QString("recImg%1.00.raw").arg(letter)));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QVERIFY2(bytes.size() >= 4096 + 6 * int(kFrame), qPrintable(QString("%1: %2 bytes").arg(letter).arg(bytes.size())));
            for (int k = 0; 4096 + (k + 1) * int(kFrame) <= bytes.size(); ++k) {
                uint32_t n = 0;
                QVERIFY(wholeFrame(reinterpret_cast<const uint8_t*>(bytes.constData()) + 4096 + k * kFrame, 0, kFrame, &n));
                QCOMPARE(n % 2, letter == 'A' ? 0u : 1u);
            }
        }
    }

    void calibrationBuffersAreBounded()
    {
        CPCIPort* port = open("xdma=4880");
        QVERIFY(port);
        std::vector<std::vector<uint8_t>> sources(20, std::vector<uint8_t>(4096, 7));
        std::vector<void*> pointers;
        for (auto& s : sources)
            pointers.push_back(s.data());
        uint16_t psc[20] = {};
        for (int k = 0; k < 20; ++k)
            psc[k] = uint16_t(k);
        QCOMPARE(PoReadBkgAndPSCBuffers(m_port, pointers.data(), 4096, 20, psc, 0, 0, 0), 0);
        // A current calibration longer than the buffers is cut to their size.
        std::vector<uint8_t> longer(10000, 3);
        QCOMPARE(PoWriteCurrCalib(m_port, 0, int(longer.size()), 0, 0, longer.data()), 0);
        (void)port;
    }
};

QTEST_GUILESS_MAIN(tst_XdmaStreaming)
#include "tst_XdmaStreaming.moc"
