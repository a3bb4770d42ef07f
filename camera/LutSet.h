#pragma once

// The look-up-table curves of one camera (twelve slots of six control points,
// in percent of full scale) and the table built from one of them.

#include <cstdint>

class LutSet
{
public:
    static constexpr int kSlots = 12;
    static constexpr int kPoints = 6;
    static constexpr int kWords = 2 * kPoints; // x[6], then y[6]
    static constexpr int kTableEntries = 4096;
    static constexpr int kUserSlot = 1;

    LutSet();

    // The slot's twelve words (x[6] then y[6]); null for a slot outside 0-11.
    uint32_t* curve(int slot);
    const uint32_t* curve(int slot) const;
    void resetCurves();

    uint16_t* table() { return m_table; }
    const uint16_t* table() const { return m_table; }

private:
    uint32_t m_curves[kSlots][kWords];
    uint16_t m_table[kTableEntries] = {};
};

// Builds the table for `slot` from inDepth bits to outDepth bits (24 and more
// are colour depths and count as a third) and returns it. Input depths above
// 12 bits build the 4096-entry table of their top 12 bits; lutEntryCount says
// how many entries were built. An unknown slot leaves the table as it was.
uint16_t* buildLutTable(LutSet& lut, int slot, int inDepth, int outDepth);
int lutEntryCount(int inDepth);

// True when the six points lie within 0-100 %. The order of x is not asked:
// the curve editor leaves a dragged point on its neighbour's column or a step
// behind it, and the table building passes over such a point, so the curve
// builds the same table wherever it comes from.
bool isValidLutCurve(const uint32_t* words);

// The six points of a curve as the three ZQP_LUT_POINTS words: point values
// as bytes, x0 | y0 << 8 | x1 << 16 | y1 << 24, and so on.
void packLutPoints(const uint32_t* words, uint32_t packed[3]);

// Solving the spline system: LU decomposition of the n x n matrix `a` (row
// major) in place with implicit partial pivoting; false for a singular matrix.
bool luDecompose(double* a, int n, int* index);
// Solves a x = b with the decomposition; b becomes x.
void luSolve(const double* a, int n, const int* index, double* b);

// Gamma rising from startTenths to endTenths over the input codes
// kneeStart..kneeEnd; table of n entries, values 0 .. n - 1.
void gammaKneeCurve(uint16_t* table, int n, int startTenths, int endTenths, int kneeStart,
                    int kneeEnd);
// The BT.2020 transfer function over n entries, values 0 .. n - 1.
void bt2020Curve(uint16_t* table, int n);
