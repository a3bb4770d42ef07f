#pragma once

#include <QHash>
#include <QLabel>
#include <QTimer>

class QPushButton;

// The system and playback row at the bottom: system buttons report their id
// through buttonClicked, playback buttons through playbackEvent.
class QSysBtnToolbar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QSysBtnToolbar)
public:
    explicit QSysBtnToolbar(QWidget* parent = nullptr);

    void setMode(int mode);
    void setPlaybackButtonsEnabled(bool enabled);
    void setPlaybackDirection(int direction);
    void setRecordEnabled(bool enabled);
    void toggleRecordBlink();
    void setRightVisible(bool visible);
    void setSpeedText(int fps);
    void retranslateToolTips();

    // The button that reports id through buttonClicked, or null.
    QPushButton* button(int id) const { return m_buttons.value(id); }
    // The button that reports id through playbackEvent, or null.
    QPushButton* playbackButton(int id) const { return m_playback.value(id); }
    QPushButton* loopButton() const { return m_loop; }
    QLabel* spacer(int which) const { return which == 1 ? m_spacer1 : m_spacer2; }
    bool isBlinking() const { return m_blink; }
    bool isBlinkTimerActive() const { return m_blinkTimer.isActive(); }
    bool loopFlag() const { return m_loopFlag; }

signals:
    void buttonClicked(int id);
    void playbackEvent(int id);

public slots:
    void OnRecordBlinkTimer();

private:
    QPushButton* makeButton(const QString& image, const QString& style);
    void OnLoopClicked();

    QHash<int, QPushButton*> m_buttons;
    QHash<int, QPushButton*> m_playback;
    QPushButton* m_loop = nullptr;
    QLabel* m_spacer1 = nullptr;
    QLabel* m_spacer2 = nullptr;
    QTimer m_blinkTimer;
    bool m_blink = false;
    int m_phase = 0;
    bool m_loopFlag = false;
};
