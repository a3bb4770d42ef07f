#pragma once

// The timing hub's frame format and its datagram transport: one request to
// one hub with its reply, or one request broadcast on every local adapter
// with the answers collected for a fixed time. No socket outlives a call.

#include <QByteArray>
#include <QObject>

#include <cstdint>

// Frame layout shared by every hub command and reply.
namespace HubFrame {

constexpr int HeaderSize = 10;
constexpr char RequestMarker = '$';
constexpr char ReplyMarker = '*';

// A request: "$KXV", u16 total length (little-endian), command, three zero
// bytes, payload.
QByteArray build(uint8_t command, const QByteArray& payload = QByteArray());

struct Decoded
{
    bool reply = false;  // "*" marker
    uint8_t command = 0;
    uint8_t status = 0;  // last header byte; 0 in a request
    QByteArray payload;
};

// Checks a received frame without reading past length: marker "$" or "*",
// the tag, and a length field equal to the bytes received.
bool decode(const char* data, int length, Decoded* out);

} // namespace HubFrame

// Where one collected broadcast reply came from (24 bytes).
struct HubReplyOrigin
{
    uint32_t senderIPv4 = 0;
    uint32_t adapterMask = 0;
    uint32_t adapterIPv4 = 0;
    uint32_t adapterMask2 = 0;
    uint32_t reserved[2] = {};
};
static_assert(sizeof(HubReplyOrigin) == 24, "origin record is 24 bytes");

class NetworkCmd : public QObject
{
    Q_OBJECT
public:
    explicit NetworkCmd(QObject* parent = nullptr);

    // One request; 0 when the reply fitted into reply (or none was awaited),
    // 1 on any failure, a time-out included. replyLength, when given, gets the
    // bytes received. Only a datagram from destinationIPv4:destinationPort
    // counts as the reply (from any address on that port when destinationIPv4
    // is 0, the broadcast case). With replyCommand 0-255 it must moreover
    // decode as a hub reply frame of that command; anything else is read off
    // and the wait goes on.
    int request(const uint8_t* frame, int frameLength, uint8_t* reply, int replyCapacity,
                uint16_t destinationPort, int timeoutMs, uint32_t localIPv4, uint32_t destinationIPv4,
                uint16_t localPort, bool noReply, int* replyLength = nullptr, int replyCommand = -1);

    // Broadcasts frame from every adapter (or the one whose address is
    // adapterFilter) and keeps the first reply of each sender that answers
    // from destinationPort; returns how many were stored (at most maxReplies).
    // Reply i occupies replies[i * replySize ...]; replyLengths[i], when
    // given, gets the bytes of it that were received.
    int broadcastRequest(const uint8_t* frame, int frameLength, uint8_t* replies, int replySize,
                         HubReplyOrigin* origins, int maxReplies, uint16_t destinationPort,
                         uint32_t adapterFilter, uint16_t localPort, int timeoutMs,
                         int* replyLengths = nullptr);

    // Destination of broadcasts; 255.255.255.255 unless a test points it at
    // a loopback address.
    static void setBroadcastIPv4(uint32_t ipv4);
    static uint32_t broadcastIPv4();
};
