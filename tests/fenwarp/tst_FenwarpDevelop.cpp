// The simulated cameras develop their pictures: the image controls of the
// settings block change the delivered samples, live and read from memory,
// and what a save writes; at their neutral values nothing changes.

#include "SimSession.h"

#include <QDir>
#include <QImage>
#include <QStringList>
#include <QtTest>

#include <cmath>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// The control strings in the tests write these ids as plain numbers: "56=40" sets BRIGHTNESS to
// 40, "0=2" sets GAIN to 2.
enum : uint32_t {
    GAIN = 0, PIX_DEPTH = 3, REC_MODE = 6, PERIOD = 17, BRIGHTNESS = 56, LUT = 97, JPEG = 107
};

// A colour camera with paint controls (12 bits) and a mono one (8 bits) with
// the JPEG option.
const QByteArray kCameras = "[Camera1]\nColor=1\nSerial=7\nWidth=64\nHeight=16\nDepth=12\n"
                            "Paint=1\nMaxFps=100000\nMemoryMB=64\n"
                            "[Camera2]\nColor=0\nSerial=9\nWidth=64\nHeight=16\nDepth=8\n"
                            "Options=0x60\nMaxFps=100000\nMemoryMB=64\n";
// Both cameras in kCameras have this size, and the live requests and sample loops rely on it.
const uint32_t kWidth = 64, kHeight = 16;

// Samples of more than 8 bits take two bytes each, so a 36-bit colour pixel takes 6 and a 64 x 16
// frame 6144 bytes. A 24-bit pixel takes 3 and an 8-bit one 1.
size_t imageBytesOf(uint32_t w, uint32_t h, uint32_t depth)
{
    const size_t perPixel = depth <= 8 ? 1 : depth <= 16 ? 2 : depth <= 24 ? 3 : 6;
    return size_t(w) * h * perPixel;
}

// An image addressed by sample rather than by pixel. A depth above 16 means three interleaved
// channels: 36 gives 12 bits a channel and a top of 4095, 24 gives 8 bits and 255.
struct Image
{
    uint32_t depth = 8;
    std::vector<uint8_t> bytes;

    uint32_t channels() const { return depth > 16 ? 3 : 1; }
    uint32_t channelDepth() const { return depth / channels(); }
    uint32_t top() const { return (1u << channelDepth()) - 1; }
    size_t samples() const { return size_t(kWidth) * kHeight * channels(); }
    uint32_t at(size_t k) const
    {
        if (channelDepth() <= 8)
            return bytes[k];
        // Low byte first: the bytes 0x34, 0x12 make 0x1234.
        return uint32_t(bytes[2 * k]) | uint32_t(bytes[2 * k + 1]) << 8;
    }
};

// The latest live image at that depth; with acquisition off it stays the same frame.
Image liveImage(uint64_t handle, uint32_t depth)
{
    // The buffer is filled with 0xEE first, so bytes the SDK left unwritten would not pass for
    // black. A failed request returns an image without bytes, which callers must check for or
    // compare against.
    Image img;
    img.depth = depth;
    img.bytes.assign(imageBytesOf(kWidth, kHeight, depth), 0xEE);
    ZqImageRequest req = {};
    req.buffer = uint64_t(uintptr_t(img.bytes.data()));
    req.byteCount = uint32_t(img.bytes.size());
    req.images = 1;
    req.width = kWidth;
    req.height = kHeight;
    req.depth = depth;
    if (ZqGetLiveImage(handle, &req, 0) != ZQ_OK)
        img.bytes.clear();
    return img;
}

// A camera whose frame clock stands still, delivering at depth.
void holdStill(SimCamera& cam, uint32_t depth)
{
    // The depth is committed before acquisition stops. From then on liveImage keeps returning one
    // frame, which is what lets the tests compare images sample by sample before and after a
    // control changes.
    cam.set(PIX_DEPTH, depth);
    QCOMPARE(cam.commit(), int(ZQ_OK));
    QCOMPARE(ZqSetAcquisition(cam.handle, 0), int(ZQ_OK));
}

// Takes "id=value" pairs separated by spaces, puts them into cam.block and commits once at the
// end. Numbers are unsigned decimals, so a negative word has to be given as its 32-bit pattern:
// -524288 is 4294443008. Controls not named keep what the block already holds.
void setAll(SimCamera& cam, const QString& assignments)
{
    for (const QString& a : assignments.split(' ', Qt::SkipEmptyParts)) {
        const QStringList kv = a.split('=');
        QCOMPARE(ZqSetParameter(cam.handle, &cam.block, kv[0].toUInt(), kv[1].toUInt()),
                 int(ZQ_OK));
    }
    QCOMPARE(cam.commit(), int(ZQ_OK));
}

// Plain recordings of 36-bit frames, fast.
void prepareRecording(SimCamera& cam)
{
    cam.set(PERIOD, 20000);
    cam.set(PIX_DEPTH, 36);
    cam.set(REC_MODE, 0);
    QCOMPARE(cam.commit(), int(ZQ_OK));
}

// No callback is passed, so the end of the recording is found by polling; waitIdle gives up after
// three seconds and the check then fails.
void recordFrames(SimCamera& cam, uint32_t frames)
{
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, frames, 0, nullptr, 0, nullptr), int(ZQ_OK));
    QVERIFY(waitIdle(cam.handle));
}

// A table reversing the sensor's range: entry i is (n - 1) - i.
void loadReversedTable(uint64_t handle, uint32_t sensorDepth)
{
    // For 12 bits the table has 4096 entries, from 4095 down to 0. Loading is only half of it: the
    // rows that use the table also set control 97 to 1.
    const uint32_t n = 1u << sensorDepth;
    std::vector<uint16_t> table(n);
    for (uint32_t i = 0; i < n; ++i)
        table[i] = uint16_t(n - 1 - i);
    QCOMPARE(ZqLoadLut(handle, table.data(), n), int(ZQ_OK));
}

// The six points (x, y) of a built-in curve packed two to a word.
uint32_t packPoints(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
    // Each coordinate takes one byte, x0 lowest, so all must be below 256. (0, 100) and (20, 80)
    // pack to 0x50146400.
    return x0 | y0 << 8 | x1 << 16 | y1 << 24;
}

// How each output sample must relate to the undeveloped one; the switch in liveImagesDeveloped
// gives the exact rule. Every kind but Same also requires at least one sample to differ.
enum Expect {
    Same, Raised, Lowered, Spread, Doubled, Grey, Turned, OnlyRaised, MonotonicRaised,
    MonotonicLowered, Knee, Reversed, ReversedNear
};

} // namespace

class TestFenwarpDevelop : public QObject
{
    Q_OBJECT

private slots:
    void liveImagesDeveloped_data();
    void liveImagesDeveloped();
    void damagedControlsHeldToTheirRanges_data();
    void damagedControlsHeldToTheirRanges();
    void recordedFramesKeepTheirGain();
    void rawFilesHoldTheSensorsFrames();
    void codedFramesDeveloped();
    void controlsChangedWhileImagesFlow();
};

// A row names the camera and depth, the controls to write, whether to load the reversed table
// first, and the expected effect. channel matters to OnlyRaised alone: samples run B, G, R, so 0
// is blue, 1 green and 2 red. Other rows hold -1 there.
void TestFenwarpDevelop::liveImagesDeveloped_data()
{
    QTest::addColumn<uint32_t>("camera");
    QTest::addColumn<uint32_t>("depth");
    QTest::addColumn<QString>("controls");
    QTest::addColumn<bool>("table");
    QTest::addColumn<int>("expect");
    QTest::addColumn<int>("channel");

    // All six points lie on the line x + y = 100, so the curve runs straight down from full to
    // zero and should give nearly the result of the loaded reversed table.
    const QString reversedPoints = QString("97=2 2012=%1 2013=%2 2014=%3")
                                       .arg(packPoints(0, 100, 20, 80))
                                       .arg(packPoints(40, 60, 60, 40))
                                       .arg(packPoints(80, 20, 100, 0));
    // These are the values at which each control does nothing; other rows move away from them.
    // With 25 neutral for 56, 40 must brighten and 5 must darken.
    QTest::newRow("neutral values written") << 1u << 36u
        << "0=0 56=25 57=10 58=180 59=10 37=10 124=10 143=100 144=100 145=100 146=250 147=250 148=250"
        << false << int(Same) << -1;
    // The levels only say where one gamma passes into the other. With both gammas linear there is
    // nothing to pass between, so moving them must change nothing.
    QTest::newRow("gamma levels with linear gammas") << 1u << 36u << "123=900 125=100" << false
                                                     << int(Same) << -1;
    // In kCameras only the first camera has Paint=1, so the second must ignore these values.
    QTest::newRow("paint on a camera without paint") << 2u << 8u << "143=200 146=400" << false
                                                     << int(Same) << -1;
    QTest::newRow("brightness up, colour") << 1u << 36u << "56=40" << false << int(Raised) << -1;
    QTest::newRow("brightness up, mono") << 2u << 8u << "56=40" << false << int(Raised) << -1;
    QTest::newRow("brightness down, 8-bit colour") << 1u << 24u << "56=5" << false
                                                   << int(Lowered) << -1;
    QTest::newRow("contrast up") << 1u << 36u << "57=20" << false << int(Spread) << -1;
    QTest::newRow("gain x2 clips at 12 bits") << 1u << 36u << "0=2" << false << int(Doubled)
                                              << -1;
    QTest::newRow("gain x2 clips at 8 bits") << 2u << 8u << "0=2" << false << int(Doubled) << -1;
    // At 8 bits a channel this window delivers twice the base sample, held at 255: 100 becomes
    // 200, and 200 becomes 255.
    QTest::newRow("middle bit window of 8 from 12") << 1u << 24u << "4=1" << false
                                                   << int(Doubled) << -1;
    QTest::newRow("bit window at the sensor's depth") << 1u << 36u << "4=2" << false << int(Same)
                                                     << -1;
    QTest::newRow("white balance red") << 1u << 36u << "60=98304" << false << int(OnlyRaised)
                                       << 2;
    QTest::newRow("paint gain blue") << 1u << 36u << "145=200" << false << int(OnlyRaised) << 0;
    QTest::newRow("paint pedestal green") << 1u << 24u << "147=350" << false << int(OnlyRaised)
                                          << 1;
    QTest::newRow("saturation off") << 1u << 36u << "59=0" << false << int(Grey) << -1;
    // Neutral is 180, so 300 is a turn of 120 degrees, which swaps whole channels and can be
    // checked exactly.
    QTest::newRow("hue a third of a turn") << 1u << 36u << "58=300" << false << int(Turned)
                                           << -1;
    // Gammas are given in tenths: 22 is 2.2, 10 is linear and 5 is 0.5.
    QTest::newRow("gamma 2.2") << 1u << 36u << "37=22 124=22" << false << int(MonotonicRaised)
                               << -1;
    QTest::newRow("gamma 0.5") << 2u << 8u << "37=5 124=5" << false << int(MonotonicLowered)
                               << -1;
    // The camera's curve: the exponent picked by the input code, so steep
    // below and flat above falls where it turns (see Knee below).
    QTest::newRow("two-part gamma, steep to flat") << 1u << 36u << "124=40 37=1 125=100 123=900"
                                                   << false << int(Knee) << -1;
    QTest::newRow("loaded table, 12 bits") << 1u << 36u << "97=1" << true << int(Reversed) << -1;
    QTest::newRow("loaded table, 8 bits") << 2u << 8u << "97=1" << true << int(Reversed) << -1;
    QTest::newRow("built-in table from its points") << 1u << 36u << reversedPoints << false
                                                    << int(ReversedNear) << -1;
}

// Takes one image of the frozen frame with the controls untouched and another after writing the
// row's controls, then checks each pair of samples against the row's rule.
void TestFenwarpDevelop::liveImagesDeveloped()
{
    QFETCH(uint32_t, camera);
    QFETCH(uint32_t, depth);
    QFETCH(QString, controls);
    QFETCH(bool, table);
    QFETCH(int, expect);
    QFETCH(int, channel);

    SimSession sim(kCameras);
    SimCamera cam(camera);
    QCOMPARE(cam.result, int(ZQ_OK));
    holdStill(cam, depth);
    const Image base = liveImage(cam.handle, depth);
    QVERIFY(!base.bytes.empty());
    // The table covers the sensor's range, 4096 entries for the first camera and 256 for the
    // second, and is in place before the controls select it.
    if (table)
        loadReversedTable(cam.handle, camera == 1 ? 12 : 8);
    setAll(cam, controls);
    const Image out = liveImage(cam.handle, depth);
    QCOMPARE(out.bytes.size(), base.bytes.size());

    // The identity samples are the frame's header: never developed.
    for (size_t k = 0; k < 12; ++k)
        QCOMPARE(out.at(k), base.at(k));
    const uint32_t ch = base.channels(), top = base.top();
    bool changed = false;
    // The three 4-byte stamp words fill samples 0 to 11. As 12 is a multiple of 3, k % ch still
    // gives the channel.
    for (size_t k = 12; k < base.samples(); ++k) {
        const uint32_t b = base.at(k), o = out.at(k);
        const int c = int(k % ch);
        changed = changed || o != b;
        switch (Expect(expect)) {
        case Same: QCOMPARE(o, b); break;
        case Raised: case MonotonicRaised: QVERIFY(o >= b); break;
        case Lowered: case MonotonicLowered: QVERIFY(o <= b); break;
        // Samples below the middle may not rise and those above may not fall. The two middle
        // codes, 2047 and 2048 at 12 bits, are left unchecked because the spread turns round
        // there.
        case Spread:
            if (b < top / 2) QVERIFY(o <= b);
            if (b > top / 2 + 1) QVERIFY(o >= b);
            break;
        // At 12 bits 2000 becomes 4000, while 2048 would be 4096 and is held at 4095.
        case Doubled: QCOMPARE(o, std::min(top, 2 * b)); break;
        case Grey:
            // Checked once a pixel, at its red sample, when blue and green lie just behind.
            if (c == 2) QVERIFY(out.at(k - 2) == o && out.at(k - 1) == o);
            break;
        case Turned: // red becomes green, green blue, blue red (samples B, G, R)
            QCOMPARE(o, base.at(c == 2 ? k - 2 : k + 1));
            break;
        case OnlyRaised:
            if (c == channel) QVERIFY(o >= b); else QCOMPARE(o, b);
            break;
        case Reversed: QCOMPARE(o, top - b); break;
        // Worked out in signed numbers, since the difference may fall on either side of zero.
        case ReversedNear: QVERIFY(qAbs(int(o) - int(top - b)) <= 1); break;
        case Knee: {
            // gamma 4.0 below code 4096 x 100 / 1024, 0.1 from 4096 x 900 / 1024
            // on, the exponent moving linearly between.
            const double k1 = 4096 * 100 / 1024, k2 = 4096 * 900 / 1024;
            // The limits come to k1 = 400 and k2 = 3600. A code of 2000 lies halfway, so g = 4.0 -
            // 3.9 / 2 = 2.05 and the curve gives about 2887. One step of rounding is allowed.
            const double g = b < k1 ? 4.0 : b < k2 ? 4.0 + (0.1 - 4.0) * (b - k1) / (k2 - k1) : 0.1;
            const int want = int(std::lround(top * std::pow(double(b) / top, 1.0 / g)));
            QVERIFY2(qAbs(int(o) - want) <= 1, qPrintable(QString("%1 -> %2, curve %3").arg(b).arg(o).arg(want)));
            break;
        }
        }
    }
    // Without this a control that was ignored would pass every rule that allows equality, such as
    // Raised or Spread.
    QCOMPARE(changed, expect != int(Same));
    if (expect == MonotonicRaised || expect == MonotonicLowered) {
        // Per channel, a larger input never gives a smaller output.
        for (uint32_t c = 0; c < ch; ++c) {
            std::vector<std::pair<uint32_t, uint32_t>> pairs;
            for (size_t k = 12 + c; k < base.samples(); k += ch)
                if (k % ch == c)
                    pairs.push_back({base.at(k), out.at(k)});
            // Sorting puts the pairs in order of input, and equal inputs in order of output, so
            // comparing neighbours is enough to show that the curve never falls.
            std::sort(pairs.begin(), pairs.end());
            for (size_t i = 1; i < pairs.size(); ++i)
                QVERIFY(pairs[i].second >= pairs[i - 1].second);
            // The ends must differ, so a curve flattened to one value doesn't count as monotonic.
            QVERIFY(pairs.back().second > pairs.front().second);
        }
    }
}

// Words a damaged side file or block may hold develop as the nearest values
// the camera's registers take; the sums of a huge matrix used to overflow.
void TestFenwarpDevelop::damagedControlsHeldToTheirRanges_data()
{
    // damaged holds words outside the ranges, held the nearest values inside them; both must give
    // the same picture.
    QTest::addColumn<QString>("damaged");
    QTest::addColumn<QString>("held");
    // Matrix words are signed: 2147483648 and 4000000000 both read as negative and are held at
    // -524288, while 2147483647 is held at +524288. Saturation is unsigned, so 4294967295 goes to
    // its upper end, 20, and not to 0.
    QTest::newRow("matrix and saturation")
        << "60=2147483647 62=2147483648 66=4000000000 59=4294967295"
        << QString("60=524288 62=%1 66=%1 59=20").arg(uint32_t(-524288));
    QTest::newRow("paint gains and offsets") << "143=4294967295 144=400 146=4000000000"
                                             << "143=300 144=300 146=500";
    QTest::newRow("sensor gain and hue") << "0=4000000000 58=99999" << "0=4 58=360";
}

// setAll requires ZQ_OK for every word, so the out-of-range values have to be accepted and then
// held, not refused. Both images come from the same frozen frame.
void TestFenwarpDevelop::damagedControlsHeldToTheirRanges()
{
    QFETCH(QString, damaged);
    QFETCH(QString, held);
    SimSession sim(kCameras);
    SimCamera cam(1);
    QCOMPARE(cam.result, int(ZQ_OK));
    holdStill(cam, 36);
    setAll(cam, held);
    const Image expected = liveImage(cam.handle, 36);
    // Two failed requests would both have no bytes and compare equal, hence this check first.
    QVERIFY(!expected.bytes.empty());
    setAll(cam, damaged);
    const Image out = liveImage(cam.handle, 36);
    QVERIFY(out.bytes == expected.bytes);
}

void TestFenwarpDevelop::recordedFramesKeepTheirGain()
{
    // The sensor gain is the recording's; the other controls act on read-out.
    SimSession sim(kCameras);
    SimCamera cam(1);
    prepareRecording(cam);
    const size_t bytes = imageBytesOf(kWidth, kHeight, 36);
    // Reads one stored frame with the controls now in force; a failed read gives an image without
    // bytes.
    auto readBack = [&](uint32_t index) {
        Image img;
        img.depth = 36;
        img.bytes.assign(bytes, 0);
        if (ZqReadImage(cam.handle, 0, 0, index, img.bytes.data()) != ZQ_OK)
            img.bytes.clear();
        return img;
    };
    recordFrames(cam, 4);
    const Image plain = readBack(2);
    QVERIFY(!plain.bytes.empty());
    // Samples as computed: (x + y + 4n + 85c + serial + 37r) mod 256, at the top of 12 bits.
    const uint32_t n = stampWord(plain.bytes.data(), 36, 0);
    const uint32_t r = stampWord(plain.bytes.data(), 36, 2);
    // The cast to 8 bits is the mod 256, and the shift moves the result to the top of 12 bits. For
    // x = 10, y = 1, c = 1, n = 2 and recording 1 the sum is 10 + 1 + 8 + 85 + 7 + 37 = 148, and
    // the sample 2368. The 7 is the camera's serial in kCameras.
    auto computed = [&](size_t k, uint32_t recording) {
        const uint32_t pixel = uint32_t(k / 3), c = uint32_t(k % 3);
        const uint32_t x = pixel % kWidth, y = pixel / kWidth;
        return uint32_t(uint8_t(x + y + 4 * n + 85 * c + 7 + 37 * recording)) << 4;
    };
    for (size_t k = 12; k < plain.samples(); ++k)
        QCOMPARE(plain.at(k), computed(k, r));

    // A gain set after recording must leave the stored frame as it was, whereas brightness must
    // show in it.
    setAll(cam, "0=2");
    QVERIFY(readBack(2).bytes == plain.bytes);
    setAll(cam, "56=40");
    const Image brighter = readBack(2);
    QVERIFY(brighter.bytes != plain.bytes);
    for (size_t k = 12; k < plain.samples(); ++k)
        QVERIFY(brighter.at(k) >= plain.at(k));

    // Recorded with gain x2 and read out neutral: every sample doubled, clipped.
    setAll(cam, "56=25");
    // Only brightness was put back, so the gain of 2 is still in the block and this recording is
    // made with it.
    recordFrames(cam, 4);
    const Image gained = readBack(2);
    // The recording number went up by one and the frame number is the same, so r + 1 is all that
    // changes in computed().
    QCOMPARE(stampWord(gained.bytes.data(), 36, 2), r + 1);
    QCOMPARE(stampWord(gained.bytes.data(), 36, 0), n);
    setAll(cam, "0=0"); // the camera's gain now: the recording keeps its own
    QVERIFY(readBack(2).bytes == gained.bytes);
    for (size_t k = 12; k < gained.samples(); ++k)
        QCOMPARE(gained.at(k), std::min(4095u, 2 * computed(k, r + 1)));
}

void TestFenwarpDevelop::rawFilesHoldTheSensorsFrames()
{
    // A stream and a save write the frames as the sensor gave them (with the
    // gain they were recorded with); a raw recording read back is developed
    // with the controls its side file carries, and with new ones.
    SimSession sim(kCameras);
    const QByteArray data = QFile::encodeName(sim.path("data"));
    // Makes the data folder as well, before the SDK is pointed at it.
    QVERIFY(QDir().mkpath(sim.path("data/saved")));
    QCOMPARE(ZqSetOption(0, 6, uint32_t(uintptr_t(data.constData())),
                         uint32_t(uint64_t(uintptr_t(data.constData())) >> 32)),
             int(ZQ_OK));
    const size_t bytes = imageBytesOf(kWidth, kHeight, 36);
    // The three frames joined together, or nothing if any read fails; the callers check for that
    // before comparing.
    auto readAll = [&](uint64_t handle) {
        QByteArray frames;
        for (uint32_t i = 0; i < 3; ++i) {
            QByteArray frame(int(bytes), 0);
            if (ZqReadImage(handle, 0, 0, i, frame.data()) != ZQ_OK)
                return QByteArray();
            frames += frame;
        }
        return frames;
    };
    const QString readOut = "56=35 37=18 124=18 145=150";
    QByteArray sensor, developed;
    {
        SimCamera cam(1);
        prepareRecording(cam);
        setAll(cam, "0=2");
        ZqStreamRequest req = {};
        req.frames = 3;
        req.one = 1;
        req.folderCount = 1;
        snprintf(req.folders[0], sizeof req.folders[0], "%s", data.constData());
        snprintf(req.basePath, sizeof req.basePath, "/vol/");
        CallbackLog log;
        // The stream is armed before the recording starts, and the wait below ends once the latest
        // callback's fourth value is 24.
        QCOMPARE(ZqStreamToDisk(cam.handle, 1, &req, &CallbackLog::stream, &log), int(ZQ_OK));
        recordFrames(cam, 3);
        QVERIFY(log.waitFor([](auto& e) { return !e.empty() && e.back().values[3] == 24u; }));
        // The callback writes into log, a local of this block, so the stream is switched off
        // before log goes.
        QCOMPARE(ZqStreamToDisk(cam.handle, 0, &req, nullptr, nullptr), int(ZQ_OK));
        // Read while only the gain differs from neutral, so this is the reference for both raw
        // files. The read-out controls are set after it and are still in force when the frames are
        // saved.
        sensor = readAll(cam.handle);
        setAll(cam, readOut);
        developed = readAll(cam.handle);
        QVERIFY(!sensor.isEmpty() && developed.size() == sensor.size() && developed != sensor);
        const QByteArray stem = QFile::encodeName(sim.path("data/saved/ImgA"));
        for (uint32_t i = 0; i < 3; ++i)
            QCOMPARE(ZqSaveImage(cam.handle, stem.constData(), 0, 0, i, i, 3), int(ZQ_OK));
    }
    for (const QString& path : {sim.path("data/saved/ImgA.raw"), sim.path("data/vol/Img.raw")}) {
        QFile raw(path);
        QVERIFY2(raw.open(QIODevice::ReadOnly), qPrintable(path));
        // The whole file must equal the frames, 3 x 6144 = 18432 bytes, with no header or padding
        // around them.
        QVERIFY2(raw.readAll() == sensor, qPrintable(path));
    }

    uint32_t id = 0;
    // The saved recording is found by its folder's name; id stays 0 if it isn't listed.
    for (const ZqDescriptor& d : sim.enumerate(ZQ_IF_RAW_FILES))
        if (QByteArray(d.name) == "saved")
            id = d.cameraId;
    QVERIFY(id != 0);
    SimCamera recording(id);
    QCOMPARE(recording.result, int(ZQ_OK));
    // No control has been written to this handle yet, so the development seen here comes from the
    // side file.
    QCOMPARE(readAll(recording.handle), developed);
    // Back at neutral the sensor's frames appear again. The gain of 2 is part of the stored
    // samples and stays in them.
    setAll(recording, "56=25 37=10 124=10 145=100");
    QCOMPARE(readAll(recording.handle), sensor);
}

void TestFenwarpDevelop::codedFramesDeveloped()
{
    // A JPEG camera develops the picture before coding it.
    SimSession sim(kCameras);
    SimCamera cam(2);
    // Set before holdStill, whose commit carries this choice to the camera along with the depth.
    cam.set(JPEG, 1);
    holdStill(cam, 8);
    auto meanGrey = [&] {
        std::vector<uint8_t> buffer(64 * 1024);
        ZqImageRequest req = {};
        req.buffer = uint64_t(uintptr_t(buffer.data()));
        req.byteCount = uint32_t(buffer.size());
        req.images = 1;
        req.width = kWidth;
        req.height = kHeight;
        req.depth = 8;
        if (ZqGetLiveImage(cam.handle, &req, 0) != ZQ_OK)
            return -1.0;
        uint32_t len;
        // A coded image begins with its length in four bytes, and the JPEG data follows.
        memcpy(&len, buffer.data(), 4);
        const QImage img = QImage::fromData(buffer.data() + 4, int(len), "JPEG")
                               .convertToFormat(QImage::Format_Grayscale8);
        double sum = 0;
        // Row 0 is left out because it carries the stamp, which is not developed. The mean is over
        // 64 x 15 = 960 pixels.
        for (int y = 1; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                sum += img.constScanLine(y)[x];
        return sum / (img.width() * (img.height() - 1));
    };
    const double plain = meanGrey();
    // Fails for a refused request, which gives -1, and for data that doesn't decode, where the
    // mean is 0 / 0 and compares false.
    QVERIFY(plain > 0);
    setAll(cam, "56=45");
    // A margin of 20 grey levels keeps small coding differences from passing for the brightness
    // control.
    QVERIFY(meanGrey() > plain + 20);
}

void TestFenwarpDevelop::controlsChangedWhileImagesFlow()
{
    // Controls are written on one thread while another takes images: every
    // image is wholly the one development or the other.
    SimSession sim(kCameras);
    SimCamera cam(1);
    holdStill(cam, 36);
    // The two pictures the viewer may see, taken from the frozen frame before the second thread
    // starts.
    const Image plain = liveImage(cam.handle, 36);
    setAll(cam, "56=40");
    const Image brighter = liveImage(cam.handle, 36);
    QVERIFY(plain.bytes != brighter.bytes);

    std::atomic<bool> stop{false};
    std::atomic<int> torn{0}, taken{0};
    std::thread viewer([&] {
        while (!stop) {
            const Image img = liveImage(cam.handle, 36);
            // A failed request has no bytes, matches neither picture and so counts as torn too.
            if (img.bytes != plain.bytes && img.bytes != brighter.bytes)
                ++torn;
            ++taken;
        }
    });
    // Runs for at least 200 commits and until 50 images were taken, so the two threads really
    // overlap. Even rounds write the neutral 25, odd ones 40. A QCOMPARE in this loop could return
    // with the thread still joinable, whose destructor would end the program.
    for (int i = 0; i < 200 || taken < 50; ++i) {
        ZqSetParameter(cam.handle, &cam.block, BRIGHTNESS, i % 2 ? 40 : 25);
        ZqCommitSettings(cam.handle, &cam.block);
    }
    stop = true;
    // The viewer uses this function's locals by reference, so it must have ended before the count
    // is read and the locals go.
    viewer.join();
    QCOMPARE(torn.load(), 0);
}

// QImage decodes without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestFenwarpDevelop)
#include "tst_FenwarpDevelop.moc"
