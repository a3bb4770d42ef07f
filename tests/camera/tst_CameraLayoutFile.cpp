// Camera layout files: the byte layout, a round trip through the manager
// onto open cameras, files that are short, damaged or not ours, and which
// files fit the enumerated cameras.

#include "CameraLayoutFile.h"
#include "QKXVCameraMgr.h"

#include "../FullDisk.h"
#include "../fenwarp/SimSession.h"

#include <QtEndian>
#include <QtTest>

namespace {

// A layout file by hand: header words (count, selection, composer mode, sync
// mode, inverted flag), then `cameras` pairs of blocks with the serials given
// (the settings block's word 820 carries 1000 + k, so each can be told apart).
QByteArray layoutBytes(int count, const QList<uint32_t>& serials, int selection = 0,
                       int composer = 0, int sync = 0, int invert = 0,
                       const char* signature = "Cam-Cfg-File")
{
    // Zeroed first, so the bytes between the 12-character signature and the words at offset 32 are
    // defined. The count is written as given and need not match the number of serials, which lets
    // the tests build files that contradict themselves.
    char head[CameraLayoutFile::kHeaderBytes] = {};
    memcpy(head, signature, 12);
    const int words[5] = {count, selection, composer, sync, invert};
    // The five words are little-endian and sit at offsets 32, 36, 40, 44 and 48.
    for (int i = 0; i < 5; ++i)
        qToLittleEndian<qint32>(words[i], head + 32 + 4 * i);
    QByteArray bytes(head, sizeof head);
    for (int k = 0; k < serials.size(); ++k) {
        // Each camera takes two 2048-byte blocks, 4096 bytes together: the descriptor comes first,
        // then the settings, each padded with zeros.
        char blocks[2 * CameraLayoutFile::kBlockBytes] = {};
        CameraDescriptor desc;
        desc.serial = serials[k];
        memcpy(blocks, &desc, sizeof desc);
        char* s = blocks + CameraLayoutFile::kBlockBytes;
        qToLittleEndian<quint32>(1024, s);
        qToLittleEndian<quint32>(1000 + k, s + 820);
        bytes.append(blocks, sizeof blocks);
    }
    return bytes;
}

// A failing QVERIFY in here returns from this helper but not from the test that called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The tests work on two levels. readLayoutFile and writeLayoutFile are checked on raw bytes,
// including how they fail, while QKXVCameraMgr is checked for which of the values read it then
// adopts. Files built by layoutBytes give exact control over damage; the round trip uses files the
// manager saved itself.
class TestCameraLayoutFile : public QObject
{
    Q_OBJECT
private slots:
    void roundTripOntoOpenCameras();
    void damagedFiles_data();
    void damagedFiles();
    void oneCameraFileRestoresNoPairSettings();
    void headerValuesOutsideTheirRange();
    void matchingAndErasing();
    void fullDiskKeepsOldFile();
};

void TestCameraLayoutFile::roundTripOntoOpenCameras()
{
    SimSession sim;
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    QCOMPARE(mgr.openCameraPair(0, 1), 0);
    // The empty path configures the cameras without a layout file; the later call differs only in
    // passing one.
    QCOMPARE(mgr.configureCameras(false, false, true, 0, 0, 1, 1280, 720, QString()), 1);
    // The two cameras get different values, 20 and 21, so settings blocks written or restored in
    // swapped order would show.
    for (int i = 0; i < 2; ++i) {
        mgr.camera(i)->setParameter(ZQP_TRIGIN_DEB, 20 + i);
        QCOMPARE(mgr.camera(i)->refreshSettings(), 0);
    }
    mgr.registerRecordings(false); // the snapshot a layout stores
    mgr.setSelection(2);
    mgr.setComposerMode(5);
    mgr.setSyncMode(1, 1);
    const QString path = sim.path("Configuration.cfgfile");
    QVERIFY(mgr.saveLayout(path));

    const QByteArray bytes = readAll(path);
    // 256 header bytes and 4096 per camera make 8448.
    QCOMPARE(bytes.size(), 256 + 2 * 4096);
    QVERIFY(bytes.startsWith("Cam-Cfg-File"));
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 32), 2);
    // Camera A's settings block starts at 256 + 2048 = 2304. The settings fill its first 1024
    // bytes, and the rest must be zeros rather than leftover memory.
    QCOMPARE(bytes.mid(2304 + 1024, 1024), QByteArray(1024, '\0'));

    int count = 0;
    int header[4] = {-1, -1, -1, -1};
    CameraDescriptor descriptors[2];
    uint8_t settings[2 * 1024];
    QCOMPARE(readLayoutFile(path, count, header, descriptors, settings, 2), 0);
    QCOMPARE(count, 2);
    // The header array leaves out the count and holds selection, composer mode, sync mode and the
    // inverted flag, in that order.
    QCOMPARE(QList<int>({header[0], header[1], header[2], header[3]}), QList<int>({2, 5, 1, 1}));
    QCOMPARE(descriptors[1].serial, mgr.camera(1)->serialNumber());
    QCOMPARE(memcmp(&descriptors[0], &mgr.camera(0)->descriptor(), sizeof(CameraDescriptor)), 0);

    // Opened again, changed, then configured from the file: the file's
    // settings and pair arrangement come back.
    mgr.closeCameras();
    // Composer mode and trigger parameter are moved away from the saved values first; otherwise
    // the checks after configuring would pass even if nothing were restored.
    mgr.setComposerMode(0);
    QCOMPARE(mgr.openCameraPair(0, 1), 0);
    for (int i = 0; i < 2; ++i)
        mgr.camera(i)->setParameter(ZQP_TRIGIN_DEB, 3);
    QCOMPARE(mgr.configureCameras(false, false, true, 0, 0, 1, 1280, 720, path), 1);
    QCOMPARE(mgr.camera(0)->parameter(ZQP_TRIGIN_DEB), 20u);
    QCOMPARE(mgr.camera(1)->parameter(ZQP_TRIGIN_DEB), 21u);
    QCOMPARE(mgr.selection(), 2);
    QCOMPARE(mgr.composerMode(), 5);
    QCOMPARE(mgr.syncMode(), 1);
    QCOMPARE(mgr.invertMasterSyncOut(), 1);
    // The restored sync arrangement must also arrive in the cameras' own parameters: the sync
    // input on the second camera and the sync output on the first.
    QCOMPARE(mgr.camera(1)->parameter(ZQP_SYNCIN_CFG), 1u);
    QCOMPARE(mgr.camera(0)->parameter(ZQP_SYNCOUT_CFG), 1u);

    // A layout that cannot be written is not reported as saved.
    QVERIFY(!mgr.saveLayout(sim.path("no-such-folder/Configuration.cfgfile")));
    mgr.closeCameras();
}

void TestCameraLayoutFile::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("count");
    // A complete two-camera file that the cut rows shorten. Result -1 means the file was not
    // accepted at all; result 0 with a smaller count means a valid header followed by fewer whole
    // cameras than announced.
    const QByteArray two = layoutBytes(2, {11, 12}, 2, 3, 1, 0);
    QTest::newRow("empty file") << QByteArray() << 2 << -1 << 0;
    QTest::newRow("short header") << two.left(100) << 2 << -1 << 0;
    QTest::newRow("not a layout file")
        << layoutBytes(2, {11, 12}, 2, 3, 1, 0, "Not-A-Layout") << 2 << -1 << 0;
    QTest::newRow("header only") << two.left(256) << 2 << 0 << 0;
    // Camera A is whole. Of camera B, 3000 bytes remain: the full 2048-byte descriptor and 952
    // bytes of settings, short of the 1024 needed, so B is not counted.
    QTest::newRow("cut inside camera B") << two.left(256 + 4096 + 3000) << 2 << 0 << 1;
    QTest::newRow("cut inside camera A's settings") << two.left(256 + 3000) << 2 << 0 << 0;
    // The smallest limit wins: 5 announced and 5 present, but the caller has room for 2.
    QTest::newRow("count 5 read with max 2") << layoutBytes(5, {1, 2, 3, 4, 5}) << 2 << 0 << 2;
    QTest::newRow("count larger than the file") << layoutBytes(9, {1, 2}) << 2 << 0 << 2;
    QTest::newRow("negative count") << layoutBytes(-3, {1, 2}) << 2 << 0 << 0;
    QList<uint32_t> many;
    for (uint32_t k = 0; k < 40; ++k)
        many << k + 1;
    // The file holds 40 cameras and both the count and the caller's limit allow more, so the
    // reader's own limit of 32 decides.
    QTest::newRow("more cameras than the manager holds")
        << layoutBytes(0x7FFFFFFF, many) << 1000 << 0 << 32;
}

void TestCameraLayoutFile::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, max);
    QFETCH(int, result);
    QFETCH(int, count);
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.cfgfile");
    writeFile(path, bytes);

    // Guard entries past the 32 the reader may ever fill.
    std::vector<CameraDescriptor> descriptors(40);
    std::vector<uint8_t> settings(40 * 1024, 0xEE);
    int got = -7;
    int header[4] = {-1, -1, -1, -1};
    QCOMPARE(readLayoutFile(path, got, header, descriptors.data(), settings.data(), max), result);
    // A rejected file leaves the caller's count as it was, here -7; an accepted one sets it, even
    // to 0.
    QCOMPARE(got, result < 0 ? -7 : count);
    // This is the first settings byte after the 32nd entry.
    QCOMPARE(settings[32 * 1024], uint8_t(0xEE));
    // The words 1000, 1001 and so on prove that each settings block went to the entry of its own
    // camera.
    for (int k = 0; k < count; ++k)
        QCOMPARE(qFromLittleEndian<quint32>(settings.data() + k * 1024 + 820), 1000u + k);
    // The header values describe a pair, so with fewer than two whole cameras they are not handed
    // out.
    if (count < 2) QCOMPARE(header[0], -1);

    QKXVCameraMgr mgr;
    mgr.setSelection(1);
    mgr.setComposerMode(4);
    CameraDescriptor two[2];
    uint8_t blocks[2 * 1024];
    const int loaded = mgr.loadLayout(path, two, blocks, 2);
    // The manager returns 0 both for a rejected file and for one without a whole camera. The row
    // with 32 readable cameras gives 2 here, the limit passed in.
    QCOMPARE(loaded, result < 0 ? 0 : std::min(count, 2));
    if (result < 0) QCOMPARE(mgr.selection(), 1); // nothing applied
    // The rows that load two cameras carry composer mode 0, yet loading leaves the manager at 4.
    QCOMPARE(mgr.composerMode(), 4);
}

void TestCameraLayoutFile::oneCameraFileRestoresNoPairSettings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("one.cfgfile");
    writeFile(path, layoutBytes(1, {77}, 2, 6, 3, 1));
    QKXVCameraMgr mgr;
    mgr.setSelection(1);
    mgr.setComposerMode(2);
    int header[4] = {-1, -1, -1, -1};
    int count = 0;
    // Null descriptor and settings pointers are accepted when just the count is wanted.
    QCOMPARE(readLayoutFile(path, count, header, nullptr, nullptr, 2), 0);
    QCOMPARE(count, 1);
    QCOMPARE(header[0], -1);
    CameraDescriptor d[2];
    uint8_t s[2048];
    QCOMPARE(mgr.loadLayout(path, d, s, 2), 1);
    QCOMPARE(d[0].serial, 77u);
    // For a single camera the selection goes back from 1 to 0 and sync is off, whatever the file
    // says (2 and 3 here), while the composer mode keeps the manager's value.
    QCOMPARE(mgr.selection(), 0);
    QCOMPARE(mgr.composerMode(), 2);
    QCOMPARE(mgr.syncMode(), 0);
    QCOMPARE(mgr.invertMasterSyncOut(), 0);
}

void TestCameraLayoutFile::headerValuesOutsideTheirRange()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.cfgfile");
    // Selection 9, composer mode 44, sync mode 12 and inverted flag 5. Selection and sync mode
    // fall back to 0, the composer mode keeps the manager's 3, and a nonzero flag counts as 1.
    writeFile(path, layoutBytes(2, {1, 2}, 9, 44, 12, 5));
    QKXVCameraMgr mgr;
    mgr.setComposerMode(3);
    CameraDescriptor d[2];
    uint8_t s[2048];
    QCOMPARE(mgr.loadLayout(path, d, s, 2), 2);
    QCOMPARE(mgr.selection(), 0);
    QCOMPARE(mgr.composerMode(), 3);
    QCOMPARE(mgr.syncMode(), 0);
    QCOMPARE(mgr.invertMasterSyncOut(), 1);
}

void TestCameraLayoutFile::matchingAndErasing()
{
    SimSession sim; // serials 1203450001 and 1203450002
    QKXVCameraMgr mgr;
    const QString folder = sim.path("layouts");
    QVERIFY(QDir().mkpath(folder));
    // The serials are in the opposite order to the enumerated cameras, and the file still has to
    // match.
    writeFile(folder + "/both.cfgfile", layoutBytes(2, {1203450002, 1203450001}));
    writeFile(folder + "/onlyB.cfgfile", layoutBytes(1, {1203450002}));
    // One known serial is not enough: every camera in the file must be present, so 999 rules this
    // one out.
    writeFile(folder + "/stranger.cfgfile", layoutBytes(2, {999, 1203450002}));
    writeFile(folder + "/empty.cfgfile", layoutBytes(0, {}));
    writeFile(folder + "/short.cfgfile", QByteArray("Cam-Cfg-File"));
    writeFile(folder + "/notes.txt", QByteArray("keep me"));

    QStringList names{QStringLiteral("before")};
    QCOMPARE(mgr.matchingLayoutFiles(folder, names), 0); // nothing enumerated yet
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    QStringList unreadable;
    // The return value counts the files added, 2, while the list has 3 entries because "before" is
    // kept: names are appended.
    QCOMPARE(mgr.matchingLayoutFiles(folder, names, &unreadable), 2);
    // Sorted so that the check does not depend on the order in which the folder is listed.
    names.sort();
    QCOMPARE(names, (QStringList{"before", "both.cfgfile", "onlyB.cfgfile"}));
    unreadable.sort();
    // A file with no cameras is reported along with the one that is too short. The stranger file
    // is readable and simply does not fit, so it is in neither list.
    QCOMPARE(unreadable, (QStringList{"empty.cfgfile", "short.cfgfile"}));

    QStringList all;
    // Listing goes by file name alone, so the unreadable and the unsuitable files count as well.
    QCOMPARE(listLayoutFiles(folder, all), 5);
    QCOMPARE(mgr.layoutFileCameras(folder + "/both.cfgfile", nullptr, 2), 2);

    // Erasing takes all five layout files, matching or not, and leaves other files in the folder.
    mgr.eraseLayoutFiles(folder);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"notes.txt"});
}

void TestCameraLayoutFile::fullDiskKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Configuration.cfgfile");
    const int header[4] = {0, 0, 0, 0};
    CameraDescriptor desc[2] = {};
    std::vector<uint8_t> settings(2 * CameraLayoutFile::kSettingsBytes, 0x5A);
    QCOMPARE(writeLayoutFile(path, 1, header, desc, settings.data()), 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    {
        // Room for the 256-byte header and 100 bytes more, so writing fails inside the first
        // camera's data. The limit is confined to this scope and is gone when the file is read
        // again.
        FullDisk disk(CameraLayoutFile::kHeaderBytes + 100);
        // Without this check, a limit that failed to take effect would look like a fault in the
        // writer.
        QVERIFY(disk.active());
        QCOMPARE(writeLayoutFile(path, 2, header, desc, settings.data()), -1);
    }
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // The failed attempt must not leave a partly written second file beside the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

QTEST_GUILESS_MAIN(TestCameraLayoutFile)
#include "tst_CameraLayoutFile.moc"
