#pragma once

#include "BilinearScaler.h"
#include "QImageBase.h"

#include <QImage>
#include <QMutex>
#include <QWidget>

// Raster view: keeps the frame scaled to the widget so that a paint is a
// plain 1:1 copy.
class QImageWidget : public QWidget, public QImageBase
{
    Q_OBJECT
public:
    explicit QImageWidget(QWidget* parent = nullptr);
    ~QImageWidget() override;

    // Reads the R, G, B bytes during the call only (see QImageBase).
    void setImage(uchar* data, int width, int height) override;
    void clearImage() override;

    Qt::TransformationMode transformationMode() const;
    void setTransformationMode(Qt::TransformationMode mode);

    // What the next paint draws (a copy); for tests and snapshots.
    QImage shownImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildShownImage();
    QImage::Format keptFormat(const QSize& frame) const;
    void setPaintsWholeArea();
    // The image a paint draws: the frame itself when it has the view's size.
    const QImage& shown() const;

    // The last frame in the view's own storage, kept for rescaling on resize:
    // RGB32 (the backing store's format, so painting never converts) or, when
    // only its smoothly scaled copy is painted, the frame's R, G, B bytes.
    QImage m_sourceImage;
    // The frame at the view's size; its buffer is reused from frame to frame.
    QImage m_scaledImage;
    // Smooth scaling's halving steps for large reductions (two, used in turn),
    // kept between frames like the scaled image.
    QImage m_halvedImages[2];
    BilinearScaler m_scaler;
    BilinearScaler m_halver;
    bool m_shownScaled = false;
    mutable QMutex m_lock;
    Qt::TransformationMode m_transformationMode = Qt::FastTransformation;
};
