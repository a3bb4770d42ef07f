// The camera manager's acquisitions: arming, the pre-trigger readiness,
// trigger order of a master/slave pair, record ends reaching the GUI thread,
// the sync table and the rawfile.xml of a two-camera raw download.

#include "CameraCallbackTarget.h"
#include "QKXVCameraMgr.h"

#include "../fenwarp/SimSession.h"

#include <QtTest>

namespace {

// Mono 8-bit, 256 x 64 at a period of 20 us: a hundred frames take 2 ms.
QByteArray fastCamera(int n, int syncSource)
{
    // Camera n gets serial 700 + n and the name "cam" + n, so the sorted list keeps the order of
    // the sections: cam1 is camera A.
    QByteArray ini = QByteArray("[Camera") + QByteArray::number(n) + "]\nModel=27\nColor=0\n" +
                     "Serial=" + QByteArray::number(700 + n) + "\nName=cam" +
                     QByteArray::number(n) + "\nWidth=256\nHeight=64\nDepth=8\n" +
                     "MaxFps=100000\nMemoryMB=64\n";
    // Source 0 writes no line at all. The text always ends with a newline, so a caller can append
    // another section, or further keys that then belong to this camera.
    if (syncSource) ini += "SyncSource=" + QByteArray::number(syncSource) + "\n";
    return ini;
}

// The period is in nanoseconds: 20000 gives 50000 frames per second, 1000000 gives 1000. The
// values take effect with the refreshSettings() at the end. A failed QCOMPARE in here marks the
// test as failed but returns only from this helper.
void setRecording(CamDevice& cam, uint32_t periodNs, uint32_t frames, uint32_t pre)
{
    cam.setParameter(ZQP_PERIOD, periodNs);
    cam.setParameter(ZQP_PIX_DEPTH, 8);
    cam.setParameter(ZQP_REC_MODE, 1);
    cam.setParameter(ZQP_FRAMES, frames);
    cam.setParameter(ZQP_PRE_TRIG, pre);
    QCOMPARE(cam.refreshSettings(), 0);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so the checks on its content fail by
    // themselves.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The tests that use a camera make their own session and manager. The data folder and the
// suppression of notifications, however, are static in CamDevice and outlast a test, so a test
// that depends on one must set it itself.
class TestQKXVCameraMgrRecording : public QObject
{
    Q_OBJECT
private slots:
    void callbacksOnlyEmitOnTheirTarget();
    void slaveFirstAndRecordEndsOnTheGuiThread_data();
    void slaveFirstAndRecordEndsOnTheGuiThread();
    void preTriggerReadiness_data();
    void preTriggerReadiness();
    void preTriggerTimerRestartsAndFires();
    void syncModeTable_data();
    void syncModeTable();
    void detectMasterSlave();
    void twoCameraRawDownload();
    void rawFileReadIsBounded();
    void streamFolders_data();
    void streamFolders();
    void streamStopKeepsFoldersItDidNotMake();
    void playFromSsd_data();
    void playFromSsd();
    void ownFolderPerCamera();
};

void TestQKXVCameraMgrRecording::callbacksOnlyEmitOnTheirTarget()
{
    CameraCallbackTarget target;
    QObject stranger;
    auto* camera = reinterpret_cast<CamDevice*>(0x1234); // a value, never followed
    CallbackContext ours{&target, camera};
    // This target is a plain QObject of another class, so the callback has to check the type
    // before it emits.
    CallbackContext theirs{&stranger, camera};
    QSignalSpy ends(&target, &CameraCallbackTarget::recordEnd);
    QSignalSpy notes(&target, &CameraCallbackTarget::notification);
    QSignalSpy progress(&target, &CameraCallbackTarget::streamProgress);

    // Calls that must be dropped: no context, a context with a foreign target, no text, and a text
    // with an unknown tag.
    CameraCallbackTarget::recordEndCallback(nullptr);
    CameraCallbackTarget::recordEndCallback(&theirs);
    CameraCallbackTarget::sdkNotificationCallback(&ours, nullptr);
    CameraCallbackTarget::sdkNotificationCallback(&ours, "NOTATAG!");
    CameraCallbackTarget::streamProgressCallback(&theirs, 1, 2, 3, 4);
    // Counts cannot be negative, so a sum of 0 means that each of the three is 0.
    QCOMPARE(ends.count() + notes.count() + progress.count(), 0);

    CameraCallbackTarget::recordEndCallback(&ours);
    CameraCallbackTarget::sdkNotificationCallback(&ours, "DISCONNE_:192.168.0.101");
    CameraCallbackTarget::streamProgressCallback(&ours, 8, 1000, 900, 24);
    QCOMPARE(ends.count(), 1);
    QCOMPARE(ends.at(0).at(0).value<void*>(), static_cast<void*>(camera));
    QCOMPARE(notes.count(), 1);
    QCOMPARE(notes.at(0).at(2).toInt(), int(0xC0A80065));
    // Index 3 is the fourth number passed to the callback: this signal carries the numbers without
    // a camera in front of them.
    QCOMPARE(progress.at(0).at(3).toUInt(), 24u);

    // While the camera layer suppresses notifications (a sync test), none passes.
    CamDevice::setNotificationsSuppressed(true);
    CameraCallbackTarget::sdkNotificationCallback(&ours, "POSTTRIG");
    // Lifted before the comparison: a failed QCOMPARE leaves the function, and the static flag
    // would then silence the tests that follow.
    CamDevice::setNotificationsSuppressed(false);
    QCOMPARE(notes.count(), 1);
}

// SyncSource names the camera that a camera listens to. In the first row camera 2 listens to
// camera 1, which matches sync mode 1; the second row is the mirror image with mode 2.
void TestQKXVCameraMgrRecording::slaveFirstAndRecordEndsOnTheGuiThread_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("syncMode");
    QTest::addColumn<QList<int>>("order"); // camera indices, slave first
    QTest::newRow("A master, B slave")
        << fastCamera(1, 0) + fastCamera(2, 1) << 1 << QList<int>{1, 0};
    QTest::newRow("B master, A slave")
        << fastCamera(1, 2) + fastCamera(2, 0) << 2 << QList<int>{0, 1};
}

void TestQKXVCameraMgrRecording::slaveFirstAndRecordEndsOnTheGuiThread()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, syncMode);
    QFETCH(QList<int>, order);
    SimSession sim(ini);
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    QCOMPARE(mgr.openCameraPair(0, 1), 0);
    for (int i = 0; i < 2; ++i)
        setRecording(*mgr.camera(i), 20000, 100, 10);
    // The sync mode sets the sync parameters of both cameras, and the refresh after it hands them
    // over before anything is armed.
    mgr.setSyncMode(syncMode, 0);
    mgr.refreshSettings();

    CameraCallbackTarget target;
    int postTrigCode = 0;
    uint32_t ip = 0;
    // The codes are taken from the parser by their tags, so the test does not depend on their
    // numeric values.
    QVERIFY(CamDevice::parseCameraNotification("POSTTRIG", postTrigCode, ip));
    int preTrigCode = 0;
    QVERIFY(CamDevice::parseCameraNotification("PRE_TRIG", preTrigCode, ip));
    QList<int> armedOrder, triggerOrder, ended;
    QList<QThread*> threads;
    auto indexOf = [&](void* camera) {
        // An unknown pointer becomes -1, which makes the order comparisons fail instead of passing
        // unnoticed.
        return camera == mgr.camera(0) ? 0 : camera == mgr.camera(1) ? 1 : -1;
    };
    // With "this" as context object, a signal emitted on another thread is queued to the test's
    // thread. The lists are therefore changed on one thread only and need no lock.
    connect(&target, &CameraCallbackTarget::notification, this, [&](void* camera, int code, int) {
        if (code == preTrigCode) armedOrder << indexOf(camera);
        if (code == postTrigCode) triggerOrder << indexOf(camera);
    });
    connect(&target, &CameraCallbackTarget::recordEnd, this, [&](void* camera) {
        ended << indexOf(camera);
        threads << QThread::currentThread();
    });
    mgr.setNotificationCallback(&CameraCallbackTarget::sdkNotificationCallback, &target);

    QSignalSpy ready(&mgr, &QKXVCameraMgr::preTrigStatus);
    mgr.startRecording(&CameraCallbackTarget::recordEndCallback, 1, &target);
    // Filling 10 frames at 50000 per second takes 0.2 ms, so the status comes from inside
    // startRecording() and no waiting is needed.
    QCOMPARE(ready.count(), 1); // 10 frames at 50000 fps: ready at once
    QCOMPARE(ready.at(0).at(0).toInt(), 1);
    // The waiting macro runs the event loop, without which queued notifications would not arrive.
    QTRY_COMPARE_WITH_TIMEOUT(armedOrder.size(), 2, 5000);
    // The slave is armed before the master, so that it is already listening when the master starts
    // to give the sync.
    QCOMPARE(armedOrder, order);

    QCOMPARE(mgr.softwareTrigger(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 5000);
    QCOMPARE(triggerOrder, order);
    // Which camera finishes first is left open, so the ends are sorted; what counts is one end
    // from each camera.
    std::sort(ended.begin(), ended.end());
    QCOMPARE(ended, (QList<int>{0, 1}));
    for (QThread* t : threads)
        QCOMPARE(t, QThread::currentThread());

    mgr.stopAll();
    // busy starts as 1, so the 0 checked below must have come from the status call.
    uint32_t busy = 1, mode = 0;
    QCOMPARE(mgr.camera(0)->status(busy, mode), 0);
    QCOMPARE(busy, 0u);
    // Closed by hand while the callback target still exists: it was declared after the manager and
    // so is destroyed before it.
    mgr.closeCameras();
}

// A fill time up to 400 ms counts as ready at once. Above that the manager reports status 0 and
// waits for the fill time plus 100 ms: 401 gives 501.
void TestQKXVCameraMgrRecording::preTriggerReadiness_data()
{
    QTest::addColumn<uint>("pre");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<uint>("motionTrigger");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("intervalMs");
    // 1000 frames per second: the fill time in ms is the pre-trigger count.
    QTest::newRow("no pre-trigger") << 0u << 220 << 0u << 1 << 0;
    QTest::newRow("exactly 400 ms") << 400u << 220 << 0u << 1 << 0;
    QTest::newRow("401 ms") << 401u << 220 << 0u << 0 << 501;
    // The recording has 2000 frames, so here the pre-trigger takes up all of it: 2000 + 100 =
    // 2100.
    QTest::newRow("all pre-trigger") << 2000u << 220 << 1u << 0 << 2100;
    // Old firmware cannot motion-trigger a recording that is all pre-trigger.
    QTest::newRow("all pre-trigger, old firmware, motion trigger")
        << 2000u << 187 << 1u << 0 << 2099;
    // The rows with firmware 187 show that both conditions are needed. With motion trigger the
    // pre-trigger is cut by one frame, 1999 + 100 = 2099; without it all 2000 stay and the wait is
    // 2100.
    QTest::newRow("all pre-trigger, old firmware, no motion trigger")
        << 2000u << 187 << 0u << 0 << 2100;
}

void TestQKXVCameraMgrRecording::preTriggerReadiness()
{
    QFETCH(uint, pre);
    QFETCH(int, firmware);
    QFETCH(uint, motionTrigger);
    QFETCH(int, status);
    QFETCH(int, intervalMs);
    // The firmware line is appended to the text of camera 1 and so lands in its section.
    SimSession sim(fastCamera(1, 0) + "Firmware=" + QByteArray::number(firmware) + "\n");
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 1);
    QCOMPARE(mgr.openCamera(0), 0);
    // Set before setRecording(), whose refresh then takes it over together with the other values.
    mgr.camera(0)->setParameter(ZQP_MT_CFG, motionTrigger);
    setRecording(*mgr.camera(0), 1000000, 2000, pre);
    // Confirms what the table rests on: at 1000 frames per second one pre-trigger frame takes one
    // millisecond.
    QCOMPARE(mgr.camera(0)->frameRate(), 1000u);

    QSignalSpy ready(&mgr, &QKXVCameraMgr::preTrigStatus);
    mgr.startRecording(nullptr, 1, nullptr);
    // One status is emitted during startRecording() in either case: 1 for ready, 0 for "still
    // filling".
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(0).toInt(), status);
    QCOMPARE(mgr.isPreTriggerPending(), intervalMs > 0);
    if (intervalMs > 0) QCOMPARE(mgr.preTriggerInterval(), intervalMs);
    mgr.stopAll();
    // Stopping also cancels the wait, so no late "ready" can arrive for a recording that has
    // ended.
    QVERIFY(!mgr.isPreTriggerPending());
    mgr.closeCameras();
}

void TestQKXVCameraMgrRecording::preTriggerTimerRestartsAndFires()
{
    SimSession sim(fastCamera(1, 0));
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 1);
    QCOMPARE(mgr.openCamera(0), 0);
    CamDevice& cam = *mgr.camera(0);
    setRecording(cam, 1000000, 5000, 4000);
    QSignalSpy ready(&mgr, &QKXVCameraMgr::preTrigStatus);
    mgr.startRecording(nullptr, 1, nullptr);
    // 4000 frames at 1000 per second plus 100 ms.
    QCOMPARE(mgr.preTriggerInterval(), 4100);
    // Armed again with a shorter pre-trigger: the wait starts afresh from it.
    mgr.stopAll();
    setRecording(cam, 1000000, 5000, 450);
    mgr.startRecording(nullptr, 1, nullptr);
    QCOMPARE(mgr.preTriggerInterval(), 550);
    // Two reports so far, one for each start. Both pre-triggers, 4000 ms and 450 ms, lie above the
    // 400 ms limit, so neither was ready at once.
    QCOMPARE(ready.count(), 2);
    // The third report comes from the timer after 550 ms. The limit of 3000 ms is shorter than the
    // first wait of 4100 ms, so a timer still running on the old interval would fail here.
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 3, 3000);
    QCOMPARE(ready.at(2).at(0).toInt(), 1);
    mgr.stopAll();
    mgr.closeCameras();
}

// In modes 1 and 2 the slave's input becomes 1 and the invert flag goes to the master's output. In
// the rows with one setting for both cameras, invert is 1 in modes 3 and 7, yet both outputs stay
// 0.
void TestQKXVCameraMgrRecording::syncModeTable_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("invert");
    QTest::addColumn<QList<uint>>("expected"); // A in, A out, B in, B out
    QTest::newRow("free running") << 0 << 1 << QList<uint>{0, 0, 0, 0};
    QTest::newRow("A master") << 1 << 0 << QList<uint>{0, 0, 1, 0};
    QTest::newRow("A master, inverted output") << 1 << 1 << QList<uint>{0, 1, 1, 0};
    QTest::newRow("B master, inverted output") << 2 << 1 << QList<uint>{1, 0, 0, 1};
    QTest::newRow("both external") << 3 << 1 << QList<uint>{1, 0, 1, 0};
    QTest::newRow("both setting 2") << 4 << 0 << QList<uint>{2, 0, 2, 0};
    QTest::newRow("both setting 7") << 7 << 1 << QList<uint>{7, 0, 7, 0};
    // A number outside the table clears all four settings, as free running does, although
    // syncMode() still returns the number that was asked for.
    QTest::newRow("beyond the table") << 9 << 1 << QList<uint>{0, 0, 0, 0};
    QTest::newRow("negative") << -1 << 1 << QList<uint>{0, 0, 0, 0};
}

void TestQKXVCameraMgrRecording::syncModeTable()
{
    QFETCH(int, mode);
    QFETCH(int, invert);
    QFETCH(QList<uint>, expected);
    SimSession sim;
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    QCOMPARE(mgr.openCameraPair(0, 1), 0);
    mgr.setSyncMode(3, 0); // something to be overwritten
    // The four settings left by the previous call must all be replaced, including those that the
    // new mode wants at 0.
    mgr.setSyncMode(mode, invert);
    QCOMPARE(mgr.syncMode(), mode);
    const QList<uint> got{
        mgr.camera(0)->parameter(ZQP_SYNCIN_CFG), mgr.camera(0)->parameter(ZQP_SYNCOUT_CFG),
        mgr.camera(1)->parameter(ZQP_SYNCIN_CFG), mgr.camera(1)->parameter(ZQP_SYNCOUT_CFG)};
    QCOMPARE(got, expected);
    mgr.closeCameras();
}

void TestQKXVCameraMgrRecording::detectMasterSlave()
{
    // Camera B listens to camera A: A as master works, and the test leaves
    // both cameras' sync-in as it found them apart from the arrangement.
    SimSession sim(fastCamera(1, 0) + fastCamera(2, 1));
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    QCOMPARE(mgr.openCameraPair(0, 1), 0);
    for (int i = 0; i < 2; ++i)
        setRecording(*mgr.camera(i), 20000, 100, 10);
    // The result is the mode that worked, and the manager keeps it as its sync mode.
    QCOMPARE(mgr.detectMasterSlave(0), 1);
    QCOMPARE(mgr.syncMode(), 1);
    // The test recording uses the cameras themselves; afterwards the record length of 100 and the
    // pre-trigger of 10 must be back.
    QCOMPARE(mgr.camera(0)->parameter(ZQP_FRAMES), 100u);
    QCOMPARE(mgr.camera(1)->parameter(ZQP_PRE_TRIG), 10u);
    // B as master: A has no sync source, so its test recording never ends.
    QCOMPARE(mgr.checkMasterSlave(2), 0);
    // After a failed check the pair runs free again: mode 0 and both inputs at 0, so no camera is
    // left waiting for a sync that never comes.
    QCOMPARE(mgr.syncMode(), 0);
    QCOMPARE(mgr.camera(0)->parameter(ZQP_SYNCIN_CFG), 0u);
    QCOMPARE(mgr.camera(1)->parameter(ZQP_SYNCIN_CFG), 0u);
    mgr.closeCameras();
}

void TestQKXVCameraMgrRecording::twoCameraRawDownload()
{
    SimSession sim(fastCamera(1, 0) + fastCamera(2, 0));
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    QCOMPARE(mgr.openCameraPair(0, 1), 0);
    for (int i = 0; i < 2; ++i)
        setRecording(*mgr.camera(i), 20000, 100, 10);
    // The folder is shared by all cameras and must be set before makeSaveFolders(), which builds
    // the set's folder below it.
    CamDevice::setDataFolder(sim.path("download"));
    // The mode reappears as ViewMode 7 at the end of the finished description.
    mgr.setComposerMode(7);

    // One folder for the 3D set: camera A's raw frames, its rawfile.xml
    // kept, then camera B's frames beside them.
    QVERIFY(mgr.makeSaveFolders(QString(), QStringLiteral("Set"), false, true));
    CamDevice* a = mgr.camera(0);
    CamDevice* b = mgr.camera(1);
    // The last argument of makeSaveFolders() was true, so both cameras write into one folder. With
    // false each gets its own, as ownFolderPerCamera() shows.
    QCOMPARE(b->saveFolderPath(), a->saveFolderPath());
    // In these calls the third argument is 2 for the raw sets and 1 for the picture set, and the
    // last is the camera's place in the pair. After the second frame camera A's raw file and its
    // rawfile.xml are complete.
    QCOMPARE(a->saveImage(0, 0, 2, 0, 0), 0);
    QCOMPARE(a->saveImage(1, 1, 2, 0, 0), 0);
    const QString xml = sim.path("download/Set/rawfile.xml");
    QVERIFY(QFile::exists(xml));
    // Both cameras use the same name for their description, so camera A's must be taken into
    // memory before camera B writes its own. The file is removed in the same step.
    mgr.loadRawFileXml();
    // While camera B's frames are written no description names camera A alone.
    QVERIFY(!QFile::exists(xml));
    QCOMPARE(b->saveImage(0, 0, 2, 0, 1), 0);
    QCOMPARE(b->saveImage(1, 1, 2, 0, 1), 0);
    QVERIFY(readAll(xml).contains("ImgB.raw"));
    // Joins the two descriptions into one file: camera A's block first, then camera B's, then the
    // user data for the whole set.
    mgr.finishDownload(true);

    const QByteArray text = readAll(xml);
    const int fileA = text.indexOf("<ImgFileName>ImgA.raw");
    const int fileB = text.indexOf("<ImgFileName>ImgB.raw");
    const int user = text.indexOf("<UserData>");
    // indexOf() gives -1 when nothing is found, so with fileA at 0 or more, fileB > fileA also
    // proves that the second name is there.
    QVERIFY(fileA >= 0 && fileB > fileA);
    QCOMPARE(text.count("<RawFile>"), 2);
    QVERIFY(user > text.lastIndexOf("</RawFile>"));
    QVERIFY(text.endsWith("<UserData>\r\n  <ViewMode>7</ViewMode>\r\n</UserData>\r\n"));
    // The full list is compared, so a temporary file left behind would show up as well.
    QCOMPARE(QDir(sim.path("download/Set")).entryList(QDir::Files),
             (QStringList{"ImgA.cal", "ImgA.raw", "ImgB.cal", "ImgB.raw", "rawfile.xml"}));

    // A picture set of the pair holds pictures only, no raw description.
    QVERIFY(mgr.makeSaveFolders(QString(), QStringLiteral("Pictures"), false, true));
    // One picture from each camera gives the two files counted below. loadRawFileXml() is not
    // called, since a picture set has no description to join.
    QCOMPARE(a->saveImage(0, 0, 1, 1, 0), 0);
    QCOMPARE(b->saveImage(0, 0, 1, 1, 1), 0);
    mgr.finishDownload(true);
    QVERIFY(!QFile::exists(sim.path("download/Pictures/rawfile.xml")));
    QCOMPARE(QDir(sim.path("download/Pictures")).entryList(QDir::Files).size(), 2);

    // A raw set that failed on camera B leaves nothing behind.
    QVERIFY(mgr.makeSaveFolders(QString(), QStringLiteral("Failed"), false, true));
    QCOMPARE(a->saveImage(0, 0, 2, 0, 0), 0);
    QCOMPARE(a->saveImage(1, 1, 2, 0, 0), 0);
    mgr.loadRawFileXml();
    // Camera B delivers only one of its two frames before the set is given up.
    QCOMPARE(b->saveImage(0, 0, 2, 0, 1), 0);
    mgr.discardRawDownload(2);
    // The closing call still follows a discarded download, and must not bring the folder back by
    // writing a description into it.
    mgr.finishDownload(true);
    QVERIFY(!QFileInfo::exists(sim.path("download/Failed")));
    mgr.closeCameras();
}

void TestQKXVCameraMgrRecording::rawFileReadIsBounded()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("rawfile.xml"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is larger than the reader's limit, so the limit and not the end of the file decides
    // how much is read.
    f.write(QByteArray(10000, 'x'));
    f.close();
    // The 16 zero bytes behind the limit show whether the reader writes too far: the first of them
    // must still be zero afterwards.
    std::vector<char> buffer(QKXVCameraMgr::kRawFileBytes + 16, '\0');
    QString path = dir.filePath("ImgA");
    // The path goes in as the stem of an image and comes back as the rawfile.xml in the same
    // folder, which is why the calls need a variable and not a temporary.
    QCOMPARE(readRawFileBytes(path, buffer.data(), QKXVCameraMgr::kRawFileBytes),
             QKXVCameraMgr::kRawFileBytes);
    QCOMPARE(path, dir.filePath("rawfile.xml"));
    QCOMPARE(buffer[QKXVCameraMgr::kRawFileBytes], '\0');
    // A stem of another length is cut at its own "/", not four characters back.
    path = dir.filePath("Recording");
    QCOMPARE(readRawFileBytes(path, buffer.data(), 16), 16);
    QCOMPARE(path, dir.filePath("rawfile.xml"));
    QString missing = dir.filePath("none/ImgA");
    QCOMPARE(readRawFileBytes(missing, buffer.data(), 100), 0);
    // Without a separator there is no folder to look in; the result is 0 bytes, just as for a
    // folder that does not exist.
    QString noFolder = QStringLiteral("ImgA");
    QCOMPARE(readRawFileBytes(noFolder, buffer.data(), 100), 0);
}

// The second row would give "/Stream//" if a separator were simply added to the name. The last row
// checks that the root is formed even with no volume to write to.
void TestQKXVCameraMgrRecording::streamFolders_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<int>("volumes");
    QTest::newRow("plain folder") << QStringLiteral("/Stream") << 2;
    QTest::newRow("folder ending in a separator") << QStringLiteral("/Stream/") << 1;
    QTest::newRow("no volume") << QStringLiteral("/Stream") << 0;
}

void TestQKXVCameraMgrRecording::streamFolders()
{
    QFETCH(QString, folderName);
    QFETCH(int, volumes);
    SimSession sim(fastCamera(1, 0));
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 1);
    QCOMPARE(mgr.openCamera(0), 0);
    QStringList roots;
    for (int v = 0; v < volumes; ++v)
        roots << sim.path(QStringLiteral("vol%1").arg(v));
    CameraCallbackTarget target;
    const bool started = mgr.startStreamToDisk(&CameraCallbackTarget::streamProgressCallback, 10,
                                               roots, folderName, &target);
    const QString root = mgr.downloadRoot();
    // The root is the given folder with a further part below it and without a volume in front,
    // since the same root is used on each volume.
    QVERIFY(root.startsWith(QStringLiteral("/Stream/")));
    QVERIFY(!root.contains(QStringLiteral("//")));
    QCOMPARE(mgr.createdFolders().size(), volumes);
    for (const QString& folder : mgr.createdFolders())
        QVERIFY(QFileInfo(folder).isDir());
    // Whether the stream itself started is left open: the folders and the root are checked the
    // same way for either result.
    Q_UNUSED(started);
    // With true the stop removes the folders that were made for the stream, one on each volume.
    mgr.stopStreamToDisk(true);
    for (const QString& folder : mgr.createdFolders())
        QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(mgr.downloadRoot(), root); // kept for the caller to show
    mgr.closeCameras();
}

void TestQKXVCameraMgrRecording::streamStopKeepsFoldersItDidNotMake()
{
    SimSession sim(fastCamera(1, 0));
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 1);
    QCOMPARE(mgr.openCamera(0), 0);
    // An earlier stream's folders for this second and the next, with a
    // recording in each.
    const QString volume = sim.path("vol");
    const QDateTime now = QDateTime::currentDateTime();
    QStringList earlier;
    // The folder names have a resolution of one second, and the stream may start in the second
    // after this one. Both names are therefore prepared, so that the stream meets a folder that
    // already exists.
    for (int s = 0; s < 2; ++s) {
        const QDateTime t = now.addSecs(s);
        const QString folder =
            volume + "/Stream/" + t.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
        QVERIFY(QDir().mkpath(folder));
        QFile f(folder + "/Img.raw");
        QVERIFY(f.open(QIODevice::WriteOnly));
        earlier << folder;
    }
    CameraCallbackTarget target;
    mgr.startStreamToDisk(&CameraCallbackTarget::streamProgressCallback, 10, {volume},
                          QStringLiteral("/Stream"), &target);
    // value(0) gives an empty string for an empty list, so that case ends in the skip too instead
    // of an invalid access.
    if (!earlier.contains(mgr.createdFolders().value(0)))
        QSKIP("the clock passed two seconds; the folder names no longer meet");
    // The same call removes the folders in streamFolders(). Here the folder was there before the
    // stream and holds a recording, so it must stay.
    mgr.stopStreamToDisk(true);
    for (const QString& folder : earlier)
        QVERIFY(QFileInfo::exists(folder + "/Img.raw"));
    mgr.closeCameras();
}

// Bit 11 is 0x800, so 0x820 is the 0x20 of the other rows plus that bit. Models 30 and 59 need it,
// while model 56 plays without it.
void TestQKXVCameraMgrRecording::playFromSsd_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<uint>("options");
    QTest::addColumn<bool>("plays");
    QTest::newRow("model 30 without the option") << 30 << 0x20u << false;
    QTest::newRow("model 30 with bit 11") << 30 << 0x820u << true;
    QTest::newRow("model 59 without the option") << 59 << 0x20u << false;
    QTest::newRow("model 59 with bit 11") << 59 << 0x820u << true;
    QTest::newRow("model 56") << 56 << 0x20u << true;
}

void TestQKXVCameraMgrRecording::playFromSsd()
{
    QFETCH(int, model);
    QFETCH(uint, options);
    QFETCH(bool, plays);
    // The names "a" and "b" keep the sections in order, so the camera with the SSD is list entry
    // 1. The other one, model 27, has no SSD.
    SimSession sim("[Camera1]\nModel=27\nName=a\n[Camera2]\nName=b\nSsdMB=256\nModel=" +
                   QByteArray::number(model) + "\nOptions=" + QByteArray::number(options) + "\n");
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    QCOMPARE(mgr.openCamera(1), 0);
    QCOMPARE(mgr.playFromSsd(), plays);
    // One camera that cannot play from its card makes the pair unable to.
    QCOMPARE(mgr.openCameraPair(1, 0), 0);
    // The camera with the SSD now comes first in the pair, so a check of camera A alone would
    // wrongly answer yes in the rows where it can play.
    QVERIFY(!mgr.playFromSsd());
    mgr.closeCameras();
}

void TestQKXVCameraMgrRecording::ownFolderPerCamera()
{
    SimSession sim(fastCamera(1, 0) + fastCamera(2, 0));
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    QCOMPARE(mgr.openCameraPair(0, 1), 0);
    const QString download = sim.path("download");
    CamDevice::setDataFolder(download);
    QVERIFY(mgr.makeSaveFolders(QString(), QStringLiteral("Run"), false, false));
    // With separate folders each camera gets a subfolder of the set that carries its camera name.
    QCOMPARE(mgr.camera(0)->saveFolderPath(), download + "/Run/cam1");
    QCOMPARE(mgr.camera(1)->saveFolderPath(), download + "/Run/cam2");
    QVERIFY(QFileInfo(download + "/Run/cam2").isDir());
    // Done without a set: every camera gets the download folder back.
    mgr.finishDownload(false);
    // The set had moved the cameras to their own folders; without this step the next download
    // would end up below "Run".
    QCOMPARE(CamDevice::sharedDataFolder(), download);
    mgr.closeCameras();
}

// This macro defines main(), so each of the two test files has to be built as a program of its
// own.
QTEST_GUILESS_MAIN(TestQKXVCameraMgrRecording)
#include "tst_QKXVCameraMgrRecording.moc"
