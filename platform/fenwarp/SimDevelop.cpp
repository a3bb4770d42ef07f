#include "SimDevelop.h"

#include "SimSettings.h"
#include "SimState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fenwarp {

namespace {

enum : uint32_t {
    kBrightness = 56, kContrast = 57, kHue = 58, kSaturation = 59, kGammaLevel = 123,
    kGammaLevel1 = 125, kPaintGainR = 143, kPaintOffsR = 146
};

// The ranges of the controls' registers: sensor gain steps, saturation in
// tenths, matrix entries in 16.16 (+-8.0), paint gain in hundredths and the
// paint offset (250 neutral).
constexpr uint32_t kMaxGainStep = 4;
constexpr uint32_t kMaxSaturation = 20;
constexpr int32_t kMatrixLimit = 8 * 65536;
constexpr uint32_t kMaxPaintGain = 300;
constexpr uint32_t kMaxPaintOffset = 500;
// Samples of row 0 that carry the frame's identity.
constexpr uint32_t kStampSamples = 12;
uint32_t gammaTenths(uint32_t g) { return g ? g : 10; }

// The two-part gamma as the camera builds it over its codes: exponent
// 1 / gamma1 below knee 1, 1 / gamma2 from knee 2 on, and between the knees an
// exponent that moves linearly from the one to the other, picked by the
// input code. The knees are the levels in 1024ths of the codes (integer
// division), so an 8-bit picture bends where the parameter window's 8-bit
// curve does (level / 4). Steep below and flat above can make it fall: the
// camera's curve does too.
class GammaKnee
{
public:
    GammaKnee(const DevelopInputs& in, uint32_t codes)
        : m_g1(gammaTenths(in.gamma1) / 10.0), m_g2(gammaTenths(in.gamma2) / 10.0),
          m_k1(int64_t(codes) * std::min(in.level1, 1023u) / 1024),
          m_k2(int64_t(codes) * std::min(in.level2, 1023u) / 1024)
    {
    }
    // z (0..1, after brightness and contrast) of the sample with input code v.
    double operator()(uint32_t v, double z) const
    {
        double g;
        if (v < m_k1)
            g = m_g1;
        else if (v < m_k2)
            g = m_g1 + (m_g2 - m_g1) * double(int64_t(v) - m_k1) / double(m_k2 - m_k1);
        else
            g = m_g2;
        return (z <= 0.0 || g == 1.0) ? z : std::pow(z, 1.0 / g);
    }

private:
    double m_g1, m_g2;
    int64_t m_k1, m_k2;
};

// The curve of a built-in table: six points (x, y in percent) sent packed
// two to a word, joined by straight lines.
struct PointCurve
{
    double x[6] = {}, y[6] = {};
    double operator()(double z) const
    {
        const double p = z * 100.0;
        if (p <= x[0])
            return y[0] / 100.0;
        for (int i = 1; i < 6; ++i)
            if (p <= x[i])
                return x[i] > x[i - 1]
                    ? (y[i - 1] + (y[i] - y[i - 1]) * (p - x[i - 1]) / (x[i] - x[i - 1])) / 100.0
                    : y[i] / 100.0;
        return y[5] / 100.0;
    }
};

PointCurve pointCurve(const std::array<uint32_t, 3>& words)
{
    PointCurve c;
    std::pair<double, double> points[6];
    for (int j = 0; j < 3; ++j) {
        const uint32_t w = words[size_t(j)];
        points[2 * j] = {double(w & 0xFF), double((w >> 8) & 0xFF)};
        points[2 * j + 1] = {double((w >> 16) & 0xFF), double(w >> 24)};
    }
    std::stable_sort(std::begin(points), std::end(points),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < 6; ++i) {
        c.x[i] = std::min(points[i].first, 100.0);
        c.y[i] = std::min(points[i].second, 100.0);
    }
    return c;
}

bool pointsSent(const std::array<uint32_t, 3>& words)
{
    return words[0] || words[1] || words[2];
}

// A loaded table's outputs are read at the smallest of 8, 10, ... 16 bits
// that holds its largest entry: the programs build 8-bit tables for display
// formats and tables at the delivered depth for the others.
uint32_t tableBits(const std::vector<uint16_t>& table)
{
    const uint32_t largest = *std::max_element(table.begin(), table.end());
    uint32_t bits = 8;
    while (bits < 16 && largest > (1u << bits) - 1)
        bits += 2;
    return bits;
}

// Tables 7..11 are the camera's own: gammas 1.4, 1.8, 2.0 and 2.2 that start
// at 1.4 and reach their value over the first 48 input codes, and the BT.2020
// transfer curve. The points sent for them are a straight line and say nothing.
constexpr uint32_t kFirstOwnTable = 7, kLastOwnTable = 11;

bool ownTable(uint32_t mode)
{
    return mode >= kFirstOwnTable && mode <= kLastOwnTable;
}

// The camera's own table of that slot with n entries (the sensor's codes).
std::vector<uint16_t> ownTableOf(uint32_t slot, uint32_t n)
{
    std::vector<uint16_t> table(n, 0);
    const double top = double(n - 1);
    if (slot == kLastOwnTable) {
        const int threshold = int(0.0181 * top + 0.5);
        for (uint32_t i = 0; i < n; ++i) {
            const double v = int(i) < threshold ? 4.5 * i
                                                : (1.0993 * std::pow(i / top, 0.45) - 0.0993) * top;
            table[i] = uint16_t(std::clamp(v, 0.0, top));
        }
        return table;
    }
    constexpr double kStart = 1.4;
    constexpr int kKneeEnd = 48;
    static const double kEnd[4] = {1.4, 1.8, 2.0, 2.2};
    const double end = kEnd[slot - kFirstOwnTable];
    for (uint32_t i = 1; i < n; ++i) {
        const double g = int(i) < kKneeEnd ? kStart + i * (end - kStart) / kKneeEnd : end;
        table[i] = uint16_t(std::clamp(std::pow(i / top, 1.0 / g) * top, 0.0, top));
    }
    return table;
}

bool lutActive(const DevelopInputs& in)
{
    if (in.lutMode == 1)
        return in.lut && !in.lut->empty();
    if (ownTable(in.lutMode))
        return true;
    return in.lutMode >= 2 && in.lutMode <= 11 && pointsSent(in.lutPoints);
}

} // namespace

bool DevelopInputs::operator==(const DevelopInputs& o) const
{
    return gain == o.gain && window == o.window && brightness == o.brightness && contrast == o.contrast &&
        hue == o.hue && saturation == o.saturation && gamma1 == o.gamma1 && gamma2 == o.gamma2 &&
        level1 == o.level1 && level2 == o.level2 && wb == o.wb && paintGain == o.paintGain &&
        paintOffset == o.paintOffset && lutMode == o.lutMode && lutPoints == o.lutPoints &&
        lut == o.lut && colour == o.colour && paint == o.paint && sensorDepth == o.sensorDepth;
}

bool DevelopInputs::neutral() const
{
    static const std::array<int32_t, 9> identity{{65536, 0, 0, 0, 65536, 0, 0, 0, 65536}};
    const bool gammaNeutral = gammaTenths(gamma1) == 10 && gammaTenths(gamma2) == 10;
    const bool colourNeutral = !colour || (hue == 180 && saturation == 10 && wb == identity);
    const bool paintNeutral = !colour || !paint ||
        (paintGain == std::array<uint32_t, 3>{{100, 100, 100}} &&
         paintOffset == std::array<uint32_t, 3>{{250, 250, 250}});
    return gain == 0 && window == 0 && brightness == 25 && contrast == 10 && gammaNeutral && colourNeutral &&
        paintNeutral && !lutActive(*this);
}

DevelopInputs developInputs(const uint8_t* readout, const uint8_t* exposure,
                            const CameraConfig& config, const LutTable& lut)
{
    DevelopInputs in;
    // A damaged side file or settings block may carry any word: the controls
    // are held to what the camera's registers take, so every product and sum
    // below has a known bound.
    in.gain = std::min(param(exposure, P_GAIN), kMaxGainStep);
    in.window = param(readout, P_PIX_GAIN);
    in.brightness = param(readout, kBrightness);
    in.contrast = param(readout, kContrast);
    in.hue = std::min(param(readout, kHue), 360u);
    in.saturation = std::min(param(readout, kSaturation), kMaxSaturation);
    in.gamma1 = param(readout, P_GAMMA1);
    in.gamma2 = param(readout, P_GAMMA);
    in.level1 = param(readout, kGammaLevel1);
    in.level2 = param(readout, kGammaLevel);
    for (uint32_t i = 0; i < 9; ++i)
        in.wb[i] = std::clamp(int32_t(param(readout, P_WB_11 + i)), -kMatrixLimit, kMatrixLimit);
    for (uint32_t i = 0; i < 3; ++i) {
        in.paintGain[i] = std::min(param(readout, kPaintGainR + i), kMaxPaintGain);
        in.paintOffset[i] = std::min(param(readout, kPaintOffsR + i), kMaxPaintOffset);
    }
    in.lutMode = param(readout, P_LUT);
    for (uint32_t j = 0; j < 3; ++j)
        in.lutPoints[j] = param(readout, P_LUT_POINTS1 + j);
    if (in.lutMode == 1)
        in.lut = lut; // other modes never look at it: a new upload keeps their tables
    in.colour = config.color != 0;
    in.paint = config.paint != 0;
    in.sensorDepth = config.depth;
    return in;
}

Developer::Developer(const DevelopInputs& inputs, uint32_t depth)
    : m_inputs(inputs), m_depth(depth)
{
    m_channels = depth > 16 ? 3 : 1;
    m_channelDepth = std::clamp(depth / m_channels, 1u, 16u);
    m_identity = inputs.neutral();
    if (m_identity)
        return;
    const DevelopInputs& in = m_inputs;
    const uint32_t top = (1u << m_channelDepth) - 1;
    const size_t entries = size_t(top) + 1;

    // Sensor gain: half-steps of 6 dB; an image shallower than the sensor
    // shows the bits its window picks (a lower window is a brighter picture);
    // clipped at full scale.
    const uint32_t window = std::min(in.window, in.sensorDepth > m_channelDepth
                                                    ? in.sensorDepth - m_channelDepth : 0u);
    const double gain = std::pow(2.0, std::min(in.gain, 4u) / 2.0) * double(1u << window);
    for (uint32_t c = 0; c < m_channels; ++c) {
        m_pre[c].resize(entries);
        for (uint32_t v = 0; v <= top; ++v)
            m_pre[c][v] = uint32_t(std::min<double>(top, std::lround(v * gain)));
    }

    // The white-balance matrix (rows R, G, B), the hue turn about the grey
    // axis and the saturation about the luma, in the samples' order blue,
    // green, red.
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const bool colourSteps = m_channels == 3 && in.colour;
    if (colourSteps) {
        double wb[3][3], turn[3][3], sat[3][3], turned[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                wb[i][j] = in.wb[size_t((2 - i) * 3 + (2 - j))] / 65536.0;
        // Hue h turns colours by h - 180 degrees, red towards green; in blue,
        // green, red order that is the turn the other way round.
        const double angle = (double(std::min(in.hue, 360u)) - 180.0) * M_PI / 180.0;
        const double c = std::cos(angle), s3 = std::sin(angle) / std::sqrt(3.0);
        const double o = (1.0 - c) / 3.0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                turn[i][j] = i == j ? c + o : ((j - i + 3) % 3 == 1 ? o + s3 : o - s3);
        const double s = in.saturation / 10.0;
        const double luma[3] = {0.114, 0.587, 0.299};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                sat[i][j] = (i == j ? s : 0.0) + (1.0 - s) * luma[j];
        auto multiply = [](const double a[3][3], const double b[3][3], double out[3][3]) {
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
        };
        multiply(turn, wb, turned);
        multiply(sat, turned, m);
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            m_matrix[size_t(i * 3 + j)] = std::llround(m[i][j] * 16384.0);
            if (i != j && m_matrix[size_t(i * 3 + j)] != 0)
                m_mixes = true;
        }
    if (m_channels == 1)
        m_mixes = false;
    // Whether every row's sum, and its rounding, stays inside 32 bits. The
    // held controls keep each entry far below 2^40 and top below 2^16, so the
    // reach is exact in 64 bits.
    for (int i = 0; i < 3; ++i) {
        int64_t reach = 8192;
        for (int j = 0; j < 3; ++j)
            reach += int64_t(std::llabs(m_matrix[size_t(i * 3 + j)])) * int64_t(top);
        m_narrowSums = m_narrowSums && reach < (int64_t(1) << 31);
    }

    // After the matrix: paint, brightness, contrast, clipping, gamma, table.
    const bool gammaOn = gammaTenths(in.gamma1) != 10 || gammaTenths(in.gamma2) != 10;
    const GammaKnee gamma(in, top + 1);
    const bool lutOn = lutActive(in);
    const bool userTable = lutOn && in.lutMode == 1;
    const PointCurve points = pointCurve(in.lutPoints);
    // The camera's own tables run over the sensor's codes (at most 12 bits).
    const std::vector<uint16_t> own = lutOn && ownTable(in.lutMode)
        ? ownTableOf(in.lutMode, 1u << std::clamp(in.sensorDepth, 1u, 12u))
        : std::vector<uint16_t>();
    const std::vector<uint16_t>* table = userTable ? in.lut.get() : own.empty() ? nullptr : &own;
    const double tableTop = userTable ? double((1u << tableBits(*in.lut)) - 1)
                                      : table ? double(table->size() - 1) : 1.0;
    for (uint32_t c = 0; c < m_channels; ++c) {
        // Paint words are R, G, B; the samples are B, G, R.
        const bool painted = colourSteps && in.paint;
        const double paintGain = painted ? in.paintGain[2 - c] / 100.0 : 1.0;
        const double pedestal = painted ? (double(in.paintOffset[2 - c]) - 250.0) / 1000.0 : 0.0;
        const double black = (double(in.brightness) - 25.0) / 100.0;
        const double contrast = in.contrast / 10.0;
        m_post[c].resize(entries);
        for (uint32_t v = 0; v <= top; ++v) {
            double z = double(v) / top;
            z = z * paintGain + pedestal + black;
            z = std::clamp(0.5 + (z - 0.5) * contrast, 0.0, 1.0);
            if (gammaOn)
                z = gamma(v, z);
            if (table) {
                const std::vector<uint16_t>& t = *table;
                const size_t i = size_t(std::lround(z * double(t.size() - 1)));
                z = std::min(1.0, t[i] / tableTop);
            } else if (lutOn) {
                z = points(z);
            }
            m_post[c][v] = uint16_t(std::lround(std::clamp(z, 0.0, 1.0) * top));
        }
    }
    if (!m_mixes) {
        for (uint32_t c = 0; c < m_channels; ++c) {
            const int64_t k = m_matrix[size_t(c * 4)];
            m_fused[c].resize(entries);
            for (uint32_t v = 0; v <= top; ++v) {
                const int64_t y = k * m_pre[c][v];
                const uint32_t at = y <= 0 ? 0 : uint32_t(std::min<int64_t>(top, (y + 8192) >> 14));
                m_fused[c][v] = m_post[c][at];
            }
        }
    }
}

namespace {

// Samples of one byte, or of two in little-endian order (the delivered
// layout, and the order of every host we run on); memcpy keeps a caller's
// odd buffer address harmless and compiles to a plain load.
struct Narrow
{
    static constexpr size_t kBytes = 1;
    static uint32_t get(const uint8_t* p) { return *p; }
    static void put(uint8_t* p, uint32_t v) { *p = uint8_t(v); }
};
struct Wide
{
    static constexpr size_t kBytes = 2;
    static uint32_t get(const uint8_t* p)
    {
        uint16_t v;
        memcpy(&v, p, 2);
        return v;
    }
    static void put(uint8_t* p, uint32_t v)
    {
        const uint16_t s = uint16_t(v);
        memcpy(p, &s, 2);
    }
};

// Values above top never come from the renderer, but are held to the
// tables' range all the same.
template <typename S>
void fusedRow(uint8_t* p, uint32_t pixels, uint32_t channels,
              const std::vector<uint16_t>* tables, uint32_t top)
{
    if (channels == 1) {
        const uint16_t* t = tables[0].data();
        for (uint32_t x = 0; x < pixels; ++x, p += S::kBytes)
            S::put(p, t[std::min(S::get(p), top)]);
        return;
    }
    const uint16_t *t0 = tables[0].data(), *t1 = tables[1].data(), *t2 = tables[2].data();
    for (uint32_t x = 0; x < pixels; ++x, p += 3 * S::kBytes) {
        S::put(p, t0[std::min(S::get(p), top)]);
        S::put(p + S::kBytes, t1[std::min(S::get(p + S::kBytes), top)]);
        S::put(p + 2 * S::kBytes, t2[std::min(S::get(p + 2 * S::kBytes), top)]);
    }
}

// The matrix in 2.14 fixed point; Int is int32_t where no sum can overflow
// it (the Developer checks), else int64_t.
template <typename S, typename Int>
void mixedRow(uint8_t* p, uint32_t pixels, const std::vector<uint32_t>* pre,
              const std::array<int64_t, 9>& matrix, const std::vector<uint16_t>* post,
              uint32_t top)
{
    Int m[9];
    for (size_t i = 0; i < 9; ++i)
        m[i] = Int(matrix[i]);
    const uint16_t *o0 = post[0].data(), *o1 = post[1].data(), *o2 = post[2].data();
    const Int high = Int(top);
    auto out = [high](Int v) -> uint32_t {
        return v <= 0 ? 0u : uint32_t(std::min<Int>(high, Int((v + 8192) >> 14)));
    };
    for (uint32_t x = 0; x < pixels; ++x, p += 3 * S::kBytes) {
        const Int in0 = Int(pre[0][std::min(S::get(p), top)]);
        const Int in1 = Int(pre[1][std::min(S::get(p + S::kBytes), top)]);
        const Int in2 = Int(pre[2][std::min(S::get(p + 2 * S::kBytes), top)]);
        S::put(p, o0[out(m[0] * in0 + m[1] * in1 + m[2] * in2)]);
        S::put(p + S::kBytes, o1[out(m[3] * in0 + m[4] * in1 + m[5] * in2)]);
        S::put(p + 2 * S::kBytes, o2[out(m[6] * in0 + m[7] * in1 + m[8] * in2)]);
    }
}

template <typename S>
void developRows(uint8_t* image, uint32_t w, uint32_t h, uint32_t channels, bool mixes,
                 bool narrowSums, const std::vector<uint16_t>* fused, const std::vector<uint32_t>* pre,
                 const std::array<int64_t, 9>& matrix, const std::vector<uint16_t>* post,
                 uint32_t top)
{
    const uint32_t stampPixels = std::min(w, (kStampSamples + channels - 1) / channels);
    for (uint32_t y = 0; y < h; ++y) {
        const uint32_t from = y == 0 ? stampPixels : 0;
        uint8_t* p = image + (size_t(y) * w + from) * channels * S::kBytes;
        if (mixes && narrowSums)
            mixedRow<S, int32_t>(p, w - from, pre, matrix, post, top);
        else if (mixes)
            mixedRow<S, int64_t>(p, w - from, pre, matrix, post, top);
        else
            fusedRow<S>(p, w - from, channels, fused, top);
    }
}

} // namespace

void Developer::apply(uint8_t* image, uint32_t w, uint32_t h) const
{
    if (m_identity || w == 0 || h == 0)
        return;
    const uint32_t top = (1u << m_channelDepth) - 1;
    if (m_channelDepth > 8)
        developRows<Wide>(image, w, h, m_channels, m_mixes, m_narrowSums, m_fused, m_pre,
                          m_matrix, m_post, top);
    else
        developRows<Narrow>(image, w, h, m_channels, m_mixes, m_narrowSums, m_fused, m_pre,
                            m_matrix, m_post, top);
}

std::shared_ptr<const Developer> developerFor(const Device& d, const uint8_t* exposure,
                                              uint32_t depth, DevelopStage stage)
{
    DevelopInputs in = developInputs(d.active, exposure ? exposure : d.active, d.config, d.lut);
    // The bit window picks among the sensor's bits only for shallower images.
    const uint32_t channelDepth = depth > 16 ? depth / 3 : depth;
    if (channelDepth >= in.sensorDepth)
        in.window = 0;
    // A recording on disk develops with the paint its block carries.
    if (d.isRaw)
        in.paint = in.paintGain[0] || in.paintGain[1] || in.paintGain[2];
    if (stage == DevelopStage::Sensor) {
        DevelopInputs sensor;
        sensor.gain = in.gain;
        sensor.window = in.window;
        sensor.colour = in.colour;
        sensor.paint = in.paint;
        sensor.sensorDepth = in.sensorDepth;
        in = sensor;
    } else if (stage == DevelopStage::ReadOut) {
        in.gain = 0;
        in.window = 0;
    }
    if (in.neutral())
        return nullptr;
    if (!d.developer || d.developer->depth() != depth || d.developer->inputs() != in)
        d.developer = std::make_shared<const Developer>(in, depth);
    return d.developer;
}

} // namespace fenwarp
