/*
 * Holds the lookup data and conversions that the capture device leans on when it starts an input
 * and describes its state. The two tables are searched from the top down to a closing row, which
 * doubles as the answer for a code not found. The switch functions turn the pad's settings into
 * card codes and have a default for every other value, so a caller always gets something to
 * request. Frame size and bytes per pixel are then derived from those card codes, and
 * QDeckLinkDevice checks each incoming frame against them. The functions keep no state between
 * calls.
 */
#include "DeckLinkTables.h"

namespace DeckLinkTables {

namespace {
// The array reference accepts exactly four characters plus the terminating null, so a code of the
// wrong length does not compile. This is why "pal " carries a trailing space.
constexpr uint64_t fourCC(const char (&code)[5])
{
    return dlFourCC(code);
}
} // namespace

// Letter case matters: "Hp50" is 1080p 50 Hz while "hp50" is 720p 50 Hz. New rows go above the
// last one, since a search never gets past it, and displayModeRows must grow with them.
const DisplayModeRow displayModeName[displayModeRows] = {
    {fourCC("ntsc"), "NTSC"},
    {fourCC("nt23"), "NTSC 23.98"},
    {fourCC("ntsp"), "NTSC Progressive"},
    {fourCC("pal "), "PAL"},
    {fourCC("palp"), "PAL Progressive"},
    {fourCC("23ps"), "1080p 23.98 Hz"},
    {fourCC("24ps"), "1080p 24 Hz"},
    {fourCC("Hp25"), "1080p 25 Hz"},
    {fourCC("Hp29"), "1080p 29.97 Hz"},
    {fourCC("Hp30"), "1080p 30 Hz"},
    {fourCC("Hp47"), "1080p 47.95 Hz"},
    {fourCC("Hp48"), "1080p 48 Hz"},
    {fourCC("Hp50"), "1080p 50 Hz"},
    {fourCC("Hp59"), "1080p 59.94 Hz"},
    {fourCC("Hp60"), "1080p 60 Hz"},
    {fourCC("Hp95"), "1080p 95.90 Hz"},
    {fourCC("Hp96"), "1080p 96 Hz"},
    {fourCC("Hp10"), "1080p 100 Hz"},
    {fourCC("Hp11"), "1080p 119.88 Hz"},
    {fourCC("Hp12"), "1080p 120 Hz"},
    {fourCC("Hi50"), "1080i 50 Hz"},
    {fourCC("Hi59"), "1080i 59.94 Hz"},
    {fourCC("Hi60"), "1080i 60 Hz"},
    {fourCC("hp50"), "720p 50 Hz"},
    {fourCC("hp59"), "720p 59.94 Hz"},
    {fourCC("hp60"), "720p 60 Hz"},
    {fourCC("2k23"), "2K 23.98 Hz"},
    {fourCC("2k24"), "2K 24 Hz"},
    {fourCC("2k25"), "2K 25 Hz"},
    {fourCC("2d23"), "2K DCI 23.98 Hz"},
    {fourCC("2d24"), "2K DCI 24 Hz"},
    {fourCC("2d25"), "2K DCI 25 Hz"},
    {fourCC("2d29"), "2K DCI 29.97 Hz"},
    {fourCC("2d30"), "2K DCI 30 Hz"},
    {fourCC("2d47"), "2K DCI 47.95 Hz"},
    {fourCC("2d48"), "2K DCI 48 Hz"},
    {fourCC("2d50"), "2K DCI 50 Hz"},
    {fourCC("2d59"), "2K DCI 59.94 Hz"},
    {fourCC("2d60"), "2K DCI 60 Hz"},
    {fourCC("2d95"), "2K DCI 95.90 Hz"},
    {fourCC("2d96"), "2K DCI 96 Hz"},
    {fourCC("2d10"), "2K DCI 100 Hz"},
    {fourCC("2d11"), "2K DCI 119.88 Hz"},
    {fourCC("2d12"), "2K DCI 120 Hz"},
    {fourCC("4k23"), "2160p 23.98 Hz"},
    {fourCC("4k24"), "2160p 24 Hz"},
    {fourCC("4k25"), "2160p 25 Hz"},
    {fourCC("4k29"), "2160p 29.97 Hz"},
    {fourCC("4k30"), "2160p 30 Hz"},
    {fourCC("4k47"), "2160p 47.95 Hz"},
    {fourCC("4k48"), "2160p 48 Hz"},
    {fourCC("4k50"), "2160p 50 Hz"},
    {fourCC("4k59"), "2160p 59.94 Hz"},
    {fourCC("4k60"), "2160p 60 Hz"},
    {fourCC("4k95"), "2160p 95.90 Hz"},
    {fourCC("4k96"), "2160p 96 Hz"},
    {fourCC("4k10"), "2160p 100 Hz"},
    {fourCC("4k11"), "2160p 119.88 Hz"},
    {fourCC("4k12"), "2160p 120 Hz"},
    {fourCC("4d23"), "4K DCI 23.98 Hz"},
    {fourCC("4d24"), "4K DCI 24 Hz"},
    {fourCC("4d25"), "4K DCI 25 Hz"},
    {fourCC("4d29"), "4K DCI 29.97 Hz"},
    {fourCC("4d30"), "4K DCI 30 Hz"},
    {fourCC("4d47"), "4K DCI 47.95 Hz"},
    {fourCC("4d48"), "4K DCI 48 Hz"},
    {fourCC("4d50"), "4K DCI 50 Hz"},
    {fourCC("4d59"), "4K DCI 59.94 Hz"},
    {fourCC("4d60"), "4K DCI 60 Hz"},
    {fourCC("4d95"), "4K DCI 95.90 Hz"},
    {fourCC("4d96"), "4K DCI 96 Hz"},
    {fourCC("4d10"), "4K DCI 100 Hz"},
    {fourCC("4d11"), "4K DCI 119.88 Hz"},
    {fourCC("4d12"), "4K DCI 120 Hz"},
    {fourCC("8k23"), "4320p 23.98 Hz"},
    {fourCC("8k24"), "4320p 24 Hz"},
    {fourCC("8k25"), "4320p 25 Hz"},
    {fourCC("8k29"), "4320p 29.97 Hz"},
    {fourCC("8k30"), "4320p 30 Hz"},
    {fourCC("8k47"), "4320p 47.95 Hz"},
    {fourCC("8k48"), "4320p 48 Hz"},
    {fourCC("8k50"), "4320p 50 Hz"},
    {fourCC("8k59"), "4320p 59.94 Hz"},
    {fourCC("8k60"), "4320p 60 Hz"},
    {fourCC("8d23"), "8K DCI 23.98 Hz"},
    {fourCC("8d24"), "8K DCI 24 Hz"},
    {fourCC("8d25"), "8K DCI 25 Hz"},
    {fourCC("8d29"), "8K DCI 29.97 Hz"},
    {fourCC("8d30"), "8K DCI 30 Hz"},
    {fourCC("8d47"), "8K DCI 47.95 Hz"},
    {fourCC("8d48"), "8K DCI 48 Hz"},
    {fourCC("8d50"), "8K DCI 50 Hz"},
    {fourCC("8d59"), "8K DCI 59.94 Hz"},
    {fourCC("8d60"), "8K DCI 60 Hz"},
    {fourCC("vga6"), "640x480 60 Hz"},
    {fourCC("svg6"), "800x600 60 Hz"},
    {fourCC("wxg5"), "1440x900 50 Hz"},
    {fourCC("wxg6"), "1440x900 60 Hz"},
    {fourCC("sxg5"), "1440x1080 50 Hz"},
    {fourCC("sxg6"), "1440x1080 60 Hz"},
    {fourCC("uxg5"), "1600x1200 50 Hz"},
    {fourCC("uxg6"), "1600x1200 60 Hz"},
    {fourCC("wux5"), "1920x1200 50 Hz"},
    {fourCC("wux6"), "1920x1200 60 Hz"},
    {fourCC("1945"), "1920x1440 50 Hz"},
    {fourCC("1946"), "1920x1440 60 Hz"},
    {fourCC("wqh5"), "2560x1440 50 Hz"},
    {fourCC("wqh6"), "2560x1440 60 Hz"},
    {fourCC("wqx5"), "2560x1600 50 Hz"},
    {fourCC("wqx6"), "2560x1600 60 Hz"},
    {fourCC("iunk"), "Unknown"},
};

// Code 0 ends the search, so no real format may use it. One code is the plain number 32 and
// therefore bypasses fourCC.
const PixelFormatRow pixelFormatName[pixelFormatRows] = {
    {fourCC("2vuy"), "8-bit YUV"},
    {fourCC("v210"), "10-bit YUV"},
    {32, "8-bit ARGB"},
    {fourCC("BGRA"), "8-bit BGRA"},
    {fourCC("r210"), "10-bit RGB"},
    {fourCC("R12B"), "12-bit RGB"},
    {fourCC("R12L"), "12-bit RGB LE"},
    {fourCC("R10l"), "10-bit RGBX LE"},
    {fourCC("R10b"), "10-bit RGBX"},
    {fourCC("hev1"), "H.265"},
    {fourCC("AVdh"), "DNxHR"},
    {fourCC("r12p"), "12-bit RGB packed"},
    {fourCC("r16p"), "16-bit RGB packed"},
    {0, ""},
};

QString displayModeText(DLDisplayMode code)
{
    const DisplayModeRow* row = displayModeName;
    // There is no bounds check: the row carrying dlModeUnknown is what stops the walk, and its
    // name is returned for a miss.
    while (row->code != dlModeUnknown && row->code != code)
        ++row;
    return QString::fromLatin1(row->name);
}

QString pixelFormatText(DLPixelFormat code)
{
    const PixelFormatRow* row = pixelFormatName;
    // Searching for 0 itself also stops at the last row and gives the empty name.
    while (row->code != 0 && row->code != code)
        ++row;
    return QString::fromLatin1(row->name);
}

// Both startCapture and status go through this mapping, so the mode reported is the one a start
// would request.
DLDisplayMode displayModeCode(int mode)
{
    switch (mode) {
    case Mode1080p60:
        return dlModeHD1080p60;
    case Mode1080p50:
        return dlModeHD1080p50;
    case Mode1080p30:
        return dlModeHD1080p30;
    case Mode1080p25:
        return dlModeHD1080p25;
    case Mode1080p24:
        return dlModeHD1080p24;
    case Mode720p60:
        return dlModeHD720p60;
    // The card has no 720p mode below 50 Hz.
    case Mode720p50:
    case Mode720p30:
    case Mode720p25:
    case Mode720p24:
        // Mode720p24, for example, requests 50 Hz: the frame size is kept and the rate gives way.
        return dlModeHD720p50;
    default:
        return dlModeHD1080p50;
    }
}

// Each format returned here needs a matching answer in bytesPerPixel.
DLPixelFormat pixelFormatCode(int format)
{
    switch (format) {
    case Format8BitARGB:
        return dlFormat8BitARGB;
    case Format8BitBGRA:
        return dlFormat8BitBGRA;
    default:
        return dlFormat8BitYUV;
    }
}

// startCapture stores this as the expected size and handleFrame drops frames that differ. If
// displayModeCode gains a mode that is neither 720p nor 1920x1080, it needs its own branch here,
// or all its frames would be discarded.
QSize displayModeSize(DLDisplayMode code)
{
    if (code == dlModeHD720p50 || code == dlModeHD720p5994 || code == dlModeHD720p60)
        return QSize(1280, 720);
    return QSize(1920, 1080);
}

int bytesPerPixel(DLPixelFormat code)
{
    // handleFrame multiplies this by the width to get the smallest acceptable row: 1920 pixels
    // need 3840 bytes in 8-bit YUV and 7680 in the ARGB or BGRA formats. Longer, padded rows pass.
    return code == dlFormat8BitYUV ? 2 : 4;
}

} // namespace DeckLinkTables
