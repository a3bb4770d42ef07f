// The pixel kernels as the oldest x86-64 runs them. The library picks a
// newer clone at run time on this machine, so the baseline code would
// otherwise never run in the tests: here it is compiled once more, without
// clones and into a namespace of its own, and checked against the plain
// reference like the dispatched one.

#define KXV_PIXEL_CLONES
#include "PixelSimd.h"

#include "DisplayConversion.h"
#include "PixelReference.h"
#include "StereoKernels.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <random>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace baseline {
#include "../../camera/DisplayConversion.cpp"
#include "../../camera/StereoKernels.cpp"
} // namespace baseline

static std::vector<uint8_t> noise(size_t bytes, uint32_t seed)
{
    std::mt19937 gen(seed);
    std::vector<uint8_t> v(bytes);
    for (auto& b : v)
        b = uint8_t(gen());
    return v;
}

class TestPixelBaseline : public QObject
{
    Q_OBJECT
private slots:
    void convert_data();
    void convert();
    void compose_data();
    void compose();
};

void TestPixelBaseline::convert_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("shift");
    for (int d : {8, 12, 16, 24, 36, 48})
        for (int s : {0, 3})
            QTest::newRow(qPrintable(QStringLiteral("d%1 s%2").arg(d).arg(s))) << d << s;
}

void TestPixelBaseline::convert()
{
    QFETCH(int, depth);
    QFETCH(int, shift);
    const uint32_t w = 53, h = 3;
    const auto in = noise(size_t(w) * h * size_t(ref::bpp(depth)), uint32_t(depth));
    for (bool rgb : {true, false}) {
        std::vector<uint8_t> fast(w * h * 3 + 1, 0x11), slow(w * h * 3 + 1, 0x11);
        if (rgb)
            baseline::toRgb8(fast.data(), in.data(), w, h, depth, uint32_t(shift));
        else
            baseline::toBgr8(fast.data(), in.data(), w, h, depth, uint32_t(shift));
        ref::convert(slow.data(), in.data(), w, h, depth, shift, rgb);
        QVERIFY(fast == slow);
    }
}

void TestPixelBaseline::compose_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("mode");
    for (int d : {8, 12, 24, 36})
        for (int mode : {2, 3, 4, 5, 8, 9}) // the modes that are more than row copies
            QTest::newRow(qPrintable(QStringLiteral("d%1 m%2").arg(d).arg(mode))) << d << mode;
}

void TestPixelBaseline::compose()
{
    QFETCH(int, depth);
    QFETCH(int, mode);
    // The composer's own steps around the kernels are tested through the
    // dispatched build; here the kernels run as the composer calls them.
    const int w = 101, h = 5;
    const size_t bpp = size_t(ref::bpp(depth));
    const size_t row = size_t(w) * bpp, bytes = row * size_t(h);
    const auto a = noise(bytes, 1), b = noise(bytes, 2);
    std::vector<uint8_t> expected(bytes * 2, 0), got(bytes * 2, 0);
    ref::compose(expected, a.data(), b.data(), w, h, depth, mode, true);
    const uint8_t* first = (mode & 1) ? b.data() : a.data();
    const uint8_t* second = (mode & 1) ? a.data() : b.data();
    const int bits = depth > 16 ? depth / 3 : depth;
    const uint32_t maxValue = bits >= 16 ? 0xFFFF : (1u << bits) - 1;
    if ((mode == 2 || mode == 3) && (bpp == 3 || bpp == 6)) {
        baseline::stereokernels::anaglyph(got.data(), first, second, size_t(w) * h, int(bpp));
    } else if (mode >= 2 && mode <= 5) {
        if (bpp == 1 || bpp == 3)
            baseline::stereokernels::blend8(got.data(), first, second, bytes, uint8_t(std::min(maxValue, 255u)));
        else
            baseline::stereokernels::blend16(reinterpret_cast<uint16_t*>(got.data()),
                                             reinterpret_cast<const uint16_t*>(first),
                                             reinterpret_cast<const uint16_t*>(second), bytes / 2,
                                             uint16_t(maxValue));
    } else {
        for (int r = 0; r < h; ++r) {
            baseline::stereokernels::decimate2(got.data() + r * row, first + r * row, size_t(w / 2), int(bpp));
            baseline::stereokernels::decimate2(got.data() + r * row + size_t(w / 2) * bpp, second + r * row,
                                               size_t(w / 2), int(bpp));
        }
    }
    QVERIFY(std::memcmp(got.data(), expected.data(), bytes) == 0);
}

QTEST_APPLESS_MAIN(TestPixelBaseline)
#include "tst_PixelBaseline.moc"
