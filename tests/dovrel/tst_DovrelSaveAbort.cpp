// A save to the computer that the user aborts from the save bar: a confirmed
// abort leaves nothing of the save behind, a declined one finishes it whole,
// and the window takes no other press meanwhile.

#include "CamLabel.h"
#include "DovrelSimCameras.h"
#include "MainWindow.h"
#include "QDVApplication.h"
#include "QSaveBtnToolbar.h"
#include "QSelToolbar.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Camera 1 records raw frames; camera 2 delivers a compressed stream.
const QByteArray kCameras = "[Camera1]\nModel=30\nInterface=7\nSerial=1203450041\nWidth=256\nHeight=64\n"
                            "Depth=8\nMemoryMB=64\n"
                            "[Camera2]\nModel=41\nOptions=0x60\nInterface=7\nSerial=1203450042\nWidth=256\n"
                            "Height=64\nDepth=8\nMemoryMB=64\n";

QPushButton* button(QWidget* parent, const char* name)
{
    return parent->findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

class tst_DovrelSaveAbort : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void abortedSaveToComputer_data();
    void abortedSaveToComputer();

private:
    bool openAndRecord(MainWindow& w, int tile);

    QTemporaryDir m_dir;
    int m_asked = 0;
    int m_answer = 0;
};

void tst_DovrelSaveAbort::initTestCase()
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

void tst_DovrelSaveAbort::cleanup()
{
    QDir(dvApp->downloadFolder()).removeRecursively();
    QDir().mkpath(dvApp->downloadFolder());
}

bool tst_DovrelSaveAbort::openAndRecord(MainWindow& w, int tile)
{
    w.OnEnumerateCameras();
    if (!w.tile(tile)) return false;
    emit w.tile(tile)->clicked();
    if (w.cameraState() != 3) return false;
    w.OnTrigger();
    return QTest::qWaitFor([&] { return w.recordEndCount() == 1 && w.cameraState() == 1; }, 10000) &&
           w.tab() == 1;
}

void tst_DovrelSaveAbort::abortedSaveToComputer_data()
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
void tst_DovrelSaveAbort::abortedSaveToComputer()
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

int main(int argc, char* argv[])
{
    QDVApplication app(argc, argv);
    app.init();
    tst_DovrelSaveAbort test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DovrelSaveAbort.moc"
