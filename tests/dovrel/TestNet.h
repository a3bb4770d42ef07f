#pragma once

// Loopback-only addresses for Dovrel's link tests. Each test process claims
// its own 127.N.0.0/16 so tests running side by side (also those of another
// checkout) never share an address, and the links' real port numbers can be
// used; every datagram stays inside 127.0.0.0/8.

#include "Utilities.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

inline uint32_t loopIp(int net, int subnet, int host)
{
    return (127u << 24) | (uint32_t(net) << 16) | (uint32_t(subnet) << 8) | uint32_t(host);
}

inline bool isLoopback(uint32_t ipv4)
{
    return (ipv4 >> 24) == 127;
}

// 127.N.0.0/16 for this process, N = base, base + 10, ... while taken. The
// claim is a socket bound without sharing to 127.N.0.1, open until exit.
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

inline NetAdapterInfo loopAdapter(const char* name, uint32_t ip, uint32_t mask = 0xFFFFFF00u)
{
    NetAdapterInfo info;
    std::strncpy(info.name, name, sizeof info.name - 1);
    std::strncpy(info.description, name, sizeof info.description - 1);
    info.ipv4 = ip;
    info.mask = mask;
    return info;
}
