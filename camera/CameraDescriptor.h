#pragma once

// The 356-byte record per camera that enumeration fills; copied into the
// camera object and stored whole in camera layout files.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>

struct CameraDescriptor
{
    static constexpr uint32_t kSize = 356;
    static constexpr int kNameBytes = 128;

    uint32_t size = kSize;      // 0
    uint32_t cameraId = 0;      // 4: for ZqOpen and ZqSetOption
    uint32_t modelCode = 0;     // 8
    uint32_t color = 0;         // 12: 1 colour, 0 mono
    uint32_t sensorCode = 0;    // 16: 11-13 offer gain control
    uint32_t serial = 0;        // 20
    uint32_t linkWord = 0;      // 24
    uint8_t sdk28[4] = {};      // 28
    uint32_t firmware1 = 0;     // 32: also the firmware revision
    uint8_t sdk36[4] = {};      // 36
    uint32_t interfaceType = 0; // 40
    uint8_t sdk44[16] = {};     // 44
    uint32_t subModel = 0;      // 60
    uint8_t sdk64[8] = {};      // 64
    uint32_t maxPayload = 0;    // 72: largest datagram payload, bytes
    uint32_t optionBits = 0;    // 76
    uint8_t sdk80[4] = {};      // 80
    uint32_t addressValid = 0;  // 84
    uint8_t sdk88[12] = {};     // 88
    uint32_t usbVendor = 0;     // 100 (raw recordings: recording time, high half)
    uint32_t usbProduct = 0;    // 104 (raw recordings: recording time, low half)
    uint8_t sdk108[4] = {};     // 108
    uint32_t macLow = 0;        // 112
    uint32_t macHigh = 0;       // 116
    uint32_t ipv4 = 0;          // 120: most significant byte first
    uint32_t mask = 0;          // 124
    uint8_t sdk128[16] = {};    // 128
    uint32_t hostIpv4 = 0;      // 144
    uint32_t hostMask = 0;      // 148
    char name[kNameBytes] = {}; // 152: NUL-terminated when the SDK behaves
    uint32_t firmware2 = 0;     // 280
    uint32_t linkType = 0;      // 284
    uint32_t firmwareDate = 0;  // 288
    uint32_t cfaPhase = 0;      // 292
    uint32_t ssdSizeLow = 0;    // 296 (u64, split: 308 is not 8-aligned either)
    uint32_t ssdSizeHigh = 0;
    uint8_t sdk304[4] = {};     // 304
    uint32_t memorySizeLow = 0; // 308
    uint32_t memorySizeHigh = 0;
    uint8_t sdk316[40] = {};    // 316

    uint64_t ssdSize() const { return uint64_t(ssdSizeHigh) << 32 | ssdSizeLow; }
    uint64_t memorySize() const { return uint64_t(memorySizeHigh) << 32 | memorySizeLow; }
    // Raw recordings: non-zero for a two-camera set (byte 108).
    uint32_t twoCameraWord() const
    {
        uint32_t v;
        memcpy(&v, sdk108, sizeof v);
        return v;
    }
    // The name up to its NUL, never past the 128 bytes of the field.
    QByteArray nameBytes() const { return QByteArray(name, int(strnlen(name, kNameBytes))); }
};

static_assert(sizeof(CameraDescriptor) == 356, "the SDK fills exactly 356 bytes per camera");
static_assert(offsetof(CameraDescriptor, cameraId) == 4 && offsetof(CameraDescriptor, modelCode) == 8 &&
                  offsetof(CameraDescriptor, color) == 12 &&
                  offsetof(CameraDescriptor, sensorCode) == 16 &&
                  offsetof(CameraDescriptor, serial) == 20 && offsetof(CameraDescriptor, linkWord) == 24,
              "identity words");
static_assert(offsetof(CameraDescriptor, firmware1) == 32 &&
                  offsetof(CameraDescriptor, interfaceType) == 40 &&
                  offsetof(CameraDescriptor, subModel) == 60 &&
                  offsetof(CameraDescriptor, maxPayload) == 72 &&
                  offsetof(CameraDescriptor, optionBits) == 76 &&
                  offsetof(CameraDescriptor, addressValid) == 84,
              "firmware, interface and option words");
static_assert(offsetof(CameraDescriptor, usbVendor) == 100 &&
                  offsetof(CameraDescriptor, usbProduct) == 104 &&
                  offsetof(CameraDescriptor, macLow) == 112 && offsetof(CameraDescriptor, macHigh) == 116 &&
                  offsetof(CameraDescriptor, ipv4) == 120 && offsetof(CameraDescriptor, mask) == 124 &&
                  offsetof(CameraDescriptor, hostIpv4) == 144 &&
                  offsetof(CameraDescriptor, hostMask) == 148,
              "USB and network words");
static_assert(offsetof(CameraDescriptor, name) == 152 && offsetof(CameraDescriptor, firmware2) == 280 &&
                  offsetof(CameraDescriptor, linkType) == 284 &&
                  offsetof(CameraDescriptor, firmwareDate) == 288 &&
                  offsetof(CameraDescriptor, cfaPhase) == 292 &&
                  offsetof(CameraDescriptor, ssdSizeLow) == 296 &&
                  offsetof(CameraDescriptor, memorySizeLow) == 308,
              "name, firmware and sizes");
