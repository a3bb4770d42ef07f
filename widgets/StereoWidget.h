#pragma once

#include "QGlImageWidget.h"

#include <QPoint>

// The two-camera picture in a frameless window of its own, moved by dragging,
// resized from its bottom-right corner, full screen on a double click.
class StereoWidget : public QGlImageWidget
{
    Q_OBJECT
public:
    explicit StereoWidget(QWidget* parent = nullptr);

    // Sizes the window to a frame of width x height (960 wide for a wide frame,
    // else 540 high) and shows it.
    void showFitted(int width, int height);

    // The square at the bottom-right corner that starts a resize.
    static constexpr int kResizeCorner = 16;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPoint m_pressOffset;
    bool m_pressed = false;
    bool m_resizing = false;
};
