#pragma once

#include <QColor>
#include <QWidget>

// Shade over the part of the groove outside the start and stop markers.
class QPlaybackSliderCourtain : public QWidget
{
    Q_OBJECT
public:
    explicit QPlaybackSliderCourtain(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color{Qt::black};
    double m_opacity = 0.6;
};
