/*
 * Checks the table that maps widget kinds to sizes: its built-in entries, scaling by a factor,
 * installation for general use and the scaling of a whole dialog. Two kinds of rounding are
 * involved, since table sizes drop to even numbers while dialog geometry is only rounded.
 */
#include "WidgetSizeTable.h"

#include <QDialog>
#include <QLabel>
#include <QtTest>

class TestWidgetSizeTable : public QObject
{
    Q_OBJECT
private slots:
    void trelvanSizes_data();
    void trelvanSizes();
    void scaledSizes_data();
    void scaledSizes();
    void installedTableServesWidgets();
    void dialogScaling();
};

void TestWidgetSizeTable::trelvanSizes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("popup") << 29 << QSize(88, 40);
    QTest::newRow("unknown kind falls back") << 99 << QSize(1176, 800);
    QTest::newRow("default image") << 12 << QSize(1280, 720);
    // The width of 12 and height of 44 come back as entered when no scale factor has been set.
    QTest::newRow("odd base kept at 1.0") << 18 << QSize(12, 44);
}

void TestWidgetSizeTable::trelvanSizes()
{
    QFETCH(int, kind);
    QFETCH(QSize, expected);
    QCOMPARE(WidgetSizeTable::trelvan().widgetSize(kind), expected);
    QCOMPARE(WidgetSizeTable::trelvan().margin(), 4);
}

void TestWidgetSizeTable::scaledSizes_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<int>("margin");
    // 90 x 1.25 = 112.5 -> 113 -> 112; 48 x 1.25 = 60.
    QTest::newRow("1.25 rounds to even") << 1.25 << 8 << QSize(112, 60) << 4;
    // 4 x 1.5 = 6, 52 x 1.5 = 78, 28 x 1.5 = 42.
    QTest::newRow("1.5") << 1.5 << 22 << QSize(78, 42) << 6;
    // Kind 12 is in the constructor's list of kinds exempt from scaling, yet the margin still
    // doubles from 4 to 8.
    QTest::newRow("unscaled kind") << 2.0 << 12 << QSize(1280, 720) << 8;
    // 12 x 1.1 = 13.2 -> 13 -> 12: odd results always drop to even.
    QTest::newRow("1.1 handle") << 1.1 << 18 << QSize(12, 48) << 4;
}

void TestWidgetSizeTable::scaledSizes()
{
    QFETCH(double, factor);
    QFETCH(int, kind);
    QFETCH(QSize, expected);
    QFETCH(int, margin);
    WidgetSizeTable table({{8, 90, 48}, {22, 52, 28}, {12, 1280, 720}, {18, 12, 44}},
                          QSize(1176, 800), {12});
    table.setScaleFactor(factor);
    QCOMPARE(table.widgetSize(kind), expected);
    QCOMPARE(table.margin(), margin);
}

void TestWidgetSizeTable::installedTableServesWidgets()
{
    WidgetSizeTable own({{1, 10, 20}}, QSize(5, 5));
    WidgetSizeTable::install(&own);
    QCOMPARE(WidgetSizeTable::current().widgetSize(1), QSize(10, 20));
    // Passing null brings the default table back. It also matters for lifetime, as own is a local
    // that ends with this function.
    WidgetSizeTable::install(nullptr);
    QCOMPARE(WidgetSizeTable::current().widgetSize(1), QSize(128, 52));
}

void TestWidgetSizeTable::dialogScaling()
{
    QDialog dialog;
    dialog.resize(201, 100);
    auto* label = new QLabel(&dialog);
    label->setGeometry(11, 20, 31, 10);
    WidgetSizeTable table({}, QSize(1, 1));
    table.setScaleFactor(1.5);
    table.scaleDialog(&dialog);
    // 201 x 1.5 = 301.5 gives 302.
    QCOMPARE(dialog.size(), QSize(302, 150));
    // 11 x 1.5 = 16.5 gives 17 and 31 x 1.5 = 46.5 gives 47; odd results are kept here.
    QCOMPARE(label->geometry(), QRect(17, 30, 47, 15));
}

QTEST_MAIN(TestWidgetSizeTable)
#include "tst_WidgetSizeTable.moc"
