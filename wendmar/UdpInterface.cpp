/*
 * Talks to one camera over a socket of its own. After attach has stored the record and bound the
 * socket, sendCommand sends requests without waiting, and processUDP later takes the replies,
 * updates name, state or firmware data and emits cameraStatusChanged. Once detach has cleared
 * attached, replies no longer change anything.
 */
#include "UdpInterface.h"

#include "UdpProtocol.h"
#include "Utilities.h"

#include <QHostAddress>
#include <QUdpSocket>

namespace {
constexpr int kBufferSize = 4096;
}

UdpInterface::UdpInterface(QObject* parent)
    : QObject(parent), m_socket(new QUdpSocket(this)), m_buffer(kBufferSize, '\0')
{
    connect(m_socket, &QUdpSocket::readyRead, this, &UdpInterface::processUDP);
}

UdpInterface::~UdpInterface() = default;

// Port 0 lets the system choose a free local port, so each camera can have its own socket.
void UdpInterface::attach(const UdpCamInfo& camera, int index)
{
    info = camera;
    this->index = index;
    // A failed bind still leaves an unbound socket that can send.
    m_socket->bind(QHostAddress(info.adapterIp), 0, QUdpSocket::ShareAddress);
    attached = true;
}

void UdpInterface::detach()
{
    // Cleared first; processUDP tests this flag after its signal and stops.
    attached = false;
    m_socket->disconnect(this);
    m_socket->close();
}

uint16_t UdpInterface::localPort() const
{
    return m_socket->localPort();
}

void UdpInterface::sendCommand(const char* data, int length, bool toSubnetBroadcast)
{
    // The subnet broadcast sets all host bits: with a /24 mask the last octet becomes 255.
    const uint32_t target =
        toSubnetBroadcast ? ((info.adapterIp & info.adapterMask) | ~info.adapterMask) : info.ipAddress;
    m_socket->writeDatagram(data, length, QHostAddress(target), quint16(info.commandPort));
}

// Goes out as a broadcast, with the MAC in the request to name the camera, so it does not depend
// on the current address being reachable. Does nothing if both values are unchanged, and leaves
// info as it is.
void UdpInterface::sendSetAddress(uint32_t newAddress, uint32_t newMask)
{
    if (newAddress == info.ipAddress && newMask == info.subnetMask)
        return;
    sendCommand(UdpProtocol::StdSetAddress(newAddress, newMask, info.macLow, info.macHigh), true);
}

int UdpInterface::modelFamily() const
{
    // The :: is needed because the member hides the free function of the same name.
    return ::modelFamily(info.model);
}

QString UdpInterface::ipText() const
{
    return ipv4Text(info.ipAddress);
}

QString UdpInterface::modelText() const
{
    return cameraModelName(info);
}

void UdpInterface::processUDP()
{
    while (m_socket->hasPendingDatagrams()) {
        QHostAddress sender;
        const qint64 size = m_socket->readDatagram(m_buffer.data(), kBufferSize, &sender);
        // Only the camera itself may change what we show about it.
        bool isIPv4 = false;
        const uint32_t senderIp = sender.toIPv4Address(&isIPv4);
        if (size <= 0 || !attached || !isIPv4 || senderIp != info.ipAddress)
            continue;
        const UdpProtocol::CommandReply reply = UdpProtocol::parseCommandReply(info.dialect, m_buffer.constData(), size);
        switch (reply.kind) {
        case UdpProtocol::ReplyName:
            m_name = reply.name;
            break;
        case UdpProtocol::ReplyState:
            cameraState = reply.state;
            break;
        case UdpProtocol::ReplyFirmware:
            info.applyFirmwareInfo(reply.firmwareWord);
            break;
        // Nothing is stored, but receivers are still told that such a reply came.
        case UdpProtocol::ReplyTemperature:
            break;
        case UdpProtocol::ReplyIgnored:
        default:
            // Continues the while loop, so an ignored reply emits no signal.
            continue;
        }
        emit cameraStatusChanged(index, int(reply.kind));
        // A receiver may have retired us (a rediscovery); stop reading then.
        if (!attached)
            return;
    }
}
