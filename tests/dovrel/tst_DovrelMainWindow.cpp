// Dovrel's program against the simulated camera pair: the application
// object's tables and settings, and the main window from enumeration to
// playback and close.

#include "../Screenshots.h"
#include "CamLabel.h"
#include "CameraParameters.h"
#include "DovrelSimCameras.h"
#include "MainWindow.h"
#include "QDVApplication.h"
#include "QPlaybackBar.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QtTest>

class tst_DovrelMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void sizesAndScaling();
    void languageFiles_data();
    void languageFiles();
    void settingsDefaultsAndRoundTrip();
    void messagesGoToTheAnswerer();
    void enumerateOpenRecordPlayClose();
    void manyCamerasScroll();
    void storageKindFollowsCardModels_data();
    void storageKindFollowsCardModels();

private:
    QStringList m_messages;
    QTemporaryDir m_dir;
};

namespace {
const QByteArray kCameras =
    "[Camera1]\nModel=30\nInterface=7\nSerial=1203450011\nWidth=256\nHeight=64\nMemoryMB=64\n"
    "[Camera2]\nModel=27\nColor=0\nInterface=7\nSerial=1203450012\nWidth=256\nHeight=64\n"
    "MemoryMB=64\nSyncSource=1\nSsdMB=256\n";
} // namespace

void tst_DovrelMainWindow::initTestCase()
{
    // Dovrel lists only Thunderbolt and local cameras: a small pair of those,
    // B synchronised from A.
    QVERIFY(m_dir.isValid());
    QVERIFY(useSimulatedCameras(m_dir, kCameras));
    MainWindow::setMessageAnswerer([this](const QString& text, int) {
        m_messages << text;
        return int(QMessageBox::No);
    });
}

void tst_DovrelMainWindow::cleanup() { m_messages.clear(); }

void tst_DovrelMainWindow::sizesAndScaling()
{
    QCOMPARE(dvApp->widgetSize(5), QSize(330, 180));
    QCOMPARE(dvApp->widgetSize(24), QSize(378, 672));
    QCOMPARE(dvApp->widgetSize(0), QSize(378, 672));
    QCOMPARE(dvApp->widgetSize(17), QSize(80, 30));
    QCOMPARE(dvApp->margin(13), 4);
    QCOMPARE(dvApp->margin(12), 0);
    QCOMPARE(dvApp->scaled(7), 6);
    QCOMPARE(dvApp->scaled(8), 8);
    // No capture plug-in beside the test program: no devices, nothing bound.
    QCOMPARE(dvApp->captureDeviceCount(), 0);
    QVERIFY(!dvApp->captureDevice(-1));
    QVERIFY(!dvApp->captureDevice(0));
    QCOMPARE(dvApp->captureDeviceIndex(1203450011u), -1);
}

void tst_DovrelMainWindow::languageFiles_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("file");
    QTest::newRow("english") << 0 << QString();
    QTest::newRow("german") << 1 << "Dovrel_de";
    QTest::newRow("italian") << 2 << "Dovrel_it";
    QTest::newRow("japanese") << 3 << "Dovrel_ja";
    QTest::newRow("unknown") << 5 << QString();
}

void tst_DovrelMainWindow::languageFiles()
{
    QFETCH(int, language);
    QFETCH(QString, file);
    QCOMPARE(QDVApplication::languageFile(language), file);
}

void tst_DovrelMainWindow::settingsDefaultsAndRoundTrip()
{
    // A fresh home: the download folder default is made and written back.
    const QString expected = QDir::cleanPath(QDir::homePath() + QStringLiteral("/KXV/Download"));
    QCOMPARE(dvApp->downloadFolder(), expected);
    QVERIFY(QDir(expected).exists());
    QSettings store(QStringLiteral("KXV"), QStringLiteral("TQ"));
    QCOMPARE(store.value(QStringLiteral("Settings/DownloadFolder")).toString(), expected);
    QCOMPARE(dvApp->videoServerControllerPort(), 45612);
    QCOMPARE(dvApp->cyanViewControllerPort(), 22369);

    dvApp->setPlaybackSpeed(3);
    dvApp->setAfterAcqOption(2);
    dvApp->saveSettings();
    dvApp->setPlaybackSpeed(0);
    dvApp->setAfterAcqOption(0);
    dvApp->loadSettings();
    QCOMPARE(dvApp->playbackSpeed(), 3);
    QCOMPARE(dvApp->afterAcqOption(), 2);
    dvApp->setPlaybackSpeed(0);
    dvApp->setAfterAcqOption(0);
    dvApp->saveSettings();
}

void tst_DovrelMainWindow::messagesGoToTheAnswerer()
{
    MainWindow w;
    QCOMPARE(w.showMessage(&w, QStringLiteral("question"), 0x102), int(QMessageBox::No));
    QCOMPARE(m_messages, QStringList{QStringLiteral("question")});
}

void tst_DovrelMainWindow::storageKindFollowsCardModels_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("storage"); // the storage button's tool tip
    QTest::newRow("model 27: SSD") << 27 << "SSD";
    QTest::newRow("model 56: SD card") << 56 << "SD-Card";
    QTest::newRow("model 39: SD card") << 39 << "SD-Card";
}

// The storage button of an open camera shows the card the model has: the
// SD-card models (the compressed-frame models and model 56) an SD card,
// every other model with storage an SSD.
void tst_DovrelMainWindow::storageKindFollowsCardModels()
{
    QFETCH(int, model);
    QFETCH(QString, storage);
    QTemporaryDir dir;
    QVERIFY(useSimulatedCameras(dir, "[Camera1]\nModel=" + QByteArray::number(model) +
                                         "\nColor=0\nInterface=7\nSerial=1203450021\nWidth=256\n"
                                         "Height=64\nMemoryMB=64\nSsdMB=256\nFirmware=220\n"));
    {
        MainWindow w;
        w.show();
        w.OnEnumerateCameras();
        QCOMPARE(w.tileCount(), 1);
        emit w.tile(0)->clicked();
        QCOMPARE(w.viewMode(), 1);
        auto* button = w.findChild<QPushButton*>(QStringLiteral("storage"));
        QVERIFY(button && button->isVisibleTo(&w));
        QCOMPARE(button->toolTip(), storage);
        w.close();
    }
    m_messages.clear();
    // The other cases' pair again.
    QVERIFY(useSimulatedCameras(m_dir, kCameras));
}

void tst_DovrelMainWindow::enumerateOpenRecordPlayClose()
{
    MainWindow w;
    w.show();
    w.OnEnumerateCameras();
    QCOMPARE(w.tileCount(), 2);
    QVERIFY(w.tile(0) && w.tile(1));
    QCOMPARE(w.viewMode(), 0);

    // Formatting a card needs a Yes; the answerer says No.
    auto* erase = w.tile(1)->findChild<QPushButton*>(QStringLiteral("erase"));
    QVERIFY(erase && erase->isVisibleTo(w.tile(1)));
    erase->click();
    QCOMPARE(m_messages, QStringList{"SD-Card will be formatted and all images erased. Continue?"});
    QVERIFY(!w.tile(1)->isEraseChecked());

    // Camera B selected, camera A pressed: both open, A first.
    auto* select = w.tile(1)->findChild<QPushButton*>(QStringLiteral("select"));
    QVERIFY(select);
    select->setChecked(true);
    emit w.tile(0)->clicked();
    QMultiCameraMgr& cameras = w.cameraManager();
    QCOMPARE(cameras.cameraCount(), 2);
    QCOMPARE(cameras.camera(0)->serialNumber(), cameras.cameraDescriptor(0)->serial);
    QCOMPARE(w.viewMode(), 1);
    QCOMPARE(w.cameraState(), 3);
    QVERIFY(w.isArmed());
    QVERIFY(w.isPlaybackTimerActive());
    QCOMPARE(w.statusLabelText(), QStringLiteral("Armed"));
    QVERIFY(w.titleText().startsWith(QStringLiteral("1. ")));

    // Small sensors and memories keep the recording short.
    const int frames = int(cameras.camera(0)->parameter(ZQP_FRAMES));
    QVERIFY(frames > 2);
    QTRY_VERIFY_WITH_TIMEOUT(w.shownFrameCount() > 0, 5000); // live view while armed

    w.OnTrigger();
    QTRY_COMPARE_WITH_TIMEOUT(w.recordEndCount(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(w.cameraState(), 1, 5000);
    QCOMPARE(w.tab(), 1);
    QCOMPARE(w.startMarker(), 0);
    QCOMPARE(w.stopMarker(), frames - 1);
    QVERIFY(!w.isArmed());
    QVERIFY(!w.shownImageSize().isEmpty());
    QCOMPARE(w.statusLabelText(), QStringLiteral("Images in memory"));

    // Stepping wraps at the markers.
    w.OnPlaybackEvent(QPlaybackBar::Next);
    QCOMPARE(w.currentFrame(), 1);
    w.OnPlaybackEvent(QPlaybackBar::First);
    QCOMPARE(w.currentFrame(), 0);
    w.OnPlaybackEvent(QPlaybackBar::Previous);
    QCOMPARE(w.currentFrame(), frames - 1);
    w.OnPlaybackEvent(QPlaybackBar::Next);
    QCOMPARE(w.currentFrame(), 0);
    w.OnPlaybackEvent(QPlaybackBar::Last);
    QCOMPARE(w.currentFrame(), frames - 1);
    w.OnPlaybackEvent(QPlaybackBar::TrimLeft); // at the stop marker: nothing
    QCOMPARE(w.startMarker(), 0);

    // Forward playback runs on the timer until paused.
    w.OnPlaybackEvent(QPlaybackBar::First);
    const int shown = w.shownFrameCount();
    w.OnPlaybackEvent(QPlaybackBar::FastForward);
    QCOMPARE(w.playDirection(), 2);
    QVERIFY(w.isPlaybackTimerActive());
    QTRY_VERIFY_WITH_TIMEOUT(w.currentFrame() > 0, 5000);
    QVERIFY(w.shownFrameCount() > shown);
    w.OnPlaybackEvent(QPlaybackBar::Pause);
    QCOMPARE(w.playDirection(), 0);
    QVERIFY(!w.isPlaybackTimerActive());

    // Closing stops everything and returns to the list.
    w.OnPlaybackEvent(QPlaybackBar::FastForward);
    w.OnCloseCamera();
    QCOMPARE(cameras.cameraCount(), 0);
    QCOMPARE(w.viewMode(), 0);
    QVERIFY(!w.isPlaybackTimerActive());
    QCOMPARE(w.playDirection(), 0);
    QVERIFY(!w.areControllerLinksRunning());
    QVERIFY(!w.tile(1)->isSelectChecked());

    // Closing the window closes the camera and keeps the playback speed
    // chosen before. Camera A still holds its recording: the window goes
    // straight back to it.
    w.OnPlaybackSpeed(2);
    emit w.tile(0)->clicked();
    QCOMPARE(cameras.cameraCount(), 1);
    QCOMPARE(w.cameraState(), 1);
    QVERIFY(!w.isArmed());
    w.close();
    QCOMPARE(cameras.cameraCount(), 0);
    QVERIFY(!w.areControllerLinksRunning());
    QCOMPARE(QSettings(QStringLiteral("KXV"), QStringLiteral("TQ")).value(QStringLiteral("Settings/PlaybackSpeed")).toInt(), 2);
}

void tst_DovrelMainWindow::manyCamerasScroll()
{
    // Five cameras, one with an SD card: their tiles do not fit the fixed
    // window, so the column scrolls and every tile keeps its full height.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray ini;
    for (int i = 1; i <= 5; ++i)
        ini += QStringLiteral("[Camera%1]\nModel=27\nInterface=7\nSerial=12034500%2\nWidth=256\nHeight=64\n"
                              "MemoryMB=64\n%3")
                   .arg(i)
                   .arg(40 + i)
                   .arg(i == 3 ? QStringLiteral("SsdMB=256\n") : QString())
                   .toLatin1();
    QVERIFY(useSimulatedCameras(dir, ini));
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.OnEnumerateCameras();
    QCOMPARE(w.tileCount(), 5);
    QCoreApplication::processEvents();
    QCOMPARE(w.size(), dvApp->widgetSize(0));

    QVERIFY(w.grab().save(screenshotPath(QStringLiteral("dovrel_five_cameras.png"))));
    auto placed = [&w](int i) { return QRect(w.tile(i)->mapTo(&w, QPoint()), w.tile(i)->size()); };
    for (int i = 0; i < 5; ++i) {
        dovrel::CamLabel* tile = w.tile(i);
        const QRect r = placed(i);
        QCOMPARE(r.height(), tile->minimumHeight());
        QVERIFY2(r.left() >= 0 && r.right() < w.width(), qPrintable(QStringLiteral("tile %1 is cut").arg(i)));
        if (i > 0)
            QVERIFY2(placed(i - 1).bottom() < r.top(), qPrintable(QStringLiteral("tile %1 overlaps").arg(i)));
        // The small buttons lie inside their own tile, the info button in its
        // top right corner.
        for (QPushButton* b : tile->findChildren<QPushButton*>())
            if (b->isVisibleTo(tile))
                QVERIFY2(tile->rect().contains(b->geometry()), qPrintable(b->objectName()));
        auto* info = tile->findChild<QPushButton*>(QStringLiteral("info"));
        QVERIFY(info);
        QCOMPARE(info->geometry().right(), tile->width() - 1 - dvApp->margin(13));
    }
    QScrollArea* scroll = nullptr;
    for (QWidget* p = w.tile(0)->parentWidget(); p && !scroll; p = p->parentWidget())
        scroll = qobject_cast<QScrollArea*>(p);
    QVERIFY2(scroll, "the tiles lie in a scrolling column");
    QVERIFY(scroll->isVisible());
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    for (int i = 0; i < 5; ++i)
        QVERIFY(w.tile(i)->geometry().right() < scroll->viewport()->width());
    // The last tile scrolled into view shows whole and opens its camera.
    scroll->ensureWidgetVisible(w.tile(4), 0, 0);
    const QRect last(w.tile(4)->mapTo(scroll->viewport(), QPoint()), w.tile(4)->size());
    QVERIFY(scroll->viewport()->rect().contains(last));
    QVERIFY(w.grab().save(screenshotPath(QStringLiteral("dovrel_five_cameras_scrolled.png"))));
    emit w.tile(4)->clicked();
    QCOMPARE(w.cameraManager().cameraCount(), 1);
    QCOMPARE(w.viewMode(), 1);
    QVERIFY(!scroll->isVisible());
    w.close();
}

int main(int argc, char* argv[])
{
    QDVApplication app(argc, argv);
    app.init();
    tst_DovrelMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DovrelMainWindow.moc"
