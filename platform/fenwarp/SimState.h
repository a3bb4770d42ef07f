#pragma once

// The SDK's process-wide state: the simulated cameras, their open handles,
// the library options and the trace files. One mutex guards all of it;
// callbacks are always called with it released.

#include "FenwarpDrv.h"
#include "SimConfig.h"
#include "SimSettings.h"

#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fenwarp {

using Clock = std::chrono::steady_clock;

struct Device
{
    CameraConfig config;
    uint32_t cameraId = 0;
    std::string name;
    uint64_t handle = 0; // 0 while closed
    uint8_t active[kBlockSize] = {};
    uint64_t bank0Start = 0;
    uint64_t bank0End = 0;
    uint64_t bank1End = 0;
    Clock::time_point liveEpoch;
    std::vector<uint16_t> lut;
    uint32_t readFailuresLeft = 0;
    uint32_t monoOutput = 0;
    std::string tracePath;
    uint32_t traceLevel = 0;

    DeviceGeometry geometry() const
    {
        return DeviceGeometry{&config, bank0End - bank0Start, config.ssdBytes};
    }
    uint32_t periodNs() const { return std::max(1u, param(active, P_PERIOD)); }
    // Live frames since the camera was opened, at its frame rate.
    uint32_t liveFrame(Clock::time_point now) const;
};

struct Sdk
{
    std::mutex mutex;
    bool initialised = false;
    SimConfig config;
    std::vector<std::unique_ptr<Device>> devices;
    std::map<uint64_t, Device*> handles;
    uint64_t nextHandle = 0x5A51000000000001ull;
    std::string dataFolder;
    uint32_t hostAdapter = 0;
    uint32_t hostMemoryMiB = 0;
    std::string tracePath;
    uint32_t traceLevel = 0;
};

Sdk& sdk();

// Appends a line to the SDK-wide trace and to the handle's trace when they
// are on. Call with the mutex held.
void trace(const Device* device, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Descriptor of a live camera.
void fillDescriptor(const Device& device, ZqDescriptor& out);

} // namespace fenwarp
