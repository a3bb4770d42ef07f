/*
 * Checks a playback control bar and the speed table behind its slider. The table tests call
 * build() with a frame rate, a mode and a multiplier and compare single rows. The bar tests load a
 * table through setSpeedTable(), act on the child slider and buttons as a user would, and read the
 * outcome from the signals and getters. Two rules run through the bar tests: setters stay silent
 * while user actions emit, and the caption follows the index. Each test builds its own table or
 * bar, so the tests share no state.
 */
#include "QPlaybackBar.h"

#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

class TestQPlaybackBar : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls the slot named after a test plus _data first, then runs the test once for each
    // row added there, so the two names must stay paired.
    void fixedTables_data();
    void fixedTables();
    void generatedTable();
    void generatedTableGuards_data();
    void generatedTableGuards();
    void speedTableSelection_data();
    void speedTableSelection();
    void emptyTable();
    void sliderActions_data();
    void sliderActions();
    void setSpeedIndexIsSilent();
    void wheelChoosesASpeed();
    void buttonsEmitTheirCodes();
    void loopAndDirection();
};

void TestQPlaybackBar::fixedTables_data()
{
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<float>("speed");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("hold1");
    QTest::addColumn<int>("hold2");
    // Where hold2 is 1 the rows satisfy speed = fps x step / hold1: here 60 x 1 / 60 = 1, and in
    // the row for 36 below 24 x 3 / 2 = 36.
    QTest::newRow("60: first") << 60 << 31 << 0 << 1.0f << 1 << 60 << 1;
    // Two different holds give a speed between the two single ones: 60 / 12 = 5 and 60 / 15 = 4,
    // listed as 4.5.
    QTest::newRow("60: two holds") << 60 << 31 << 5 << 4.5f << 1 << 12 << 15;
    QTest::newRow("60: last") << 60 << 31 << 30 << 180.0f << 3 << 1 << 1;
    QTest::newRow("50: 6.66") << 50 << 28 << 10 << 6.66f << 1 << 7 << 8;
    QTest::newRow("50: last") << 50 << 28 << 27 << 200.0f << 4 << 1 << 1;
    // Holds of 2 and 3 average 2.5, and 30 / 2.5 = 12.
    QTest::newRow("30: 12") << 30 << 19 << 11 << 12.0f << 1 << 2 << 3;
    QTest::newRow("30: last") << 30 << 19 << 18 << 150.0f << 5 << 1 << 1;
    QTest::newRow("25: last") << 25 << 14 << 13 << 150.0f << 6 << 1 << 1;
    QTest::newRow("24: 36") << 24 << 15 << 9 << 36.0f << 3 << 2 << 1;
    QTest::newRow("24: last") << 24 << 15 << 14 << 144.0f << 6 << 1 << 1;
}

void TestQPlaybackBar::fixedTables()
{
    QFETCH(int, fps);
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(float, speed);
    QFETCH(int, step);
    QFETCH(int, hold1);
    QFETCH(int, hold2);
    PlaybackSpeedTable table;
    table.build(fps, 1, 2);
    QCOMPARE(table.mode, 1);
    QCOMPARE(table.count, count);
    const PlaybackSpeedEntry* e = table.entry(row);
    // entry() returns null outside the table, so the test has to stop here before the pointer is
    // read.
    QVERIFY(e);
    QCOMPARE(e->speed, speed);
    QCOMPARE(e->step, step);
    QCOMPARE(e->hold1, hold1);
    QCOMPARE(e->hold2, hold2);
    // Speeds rise strictly: the slider runs from slow to fast.
    for (int i = 1; i < table.count; ++i)
        QVERIFY(table.entries[i].speed > table.entries[i - 1].speed);
}

void TestQPlaybackBar::generatedTable()
{
    PlaybackSpeedTable table;
    // Mode 0 computes its rows. The count is 60 x 2 = 120, the speed is index + 1, and the step
    // grows by one every half rate, here every 30 rows: index 29 gives 29 / 30 + 1 = 1, index 30
    // gives 2.
    table.build(60, 0, 2);
    QCOMPARE(table.mode, 0);
    QCOMPARE(table.count, 120);
    // The rows picked are the two ends and those next to a change of step, where an error of one
    // would show.
    const struct
    {
        int index;
        float speed;
        int step;
    } rows[] = {{0, 1, 1},   {29, 30, 1}, {30, 31, 2},  {59, 60, 2},
                {89, 90, 3}, {90, 91, 4}, {119, 120, 4}};
    for (const auto& r : rows) {
        QCOMPARE(table.entry(r.index)->speed, r.speed);
        QCOMPARE(table.entry(r.index)->step, r.step);
        QCOMPARE(table.entry(r.index)->hold1, 1);
    }
    QVERIFY(!table.entry(120));
    QVERIFY(!table.entry(-1));
    // indexOf() needs an exact speed. 60 sits at index 59, while 60.5 lies between two rows and
    // gives 0, so a result of 0 can mean the first row or no match.
    QCOMPARE(table.indexOf(60.0f), 59);
    QCOMPARE(table.indexOf(60.5f), 0);
}

void TestQPlaybackBar::generatedTableGuards_data()
{
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lastStep");
    // A rate of 1 has no half rate to divide by.
    QTest::newRow("rate 1") << 1 << 2 << 2 << 2;
    // When rate x multiplier is zero or negative the table stays empty.
    QTest::newRow("rate 0") << 0 << 2 << 0 << 0;
    QTest::newRow("negative multiplier") << 60 << -1 << 0 << 0;
    // More speeds than rows: the table stops at its capacity.
    QTest::newRow("beyond capacity") << 3000 << 2 << PlaybackSpeedTable::kCapacity << 2;
}

void TestQPlaybackBar::generatedTableGuards()
{
    QFETCH(int, fps);
    QFETCH(int, multiplier);
    QFETCH(int, count);
    QFETCH(int, lastStep);
    PlaybackSpeedTable table;
    table.build(fps, 0, multiplier);
    QCOMPARE(table.count, count);
    // An empty table has no last row: count - 1 would be -1, for which entry() returns null.
    if (count) QCOMPARE(table.entry(count - 1)->step, lastStep);
}

void TestQPlaybackBar::speedTableSelection_data()
{
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    // The maximum is count - 1, so 31 rows give 30. The index is the row whose speed equals the
    // frame rate, which is where the slider stands after a table is loaded.
    QTest::newRow("fixed 60") << 60 << 1 << 30 << 26 << "60 fps";
    QTest::newRow("generated 60") << 60 << 0 << 119 << 59 << "60 fps";
    QTest::newRow("fixed 50") << 50 << 1 << 27 << 22 << "50 fps";
    QTest::newRow("fixed 24") << 24 << 1 << 14 << 8 << "24 fps";
}

void TestQPlaybackBar::speedTableSelection()
{
    QFETCH(int, fps);
    QFETCH(int, mode);
    QFETCH(int, maximum);
    QFETCH(int, index);
    QFETCH(QString, caption);
    QPlaybackBar bar;
    // The spy is connected before the table is loaded, so a signal sent while the slider takes its
    // new range and value would be counted.
    QSignalSpy spy(&bar, &QPlaybackBar::playbackSpeed);
    bar.setSpeedTable(fps, mode, 2);
    QCOMPARE(bar.speedMaximum(), maximum);
    QCOMPARE(bar.speedSteps(), maximum);
    QCOMPARE(bar.speedIndex(), index);
    QCOMPARE(bar.speedText(), caption);
    QCOMPARE(spy.count(), 0);
}

void TestQPlaybackBar::emptyTable()
{
    QPlaybackBar bar;
    // There is no fixed table for a rate of 48. The maximum must then be 0 and not count - 1 = -1.
    bar.setSpeedTable(48, 1, 2);
    QCOMPARE(bar.table().count, 0);
    QCOMPARE(bar.speedMaximum(), 0);
    QCOMPARE(bar.speedText(), QStringLiteral("N/A"));
    // The fallbacks differ: speedAt() answers 10 for a missing row, while speedEntry() fills in 1
    // for all four values.
    QCOMPARE(bar.speedAt(0), 10.0f);
    // The variables start at 0 so that the fallback values of 1 can only have come from
    // speedEntry().
    float speed = 0;
    int step = 0, hold1 = 0, hold2 = 0;
    bar.speedEntry(0, speed, step, hold1, hold2);
    QCOMPARE(speed, 1.0f);
    QCOMPARE(step, 1);
    QCOMPARE(hold1, 1);
    QCOMPARE(hold2, 1);
    // Captions of a few entries in the general number format.
    PlaybackSpeedTable fifty;
    fifty.build(50, 1, 2);
    QCOMPARE(QPlaybackBar::speedCaption(fifty, 10), QStringLiteral("6.66 fps"));
    QCOMPARE(QPlaybackBar::speedCaption(fifty, 3), QStringLiteral("3.8 fps"));
    // The table for 50 has 28 rows, so index 28 is the first one past the end.
    QCOMPARE(QPlaybackBar::speedCaption(fifty, 28), QStringLiteral("N/A"));
}

void TestQPlaybackBar::sliderActions_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("expected"); // -1: nothing emitted
    // A page is five rows: 25 + 5 = 30. From 28 the same page is cut off at 30, and from 4 a page
    // down is cut off at 0.
    QTest::newRow("page up") << 25 << int(QAbstractSlider::SliderPageStepAdd) << 30;
    QTest::newRow("page up at the end") << 28 << int(QAbstractSlider::SliderPageStepAdd) << 30;
    QTest::newRow("page down at the start") << 4 << int(QAbstractSlider::SliderPageStepSub) << 0;
    // The handle cannot move here, yet index 30 is emitted again. Listening only for a changed
    // slider value would lose this case.
    QTest::newRow("step up at the maximum")
        << 30 << int(QAbstractSlider::SliderSingleStepAdd) << 30;
    QTest::newRow("step down") << 10 << int(QAbstractSlider::SliderSingleStepSub) << 9;
    QTest::newRow("to minimum") << 10 << int(QAbstractSlider::SliderToMinimum) << 0;
    QTest::newRow("to maximum") << 10 << int(QAbstractSlider::SliderToMaximum) << 30;
    // SliderMove has no distance of its own, so triggerAction() leaves the position at 10 and no
    // speed is chosen.
    QTest::newRow("move") << 10 << int(QAbstractSlider::SliderMove) << -1;
}

void TestQPlaybackBar::sliderActions()
{
    QFETCH(int, start);
    QFETCH(int, action);
    QFETCH(int, expected);
    QPlaybackBar bar;
    bar.setSpeedTable(60, 1, 2);
    bar.setSpeedIndex(start);
    QSignalSpy spy(&bar, &QPlaybackBar::playbackSpeed);
    // triggerAction() sets the slider position, emits actionTriggered and only then updates the
    // value. A handler of that signal has to read sliderPosition() to see the new index.
    bar.findChild<QSlider*>()->triggerAction(QAbstractSlider::SliderAction(action));
    if (expected < 0) {
        QCOMPARE(spy.count(), 0);
        return;
    }
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), expected);
    QCOMPARE(bar.speedIndex(), expected);
    QCOMPARE(bar.speedText(), QPlaybackBar::speedCaption(bar.table(), expected));
}

void TestQPlaybackBar::wheelChoosesASpeed()
{
    // A wheel notch moves the handle three entries: that speed is chosen and
    // shown, once; at the end the handle stays and nothing is chosen.
    QPlaybackBar bar;
    bar.setSpeedTable(60, 1, 2);
    bar.setSpeedIndex(10);
    QSignalSpy spy(&bar, &QPlaybackBar::playbackSpeed);
    auto* slider = bar.findChild<QSlider*>();
    auto turn = [slider](int notches) {
        const QPointF at = QRectF(slider->rect()).center();
        // An angle of 120 is one wheel notch. The three rows per notch come from
        // QApplication::wheelScrollLines(), which is 3 by default, so 10 becomes 13.
        QWheelEvent wheel(at, slider->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
    };
    turn(1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 13);
    QCOMPARE(bar.speedIndex(), 13);
    QCOMPARE(bar.speedText(), QPlaybackBar::speedCaption(bar.table(), 13));
    turn(-1);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), 10);
    // Moving to the end is silent. The spy is cleared because it still holds the two signals of
    // the earlier turns.
    bar.setSpeedIndex(30);
    spy.clear();
    turn(1);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(bar.speedIndex(), 30);
}

// Sets the index from code and expects the caption to change without a playbackSpeed signal, so a
// caller can mirror an outside state without hearing its own change back.
void TestQPlaybackBar::setSpeedIndexIsSilent()
{
    QPlaybackBar bar;
    bar.setSpeedTable(60, 1, 2);
    QSignalSpy spy(&bar, &QPlaybackBar::playbackSpeed);
    bar.setSpeedIndex(30);
    QCOMPARE(bar.speedText(), QStringLiteral("180 fps"));
    // Out-of-range indexes land on the nearest end, the caption with them.
    bar.setSpeedIndex(99);
    QCOMPARE(bar.speedIndex(), 30);
    QCOMPARE(bar.speedText(), QStringLiteral("180 fps"));
    bar.setSpeedIndex(-5);
    QCOMPARE(bar.speedText(), QStringLiteral("1 fps"));
    QCOMPARE(spy.count(), 0);
}

void TestQPlaybackBar::buttonsEmitTheirCodes()
{
    QPlaybackBar bar;
    QSignalSpy spy(&bar, &QPlaybackBar::playbackEvent);
    // The position in this array is the code the button must emit, from 0 for pb_first to 9 for
    // pb_right's trim counterpart, trim_right. Reordering the names breaks the comparison below.
    const char* icons[] = {"pb_first", "pb_prev", "pb_rew",    "pb_pause",   "pb_ff",
                           "pb_next",  "pb_last", "trim_left", "trim_reset", "trim_right"};
    for (const char* icon : icons)
        bar.findChild<QPushButton*>(QLatin1String(icon))->click();
    QCOMPARE(spy.count(), 10);
    for (int code = 0; code < 10; ++code)
        QCOMPARE(spy.at(code).at(0).toInt(), code);
    // Neither the loop button nor a foreign sender emits a code.
    bar.findChild<QPushButton*>(QStringLiteral("pb_loop"))->click();
    // Called directly and not through a signal, the slot has no sender() and must emit nothing.
    bar.OnPlaybackClicked();
    QCOMPARE(spy.count(), 10);
}

void TestQPlaybackBar::loopAndDirection()
{
    QPlaybackBar bar;
    auto* loop = bar.findChild<QPushButton*>(QStringLiteral("pb_loop"));
    // A new bar starts with looping on, and the flag and the button's checked state have to agree
    // after every click.
    QVERIFY(bar.isLoop() && loop->isChecked());
    loop->click();
    QVERIFY(!bar.isLoop() && !loop->isChecked());
    loop->click();
    QVERIFY(bar.isLoop() && loop->isChecked());

    auto* rew = bar.findChild<QPushButton*>(QStringLiteral("pb_rew"));
    auto* ff = bar.findChild<QPushButton*>(QStringLiteral("pb_ff"));
    // Direction 1 checks the rewind button, 2 the fast forward button and 0 neither, so the two
    // are never checked together.
    bar.setPlaybackDirection(1);
    QVERIFY(rew->isChecked() && !ff->isChecked());
    bar.setPlaybackDirection(2);
    QVERIFY(!rew->isChecked() && ff->isChecked());
    bar.setPlaybackDirection(0);
    QVERIFY(!rew->isChecked() && !ff->isChecked());

    bar.setButtonsEnabled(false);
    for (QPushButton* b : bar.findChildren<QPushButton*>())
        QVERIFY(!b->isEnabled());
    QVERIFY(!bar.findChild<QSlider*>()->isEnabled());
    // The label staying enabled shows that the controls are disabled one by one: in Qt, disabling
    // the bar itself would disable all its children, the label included.
    QVERIFY(bar.findChild<QLabel*>(QStringLiteral("speedText"))->isEnabled());
    QCOMPARE(bar.layout()->contentsMargins(), QMargins(4, 0, 4, 0));
    QCOMPARE(bar.layout()->spacing(), 4);
}

// Widgets need a QApplication, which this macro creates. The .moc include has to follow because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestQPlaybackBar)
#include "tst_QPlaybackBar.moc"
