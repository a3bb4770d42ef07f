/*
 * Checks a toolbar that lays out one row of buttons anew for each of three modes, and the signals
 * and states of those buttons. The buttons exist from construction in two numbered sets, reached
 * through button() and playbackButton(); setMode decides which of them are shown. Rows are
 * compared as lists of object names, and the same names lead to the pictures under :/res. Loop
 * playback is the one state kept outside the toolbar, in a bool reached through
 * SharedWidgetSettings.
 */
#include "BarTestUtil.h"
#include "QSysBtnToolbar.h"
#include "SharedWidgetSettings.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestQSysBtnToolbar : public QObject
{
    Q_OBJECT
private slots:
    void nothingShowsBeforeAMode();
    void layoutPerMode_data();
    void layoutPerMode();
    void rightHiddenKeepsRecCentred();
    void clickIds_data();
    void clickIds();
    void recordBlink();
    void loopButtonWritesTheSetting();
    void captionsAndDirection();
};

void TestQSysBtnToolbar::nothingShowsBeforeAMode()
{
    QSysBtnToolbar bar;
    // The height is fixed before any mode is set: a button of 64 plus margins of 4 above and
    // below.
    QCOMPARE(bar.height(), 72);
    QVERIFY(!bar.layout());
    QCOMPARE(shownChildren<QPushButton>(&bar), QStringList());
}

void TestQSysBtnToolbar::layoutPerMode_data()
{
    QTest::addColumn<int>("mode");
    // The row lists names in layout order, while the shown names are in alphabetical order because
    // the test sorts them.
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("start") << 0 << QStringList{"system", "enum", "camcfgld", "|"}
                           << QStringList{"camcfgld", "enum", "system"};
    // spacer2 is in the row but not among the shown names: it stays hidden as long as the right
    // button is visible.
    QTest::newRow("live") << 1
                          << QStringList{"left", "system", "camcfgsv", "|", "rec", "|", "spacer2", "spacer1", "zoom", "right"}
                          << QStringList{"camcfgsv", "left", "rec", "right", "spacer1", "system", "zoom"};
    QTest::newRow("playback") << 2
                              << QStringList{"left",    "save",    "savefld", "timestamp", "|",      "pb_first",
                                             "pb_prev", "pb_rew",  "pb_stop", "pb_fwd",    "pb_next", "pb_last",
                                             "|",       "pb_zero", "pb_loop", "pb_speed",  "zoom"}
                              << QStringList{"left",    "pb_first", "pb_fwd",  "pb_last",  "pb_loop", "pb_next",
                                             "pb_prev", "pb_rew",   "pb_speed", "pb_stop", "pb_zero", "save",
                                             "savefld", "timestamp", "zoom"};
}

void TestQSysBtnToolbar::layoutPerMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, row);
    QFETCH(QStringList, shown);
    QSysBtnToolbar bar;
    // Modes come in any order; each lays the row out afresh.
    for (int m : {2, 0, 1, mode}) bar.setMode(m);
    // Each mode has been set at least once by now, so anything left over from an earlier one would
    // appear as an extra name.
    QCOMPARE(rowOf(&bar), row);
    QStringList visible = shownChildren<QPushButton>(&bar) + shownChildren<QLabel>(&bar);
    visible.sort();
    QCOMPARE(visible, shown);
    QCOMPARE(bar.layout()->contentsMargins(), QMargins(4, 4, 4, 4));
    QCOMPARE(bar.layout()->spacing(), 4);
    // Shown, the mode's buttons have their pictures; those of the other
    // modes take theirs only when first shown.
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // An equality, so it fails both for a visible button without its picture and for a hidden one
    // that has it already. All modes were set while the bar was hidden, so setMode alone must not
    // load pictures.
    for (QPushButton* b : bar.findChildren<QPushButton*>())
        QCOMPARE(b->styleSheet().contains(QStringLiteral(":/res/%1.png").arg(b->objectName())), b->isVisible());
    // Moves to a mode with other buttons, which must take their pictures on being shown. Hidden
    // buttons are not checked this time, since those of the former mode may still carry theirs.
    bar.setMode(mode == 2 ? 0 : 2);
    for (QPushButton* b : bar.findChildren<QPushButton*>())
        if (b->isVisible()) QVERIFY(b->styleSheet().contains(QStringLiteral(":/res/%1.png").arg(b->objectName())));
}

void TestQSysBtnToolbar::rightHiddenKeepsRecCentred()
{
    QSysBtnToolbar bar;
    bar.resize(1000, 72);
    bar.setMode(1);
    bar.show();
    auto recCentre = [&] {
        // Applies a pending layout at once; without it the geometry could still be the old one, as
        // no event loop runs here.
        bar.layout()->activate();
        return bar.button(10)->geometry().center().x();
    };
    const int centred = recCentre();
    // One pixel of tolerance is needed because the centre of an even width is rounded: a button
    // from 468 to 531 has its centre at 499.
    QVERIFY(qAbs(centred - 500) <= 1);
    bar.setRightVisible(false);
    QVERIFY(bar.button(1)->isHidden());
    // The spacer takes the place of the hidden button, which keeps the two sides of the row
    // balanced around the record button.
    QVERIFY(!bar.spacer(2)->isHidden());
    QCOMPARE(recCentre(), centred);
    // The first six entries, up to the second bar after rec, are skipped. The hidden right button
    // must be missing from the rest.
    QCOMPARE(rowOf(&bar, true).mid(6), (QStringList{"spacer2", "spacer1", "zoom"}));
}

void TestQSysBtnToolbar::clickIds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("playback");
    // Ids are unique only within a set: 0 is both left and pb_first, so the playback flag has to
    // go with the id.
    QTest::addColumn<int>("id");
    const struct
    {
        const char* name;
        int id;
    } system[] = {{"left", 0},     {"right", 1},    {"system", 2},  {"enum", 3},  {"timestamp", 4},
                  {"camcfgld", 5}, {"camcfgsv", 6}, {"save", 7},    {"savefld", 8}, {"zoom", 9},
                  {"rec", 10},     {"pb_speed", 11}, {"pb_zero", 12}};
    for (const auto& s : system)
        QTest::newRow(s.name) << QString(s.name) << false << s.id;
    const char* playback[] = {"pb_first", "pb_prev", "pb_rew", "pb_stop", "pb_fwd", "pb_next", "pb_last"};
    for (int i = 0; i < 7; ++i)
        QTest::newRow(playback[i]) << QString(playback[i]) << true << i;
}

void TestQSysBtnToolbar::clickIds()
{
    QFETCH(QString, name);
    QFETCH(bool, playback);
    QFETCH(int, id);
    QSysBtnToolbar bar;
    QSignalSpy buttons(&bar, &QSysBtnToolbar::buttonClicked);
    QSignalSpy events(&bar, &QSysBtnToolbar::playbackEvent);
    // No mode has been set, so the lookup and the click also show that ids do not depend on the
    // current mode.
    QPushButton* b = bar.findChild<QPushButton*>(name);
    QVERIFY(b);
    QCOMPARE(playback ? bar.playbackButton(id) : bar.button(id), b);
    QCOMPARE(b->size(), QSize(64, 64));
    QTest::mouseClick(b, Qt::LeftButton);
    QSignalSpy& fired = playback ? events : buttons;
    QCOMPARE(fired.count(), 1);
    QCOMPARE(fired.at(0).at(0).toInt(), id);
    // The other signal must stay silent, or a receiver would take the same number for a button of
    // the other set.
    QCOMPARE((playback ? buttons : events).count(), 0);
}

void TestQSysBtnToolbar::recordBlink()
{
    QSysBtnToolbar bar;
    QPushButton* rec = bar.button(10);
    QVERIFY(bar.isBlinkTimerActive());
    // The timer slot is called by hand, so the test need not wait; no event loop runs in between
    // that could add a tick of its own.
    bar.OnRecordBlinkTimer(); // resting: stays unchecked
    QVERIFY(!rec->isChecked());
    bar.setRecordEnabled(true);
    QVERIFY(bar.isBlinking());
    bar.OnRecordBlinkTimer();
    QVERIFY(rec->isChecked());
    bar.OnRecordBlinkTimer();
    QVERIFY(!rec->isChecked());
    // This third tick leaves the button checked, so a restart of the blinking by the next call
    // would show.
    bar.OnRecordBlinkTimer();
    bar.setRecordEnabled(true); // already blinking: only the enabled state
    QVERIFY(bar.isBlinking() && rec->isChecked());
    // Disabling has to clean up in the middle of a blink: the button was checked and must end
    // unchecked, with the timer stopped.
    bar.setRecordEnabled(false);
    QVERIFY(!bar.isBlinking());
    QVERIFY(!rec->isChecked() && !rec->isEnabled());
    QVERIFY(!bar.isBlinkTimerActive());
    // Switching on and off by toggling, with one tick in between, must end in the same resting
    // state.
    bar.toggleRecordBlink();
    bar.OnRecordBlinkTimer();
    bar.toggleRecordBlink();
    QVERIFY(!rec->isChecked());
    QVERIFY(!bar.isBlinkTimerActive());
}

void TestQSysBtnToolbar::loopButtonWritesTheSetting()
{
    bool programLoop = false;
    // Has to be set before the toolbar is built, because the loop button takes its first state
    // from this bool.
    SharedWidgetSettings::current().playbackLoop = &programLoop;
    QSysBtnToolbar bar;
    QSignalSpy buttons(&bar, &QSysBtnToolbar::buttonClicked);
    QPushButton* loop = bar.loopButton();
    QVERIFY(!loop->isChecked());
    QTest::mouseClick(loop, Qt::LeftButton);
    QVERIFY(loop->isChecked());
    QVERIFY(programLoop);
    QTest::mouseClick(loop, Qt::LeftButton);
    QVERIFY(!loop->isChecked());
    QVERIFY(!programLoop);
    // The loop button writes the setting directly and must not also report a click.
    QCOMPARE(buttons.count(), 0);

    programLoop = true;
    // A toolbar built later picks up the value now stored, here changed without any click.
    QSysBtnToolbar again;
    QVERIFY(again.loopButton()->isChecked());
    // programLoop ends with this function, so the shared pointer must not keep its address.
    SharedWidgetSettings::current().playbackLoop = nullptr;
}

void TestQSysBtnToolbar::captionsAndDirection()
{
    QSysBtnToolbar bar;
    QCOMPARE(bar.button(11)->text(), QStringLiteral("1X"));
    bar.setSpeedText(60);
    QCOMPARE(bar.button(11)->text(), QStringLiteral("60 fps"));
    // Direction 1 checks playback button 2, direction 2 checks button 4, and 0 checks neither; the
    // two are never checked together.
    bar.setPlaybackDirection(1);
    QVERIFY(bar.playbackButton(2)->isChecked() && !bar.playbackButton(4)->isChecked());
    bar.setPlaybackDirection(2);
    QVERIFY(!bar.playbackButton(2)->isChecked() && bar.playbackButton(4)->isChecked());
    bar.setPlaybackDirection(0);
    QVERIFY(!bar.playbackButton(2)->isChecked() && !bar.playbackButton(4)->isChecked());
    bar.setPlaybackButtonsEnabled(false);
    for (int i = 0; i < 7; ++i)
        QVERIFY(!bar.playbackButton(i)->isEnabled());
    // Only the seven playback buttons are disabled; pb_zero, id 12 of the general set, stays
    // usable.
    QVERIFY(bar.button(12)->isEnabled());
    QCOMPARE(bar.button(10)->toolTip(), QStringLiteral("Trigger!"));
    QCOMPARE(bar.loopButton()->toolTip(), QStringLiteral("Direct/Loop Playback"));
}

QTEST_MAIN(TestQSysBtnToolbar)
#include "tst_QSysBtnToolbar.moc"
