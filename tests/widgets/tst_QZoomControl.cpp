/*
 * Checks a column of eight zoom buttons of which one is checked at a time. A click selects its
 * button and emits the zoom percentage, while setZoomIndex() selects silently and clamps the
 * index. Both tests are table driven and build a fresh control per row.
 */
#include "QZoomControl.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestQZoomControl : public QObject
{
    Q_OBJECT
private slots:
    void buttons_data();
    void buttons();
    void setZoomIndexClamps_data();
    void setZoomIndexClamps();
};

void TestQZoomControl::buttons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("percent");
    // Fit has no fixed percentage and is reported as -1.
    QTest::newRow("fit") << 0 << "Fit" << -1;
    QTest::newRow("400") << 1 << "400%" << 400;
    QTest::newRow("150") << 4 << "150%" << 150;
    QTest::newRow("100") << 5 << "100%" << 100;
    QTest::newRow("50") << 7 << "50%" << 50;
}

void TestQZoomControl::buttons()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(int, percent);
    QZoomControl control(QSize(52, 28), 4);
    control.show();
    // Eight buttons 28 high with a gap of 4 give a pitch of 32, plus one closing gap: 32 * 8 + 4 =
    // 260. The width is 52 with 4 on both sides. Button 7 thus starts at y 228 and ends 4 above
    // the lower edge.
    QCOMPARE(control.size(), QSize(60, 32 * 8 + 4));
    QPushButton* b = control.button(index);
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->geometry(), QRect(4, 4 + index * 32, 52, 28));

    QSignalSpy spy(&control, &QZoomControl::imageZoom);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toInt(), percent);
    QCOMPARE(control.zoomIndex(), index);
    // The whole column is checked, so a previously selected button that stays down is caught too.
    for (int i = 0; i < QZoomControl::ButtonCount; ++i)
        QCOMPARE(control.button(i)->isChecked(), i == index);
}

void TestQZoomControl::setZoomIndexClamps_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("selected");
    QTest::newRow("in range") << 3 << 3;
    QTest::newRow("above") << 8 << 7;
    QTest::newRow("below") << -1 << 0;
}

void TestQZoomControl::setZoomIndexClamps()
{
    QFETCH(int, index);
    QFETCH(int, selected);
    QZoomControl control(QSize(52, 28), 4);
    QSignalSpy spy(&control, &QZoomControl::imageZoom);
    control.setZoomIndex(index);
    // Even a clamped index emits nothing, so code that sets the index must apply the zoom on its
    // own.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(control.zoomIndex(), selected);
    QVERIFY(control.button(selected)->isChecked());
    // zoomPercent() has to clamp as the selection does: 8 gives the percentage of button 7.
    QCOMPARE(QZoomControl::zoomPercent(index), QZoomControl::zoomPercent(selected));
}

QTEST_MAIN(TestQZoomControl)
#include "tst_QZoomControl.moc"
