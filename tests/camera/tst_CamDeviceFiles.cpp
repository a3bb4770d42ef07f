// Acquisition folders and the frame files of a download, against the
// simulated SDK.

#include "CamDevice.h"

#include "../FullDisk.h"
#include "../fenwarp/SimSession.h"
#include "CamDeviceProbe.h"
#include "Utilities.h"

#include <QtTest>

namespace {

// An 8-bit mono camera. The raw tests rely on one byte per pixel, so Width, Height and Depth here
// must agree with kFrameBytes.
const QByteArray kMono = "[Camera1]\nModel=27\nColor=0\nSerial=500\nWidth=256\nHeight=64\n"
                         "Depth=8\nMaxFps=100000\nMemoryMB=64\n";
// A camera whose compressed frames are H.264. It ends with a newline, so a test can append another
// setting to the same section, as sixReadAttempts does.
const QByteArray kStream = "[Camera1]\nModel=41\nColor=1\nSerial=41\nWidth=256\nHeight=64\n"
                           "Depth=8\nMaxFps=100000\nMemoryMB=64\n";
// A camera with the JPEG option (option bit 6).
const QByteArray kJpeg = "[Camera1]\nModel=27\nColor=0\nSerial=501\nOptions=0x40\nWidth=256\nHeight=64\n"
                         "Depth=8\nMaxFps=100000\nMemoryMB=64\n";
// 256 x 64 pixels at one byte each give 16384 bytes. It holds for the 8-bit raw frames only; a
// compressed frame carries its own length.
constexpr uint32_t kFrameBytes = 256 * 64;

// Copies the compressed frame last read into the raw buffer. The buffer begins with a 4-byte
// length in host byte order and the payload follows it, so this makes sense only after a
// successful readFrame of a compressed frame. The returned array owns its bytes and stays valid
// when the next read overwrites the buffer.
QByteArray payloadOf(const CamDevice& cam)
{
    uint32_t length = 0;
    memcpy(&length, cam.rawBuffer(), 4);
    return QByteArray(reinterpret_cast<const char*>(cam.rawBuffer()) + 4, int(length));
}

} // namespace

// QtTest calls init() before each test function, and again for each data row, so a test may leave
// folders or a changed data folder behind without disturbing the next one.
class TestCamDeviceFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void dateTimeFolderTakesSuffix();
    void namedFolders();
    void groupsStayInside();
    void safeComponent_data();
    void safeComponent();
    void creationFailureReported();
    void everyNameTaken();
    void namedSetBecomesRoot();
    void compressedLengthChecked();
    void rawDownload();
    void brocRawDownload();
    void streamDownload();
    void jpegFramesNamedByNumber();
    void streamOnFullDiskFails();
    void sixReadAttempts_data();
    void sixReadAttempts();

private:
    // One directory serves the whole run. init() empties it between tests, and it is deleted
    // together with the test object.
    QTemporaryDir root;
};

void TestCamDeviceFiles::init()
{
    QVERIFY(root.isValid());
    // This removes the directory itself along with its contents, so it has to be made again before
    // a test can use it.
    QDir(root.path()).removeRecursively();
    QDir().mkpath(root.path());
    // The data folder is static, shared by all CamDevice objects. It must be set back here because
    // creationFailureReported points it at a plain file.
    CamDevice::setDataFolder(root.path());
}

void TestCamDeviceFiles::dateTimeFolderTakesSuffix()
{
    // Folders made within one second get "(1)", "(2)", ...; a tick of the
    // clock in between starts afresh, so try again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The stamp is read before the call and compared again after it. If the two are equal, the
        // folder was named within the same second, and with the plain name, (1) and (2) taken the
        // next free name is (3).
        const QString stamp = dateTimeText();
        const QString plain = root.path() + QLatin1Char('/') + stamp;
        QDir().mkpath(plain);
        QDir().mkpath(plain + "(1)");
        QDir().mkpath(plain + "(2)");
        CamDevice cam;
        const bool made = cam.makeSaveFolder(QString(), QString(), true); // numbering ignored
        // The second changed, so the folder may carry another stamp. What this round left behind
        // does no harm: the next round works with a later stamp.
        if (dateTimeText() != stamp) continue;
        QVERIFY(made);
        QCOMPARE(cam.saveFolderPath(), plain + "(3)");
        QVERIFY(QFileInfo(plain + "(3)").isDir());
        QVERIFY(cam.saveNameText().isEmpty());
        return;
    }
    QFAIL("the clock kept ticking");
}

// Covers both ways of making a name unique. With numbering on, the suffix starts at _001 and goes
// up to the first free number; with it off, the plain name is tried first and (1) follows.
void TestCamDeviceFiles::namedFolders()
{
    CamDevice cam;
    QVERIFY(cam.makeSaveFolder(QString(), "Shot", true));
    QCOMPARE(cam.saveFolderPath(), root.path() + "/Shot_001");
    QVERIFY(cam.makeSaveFolder(QString(), "Shot", true));
    QCOMPARE(cam.saveFolderPath(), root.path() + "/Shot_002");
    QVERIFY(!QFileInfo::exists(root.path() + "/Shot")); // never the plain name
    QCOMPARE(cam.saveNameText(), QStringLiteral("Shot"));
    QVERIFY(cam.makeSaveFolder(QString(), "Take", false));
    QCOMPARE(cam.saveFolderPath(), root.path() + "/Take");
    QVERIFY(cam.makeSaveFolder(QString(), "Take", false));
    QCOMPARE(cam.saveFolderPath(), root.path() + "/Take(1)");
    // Trailing slashes of the group add no empty level. "Take" gets no suffix here although the
    // root already has one, because a name need only be free within its own parent folder.
    QVERIFY(cam.makeSaveFolder("Day//", "Take", false));
    QCOMPARE(cam.saveFolderPath(), root.path() + "/Day/Take");
}

void TestCamDeviceFiles::groupsStayInside()
{
    CamDevice cam;
    QVERIFY(cam.makeSaveFolder("../../etc", "../x", false));
    // The canonical path resolves links and dots, and is empty for a path that does not exist, so
    // the next check also proves that the folder was made. The root is resolved too, since the
    // temporary directory may itself lie behind a link.
    const QString made = QFileInfo(cam.saveFolderPath()).canonicalFilePath();
    QVERIFY2(made.startsWith(QFileInfo(root.path()).canonicalFilePath() + "/"), qPrintable(made));
    // The group is split at its slashes and each part is cleaned: ".." becomes "_", twice, and
    // "etc" stays. The name is a single component, so in "../x" both the dots and the slash are
    // replaced, giving "__x".
    QCOMPARE(cam.saveFolderPath(), root.path() + "/_/_/etc/__x");
    QCOMPARE(cam.saveNameText(), QStringLiteral("__x"));
}

// Each separator, colon or control character turns into one underscore, and so does a pair of
// dots, wherever it stands. An empty name also becomes "_", so a component is never blank. Letters
// outside Latin are kept.
void TestCamDeviceFiles::safeComponent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    QTest::newRow("plain") << "KXV Colour A"
                           << "KXV Colour A";
    QTest::newRow("separator") << "cam/1"
                               << "cam_1";
    QTest::newRow("back slash") << "cam\\1"
                                << "cam_1";
    QTest::newRow("drive") << "C:"
                           << "C_";
    QTest::newRow("parent") << ".."
                            << "_";
    QTest::newRow("parent inside") << "a..b"
                                   << "a_b";
    QTest::newRow("dot") << "."
                         << "_";
    QTest::newRow("empty") << ""
                           << "_";
    QTest::newRow("control character") << QString("a") + QChar(1) + "b"
                                       << "a_b";
    QTest::newRow("non-Latin") << QString::fromUtf8("録画") << QString::fromUtf8("録画");
}

void TestCamDeviceFiles::safeComponent()
{
    QFETCH(QString, name);
    QFETCH(QString, safe);
    QCOMPARE(CamDevice::safeFolderComponent(name), safe);
}

void TestCamDeviceFiles::creationFailureReported()
{
    // A regular file stands where the data folder should be, so no folder can be made below it.
    QFile blocker(root.path() + "/file");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CamDevice::setDataFolder(blocker.fileName());
    CamDevice cam;
    QVERIFY(!cam.makeSaveFolder(QString(), "Shot", false));
    QCOMPARE(cam.saveFolderPath(), blocker.fileName() + "/Shot"); // the name is kept
}

void TestCamDeviceFiles::everyNameTaken()
{
    // Uses up both suffix ranges: _001 to _999 for the numbered name, and the plain name with (1)
    // to (255) for the other. The search must then end in failure instead of reusing a folder.
    QDir dir(root.path());
    for (int n = 1; n <= 999; ++n)
        dir.mkdir(QStringLiteral("Shot_%1").arg(n, 3, 10, QLatin1Char('0')));
    dir.mkdir("Take");
    for (int n = 1; n <= 255; ++n)
        dir.mkdir(QStringLiteral("Take(%1)").arg(n));
    CamDevice cam;
    QVERIFY(!cam.makeSaveFolder(QString(), "Shot", true));
    QVERIFY(!cam.makeSaveFolder(QString(), "Take", false));
    QVERIFY(cam.saveFolderPath().isEmpty()); // nothing of someone else's
    // 999 numbered folders plus "Take" and its 255 copies make 1255. An unchanged count shows that
    // the two failed calls created nothing.
    QCOMPARE(QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 999 + 256);
}

void TestCamDeviceFiles::namedSetBecomesRoot()
{
    // Both cameras take the data folder before the set is made, so the restore through b at the
    // end leads back to the root and not to Set_001.
    CamDeviceProbe a, b;
    a.takeDataFolder();
    b.takeDataFolder();
    a.makeSaveFolderNamed(QString(), "Set", true);
    QCOMPARE(CamDevice::sharedDataFolder(), root.path() + "/Set_001");
    // b names no set of its own, yet its folder lands in the one made through a, because the data
    // folder is shared. The slash in the camera's name must not open another level.
    QVERIFY(b.makeSaveFolder(QString(), "Cam/B", false));
    QCOMPARE(b.saveFolderPath(), root.path() + "/Set_001/Cam_B");
    b.restoreDataFolder();
    QCOMPARE(CamDevice::sharedDataFolder(), root.path());
}

void TestCamDeviceFiles::compressedLengthChecked()
{
    CamDeviceProbe cam;
    // Eight elements of two bytes. The length field uses four bytes, which leaves 12 for the
    // payload: 13 is the first length that must be refused and 12 the largest that fits.
    cam.rawFrame.assign(8, 0); // 16 bytes
    QFile file(root.path() + "/out.bin");
    QVERIFY(file.open(QIODevice::WriteOnly));
    const uint32_t tooLong = 13;
    memcpy(cam.rawFrame.data(), &tooLong, 4);
    QCOMPARE(cam.writeCompressedPayload(file), int(ZQ_ERR_BUFFER));
    // Read as a signed 32-bit number this is -16, which would slip through a signed comparison
    // with the space left.
    const uint32_t huge = 0xFFFFFFF0u;
    memcpy(cam.rawFrame.data(), &huge, 4);
    QCOMPARE(cam.writeCompressedPayload(file), int(ZQ_ERR_BUFFER));
    // A payload of no bytes counts as an error too, so an empty frame does not pass as saved.
    const uint32_t empty = 0;
    memcpy(cam.rawFrame.data(), &empty, 4);
    QCOMPARE(cam.writeCompressedPayload(file), int(ZQ_ERR_BUFFER));
    const uint32_t fits = 12;
    memcpy(cam.rawFrame.data(), &fits, 4);
    // Byte 15 is the last of the buffer and byte 11 of the payload (4 + 11), so finding it in the
    // file proves that the copy starts after the length and runs to the end.
    reinterpret_cast<uint8_t*>(cam.rawFrame.data())[15] = 0xAB;
    QCOMPARE(cam.writeCompressedPayload(file), 0);
    file.close();
    const QByteArray written = readFile(file.fileName());
    // The file stayed open through the three refused calls, so a size of exactly 12 also shows
    // that they wrote nothing.
    QCOMPARE(written.size(), 12);
    QCOMPARE(uint8_t(written.at(11)), uint8_t(0xAB));
}

void TestCamDeviceFiles::rawDownload()
{
    // Declared before the camera: locals are destroyed in reverse order, so the camera goes first
    // and the simulated session outlives it.
    SimSession sim(kMono);
    CamDevice::setDataFolder(root.path());
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    const uint32_t n = 10;
    QVERIFY(cam.recordPlain(n));
    // The reference is gathered through readFrame before anything is saved, so the file is
    // compared with what the camera delivers frame by frame.
    QByteArray expected;
    for (uint32_t p = 0; p < n; ++p) {
        QCOMPARE(cam.readFrame(p), 0);
        expected += QByteArray(reinterpret_cast<const char*>(cam.rawBuffer()), int(kFrameBytes));
    }
    QVERIFY(cam.makeSaveFolder(QString(), "Raw", false));
    for (uint32_t p = 0; p < n; ++p) {
        const int result = cam.saveImage(p, p, n, 0, 0);
        QCOMPARE(result, 0);
    }
    // After saving, the path ends in the stem of the files and no longer names just the folder.
    // The last argument of saveImage picks the letter: 0 gives ImgA here, 1 gives ImgB in the JPEG
    // test.
    QCOMPARE(cam.saveFolderPath(), root.path() + "/Raw/ImgA");
    QCOMPARE(readFile(root.path() + "/Raw/ImgA.raw"), expected);
    QVERIFY(readFile(root.path() + "/Raw/rawfile.xml").contains("<ImgFileName>ImgA.raw"));
}

void TestCamDeviceFiles::brocRawDownload()
{
    SimSession sim(kMono);
    CamDevice::setDataFolder(root.path());
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setParameter(ZQP_PERIOD, 20000);
    cam.setParameter(ZQP_REC_MODE, 2);
    // 60 frames in sections of 20 need three triggers, the count of the loop below. These numbers,
    // and the 60 and 5 passed to startRecording, have to change together.
    cam.setParameter(ZQP_FRAMES, 60);
    cam.setParameter(ZQP_PRE_TRIG, 5);
    cam.setParameter(ZQP_BROC_LEN, 20);
    cam.refreshSettings();
    cam.loadStoredSegments(false, false, true);
    QCOMPARE(cam.startRecording(cam.segmentStartAddress(), 60, 5, nullptr, 1, nullptr), 0);
    for (int s = 0; s < 3; ++s) {
        QTest::qWait(3);
        QCOMPARE(cam.trigger(), 0);
        QTest::qWait(3);
    }
    QCOMPARE(cam.waitUntilIdle(3000), 1);
    QCOMPARE(cam.preparePlayback(true), 0);
    const uint32_t n = cam.playbackFrames();
    QCOMPARE(n, 60u);
    QByteArray expected;
    for (uint32_t p = 0; p < n; ++p) {
        QCOMPARE(cam.readFrame(p), 0);
        expected += QByteArray(reinterpret_cast<const char*>(cam.rawBuffer()), int(kFrameBytes));
    }
    // Each section's frames come from the section's own address.
    QVERIFY(cam.makeSaveFolder(QString(), "Broc", false));
    for (uint32_t p = 0; p < n; ++p)
        QCOMPARE(cam.saveImage(p, p, n, 0, 0), 0);
    QCOMPARE(readFile(root.path() + "/Broc/ImgA.raw"), expected);
}

void TestCamDeviceFiles::streamDownload()
{
    SimSession sim(kStream);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    const uint32_t n = 5;
    QVERIFY(cam.recordPlain(n));
    QByteArray expected;
    for (uint32_t p = 0; p < n; ++p) {
        QCOMPARE(cam.readFrame(p), 0);
        const QByteArray payload = payloadOf(cam);
        // The length is given because the start code begins with zero bytes; as a plain C string
        // it would be empty, and every payload would match.
        QVERIFY(payload.startsWith(QByteArray("\0\0\0\1", 4))); // an H.264 access unit each
        expected += payload;
    }
    QVERIFY(cam.makeSaveFolder(QString(), "Stream", false));
    for (uint32_t p = 0; p < n; ++p) {
        QCOMPARE(cam.saveImage(p, p, n, CamDevice::kFormatCompressed, 0), 0);
        // All access units go into one file, which stays open between calls. With n = 5 it is open
        // after frames 0 to 3 and closed by the call for frame 4.
        QCOMPARE(cam.hasOpenFrameFile(), p + 1 < n);
    }
    // The file holds the payloads back to back, without their 4-byte lengths.
    QCOMPARE(readFile(root.path() + "/Stream/ImgA.264"), expected);
    QCOMPARE(QDir(root.path() + "/Stream").entryList(QDir::Files).size(), 1);
}

void TestCamDeviceFiles::jpegFramesNamedByNumber()
{
    SimSession sim(kJpeg);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    const uint32_t n = 3;
    QVERIFY(cam.recordPlain(n));
    // JPEG is switched on only after the recording, which was made without it; the refresh has to
    // come before the first save.
    QCOMPARE(cam.setParameter(ZQP_JPEG, 1), 0);
    QCOMPARE(cam.refreshSettings(), 0);
    QVERIFY(cam.makeSaveFolder(QString(), "Jpeg", false));
    for (uint32_t p = 0; p < n; ++p) {
        QCOMPARE(cam.saveImage(p, p, n, CamDevice::kFormatCompressed, 1), 0);
        QVERIFY(!cam.hasOpenFrameFile()); // one file per frame
    }
    QCOMPARE(cam.saveFolderPath(), root.path() + "/Jpeg/ImgB");
    // Reads the frame again so that the raw buffer surely holds frame 2, the one whose number is
    // in the file name checked below.
    QCOMPARE(cam.readFrame(2), 0);
    QVERIFY(payloadOf(cam).startsWith("\xFF\xD8")); // a JPEG picture, not empty
    QCOMPARE(readFile(root.path() + "/Jpeg/ImgB000002.jpg"), payloadOf(cam));
    QCOMPARE(QDir(root.path() + "/Jpeg").entryList(QDir::Files).size(), 3);
}

void TestCamDeviceFiles::streamOnFullDiskFails()
{
    SimSession sim(kStream);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    const uint32_t n = 3;
    QVERIFY(cam.recordPlain(n));
    QVERIFY(cam.makeSaveFolder(QString(), "Full", false));
    bool failed = false;
    {
        // A disk that takes less than one access unit.
        FullDisk disk(100);
        QVERIFY(disk.active());
        // The test does not fix which save fails, since buffered output may report a full disk
        // only on a later write or on closing. It stops at the first error.
        for (uint32_t p = 0; p < n && !failed; ++p)
            failed = cam.saveImage(p, p, n, CamDevice::kFormatCompressed, 0) != 0;
    }
    QVERIFY(failed);
    QVERIFY(!cam.hasOpenFrameFile());
    // No stream of nothing, and no part of one, is left.
    QCOMPARE(QDir(root.path() + "/Full").entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestCamDeviceFiles::sixReadAttempts_data()
{
    QTest::addColumn<int>("failing");
    QTest::addColumn<int>("result");
    QTest::newRow("five failures") << 5 << 0;
    QTest::newRow("six failures") << 6 << int(ZQ_ERR_READ);
}

void TestCamDeviceFiles::sixReadAttempts()
{
    QFETCH(int, failing);
    QFETCH(int, result);
    // The simulated camera fails this many reads before one succeeds.
    SimSession sim(kStream + "FailingReads=" + QByteArray::number(failing) + "\n");
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setParameter(ZQP_REC_MODE, 0);
    cam.refreshSettings();
    cam.loadStoredSegments(false, false, true);
    QCOMPARE(cam.preparePlayback(false), 0);
    const QString trace = sim.path("trace.txt");
    // Tracing starts after playback is prepared, so reads made before this point are not counted.
    cam.setTrace(trace, 2);
    QVERIFY(cam.makeSaveFolder(QString(), "Reads", false));
    // The count is 2 although one frame is saved: frame 0 is then not the last, and a good save
    // must leave the stream open.
    const int got = cam.saveImage(0, 0, 2, CamDevice::kFormatCompressed, 0);
    QCOMPARE(got, result);
    // Six in both rows: five failures and a success, or six failures and then giving up.
    QCOMPARE(readFile(trace).count("ZqReadImage"), 6);
    // A frame that failed for good closes the stream with what it holds
    // (here nothing: no file); a good first frame keeps it open for the
    // next, and the stream takes its name when it is closed.
    QCOMPARE(cam.hasOpenFrameFile(), result == 0);
    QVERIFY(!QFileInfo::exists(root.path() + "/Reads/ImgA.264"));
    // This succeeds in the failing row as well, where no file is open: having nothing to finish is
    // no error.
    QVERIFY(cam.finishFrameFile());
    QCOMPARE(QFileInfo::exists(root.path() + "/Reads/ImgA.264"), result == 0);
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCamDeviceFiles)
#include "tst_CamDeviceFiles.moc"
