#pragma once
// Reads the frames of one image sequence or movie through the image file
// library into a frame buffer, and turns them into 24-bit pixels for display.

#include "Chartvel.h"
#include "ImageSequence.h"

#include <QString>

#include <cstdint>
#include <vector>

class ImageSequenceReader
{
public:
    ImageSequenceReader();
    ~ImageSequenceReader();
    ImageSequenceReader(const ImageSequenceReader&) = delete;
    ImageSequenceReader& operator=(const ImageSequenceReader&) = delete;

    // Results of open and the reads: 0 success, 2 cannot open, 3 read error, 4 index out of range.
    int open(const ImageSequence& sequence);
    int readFrame(int index);
    // Reads, then writes count bytes: each sample brought down from the file's depth to
    // targetDepth (per channel for colour). sourceDepth must be the open sequence's depth.
    int readFrame8(int index, uint8_t* out, int sourceDepth, int targetDepth, int count);
    void convertForDisplay(bool blueFirst);
    int close();

    // Bytes of a frame buffer at a depth: 1, 2, 3 or 6 bytes a pixel, the library's rule.
    static qint64 frameBytes(int width, int height, int depth);

    void imageFormat(int* width, int* height, int* depth = nullptr) const;
    int filterPhase() const { return m_filterPhase; }
    bool isMosaic() const { return m_mosaic != 0; }
    int fileFrameRate() const { return m_fileFrameRate; }
    int sideFileFps() const { return m_sideFileFps; }
    int sideFileExposure() const { return m_sideFileExposure; }
    uint32_t modelCode() const { return m_modelCode; }
    uint32_t serialNumber() const { return m_serialNumber; }
    int preTriggerFrames() const;
    bool hasPreTriggerFrames() const { return m_sequence.firstNumber < 0; }
    bool isOpen() const { return m_open != 0; }
    const ImageSequence& sequence() const { return m_sequence; }
    uint8_t* frameBuffer() { return m_frame.empty() ? nullptr : m_frame.data(); }
    uint8_t* displayBuffer() { return m_display.empty() ? nullptr : m_display.data(); }
    int frameSize() const { return m_frameSize; }

private:
    friend void readSequenceConfig(ImageSequenceReader* reader);
    void closeHandle();
    QString framePath(int index) const;

    std::vector<uint8_t> m_frame;
    std::vector<uint8_t> m_display;
    int m_frameSize = 0;
    ImageSequence m_sequence{};
    // A sequence with numbers missing plays the files it has: them, in order.
    std::vector<SequenceFile> m_files;
    uint32_t m_modelCode = 0;
    uint32_t m_serialNumber = 0;
    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
    uint8_t m_mosaic = 0;
    int m_filterPhase = 0;
    int m_fileFrameRate = 0;
    int m_sideFileFps = 0;
    int m_sideFileExposure = 0;
    int m_open = 0;
    ChvHandle m_handle = 0;
    // The part of a split movie read last stays open, so playback does not
    // open a movie and seek its key frame for every frame.
    ChvHandle m_partHandle = 0;
    int m_partNumber = 0;
};

// 24-bit conversion of a frame buffer of width x height pixels at depth (colour
// as the library delivers it, blue first): toRGB24 writes red, green, blue,
// toBGR24 blue, green, red. With mosaic set the result is demosaiced with the
// filter phase.
void toRGB24(uint8_t* out, const uint8_t* in, int width, int height, int depth, bool mosaic = false,
             int filterPhase = 0);
void toBGR24(uint8_t* out, const uint8_t* in, int width, int height, int depth, bool mosaic = false,
             int filterPhase = 0);
// Bilinear colour-filter demosaic in place on a 24-bit image whose pixels hold
// their grey sample in all three bytes.
void demosaicBilinearRGB(uint8_t* image, int width, int height, int filterPhase);
void demosaicBilinearBGR(uint8_t* image, int width, int height, int filterPhase);

// The side file folder/name.xml with frame rate and exposure.
bool writeSequenceConfig(const QString& folder, const QString& name, int fps, int exposure);
// The same side file written at path (a run's temporary name for it).
bool writeSequenceConfigFile(const QString& path, int fps, int exposure);
void readSequenceConfig(ImageSequenceReader* reader);
