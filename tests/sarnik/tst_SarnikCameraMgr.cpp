// The viewer's camera manager against the simulated SDK: recordings made by
// a simulated camera and saved the way the SDK saves them are found under
// 0x10000, opened (two cameras as a pair) and read back frame by frame;
// cards in the reader list their recordings under 0x20000.

#include "SarnikCameraMgr.h"

#include "../camera/CamDeviceProbe.h"
#include "SarnikRecordings.h"
#include "../fenwarp/SimSession.h"
#include "CompressedFrameDecoder.h"
#include "LutSet.h"

#include <QtTest>

#include <vector>

#include <dlfcn.h>
#include <unistd.h>

// Lets a descriptor travel through a QVariant, which is how enumerationFilter_data() hands its
// rows to QFETCH.
Q_DECLARE_METATYPE(CameraDescriptor)

namespace {

// While set, the SDK's enumeration answers only as the operation promises:
// a table too small is filled and the answer is 0, with no count of more.
bool g_plainEnumeration = false;

} // namespace

// Stands in front of the SDK's own for the whole test program.
extern "C" int ZqEnumerate(ZqDescriptor* table, uint32_t* count, uint32_t mask)
{
    using Enumerate = int (*)(ZqDescriptor*, uint32_t*, uint32_t);
    // RTLD_NEXT finds the next ZqEnumerate after this program's own in the search order. A plain
    // lookup by name could come back to this function and recurse. The static keeps the address
    // after the first call.
    static const auto sdk = reinterpret_cast<Enumerate>(dlsym(RTLD_NEXT, "ZqEnumerate"));
    // Kept before the call, because the SDK may overwrite the count with the number it would need.
    // That number is what the plain mode has to hide.
    const uint32_t capacity = count ? *count : 0;
    const int result = sdk(table, count, mask);
    // Just the "table too small" answer is rewritten, and just while the flag is set; success and
    // other errors pass through as they came.
    if (!g_plainEnumeration || result != ZQ_ERR_BUFFER) return result;
    *count = capacity;
    return ZQ_OK;
}

namespace {

// One byte a pixel makes a frame of 16384 bytes. The sizes repeat those written by cameraSection()
// and have to change with them.
constexpr uint32_t kW = 256, kH = 64;

QByteArray cameraSection(int index, uint32_t serial, const char* extra = "")
{
    // The extra lines come last, after the defaults. Tests that pass Color=1 or Depth=12 repeat a
    // key already given and count on the later value.
    return QByteArray("[Camera") + QByteArray::number(index) +
           "]\nModel=27\nColor=0\nWidth=256\nHeight=64\nDepth=8\nMaxFps=100000\nMemoryMB=64\n"
           "Serial=" +
           QByteArray::number(serial) + "\n" + extra;
}

// The two serials differ so that a frame's stamp tells which camera it came from.
const QByteArray kPair = cameraSection(1, 501) + cameraSection(2, 502);

// The simulated frame formula at (x, y), channel c, for rows below the stamp.
uint32_t expected(uint32_t x, uint32_t y, uint32_t c, uint32_t n, uint32_t s, uint32_t r)
{
    // For example x = 17, y = 33, channel 0 of frame 2 with serial 501 and r = 3 gives 17 + 33 + 8
    // + 0 + 501 + 111 = 670, and 670 % 256 = 158. A frame later the same pixel is 4 higher, so a
    // wrong frame number shows in the samples as well as in the stamp.
    return (x + y + 4 * n + 85 * c + s + 37 * r) % 256;
}

// A two-camera recording: A's and B's frames in one folder, one rawfile.xml
// with a block for each, and what the 3D view wrote after them.
void makePair(const QString& data, const QByteArray& userData)
{
    // The cameras record into separate folders first, because each recording writes a rawfile.xml
    // of its own and the second would collide with the first.
    const QString pair = data + "/pair", spare = data + "/spare";
    recordRawRecording(pair + "/ImgA", 8, 1);
    recordRawRecording(spare + "/ImgB", 8, 2);
    QVERIFY(QFile::rename(spare + "/ImgB.raw", pair + "/ImgB.raw"));
    QVERIFY(QFile::rename(spare + "/ImgB.cal", pair + "/ImgB.cal"));
    // Both blocks are read before the spare folder goes, since it holds the second. The order
    // matters: A's block, then B's, then the user data.
    const QByteArray xml =
        readFile(pair + "/rawfile.xml") + readFile(spare + "/rawfile.xml") + userData;
    QVERIFY(QDir(spare).removeRecursively());
    QFile f(pair + "/rawfile.xml");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(xml);
}

// A camera whose acceptance hangs on its model, sub-model and two firmware numbers alone. Rows
// that test another rule change a single field of the result.
CameraDescriptor descriptorOf(uint32_t model, uint32_t sub, uint32_t rev1, uint32_t rev2)
{
    CameraDescriptor d;
    d.modelCode = model;
    d.subModel = sub;
    d.firmware1 = rev1;
    d.firmware2 = rev2;
    d.interfaceType = 1;
    d.ipv4 = 0xC0A80064;
    d.hostIpv4 = 0xC0A80064; // answered on its own address: the address test passes
    d.mask = 0xFFFFFF00;
    return d;
}

} // namespace

// Most tests follow one path: a SimSession describes the cameras, a recording is made into a
// temporary folder or onto the simulated card, and a manager then enumerates, opens, prepares and
// reads it. Frames are checked by their stamp, whose words are frame number, serial and a number
// for the recording, and by expected() for the samples. The filter, point, view mode and path
// tests call static or free functions and need no session.
class TestSarnikCameraMgr : public QObject
{
    Q_OBJECT
private slots:
    void rawRecordingReadBack();
    void streamModelRecordingShowsItsSamples();
    void streamModelCardShowsItsPicture();
    void openByNameIgnoresCase();
    void commandLinePath_data();
    void commandLinePath();
    void twoCameraRecording_data();
    void twoCameraRecording();
    void cardListsItsRecordings();
    void monoOutput();
    void recordingLutPoints_data();
    void recordingLutPoints();
    void recordingFolder_data();
    void recordingFolder();
    void enumerationFilter_data();
    void enumerationFilter();
    void cameraAtPoint_data();
    void cameraAtPoint();
    void viewMode_data();
    void viewMode();
    void descriptorTable();
    void everyRecordingListed();
};

void TestSarnikCameraMgr::rawRecordingReadBack()
{
    SimSession sim(kPair);
    QTemporaryDir data;
    recordRawRecording(data.path() + "/shot1/ImgA", 8, 1);
    // Enumeration looks in this shared folder, not in one passed to it, so it is set before
    // enumerateCameras().
    CamDevice::setDataFolder(data.path());

    SarnikCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(SarnikCameraMgr::kRawRecordings), 1);
    QCOMPARE(mgr.descriptor(0)->nameBytes(), QByteArray("shot1"));
    QCOMPARE(mgr.descriptor(1), nullptr);
    QCOMPARE(mgr.openCamera(0), 0);
    QCOMPARE(mgr.cameraCount(), 1);
    // Preparing comes after opening, as it works on the opened cameras; one thing it leaves behind
    // is a zoom of 100.
    mgr.prepareRecordings(data.path());
    QCOMPARE(mgr.camera(0)->parameter(ZQP_IMG_ZOOM), 100u);
    uint32_t w = 0, h = 0;
    mgr.displaySize(w, h);
    QCOMPARE(w, kW);
    QCOMPARE(h, kH);

    std::vector<uint8_t> converted(kW * kH);
    uint32_t r = 0;
    for (uint32_t n = 0; n < 8; ++n) {
        QCOMPARE(mgr.readFrame(n), 0);
        const uint8_t* raw = mgr.rawBuffer();
        QCOMPARE(stampWord(raw, 8, 0), n);
        QCOMPARE(stampWord(raw, 8, 1), 501u);
        // Kept outside the loop because the display check further down still needs it for frame 7,
        // the last one read.
        r = stampWord(raw, 8, 2);
        // Row 0 is left out because the stamp lies there. The columns include both ends of a row,
        // where a wrong stride would show first.
        for (uint32_t y : {1u, 33u, 63u})
            for (uint32_t x : {0u, 17u, 255u})
                QCOMPARE(uint32_t(raw[y * kW + x]), expected(x, y, 0, n, 501, r));
        QCOMPARE(mgr.readFrame8(n, converted.data(), 8, 8, kW * kH), 0);
        QCOMPARE(uint32_t(converted[5 * kW + 9]), expected(9, 5, 0, n, 501, r));
    }
    mgr.convertToDisplay(true);
    const uint8_t* display = mgr.displayBuffer();
    // The display has three bytes a pixel, so column 3 of row 2 starts at (2 * 256 + 3) * 3 =
    // 1545.
    const size_t at = (2 * kW + 3) * 3;
    for (int c = 0; c < 3; ++c) // grey: the same byte three times
        QCOMPARE(uint32_t(display[at + c]), expected(3, 2, 0, 7, 501, r));

    // Playback order goes through the recording's oldest frame.
    QCOMPARE(mgr.camera()->preparePlayback(false), 0);
    QCOMPARE(mgr.readPlaybackFrame(3), 0);
    QCOMPARE(stampWord(mgr.rawBuffer(), 8, 0), 3u);
    // A failed read keeps what the buffer held.
    QVERIFY(mgr.readFrame(100) != 0);
    QCOMPARE(stampWord(mgr.rawBuffer(), 8, 0), 3u);

    // The SDK marks settings that differ from the recording's files (the
    // set-up above among them); a discard is committed, so the mark stays off
    // until the settings change again.
    mgr.discardSettingsChanges();
    QVERIFY(!mgr.anySettingsChanged());
    // The second refresh is the real test: it asks the SDK again, and the mark would return if the
    // discard had merely cleared the manager's own note of it.
    mgr.refreshSettings();
    QVERIFY(!mgr.anySettingsChanged());
    mgr.setParameterAll(ZQP_BRIGHTNESS, 40);
    mgr.refreshSettings();
    QVERIFY(mgr.anySettingsChanged());
    mgr.discardSettingsChanges();
    QVERIFY(!mgr.anySettingsChanged());
    mgr.closeCameras();
    QCOMPARE(mgr.cameraCount(), 0);
    QCOMPARE(mgr.camera(), nullptr);
}

// A stream model's camera with serial 0x10000: frame 5 of its raw file
// begins 05 00 00 00 00 00 01, which is also how a length and an H.264 start
// code begin.
const QByteArray kStreamModel = "[Camera1]\nModel=41\nColor=0\nWidth=256\nHeight=192\nDepth=8\n"
                                "MaxFps=100000\nMemoryMB=64\nSerial=65536\n";

void TestSarnikCameraMgr::streamModelRecordingShowsItsSamples()
{
    SimSession sim(kStreamModel);
    QTemporaryDir data;
    recordRawRecording(data.path() + "/stream/ImgA", 8, 1);
    SarnikCameraMgr mgr;
    QCOMPARE(mgr.openByName(data.path(), "stream"), 0);
    mgr.prepareRecordings(data.path());
    QCOMPARE(mgr.readFrame(5), 0);
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    const QByteArray head(reinterpret_cast<const char*>(mgr.rawBuffer()), 7);
    QCOMPARE(head, QByteArray("\x05\x00\x00\x00\x00\x00\x01", 7));
    mgr.convertToDisplay(true);
    uint32_t w = 0, h = 0;
    mgr.displaySize(w, h);
    // 256 * 192 samples, as many as in the raw frame, so raw and shown can be walked with one
    // index.
    QCOMPARE(w * h, 49152u);
    const uint8_t* raw = mgr.rawBuffer();
    const uint8_t* shown = mgr.displayBuffer();
    uint32_t lit = 0;
    for (uint32_t i = 0; i < w * h; ++i) {
        QCOMPARE(shown[3 * i], raw[i]);
        QCOMPARE(shown[3 * i + 2], raw[i]);
        lit += raw[i] != 0;
    }
    // The comparison above would also hold for two black pictures; more than half the samples must
    // be non-zero.
    QVERIFY(lit > w * h / 2);
}

// The same model's recording on a card is read from camera memory once
// loaded there: coded frames, shown as the picture they code.
void TestSarnikCameraMgr::streamModelCardShowsItsPicture()
{
    // The same model with a storage card added. The card's contents belong to the session, so what
    // the probe saves below is still there for the manager.
    SimSession sim(kStreamModel + "SsdMB=64\nCardInReader=1\nFirmware=220\n");
    {
        CamDeviceProbe cam;
        QCOMPARE(cam.openId(1), 0);
        recordFrames(cam, 8);
        // Frames 0 to 7 go to the start of the card, the whole of the recording made above.
        QCOMPARE(cam.saveToSsd(0, cam.banks.bankStart[0], 0, 7, nullptr, nullptr), 0);
    }
    SarnikCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(SarnikCameraMgr::kCards), 1);
    QCOMPARE(mgr.openCamera(0), 0);
    mgr.prepareCards();
    QCOMPARE(mgr.readFrame(5), 0);
    // The coded data starts four bytes in, after the length word.
    const uint8_t* payload = mgr.rawBuffer() + 4;
    QCOMPARE(CompressedFrameDecoder::kindOf(payload, 4), CompressedFrameDecoder::Kind::H264);
    mgr.convertToDisplay(true);
    uint32_t w = 0, h = 0;
    mgr.displaySize(w, h);
    // The scene's ramp rises by one a pixel along a row: within the coder's
    // loss, eight pixels on it is eight steps up (coded bytes shown as
    // samples would be anything).
    const uint8_t* shown = mgr.displayBuffer();
    uint32_t close = 0, total = 0;
    for (uint32_t y = 8; y < h; y += 16)
        for (uint32_t x = 8; x + 1 < w - 8; x += 8) {
            const int a = shown[3 * (y * w + x)], b = shown[3 * (y * w + x + 8)];
            // Samples wrap at 256, so the difference is taken modulo 256: from 250 to 2 is (2 -
            // 250 + 256) % 256 = 8, a rise and not a fall.
            const int step = (b - a + 256) % 256;
            close += step >= 4 && step <= 12;
            ++total;
        }
    // A quarter of the steps may miss, which leaves room for coding loss without letting unrelated
    // bytes through.
    QVERIFY2(close > total * 3 / 4, qPrintable(QString("%1 of %2").arg(close).arg(total)));
}

void TestSarnikCameraMgr::openByNameIgnoresCase()
{
    SimSession sim(kPair);
    QTemporaryDir data, other;
    // The two names differ in case alone, so the test needs a file system that keeps them apart.
    // They hold different cameras, and the serial then tells which one was opened.
    recordRawRecording(data.path() + "/Shot1/ImgA", 4, 2);
    recordRawRecording(data.path() + "/shot1/ImgA", 4, 1);
    // The shared folder points elsewhere on purpose: openByName() has to search the folder it is
    // given and put the shared one back, after a failure as after a success.
    CamDevice::setDataFolder(other.path());

    SarnikCameraMgr mgr;
    QCOMPARE(mgr.openByName(data.path(), "SHOT1"), 0);
    QCOMPARE(mgr.cameraCount(), 1);
    QCOMPARE(mgr.descriptorCount(), 1);
    QCOMPARE(mgr.camera()->serialNumber(), 502u); // the first the SDK reports
    QCOMPARE(CamDevice::sharedDataFolder(), other.path());
    QCOMPARE(mgr.openByName(data.path(), "shot2"), 1);
    QCOMPARE(CamDevice::sharedDataFolder(), other.path());
}

void TestSarnikCameraMgr::commandLinePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("below a folder") << "/data/shots/shot1" << "/data/shots" << "shot1";
    QTest::newRow("trailing slashes") << "/data/shot1//" << "/data" << "shot1";
    // With nothing but the root above it, the recording becomes its own folder and is named ".",
    // so the root itself is not searched.
    QTest::newRow("directly under the root") << "/shot1" << "/shot1" << ".";
    QTest::newRow("relative") << "shot1" << "." << "shot1";
    QTest::newRow("the root") << "/" << "." << "";
}

void TestSarnikCameraMgr::commandLinePath()
{
    QFETCH(QString, path);
    QString folder, name;
    SarnikCameraMgr::splitRecordingPath(path, folder, name);
    // QTEST compares with the column of that name in the current row, which saves a fetch for each
    // expected value.
    QTEST(folder, "folder");
    QTEST(name, "name");

    // A recording looked in itself opens as ".".
    if (name == ".") {
        SimSession sim(kPair);
        QTemporaryDir data;
        recordRawRecording(data.path() + "/ImgA", 4, 1);
        SarnikCameraMgr mgr;
        QCOMPARE(mgr.openByName(data.path(), name), 0);
        QCOMPARE(mgr.camera()->parameter(ZQP_FRAMES), 4u);
    }
}

void TestSarnikCameraMgr::twoCameraRecording_data()
{
    QTest::addColumn<QByteArray>("userData");
    QTest::addColumn<int>("mode");
    QTest::newRow("side by side A-B")
        << QByteArray("<UserData>\r\n  <ViewMode>8</ViewMode>\r\n</UserData>\r\n") << 8;
    QTest::newRow("side by side B-A")
        << QByteArray("<UserData>\r\n  <ViewMode>9</ViewMode>\r\n</UserData>\r\n") << 9;
    // Without user data the mode set before opening, 3, must survive the preparation.
    QTest::newRow("no view mode: unchanged") << QByteArray() << 3;
}

void TestSarnikCameraMgr::twoCameraRecording()
{
    QFETCH(QByteArray, userData);
    QFETCH(int, mode);
    SimSession sim(kPair);
    QTemporaryDir data;
    makePair(data.path(), userData);
    CamDevice::setDataFolder(data.path());

    SarnikCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(SarnikCameraMgr::kRawRecordings), 1);
    // A pair is listed as one recording, and this word tells that it holds two cameras.
    QCOMPARE(mgr.descriptor(0)->twoCameraWord(), 1u);
    mgr.setComposerMode(3);
    // One descriptor opens two cameras; the second carries the kSecondCamera bit in its id,
    // checked below.
    QCOMPARE(mgr.openStereoRecording(0), 0);
    QCOMPARE(mgr.cameraCount(), 2);
    QCOMPARE(mgr.camera(1)->descriptor().cameraId & SarnikCameraMgr::kSecondCamera,
             SarnikCameraMgr::kSecondCamera);
    mgr.prepareRecordings(data.path());
    QCOMPARE(mgr.composerMode(), mode);

    // Selection 2 reads both cameras and puts the frames together, so the manager's raw buffer is
    // the composer's, while each camera keeps its own frame.
    mgr.setSelection(2);
    QCOMPARE(mgr.readFrame(5), 0);
    QCOMPARE(stampWord(mgr.camera(0)->rawBuffer(), 8, 0), 5u);
    QCOMPARE(stampWord(mgr.camera(0)->rawBuffer(), 8, 1), 501u);
    QCOMPARE(stampWord(mgr.camera(1)->rawBuffer(), 8, 0), 5u);
    QCOMPARE(stampWord(mgr.camera(1)->rawBuffer(), 8, 1), 502u);
    QCOMPARE(mgr.rawBuffer(), mgr.stereoComposer().composed());
    std::vector<uint8_t> out(kW * kH);
    QCOMPARE(mgr.readFrame8(5, out.data(), 8, 8, uint32_t(out.size())), 0);
    // At half resolution the halves would shrink and hide the doubling: side by side the picture
    // is 2 * 256 = 512 wide, in mode 3 it stays 256.
    mgr.setHalfResolution(false);
    uint32_t w = 0, h = 0;
    mgr.displaySize(w, h);
    QCOMPARE(w, mode >= 8 ? 2 * kW : kW);
    QCOMPARE(h, kH);

    // The selection picks the camera that reads alone.
    mgr.setSelection(1);
    QCOMPARE(mgr.camera(), mgr.camera(1));
    QCOMPARE(mgr.readFrame(2), 0);
    QCOMPARE(mgr.rawBuffer(), mgr.camera(1)->rawBuffer());
    QCOMPARE(stampWord(mgr.rawBuffer(), 8, 1), 502u);
}

void TestSarnikCameraMgr::cardListsItsRecordings()
{
    SimSession sim(cameraSection(1, 601, "SsdMB=64\nCardInReader=1\nFirmware=220\n"));
    // Ten frames of 16384 bytes, 163840 in all. Slot i starts at i times this, so the recordings
    // lie end to end.
    const uint64_t length = 10ull * kW * kH;
    uint32_t firstOnCard = 0;
    {
        // Three recordings stored on the card out of address order.
        CamDeviceProbe cam;
        QCOMPARE(cam.openId(1), 0);
        for (uint64_t slot : {2, 0, 1}) {
            recordFrames(cam, 10);
            // The frame is read back from camera memory before it is saved, to learn the stamp of
            // this recording.
            QCOMPARE(cam.readFrameAt(cam.banks.bankStart[0], 0), 0);
            // The third stamp word differs between recordings. The one stored at address 0 is
            // noted, as that is the one the manager should load although it was made second.
            if (slot == 0) firstOnCard = stampWord(cam.rawBuffer(), 8, 2);
            QCOMPARE(cam.saveToSsd(slot * length, cam.banks.bankStart[0], 0, 9, nullptr, nullptr),
                     0);
        }
    }
    SarnikCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(SarnikCameraMgr::kCards), 1);
    QCOMPARE(mgr.descriptor(0)->interfaceType, 3u);
    QCOMPARE(mgr.openCamera(0), 0);
    mgr.prepareCards();
    CamDevice* card = mgr.camera();
    const SegmentBanks& banks = card->segmentBanks();
    QCOMPARE(banks.current, 1u);
    QCOMPARE(banks.currentBankCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // The banks come sorted by address, not in the order 2, 0, 1 in which they were saved.
        QCOMPARE(banks.at(1, i)->startAddress(), uint64_t(i) * length);
        QCOMPARE(banks.at(1, i)->settings.origin, kOriginStorage);
    }
    QCOMPARE(banks.selected[1], 0u);
    // The first in address order was brought into camera memory.
    for (uint32_t n : {0u, 9u}) {
        // First and last frame: both ends of the recording have to be in camera memory.
        QCOMPARE(mgr.readFrame(n), 0);
        QCOMPARE(stampWord(mgr.rawBuffer(), 8, 0), n);
        QCOMPARE(stampWord(mgr.rawBuffer(), 8, 1), 601u);
        QCOMPARE(stampWord(mgr.rawBuffer(), 8, 2), firstOnCard);
    }
}

void TestSarnikCameraMgr::monoOutput()
{
    SimSession sim(cameraSection(1, 701, "Color=1\n"));
    QTemporaryDir data;
    recordRawRecording(data.path() + "/colour/ImgA", 4, 1);
    CamDevice::setDataFolder(data.path());
    SarnikCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(SarnikCameraMgr::kRawRecordings), 1);
    QCOMPARE(mgr.openCamera(0), 0);
    mgr.prepareRecordings(data.path());
    // The same byte means two things. As colour, 257 is pixel 85, channel 2 of row 0; as a mosaic
    // it is pixel 1 of row 1. For frame 2 the formula gives 85 + 8 + 170 = 263 against 1 + 1 + 8 =
    // 10 before serial and recording are added, which differ modulo 256, so one sample tells the
    // formats apart.
    const size_t at = kW + 1; // row 1, pixel 1 of a mosaic; row 0 of colour
    QCOMPARE(mgr.readFrame(2), 0);
    const uint32_t r = stampWord(mgr.rawBuffer(), 24, 2);
    QCOMPARE(uint32_t(mgr.rawBuffer()[at]), expected(at / 3, 0, at % 3, 2, 701, r));
    mgr.setMonoOutput(true);
    QCOMPARE(mgr.readFrame(2), 0);
    QCOMPARE(uint32_t(mgr.rawBuffer()[at]), expected(1, 1, 0, 2, 701, r));
    mgr.setMonoOutput(false);
    // Switching back has to bring the colour layout again, so the setting is not a one-way change.
    QCOMPARE(mgr.readFrame(2), 0);
    QCOMPARE(uint32_t(mgr.rawBuffer()[at]), expected(at / 3, 0, at % 3, 2, 701, r));
}

void TestSarnikCameraMgr::recordingLutPoints_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<uint>("lastY");
    QTest::addColumn<bool>("taken");
    QTest::newRow("12-bit sensor") << 12 << 100u << true;
    QTest::newRow("16-bit sensor: a table of 4096") << 16 << 100u << true;
    QTest::newRow("a point past 100 %: the file's points stay") << 12 << 120u << false;
}

void TestSarnikCameraMgr::recordingLutPoints()
{
    QFETCH(int, depth);
    QFETCH(uint, lastY);
    QFETCH(bool, taken);
    SimSession sim(cameraSection(1, 801, "Depth=" + QByteArray::number(depth) + "\n"));
    QTemporaryDir data;
    {
        // The recording carries the user table and its points.
        CamDeviceProbe cam;
        QCOMPARE(cam.openId(1), 0);
        cam.setParameter(ZQP_LUT, 1);
        // A word packs two points as x, y, x, y from the lowest byte up: here (5, 6) and (25, 30).
        // The third word ends in lastY, which is how a row puts its last point past 100.
        cam.setParameter(ZQP_LUT_POINTS1, 5u | 6u << 8 | 25u << 16 | 30u << 24);
        cam.setParameter(ZQP_LUT_POINTS2, 45u | 50u << 8 | 65u << 16 | 70u << 24);
        cam.setParameter(ZQP_LUT_POINTS3, 85u | 88u << 8 | 99u << 16 | lastY << 24);
        recordFrames(cam, 2);
        QDir().mkpath(data.path() + "/lut");
        const uint64_t start = cam.banks.bankStart[0];
        // Frames are saved one call at a time, with the index given for the frame and for its
        // place among the two.
        for (uint32_t i = 0; i < 2; ++i)
            QCOMPARE(cam.saveToFile(data.path() + "/lut/ImgA", uint32_t(start), 0, i, i, 2), 0);
    }
    CamDevice::setDataFolder(data.path());
    SarnikCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(SarnikCameraMgr::kRawRecordings), 1);
    QCOMPARE(mgr.openCamera(0), 0);
    // Tracing is switched on before the preparation, since the SDK call looked for below happens
    // inside it.
    mgr.camera()->setTrace(data.path() + "/trace.txt", 1);
    mgr.prepareRecordings(data.path());
    QVERIFY(readFile(data.path() + "/trace.txt").contains("ZqLoadLut 4096 -> 0"));
    const uint32_t* curve = mgr.lutSet()->curve(LutSet::kUserSlot);
    // The curve keeps the six x values first and the six y values after them, so the packed pairs
    // are taken apart on the way in: (5, 6) goes to places 0 and 6.
    const uint32_t recorded[12] = {5, 25, 45, 65, 85, 99, 6, 30, 50, 70, 88, lastY};
    // A new set supplies the default points, which must remain when the recording's own are
    // refused.
    LutSet untouched;
    for (int i = 0; i < 12; ++i)
        QCOMPARE(curve[i], taken ? recorded[i] : untouched.curve(LutSet::kUserSlot)[i]);

    // New points go to the recording two per word and come back the same.
    const uint32_t points[12] = {10, 30, 50, 70, 80, 90, 20, 40, 60, 75, 85, 95};
    std::copy(points, points + 12, mgr.lutSet()->curve(LutSet::kUserSlot));
    // Writing into the curve changes the manager's copy alone; setLut() is what sends the points
    // to the camera.
    mgr.setLut(LutSet::kUserSlot);
    CamDevice* cam = mgr.camera();
    QCOMPARE(cam->parameter(ZQP_LUT), 1u);
    // The pairs are packed again: points[0] = 10 with points[6] = 20, then points[1] = 30 with
    // points[7] = 40.
    QCOMPARE(cam->parameter(ZQP_LUT_POINTS1), 10u | 20u << 8 | 30u << 16 | 40u << 24);
    QCOMPARE(cam->parameter(ZQP_LUT_POINTS3), 80u | 85u << 8 | 90u << 16 | 95u << 24);
    uint32_t x[6], y[6];
    QVERIFY(cam->readLutPoints(x, y, 6));
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(x[i], points[i]);
        QCOMPARE(y[i], points[6 + i]);
    }
}

void TestSarnikCameraMgr::enumerationFilter_data()
{
    QTest::addColumn<CameraDescriptor>("d");
    QTest::addColumn<bool>("accepted");
    CameraDescriptor raw = descriptorOf(0, 0, 0, 0);
    // For interface types 3 and 4, cards and recordings, zero model and firmware are accepted, so
    // those numbers do not count there.
    raw.interfaceType = 4;
    QTest::newRow("raw recording") << raw << true;
    CameraDescriptor card = descriptorOf(0, 0, 0, 0);
    card.interfaceType = 3;
    QTest::newRow("card") << card << true;
    QTest::newRow("model 50") << descriptorOf(50, 0, 0, 0) << true;
    QTest::newRow("model 43") << descriptorOf(43, 0, 0, 0) << true;
    CameraDescriptor sdi = descriptorOf(43, 0, 0, 0);
    // The row above is accepted with the same model and firmware, so this one option bit is what
    // turns the answer.
    sdi.optionBits = 0x200000;
    QTest::newRow("model 43 with SDI") << sdi << false;
    CameraDescriptor valid = descriptorOf(99, 0, 0, 0);
    valid.addressValid = 1;
    QTest::newRow("usable address") << valid << true;
    CameraDescriptor stray = descriptorOf(30, 0, 0, 0);
    // The host address differs from the camera's but agrees with it under the mask. Model 30
    // passes elsewhere in the table with the same firmware, so the refusal comes from the address.
    stray.hostIpv4 = 0xC0A80001;
    QTest::newRow("answered through another address of its net") << stray << false;
    // This row and the next differ by one in the first firmware number, 88 against 89, and so pin
    // the limit from both sides.
    QTest::newRow("model 9 sub-model 0, old") << descriptorOf(9, 0, 88, 109) << false;
    QTest::newRow("model 9 sub-model 0, new") << descriptorOf(9, 0, 89, 109) << true;
    QTest::newRow("model 9 sub-model 2") << descriptorOf(9, 2, 0, 0) << true;
    QTest::newRow("model 10 new enough") << descriptorOf(10, 0, 102, 125) << true;
    QTest::newRow("model 11 too old") << descriptorOf(11, 0, 102, 124) << false;
    QTest::newRow("model 18 sub-model 3") << descriptorOf(18, 3, 0, 0) << true;
    QTest::newRow("model 20 new enough") << descriptorOf(20, 0, 116, 153) << true;
    QTest::newRow("model 21 too old") << descriptorOf(21, 0, 119, 142) << false;
    // High firmware numbers do not help here: the model itself is refused, as is model 57 below.
    QTest::newRow("model 26") << descriptorOf(26, 0, 999, 999) << false;
    QTest::newRow("model 30") << descriptorOf(30, 0, 0, 0) << true;
    QTest::newRow("model 59") << descriptorOf(59, 0, 0, 0) << true;
    QTest::newRow("model 57") << descriptorOf(57, 0, 999, 999) << false;
}

void TestSarnikCameraMgr::enumerationFilter()
{
    QFETCH(CameraDescriptor, d);
    QFETCH(bool, accepted);
    QCOMPARE(SarnikCameraMgr::acceptsDescriptor(d), accepted);
}

void TestSarnikCameraMgr::cameraAtPoint_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("half");
    QTest::addColumn<QPoint>("in");
    QTest::addColumn<int>("camera");
    QTest::addColumn<QPoint>("out");
    // Frames of 100 x 50.
    QTest::newRow("B-A, left edge of the middle")
        << 9 << false << QPoint(99, 7) << 1 << QPoint(99, 7);
    QTest::newRow("B-A, the middle") << 9 << false << QPoint(100, 7) << 0 << QPoint(0, 7);
    QTest::newRow("A-B, right half") << 8 << false << QPoint(150, 7) << 1 << QPoint(50, 7);
    // Half resolution halves a frame's share to 50 columns, so column 60 is 60 - 50 = 10 in the
    // second camera; the later row does the same downwards, 30 - 25 = 5.
    QTest::newRow("A-B, half resolution") << 8 << true << QPoint(60, 7) << 1 << QPoint(10, 7);
    QTest::newRow("B over A, top") << 7 << false << QPoint(3, 49) << 1 << QPoint(3, 49);
    QTest::newRow("B over A, bottom") << 7 << false << QPoint(3, 50) << 0 << QPoint(3, 0);
    QTest::newRow("A over B, half resolution") << 6 << true << QPoint(3, 30) << 1 << QPoint(3, 5);
    // The cameras overlap in this mode, so there is nothing to split: camera 0 is answered and the
    // point is returned as it came, even past the frame's size.
    QTest::newRow("anaglyph") << 2 << false << QPoint(150, 70) << 0 << QPoint(150, 70);
}

void TestSarnikCameraMgr::cameraAtPoint()
{
    QFETCH(int, mode);
    QFETCH(bool, half);
    QFETCH(QPoint, in);
    QFETCH(int, camera);
    QFETCH(QPoint, out);
    StereoComposer composer;
    composer.setFormat(100, 50, 8);
    composer.setMode(mode);
    composer.setHalfResolution(half);
    // The function overwrites both coordinates with those inside the camera's own frame, hence the
    // copies.
    int x = in.x(), y = in.y();
    QCOMPARE(stereoCameraAtPoint(composer, x, y), camera);
    QCOMPARE(QPoint(x, y), out);
}

void TestSarnikCameraMgr::viewMode_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("mode");
    QTest::newRow("one digit") << QByteArray(
                                      "<RawFile>\r\n</RawFile>\r\n<ViewMode>8</ViewMode>\r\n")
                               << true << 8;
    QTest::newRow("two digits") << QByteArray("<ViewMode>12</ViewMode>") << true << 12;
    QTest::newRow("three digits") << QByteArray("<ViewMode>123</ViewMode>") << false << -1;
    QTest::newRow("empty") << QByteArray("<ViewMode></ViewMode>") << false << -1;
    QTest::newRow("not a number") << QByteArray("<ViewMode>x</ViewMode>") << false << -1;
    QTest::newRow("no element") << QByteArray("<RawFile>\r\n</RawFile>\r\n") << false << -1;
    // The element starts at byte 8192, the first one beyond the part that is searched.
    QTest::newRow("past the first 8 KiB")
        << QByteArray(8192, ' ') + "<ViewMode>8</ViewMode>" << false << -1;
    QTest::newRow("no file") << QByteArray() << false << -1;
}

void TestSarnikCameraMgr::viewMode()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, found);
    QFETCH(int, mode);
    QTemporaryDir dir;
    // A row without text stands for a missing file, so none is written.
    if (!xml.isEmpty()) {
        QFile f(dir.filePath("rawfile.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    // Starting at -1 shows that a failed read leaves the caller's value alone, which is how a pair
    // without a view mode keeps the mode it had.
    int got = -1;
    QCOMPARE(SarnikCameraMgr::readViewMode(dir.path(), got), found);
    QCOMPARE(got, mode);
}

void TestSarnikCameraMgr::recordingFolder_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << QByteArray("shot1") << QString("/data/shot1");
    QTest::newRow("nested") << QByteArray("2026/shot1") << QString("/data/2026/shot1");
    QTest::newRow("upwards") << QByteArray("../etc") << QString();
    // The path is judged after its dots are resolved: "a/.." cancels out, and the ".." that
    // remains would leave the data folder. The refusal is an empty path.
    QTest::newRow("upwards inside") << QByteArray("a/../../etc") << QString();
    QTest::newRow("absolute") << QByteArray("/etc") << QString();
    QTest::newRow("the folder itself") << QByteArray(".") << QString("/data");
    QTest::newRow("dots inside") << QByteArray("./a/./b") << QString("/data/a/b");
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestSarnikCameraMgr::recordingFolder()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, folder);
    QCOMPARE(SarnikCameraMgr::recordingFolder("/data", name), folder);
}

void TestSarnikCameraMgr::descriptorTable()
{
    SimSession sim; // the built-in pair on the network
    SarnikCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0x10), 2);
    const uint32_t second = mgr.descriptor(1)->cameraId;
    // An index past the end is ignored and the table stays whole.
    mgr.removeDescriptor(5);
    QCOMPARE(mgr.descriptorCount(), 2);
    mgr.removeDescriptor(0);
    QCOMPARE(mgr.descriptorCount(), 1);
    // Removing a row moves the later ones down, so an index kept from before a removal may name
    // another camera.
    QCOMPARE(mgr.descriptor(0)->cameraId, second);
    QCOMPARE(mgr.descriptor(1), nullptr);
    mgr.removeDescriptor(0);
    mgr.removeDescriptor(0); // empty: nothing
    QCOMPARE(mgr.descriptorCount(), 0);
    QCOMPARE(mgr.openCamera(0), int(ZQ_ERR_ARGUMENT)); // no such descriptor
    QCOMPARE(mgr.cameraCount(), 0);
    QPoint p(3, 4);
    QCOMPARE(mgr.cameraAtPoint(p), nullptr);
}

void TestSarnikCameraMgr::everyRecordingListed()
{
    // More recordings than the first table the manager asks for; the newest
    // is the last the SDK reports. Listed, a recording says its name, its time
    // and the camera that recorded it.
    SimSession sim(kPair);
    QTemporaryDir data;
    recordRawRecording(data.path() + "/source/ImgA", 1, 1);
    const QString source = data.path() + "/source/";
    // The source folder would otherwise be listed as a recording too, and the count would be one
    // more than total.
    QVERIFY(QDir(source).rename("rawfile.xml", "rawfile.keep"));
    // The folders get times a minute apart starting a day ago, so the last, 299 minutes later, is
    // still in the past.
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-1);
    const int total = 300;
    for (int i = 0; i < total; ++i) {
        const QString folder = data.filePath(QString::asprintf("shot%03d", i));
        QVERIFY(QDir().mkpath(folder));
        for (const char* name : {"ImgA.raw", "ImgA.cal"})
            QCOMPARE(::link(QFile::encodeName(source + name).constData(),
                            QFile::encodeName(folder + "/" + name).constData()),
                     0);
        // This file is copied, not linked: a modification time belongs to the file behind the
        // links, so linked names would all end up with the last time set.
        QVERIFY(QFile::copy(source + "rawfile.keep", folder + "/rawfile.xml"));
        QFile xml(folder + "/rawfile.xml");
        QVERIFY(xml.open(QIODevice::ReadWrite));
        QVERIFY(xml.setFileTime(start.addSecs(60 * i), QFileDevice::FileModificationTime));
    }
    CamDevice::setDataFolder(data.path());

    SarnikCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(SarnikCameraMgr::kRawRecordings), total);
    int newest = -1;
    uint64_t newestTime = 0;
    for (int i = 0; i < total; ++i) {
        const CameraDescriptor* d = mgr.descriptor(i);
        // The recording's time comes in two halves, the upper 32 bits in usbVendor and the lower
        // in usbProduct.
        const uint64_t time = uint64_t(d->usbVendor) << 32 | d->usbProduct;
        if (time > newestTime) {
            newestTime = time;
            newest = i;
        }
    }
    // The newest lies beyond the first table, so finding it shows that the manager asked again
    // with a larger one.
    QVERIFY(newest >= SarnikCameraMgr::kFirstTable);
    const CameraDescriptor* listed = mgr.descriptor(newest);
    QCOMPARE(listed->nameBytes(), QByteArray("shot299"));
    QCOMPARE(listed->modelCode, 27u);
    QCOMPARE(listed->serial, 501u);
    QCOMPARE(mgr.openCamera(newest), 0);
    QCOMPARE(mgr.readFrame(0), 0);
    QCOMPARE(stampWord(mgr.rawBuffer(), 8, 1), 501u);
    mgr.closeCameras();

    // The listing needs no side file: one that is gone is found at open.
    QVERIFY(QFile::remove(data.filePath("shot000/ImgA.cal")));
    QCOMPARE(mgr.enumerateCameras(SarnikCameraMgr::kRawRecordings), total);
    int oldest = -1;
    for (int i = 0; i < total; ++i)
        if (mgr.descriptor(i)->nameBytes() == "shot000") oldest = i;
    QVERIFY(oldest >= 0);
    QCOMPARE(mgr.descriptor(oldest)->serial, 501u);
    QCOMPARE(mgr.openCamera(oldest), int(ZQ_ERR_IO));

    // An SDK that keeps only the operation's promise: a full table, the
    // first 256 recordings listed whole.
    g_plainEnumeration = true;
    const int plain = mgr.enumerateCameras(SarnikCameraMgr::kRawRecordings);
    // Cleared before the checks, because a failing QCOMPARE leaves the function at once and the
    // flag is shared by the whole program.
    g_plainEnumeration = false;
    QCOMPARE(plain, SarnikCameraMgr::kFirstTable);
    // The last row of the full table must be filled in like the others, not merely counted.
    QCOMPARE(mgr.descriptor(plain - 1)->serial, 501u);
}

// No widgets are used here, so the tests run on a core application and need no display.
QTEST_GUILESS_MAIN(TestSarnikCameraMgr)
#include "tst_SarnikCameraMgr.moc"
