#pragma once

#include "QLibDevice.h"

#include "KxvDeckLinkDriver.h"

#include <QSize>
#include <QString>

#include <cstdint>

// The card's display modes and pixel formats as the plug-in names them, and
// how the pad's modes and formats map onto them.
namespace DeckLinkTables {

struct DisplayModeRow
{
    uint64_t code;
    char name[64];
};

struct PixelFormatRow
{
    uint64_t code;
    const char* name;
};

constexpr int displayModeRows = 111;
constexpr int pixelFormatRows = 14;

// Ends with the row 'iunk' "Unknown".
extern const DisplayModeRow displayModeName[displayModeRows];
// Ends with a row whose code is 0.
extern const PixelFormatRow pixelFormatName[pixelFormatRows];

// The name of a display-mode code; "Unknown" for codes the table lacks.
QString displayModeText(DLDisplayMode code);
// The name of a pixel-format code; empty for codes the table lacks.
QString pixelFormatText(DLPixelFormat code);

// The card's mode for the pad's mode; modes the card lacks map to a near one.
DLDisplayMode displayModeCode(int mode);
DLPixelFormat pixelFormatCode(int format);
// Frame size of the modes displayModeCode hands out.
QSize displayModeSize(DLDisplayMode code);
// Bytes a pixel of the formats pixelFormatCode hands out.
int bytesPerPixel(DLPixelFormat code);

} // namespace DeckLinkTables
