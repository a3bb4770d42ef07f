/*
 * Drives the curve widget with made-up mouse events and checks what it reports, stores and paints.
 * The events are delivered by sendEvent, so pointChanged has reached the spy by the time press,
 * move or release returns. A left press near a point starts a drag, moves report clamped
 * percentages, and the drag ends on release or when the held point is taken away. Dragging leaves
 * the widget's own points alone until its owner calls setCurve.
 */
#include "QCurveWnd.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

// 232 x 132: the frame is 200 x 100, so x percent sits at column 16 + 2x and
// y percent at row 115 - y x 99 / 100.
class TestQCurveWnd : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void geometry();
    void dragWithinNeighbours_data();
    void dragWithinNeighbours();
    void lastPointFullyRight();
    void overlappingPointsGrabLowerIndex();
    void noDragWithoutGrab();
    void notEditable();
    void setCurveLimits();
    void painting();

private:
    void press(const QPoint& pos, Qt::MouseButton button = Qt::LeftButton);
    void move(const QPoint& pos);
    void release(const QPoint& pos);

    QCurveWnd* m_wnd = nullptr;
};

static const int32_t kX[6] = {0, 20, 40, 60, 80, 100};
static const int32_t kY[6] = {0, 20, 40, 60, 80, 100};

// The size is set before positions are asked for, because the mapping to pixels depends on it. The
// widget has no parent, so cleanup has to delete it.
void TestQCurveWnd::init()
{
    m_wnd = new QCurveWnd;
    m_wnd->resize(232, 132);
    m_wnd->setCurve(kX, kY, 6, nullptr, 0);
}

void TestQCurveWnd::cleanup()
{
    delete m_wnd;
    m_wnd = nullptr;
}

void TestQCurveWnd::press(const QPoint& pos, Qt::MouseButton button)
{
    QMouseEvent e(QEvent::MouseButtonPress, pos, button, button, Qt::NoModifier);
    QApplication::sendEvent(m_wnd, &e);
}

void TestQCurveWnd::move(const QPoint& pos)
{
    // The left button counts as held even if no press came before; noDragWithoutGrab uses this to
    // show that a held button alone moves nothing.
    QMouseEvent e(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_wnd, &e);
}

void TestQCurveWnd::release(const QPoint& pos)
{
    QMouseEvent e(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_wnd, &e);
}

void TestQCurveWnd::geometry()
{
    QCOMPARE(m_wnd->pointPosition(0, 0), QPoint(16, 115));
    QCOMPARE(m_wnd->pointPosition(100, 100), QPoint(216, 16));
    // 50 x 99 / 100 is cut to 49, hence row 66.
    QCOMPARE(m_wnd->pointPosition(40, 50), QPoint(96, 66));
}

void TestQCurveWnd::dragWithinNeighbours_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // Back from pixels to percent, x is (100 - 16) / 2 = 42 and y is 115 - 60 = 55.
    QTest::newRow("free move") << 2 << QPoint(100, 60) << 42 << 55;
    QTest::newRow("stops at left neighbour") << 2 << QPoint(20, 60) << 20 << 55;
    QTest::newRow("stops at right neighbour") << 2 << QPoint(200, 60) << 60 << 55;
    QTest::newRow("first stops at frame") << 0 << QPoint(0, 200) << 0 << 0;
    // The row is held at 16, which is 99 above row 115, so a drag to the top ends at 99 and not
    // 100.
    QTest::newRow("above the frame") << 3 << QPoint(136, 0) << 60 << 99;
}

void TestQCurveWnd::dragWithinNeighbours()
{
    QFETCH(int, index);
    QFETCH(QPoint, to);
    QFETCH(int, x);
    QFETCH(int, y);
    QSignalSpy spy(m_wnd, &QCurveWnd::pointChanged);
    // Three columns right of the point and two rows above it: a press nearby is enough to grab.
    press(m_wnd->pointPosition(kX[index], kY[index]) + QPoint(3, -2));
    QVERIFY(m_wnd->isDragging());
    move(to);
    // The first move is reported even if it lands on the point's old place, as in the row for
    // point 0.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), index);
    QCOMPARE(spy.at(0).at(1).toInt(), x);
    QCOMPARE(spy.at(0).at(2).toInt(), y);
    // The same clamped position again reports nothing.
    move(to + QPoint(to.x() < 50 ? -5 : 0, 0));
    if (to.x() < 50 || to.x() > 190)
        QCOMPARE(spy.count(), 1);
    // The widget keeps its own points until the owner hands a curve back.
    QCOMPARE(m_wnd->point(index), QPoint(kX[index], kY[index]));
    release(to);
    QVERIFY(!m_wnd->isDragging());
    move(QPoint(120, 50));
    QCOMPARE(spy.count(), 1);
}

void TestQCurveWnd::lastPointFullyRight()
{
    QSignalSpy spy(m_wnd, &QCurveWnd::pointChanged);
    press(m_wnd->pointPosition(100, 100));
    // Held at column 215. A point set to 100 % is drawn one column further right, at 216, and can
    // still be grabbed there.
    move(QPoint(500, 16));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toInt(), 99); // (W - 33) x 100 / (W - 32)
}

void TestQCurveWnd::overlappingPointsGrabLowerIndex()
{
    const int32_t x[3] = {50, 50, 52};
    const int32_t y[3] = {50, 50, 50};
    m_wnd->setCurve(x, y, 3, nullptr, 0);
    QSignalSpy spy(m_wnd, &QCurveWnd::pointChanged);
    // 51 % is column 118, two columns from the pair at 116 and two from the point at 120. With all
    // of them equally near, the lowest index must win.
    press(m_wnd->pointPosition(51, 50));
    move(QPoint(20, 60));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
}

void TestQCurveWnd::noDragWithoutGrab()
{
    QSignalSpy spy(m_wnd, &QCurveWnd::pointChanged);
    move(QPoint(100, 60));
    press(QPoint(200, 110)); // between points
    QVERIFY(!m_wnd->isDragging());
    move(QPoint(100, 60));
    // The position is exactly on a point, so it is the button that keeps the drag from starting.
    press(m_wnd->pointPosition(40, 40), Qt::RightButton);
    move(QPoint(100, 60));
    QCOMPARE(spy.count(), 0);
}

void TestQCurveWnd::notEditable()
{
    m_wnd->setEditable(false);
    QSignalSpy spy(m_wnd, &QCurveWnd::pointChanged);
    press(m_wnd->pointPosition(40, 40));
    QVERIFY(!m_wnd->isDragging());
    move(QPoint(100, 60));
    QCOMPARE(spy.count(), 0);
}

void TestQCurveWnd::setCurveLimits()
{
    const int32_t x[8] = {0, 10, 20, 30, 40, 50, 60, 70};
    std::vector<uint16_t> table(300);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = uint16_t(i);
    // More than 6 points or 256 entries are cut off, not refused. Entries equal their index, so
    // 255 at the end shows that the first 256 were kept.
    m_wnd->setCurve(x, x, 8, table.data(), 300);
    QCOMPARE(m_wnd->pointCount(), 6);
    QCOMPARE(m_wnd->tableCount(), 256);
    QCOMPARE(m_wnd->tableValue(255), 255);
    m_wnd->setTable(table.data(), 10);
    QCOMPARE(m_wnd->pointCount(), 0);
    QCOMPARE(m_wnd->tableCount(), 10);
    // Without points there is nothing to grab.
    QSignalSpy spy(m_wnd, &QCurveWnd::pointChanged);
    press(m_wnd->pointPosition(0, 0));
    QVERIFY(!m_wnd->isDragging());

    // The owner drops the points while the last one is held: the drag ends
    // with them rather than moving a point that is no longer there.
    m_wnd->setCurve(kX, kY, 6, nullptr, 0);
    press(m_wnd->pointPosition(100, 100));
    QVERIFY(m_wnd->isDragging());
    // Index 5 is being held, but a curve of three points ends at index 2.
    m_wnd->setCurve(kX, kY, 3, nullptr, 0);
    QVERIFY(!m_wnd->isDragging());
    move(QPoint(100, 60));
    QCOMPARE(spy.count(), 0);
}

void TestQCurveWnd::painting()
{
    std::vector<uint16_t> table(256);
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = uint16_t(255 - i); // falling curve, away from the diagonal
    m_wnd->setCurve(kX, kY, 6, table.data(), 256);
    QImage img(m_wnd->size(), QImage::Format_ARGB32);
    // Starting from transparent, a colour found below must come from the widget's painting.
    img.fill(Qt::transparent);
    m_wnd->render(&img);
    // Background, a point's fill (editable), the curve.
    QCOMPARE(img.pixelColor(60, 50), QColor(48, 48, 48));
    QCOMPARE(img.pixelColor(m_wnd->pointPosition(40, 40)), QColor(160, 0, 0));
    // Entry 128 holds 127, which falls on column 116 and row 66.
    const QPoint onCurve(16 + 128 * 200 / 256, 115 - 127 * 99 / 256);
    QCOMPARE(img.pixelColor(onCurve), QColor(255, 128, 0));

    m_wnd->setEditable(false);
    img.fill(Qt::transparent);
    m_wnd->render(&img);
    const QColor c = img.pixelColor(m_wnd->pointPosition(40, 40));
    QVERIFY2(c.red() == c.green() && c.green() == c.blue() && c.red() > 100, qPrintable(c.name()));

    // Tiny widgets paint and map without dividing by zero.
    m_wnd->resize(20, 20);
    QImage small(m_wnd->size(), QImage::Format_ARGB32);
    m_wnd->render(&small);
    press(QPoint(10, 10));
    move(QPoint(12, 12));
}

// Widgets need a QApplication, which this main creates before the tests run.
QTEST_MAIN(TestQCurveWnd)
#include "tst_QCurveWnd.moc"
