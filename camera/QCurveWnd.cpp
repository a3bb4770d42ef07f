/*
 * Draws a curve table inside a framed grid, with control points the user can drag. The mouse
 * handlers do not move a point themselves: they emit pointChanged with its index and new percent
 * position, and the drawing follows once the owner hands the new curve to setCurve. That call may
 * therefore arrive in the middle of a drag. Points are kept in percent and the table in its own
 * units; both are mapped to pixels when painting.
 */
#include "QCurveWnd.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

// The plot frame sits 16 pixels inside the widget on every side.
static constexpr int kInset = 16;
static constexpr int kPointRadius = 8;

QCurveWnd::QCurveWnd(QWidget* parent)
    : QWidget(parent)
{
}

void QCurveWnd::setEditable(bool editable)
{
    m_editable = editable;
    update();
}

void QCurveWnd::setColors(const QColor& background, const QColor& grid, const QColor& curve)
{
    m_backgroundColor = background;
    m_gridColor = grid;
    m_curveColor = curve;
    update();
}

// Copies points and table, so the caller's buffers need not outlive the call. Points need both
// coordinate arrays; with either one null, none are shown.
void QCurveWnd::setCurve(const int32_t* pointX, const int32_t* pointY, int points,
                         const uint16_t* table, int entries)
{
    m_pointCount = (pointX && pointY) ? std::clamp(points, 0, kMaxPoints) : 0;
    for (int i = 0; i < m_pointCount; ++i) {
        m_pointX[i] = pointX[i];
        m_pointY[i] = pointY[i];
    }
    m_tableCount = table ? std::clamp(entries, 0, kMaxEntries) : 0;
    for (int i = 0; i < m_tableCount; ++i)
        m_table[i] = table[i];
    // A drag whose point is gone has nothing left to move (and no neighbour
    // to stop at).
    if (m_dragIndex >= m_pointCount)
        m_dragging = false;
    update();
}

// Passing no points also removes the old ones and ends a running drag.
void QCurveWnd::setTable(const uint16_t* table, int entries)
{
    setCurve(nullptr, nullptr, 0, table, entries);
}

// Below 33 pixels there would be no frame left to divide by; such a widget
// still paints and maps, just coarsely.
int QCurveWnd::plotWidth() const
{
    return std::max(width() - 2 * kInset, 1);
}

int QCurveWnd::plotHeight() const
{
    return std::max(height() - 2 * kInset, 1);
}

// Percent grows upward while pixel rows grow downward, hence the subtraction. In a widget 232 wide
// and 133 high the point (50, 50) lands at x = 16 + 100 = 116 and y = 116 - 50 = 66.
QPoint QCurveWnd::pointPosition(int xPercent, int yPercent) const
{
    return {kInset + xPercent * plotWidth() / 100,
            (height() - kInset - 1) - yPercent * (plotHeight() - 1) / 100};
}

void QCurveWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_pointCount <= 0 || !m_editable)
        return;
    const QPoint pos = event->pos();
    for (int k = 0; k < m_pointCount; ++k) {
        // The hit area is the square around the drawn circle; where points overlap, the one with
        // the lowest index is taken.
        const QPoint corner = pointPosition(m_pointX[k], m_pointY[k])
            - QPoint(kPointRadius, kPointRadius);
        if (pos.x() >= corner.x() && pos.x() <= corner.x() + 2 * kPointRadius
            && pos.y() >= corner.y() && pos.y() <= corner.y() + 2 * kPointRadius) {
            m_dragging = true;
            m_dragIndex = k;
            m_lastPos = pos;
            return;
        }
    }
}

void QCurveWnd::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void QCurveWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const int k = m_dragIndex;
    const int W = width(), H = height();
    // A point never passes its neighbours; it may meet them on one column.
    const int lo = k == 0 ? kInset : pointPosition(m_pointX[k - 1], 0).x();
    // The end points have no neighbour on one side and stop at the frame there.
    const int hi = k == m_pointCount - 1 ? W - kInset - 1 : pointPosition(m_pointX[k + 1], 0).x();
    // Written as max of min because lo can exceed hi, which std::clamp does not allow; lo then
    // wins.
    const int px = std::max(lo, std::min(event->pos().x(), hi));
    const int py = std::max(kInset, std::min(event->pos().y(), H - kInset - 1));
    const QPoint clamped(px, py);
    // Compared after clamping, so moving the mouse further outside the permitted area sends no
    // repeated signals.
    if (clamped == m_lastPos)
        return;
    m_lastPos = clamped;
    const int x = (px - kInset) * 100 / plotWidth();
    const int y = (H - kInset - 1 - py) * 100 / plotHeight();
    emit pointChanged(k, x, y);
}

void QCurveWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int W = width(), H = height();
    const int right = W - kInset - 1, bottom = H - kInset - 1;
    const int fw = W - 2 * kInset, fh = H - 2 * kInset;

    p.setPen(m_backgroundColor);
    p.setBrush(m_backgroundColor);
    p.drawRoundedRect(QRectF(0, 0, W - 1, H - 1), 2.0, 2.0);

    p.setPen(QPen(m_gridColor, 1, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(kInset, kInset), QPoint(right, bottom)));

    p.setPen(QPen(m_gridColor, 1, Qt::DotLine));
    // The column count includes both frame sides, so 6 columns draw four inner lines; a frame 200
    // wide puts them 40 pixels apart.
    if (m_columns > 1)
        for (int i = 1; i <= m_columns - 2; ++i) {
            const int x = kInset + i * (fw / (m_columns - 1));
            p.drawLine(x, kInset, x, bottom);
        }
    if (m_rows > 1)
        for (int i = 1; i <= m_rows - 2; ++i) {
            const int y = bottom - i * (fh / (m_rows - 1));
            p.drawLine(kInset, y, right, y);
        }

    if (m_showDiagonal) {
        p.setPen(QPen(m_gridColor, 1, Qt::SolidLine));
        p.drawLine(kInset, bottom, right, kInset);
    }

    if (m_tableCount > 0) {
        p.setPen(QPen(m_curveColor, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The entry count serves as full scale for the values as well as for x: with a span of 100
        // pixels, a value of 2048 in a 4096-entry table is drawn 50 pixels above the bottom line.
        const int span = H - 2 * kInset - 1;
        QPoint previous(kInset, bottom - m_table[0] * span / m_tableCount);
        for (int i = 1; i < m_tableCount; ++i) {
            const QPoint next(kInset + i * fw / m_tableCount, bottom - m_table[i] * span / m_tableCount);
            p.drawLine(previous, next);
            previous = next;
        }
    }

    // Drawn last so that the points lie on top of the curve.
    if (m_pointCount > 0) {
        if (m_editable) {
            p.setPen(QPen(QColor(255, 0, 0), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(QColor(160, 0, 0));
        } else {
            p.setPen(QPen(m_gridColor, 1, Qt::SolidLine));
            p.setBrush(m_gridColor);
        }
        for (int k = 0; k < m_pointCount; ++k) {
            const QPoint c = pointPosition(m_pointX[k], m_pointY[k]);
            p.drawEllipse(QRect(c.x() - kPointRadius, c.y() - kPointRadius, 2 * kPointRadius,
                                2 * kPointRadius));
        }
    }
}
