#pragma once
// Draws the time-stamp overlay's texts into the samples of a frame about to be written.

#include "TimeStampSettings.h"

#include <QtGlobal>

// Frame layout: rows without gaps; depth 8 one byte a pixel, 9..16 one u16,
// 24 three bytes (blue, green, red), 25..48 three u16 in the same order.
// Other depths are left alone: they have no layout here.
class TimeStampBurnIn
{
public:
    static constexpr int Margin = 4;

    // Renders each non-empty position text (as composed last by
    // TimeStampSettings::composeTexts) with the overlay's font and colours and
    // blends it at its position. Whether the overlay is on is the caller's call.
    static void burnIn(const TimeStampSettings& settings, void* frame, int width, int height,
                       int depth);

    // Places one RGBA8888 tile (rows of tileWidth * 4 bytes) at a position
    // 0..6 (any other counts as 0) and blends it. A tile that does not fit the
    // frame is cut to it: nothing outside the frame is written, nothing wraps.
    static void placeTile(void* frame, int width, int height, int depth, int position, int marginX,
                          int marginY, const uchar* tile, int tileWidth, int tileHeight);
};

// Blend a tile into the frame from the target sample on, one frame row
// (frameWidthInPixels pixels) apart. tileStrideBytes 0 means tileWidth * 4.
void blendTileMono8(quint8* target, int frameWidthInPixels, int depth, const uchar* tile,
                    int tileWidth, int tileHeight, int tileStrideBytes = 0);
void blendTileMono16(quint16* target, int frameWidthInPixels, int depth, const uchar* tile,
                     int tileWidth, int tileHeight, int tileStrideBytes = 0);
void blendTileBgr24(quint8* target, int frameWidthInPixels, int depth, const uchar* tile,
                    int tileWidth, int tileHeight, int tileStrideBytes = 0);
void blendTileBgr48(quint16* target, int frameWidthInPixels, int depth, const uchar* tile,
                    int tileWidth, int tileHeight, int tileStrideBytes = 0);
