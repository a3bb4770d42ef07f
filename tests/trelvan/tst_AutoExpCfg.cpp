/*
 * Checks the auto-exposure panel by building it over a parameter set, working its keys, captions
 * and setters, and comparing what its signals carry with what its widgets show. Rows come from the
 * functions ending in _data; the function of the same name without that ending runs once for each
 * row and fetches the columns by name. Runs that need a panel start from fresh parameters and a
 * new panel, so no row sees the edits of another. A signal spy has to exist before the click or
 * call it watches, since it records nothing sent earlier.
 */
#include "AutoExpCfg.h"
#include "PanelStyle.h"
#include "PanelTestSupport.h"
#include "RulerWidget.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The expected results below rest on these numbers: 600 lies halfway between 100 and 1100, 100 is
// exactly level 41 of the table, and the limit of 2000 leaves room above the maximum. A change
// here moves them.
AutoExpParams params()
{
    AutoExpParams p;
    p.reference = 100;
    p.exposure = 600;
    p.minExposure = 100;
    p.maxExposure = 1100;
    p.exposureLimit = 2000;
    p.speed = 3;
    return p;
}

// The panel's keys in construction order: target -, +, speed -, +, min -,
// +, max -, +, then Apply.
QList<QPushButton*> panelKeys(AutoExpCfg& panel)
{
    // The index of a key follows from the order in which the buttons were added. A button inserted
    // between others shifts the key numbers in keys_data, and one added after Apply changes what
    // last() finds in layoutApplyAndClose().
    return panel.findChildren<QPushButton*>();
}

} // namespace

class TestAutoExpCfg : public QObject
{
    Q_OBJECT
private slots:
    void referenceTable();
    void targetIndex_data();
    void targetIndex();
    void keys_data();
    void keys();
    void exposureCaptionAndBar_data();
    void exposureCaptionAndBar();
    void exposureLimit();
    void pads_data();
    void pads();
    void layoutApplyAndClose();
};

void TestAutoExpCfg::referenceTable()
{
    // The levels must rise strictly. The search settles on the lowest level that is not below the
    // reference, so of two equal neighbours the upper one could never be reached.
    for (int i = 1; i < AutoExpCfg::kLevels; ++i)
        QVERIFY(AutoExpCfg::AeReferenceTable[i] > AutoExpCfg::AeReferenceTable[i - 1]);
    QCOMPARE(AutoExpCfg::AeReferenceTable[41], 100);
    QCOMPARE(AutoExpCfg::AeReferenceTable[57], 200);
    QCOMPARE(AutoExpCfg::AeReferenceTable[63], 255);
}

void TestAutoExpCfg::targetIndex_data()
{
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("index");
    QTest::newRow("on a level") << 100 << 41;
    // 101 is past level 41, which holds 100, so the next level up is taken, index 42. A reference
    // beyond the last level, 255, has no such level and falls back to index 0, not to 63.
    QTest::newRow("between levels") << 101 << 42;
    QTest::newRow("above every level") << 300 << 0;
    QTest::newRow("top") << 255 << 63;
    QTest::newRow("zero") << 0 << 0;
}

void TestAutoExpCfg::targetIndex()
{
    QFETCH(int, reference);
    QFETCH(int, index);
    AutoExpParams p = params();
    p.reference = reference;
    AutoExpCfg panel(&p, nullptr);
    QCOMPARE(panel.targetIndex(), index);
    QCOMPARE(panel.targetRuler()->value(), index);
    // The measured marker uses the same search.
    panel.updateValues(reference, 600);
    QCOMPARE(panel.targetRuler()->level(), index);
}

void TestAutoExpCfg::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("minExp");
    QTest::addColumn<int>("maxExp");
    // The signal carries reference, speed, minimum and maximum, in this order.
    QTest::addColumn<QVariantList>("emitted");
    // The target keys move by table level, not by one: from 100 at level 41 a step up leads to
    // level 42, which holds 104.
    QTest::newRow("target up") << 1 << 100 << 3 << 100 << 1100 << QVariantList{104, 3, 100, 1100};
    // A key at the end of its range changes no value, yet the signal still goes out once. The rows
    // for speed 7, minimum 1 and maximum 2000 expect the same.
    QTest::newRow("target at top still emits") << 1 << 255 << 3 << 100 << 1100 << QVariantList{255, 3, 100, 1100};
    QTest::newRow("target at bottom") << 0 << 0 << 3 << 100 << 1100 << QVariantList{0, 3, 100, 1100};
    QTest::newRow("speed top") << 3 << 100 << 7 << 100 << 1100 << QVariantList{100, 7, 100, 1100};
    QTest::newRow("speed down") << 2 << 100 << 7 << 100 << 1100 << QVariantList{100, 6, 100, 1100};
    QTest::newRow("min at 1") << 4 << 100 << 3 << 1 << 1100 << QVariantList{100, 3, 1, 1100};
    // The keys let the two exposures meet: 1099 steps to 1100, equal to the maximum. The number
    // pad is stricter and stops the minimum one below it, see pads_data().
    QTest::newRow("min reaches max") << 5 << 100 << 3 << 1099 << 1100 << QVariantList{100, 3, 1100, 1100};
    QTest::newRow("max down to min") << 6 << 100 << 3 << 1100 << 1100 << QVariantList{100, 3, 1100, 1100};
    QTest::newRow("max at limit") << 7 << 100 << 3 << 100 << 2000 << QVariantList{100, 3, 100, 2000};
}

void TestAutoExpCfg::keys()
{
    QFETCH(int, key);
    QFETCH(int, reference);
    QFETCH(int, speed);
    QFETCH(int, minExp);
    QFETCH(int, maxExp);
    QFETCH(QVariantList, emitted);
    AutoExpParams p = params();
    p.reference = reference;
    p.speed = speed;
    p.minExposure = minExp;
    p.maxExposure = maxExp;
    AutoExpCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &AutoExpCfg::aeConfigure);
    panelKeys(panel).at(key)->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first(), emitted);
    // Speed and minimum are also read back from the widgets, so a key that sends the right values
    // but leaves an old display fails.
    QCOMPARE(panel.speedRuler()->value(), emitted.at(1).toInt());
    QCOMPARE(panel.minCaption()->text(),
             PanelStyle::valueCaption(QStringLiteral("Min Exp"), emitted.at(2).toString()));
}

void TestAutoExpCfg::exposureCaptionAndBar_data()
{
    QTest::addColumn<int>("exposure");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("caption");
    // The bar covers the span from minimum to maximum with 500 steps: (600 - 100) / (1100 - 100) x
    // 500 = 250.
    QTest::newRow("in range") << 600 << 250 << PanelStyle::valueCaption("Exp", "600");
    QTest::newRow("at the top") << 1100 << 500 << PanelStyle::valueCaption("Exp", "1100");
    // 1200 lies above the maximum, so bar and caption stay at the last value in range, the 600
    // from params(). An exposure of 0 is not ignored in this way: it empties the bar and shows
    // N/A.
    QTest::newRow("outside keeps the last") << 1200 << 250 << PanelStyle::valueCaption("Exp", "600");
    QTest::newRow("none") << 0 << 0 << PanelStyle::offCaption("Exp", "N/A");
}

void TestAutoExpCfg::exposureCaptionAndBar()
{
    QFETCH(int, exposure);
    QFETCH(int, bar);
    QFETCH(QString, caption);
    AutoExpParams p = params();
    AutoExpCfg panel(&p, nullptr);
    QCOMPARE(panel.progressBar()->value(), 250);
    QCOMPARE(panel.progressBar()->text(), QString());
    panel.updateValues(300, exposure);
    QCOMPARE(panel.progressBar()->value(), bar);
    QCOMPARE(panel.expCaption()->text(), caption);
    QCOMPARE(panel.targetRuler()->level(), 0); // 300 is above every level
}

void TestAutoExpCfg::exposureLimit()
{
    AutoExpParams p = params();
    p.maxExposure = 800;
    AutoExpCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &AutoExpCfg::aeConfigure);
    // 900 still leaves room above the maximum of 800, so only the caption changes and nothing is
    // sent. The 500 further down lies below it, which pulls the maximum to 500 and sends the new
    // set once.
    panel.setExposureLimit(900);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(panel.maxLimitCaption()->text(), PanelStyle::valueCaption("Max Limit", "900"));
    panel.setExposureLimit(500);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first(), QVariantList({100, 3, 100, 500}));
}

void TestAutoExpCfg::pads_data()
{
    QTest::addColumn<bool>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("minExp");
    QTest::addColumn<int>("maxExp");
    QTest::newRow("min typed") << false << "250" << 250 << 1100;
    QTest::newRow("min below 1") << false << "0" << 1 << 1100;
    // The minimum may go no higher than one below the maximum, so 5000 ends as 1100 - 1 = 1099.
    QTest::newRow("min at the max") << false << "5000" << 1099 << 1100;
    QTest::newRow("max typed") << true << "1500" << 100 << 1500;
    QTest::newRow("max over the limit") << true << "9999" << 100 << 2000;
    // 0 ends as 101, one above the minimum, although the pad is opened with a lower bound of 100:
    // the values sent keep the maximum strictly above the minimum.
    QTest::newRow("max zero") << true << "0" << 100 << 101;
}

void TestAutoExpCfg::pads()
{
    QFETCH(bool, maximum);
    QFETCH(QString, typed);
    QFETCH(int, minExp);
    QFETCH(int, maxExp);
    AutoExpParams p = params();
    AutoExpCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &AutoExpCfg::aeConfigure);
    // Has to be in place before the press, because it supplies the typed text and notes the title
    // and bounds with which the pad opens.
    PadAnswer pad(typed);
    pressOn(maximum ? panel.maxCaption() : panel.minCaption());
    QCOMPARE(pad.titles, QStringList{maximum ? QStringLiteral("Max Exp") : QStringLiteral("Min Exp")});
    QCOMPARE(pad.minimums.value(0), maximum ? 100.0 : 1.0);
    QCOMPARE(pad.maximums.value(0), maximum ? 2000.0 : 1099.0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first(), QVariantList({100, 3, minExp, maxExp}));
}

void TestAutoExpCfg::layoutApplyAndClose()
{
    AutoExpParams p = params();
    AutoExpCfg panel(&p, nullptr);
    // 3 x 32 + 8 x 44 + 14 x 4
    QCOMPARE(panel.size(), QSize(204, 504));
    // The ruler lies below one row of 44, so 4 + 44 + 4 = 52, and leaves a margin at both sides:
    // 204 - 2 x 4 = 196.
    QCOMPARE(panel.targetRuler()->geometry(), QRect(4, 52, 196, 32));
    saveScreenshot(&panel, QStringLiteral("AutoExpCfg"));
    // The three captions of a third of the width each hold their words.
    p.exposureLimit = 333332;
    AutoExpCfg wide(&p, nullptr);
    wide.show();
    int captions = 0;
    for (QLabel* l : wide.findChildren<QLabel*>()) {
        if (!l->text().contains(QLatin1String("Limit"))) continue;
        ++captions;
        // A style sheet may change the font when the widget is polished, so this comes before
        // font() is read.
        l->ensurePolished();
        QFont f = l->font();
        f.setBold(true);
        const QFontMetrics fm(f);
        for (const QString& word : {QStringLiteral("Min Limit"), QStringLiteral("Max Limit"),
                                    QStringLiteral("333332")})
            QVERIFY2(fm.horizontalAdvance(word) <= l->width(), qPrintable(word));
    }
    // Guards the loop: if no label matched, it would measure nothing and still pass.
    QCOMPARE(captions, 2);
    QSignalSpy apply(&panel, &AutoExpCfg::aeApply);
    QSignalSpy restore(&panel, &AutoExpCfg::aeRestore);
    QSignalSpy configure(&panel, &AutoExpCfg::aeConfigure);
    // Apply is the last key. It sends aeApply alone and does not repeat the parameters through
    // aeConfigure.
    panelKeys(panel).last()->click();
    QCOMPARE(apply.count(), 1);
    QCOMPARE(configure.count(), 0);
    panel.closePanel();
    QCOMPARE(restore.count(), 1);
    QVERIFY(panel.isHidden());
}

KXV_PANEL_TEST_MAIN(TestAutoExpCfg)
#include "tst_AutoExpCfg.moc"
