/*
 * Paints one centred line whose end points are worked out anew from the widget's size at each
 * paint, so resizing needs no extra code.
 */
#include "LineWidget.h"

#include <QPainter>

LineWidget::LineWidget(int orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation)
{
}

void LineWidget::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void LineWidget::setLineWidth(int width)
{
    m_lineWidth = width;
    update();
}

QLine LineWidget::linePosition(const QSize& size) const
{
    // A 32 by 64 widget with line width 2 gives x = (32 - 2) / 2 = 15, drawn from 1 to 63.
    if (m_orientation) {
        const int x = (size.width() - m_lineWidth) / 2;
        return QLine(x, 1, x, size.height() - 1);
    }
    const int y = (size.height() - m_lineWidth) / 2;
    return QLine(1, y, size.width() - 1, y);
}

void LineWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, m_lineWidth));
    painter.drawLine(linePosition(size()));
}
