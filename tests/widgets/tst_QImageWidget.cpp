/*
 * Checks QImageWidget with made-up RGB frames of three bytes per pixel and no row padding. A test
 * sizes a widget, hands it a frame through setImage and reads the result back either from
 * shownImage(), the picture scaled to the view, or from a grab of the painted widget, which also
 * includes the crosshair. The frame builders at the top give pixel values that can be worked out
 * again from the coordinates, so comparisons are exact except in the noise test, which allows a
 * tolerance. Widgets and frames are local to a test, so the tests do not depend on their order.
 */
#include "QImageWidget.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A frame whose every pixel is distinct, so a shifted or mis-strided row
// shows at once.
std::vector<uchar> patternFrame(int w, int h)
{
    // The cast comes first so that the whole product is computed in size_t and not in int. Rows
    // follow one another without a gap: width 5 takes 15 bytes.
    std::vector<uchar> bytes(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uchar* p = &bytes[(size_t(y) * w + x) * 3];
            // Red depends on x alone and green on y alone, so a wrong pixel tells which column and
            // row it came from. The casts wrap at 256; as 7 and 11 are odd, the values repeat only
            // after 256 columns or rows.
            p[0] = uchar(10 + x * 7);
            p[1] = uchar(20 + y * 11);
            p[2] = uchar(x * y + 3);
        }
    return bytes;
}

// Has to use the same formulas as patternFrame, wrapping included, or the comparisons fail for no
// fault of the widget. Pixel (5, 4) gives 10 + 35 = 45, 20 + 44 = 64 and 20 + 3 = 23.
QRgb patternPixel(int x, int y)
{
    return qRgb(uchar(10 + x * 7), uchar(20 + y * 11), uchar(x * y + 3));
}

std::vector<uchar> solidFrame(int w, int h, uchar r, uchar g, uchar b)
{
    std::vector<uchar> bytes(size_t(w) * h * 3);
    // The size is a multiple of 3, so i + 2 stays inside the vector on the last step.
    for (size_t i = 0; i < bytes.size(); i += 3) {
        bytes[i] = r;
        bytes[i + 1] = g;
        bytes[i + 2] = b;
    }
    return bytes;
}

// RGB32 pixels read back with alpha 255, as qRgb() builds them, so the two can be compared
// directly whatever format the grab had.
QImage grabbed(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// QtTest runs the private slots in turn. A slot ending in _data is not a test itself: it fills the
// table from which the test of the same name is run once per row.
class TestQImageWidget : public QObject
{
    Q_OBJECT
private slots:
    void initialState();
    void frameOfWidgetSizeIsShownOneToOne_data();
    void frameOfWidgetSizeIsShownOneToOne();
    void producerBufferIsNotReadAfterSetImage();
    void otherSizeIsStretched();
    void resizeRescalesOnlyWhileAnImageIsHeld();
    void clearImageBlanks();
    void smoothReductionAveragesEverySourcePixel_data();
    void smoothReductionAveragesEverySourcePixel();
    void smoothScalingKeepsSolidColours_data();
    void smoothScalingKeepsSolidColours();
    void resizeAcrossScalingKindsKeepsTheFrame();
    void crosshairLayouts_data();
    void crosshairLayouts();
    void crosshairTakesEffectAtNextPaint();
};

void TestQImageWidget::initialState()
{
    QImageWidget w;
    QCOMPARE(w.imageWidth(), 0);
    QCOMPARE(w.imageHeight(), 0);
    QVERIFY(!w.crosshair());
    QCOMPARE(w.crosshairLayout(), 0);
    QCOMPARE(w.auxValue1(), 0);
    QCOMPARE(w.auxValue2(), 0);
    QCOMPARE(w.transformationMode(), Qt::FastTransformation);
    // Two different values, read back after both are set, so setters that shared one field would
    // be noticed.
    w.setAuxValue1(7);
    w.setAuxValue2(-3);
    QCOMPARE(w.auxValue1(), 7);
    QCOMPARE(w.auxValue2(), -3);
}

void TestQImageWidget::frameOfWidgetSizeIsShownOneToOne_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // A row takes 16 x 3 = 48 bytes, which 4-byte alignment leaves unchanged; the widths below
    // give 15, 9, 21 and 3 bytes, where padding would show.
    QTest::newRow("multiple of 4") << 16 << 6;
    // Rows of 3 x 5 = 15 bytes: a reader assuming 4-byte rows would drift.
    QTest::newRow("odd width 5") << 5 << 4;
    QTest::newRow("width 3") << 3 << 3;
    QTest::newRow("width 7") << 7 << 9;
    QTest::newRow("single pixel") << 1 << 1;
}

void TestQImageWidget::frameOfWidgetSizeIsShownOneToOne()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QImageWidget w;
    // The view gets the frame's size before the frame arrives, so no scaling is due and the pixels
    // can be compared exactly.
    w.resize(width, height);
    auto frame = patternFrame(width, height);
    w.setImage(frame.data(), width, height);
    QCOMPARE(w.imageWidth(), width);
    QCOMPARE(w.imageHeight(), height);

    const QImage shown = grabbed(w);
    QCOMPARE(shown.size(), QSize(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            QCOMPARE(shown.pixel(x, y), patternPixel(x, y));
}

void TestQImageWidget::producerBufferIsNotReadAfterSetImage()
{
    QImageWidget w;
    w.resize(8, 4);
    w.setTransformationMode(Qt::SmoothTransformation);
    {
        // Held by pointer so that the buffer is gone at the closing brace while the widget lives
        // on. The overwrite with zeros is the firm check: a widget still reading this buffer would
        // paint black.
        auto frame = std::make_unique<std::vector<uchar>>(solidFrame(8, 4, 200, 100, 50));
        w.setImage(frame->data(), 8, 4);
        // The camera thread overwrites the buffer for the next frame...
        std::fill(frame->begin(), frame->end(), uchar(0));
        QCOMPARE(grabbed(w).pixel(3, 2), qRgb(200, 100, 50));
        // ...or frees it on a change of resolution.
    }
    QCOMPARE(grabbed(w).pixel(5, 1), qRgb(200, 100, 50));
    // A resize rescales from the view's own copy, not the gone buffer.
    w.resize(16, 8);
    QCOMPARE(grabbed(w).pixel(12, 6), qRgb(200, 100, 50));
}

void TestQImageWidget::otherSizeIsStretched()
{
    // Left half red, right half blue, 4 x 2 frame into a 40 x 30 widget: the
    // halves fill the widget's halves whatever the aspect ratio.
    std::vector<uchar> frame(4 * 2 * 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            uchar* p = &frame[size_t(y * 4 + x) * 3];
            p[0] = x < 2 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 2 ? 0 : 255;
        }
    QImageWidget w;
    w.resize(40, 30);
    w.setImage(frame.data(), 4, 2);
    QCOMPARE(w.shownImage().size(), QSize(40, 30));
    const QImage shown = grabbed(w);
    QCOMPARE(shown.pixel(0, 0), qRgb(255, 0, 0));
    // Each frame column becomes 40 / 4 = 10 pixels wide, so red covers x 0 to 19 and blue starts
    // at 20. The default fast transformation does not blend, which leaves a sharp edge to test on
    // both sides.
    QCOMPARE(shown.pixel(19, 29), qRgb(255, 0, 0));
    QCOMPARE(shown.pixel(20, 0), qRgb(0, 0, 255));
    QCOMPARE(shown.pixel(39, 29), qRgb(0, 0, 255));
}

void TestQImageWidget::resizeRescalesOnlyWhileAnImageIsHeld()
{
    // Resize events reach a hidden widget only when it is shown.
    QImageWidget w;
    // With no frame set, neither showing nor resizing may create a picture, so shownImage() is
    // still null below.
    w.resize(20, 10);
    w.show();
    w.resize(30, 12);
    QVERIFY(w.shownImage().isNull());

    auto frame = patternFrame(6, 6);
    w.setImage(frame.data(), 6, 6);
    QCOMPARE(w.shownImage().size(), QSize(30, 12));
    // Back at the frame's own size the picture has to equal the frame again, although it was
    // stretched to 30 x 12 in between.
    w.resize(6, 6);
    QCOMPARE(w.shownImage().size(), QSize(6, 6));
    QCOMPARE(w.shownImage().pixel(5, 4), patternPixel(5, 4));
    w.resize(60, 24);
    QCOMPARE(w.shownImage().size(), QSize(60, 24));
}

void TestQImageWidget::clearImageBlanks()
{
    QImageWidget w;
    w.resize(10, 10);
    // Grabbed before any frame is set, this is the reference for what a cleared widget has to look
    // like.
    QImage blank = grabbed(w);
    auto frame = solidFrame(10, 10, 1, 250, 2);
    w.setImage(frame.data(), 10, 10);
    QCOMPARE(grabbed(w).pixel(5, 5), qRgb(1, 250, 2));

    // Shown so that the resize further down is delivered at once as an event.
    w.show();
    w.clearImage();
    QCOMPARE(w.imageWidth(), 0);
    QCOMPARE(w.imageHeight(), 0);
    QCOMPARE(grabbed(w), blank);
    w.resize(20, 20);
    // After clearImage there is no frame to rescale, so the blank picture keeps its 10 x 10 size
    // in a 20 x 20 widget.
    QCOMPARE(w.shownImage().size(), QSize(10, 10));
    blank = grabbed(w);
    QVERIFY(blank.pixel(5, 5) != qRgb(1, 250, 2));
}

void TestQImageWidget::smoothReductionAveragesEverySourcePixel_data()
{
    QTest::addColumn<QSize>("view");
    // The largest difference allowed between a shown pixel and the true mean, in grey levels of 0
    // to 255.
    QTest::addColumn<int>("tolerance");
    // Bilinear weights differ from the covered area's at small reductions;
    // from half size on the halving steps make them the area's own.
    QTest::newRow("2/3") << QSize(320, 240) << 64;
    // 480 / 120 and 360 / 90 are both 4, so two halvings land exactly on the view's size and
    // little more than rounding error is left.
    QTest::newRow("1/4") << QSize(120, 90) << 2;
    QTest::newRow("1/8") << QSize(60, 45) << 2;
    // Halving cells that straddle the view pixels' edges blur a little more.
    QTest::newRow("1/10") << QSize(48, 36) << 40;
    QTest::newRow("1/6 across, 1/9 down") << QSize(80, 40) << 40;
    // The axes are reduced by different amounts, 480 / 40 = 12 across but 360 / 240 = 1.5 down, so
    // one factor for both would not do.
    QTest::newRow("1/12 across, 2/3 down") << QSize(40, 240) << 64;
}

void TestQImageWidget::smoothReductionAveragesEverySourcePixel()
{
    // Black and white noise: a view pixel that averages every frame pixel it
    // covers comes out near the covered area's mean; one that samples a few
    // of them (fine detail aliasing into the picture) is off by up to 255.
    QFETCH(QSize, view);
    QFETCH(int, tolerance);
    const int width = 480;
    const int height = 360;
    std::vector<uchar> frame(size_t(width) * height * 3);
    // A fixed start value gives the same noise on every run. The unsigned arithmetic is meant to
    // wrap at 32 bits, and the top bit is taken because the low bits of such a generator repeat
    // after short periods.
    uint32_t state = 12345;
    for (size_t i = 0; i < frame.size(); i += 3) {
        state = state * 1664525u + 1013904223u;
        frame[i] = frame[i + 1] = frame[i + 2] = (state >> 31) ? 255 : 0;
    }
    QImageWidget w;
    w.setTransformationMode(Qt::SmoothTransformation);
    w.resize(view);
    w.setImage(frame.data(), width, height);
    const QImage shown = w.shownImage();
    QCOMPARE(shown.size(), view);
    // Frame pixels per view pixel. For the 320-wide view this is 1.5, so view column 1 covers the
    // frame from 1.5 to 3.0.
    const double sx = double(width) / view.width();
    const double sy = double(height) / view.height();
    int worst = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            // The covered area's mean, partly covered pixels by their share.
            double sum = 0;
            double area = 0;
            // Visits every frame pixel touched by the view pixel. Covering 1.5 to 3.0 gives
            // columns 1 and 2; std::min keeps a ceiling that rounding pushed too high from reading
            // past the frame.
            for (int fy = int(y * sy); fy < std::min(height, int(std::ceil((y + 1) * sy))); ++fy)
                for (int fx = int(x * sx); fx < std::min(width, int(std::ceil((x + 1) * sx))); ++fx) {
                    // Overlap across times overlap down. In that example column 1 counts for 2 -
                    // 1.5 = 0.5 and column 2 for a full 1.
                    const double share =
                        (std::min(fx + 1.0, (x + 1) * sx) - std::max(double(fx), x * sx)) *
                        (std::min(fy + 1.0, (y + 1) * sy) - std::max(double(fy), y * sy));
                    sum += share * frame[(size_t(fy) * width + fx) * 3];
                    area += share;
                }
            // Red, green and blue are equal in this frame, so green stands for the pixel. Only the
            // worst error is kept, and the failure message then gives the size of the miss.
            worst = std::max(worst, std::abs(qGreen(shown.pixel(x, y)) - int(std::lround(sum / area))));
        }
    if (worst > tolerance) QFAIL(qPrintable(QStringLiteral("off by up to %1").arg(worst)));
}

// Averaging or blending equal colours must return that colour, so weights that do not add up to
// one, or pixels drawn in from beyond the frame's edge, show as a change.
void TestQImageWidget::smoothScalingKeepsSolidColours_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("view");
    QTest::newRow("2/3") << QSize(30, 18) << QSize(20, 12);
    QTest::newRow("1/5") << QSize(50, 50) << QSize(10, 10);
    QTest::newRow("enlarged") << QSize(7, 5) << QSize(40, 23);
    QTest::newRow("one pixel") << QSize(1, 1) << QSize(9, 3);
    // Enlarged across from 1 to 5 while reduced down from 6 to 4, so both directions of scaling
    // meet in one picture.
    QTest::newRow("one column") << QSize(1, 6) << QSize(5, 4);
}

void TestQImageWidget::smoothScalingKeepsSolidColours()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, view);
    const auto bytes = solidFrame(frame.width(), frame.height(), 201, 99, 254);
    QImageWidget w;
    w.setTransformationMode(Qt::SmoothTransformation);
    w.resize(view);
    // setImage takes a non-const pointer while the vector is const, so this cast relies on
    // setImage not writing to the frame.
    w.setImage(const_cast<uchar*>(bytes.data()), frame.width(), frame.height());
    const QImage shown = w.shownImage();
    QCOMPARE(shown.size(), view);
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            QCOMPARE(shown.pixel(x, y), qRgb(201, 99, 254));
}

void TestQImageWidget::resizeAcrossScalingKindsKeepsTheFrame()
{
    // The kept frame changes form as the view's size calls for a different
    // scaling; at its own size it must still come back pixel for pixel.
    QImageWidget w;
    w.setTransformationMode(Qt::SmoothTransformation);
    w.resize(20, 12);
    w.show();
    auto frame = patternFrame(30, 18);
    w.setImage(frame.data(), 30, 18);
    // Any later read of the caller's buffer would turn the picture black, so the sizes below can
    // only be served from the widget's own data.
    std::fill(frame.begin(), frame.end(), uchar(0));
    // Starting from the 2/3 view, this goes to the frame's own size, to a third, to one and a half
    // times and back, so the exact comparison runs both before and after the other scalings.
    for (const QSize& size : {QSize(30, 18), QSize(10, 6), QSize(45, 27), QSize(30, 18)}) {
        w.resize(size);
        const QImage shown = w.shownImage();
        QCOMPARE(shown.size(), size);
        if (size != QSize(30, 18)) continue;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 30; ++x)
                QCOMPARE(shown.pixel(x, y), patternPixel(x, y));
    }
}

void TestQImageWidget::crosshairLayouts_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QVector<int>>("columns");
    QTest::addColumn<QVector<int>>("rows");
    QTest::newRow("one image") << 0 << QSize(640, 480) << QVector<int>{320} << QVector<int>{240};
    QTest::newRow("stacked pair") << 1 << QSize(640, 480) << QVector<int>{320}
                                  << QVector<int>{120, 360};
    QTest::newRow("side by side") << 2 << QSize(640, 480) << QVector<int>{160, 480}
                                  << QVector<int>{240};
    QTest::newRow("both") << 3 << QSize(640, 480) << QVector<int>{160, 480}
                          << QVector<int>{120, 360};
    // Integer division: 101 / 2 = 50 across, and down 67 / 4 = 16 and 3 x 67 / 4 = 50.
    QTest::newRow("odd size divides down")
        << 1 << QSize(101, 67) << QVector<int>{50} << QVector<int>{16, 50};
    QTest::newRow("unknown layout draws quarters")
        << 7 << QSize(100, 80) << QVector<int>{25, 75} << QVector<int>{20, 60};
}

void TestQImageWidget::crosshairLayouts()
{
    QFETCH(int, layout);
    QFETCH(QSize, size);
    QFETCH(QVector<int>, columns);
    QFETCH(QVector<int>, rows);

    QImageWidget w;
    w.resize(size);
    // Black, so that a white pixel can only come from the crosshair.
    auto frame = solidFrame(size.width(), size.height(), 0, 0, 0);
    w.setImage(frame.data(), size.width(), size.height());
    w.setCrosshair(true);
    w.setCrosshairLayout(layout);
    const QImage shown = grabbed(w);

    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const bool onLine = columns.contains(x) || rows.contains(y);
            // Fails in both directions: a line pixel that is not white, and a white pixel off the
            // lines. This fixes the lines' width at one pixel as well as their place.
            if ((shown.pixel(x, y) == white) != onLine)
                QFAIL(qPrintable(QString("pixel (%1, %2) is %3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(onLine ? "not white" : "white")));
        }
}

void TestQImageWidget::crosshairTakesEffectAtNextPaint()
{
    QImageWidget w;
    w.resize(20, 20);
    auto frame = solidFrame(20, 20, 0, 0, 0);
    w.setImage(frame.data(), 20, 20);
    w.setCrosshair(true);
    // Column 10 is the vertical line of a 20-wide view and row 3 is off the horizontal one. No new
    // frame is set between the grabs, so black in the second one means the lines were not drawn
    // into the kept picture.
    QCOMPARE(grabbed(w).pixel(10, 3), qRgb(255, 255, 255));
    w.setCrosshair(false);
    QCOMPARE(grabbed(w).pixel(10, 3), qRgb(0, 0, 0));
}

QTEST_MAIN(TestQImageWidget)
#include "tst_QImageWidget.moc"
