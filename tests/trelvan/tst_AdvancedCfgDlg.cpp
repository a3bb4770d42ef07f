/*
 * Drives the settings panel as a user would, by its plus and minus keys, its number pad and its
 * Default button, and checks the layout and the signals that result. Each test fills a parameter
 * set with full(), changes what it needs and builds a new panel on it. Clicks and pad answers take
 * effect at once, so a QSignalSpy can be read right after them. Rows are numbered in display
 * order, while refreshAdvCfg sends its five values in another order, and field() bridges the two
 * for the tests.
 */
#include "AdvancedCfgDlg.h"
#include "PanelStyle.h"
#include "PanelTestSupport.h"

#include <QPushButton>

namespace {

// The five current values all differ, as do the five defaults, and no default equals its current
// value. A swapped argument or a default that was not applied therefore shows in the signal.
AdvancedCfgParams full()
{
    AdvancedCfgParams p;
    p.dnrAvailable = 1;
    p.cfaAvailable = 1;
    p.noiseReduction = 5;
    p.gaussFilter = 2;
    p.noiseReduction2 = 6;
    p.ciThreshold = 64;
    p.sharpenThreshold = 100;
    p.defNoiseReduction = 1;
    p.defGaussFilter = 3;
    p.defNoiseReduction2 = 4;
    p.defCiThreshold = 32;
    p.defSharpenThreshold = 16;
    return p;
}

// Maps a display row to its parameter. The reference points into p, not into the local array, so
// it stays valid as long as p does; row must be 0 to 4.
int& field(AdvancedCfgParams& p, int row)
{
    int* f[] = {&p.ciThreshold, &p.noiseReduction, &p.noiseReduction2, &p.gaussFilter, &p.sharpenThreshold};
    return *f[row];
}

// Searches nested children too and needs the exact text. It returns null when nothing matches, and
// the callers use the result directly.
QPushButton* button(QWidget& panel, const QString& text)
{
    for (QPushButton* b : panel.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class TestAdvancedCfgDlg : public QObject
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void keys_data();
    void keys();
    void cfaStepsUpward();
    void padAndDefault();
    void closeRestores();
};

void TestAdvancedCfgDlg::layout_data()
{
    QTest::addColumn<int>("cfa");
    QTest::addColumn<int>("dnr");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("defaultY");
    // (44 + 4)(6 - rows not built) + 4
    QTest::newRow("all rows") << 1 << 1 << 292 << 244;
    QTest::newRow("no cfa") << 0 << 1 << 244 << 196;
    QTest::newRow("three rows") << 0 << 0 << 196 << 148;
}

void TestAdvancedCfgDlg::layout()
{
    QFETCH(int, cfa);
    QFETCH(int, dnr);
    QFETCH(int, height);
    QFETCH(int, defaultY);
    AdvancedCfgParams p = full();
    p.cfaAvailable = cfa;
    p.dnrAvailable = dnr;
    AdvancedCfgDlg panel(&p, nullptr);
    QCOMPARE(panel.size(), QSize(204, height));
    QCOMPARE(button(panel, QStringLiteral("Default"))->geometry(), QRect(4, defaultY, 196, 44));
    QCOMPARE(panel.caption(AdvancedCfgDlg::CfaFilter) != nullptr, cfa != 0);
    QCOMPARE(panel.caption(AdvancedCfgDlg::Dnr) != nullptr, dnr != 0);
    // The CFA row comes first, so without it the TNK row moves up by one pitch of 44 + 4, from 52
    // to 4.
    QCOMPARE(panel.caption(AdvancedCfgDlg::Tnk)->geometry().y(), cfa ? 52 : 4);
    QCOMPARE(panel.caption(AdvancedCfgDlg::Tnk)->text(),
             PanelStyle::valueCaption(QStringLiteral("TNK"), QStringLiteral("5")));
}

void TestAdvancedCfgDlg::keys_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("expected"); // -1: no change, no signal
    // This row moves in steps of 8 and stops at its limits instead of refusing a short step: 250 +
    // 8 = 258 becomes 255, and 5 - 8 becomes 0. The other rows move by 1.
    QTest::newRow("cfa up by 8") << 0 << 64 << true << 72;
    QTest::newRow("cfa top stops at 255") << 0 << 250 << true << 255;
    QTest::newRow("cfa at 255") << 0 << 255 << true << -1;
    QTest::newRow("cfa down not below 0") << 0 << 5 << false << 0;
    QTest::newRow("cfa at 0") << 0 << 0 << false << -1;
    QTest::newRow("tnk top") << 1 << 40 << true << -1;
    QTest::newRow("dnr top") << 2 << 30 << true << -1;
    QTest::newRow("dnr down") << 2 << 30 << false << 29;
    QTest::newRow("anti-alias top") << 3 << 7 << true << -1;
    QTest::newRow("sharpen thr top") << 4 << 128 << true << -1;
    QTest::newRow("sharpen thr up") << 4 << 127 << true << 128;
}

void TestAdvancedCfgDlg::keys()
{
    QFETCH(int, row);
    QFETCH(int, start);
    QFETCH(bool, plus);
    QFETCH(int, expected);
    AdvancedCfgParams p = full();
    field(p, row) = start;
    AdvancedCfgDlg panel(&p, nullptr);
    QSignalSpy spy(&panel, &AdvancedCfgDlg::refreshAdvCfg);
    (plus ? panel.plusKey(row) : panel.minusKey(row))->click();
    if (expected < 0) {
        QCOMPARE(spy.count(), 0);
        return;
    }
    // The spy recorded its arguments at the click, so this write does not alter them. It only lets
    // the expected list be built the same way for any row.
    field(p, row) = expected;
    QCOMPARE(spy.count(), 1);
    // noiseReduction, noiseReduction2, gaussFilter, ciThreshold, sharpenThreshold
    QCOMPARE(spy.first(), QVariantList({p.noiseReduction, p.noiseReduction2, p.gaussFilter, p.ciThreshold,
                                        p.sharpenThreshold}));
    QVERIFY(panel.caption(row)->text().contains(QString::number(expected)));
}

void TestAdvancedCfgDlg::cfaStepsUpward()
{
    AdvancedCfgParams p = full();
    p.ciThreshold = 0;
    AdvancedCfgDlg panel(&p, nullptr);
    QList<int> seen;
    for (int i = 0; i < 40; ++i) {
        panel.plusKey(AdvancedCfgDlg::CfaFilter)->click();
        if (seen.isEmpty() || seen.last() != panel.value(AdvancedCfgDlg::CfaFilter))
            seen.append(panel.value(AdvancedCfgDlg::CfaFilter));
    }
    // Clicks 1 to 31 give 8, 16 and so on up to 248, and click 32 is cut to 255. The last eight
    // clicks change nothing and are not recorded twice, which leaves 32 values.
    QCOMPARE(seen.size(), 32);
    QCOMPARE(seen.value(30), 248);
    QCOMPARE(seen.last(), 255);
}

void TestAdvancedCfgDlg::padAndDefault()
{
    AdvancedCfgParams p = full();
    AdvancedCfgDlg panel(&p, nullptr);
    QSignalSpy spy(&panel, &AdvancedCfgDlg::refreshAdvCfg);
    {
        // The typed 99 is above the limit of 40, and the signal must carry 40. The inner scope
        // removes this answer before the next pad opens.
        PadAnswer pad(QStringLiteral("99"));
        pressOn(panel.caption(AdvancedCfgDlg::Tnk));
        QCOMPARE(pad.titles, QStringList{QStringLiteral("TNK")});
        QCOMPARE(pad.maximums.value(0), 40.0);
    }
    QCOMPARE(spy.takeFirst(), QVariantList({40, 6, 2, 64, 100}));
    {
        // Braces are needed here: with round brackets the line would declare a function.
        // takeFirst() has emptied the spy, so a count of 0 proves that cancelling sends nothing.
        PadAnswer cancel{QString()};
        pressOn(panel.caption(AdvancedCfgDlg::Dnr));
    }
    QCOMPARE(spy.count(), 0);
    button(panel, QStringLiteral("Default"))->click();
    QCOMPARE(spy.takeFirst(), QVariantList({1, 4, 3, 32, 16}));
}

void TestAdvancedCfgDlg::closeRestores()
{
    AdvancedCfgParams p = full();
    AdvancedCfgDlg panel(&p, nullptr);
    // A widget that was never shown already counts as hidden, so without this the last check would
    // pass even if closePanel() hid nothing.
    panel.show();
    QSignalSpy spy(&panel, &AdvancedCfgDlg::restoreAdvCfg);
    panel.closePanel();
    QCOMPARE(spy.count(), 1);
    QVERIFY(panel.isHidden());
}

KXV_PANEL_TEST_MAIN(TestAdvancedCfgDlg)
#include "tst_AdvancedCfgDlg.moc"
