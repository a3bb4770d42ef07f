/*
 * Exercises the stereo window's frame, its fitted size and its mouse handling, each test on a
 * widget of its own. The mouse tests depend on order: show the window, wait until it is exposed,
 * press, drag, check, release. Drag targets are global points measured from the press point, so
 * they stay valid while the window itself moves or changes size.
 */
#include "StereoWidget.h"

#include <QtTest>

namespace {

// QTest::mouseMove only warps the cursor; a drag needs a move event that
// carries the held button.
void dragTo(QWidget& w, const QPoint& global)
{
    // The local position is worked out afresh for each event, because an earlier drag may have
    // moved the window under the same global point.
    QMouseEvent move(QEvent::MouseMove, w.mapFromGlobal(global), global, Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}

} // namespace

class TestStereoWidget : public QObject
{
    Q_OBJECT
private slots:
    void isAFramelessWindow();
    void showFitted_data();
    void showFitted();
    void pressInTheCornerResizes();
    void pressElsewhereMoves();
    void doubleClickTogglesFullScreen();
};

void TestStereoWidget::isAFramelessWindow()
{
    // A plain child widget would be embedded in its owner; with an owner given, isWindow() shows
    // that the window flag is set as well.
    QWidget owner;
    StereoWidget stereo(&owner);
    QVERIFY(stereo.isWindow());
    QVERIFY(stereo.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(stereo.minimumSize(), QSize(256, 256));
}

void TestStereoWidget::showFitted_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("window");
    // A frame wider than tall gets width 960 and a height in proportion, 960 x 1024 / 1280 = 768
    // for 5:4. Otherwise the height is 540 and the width follows, 540 x 1024 / 1280 = 432.
    QTest::newRow("full HD") << QSize(1920, 1080) << QSize(960, 540);
    QTest::newRow("5:4") << QSize(1280, 1024) << QSize(960, 768);
    QTest::newRow("portrait") << QSize(1024, 1280) << QSize(432, 540);
    QTest::newRow("square") << QSize(1000, 1000) << QSize(540, 540);
    // In proportion the height would be 960 x 100 / 4000 = 24, so the minimum of 256 takes over
    // and the aspect ratio is given up.
    QTest::newRow("very wide keeps the minimum") << QSize(4000, 100) << QSize(960, 256);
}

void TestStereoWidget::showFitted()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, window);
    StereoWidget stereo;
    stereo.showFitted(frame.width(), frame.height());
    QVERIFY(stereo.isVisible());
    QCOMPARE(stereo.size(), window);
}

void TestStereoWidget::pressInTheCornerResizes()
{
    StereoWidget stereo;
    stereo.showFitted(1920, 1080);
    QVERIFY(QTest::qWaitForWindowExposed(&stereo));
    const QPoint topLeft = stereo.pos();
    // 10 pixels inside the bottom-right corner.
    const QPoint corner(stereo.width() - 10, stereo.height() - 10);
    const QPoint global = stereo.mapToGlobal(corner);
    QTest::mousePress(&stereo, Qt::LeftButton, Qt::NoModifier, corner);
    dragTo(stereo, global + QPoint(40, 20));
    QCOMPARE(stereo.size(), QSize(1000, 560));
    // The minimum size holds.
    dragTo(stereo, global + QPoint(-900, -500));
    // The drag alone would leave 960 - 900 = 60 by 540 - 500 = 40.
    QCOMPARE(stereo.size(), QSize(256, 256));
    QTest::mouseRelease(&stereo, Qt::LeftButton, Qt::NoModifier, corner);
    QCOMPARE(stereo.pos(), topLeft);
}

void TestStereoWidget::pressElsewhereMoves()
{
    StereoWidget stereo;
    stereo.showFitted(1920, 1080);
    QVERIFY(QTest::qWaitForWindowExposed(&stereo));
    const QPoint start = stereo.pos();
    const QPoint global = stereo.mapToGlobal(QPoint(100, 100));
    QTest::mousePress(&stereo, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    dragTo(stereo, global + QPoint(30, -10));
    // A window system may carry out a move later, so the position is polled instead of read once.
    QTRY_COMPARE(stereo.pos(), start + QPoint(30, -10));
    QCOMPARE(stereo.size(), QSize(960, 540));
    QTest::mouseRelease(&stereo, Qt::LeftButton, Qt::NoModifier, QPoint(130, 90));
}

void TestStereoWidget::doubleClickTogglesFullScreen()
{
    StereoWidget stereo;
    stereo.showFitted(1920, 1080);
    QVERIFY(QTest::qWaitForWindowExposed(&stereo));
    QTest::mouseDClick(&stereo, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(stereo.isFullScreen());
    QTest::mouseDClick(&stereo, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(!stereo.isFullScreen());
}

QTEST_MAIN(TestStereoWidget)
#include "tst_StereoWidget.moc"
