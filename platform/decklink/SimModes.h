#pragma once

#include "KxvDeckLinkDriver.h"

namespace sim {

struct ModeInfo
{
    DLDisplayMode code;
    int32_t width;
    int32_t height;
    DLTimeValue frameDuration;
    DLTimeValue timeScale;
    const char* name;
};

// The progressive modes the simulated cards capture; null for any other.
const ModeInfo* findMode(DLDisplayMode code);
// Bytes a pixel for the formats the simulated cards deliver; 0 for others.
int bytesPerPixel(DLPixelFormat format);

} // namespace sim
