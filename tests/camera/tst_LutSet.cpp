/*
 * Checks the tables that buildLutTable makes from the twelve curve slots of a LutSet: pass-through
 * in slot 0, splines in 1 to 6, gamma curves in 7 to 10, and a straight start followed by a power
 * law in 11. The splines are compared with a second solver and with pinned numbers, the power
 * curves with their formula. A curve is twelve percentages, six x followed by six y. The table
 * lives inside the set, so a later build on the same set replaces what an earlier pointer shows.
 */
#include "LutSet.h"

#include <QtTest>

#include <cmath>
#include <vector>

// Natural cubic spline the textbook way (tridiagonal sweep, no LU), written
// over the table in the same segment order; an independent check of the LU
// path and of the segment spans.
static std::vector<int> referenceSpline(const uint32_t* c, int inBits, int outBits)
{
    const int n = 1 << inBits;
    const int s = inBits - outBits;
    const int64_t maxOut = (int64_t(1) << outBits) - 1;
    // M holds the second derivatives at the six points. Both ends stay zero, which makes the
    // spline natural and leaves four unknowns. The x values must strictly rise, because the widths
    // in h are divided by.
    double x[6], y[6], h[5], M[6] = {0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 6; ++k) {
        x[k] = c[k] / 100.0;
        y[k] = c[6 + k] / 100.0;
    }
    for (int k = 0; k < 5; ++k)
        h[k] = x[k + 1] - x[k];
    double diag[6], upper[6], rhs[6];
    for (int k = 1; k <= 4; ++k) {
        diag[k] = 2 * (h[k - 1] + h[k]);
        upper[k] = h[k];
        rhs[k] = 6 * ((y[k + 1] - y[k]) / h[k] - (y[k] - y[k - 1]) / h[k - 1]);
    }
    // Clears the term below the diagonal, h[k - 1] in row k. Row k - 1 must already be reduced,
    // hence the rising order; the next loop then solves from row 4 back.
    for (int k = 2; k <= 4; ++k) {
        const double f = h[k - 1] / diag[k - 1];
        diag[k] -= f * upper[k - 1];
        rhs[k] -= f * rhs[k - 1];
    }
    for (int k = 4; k >= 1; --k)
        M[k] = (rhs[k] - (k < 4 ? upper[k] * M[k + 1] : 0.0)) / diag[k];
    std::vector<int> t(size_t(n), -1);
    int p[6];
    // Multiplied in 64 bits, then truncated: 20 % of 256 entries is 5120 / 100, entry 51.
    for (int k = 0; k < 6; ++k)
        p[k] = int((int64_t(c[k]) << inBits) / 100);
    // The fourth segment runs to the end of the table and the fifth then overwrites p[4] up to
    // p[5]. When the last point is short of 100 %, the entries from p[5] on keep the fourth cubic,
    // so the segment order matters.
    const int from[5] = {0, p[1], p[2], p[3], p[4]};
    const int to[5] = {p[1], p[2], p[3], n, p[5]};
    for (int k = 0; k < 5; ++k) {
        // The cubic runs in the distance from the segment's left point, with d as start value and
        // cc as start slope. On a straight diagonal M is zero, so a and b vanish and cc is 1.
        const double a = (M[k + 1] - M[k]) / (6 * h[k]), b = M[k] / 2,
                     cc = (y[k + 1] - y[k]) / h[k] - (2 * h[k] * M[k] + h[k] * M[k + 1]) / 6, d = y[k];
        for (int i = from[k]; i < std::min(to[k], n); ++i) {
            const double tt = double(i - p[k]) / n;
            // Scaled to the input range before shifting. From 12 to 8 bits, full scale is 4096 >>
            // 4 = 256, which the clamp brings down to 255.
            int64_t v = int64_t(n * (((a * tt + b) * tt + cc) * tt + d));
            v = s >= 0 ? v >> s : v << -s;
            t[size_t(i)] = int(std::clamp<int64_t>(v, 0, maxOut));
        }
    }
    return t;
}

class TestLutSet : public QObject
{
    Q_OBJECT
private slots:
    void builtInCurves();
    void identity_data();
    void identity();
    void deepSensorStaysInTable_data();
    void deepSensorStaysInTable();
    void splineSlots_data();
    void splineSlots();
    void splineGolden();
    void lastPointBelowFull();
    void clipping();
    void unusableCurves_data();
    void unusableCurves();
    void gammaKnee_data();
    void gammaKnee();
    void bt2020();
    void unknownSlot();
    void packPoints();
};

void TestLutSet::builtInCurves()
{
    LutSet lut;
    QVERIFY(lut.curve(-1) == nullptr);
    QVERIFY(lut.curve(12) == nullptr);
    QVERIFY(lut.curve(11) != nullptr);
    const uint32_t lutE[12] = {0, 8, 40, 64, 86, 100, 0, 4, 40, 84, 98, 100};
    QVERIFY(std::equal(lutE, lutE + 12, lut.curve(6)));
    for (int slot = 0; slot < 12; ++slot)
        QVERIFY2(isValidLutCurve(lut.curve(slot)), qPrintable(QString::number(slot)));
    // curve() gives write access to the stored points; index 3 is the x of the fourth point.
    lut.curve(1)[3] = 7;
    lut.resetCurves();
    QCOMPARE(lut.curve(1)[3], 60u);
}

// Depths above 16 count three channels, so 36 means 12 bits and 24 means 8. Widening fills with
// zero bits, which is why 255 becomes 4080 and not 4095.
void TestLutSet::identity_data()
{
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("value");
    QTest::newRow("12 to 8, top") << 12 << 8 << 4095 << 255;
    QTest::newRow("12 to 8, 16") << 12 << 8 << 16 << 1;
    QTest::newRow("8 to 8") << 8 << 8 << 200 << 200;
    QTest::newRow("colour 36 is 12 bits") << 36 << 24 << 4095 << 255;
    QTest::newRow("8 to 12 widens") << 8 << 12 << 255 << 4080;
    QTest::newRow("10 to 12 widens") << 10 << 12 << 3 << 12;
}

void TestLutSet::identity()
{
    QFETCH(int, in);
    QFETCH(int, out);
    QFETCH(int, entry);
    QFETCH(int, value);
    LutSet lut;
    QCOMPARE(int(buildLutTable(lut, 0, in, out)[entry]), value);
}

void TestLutSet::deepSensorStaysInTable_data()
{
    QTest::addColumn<int>("slot");
    for (int slot = 0; slot < 12; ++slot)
        QTest::newRow(qPrintable(QString::number(slot))) << slot;
}

void TestLutSet::deepSensorStaysInTable()
{
    QFETCH(int, slot);
    // A canary right behind the table catches a write past its 4096 entries.
    struct Guarded
    {
        LutSet lut;
        uint16_t canary[256];
    } g;
    std::fill(std::begin(g.canary), std::end(g.canary), uint16_t(0xBEEF));
    // 48 and 60 are 16 and 20 bits per channel. All four depths exceed 12 bits and must be held to
    // 4096 entries.
    for (int depth : {14, 16, 48, 60}) {
        const uint16_t* t = buildLutTable(g.lut, slot, depth, 8);
        QCOMPARE(lutEntryCount(depth), 4096);
        QVERIFY(std::all_of(std::begin(g.canary), std::end(g.canary), [](uint16_t v) { return v == 0xBEEF; }));
        QVERIFY(std::all_of(t, t + 4096, [](uint16_t v) { return v <= 255; }));
    }
    QCOMPARE(lutEntryCount(8), 256);
    QCOMPARE(lutEntryCount(30), 1024);
}

void TestLutSet::splineSlots_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("inBits");
    QTest::addColumn<int>("outBits");
    for (int slot = 1; slot <= 6; ++slot)
        for (auto d : {std::pair<int, int>{8, 8}, {12, 8}, {10, 10}, {12, 12}})
            QTest::newRow(qPrintable(QStringLiteral("slot %1, %2 to %3").arg(slot).arg(d.first).arg(d.second)))
                << slot << d.first << d.second;
}

void TestLutSet::splineSlots()
{
    QFETCH(int, slot);
    QFETCH(int, inBits);
    QFETCH(int, outBits);
    LutSet lut;
    const uint16_t* t = buildLutTable(lut, slot, inBits, outBits);
    const auto expected = referenceSpline(lut.curve(slot), inBits, outBits);
    // Two solvers may round the last bit of a double apart, which can move a
    // truncated entry by one; no more.
    for (size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(std::abs(int(t[i]) - expected[i]) <= 1,
                 qPrintable(QStringLiteral("entry %1: %2 vs %3").arg(i).arg(t[i]).arg(expected[i])));
    QCOMPARE(int(t[0]), 0);
}

void TestLutSet::splineGolden()
{
    // Pinned values of the built-in curves at 8 bits (regression table).
    LutSet lut;
    struct Row { int slot; int entry; int value; };
    // Slot 1 is the straight line, 2 to 4 lift the middle, 5 lowers it, and 6 is S-shaped: 64
    // falls to 47 while 128 rises to 152.
    const Row rows[] = {
        {1, 0, 0}, {1, 128, 128}, {1, 255, 255},
        {2, 64, 72}, {2, 128, 161}, {2, 200, 232},
        {3, 64, 98}, {3, 128, 175},
        {4, 64, 135}, {4, 128, 194},
        {5, 64, 40}, {5, 128, 91}, {5, 200, 194},
        {6, 64, 47}, {6, 128, 152}, {6, 200, 245},
    };
    for (const Row& r : rows)
        QVERIFY2(int(buildLutTable(lut, r.slot, 8, 8)[r.entry]) == r.value,
                 qPrintable(QStringLiteral("slot %1 entry %2: %3").arg(r.slot).arg(r.entry)
                                .arg(buildLutTable(lut, r.slot, 8, 8)[r.entry])));
}

void TestLutSet::lastPointBelowFull()
{
    // The last point moved to 90 %: entries past it stay on the fourth
    // segment's cubic (the second-to-last), as the reference spans say.
    LutSet lut;
    uint32_t* c = lut.curve(1);
    c[5] = 90;
    c[11] = 95;
    const uint16_t* t = buildLutTable(lut, 1, 12, 12);
    const auto expected = referenceSpline(c, 12, 12);
    // Entry 3686, where the fifth segment stops; 410 entries follow from here to the end.
    const int p5 = (90 << 12) / 100;
    for (int i = p5; i < 4096; ++i)
        QVERIFY(std::abs(int(t[i]) - expected[size_t(i)]) <= 1);
}

void TestLutSet::clipping()
{
    // A zig-zag overshoots both ends of the range: clipped, never wrapped.
    LutSet lut;
    const uint32_t zig[12] = {0, 10, 20, 30, 40, 100, 0, 100, 0, 100, 0, 100};
    std::copy(zig, zig + 12, lut.curve(2));
    const uint16_t* t = buildLutTable(lut, 2, 8, 8);
    // The counts show that both limits were really reached. A negative value that wrapped in 16
    // bits would land near 65535 and fail the last check.
    QVERIFY(std::count(t, t + 256, uint16_t(0)) > 1);
    QVERIFY(std::count(t, t + 256, uint16_t(255)) > 1);
    QVERIFY(std::all_of(t, t + 256, [](uint16_t v) { return v <= 255; }));
}

void TestLutSet::unusableCurves_data()
{
    QTest::addColumn<QVector<uint>>("points");
    QTest::addColumn<bool>("inRange");
    // isValidLutCurve judges the range and not the order: a shared x passes, although it gives the
    // spline a segment of zero width. The build has to cope with both kinds of bad curve.
    QTest::newRow("two points share x") << QVector<uint>{0, 20, 20, 60, 80, 100, 0, 20, 40, 60, 80, 100} << true;
    QTest::newRow("x falling") << QVector<uint>{0, 60, 40, 20, 80, 100, 0, 20, 40, 60, 80, 100} << true;
    QTest::newRow("all on one column") << QVector<uint>{50, 50, 50, 50, 50, 50, 0, 20, 40, 60, 80, 100} << true;
    QTest::newRow("beyond 100") << QVector<uint>{0, 20, 40, 60, 80, 4000000000u, 0, 20, 40, 60, 80, 300} << false;
    QTest::newRow("y beyond 100") << QVector<uint>{0, 20, 40, 60, 80, 100, 0, 20, 40, 60, 101, 100} << false;
}

void TestLutSet::unusableCurves()
{
    QFETCH(QVector<uint>, points);
    QFETCH(bool, inRange);
    QCOMPARE(isValidLutCurve(points.constData()), inRange);
    struct Guarded
    {
        LutSet lut;
        uint16_t canary[64];
    } g;
    std::fill(std::begin(g.canary), std::end(g.canary), uint16_t(0xBEEF));
    std::copy(points.begin(), points.end(), g.lut.curve(1));
    const uint16_t* t = buildLutTable(g.lut, 1, 12, 8);
    QVERIFY(std::all_of(t, t + 4096, [](uint16_t v) { return v <= 255; }));
    QVERIFY(std::all_of(std::begin(g.canary), std::end(g.canary), [](uint16_t v) { return v == 0xBEEF; }));
    // The table still rises from dark to bright.
    QVERIFY(t[4095] >= t[0]);
}

// gamma is the value expected at that entry. It climbs evenly from 1.4 at entry 0 to the slot's
// own gamma at entry 48, so slot 8 at entry 24 is halfway between 1.4 and 1.8, at 1.6.
void TestLutSet::gammaKnee_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("entry");
    QTest::addColumn<double>("gamma");
    QTest::newRow("1.4 mid") << 7 << 128 << 1.4;
    QTest::newRow("1.8 past knee") << 8 << 128 << 1.8;
    QTest::newRow("1.8 in knee") << 8 << 24 << 1.6;
    QTest::newRow("2.0 knee start") << 9 << 1 << 1.4 + 0.6 / 48;
    QTest::newRow("709 in knee") << 10 << 24 << 1.8;
    QTest::newRow("709 at knee end") << 10 << 48 << 2.2;
}

void TestLutSet::gammaKnee()
{
    QFETCH(int, slot);
    QFETCH(int, entry);
    QFETCH(double, gamma);
    LutSet lut;
    const uint16_t* t = buildLutTable(lut, slot, 8, 8);
    QCOMPARE(int(t[0]), 0);
    QCOMPARE(int(t[255]), 255);
    // The result is truncated, not rounded: entry 128 at gamma 1.4 gives about 155.9 and must be
    // stored as 155.
    QCOMPARE(int(t[entry]), int(std::pow(entry / 255.0, 1.0 / gamma) * 255.0));
    // 12 bits in, 8 out: the 12-bit curve shifted by 4.
    std::vector<uint16_t> wide(4096);
    // Gammas are passed in tenths. Entry 2000 lies far beyond the 48-entry knee, so the check
    // below is about the shift.
    gammaKneeCurve(wide.data(), 4096, 14, 22, 0, 48);
    t = buildLutTable(lut, 10, 12, 8);
    QCOMPARE(int(t[2000]), wide[2000] >> 4);
}

void TestLutSet::bt2020()
{
    LutSet lut;
    const uint16_t* t = buildLutTable(lut, 11, 8, 8);
    QCOMPARE(int(t[1]), 4);
    QCOMPARE(int(t[4]), 18);
    QCOMPARE(int(t[5]), int((1.0993 * std::pow(5 / 255.0, 0.45) - 0.0993) * 255));
    QCOMPARE(int(t[255]), 255);
    t = buildLutTable(lut, 11, 12, 12);
    // The straight start has slope 4.5 and would give 333 here, so 332 shows the power law at
    // work. Entry 73 is still on the line: 328.5, cut to 328.
    QCOMPARE(int(t[74]), 332); // threshold 74: the power law from here
    QCOMPARE(int(t[73]), 328);
}

void TestLutSet::unknownSlot()
{
    LutSet lut;
    uint16_t* t = buildLutTable(lut, 0, 8, 8);
    // An 8-bit build cannot produce 999, so finding it again shows that an unknown slot hands back
    // the table without refilling it.
    t[5] = 999;
    QCOMPARE(buildLutTable(lut, 12, 8, 8)[5], uint16_t(999));
    QCOMPARE(buildLutTable(lut, -1, 8, 8)[5], uint16_t(999));
}

void TestLutSet::packPoints()
{
    LutSet lut;
    uint32_t packed[3];
    packLutPoints(lut.curve(2), packed); // x 0 16 32 56 74 100, y 0 16 38 70 88 100
    // A word carries two points, the first in the low half, with x in the lower byte and y above
    // it.
    QCOMPARE(packed[0], 0u | 0u << 8 | 16u << 16 | 16u << 24);
    QCOMPARE(packed[1], 32u | 38u << 8 | 56u << 16 | 70u << 24);
    QCOMPARE(packed[2], 74u | 88u << 8 | 100u << 16 | 100u << 24);
}

QTEST_APPLESS_MAIN(TestLutSet)
#include "tst_LutSet.moc"
