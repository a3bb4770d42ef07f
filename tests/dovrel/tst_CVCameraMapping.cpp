/*
 * Checks both directions of the mapping between gateway registers and camera settings. For writes,
 * each table row feeds one register value to applyGatewayWrite() with a fresh FakeTarget, whose
 * log must then match the expected calls in content and order. For publication, a filled
 * CVCameraValues goes through publishCameraToGateway() and the registers are read back from the
 * link. Most scaled values are 16-bit, high byte first, in 1/256 units, so 01 80 is 1.5.
 */
#include "CVCameraMapping.h"
#include "CVInterface.h"
#include "CameraParameters.h"

#include <QtTest>

namespace {

// Bytes keep their written order, so "01 F4" is 500 when read high byte first.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Records what a gateway write does to the camera and the pages.
class FakeTarget : public CVCameraTarget
{
public:
    // An id missing from params reads as 0, so a row that depends on another parameter needs it in
    // the starting map.
    int parameter(uint32_t id) const override { return params.value(id); }
    void setParameter(uint32_t id, int value) override
    {
        params[id] = value;
        log << QString("param %1=%2").arg(id).arg(value);
    }
    void renameCamera(const QByteArray& name) override { log << "rename " + QString::fromLatin1(name); }
    void setVideoConfiguration(int mode) override { log << QString("video %1").arg(mode); }
    int frameRate() const override { return 100; }
    int maxFrameRate() const override { return 1000; }
    // Rounds down to a multiple of ten and gives the tenth as index: 505 would become 500 with
    // index 50.
    int recordFrameRate(int fps, int* index) const override
    {
        *index = fps / 10;
        return fps / 10 * 10;
    }
    void changeFrameRate(int fps, int index) override { log << QString("rate %1 #%2").arg(fps).arg(index); }
    void setExposureNs(uint32_t ns) override { log << QString("exposure %1").arg(ns); }
    void reloadColourPage() override { log << "colour page"; }
    void setPaintPageValue(int page, int index, int value) override
    {
        log << QString("paint%1[%2]=%3").arg(page).arg(index).arg(value);
    }
    void commit() override { log << "commit"; }

    // Red and blue writes are relative to green, so their expected results follow from these
    // starting values; the exposure limit is 10 ms in nanoseconds.
    QMap<uint32_t, int> params{{ZQP_PAINT_GAIN_G, 120}, {ZQP_PAINT_OFFS_G, 300}, {ZQP_EXPOSURE_MAX, 10000000}};
    QStringList log;
};

QString p(uint32_t id, int v)
{
    return QString("param %1=%2").arg(id).arg(v);
}

} // namespace

class tst_CVCameraMapping : public QObject
{
    Q_OBJECT

private slots:
    void gatewayWrite_data();
    void gatewayWrite();
    void publication();
};

void tst_CVCameraMapping::gatewayWrite_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("expected");
    const QString colour = "colour page";
    QTest::newRow("name, no commit") << 11 << QByteArray("left") << QStringList{"rename left"};
    QTest::newRow("name cut to 127") << 11 << QByteArray(200, 'n') << QStringList{"rename " + QString(127, 'n')};
    QTest::newRow("video 50") << 19 << hex("00 32") << QStringList{"video 1", "commit"};
    QTest::newRow("video 24 falls back") << 19 << hex("00 18") << QStringList{"video 0", "commit"};
    QTest::newRow("frame rate") << 20 << hex("01 F4") << QStringList{"rate 500 #50", "commit"};
    // 00 64 is 100, the rate the fake already reports, so nothing may be called.
    QTest::newRow("frame rate unchanged") << 20 << hex("00 64") << QStringList{};
    QTest::newRow("frame rate at maximum") << 20 << hex("03 E8") << QStringList{};
    QTest::newRow("frame rate 0") << 20 << hex("00 00") << QStringList{};
    QTest::newRow("green gain 1.5") << 32 << hex("01 80") << QStringList{p(ZQP_PAINT_GAIN_G, 150), colour, "commit"};
    QTest::newRow("green gain 0 clamps") << 34 << hex("00 00") << QStringList{p(ZQP_PAINT_GAIN_G, 10), colour, "commit"};
    QTest::newRow("green gain 4 clamps") << 32 << hex("04 00") << QStringList{p(ZQP_PAINT_GAIN_G, 300), colour, "commit"};
    // 1.5 times the starting green gain of 120 gives 180.
    QTest::newRow("red gain relative to green") << 33 << hex("01 80")
                                                << QStringList{p(ZQP_PAINT_GAIN_R, 180), colour, "commit"};
    // An offset of 1.0 spans 250 steps above a base of 250, so 0.5 gives 250 + 125 = 375.
    QTest::newRow("green offset") << 36 << hex("00 80") << QStringList{p(ZQP_PAINT_OFFS_G, 375), colour, "commit"};
    // FC 00 is signed, -4.0, and counts from green's 300: 300 - 1000 is below 0 and clamps there.
    QTest::newRow("blue offset below 0 clamps") << 39 << hex("FC 00")
                                                << QStringList{p(ZQP_PAINT_OFFS_B, 0), colour, "commit"};
    QTest::newRow("gamma 0.2 gives 1") << 40 << hex("00 33") << QStringList{p(ZQP_GAMMA, 1), "paint1[1]=1", "commit"};
    QTest::newRow("gamma 1.0 gives 40") << 40 << hex("01 00")
                                        << QStringList{p(ZQP_GAMMA, 40), "paint1[1]=40", "commit"};
    QTest::newRow("gamma 41 refused") << 40 << hex("01 08") << QStringList{};
    QTest::newRow("saturation 2.0") << 44 << hex("02 00")
                                    << QStringList{p(ZQP_SATURATION, 20), "paint2[3]=20", "commit"};
    // 02 10 is 2.0625, which in tenths rounds to 21, past the limit of 20. Unlike gains, this
    // value is refused instead of clamped.
    QTest::newRow("saturation above 20 refused") << 44 << hex("02 10") << QStringList{};
    QTest::newRow("sharpness 0 refused") << 45 << hex("00 00") << QStringList{};
    QTest::newRow("sharpness 0.5") << 45 << hex("00 80")
                                   << QStringList{p(ZQP_SHARPEN, 5), "paint2[0]=5", "commit"};
    QTest::newRow("sharpness 0.8 refused") << 45 << hex("00 CD") << QStringList{};
    QTest::newRow("exposure 2 ms") << 64 << hex("02 00") << QStringList{"exposure 2000000", "commit"};
    // 0A 00 is 10 ms, equal to the limit, so the limit itself is already refused.
    QTest::newRow("exposure at maximum refused") << 64 << hex("0A 00") << QStringList{};
    QTest::newRow("value cut short") << 32 << hex("01") << QStringList{};
    QTest::newRow("not a camera register") << 16 << hex("04 38") << QStringList{};
}

void tst_CVCameraMapping::gatewayWrite()
{
    QFETCH(int, id);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, expected);
    FakeTarget target;
    // An empty expected list stands for a write with no effect: the function must return false and
    // call nothing on the target.
    QCOMPARE(applyGatewayWrite(short(id), data, target), !expected.isEmpty());
    QCOMPARE(target.log, expected);
}

void tst_CVCameraMapping::publication()
{
    CVInterface link;
    CVCameraValues camera;
    camera.modelName = "KX-9 Pro";
    camera.cameraName = "left";
    camera.videoMode = 6;
    camera.frameRate = 1000;
    camera.gainR = 180;
    camera.gainG = 120;
    camera.gainB = 60;
    camera.offsetR = 250;
    camera.offsetG = 375;
    camera.offsetB = 500;
    camera.gamma = 40;
    camera.saturation = 15;
    camera.sharpen = 3;
    camera.exposureNs = 70000000; // 70000 us, cut to 16 bits: 4464
    publishCameraToGateway(link, camera);
    // Gains and offsets of red and blue are published relative to green: red gain 180 / 120 is 1.5
    // (01 80), and red offset (250 - 375) / 250 is -0.5 (FF 80). Fractions are cut, not rounded:
    // sharpness 0.3 is 76.8 / 256 and gives 00 4C. The exposure left after the 16-bit cut, 4.464
    // ms, gives 1142, or 04 76.
    const QMap<int, QByteArray> expected{
        {10, "KX-9 Pro"}, {11, "left"},          {16, hex("04 38")}, {17, hex("07 80")}, {18, hex("00")},
        {19, hex("00 32")}, {20, hex("03 E8")},  {32, hex("01 33")}, {34, hex("01 33")}, {33, hex("01 80")},
        {35, hex("00 80")}, {36, hex("00 80")},  {38, hex("00 80")}, {37, hex("FF 80")}, {39, hex("00 80")},
        {40, hex("01 00")}, {44, hex("01 80")},  {45, hex("00 4C")}, {64, hex("04 76")}};
    // Only the registers listed above are compared; a further one published by the mapping would
    // go unnoticed. The register number is the failure message when a read fails.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        QByteArray stored;
        QVERIFY2(link.registers().readRegister(it.key(), &stored), qPrintable(QString::number(it.key())));
        QCOMPARE(stored, it.value());
    }
}

QTEST_GUILESS_MAIN(tst_CVCameraMapping)
#include "tst_CVCameraMapping.moc"
