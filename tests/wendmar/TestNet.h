#pragma once

// Loopback-only network configurations for the monitor's tests. Each test
// process claims its own 127.N.0.0/16 (claimTestNet) so that tests running
// side by side never share an address, and every datagram stays inside
// 127.0.0.0/8.

#include "SimCamera.h"
#include "UdpNetConfig.h"
#include "Utilities.h"

#include <QHostAddress>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

inline uint32_t loopIp(int net, int subnet, int host)
{
    return (127u << 24) | (uint32_t(net) << 16) | (uint32_t(subnet) << 8) | uint32_t(host);
}

// Claims 127.N.0.0/16 for this process: N is base, or base + 10, base + 20
// and so on when that net is taken. The same test program of another checkout
// may run on this machine at the same time, and the simulated cameras bind
// their ports shared, so without a claim one run's camera could take the
// other's datagrams. The claim is a socket bound without sharing to
// 127.N.0.1; it stays open until the process ends.
inline int claimTestNet(int base)
{
    for (int net = base; net < 256; net += 10) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (fd < 0)
            break;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(45055);
        address.sin_addr.s_addr = htonl(loopIp(net, 0, 1));
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return net;
        ::close(fd);
    }
    return base;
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

// A wire on 127.net.subnet.0/24: the segment that carries its broadcasts and
// the simulated cameras on it.
class SimNet
{
public:
    SimNet(int net, int subnet) : m_net(net), m_subnet(subnet)
    {
        m_segment = std::make_unique<SimSegment>(ip(255), QList<uint16_t>{1027, 1028, 1029, 45611, 9000});
    }

    bool start() { return m_segment->start(); }

    // Cameras get distinct MACs from their address unless one is given. The
    // address may lie outside the segment's subnet: the wire still reaches it.
    SimCamera* add(SimCameraSpec spec, uint32_t ip, int macLast = -1)
    {
        spec.ip = ip;
        spec.mac[5] = uint8_t(macLast >= 0 ? macLast : int(ip & 0xFF));
        auto camera = std::make_unique<SimCamera>(spec);
        if (!camera->start())
            return nullptr;
        m_segment->addCamera(camera.get());
        m_cameras.push_back(std::move(camera));
        return m_cameras.back().get();
    }

    uint32_t ip(int host) const { return loopIp(m_net, m_subnet, host); }

private:
    int m_net;
    int m_subnet;
    std::unique_ptr<SimSegment> m_segment;
    std::vector<std::unique_ptr<SimCamera>> m_cameras;
};
