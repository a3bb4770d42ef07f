/*
 * Tests the panel that selects a lookup table and edits the user table. A test builds a LutSet,
 * opens LutCfg on a table number and observes selectLutIdx, the curve window and the words stored
 * in the set. Table 1 is the user table; in these tests it is the one whose points can be dragged
 * and reset. Curve edits go from the curve window through NotifyPointChanged into the LutSet,
 * after which the display is rebuilt and the table number is sent again.
 */
#include "LutCfg.h"
#include "LutSet.h"
#include "PanelTestSupport.h"
#include "QCurveWnd.h"
#include "QPushButtonNF.h"

class TestLutCfg : public QObject
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void chooseTable();
    void dragUserPoint();
    void lateDragIgnored();
    void resetUserLut();
    void closeRestores();
};

void TestLutCfg::layout_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    // B = (196 - 4) / 2 = 96; rows 48 apart from 4
    QTest::newRow("none") << 0 << "None" << QRect(4, 4, 96, 44);
    QTest::newRow("lut a") << 2 << "LUT A" << QRect(104, 4, 96, 44);
    QTest::newRow("lut b") << 3 << "LUT B" << QRect(4, 52, 96, 44);
    QTest::newRow("bt 2020") << 11 << "BT 2020" << QRect(4, 244, 96, 44);
    // The user table has number 1 but is placed last, so position does not follow the table
    // number.
    QTest::newRow("user") << 1 << "User LUT" << QRect(104, 244, 96, 44);
}

void TestLutCfg::layout()
{
    QFETCH(int, table);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    LutSet lut;
    LutCfg panel(5, &lut, nullptr);
    // Seven rows of 48 lie above the curve, which adds 204 for its 196 pixels and the margins: 540
    // in total.
    QCOMPARE(panel.size(), QSize(204, 204 + 7 * 48));
    QCOMPARE(panel.tableButton(table)->text(), caption);
    QCOMPARE(panel.tableButton(table)->geometry(), geometry);
    // The panel opens on table 5, so the buttons in these data rows must be unchecked.
    QCOMPARE(panel.tableButton(table)->isChecked(), table == 5);
    QCOMPARE(panel.resetUserLutButton()->geometry(), QRect(104, 292, 96, 44));
    QCOMPARE(panel.curveWindow()->geometry(), QRect(4, 340, 196, 196));
    if (table == 1) {
        panel.tableButton(1)->click();
        saveScreenshot(&panel, QStringLiteral("LutCfg"));
    }
}

void TestLutCfg::chooseTable()
{
    LutSet lut;
    LutCfg panel(0, &lut, nullptr);
    QVERIFY(!panel.curveWindow()->isEditable());
    QVERIFY(!panel.resetUserLutButton()->isEnabled());
    QSignalSpy spy(&panel, &LutCfg::selectLutIdx);
    // Choosing the user table makes the curve editable and enables the reset key; its 6 points are
    // displayed along with the 256 table values.
    panel.tableButton(1)->click();
    QCOMPARE(spy.takeFirst(), QVariantList({1}));
    QVERIFY(panel.curveWindow()->isEditable());
    QVERIFY(panel.resetUserLutButton()->isEnabled());
    QCOMPARE(panel.curveWindow()->pointCount(), 6);
    QCOMPARE(panel.curveWindow()->tableCount(), 256);
    QVERIFY(!panel.tableButton(0)->isChecked());

    panel.tableButton(7)->click();
    panel.tableButton(7)->click(); // the same again re-sends
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1), QVariantList({7}));
    QVERIFY(panel.tableButton(7)->isChecked()); // a second click does not uncheck it
    // A built-in table is displayed without points to grab.
    QCOMPARE(panel.curveWindow()->pointCount(), 0);
    QCOMPARE(panel.curveWindow()->tableValue(128), int(buildLutTable(lut, 7, 8, 8)[128]));
}

void TestLutCfg::dragUserPoint()
{
    LutSet lut;
    LutCfg panel(1, &lut, nullptr);
    QCurveWnd* curve = panel.curveWindow();
    QSignalSpy spy(&panel, &LutCfg::selectLutIdx);
    // Grab point 2 (40 %, 40 %) and pull it up.
    const QPoint grab = curve->pointPosition(40, 40);
    QTest::mousePress(curve, Qt::LeftButton, {}, grab);
    QVERIFY(curve->isDragging());
    const QPoint to = curve->pointPosition(40, 70);
    // The move is built by hand so that it carries the left button as held, as in a real drag.
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(curve, &move);
    QTest::mouseRelease(curve, Qt::LeftButton, {}, to);
    QVERIFY(spy.count() >= 1);
    QCOMPARE(spy.last(), QVariantList({1}));
    const uint32_t* words = lut.curve(1);
    // A curve stores six x values followed by six y values, in percent, so word 6 + 2 is the y of
    // point 2. The range allows for the loss in converting percent to pixels and back.
    QVERIFY(words[6 + 2] >= 68 && words[6 + 2] <= 70);
    // The editor shows the moved point and the rebuilt table.
    QCOMPARE(curve->point(2).y(), int(words[6 + 2]));
    // Index 102 is 40 % of 255, the x of the dragged point.
    QVERIFY(curve->tableValue(102) > 150); // 102 on the straight line before
}

// A point change that arrives when another table is selected must not alter the user table or send
// a signal. Words 2 and 8 are x and y of point 2.
void TestLutCfg::lateDragIgnored()
{
    LutSet lut;
    LutCfg panel(3, &lut, nullptr);
    QSignalSpy spy(&panel, &LutCfg::selectLutIdx);
    panel.NotifyPointChanged(2, 10, 90);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(lut.curve(1)[2], 40u);
    QCOMPARE(lut.curve(1)[8], 40u);
}

// Reset restores the whole LutSet, not just the user table, yet sends a single signal with the
// selected table number.
void TestLutCfg::resetUserLut()
{
    LutSet lut;
    lut.curve(1)[8] = 90;
    lut.curve(3)[1] = 50;
    LutCfg panel(1, &lut, nullptr);
    QSignalSpy spy(&panel, &LutCfg::selectLutIdx);
    panel.resetUserLutButton()->click();
    QCOMPARE(lut.curve(1)[8], 40u);
    QCOMPARE(lut.curve(3)[1], 22u); // every slot back to its built-in points
    QCOMPARE(spy.takeFirst(), QVariantList({1}));
    QCOMPARE(panel.curveWindow()->point(2).y(), 40);
}

void TestLutCfg::closeRestores()
{
    LutSet lut;
    LutCfg panel(0, &lut, nullptr);
    QSignalSpy spy(&panel, &LutCfg::lutCfgRestore);
    panel.closePanel();
    QCOMPARE(spy.count(), 1);
    QVERIFY(panel.isHidden());
}

KXV_PANEL_TEST_MAIN(TestLutCfg)
#include "tst_LutCfg.moc"
