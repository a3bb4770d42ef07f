/*
 * Runs the gateway link on top of CCInterface and a CVRegisterTable. A received packet goes
 * through the table; a first subscription in slot 1 connects the link, gets are answered to the
 * sender, and value writes are queued in m_pending and signalled. The receiver then calls
 * confirmWrite, which sends the echo or restores the old bytes.
 */
#include "CVInterface.h"

CVInterface::CVInterface(QObject* parent) : CCInterface(parent)
{
    CCInfo defaults;
    defaults.localPort = DefaultPort;
    defaults.remotePort = DefaultPort;
    takeEndpoint(defaults);
    setState(Idle);
}

CVInterface::~CVInterface()
{
    if (isRunning())
        stop();
}

void CVInterface::start(const CCInfo& info)
{
    if (isRunning())
        stop();
    takeEndpoint(info);
    m_table.clearSubscribers();
    m_gatewayAddress = QHostAddress();
    {
        QMutexLocker lock(&m_pendingLock);
        m_pending.clear();
    }
    // Last, so the link thread starts with no subscribers, gateway address or pending writes from
    // an earlier run.
    launch();
}

void CVInterface::stop()
{
    setState(Idle);
    m_table.clearSubscribers();
    finish();
    // Cleared again: a packet handled while the thread was ending may have
    // subscribed someone.
    m_table.clearSubscribers();
    m_gatewayAddress = QHostAddress();
}

void CVInterface::confirmWrite(short id, bool applied)
{
    // The id -1 marks that no pending write was found.
    CVPacketResult::Write write{-1, QByteArray(), QByteArray()};
    {
        QMutexLocker lock(&m_pendingLock);
        for (int i = 0; i < m_pending.size(); ++i) {
            if (m_pending.at(i).id == id) {
                write = m_pending.takeAt(i);
                break;
            }
        }
    }
    if (write.id < 0)
        return;
    if (!applied) {
        m_table.undoWrite(write);
        return;
    }
    // Reads the register as it is now, so a newer value replaces the confirmed one in the echo.
    const QByteArray echo = m_table.echoOf(id);
    if (echo.isEmpty())
        return;
    for (const CVSubscriber& s : m_table.subscribers()) {
        if (s.ipv4 != 0 && s.port != 0)
            queueDatagram(echo, QHostAddress(s.ipv4), s.port);
    }
}

void CVInterface::setRegister(short id, const void* value, uchar length)
{
    m_table.setRegister(id, value, length);
}

void CVInterface::handlePacket(const char* data, int length, const QHostAddress& sender, uint16_t senderPort)
{
    if (state() == Connected && sender.toIPv4Address() != m_gatewayAddress.toIPv4Address())
        return;
    const CVPacketResult result = m_table.handlePacket(data, length, sender.toIPv4Address());
    if (result.subscriberOneSet && state() == Waiting) {
        m_gatewayAddress = sender;
        setRemoteAddress(QHostAddress(result.subscriberOne.ipv4));
        setState(Connected);
        emit connectionChanged(Connected);
    }
    for (const CVPacketResult::Write& write : result.writes) {
        {
            QMutexLocker lock(&m_pendingLock);
            // Queued before the signal, and unlocked again by then: a directly connected slot may
            // call confirmWrite, which takes this lock and looks for the entry.
            m_pending.append(write);
        }
        emit registerSet(write.id, write.data, uchar(write.data.size()));
    }
    if (!result.getReply.isEmpty())
        sendNow(result.getReply, sender, senderPort);
    if (!result.setEcho.isEmpty()) {
        for (const CVSubscriber& s : m_table.subscribers()) {
            if (s.ipv4 != 0 && s.port != 0)
                sendNow(result.setEcho, QHostAddress(s.ipv4), s.port);
        }
    }
}
