#pragma once

// Discovery: one socket per local IPv4 address, the broadcasts of both
// dialects, and a record per camera that answers.

#include "UdpCamInfo.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <cstdint>

class QHostAddress;
class UdpLocalSocket;

// The most cameras one discovery round lists (docs/wendmar.md).
constexpr int kMaxCamerasPerRound = 64;

class UdpEnumerator : public QObject
{
    Q_OBJECT
public:
    explicit UdpEnumerator(QObject* parent = nullptr);
    ~UdpEnumerator() override;

    void openAdapter(const QHostAddress& address, const QHostAddress& netmask, int basePort);
    void openAllAdapters(int basePort);
    void broadcastCommand(uint16_t port, const char* data, int length);
    void broadcastDiscovery();

    // True while datagrams are being handed out; what is closed meanwhile is
    // freed only once the hand-out has unwound.
    bool isDispatching() const { return m_dispatchDepth > 0; }

    bool ready = false;
    QList<UdpLocalSocket*> sockets;
    QList<UdpCamInfo*> cameras;

signals:
    void cameraDetected(UdpCamInfo* camera);

public slots:
    void OnProcessBroadcast();

private:
    void closeCycle();
    void freeRetired(bool insideSocketSignal);
    bool bindSocket(UdpLocalSocket* socket, uint16_t* counter);
    void addSocket(const QHostAddress& address, const QHostAddress& netmask, uint16_t* counter);
    bool isKnownSender(uint32_t ip) const;

    int m_dispatchDepth = 0;
    uint64_t m_cycle = 0;
    QList<UdpLocalSocket*> m_retiredSockets;
    QList<UdpCamInfo*> m_retiredCameras;
    QByteArray m_buffer;
};
