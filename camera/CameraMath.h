#pragma once

// Small arithmetic the camera layer and the programs share about camera
// values: one home each so every caption and check agrees.

#include <cstdint>

// Whether v lies within [lo, hi], both ends included.
inline bool inRange(uint32_t v, uint32_t lo, uint32_t hi)
{
    return v >= lo && v <= hi;
}

// Frame rate from a period in ns, rounded as every caption of the programs
// shows it; 0 for a period of 0.
inline uint32_t rateFromPeriod(uint32_t periodNs)
{
    return periodNs ? uint32_t(1e9 / periodNs + 0.5) : 0;
}
