#include "UdpLocalSocket.h"

#include "Utilities.h"

UdpLocalSocket::UdpLocalSocket(const QHostAddress& address, const QHostAddress& netmask, int mtu, QObject* parent)
    : QUdpSocket(parent), mtu(mtu), m_address(address), m_netmask(netmask)
{
}

UdpLocalSocket::~UdpLocalSocket() = default;

int lookupAdapterMtu(uint32_t ipv4)
{
    NetAdapterInfo adapters[32];
    const int n = listNetworkAdapters(adapters, 32);
    for (int i = 0; i < n; ++i) {
        if (adapters[i].ipv4 == ipv4)
            return int(adapters[i].mtu);
    }
    return 1500;
}
