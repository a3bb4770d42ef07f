/*
 * Builds camera requests as little-endian byte arrays and decodes replies within the bytes
 * received. Standard requests get their header from stdRequest, while replies are read through
 * Reader once their size has been checked. parseDiscoveryReply settles a camera's dialect and
 * command port, and parseCommandReply needs that dialect to read later answers. Nothing is kept
 * between calls, and sending and receiving are left to the caller.
 */
#include "UdpProtocol.h"

#include <cstring>

namespace UdpProtocol {

namespace {

// Reads little-endian fields; a field that reaches past the received bytes
// reads as zero, so nothing of an earlier, longer datagram can leak in.
class Reader
{
public:
    Reader(const char* data, int64_t size) : m_data(reinterpret_cast<const uint8_t*>(data)), m_size(data ? size : 0) {}

    uint8_t u8(int64_t offset) const { return fits(offset, 1) ? m_data[offset] : 0; }
    uint16_t u16(int64_t offset) const
    {
        return fits(offset, 2) ? uint16_t(m_data[offset] | (m_data[offset + 1] << 8)) : 0;
    }
    uint32_t u32(int64_t offset) const
    {
        if (!fits(offset, 4))
            return 0;
        return uint32_t(m_data[offset]) | (uint32_t(m_data[offset + 1]) << 8) |
               (uint32_t(m_data[offset + 2]) << 16) | (uint32_t(m_data[offset + 3]) << 24);
    }

private:
    // Comparing with m_size - length avoids a sum that could overflow, and the test before it
    // keeps that difference from going negative. With 10 bytes, a 4-byte field fits at offset 6
    // but not at 7.
    bool fits(int64_t offset, int64_t length) const { return offset >= 0 && m_size >= length && offset <= m_size - length; }

    const uint8_t* m_data;
    int64_t m_size;
};

void putU16(QByteArray& bytes, int offset, uint16_t value)
{
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char(value >> 8);
}

void putU32(QByteArray& bytes, int offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

QByteArray words(std::initializer_list<uint32_t> values)
{
    QByteArray bytes(int(values.size() * 4), '\0');
    int offset = 0;
    for (uint32_t v : values) {
        putU32(bytes, offset, v);
        offset += 4;
    }
    return bytes;
}

} // namespace

// The length in bytes 4 and 5 counts the header too: one data word gives 8 + 4 = 12, sent as 0C
// 00. It is a 16-bit field, so data must not exceed 65527 bytes.
QByteArray stdRequest(uint8_t command, const QByteArray& data)
{
    QByteArray bytes(StdHeaderSize, '\0');
    bytes[0] = 1;
    bytes[1] = 0;
    bytes[2] = 8;
    bytes[3] = char(command);
    putU16(bytes, 4, uint16_t(StdHeaderSize + data.size()));
    bytes.append(data);
    return bytes;
}

QByteArray StdDiscoveryRequest()
{
    return stdRequest(CmdEnumerate);
}

QByteArray StdFirmwareInfoRequest()
{
    return stdRequest(CmdFirmwareInfo);
}

QByteArray StdGetInfoRequest(uint32_t item)
{
    return stdRequest(CmdGetInfo, words({item}));
}

QByteArray StdStatusRequest()
{
    return stdRequest(CmdGetStatus);
}

QByteArray StdSetAddress(uint32_t ipAddress, uint32_t subnetMask, uint32_t macLow, uint32_t macHigh)
{
    // The camera recognises itself by the MAC address inside; the datagram
    // itself goes to the subnet broadcast.
    return stdRequest(CmdSetAddress, words({ipAddress, subnetMask, macLow, macHigh}));
}

QByteArray AdvDiscoveryRequest(uint16_t replyPort)
{
    QByteArray bytes(8, '\0');
    putU32(bytes, 0, AdvDiscoveryRequestMagic);
    putU16(bytes, 4, replyPort);
    return bytes;
}

QByteArray AdvNameRequest()
{
    return words({AdvNameMagic, AdvNameSelector, 0});
}

bool parseDiscoveryReply(const char* data, int64_t size, uint32_t senderIp,
                         const ReceiveContext& context, UdpCamInfo* out)
{
    if (!data || size <= 0 || !out)
        return false;
    const Reader r(data, size);
    UdpCamInfo info;
    // On the wire the advanced magic starts with byte 06 and a Standard reply with 0, so the two
    // branches cannot both match.
    if (r.u32(0) == AdvDiscoveryReplyMagic) {
        if (size < AdvDiscoveryReplyMinSize)
            return false;
        info.dialect = DialectAdvanced;
        info.firmwareVersion1 = r.u32(16);
        info.firmwareVersion2 = info.firmwareVersion1;
        info.serialNumber = r.u32(20);
        info.model = r.u16(28);
        // The MAC is taken byte by byte, highest first, unlike the other fields: 00 11 22 33 44 55
        // gives macHigh 0x0011 and macLow 0x22334455.
        info.macHigh = (uint32_t(r.u8(36)) << 8) | r.u8(37);
        info.macLow = (uint32_t(r.u8(38)) << 24) | (uint32_t(r.u8(39)) << 16) |
                      (uint32_t(r.u8(40)) << 8) | r.u8(41);
        info.subnetMask = context.adapterMask;
        info.normalizeModel();
        info.commandPort = context.ports.advanced;
        // Bits 4 to 6 decide: 0x13 gives 1, 0x33 gives 0. This byte at offset 54 is why the reply
        // must hold 55 bytes.
        info.tenGigabitLink = (r.u8(54) & 0x70) == 0x10 ? 1 : 0;
    } else if (r.u8(0) == 0) {
        // Status 0 alone would take any stray zero-led datagram for a camera:
        // it must also answer Enumerate and carry every field.
        if (size < StdDiscoveryReplyMinSize || r.u8(3) != CmdEnumerate)
            return false;
        info.dialect = DialectStandard;
        info.model = r.u32(8);
        info.serialNumber = r.u32(16);
        info.firmwareVersion1 = r.u32(20);
        info.firmwareVersion2 = r.u32(24);
        info.variant = r.u16(30);
        info.macHigh = r.u32(36);
        info.macLow = r.u32(40);
        info.subnetMask = r.u32(48);
        info.normalizeModel();
        // The family is looked up from the model as normalizeModel leaves it, so this must come
        // after that call.
        info.commandPort = context.ports.standardFor(modelFamily(info.model));
    } else {
        return false;
    }
    // The address is the datagram's sender, not a field of the reply. *out is written only after
    // this, so a rejected reply leaves it untouched.
    info.ipAddress = senderIp;
    info.adapterIp = context.adapterIp;
    info.adapterMask = context.adapterMask;
    info.adapterMtu = context.adapterMtu;
    *out = info;
    return true;
}

QString boundedName(const char* data, int64_t size, int64_t offset)
{
    if (!data || offset < 0 || offset >= size)
        return QString();
    // The search for the terminator stops at the datagram's end or after 255 bytes; if none is
    // found, the whole stretch is the name. Size 80 and offset 68 leave 12 bytes.
    const int64_t available = std::min<int64_t>(size - offset, MaxNameBytes);
    const char* begin = data + offset;
    const void* nul = std::memchr(begin, 0, size_t(available));
    const int64_t length = nul ? static_cast<const char*>(nul) - begin : available;
    return QString::fromLatin1(begin, int(length));
}

CommandReply parseCommandReply(uint32_t dialect, const char* data, int64_t size)
{
    CommandReply reply;
    if (!data || size <= 0)
        return reply;
    const Reader r(data, size);
    if (dialect == DialectAdvanced) {
        // 11 is 0x0B, the low byte of AdvNameSelector, which AdvNameRequest sends at this same
        // offset. A reply of exactly 68 bytes still counts, with an empty name.
        if (r.u32(0) == AdvNameMagic && r.u8(4) == 11 && size >= AdvNameOffset) {
            reply.kind = ReplyName;
            reply.name = boundedName(data, size, AdvNameOffset);
        }
        return reply;
    }
    if (size < StdHeaderSize)
        return reply;
    switch (r.u8(3)) {
    case CmdGetInfo:
        reply.kind = ReplyName;
        reply.name = boundedName(data, size, StdNameOffset);
        break;
    case CmdGetStatus:
        // A status reply that is too short stays ReplyIgnored, so a truncated one cannot pass for
        // state 0.
        if (size >= StdStatusReplyMinSize) {
            reply.kind = ReplyState;
            reply.state = r.u32(12);
        }
        break;
    case CmdReadTemperature:
        reply.kind = ReplyTemperature;
        break;
    case CmdFirmwareInfo:
        if (size >= StdFirmwareReplyMinSize) {
            reply.kind = ReplyFirmware;
            reply.firmwareWord = r.u32(8);
        }
        break;
    default:
        break;
    }
    return reply;
}

} // namespace UdpProtocol
