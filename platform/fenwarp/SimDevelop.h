#pragma once

// How a camera develops its pictures: the image controls of the settings
// block (sensor gain, white-balance matrix, hue, saturation, paint, brightness,
// contrast, the two-part gamma and the look-up table) applied to the computed
// frames. Every step is folded into tables built once per change of the
// controls, so a frame costs one or a few look-ups per sample.
//
// The sensor gain acts where the light is turned into numbers: frames in
// camera memory keep the gain they were recorded with. Everything else is
// the read-out's, so a recorded frame read again after a change shows it.
//
// The first twelve samples of row 0 carry the frame's identity and are left
// as they are, like the header line of a real sensor.

#include "SimConfig.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace fenwarp {

struct Device;

using LutTable = std::shared_ptr<const std::vector<uint16_t>>;

// What a development depends on, compared to tell whether tables can stay.
struct DevelopInputs
{
    uint32_t gain = 0;             // sensor gain step, 0..4 (1.00, 1.41, 2.00, 2.83, 4.00)
    uint32_t window = 0;           // bit window of images shallower than the sensor: x 2^window
    uint32_t brightness = 25;      // 0..50, 25 neutral
    uint32_t contrast = 10;        // 0..20, 10 neutral
    uint32_t hue = 180;            // 0..360, 180 neutral (colour only)
    uint32_t saturation = 10;      // 0..20, 10 neutral (colour only)
    uint32_t gamma1 = 10;          // tenths, below level1
    uint32_t gamma2 = 10;          // tenths, from level2 on
    uint32_t level1 = 0;           // 0..1023
    uint32_t level2 = 0;           // 0..1023
    std::array<int32_t, 9> wb{{65536, 0, 0, 0, 65536, 0, 0, 0, 65536}}; // R, G, B rows, 16.16
    std::array<uint32_t, 3> paintGain{{100, 100, 100}}; // R, G, B; 100 = 1.00
    std::array<uint32_t, 3> paintOffset{{250, 250, 250}}; // R, G, B; 250 = 0
    uint32_t lutMode = 0;          // 0 none, 1 the loaded table, 2..11 the sent curve
    std::array<uint32_t, 3> lutPoints{{0, 0, 0}};
    LutTable lut;                  // the loaded table (mode 1)
    bool colour = false;
    bool paint = false;            // the camera has paint controls
    uint32_t sensorDepth = 12;

    bool operator==(const DevelopInputs& o) const;
    bool operator!=(const DevelopInputs& o) const { return !(*this == o); }
    // True when developing leaves every sample as it is.
    bool neutral() const;
};

// The inputs for frames read out with readout's controls that were exposed
// with exposure's sensor gain (the same block for live images).
DevelopInputs developInputs(const uint8_t* readout, const uint8_t* exposure,
                            const CameraConfig& config, const LutTable& lut);

class Developer
{
public:
    // Tables for images of that depth in bits per pixel (three channels above 16).
    Developer(const DevelopInputs& inputs, uint32_t depth);

    const DevelopInputs& inputs() const { return m_inputs; }
    uint32_t depth() const { return m_depth; }
    // Develops a w x h image in the delivered layout in place.
    void apply(uint8_t* image, uint32_t w, uint32_t h) const;

private:
    DevelopInputs m_inputs;
    uint32_t m_depth = 8;
    uint32_t m_channels = 1;
    uint32_t m_channelDepth = 8;
    bool m_identity = true;
    bool m_mixes = false; // the colour matrix mixes channels
    bool m_narrowSums = true; // its sums fit 32 bits
    // Per channel: sensor gain (pre), the matrix in 2.14 fixed point (B, G, R
    // order), then everything after the matrix (post); fused into one table
    // per channel when the matrix is diagonal.
    std::vector<uint32_t> m_pre[3];
    std::array<int64_t, 9> m_matrix{};
    std::vector<uint16_t> m_post[3];
    std::vector<uint16_t> m_fused[3];
};

// Which part of the development: all of it (what a camera delivers), the
// sensor's part only (sensor gain and bit window: what raw files hold), or
// the read-out's only (what a raw file read back gets).
enum class DevelopStage { Whole, Sensor, ReadOut };

// The developer for a device's images of that depth, exposed with the gain of
// the block exposure (null: the camera's own); null when nothing changes.
// Kept with the device while the controls stay; call with the SDK lock held.
// The result is immutable and may be used after the lock is released.
std::shared_ptr<const Developer> developerFor(const Device& d, const uint8_t* exposure,
                                              uint32_t depth,
                                              DevelopStage stage = DevelopStage::Whole);

} // namespace fenwarp
