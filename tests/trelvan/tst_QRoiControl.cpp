/*
 * Checks a column of resolution buttons with a centre and a reset button below it: their geometry,
 * choosing by size, and the signals their clicks send. setButtonCount() has to come before texts
 * and sizes, because values given for an index without a button are ignored. The size stored for a
 * button is what selectResolution() later matches, and a rebuild with fewer buttons drops the
 * sizes of the removed ones.
 */
#include "QRoiControl.h"
#include "QTNApplication.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestQRoiControl : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void selectResolution_data();
    void selectResolution();
    void signalsAndRebuild();
};

void TestQRoiControl::layout()
{
    QRoiControl roi;
    QVERIFY(roi.centerButton()->isHidden());
    roi.setButtonCount(3);
    // Five rows of 48 (three choices, centre, reset) plus a margin of 4 give 244. Row i starts at
    // 4 + 48 * i, so button 2 sits at 100 and the reset button at 196.
    QCOMPARE(roi.size(), QSize(2 * 48, 48 * 5 + 4));
    QCOMPARE(roi.button(2)->geometry(), QRect(4, 100, 88, 44));
    QCOMPARE(roi.centerButton()->geometry(), QRect(4, 148, 88, 44));
    QCOMPARE(roi.resetButton()->geometry(), QRect(4, 196, 88, 44));
    QVERIFY(!roi.centerButton()->isHidden());
    // A count above 32 is cut to 32.
    roi.setButtonCount(40);
    QCOMPARE(roi.buttonCount(), 32);
}

void TestQRoiControl::selectResolution_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("index");
    QTest::newRow("offered once") << QSize(1280, 720) << 0;
    QTest::newRow("offered twice: the later button") << QSize(640, 480) << 2;
    QTest::newRow("not offered") << QSize(800, 600) << -1;
}

void TestQRoiControl::selectResolution()
{
    QFETCH(QSize, size);
    QFETCH(int, index);
    QRoiControl roi;
    roi.setButtonCount(3);
    roi.setResolutionSize(0, 1280, 720);
    roi.setResolutionSize(1, 640, 480);
    roi.setResolutionSize(2, 640, 480);
    roi.setResolutionSize(3, 800, 600); // no such button: ignored
    // Starts from a checked button, so the -1 row shows that an unknown size also clears the old
    // choice.
    roi.setCurrentResolution(1);
    roi.selectResolution(size.width(), size.height());
    QCOMPARE(roi.currentResolution(), index);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(roi.button(i)->isChecked(), i == index);
}

void TestQRoiControl::signalsAndRebuild()
{
    QRoiControl roi;
    roi.setButtonCount(2);
    roi.setButtonText(1, QStringLiteral("640 x 480 (D)"));
    roi.setButtonText(5, QStringLiteral("ignored"));
    QCOMPARE(roi.button(1)->text(), QStringLiteral("640 x 480 (D)"));
    QSignalSpy chosen(&roi, &QRoiControl::imageRoi);
    QSignalSpy center(&roi, &QRoiControl::imageCenter);
    QSignalSpy reset(&roi, &QRoiControl::imageReset);
    roi.button(1)->click();
    roi.centerButton()->click();
    roi.resetButton()->click();
    QCOMPARE(chosen.takeFirst().at(0).toInt(), 1);
    QCOMPARE(center.count(), 1);
    QCOMPARE(reset.count(), 1);
    roi.setResolutionSize(1, 640, 480);
    roi.setButtonCount(1);
    // Button 1 is gone, so its size reads as the invalid QSize() and 640 x 480 matches nothing.
    QCOMPARE(roi.resolutionSize(1), QSize());
    roi.selectResolution(640, 480);
    QCOMPARE(roi.currentResolution(), -1);
}

int main(int argc, char** argv)
{
    QTNApplication app(argc, argv);
    TestQRoiControl test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_QRoiControl.moc"
