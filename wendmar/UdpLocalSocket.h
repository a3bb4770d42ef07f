#pragma once

// A UDP socket bound to one local IPv4 address, remembering that address's
// netmask and its adapter's MTU for the records it receives.

#include <QHostAddress>
#include <QList>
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

    // Sockets on this socket's port that take what is sent to the adapter's
    // subnet broadcast and to the limited broadcast: a socket bound to one
    // address (ours) does not receive those on Linux, while cameras outside
    // the host's subnet can only answer that way. Opened after the bind;
    // one that cannot be bound is left out.
    void openBroadcastReceivers();
    void closeBroadcastReceivers();
    const QList<QUdpSocket*>& broadcastReceivers() const { return m_receivers; }

    uint16_t port = 0;
    int mtu = 1500;

private:
    QHostAddress m_address;
    QHostAddress m_netmask;
    QList<QUdpSocket*> m_receivers;
};

// MTU of the adapter that owns ipv4, 1500 when no adapter does.
int lookupAdapterMtu(uint32_t ipv4);
