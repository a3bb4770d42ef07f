// The capture-card stand-in's configuration (KXV_DECKLINK_SIM) as its driver
// reads it at load. What it takes must be usable by the driver threads: a
// frame rate they can divide by and sleep for, periods that are counts.

#include "SimConfig.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const sim::SimConfig config = sim::SimConfig::parse(text);
    for (const sim::SimDeviceConfig& d : config.devices) {
        const bool rateUsable =
            d.fpsOverride == 0 || (std::isfinite(d.fpsOverride) && d.fpsOverride >= sim::kMinFps &&
                                   d.fpsOverride <= sim::kMaxFps);
        if (!rateUsable || d.noSignalPeriod < 0 || d.badSizePeriod < 0 || d.badFormatPeriod < 0)
            std::abort();
    }
    return 0;
}
