#pragma once

// A UDP socket bound to one local IPv4 address, remembering that address's
// netmask and its adapter's MTU for the records it receives.

#include <QHostAddress>
#include <QUdpSocket>

#include <cstdint>

class UdpLocalSocket : public QUdpSocket
{
    Q_OBJECT
public:
    UdpLocalSocket(const QHostAddress& address, const QHostAddress& netmask, int mtu, QObject* parent = nullptr);
    ~UdpLocalSocket() override;

    QHostAddress localAddress() const { return m_address; }
    QHostAddress netmask() const { return m_netmask; }

    uint16_t port = 0;
    int mtu = 1500;

private:
    QHostAddress m_address;
    QHostAddress m_netmask;
};

// MTU of the adapter that owns ipv4, 1500 when no adapter does.
int lookupAdapterMtu(uint32_t ipv4);
