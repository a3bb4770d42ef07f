// Trelvan's main window end to end on the simulated camera pair: tiles on
// the start page, live pictures through the camera thread, a triggered
// recording landing on the playback page, playback stepping, and the close
// sequence. Plus the window's pure rules (memory budget, caption depth,
// battery icon).

#include "../Screenshots.h"
#include "TrelvanTestApp.h"
#include "CamDevice.h"
#include "CamLabel.h"
#include "KxvResources.h"
#include "MainWindow.h"
#include "MessageDlg.h"
#include "QBottomBar.h"
#include "QCfgTopBtnToolbar.h"
#include "QTopBar.h"
#include "GammaCfg.h"
#include "LensControl.h"
#include "PixDepthCfg.h"
#include "AdvancedCfgDlg.h"
#include "QRoiControl.h"
#include "RecordLen.h"
#include "SyncInCfg.h"
#include "TriggerCfg.h"
#include "QMTFrame.h"
#include "QImageViewWidget.h"
#include "QImageWidget.h"
#include "QPlaybackSlider.h"
#include "QTNApplication.h"
#include "SharedWidgetSettings.h"
#include "SimCameras.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QtTest>

namespace {

// The cast succeeds while the window's sink is a QImageWidget; with another sink the result is a
// null QImage. Callers poll until the picture is not null before they compare pixels.
QImage shownImage(MainWindow& w)
{
    auto* raster = dynamic_cast<QImageWidget*>(w.sink());
    return raster ? raster->shownImage() : QImage();
}

// A short recording so that the post-trigger part ends within milliseconds.
void shortRecording(MainWindow& w, uint32_t frames, uint32_t pre)
{
    // Callers stop the cameras first and re-arm them afterwards, so the new lengths are in place
    // for the next recording. A failing QCOMPARE in here returns from this helper alone; the
    // calling test carries on with the failure recorded.
    for (int i = 0; i < w.manager().cameraCount(); ++i) {
        CamDevice* cam = w.manager().camera(i);
        cam->setParameter(ZQP_REC_MODE, 1);
        cam->setParameter(ZQP_FRAMES, frames);
        // The pre-trigger frames count within the total: 100 frames with 40 before the trigger
        // leave 60 after it, and the first recorded picture then has position -40.
        cam->setParameter(ZQP_PRE_TRIG, pre);
        QCOMPARE(cam->refreshSettings(), 0);
    }
}

} // namespace

// Each window test builds a MainWindow of its own, drives it through its slots and widget signals,
// and reads the result back from camera parameters, panels and the camera thread. An answerer
// stands in for the user at message boxes. cleanup() runs after every test function and every data
// row and removes it, because several answerers capture local variables of their test by
// reference.
class TestTrelvanWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { MessageDlg::setAnswerer(nullptr); }
    void hostMemoryBudget_data();
    void hostMemoryBudget();
    void depthAndBattery();
    void exposureSteps_data();
    void exposureSteps();
    void frameRateSteps_data();
    void frameRateSteps();
    void liveRecordPlaybackClose();
    void switchTakesTheCameraShape();
    void manualIsShippedOrSaid();
    void frameRateAndExposureOnTheCamera();
    void triggerAndSyncPanels();
    void motionRegionStaysPut();
    void recordLengthTexts_data();
    void recordLengthTexts();
    void recordLengthPanel();
    void resolutionPanel();
    void presetsLargerThanTheSensor();
    void gammaPanel();
    void armedCloseAsks_data();
    void armedCloseAsks();
};

void TestTrelvanWindow::initTestCase()
{
    // initTestCase runs once before the other tests, so the option set here holds for the windows
    // they build.
    auto* app = prepareTrelvanWindowTests();
    app->m_autoDownloadOption = 0;
}

void TestTrelvanWindow::hostMemoryBudget_data()
{
    // A positive choice is taken as it is, -1 gives no budget, 0 is automatic and -2 is automatic
    // without the cap. Automatic leaves 4 GiB to the host in the 8 and 16 GiB rows. With 128 GiB
    // the uncapped row leaves 12 and gives 116, which the cap cuts to 96.
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("memoryMiB");
    QTest::addColumn<int>("gigabytes");
    QTest::newRow("none") << -1 << 16384 << 0;
    QTest::newRow("fixed") << 8 << 16384 << 8;
    QTest::newRow("auto 16 GiB") << 0 << 16384 << 12;
    QTest::newRow("auto 8 GiB") << 0 << 8192 << 4;
    QTest::newRow("uncapped 128 GiB") << -2 << 131072 << 116;
    QTest::newRow("capped 128 GiB") << 0 << 131072 << 96;
}

void TestTrelvanWindow::hostMemoryBudget()
{
    QFETCH(int, choice);
    QFETCH(int, memoryMiB);
    QFETCH(int, gigabytes);
    QCOMPARE(MainWindow::hostMemoryBudgetFor(choice, uint64_t(memoryMiB)), gigabytes);
}

void TestTrelvanWindow::depthAndBattery()
{
    // The first argument says whether the camera is colour. Colour counts the bits of three
    // channels together, so 24 bit is 3 x 8 and 33 bit is 3 x 11, while mono counts a single
    // channel. The second argument is the display window index, the number the pixel depth panel
    // selects.
    QCOMPARE(MainWindow::depthText(true, 6), QStringLiteral("33 bit"));
    QCOMPARE(MainWindow::depthText(false, 3), QStringLiteral("9 bit (upper)"));
    QCOMPARE(MainWindow::depthText(true, 1), QStringLiteral("24 bit (middle)"));
    // A first argument of 256 gives icon 6 although the level is 5. With 0 the level decides: 9
    // still gives icon 0, 69 gives 3 and 95 gives 5.
    QCOMPARE(MainWindow::batteryIconIndex(256, 5), 6);
    QCOMPARE(MainWindow::batteryIconIndex(0, 95), 5);
    QCOMPARE(MainWindow::batteryIconIndex(0, 9), 0);
    QCOMPARE(MainWindow::batteryIconIndex(0, 69), 3);
}

void TestTrelvanWindow::exposureSteps_data()
{
    // Large steps are a factor of about the square root of two: 9 goes down to 6 and up to 13,
    // 1000 goes down to 707. Where rounding would make that too coarse the step is one
    // microsecond, as from 8 to 7 or from 7 to 8. The value stops at 1 below and at the maximum
    // above.
    QTest::addColumn<int>("us");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("up");
    QTest::newRow("9") << 9 << 6 << 13;
    QTest::newRow("8") << 8 << 7 << 11;
    QTest::newRow("7") << 7 << 6 << 8;
    QTest::newRow("1") << 1 << 1 << 2;
    QTest::newRow("at the maximum") << 1000 << 707 << 1000;
}

void TestTrelvanWindow::exposureSteps()
{
    QFETCH(int, us);
    QFETCH(int, down);
    QFETCH(int, up);
    QCOMPARE(MainWindow::exposureStepDown(us), down);
    // Stepping up needs the camera's limit, here 1000 in all rows. Stepping down takes none, since
    // its floor of 1 is part of the rule.
    QCOMPARE(MainWindow::exposureStepUp(us, 1000), up);
}

void TestTrelvanWindow::frameRateSteps_data()
{
    // The rates come from a table, and a value between two entries moves to its neighbours: 95
    // goes to 90 or 100. Down from 30 stays at 30, and 20, already below that, stays at 20 instead
    // of rising. Up ends at the smaller of the next entry and the maximum, so 1900 with a maximum
    // of 1950 gives 1950.
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("up");
    QTest::newRow("100") << 100 << 2000 << 90 << 125;
    QTest::newRow("95") << 95 << 2000 << 90 << 100;
    QTest::newRow("30") << 30 << 2000 << 30 << 40;
    QTest::newRow("20 capped") << 20 << 25 << 20 << 25;
    QTest::newRow("20") << 20 << 2000 << 20 << 30;
    QTest::newRow("top of the table") << 300000 << 400000 << 200000 << 300000;
    QTest::newRow("capped by the maximum") << 1900 << 1950 << 1800 << 1950;
}

void TestTrelvanWindow::frameRateSteps()
{
    QFETCH(int, fps);
    QFETCH(int, maximum);
    QFETCH(int, down);
    QFETCH(int, up);
    QCOMPARE(MainWindow::frameRateStepDown(fps), down);
    QCOMPARE(MainWindow::frameRateStepUp(fps, maximum), up);
}

void TestTrelvanWindow::frameRateAndExposureOnTheCamera()
{
    // The test has nobody to press a button, so questions are answered with Yes. Closing an armed
    // window asks one, which matters for the close() at the end.
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    w.show();
    w.EnumerateCameras();
    // Emitting the tile's signal opens its camera without a real mouse click. With one camera
    // open, index -1 below returns that camera.
    emit w.tile(1)->clicked();
    CamDevice* cam = w.manager().camera(-1);
    QVERIFY(cam);
    w.OnTopCfgClick(2); // FPS +
    const int fps = int(cam->frameRate());
    QVERIFY(fps > 0);
    auto* label = qobject_cast<QLabel*>(w.topBarWidget()->cfgToolbar()->widgetById(1));
    QVERIFY(label);
    // The label shows the whole part of the rate in bold, so the comparison uses the same
    // truncated number as the camera value read above.
    QVERIFY(label->text().contains(QStringLiteral("<b>%1</b>").arg(fps)));
    // A longer exposure than the new period allows is brought back to it.
    cam->setExposure(cam->parameter(ZQP_EXPOSURE_MAX), cam->parameter(ZQP_EXPOSURE_MAX));
    // The exposure now sits at the longest value the old rate allows. A higher rate shortens the
    // frame period, so a step that changed the rate alone would leave the exposure above the new
    // maximum.
    w.OnTopCfgClick(2);
    QVERIFY(int(cam->frameRate()) > fps);
    QVERIFY(cam->parameter(ZQP_EXPOSURE) <= cam->parameter(ZQP_EXPOSURE_MAX));
    // The exposure steps move the camera's exposure.
    const uint32_t before = cam->parameter(ZQP_EXPOSURE) / 1000;
    w.OnTopCfgClick(4);
    // The camera parameter is a thousand times finer than the microseconds of the step rule, so
    // both sides are compared after dividing by 1000.
    QCOMPARE(cam->parameter(ZQP_EXPOSURE) / 1000, uint32_t(MainWindow::exposureStepDown(int(before))));
    QVERIFY(w.thread().isRunning());
    QVERIFY(w.close());
}

void TestTrelvanWindow::triggerAndSyncPanels()
{
    QList<QString> texts;
    // The texts are collected to prove that a fallback happens silently. The list has to be
    // checked before close(), which asks its own question.
    MessageDlg::setAnswerer([&](const MessageRequest& r) {
        texts.append(r.text);
        return int(QMessageBox::Yes);
    });
    MainWindow w;
    w.resize(1400, 900);
    w.show();
    w.EnumerateCameras();
    emit w.tile(0)->clicked();
    CamDevice* cam = w.manager().camera(-1);
    QVERIFY(cam);
    auto* bar = w.topBarWidget()->cfgToolbar();

    w.OnTopCfgClick(11);
    TriggerCfg* trigger = w.triggerPanelWidget();
    QVERIFY(trigger && trigger->isVisible());
    // The panel's signal is emitted directly, which tests the window's handling apart from the
    // panel's buttons. An ordinary source is written to the camera at once, unlike the motion
    // trigger below.
    emit trigger->triggerSelect(1);
    QCOMPARE(cam->parameter(ZQP_TRIGIN_CFG), 1u);
    // Choosing the motion trigger writes nothing until it is applied.
    emit trigger->triggerSelect(6);
    // isHidden() looks at the frame's own state, whereas isVisible() would also depend on its
    // parents being shown.
    QVERIFY(!w.motionFrame()->isHidden());
    QCOMPARE(cam->parameter(ZQP_MT_CFG), 0u);
    QCOMPARE(cam->parameter(ZQP_TRIGIN_CFG), 1u);
    w.OnTopCfgClick(11); // the button closes the panel
    // The accessor returns null once the panel is closed, so the local pointer trigger must not be
    // used from here on.
    QVERIFY(!w.triggerPanelWidget());
    QVERIFY(w.motionFrame()->isHidden());
    auto* triggerButton = qobject_cast<QAbstractButton*>(bar->widgetById(11));
    QVERIFY(triggerButton && !triggerButton->isChecked());

    // One camera without an external signal: external sync falls back to
    // internal without a message.
    w.OnTopCfgClick(10);
    SyncInCfg* sync = w.syncInPanelWidget();
    QVERIFY(sync && sync->isVisible());
    // The first argument is the sync mode, the second the inversion flag. Mode 1 is refused here
    // and the camera has to end at 0, internal.
    emit sync->syncInSelect(1, 0);
    QCOMPARE(cam->parameter(ZQP_SYNCIN_CFG), 0u);
    QVERIFY(texts.isEmpty());
    // Opening the trigger panel closes the sync-in panel first.
    w.OnTopCfgClick(11);
    // The two panels exclude each other: one press both closes the open one and shows the other.
    QVERIFY(!w.syncInPanelWidget());
    QVERIFY(w.triggerPanelWidget()->isVisible());
    QVERIFY(w.thread().isRunning());
    QVERIFY(w.close());
}

// The motion-trigger region as the user edits it: the panel's keys capture
// a new reference of the same region, Reset makes it the whole picture, and
// Apply sends the region shown.
void TestTrelvanWindow::motionRegionStaysPut()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    w.resize(1400, 900);
    w.show();
    w.EnumerateCameras();
    emit w.tile(0)->clicked();
    CamDevice* cam = w.manager().camera(-1);
    QVERIFY(cam);
    uint32_t rw = 0, rh = 0;
    cam->roiSize(rw, rh);
    // Reads the rectangle in image pixels, the unit of the camera's region, so it can be compared
    // directly with the motion parameters and with rw and rh.
    auto region = [&w] {
        int x = 0, y = 0, fw = 0, fh = 0;
        w.motionFrame()->getRoi(&x, &y, &fw, &fh);
        return QRect(x, y, fw, fh);
    };
    // Source button 4 is the motion trigger. A failed check inside this lambda leaves the lambda
    // alone, so the test would go on to its next line.
    auto openMotion = [&w] {
        w.OnTopCfgClick(11);
        TriggerCfg* trigger = w.triggerPanelWidget();
        QVERIFY(trigger && trigger->isVisible());
        trigger->sourceButton(4)->click();
        QVERIFY(trigger->isMotionTrigger());
        QVERIFY(!w.motionFrame()->isHidden());
    };
    openMotion();
    TriggerCfg* trigger = w.triggerPanelWidget();
    const QRect first = region();
    // The starting region must be narrower than the picture. Otherwise the later Reset to the full
    // width would change nothing and prove nothing.
    QVERIFY(first.width() > 0 && first.width() < int(rw));
    QVERIFY(first.height() > 0);
    // Each key press captures a new reference, and a region that was moved or rescaled on the way
    // would drift a little further with each press. Comparing with the first region after every
    // click catches even a single shift.
    for (int i = 0; i < 3; ++i) {
        trigger->levelPlusButton()->click();
        QCOMPARE(region(), first);
    }
    trigger->levelMinusButton()->click();
    QCOMPARE(region(), first);
    for (int i = 0; i < 4; ++i) {
        trigger->modeButton(i)->click();
        QCOMPARE(region(), first);
    }
    trigger->applyButton()->click();
    QCOMPARE(cam->parameter(ZQP_MT_ROIWIDTH), uint32_t(first.width()));
    QCOMPARE(cam->parameter(ZQP_MT_ROIX), uint32_t(first.x()));
    // The last mode button pressed was index 3, and the camera counts modes from 1, with 0 meaning
    // no motion trigger. Hence 4.
    QCOMPARE(cam->parameter(ZQP_MT_CFG), 4u);
    // Apply also closes the panel, which may take a turn of the event loop, so the test waits for
    // the accessor to become null.
    QTRY_VERIFY(!w.triggerPanelWidget());

    // Opened again on the armed region: the same region; Reset gives the
    // whole picture, and pressing it again keeps it.
    openMotion();
    QCOMPARE(region(), first);
    // Opening again creates the panel anew, so the pointer has to be fetched again before Reset
    // and Apply are used.
    trigger = w.triggerPanelWidget();
    trigger->resetButton()->click();
    QCOMPARE(region(), QRect(0, 0, int(rw), int(rh)));
    trigger->resetButton()->click();
    // A level key after Reset captures a reference again and must keep the whole picture, not
    // bring back the earlier smaller region.
    trigger->levelPlusButton()->click();
    QCOMPARE(region(), QRect(0, 0, int(rw), int(rh)));
    trigger->applyButton()->click();
    QCOMPARE(cam->parameter(ZQP_MT_ROIWIDTH), rw);
    QCOMPARE(cam->parameter(ZQP_MT_ROIHEIGHT), rh);
    QVERIFY(w.close());
}

void TestTrelvanWindow::recordLengthTexts_data()
{
    // The target picks the storage name: 0 is DDR, 1 the SSD backup and 2 the SSD stream. Turning
    // BROC on adds its suffix to the caption and puts its own length before the pre-trigger time
    // in the brackets.
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("broc");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("value");
    QTest::newRow("ddr broc") << 0 << 1 << "Buffer (DDR-BROC)" << "30.000s (3.000s - 1.000s)";
    QTest::newRow("ddr") << 0 << 0 << "Buffer (DDR)" << "30.000s (1.000s)";
    QTest::newRow("ssd backup") << 1 << 0 << "Buffer (SSD-Bkp)" << "30.000s (1.000s)";
    QTest::newRow("ssd stream") << 2 << 1 << "Buffer (SSD-Str-BROC)" << "30.000s (3.000s - 1.000s)";
}

void TestTrelvanWindow::recordLengthTexts()
{
    QFETCH(int, target);
    QFETCH(int, broc);
    QFETCH(QString, caption);
    QFETCH(QString, value);
    // Frames divided by the rate give the times: 30000 frames at 1000 per second are 30.000s, 1000
    // pre-trigger frames are 1.000s and 3000 BROC frames are 3.000s.
    const QStringList t = MainWindow::recordLengthTexts(target, 30000, 1000, 1000, broc, 3000, false, 0);
    QCOMPARE(t, (QStringList{caption, value}));
    // No frame rate yet: zeros, not a division by zero.
    QCOMPARE(MainWindow::recordLengthTexts(0, 30000, 1000, 0, 0, 0, false, 0).value(1),
             QStringLiteral("0.000s (0.000s)"));
}

void TestTrelvanWindow::recordLengthPanel()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    w.resize(1400, 900);
    w.show();
    w.EnumerateCameras();
    emit w.tile(1)->clicked();
    CamDevice* cam = w.manager().camera(-1);
    QVERIFY(cam);
    w.OnTopCfgClick(9);
    RecordLen* panel = w.recordLenPanelWidget();
    QVERIFY(panel && panel->isVisible());
    // The signal carries the total first and the pre-trigger part second, and the window writes
    // both to the camera at once.
    emit panel->recordLen(500, 100);
    QCOMPARE(cam->parameter(ZQP_FRAMES), 500u);
    QCOMPARE(cam->parameter(ZQP_PRE_TRIG), 100u);
    w.OnTopCfgClick(9); // closing applies what the panel holds and re-arms
    QVERIFY(!w.recordLenPanelWidget());
    QVERIFY(w.isLiveActive());
    QVERIFY(w.thread().isRunning());
    // The emitted 500 and 100 did not come from the panel's own controls, so closing may write
    // other numbers. What must hold then is the range: at least two frames, and no more
    // pre-trigger frames than frames in total.
    QVERIFY(cam->parameter(ZQP_FRAMES) >= 2);
    QVERIFY(cam->parameter(ZQP_PRE_TRIG) <= cam->parameter(ZQP_FRAMES));
    QVERIFY(w.close());
}

void TestTrelvanWindow::resolutionPanel()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    w.resize(1400, 900);
    w.show();
    w.EnumerateCameras();
    emit w.tile(0)->clicked();
    CamDevice* cam = w.manager().camera(-1);
    QVERIFY(cam);
    w.OnTopCfgClick(8);
    // Editing is a state of the window and not just an open panel: the view switches to the full
    // sensor size while the camera thread keeps running.
    QVERIFY(w.isResolutionEditing());
    QRoiControl* panel = w.resolutionPanelWidget();
    QVERIFY(panel && panel->isVisible());
    QVERIFY(panel->buttonCount() > 0);
    // The whole sensor is shown while the region is chosen.
    QCOMPARE(w.view()->imageSize(), QSize(int(cam->parameter(ZQP_MAX_WIDTH)),
                                          int(cam->parameter(ZQP_MAX_HEIGHT))));
    QVERIFY(w.thread().isRunning());
    // A plain (non-HD) preset smaller than the sensor.
    int chosen = -1;
    QSize size;
    // The loop stops at the first match. A preset narrower than the sensor is needed so that
    // applying it really changes the region.
    for (int i = 0; i < panel->buttonCount() && chosen < 0; ++i) {
        uint32_t pw = 0, ph = 0, flag = 0;
        cam->resolutionPreset(i, pw, ph, flag);
        if (flag == 0 && pw < cam->parameter(ZQP_MAX_WIDTH)) {
            chosen = i;
            size = QSize(int(pw), int(ph));
        }
    }
    QVERIFY(chosen >= 0);
    // Choosing only marks the preset; the region is set when the toolbar button is pressed again.
    emit panel->imageRoi(chosen);
    w.OnTopCfgClick(8); // the button applies
    QVERIFY(!w.isResolutionEditing());
    // Unlike the trigger panel, this panel is still used through its old pointer after closing: it
    // is hidden, not destroyed.
    QVERIFY(!panel->isVisible());
    uint32_t rw = 0, rh = 0;
    cam->roiSize(rw, rh);
    QCOMPARE(QSize(int(rw), int(rh)), size);
    QVERIFY(w.isLiveActive());
    QVERIFY(w.thread().isRunning());
    QVERIFY(w.close());
}

void TestTrelvanWindow::presetsLargerThanTheSensor()
{
    // This text describes a single small camera in place of the built-in pair. It has to be set up
    // before EnumerateCameras() looks for cameras, and being declared before the window it also
    // outlives it.
    SimCameras sim("[Camera1]\nModel=50\nColor=0\nSerial=50\nName=Small\nWidth=640\nHeight=480\n"
                   "MaxFps=1000\n");
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    w.resize(1400, 900);
    w.show();
    w.EnumerateCameras();
    emit w.tile(0)->clicked();
    CamDevice* cam = w.manager().camera(-1);
    QVERIFY(cam);
    // Confirms that the described camera was opened, since the 640 and 480 below rely on it.
    QCOMPARE(cam->parameter(ZQP_MAX_WIDTH), 640u);
    w.OnTopCfgClick(8);
    QRoiControl* panel = w.resolutionPanelWidget();
    QVERIFY(panel && panel->isVisible());
    int larger = 0, fitting = 0;
    for (int i = 0; i < panel->buttonCount(); ++i) {
        const QSize s = panel->resolutionSize(i);
        const bool fits = s.width() <= 640 && s.height() <= 480;
        // Both sides must fit. A preset of 640 x 512 would be disabled because of its height
        // alone.
        QCOMPARE(panel->button(i)->isEnabled(), fits);
        (fits ? fitting : larger) += 1;
    }
    // Without at least one preset of each kind, the loop could pass on buttons that are all
    // enabled or all disabled.
    QVERIFY(larger > 0 && fitting > 0);
    w.grab().save(screenshotPath(QStringLiteral("trelvan_presets_small_sensor.png")));
    w.OnTopCfgClick(8);
    QVERIFY(w.close());
}

void TestTrelvanWindow::gammaPanel()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    w.resize(1400, 900);
    w.show();
    w.EnumerateCameras();
    emit w.tile(1)->clicked();
    CamDevice* cam = w.manager().camera(-1);
    QVERIFY(cam);
    w.OnBottomCfgClick(9);
    GammaCfg* panel = w.gammaPanelWidget();
    QVERIFY(panel && panel->isVisible());
    // The order is first gamma, second gamma, first level, second level. Four different numbers
    // are used so that swapped arguments would show up.
    emit panel->refreshedGamma(20, 15, 100, 900);
    QCOMPARE(cam->parameter(ZQP_GAMMA1), 20u);
    QCOMPARE(cam->parameter(ZQP_GAMMA), 15u);
    QCOMPARE(cam->parameter(ZQP_GAMMA_LEVEL1), 100u);
    QCOMPARE(cam->parameter(ZQP_GAMMA_LEVEL), 900u);
    // Another panel's button closes this one first.
    w.OnBottomCfgClick(11);
    QVERIFY(!w.gammaPanelWidget());
    AdvancedCfgDlg* advanced = w.advancedPanelWidget();
    QVERIFY(advanced && advanced->isVisible());
    emit advanced->refreshAdvCfg(1, 2, 3, 255, 5);
    QCOMPARE(cam->parameter(ZQP_CI_MODE), 0u); // threshold 255 turns CFA interpolation off
    QCOMPARE(cam->parameter(ZQP_GAUSS_FLT), 3u);
    // Any threshold below 255 must also switch the interpolation back on, so mode and threshold
    // are checked together after it was off.
    emit advanced->refreshAdvCfg(1, 2, 3, 40, 5);
    QCOMPARE(cam->parameter(ZQP_CI_MODE), 1u);
    QCOMPARE(cam->parameter(ZQP_CI_THR), 40u);
    // Pixel depth: the caption prefix follows the chosen window.
    w.OnBottomCfgClick(5);
    QVERIFY(!w.advancedPanelWidget());
    PixDepthCfg* depth = w.pixelDepthPanelWidget();
    QVERIFY(depth && depth->isVisible());
    emit depth->pixelDepthSelect(3);
    QCOMPARE(cam->displayWindowIndex(), 3);
    QVERIFY(w.statusHtml().contains(MainWindow::depthText(cam->isColor(), 3)));
    QList<QString> shown;
    // This answerer replaces the first one for the rest of the test, so Ok also answers the
    // question that close() asks at the end.
    MessageDlg::setAnswerer([&](const MessageRequest& r) {
        shown.append(r.text);
        return int(QMessageBox::Ok);
    });
    emit depth->videoOutSelect(1);
    // Output 1 is accepted silently while output 3 brings exactly one message, so the count shows
    // which of the two calls caused it.
    QVERIFY(shown.isEmpty());
    emit depth->videoOutSelect(3);
    QCOMPARE(shown.size(), 1);
    emit depth->videoOutSelect(0);
    // A button of the top bar also closes a panel opened from the bottom bar, so the two bars
    // share the rule of one open panel.
    w.OnTopCfgClick(9);
    QVERIFY(!w.pixelDepthPanelWidget());
    // The lens row toggles under the image.
    auto* lens = w.findChild<LensControl*>();
    QVERIFY(lens && lens->isHidden());
    // The lens row is no panel in that sense: toggling it leaves the record length panel open, as
    // checked below.
    w.OnBottomCfgClick(3);
    QVERIFY(!lens->isHidden());
    w.OnBottomCfgClick(3);
    QVERIFY(lens->isHidden());
    QVERIFY(!w.gammaPanelWidget());
    QVERIFY(w.recordLenPanelWidget() && w.recordLenPanelWidget()->isVisible());
    QVERIFY(w.thread().isRunning());
    QVERIFY(w.close());
}

// The built-in pair differs in shape (16:9 colour, 5:4 mono): the view
// follows the shown camera at the switch, live and in playback.
void TestTrelvanWindow::switchTakesTheCameraShape()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    w.resize(1400, 900);
    w.show();
    w.EnumerateCameras();
    // Opens both cameras in one window, where a tile click opens one. The selection then decides
    // which of them the view shows.
    w.openCameras(2, 0, 1, false, false, QString());
    QCOMPARE(w.manager().cameraCount(), 2);
    QCOMPARE(w.mode(), 1);
    QSize sizes[2];
    for (int i = 0; i < 2; ++i) {
        uint32_t cw = 0, ch = 0;
        w.manager().camera(i)->imageSize(cw, ch);
        sizes[i] = QSize(int(cw), int(ch));
    }
    // Cross-multiplying compares the two shapes without rounding: for 16:9 and 5:4 it is 64
    // against 45. Equal shapes would make the rest of the test meaningless.
    QVERIFY(sizes[0].width() * sizes[1].height() != sizes[1].width() * sizes[0].height());
    auto shownShape = [&w] {
        const QSize box = w.view()->imageWidget()->size();
        return double(box.width()) / box.height();
    };
    auto shapeOf = [](const QSize& s) { return double(s.width()) / s.height(); };
    // The first round runs live and ends with a recording, so the second round repeats the same
    // switches in playback.
    for (int round = 0; round < 2; ++round) {
        // B comes first and A last, so the second round again starts with a real switch away from
        // A.
        for (int which : {1, 0}) {
            if (which == 1) w.SelectViewB(); else w.SelectViewA();
            QCOMPARE(w.manager().selection(), which);
            QCOMPARE(w.view()->imageSize(), sizes[which]);
            // The shape must be right before any new picture arrives. The tolerance of 0.02 allows
            // for whole pixels, while the two shapes, about 1.78 and 1.25, are far further apart.
            QVERIFY2(qAbs(shownShape() - shapeOf(sizes[which])) < 0.02,
                     qPrintable(QString::number(shownShape())));
            // In live mode the picture comes later from the camera thread and has to be waited
            // for. In playback the switch itself must already have delivered it, so the sizes are
            // compared at once.
            if (w.mode() == 1) {
                // The next live picture is the shown camera's, in its shape.
                QTRY_VERIFY_WITH_TIMEOUT(w.view()->imageWidget()->isVisible() &&
                                             w.sink()->imageWidth() == sizes[which].width() &&
                                             w.sink()->imageHeight() == sizes[which].height(),
                                         10000);
            } else {
                QCOMPARE(w.sink()->imageWidth(), sizes[which].width());
                QCOMPARE(w.sink()->imageHeight(), sizes[which].height());
            }
            QVERIFY2(qAbs(shownShape() - shapeOf(sizes[which])) < 0.02,
                     qPrintable(QString::number(shownShape())));
            if (which == 1)
                w.grab().save(screenshotPath(
                    QStringLiteral("trelvan_view_b_%1.png").arg(round ? "playback" : "live")));
        }
        if (round == 0) {
            // The same call stops a running camera and arms a stopped one. The new recording
            // length is set between the two calls.
            w.StopRestartCamera();
            shortRecording(w, 20, 5);
            w.StopRestartCamera();
            // The re-armed cameras get a moment to run before the trigger, since the recording
            // also holds 5 frames from before it.
            QTest::qWait(200);
            w.TriggerRecording();
            QTRY_COMPARE_WITH_TIMEOUT(w.mode(), 2, 10000);
        }
    }
    QVERIFY(w.close());
}

void TestTrelvanWindow::manualIsShippedOrSaid()
{
    // The build sets the manual beside the program.
    QFile shipped(QStringLiteral(KXV_BIN_DIR "/docs/tn_manual_en.pdf"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    // A PDF file starts with these five characters; together with the size check this rules out an
    // empty file or some other file under the right name.
    QVERIFY(shipped.read(5) == "%PDF-");
    QVERIFY(shipped.size() > 2000);
    // A language without a manual of its own gets the English one.
    QCOMPARE(MainWindow::manualPath(QStringLiteral(KXV_BIN_DIR), QStringLiteral("tn_manual_de.pdf")),
             QDir(QStringLiteral(KXV_BIN_DIR "/docs")).filePath(QStringLiteral("tn_manual_en.pdf")));
    QTemporaryDir empty;
    // A folder that has not even the English manual gives an empty path, not the name of a file
    // that does not exist.
    QCOMPARE(MainWindow::manualPath(empty.path(), QStringLiteral("tn_manual_en.pdf")), QString());

    QStringList texts;
    MessageDlg::setAnswerer([&](const MessageRequest& r) {
        texts << r.text;
        return int(QMessageBox::Ok);
    });
    MainWindow w;
    QList<QUrl> opened;
    // The opener is replaced so that no PDF viewer starts on the test machine. Returning false
    // plays the desktop without such a program and leads to the message.
    w.manualOpener = [&](const QUrl& url) {
        opened << url;
        return false;
    };
    // The tests run beside the manual, as the program does; the desktop has
    // no program for PDF files: the message says so, and where the file is.
    const QString manual = MainWindow::manualPath(QCoreApplication::applicationDirPath(),
                                                  QTNApplication::instance()->manualFile());
    QVERIFY(!manual.isEmpty());
    w.LaunchManual();
    // The comparison with a one-element list also proves that the opener was called just once,
    // without a second try after the failure.
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(manual)});
    QCOMPARE(texts,
             QStringList{QStringLiteral("No program to open PDF files is installed. The user "
                                        "manual is the file '%1'.")
                             .arg(QDir::toNativeSeparators(manual))});
}

void TestTrelvanWindow::liveRecordPlaybackClose()
{
    QList<int> asked;
    MessageDlg::setAnswerer([&](const MessageRequest& r) {
        asked.append(r.flags);
        return int(QMessageBox::Yes);
    });
    MainWindow w;
    w.resize(1400, 900);
    w.show();
    w.EnumerateCameras();
    QCOMPARE(w.manager().descriptorCount(), 2);
    QVERIFY(w.tile(0) && w.tile(1));
    QVERIFY(!w.tile(2));
    QCOMPARE(w.mode(), 0);
    // Enumerating again (the system bar's button) replaces the tiles.
    QPointer<CamLabel> old = w.tile(0);
    // The old tile is held by a QPointer, which turns null when the object is deleted. Deletion
    // may wait for the event loop, hence the QTRY below.
    w.EnumerateCameras();
    QVERIFY(w.tile(0) && w.tile(1) && w.tile(0) != old.data());
    QTRY_VERIFY(old.isNull());

    // Opening the colour camera from its tile: live page, armed, pictures.
    emit w.tile(0)->clicked();
    QCOMPARE(w.manager().cameraCount(), 1);
    QCOMPARE(w.mode(), 1);
    QVERIFY(w.isLiveActive());
    QVERIFY(w.thread().isRunning());
    QVERIFY(!w.tile(0)->isVisible());
    // Pictures come from the camera thread, so opening returns before the first one is there. The
    // wait ends as soon as a picture shows up.
    QTRY_VERIFY_WITH_TIMEOUT(!shownImage(w).isNull(), 10000);
    const QImage first = shownImage(w);
    // The simulated picture moves four steps per frame: a new picture differs.
    QTRY_VERIFY_WITH_TIMEOUT(shownImage(w) != first, 10000);
    QVERIFY(w.view()->imageWidget()->isVisible());
    uint32_t dw = 0, dh = 0;
    w.manager().displaySize(dw, dh);
    QVERIFY(dw > 0 && dh > 0);
    QCOMPARE(w.sink()->imageWidth(), int(dw));
    QCOMPARE(w.sink()->imageHeight(), int(dh));
    w.grab().save(screenshotPath(QStringLiteral("trelvan_live.png")));

    // Re-arm with a short recording, trigger, and the end lands on playback.
    w.StopRestartCamera();
    // Stopping must have ended the thread when the call returns, as the recording settings are
    // changed right after it.
    QVERIFY(!w.thread().isRunning());
    QVERIFY(!w.isLiveActive());
    shortRecording(w, 100, 40);
    w.StopRestartCamera();
    QVERIFY(w.isLiveActive());
    QVERIFY(w.thread().isRunning());
    w.TriggerRecording();
    // Nothing here asks for the playback page: the end of the recording has to switch to it, stop
    // live mode and end the thread.
    QTRY_COMPARE_WITH_TIMEOUT(w.mode(), 2, 10000);
    QVERIFY(!w.isLiveActive());
    QVERIFY(!w.thread().isRunning());
    CamDevice* cam = w.manager().camera(-1);
    QCOMPARE(cam->playbackFrames(), 100u);
    QPlaybackSlider* slider = w.bottomBarWidget()->playbackSlider();
    // Frame indexes start at 0, so 100 frames make 99 the last position and also the end of the
    // playback range.
    QCOMPARE(slider->maximum(), 99);
    QCOMPARE(slider->stop(), 99);
    QCOMPARE(w.currentFrameIndex(), 0);
    // The status counts pictures from 1 but gives the position relative to the trigger: index 0
    // with 40 pre-trigger frames is image 1 at position -40.
    QVERIFY(w.statusHtml().contains(QStringLiteral("Image 1 of 100 (Pos: -40 Time: ")));

    // Stepping by hand, then playing forward on the camera thread to the end.
    const QImage frame0 = shownImage(w);
    w.OnPlaybackNextFrame();
    QCOMPARE(w.currentFrameIndex(), 1);
    QVERIFY(shownImage(w) != frame0);
    w.OnPlaybackPreviousFrame();
    QCOMPARE(w.currentFrameIndex(), 0);
    // Stepping back must give exactly the same pixels, so a frame depends on its index and not on
    // the way to it.
    QCOMPARE(shownImage(w), frame0);
    w.OnPlaybackLastFrame();
    QCOMPARE(w.currentFrameIndex(), 99);
    w.OnPlaybackFirstFrame();
    QCOMPARE(w.currentFrameIndex(), 0);
    w.OnPlaybackForward();
    QVERIFY(w.thread().isRunning());
    // Index 4 cannot be reached by one or two stray steps, so it shows that the thread keeps
    // advancing by itself.
    QTRY_VERIFY_WITH_TIMEOUT(w.currentFrameIndex() > 3, 10000);
    w.OnPlaybackStop();
    QVERIFY(!w.thread().isRunning());
    QCOMPARE(slider->position(), w.currentFrameIndex());
    // The view shows exactly the picture the manager prepared for this frame.
    {
        // This QImage wraps the manager's buffer without copying it, with rows of three bytes per
        // pixel and no padding. Playback is stopped before, so the thread does not change the
        // buffer during the comparison.
        uint32_t pw = 0, ph = 0;
        w.manager().displaySize(pw, ph);
        const QImage prepared(w.manager().displayBuffer(), int(pw), int(ph), int(pw) * 3,
                              QImage::Format_RGB888);
        const QImage shown = shownImage(w);
        // The widget may hold the picture at another size, so the prepared one is scaled to it
        // without smoothing. Both are converted to one format because QImage compares formats too.
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                 prepared.convertToFormat(QImage::Format_RGB32)
                     .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    // Back to live and close: the thread stops, the camera closes.
    w.GotoLeft();
    QCOMPARE(w.mode(), 1);
    QVERIFY(w.isLiveActive());
    QVERIFY(w.thread().isRunning());

    // From live back to the start page: cameras stopped and closed, tiles back.
    asked.clear();
    // The list was emptied just before, so the count below covers this step alone and not the
    // questions of earlier steps.
    w.GotoLeft();
    QCOMPARE(asked.size(), 1); // armed: stop before leaving?
    QCOMPARE(w.mode(), 0);
    QVERIFY(!w.thread().isRunning());
    QCOMPARE(w.manager().cameraCount(), 0);
    QVERIFY(!w.tile(0)->isHidden() && !w.tile(1)->isHidden());
    // And the same tile opens the camera again.
    emit w.tile(0)->clicked();
    QCOMPARE(w.mode(), 1);
    QVERIFY(w.thread().isRunning());

    // The window is armed again, and Yes is the answer that stops the camera before closing. The
    // other answers are covered by armedCloseAsks.
    QVERIFY(w.close());
    QVERIFY(!w.thread().isRunning());
    QCOMPARE(w.manager().cameraCount(), 0);
}

void TestTrelvanWindow::armedCloseAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    // Cancel refuses the close and leaves everything running. No still closes, and closing stops
    // the thread and releases the camera all the same.
    QTest::newRow("cancel keeps running") << int(QMessageBox::Cancel) << false;
    QTest::newRow("no closes") << int(QMessageBox::No) << true;
}

void TestTrelvanWindow::armedCloseAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QList<QString> texts;
    MessageDlg::setAnswerer([&](const MessageRequest& r) {
        texts.append(r.text);
        return answer;
    });
    MainWindow w;
    w.show();
    w.EnumerateCameras();
    emit w.tile(1)->clicked();
    QCOMPARE(w.manager().cameraCount(), 1);
    QVERIFY(w.isLiveActive());
    // close() returns false when the window rejects the close event, so the result itself tells
    // whether Cancel was respected.
    QCOMPARE(w.close(), closed);
    QCOMPARE(texts, QList<QString>{QStringLiteral("The camera is armed. Stop the camera before exit?")});
    QCOMPARE(w.thread().isRunning(), !closed);
    QCOMPARE(w.manager().cameraCount(), closed ? 0 : 1);
}

int main(int argc, char** argv)
{
    // The window code reads its settings from the application object, so it is created, given its
    // resources and loaded before the first window is built.
    QTNApplication app(argc, argv);
    kxvInitResources();
    app.loadSettings();
    TestTrelvanWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TrelvanWindow.moc"
