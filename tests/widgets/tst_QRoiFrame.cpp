/*
 * Checks that a region kept in image pixels and the frame drawn for it in screen pixels stay in
 * step when either is placed, moved or resized. Every row starts from the frame built in init, so
 * expected values can be worked out from that one position. Moves and resizes first clamp the
 * frame to the picture, then derive the region by dividing by the scale and rounding down. Further
 * tests cover size reports by signal, frames that have no scale, and the style sheets of QAEFrame
 * and QMTFrame.
 */
#include "QAEFrame.h"
#include "QMTFrame.h"
#include "QRoiFrame.h"

#include <QSignalSpy>
#include <QtTest>

// The picture is 256 x 256 and the image 128 x 128: one image pixel is two
// screen pixels (scale 20000). The region starts at (10, 20), 100 x 50, so
// the frame sits at (20, 40), 200 x 100.
class TestQRoiFrame : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placing_data();
    void placing();
    void moveBy_data();
    void moveBy();
    void resizeBy_data();
    void resizeBy();
    void hitTest_data();
    void hitTest();
    void frameRateModeReportsSize();
    void noImageNoScale();
    void frameWidgets();
    void aeFrameStyles();
    void mtFrameStates();

private:
    // Parent of m_frame; both are made anew for every row.
    QWidget* m_picture = nullptr;
    QRoiFrame* m_frame = nullptr;
};

void TestQRoiFrame::init()
{
    m_picture = new QWidget;
    m_picture->resize(256, 256);
    m_frame = new QRoiFrame(m_picture);
    m_frame->setRoiInImage(10, 20, 100, 50, 128, 128);
}

void TestQRoiFrame::cleanup()
{
    // The frame is a child of the picture and is deleted with it, so it must not be deleted
    // separately.
    delete m_picture;
    m_picture = nullptr;
    m_frame = nullptr;
}

void TestQRoiFrame::placing_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QRect>("roi");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("set") << "set" << QRect(10, 20, 100, 50) << QRect(20, 40, 200, 100);
    // Setting only a size also centres the region: (128 - 64) / 2 = 32 and (128 - 32) / 2 = 48.
    QTest::newRow("centred size") << "size" << QRect(32, 48, 64, 32) << QRect(64, 96, 128, 64);
    // Centring keeps the size: (128 - 100) / 2 = 14 and (128 - 50) / 2 = 39. The odd 39 stays as
    // it is; the rounding to even seen in the moveBy rows does not apply here.
    QTest::newRow("centre current")
        << "centre" << QRect(14, 39, 100, 50) << QRect(28, 78, 200, 100);
    QTest::newRow("reset") << "reset" << QRect(0, 0, 128, 128) << QRect(0, 0, 256, 256);
}

void TestQRoiFrame::placing()
{
    QFETCH(QString, op);
    QFETCH(QRect, roi);
    QFETCH(QRect, geometry);
    if (op == "size")
        m_frame->setRoiSize(64, 32);
    else if (op == "centre")
        m_frame->centerRoi();
    else if (op == "reset")
        m_frame->resetRoi();
    int x, y, w, h;
    m_frame->getRoi(&x, &y, &w, &h);
    QCOMPARE(QRect(x, y, w, h), roi);
    // The scale depends on the picture and image sizes alone, so no operation may change it.
    QCOMPARE(m_frame->scale(), 20000);
    QCOMPARE(m_frame->geometry(), geometry);
    QCOMPARE(m_frame->sizeLabel()->text(),
             QStringLiteral("%1x%2").arg(roi.width()).arg(roi.height()));
}

void TestQRoiFrame::moveBy_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QPoint>("framePos");
    QTest::addColumn<QPoint>("roiPos");
    // The frame stays where it was moved and only the region is rounded: 22 / 2 = 11 becomes 10,
    // while the frame remains at 22.
    QTest::newRow("odd image x rounds down to even")
        << QPoint(2, 0) << QPoint(22, 40) << QPoint(10, 20);
    // The y position is rounded too: 46 / 2 = 23 becomes 22.
    QTest::newRow("even image x") << QPoint(4, 6) << QPoint(24, 46) << QPoint(12, 22);
    // A frame 200 wide in a picture 256 wide can start at 56 at most, which is 28 in the image.
    // Downwards the limit is 256 - 100 = 156, or 78.
    QTest::newRow("clamped at the right") << QPoint(100, 0) << QPoint(56, 40) << QPoint(28, 20);
    QTest::newRow("clamped at the bottom") << QPoint(0, 500) << QPoint(20, 156) << QPoint(10, 78);
    QTest::newRow("clamped at the origin") << QPoint(-50, -50) << QPoint(0, 0) << QPoint(0, 0);
}

void TestQRoiFrame::moveBy()
{
    QFETCH(QPoint, delta);
    QFETCH(QPoint, framePos);
    QFETCH(QPoint, roiPos);
    m_frame->moveBy(delta.x(), delta.y());
    QCOMPARE(m_frame->pos(), framePos);
    QCOMPARE(m_frame->roi(), QRect(roiPos, QSize(100, 50)));
    // Clamping a move must stop the frame at the edge, not shrink it.
    QCOMPARE(m_frame->size(), QSize(200, 100));
}

void TestQRoiFrame::resizeBy_data()
{
    QTest::addColumn<QSize>("delta");
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<QSize>("roiSize");
    // 204 pixels are 102 image pixels: the width goes down to 100.
    QTest::newRow("width to multiple of 4") << QSize(4, 2) << QSize(204, 102) << QSize(100, 50);
    // 208 / 2 = 104 is already a multiple of 4; 106 / 2 = 53 goes down to 52.
    QTest::newRow("odd height to even") << QSize(8, 6) << QSize(208, 106) << QSize(104, 52);
    // Frame and region each have a floor of 8 in their own units. At this scale 8 screen pixels
    // would be 4 image pixels, yet the region stays at 8.
    QTest::newRow("minimum 8") << QSize(-300, -300) << QSize(8, 8) << QSize(8, 8);
    // 236 x 200 pixels: 118 wide (the image's rest) -> 116; 100 high.
    QTest::newRow("clamped to the picture")
        << QSize(100, 100) << QSize(236, 200) << QSize(116, 100);
    // From y = 40 there are 256 - 40 = 216 screen pixels left, which is 108 in the image.
    QTest::newRow("clamped to the picture bottom")
        << QSize(0, 400) << QSize(200, 216) << QSize(100, 108);
}

void TestQRoiFrame::resizeBy()
{
    QFETCH(QSize, delta);
    QFETCH(QSize, frameSize);
    QFETCH(QSize, roiSize);
    m_frame->resizeBy(delta.width(), delta.height());
    QCOMPARE(m_frame->size(), frameSize);
    // Resizing moves only the right and bottom edges, so the origin stays at (10, 20).
    QCOMPARE(m_frame->roi(), QRect(QPoint(10, 20), roiSize));
    QCOMPARE(m_frame->sizeLabel()->text(),
             QStringLiteral("%1x%2").arg(roiSize.width()).arg(roiSize.height()));
}

void TestQRoiFrame::hitTest_data()
{
    // Points are in picture coordinates, with the frame's far corner at (220, 140). The expected
    // result is 1 for resizing, 2 for moving and 0 for neither.
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<int>("hit");
    const QPoint corner(20 + 200 - 10, 40 + 100 - 10);
    // Where both are allowed, resizing wins inside the corner square.
    QTest::newRow("corner resizable") << corner << true << true << 1;
    QTest::newRow("corner fixed movable") << corner << false << true << 2;
    QTest::newRow("corner fixed still") << corner << false << false << 0;
    // The square is 24 pixels wide: 220 - 24 = 196 and 140 - 24 = 116 are its first column and
    // row, so x = 195 falls outside and can only move the frame.
    QTest::newRow("corner edge of square") << QPoint(196, 116) << true << false << 1;
    QTest::newRow("just outside square") << QPoint(195, 116) << true << true << 2;
    QTest::newRow("inside") << QPoint(30, 50) << true << false << 0;
}

void TestQRoiFrame::hitTest()
{
    QFETCH(QPoint, point);
    QFETCH(bool, resizable);
    QFETCH(bool, movable);
    QFETCH(int, hit);
    m_frame->setResizable(resizable);
    m_frame->setMovable(movable);
    QCOMPARE(m_frame->hitTest(point), hit);
}

void TestQRoiFrame::frameRateModeReportsSize()
{
    m_frame->setFrameRateMode(true);
    m_frame->setMaxFrameRateText(100, 50, 2000);
    // Attached after the mode is set, so only the three changes below are counted.
    QSignalSpy spy(m_frame, &QRoiFrame::calculateMaxFrameRate);
    m_frame->setRoi(0, 0, 64, 32);
    m_frame->moveBy(4, 4);
    m_frame->resizeBy(8, 8);
    QCOMPARE(spy.count(), 3);
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(spy.at(0), (QList<QVariant>{64, 32}));
    // The frame grows from 128 x 64 to 136 x 72 screen pixels, which is 68 x 36 in the image.
    QCOMPARE(spy.at(2), (QList<QVariant>{68, 36}));
    // In this mode the label keeps the text it was given, although the region is now 68 x 36; a
    // new text has to come through setMaxFrameRateText.
    QCOMPARE(m_frame->sizeLabel()->text(), QStringLiteral("100x50\n[MAX: 2000 fps]"));
}

void TestQRoiFrame::noImageNoScale()
{
    // With an image size of zero the scale is 0, and screen distances cannot be converted. Moves
    // and resizes must then leave the region alone.
    m_frame->setRoiInImage(2, 4, 16, 16, 0, 0);
    QCOMPARE(m_frame->scale(), 0);
    m_frame->moveBy(10, 10);
    m_frame->resizeBy(10, 10);
    QCOMPARE(m_frame->roi(), QRect(2, 4, 16, 16));

    // Nor on a frame with no picture under it.
    QRoiFrame orphan;
    QCOMPARE(orphan.scale(), 0);
    orphan.setRoi(2, 2, 64, 64);
    orphan.moveBy(5, 5);
    orphan.resizeBy(5, 5);
    QCOMPARE(orphan.roi(), QRect(2, 2, 64, 64));
}

void TestQRoiFrame::frameWidgets()
{
    QVERIFY(m_frame->isFrameWidget(m_frame));
    QVERIFY(m_frame->isFrameWidget(m_frame->sizeLabel()));
    QVERIFY(!m_frame->isFrameWidget(m_picture));
    // Null is a valid argument and belongs to no frame.
    QVERIFY(!m_frame->isFrameWidget(nullptr));
}

void TestQRoiFrame::aeFrameStyles()
{
    // This frame is a child of m_picture but lives on the stack. It is destroyed when the test
    // returns, before cleanup deletes the picture, so it is not deleted twice.
    QAEFrame ae(m_picture);
    QCOMPARE(ae.minimumSize(), QSize(32, 32));
    QVERIFY(ae.styleSheet().startsWith("QLabel {background: transparent; border: 1px solid; "
                                       "border-color:#bbb; border-radius: 2px; }"));
    QVERIFY(ae.styleSheet().endsWith("background-repeat:no-repeat; }"));
    ae.setResizable(false);
    // Until resizing is switched off the sheet has a further rule with a background picture;
    // afterwards only the plain frame style may remain.
    QCOMPARE(ae.styleSheet(), QAEFrame::frameStyle());
    QVERIFY(ae.sizeLabel()->styleSheet().startsWith("QLabel { color:#eee; border: none;"));
    ae.setRoiInImage(0, 0, 64, 64, 128, 128);
    ae.resizeBy(-300, -300);
    QCOMPARE(ae.size(), QSize(32, 32)); // the widget keeps its minimum
    QCOMPARE(ae.roi().size(), QSize(8, 8));
}

void TestQRoiFrame::mtFrameStates()
{
    QMTFrame mt(m_picture);
    // isVisible() is true only when all parents are shown as well, so the label checks need both
    // the frame and the picture shown.
    mt.show();
    m_picture->show();
    const QString green = QStringLiteral("QLabel {background-color:rgba(0,240,0,32); }");
    QCOMPARE(mt.styleSheet(), QAEFrame::frameStyle() + green);
    // A frame that cannot be edited hides its size label and shows its state by the border colour:
    // green at rest, red when triggered.
    mt.setEditable(false);
    QCOMPARE(mt.styleSheet(), QStringLiteral("QLabel {background: transparent; border: 1px solid; "
                                             "border-color:rgb(0,240,0); border-radius: 2px; }"));
    QVERIFY(!mt.sizeLabel()->isVisible());
    mt.setTriggered(true);
    QVERIFY(mt.styleSheet().contains("border-color:rgb(240,0,0)"));
    mt.setTriggered(false);
    QVERIFY(mt.styleSheet().contains("border-color:rgb(0,240,0)"));
    mt.setEditable(true);
    QVERIFY(mt.sizeLabel()->isVisible());
    // While editable, the state is shown by the fill instead, and the border style stays that of
    // QAEFrame.
    mt.setConditionMet(true);
    QCOMPARE(mt.styleSheet(), QAEFrame::frameStyle() +
                                  QStringLiteral("QLabel {background-color:rgba(240,0,0,32); }"));
    mt.setConditionMet(false);
    QCOMPARE(mt.styleSheet(), QAEFrame::frameStyle() + green);
}

QTEST_MAIN(TestQRoiFrame)
#include "tst_QRoiFrame.moc"
