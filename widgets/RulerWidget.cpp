#include "RulerWidget.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

RulerWidget::RulerWidget(QWidget* parent) : QWidget(parent) {}

void RulerWidget::setColors(const QColor& scale, const QColor& marker, const QColor& text)
{
    m_scaleColor = scale;
    m_markerColor = marker;
    m_textColor = text;
    update();
}

void RulerWidget::setLabels(const QStringList& labels)
{
    m_labels = labels;
    update();
}

void RulerWidget::setValue(int value)
{
    m_value = value;
    update();
}

void RulerWidget::setMeasuredValue(int level)
{
    m_level = level;
    update();
}

QRect RulerWidget::scaleRect() const
{
    return rect().adjusted(m_margin, m_margin, -m_margin, -m_margin);
}

double RulerWidget::markerX() const
{
    // An empty range has no scale to place anything on.
    if (m_minimum >= m_maximum || m_value < m_minimum || m_value > m_maximum) return -1;
    const QRect r = scaleRect();
    return std::round(r.left() - 2 +
                      double(r.width()) * (double(m_value) - m_minimum) /
                          (double(m_maximum) - m_minimum));
}

double RulerWidget::levelEndX() const
{
    if (m_minimum >= m_maximum || m_level <= m_minimum || m_level > m_maximum) return -1;
    const QRect r = scaleRect();
    return std::round(r.left() + double(r.width()) * (double(m_level) - m_minimum) /
                                     (double(m_maximum) - m_minimum));
}

void RulerWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setOpacity(1.0);
    const QRect r = scaleRect();
    const int n = m_labels.size();

    p.setPen(QPen(m_scaleColor, 1));
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left() + r.width(), r.top()));

    const double tickEnd = r.top() + r.height() / 4.0;
    double step = 0;
    if (n >= 2) {
        step = double(r.width()) / (n - 1);
        // Counted, not stepped until the right edge: a ruler no wider than
        // its margins has a step of 0 and would never get there.
        const double half = step / 2;
        if (r.width() > 0)
            for (int k = 0; k <= 2 * (n - 1); ++k)
                p.drawLine(QPointF(r.left() + k * half, r.top()),
                           QPointF(r.left() + k * half, tickEnd));
    }

    const double levelEnd = levelEndX();
    if (levelEnd >= 0) {
        p.setPen(QPen(m_textColor, 1));
        p.drawLine(QPointF(r.left(), r.top()), QPointF(levelEnd, r.top()));
    }

    const QFont font = labelFont();
    const QFontMetrics fm(font);
    // The descenders stay inside the widget, which may be only a little
    // taller than its scale.
    const double baseline = qMin(tickEnd + fm.height(), double(height() - 1 - fm.descent()));

    const double marker = markerX();
    if (m_minimum < m_maximum && m_value >= m_minimum && m_value <= m_maximum) {
        // On a low ruler the labels come up to the scale: the marker stops
        // above them (at the ends it would stand on the first or last one).
        double markerHeight = 2 * m_margin;
        if (n >= 2)
            markerHeight = qMax(double(m_margin + 1), qMin(markerHeight, baseline - fm.ascent() - 1));
        if (isEnabled())
            p.fillRect(QRectF(marker, 0, 4, markerHeight), m_markerColor);
        else
            p.fillRect(QRectF(marker, 0, 1, markerHeight), m_scaleColor);
    }

    // A single label has no step to stand on.
    if (n < 2) return;
    p.setFont(font);
    p.setPen(isEnabled() ? m_markerColor : m_scaleColor);
    for (int i = 0; i < n; ++i)
        p.drawText(QPointF(labelExtent(i, fm).first, baseline), m_labels.at(i));
}

QPair<int, int> RulerWidget::labelExtent(int i, const QFontMetrics& fm) const
{
    const QRect r = scaleRect();
    const int n = m_labels.size();
    const double step = n >= 2 ? double(r.width()) / (n - 1) : 0;
    const int x = int(std::round(r.left() + i * step));
    const int tw = fm.horizontalAdvance(m_labels.at(i));
    int left = x - tw / 2;
    if (i == 0)
        left = x;
    else if (i == n - 1)
        left = x - tw;
    return {left, tw};
}

QFont RulerWidget::labelFont() const
{
    QFont f = font();
    const int n = m_labels.size();
    if (n < 2) return f;
    qreal points = f.pointSizeF() > 0 ? f.pointSizeF() : 9;
    for (;; points -= 0.5) {
        f.setPointSizeF(points);
        const QFontMetrics fm(f);
        const int gap = fm.horizontalAdvance(QLatin1Char(' '));
        bool fits = true;
        for (int i = 0; i + 1 < n && fits; ++i) {
            // Blank labels are spacers and take no room.
            if (m_labels.at(i).trimmed().isEmpty() || m_labels.at(i + 1).trimmed().isEmpty()) continue;
            const auto a = labelExtent(i, fm);
            const auto b = labelExtent(i + 1, fm);
            fits = a.first + a.second + gap <= b.first;
        }
        if (fits || points <= 6) return f;
    }
}
