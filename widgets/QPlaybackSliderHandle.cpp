#include "QPlaybackSliderHandle.h"

#include <QPainter>
#include <QPainterPath>

QPlaybackSliderHandle::QPlaybackSliderHandle(int kind, int width, QWidget* parent)
    : QWidget(parent), m_kind(kind)
{
    setFixedWidth(width);
}

void QPlaybackSliderHandle::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void QPlaybackSliderHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(1.0);
    p.setPen(m_color);
    p.setBrush(m_color);

    const int w = width();
    const int h = height();
    if (m_kind == Position) {
        p.drawRoundedRect(QRectF(4, 0, w - 8, h), 1, 1);
        return;
    }
    // Start and stop markers are rounded on their outer side and square on
    // the side facing the played range, so the pair reads as brackets.
    const QRectF body = m_kind == Start ? QRectF(2, 0, w - 7, h) : QRectF(5, 0, w - 7, h);
    const qreal radius = body.width() / 2;
    QPainterPath path;
    path.addRoundedRect(body, radius, radius);
    QPainterPath square;
    if (m_kind == Start)
        square.addRect(QRectF(body.center().x(), body.top(), body.width() / 2, body.height()));
    else
        square.addRect(QRectF(body.left(), body.top(), body.width() / 2, body.height()));
    p.drawPath(path.united(square));
}
