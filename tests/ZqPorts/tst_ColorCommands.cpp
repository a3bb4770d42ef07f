#include "CCamPort.h"
#include "ColorMath.h"
#include "FakeCameraPort.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

const int32_t kIdentity[9] = {65536, 0, 0, 0, 65536, 0, 0, 0, 65536};
const PaintSettings kNeutralPaint = {{100, 100, 100}, {250, 250, 250}};

struct Transform
{
    double out[12];
    std::vector<uint16_t> curve = std::vector<uint16_t>(kToneCurveSize);
};

// computeColorTransform with every setting neutral unless given.
Transform transform(int outBits, int depth, uint32_t gamma = 0, uint32_t knee = 0,
                    int brightness = 25, int contrast = 10, int hue = 180, int saturation = 10,
                    const int32_t* matrix = kIdentity, const PaintSettings& paint = kNeutralPaint,
                    int gain = 0)
{
    Transform t;
    computeColorTransform(outBits, depth, 0, gain, gamma, knee, brightness, contrast, hue,
                          saturation, matrix, nullptr, 0, t.out, &paint, t.curve.data());
    return t;
}

struct Settings
{
    std::vector<uint8_t> bytes = std::vector<uint8_t>(1024, 0);
    Settings()
    {
        set(0, 1024).set(556, 25).set(560, 10).set(564, 180).set(568, 10).set(840, 7);
        const size_t diagonal[3] = {436, 440, 444};
        for (size_t off : diagonal)
            set(off, 65536);
        for (int i = 0; i < 3; ++i) {
            set16(976 + 2 * i, 100);
            set16(982 + 2 * i, 250);
        }
    }
    Settings& set(size_t offset, uint32_t v)
    {
        std::memcpy(bytes.data() + offset, &v, 4);
        return *this;
    }
    Settings& set16(size_t offset, uint16_t v)
    {
        std::memcpy(bytes.data() + offset, &v, 2);
        return *this;
    }
    void* data() { return bytes.data(); }
};

std::vector<SentExchange> colourCommands(const FakeCameraPort& port)
{
    std::vector<SentExchange> out;
    for (const auto& e : port.sent)
        if (e.command() >= 25 && e.command() <= 29) out.push_back(e);
    return out;
}

std::vector<int> commandIds(const std::vector<SentExchange>& list)
{
    std::vector<int> out;
    for (const auto& e : list)
        out.push_back(e.command());
    return out;
}

void compareMatrix(const double* actual, const double* expected, double tolerance)
{
    for (int i = 0; i < 9; ++i)
        QVERIFY2(
            std::fabs(actual[i] - expected[i]) <= tolerance,
            qPrintable(QString("element %1: %2 vs %3").arg(i).arg(actual[i]).arg(expected[i])));
}

std::vector<std::string> g_lines;
void capture(const char* text)
{
    g_lines.emplace_back(text);
}

} // namespace

class tst_ColorCommands : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setDebugSink(nullptr); }

    void neutralSettingsGiveIdentity()
    {
        // Paint offsets alone are not applied: the transform stops before them.
        PaintSettings paint = kNeutralPaint;
        paint.offset[0] = 400;
        Transform t = transform(12, 24, 0, 0, 25, 10, 180, 10, kIdentity, paint);
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        compareMatrix(t.out, identity, 0);
        QCOMPARE(t.out[9], 0.0);
        for (int i = 0; i < kToneCurveSize; ++i)
            QCOMPARE(t.curve[i], uint16_t(i));
        // An all-zero camera matrix counts as none.
        const int32_t zero[9] = {};
        t = transform(12, 24, 0, 0, 25, 10, 180, 10, zero);
        compareMatrix(t.out, identity, 0);
    }

    void toneCurve()
    {
        // Brightness 30 at 12 bits lifts every entry by 40.96.
        Transform t = transform(12, 12, 0, 0, 30);
        QCOMPARE(t.curve[0], uint16_t(40));
        QCOMPARE(t.curve[100], uint16_t(140));
        QCOMPARE(t.curve[4000], uint16_t(4040));
        QCOMPARE(t.curve[4095], uint16_t(4095));
        // Contrast 20 doubles the slope and saturates.
        t = transform(12, 12, 0, 0, 25, 20);
        QCOMPARE(t.curve[1000], uint16_t(2000));
        QCOMPARE(t.curve[2047], uint16_t(4094));
        QCOMPARE(t.curve[3000], uint16_t(4095));
        // Gammas 1.0 and 2.2 with the knee from 128/1024 to 512/1024.
        t = transform(12, 12, (10u << 16) | 22u, (128u << 16) | 512u);
        QCOMPARE(t.curve[300], uint16_t(300));
        QCOMPARE(t.curve[511], uint16_t(511));
        QCOMPARE(t.curve[1280], uint16_t(1979)); // gamma 1.6 halfway
        QCOMPARE(t.curve[2048], uint16_t(2988));
        QCOMPARE(t.curve[3000], uint16_t(3554));
        // Gain step 2 doubles above black.
        t = transform(12, 12, 0, 0, 25, 10, 180, 10, kIdentity, kNeutralPaint, 2);
        QCOMPARE(t.curve[1000], uint16_t(2000));
        // At 10 bits the entries above 1023 keep their identity values.
        t = transform(10, 12, 0, 0, 30);
        QCOMPARE(t.curve[0], uint16_t(10));
        QCOMPARE(t.curve[1023], uint16_t(1023));
        QCOMPARE(t.curve[2000], uint16_t(2000));
    }

    void userTableWithANarrowCurve()
    {
        // A 16-bit monochrome depth makes the shift negative: the table's
        // values come down instead of being shifted by a negative count.
        std::vector<uint16_t> table(kToneCurveSize);
        for (int i = 0; i < kToneCurveSize; ++i)
            table[i] = uint16_t(i * 16);
        double out[12];
        std::vector<uint16_t> curve(kToneCurveSize);
        computeColorTransform(12, 16, 0, 0, 0, 0, 25, 10, 180, 10, kIdentity, table.data(), 1, out,
                              nullptr, curve.data());
        QCOMPARE(curve[100], uint16_t(100));
        computeColorTransform(12, 10, 0, 0, 0, 0, 25, 10, 180, 10, kIdentity, table.data(), 1, out,
                              nullptr, curve.data());
        QCOMPARE(curve[100], uint16_t(4095)); // 1600 << 2 is clipped
        QCOMPARE(curve[10], uint16_t(640));
    }

    void hueAndSaturationMatrices()
    {
        // Saturation 0: every output is the luminance.
        Transform t = transform(12, 24, 0, 0, 25, 10, 180, 0);
        const double grey[9] = {0.3086, 0.6094, 0.0820, 0.3086, 0.6094,
                                0.0820, 0.3086, 0.6094, 0.0820};
        compareMatrix(t.out, grey, 1e-5);
        // A full turn of hue is no change.
        double h[9];
        hueSaturationMatrix3(h, 360.0f, 1.0f);
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        compareMatrix(h, identity, 1e-5);
        // A third of a turn about the grey axis moves red onto green.
        Mat4 m;
        matIdentity(m);
        matHueRotateSimple(m, 120.0f);
        float x, y, z;
        matTransformPoint(m, 1, 0, 0, &x, &y, &z);
        QVERIFY(std::fabs(x) < 1e-5 && std::fabs(y - 1) < 1e-5 && std::fabs(z) < 1e-5);
        // The luminance-keeping rotation keeps red's luminance.
        matIdentity(m);
        matHueRotate(m, 60.0f);
        matTransformPoint(m, 1, 0, 0, &x, &y, &z);
        QVERIFY(std::fabs(0.3086f * x + 0.6094f * y + 0.0820f * z - 0.3086f) < 1e-5);
    }

    void toolkitOrderAndFixedPoint()
    {
        // matMultiply gives b x a: a scale after a shear is not the reverse.
        Mat4 a, b, out;
        matIdentity(a);
        matShearZ(a, 0.5f, 0.0f); // a[0][2] = 0.5
        matIdentity(b);
        matScale(b, 2.0f, 1.0f, 1.0f); // b[0][0] = 2
        matMultiply(a, b, out);
        QCOMPARE(out[0][2], 1.0f); // (b x a)[0][2] = 2 x 0.5
        matMultiply(b, a, out);
        QCOMPARE(out[0][2], 0.5f);
        // In place.
        matMultiply(a, b, b);
        QCOMPARE(b[0][2], 1.0f);

        int32_t fixed[16];
        Mat4 s;
        matIdentity(s);
        matScale(s, 1.5f, -0.25f, 1.0f);
        matToFixed(s, fixed);
        QCOMPARE(fixed[0], 98304);
        QCOMPARE(fixed[5], -16384);
        int r = 200, g = 100, bl = 7;
        matApplyFixed(fixed, &r, &g, &bl);
        QCOMPARE(r, 255); // 300 clamps
        QCOMPARE(g, 0);   // -25 clamps
        QCOMPARE(bl, 7);
    }

    void paintGainsAndCameraMatrix()
    {
        PaintSettings paint = kNeutralPaint;
        paint.gain[0] = 200;
        paint.gain[1] = 300;
        paint.gain[2] = 150;
        paint.offset[2] = 300;
        Transform t = transform(12, 24, 0, 0, 25, 10, 180, 10, kIdentity, paint);
        // Row sums 2, 3, 1.5: normalised by 1.5.
        const double expected[9] = {2 / 1.5, 0, 0, 0, 2, 0, 0, 0, 1};
        compareMatrix(t.out, expected, 1e-12);
        QCOMPARE(t.out[11], 0.05);
        // A camera matrix passes through as M x P with M identity.
        const int32_t c[9] = {65536 * 2, -32768, 0, 0, 65536, 0, 16384, 0, 65536};
        t = transform(12, 24, 0, 0, 25, 10, 180, 10, c);
        const double p[9] = {2, -0.5, 0, 0, 1, 0, 0.25, 0, 1};
        compareMatrix(t.out, p, 1e-12);
    }

    void newerPathPackets_data()
    {
        QTest::addColumn<uint32_t>("firmware");
        QTest::addColumn<int>("lutPackets");
        QTest::addColumn<uint32_t>("scale");
        QTest::newRow("10-bit curve") << 100u << 1 << 1024u;
        QTest::newRow("fine: 12-bit curve") << 197u << 4 << 4096u;
    }

    void newerPathPackets()
    {
        QFETCH(uint32_t, firmware);
        QFETCH(int, lutPackets);
        QFETCH(uint32_t, scale);
        FakeCameraPort port;
        port.setModel(43);
        port.setFirmware(firmware);
        Settings s;
        s.set(724, 0x80000000u).set(848, 0x77).set(720, 10);
        QCOMPARE(port.WriteSettings(s.data(), 1024), 1);
        auto sent = colourCommands(port);
        std::vector<int> expected = {27};
        expected.insert(expected.end(), size_t(lutPackets), 28);
        expected.push_back(29);
        if (firmware >= 197) expected.push_back(29); // fine cameras take DNR as well
        QCOMPARE(commandIds(sent), expected);
        // Matrix words in reverse order, the mode word at 9, offsets after.
        QCOMPARE(sent[0].request,
                 expectedRequest(27, 60, 0, {{8, scale}, {24, scale}, {40, scale}, {44, 0x77}}));
        for (int i = 0; i < lutPackets; ++i) {
            const SentExchange& e = sent[1 + i];
            QCOMPARE(e.request.size(), size_t(2064));
            QCOMPARE(e.word(8), uint32_t(1024 * i));
            QCOMPARE(e.word(12), 1024u);
            uint16_t first, last;
            std::memcpy(&first, e.request.data() + 16, 2);
            std::memcpy(&last, e.request.data() + 16 + 2046, 2);
            QCOMPARE(first, uint16_t(1024 * i));
            QCOMPARE(last, uint16_t(1024 * i + 1023));
        }
        // TNK of strength 10: sqrt(-100 ln((j + 1) / 16)).
        const SentExchange& tnk = sent[1 + lutPackets];
        QCOMPARE(tnk.request.size(), size_t(28));
        QCOMPARE(tnk.word(8), 0u);
        QCOMPARE(tnk.request[12], uint8_t(16));
        QCOMPARE(tnk.request[26], uint8_t(2));
        QCOMPARE(tnk.request[27], uint8_t(0));

        // Nothing changed: nothing is sent.
        port.sent.clear();
        QCOMPARE(port.WriteSettings(s.data(), 1024), 1);
        QVERIFY(colourCommands(port).empty());
    }

    void lutChannelsAndParts()
    {
        FakeCameraPort port;
        port.setSmallPackets(true);
        std::vector<uint16_t> table(4096);
        for (int i = 0; i < 4096; ++i)
            table[i] = uint16_t(4095 - i);
        QCOMPARE(port.sendLut(table.data(), 1, 2), 1);
        QCOMPARE(port.sent.size(), size_t(4));
        QCOMPARE(port.sent[0].part(), uint8_t(16));
        QCOMPARE(port.sent[1].part(), uint8_t(32));
        QCOMPARE(port.sent[0].request.size(), size_t(1040));
        // Channels 1 and 2 absent: 0x4000 + 0x2000 in the start word.
        QCOMPARE(port.sent[0].word(8), 0x6000u);
        QCOMPARE(port.sent[2].word(8), 0x6400u);
        uint16_t e;
        std::memcpy(&e, port.sent[1].request.data() + 16, 2);
        QCOMPARE(e, uint16_t(4095 - 512));
        std::memcpy(&e, port.sent[2].request.data() + 16, 2);
        QCOMPARE(e, uint16_t(4095 - 1024));
        // The same table again is not sent; a failed send still becomes the
        // cached table.
        QCOMPARE(port.sendLut(table.data(), 1, 2), 1);
        QCOMPARE(port.sent.size(), size_t(4));
        table[0] = 1;
        port.defaultResult = 0;
        QCOMPARE(port.sendLut(table.data(), 7, 4), 0);
        QCOMPARE(port.sent.size(), size_t(5));
        QCOMPARE(port.sendLut(table.data(), 7, 4), 1);
    }

    void failedMatrixStopsTheColourStep()
    {
        setDebugSink(capture);
        g_lines.clear();
        FakeCameraPort port;
        port.setModel(43);
        port.responder = [](const SentExchange& e) { return CannedReply{e.command() != 27, {}}; };
        Settings s;
        s.set(724, 0x80000000u).set(720, 10);
        QCOMPARE(port.WriteSettings(s.data(), 1024), 0);
        QCOMPARE(commandIds(colourCommands(port)), std::vector<int>{27});
        QVERIFY(!g_lines.empty());
        QVERIFY(QString::fromStdString(g_lines.back()).contains("ERR: Send CCMC cmd"));
        // The settings and matrix caches moved on anyway: the same block
        // does not resend the matrix.
        port.sent.clear();
        QCOMPARE(port.WriteSettings(s.data(), 1024), 1);
        QCOMPARE(commandIds(colourCommands(port)), (std::vector<int>{28}));
    }

    void dnrOnFineCameras()
    {
        FakeCameraPort port;
        port.setModel(41);
        port.setFirmware(200);
        Settings s;
        s.set(724, 0x80000000u).set(888, 10);
        port.responder = [](const SentExchange& e) {
            return CannedReply{!(e.command() == 29 && e.word(8) == 1), {}};
        };
        // The DNR result is the step's result.
        QCOMPARE(port.WriteSettings(s.data(), 1024), 0);
        auto sent = colourCommands(port);
        QCOMPARE(sent.back().word(8), 1u);
        QCOMPARE(sent.back().request[12], uint8_t(5)); // sqrt(-10 ln(1/16))
    }

    void middlePath()
    {
        FakeCameraPort port;
        port.setModel(12);
        port.setOptionWordMode(1);
        port.setColour(true);
        Settings s;
        // C has -0.5 in row 0, column 1; the camera takes the 8.8 pattern.
        s.set(724, 0x80000000u).set(44, 24).set(512, uint32_t(-32768)).set(720, 10);
        QCOMPARE(port.WriteSettings(s.data(), 1024), 1);
        auto sent = colourCommands(port);
        QCOMPARE(commandIds(sent), (std::vector<int>{27, 28, 28, 28, 28, 29}));
        // The float hue/saturation matrix of "no change" is 1.0 within one
        // 16.16 step, so 1.0 may arrive as 0xFF.
        QVERIFY(sent[0].word(8) == 0x100u || sent[0].word(8) == 0xFFu);
        QCOMPARE(sent[0].word(12), 0xFFFF80u); // -0.5
        QCOMPARE(sent[0].word(20), 0u);
        QVERIFY(sent[0].word(24) == 0x100u || sent[0].word(24) == 0xFFu);
        QCOMPARE(sent[0].word(48), 0u);
        // TNK without squaring: sqrt(-10 ln(1/16)).
        QCOMPARE(sent.back().request[12], uint8_t(5));
    }

    void legacyPathSendsEveryTime()
    {
        FakeCameraPort port;
        port.setModel(12);
        port.defaultResult = 1;
        Settings s;
        s.set(564, 180).set(568, 0);
        port.responder = [](const SentExchange& e) { return CannedReply{e.command() != 25, {}}; };
        QCOMPARE(port.WriteSettings(s.data(), 1024), 1);
        QCOMPARE(port.WriteSettings(s.data(), 1024), 1);
        auto sent = colourCommands(port);
        QCOMPARE(commandIds(sent), (std::vector<int>{25, 25}));
        QCOMPARE(sent[0].request.size(), size_t(300));
        // Saturation 0: the fixed matrix by rows; the curve is identity.
        int32_t h[16];
        hueSaturationFixed(h, 0.0f, 0.0f);
        QCOMPARE(int32_t(sent[0].word(8)), h[0]);
        QCOMPARE(int32_t(sent[0].word(12)), h[1]);
        QCOMPARE(sent[0].request[44 + 200], uint8_t(200));
    }
};

QTEST_APPLESS_MAIN(tst_ColorCommands)
#include "tst_ColorCommands.moc"
