/*
 * Paints an arc-shaped slider and turns drags of its handle into a value. The state is m_fraction,
 * normally 0 to 1: value derives the number from it and moveHandle the handle's angle, mirrored
 * when m_reversed is set. Press, move and release arrive in polar form, and a move ends in
 * setFraction, which emits the new value unless m_notify is off. Label texts are rendered into
 * images by buildLabels, which has to run again after a change of text, font, direction or
 * geometry, because paint only draws the finished images.
 */
#include "RadialSlider.h"

#include <QConicalGradient>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace {

constexpr double kRad = M_PI / 180.0;

// Angles run counter-clockwise while screen y grows downwards, hence the minus sign.
QPointF polarPoint(double radius, double angle)
{
    return QPointF(radius * std::cos(angle * kRad), -radius * std::sin(angle * kRad));
}

QPen roundPen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Each character is placed at its own share of the path and turned with it,
// so the text bends with the arc.
void drawTextAlongPath(QPainter* p, const QString& text, const QPainterPath& path, int verticalMode)
{
    if (text.isEmpty()) return;
    p->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QFontMetricsF fm(p->font());
    const double height = fm.tightBoundingRect(text).height();
    QVector<double> advances;
    double total = 0.0;
    for (const QChar c : text) {
        advances.append(fm.horizontalAdvance(c));
        total += advances.last();
    }
    // Text without any width would make the shares below divide by zero.
    if (total <= 0.0) return;
    // Offset of the baseline below the path: none puts the text on it, half the height centres it,
    // the full height hangs it underneath.
    const double dy = verticalMode == 0 ? 0.0 : verticalMode == 1 ? height / 2 : height;
    const double length = path.length();
    double before = 0.0;
    for (int i = 0; i < text.size(); ++i) {
        // The middle of the character as a share of the text: advances 10, 20, 10 give 0.125, 0.5
        // and 0.875.
        const double t = (before + advances[i] / 2) / total;
        p->save();
        p->translate(path.pointAtPercent(t));
        // angleAtPercent counts counter-clockwise and rotate clockwise, so the sign changes.
        p->rotate(-path.angleAtPercent(t));
        // drawText starts at the left edge, so this steps back by half the character's share of
        // the path.
        p->translate(-length * advances[i] / (2 * total), dy);
        p->drawText(QPointF(0, 0), QString(text[i]));
        p->restore();
        before += advances[i];
    }
}

} // namespace

RadialSlider::RadialSlider(float startAngle, float endAngle, float innerRadius, float width)
    : RadialBaseItem(startAngle, endAngle, innerRadius, width),
      m_handleRadius(innerRadius + width / 2),
      m_handleAngle((startAngle + endAngle) / 2)
{
}

void RadialSlider::applyDefaultStyle()
{
    m_ringPen = roundPen(QColor(64, 64, 64), 2.0);
    const int inner = int(m_innerRadius);
    const int outer = int(m_innerRadius + m_width);
    QRadialGradient tube(QPointF(0, 0), outer);
    if (outer > 0) {
        // Stops are fractions of the outer radius: inner radius 60 and width 40 put them at 0.6,
        // 0.8 and 1.0. The check above keeps a zero radius from dividing.
        tube.setColorAt(double(inner) / outer, QColor(56, 56, 56));
        tube.setColorAt(double(m_innerRadius + 0.5 * m_width) / outer, Qt::black);
    }
    tube.setColorAt(1.0, QColor(56, 56, 56));
    m_ringBrush = QBrush(tube);

    QConicalGradient metal(QPointF(0, 0), 90);
    metal.setColorAt(0.0, QColor(176, 176, 176));
    metal.setColorAt(0.25, QColor(224, 224, 224));
    metal.setColorAt(0.5, QColor(176, 176, 176));
    metal.setColorAt(0.75, QColor(224, 224, 224));
    metal.setColorAt(1.0, QColor(176, 176, 176));
    m_handleBrush = QBrush(metal);

    m_finePen = roundPen(QColor(80, 80, 80), 1.5);
    m_majorPen = roundPen(QColor(240, 240, 240), 3.0);
    m_arcBrush = QBrush(QColor(255, 200, 9));
    m_arcPen = QPen(QColor(96, 96, 96));

    m_titleRadius = m_innerRadius + 0.5f * m_width;
    m_titleFont = QFont(QStringLiteral("Arial"), 12, 63, false);
    // The pixel size replaces the point size given above and must be positive, so a very narrow
    // ring still gets 1. A width of 40 gives 12 px.
    m_titleFont.setPixelSize(std::max(1, int(0.3 * m_width)));
    m_titlePen = QPen(QColor(160, 160, 160));
    m_labelFont = QFont(QStringLiteral("Arial"), 10, 63, false);
    m_labelFont.setPixelSize(std::max(1, int(0.23 * m_width)));
    m_labelPen = QPen(Qt::white);
}

void RadialSlider::setLabels(const QString& title, const QString& minimum, const QString& maximum)
{
    m_title.text = title;
    m_minLabel.text = minimum;
    m_maxLabel.text = maximum;
}

// Stores the flags only: the handle follows at the next setFraction, setValue or setRange, the
// labels at the next buildLabels.
void RadialSlider::setDirection(bool reversed, bool flipLabels)
{
    m_reversed = reversed;
    m_flipLabels = flipLabels;
}

// Keeps the fraction, not the value: at 0.5, going from 0..10 to 20..40 changes the value from 5
// to 30, and that is signalled.
void RadialSlider::setRange(float minimum, float maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    setFraction(m_fraction);
}

// Takes f as it is, without clamping; setValue and mouseMoveEvent bring it into 0 to 1 beforehand.
void RadialSlider::setFraction(float f)
{
    m_fraction = f;
    moveHandle();
    if (m_notify) emit sliderValueChanged(double(value()));
}

void RadialSlider::setValue(float v)
{
    // An empty range (minimum equal to maximum) has only one place to be:
    // the start, not a division by zero.
    const float span = m_maximum - m_minimum;
    float f = span != 0.0f ? (v - m_minimum) / span : 0.0f;
    if (!std::isfinite(f)) f = 0.0f;
    m_fraction = f;
    // A value within the range is set silently; one outside is clamped and signalled, so listeners
    // learn the value really taken. In 0..10, a value of 12 gives 1.2, is cut to 1 and emits 10.
    if (f < 0.0f || f > 1.0f) setFraction(std::min(1.0f, std::max(0.0f, f)));
    moveHandle();
}

float RadialSlider::value() const
{
    return m_minimum * (1.0f - m_fraction) + m_fraction * m_maximum;
}

void RadialSlider::moveHandle()
{
    // A reversed slider has its minimum at the end angle, so a fraction of 0.25 lies 0.75 of the
    // way along.
    const float g = m_reversed ? 1.0f - m_fraction : m_fraction;
    m_handleAngle = m_startAngle + kEndMargin + sweep() * g;
}

bool RadialSlider::hitHandle(const PolarPosition& pos) const
{
    // Turns the pointer into the handle's own frame, x along the radius and y across it. Sine and
    // cosine repeat every turn, so a handle near 0°/360° needs no special case.
    const double d = (pos.angle - m_handleAngle) * kRad;
    const double x = pos.radius * std::cos(d);
    const double y = pos.radius * std::sin(d);
    // The box reaches further outwards than inwards because paint draws the handle 0.125 widths
    // outside m_handleRadius, which is the middle of -0.5 and 0.75.
    return -0.3 * m_width < y && y < 0.3 * m_width && m_handleRadius - 0.5 * m_width < x &&
           x < m_handleRadius + 0.75 * m_width;
}

void RadialSlider::mousePressEvent(QMouseEvent* event, const PolarPosition& pos)
{
    if (!m_enabled || !hitHandle(pos)) return;
    m_grabbed = true;
    if (m_notify) emit sliderGrabbed(true);
    // Remembers where the handle was taken, so it does not jump to the pointer: pressed at 94°
    // with the handle at 90°, a move to 104° puts it at 100°.
    m_grabOffset = float(pos.angle - m_handleAngle);
    event->accept();
}

void RadialSlider::mouseMoveEvent(QMouseEvent* event, const PolarPosition& pos)
{
    if (!m_enabled || !m_grabbed) return;
    const float s = sweep();
    // The grab offset can be nearly a full turn when the handle sits next to
    // 0°/360° and the finger on the other side of it, so the angle is brought
    // back into one turn both ways, not only raised when negative.
    float a = float(pos.angle) - m_grabOffset - (m_startAngle + kEndMargin);
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Beyond the travel the handle goes to the nearer end; the gap's middle is at s / 2 + 180.
    // With s = 120 that is 240, so 200 goes to the end and 300 to the start.
    if (a > s) a = a < s / 2 + 180.0f ? s : 0.0f;
    float f = s > 0 ? a / s : 0.0f;
    if (m_reversed) f = 1.0f - f;
    setFraction(f);
    event->accept();
}

void RadialSlider::mouseReleaseEvent(QMouseEvent*, const PolarPosition&)
{
    m_grabbed = false;
    if (m_notify) emit sliderGrabbed(false);
}

// Counts the fine ticks from the minimum's end up to the handle, including the one at the start.
// With a step of 5° and the handle 12° along, 12 / 5 + 1 = 3.4 gives three ticks, at 0°, 5° and
// 10°.
int RadialSlider::fineTickCount() const
{
    const double step = (m_endAngle - m_startAngle - 2 * kEndMargin) / double(m_fineCount - 1);
    if (step == 0.0) return 0;
    const double first = m_reversed ? m_endAngle - kEndMargin : m_startAngle + kEndMargin;
    const int k = int((m_handleAngle - first) / (m_reversed ? -step : step) + 1);
    return std::max(0, std::min(k, m_fineCount));
}

void RadialSlider::paint(QPainter* painter)
{
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    painter->setPen(m_ringPen);
    painter->setBrush(m_ringBrush);
    paintBackground(painter);

    const float travel = m_endAngle - m_startAngle - 2 * m_majorMargin;
    painter->setPen(m_majorPen);
    for (int i = 0; i < m_majorCount; ++i) {
        const double a = m_startAngle + m_majorMargin + i * travel / (m_majorCount - 1);
        // Measured inwards from the outer edge: an inset of 0.1 and a length of 0.2 span 0.7 to
        // 0.9 of the width.
        const double r0 = m_innerRadius + (1.0 - m_majorInset - m_majorLength) * m_width;
        const double r1 = m_innerRadius + (1.0 - m_majorInset) * m_width;
        painter->drawLine(polarPoint(r0, a), polarPoint(r1, a));
    }

    const double step = (m_endAngle - m_startAngle - 2 * kEndMargin) / double(m_fineCount - 1);
    const double first = m_reversed ? m_endAngle - kEndMargin : m_startAngle + kEndMargin;
    const double signedStep = m_reversed ? -step : step;
    const int ticks = fineTickCount();
    painter->setPen(m_finePen);
    const double tickStart = m_innerRadius + 0.125 * m_width;
    for (int i = 0; i < ticks; ++i) {
        const double a = first + i * signedStep;
        // The first tick and every m_fineLongPeriod-th one after it are long.
        const double length = (i % m_fineLongPeriod == 0 ? m_fineLong : m_fineShort) * m_width;
        painter->drawLine(polarPoint(tickStart, a), polarPoint(tickStart + length, a));
    }

    painter->setPen(m_arcPen);
    painter->setBrush(m_arcBrush);
    const double arcIn = m_innerRadius + (1.0 + m_arcGap) * m_width;
    const double arcOut = arcIn + m_arcThickness * m_width;
    // The coloured arc lies outside the ring and joins the minimum's end to the handle, so a
    // reversed slider fills from the end angle.
    if (m_reversed)
        drawRingSector(painter, m_handleAngle, m_endAngle - kEndMargin, arcIn, arcOut);
    else
        drawRingSector(painter, m_startAngle + kEndMargin, m_handleAngle, arcIn, arcOut);

    for (const RadialLabel* label : {&m_title, &m_minLabel, &m_maxLabel})
        if (!label->image.isNull()) painter->drawImage(label->position, label->image);

    // Moves the origin to the handle and turns it so that local x points outwards; the handle's
    // gradient is thereby centred on the handle, not on the dial.
    painter->translate(polarPoint(m_handleRadius, m_handleAngle));
    painter->rotate(-m_handleAngle);
    painter->translate(0.125 * m_width, 0);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_handleBrush);
    const double length = (m_handleInner + m_handleOuter) * m_width;
    const double thickness = m_handleThickness * m_width;
    painter->drawRoundedRect(QRectF(-length / 2, -thickness / 2, length, thickness), 10, 75,
                             Qt::RelativeSize);
    painter->restore();
}

void RadialSlider::buildLabels()
{
    const double middle = (m_startAngle + m_endAngle) / 2.0;
    m_title.verticalMode = 1;
    layLabel(m_title, m_titleRadius, middle, 2, m_titleFont, m_titlePen);
    const double radius = m_innerRadius + 0.95 * m_width;
    // layLabel writes a swapped mode back into the label, so the modes are set afresh here;
    // otherwise a second build of flipped labels would swap them back.
    m_minLabel.verticalMode = 2;
    m_maxLabel.verticalMode = 2;
    if (!m_reversed) {
        layLabel(m_minLabel, radius, m_startAngle + 3.0, 0, m_labelFont, m_labelPen);
        layLabel(m_maxLabel, radius, m_endAngle - 3.0, 1, m_labelFont, m_labelPen);
    } else {
        // Reversed, the minimum sits at the end angle, so the two labels change places.
        layLabel(m_minLabel, radius, m_endAngle - 3.0, 1, m_labelFont, m_labelPen);
        layLabel(m_maxLabel, radius, m_startAngle + 3.0, 0, m_labelFont, m_labelPen);
    }
}

void RadialSlider::layLabel(RadialLabel& label, double radius, double anchor, int anchorMode,
                            const QFont& font, const QPen& pen)
{
    const QFontMetricsF fm(font);
    // The angle the text covers on its circle: 50 px at radius 100 is about 28.6°.
    const double span = radius > 0 ? fm.horizontalAdvance(label.text) * 180.0 / (radius * M_PI) : 0.0;
    // Mode 0 lays the text from the anchor towards larger angles, 1 towards smaller ones and 2
    // around it. Anchor 90 and span 20 cover 90 to 110, 70 to 90 and 80 to 100.
    const double start = anchorMode == 2 ? anchor + span / 2 : anchorMode == 1 ? anchor : anchor + span;
    const QRectF circle(-radius, -radius, 2 * radius, 2 * radius);
    QPainterPath path;
    int vertical = label.verticalMode;
    if (!m_flipLabels) {
        path.arcMoveTo(circle, start);
        path.arcTo(circle, start, -span);
    } else {
        // Text on the lower half reads left to right only when laid the other way.
        path.arcMoveTo(circle, start - span);
        path.arcTo(circle, start - span, span);
        // Flipped text has its tops towards the centre, so above and below change places to keep
        // it on the same side of its radius.
        if (vertical == 0) vertical = 2;
        else if (vertical == 2) vertical = 0;
    }
    label.verticalMode = vertical;

    const double h = fm.height();
    // Characters stand out from the path, so a font height is added on each side to keep them from
    // being cut off.
    const QRectF box = path.boundingRect().adjusted(-h, -h, h, h);
    // Moves the path to the image's origin; position keeps the offset that paint needs to put the
    // image back.
    path.translate(-box.topLeft());
    label.path = path;
    label.position = box.topLeft();

    // Drawn five times larger and then scaled down for smoother turned characters: a box of 80 by
    // 30 is drawn at 400 by 150.
    QImage big((box.size() * 5).toSize(), QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        // The scope ends the painter before the image is scaled.
        QPainter p(&big);
        p.scale(5, 5);
        p.setPen(pen);
        p.setFont(font);
        drawTextAlongPath(&p, label.text, path, vertical);
    }
    label.image = big.scaled(box.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
