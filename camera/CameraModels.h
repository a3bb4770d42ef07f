#pragma once

// The camera models grouped by what they do differently. Each family is
// written here once, with the behaviour it governs, and every program (the
// port library too) asks it: a new model joins a family by one line here.
// The family predicates are header-only, so a program that links no camera
// layer (Wendmar, the port library) takes them through the interface target
// `kxvcameramodels`; the two descriptor checks at the end are the camera
// layer's. (The simulated SDK keeps its own documented copy of
// what it needs, as it includes no header of the system.)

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
// H.264 access unit) instead of as samples. They start a plain recording
// only on a trigger (Dovrel's master search triggers them itself), Dovrel's
// save bar offers them neither compressed images nor the SSD, and the port
// library sends their colour settings by its newer path.
constexpr bool deliversCompressedFrames(uint32_t m)
{
    return m == 37 || m == 39 || (m >= 41 && m <= 45) || m == 59;
}

// The recorder series, models 27-45 and 59: when their settings are read
// they return to their default pixel format, a card image places their
// first bank at a fixed address, the capture dialog lists them, and the
// programs accept them whatever their firmware, their SSD plays back only
// with option bit 11, they hold several segments from firmware 175, and the
// port library reads their temperature directly. (Downloads also raise their
// video kind, as for model 55.)
constexpr bool recorderSeries(uint32_t m)
{
    return (m >= 27 && m <= 45) || m == 59;
}

// Models 46 and 47, the first host-buffer bodies: their live view watches the
// camera's row timing and corrects it when it runs late, configuring them
// resets them once, and fitting shows them at half size (as model 55).
constexpr bool correctsRowTime(uint32_t m)
{
    return m == 46 || m == 47;
}

// Models whose sync input takes GPS and IRIG time code (models 9-11, 21, 22,
// 24 and 26): the sync-in choices offer the time sources, their video output
// is of the first kind, their tile shows the compact body, the network
// monitor reaches them on their own command port, and the port library
// raises their gain by its own factor on a fast base clock.
constexpr bool takesTimeCode(uint32_t m)
{
    return (m >= 9 && m <= 11) || m == 21 || m == 22 || m == 24 || m == 26;
}

// Models with an SD card: the compressed ones and model 56. Their dial
// changes take effect only through a full settings refresh, they trigger
// their own test recording, storage is shown as a card, and they hold
// several segments only from firmware 200.
constexpr bool hasSdCard(uint32_t m)
{
    return deliversCompressedFrames(m) || m == 56;
}

// A network camera that answered with an address it cannot use, on the
// adapter's own subnet but not at the adapter's own address: it would only
// answer through a route the SDK cannot take, so no camera list offers it
// (outside the subnet it can still be given a new address).
bool addressUnusable(const CameraDescriptor& d);

// Whether a listed camera is one Trelvan and Sarnik open: recordings and
// cards always, the host-buffer models always, model 43 without its option
// bit 21, and a network camera whose address is usable and that is of a
// supported model and firmware. Dovrel keeps a list of models of its own
// and asks only addressUnusable of these rules.
bool isSupported(const CameraDescriptor& d);

} // namespace cameramodels
