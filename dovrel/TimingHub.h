#pragma once

// The timing hub in use and the discovery of hubs: state, configuration and
// port table read from the hub, changed here and sent back.

#include <QMutex>

#include <cstdint>

class NetworkCmd;

// One discovered hub (120 bytes).
struct HubDescriptor
{
    uint32_t size = sizeof(HubDescriptor);
    uint32_t index = 0;        // 1-based position in the discovery list
    uint32_t serial = 0;
    uint32_t serialPrefix = 0;
    uint32_t deviceType = 0;   // 10-19 hubs, 20 longer state, 25 wireless signal hub
    uint32_t infoByte1 = 0;
    uint32_t infoByte2 = 0;
    uint32_t infoByte3 = 0;
    uint32_t hubAddress = 0;   // requests go here
    uint32_t adapterMask = 0;
    uint32_t adapterIPv4 = 0;  // ... from here
    uint32_t adapterMask2 = 0;
    char name[64] = {};
    uint32_t reserved[2] = {};
};
static_assert(sizeof(HubDescriptor) == 120, "hub record is 120 bytes");

// One port-table entry in host units (nanoseconds, level 0-25).
struct HubPortEntry
{
    uint32_t index = 255;
    struct Timing
    {
        uint32_t periodNs = 0;
        uint32_t widthNs = 0;
        uint32_t delayNs = 0;
    } port[4];
    uint8_t level[4] = {};
    uint8_t carried[44] = {};
};
static_assert(sizeof(HubPortEntry) == 100, "port-table entry is 100 bytes");

// Wire form of a port-table entry (times in 100 ns, level × 10.2), and back.
void portEntryToWire(const HubPortEntry& host, uint8_t wire[100]);
HubPortEntry portEntryFromWire(const uint8_t wire[100]);

// Ports, local port, time-outs and the pause after a change: the hub's own
// values unless a test installs shorter ones and its own ports.
struct HubNetConfig
{
    uint16_t wiredPort = 8887;
    uint16_t wirelessPort = 8885;
    uint16_t localPort = 9999;
    int discoveryTimeoutMs = 1500;
    int commandTimeoutMs = 2000;
    int stateTimeoutMs = 3000;
    int settleMs = 200;

    static HubNetConfig current();
    static void install(const HubNetConfig& config);
};

enum HubCommand : uint8_t
{
    HubSendConfiguration = 1,
    HubReadConfiguration = 2,
    HubReadState = 3,
    HubWritePortTable = 10,
    HubReadPortEntry = 11,
    HubDiscovery = 0xFF,
};

constexpr int HubEnumerateCapacity = 48;

// flags bit 0 wired hubs, bit 1 wireless signal hubs; list holds
// HubEnumerateCapacity records. Returns the number filled.
int enumerateHubs(HubDescriptor* list, int flags);
// "%02d-%04d-%04d" for prefixes 1-99, else "Q4-%04d-%04d"; out holds 16 bytes.
void hubSerialText(uint32_t serial, uint32_t prefix, char* out);

class TimingHub
{
public:
    static constexpr int StateSize = 136;
    static constexpr int ConfigurationSize = 96;
    static constexpr int PortEntries = 5;

    TimingHub();
    ~TimingHub();
    TimingHub(const TimingHub&) = delete;
    TimingHub& operator=(const TimingHub&) = delete;

    void open(const HubDescriptor& descriptor);
    void close();
    bool isOpen() const { return m_isOpen; }
    const HubDescriptor& descriptor() const { return m_descriptor; }

    void hubSerial(uint32_t& serial, uint32_t& prefix) const;

    int readState();
    int readConfiguration();
    int readPortTable(int entry);
    int sendConfiguration(bool noReply);
    int writePortTable();

    void portEntry(int entry, HubPortEntry& out) const;
    void setPortEntry(int entry, const HubPortEntry& in);

    uint8_t portKind(int k) const;
    // Port k's two-bit state: 2 when it sees the camera's sync signal.
    int portState(int k) const;
    const uint8_t* stateBlock() const { return m_state; }
    const uint8_t* configuration() const { return m_configuration; }

    void setOutputsEnabled(bool enabled);
    void setReferenceInput(int input);
    void setMasterSelect(int select);
    void setMode(int mode);

private:
    int exchange(uint8_t command, const uint8_t* payload, int payloadLength, uint8_t* reply, int replySize,
                 int timeoutMs, bool noReply, int* received);
    void storeWirelessState(const uint8_t* reply);
    void storeLongState(const uint8_t* reply);

    HubDescriptor m_descriptor;
    NetworkCmd* m_transport = nullptr;
    uint8_t m_state[StateSize] = {};
    uint8_t m_configuration[ConfigurationSize] = {};
    HubPortEntry m_portTable[PortEntries];
    QMutex m_requestLock;
    QMutex m_resetLock;
    bool m_isOpen = false;
};
