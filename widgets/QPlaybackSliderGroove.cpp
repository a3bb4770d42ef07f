#include "QPlaybackSliderGroove.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <climits>
#include <functional>
#include <cmath>

namespace {

struct Segment
{
    int x0;
    int x1;
};

// Segment i spans trunc(i*W/s) .. trunc((i+1)*W/s - 1); 64-bit so that wide
// grooves with many segments cannot overflow.
Segment segmentSpan(int i, int width, int segments)
{
    const qint64 w = width;
    const int x0 = int(i * w / segments);
    const int x1 = int(std::trunc(double((i + 1) * w) / segments - 1.0));
    return {x0, x1};
}

} // namespace

QPlaybackSliderGroove::QPlaybackSliderGroove(QWidget* parent) : QWidget(parent) {}

void QPlaybackSliderGroove::setScale(int frameCount, int triggerOffset, int frameRate, int segments)
{
    m_frameCount = frameCount;
    m_triggerOffset = triggerOffset;
    m_frameRate = frameRate;
    m_segments = segments > 0 ? segments : 1;
    update();
}

void QPlaybackSliderGroove::setShowTimes(bool show)
{
    m_showTimes = show;
    update();
}

void QPlaybackSliderGroove::setShowNumbers(bool show)
{
    m_showNumbers = show;
    update();
}

void QPlaybackSliderGroove::setLabelInset(int inset)
{
    m_labelInset = inset > 0 ? inset : 0;
    update();
}

QFont QPlaybackSliderGroove::scaleFont()
{
    return QFont(QStringLiteral("Helvetica"), 8, QFont::Normal);
}

QString QPlaybackSliderGroove::secondsText(double seconds)
{
    // Fixed point, never an exponent (high frame rates give times of a few
    // microseconds): as many decimals as three significant digits need, at
    // most nine, with trailing zeros dropped.
    int decimals = 0;
    if (seconds != 0.0 && std::isfinite(seconds))
        decimals = qBound(0, 2 - int(std::floor(std::log10(std::fabs(seconds)))), 9);
    QString text = QString::number(seconds, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text + QStringLiteral(" s");
}

QVector<QPlaybackSliderGroove::Label> QPlaybackSliderGroove::labels(int width) const
{
    QVector<Label> out;
    const int s = m_segments;
    const int c = m_frameCount;
    const int perSegment = c / s;
    // 64-bit: a trigger offset and frame count taken from a recording can be
    // anything, and three quarters of a long span overflows 32 bits.
    const qint64 l0 = -qint64(m_triggerOffset);
    const qint64 l1 = qint64(perSegment) - m_triggerOffset - 1;
    const auto frame = [](qint64 v) { return int(qBound<qint64>(INT_MIN, v, INT_MAX)); };
    for (int i = 0; i < s; ++i) {
        const Segment seg = segmentSpan(i, width, s);
        const int span = seg.x1 - seg.x0 + 1;
        out.append({frame(l0), seg.x0 + 1, Label::Left});
        if (s == 1) {
            if (c >= 5) out.append({frame(l0 + (l1 - l0) / 4), seg.x0 + span / 4, Label::Center});
            out.append({frame(l0 + (l1 - l0) / 2), seg.x0 + span / 2, Label::Center});
            if (c >= 5)
                out.append({frame(l0 + 3 * (l1 - l0) / 4), seg.x0 + 3 * span / 4, Label::Center});
        }
        out.append({frame(l1), seg.x1 - 1, Label::Right});
    }
    return out;
}

QVector<int> QPlaybackSliderGroove::triggerMarkers(int width) const
{
    QVector<int> out;
    const int s = m_segments;
    const int perSegment = m_frameCount / s;
    const int g = m_triggerOffset;
    if (g < 1 || g >= perSegment) return out;
    for (int i = 0; i < s; ++i) {
        const Segment seg = segmentSpan(i, width, s);
        // Width times frame offset overflows 32 bits on long recordings.
        const qint64 span = seg.x1 - seg.x0 + 1;
        out.append(seg.x0 + int(span * g / perSegment));
    }
    return out;
}

QVector<QPlaybackSliderGroove::PlacedText> QPlaybackSliderGroove::placedTexts(const QFontMetrics& fm) const
{
    const int W = width();
    QVector<Label> all = labels(W);
    // The first and last labels start after the start handle and end before
    // the stop handle at rest.
    if (!all.isEmpty()) {
        all.first().x += m_labelInset;
        all.last().x -= m_labelInset;
    }
    const QVector<int> markers = triggerMarkers(W);
    const int gap = fm.horizontalAdvance(QLatin1Char(' '));
    QVector<PlacedText> out;
    auto place = [&](const QString& text, int x, Label::Align align, bool top) {
        const int tw = fm.horizontalAdvance(text);
        int left = x;
        if (align == Label::Center)
            left = x - tw / 2;
        else if (align == Label::Right)
            left = x - tw;
        const QRect r(left, 0, tw, fm.height());
        // Nothing under a handle resting at either end.
        if (r.left() < m_labelInset || r.right() >= W - m_labelInset) return;
        for (const PlacedText& t : out)
            if (t.top == top && t.rect.adjusted(-gap, 0, gap, 0).intersects(r)) return;
        out.append({text, r, top});
    };
    // The trigger marker's zero first, then the ends, then the labels in
    // between: on a short or narrow scale the others give way.
    auto pass = [&](bool top, const std::function<QString(int)>& textOf) {
        for (int x : markers) place(textOf(0), x + 2, Label::Left, top);
        for (int i = 0; i < all.size(); ++i)
            if (all[i].align != Label::Center) place(textOf(all[i].frame), all[i].x, all[i].align, top);
        for (const Label& l : all)
            if (l.align == Label::Center) place(textOf(l.frame), l.x, l.align, top);
    };
    if (m_showNumbers) pass(false, [](int f) { return QString::number(f); });
    if (m_showTimes && m_frameRate != 0) {
        const double rate = m_frameRate;
        pass(true, [rate](int f) { return secondsText(f / rate); });
    }
    return out;
}

void QPlaybackSliderGroove::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = scaleFont();
    p.setFont(font);
    const QFontMetrics fm(font);

    const int W = width();
    const int H = height();
    p.setPen(m_scaleColor);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, W - 1, H - 1));

    const int mid = H / 2;
    const int s = m_segments;
    for (int i = 0; i < s; ++i) {
        const Segment seg = segmentSpan(i, W, s);
        p.setPen(m_scaleColor);
        if (i > 0) p.drawLine(QPointF(seg.x0 + 0.5, 0), QPointF(seg.x0 + 0.5, H));
        const int span = seg.x1 - seg.x0 + 1;
        for (int k = 1; k < 64; ++k) {
            const int x = seg.x0 + int(std::trunc(k * span / 64.0 + 0.5));
            const int reach = (k % 4 == 0) ? 8 : 4;
            p.drawLine(QPointF(x + 0.5, mid - reach), QPointF(x + 0.5, mid + reach));
        }
    }

    p.setPen(m_textColor);
    for (const PlacedText& t : placedTexts(fm))
        p.drawText(t.rect.left(), t.top ? fm.ascent() : H - fm.descent(), t.text);
    if (m_showNumbers) {
        p.setPen(QPen(m_textColor, 2));
        for (int x : triggerMarkers(W)) p.drawLine(QPointF(x, 1), QPointF(x, H));
    }
}
