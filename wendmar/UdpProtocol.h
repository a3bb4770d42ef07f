#pragma once

// Datagrams of the camera discovery and status protocol in its two dialects:
// builders for what we send and bounded parsers for what cameras answer.
// Needs nothing but QtCore so the tests and fuzz targets use it bare.

#include "UdpCamInfo.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace UdpProtocol {

// Codes of the Standard commands we send or whose replies we take.
enum CamCommand : uint8_t
{
    CmdEnumerate = 1,
    CmdGetInfo = 2,
    CmdGetStatus = 14,
    CmdSetAddress = 23,
    CmdReadTemperature = 39,
    CmdFirmwareInfo = 210,
};

constexpr uint32_t AdvNameMagic = 0xABCD0004u;
constexpr uint32_t AdvDiscoveryReplyMagic = 0xABCD0006u;
constexpr uint32_t AdvDiscoveryRequestMagic = 0xABCD0007u;
constexpr uint32_t AdvNameSelector = 0x0002010Bu;
constexpr uint32_t CameraNameItem = 50;

// Shortest replies that still hold every field we take from them.
constexpr int StdHeaderSize = 8;
constexpr int StdDiscoveryReplyMinSize = 52;
constexpr int AdvDiscoveryReplyMinSize = 55;
constexpr int StdStatusReplyMinSize = 16;
constexpr int StdFirmwareReplyMinSize = 12;
constexpr int AdvNameOffset = 68;
constexpr int StdNameOffset = 8;
// Camera names are short; anything longer is cut here.
constexpr int MaxNameBytes = 255;

// Command ports of the cameras; the defaults are the cameras' own.
struct CommandPorts
{
    uint16_t family1 = 1027;
    uint16_t family2 = 1028;
    uint16_t otherFamilies = 1029;
    uint16_t advanced = 9000;

    uint16_t standardFor(int family) const
    {
        return family == 1 ? family1 : family == 2 ? family2 : otherFamilies;
    }
};

// The local socket a reply came in through.
struct ReceiveContext
{
    uint32_t adapterIp = 0;
    uint32_t adapterMask = 0;
    uint32_t adapterMtu = 1500;
    CommandPorts ports;
};

// Standard requests: the 8-byte header, then the command's data.
QByteArray stdRequest(uint8_t command, const QByteArray& data = QByteArray());
QByteArray StdDiscoveryRequest();
QByteArray StdFirmwareInfoRequest();
QByteArray StdGetInfoRequest(uint32_t item = CameraNameItem);
QByteArray StdStatusRequest();
QByteArray StdSetAddress(uint32_t ipAddress, uint32_t subnetMask, uint32_t macLow, uint32_t macHigh);

QByteArray AdvDiscoveryRequest(uint16_t replyPort);
QByteArray AdvNameRequest();

// Fills *out from a discovery reply of either dialect (StdDiscoveryReply or
// AdvDiscoveryReply) and returns true, or returns false for anything that is
// no discovery reply. Only the first size bytes of data are read.
bool parseDiscoveryReply(const char* data, int64_t size, uint32_t senderIp,
                         const ReceiveContext& context, UdpCamInfo* out);

enum ReplyKind
{
    ReplyIgnored = -1,
    ReplyName = 0,
    ReplyState = 1,
    ReplyTemperature = 2,
    ReplyFirmware = 3,
};

struct CommandReply
{
    ReplyKind kind = ReplyIgnored;
    QString name;
    uint32_t state = 0;
    uint32_t firmwareWord = 0;
};

// What a camera answered on its command socket (a Standard reply, or an
// AdvNameReply), read within size bytes.
CommandReply parseCommandReply(uint32_t dialect, const char* data, int64_t size);

// A zero-terminated Latin-1 text from offset, ending at the datagram's end at
// the latest and never longer than MaxNameBytes.
QString boundedName(const char* data, int64_t size, int64_t offset);

} // namespace UdpProtocol
