// XDMA cameras on one FPGA board and on a pair, driven only through the
// exports as the camera SDK drives them: a triggered recording read back
// byte for byte with its latest index, the pair's two halves of one frame in
// every slot (also when the host is held up between enabling the two
// boards), write to disk started right after a recording starts, and a
// writer held back until the camera overtakes it.
//
// The camera runs on the test's clock (clock=manual): it sends its frames
// when the test advances time, a few at a time, and the next only once the
// port's engine has taken them, so what is checked does not depend on how
// fast a busy host runs the port's threads. An overflow is then a fault.
// Beyond the exports the test only reads the engine's and the writers'
// progress, to pace the camera.

#include "CPCIPort.h"
#include "SimBoards.h"
#include "WriteToDiskRun.h"
#include "ZqPortPCIX.h"

#include <QScopeGuard>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// A frame period of 5 ms: the engine waits one period before it takes a frame.
constexpr uint32_t kWidth = 64, kRows = 32, kFrame = kWidth * kRows, kRing = 64, kPre = 16;
constexpr uint32_t kPeriodMs = 5;

void put32(std::vector<uint8_t>& block, size_t offset, uint32_t v) { std::memcpy(block.data() + offset, &v, 4); }

uint32_t frameNumber(const uint8_t* bytes)
{
    uint32_t n;
    std::memcpy(&n, bytes, 4);
    return n;
}

// One board's share of a frame the port delivered (32-byte runs of each
// board in turn with a pair): the frame number when every byte is the
// simulated content of that frame, else ~0.
uint32_t shareOf(const uint8_t* image, uint32_t bytes, uint32_t board, uint32_t boards)
{
    const uint32_t share = bytes / boards;
    std::vector<uint8_t> own(share);
    for (uint32_t k = 0; k < share; k += 32) {
        const uint32_t n = std::min<uint32_t>(32, share - k);
        std::memcpy(own.data() + k, image + k * boards + board * n, n);
    }
    const uint32_t number = frameNumber(own.data());
    for (uint32_t j = 0; j < share; ++j)
        if (own[j] != simboards::frameByte(board, number, j))
            return ~0u;
    return number;
}

// What write to disk reports, as the caller's callback sees it.
struct Progress {
    std::atomic<uint32_t> status { 99 }, frames { 0 }, calls { 0 };
    static void report(uint64_t context, uint32_t frames, uint32_t, uint32_t, uint32_t status)
    {
        auto* p = reinterpret_cast<Progress*>(context);
        p->frames = frames;
        if (status != 0 || p->status == 99)
            p->status = status;
        p->calls.fetch_add(1);
    }
};

} // namespace

class tst_XdmaClient : public QObject {
    Q_OBJECT

    std::vector<PortInfo> m_list;
    PoPort* m_port = nullptr;
    uint32_t m_boards = 1;

    bool open()
    {
        QFETCH(QByteArray, boards);
        QFETCH(uint32_t, count);
        m_boards = count;
        PoLinkDeinit();
        if (!simboards::configure(boards.constData()))
            return false;
        PortLinkConfig config {};
        config.dmaSizeMiB = 80; // above 64 MiB the port streams over its link
        PoLinkInit(&config);
        m_list.assign(8, PortInfo {});
        uint32_t found = 8;
        PoEnumerate(m_list.data(), &found, 0);
        return found == 1 && PoOpen(&m_list[0], &m_port) == 0 && m_port;
    }

    // Recording mode 1 keeps the board going round its ring until a
    // trigger; 0 records from the start.
    void writeSettings(uint32_t recordMode, uint32_t ring = kRing)
    {
        std::vector<uint8_t> block(1024, 0);
        put32(block, 0, 1024);
        put32(block, 24, kWidth);
        put32(block, 28, kRows);
        put32(block, 52, kRows);
        put32(block, 388, 100000);
        put32(block, 428, recordMode);
        put32(block, 452, ring);
        put32(block, 456, kPre);
        put32(block, 824, kPeriodMs * 1000000);
        QCOMPARE(PoWriteData(m_port, 0, block.data(), uint32_t(block.size())), 0);
    }

    // How a recording ended, as the caller learns it from the stop.
    enum class Stop { Clean, Overflow, Failed };

    // After a stop that failed: an overflow is the host falling behind the
    // camera, anything else a fault of the port or the boards.
    Stop stopFailure(const char* what)
    {
        int code = 0, dma = 0;
        PoGetErrorCode(m_port, &code);
        PoGetPortParameter(m_port, 2017, &dma);
        PoResetErrorCode(m_port);
        if (code == 3005 && (dma & 0xFFFFF) == 3005) {
            qWarning("%s: the host fell behind the camera, the port reported the overflow", what);
            return Stop::Overflow;
        }
        qWarning("%s: the stop failed with error %d (DMA status %d)", what, code, dma & 0xFFFFF);
        return Stop::Failed;
    }

    // The camera's clock: up to `frames` frames, two at a time, each pair
    // once the engine has taken the frames before (it takes the frame at a
    // board's pointer with the next one). Returns the frames the camera
    // sent; fewer once the boards have ended the recording.
    uint32_t advance(uint32_t frames)
    {
        const CPCIPort* port = static_cast<CPCIPort*>(reinterpret_cast<CCamPort*>(m_port));
        uint32_t sent = 0;
        while (sent < frames) {
            const uint32_t n = simboards::step(0, std::min<uint32_t>(2, frames - sent));
            sent += n;
            for (uint32_t b = 0; b < m_boards; ++b)
                if (!QTest::qWaitFor([&] { return port->transferredImages(b) + 1 >= simboards::framesRecorded(b); }, 10000))
                    return sent;
            if (n == 0)
                break;
        }
        return sent;
    }

    // A triggered recording that the boards end by themselves after the
    // post-trigger frames; `latest` gets the index StopGrab reports.
    Stop triggeredRecording(int* latest)
    {
        bool ended = false;
        [&] {
            QCOMPARE(PoStartGrab(m_port, 0, 0, kRing, kPre, 0), 0);
            // Lap the ring at least once before the trigger.
            QCOMPARE(advance(kRing + 20), kRing + 20);
            QCOMPARE(PoTrigger(m_port), 0);
            // The post-trigger frames, and the boards stop by themselves.
            QVERIFY(advance(2 * kRing) < 2 * kRing);
            int status = 0;
            QTRY_VERIFY_WITH_TIMEOUT(PoGetStatus(m_port, 0, &status) == 0 && status == 0x30001, 10000);
            ended = true;
        }();
        if (!ended)
            return Stop::Failed;
        return PoStopGrab(m_port, latest) == 0 ? Stop::Clean : stopFailure("recording");
    }

    // With `heldUp`, also a pair whose host is held up for 6 ms (more than
    // a frame period) after enabling the first board, before the second.
    static void boardRows(bool heldUp = false)
    {
        QTest::addColumn<QByteArray>("boards");
        QTest::addColumn<uint32_t>("count");
        QTest::newRow("one board") << QByteArray("xdma=4880;clock=manual") << 1u;
        QTest::newRow("pair") << QByteArray("xdma=4880/2;clock=manual") << 2u;
        if (heldUp)
            QTest::newRow("pair enabled apart") << QByteArray("xdma=4880/2;clock=manual;fault=slowenable@0:6") << 2u;
    }

    // One run whose writer B writes into a pipe the test does not read
    // while the camera laps the ring three times.
    void heldBackRun()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid() && dir.path().size() < 60);
        const QString pipeName = dir.filePath("recImgB.00.raw");
        const QByteArray pipePath = QFile::encodeName(pipeName);
        QVERIFY(wtdrun::makeFirstRawFile(dir.filePath("recImgA.00.raw")));
        QCOMPARE(::mkfifo(pipePath.constData(), 0600), 0);
        // Read and write: opening never waits for the other end.
        const int pipe = ::open(pipePath.constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(pipe >= 0);
        // A pipe of one page: writer B is held back within its first frames.
        (void)::fcntl(pipe, F_SETPIPE_SZ, 4096);
        std::atomic<bool> draining { false }, done { false };
        std::thread drain([&] {
            std::vector<char> sink(1 << 16);
            while (!done) {
                pollfd p { pipe, POLLIN, 0 };
                if (draining && ::poll(&p, 1, 10) > 0)
                    (void)!::read(pipe, sink.data(), sink.size());
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        // The end of a run updates each first file's header, so B's becomes
        // a plain file again first (writer B keeps the pipe it opened).
        auto unpipe = [&] {
            const QString plain = dir.filePath("recImgB.tmp");
            return wtdrun::makeFirstRawFile(plain) && QFile::remove(pipeName) && QFile::rename(plain, pipeName);
        };
        // However the run ends, a failed check included, writer B is never
        // left blocked on the pipe and the drain thread is never left
        // running: the pipe drains until the run and the recording have
        // ended.
        const auto finish = qScopeGuard([&] {
            draining = true;
            struct stat st {};
            if (::stat(pipePath.constData(), &st) == 0 && S_ISFIFO(st.st_mode))
                unpipe();
            PoConfigureWriteToDisk(m_port, 0, nullptr, 0, 0);
            PoStopGrab(m_port, nullptr);
            PoResetErrorCode(m_port);
            done = true;
            drain.join();
            ::close(pipe);
        });

        WriteToDiskConfig c = wtdrun::configFor(dir.path(), 1000000);
        Progress progress;
        const WriteToDiskCallback callback = &Progress::report;
        QCOMPARE(PoStartGrab(m_port, 0, 0, kRing, kPre, 0), 0);
        QCOMPARE(PoConfigureWriteToDisk(m_port, 1, &c, reinterpret_cast<uint64_t>(callback),
                                        reinterpret_cast<uint64_t>(&progress)), 0);
        // Writer A writes while B is held back.
        const CPCIPort* port = static_cast<CPCIPort*>(reinterpret_cast<CCamPort*>(m_port));
        QCOMPARE(advance(8), 8u);
        QTRY_VERIFY(port->writeToDiskFramesWritten() > 0);
        QCOMPARE(advance(3 * kRing), 3 * kRing);
        draining = true;
        QTRY_COMPARE_WITH_TIMEOUT(progress.status.load(), uint32_t(WriteToDiskStatus::Overtaken), 10000);
        QVERIFY(unpipe());
        QCOMPARE(PoConfigureWriteToDisk(m_port, 0, nullptr, 0, 0), 0);
        QCOMPARE(PoStopGrab(m_port, nullptr), 0);
        QVERIFY(progress.frames.load() > 0);
        QCOMPARE(progress.status.load(), uint32_t(WriteToDiskStatus::Overtaken));
    }

private slots:
    void initTestCase()
    {
        // The volume under TMPDIR need not keep the 40 GB of a recording
        // drive free for these few megabytes, and the firmware of the
        // simulated boards settles at once.
        CPCIPort::timing().minimumFreeBytes = 0;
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

    // Every slot reads back as whole frames (both halves of one frame on a
    // pair), the ring is a run of consecutive frames, and the latest index
    // names the newest, round after round.
    void triggeredRecordingReadsBackWithItsLatestFrame_data() { boardRows(true); }
    void triggeredRecordingReadsBackWithItsLatestFrame()
    {
        QVERIFY(open());
        writeSettings(1);
        std::vector<uint8_t> image(kFrame);
        for (int round = 0; round < 3; ++round) {
            int latest = -1;
            const Stop stop = triggeredRecording(&latest);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(stop == Stop::Clean, qPrintable(QString("round %1: the recording failed").arg(round)));
            QVERIFY2(latest >= 0 && latest < int(kRing), qPrintable(QString::number(latest)));
            std::vector<uint32_t> seen(kRing);
            for (uint32_t slot = 0; slot < kRing; ++slot) {
                uint32_t got = 0;
                QCOMPARE(PoReadImage(m_port, 0, 0, slot, image.data(), kFrame, 0x100, 0, &got), 0);
                seen[slot] = shareOf(image.data(), kFrame, 0, m_boards);
                QVERIFY2(seen[slot] != ~0u, qPrintable(QString("round %1 slot %2").arg(round).arg(slot)));
                for (uint32_t b = 1; b < m_boards; ++b)
                    QVERIFY2(shareOf(image.data(), kFrame, b, m_boards) == seen[slot],
                             qPrintable(QString("round %1 slot %2: board 0 has frame %3, board %4 frame %5")
                                            .arg(round).arg(slot).arg(seen[slot]).arg(b)
                                            .arg(shareOf(image.data(), kFrame, b, m_boards))));
            }
            const uint32_t newest = *std::max_element(seen.begin(), seen.end());
            QCOMPARE(seen[uint32_t(latest)], newest);
            for (uint32_t slot = 1; slot <= kRing; ++slot) {
                const uint32_t at = (uint32_t(latest) + slot) % kRing;
                QCOMPARE(seen[at], newest - kRing + slot);
            }
        }
    }

    // Write to disk asked for the moment a new recording starts writes that
    // recording's frames, in order, from the latest frame when it was asked
    // (made even), never the previous recording's; with a pair, file B holds
    // board 1's half of the frames file A holds board 0's half of.
    void writeToDiskRightAfterStartGrab_data() { boardRows(true); }
    void writeToDiskRightAfterStartGrab()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid() && dir.path().size() < 60);
        QVERIFY(open());
        writeSettings(1);
        int ignored = -1;
        QVERIFY(triggeredRecording(&ignored) == Stop::Clean);
        // A longer ring for the write: the writers may fall 190 frames
        // behind before the camera overtakes them.
        constexpr uint32_t kWriteRing = 256, kTotal = 40;
        writeSettings(1, kWriteRing);

        QVERIFY(wtdrun::makeFirstRawFiles(dir.path()));
        WriteToDiskConfig c = wtdrun::configFor(dir.path(), kTotal);
        Progress progress;
        const WriteToDiskCallback callback = &Progress::report;
        QCOMPARE(PoStartGrab(m_port, 0, 0, kWriteRing, kPre, 0), 0);
        uint32_t before = 0, after = 0;
        QCOMPARE(PoGetLatestFrameIndex(m_port, &before), 0);
        QCOMPARE(PoConfigureWriteToDisk(m_port, 1, &c, reinterpret_cast<uint64_t>(callback),
                                        reinterpret_cast<uint64_t>(&progress)), 0);
        QCOMPARE(PoGetLatestFrameIndex(m_port, &after), 0);
        for (uint32_t sent = 0; sent < 4 * kTotal && (progress.status.load() == 99 || progress.status.load() == 0);
             sent += 2) {
            QCOMPARE(advance(2), 2u);
            QTest::qWait(5);
        }
        QTRY_VERIFY_WITH_TIMEOUT(progress.status.load() != 99 && progress.status.load() != 0, 10000);
        QCOMPARE(PoConfigureWriteToDisk(m_port, 0, nullptr, 0, 0), 0);
        QVERIFY2(PoStopGrab(m_port, nullptr) == 0, "the recording under the write failed");
        QCOMPARE(progress.status.load(), uint32_t(WriteToDiskStatus::Complete));

        const uint32_t share = kFrame / m_boards;
        const uint32_t perFile = m_boards == 2 ? kTotal : kTotal / 2;
        uint32_t first = 0;
        // The boards number the camera's frames: with a pair, file B's
        // k-th half is of the same frame as file A's.
        std::vector<uint32_t> numbers[2];
        for (uint32_t j = 0; j < 2; ++j) {
            QFile f(dir.filePath(QString("recImg%1.00.raw").arg(QChar('A' + j))));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QCOMPARE(bytes.size(), int(4096 + perFile * share));
            const auto* frames = reinterpret_cast<const uint8_t*>(bytes.constData()) + 4096;
            if (j == 0) {
                first = frameNumber(frames);
                QVERIFY2(first % 2 == 0 && (before & ~1u) <= first && first <= after,
                         qPrintable(QString("first frame %1, latest %2 before the call, %3 after")
                                        .arg(first).arg(before).arg(after)));
            }
            const uint32_t board = m_boards == 2 ? j : 0;
            for (uint32_t k = 0; k < perFile; ++k) {
                const uint8_t* frame = frames + k * share;
                const uint32_t expected = first + (m_boards == 2 ? k : 2 * k + j);
                numbers[j].push_back(frameNumber(frame));
                if (m_boards == 2 && j == 1)
                    QVERIFY2(numbers[1][k] == numbers[0][k],
                             qPrintable(QString("frame %1: file A holds board 0's half of frame %2, file B board 1's of %3")
                                            .arg(k).arg(numbers[0][k]).arg(numbers[1][k])));
                QCOMPARE(frameNumber(frame), expected);
                for (uint32_t b = 4; b < share; ++b)
                    QVERIFY2(frame[b] == simboards::frameByte(board, expected, b),
                             qPrintable(QString("file %1 frame %2 byte %3").arg(QChar('A' + j)).arg(k).arg(b)));
            }
        }
    }

    // Writer B is held back while the camera laps it several times. When
    // the pipe drains, the run ends with the overtaken status and the
    // frames written so far, not waiting for frames that writer will never
    // write.
    void aWriterHeldBackIsOvertaken_data() { boardRows(); }
    void aWriterHeldBackIsOvertaken()
    {
        QVERIFY(open());
        writeSettings(1);
        heldBackRun();
    }

    // Calibration buffers go with the port on every board family (the
    // sanitizer build checks for leaks).
    void calibrationBuffersGoWithThePort_data()
    {
        QTest::addColumn<QByteArray>("boards");
        QTest::addColumn<uint32_t>("count");
        QTest::newRow("own driver") << QByteArray("pci=0x4200") << 1u;
        QTest::newRow("mailbox") << QByteArray("pci=0xFF00/352") << 1u;
        QTest::newRow("xdma") << QByteArray("xdma=4880") << 1u;
    }
    void calibrationBuffersGoWithThePort()
    {
        QVERIFY(open());
        std::vector<uint8_t> background(4096, 7);
        void* buffers[1] = { background.data() };
        uint16_t psc = 1;
        QCOMPARE(PoReadBkgAndPSCBuffers(m_port, buffers, 4096, 1, &psc, 0, 0, 0), 0);
    }
};

QTEST_GUILESS_MAIN(tst_XdmaClient)
#include "tst_XdmaClient.moc"
