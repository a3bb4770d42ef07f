// The batch conversion window over raw recordings made with the simulated
// SDK: files and movies read back with the image file library, the selection
// table, abort in the middle, burn-in of the time stamp, failed writes and
// output names that stay inside the conversion folder.

#include "RawBatchWnd.h"

#include "../fenwarp/SimSession.h"
#include "SarnikRecordings.h"
#include "Chartvel.h"
#include "SarnikMessages.h"
#include "SarnikCameraMgr.h"
#include "TimeStampSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kW = 64, kH = 48, kFrames = 6;

const QByteArray kCamera = "[Camera1]\nModel=27\nColor=0\nWidth=64\nHeight=48\nDepth=8\n"
                           "MaxFps=100000\nMemoryMB=64\nSerial=501\n";

ConvertOptions options(int format, const char* prefix)
{
    ConvertOptions o{};
    o.format = format;
    std::strncpy(o.prefix, prefix, sizeof(o.prefix) - 1);
    o.fps = 30.0;
    return o;
}

uint32_t frameCount(const QString& path)
{
    uint32_t n = 0;
    ChvGetFrameCount(QFile::encodeName(path).constData(), &n);
    return n;
}

} // namespace

// Two recordings in a RAW folder, what the camera reads of them, and the
// messages the window gave.
class BatchFixture
{
public:
    BatchFixture() : sim(kCamera)
    {
        recordRawRecording(data.path() + "/shot1/ImgA", kFrames);
        recordRawRecording(data.path() + "/shot2/ImgA", kFrames);
        CamDevice::setDataFolder(data.path());
        rows = mgr.enumerateCameras(SarnikCameraMgr::kRawRecordings);
        SarnikMessages::setAnswerer([this](const MessageRequest& r) {
            messages << r.text;
            titles << r.title;
            return r.buttons & QMessageBox::Yes ? answer : int(QMessageBox::Ok);
        });
    }
    ~BatchFixture() { SarnikMessages::setAnswerer(nullptr); }

    // Frame n of recording row as the camera delivers it.
    QByteArray cameraFrame(int row, uint32_t n)
    {
        CamDevice cam;
        if (cam.open(*mgr.descriptor(row), 0) != 0) return {};
        cam.writeSettings();
        cam.refreshSettings();
        cam.readFrameAt(0, n);
        QByteArray out(reinterpret_cast<const char*>(cam.rawBuffer()), int(kW * kH));
        cam.close();
        return out;
    }

    RawBatchWnd* window(const ConvertOptions& o)
    {
        auto* w = new RawBatchWnd(data.path(), out.path(), o,
                                  const_cast<CameraDescriptor*>(mgr.descriptor(0)), rows, 0);
        return w;
    }

    SimSession sim;
    QTemporaryDir data, out;
    SarnikCameraMgr mgr;
    int rows = 0;
    QStringList messages;
    QStringList titles; // the program's name: the batch window is Sarnik's
    int answer = QMessageBox::Yes;
};

class TestRawBatchWnd : public QObject
{
    Q_OBJECT
private slots:
    void selectionTable();
    void everyRecordingListed();
    void convert_data();
    void convert();
    void abortInTheMiddle_data();
    void abortInTheMiddle();
    void burnInChangesStampPixels();
    void failedWriteStopsRun();
    void failedReadStopsRun();
    void prefixStaysInFolder();
    void closeRefusedWhileConverting();
    void storageCardSegments();
};

void TestRawBatchWnd::selectionTable()
{
    BatchFixture f;
    QCOMPARE(f.rows, 2);
    QScopedPointer<RawBatchWnd> w(f.window(options(1, "img")));
    auto* table = w->findChild<QTableWidget*>("SrcList");
    auto* convert = w->findChild<QPushButton*>("Convert");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 0)->text(), QString("02 - shot2"));
    QVERIFY(!convert->isEnabled());
    QVERIFY(w->findChild<QLabel*>("SelVal")->text().contains(">0<"));
    // No conversion deletes its source: that option cannot be pressed.
    QVERIFY(!w->findChild<QPushButton*>("DeleteBtn")->isEnabled());

    w->findChild<QPushButton*>("SelAll")->click();
    QVERIFY(convert->isEnabled());
    QVERIFY(table->item(0, 0)->isSelected() && table->item(1, 2)->isSelected());
    table->item(0, 1)->setSelected(false);
    w->OnRawItemClicked(table->item(0, 1));
    QVERIFY(w->findChild<QLabel*>("SelVal")->text().contains(">1<"));

    // A file type without codec choice gives back a non-zero answer and no codec.
    CodecInfo codec;
    std::memset(&codec, 0x5A, sizeof(codec));
    ConvertOptions o{};
    QString folder;
    QVERIFY(w->getOptions(&o, &codec, &folder) != 0);
    QCOMPARE(codec.codecId, 0x5A5A5A5Au);
    QCOMPARE(folder, f.out.path());
}

// A folder of a thousand recordings: each has its row, "Select All" ticks
// every one, and the last one can be unticked like the first.
void TestRawBatchWnd::everyRecordingListed()
{
    constexpr int kCount = 1000;
    std::vector<CameraDescriptor> recordings(kCount);
    for (int i = 0; i < kCount; ++i) {
        std::snprintf(recordings[size_t(i)].name, sizeof recordings[size_t(i)].name, "rec%04d", i);
        recordings[size_t(i)].modelCode = 27;
    }
    RawBatchWnd w(QString(), QString(), options(1, "img"), recordings.data(), kCount, 0);
    auto* table = w.findChild<QTableWidget*>("SrcList");
    QCOMPARE(table->rowCount(), kCount);
    QCOMPARE(table->item(kCount - 1, 0)->text(), QString("1000 - rec0999"));
    w.findChild<QPushButton*>("SelAll")->click();
    auto* count = w.findChild<QLabel*>("SelVal");
    QVERIFY2(count->text().contains(">1000<"), qPrintable(count->text()));
    table->item(kCount - 1, 1)->setSelected(false);
    w.OnRawItemClicked(table->item(kCount - 1, 1));
    QVERIFY2(count->text().contains(">999<"), qPrintable(count->text()));
}

void TestRawBatchWnd::convert_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("resetIndexes");
    QTest::newRow("tif files") << 1 << false;
    QTest::newRow("png files, reset indexes") << 4 << true;
    QTest::newRow("avi movie") << 13 << false;
}

// Both recordings, every frame, each pixel as the camera read it.
void TestRawBatchWnd::convert()
{
    QFETCH(int, format);
    QFETCH(bool, resetIndexes);
    BatchFixture f;
    ConvertOptions o = options(format, "img");
    o.resetIndexes = resetIndexes;
    QScopedPointer<RawBatchWnd> w(f.window(o));
    if (format == 13) { // a lossless codec, so that pixels compare exactly
        auto* codecs = w->findChild<QComboBox*>("CodList");
        const int ffv1 = codecs->findText("FFV1", Qt::MatchStartsWith);
        QVERIFY(ffv1 >= 0);
        codecs->setCurrentIndex(ffv1);
        emit codecs->activated(ffv1);
    }
    w->findChild<QPushButton*>("SelAll")->click();
    w->OnConvertRawFiles();
    QCOMPARE(f.messages, QStringList{RawBatchWnd::messageText(11)});
    QCOMPARE(f.titles, QStringList{"Sarnik"});
    QVERIFY(f.cameraFrame(0, 0) != f.cameraFrame(0, 1)); // a frame mix-up would show

    for (int row = 0; row < 2; ++row) {
        const QString folder = f.out.path() + (row ? "/shot2" : "/shot1");
        for (uint32_t n = 0; n < kFrames; ++n) {
            const QByteArray expected = f.cameraFrame(row, n);
            QByteArray written;
            if (format == 13) {
                QCOMPARE(frameCount(folder + "/img.avi"), kFrames);
                written = fileFrame(folder + "/img.avi", n);
            } else {
                const QString ext = format == 1 ? "tif" : "png";
                written = fileFrame(folder + QString::asprintf("/img%06u.", n) + ext, n * 0);
            }
            QCOMPARE(written.size(), expected.size());
            QVERIFY2(written == expected, qPrintable(QString("row %1 frame %2").arg(row).arg(n)));
        }
    }
}

void TestRawBatchWnd::abortInTheMiddle_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("finalMessage");
    // Yes stops after the frame shown; a movie gets that frame once more so
    // that it closes as a whole file. No goes on to the end.
    QTest::newRow("tif yes") << 1 << int(QMessageBox::Yes) << 3 << 2;
    QTest::newRow("avi yes") << 13 << int(QMessageBox::Yes) << 4 << 2;
    QTest::newRow("tif no") << 1 << int(QMessageBox::No) << int(kFrames) << 11;
}

void TestRawBatchWnd::abortInTheMiddle()
{
    QFETCH(int, format);
    QFETCH(int, answer);
    QFETCH(int, written);
    QFETCH(int, finalMessage);
    BatchFixture f;
    f.answer = answer;
    QScopedPointer<RawBatchWnd> w(f.window(options(format, "img")));
    w->findChild<QPushButton*>("SelAll")->click();
    // The user presses "Abort" while frame 2 is being written.
    QObject::connect(w.data(), &RawBatchWnd::frameConverted, w.data(), [&](int, int i) {
        if (i == 2) w->OnConvertRawFiles();
    });
    w->OnConvertRawFiles();
    QCOMPARE(f.messages.value(0), RawBatchWnd::messageText(6));
    QCOMPARE(f.messages.last(), RawBatchWnd::messageText(finalMessage));
    QVERIFY(!w->isConverting());

    const QString folder = f.out.path() + "/shot1";
    if (format == 13) {
        QCOMPARE(int(frameCount(folder + "/img.avi")), written);
    } else {
        QCOMPARE(int(QDir(folder).entryList({"*.tif"}).size()), written);
    }
    // A confirmed abort converts no further recording.
    QCOMPARE(QDir(f.out.path() + "/shot2").exists(), answer == int(QMessageBox::No));
}

void TestRawBatchWnd::burnInChangesStampPixels()
{
    BatchFixture f;
    TimeStampSettings stamp;
    stamp.setEnabled(true);
    stamp.setFontSize(10);
    stamp.setBackgroundColorIndex(2);
    stamp.setFieldValue(TimeStampSettings::CameraName, "CAM");
    stamp.field(TimeStampSettings::CameraName)->enabled = 1;
    stamp.field(TimeStampSettings::CameraName)->position = 0;
    stamp.composeTexts();
    QVERIFY(!stamp.positionText(0).isEmpty());

    ConvertOptions o = options(1, "img");
    o.printTimeStamp = 1;
    QScopedPointer<RawBatchWnd> w(f.window(o));
    int prepared = 0;
    RawBatchWnd::Hooks hooks;
    hooks.timeStamp = &stamp;
    hooks.prepareTimeStampFrame = [&](CamDevice*, uint32_t) { ++prepared; };
    w->setHooks(hooks);
    w->findChild<QTableWidget*>("SrcList")->item(0, 0)->setSelected(true);
    w->OnRawItemClicked(w->findChild<QTableWidget*>("SrcList")->item(0, 0));
    w->OnConvertRawFiles();
    QCOMPARE(prepared, int(kFrames));

    const QByteArray plain = f.cameraFrame(0, 1);
    const QByteArray written = fileFrame(f.out.path() + "/shot1/img000001.tif", 0);
    QCOMPARE(written.size(), plain.size());
    int changedInside = 0, changedOutside = 0;
    for (uint32_t y = 0; y < kH; ++y)
        for (uint32_t x = 0; x < kW; ++x) {
            const bool differs = written[int(y * kW + x)] != plain[int(y * kW + x)];
            // The stamp's tile starts 4 pixels in from the top left.
            (x >= 4 && y >= 4 && y < 4 + 28 ? changedInside : changedOutside) += differs;
        }
    QVERIFY(changedInside > 20);
    QCOMPARE(changedOutside, 0);
}

void TestRawBatchWnd::failedWriteStopsRun()
{
    BatchFixture f;
    // A plain file where the recording's folder should go.
    QFile blocker(f.out.path() + "/shot1");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QScopedPointer<RawBatchWnd> w(f.window(options(1, "img")));
    w->findChild<QPushButton*>("SelAll")->click();
    w->OnConvertRawFiles();
    QCOMPARE(f.messages, QStringList{RawBatchWnd::messageText(5)});
    QVERIFY(!QDir(f.out.path() + "/shot2").exists());
}

void TestRawBatchWnd::failedReadStopsRun()
{
    BatchFixture f;
    // The raw file loses its last frames after the recordings were opened
    // (as the list opens them for their pictures): those reads fail, and the
    // run says so instead of writing the last good frame again under their
    // numbers, and takes back the frames it wrote before: a failed
    // conversion leaves no partial output.
    for (int row = 0; row < f.rows; ++row)
        QVERIFY(!f.cameraFrame(row, 0).isEmpty());
    QVERIFY(QFile::resize(f.data.path() + "/shot1/ImgA.raw", 3 * kW * kH));
    QScopedPointer<RawBatchWnd> w(f.window(options(1, "img")));
    w->findChild<QPushButton*>("SelAll")->click();
    w->OnConvertRawFiles();
    QCOMPARE(f.messages, QStringList{RawBatchWnd::messageText(5)});
    QVERIFY(!QDir(f.out.path() + "/shot1").exists());
    QVERIFY(!QDir(f.out.path() + "/shot2").exists());
}

void TestRawBatchWnd::prefixStaysInFolder()
{
    BatchFixture f;
    QScopedPointer<RawBatchWnd> w(f.window(options(13, "../../up/evil")));
    w->findChild<QTableWidget*>("SrcList")->item(0, 0)->setSelected(true);
    w->OnRawItemClicked(w->findChild<QTableWidget*>("SrcList")->item(0, 0));
    w->OnConvertRawFiles();
    QCOMPARE(f.messages, QStringList{RawBatchWnd::messageText(11)});
    const QStringList files = QDir(f.out.path() + "/shot1").entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY(!files[0].contains('/'));
    QVERIFY(!QDir(f.out.path() + "/up").exists());
    QVERIFY(!QDir(QFileInfo(f.out.path()).path() + "/up").exists());
}

void TestRawBatchWnd::closeRefusedWhileConverting()
{
    BatchFixture f;
    QScopedPointer<RawBatchWnd> w(f.window(options(1, "img")));
    w->show();
    w->findChild<QPushButton*>("SelAll")->click();
    bool closed = true, abortAvailable = false;
    QObject::connect(w.data(), &RawBatchWnd::frameConverted, w.data(), [&](int row, int i) {
        if (row != 0 || i != 0) return;
        closed = w->close();
        // Unticking every row mid-run must not take "Abort" away.
        w->findChild<QPushButton*>("DeselAll")->click();
        abortAvailable = w->findChild<QPushButton*>("Convert")->isEnabled();
    });
    w->OnConvertRawFiles();
    QVERIFY(!closed);
    QVERIFY(abortAvailable);
    QVERIFY(!QDir(f.out.path() + "/shot2").exists()); // unticked before its turn
    QCOMPARE(f.messages.value(0), RawBatchWnd::messageText(9));
    QCOMPARE(f.messages.last(), RawBatchWnd::messageText(11));
    QVERIFY(w->close());
}

// Recordings on a card: rows named by segment, each converted into a folder
// of its own that carries the row number, frames in recording order.
void TestRawBatchWnd::storageCardSegments()
{
    SimSession sim(kCamera + "SsdMB=64\nCardInReader=1\nFirmware=220\n");
    storeCardRecordings(3, 4, 10ull * kW * kH);
    SarnikCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(SarnikCameraMgr::kCards), 1);
    QCOMPARE(mgr.openCamera(0), 0);
    mgr.prepareCards();
    CamDevice* card = mgr.camera();

    QTemporaryDir out;
    QStringList messages;
    RawBatchWnd w(QString(), out.path(), options(1, "f"), card, 3, 1);
    RawBatchWnd::Hooks hooks;
    hooks.message = [&](QWidget*, int id, int) {
        messages << RawBatchWnd::messageText(id);
        return int(QMessageBox::Ok);
    };
    w.setHooks(hooks);
    auto* table = w.findChild<QTableWidget*>("SrcList");
    QCOMPARE(table->item(0, 0)->text(), QString("Segment 01"));
    QCOMPARE(table->item(2, 0)->text(), QString("Segment 03"));
    for (int row : {0, 2}) {
        table->item(row, 0)->setSelected(true);
        w.OnRawItemClicked(table->item(row, 0));
    }
    w.OnConvertRawFiles();
    QCOMPARE(messages, QStringList{RawBatchWnd::messageText(11)});

    const QStringList folders = QDir(out.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 2);
    QVERIFY(folders[0].endsWith(" (1)") && folders[1].endsWith(" (3)"));
    QList<uint32_t> recordings;
    for (const QString& folder : folders) {
        const QString path = out.path() + "/" + folder;
        recordings << stampWord(
            reinterpret_cast<const uint8_t*>(fileFrame(path + "/f000000.tif", 0).constData()), 8,
            2);
        QCOMPARE(QDir(path).entryList({"*.tif"}).size(), 4);
        for (uint32_t n = 0; n < 4; ++n) {
            const QByteArray frame = fileFrame(path + QString::asprintf("/f%06u.tif", n), 0);
            QCOMPARE(frame.size(), int(kW * kH));
            QCOMPARE(stampWord(reinterpret_cast<const uint8_t*>(frame.constData()), 8, 0), n);
            QCOMPARE(stampWord(reinterpret_cast<const uint8_t*>(frame.constData()), 8, 1), 501u);
        }
    }
    QVERIFY(recordings[0] != recordings[1]); // each row its own segment
}

QTEST_MAIN(TestRawBatchWnd)
#include "tst_RawBatchWnd.moc"
