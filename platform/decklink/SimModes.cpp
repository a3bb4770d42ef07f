/*
 * Keeps the table of modes the simulated cards know, with the lookup by code and the bytes a pixel
 * of each format.
 */
#include "SimModes.h"

namespace sim {

namespace {
// The rate is timeScale / frameDuration: 30000 / 1001 is about 29.97 frames a second. Both must be
// above zero, since the driver thread computes this rate and then divides by it.
const ModeInfo modes[] = {
    {dlModeNTSC, 720, 486, 1001, 30000, "NTSC"},
    {dlModePAL, 720, 576, 1000, 25000, "PAL"},
    {dlModeHD1080p2398, 1920, 1080, 1001, 24000, "1080p23.98"},
    {dlModeHD1080p24, 1920, 1080, 1000, 24000, "1080p24"},
    {dlModeHD1080p25, 1920, 1080, 1000, 25000, "1080p25"},
    {dlModeHD1080p2997, 1920, 1080, 1001, 30000, "1080p29.97"},
    {dlModeHD1080p30, 1920, 1080, 1000, 30000, "1080p30"},
    {dlModeHD1080p50, 1920, 1080, 1000, 50000, "1080p50"},
    {dlModeHD1080p5994, 1920, 1080, 1001, 60000, "1080p59.94"},
    {dlModeHD1080p60, 1920, 1080, 1000, 60000, "1080p60"},
    {dlModeHD720p50, 1280, 720, 1000, 50000, "720p50"},
    {dlModeHD720p5994, 1280, 720, 1001, 60000, "720p59.94"},
    {dlModeHD720p60, 1280, 720, 1000, 60000, "720p60"},
};
} // namespace

const ModeInfo* findMode(DLDisplayMode code)
{
    // The pointer leads into the static table, so callers may keep it and must not free it.
    for (const ModeInfo& mode : modes)
        if (mode.code == code) return &mode;
    return nullptr;
}

int bytesPerPixel(DLPixelFormat format)
{
    if (format == dlFormat8BitYUV) return 2;
    if (format == dlFormat8BitARGB || format == dlFormat8BitBGRA) return 4;
    return 0;
}

} // namespace sim
