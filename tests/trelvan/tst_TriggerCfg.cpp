/*
 * Checks the trigger and sync-in panels on their own, without a main window or a camera. Each test
 * builds a panel from the settings a camera would report, clicks its buttons and reads back
 * checked states, geometry and the signals sent. A click changes the panel's own state first and
 * then reaches the outside as a signal, which a QSignalSpy records. Button positions and setting
 * values are numbered differently, so much of the checking concerns the mapping between the two.
 */
#include "QTNApplication.h"
#include "RulerWidget.h"
#include "SyncInCfg.h"
#include "TriggerCfg.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The trigger and sync-in panels of the top bar.
class TestTriggerCfg : public QObject
{
    Q_OBJECT
private slots:
    void openingState_data();
    void openingState();
    void sourceButtons();
    void motionLevelKeys();
    void layout();
    void syncButtons_data();
    void syncButtons();
    void syncSelectInvertAndDetect();
    void syncRestoreIndex();
    void syncNames();
};

void TestTriggerCfg::openingState_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("motionMode");
    QTest::addColumn<int>("motionLevel");
    QTest::addColumn<int>("sourceIndex");
    QTest::addColumn<int>("levelIndex");
    // Sources 3 and 4 share button 2, source 5 is button 3 and source 6 is button 4. A motion mode
    // above 0 selects button 4 whatever the source. Levels fall on 20 steps, 0 to 19, and values
    // beyond either end stay on the end step: 5 gives 0 and 500 gives 19.
    QTest::newRow("falling edge") << 1 << 0 << 10 << 1 << 0;
    QTest::newRow("motion mode wins over the source") << 0 << 2 << 37 << 4 << 6;
    QTest::newRow("source 3 is Switch-C") << 3 << 0 << 500 << 2 << 19;
    QTest::newRow("source 4 is Switch-C") << 4 << 0 << 5 << 2 << 0;
    QTest::newRow("disabled") << 5 << 0 << 400 << 3 << 19;
    QTest::newRow("motion source") << 6 << 0 << 45 << 4 << 7;
}

void TestTriggerCfg::openingState()
{
    QFETCH(int, source);
    QFETCH(int, motionMode);
    QFETCH(int, motionLevel);
    QFETCH(int, sourceIndex);
    QFETCH(int, levelIndex);
    TriggerCfg panel(source, true, motionMode, motionLevel);
    QCOMPARE(panel.sourceIndex(), sourceIndex);
    QCOMPARE(panel.levelIndexValue(), levelIndex);
    for (int i = 0; i < TriggerCfg::SourceCount; ++i)
        QCOMPARE(panel.sourceButton(i)->isChecked(), i == sourceIndex);
    QCOMPARE(panel.isMotionTrigger(), sourceIndex == 4);
    // The panel is not shown in this test, so isVisible() would be false in all rows; isHidden()
    // tells whether the button itself was hidden.
    QCOMPARE(panel.applyButton()->isHidden(), sourceIndex != 4);
    QCOMPARE(panel.ruler()->value(), levelIndex);
    // Modes count from 1 and buttons from 0, so mode 2 checks button 1. Mode 0 means none is
    // chosen yet.
    if (motionMode > 0) QVERIFY(panel.modeButton(motionMode - 1)->isChecked());
}

void TestTriggerCfg::sourceButtons()
{
    TriggerCfg panel(0, true, 0, 50);
    panel.show();
    QSignalSpy select(&panel, &TriggerCfg::triggerSelect);
    QSignalSpy update(&panel, &TriggerCfg::triggerMTUpdate);
    QSignalSpy apply(&panel, &TriggerCfg::triggerMTApply);
    panel.sourceButton(3)->click();
    // The signal carries the source value, not the button index: button 3 sends 5. takeFirst()
    // also removes the record, so the next check sees the next click.
    QCOMPARE(select.takeFirst().at(0).toInt(), 5);
    QVERIFY(!panel.sourceButton(0)->isChecked());
    // Motion without a mode starts with "Average change".
    panel.sourceButton(4)->click();
    QCOMPARE(select.takeFirst().at(0).toInt(), 6);
    QCOMPARE(panel.motionMode(), 1);
    QVERIFY(panel.modeButton(0)->isChecked());
    QVERIFY(panel.applyButton()->isVisible());
    panel.modeButton(3)->click();
    QCOMPARE(panel.motionMode(), 4);
    QVERIFY(!panel.modeButton(0)->isChecked());
    // Choosing the motion source sent no update; the single one comes from the mode button.
    QCOMPARE(update.count(), 1);
    panel.applyButton()->click();
    QCOMPARE(apply.takeFirst(), (QVariantList{4, 50}));
    QSignalSpy reset(&panel, &TriggerCfg::triggerMTReset);
    panel.resetButton()->click();
    QCOMPARE(reset.count(), 1);
    // Reset has a signal of its own and must not count as a change of mode or level.
    QCOMPARE(update.count(), 1);
    int mode = 0, level = 0;
    panel.motionTriggerSettings(&mode, &level);
    QCOMPARE(mode, 4);
    // The level comes back as the original value 50, not as its step on the ruler.
    QCOMPARE(level, 50);

    QSignalSpy restore(&panel, &TriggerCfg::triggerRestore);
    panel.closePanel();
    QCOMPARE(restore.count(), 1);
    QVERIFY(panel.isHidden());

    TriggerCfg noMotion(0, false, 0, 50);
    QVERIFY(!noMotion.sourceButton(4)->isEnabled());
    QCOMPARE(TriggerCfg::triggerSourceName(4), QStringLiteral("Switch-C"));
    QCOMPARE(TriggerCfg::triggerSourceName(6), QStringLiteral("Motion"));
}

void TestTriggerCfg::motionLevelKeys()
{
    TriggerCfg panel(6, true, 1, 290);
    QCOMPARE(panel.levelIndexValue(), 17);
    QSignalSpy update(&panel, &TriggerCfg::triggerMTUpdate);
    for (int i = 0; i < 3; ++i)
        panel.levelPlusButton()->click();
    // Of three presses from step 17 two have an effect, 17 to 18 to 19. The third meets the end
    // and sends no update, which is why the count below is 2.
    QCOMPARE(panel.levelIndexValue(), 19);
    QCOMPARE(panel.ruler()->value(), 19);
    QCOMPARE(update.count(), 2);
    panel.levelMinusButton()->click();
    QCOMPARE(panel.levelIndexValue(), 18);
    QCOMPARE(update.count(), 3);

    panel.showMotionLevel(37);
    // A measured level uses the same steps as the setting: 37 is step 6, and 401, past the end,
    // stays on 19.
    QCOMPARE(panel.ruler()->level(), 6);
    panel.showMotionLevel(401);
    QCOMPARE(panel.ruler()->level(), 19);
    QVERIFY(panel.levelPlusButton()->autoRepeat());
}

void TestTriggerCfg::layout()
{
    TriggerCfg panel(6, true, 1, 10);
    // The width is 204 pixels. The height is nine button rows of 44, the ruler of 32 and eleven
    // gaps of 4, which makes 472.
    QCOMPARE(panel.size(), QSize(108 + 2 * 48, 9 * 44 + 32 + 11 * 4));
    // Half a row is 96 pixels: 4 + 96 + 4 + 96 + 4 fills the 204. The right column therefore
    // starts at 104, and a full-width button is 196.
    const int half = (88 - 4 + 108) / 2;
    QCOMPARE(panel.sourceButton(0)->geometry(), QRect(4, 4, half, 44));
    QCOMPARE(panel.sourceButton(1)->geometry(), QRect(half + 8, 4, half, 44));
    QCOMPARE(panel.sourceButton(2)->geometry(), QRect(4, 52, half, 44));
    QCOMPARE(panel.sourceButton(4)->geometry(), QRect(4, 100, 196, 44));
    QCOMPARE(panel.modeButton(3)->geometry(), QRect(half + 8, 196, half, 44));
    QCOMPARE(panel.ruler()->geometry(), QRect(4, 292, 196, 32));
    QCOMPARE(panel.resetButton()->geometry(), QRect(4, 328, 196, 44));
    QCOMPARE(panel.applyButton()->geometry(), QRect(4, 376, 196, 44));
}

void TestTriggerCfg::syncButtons_data()
{
    QTest::addColumn<int>("cameras");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("gpsIrig");
    QTest::addColumn<int>("pps");
    QTest::addColumn<int>("ptp");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("values");
    const QStringList single{"Internal", "Ext Edge-high", "Ext Edge-low", "Ext Pulse-high",
                             "Ext Pulse-low"};
    const QStringList dual{"A/B Internal", "A Master / B Slave", "B Master / A Slave",
                           "A/B Ext Edge-high", "A/B Ext Edge-low"};
    // Buttons follow a fixed order while their values do not: GPS carries 6 and comes before IRIG
    // with 5. Without GPS/IRIG on all cameras the family keeps one combined button with value 5.
    // For the other model that button carries 6, and its 1 PPS flag adds no button.
    QTest::newRow("pair, time-code family, all sources")
        << 2 << 21 << 1 << 1 << 0 << dual + QStringList{"GPS", "IRIG", "1 PPS"}
        << QList<int>{0, 1, 2, 3, 4, 6, 5, 7};
    QTest::newRow("time-code family without GPS/IRIG on every camera")
        << 2 << 21 << 0 << 0 << 1 << dual + QStringList{"GPS/IRIG"} << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("other camera, GPS/IRIG and PTP")
        << 1 << 30 << 1 << 1 << 1 << single + QStringList{"GPS/IRIG", "PTP"}
        << QList<int>{0, 1, 2, 3, 4, 6, 8};
    QTest::newRow("other camera, no time source")
        << 1 << 30 << 0 << 0 << 0 << single << QList<int>{0, 1, 2, 3, 4};
}

void TestTriggerCfg::syncButtons()
{
    QFETCH(int, cameras);
    QFETCH(int, model);
    QFETCH(int, gpsIrig);
    QFETCH(int, pps);
    QFETCH(int, ptp);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, values);
    // The panel opens in mode 5, so the button with that value is checked. In rows whose values
    // lack 5 no button is.
    SyncInParams p{cameras, 5, 0, model, gpsIrig, pps, ptp};
    SyncInCfg panel(&p);
    QCOMPARE(panel.modeButtonCount(), captions.size());
    for (int i = 0; i < captions.size(); ++i) {
        QCOMPARE(panel.modeButton(i)->text(), captions[i]);
        QCOMPARE(panel.modeValue(i), values[i]);
        QCOMPARE(panel.modeButton(i)->isChecked(), values[i] == 5);
        QCOMPARE(panel.modeButton(i)->geometry(), QRect(4, 4 + i * 48, 152, 44));
    }
    const int n = captions.size();
    if (cameras >= 2) {
        // Two cameras add the invert and detect rows, set off by 16 pixels. With 8 modes the
        // height is 48 x 10 + 20 = 500.
        QCOMPARE(panel.size(), QSize(160, 48 * (n + 2) + 20));
        QCOMPARE(panel.invertButton()->y(), 4 + n * 48 + 16);
        QCOMPARE(panel.detectButton()->y(), 4 + n * 48 + 16 + 48);
        QVERIFY(!panel.invertButton()->icon().isNull());
    } else {
        QCOMPARE(panel.size(), QSize(160, 48 * n + 4));
        QVERIFY(!panel.invertButton());
    }
}

void TestTriggerCfg::syncSelectInvertAndDetect()
{
    SyncInParams p{2, 0, 0, 30, 0, 0, 0};
    SyncInCfg panel(&p);
    QSignalSpy select(&panel, &SyncInCfg::syncInSelect);
    QSignalSpy detect(&panel, &SyncInCfg::syncInDetect);
    panel.modeButton(2)->click();
    QCOMPARE(select.takeFirst(), (QVariantList{2, 0}));
    QVERIFY(!panel.modeButton(0)->isChecked());
    QVERIFY(panel.modeButton(2)->isChecked());
    // Invert flips the flag and sends the chosen mode 2 again with it, so the receiver gets the
    // complete setting each time.
    for (int expected : {1, 0, 1}) {
        panel.invertButton()->click();
        QCOMPARE(select.takeFirst(), (QVariantList{2, expected}));
    }
    panel.detectButton()->click();
    // Detect carries 1, in line with the inversion left on by the third press.
    QCOMPARE(detect.takeFirst().at(0).toInt(), 1);
}

void TestTriggerCfg::syncRestoreIndex()
{
    SyncInParams p{1, 0, 0, 21, 1, 0, 0};
    SyncInCfg panel(&p);
    QSignalSpy restore(&panel, &SyncInCfg::syncInRestore);
    panel.setSyncInMode(5); // IRIG, the seventh button
    QVERIFY(panel.modeButton(6)->isChecked());
    panel.closePanel();
    // Restore sends the button's position 6, not the mode value 5. With no button checked it sends
    // 0, as the end of the test shows.
    QCOMPARE(restore.takeFirst().at(0).toInt(), 6);
    panel.setSyncInMode(9); // carried by no button
    for (int i = 0; i < panel.modeButtonCount(); ++i)
        QVERIFY(!panel.modeButton(i)->isChecked());
    panel.closePanel();
    QCOMPARE(restore.takeFirst().at(0).toInt(), 0);
}

void TestTriggerCfg::syncNames()
{
    // The names have a numbering of their own: 1 PPS is 8 here while its button carries 7, and PTP
    // is 9 while its button carries 8. Numbers outside the table give an empty string.
    QCOMPARE(SyncInCfg::syncInName(3), QStringLiteral("Ext Pulse-high"));
    QCOMPARE(SyncInCfg::dualSyncInName(1), QStringLiteral("A Master / B Slave"));
    QCOMPARE(SyncInCfg::dualSyncInName(8), QStringLiteral("1 PPS"));
    QCOMPARE(SyncInCfg::syncInName(9), QStringLiteral("PTP"));
    QCOMPARE(SyncInCfg::syncInName(10), QString());
    QCOMPARE(SyncInCfg::syncInName(-1), QString());
}

int main(int argc, char** argv)
{
    // Widgets need an application object, so it is created before any panel. qExec() returns the
    // number of failures as the exit code.
    QTNApplication app(argc, argv);
    TestTriggerCfg test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TriggerCfg.moc"
