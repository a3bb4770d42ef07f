#pragma once

// Link to a video server controller panel: its button, jog, shuttle and T-bar
// events in, its lamps and display out.

#include "CCInterface.h"

#include <QStringList>

// The panel's system-exclusive frames.
namespace VSCFrame {

constexpr int MaxTextLength = 1014;
constexpr int LineLength = 38;

QByteArray lamp(int state, int lamp);
QByteArray text(const QString& text, int x, int y); // Latin-1, at most MaxTextLength characters
QByteArray clearDisplay();
QByteArray graphics(int op, int x1, int y1, int x2, int y2, int p1, int p2);
// The text cut or padded with spaces to one display line.
QString fitLine(const QString& text);
// The drawings of the playback and range bars, in sending order; nothing for
// a total below 1.
QList<QByteArray> playbackBar(int current, int start, int stop, int total);
QList<QByteArray> rangeBar(int start, int stop, int total);

} // namespace VSCFrame

// What the panel's controls mean for playback; the main window's slots act
// on these values.
namespace VSCControls {

// Speed-table index of preset key 1-9 or 0 (the last ten entries); -1 for
// other keys.
int presetSpeedIndex(int key, int speedCount);
// Frames to step for a jog increment: the low 7 bits as a signed number.
int jogStep(uchar increment);
// Shuttle ring position as a signed offset; -14 counts as -13.
int shuttleOffset(uchar position);
// Speed index for a shuttle offset other than 0.
int shuttleSpeedIndex(int offset, int speedCount);
// Speed index of a T-bar position; -1 for an empty range.
int tbarSpeedIndex(uchar position, uchar range, int speedCount);

} // namespace VSCControls

class VSCInterface : public CCInterface
{
    Q_OBJECT
public:
    static constexpr uint16_t DefaultPort = 45612;
    static constexpr uchar TBarRange = 63;

    enum LampState
    {
        LampOff = 0,
        LampOn = 1,
        LampActive = 2,
        LampAvailable = 3,
    };

    explicit VSCInterface(QObject* parent = nullptr);
    ~VSCInterface() override;

    void start(const CCInfo& info) override;
    void stop() override;

    // Lamps and display; callable from any thread, sent by the link thread.
    void setLamp(int lamp, int state);
    void writeText(const QString& text, int x, int y);
    void clearDisplay();
    void writeLine(const QString& text, int line);
    void initLamps();
    void clearLamps();
    void setTrimLamps(bool available);
    void setMarkLamp(int which, bool set);
    void setLamp10(bool on);
    void setLamp11(bool on);
    void setModeLamps(int mode);
    void setSaveLamps(bool computer, bool card);
    void showCameraPage(int camera, const QString& line1, const QString& line2);
    void drawPlaybackBar(int current, int start, int stop, int total);
    void drawRangeBar(int start, int stop, int total);

    // One "%1 (%2)" entry per connected camera, set by the main window.
    void setCameraNames(const QStringList& names);
    QStringList cameraNames() const;

signals:
    void buttonCmd(uchar nKey, uchar nState);
    void jogWheelCmd(uchar nIncr);
    void shuttleRingCmd(uchar nPos);
    void standardTBarCmd(uchar nPos, uchar cRng);

protected:
    void handlePacket(const char* data, int length, const QHostAddress& sender, uint16_t senderPort) override;

private:
    void resetLink();
    void graphics(int op, int x1, int y1, int x2, int y2, int p1, int p2);

    uint8_t m_lastButtonState = 255;  // link thread (and start/stop while it is not running)
    bool m_firstEventPending = false; // link thread
    mutable QMutex m_namesLock;
    QStringList m_cameraNames;
};
