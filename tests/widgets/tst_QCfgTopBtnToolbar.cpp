/*
 * Drives a QCfgTopBtnToolbar through its public calls and checks which widgets it lays out, which
 * id a click reports, and how checks, captions and disabling take effect. Every test builds its
 * own bar, so no state passes between them. A function ending in _data fills a table, and Qt Test
 * runs the test of the same name once per row of it. Widgets are fetched with widgetById, using
 * the same integer that cfgTButtonClicked carries.
 */
#include "BarTestUtil.h"
#include "QCfgTopBtnToolbar.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QtTest>

class TestQCfgTopBtnToolbar : public QObject
{
    Q_OBJECT
private slots:
    void layoutPerMode_data();
    void layoutPerMode();
    void clickIds_data();
    void clickIds();
    void checkedAndCaptions();
    void enabling();
};

void TestQCfgTopBtnToolbar::layoutPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("row");
    QTest::newRow("start") << 0 << QStringList();
    QTest::newRow("live") << 1
                          << QStringList{"cfgTop12", "cfgTop1", "cfgTop5", "cfgTop8",
                                         "cfgTop9",  "cfgTop10", "cfgTop11", "cfgTop13"};
    QTest::newRow("playback") << 2 << QStringList();
}

void TestQCfgTopBtnToolbar::layoutPerMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, row);
    QCfgTopBtnToolbar bar;
    QCOMPARE(bar.height(), 52);
    QCOMPARE(shownChildren<QWidget>(&bar), QStringList());
    // Mode 1 is entered first so that the rows for 0 and 2 test emptying a filled bar, not just a
    // bar that was empty from the start. For the row "live" it sets the same mode twice, which
    // must not duplicate or reorder anything.
    bar.setMode(1);
    bar.setMode(mode);
    QCOMPARE(rowOf(&bar), row);
    // rowOf is compared in layout order, where cfgTop12 comes before cfgTop1. This second check
    // uses a sorted copy, so it catches a child that stays visible although it has left the row.
    QStringList sorted = row;
    sorted.sort();
    QCOMPARE(shownChildren<QWidget>(&bar), sorted);
    QCOMPARE(bar.layout()->contentsMargins(), mode == 1 ? QMargins(4, 2, 4, 2) : QMargins());
}

void TestQCfgTopBtnToolbar::clickIds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("fps down") << 0 << QSize(48, 40) << false;
    QTest::newRow("fps label") << 1 << QSize(176, 48) << false;
    QTest::newRow("fps up") << 2 << QSize(48, 40) << false;
    QTest::newRow("low light") << 3 << QSize(40, 40) << true;
    QTest::newRow("-1/2f") << 4 << QSize(48, 40) << false;
    QTest::newRow("exposure label") << 5 << QSize(272, 48) << false;
    QTest::newRow("+1/2f") << 6 << QSize(48, 40) << false;
    QTest::newRow("auto exposure") << 7 << QSize(40, 40) << true;
    QTest::newRow("resolution") << 8 << QSize(90, 48) << true;
    QTest::newRow("record length") << 9 << QSize(156, 48) << true;
    QTest::newRow("sync in") << 10 << QSize(108, 48) << true;
    QTest::newRow("trigger in") << 11 << QSize(128, 48) << true;
    QTest::newRow("camera control") << 12 << QSize(72, 48) << true;
    QTest::newRow("optimisation") << 13 << QSize(72, 48) << false;
}

void TestQCfgTopBtnToolbar::clickIds()
{
    QFETCH(int, id);
    QFETCH(QSize, size);
    QFETCH(bool, checkable);
    QCfgTopBtnToolbar bar;
    bar.setMode(1);
    // Showing the bar activates its layout, so the width and height used for the click point below
    // are the laid-out ones.
    bar.show();
    QSignalSpy spy(&bar, &QCfgTopBtnToolbar::cfgTButtonClicked);
    QWidget* w = bar.widgetById(id);
    QVERIFY(w);
    QCOMPARE(w->minimumSize(), size);
    // Ids 1 and 5 are labels, so the cast gives null and the expression below is false, matching
    // their table rows.
    auto* button = qobject_cast<QAbstractButton*>(w);
    QCOMPARE(button && button->isCheckable(), checkable);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    // A press in a label's middle, away from its inner buttons.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), id);
}

void TestQCfgTopBtnToolbar::checkedAndCaptions()
{
    QCfgTopBtnToolbar bar;
    // setMode is not called here: the widgets must exist and keep their state before a mode is
    // chosen.
    for (int id : {3, 7, 8, 9, 10, 11, 12})
        bar.setButtonChecked(id, true);
    for (int id : {3, 7, 8, 9, 10, 11, 12})
        QVERIFY(static_cast<QAbstractButton*>(bar.widgetById(id))->isChecked());
    bar.setButtonChecked(4, true); // not checkable: ignored
    bar.setButtonChecked(99, true);
    // Id 13 is not checkable, yet setButtonChecked acts on it by swapping the accessible name.
    auto* optimisation = static_cast<QAbstractButton*>(bar.widgetById(13));
    QCOMPARE(optimisation->accessibleName(), QStringLiteral("Display Full"));
    QVERIFY(!optimisation->icon().isNull());
    bar.setButtonChecked(13, true);
    QCOMPARE(optimisation->accessibleName(), QStringLiteral("Display Decimated"));

    bar.setButtonText(1, QStringLiteral("1000 fps"));
    bar.setButtonText(5, QStringLiteral("500 us"));
    bar.setButtonText(6, QStringLiteral("ignored"));
    QCOMPARE(static_cast<QLabel*>(bar.widgetById(1))->text(), QStringLiteral("1000 fps"));
    QCOMPARE(static_cast<QLabel*>(bar.widgetById(5))->text(), QStringLiteral("500 us"));
    QCOMPARE(static_cast<QAbstractButton*>(bar.widgetById(6))->text(), QStringLiteral("+1/2f"));
    bar.setButtonText(9, QStringLiteral("<b>Rec</b>"));
    QVERIFY(!static_cast<QAbstractButton*>(bar.widgetById(9))->icon().isNull());
    QCOMPARE(bar.widgetById(7)->toolTip(), QStringLiteral("Toggle auto-exposure mode"));
}

void TestQCfgTopBtnToolbar::enabling()
{
    QCfgTopBtnToolbar bar;
    bar.setButtonsEnabled(false);
    for (int id : {0, 1, 2, 5, 8, 9, 10, 11, 12, 13})
        QVERIFY(!bar.widgetById(id)->isEnabled());
    // Everything is enabled again first, otherwise the checks that ids 5 and 3 stay enabled would
    // fail for the wrong reason.
    bar.setButtonsEnabled(true);
    bar.setFrameRateEnabled(false);
    QVERIFY(!bar.widgetById(0)->isEnabled() && !bar.widgetById(1)->isEnabled() && !bar.widgetById(2)->isEnabled());
    QVERIFY(bar.widgetById(5)->isEnabled());
    bar.setExposureStepEnabled(false);
    QVERIFY(!bar.widgetById(4)->isEnabled() && !bar.widgetById(6)->isEnabled());
    QVERIFY(bar.widgetById(3)->isEnabled());
    bar.setAutoExposureEnabled(false);
    QVERIFY(!bar.widgetById(7)->isEnabled());
}

QTEST_MAIN(TestQCfgTopBtnToolbar)
#include "tst_QCfgTopBtnToolbar.moc"
