// The capture window on a real OpenGL context: what a simulated capture
// input delivers is what the view draws, pixel for pixel at 1:1 scale, and a
// picture of the window is kept with the test output.

#include "../Screenshots.h"
#include "CamLabel.h"
#include "CameraParameters.h"
#include "DovrelSimCameras.h"
#include "MainWindow.h"
#include "QBtnToolbar.h"
#include "QDVApplication.h"
#include "QLibDevice.h"
#include "QMultiImageViewWidget.h"
#include "QYUVDisplayWidget.h"
#include "VideoCaptureDlg.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <cmath>

class tst_DovrelCaptureGL : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void viewDrawsTheCapturedFrame();
};

void tst_DovrelCaptureGL::initTestCase()
{
    static QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(useSimulatedCameras(
        dir, "[Camera1]\nModel=30\nInterface=7\nSerial=1203450011\nWidth=256\nHeight=64\nMemoryMB=64\nName=Zeta\n"));
    MainWindow::setMessageAnswerer([](const QString&, int) { return int(QMessageBox::No); });
    QCOMPARE(dvApp->captureDeviceCount(), 2);
}

void tst_DovrelCaptureGL::viewDrawsTheCapturedFrame()
{
    MainWindow w;
    w.show();
    w.OnEnumerateCameras();
    dvApp->assignCaptureDevice(1203450011u, 0);
    emit w.tile(0)->clicked();
    CamDevice* camera = w.cameraManager().camera(0);
    QVERIFY(camera);
    // 720p, in a window large enough to show it at 100 %: every texel of
    // luma lands on one pixel.
    camera->setParameter(ZQP_VIDEO_MODE, 5);
    VideoCaptureDlg* window = w.captureWindow();
    window->setCurrentCamera(camera);
    window->resize(1300, 800);
    w.buttonBar()->findChild<QPushButton*>(QStringLiteral("capture"))->click();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QYUVDisplayWidget* view = window->view(0);
    if (!view->context() || !view->context()->isValid())
        QSKIP("no OpenGL context");
    QCOMPARE(view->size(), QSize(1280, 720));
    QTRY_VERIFY_WITH_TIMEOUT(window->shownFrames(0) >= 3, 5000);

    // Drawn and read without the event loop in between: the planes are the
    // ones just drawn.
    const QImage image = view->grabFramebuffer();
    QCOMPARE(image.size(), QSize(1280, 720));
    const int fw = view->frameWidth();
    const int fh = view->frameHeight();
    const int half = view->currentHalf();
    const uchar* y = reinterpret_cast<const uchar*>(view->yPlane().constData()) + half * fw * fh;
    const uchar* u = reinterpret_cast<const uchar*>(view->uPlane().constData()) + half * (fw / 2) * fh;
    const uchar* v = reinterpret_cast<const uchar*>(view->vPlane().constData()) + half * (fw / 2) * fh;
    // The driver's pattern climbs by one a byte and wraps at 256; filtering
    // across a wrap blends two far values, so only smooth places are checked.
    auto smooth = [](const uchar* p, int i, int lo, int hi) {
        for (int k = qMax(lo, i - 1); k <= qMin(hi, i + 1); ++k)
            if (p[k] < 8 || p[k] > 247)
                return false;
        return true;
    };
    int checked = 0;
    for (int py = 7; py < fh; py += 37) {
        for (int px = 11; px < fw; px += 53) {
            const int c = py * (fw / 2) + px / 2;
            if (!smooth(y, py * fw + px, py * fw, py * fw + fw - 1) || !smooth(u, c, py * (fw / 2), c + 1) ||
                !smooth(v, c, py * (fw / 2), c + 1))
                continue;
            // Chroma is sampled halfway between two stored values.
            const int next = qMin(px / 2 + (px % 2 ? 1 : -1), fw / 2 - 1);
            const int n = py * (fw / 2) + qMax(0, next);
            const double Y = y[py * fw + px] / 255.0;
            const double U = (u[c] * 0.75 + u[n] * 0.25) / 255.0 - 0.5;
            const double V = (v[c] * 0.75 + v[n] * 0.25) / 255.0 - 0.5;
            const auto level = [](double x) { return int(std::lround(qBound(0.0, x, 1.0) * 255)); };
            const QColor expected(level(Y + 1.13983 * V), level(Y - 0.39465 * U - 0.58060 * V),
                                  level(Y + 2.03211 * U));
            const QColor got = image.pixelColor(px, py);
            QVERIFY2(qAbs(got.red() - expected.red()) <= 8 && qAbs(got.green() - expected.green()) <= 8 &&
                         qAbs(got.blue() - expected.blue()) <= 8,
                     qPrintable(QStringLiteral("at %1,%2: got %3 expected %4")
                                    .arg(px)
                                    .arg(py)
                                    .arg(got.name(), expected.name())));
            ++checked;
        }
    }
    QVERIFY2(checked > 100, qPrintable(QString::number(checked)));

    window->resize(800, 500);
    QTest::qWait(100);
    QVERIFY(window->grab().save(screenshotPath(QStringLiteral("dovrel-capture-window.png"))));
    w.close();
    QVERIFY(!dvApp->captureDevice(0)->isCapturing());
}

int main(int argc, char* argv[])
{
    qputenv("KXV_DECKLINK_SIM", "name=In A,fps=30;name=In B");
    QDVApplication app(argc, argv);
    QDVApplication::setPluginFolder(QStringLiteral(KXV_BIN_DIR "/"));
    app.init();
    tst_DovrelCaptureGL test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DovrelCaptureGL.moc"
