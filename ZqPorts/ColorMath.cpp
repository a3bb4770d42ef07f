/*
 * Turns picture settings into the tables a camera's colour stage works with: tone curves, colour
 * matrices and noise thresholds. The Mat4 functions append one step at a time to a matrix the
 * caller has already initialised, and the finished hue/saturation matrix is read out as 16.16
 * words or, transposed, as doubles. The three builders of curve and matrix shape their tones
 * through the same ToneShape but differ in where gain, user table and matrix layout come in. Hue
 * 180, saturation 10, brightness 25, contrast 10 and a gamma half of 10 or 0 are the neutral
 * settings. No state is kept between calls.
 */
#include "ColorMath.h"

#include "CameraModels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr float kWr = 0.3086f, kWg = 0.6094f, kWb = 0.0820f;

// m = m x n
void append(Mat4 m, const Mat4 n)
{
    // matMultiply forms b x a, so the new step goes in as a to land on the right of m. Writing
    // into m works because the product is built in a temporary first.
    matMultiply(n, m, m);
}

// A value shifted left, or right for a negative shift (a 16-bit table on a
// 12-bit curve).
uint32_t shifted(uint32_t v, int shift)
{
    // The limits keep the shift count below the 32 bits of the word, and a 16-bit value moved left
    // by at most 16 still fits.
    return shift >= 0 ? (v << std::min(shift, 16)) : (v >> std::min(-shift, 31));
}

// Indices 0, 4 and 8 are the diagonal, where 65536 is 1.0 in 16.16.
bool isIdentityFixed(const int32_t m[9])
{
    for (int i = 0; i < 9; ++i)
        if (m[i] != ((i % 4 == 0) ? 65536 : 0)) return false;
    return true;
}

// The builders treat an all-zero matrix as no matrix at all, the same as identity.
bool isZero(const int32_t m[9])
{
    return std::all_of(m, m + 9, [](int32_t v) { return v == 0; });
}

int clampOutBits(int outBits)
{
    // The 12-bit ceiling ties the loops to kToneCurveSize: 1 << 12 is 4096, so an entry index
    // can't leave the curve.
    return std::clamp(outBits, 1, 12);
}

// The curve of one tone value: brightness and contrast, the gain factor
// above black, and the gamma of the knee section the entry falls in.
struct ToneShape
{
    double offset, slope, g1, g2;
    int k1, k2;
    double maxValue;

    double at(int i, double gainFactor) const
    {
        // At or below zero the line is returned as it is, which keeps negative bases out of pow;
        // clampTrunc later turns them into 0.
        double v = i * slope + offset;
        if (v > 0) {
            v *= gainFactor;
            // The exponent blends linearly from g1 at k1 to g2 at k2. The division is reached only
            // for k1 <= i < k2, so equal or swapped knee points cannot divide by zero.
            double gamma =
                i < k1 ? g1 : (i >= k2 ? g2 : g1 + (g2 - g1) * (i - k1) / double(k2 - k1));
            if (gamma != 1.0) v = maxValue * std::pow(v / maxValue, 1.0 / gamma);
        }
        return v;
    }
};

// A gamma half of 0 counts as unset and reads as 10, which is gamma 1.0 in tenths.
uint32_t halfOrTen(uint32_t v)
{
    return v ? v : 10;
}

// Scales the settings to a curve of n entries. Each brightness step away from 25 moves the line by
// 0.2 % of n: 35 with n = 256 gives 10 * 0.002 * 256 = 5.12. The high halves of gamma and knee
// belong to the lower section, the low halves to the upper one.
ToneShape toneShape(int n, int brightness, int contrast, uint32_t gamma, uint32_t knee)
{
    ToneShape t;
    t.offset = (brightness - 25) * 0.002 * n;
    t.slope = contrast * 0.1;
    t.g1 = halfOrTen(gamma >> 16) * 0.1;
    t.g2 = halfOrTen(gamma & 0xFFFF) * 0.1;
    // Knee points are in 1024ths of the range, so 512 with n = 4096 gives entry 2048. The product
    // is taken in 64 bits because a 16-bit half times 4096 can pass the int range.
    t.k1 = static_cast<int>(int64_t(n) * (knee >> 16) / 1024);
    t.k2 = static_cast<int>(int64_t(n) * (knee & 0xFFFF) / 1024);
    t.maxValue = n - 1;
    return t;
}

int clampTrunc(double v, int maxValue)
{
    // Written as a negated test so that NaN also ends up as 0. Both limits are checked before the
    // cast, since converting an out-of-range double to int is undefined.
    if (!(v >= 0)) return 0;
    if (v > maxValue) return maxValue;
    return static_cast<int>(v);
}

} // namespace

void matIdentity(Mat4 m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = r == c ? 1.0f : 0.0f;
}

void matMultiply(const Mat4 a, const Mat4 b, Mat4 out)
{
    // The temporary lets out be the same matrix as a or b; append depends on that.
    float t[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t[r][c] = b[r][0] * a[0][c] + b[r][1] * a[1][c] + b[r][2] * a[2][c] + b[r][3] * a[3][c];
    std::memcpy(out, t, sizeof t);
}

void matScale(Mat4 m, float r, float g, float b)
{
    Mat4 n;
    matIdentity(n);
    n[0][0] = r;
    n[1][1] = g;
    n[2][2] = b;
    append(m, n);
}

// Blends each channel with the luminance: s = 1 gives identity, s = 0 gives all three channels the
// same weighted sum. The weights add up to 1, so every column sums to t + s = 1 and greys stay
// unchanged.
void matSaturate(Mat4 m, float s)
{
    const float t = 1.0f - s;
    Mat4 n;
    matIdentity(n);
    const float w[3] = {kWr, kWg, kWb};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            n[r][c] = t * w[r] + (r == c ? s : 0.0f);
    append(m, n);
}

namespace {
// Rotation in the plane of axes i and j (i towards j), as the colour
// transforms use it: sine s and cosine c of the angle.
void rotatePlane(Mat4 m, int i, int j, float s, float c)
{
    Mat4 n;
    matIdentity(n);
    // With row vectors this gives i' = c * i - s * j and j' = s * i + c * j. Passing -s with the
    // same c undoes the step.
    n[i][i] = c;
    n[i][j] = s;
    n[j][i] = -s;
    n[j][j] = c;
    append(m, n);
}
} // namespace

void matRotateX(Mat4 m, float s, float c)
{
    rotatePlane(m, 1, 2, s, c);
}

void matRotateY(Mat4 m, float s, float c)
{
    // The axes go in as z, x rather than x, z; swapping them would reverse the sense of the
    // rotation.
    rotatePlane(m, 2, 0, s, c);
}

void matRotateZ(Mat4 m, float s, float c)
{
    rotatePlane(m, 0, 1, s, c);
}

// Adds dx * x + dy * y to z and leaves x and y alone, so the negated pair undoes it.
void matShearZ(Mat4 m, float dx, float dy)
{
    Mat4 n;
    matIdentity(n);
    n[0][2] = dx;
    n[1][2] = dy;
    append(m, n);
}

void matHueRotateSimple(Mat4 m, float degrees)
{
    const float invSqrt2 = 1.0f / std::sqrt(2.0f);
    const float invSqrt3 = 1.0f / std::sqrt(3.0f);
    const float sqrt2over3 = std::sqrt(2.0f) / std::sqrt(3.0f);
    const float a = degrees * 3.1415926f / 180.0f;
    // These two turns carry the grey diagonal onto the z axis: (1, 1, 1) becomes (0, 0, sqrt 3).
    // Turning about z then moves hue and leaves greys fixed. The last two calls undo the first
    // two, so they must run in reverse order with negated sines.
    matRotateX(m, invSqrt2, invSqrt2);
    matRotateY(m, -invSqrt3, sqrt2over3);
    matRotateZ(m, std::sin(a), std::cos(a));
    matRotateY(m, invSqrt3, sqrt2over3);
    matRotateX(m, -invSqrt2, invSqrt2);
}

void matHueRotate(Mat4 m, float degrees)
{
    const float invSqrt2 = 1.0f / std::sqrt(2.0f);
    const float invSqrt3 = 1.0f / std::sqrt(3.0f);
    const float sqrt2over3 = std::sqrt(2.0f) / std::sqrt(3.0f);
    const float a = degrees * 3.1415926f / 180.0f;
    matRotateX(m, invSqrt2, invSqrt2);
    matRotateY(m, -invSqrt3, sqrt2over3);
    float lx, ly, lz;
    // Finds where the luminance weights land after the two turns, with whatever m already held
    // included. Starting from identity, the shear by lx / lz and ly / lz makes z proportional to
    // luminance, which the turn about z cannot change. The opposite shear has to come before the
    // turns are undone.
    matTransformPoint(m, kWr, kWg, kWb, &lx, &ly, &lz);
    const float zsx = lx / lz, zsy = ly / lz;
    matShearZ(m, zsx, zsy);
    matRotateZ(m, std::sin(a), std::cos(a));
    matShearZ(m, -zsx, -zsy);
    matRotateY(m, invSqrt3, sqrt2over3);
    matRotateX(m, -invSqrt2, invSqrt2);
}

void matTransformPoint(const Mat4 m, float x, float y, float z, float* ox, float* oy, float* oz)
{
    *ox = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
    *oy = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
    *oz = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
}

void matToFixed(const Mat4 m, int32_t out[16])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // The cast truncates towards zero, so 1.5 becomes 98304. As a float the upper limit
            // below rounds to 2^31, so the test catches each value too big for the cast; NaN
            // becomes 0.
            const float v = m[r][c] * 65536.0f;
            // Beyond the 16.16 range the word saturates rather than wrapping.
            out[4 * r + c] = !(v == v)             ? 0
                             : v >= 2147483647.0f  ? std::numeric_limits<int32_t>::max()
                             : v <= -2147483648.0f ? std::numeric_limits<int32_t>::min()
                                                   : static_cast<int32_t>(v);
        }
}

void matApplyFixed(const int32_t m[16], int* r, int* g, int* b)
{
    // The inputs are copied and all three results computed before any is stored, as each channel
    // needs the old r, g and b. 64 bits hold the sums of products. The fourth row of m is not
    // added, so a translation has no effect here.
    const int64_t ir = *r, ig = *g, ib = *b;
    auto channel = [&](int c) {
        int64_t v = (ir * m[c] + ig * m[4 + c] + ib * m[8 + c]) / 65536;
        return static_cast<int>(std::clamp<int64_t>(v, 0, 255));
    };
    const int nr = channel(0), ng = channel(1), nb = channel(2);
    *r = nr;
    *g = ng;
    *b = nb;
}

namespace {
void hueSaturation(Mat4 h, float hueDegrees, float saturation)
{
    matIdentity(h);
    matScale(h, 1.0f, 1.0f, 1.0f);
    matSaturate(h, saturation);
    // Saturation comes before the hue turn; with saturation 1 and 0 degrees the product is
    // identity up to float rounding.
    matHueRotateSimple(h, hueDegrees);
}
} // namespace

void hueSaturationFixed(int32_t out[16], float hueDegrees, float saturation)
{
    Mat4 h;
    hueSaturation(h, hueDegrees, saturation);
    matToFixed(h, out);
}

void hueSaturationMatrix3(double out[9], float hueDegrees, float saturation)
{
    Mat4 h;
    hueSaturation(h, hueDegrees, saturation);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[3 * r + c] = h[c][r];
}

void multiplyMatrix3(const double a[9], const double b[9], double out[9])
{
    double t[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t[3 * r + c] = a[3 * r] * b[c] + a[3 * r + 1] * b[3 + c] + a[3 * r + 2] * b[6 + c];
    std::memcpy(out, t, sizeof t);
}

void paintOffsets(const PaintSettings& paint, double out[3])
{
    // 250 maps to 0 and 500 to 0.25, in thousandths of full scale around the neutral point.
    for (int i = 0; i < 3; ++i)
        out[i] = (int(paint.offset[i]) - 250) / 1000.0;
}

void applyPaintGains(double p[9], const PaintSettings& paint)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p[3 * r + c] *= paint.gain[r] / 100.0;
    double least = 0;
    for (int r = 0; r < 3; ++r) {
        double sum = p[3 * r] + p[3 * r + 1] + p[3 * r + 2];
        // The first row seeds the minimum. After the division the row with the least sum adds up
        // to 1: identity with gains 50, 100, 100 has sums 0.5, 1, 1 and ends with the diagonal 1,
        // 2, 2. A least sum of 0 skips the division.
        if (r == 0 || sum < least) least = sum;
    }
    if (least != 0)
        for (int i = 0; i < 9; ++i)
            p[i] /= least;
}

void computeColorTransform(int outBits, int depth, int gainMode, int gain, uint32_t gamma,
                           uint32_t knee, int brightness, int contrast, int hue, int saturation,
                           const int32_t matrix[9], const uint16_t userTable[kToneCurveSize],
                           int useUserTable, double out[12], const PaintSettings* paint,
                           uint16_t curve[kToneCurveSize])
{
    // Identity matrix, zero offsets and a straight curve are written first, so each early return
    // leaves complete outputs. Curve entries above maxValue keep these values.
    for (int i = 0; i < 12; ++i)
        out[i] = 0;
    out[0] = out[4] = out[8] = 1.0;
    for (int i = 0; i < kToneCurveSize; ++i)
        curve[i] = static_cast<uint16_t>(i);
    const PaintSettings neutral = {{100, 100, 100}, {250, 250, 250}};
    const PaintSettings& pt = paint ? *paint : neutral;
    const uint32_t g1 = halfOrTen(gamma >> 16), g2 = halfOrTen(gamma & 0xFFFF);
    const bool colour = depth >= 24;
    const bool toneNeutral = g1 == 10 && g2 == 10 && brightness == 25 && contrast == 10 &&
                             gain == 0 && gainMode == 0 && useUserTable == 0;
    bool matrixOn = false, paintOn = false, matrixStep = false;
    int shift;
    if (colour) {
        matrixOn = !isIdentityFixed(matrix) && !isZero(matrix);
        paintOn = !(pt.gain[0] == 100 && pt.gain[1] == 100 && pt.gain[2] == 100);
        if (toneNeutral && hue == 180 && saturation == 10 && !matrixOn && !paintOn) return;
        // Aligns user table values with 12 bits per channel: depth 24 has 8 bits per channel and
        // shifts left by 4, depth 30 by 2. Below 24 the depth is that of a single channel.
        shift = 12 - depth / 3;
        paintOffsets(pt, out + 9);
        matrixStep = hue != 180 || saturation != 10 || matrixOn || paintOn;
    } else {
        if (toneNeutral) return;
        shift = 12 - depth;
    }

    const int n = 1 << clampOutBits(outBits);
    const int maxValue = n - 1;
    const ToneShape tone = toneShape(n, brightness, contrast, gamma, knee);
    double f = 1.0;
    // Above 100 the gain is a percentage, 150 giving 1.5; 1 to 3 pick fixed steps, and other
    // values leave 1.0. gainMode multiplies on top, so gain 2 with mode 2 gives 8.
    if (gain > 100)
        f = gain / 100.0;
    else if (gain == 3)
        f = 2.82;
    else if (gain == 2)
        f = 2.0;
    else if (gain == 1)
        f = 1.41;
    if (gainMode == 2)
        f *= 4;
    else if (gainMode == 1)
        f *= 2;
    for (int i = 0; i <= maxValue; ++i) {
        // Gain goes in before gamma here. The clamped result doubles as the user table index, so
        // it has to be limited before the lookup.
        int c = clampTrunc(tone.at(i, f), maxValue);
        if (useUserTable && userTable)
            c = static_cast<int>(std::min<uint32_t>(maxValue, shifted(userTable[c], shift)));
        curve[i] = static_cast<uint16_t>(c);
    }

    if (!matrixStep) return;
    if (!matrixOn && !paintOn) {
        hueSaturationMatrix3(out, float(hue - 180), saturation / 10.0f);
        return;
    }
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (hue != 180 || saturation != 10)
        hueSaturationMatrix3(m, float(hue - 180), saturation / 10.0f);
    double p[9];
    for (int i = 0; i < 9; ++i)
        p[i] = matrix[i] / 65536.0;
    if (paintOn) applyPaintGains(p, pt);
    // In column-vector form the right factor acts first: camera matrix and paint gains, then hue
    // and saturation.
    multiplyMatrix3(m, p, out);
}

void buildCcmcMatrixAndLut(int outBits, int depth, const int32_t matrixByColumns[9], uint32_t gamma,
                           uint32_t knee, int brightness, int contrast, int hue, int saturation,
                           uint32_t gainWord, uint32_t shiftWord, int userTableFlag,
                           const uint16_t userTable[kToneCurveSize], int32_t q[9],
                           uint16_t curve[kToneCurveSize], uint32_t model)
{
    const uint32_t g1 = halfOrTen(gamma >> 16), g2 = halfOrTen(gamma & 0xFFFF);
    bool isDefault = g1 == 10 && g2 == 10 && brightness == 25 && contrast == 10;
    bool matrixOn = false, hsOn = false;
    int32_t h[16];
    int baseShift;
    if (depth < 17) {
        // 9 bits per channel is counted as 10, so depth 9 and depth 27 use the same shift as 10
        // and 30.
        const int channelDepth = depth == 9 ? 10 : depth;
        baseShift = clampOutBits(outBits) - channelDepth;
    } else {
        const int channelDepth = depth / 3 == 9 ? 10 : depth / 3;
        matrixOn = !isIdentityFixed(matrixByColumns) && !isZero(matrixByColumns);
        isDefault = isDefault && hue == 180 && saturation == 10 && !matrixOn;
        // A camera matrix alone also sets hsOn, since the combined product below reads h. Where
        // hsOn stays false, h is left unfilled and must not be read.
        hsOn = hue != 180 || saturation != 10 || matrixOn;
        if (hsOn) hueSaturationFixed(h, float(hue - 180), saturation / 10.0f);
        baseShift = clampOutBits(outBits) - channelDepth;
    }

    for (int i = 0; i < 9; ++i)
        q[i] = (i % 4 == 0) ? 65536 : 0;
    for (int i = 0; i < kToneCurveSize; ++i)
        curve[i] = static_cast<uint16_t>(i);
    if (isDefault && gainWord == 0 && shiftWord == 0 && userTableFlag == 0) return;

    // Gain as a factor in 1024ths: 1448 is about 1.41 and 2048 is 2. Bit 8 of gainWord multiplies
    // by a further 1228 or 1448 over 1024, so 2048 can become 2896.
    uint32_t g;
    switch (gainWord & 0xFF) {
    case 1:
        g = 1448;
        break;
    case 2:
        g = 2048;
        break;
    case 3:
        g = 2896;
        break;
    case 4:
        g = 4096;
        break;
    default:
        g = 1024;
        break;
    }
    if (gainWord & 0x100) {
        g = (g * (cameramodels::takesTimeCode(model) ? 1228u : 1448u)) >> 10;
    }
    const bool withTable = userTableFlag && userTable;
    // Without a user table shiftWord is the shift itself. With one, the shift aligns the table's
    // depth to outBits and only 1 or 2 adds to it: outBits 12, depth 24 and shiftWord 2 give 4 + 2
    // = 6.
    int s = static_cast<int>(shiftWord);
    if (withTable)
        s = (shiftWord == 1 || shiftWord == 2) ? baseShift + static_cast<int>(shiftWord)
                                               : baseShift;

    const int n = 1 << clampOutBits(outBits);
    const int maxValue = n - 1;
    const ToneShape tone = toneShape(n, brightness, contrast, gamma, knee);
    for (int i = 0; i <= maxValue; ++i) {
        uint32_t w = static_cast<uint32_t>(clampTrunc(tone.at(i, 1.0), maxValue));
        // Unlike computeColorTransform, gain is applied after gamma, in integers. The limit to
        // maxValue must precede the table lookup, as w is the index.
        if (g > 1024) w = std::min<uint32_t>(maxValue, (g * w) >> 10);
        const uint32_t u = withTable ? userTable[w] : w;
        curve[i] = static_cast<uint16_t>(std::min<uint32_t>(maxValue, shifted(u, s)));
    }

    if (isDefault || !hsOn) return;
    if (!matrixOn) {
        for (int j = 0; j < 3; ++j)
            for (int r = 0; r < 3; ++r)
                q[3 * j + r] = h[4 * r + j];
        return;
    }
    double p[9], hd[9], r[9];
    for (int i = 0; i < 9; ++i)
        p[i] = matrixByColumns[i] / 65536.0;
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c)
            hd[3 * row + c] = h[4 * row + c] / 65536.0;
    // Both factors are in row-vector form, so the camera matrix on the left acts first, then hue
    // and saturation.
    multiplyMatrix3(p, hd, r);
    if (hue != 180 || saturation != 10) {
        double least = 0;
        for (int c = 0; c < 3; ++c) {
            // Output channels are columns here, so the sums run down them. Only a changed hue or
            // saturation triggers this scaling; a camera matrix by itself keeps its own gain.
            double sum = r[c] + r[3 + c] + r[6 + c];
            if (c == 0 || sum < least) least = sum;
        }
        if (least != 0)
            for (double& v : r)
                v /= least;
    }
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c) {
            // Transposes back to one output channel per row and limits the value before the cast.
            const double v = r[3 * c + row] * 65536.0;
            q[3 * row + c] = static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
        }
}

void buildLegacyColorBlock(int brightness, int contrast, uint32_t gamma, uint32_t knee, int hue,
                           int saturation, int32_t matrix[9], uint8_t curve[256])
{
    const uint32_t g1 = halfOrTen(gamma >> 16), g2 = halfOrTen(gamma & 0xFFFF);
    if (brightness == 25 && contrast == 10 && g1 == 10 && g2 == 10) {
        for (int i = 0; i < 256; ++i)
            curve[i] = static_cast<uint8_t>(i);
    } else {
        const ToneShape tone = toneShape(256, brightness, contrast, gamma, knee);
        for (int i = 0; i < 256; ++i)
            curve[i] = static_cast<uint8_t>(clampTrunc(tone.at(i, 1.0), 255));
    }
    // Writes an exact identity, which turning there and back in floats need not give. Otherwise
    // the matrix keeps the row-vector layout of h and is not transposed as in the other builders.
    if (hue == 180 && saturation == 10) {
        for (int i = 0; i < 9; ++i)
            matrix[i] = (i % 4 == 0) ? 65536 : 0;
        return;
    }
    int32_t h[16];
    hueSaturationFixed(h, float(hue - 180), saturation / 10.0f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            matrix[3 * i + j] = h[4 * i + j];
}

void noiseThresholds(float strength, bool squared, uint8_t out[15])
{
    const float scale = squared ? strength * strength : strength;
    for (int j = 0; j < 15; ++j) {
        // The ratio runs from 1/16 to 15/16, so the logarithm is finite and negative, and the
        // roots fall as j grows. Strength 10 squared gives sqrt(277.3), stored as 16, at j = 0 and
        // sqrt(6.45), stored as 2, at j = 14. The upper bound keeps the 64-bit cast defined.
        const float v = std::sqrt(-scale * std::log((j + 1) / 16.0f));
        // Only the low byte travels; a negative strength gives no root.
        out[j] =
            (v >= 0 && v < 9.2e18f) ? static_cast<uint8_t>(static_cast<uint64_t>(v) & 0xFF) : 0;
    }
}
