#pragma once
/*
 * Records the port library exchanges with the camera SDK. The layouts are the
 * SDK's; we declare them here ourselves (the library never includes the
 * programs' headers) and pin every size and offset we rely on, so that a
 * change on either side breaks the build rather than the bytes.
 *
 * All records are little-endian, plain C, usable from C and C++.
 */
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define ZQ_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define ZQ_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* The 1024-byte camera settings block. Only the words the port library reads
 * by offset are named; every other byte belongs to the SDK and travels
 * unchanged. */
typedef struct SettingsBlock {
    uint32_t size;              /* 0: always 1024 */
    uint8_t reserved4[12];
    uint32_t roiX;              /* 16 */
    uint32_t roiY;              /* 20 */
    uint32_t roiWidth;          /* 24 */
    uint32_t roiHeight;         /* 28 */
    uint8_t reserved32[4];
    uint32_t binning;           /* 36 */
    uint8_t reserved40[4];
    uint32_t bitsPerPixel;      /* 44 */
    uint8_t reserved48[376];
    uint32_t networkPerformance; /* 424 */
    uint8_t reserved428[24];
    uint32_t recordLength;      /* 452: frames */
    uint32_t preTriggerFrames;  /* 456 */
    uint8_t reserved460[564];
} SettingsBlock;

ZQ_STATIC_ASSERT(sizeof(SettingsBlock) == 1024, "SettingsBlock is 1024 bytes");
ZQ_STATIC_ASSERT(offsetof(SettingsBlock, roiX) == 16, "ROI at 16");
ZQ_STATIC_ASSERT(offsetof(SettingsBlock, roiHeight) == 28, "ROI height at 28");
ZQ_STATIC_ASSERT(offsetof(SettingsBlock, binning) == 36, "binning at 36");
ZQ_STATIC_ASSERT(offsetof(SettingsBlock, bitsPerPixel) == 44, "depth at 44");
ZQ_STATIC_ASSERT(offsetof(SettingsBlock, networkPerformance) == 424, "network performance at 424");
ZQ_STATIC_ASSERT(offsetof(SettingsBlock, recordLength) == 452, "record length at 452");
ZQ_STATIC_ASSERT(offsetof(SettingsBlock, preTriggerFrames) == 456, "pre-trigger at 456");

/* The 356-byte camera descriptor. Words whose meaning differs between
 * network cameras and boards carry both in their comment. 64-bit values at
 * offsets that are not 8-aligned are kept as low/high word pairs. */
typedef struct CameraDescriptor {
    uint32_t size;              /* 0: 356 */
    uint32_t cameraId;          /* 4: boards 0xD0000 + device index */
    uint32_t modelCode;         /* 8 */
    uint32_t colour;            /* 12: 1 colour, 0 mono */
    uint32_t sensorCode;        /* 16 */
    uint32_t serialNumber;      /* 20 */
    uint32_t linkCode;          /* 24 */
    uint32_t word28;            /* 28 */
    uint32_t firmware;          /* 32: firmware version or date code 0xYYYYMMDD */
    uint32_t word36;            /* 36 */
    uint32_t interfaceType;     /* 40: 1 GbE, 5 Wi-Fi, 6 PCIe, 7 Thunderbolt, 8 10GbE */
    uint32_t word44;            /* 44 */
    uint32_t word48;            /* 48 */
    uint32_t baseClockHz;       /* 52 */
    uint32_t word56;            /* 56 */
    uint32_t subModel;          /* 60 */
    uint32_t word64;            /* 64 */
    uint32_t word68;            /* 68 */
    uint32_t maxDatagram;       /* 72 */
    uint32_t options;           /* 76: option bits */
    uint32_t word80;            /* 80 */
    uint32_t addressValid;      /* 84 */
    uint8_t reserved88[12];
    uint32_t vendorId;          /* 100: boards: identification reply word 0 */
    uint32_t productId;         /* 104: boards: identification word */
    uint32_t word108;           /* 108: boards: device index */
    uint32_t macLow;            /* 112 */
    uint32_t macHigh;           /* 116 */
    uint32_t ipAddress;         /* 120 */
    uint32_t subnetMask;        /* 124 */
    uint8_t reserved128[16];
    uint32_t hostAddress;       /* 144 */
    uint32_t hostMask;          /* 148 */
    char name[128];             /* 152: NUL-terminated */
    uint32_t firmware2;         /* 280: second firmware version, boards: flash date code */
    uint32_t linkType;          /* 284: boards: sub-kind */
    uint32_t firmwareDate;      /* 288: boards: slot word */
    uint32_t colourPattern;     /* 292: boards only */
    uint32_t ssdSizeLow;        /* 296 */
    uint32_t ssdSizeHigh;       /* 300 */
    uint32_t word304;           /* 304 */
    uint32_t memorySizeLow;     /* 308: boards: DMA memory size */
    uint32_t memorySizeHigh;    /* 312 */
    uint8_t reserved316[40];
} CameraDescriptor;

ZQ_STATIC_ASSERT(sizeof(CameraDescriptor) == 356, "CameraDescriptor is 356 bytes");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, modelCode) == 8, "model at 8");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, colour) == 12, "colour at 12");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, linkCode) == 24, "link at 24");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, firmware) == 32, "firmware at 32");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, interfaceType) == 40, "interface at 40");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, baseClockHz) == 52, "base clock at 52");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, subModel) == 60, "sub-model at 60");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, options) == 76, "options at 76");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, vendorId) == 100, "word 100");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, ipAddress) == 120, "IPv4 at 120");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, name) == 152, "name at 152");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, firmware2) == 280, "second firmware at 280");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, colourPattern) == 292, "colour pattern at 292");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, ssdSizeLow) == 296, "SSD size at 296");
ZQ_STATIC_ASSERT(offsetof(CameraDescriptor, memorySizeLow) == 308, "memory size at 308");

/* The 1264-byte board record PoEnumerate fills; it begins with the camera
 * descriptor. */
typedef struct PortInfo {
    CameraDescriptor descriptor; /* 0 */
    /* 356: the device path: UTF-16 text of at most 191 units for own-driver
     * boards (all 384 bytes), or 8-bit text ending "c2h_0" for XDMA boards,
     * whose second board's 8-bit path then starts at 484. */
    uint8_t devicePath[128];
    uint8_t secondPath[256];    /* 484 */
    uint32_t secondWindowLow;   /* 740 */
    uint32_t secondWindowHigh;  /* 744 */
    uint8_t reserved748[120];
    uint32_t registerWindowLow; /* 868 */
    uint32_t registerWindowHigh; /* 872 */
    uint8_t reserved876[120];
    uint8_t listedIndex;        /* 996: device index of a board already listed */
    uint8_t syncOutDelay;       /* 997 */
    uint8_t byte998;            /* 998 */
    uint8_t reserved999;
    uint8_t byte1000;           /* 1000: 2 */
    uint8_t byte1001;           /* 1001: 0 */
    uint8_t reserved1002[262];
} PortInfo;

ZQ_STATIC_ASSERT(sizeof(PortInfo) == 1264, "PortInfo is 1264 bytes");
ZQ_STATIC_ASSERT(offsetof(PortInfo, devicePath) == 356, "path at 356");
ZQ_STATIC_ASSERT(offsetof(PortInfo, secondPath) == 484, "second path at 484");
ZQ_STATIC_ASSERT(offsetof(PortInfo, secondWindowLow) == 740, "second window at 740");
ZQ_STATIC_ASSERT(offsetof(PortInfo, registerWindowLow) == 868, "register window at 868");
ZQ_STATIC_ASSERT(offsetof(PortInfo, listedIndex) == 996, "listed index at 996");
ZQ_STATIC_ASSERT(offsetof(PortInfo, byte1000) == 1000, "byte 1000");

/* One register constraint: a constrained value is (value | setMask) & ~clearMask. */
typedef struct RegisterConstraint {
    uint32_t reg;
    uint32_t clearMask;
    uint32_t setMask;
} RegisterConstraint;

ZQ_STATIC_ASSERT(sizeof(RegisterConstraint) == 12, "RegisterConstraint is 12 bytes");

/* The configuration record PoLinkInit reads: the DMA buffer size in MiB is
 * its third 32-bit word. */
typedef struct PortLinkConfig {
    uint32_t word0;
    uint32_t word1;
    uint32_t dmaSizeMiB;        /* 8 */
} PortLinkConfig;

ZQ_STATIC_ASSERT(offsetof(PortLinkConfig, dmaSizeMiB) == 8, "DMA size at 8");
