#pragma once

// A controller panel or gateway stand-in: one UDP socket on a loopback
// address, driven from the test's thread.

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>

// A gateway's subscribe record: id 1-9, set, six bytes of IPv4 and port.
inline QByteArray subscribeRecord(int id, uint32_t ipv4, uint16_t port)
{
    QByteArray r;
    r.append(char(0)).append(char(id)).append(char(1)).append(char(6));
    for (int i = 0; i < 4; ++i)
        r.append(char(ipv4 >> (24 - 8 * i)));
    r.append(char(port >> 8)).append(char(port & 0xFF));
    return r;
}

class LinkPeer
{
public:
    bool bind(uint32_t ipv4, uint16_t port = 0) { return m_socket.bind(QHostAddress(ipv4), port); }
    uint16_t port() const { return m_socket.localPort(); }

    void send(const QByteArray& datagram, uint32_t ipv4, uint16_t port)
    {
        QCOMPARE(m_socket.writeDatagram(datagram, QHostAddress(ipv4), port), qint64(datagram.size()));
    }

    // The next datagram, or an empty one after timeoutMs.
    QByteArray receive(int timeoutMs = 3000, QHostAddress* from = nullptr)
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_socket.hasPendingDatagrams()) {
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0)
                return QByteArray();
            m_socket.waitForReadyRead(int(left));
        }
        const QNetworkDatagram d = m_socket.receiveDatagram();
        if (from)
            *from = d.senderAddress();
        return d.data();
    }

    // Everything that arrives before the marker frame, which the test has the
    // link send last; empty after timeoutMs without it.
    QList<QByteArray> receiveUntil(const QByteArray& marker, int timeoutMs = 5000)
    {
        QList<QByteArray> list;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            const QByteArray d = receive(int(timeoutMs - clock.elapsed()));
            if (d == marker)
                return list;
            if (d.isEmpty())
                break;
            list << d;
        }
        return {QByteArray("marker never came")};
    }

    // Everything that arrives until the line has been quiet for quietMs.
    QList<QByteArray> receiveAll(int quietMs = 300)
    {
        QList<QByteArray> list;
        while (true) {
            const QByteArray d = receive(quietMs);
            if (d.isEmpty())
                return list;
            list << d;
        }
    }

private:
    QUdpSocket m_socket;
};
