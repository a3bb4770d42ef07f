// Measurements on the last image and the white-balance calibration: the
// camera's side of them. The pixel work is ImageMeasure, MotionReference and
// WhiteBalanceCalibration; here we only pick the buffers and the parameters
// each one reads.

#include "CamDevice.h"
#include "CompressedFrameDecoder.h"

#include "DisplayConversion.h"

#include <algorithm>
#include <vector>

DisplayImage CamDevice::displayImage()
{
    uint32_t w = 0, h = 0;
    imageSize(w, h);
    DisplayImage image;
    image.data = display.data();
    image.width = int(std::min<uint32_t>(w, 0x7FFFFFFF));
    // A size change since the last conversion may have outgrown the buffer;
    // the rows it does not hold measure as outside the image.
    const uint64_t rowBytes = uint64_t(image.width) * 3;
    const uint64_t rows = rowBytes ? display.size() / rowBytes : 0;
    image.height = int(std::min<uint64_t>({h, rows, 0x7FFFFFFF}));
    return image;
}

int CamDevice::averageLuma(int x, int y, int w, int h)
{
    return ::averageLuma(displayImage(), x, y, w, h, int(parameter(ZQP_IMG_ZOOM)));
}

int CamDevice::currentAELuma()
{
    uint32_t x = 0, y = 0, w = 0, h = 0;
    aeRoi(x, y, w, h);
    return ::currentAELuma(parameter(ZQP_AE_CUR_LUMA), displayImage(), int(x), int(y), int(w),
                           int(h), int(parameter(ZQP_IMG_ZOOM)));
}

// Size before position: the camera checks a position against the size it
// already has.
void CamDevice::setAERoi(uint32_t x, uint32_t y, uint32_t w, uint32_t h)
{
    setParameter(ZQP_AE_ROIWIDTH, w);
    setParameter(ZQP_AE_ROIHEIGHT, h);
    setParameter(ZQP_AE_ROIX, x);
    setParameter(ZQP_AE_ROIY, y);
}

void CamDevice::setMotionTriggerRoi(uint32_t x, uint32_t y, uint32_t w, uint32_t h)
{
    setParameter(ZQP_MT_ROIWIDTH, w);
    setParameter(ZQP_MT_ROIHEIGHT, h);
    setParameter(ZQP_MT_ROIX, x);
    setParameter(ZQP_MT_ROIY, y);
}

void CamDevice::alignAERoi(int& x, int& y, int& w, int& h, int imageWidth, int imageHeight)
{
    uint32_t grid = 0, mask = 0;
    if (infoValue(ZQI_ROI_GRID, grid, mask) != 0) grid = 0;
    ::alignAERoi(x, y, w, h, imageWidth, imageHeight, parameter(ZQP_ROI_SCALE), grid);
}

void CamDevice::alignMTRoi(int& x, int& y, int& w, int& h, int imageWidth, int imageHeight)
{
    uint32_t grid = 0, mask = 0;
    if (infoValue(ZQI_ROI_GRID, grid, mask) != 0) grid = mask = 0;
    ::alignMTRoi(x, y, w, h, imageWidth, imageHeight, parameter(ZQP_ROI_SCALE), grid, mask);
}

void CamDevice::captureMotionReference(int x, int y, int w, int h)
{
    mtReference.capture(displayImage(), x, y, w, h, int(parameter(ZQP_IMG_ZOOM)));
}

bool CamDevice::testMotionTrigger(int mode, int thresholdPercent, int x, int y, int w, int h,
                                  int& percent)
{
    return mtReference.test(displayImage(), mode, thresholdPercent, x, y, w, h,
                            int(parameter(ZQP_IMG_ZOOM)), percent);
}

bool CamDevice::averageColor(int x, int y, int size, double out[3])
{
    return ::averageColor(displayImage(), rasterOrder != 0, x, y, size, out);
}

bool CamDevice::whiteBalanceAt(int x, int y, uint32_t gains[3])
{
    return ::whiteBalanceAt(displayImage(), rasterOrder != 0, x, y, gains);
}

const uint8_t* CamDevice::measuredSamples(uint32_t& w, uint32_t& h, uint32_t& depth,
                                          std::vector<uint8_t>& scratch)
{
    imageSize(w, h, &depth);
    const uint64_t pixels = uint64_t(w) * h;
    if (rawHoldsCodedFrame()) {
        // The raw buffer holds the coded frame; the shown picture is decoded.
        if (display.size() < pixels * 3) display.resize(size_t(pixels * 3), 0);
        const bool colour = depth > 16;
        depth = colour ? 24 : 8;
        CompressedFrameDecoder::samplesOf(display.data(), pixels, colour, rasterOrder != 0, scratch);
        return scratch.data();
    }
    // Histogram and scope read the raw frame, which must hold the whole
    // delivered image even when the settings moved on since it was read.
    ensureRawBytes(pixels * uint64_t(rawBytesPerPixel(int(depth))));
    return rawBuffer();
}

void CamDevice::computeHistogram(int channels, bool yuv, uint32_t* record)
{
    uint32_t w = 0, h = 0, depth = 0;
    const uint8_t* samples = measuredSamples(w, h, depth, measureScratch);
    computeHistogramData(samples, int(w), int(h), int(depth), channels, yuv, record);
}

void CamDevice::computeWaveform(uint8_t* record)
{
    uint32_t w = 0, h = 0, depth = 0;
    const uint8_t* samples = measuredSamples(w, h, depth, measureScratch);
    // The requested size is clamped to the image by computeWaveformData.
    computeWaveformData(samples, int(w), int(h), int(depth), record);
}

// ---- white balance --------------------------------------------------------------

bool CamDevice::readWhiteBalanceCalibration()
{
    std::vector<uint8_t> block(WhiteBalanceCalibration::kBlockSize, 0);
    uint32_t size = WhiteBalanceCalibration::kBlockSize;
    const int result = readDataBlock(WhiteBalanceCalibration::kTag, size, block.data());
    uint32_t current[9];
    for (uint32_t i = 0; i < 9; ++i)
        current[i] = parameter(ZQP_WB_11 + i);
    // The size the SDK reports is what it wrote, never more than we gave it.
    return wbCalibration.read(result == 0, block.data(), std::min<size_t>(size, block.size()),
                              current);
}

void CamDevice::colorTemperatures(uint32_t temps[4], int& count) const
{
    count = WhiteBalanceCalibration::kEntries;
    wbCalibration.temperatures(temps);
}

void CamDevice::setColorTemperature(int position)
{
    uint32_t fixed[9];
    if (!wbCalibration.setPosition(position, fixed)) return;
    for (uint32_t i = 0; i < 9; ++i)
        setParameter(ZQP_WB_11 + i, fixed[i]);
}

uint32_t CamDevice::colorTemperatureKelvin() const
{
    if (!wbCalibration.isValid()) return 0;
    double matrix[9];
    uint32_t kelvin = 0;
    wbCalibration.matrixAt(wbCalibration.position(), matrix, &kelvin);
    return kelvin;
}
