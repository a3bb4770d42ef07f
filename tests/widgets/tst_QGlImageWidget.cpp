/*
 * Uploads synthetic frames to a QGlImageWidget and compares the framebuffer it renders with
 * colours computed from the same formulas. The usual order is resize, show, wait for exposure,
 * setImage, then grab, because a widget has no GL context until it is shown;
 * frameBeforeFirstShowIsKept breaks that order on purpose. initTestCase runs before the other
 * tests, and its skip covers the whole class when no valid context can be had. Counters such as
 * textureCreations and textureMipLevels reveal texture handling that the pixels alone would not
 * show.
 */
#include "QGlImageWidget.h"

#include <QOpenGLContext>
#include <QtTest>

#include <vector>

namespace {

// Frames are handed over in the camera's B, G, R byte order.
void putBgr(std::vector<uchar>& frame, int w, int x, int y, QRgb c)
{
    // The row is widened to size_t before the multiplication so the offset is computed in that
    // type. In a frame 160 wide, pixel (2, 1) starts at (160 + 2) * 3 = 486. There is no bounds
    // check: x must be below w, and the vector must hold w * h * 3 bytes.
    uchar* p = &frame[(size_t(y) * w + x) * 3];
    p[0] = uchar(qBlue(c));
    p[1] = uchar(qGreen(c));
    p[2] = uchar(qRed(c));
}

// Four quadrants of distinct colours: tells rows from columns, top from
// bottom and red from blue at once.
const QRgb kTopLeft = qRgb(230, 20, 10);
const QRgb kTopRight = qRgb(10, 220, 30);
const QRgb kBottomLeft = qRgb(20, 30, 240);
const QRgb kBottomRight = qRgb(250, 240, 60);

// Rows are packed without padding. With an odd size the middle column or row goes to the right or
// bottom half: at width 255 the split is at 127, giving 127 columns on the left and 128 on the
// right.
std::vector<uchar> quadrantFrame(int w, int h)
{
    std::vector<uchar> frame(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2;
            const bool bottom = y >= h / 2;
            putBgr(frame, w, x, y,
                   bottom ? (right ? kBottomRight : kBottomLeft) : (right ? kTopRight : kTopLeft));
        }
    return frame;
}

// Neighbouring columns differ by 4 in red and neighbouring rows by 5 in green, both above the
// default tolerance of near, so a shift by a single pixel is detected. Red wraps from column 64
// on, as 64 * 4 is 256, so the widths used stay at 64 or below.
std::vector<uchar> patternFrame(int w, int h)
{
    std::vector<uchar> frame(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            putBgr(frame, w, x, y, qRgb(x * 4, y * 5, (x * 3 + y * 7) & 0xff));
    return frame;
}

// The tolerance is inclusive and applies to each colour channel separately; alpha is not compared.
bool near(QRgb a, QRgb b, int tolerance = 3)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString describe(QRgb c)
{
    return QString("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// The conversion to RGB32 makes pixel() return opaque values, so they can be compared directly
// with the result of qRgb, which also sets alpha to 255.
QImage framebuffer(QGlImageWidget& view)
{
    return view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestQGlImageWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void openGLProbe();
    void versionRule_data();
    void versionRule();
    void frameIsShownUprightInRgbOrder_data();
    void frameIsShownUprightInRgbOrder();
    void anyWidthUploadsUnskewed_data();
    void anyWidthUploadsUnskewed();
    void smallFrameGetsTheMipLevelsItsSizeAllows_data();
    void smallFrameGetsTheMipLevelsItsSizeAllows();
    void frameBeforeFirstShowIsKept();
    void textureIsReusedForTheSameSize();
    void clearImageBlanks();
    void crosshairSideBySide();
    void producerBufferIsFreeAfterSetImage();
};

void TestQGlImageWidget::initTestCase()
{
    QGlImageWidget probe;
    probe.resize(32, 32);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    if (!probe.context() || !probe.context()->isValid()) QSKIP("no OpenGL context on this display");
}

void TestQGlImageWidget::openGLProbe()
{
    QVERIFY(isOpenGLAvailable());
}

// The rows sit on both sides of the 1.6 boundary. 2.0 shows that a minor number below 6 is fine
// once the major is higher, and 0.9 that a high minor does not make up for a low major.
void TestQGlImageWidget::versionRule_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("usable");
    QTest::newRow("1.5") << 1 << 5 << false;
    QTest::newRow("1.6") << 1 << 6 << true;
    QTest::newRow("2.0") << 2 << 0 << true;
    QTest::newRow("4.5") << 4 << 5 << true;
    QTest::newRow("0.9") << 0 << 9 << false;
}

void TestQGlImageWidget::versionRule()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(bool, usable);
    QCOMPARE(isOpenGLVersionUsable(major, minor), usable);
}

void TestQGlImageWidget::frameIsShownUprightInRgbOrder_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("view");
    QTest::newRow("one to one") << QSize(160, 120) << QSize(160, 120);
    QTest::newRow("enlarged") << QSize(40, 30) << QSize(160, 120);
    QTest::newRow("shrunk") << QSize(640, 480) << QSize(160, 120);
}

void TestQGlImageWidget::frameIsShownUprightInRgbOrder()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, view);
    QGlImageWidget w;
    w.resize(view);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto bytes = quadrantFrame(frame.width(), frame.height());
    w.setImage(bytes.data(), frame.width(), frame.height());
    QCOMPARE(w.imageWidth(), frame.width());
    QCOMPARE(w.imageHeight(), frame.height());

    const QImage shown = framebuffer(w);
    // The framebuffer is measured in device pixels, so the logical view size is scaled before
    // comparing, and the probe points below are derived from the grabbed image rather than from
    // the view.
    QCOMPARE(shown.size(), view * w.devicePixelRatioF());
    // A quarter of each side leads to the quadrant centres, far from the borders where filtering
    // blends two colours. At 160 x 120 they are (40, 30), (120, 30), (40, 90) and (120, 90). The
    // two corner probes at the end check that the picture fills the view.
    const int qw = shown.width() / 4;
    const int qh = shown.height() / 4;
    const struct
    {
        QPoint at;
        QRgb expected;
    } probes[] = {
        {{qw, qh}, kTopLeft},        {{3 * qw, qh}, kTopRight},
        {{qw, 3 * qh}, kBottomLeft}, {{3 * qw, 3 * qh}, kBottomRight},
        {{1, 1}, kTopLeft},          {{shown.width() - 2, shown.height() - 2}, kBottomRight}};
    for (const auto& p : probes) {
        const QRgb got = shown.pixel(p.at);
        QVERIFY2(near(got, p.expected), qPrintable(QString("at (%1, %2): %3, expected %4")
                                                       .arg(p.at.x())
                                                       .arg(p.at.y())
                                                       .arg(describe(got), describe(p.expected))));
    }
}

void TestQGlImageWidget::anyWidthUploadsUnskewed_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("multiple of 4") << 64 << 40;
    // 3 x 63 = 189 bytes per row: with a 4-byte unpack alignment every row
    // after the first would start 3 bytes late.
    QTest::newRow("odd width 63") << 63 << 41;
    // 50 x 3 = 150 bytes per row, 2 short of a multiple of 4, so this row catches a different skew
    // than width 63 does.
    QTest::newRow("width 2 mod 4") << 50 << 30;
}

void TestQGlImageWidget::anyWidthUploadsUnskewed()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QGlImageWidget w;
    // The view has the size of the frame, so one frame pixel falls on one framebuffer pixel and
    // the comparison needs no scaling. That holds only at a pixel ratio of 1, hence the skip
    // further down.
    w.resize(width, height);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (w.devicePixelRatioF() != 1.0) QSKIP("needs a 1:1 framebuffer");
    auto bytes = patternFrame(width, height);
    w.setImage(bytes.data(), width, height);
    const QImage shown = framebuffer(w);
    QCOMPARE(shown.size(), QSize(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb expected = qRgb(x * 4, y * 5, (x * 3 + y * 7) & 0xff);
            if (!near(shown.pixel(x, y), expected))
                QFAIL(qPrintable(QString("pixel (%1, %2) is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(describe(shown.pixel(x, y)), describe(expected))));
        }
}

// The count is the number of halvings of the longer side down to 1, plus the base level, held to
// 9. 16 gives 4 + 1 = 5, 255 gives 7 + 1 = 8 and 256 gives 8 + 1 = 9; 1920 would give 11 and is
// cut.
void TestQGlImageWidget::smallFrameGetsTheMipLevelsItsSizeAllows_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("levels");
    QTest::newRow("16 x 8") << QSize(16, 8) << 5;
    QTest::newRow("255 x 100") << QSize(255, 100) << 8;
    QTest::newRow("256 x 256") << QSize(256, 256) << 9;
    QTest::newRow("full HD keeps 9") << QSize(1920, 1080) << 9;
}

void TestQGlImageWidget::smallFrameGetsTheMipLevelsItsSizeAllows()
{
    QFETCH(QSize, frame);
    QFETCH(int, levels);
    QGlImageWidget w;
    w.resize(120, 90);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto bytes = quadrantFrame(frame.width(), frame.height());
    w.setImage(bytes.data(), frame.width(), frame.height());
    QCOMPARE(w.textureMipLevels(), levels);
    // A texture with more levels than its size allows is incomplete and
    // samples black.
    const QImage shown = framebuffer(w);
    QVERIFY(near(shown.pixel(shown.width() / 4, shown.height() / 4), kTopLeft));
    QVERIFY(near(shown.pixel(3 * shown.width() / 4, 3 * shown.height() / 4), kBottomRight));
}

// setImage has to keep its own copy here, as there is nothing to upload to yet. The size is
// reported at once, while the texture is created a single time when the widget is first shown.
void TestQGlImageWidget::frameBeforeFirstShowIsKept()
{
    QGlImageWidget w;
    w.resize(80, 60);
    {
        auto bytes = quadrantFrame(80, 60);
        w.setImage(bytes.data(), 80, 60);
    } // the producer's buffer is gone before the context exists
    QCOMPARE(w.imageWidth(), 80);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage shown = framebuffer(w);
    QVERIFY(near(shown.pixel(shown.width() / 4, shown.height() / 4), kTopLeft));
    QVERIFY(near(shown.pixel(3 * shown.width() / 4, shown.height() / 4), kTopRight));
    QCOMPARE(w.textureCreations(), 1);
}

void TestQGlImageWidget::textureIsReusedForTheSameSize()
{
    QGlImageWidget w;
    w.resize(80, 60);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto a = quadrantFrame(40, 30);
    auto b = quadrantFrame(64, 48);
    w.setImage(a.data(), 40, 30);
    w.setImage(a.data(), 40, 30);
    QCOMPARE(w.textureCreations(), 1);
    w.setImage(b.data(), 64, 48);
    QCOMPARE(w.textureCreations(), 2);
    // Clearing drops the texture, so the next frame creates a third one although its size has not
    // changed.
    w.clearImage();
    w.setImage(b.data(), 64, 48);
    QCOMPARE(w.textureCreations(), 3);
}

void TestQGlImageWidget::clearImageBlanks()
{
    QGlImageWidget w;
    w.resize(80, 60);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto bytes = quadrantFrame(80, 60);
    w.setImage(bytes.data(), 80, 60);
    // This first grab proves the picture was on screen; without it the black pixels below could
    // come from a frame that was not drawn at all.
    QVERIFY(near(framebuffer(w).pixel(10, 10), kTopLeft));
    w.clearImage();
    QCOMPARE(w.imageWidth(), 0);
    QCOMPARE(w.imageHeight(), 0);
    QCOMPARE(w.textureMipLevels(), 0);
    const QImage shown = framebuffer(w);
    QCOMPARE(shown.pixel(10, 10), qRgb(0, 0, 0));
    QCOMPARE(shown.pixel(70, 50), qRgb(0, 0, 0));
}

void TestQGlImageWidget::crosshairSideBySide()
{
    QGlImageWidget w;
    w.resize(200, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (w.devicePixelRatioF() != 1.0) QSKIP("needs a 1:1 framebuffer");
    std::vector<uchar> black(200 * 100 * 3, 0);
    w.setImage(black.data(), 200, 100);
    w.setCrosshair(true);
    // Layout 2 splits the 200 columns into halves of 100, with a vertical line in the middle of
    // each, at 50 and 150, and one horizontal line at row 50 across both.
    w.setCrosshairLayout(2);
    const QImage shown = framebuffer(w);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool onLine = x == 50 || x == 150 || y == 50;
            // Comparing the two truth values catches a gap in a line as well as a stray white
            // pixel beside it. The black frame makes sure white can only come from the crosshair.
            if ((shown.pixel(x, y) == white) != onLine)
                QFAIL(qPrintable(QString("pixel (%1, %2) is %3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(describe(shown.pixel(x, y)))));
        }
}

void TestQGlImageWidget::producerBufferIsFreeAfterSetImage()
{
    QGlImageWidget w;
    w.resize(64, 48);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto bytes = quadrantFrame(64, 48);
    w.setImage(bytes.data(), 64, 48);
    // Overwriting the source right after the call shows that setImage has finished with the buffer
    // on return, here with a live context. A later read of it would turn the probe black.
    std::fill(bytes.begin(), bytes.end(), uchar(0));
    QVERIFY(near(framebuffer(w).pixel(8, 8), kTopLeft));
}

QTEST_MAIN(TestQGlImageWidget)
#include "tst_QGlImageWidget.moc"
