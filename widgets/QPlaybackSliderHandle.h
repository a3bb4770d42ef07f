#pragma once

#include <QColor>
#include <QWidget>

// One handle of the playback slider: the current frame (kind 0) or the start
// (kind 1) and stop (kind 2) markers. Mouse presses fall through to the slider.
class QPlaybackSliderHandle : public QWidget
{
    Q_OBJECT
public:
    enum Kind
    {
        Position = 0,
        Start = 1,
        Stop = 2
    };

    QPlaybackSliderHandle(int kind, int width, QWidget* parent);

    int kind() const { return m_kind; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color{0xEEEEEE};
    int m_kind;
};
