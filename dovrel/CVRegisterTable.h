#pragma once

// The gateway's register table and subscriber list, and the walk over one
// "Wa" packet: gets answered, sets stored and echoed. Thread-safe: the link
// thread handles packets while the GUI thread publishes camera values.

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <cstdint>

struct CVSubscriber
{
    uint32_t ipv4 = 0;
    uint16_t port = 0;
};

// What one packet did.
struct CVPacketResult
{
    struct Write
    {
        short id;
        QByteArray data;
        QByteArray previous; // what the register held before
    };
    QByteArray getReply;    // "Wa" 00 00 + records; empty when no record
    // Likewise, for subscriber writes only: a value write is echoed once the
    // camera has taken it (echoOf), or undone (undoWrite).
    QByteArray setEcho;
    QList<Write> writes;    // stored register writes (not subscribers)
    bool subscriberOneSet = false;
    CVSubscriber subscriberOne;
};

class CVRegisterTable
{
public:
    static constexpr int RegisterCount = 128;
    static constexpr int SubscriberCount = 9;
    static constexpr int MaxPacketSize = 1024;

    enum Operation : uint8_t
    {
        OpSet = 1,
        OpGet = 2,
        OpValue = 4,
    };

    // The main window's publication of a camera value: text bytes (10, 11),
    // a u16 (16, 17, 19, 20), one byte (18) or a float as 8.8 (32-45, 64).
    void setRegister(short id, const void* value, uchar length);
    // The stored bytes of a register as a get would return them; false when
    // the register cannot be read.
    bool readRegister(int id, QByteArray* out) const;

    // The set echo of one register as it stands now; empty when it cannot
    // be read.
    QByteArray echoOf(short id) const;
    // A write the camera refused: the register gets its previous bytes back,
    // unless a later write has replaced the refused value meanwhile.
    void undoWrite(const CVPacketResult::Write& write);

    void clearSubscribers();
    QList<CVSubscriber> subscribers() const;

    // data holds exactly length bytes; sender is the IPv4 address the
    // datagram came from. Only a subscribed sender reads registers beyond the
    // protocol version and writes them; a subscription names the sender's own
    // address, and only a sender already subscribed takes slots 2-9 (so no
    // host can point the echoes at a third party).
    CVPacketResult handlePacket(const char* data, int length, uint32_t sender);

    // Whether bytes are a name the camera can hold: 1 to 127 printable
    // Latin-1 characters (the descriptor's name field, with its terminator).
    static bool isCameraName(const char* data, int length);

    static int16_t toFixed88(float value);
    static float fromFixed88(const char* twoBytes, bool isSigned = true);

private:
    // Under m_lock.
    bool readLocked(int id, QByteArray* out) const;
    bool writeLocked(int id, const char* data, int length, uint32_t sender, CVPacketResult* result);
    bool subscribedLocked(uint32_t sender) const;

    struct Register
    {
        uint8_t length = 0;
        uint8_t data[255] = {};
    };
    mutable QMutex m_lock;
    Register m_registers[RegisterCount];
    CVSubscriber m_subscribers[SubscriberCount];
};
