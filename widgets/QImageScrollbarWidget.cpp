/*
 * Paints itself as one translucent, rounded bar filling its whole rectangle, so whoever sets its
 * geometry decides what it indicates.
 */
#include "QImageScrollbarWidget.h"

#include <QPainter>

QImageScrollbarWidget::QImageScrollbarWidget(bool vertical, QWidget* parent)
    : QWidget(parent), m_vertical(vertical)
{
    // The bar only shows where the view is; presses belong to the picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QImageScrollbarWidget::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void QImageScrollbarWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.setOpacity(0.3);
    // Half the thickness makes the ends semicircles: 4.0 for a bar 8 pixels thick.
    const qreal radius = (m_vertical ? width() : height()) / 2.0;
    painter.drawRoundedRect(rect(), radius, radius);
}
