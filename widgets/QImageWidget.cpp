#include "QImageWidget.h"

#include <QMutexLocker>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>

#include <cstring>

#include <libyuv/convert_argb.h>
#include <libyuv/scale_argb.h>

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
    QImage copy = shown();
    copy.detach();
    return copy;
}

const QImage& QImageWidget::shown() const
{
    return m_shownScaled ? m_scaledImage : m_sourceImage;
}

void QImageWidget::setImage(uchar* data, int width, int height)
{
    {
        QMutexLocker locker(&m_lock);
        m_imageWidth = 0;
        m_imageHeight = 0;
        if (data && width > 0 && height > 0) {
            // The producer rewrites its buffer for the next frame on the camera
            // thread and may free it on a resolution change, so nothing here may
            // point into it once this returns: the frame is kept in the view's
            // own image, whose buffer is reused while the size holds.
            const QImage::Format format = keptFormat(QSize(width, height));
            if (m_sourceImage.size() != QSize(width, height) || m_sourceImage.format() != format)
                m_sourceImage = QImage(width, height, format);
            // Out of memory for this frame: show nothing rather than a stale or
            // half-written picture.
            if (!m_sourceImage.isNull()) {
                // R, G, B bytes (rows 3 x width apart, no alignment promised).
                if (format == QImage::Format_RGB888) {
                    for (int y = 0; y < height; ++y)
                        std::memcpy(m_sourceImage.scanLine(y), data + size_t(y) * width * 3,
                                    size_t(width) * 3);
                } else {
                    libyuv::RAWToARGB(data, width * 3, m_sourceImage.bits(),
                                      int(m_sourceImage.bytesPerLine()), width, height);
                }
                m_imageWidth = width;
                m_imageHeight = height;
                rebuildShownImage();
            }
        }
    }
    setPaintsWholeArea();
    update();
}

QImage::Format QImageWidget::keptFormat(const QSize& frame) const
{
    // A smooth reduction to no less than half size, or any smooth
    // enlargement, blends the frame's own bytes row by row, so the frame is
    // kept as it came; everything else works on (and paints) 0xffRRGGBB words.
    const QSize target = size();
    const bool blendsBytes = m_transformationMode == Qt::SmoothTransformation && !target.isEmpty() &&
                             target != frame && frame.width() < 2 * target.width() &&
                             frame.height() < 2 * target.height();
    return blendsBytes ? QImage::Format_RGB888 : QImage::Format_RGB32;
}

void QImageWidget::clearImage()
{
    {
        QMutexLocker locker(&m_lock);
        QImageBase::clearImage();
    }
    setPaintsWholeArea();
}

void QImageWidget::setPaintsWholeArea()
{
    // A frame covers the whole widget, so whatever lies beneath need not be
    // painted first (a full-size fill per frame otherwise). Widget attributes
    // belong to the GUI thread; elsewhere the widget simply stays see-through.
    if (QThread::currentThread() != thread()) return;
    bool whole;
    {
        QMutexLocker locker(&m_lock);
        whole = m_imageWidth != 0 && m_imageHeight != 0 && !shown().isNull();
    }
    setAttribute(Qt::WA_OpaquePaintEvent, whole);
}

void QImageWidget::rebuildShownImage()
{
    const QSize target = size();
    const QImage::Format wanted = keptFormat(m_sourceImage.size());
    if (wanted != m_sourceImage.format()) {
        // A resize changed how the frame is scaled: the kept bytes are
        // converted once, frames to come arrive in the new form.
        m_sourceImage = m_sourceImage.convertToFormat(wanted);
        if (m_sourceImage.isNull()) {
            m_shownScaled = false;
            m_imageWidth = 0;
            m_imageHeight = 0;
            return;
        }
    }
    m_shownScaled = target != m_sourceImage.size() && !target.isEmpty();
    if (!m_shownScaled) return;
    if (m_scaledImage.size() != target) m_scaledImage = QImage(target, QImage::Format_RGB32);
    if (m_scaledImage.isNull()) return;
    if (m_sourceImage.format() == QImage::Format_RGB888) {
        m_scaler.scaleRgb(m_sourceImage.constBits(), int(m_sourceImage.bytesPerLine()),
                          m_sourceImage.width(), m_sourceImage.height(), m_scaledImage.bits(),
                          int(m_scaledImage.bytesPerLine()), target.width(), target.height());
        return;
    }
    const uchar* from = m_sourceImage.constBits();
    int fromStride = int(m_sourceImage.bytesPerLine());
    int fromWidth = m_sourceImage.width();
    int fromHeight = m_sourceImage.height();
    if (m_transformationMode == Qt::SmoothTransformation) {
        // Bilinear sampling reads two source rows and columns per output
        // pixel, which is a fair average down to half size; further down it
        // would skip source pixels and alias fine detail. Halving with a 2 x 2
        // box first keeps every source pixel in the average (a solid colour
        // stays that colour either way).
        int step = 0;
        while (fromWidth >= 2 * target.width() || fromHeight >= 2 * target.height()) {
            QImage& half = m_halvedImages[step++ & 1];
            const QSize halfSize(fromWidth >= 2 * target.width() ? fromWidth / 2 : fromWidth,
                                 fromHeight >= 2 * target.height() ? fromHeight / 2 : fromHeight);
            if (half.size() != halfSize) half = QImage(halfSize, QImage::Format_RGB32);
            if (half.isNull()) break;
            if (halfSize.width() < fromWidth && halfSize.height() < fromHeight) {
                libyuv::ARGBScale(from, fromStride, halfSize.width() * 2, halfSize.height() * 2,
                                  half.bits(), int(half.bytesPerLine()), halfSize.width(),
                                  halfSize.height(), libyuv::kFilterBox);
            } else {
                // One direction only: bilinear at exactly half size averages
                // each pair, the other direction is copied.
                const int usedWidth = halfSize.width() < fromWidth ? halfSize.width() * 2 : fromWidth;
                const int usedHeight = halfSize.height() < fromHeight ? halfSize.height() * 2 : fromHeight;
                m_halver.scale(from, fromStride, usedWidth, usedHeight, half.bits(),
                               int(half.bytesPerLine()), halfSize.width(), halfSize.height());
            }
            from = half.constBits();
            fromStride = int(half.bytesPerLine());
            fromWidth = halfSize.width();
            fromHeight = halfSize.height();
        }
        m_scaler.scale(from, fromStride, fromWidth, fromHeight, m_scaledImage.bits(),
                       int(m_scaledImage.bytesPerLine()), target.width(), target.height());
        return;
    }
    libyuv::ARGBScale(from, fromStride, fromWidth, fromHeight, m_scaledImage.bits(),
                      int(m_scaledImage.bytesPerLine()), target.width(), target.height(),
                      libyuv::kFilterNone);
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
    const QImage& image = shown();
    if (m_imageWidth == 0 || m_imageHeight == 0 || image.isNull()) return;

    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QRect area = rect();
    painter.drawImage(area, image, area);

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
