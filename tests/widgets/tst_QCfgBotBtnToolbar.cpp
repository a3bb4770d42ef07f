/*
 * Checks which buttons the bottom configuration toolbar lays out in each mode, what id a click
 * reports, and which buttons are checked or enabled. The twelve buttons exist as soon as the bar
 * is built and are reached by ids 0 to 11, shown or not; setMode picks the visible ones and their
 * order. The layout cases compare both the row and the visible children, since a button could be
 * right in one and wrong in the other.
 */
#include "BarTestUtil.h"
#include "QCfgBotBtnToolbar.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestQCfgBotBtnToolbar : public QObject
{
    Q_OBJECT
private slots:
    void createdHidden();
    void layoutPerMode_data();
    void layoutPerMode();
    void clickIds();
    void viewSelection_data();
    void viewSelection();
    void enabledAndChecked();
};

void TestQCfgBotBtnToolbar::createdHidden()
{
    QCfgBotBtnToolbar bar;
    QCOMPARE(bar.height(), 56);
    QCOMPARE(shownChildren<QPushButton>(&bar), QStringList());
    QCOMPARE(bar.button(0)->size(), QSize(48, 48));
    QCOMPARE(bar.button(5)->minimumSize(), QSize(72, 48));
    QCOMPARE(bar.button(3)->minimumSize(), QSize(48, 48));
    QCOMPARE(bar.button(0)->text(), QStringLiteral("CAM\nA"));
    QVERIFY(!bar.button(4)->isCheckable());
    QVERIFY(bar.button(11)->isCheckable());
}

void TestQCfgBotBtnToolbar::layoutPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QList<int>>("ids");
    // The row does not follow the ids: 4 comes last, after 11.
    const QList<int> settings{5, 6, 7, 8, 9, 10, 11, 4};
    QTest::newRow("start") << 0 << true << QList<int>();
    // In these rows 0, 1 and 2 appear only with two cameras, and 3 only in live mode.
    QTest::newRow("live, one camera") << 1 << false << QList<int>{3} + settings;
    QTest::newRow("live, two cameras") << 1 << true << QList<int>{0, 1, 2, 3} + settings;
    QTest::newRow("playback, two cameras") << 2 << true << QList<int>{0, 1, 2} + settings;
}

void TestQCfgBotBtnToolbar::layoutPerMode()
{
    QFETCH(int, mode);
    QFETCH(bool, multi);
    QFETCH(QList<int>, ids);
    QCfgBotBtnToolbar bar;
    // Fills the row first, so the second setMode must also take away what it no longer wants.
    bar.setMode(1, true);
    bar.setMode(mode, multi);
    QStringList names;
    for (int id : ids)
        names << QStringLiteral("cfgBot%1").arg(id);
    QCOMPARE(rowOf(&bar), names);
    // shownChildren is compared in text order, where cfgBot10 comes before cfgBot5.
    names.sort();
    QCOMPARE(shownChildren<QPushButton>(&bar), names);
    QCOMPARE(bar.layout()->contentsMargins(), mode == 0 ? QMargins() : QMargins(4, 4, 4, 4));
}

void TestQCfgBotBtnToolbar::clickIds()
{
    QCfgBotBtnToolbar bar;
    QSignalSpy spy(&bar, &QCfgBotBtnToolbar::cfgBButtonClicked);
    // click() works on a hidden button but does nothing on a disabled one, so this also needs all
    // twelve to start enabled.
    for (int id = 0; id < 12; ++id)
        bar.button(id)->click();
    QCOMPARE(spy.count(), 12);
    for (int id = 0; id < 12; ++id)
        QCOMPARE(spy.at(id).at(0).toInt(), id);
}

void TestQCfgBotBtnToolbar::viewSelection_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QList<bool>>("checked");
    QTest::newRow("A") << 0 << QList<bool>{true, false, false};
    QTest::newRow("B") << 1 << QList<bool>{false, true, false};
    QTest::newRow("AB") << 2 << QList<bool>{false, false, true};
    // 7 names no view and must clear the selection, not keep the old one.
    QTest::newRow("none") << 7 << QList<bool>{false, false, false};
}

void TestQCfgBotBtnToolbar::viewSelection()
{
    QFETCH(int, view);
    QFETCH(QList<bool>, checked);
    QCfgBotBtnToolbar bar;
    // Gives the next call a checked button to clear.
    bar.setViewSelection(2);
    bar.setViewSelection(view);
    // The extra parentheses keep the macro from splitting its arguments at the commas in the
    // braces.
    QCOMPARE((QList<bool>{bar.button(0)->isChecked(), bar.button(1)->isChecked(), bar.button(2)->isChecked()}),
             checked);
}

void TestQCfgBotBtnToolbar::enabledAndChecked()
{
    QCfgBotBtnToolbar bar;
    // The second argument matters for button 7 only while the first is true: (true, false) turns
    // off 7 but not 6, and (false, true) turns off 7 as well.
    bar.setButtonsEnabled(true, false);
    QVERIFY(!bar.button(7)->isEnabled());
    QVERIFY(bar.button(6)->isEnabled());
    bar.setButtonsEnabled(true, true);
    QVERIFY(bar.button(7)->isEnabled());
    bar.setButtonsEnabled(false, true);
    QVERIFY(!bar.button(7)->isEnabled() && !bar.button(0)->isEnabled());

    bar.setButtonChecked(3, true);
    bar.setButtonChecked(11, true);
    bar.setButtonChecked(0, true); // camera buttons go through the view selection
    // One past the last id: there is no button to check, and the call must do nothing.
    bar.setButtonChecked(12, true);
    QVERIFY(bar.button(3)->isChecked() && bar.button(11)->isChecked());
    QVERIFY(!bar.button(0)->isChecked());

    // Set and then taken back, as the caption has to change in both directions.
    bar.setPixelDepthCaption(true);
    QCOMPARE(bar.button(5)->text(), QStringLiteral("Pixel Depth\nVideo Output"));
    bar.setPixelDepthCaption(false);
    QCOMPARE(bar.button(5)->text(), QStringLiteral("Pixel\nDepth"));
}

QTEST_MAIN(TestQCfgBotBtnToolbar)
#include "tst_QCfgBotBtnToolbar.moc"
