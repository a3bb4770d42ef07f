#pragma once

// Simulated network cameras for the monitor's tests and for trying the
// program by hand: each camera binds its own loopback address and answers the
// discovery and command datagrams of its dialect the way the cameras do. A
// SimSegment stands for the wire they share: it receives what is sent to the
// segment's broadcast address and hands it to every camera on it.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>

#include <cstdint>

class QUdpSocket;

struct SimCameraSpec
{
    enum Dialect
    {
        Standard,
        Advanced,
        Both, // answers both discoveries (older firmware with the new stack)
    };

    Dialect dialect = Standard;
    uint32_t ip = 0;
    uint32_t mask = 0xFFFFFF00u;
    uint32_t model = 22;           // Standard numbering, as the camera reports it
    uint32_t variant = 0;
    uint32_t advancedModel = 7;    // Advanced numbering
    uint32_t serial = 1;
    uint32_t firmware1 = 3;
    uint32_t firmware2 = 14;
    uint32_t advancedFirmware = 0x20211130u;
    uint8_t mac[6] = {0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC};
    QByteArray name = "Sim";
    uint32_t state = 1;
    uint32_t familyCode = 0x4E430000u; // "NC"
    uint8_t linkFlags = 0x00;
    uint16_t commandPort = 1028;
    // Standard discovery ports it answers on; empty: its command port.
    QList<uint16_t> discoveryPorts;
    // Where discovery replies go instead of the sender: 0 for the sender, or a
    // broadcast address, as a camera outside the host's subnet answers.
    uint32_t discoveryReplyTo = 0;
};

struct SimPorts
{
    uint16_t advancedDiscovery = 45611;
    uint16_t advancedCommand = 9000;
};

class SimCamera : public QObject
{
    Q_OBJECT
public:
    SimCamera(const SimCameraSpec& spec, const SimPorts& ports = SimPorts(), QObject* parent = nullptr);
    ~SimCamera() override;

    // Binds the camera's address on every port it listens on.
    bool start();
    // A datagram that reached the camera on port (directly or via its segment).
    void receive(uint16_t port, const QByteArray& data, const QHostAddress& sender, uint16_t senderPort);

    SimCameraSpec& spec() { return m_spec; }
    QList<uint16_t> listenPorts() const;

    int statusRequests = 0;
    int firmwareRequests = 0;
    int nameRequests = 0;
    int advancedNameRequests = 0;
    int discoveryRequests = 0;
    int setAddressRequests = 0;
    uint16_t lastCommandSenderPort = 0;
    QHostAddress lastCommandSender;

private:
    void onReadyRead(QUdpSocket* socket, uint16_t port);
    void reply(uint16_t fromPort, const QByteArray& data, const QHostAddress& to, uint16_t toPort);
    QHostAddress discoveryTarget(const QHostAddress& sender) const;
    void handleStandard(uint16_t port, const QByteArray& data, const QHostAddress& sender, uint16_t senderPort);
    void handleAdvanced(uint16_t port, const QByteArray& data, const QHostAddress& sender, uint16_t senderPort);
    QByteArray standardReply(uint8_t command, const QByteArray& body) const;
    bool speaksStandard() const { return m_spec.dialect != SimCameraSpec::Advanced; }
    bool speaksAdvanced() const { return m_spec.dialect != SimCameraSpec::Standard; }
    void closeSockets();

    SimCameraSpec m_spec;
    SimPorts m_ports;
    QHash<uint16_t, QUdpSocket*> m_sockets;
};

class SimSegment : public QObject
{
    Q_OBJECT
public:
    SimSegment(uint32_t broadcastAddress, const QList<uint16_t>& ports, QObject* parent = nullptr);
    ~SimSegment() override;

    bool start();
    void addCamera(SimCamera* camera) { m_cameras.append(camera); }

    int received = 0;

private:
    uint32_t m_broadcast;
    QList<uint16_t> m_ports;
    QList<QUdpSocket*> m_sockets;
    QList<SimCamera*> m_cameras;
};

// Little-endian helpers the simulated cameras write their replies with.
void simPutU16(QByteArray& bytes, int offset, uint16_t value);
void simPutU32(QByteArray& bytes, int offset, uint32_t value);
uint32_t simGetU32(const QByteArray& bytes, int offset);
