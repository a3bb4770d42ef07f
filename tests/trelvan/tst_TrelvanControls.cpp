// Every button of Trelvan's three bars pressed on the simulated cameras, and
// what the image-setting, auto-exposure, dial, LUT, view and time-stamp
// controls write to the cameras as the SDK sees it (its own call trace).

#include "../Screenshots.h"
#include "TrelvanTestApp.h"
#include "AutoExpCfg.h"
#include "CamDevice.h"
#include "CamLabel.h"
#include "Config3D.h"
#include "FenwarpDrv.h"
#include "HistogramDsp.h"
#include "ImageCfg.h"
#include "KxvResources.h"
#include "LensControl.h"
#include "LutCfg.h"
#include "LutSet.h"
#include "MainWindow.h"
#include "SimCameras.h"
#include "MessageDlg.h"
#include "PanelTestSupport.h"
#include "QAEFrame.h"
#include "QBottomBar.h"
#include "QCfgBotBtnToolbar.h"
#include "QCfgTopBtnToolbar.h"
#include "QHistogramWnd.h"
#include "QImageTimeStampWidget.h"
#include "QImageViewWidget.h"
#include "QImageWidget.h"
#include "QPlaybackSlider.h"
#include "QSpeedControl.h"
#include "QSysBtnToolbar.h"
#include "QTNApplication.h"
#include "QTopBar.h"
#include "QZoomControl.h"
#include "RadialSlider.h"
#include "RadialWidget.h"
#include "RecordLen.h"
#include "SharedWidgetSettings.h"
#include "StereoWidget.h"
#include "SyncInCfg.h"
#include "TimeStampDlg.h"
#include "TriggerCfg.h"
#include "WhiteBalCfg.h"
#include "AdvancedCfgDlg.h"
#include "GammaCfg.h"
#include "PixDepthCfg.h"
#include "QRoiControl.h"

#include <QAbstractButton>
#include <QPushButton>
#include "QPushButtonNF.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Says which bar a test row means. barWidget resolves it together with an id, since the three bars
// number their controls separately: id 0 is a frame rate step on Top, camera A on Bottom and the
// way back on System. The test tables carry it as a plain int column.
enum Bar { Top, Bottom, System };

// The SDK's own trace of every call of the process, read back as the calls
// that change a camera (reads and grabs left out).
class SdkTrace
{
public:
    // The path is built from m_dir, so m_dir has to stay declared before m_path: members are
    // initialised in declaration order. Tests create this object after the camera is open, which
    // keeps the opening writes out of the trace they check.
    SdkTrace() : m_path(m_dir.filePath(QStringLiteral("sdk.txt")))
    {
        ZqEnableLog(0, QFile::encodeName(m_path).constData(), 1);
    }
    // The log is switched off in the destructor body, which runs before the members are destroyed,
    // so the SDK is told to stop before the temporary directory is removed.
    ~SdkTrace() { ZqEnableLog(0, nullptr, 0); }
    void clear() { QFile::remove(m_path); }
    // Reads the whole file again at each call and returns the matching calls in the order they
    // were logged, each with its arguments and result. A file that can't be opened gives an empty
    // list, which a check for an expected call then reports as missing.
    QStringList writes() const
    {
        static const QStringList kinds = {
            QStringLiteral("ZqSetParameter"), QStringLiteral("ZqApplyParameter"),
            QStringLiteral("ZqCommitSettings"), QStringLiteral("ZqStopRecording"),
            QStringLiteral("ZqStartRecording"), QStringLiteral("ZqLoadLut"),
            QStringLiteral("ZqReset"), QStringLiteral("ZqTrigger")};
        QStringList out;
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
        while (!f.atEnd()) {
            // "hh:mm:ss.mmm Name args -> result"
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            // Drops the time and keeps the rest: "10:00:00.125 ZqReset -> 0" becomes "ZqReset ->
            // 0". The expected strings built by set(), applied() and kCommit have this shape,
            // without a time.
            const QString call = line.section(QLatin1Char(' '), 1);
            // The blank added to the name makes it match as a whole word, so a call whose name
            // merely begins with one of the kinds isn't taken. It also means a line can match one
            // kind at most and is added once.
            for (const QString& k : kinds)
                if (call.startsWith(k + QLatin1Char(' '))) out.append(call);
        }
        return out;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// True when `expected` appears in `calls` in this order (other calls may
// lie between).
bool inOrder(const QStringList& calls, const QStringList& expected, QString* missing)
{
    // Position of the first call not yet used up. Each expected entry is compared as a prefix, so
    // "ZqStopRecording" accepts whatever result follows, while a string from set() also fixes the
    // value and the result 0. An empty `expected` list succeeds at once.
    int at = 0;
    for (const QString& e : expected) {
        while (at < calls.size() && !calls.at(at).startsWith(e)) ++at;
        // The calls ran out before this entry was found. The entry is handed back so the test can
        // name it; `missing` isn't touched on success.
        if (at == calls.size()) {
            *missing = e;
            return false;
        }
        // Steps past the call just matched, so one call can't serve two expected entries. With
        // calls A, B, A and expected A, A, the first match is at 0, the search goes on from 1 and
        // the second match is at 2.
        ++at;
    }
    return true;
}

// The trace line of a parameter written into the settings block and accepted. The ending "-> 0" is
// part of the match, so a write that the SDK answered with another result doesn't satisfy a check
// made with this string.
QString set(uint32_t id, uint32_t value)
{
    return QStringLiteral("ZqSetParameter %1 = %2 -> 0").arg(id).arg(value);
}

// The trace line of a parameter sent by the apply call, as opposed to set(). The dial rows in
// parameterWrites_data use both to tell a value that was stored from one that was applied on its
// own.
QString applied(uint32_t id, uint32_t value)
{
    return QStringLiteral("ZqApplyParameter %1 = %2 -> 0").arg(id).arg(value);
}

// The successful commit that ends a group of set() writes. Placing it last in an expected list
// proves that the commit came after the writes, not before them.
const QString kCommit = QStringLiteral("ZqCommitSettings -> 0");

// Finds the widget a user would press. The top bar returns a general QWidget because some of its
// controls are labels: id 5, the exposure, is cast to QLabel by several tests. The other two bars
// return buttons. Values other than Top and Bottom go to the system bar.
QWidget* barWidget(MainWindow& w, int bar, int id)
{
    switch (bar) {
    case Top: return w.topBarWidget()->cfgToolbar()->widgetById(id);
    case Bottom: return w.bottomBarWidget()->cfgToolbar()->button(id);
    default: return w.bottomBarWidget()->sysToolbar()->button(id);
    }
}

// A press the way a finger makes it: on the widget's centre.
void press(QWidget* widget)
{
    // click() runs the button's own press and release logic, including the toggle of a checkable
    // button, and does nothing on a disabled one. Controls that aren't buttons get a real left
    // click event instead.
    if (auto* b = qobject_cast<QAbstractButton*>(widget))
        b->click();
    else
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Gives the picture now in the view, or a null image when the sink isn't a QImageWidget. The
// caller has to check isNull() before it reads pixels.
QImage shownImage(MainWindow& w)
{
    auto* raster = dynamic_cast<QImageWidget*>(w.sink());
    return raster ? raster->shownImage() : QImage();
}

} // namespace

// QtTest runs the private slots in the order of their declaration, and a slot ending in _data
// fills the table for the test of the same name. The helpers under the plain private section
// aren't slots and so aren't run as tests. Each test opens its own MainWindow, but the application
// settings and the dialog answerers are shared by the process, so a test that changes them can
// affect the next one.
class TestTrelvanControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void barIds_data();
    void barIds();
    void parameterWrites_data();
    void parameterWrites();
    void lutQueuedNotDropped();
    void refusedWriteReported();
    void refusedExposure_data();
    void refusedExposure();
    void refusalGivesWayToTheState();
    void whiteBalancePick();
    void autoExposureFrame();
    void autoExposureConverges();
    void histogramDepth_data();
    void histogramDepth();
    void timeStampOverlay();
    void dialFollowsTopBar();
    void twoCameraView();
    void mismatchedPairHasNoABView();
    void resolutionCaptionOnPair();
    void screenshots();

private:
    // Opens the colour camera (or the pair) on the live page.
    void openLive(MainWindow& w, bool pair);
    // Opens the first camera of the camera file on the live page.
    void openFirstCamera(MainWindow& w);
    // A short recording of the open cameras, ending on the playback page.
    void recordToPlayback(MainWindow& w);
};

// Runs once before the tests. main has already loaded the stored settings, so the two options are
// overwritten here to give each run the same start. Exposure units 0 means microseconds, which the
// caption checks for "us" rely on.
void TestTrelvanControls::initTestCase()
{
    auto* app = prepareTrelvanWindowTests();
    app->m_autoDownloadOption = 0;
    app->m_exposureUnits = 0;
}

// Runs after each test and each table row, also when a check failed and the test returned early.
// The answerers in barIds capture that function's local variables by reference, so they must not
// stay installed once it has returned.
void TestTrelvanControls::cleanup()
{
    MessageDlg::setAnswerer(nullptr);
    TouchPad::setAnswerer(nullptr);
    TimeStampDlg::setAnswerer(nullptr);
}

// Shared start of most tests. A failed check in here records the failure and returns from this
// helper alone, not from the calling test.
void TestTrelvanControls::openLive(MainWindow& w, bool pair)
{
    w.resize(1400, 900);
    w.show();
    w.EnumerateCameras();
    // Both camera tiles are required even when one camera is opened. Tests that simulate a single
    // camera therefore use openFirstCamera.
    QVERIFY(w.tile(0) && w.tile(1));
    if (pair) {
        // Looks for the pairing button by object name first. If no widget has that name, a
        // checkable button on the tile is taken, and with several of them the last one found.
        auto* threeD = w.tile(1)->findChild<QAbstractButton*>(QStringLiteral("cam3D"));
        if (!threeD)
            for (QAbstractButton* b : w.tile(1)->findChildren<QAbstractButton*>())
                if (b->isCheckable()) threeD = b;
        QVERIFY(threeD);
        threeD->setChecked(true);
        QVERIFY(w.tile(1)->is3DChecked());
    }
    // The signal is emitted directly in place of a mouse click. For a pair the tick on tile 1 has
    // to be set before this, because this click opens the cameras and the count is checked right
    // after it.
    emit w.tile(0)->clicked();
    QCOMPARE(w.manager().cameraCount(), pair ? 2 : 1);
    // Mode 1 is the live page. The tests also use 0 for the page left of it and 2 for playback.
    QCOMPARE(w.mode(), 1);
    QVERIFY(w.manager().camera(0)->isColor());
}

// For tests that bring their own SimCameras text with one camera. The SimCameras object has to
// exist before this call, because the cameras are enumerated here.
void TestTrelvanControls::openFirstCamera(MainWindow& w)
{
    w.resize(1400, 900);
    w.show();
    w.EnumerateCameras();
    QVERIFY(w.tile(0));
    emit w.tile(0)->clicked();
    QCOMPARE(w.mode(), 1);
    // Index -1 asks for the selected camera, not for a fixed one: after SelectViewB in barIds it
    // returns camera B.
    QVERIFY(w.manager().camera(-1));
}

// The numbers set here are relied on elsewhere. With 60 frames the overlay counts from 00000 to
// 00059, and with 20 frames before the trigger the zero position question names frame -20 as the
// first. Changing either means changing timeStampOverlay and barIds too.
void TestTrelvanControls::recordToPlayback(MainWindow& w)
{
    // StopRestartCamera is called once before and once after the new settings are written, so the
    // recording that is then triggered uses them on each open camera.
    w.StopRestartCamera();
    for (int i = 0; i < w.manager().cameraCount(); ++i) {
        CamDevice* cam = w.manager().camera(i);
        cam->setParameter(ZQP_REC_MODE, 1);
        cam->setParameter(ZQP_FRAMES, 60);
        cam->setParameter(ZQP_PRE_TRIG, 20);
        QCOMPARE(cam->refreshSettings(), 0);
    }
    w.StopRestartCamera();
    w.TriggerRecording();
    // Playback is reached some time after the trigger, while events are processed. The macro keeps
    // the event loop running and gives up after 10 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(w.mode(), 2, 10000);
}

// ---- the bars ---------------------------------------------------------------------------

void TestTrelvanControls::barIds_data()
{
    // `bar` and `id` pick the control, `mode` the page it is pressed on, `pair` whether two
    // cameras are open. `effect` is a keyword for the chain of checks in barIds; some carry an
    // argument, such as "mode 0", "selection 1" or "pad FPS".
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pair");
    QTest::addColumn<QString>("effect");
    auto row = [](const char* name, int bar, int id, int mode, bool pair, const char* effect) {
        QTest::newRow(name) << bar << id << mode << pair << QString::fromLatin1(effect);
    };
    row("top 0 fps down", Top, 0, 1, false, "frameRateDown");
    row("top 1 fps pad", Top, 1, 1, false, "pad FPS");
    row("top 2 fps up", Top, 2, 1, false, "frameRateUp");
    row("top 3 low light", Top, 3, 1, false, "lowLight");
    row("top 4 exposure down", Top, 4, 1, false, "exposureDown");
    row("top 5 exposure pad", Top, 5, 1, false, "pad Exposure");
    row("top 6 exposure up", Top, 6, 1, false, "exposureUp");
    row("top 7 auto exposure", Top, 7, 1, false, "autoExposure");
    row("top 8 resolution", Top, 8, 1, false, "resolution");
    row("top 9 record length", Top, 9, 1, false, "recordLength");
    row("top 10 sync-in", Top, 10, 1, false, "syncIn");
    row("top 11 trigger", Top, 11, 1, false, "trigger");
    row("top 12 camera control", Top, 12, 1, false, "dial");
    row("top 13 display", Top, 13, 1, false, "optimisation");
    row("bottom 0 cam A", Bottom, 0, 1, true, "selection 0");
    row("bottom 1 cam B", Bottom, 1, 1, true, "selection 1");
    row("bottom 2 cam AB on a colour and a mono camera", Bottom, 2, 1, true, "disabled");
    // The end of the row name matters: barIds selects camera B when the name ends with "on mono
    // B". Renaming such a row would run it on camera A, which is a colour camera.
    row("bottom 7 colour balance on mono B", Bottom, 7, 1, true, "disabled");
    row("bottom 6 image on mono B", Bottom, 6, 1, true, "image");
    row("bottom 0 one camera", Bottom, 0, 1, false, "hidden");
    row("bottom 2 one camera", Bottom, 2, 1, false, "hidden");
    row("bottom 3 lens", Bottom, 3, 1, false, "lens");
    row("bottom 4 reset", Bottom, 4, 1, false, "reset");
    row("bottom 5 pixel depth", Bottom, 5, 1, false, "pixelDepth");
    row("bottom 6 image", Bottom, 6, 1, false, "image");
    row("bottom 7 colour balance", Bottom, 7, 1, false, "whiteBalance");
    row("bottom 8 lut", Bottom, 8, 1, false, "lut");
    row("bottom 9 gamma", Bottom, 9, 1, false, "gamma");
    row("bottom 10 histogram", Bottom, 10, 1, false, "histogram");
    row("bottom 11 advanced", Bottom, 11, 1, false, "advanced");
    row("bottom 3 lens on playback", Bottom, 3, 2, false, "hidden");
    row("bottom 6 image on playback", Bottom, 6, 2, false, "image");
    row("bottom 10 histogram on playback", Bottom, 10, 2, false, "histogram");
    row("system 0 left from live", System, 0, 1, false, "mode 0");
    row("system 2 system menu", System, 2, 1, false, "systemMenu");
    row("system 9 zoom", System, 9, 1, false, "zoom");
    // Shares the keyword "trigger" with top bar id 11. There it means that a panel opens, here
    // that the SDK trigger call is made; barIds separates the two by the bar.
    row("system 10 record", System, 10, 1, false, "trigger");
    row("system 0 left from playback", System, 0, 2, false, "mode 1");
    row("system 4 time stamp", System, 4, 2, false, "timeStamp");
    row("system 9 zoom on playback", System, 9, 2, false, "zoom");
    row("system 11 speed", System, 11, 2, false, "speed");
    row("system 12 zero position", System, 12, 2, false, "zero");
    row("system 4 hidden on live", System, 4, 1, false, "hidden");
    row("system 12 hidden on live", System, 12, 1, false, "hidden");
}

void TestTrelvanControls::barIds()
{
    QFETCH(int, bar);
    QFETCH(int, id);
    QFETCH(int, mode);
    QFETCH(bool, pair);
    QFETCH(QString, effect);
    // Collects the text of each message shown from here on, including those during opening and
    // recording. The zero position check wants exactly one, so an unexpected question also fails
    // that row.
    QStringList asked;
    // Questions that begin with "Please select" are cancelled and others are answered Yes.
    // Cancelling lets the zero position row prove that the recording is left as it was.
    MessageDlg::setAnswerer([&](const MessageRequest& r) {
        asked.append(r.text);
        return int(r.text.startsWith(QStringLiteral("Please select")) ? QMessageBox::Cancel
                                                                       : QMessageBox::Yes);
    });
    PadAnswer pad{QString()}; // number pads are cancelled
    bool timeStampAsked = false;
    TimeStampDlg::setAnswerer([&](TimeStampDlg&) {
        timeStampAsked = true;
        return int(QDialog::Rejected);
    });
    // Created after the answerers, so questions asked while the window opens are answered too. It
    // is also declared after the variables they capture and is therefore destroyed before them.
    MainWindow w;
    openLive(w, pair);
    if (mode == 2) recordToPlayback(w);
    QCOMPARE(w.mode(), mode);
    if (QByteArray(QTest::currentDataTag()).endsWith("on mono B")) {
        w.SelectViewB();
        QVERIFY(!w.manager().camera(-1)->isColor());
    }
    // Fetched after the possible change to camera B, since -1 follows the selection. The values
    // compared below would otherwise come from the wrong camera.
    CamDevice* cam = w.manager().camera(-1);
    QWidget* button = barWidget(w, bar, id);
    QVERIFY(button);
    // A hidden control isn't pressed; its absence on this page is the whole check.
    if (effect == QLatin1String("hidden")) {
        QVERIFY(!button->isVisible());
        QVERIFY(w.close());
        return;
    }
    // Every control the user can see either does its job or looks disabled.
    QVERIFY2(button->isVisible(), "the control is not shown");
    // A disabled control passes only in a row that expects it. The reverse is caught as well: if a
    // row expects "disabled" but the control is enabled, the chain below has no branch for that
    // word and ends in QFAIL.
    if (!button->isEnabled()) {
        QCOMPARE(effect, QStringLiteral("disabled"));
        QVERIFY(w.close());
        return;
    }
    // From here to the end of the row the trace and the saved values describe the state before the
    // press, so what is compared below comes from the press and not from opening the camera.
    SdkTrace trace;
    const uint32_t fps = cam->frameRate();
    const uint32_t exposure = cam->parameter(ZQP_EXPOSURE);
    const bool lowLight = cam->isLowLightMode();
    const int optimised = QTNApplication::instance()->m_optimizeForTablet;
    const int frame = w.currentFrameIndex();
    press(button);
    // Lets work that the press has queued run before the results are read.
    QCoreApplication::processEvents();

    if (effect == QLatin1String("frameRateDown")) {
        QVERIFY(cam->frameRate() < fps);
    } else if (effect == QLatin1String("frameRateUp")) {
        QVERIFY(cam->frameRate() > fps);
    } else if (effect.startsWith(QLatin1String("pad "))) {
        QCOMPARE(pad.titles.size(), 1);
        // The text after "pad " is the start of the expected title: "pad FPS" gives "FPS". The pad
        // was cancelled, so this row checks that the right pad opened, not that a value was taken.
        QVERIFY(pad.titles.first().startsWith(effect.mid(4)));
    } else if (effect == QLatin1String("lowLight")) {
        QCOMPARE(cam->isLowLightMode(), !lowLight);
    } else if (effect == QLatin1String("exposureDown")) {
        QVERIFY(cam->parameter(ZQP_EXPOSURE) < exposure);
    } else if (effect == QLatin1String("exposureUp")) {
        QVERIFY(cam->parameter(ZQP_EXPOSURE) > exposure);
    } else if (effect == QLatin1String("autoExposure")) {
        QVERIFY(w.autoExposurePanelWidget() && w.autoExposurePanelWidget()->isVisible());
        // Shown on the picture (which itself shows with the first frame).
        QVERIFY(!w.autoExposureFrame()->isHidden());
        QVERIFY(trace.writes().contains(set(ZQP_AE_ENABLE, 1)));
    } else if (effect == QLatin1String("resolution")) {
        QVERIFY(w.isResolutionEditing());
    } else if (effect == QLatin1String("recordLength")) {
        QVERIFY(w.recordLenPanelWidget() && w.recordLenPanelWidget()->isVisible());
    } else if (effect == QLatin1String("syncIn")) {
        QVERIFY(w.syncInPanelWidget() && w.syncInPanelWidget()->isVisible());
    } else if (effect == QLatin1String("trigger")) {
        if (bar == Top)
            QVERIFY(w.triggerPanelWidget() && w.triggerPanelWidget()->isVisible());
        else
            QVERIFY(trace.writes().contains(QStringLiteral("ZqTrigger -> 0")));
    } else if (effect == QLatin1String("dial")) {
        QVERIFY(w.radialDialWidget() && w.radialDialWidget()->isVisible());
        QCOMPARE(w.radialDialWidget()->parameters().frameRate, int(cam->frameRate()));
    } else if (effect == QLatin1String("optimisation")) {
        QCOMPARE(QTNApplication::instance()->m_optimizeForTablet, optimised ? 0 : 1);
        // Toggling the option has to stop the recording to take effect, and afterwards the
        // window's thread must be running again.
        QVERIFY(trace.writes().contains(QStringLiteral("ZqStopRecording -> 0")));
        QVERIFY(w.thread().isRunning());
    } else if (effect.startsWith(QLatin1String("selection "))) {
        // The number starts at position 10, after "selection ", so "selection 1" gives 1. The
        // "mode " branch does the same from position 5.
        QCOMPARE(w.manager().selection(), effect.mid(10).toInt());
    } else if (effect == QLatin1String("view3D")) {
        QCOMPARE(w.manager().selection(), 2);
        QVERIFY(w.view3DPanelWidget() && w.view3DPanelWidget()->isVisible());
    } else if (effect == QLatin1String("lens")) {
        QVERIFY(w.lensControlWidget()->isVisible());
    } else if (effect == QLatin1String("reset")) {
        QVERIFY(trace.writes().contains(QStringLiteral("ZqReset -> 0")));
    } else if (effect == QLatin1String("pixelDepth")) {
        QVERIFY(w.pixelDepthPanelWidget() && w.pixelDepthPanelWidget()->isVisible());
    } else if (effect == QLatin1String("image")) {
        QVERIFY(w.imagePanelWidget() && w.imagePanelWidget()->isVisible());
    } else if (effect == QLatin1String("whiteBalance")) {
        QVERIFY(w.whiteBalancePanelWidget() && w.whiteBalancePanelWidget()->isVisible());
    } else if (effect == QLatin1String("lut")) {
        QVERIFY(w.lutPanelWidget() && w.lutPanelWidget()->isVisible());
    } else if (effect == QLatin1String("gamma")) {
        QVERIFY(w.gammaPanelWidget() && w.gammaPanelWidget()->isVisible());
    } else if (effect == QLatin1String("histogram")) {
        QVERIFY(w.histogramWidget() && w.histogramWidget()->isVisible());
    } else if (effect == QLatin1String("advanced")) {
        QVERIFY(w.advancedPanelWidget() && w.advancedPanelWidget()->isVisible());
    } else if (effect.startsWith(QLatin1String("mode "))) {
        QCOMPARE(w.mode(), effect.mid(5).toInt());
    } else if (effect == QLatin1String("systemMenu")) {
        bool shown = false;
        // The menu is found by its class name among the window's children, which needs neither an
        // accessor nor the header of that class.
        for (QWidget* child : w.findChildren<QWidget*>())
            if (child->inherits("QButtonMenu") && child->isVisible()) shown = true;
        QVERIFY(shown);
    } else if (effect == QLatin1String("zoom")) {
        QVERIFY(w.zoomPopup()->isVisible());
    } else if (effect == QLatin1String("speed")) {
        QVERIFY(w.speedPopup()->isVisible());
    } else if (effect == QLatin1String("timeStamp")) {
        QVERIFY(timeStampAsked);
    } else if (effect == QLatin1String("zero")) {
        // Cancel leaves the recording as it was.
        QCOMPARE(asked.size(), 1);
        // Frame -20 follows from the 20 frames before the trigger set in recordToPlayback. The
        // checks after it show that the shown frame and the pre-trigger count didn't change.
        QVERIFY(asked.first().contains(QStringLiteral("frame -20 (first frame)")));
        QCOMPARE(w.currentFrameIndex(), frame);
        QCOMPARE(cam->playbackPreTrigger(), 20u);
    } else {
        // Catches a keyword in the table that has no branch here, such as a misspelt one. Without
        // it that row would pass with nothing checked.
        QFAIL(qPrintable(QStringLiteral("no check for ") + effect));
    }
    // A second press on a panel's button closes it again.
    if (bar == Bottom && id >= 5 && id != 4 && mode == 1) {
        press(button);
        QVERIFY(!qobject_cast<QAbstractButton*>(button)->isChecked());
    }
    w.close();
}

// ---- what the slots write ---------------------------------------------------------------

void TestTrelvanControls::parameterWrites_data()
{
    // `action` is a slot name followed by its int arguments, separated by single blanks.
    // `expected` must appear in this order with other calls allowed between; no call may begin
    // with a text in `absent`.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    // Gains are in 16.16 format, where 65536 stands for 1.0, so 70000 is about 1.07 and 60000
    // about 0.92. The absent entry states that white balance is committed without stopping the
    // recording.
    QTest::newRow("gains") << "SelectWhiteBalance 70000 65536 60000"
                           << QStringList{set(ZQP_WB_11, 70000), set(ZQP_WB_22, 65536),
                                          set(ZQP_WB_33, 60000), kCommit}
                           << QStringList{QStringLiteral("ZqStopRecording")};
    // The identity matrix: 65536 on the diagonal and 0 elsewhere. The whole matrix has to be
    // written, because terms off the diagonal left from before would still mix the channels.
    QTest::newRow("identity") << "ResetWhiteBalance"
                              << QStringList{set(ZQP_WB_11, 65536), set(ZQP_WB_12, 0), set(ZQP_WB_13, 0),
                                             set(ZQP_WB_21, 0), set(ZQP_WB_22, 65536), set(ZQP_WB_23, 0),
                                             set(ZQP_WB_31, 0), set(ZQP_WB_32, 0), set(ZQP_WB_33, 65536),
                                             kCommit}
                              << QStringList();
    // Index -1 puts all three colours back to neutral at once, with gain 100 and offset 250, and
    // ignores the second argument 0 as a value. The six writes share one commit.
    QTest::newRow("paint neutral") << "SelectPaintParameter -1 0"
                                   << QStringList{set(ZQP_PAINT_GAIN_R, 100), set(ZQP_PAINT_OFFS_R, 250),
                                                  set(ZQP_PAINT_GAIN_G, 100), set(ZQP_PAINT_OFFS_G, 250),
                                                  set(ZQP_PAINT_GAIN_B, 100), set(ZQP_PAINT_OFFS_B, 250),
                                                  kCommit}
                                   << QStringList();
    QTest::newRow("paint blue pedestal") << "SelectPaintParameter 5 260"
                                         << QStringList{set(ZQP_PAINT_OFFS_B, 260), kCommit} << QStringList();
    QTest::newRow("sharpen, no re-arm") << "SelectImgParameter 1 2"
                                        << QStringList{set(ZQP_SHARPEN, 2), kCommit}
                                        << QStringList{QStringLiteral("ZqStopRecording")};
    // Unlike sharpening in the row above, gain needs the recording stopped before the commit and
    // started after it. The order in the list checks this: a commit before the stop wouldn't
    // match.
    QTest::newRow("gain re-arms") << "SelectImgParameter 0 1"
                                  << QStringList{set(ZQP_GAIN, 1), QStringLiteral("ZqStopRecording"), kCommit,
                                                 QStringLiteral("ZqStartRecording")}
                                  << QStringList();
    QTest::newRow("flip") << "SelectFlipRotate 1 0"
                          << QStringList{set(ZQP_FLIP, 1), set(ZQP_ROT_ANGLE, 0), kCommit} << QStringList();
    // The slot takes its exposure limits in microseconds and the camera in nanoseconds: 100
    // becomes 100000 and 2000 becomes 2000000. The reference 128 and the speed 3 go through
    // unchanged.
    QTest::newRow("auto-exposure settings")
        << "ConfigureAE 128 3 100 2000"
        << QStringList{set(ZQP_AE_REFERENCE, 128), set(ZQP_AE_SPEED, 3), set(ZQP_AE_MIN_EXP, 100000),
                       set(ZQP_AE_MAX_EXP, 2000000), kCommit}
        << QStringList();
    QTest::newRow("auto exposure off") << "RestoreAE" << QStringList{set(ZQP_AE_ENABLE, 0), kCommit}
                                       << QStringList();
    // The first argument picks what the dial changes: 0 the exposure, 1 the frame rate, 2 the
    // record length. Here 500 is the number of frames and the last argument, 100, the frames
    // before the trigger.
    QTest::newRow("dial record length") << "SetDonutParameters 2 500 0 100"
                                        << QStringList{set(ZQP_FRAMES, 500), set(ZQP_BROC_LEN, 0),
                                                       set(ZQP_PRE_TRIG, 100), kCommit}
                                        << QStringList();
    // 1000 frames per second is a period of 1000000000 / 1000 = 1000000 ns, and 400 us are 400000
    // ns. The exposure has to be applied before the period, and the recording mustn't be stopped
    // for it.
    QTest::newRow("dial frame rate") << "SetDonutParameters 1 400 1000 0"
                                     << QStringList{set(ZQP_PERIOD, 1000000), applied(ZQP_EXPOSURE, 400000),
                                                    applied(ZQP_PERIOD, 1000000)}
                                     << QStringList{QStringLiteral("ZqStopRecording")};
    // The period is stored in the settings but must not be applied, since only the exposure was
    // turned. The blank after the id in the absent text keeps it from matching a longer id that
    // begins with the same digits.
    QTest::newRow("dial exposure") << "SetDonutParameters 0 300 1000 0"
                                   << QStringList{set(ZQP_PERIOD, 1000000), applied(ZQP_EXPOSURE, 300000)}
                                   << QStringList{QStringLiteral("ZqApplyParameter %1 ").arg(ZQP_PERIOD)};
    // A kind the slot doesn't know must write nothing. The empty expected list always succeeds, so
    // the absent list does the checking; "ZqApply" is a prefix that covers ZqApplyParameter.
    QTest::newRow("dial unknown kind") << "SetDonutParameters 3 1 2 3" << QStringList()
                                       << QStringList{QStringLiteral("ZqSetParameter"), QStringLiteral("ZqApply")};
    // Selecting table 1 also uploads its entries, between the write of the index and the commit.
    // The upload size is computed for 12 bits, which parameterWrites first confirms for the
    // camera. The point entries end in "= " because their values aren't checked.
    QTest::newRow("user lut") << "SelectLookupTable 1"
                              << QStringList{set(ZQP_LUT, 1),
                                             QStringLiteral("ZqLoadLut %1 -> 0").arg(lutEntryCount(12)),
                                             QStringLiteral("ZqSetParameter %1 = ").arg(ZQP_LUT_POINTS1),
                                             QStringLiteral("ZqSetParameter %1 = ").arg(ZQP_LUT_POINTS2),
                                             QStringLiteral("ZqSetParameter %1 = ").arg(ZQP_LUT_POINTS3),
                                             kCommit}
                              << QStringList();
    // Table 9 needs no upload, so ZqLoadLut must not appear. Only the index, the first point
    // parameter and the commit are asked for.
    QTest::newRow("gamma lut") << "SelectLookupTable 9"
                               << QStringList{set(ZQP_LUT, 9),
                                              QStringLiteral("ZqSetParameter %1 = ").arg(ZQP_LUT_POINTS1), kCommit}
                               << QStringList{QStringLiteral("ZqLoadLut")};
    QTest::newRow("display optimisation") << "ToggleOptimization"
                                          << QStringList{QStringLiteral("ZqStopRecording"), kCommit,
                                                         QStringLiteral("ZqStartRecording")}
                                          << QStringList();
}

void TestTrelvanControls::parameterWrites()
{
    QFETCH(QString, action);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    openLive(w, false);
    CamDevice* cam = w.manager().camera(-1);
    // Guards the table's lutEntryCount(12). With another sensor depth the upload size would
    // differ, and this check names the cause before the trace comparison fails.
    if (action.contains(QLatin1String("LookupTable"))) {
        // The user table's entries follow the sensor's depth.
        QCOMPARE(cam->maxPixelDepth(), 12u);
    }
    const QStringList a = action.split(QLatin1Char(' '));
    // Reads argument i of the action, with the slot name at 0. value() returns an empty string
    // past the end, which toInt() turns into 0, so an argument left out doesn't read outside the
    // list.
    auto arg = [&a](int i) { return a.value(i).toInt(); };
    SdkTrace trace;
    const QByteArray name = a.first().toLatin1();
    // invokeMethod looks the slot up by name and argument types and returns false when none fits,
    // so a renamed slot fails here. The arguments can't be passed as a list, hence one branch for
    // each count; the last one takes four.
    if (a.size() == 1) {
        QVERIFY(QMetaObject::invokeMethod(&w, name.constData()));
    } else if (a.size() == 2) {
        QVERIFY(QMetaObject::invokeMethod(&w, name.constData(), Q_ARG(int, arg(1))));
    } else if (a.size() == 3) {
        QVERIFY(QMetaObject::invokeMethod(&w, name.constData(), Q_ARG(int, arg(1)), Q_ARG(int, arg(2))));
    } else if (a.size() == 4) {
        QVERIFY(QMetaObject::invokeMethod(&w, name.constData(), Q_ARG(int, arg(1)), Q_ARG(int, arg(2)),
                                          Q_ARG(int, arg(3))));
    } else {
        QVERIFY(QMetaObject::invokeMethod(&w, name.constData(), Q_ARG(int, arg(1)), Q_ARG(int, arg(2)),
                                          Q_ARG(int, arg(3)), Q_ARG(int, arg(4))));
    }
    // Read once and used for both lists, so the wanted and the unwanted calls are judged on the
    // same trace.
    const QStringList calls = trace.writes();
    QString missing;
    QVERIFY2(inOrder(calls, expected, &missing),
             qPrintable(QStringLiteral("missing \"%1\" in:\n%2").arg(missing, calls.join(QLatin1Char('\n')))));
    for (const QString& no : absent)
        for (const QString& c : calls) QVERIFY2(!c.startsWith(no), qPrintable(c));
    // Whatever the action wrote, live view has to go on, also after the rows that stop and restart
    // the recording.
    QVERIFY(w.thread().isRunning());
    QVERIFY(w.isLiveActive());
    w.close();
}

void TestTrelvanControls::lutQueuedNotDropped()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    openLive(w, false);
    CamDevice* cam = w.manager().camera(-1);
    w.OnBottomCfgClick(8);
    LutCfg* panel = w.lutPanelWidget();
    QVERIFY(panel && panel->isVisible());
    SdkTrace trace;
    // A second choice arrives while the first is being sent (the slot lets
    // pending events run): the camera ends on the last one chosen.
    QPushButton* gammaTable = panel->tableButton(9);
    // Posted before the first click, so it is already waiting when the slot of table 1 lets
    // pending events run. It then arrives in the middle of that change, which a plain second click
    // after it wouldn't do.
    QMetaObject::invokeMethod(gammaTable, [gammaTable] { gammaTable->click(); }, Qt::QueuedConnection);
    panel->tableButton(1)->click();
    QCoreApplication::processEvents();
    QCOMPARE(panel->lutIndexValue(), 9);
    QCOMPARE(cam->parameter(ZQP_LUT), 9u);
    QString missing;
    // Both choices must have reached the camera, 1 before 9. The second one is thus carried out
    // after the first, neither dropped nor sent ahead of it.
    QVERIFY2(inOrder(trace.writes(), {set(ZQP_LUT, 1), set(ZQP_LUT, 9)}, &missing), qPrintable(missing));
    // The same id that opened the panel closes it, and the accessor then returns null.
    w.OnBottomCfgClick(8);
    QVERIFY(!w.lutPanelWidget());
    w.close();
}

void TestTrelvanControls::refusedWriteReported()
{
    // One camera whose link goes shortly after it opened.
    SimCameras sim("[Camera1]\nModel=30\nColor=1\nName=Colour\nSerial=1203450001\nWidth=1920\n"
                   "Height=1080\nEvents=DISCONNE@300\n");
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    {
        // The inner block ends the window's life before that of the simulated camera it uses.
        MainWindow w;
        openFirstCamera(w);
        CamDevice* cam = w.manager().camera(-1);
        QTRY_VERIFY_WITH_TIMEOUT(cam->isDisconnected(), 10000);
        // Losing the link alone must not show this message, so finding it after SelectLookupTable
        // can be put down to the refused write.
        QVERIFY(!w.statusHtml().contains(QStringLiteral("did not accept")));
        // The table cannot reach a camera without its link: said, not shown
        // as applied.
        w.SelectLookupTable(1);
        QVERIFY2(w.statusHtml().contains(QStringLiteral("The camera did not accept the setting.")),
                 qPrintable(w.statusHtml()));
        QVERIFY(w.statusHtml().contains(QStringLiteral("#CC0000")));
        w.close();
    }
}

void TestTrelvanControls::refusedExposure_data()
{
    // The dial applies the exposure at once, or, on models that take it
    // only with their settings, commits it; in microseconds or as a shutter
    // angle. The top bar's step takes its own road.
    QTest::addColumn<int>("model");
    // 0 selects microseconds and 1 the shutter angle, the values taken by m_exposureUnits.
    QTest::addColumn<int>("units");
    QTest::addColumn<bool>("dial");
    QTest::newRow("dial, applied at once") << 30 << 0 << true;
    QTest::newRow("dial, committed") << 56 << 0 << true;
    QTest::newRow("dial, shutter angle") << 30 << 1 << true;
    QTest::newRow("top bar step") << 30 << 0 << false;
}

void TestTrelvanControls::refusedExposure()
{
    QFETCH(int, model);
    QFETCH(int, units);
    QFETCH(bool, dial);
    QTNApplication* app = QTNApplication::instance();
    app->m_exposureUnits = units;
    // A failed QVERIFY or QCOMPARE returns from the test at once. The destructor puts the units
    // back on that way out too, so later tests still find microseconds.
    struct Restore
    {
        QTNApplication* app;
        ~Restore() { app->m_exposureUnits = 0; }
    } restore{app};
    // A camera whose firmware locks the exposure.
    SimCameras sim(QByteArray("[Camera1]\nModel=") + QByteArray::number(model) +
                   "\nColor=1\nName=Locked\nSerial=1203450061\nWidth=1920\nHeight=1080\n"
                   "RefusedParameters=1\n");
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    openFirstCamera(w);
    CamDevice* cam = w.manager().camera(-1);
    // The exposure the camera runs with, as the SDK has it.
    auto running = [cam] {
        ZqSettings block = {};
        // The size is a little-endian number at the start of the block: byte 0 is 0 and byte 1 is
        // 4, so it reads 4 * 256 = 1024. It has to be set before the block is handed to the SDK.
        block.bytes[1] = 4; // size word 1024
        uint32_t v = 0;
        if (ZqReadSettings(cam->sdkHandle(), &block) != ZQ_OK ||
            ZqGetParameter(cam->sdkHandle(), &block, ZQP_EXPOSURE, &v) != ZQ_OK)
            return 0u;
        return v;
    };
    const uint32_t before = running();
    QVERIFY(before > 0);
    QVERIFY(!w.statusHtml().contains(QStringLiteral("did not accept")));

    w.OnTopCfgClick(12);
    RadialWidget* radial = w.radialDialWidget();
    QVERIFY(radial && radial->isVisible());
    auto* exposureLabel = qobject_cast<QLabel*>(w.topBarWidget()->cfgToolbar()->widgetById(5));
    QVERIFY(exposureLabel);
    // The texts and the handle position are taken with the dial open and before the change, so the
    // comparison at the end shows whether each display went back.
    const QString captionBefore = exposureLabel->text();
    const QString dialBefore = radial->centreText();
    const float handleBefore = radial->exposureSlider()->fraction();
    if (dial) {
        // A turn of the exposure arc, as a finger makes it.
        radial->exposureSlider()->setFraction(radial->exposureSlider()->fraction() > 0.5f ? 0.2f : 0.8f);
    } else {
        press(barWidget(w, Top, 6)); // a half stop longer
    }
    QCoreApplication::processEvents();

    QVERIFY2(w.statusHtml().contains(QStringLiteral("The camera did not accept the setting.")),
             qPrintable(w.statusHtml()));
    // The value in the camera and the one CamDevice reports must both be the old one. If they
    // differed, the displays would follow a setting the camera never took.
    QCOMPARE(running(), before);
    QCOMPARE(cam->parameter(ZQP_EXPOSURE), before);
    // The top bar and the dial show what the camera holds.
    QCOMPARE(exposureLabel->text(), captionBefore);
    QCOMPARE(radial->centreText(), dialBefore);
    QCOMPARE(radial->exposureSlider()->fraction(), handleBefore);
    w.close();
}

// ---- white balance ----------------------------------------------------------------------

// The refusal is news, not the camera's state: once it has been read the
// status line shows the state again, and a change the camera takes
// afterwards is not reported as refused.
void TestTrelvanControls::refusalGivesWayToTheState()
{
    SimCameras sim("[Camera1]\nModel=30\nColor=1\nName=Locked\nSerial=1203450062\nWidth=1920\n"
                   "Height=1080\nRefusedParameters=1\n");
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    openFirstCamera(w);
    CamDevice* cam = w.manager().camera(-1);
    // The normal state text has to be there before it is stored, because it is the pattern for the
    // text expected after the refusal.
    QTRY_VERIFY(w.statusHtml().contains(QStringLiteral("Waiting for Trigger")));
    const QString state = w.statusHtml();
    press(barWidget(w, Top, 6)); // a half stop longer: refused
    QCoreApplication::processEvents();
    QVERIFY2(w.statusHtml().contains(QStringLiteral("The camera did not accept the setting.")),
             qPrintable(w.statusHtml()));
    // News arriving meanwhile waits behind the refusal, then shows.
    w.setStateText(12);
    QVERIFY(w.statusHtml().contains(QStringLiteral("did not accept")));
    // Built from the stored status by changing the words alone, so the comparison also covers the
    // markup around them.
    const QString news =
        QString(state).replace(QStringLiteral("Waiting for Trigger"), QStringLiteral("Received Trigger"));
    // The refusal goes away by itself after a while. The news must then appear without another
    // call to setStateText.
    QTRY_COMPARE_WITH_TIMEOUT(w.statusHtml(), news, 10000);
    w.setStateText(13);
    // A look-up table the camera takes.
    w.SelectLookupTable(1);
    QCOMPARE(cam->parameter(ZQP_LUT), 1u);
    QCoreApplication::processEvents();
    QVERIFY2(!w.statusHtml().contains(QStringLiteral("did not accept")), qPrintable(w.statusHtml()));
    QVERIFY(w.statusHtml().contains(QStringLiteral("Waiting for Trigger")));
    w.close();
}

void TestTrelvanControls::whiteBalancePick()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    openLive(w, false);
    recordToPlayback(w);
    CamDevice* cam = w.manager().camera(-1);
    // Kept to show at the end that picking a white balance leaves hue and saturation alone.
    const uint32_t hue = cam->parameter(ZQP_HUE);
    const uint32_t saturation = cam->parameter(ZQP_SATURATION);
    w.OnBottomCfgClick(7);
    WhiteBalCfg* panel = w.whiteBalancePanelWidget();
    QVERIFY(panel && panel->isVisible());
    panel->targetButton()->click();
    QVERIFY(panel->isTargetOn());

    // The picture of the simulated camera is tinted differently across the
    // frame; the gains must bring the picked spot to grey.
    QWidget* image = w.view()->imageWidget();
    // About a quarter of the way across and down. Away from the centre, a mistake in converting
    // the position would measure another part of the tinted picture.
    const QPoint spot = image->rect().center() / 2;
    // mapToImage expects coordinates of the view, so the point is first moved there from the image
    // widget, which may be offset inside it.
    const QPoint imagePoint = w.view()->mapToImage(image->mapTo(w.view(), spot));
    QTest::mouseClick(image, Qt::LeftButton, {}, spot);
    // Read before the matrix is overwritten with the identity below, since the gains chosen by the
    // click would be lost after that.
    const uint32_t gains[3] = {cam->parameter(ZQP_WB_11), cam->parameter(ZQP_WB_22),
                               cam->parameter(ZQP_WB_33)};
    // Expected: the largest 16x16 mean over each channel's mean, in 16.16.
    // The measurement ran on the neutral picture the camera gave then: the
    // same frame read again with the identity matrix gives the same means.
    for (uint32_t id : {ZQP_WB_11, ZQP_WB_22, ZQP_WB_33})
        cam->setParameter(id, 65536);
    QCOMPARE(cam->refreshSettings(), 0);
    // Fetches the same frame again after the matrix change, and displayFrame then has to process
    // it before averageColor can measure the neutral picture.
    w.manager().readFrame(uint32_t(w.currentFrameIndex()));
    double mean[3] = {};
    w.manager().displayFrame(true);
    QVERIFY(cam->averageColor(imagePoint.x(), imagePoint.y(), 16, mean));
    const double m = std::max({mean[0], mean[1], mean[2]});
    // The brightest channel gets 1.0 and the others are raised to it. With means of 200, 100 and
    // 50 the gains are 65536, 131072 and 262144. The cast cuts off the fraction, so the code under
    // test has to round the same way.
    for (int i = 0; i < 3; ++i) QCOMPARE(gains[i], uint32_t(m / mean[i] * 65536.0));
    // Three equal gains would mean that the spot was grey already and that the test proved nothing
    // about the pick.
    QVERIFY(gains[0] != gains[1] || gains[1] != gains[2]);
    QCOMPARE(cam->parameter(ZQP_HUE), hue);
    QCOMPARE(cam->parameter(ZQP_SATURATION), saturation);
    QCOMPARE(panel->gain(0), int(gains[0]));
    QCOMPARE(panel->gain(2), int(gains[2]));
    w.OnBottomCfgClick(7);
    QVERIFY(!w.whiteBalancePanelWidget());
    w.close();
}

// ---- auto exposure ----------------------------------------------------------------------

void TestTrelvanControls::autoExposureFrame()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    openLive(w, false);
    CamDevice* cam = w.manager().camera(-1);
    w.OnTopCfgClick(7);
    AutoExpCfg* panel = w.autoExposurePanelWidget();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(cam->parameter(ZQP_AE_ENABLE), 1u);
    // The live steps report the camera's AE measurement to the panel.
    QSignalSpy progress(&w, &MainWindow::aeProgress);
    // Two reports show that the measurement repeats with the live pictures and isn't a single
    // signal from opening the panel.
    QTRY_VERIFY_WITH_TIMEOUT(progress.size() >= 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(w.autoExposureFrame()->isVisible(), 10000);

    // Dragging the frame on the picture moves the camera's region.
    QAEFrame* frame = w.autoExposureFrame();
    uint32_t x0 = 0, y0 = 0, rw = 0, rh = 0;
    cam->aeRoi(x0, y0, rw, rh);
    // The centre is converted to window coordinates because the mouse events below are sent to the
    // main window and not to the frame itself.
    const QPoint inside = frame->mapTo(&w, frame->rect().center());
    // `held` is the set of buttons down after the event: the left one for press and move, none for
    // the release. The window position is also converted to a global one, as the event carries
    // both.
    auto mouse = [&w](QEvent::Type type, const QPoint& pos, Qt::MouseButtons held) {
        QMouseEvent e(type, pos, w.mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    };
    mouse(QEvent::MouseButtonPress, inside, Qt::LeftButton);
    // 40 pixels left and 30 up in the window. The picture may be scaled, so the test asks only
    // that the region moved left and up, and then that frame and camera agree on its corner.
    mouse(QEvent::MouseMove, inside + QPoint(-40, -30), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, inside + QPoint(-40, -30), Qt::NoButton);
    uint32_t x1 = 0, y1 = 0;
    cam->aeRoi(x1, y1, rw, rh);
    QVERIFY(x1 < x0);
    QVERIFY(y1 < y0);
    QCOMPARE(QRect(frame->roi()).topLeft(), QPoint(int(x1), int(y1)));

    // Applying keeps auto exposure on with the panel closed and the half
    // steps disabled; the button closes it again and switches it off.
    emit panel->aeApply();
    QVERIFY(!panel->isVisible());
    QCOMPARE(cam->parameter(ZQP_AE_ENABLE), 1u);
    QVERIFY(!w.topBarWidget()->cfgToolbar()->widgetById(4)->isEnabled());
    w.OnTopCfgClick(7);
    QCOMPARE(cam->parameter(ZQP_AE_ENABLE), 0u);
    QVERIFY(w.topBarWidget()->cfgToolbar()->widgetById(4)->isEnabled());
    QVERIFY(!frame->isVisible());
    QVERIFY(w.thread().isRunning());
    w.close();
}

void TestTrelvanControls::autoExposureConverges()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    openLive(w, false);
    CamDevice* cam = w.manager().camera(-1);
    // The camera holds nanoseconds; the panel and the progress signal use microseconds.
    const int setUs = int(cam->parameter(ZQP_EXPOSURE) / 1000);
    w.OnTopCfgClick(7);
    AutoExpCfg* panel = w.autoExposurePanelWidget();
    QVERIFY(panel);
    // Half the scene's luma at the set exposure: the loop settles at half
    // the exposure, inside the range the panel gives it.
    QSignalSpy progress(&w, &MainWindow::aeProgress);
    // Target luma 64, speed 3 and an exposure range of 50 us up to the set exposure. Half the set
    // exposure must lie inside this range for the loop to settle there.
    emit panel->aeConfigure(64, 3, 50, setUs);
    emit panel->aeApply();
    // Reads the newest report: argument 0 is the measured luma, argument 1 the exposure in
    // microseconds. Before the first report it returns -1, which is no valid value for either.
    auto last = [&progress](int i) { return progress.isEmpty() ? -1 : progress.last().at(i).toInt(); };
    // A difference of 1 is allowed for whole numbers: setUs / 2 drops a half when setUs is odd.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(last(0) - 64) <= 1 && qAbs(last(1) - setUs / 2) <= 1, 10000);
    // The bar shows the exposure the camera chose.
    QCoreApplication::processEvents();
    auto* label = qobject_cast<QLabel*>(w.topBarWidget()->cfgToolbar()->widgetById(5));
    QTRY_VERIFY_WITH_TIMEOUT(label->text().contains(QStringLiteral("%1 us").arg(last(1))), 5000);
    // A range that does not reach the target holds the exposure at its edge.
    emit panel->aeConfigure(250, 7, 400, setUs);
    // Throws away the reports of the first range. last() returns -1 until a new one arrives, so
    // the wait can't end on an old value.
    progress.clear();
    QTRY_VERIFY_WITH_TIMEOUT(last(1) == setUs, 10000);
    w.close();
}

// ---- histogram --------------------------------------------------------------------------

void TestTrelvanControls::histogramDepth_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("bits");
    // The first column is the position in the list of depths and the second the bits it stands
    // for. 8 bit is the one case without the flag 0x100 that histogramDepth looks for.
    QTest::newRow("8 bit") << 0 << 8;
    QTest::newRow("9 bit") << 3 << 9;
    QTest::newRow("16 bit") << 11 << 16;
}

void TestTrelvanControls::histogramDepth()
{
    QFETCH(int, index);
    QFETCH(int, bits);
    QCOMPARE(MainWindow::histogramBits(index), bits);

    // The shown histogram takes the depth's bit 0x100 and keeps its frame,
    // grid, scale and labels, whichever depth it came from.
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    openLive(w, false);
    w.OnBottomCfgClick(10);
    QVERIFY(w.histogramWidget() && w.histogramWidget()->isVisible());
    QHistogramWnd* plot = w.histogramWidget()->plot();
    const int look = QHistogramWnd::Frame | QHistogramWnd::Grid | QHistogramWnd::AutoScale |
                     QHistogramWnd::IntLabels | 128;
    // The depth bit is masked out here because the starting depth isn't set by this test; the
    // other flags have to match exactly.
    QCOMPARE(plot->flags() & ~0x100, look);
    // Starts at 16 bit, goes to the tested depth, then to 8 bit and back. The bit 0x100 is thus
    // both set and cleared, and a flag lost on one of the changes shows up at the next comparison.
    for (int depth : {11, index, 0, index}) {
        w.setHistogramDepth(depth);
        const int b = MainWindow::histogramBits(depth);
        QCOMPARE(plot->flags(), look | (b == 8 ? 0 : 0x100));
    }
    QVERIFY(w.histogramWidget()->grab().save(
        screenshotPath(QStringLiteral("histogram_%1bit.png").arg(bits))));
    w.close();
}

// ---- time stamp -------------------------------------------------------------------------

void TestTrelvanControls::timeStampOverlay()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    openLive(w, false);
    recordToPlayback(w);
    CamDevice* cam = w.manager().camera(-1);
    // The user switches the overlay on with the resolution, the frame index
    // and the exposure, then OK.
    TimeStampDlg::setAnswerer([](TimeStampDlg& dlg) {
        // The dialog's first check box switches the overlay. It is clicked only when off, because
        // a click on a box already ticked would turn the overlay off.
        auto* enable = dlg.findChild<QCheckBox*>();
        if (!enable->isChecked()) enable->click();
        auto* list = dlg.findChild<QListWidget*>();
        for (int row : {int(TimeStampSettings::Resolution), int(TimeStampSettings::FrameIndex),
                        int(TimeStampSettings::Exposure), int(TimeStampSettings::CameraName)})
            list->item(row)->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    });
    w.OnSystemBarClick(4);
    QVERIFY(w.view()->timeStampVisible());
    // Joins the left, centre and right texts of the three rows into one string, so a check finds
    // an entry wherever the overlay has placed it.
    auto texts = [&w] {
        QStringList all;
        for (int r = 0; r < 3; ++r) {
            QImageTimeStampWidget* row = w.view()->timeStampRow(r);
            all << row->leftText() << row->centreText() << row->rightText();
        }
        return all.join(QLatin1Char('|'));
    };
    uint32_t rw = 0, rh = 0;
    cam->roiSize(rw, rh);
    QString shown = texts();
    QVERIFY2(shown.contains(QStringLiteral("%1x%2").arg(rw).arg(rh)), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("%1 \u00b5s").arg(cam->parameter(ZQP_EXPOSURE) / 1000)),
             qPrintable(shown));
    QVERIFY2(shown.contains(cam->cameraNameText()), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("00000")), qPrintable(shown));
    // The frame index follows the frame shown.
    w.OnPlaybackLastFrame();
    // The recording has 60 frames counted from 0, so the last one is 59, shown with five digits.
    shown = texts();
    QVERIFY2(shown.contains(QStringLiteral("00059")), qPrintable(shown));
    // A single step refreshes the overlay and the histogram as showing a
    // frame does.
    w.OnBottomCfgClick(10);
    QVERIFY(w.histogramWidget() && w.histogramWidget()->isVisible());
    // Copies the bins of each channel into one list, so two states of the histogram can be
    // compared as a whole.
    auto bins = [&w] {
        QHistogramWnd* plot = w.histogramWidget()->plot();
        QVector<int> all;
        for (int c = 0; c < plot->channelCount(); ++c)
            for (int i = 0; i < plot->binCount(); ++i) all << plot->bin(c, i);
        return all;
    };
    const QVector<int> last = bins();
    w.OnPlaybackPreviousFrame();
    QCOMPARE(w.currentFrameIndex(), 58);
    shown = texts();
    QVERIFY2(shown.contains(QStringLiteral("00058")), qPrintable(shown));
    const QVector<int> stepped = bins();
    // Neighbouring frames of the simulated camera give different histograms. Equal bins would mean
    // that the step left the old histogram in place.
    QVERIFY(stepped != last);
    // A forced update must change nothing, which shows that the single step had already brought
    // the histogram fully up to date.
    w.refreshHistogram();
    QCOMPARE(bins(), stepped);
    w.OnPlaybackNextFrame();
    shown = texts();
    QVERIFY2(shown.contains(QStringLiteral("00059")), qPrintable(shown));
    // Back on frame 59 the bins must equal the first ones: they depend on the frame shown, not on
    // how it was reached.
    QCOMPARE(bins(), last);
    w.OnBottomCfgClick(10);
    // Cancel changes nothing.
    TimeStampDlg::setAnswerer([](TimeStampDlg& dlg) {
        dlg.findChild<QCheckBox*>()->click();
        return int(QDialog::Rejected);
    });
    w.OnSystemBarClick(4);
    QVERIFY(w.view()->timeStampVisible());
    QVERIFY(QTNApplication::instance()->timeStampSettings().enabled());
    // Live pictures carry no overlay; the next recording has it again.
    w.GotoLeft();
    QCOMPARE(w.mode(), 1);
    QVERIFY(!w.view()->timeStampVisible());
    recordToPlayback(w);
    QVERIFY(w.view()->timeStampVisible());
    shown = texts();
    QVERIFY2(shown.contains(QStringLiteral("00000")), qPrintable(shown));
    w.close();
}

// The open dial shows what the top bar shows after the bar's steps.
void TestTrelvanControls::dialFollowsTopBar()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    openLive(w, false);
    CamDevice* cam = w.manager().camera(-1);
    // The dial is opened before the steps, since the test is about an open dial being updated and
    // not about the values it reads on opening.
    w.OnTopCfgClick(12);
    RadialWidget* dial = w.radialDialWidget();
    QVERIFY(dial && dial->isVisible());
    const int exposure = int(cam->parameter(ZQP_EXPOSURE) / 1000);
    const int fps = int(cam->frameRate());
    w.OnTopCfgClick(6); // exposure +1/2 stop
    w.OnTopCfgClick(2); // FPS +
    QVERIFY(int(cam->parameter(ZQP_EXPOSURE) / 1000) != exposure);
    QVERIFY(int(cam->frameRate()) > fps);
    // Put together from the camera's own values after the steps, with the exposure converted from
    // nanoseconds, in the form the dial's centre uses.
    const QString bar = QStringLiteral("%1 fps - %2 us")
                            .arg(cam->frameRate())
                            .arg(cam->parameter(ZQP_EXPOSURE) / 1000);
    QVERIFY2(dial->centreText().contains(bar), qPrintable(dial->centreText() + " / " + bar));
    QCOMPARE(dial->parameters().maxFrameRate, int(cam->maxFrameRate(false)));
    // Low light changes both as well.
    w.OnTopCfgClick(3);
    QCOMPARE(dial->parameters().exposureUs, int(cam->parameter(ZQP_EXPOSURE) / 1000));
    QCOMPARE(dial->parameters().frameRate, int(cam->frameRate()));
    w.OnTopCfgClick(3);
    w.OnTopCfgClick(12);
    QVERIFY(!dial->isVisible());
    w.close();
}

// ---- two cameras ------------------------------------------------------------------------

void TestTrelvanControls::twoCameraView()
{
    // Two cameras of one kind: their frames make one picture.
    SimCameras sim("[Camera1]\nModel=30\nColor=1\nSerial=31\nName=Left\nWidth=640\nHeight=480\n"
                   "[Camera2]\nModel=30\nColor=1\nSerial=32\nName=Right\nWidth=640\nHeight=480\n");
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    openLive(w, true);
    recordToPlayback(w);
    QVERIFY(w.bottomBarWidget()->cfgToolbar()->button(2)->isEnabled());
    w.OnBottomCfgClick(2);
    Config3D* panel = w.view3DPanelWidget();
    QVERIFY(panel && panel->isVisible());
    // Selection 2 is the combined picture, 0 is camera A and 1 camera B.
    QCOMPARE(w.manager().selection(), 2);
    uint32_t dw = 0, dh = 0;
    w.manager().displaySize(dw, dh);
    // The view and the sink must have the size of the composed picture, not that of a single
    // camera.
    QCOMPARE(w.view()->imageSize(), QSize(int(dw), int(dh)));
    QCOMPARE(w.sink()->imageWidth(), int(dw));
    // The composed picture is shown, not a blank one.
    {
        const QImage shown = shownImage(w);
        QVERIFY(!shown.isNull());
        bool lit = false;
        // Looks at every seventh pixel in both directions, about one in 49, and stops at the first
        // that isn't black. This is enough to tell a picture from a blank image.
        for (int y = 0; y < shown.height() && !lit; y += 7)
            for (int x = 0; x < shown.width() && !lit; x += 7)
                lit = qGray(shown.pixel(x, y)) > 0;
        QVERIFY(lit);
    }
    // Another arrangement: the composer takes it and the view its shape.
    const int other = (w.manager().composerMode() + 1) % Config3D::kViewModes;
    panel->modeButton(other)->click();
    QCOMPARE(w.manager().composerMode(), other);
    w.manager().displaySize(dw, dh);
    QCOMPARE(w.view()->imageSize(), QSize(int(dw), int(dh)));
    QCOMPARE(w.sink()->imageWidth(), int(dw));
    // Closing the panel keeps the two-camera picture.
    w.OnBottomCfgClick(2);
    QVERIFY(!w.view3DPanelWidget());
    QCOMPARE(w.manager().selection(), 2);
    w.OnBottomCfgClick(0);
    QCOMPARE(w.manager().selection(), 0);
    w.close();
}

void TestTrelvanControls::mismatchedPairHasNoABView()
{
    // The built-in pair: a colour camera and a mono camera of another size.
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    openLive(w, true);
    QPushButton* ab = w.bottomBarWidget()->cfgToolbar()->button(2);
    QVERIFY(!ab->isEnabled());
    // Still disabled after a change of camera, and a press that gets through does nothing.
    w.OnBottomCfgClick(1);
    QCOMPARE(w.manager().selection(), 1);
    QVERIFY(!ab->isEnabled());
    w.OnBottomCfgClick(0);
    // Calls the slot directly, which goes round the disabled button. The slot itself has to
    // refuse, leaving the panel closed, the selection at A and the button unticked.
    w.OnBottomCfgClick(2);
    QVERIFY(!w.view3DPanelWidget());
    QCOMPARE(w.manager().selection(), 0);
    QVERIFY(!ab->isChecked());
    // The view keeps camera A's own picture.
    uint32_t dw = 0, dh = 0;
    w.manager().camera(0)->imageSize(dw, dh);
    QCOMPARE(w.view()->imageSize(), QSize(int(dw), int(dh)));
    w.close();
}

void TestTrelvanControls::resolutionCaptionOnPair()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    openLive(w, true);
    // Goes to B and back to A, so the caption has been through a change of camera before the
    // resolution is edited.
    w.OnBottomCfgClick(1);
    w.OnBottomCfgClick(0);
    CamDevice* a = w.manager().camera(0);
    w.OnTopCfgClick(8);
    QVERIFY(w.isResolutionEditing());
    QRoiControl* panel = w.resolutionPanelWidget();
    QVERIFY(panel);
    int chosen = -1;
    // Searches the presets for 1920x1080 with flag 0, as the position isn't fixed here. The loop
    // ends at the first match, and `chosen` stays -1 when there is none.
    for (int i = 0; i < panel->buttonCount() && chosen < 0; ++i) {
        uint32_t pw = 0, ph = 0, flag = 0;
        if (a->resolutionPreset(i, pw, ph, flag) && flag == 0 && pw == 1920 && ph == 1080) chosen = i;
    }
    QVERIFY(chosen >= 0);
    emit panel->imageRoi(chosen);
    // The second click on the same id ends the editing; the region is read from the camera only
    // after that.
    w.OnTopCfgClick(8);
    QVERIFY(!w.isResolutionEditing());
    uint32_t rw = 0, rh = 0;
    a->roiSize(rw, rh);
    QCOMPARE(QSize(int(rw), int(rh)), QSize(1920, 1080));
    // The caption names camera A's region, not the smaller camera B's.
    auto* button = qobject_cast<QAbstractButton*>(w.topBarWidget()->cfgToolbar()->widgetById(8));
    QVERIFY(button);
    QVERIFY2(button->accessibleName().contains(QLatin1String("1920x1080")),
             qPrintable(button->accessibleName()));
    w.close();
}

// ---- pictures of the panels ---------------------------------------------------------------

void TestTrelvanControls::screenshots()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    openLive(w, false);
    recordToPlayback(w);
    const QString folder = screenshotFolder(QStringLiteral("TrelvanControls"));
    w.OnBottomCfgClick(7);
    QVERIFY(w.whiteBalancePanelWidget()->isVisible());
    QVERIFY(w.grab().save(folder + QStringLiteral("/white_balance.png")));
    // At the window's smallest size every control of the panel, the paint
    // column's included, stays inside the picture area, above the bars.
    w.OnBottomCfgClick(7);
    w.resize(w.minimumSize());
    QCoreApplication::processEvents();
    w.OnBottomCfgClick(7);
    {
        WhiteBalCfg* panel = w.whiteBalancePanelWidget();
        QVERIFY(panel && panel->isVisible());
        // The picture area and the child widgets are both converted to window coordinates;
        // otherwise their rectangles couldn't be compared.
        const QRect area(w.view()->mapTo(&w, QPoint(0, 0)), w.view()->size());
        for (QWidget* child : panel->findChildren<QWidget*>()) {
            // Hidden children are skipped, as their geometry says nothing about what the user
            // sees.
            if (!child->isVisible()) continue;
            const QRect r(child->mapTo(&w, QPoint(0, 0)), child->size());
            QVERIFY2(area.contains(r), qPrintable(child->objectName() + QLatin1Char(' ') +
                                                 QString::number(r.bottom()) + QLatin1Char('>') +
                                                 QString::number(area.bottom())));
        }
        QVERIFY(w.grab().save(folder + QStringLiteral("/white_balance_small.png")));
    }
    w.OnBottomCfgClick(7);
    w.resize(1400, 900);
    QCoreApplication::processEvents();
    w.OnBottomCfgClick(7);
    w.OnBottomCfgClick(7);
    w.OnBottomCfgClick(10);
    HistogramDsp* histogram = w.histogramWidget();
    QVERIFY(histogram && histogram->isVisible());
    QVERIFY(w.grab().save(folder + QStringLiteral("/histogram.png")));
    histogram->OnRGB();
    QVERIFY(histogram->grab().save(folder + QStringLiteral("/histogram_rgb.png")));
    histogram->OnWF();
    QVERIFY(histogram->grab().save(folder + QStringLiteral("/histogram_scope.png")));
    // The pointer is used again after this click, so the histogram has to be hidden and not
    // deleted when it closes.
    w.OnBottomCfgClick(10);
    QVERIFY(!histogram->isVisible());
    // Leaves playback for the live page, where the dial is opened and its changes reach a running
    // camera.
    w.GotoLeft();
    QCOMPARE(w.mode(), 1);
    w.OnTopCfgClick(12);
    RadialWidget* dial = w.radialDialWidget();
    QVERIFY(dial && dial->isVisible());
    QVERIFY(dial->grab().save(folder + QStringLiteral("/dial.png")));
    // Turning the dial's frame rate reaches the camera.
    CamDevice* cam = w.manager().camera(-1);
    // The arguments are the kind, the exposure in microseconds, the frame rate and a last value
    // unused here. Kind 1 changes the frame rate, here to 500.
    emit dial->changeParameters(1, 200, 500, 0);
    QCOMPARE(cam->frameRate(), 500u);
    // An exposure longer than the frame allows is held to the camera's
    // limit: the dial and the top bar show the same value.
    emit dial->changeParameters(0, 5000, 500, 0);
    const int held = int(cam->parameter(ZQP_EXPOSURE) / 1000);
    QVERIFY(held < 2000);
    auto* exposureLabel = qobject_cast<QLabel*>(w.topBarWidget()->cfgToolbar()->widgetById(5));
    QVERIFY(exposureLabel);
    // The label holds markup, so the number is searched with the tag ends around it. This way 200
    // isn't found inside 1200.
    QVERIFY2(exposureLabel->text().contains(QStringLiteral(">%1 us<").arg(held)), qPrintable(exposureLabel->text()));
    QVERIFY2(dial->centreText().contains(QStringLiteral("- %1 us").arg(held)), qPrintable(dial->centreText()));
    w.OnTopCfgClick(12);
    QVERIFY(!dial->isVisible());
    w.close();
}

// The application object has to exist before the resources, the settings and the widgets. Settings
// are loaded before the tests so that initTestCase can overwrite the ones that matter. The result
// of qExec becomes the exit code, which is 0 when nothing failed.
int main(int argc, char** argv)
{
    QTNApplication app(argc, argv);
    kxvInitResources();
    app.loadSettings();
    TestTrelvanControls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TrelvanControls.moc"
