/*
 * Draws eight equal circle segments, each turned 45 degrees from the last, whose arcs shrink to
 * uncover the middle. setRadius() prepares the circle and its brush, setOpening() the length of
 * the arcs, and paintEvent() combines them. A style other than 1 paints nothing.
 */
#include "IrisWidget.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

IrisWidget::IrisWidget(int style, QWidget* parent)
    : QWidget(parent),
      m_style(style),
      m_outline(QColor(64, 64, 64), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
{
}

void IrisWidget::setOpening(double degrees)
{
    // 90 degrees give 0.25; values below 0 or above 360 are held at closed or open.
    m_opening = float(std::min(1.0, std::max(0.0, degrees / 360.0)));
}

void IrisWidget::setRadius(float r)
{
    m_radius = r;
    // Centred on the origin the painter is moved to, the widget's centre.
    QRadialGradient gradient(QPointF(0, 0), r);
    gradient.setColorAt(0.0, Qt::black);
    gradient.setColorAt(1.0 - m_edgeOffset, QColor(48, 48, 48));
    gradient.setColorAt(1.0, Qt::black);
    m_bladeBrush = QBrush(gradient);
}

void IrisWidget::paintEvent(QPaintEvent*)
{
    if (m_style != 1) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2, height() / 2);
    p.setPen(m_outline);
    p.setBrush(m_bladeBrush);

    const double r = m_radius;
    const QRectF circle(-r, -r, 2 * r, 2 * r);
    // Closed gives arcs of 180 degrees, whose chords run through the centre; an opening of 0.25
    // gives 135, and fully open leaves no arc.
    const double sweep = (1.0 - m_opening) * 180.0;
    auto blade = [&](int i) {
        const double a = 45.0 * i;
        QPainterPath path;
        path.arcMoveTo(circle, a);
        path.arcTo(circle, a, sweep);
        path.closeSubpath();
        return path;
    };
    const QPainterPath first = blade(0);
    p.drawPath(first);
    for (int i = 1; i < 8; ++i) {
        if (i == 4) {
            // Blade 0 lies on top of the last blades, as in a real iris.
            QPainterPath clip;
            // With the odd-even rule the area of blade 0 counts twice and drops out of the clip,
            // so blades 4 to 7 cannot paint over it. The extra 10 pixels keep the outlines at the
            // rim from being cut.
            clip.setFillRule(Qt::OddEvenFill);
            clip.addEllipse(QPointF(0, 0), r + 10, r + 10);
            clip.addPath(first);
            p.setClipPath(clip);
        }
        p.drawPath(blade(i));
    }
}
