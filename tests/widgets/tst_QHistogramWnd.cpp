/*
 * Checks the QHistogramWnd plot and the HistogramDsp panel that holds it, through their geometry,
 * scale values and painted pixels. Channels supplies counts as row pointers for setHistograms,
 * while setScopeImage takes raw image bytes; whichever was called last decides what the plot
 * shows. The rendering tests use a plot of 200 x 100 so that expected positions can be worked out
 * by hand. The panel tests click its type buttons and follow the choice into the plot's divisions
 * and the emitted signal.
 */
#include "HistogramDsp.h"
#include "QHistogramWnd.h"
#include "QPushButtonNF.h"

#include <QSignalSpy>
#include <QtTest>

#include <vector>

namespace {

// Orange is expected for a single channel. With three, channel 0 is drawn blue, channel 1 green
// and channel 2 red.
const QColor kOrange(255, 128, 0);
const QColor kBlue(0, 128, 204);
const QColor kGreen(0, 204, 0);
const QColor kRed(204, 0, 0);

// Channels as the main window hands them over: an array of row pointers.
struct Channels
{
    // rows points into the inner vectors of data, so it is filled after data has its final size.
    // Resizing a channel later would leave its pointer dangling, and a copied Channels would still
    // point into the original; writing single bins is fine.
    Channels(int count, int bins) : data(size_t(count), std::vector<int>(size_t(bins), 0))
    {
        for (auto& c : data)
            rows.push_back(c.data());
    }
    const int* const* ptr() const { return rows.data(); }
    std::vector<std::vector<int>> data;
    std::vector<const int*> rows;
};

// The wide tolerance allows for antialiasing but still separates orange from the white background,
// whose blue differs by 255.
bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 64 && qAbs(a.green() - b.green()) <= 64 &&
           qAbs(a.blue() - b.blue()) <= 64;
}

} // namespace

// A plot 200 x 100 with flags below 16: the plot area is the background
// (199 x 99) less 8 pixels, x 8..190 (183 wide), y 8..90 (83 high).
class TestQHistogramWnd : public QObject
{
    Q_OBJECT
private slots:
    void plotArea();
    void oversizedInputIsCut();
    void verticalScale_data();
    void verticalScale();
    void emptyDataPaints_data();
    void emptyDataPaints();
    void renderedBars();
    void renderedColourChannels();
    void renderedPolyline();
    void scopeParade();
    void scopeBufferReuse();
    void panelLayout_data();
    void panelLayout();
    void panelSwitchesDivisions();
};

void TestQHistogramWnd::plotArea()
{
    QHistogramWnd plot(3, 5, 9, Qt::white);
    plot.resize(200, 100);
    QCOMPARE(plot.plotRect(), QRect(8, 8, 183, 83));
    // 155 contains the bit 16, so room for labels is taken from the left and the bottom: the left
    // edge moves past 8 and the bottom edge, 90 without labels, rises above 80.
    plot.setFlags(155);
    const QRect labelled = plot.plotRect();
    QVERIFY(QRect(4, 4, 191, 91).contains(labelled));
    QVERIFY(labelled.left() > 8);
    QVERIFY(labelled.bottom() < 80);
    // A scope image needs no label room.
    const uchar px = 0;
    plot.setScopeImage(&px, 1, 1, 1);
    QCOMPARE(plot.plotRect(), QRect(8, 8, 183, 83));
}

void TestQHistogramWnd::oversizedInputIsCut()
{
    // Both dimensions exceed what the plot keeps, 4 channels of 1024 bins. The marker sits in the
    // last bin that survives, so bin(3, 1023) == 4 proves that the cut keeps the right end and
    // channel. Asking for channel 4 returns 0 instead of reading past the data.
    Channels ch(6, 2000);
    for (int c = 0; c < 6; ++c)
        ch.data[size_t(c)][1023] = c + 1;
    QHistogramWnd plot(0, 5, 9, Qt::white);
    plot.setHistograms(ch.ptr(), 100, 2000, 6);
    QCOMPARE(plot.binCount(), 1024);
    QCOMPARE(plot.channelCount(), 4);
    QCOMPARE(plot.bin(3, 1023), 4);
    QCOMPARE(plot.bin(4, 0), 0);
    // A null pointer with negative counts must be taken as no data.
    plot.setHistograms(nullptr, 100, -5, -1);
    QCOMPARE(plot.binCount(), 0);
    QCOMPARE(plot.channelCount(), 0);
}

// Without the bit 8 the scale runs from 0 to the peak. With it, the high end is the largest bin,
// and the low end is the smaller of the lowest bin and the peak: bins 5 and 50 give 5 with a peak
// of 100, but 3 with a peak of 3.
void TestQHistogramWnd::verticalScale_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("peak");
    QTest::addColumn<QVector<int>>("bins");
    QTest::addColumn<qint64>("low");
    QTest::addColumn<qint64>("high");
    QTest::newRow("fixed") << 0 << 100 << QVector<int>{5, 50} << qint64(0) << qint64(100);
    QTest::newRow("from data") << 8 << 100 << QVector<int>{5, 50} << qint64(5) << qint64(50);
    QTest::newRow("low capped by peak") << 8 << 3 << QVector<int>{5, 50} << qint64(3) << qint64(50);
    QTest::newRow("all zero") << 8 << 100 << QVector<int>{0, 0} << qint64(0) << qint64(0);
}

void TestQHistogramWnd::verticalScale()
{
    QFETCH(int, flags);
    QFETCH(int, peak);
    QFETCH(QVector<int>, bins);
    QFETCH(qint64, low);
    QFETCH(qint64, high);
    QHistogramWnd plot(flags, 5, 9, Qt::white);
    const int* rows[] = {bins.constData()};
    plot.setHistograms(rows, peak, bins.size(), 1);
    QCOMPARE(plot.verticalScale().first, low);
    QCOMPARE(plot.verticalScale().second, high);
}

// Every row ends in a scale whose low and high are both 0, either from zero bins with the bit 8 or
// from a fixed scale with peak 0. Painting must cope with that span without dividing by it.
void TestQHistogramWnd::emptyDataPaints_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("peak");
    QTest::newRow("zero span, labels") << (155 | 64) << 100;
    QTest::newRow("zero peak, decimal labels") << (1 | 2 | 8 | 32 | 128) << 0;
    QTest::newRow("zero peak, fixed scale") << 1 << 0;
    QTest::newRow("zero peak, polyline") << (4 | 64) << 0;
}

void TestQHistogramWnd::emptyDataPaints()
{
    QFETCH(int, flags);
    QFETCH(int, peak);
    Channels ch(3, 256);
    QHistogramWnd plot(flags, 5, 9, Qt::white);
    plot.resize(296, 192);
    plot.setHistograms(ch.ptr(), peak, 256, 3);
    QVERIFY(!plot.grab().isNull());
    // Nor does a plot too small for its labels, or with one division.
    plot.setDivisions(1, 1);
    plot.resize(10, 10);
    QVERIFY(!plot.grab().isNull());
    plot.resize(0, 0);
    // The result is not checked, since a grab of an empty widget may be null; the call only has to
    // return.
    plot.grab();
}

void TestQHistogramWnd::renderedBars()
{
    // 183 bins match the width of the plot area, so one bin covers exactly one pixel column.
    Channels ch(1, 183);
    ch.data[0][50] = 100;
    ch.data[0][60] = 50;
    QHistogramWnd plot(0, 5, 9, Qt::white);
    plot.resize(200, 100);
    plot.setHistograms(ch.ptr(), 100, 183, 1);
    const QImage img = plot.grab().toImage();
    // Bin j stands at x = 8 + j; a full bin reaches the top (y 8), half of
    // it y = 90 - 41 = 49.
    QCOMPARE(img.pixelColor(58, 89), kOrange);
    QCOMPARE(img.pixelColor(58, 9), kOrange);
    QVERIFY(img.pixelColor(58, 6) != kOrange);
    QCOMPARE(img.pixelColor(68, 70), kOrange);
    QCOMPARE(img.pixelColor(68, 51), kOrange);
    QVERIFY(img.pixelColor(68, 45) != kOrange);
    QVERIFY(img.pixelColor(78, 85) != kOrange); // empty bin: no bar
    QVERIFY(img.pixelColor(59, 50) != kOrange);

    // Counts of large frames: 2e9 times the plot height overflows 32 bits.
    Channels big(1, 183);
    // The count itself still fits an int. Times 82, the pixel distance from y 8 to y 90, it is
    // about 1.6e11, so the bar height needs 64-bit arithmetic.
    big.data[0][10] = 2000000000;
    big.data[0][20] = 1000000000;
    plot.setHistograms(big.ptr(), 2000000000, 183, 1);
    const QImage bigImg = plot.grab().toImage();
    QCOMPARE(bigImg.pixelColor(18, 9), kOrange);
    QCOMPARE(bigImg.pixelColor(28, 51), kOrange);
    QVERIFY(bigImg.pixelColor(28, 45) != kOrange);
}

void TestQHistogramWnd::renderedColourChannels()
{
    Channels ch(3, 183);
    ch.data[0][10] = 100;
    ch.data[1][20] = 100;
    ch.data[2][30] = 100;
    QHistogramWnd plot(0, 5, 9, Qt::white);
    plot.resize(200, 100);
    plot.setHistograms(ch.ptr(), 100, 183, 3);
    const QImage img = plot.grab().toImage();
    QCOMPARE(img.pixelColor(18, 50), kBlue);
    QCOMPARE(img.pixelColor(28, 50), kGreen);
    QCOMPARE(img.pixelColor(38, 50), kRed);
}

void TestQHistogramWnd::renderedPolyline()
{
    // A flat line at half height: bins 0..182 all 50.
    Channels ch(1, 183);
    for (int& v : ch.data[0])
        v = 50;
    QHistogramWnd plot(4, 5, 9, Qt::white);
    plot.resize(200, 100);
    plot.setHistograms(ch.ptr(), 100, 183, 1);
    const QImage img = plot.grab().toImage();
    // Antialiased joins leave the line a little short of full cover.
    QVERIFY(near(img.pixelColor(100, 49), kOrange));
    QVERIFY(!near(img.pixelColor(100, 48), kOrange));
    QVERIFY(img.pixelColor(100, 70) != kOrange); // no bars under a polyline
}

void TestQHistogramWnd::scopeParade()
{
    QHistogramWnd plot(0, 7, 9, Qt::white);
    plot.resize(200, 100);
    // Value 255 belongs at the top of the plot area and 0 at the bottom, y 90. 128 lies 128 * 82 /
    // 255, about 41, above the bottom, which gives the y of 49 used for channel 2 below.
    const uchar mono = 255;
    plot.setScopeImage(&mono, 1, 1, 1);
    QVERIFY(plot.scopeMode());
    QCOMPARE(plot.grab().toImage().pixelColor(8, 8), kGreen);

    // Three channels side by side, channel 0 at the right: offset of
    // channel 0 is round(2 x 183 / 3) = 122.
    const uchar rgb[3] = {255, 0, 128};
    plot.setScopeImage(rgb, 1, 1, 3);
    const QImage img = plot.grab().toImage();
    QCOMPARE(img.pixelColor(8 + 122, 8), kBlue);
    QCOMPARE(img.pixelColor(8 + 61, 90), kGreen);
    QCOMPARE(img.pixelColor(8, 90 - 41), kRed);

    Channels ch(1, 4);
    // Handing over histogram data leaves scope mode.
    plot.setHistograms(ch.ptr(), 100, 4, 1);
    QVERIFY(!plot.scopeMode());
}

void TestQHistogramWnd::scopeBufferReuse()
{
    QHistogramWnd plot(0, 7, 9, Qt::white);
    std::vector<uchar> a(4 * 4 * 3, 7);
    plot.setScopeImage(a.data(), 4, 4, 3);
    const uchar* first = plot.scopeBuffer();
    QVERIFY(first);
    plot.setScopeImage(a.data(), 4, 4, 3);
    QCOMPARE(plot.scopeBuffer(), first);
    // Reuse depends on the byte count, not the shape: 4 x 4 x 3 and 2 x 8 x 3 are both 48. The
    // next image needs 96 bytes and gets a new buffer, whose last byte, index 95, is checked.
    plot.setScopeImage(a.data(), 2, 8, 3); // same byte count
    QCOMPARE(plot.scopeBuffer(), first);
    std::vector<uchar> b(8 * 4 * 3, 9);
    plot.setScopeImage(b.data(), 8, 4, 3);
    QVERIFY(plot.scopeBuffer() != first);
    QCOMPARE(plot.scopeBuffer()[95], uchar(9));
    plot.setScopeImage(nullptr, 8, 4, 3);
    QCOMPARE(plot.scopeBuffer(), nullptr);
    QVERIFY(!plot.grab().isNull());
}

void TestQHistogramWnd::panelLayout_data()
{
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QVector<int>>("types");
    QTest::addColumn<int>("buttonWidth");
    // Plot 296 x 192, buttons 44 high, margin 4: panel 304 x 248.
    QTest::newRow("colour") << true << QVector<int>{0, 1, 2, 3} << 71;
    QTest::newRow("mono") << false << QVector<int>{0, 3} << 146;
}

void TestQHistogramWnd::panelLayout()
{
    QFETCH(bool, colour);
    QFETCH(QVector<int>, types);
    QFETCH(int, buttonWidth);
    HistogramDsp panel(colour);
    QCOMPARE(panel.size(), QSize(304, 248));
    QCOMPARE(panel.plot()->geometry(), QRect(4, 4, 296, 192));
    QCOMPARE(panel.plot()->flags(), 155);
    int x = 4;
    for (int t = 0; t < 4; ++t) {
        QPushButtonNF* b = panel.button(t);
        // A type missing from the mono panel has a null button and takes no room, so x stays put
        // and type 3 moves up beside type 0.
        if (!types.contains(t)) {
            QCOMPARE(b, nullptr);
            continue;
        }
        QCOMPARE(b->geometry(), QRect(x, 200, buttonWidth, 44));
        QVERIFY(b->isCheckable());
        x += buttonWidth + 4;
    }
    QVERIFY(panel.button(0)->isChecked());
    QCOMPARE(panel.histoType(), 0);
}

void TestQHistogramWnd::panelSwitchesDivisions()
{
    HistogramDsp panel(true);
    panel.show();
    QSignalSpy spy(&panel, &HistogramDsp::selectHistoType);
    QTest::mouseClick(panel.button(HistogramDsp::Scope), Qt::LeftButton);
    QCOMPARE(panel.histoType(), 3);
    QCOMPARE(panel.plot()->columns(), 7);
    QCOMPARE(panel.plot()->rows(), 9);
    QVERIFY(!panel.button(HistogramDsp::Luma)->isChecked());
    QVERIFY(panel.button(HistogramDsp::Scope)->isChecked());
    // Clicking Rgb and then Luma brings the signal count to three, in the order 3, 1, 0. The five
    // columns must return once Scope is left.
    QTest::mouseClick(panel.button(HistogramDsp::Rgb), Qt::LeftButton);
    QTest::mouseClick(panel.button(HistogramDsp::Luma), Qt::LeftButton);
    QCOMPARE(panel.plot()->columns(), 5);
    QCOMPARE(panel.histoType(), 0);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(1).at(0).toInt(), 1);
    QVERIFY(panel.button(HistogramDsp::Luma)->isChecked());
    QVERIFY(!panel.button(HistogramDsp::Rgb)->isChecked());
}

QTEST_MAIN(TestQHistogramWnd)
#include "tst_QHistogramWnd.moc"
