/*
 * Turns one text setting into the list of simulated inputs and the driver-wide faults that the
 * simulator starts from. The whole text is first matched against a few fixed words; otherwise it
 * is cut at semicolons into devices, at commas into fields and at the first equals sign into key
 * and value. Fields are applied in order to a device record that starts from its defaults. No
 * error is reported: text that makes no sense leaves a default or falls back to a fixed value.
 */
#include "SimConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace sim {

namespace {

// Empty pieces between separators are kept, but a separator at the very end adds none: "a;;b;"
// gives "a", "" and "b". Empty text gives no parts at all.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // Text of blanks alone has nothing to keep, and substr would throw if it were given npos as a
    // start.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Packs four characters with the first in the top byte; shorter text is filled with blanks and
// longer text is cut. "pal" becomes 0x70616C20.
uint32_t codeOf(const std::string& text)
{
    std::string padded = text;
    padded.resize(4, ' ');
    // The step through uint8_t matters where char is signed: a negative character would otherwise
    // spread ones over the bytes above it.
    return (uint32_t(uint8_t(padded[0])) << 24) | (uint32_t(uint8_t(padded[1])) << 16) |
           (uint32_t(uint8_t(padded[2])) << 8) | uint32_t(uint8_t(padded[3]));
}

// A period of frames: none (0) unless a positive number.
int period(const std::string& text)
{
    // atoi reads leading digits and gives 0 where there are none, so "3x" is 3 while "abc" and
    // "-3" both end as 0.
    return std::max(0, std::atoi(text.c_str()));
}

// Frames a second: a rate a card can deliver, else the mode's own (0); the
// driver thread divides by it and sleeps for its inverse.
double rate(const std::string& text)
{
    // Text that is no number reads as 0, which lies below kMinFps and so also ends as the mode's
    // own rate.
    const double fps = std::atof(text.c_str());
    return std::isfinite(fps) && fps >= kMinFps && fps <= kMaxFps ? fps : 0.0;
}

// The failure flags are only ever set here, so "duplex=fail,duplex=half" stores the half mode and
// still fails the read.
void apply(SimDeviceConfig& device, const std::string& key, const std::string& value)
{
    if (key == "model") {
        device.modelName = value;
    } else if (key == "name") {
        device.displayName = value;
    } else if (key == "bus") {
        if (value == "pci")
            device.busInterface = dlInterfacePCI;
        else if (value == "thunderbolt" || value == "thun")
            device.busInterface = dlInterfaceThunderbolt;
        else if (value == "usb")
            device.busInterface = dlInterfaceUSB;
        else
            device.busInterface = codeOf(value);
    } else if (key == "duplex") {
        if (value == "fail")
            device.duplexReadFails = true;
        else if (value == "inactive")
            device.duplexMode = dlDuplexInactive;
        else if (value == "half")
            device.duplexMode = dlDuplexHalf;
        else if (value == "simplex")
            device.duplexMode = dlDuplexSimplex;
        else
            device.duplexMode = dlDuplexFull;
    } else if (key == "io") {
        // A decimal bit mask; without the capture bit the device offers no input interface.
        if (value == "fail")
            device.videoIOReadFails = true;
        else
            device.videoIO = std::atoi(value.c_str());
    } else if (key == "fail") {
        // Several calls can be named together, as in "fail=enable+start"; other words are skipped.
        for (const std::string& call : split(value, '+')) {
            if (call == "setcallback")
                device.setCallbackFails = true;
            else if (call == "enable")
                device.enableFails = true;
            else if (call == "start")
                device.startFails = true;
        }
    } else if (key == "nosignal") {
        device.noSignalPeriod = period(value);
    } else if (key == "badsize") {
        device.badSizePeriod = period(value);
    } else if (key == "badformat") {
        device.badFormatPeriod = period(value);
    } else if (key == "fps") {
        device.fpsOverride = rate(value);
    } else if (key == "signal") {
        const auto parts = split(value, '+');
        // Without a value the mode stays as it was, while signalRGB is still cleared by the next
        // line.
        if (!parts.empty()) device.signalMode = codeOf(parts[0]);
        device.signalRGB = parts.size() > 1 && parts[1] == "rgb";
    } else if (key == "noattributes") {
        device.attributesMissing = true;
    } else if (key == "nostatus") {
        device.statusMissing = true;
    } else if (key == "noinput") {
        device.inputMissing = true;
    } else if (key == "nomodelname") {
        device.modelNameFails = true;
    } else if (key == "nodisplayname") {
        device.displayNameFails = true;
    } else if (key == "lazystop") {
        device.lazyStop = true;
    } else if (key == "nomodenames") {
        device.modeNamesFail = true;
    }
    // Unknown keys are ignored so that an older driver reads a newer setting.
}

} // namespace

SimConfig SimConfig::fromEnvironment()
{
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const char* text = std::getenv("KXV_DECKLINK_SIM");
    return parse(text ? text : "");
}

SimConfig SimConfig::parse(const std::string& text)
{
    SimConfig config;
    const std::string all = trimmed(text);
    if (all.empty()) {
        // A workstation with one two-input card.
        config.devices.resize(2);
        return config;
    }
    if (all == "none") {
        config.driverInstalled = false;
        return config;
    }
    // The driver is present but lists nothing, unlike "none", where creating the iterator already
    // fails.
    if (all == "nodevices") return config;
    if (all == "nocom") {
        config.comRefused = true;
        return config;
    }

    // An entry without fields still adds a device with default values, so a single ";" gives one
    // device.
    for (const std::string& entry : split(all, ';')) {
        SimDeviceConfig device;
        for (const std::string& item : split(entry, ',')) {
            const std::string field = trimmed(item);
            if (field.empty()) continue;
            const auto eq = field.find('=');
            if (eq == std::string::npos)
                apply(device, field, {});
            else
                apply(device, trimmed(field.substr(0, eq)), trimmed(field.substr(eq + 1)));
        }
        config.devices.push_back(device);
    }
    return config;
}

} // namespace sim
