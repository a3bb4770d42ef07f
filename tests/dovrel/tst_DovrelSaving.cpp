// Dovrel's saving and loading against the simulated cameras: the save bar's
// raw, compressed and card saves land on disk and on the card frame for
// frame, a card segment comes back into camera memory, the after-acquisition
// actions run, and the options, information and card dialogs act on the
// application and the cameras.

#include "../FullDisk.h"
#include "../Screenshots.h"
#include "CamLabel.h"
#include "CameraDescriptor.h"
#include "CameraParameters.h"
#include "MainWindow.h"
#include "OptionsDlg.h"
#include "QBtnToolbar.h"
#include "QDVApplication.h"
#include "QInfoDlg.h"
#include "QMultiCameraMgr.h"
#include "QPlaybackBar.h"
#include "QPlaybackSlider.h"
#include "QSaveBtnToolbar.h"
#include "SDCardDlg.h"
#include "SettingsBlock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <QtTest>

namespace {

// Camera 1 records raw frames; camera 2 delivers compressed frames, offers
// them for download and has an SD card; camera 3 plays out on its SDI output
// (and plays back inside itself) and has an SD card too.
const QByteArray kCamerasOneTwo = "[Camera1]\nModel=30\nInterface=7\nSerial=1203450031\nWidth=256\nHeight=64\n"
                                  "Depth=8\nMemoryMB=64\n"
                                  "[Camera2]\nModel=41\nOptions=0x60\nInterface=7\nSerial=1203450032\nWidth=256\n"
                                  "Height=64\nDepth=8\nMemoryMB=64\nSsdMB=256\n";
const QByteArray kCameraThree = "[Camera3]\nModel=43\nOptions=0x200060\nVideoOutput=1\nVideoPlayback=1\n"
                                "Interface=7\nSerial=1203450033\nWidth=256\nHeight=64\nDepth=8\nMemoryMB=64\n"
                                "SsdMB=256\n";

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QPushButton* button(QWidget* parent, const char* name)
{
    return parent->findChild<QPushButton*>(QString::fromLatin1(name));
}


// Two cameras of different memory: A holds fewer frames of a record time
// than B, and A alone has a video output.
const char* const kUnequalPair = KXV_TEST_SOURCE_DIR "/../../scripts/sim/dovrel-unequal-memory.ini";

// One frame of a mono 8-bit camera as the simulated sensor makes it: the
// identity (frame number, serial, recording) in the first twelve samples of
// row 0, (x + y + 4n + s + 37r) mod 256 at every other pixel. Empty when the
// frame is that one; otherwise where it is not.
QString sensorFrameMismatch(const uchar* p, int w, int h, uint32_t n, uint32_t serial, uint32_t recording)
{
    uint32_t id[3];
    memcpy(id, p, sizeof id);
    if (id[0] != n || id[1] != serial || id[2] != recording)
        return QStringLiteral("identity %1/%2/%3, expected frame %4 of serial %5, recording %6")
            .arg(id[0]).arg(id[1]).arg(id[2]).arg(n).arg(serial).arg(recording);
    for (int y = 0; y < h; ++y)
        for (int x = y == 0 ? 12 : 0; x < w; ++x) {
            const uint32_t v = (uint32_t(x) + uint32_t(y) + 4 * n + serial + 37 * recording) & 0xFF;
            if (p[size_t(y) * size_t(w) + size_t(x)] != v)
                return QStringLiteral("frame %1: pixel (%2, %3) is %4, not %5")
                    .arg(n).arg(x).arg(y).arg(p[size_t(y) * size_t(w) + size_t(x)]).arg(v);
        }
    return QString();
}

QString xmlValue(const QByteArray& xml, const char* tag)
{
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(tag)));
    return re.match(QString::fromLatin1(xml)).captured(1);
}

} // namespace

class tst_DovrelSaving : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rawSaveWritesTheMarkedFrames_data();
    void rawSaveWritesTheMarkedFrames();
    void unequalPairSavesEachCamerasFrames_data();
    void unequalPairSavesEachCamerasFrames();
    void unequalPairPlaysOutWhereItCan();
    void failedSaveNamesTheComputer();
    void compressedCardSaveAndLoadBack();
    void sdiOutputRunsUntilTheCameraIsIdle();
    void sdiCameraSavesPlaysAndSavesAgain();
    void pairReopenReturnsToTheRecording();
    void afterAcquisitionActions_data();
    void afterAcquisitionActions();
    void restoredCameraKeepsItsState();
    void reopenReturnsToTheKeptRecording();
    void optionsDialogReachesTheApplication();
    void informationDialogEdits_data();
    void informationDialogEdits();
    void informationDialogFromTheTile();
    void cardDialogUsageAndEmptyCard();

private:
    void writeCameras(const QByteArray& extra = QByteArray());
    // Opens tile `tile` alone and records once; the window ends in state 1.
    // armedMs: how long the cameras record before the trigger (long enough
    // fills the pre-trigger part of the ring).
    bool openAndRecord(MainWindow& w, int tile, int armedMs = 0);
    // Opens the unequal pair (the window made with FENWARP_SIM_CONFIG naming
    // it) and records with camera B's record time at the whole of B's
    // memory, more than camera A holds; camera A is shown.
    bool recordUnequalPair(MainWindow& w);
    QString newestSaveFolder() const;

    QTemporaryDir m_dir;
    QStringList m_messages;
};

void tst_DovrelSaving::initTestCase()
{
    QVERIFY(m_dir.isValid());
    MainWindow::setFrameSettleMs(0);
    MainWindow::setMessageAnswerer([this](const QString& text, int) {
        m_messages << text;
        return int(QMessageBox::No);
    });
}

void tst_DovrelSaving::init()
{
    writeCameras();
    m_messages.clear();
    dvApp->setAfterAcqOption(0);
}

void tst_DovrelSaving::cleanup()
{
    MainWindow::setDialogRunner(nullptr);
    QDir(dvApp->downloadFolder()).removeRecursively();
    QDir().mkpath(dvApp->downloadFolder());
}

void tst_DovrelSaving::writeCameras(const QByteArray& extra)
{
    const QString path = m_dir.filePath(QStringLiteral("cameras.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The extra keys are camera 2's.
    file.write(kCamerasOneTwo + extra + kCameraThree);
    file.close();
    qputenv("FENWARP_SIM_CONFIG", QFile::encodeName(path));
}

bool tst_DovrelSaving::openAndRecord(MainWindow& w, int tile, int armedMs)
{
    w.OnEnumerateCameras();
    if (!w.tile(tile))
        return false;
    emit w.tile(tile)->clicked();
    if (w.cameraState() != 3)
        return false;
    if (armedMs > 0)
        QTest::qWait(armedMs);
    w.OnTrigger();
    return QTest::qWaitFor([&] { return w.recordEndCount() == 1 && w.cameraState() == 1; }, 10000)
           && w.tab() == 1;
}

QString tst_DovrelSaving::newestSaveFolder() const
{
    const QFileInfoList folders =
        QDir(dvApp->downloadFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time);
    return folders.isEmpty() ? QString() : folders.first().filePath();
}

void tst_DovrelSaving::rawSaveWritesTheMarkedFrames_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stop");
    QTest::newRow("three frames") << 1 << 3;
    QTest::newRow("one frame") << 2 << 2;
}

void tst_DovrelSaving::rawSaveWritesTheMarkedFrames()
{
    QFETCH(int, start);
    QFETCH(int, stop);
    MainWindow w;
    w.show();
    QVERIFY(openAndRecord(w, 0));
    CamDevice* camera = w.cameraManager().camera(0);
    QVERIFY(w.stopMarker() >= stop);

    // What the buttons offer follows the camera: raw only.
    QSaveBtnToolbar* bar = w.saveBar();
    QVERIFY(button(bar, "raw")->isEnabled());
    QVERIFY(!button(bar, "compressed")->isEnabled());
    QVERIFY(!button(bar, "card")->isEnabled());
    QVERIFY(!button(bar, "sdi")->isEnabled());

    // The frames as the colour camera delivers them raw, unzoomed: 3 x 8
    // bits a pixel.
    QByteArray expected;
    const uint32_t zoom = camera->parameter(ZQP_IMG_ZOOM);
    camera->setParameter(ZQP_IMG_ZOOM, 100);
    camera->setImageFormatRaw(0);
    camera->refreshSettings();
    for (int p = start; p <= stop; ++p) {
        QCOMPARE(camera->readFrame(uint32_t(p)), 0);
        expected += QByteArray(reinterpret_cast<const char*>(camera->rawBuffer()), 256 * 64 * 3);
    }
    camera->setImageFormat8();
    camera->setParameter(ZQP_IMG_ZOOM, zoom);
    camera->refreshSettings();
    // The user drags the slider's markers.
    QPlaybackSlider* slider = w.findChild<QPlaybackSlider*>();
    emit slider->startValueChanged(start);
    emit slider->stopValueChanged(stop);
    QCOMPARE(w.startMarker(), start);
    QCOMPARE(w.stopMarker(), stop);
    button(bar, "raw")->click();

    const QString folder = newestSaveFolder();
    QVERIFY(!folder.isEmpty());
    QCOMPARE(readFile(folder + QStringLiteral("/ImgA.raw")), expected);
    QCOMPARE(w.statusLabelText(), QStringLiteral("Images in memory"));
    QCOMPARE(w.currentFrame(), start);
    QCOMPARE(camera->parameter(ZQP_IMG_ZOOM), zoom);
    QVERIFY(button(bar, "raw")->isEnabled());
}

bool tst_DovrelSaving::recordUnequalPair(MainWindow& w)
{
    w.OnEnumerateCameras();
    if (w.tileCount() != 2)
        return false;
    w.tile(1)->findChild<QPushButton*>(QStringLiteral("select"))->setChecked(true);
    emit w.tile(0)->clicked();
    if (w.cameraManager().cameraCount() != 2 || w.cameraState() != 3)
        return false;
    // Camera B's whole record time, a tenth of it before the trigger: sent
    // to both cameras, camera A keeps what its memory holds.
    w.selectCamera(true);
    if (w.cameraManager().currentCamera() != 1)
        return false;
    w.OnRecordConfiguration(2, 500, 50);
    // Camera A shown: camera B, which records longer, ends last.
    w.selectCamera(true);
    // Long enough for the frames before the trigger (hundreds of frames at
    // the pair's rate; the simulated cameras count frames by the clock).
    QTest::qWait(500);
    w.OnTrigger();
    return QTest::qWaitFor([&] { return w.recordEndCount() == 2 && w.cameraState() == 1; }, 15000);
}

void tst_DovrelSaving::unequalPairSavesEachCamerasFrames_data()
{
    QTest::addColumn<int>("camera");
    QTest::addColumn<int>("format");
    QTest::newRow("A raw") << 0 << 0;
    QTest::newRow("B raw") << 1 << 0;
    QTest::newRow("A jpg") << 0 << 100;
    QTest::newRow("B jpg") << 1 << 100;
}

// Each camera of a pair that holds different lengths of one recording saves
// its own frames, each once, with the side files that describe them; the
// markers follow the camera shown.
void tst_DovrelSaving::unequalPairSavesEachCamerasFrames()
{
    QFETCH(int, camera);
    QFETCH(int, format);
    qputenv("FENWARP_SIM_CONFIG", kUnequalPair);
    MainWindow w;
    w.show();
    QVERIFY(recordUnequalPair(w));
    CamDevice* a = w.cameraManager().camera(0);
    CamDevice* b = w.cameraManager().camera(1);
    const int heldA = int(a->parameter(ZQP_FRAMES)), heldB = int(b->parameter(ZQP_FRAMES));
    QVERIFY2(heldA > 2 && heldA < heldB, qPrintable(QStringLiteral("A %1, B %2").arg(heldA).arg(heldB)));
    // The range is the shown camera's recording, whichever camera ended
    // last, and follows the selection both ways.
    QCOMPARE(w.cameraManager().currentCamera(), 0);
    QCOMPARE(w.stopMarker(), heldA - 1);
    for (int shown : {1, 0, camera}) {
        if (w.cameraManager().currentCamera() != shown)
            w.selectCamera(true);
        QCOMPARE(w.startMarker(), 0);
        QCOMPARE(w.stopMarker(), (shown == 0 ? heldA : heldB) - 1);
    }
    CamDevice* cam = w.cameraManager().camera(camera);
    const int held = camera == 0 ? heldA : heldB;
    const uint32_t serial = cam->descriptor().serial;
    uint32_t roiX = 0, roiY = 0, width = 0, height = 0;
    cam->roi(roiX, roiY, width, height);

    button(w.saveBar(), format == 0 ? "raw" : "compressed")->click();
    QCOMPARE(w.statusLabelText(), QStringLiteral("Images in memory"));
    const QString stem = newestSaveFolder() + QStringLiteral("/Img") + QChar(QLatin1Char('A' + camera));
    const qsizetype frameBytes = qsizetype(width) * height;
    QVERIFY(frameBytes > 0);

    // Frame i of the save is the camera's frame n0 + i of one recording: no
    // frame twice, none of the other camera's length.
    uint32_t first = 0, recording = 0;
    if (format == 0) {
        const QByteArray raw = readFile(stem + QStringLiteral(".raw"));
        QCOMPARE(raw.size(), held * frameBytes);
        const auto* p = reinterpret_cast<const uchar*>(raw.constData());
        memcpy(&first, p, 4);
        memcpy(&recording, p + 8, 4);
        QVERIFY(recording >= 1);
        for (int i = 0; i < held; ++i) {
            const QString why = sensorFrameMismatch(p + i * frameBytes, int(width), int(height), first + uint32_t(i),
                                                    serial, recording);
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("saved frame %1: %2").arg(i).arg(why)));
        }
        // Described as this camera's recording of that length.
        const QByteArray xml = readFile(QFileInfo(stem).path() + QStringLiteral("/rawfile.xml"));
        const QString name = QFileInfo(stem).fileName();
        QCOMPARE(xmlValue(xml, "ImgFileName"), name + QStringLiteral(".raw"));
        QCOMPARE(xmlValue(xml, "CalFileName"), name + QStringLiteral(".cal"));
        QCOMPARE(xmlValue(xml, "FrameCount").toInt(), held);
        QCOMPARE(xmlValue(xml, "FrameSize").toLongLong(), qint64(frameBytes));
        QCOMPARE(xmlValue(xml, "PreTrigger").toInt(), int(cam->parameter(ZQP_PRE_TRIG)));
        QCOMPARE(xmlValue(xml, "CameraSerial").toUInt(), serial);
        const QByteArray cal = readFile(stem + QStringLiteral(".cal"));
        QVERIFY(cal.size() >= int(8 + sizeof(CameraDescriptor) + sizeof(SettingsBlock)));
        QCOMPARE(cal.left(8), QByteArray("KXVCAL01"));
        CameraDescriptor d;
        memcpy(&d, cal.constData() + 8, sizeof d);
        QCOMPARE(d.serial, serial);
        SettingsBlock block;
        memcpy(&block, cal.constData() + 8 + sizeof d, sizeof block);
        QCOMPARE(int(block.frames), held);
    } else {
        const QRegularExpression comment(QStringLiteral("KXV frame (\\d+) serial (\\d+) recording (\\d+)"));
        for (int i = 0; i <= held; ++i) {
            const QString path = stem + QStringLiteral("%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
            if (i == held) {
                QVERIFY2(!QFile::exists(path), "a frame past the camera's recording");
                break;
            }
            const QByteArray jpeg = readFile(path);
            QVERIFY2(jpeg.startsWith("\xFF\xD8"), qPrintable(path));
            const QImage image = QImage::fromData(jpeg, "JPG");
            QCOMPARE(image.size(), QSize(int(width), int(height)));
            const QRegularExpressionMatch m = comment.match(QString::fromLatin1(jpeg.constData(), jpeg.size()));
            QVERIFY2(m.hasMatch(), qPrintable(path));
            if (i == 0) {
                first = m.captured(1).toUInt();
                recording = m.captured(3).toUInt();
                QVERIFY(recording >= 1);
            }
            QCOMPARE(m.captured(1).toUInt(), first + uint32_t(i));
            QCOMPARE(m.captured(2).toUInt(), serial);
            QCOMPARE(m.captured(3).toUInt(), recording);
        }
    }
}

// Camera B has no video output: the play-out runs on camera A alone, of the
// marked frames.
void tst_DovrelSaving::unequalPairPlaysOutWhereItCan()
{
    qputenv("FENWARP_SIM_CONFIG", kUnequalPair);
    MainWindow w;
    w.show();
    QVERIFY(recordUnequalPair(w));
    QVERIFY(w.cameraManager().camera(0)->hasVideoOutput());
    QVERIFY(!w.cameraManager().camera(1)->hasVideoOutput());
    // The save bar offers what the camera shown has.
    QPushButton* sdi = button(w.saveBar(), "sdi");
    w.selectCamera(true);
    QVERIFY(!sdi->isEnabled());
    w.selectCamera(true);
    QVERIFY(sdi->isEnabled());

    // Frames 5 to 20 of the recording: the camera is told the places of its
    // ring that hold them (frame k of a recording lies at place k mod length).
    CamDevice* a = w.cameraManager().camera(0);
    const int held = int(a->parameter(ZQP_FRAMES));
    QCOMPARE(a->readFrame(0), 0);
    uint32_t oldest = 0;
    memcpy(&oldest, a->rawBuffer(), 4);
    QPlaybackSlider* slider = w.findChild<QPlaybackSlider*>();
    emit slider->startValueChanged(5);
    emit slider->stopValueChanged(20);
    const QString trace = m_dir.filePath(QStringLiteral("traceA.txt"));
    QFile::remove(trace);
    QCOMPARE(a->setTrace(trace, 1), 0);
    sdi->click();
    QVERIFY(w.isSdiPlaybackRunning());
    QVERIFY(w.isPlaybackTimerActive());
    QVERIFY2(readFile(trace).contains(QStringLiteral("ZqPlayBack 1 %1..%2 -> 0")
                                          .arg((oldest + 5) % uint32_t(held))
                                          .arg((oldest + 20) % uint32_t(held))
                                          .toLatin1()),
             readFile(trace).constData());
    QTRY_VERIFY_WITH_TIMEOUT(!w.isSdiPlaybackRunning(), 15000);
    QCOMPARE(w.cameraState(), 1);
}

// A save to the computer that the disk cannot take says so, naming the
// computer rather than a card.
void tst_DovrelSaving::failedSaveNamesTheComputer()
{
    MainWindow w;
    w.show();
    QVERIFY(openAndRecord(w, 0));
    {
        FullDisk disk(4096);
        QVERIFY(disk.active());
        button(w.saveBar(), "raw")->click();
    }
    QCOMPARE(w.statusLabelText(), QStringLiteral("Error saving to the computer"));
    QVERIFY(button(w.saveBar(), "raw")->isEnabled());
    // Room for three frames of 256 x 64 x 3 bytes: they stay, and the
    // window says so.
    {
        FullDisk disk(3 * 256 * 64 * 3 + 100);
        QVERIFY(disk.active());
        button(w.saveBar(), "raw")->click();
    }
    QCOMPARE(w.statusLabelText(),
             QStringLiteral("Error saving to the computer: 3 of %1 saved").arg(w.stopMarker() - w.startMarker() + 1));
    QVERIFY(w.grab().save(screenshotPath(QStringLiteral("dovrel-failed-save.png"))));
}

void tst_DovrelSaving::compressedCardSaveAndLoadBack()
{
    MainWindow w;
    w.show();
    QVERIFY(openAndRecord(w, 1, 300));
    CamDevice* camera = w.cameraManager().camera(0);
    QSaveBtnToolbar* bar = w.saveBar();
    QVERIFY(button(bar, "compressed")->isEnabled());
    QVERIFY(button(bar, "card")->isEnabled());
    const int frames = w.stopMarker() + 1;
    QVERIFY(frames >= 3);

    // The camera's own compressed frames, one stream file for the range,
    // made at full size.
    auto payload = [camera](int p) {
        if (camera->readFrame(uint32_t(p)) != 0)
            return QByteArray();
        uint32_t length = 0;
        memcpy(&length, camera->rawBuffer(), 4);
        return QByteArray(reinterpret_cast<const char*>(camera->rawBuffer()) + 4, int(length));
    };
    QList<QByteArray> first;
    for (int p = 0; p < frames; ++p) {
        first << payload(p);
        QVERIFY(first.last().startsWith(QByteArray("\0\0\0\1", 4))); // an H.264 access unit
    }
    const uint32_t zoom = camera->parameter(ZQP_IMG_ZOOM);
    camera->setParameter(ZQP_IMG_ZOOM, 100);
    camera->refreshSettings();
    const QByteArray stream = payload(0) + payload(1);
    camera->setParameter(ZQP_IMG_ZOOM, zoom);
    camera->refreshSettings();
    emit w.findChild<QPlaybackSlider*>()->stopValueChanged(1);
    button(bar, "compressed")->click();
    QCOMPARE(readFile(newestSaveFolder() + QStringLiteral("/ImgA.264")), stream);
    QCOMPARE(camera->parameter(ZQP_JPEG), 0u);

    // To the card: a new segment with its thumbnail.
    const QString thumbs = MainWindow::thumbnailFolder(camera->serialText());
    QDir(thumbs).removeRecursively();
    button(bar, "card")->click();
    QCOMPARE(camera->segmentBanks().count(1), 1);
    QCOMPARE(w.statusLabelText(), QStringLiteral("Images in memory"));
    QVERIFY(!w.isStorageBusy());
    const QImage thumb(thumbs + QStringLiteral("/thumb0.tif"));
    QCOMPARE(thumb.height(), 80);
    QVERIFY(thumb.width() > 80); // the shown frame is wider than high
    // Card progress as the status shows it; a report past its total is none.
    QSignalSpy progress(&w, &MainWindow::ssdProgress);
    MainWindow::ssdProgressCallback(&w, 4, 3);
    MainWindow::ssdProgressCallback(&w, 1, 3);
    QCOMPARE(progress.count(), 1);
    QTRY_COMPARE(w.statusLabelText(), QStringLiteral("Saving to SD-card segment 1 (33%)"));

    // A second recording replaces the first in memory.
    w.OnTrigger();
    QTRY_COMPARE_WITH_TIMEOUT(w.cameraState(), 3, 5000);
    QTest::qWait(300); // later frames than the first recording's
    w.OnTrigger();
    QTRY_COMPARE_WITH_TIMEOUT(w.cameraState(), 1, 10000);
    QVERIFY(payload(0) != first.at(0));
    QList<QByteArray> second;
    for (int p = 0; p < frames; ++p)
        second << payload(p);

    // Loaded back from the card through its dialog: the first recording.
    QFile::remove(thumbs + QStringLiteral("/thumb0.tif"));
    int listed = -1;
    QString entryText;
    MainWindow::setDialogRunner([&](QDialog* dialog) {
        auto* card = qobject_cast<SDCardDlg*>(dialog);
        if (!card)
            return 0;
        listed = card->segmentList()->count();
        if (listed > 0) {
            entryText = card->segmentList()->item(0)->text();
            card->segmentList()->setCurrentRow(0);
            card->loadButton()->click();
        }
        return card->result();
    });
    emit w.buttonBar()->sdCardPressed();
    QCOMPARE(listed, 1);
    QVERIFY(entryText.startsWith(QStringLiteral("Segment 1 - ")));
    QCOMPARE(w.cameraState(), 1);
    QCOMPARE(w.statusLabelText(), QStringLiteral("Images in memory"));
    QCOMPARE(w.stopMarker(), frames - 1);
    // The card's recording is what memory now plays, frame for frame.
    QCOMPARE(camera->currentBank(), 0u);
    QCOMPARE(int(camera->playbackFrames()), frames);
    for (int p = 0; p < frames; ++p) {
        const QByteArray loaded = payload(p);
        QCOMPARE(loaded, first.at(p));
        QVERIFY(loaded != second.at(p));
    }
    QVERIFY(QFile::exists(thumbs + QStringLiteral("/thumb0.tif")));
}

void tst_DovrelSaving::sdiOutputRunsUntilTheCameraIsIdle()
{
    MainWindow w;
    w.show();
    QVERIFY(openAndRecord(w, 2));
    QSaveBtnToolbar* bar = w.saveBar();
    QVERIFY(button(bar, "sdi")->isEnabled());
    // A short range: the output plays at the video rate.
    emit w.findChild<QPlaybackSlider*>()->stopValueChanged(9);
    button(bar, "sdi")->click();
    QVERIFY(w.isSdiPlaybackRunning());
    QVERIFY(w.isPlaybackTimerActive());
    // Nothing else goes to the cameras while they play out.
    QVERIFY(!button(bar, "sdi")->isEnabled());
    QVERIFY(!button(bar, "raw")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!w.isSdiPlaybackRunning(), 10000);
    QCOMPARE(w.cameraState(), 1);
    QVERIFY(button(bar, "sdi")->isEnabled());
}

// The camera that plays back inside itself serves a save to the computer by
// playing out; when that ends, the camera and the window are back at the
// images in memory, with playback and every save on offer again.
void tst_DovrelSaving::sdiCameraSavesPlaysAndSavesAgain()
{
    MainWindow w;
    w.show();
    QVERIFY(openAndRecord(w, 2));
    QSaveBtnToolbar* bar = w.saveBar();
    QPlaybackBar* playback = w.playbackBar();
    auto backToMemory = [&] {
        return QTest::qWaitFor(
            [&] {
                return w.cameraState() == 1 && w.statusLabelText() == QStringLiteral("Images in memory")
                       && button(bar, "raw")->isEnabled() && button(bar, "card")->isEnabled()
                       && button(playback, "pb_ff")->isEnabled();
            },
            5000);
    };
    QVERIFY(backToMemory());
    emit w.findChild<QPlaybackSlider*>()->stopValueChanged(3);

    button(bar, "raw")->click();
    const QString first = newestSaveFolder();
    const QByteArray saved = readFile(first + QStringLiteral("/ImgA.raw"));
    QVERIFY(!saved.isEmpty() && saved.size() % 4 == 0);
    QVERIFY2(backToMemory(), qPrintable(w.statusLabelText()));

    // Playback inside the camera, then a pause: images in memory again.
    w.OnPlaybackEvent(4);
    QTRY_COMPARE_WITH_TIMEOUT(w.cameraState(), 11, 5000);
    w.OnPlaybackEvent(3);
    QVERIFY2(backToMemory(), qPrintable(w.statusLabelText()));

    // A second save, into a folder of its own (folders are named by the second).
    QTest::qWait(1100);
    button(bar, "raw")->click();
    const QString second = newestSaveFolder();
    QVERIFY(second != first);
    QCOMPARE(readFile(second + QStringLiteral("/ImgA.raw")), saved);
    QVERIFY2(backToMemory(), qPrintable(w.statusLabelText()));

    // The recording to the card and back: still images in memory.
    button(bar, "card")->click();
    CamDevice* camera = w.cameraManager().camera(0);
    QCOMPARE(camera->segmentBanks().count(1), 1);
    MainWindow::setDialogRunner([](QDialog* dialog) {
        auto* card = qobject_cast<SDCardDlg*>(dialog);
        if (!card || card->segmentList()->count() == 0)
            return 0;
        card->segmentList()->setCurrentRow(0);
        card->loadButton()->click();
        return card->result();
    });
    emit w.buttonBar()->sdCardPressed();
    QVERIFY2(backToMemory(), qPrintable(w.statusLabelText()));
    QCOMPARE(w.playDirection(), 0);
}

// A pair closed while it holds a recording comes back to that recording;
// looking for the sync master (which records) waits until the pair is
// armed again, so neither the frames nor their settings are replaced.
void tst_DovrelSaving::pairReopenReturnsToTheRecording()
{
    QMultiCameraMgr::SyncTimings timings;
    timings.masterTestMs = 200;
    timings.settleMs = 0;
    QMultiCameraMgr::setSyncTimings(timings);
    MainWindow w;
    w.show();
    w.OnEnumerateCameras();
    auto openPair = [&] {
        w.tile(1)->findChild<QPushButton*>(QStringLiteral("select"))->setChecked(true);
        emit w.tile(0)->clicked();
        return w.cameraManager().cameraCount() == 2;
    };
    QVERIFY(openPair());
    QCOMPARE(w.cameraState(), 3);
    QTest::qWait(300);
    w.OnTrigger();
    QTRY_VERIFY_WITH_TIMEOUT(w.recordEndCount() == 2 && w.cameraState() == 1, 10000);
    CamDevice* a = w.cameraManager().camera(0);
    const uint32_t frames = a->parameter(ZQP_FRAMES);
    const uint32_t pre = a->parameter(ZQP_PRE_TRIG);
    QVERIFY(frames > 10 && pre > 0);
    auto frameOf = [&](int camera, int index) {
        CamDevice* c = w.cameraManager().camera(camera);
        if (!c || c->readFrame(uint32_t(index)) != 0)
            return QByteArray();
        return QByteArray(reinterpret_cast<const char*>(c->rawBuffer()), 256 * 64);
    };
    const QByteArray lastA = frameOf(0, int(frames) - 1), lastB = frameOf(1, int(frames) - 1);
    QVERIFY(!lastA.isEmpty() && !lastB.isEmpty());
    w.OnCloseCamera();

    QVERIFY(openPair());
    QCOMPARE(w.cameraState(), 1);
    QVERIFY(!w.isArmed());
    QCOMPARE(w.tab(), 1);
    QCOMPARE(w.stopMarker(), int(frames) - 1);
    QCOMPARE(frameOf(0, int(frames) - 1), lastA);
    QCOMPARE(frameOf(1, int(frames) - 1), lastB);
    QVERIFY(w.cameraManager().isSynchronisationPending());
    w.OnCloseCamera();

    // Camera A alone: the same recording, its length and pre-trigger too.
    emit w.tile(0)->clicked();
    QCOMPARE(w.cameraState(), 1);
    a = w.cameraManager().camera(0);
    QCOMPARE(a->parameter(ZQP_FRAMES), frames);
    QCOMPARE(a->parameter(ZQP_PRE_TRIG), pre);
    QCOMPARE(frameOf(0, int(frames) - 1), lastA);
    w.OnCloseCamera();

    // Armed again as a pair, the group is synchronised then.
    QVERIFY(openPair());
    w.OnTrigger();
    QTRY_COMPARE_WITH_TIMEOUT(w.cameraState(), 3, 5000);
    QVERIFY(!w.cameraManager().isSynchronisationPending());
    QCOMPARE(w.cameraManager().camera(0)->parameter(ZQP_FRAMES), frames);
    QCOMPARE(w.cameraManager().camera(0)->parameter(ZQP_PRE_TRIG), pre);
}

void tst_DovrelSaving::afterAcquisitionActions_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("save to the card") << 2;
    QTest::newRow("play back") << 3;
}

void tst_DovrelSaving::afterAcquisitionActions()
{
    QFETCH(int, option);
    dvApp->setAfterAcqOption(option);
    MainWindow w;
    w.show();
    w.OnEnumerateCameras();
    emit w.tile(1)->clicked();
    QCOMPARE(w.cameraState(), 3);
    CamDevice* camera = w.cameraManager().camera(0);
    const int stored = camera->segmentBanks().count(1);
    // The recording ends before the camera reports idle; the action waits
    // for that report and then runs.
    w.OnTrigger();
    if (option == 2) {
        QTRY_COMPARE_WITH_TIMEOUT(camera->segmentBanks().count(1), stored + 1, 10000);
        QCOMPARE(w.cameraState(), 1);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(w.playDirection(), 2, 10000);
        QVERIFY(w.isPlaybackTimerActive());
        QTRY_VERIFY_WITH_TIMEOUT(w.currentFrame() > 0, 5000);
    }
    dvApp->setAfterAcqOption(0);
}

void tst_DovrelSaving::restoredCameraKeepsItsState()
{
    // The link goes well after the arm and stays away long enough to be
    // seen, also on a busy machine where opening and arming take a while.
    writeCameras("Events=DISCONNE@1500,RESTORED@3500\n");
    MainWindow w;
    w.show();
    w.OnEnumerateCameras();
    emit w.tile(1)->clicked();
    QCOMPARE(w.cameraState(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(w.statusLabelText(), QStringLiteral("Disconnected"), 10000);
    // Back again, still armed: the camera's acquisition state, not its busy flag.
    QTRY_COMPARE_WITH_TIMEOUT(w.statusLabelText(), QStringLiteral("Armed"), 10000);
    QCOMPARE(w.cameraState(), 3);
    QVERIFY(w.isArmed());
}

void tst_DovrelSaving::reopenReturnsToTheKeptRecording()
{
    MainWindow w;
    w.show();
    QVERIFY(openAndRecord(w, 0));
    CamDevice* camera = w.cameraManager().camera(0);
    const int stop = w.stopMarker();
    QCOMPARE(camera->readFrame(2), 0);
    const QByteArray frame(reinterpret_cast<const char*>(camera->rawBuffer()), 256 * 64);
    w.OnCloseCamera();
    QCOMPARE(w.viewMode(), 0);
    QVERIFY(!w.buttonBar()->isBlinking());

    // Back to the same camera: its recording is still there, nothing is armed.
    emit w.tile(0)->clicked();
    camera = w.cameraManager().camera(0);
    QVERIFY(w.cameraManager().hasRecordedImages());
    QCOMPARE(w.cameraState(), 1);
    QVERIFY(!w.isArmed());
    QCOMPARE(w.tab(), 1);
    QCOMPARE(w.stopMarker(), stop);
    QCOMPARE(camera->readFrame(2), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(camera->rawBuffer()), 256 * 64), frame);

    // With "reset" on it arms instead.
    w.OnCloseCamera();
    w.tile(0)->findChild<QPushButton*>(QStringLiteral("reset"))->setChecked(true);
    emit w.tile(0)->clicked();
    QCOMPARE(w.cameraState(), 3);
    QVERIFY(w.isArmed());
}

QString chooseFolder(QWidget*, const QString&)
{
    return QDir::homePath() + QStringLiteral("/Elsewhere");
}

void tst_DovrelSaving::optionsDialogReachesTheApplication()
{
    const QString before = dvApp->downloadFolder();
    MainWindow w;
    QVERIFY(button(w.buttonBar(), "options")->isEnabled());
    OptionsDlg::setFolderChooser(&chooseFolder);
    MainWindow::setDialogRunner([](QDialog* dialog) {
        auto* options = qobject_cast<OptionsDlg*>(dialog);
        if (!options)
            return 0;
        // Filled from the application.
        if (options->findChild<QLineEdit*>(QStringLiteral("VCEdit"))->text() != QStringLiteral("45612"))
            return 0;
        emit options->findChild<QPushButton*>(QStringLiteral("btnBrowse"))->pressed();
        // Shown as small as it goes, the rows keep their room: the folder
        // field stays clear of Browse.
        options->show();
        options->resize(options->minimumSize());
        QCoreApplication::processEvents();
        const QRect field = options->findChild<QLineEdit*>(QStringLiteral("fldEdit"))->geometry();
        const QRect browse = options->findChild<QPushButton*>(QStringLiteral("btnBrowse"))->geometry();
        if (field.bottom() + 4 > browse.top())
            return 0;
        options->findChild<QComboBox*>(QStringLiteral("lngList"))->setCurrentIndex(2);
        options->findChild<QComboBox*>(QStringLiteral("tempList"))->setCurrentIndex(1);
        options->findChild<QLineEdit*>(QStringLiteral("VCEdit"))->setText(QStringLiteral("45700"));
        options->findChild<QLineEdit*>(QStringLiteral("CVEdit"))->setText(QStringLiteral("port"));
        // Closed without Exit: the values still hold.
        options->reject();
        return 0;
    });
    emit w.buttonBar()->optionsPressed();
    OptionsDlg::setFolderChooser(nullptr);

    const QString elsewhere = QDir::homePath() + QStringLiteral("/Elsewhere");
    QCOMPARE(dvApp->downloadFolder(), elsewhere);
    QCOMPARE(CamDevice::sharedDataFolder(), elsewhere);
    QCOMPARE(dvApp->language(), 2);
    QVERIFY(dvApp->showTemperature());
    QCOMPARE(dvApp->videoServerControllerPort(), 45700);
    QCOMPARE(dvApp->cyanViewControllerPort(), 0);
    QCOMPARE(m_messages, QStringList{QStringLiteral("Restart Dovrel to change language.")});
    QSettings store(QStringLiteral("KXV"), QStringLiteral("TQ"));
    QCOMPARE(store.value(QStringLiteral("Settings/VideoServerControllerPort")).toInt(), 45700);

    dvApp->setDownloadFolder(before);
    CamDevice::setDataFolder(before);
    dvApp->setLanguage(0);
    dvApp->setShowTemperature(false);
    dvApp->setVideoServerControllerPort(45612);
    dvApp->setCyanViewControllerPort(22369);
    dvApp->saveSettings();
}

void tst_DovrelSaving::informationDialogEdits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("nameChanged");
    QTest::addColumn<bool>("addressChanged");
    QTest::addColumn<QByteArray>("storedName");
    QTest::addColumn<uint>("storedAddress");
    QTest::addColumn<uint>("storedMask");
    QTest::newRow("nothing") << "Cam One" << "192.168.0.100" << "255.255.255.0" << false << false
                             << QByteArray("Cam One") << 0xC0A80064u << 0xFFFFFF00u;
    QTest::newRow("letter case only") << "CAM ONE" << "192.168.0.100" << "255.255.255.0" << false << false
                                      << QByteArray("Cam One") << 0xC0A80064u << 0xFFFFFF00u;
    QTest::newRow("new name cut to 127") << QString(140, QLatin1Char('x')) << "192.168.0.100" << "255.255.255.0"
                                         << true << false << QByteArray(127, 'x') << 0xC0A80064u << 0xFFFFFF00u;
    QTest::newRow("part above 255") << "Cam One" << "192.168.0.300" << "255.255.255.0" << false << false
                                    << QByteArray("Cam One") << 0xC0A80064u << 0xFFFFFF00u;
    QTest::newRow("mask alone") << "Cam One" << "192.168.0.100" << "255.255.0.0" << false << true
                                << QByteArray("Cam One") << 0xC0A80064u << 0xFFFF0000u;
}

void tst_DovrelSaving::informationDialogEdits()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, mask);
    CameraDescriptor d;
    qstrcpy(d.name, "Cam One");
    d.ipv4 = 0xC0A80064u;
    d.mask = 0xFFFFFF00u;
    d.addressValid = 1;
    d.interfaceType = 1;
    d.memorySizeHigh = 2; // 8 GiB
    QInfoDlg dialog(&d);
    QTableWidget* table = dialog.table();
    QCOMPARE(table->item(7, 1)->text(), QStringLiteral("8.00 GB"));
    QCOMPARE(table->item(8, 1)->text(), QStringLiteral("N/A"));
    // Only the value cells of the first three rows open an editor.
    QVERIFY(table->item(0, 1)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(table->item(3, 1)->flags() & Qt::ItemIsEditable));
    dialog.EditInfoCell(4, 1);
    QVERIFY(!table->isPersistentEditorOpen(table->item(4, 1)));
    table->item(0, 1)->setText(name);
    table->item(1, 1)->setText(address);
    table->item(2, 1)->setText(mask);
    dialog.reject(); // Escape commits like Exit
    QTEST(dialog.isNameChanged(), "nameChanged");
    QTEST(dialog.isAddressChanged(), "addressChanged");
    QTEST(d.nameBytes(), "storedName");
    QTEST(uint(d.ipv4), "storedAddress");
    QTEST(uint(d.mask), "storedMask");
}

void tst_DovrelSaving::informationDialogFromTheTile()
{
    MainWindow w;
    w.show();
    w.OnEnumerateCameras();
    dovrel::CamLabel* tile = w.tile(0);
    QVERIFY(tile);
    auto* info = button(tile, "info");
    QVERIFY(info && info->isEnabled());
    MainWindow::setDialogRunner([](QDialog* dialog) {
        auto* infoDialog = qobject_cast<QInfoDlg*>(dialog);
        if (!infoDialog)
            return 0;
        infoDialog->table()->item(0, 1)->setText(QStringLiteral("Renamed"));
        infoDialog->accept();
        return 1;
    });
    info->click();
    QCOMPARE(w.cameraManager().cameraDescriptor(0)->nameBytes(), QByteArray("Renamed"));
    QVERIFY(tile->findChild<QLabel*>() != nullptr);
    bool shown = false;
    for (QLabel* label : tile->findChildren<QLabel*>())
        shown = shown || label->text().contains(QStringLiteral("Renamed"));
    QVERIFY(shown);
}

void tst_DovrelSaving::cardDialogUsageAndEmptyCard()
{
    QCOMPARE(SDCardDlg::usagePerMille(1ull << 30, 4ull << 30), 750);
    QCOMPARE(SDCardDlg::usageText(1ull << 30, 4ull << 30),
             QStringLiteral("<p><font color=#FFAA34><b>Tot: 4096.0 MB - Available: 1024.0 MB (25.0%)</b></font></p>"));
    QCOMPARE(SDCardDlg::usagePerMille(0, 0), 0);

    // A fresh card: nothing to load, nothing to erase.
    MainWindow w;
    w.show();
    w.OnEnumerateCameras();
    emit w.tile(1)->clicked();
    CamDevice* camera = w.cameraManager().camera(0);
    SDCardDlg dialog(camera);
    QCOMPARE(dialog.segmentList()->count(), 0);
    QVERIFY(!dialog.loadButton()->isEnabled());
    QVERIFY(!dialog.eraseButton()->isEnabled());
    QCOMPARE(dialog.usageBar()->value(), 0);
    QCOMPARE(camera->currentBank(), 0u);
    dialog.exitButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

int main(int argc, char* argv[])
{
    QDVApplication app(argc, argv);
    app.init();
    tst_DovrelSaving test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DovrelSaving.moc"
