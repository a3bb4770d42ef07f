#pragma once

// Simulated timing hubs on a loopback segment, for the transport and client
// tests. The segment address stands for the broadcast: a request sent there
// reaches every hub, and each answers from its own address. Requests sent to
// a hub's own address reach only that hub. Runs on its own thread because
// the transport blocks the test's thread while it waits.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>

#include <cstdint>
#include <functional>

class SimHubNet : public QThread
{
    Q_OBJECT
public:
    enum Source
    {
        FromHub,      // the hub's own address and port
        FromImpostor, // another loopback address, same port
        FromWrongPort // the hub's address, another port
    };
    struct Answer
    {
        Source source = FromHub;
        QByteArray bytes;
    };
    // Answers of hub index to one request; called on the simulator's thread.
    using Responder = std::function<QList<Answer>(int hub, const QByteArray& request)>;

    SimHubNet(uint32_t segmentIp, const QList<uint32_t>& hubIps, uint16_t port, Responder responder);
    ~SimHubNet() override;

    bool startAndWait();
    void stopAndWait();

    // Requests seen, in arrival order (hub index, bytes).
    QList<QPair<int, QByteArray>> requests() const;

protected:
    void run() override;

private:
    uint32_t m_segmentIp;
    QList<uint32_t> m_hubIps;
    uint16_t m_port;
    Responder m_responder;
    mutable QMutex m_lock;
    QList<QPair<int, QByteArray>> m_requests;
    bool m_ready = false;
    bool m_failed = false;
};

// Frames as a hub sends them.
QByteArray hubReply(uint8_t command, uint8_t status, const QByteArray& payload);
// A wired hub's 98-byte discovery answer.
QByteArray wiredDiscoveryReply(uint32_t serial, uint32_t prefix, uint8_t deviceType, const char* name);
// A wireless signal hub's 42-byte answer.
QByteArray wirelessReply(uint16_t serial, uint8_t info1, uint8_t info2);
