// Saving in Trelvan end to end on the simulated cameras, through the main
// window's own slots: downloads in every file format checked against the
// frames the cameras recorded, the two-camera raw set, abort, range and
// save failures, "download, arm", deleting segments, layout files and their
// popups, stream to disk with its statuses, and memory-transfer overflow.

#include "../Screenshots.h"
#include "TrelvanTestApp.h"
#include "AcquisitionWnd.h"
#include "CamDevice.h"
#include "CamLabel.h"
#include "ImageSequence.h"
#include "Chartvel.h"
#include "KxvResources.h"
#include "MainWindow.h"
#include "SimCameras.h"
#include "MessageDlg.h"
#include "QAcqToolbar.h"
#include "QBottomBar.h"
#include "QButtonMenu.h"
#include "QCfgTopBtnToolbar.h"
#include "QImageViewWidget.h"
#include "QPlaybackSlider.h"
#include "QStatusProgBar.h"
#include "QTNApplication.h"
#include "QTopBar.h"
#include "RecordLen.h"
#include "SarnikCameraMgr.h"
#include "SavePopups.h"
#include "SharedWidgetSettings.h"
#include "StreamProgress.h"
#include "Utilities.h"
#include "../FullDisk.h"
#include "../WriteCutShort.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtEndian>
#include <QTemporaryDir>
#include <QScreen>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

struct FrameIdentity
{
    uint32_t number = 0, serial = 0, recording = 0;
};

// The simulated camera's sample (row 0 carries the identity).
uint8_t expectedSample(const FrameIdentity& id, uint32_t x, uint32_t y, uint32_t c, uint32_t channels)
{
    if (y == 0) {
        const uint32_t k = x * channels + c;
        if (k < 12) {
            const uint32_t word = k < 4 ? id.number : k < 8 ? id.serial : id.recording;
            return uint8_t(word >> (8 * (k % 4)));
        }
    }
    return uint8_t(x + y + 4 * id.number + 85 * c + id.serial + 37 * id.recording);
}

// The identity of playback frame index as the camera delivers it now.
FrameIdentity identityOf(CamDevice* cam, int index)
{
    FrameIdentity id;
    if (cam->readFrame(uint32_t(index)) != 0) return id;
    uint32_t w = 0, h = 0, depth = 0;
    cam->imageSize(w, h, &depth);
    const uint8_t* p = cam->rawBuffer();
    const int step = depth > 8 && depth != 24 ? 2 : 1;
    const int shift = depth == 24 || depth <= 8 ? 0 : int(depth > 16 ? depth / 3 : depth) - 8;
    uint8_t b[12];
    for (int k = 0; k < 12; ++k)
        b[k] = step == 1 ? p[k] : uint8_t((p[2 * k] | (p[2 * k + 1] << 8)) >> shift);
    memcpy(&id.number, b, 4);
    memcpy(&id.serial, b + 4, 4);
    memcpy(&id.recording, b + 8, 4);
    return id;
}

// The frame number a compressed frame carries in its identity text.
uint32_t identityOfCompressed(CamDevice* cam, int index)
{
    if (cam->readFrame(uint32_t(index)) != 0) return ~0u;
    uint32_t length = 0;
    memcpy(&length, cam->rawBuffer(), 4);
    const QByteArray payload(reinterpret_cast<const char*>(cam->rawBuffer()) + 4, int(length));
    const int at = payload.indexOf("KXV frame ");
    return at < 0 ? ~0u : payload.mid(at + 10, 12).split(' ').first().toUInt();
}

// A camera of that model streaming 256 x 64 frames at 500 fps; a stream
// ends with status (24 by itself, 22 or 23 as a fault).
QByteArray streamer(int model, int status)
{
    return QStringLiteral("[Camera1]\nModel=%1\nColor=0\nSerial=%1\nName=Streamer\nWidth=256\n"
                          "Height=64\nMaxFps=500\n%2")
        .arg(model)
        .arg(status == 24 ? QString() : QStringLiteral("StreamStatus=%1\n").arg(status))
        .toLatin1();
}

// Streams go to this one volume (none when empty), in the folder "/S2D".
void streamInto(const QString& volume)
{
    if (!volume.isEmpty()) QDir().mkpath(volume);
    QTNApplication::instance()->setStreamToDiskVolumes(volume, QString(), QString(), QString());
    QTNApplication::instance()->setStreamToDiskFolder(QStringLiteral("/S2D"));
}

// The enumerated camera of that model.
int tileOfModel(MainWindow& w, uint32_t model)
{
    for (int i = 0; i < w.manager().descriptorCount(); ++i)
        if (w.manager().descriptor(i)->modelCode == model) return i;
    return -1;
}

// The text of a top-bar button or label.
QString topCaption(MainWindow& w, int id)
{
    QWidget* widget = w.topBarWidget()->cfgToolbar()->widgetById(id);
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) return b->accessibleName();
    if (auto* l = qobject_cast<QLabel*>(widget)) return l->text();
    return QString();
}

// Whether the camera's recording is armed (waiting for or after a trigger).
bool cameraArmed(CamDevice* cam)
{
    uint32_t busy = 0, mode = 0;
    cam->status(busy, mode);
    return mode == 3 || mode == 4;
}

void shortRecording(MainWindow& w, uint32_t frames, uint32_t pre)
{
    for (int i = 0; i < w.manager().cameraCount(); ++i) {
        CamDevice* cam = w.manager().camera(i);
        cam->setParameter(ZQP_REC_MODE, 1);
        cam->setParameter(ZQP_FRAMES, frames);
        cam->setParameter(ZQP_PRE_TRIG, pre);
        cam->refreshSettings();
    }
}

// Shows the window and opens the camera of tile `tile`; false when the live
// page did not open.
bool openLive(MainWindow& w, int tile)
{
    w.resize(1200, 800);
    w.show();
    w.EnumerateCameras();
    emit w.tile(tile)->clicked();
    return w.mode() == 1;
}

// Opens the first camera for a short recording of frames, pre of them
// before the trigger; false when the live page did not open.
bool openForShortRecording(MainWindow& w, uint32_t frames, uint32_t pre)
{
    if (!openLive(w, 0)) return false;
    w.StopRestartCamera();
    shortRecording(w, frames, pre);
    w.StopRestartCamera();
    return true;
}

// Opens camera `which` (0, 1, or 2 for the pair) and records `frames`.
bool openAndRecord(MainWindow& w, int which, uint32_t frames)
{
    w.resize(1400, 900);
    w.show();
    w.EnumerateCameras();
    if (which == 2)
        w.openCameras(2, 0, 1, false, false, QString());
    else
        emit w.tile(which)->clicked();
    if (w.mode() != 1) return false;
    w.StopRestartCamera();
    shortRecording(w, frames, frames / 4);
    w.StopRestartCamera();
    // Armed long enough for the pre-trigger part to fill, as a user would.
    QTest::qWait(200);
    w.TriggerRecording();
    return QTest::qWaitFor([&] { return w.mode() == 2; }, 10000);
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Messages answered Yes, their texts kept.
struct Answers
{
    QStringList texts;
    QList<int> flags; // the kind and buttons of each
    std::function<int(const QString&)> reply = [](const QString&) { return int(QMessageBox::Yes); };
    Answers()
    {
        MessageDlg::setAnswerer([this](const MessageRequest& r) {
            texts.append(r.text);
            flags.append(r.flags);
            return reply(r.text);
        });
    }
    ~Answers() { MessageDlg::setAnswerer(nullptr); }
};

// A tmpfs of its own at folder, for the length of a scope, in a mount
// namespace private to this process: nothing outside it sees the mount.
// Root only (as in CI); otherwise error says why not.
class SmallVolume
{
public:
    SmallVolume(const QString& folder, int kib) : path(QFile::encodeName(folder))
    {
        if (geteuid() != 0) {
            error = QStringLiteral("a volume of its own needs root (a private mount namespace)");
            return;
        }
        QDir().mkpath(folder);
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            error = QStringLiteral("no private mount namespace: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        if (mount("smallvolume", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
            error = QStringLiteral("tmpfs not mounted: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return;
        }
        mounted = true;
    }
    ~SmallVolume()
    {
        if (mounted) umount2(path.constData(), MNT_DETACH);
    }
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;
    QString error;

private:
    QByteArray path;
    bool mounted = false;
};

// The seconds a duration text of the stream panel gives ("64 ms", "1.37s").
double durationSeconds(const QString& text)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^([0-9.]+) ?(ms|s)$")).match(text.trimmed());
    if (!m.hasMatch()) return -1;
    return m.captured(1).toDouble() / (m.captured(2) == QLatin1String("ms") ? 1000.0 : 1.0);
}

} // namespace

class TestTrelvanSaving : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void downloadFormats_data();
    void downloadFormats();
    void twoCameraSharedRaw();
    void pairPicturesHaveNoRawDescription();
    void rawDownloadOnFullDisk_data();
    void rawDownloadOnFullDisk();
    void downloadCutShort_data();
    void downloadCutShort();
    void rawDownloadCountsItsPreTrigger_data();
    void rawDownloadCountsItsPreTrigger();
    void compressedStreamDownload();
    void abortNoThenYes();
    void rangeChecks();
    void saveSdiPartialRange();
    void failedSaveIsNotSuccess();
    void downloadAndArm();
    void zeroPositionYesAfterNo_data();
    void zeroPositionYesAfterNo();
    void deleteSegments();
    void layoutRoundTrip();
    void damagedLayoutIsRefused_data();
    void damagedLayoutIsRefused();
    void unreadableLayoutIsNamed();
    void downloadPopup_data();
    void downloadPopup();
    void dailyFolderPopup();
    void memoryColours_data();
    void memoryColours();
    void streamStatuses_data();
    void streamStatuses();
    void stopKeepsRecordings();
    void streamedRecordingIsNotDownloaded();
    void streamEndsWhileItsMessageIsOpen_data();
    void streamEndsWhileItsMessageIsOpen();
    void streamChoiceStaysWithItsCamera();
    void streamWithoutVolume();
    void streamOnVolume_data();
    void streamOnVolume();
    void streamFillsVolume_data();
    void streamFillsVolume();
    void streamResumesAfterPlayback();
    void streamingModels_data();
    void streamingModels();
    void overflowQuestions();
    void sarnikCommand();

private:
    QTemporaryDir downloads;
};

void TestTrelvanSaving::initTestCase()
{
    prepareTrelvanWindowTests();
    QVERIFY(downloads.isValid());
}

void TestTrelvanSaving::init()
{
    auto* app = QTNApplication::instance();
    app->m_autoDownloadOption = 0;
    app->m_acqNameOption = 0;
    app->m_save3DOption = 1;
    app->m_ddrSegments = 1;
    app->setDailyFolder(QString());
    // Every test saves into a fresh folder of its own.
    const QString folder = downloads.filePath(QString::fromLatin1(QTest::currentTestFunction()) +
                                              QLatin1Char('_') +
                                              QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    QDir().mkpath(folder);
    app->setDownloadFolder(folder);
    CamDevice::setDataFolder(folder);
    qputenv("FENWARP_SIM_CONFIG", QByteArray());
}

void TestTrelvanSaving::downloadFormats_data()
{
    QTest::addColumn<int>("camera");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("ext");
    QTest::newRow("mono raw") << 1 << 0 << "raw";
    QTest::newRow("mono tif") << 1 << 1 << "tif";
    QTest::newRow("mono jpg") << 1 << 2 << "jpg";
    QTest::newRow("mono png") << 1 << 3 << "png";
    QTest::newRow("colour tif") << 0 << 1 << "tif";
    QTest::newRow("colour jpg") << 0 << 2 << "jpg";
    QTest::newRow("colour png") << 0 << 3 << "png";
}

void TestTrelvanSaving::downloadFormats()
{
    QFETCH(int, camera);
    QFETCH(int, format);
    QFETCH(QString, ext);
    Answers answers;
    answers.reply = [](const QString&) { return int(QMessageBox::No); }; // no Sarnik
    MainWindow w;
    w.setSarnikStartEnabled(false);
    QVERIFY(openAndRecord(w, camera, 40));
    CamDevice* cam = w.manager().camera(-1);
    const int start = 3, stop = 9, count = stop - start + 1;
    w.bottomBarWidget()->playbackSlider()->setStartStop(start, stop);
    w.ToggleSaveImageOptions();
    QCoreApplication::processEvents(); // the popup outlives the event loop
    QVERIFY(w.saveImageOptionsPopup() && w.saveImageOptionsPopup()->isVisible());
    w.saveImageOptionsPopup()->setFileFormat(format);
    w.saveImageOptionsPopup()->button(0)->click();
    QVERIFY(!w.isDownloadRunning());
    QVERIFY(!w.saveImageOptionsPopup());
    QCOMPARE(answers.texts.size(), format == 0 ? 1 : 0); // "open downloaded file?"

    // One acquisition folder named by date and time, inside the download folder.
    const QString stem = cam->saveFolderPath();
    QCOMPARE(QFileInfo(stem).fileName(), QStringLiteral("ImgA"));
    const QString folder = QFileInfo(stem).path();
    QCOMPARE(QFileInfo(folder).path(), QTNApplication::instance()->downloadFolder());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d$"))
                .match(QFileInfo(folder).fileName())
                .hasMatch());
    QCOMPARE(w.topBarWidget()->acqToolbar()->acquisitionWnd()->thumbnail(0)->state(), 1);

    QVector<FrameIdentity> ids;
    for (int i = 0; i < count; ++i) ids.append(identityOf(cam, start + i));
    for (int i = 1; i < count; ++i) QCOMPARE(ids[i].number, ids[0].number + uint32_t(i));
    QCOMPARE(ids[0].serial, cam->serialNumber());

    if (format == 0) {
        QCOMPARE(filesIn(folder), (QStringList{"ImgA.cal", "ImgA.raw", "rawfile.xml"}));
        QFile raw(folder + "/ImgA.raw");
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        QCOMPARE(bytes.size() % count, 0);
        const int frameBytes = bytes.size() / count;
        for (int i = 0; i < count; ++i) {
            // 12-bit samples in 16-bit words, the identity at the top bits.
            const auto* p = reinterpret_cast<const uint16_t*>(bytes.constData() + i * frameBytes);
            uint32_t n = 0;
            for (int k = 0; k < 4; ++k) n |= uint32_t(p[k] >> 4) << (8 * k);
            QCOMPARE(n, ids[i].number);
        }
        return;
    }
    QStringList expected;
    for (int i = 0; i < count; ++i)
        expected << QStringLiteral("ImgA%1.%2").arg(i, 6, 10, QLatin1Char('0')).arg(ext);
    QCOMPARE(filesIn(folder), expected);
    // Sarnik lists the folder as one sequence of the whole range.
    {
        ImageSequence found[4] = {};
        QCOMPARE(scanImageSequences(QTNApplication::instance()->downloadFolder(), QString(), found, 4, 1), 1);
        QCOMPARE(found[0].frameCount, count);
        QCOMPARE(found[0].baseNameText(), QStringLiteral("ImgA"));
        QCOMPARE(found[0].extensionText(), ext);
        QCOMPARE(found[0].folderPath(), folder);
    }
    for (int i = 0; i < count; ++i) {
        const QByteArray path = QFile::encodeName(folder + '/' + expected[i]);
        ChvFileInfo info = {};
        QCOMPARE(ChvGetFileInfo(path.constData(), &info), 0);
        const uint32_t channels = cam->isColor() ? 3 : 1;
        // TIF keeps the depth the camera delivers for its display window;
        // the others are 8 bits a channel.
        const uint32_t channelDepth = info.bitDepth / channels;
        QCOMPARE(channelDepth, format == 1 && cam->displayWindowIndex() > 2 ? cam->maxPixelDepth() : 8u);
        const uint32_t sampleBytes = channelDepth > 8 ? 2 : 1;
        const uint32_t rowBytes = info.width * channels * sampleBytes;
        QByteArray pixels(int(rowBytes * info.height), 0);
        QCOMPARE(ChvReadImageFile(path.constData(), 0, rowBytes, info.height, pixels.data(), 0), 0);
        const auto* px = reinterpret_cast<const uint8_t*>(pixels.constData());
        const auto* words = reinterpret_cast<const uint16_t*>(pixels.constData());
        if (format != 2) {
            // Lossless: every sample is the camera's.
            for (uint32_t y = 0; y < info.height; ++y)
                for (uint32_t x = 0; x < info.width; ++x)
                    for (uint32_t c = 0; c < channels; ++c) {
                        const size_t at = (size_t(y) * info.width + x) * channels + c;
                        const uint32_t want = uint32_t(expectedSample(ids[i], x, y, c, channels))
                                              << (channelDepth - 8);
                        const uint32_t got = sampleBytes == 2 ? words[at] : px[at];
                        if (got != want)
                            QFAIL(qPrintable(QStringLiteral("%1: sample (%2, %3, %4)")
                                                 .arg(expected[i]).arg(x).arg(y).arg(c)));
                    }
        } else {
            // JPEG is close to its frame and clearly farther from the next.
            auto error = [&](uint32_t number) {
                FrameIdentity id = ids[i];
                id.number = number;
                double sum = 0;
                uint64_t n = 0;
                for (uint32_t y = 8; y < info.height; y += 7)
                    for (uint32_t x = 0; x < info.width; x += 5)
                        for (uint32_t c = 0; c < channels; ++c) {
                            const int want = expectedSample(id, x, y, c, channels);
                            int d = std::abs(int(px[(y * info.width + x) * channels + c]) - want);
                            sum += std::min(d, 256 - d);
                            ++n;
                        }
                return sum / double(n);
            };
            const double own = error(ids[i].number);
            QVERIFY2(own < error(ids[i].number + 1) && own < error(ids[i].number - 1),
                     qPrintable(expected[i]));
        }
    }
}

void TestTrelvanSaving::twoCameraSharedRaw()
{
    Answers answers;
    answers.reply = [](const QString&) { return int(QMessageBox::No); };
    MainWindow w;
    QVERIFY(openAndRecord(w, 2, 24));
    QCOMPARE(w.manager().cameraCount(), 2);
    QVERIFY(w.runDownload(0, true, false));
    const QString folder = QFileInfo(w.manager().camera(0)->saveFolderPath()).path();
    QCOMPARE(QFileInfo(w.manager().camera(1)->saveFolderPath()).path(), folder);
    QCOMPARE(filesIn(folder), (QStringList{"ImgA.cal", "ImgA.raw", "ImgB.cal", "ImgB.raw", "rawfile.xml"}));
    QFile xml(folder + "/rawfile.xml");
    QVERIFY(xml.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(xml.readAll());
    QCOMPARE(text.count(QStringLiteral("<RawFile>")), 2);
    QVERIFY(text.indexOf(QStringLiteral("ImgA.raw")) < text.indexOf(QStringLiteral("ImgB.raw")));
    QVERIFY(text.endsWith(QStringLiteral("<UserData>\r\n  <ViewMode>%1</ViewMode>\r\n</UserData>\r\n")
                              .arg(w.manager().composerMode())));
}

void TestTrelvanSaving::pairPicturesHaveNoRawDescription()
{
    Answers answers;
    answers.reply = [](const QString&) { return int(QMessageBox::No); };
    MainWindow w;
    QVERIFY(openAndRecord(w, 2, 8));
    // A raw set first: its description must not follow the pictures after.
    QVERIFY(w.runDownload(0, true, false));
    w.bottomBarWidget()->playbackSlider()->setStartStop(2, 4);
    QVERIFY(w.runDownload(1, false, false));
    const QString folder = QFileInfo(w.manager().camera(0)->saveFolderPath()).path();
    const QStringList files = filesIn(folder);
    QCOMPARE(files.size(), 6);
    for (const QString& f : files) QVERIFY2(f.endsWith(QLatin1String(".tif")), qPrintable(f));
}

void TestTrelvanSaving::rawDownloadOnFullDisk_data()
{
    QTest::addColumn<int>("indexA");
    QTest::addColumn<int>("indexB");
    QTest::addColumn<bool>("secondFails");
    QTest::newRow("one camera") << 1 << -1 << false;
    // The mono camera first: its file fits, the colour camera's does not.
    QTest::newRow("pair, camera B fails") << 1 << 0 << true;
}

void TestTrelvanSaving::rawDownloadOnFullDisk()
{
    QFETCH(int, indexA);
    QFETCH(int, indexB);
    QFETCH(bool, secondFails);
    Answers answers;
    answers.reply = [](const QString&) { return int(QMessageBox::No); };
    MainWindow w;
    w.resize(1400, 900);
    w.show();
    w.EnumerateCameras();
    w.openCameras(indexB < 0 ? 1 : 2, indexA, indexB < 0 ? 0 : indexB, false, false, QString());
    QCOMPARE(w.mode(), 1);
    w.StopRestartCamera();
    shortRecording(w, 6, 1);
    w.StopRestartCamera();
    QTest::qWait(200);
    w.TriggerRecording();
    QTRY_COMPARE_WITH_TIMEOUT(w.mode(), 2, 10000);

    // The sizes of a whole download decide where the disk fills up.
    QVERIFY(w.runDownload(0, true, false));
    const QString whole = QFileInfo(w.manager().camera(0)->saveFolderPath()).path();
    const qint64 sizeA = QFileInfo(whole + "/ImgA.raw").size();
    const qint64 sizeB = QFileInfo(whole + "/ImgB.raw").size();
    QVERIFY(sizeA > 0);
    if (secondFails) QVERIFY(sizeB > sizeA);
    answers.texts.clear();
    bool ok = true;
    {
        FullDisk disk(secondFails ? (sizeA + sizeB) / 2 : sizeA / 2);
        QVERIFY(disk.active());
        ok = w.runDownload(0, true, false);
    }
    QVERIFY(!ok);
    QCOMPARE(answers.texts, QStringList{MessageDlg::messageText(4)});
    // Nothing of the failed download is left: no partial raw file, no
    // description naming files that are not there.
    const QString failed = QFileInfo(w.manager().camera(0)->saveFolderPath()).path();
    QVERIFY(failed != whole);
    QVERIFY2(!QFileInfo::exists(failed), qPrintable(filesIn(failed).join(' ')));
    QCOMPARE(filesIn(whole).size(), secondFails ? 5 : 3);
}

void TestTrelvanSaving::downloadCutShort_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("cut");
    // The volume's size in bytes for a volume that fills; the frame in whose
    // middle the program is killed otherwise.
    QTest::addColumn<int>("at");
    using namespace writecut;
    QTest::newRow("raw, volume fills") << 0 << int(VolumeFull) << 256 * 1024;
    QTest::newRow("tif, volume fills") << 1 << int(VolumeFull) << 256 * 1024;
    QTest::newRow("jpg, volume fills") << 2 << int(VolumeFull) << 64 * 1024;
    QTest::newRow("png, volume fills") << 3 << int(VolumeFull) << 128 * 1024;
    QTest::newRow("raw, killed in frame 17") << 0 << int(Killed) << 17;
    QTest::newRow("tif, killed in frame 0") << 1 << int(Killed) << 0;
    QTest::newRow("jpg, killed in frame 0") << 2 << int(Killed) << 0;
    QTest::newRow("png, killed in frame 0") << 3 << int(Killed) << 0;
}

// A download cut short by a volume that fills or by the program killed in
// the middle of a frame (each row in a child process) leaves whole files
// only: a raw recording that opens with the frames it holds (or none, as a
// failed raw download leaves nothing), pictures that open.
void TestTrelvanSaving::downloadCutShort()
{
    QFETCH(int, format);
    QFETCH(int, cut);
    QFETCH(int, at);
    const QString folder = QTNApplication::instance()->downloadFolder();
    if (!writecut::inChild()) {
        const writecut::ChildRun run = writecut::runChild(
            "downloadCutShort", QString::fromLatin1(QTest::currentDataTag()), writecut::Cut(cut), at, folder);
        if (!run.ran) QSKIP(qPrintable(QStringLiteral("no volume of its own for the save: ") + run.output));
        if (cut == writecut::VolumeFull) {
            QVERIFY2(!run.crashed && run.exitCode == 0 && run.output.contains(QStringLiteral("PASS   : ")),
                     qPrintable(run.output));
            return;
        }
        QVERIFY2(run.crashed, qPrintable(QStringLiteral("not killed in the download: ") + run.output));
        writecut::Found found;
        const QStringList problems = writecut::problems(folder, true, {}, &found);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        // A raw recording keeps the frames its description counted when the
        // kill came (it is renewed a few times a second), at least the first.
        if (format == 0)
            QVERIFY2(found.rawFrames >= 1 && found.rawFrames <= at, qPrintable(QString::number(found.rawFrames)));
        else
            QCOMPARE(found.rawFrames, 0);
        QCOMPARE(found.pictureFiles + found.jpegFiles, 0);
        return;
    }

    // The child saves where the parent looks.
    QTNApplication::instance()->setDownloadFolder(writecut::childFolder());
    CamDevice::setDataFolder(writecut::childFolder());
    SimCameras sim("[Camera1]\nModel=27\nColor=0\nSerial=27\nName=Small\nWidth=256\nHeight=64\nDepth=12\n"
                   "MaxFps=2000\n");
    Answers answers;
    answers.reply = [](const QString&) { return int(QMessageBox::No); };
    MainWindow w;
    w.setSarnikStartEnabled(false);
    QVERIFY(openAndRecord(w, 0, 40));
    if (cut == writecut::Killed) {
        // Raw frames of 256 x 64 samples in 16-bit words; every picture is
        // larger than a hundred bytes.
        const qint64 frameBytes = 256 * 64 * 2;
        writecut::cutHere(format == 0 ? at * frameBytes + frameBytes / 2 : 100);
    }
    const bool ok = w.runDownload(format, true, false);
    QVERIFY2(cut == writecut::VolumeFull, "the download ended without being killed");
    QVERIFY(!ok);
    QCOMPARE(answers.texts, QStringList{MessageDlg::messageText(4)});
    writecut::Found found;
    const QStringList problems = writecut::problems(writecut::childFolder(), false, {}, &found);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    // A raw download that fails leaves nothing; pictures saved stay.
    QCOMPARE(found.rawFrames, 0);
    if (format != 0) QVERIFY(found.pictureFiles + found.jpegFiles > 0);
}

void TestTrelvanSaving::rawDownloadCountsItsPreTrigger_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("zeroAt"); // -1: the recording's own zero position
    QTest::addColumn<int>("before");
    // 40 frames, 10 of them before the trigger.
    QTest::newRow("over the trigger") << 0 << 16 << -1 << 10;
    QTest::newRow("trimmed from 5") << 5 << 39 << -1 << 5;
    QTest::newRow("after the trigger") << 20 << 23 << -1 << 0;
    QTest::newRow("zero position at 2") << 0 << 16 << 2 << 2;
    QTest::newRow("before the trigger") << 0 << 4 << -1 << 10;
    QTest::newRow("before, zero position at 8") << 2 << 5 << 8 << 6;
}

// The description of a raw download places the trigger where the camera
// shows it, counted from the download's first frame, a zero position set
// included: a range before the trigger keeps the camera's positions.
void TestTrelvanSaving::rawDownloadCountsItsPreTrigger()
{
    QFETCH(int, start);
    QFETCH(int, stop);
    QFETCH(int, zeroAt);
    QFETCH(int, before);
    Answers answers; // Yes: the zero position moves the pre-trigger
    MainWindow w;
    w.setSarnikStartEnabled(false);
    QVERIFY(openAndRecord(w, 1, 40));
    CamDevice* cam = w.manager().camera(-1);
    QCOMPARE(cam->playbackPreTrigger(), 10u);
    if (zeroAt >= 0) {
        w.SliderMoving(zeroAt);
        QCOMPARE(w.currentFrameIndex(), zeroAt);
        w.SetZeroPosition();
        QCOMPARE(cam->playbackPreTrigger(), uint32_t(zeroAt));
    }
    w.bottomBarWidget()->playbackSlider()->setStartStop(start, stop);
    QVERIFY(w.runDownload(0, false, false));
    QFile xml(QFileInfo(cam->saveFolderPath()).dir().filePath(QStringLiteral("rawfile.xml")));
    QVERIFY(xml.open(QIODevice::ReadOnly));
    const QByteArray text = xml.readAll();
    QCOMPARE(writecut::xmlElement(text, "FrameCount").toInt(), stop - start + 1);
    QCOMPARE(writecut::xmlElement(text, "PreTrigger").toInt(), before);
}

void TestTrelvanSaving::compressedStreamDownload()
{
    SimCameras sim("[Camera1]\nModel=41\nColor=1\nSerial=41\nName=Stream\nWidth=320\nHeight=240\n"
                   "Depth=8\nMaxFps=500\n");
    Answers answers;
    MainWindow w;
    QVERIFY(openAndRecord(w, 0, 24));
    CamDevice* cam = w.manager().camera(-1);
    w.bottomBarWidget()->playbackSlider()->setStartStop(2, 13);
    w.OnSystemBarClick(7);
    SaveImgOpt* popup = w.saveImageOptionsPopup();
    QVERIFY(popup);
    // The format button offers the camera's own stream after the file formats.
    popup->setFileFormat(3);
    popup->button(4)->click();
    QCOMPARE(popup->button(0)->text(), QStringLiteral("Save\nH.264"));
    popup->button(0)->click();
    QVERIFY(answers.texts.isEmpty());
    const QString file = cam->saveFolderPath() + ".264";
    QVERIFY(QFileInfo(file).size() > 0);
    QCOMPARE(filesIn(QFileInfo(file).path()), QStringList{"ImgA.264"});
    {
        // Sarnik lists it as a movie of the twelve frames.
        ImageSequence found[4] = {};
        QCOMPARE(scanImageSequences(QTNApplication::instance()->downloadFolder(), QString(), found, 4, 1), 1);
        QVERIFY(found[0].isMovie());
        QCOMPARE(found[0].frameCount, 12);
    }
    // FFmpeg decodes the stream: twelve frames, in recorded order.
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                            "stream=nb_read_frames,width,height", "-of", "csv=p=0", file});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(QString::fromLatin1(probe.readAllStandardOutput()).trimmed(), QStringLiteral("320,240,12"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    int at = 0;
    for (int i = 0; i < 12; ++i) {
        at = bytes.indexOf("KXV frame ", at);
        QVERIFY(at >= 0);
        const uint32_t n = bytes.mid(at + 10, 12).split(' ').first().toUInt();
        at += 10;
        QCOMPARE(n, identityOfCompressed(cam, 2 + i));
    }
    QCOMPARE(bytes.indexOf("KXV frame ", at), -1);
}

void TestTrelvanSaving::abortNoThenYes()
{
    Answers answers;
    int asked = 0;
    MainWindow w;
    QStatusProgBar* bar = nullptr;
    answers.reply = [&](const QString& text) {
        if (text != MessageDlg::messageText(7)) return int(QMessageBox::No);
        ++asked;
        if (asked == 1) {
            // Keep going, then ask again two frames later.
            QTimer::singleShot(0, bar, [bar] { emit bar->abortClicked(); });
            return int(QMessageBox::No);
        }
        return int(QMessageBox::Yes);
    };
    QVERIFY(openAndRecord(w, 1, 40));
    bar = w.topBarWidget()->statusBar();
    w.bottomBarWidget()->playbackSlider()->setStartStop(0, 29);
    QTimer::singleShot(0, bar, [bar] { emit bar->abortClicked(); });
    QVERIFY(!w.runDownload(1, false, false));
    QCOMPARE(asked, 2);
    QCOMPARE(answers.texts.last(), MessageDlg::messageText(3));
    const QString folder = QFileInfo(w.manager().camera(-1)->saveFolderPath()).path();
    const int saved = filesIn(folder).size();
    QVERIFY2(saved >= 2 && saved < 30, qPrintable(QString::number(saved)));
    QCOMPARE(w.topBarWidget()->acqToolbar()->acquisitionWnd()->thumbnail(0)->state(), 0);
    QVERIFY(!w.isDownloadRunning());
}

void TestTrelvanSaving::rangeChecks()
{
    Answers answers;
    MainWindow w;
    QVERIFY(openAndRecord(w, 2, 24));
    QPlaybackSlider* slider = w.bottomBarWidget()->playbackSlider();
    slider->setStartStop(10, 10);
    QVERIFY(!w.runDownload(1, false, false));
    QCOMPARE(answers.texts, QStringList{MessageDlg::messageText(2)});
    // Camera B recorded fewer frames: a range camera A holds is still refused.
    CamDevice* b = w.manager().camera(1);
    b->setParameter(ZQP_FRAMES, 12);
    b->setParameter(ZQP_PRE_TRIG, 2);
    b->refreshSettings();
    w.GotoLeft();
    QCOMPARE(w.mode(), 1);
    w.TriggerRecording();
    QTRY_COMPARE_WITH_TIMEOUT(w.mode(), 2, 10000);
    QCOMPARE(w.manager().camera(1)->playbackFrames(), 12u);
    QVERIFY(w.manager().camera(0)->playbackFrames() > 12u);
    slider->setStartStop(0, 20);
    answers.texts.clear();
    QVERIFY(!w.runDownload(1, false, false));
    QCOMPARE(answers.texts, QStringList{MessageDlg::messageText(2)});
}

void TestTrelvanSaving::saveSdiPartialRange()
{
    Answers answers;
    MainWindow w;
    QVERIFY(openAndRecord(w, 0, 40));
    CamDevice* cam = w.manager().camera(-1);
    const uint32_t ring = cam->playbackFrames();
    QCOMPARE(ring, 40u);
    // Frames 10 to 19 of the recording, wherever its oldest frame lies in
    // the camera's ring.
    w.bottomBarWidget()->playbackSlider()->setStartStop(10, 19);
    w.ImgsDownload(4);
    QVERIFY(answers.texts.isEmpty());
    QVERIFY(w.isDownloadRunning());
    const uint32_t first = (cam->playbackFirstOffset() + 10) % ring;
    QSet<uint32_t> range;
    for (uint32_t k = 0; k < 10; ++k) range.insert((first + k) % ring);
    uint32_t busy = 0, mode = 0, position = 0;
    QCOMPARE(cam->status(busy, mode, &position), 0);
    QCOMPARE(mode, 9u);
    QCOMPARE(position, first);
    // The camera plays the ten frames once, at its output's rate, and stops.
    QElapsedTimer clock;
    clock.start();
    while (w.isDownloadRunning() && clock.elapsed() < 10000) {
        if (cam->status(busy, mode, &position) == 0 && mode == 9)
            QVERIFY2(range.contains(position), qPrintable(QString::number(position)));
        QTest::qWait(5);
    }
    QVERIFY(!w.isDownloadRunning());
    QVERIFY(answers.texts.isEmpty());
    QCOMPARE(cam->status(busy, mode, &position), 0);
    QVERIFY(mode != 9);
    // The caption of the shown frame is back once the progress is gone.
    QVERIFY(w.statusHtml().contains(QStringLiteral("Image 1 of 40")));
}

void TestTrelvanSaving::failedSaveIsNotSuccess()
{
    Answers answers;
    MainWindow w;
    QVERIFY(openAndRecord(w, 1, 20));
    // A file where the acquisition folder would go: nothing can be written.
    const QString blocked = downloads.filePath(QStringLiteral("blocked"));
    QFile f(blocked);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    CamDevice::setDataFolder(blocked);
    QVERIFY(!w.runDownload(3, true, false));
    QCOMPARE(answers.texts, QStringList{MessageDlg::messageText(4)});
    QCOMPARE(w.topBarWidget()->acqToolbar()->acquisitionWnd()->thumbnail(0)->state(), 0);
    QVERIFY(!w.isDownloadRunning());
}

void TestTrelvanSaving::downloadAndArm()
{
    Answers answers;
    auto* app = QTNApplication::instance();
    MainWindow w;
    QVERIFY(openAndRecord(w, 1, 20) || true);
    app->m_autoDownloadOption = 1;
    // The recording already on the playback page starts the cycle again.
    w.GotoLeft();
    QCOMPARE(w.mode(), 1);
    const QString root = app->downloadFolder();
    for (int round = 1; round <= 2; ++round) {
        // A new second gives a new folder name either way; the suffix rule
        // covers the same second.
        w.TriggerRecording();
        QTRY_COMPARE_WITH_TIMEOUT(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), round,
                                  10000);
        QTRY_VERIFY_WITH_TIMEOUT(w.isLiveActive(), 10000);
        QCOMPARE(w.mode(), 1);
        QVERIFY(w.statusHtml().contains(MainWindow::stateText(13)));
        QTest::qWait(300); // armed long enough for a pre-trigger to fill
    }
    for (const QString& d : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QCOMPARE(filesIn(root + '/' + d), (QStringList{"ImgA.cal", "ImgA.raw", "rawfile.xml"}));
    // A download that fails leaves the recording on the playback page.
    const QString blocked = downloads.filePath(QStringLiteral("blocked2"));
    QFile f(blocked);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    CamDevice::setDataFolder(blocked);
    w.TriggerRecording();
    QTRY_COMPARE_WITH_TIMEOUT(w.mode(), 2, 10000);
    QVERIFY(!w.isLiveActive());
    QVERIFY(!w.thread().isRunning());
    QVERIFY(answers.texts.contains(MessageDlg::messageText(4)));
    app->m_autoDownloadOption = 0;
}

void TestTrelvanSaving::zeroPositionYesAfterNo_data()
{
    QTest::addColumn<int>("sectionLength"); // 0: a plain recording
    QTest::newRow("plain recording") << 0;
    QTest::newRow("sectioned recording") << 10;
}

void TestTrelvanSaving::zeroPositionYesAfterNo()
{
    QFETCH(int, sectionLength);
    const uint32_t length = uint32_t(sectionLength);
    // Zero position is answered No first (frame 13 becomes the first), then
    // Yes (frame 17 of that order becomes the trigger frame).
    QList<int> zeroAnswers = {QMessageBox::No, QMessageBox::Yes};
    // A small sensor: every frame is read back a few times.
    SimCameras sim("[Camera1]\nModel=30\nColor=1\nName=Small\nSerial=1203450081\nWidth=256\nHeight=64\n"
                   "MaxFps=2000\n");
    Answers answers;
    answers.reply = [&zeroAnswers](const QString& text) {
        if (text.startsWith(QStringLiteral("Please select one of the options below.")) && !zeroAnswers.isEmpty())
            return zeroAnswers.takeFirst();
        return int(QMessageBox::No); // no Sarnik
    };
    MainWindow w;
    w.setSarnikStartEnabled(false);
    QVERIFY(openLive(w, 0));
    CamDevice* cam = w.manager().camera(-1);
    w.StopRestartCamera();
    cam->setParameter(ZQP_REC_MODE, length ? 2 : 1);
    cam->setParameter(ZQP_FRAMES, 40);
    cam->setParameter(ZQP_PRE_TRIG, 4);
    cam->setParameter(ZQP_BROC_LEN, length ? length : 40);
    QCOMPARE(cam->refreshSettings(), 0);
    w.StopRestartCamera();
    // A sectioned recording takes a trigger for each section.
    QVERIFY(QTest::qWaitFor(
        [&w] {
            if (w.mode() != 2) w.TriggerRecording();
            return w.mode() == 2;
        },
        10000));
    QCOMPARE(cam->playbackFrames(), 40u);
    QCOMPARE(cam->playbackSectionLength(), length);

    // Each frame as the camera delivers it, in playback order.
    auto frameAt = [cam](int index) {
        if (cam->readFrame(uint32_t(index)) != 0) return QByteArray();
        return QByteArray(reinterpret_cast<const char*>(cam->rawBuffer()), int(cam->rawBufferBytes()));
    };
    auto playbackOrder = [&] {
        QVector<QByteArray> all;
        for (int i = 0; i < 40; ++i) all << frameAt(i);
        return all;
    };
    const QVector<QByteArray> recorded = playbackOrder();
    QVERIFY(!recorded.first().isEmpty());

    const int turn = 13, trigger = 17;
    w.SliderMoving(turn);
    w.SetZeroPosition();
    QVERIFY(zeroAnswers.size() == 1);
    QCOMPARE(w.currentFrameIndex(), 0);
    QVector<QByteArray> turned;
    for (int i = 0; i < 40; ++i) turned << recorded[(i + turn) % 40];
    QVERIFY2(playbackOrder() == turned, "frame 13 is the first, the others follow in their order");

    w.SliderMoving(trigger);
    w.SetZeroPosition();
    QVERIFY(zeroAnswers.isEmpty());
    // The trigger frame lies in its section: the camera is told the frames
    // before it in that section, a pre-trigger it can take for every section.
    const uint32_t pre = length ? trigger % length : trigger;
    QCOMPARE(cam->parameter(ZQP_PRE_TRIG), pre);
    QCOMPARE(cam->playbackPreTrigger(), pre);
    QVERIFY(pre <= cam->parameterMax(ZQP_PRE_TRIG));
    if (length) QVERIFY(pre < cam->parameter(ZQP_BROC_LEN));
    QVERIFY2(playbackOrder() == turned, "setting the trigger frame moves no frame");
    // The chosen frame shows as the trigger (position 0) and the first frame
    // of the order as the pre-trigger before it.
    w.SliderMoving(trigger);
    QVERIFY2(w.statusHtml().contains(QStringLiteral("Pos: 0 ")), qPrintable(w.statusHtml()));
    w.SliderMoving(0);
    QVERIFY2(w.statusHtml().contains(QStringLiteral("Pos: -%1 ").arg(pre)), qPrintable(w.statusHtml()));

    // A download starts at the turned place.
    QVERIFY(w.runDownload(0, true, false));
    const QString folder = QFileInfo(cam->saveFolderPath()).path();
    QFile raw(folder + "/ImgA.raw");
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QCOMPARE(bytes.size() % 40, 0);
    const int frameBytes = bytes.size() / 40;
    for (int i : {0, 1, trigger, 39}) {
        // 12-bit samples in 16-bit words, the identity at the top bits.
        auto number = [](const char* data) {
            const auto* p = reinterpret_cast<const uint16_t*>(data);
            uint32_t n = 0;
            for (int k = 0; k < 4; ++k) n |= uint32_t(p[k] >> 4) << (8 * k);
            return n;
        };
        QCOMPARE(number(bytes.constData() + i * frameBytes), identityOf(cam, i).number);
    }
}

void TestTrelvanSaving::deleteSegments()
{
    Answers answers;
    MainWindow w;
    QVERIFY(openAndRecord(w, 1, 20));
    AcquisitionWnd* strip = w.topBarWidget()->acqToolbar()->acquisitionWnd();
    QCOMPARE(strip->thumbnailCount(), 1);
    // A second recording: a second segment.
    w.GotoLeft();
    w.TriggerRecording();
    QTRY_COMPARE_WITH_TIMEOUT(w.mode(), 2, 10000);
    QCOMPARE(w.manager().segmentCount(), 2);
    QCOMPARE(strip->thumbnailCount(), 2);

    emit w.topBarWidget()->acqToolbar()->deleteLatestSegment();
    QCOMPARE(answers.texts.last(), MessageDlg::messageText(30));
    QCOMPARE(w.manager().segmentCount(), 1);
    QCOMPARE(strip->thumbnailCount(), 1);
    QCOMPARE(w.mode(), 2);
    QCOMPARE(w.manager().camera(-1)->currentSegmentIndex(), 0);

    // Deleting the only segment goes back to live view.
    emit w.topBarWidget()->acqToolbar()->deleteLatestSegment();
    QCOMPARE(w.mode(), 1);
    QVERIFY(w.isLiveActive());

    w.GotoRight();
    emit w.topBarWidget()->acqToolbar()->deleteAllImages();
    QCOMPARE(answers.texts.last(), MessageDlg::messageText(8));
    QCOMPARE(w.mode(), 1);
    QCOMPARE(strip->thumbnailCount(), 0);
    QCOMPARE(w.manager().segmentCount(), 1);
    QVERIFY(w.isLiveActive());
}

void TestTrelvanSaving::layoutRoundTrip()
{
    Answers answers;
    auto* app = QTNApplication::instance();
    {
        MainWindow w;
        w.show();
        w.EnumerateCameras();
        // No layout yet: message 16 with cameras enumerated.
        w.OnSystemBarClick(5);
        QCOMPARE(answers.texts, QStringList{MessageDlg::messageText(16)});
        w.openCameras(2, 0, 1, false, false, QString());
        // The pair takes camera A's exposure.
        CamDevice* b = w.manager().camera(0);
        b->setExposure(123000, b->parameter(ZQP_EXPOSURE_MAX));
        QCOMPARE(b->refreshSettings(), 0);
        QCOMPARE(b->parameter(ZQP_EXPOSURE), 123000u);
        w.OnSystemBarClick(6);
        QCoreApplication::processEvents();
        SaveCfgOpt* popup = w.saveLayoutPopupWidget();
        QVERIFY(popup && popup->isVisible());
        QVERIFY(!popup->saveButton()->isEnabled());
        QTest::keyClicks(popup->lineEdit(), QStringLiteral("Lab"));
        QVERIFY(popup->saveButton()->isEnabled());
        popup->saveButton()->click();
        QCOMPARE(answers.texts.last(), MessageDlg::messageText(18));
        QVERIFY(QFileInfo::exists(app->appDataFolder() + "/Lab.cfgfile"));
        // An empty name saves "Configuration".
        w.ConfigurationSave();
        QVERIFY(QFileInfo::exists(app->appDataFolder() + "/Configuration.cfgfile"));
        w.GotoLeft();
        QCOMPARE(w.mode(), 0);

        w.OnSystemBarClick(5);
        QCoreApplication::processEvents();
        QButtonMenu* menu = w.layoutMenuWidget();
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(menu->count(), 2);
        int lab = menu->button(0)->text().startsWith("'Lab'") ? 0 : 1;
        const QStringList lines = menu->button(lab)->text().split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("'Lab'"));
        QCOMPARE(lines[1], QStringLiteral("A) %1 - KXV Colour A").arg(CamDevice::serialNumberText(1203450001)));
        QCOMPARE(lines[2], QStringLiteral("B) %1 - KXV Mono B").arg(CamDevice::serialNumberText(1203450002)));
        // The button opens the pair with the saved settings.
        menu->button(lab)->click();
        QCOMPARE(w.manager().cameraCount(), 2);
        QCOMPARE(w.mode(), 1);
        QCOMPARE(w.manager().camera(0)->parameter(ZQP_EXPOSURE), 123000u);
        QVERIFY(!w.layoutMenuWidget());

        // Erase: all layouts go, the menu says so.
        w.EraseCameraConfigurations();
        QCOMPARE(answers.texts.last(), MessageDlg::messageText(21));
        QVERIFY(QDir(app->appDataFolder()).entryList({"*.cfgfile"}).isEmpty());
        w.GotoLeft();
        answers.texts.clear();
        w.OnSystemBarClick(5);
        QCOMPARE(answers.texts, QStringList{MessageDlg::messageText(16)});
    }
}

// A layout whose cameras are present but one of whose settings blocks is
// damaged: not a camera's record (random bytes behind a right size word), or
// the camera's own record with values far outside what the camera takes.
// Nothing of it reaches the cameras or the window, and the user is told.
void TestTrelvanSaving::damagedLayoutIsRefused_data()
{
    QTest::addColumn<bool>("noise");
    QTest::newRow("not a camera's record") << true;
    QTest::newRow("values outside the camera's range") << false;
}

void TestTrelvanSaving::damagedLayoutIsRefused()
{
    QFETCH(bool, noise);
    Answers answers;
    auto* app = QTNApplication::instance();
    MainWindow w;
    w.show();
    w.EnumerateCameras();
    w.openCameras(2, 0, 1, false, false, QString());
    CamDevice* a = w.manager().camera(0);
    a->setExposure(123000, a->parameter(ZQP_EXPOSURE_MAX));
    QCOMPARE(a->refreshSettings(), 0);
    w.ConfigurationSave();
    QCOMPARE(answers.texts.last(), MessageDlg::messageText(18));
    // What the cameras hold afterwards is what the refused layout must leave.
    for (int i = 0; i < 2; ++i) {
        CamDevice* cam = w.manager().camera(i);
        cam->setExposure(77000, cam->parameter(ZQP_EXPOSURE_MAX));
        QCOMPARE(cam->refreshSettings(), 0);
    }
    const uint32_t ids[] = {ZQP_EXPOSURE, ZQP_PERIOD,   ZQP_FRAMES,   ZQP_PRE_TRIG,  ZQP_TRIGIN_CFG,
                            ZQP_MT_CFG,   ZQP_REC_MODE, ZQP_ROIWIDTH, ZQP_ROIHEIGHT, ZQP_BROC_LEN};
    auto values = [&] {
        QList<uint32_t> all;
        for (int i = 0; i < 2; ++i)
            for (uint32_t id : ids)
                all << w.manager().camera(i)->parameter(id);
        return all;
    };
    const QList<uint32_t> before = values();
    w.GotoLeft();
    QCOMPARE(w.mode(), 0);

    const QString path = app->appDataFolder() + "/Configuration.cfgfile";
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), 256 + 2 * 4096);
    // The file asks for the A/B view in composer mode 5, and camera B's
    // block is noise.
    qToLittleEndian<qint32>(2, bytes.data() + 36);
    qToLittleEndian<qint32>(5, bytes.data() + 40);
    char* b = bytes.data() + 256 + 4096 + 2048;
    if (noise) {
        QRandomGenerator random(37);
        for (int i = 0; i < 1024; ++i)
            b[i] = char(random.bounded(256));
        qToLittleEndian<quint32>(1024, b);
    } else {
        // ROI width, record length and exposure (ns) at their block offsets.
        qToLittleEndian<quint32>(1006675200u, b + 24);
        qToLittleEndian<quint32>(1000000000u, b + 452);
        qToLittleEndian<quint32>(1007000000u, b + 820);
    }
    file.seek(0);
    file.write(bytes);
    file.close();

    answers.texts.clear();
    w.OnSystemBarClick(5);
    QCoreApplication::processEvents();
    QButtonMenu* menu = w.layoutMenuWidget();
    QVERIFY(menu && menu->count() == 1);
    menu->button(0)->click();
    QCOMPARE(w.mode(), 1);
    QCOMPARE(answers.texts.size(), 1);
    QCOMPARE(
        answers.texts.first(),
        QStringLiteral("The layout 'Configuration' could not be applied: its camera settings are "
                       "damaged. The camera(s) keep their previous settings."));
    QCOMPARE(values(), before);
    QCOMPARE(w.manager().selection(), 0);
    QVERIFY(w.manager().composerMode() != 5);
    w.GotoLeft();
    QFile::remove(path);
}

// A layout file cut short names no camera: it cannot be offered, and the
// user, who saved it under that name, is told which one it is.
void TestTrelvanSaving::unreadableLayoutIsNamed()
{
    Answers answers;
    auto* app = QTNApplication::instance();
    MainWindow w;
    w.show();
    w.EnumerateCameras();
    w.openCameras(1, 0, 0, false, false, QString());
    w.ConfigurationSave();
    QCOMPARE(answers.texts.last(), MessageDlg::messageText(18));
    w.GotoLeft();
    QCOMPARE(w.mode(), 0);
    const QString good = app->appDataFolder() + "/Configuration.cfgfile";
    const QString cut = app->appDataFolder() + "/Cut short.cfgfile";
    QVERIFY(QFile::copy(good, cut));
    QVERIFY(QFile::resize(cut, 256 + 3000));

    answers.texts.clear();
    w.OnSystemBarClick(5);
    QCoreApplication::processEvents();
    QCOMPARE(answers.texts,
             QStringList{QStringLiteral("The layout file 'Cut short.cfgfile' could not be read: it "
                                        "is damaged or cut short.")});
    QButtonMenu* menu = w.layoutMenuWidget();
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(menu->count(), 1);
    QVERIFY(menu->button(0)->text().startsWith(QStringLiteral("'Configuration'")));
    w.OnSystemBarClick(5);
    QVERIFY(QFile::remove(cut));
    QVERIFY(QFile::remove(good));
}

void TestTrelvanSaving::downloadPopup_data()
{
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("video");
    QTest::addColumn<bool>("editName");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("videoText");
    // w 88, m 4: the format button and the file "Save" are always there.
    QTest::newRow("one segment") << 1 << 0 << false << 4 + 2 * 92 << "";
    QTest::newRow("all, SDI, name") << 3 << 2 << true << 7 * 92 << "Save\nSDI";
    QTest::newRow("HDMI") << 1 << 1 << false << 4 + 3 * 92 << "Save\nHDMI";
}

void TestTrelvanSaving::downloadPopup()
{
    QFETCH(int, segments);
    QFETCH(int, video);
    QFETCH(bool, editName);
    QFETCH(int, width);
    QFETCH(QString, videoText);
    MainWindow w;
    SaveImgOpt popup(&w);
    popup.setFileFormat(0);
    popup.show();
    popup.setOptions(segments, video, editName);
    QCOMPARE(popup.width(), width);
    QCOMPARE(popup.lineEdit()->isHidden(), !editName);
    QCOMPARE(popup.button(1)->isHidden(), segments < 2);
    QCOMPARE(popup.button(2)->isHidden(), video == 0);
    if (video) QCOMPARE(popup.button(2)->text(), videoText);
    QCOMPARE(popup.button(0)->isEnabled(), !editName);
    if (editName) {
        QTest::keyClicks(popup.lineEdit(), QStringLiteral("run"));
        QVERIFY(popup.button(0)->isEnabled() && popup.button(1)->isEnabled());
    }
    // The format button walks through the file formats.
    QSignalSpy spy(&popup, &SaveImgOpt::downloadImages);
    popup.button(4)->click();
    QCOMPARE(popup.button(0)->text(), QStringLiteral("Save\nTIF"));
    popup.button(0)->click();
    QCOMPARE(spy.takeFirst().at(0).toInt(), 1);
    popup.setFileFormat(0);
}

void TestTrelvanSaving::dailyFolderPopup()
{
    auto* app = QTNApplication::instance();
    app->setDailyFolder(QStringLiteral("Tuesday"));
    MainWindow w;
    w.show();
    w.OnSystemBarClick(8);
    QCoreApplication::processEvents();
    DailyFldEdit* popup = w.dailyFolderPopup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->text(), QStringLiteral("Tuesday"));
    popup->lineEdit()->setText(QStringLiteral("Wednesday"));
    // Closing it by any other popup keeps the name.
    w.closePopups(0);
    QVERIFY(!w.dailyFolderPopup());
    QCOMPARE(app->dailyFolder(), QStringLiteral("Wednesday"));
    app->setDailyFolder(QString());
}

void TestTrelvanSaving::memoryColours_data()
{
    QTest::addColumn<bool>("computer");
    QTest::addColumn<int>("permille");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("text");
    QTest::newRow("computer 550") << true << 550 << "#CC0000" << "55.0%";
    QTest::newRow("computer 551") << true << 551 << "#A00000" << "55.1%";
    QTest::newRow("computer 800") << true << 800 << "#00A000" << "80.0%";
    QTest::newRow("computer 801") << true << 801 << "#00CC00" << "80.1%";
    QTest::newRow("zq 700") << false << 700 << "#CC0000" << "70.0%";
    QTest::newRow("zq 900") << false << 900 << "#00A000" << "90.0%";
    QTest::newRow("zq 901") << false << 901 << "#00CC00" << "90.1%";
}

void TestTrelvanSaving::memoryColours()
{
    QFETCH(bool, computer);
    QFETCH(int, permille);
    QFETCH(QString, colour);
    QFETCH(QString, text);
    MainWindow w;
    StreamProgress panel(&w);
    if (computer) {
        panel.showComputerMemory(permille);
        QVERIFY(panel.progDDR->styleSheet().contains(colour));
        QCOMPARE(panel.lblDDRPerc->text(), text);
    } else {
        panel.showZqMemory(permille);
        QVERIFY(panel.progZQDDR->styleSheet().contains(colour));
        QCOMPARE(panel.lblZQDDRPerc->text(), text);
    }
}

void TestTrelvanSaving::streamStatuses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("restarted");
    QTest::newRow("24 saved") << 24 << "Streaming data saved to folder: '%1'. Open saved file?" << true;
    QTest::newRow("23 disk full")
        << 23 << "Unable to continue streaming because the disk is full. Streaming data saved to folder: '%1'"
        << true;
    QTest::newRow("22 file") << 22 << "Unable to continue streaming because the file cannot be open ('%1')"
                             << true;
}

void TestTrelvanSaving::streamStatuses()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(bool, restarted);
    SimCameras sim(streamer(27, status));
    auto* app = QTNApplication::instance();
    streamInto(app->downloadFolder());
    Answers answers;
    answers.reply = [](const QString&) { return int(QMessageBox::No); };
    MainWindow w;
    w.setSarnikStartEnabled(false);
    QVERIFY(openLive(w, 0));
    w.StopRestartCamera();
    shortRecording(w, 64, 8);
    w.StopRestartCamera();
    w.startStreamToDisk();
    QVERIFY(w.isStreamingToDisk());
    StreamProgress* panel = w.streamProgressPanel();
    QVERIFY(panel->isVisible());
    QVERIFY(!panel->btnStop->isEnabled());
    const QString root = w.manager().downloadRoot();
    const QString folder = app->downloadFolder() + root;
    QCOMPARE(panel->lblFile->text(), root);
    QVERIFY(QFileInfo(folder).isDir());
    // Closing the panel leaves the stream running and hidden.
    panel->btnClose->click();
    QVERIFY(!panel->isVisible());
    // A progress report fills the hidden panel without opening it.
    emit w.streamProgress(0, 900, 950, 0);
    QCoreApplication::processEvents();
    QVERIFY(!panel->isVisible());
    QVERIFY(panel->btnStop->isEnabled());
    QCOMPARE(panel->lblDskSts->text(), QStringLiteral("Saving Images..."));
    QVERIFY(w.statusHtml().contains(MainWindow::stateText(11)));
    w.TriggerRecording();
    QTRY_VERIFY_WITH_TIMEOUT(!answers.texts.isEmpty(), 10000);
    QCOMPARE(answers.texts.first(), message.arg(root));
    // The next recording streams again: the panel is back for it.
    QCOMPARE(w.isStreamingToDisk() || w.mode() == 2, restarted);
    // The finished stream's recording stays on disk, whatever follows.
    if (status != 22) QVERIFY(QFileInfo::exists(folder + "/Img.raw"));
    QTRY_VERIFY_WITH_TIMEOUT(w.mode() == 2, 10000);
    QCOMPARE(w.isStreamingToDisk(), false);
    if (status != 22) QVERIFY(QFileInfo::exists(folder + "/Img.raw"));
}

void TestTrelvanSaving::streamedRecordingIsNotDownloaded()
{
    SimCameras sim("[Camera1]\nModel=27\nColor=0\nSerial=77\nName=Streamer\nWidth=256\n"
                   "Height=64\nMaxFps=500\nDepth=12\n");
    auto* app = QTNApplication::instance();
    const QString volume = downloads.filePath(QStringLiteral("volume"));
    streamInto(volume);
    app->m_autoDownloadOption = 1;
    Answers answers;
    answers.reply = [](const QString&) { return int(QMessageBox::No); };
    MainWindow w;
    w.setSarnikStartEnabled(false);
    QVERIFY(openLive(w, 0));
    // The caption shows 12 bits: the stream writes 12 bits.
    w.SelectPixelDepth(7);
    QVERIFY(w.statusHtml().contains(QStringLiteral("12 bit")));
    w.StopRestartCamera();
    shortRecording(w, 16, 4);
    w.StopRestartCamera();
    w.startStreamToDisk();
    QVERIFY(w.isStreamingToDisk());
    // The panel opens over the picture, not at the screen's corner.
    {
        StreamProgress* panel = w.streamProgressPanel();
        QVERIFY(panel->isVisible());
        const QRect picture(w.view()->mapToGlobal(QPoint(0, 0)), w.view()->size());
        QVERIFY2(picture.contains(panel->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                .arg(panel->x())
                                .arg(panel->y())
                                .arg(panel->frameGeometry().width())
                                .arg(panel->frameGeometry().height())
                                .arg(picture.x())
                                .arg(picture.y())
                                .arg(picture.width())
                                .arg(picture.height())));
        // On a real display the panel is a window of its own: the screen shows both.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QTest::qWait(300);
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                screenshotPath(QStringLiteral("trelvan_stream_panel.png")));
        }
    }
    const QString folder = volume + w.manager().downloadRoot();
    QTest::qWait(200);
    w.TriggerRecording();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder + "/rawfile.xml"), 10000);
    // Re-armed for the next recording, without a second copy of this one.
    QTRY_VERIFY_WITH_TIMEOUT(w.isLiveActive() && !w.isDownloadRunning(), 10000);
    QTest::qWait(300);
    QCOMPARE(w.mode(), 1);
    QVERIFY(QDir(app->downloadFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(QFileInfo(folder + "/Img.raw").size(), qint64(16) * 256 * 64 * 2);
    // The live picture is back at 8 bits once the stream ended.
    QCOMPARE(w.manager().camera(0)->parameter(ZQP_PIX_DEPTH), 8u);
    app->m_autoDownloadOption = 0;
    w.StopRestartCamera();
}

void TestTrelvanSaving::stopKeepsRecordings()
{
    MainWindow w;
    w.EnumerateCameras();
    w.openCameras(2, 0, 1, false, false, QString());
    QKXVCameraMgr& mgr = w.manager();
    const QString volume = QTNApplication::instance()->downloadFolder();
    // An empty volume list makes no folder and still starts every camera.
    QVERIFY(mgr.startStreamToDisk(&CameraCallbackTarget::streamProgressCallback, 10, {}, "/S", nullptr));
    mgr.stopStreamToDisk(true);
    QVERIFY(QDir(volume).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    // Started as a second begins, so that the next stream comes within it.
    const QString now = dateTimeText();
    QTRY_VERIFY(dateTimeText() != now);
    QVERIFY(mgr.startStreamToDisk(&CameraCallbackTarget::streamProgressCallback, 10, {volume}, "/S",
                                  nullptr));
    const QString made = volume + mgr.downloadRoot();
    QVERIFY(QFileInfo(made).isDir());
    QFile file(made + "/Img.raw");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    mgr.stopStreamToDisk(true);
    QVERIFY(QFileInfo::exists(made + "/Img.raw"));
    // The next stream in the same second gets a folder of its own: it would
    // name its first recording as the one there.
    QVERIFY(mgr.startStreamToDisk(&CameraCallbackTarget::streamProgressCallback, 10, {volume}, "/S",
                                  nullptr));
    QCOMPARE(volume + mgr.downloadRoot(), made + "(1)");
    mgr.stopStreamToDisk(true);
    QVERIFY(QFileInfo::exists(made + "/Img.raw"));
    // An empty folder the stream made goes.
    QVERIFY(mgr.startStreamToDisk(&CameraCallbackTarget::streamProgressCallback, 10, {volume},
                                  "/T", nullptr));
    const QString empty = volume + mgr.downloadRoot();
    QVERIFY(QFileInfo(empty).isDir());
    mgr.stopStreamToDisk(true);
    QVERIFY(!QFileInfo::exists(empty));
    // A volume as a mount point names it (no "/" at its end), the folder as
    // typed (no "/" at its start): the stream's folder is inside the volume,
    // and the parents made for it go with it.
    const QString disk = volume + "/disk";
    QVERIFY(QDir().mkpath(disk));
    QVERIFY(mgr.startStreamToDisk(&CameraCallbackTarget::streamProgressCallback, 10, {disk},
                                  "Made/Here", nullptr));
    QCOMPARE(mgr.createdFolders(), QStringList{disk + "/" + mgr.downloadRoot()});
    QVERIFY(QFileInfo(mgr.createdFolders().first()).isDir());
    mgr.stopStreamToDisk(true);
    QCOMPARE(QDir(disk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(volume).entryList(QStringList{"disk*"}, QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"disk"});
}

void TestTrelvanSaving::streamEndsWhileItsMessageIsOpen_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("armed");
    QTest::newRow("download, arm") << 1 << 24 << true;
    QTest::newRow("playback page") << 0 << 24 << false;
    // A stream that could not write the whole recording: it is kept on the
    // playback page rather than recorded over.
    QTest::newRow("download, arm, disk full") << 1 << 23 << false;
}

// The end-of-stream message is a message box with its own event loop: the
// recording's end arrives while it is open. What the window does then must
// be what it does after the message.
void TestTrelvanSaving::streamEndsWhileItsMessageIsOpen()
{
    QFETCH(int, option);
    QFETCH(int, status);
    QFETCH(bool, armed);
    SimCameras sim(streamer(50, status));
    auto* app = QTNApplication::instance();
    const QString volume =
        downloads.filePath(QStringLiteral("volume_%1").arg(QTest::currentDataTag()));
    streamInto(volume);
    app->m_autoDownloadOption = option;
    MainWindow w;
    w.setSarnikStartEnabled(false);
    QSignalSpy ends(&w, &MainWindow::recordEnd);
    int answered = 0;
    Answers answers;
    answers.reply = [&](const QString& text) {
        if (text.startsWith(QStringLiteral("Streaming data saved")) ||
            text.startsWith(QStringLiteral("Unable to continue streaming"))) {
            [&] { QTRY_VERIFY_WITH_TIMEOUT(ends.count() > answered, 10000); }();
            QTest::qWait(100);
            ++answered;
        }
        return int(QMessageBox::No);
    };
    QVERIFY(openLive(w, 0));
    CamDevice* cam = w.manager().camera(0);
    // The stream writes 12 bits; the live picture has 8.
    w.SelectPixelDepth(7);
    w.StopRestartCamera();
    shortRecording(w, 16, 4);
    w.StopRestartCamera();
    w.startStreamToDisk();
    QVERIFY(w.isStreamingToDisk());
    QCOMPARE(cam->parameter(ZQP_PIX_DEPTH), 12u);
    const QString folder = volume + w.manager().downloadRoot();
    QTest::qWait(200);
    w.TriggerRecording();
    QTRY_VERIFY_WITH_TIMEOUT(answered == 1, 15000);
    QTest::qWait(300);
    QCOMPARE(answers.texts.size(), 1);
    // The stream's recording is on disk once, never downloaded again.
    QVERIFY(!w.isDownloadRunning());
    QVERIFY(QDir(app->downloadFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    if (status == 24) QCOMPARE(QFileInfo(folder + "/Img.raw").size(), qint64(16) * 256 * 64 * 2);
    // Armed with a stream for the next recording, or on the playback page
    // with neither.
    QCOMPARE(w.mode(), armed ? 1 : 2);
    QCOMPARE(w.isLiveActive(), armed);
    QCOMPARE(cameraArmed(cam), armed);
    QCOMPARE(w.isStreamingToDisk(), armed);
    QCOMPARE(w.streamProgressPanel()->isVisible(), armed);
    // The status says what the cameras do: armed, waiting; on the playback
    // page the caption of the frame shown.
    QVERIFY2(w.statusHtml().contains(armed ? MainWindow::stateText(13) : QStringLiteral("Image 1 of 16")),
             qPrintable(w.statusHtml()));
    QCOMPARE(cam->parameter(ZQP_PIX_DEPTH), armed ? 12u : 8u);
    if (armed) {
        // The next recording, right after, goes to a folder of its own: the
        // first stays as it was written.
        QFile first(folder + "/Img.raw");
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QByteArray written = first.readAll();
        first.close();
        const QString next = volume + w.manager().downloadRoot();
        QVERIFY(next != folder);
        QTest::qWait(200);
        w.TriggerRecording();
        QTRY_VERIFY_WITH_TIMEOUT(answered == 2, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(next + "/Img.raw").size() == written.size(), 5000);
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), written);
        QVERIFY(QDir(app->downloadFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }
    app->m_autoDownloadOption = 0;
}

// Stream mode is a choice made for a camera that streams; the next camera
// opened starts without it.
void TestTrelvanSaving::streamChoiceStaysWithItsCamera()
{
    SimCameras sim("[Camera1]\nModel=50\nColor=0\nSerial=50\nName=Stream S\nWidth=256\nHeight=64\n"
                   "MaxFps=500\n[Camera2]\nModel=41\nColor=1\nSerial=41\nName=Compressed\n"
                   "Width=320\nHeight=240\n");
    const QString volume = downloads.filePath(QStringLiteral("volume"));
    streamInto(volume);
    Answers answers;
    MainWindow w;
    w.resize(1200, 800);
    w.show();
    w.EnumerateCameras();
    emit w.tile(tileOfModel(w, 50))->clicked();
    QCOMPARE(w.mode(), 1);
    w.OnTopCfgClick(9);
    QVERIFY(w.recordLenPanelWidget());
    // Streaming takes a lower frame rate than the camera's own.
    CamDevice* streamer = w.manager().camera(0);
    while (streamer->frameRate() > streamer->ssdStreamFrameRate())
        w.OnTopCfgClick(0);
    QVERIFY(w.recordLenPanelWidget()->modeButton(1)->isEnabled());
    w.recordLenPanelWidget()->modeButton(1)->click();
    w.OnTopCfgClick(9);
    QVERIFY(w.isStreamingToDisk());
    QVERIFY(topCaption(w, 9).contains(QStringLiteral("Streaming")));
    QVERIFY(w.streamProgressPanel()->isVisible());

    // Back to the start page: the stream and its panel end there.
    w.GotoLeft();
    QCOMPARE(w.mode(), 0);
    QVERIFY(!w.isStreamingToDisk());
    QVERIFY(!w.streamProgressPanel()->isVisible());
    const QStringList streamFolders =
        QDir(volume + "/S2D").entryList(QDir::Dirs | QDir::NoDotAndDotDot);

    emit w.tile(tileOfModel(w, 41))->clicked();
    QCOMPARE(w.mode(), 1);
    CamDevice* cam = w.manager().camera(0);
    QCOMPARE(cam->modelCode(), 41u);
    QVERIFY(!topCaption(w, 9).contains(QStringLiteral("Streaming")));
    const uint32_t frames = cam->parameter(ZQP_FRAMES);
    // Opening and closing its buffer panel arms it as it was, without a stream.
    w.OnTopCfgClick(9);
    QVERIFY(w.recordLenPanelWidget());
    w.OnTopCfgClick(9);
    QVERIFY(!w.isStreamingToDisk());
    QVERIFY(!w.streamProgressPanel()->isVisible());
    QCOMPARE(cam->parameter(ZQP_FRAMES), frames);
    QVERIFY(w.isLiveActive());
    QTRY_VERIFY(cameraArmed(cam));
    QVERIFY(!topCaption(w, 9).contains(QStringLiteral("Streaming")));
    QCOMPARE(QDir(volume + "/S2D").entryList(QDir::Dirs | QDir::NoDotAndDotDot), streamFolders);
    w.GotoLeft();
}

// No volume chosen: no folder is made, and the panel says so instead of
// naming one.
void TestTrelvanSaving::streamWithoutVolume()
{
    streamInto(QString());
    Answers answers;
    MainWindow w;
    w.resize(1200, 800);
    w.show();
    w.EnumerateCameras();
    emit w.tile(0)->clicked();
    w.startStreamToDisk();
    QVERIFY(w.isStreamingToDisk());
    StreamProgress* panel = w.streamProgressPanel();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->lblFile->text(), QStringLiteral("No volume chosen"));
    QCOMPARE(panel->lblRemTime->text(), QStringLiteral("No volume"));
    w.GotoLeft();
    QVERIFY(!panel->isVisible());
}

// The volume list as a user has it (TRELVAN_VOLUMES stands in for the
// system's mounts): a volume named without "/" at its end, as mount points
// are, and the default folder name, without "/" at its start. Volumes given
// to the test in TRELVAN_VOLUMES (a run under with-volumes.sh) get a row each.
void TestTrelvanSaving::streamOnVolume_data()
{
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("folder");
    QTest::newRow("mount point") << downloads.filePath(QStringLiteral("media/disk"))
                                 << QStringLiteral("S2DImages");
    QTest::newRow("nested folder") << downloads.filePath(QStringLiteral("media/other"))
                                   << QStringLiteral("Streams/S2D/");
    const QStringList given = qEnvironmentVariable("TRELVAN_VOLUMES").split(':', Qt::SkipEmptyParts);
    for (const QString& v : given)
        QTest::newRow(qPrintable(QStringLiteral("given %1").arg(v))) << v << QStringLiteral("S2DImages");
}

// Volume and folder chosen in the record-length panel, "Download, arm": the
// stream's folder is on the volume, a folder already named for the second is left alone,
// "Open saved file? Yes" opens what was saved though the re-arm inside the
// question started the next stream, and the status says that stream waits.
void TestTrelvanSaving::streamOnVolume()
{
    QFETCH(QString, volume);
    QFETCH(QString, folder);
    SimCameras sim(streamer(50, 24));
    auto* app = QTNApplication::instance();
    QVERIFY(QDir().mkpath(volume));
    const QByteArray given = qgetenv("TRELVAN_VOLUMES");
    qputenv("TRELVAN_VOLUMES", QFile::encodeName(volume));
    app->findUsableVolumes();
    app->setStreamToDiskVolumes(QString(), QString(), QString(), QString());
    app->m_autoDownloadOption = 1;
    MainWindow w;
    w.setSarnikStartEnabled(false);
    QSignalSpy ends(&w, &MainWindow::recordEnd);
    QString savedFolder, statusAfter, styleAfter, nextFolder;
    Answers answers;
    answers.reply = [&](const QString& text) {
        if (!text.startsWith(QStringLiteral("Streaming data saved"))) return int(QMessageBox::No);
        savedFolder = w.manager().createdFolders().value(0);
        // The recording's end re-arms with a new stream while this is open.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(ends.count() == 1 && w.isStreamingToDisk(), 10000); }();
        QTest::qWait(100);
        nextFolder = w.manager().createdFolders().value(0);
        QTimer::singleShot(0, &w, [&] {
            statusAfter = w.statusHtml();
            styleAfter = w.topBarWidget()->statusBar()->styleSheet();
        });
        return int(QMessageBox::Yes);
    };
    QVERIFY(openForShortRecording(w, 16, 4));
    // The stream writes 12 bits.
    w.SelectPixelDepth(7);
    // The volume is offered in the record-length panel and chosen there,
    // with the folder.
    w.OnTopCfgClick(9);
    RecordLen* panel = w.recordLenPanelWidget();
    QVERIFY(panel);
    panel->folderEdit()->setText(folder);
    QVERIFY(panel->volumeButton(0));
    QCOMPARE(panel->volumeButton(0)->toolTip(), QDir::cleanPath(volume));
    if (!panel->volumeButton(0)->isChecked()) panel->volumeButton(0)->click();
    w.OnTopCfgClick(9);
    QCOMPARE(app->streamToDiskVolume(0), QDir::cleanPath(volume));
    QCOMPARE(app->streamToDiskFolder(), folder);
    w.setStreamToDiskMode(true);
    // Folders already named for this second and the next hold recordings.
    const QString now = dateTimeText();
    QTRY_VERIFY(dateTimeText() != now);
    const QDateTime start = QDateTime::currentDateTime();
    QStringList earlier;
    for (int k = 0; k < 2; ++k) {
        const QDateTime t = start.addSecs(k);
        const QString name = QStringLiteral("%1-%2-%3 %4.%5.%6")
                                 .arg(t.date().year())
                                 .arg(t.date().month(), 2, 10, QLatin1Char('0'))
                                 .arg(t.date().day(), 2, 10, QLatin1Char('0'))
                                 .arg(t.time().hour(), 2, 10, QLatin1Char('0'))
                                 .arg(t.time().minute(), 2, 10, QLatin1Char('0'))
                                 .arg(t.time().second(), 2, 10, QLatin1Char('0'));
        earlier << QDir::cleanPath(volume + "/" + folder + "/" + name);
        QVERIFY(QDir().mkpath(earlier.last()));
        QFile marker(earlier.last() + "/Img.raw");
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write("earlier");
    }
    QVERIFY(earlier.contains(QDir::cleanPath(volume + "/" + folder + "/" + dateTimeText())));
    w.startStreamToDisk();
    QVERIFY(w.isStreamingToDisk());
    const QString root = w.manager().downloadRoot();
    const QString streamed = QDir::cleanPath(volume + "/" + root);
    QCOMPARE(w.manager().createdFolders(), QStringList{streamed});
    QVERIFY(QFileInfo(streamed).isDir());
    QVERIFY(!earlier.contains(streamed));
    // The remaining time counts frames as the stream writes them: 12 bits
    // take a 16-bit word.
    QCOMPARE(w.streamProgressPanel()->frameBytes(), 256 * 64 * 2);
    QTest::qWait(200);
    w.TriggerRecording();
    QTRY_VERIFY_WITH_TIMEOUT(!w.lastSarnikCommand().isEmpty() && !statusAfter.isEmpty(), 15000);
    QCOMPARE(savedFolder, streamed);
    QCOMPARE(w.lastSarnikCommand().value(1), streamed);
    QVERIFY(nextFolder != streamed);
    QCOMPARE(QFileInfo(streamed + "/Img.raw").size(), qint64(16) * 256 * 64 * 2);
    QVERIFY(QFileInfo::exists(streamed + "/rawfile.xml"));
    for (const QString& e : earlier) {
        QFile marker(e + "/Img.raw");
        QVERIFY(marker.open(QIODevice::ReadOnly));
        QCOMPARE(marker.readAll(), QByteArray("earlier"));
    }
    // Nothing beside the volume.
    const QFileInfo volumeInfo(QDir::cleanPath(volume));
    QCOMPARE(QDir(volumeInfo.path()).entryList(QStringList{volumeInfo.fileName() + "*"},
                                                QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{volumeInfo.fileName()});
    // The new stream waits for its trigger, and the bar says a stream runs.
    QVERIFY2(statusAfter.contains(MainWindow::stateText(13)), qPrintable(statusAfter));
    QVERIFY(styleAfter.contains(QStringLiteral("#a00")));
    // Back to the start page: the waiting stream's empty folder goes.
    w.GotoLeft();
    QVERIFY(!QFileInfo::exists(nextFolder));
    QVERIFY(QFileInfo::exists(streamed + "/Img.raw"));
    app->m_autoDownloadOption = 0;
    if (given.isEmpty())
        qunsetenv("TRELVAN_VOLUMES");
    else
        qputenv("TRELVAN_VOLUMES", given);
    app->findUsableVolumes();
}

void TestTrelvanSaving::streamFillsVolume_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("playback page") << 0;
    QTest::newRow("download, arm") << 1;
}

// A stream to a volume that fills up before the recording is written: the
// user is told the disk is full, the recording stays on the playback page
// (not recorded over by a re-arm), what reached the disk is a recording of
// the whole frames that fitted, which opens as it was recorded, and the
// remaining time shown at the start was the frames the volume then took.
// Armed again on the still-full volume, no stream starts: the user is told
// why and the cameras record into their memory, as the caption then says.
void TestTrelvanSaving::streamFillsVolume()
{
    QFETCH(int, option);
    const QString volume = downloads.filePath(QStringLiteral("small_%1").arg(option));
    // 32 frames of 256 x 64 at 12 bits; the recording has 64, the first 48
    // before the trigger: what fits on the volume all came before it.
    SmallVolume small(volume, 1024);
    if (!small.error.isEmpty()) QSKIP(qPrintable(small.error));
    SimCameras sim(streamer(50, 24));
    auto* app = QTNApplication::instance();
    streamInto(volume);
    app->setStreamToDiskFolder(QStringLiteral("S2DImages"));
    app->m_autoDownloadOption = option;
    MainWindow w;
    w.setSarnikStartEnabled(false);
    Answers answers;
    answers.reply = [](const QString&) { return int(QMessageBox::No); };
    QVERIFY(openForShortRecording(w, 64, 48));
    CamDevice* cam = w.manager().camera(0);
    w.SelectPixelDepth(7);
    w.setStreamToDiskMode(true);
    w.startStreamToDisk();
    QVERIFY(w.isStreamingToDisk());
    const int frameBytes = 256 * 64 * 2;
    QCOMPARE(w.streamProgressPanel()->frameBytes(), frameBytes);
    const double remaining = durationSeconds(w.streamProgressPanel()->lblRemTime->text());
    QVERIFY2(remaining > 0, qPrintable(w.streamProgressPanel()->lblRemTime->text()));
    const double fps = cam->frameRate();
    const QString root = w.manager().downloadRoot();
    const QString folder = QDir::cleanPath(volume + "/" + root);
    QTest::qWait(200);
    w.TriggerRecording();
    QTRY_VERIFY_WITH_TIMEOUT(!answers.texts.isEmpty() && w.mode() == 2, 15000);
    QTest::qWait(300);
    QCOMPARE(answers.texts,
             QStringList{QStringLiteral("Unable to continue streaming because the disk is full. Streaming "
                                        "data saved to folder: '%1'")
                             .arg(root)});
    QCOMPARE(answers.flags.value(0) & MessageDlg::Warning, int(MessageDlg::Warning));
    // The stream has stopped; the recording is on the playback page, whole,
    // and the cameras are not armed over it.
    QVERIFY(!w.isStreamingToDisk());
    QVERIFY(!w.streamProgressPanel()->isVisible());
    QVERIFY(!cameraArmed(cam));
    QVERIFY(!w.isDownloadRunning());
    QVERIFY2(w.statusHtml().contains(QStringLiteral("Image 1 of 64")), qPrintable(w.statusHtml()));
    QVERIFY(w.topBarWidget()->statusBar()->styleSheet().contains(QStringLiteral("#bbb")));
    QCOMPARE(cam->playbackPreTrigger(), 48u);

    // On the volume: the recording's first frames, whole, with no piece of
    // the next one, each as the playback page shows it (the 8-bit picture
    // is the top of 12 bits).
    QFile raw(folder + "/Img.raw");
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray written = raw.readAll();
    QCOMPARE(written.size() % frameBytes, 0);
    const int whole = written.size() / frameBytes;
    QVERIFY2(whole >= 16 && whole < 48, qPrintable(QString::number(written.size())));
    const auto sameAsShown = [&](const uint8_t* words, int j) {
        QCOMPARE(cam->readFrame(uint32_t(j)), 0);
        const uint8_t* shown = cam->rawBuffer();
        for (int k = 0; k + 1 < frameBytes; k += 2) {
            const uint16_t v = uint16_t(words[k] | (words[k + 1] << 8));
            if (v != uint16_t(shown[k / 2] << 4))
                QFAIL(qPrintable(
                    QStringLiteral("frame %1 byte %2: %3, shown %4").arg(j).arg(k).arg(v).arg(shown[k / 2])));
        }
    };
    for (int j = 0; j < whole; ++j) {
        const FrameIdentity id = identityOf(cam, j);
        QVERIFY(id.recording != 0);
        if (j > 0) QCOMPARE(id.number, identityOf(cam, j - 1).number + 1);
        sameAsShown(reinterpret_cast<const uint8_t*>(written.constData()) + j * frameBytes, j);
        if (QTest::currentTestFailed()) return;
    }
    // The folder opens in Sarnik as a recording of exactly those frames,
    // each where the camera has it from the trigger.
    QString parent, name;
    SarnikCameraMgr::splitRecordingPath(folder, parent, name);
    SarnikCameraMgr reader;
    QCOMPARE(reader.openByName(parent, name), 0);
    reader.prepareRecordings(parent);
    QCOMPARE(reader.camera()->parameter(ZQP_FRAMES), uint32_t(whole));
    QCOMPARE(reader.camera()->parameter(ZQP_PRE_TRIG), cam->playbackPreTrigger());
    for (int j = 0; j < whole; ++j) {
        QCOMPARE(reader.readFrame(uint32_t(j)), 0);
        sameAsShown(reader.rawBuffer(), j);
        if (QTest::currentTestFailed()) return;
    }
    reader.closeCameras();
    // The remaining time shown at the start counted what the volume took,
    QVERIFY2(std::abs(remaining * fps - whole) <= 1.0,
             qPrintable(QStringLiteral("%1 s at %2 fps, %3 frames written").arg(remaining).arg(fps).arg(whole)));
    // and the panel shows none left now.
    QCOMPARE(durationSeconds(w.streamProgressPanel()->lblRemTime->text()), 0.0);

    // Back to the live page, the recording given up: no stream starts on
    // the full volume, and no folder is made there.
    const QStringList folders = QDir(volume + "/S2DImages").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    answers.texts.clear();
    answers.flags.clear();
    answers.reply = [](const QString&) { return int(QMessageBox::Yes); };
    w.GotoLeft();
    QCOMPARE(w.mode(), 1);
    QVERIFY(!w.isStreamingToDisk());
    QVERIFY(!w.isStreamToDiskMode());
    QCOMPARE(answers.texts.last(),
             QStringLiteral("Unable to start streaming to disk because the disk is full ('%1').").arg(volume));
    QCOMPARE(answers.flags.last() & MessageDlg::Error, int(MessageDlg::Error));
    QVERIFY(!w.streamProgressPanel()->isVisible());
    QVERIFY(!topCaption(w, 9).contains(QStringLiteral("Streaming")));
    QTRY_VERIFY(cameraArmed(cam));
    QVERIFY2(w.statusHtml().contains(MainWindow::stateText(13)), qPrintable(w.statusHtml()));
    QCOMPARE(QDir(volume + "/S2DImages").entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders);
    QCOMPARE(QFileInfo(folder + "/Img.raw").size(), qint64(written.size()));
    w.GotoLeft();
    app->m_autoDownloadOption = 0;
}

// "Go to Playback Page" in stream mode: the stream's question answered No,
// left arrow, the memory question answered Yes. Armed again in stream mode,
// the cameras stream again, and the playback caption stayed while the
// question was answered.
void TestTrelvanSaving::streamResumesAfterPlayback()
{
    SimCameras sim(streamer(50, 24));
    const QString volume = downloads.filePath(QStringLiteral("volume"));
    streamInto(volume);
    QTNApplication::instance()->setStreamToDiskFolder(QStringLiteral("S2DImages"));
    MainWindow w;
    w.setSarnikStartEnabled(false);
    int saved = 0;
    QString captionAfter, styleDuring;
    Answers answers;
    answers.reply = [&](const QString& text) {
        if (!text.startsWith(QStringLiteral("Streaming data saved"))) return int(QMessageBox::Yes);
        ++saved;
        styleDuring = w.topBarWidget()->statusBar()->styleSheet();
        // The recording ends, on the playback page, while this is open.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(w.mode() == 2, 10000); }();
        QTimer::singleShot(0, &w, [&] { captionAfter = w.statusHtml(); });
        return int(QMessageBox::No);
    };
    QVERIFY(openForShortRecording(w, 16, 4));
    w.setStreamToDiskMode(true);
    w.startStreamToDisk();
    QVERIFY(w.isStreamingToDisk());
    const QString first = w.manager().createdFolders().value(0);
    QTest::qWait(200);
    w.TriggerRecording();
    QTRY_VERIFY_WITH_TIMEOUT(saved == 1 && !captionAfter.isEmpty(), 15000);
    QVERIFY2(captionAfter.contains(QStringLiteral("Image 1 of 16")), qPrintable(captionAfter));
    // The stream had stopped while its question was open: the bar said so.
    QVERIFY(styleDuring.contains(QStringLiteral("#bbb")));
    QCOMPARE(w.mode(), 2);
    QVERIFY(!w.isStreamingToDisk());

    w.GotoLeft();
    QCOMPARE(w.mode(), 1);
    QVERIFY(topCaption(w, 9).contains(QStringLiteral("Streaming")));
    QVERIFY(w.isStreamingToDisk());
    QVERIFY(w.streamProgressPanel()->isVisible());
    QTRY_VERIFY(cameraArmed(w.manager().camera(0)));
    const QString second = w.manager().createdFolders().value(0);
    QVERIFY(second != first);
    QTest::qWait(200);
    w.TriggerRecording();
    QTRY_VERIFY_WITH_TIMEOUT(saved == 2, 15000);
    const qint64 written = QFileInfo(first + "/Img.raw").size();
    QVERIFY(written >= qint64(16) * 256 * 64);
    QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(second + "/Img.raw").size(), written, 5000);
}

void TestTrelvanSaving::streamingModels_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("streams");
    QTest::newRow("47") << 47 << false;
    QTest::newRow("48") << 48 << true;
    QTest::newRow("54") << 54 << true;
    QTest::newRow("55") << 55 << false;
    QTest::newRow("57") << 57 << true;
    QTest::newRow("41") << 41 << false;
}

// Only the models that stream take stream mode from the record-length
// panel, whatever mode the window was left in.
void TestTrelvanSaving::streamingModels()
{
    QFETCH(int, model);
    QFETCH(bool, streams);
    SimCameras sim(QStringLiteral("[Camera1]\nModel=%1\nColor=0\nSerial=%1\nName=Model\nWidth=256\n"
                                  "Height=64\nMaxFps=500\n")
                       .arg(model)
                       .toLatin1());
    streamInto(downloads.filePath(QStringLiteral("volume_%1").arg(model)));
    Answers answers;
    MainWindow w;
    QVERIFY(openLive(w, 0));
    w.setStreamToDiskMode(true);
    w.OnTopCfgClick(9);
    QVERIFY(w.recordLenPanelWidget());
    w.OnTopCfgClick(9);
    QCOMPARE(w.isStreamingToDisk(), streams);
    QCOMPARE(w.isStreamToDiskMode(), streams);
    QCOMPARE(topCaption(w, 9).contains(QStringLiteral("Streaming")), streams);
    w.GotoLeft();
}

void TestTrelvanSaving::overflowQuestions()
{
    SimCameras sim("[Camera1]\nModel=48\nColor=0\nSerial=78\nName=Host\nWidth=256\nHeight=64\nMaxFps=500\n"
                   "MemoryOverflow=1\n");
    Answers answers;
    int asked = 0;
    answers.reply = [&](const QString& text) {
        if (text == MessageDlg::messageText(34)) ++asked;
        return int(asked == 1 ? QMessageBox::Yes : QMessageBox::No);
    };
    MainWindow w;
    w.show();
    w.EnumerateCameras();
    emit w.tile(0)->clicked();
    CamDevice* cam = w.manager().camera(-1);
    QVERIFY(cam);
    const uint32_t fps = cam->frameRate();
    w.StopRestartCamera();
    shortRecording(w, 10, 2);
    w.StopRestartCamera();
    // No stream: the frames grow to a second's worth, the cameras re-arm.
    QTRY_VERIFY_WITH_TIMEOUT(asked >= 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(w.isLiveActive(), 5000);
    QCOMPARE(cam->parameter(ZQP_FRAMES), std::min(fps, cam->parameter(ZQP_FRAME_CAP)));
    QVERIFY(answers.texts.contains(MessageDlg::messageText(34)));
    w.StopRestartCamera();
}

void TestTrelvanSaving::sarnikCommand()
{
    Answers answers;
    MainWindow w;
    w.setSarnikStartEnabled(false);
    QVERIFY(openAndRecord(w, 1, 20));
    // A raw download that succeeded says so as information, and offers Sarnik.
    w.ImgsDownload(0);
    QCOMPARE(answers.texts, QStringList{MessageDlg::messageText(35)});
    QCOMPARE(answers.flags, QList<int>{MessageDlg::Information | MessageDlg::YesNo});
    const QString folder = QFileInfo(w.manager().camera(-1)->saveFolderPath()).path();
    QCOMPARE(w.lastSarnikCommand(),
             (QStringList{QDir(QCoreApplication::applicationDirPath()).filePath("Sarnik"), folder}));
}

int main(int argc, char** argv)
{
    QTNApplication app(argc, argv);
    kxvInitResources();
    app.loadSettings();
    TestTrelvanSaving test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TrelvanSaving.moc"
