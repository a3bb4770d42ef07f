#include "CCInterface.h"

#include <QMutexLocker>
#include <QUdpSocket>

#include <cstring>

CCInfo::~CCInfo() = default;

// No panel is known before one has spoken: the null remote address keeps a
// link from sending anything until then.
CCInterface::CCInterface(QObject* parent) : QThread(parent) {}

CCInterface::~CCInterface()
{
    // A link must not outlive its thread; the links stop themselves in their
    // own destructors, this is only the last guard.
    requestInterruption();
    wait();
}

bool CCInterface::isConnected() const
{
    return m_state == Connected;
}

QString CCInterface::localAddressText() const
{
    QMutexLocker lock(&m_endpointLock);
    return m_localAddress.isNull() ? QStringLiteral("0.0.0.0") : m_localAddress.toString();
}

QString CCInterface::remoteAddressText() const
{
    QMutexLocker lock(&m_endpointLock);
    return m_remoteAddress.isNull() ? QStringLiteral("0.0.0.0") : m_remoteAddress.toString();
}

uint16_t CCInterface::localPort() const
{
    QMutexLocker lock(&m_endpointLock);
    return m_localPort;
}

uint16_t CCInterface::remotePort() const
{
    QMutexLocker lock(&m_endpointLock);
    return m_remotePort;
}

QHostAddress CCInterface::remoteAddress() const
{
    QMutexLocker lock(&m_endpointLock);
    return m_remoteAddress;
}

void CCInterface::setRemoteAddress(const QHostAddress& address)
{
    QMutexLocker lock(&m_endpointLock);
    m_remoteAddress = address;
}

void CCInterface::takeEndpoint(const CCInfo& info)
{
    {
        QMutexLocker lock(&m_endpointLock);
        m_localAddress = info.localIPv4 ? QHostAddress(info.localIPv4) : QHostAddress();
        m_remoteAddress = info.remoteIPv4 ? QHostAddress(info.remoteIPv4) : QHostAddress();
        m_localPort = info.localPort;
        m_remotePort = info.remotePort;
    }
    {
        // Frames left from before the last stop belong to another session.
        QMutexLocker lock(&m_queueLock);
        m_queue.clear();
    }
    m_state = Waiting;
}

void CCInterface::launch()
{
    QThread::start(QThread::InheritPriority);
}

void CCInterface::finish()
{
    requestInterruption();
    wait();
    QMutexLocker lock(&m_queueLock);
    m_queue.clear();
}

void CCInterface::queueFrame(const QByteArray& frame, int pauseMs)
{
    QMutexLocker lock(&m_queueLock);
    m_queue.append({frame, pauseMs, QHostAddress(), 0});
}

void CCInterface::queueDatagram(const QByteArray& datagram, const QHostAddress& to, uint16_t port)
{
    if (to.isNull() || port == 0)
        return;
    QMutexLocker lock(&m_queueLock);
    m_queue.append({datagram, 0, to, port});
}

void CCInterface::sendNow(const QByteArray& datagram, const QHostAddress& to, uint16_t port)
{
    if (m_socket && m_bound && !to.isNull() && port != 0)
        m_socket->writeDatagram(datagram, to, port);
}

void CCInterface::flushQueue()
{
    QList<Outgoing> frames;
    {
        QMutexLocker lock(&m_queueLock);
        frames.swap(m_queue);
    }
    if (frames.isEmpty())
        return;
    QHostAddress to;
    uint16_t port;
    {
        QMutexLocker lock(&m_endpointLock);
        to = m_remoteAddress;
        port = m_remotePort;
    }
    for (const Outgoing& out : frames) {
        // Frames for the panel wait for its address; the rest know theirs.
        if (!out.to.isNull())
            sendNow(out.frame, out.to, out.port);
        else if (!to.isNull() && port != 0)
            sendNow(out.frame, to, port);
        else
            continue;
        if (out.pauseMs > 0)
            QThread::msleep(ulong(out.pauseMs));
    }
}

void CCInterface::run()
{
    QUdpSocket socket;
    QHostAddress local;
    uint16_t localPort;
    {
        QMutexLocker lock(&m_endpointLock);
        local = m_localAddress.isNull() ? QHostAddress(QHostAddress::AnyIPv4) : m_localAddress;
        localPort = m_localPort;
    }
    m_bound = socket.bind(local, localPort, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    m_socket = &socket;
    char buffer[ReceiveBufferSize];
    while (!isInterruptionRequested()) {
        // A datagram that could not be delivered (a subscriber that went
        // away) may leave the socket closed behind an error: the link binds
        // again instead of going deaf.
        if (m_bound && socket.state() != QAbstractSocket::BoundState) {
            socket.abort();
            m_bound = socket.bind(local, localPort, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
        }
        if (m_bound)
            socket.waitForReadyRead(m_waitStepMs);
        else
            QThread::msleep(ulong(int(m_waitStepMs)));
        // What was queued before this round's datagrams arrived goes out
        // (or, with no panel known yet, is dropped) before they are handled:
        // a panel that connects now never gets frames meant for no one.
        flushQueue();
        while (m_bound && socket.hasPendingDatagrams()) {
            std::memset(buffer, 0, sizeof buffer);
            QHostAddress sender;
            quint16 senderPort = 0;
            const qint64 got = socket.readDatagram(buffer, sizeof buffer, &sender, &senderPort);
            if (got < 0)
                break;
            if (got == 0 || m_state == Idle)
                continue;
            handlePacket(buffer, int(got), sender, senderPort);
        }
        flushQueue();
    }
    // The closing frames that stop queued go out before the socket does.
    flushQueue();
    m_socket = nullptr;
    m_bound = false;
}
