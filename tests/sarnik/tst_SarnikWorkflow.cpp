// What a user does with Sarnik's window beyond viewing, offscreen on simulated
// recordings: saving through the save dialog (still images and a movie, a
// region of interest), batch conversion of two recordings, deleting items,
// and every button of the system bar. Files are checked where they land.

#include "../Screenshots.h"
#include "MainWindow.h"
#include "ParametersDlg.h"
#include "QSKApplication.h"
#include "QSpeedControl.h"
#include "QZoomControl.h"
#include "RawBatchWnd.h"
#include "RoiEditDlg.h"
#include "LutSet.h"
#include "SarnikBars.h"
#include "SarnikDialogs.h"
#include "SarnikMessages.h"
#include "SaveHelpers.h"
#include "SaveImgDlg.h"
#include "SettingsDlg.h"
#include "ThumbnailFile.h"
#include "QImageViewWidget.h"
#include "QRoiFrame.h"
#include "QCurveWnd.h"

#include "../fenwarp/SimSession.h"
#include "InfoDlg.h"
#include "SarnikRecordings.h"
#include "../FullDisk.h"
#include "Chartvel.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kW = 256, kH = 64, kFrames = 8;

QByteArray cameraIni(bool colour = false)
{
    return QByteArray("[Camera1]\nModel=27\nColor=") + (colour ? "1" : "0") +
           "\nWidth=256\nHeight=64\nDepth=" + (colour ? "24" : "8") +
           "\nMaxFps=100000\nMemoryMB=64\nSerial=501\n";
}

void recordAndSave(const QString& stem, bool colour = false)
{
    SimSession sim(cameraIni(colour));
    recordRawRecording(stem, kFrames);
}

// The simulated frames rise by 4 per frame number below the id row.
int frameStep(const QByteArray& a, const QByteArray& b, int at)
{
    return (uint8_t(b[at]) - uint8_t(a[at]) + 256) % 256;
}

bool toolAvailable(const QString& tool)
{
    return !QStandardPaths::findExecutable(tool).isEmpty();
}

// Where the side file keeps the settings block and the stored image size.
enum CalOffset : int { CAL_BLOCK = 8 + 356, CAL_WIDTH = CAL_BLOCK + 1024, CAL_HEIGHT = CAL_WIDTH + 4 };

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

void editXml(const QString& folder, const QByteArray& from, const QByteArray& to)
{
    QByteArray xml = readAll(folder + "/rawfile.xml");
    QVERIFY2(xml.contains(from), from.constData());
    writeAll(folder + "/rawfile.xml", xml.replace(from, to));
}

void editCal(const QString& folder, const std::function<void(QByteArray&)>& edit)
{
    QByteArray cal = readAll(folder + "/ImgA.cal");
    QVERIFY(cal.size() > CAL_HEIGHT + 4);
    edit(cal);
    writeAll(folder + "/ImgA.cal", cal);
}

void putWord(QByteArray& bytes, int offset, uint32_t v)
{
    memcpy(bytes.data() + offset, &v, 4);
}

// Every file under the folder with its hash: shows what was written.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        out[p] = QCryptographicHash::hash(readAll(p), QCryptographicHash::Sha1);
    }
    return out;
}

// A recording of kFrames frames in folder/ImgA whose settings say colour
// interpolation mode ciMode, made through the SDK as a user's earlier "Yes"
// would; or with a damaged settings block: -1 all ones (no record of the
// SDK's any more), -2 all ones behind the block's size, signature and serial.
void makeRecording(const QString& root, const QString& name, int ciMode)
{
    const QString folder = root + "/" + name;
    recordAndSave(folder + "/ImgA");
    if (ciMode < 0) {
        const int from = ciMode == -1 ? 4 : 12;
        editCal(folder, [from](QByteArray& c) { memset(c.data() + CAL_BLOCK + from, 0xFF, 1024 - from); });
        return;
    }
    SimSession sim(cameraIni());
    CamDevice::setDataFolder(root);
    SarnikCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(SarnikCameraMgr::kRawRecordings), 1);
    CamDevice cam;
    QCOMPARE(cam.open(*mgr.descriptor(0), 0), 0);
    cam.setParameter(ZQP_CI_MODE, uint32_t(ciMode));
    cam.refreshSettings();
    cam.close();
    QCOMPARE(cam.open(*mgr.descriptor(0), 0), 0);
    QCOMPARE(cam.parameter(ZQP_CI_MODE), uint32_t(ciMode));
    cam.close();
}

// Every file that differs between two snapshots, by name.
QStringList changedFiles(const QMap<QString, QByteArray>& before,
                         const QMap<QString, QByteArray>& after)
{
    QStringList out;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) != it.value()) out << it.key();
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key())) out << it.key();
    return out;
}

// The picture shown at every playback index of the open item.
QList<QImage> framesShown(MainWindow& w)
{
    QList<QImage> out;
    for (int i = 0; i < w.frameCount(); ++i) {
        w.SliderMoving(i);
        out << w.shownFrame();
    }
    return out;
}

// A circular recording of `frames` frames (`pre` before the trigger) stored
// on the card of camera 1: armed long enough to go round its ring before the
// trigger, so its oldest frame lies inside the ring.
void storeCircularCardRecording(uint32_t frames, uint32_t pre)
{
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setParameter(ZQP_PERIOD, 20000);
    cam.setParameter(ZQP_REC_MODE, 1);
    cam.setParameter(ZQP_FRAMES, frames);
    cam.setParameter(ZQP_PRE_TRIG, pre);
    QCOMPARE(cam.refreshSettings(), 0);
    QCOMPARE(cam.startRecording(cam.banks.bankStart[0], frames, pre, nullptr, 1, nullptr), 0);
    QTest::qWait(20); // a thousand frames at 20 us
    QCOMPARE(cam.trigger(), 0);
    QCOMPARE(cam.waitUntilIdle(3000), 1);
    QCOMPARE(cam.saveToSsd(0, cam.banks.bankStart[0], 0, frames - 1, nullptr, nullptr), 0);
}

// A recording in sections (BROC) of `length` frames each stored on the card
// of camera 1: each section armed long enough to go round its ring before
// its trigger, so every section's oldest frame lies inside its ring.
void storeSectionedCardRecording(uint32_t sections, uint32_t length)
{
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    const uint32_t frames = sections * length;
    cam.setParameter(ZQP_PERIOD, 20000);
    cam.setParameter(ZQP_REC_MODE, 2);
    cam.setParameter(ZQP_BROC_LEN, length);
    cam.setParameter(ZQP_FRAMES, frames);
    cam.setParameter(ZQP_PRE_TRIG, length / 2);
    QCOMPARE(cam.refreshSettings(), 0);
    QCOMPARE(cam.startRecording(cam.banks.bankStart[0], frames, length / 2, nullptr, 1, nullptr),
             0);
    for (uint32_t s = 0; s < sections; ++s) {
        QTest::qWait(20); // a thousand frames at 20 us
        QCOMPARE(cam.trigger(), 0);
        if (s + 1 < sections)
            QTRY_COMPARE_WITH_TIMEOUT(cam.parameter(ZQP_BROC_CURR_SECT), s + 1, 3000);
    }
    QCOMPARE(cam.waitUntilIdle(3000), 1);
    QCOMPARE(cam.saveToSsd(0, cam.banks.bankStart[0], 0, frames - 1, nullptr, nullptr), 0);
}

// Stands by a FIFO for a time limit: a program still waiting to open it
// then gets a writer (and at once the end of the data), so a test fails on
// the limit instead of hanging.
class FifoWatch
{
public:
    FifoWatch(const QString& path, int seconds) : m_path(QFile::encodeName(path))
    {
        m_thread = std::thread([this, seconds] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_stop; }))
                return;
            m_expired = true;
            const auto stopped = [this] { return m_stop; };
            while (!m_done.wait_for(lock, std::chrono::milliseconds(20), stopped)) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) ::close(fd);
            }
        });
    }
    ~FifoWatch() { expired(); }
    // Stops standing by; whether the limit passed.
    bool expired()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_done.notify_all();
        if (m_thread.joinable()) m_thread.join();
        return m_expired;
    }

private:
    QByteArray m_path;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_stop = false;
    bool m_expired = false;
};

} // namespace

class TestSarnikWorkflow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveThroughDialog_data();
    void saveThroughDialog();
    void saveRegionOfInterest();
    void saveBesideRecordingOfAnyName();
    void stampBurntIntoFrames();
    void folderThatCannotBeMade();
    void deepRecordingToJpeg();
    void abortedMovieEndsOnShownFrame();
    void saveCardSegment();
    void duplicateCardWithoutDisk();
    void batchOfTwoRecordings();
    void deleteRecording_data();
    void deleteRecording();
    void deleteSequence();
    void itemMenuOnTile();
    void savedMovieListedAndDeleted_data();
    void savedMovieListedAndDeleted();
    void systemBarIds_data();
    void systemBarIds();
    void parametersReachCamera();
    void gammaSlotChangesPicture_data();
    void gammaSlotChangesPicture();
    void gammaCurveIsThePicturesCurve_data();
    void gammaCurveIsThePicturesCurve();
    void shortRecordingShowsWholeFrames();
    void failedConversionLeavesNothing();
    void negativePreTriggerHeldToZero();
    void damagedRecordingNotOfferedForWriteBack();
    void recordingWithoutCameraElementsShowsCamera();
    void listingLeavesRecordingAsItWas_data();
    void listingLeavesRecordingAsItWas();
    void keptSettingsAreTheUsersOnly_data();
    void keptSettingsAreTheUsersOnly();
    void changedSettingsKeptOrDropped_data();
    void changedSettingsKeptOrDropped();
    void pipeInRecordingFolder_data();
    void pipeInRecordingFolder();
    void zeroPositionTurnsOrder_data();
    void zeroPositionTurnsOrder();
    void failedSaveLeavesNothing();
    void failedSaveKeepsFilesThatWereThere_data();
    void failedSaveKeepsFilesThatWereThere();
    void nothingWrittenThroughLink();
    void whiteBalancePickOnImage();
    void thumbnailTrueColours();
    void emptySourceClearsCaption();
    void popupButtonsShowTheirTexts();
    void timeStampDialogRowsFit();
    void parametersDialogPagesFit();
    void preferencesShowWholeFolder();
    void screenshots();
    void cleanupTestCase();

private:
    QSKApplication* app() { return QSKApplication::instance(); }
    std::unique_ptr<MainWindow> openRecording(const QString& name);
    // Frame n of a listed recording as the camera reads it.
    QByteArray cameraFrame(const QString& name, uint32_t n) const
    {
        return m_frames.value(name).value(int(n));
    }
    void readCameraFrames();
    void expectMessages(const QList<int>& ids);
    // The batch window converts every listed recording.
    void convertEveryRecording(MainWindow& w)
    {
        m_fill = [](QDialog& d) {
            d.findChild<QPushButton*>("SelAll")->click();
            QMetaObject::invokeMethod(&d, "OnConvertRawFiles");
            d.accept();
        };
        w.OnSystemBarClick(sarnik::QSysBtnToolbar::Batch);
    }

    QTemporaryDir m_data;
    QTemporaryDir m_out;
    QList<int> m_messages;
    QHash<QString, QList<QByteArray>> m_frames;
    int m_answer = 0;
    std::function<void(QDialog&)> m_fill; // fills a dialog in before it is accepted
    QStringList m_dialogs;                // class names of the dialogs run
};

void TestSarnikWorkflow::initTestCase()
{
    QVERIFY(m_data.isValid() && m_out.isValid());
    recordAndSave(m_data.path() + "/shot1/ImgA");
    recordAndSave(m_data.path() + "/shot2/ImgA");
    CamDevice::setDataFolder(m_data.path());
    readCameraFrames();
    SarnikMessages::setAnswerer([this](const MessageRequest& r) {
        for (int i = 0; i < SarnikMessages::kCount; ++i)
            if (r.text.startsWith(SarnikMessages::text(i).section("%1", 0, 0))) {
                m_messages << i;
                break;
            }
        return m_answer && (r.buttons & QMessageBox::Yes) ? m_answer : int(r.defaultButton);
    });
    MessageDlg::setAnswerer([this](const MessageRequest& r) {
        for (int i = 0; i < SarnikMessages::kCount; ++i)
            if (r.text == RawBatchWnd::messageText(i)) m_messages << i;
        return int(r.defaultButton);
    });
    SarnikDialogs::setRunner([this](QDialog& dialog) {
        m_dialogs << dialog.metaObject()->className();
        if (!m_fill) return int(QDialog::Rejected);
        m_fill(dialog);
        return dialog.result();
    });
}

void TestSarnikWorkflow::cleanupTestCase()
{
    SarnikDialogs::setRunner(nullptr);
    SarnikMessages::setAnswerer(nullptr);
    MessageDlg::setAnswerer(nullptr);
}

void TestSarnikWorkflow::init()
{
    m_messages.clear();
    m_dialogs.clear();
    m_answer = 0;
    m_fill = nullptr;
    app()->parseCommandLine({"Sarnik"});
    app()->setDownloadFolder(m_data.path());
    app()->setSaveFolder(QString());
    app()->setBatchFolder(m_out.path());
    app()->setImagePrefix("Image");
    app()->fileType = 1;
    app()->outputFps = 24.0;
    app()->timeStamp.setEnabled(false);
    CamDevice::setDataFolder(m_data.path());
    setSequenceRoot(m_data.path());
}

void TestSarnikWorkflow::cleanup()
{
    QCOMPARE(m_messages, QList<int>());
}

void TestSarnikWorkflow::expectMessages(const QList<int>& ids)
{
    if (m_messages != ids) qWarning() << "messages" << m_messages;
    QCOMPARE(m_messages, ids);
    m_messages.clear();
}

std::unique_ptr<MainWindow> TestSarnikWorkflow::openRecording(const QString& name)
{
    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    for (int i = 0; i < w->itemList()->count(); ++i)
        if (w->itemList()->item(i)->toolTip().startsWith(name)) {
            w->OnOpenFile(w->itemList()->item(i)->data(Qt::UserRole).toInt());
            break;
        }
    return w;
}

// Every frame of both recordings as the camera reads them, while the SDK is
// up for a window that has nothing open.
void TestSarnikWorkflow::readCameraFrames()
{
    MainWindow w;
    SarnikCameraMgr mgr;
    const int count = mgr.enumerateCameras(SarnikCameraMgr::kRawRecordings);
    for (int i = 0; i < count; ++i) {
        const QString name = QFile::decodeName(mgr.descriptor(i)->nameBytes()).section('/', 0, 0);
        CamDevice cam;
        QCOMPARE(cam.open(*mgr.descriptor(i), 0), 0);
        cam.writeSettings();
        cam.refreshSettings();
        for (uint32_t n = 0; n < uint32_t(kFrames); ++n) {
            QCOMPARE(cam.readFrameAt(0, n), 0);
            m_frames[name] << QByteArray(reinterpret_cast<const char*>(cam.rawBuffer()), kW * kH);
        }
        cam.close();
    }
    w.close();
    QCOMPARE(m_frames.size(), 2);
    QVERIFY(m_frames["shot1"][0] != m_frames["shot1"][1]);
}

void TestSarnikWorkflow::saveThroughDialog_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("exact");
    QTest::newRow("tif") << int(CHV_FMT_TIF) << true;
    QTest::newRow("png") << int(CHV_FMT_PNG) << true;
    QTest::newRow("jpg") << int(CHV_FMT_JPG) << false;
    QTest::newRow("mp4") << int(CHV_FMT_MP4) << false;
}

void TestSarnikWorkflow::saveThroughDialog()
{
    QFETCH(int, format);
    QFETCH(bool, exact);
    const QString target = m_out.path() + QString("/save-%1").arg(format);
    app()->setSaveFolder(target);
    auto w = openRecording("shot1");
    QCOMPARE(w->page(), 1);
    m_fill = [format](QDialog& d) {
        auto* types = d.findChild<QComboBox*>("FTypeList");
        const int index = types->findData(format);
        QVERIFY(index >= 0);
        types->setCurrentIndex(index);
        emit types->activated(index);
        d.findChild<QPushButton*>("btnSave")->click();
    };
    w->OnSystemBarClick(sarnik::QSysBtnToolbar::Save);
    QCOMPARE(m_dialogs, QStringList{"SaveImgDlg"});
    expectMessages({11});
    QCOMPARE(app()->saveFolder(), target);
    QCOMPARE(app()->fileType, format);
    QVERIFY(!w->isBusy());

    std::vector<QByteArray> expected;
    for (int n = 0; n < kFrames; ++n)
        expected.push_back(cameraFrame("shot1", uint32_t(n)));
    const int probe = 20 * kW + 10;

    if (format == CHV_FMT_MP4) {
        const QString movie = target + "/Image.mp4";
        QVERIFY(QFileInfo::exists(movie));
        QVERIFY(QFileInfo::exists(target + "/Image.xml")); // the side file
        if (!toolAvailable("ffprobe")) QSKIP("no ffprobe");
        QProcess p;
        p.start("ffprobe",
                {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                 "stream=nb_read_frames,r_frame_rate,width,height", "-of", "csv=p=0", movie});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(QString(p.readAllStandardOutput()).trimmed(), QString("256,64,24/1,8"));
        // A lossy movie still shows each frame's number in its picture.
        for (int n = 1; n < kFrames; ++n) {
            const QByteArray frame = fileFrame(movie, uint32_t(n));
            const QByteArray first = fileFrame(movie, 0);
            QVERIFY(!frame.isEmpty());
            // Colour as read back: the grey sample repeats three times.
            QVERIFY(qAbs(frameStep(first, frame, probe * 3) - 4 * n) <= 3);
        }
        return;
    }

    char ext[128] = {};
    ChvGetExtension(uint32_t(format), ext);
    QCOMPARE(QDir(target).entryList({QString("*.") + ext}, QDir::Files).size(), kFrames);
    const QByteArray first = fileFrame(target + "/Image000000." + ext);
    for (int n = 0; n < kFrames; ++n) {
        const QString name = target + QString::asprintf("/Image%06d.", n) + ext;
        QSize size;
        const QByteArray written = fileFrame(name, 0, &size);
        QCOMPARE(size, QSize(kW, kH));
        QCOMPARE(written.size(), expected[size_t(n)].size());
        if (exact) {
            QVERIFY2(written == expected[size_t(n)], qPrintable(name));
        } else {
            int worst = 0;
            for (int i = kW; i < written.size(); ++i)
                worst = qMax(worst, qAbs(uint8_t(written[i]) - uint8_t(expected[size_t(n)][i])));
            QVERIFY2(worst <= 12, qPrintable(QString("%1: off by %2").arg(name).arg(worst)));
        }
        QVERIFY(qAbs(frameStep(first, written, probe) - 4 * n) <= (exact ? 0 : 3));
    }
    w->close();
}

void TestSarnikWorkflow::saveRegionOfInterest()
{
    const QString target = m_out.path() + "/roi";
    app()->setSaveFolder(target);
    auto w = openRecording("shot2");
    const QRect region(8, 6, 64, 20);
    m_fill = [this, region](QDialog& d) {
        if (auto* roi = qobject_cast<RoiEditDlg*>(&d)) {
            roi->roiFrame()->setRoiInImage(region.x(), region.y(), region.width(), region.height(),
                                           kW, kH);
            RoiSelection got{};
            roi->getRoi(&got);
            QCOMPARE(QRect(got.roiX, got.roiY, got.roiWidth, got.roiHeight), region);
            roi->accept();
            return;
        }
        d.findChild<QPushButton*>("RoiEdit")->click();
        QVERIFY(d.findChild<QLabel*>("RoiVal")->text().contains("64x20"));
        d.findChild<QPushButton*>("btnSave")->click();
    };
    w->OnSaveDialog();
    QCOMPARE(m_dialogs, QStringList({"SaveImgDlg", "RoiEditDlg"}));
    expectMessages({11});
    for (int n = 0; n < kFrames; n += 7) {
        QSize size;
        const QByteArray written =
            fileFrame(target + QString::asprintf("/Image%06d.tif", n), 0, &size);
        QCOMPARE(size, region.size());
        const QByteArray whole = cameraFrame("shot2", uint32_t(n));
        QByteArray cut;
        for (int y = region.top(); y <= region.bottom(); ++y)
            cut += whole.mid(y * kW + region.x(), region.width());
        QVERIFY(written == cut);
    }
    w->close();
}

// The options record keeps Latin-1 only; a folder the dialog was offered and
// left alone is still the folder it names.
void TestSarnikWorkflow::saveBesideRecordingOfAnyName()
{
    QTemporaryDir root;
    const QString download = root.path() + QString::fromUtf8("/Aufnahmen \u65e5\u672c");
    recordAndSave(download + "/take/ImgA");
    app()->setDownloadFolder(download);
    CamDevice::setDataFolder(download);
    auto w = openRecording("take");
    QCOMPARE(w->page(), 1);
    m_fill = [](QDialog& d) { d.findChild<QPushButton*>("btnSave")->click(); };
    w->OnSaveDialog();
    expectMessages({11});
    const QStringList made = QDir(download + "/take").entryList({"* (TIF)"}, QDir::Dirs);
    QCOMPARE(made.size(), 1);
    QCOMPARE(QDir(download + "/take/" + made[0]).entryList({"*.tif"}, QDir::Files).size(), kFrames);
    QVERIFY(app()->saveFolder().isEmpty());
    w->close();
}

void TestSarnikWorkflow::stampBurntIntoFrames()
{
    TimeStampSettings& stamp = app()->timeStamp;
    stamp.setEnabled(true);
    stamp.setFontSize(10);
    stamp.setBackgroundColorIndex(2);
    TimeStampField* frameField = stamp.field(TimeStampSettings::FrameIndex);
    frameField->enabled = 1;
    frameField->position = 0;
    const QString target = m_out.path() + "/stamped";
    app()->setSaveFolder(target);
    auto w = openRecording("shot1");
    m_fill = [](QDialog& d) {
        QVERIFY(d.findChild<QPushButton*>("TStampBtn")->isChecked());
        d.findChild<QPushButton*>("btnSave")->click();
    };
    w->OnSaveDialog();
    expectMessages({11});
    frameField->enabled = 0;
    stamp.setEnabled(false);
    QByteArray previous;
    for (int n = 0; n < kFrames; ++n) {
        const QByteArray written = fileFrame(target + QString::asprintf("/Image%06d.tif", n));
        const QByteArray plain = cameraFrame("shot1", uint32_t(n));
        QCOMPARE(written.size(), plain.size());
        // The stamp sits top left; the rows below it are the frame as read.
        QVERIFY(written.left(20 * kW) != plain.left(20 * kW));
        QCOMPARE(written.mid(50 * kW), plain.mid(50 * kW));
        // Each frame carries its own number.
        QVERIFY(written.left(20 * kW) != previous.left(20 * kW));
        previous = written;
    }
    w->close();
}

void TestSarnikWorkflow::folderThatCannotBeMade()
{
    app()->setSaveFolder("/proc/no-such-place/out");
    auto w = openRecording("shot1");
    m_fill = [](QDialog& d) { d.findChild<QPushButton*>("btnSave")->click(); };
    w->OnSaveDialog();
    expectMessages({4});
    QVERIFY(!w->isBusy());
    QVERIFY(!w->topBar()->progressBar()->isVisible());
    w->close();
}

// A 12-bit recording saved as JPG, which takes 8 bits: the files are 8-bit.
void TestSarnikWorkflow::deepRecordingToJpeg()
{
    QTemporaryDir root;
    {
        SimSession sim("[Camera1]\nModel=27\nColor=0\nWidth=256\nHeight=64\nDepth=12\n"
                       "MaxFps=100000\nMemoryMB=64\nSerial=503\n");
        recordRawRecording(root.path() + "/deep/ImgA", 4);
    }
    app()->setDownloadFolder(root.path());
    CamDevice::setDataFolder(root.path());
    const QString target = m_out.path() + "/deep";
    app()->setSaveFolder(target);
    app()->fileType = CHV_FMT_JPG;
    auto w = openRecording("deep");
    QVERIFY(w->title().contains("12 bit"));
    m_fill = [](QDialog& d) {
        auto* depths = d.findChild<QComboBox*>("OutPDList");
        QCOMPARE(depths->count(), 1);
        QCOMPARE(depths->currentData().toInt(), 8);
        d.findChild<QPushButton*>("btnSave")->click();
    };
    w->OnSaveDialog();
    expectMessages({11});
    QByteArray first;
    for (int n = 0; n < 4; ++n) {
        const QString file = target + QString::asprintf("/Image%06d.jpg", n);
        ChvFileInfo info{};
        QCOMPARE(ChvGetFileInfo(QFile::encodeName(file).constData(), &info), 0);
        QCOMPARE(info.bitDepth, 8u);
        QCOMPARE(QSize(int(info.width), int(info.height)), QSize(kW, kH));
        const QByteArray pixels = fileFrame(file);
        if (n == 0) first = pixels;
        QVERIFY(n == 0 || pixels != first);
    }
    w->close();
}

void TestSarnikWorkflow::abortedMovieEndsOnShownFrame()
{
    const QString target = m_out.path() + "/aborted";
    app()->setSaveFolder(target);
    app()->fileType = CHV_FMT_AVI;
    auto w = openRecording("shot1");
    // Abort is pressed while frame 3 is written; the user confirms.
    int written = 0;
    QTimer::singleShot(0, this, [] {}); // keeps the event loop turning
    m_fill = [&](QDialog& d) {
        auto* types = d.findChild<QComboBox*>("FTypeList");
        types->setCurrentIndex(types->findData(int(CHV_FMT_AVI)));
        d.findChild<QPushButton*>("btnSave")->click();
    };
    auto* progress = w->topBar()->progressBar();
    connect(progress, &QProgressBar::valueChanged, this, [&](int v) {
        written = v;
        if (v == 3) w->topBar()->abortButton()->click();
    });
    m_answer = QMessageBox::Yes;
    w->OnSaveDialog();
    expectMessages({6, 2});
    QCOMPARE(written, 3);
    uint32_t frames = 0;
    QCOMPARE(ChvGetFrameCount(QFile::encodeName(target + "/Image.avi").constData(), &frames), 0);
    QCOMPARE(frames, 4u);
    QVERIFY(!progress->isVisible());
    w->close();
}

void TestSarnikWorkflow::saveCardSegment()
{
    SimSession sim("[Camera1]\nModel=27\nColor=0\nWidth=256\nHeight=64\nDepth=8\nMaxFps=100000\n"
                   "MemoryMB=64\nSerial=601\nSsdMB=64\nCardInReader=1\nFirmware=220\n");
    storeCardRecordings(2, 10, 10ull * kW * kH);
    QTemporaryDir download;
    app()->setDownloadFolder(download.path());
    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    w->OnOpenFolder(2);
    QCOMPARE(w->itemCount(), 2);
    // No batch on the card's list; duplication only for SD cards, this is an SSD.
    QVERIFY(!w->systemBar()->commandButton(sarnik::QSysBtnToolbar::Batch)->isVisible());
    QVERIFY(!w->systemBar()->commandButton(sarnik::QSysBtnToolbar::CardDuplicate)->isVisible());
    w->OnOpenFile(1);
    QCOMPARE(w->frameCount(), 10);
    m_fill = [](QDialog& d) { d.findChild<QPushButton*>("btnSave")->click(); };
    w->OnSaveDialog();
    expectMessages({15});
    // No folder chosen: a new one named for the segment, the time and the type.
    QDirIterator it(download.path(), {"2 - * (TIF)"}, QDir::Dirs, QDirIterator::Subdirectories);
    QVERIFY(it.hasNext());
    const QString folder = it.next();
    QVERIFY(app()->saveFolder().isEmpty());
    const QStringList files = QDir(folder).entryList({"*.tif"}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 10);
    const QByteArray first = fileFrame(folder + "/" + files[0]);
    for (int n = 1; n < 10; ++n)
        QCOMPARE(frameStep(first, fileFrame(folder + "/" + files[n]), 20 * kW + 10), 4 * n);
    w->close();
}

// An SD card in a reader offers its duplication on the list page. A card
// whose volume has no disk of its own (here: no block device at all) is an
// unreadable card, and nothing is written.
void TestSarnikWorkflow::duplicateCardWithoutDisk()
{
    SimSession sim("[Camera1]\nModel=37\nColor=0\nWidth=256\nHeight=64\nDepth=8\nMaxFps=100000\n"
                   "MemoryMB=64\nSerial=602\nSsdMB=64\nCardInReader=1\nFirmware=220\n");
    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    QPushButton* duplicate = w->systemBar()->commandButton(sarnik::QSysBtnToolbar::CardDuplicate);
    QVERIFY(duplicate->isVisible());
    const QString image = m_out.path() + "/card.bin";
    m_fill = [image](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        QVERIFY(files);
        QCOMPARE(files->nameFilters(), QStringList({"Binary Files (*.bin)", "Data Files (*.dat)"}));
        files->selectFile(image);
        d.accept(); // as "Save" does, through the dialog's own checks
    };
    duplicate->click();
    QCOMPARE(m_dialogs, QStringList{"QFileDialog"});
    expectMessages({18});
    QVERIFY(!QFileInfo::exists(image));
    QVERIFY(!w->topBar()->progressBar()->isVisible());
    // Cancelled: nothing happens.
    m_fill = nullptr;
    duplicate->click();
    QCOMPARE(m_messages, QList<int>());
    w->close();
}

void TestSarnikWorkflow::batchOfTwoRecordings()
{
    const QString target = m_out.path() + "/batch";
    QDir().mkpath(target);
    app()->setBatchFolder(target);
    app()->fileType = CHV_FMT_PNG;
    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    QCOMPARE(w->itemList()->count(), 2);
    convertEveryRecording(*w);
    QCOMPARE(m_dialogs, QStringList{"RawBatchWnd"});
    expectMessages({11});
    for (const QString name : {"shot1", "shot2"}) {
        const QByteArray first = fileFrame(target + "/" + name + "/Image000000.png");
        for (int n = 0; n < kFrames; ++n) {
            const QByteArray written =
                fileFrame(target + "/" + name + QString::asprintf("/Image%06d.png", n));
            QVERIFY2(written == cameraFrame(name, uint32_t(n)), qPrintable(name));
            QCOMPARE(frameStep(first, written, 20 * kW + 10), 4 * n);
        }
    }
    QCOMPARE(app()->fileType, int(CHV_FMT_PNG));
    w->close();
}

void TestSarnikWorkflow::deleteRecording_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No);
}

void TestSarnikWorkflow::deleteRecording()
{
    QFETCH(int, answer);
    // A copy of a recording, with a link inside it to a file outside.
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.path() + "/keep"));
    QFile outside(root.path() + "/keep/precious.txt");
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write("keep me");
    outside.close();
    recordAndSave(root.path() + "/take/ImgA");
    QVERIFY(QFile::link(root.path() + "/keep", root.path() + "/take/linked-folder"));
    QVERIFY(QFile::link(outside.fileName(), root.path() + "/take/linked-file"));
    app()->setDownloadFolder(root.path());
    CamDevice::setDataFolder(root.path());

    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    QCOMPARE(w->itemList()->count(), 1);
    m_answer = answer;
    const bool removed = w->deleteItem(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    if (answer == QMessageBox::No) {
        expectMessages({7});
        QVERIFY(!removed);
        QVERIFY(QFileInfo::exists(root.path() + "/take/rawfile.xml"));
        QCOMPARE(w->itemList()->count(), 1);
    } else {
        expectMessages({7, 0}); // asked; then the folder has nothing left to list
        QVERIFY(removed);
        QVERIFY(!QFileInfo::exists(root.path() + "/take"));
        QCOMPARE(w->itemCount(), 0);
        QCOMPARE(w->itemList()->count(), 0);
    }
    // Nothing behind a link was touched.
    QVERIFY(outside.open(QIODevice::ReadOnly));
    QCOMPARE(outside.readAll(), QByteArray("keep me"));
    w->close();
}

void TestSarnikWorkflow::deleteSequence()
{
    // A saved TIF sequence is listed as images and deleted file by file,
    // the files it has whatever numbers are missing.
    const QString folder = m_data.path() + "/clips";
    app()->setSaveFolder(folder);
    {
        auto w = openRecording("shot1");
        m_fill = [](QDialog& d) { d.findChild<QPushButton*>("btnSave")->click(); };
        w->OnSaveDialog();
        expectMessages({11});
        w->close();
    }
    QFile stranger(folder + "/notes.txt");
    QVERIFY(stranger.open(QIODevice::WriteOnly));
    stranger.close();
    // A frame the user took out leaves a gap; the rest still go.
    const QStringList saved = QDir(folder).entryList({"*.tif"}, QDir::Files, QDir::Name);
    QVERIFY(saved.size() > 4);
    QVERIFY(QFile::remove(folder + "/" + saved[3]));

    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    w->OnOpenFolder(1);
    QListWidgetItem* item = nullptr;
    for (int i = 0; i < w->itemList()->count(); ++i)
        if (w->itemList()->item(i)->toolTip().startsWith("clips")) item = w->itemList()->item(i);
    QVERIFY(item);
    const int before = w->itemCount();
    m_answer = QMessageBox::Yes;
    QVERIFY(w->deleteItem(item->data(Qt::UserRole).toInt()));
    expectMessages(before == 1 ? QList<int>{8, 0} : QList<int>{8});
    QCOMPARE(w->itemCount(), before - 1);
    QCOMPARE(QDir(folder).entryList({"*.tif"}, QDir::Files), QStringList());
    QVERIFY(stranger.exists()); // only the sequence's own files go
    QVERIFY(QDir(folder).removeRecursively());
    w->close();
}

void TestSarnikWorkflow::itemMenuOnTile()
{
    auto w = std::make_unique<MainWindow>();
    w->resize(1280, 900);
    w->show();
    w->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QListWidget* list = w->itemList();
    const QRect tile = list->visualItemRect(list->item(0));
    QVERIFY(tile.isValid());
    // A right press on the tile's picture asks for the item's menu.
    const QPoint at = tile.center() - QPoint(0, tile.height() / 4);
    QContextMenuEvent press(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &press);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList texts;
    QAction* remove = nullptr;
    for (QAction* a : menu->actions()) {
        texts << a->text();
        if (a->text() == "Delete...") remove = a;
    }
    QCOMPARE(texts, QStringList({"Open", "Delete...", "Info..."}));
    QVERIFY(remove->isEnabled());
    menu->hide();
    m_answer = QMessageBox::No;
    remove->trigger();
    expectMessages({7});
    QCOMPARE(list->count(), 2);
    w->close();
}

void TestSarnikWorkflow::savedMovieListedAndDeleted_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("mp4") << int(CHV_FMT_MP4);
    QTest::newRow("wmv") << int(CHV_FMT_WMV);
    QTest::newRow("mov") << int(CHV_FMT_MOV);
}

void TestSarnikWorkflow::savedMovieListedAndDeleted()
{
    QFETCH(int, format);
    char ext[128] = {};
    ChvGetExtension(uint32_t(format), ext);
    const QString folder = m_data.path() + "/movies";
    app()->setSaveFolder(folder);
    app()->fileType = format;
    {
        auto w = openRecording("shot1");
        m_fill = [](QDialog& d) { d.findChild<QPushButton*>("btnSave")->click(); };
        w->OnSaveDialog();
        expectMessages({11});
        w->close();
    }
    const QString movie = folder + "/Image." + ext;
    QVERIFY(QFileInfo::exists(movie));
    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    w->OnOpenFolder(1);
    QListWidgetItem* item = nullptr;
    for (int i = 0; i < w->itemList()->count(); ++i)
        if (w->itemList()->item(i)->toolTip() == QString("movies\nImage.") + ext)
            item = w->itemList()->item(i);
    QVERIFY2(item, ext);
    w->OnOpenFile(item->data(Qt::UserRole).toInt());
    QCOMPARE(w->frameCount(), kFrames);
    w->GotoLeft();
    const int before = w->itemCount();
    m_answer = QMessageBox::Yes;
    QVERIFY(w->deleteItem(item->data(Qt::UserRole).toInt()));
    expectMessages(before == 1 ? QList<int>{8, 0} : QList<int>{8}); // 0: nothing left to list
    QVERIFY(!QFileInfo::exists(movie));
    QVERIFY(QDir(folder).removeRecursively());
    w->close();
}

void TestSarnikWorkflow::systemBarIds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("shown");
    // Page 0 lists the raw recordings; page 1 shows one.
    QTest::newRow("left, list") << 0 << 0 << false;
    QTest::newRow("left, open") << 0 << 1 << true;
    QTest::newRow("right") << 1 << 0 << false; // one page only
    QTest::newRow("refresh") << 2 << 0 << true;
    QTest::newRow("refresh, open") << 2 << 1 << false;
    QTest::newRow("batch") << 3 << 0 << true;
    QTest::newRow("save") << 4 << 1 << true;
    QTest::newRow("save, list") << 4 << 0 << false;
    QTest::newRow("zoom") << 5 << 1 << true;
    QTest::newRow("config") << 6 << 1 << true;
    QTest::newRow("timestamp") << 7 << 1 << true;
    QTest::newRow("card duplicate") << 8 << 0 << false; // no card
    QTest::newRow("speed") << 9 << 1 << true;
    QTest::newRow("zero") << 10 << 1 << true;
}

void TestSarnikWorkflow::systemBarIds()
{
    QFETCH(int, id);
    QFETCH(int, page);
    QFETCH(bool, shown);
    auto w = page == 1 ? openRecording("shot1") : std::make_unique<MainWindow>();
    if (page == 0) {
        w->show();
        w->ShowMainWindow();
    }
    QCOMPARE(w->page(), page);
    QPushButton* button = w->systemBar()->commandButton(id);
    QVERIFY(button);
    QCOMPARE(button->isVisible(), shown);
    if (!shown) {
        w->close();
        return;
    }
    QVERIFY(button->isEnabled());
    QVERIFY(!button->toolTip().isEmpty());
    const int items = w->itemList()->count();
    button->click();
    switch (id) {
    case 0:
        QCOMPARE(w->page(), 0);
        break;
    case 2:
        QCOMPARE(w->itemList()->count(), items);
        break;
    case 3:
        QCOMPARE(m_dialogs, QStringList{"RawBatchWnd"});
        break;
    case 4:
        QCOMPARE(m_dialogs, QStringList{"SaveImgDlg"});
        break;
    case 5:
        QVERIFY(w->zoomControl()->isVisible());
        break;
    case 6:
        QVERIFY(w->parametersDialog()->isVisible());
        break;
    case 7:
        QCOMPARE(m_dialogs, QStringList{"TimeStampDlg"});
        break;
    case 9:
        QVERIFY(w->speedControl()->isVisible());
        break;
    case 10:
        expectMessages({24});
        break;
    default:
        QFAIL("an id without a check");
    }
    w->close();
}

void TestSarnikWorkflow::parametersReachCamera()
{
    auto w = openRecording("shot1");
    w->OnImageProcessing();
    ParametersDlg* dialog = w->parametersDialog();
    QVERIFY(dialog->isVisible());
    CamDevice* cam = w->cameraManager().camera(0);
    QVERIFY(cam);
    // What the dialog reports lands in the recording's settings.
    emit dialog->imgConfig(0, 12, 60);
    QCOMPARE(cam->parameter(ZQP_BRIGHTNESS), 60u);
    emit dialog->imgConfig(0, 0, 0);
    QCOMPARE(cam->parameter(ZQP_BRIGHTNESS), 25u);
    QCOMPARE(cam->parameter(ZQP_HUE), 180u);
    emit dialog->imgConfig(0, 1, 0);
    for (uint32_t id : {ZQP_SHARPEN, ZQP_BRIGHTNESS, ZQP_CONTRAST, ZQP_HUE, ZQP_SATURATION})
        QCOMPARE(cam->parameter(id), cam->parameterDefault(id));
    emit dialog->imgConfig(0, 35, 300);
    for (uint32_t id : {ZQP_PAINT_OFFS_R, ZQP_PAINT_OFFS_G, ZQP_PAINT_OFFS_B})
        QCOMPARE(cam->parameter(id), 300u);
    emit dialog->imgConfig(0, 37, 0);
    QCOMPARE(cam->parameter(ZQP_PAINT_OFFS_G), 250u);
    emit dialog->imgConfig(0, 29, 140);
    emit dialog->imgConfig(0, 36, 0);
    QCOMPARE(cam->parameter(ZQP_PAINT_GAIN_R), 100u);
    emit dialog->imgConfig(0, 26, 0);
    QCOMPARE(cam->parameter(ZQP_WB_22), 65536u);
    QCOMPARE(cam->parameter(ZQP_WB_12), 0u);
    // The cross pointer for the white-balance pick changes nothing else.
    emit dialog->imgConfig(0, 27, 1);
    QCOMPARE(w->cursor().shape(), Qt::CrossCursor);
    emit dialog->imgConfig(0, 27, 0);
    QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
    // A view with no camera behind it changes nothing.
    emit dialog->imgConfig(1, 12, 61);
    QVERIFY(cam->parameter(ZQP_BRIGHTNESS) != 61u);
    // The pop-ups and the dialog hide each other.
    w->OnZoom();
    QVERIFY(!dialog->isVisible());
    w->OnImageProcessing();
    QVERIFY(dialog->isVisible() && !w->zoomControl()->isVisible());
    w->OnImageProcessing();
    QVERIFY(!dialog->isVisible());
    w->close();
}

void TestSarnikWorkflow::gammaSlotChangesPicture_data()
{
    QTest::addColumn<int>("slot");
    QTest::newRow("None") << 0;
    QTest::newRow("Gamma 1.4") << 7;
    QTest::newRow("Gamma 1.8") << 8;
    QTest::newRow("Gamma 2.0") << 9;
    QTest::newRow("REC 709") << 10;
    QTest::newRow("BT 2020") << 11;
}

void TestSarnikWorkflow::gammaSlotChangesPicture()
{
    QFETCH(int, slot);
    auto w = openRecording("shot1");
    w->OnImageProcessing();
    ParametersDlg* dialog = w->parametersDialog();
    emit dialog->imgConfig(0, 21, slot);
    QCOMPARE(w->cameraManager().camera(0)->parameter(ZQP_LUT), uint32_t(slot));
    // The picture shown is the frame through the camera's table of that slot
    // (8-bit sensor: the table runs over its 256 codes).
    LutSet luts;
    const uint16_t* table = buildLutTable(luts, slot, 8, 8);
    const QImage shown = w->shownFrame().convertToFormat(QImage::Format_RGB888);
    QCOMPARE(shown.size(), QSize(kW, kH));
    const QByteArray raw = cameraFrame("shot1", uint32_t(w->currentFrame()));
    int changed = 0;
    for (int y = 1; y < kH; ++y) // row 0 carries the frame's identity
        for (int x = 0; x < kW; ++x) {
            const int in = uint8_t(raw[y * kW + x]);
            const int out = shown.constScanLine(y)[3 * x];
            if (out != table[in])
                QFAIL(qPrintable(QString("(%1, %2): %3 shows %4, table %5")
                                     .arg(x).arg(y).arg(in).arg(out).arg(table[in])));
            changed += out != in;
        }
    if (slot == 0)
        QCOMPARE(changed, 0);
    else
        QVERIFY2(changed > kW * (kH - 1) / 2, qPrintable(QString::number(changed)));
    emit dialog->imgConfig(0, 21, 0);
    w->close();
    expectMessages({16}); // the table's points were sent: offered for keeping, declined
}

void TestSarnikWorkflow::gammaCurveIsThePicturesCurve_data()
{
    QTest::addColumn<QList<int>>("values"); // gamma 1, gamma 2, level 1, level 2
    QTest::newRow("3.5 and 3.0, levels 0") << QList<int>{35, 30, 0, 0};
    QTest::newRow("3.5 to 3.0 over the middle") << QList<int>{35, 30, 256, 768};
    QTest::newRow("2.0 to 4.0, levels 100 and 600") << QList<int>{20, 40, 100, 600};
    QTest::newRow("4.0 to 1.0 past level 900") << QList<int>{40, 10, 0, 900};
}

// The Gamma tab's curve is the table the picture goes through: each sample
// of the shown frame is the curve's entry for the camera's sample, whichever
// of the user's controls moved last and after the tabs are switched.
void TestSarnikWorkflow::gammaCurveIsThePicturesCurve()
{
    QFETCH(QList<int>, values);
    auto w = openRecording("shot1");
    w->OnImageProcessing();
    ParametersDlg* dialog = w->parametersDialog();
    auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
    auto* curve = dialog->findChild<QCurveWnd*>("gammaCurveWidget");
    QVERIFY(tabs && curve);
    tabs->setCurrentIndex(3);
    const char* sliders[4] = {"gamma1Sld", "gamma2Sld", "level1Sld", "level2Sld"};
    for (int i = 0; i < 4; ++i) {
        auto* slider = dialog->findChild<QSlider*>(sliders[i]);
        slider->setValue(values[i]);
        emit slider->sliderMoved(values[i]); // as the user drags it
    }
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(3);
    QCOMPARE(curve->tableCount(), 255);
    const QImage shown = w->shownFrame().convertToFormat(QImage::Format_RGB888);
    const QByteArray raw = cameraFrame("shot1", uint32_t(w->currentFrame()));
    int bent = 0;
    for (int y = 1; y < kH; ++y) // row 0 carries the frame's identity
        for (int x = 0; x < kW; ++x) {
            const int in = uint8_t(raw[y * kW + x]);
            const int out = shown.constScanLine(y)[3 * x];
            if (in >= curve->tableCount()) continue; // the curve shows 255 entries
            // The curve's entries are truncated, the picture's rounded.
            if (qAbs(out - curve->tableValue(in)) > 1)
                QFAIL(qPrintable(QString("(%1, %2): %3 shows %4, the curve %5")
                                     .arg(x).arg(y).arg(in).arg(out).arg(curve->tableValue(in))));
            bent += qAbs(curve->tableValue(in) - in) > 8;
        }
    QVERIFY(bent > 0);
    w->close();
    expectMessages({16}); // the gamma was changed: offered for keeping, declined
}

void TestSarnikWorkflow::shortRecordingShowsWholeFrames()
{
    // The side file and the description say 256 x 384 (98304 bytes a frame);
    // the raw file holds 8 frames of 256 x 64: one whole frame and a third.
    QTemporaryDir root;
    const QString folder = root.path() + "/short";
    recordAndSave(folder + "/ImgA");
    editCal(folder, [](QByteArray& c) { putWord(c, CAL_HEIGHT, 384); });
    editXml(folder, "<FrameSize>16384<", "<FrameSize>98304<");
    const QByteArray raw = readAll(folder + "/ImgA.raw");
    QCOMPARE(raw.size(), 8 * kW * kH);
    app()->setDownloadFolder(root.path());
    CamDevice::setDataFolder(root.path());
    const auto before = snapshot(folder);

    auto w = openRecording("short");
    QCOMPARE(w->page(), 1);
    QCOMPARE(w->frameCount(), 1);
    QVERIFY2(w->statusText().contains("Image 1 of 1"), qPrintable(w->statusText()));
    QVERIFY(!w->NextFrame());
    QVERIFY(w->statusText().contains("Image 1 of 1"));
    w->GotoLeft();

    // Converted, it gives the one frame it holds.
    const QString target = m_out.path() + "/short-batch";
    QDir().mkpath(target);
    app()->setBatchFolder(target);
    app()->fileType = CHV_FMT_PNG;
    convertEveryRecording(*w);
    expectMessages({11});
    QCOMPARE(QDir(target + "/short").entryList(QDir::Files), QStringList{"Image000000.png"});
    QCOMPARE(fileFrame(target + "/short/Image000000.png").left(12), raw.left(12)); // frame 0's identity
    w->close();
    // Only the markers and the thumbnail are Sarnik's to write there.
    auto after = snapshot(folder);
    after.remove(folder + "/tn.xml");
    after.remove(folder + "/thumb.tif");
    QVERIFY(after == before);
}

void TestSarnikWorkflow::failedConversionLeavesNothing()
{
    // The raw file is cut inside frame 4 after the recording was read for
    // its tile: the conversion fails there and takes back the three frames
    // it wrote.
    QTemporaryDir root;
    recordAndSave(root.path() + "/cut/ImgA");
    app()->setDownloadFolder(root.path());
    CamDevice::setDataFolder(root.path());
    const QString target = m_out.path() + "/cut-batch";
    QDir().mkpath(target);
    app()->setBatchFolder(target);
    app()->fileType = CHV_FMT_TIF;
    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    QCOMPARE(w->itemList()->count(), 1);
    QTRY_VERIFY(!w->thumbnailsPending());
    QVERIFY(QFile::resize(root.path() + "/cut/ImgA.raw", 3 * kW * kH + kW * kH / 2));
    convertEveryRecording(*w);
    expectMessages({5});
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    w->close();
}

void TestSarnikWorkflow::negativePreTriggerHeldToZero()
{
    QTemporaryDir root;
    const QString folder = root.path() + "/early";
    recordAndSave(folder + "/ImgA");
    editXml(folder, "<PreTrigger>0<", "<PreTrigger>-7<");
    app()->setDownloadFolder(root.path());
    CamDevice::setDataFolder(root.path());
    auto w = openRecording("early");
    QCOMPARE(w->frameCount(), kFrames);
    QCOMPARE(int(w->cameraManager().camera(0)->parameter(ZQP_PRE_TRIG)), 0);
    // No frame lies before the trigger: positions and times count up from 0.
    QCOMPARE(w->zeroOffset(), 0);
    for (int n = 0; n < kFrames; ++n) {
        const QString text = w->statusText();
        QVERIFY2(text.contains(QString("Image %1 of %2 (Pos: %3 Time: ").arg(n + 1).arg(kFrames).arg(n)),
                 qPrintable(text));
        QVERIFY2(!text.contains("-0.") && !text.contains("Pos: -"), qPrintable(text));
        if (n + 1 < kFrames) QVERIFY(w->NextFrame());
    }
    w->close();
}

// A recording whose rawfile.xml does not name its camera (older ones, those
// of the port library) is opened as the camera that recorded it.
void TestSarnikWorkflow::recordingWithoutCameraElementsShowsCamera()
{
    QTemporaryDir root;
    const QString folder = root.path() + "/older";
    recordAndSave(folder + "/ImgA");
    QList<QByteArray> lines = readAll(folder + "/rawfile.xml").split('\n');
    const int before = lines.size();
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QByteArray& l) { return l.contains("<Camera"); }),
                lines.end());
    QVERIFY(lines.size() < before);
    writeAll(folder + "/rawfile.xml", lines.join('\n'));
    app()->setDownloadFolder(root.path());
    CamDevice::setDataFolder(root.path());
    auto w = openRecording("older");
    QCOMPARE(w->page(), 1);
    const CamDevice* cam = w->cameraManager().camera();
    QCOMPARE(cam->descriptor().modelCode, 27u);
    QCOMPARE(cam->descriptor().serial, 501u);
    QVERIFY(!cam->modelName().isEmpty());
    QVERIFY(cam->modelName() != "M0");
    w->close();
}

void TestSarnikWorkflow::damagedRecordingNotOfferedForWriteBack()
{
    // A settings block of all ones: read and corrected on load, never changed
    // by the user, so leaving asks nothing and writes nothing back.
    QTemporaryDir root;
    const QString folder = root.path() + "/ones";
    recordAndSave(folder + "/ImgA");
    editCal(folder, [](QByteArray& c) { memset(c.data() + CAL_BLOCK + 4, 0xFF, 1020); });
    app()->setDownloadFolder(root.path());
    CamDevice::setDataFolder(root.path());
    const QByteArray cal = readAll(folder + "/ImgA.cal");
    const QByteArray xml = readAll(folder + "/rawfile.xml");
    auto w = openRecording("ones");
    QCOMPARE(w->page(), 1);
    w->GotoLeft();
    QCOMPARE(w->page(), 0);
    QCOMPARE(m_messages, QList<int>()); // no "Sequence parameters have changed"
    QCOMPARE(readAll(folder + "/ImgA.cal"), cal);
    QCOMPARE(readAll(folder + "/rawfile.xml"), xml);
    w->close();
}

void TestSarnikWorkflow::listingLeavesRecordingAsItWas_data()
{
    QTest::addColumn<int>("ciMode");
    QTest::addColumn<QString>("thumbnail"); // what stands as thumb.tif: none, picture, damaged, link
    for (int mode : {0, 1, 2})
        for (const char* thumbnail : {"none", "picture"})
            QTest::addRow("colour mode %d, thumb.tif: %s", mode, thumbnail) << mode << thumbnail;
    for (const char* thumbnail : {"none", "picture"}) {
        QTest::addRow("settings block all ones, thumb.tif: %s", thumbnail) << -1 << thumbnail;
        QTest::addRow("settings words all ones, thumb.tif: %s", thumbnail) << -2 << thumbnail;
    }
    // A thumb.tif that does not load is somebody's file all the same.
    QTest::addRow("thumb.tif damaged") << 0 << "damaged";
    QTest::addRow("thumb.tif a link to nowhere") << 0 << "link";
}

// Listing a recording, its picture, its information and its conversion read
// it: none writes its settings back (only "Yes" when it is left does). The
// one file the listing may add is its picture, when it had none; whatever
// stands under that name is never written over.
void TestSarnikWorkflow::listingLeavesRecordingAsItWas()
{
    QFETCH(int, ciMode);
    QFETCH(QString, thumbnail);
    QTemporaryDir root;
    const QString folder = root.path() + "/listed";
    makeRecording(root.path(), "listed", ciMode);
    const QString thumb = folder + "/thumb.tif";
    if (thumbnail == "picture") {
        QImage picture(128, 32, QImage::Format_RGB888);
        picture.fill(qRgb(10, 200, 30));
        QVERIFY(saveThumbnailFile(thumb, picture));
    } else if (thumbnail == "damaged") {
        writeAll(thumb, QByteArray("II*\0", 4) + QByteArray(200, '\x7f'));
    } else if (thumbnail == "link") {
        QVERIFY(QFile::link(root.path() + "/nowhere.tif", thumb));
    }
    app()->setDownloadFolder(root.path());
    CamDevice::setDataFolder(root.path());
    const auto before = snapshot(folder);

    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    QCOMPARE(w->itemList()->count(), 1);
    QTRY_VERIFY(!w->thumbnailsPending());
    QCOMPARE(w->itemInfo(0).frames, kFrames);
    const QString target = m_out.path() + "/listed-batch";
    QDir().mkpath(target);
    app()->setBatchFolder(target);
    app()->fileType = CHV_FMT_PNG;
    convertEveryRecording(*w);
    expectMessages({11});
    QCOMPARE(QDir(target + "/listed").entryList(QDir::Files).size(), kFrames);
    w->OnRefreshItemsList();
    QTRY_VERIFY(!w->thumbnailsPending());
    w->close();
    w.reset();

    auto after = snapshot(folder);
    if (thumbnail == "none") {
        QVERIFY(after.contains(thumb));
        after.remove(thumb);
    }
    QCOMPARE(changedFiles(before, after), QStringList());
    if (thumbnail == "link") {
        QVERIFY(QFileInfo(thumb).isSymLink());
        QVERIFY(!QFileInfo::exists(root.path() + "/nowhere.tif"));
    }
    QDir(target).removeRecursively();
}

void TestSarnikWorkflow::keptSettingsAreTheUsersOnly_data()
{
    QTest::addColumn<int>("ciMode");
    for (int mode : {0, 1, 2})
        QTest::addRow("colour mode %d", mode) << mode;
}

// "Yes" to "Sequence parameters have changed" writes what the user changed
// (here the trigger moved by Set zero position) and what the SDK's record
// holds with it, nothing of what setting the recording up for display
// changed: its side file becomes what the same change made directly through
// the SDK gives, byte for byte.
void TestSarnikWorkflow::keptSettingsAreTheUsersOnly()
{
    QFETCH(int, ciMode);
    QTemporaryDir root, reference;
    makeRecording(root.path(), "kept", ciMode);
    for (const QString& name : QDir(root.path() + "/kept").entryList(QDir::Files)) {
        QDir().mkpath(reference.path() + "/kept");
        QVERIFY(QFile::copy(root.path() + "/kept/" + name, reference.path() + "/kept/" + name));
    }
    app()->setDownloadFolder(root.path());
    CamDevice::setDataFolder(root.path());
    auto w = openRecording("kept");
    QCOMPARE(w->page(), 1);
    w->SliderMoving(5);
    m_answer = QMessageBox::Yes;
    w->SetZeroPosition();
    QCOMPARE(w->cameraManager().camera()->parameter(ZQP_PRE_TRIG), 5u);
    w->GotoLeft();
    expectMessages({24, 16});
    m_answer = 0;
    w->close();
    w.reset();

    {
        SimSession sim(cameraIni());
        CamDevice::setDataFolder(reference.path());
        SarnikCameraMgr mgr;
        QCOMPARE(mgr.enumerateCameras(SarnikCameraMgr::kRawRecordings), 1);
        CamDevice cam;
        QCOMPARE(cam.open(*mgr.descriptor(0), 0), 0);
        cam.setParameter(ZQP_PRE_TRIG, 5);
        cam.refreshSettings();
        QCOMPARE(cam.close(), 0);
    }
    CamDevice::setDataFolder(m_data.path());
    const QByteArray kept = readAll(root.path() + "/kept/ImgA.cal");
    const QByteArray expected = readAll(reference.path() + "/kept/ImgA.cal");
    QCOMPARE(kept.size(), expected.size());
    for (int i = 0; i < kept.size(); ++i)
        if (kept[i] != expected[i])
            QFAIL(qPrintable(QString("byte %1 of the side file: %2, the SDK's own change gives %3")
                                 .arg(i).arg(uint8_t(kept[i])).arg(uint8_t(expected[i]))));
    QCOMPARE(readAll(root.path() + "/kept/rawfile.xml"), readAll(reference.path() + "/kept/rawfile.xml"));
}

void TestSarnikWorkflow::changedSettingsKeptOrDropped_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("yes: written into the recording") << true;
    QTest::newRow("no: its files as they were") << false;
}

// A look chosen in the parameters dialog is offered for keeping when the
// recording is left ("Sequence parameters have changed..."): Yes writes it
// into the recording's side file and its picture, No leaves every file as it
// was and the recording opens again as before.
void TestSarnikWorkflow::changedSettingsKeptOrDropped()
{
    QFETCH(bool, keep);
    QTemporaryDir root;
    const QString folder = root.path() + "/look";
    recordAndSave(folder + "/ImgA");
    app()->setDownloadFolder(root.path());
    CamDevice::setDataFolder(root.path());
    auto w = openRecording("look");
    QCOMPARE(w->page(), 1);
    const uint32_t lutBefore = w->cameraManager().camera(0)->parameter(ZQP_LUT);
    QVERIFY(lutBefore != 7);
    w->GotoLeft(); // untouched: nothing asked, markers and picture written
    QCOMPARE(m_messages, QList<int>());
    const auto before = snapshot(folder);
    const QByteArray cal = readAll(folder + "/ImgA.cal");
    const QByteArray thumb = readAll(folder + "/thumb.tif");

    w->OnOpenFile(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    const auto blockNow = [&w] {
        const SettingsBlock& b = w->cameraManager().camera(0)->settingsBlock();
        return QByteArray(reinterpret_cast<const char*>(b.bytes()), SettingsBlock::kSize);
    };
    const QByteArray opened = blockNow();
    w->OnImageProcessing();
    auto* gamma14 = w->parametersDialog()->findChild<QPushButton*>("btnLutF");
    auto* tabs = w->parametersDialog()->findChild<QTabWidget*>("tabWidget");
    QVERIFY(gamma14 && tabs);
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(gamma14)) tabs->setCurrentIndex(i);
    QVERIFY(gamma14->isVisible());
    gamma14->click();
    QCOMPARE(w->cameraManager().camera(0)->parameter(ZQP_LUT), 7u);
    const QByteArray changed = blockNow();
    m_answer = keep ? QMessageBox::Yes : QMessageBox::No;
    w->GotoLeft();
    expectMessages({16});
    m_answer = 0;
    if (keep) {
        const QByteArray now = readAll(folder + "/ImgA.cal");
        QVERIFY(now != cal);
        QCOMPARE(now.size(), cal.size());
        // Only what the look changed is written: every other word of the
        // block (the recording's mode, start address, frame counts) stays as
        // the recording held it, whatever opening set up to play it back.
        for (int o = 0; o < int(SettingsBlock::kSize); o += 4)
            if (opened.mid(o, 4) == changed.mid(o, 4))
                QVERIFY2(now.mid(CAL_BLOCK + o, 4) == cal.mid(CAL_BLOCK + o, 4),
                         qPrintable(QString("block word at byte %1 was written").arg(o)));
        QVERIFY(readAll(folder + "/thumb.tif") != thumb); // the new look
    } else {
        QVERIFY(snapshot(folder) == before);
    }
    // Listed again (the recording read anew from its files) and opened.
    w->OnRefreshItemsList();
    w->OnOpenFile(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    QCOMPARE(w->cameraManager().camera(0)->parameter(ZQP_LUT), keep ? 7u : lutBefore);
    w->GotoLeft();
    QCOMPARE(m_messages, QList<int>()); // nothing changed since
    w->close();
}

void TestSarnikWorkflow::pipeInRecordingFolder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<int>>("messages"); // on opening the recording
    QTest::newRow("side file") << "ImgA.cal" << QList<int>{1};
    QTest::newRow("thumbnail") << "thumb.tif" << QList<int>{};
    QTest::newRow("markers") << "tn.xml" << QList<int>{};
}

// A FIFO in a recording's folder is no file to read: listing the folder,
// opening the recording and the batch window (which reads every recording)
// go on without waiting for a writer, also when the folder is listed again.
void TestSarnikWorkflow::pipeInRecordingFolder()
{
    QFETCH(QString, file);
    QFETCH(QList<int>, messages);
    QTemporaryDir root;
    const QString folder = root.path() + "/piped";
    recordAndSave(folder + "/ImgA");
    const QString pipe = folder + "/" + file;
    QFile::remove(pipe);
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    app()->setDownloadFolder(root.path());
    CamDevice::setDataFolder(root.path());
    FifoWatch watch(pipe, 20);

    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    QCOMPARE(w->itemList()->count(), 1);
    QTRY_VERIFY(!w->thumbnailsPending());
    w->OnOpenFile(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    expectMessages(messages);
    if (w->page() == 1) w->GotoLeft();
    m_fill = [](QDialog& d) {
        QCOMPARE(d.findChild<QTableWidget*>("SrcList")->rowCount(), 1);
        d.accept();
    };
    w->OnSystemBarClick(sarnik::QSysBtnToolbar::Batch);
    QCOMPARE(m_dialogs, QStringList{"RawBatchWnd"});
    w->OnRefreshItemsList();
    QTRY_VERIFY(!w->thumbnailsPending());
    w->close();
    QVERIFY2(!watch.expired(), "a program waited for the FIFO's writer");
}

void TestSarnikWorkflow::zeroPositionTurnsOrder_data()
{
    QTest::addColumn<int>("source"); // 0 raw recording, 1 circular card segment, 2 in sections
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("index");
    const int no = QMessageBox::No, yes = QMessageBox::Yes;
    QTest::newRow("raw recording, no: current frame first") << 0 << no << 5;
    QTest::newRow("raw recording, yes: trigger there") << 0 << yes << 5;
    QTest::newRow("card segment, no: current frame first") << 1 << no << 5;
    QTest::newRow("card segment, yes: trigger there") << 1 << yes << 5;
    QTest::newRow("sectioned segment, no in section 0") << 2 << no << 5;
    QTest::newRow("sectioned segment, no in section 1") << 2 << no << 13;
    QTest::newRow("sectioned segment, yes: trigger there") << 2 << yes << 5;
}

// "Set zero position" from a playback index: No makes that frame index 0
// (every frame moves round the ring with it, across sections too), Yes keeps
// the order and puts the trigger there, in the window and in the camera
// object. Each row has a recording of its own.
void TestSarnikWorkflow::zeroPositionTurnsOrder()
{
    QFETCH(int, source);
    QFETCH(int, answer);
    QFETCH(int, index);
    QTemporaryDir root;
    std::unique_ptr<SimSession> sim;
    std::unique_ptr<MainWindow> w;
    if (source != 0) {
        sim = std::make_unique<SimSession>(
            "[Camera1]\nModel=27\nColor=0\nWidth=256\nHeight=64\nDepth=8\nMaxFps=100000\n"
            "MemoryMB=64\nSerial=603\nSsdMB=64\nCardInReader=1\nFirmware=220\n");
        if (source == 1)
            storeCircularCardRecording(12, 4);
        else
            storeSectionedCardRecording(3, 8);
        w = std::make_unique<MainWindow>();
        w->show();
        w->ShowMainWindow();
        w->OnOpenFolder(2);
        QCOMPARE(w->itemCount(), 1);
        w->OnOpenFile(0);
    } else {
        recordAndSave(root.path() + "/own/ImgA");
        app()->setDownloadFolder(root.path());
        CamDevice::setDataFolder(root.path());
        w = openRecording("own");
    }
    QCOMPARE(w->page(), 1);
    const int n = w->frameCount();
    QCOMPARE(n, source == 2 ? 24 : source == 1 ? 12 : kFrames);
    const QList<QImage> before = framesShown(*w);
    for (int i = 1; i < n; ++i)
        QVERIFY(before[i] != before[i - 1]);
    const int zero = w->zeroOffset();
    w->SliderMoving(index);
    m_answer = answer;
    w->SetZeroPosition();
    expectMessages({24});
    m_answer = 0;
    CamDevice* cam = w->cameraManager().camera();
    const int turn = answer == QMessageBox::No ? index : 0;
    QCOMPARE(w->currentFrame(), 0);
    QCOMPARE(w->shownFrame(), before[turn]);
    const QList<QImage> after = framesShown(*w);
    for (int i = 0; i < n; ++i)
        QVERIFY2(after[i] == before[(i + turn) % n],
                 qPrintable(QString("playback index %1").arg(i)));
    // Walking back keeps the order, whichever section it comes from.
    for (int i = n - 1; i >= 0; --i) {
        w->SliderMoving(i);
        QVERIFY2(w->shownFrame() == before[(i + turn) % n],
                 qPrintable(QString("playback index %1 walking back").arg(i)));
    }
    if (answer == QMessageBox::Yes) {
        QCOMPARE(w->zeroOffset(), index);
        QCOMPARE(cam->playbackPreTrigger(), uint32_t(index));
        QCOMPARE(cam->parameter(ZQP_PRE_TRIG), uint32_t(index));
        w->SliderMoving(index);
        QVERIFY2(w->statusText().contains("Pos: 0 "), qPrintable(w->statusText()));
    } else {
        QCOMPARE(w->zeroOffset(), zero);
    }
    if (source == 0) {
        // The trigger moved is a change of the recording's settings.
        m_answer = QMessageBox::No;
        w->GotoLeft();
        expectMessages(answer == QMessageBox::Yes ? QList<int>{16} : QList<int>{});
        m_answer = 0;
    }
    w->close();
}

// A save from the viewer that fails at frame 5 (the raw file was cut inside
// it after the recording was listed) takes back all it made: its frames, the
// side file and the folders it created for them.
void TestSarnikWorkflow::failedSaveLeavesNothing()
{
    QTemporaryDir root;
    recordAndSave(root.path() + "/cut/ImgA");
    app()->setDownloadFolder(root.path());
    CamDevice::setDataFolder(root.path());
    const QString target = m_out.path() + "/failed/new";
    app()->setSaveFolder(target);
    auto w = openRecording("cut");
    QCOMPARE(w->page(), 1);
    QVERIFY(QFile::resize(root.path() + "/cut/ImgA.raw", 4 * kW * kH + kW * kH / 2));
    m_fill = [](QDialog& d) { d.findChild<QPushButton*>("btnSave")->click(); };
    w->OnSaveDialog();
    expectMessages({5});
    QVERIFY(!QFileInfo::exists(m_out.path() + "/failed"));
    w->close();
}

void TestSarnikWorkflow::failedSaveKeepsFilesThatWereThere_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("theirs"); // files in the chosen folder before the save
    QTest::addColumn<qint64>("bytesLeft");   // a disk full after that much of a file, 0: never
    QTest::addColumn<int>("written");        // frames written before the failure, -1: any
    const QStringList images{"Image000000.tif", "Image000003.tif", "Image000007.tif", "notes.txt"};
    QTest::newRow("images, frame 5 unreadable") << int(CHV_FMT_TIF) << images << qint64(0) << 5;
    QTest::newRow("images, disk full") << int(CHV_FMT_TIF) << images << qint64(4096) << 0;
    // The movie's file fills up part way, or only when it is closed.
    QTest::newRow("movie, disk full")
        << int(CHV_FMT_AVI) << QStringList{"Image.avi", "Image.xml"} << qint64(16384) << -1;
}

// A save into a folder of the user's that fails part way leaves the folder
// as it was: the files it had already replaced come back, byte for byte,
// and nothing of the run stays (no hidden copies either).
void TestSarnikWorkflow::failedSaveKeepsFilesThatWereThere()
{
    QFETCH(int, format);
    QFETCH(QStringList, theirs);
    QFETCH(qint64, bytesLeft);
    QFETCH(int, written);
    QTemporaryDir root, chosen;
    recordAndSave(root.path() + "/cut/ImgA");
    app()->setDownloadFolder(root.path());
    CamDevice::setDataFolder(root.path());
    for (const QString& name : theirs)
        writeAll(chosen.path() + "/" + name, "the user's own " + name.toUtf8() + QByteArray(20000, 'x'));
    const auto before = snapshot(chosen.path());
    app()->setSaveFolder(chosen.path());
    app()->fileType = format;
    auto w = openRecording("cut");
    QCOMPARE(w->page(), 1);
    if (bytesLeft == 0) QVERIFY(QFile::resize(root.path() + "/cut/ImgA.raw", 5 * kW * kH + kW * kH / 2));
    m_fill = [format](QDialog& d) {
        auto* types = d.findChild<QComboBox*>("FTypeList");
        types->setCurrentIndex(types->findData(format));
        d.findChild<QPushButton*>("btnSave")->click();
    };
    int progress = 0;
    connect(w->topBar()->progressBar(), &QProgressBar::valueChanged, this,
            [&progress](int v) { progress = qMax(progress, v); });
    {
        std::unique_ptr<FullDisk> full;
        if (bytesLeft > 0) {
            full = std::make_unique<FullDisk>(rlim_t(bytesLeft));
            QVERIFY(full->active());
        }
        w->OnSaveDialog();
    }
    expectMessages({5});
    if (written >= 0) QCOMPARE(progress, written);
    QCOMPARE(changedFiles(before, snapshot(chosen.path())), QStringList());
    QCOMPARE(QDir(chosen.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
             theirs.size());
    w->close();
}

void TestSarnikWorkflow::nothingWrittenThroughLink()
{
    // The download folder lists a link to a recording kept elsewhere.
    QTemporaryDir root;
    const QString elsewhere = root.path() + "/elsewhere";
    const QString listed = root.path() + "/download";
    recordAndSave(elsewhere + "/kept/ImgA");
    QVERIFY(QDir().mkpath(listed));
    QVERIFY(QFile::link(elsewhere + "/kept", listed + "/linked"));
    app()->setDownloadFolder(listed);
    CamDevice::setDataFolder(listed);
    const auto before = snapshot(elsewhere);

    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    QCOMPARE(w->itemList()->count(), 1); // listed, its picture made in memory
    w->OnOpenFile(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    QCOMPARE(w->page(), 1);
    QVERIFY(w->NextFrame());
    // A changed look is not offered for keeping: it would be written there.
    w->OnImageProcessing();
    emit w->parametersDialog()->imgConfig(0, 21, 7);
    QVERIFY(w->cameraManager().anySettingsChanged());
    m_answer = QMessageBox::Yes;
    w->GotoLeft();
    QCOMPARE(m_messages, QList<int>());
    w->GotoRight(); // nothing to page to; the list stays
    w->OnRefreshItemsList();
    QCOMPARE(w->itemList()->count(), 1);
    w->close();
    QVERIFY(snapshot(elsewhere) == before);
    QVERIFY(!QFileInfo::exists(elsewhere + "/kept/thumb.tif"));
    QVERIFY(!QFileInfo::exists(elsewhere + "/kept/tn.xml"));
}

void TestSarnikWorkflow::whiteBalancePickOnImage()
{
    // White balance is a colour recording's.
    QTemporaryDir root;
    recordAndSave(root.path() + "/colour/ImgA", true);
    app()->setDownloadFolder(root.path());
    CamDevice::setDataFolder(root.path());
    auto w = openRecording("colour");
    QCOMPARE(w->page(), 1);
    w->resize(1280, 900);
    w->OnImageProcessing();
    ParametersDlg* dialog = w->parametersDialog();
    CamDevice* cam = w->cameraManager().camera(0);
    emit dialog->imgConfig(0, 14, 100); // hue, kept through the pick
    emit dialog->imgConfig(0, 23, 70000);
    auto* target = dialog->findChild<QPushButton*>("btnWBToggle");
    target->click();
    QVERIFY(dialog->isWBTargetOn());
    // The press on the picture is the pick; the dialog stays.
    QWidget* picture = w->imageView()->imageWidget();
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
    QVERIFY(dialog->isVisible());
    // A successful pick restores hue and saturation and sets the gains it measured.
    QCOMPARE(cam->parameter(ZQP_HUE), 100u);
    QCOMPARE(cam->parameter(ZQP_SATURATION), cam->parameterDefault(ZQP_SATURATION));
    for (uint32_t id : {ZQP_WB_11, ZQP_WB_22, ZQP_WB_33})
        QVERIFY(cam->parameter(id) > 0 && cam->parameter(id) != 70000u);
    QTRY_VERIFY(!dialog->isWBTargetOn());
    w->close();
    expectMessages({16}); // the gains measured: offered for keeping, declined
}

void TestSarnikWorkflow::thumbnailTrueColours()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/thumb.tif";
    QImage red(8, 4, QImage::Format_RGB888);
    red.fill(qRgb(200, 10, 30));
    QVERIFY(saveThumbnailFile(path, red));
    // Any TIFF reader sees red: the library delivers blue, green, red.
    const QByteArray bgr = fileFrame(path);
    QCOMPARE(bgr.left(3), QByteArray("\x1e\x0a\xc8", 3));
    QCOMPARE(loadThumbnailFile(path).pixel(3, 2), qRgb(200, 10, 30));
    // A picture that cannot be written leaves the old one whole.
    QVERIFY(!saveThumbnailFile(path, QImage()));
    QCOMPARE(loadThumbnailFile(path).pixel(0, 0), qRgb(200, 10, 30));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"thumb.tif"});
}

void TestSarnikWorkflow::emptySourceClearsCaption()
{
    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    auto* caption = w->findChild<QLabel*>("listLabel");
    QVERIFY(caption->text().startsWith("2 items"));
    QTemporaryDir empty;
    app()->setDownloadFolder(empty.path());
    setSequenceRoot(empty.path());
    w->OnOpenFolder(1);
    expectMessages({0});
    QCOMPARE(caption->text(), QString());
    w->close();
}

// The rates and zoom factors on the pop-ups' narrow buttons are read whole,
// the pressed one in bold too.
void TestSarnikWorkflow::popupButtonsShowTheirTexts()
{
    auto w = openRecording("shot1");
    QVERIFY(!qApp->styleSheet().isEmpty());
    for (QWidget* popup : {static_cast<QWidget*>(w->zoomControl()),
                           static_cast<QWidget*>(w->speedControl())}) {
        const auto buttons = popup->findChildren<QPushButton*>();
        QVERIFY(!buttons.isEmpty());
        for (QPushButton* b : buttons) {
            b->ensurePolished();
            QFont bold = b->font();
            bold.setBold(true);
            const int needed = QFontMetrics(bold).horizontalAdvance(b->text());
            QVERIFY2(b->sizeHint().width() <= b->width() && needed < b->width(),
                     qPrintable(b->text()));
        }
    }
    w->close();
}

// Each settings row of the time-stamp dialog holds a caption and its value on
// two lines; the dialog opens tall enough for both.
void TestSarnikWorkflow::timeStampDialogRowsFit()
{
    auto w = openRecording("shot1");
    int rows = 0;
    m_fill = [&rows](QDialog& dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (QLabel* value : dialog.findChildren<QLabel*>(QRegularExpression("Val$"))) {
            if (value->text().isEmpty()) continue;
            QVERIFY2(value->height() >= value->sizeHint().height(),
                     qPrintable(value->objectName()));
            ++rows;
        }
        dialog.reject();
    };
    w->OnTimeStamp();
    QCOMPARE(m_dialogs, QStringList{"TimeStampDlg"});
    QVERIFY(rows >= 4);
    w->close();
}

// The parameters window opens wide enough for all its tabs and tall enough
// for the buttons of every page.
void TestSarnikWorkflow::parametersDialogPagesFit()
{
    auto w = openRecording("shot1");
    w->OnImageProcessing();
    ParametersDlg* dialog = w->parametersDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto* tabs = dialog->findChild<QTabWidget*>();
    QVERIFY(tabs);
    QVERIFY(tabs->tabBar()->width() >= tabs->tabBar()->sizeHint().width());
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabEnabled(i)) continue;
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        for (QPushButton* b : tabs->widget(i)->findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            QVERIFY2(b->height() >= b->sizeHint().height(), qPrintable(b->objectName()));
            QVERIFY2(tabs->widget(i)->rect().contains(b->geometry().translated(
                         b->parentWidget()->mapTo(tabs->widget(i), QPoint(0, 0)))),
                     qPrintable(b->objectName()));
        }
    }
    tabs->setCurrentIndex(0);
    w->close();
}

// "Preferences" shows the download folder whole, not its last letters.
void TestSarnikWorkflow::preferencesShowWholeFolder()
{
    const QString folder = m_data.path() + "/downloads of the high-speed recordings/2026";
    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    app()->setDownloadFolder(folder);
    bool checked = false;
    m_fill = [&](QDialog& dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* edit = static_cast<SettingsDlg&>(dialog).folderEdit();
        QCOMPARE(edit->text(), folder);
        QVERIFY(edit->width() > edit->fontMetrics().horizontalAdvance(folder));
        checked = true;
        dialog.reject();
    };
    w->OnOpenFolder(4);
    QCOMPARE(m_dialogs, QStringList{"SettingsDlg"});
    QVERIFY(checked);
    w->close();
}

void TestSarnikWorkflow::screenshots()
{
    auto w = std::make_unique<MainWindow>();
    w->resize(1280, 900);
    w->show();
    w->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QString folder = screenshotFolder();
    QTRY_VERIFY(!w->thumbnailsPending());
    QVERIFY(w->grab().save(folder + "/sarnik-list.png"));
    // The dialogs as they come up: each is shown, grabbed and closed.
    m_fill = [folder](QDialog& d) {
        if (auto* types = d.findChild<QComboBox*>("FTypeList")) { // a movie: codec names show
            const int avi = types->findData(int(CHV_FMT_AVI));
            types->setCurrentIndex(avi);
            emit types->activated(avi);
        }
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QString name = QString(d.metaObject()->className()).toLower();
        QVERIFY(d.grab().save(folder + "/sarnik-" + name + ".png"));
        if (auto* roi = d.findChild<QPushButton*>("RoiEdit")) roi->click(); // the ROI editor
        d.reject();
    };
    w->showItemInfo(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    w->OnOpenFile(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/sarnik-viewer.png"));
    w->OnSaveDialog();
    QCOMPARE(m_dialogs, (QStringList{"InfoDlg", "SaveImgDlg", "RoiEditDlg"}));
    m_fill = nullptr;
    qInfo("screenshots in %s", qPrintable(folder));
    w->close();
}

int main(int argc, char** argv)
{
    int appArgc = 1;
    QSKApplication app(appArgc, argv);
    app.loadSettings();
    TestSarnikWorkflow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SarnikWorkflow.moc"
