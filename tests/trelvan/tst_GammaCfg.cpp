/*
 * Drives the gamma panel through its keys and number pads and compares the refreshedGamma signal
 * with known values. A test fills GammaParams through params(), builds a parentless panel on it,
 * attaches a spy and then acts, so signals sent during construction are not recorded. Rows 0 to 3
 * stand for gamma 1, gamma 2, level 1 and level 2 in the data tables, in the panel's accessors and
 * in the order of the signal's arguments. Gammas are held in tenths, levels as whole numbers up to
 * 1023.
 */
#include "GammaCfg.h"
#include "LutSet.h"
#include "PanelStyle.h"
#include "PanelTestSupport.h"
#include "QCurveWnd.h"

#include <QPushButton>

namespace {

// Start values: gammas 1.0 and 2.2, levels 200 and 600. The defaults are in row order and differ
// from the start values in all four places, so a press of Default shows in every argument of the
// signal.
GammaParams params()
{
    GammaParams p;
    p.gamma1 = 10;
    p.gamma2 = 22;
    p.level1 = 200;
    p.level2 = 600;
    p.defaults[0] = 14;
    p.defaults[1] = 18;
    p.defaults[2] = 0;
    p.defaults[3] = 1023;
    return p;
}

// Looks a key up by its exact caption. Without a match it returns null, and callers use the result
// at once, so a caption changed in the panel has to be changed in the tests too.
QPushButton* button(QWidget& panel, const QString& text)
{
    for (QPushButton* b : panel.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class TestGammaCfg : public QObject
{
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void pads_data();
    void pads();
    void defaultAndLinear();
    void previewCurve();
    void layoutAndClose();
};

void TestGammaCfg::keys_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("expected"); // -1: nothing, no signal
    QTest::newRow("gamma 1 at 1") << 0 << 1 << false << -1;
    QTest::newRow("gamma 2 at 40") << 1 << 40 << true << -1;
    QTest::newRow("gamma down") << 1 << 22 << false << 21;
    QTest::newRow("level down by 8") << 2 << 200 << false << 192;
    QTest::newRow("level not below 0") << 2 << 5 << false << 0;
    QTest::newRow("level at 0") << 2 << 0 << false << -1;
    QTest::newRow("level not above 1023") << 3 << 1020 << true << 1023;
    // The keys do not keep the levels in order: level 1 steps from 600 to 608 although level 2 is
    // 600. The pads do limit one level by the other.
    QTest::newRow("level 1 past level 2 by keys") << 2 << 600 << true << 608;
}

void TestGammaCfg::keys()
{
    QFETCH(int, row);
    QFETCH(int, start);
    QFETCH(bool, plus);
    QFETCH(int, expected);
    GammaParams p = params();
    // Indexed by row. The same pointers set the start value and later the expected one, so the
    // signal is compared with four fields of which one has been moved.
    int* f[] = {&p.gamma1, &p.gamma2, &p.level1, &p.level2};
    *f[row] = start;
    GammaCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &GammaCfg::refreshedGamma);
    (plus ? panel.plusKey(row) : panel.minusKey(row))->click();
    if (expected < 0) {
        QCOMPARE(spy.count(), 0);
        QCOMPARE(panel.value(row), start);
        return;
    }
    *f[row] = expected;
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first(), QVariantList({p.gamma1, p.gamma2, p.level1, p.level2}));
}

void TestGammaCfg::pads_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::newRow("gamma too low") << 0 << "0.3" << 5 << "Gamma 1" << 0.5 << 2.0;
    QTest::newRow("gamma too high") << 1 << "2.5" << 20 << "Gamma 2" << 0.5 << 2.0;
    QTest::newRow("gamma as shown") << 1 << "1.1" << 11 << "Gamma 2" << 0.5 << 2.0;
    // params() has level 2 at 600, which becomes the upper limit of the pad for level 1, so 900 is
    // stored as 600.
    QTest::newRow("level 1 above level 2") << 2 << "900" << 600 << "Level 1" << 0.0 << 600.0;
    QTest::newRow("level 2 below level 1") << 3 << "10" << 200 << "Level 2" << 200.0 << 1023.0;
    QTest::newRow("level 2 typed") << 3 << "700" << 700 << "Level 2" << 200.0 << 1023.0;
}

void TestGammaCfg::pads()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, title);
    QFETCH(double, lo);
    QFETCH(double, hi);
    GammaParams p = params();
    GammaCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &GammaCfg::refreshedGamma);
    PadAnswer pad(typed);
    pressOn(panel.valueLabel(row));
    QCOMPARE(pad.titles, QStringList{title});
    QCOMPARE(pad.minimums.value(0), lo);
    QCOMPARE(pad.maximums.value(0), hi);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(panel.value(row), stored);
    // Gammas are captioned with one decimal, so a stored 5 reads 0.5; levels are captioned as they
    // are stored.
    const QString shown = row < 2 ? QString::number(stored / 10.0, 'f', 1) : QString::number(stored);
    QCOMPARE(panel.valueLabel(row)->text(), PanelStyle::valueCaption(title, shown));
}

void TestGammaCfg::defaultAndLinear()
{
    GammaParams p = params();
    GammaCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &GammaCfg::refreshedGamma);
    {
        // The inner block ends this pad answer before the keys below are clicked.
        PadAnswer cancel{QString()};
        pressOn(panel.valueLabel(0));
    }
    QCOMPARE(spy.count(), 0);
    button(panel, QStringLiteral("Linear"))->click();
    // Linear sets both gammas to 1.0 and leaves the levels at 200 and 600.
    QCOMPARE(spy.takeFirst(), QVariantList({10, 10, 200, 600}));
    button(panel, QStringLiteral("Default"))->click();
    QCOMPARE(spy.takeFirst(), QVariantList({14, 18, 0, 1023}));
}

void TestGammaCfg::previewCurve()
{
    GammaParams p = params();
    GammaCfg panel(&p, nullptr);
    uint16_t expected[256];
    // The preview spans 256 steps where the levels span 1024, so the knees are the levels divided
    // by 4: 200 gives 50 and 600 gives 150.
    gammaKneeCurve(expected, 256, 10, 22, 50, 150);
    QCurveWnd* curve = panel.curveWindow();
    QCOMPARE(curve->tableCount(), 255);
    QCOMPARE(curve->pointCount(), 0);
    for (int i : {0, 60, 128, 254})
        QCOMPARE(curve->tableValue(i), int(expected[i]));
    panel.plusKey(0)->click(); // gamma 1 becomes 1.1
    gammaKneeCurve(expected, 256, 11, 22, 50, 150);
    QCOMPARE(curve->tableValue(60), int(expected[60]));
}

void TestGammaCfg::layoutAndClose()
{
    GammaParams p = params();
    GammaCfg panel(&p, nullptr);
    // W + 6 x 44 + 6 x 4 with W = 204
    QCOMPARE(panel.size(), QSize(204, 492));
    // Rows are 48 apart starting at 4, so row 3 lies at 4 + 3 x 48 = 148 and the curve at 4 + 6 x
    // 48 = 292.
    QCOMPARE(panel.valueLabel(3)->geometry(), QRect(48, 148, 108, 44));
    QCOMPARE(button(panel, QStringLiteral("Default"))->geometry(), QRect(4, 196, 196, 44));
    QCOMPARE(panel.curveWindow()->geometry(), QRect(4, 292, 196, 196));
    saveScreenshot(&panel, QStringLiteral("GammaCfg"));
    QSignalSpy spy(&panel, &GammaCfg::restoreGamma);
    panel.closePanel();
    QCOMPARE(spy.count(), 1);
}

// The Q_OBJECT class is defined in this .cpp, so moc's output has to be included after it.
KXV_PANEL_TEST_MAIN(TestGammaCfg)
#include "tst_GammaCfg.moc"
