#include "RulerWidget.h"

#include <QtTest>

// A ruler 110 x 40 with margin 5: the scale runs from x 5, 100 wide.
class TestRulerWidget : public QObject
{
    Q_OBJECT
private slots:
    void marker_data();
    void marker();
    void markerPixels();
    void singleLabelDrawsOnlyTheLine();
    void narrowRulerPaints_data();
    void narrowRulerPaints();
    void labelsKeepApart();
    void lowRulerMarkerStaysOffTheLabels();
};

// A ruler only as high as a page row leaves it (20 pixels): the labels
// reach up to the scale, and the marker at the minimum must not cover the
// first one. The band below the marker's end looks the same wherever the
// marker stands.
void TestRulerWidget::lowRulerMarkerStaysOffTheLabels()
{
    RulerWidget ruler;
    ruler.resize(200, 20);
    ruler.setRange(0, 19);
    ruler.setLabels({QStringLiteral("Min"), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                     QStringLiteral("Max")});
    ruler.setValue(10);
    const QImage away = ruler.grab().toImage();
    ruler.setValue(0);
    const QImage atMin = ruler.grab().toImage();
    // The labels start a few pixels under the scale line (y 5).
    const QRect firstLabel(0, 8, 40, 12);
    QCOMPARE(atMin.copy(firstLabel), away.copy(firstLabel));
    // The marker still shows where the scale is.
    QVERIFY(atMin.copy(QRect(2, 0, 4, 6)) != away.copy(QRect(2, 0, 4, 6)));
}

void TestRulerWidget::marker_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("markerX");
    QTest::addColumn<double>("levelEnd");
    QTest::newRow("minimum is 2 left of the scale") << 0 << 100 << 0 << 0 << 3.0 << -1.0;
    QTest::newRow("middle") << 0 << 100 << 50 << 25 << 53.0 << 30.0;
    QTest::newRow("maximum") << 0 << 100 << 100 << 100 << 103.0 << 105.0;
    QTest::newRow("rounded") << 0 << 3 << 1 << 2 << 36.0 << 72.0;
    QTest::newRow("outside range") << 0 << 100 << 101 << 101 << -1.0 << -1.0;
    QTest::newRow("empty range") << 0 << 0 << 0 << 0 << -1.0 << -1.0;
    QTest::newRow("inverted range") << 10 << 0 << 5 << 5 << -1.0 << -1.0;
}

void TestRulerWidget::marker()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(int, level);
    QFETCH(double, markerX);
    QFETCH(double, levelEnd);
    RulerWidget ruler;
    ruler.resize(110, 40);
    ruler.setRange(min, max);
    ruler.setValue(value);
    ruler.setMeasuredValue(level);
    QCOMPARE(ruler.markerX(), markerX);
    QCOMPARE(ruler.levelEndX(), levelEnd);
    QVERIFY(!ruler.grab().isNull()); // painting an empty range divides by nothing
}

void TestRulerWidget::markerPixels()
{
    RulerWidget ruler;
    ruler.resize(110, 40);
    ruler.setRange(0, 100);
    ruler.setValue(50);
    QImage img = ruler.grab().toImage();
    // Marker 4 wide from x 53, from the top down to twice the margin.
    QCOMPARE(img.pixelColor(55, 3), QColor(220, 110, 0));
    QCOMPARE(img.pixelColor(56, 9), QColor(220, 110, 0));
    QVERIFY(img.pixelColor(55, 12) != QColor(220, 110, 0));
    ruler.setEnabled(false);
    img = ruler.grab().toImage();
    QCOMPARE(img.pixelColor(53, 3), QColor(96, 96, 92));
    QVERIFY(img.pixelColor(55, 3) != QColor(220, 110, 0));
}

void TestRulerWidget::singleLabelDrawsOnlyTheLine()
{
    RulerWidget bare;
    bare.resize(110, 40);
    RulerWidget one;
    one.resize(110, 40);
    one.setLabels({QStringLiteral("1.4")});
    QCOMPARE(one.grab().toImage(), bare.grab().toImage());
    RulerWidget two;
    two.resize(110, 40);
    two.setLabels({QStringLiteral("1.4"), QStringLiteral("16")});
    QVERIFY(two.grab().toImage() != bare.grab().toImage());
}

void TestRulerWidget::narrowRulerPaints_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("scale of width 0") << 10;
    QTest::newRow("narrower than the margins") << 6;
}

void TestRulerWidget::narrowRulerPaints()
{
    // Before it is laid out a ruler may be no wider than its margins; its
    // ticks must still come to an end.
    QFETCH(int, width);
    RulerWidget ruler;
    ruler.resize(width, 40);
    ruler.setLabels({QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("10")});
    ruler.setRange(0, 10);
    ruler.setValue(5);
    QVERIFY(!ruler.grab().isNull());
}

void TestRulerWidget::labelsKeepApart()
{
    // Four temperatures on a narrow panel's ruler: the labels get a font in
    // which neighbours do not run into each other; roomy labels keep the font.
    RulerWidget ruler;
    ruler.resize(196, 30);
    ruler.setLabels({QStringLiteral("3200K"), QStringLiteral("4300K"), QStringLiteral("5600K"),
                     QStringLiteral("6500K")});
    QFont big = ruler.font();
    big.setPointSizeF(12);
    ruler.setFont(big);
    const QFont f = ruler.labelFont();
    QVERIFY(f.pointSizeF() < 12);
    const QFontMetrics fm(f);
    for (int i = 0; i < 3; ++i) {
        const auto a = ruler.labelExtent(i, fm);
        QVERIFY(a.first + a.second < ruler.labelExtent(i + 1, fm).first);
    }
    ruler.setLabels({QStringLiteral("Less"), QStringLiteral(" "), QStringLiteral("More")});
    QCOMPARE(ruler.labelFont().pointSizeF(), 12.0);
}

QTEST_MAIN(TestRulerWidget)
#include "tst_RulerWidget.moc"
