// Trelvan's image panel on a recorded frame: the brightness keys change the
// picture the camera delivers, so the playback frame shown changes with them,
// and the panel's Default brings back the very same picture.

#include "TrelvanTestApp.h"
#include "CamDevice.h"
#include "CamLabel.h"
#include "ImageCfg.h"
#include "KxvResources.h"
#include "MainWindow.h"
#include "MessageDlg.h"
#include "QImageWidget.h"
#include "QTNApplication.h"
#include "SharedWidgetSettings.h"

#include <QPushButton>
#include <QtTest>

namespace {

QImage shownImage(MainWindow& w)
{
    // A sink of another type gives a null image, which the caller's isNull check turns into a
    // failure. RGB32 lets meanGrey read the rows as QRgb and gives the images being compared one
    // common format.
    auto* raster = dynamic_cast<QImageWidget*>(w.sink());
    return raster ? raster->shownImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

double meanGrey(const QImage& img)
{
    double sum = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            sum += qGray(line[x]);
    }
    // A null image has no pixels, so 0.0 is returned instead of dividing zero by zero.
    return img.isNull() ? 0.0 : sum / (double(img.width()) * img.height());
}

} // namespace

class TestTrelvanDevelop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // QtTest calls this after each test function, also when a QVERIFY has returned early, so the
    // answerer never outlives its test.
    void cleanup() { MessageDlg::setAnswerer(nullptr); }
    void brightnessKeysChangeThePlaybackFrame();
};

void TestTrelvanDevelop::initTestCase()
{
    auto* app = prepareTrelvanWindowTests();
    // Runs inside qExec, after main has called loadSettings, so this value replaces whatever the
    // settings held.
    app->m_autoDownloadOption = 0;
}

void TestTrelvanDevelop::brightnessKeysChangeThePlaybackFrame()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    w.resize(1400, 900);
    w.show();
    w.EnumerateCameras();
    emit w.tile(0)->clicked();
    CamDevice* cam = w.manager().camera(-1);
    QVERIFY(cam);

    // A short triggered recording lands on the playback page.
    w.StopRestartCamera();
    // The first StopRestartCamera must have ended the live thread before the recording parameters
    // are changed; the second call, after refreshSettings, starts it again.
    QVERIFY(!w.thread().isRunning());
    cam->setParameter(ZQP_REC_MODE, 1);
    cam->setParameter(ZQP_FRAMES, 20);
    cam->setParameter(ZQP_PRE_TRIG, 5);
    QCOMPARE(cam->refreshSettings(), 0);
    w.StopRestartCamera();
    w.TriggerRecording();
    QTRY_COMPARE_WITH_TIMEOUT(w.mode(), 2, 10000);
    QVERIFY(!w.thread().isRunning());
    w.OnPlaybackNextFrame();
    // Taken after the step to the next frame, as no later call moves the playback position:
    // differences from here on come from the brightness alone.
    const QImage before = shownImage(w);
    QVERIFY(!before.isNull());

    w.OnBottomCfgClick(6);
    ImageCfg* panel = w.imagePanelWidget();
    QVERIFY(panel && panel->isVisible());
    QVERIFY(panel->plusKey(ImageCfg::Brightness)->isEnabled());
    // Each click moves the parameter by one: ten from the default 25 give 35, and the twenty minus
    // clicks below end at 15.
    for (int i = 0; i < 10; ++i)
        panel->plusKey(ImageCfg::Brightness)->click();
    QCOMPARE(cam->parameter(ZQP_BRIGHTNESS), 35u);
    const QImage brighter = shownImage(w);
    QCOMPARE(brighter.size(), before.size());
    QVERIFY(brighter != before);
    // The margin of 10 grey levels demands a clear change of the mean, where the inequality above
    // would pass on a single differing pixel.
    QVERIFY2(meanGrey(brighter) > meanGrey(before) + 10, "the frame is shown brighter");

    // Down past neutral darkens it; Default gives back the recorded picture.
    for (int i = 0; i < 20; ++i)
        panel->minusKey(ImageCfg::Brightness)->click();
    QCOMPARE(cam->parameter(ZQP_BRIGHTNESS), 15u);
    QVERIFY(meanGrey(shownImage(w)) < meanGrey(before) - 10);
    QPushButton* defaults = nullptr;
    // The button is found by its translated caption, so the search holds in any interface
    // language.
    for (QPushButton* b : panel->findChildren<QPushButton*>())
        if (b->text() == ImageCfg::tr("Default"))
            defaults = b;
    QVERIFY(defaults);
    defaults->click();
    QCOMPARE(cam->parameter(ZQP_BRIGHTNESS), 25u);
    // QImage compares contents, so even one pixel off by a rounding step would fail here.
    QCOMPARE(shownImage(w), before);
    QVERIFY(w.close());
}

int main(int argc, char** argv)
{
    QTNApplication app(argc, argv);
    kxvInitResources();
    app.loadSettings();
    TestTrelvanDevelop test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_TrelvanDevelop.moc"
