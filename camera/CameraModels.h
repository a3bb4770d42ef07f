#pragma once

// The camera models grouped by what they do differently. Each family is
// written here once, with the behaviour it governs, and every program asks
// it: a new model joins a family by one line here. (The simulated SDK keeps
// its own documented copy of what it needs, as it includes no header of the
// system.)

#include <cstdint>

struct CameraDescriptor;

namespace cameramodels {

// Models that record into the host computer's buffer rather than camera
// memory: their settings apply at once without a refresh, their memory never
// counts as full, they take no stored segments, and their firmware versions
// are dates.
constexpr bool recordsToHost(uint32_t m)
{
    return m >= 46 && m <= 54;
}

// Models that stream recordings to the computer's disks through the SDK:
// streaming has its own frame period, and playback reads what they streamed.
constexpr bool streamsToDisk(uint32_t m)
{
    return (m >= 48 && m <= 54) || m == 57;
}

// Models whose frames come compressed (a length, then a JPEG image or an
// H.264 access unit) instead of as samples.
constexpr bool deliversCompressedFrames(uint32_t m)
{
    return m == 37 || m == 39 || (m >= 41 && m <= 45) || m == 59;
}

// The recorder series, models 27-45 and 59: when their settings are read
// they return to their default pixel format, a card image places their
// first bank at a fixed address, the capture dialog lists them, and the
// programs accept them whatever their firmware. (Downloads also raise their
// video kind, as for model 55.)
constexpr bool recorderSeries(uint32_t m)
{
    return (m >= 27 && m <= 45) || m == 59;
}

// Models with an SD card: the compressed ones and model 56. Their dial
// changes take effect only through a full settings refresh, they trigger
// their own test recording, storage is shown as a card, and they hold
// several segments only from firmware 200.
constexpr bool hasSdCard(uint32_t m)
{
    return deliversCompressedFrames(m) || m == 56;
}

// Whether a listed camera is one the programs open: recordings and cards
// always, the host-buffer models always, model 43 without its option bit 21,
// and a network camera that is reachable (its address valid, or not on the
// adapter's own subnet at another address) and of a supported model and
// firmware. Every program's camera list goes by this one filter.
bool isSupported(const CameraDescriptor& d);

} // namespace cameramodels
