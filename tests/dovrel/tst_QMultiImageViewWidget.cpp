/*
 * Checks how an image area sizes, places, tiles and drags its views, without needing real images.
 * A fixture builds the area with a chosen number of labels as views, sets the image size and
 * triggers the layout; each test then changes one thing and reads back sizes, positions and
 * scrollbar state. Expected geometry rests on a whole percentage that scales the image to the
 * area. The drag tests depend on order: a press starts the drag, moves are sent as hand-made
 * events, and a release ends it.
 */
#include "../Screenshots.h"
#include "QImageScrollbarWidget.h"
#include "QMultiImageViewWidget.h"

#include <QLabel>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// A widget with its views, all parented so that childAt finds them.
struct Fixture
{
    // Parent of the labels, so it deletes them; the vector only holds plain pointers that are
    // valid as long as the fixture lives.
    QMultiImageViewWidget area;
    std::vector<QWidget*> views;

    explicit Fixture(int count, const QSize& areaSize = QSize(960, 540),
                     const QSize& image = QSize(1920, 1080))
    {
        area.resize(areaSize);
        for (int i = 0; i < count; ++i) {
            auto* view = new QLabel(&area);
            view->setObjectName(QStringLiteral("view%1").arg(i));
            views.push_back(view);
            area.addView(view);
        }
        // The layout runs last because it needs the views, the area size and the image size
        // together.
        area.setImageSize(image);
        area.updateViewGeometry();
    }
    int visibleCount() const
    {
        int n = 0;
        // isHidden reads the view's own state. isVisible would be false for all views here while
        // the area itself has not been shown.
        for (QWidget* v : views)
            n += !v->isHidden();
        return n;
    }
};

// Builds the move by hand so that the left button counts as held; a move has no button of its own,
// hence NoButton. sendEvent delivers at once, so callers can check positions on the next line.
void dragTo(QWidget* widget, const QPoint& pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

} // namespace

class TestQMultiImageViewWidget : public QObject
{
    Q_OBJECT
private slots:
    void tileModeNeedsFourViews_data();
    void tileModeNeedsFourViews();
    void geometry_data();
    void geometry();
    void noImageSizeKeepsViews();
    void resizeRefits();
    void dragStaysInside();
    void dragNarrowButTall();
    void noDragWhenItFits();
    void screenshot();
};

void TestQMultiImageViewWidget::tileModeNeedsFourViews_data()
{
    QTest::addColumn<int>("count");
    for (int n = 1; n <= 16; ++n)
        QTest::newRow(qPrintable(QStringLiteral("%1 views").arg(n))) << n;
}

void TestQMultiImageViewWidget::tileModeNeedsFourViews()
{
    QFETCH(int, count);
    Fixture f(count);
    QCOMPARE(f.visibleCount(), 1);
    // The request only takes effect with exactly four views: with 3 or 5 the mode stays off and
    // one view stays visible.
    f.area.setTileMode(true);
    QCOMPARE(f.area.isTileMode(), count == 4);
    QCOMPARE(f.visibleCount(), count == 4 ? 4 : 1);
    QVERIFY(!f.views[0]->isHidden());
    // A view added while tiled shows at once; the list then no longer has four.
    f.area.setTileMode(false);
    QCOMPARE(f.visibleCount(), 1);
    // Every view has the single-image fit, the first one centred.
    for (QWidget* v : f.views)
        QCOMPARE(v->size(), QSize(960, 540));
    QCOMPARE(f.views[0]->pos(), QPoint(0, 0));
}

void TestQMultiImageViewWidget::geometry_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<bool>("tile");
    QTest::addColumn<int>("fit");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("last");

    QTest::newRow("half size") << QSize(960, 540) << QSize(1920, 1080) << false << 50
                               << QSize(960, 540) << QPoint(0, 0) << QPoint(0, 0);
    // Each tile gets 480 x 270, which would be 25 %, but the fit is 24. 1920 x 0.24 = 460.8 gives
    // 461, and the grid meets at the area's centre, so the first view starts at 480 - 461 = 19.
    QTest::newRow("half size, tiled") << QSize(960, 540) << QSize(1920, 1080) << true << 24
                                      << QSize(461, 259) << QPoint(19, 11) << QPoint(480, 270);
    QTest::newRow("odd fit made even") << QSize(1000, 1000) << QSize(1280, 720) << false << 78
                                       << QSize(998, 562) << QPoint(1, 219) << QPoint(1, 219);
    // Width limits here: 400 / 1280 is 31.25 %, lowered to the even 30. The view is centred, so x
    // = (400 - 384) / 2 = 8.
    QTest::newRow("tall area") << QSize(400, 900) << QSize(1280, 720) << false << 30
                               << QSize(384, 216) << QPoint(8, 342) << QPoint(8, 342);
    // The view is larger than the area, so centring gives negative offsets, cut toward zero: (50 -
    // 115) / 2 = -32.5 becomes -32.
    QTest::newRow("tiny area keeps 6 %") << QSize(50, 30) << QSize(1920, 1080) << false << 6
                                         << QSize(115, 65) << QPoint(-32, -17) << QPoint(-32, -17);
    QTest::newRow("unlaid area") << QSize(0, 0) << QSize(1280, 720) << true << 6 << QSize(77, 43)
                                 << QPoint(-77, -43) << QPoint(0, 0);
}

void TestQMultiImageViewWidget::geometry()
{
    QFETCH(QSize, area);
    QFETCH(QSize, image);
    QFETCH(bool, tile);
    QFETCH(int, fit);
    QFETCH(QSize, view);
    QFETCH(QPoint, first);
    QFETCH(QPoint, last);
    QCOMPARE(QMultiImageViewWidget::fitPercent(area, image, tile), fit);
    // Four views in all rows, since tiling would otherwise be refused.
    Fixture f(4, area, image);
    f.area.setTileMode(tile);
    for (QWidget* v : f.views)
        QCOMPARE(v->size(), view);
    QCOMPARE(f.views[0]->pos(), first);
    // Untiled rows repeat the first position as the last, so only tiled rows check the other
    // places in the grid.
    if (tile) {
        QCOMPARE(f.views[3]->pos(), last);
        QCOMPARE(f.views[1]->pos(), first + QPoint(view.width(), 0));
        QCOMPARE(f.views[2]->pos(), first + QPoint(0, view.height()));
    }
}

void TestQMultiImageViewWidget::noImageSizeKeepsViews()
{
    Fixture f(2, QSize(960, 540), QSize(0, 1080));
    QCOMPARE(QMultiImageViewWidget::fitPercent(QSize(960, 540), QSize(0, 1080), false), 0);
    // An arbitrary size that no fit would produce, so any relayout would show up.
    f.views[0]->resize(10, 10);
    f.area.updateViewGeometry();
    QCOMPARE(f.views[0]->size(), QSize(10, 10));
}

void TestQMultiImageViewWidget::resizeRefits()
{
    Fixture f(1);
    // Qt holds back resize events for a hidden widget, so the area must be on screen for the refit
    // to happen by itself.
    f.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.area));
    for (const QSize size : {QSize(640, 360), QSize(1280, 720), QSize(300, 600)}) {
        f.area.resize(size);
        QCoreApplication::processEvents();
        const int fit = QMultiImageViewWidget::fitPercent(size, QSize(1920, 1080), false);
        // Adding 0.5 before the cut rounds to the nearest pixel.
        QCOMPARE(f.views[0]->width(), int(1920 * fit / 100.0 + 0.5));
    }
}

void TestQMultiImageViewWidget::dragStaysInside()
{
    // The 6 % minimum makes each view 115 x 65. Four of them meet at (25, 15), so the first starts
    // at (-90, -50).
    Fixture f(4, QSize(50, 30));
    f.area.setTileMode(true);
    QWidget* first = f.views[0];
    const QSize v = first->size();
    QVERIFY(v.width() > 50 && v.height() > 30);
    // The tiled grid overhangs the area on every side; (1, 1) lies on the first view.
    const QPoint start(1, 1);
    QTest::mousePress(&f.area, Qt::LeftButton, Qt::NoModifier, start);
    QVERIFY(f.area.isDragging());
    const QPoint second = f.views[1]->pos();
    QVERIFY(!f.area.horizontalBar()->isHidden());
    QVERIFY(!f.area.verticalBar()->isHidden());

    // Both drags overshoot on purpose. The view must keep covering the area, so x is held between
    // 50 - 115 = -65 and 0, and y between 30 - 65 = -35 and 0.
    dragTo(&f.area, start + QPoint(500, 500));
    QCOMPARE(first->pos(), QPoint(0, 0));
    // The bar is at least 32 long and inside the area.
    QCOMPARE(f.area.horizontalBar()->width(), 32);
    QVERIFY(f.area.horizontalBar()->geometry().right() < 50);
    dragTo(&f.area, start + QPoint(-500, -500));
    QCOMPARE(first->pos(), QPoint(50 - v.width(), 30 - v.height()));
    // The bar's top edge lies 9 pixels above the bottom of the area.
    QCOMPARE(f.area.horizontalBar()->geometry().top(), 30 - 9);
    // Only the first view follows the drag.
    QCOMPARE(f.views[1]->pos(), second);

    QTest::mouseRelease(&f.area, Qt::LeftButton);
    QVERIFY(!f.area.isDragging());
    QVERIFY(f.area.horizontalBar()->isHidden());
    QVERIFY(f.area.verticalBar()->isHidden());
}

void TestQMultiImageViewWidget::dragNarrowButTall()
{
    // 6 % of 1920 x 1080 is 115 x 65: narrower than 200, taller than 40.
    Fixture f(1, QSize(200, 40));
    QWidget* first = f.views[0];
    QCOMPARE(first->size(), QSize(115, 65));
    const QPoint at = first->geometry().center();
    QTest::mousePress(&f.area, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(f.area.isDragging());
    QVERIFY(f.area.horizontalBar()->isHidden());
    QVERIFY(!f.area.verticalBar()->isHidden());
    const int x = first->x();
    // Only the vertical part may act: the width fits in 200, so x stays, while y stops at -25.
    dragTo(&f.area, at + QPoint(30, -100));
    QCOMPARE(first->x(), x);
    QCOMPARE(first->y(), 40 - 65);
    QTest::mouseRelease(&f.area, Qt::LeftButton);
}

void TestQMultiImageViewWidget::noDragWhenItFits()
{
    // The view is exactly as large as the area, the limit case where there is nothing to drag.
    Fixture f(1);
    QTest::mousePress(&f.area, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QVERIFY(!f.area.isDragging());
    QVERIFY(f.area.horizontalBar()->isHidden());
    QTest::mouseRelease(&f.area, Qt::LeftButton);
    // An empty area ignores presses.
    QMultiImageViewWidget empty;
    empty.resize(10, 10);
    QTest::mousePress(&empty, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!empty.isDragging());
}

void TestQMultiImageViewWidget::screenshot()
{
    Fixture f(4, QSize(640, 400));
    const char* colours[] = {"#8b1e1e", "#1e6b2b", "#1e3c8b", "#8b7a1e"};
    for (int i = 0; i < 4; ++i) {
        // The cast holds because the fixture creates each view as a QLabel.
        auto* label = static_cast<QLabel*>(f.views[size_t(i)]);
        label->setText(QStringLiteral("Channel %1").arg(i + 1));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: white; font: bold 14pt; }")
                .arg(QLatin1String(colours[i])));
    }
    f.area.setStyleSheet(QStringLiteral("QMultiImageViewWidget { background: #201F1F; }"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    f.area.setAttribute(Qt::WA_StyledBackground);
    f.area.setTileMode(true);
    f.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.area));
    QVERIFY(f.area.grab().save(screenshotPath(QStringLiteral("dovrel-multiview-tiled.png"))));
}

// Creates the application object that widgets need, then runs the private slots, feeding each test
// the rows of its _data slot.
QTEST_MAIN(TestQMultiImageViewWidget)
#include "tst_QMultiImageViewWidget.moc"
