/*
 * Tests QImageViewWidget, which places a child picture by zoom, lets mouse or touch move it, and
 * keeps scroll bars and time stamp rows aligned with it. Most tests build a Fixture, set pixel
 * ratio, image size and zoom, and then compare the picture's geometry with numbers worked out by
 * hand. Input is sent as synthetic mouse and touch events straight to the view, so results are
 * ready when the call returns. The last test paints a QImageTimeStampWidget on its own, without a
 * view.
 */
#include "QImageScrollbarWidget.h"
#include "QImageTimeStampWidget.h"
#include "QImageViewWidget.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A view of the given size hosting a plain widget as its picture.
struct Fixture
{
    QImageViewWidget view;
    QWidget* image;

    explicit Fixture(QSize viewSize)
    {
        // The picture is created as a child of the view, so the view deletes it and the Fixture
        // must not.
        image = new QWidget(&view);
        view.setImageWidget(image);
        view.resize(viewSize);
        view.show();
    }

    void mouse(QEvent::Type type, QPoint pos)
    {
        // A move event names no changed button but reports the left one as held. A release names
        // the left button as changed and reports none held, since Qt gives the state after the
        // event.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, pos, view.mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view, &e);
    }

    // The button is left down, so a test can look at the running drag. Send MouseButtonRelease to
    // end it before starting another.
    void drag(QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, to);
    }
};

QTouchDevice* touchScreen()
{
    // The device is created on first use and shared by every touch event of the run.
    static QTouchDevice* device = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    return device;
}

// Each pair holds where a finger started and where it is now. Ids are given by position in the
// list, so a finger must keep its place between calls to count as the same one.
void sendTouch(QWidget& w, QEvent::Type type, const QList<QPair<QPointF, QPointF>>& startAndNow)
{
    QList<QTouchEvent::TouchPoint> points;
    int id = 0;
    for (const auto& p : startAndNow) {
        QTouchEvent::TouchPoint tp(id++);
        tp.setStartPos(p.first);
        tp.setPos(p.second);
        tp.setState(type == QEvent::TouchBegin ? Qt::TouchPointPressed
                    : type == QEvent::TouchEnd ? Qt::TouchPointReleased
                                               : Qt::TouchPointMoved);
        points << tp;
    }
    QTouchEvent e(type, touchScreen(), Qt::NoModifier,
                  type == QEvent::TouchBegin ? Qt::TouchPointPressed : Qt::TouchPointMoved, points);
    QApplication::sendEvent(&w, &e);
}

} // namespace

class TestQImageViewWidget : public QObject
{
    Q_OBJECT
private slots:
    void initialState();
    void zoomLevels();
    void fit_data();
    void fit();
    void fixedZoom_data();
    void fixedZoom();
    void noImageSizeKeepsGeometry();
    void resizeRefitsOrRecentres();
    void dragIsClamped_data();
    void dragIsClamped();
    void pressStartsDragOnlyWhenThePictureIsLarger();
    void scrollBars_data();
    void scrollBars();
    void swipe_data();
    void swipe();
    void mapToImage_data();
    void mapToImage();
    void pinch();
    void oneFingerPans();
    void timeStampRows();
    void timeStampRowPainting();
};

void TestQImageViewWidget::initialState()
{
    QImageViewWidget view;
    QCOMPARE(view.zoom(), -1);
    // With no image size there is nothing to fit, so 100 is reported although the zoom is -1, the
    // value for fitting.
    QCOMPARE(view.effectiveZoom(), 100);
    QCOMPARE(view.devicePixelRatio(), 1.0);
    QVERIFY(!view.swipeMode());
    QVERIFY(!view.timeStampVisible());
    QVERIFY(view.testAttribute(Qt::WA_AcceptTouchEvents));
    QVERIFY(view.horizontalBar()->isHidden());
    QVERIFY(!view.horizontalBar()->isVertical());
    QVERIFY(view.verticalBar()->isVertical());
    for (int row = 0; row < 3; ++row) {
        QVERIFY(view.timeStampRow(row)->isHidden());
        QCOMPARE(view.timeStampRow(row)->position(), row);
        QCOMPARE(view.timeStampRow(row)->textFont().family(), QString("Courier New"));
        QCOMPARE(view.timeStampRow(row)->textFont().pointSize(), 20);
        QCOMPARE(view.timeStampRow(row)->textColor(), QColor(Qt::white));
        // An invalid colour stands for no background box.
        QVERIFY(!view.timeStampRow(row)->backgroundColor().isValid());
    }
}

void TestQImageViewWidget::zoomLevels()
{
    const int percents[] = {-1, 400, 300, 200, 150, 100, 75, 50};
    const char* captions[] = {"Fit", "400%", "300%", "200%", "150%", "100%", "75%", "50%"};
    // Entries are compared by index, so their order matters too, and both local arrays need at
    // least ZoomLevelCount entries.
    for (int i = 0; i < ZoomLevelCount; ++i) {
        QCOMPARE(ZoomLevels[i].percent, percents[i]);
        QCOMPARE(QString(ZoomLevels[i].caption), QString(captions[i]));
    }
}

// The fit takes the smaller of the two side ratios as a whole percentage, rounds it down to even,
// and does not go below 6. For 1280 x 1024 in 1000 x 700, the height gives 68.4, so 68; the
// picture is 870 x 696 and centred at ((1000 - 870) / 2, (700 - 696) / 2) = (65, 2).
void TestQImageViewWidget::fit_data()
{
    QTest::addColumn<QSize>("viewSize");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("5:4 frame in a wide view")
        << QSize(1000, 700) << QSize(1280, 1024) << 1.0 << 68 << QRect(65, 2, 870, 696);
    // The ratio is about 4.9%, so the minimum of 6 applies. The picture then exceeds the view and
    // centring gives negative offsets: (200 - 246) / 2 = -23.
    QTest::newRow("huge frame stops at the minimum")
        << QSize(200, 150) << QSize(4096, 3072) << 1.0 << 6 << QRect(-23, -17, 246, 184);
    QTest::newRow("odd fit rounds down to even")
        << QSize(750, 750) << QSize(1000, 1000) << 1.0 << 74 << QRect(5, 5, 740, 740);
    QTest::newRow("fit ignores the pixel ratio")
        << QSize(1000, 700) << QSize(1280, 1024) << 2.0 << 68 << QRect(65, 2, 870, 696);
    // Width would allow 312% and height 291%; the smaller becomes 290 after rounding to even.
    QTest::newRow("small frame is enlarged")
        << QSize(1000, 700) << QSize(320, 240) << 1.0 << 290 << QRect(36, 2, 928, 696);
}

void TestQImageViewWidget::fit()
{
    QFETCH(QSize, viewSize);
    QFETCH(QSize, imageSize);
    QFETCH(double, ratio);
    QFETCH(int, zoom);
    QFETCH(QRect, geometry);
    Fixture f(viewSize);
    f.view.setDevicePixelRatio(ratio);
    f.view.setImageSize(imageSize);
    f.view.setZoom(-1);
    QCOMPARE(f.view.effectiveZoom(), zoom);
    QCOMPARE(f.image->geometry(), geometry);
}

void TestQImageViewWidget::fixedZoom_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("200%") << QSize(640, 480) << 200 << 1.0 << QRect(-140, -130, 1280, 960);
    QTest::newRow("200% at ratio 2") << QSize(640, 480) << 200 << 2.0 << QRect(180, 110, 640, 480);
    QTest::newRow("75% at ratio 1.5")
        << QSize(1000, 1000) << 75 << 1.5 << QRect(250, 100, 500, 500);
    // 333 x 0.5 = 166.5 rounds up.
    QTest::newRow("rounding") << QSize(333, 201) << 50 << 1.0 << QRect(416, 299, 167, 101);
    QTest::newRow("zoom 0 is held to the minimum")
        << QSize(1000, 1000) << 0 << 1.0 << QRect(470, 320, 60, 60);
}

void TestQImageViewWidget::fixedZoom()
{
    QFETCH(QSize, imageSize);
    QFETCH(int, zoom);
    QFETCH(double, ratio);
    QFETCH(QRect, geometry);
    Fixture f(QSize(1000, 700));
    f.view.setDevicePixelRatio(ratio);
    f.view.setImageSize(imageSize);
    f.view.setZoom(zoom);
    QCOMPARE(f.image->geometry(), geometry);
    // The stored zoom is held to the minimum as well, not just the geometry derived from it.
    QVERIFY(f.view.zoom() >= QImageViewWidget::MinimumZoom);
}

void TestQImageViewWidget::noImageSizeKeepsGeometry()
{
    Fixture f(QSize(400, 300));
    f.image->setGeometry(1, 2, 30, 40);
    f.view.setZoom(-1);
    // A zero width means no usable size, so neither fitting nor the fixed zoom after it may touch
    // the picture. The effective zoom stays at 100 even though 200 was asked for.
    f.view.setImageSize(0, 480);
    f.view.setZoom(200);
    QCOMPARE(f.image->geometry(), QRect(1, 2, 30, 40));
    QCOMPARE(f.view.effectiveZoom(), 100);
}

void TestQImageViewWidget::resizeRefitsOrRecentres()
{
    Fixture f(QSize(1000, 700));
    f.view.setImageSize(1280, 1024);
    f.view.setZoom(-1);
    // Fitting is redone on resize: 500 / 1280 gives 39%, rounded down to 38. With the fixed zoom
    // below, the size stays 640 x 512 and only the centring changes.
    f.view.resize(500, 500);
    QCOMPARE(f.view.effectiveZoom(), 38);
    QCOMPARE(f.image->geometry(), QRect(7, 55, 486, 389));

    f.view.setZoom(50);
    f.view.resize(800, 600);
    QCOMPARE(f.image->geometry(), QRect(80, 44, 640, 512));
}

void TestQImageViewWidget::dragIsClamped_data()
{
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<QPoint>("expected");
    // 640 x 480 at 200% in 1000 x 700: the picture starts at (-140, -130).
    QTest::newRow("small move") << QPoint(-30, 20) << QPoint(-170, -110);
    QTest::newRow("right beyond the left edge") << QPoint(600, 0) << QPoint(0, -130);
    QTest::newRow("left beyond the right edge") << QPoint(-1000, 0) << QPoint(-280, -130);
    QTest::newRow("down beyond the top edge") << QPoint(0, 500) << QPoint(-140, 0);
    QTest::newRow("up beyond the bottom edge") << QPoint(0, -500) << QPoint(-140, -260);
    QTest::newRow("exactly to the edge") << QPoint(140, -130) << QPoint(0, -260);
}

void TestQImageViewWidget::dragIsClamped()
{
    QFETCH(QPoint, move);
    QFETCH(QPoint, expected);
    Fixture f(QSize(1000, 700));
    f.view.setImageSize(640, 480);
    f.view.setZoom(200);
    const QPoint press(500, 350);
    f.drag(press, press + move);
    QVERIFY(f.view.isDragging());
    QCOMPARE(f.image->pos(), expected);
    // Moves are relative to the last position, not to the press.
    f.mouse(QEvent::MouseMove, press + move);
    QCOMPARE(f.image->pos(), expected);
    f.mouse(QEvent::MouseButtonRelease, press + move);
    QVERIFY(!f.view.isDragging());
}

void TestQImageViewWidget::pressStartsDragOnlyWhenThePictureIsLarger()
{
    Fixture f(QSize(1000, 700));
    f.view.setImageSize(640, 480);
    // At 100% the picture fits on both axes, so a press on it must start no drag and show no bars.
    f.view.setZoom(100);
    QCOMPARE(f.image->geometry(), QRect(180, 110, 640, 480));
    f.drag(QPoint(500, 350), QPoint(400, 300));
    QVERIFY(!f.view.isDragging());
    QCOMPARE(f.image->pos(), QPoint(180, 110));
    QVERIFY(f.view.horizontalBar()->isHidden());

    // Wider only: drags, but only sideways.
    f.view.setImageSize(640, 300);
    // 1280 x 600 exceeds the view in width only. The move is (-50, -50), yet y stays at its
    // centred 50 while x goes from -140 to -190.
    f.view.setZoom(200);
    QCOMPARE(f.image->geometry(), QRect(-140, 50, 1280, 600));
    f.drag(QPoint(500, 350), QPoint(450, 300));
    QCOMPARE(f.image->pos(), QPoint(-190, 50));
    f.mouse(QEvent::MouseButtonRelease, QPoint(450, 300));

    // A press beside the picture does nothing.
    f.drag(QPoint(500, 20), QPoint(550, 20));
    QVERIFY(!f.view.isDragging());
}

void TestQImageViewWidget::scrollBars_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QRect>("horizontal");
    QTest::addColumn<QRect>("vertical");
    // 1280 x 960 at (-140, -130) in 1000 x 700: L = 2V - I, x = -p.
    QTest::newRow("both axes") << QSize(640, 480) << QRect(140, 691, 720, 8)
                               << QRect(991, 130, 8, 440);
    // 2000 x 700: L = 0 is raised to 32 and placed proportionally.
    QTest::newRow("twice as wide") << QSize(1000, 350) << QRect(484, 691, 32, 8) << QRect();
}

void TestQImageViewWidget::scrollBars()
{
    QFETCH(QSize, imageSize);
    QFETCH(QRect, horizontal);
    QFETCH(QRect, vertical);
    Fixture f(QSize(1000, 700));
    f.view.setImageSize(imageSize);
    f.view.setZoom(200);
    // Bars are visible only while the button is held: the press shows them without any move, and
    // the release hides both.
    f.mouse(QEvent::MouseButtonPress, QPoint(500, 350));
    QVERIFY(f.view.horizontalBar()->isVisible());
    QCOMPARE(f.view.horizontalBar()->geometry(), horizontal);
    QCOMPARE(f.view.verticalBar()->isVisible(), vertical.isValid());
    if (vertical.isValid()) QCOMPARE(f.view.verticalBar()->geometry(), vertical);
    f.mouse(QEvent::MouseButtonRelease, QPoint(500, 350));
    QVERIFY(f.view.horizontalBar()->isHidden());
    QVERIFY(f.view.verticalBar()->isHidden());
}

// The distance must exceed 32 pixels, so the rows test 32 and 33 in both directions. The signal's
// argument is true for a movement to the left.
void TestQImageViewWidget::swipe_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<bool>("left");
    QTest::newRow("40 left") << -40 << 1 << true;
    QTest::newRow("40 right") << 40 << 1 << false;
    QTest::newRow("33 left") << -33 << 1 << true;
    QTest::newRow("33 right") << 33 << 1 << false;
    QTest::newRow("32 left is jitter") << -32 << 0 << false;
    QTest::newRow("32 right is jitter") << 32 << 0 << false;
}

void TestQImageViewWidget::swipe()
{
    QFETCH(int, dx);
    QFETCH(int, emitted);
    QFETCH(bool, left);
    Fixture f(QSize(1000, 700));
    f.view.setImageSize(640, 480);
    f.view.setZoom(100); // fits: a swipe starts anyway
    f.view.setSwipeMode(true);
    QSignalSpy spy(&f.view, &QImageViewWidget::swipeEvent);
    f.drag(QPoint(500, 350), QPoint(500 + dx, 350));
    // Swiping does not pan.
    QCOMPARE(f.image->pos(), QPoint(180, 110));
    // The release is 10 pixels lower than the last move, and the swipe must still be judged by its
    // horizontal distance.
    f.mouse(QEvent::MouseButtonRelease, QPoint(500 + dx, 360));
    QCOMPARE(spy.count(), emitted);
    if (emitted) QCOMPARE(spy.at(0).at(0).toBool(), left);
}

// The offset from the picture's corner is multiplied by 100 and the ratio, divided by the
// effective zoom and truncated: 3 * 100 / 68 = 4.4 becomes 4. When fitting, the ratio is left out,
// matching how the picture was sized.
void TestQImageViewWidget::mapToImage_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("viewPos");
    QTest::addColumn<QPoint>("imagePos");
    // Fit: 68% at (65, 2).
    QTest::newRow("fit") << -1 << 1.0 << QPoint(65 + 68, 2 + 136) << QPoint(100, 200);
    QTest::newRow("fit truncates") << -1 << 1.0 << QPoint(65 + 3, 2) << QPoint(4, 0);
    QTest::newRow("fit ignores the ratio") << -1 << 2.0 << QPoint(65 + 68, 2) << QPoint(100, 0);
    // 200% at ratio 2: 1280 x 1024 on 1280 x 1024 logical pixels at (-140, -162).
    QTest::newRow("ratio 2 at 200%")
        << 200 << 2.0 << QPoint(-140 + 100, -162 + 50) << QPoint(100, 50);
    QTest::newRow("ratio 1 at 50%") << 50 << 1.0 << QPoint(180 + 10, 94 + 20) << QPoint(20, 40);
    QTest::newRow("ratio 1.5 at 150%")
        << 150 << 1.5 << QPoint(-140 + 30, -162 + 7) << QPoint(30, 7);
    // 1280 x 1024 at 58% is 742 x 594 at (129, 53); 145 x 100 / 58 is
    // exactly 250, which an inexact 100 / 58 turns into 249.
    QTest::newRow("whole quotient at 58%")
        << 58 << 1.0 << QPoint(129 + 145, 53 + 290) << QPoint(250, 500);
    // 61 x 49 at (469, 325); 390 x 125 / 6 is exactly 8125.
    QTest::newRow("whole quotient at ratio 1.25")
        << 6 << 1.25 << QPoint(469 + 390, 325) << QPoint(8125, 0);
}

void TestQImageViewWidget::mapToImage()
{
    QFETCH(int, zoom);
    QFETCH(double, ratio);
    QFETCH(QPoint, viewPos);
    QFETCH(QPoint, imagePos);
    Fixture f(QSize(1000, 700));
    f.view.setDevicePixelRatio(ratio);
    f.view.setImageSize(1280, 1024);
    f.view.setZoom(zoom);
    QCOMPARE(f.view.mapToImage(viewPos), imagePos);
}

void TestQImageViewWidget::pinch()
{
    Fixture f(QSize(1000, 700));
    f.view.setImageSize(1280, 1024);
    f.view.setZoom(-1);
    QCOMPARE(f.view.effectiveZoom(), 68);
    const QPointF a(400, 350), b(500, 350);

    sendTouch(f.view, QEvent::TouchBegin, {{a, a}});
    // The fingers start 100 apart and are now 150 apart, so the zoom is 1.5 times the fitted 68.
    // This also replaces fitting with a fixed zoom, and the result is not rounded to a listed
    // level.
    sendTouch(f.view, QEvent::TouchUpdate, {{a, a}, {b, QPointF(550, 350)}});
    QCOMPARE(f.view.zoom(), 102); // 150% of 68
    // Relative to the start, not compounding.
    sendTouch(f.view, QEvent::TouchUpdate, {{a, a}, {b, QPointF(550, 350)}});
    QCOMPARE(f.view.zoom(), 102);
    // 1 pixel apart gives 0.68%, which is raised to the minimum. 4600 apart, in the next step,
    // gives 3128% and is cut to the pinch limit.
    sendTouch(f.view, QEvent::TouchUpdate, {{a, a}, {b, QPointF(401, 350)}});
    QCOMPARE(f.view.zoom(), QImageViewWidget::MinimumZoom);
    sendTouch(f.view, QEvent::TouchUpdate, {{a, a}, {b, QPointF(5000, 350)}});
    QCOMPARE(f.view.zoom(), QImageViewWidget::MaximumPinchZoom);
    sendTouch(f.view, QEvent::TouchEnd, {{a, a}, {b, QPointF(5000, 350)}});
    QCOMPARE(f.view.zoom(), QImageViewWidget::MaximumPinchZoom);

    // A touch that never pinched leaves the zoom alone (no zoom of 0).
    f.view.setZoom(100);
    sendTouch(f.view, QEvent::TouchBegin, {{a, a}});
    sendTouch(f.view, QEvent::TouchEnd, {{a, a}});
    QCOMPARE(f.view.zoom(), 100);
    // Two fingers starting on the same spot give no ratio.
    sendTouch(f.view, QEvent::TouchBegin, {{a, a}});
    // The starting distance is 0, so dividing by it has to be avoided and the zoom left as it was.
    // The mapping checked at the end would give a huge value if the zoom had been damaged; at 100%
    // it is 140.
    sendTouch(f.view, QEvent::TouchUpdate, {{a, a}, {a, QPointF(600, 350)}});
    sendTouch(f.view, QEvent::TouchEnd, {{a, a}});
    QCOMPARE(f.view.zoom(), 100);
    QVERIFY(f.view.mapToImage(QPoint(0, 0)).x() > -100000);
}

void TestQImageViewWidget::oneFingerPans()
{
    Fixture f(QSize(1000, 700));
    f.view.setImageSize(640, 480);
    f.view.setZoom(200);
    const QPointF p(500, 350);
    // One finger follows the same rules as the mouse: the picture is larger than the view, so the
    // touch starts a drag, and the same move ends at the same position as the row "small move".
    sendTouch(f.view, QEvent::TouchBegin, {{p, p}});
    QVERIFY(f.view.isDragging());
    sendTouch(f.view, QEvent::TouchUpdate, {{p, p + QPointF(-30, 20)}});
    QCOMPARE(f.image->pos(), QPoint(-170, -110));
    sendTouch(f.view, QEvent::TouchEnd, {{p, p + QPointF(-30, 20)}});
    QVERIFY(!f.view.isDragging());
}

void TestQImageViewWidget::timeStampRows()
{
    Fixture f(QSize(1000, 700));
    f.view.setImageSize(1280, 1024);
    f.view.setZoom(-1); // picture at (65, 2), 870 x 696
    // Rows are inset by 4 inside the picture and 88 high: x = 65 + 4 and width = 870 - 8. The
    // first sits at 2 + 4, the second is centred at 2 + (696 - 88) / 2 = 306, the third ends 4
    // above the bottom at 606. They are placed even while hidden.
    QCOMPARE(f.view.timeStampRow(0)->geometry(), QRect(69, 6, 862, 88));
    QCOMPARE(f.view.timeStampRow(1)->geometry(), QRect(69, 306, 862, 88));
    QCOMPARE(f.view.timeStampRow(2)->geometry(), QRect(69, 606, 862, 88));
    QVERIFY(f.view.timeStampRow(0)->isHidden());

    f.view.setTimeStampVisible(true);
    for (int row = 0; row < 3; ++row)
        QVERIFY(f.view.timeStampRow(row)->isVisible());

    QFont font("Helvetica", 12);
    f.view.setTimeStampStyle(font, Qt::red, Qt::blue);
    QCOMPARE(f.view.timeStampRow(2)->textFont().pointSize(), 12);
    QCOMPARE(f.view.timeStampRow(1)->textColor(), QColor(Qt::red));
    QCOMPARE(f.view.timeStampRow(0)->backgroundColor(), QColor(Qt::blue));

    // Nine texts fill the rows in turn, each left, centre, right, so the index is row * 3 +
    // column: "e" at 4 is the centre of row 1.
    f.view.setTimeStampTexts({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    QCOMPARE(f.view.timeStampRow(0)->leftText(), QString("a"));
    QCOMPARE(f.view.timeStampRow(1)->centreText(), QString("e"));
    QCOMPARE(f.view.timeStampRow(2)->rightText(), QString("i"));
    // An empty list clears the earlier texts rather than leaving them.
    f.view.setTimeStampTexts({});
    for (int row = 0; row < 3; ++row) {
        QVERIFY(f.view.timeStampRow(row)->leftText().isEmpty());
        QVERIFY(f.view.timeStampRow(row)->centreText().isEmpty());
        QVERIFY(f.view.timeStampRow(row)->rightText().isEmpty());
    }
    // A short list cannot read past its end.
    f.view.setTimeStampTexts({"x"});
    QCOMPARE(f.view.timeStampRow(0)->leftText(), QString("x"));
    QVERIFY(f.view.timeStampRow(2)->rightText().isEmpty());

    // The rows follow a drag.
    f.view.setZoom(200);
    f.drag(QPoint(500, 350), QPoint(480, 340));
    // The expected place is derived from where the picture really is, so this checks that the rows
    // follow it, whatever the drag's distance. 92 is the row height of 88 plus the inset of 4.
    const QRect g = f.image->geometry();
    QCOMPARE(f.view.timeStampRow(2)->geometry(),
             QRect(g.x() + 4, g.y() + g.height() - 92, g.width() - 8, 88));
    f.view.setTimeStampVisible(false);
    QVERIFY(f.view.timeStampRow(1)->isHidden());
}

void TestQImageViewWidget::timeStampRowPainting()
{
    QImageTimeStampWidget row;
    row.resize(400, 88);
    row.setTextFont(QFont("Courier New", 10));
    row.setColors(Qt::white, QColor(255, 0, 0));
    row.setPosition(2);
    // The empty middle text must produce no box, which the probe at x 200 checks.
    row.setTexts("L", "", "R");
    QImage image(row.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    row.render(&image);
    const QRgb red = qRgb(255, 0, 0);
    // Boxes at the bottom band, left and right; nothing in the middle or top.
    QCOMPARE(image.pixel(1, 86), red);
    QCOMPARE(image.pixel(398, 86), red);
    QVERIFY(image.pixel(200, 86) != red);
    QVERIFY(image.pixel(1, 2) != red);

    // Position 0 moves the boxes to the top band. The image is blacked out before each rendering
    // so that red from the previous one cannot be mistaken for new paint.
    row.setPosition(0);
    image.fill(Qt::black);
    row.render(&image);
    QCOMPARE(image.pixel(1, 1), red);
    QVERIFY(image.pixel(1, 86) != red);

    // An invalid background colour must turn the boxes off while the texts stay set.
    row.setColors(Qt::white, QColor());
    image.fill(Qt::black);
    row.render(&image);
    QVERIFY(image.pixel(1, 1) != red);
}

QTEST_MAIN(TestQImageViewWidget)
#include "tst_QImageViewWidget.moc"
