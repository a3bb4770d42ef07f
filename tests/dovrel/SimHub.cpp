/*
 * One thread plays all the hubs: run() opens the sockets, publishes the outcome under m_lock for
 * startAndWait() to poll, then hands incoming requests to the responder and sends its answers. The
 * request list is shared with the test's thread under the same lock. The functions at the end
 * build frames a responder can return.
 */
#include "SimHub.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <memory>
#include <vector>

SimHubNet::SimHubNet(uint32_t segmentIp, const QList<uint32_t>& hubIps, uint16_t port, Responder responder)
    : m_segmentIp(segmentIp), m_hubIps(hubIps), m_port(port), m_responder(std::move(responder))
{
}

SimHubNet::~SimHubNet()
{
    // The thread uses the members until run() returns, so it has to end before they are destroyed.
    stopAndWait();
}

bool SimHubNet::startAndWait()
{
    start();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        {
            QMutexLocker lock(&m_lock);
            if (m_ready || m_failed)
                return m_ready;
        }
        QThread::msleep(2);
    }
    // Reached after 5 seconds without an outcome; unlike after a failed bind, the thread may still
    // be running.
    return false;
}

void SimHubNet::stopAndWait()
{
    requestInterruption();
    wait();
}

QList<QPair<int, QByteArray>> SimHubNet::requests() const
{
    QMutexLocker lock(&m_lock);
    return m_requests;
}

void SimHubNet::run()
{
    QUdpSocket segment;
    std::vector<std::unique_ptr<QUdpSocket>> hubs;
    std::vector<std::unique_ptr<QUdpSocket>> wrongPorts;
    QUdpSocket impostor;
    bool ok = segment.bind(QHostAddress(m_segmentIp), m_port)
              && impostor.bind(QHostAddress((m_segmentIp & 0xFFFFFF00u) | 250u), m_port);
    for (uint32_t ip : m_hubIps) {
        hubs.push_back(std::make_unique<QUdpSocket>());
        wrongPorts.push_back(std::make_unique<QUdpSocket>());
        ok = ok && hubs.back()->bind(QHostAddress(ip), m_port) && wrongPorts.back()->bind(QHostAddress(ip), 0);
    }
    {
        QMutexLocker lock(&m_lock);
        m_ready = ok;
        m_failed = !ok;
    }
    if (!ok)
        return;

    auto answer = [&](int hub, const QByteArray& request, const QHostAddress& to, quint16 toPort) {
        {
            // The lock is released before the responder runs, so a responder may call requests()
            // without deadlock.
            QMutexLocker lock(&m_lock);
            m_requests.append({hub, request});
        }
        const QList<Answer> answers = m_responder(hub, request);
        for (const Answer& a : answers) {
            QUdpSocket* from = a.source == FromImpostor    ? &impostor
                               : a.source == FromWrongPort ? wrongPorts[size_t(hub)].get()
                                                           : hubs[size_t(hub)].get();
            from->writeDatagram(a.bytes, to, toPort);
        }
    };
    auto drain = [&](QUdpSocket& socket, int hub) {
        while (socket.hasPendingDatagrams()) {
            QByteArray data(int(qMax<qint64>(socket.pendingDatagramSize(), 0)), '\0');
            QHostAddress sender;
            quint16 senderPort = 0;
            if (socket.readDatagram(data.data(), data.size(), &sender, &senderPort) < 0)
                break;
            // A request to the segment is logged and answered once per hub, in index order.
            if (hub < 0) {
                for (int h = 0; h < int(hubs.size()); ++h)
                    answer(h, data, sender, senderPort);
            } else {
                answer(hub, data, sender, senderPort);
            }
        }
    };
    while (!isInterruptionRequested()) {
        // Only the segment socket is waited on, so a request to a hub's own address can sit for
        // about 5 ms until it is drained below.
        segment.waitForReadyRead(5);
        drain(segment, -1);
        for (int h = 0; h < int(hubs.size()); ++h)
            drain(*hubs[size_t(h)], h);
        // The impostor and the wrong-port sockets only talk.
        while (impostor.hasPendingDatagrams())
            impostor.receiveDatagram();
    }
}

QByteArray hubReply(uint8_t command, uint8_t status, const QByteArray& payload)
{
    // The length includes the 10-byte header and goes low byte first: an 88-byte payload gives 98,
    // stored as 62 00.
    const int total = 10 + payload.size();
    QByteArray frame(10, '\0');
    frame[0] = '*';
    frame[1] = 'K';
    frame[2] = 'X';
    frame[3] = 'V';
    frame[4] = char(total & 0xFF);
    frame[5] = char(total >> 8);
    frame[6] = char(command);
    frame[9] = char(status);
    return frame + payload;
}

QByteArray wiredDiscoveryReply(uint32_t serial, uint32_t prefix, uint8_t deviceType, const char* name)
{
    QByteArray payload(88, '\0');
    for (int i = 0; i < 4; ++i) {
        payload[i] = char(serial >> (8 * i));
        payload[4 + i] = char(prefix >> (8 * i));
    }
    payload[8] = 0x11;
    payload[9] = 0x22;
    payload[10] = 0x33;
    payload[11] = char(deviceType);
    // The name overwrites zeros in place from frame byte 34, with room for 64 bytes.
    if (name)
        payload.replace(24, int(qstrlen(name)), name);
    return hubReply(0xFF, 0, payload).left(98);
}

// The serial goes high byte first here, unlike in the wired reply: 0x1234 is stored as 12 34.
QByteArray wirelessReply(uint16_t serial, uint8_t info1, uint8_t info2)
{
    QByteArray reply(42, '\0');
    reply[0] = '*';
    reply[1] = 'K';
    reply[2] = 'X';
    reply[3] = 'V';
    reply[21] = char(info2);
    reply[22] = char(info1);
    reply[23] = char(serial >> 8);
    reply[24] = char(serial & 0xFF);
    return reply;
}
