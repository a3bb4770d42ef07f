#pragma once

// Link to a CyanView gateway: it reads and writes registers that stand for
// the current camera's settings and subscribes to their changes.

#include "CCInterface.h"
#include "CVRegisterTable.h"

class CVInterface : public CCInterface
{
    Q_OBJECT
public:
    static constexpr uint16_t DefaultPort = 22369;

    explicit CVInterface(QObject* parent = nullptr);
    ~CVInterface() override;

    void start(const CCInfo& info) override;
    void stop() override;

    // Publication by the main window; nothing is sent, nothing emitted.
    void setRegister(short id, const void* value, uchar length);
    const CVRegisterTable& registers() const { return m_table; }
    // From the receiver of registerSet, once per signal and in their order:
    // an applied write is echoed to the subscribers, a refused one undone.
    void confirmWrite(short id, bool applied);

signals:
    // One accepted write from the gateway; data is the slot's own copy.
    void registerSet(short id, const QByteArray& data, uchar length);

protected:
    void handlePacket(const char* data, int length, const QHostAddress& sender, uint16_t senderPort) override;

private:
    CVRegisterTable m_table;
    // The address the connecting packet came from; once connected, packets
    // from anywhere else are not the gateway's. Link thread only.
    QHostAddress m_gatewayAddress;
    // Writes signalled and not yet confirmed, oldest first.
    QMutex m_pendingLock;
    QList<CVPacketResult::Write> m_pending;
};
