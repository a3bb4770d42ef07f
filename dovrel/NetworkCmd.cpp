/*
 * Sends hub command frames over UDP and waits for the answers, blocking the caller meanwhile.
 * HubFrame lays out and checks the frames; request() sends one frame and takes the first fitting
 * answer, while broadcastRequest() sends the same frame from several adapters and gathers one
 * answer per sender until its time is up. Both accept only datagrams coming from the port they
 * sent to. They share one process-wide broadcast address, which request() uses when it gets no
 * destination.
 */
#include "NetworkCmd.h"

#include "Utilities.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QUdpSocket>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// All ones is the limited broadcast address, 255.255.255.255. Atomic, so it can be set while
// another thread is sending.
std::atomic<uint32_t> g_broadcastIPv4{0xFFFFFFFFu};

constexpr int WaitStepMs = 100;
constexpr int CollectBufferSize = 1024;

// An address of 0 stands for the broadcast address in force at this moment.
QHostAddress destinationAddress(uint32_t ipv4)
{
    return QHostAddress(ipv4 ? ipv4 : NetworkCmd::broadcastIPv4());
}

} // namespace

namespace HubFrame {

QByteArray build(uint8_t command, const QByteArray& payload)
{
    // The length field counts header and payload and has 16 bits, low byte first: 300 is stored as
    // 0x2C, 0x01. Callers must keep the total within 65535. Header bytes not set below stay zero.
    const int total = HeaderSize + payload.size();
    QByteArray frame(HeaderSize, '\0');
    frame[0] = RequestMarker;
    frame[1] = 'K';
    frame[2] = 'X';
    frame[3] = 'V';
    frame[4] = char(total & 0xFF);
    frame[5] = char((total >> 8) & 0xFF);
    frame[6] = char(command);
    frame.append(payload);
    return frame;
}

// Accepts requests as well as replies and tells them apart in out->reply. out may be null for a
// mere check, and it stays untouched when the frame is refused.
bool decode(const char* data, int length, Decoded* out)
{
    if (!data || length < HeaderSize)
        return false;
    if ((data[0] != RequestMarker && data[0] != ReplyMarker) || data[1] != 'K' || data[2] != 'X' || data[3] != 'V')
        return false;
    // char may be signed, so without the casts a byte from 0x80 up would make the length wrong.
    const int declared = uint8_t(data[4]) | (uint8_t(data[5]) << 8);
    // Only an exact match passes, so a cut datagram and one with extra bytes are both refused.
    if (declared != length)
        return false;
    if (out) {
        out->reply = data[0] == ReplyMarker;
        out->command = uint8_t(data[6]);
        out->status = uint8_t(data[9]);
        out->payload = QByteArray(data + HeaderSize, length - HeaderSize);
    }
    return true;
}

} // namespace HubFrame

NetworkCmd::NetworkCmd(QObject* parent) : QObject(parent) {}

void NetworkCmd::setBroadcastIPv4(uint32_t ipv4)
{
    g_broadcastIPv4 = ipv4;
}

uint32_t NetworkCmd::broadcastIPv4()
{
    return g_broadcastIPv4;
}

// Returns 0 on success and 1 on bad arguments, a failed bind or send, a timeout or an answer that
// did not fit.
int NetworkCmd::request(const uint8_t* frame, int frameLength, uint8_t* reply, int replyCapacity,
                        uint16_t destinationPort, int timeoutMs, uint32_t localIPv4, uint32_t destinationIPv4,
                        uint16_t localPort, bool noReply, int* replyLength, int replyCommand)
{
    if (replyLength)
        *replyLength = 0;
    if (!frame || frameLength <= 0)
        return 1;
    QUdpSocket socket;
    // With localPort 0 the system picks the port when sending, and localIPv4 is not used.
    if (localPort != 0
        && !socket.bind(QHostAddress(localIPv4), localPort,
                        QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        qDebug() << "ETH Unable to bind to port" << localPort;
        return 1;
    }
    const QHostAddress destination = destinationAddress(destinationIPv4);
    QElapsedTimer clock;
    clock.start();
    if (socket.writeDatagram(reinterpret_cast<const char*>(frame), frameLength, destination, destinationPort)
        != frameLength)
        return 1;
    // Success means only that the datagram was sent. The reply buffer is checked after this, so
    // callers expecting no answer may pass null.
    if (noReply || timeoutMs < 1)
        return 0;
    if (!reply || replyCapacity <= 0)
        return 1;

    // Nothing but the hub we asked may answer: a datagram from elsewhere is
    // read off the socket and forgotten, and the wait goes on.
    while (true) {
        while (socket.hasPendingDatagrams()) {
            const qint64 pending = socket.pendingDatagramSize();
            QHostAddress sender;
            quint16 senderPort = 0;
            // The whole datagram, so that a frame check sees all of it.
            const int capacity = int(qMax<qint64>(replyCapacity, qMin<qint64>(pending, 65536)));
            QByteArray buffer(capacity, '\0');
            const qint64 got = socket.readDatagram(buffer.data(), capacity, &sender, &senderPort);
            if (got < 0)
                break;
            if (senderPort != destinationPort)
                continue;
            // After a broadcast the answering address cannot be known beforehand, so any sender
            // using the right port is accepted.
            if (destinationIPv4 != 0 && sender.toIPv4Address() != destinationIPv4)
                continue;
            // A negative replyCommand takes any datagram unchecked. Otherwise a late answer to
            // another command is passed over and the wait goes on.
            if (replyCommand >= 0) {
                HubFrame::Decoded decoded;
                if (!HubFrame::decode(buffer.constData(), int(got), &decoded) || !decoded.reply
                    || decoded.command != uint8_t(replyCommand))
                    continue;
            }
            const int kept = int(qMin<qint64>(got, replyCapacity));
            std::memcpy(reply, buffer.constData(), size_t(kept));
            if (replyLength)
                *replyLength = kept;
            // A cut answer counts as failure although its beginning is delivered: 1200 bytes into
            // a capacity of 1024 leave 1024 in reply and in *replyLength, and return 1.
            return got > replyCapacity || pending != got ? 1 : 0;
        }
        // Measured from before the send, so unrelated datagrams cannot prolong the wait. With 250
        // ms and nothing arriving, the waits are about 100, 100 and 50 ms.
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return 1;
        socket.waitForReadyRead(int(qMin<qint64>(left, WaitStepMs)));
    }
}

// Returns how many replies were stored, 0 also for bad arguments or when no adapter could send.
// The number of hubs is unknown, so once something was sent the full timeout is used, even when
// replies come early.
int NetworkCmd::broadcastRequest(const uint8_t* frame, int frameLength, uint8_t* replies, int replySize,
                                 HubReplyOrigin* origins, int maxReplies, uint16_t destinationPort,
                                 uint32_t adapterFilter, uint16_t localPort, int timeoutMs, int* replyLengths)
{
    if (!frame || frameLength <= 0 || !replies || replySize <= 0 || !origins || maxReplies <= 0)
        return 0;
    NetAdapterInfo adapters[32];
    const int adapterCount = listNetworkAdapters(adapters, 32);

    struct Outlet
    {
        // A QUdpSocket can be neither copied nor moved; the pointer lets the vector hold it.
        std::unique_ptr<QUdpSocket> socket;
        uint32_t ipv4;
        uint32_t mask;
    };
    std::vector<Outlet> outlets;
    const QHostAddress destination(broadcastIPv4());
    for (int i = 0; i < adapterCount; ++i) {
        const NetAdapterInfo& adapter = adapters[i];
        if (adapter.ipv4 == 0)
            continue;
        // Both 0 and all ones mean every adapter. An adapter that fails to bind or send below is
        // left out without ending the search.
        if (adapterFilter != 0 && adapterFilter != 0xFFFFFFFFu && adapter.ipv4 != adapterFilter)
            continue;
        auto socket = std::make_unique<QUdpSocket>();
        if (!socket->bind(QHostAddress(adapter.ipv4), localPort,
                          QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
            continue;
        if (socket->writeDatagram(reinterpret_cast<const char*>(frame), frameLength, destination, destinationPort)
            != frameLength)
            continue;
        outlets.push_back({std::move(socket), adapter.ipv4, adapter.mask});
    }
    if (outlets.empty())
        return 0;

    // 0 selects two seconds; a negative value ends the wait after one look at the sockets.
    const int timeout = timeoutMs == 0 ? 2000 : timeoutMs;
    std::vector<uint32_t> senders;
    int stored = 0;
    QElapsedTimer clock;
    clock.start();
    std::vector<pollfd> fds(outlets.size());
    while (true) {
        for (Outlet& outlet : outlets) {
            while (outlet.socket->hasPendingDatagrams()) {
                char buffer[CollectBufferSize] = {};
                QHostAddress sender;
                quint16 senderPort = 0;
                const qint64 got = outlet.socket->readDatagram(buffer, sizeof buffer, &sender, &senderPort);
                if (got <= 0)
                    break;
                // Our own broadcast may come back to us, and anything not sent
                // from the hub port is no hub's answer.
                if (senderPort != destinationPort)
                    continue;
                const uint32_t senderIPv4 = sender.toIPv4Address();
                // A hub that answers twice, or through two adapters, is kept once, with the
                // adapter whose socket was read first.
                if (std::find(senders.begin(), senders.end(), senderIPv4) != senders.end())
                    continue;
                // Reads on even when the slots are full: datagrams left in a socket would make
                // poll return at once, and the loop would spin until the timeout.
                if (stored >= maxReplies)
                    continue;
                senders.push_back(senderIPv4);
                const int kept = int(qMin<qint64>(got, replySize));
                uint8_t* slot = replies + size_t(stored) * size_t(replySize);
                // Clears the slot first, so a short reply is followed by zeros. Longer replies are
                // cut to replySize, and replyLengths then gives the cut length.
                std::memset(slot, 0, size_t(replySize));
                std::memcpy(slot, buffer, size_t(kept));
                HubReplyOrigin& origin = origins[stored];
                origin = HubReplyOrigin();
                origin.senderIPv4 = senderIPv4;
                origin.adapterMask = outlet.mask;
                origin.adapterIPv4 = outlet.ipv4;
                origin.adapterMask2 = outlet.mask;
                if (replyLengths)
                    replyLengths[stored] = kept;
                ++stored;
            }
        }
        const qint64 left = timeout - clock.elapsed();
        if (left <= 0)
            break;
        // Filled anew each round. The result of poll is not needed, since the loop drains all
        // sockets and checks the clock whatever woke it.
        for (size_t i = 0; i < outlets.size(); ++i) {
            fds[i].fd = int(outlets[i].socket->socketDescriptor());
            fds[i].events = POLLIN;
            fds[i].revents = 0;
        }
        // poll rather than an event loop: this runs on the GUI thread too, and
        // processing its events here could delete what the caller still uses.
        ::poll(fds.data(), nfds_t(fds.size()), int(left));
    }
    return stored;
}
