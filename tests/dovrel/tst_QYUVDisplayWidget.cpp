/*
 * Checks a view that splits packed U Y V Y frames into Y, U and V planes and draws them with
 * OpenGL. Each plane has room for two frames, called halves here: a new view is at half 0, and an
 * accepted frame goes into the other half, which then becomes current. The plane tests feed small
 * frames and compare bytes at computed offsets, without showing a window. The last two tests show
 * the view, grab its framebuffer and compare pixels, and they are skipped where there is no OpenGL
 * context. Refused input must leave the frame size and the current half as they were.
 */
#include "../Screenshots.h"
#include "QYUVDisplayWidget.h"

#include <QThread>
#include <QtTest>

#include <cmath>

namespace {

// A frame of one colour in U Y V Y order.
QByteArray uniformFrame(int w, int h, uchar y, uchar u, uchar v)
{
    // Two pixels share four bytes, so a frame takes 2 x w x h bytes. The buffer starts
    // uninitialized and the loop fills it completely only when w x h is even.
    QByteArray frame(2 * w * h, Qt::Uninitialized);
    for (int i = 0; i < w * h / 2; ++i) {
        frame[4 * i] = char(u);
        frame[4 * i + 1] = char(y);
        frame[4 * i + 2] = char(v);
        frame[4 * i + 3] = char(y);
    }
    return frame;
}

// The colour the view must show, from the full-range conversion it uses.
QColor expectedColour(uchar y, uchar u, uchar v)
{
    // Chroma is centred by subtracting 0.5, and results outside 0 to 1 are clamped. For Y 76, U
    // 85, V 255 red is 0.298 + 0.570 = 0.868, or 221, green is 19, and blue falls below zero and
    // becomes 0.
    const double Y = y / 255.0, U = u / 255.0 - 0.5, V = v / 255.0 - 0.5;
    auto clamp = [](double c) { return int(std::lround(std::min(std::max(c, 0.0), 1.0) * 255)); };
    return QColor(clamp(Y + 1.13983 * V), clamp(Y - 0.39465 * U - 0.58060 * V),
                  clamp(Y + 2.03211 * U));
}

// Allows three levels of difference per channel, so rounding on the way through the shader and
// framebuffer does not fail a test.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
}

} // namespace

class TestQYUVDisplayWidget : public QObject
{
    Q_OBJECT
private slots:
    void newViewIsBlack();
    void fullFramesAlternateHalves();
    void shortFrameConvertsItsShare();
    void resizeKeepsAndFills();
    void refusedInput();
    void capturedFrames_data();
    void capturedFrames();
    void foreignThreadIsRefused();
    void coloursOnScreen_data();
    void coloursOnScreen();
    void topRowAtTheTop();
};

void TestQYUVDisplayWidget::newViewIsBlack()
{
    QYUVDisplayWidget view;
    QCOMPARE(view.frameWidth(), 1280);
    QCOMPARE(view.frameHeight(), 720);
    QCOMPARE(view.currentHalf(), 0);
    // A view nothing was drawn in holds no planes (a capture window has
    // several views; their megabytes are not made at start-up).
    QVERIFY(view.yPlane().isEmpty() && view.uPlane().isEmpty() && view.vPlane().isEmpty());
    // Setting a size on an undrawn view only records it; the planes still wait for the first
    // frame.
    view.setFrameSize(64, 8);
    QVERIFY(view.yPlane().isEmpty());
    // The first frame makes them: its half holds the frame, the other is black.
    const QByteArray frame(64 * 8 * 2, char(0x55));
    QVERIFY(view.setFrame(reinterpret_cast<const uchar*>(frame.constData()), frame.size()));
    QCOMPARE(view.currentHalf(), 1);
    // Luma has one byte per pixel and two halves: 2 x 64 x 8 = 1024. U and V have one byte per two
    // pixels, so their two halves together take 64 x 8 = 512.
    QCOMPARE(view.yPlane().size(), 2 * 64 * 8);
    QCOMPARE(view.uPlane().size(), 64 * 8);
    QCOMPARE(view.vPlane().size(), 64 * 8);
    // Black is Y 0 with U and V at 128, the neutral chroma value. Zero in the chroma planes would
    // show as a strong colour.
    QCOMPARE(view.yPlane().left(64 * 8).count(char(0)), 64 * 8);
    QCOMPARE(view.uPlane().left(32 * 8).count(char(128)), 32 * 8);
    QCOMPARE(view.vPlane().left(32 * 8).count(char(128)), 32 * 8);
    QCOMPARE(view.yPlane().mid(64 * 8).count(char(0x55)), 64 * 8);
}

void TestQYUVDisplayWidget::fullFramesAlternateHalves()
{
    QYUVDisplayWidget view;
    view.setFrameSize(1920, 1080);
    const int luma = 1920 * 1080;
    const int chroma = luma / 2;
    // Y, U and V get different values so that a mix-up between the planes would show.
    const QByteArray first = uniformFrame(1920, 1080, 10, 20, 30);
    QCOMPARE(first.size(), 4147200);
    QVERIFY(view.setFrame(reinterpret_cast<const uchar*>(first.constData()), first.size()));
    QCOMPARE(view.currentHalf(), 1);
    // The second half of a plane starts at the size of one frame in that plane: luma for Y, luma /
    // 2 for U and V.
    QCOMPARE(view.yPlane().mid(luma).count(char(10)), luma);
    QCOMPARE(view.uPlane().mid(chroma).count(char(20)), chroma);
    QCOMPARE(view.vPlane().mid(chroma).count(char(30)), chroma);
    QCOMPARE(view.yPlane().left(luma).count(char(0)), luma);

    const QByteArray second = uniformFrame(1920, 1080, 40, 50, 60);
    QVERIFY(view.setFrame(reinterpret_cast<const uchar*>(second.constData()), second.size()));
    // The second frame goes back to half 0, so writing alternates between the two halves.
    QCOMPARE(view.currentHalf(), 0);
    QCOMPARE(view.yPlane().left(luma).count(char(40)), luma);
    QCOMPARE(view.vPlane().left(chroma).count(char(60)), chroma);
    // The frame shown before stays intact in the other half.
    QCOMPARE(view.yPlane().mid(luma).count(char(10)), luma);
}

void TestQYUVDisplayWidget::shortFrameConvertsItsShare()
{
    QYUVDisplayWidget view;
    view.setFrameSize(8, 2);
    // Ten bytes: five pixels, of which two whole pairs are converted. The
    // buffer ends exactly at the length, so a read beyond it would show up
    // under the address sanitizer.
    QByteArray bytes = uniformFrame(8, 2, 200, 100, 50).left(10);
    // A separate allocation of ten bytes is needed because a QByteArray keeps at least a
    // terminating byte after its data, which would hide a small overrun.
    QScopedArrayPointer<uchar> exact(new uchar[10]);
    memcpy(exact.data(), bytes.constData(), 10);
    QVERIFY(view.setFrame(exact.data(), 10));
    // Half 1 starts at luma byte 8 x 2 = 16. Ten bytes hold two whole groups of four, giving 4
    // luma bytes and 2 of each chroma; the last two bytes are dropped and the rest of the half is
    // black.
    const QByteArray y = view.yPlane().mid(16, 16);
    QCOMPARE(y.left(4).count(char(200)), 4);
    QCOMPARE(y.mid(4).count(char(0)), 12);
    QCOMPARE(view.uPlane().mid(8, 8), QByteArray("\x64\x64", 2) + QByteArray(6, char(128)));
}

void TestQYUVDisplayWidget::resizeKeepsAndFills()
{
    QYUVDisplayWidget view;
    view.setFrameSize(4, 2);
    const QByteArray frame = uniformFrame(4, 2, 7, 8, 9);
    view.setFrame(reinterpret_cast<const uchar*>(frame.constData()), frame.size());
    view.setFrameSize(8, 2);
    QCOMPARE(view.yPlane().size(), 32);
    QCOMPARE(view.uPlane().size(), 16);
    // Kept bytes keep their values, added ones are black.
    QCOMPARE(view.yPlane().left(16), QByteArray(8, char(0)) + QByteArray(8, char(7)));
    QCOMPARE(view.yPlane().mid(16).count(char(0)), 16);
    QCOMPARE(view.uPlane().mid(8).count(char(128)), 8);
}

void TestQYUVDisplayWidget::refusedInput()
{
    QYUVDisplayWidget view;
    view.setFrameSize(0, 720);
    view.setFrameSize(1920, -1);
    // The product is 10,000,000,000 and does not fit in a 32-bit int, so a size check multiplying
    // in int would overflow.
    view.setFrameSize(100000, 100000);
    // A refused size changes neither dimension, even when one of the two was valid, as 1920 was.
    QCOMPARE(view.frameWidth(), 1280);
    QCOMPARE(view.frameHeight(), 720);
    QVERIFY(!view.setFrame(nullptr, 100));
    QByteArray bytes(8, char(1));
    // A null pointer or a negative length is refused, and the half does not flip.
    QVERIFY(!view.setFrame(reinterpret_cast<const uchar*>(bytes.constData()), -8));
    QCOMPARE(view.currentHalf(), 0);
}

void TestQYUVDisplayWidget::capturedFrames_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rowBytes");
    QTest::addColumn<uint>("format");
    QTest::addColumn<int>("missing"); // bytes short of rowBytes x height
    QTest::addColumn<bool>("drawn");
    const uint yuv = QYUVDisplayWidget::kFormat2vuy;
    // Eight pixels of this format need 8 x 2 = 16 bytes per row.
    QTest::newRow("packed 2vuy") << 8 << 4 << 16 << yuv << 0 << true;
    // With 24 bytes per row the last 8 are padding, which must be skipped and not converted as
    // pixels.
    QTest::newRow("padded rows") << 8 << 4 << 24 << yuv << 0 << true;
    QTest::newRow("10-bit format") << 8 << 4 << 16 << 0x76323130u /* v210 */ << 0 << false;
    // A captured frame must match the view's 8 x 4 exactly; it is neither scaled nor cropped.
    QTest::newRow("other width") << 6 << 4 << 12 << yuv << 0 << false;
    QTest::newRow("other height") << 8 << 5 << 16 << yuv << 0 << false;
    // 12 bytes hold only six pixels while the width claims eight.
    QTest::newRow("rows too short") << 8 << 4 << 12 << yuv << 0 << false;
    // The length passed is 16 x 4 - 1 = 63, one byte short of what the rows need.
    QTest::newRow("truncated") << 8 << 4 << 16 << yuv << 1 << false;
}

void TestQYUVDisplayWidget::capturedFrames()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, rowBytes);
    QFETCH(uint, format);
    QFETCH(int, missing);
    QFETCH(bool, drawn);
    QYUVDisplayWidget view;
    view.setFrameSize(8, 4);
    // Every row U=row, Y=100+row, V=200-row; padding bytes are 255.
    QByteArray bytes(rowBytes * height, char(255));
    // Rows shorter than the width hold only the pairs that fit in them.
    for (int row = 0; row < height; ++row)
        for (int k = 0; k < qMin(width / 2, rowBytes / 4); ++k) {
            char* s = bytes.data() + row * rowBytes + 4 * k;
            s[0] = char(row);
            s[1] = char(100 + row);
            s[2] = char(200 - row);
            s[3] = char(100 + row);
        }
    const bool ok = view.setCapturedFrame(reinterpret_cast<const uchar*>(bytes.constData()),
                                          bytes.size() - missing, width, height, rowBytes, format);
    QCOMPARE(ok, drawn);
    QCOMPARE(view.currentHalf(), drawn ? 1 : 0);
    if (!drawn) {
        // Holds both for planes that were not made and for planes that are entirely black.
        QCOMPARE(view.yPlane().count(char(0)), view.yPlane().size());
        return;
    }
    for (int row = 0; row < 4; ++row) {
        // The frame is in half 1, which starts at 32 in luma and 16 in chroma. Rows follow one
        // another without gaps there, 8 luma and 4 chroma bytes each, whatever the source stride
        // was.
        QCOMPARE(view.yPlane().mid(32 + row * 8, 8), QByteArray(8, char(100 + row)));
        QCOMPARE(view.uPlane().mid(16 + row * 4, 4), QByteArray(4, char(row)));
        QCOMPARE(view.vPlane().mid(16 + row * 4, 4), QByteArray(4, char(200 - row)));
    }
}

void TestQYUVDisplayWidget::foreignThreadIsRefused()
{
    QYUVDisplayWidget view;
    view.setFrameSize(4, 2);
    const QByteArray frame = uniformFrame(4, 2, 9, 9, 9);
    // Starts as true so that the test also fails if the worker never runs the call.
    bool accepted = true;
    QThread* worker = QThread::create([&] {
        accepted = view.setFrame(reinterpret_cast<const uchar*>(frame.constData()), frame.size());
    });
    worker->start();
    // wait() makes it valid to read accepted afterwards. It also blocks the view's own thread, so
    // setFrame() has to refuse at once and cannot hand the work over and wait for it.
    QVERIFY(worker->wait(5000));
    delete worker;
    QVERIFY(!accepted);
    QCOMPARE(view.currentHalf(), 0);
    QCOMPARE(view.yPlane().count(char(0)), view.yPlane().size());
}

void TestQYUVDisplayWidget::coloursOnScreen_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("v");
    QTest::newRow("black") << 0 << 128 << 128;
    QTest::newRow("grey") << 128 << 128 << 128;
    QTest::newRow("white") << 255 << 128 << 128;
    QTest::newRow("red") << 76 << 85 << 255;
    QTest::newRow("green") << 150 << 44 << 21;
    QTest::newRow("blue") << 29 << 255 << 107;
    // Works out to about 228, 182, 43. No channel is clamped, so an error in a single coefficient
    // is not hidden by the limits as it can be in red, green or blue.
    QTest::newRow("amber") << 180 << 60 << 170;
}

void TestQYUVDisplayWidget::coloursOnScreen()
{
    QFETCH(int, y);
    QFETCH(int, u);
    QFETCH(int, v);
    QYUVDisplayWidget view;
    view.setFrameSize(64, 32);
    view.resize(64, 32);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The context only exists once the window has been shown, so this check must come after the
    // wait.
    if (!view.context() || !view.context()->isValid()) QSKIP("no OpenGL context");
    QVERIFY(view.hasProgram());

    // Grey first, then the colour: the second frame must replace the first.
    const QByteArray grey = uniformFrame(64, 32, 128, 128, 128);
    view.setFrame(reinterpret_cast<const uchar*>(grey.constData()), grey.size());
    // Grabbing draws the grey frame now. Without it the second frame would arrive before the first
    // was ever drawn, and a stale picture could not be detected.
    view.grabFramebuffer();
    const QByteArray frame = uniformFrame(64, 32, uchar(y), uchar(u), uchar(v));
    view.setFrame(reinterpret_cast<const uchar*>(frame.constData()), frame.size());
    const QImage image = view.grabFramebuffer();
    const QColor expected = expectedColour(uchar(y), uchar(u), uchar(v));
    // A point near two opposite corners and the centre, to show that the picture fills the whole
    // view.
    for (const QPoint p : {QPoint(1, 1), QPoint(32, 16), QPoint(62, 30)}) {
        const QColor got = image.pixelColor(p);
        QVERIFY2(near(got, expected), qPrintable(QStringLiteral("at %1,%2: got %3 expected %4")
                                                     .arg(p.x())
                                                     .arg(p.y())
                                                     .arg(got.name(), expected.name())));
    }
}

void TestQYUVDisplayWidget::topRowAtTheTop()
{
    QYUVDisplayWidget view;
    view.setFrameSize(16, 16);
    // Each frame row covers ten window rows, so y = 10 lies in row 1, which is white, and y = 150
    // in row 15, which is black.
    view.resize(160, 160);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    if (!view.context() || !view.context()->isValid()) QSKIP("no OpenGL context");
    // Upper half white, lower half black.
    QByteArray frame = uniformFrame(16, 16, 0, 128, 128);
    const QByteArray white = uniformFrame(16, 8, 255, 128, 128);
    // The first 16 x 8 x 2 = 256 bytes are rows 0 to 7. OpenGL counts texture rows from the
    // bottom, so a missing flip would put them in the lower half.
    frame.replace(0, white.size(), white);
    view.setFrame(reinterpret_cast<const uchar*>(frame.constData()), frame.size());
    const QImage image = view.grabFramebuffer();
    QVERIFY(qGray(image.pixel(80, 10)) > 240);
    QVERIFY(qGray(image.pixel(80, 150)) < 15);
    const QByteArray amber = uniformFrame(16, 16, 180, 60, 170);
    view.setFrame(reinterpret_cast<const uchar*>(amber.constData()), amber.size());
    // Saves a picture for looking at; the result is not checked.
    view.grabFramebuffer().save(screenshotPath(QStringLiteral("dovrel-yuv-amber.png")));
}

QTEST_MAIN(TestQYUVDisplayWidget)
#include "tst_QYUVDisplayWidget.moc"
