/*
 * Draws the ring sector that serves as an item's background; the item supplies its angles and
 * radii, the painter its pen and brush.
 */
#include "RadialBaseItem.h"

#include <QPainter>

#include <cmath>

void drawRingSector(QPainter* painter, double a0, double a1, double rin, double rout)
{
    const double rad = M_PI / 180.0;
    QPainterPath path;
    // Screen y grows downwards, so the sine is negated to match arcTo's counter-clockwise angles.
    path.moveTo(rin * std::cos(a0 * rad), -rin * std::sin(a0 * rad));
    path.arcTo(QRectF(-rout, -rout, 2 * rout, 2 * rout), a0, a1 - a0);
    // arcTo first draws a line to its start, which makes the radial edge; the inner arc runs back.
    path.arcTo(QRectF(-rin, -rin, 2 * rin, 2 * rin), a1, a0 - a1);
    path.closeSubpath();
    painter->drawPath(path);
}

RadialBaseItem::RadialBaseItem(float startAngle, float endAngle, float innerRadius, float width)
    : m_startAngle(startAngle), m_endAngle(endAngle), m_innerRadius(innerRadius), m_width(width)
{
}

void RadialBaseItem::paintBackground(QPainter* painter)
{
    drawRingSector(painter, m_startAngle, m_endAngle, m_innerRadius, m_innerRadius + m_width);
}
