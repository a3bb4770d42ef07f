// The viewer's operations on the camera object: samples converted for file
// writers, the look-up-table points a recording carries, its identity.

#include "CamDevice.h"

#include "../fenwarp/SimSession.h"
#include "CamDeviceProbe.h"

#include <QtTest>

#include <vector>

namespace {

// One byte per sample for depths up to 8 and for 17 to 24, where the depth is the total of three
// channels. Depths 9 to 16 and above 24 take two bytes, so 12, 16 and 36 are all word layouts.
bool isByteLayout(int depth)
{
    return depth <= 8 || (depth > 16 && depth <= 24);
}

} // namespace

// samplesConverted feeds plain arrays to the free function convertSamples, while the other tests
// go through an opened camera. In those the SimSession is declared before the probe, so the probe
// is destroyed first and the session is still there when the camera goes away.
class TestCamDeviceSarnik : public QObject
{
    Q_OBJECT
private slots:
    void samplesConverted_data();
    void samplesConverted();
    void frameReadConverted();
    void lutPoints();
    void identity();
};

void TestCamDeviceSarnik::samplesConverted_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("gain");
    QTest::addColumn<QVector<int>>("in");
    QTest::addColumn<QVector<int>>("out");
    QTest::newRow("12 to 8") << 12 << 8 << 0 << QVector<int>{4095, 16, 0x800}
                             << QVector<int>{255, 1, 128};
    // Gain is applied before the shift by 4: 100 becomes 200 and then 12, and 0x800 becomes 4096
    // and then 256, which is held at 255.
    QTest::newRow("12 to 8, gain 1 doubles")
        << 12 << 8 << 1 << QVector<int>{100, 0x800} << QVector<int>{12, 255};
    // Gain 3 gives the same result as gain 0: 100 >> 4 is 6, with no doubling.
    QTest::newRow("12 to 8, gain 3 is not a brightening")
        << 12 << 8 << 3 << QVector<int>{100} << QVector<int>{6};
    // With equal depths there is no shift, so gain 2 is a plain factor of 4: 10 gives 40, and 100
    // gives 400, held at 255.
    QTest::newRow("8 to 8, gain 2 brightens past the bits")
        << 8 << 8 << 2 << QVector<int>{10, 100} << QVector<int>{40, 255};
    // 36 and 24 count three channels, so each sample moves by (36 - 24) / 3 = 4 bits: 160 gives 10
    // and 17 gives 1.
    QTest::newRow("36 to 24: a third of the shift")
        << 36 << 24 << 0 << QVector<int>{4095, 160, 17} << QVector<int>{255, 10, 1};
    QTest::newRow("24 to 24 copies")
        << 24 << 24 << 0 << QVector<int>{0, 77, 255} << QVector<int>{0, 77, 255};
    QTest::newRow("12 to 9") << 12 << 9 << 0 << QVector<int>{4095, 80} << QVector<int>{511, 10};
    // Gain 4 doubles here: 80 becomes 160, and a shift by 3 gives 20. 4095 would reach 1023 and is
    // held at 512, one above the 511 that the ungained row ends at.
    QTest::newRow("12 to 9, gain 4 clips at 512")
        << 12 << 9 << 4 << QVector<int>{4095, 80} << QVector<int>{512, 20};
    QTest::newRow("36 to 27") << 36 << 27 << 0 << QVector<int>{4095} << QVector<int>{511};
    QTest::newRow("16 to 12 clips at full scale")
        << 16 << 12 << 0 << QVector<int>{65535, 32} << QVector<int>{4095, 2};
}

void TestCamDeviceSarnik::samplesConverted()
{
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(int, gain);
    QFETCH(QVector<int>, in);
    QFETCH(QVector<int>, out);
    // Two bytes per sample are enough for either layout; a byte source fills just the first half.
    std::vector<uint8_t> inBytes(size_t(in.size()) * 2);
    for (int i = 0; i < in.size(); ++i) {
        if (isByteLayout(source))
            inBytes[size_t(i)] = uint8_t(in[i]);
        else
            reinterpret_cast<uint16_t*>(inBytes.data())[i] = uint16_t(in[i]);
    }
    // One sample more than asked for: it must stay untouched.
    std::vector<uint16_t> result(size_t(out.size()) + 1, 0xABCD);
    convertSamples(result.data(), inBytes.data(), source, target, gain, uint32_t(in.size()));
    // This covers the byte targets in the table, 8 and 24. A row with another byte-sized target
    // has to be added here too, or its output would be read as words.
    const bool bytesOut = target == 8 || target == 24;
    for (int i = 0; i < out.size(); ++i) {
        const int got = bytesOut ? reinterpret_cast<uint8_t*>(result.data())[i] : result[size_t(i)];
        QCOMPARE(got, out[i]);
    }
    // The guard word 0xABCD lies in memory as CD AB. With three output bytes, byte 3 is the high
    // half of word 1 and reads AB; with two, byte 2 is a low half and reads CD.
    if (bytesOut)
        QCOMPARE(reinterpret_cast<uint8_t*>(result.data())[out.size()],
                 uint8_t(out.size() % 2 ? 0xAB : 0xCD));
    else
        QCOMPARE(result[size_t(out.size())], uint16_t(0xABCD));
}

void TestCamDeviceSarnik::frameReadConverted()
{
    SimSession sim("[Camera1]\nModel=27\nColor=0\nSerial=77\nWidth=256\nHeight=64\nDepth=12\n"
                   "MaxFps=100000\nMemoryMB=64\n");
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setParameter(ZQP_PERIOD, 20000);
    cam.setParameter(ZQP_PIX_DEPTH, 12);
    cam.setParameter(ZQP_REC_MODE, 0);
    cam.setParameter(ZQP_FRAMES, 10);
    QCOMPARE(cam.refreshSettings(), 0);
    const uint64_t start = cam.banks.bankStart[0];
    QCOMPARE(cam.startRecording(start, 10, 0, nullptr, 1, nullptr), 0);
    // The frames are read back only after the recording has ended.
    QCOMPARE(cam.waitUntilIdle(3000), 1);
    // Gain 0 leaves the conversion as a bare shift, which the pattern formula below depends on.
    cam.setPixelGain(0);

    const uint32_t pixels = 256 * 64;
    std::vector<uint8_t> image(pixels + 1, 0xEE);
    QCOMPARE(cam.readImageConverted(start, 6, image.data(), 12, 8, pixels), 0);
    QCOMPARE(stampWord(image.data(), 8, 0), 6u);  // frame
    QCOMPARE(stampWord(image.data(), 8, 1), 77u); // serial
    const uint32_t r = stampWord(image.data(), 8, 2);
    // The expected pixel combines position, frame number 6, serial 77 and the stamped value r.
    // With r = 0, the pixel at x = 3, y = 1 is 3 + 1 + 24 + 77 = 105.
    for (uint32_t y : {1u, 40u})
        for (uint32_t x : {0u, 3u, 255u})
            QCOMPARE(uint32_t(image[y * 256 + x]), (x + y + 4 * 6 + 77 + 37 * r) % 256);
    QCOMPARE(image[pixels], uint8_t(0xEE));

    // A count beyond the raw buffer converts only what the buffer holds.
    std::vector<uint8_t> large(size_t(cam.rawBufferBytes()) + 64, 0x11);
    // Source and target are both 8 bits here, and the request is 64 samples larger than the raw
    // buffer, so the last byte has to keep its 0x11.
    QCOMPARE(cam.readImageConverted(start, 6, large.data(), 8, 8, uint32_t(large.size())), 0);
    QCOMPARE(large.back(), uint8_t(0x11));
    // A failed read leaves the output alone.
    image.assign(image.size(), 0xEE);
    QVERIFY(cam.readImageConverted(start, 5000, image.data(), 12, 8, pixels) != 0);
    QCOMPARE(image[0], uint8_t(0xEE));
}

void TestCamDeviceSarnik::lutPoints()
{
    SimSession sim;
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    for (uint32_t id : {ZQP_LUT_POINTS1, ZQP_LUT_POINTS2, ZQP_LUT_POINTS3})
        cam.setParameter(id, 0);
    uint32_t x[6] = {1, 1, 1, 1, 1, 1}, y[6] = {2, 2, 2, 2, 2, 2};
    QVERIFY(!cam.readLutPoints(x, y, 6)); // no points: outputs untouched
    QCOMPARE(x[0], 1u);
    QCOMPARE(y[5], 2u);

    // Each parameter packs two points from the low byte up, as x, y, x, y. The first one therefore
    // holds (10, 20) and (30, 40).
    cam.setParameter(ZQP_LUT_POINTS1, 10u | 20u << 8 | 30u << 16 | 40u << 24);
    cam.setParameter(ZQP_LUT_POINTS2, 50u | 60u << 8 | 70u << 16 | 75u << 24);
    cam.setParameter(ZQP_LUT_POINTS3, 80u | 85u << 8 | 90u << 16 | 95u << 24);
    QVERIFY(cam.readLutPoints(x, y, 6));
    const uint32_t ex[6] = {10, 30, 50, 70, 80, 90}, ey[6] = {20, 40, 60, 75, 85, 95};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(x[i], ex[i]);
        QCOMPARE(y[i], ey[i]);
    }
    // Never more than the six points, whatever is asked for.
    uint32_t bx[8] = {}, by[8] = {};
    // Index 6 is the first entry after the six points. The arrays hold 8 entries while 100 are
    // requested, so the cap is also what keeps the call inside them.
    bx[6] = by[6] = 0xDEAD;
    QVERIFY(cam.readLutPoints(bx, by, 100));
    QCOMPARE(bx[6], 0xDEADu);
    QCOMPARE(bx[5], 90u);
}

void TestCamDeviceSarnik::identity()
{
    SimSession sim;
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    char name[kZqInfoTextBytes];
    // With the buffer full of 'x', the terminator must come from cameraName; otherwise the
    // comparison would run on into the filler.
    memset(name, 'x', sizeof name);
    QCOMPARE(cam.cameraName(name), 0);
    QCOMPARE(QByteArray(name), QByteArray("KXV Colour A"));
    QCOMPARE(cam.modelName(), cam.formatModelName(false));
    cam.desc.cfaPhase = 2;
    QCOMPARE(cam.modelClass(), 2u);
    // recordingTime joins these two descriptor words, the first as the upper 32 bits and the
    // second as the lower. The second has its top bit set, so a sign extension would spoil the
    // upper half.
    cam.desc.usbVendor = 0x01D2;
    cam.desc.usbProduct = 0x80000001u;
    QCOMPARE(cam.recordingTime(), 0x01D280000001ull);
}

QTEST_GUILESS_MAIN(TestCamDeviceSarnik)
#include "tst_CamDeviceSarnik.moc"
