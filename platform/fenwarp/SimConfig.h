#pragma once

// The simulated camera set: what each camera is, and the faults it is told to
// show. Read once per ZqInit from the INI file named by FENWARP_SIM_CONFIG.

#include <cstdint>
#include <string>
#include <vector>

namespace fenwarp {

struct CameraConfig
{
    // identity
    uint32_t model = 30;
    uint32_t subModel = 0;
    uint32_t color = 1;
    uint32_t sensorCode = 11;
    uint32_t serial = 1;
    std::string name;
    uint32_t interfaceType = 1;
    uint32_t firmware1 = 220;
    uint32_t firmware2 = 220;
    uint32_t firmwareDate = 0x20240115;
    uint32_t optionBits = 0x20; // BROC recording
    uint32_t cfaPhase = 0;      // colour-filter phase (descriptor word 292)
    uint32_t linkType = 5;
    uint32_t linkWord = 0;
    uint32_t maxPayload = 8972;
    uint32_t ipv4 = 0;
    uint32_t mask = 0xFFFFFF00;
    uint32_t hostIpv4 = 0;
    uint32_t hostMask = 0xFFFFFF00;
    uint32_t mac = 0;
    // sensor and memory
    uint32_t width = 1280;
    uint32_t height = 1024;
    uint32_t depth = 12;        // sensor bits per sample
    uint32_t maxFps = 2000;     // full-sensor frame rate
    uint64_t memoryBytes = 8ull << 30;
    uint64_t ssdBytes = 0;
    // capabilities
    uint32_t videoOutput = 0;
    uint32_t videoPlayback = 0;
    uint32_t motionTrigger = 1;
    uint32_t autoExposure = 1;
    uint32_t timeSync = 0;
    uint32_t temperature = 1;
    uint32_t cfaFilter = 0;
    uint32_t paint = 0;
    uint32_t lens = 0;
    uint32_t configured = 1;
    // wiring: 1-based index of the camera whose sync output feeds this one's
    // sync input, 0 for none
    uint32_t syncSource = 0;
    // the camera's storage card sits in the host's card reader (mask 0x20000)
    uint32_t cardInReader = 0;
    // faults
    uint32_t openFailure = 0;     // error code ZqOpen returns, 0 for none
    uint32_t failingReads = 0;    // frame reads that fail before the first success
    uint32_t neverIdle = 0;       // status stays busy after a stop
    std::vector<std::string> events; // notifications sent after open: "TAG@ms"
    uint32_t badWhiteBalance = 0; // calibration block with a wrong tag
    uint32_t streamStatus = 0;    // stream-to-disk ends with this status (22, 23, 24)
    uint32_t memoryOverflow = 0;  // status reports a memory-transfer overflow
    std::vector<uint32_t> refusedParameters; // ids whose writes the camera refuses
};

struct SimConfig
{
    std::vector<CameraConfig> cameras;
    std::string source; // the file read, empty for the built-in set
};

// The built-in pair: a colour and a mono camera on Gigabit Ethernet.
SimConfig defaultConfig();

// Parses INI text. On any error returns false with a message naming the line.
bool parseConfig(const std::string& text, SimConfig& config, std::string& error);

// Largest camera file read; a larger one is refused as a whole.
constexpr size_t kMaxConfigBytes = 1 << 20;

// The camera set for ZqInit: the file named by FENWARP_SIM_CONFIG when it is
// set and sound, else the built-in pair (a bad file is reported on stderr).
SimConfig loadConfig();

} // namespace fenwarp
