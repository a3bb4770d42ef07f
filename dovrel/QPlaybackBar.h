#pragma once

#include "PlaybackSpeedTable.h"

#include <QLabel>

class QPushButton;
class QSlider;

// The playback tab's controls: frame navigation, trim, loop and the speed
// slider. It plays nothing itself; it reports event codes and speed indexes.
class QPlaybackBar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QPlaybackBar)
public:
    // Event codes of playbackEvent, in button order.
    enum Event
    {
        First,
        Previous,
        Rewind,
        Pause,
        FastForward,
        Next,
        Last,
        TrimLeft,
        TrimReset,
        TrimRight
    };
    static constexpr int kEventCount = 10;

    explicit QPlaybackBar(QWidget* parent = nullptr);

    void setSpeedTable(int fps, int mode, int multiplier);
    void setSpeedIndex(int index);
    float speedAt(int index) const;
    void speedEntry(int index, float& speed, int& step, int& hold1, int& hold2) const;
    int speedMaximum() const;
    int speedSteps() const;
    bool isLoop() const { return m_loop; }
    void setButtonsEnabled(bool enabled);
    // 1 rewind, 2 fast forward, 0 neither.
    void setPlaybackDirection(int direction);

    int speedIndex() const;
    QString speedText() const;
    const PlaybackSpeedTable& table() const { return m_table; }
    // The caption of one speed entry; "N/A" outside the table.
    static QString speedCaption(const PlaybackSpeedTable& table, int index);

signals:
    void playbackEvent(int code);
    void playbackSpeed(int index);

public slots:
    void OnPlaybackClicked();
    void OnSpeedActionTriggered(int action);

private:
    void updateLabel(int index);

    QPushButton* m_buttons[kEventCount] = {};
    QPushButton* m_loopButton = nullptr;
    QSlider* m_speedSlider = nullptr;
    QLabel* m_speedLabel = nullptr;
    bool m_loop = true;
    int m_mode = 1;
    PlaybackSpeedTable m_table;
};
