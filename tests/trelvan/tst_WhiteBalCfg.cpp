/*
 * Drives a WhiteBalCfg panel through its keys, captions and slider, and checks its geometry, texts
 * and signals. The tests fill a WhiteBalParams before building the panel from it, and attach a
 * QSignalSpy ahead of the action it watches. White balance gains are integers with 65536 for 1.00,
 * and one signal carries red, green and blue together. In the key tables an expected value of -1
 * means that no signal may come.
 */
#include "PanelTestSupport.h"
#include "RulerWidget.h"
#include "WhiteBalCfg.h"

#include <QApplication>
#include <QPushButton>
#include <QSlider>

namespace {

// The gains and paint values keep the defaults of WhiteBalParams, which layout() expects to show
// as 1.00 and 0.000; tests that need other values overwrite them before building the panel.
WhiteBalParams params(bool temperature, bool paint)
{
    WhiteBalParams p;
    p.colorTempAvailable = temperature;
    p.colorTempMin = 0;
    p.colorTempMax = 90;
    p.colorTemp = 30;
    p.colorTempCount = 3;
    p.colorTemps[0] = 3200;
    p.colorTemps[1] = 5600;
    p.colorTemps[2] = 6500;
    p.paintAvailable = paint;
    return p;
}

} // namespace

class TestWhiteBalCfg : public QObject
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void gainKeys_data();
    void gainKeys();
    void paintKeys_data();
    void paintKeys();
    void resets();
    void padOnGain();
    void colourTemperature();
    void targetModeAndClose();
    void setWhiteBalanceIsQuiet();
};

void TestWhiteBalCfg::layout_data()
{
    QTest::addColumn<bool>("temperature");
    QTest::addColumn<bool>("paint");
    QTest::addColumn<QSize>("size");
    // width 108 + 2 (40 + 4); rows of 40 + 4
    QTest::newRow("gains only") << false << false << QSize(196, 220);
    // In rows of 44 the heights are 220 = 5 rows, 308 = 7 and 616 = 14, so the colour temperature
    // adds two rows and the paint values seven more.
    QTest::newRow("temperature") << true << false << QSize(196, 308);
    QTest::newRow("everything") << true << true << QSize(196, 616);
}

void TestWhiteBalCfg::layout()
{
    QFETCH(bool, temperature);
    QFETCH(bool, paint);
    QFETCH(QSize, size);
    const WhiteBalParams p = params(temperature, paint);
    WhiteBalCfg panel(&p, nullptr);
    QCOMPARE(panel.size(), size);
    QCOMPARE(panel.targetButton()->geometry(), QRect(4, 4, 188, 40));
    QCOMPARE(panel.gainCaption(0)->geometry(), QRect(44, 48, 108, 40));
    QCOMPARE(panel.gainCaption(0)->text(), QStringLiteral("<p>Red<br/>1.00</font></p>"));
    // The accessors must return null for a section that is not available, so presence is checked
    // both ways.
    QCOMPARE(panel.colorTempSlider() != nullptr, temperature);
    QCOMPARE(panel.paintCaption(5) != nullptr, paint);
    if (paint) {
        QCOMPARE(panel.paintCaption(0)->text(), QStringLiteral("<p>Gain R<br/>1.00</font></p>"));
        QCOMPARE(panel.paintCaption(5)->text(), QStringLiteral("<p>Pedestal B<br/>0.000</font></p>"));
        saveScreenshot(&panel, QStringLiteral("WhiteBalCfg"));
    }
}

void TestWhiteBalCfg::gainKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("expected"); // -1: nothing
    // A step is 0.01, and the result is cut, not rounded: 65536 - 655.36 = 64880.64 gives 64880.
    // Subtracting a whole 655 would give 64881 and fail.
    QTest::newRow("1.00 up") << 65536 << true << 66191;
    QTest::newRow("1.00 down") << 65536 << false << 64880;
    // 32768 and 262144 are the limits, 0.50 and 4.00; a key that would pass them sends nothing.
    QTest::newRow("0.50 stays") << 32768 << false << -1;
    QTest::newRow("4.00 stays") << 262144 << true << -1;
}

void TestWhiteBalCfg::gainKeys()
{
    QFETCH(int, start);
    QFETCH(bool, plus);
    QFETCH(int, expected);
    WhiteBalParams p = params(false, false);
    // Green sits in the middle of the signal's arguments, so a mix-up with red or blue puts the
    // changed value in the wrong place.
    p.greenGain = start;
    WhiteBalCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &WhiteBalCfg::refreshedWhiteBalance);
    panel.gainKey(1, plus)->click();
    if (expected < 0) {
        QCOMPARE(spy.count(), 0);
        return;
    }
    QCOMPARE(spy.takeFirst(), QVariantList({65536, expected, 65536}));
    QCOMPARE(panel.gainCaption(1)->text(),
             QStringLiteral("<p>Green<br/>%1</font></p>").arg(expected / 65536.0, 0, 'f', 2));
}

void TestWhiteBalCfg::paintKeys_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("expected");
    // Rows 0 to 2 are gains with limits 10 and 300, rows 3 to 5 pedestals with limits 0 and 500; a
    // key moves either by 5.
    QTest::newRow("gain up") << 0 << 100 << true << 105;
    QTest::newRow("gain top") << 1 << 300 << true << -1;
    QTest::newRow("gain bottom") << 2 << 10 << false << -1;
    QTest::newRow("pedestal down") << 3 << 250 << false << 245;
    QTest::newRow("pedestal top") << 4 << 500 << true << -1;
    QTest::newRow("pedestal bottom") << 5 << 0 << false << -1;
}

void TestWhiteBalCfg::paintKeys()
{
    QFETCH(int, row);
    QFETCH(int, start);
    QFETCH(bool, plus);
    QFETCH(int, expected);
    WhiteBalParams p = params(false, true);
    (row < 3 ? p.paintGain[row] : p.paintOffset[row - 3]) = start;
    WhiteBalCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &WhiteBalCfg::refreshedPaintParam);
    panel.paintKey(row, plus)->click();
    if (expected < 0) {
        QCOMPARE(spy.count(), 0);
        QCOMPARE(panel.paintValue(row), start);
        return;
    }
    QCOMPARE(spy.takeFirst(), QVariantList({row, expected}));
}

void TestWhiteBalCfg::resets()
{
    WhiteBalParams p = params(false, true);
    p.redGain = 80000;
    p.paintGain[1] = 150;
    p.paintOffset[2] = 300;
    WhiteBalCfg panel(&p, nullptr);
    QSignalSpy reset(&panel, &WhiteBalCfg::resetWhiteBalance);
    QSignalSpy paint(&panel, &WhiteBalCfg::refreshedPaintParam);
    panel.resetButton()->click();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(panel.gain(0), 65536);
    panel.paintResetButton()->click();
    // Row -1 announces a reset of the paint values as a whole. Row 1 then goes back from 150 to
    // 100, and row 5, which is paintOffset[2], from 300 to 250.
    QCOMPARE(paint.takeFirst(), QVariantList({-1, 0}));
    QCOMPARE(panel.paintValue(1), 100);
    QCOMPARE(panel.paintValue(5), 250);
}

void TestWhiteBalCfg::padOnGain()
{
    WhiteBalParams p = params(false, true);
    p.blueGain = 100000; // 1.5259
    WhiteBalCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &WhiteBalCfg::refreshedWhiteBalance);
    {
        // The typed 9 is above the limit and comes out as 4.00, 262144. The braces end this answer
        // before the one for 0.1 is set up.
        PadAnswer pad(QStringLiteral("9"));
        pressOn(panel.gainCaption(2));
        QCOMPARE(pad.titles, QStringList{QStringLiteral("Blue")});
        QCOMPARE(pad.startTexts, QStringList{QStringLiteral("1.53")});
        // Paint values have no pad.
        pressOn(panel.paintCaption(0));
        QCOMPARE(pad.titles.size(), 1);
    }
    QCOMPARE(spy.takeFirst(), QVariantList({65536, 65536, 262144}));
    PadAnswer low(QStringLiteral("0.1"));
    pressOn(panel.gainCaption(0));
    // 0.1 is raised to the lower limit 0.50, and blue keeps the 262144 from the first entry.
    QCOMPARE(spy.takeFirst(), QVariantList({32768, 65536, 262144}));
}

void TestWhiteBalCfg::colourTemperature()
{
    const WhiteBalParams p = params(true, false);
    WhiteBalCfg panel(&p, nullptr);
    QSlider* slider = panel.colorTempSlider();
    QCOMPARE(slider->value(), 30);
    QCOMPARE(slider->maximum(), 90);
    QSignalSpy spy(&panel, &WhiteBalCfg::refreshedColTemp);
    // While the slider is down, QSlider's setValue() emits sliderMoved as well as valueChanged;
    // last() accepts more than one signal as long as the final one carries 42.
    slider->setSliderDown(true); // a drag, not a programmatic change
    slider->setValue(42);
    QCOMPARE(spy.last(), QVariantList({42}));
}

void TestWhiteBalCfg::targetModeAndClose()
{
    const WhiteBalParams p = params(false, false);
    WhiteBalCfg panel(&p, nullptr);
    QVERIFY(!panel.isTargetOn());
    panel.targetButton()->click();
    QVERIFY(panel.isTargetOn());
    QCOMPARE(panel.targetButton()->text(), QStringLiteral("Target On"));
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);

    // The lambda runs inside the emit, so it records whether the cursor was already back when
    // restoreWhiteBalance went out; a check after closePanel() could not tell the order.
    bool cursorBackBeforeRestore = false;
    connect(&panel, &WhiteBalCfg::restoreWhiteBalance,
            [&] { cursorBackBeforeRestore = QApplication::overrideCursor() == nullptr; });
    panel.closePanel();
    QVERIFY(cursorBackBeforeRestore);
    QVERIFY(!panel.isTargetOn());
    QCOMPARE(panel.targetButton()->text(), QStringLiteral("Target Off"));
}

void TestWhiteBalCfg::setWhiteBalanceIsQuiet()
{
    const WhiteBalParams p = params(false, false);
    {
        // closePanel() is not called, so destroying the panel alone has to take the cross cursor
        // off the application-wide stack.
        WhiteBalCfg aiming(&p, nullptr);
        aiming.targetButton()->click();
    }
    // A panel deleted while aiming gives the cursor back.
    QVERIFY(!QApplication::overrideCursor());

    WhiteBalCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &WhiteBalCfg::refreshedWhiteBalance);
    // 70000 / 65536 = 1.068 shows as 1.07: the caption follows a value set from outside, but no
    // signal reports it back.
    panel.setWhiteBalance(70000, 65536, 60000);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(panel.gainCaption(0)->text(), QStringLiteral("<p>Red<br/>1.07</font></p>"));
}

KXV_PANEL_TEST_MAIN(TestWhiteBalCfg)
#include "tst_WhiteBalCfg.moc"
