#pragma once

// Common base of Dovrel's two controller links: the endpoint, the connection
// state and the thread that owns the link's UDP socket.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <cstdint>

class QUdpSocket;

// What the main window starts a link with.
class CCInfo
{
public:
    virtual ~CCInfo();

    uint32_t localIPv4 = 0;  // 0 binds the IPv4 "any" address
    uint32_t remoteIPv4 = 0; // 0 until a panel has answered
    uint16_t localPort = 0;
    uint16_t remotePort = 0;
};

class CCInterface : public QThread
{
    Q_OBJECT
public:
    enum State
    {
        Idle = 0,
        Waiting = 1,   // for the panel's first packet
        Connected = 2,
    };
    static constexpr int ReceiveBufferSize = 2048;

    explicit CCInterface(QObject* parent = nullptr);
    ~CCInterface() override;

    // Precondition: the link is stopped (a running link is stopped first).
    virtual void start(const CCInfo& info) = 0;
    virtual void stop() = 0;
    virtual bool isConnected() const;
    virtual QString localAddressText() const;
    virtual QString remoteAddressText() const;
    virtual uint16_t localPort() const;
    virtual uint16_t remotePort() const;

    int state() const { return m_state; }
    // True while the link thread holds its bound socket.
    bool isListening() const { return m_bound; }
    // How long one wait on the socket lasts; tests shorten it.
    void setWaitStepMs(int ms) { m_waitStepMs = ms > 0 ? ms : 1; }

signals:
    void connectionChanged(int state);

protected:
    void run() override;

    // One received datagram, on the link thread; data holds exactly length
    // bytes. Not called while the state is Idle.
    virtual void handlePacket(const char* data, int length, const QHostAddress& sender, uint16_t senderPort) = 0;

    // The shared halves of start and stop; each link puts its own reset and
    // closing frames between them.
    void takeEndpoint(const CCInfo& info);
    void launch();
    void finish();

    void setState(int state) { m_state = state; }
    QHostAddress remoteAddress() const;
    void setRemoteAddress(const QHostAddress& address);

    // From any thread: the frame goes to the remote endpoint from the link
    // thread, in order, followed by pauseMs of quiet. Frames are dropped while
    // no panel address is known.
    void queueFrame(const QByteArray& frame, int pauseMs = 0);
    // From any thread: one datagram to the given peer, sent from the link
    // thread in order with the frames.
    void queueDatagram(const QByteArray& datagram, const QHostAddress& to, uint16_t port);
    // On the link thread only: one datagram straight out of the link's socket.
    void sendNow(const QByteArray& datagram, const QHostAddress& to, uint16_t port);

private:
    struct Outgoing
    {
        QByteArray frame;
        int pauseMs;
        QHostAddress to; // null: the remote endpoint
        uint16_t port = 0;
    };
    void flushQueue();

    QUdpSocket* m_socket = nullptr; // lives on the link thread, inside run()
    std::atomic<bool> m_bound{false};
    QHostAddress m_localAddress;
    QHostAddress m_remoteAddress;
    uint16_t m_localPort = 9000;
    uint16_t m_remotePort = 9000;
    std::atomic<int> m_state{Idle};
    std::atomic<int> m_waitStepMs{100};
    mutable QMutex m_endpointLock;
    QMutex m_queueLock;
    QList<Outgoing> m_queue;
};
