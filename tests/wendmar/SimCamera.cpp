/*
 * Answers discovery and command datagrams as a camera would, over sockets bound to the simulated
 * camera's own address. A datagram arrives either on one of those sockets, through onReadyRead(),
 * or on a SimSegment, which passes it to every camera added to it; both paths meet in receive().
 * From there the first bytes pick handleStandard() or handleAdvanced(), which build a
 * little-endian answer and send it with reply(). The public counters and the last command sender
 * record what came in. A set-address request runs start() again, which replaces every socket while
 * a read may be in progress.
 */
#include "SimCamera.h"

#include <QUdpSocket>

#include <algorithm>

void simPutU16(QByteArray& bytes, int offset, uint16_t value)
{
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char(value >> 8);
}

void simPutU32(QByteArray& bytes, int offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// A read past the end gives 0 instead of failing, so a short request fails the later comparisons:
// an 8 byte name request reads 0 where 50 is needed and gets no answer.
uint32_t simGetU32(const QByteArray& bytes, int offset)
{
    if (offset < 0 || offset + 4 > bytes.size())
        return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(bytes[offset + i]);
    return v;
}

namespace {

// Hands every pending datagram of socket, whole, to handle(data, sender,
// senderPort) until handle returns false.
template <typename Handle>
void readDatagrams(QUdpSocket* socket, Handle handle)
{
    // QUdpSocket gives no new readyRead while a datagram waits unread, so the loop takes all of
    // them. When handle returns false it may have closed the socket, which is then not touched
    // again.
    while (socket->hasPendingDatagrams()) {
        QByteArray data(int(socket->pendingDatagramSize()), '\0');
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 n = socket->readDatagram(data.data(), data.size(), &sender, &senderPort);
        if (n < 0)
            continue;
        data.truncate(int(n));
        if (!handle(data, sender, senderPort))
            return;
    }
}

} // namespace

SimCamera::SimCamera(const SimCameraSpec& spec, const SimPorts& ports, QObject* parent)
    : QObject(parent), m_spec(spec), m_ports(ports)
{
}

SimCamera::~SimCamera() = default;

// A port is listed once even when it serves both commands and discovery, because start() binds one
// socket per entry: command port 1028 with discovery ports 1028 and 1029 gives 1028, 1029.
QList<uint16_t> SimCamera::listenPorts() const
{
    QList<uint16_t> ports;
    if (speaksStandard()) {
        ports << m_spec.commandPort;
        for (uint16_t p : m_spec.discoveryPorts)
            if (!ports.contains(p))
                ports << p;
    }
    if (speaksAdvanced()) {
        for (uint16_t p : {m_ports.advancedDiscovery, m_ports.advancedCommand})
            if (!ports.contains(p))
                ports << p;
    }
    return ports;
}

void SimCamera::closeSockets()
{
    // Called from a socket's own readyRead when the address changes: close
    // now to free the address, delete once that handler has returned.
    for (QUdpSocket* socket : qAsConst(m_sockets)) {
        socket->disconnect(this);
        socket->close();
        socket->deleteLater();
    }
    m_sockets.clear();
}

bool SimCamera::start()
{
    closeSockets();
    for (uint16_t port : listenPorts()) {
        auto* socket = new QUdpSocket(this);
        if (!socket->bind(QHostAddress(m_spec.ip), port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
            qWarning("simulated camera: cannot bind %s:%u: %s", qPrintable(QHostAddress(m_spec.ip).toString()), port,
                     qPrintable(socket->errorString()));
            // This socket is not in m_sockets yet, so closeSockets() would miss it. The ones bound
            // earlier are closed too, which leaves all ports open or none.
            socket->deleteLater();
            closeSockets();
            return false;
        }
        connect(socket, &QUdpSocket::readyRead, this, [this, socket, port] { onReadyRead(socket, port); });
        m_sockets.insert(port, socket);
    }
    return true;
}

void SimCamera::onReadyRead(QUdpSocket* socket, uint16_t port)
{
    // closeSockets() empties m_sockets, so a missing pointer means this socket was closed. Its
    // deletion is deferred, so a new socket cannot have the same pointer yet.
    readDatagrams(socket, [&](const QByteArray& data, const QHostAddress& sender, uint16_t senderPort) {
        receive(port, data, sender, senderPort);
        // A set-address may have replaced the sockets.
        return m_sockets.values().contains(socket);
    });
}

void SimCamera::reply(uint16_t fromPort, const QByteArray& data, const QHostAddress& to, uint16_t toPort)
{
    // The answer leaves from the port that was asked. If no socket has that port any open one
    // sends it, and with none open it is dropped.
    QUdpSocket* socket = m_sockets.value(fromPort);
    if (!socket && !m_sockets.isEmpty())
        socket = m_sockets.begin().value();
    if (socket)
        socket->writeDatagram(data, to, toPort);
}

QHostAddress SimCamera::discoveryTarget(const QHostAddress& sender) const
{
    return m_spec.discoveryReplyTo ? QHostAddress(m_spec.discoveryReplyTo) : sender;
}

void SimCamera::receive(uint16_t port, const QByteArray& data, const QHostAddress& sender, uint16_t senderPort)
{
    // Bytes 2 and 3 are CD AB in an Advanced request, while handleStandard() needs 8 in byte 2. A
    // camera that speaks only Standard drops it here.
    if (data.size() >= 4 && (simGetU32(data, 0) & 0xFFFF0000u) == 0xABCD0000u) {
        if (speaksAdvanced())
            handleAdvanced(port, data, sender, senderPort);
        return;
    }
    // The address change travels in the Standard form whatever the dialect.
    if (speaksStandard() || (data.size() >= 4 && uint8_t(data[3]) == 23))
        handleStandard(port, data, sender, senderPort);
}

QByteArray SimCamera::standardReply(uint8_t command, const QByteArray& body) const
{
    QByteArray bytes(8, '\0');
    bytes[0] = 0; // success
    bytes[2] = 8;
    bytes[3] = char(command);
    bytes.append(body);
    // The length counts the 8 header bytes and so is written last: a 48 byte Enumerate body gives
    // 56. Offsets in a body are therefore 8 less than in the reply.
    simPutU16(bytes, 4, uint16_t(bytes.size()));
    return bytes;
}

void SimCamera::handleStandard(uint16_t port, const QByteArray& data, const QHostAddress& sender, uint16_t senderPort)
{
    if (data.size() < 8 || data[0] != 1 || data[2] != 8)
        return;
    const uint8_t command = uint8_t(data[3]);
    const QList<uint16_t> discovery = m_spec.discoveryPorts.isEmpty() ? QList<uint16_t>{m_spec.commandPort}
                                                                       : m_spec.discoveryPorts;
    // These two commands come before the command port check below: Enumerate belongs to the
    // discovery ports, and a set-address is taken on any port and by an Advanced camera too.
    switch (command) {
    case 1: { // Enumerate
        if (!speaksStandard() || !discovery.contains(port))
            return;
        ++discoveryRequests;
        QByteArray body(48, '\0'); // bytes 8 to 55 of the reply
        simPutU32(body, 0, m_spec.model);
        simPutU32(body, 8, m_spec.serial);
        simPutU32(body, 12, m_spec.firmware1);
        simPutU32(body, 16, m_spec.firmware2);
        simPutU16(body, 22, uint16_t(m_spec.variant));
        // The MAC is split into two words: 00 11 22 AA BB CC goes out as 0x0011 here and
        // 0x22AABBCC next. Case 23 compares the same split.
        simPutU32(body, 28, (uint32_t(m_spec.mac[0]) << 8) | m_spec.mac[1]);
        simPutU32(body, 32, (uint32_t(m_spec.mac[2]) << 24) | (uint32_t(m_spec.mac[3]) << 16) |
                                (uint32_t(m_spec.mac[4]) << 8) | m_spec.mac[5]);
        simPutU32(body, 36, m_spec.ip);
        simPutU32(body, 40, m_spec.mask);
        reply(port, standardReply(1, body), discoveryTarget(sender), senderPort);
        return;
    }
    case 23: { // Set IP Address, addressed by MAC
        if (data.size() < 24)
            return;
        const uint32_t macLow = simGetU32(data, 16);
        const uint32_t macHigh = simGetU32(data, 20);
        const uint32_t ownLow = (uint32_t(m_spec.mac[2]) << 24) | (uint32_t(m_spec.mac[3]) << 16) |
                                (uint32_t(m_spec.mac[4]) << 8) | m_spec.mac[5];
        const uint32_t ownHigh = (uint32_t(m_spec.mac[0]) << 8) | m_spec.mac[1];
        if (macLow != ownLow || macHigh != ownHigh)
            return;
        ++setAddressRequests;
        // start() binds m_spec.ip, so the new address is stored first. No reply is sent, and if
        // the bind fails the camera keeps the new address but has no socket.
        m_spec.ip = simGetU32(data, 8);
        m_spec.mask = simGetU32(data, 12);
        start();
        return;
    }
    default:
        break;
    }
    if (port != m_spec.commandPort || !speaksStandard())
        return;
    lastCommandSender = sender;
    lastCommandSenderPort = senderPort;
    switch (command) {
    case 210: {
        ++firmwareRequests;
        QByteArray body(4, '\0');
        simPutU32(body, 0, m_spec.familyCode);
        reply(port, standardReply(210, body), sender, senderPort);
        break;
    }
    case 2: {
        ++nameRequests;
        if (simGetU32(data, 8) != 50)
            return;
        // The body is the name, a zero byte and zeros up to 64: "Sim" takes 3 + 1 and 60 more. A
        // name over 63 bytes is not cut but makes the body longer.
        QByteArray body = m_spec.name;
        body.append(char(0));
        body.append(QByteArray(64 - std::min(64, int(body.size())), '\0'));
        reply(port, standardReply(2, body), sender, senderPort);
        break;
    }
    case 14: {
        ++statusRequests;
        QByteArray body(8, '\0');
        simPutU32(body, 4, m_spec.state);
        reply(port, standardReply(14, body), sender, senderPort);
        break;
    }
    default:
        break;
    }
}

void SimCamera::handleAdvanced(uint16_t port, const QByteArray& data, const QHostAddress& sender, uint16_t senderPort)
{
    const uint32_t magic = simGetU32(data, 0);
    if (magic == 0xABCD0007u && port == m_ports.advancedDiscovery && data.size() >= 8) {
        ++discoveryRequests;
        // The answer goes to the port named in the request, low byte first, not to the sender's
        // port: bytes 39 30 in hex mean 0x3039, port 12345.
        const uint16_t replyPort = uint16_t(uint8_t(data[4]) | (uint8_t(data[5]) << 8));
        QByteArray bytes(64, '\0');
        simPutU32(bytes, 0, 0xABCD0006u);
        simPutU32(bytes, 16, m_spec.advancedFirmware);
        simPutU32(bytes, 20, m_spec.serial);
        simPutU16(bytes, 28, uint16_t(m_spec.advancedModel));
        for (int i = 0; i < 6; ++i)
            bytes[36 + i] = char(m_spec.mac[i]);
        bytes[54] = char(m_spec.linkFlags);
        reply(port, bytes, discoveryTarget(sender), replyPort);
        return;
    }
    if (magic == 0xABCD0004u && port == m_ports.advancedCommand && data.size() >= 12 &&
        simGetU32(data, 4) == 0x0002010Bu) {
        ++advancedNameRequests;
        lastCommandSender = sender;
        lastCommandSenderPort = senderPort;
        QByteArray bytes(68, '\0');
        simPutU32(bytes, 0, 0xABCD0004u);
        bytes[4] = 11;
        bytes.append(m_spec.name);
        // The zeros after the name mark its end, since no field set here carries its length.
        bytes.append(QByteArray(32, '\0'));
        reply(port, bytes, sender, senderPort);
    }
}

SimSegment::SimSegment(uint32_t broadcastAddress, const QList<uint16_t>& ports, QObject* parent)
    : QObject(parent), m_broadcast(broadcastAddress), m_ports(ports)
{
}

SimSegment::~SimSegment() = default;

bool SimSegment::start()
{
    for (uint16_t port : m_ports) {
        auto* socket = new QUdpSocket(this);
        if (!socket->bind(QHostAddress(m_broadcast), port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
            qWarning("simulated segment: cannot bind %s:%u: %s", qPrintable(QHostAddress(m_broadcast).toString()),
                     port, qPrintable(socket->errorString()));
            return false;
        }
        // The segment's port goes to receive() as if the datagram had reached the camera directly.
        // The received counter counts datagrams, not deliveries: one datagram for five cameras
        // adds 1.
        connect(socket, &QUdpSocket::readyRead, this, [this, socket, port] {
            readDatagrams(socket, [&](const QByteArray& data, const QHostAddress& sender, uint16_t senderPort) {
                ++received;
                // Every camera on the wire sees a broadcast, whatever its address.
                const QList<SimCamera*> cameras = m_cameras;
                for (SimCamera* camera : cameras)
                    camera->receive(port, data, sender, senderPort);
                return true;
            });
        });
        m_sockets.append(socket);
    }
    return true;
}
