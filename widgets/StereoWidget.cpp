/*
 * Shows the image in a frameless window that handles its own moving, resizing and full-screen
 * switching. A left press records where it landed and whether it hit the resize corner, moves then
 * act on that state, and a release clears it.
 */
#include "StereoWidget.h"

#include <QMouseEvent>

StereoWidget::StereoWidget(QWidget* parent) : QGlImageWidget(parent)
{
    // A window of its own although the main window owns it.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setMinimumSize(256, 256);
}

void StereoWidget::showFitted(int width, int height)
{
    if (width <= 0 || height <= 0) {
        show();
        return;
    }
    // A 1920x1080 frame gives 960x540 and a 1080x1920 frame 303x540; the minimum size still
    // applies, so a very flat frame gets a taller window.
    if (width > height)
        resize(960, height * 960 / width);
    else
        resize(width * 540 / height, 540);
    show();
}

void StereoWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QGlImageWidget::mousePressEvent(event);
        return;
    }
    m_pressOffset = event->globalPos() - frameGeometry().topLeft();
    m_pressed = true;
    m_resizing = m_pressOffset.x() >= width() - kResizeCorner && m_pressOffset.x() < width() &&
                 m_pressOffset.y() >= height() - kResizeCorner && m_pressOffset.y() < height();
    event->accept();
}

void StereoWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_pressed) {
        QGlImageWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint offset = event->globalPos() - frameGeometry().topLeft();
    if (m_resizing) {
        // resize() keeps the minimum size.
        resize(size() + QSize(offset.x() - m_pressOffset.x(), offset.y() - m_pressOffset.y()));
        // The offset is taken afresh, so the next move adds only its own step.
        m_pressOffset = offset;
    } else {
        move(event->globalPos() - m_pressOffset);
    }
    event->accept();
}

void StereoWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    m_resizing = false;
    event->accept();
}

void StereoWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QGlImageWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The release between the two presses cleared m_pressed, so this second press starts no drag.
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
    event->accept();
}
