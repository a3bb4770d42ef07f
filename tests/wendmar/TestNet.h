#pragma once

// Loopback-only network configurations for the monitor's tests. Each test
// program takes its own 127.N.0.0/16 so that tests running side by side never
// share an address, and every datagram stays inside 127.0.0.0/8.

#include "UdpNetConfig.h"
#include "Utilities.h"

#include <QHostAddress>
#include <QtTest>

#include <cstring>

inline uint32_t loopIp(int net, int subnet, int host)
{
    return (127u << 24) | (uint32_t(net) << 16) | (uint32_t(subnet) << 8) | uint32_t(host);
}

inline NetAdapterInfo loopAdapter(const char* name, uint32_t ip, uint32_t mask = 0xFFFFFF00u, uint32_t mtu = 1500)
{
    NetAdapterInfo info;
    std::strncpy(info.name, name, sizeof info.name - 1);
    std::strncpy(info.description, name, sizeof info.description - 1);
    info.ipv4 = ip;
    info.mask = mask;
    info.mtu = mtu;
    return info;
}

// Installs a configuration whose discovery goes to each adapter's own subnet
// broadcast; refuses (and fails the test) if anything could leave loopback.
inline bool installLoopbackConfig(const QList<NetAdapterInfo>& adapters, int statusIntervalMs = 3000)
{
    UdpNetConfig config;
    config.adaptersGiven = true;
    config.adapters = adapters;
    config.broadcastMode = UdpNetConfig::BroadcastSubnet;
    config.statusIntervalMs = statusIntervalMs;
    if (!config.loopbackOnly())
        return false;
    UdpNetConfig::install(config);
    return true;
}

inline uint32_t subnetBroadcast(uint32_t ip, uint32_t mask = 0xFFFFFF00u)
{
    return (ip & mask) | ~mask;
}
