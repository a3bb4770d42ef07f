#include "QImageWidget.h"

#include <QMutexLocker>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Packed R, G, B rows (3 x width bytes, no alignment promised) into 0xffRRGGBB
// words. Done by hand into a reused buffer: cheaper than a conversion that
// allocates a fresh image per frame.
void copyRgb888ToRgb32(const uchar* src, int width, int height, QImage& dst)
{
    const qsizetype srcStride = qsizetype(width) * 3;
    for (int y = 0; y < height; ++y) {
        const uchar* s = src + y * srcStride;
        QRgb* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        for (int x = 0; x < width; ++x, s += 3)
            d[x] = 0xff000000u | (uint(s[0]) << 16) | (uint(s[1]) << 8) | uint(s[2]);
    }
}

} // namespace

QImageWidget::QImageWidget(QWidget* parent) : QWidget(parent) {}

QImageWidget::~QImageWidget() = default;

Qt::TransformationMode QImageWidget::transformationMode() const
{
    QMutexLocker locker(&m_lock);
    return m_transformationMode;
}

void QImageWidget::setTransformationMode(Qt::TransformationMode mode)
{
    QMutexLocker locker(&m_lock);
    m_transformationMode = mode;
}

QImage QImageWidget::shownImage() const
{
    QMutexLocker locker(&m_lock);
    QImage copy = m_shownImage;
    copy.detach();
    return copy;
}

void QImageWidget::setImage(uchar* data, int width, int height)
{
    {
        QMutexLocker locker(&m_lock);
        if (!data || width <= 0 || height <= 0) {
            m_imageWidth = 0;
            m_imageHeight = 0;
        } else {
            // The producer rewrites its buffer for the next frame on the camera
            // thread and may free it on a resolution change, so nothing here may
            // point into it once this returns. Let go of the shown image first:
            // when it shares the source's pixels, writing the source would
            // otherwise copy them once more.
            m_shownImage = QImage();
            if (m_sourceImage.width() != width || m_sourceImage.height() != height)
                m_sourceImage = QImage(width, height, QImage::Format_RGB32);
            if (!m_sourceImage.isNull()) {
                copyRgb888ToRgb32(data, width, height, m_sourceImage);
                m_imageWidth = width;
                m_imageHeight = height;
                rebuildShownImage();
            } else {
                // Out of memory for this frame: show nothing rather than a stale
                // or half-written picture.
                m_imageWidth = 0;
                m_imageHeight = 0;
            }
        }
    }
    update();
}

void QImageWidget::clearImage()
{
    QMutexLocker locker(&m_lock);
    QImageBase::clearImage();
}

void QImageWidget::rebuildShownImage()
{
    if (size() == m_sourceImage.size())
        m_shownImage = m_sourceImage;
    else
        m_shownImage = m_sourceImage.scaled(size(), Qt::IgnoreAspectRatio, m_transformationMode);
}

void QImageWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QMutexLocker locker(&m_lock);
    if (m_imageWidth != 0 && m_imageHeight != 0 && !m_sourceImage.isNull()) rebuildShownImage();
}

void QImageWidget::paintEvent(QPaintEvent* event)
{
    QMutexLocker locker(&m_lock);
    if (m_imageWidth == 0 || m_imageHeight == 0 || m_shownImage.isNull()) return;

    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QRect area = rect();
    painter.drawImage(area, m_shownImage, area);

    if (!m_crosshair) return;
    QPen pen(QColor(255, 255, 255, 255));
    pen.setWidth(1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    const int w = width();
    const int h = height();
    for (int x : crosshairColumns(m_crosshairLayout, w))
        painter.drawLine(x, 0, x, h - 1);
    for (int y : crosshairRows(m_crosshairLayout, h))
        painter.drawLine(0, y, w - 1, y);
}
