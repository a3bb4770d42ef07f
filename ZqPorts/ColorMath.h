#pragma once
// Colour maths of the cameras' processing stages: the tone curve, the 3 x 3
// colour matrix with offsets and the hue/saturation matrices they are built
// from. The 4 x 4 toolkit follows the published matrix operations for image
// processing: row vectors (r, g, b, 1), operations appended on the right,
// luminance weights 0.3086, 0.6094, 0.0820.

#include <cstdint>

using Mat4 = float[4][4];

void matIdentity(Mat4 m);
// out = b x a; out may be a or b.
void matMultiply(const Mat4 a, const Mat4 b, Mat4 out);
void matScale(Mat4 m, float r, float g, float b);
void matSaturate(Mat4 m, float s);
void matRotateX(Mat4 m, float sine, float cosine);
void matRotateY(Mat4 m, float sine, float cosine);
void matRotateZ(Mat4 m, float sine, float cosine);
void matShearZ(Mat4 m, float dx, float dy);
void matHueRotateSimple(Mat4 m, float degrees);
// Keeps the luminance of a colour while rotating its hue.
void matHueRotate(Mat4 m, float degrees);
void matTransformPoint(const Mat4 m, float x, float y, float z, float* ox, float* oy, float* oz);
void matToFixed(const Mat4 m, int32_t out[16]);
// Applies a 16.16 matrix to an 8-bit colour, each result clamped to 0..255.
void matApplyFixed(const int32_t m[16], int* r, int* g, int* b);
// The hue and saturation matrix H in 16.16, by rows.
void hueSaturationFixed(int32_t out[16], float hueDegrees, float saturation);
// H's colour part in column-vector form (out[3 r + c] = H[c][r]).
void hueSaturationMatrix3(double out[9], float hueDegrees, float saturation);

// Paint gains R, G, B in percent (100 neutral), then offsets R, G, B (250
// neutral), as the settings block holds them.
struct PaintSettings
{
    uint16_t gain[3];
    uint16_t offset[3];
};

// out = a x b (3 x 3 by rows).
void multiplyMatrix3(const double a[9], const double b[9], double out[9]);
void paintOffsets(const PaintSettings& paint, double out[3]);
// Scales row r by gain r / 100, then normalises by the least row sum.
void applyPaintGains(double p[9], const PaintSettings& paint);

constexpr int kToneCurveSize = 4096;

// Brightness, contrast, gamma, gain, hue, saturation, the camera's colour
// matrix (16.16 by rows) and the paint settings as a colour transform
// (out: 3 x 3 matrix by rows, then the three offsets) and a tone curve.
void computeColorTransform(int outBits, int depth, int gainMode, int gain, uint32_t gamma,
                           uint32_t knee, int brightness, int contrast, int hue, int saturation,
                           const int32_t matrix[9], const uint16_t userTable[kToneCurveSize],
                           int useUserTable, double out[12], const PaintSettings* paint,
                           uint16_t curve[kToneCurveSize]);

// The matrix (16.16, matrixByColumns is C transposed) and tone curve of the
// cameras that take an 8.8 matrix.
void buildCcmcMatrixAndLut(int outBits, int depth, const int32_t matrixByColumns[9], uint32_t gamma,
                           uint32_t knee, int brightness, int contrast, int hue, int saturation,
                           uint32_t gainWord, uint32_t shiftWord, int userTableFlag,
                           const uint16_t userTable[kToneCurveSize], int32_t q[9],
                           uint16_t curve[kToneCurveSize], uint32_t model);

// The hue/saturation matrix (16.16 by rows) and 8-bit curve of the oldest
// cameras.
void buildLegacyColorBlock(int brightness, int contrast, uint32_t gamma, uint32_t knee, int hue,
                           int saturation, int32_t matrix[9], uint8_t curve[256]);

// The TNK and DNR threshold tables.
void noiseThresholds(float strength, bool squared, uint8_t out[15]);
