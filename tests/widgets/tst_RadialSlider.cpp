/*
 * Checks one ring sector of the dial on its own, along with the iris and the centre disc. A slider
 * keeps its position as a fraction from 0 to 1; range and value map onto it, and angle, ticks and
 * direction are derived from it. Mouse handlers are called directly with a polar pointer position,
 * so no dial or window is needed for them. A drag needs a press on the handle first, and the
 * offset between pointer and handle is kept until release.
 */
#include "CircleLabel.h"
#include "IrisWidget.h"
#include "RadialSlider.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The position is left null because the sliders get the pointer as a PolarPosition. The move and
// release handlers are called directly with this event as well.
QMouseEvent pressEvent() { return QMouseEvent(QEvent::MouseButtonPress, QPointF(), Qt::LeftButton, Qt::LeftButton, {}); }

// The handle's centre line at radius r, as the dial would report the pointer.
PolarPosition at(double radius, double angle) { return PolarPosition{radius, angle}; }

} // namespace

class TestRadialSlider : public QObject
{
    Q_OBJECT
private slots:
    void handleAngle_data();
    void handleAngle();
    void setValueClampsAndEmitsOnlyWhenClamped();
    void emptyRangeIsNotADivisionByZero();
    void pressOnlyOnTheHandle();
    void dragSnapsToTheNearerEnd_data();
    void dragSnapsToTheNearerEnd();
    void dragAcrossZeroDegrees();
    void fineTicksFollowTheHandle();
    void labelsAreRendered();
    void irisOpeningIsClamped();
    void circleLabelKeepsItsText();
};

void TestRadialSlider::handleAngle_data()
{
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("end");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<float>("fraction");
    QTest::addColumn<double>("angle");
    // The handle's centre stays 1.5° inside both ends, so a sector of 70° leaves 67° of travel:
    // 170 + 1.5 = 171.5 up to 240 - 1.5 = 238.5.
    QTest::newRow("start of travel") << 170.f << 240.f << false << 0.f << 171.5;
    QTest::newRow("end of travel") << 170.f << 240.f << false << 1.f << 238.5;
    QTest::newRow("middle of exposure") << 0.f << 85.f << true << 0.5f << 42.5;
    // Reversed travel is measured down from the end: 85 - 1.5 = 83.5 at fraction 0.
    QTest::newRow("reversed at 0 sits at the end") << 0.f << 85.f << true << 0.f << 83.5;
    QTest::newRow("reversed at 1 sits at the start") << 85.f << 170.f << true << 1.f << 86.5;
}

void TestRadialSlider::handleAngle()
{
    QFETCH(float, start);
    QFETCH(float, end);
    QFETCH(bool, reversed);
    QFETCH(float, fraction);
    QFETCH(double, angle);
    RadialSlider slider(start, end, 96, 48);
    slider.setDirection(reversed, false);
    slider.setFraction(fraction);
    QCOMPARE(slider.handleAngle(), angle);
}

void TestRadialSlider::setValueClampsAndEmitsOnlyWhenClamped()
{
    RadialSlider slider(0, 85, 96, 48);
    slider.setRange(10, 110);
    QSignalSpy spy(&slider, &RadialSlider::sliderValueChanged);
    slider.setValue(60);
    // (60 - 10) / (110 - 10) = 0.5; a value inside the range is set without a signal.
    QCOMPARE(slider.fraction(), 0.5f);
    QCOMPARE(spy.count(), 0);
    slider.setValue(-5);
    QCOMPARE(slider.fraction(), 0.f);
    QCOMPARE(spy.count(), 1);
    // The signal carries the clamped value, not the -5 that was asked for, so the receiver learns
    // what the slider really shows.
    QCOMPARE(spy.at(0).at(0).toDouble(), 10.0);
    slider.setValue(500);
    QCOMPARE(slider.fraction(), 1.f);
    QCOMPARE(spy.at(1).at(0).toDouble(), 110.0);
    slider.setNotify(false);
    slider.setValue(-5);
    QCOMPARE(spy.count(), 2);
    // Switching notification off silences the signal only; the value is still clamped and the
    // handle goes back to the start.
    QCOMPARE(slider.handleAngle(), 1.5);
}

void TestRadialSlider::emptyRangeIsNotADivisionByZero()
{
    RadialSlider slider(240, 290, 96, 48);
    slider.setRange(2, 2); // a record length under 30 frames gives this range
    slider.setValue(7);
    // A range of width 0 puts any value at fraction 0. Dividing by the width would give an
    // infinity or NaN, which would spread into the handle angle.
    QCOMPARE(slider.fraction(), 0.f);
    QCOMPARE(slider.handleAngle(), 241.5);
    QCOMPARE(slider.value(), 2.f);
}

void TestRadialSlider::pressOnlyOnTheHandle()
{
    RadialSlider slider(0, 85, 96, 48);
    slider.setFraction(0.5f); // handle at 44°, radius 120
    QSignalSpy grabbed(&slider, &RadialSlider::sliderGrabbed);
    QMouseEvent away = pressEvent();
    // Mouse events are created accepted, so the flag is cleared first; only then does it tell
    // whether the slider took the press.
    away.setAccepted(false);
    slider.mousePressEvent(&away, at(120, 10)); // on the ring, away from the handle
    QVERIFY(!away.isAccepted());
    QVERIFY(!slider.isGrabbed());
    QCOMPARE(slider.fraction(), 0.5f);

    slider.setEnabled(false);
    QMouseEvent disabled = pressEvent();
    disabled.setAccepted(false);
    // This spot would grab the handle of an enabled slider, as the drag test does, so only the
    // disabled state can refuse it.
    slider.mousePressEvent(&disabled, at(120, 44));
    QVERIFY(!disabled.isAccepted());

    slider.setEnabled(true);
    QMouseEvent on = pressEvent();
    on.setAccepted(false);
    // The ring spans radii 96 to 144, so 150 shows that the hit band reaches beyond the drawn
    // edge.
    slider.mousePressEvent(&on, at(150, 45)); // outer part of the hit band, a degree off
    QVERIFY(on.isAccepted());
    QVERIFY(slider.isGrabbed());
    QCOMPARE(grabbed.count(), 1);
    slider.mouseReleaseEvent(&on, at(150, 45));
    QVERIFY(!slider.isGrabbed());
    // Letting go emits the same signal as grabbing, now with false.
    QCOMPARE(grabbed.at(1).at(0).toBool(), false);
}

void TestRadialSlider::dragSnapsToTheNearerEnd_data()
{
    QTest::addColumn<double>("pointer");
    QTest::addColumn<float>("fraction");
    QTest::newRow("inside") << 42.5 << 0.5f;
    QTest::newRow("slightly past the end") << 88.0 << 1.0f;
    // Distances are taken around the circle: 200 is 116.5° from the end at 83.5 and 161.5° from
    // the start at 1.5. At 300 the start is nearer, 61.5° against 143.5°.
    QTest::newRow("nearer the end than the start") << 200.0 << 1.0f;
    QTest::newRow("far side, nearer the start") << 300.0 << 0.0f;
    QTest::newRow("just before the start") << 355.0 << 0.0f;
}

void TestRadialSlider::dragSnapsToTheNearerEnd()
{
    QFETCH(double, pointer);
    QFETCH(float, fraction);
    RadialSlider slider(0, 85, 96, 48);
    slider.setFraction(0.5f);
    QMouseEvent e = pressEvent();
    slider.mousePressEvent(&e, at(120, 44)); // grabbed right on the handle
    QVERIFY(slider.isGrabbed());
    QMouseEvent move = pressEvent();
    move.setAccepted(false);
    // The handle's centre is at 1.5 + 0.5 * 82 = 42.5 and was grabbed at 44. Adding that 1.5 makes
    // the pointer column the angle the handle itself is asked to take.
    slider.mouseMoveEvent(&move, at(120, pointer + 1.5));
    QVERIFY(move.isAccepted());
    QCOMPARE(slider.fraction(), fraction);
}

void TestRadialSlider::dragAcrossZeroDegrees()
{
    // The pre-trigger sector ends at 360°: a finger just past 0° grabs a handle
    // that sits at 358.5°, and a small move back must not throw it to the start.
    RadialSlider slider(290, 360, 96, 48);
    slider.setFraction(1.0f);
    QMouseEvent e = pressEvent();
    slider.mousePressEvent(&e, at(120, 0.5));
    QVERIFY(slider.isGrabbed());
    QMouseEvent move = pressEvent();
    slider.mouseMoveEvent(&move, at(120, 359.0));
    // The press at 0.5° is 2° past the handle at 358.5°. At 359° the handle therefore belongs at
    // 357°, which is 65.5° into the 67° of travel from 291.5°.
    QVERIFY(qAbs(slider.fraction() - 65.5f / 67.0f) < 1e-4f);
}

void TestRadialSlider::fineTicksFollowTheHandle()
{
    RadialSlider slider(0, 85, 96, 48);
    slider.setFraction(0.f);
    QCOMPARE(slider.fineTickCount(), 1);
    slider.setFraction(1.f / 16);
    // The full travel has 16 steps and the starting tick counts too, so a sixteenth gives 2 ticks
    // and the whole gives 17.
    QCOMPARE(slider.fineTickCount(), 2);
    slider.setFraction(1.f);
    QCOMPARE(slider.fineTickCount(), 17);
    slider.setDirection(true, false);
    slider.setFraction(0.f); // reversed: travel begins at the end
    QCOMPARE(slider.fineTickCount(), 1);
}

void TestRadialSlider::labelsAreRendered()
{
    RadialSlider slider(170, 240, 96, 48);
    slider.applyDefaultStyle();
    slider.setDirection(false, true);
    slider.setLabels(QStringLiteral("Buffer"), QStringLiteral("20"), QString());
    // setLabels() only stores the texts; the pictures do not exist until buildLabels() runs.
    QVERIFY(slider.titleLabel().image.isNull());
    slider.buildLabels();
    QVERIFY(!slider.titleLabel().image.isNull());
    QCOMPARE(slider.titleLabel().verticalMode, 1);
    QCOMPARE(slider.minimumLabel().verticalMode, 0); // flipped from 2
    // Something was drawn: the image is not fully transparent.
    const QImage img = slider.minimumLabel().image.convertToFormat(QImage::Format_ARGB32);
    bool inked = false;
    for (int y = 0; y < img.height() && !inked; ++y)
        for (int x = 0; x < img.width() && !inked; ++x)
            inked = qAlpha(img.pixel(x, y)) > 0;
    QVERIFY(inked);
    QVERIFY(!slider.maximumLabel().image.isNull()); // empty text: an empty picture, no crash
}

void TestRadialSlider::irisOpeningIsClamped()
{
    IrisWidget iris(1);
    iris.setOpening(720);
    // The opening is the angle as a share of 360°, held between 0 and 1: 720 would give 2, while
    // 90 gives 0.25.
    QCOMPARE(iris.opening(), 1.f);
    iris.setOpening(-10);
    QCOMPARE(iris.opening(), 0.f);
    iris.setOpening(90);
    QCOMPARE(iris.opening(), 0.25f);
}

void TestRadialSlider::circleLabelKeepsItsText()
{
    CircleLabel disc;
    disc.resize(100, 100);
    disc.show();
    disc.setText(QStringLiteral("a\nb"));
    disc.setColor(0x111111, 0.5f);
    QCOMPARE(disc.text(), QStringLiteral("a\nb"));
    // The inner label must cover the whole disc after a resize, or the text would not be centred
    // on it.
    QCOMPARE(disc.findChild<QLabel*>()->geometry(), QRect(0, 0, 100, 100));
}

QTEST_MAIN(TestRadialSlider)
#include "tst_RadialSlider.moc"
