/*
 * Opens a socket per local address, sends the discovery requests through each and turns the
 * replies into camera records. Opening always starts by closing the previous round: closeCycle
 * raises m_cycle, which makes read loops still on the stack stop, and moves sockets and records to
 * the retired lists. OnProcessBroadcast reads the replies, filters and parses them, and emits
 * cameraDetected for each new camera. The records stay owned here, and retired objects are freed
 * once the outermost hand-out ends.
 */
#include "UdpEnumerator.h"

#include "UdpLocalSocket.h"
#include "UdpNetConfig.h"
#include "UdpProtocol.h"

#include <QNetworkInterface>

namespace {
constexpr int kBufferSize = 2048;
// Ports tried per address before that address is given up.
constexpr int kBindTries = 200;
} // namespace

UdpEnumerator::UdpEnumerator(QObject* parent) : QObject(parent), m_buffer(kBufferSize, '\0') {}

UdpEnumerator::~UdpEnumerator()
{
    qDeleteAll(sockets);
    qDeleteAll(cameras);
    qDeleteAll(m_retiredSockets);
    qDeleteAll(m_retiredCameras);
}

void UdpEnumerator::closeCycle()
{
    // OnProcessBroadcast compares this with the value it started with, so its loops end before
    // they touch a closed socket again.
    ++m_cycle;
    // A rediscovery may be asked for from a handler of one of our own
    // datagrams; the sockets and records of that call must outlive it.
    for (UdpLocalSocket* socket : qAsConst(sockets)) {
        socket->disconnect(this);
        for (QUdpSocket* receiver : socket->broadcastReceivers()) {
            receiver->disconnect(this);
            receiver->close();
        }
        socket->close();
    }
    // Appended rather than assigned, since several restarts can happen before the hand-out
    // unwinds.
    m_retiredSockets.append(sockets);
    m_retiredCameras.append(cameras);
    sockets.clear();
    cameras.clear();
    // During a hand-out the freeing is left to the end of OnProcessBroadcast.
    if (!isDispatching())
        freeRetired(false);
}

void UdpEnumerator::freeRetired(bool insideSocketSignal)
{
    // The outermost hand-out still runs inside one socket's readyRead: that
    // socket may only go once its signal has returned.
    if (insideSocketSignal) {
        for (UdpLocalSocket* socket : qAsConst(m_retiredSockets))
            socket->deleteLater();
    } else {
        qDeleteAll(m_retiredSockets);
    }
    // Records can go at once in both cases, because the cameraDetected calls that lent them out
    // have returned.
    qDeleteAll(m_retiredCameras);
    m_retiredSockets.clear();
    m_retiredCameras.clear();
}

// Tries ports upward from *counter. Only a failure advances the counter, so the next address
// starts at the port that worked last: if 5000 is taken and 5001 binds, the next socket begins
// with 5001, which is possible because its address differs.
bool UdpEnumerator::bindSocket(UdpLocalSocket* socket, uint16_t* counter)
{
    for (int attempt = 0; attempt < kBindTries; ++attempt) {
        // Stored because the broadcast receivers bind to this same port and the advanced request
        // is built with it.
        socket->port = *counter;
        if (socket->bind(socket->localAddress(), socket->port))
            return true;
        *counter = uint16_t(*counter + 1);
    }
    return false;
}

void UdpEnumerator::addSocket(const QHostAddress& address, const QHostAddress& netmask, uint16_t* counter)
{
    auto* socket = new UdpLocalSocket(address, netmask, lookupAdapterMtu(address.toIPv4Address()));
    // An address that cannot be bound is left out; the others still work.
    if (!bindSocket(socket, counter)) {
        delete socket;
        return;
    }
    sockets.append(socket);
    connect(socket, &QUdpSocket::readyRead, this, &UdpEnumerator::OnProcessBroadcast);
    // Needs the final port, so it follows the bind.
    socket->openBroadcastReceivers();
    for (QUdpSocket* receiver : socket->broadcastReceivers())
        connect(receiver, &QUdpSocket::readyRead, this, &UdpEnumerator::OnProcessBroadcast);
}

void UdpEnumerator::openAllAdapters(int basePort)
{
    closeCycle();
    uint16_t counter = uint16_t(basePort);
    const UdpNetConfig& config = UdpNetConfig::current();
    if (config.adaptersGiven) {
        for (const NetAdapterInfo& adapter : config.adapters) {
            // Neither value names a real adapter; the second one stands for all adapters.
            if (adapter.ipv4 == 0 || adapter.ipv4 == 0xFFFFFFFFu)
                continue;
            addSocket(QHostAddress(adapter.ipv4), QHostAddress(adapter.mask), &counter);
        }
    } else {
        const auto interfaces = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface& nif : interfaces) {
            const auto entries = nif.addressEntries();
            for (const QNetworkAddressEntry& entry : entries) {
                // Only IPv4 addresses with a broadcast address are used. Loopback is skipped here,
                // but a configured adapter list may contain it.
                if (entry.ip().isLoopback() || entry.ip().protocol() != QAbstractSocket::IPv4Protocol ||
                    entry.broadcast().isNull())
                    continue;
                addSocket(entry.ip(), entry.netmask(), &counter);
            }
        }
    }
    // Set even if no address could be bound; there are then simply no sockets to send from.
    ready = true;
}

void UdpEnumerator::openAdapter(const QHostAddress& address, const QHostAddress& netmask, int basePort)
{
    closeCycle();
    uint16_t counter = uint16_t(basePort);
    addSocket(address, netmask, &counter);
    ready = true;
}

void UdpEnumerator::broadcastCommand(uint16_t port, const char* data, int length)
{
    const UdpNetConfig& config = UdpNetConfig::current();
    for (UdpLocalSocket* socket : qAsConst(sockets)) {
        // Worked out per socket, since in subnet mode each adapter has its own broadcast address.
        const uint32_t target = config.broadcastTarget(socket->localAddress().toIPv4Address(),
                                                       socket->netmask().toIPv4Address());
        socket->writeDatagram(data, length, QHostAddress(target), port);
    }
}

void UdpEnumerator::broadcastDiscovery()
{
    const UdpNetConfig& config = UdpNetConfig::current();
    for (UdpLocalSocket* socket : qAsConst(sockets)) {
        // Built inside the loop because the port it carries can differ from socket to socket.
        const QByteArray request = UdpProtocol::AdvDiscoveryRequest(socket->port);
        const uint32_t target = config.broadcastTarget(socket->localAddress().toIPv4Address(),
                                                       socket->netmask().toIPv4Address());
        socket->writeDatagram(request, QHostAddress(target), config.advDiscoveryPort);
    }
}

// Lets a camera that answers both dialects, or several requests, be listed once; the first
// accepted reply wins.
bool UdpEnumerator::isKnownSender(uint32_t ip) const
{
    for (const UdpCamInfo* camera : cameras) {
        if (camera->ipAddress == ip)
            return true;
    }
    return false;
}

// Serves the readyRead of every socket and receiver, and goes through all of them whichever one
// signalled. It can be entered again from a cameraDetected handler, so the lists and the cycle are
// checked anew at each step.
void UdpEnumerator::OnProcessBroadcast()
{
    ++m_dispatchDepth;
    const uint64_t cycle = m_cycle;
    const UdpNetConfig& config = UdpNetConfig::current();
    // By index: a receiver of cameraDetected may run the event loop, and a
    // nested call may append to the lists meanwhile.
    // Each adapter's replies come on its own socket or, sent to a broadcast
    // address, on that socket's broadcast receivers.
    for (int i = 0; i < sockets.size() && cycle == m_cycle; ++i) {
        UdpLocalSocket* socket = sockets.at(i);
        QList<QUdpSocket*> inputs{socket};
        inputs += socket->broadcastReceivers();
        for (QUdpSocket* input : inputs) {
            while (cycle == m_cycle && input->hasPendingDatagrams()) {
                QHostAddress sender;
                quint16 senderPort = 0;
                const qint64 size = input->readDatagram(m_buffer.data(), kBufferSize, &sender, &senderPort);
                // Unwanted datagrams are still read, because QUdpSocket does not signal new data
                // while an old datagram is left pending.
                if (size <= 0 || !ready)
                    continue;
                bool isIPv4 = false;
                const uint32_t senderIp = sender.toIPv4Address(&isIPv4);
                // Beyond the bound of one round the replies are read and
                // dropped: anyone on the network can answer, and each camera
                // listed costs a socket, its waits and its status polls.
                if (!isIPv4 || cameras.size() >= kMaxCamerasPerRound || isKnownSender(senderIp))
                    continue;
                // The parser gets the data of the adapter the reply came in on, from the socket
                // that owns the receiver.
                UdpProtocol::ReceiveContext context;
                context.adapterIp = socket->localAddress().toIPv4Address();
                context.adapterMask = socket->netmask().toIPv4Address();
                context.adapterMtu = uint32_t(socket->mtu);
                context.ports = config.commandPorts;
                UdpCamInfo info;
                if (!UdpProtocol::parseDiscoveryReply(m_buffer.constData(), size, senderIp, context, &info))
                    continue;
                auto* record = new UdpCamInfo(info);
                // Listed before the signal, so a nested call already knows this sender. The shared
                // buffer may be overwritten by then, but the record no longer needs it.
                cameras.append(record);
                emit cameraDetected(record);
            }
        }
    }
    // Only the outermost call frees; an inner one would delete sockets and records the outer one
    // still uses.
    if (--m_dispatchDepth == 0)
        freeRetired(true);
}
