#pragma once
// rawfile.xml beside raw recordings, and the ClipInfo and RenderState side
// files: line-oriented XML, one element per line, CR LF line ends.

#include <cstddef>
#include <cstdint>

constexpr char kRawFileSignature[] = "KXV Brellic Raw Ini File V 2.00";
constexpr size_t kRawTextSize = 512;          // element texts and lines
constexpr size_t kRawMaxPathLength = 259;
constexpr size_t kRawMaxNameLength = 120;     // so that name + ".00.raw" fits 128 bytes

struct RawIniInfo {
    int32_t headerOffset;
    int32_t frameSize;
    int32_t frameCount;
    int32_t framesPerSegment;
    int32_t pixelDepth;
    int32_t preTrigger;         // -1 when absent on reading
    int32_t mulFirstFrame;
    int32_t volumesCount;
    int32_t threadsPerVolume;   // 1 when absent on reading
    int32_t boards;
    char volumes[kRawTextSize]; // empty: no Volumes element
};

struct ClipInfoRecord {
    int32_t cameraSerial;       // 0
    int32_t framesCaptured;     // 1
    int32_t fps;                // 2
    int32_t unused3;            // 3: not read
    int32_t recordWidth;        // 4
    int32_t recordHeight;       // 5
    int32_t displayWidth;       // 6
    int32_t displayHeight;      // 7
    int32_t calibrationType;    // 8
    int32_t cameraModel;        // 9
    int32_t monoSensor;         // 10
    int32_t preTriggerFrames;   // 11
    int32_t calibrationDataFormat; // 12
};
static_assert(sizeof(ClipInfoRecord) == 13 * 4, "13 words");

struct RenderStateRecord {
    int32_t brightness;         // 0: 25 + trunc(25 x value)
    int32_t calibrationMode;    // 4
    int32_t colorCorrectionState; // 8
    int32_t pad12;
    double colorTempMatrix;     // 16
    int32_t gamma;              // 24: trunc(10 x value)
    int32_t saturation;         // 28: trunc(10 x value)
    int32_t sharpGain;          // 32: trunc(value x 7 / 100 + 0.5)
    int32_t sharpThresh;        // 36
    int32_t sharpState;         // 40
    int32_t gain[3];            // 44 R, G, B: trunc(100 x value)
    int32_t pedestal[3];        // 56 R, G, B
    int32_t flare[3];           // 68 R, G, B
    int32_t flipHorizontal;     // 80
    int32_t flipVertical;       // 84
    int32_t rotation;           // 88
    int32_t tnkThresh;          // 92
    int32_t dnrYThresh;         // 96
    int32_t pad100;
    double dnrUVThresh;         // 104
    int32_t greenBalanceValue;  // 112: trunc(100 x value)
    int32_t darkSubState;       // 116
    int32_t pscScaleState;      // 120
    int32_t degammaState;       // 124
    int32_t demoState;          // 128
    int32_t firstRed;           // 132
    double colorCorrectionMatrix[3][3]; // 136: red, green, blue rows, 0..2
    double colorOffsets[3];     // 208: red, green, blue
};
static_assert(sizeof(RenderStateRecord) == 232, "232 bytes");
static_assert(offsetof(RenderStateRecord, colorTempMatrix) == 16, "offset 16");
static_assert(offsetof(RenderStateRecord, gamma) == 24, "offset 24");
static_assert(offsetof(RenderStateRecord, gain) == 44, "offset 44");
static_assert(offsetof(RenderStateRecord, flipHorizontal) == 80, "offset 80");
static_assert(offsetof(RenderStateRecord, flipVertical) == 84, "offset 84");
static_assert(offsetof(RenderStateRecord, rotation) == 88, "offset 88");
static_assert(offsetof(RenderStateRecord, dnrUVThresh) == 104, "offset 104");
static_assert(offsetof(RenderStateRecord, greenBalanceValue) == 112, "offset 112");
static_assert(offsetof(RenderStateRecord, firstRed) == 132, "offset 132");
static_assert(offsetof(RenderStateRecord, colorCorrectionMatrix) == 136, "offset 136");
static_assert(offsetof(RenderStateRecord, colorOffsets) == 208, "offset 208");

// Writes <folder of recordingPath>/rawfile.xml for the recording named by
// the last path component. Returns 0 when the whole file was written, else
// an errno value: EINVAL for a path without a folder separator (nothing is
// written), ENAMETOOLONG for a path or name over the limits, the error of
// creating, writing or closing the file otherwise.
int writeRawFileXml(const char* recordingPath, const RawIniInfo* info, bool segmented);
// Reads block blockIndex (0 the first) of a rawfile.xml into out. 1 when
// the file was read (out keeps the defaults when the block is absent), 0
// when it cannot be opened or does not start with <RawFile>.
int readRawFileBlock(const char* path, int blockIndex, RawIniInfo* out);
// The image file names of the first and of later blocks and the calibration
// file name, each written into nameSize bytes. 1 when the signature matched.
int readRawFileNames(const char* path, char* imageName, char* secondImageName, char* calName, size_t nameSize);

int readClipInfo(const char* path, ClipInfoRecord* out);
// The writer of the same elements the reader takes (word 3 is not stored).
// 1 when written, 0 otherwise.
int writeClipInfo(const char* path, const ClipInfoRecord* in);
int readRenderState(const char* path, RenderStateRecord* out);
// 1 when written, 0 when the file cannot be created or a write failed.
int writeRenderState(const char* path, const RenderStateRecord* in);

// The text after the first ">" up to the last "<" (to the line end when no
// "<" follows); empty without ">". At most outSize - 1 characters.
void xmlElementText(const char* line, char* out, int outSize);
// printf-style into a 128-byte buffer; returns false when the text was cut.
bool formatShortText(char* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
