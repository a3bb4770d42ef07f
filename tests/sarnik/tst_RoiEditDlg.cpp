// The ROI editor: the region comes back in image pixels, aligned the way the
// sensor reads it, after drags on the frame; presses elsewhere do nothing.

#include "RoiEditDlg.h"

#include "QRoiFrame.h"

#include <QPushButton>
#include <QtTest>

#include <vector>

// Both tests build the dialog from the same region(), act on the shown window through its button
// or its frame, and compare what getRoi() writes back. The drags run once per row of drags_data(),
// with a new dialog per row, so no drag starts from the result of another.
class TestRoiEditDlg : public QObject
{
    Q_OBJECT
private slots:
    void resetGivesWholeImage();
    void drags_data();
    void drags();
};

namespace {
// Three bytes a pixel, 9216 in all. It lives as long as the program because region() hands out its
// bare pointer, which the reset test expects back unchanged.
const std::vector<uint8_t> kImage(64 * 48 * 3, 0x40);

// The start already keeps the alignment drags() checks: 8 and 6 are even, 32 divides by four, 20
// is even.
RoiSelection region()
{
    return RoiSelection{8, 6, 32, 20, 64, 48, kImage.data()};
}
} // namespace

void TestRoiEditDlg::resetGivesWholeImage()
{
    const RoiSelection given = region();
    RoiEditDlg dlg(&given);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.findChild<QPushButton*>("btnReset")->click();
    RoiSelection out{};
    dlg.getRoi(&out);
    QCOMPARE(QRect(out.roiX, out.roiY, out.roiWidth, out.roiHeight), QRect(0, 0, 64, 48));
    QCOMPARE(out.imageWidth, 64);
    QCOMPARE(out.previewImage, kImage.data());
}

void TestRoiEditDlg::drags_data()
{
    QTest::addColumn<bool>("corner");
    QTest::addColumn<int>("buttonCode");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<bool>("resizes");
    QTest::newRow("move") << false << int(Qt::LeftButton) << QPoint(37, 23) << true << false;
    QTest::newRow("resize") << true << int(Qt::LeftButton) << QPoint(-41, -29) << false << true;
    QTest::newRow("right button") << false << int(Qt::RightButton) << QPoint(37, 23) << false
                                  << false;
}

// Screen steps do not fall on whole pixels of the image: the region stays on
// even origins, widths in fours and even heights.
void TestRoiEditDlg::drags()
{
    QFETCH(bool, corner);
    QFETCH(int, buttonCode);
    const auto button = Qt::MouseButton(buttonCode);
    QFETCH(QPoint, offset);
    QFETCH(bool, moves);
    QFETCH(bool, resizes);

    const RoiSelection given = region();
    RoiEditDlg dlg(&given);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QRoiFrame* frame = dlg.roiFrame();
    QVERIFY(frame->width() > 30);
    // The corner press lands three pixels inside the bottom right. With a frame wider than 30 that
    // is x = 28 or more, well clear of the inside press at 10.
    const QPoint at = corner ? QPoint(frame->width() - 3, frame->height() - 3) : QPoint(10, 10);
    QTest::mousePress(frame, button, Qt::NoModifier, at);
    // In Qt a move names no button of its own; the held one goes in the buttons mask, which tells
    // a drag from a hover.
    QMouseEvent move(QEvent::MouseMove, at + offset, Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
    QTest::mouseRelease(frame, button, Qt::NoModifier, at + offset);

    RoiSelection out{};
    dlg.getRoi(&out);
    QCOMPARE(out.roiX % 2, 0);
    QCOMPARE(out.roiY % 2, 0);
    QCOMPARE(out.roiWidth % 4, 0);
    QCOMPARE(out.roiHeight % 2, 0);
    QCOMPARE(out.roiX != 8 || out.roiY != 6, moves);
    QCOMPARE(out.roiWidth != 32 || out.roiHeight != 20, resizes);
    QVERIFY(out.roiX + out.roiWidth <= 64 && out.roiY + out.roiHeight <= 48);
}

QTEST_MAIN(TestRoiEditDlg)
#include "tst_RoiEditDlg.moc"
