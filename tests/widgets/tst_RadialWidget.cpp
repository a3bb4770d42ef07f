/*
 * Checks the whole dial: five sliders around an iris and a centre text. setParameters() loads the
 * camera state into them without emitting anything. A slider's value signal then runs a handler,
 * which adjusts dependent parameters and sends one changeParameters signal. The last two tests
 * send real mouse events, since a press either grabs a handle or moves the frameless window, not
 * both.
 */
#include "CircleLabel.h"
#include "IrisWidget.h"
#include "RadialSlider.h"
#include "RadialWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {

// Sets up a camera state with a pre-trigger of 400 of 1000 frames. The broc switch keeps its
// default here, so tests that need it on set it themselves.
RadialParameters camera(int units, int exposureUs, int fps)
{
    RadialParameters p;
    p.exposureUnits = units;
    p.exposureUs = exposureUs;
    p.frameRate = fps;
    p.maxFrameRate = 5000;
    p.recordLength = 1000;
    p.preTrigger = 400;
    p.brocLength = 500;
    p.maxRecordLength = 20000;
    p.width = 1280;
    p.height = 1024;
    return p;
}

void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    // The global position is computed from where the window stands now. The buttons argument is
    // the state after the event, so a release passes none.
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton, buttons, {});
    QApplication::sendEvent(w, &e);
}

QPoint pointOf(const RadialWidget& dial, double radius, double angle)
{
    const double rad = angle * M_PI / 180.0;
    // Angles run anticlockwise from the right while widget y grows downwards, hence the minus.
    // Rounding to whole pixels shifts the angle slightly, which callers have to allow for.
    return QPoint(dial.width() / 2 + int(std::lround(radius * std::cos(rad))),
                  dial.height() / 2 - int(std::lround(radius * std::sin(rad))));
}

} // namespace

class TestRadialWidget : public QObject
{
    Q_OBJECT
private slots:
    void geometry();
    void shutterAngleShownWithoutSignals();
    void handlers_data();
    void handlers();
    void brocOffIgnoresTheMouse();
    void zeroFrameRateShowsZeros();
    void dragAHandle();
    void dragTheWindow();
};

void TestRadialWidget::geometry()
{
    RadialWidget dial;
    QCOMPARE(dial.size(), QSize(320, 320));
    QVERIFY(dial.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dial.exposureSlider()->innerRadius(), 96.f);
    QCOMPARE(dial.exposureSlider()->width(), 48.f);
    // The inner radius of 96 gives a square of 192, centred by (320 - 192) / 2 = 64.
    QCOMPARE(dial.iris()->geometry(), QRect(64, 64, 192, 192));
    QCOMPARE(dial.centreDisc()->geometry(), QRect(64, 64, 192, 192));
    QCOMPARE(dial.iris()->opening(), 0.5f);
}

void TestRadialWidget::shutterAngleShownWithoutSignals()
{
    RadialWidget dial;
    QSignalSpy spy(&dial, &RadialWidget::changeParameters);
    dial.setParameters(camera(1, 500, 1000));
    QCOMPARE(spy.count(), 0);
    // At 1000 fps a frame lasts 1000 us, so 500 us is a shutter angle of 180°, half of the full
    // circle. The handle works in degrees even when the exposure is shown in us.
    QCOMPARE(dial.exposureSlider()->fraction(), 0.5f);
    QCOMPARE(dial.exposureSlider()->handleAngle(), 42.5);
    QCOMPARE(dial.iris()->opening(), 0.5f);
    // 1000 frames at 1000 fps last 1.000 s, and the 400 pre-trigger frames 0.400 s.
    QCOMPARE(dial.centreText(), QString::fromUtf8("1000 fps - 180\u00BA\n1280 x 1024\nDDR: 1.000 s (0.400 s)"));
    dial.setParameters(camera(0, 500, 1000));
    QCOMPARE(dial.centreText(), QStringLiteral("1000 fps - 500 us\n1280 x 1024\nDDR: 1.000 s (0.400 s)"));
    RadialParameters broc = camera(0, 500, 1000);
    broc.broc = 1;
    dial.setParameters(broc);
    QCOMPARE(dial.centreText(),
             QStringLiteral("1000 fps - 500 us\n1280 x 1024\nBROC: 1.000s (2 segm)\n0.500 s (0.400 s)"));
    QCOMPARE(spy.count(), 0);
}

void TestRadialWidget::handlers_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("exposure");
    QTest::addColumn<int>("broc");
    QTest::addColumn<int>("recordLength");
    QTest::addColumn<int>("slider"); // 0 exposure ... 4 pre-trigger
    QTest::addColumn<double>("value");
    QTest::addColumn<QVariantList>("signal");
    // The first number of the signal tells which group changed: 0 exposure, 1 frame rate with its
    // exposure, 2 the record lengths. Here 90° of 1000 us makes 250 us.
    QTest::newRow("exposure angle 90 of a 1000 us period")
        << 0 << 500 << 0 << 1000 << 0 << 90.0 << QVariantList{0, 250, 1000, 0};
    // The handle value 200 stands for 2000 fps, a period of 500 us. An exposure of 900 us no
    // longer fits and is cut to 497, 3 us below the period.
    QTest::newRow("faster frames cut the exposure to the period")
        << 0 << 900 << 0 << 1000 << 1 << 200.0 << QVariantList{1, 497, 2000, 0};
    // In angle units the 180° are kept, so halving the period halves the exposure from 500 to 250
    // us.
    QTest::newRow("shutter angle kept at a new frame rate")
        << 1 << 500 << 0 << 1000 << 1 << 200.0 << QVariantList{1, 250, 2000, 0};
    // The pre-trigger cannot exceed the record and drops from 400 to 300. With BROC off the
    // section length of 500 is passed on unchanged.
    QTest::newRow("shorter record lowers the pre-trigger")
        << 0 << 500 << 0 << 1000 << 2 << 30.0 << QVariantList{2, 300, 500, 300};
    QTest::newRow("BROC: shorter record shortens the section")
        << 0 << 500 << 1 << 1000 << 2 << 30.0 << QVariantList{2, 300, 300, 300};
    // With BROC on the section is the limit, so the pre-trigger drops to 200 while the record
    // stays at 1000.
    QTest::newRow("BROC: shorter section lowers the pre-trigger")
        << 0 << 500 << 1 << 1000 << 3 << 20.0 << QVariantList{2, 1000, 200, 200};
    QTest::newRow("pre-trigger 50% of 1001 rounds up")
        << 0 << 500 << 0 << 1001 << 4 << 50.0 << QVariantList{2, 1001, 500, 501};
}

void TestRadialWidget::handlers()
{
    QFETCH(int, units);
    QFETCH(int, exposure);
    QFETCH(int, broc);
    QFETCH(int, recordLength);
    QFETCH(int, slider);
    QFETCH(double, value);
    QFETCH(QVariantList, signal);
    RadialWidget dial;
    RadialParameters p = camera(units, exposure, 1000);
    p.broc = broc;
    p.recordLength = recordLength;
    dial.setParameters(p);
    // The spy is attached after the parameters are loaded, so it counts the handler's signal
    // alone.
    QSignalSpy spy(&dial, &RadialWidget::changeParameters);
    RadialSlider* sliders[] = {dial.exposureSlider(), dial.frameRateSlider(), dial.bufferSlider(),
                               dial.brocSlider(), dial.preTriggerSlider()};
    // Emitting the slider's signal directly runs the handler without any mouse geometry.
    emit sliders[slider]->sliderValueChanged(value);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), signal);
    // The cut exposure of 497 us in a 500 us period is 357.84°; the small tolerance is for float
    // rounding.
    if (slider == 1 && units == 0) // the exposure handle follows the cut exposure
        QVERIFY(qAbs(dial.exposureSlider()->value() - 497.f * 360.f / 500.f) < 0.01f);
}

void TestRadialWidget::brocOffIgnoresTheMouse()
{
    RadialWidget dial;
    dial.setParameters(camera(0, 500, 1000));
    RadialSlider* broc = dial.brocSlider();
    QVERIFY(!broc->isEnabled());
    // With notification off, a clamp inside this slider cannot trigger the handler while BROC is
    // not in use.
    QVERIFY(!broc->notify());
    QCOMPARE(broc->fraction(), 0.5f);
    QVERIFY(broc->minimumLabel().text.isEmpty() && broc->maximumLabel().text.isEmpty());
    QVERIFY(dial.exposureSlider()->notify());
}

void TestRadialWidget::zeroFrameRateShowsZeros()
{
    RadialWidget dial;
    RadialParameters p = camera(1, 500, 0);
    p.broc = 1;
    p.brocLength = 0;
    dial.setParameters(p);
    // Neither the period at 0 fps nor the segment count with a section of 0 may be computed by
    // division; both have to come out as 0.
    QCOMPARE(dial.framePeriodUs(), 0);
    QCOMPARE(dial.centreText(),
             QString::fromUtf8("0 fps - 0\u00BA\n1280 x 1024\nBROC: 0.000s (0 segm)\n0.000 s (0.000 s)"));
}

void TestRadialWidget::dragAHandle()
{
    RadialWidget dial;
    dial.setParameters(camera(0, 500, 1000)); // pre-trigger 40 %
    dial.show();
    QSignalSpy spy(&dial, &RadialWidget::changeParameters);
    RadialSlider* pre = dial.preTriggerSlider();
    const double radius = pre->handleRadius();
    send(&dial, QEvent::MouseButtonPress, pointOf(dial, radius, pre->handleAngle()), Qt::LeftButton);
    QVERIFY(pre->isGrabbed());
    const QPoint windowPos = dial.pos();
    // The pre-trigger handle travels 67° from 291.5°, so this point asks for 75 % of 1000 frames.
    send(&dial, QEvent::MouseMove, pointOf(dial, radius, 291.5 + 67 * 0.75), Qt::LeftButton);
    send(&dial, QEvent::MouseButtonRelease, pointOf(dial, radius, 291.5 + 67 * 0.75), Qt::NoButton);
    QVERIFY(!pre->isGrabbed());
    // A press that grabbed a handle must not drag the window along.
    QCOMPARE(dial.pos(), windowPos);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 2);
    // At radius 120 one pixel is nearly half a degree, or about 7 of the 1000 frames, so the
    // result can only be near 750.
    QVERIFY(qAbs(spy.at(0).at(3).toInt() - 750) <= 10);
}

void TestRadialWidget::dragTheWindow()
{
    RadialWidget dial;
    dial.setParameters(camera(0, 500, 1000));
    dial.move(100, 100);
    dial.show();
    QSignalSpy spy(&dial, &RadialWidget::changeParameters);
    send(&dial, QEvent::MouseButtonPress, QPoint(160, 160), Qt::LeftButton);
    // Read after showing, because the window manager may place the window elsewhere than the
    // requested 100, 100.
    const QPoint start = dial.pos();
    // A move reports no button of its own; the held one appears only in the buttons state. The
    // global position is the press point plus 15, 5, the distance the window has to follow.
    QMouseEvent move(QEvent::MouseMove, QPoint(175, 165), dial.mapToGlobal(QPoint(160, 160)) + QPoint(15, 5),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&dial, &move);
    QCOMPARE(dial.pos(), start + QPoint(15, 5));
    send(&dial, QEvent::MouseButtonRelease, QPoint(175, 165), Qt::NoButton);
    QCOMPARE(spy.count(), 0);
}

QTEST_MAIN(TestRadialWidget)
#include "tst_RadialWidget.moc"
