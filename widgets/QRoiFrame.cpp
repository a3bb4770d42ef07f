/*
 * Keeps a region in image pixels and shows it as a widget placed over its parent. The setters
 * store the region first and place() derives the screen geometry from it, while moveBy and
 * resizeBy start from the screen geometry and work back to image pixels. Both directions go
 * through scale() and end by refreshing the size text. Nothing here watches the parent's size, so
 * the frame is placed again only when a region is set.
 */
#include "QRoiFrame.h"

#include <QHBoxLayout>

QRoiFrame::QRoiFrame(QWidget* parent) : QLabel(parent)
{
    m_sizeLabel = new QLabel(this);
    m_sizeLabel->setAlignment(Qt::AlignCenter);
    m_sizeLabel->setMinimumHeight(36);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sizeLabel);
}

QSize QRoiFrame::parentSize() const
{
    const QWidget* p = parentWidget();
    return p ? p->size() : QSize(0, 0);
}

// The smaller axis ratio wins, so the whole image fits: 1280x1024 in a 640x480 parent gives
// min(5000, 4687) = 4687.
int QRoiFrame::scale() const
{
    if (m_imageWidth <= 0 || m_imageHeight <= 0) return 0;
    const QSize ps = parentSize();
    const qint64 sx = qint64(ps.width()) * 10000 / m_imageWidth;
    const qint64 sy = qint64(ps.height()) * 10000 / m_imageHeight;
    return int(qMax<qint64>(0, qMin(sx, sy)));
}

void QRoiFrame::updateSizeText()
{
    // In this mode the label keeps its old text until setMaxFrameRateText is called with the
    // answer.
    if (m_frameRateMode)
        emit calculateMaxFrameRate(m_width, m_height);
    else
        m_sizeLabel->setText(QStringLiteral("%1x%2").arg(m_width).arg(m_height));
}

void QRoiFrame::place()
{
    // The divisions truncate: at scale 4687 a 128 pixel width becomes 59 on screen.
    const qint64 s = scale();
    move(int(m_x * s / 10000), int(m_y * s / 10000));
    resize(int(m_width * s / 10000), int(m_height * s / 10000));
    updateSizeText();
}

void QRoiFrame::setRoi(int x, int y, int width, int height)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    place();
}

void QRoiFrame::setRoiInImage(int x, int y, int width, int height, int imageWidth, int imageHeight)
{
    m_imageWidth = imageWidth;
    m_imageHeight = imageHeight;
    setRoi(x, y, width, height);
}

void QRoiFrame::setRoiSize(int width, int height)
{
    setRoi((m_imageWidth - width) / 2, (m_imageHeight - height) / 2, width, height);
}

void QRoiFrame::centerRoi()
{
    setRoiSize(m_width, m_height);
}

void QRoiFrame::resetRoi()
{
    setRoi(0, 0, m_imageWidth, m_imageHeight);
}

void QRoiFrame::getRoi(int* x, int* y, int* width, int* height) const
{
    if (x) *x = m_x;
    if (y) *y = m_y;
    if (width) *width = m_width;
    if (height) *height = m_height;
}

int QRoiFrame::hitTest(const QPoint& parentPos) const
{
    // The point is in the parent's coordinates and is not checked against the frame's bounds; the
    // resize grip is the bottom right 24x24 corner.
    const QPoint local = parentPos - pos();
    if (m_resizable && local.x() >= width() - 24 && local.y() >= height() - 24) return HitResize;
    return m_movable ? HitMove : HitNone;
}

bool QRoiFrame::isFrameWidget(QObject* object) const
{
    // The layout stretches the size label over the frame, so events seen on it count as the
    // frame's.
    return object && (object == this || object == m_sizeLabel);
}

void QRoiFrame::moveBy(int dx, int dy)
{
    const QSize ps = parentSize();
    // The outer qMax makes 0 win when the frame is larger than its parent.
    const int nx = qMax(0, qMin(x() + dx, ps.width() - width()));
    const int ny = qMax(0, qMin(y() + dy, ps.height() - height()));
    const qint64 s = scale();
    // Without a scale the screen position says nothing about the image:
    // the region stays where it was.
    if (s > 0) {
        // Colour sensors need even origins to keep their Bayer phase.
        m_x = int(qMax<qint64>(0, qMin<qint64>(m_imageWidth - m_width, nx * 10000 / s))) & ~1;
        // Clearing the lowest bit rounds down: ny 101 at scale 4687 gives 215, stored as 214.
        m_y = int(qMax<qint64>(0, qMin<qint64>(m_imageHeight - m_height, ny * 10000 / s))) & ~1;
    }
    move(nx, ny);
    updateSizeText();
}

void QRoiFrame::resizeBy(int dw, int dh)
{
    const QSize ps = parentSize();
    // The parent's edge is applied last, so it overrides the minimum of 8.
    const int nw = qMin(qMax(8, width() + dw), ps.width() - x());
    const int nh = qMin(qMax(8, height() + dh), ps.height() - y());
    const qint64 s = scale();
    if (s > 0) {
        // The sensor reads widths in steps of 4 pixels and heights in pairs.
        const qint64 w = qMin<qint64>(qMax<qint64>(8, nw * 10000 / s), m_imageWidth - m_x);
        const qint64 h = qMin<qint64>(qMax<qint64>(8, nh * 10000 / s), m_imageHeight - m_y);
        // Rounding down after the clamp cannot push the region past the image edge; 215 becomes
        // 212.
        m_width = int(w) & ~3;
        m_height = int(h) & ~1;
    }
    // The widget keeps the unrounded size, so small drag steps add up instead of being lost on
    // each call.
    resize(qMax(0, nw), qMax(0, nh));
    updateSizeText();
}

void QRoiFrame::setResizable(bool resizable)
{
    m_resizable = resizable;
    setStyleSheet(resizable ? m_resizableStyle : m_fixedStyle);
}

void QRoiFrame::setStyleSheets(const QString& resizableStyle, const QString& fixedStyle,
                               const QString& labelStyle)
{
    m_resizableStyle = resizableStyle;
    m_fixedStyle = fixedStyle;
    setStyleSheet(resizableStyle);
    m_sizeLabel->setStyleSheet(labelStyle);
}

void QRoiFrame::setMaxFrameRateText(int width, int height, int fps)
{
    m_sizeLabel->setText(QStringLiteral("%1x%2\n[MAX: %3 fps]").arg(width).arg(height).arg(fps));
}
