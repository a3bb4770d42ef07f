#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Bilinear scaling of 32-bit pixels (four 8-bit channels, scaled alike),
// sampling pixel centres. Equal neighbours give exactly their value, so a
// solid colour keeps its colour at any size. The column positions and weights
// are kept between calls: a view scales frame after frame to the same size.
class BilinearScaler
{
public:
    void scale(const uint8_t* src, int srcStride, int srcWidth, int srcHeight, uint8_t* dst,
               int dstStride, int dstWidth, int dstHeight);
    // The same from R, G, B bytes, written as 0xffRRGGBB words.
    void scaleRgb(const uint8_t* src, int srcStride, int srcWidth, int srcHeight, uint8_t* dst,
                  int dstStride, int dstWidth, int dstHeight);

private:
    void prepareColumns(int srcWidth, int dstWidth);
    void filterRow(const uint8_t* row, uint8_t* out) const;
    // Source row for output row y: a row of the source itself, or the two
    // nearest blended into `into`.
    const uint8_t* blendRows(const uint8_t* src, int srcStride, size_t rowBytes, int srcHeight, int y,
                             int dstHeight, uint8_t* into) const;

    int m_srcWidth = 0;
    int m_dstWidth = 0;
    // Per output column: the left source pixel's byte offset, and the right
    // one's weight in 128ths once per channel (the left gets the rest).
    std::vector<int32_t> m_columns;
    std::vector<int16_t> m_weights;
    // One source row blended between the two nearest rows, as words and,
    // for byte sources, as bytes.
    std::vector<uint8_t> m_row;
    std::vector<uint8_t> m_rgbRow;
};
