/*
 * Checks the AcquisitionWnd thumbnail strip: placing, scrolling, selection, mouse presses and the
 * storage text, and at the end the QSegmentInfo bar. Most tests build a Strip, a shown window of
 * known size filled through addThumbnail, and then drive the widget through its public methods and
 * arrow buttons. The expected pixel values follow from a 400-pixel width, with 60-pixel thumbnails
 * placed every 64 pixels from x 28.
 */
#include "AcquisitionWnd.h"
#include "QSegmentInfo.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestAcquisitionWnd : public QObject
{
    Q_OBJECT
private slots:
    void placesWhatFitsLeftOfTheArrow();
    void storageLabelFollowsTheLastThumbnail();
    void scrollingAndEnsureVisible();
    void narrowStripStillShowsTheSelection();
    void removalMovesTheSelection();
    void indicesOutsideTheStripAreIgnored();
    void pressOnThumbnailOnly();
    void storageText_data();
    void storageText();
    void segmentBar();
};

namespace {
struct Strip
{
    AcquisitionWnd wnd;
    explicit Strip(int count, int width = 400)
    {
        wnd.resize(width, 48);
        wnd.show();
        for (int i = 0; i < count; ++i)
            wnd.addThumbnail();
    }
    // Left edges of the thumbnails that the strip has not hidden, in index order. isHidden is used
    // because it tells what the strip itself decided, whether or not the window is on screen.
    QList<int> shownX() const
    {
        QList<int> xs;
        for (int i = 0; i < wnd.thumbnailCount(); ++i)
            if (!wnd.thumbnail(i)->isHidden()) xs << wnd.thumbnail(i)->x();
        return xs;
    }
};
} // namespace

void TestAcquisitionWnd::placesWhatFitsLeftOfTheArrow()
{
    Strip s(8);
    QCOMPARE(s.wnd.height(), 48);
    QCOMPARE(s.wnd.thumbnailSize(), QSize(60, 40));
    QCOMPARE(s.wnd.leftArrow()->geometry(), QRect(4, 4, 20, 40));
    QCOMPARE(s.wnd.rightArrow()->pos(), QPoint(376, 4));
    // The fifth thumbnail ends at 284 + 60 = 344. A sixth would start at 348 and end at 408, past
    // the right arrow at 376, so it stays hidden.
    QCOMPARE(s.shownX(), (QList<int>{28, 92, 156, 220, 284}));
    QCOMPARE(s.wnd.thumbnail(0)->numberLabel()->text(), QStringLiteral("1"));
    QCOMPARE(s.wnd.selectedIndex(), 7); // the newest is selected
}

void TestAcquisitionWnd::storageLabelFollowsTheLastThumbnail()
{
    Strip s(3);
    QVERIFY(s.wnd.storageLabel()->isHidden()); // not filled yet
    s.wnd.setStorageInfo(false, 0, 1 << 20, 2 << 20, 1 << 19, QDir::tempPath());
    QVERIFY(!s.wnd.storageLabel()->isHidden());
    // A fourth thumbnail would start at 28 + 3 * 64 = 220; the label stands 2 pixels to the right
    // of that.
    QCOMPARE(s.wnd.storageLabel()->geometry(), QRect(222, 4, 256, 40));
    for (int i = 0; i < 5; ++i)
        s.wnd.addThumbnail();
    QVERIFY(s.wnd.storageLabel()->isHidden()); // not all fit any more
}

void TestAcquisitionWnd::scrollingAndEnsureVisible()
{
    Strip s(10);
    s.wnd.rightArrow()->click();
    s.wnd.rightArrow()->click();
    QCOMPARE(s.wnd.firstShown(), 2);
    QCOMPARE(s.wnd.thumbnail(2)->x(), 28);
    // Twice as many clicks as there are thumbnails, so the limit is certainly reached.
    for (int i = 0; i < 20; ++i)
        s.wnd.rightArrow()->click();
    QCOMPARE(s.wnd.firstShown(), 9); // stops at the last one
    s.wnd.selectThumbnail(1);
    s.wnd.ensureSelectedVisible();
    // A selection to the left of the shown range becomes the first one shown, while one to the
    // right, as below, scrolls just far enough to take the last place.
    QCOMPARE(s.wnd.firstShown(), 1);
    s.wnd.selectThumbnail(7);
    s.wnd.ensureSelectedVisible(); // five places: 3..7
    QCOMPARE(s.wnd.firstShown(), 3);
    for (int i = 0; i < 20; ++i)
        s.wnd.leftArrow()->click();
    QCOMPARE(s.wnd.firstShown(), 0);

    // Scrolled to the end, then the end goes away: the strip stays on a thumbnail.
    for (int i = 0; i < 20; ++i)
        s.wnd.rightArrow()->click();
    s.wnd.removeThumbnail(9);
    // Index 9 was the first shown and is now gone, so the first shown drops to 8, the last of the
    // nine that remain.
    QCOMPARE(s.wnd.firstShown(), 8);
    QVERIFY(!s.wnd.thumbnail(8)->isHidden());
    s.wnd.clearThumbnails();
    QCOMPARE(s.wnd.thumbnailCount(), 0);
    QCOMPARE(s.wnd.firstShown(), 0);
}

void TestAcquisitionWnd::narrowStripStillShowsTheSelection()
{
    // Before the first layout a child strip is 100 pixels wide: no whole place.
    QWidget parent;
    // The parent owns the strip and deletes it at the end of the test.
    auto* strip = new AcquisitionWnd(&parent);
    // resize does not go below a widget's minimum width, so the minimum is lifted before asking
    // for 100 pixels.
    strip->setMinimumWidth(0);
    strip->resize(100, 48);
    for (int i = 0; i < 5; ++i)
        strip->addThumbnail();
    strip->selectThumbnail(2);
    strip->ensureSelectedVisible();
    // Between the left arrow's end and the right arrow there are 76 - 28 = 48 pixels, less than
    // one thumbnail. Even with no whole place, scrolling has to put the selection first.
    QCOMPARE(strip->firstShown(), 2);
}

void TestAcquisitionWnd::removalMovesTheSelection()
{
    Strip s(3);
    // Index 2 is the newest and therefore selected; removing it moves the selection to the new
    // last one.
    s.wnd.removeThumbnail(2);
    QCOMPARE(s.wnd.selectedIndex(), 1);
    QVERIFY(s.wnd.thumbnail(1)->isSelected());
    s.wnd.selectThumbnail(0);
    s.wnd.removeThumbnail(0);
    QCOMPARE(s.wnd.thumbnailCount(), 1);
    // The index stays at 0 after the selected first thumbnail is removed, but the one that moves
    // into its place is not marked as selected.
    QVERIFY(!s.wnd.thumbnail(0)->isSelected());
    QCOMPARE(s.wnd.selectedIndex(), 0);
}

void TestAcquisitionWnd::indicesOutsideTheStripAreIgnored()
{
    Strip s(2);
    s.wnd.removeThumbnail(5);
    s.wnd.removeThumbnail(-1);
    QCOMPARE(s.wnd.thumbnailCount(), 2);
    s.wnd.selectThumbnail(9);
    QCOMPARE(s.wnd.selectedIndex(), 1);
    s.wnd.setThumbnailState(-1, 1);
    // Index 2 is one past the last of two thumbnails, the closest invalid value above the range.
    s.wnd.setThumbnailState(2, 1);
    s.wnd.setThumbnailPixmap(-1, QPixmap(4, 4));
    s.wnd.setThumbnailToolTip(-1, QStringLiteral("x"));
    s.wnd.setThumbnailState(0, 1);
    QCOMPARE(s.wnd.thumbnail(0)->state(), 1);
    QVERIFY(s.wnd.thumbnail(0)->styleSheet().contains("rgba(0,255,0,128)"));
    // The state change must stay with its own thumbnail: the neighbour keeps its previous colour.
    QVERIFY(s.wnd.thumbnail(1)->styleSheet().contains("#FFAA34"));
}

void TestAcquisitionWnd::pressOnThumbnailOnly()
{
    Strip s(3);
    QSignalSpy spy(&s.wnd, &AcquisitionWnd::acquisitionPressed);
    QTest::mousePress(s.wnd.thumbnail(1), Qt::LeftButton, {}, QPoint(30, 25));
    QCOMPARE(spy.count(), 1);
    // The signal carries the thumbnail's index and the position of the press within that
    // thumbnail.
    QCOMPARE(spy.at(0), (QVariantList{1, 30, 25}));
    // None of these three is reported: a press on the number label, one with the right button, and
    // one on the strip beside the thumbnails.
    QTest::mousePress(s.wnd.thumbnail(1)->numberLabel(), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mousePress(s.wnd.thumbnail(1), Qt::RightButton, {}, QPoint(30, 25));
    QTest::mousePress(&s.wnd, Qt::LeftButton, {}, QPoint(390, 2));
    QCOMPARE(spy.count(), 1);
}

void TestAcquisitionWnd::storageText_data()
{
    QTest::addColumn<bool>("sdCard");
    QTest::addColumn<int>("storage");
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<qint64>("totalBytes");
    QTest::addColumn<qint64>("segmentBytes");
    QTest::addColumn<QString>("expected");
    // Shared by all rows, because storageText passes the same 12.5 GB of disk space each time.
    const QString tail = QStringLiteral("<br/>Free Local Disk space: <font color=#00CC00>12.50 GB</font></p>");
    // 500 of 1000 bytes are 50 %, and at 1000 bytes a segment they hold 0.50 segments, too little
    // for a whole one.
    QTest::newRow("half a segment left is red")
        << false << 0 << qint64(500) << qint64(1000) << qint64(1000)
        << "<p>Free DDR Space: <font color=#CC0000>50.00% (0.50 segments)</font>" + tail;
    QTest::newRow("SD card, room for three")
        << true << 1 << qint64(3000) << qint64(4000) << qint64(1000)
        << "<p>Free SD-Card space: <font color=#00CC00>75.00% (3.00 segments)</font>" + tail;
    // Capacity and segment size are both divisors, so zeros must come out as 0.00 and not as a
    // division by zero.
    QTest::newRow("no segment size and no capacity")
        << false << 2 << qint64(3000) << qint64(0) << qint64(0)
        << "<p>Free SSD space: <font color=#CC0000>0.00% (0.00 segments)</font>" + tail;
}

void TestAcquisitionWnd::storageText()
{
    QFETCH(bool, sdCard);
    QFETCH(int, storage);
    QFETCH(qint64, freeBytes);
    QFETCH(qint64, totalBytes);
    QFETCH(qint64, segmentBytes);
    QFETCH(QString, expected);
    QCOMPARE(AcquisitionWnd::storageText(sdCard, storage, freeBytes, totalBytes, segmentBytes, 12.5), expected);
}

void TestAcquisitionWnd::segmentBar()
{
    QSegmentInfo bar;
    QCOMPARE(bar.frameColor(), QRgb(0x605F5F));
    bar.segments = {{0.0, 0.25}, {0.25, 0.5}};
    bar.removeSegment(-1);
    bar.removeSegment(2);
    QCOMPARE(bar.segments.size(), 2);
    bar.removeSegment(0);
    QCOMPARE(bar.segments.size(), 1);
    QCOMPARE(bar.segments.at(0).start, 0.25);

    const QRect inner(3, 3, 200, 20);
    // Start and length are fractions of the inner width: 3 + 0.5 * 200 = 103, and 0.005 * 200 is 1
    // pixel.
    QCOMPARE(QSegmentInfo::segmentRect(inner, 0.5, 0.005), QRect(103, 3, 1, 20));
    QCOMPARE(QSegmentInfo::segmentRect(inner, 0.25, 0.5), QRect(53, 3, 100, 20));

    bar.resize(300, 60);
    QImage image(bar.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    bar.render(&image); // paints ticks, labels and the segment without complaint
    // The remaining segment starts a quarter into the 300-pixel bar. The pixel tested lies 50
    // pixels further in, well inside it, and was black before painting.
    QVERIFY(image.pixelColor(3 + 75 + 50, 10) != QColor(Qt::black));
}

QTEST_MAIN(TestAcquisitionWnd)
#include "tst_AcquisitionWnd.moc"
