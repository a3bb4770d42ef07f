/*
 * Drives the top bar widgets through their public interface and checks what the user would see or
 * receive: row order and sizes, button signals, progress text and battery picture. Each test
 * builds its own widgets on the stack, so no state passes between tests. Some tests never show the
 * widget and read flags, texts and signal counts. The two progress painting tests need an exposed
 * window, because they look at real pixels and paint events.
 */
#include "../Screenshots.h"
#include "AcquisitionWnd.h"
#include "QAcqToolbar.h"
#include "QCfgTopBtnToolbar.h"
#include "QSegmentInfo.h"
#include "QStatusProgBar.h"
#include "QTopBar.h"
#include "QWarningLabel.h"

#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestQTopBar : public QObject
{
    Q_OBJECT
private slots:
    void stacksItsRows();
    void infoSwapsStripAndSegmentBar();
    void deleteButtons();
    void progress();
    void progressTextReads();
    void progressStepsPaintedAtScreenRate();
    void battery_data();
    void battery();
    void warningLabelCentred();
};

void TestQTopBar::stacksItsRows()
{
    QTopBar bar;
    QCOMPARE(bar.height(), 76);
    QCOMPARE(bar.minimumWidth(), 128);
    auto* column = bar.layout();
    QCOMPARE(column->count(), 3);
    QCOMPARE(column->itemAt(0)->widget(), bar.cfgToolbar());
    QCOMPARE(column->itemAt(1)->widget(), bar.acqToolbar());
    QCOMPARE(column->itemAt(2)->widget(), bar.statusBar());
    QCOMPARE(bar.acqToolbar()->height(), 56);
    QCOMPARE(bar.statusBar()->height(), 24);
}

void TestQTopBar::infoSwapsStripAndSegmentBar()
{
    QAcqToolbar bar;
    // The bar is not shown here, so isVisible() would be false for its children either way.
    // isHidden() reads the child's own hide flag, which is what the info button toggles.
    QVERIFY(!bar.acquisitionWnd()->isHidden());
    QVERIFY(bar.segmentInfo()->isHidden());
    // The colour is compared as a raw QRgb with a zero alpha byte; a value made with qRgb() has
    // alpha 255 and would not match.
    QCOMPARE(bar.segmentInfo()->textColor(), QRgb(0xFFAA34));
    const auto* row = bar.layout();
    QCOMPARE(row->itemAt(0)->widget(), static_cast<QWidget*>(bar.trashRedButton()));
    QCOMPARE(row->itemAt(4)->widget(), static_cast<QWidget*>(bar.trashButton()));
    bar.infoButton()->click();
    QVERIFY(bar.acquisitionWnd()->isHidden());
    QVERIFY(!bar.segmentInfo()->isHidden());
    bar.infoButton()->click();
    QVERIFY(!bar.acquisitionWnd()->isHidden());
    QVERIFY(bar.segmentInfo()->isHidden());
}

void TestQTopBar::deleteButtons()
{
    QAcqToolbar bar;
    QSignalSpy latest(&bar, &QAcqToolbar::deleteLatestSegment);
    QSignalSpy all(&bar, &QAcqToolbar::deleteAllImages);
    bar.trashButton()->click();
    QCOMPARE(latest.count(), 1);
    // Checking both spies after one click catches the two trash buttons being wired to each
    // other's signal.
    QCOMPARE(all.count(), 0);
    bar.trashRedButton()->click();
    QCOMPARE(all.count(), 1);
    QCOMPARE(bar.trashRedButton()->toolTip(), QStringLiteral("Click to erase the full memory"));

    bar.acquisitionWnd()->addThumbnail();
    bar.acquisitionWnd()->addThumbnail();
    // Strip and segment bar are both filled first, so the checks after clearSegments() cannot pass
    // merely because they began empty.
    bar.segmentInfo()->segments = {{0, 0.5}, {0.5, 0.25}};
    bar.clearSegments();
    QCOMPARE(bar.acquisitionWnd()->thumbnailCount(), 0);
    QVERIFY(bar.segmentInfo()->segments.isEmpty());
}

void TestQTopBar::progress()
{
    QStatusProgBar bar;
    QSignalSpy abort(&bar, &QStatusProgBar::abortClicked);
    bar.setText(QStringLiteral("Camera A live"));
    bar.startProgress(0, 50, QStringLiteral("%v / %m"), true);
    QVERIFY(!bar.progressBar()->isHidden());
    QVERIFY(!bar.abortButton()->isHidden());
    // Starting progress must drop the status text set just before.
    QVERIFY(bar.text().isEmpty());
    QCOMPARE(bar.progressBar()->maximum(), 50);
    bar.setValue(10);
    // No event loop runs between setValue() and this check, so the first step has to reach the
    // progress bar at once, not through a timer.
    QCOMPARE(bar.progressBar()->text(), QStringLiteral("10 / 50"));
    bar.abortButton()->click();
    QCOMPARE(abort.count(), 1);
    bar.stopProgress();
    QVERIFY(bar.progressBar()->isHidden() && bar.abortButton()->isHidden());
    // A second run without abort must leave the button hidden although the first run showed it.
    bar.startProgress(0, 5, QString(), false);
    QVERIFY(bar.abortButton()->isHidden());
    bar.setTextVisible(false);
    QVERIFY(bar.batteryLabel()->isHidden());
}

// The progress text reads on both parts of the bar, whatever colour the
// status row has (red while streaming): dark over the orange chunk, light
// over the dark groove.
void TestQTopBar::progressTextReads()
{
    QStatusProgBar bar;
    // Style sheets cascade to child widgets, so this red would also reach the progress bar's text
    // unless the bar paints that text itself.
    bar.setStyleSheet(QStringLiteral("background: transparent; color:#a00; border: none; font-weight:bold;"));
    bar.progressBar()->setStyleSheet(
        QStringLiteral("QProgressBar { background-color: #2A2929; border: 1px solid #555; text-align: center; }"
                       "QProgressBar::chunk { background-color: #FFAA34; }"));
    bar.resize(600, 40);
    bar.startProgress(0, 100, QStringLiteral("Downloading RAW image %v of %m (%p%)"), true);
    // Half of the range puts the chunk's edge mid-bar, so the centred text lies across both
    // colours.
    bar.setValue(50);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QImage image = bar.progressBar()->grab().toImage();
    image.save(screenshotPath(QStringLiteral("status_progress_text.png")));
    const int split = image.width() / 2;
    int darkOnChunk = 0, lightOnGroove = 0, redAnywhere = 0;
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            const int luma = qGray(c.rgb());
            // The margin around the split keeps each background out of the other side's count. By
            // qGray() the groove is about 41, which would pass as dark text, and the chunk about
            // 180, which would pass as light text.
            if (x < split - 2 && luma < 80) ++darkOnChunk;
            if (x > split + 2 && luma > 170) ++lightOnGroove;
            // Text left in #a00 has a grey value of 58 and would satisfy the dark count on the
            // chunk, so red needs its own check.
            if (c.red() > 120 && c.green() < 40 && c.blue() < 40) ++redAnywhere;
        }
    }
    QVERIFY(darkOnChunk > 20);
    QVERIFY(lightOnGroove > 20);
    QCOMPARE(redAnywhere, 0);
}

// A download steps the bar for every frame, hundreds of times a second: the
// bar is not repainted for each value, and the last one reaches the screen
// shortly after.
void TestQTopBar::progressStepsPaintedAtScreenRate()
{
    QStatusProgBar bar;
    bar.resize(600, 40);
    bar.startProgress(0, 1000, QStringLiteral("%v of %m"), true);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    struct PaintCount : QObject
    {
        int paints = 0;
        QString lastText;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                ++paints;
                // The text is taken at paint time, so it tells what was drawn last and not just
                // which value the bar holds.
                lastText = static_cast<QProgressBar*>(watched)->text();
            }
            return false;
        }
    } count;
    // Installed only after the window is exposed, which leaves the paints of the first showing out
    // of the count.
    bar.progressBar()->installEventFilter(&count);
    QElapsedTimer steps;
    steps.start();
    for (int v = 1; v <= 200; ++v) {
        bar.setValue(v);
        QCoreApplication::processEvents(); // as the download loop does
    }
    // At most one paint per 30 ms of the loop, and the first at once.
    QVERIFY2(count.paints <= 2 + int(steps.elapsed() / 30), qPrintable(QString::number(count.paints)));
    // The last step may still be held back when the loop ends; QTRY_COMPARE keeps the event loop
    // running until it is painted or the wait times out.
    QTRY_COMPARE(count.lastText, QStringLiteral("200 of 1000"));
}

void TestQTopBar::battery_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("image");
    QTest::newRow("empty") << 0 << "batt_00";
    QTest::newRow("full") << 5 << "batt_05";
    QTest::newRow("charging") << 6 << "batt_charge";
    // Icons outside 0 to 6 fall back to the nearest end: 9 gives the charging picture, -1 the
    // empty one.
    QTest::newRow("past the table") << 9 << "batt_charge";
    QTest::newRow("negative") << -1 << "batt_00";
}

void TestQTopBar::battery()
{
    QFETCH(int, icon);
    QFETCH(QString, image);
    QStatusProgBar bar;
    bar.setBatteryStatus(icon, 80);
    QVERIFY(bar.batteryLabel()->styleSheet().contains(":/res/" + image + ".png"));
    QCOMPARE(bar.batteryLabel()->text(), QStringLiteral("80%"));
}

void TestQTopBar::warningLabelCentred()
{
    QWidget parent;
    parent.resize(1001, 600);
    auto* label = new QWarningLabel(QStringLiteral("Low memory"), &parent);
    // The 256 x 128 label centres itself on construction: (1001 - 256) / 2 = 372.5, cut to 372,
    // and (600 - 128) / 2 = 236. The odd parent width pins down the rounding.
    QCOMPARE(label->geometry(), QRect(372, 236, 256, 128));
    QCOMPARE(label->text(), QStringLiteral("Low memory"));
}

QTEST_MAIN(TestQTopBar)
#include "tst_QTopBar.moc"
