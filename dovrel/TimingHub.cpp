/*
 * Finds timing hubs on the network and keeps a local copy of one hub's state, configuration and
 * port table. Discovery fills descriptors, open() takes one and clears the copies, and the read
 * methods then fetch each block from the hub. The setters change only the local copy; nothing
 * reaches the hub until sendConfiguration() or writePortTable() runs. The request methods hold
 * m_requestLock for the whole exchange, so requests on one hub do not overlap. They return 0 on
 * success.
 */
#include "TimingHub.h"

#include "NetworkCmd.h"

#include <QMutexLocker>
#include <QThread>

#include <cstdio>
#include <cstring>

namespace {

// Guards g_config, which is copied in and out whole, so a reader never sees a half-installed set.
QMutex g_configLock;
HubNetConfig g_config;

// Multi-byte values in payloads and state blocks are little-endian, unlike the groups read with
// getBE16().
uint32_t get32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

void put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

uint16_t getBE16(const uint8_t* p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

// The reply sizes are also the distance between replies in the receive buffers below.
constexpr int WiredReplySize = 98;
constexpr int WirelessReplySize = 42;
constexpr int WiredMaxReplies = 16;
constexpr int WirelessMaxReplies = 32;
// The last byte a discovery reply must hold for its record: the device type
// of a wired hub, the serial of a wireless one.
constexpr int WiredMinReply = 22;
constexpr int WirelessMinReply = 25;
// A full wired reply has 98 - 34 = 64 bytes from here on, the size of the descriptor's name field.
constexpr int NameOffset = 34;

// The marker is followed by KXV; wireless discovery also accepts '$' in place of '*'.
bool hasTag(const uint8_t* reply, bool acceptRequestMarker)
{
    const bool marker = reply[0] == '*' || (acceptRequestMarker && reply[0] == '$');
    return marker && reply[1] == 'K' && reply[2] == 'X' && reply[3] == 'V';
}

void copyName(char* out, const char* text)
{
    // The target must hold 64 bytes; longer text is cut to 63 characters plus the terminator.
    std::snprintf(out, 64, "%s", text);
}

// One port record of the state block rebuilt from a 16-byte group of a long
// or wireless state reply; j picks which of the record's value pairs it fills.
void fillPortRecord(uint8_t* record, const uint8_t* reply, int r, int j)
{
    // This byte is the one portKind() returns for the port.
    record[0] = 31;
    // The reply is big-endian and the record little-endian, so the bytes are swapped. Pair 0 goes
    // to bytes 1-2 and pair 1 to bytes 3-4.
    put16(record + 1 + 2 * j, getBE16(reply + r + 2));
    record[5 + j] = reply[r + 4];
    // Words at r + 5, r + 7 and r + 9 go to record bytes 7, 11 and 15 for pair 0, or 9, 13 and 17
    // for pair 1, leaving the other pair untouched.
    for (int k = 0; k < 3; ++k)
        put16(record + 7 + 4 * k + 2 * j, getBE16(reply + r + 5 + 2 * k));
    record[19 + j] = reply[r + 11];
}

} // namespace

HubNetConfig HubNetConfig::current()
{
    QMutexLocker lock(&g_configLock);
    return g_config;
}

void HubNetConfig::install(const HubNetConfig& config)
{
    QMutexLocker lock(&g_configLock);
    g_config = config;
}

void portEntryToWire(const HubPortEntry& host, uint8_t wire[100])
{
    // The 100 bytes are the index at 0, four groups of three times from 4, four levels from 52 and
    // 44 carried bytes from 56. Times round down to whole 100 ns, so 1050 ns is sent as 10.
    put32(wire, host.index);
    for (int k = 0; k < 4; ++k) {
        put32(wire + 4 + 12 * k, host.port[k].periodNs / 100);
        put32(wire + 8 + 12 * k, host.port[k].widthNs / 100);
        put32(wire + 12 + 12 * k, host.port[k].delayNs / 100);
        // Level 25 becomes 25 * 102 / 10 = 255, the largest a byte holds; a higher level would
        // wrap, so callers must keep to 0-25.
        wire[52 + k] = uint8_t(int(host.level[k]) * 102 / 10);
    }
    std::memcpy(wire + 56, host.carried, sizeof host.carried);
}

HubPortEntry portEntryFromWire(const uint8_t wire[100])
{
    HubPortEntry host;
    host.index = get32(wire);
    for (int k = 0; k < 4; ++k) {
        host.port[k].periodNs = get32(wire + 4 + 12 * k) * 100;
        host.port[k].widthNs = get32(wire + 8 + 12 * k) * 100;
        host.port[k].delayNs = get32(wire + 12 + 12 * k) * 100;
        // Reverses the scaling with integer division: 255 * 10 / 102 gives 25 again.
        host.level[k] = uint8_t(int(wire[52 + k]) * 10 / 102);
    }
    // These bytes pass through unchanged both ways, so an entry that is read, edited and written
    // back keeps them.
    std::memcpy(host.carried, wire + 56, sizeof host.carried);
    return host;
}

void hubSerialText(uint32_t serial, uint32_t prefix, char* out)
{
    // Only the last eight decimal digits are shown: serial 12345678 with prefix 7 gives
    // "07-1234-5678". The second modulo keeps this group to four digits, so the text fits its 16
    // bytes.
    const unsigned a = (serial / 10000) % 10000;
    const unsigned b = serial % 10000;
    if (prefix >= 1 && prefix <= 99)
        std::snprintf(out, 16, "%02u-%04u-%04u", unsigned(prefix), a, b);
    else
        std::snprintf(out, 16, "Q4-%04u-%04u", a, b);
}

// Runs the wired and then the wireless pass, both appending to the same list, so indices run on
// from one to the other. At most 16 + 32 = 48 records can result, which is the list's capacity.
// With neither flag set nothing is sent and the result is 0.
int enumerateHubs(HubDescriptor* list, int flags)
{
    if (!list)
        return 0;
    const HubNetConfig config = HubNetConfig::current();
    const QByteArray frame = HubFrame::build(HubDiscovery);
    const auto* frameBytes = reinterpret_cast<const uint8_t*>(frame.constData());
    NetworkCmd transport;
    int count = 0;

    if (flags & 1) {
        static_assert(WiredMaxReplies <= HubEnumerateCapacity, "wired pass fits the list");
        uint8_t replies[WiredMaxReplies * WiredReplySize];
        HubReplyOrigin origins[WiredMaxReplies];
        int lengths[WiredMaxReplies];
        const int n = transport.broadcastRequest(frameBytes, frame.size(), replies, WiredReplySize, origins,
                                                 WiredMaxReplies, config.wiredPort, 0, config.localPort,
                                                 config.discoveryTimeoutMs, lengths);
        for (int i = 0; i < n && count < HubEnumerateCapacity; ++i) {
            const uint8_t* reply = replies + i * WiredReplySize;
            // A reply too short for its device type is no hub record; it still
            // counts for the numbering of unnamed hubs.
            if (lengths[i] < WiredMinReply || !hasTag(reply, false))
                continue;
            // The record is filled in place and counted only at the end of the loop body; a
            // rejected reply leaves no gap in the list.
            HubDescriptor& d = list[count];
            d = HubDescriptor();
            d.index = uint32_t(count + 1);
            d.serial = get32(reply + 10);
            d.serialPrefix = get32(reply + 14);
            d.infoByte1 = reply[18];
            d.infoByte2 = reply[19];
            d.infoByte3 = reply[20];
            d.deviceType = reply[21];
            d.hubAddress = origins[i].senderIPv4;
            d.adapterMask = origins[i].adapterMask;
            d.adapterIPv4 = origins[i].adapterIPv4;
            d.adapterMask2 = origins[i].adapterMask2;
            // A name counts only if the reply reaches it and it starts with a printable ASCII
            // character; otherwise one is made up.
            if (lengths[i] > NameOffset && reply[NameOffset] >= 0x20 && reply[NameOffset] <= 0x7E) {
                // A full reply gives 97 - 34 = 63 bytes, leaving room for the terminator. A
                // 40-byte reply gives 6, and the rest stays zero from the fresh descriptor.
                const int nameBytes = qMin(lengths[i], WiredReplySize - 1) - NameOffset;
                std::memcpy(d.name, reply + NameOffset, size_t(qMin(nameBytes, 63)));
                d.name[63] = '\0';
            } else {
                char text[64];
                // Uses the reply's position, not the record's: if the first reply is rejected, an
                // unnamed second one is "KXV Hub 2" although its index is 1.
                std::snprintf(text, sizeof text, "KXV Hub %d", i + 1);
                copyName(d.name, text);
            }
            ++count;
        }
    }

    if (flags & 2) {
        uint8_t replies[WirelessMaxReplies * WirelessReplySize];
        HubReplyOrigin origins[WirelessMaxReplies];
        int lengths[WirelessMaxReplies];
        const int n = transport.broadcastRequest(frameBytes, frame.size(), replies, WirelessReplySize, origins,
                                                 WirelessMaxReplies, config.wirelessPort, 0, 0,
                                                 config.discoveryTimeoutMs, lengths);
        for (int i = 0; i < n && count < HubEnumerateCapacity; ++i) {
            const uint8_t* reply = replies + i * WirelessReplySize;
            if (lengths[i] < WirelessMinReply || !hasTag(reply, true))
                continue;
            HubDescriptor& d = list[count];
            d = HubDescriptor();
            d.index = uint32_t(count + 1);
            // Only two big-endian bytes here: 0x12 0x34 gives 4660, shown by hubSerialText() as
            // "45-0000-4660" with the fixed prefix below.
            d.serial = uint32_t(reply[23] << 8 | reply[24]);
            d.serialPrefix = 45;
            // Set here rather than read from the reply; readState() chooses its wireless branch by
            // this value.
            d.deviceType = 25;
            d.infoByte1 = reply[22];
            d.infoByte2 = reply[21];
            d.infoByte3 = 0;
            d.hubAddress = origins[i].senderIPv4;
            d.adapterMask = origins[i].adapterMask;
            d.adapterIPv4 = origins[i].adapterIPv4;
            d.adapterMask2 = origins[i].adapterMask2;
            char text[64];
            std::snprintf(text, sizeof text, "KXV WiFi Signal Hub %d", i + 1);
            copyName(d.name, text);
            ++count;
        }
    }
    return count;
}

TimingHub::TimingHub() = default;

TimingHub::~TimingHub()
{
    close();
}

// Clears all copies, so values of a hub used before cannot be sent to the new one. Nothing is
// requested, so isOpen() does not mean that the hub has answered.
void TimingHub::open(const HubDescriptor& descriptor)
{
    QMutexLocker lock(&m_resetLock);
    delete m_transport;
    m_transport = nullptr;
    m_descriptor = descriptor;
    for (HubPortEntry& entry : m_portTable)
        entry = HubPortEntry();
    std::memset(m_state, 0, sizeof m_state);
    std::memset(m_configuration, 0, sizeof m_configuration);
    m_transport = new NetworkCmd;
    m_isOpen = true;
}

void TimingHub::close()
{
    // May be called repeatedly. The descriptor and the copied blocks stay readable afterwards, but
    // requests fail until the next open().
    delete m_transport;
    m_transport = nullptr;
    m_isOpen = false;
}

void TimingHub::hubSerial(uint32_t& serial, uint32_t& prefix) const
{
    serial = m_descriptor.serial;
    prefix = m_descriptor.serialPrefix;
}

// Sends one command to the wired port and waits for its answer. The caller must hold m_requestLock
// and still has to check the received length and the status in byte 9, since a result of 0 covers
// the transport only.
int TimingHub::exchange(uint8_t command, const uint8_t* payload, int payloadLength, uint8_t* reply, int replySize,
                        int timeoutMs, bool noReply, int* received)
{
    if (!m_transport)
        return 1;
    const HubNetConfig config = HubNetConfig::current();
    // A null payload gives a frame without data, whatever length was passed.
    const QByteArray frame = HubFrame::build(
        command, QByteArray(reinterpret_cast<const char*>(payload), payload ? payloadLength : 0));
    // Bytes the answer does not reach then read as zero, not as stack contents; zero in the status
    // byte means success, so the length check is needed too.
    std::memset(reply, 0, size_t(replySize));
    return m_transport->request(reinterpret_cast<const uint8_t*>(frame.constData()), frame.size(), reply, replySize,
                                config.wiredPort, timeoutMs, m_descriptor.adapterIPv4, m_descriptor.hubAddress,
                                config.localPort, noReply, received, command);
}

int TimingHub::readConfiguration()
{
    QMutexLocker lock(&m_requestLock);
    // Ten bytes of header and 96 of configuration. The local copy is replaced only after a
    // complete answer with status 0, so a failed read keeps the earlier values.
    uint8_t reply[106];
    int received = 0;
    if (exchange(HubReadConfiguration, nullptr, 0, reply, sizeof reply, HubNetConfig::current().commandTimeoutMs,
                 false, &received) != 0
        || received < int(sizeof reply) || reply[9] != 0)
        return 1;
    std::memcpy(m_configuration, reply + 10, ConfigurationSize);
    return 0;
}

int TimingHub::readPortTable(int entry)
{
    if (entry < 0 || entry >= PortEntries)
        return 1;
    QMutexLocker lock(&m_requestLock);
    uint8_t payload[4];
    put32(payload, uint32_t(entry));
    // Ten bytes of header and one 100-byte entry.
    uint8_t reply[110];
    int received = 0;
    if (exchange(HubReadPortEntry, payload, 4, reply, sizeof reply, HubNetConfig::current().commandTimeoutMs, false,
                 &received) != 0
        || received < int(sizeof reply) || reply[9] != 0)
        return 1;
    m_portTable[entry] = portEntryFromWire(reply + 10);
    return 0;
}

void TimingHub::storeLongState(const uint8_t* reply)
{
    // The plain copy must come first: it also covers port 3's record at 40 + 72 = 112, which is
    // then rebuilt from two groups, one for each value pair.
    std::memcpy(m_state, reply + 10, StateSize);
    uint8_t* record = m_state + 40 + 24 * 3;
    fillPortRecord(record, reply, 120, 0);
    fillPortRecord(record, reply, 136, 1);
}

void TimingHub::storeWirelessState(const uint8_t* reply)
{
    // Only port 0 is filled from such a reply, so the clearing makes portKind() return 0 for ports
    // 1 to 3.
    std::memset(m_state, 0, sizeof m_state);
    fillPortRecord(m_state + 40, reply, 8, 0);
}

int TimingHub::readState()
{
    QMutexLocker lock(&m_requestLock);
    const HubNetConfig config = HubNetConfig::current();
    uint8_t reply[154];
    int received = 0;
    // This type reports its state in its discovery reply, so the discovery frame is sent to its
    // own address. It bypasses exchange(), which uses the wired port, and so needs its own
    // transport check.
    if (m_descriptor.deviceType == 25) {
        if (!m_transport)
            return 1;
        const QByteArray frame = HubFrame::build(HubDiscovery);
        std::memset(reply, 0, sizeof reply);
        if (m_transport->request(reinterpret_cast<const uint8_t*>(frame.constData()), frame.size(), reply, 42,
                                 config.wirelessPort, config.stateTimeoutMs, 0, m_descriptor.hubAddress, 0, false,
                                 &received)
                != 0
            || received < 42 || reply[9] != 0)
            return 1;
        storeWirelessState(reply);
        return 0;
    }
    // The usual reply is 10 header bytes plus the 136-byte state; type 20 sends 8 more, which
    // storeLongState() needs.
    const int size = m_descriptor.deviceType == 20 ? 154 : 146;
    if (exchange(HubReadState, nullptr, 0, reply, size, config.stateTimeoutMs, false, &received) != 0
        || received < size || reply[9] != 0)
        return 1;
    if (m_descriptor.deviceType == 20)
        storeLongState(reply);
    else
        std::memcpy(m_state, reply + 10, StateSize);
    return 0;
}

int TimingHub::sendConfiguration(bool noReply)
{
    QMutexLocker lock(&m_requestLock);
    const HubNetConfig config = HubNetConfig::current();
    uint8_t reply[10];
    int received = 0;
    if (exchange(HubSendConfiguration, m_configuration, ConfigurationSize, reply, sizeof reply,
                 config.commandTimeoutMs, noReply, &received)
        != 0)
        return 1;
    // The pause runs with the lock held, so another thread's request cannot arrive before it ends.
    // A negative setting counts as 0.
    QThread::msleep(ulong(qMax(0, config.settleMs)));
    // Without a reply 0 means only that the request was sent. Otherwise the hub's status byte is
    // the result, or 1 if the reply is too short to hold it.
    if (noReply)
        return 0;
    return received >= 10 ? reply[9] : 1;
}

int TimingHub::writePortTable()
{
    QMutexLocker lock(&m_requestLock);
    const HubNetConfig config = HubNetConfig::current();
    uint8_t payload[PortEntries * 100];
    // All five entries are sent at once, 500 bytes, so entries never read or set go out with their
    // defaults; read the table before changing part of it.
    for (int e = 0; e < PortEntries; ++e)
        portEntryToWire(m_portTable[e], payload + 100 * e);
    uint8_t reply[10];
    int received = 0;
    if (exchange(HubWritePortTable, payload, sizeof payload, reply, sizeof reply, config.commandTimeoutMs, false,
                 &received)
        != 0)
        return 1;
    QThread::msleep(ulong(qMax(0, config.settleMs)));
    return received >= 10 ? reply[9] : 1;
}

void TimingHub::portEntry(int entry, HubPortEntry& out) const
{
    // An entry out of range leaves the caller's record as it was.
    if (entry >= 0 && entry < PortEntries)
        out = m_portTable[entry];
}

void TimingHub::setPortEntry(int entry, const HubPortEntry& in)
{
    if (entry < 0 || entry >= PortEntries)
        return;
    m_portTable[entry] = in;
    // The slot decides the index, so a default record's 255 or an index copied from another entry
    // is not kept.
    m_portTable[entry].index = uint32_t(entry);
}

uint8_t TimingHub::portKind(int k) const
{
    // Port records are 24 bytes long from offset 40, so port 3 starts at 112. A port outside 0-3
    // gives 0, as does a state not yet read.
    return k >= 0 && k < 4 ? m_state[40 + 24 * k] : 0;
}

int TimingHub::portState(int k) const
{
    // One byte packs all four ports, port 0 lowest: 0x24 gives 1 for port 1 and 2 for port 2.
    return k >= 0 && k < 4 ? (m_state[43] >> (2 * k)) & 3 : 0;
}

void TimingHub::setOutputsEnabled(bool enabled)
{
    // Switches the low five bits together and keeps the upper three.
    m_configuration[8] = uint8_t((m_configuration[8] & ~0x1F) | (enabled ? 0x1F : 0));
}

void TimingHub::setReferenceInput(int input)
{
    // Inputs 1-3 go into bits 4-5, so 2 gives 0x20; other values select 0 instead of spilling into
    // neighbouring bits.
    const int v = input >= 1 && input <= 3 ? input : 0;
    m_configuration[1] = uint8_t((m_configuration[1] & ~0x30) | (v << 4));
}

void TimingHub::setMasterSelect(int select)
{
    // Only 1 sets a bit; any other value clears both bits of the field.
    m_configuration[0] = uint8_t((m_configuration[0] & ~0x30) | (select == 1 ? 0x10 : 0));
}

// Needs a state read beforehand, because the port kinds decide which drive bytes change; after
// open() alone none do.
void TimingHub::setMode(int mode)
{
    m_configuration[5] = uint8_t(mode);
    int bits = 0;
    if (mode == 0 || mode == 3)
        bits = 2;
    else if (mode == 2)
        bits = 1;
    else if (mode == 4)
        bits = 3;
    // Modes 0 and 3 give 0x08, mode 2 gives 0x04, mode 4 gives 0x0C and others 0. The mask spares
    // bits 4-5, which setReferenceInput() keeps in the same byte.
    m_configuration[1] = uint8_t((m_configuration[1] & ~0x0C) | (bits << 2));
    for (int k = 0; k < 4; ++k) {
        const uint8_t kind = portKind(k);
        if (kind != 1 && kind != 2)
            continue;
        uint8_t& drive = m_configuration[16 + 16 * k];
        // Modes up to 4 set this bit and higher ones clear it, for ports of kind 1 or 2 only.
        drive = uint8_t(mode <= 4 ? (drive | 0x02) : (drive & ~0x02));
    }
}
