#pragma once

// Where the monitor's datagrams go: the cameras' ports, the discovery
// destination, the local base port, the status period and, optionally, a fixed
// adapter list. The defaults are the cameras' own values; the environment can
// point the program at simulated cameras on loopback instead.

#include "UdpProtocol.h"
#include "Utilities.h"

#include <QList>
#include <QString>

#include <cstdint>

struct UdpNetConfig
{
    enum BroadcastMode
    {
        BroadcastAll,    // 255.255.255.255
        BroadcastSubnet, // each local address's own subnet broadcast
        BroadcastFixed,  // broadcastAddress
    };

    BroadcastMode broadcastMode = BroadcastAll;
    uint32_t broadcastAddress = 0xFFFFFFFFu;
    QList<uint16_t> stdDiscoveryPorts{1028, 1029};
    UdpProtocol::CommandPorts commandPorts;
    uint16_t advDiscoveryPort = 45611;
    uint16_t localBasePort = 45056;
    int statusIntervalMs = 3000;
    // When set, these adapters replace the system's, for the adapter list and
    // for the addresses discovery binds on (loopback addresses included).
    bool adaptersGiven = false;
    QList<NetAdapterInfo> adapters;

    // Destination of a discovery broadcast sent from a local address.
    uint32_t broadcastTarget(uint32_t localIp, uint32_t localMask) const;
    // True when nothing can leave 127.0.0.0/8 with this configuration.
    bool loopbackOnly() const;

    // The configuration every object of the program reads.
    static const UdpNetConfig& current();
    // Makes config current; given adapters also replace the system's list.
    static void install(const UdpNetConfig& config);
    // Reads the WENDMAR_* variables over the defaults; false with a message in
    // *error when one of them is malformed.
    static bool fromEnvironment(UdpNetConfig* config, QString* error);
};
