#pragma once

#include <QList>
#include <QPoint>
#include <QSize>
#include <QWidget>

class QImageScrollbarWidget;

// Picture area of the video capture window: the first capture view alone and
// centred, or four in a two-by-two grid. Views larger than the area can be
// dragged. The views belong to the capture window.
class QMultiImageViewWidget : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(QMultiImageViewWidget)
public:
    explicit QMultiImageViewWidget(QWidget* parent = nullptr);

    void addView(QWidget* view);
    void setImageSize(const QSize& size);
    void setTileMode(bool tile);
    bool isTileMode() const { return m_tileMode; }
    void updateViewGeometry();
    void layoutViews();

    // The zoom in percent that fits a frame of this size (doubled in tile
    // mode) into an area: even, at least 6.
    static int fitPercent(const QSize& area, const QSize& image, bool tile);
    QImageScrollbarWidget* horizontalBar() const { return m_horizontalBar; }
    QImageScrollbarWidget* verticalBar() const { return m_verticalBar; }
    bool isDragging() const { return m_dragging; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateBars();

    QImageScrollbarWidget* m_horizontalBar = nullptr;
    QImageScrollbarWidget* m_verticalBar = nullptr;
    QList<QWidget*> m_views;
    QSize m_imageSize{0, 0};
    bool m_dragging = false;
    QPoint m_dragAnchor{0, 0};
    bool m_tileMode = false;
};
