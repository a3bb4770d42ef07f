/*
 * Drives a control panel over the network link inherited from CCInterface. Outward, the drawing
 * and lamp methods build byte frames with VSCFrame and queue them for sending. Inward,
 * handlePacket() binds the link to the first sender of a plausible event and turns that panel's
 * later events into signals. The VSCControls functions are separate arithmetic that turns raw key,
 * wheel and bar values into steps and speed indices. start() and stop() reset the button tracking
 * only while the link thread is not running.
 */
#include "VSCInterface.h"

#include <QMutexLocker>

namespace {

constexpr int LampPauseMs = 10;
// Columns 0x06 to 0xE9 inclusive: 233 - 6 + 1 = 228.
constexpr int BarWidth = 228;

QByteArray sysex(std::initializer_list<int> body)
{
    // The explicit length fixes the header at three bytes; each body value is then cut to its low
    // byte.
    QByteArray frame("\xF0\x15\x31", 3);
    for (int b : body)
        frame.append(char(b & 0xFF));
    frame.append(char(0xF7));
    return frame;
}

// Bar positions are drawn as bytes; a frame past the total must not wrap
// around to the left edge.
int barOffset(int value, int total)
{
    // Widened to 64 bits so that large frame numbers do not overflow when multiplied. Frame 500 of
    // 1000 gives 114. The total must not be 0, which both callers rule out.
    const qint64 v = qint64(value) * BarWidth / total;
    return int(qBound<qint64>(0, v, BarWidth));
}

} // namespace

namespace VSCFrame {

QByteArray lamp(int state, int lamp)
{
    return sysex({0x04, state, lamp});
}

QByteArray text(const QString& text, int x, int y)
{
    QByteArray frame = sysex({0x01, 0x00, x, y, 0x01, 0x00});
    // Takes off the end byte that sysex() added, because the text has to stand before it.
    frame.chop(1);
    // Latin-1 gives one byte for each character, so the limit on characters also limits the bytes.
    frame.append(text.left(MaxTextLength).toLatin1());
    frame.append(char(0xF7));
    return frame;
}

QByteArray clearDisplay()
{
    return sysex({0x00, 0x00});
}

QByteArray graphics(int op, int x1, int y1, int x2, int y2, int p1, int p2)
{
    return sysex({0x02, op, x1, y1, x2, y2, p1, p2});
}

QString fitLine(const QString& text)
{
    // The fixed length lets a short text also cover the remains of a longer one.
    return text.left(LineLength).leftJustified(LineLength, QLatin1Char(' '));
}

QList<QByteArray> playbackBar(int current, int start, int stop, int total)
{
    if (total < 1)
        return {};
    // With current 500, start 0, stop 999 and total 1000 the offsets are 114, 0 and 227, so the
    // range spans columns 6 to 233.
    const int a = barOffset(current, total);
    const int s = barOffset(start, total);
    const int e = barOffset(stop, total);
    return {graphics(0x02, s + 6, 0x5A, e + 6, 0x60, 0x01, 0x01), graphics(0x02, 0x05, 0x57, 0xEA, 0x58, 0x01, 0x01),
            graphics(0x02, 0x05, 0x62, 0xEA, 0x63, 0x01, 0x01), graphics(0x01, a + 6, 0x57, a + 5, 0x63, 0x02, 0x00)};
}

QList<QByteArray> rangeBar(int start, int stop, int total)
{
    if (total < 1)
        return {};
    // The full bar is drawn first and the parts outside the range are then drawn over it with a
    // last argument of 0, so the order matters. With start 250, stop 749 and total 1000 these are
    // columns 6-62 and 177-233.
    QList<QByteArray> frames{graphics(0x02, 0x06, 0x5A, 0xE9, 0x60, 0x01, 0x01)};
    const int s = barOffset(start, total);
    // A start within the first column has nothing to its left; the frame would end at column 5,
    // before it begins.
    if (start > 0 && s != 0)
        frames << graphics(0x02, 0x06, 0x5A, s + 5, 0x60, 0x01, 0x00);
    const int e = barOffset(stop, total) + 1;
    if (stop < total - 1 && e < BarWidth)
        frames << graphics(0x02, e + 6, 0x5A, 0xE9, 0x60, 0x01, 0x00);
    return frames;
}

} // namespace VSCFrame

namespace VSCControls {

int presetSpeedIndex(int key, int speedCount)
{
    // The keys cover the last ten speeds in the order 1 to 9, then 0: of 30 speeds, key 1 gives
    // 20, key 9 gives 28 and key 0 gives 29. Other keys give -1.
    if (key == 0)
        return speedCount - 1;
    if (key >= 1 && key <= 9)
        return speedCount - 10 + key - 1;
    return -1;
}

int jogStep(uchar increment)
{
    // Reads the low seven bits as a signed number: 0x01 is 1, 0x7F is -1 and 0x40 is -64.
    const int v = increment & 0x7F;
    return v >= 64 ? v - 128 : v;
}

int shuttleOffset(uchar position)
{
    const int d = jogStep(position);
    // Folds -14 into -13, so the left end uses the same top speed as 13 on the right.
    return d == -14 ? -13 : d;
}

int shuttleSpeedIndex(int offset, int speedCount)
{
    // The sign is dropped, so the caller must take the direction from the offset. Offset 0 gives
    // speedCount - 14 and 13 gives the last speed.
    return speedCount - 14 + (offset < 0 ? -offset : offset);
}

int tbarSpeedIndex(uchar position, uchar range, int speedCount)
{
    // A zero range gives -1, the same no-speed result as presetSpeedIndex().
    if (range == 0)
        return -1;
    return speedCount * position / range;
}

} // namespace VSCControls

VSCInterface::VSCInterface(QObject* parent) : CCInterface(parent)
{
    CCInfo defaults;
    defaults.localPort = DefaultPort;
    defaults.remotePort = DefaultPort;
    takeEndpoint(defaults);
    setState(Idle);
}

VSCInterface::~VSCInterface()
{
    // Ends the link while this class's members still exist.
    if (isRunning())
        stop();
}

void VSCInterface::resetLink()
{
    // 255 stands for no button event yet; being different from 0, it lets a first event with value
    // 1 through.
    m_lastButtonState = 255;
    m_firstEventPending = false;
}

void VSCInterface::start(const CCInfo& info)
{
    if (isRunning())
        stop();
    takeEndpoint(info);
    resetLink();
    launch();
}

void VSCInterface::stop()
{
    // Dark panel behind us: the link thread sends these before it ends.
    clearDisplay();
    clearLamps();
    setState(Idle);
    finish();
    // Only now: the button state belongs to the link thread while it runs.
    resetLink();
}

void VSCInterface::handlePacket(const char* data, int length, const QHostAddress& sender, uint16_t senderPort)
{
    Q_UNUSED(senderPort);
    const uint8_t type = uint8_t(data[0]);
    if (type < 0x80 || type > 0x83)
        return;
    // Only an event the panel could have sent makes its sender the panel; the
    // panel then stays the same until the link is stopped.
    if (length != 2 && length != 3)
        return;
    // Button events carry the key in a third byte, which is read below.
    if (type == 0x80 && length < 3)
        return;
    // The event that makes the connection is used up by it and emits no command.
    if (state() == Waiting) {
        setRemoteAddress(sender);
        m_firstEventPending = true;
        setState(Connected);
        emit connectionChanged(Connected);
        return;
    }
    // Once a panel is connected, nobody else drives the playback.
    if (sender.toIPv4Address() != remoteAddress().toIPv4Address())
        return;
    const uchar value = uchar(data[1]);
    switch (type) {
    case 0x80: {
        const uchar key = uchar(data[2]);
        // Swallows key 26 if it is the first button event after connecting. Wheel and bar events
        // in between do not end the wait.
        const bool dropFirst = m_firstEventPending && key == 26;
        m_firstEventPending = false;
        if (dropFirst)
            return;
        // Value 0 passes, while 1 passes only if the last value was not 0: the sequence 0, 1, 1
        // emits the first and the third.
        if (value == 0 || (value == 1 && m_lastButtonState != 0))
            emit buttonCmd(key, value);
        m_lastButtonState = value;
        break;
    }
    case 0x81:
        emit jogWheelCmd(value);
        break;
    case 0x82:
        emit shuttleRingCmd(value);
        break;
    case 0x83:
        emit standardTBarCmd(value, TBarRange);
        break;
    }
}

void VSCInterface::setLamp(int lamp, int state)
{
    // The state comes before the lamp number in the frame, the reverse of this method's arguments.
    queueFrame(VSCFrame::lamp(state, lamp), LampPauseMs);
}

void VSCInterface::writeText(const QString& text, int x, int y)
{
    queueFrame(VSCFrame::text(text, x, y));
}

void VSCInterface::clearDisplay()
{
    queueFrame(VSCFrame::clearDisplay());
}

void VSCInterface::graphics(int op, int x1, int y1, int x2, int y2, int p1, int p2)
{
    queueFrame(VSCFrame::graphics(op, x1, y1, x2, y2, p1, p2));
}

void VSCInterface::writeLine(const QString& text, int line)
{
    writeText(VSCFrame::fitLine(text), 6, 12 * line + 18);
}

void VSCInterface::initLamps()
{
    setLamp(10, LampAvailable);
    setLamp(11, LampAvailable);
    for (int lamp = 1; lamp <= 9; ++lamp)
        setLamp(lamp, LampAvailable);
    setLamp(0, LampAvailable);
    for (int lamp : {23, 24, 25})
        setLamp(lamp, LampOff);
    setLamp(26, LampOn);
    for (int lamp = 27; lamp <= 31; ++lamp)
        setLamp(lamp, LampAvailable);
}

void VSCInterface::clearLamps()
{
    for (int lamp = 22; lamp <= 35; ++lamp)
        setLamp(lamp, LampOff);
    setLamp(10, LampOff);
    setLamp(11, LampOff);
}

void VSCInterface::setTrimLamps(bool available)
{
    setLamp(24, available ? LampAvailable : LampOff);
    setLamp(25, available ? LampAvailable : LampOff);
}

void VSCInterface::setMarkLamp(int which, bool set)
{
    // Marks 0 and 1 are lamps 24 and 25, which setTrimLamps() also sets; the later call wins.
    setLamp(24 + which, set ? LampActive : LampAvailable);
}

void VSCInterface::setLamp10(bool on)
{
    setLamp(10, on ? LampActive : LampAvailable);
}

void VSCInterface::setLamp11(bool on)
{
    setLamp(11, on ? LampActive : LampAvailable);
}

void VSCInterface::setModeLamps(int mode)
{
    // Modes 0 and 1 are crossed: mode 1 lights lamp 28 and mode 0 lamp 29. A mode outside 0-2
    // leaves all three merely available.
    setLamp(28, mode == 1 ? LampActive : LampAvailable);
    setLamp(29, mode == 0 ? LampActive : LampAvailable);
    setLamp(30, mode == 2 ? LampActive : LampAvailable);
}

void VSCInterface::setSaveLamps(bool computer, bool card)
{
    setLamp(22, card ? LampActive : LampOff);
    setLamp(23, computer ? LampActive : LampOff);
}

void VSCInterface::showCameraPage(int camera, const QString& line1, const QString& line2)
{
    // One copy serves the whole page, so the lamp count and the name agree even if the names
    // change meanwhile.
    const QStringList names = cameraNames();
    // Queued before the frames and texts, which it would otherwise wipe.
    clearDisplay();
    // The panel has four camera keys (lamps 32-35); more cameras get no lamp.
    const int shown = qMin(int(names.size()), 4);
    for (int i = 0; i < shown; ++i)
        setLamp(32 + i, i == camera ? LampActive : LampAvailable);
    for (int lamp = 32 + shown; lamp <= 35; ++lamp)
        setLamp(lamp, LampOff);
    graphics(0x03, 0x00, 0x00, 0xEE, 0x13, 0x01, 0x00);
    graphics(0x03, 0x00, 0x16, 0xEE, 0x7E, 0x01, 0x00);
    graphics(0x03, 0x05, 0x59, 0xEA, 0x61, 0x01, 0x00);
    // An index without a name still gets its heading, with the name left blank.
    const QString name = camera >= 0 && camera < names.size() ? names.at(camera) : QString();
    writeText(VSCFrame::fitLine(QStringLiteral("CAM%1 - %2").arg(camera + 1).arg(name)), 6, 7);
    writeLine(line1, 1);
    writeLine(line2, 2);
}

void VSCInterface::drawPlaybackBar(int current, int start, int stop, int total)
{
    // A total below 1 yields no frames, so the earlier bar stays.
    for (const QByteArray& frame : VSCFrame::playbackBar(current, start, stop, total))
        queueFrame(frame);
}

void VSCInterface::drawRangeBar(int start, int stop, int total)
{
    for (const QByteArray& frame : VSCFrame::rangeBar(start, stop, total))
        queueFrame(frame);
}

void VSCInterface::setCameraNames(const QStringList& names)
{
    QMutexLocker lock(&m_namesLock);
    m_cameraNames = names;
}

QStringList VSCInterface::cameraNames() const
{
    // Returns a copy taken under the lock, so callers can use it without holding the lock.
    QMutexLocker lock(&m_namesLock);
    return m_cameraNames;
}
