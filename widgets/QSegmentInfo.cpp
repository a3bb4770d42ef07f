/*
 * Draws a bar, a percent scale beneath it and a numbered box for each entry in segments, all
 * computed from the current widget size and font on each paint. setColors schedules a repaint, but
 * removeSegment only edits the list, so the owner has to call update() afterwards.
 */
#include "QSegmentInfo.h"

#include <QPainter>

#include <cmath>

QSegmentInfo::QSegmentInfo(QWidget* parent) : QWidget(parent) {}

void QSegmentInfo::setColors(const QRgb& frame, const QRgb& text, const QRgb& fill)
{
    m_frame = frame;
    m_text = text;
    m_fill = fill;
    update();
}

void QSegmentInfo::removeSegment(int index)
{
    if (index >= 0 && index < segments.size()) segments.remove(index);
}

QRect QSegmentInfo::segmentRect(const QRect& inner, double start, double size)
{
    // With an inner width of 200, start 0.25 and size 0.5 give an offset of 50 and a width of 100.
    const int x = inner.left() + int(std::lround(inner.width() * start));
    const int w = int(std::lround(inner.width() * size));
    return QRect(x, inner.top(), w, inner.height());
}

void QSegmentInfo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QFontMetrics fm(p.font());
    const int f = fm.height();
    // QColor ignores the alpha byte of a QRgb, so defaults such as 0x404040 still paint opaque.
    const QColor frame(m_frame), text(m_text), fill(m_fill);

    const QRect bar = rect().adjusted(1, 1, -1, -(f + 8));
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar);

    for (int i = 0; i <= 20; ++i) {
        const int x = bar.left() + int(std::lround(i * (bar.width() / 10.0) * 0.5));
        // Ticks stand 5% apart; the longer, even ones line up with the labels.
        const int length = i % 2 == 0 ? 6 : 4;
        p.drawLine(x, bar.bottom() + 1, x, bar.bottom() + 1 + length);
    }

    p.setPen(text);
    // Adds back the f + 8 reserved under the bar, which puts the baseline on the widget's last
    // row.
    const int baseline = bar.bottom() + 8 + f;
    for (int i = 0; i <= 10; ++i) {
        const QString label = QStringLiteral("%1%").arg(i * 10);
        const int x = bar.left() + int(std::lround(i * bar.width() / 10.0));
        const int tw = fm.horizontalAdvance(label);
        // The end labels are aligned inwards so that they are not cut off at the widget's sides.
        const int left = i == 0 ? x : i == 10 ? x - tw : x - tw / 2;
        p.drawText(left, baseline, label);
    }

    if (segments.isEmpty()) return;
    const QRect inner = bar.adjusted(2, 2, -2, -2);
    for (int k = 0; k < segments.size(); ++k) {
        const QRect r = segmentRect(inner, segments.at(k).start, segments.at(k).size);
        p.setPen(frame);
        p.setBrush(fill);
        p.drawRect(r);
        const QString number = QString::number(k + 1);
        if (r.width() > fm.horizontalAdvance(number)) {
            p.setPen(text);
            p.drawText(r, Qt::AlignCenter, number);
        }
    }
}
