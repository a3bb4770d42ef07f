#pragma once
// Save and conversion options and the records exchanged with the image file
// library: the options record, codec record, frame descriptor and format table.

#include <QString>

#include <cstddef>
#include <cstdint>

// Region of interest handed to and from the ROI editor.
struct RoiSelection
{
    int32_t roiX = 0;
    int32_t roiY = 0;
    int32_t roiWidth = 0;
    int32_t roiHeight = 0;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    const uint8_t* previewImage = nullptr; // owned by the camera object; only read
};

// Copied whole into an export dialog and back out of it; zero-filled before use.
struct ConvertOptions
{
    uint8_t cameraSource;
    uint8_t stereoSource;
    char folder[512];
    char prefix[130];
    int32_t format;
    int32_t firstFrame;
    int32_t lastFrame;
    uint8_t resetIndexes;
    uint8_t deleteAfterConversion;
    uint8_t convertClipped;
    uint8_t scaleFullSize;
    uint8_t printTimeStamp;
    int32_t rangeFirst;
    int32_t rangeLast;
    double fps;
    int32_t sourceDepth;
    int32_t outputDepth;
    RoiSelection roi;
};

// The library's codec record; the program reads codecId, quality, pixelFormat, name.
struct CodecInfo
{
    uint32_t reserved0[2];
    uint32_t codecId;
    uint32_t reserved1;
    uint32_t quality;
    uint32_t pixelFormat;
    char name[128];
};

// Descriptor handed with every frame to the library's frame writer.
struct ImageFrameInfo
{
    uint32_t size;
    uint32_t width;
    uint32_t height;
    uint32_t bitDepth;
    uint32_t layout;
    uint32_t reserved;
    float fps;
    uint32_t modelCode;
    uint32_t serialNumber;
    uint32_t monoOutput;
    uint32_t modelClass;
    uint32_t sequenceSource;
};

static_assert(sizeof(RoiSelection) == 32, "RoiSelection layout");
static_assert(sizeof(ConvertOptions) == 720, "ConvertOptions layout");
static_assert(offsetof(ConvertOptions, format) == 644, "ConvertOptions layout");
static_assert(offsetof(ConvertOptions, fps) == 672, "ConvertOptions layout");
static_assert(offsetof(ConvertOptions, roi) == 688, "ConvertOptions layout");
static_assert(sizeof(CodecInfo) == 152, "CodecInfo layout");
static_assert(offsetof(CodecInfo, codecId) == 8 && offsetof(CodecInfo, quality) == 16 &&
                  offsetof(CodecInfo, pixelFormat) == 20 && offsetof(CodecInfo, name) == 24,
              "CodecInfo layout");
static_assert(sizeof(ImageFrameInfo) == 48, "ImageFrameInfo layout");
static_assert(offsetof(ImageFrameInfo, fps) == 24 && offsetof(ImageFrameInfo, modelClass) == 40,
              "ImageFrameInfo layout");

struct ImageFormatEntry
{
    int32_t id;
    char name[64];
};

// 17 formats, ended by a row with id 0.
extern const ImageFormatEntry ImageFormatTable[18];
// The formats the export dialogs list, in order, ended by 0.
extern const int32_t OfferedFormats[12];
// Names of a codec record's pixelFormat values 0-5.
extern const char* const PixelFormatNames[6];

// Name of a format id from ImageFormatTable; empty when the id is not there.
QString formatName(int id);
