// Every control of Trelvan's setting panels is reachable at the window
// sizes a user gets: over the picture and hit by a press on its centre.

#include "TrelvanTestApp.h"
#include "AdvancedCfgDlg.h"
#include "AutoExpCfg.h"
#include "CamDevice.h"
#include "CamLabel.h"
#include "CameraParameters.h"
#include "GammaCfg.h"
#include "ImageCfg.h"
#include "KxvResources.h"
#include "LutCfg.h"
#include "MainWindow.h"
#include "MessageDlg.h"
#include "PixDepthCfg.h"
#include "QImageViewWidget.h"
#include "QRoiControl.h"
#include "QTNApplication.h"
#include "RecordLen.h"
#include "SharedWidgetSettings.h"
#include "SyncInCfg.h"
#include "TriggerCfg.h"
#include "WhiteBalCfg.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

// Drives a whole MainWindow, first through a data table of setting panels and then through one
// panel as the window is resized. Each table row opens tile 0's camera, records briefly if it
// wants the playback page, clicks a bar button by its id, and gets the opened panel from panelOf.
// The panel's visible buttons and sliders are then measured in window coordinates against the
// picture. Both tests rely on initTestCase, whose message answerer stays installed for the whole
// run.
enum Bar { Top, Bottom };

// The names are those in the table of panelControlsReachable_data. A name missing here gives null,
// which fails the row at its QVERIFY(p).
QWidget* panelOf(MainWindow& w, const QString& name)
{
    if (name == QLatin1String("autoExposure")) return w.autoExposurePanelWidget();
    if (name == QLatin1String("resolution")) return w.resolutionPanelWidget();
    if (name == QLatin1String("recordLength")) return w.recordLenPanelWidget();
    if (name == QLatin1String("syncIn")) return w.syncInPanelWidget();
    if (name == QLatin1String("trigger")) return w.triggerPanelWidget();
    if (name == QLatin1String("pixelDepth")) return w.pixelDepthPanelWidget();
    if (name == QLatin1String("image")) return w.imagePanelWidget();
    if (name == QLatin1String("whiteBalance")) return w.whiteBalancePanelWidget();
    if (name == QLatin1String("lut")) return w.lutPanelWidget();
    if (name == QLatin1String("gamma")) return w.gammaPanelWidget();
    if (name == QLatin1String("advanced")) return w.advancedPanelWidget();
    return nullptr;
}

} // namespace

class TestTrelvanPanelsReachable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void panelControlsReachable_data();
    void panelControlsReachable();
    void whiteBalanceColumnsFollowHeight();
};

void TestTrelvanPanelsReachable::initTestCase()
{
    auto* app = prepareTrelvanWindowTests();
    // With automatic download on, a finished recording is saved and the cameras are armed again,
    // so the playback rows would wait in vain for mode 2.
    app->m_autoDownloadOption = 0;
    // Closing with armed cameras asks first: stop them.
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
}

void TestTrelvanPanelsReachable::panelControlsReachable_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("smallest");
    QTest::addColumn<bool>("playback");
    const struct
    {
        // An id is unique only within its bar: 7 is autoExposure on the top bar and whiteBalance
        // on the bottom one.
        int bar, id;
        const char* panel;
    } panels[] = {
        {Top, 7, "autoExposure"}, {Top, 8, "resolution"},   {Top, 9, "recordLength"},
        {Top, 10, "syncIn"},      {Top, 11, "trigger"},     {Bottom, 5, "pixelDepth"},
        {Bottom, 6, "image"},     {Bottom, 7, "whiteBalance"}, {Bottom, 8, "lut"},
        {Bottom, 9, "gamma"},     {Bottom, 11, "advanced"},
    };
    // Five top panels at two sizes give 10 rows, six bottom panels at two sizes on two pages give
    // 24: 34 in all.
    for (const auto& p : panels)
        for (bool smallest : {true, false})
            for (bool playback : {false, true}) {
                // The top bar's setting buttons are not on the playback page.
                if (playback && p.bar == Top) continue;
                QTest::addRow("%s at the %s size%s", p.panel, smallest ? "smallest" : "default",
                              playback ? " on playback" : "")
                    << p.bar << p.id << QString::fromLatin1(p.panel) << smallest << playback;
            }
}

// Each control of the panel lies over the picture and is what a press on
// its centre hits: nothing is cut off by, or hidden behind, the bottom bar.
void TestTrelvanPanelsReachable::panelControlsReachable()
{
    QFETCH(int, bar);
    QFETCH(int, id);
    QFETCH(QString, panel);
    QFETCH(bool, smallest);
    QFETCH(bool, playback);

    MainWindow w;
    w.show();
    w.resize(smallest ? w.minimumSize() : w.sizeHint());
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.EnumerateCameras();
    QVERIFY(w.tile(0));
    emit w.tile(0)->clicked();
    QCOMPARE(w.mode(), 1);
    QVERIFY(w.manager().camera(0)->isColor());
    if (playback) {
        // A short recording; its end brings the playback page with its slider.
        w.StopRestartCamera();
        CamDevice* cam = w.manager().camera(0);
        // Settings change between a stop and a restart. 30 frames with 10 before the trigger leave
        // 20 to record after it.
        cam->setParameter(ZQP_FRAMES, 30);
        cam->setParameter(ZQP_PRE_TRIG, 10);
        QCOMPARE(cam->refreshSettings(), 0);
        w.StopRestartCamera();
        w.TriggerRecording();
        QTRY_COMPARE_WITH_TIMEOUT(w.mode(), 2, 10000);
        // Both sizes are read afresh now that the playback page is up, and the short wait lets the
        // layout settle before anything is measured.
        w.resize(smallest ? w.minimumSize() : w.sizeHint());
        QTest::qWait(50);
    }

    if (bar == Top)
        w.OnTopCfgClick(id);
    else
        w.OnBottomCfgClick(id);
    QWidget* p = panelOf(w, panel);
    QVERIFY(p);
    QTRY_VERIFY(p->isVisible());
    const QRect view = w.view()->geometry();

    int checked = 0;
    // The search is recursive, so controls nested in group widgets count too. Labels and text
    // fields are passed over, as are controls the panel itself keeps hidden.
    for (QWidget* control : p->findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QAbstractSlider*>(control)) continue;
        if (!control->isVisibleTo(&w)) continue;
        const QRect r(control->mapTo(&w, QPoint(0, 0)), control->size());
        // The whole rectangle must fit: in a view spanning rows 60 to 559, a control at 540 that
        // is 30 high ends at 569 and fails.
        QVERIFY2(view.contains(r), qPrintable(QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 is outside the view")
                                                   .arg(control->metaObject()->className())
                                                   .arg(control->property("text").toString())
                                                   .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        QWidget* hit = w.childAt(r.center());
        // childAt returns the deepest widget, which may be a child of the control, so that counts
        // as a hit. Null, or a widget lying on top, fails.
        QVERIFY2(hit == control || control->isAncestorOf(hit),
                 qPrintable(QStringLiteral("a press on \"%1\" lands on %2")
                                .arg(control->property("text").toString())
                                .arg(hit ? hit->metaObject()->className() : "nothing")));
        ++checked;
    }
    // Without this, a panel showing no button or slider would pass with nothing checked.
    QVERIFY(checked > 0);
    w.close();
}

// The paint rows go beside the others only where one column would not fit,
// and come back below them when the window grows again.
void TestTrelvanPanelsReachable::whiteBalanceColumnsFollowHeight()
{
    MainWindow w;
    w.show();
    w.resize(1400, 1000);
    w.EnumerateCameras();
    QVERIFY(w.tile(0));
    emit w.tile(0)->clicked();
    w.OnBottomCfgClick(7);
    WhiteBalCfg* panel = w.whiteBalancePanelWidget();
    QVERIFY(panel && panel->isVisible());
    QVERIFY(panel->paintResetButton());
    QVERIFY(!panel->isTwoColumns());
    // Taken while the panel has one column; the last checks need exactly these values back.
    const int oneColumnWidth = panel->width();
    const QRect resetBelow = panel->paintResetButton()->geometry();
    QCOMPARE(panel->geometry().right(), w.view()->geometry().right());

    w.resize(w.minimumSize());
    // The panel may follow the resize only once events are processed, hence the retry.
    QTRY_VERIFY(panel->isTwoColumns());
    QVERIFY(panel->width() > oneColumnWidth);
    // The right edge stays on the view's edge, so the extra width must grow to the left.
    QCOMPARE(panel->geometry().right(), w.view()->geometry().right());
    QVERIFY(panel->paintResetButton()->geometry().bottom() < w.view()->height());

    w.resize(1400, 1000);
    QTRY_VERIFY(!panel->isTwoColumns());
    QCOMPARE(panel->width(), oneColumnWidth);
    QCOMPARE(panel->paintResetButton()->geometry(), resetBelow);
    w.close();
}

int main(int argc, char** argv)
{
    QTNApplication app(argc, argv);
    kxvInitResources();
    // Loaded before the tests run, so that the options initTestCase sets are not overwritten by
    // stored ones.
    app.loadSettings();
    TestTrelvanPanelsReachable test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TrelvanPanelsReachable.moc"
