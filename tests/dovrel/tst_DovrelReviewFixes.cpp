// Faults found in review of Dovrel's window: a save to the computer that
// the user aborts, the record page of a camera on an external sync, and the
// tile's select picture.

#include "CamLabel.h"
#include "CameraDescriptor.h"
#include "DovrelSimCameras.h"
#include "MainWindow.h"
#include "QConfigToolbar.h"
#include "QCfgRecWidget.h"
#include "QDVApplication.h"
#include "QSaveBtnToolbar.h"
#include "QSelToolbar.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstring>

namespace {

// Camera 1 records raw frames; camera 2 delivers a compressed stream; the
// mono camera 3 takes its sync from camera 1.
const QByteArray kCameras = "[Camera1]\nModel=30\nInterface=7\nSerial=1203450041\nWidth=256\nHeight=64\n"
                            "Depth=8\nMemoryMB=64\n"
                            "[Camera2]\nModel=41\nOptions=0x60\nInterface=7\nSerial=1203450042\nWidth=256\n"
                            "Height=64\nDepth=8\nMemoryMB=64\n"
                            "[Camera3]\nModel=27\nColor=0\nInterface=7\nSerial=1203450043\nWidth=256\n"
                            "Height=64\nMemoryMB=64\nSyncSource=1\n";

QPushButton* button(QWidget* parent, const char* name)
{
    return parent->findChild<QPushButton*>(QString::fromLatin1(name));
}

bool hasAmber(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 130 && c.green() < 200 && c.blue() < 100) return true;
        }
    return false;
}

} // namespace

class tst_DovrelReviewFixes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void abortedSaveToComputer_data();
    void abortedSaveToComputer();
    void externalRateSliderPosition_data();
    void externalRateSliderPosition();
    void slaveRecordPageAgrees();
    void selectPictureFollowsState();

private:
    bool openAndRecord(MainWindow& w, int tile);

    QTemporaryDir m_dir;
    int m_asked = 0;
    int m_answer = 0;
};

void tst_DovrelReviewFixes::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(useSimulatedCameras(m_dir, kCameras));
    MainWindow::setMessageAnswerer([this](const QString& text, int flags) {
        if (text == QLatin1String("Abort saving the images?") && flags == 0x102) {
            ++m_asked;
            return m_answer;
        }
        return int(QMessageBox::No);
    });
}

void tst_DovrelReviewFixes::cleanup()
{
    QDir(dvApp->downloadFolder()).removeRecursively();
    QDir().mkpath(dvApp->downloadFolder());
}

bool tst_DovrelReviewFixes::openAndRecord(MainWindow& w, int tile)
{
    w.OnEnumerateCameras();
    if (!w.tile(tile)) return false;
    emit w.tile(tile)->clicked();
    if (w.cameraState() != 3) return false;
    w.OnTrigger();
    return QTest::qWaitFor([&] { return w.recordEndCount() == 1 && w.cameraState() == 1; }, 10000) &&
           w.tab() == 1;
}

void tst_DovrelReviewFixes::abortedSaveToComputer_data()
{
    QTest::addColumn<int>("tile");
    QTest::addColumn<QString>("saveButton");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("filesLeft");
    QTest::newRow("raw, abort confirmed") << 0 << "raw" << int(QMessageBox::Yes) << QStringList();
    QTest::newRow("raw, abort declined")
        << 0 << "raw" << int(QMessageBox::No) << QStringList{"ImgA.cal", "ImgA.raw", "rawfile.xml"};
    QTest::newRow("compressed stream, abort confirmed")
        << 1 << "compressed" << int(QMessageBox::Yes) << QStringList();
}

// The Abort of the save bar is pressed while the save runs, together with a
// press on the camera tab that must not get through. A confirmed abort
// leaves nothing of the save behind; a declined one finishes it whole.
void tst_DovrelReviewFixes::abortedSaveToComputer()
{
    QFETCH(int, tile);
    QFETCH(QString, saveButton);
    QFETCH(int, answer);
    QFETCH(QStringList, filesLeft);
    m_asked = 0;
    m_answer = answer;

    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(openAndRecord(w, tile));
    const int frames = w.stopMarker() - w.startMarker() + 1;
    QVERIFY(frames > 10);
    QSaveBtnToolbar* bar = w.saveBar();
    QPushButton* abort = bar->abortButton();
    QVERIFY(abort && !abort->isVisible());

    // Pressed, as a finger does, once the save shows its first frames.
    bool abortSeen = false;
    int framesAtPress = 0;
    QTimer presser;
    presser.setInterval(0);
    connect(&presser, &QTimer::timeout, this, [&] {
        if (!abort->isVisible() || m_asked > 0) return;
        abortSeen = true;
        framesAtPress = w.statusLabelText().section(QLatin1Char(' '), -1).section(QLatin1Char('/'), 0, 0).toInt();
        QTest::mouseClick(button(w.findChild<QSelToolbar*>(), "camera"), Qt::LeftButton);
        QTest::mouseClick(abort, Qt::LeftButton);
    });
    presser.start();
    button(bar, saveButton.toLatin1().constData())->click();
    presser.stop();

    QVERIFY(abortSeen);
    QCOMPARE(m_asked, 1);
    QVERIFY(framesAtPress >= 1 && framesAtPress < frames);
    QCOMPARE(w.tab(), 1); // the tab press during the save was dropped
    QVERIFY(!abort->isVisible());
    QCOMPARE(w.cameraState(), 1);
    QVERIFY(button(bar, saveButton.toLatin1().constData())->isEnabled());

    const QStringList folders = QDir(dvApp->downloadFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (filesLeft.isEmpty()) {
        QVERIFY2(folders.isEmpty(), qPrintable(folders.join(QLatin1Char(','))));
        QCOMPARE(w.statusLabelText(), QStringLiteral("Saving to the computer aborted"));
        QVERIFY(!w.cameraManager().camera(0)->hasOpenFrameFile());
    } else {
        QCOMPARE(folders.size(), 1);
        const QDir folder(dvApp->downloadFolder() + QLatin1Char('/') + folders.first());
        QCOMPARE(folder.entryList(QDir::Files, QDir::Name), filesLeft);
        // Every frame of the range is in the recording.
        const QFileInfo raw(folder.filePath(QStringLiteral("ImgA.raw")));
        QCOMPARE(raw.size(), qint64(frames) * 256 * 64 * 3);
        QCOMPARE(w.statusLabelText(), QStringLiteral("Images in memory"));
    }
    w.close();
}

void tst_DovrelReviewFixes::externalRateSliderPosition_data()
{
    QTest::addColumn<int>("external");
    QTest::addColumn<int>("index");
    QTest::newRow("a listed rate") << 1000 << 3;
    QTest::newRow("between two rates takes the lower") << 700 << 2;
    QTest::newRow("below the list") << 10 << 0;
    QTest::newRow("above the list") << 5000 << 4;
}

// Under an external sync the disabled frame-rate slider stands where the
// shown rate is in the list, not at its start.
void tst_DovrelReviewFixes::externalRateSliderPosition()
{
    QFETCH(int, external);
    QFETCH(int, index);
    QCfgRecWidget page;
    QSignalSpy spy(&page, &QCfgRecWidget::recordConfig);
    RecordPageState s;
    const int rates[5] = {50, 100, 500, 1000, 2000};
    std::copy(rates, rates + 5, s.frameRates);
    s.frameRateCount = 5;
    s.frameRateIndex = 1;
    s.syncIn = 1;
    page.setState(s);
    page.setExternalTiming(external, 0);
    auto* slider = page.findChild<QSlider*>(QStringLiteral("fpsSlider"));
    QVERIFY(slider && !slider->isEnabled());
    QCOMPARE(slider->value(), index);
    QVERIFY(page.findChild<QLabel*>(QStringLiteral("fpsLbl"))->text().contains(QString::number(external)));
    // Back on the internal clock the slider shows the page's own choice.
    page.setSyncMode(0);
    QCOMPARE(slider->value(), 1);
    QCOMPARE(spy.count(), 0);
}

void tst_DovrelReviewFixes::slaveRecordPageAgrees()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.OnEnumerateCameras();
    QCOMPARE(w.tileCount(), 3);
    w.tile(2)->findChild<QPushButton*>(QStringLiteral("select"))->setChecked(true);
    emit w.tile(0)->clicked();
    QCOMPARE(w.cameraManager().cameraCount(), 2);
    w.selectCamera(true);
    QCfgRecWidget* page = w.pageHost()->recordPage();
    auto* slider = page->findChild<QSlider*>(QStringLiteral("fpsSlider"));
    auto* caption = page->findChild<QLabel*>(QStringLiteral("fpsLbl"));
    QTRY_VERIFY(!slider->isEnabled());
    int rates[RecordPageState::kMaxRates];
    int count = RecordPageState::kMaxRates;
    page->frameRates(rates, &count);
    // The slave's rate is the master's, measured on its sync input.
    QTRY_VERIFY_WITH_TIMEOUT(slider->value() > 0, 5000);
    QVERIFY(slider->value() < count);
    QVERIFY2(caption->text().contains(QStringLiteral(">%1<").arg(rates[slider->value()])),
                 qPrintable(caption->text()));
    w.close();
}

// The select picture itself says whether the camera opens with the others:
// an empty box, then a tick in the checked colour.
void tst_DovrelReviewFixes::selectPictureFollowsState()
{
    CameraDescriptor d;
    std::strncpy(d.name, "Tile", sizeof d.name - 1);
    d.modelCode = 30;
    d.interfaceType = 7;
    dovrel::CamLabel tile(&d, true);
    tile.resize(400, 140);
    tile.show();
    QPushButton* select = button(&tile, "select");
    QVERIFY(select && select->isVisible());
    const QImage unchecked = select->grab().toImage();
    select->click();
    QVERIFY(tile.isSelectChecked());
    const QImage checked = select->grab().toImage();
    QVERIFY(!hasAmber(unchecked));
    QVERIFY(hasAmber(checked));
    select->click();
    QCOMPARE(select->grab().toImage(), unchecked);
}

int main(int argc, char* argv[])
{
    QDVApplication app(argc, argv);
    app.init();
    tst_DovrelReviewFixes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DovrelReviewFixes.moc"
