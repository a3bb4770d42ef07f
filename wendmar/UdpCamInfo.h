#pragma once

// The record of one camera found on the network, and what the monitor derives
// from it. Plain data: copied by value between the enumerator, the camera
// interfaces and the dialogs.

#include <QString>

#include <cstdint>

enum UdpDialect : uint32_t
{
    DialectStandard = 0,
    DialectAdvanced = 1,
};

struct UdpCamInfo
{
    uint32_t dialect = DialectStandard;
    uint32_t model = 0;            // after normalizeModel
    uint32_t variant = 0;          // after normalizeModel
    uint32_t options = 0;          // from applyFirmwareInfo (interface copies only)
    uint32_t serialNumber = 0;
    uint32_t firmwareVersion1 = 0;
    uint32_t firmwareVersion2 = 0;
    uint32_t ipAddress = 0;        // first dotted number in bits 31-24
    uint32_t subnetMask = 0;
    uint32_t macLow = 0;           // MAC octets 3 to 6, octet 3 most significant
    uint32_t macHigh = 0;          // MAC octets 1 and 2 in bits 15-0
    uint32_t commandPort = 0;
    uint32_t adapterIp = 0;        // local address the reply came in on
    uint32_t adapterMask = 0;
    uint32_t adapterMtu = 0;
    uint32_t tenGigabitLink = 0;

    void normalizeModel();
    void applyFirmwareInfo(uint32_t word);
    QString firmwareText() const;
    QString serialText() const;
    bool isInAdapterSubnet() const;
    // 0 fine, 1 jumbo frames on the adapter but standard size chosen,
    // 2 the chosen size does not fit the adapter.
    int datagramCheck(uint32_t size) const;

    bool sameIpAddress(const UdpCamInfo& other) const { return ipAddress == other.ipAddress; }
    bool sameMacAddress(const UdpCamInfo& other) const
    {
        return macLow == other.macLow && macHigh == other.macHigh;
    }
    bool sameSerialNumber(const UdpCamInfo& other) const { return serialNumber == other.serialNumber; }
};

static_assert(sizeof(UdpCamInfo) == 64, "sixteen 32-bit fields");

// Option bits that applyFirmwareInfo may set.
enum UdpCamOption : uint32_t
{
    OptionRugged = 0x4000,
    OptionShortRecord = 0x200,
    OptionColor = 0x8,
    OptionMono = 0x2,
    OptionExtended = 0x800,
};

// Family 0 to 9 of a normalised model code: picks the command port, the name
// request and the list icon.
int modelFamily(uint32_t model);

// Display name of the camera model; empty for a code we do not know.
QString cameraModelName(const UdpCamInfo& camera);
