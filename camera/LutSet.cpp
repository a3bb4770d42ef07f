#include "LutSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

const uint32_t kBuiltIn[LutSet::kSlots][LutSet::kWords] = {
    {0, 20, 40, 60, 80, 100, 0, 20, 40, 60, 80, 100}, // None
    {0, 20, 40, 60, 80, 100, 0, 20, 40, 60, 80, 100}, // User LUT
    {0, 16, 32, 56, 74, 100, 0, 16, 38, 70, 88, 100}, // LUT A
    {0, 22, 34, 48, 62, 100, 0, 34, 50, 66, 80, 100}, // LUT B
    {0, 10, 26, 50, 76, 100, 0, 24, 54, 76, 90, 100}, // LUT C
    {0, 20, 44, 64, 84, 100, 0, 12, 31, 50, 85, 100}, // LUT D
    {0, 8, 40, 64, 86, 100, 0, 4, 40, 84, 98, 100},   // LUT E
    {0, 20, 40, 60, 80, 100, 0, 20, 40, 60, 80, 100}, // Gamma 1.4
    {0, 20, 40, 60, 80, 100, 0, 20, 40, 60, 80, 100}, // Gamma 1.8
    {0, 20, 40, 60, 80, 100, 0, 20, 40, 60, 80, 100}, // Gamma 2.0
    {0, 20, 40, 60, 80, 100, 0, 20, 40, 60, 80, 100}, // REC 709
    {0, 20, 40, 60, 80, 100, 0, 20, 40, 60, 80, 100}, // BT 2020
};

int bitsOf(int depth)
{
    return depth >= 24 ? depth / 3 : depth;
}

// v scaled from the input to the output bit count: a right shift, or a left
// one when the output is the wider (never a negative shift count).
int64_t rescale(int64_t v, int s)
{
    return s >= 0 ? (v >> s) : v * (int64_t(1) << -s);
}

void identity(uint16_t* table, int n, int s, int64_t maxOut)
{
    for (int i = 0; i < n; ++i)
        table[i] = uint16_t(std::clamp<int64_t>(rescale(i, s), 0, maxOut));
}

// Natural cubic spline through the curve's points, written over the table the
// way the cameras' own tables are built: the second-to-last segment runs to
// the end of the table and the last one then overwrites its own span, so a
// last point below 100 % leaves the rest on the second-to-last cubic.
void spline(uint16_t* table, const uint32_t* words, int inBits, int n, int s, int64_t maxOut)
{
    // Points the spline can pass through: within 0-100 and x strictly
    // increasing. A point on the column of its predecessor or behind it (the
    // curve editor lets two points meet, and its rounding can put one a step
    // back) is dropped rather than dividing by zero.
    double x[LutSet::kPoints], y[LutSet::kPoints];
    int px[LutSet::kPoints];
    int m = 0;
    for (int k = 0; k < LutSet::kPoints; ++k) {
        const int xi = int(std::min<uint32_t>(words[k], 100));
        const int yi = int(std::min<uint32_t>(words[LutSet::kPoints + k], 100));
        if (m > 0 && xi <= px[m - 1])
            continue;
        px[m] = xi;
        x[m] = xi / 100.0;
        y[m] = yi / 100.0;
        ++m;
    }
    if (m < 2) {
        identity(table, n, s, maxOut);
        return;
    }

    std::vector<double> a(size_t(m) * m, 0.0);
    std::vector<double> M(static_cast<size_t>(m), 0.0);
    std::vector<int> index(static_cast<size_t>(m), 0);
    double h[LutSet::kPoints];
    for (int k = 0; k + 1 < m; ++k)
        h[k] = x[k + 1] - x[k];
    a[0] = 1.0;
    a[size_t(m) * m - 1] = 1.0;
    for (int k = 1; k + 1 < m; ++k) {
        double* row = &a[size_t(k) * m];
        row[k - 1] = h[k - 1];
        row[k] = 2.0 * (h[k - 1] + h[k]);
        row[k + 1] = h[k];
        M[size_t(k)] = 6.0 * ((y[k + 1] - y[k]) / h[k] - (y[k] - y[k - 1]) / h[k - 1]);
    }
    if (!luDecompose(a.data(), m, index.data())) {
        identity(table, n, s, maxOut);
        return;
    }
    luSolve(a.data(), m, index.data(), M.data());

    int p[LutSet::kPoints];
    for (int k = 0; k < m; ++k)
        p[k] = int((int64_t(px[k]) << inBits) / 100);
    const int runsToEnd = std::max(m - 3, 0);
    for (int k = 0; k + 1 < m; ++k) {
        const double ca = (M[size_t(k) + 1] - M[size_t(k)]) / (6.0 * h[k]);
        const double cb = M[size_t(k)] / 2.0;
        const double cc = (y[k + 1] - y[k]) / h[k] - (2.0 * h[k] * M[size_t(k)] + h[k] * M[size_t(k) + 1]) / 6.0;
        const double cd = y[k];
        const int from = k == 0 ? 0 : p[k];
        const int to = k == runsToEnd ? n : std::min(p[k + 1], n);
        for (int i = from; i < to; ++i) {
            const double t = double(i - p[k]) / n;
            const int64_t v = int64_t(n * (((ca * t + cb) * t + cc) * t + cd));
            table[i] = uint16_t(std::clamp<int64_t>(rescale(v, s), 0, maxOut));
        }
    }
}

} // namespace

LutSet::LutSet()
{
    resetCurves();
}

uint32_t* LutSet::curve(int slot)
{
    return slot >= 0 && slot < kSlots ? m_curves[slot] : nullptr;
}

const uint32_t* LutSet::curve(int slot) const
{
    return slot >= 0 && slot < kSlots ? m_curves[slot] : nullptr;
}

void LutSet::resetCurves()
{
    std::memcpy(m_curves, kBuiltIn, sizeof m_curves);
}

int lutEntryCount(int inDepth)
{
    return 1 << std::clamp(bitsOf(inDepth), 1, 12);
}

uint16_t* buildLutTable(LutSet& lut, int slot, int inDepth, int outDepth)
{
    // The table holds 4096 entries: deeper sensors get a table of their top
    // 12 bits. Outputs are 16-bit words, so at most 16 bits.
    const int inBits = std::clamp(bitsOf(inDepth), 1, 12);
    const int outBits = std::clamp(bitsOf(outDepth), 1, 16);
    const int n = 1 << inBits;
    const int64_t maxOut = (int64_t(1) << outBits) - 1;
    const int s = inBits - outBits;
    uint16_t* table = lut.table();

    if (slot == 0) {
        identity(table, n, s, maxOut);
    } else if (slot >= 1 && slot <= 6) {
        spline(table, lut.curve(slot), inBits, n, s, maxOut);
    } else if (slot >= 7 && slot <= 11) {
        if (slot == 11) {
            bt2020Curve(table, n);
        } else {
            static const int endTenths[4] = {14, 18, 20, 22};
            gammaKneeCurve(table, n, 14, endTenths[slot - 7], 0, 48);
        }
        if (s != 0)
            for (int i = 0; i < n; ++i)
                table[i] = uint16_t(std::clamp<int64_t>(rescale(table[i], s), 0, maxOut));
    }
    return table;
}

bool isValidLutCurve(const uint32_t* words)
{
    if (!words)
        return false;
    for (int k = 0; k < LutSet::kPoints; ++k)
        if (words[k] > 100 || words[LutSet::kPoints + k] > 100)
            return false;
    return true;
}

void packLutPoints(const uint32_t* words, uint32_t packed[3])
{
    const uint32_t* x = words;
    const uint32_t* y = words + LutSet::kPoints;
    for (int j = 0; j < 3; ++j)
        packed[j] = (x[2 * j] & 0xFF) | (y[2 * j] & 0xFF) << 8 | (x[2 * j + 1] & 0xFF) << 16
            | (y[2 * j + 1] & 0xFF) << 24;
}

bool luDecompose(double* a, int n, int* index)
{
    // Crout's method; each row is weighed by its largest element so the pivot
    // choice does not depend on how a row happens to be scaled.
    std::vector<double> weight(static_cast<size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j)
            big = std::max(big, std::fabs(a[i * n + j]));
        if (big == 0.0)
            return false;
        weight[size_t(i)] = 1.0 / big;
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = a[i * n + j];
            for (int k = 0; k < i; ++k)
                sum -= a[i * n + k] * a[k * n + j];
            a[i * n + j] = sum;
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i < n; ++i) {
            double sum = a[i * n + j];
            for (int k = 0; k < j; ++k)
                sum -= a[i * n + k] * a[k * n + j];
            a[i * n + j] = sum;
            const double figure = weight[size_t(i)] * std::fabs(sum);
            if (figure >= big) {
                big = figure;
                imax = i;
            }
        }
        if (imax != j) {
            for (int k = 0; k < n; ++k)
                std::swap(a[imax * n + k], a[j * n + k]);
            weight[size_t(imax)] = weight[size_t(j)];
        }
        index[j] = imax;
        if (a[j * n + j] == 0.0)
            return false;
        if (j != n - 1) {
            const double inv = 1.0 / a[j * n + j];
            for (int i = j + 1; i < n; ++i)
                a[i * n + j] *= inv;
        }
    }
    return true;
}

void luSolve(const double* a, int n, const int* index, double* b)
{
    int first = -1;
    for (int i = 0; i < n; ++i) {
        const int ip = index[i];
        double sum = b[ip];
        b[ip] = b[i];
        if (first >= 0) {
            for (int j = first; j < i; ++j)
                sum -= a[i * n + j] * b[j];
        } else if (sum != 0.0) {
            first = i;
        }
        b[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i) {
        double sum = b[i];
        for (int j = i + 1; j < n; ++j)
            sum -= a[i * n + j] * b[j];
        b[i] = sum / a[i * n + i];
    }
}

void gammaKneeCurve(uint16_t* table, int n, int startTenths, int endTenths, int kneeStart,
                    int kneeEnd)
{
    if (n <= 0)
        return;
    const double maxValue = double(n - 1);
    const double gStart = startTenths / 10.0;
    const double gEnd = endTenths / 10.0;
    for (int i = 0; i < n; ++i) {
        double g;
        if (i < kneeStart)
            g = gStart;
        else if (i < kneeEnd)
            g = gStart + double(i - kneeStart) * (gEnd - gStart) / double(kneeEnd - kneeStart);
        else
            g = gEnd;
        double v;
        if (i == 0 || maxValue <= 0.0)
            v = 0.0;
        else if (g == 1.0)
            v = i;
        else
            v = std::pow(i / maxValue, 1.0 / g) * maxValue;
        table[i] = uint16_t(std::clamp(v, 0.0, maxValue));
    }
}

void bt2020Curve(uint16_t* table, int n)
{
    if (n <= 0)
        return;
    const double maxValue = double(n - 1);
    const int threshold = int(0.0181 * maxValue + 0.5);
    for (int i = 0; i < n; ++i) {
        const double v = i < threshold ? 4.5 * i
                                       : (1.0993 * std::pow(i / std::max(maxValue, 1.0), 0.45) - 0.0993) * maxValue;
        table[i] = uint16_t(std::clamp(v, 0.0, maxValue));
    }
}
