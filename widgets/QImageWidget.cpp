#include "QImageWidget.h"

#include <QMutexLocker>
#include <QPaintEvent>
#include <QPainter>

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
        if (!data || width <= 0 || height <= 0) {
            m_imageWidth = 0;
            m_imageHeight = 0;
        } else {
            // The producer rewrites its buffer for the next frame on the camera
            // thread and may free it on a resolution change, so nothing here may
            // point into it once this returns: the frame is converted into the
            // view's own image, whose buffer is reused while the size holds.
            if (m_sourceImage.width() != width || m_sourceImage.height() != height)
                m_sourceImage = QImage(width, height, QImage::Format_RGB32);
            if (!m_sourceImage.isNull()) {
                // R, G, B bytes (rows 3 x width apart, no alignment promised)
                // into 0xffRRGGBB words.
                libyuv::RAWToARGB(data, width * 3, m_sourceImage.bits(),
                                  int(m_sourceImage.bytesPerLine()), width, height);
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
    const QSize target = size();
    m_shownScaled = target != m_sourceImage.size() && !target.isEmpty();
    if (!m_shownScaled) return;
    if (m_transformationMode == Qt::SmoothTransformation) {
        // Qt's smooth scaling averages the covered area exactly (a solid colour
        // stays that colour) and spreads large images over its thread pool.
        m_scaledImage = m_sourceImage.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return;
    }
    if (m_scaledImage.size() != target) m_scaledImage = QImage(target, QImage::Format_RGB32);
    if (m_scaledImage.isNull()) return;
    libyuv::ARGBScale(m_sourceImage.constBits(), int(m_sourceImage.bytesPerLine()),
                      m_sourceImage.width(), m_sourceImage.height(), m_scaledImage.bits(),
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
