/*
 * Paints its whole rectangle in one colour at 60% opacity, so what lies beneath shows through
 * dimmed.
 */
#include "QPlaybackSliderCourtain.h"

#include <QPainter>

QPlaybackSliderCourtain::QPlaybackSliderCourtain(QWidget* parent) : QWidget(parent) {}

void QPlaybackSliderCourtain::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    p.setPen(m_color);
    p.setBrush(m_color);
    p.drawRect(rect());
}
