// Dovrel's configuration pages in the main window against a simulated camera
// pair: page controls to the parameter writes the SDK sees (ids, values,
// order, commit), camera values back into the controls, the ROI frames and
// switching pages and cameras. Each page is kept as a picture beside the
// test programs.

#include "../Screenshots.h"
#include "CamLabel.h"
#include "FenwarpDrv.h"
#include "CameraParameters.h"
#include "LutSet.h"
#include "DovrelSimCameras.h"
#include "MainWindow.h"
#include "QCfgColorWidget.h"
#include "QCfgLensWidget.h"
#include "QCfgLutWidget.h"
#include "QCfgMTAEWidget.h"
#include "QCfgOptWidget.h"
#include "QCfgPnt2Widget.h"
#include "QCfgPntWidget.h"
#include "QCfgRecWidget.h"
#include "QCfgSInWidget.h"
#include "QConfigSelToolbar.h"
#include "QConfigToolbar.h"
#include "QCurveWnd.h"
#include "QDVApplication.h"
#include "QImageWidget.h"
#include "QRoiFrame.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QtTest>

namespace {

// "id=value" for each parameter write and "commit" for each commit the SDK
// traced for one camera since the last call.
class SdkTrace
{
public:
    void attach(CamDevice* camera, const QString& path)
    {
        m_path = path;
        QFile::remove(path);
        QVERIFY(camera->setTrace(path, 1) == 0);
    }
    QStringList take()
    {
        QStringList out;
        QFile f(m_path);
        if (f.open(QIODevice::ReadOnly)) {
            static const QRegularExpression write(QStringLiteral("ZqSetParameter (\\d+) = (\\d+) -> 0$"));
            for (const QByteArray& raw : f.readAll().split('\n')) {
                const QString line = QString::fromLatin1(raw);
                const QRegularExpressionMatch m = write.match(line);
                if (m.hasMatch())
                    out << m.captured(1) + QLatin1Char('=') + m.captured(2);
                else if (line.endsWith(QLatin1String("ZqCommitSettings -> 0")))
                    out << QStringLiteral("commit");
            }
            f.close();
        }
        f.resize(0);
        return out;
    }

private:
    QString m_path;
};

// The writes of the expected ids, in the order the SDK saw them, and
// whether a commit followed the last of them.
QStringList writesOf(const QStringList& trace, const QStringList& expected, bool* committed)
{
    QSet<QString> ids;
    for (const QString& e : expected)
        ids.insert(e.section(QLatin1Char('='), 0, 0));
    QStringList out;
    *committed = false;
    for (const QString& t : trace) {
        if (t == QLatin1String("commit")) {
            *committed = !out.isEmpty();
        } else if (ids.contains(t.section(QLatin1Char('='), 0, 0))) {
            out << t;
            *committed = false;
        }
    }
    return out;
}

void setParameters(CamDevice* camera, const QStringList& pairs)
{
    for (const QString& p : pairs)
        QCOMPARE(camera->setParameter(p.section(QLatin1Char('='), 0, 0).toUInt(),
                                      p.section(QLatin1Char('='), 1).toUInt()),
                 0);
}

template <typename T> T* child(QWidget* page, const char* name)
{
    T* w = page->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qWarning("no control %s", name);
    return w;
}

// One notch of the mouse wheel over a slider's middle (negative: towards
// the user), with optional Ctrl or Shift.
void turnWheel(QSlider* slider, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at = QRectF(slider->rect()).center();
    QWheelEvent wheel(at, slider->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
}

// "click:name" clicks a button, "step:name:action" runs a slider action,
// "drag:name:value" drags a slider handle there and lets it go,
// "wheel:name:notches" turns the mouse wheel over it, "key:name:key" presses
// a key on it (Left, Right, PageUp, PageDown, Home, End).
void act(QWidget* page, const QString& action)
{
    const QStringList p = action.split(QLatin1Char(':'));
    if (p[0] == QLatin1String("click")) {
        auto* b = child<QAbstractButton>(page, p[1].toLatin1().constData());
        QVERIFY(b && b->isEnabled());
        b->click();
    } else {
        auto* s = child<QSlider>(page, p[1].toLatin1().constData());
        QVERIFY(s && s->isEnabled());
        if (p[0] == QLatin1String("step")) {
            s->triggerAction(QAbstractSlider::SliderAction(p[2].toInt()));
        } else if (p[0] == QLatin1String("wheel")) {
            turnWheel(s, p[2].toInt());
        } else if (p[0] == QLatin1String("key")) {
            static const QHash<QString, Qt::Key> keys = {
                {QStringLiteral("Left"), Qt::Key_Left},     {QStringLiteral("Right"), Qt::Key_Right},
                {QStringLiteral("PageUp"), Qt::Key_PageUp}, {QStringLiteral("PageDown"), Qt::Key_PageDown},
                {QStringLiteral("Home"), Qt::Key_Home},     {QStringLiteral("End"), Qt::Key_End}};
            QVERIFY(keys.contains(p[2]));
            QTest::keyClick(s, keys.value(p[2]));
        } else {
            s->setSliderDown(true);
            s->setSliderPosition(p[2].toInt());
            s->setSliderDown(false);
        }
    }
}

// Presses the mouse on a slider's handle and lets go without moving.
void tapHandle(QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.upsideDown = slider->invertedAppearance();
    option.subControls = QStyle::SC_All;
    const QPoint handle =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, handle);
}

// Why a label's text does not show whole (empty when it does): its own
// size, without the rich-text margin the label may give away, against the
// label's.
QString cutCaption(QLabel* label)
{
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(label->font());
    if (Qt::mightBeRichText(label->text()))
        doc.setHtml(label->text());
    else
        doc.setPlainText(label->text());
    const QRect room = label->contentsRect();
    if (int(doc.size().height()) > room.height())
        return QStringLiteral(" caption (%1) taller than its label (%2)").arg(doc.size().height()).arg(room.height());
    if (!label->wordWrap() && doc.idealWidth() > room.width())
        return QStringLiteral(" caption (%1) wider than its label (%2)").arg(doc.idealWidth()).arg(room.width());
    return QString();
}

QString captionText(QWidget* page, const char* name)
{
    auto* l = child<QLabel>(page, name);
    return l ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : QString();
}

} // namespace

class tst_DovrelConfigPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void hostShowsOnePage();
    void recordPageBoundsAndSync();
    void pageStepButtons();
    void pageWrites_data();
    void pageWrites();
    void cameraValuesReachControls();
    void recordRoundTrip();
    void roiFrameDraggedOnTheView();
    void roiPresetChangesTheCamera();
    void lutChoiceAndUserCurve();
    void windowOptions();
    void whiteBalancePickedInThePicture();
    void pagesFollowTheSelectedCamera();
    void screenshots();
    void textsFitOnEveryPage();
    void shutterCaptionShowsWhole();
    void rangeLimitedWrites_data();
    void rangeLimitedWrites();
    void refusedWriteIsShown();
    void closingDetachesPages();
    void refusedWriteOnEveryPage_data();
    void refusedWriteOnEveryPage();
    void focusMovesOnlyWhileHeld();
    void recordLengthAboveThePage();

private:
    QConfigToolbar* host() { return m_window->pageHost(); }
    CamDevice* camera(int i) { return m_window->cameraManager().camera(i); }
    void showPage(int number);

    QTemporaryDir m_dir;
    MainWindow* m_window = nullptr;
    bool m_refusing = false;
    SdkTrace m_trace[2];
};

void tst_DovrelConfigPages::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A colour camera with video output and a zoom lens, and a mono camera
    // synchronised from it; both small so live pictures stay cheap.
    QVERIFY(useSimulatedCameras(
        m_dir, "[Camera1]\nModel=27\nColor=1\nInterface=7\nSerial=1203450031\nWidth=640\nHeight=480\n"
               "MemoryMB=512\nVideoOutput=1\nLens=0x3F\n"
               "[Camera2]\nModel=27\nColor=0\nInterface=7\nSerial=1203450032\nWidth=640\nHeight=480\n"
               "MemoryMB=512\nSyncSource=1\n"));
    MainWindow::setMessageAnswerer([](const QString&, int) { return int(QMessageBox::No); });

    m_window = new MainWindow;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->OnEnumerateCameras();
    QCOMPARE(m_window->tileCount(), 2);
    m_window->tile(1)->findChild<QPushButton*>(QStringLiteral("select"))->setChecked(true);
    emit m_window->tile(0)->clicked();
    QCOMPARE(m_window->cameraManager().cameraCount(), 2);
    QCOMPARE(m_window->viewMode(), 1);
    for (int i = 0; i < 2; ++i)
        m_trace[i].attach(camera(i), m_dir.filePath(QStringLiteral("trace%1.txt").arg(i)));
}

void tst_DovrelConfigPages::cleanupTestCase()
{
    if (m_window)
        m_window->close();
    delete m_window;
}

void tst_DovrelConfigPages::init()
{
    if (m_window && m_window->cameraManager().cameraCount() > 0) {
        m_window->cameraManager().setCurrentCamera(0);
        m_window->refreshPages();
    }
    m_trace[0].take();
    m_trace[1].take();
}

void tst_DovrelConfigPages::showPage(int number)
{
    auto* button = m_window->pageSelector()->findChild<QPushButton*>(QConfigSelToolbar::iconName(number));
    QVERIFY(button);
    button->click();
    QCOMPARE(host()->page(), number);
}

void tst_DovrelConfigPages::hostShowsOnePage()
{
    QConfigToolbar standalone;
    QVERIFY(!standalone.hasPages()); // made when first shown
    QSignalSpy made(&standalone, &QConfigToolbar::pagesMade);
    standalone.show();
    QCOMPARE(made.count(), 1);
    auto shown = [&standalone] {
        QList<QWidget*> out;
        for (QWidget* w : standalone.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                out << w;
        return out;
    };
    QCOMPARE(shown(), QList<QWidget*>{standalone.recordPage()});
    standalone.setPage(5);
    QCOMPARE(shown(), QList<QWidget*>{standalone.mtaePage()});
    QVERIFY(!standalone.mtaePage()->isAutoExposureMode());
    standalone.setPage(6);
    QCOMPARE(shown(), QList<QWidget*>{standalone.mtaePage()});
    QVERIFY(standalone.mtaePage()->isAutoExposureMode());
    standalone.setPage(10);
    QVERIFY(shown().isEmpty());
    QCOMPARE(standalone.page(), 10);

    // Every selector button of the window opens its page.
    for (int n = 0; n < QConfigSelToolbar::kPageCount; ++n) {
        showPage(n);
        QWidget* page = host()->pageWidget(n);
        QVERIFY(page && page->isVisible());
    }
    showPage(0);
}

void tst_DovrelConfigPages::recordPageBoundsAndSync()
{
    QCfgRecWidget rec;
    QSignalSpy spy(&rec, &QCfgRecWidget::recordConfig);
    RecordPageState s;
    const int rates[3] = {50, 100, 200};
    std::copy(rates, rates + 3, s.frameRates);
    s.frameRateCount = 3;
    s.frameRateIndex = 2;
    s.shutterAngle = 359;
    s.maxRecordFrames = 10000;
    s.timeShare = 10;
    s.preTriggerShare = 500;
    s.recordFrames = 200;
    s.preTriggerFrames = 200;
    rec.setState(s);
    QCOMPARE(child<QSlider>(&rec, "fpsSlider")->maximum(), 2);
    QCOMPARE(captionText(&rec, "fpsLbl"), QStringLiteral("Fps\n200"));
    // Bounds: nothing is sent at the ends, except the shutter's 360.
    act(&rec, QStringLiteral("click:fpsBtnPl"));
    act(&rec, QStringLiteral("click:frmsBtnMi"));
    act(&rec, QStringLiteral("click:ptrgBtnPl"));
    QCOMPARE(spy.count(), 0);
    act(&rec, QStringLiteral("click:expBtnPl"));
    QCOMPARE(spy.takeFirst(), (QVariantList{1, 360, 0}));
    QCOMPARE(child<QSlider>(&rec, "expSlider")->value(), 359);
    QVERIFY(captionText(&rec, "expLbl").startsWith(QStringLiteral("Shutter\n360º")));
    // Dragging the pre-trigger sends its share on release only.
    auto* pre = child<QSlider>(&rec, "ptrgSlider");
    pre->setSliderDown(true);
    pre->setSliderPosition(200);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(captionText(&rec, "ptrgLbl"), QStringLiteral("Pre-Trigger\n0.400 s [80]"));
    pre->setSliderDown(false);
    QCOMPARE(spy.takeFirst(), (QVariantList{3, 200, 0}));

    // External pulse: the angle follows the measured pulse width.
    rec.setSyncMode(3);
    rec.setExternalTiming(1000, 250);
    QVERIFY(!child<QWidget>(&rec, "fpsSlider")->isEnabled());
    QVERIFY(!child<QWidget>(&rec, "expSlider")->isEnabled());
    QCOMPARE(captionText(&rec, "expLbl"), QStringLiteral("Shutter\n90º [250 us]"));
    rec.setSyncMode(4);
    QCOMPARE(captionText(&rec, "expLbl"), QStringLiteral("Shutter\n270º [750 us]"));
    rec.setSyncMode(1);
    QVERIFY(child<QWidget>(&rec, "expSlider")->isEnabled());
    QCOMPARE(captionText(&rec, "fpsLbl"), QStringLiteral("Fps\n1000"));
    // No measured rate yet: no division by it.
    rec.setExternalTiming(0, 0);
    rec.setSyncMode(3);
    QCOMPARE(captionText(&rec, "frmsLbl"), QStringLiteral("Time\n0.000 s [200]"));
    QCOMPARE(spy.count(), 0);
}

void tst_DovrelConfigPages::pageStepButtons()
{
    // Colour: gains and pedestals wrap; the lock moves all pedestals.
    QCfgColorWidget colour;
    QSignalSpy colourSpy(&colour, &QCfgColorWidget::colorConfig);
    act(&colour, QStringLiteral("click:offsRBtnPl"));
    QCOMPARE(colourSpy.takeFirst(), (QVariantList{0, 3, 255}));
    act(&colour, QStringLiteral("click:offsLockBtn"));
    act(&colour, QStringLiteral("click:offsGBtnPl"));
    QCOMPARE(colourSpy.takeFirst(), (QVariantList{0, -2, 255}));
    QCOMPARE(colour.pedestal(0), 255);
    QCOMPARE(colour.pedestal(2), 255);

    // Motion trigger: the detection mode wraps, the level clamps and sends.
    QCfgMTAEWidget mtae;
    QSignalSpy mtSpy(&mtae, &QCfgMTAEWidget::mtaeConfig);
    mtae.setMode(0);
    act(&mtae, QStringLiteral("click:cfg1BtnPl")); // 0 -> 1
    act(&mtae, QStringLiteral("click:cfg1BtnMi")); // 1 -> 4
    QCOMPARE(mtSpy.last().at(3).toInt(), 4);
    act(&mtae, QStringLiteral("click:cfg2BtnMi"));
    QCOMPARE(mtSpy.last(), (QVariantList{false, 0, 0, 4, 10}));
    act(&mtae, QStringLiteral("click:posBtnLft"));
    QCOMPARE(mtSpy.last(), (QVariantList{false, 1, 0, -1, 0}));
    act(&mtae, QStringLiteral("click:sizeBtnDn"));
    QCOMPARE(mtSpy.last(), (QVariantList{false, 2, 0, 0, 1}));
    QCOMPARE(QCfgMTAEWidget::motionLevelIndex(55), 9);
    QCOMPARE(QCfgMTAEWidget::motionLevelIndex(401), 19);
    QCOMPARE(QCfgMTAEWidget::motionLevelIndex(10), 0);

    // Paint: a threshold step past the end is stored silently.
    QCfgPntWidget paint;
    QSignalSpy paintSpy(&paint, &QCfgPntWidget::paintConfig);
    paint.setValue(2, 1020);
    act(&paint, QStringLiteral("click:level2BtnPl"));
    QCOMPARE(paintSpy.count(), 0);
    QCOMPARE(paint.threshold(), 1023);
    QCOMPARE(captionText(&paint, "level2Lbl"), QStringLiteral("Threshold\n1020"));
    paint.setValue(0, 55);
    QCOMPARE(captionText(&paint, "gammaLbl"), QStringLiteral("Gamma 1\n5.5"));
    QCOMPARE(child<QSlider>(&paint, "gammaSlider")->value(), 40);

    // Options: deflicker is skipped at 30, 25 and 24 Hz.
    QCfgOptWidget options;
    QSignalSpy optSpy(&options, &QCfgOptWidget::optConfig);
    act(&options, QStringLiteral("click:sdiBtn4"));
    act(&options, QStringLiteral("click:denoiseBtn"));
    act(&options, QStringLiteral("click:denoiseBtn"));
    QCOMPARE(options.noiseState(), 0);
    QCOMPARE(optSpy.last(), (QVariantList{3, 0}));
    act(&options, QStringLiteral("click:sdiBtn1"));
    act(&options, QStringLiteral("click:denoiseBtn"));
    act(&options, QStringLiteral("click:denoiseBtn"));
    QCOMPARE(options.noiseState(), 2);
    // Choosing 30 Hz turns deflicker off without a signal of its own.
    optSpy.clear();
    act(&options, QStringLiteral("click:sdiBtn3"));
    QCOMPARE(optSpy.count(), 1);
    QCOMPARE(options.noiseState(), 0);

    // Sync: with a hub and two cameras the hub's serial and phase show, the
    // switch synchronises through the hub, and the phase stops at its ends.
    QCfgSInWidget sync;
    QSignalSpy syncSpy(&sync, &QCfgSInWidget::syncinConfig);
    SyncPageState hub;
    hub.cameraCount = 2;
    hub.hubPresent = 1;
    hub.hubSerial = 12345678;
    sync.loadFromCamera(nullptr, hub);
    QCOMPARE(captionText(&sync, "hubLbl"), QStringLiteral("Detected Lynhub s/n: Q4-1234-5678"));
    QVERIFY(child<QWidget>(&sync, "phaseBtnPl")->isVisibleTo(&sync));
    QCOMPARE(child<QAbstractButton>(&sync, "siBtnMulti")->text(), QStringLiteral("Lynhub Synchronized"));
    act(&sync, QStringLiteral("click:siBtnMulti"));
    QCOMPARE(syncSpy.takeFirst(), (QVariantList{2, 8}));
    act(&sync, QStringLiteral("click:siBtnMulti"));
    QCOMPARE(syncSpy.takeFirst(), (QVariantList{2, 0}));
    QVERIFY(!child<QWidget>(&sync, "roiBtn1")->isEnabled());
    act(&sync, QStringLiteral("click:phaseBtnMi"));
    QCOMPARE(syncSpy.count(), 0);
    act(&sync, QStringLiteral("click:phaseBtnPl"));
    QCOMPARE(syncSpy.takeFirst(), (QVariantList{1, 1}));
}

void tst_DovrelConfigPages::pageWrites_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<bool>("bothCameras");

    const QStringList none;
    // Record page: the camera memory holds (FRAME_CAP - 35) / 10 * 10 frames.
    QTest::newRow("record time minus") << 0 << QStringList{"38=@CAP", "39=@HALF"} << QStringList{"click:frmsBtnMi"}
                                       << QStringList{"38=@F490", "39=@P490"} << true;
    QTest::newRow("pre-trigger plus") << 0 << QStringList{"38=@CAP", "39=@HALF"} << QStringList{"click:ptrgBtnPl"}
                                      << QStringList{"39=@Q"} << true;
    QTest::newRow("shutter plus") << 0 << none << QStringList{"click:expBtnPl"} << QStringList{"1=@E"} << false;
    // Paint: gamma in tenths, threshold in steps of 8, gain by its button.
    QTest::newRow("gamma 1 plus") << 1 << QStringList{"124=10", "97=0"} << QStringList{"click:gammaBtnPl"}
                                  << QStringList{"124=11"} << false;
    QTest::newRow("gamma 2 page step") << 1 << QStringList{"37=10", "97=0"} << QStringList{"step:gamma2Slider:3"}
                                       << QStringList{"37=14"} << false;
    QTest::newRow("threshold minus") << 1 << QStringList{"123=384", "97=0"} << QStringList{"click:level2BtnMi"}
                                     << QStringList{"123=376"} << false;
    QTest::newRow("gain +6dB") << 1 << QStringList{"0=0"} << QStringList{"click:gainBtn3"} << QStringList{"0=2"}
                               << false;
    // Second paint: raw values.
    QTest::newRow("sharpen plus") << 2 << QStringList{"55=1"} << QStringList{"click:sharpBtnPl"}
                                  << QStringList{"55=2"} << false;
    QTest::newRow("brightness drag") << 2 << QStringList{"56=25"} << QStringList{"drag:brightSlider:40"}
                                     << QStringList{"56=40"} << false;
    QTest::newRow("saturation to max") << 2 << QStringList{"59=10"} << QStringList{"step:saturSlider:6"}
                                       << QStringList{"59=20"} << false;
    // The wheel and the keys move a handle as a step does: each move is sent
    // once, from where the handle stood (a wheel notch is three lines).
    QTest::newRow("gamma 2 wheel") << 1 << QStringList{"37=10", "97=0"} << QStringList{"wheel:gamma2Slider:1"}
                                   << QStringList{"37=13"} << false;
    QTest::newRow("threshold wheel back") << 1 << QStringList{"123=384", "97=0"}
                                          << QStringList{"wheel:level2Slider:-1"} << QStringList{"123=381"}
                                          << false;
    QTest::newRow("brightness wheel then step") << 2 << QStringList{"56=25"}
                                                << QStringList{"wheel:brightSlider:1", "step:brightSlider:1"}
                                                << QStringList{"56=28", "56=29"} << false;
    QTest::newRow("contrast keys") << 2 << QStringList{"57=10"}
                                   << QStringList{"key:contrSlider:Right", "key:contrSlider:PageDown",
                                                  "key:contrSlider:End", "key:contrSlider:Home"}
                                   << QStringList{"57=11", "57=9", "57=20", "57=0"} << false;
    // Colour: gains and pedestals in hundredths, steps of 5 that wrap.
    QTest::newRow("red gain minus wraps") << 3 << QStringList{"143=10"} << QStringList{"click:gainRBtnMi"}
                                          << QStringList{"143=300"} << false;
    QTest::newRow("blue pedestal plus") << 3 << QStringList{"148=250"} << QStringList{"click:offsBBtnPl"}
                                        << QStringList{"148=255"} << false;
    QTest::newRow("locked pedestals") << 3 << QStringList{"146=250", "147=250", "148=250"}
                                      << QStringList{"click:offsLockBtn", "click:offsGBtnPl", "click:offsLockBtn"}
                                      << QStringList{"146=255", "147=255", "148=255"} << false;
    QTest::newRow("reset colour") << 3 << QStringList{"143=150", "146=300"} << QStringList{"click:btnReset"}
                                  << QStringList{"143=100", "146=250", "144=100", "147=250", "145=100", "148=250"}
                                  << false;
    // Motion trigger: OFF -> SET -> ON; only ON writes the detection mode.
    // Choosing white balance starts from the identity colour matrix.
    QTest::newRow("white balance reset")
        << 3 << QStringList{"60=70000", "61=300", "62=0", "63=0", "64=60000", "65=0", "66=0", "67=20", "68=80000"}
        << QStringList{"click:btnWBSelect"}
        << QStringList{"60=65536", "61=0", "62=0", "63=0", "64=65536", "65=0", "66=0", "67=0", "68=65536"} << false;
    QTest::newRow("motion trigger on") << 5 << QStringList{"70=0", "71=50", "77=0"}
                                       << QStringList{"click:btnOnOff", "click:btnOnOff"}
                                       << QStringList{"70=0", "71=50", "70=4", "71=50"} << false;
    QTest::newRow("motion level plus") << 5 << QStringList{"70=0", "71=50", "77=0"}
                                       << QStringList{"click:cfg2BtnPl"} << QStringList{"70=0", "71=60"} << false;
    QTest::newRow("auto exposure on") << 6 << QStringList{"70=0", "77=0", "82=100", "83=3"}
                                      << QStringList{"click:btnOnOff"} << QStringList{"82=100", "83=3", "77=1"}
                                      << false;
    // Options: 50 Hz on a 480-line sensor is the 720-line mode 6.
    QTest::newRow("sdi 50 Hz") << 8 << QStringList{"34=0", "149=0"} << QStringList{"click:sdiBtn2"}
                               << QStringList{"34=6"} << false;
    QTest::newRow("deflicker") << 8 << QStringList{"34=1", "149=0", "54=0"} << QStringList{"click:denoiseBtn"}
                               << QStringList{"54=16", "149=0"} << false;
    QTest::newRow("overlay") << 8 << QStringList{"99=0"} << QStringList{"click:sdiBtnOverlay"}
                             << QStringList{"99=1"} << false;
    QTest::newRow("image flip") << 8 << QStringList{"96=0"} << QStringList{"click:flipBtn"} << QStringList{"96=1"}
                                << false;
    // Lens: relative focus, absolute iris and zoom.
    QTest::newRow("focus nudge") << 9 << none << QStringList{"click:focusBtnPl"} << QStringList{"153=5"} << false;
    QTest::newRow("iris plus") << 9 << QStringList{"137=560"} << QStringList{"click:irisBtnPl"}
                               << QStringList{"137=570"} << false;
    QTest::newRow("zoom minus") << 9 << QStringList{"142=35"} << QStringList{"click:zoomBtnMi"}
                                << QStringList{"142=34"} << false;
    QTest::newRow("iris wheel") << 9 << QStringList{"137=560"} << QStringList{"wheel:irisSld:1"}
                                << QStringList{"137=563"} << false;
    QTest::newRow("zoom wheel back") << 9 << QStringList{"142=35"} << QStringList{"wheel:zoomSld:-1"}
                                     << QStringList{"142=32"} << false;
    QTest::newRow("deflicker threshold wheel") << 8 << QStringList{"151=40"} << QStringList{"wheel:denoiseSld:1"}
                                               << QStringList{"151=43"} << false;
    // Sync-in: the choice goes to parameter 5 of the current camera, with
    // the time-code input (19) off for these modes; the camera takes both.
    QTest::newRow("sync-in edge high") << 7 << QStringList{"5=0"} << QStringList{"click:siBtn2", "click:siBtn1"}
                                       << QStringList{"5=1", "19=0", "5=0", "19=0"} << false;
}

void tst_DovrelConfigPages::pageWrites()
{
    QFETCH(int, page);
    QFETCH(QStringList, setup);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, writes);
    QFETCH(bool, bothCameras);

    CamDevice* cam = camera(0);
    const qint64 cap = (qint64(cam->parameter(ZQP_FRAME_CAP)) - 35) / 10 * 10;
    setup.replaceInStrings(QStringLiteral("@CAP"), QString::number(cap));
    setup.replaceInStrings(QStringLiteral("@HALF"), QString::number(cap / 2));
    setParameters(cam, setup);
    if (bothCameras)
        setParameters(camera(1), setup);
    m_window->refreshPages();
    showPage(page);
    m_trace[0].take();
    m_trace[1].take();

    // Values that follow from the camera's memory and timing.
    const qint64 framesNow = cam->parameter(ZQP_FRAMES);
    const qint64 reference = cam->parameter(ZQP_EXPOSURE_MAX) / 1000;
    const int angle = cam->shutterAngleTenths() / 10;
    for (QString& w : writes) {
        if (w.contains(QLatin1String("@F490")))
            w.replace(QLatin1String("@F490"), QString::number(cap * 490 / 500));
        if (w.contains(QLatin1String("@P490")))
            w.replace(QLatin1String("@P490"), QString::number(cap * 490 / 500 * 250 / 500));
        if (w.contains(QLatin1String("@Q")))
            w.replace(QLatin1String("@Q"), QString::number(framesNow * 260 / 500));
        if (w.contains(QLatin1String("@E")))
            w.replace(QLatin1String("@E"), QString::number(reference * (angle + 1) / 360 * 1000));
    }

    QWidget* shownPage = host()->pageWidget(page);
    for (const QString& a : actions)
        act(shownPage, a);

    bool committed = false;
    QCOMPARE(writesOf(m_trace[0].take(), writes, &committed), writes);
    QVERIFY2(committed, "the writes were committed");
    const QStringList other = writesOf(m_trace[1].take(), writes, &committed);
    if (bothCameras) {
        QCOMPARE(other, writes);
        QVERIFY(committed);
    } else {
        QVERIFY2(other.isEmpty(), qPrintable(other.join(QLatin1Char(' '))));
    }
}

void tst_DovrelConfigPages::cameraValuesReachControls()
{
    CamDevice* cam = camera(0);
    setParameters(cam, {"124=25", "37=7", "123=511", "0=1", "97=0", "56=0", "57=10", "55=7", "59=20", "143=120",
                        "146=0", "70=2", "71=55", "77=0", "99=1", "96=1", "151=40", "149=0", "54=1"});
    m_window->refreshPages();
    QCfgPntWidget* paint = host()->paintPage();
    QCOMPARE(captionText(paint, "gammaLbl"), QStringLiteral("Gamma 1\n2.5"));
    QCOMPARE(captionText(paint, "gamma2Lbl"), QStringLiteral("Gamma 2\n0.7"));
    QCOMPARE(captionText(paint, "level2Lbl"), QStringLiteral("Threshold\n511"));
    QVERIFY(child<QAbstractButton>(paint, "gainBtn2")->isChecked());
    QVERIFY(child<QWidget>(paint, "gainBtn4")->isHidden()); // not the SDI model
    QCfgPnt2Widget* paint2 = host()->paint2Page();
    QCOMPARE(captionText(paint2, "brightLbl"), QStringLiteral("Brightness\n-0.25"));
    QCOMPARE(captionText(paint2, "contrLbl"), QStringLiteral("Contrast\n1.00"));
    QCOMPARE(captionText(paint2, "sharpLbl"), QStringLiteral("Sharpen\n0.7"));
    QCOMPARE(captionText(paint2, "saturLbl"), QStringLiteral("Saturation\n2.0"));
    QCfgColorWidget* colour = host()->colorPage();
    QCOMPARE(captionText(colour, "gainRLblVal"), QStringLiteral("Gain\n1.20"));
    QCOMPARE(captionText(colour, "offsRLblVal"), QStringLiteral("Pedestal\n-2.50"));
    QVERIFY(!colour->isWhiteBalanceTarget());
    QCfgMTAEWidget* mtae = host()->mtaePage();
    QCOMPARE(mtae->motionTriggerState(), 2);
    QCOMPARE(mtae->detectionMode(), 2);
    QCOMPARE(mtae->levelIndex(), 9); // 55 -> 60
    QVERIFY(m_window->motionTriggerFrame()->isVisibleTo(m_window->imageWidget()));
    QCfgOptWidget* options = host()->optionsPage();
    QVERIFY(child<QAbstractButton>(options, "sdiBtnOverlay")->isChecked());
    QVERIFY(child<QAbstractButton>(options, "flipBtn")->isChecked());
    QCOMPARE(options->noiseState(), 1);
    QCOMPARE(options->threshold(), 40);
    // Gamma rows go grey while another table is chosen.
    setParameters(cam, {"97=8", "70=0"});
    m_window->refreshPages();
    QVERIFY(!child<QWidget>(paint, "gammaSlider")->isEnabled());
    QVERIFY(child<QAbstractButton>(host()->lutPage(), "btnLutB")->isChecked());
    QVERIFY(!m_window->motionTriggerFrame()->isVisibleTo(m_window->imageWidget()));
    setParameters(cam, {"97=0"});
    m_window->refreshPages();

    // The lens: iris and zoom from the camera.
    QCfgLensWidget* lens = host()->lensPage();
    QCOMPARE(lens->camera(), cam);
    QVERIFY(lens->isPolling());
    QVERIFY(captionText(lens, "irisLblVal").startsWith(QStringLiteral("Iris:")));
    QVERIFY(captionText(lens, "zoomLblVal").contains(QStringLiteral(" mm")));
}

void tst_DovrelConfigPages::recordRoundTrip()
{
    CamDevice* cam = camera(0);
    showPage(0);
    QCfgRecWidget* rec = host()->recordPage();
    const qint64 cap = (qint64(cam->parameter(ZQP_FRAME_CAP)) - 35) / 10 * 10;
    // A record time of 30 % with a quarter before the trigger.
    const RecordPageState& s = rec->state();
    QCOMPARE(s.maxRecordFrames, int(cap));
    m_window->OnRecordConfiguration(2, 150, 125);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(qint64(camera(i)->parameter(ZQP_FRAMES)), cap * 150 / 500);
        QCOMPARE(qint64(camera(i)->parameter(ZQP_PRE_TRIG)), cap * 150 / 500 * 125 / 500);
    }
    // The settings are in the camera, not only in the host copy.
    QVERIFY(cam->readSettings() == 0);
    QCOMPARE(qint64(cam->parameter(ZQP_FRAMES)), cap * 150 / 500);
    m_window->refreshPages();
    const qint64 n = cap * 150 / 500;
    QCOMPARE(rec->state().timeShare, int(n * 500.0 / cap + 0.5));
    QCOMPARE(rec->state().preTriggerShare, int(n * 125 / 500 * 500.0 / n + 0.5));
    const int fps = rec->currentRate();
    QVERIFY(fps > 0);
    QCOMPARE(captionText(rec, "frmsLbl"),
             QStringLiteral("Time\n%1 s [%2]").arg(double(n) / fps, 0, 'f', 3).arg(n));
    QCOMPARE(child<QSlider>(rec, "frmsSlider")->value(), rec->state().timeShare);

    // A frame rate step writes the period to both cameras.
    m_trace[0].take();
    m_trace[1].take();
    const int index = rec->state().frameRateIndex;
    act(rec, index > 0 ? QStringLiteral("click:fpsBtnMi") : QStringLiteral("click:fpsBtnPl"));
    const int next = rec->state().frameRates[index > 0 ? index - 1 : index + 1];
    const QString period = QStringLiteral("17=%1").arg(int(1e9 / next + 0.5));
    bool committed = false;
    QCOMPARE(writesOf(m_trace[0].take(), {period}, &committed), QStringList{period});
    QVERIFY(committed);
    QCOMPARE(writesOf(m_trace[1].take(), {period}, &committed), QStringList{period});
    QCOMPARE(int(cam->frameRate()), next);

    // Silent bounds: nothing is sent.
    m_trace[0].take();
    rec->setFrameRateIndex(0);
    act(rec, QStringLiteral("click:fpsBtnMi"));
    QCOMPARE(writesOf(m_trace[0].take(), {"17=0"}, &committed), QStringList());
    // No rate at all (nothing under the camera's maximum): nothing divides by it.
    RecordPageState empty;
    empty.frameRateCount = 0;
    rec->setState(empty);
    act(rec, QStringLiteral("click:fpsBtnPl"));
    QCOMPARE(captionText(rec, "frmsLbl"), QStringLiteral("Time\n0.000 s [1000]"));
    m_window->OnRecordConfiguration(0, 0, 1);
    QCOMPARE(int(cam->frameRate()), next);
    m_window->refreshPages();
}

void tst_DovrelConfigPages::roiFrameDraggedOnTheView()
{
    CamDevice* cam = camera(0);
    setParameters(cam, {"70=0", "77=0"});
    m_window->refreshPages();
    showPage(5);
    QCfgMTAEWidget* mtae = host()->mtaePage();
    act(mtae, QStringLiteral("click:btnOnOff")); // SET: the frame shows
    QRoiFrame* frame = m_window->motionTriggerFrame();
    QTRY_VERIFY(frame->isVisible());
    uint32_t x0 = 0, y0 = 0, w0 = 0, h0 = 0;
    cam->motionTriggerRoi(x0, y0, w0, h0);

    // The arrow buttons move it by 32 pixels across and 8 down.
    m_trace[0].take();
    act(mtae, QStringLiteral("click:posBtnDn"));
    uint32_t x = 0, y = 0, w = 0, h = 0;
    cam->motionTriggerRoi(x, y, w, h);
    QVERIFY2(y > y0 || y0 + h0 >= 480, "moved down");
    QVERIFY(m_trace[0].take().contains(QStringLiteral("commit")));

    // Dragged by the mouse on the picture it lands in the camera on release.
    QImageWidget* view = m_window->imageWidget();
    QVERIFY(view->width() > 0);
    frame->setRoiInImage(0, 0, int(w), int(h), 640, 480);
    const QPoint start = frame->geometry().topLeft() + QPoint(4, 4);
    const QPoint end = start + QPoint(view->width() / 3, 0);
    QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QMouseEvent move(QEvent::MouseMove, frame->mapFromParent(end), frame->mapToGlobal(frame->mapFromParent(end)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
    QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, frame->mapFromGlobal(view->mapToGlobal(end)));
    cam->motionTriggerRoi(x, y, w, h);
    QVERIFY2(x > 0, qPrintable(QString::number(x)));
    QCOMPARE(int(x), frame->roi().x());
    // Back to OFF.
    act(mtae, QStringLiteral("click:btnOnOff"));
    act(mtae, QStringLiteral("click:btnOnOff"));
    QCOMPARE(cam->parameter(ZQP_MT_CFG), 0u);
    QVERIFY(!frame->isVisible());
}

void tst_DovrelConfigPages::roiPresetChangesTheCamera()
{
    CamDevice* cam = camera(0);
    showPage(7);
    QCfgSInWidget* sync = host()->syncInPage();
    // 640 x 480 sensor: the 640 x 480 preset (index 4) is the full sensor.
    QVERIFY(child<QAbstractButton>(sync, "roiBtn5")->isChecked());
    QCOMPARE(child<QAbstractButton>(sync, "roiBtn7")->text(), QStringLiteral("320x240"));
    QVERIFY(!child<QWidget>(sync, "roiBtn8")->isEnabled());
    // Two cameras, no hub: only the master/slave switch shows.
    QVERIFY(child<QWidget>(sync, "siBtnMulti")->isVisibleTo(sync));
    QCOMPARE(child<QAbstractButton>(sync, "siBtnMulti")->text(), QStringLiteral("Master/Slave Synchronized"));
    QVERIFY(!child<QWidget>(sync, "hubLbl")->isVisibleTo(sync));

    m_trace[0].take();
    act(sync, QStringLiteral("click:roiBtn7"));
    // The frame period goes to the camera once.
    const QStringList periods = m_trace[0].take().filter(QRegularExpression(QStringLiteral("^17=")));
    QCOMPARE(periods.size(), 1);
    uint32_t x = 0, y = 0, w = 0, h = 0;
    cam->roi(x, y, w, h);
    QCOMPARE(w, 320u);
    QCOMPARE(h, 240u);
    QCOMPARE(x, 160u);
    QCOMPARE(y, 120u);
    // The video mode follows the height, the frame rate a multiple of the SDI rate.
    QCOMPARE(cam->parameter(ZQP_VIDEO_MODE) / 5, 1u);
    const uint32_t step = QList<uint32_t>{60, 50, 30, 25, 24}[int(cam->parameter(ZQP_VIDEO_MODE) % 5)];
    QCOMPARE(cam->frameRate() % step, 0u);
    QVERIFY(child<QAbstractButton>(sync, "roiBtn7")->isChecked());
    QCOMPARE(m_window->shownImageSize().isValid(), true);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isArmed() || m_window->cameraState() == 3, 5000);

    act(sync, QStringLiteral("click:roiBtn5"));
    cam->roi(x, y, w, h);
    QCOMPARE(w, 640u);
    QCOMPARE(h, 480u);

    // A preset larger than the sensor: the camera takes the whole sensor,
    // and that is the preset shown, not the one asked for.
    act(sync, QStringLiteral("click:roiBtn1"));
    cam->roi(x, y, w, h);
    QCOMPARE(w, 640u);
    QVERIFY(!child<QAbstractButton>(sync, "roiBtn1")->isChecked());
    QVERIFY(child<QAbstractButton>(sync, "roiBtn5")->isChecked());
    // A region that is no preset: none is shown as taken.
    setParameters(cam, {"15=448"});
    m_window->refreshPages();
    for (int i = 1; i <= 8; ++i)
        QVERIFY(!child<QAbstractButton>(sync, qPrintable(QStringLiteral("roiBtn%1").arg(i)))->isChecked());
    setParameters(cam, {"15=640"});
    m_window->refreshPages();
}

void tst_DovrelConfigPages::lutChoiceAndUserCurve()
{
    CamDevice* cam = camera(0);
    setParameters(cam, {"97=0"});
    m_window->refreshPages();
    showPage(4);
    QCfgLutWidget* lut = host()->lutPage();
    QVERIFY(lut->lutSet());
    m_trace[0].take();
    act(lut, QStringLiteral("click:btnLutD"));
    QCOMPARE(cam->parameter(ZQP_LUT), 10u);
    QCOMPARE(cam->parameter(ZQP_GAMMA), 10u);
    QCOMPARE(cam->parameter(ZQP_GAMMA1), 10u);
    QVERIFY(!child<QWidget>(host()->paintPage(), "gammaSlider")->isEnabled());
    QVERIFY(!lut->curveEditor()->isEditable());
    bool committed = false;
    QCOMPARE(writesOf(m_trace[0].take(), {"97=10"}, &committed), QStringList{"97=10"});
    QVERIFY(committed);

    // The user table: a dragged point goes to the camera as packed points.
    act(lut, QStringLiteral("click:btnLutUsr"));
    QVERIFY(lut->curveEditor()->isEditable());
    QCOMPARE(lut->curveEditor()->pointCount(), LutSet::kPoints);
    m_trace[0].take();
    emit lut->curveEditor()->pointChanged(2, 40, 55);
    QCOMPARE(lut->lutSet()->curve(LutSet::kUserSlot)[2], 40u);
    QCOMPARE(lut->lutSet()->curve(LutSet::kUserSlot)[LutSet::kPoints + 2], 55u);
    uint32_t packed[3] = {};
    packLutPoints(lut->lutSet()->curve(LutSet::kUserSlot), packed);
    QCOMPARE(cam->parameter(ZQP_LUT_POINTS2), packed[1]);

    act(lut, QStringLiteral("click:btnLutOff"));
    QCOMPARE(cam->parameter(ZQP_LUT), 0u);
    QVERIFY(child<QWidget>(host()->paintPage(), "gammaSlider")->isEnabled());
    QCOMPARE(lut->curveEditor()->pointCount(), 0);
}

void tst_DovrelConfigPages::windowOptions()
{
    showPage(8);
    QCfgOptWidget* options = host()->optionsPage();
    // "SDI playback and Rearm" needs the SDI camera; others keep "Pause".
    QVERIFY(!child<QWidget>(options, "pbBtn2")->isEnabled());
    m_window->OnOptionConfiguration(5, 1);
    QCOMPARE(m_window->afterAcqOption(), 0);
    act(options, QStringLiteral("click:pbBtn4"));
    QCOMPARE(m_window->afterAcqOption(), 3);
    QCOMPARE(dvApp->afterAcqOption(), 3);
    act(options, QStringLiteral("click:pbBtn1"));
    QCOMPARE(m_window->afterAcqOption(), 0);
    // The centre line is the window's, not the camera's.
    act(options, QStringLiteral("click:cntlBtn"));
    QVERIFY(m_window->isMarkerLineShown());
    m_window->refreshPages();
    QVERIFY(child<QAbstractButton>(options, "cntlBtn")->isChecked());
    act(options, QStringLiteral("click:cntlBtn"));
    QVERIFY(!m_window->isMarkerLineShown());
}

void tst_DovrelConfigPages::whiteBalancePickedInThePicture()
{
    CamDevice* cam = camera(0);
    showPage(3);
    QCfgColorWidget* colour = host()->colorPage();
    // A live picture that came after the last arming.
    const int shown = m_window->shownFrameCount();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->shownFrameCount() > shown + 1, 5000);
    m_trace[0].take();
    // White-balance mode resets the matrix; the target makes the cursor a cross.
    act(colour, QStringLiteral("click:btnWBSelect"));
    QVERIFY(colour->isWhiteBalanceMode());
    bool committed = false;
    const QStringList identity{"60=65536", "61=0", "62=0", "63=0", "64=65536", "65=0", "66=0", "67=0", "68=65536"};
    QCOMPARE(writesOf(m_trace[0].take(), identity, &committed), identity);
    QVERIFY(committed);
    act(colour, QStringLiteral("click:btnWBSet"));
    QVERIFY(colour->isWhiteBalanceTarget());
    QCOMPARE(m_window->cursor().shape(), Qt::CrossCursor);

    // The pick measures the developed picture: the earlier rows' brightness 0
    // and red pedestal would crush the spot to black, which has no white point.
    setParameters(cam, {"58=7", "59=12", "56=25", "146=250"});
    QImageWidget* picture = m_window->imageWidget();
    QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
    QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
    const QStringList trace = m_trace[0].take();
    QVERIFY(trace.contains(QStringLiteral("58=180")));
    QCOMPARE(cam->parameter(ZQP_HUE), 7u);
    QCOMPARE(cam->parameter(ZQP_SATURATION), 12u);
    // The three gains bring the channel means to the largest one.
    QVERIFY(cam->parameter(ZQP_WB_11) >= 65536u && cam->parameter(ZQP_WB_22) >= 65536u &&
            cam->parameter(ZQP_WB_33) >= 65536u);
    QVERIFY(cam->parameter(ZQP_WB_11) + cam->parameter(ZQP_WB_22) + cam->parameter(ZQP_WB_33) > 3u * 65536u);
    QVERIFY(trace.last() == QLatin1String("commit"));
    QVERIFY(!colour->isWhiteBalanceTarget());
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    act(colour, QStringLiteral("click:btnWBSelect"));
    QVERIFY(!colour->isWhiteBalanceMode());
}

void tst_DovrelConfigPages::pagesFollowTheSelectedCamera()
{
    setParameters(camera(0), {"56=10"});
    setParameters(camera(1), {"56=40"});
    m_window->refreshPages();
    showPage(2);
    QCfgPnt2Widget* paint2 = host()->paint2Page();
    QCOMPARE(paint2->value(1), 10);
    m_window->selectCamera(true);
    QCOMPARE(m_window->cameraManager().currentCamera(), 1);
    QCOMPARE(paint2->value(1), 40);
    QCOMPARE(host()->page(), 2);
    QVERIFY(paint2->isVisible());
    // A change now reaches the second camera only.
    m_trace[0].take();
    m_trace[1].take();
    act(paint2, QStringLiteral("click:brightBtnPl"));
    bool committed = false;
    QCOMPARE(writesOf(m_trace[1].take(), {"56=41"}, &committed), QStringList{"56=41"});
    QVERIFY(writesOf(m_trace[0].take(), {"56=41"}, &committed).isEmpty());
    QCOMPARE(host()->lensPage()->camera(), camera(1));
    m_window->selectCamera(true);
    QCOMPARE(paint2->value(1), 10);
}

void tst_DovrelConfigPages::refusedWriteIsShown()
{
    CamDevice* cam = camera(0);
    // A value beyond the camera's range is held to it before it is written.
    m_window->OnPaint2Configuration(3, 1000);
    QCOMPARE(cam->parameter(ZQP_SATURATION), cam->parameterMax(ZQP_SATURATION));
    m_window->OnLensConfiguration(1, -20);
    QCOMPARE(cam->parameter(ZQP_LENS_IRIS), cam->parameterMin(ZQP_LENS_IRIS));
    QVERIFY(!m_window->statusLabelText().contains(QStringLiteral("did not accept")));

    // A camera that no longer takes writes: the status says so and the page
    // shows what the camera holds, not the value it asked for.
    m_window->selectCamera(true);
    CamDevice* lost = camera(1);
    setParameters(lost, {"55=3"});
    m_window->refreshPages();
    showPage(2);
    QCfgPnt2Widget* paint2 = host()->paint2Page();
    QCOMPARE(paint2->value(0), 3);
    QCOMPARE(ZqClose(lost->sdkHandle()), 0);
    act(paint2, QStringLiteral("click:sharpBtnPl"));
    QCOMPARE(m_window->statusLabelText(), QStringLiteral("The camera did not accept the setting."));
    QVERIFY(paint2->value(0) != 4);
}

// Every page's slot holds what it writes to the range the camera reports,
// also where the write goes through a camera helper (frame period, colour
// matrix, regions): "min" and "max" stand for the camera's bounds.
void tst_DovrelConfigPages::rangeLimitedWrites_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("record: frame rate past the camera's") << "record" << QVariantList{0, 1000000, 1} << 17 << "min";
    QTest::newRow("paint: gamma 2") << "paint" << QVariantList{1, 99} << 37 << "max";
    QTest::newRow("paint: gamma 1") << "paint" << QVariantList{0, 0} << 124 << "min";
    QTest::newRow("paint: threshold") << "paint" << QVariantList{2, 5000} << 123 << "max";
    QTest::newRow("paint 2: saturation") << "paint2" << QVariantList{3, 1000} << 59 << "max";
    QTest::newRow("paint 2: brightness below 0") << "paint2" << QVariantList{1, -5} << 56 << "min";
    QTest::newRow("colour: red gain") << "colour" << QVariantList{0, 0, 1000} << 143 << "max";
    QTest::newRow("colour: locked pedestals") << "colour" << QVariantList{0, -2, 9999} << 147 << "max";
    QTest::newRow("colour: blue pedestal") << "colour" << QVariantList{0, 5, 9999} << 148 << "max";
    QTest::newRow("look-up table past the last") << "lut" << QVariantList{50} << 97 << "max";
    QTest::newRow("motion trigger: mode") << "mtae" << QVariantList{false, 0, 2, 9, 5000} << 70 << "max";
    QTest::newRow("motion trigger: level") << "mtae" << QVariantList{false, 0, 2, 9, 5000} << 71 << "max";
    QTest::newRow("auto exposure: target") << "mtae" << QVariantList{true, 0, 0, 1000, 99} << 82 << "max";
    QTest::newRow("auto exposure: speed") << "mtae" << QVariantList{true, 0, 0, 0, 0} << 83 << "min";
    QTest::newRow("sync in past the last choice") << "sync" << QVariantList{0, 99} << 5 << "4";
    QTest::newRow("options: threshold") << "options" << QVariantList{4, 500} << 151 << "max";
    QTest::newRow("lens: iris") << "lens" << QVariantList{1, 99999} << 137 << "max";
    QTest::newRow("lens: zoom") << "lens" << QVariantList{2, 1} << 142 << "min";
}

void tst_DovrelConfigPages::rangeLimitedWrites()
{
    QFETCH(QString, slot);
    QFETCH(QVariantList, args);
    QFETCH(int, id);
    QFETCH(QString, expected);
    CamDevice* cam = camera(0);
    m_window->setStatusText(QString());
    const uint32_t period = cam->parameter(ZQP_PERIOD), exposure = cam->parameter(ZQP_EXPOSURE);
    auto i = [&args](int k) { return args.at(k).toInt(); };
    if (slot == QLatin1String("record"))
        m_window->OnRecordConfiguration(i(0), i(1), i(2));
    else if (slot == QLatin1String("paint"))
        m_window->OnPaintConfiguration(i(0), i(1));
    else if (slot == QLatin1String("paint2"))
        m_window->OnPaint2Configuration(i(0), i(1));
    else if (slot == QLatin1String("colour"))
        m_window->OnColorConfiguration(i(0), i(1), i(2));
    else if (slot == QLatin1String("lut"))
        m_window->OnLutConfiguration(i(0));
    else if (slot == QLatin1String("mtae"))
        m_window->OnMTAEConfiguration(args.at(0).toBool(), i(1), i(2), i(3), i(4));
    else if (slot == QLatin1String("sync"))
        m_window->OnSyncInConfiguration(i(0), i(1));
    else if (slot == QLatin1String("options"))
        m_window->OnOptionConfiguration(i(0), i(1));
    else if (slot == QLatin1String("lens"))
        m_window->OnLensConfiguration(i(0), i(1));
    const uint32_t bound = expected == QLatin1String("min")   ? cam->parameterMin(uint32_t(id))
                           : expected == QLatin1String("max") ? cam->parameterMax(uint32_t(id))
                                                              : expected.toUInt();
    QCOMPARE(cam->parameter(uint32_t(id)), bound);
    QVERIFY(!m_window->statusLabelText().contains(QStringLiteral("did not accept")));
    // What other rows and tests start from.
    setParameters(cam, {QStringLiteral("17=%1").arg(period), QStringLiteral("1=%1").arg(exposure), "97=0", "5=0"});
    cam->refreshSettings();
    m_window->refreshPages();
}

void tst_DovrelConfigPages::screenshots()
{
    const QString folder = screenshotFolder(QStringLiteral("dovrel-config"));
    m_window->refreshPages();
    for (int n = 0; n < QConfigSelToolbar::kPageCount; ++n) {
        showPage(n);
        QCoreApplication::processEvents();
        const QImage shot = m_window->grab().toImage();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QStringLiteral("%1/page%2.png").arg(folder).arg(n)));
    }
    showPage(0);
}

void tst_DovrelConfigPages::textsFitOnEveryPage()
{
    // At the window's own size nothing on a page may be cut: no control
    // reaches past the widget holding it, no text past its control.
    m_window->refreshPages();
    QStringList cut;
    for (int n = 0; n < QConfigSelToolbar::kPageCount; ++n) {
        showPage(n);
        QCoreApplication::processEvents();
        QWidget* page = host()->pageWidget(n);
        const QString where = QStringLiteral("page %1: ").arg(n);
        if (!QRect(QPoint(0, 0), host()->size()).contains(page->geometry()))
            cut << where + QStringLiteral("page past the host");
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(page) || w->isWindow())
                continue;
            const QString name = where + w->objectName();
            if (!QRect(QPoint(0, 0), w->parentWidget()->size()).contains(w->geometry()))
                cut << name + QStringLiteral(" past its parent");
            if (auto* button = qobject_cast<QPushButton*>(w); button && !button->text().isEmpty()) {
                QFont font = button->font();
                font.setBold(button->isCheckable()); // the checked look
                const QFontMetrics fm(font);
                // The text stays inside the style's padding; a pixel of it
                // on each side does not show.
                static const QRegularExpression own(QStringLiteral("padding: 0px (\\d+)px"));
                int padding = 16;
                for (auto it = own.globalMatch(button->styleSheet()); it.hasNext();)
                    padding = 2 * it.next().captured(1).toInt() + 2;
                for (const QString& line : button->text().split(QLatin1Char('\n')))
                    if (fm.horizontalAdvance(line) + padding > button->width())
                        cut << name + QStringLiteral(" text \"%1\" (%2) wider than its button (%3)")
                                          .arg(line)
                                          .arg(fm.horizontalAdvance(line))
                                          .arg(button->width());
                if (fm.height() * (button->text().count(QLatin1Char('\n')) + 1) > button->height())
                    cut << name + QStringLiteral(" text taller than its button");
            }
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
                const QString c = cutCaption(label);
                if (!c.isEmpty())
                    cut << name + c;
            }
        }
    }
    showPage(0);
    for (const QString& c : cut)
        qWarning("%s", qPrintable(c));
    QVERIFY2(cut.isEmpty(), "texts are cut (listed above)");
}

void tst_DovrelConfigPages::shutterCaptionShowsWhole()
{
    // 60 fps (the 60 Hz video output) and a shutter dragged to 359º: the
    // longest exposure this rate shows.
    CamDevice* cam = camera(0);
    const QStringList before = {QStringLiteral("34=%1").arg(cam->parameter(ZQP_VIDEO_MODE)),
                                QStringLiteral("149=%1").arg(cam->parameter(ZQP_DEFLICKER)),
                                QStringLiteral("17=%1").arg(cam->parameter(ZQP_PERIOD)),
                                QStringLiteral("1=%1").arg(cam->parameter(ZQP_EXPOSURE))};
    setParameters(cam, {"34=0", "149=0"});
    cam->setFrameRate(60);
    m_window->refreshPages();
    showPage(0);
    QCfgRecWidget* rec = host()->recordPage();
    QCOMPARE(rec->currentRate(), 60);
    act(rec, QStringLiteral("drag:expSlider:359"));
    QCoreApplication::processEvents();
    QCOMPARE(captionText(rec, "expLbl"), QStringLiteral("Shutter\n359º [16620 us]"));
    QCOMPARE(cutCaption(child<QLabel>(rec, "expLbl")), QString());

    setParameters(cam, before);
    cam->refreshSettings();
    m_window->refreshPages();
}

void tst_DovrelConfigPages::closingDetachesPages()
{
    showPage(9);
    QCfgLensWidget* lens = host()->lensPage();
    QVERIFY(lens->camera());
    m_window->OnCloseCamera();
    QCOMPARE(m_window->cameraManager().cameraCount(), 0);
    QVERIFY(!lens->camera());
    QVERIFY(!lens->isPolling());
    QVERIFY(!host()->lutPage()->lutSet());
    // With no camera a page action reaches nothing.
    lens->poll();
    m_window->OnLensConfiguration(1, 560);
    m_window->OnRecordConfiguration(2, 500, 250);
}

// A camera that refuses one parameter of each page: the action shows the
// message and the page still shows what the camera holds, control for
// control (the page looks as it did before).
void tst_DovrelConfigPages::refusedWriteOnEveryPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("action");
    QTest::newRow("record: time") << 0 << "click:frmsBtnMi";
    QTest::newRow("record: exposure") << 0 << "click:expBtnPl";
    QTest::newRow("paint: gamma 1") << 1 << "click:gammaBtnPl";
    QTest::newRow("paint 2: sharpen") << 2 << "click:sharpBtnPl";
    QTest::newRow("colour: red gain") << 3 << "click:gainRBtnPl";
    QTest::newRow("look-up table") << 4 << "click:btnLutA";
    QTest::newRow("motion trigger: level") << 5 << "click:cfg2BtnPl";
    QTest::newRow("auto exposure: target") << 6 << "click:cfg1BtnPl";
    QTest::newRow("sync in") << 7 << "click:siBtn2";
    QTest::newRow("region of interest") << 7 << "click:roiBtn4";
    QTest::newRow("options: flip") << 8 << "click:flipBtn";
    QTest::newRow("lens: iris") << 9 << "click:irisBtnPl";
}

void tst_DovrelConfigPages::refusedWriteOnEveryPage()
{
    QFETCH(int, page);
    QFETCH(QString, action);
    if (!m_refusing) {
        // The pair goes; one camera comes whose firmware locks these ids.
        if (m_window) {
            m_window->close();
            delete m_window;
            m_window = nullptr;
        }
        QVERIFY(useSimulatedCameras(
            m_dir, "[Camera1]\nModel=27\nColor=1\nInterface=7\nSerial=1203450051\nWidth=640\nHeight=480\n"
                   "MemoryMB=512\nVideoOutput=1\nLens=0x3F\nPaint=1\n"
                   "RefusedParameters=1,38,39,124,55,143,97,71,82,5,15,96,137\n"));
        m_window = new MainWindow;
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->OnEnumerateCameras();
        QCOMPARE(m_window->tileCount(), 1);
        emit m_window->tile(0)->clicked();
        QCOMPARE(m_window->cameraManager().cameraCount(), 1);
        // Configuring the camera at open writes its sync input and exposure:
        // refused, and said so, though no page wrote.
        QCoreApplication::processEvents();
        QCOMPARE(m_window->statusLabelText(), QStringLiteral("The camera did not accept the setting."));
        m_refusing = true;
    }
    m_window->setStatusText(QString());
    m_window->refreshPages();
    showPage(page);
    QWidget* shown = host()->pageWidget(page);
    QCoreApplication::processEvents();
    const QImage before = shown->grab().toImage();
    QList<int> sliders;
    for (QSlider* s : shown->findChildren<QSlider*>())
        sliders << s->value();
    const QString captionBefore = page == 6 ? captionText(shown, "cfg1LblVal") : QString();
    // The exposure the camera runs with, as the SDK has it: locked, it never
    // changes, whichever page wrote.
    auto running = [this] {
        ZqSettings block = {};
        block.bytes[1] = 4; // size word 1024
        uint32_t v = 0;
        ZqReadSettings(camera(0)->sdkHandle(), &block);
        ZqGetParameter(camera(0)->sdkHandle(), &block, ZQP_EXPOSURE, &v);
        return v;
    };
    const uint32_t exposure = running();
    act(shown, action);
    QCoreApplication::processEvents();
    QCOMPARE(m_window->statusLabelText(), QStringLiteral("The camera did not accept the setting."));
    QCOMPARE(running(), exposure);
    QList<int> slidersAfter;
    for (QSlider* s : shown->findChildren<QSlider*>())
        slidersAfter << s->value();
    QCOMPARE(slidersAfter, sliders);
    if (page == 6) {
        // The measured luminance moves with every frame: the target is compared.
        QCOMPARE(host()->mtaePage()->reference(), int(camera(0)->parameter(ZQP_AE_REFERENCE)));
        QCOMPARE(captionText(shown, "cfg1LblVal"), captionBefore);
    } else {
        QVERIFY2(shown->grab().toImage() == before, "the page shows another value than the camera holds");
    }
}

// Camera A of the pad's simulated pair keeps fewer frames than the program
// asks for at open, yet more than the page's 100 % (its memory less the
// reserve): the page starts above the range of its record-time slider.
void tst_DovrelConfigPages::focusMovesOnlyWhileHeld()
{
    // The spring-loaded focus slider drives the focus while its handle is
    // held: the wheel, keys and a click beside the handle leave it in the
    // centre and send nothing.
    showPage(9);
    auto* focus = child<QSlider>(host()->lensPage(), "focusSld");
    QVERIFY(focus && focus->isEnabled());
    m_trace[0].take();
    turnWheel(focus, 1);
    QTest::keyClick(focus, Qt::Key_PageUp);
    QTest::keyClick(focus, Qt::Key_End);
    focus->triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(focus->value(), 0);
    QCOMPARE(focus->sliderPosition(), 0);
    bool committed = false;
    QCOMPARE(writesOf(m_trace[0].take(), {QStringLiteral("153=")}, &committed), QStringList());
    // Held off centre it still drives the focus.
    focus->setSliderDown(true);
    focus->setSliderPosition(40);
    QCOMPARE(focus->value(), 40);
    focus->setSliderDown(false);
}

void tst_DovrelConfigPages::recordLengthAboveThePage()
{
    if (m_window) {
        m_window->close();
        delete m_window;
        m_window = nullptr;
    }
    QFile ini(QStringLiteral(KXV_TEST_SOURCE_DIR "/../../scripts/sim/dovrel-cameras.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(useSimulatedCameras(m_dir, ini.readAll()));
    m_window = new MainWindow;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->OnEnumerateCameras();
    emit m_window->tile(0)->clicked();
    QCOMPARE(m_window->cameraManager().cameraCount(), 1);
    CamDevice* cam = camera(0);
    SdkTrace& trace = m_trace[0];
    trace.attach(cam, m_dir.filePath(QStringLiteral("traceA.txt")));
    showPage(0);
    QCfgRecWidget* rec = host()->recordPage();

    const qint64 held = cam->parameter(ZQP_FRAMES);
    const qint64 pageMax = (qint64(cam->parameter(ZQP_FRAME_CAP)) - 35) / 10 * 10;
    QVERIFY2(held > pageMax, "the camera holds more than the page's 100 %");
    const int fps = rec->currentRate();
    QVERIFY(fps > 0);
    auto shows = [rec, fps](const char* label, const char* caption, qint64 frames) {
        return captionText(rec, label) == QStringLiteral("%1\n%2 s [%3]")
                                               .arg(QLatin1String(caption))
                                               .arg(double(frames) / fps, 0, 'f', 3)
                                               .arg(frames);
    };
    const QStringList ids = {"38=", "39="};
    bool committed = false;
    auto writes = [&trace, &ids, &committed] { return writesOf(trace.take(), ids, &committed); };
    qint64 pre = cam->parameter(ZQP_PRE_TRIG);
    // The captions show what the camera holds, not frames worked back from
    // the rounded shares.
    QVERIFY(shows("frmsLbl", "Time", held));
    QVERIFY(shows("ptrgLbl", "Pre-Trigger", pre));

    // Time ">" can go no further than 100 %: nothing is written or shown.
    act(rec, QStringLiteral("click:frmsBtnPl"));
    QCOMPARE(writes(), QStringList());
    QCOMPARE(qint64(cam->parameter(ZQP_FRAMES)), held);
    QVERIFY(shows("frmsLbl", "Time", held));

    // A tap on a handle, pressed and let go where it stands, changes
    // nothing: the Time slider sits at its 100 %, below what the camera holds.
    for (const char* name : {"frmsSlider", "ptrgSlider"}) {
        auto* slider = child<QSlider>(rec, name);
        QSignalSpy released(slider, &QSlider::sliderReleased);
        tapHandle(slider);
        QCOMPARE(released.count(), 1);
        QCOMPARE(writes(), QStringList());
        QCOMPARE(qint64(cam->parameter(ZQP_FRAMES)), held);
        QCOMPARE(qint64(cam->parameter(ZQP_PRE_TRIG)), pre);
        QVERIFY(shows("frmsLbl", "Time", held));
        QVERIFY(shows("ptrgLbl", "Pre-Trigger", pre));
    }

    // Pre-trigger steps and drags keep the camera's record length.
    int share = int(pre * 500.0 / held + 0.5);
    act(rec, QStringLiteral("click:ptrgBtnPl"));
    pre = held * (share + 10) / 500;
    QCOMPARE(writes(), QStringList{QStringLiteral("39=%1").arg(pre)});
    QVERIFY(committed);
    QCOMPARE(qint64(cam->parameter(ZQP_FRAMES)), held);
    QVERIFY(shows("frmsLbl", "Time", held));
    QVERIFY(shows("ptrgLbl", "Pre-Trigger", pre));
    act(rec, QStringLiteral("drag:ptrgSlider:200"));
    pre = held * 200 / 500;
    QCOMPARE(writes(), QStringList{QStringLiteral("39=%1").arg(pre)});
    QCOMPARE(qint64(cam->parameter(ZQP_FRAMES)), held);
    QVERIFY(shows("frmsLbl", "Time", held));
    QVERIFY(shows("ptrgLbl", "Pre-Trigger", pre));

    // Loaded again as the camera holds it (above 100 %), the page steps
    // Time "<" down from 100 % at once, on every press.
    m_window->refreshPages();
    share = int(pre * 500.0 / held + 0.5);
    for (int time : {490, 480}) {
        act(rec, QStringLiteral("click:frmsBtnMi"));
        const qint64 frames = pageMax * time / 500;
        pre = frames * share / 500;
        QCOMPARE(writes(), (QStringList{QStringLiteral("38=%1").arg(frames), QStringLiteral("39=%1").arg(pre)}));
        QVERIFY(committed);
        QCOMPARE(qint64(cam->parameter(ZQP_FRAMES)), frames);
        QCOMPARE(child<QSlider>(rec, "frmsSlider")->value(), time);
        QVERIFY(shows("frmsLbl", "Time", frames));
        QVERIFY(shows("ptrgLbl", "Pre-Trigger", pre));
    }

    // The mouse wheel moves the handle as steps do, from where it stands: each
    // notch is sent once and shown, also down from the camera's length above
    // 100 %, and the next page step starts where the wheel left the handle.
    QVERIFY(cam->setParameter(ZQP_FRAMES, uint32_t(held)) == 0 && cam->refreshSettings() == 0);
    m_window->refreshPages();
    trace.take();
    auto* time = child<QSlider>(rec, "frmsSlider");
    QCOMPARE(time->value(), 500);
    pre = cam->parameter(ZQP_PRE_TRIG);
    share = int(pre * 500.0 / held + 0.5);
    struct Move
    {
        const char* action;
        int time;
    };
    for (const Move& m : {Move{"wheel:frmsSlider:-1", 497}, Move{"step:frmsSlider:4", 467},
                          Move{"key:frmsSlider:Left", 466}, Move{"wheel:frmsSlider:1", 469}}) {
        act(rec, QLatin1String(m.action));
        const qint64 frames = pageMax * m.time / 500;
        pre = frames * share / 500;
        QCOMPARE(writes(), (QStringList{QStringLiteral("38=%1").arg(frames), QStringLiteral("39=%1").arg(pre)}));
        QVERIFY(committed);
        QCOMPARE(qint64(cam->parameter(ZQP_FRAMES)), frames);
        QCOMPARE(time->value(), m.time);
        QCOMPARE(time->sliderPosition(), m.time);
        QVERIFY2(shows("frmsLbl", "Time", frames), qPrintable(captionText(rec, "frmsLbl")));
        QVERIFY(shows("ptrgLbl", "Pre-Trigger", pre));
    }
    // The pre-trigger alone, the record length kept.
    auto* before = child<QSlider>(rec, "ptrgSlider");
    const int preShare = before->value();
    act(rec, QStringLiteral("wheel:ptrgSlider:1"));
    const qint64 frames = cam->parameter(ZQP_FRAMES);
    QCOMPARE(before->value(), preShare + 3);
    QCOMPARE(writes(), QStringList{QStringLiteral("39=%1").arg(frames * (preShare + 3) / 500)});
    QVERIFY(shows("ptrgLbl", "Pre-Trigger", frames * (preShare + 3) / 500));
}

int main(int argc, char* argv[])
{
    QDVApplication app(argc, argv);
    app.init();
    tst_DovrelConfigPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DovrelConfigPages.moc"
