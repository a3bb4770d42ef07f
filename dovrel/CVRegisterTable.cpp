/*
 * Stores register bytes and subscriber slots, and carries out the records of a packet on them.
 * Values are held in wire form, high byte first, so a read copies them out unchanged. handlePacket
 * takes m_lock once and walks the records through writeLocked and readLocked, which expect the
 * lock to be held; the public methods that touch the table take it themselves. A value write is
 * stored at once with its previous bytes, and the caller later uses echoOf or undoWrite to settle
 * it.
 */
#include "CVRegisterTable.h"

#include <QMutexLocker>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Two-byte registers that can be read and written over the link. 41-43 are not among them,
// although setRegister stores them.
bool isValueRegister(int id)
{
    return id == 16 || id == 17 || id == 19 || id == 20 || (id >= 32 && id <= 40) || id == 44 || id == 45
           || id == 64;
}

QByteArray packetStart()
{
    return QByteArray("Wa\0\0", 4);
}

void appendRecord(QByteArray& packet, int idHigh, int idLow, const QByteArray& value)
{
    // A record that would bring the packet to MaxPacketSize is left out whole. Three values of 255
    // bytes make 4 + 3 * 259 = 781; a fourth would make 1040 and is dropped, but a shorter one may
    // still follow.
    if (packet.size() + 4 + value.size() >= CVRegisterTable::MaxPacketSize)
        return;
    packet.append(char(idHigh));
    packet.append(char(idLow));
    packet.append(char(CVRegisterTable::OpValue));
    packet.append(char(value.size()));
    packet.append(value);
}

QByteArray subscriberBytes(const CVSubscriber& s)
{
    QByteArray b(6, '\0');
    // Address then port, high bytes first; port 22369 becomes 0x57 0x61.
    for (int i = 0; i < 4; ++i)
        b[i] = char(s.ipv4 >> (24 - 8 * i));
    b[4] = char(s.port >> 8);
    b[5] = char(s.port & 0xFF);
    return b;
}

} // namespace

int16_t CVRegisterTable::toFixed88(float value)
{
    // Truncated toward zero; a value beyond the 16-bit range saturates rather
    // than wrapping into the opposite sign.
    const double scaled = std::trunc(double(value) * 256.0);
    // Only NaN differs from itself; converting it to an integer would be undefined.
    if (!(scaled == scaled))
        return 0;
    if (scaled > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (scaled < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return int16_t(scaled);
}

float CVRegisterTable::fromFixed88(const char* twoBytes, bool isSigned)
{
    // 0xFF80 reads as -0.5 signed and as 255.5 unsigned.
    const uint16_t raw = uint16_t((uint8_t(twoBytes[0]) << 8) | uint8_t(twoBytes[1]));
    return (isSigned ? float(int16_t(raw)) : float(raw)) / 256.0f;
}

void CVRegisterTable::setRegister(short id, const void* value, uchar length)
{
    if (id < 0 || id >= RegisterCount || !value)
        return;
    Register r;
    if (id == 10 || id == 11) {
        // A uchar length cannot exceed the 255 bytes of data, so the copy fits.
        r.length = length;
        std::memcpy(r.data, value, length);
    } else if (id == 16 || id == 17 || id == 19 || id == 20) {
        uint16_t v;
        std::memcpy(&v, value, sizeof v);
        r.length = 2;
        r.data[0] = uint8_t(v >> 8);
        r.data[1] = uint8_t(v & 0xFF);
    } else if (id == 18) {
        r.length = 1;
        r.data[0] = *static_cast<const uint8_t*>(value);
    } else if ((id >= 32 && id <= 45) || id == 64) {
        float f;
        // The caller must point at a float here; length is not consulted. 1.5 is stored as 0x01
        // 0x80.
        std::memcpy(&f, value, sizeof f);
        const uint16_t v = uint16_t(toFixed88(f));
        r.length = 2;
        r.data[0] = uint8_t(v >> 8);
        r.data[1] = uint8_t(v & 0xFF);
    } else {
        return;
    }
    // Taken only for the assignment, once the bytes are complete.
    QMutexLocker lock(&m_lock);
    m_registers[id] = r;
}

bool CVRegisterTable::readRegister(int id, QByteArray* out) const
{
    QMutexLocker lock(&m_lock);
    return readLocked(id, out);
}

bool CVRegisterTable::readLocked(int id, QByteArray* out) const
{
    if (id == 0) {
        *out = QByteArray("\x01\x00", 2);
        return true;
    }
    if (id >= 1 && id <= SubscriberCount) {
        *out = subscriberBytes(m_subscribers[id - 1]);
        return true;
    }
    if (id == 10 || id == 11 || id == 18 || isValueRegister(id)) {
        const Register& r = m_registers[id];
        *out = QByteArray(reinterpret_cast<const char*>(r.data), r.length);
        return true;
    }
    return false;
}

void CVRegisterTable::clearSubscribers()
{
    QMutexLocker lock(&m_lock);
    for (CVSubscriber& s : m_subscribers)
        s = CVSubscriber();
}

QList<CVSubscriber> CVRegisterTable::subscribers() const
{
    QMutexLocker lock(&m_lock);
    QList<CVSubscriber> list;
    // Empty slots are included, so callers skip entries with a zero address or port.
    for (const CVSubscriber& s : m_subscribers)
        list << s;
    return list;
}

bool CVRegisterTable::isCameraName(const char* data, int length)
{
    if (length < 1 || length > 127)
        return false;
    for (int i = 0; i < length; ++i) {
        const uint8_t c = uint8_t(data[i]);
        // Refuses control characters, embedded zeros among them.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            return false;
    }
    return true;
}

bool CVRegisterTable::subscribedLocked(uint32_t sender) const
{
    // Empty slots hold address 0, so a zero sender would otherwise match them.
    if (sender == 0)
        return false;
    for (const CVSubscriber& s : m_subscribers)
        if (s.ipv4 == sender)
            return true;
    return false;
}

bool CVRegisterTable::writeLocked(int id, const char* data, int length, uint32_t sender, CVPacketResult* result)
{
    // Judged before the slot changes. Because it is worked out per record, a first record that
    // subscribes lets later records of the same packet write.
    const bool subscribed = subscribedLocked(sender);
    if (id >= 1 && id <= SubscriberCount) {
        if (length != 6)
            return false;
        CVSubscriber s;
        s.ipv4 = (uint32_t(uint8_t(data[0])) << 24) | (uint32_t(uint8_t(data[1])) << 16)
                 | (uint32_t(uint8_t(data[2])) << 8) | uint32_t(uint8_t(data[3]));
        s.port = uint16_t((uint8_t(data[4]) << 8) | uint8_t(data[5]));
        // Echoes go only where the subscribing datagram came from; a
        // subscribed gateway may also clear a slot. Slot 1 is how a gateway
        // first subscribes.
        const bool own = (sender != 0 && s.ipv4 == sender) || (subscribed && s.ipv4 == 0 && s.port == 0);
        // Without a subscription, only slot 1 is open, and only while it is empty.
        if (!own || (!subscribed && (id != 1 || m_subscribers[0].ipv4 != 0)))
            return false;
        m_subscribers[id - 1] = s;
        if (id == 1) {
            result->subscriberOneSet = true;
            result->subscriberOne = s;
        }
        return true;
    }
    const bool accepted = subscribed
                          && ((id == 11 && isCameraName(data, length)) || (id == 18 && length == 1)
                              || (isValueRegister(id) && length == 2));
    if (!accepted)
        return false;
    Register& r = m_registers[id];
    // Kept for undoWrite; must be copied before the lines below overwrite it.
    const QByteArray previous(reinterpret_cast<const char*>(r.data), r.length);
    r.length = uint8_t(length);
    std::memcpy(r.data, data, size_t(length));
    result->writes.append({short(id), QByteArray(data, length), previous});
    return true;
}

QByteArray CVRegisterTable::echoOf(short id) const
{
    QMutexLocker lock(&m_lock);
    QByteArray stored;
    if (!readLocked(id, &stored))
        return QByteArray();
    QByteArray echo = packetStart();
    appendRecord(echo, (id >> 8) & 0xFF, id & 0xFF, stored);
    return echo.size() > 4 ? echo : QByteArray();
}

void CVRegisterTable::undoWrite(const CVPacketResult::Write& write)
{
    if (write.id < 0 || write.id >= RegisterCount)
        return;
    QMutexLocker lock(&m_lock);
    Register& r = m_registers[write.id];
    if (QByteArray(reinterpret_cast<const char*>(r.data), r.length) != write.data)
        return;
    r.length = uint8_t(write.previous.size());
    std::memcpy(r.data, write.previous.constData(), size_t(write.previous.size()));
}

CVPacketResult CVRegisterTable::handlePacket(const char* data, int length, uint32_t sender)
{
    CVPacketResult result;
    if (!data || length < 4 || data[0] != 'W' || data[1] != 'a')
        return result;
    QByteArray getReply = packetStart();
    QByteArray setEcho = packetStart();
    QMutexLocker lock(&m_lock);
    int offset = 4;
    while (offset + 4 <= length) {
        const int idHigh = uint8_t(data[offset]);
        const int idLow = uint8_t(data[offset + 1]);
        const int id = (idHigh << 8) | idLow;
        const int op = uint8_t(data[offset + 2]);
        const int n = uint8_t(data[offset + 3]);
        // A length running past the packet ends the walk; records already handled keep their
        // effect.
        if (offset + 4 + n > length)
            break;
        const char* value = data + offset + 4;
        if (id < RegisterCount) {
            QByteArray stored;
            if (op == OpSet) {
                // The count tells the two kinds of write apart: a subscription leaves it unchanged
                // and is echoed here, a value write raises it and waits for the camera's answer.
                const int writes = result.writes.size();
                if (writeLocked(id, value, n, sender, &result) && result.writes.size() == writes
                    && readLocked(id, &stored))
                    appendRecord(setEcho, idHigh, idLow, stored);
            } else if (op == OpGet) {
                // The version tells a gateway what it talks to; the camera's
                // values only go to the gateway that subscribed.
                if ((id == 0 || subscribedLocked(sender)) && readLocked(id, &stored))
                    appendRecord(getReply, idHigh, idLow, stored);
            }
        }
        // Reached for unknown ids and operations too, so they are skipped and the next record is
        // still found.
        offset += 4 + n;
    }
    // Four bytes are the bare header, meaning no record was added.
    if (getReply.size() > 4)
        result.getReply = getReply;
    if (setEcho.size() > 4)
        result.setEcho = setEcho;
    return result;
}
