// Dovrel's video capture against the simulated camera pair and the simulated
// capture card: binding devices in the device dialog, watching them in the
// capture window, switching modes and tiles, starting and stopping while
// frames arrive, closing during capture, and leaving the program.

#include "CamLabel.h"
#include "CameraParameters.h"
#include "CaptureFrameHandOver.h"
#include "DeviceDlg.h"
#include "DovrelSimCameras.h"
#include "MainWindow.h"
#include "QBtnToolbar.h"
#include "QCfgOptWidget.h"
#include "QCfgSInWidget.h"
#include "QConfigToolbar.h"
#include "QDVApplication.h"
#include "QLibDevice.h"
#include "QMultiImageViewWidget.h"
#include "QResizeLabel.h"
#include "QYUVDisplayWidget.h"
#include "VideoCaptureDlg.h"

#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Inputs of the simulated card: two that deliver, one without signal, one
// that never starts, one whose duplex is inactive (never offered). The second
// input's driver does not drain on stop, the harder case for stopping.
const char kCard[] = "name=In A,fps=30;name=In B,fps=30,lazystop;name=Dark,nosignal=1;name=Broken,fail=start;"
                     "name=Off,duplex=inactive";

QPushButton* barButton(MainWindow& w, const char* name)
{
    return w.buttonBar()->findChild<QPushButton*>(QLatin1String(name));
}

// The driver's frame n: the first four bytes of row 0 hold n, every other
// byte i of row y is (n + y + i) mod 256. Returns n when the current half of
// the view's planes holds exactly such a frame, else -1.
qint64 frameInView(const QYUVDisplayWidget* view)
{
    const int w = view->frameWidth();
    const int h = view->frameHeight();
    const int half = view->currentHalf();
    const uchar* y = reinterpret_cast<const uchar*>(view->yPlane().constData()) + qint64(half) * w * h;
    const uchar* u = reinterpret_cast<const uchar*>(view->uPlane().constData()) + qint64(half) * (w / 2) * h;
    const uchar* v = reinterpret_cast<const uchar*>(view->vPlane().constData()) + qint64(half) * (w / 2) * h;
    const quint32 n = quint32(u[0]) | quint32(y[0]) << 8 | quint32(v[0]) << 16 | quint32(y[1]) << 24;
    for (int row = 0; row < h; ++row) {
        for (int k = 0; k < w / 2; ++k) {
            if (row == 0 && k == 0)
                continue;
            const int i = 4 * k;
            const quint32 base = n + quint32(row);
            if (u[row * (w / 2) + k] != uchar(base + i) || y[row * w + 2 * k] != uchar(base + i + 1) ||
                v[row * (w / 2) + k] != uchar(base + i + 2) || y[row * w + 2 * k + 1] != uchar(base + i + 3))
                return -1;
        }
    }
    return n;
}

bool isBlack(const QYUVDisplayWidget* view)
{
    return view->yPlane().count(char(0)) == view->yPlane().size() &&
           view->uPlane().count(char(128)) == view->uPlane().size();
}

} // namespace

class tst_DovrelCapture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void deviceDialogBindsCameras();
    void captureShowsFrames();
    void tilesAndViewSelection();
    void switchingModes();
    void pagesRestartCaptureInTheNewMode();
    void windowMovesResizesAndGoesFullScreen();
    void framesOfAnotherShapeAreDropped();
    void startStopWhileFramesArrive();
    void devicesThatDeliverNothing();
    void closingDuringCapture();
    void exitWithoutCaptureDevices_data();
    void exitWithoutCaptureDevices();

private:
    // Enumerates, binds input k to camera k (k < bound) and opens both
    // cameras, camera A first.
    void openPair(MainWindow& w, int bound);
    QYUVDisplayWidget* shownView(MainWindow& w, int i = 0) { return w.captureWindow()->view(i); }

    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
};

void tst_DovrelCapture::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Names in the reverse order of the cameras, to see the dialog sort.
    QVERIFY(useSimulatedCameras(
        m_dir, "[Camera1]\nModel=30\nInterface=7\nSerial=1203450011\nWidth=256\nHeight=64\nMemoryMB=64\nName=Zeta\n"
               "[Camera2]\nModel=27\nColor=0\nInterface=7\nSerial=1203450012\nWidth=256\nHeight=64\n"
               "MemoryMB=64\nSyncSource=1\nName=Alpha\n"));
    MainWindow::setMessageAnswerer([](const QString&, int) { return int(QMessageBox::No); });
    QCOMPARE(dvApp->captureDeviceCount(), 5);
}

void tst_DovrelCapture::init()
{
    for (int k = 0; k < dvApp->captureDeviceCount(); ++k)
        dvApp->captureDevice(k)->setCaptureCameraSN(0);
    m_window = std::make_unique<MainWindow>();
    m_window->show();
}

void tst_DovrelCapture::cleanup()
{
    if (m_window)
        m_window->close();
    m_window.reset();
    for (int k = 0; k < dvApp->captureDeviceCount(); ++k)
        QVERIFY(!dvApp->captureDevice(k)->isCapturing());
}

void tst_DovrelCapture::openPair(MainWindow& w, int bound)
{
    w.OnEnumerateCameras();
    QCOMPARE(w.tileCount(), 2);
    for (int k = 0; k < bound; ++k)
        dvApp->assignCaptureDevice(w.cameraManager().cameraDescriptor(k)->serial, k);
    w.tile(1)->findChild<QPushButton*>(QStringLiteral("select"))->setChecked(true);
    emit w.tile(0)->clicked();
    QCOMPARE(w.cameraManager().cameraCount(), 2);
}

void tst_DovrelCapture::deviceDialogBindsCameras()
{
    MainWindow& w = *m_window;
    // Neither window is made before it is first needed.
    QVERIFY(w.findChildren<DeviceDlg*>().isEmpty());
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<VideoCaptureDlg*>(top));
    QVERIFY(w.deviceDialog());
    QVERIFY(w.captureWindow() && w.captureWindow()->isHidden());
    QCOMPARE(w.captureWindow(), w.captureWindow());
    QPushButton* device = barButton(w, "device");
    QVERIFY(device->isVisibleTo(&w));
    QVERIFY(!device->isEnabled()); // nothing enumerated yet
    w.OnEnumerateCameras();
    QVERIFY(device->isEnabled());

    device->click();
    DeviceDlg* dialog = w.deviceDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Video Capture"));
    QListWidget* list = dialog->cameraList();
    QComboBox* box = dialog->channelBox();
    QCOMPARE(list->count(), 2);
    QVERIFY(list->item(0)->text().startsWith(QStringLiteral("Alpha [")));
    QVERIFY(list->item(1)->text().startsWith(QStringLiteral("Zeta [")));
    QCOMPARE(list->currentRow(), 0);
    // Every active input, the inactive one left out.
    QStringList channels;
    for (int i = 0; i < box->count(); ++i)
        channels << box->itemText(i);
    QCOMPARE(channels, QStringList({"None", "4K SDI CH (1)", "4K SDI CH (2)", "4K SDI CH (3)", "4K SDI CH (4)"}));
    QCOMPARE(box->currentIndex(), 0);

    const uint alpha = 1203450012u;
    const uint zeta = 1203450011u;
    // Alpha takes input 2, then Zeta takes the same input: it moves.
    box->setCurrentIndex(2);
    emit box->activated(2);
    QCOMPARE(dvApp->captureDeviceIndex(alpha), 1);
    list->setCurrentRow(1);
    QCOMPARE(box->currentIndex(), 0);
    box->setCurrentIndex(2);
    emit box->activated(2);
    QCOMPARE(dvApp->captureDeviceIndex(zeta), 1);
    QCOMPARE(dvApp->captureDeviceIndex(alpha), -1);
    list->setCurrentRow(0);
    QCOMPARE(box->currentIndex(), 0);
    list->setCurrentRow(1);
    QCOMPARE(box->currentIndex(), 2);
    // "None" unbinds.
    box->setCurrentIndex(0);
    emit box->activated(0);
    QCOMPARE(dvApp->captureDeviceIndex(zeta), -1);

    // The binding is saved with the settings, by channel.
    list->setCurrentRow(0);
    emit box->activated(1);
    dvApp->saveSettings();
    QCOMPARE(QSettings(QStringLiteral("KXV"), QStringLiteral("TQ"))
                 .value(QStringLiteral("Settings/VideoCapture/Channel0"))
                 .toUInt(),
             alpha);

    // The button hides the dialog again; "Exit" does too.
    device->click();
    QVERIFY(!dialog->isVisible());
    device->click();
    QVERIFY(dialog->isVisible());
    dialog->findChild<QPushButton*>()->click();
    QVERIFY(!dialog->isVisible());
}

void tst_DovrelCapture::captureShowsFrames()
{
    MainWindow& w = *m_window;
    openPair(w, 2);
    VideoCaptureDlg* window = w.captureWindow();
    QCOMPARE(window->entryCount(), 2);
    QCOMPARE(window->currentEntry(), 0);
    QVERIFY(window->viewButton(0)->isChecked() && window->viewButton(1)->isEnabled());
    QVERIFY(!window->viewButton(2)->isEnabled() && window->tileButton()->isEnabled());
    CamDevice* zeta = w.cameraManager().camera(0);
    const uint32_t mode = zeta->parameter(ZQP_VIDEO_MODE);
    QCOMPARE(window->captionLabelText(), VideoCaptureDlg::captionText(QStringLiteral("Zeta"), mode));
    QCOMPARE(QSize(shownView(w)->frameWidth(), shownView(w)->frameHeight()), VideoCaptureDlg::frameSizeOfMode(mode));

    QPushButton* toggle = barButton(w, "capture");
    QVERIFY(toggle->isVisibleTo(&w));
    toggle->click();
    QVERIFY(window->isVisible());
    QVERIFY(toggle->isChecked());
    QVERIFY(dvApp->captureDevice(0)->isCapturing());
    QVERIFY(dvApp->captureDevice(1)->isCapturing());
    QCOMPARE(dvApp->captureDevice(0)->displayMode(), DisplayMode(mode));

    // The frames the driver made, byte for byte, with their numbers going up.
    QTRY_VERIFY_WITH_TIMEOUT(window->shownFrames(0) >= 2, 5000);
    const qint64 first = frameInView(shownView(w));
    QVERIFY(first >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(window->shownFrames(0) >= 6, 5000);
    const qint64 later = frameInView(shownView(w));
    QVERIFY(later > first);
    QVERIFY(window->lastFrameNumber(0) >= 5);
    // Single view: only the current entry's device is shown.
    QVERIFY(isBlack(shownView(w, 1)));

    toggle->click();
    QVERIFY(!window->isVisible());
    QVERIFY(!toggle->isChecked());
    QVERIFY(!dvApp->captureDevice(0)->isCapturing());
    QVERIFY(!dvApp->captureDevice(1)->isCapturing());
    // Nothing arrives once stopped.
    const int shown = window->shownFrames(0);
    QTest::qWait(150);
    QCOMPARE(window->shownFrames(0), shown);
}

void tst_DovrelCapture::tilesAndViewSelection()
{
    MainWindow& w = *m_window;
    openPair(w, 2);
    VideoCaptureDlg* window = w.captureWindow();
    barButton(w, "capture")->click();
    window->tileButton()->click();
    QVERIFY(window->container()->isTileMode());
    QTRY_VERIFY_WITH_TIMEOUT(window->shownFrames(0) >= 2 && window->shownFrames(1) >= 2, 5000);
    QVERIFY(frameInView(window->view(0)) >= 0);
    QVERIFY(frameInView(window->view(1)) >= 0);
    QVERIFY(isBlack(window->view(2)) && isBlack(window->view(3)));

    // A click on the second view leaves tile mode with its camera current,
    // in the window and in the main window.
    QWidget* second = window->view(1);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, second->mapTo(window, second->rect().center()));
    QVERIFY(!window->container()->isTileMode());
    QCOMPARE(window->currentEntry(), 1);
    QVERIFY(window->viewButton(1)->isChecked() && !window->viewButton(0)->isChecked());
    QCOMPARE(w.cameraManager().currentCamera(), 1);
    QVERIFY(window->captionLabelText().startsWith(QStringLiteral("Alpha (")));
    QVERIFY(w.titleText().startsWith(QStringLiteral("2. ")));
    // The first view now shows the second device.
    const int before = window->shownFrames(0);
    QTRY_VERIFY_WITH_TIMEOUT(window->shownFrames(0) >= before + 2, 5000);
    QVERIFY(frameInView(window->view(0)) >= 0);

    // View button 1 goes back to the first camera.
    window->viewButton(0)->click();
    QCOMPARE(window->currentEntry(), 0);
    QCOMPARE(w.cameraManager().currentCamera(), 0);

    // The window has four views: a fifth entry is not taken.
    CaptureEntry five[5];
    for (CaptureEntry& e : five)
        e = window->entry(0);
    window->setCaptureList(five, 5);
    QCOMPARE(window->entryCount(), 4);
    QVERIFY(window->viewButton(3)->isEnabled());
    barButton(w, "capture")->click();
}

void tst_DovrelCapture::switchingModes()
{
    MainWindow& w = *m_window;
    openPair(w, 1);
    VideoCaptureDlg* window = w.captureWindow();
    QCOMPARE(window->entryCount(), 1);
    QVERIFY(!window->tileButton()->isEnabled());
    barButton(w, "capture")->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->shownFrames(0) >= 1, 5000);

    CamDevice* zeta = w.cameraManager().camera(0);
    const uint32_t original = zeta->parameter(ZQP_VIDEO_MODE);
    const uint32_t other = original < 5 ? 6 : 1;
    zeta->setParameter(ZQP_VIDEO_MODE, other);
    QCOMPARE(zeta->parameter(ZQP_VIDEO_MODE), other);
    w.restartCaptureForCamera(zeta);
    QVERIFY(dvApp->captureDevice(0)->isCapturing());
    QCOMPARE(dvApp->captureDevice(0)->displayMode(), DisplayMode(other));
    const QSize size = VideoCaptureDlg::frameSizeOfMode(other);
    QCOMPARE(QSize(shownView(w)->frameWidth(), shownView(w)->frameHeight()), size);
    QCOMPARE(window->captionLabelText(), VideoCaptureDlg::captionText(QStringLiteral("Zeta"), other));
    const int before = window->shownFrames(0);
    QTRY_VERIFY_WITH_TIMEOUT(window->shownFrames(0) >= before + 2, 5000);
    QVERIFY(frameInView(shownView(w)) >= 0);
    QCOMPARE(window->captionLabelText().endsWith(QStringLiteral("720p)")), other >= 5);

    // A camera whose device does not capture restarts nothing.
    w.restartCaptureForCamera(w.cameraManager().camera(1));
    QVERIFY(!dvApp->captureDevice(1)->isCapturing());
    zeta->setParameter(ZQP_VIDEO_MODE, original);
    barButton(w, "capture")->click();

    QCOMPARE(VideoCaptureDlg::captionText(QStringLiteral("Zeta"), 6), QStringLiteral("Zeta (50 Hz - 720p)"));
    QCOMPARE(VideoCaptureDlg::captionText(QStringLiteral("Zeta"), 4), QStringLiteral("Zeta (24 Hz - 1080p)"));
    QCOMPARE(VideoCaptureDlg::frameSizeOfMode(4), QSize(1920, 1080));
    QCOMPARE(VideoCaptureDlg::frameSizeOfMode(5), QSize(1280, 720));
}

void tst_DovrelCapture::pagesRestartCaptureInTheNewMode()
{
    MainWindow& w = *m_window;
    openPair(w, 1);
    VideoCaptureDlg* window = w.captureWindow();
    CamDevice* zeta = w.cameraManager().camera(0);
    QCOMPARE(w.cameraManager().currentCamera(), 0);
    barButton(w, "capture")->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->shownFrames(0) >= 1, 5000);
    QLibDevice* device = dvApp->captureDevice(0);

    // The options page's SDI rate: the device runs in the camera's new mode.
    const int before = int(zeta->parameter(ZQP_VIDEO_MODE));
    const int index = (before % 5 + 1) % 5;
    emit w.pageHost()->optionsPage()->optConfig(0, index);
    const int mode = int(zeta->parameter(ZQP_VIDEO_MODE));
    QCOMPARE(mode % 5, index);
    QVERIFY(device->isCapturing());
    QCOMPARE(device->displayMode(), DisplayMode(mode));
    QCOMPARE(window->captionLabelText(), VideoCaptureDlg::captionText(QStringLiteral("Zeta"), mode));
    int shown = window->shownFrames(0);
    QTRY_VERIFY_WITH_TIMEOUT(window->shownFrames(0) >= shown + 2, 5000);

    // A region preset: the handler rewrites the video mode, capture follows.
    QVERIFY(zeta->resolutionPresetCount() > 0);
    const int stale = (mode % 5 + 2) % 5;
    zeta->setParameter(ZQP_VIDEO_MODE, uint32_t(stale));
    emit w.pageHost()->syncInPage()->cameraRoi(0);
    const int roiMode = int(zeta->parameter(ZQP_VIDEO_MODE));
    QCOMPARE(roiMode % 5, stale);
    QVERIFY(roiMode != mode);
    QVERIFY(device->isCapturing());
    QCOMPARE(device->displayMode(), DisplayMode(roiMode));
    QCOMPARE(window->captionLabelText(), VideoCaptureDlg::captionText(QStringLiteral("Zeta"), roiMode));
    shown = window->shownFrames(0);
    QTRY_VERIFY_WITH_TIMEOUT(window->shownFrames(0) >= shown + 2, 5000);
    barButton(w, "capture")->click();

    // Without capture running, a page change starts nothing.
    emit w.pageHost()->optionsPage()->optConfig(0, index);
    QVERIFY(!device->isCapturing());
}

void tst_DovrelCapture::windowMovesResizesAndGoesFullScreen()
{
    MainWindow& w = *m_window;
    openPair(w, 1);
    VideoCaptureDlg* window = w.captureWindow();
    barButton(w, "capture")->click();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto send = [window](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, window->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    };
    // A drag from the bottom-right corner resizes.
    const QSize before = window->size();
    const QPoint corner(before.width() - 5, before.height() - 5);
    send(QEvent::MouseButtonPress, corner, Qt::LeftButton);
    send(QEvent::MouseMove, corner + QPoint(40, 30), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, corner + QPoint(40, 30), Qt::NoButton);
    QCOMPARE(window->size(), before + QSize(40, 30));
    QCOMPARE(window->resizeHandle()->geometry().bottomRight(),
             QPoint(window->width() - 2, window->height() - 2));
    // A drag on the title bar moves.
    const QPoint place = window->pos();
    send(QEvent::MouseButtonPress, QPoint(100, 10), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(130, 30), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(130, 30), Qt::NoButton);
    QCOMPARE(window->pos(), place + QPoint(30, 20));
    QCOMPARE(window->size(), before + QSize(40, 30));
    // F11 and a double-click switch full screen on and off.
    QTest::keyClick(window, Qt::Key_F11);
    QVERIFY(window->isFullScreen());
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    QVERIFY(!window->isFullScreen());
}

void tst_DovrelCapture::framesOfAnotherShapeAreDropped()
{
    MainWindow& w = *m_window;
    openPair(w, 1);
    VideoCaptureDlg* window = w.captureWindow();
    QYUVDisplayWidget* view = shownView(w);
    QLibDevice* device = dvApp->captureDevice(0);
    const int width = view->frameWidth();
    const int height = view->frameHeight();
    QByteArray bytes(width * 4 * height, char(0x55));

    struct Case
    {
        int width, height, rowBytes;
        uint32_t format;
        bool shown;
    } cases[] = {
        {width, height, 2 * width, QYUVDisplayWidget::kFormat2vuy, true},
        {width / 2, height, width, QYUVDisplayWidget::kFormat2vuy, false},
        {width, height / 2, 2 * width, QYUVDisplayWidget::kFormat2vuy, false},
        {width, height, 4 * width, 0x42475241u /* BGRA */, false},
        {width, height, width, QYUVDisplayWidget::kFormat2vuy, false}, // rows too short
    };
    // Down the whole road: the device's callback on a thread of its own,
    // the hand-over, the window.
    for (const Case& c : cases) {
        const int shown = window->shownFrames(0);
        const int dropped = window->droppedFrames();
        captured_frame frame{};
        frame.device = device;
        frame.width = c.width;
        frame.height = c.height;
        frame.rowBytes = c.rowBytes;
        frame.pixelFormat = c.format;
        frame.bytes = reinterpret_cast<const uint8_t*>(bytes.constData());
        std::unique_ptr<QThread> driver(QThread::create([&] { MainWindow::captureFrameCallback(frame, &w); }));
        driver->start();
        QVERIFY(driver->wait(5000));
        bytes.fill(char(0xDD)); // the driver reuses its buffer once the callback returned
        QTRY_COMPARE(window->shownFrames(0) + window->droppedFrames(), shown + dropped + 1);
        QCOMPARE(window->shownFrames(0), shown + (c.shown ? 1 : 0));
        if (c.shown)
            QCOMPARE(view->yPlane().mid(view->currentHalf() * width * height, width * height).count(char(0x55)),
                     width * height);
        bytes.fill(char(0x55));
    }
    // A device that is not in the window's list is dropped as well.
    captured_frame stranger{};
    stranger.device = dvApp->captureDevice(2);
    stranger.width = width;
    stranger.height = height;
    stranger.rowBytes = 2 * width;
    stranger.pixelFormat = QYUVDisplayWidget::kFormat2vuy;
    stranger.bytes = reinterpret_cast<const uint8_t*>(bytes.constData());
    const int dropped = window->droppedFrames();
    MainWindow::captureFrameCallback(stranger, &w);
    QTRY_COMPARE(window->droppedFrames(), dropped + 1);
}

void tst_DovrelCapture::startStopWhileFramesArrive()
{
    MainWindow& w = *m_window;
    openPair(w, 2);
    VideoCaptureDlg* window = w.captureWindow();
    QPushButton* toggle = barButton(w, "capture");
    window->tileButton()->click();
    for (int round = 0; round < 40; ++round) {
        const int shown = window->shownFrames(0) + window->shownFrames(1);
        toggle->click();
        QVERIFY(window->isVisible());
        // Stop on every other round while a frame is still waiting for this
        // thread, and on the others once one has been shown.
        if (round % 2)
            QTRY_VERIFY_WITH_TIMEOUT(w.frameHandOver()->postedFrames() > 0 &&
                                         window->shownFrames(0) + window->shownFrames(1) > shown,
                                     5000);
        else
            QTest::qWait(round % 4 == 0 ? 0 : 40);
        toggle->click();
        QVERIFY(!window->isVisible());
        QVERIFY(!dvApp->captureDevice(0)->isCapturing());
        QVERIFY(!dvApp->captureDevice(1)->isCapturing());
    }
    // What was still on its way when capture stopped never shows.
    const int shown = window->shownFrames(0) + window->shownFrames(1);
    QTest::qWait(100);
    QCOMPARE(window->shownFrames(0) + window->shownFrames(1), shown);
    QVERIFY(frameInView(window->view(0)) >= 0);
}

void tst_DovrelCapture::devicesThatDeliverNothing()
{
    MainWindow& w = *m_window;
    w.OnEnumerateCameras();
    // Zeta on the input without signal, Alpha on the input that fails to start.
    dvApp->assignCaptureDevice(1203450011u, 2);
    dvApp->assignCaptureDevice(1203450012u, 3);
    w.tile(1)->findChild<QPushButton*>(QStringLiteral("select"))->setChecked(true);
    emit w.tile(0)->clicked();
    VideoCaptureDlg* window = w.captureWindow();
    QCOMPARE(window->entryCount(), 2);
    barButton(w, "capture")->click();
    QVERIFY(window->isVisible());
    QVERIFY(dvApp->captureDevice(2)->isCapturing());
    QVERIFY(!dvApp->captureDevice(3)->isCapturing());
    window->tileButton()->click();
    QTest::qWait(200);
    QCOMPARE(window->shownFrames(0) + window->shownFrames(1), 0);
    QVERIFY(isBlack(window->view(0)) && isBlack(window->view(1)));
    // A device rebound to no camera during capture is stopped all the same.
    dvApp->assignCaptureDevice(1203450011u, -1);
    barButton(w, "capture")->click();
    QVERIFY(!dvApp->captureDevice(2)->isCapturing());
}

void tst_DovrelCapture::closingDuringCapture()
{
    MainWindow& w = *m_window;
    openPair(w, 2);
    VideoCaptureDlg* window = w.captureWindow();
    QPushButton* toggle = barButton(w, "capture");

    // The window's own close button stops capture and unchecks the toggle.
    toggle->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->shownFrames(0) > 0, 5000);
    window->closeButton()->click();
    QVERIFY(!window->isVisible());
    QVERIFY(!toggle->isChecked());
    QVERIFY(!dvApp->captureDevice(0)->isCapturing());
    // Escape closes it the same way.
    toggle->click();
    QVERIFY(dvApp->captureDevice(0)->isCapturing());
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(!dvApp->captureDevice(0)->isCapturing());

    // Closing the cameras stops capture and hides the window.
    toggle->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->shownFrames(0) > 1, 5000);
    w.OnCloseCamera();
    QVERIFY(!window->isVisible());
    QVERIFY(!dvApp->captureDevice(0)->isCapturing());
    QVERIFY(!dvApp->captureDevice(1)->isCapturing());

    // Closing the main window while frames arrive deletes the capture window
    // after stopping; frames still queued for it go nowhere.
    emit w.tile(0)->clicked();
    toggle->click();
    QTRY_VERIFY_WITH_TIMEOUT(w.frameHandOver()->postedFrames() > 0, 5000);
    QPointer<VideoCaptureDlg> gone(window);
    w.close();
    QVERIFY(gone.isNull());
    QVERIFY(!w.captureWindow());
    QVERIFY(!dvApp->captureDevice(0)->isCapturing());
    QTest::qWait(100);
}

void tst_DovrelCapture::exitWithoutCaptureDevices_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::newRow("no card") << QByteArray("nodevices");
    QTest::newRow("no driver") << QByteArray("none");
}

void tst_DovrelCapture::exitWithoutCaptureDevices()
{
    // A program whose capture plug-in found nothing runs and ends cleanly:
    // no capture window, no device button, and no crash when the plug-in's
    // library is unloaded at exit.
    QFETCH(QByteArray, config);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KXV_DECKLINK_SIM"), QString::fromLatin1(config));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run-pad-and-exit")});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), QStringLiteral("devices 0 window 0"));
}

// The pad as the program runs it, without a capture device: a window made,
// enumerated, closed, and the application object going last.
static int runPadAndExit(int argc, char* argv[])
{
    QDVApplication app(argc, argv);
    QDVApplication::setPluginFolder(QStringLiteral(KXV_BIN_DIR "/"));
    app.init();
    {
        MainWindow w;
        w.show();
        w.OnEnumerateCameras();
        w.OnVideoCaptureToggle();
        w.OnDevicePressed();
        printf("devices %d window %d\n", dvApp->captureDeviceCount(), w.captureWindow() ? 1 : 0);
        w.close();
    }
    return 0;
}

int main(int argc, char* argv[])
{
    if (argc > 1 && qstrcmp(argv[argc - 1], "--run-pad-and-exit") == 0)
        return runPadAndExit(argc - 1, argv);
    qputenv("KXV_DECKLINK_SIM", kCard);
    QDVApplication app(argc, argv);
    QDVApplication::setPluginFolder(QStringLiteral(KXV_BIN_DIR "/"));
    app.init();
    tst_DovrelCapture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DovrelCapture.moc"
