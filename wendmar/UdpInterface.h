#pragma once

// One camera found in the current discovery cycle: its own command socket,
// a copy of its record and what it answered so far.

#include "UdpCamInfo.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>

class QUdpSocket;

class UdpInterface : public QObject
{
    Q_OBJECT
public:
    explicit UdpInterface(QObject* parent = nullptr);
    ~UdpInterface() override;

    void attach(const UdpCamInfo& camera, int index);
    void sendCommand(const char* data, int length, bool toSubnetBroadcast);
    void sendCommand(const QByteArray& data, bool toSubnetBroadcast = false)
    {
        sendCommand(data.constData(), data.size(), toSubnetBroadcast);
    }
    void sendSetAddress(uint32_t newAddress, uint32_t newMask);

    int modelFamily() const;
    QString ipText() const;
    QString modelText() const;
    QString name() const { return m_name; }
    // Local port of the command socket (0 while unbound).
    uint16_t localPort() const;
    // Stops replies from being handled; used when the interface is retired.
    void detach();

    UdpCamInfo info;
    int index = 0;
    uint32_t cameraState = 0;
    bool attached = false;
    bool listed = false;

signals:
    void cameraStatusChanged(int index, int what);

public slots:
    void processUDP();

private:
    QUdpSocket* m_socket;
    QString m_name;
    QByteArray m_buffer;
};
