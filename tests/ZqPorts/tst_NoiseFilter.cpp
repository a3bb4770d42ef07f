// The temporal noise filter: weights, the kernel's arithmetic, the split over
// workers, and agreement between one thread and many.

#include "NoiseFilter.h"

#include <QtTest>

#include <vector>

class tst_NoiseFilter : public QObject {
    Q_OBJECT

private slots:
    void weights_data()
    {
        QTest::addColumn<double>("sigma");
        QTest::addColumn<int>("difference");
        QTest::addColumn<int>("weight");
        QTest::newRow("0") << 1.0 << 0 << 100;
        QTest::newRow("s1 d1") << 1.0 << 1 << 36;
        QTest::newRow("s1 d-1") << 1.0 << -1 << 36;
        QTest::newRow("s1 d2") << 1.0 << 2 << 1;
        QTest::newRow("s1 d3") << 1.0 << 3 << 0;
        QTest::newRow("s10 d1") << 10.0 << 1 << 99;
        QTest::newRow("s10 d10") << 10.0 << 10 << 36;
        QTest::newRow("s10 d63") << 10.0 << 63 << 0;
        QTest::newRow("s1000 d64") << 1000.0 << 64 << 0;
    }

    void weights()
    {
        QFETCH(double, sigma);
        QFETCH(int, difference);
        QFETCH(int, weight);
        std::vector<int32_t> table(kNoiseWeightEntries);
        buildNoiseWeights(sigma, table.data());
        QCOMPARE(table[size_t(4095 + difference)], weight);
    }

    void kernel_data()
    {
        QTest::addColumn<QVector<int>>("frames"); // t-2, t-1, t, t+1, t+2
        QTest::addColumn<double>("sigma");
        QTest::addColumn<int>("strength");
        QTest::addColumn<int>("result");
        QTest::newRow("all equal") << QVector<int> { 77, 77, 77, 77, 77 } << 5.0 << 0 << 77;
        QTest::newRow("far neighbour ignored") << QVector<int> { 100, 100, 100, 100, 200 } << 30.0 << 0 << 100;
        // Centre blended with t-1: (246 * 200 + 10 * 100) >> 8 = 196; the
        // neighbours are far and weigh nothing.
        QTest::newRow("strength") << QVector<int> { 0, 100, 200, 0, 0 } << 1.0 << 10 << 196;
        // One close neighbour: (100*100 + 36*101) / 136.
        QTest::newRow("one close") << QVector<int> { 0, 0, 100, 101, 0 } << 1.0 << 0 << (100 * 100 + 36 * 101) / 136;
    }

    void kernel()
    {
        QFETCH(QVector<int>, frames);
        QFETCH(double, sigma);
        QFETCH(int, strength);
        QFETCH(int, result);
        uint8_t f[5];
        for (int k = 0; k < 5; ++k)
            f[k] = uint8_t(frames[k]);
        uint8_t out = 0;
        temporalFilter5(1, &f[0], &f[1], &f[2], &f[3], &f[4], &out, sigma, strength, 8, nullptr);
        QCOMPARE(int(out), result);
        // Through an identity table the output is the same value as u16.
        std::vector<uint16_t> identity(256);
        for (int i = 0; i < 256; ++i)
            identity[size_t(i)] = uint16_t(i);
        uint16_t wide = 0;
        temporalFilter5(1, &f[0], &f[1], &f[2], &f[3], &f[4], &wide, sigma, strength, 8, identity.data());
        QCOMPARE(int(wide), result);
    }

    void slices()
    {
        const NoiseSlices one = noiseSlicesFor(99999, 6);
        QCOMPARE(one.workers, 1u);
        QCOMPARE(one.slice, 99999);
        const NoiseSlices six = noiseSlicesFor(100000, 6);
        QCOMPARE(six.workers, 6u);
        QCOMPARE(six.slice, 16666);
        QCOMPARE(six.last, 16670);
    }

    void workersAgreeWithOneThread()
    {
        // The same pixels filtered as one large image (split over workers)
        // and pixel by pixel must agree everywhere, slice borders included.
        const int32_t n = 150001;
        std::vector<std::vector<uint8_t>> frames(5, std::vector<uint8_t>(size_t(n)));
        for (int k = 0; k < 5; ++k)
            for (int32_t i = 0; i < n; ++i)
                frames[size_t(k)][size_t(i)] = uint8_t((i * 13 + k * 5 + (i >> 7)) & 0xFF);
        std::vector<uint16_t> table(256);
        for (int i = 0; i < 256; ++i)
            table[size_t(i)] = uint16_t(i * 4);
        std::vector<uint16_t> whole(static_cast<size_t>(n)), single(static_cast<size_t>(n));
        temporalFilter5(n, frames[0].data(), frames[1].data(), frames[2].data(), frames[3].data(),
                        frames[4].data(), whole.data(), 12.0, 10, 8, table.data());
        // The reference in chunks small enough to run on this thread.
        for (int32_t from = 0; from < n; from += 50000) {
            const int32_t count = std::min<int32_t>(50000, n - from);
            const size_t at = static_cast<size_t>(from);
            temporalFilter5(count, &frames[0][at], &frames[1][at], &frames[2][at], &frames[3][at], &frames[4][at],
                            &single[at], 12.0, 10, 8, table.data());
        }
        QVERIFY(whole == single);
    }
};

QTEST_GUILESS_MAIN(tst_NoiseFilter)
#include "tst_NoiseFilter.moc"
