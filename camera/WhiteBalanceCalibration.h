#pragma once

// The camera's white-balance calibration: four colour matrices measured at
// four colour temperatures, and the position (0-90) along them that the user
// chose. Positions between two entries interpolate linearly.

#include <array>
#include <cstddef>
#include <cstdint>

class WhiteBalanceCalibration
{
public:
    static constexpr uint32_t kTag = 0x20670620; // block selector, echoed as the first word
    static constexpr uint32_t kBlockSize = 8192;
    static constexpr int kEntries = 4;
    static constexpr size_t kEntryBytes = 148;
    static constexpr int kMaxPosition = 90;

    // Takes the block the camera returned (readOk: the SDK call succeeded).
    // Entries are copied when the block is whole and carries the tag; the
    // position then goes to the one nearest the camera's current matrix
    // (ZQP_WB_11 ... ZQP_WB_33, 16.16 fixed point). Returns isValid().
    bool read(bool readOk, const uint8_t* block, size_t bytes, const uint32_t currentFixed[9]);

    bool isValid() const { return m_valid; }
    int position() const { return m_position; }
    void temperatures(uint32_t kelvin[4]) const;

    // Matrix (by rows) and temperature at a position, clamped to 0-90.
    void matrixAt(int position, double matrix[9], uint32_t* kelvin = nullptr) const;
    // setColorTemperature: when valid, the nine values to write to
    // ZQP_WB_11 ... ZQP_WB_33 (matrix x 65536, truncated; negative values in
    // two's complement) and the position remembered. False when not valid.
    bool setPosition(int position, uint32_t fixed[9]);

private:
    double entryValue(int entry, int index) const;
    uint32_t entryKelvin(int entry) const;

    std::array<uint8_t, kEntries * kEntryBytes> m_entries{};
    int m_position = 0;
    bool m_valid = false;
};
