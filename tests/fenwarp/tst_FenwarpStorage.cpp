// Where recordings go besides camera memory: the storage card (bank 1), raw
// files on the host that enumerate back as recordings, and streams to disk.

#include "SimSession.h"

#include <QDir>
#include <QtTest>

#include <algorithm>

namespace {

enum : uint32_t { PIX_DEPTH = 3, REC_MODE = 6, PERIOD = 17, FRAMES = 38, FRAME_SIZE = 49 };

const QByteArray kCamera = "[Camera1]\nModel=27\nColor=0\nSerial=700\nName=Store\nWidth=256\n"
                           "Height=64\nDepth=8\nMaxFps=100000\nMemoryMB=64\nSsdMB=64\n"
                           "CardInReader=1\n";
const size_t kFrameBytes = 256 * 64;

uint64_t bank0Start(uint64_t handle)
{
    uint32_t a = 0, b = 0;
    ZqGetInfo(handle, 59, &a, &b);
    return uint64_t(b) << 32 | a;
}

// A finished plain recording of n frames at address (0: bank start).
void record(SimCamera& cam, uint64_t address, uint32_t n)
{
    cam.set(PERIOD, 20000);
    cam.set(PIX_DEPTH, 8);
    cam.set(REC_MODE, 0);
    QCOMPARE(cam.commit(), int(ZQ_OK));
    QCOMPARE(ZqStartRecording(cam.handle, uint32_t(address), uint32_t(address >> 32), n, 0, nullptr,
                              0, nullptr),
             int(ZQ_OK));
    QVERIFY(waitIdle(cam.handle));
}

std::vector<ZqSettings> segmentList(uint64_t handle, uint32_t bank, std::vector<uint8_t>* sections)
{
    std::vector<ZqSettings> blocks(256);
    if (sections)
        sections->assign(256 * 4096, 0);
    uint32_t count = 256;
    if (ZqGetSegmentList(handle, bank, blocks.data(), sections ? sections->data() : nullptr,
                         &count) != ZQ_OK)
        count = 0;
    blocks.resize(count);
    return blocks;
}

uint32_t word(const ZqSettings& b, int offset)
{
    uint32_t v;
    memcpy(&v, b.bytes + offset, 4);
    return v;
}
uint64_t startOf(const ZqSettings& b) { return uint64_t(word(b, 544)) << 32 | word(b, 540); }

} // namespace

class TestFenwarpStorage : public QObject
{
    Q_OBJECT
private slots:
    void bankZeroList();
    void storageRoundTrip();
    void storageCommands();
    void cardInHostReader();
    void downloadEnumeratesBack();
    void downloadOfTwoCameras();
    void streamToDisk();
    void streamStatusFaults_data();
    void streamStatusFaults();
};

void TestFenwarpStorage::bankZeroList()
{
    SimSession sim(kCamera);
    SimCamera cam;
    const uint64_t b0 = bank0Start(cam.handle);
    record(cam, b0, 10);
    record(cam, b0 + 10 * kFrameBytes, 20);
    auto list = segmentList(cam.handle, 0, nullptr);
    QCOMPARE(int(list.size()), 2);
    std::sort(list.begin(), list.end(),
              [](const ZqSettings& a, const ZqSettings& b) { return startOf(a) < startOf(b); });
    QCOMPARE(startOf(list[0]), b0);
    QCOMPARE(word(list[0], 452), 10u);
    QCOMPARE(word(list[1], 452), 20u);
    QCOMPARE(word(list[1], 932), uint32_t(kFrameBytes));
    QCOMPARE(word(list[1], 784), 0u);
    // A recording over the first one replaces it.
    record(cam, b0, 5);
    QCOMPARE(int(segmentList(cam.handle, 0, nullptr).size()), 2);
    QCOMPARE(ZqEraseMemory(cam.handle), int(ZQ_OK));
    QCOMPARE(int(segmentList(cam.handle, 0, nullptr).size()), 0);
}

void TestFenwarpStorage::storageRoundTrip()
{
    SimSession sim(kCamera);
    SimCamera cam;
    const uint64_t b0 = bank0Start(cam.handle);
    record(cam, b0, 30);
    std::vector<ReadBack> original;
    for (uint32_t i = 0; i < 30; ++i)
        original.push_back(readFrame(cam.handle, b0, i, kFrameBytes));

    CallbackLog log;
    QCOMPARE(ZqSaveToStorage(cam.handle, uint32_t(b0), uint32_t(b0 >> 32), uint32_t(b0),
                             uint32_t(b0 >> 32), 0, 29, &CallbackLog::progress, &log),
             int(ZQ_OK));
    // Blocking, with progress on the caller's thread up to the total.
    auto progress = log.snapshot();
    QVERIFY(!progress.empty());
    for (auto& e : progress)
        QCOMPARE(e.thread, std::this_thread::get_id());
    QCOMPARE(progress.back().values[0], 30u);
    QCOMPARE(progress.back().values[1], 30u);
    // A part of it as a second stored recording.
    QCOMPARE(ZqSaveToStorage(cam.handle, uint32_t(b0), 0, uint32_t(b0), 0, 10, 19, nullptr, nullptr),
             int(ZQ_OK));

    std::vector<uint8_t> sections;
    auto stored = segmentList(cam.handle, 1, &sections);
    QCOMPARE(int(stored.size()), 3); // two recordings and the open entry
    QCOMPARE(word(stored.back(), 944), 2u);
    stored.pop_back();
    for (auto& s : stored)
        QCOMPARE(word(s, 784), 5u);
    std::sort(stored.begin(), stored.end(),
              [](const ZqSettings& a, const ZqSettings& b) { return startOf(a) < startOf(b); });
    QCOMPARE(word(stored[0], 452), 30u);
    QCOMPARE(word(stored[1], 452), 10u);

    // Memory is erased; the card brings the second recording back.
    QCOMPARE(ZqEraseMemory(cam.handle), int(ZQ_OK));
    const uint64_t seg = startOf(stored[1]);
    log.entries.clear();
    QCOMPARE(ZqLoadFromStorage(cam.handle, uint32_t(b0), uint32_t(b0 >> 32), uint32_t(seg),
                               uint32_t(seg >> 32), 0, 11, &CallbackLog::progress, &log),
             int(ZQ_OK));
    QVERIFY(log.count() > 0);
    for (uint32_t i = 0; i < 10; ++i) {
        ReadBack f = readFrame(cam.handle, b0, i, kFrameBytes);
        QCOMPARE(f.bytes, original[10 + i].bytes);
    }
    QCOMPARE(ZqLoadFromStorage(cam.handle, uint32_t(b0), 0, uint32_t(seg + 1), 0, 0, 11, nullptr,
                               nullptr),
             int(ZQ_ERR_NOT_FOUND));
}

void TestFenwarpStorage::storageCommands()
{
    SimSession sim(kCamera);
    SimCamera cam;
    const uint64_t b0 = bank0Start(cam.handle);
    record(cam, b0, 8);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(ZqSaveToStorage(cam.handle, uint32_t(b0), 0, uint32_t(b0), 0, 0, 7, nullptr, nullptr),
                 int(ZQ_OK));
    auto stored = segmentList(cam.handle, 1, nullptr);
    QCOMPARE(int(stored.size()), 4);
    // Deleting by index in address order.
    stored.pop_back();
    std::sort(stored.begin(), stored.end(),
              [](const ZqSettings& a, const ZqSettings& b) { return startOf(a) < startOf(b); });
    QCOMPARE(ZqMemoryCommand(cam.handle, 18, 1, 0, 0), int(ZQ_OK));
    auto after = segmentList(cam.handle, 1, nullptr);
    QCOMPARE(int(after.size()), 3);
    for (int i = 0; i < 2; ++i)
        QVERIFY(startOf(after[i]) != startOf(stored[1]));
    QCOMPARE(ZqMemoryCommand(cam.handle, 18, 7, 0, 0), int(ZQ_ERR_NOT_FOUND));
    // Segment play set-up puts the stored recording where camera memory plays.
    ZqSegmentPlayRecord play = {};
    play.bank0Start = b0;
    play.start = startOf(stored[0]);
    play.lastFrame = 7;
    play.frameSize = kFrameBytes;
    QCOMPARE(ZqEraseMemory(cam.handle), int(ZQ_OK));
    QCOMPARE(ZqMemoryCommand(cam.handle, 17, uintptr_t(&play), 0, 0), int(ZQ_OK));
    QCOMPARE(readFrame(cam.handle, b0, 3, kFrameBytes).recording(), 1u);
    ZqBackupRecord backup = {};
    backup.one = 1;
    QCOMPARE(ZqMemoryCommand(cam.handle, 11, uintptr_t(&backup), 0, 0), int(ZQ_OK));
    QCOMPARE(ZqMemoryCommand(cam.handle, 99, 0, 0, 0), int(ZQ_ERR_ARGUMENT));
    QCOMPARE(ZqEraseStorage(cam.handle), int(ZQ_OK));
    QCOMPARE(int(segmentList(cam.handle, 1, nullptr).size()), 0);
    // Full card.
    record(cam, b0, 4000);
    QCOMPARE(ZqSaveToStorage(cam.handle, uint32_t(b0), 0, uint32_t(b0), 0, 0, 3999, nullptr, nullptr),
             int(ZQ_OK));
    QCOMPARE(ZqSaveToStorage(cam.handle, uint32_t(b0), 0, uint32_t(b0), 0, 0, 3999, nullptr, nullptr),
             int(ZQ_ERR_BUFFER));
}

void TestFenwarpStorage::cardInHostReader()
{
    SimSession sim(kCamera);
    {
        SimCamera cam;
        const uint64_t b0 = bank0Start(cam.handle);
        record(cam, b0, 12);
        QCOMPARE(ZqSaveToStorage(cam.handle, uint32_t(b0), 0, uint32_t(b0), 0, 0, 11, nullptr,
                                 nullptr),
                 int(ZQ_OK));
    }
    auto cards = sim.enumerate(ZQ_IF_STORAGE_CARD);
    QCOMPARE(int(cards.size()), 1);
    QCOMPARE(cards[0].interfaceType, 3u);
    QCOMPARE(cards[0].modelCode, 27u);
    QVERIFY(QByteArray(cards[0].name).startsWith("/media/"));
    SimCamera card(cards[0].cameraId);
    QCOMPARE(card.result, int(ZQ_OK));
    auto stored = segmentList(card.handle, 1, nullptr);
    QCOMPARE(int(stored.size()), 2);
    const uint64_t b0 = bank0Start(card.handle);
    QCOMPARE(ZqLoadFromStorage(card.handle, uint32_t(b0), 0, uint32_t(startOf(stored[0])), 0, 0, 13,
                               nullptr, nullptr),
             int(ZQ_OK));
    card.set(PIX_DEPTH, 8);
    card.commit();
    QCOMPARE(readFrame(card.handle, b0, 5, kFrameBytes).number(), 5u);
    QCOMPARE(int(sim.enumerate(ZQ_IF_NETWORK).size()), 1);
}

void TestFenwarpStorage::downloadEnumeratesBack()
{
    SimSession sim(kCamera);
    const QString data = sim.path(QStringLiteral("ダウンロード"));
    const QString folder = data + "/2026-12-17 04.00.00";
    QVERIFY(QDir().mkpath(folder));
    const QByteArray dataPath = QFile::encodeName(data);
    QCOMPARE(ZqSetOption(0, 6, uint32_t(uintptr_t(dataPath.constData())),
                         uint32_t(uint64_t(uintptr_t(dataPath.constData())) >> 32)),
             int(ZQ_OK));
    std::vector<std::vector<uint8_t>> original;
    {
        SimCamera cam;
        const uint64_t b0 = bank0Start(cam.handle);
        record(cam, b0, 16);
        const QByteArray stem = QFile::encodeName(folder + "/ImgA");
        for (uint32_t i = 0; i < 16; ++i) {
            original.push_back(readFrame(cam.handle, b0, i, kFrameBytes).bytes);
            QCOMPARE(ZqSaveImage(cam.handle, stem.constData(), uint32_t(b0), 0, i, i, 16),
                     int(ZQ_OK));
        }
        // A range must start at 0 before it goes on.
        QCOMPARE(ZqSaveImage(cam.handle, stem.constData(), uint32_t(b0), 0, 3, 3, 16),
                 int(ZQ_ERR_ARGUMENT));
        QCOMPARE(ZqSaveImage(cam.handle, QFile::encodeName(sim.path("missing/ImgA")).constData(),
                             uint32_t(b0), 0, 0, 0, 1),
                 int(ZQ_ERR_IO));
    }
    QFile xml(folder + "/rawfile.xml");
    QVERIFY(xml.open(QIODevice::ReadOnly));
    const QByteArray text = xml.readAll();
    QVERIFY(text.startsWith("<RawFile>\r\n  <Signature>KXV Brellic Raw Ini File V 2.00</Signature>\r\n"));
    QVERIFY(text.contains("  <ImgFileName>ImgA.raw</ImgFileName>\r\n"));
    QVERIFY(text.contains("  <FrameCount>16</FrameCount>\r\n"));
    QVERIFY(text.contains("  <FrameSize>16384</FrameSize>\r\n"));
    QVERIFY(text.endsWith("</RawFile>\r\n"));
    QCOMPARE(QFileInfo(folder + "/ImgA.raw").size(), qint64(16 * kFrameBytes));

    auto raws = sim.enumerate(ZQ_IF_RAW_FILES);
    QCOMPARE(int(raws.size()), 1);
    QCOMPARE(QString::fromUtf8(raws[0].name), QStringLiteral("2026-12-17 04.00.00"));
    QCOMPARE(raws[0].serial, 700u);
    QCOMPARE(raws[0].interfaceType, 4u);
    QVERIFY(raws[0].usbVendor != 0); // recording time
    SimCamera rec(raws[0].cameraId);
    QCOMPARE(rec.result, int(ZQ_OK));
    QCOMPARE(rec.get(FRAMES), 16u);
    for (uint32_t i = 0; i < 16; ++i)
        QCOMPARE(readFrame(rec.handle, 0, i, kFrameBytes).bytes, original[i]);
    QCOMPARE(readFrame(rec.handle, 0, 16, kFrameBytes).result, int(ZQ_ERR_ARGUMENT));
    // Asked at another size, the recording's frames are delivered in it.
    rec.set(108, 50); // IMG_ZOOM
    rec.commit();
    QCOMPARE(rec.get(109), 128u);
    std::vector<uint8_t> half(128 * 32);
    QCOMPARE(ZqReadImage(rec.handle, 0, 0, 7, half.data()), int(ZQ_OK));
    QCOMPARE(stampWord(half.data(), 8, 0), stampWord(original[7].data(), 8, 0));
    QCOMPARE(half[5 * 128 + 9], original[7][5 * 256 + 9]); // the ramp at (9, 5)
}

void TestFenwarpStorage::downloadOfTwoCameras()
{
    SimSession sim(kCamera + "[Camera2]\nModel=27\nColor=0\nSerial=701\nWidth=256\nHeight=64\n"
                             "Depth=8\nMaxFps=100000\nMemoryMB=64\n");
    const QString folder = sim.path("set");
    QVERIFY(QDir().mkpath(folder));
    const QByteArray root = QFile::encodeName(sim.dir.path());
    ZqSetOption(0, 6, uint32_t(uintptr_t(root.constData())),
                uint32_t(uint64_t(uintptr_t(root.constData())) >> 32));
    QByteArray blocks;
    for (uint32_t id : {1u, 2u}) {
        SimCamera cam(id);
        record(cam, 0, 4);
        if (id == 2) {
            cam.set(108, 50); // a display zoom does not shrink the raw files
            cam.commit();
        }
        const QByteArray stem = QFile::encodeName(folder + (id == 1 ? "/ImgA" : "/ImgB"));
        for (uint32_t i = 0; i < 4; ++i)
            QCOMPARE(ZqSaveImage(cam.handle, stem.constData(), 0, 0, i, i, 4), int(ZQ_OK));
        QFile f(folder + "/rawfile.xml");
        f.open(QIODevice::ReadOnly);
        blocks += f.readAll();
    }
    QCOMPARE(QFileInfo(folder + "/ImgB.raw").size(), qint64(4 * kFrameBytes));
    // The program joins both descriptions into one file, camera A first.
    QFile f(folder + "/rawfile.xml");
    f.open(QIODevice::WriteOnly);
    f.write(blocks + "<UserData>\r\n  <ViewMode>8</ViewMode>\r\n</UserData>\r\n");
    f.close();
    auto raws = sim.enumerate(ZQ_IF_RAW_FILES);
    QCOMPARE(int(raws.size()), 1);
    SimCamera a(raws[0].cameraId);
    SimCamera b(raws[0].cameraId | 0x1000000);
    QCOMPARE(a.result, int(ZQ_OK));
    QCOMPARE(b.result, int(ZQ_OK));
    QCOMPARE(stampWord(readFrame(a.handle, 0, 2, kFrameBytes).bytes.data(), 8, 1), 700u);
    QCOMPARE(stampWord(readFrame(b.handle, 0, 2, kFrameBytes).bytes.data(), 8, 1), 701u);
}

void TestFenwarpStorage::streamToDisk()
{
    SimSession sim(kCamera);
    SimCamera cam;
    cam.set(PERIOD, 20000);
    cam.set(PIX_DEPTH, 8);
    cam.set(REC_MODE, 1);
    cam.commit();
    ZqStreamRequest req = {};
    req.frames = 40;
    req.one = 1;
    req.folderCount = 1;
    snprintf(req.folders[0], sizeof req.folders[0], "%s", QFile::encodeName(sim.path("vol")).constData());
    snprintf(req.basePath, sizeof req.basePath, "/run 1/");
    CallbackLog log;
    QCOMPARE(ZqStreamToDisk(cam.handle, 1, &req, &CallbackLog::stream, &log), int(ZQ_OK));
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 50, 10, nullptr, 1, nullptr), int(ZQ_OK));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    QCOMPARE(ZqTrigger(cam.handle), int(ZQ_OK));
    QVERIFY(log.waitFor([](auto& e) { return !e.empty() && e.back().values[3] != 0; }));
    auto entries = log.snapshot();
    QCOMPARE(entries.back().values[3], 24u); // the recording is on disk
    QCOMPARE(entries.back().values[0], 40u);
    for (size_t i = 0; i + 1 < entries.size(); ++i)
        QCOMPARE(entries[i].values[3], 0u);
    QVERIFY(entries.size() > 1);
    QVERIFY(entries.back().thread != std::this_thread::get_id());
    const QString dir = sim.path("vol/run 1");
    QCOMPARE(QFileInfo(dir + "/Img.raw").size(), qint64(40 * kFrameBytes));
    QVERIFY(QFileInfo::exists(dir + "/rawfile.xml"));
    QFile raw(dir + "/Img.raw");
    raw.open(QIODevice::ReadOnly);
    const QByteArray bytes = raw.readAll();
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    const uint32_t first = stampWord(p, 8, 0);
    QCOMPARE(stampWord(p + 39 * kFrameBytes, 8, 0), first + 39);
    QCOMPARE(ZqStreamToDisk(cam.handle, 0, &req, nullptr, nullptr), int(ZQ_OK));

    // A request that cannot be carried is refused.
    memset(req.folders[0], 'x', sizeof req.folders[0]);
    QCOMPARE(ZqStreamToDisk(cam.handle, 1, &req, nullptr, nullptr), int(ZQ_ERR_ARGUMENT));
    req.folderCount = 5;
    QCOMPARE(ZqStreamToDisk(cam.handle, 1, &req, nullptr, nullptr), int(ZQ_ERR_ARGUMENT));
}

void TestFenwarpStorage::streamStatusFaults_data()
{
    QTest::addColumn<uint32_t>("fault");
    QTest::addColumn<qint64>("bytesOnDisk");
    QTest::newRow("file cannot be opened") << 22u << qint64(-1);
    QTest::newRow("disk full") << 23u << qint64(10 * kFrameBytes);
    QTest::newRow("recording complete") << 24u << qint64(20 * kFrameBytes);
}

void TestFenwarpStorage::streamStatusFaults()
{
    QFETCH(uint32_t, fault);
    QFETCH(qint64, bytesOnDisk);
    SimSession sim(kCamera + "StreamStatus=" + QByteArray::number(fault) + "\n");
    SimCamera cam;
    cam.set(PERIOD, 20000);
    cam.set(PIX_DEPTH, 8);
    cam.set(REC_MODE, 0);
    cam.commit();
    ZqStreamRequest req = {};
    req.frames = 20;
    req.one = 1;
    req.folderCount = 1;
    snprintf(req.folders[0], sizeof req.folders[0], "%s", QFile::encodeName(sim.path("v")).constData());
    snprintf(req.basePath, sizeof req.basePath, "/s/");
    CallbackLog log;
    QCOMPARE(ZqStreamToDisk(cam.handle, 1, &req, &CallbackLog::stream, &log), int(ZQ_OK));
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 20, 0, nullptr, 1, nullptr), int(ZQ_OK));
    QVERIFY(log.waitFor([](auto& e) { return !e.empty() && e.back().values[3] != 0; }));
    QCOMPARE(log.snapshot().back().values[3], fault);
    QFileInfo file(sim.path("v/s/Img.raw"));
    QCOMPARE(file.exists() ? file.size() : qint64(-1), bytesOnDisk);
}

QTEST_GUILESS_MAIN(TestFenwarpStorage)
#include "tst_FenwarpStorage.moc"
