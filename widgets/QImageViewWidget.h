#pragma once

#include <QEvent>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QWidget>

class QColor;
class QFont;
class QImageScrollbarWidget;
class QImageTimeStampWidget;
class QTouchEvent;

// The zoom steps offered by the zoom buttons; -1 fits the picture to the
// view. Captions are translated in the context "QZoomControl".
struct ZoomLevel
{
    int percent;
    const char* caption;
};
constexpr int ZoomLevelCount = 8;
extern const ZoomLevel ZoomLevels[ZoomLevelCount];

// Frame of the picture: sizes and centres the hosted image widget for the
// frame size and zoom, pans it by dragging, shows scroll bars while dragging
// and lays the time-stamp rows over it.
class QImageViewWidget : public QWidget
{
    Q_OBJECT
public:
    // Zoom never goes below this, whether fitted, set or pinched; a pinch
    // stops at the top of the wheel's range.
    static constexpr int MinimumZoom = 6;
    static constexpr int MaximumPinchZoom = 500;

    explicit QImageViewWidget(QWidget* parent = nullptr);

    // The image widget is created by the owner with this view as parent (or
    // given it later; until then it is never shown).
    void setImageWidget(QWidget* widget);
    QWidget* imageWidget() const { return m_imageWidget; }
    void setImageSize(const QSize& size) { m_imageSize = size; }
    void setImageSize(int width, int height) { m_imageSize = QSize(width, height); }
    QSize imageSize() const { return m_imageSize; }
    // The screen's device pixel ratio as the application records it; fixed
    // zooms are in physical pixels.
    void setDevicePixelRatio(double ratio);
    double devicePixelRatio() const { return m_devicePixelRatio; }
    // In swipe mode a drag does not pan; a long enough horizontal one emits
    // swipeEvent.
    void setSwipeMode(bool on) { m_swipeMode = on ? 1 : 0; }
    bool swipeMode() const { return m_swipeMode != 0; }

    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    int effectiveZoom() const { return m_effectiveZoom; }
    void updateImageGeometry();
    void setImageVisible(bool visible);

    void setTimeStampVisible(bool visible);
    bool timeStampVisible() const { return m_timeStampsShown; }
    void setTimeStampStyle(const QFont& font, const QColor& textColor,
                           const QColor& backgroundColor);
    void setTimeStampTexts(const QStringList& texts);

    QPoint mapToImage(const QPoint& viewPos) const;

    // For tests and the owner's layout.
    QImageScrollbarWidget* horizontalBar() const { return m_horizontalBar; }
    QImageScrollbarWidget* verticalBar() const { return m_verticalBar; }
    QImageTimeStampWidget* timeStampRow(int row) const;
    bool isDragging() const { return m_dragging != 0; }

signals:
    // true for a swipe to the left, false for one to the right.
    void swipeEvent(bool left);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void centreImage();
    void updateScrollBars();
    void layoutTimeStampRows();
    bool handleTouch(QTouchEvent* event);
    void sendTouchAsMouse(QEvent::Type type, const QPointF& pos);
    void cancelDrag();
    int currentZoom() const;

    QImageScrollbarWidget* m_horizontalBar = nullptr;
    QImageScrollbarWidget* m_verticalBar = nullptr;
    QImageTimeStampWidget* m_topRow = nullptr;
    QImageTimeStampWidget* m_middleRow = nullptr;
    QImageTimeStampWidget* m_bottomRow = nullptr;
    QWidget* m_imageWidget = nullptr;
    QSize m_imageSize{0, 0};
    int m_zoom = -1;
    int m_effectiveZoom = 100;
    int m_dragging = 0;
    QPoint m_lastPosition;
    int m_swipeMode = 0;
    // Percent of the zoom at the start of a pinch, 0 until two fingers moved.
    int m_pinchFactor = 0;
    int m_pinchStartZoom = 100;
    // A one-finger touch sequence being replayed as mouse events.
    bool m_touchAsMouse = false;
    double m_devicePixelRatio = 1.0;
    bool m_timeStampsShown = false;
};
