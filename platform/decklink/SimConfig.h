#pragma once

#include "KxvDeckLinkDriver.h"

#include <string>
#include <vector>

namespace sim {

// The frame rates a setting may ask for instead of the mode's.
constexpr double kMinFps = 0.1;
constexpr double kMaxFps = 100000.0;

// One simulated card input as the environment variable describes it.
struct SimDeviceConfig
{
    std::string modelName = "DeckLink 4K Capture";
    std::string displayName; // empty: "<model> (<n>)"
    int64_t busInterface = dlInterfacePCI;
    int64_t duplexMode = dlDuplexFull;
    bool duplexReadFails = false;
    int64_t videoIO = dlVideoIOCapture | dlVideoIOPlayback;
    bool videoIOReadFails = false;
    bool attributesMissing = false;
    bool statusMissing = false;
    bool inputMissing = false;
    bool modelNameFails = false;
    bool displayNameFails = false;
    bool modeNamesFail = false;
    bool setCallbackFails = false;
    bool enableFails = false;
    bool startFails = false;
    bool lazyStop = false;        // StopStreams does not wait for a callback in progress
    int noSignalPeriod = 0;       // every n-th frame has no input source
    int badSizePeriod = 0;        // every n-th frame comes at half the width
    int badFormatPeriod = 0;      // every n-th frame comes in another pixel format
    double fpsOverride = 0;       // 0: the mode's own rate; else kMinFps..kMaxFps
    DLDisplayMode signalMode = 0; // what a format-detecting input sees; 0: none
    bool signalRGB = false;
};

struct SimConfig
{
    bool driverInstalled = true;
    bool comRefused = false; // CoInitialize fails on every thread
    std::vector<SimDeviceConfig> devices;

    // Reads KXV_DECKLINK_SIM (grammar in docs/capture.md).
    static SimConfig fromEnvironment();
    static SimConfig parse(const std::string& text);
};

} // namespace sim
