#include "SimDevelop.h"

#include "SimSettings.h"
#include "SimState.h"

#include <algorithm>
#include <cmath>

namespace fenwarp {

namespace {

enum : uint32_t {
    kBrightness = 56, kContrast = 57, kHue = 58, kSaturation = 59, kGammaLevel = 123,
    kGammaLevel1 = 125, kPaintGainR = 143, kPaintOffsR = 146
};

// Samples of row 0 that carry the frame's identity.
constexpr uint32_t kStampSamples = 12;
// Steps of the gamma curve; values between them are interpolated.
constexpr int kGammaSteps = 4096;

uint32_t gammaTenths(uint32_t g) { return g ? g : 10; }

// The two-part gamma: exponent 10 / gamma1 below level1, 10 / gamma2 from
// level2 on, and between the levels a slope that moves linearly from the one
// curve's to the other's. Built from the slopes, so the curve rises wherever
// both do, and scaled to end at 1.
std::vector<double> gammaCurve(const DevelopInputs& in)
{
    const double e1 = 10.0 / gammaTenths(in.gamma1);
    const double e2 = 10.0 / gammaTenths(in.gamma2);
    const double l1 = std::min(in.level1, 1023u) / 1023.0;
    const double l2 = std::min(in.level2, 1023u) / 1023.0;
    std::vector<double> curve(kGammaSteps + 1, 0.0);
    double previous1 = 0.0, previous2 = 0.0, sum = 0.0;
    for (int i = 1; i <= kGammaSteps; ++i) {
        const double x = double(i) / kGammaSteps;
        const double f1 = std::pow(x, e1), f2 = std::pow(x, e2);
        const double mid = (i - 0.5) / kGammaSteps;
        double t;
        if (mid < l1)
            t = 0.0;
        else if (mid >= l2 || l2 <= l1)
            t = 1.0;
        else
            t = (mid - l1) / (l2 - l1);
        sum += (1.0 - t) * (f1 - previous1) + t * (f2 - previous2);
        curve[size_t(i)] = sum;
        previous1 = f1;
        previous2 = f2;
    }
    for (double& v : curve)
        v = sum > 0 ? v / sum : 0.0;
    return curve;
}

double interpolate(const std::vector<double>& curve, double z)
{
    const double at = z * kGammaSteps;
    const int i = std::min(int(at), kGammaSteps - 1);
    const double f = at - i;
    return curve[size_t(i)] + f * (curve[size_t(i) + 1] - curve[size_t(i)]);
}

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

bool lutActive(const DevelopInputs& in)
{
    if (in.lutMode == 1)
        return in.lut && !in.lut->empty();
    return in.lutMode >= 2 && in.lutMode <= 11 && pointsSent(in.lutPoints);
}

} // namespace

bool DevelopInputs::operator==(const DevelopInputs& o) const
{
    return gain == o.gain && brightness == o.brightness && contrast == o.contrast &&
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
    return gain == 0 && brightness == 25 && contrast == 10 && gammaNeutral && colourNeutral &&
        paintNeutral && !lutActive(*this);
}

DevelopInputs developInputs(const uint8_t* readout, const uint8_t* exposure,
                            const CameraConfig& config, const LutTable& lut)
{
    DevelopInputs in;
    in.gain = param(exposure, P_GAIN);
    in.brightness = param(readout, kBrightness);
    in.contrast = param(readout, kContrast);
    in.hue = param(readout, kHue);
    in.saturation = param(readout, kSaturation);
    in.gamma1 = param(readout, P_GAMMA1);
    in.gamma2 = param(readout, P_GAMMA);
    in.level1 = param(readout, kGammaLevel1);
    in.level2 = param(readout, kGammaLevel);
    for (uint32_t i = 0; i < 9; ++i)
        in.wb[i] = int32_t(param(readout, P_WB_11 + i));
    for (uint32_t i = 0; i < 3; ++i) {
        in.paintGain[i] = param(readout, kPaintGainR + i);
        in.paintOffset[i] = param(readout, kPaintOffsR + i);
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

    // Sensor gain: half-steps of 6 dB, clipped at full scale.
    const double gain = std::pow(2.0, std::min(in.gain, 4u) / 2.0);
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

    // After the matrix: paint, brightness, contrast, clipping, gamma, table.
    const bool gammaOn = gammaTenths(in.gamma1) != 10 || gammaTenths(in.gamma2) != 10;
    const std::vector<double> gamma = gammaOn ? gammaCurve(in) : std::vector<double>();
    const bool lutOn = lutActive(in);
    const bool userTable = lutOn && in.lutMode == 1;
    const PointCurve points = pointCurve(in.lutPoints);
    const double tableTop = userTable ? double((1u << tableBits(*in.lut)) - 1) : 1.0;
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
                z = interpolate(gamma, z);
            if (userTable) {
                const std::vector<uint16_t>& t = *in.lut;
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

void Developer::apply(uint8_t* image, uint32_t w, uint32_t h) const
{
    if (m_identity || w == 0 || h == 0)
        return;
    const uint32_t ch = m_channels;
    const bool wide = m_channelDepth > 8;
    const uint32_t top = (1u << m_channelDepth) - 1;
    // A wide sample's value sits in a u16 (little-endian on every host we run on).
    auto load = [&](const uint8_t* p) -> uint32_t {
        return wide ? std::min<uint32_t>(top, uint32_t(p[0]) | uint32_t(p[1]) << 8) : p[0];
    };
    auto store = [&](uint8_t* p, uint32_t v) {
        if (wide) {
            p[0] = uint8_t(v);
            p[1] = uint8_t(v >> 8);
        } else {
            p[0] = uint8_t(v);
        }
    };
    const size_t step = wide ? 2 : 1;
    const size_t rowBytes = size_t(w) * ch * step;
    const uint32_t stampPixels = std::min(w, (kStampSamples + ch - 1) / ch);
    for (uint32_t y = 0; y < h; ++y) {
        uint8_t* row = image + size_t(y) * rowBytes;
        const uint32_t from = y == 0 ? stampPixels : 0;
        uint8_t* p = row + size_t(from) * ch * step;
        if (!m_mixes) {
            for (uint32_t x = from; x < w; ++x)
                for (uint32_t c = 0; c < ch; ++c, p += step)
                    store(p, m_fused[c][load(p)]);
            continue;
        }
        for (uint32_t x = from; x < w; ++x, p += 3 * step) {
            int64_t in[3];
            for (uint32_t c = 0; c < 3; ++c)
                in[c] = m_pre[c][load(p + c * step)];
            for (uint32_t c = 0; c < 3; ++c) {
                const int64_t* r = &m_matrix[size_t(c * 3)];
                const int64_t v = r[0] * in[0] + r[1] * in[1] + r[2] * in[2];
                const uint32_t at = v <= 0 ? 0 : uint32_t(std::min<int64_t>(top, (v + 8192) >> 14));
                store(p + c * step, m_post[c][at]);
            }
        }
    }
}

std::shared_ptr<const Developer> developerFor(const Device& d, const uint8_t* exposure,
                                              uint32_t depth)
{
    DevelopInputs in = developInputs(d.active, exposure ? exposure : d.active, d.config, d.lut);
    if (in.neutral())
        return nullptr;
    if (!d.developer || d.developer->depth() != depth || d.developer->inputs() != in)
        d.developer = std::make_shared<const Developer>(in, depth);
    return d.developer;
}

} // namespace fenwarp
