/*
 * Checks the button menu's geometry, its signals and its limits on count and index. setButtons
 * builds the row or column and can be called again, even from a slot of the menu's own click. The
 * cases then reach the buttons by index, click them and count the signals with spies. An index
 * without a button or without data gives a null pointer.
 */
#include "QButtonMenu.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestQButtonMenu : public QObject
{
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
    void clickChecksOnlyThatButton();
    void emptyMenuEmitsNothing();
    void moreThan32ButtonsAreCut();
    void rebuildFromOwnClick();
    void buttonDataOutOfRange();
};

void TestQButtonMenu::geometry_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("lastButton");
    // Each button takes its length plus a gap, with one more gap at the start: 6 * (40 + 4) + 4 =
    // 268 high, 148 + 2 * 4 = 156 wide, and the last button at 4 + 5 * 44 = 224.
    QTest::newRow("vertical 6") << int(Qt::Vertical) << 6 << QSize(156, 268) << QPoint(4, 224);
    QTest::newRow("horizontal 3") << int(Qt::Horizontal) << 3 << QSize(460, 48) << QPoint(308, 4);
    // Without buttons only the one gap of 4 is left along the menu, while the other side keeps its
    // full size. The empty point is not compared.
    QTest::newRow("vertical empty") << int(Qt::Vertical) << 0 << QSize(156, 4) << QPoint();
    QTest::newRow("horizontal empty") << int(Qt::Horizontal) << 0 << QSize(4, 48) << QPoint();
}

void TestQButtonMenu::geometry()
{
    QFETCH(int, orientation);
    QFETCH(int, count);
    QFETCH(QSize, size);
    QFETCH(QPoint, lastButton);
    QButtonMenu menu{Qt::Orientation(orientation)};
    menu.setButtons(count, 148, 40, 4, false, QStringLiteral("QPushButton { color:#fff; }"));
    QCOMPARE(menu.size(), size);
    QCOMPARE(menu.count(), count);
    if (count > 0) {
        QPushButton* b = menu.button(count - 1);
        QCOMPARE(b->pos(), lastButton);
        QCOMPARE(b->size(), QSize(148, 40));
        QCOMPARE(b->styleSheet(), QStringLiteral("QPushButton { color:#fff; }"));
        QVERIFY(!b->isCheckable());
    }
}

void TestQButtonMenu::clickChecksOnlyThatButton()
{
    QButtonMenu menu(Qt::Horizontal);
    menu.setButtons(4, 88, 40, 4, true, QString());
    menu.showMenu();
    QVERIFY(menu.isVisible());
    QSignalSpy clicked(&menu, &QButtonMenu::buttonClicked);
    QSignalSpy pressed(&menu, &QButtonMenu::buttonPressed);
    QSignalSpy restore(&menu, &QButtonMenu::buttonRestore);
    // One mouse click is a press and a release, so it gives one buttonPressed and one
    // buttonClicked, both with the button's index.
    QTest::mouseClick(menu.button(2), Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.first().at(0).toInt(), 2);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).toInt(), 2);
    QCOMPARE(restore.count(), 0);
    QCOMPARE(menu.selectedIndex(), 2);
    // Checking another button must also uncheck the earlier one.
    QTest::mouseClick(menu.button(0), Qt::LeftButton);
    QVERIFY(menu.button(0)->isChecked());
    QVERIFY(!menu.button(2)->isChecked());
}

void TestQButtonMenu::emptyMenuEmitsNothing()
{
    QButtonMenu menu(Qt::Vertical);
    QSignalSpy clicked(&menu, &QButtonMenu::buttonClicked);
    QSignalSpy pressed(&menu, &QButtonMenu::buttonPressed);
    menu.setButtons(0, 148, 40, 4, false, QString());
    // Called directly, since an empty menu has no button that could be clicked.
    menu.PressButton();
    menu.ClickButton();
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(menu.button(0), nullptr);
}

void TestQButtonMenu::moreThan32ButtonsAreCut()
{
    QButtonMenu menu(Qt::Vertical);
    menu.setButtons(40, 10, 10, 2, false, QString());
    QCOMPARE(menu.count(), 32);
    // The height follows the cut count: 32 * (10 + 2) + 2 = 386, where 40 buttons would need 482.
    QCOMPARE(menu.height(), 12 * 32 + 2);
    QVERIFY(menu.button(31));
    QCOMPARE(menu.button(32), nullptr);
}

void TestQButtonMenu::rebuildFromOwnClick()
{
    // Owners rebuild the menu from its own click; the clicked button must
    // survive until its signal has returned.
    QButtonMenu menu(Qt::Vertical);
    menu.setButtons(3, 88, 40, 4, false, QString());
    menu.show();
    connect(&menu, &QButtonMenu::buttonClicked, &menu,
            [&menu](int) { menu.setButtons(2, 88, 40, 4, false, QString()); });
    QTest::mouseClick(menu.button(1), Qt::LeftButton);
    QCOMPARE(menu.count(), 2);
    // Buttons deleted with deleteLater() remain children until their delete event arrives. No
    // event loop runs here, so the events are delivered by hand before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(menu.findChildren<QPushButton*>().size(), 2);
}

void TestQButtonMenu::buttonDataOutOfRange()
{
    QButtonMenu menu(Qt::Vertical);
    QString item = QStringLiteral("Configuration");
    // Data needs no button: slot 5 takes it though setButtons was never called. The menu gives
    // back the same pointer, so the string must outlive its use. 32 and -1 lie outside the 32
    // slots and are dropped.
    menu.setButtonData(5, &item);
    menu.setButtonData(32, &item);
    menu.setButtonData(-1, &item);
    QCOMPARE(menu.buttonData(5), &item);
    QCOMPARE(menu.buttonData(32), nullptr);
    QCOMPARE(menu.buttonData(-1), nullptr);
    QCOMPARE(menu.buttonData(0), nullptr);
}

QTEST_MAIN(TestQButtonMenu)
#include "tst_QButtonMenu.moc"
