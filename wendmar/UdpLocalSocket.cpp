#include "UdpLocalSocket.h"

#include "Utilities.h"

UdpLocalSocket::UdpLocalSocket(const QHostAddress& address, const QHostAddress& netmask, int mtu, QObject* parent)
    : QUdpSocket(parent), mtu(mtu), m_address(address), m_netmask(netmask)
{
}

UdpLocalSocket::~UdpLocalSocket() = default;

void UdpLocalSocket::openBroadcastReceivers()
{
    closeBroadcastReceivers();
    const uint32_t ip = m_address.toIPv4Address();
    const uint32_t mask = m_netmask.toIPv4Address();
    QList<uint32_t> targets;
    // A /32 or /31 has no broadcast of its own.
    if (mask && mask < 0xFFFFFFFEu)
        targets << ((ip & mask) | ~mask);
    targets << 0xFFFFFFFFu;
    for (uint32_t target : targets) {
        if (target == ip)
            continue;
        auto* receiver = new QUdpSocket(this);
        // Other adapters of the same subnet bind the same broadcast address
        // on their own ports; sharing also lets them use the same port.
        if (receiver->bind(QHostAddress(target), port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
            m_receivers.append(receiver);
        else
            delete receiver;
    }
}

void UdpLocalSocket::closeBroadcastReceivers()
{
    qDeleteAll(m_receivers);
    m_receivers.clear();
}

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
