#include "QImageViewWidget.h"

#include "QImageScrollbarWidget.h"
#include "QImageTimeStampWidget.h"

#include <QCoreApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QtMath>

const ZoomLevel ZoomLevels[ZoomLevelCount] = {
    {-1, QT_TRANSLATE_NOOP("QZoomControl", "Fit")},
    {400, QT_TRANSLATE_NOOP("QZoomControl", "400%")},
    {300, QT_TRANSLATE_NOOP("QZoomControl", "300%")},
    {200, QT_TRANSLATE_NOOP("QZoomControl", "200%")},
    {150, QT_TRANSLATE_NOOP("QZoomControl", "150%")},
    {100, QT_TRANSLATE_NOOP("QZoomControl", "100%")},
    {75, QT_TRANSLATE_NOOP("QZoomControl", "75%")},
    {50, QT_TRANSLATE_NOOP("QZoomControl", "50%")},
};

namespace {

constexpr int kBarThickness = 8;
constexpr int kMinimumBarLength = 32;
constexpr int kRowHeight = 88;
constexpr int kRowInset = 4;
// A horizontal jitter of up to this many pixels is no swipe.
constexpr int kSwipeJitter = 32;

// How far a drag may move the picture on one axis: never so far that a gap
// opens between the picture's edge and the view's.
int clampedDelta(int view, int image, int pos, int delta)
{
    if (image <= view) return 0;
    if (pos + delta <= 0) {
        if (pos + delta + image < view) delta = view - image - pos;
    } else {
        delta = -pos;
    }
    return delta;
}

// Bar start and length along one axis; see updateScrollBars.
void barSpan(int view, int image, int pos, int* start, int* length)
{
    *length = 2 * view - image;
    *start = qMin(view - kMinimumBarLength, -pos);
    if (*length < kMinimumBarLength) {
        *length = kMinimumBarLength;
        *start =
            qMin(view - kMinimumBarLength, -((view - kMinimumBarLength) * pos / (image - view)));
    }
}

} // namespace

QImageViewWidget::QImageViewWidget(QWidget* parent) : QWidget(parent)
{
    m_horizontalBar = new QImageScrollbarWidget(false, this);
    m_verticalBar = new QImageScrollbarWidget(true, this);
    m_topRow = new QImageTimeStampWidget(this);
    m_middleRow = new QImageTimeStampWidget(this);
    m_bottomRow = new QImageTimeStampWidget(this);
    m_middleRow->setPosition(1);
    m_bottomRow->setPosition(2);
    for (QWidget* w : {static_cast<QWidget*>(m_horizontalBar), static_cast<QWidget*>(m_verticalBar),
                       static_cast<QWidget*>(m_topRow), static_cast<QWidget*>(m_middleRow),
                       static_cast<QWidget*>(m_bottomRow)})
        w->hide();
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void QImageViewWidget::setImageWidget(QWidget* widget)
{
    m_imageWidget = widget;
}

void QImageViewWidget::setDevicePixelRatio(double ratio)
{
    m_devicePixelRatio = ratio > 0.0 ? ratio : 1.0;
}

QImageTimeStampWidget* QImageViewWidget::timeStampRow(int row) const
{
    switch (row) {
    case 0:
        return m_topRow;
    case 1:
        return m_middleRow;
    case 2:
        return m_bottomRow;
    default:
        return nullptr;
    }
}

void QImageViewWidget::setZoom(int percent)
{
    // -1 (or any negative) fits; a fixed zoom below the minimum would shrink
    // the picture to nothing and make mapToImage divide by zero.
    m_zoom = percent < 0 ? -1 : qMax(percent, MinimumZoom);
    updateImageGeometry();
}

int QImageViewWidget::currentZoom() const
{
    return m_zoom == -1 ? m_effectiveZoom : m_zoom;
}

void QImageViewWidget::updateImageGeometry()
{
    if (m_imageSize.width() < 1 || m_imageSize.height() < 1 || !m_imageWidget) return;
    int zoom = m_zoom;
    double ratio = m_devicePixelRatio;
    if (m_zoom == -1) {
        const int fitW = width() * 100 / m_imageSize.width();
        const int fitH = height() * 100 / m_imageSize.height();
        zoom = qMax(MinimumZoom, qMin(fitW, fitH) & ~1);
        m_effectiveZoom = zoom;
        ratio = 1.0;
    }
    const double scale = zoom / (ratio * 100.0);
    m_imageWidget->resize(int(m_imageSize.width() * scale + 0.5),
                          int(m_imageSize.height() * scale + 0.5));
    centreImage();
}

void QImageViewWidget::centreImage()
{
    if (m_imageWidget)
        m_imageWidget->move((width() - m_imageWidget->width()) / 2,
                            (height() - m_imageWidget->height()) / 2);
    m_horizontalBar->hide();
    m_verticalBar->hide();
    layoutTimeStampRows();
}

void QImageViewWidget::setImageVisible(bool visible)
{
    // An image widget the owner has not put into the view yet would show
    // as a window of its own.
    if (m_imageWidget && (!visible || m_imageWidget->parentWidget() == this)) m_imageWidget->setVisible(visible);
}

void QImageViewWidget::setTimeStampVisible(bool visible)
{
    m_timeStampsShown = visible;
    for (QImageTimeStampWidget* row : {m_topRow, m_middleRow, m_bottomRow}) {
        row->setVisible(visible);
        if (visible) row->raise();
    }
    update();
}

void QImageViewWidget::setTimeStampStyle(const QFont& font, const QColor& textColor,
                                         const QColor& backgroundColor)
{
    int position = 0;
    for (QImageTimeStampWidget* row : {m_topRow, m_middleRow, m_bottomRow}) {
        row->setTextFont(font);
        row->setColors(textColor, backgroundColor);
        row->setPosition(position++);
    }
}

void QImageViewWidget::setTimeStampTexts(const QStringList& texts)
{
    // Nine texts, three per row; a shorter list leaves the rest empty rather
    // than reading past its end.
    auto text = [&texts](int i) { return i < texts.size() ? texts.at(i) : QString(); };
    m_topRow->setTexts(text(0), text(1), text(2));
    m_middleRow->setTexts(text(3), text(4), text(5));
    m_bottomRow->setTexts(text(6), text(7), text(8));
}

QPoint QImageViewWidget::mapToImage(const QPoint& viewPos) const
{
    const QPoint local = m_imageWidget ? viewPos - m_imageWidget->pos() : viewPos;
    // The same scale updateImageGeometry used: fitting ignores the device
    // pixel ratio, a fixed zoom counts in physical pixels.
    // Dividing last keeps whole quotients whole: a precomputed 100 / zoom
    // is inexact and put x = 145 at zoom 58 on pixel 249 instead of 250.
    const double ratio = m_zoom == -1 ? 1.0 : m_devicePixelRatio;
    const double numerator = ratio * 100.0;
    const int zoom = qMax(currentZoom(), MinimumZoom);
    return QPoint(int(local.x() * numerator / zoom), int(local.y() * numerator / zoom));
}

void QImageViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_zoom == -1)
        updateImageGeometry();
    else
        centreImage();
}

void QImageViewWidget::mousePressEvent(QMouseEvent* event)
{
    const bool onImage = m_imageWidget && m_imageWidget->isVisible() &&
                         m_imageWidget->geometry().contains(event->pos());
    if (event->button() != Qt::LeftButton || !onImage || m_dragging) {
        QWidget::mousePressEvent(event);
        return;
    }
    const bool larger = m_imageWidget->width() > width() || m_imageWidget->height() > height();
    if (!m_swipeMode && !larger) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = 1;
    m_lastPosition = event->pos();
    updateScrollBars();
    event->accept();
}

void QImageViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || m_swipeMode || !m_imageWidget) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint delta = event->pos() - m_lastPosition;
    m_lastPosition = event->pos();
    const QRect g = m_imageWidget->geometry();
    const int dx = clampedDelta(width(), g.width(), g.x(), delta.x());
    const int dy = clampedDelta(height(), g.height(), g.y(), delta.y());
    m_imageWidget->move(g.x() + dx, g.y() + dy);
    updateScrollBars();
    layoutTimeStampRows();
    event->accept();
}

void QImageViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_swipeMode && m_dragging) {
        const int dx = event->pos().x() - m_lastPosition.x();
        if (dx > kSwipeJitter || dx < -kSwipeJitter) emit swipeEvent(dx < 0);
    }
    const bool wasDragging = m_dragging != 0;
    cancelDrag();
    if (wasDragging)
        event->accept();
    else
        QWidget::mouseReleaseEvent(event);
}

void QImageViewWidget::updateScrollBars()
{
    if (!m_imageWidget) return;
    const QRect g = m_imageWidget->geometry();
    int start = 0;
    int length = 0;
    if (g.width() > width()) {
        barSpan(width(), g.width(), g.x(), &start, &length);
        m_horizontalBar->setGeometry(start, height() - kBarThickness - 1, length, kBarThickness);
        m_horizontalBar->show();
        m_horizontalBar->raise();
    }
    if (g.height() > height()) {
        barSpan(height(), g.height(), g.y(), &start, &length);
        m_verticalBar->setGeometry(width() - kBarThickness - 1, start, kBarThickness, length);
        m_verticalBar->show();
        m_verticalBar->raise();
    }
}

void QImageViewWidget::layoutTimeStampRows()
{
    if (!m_imageWidget) return;
    const QRect g = m_imageWidget->geometry();
    const int rowWidth = g.width() - 2 * kRowInset;
    m_topRow->setGeometry(g.x() + kRowInset, g.y() + kRowInset, rowWidth, kRowHeight);
    m_middleRow->setGeometry(g.x() + kRowInset, g.y() + (g.height() - kRowHeight) / 2, rowWidth,
                             kRowHeight);
    m_bottomRow->setGeometry(g.x() + kRowInset, g.y() + g.height() - kRowHeight - kRowInset,
                             rowWidth, kRowHeight);
    if (m_timeStampsShown)
        for (QImageTimeStampWidget* row : {m_topRow, m_middleRow, m_bottomRow}) {
            row->show();
            row->raise();
        }
}

bool QImageViewWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return handleTouch(static_cast<QTouchEvent*>(event));
    default:
        return QWidget::event(event);
    }
}

void QImageViewWidget::sendTouchAsMouse(QEvent::Type type, const QPointF& pos)
{
    // Through the event system, so that a press the view does not take
    // travels on to the owner like any click.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const QPoint local = pos.toPoint();
    QMouseEvent mouse(type, pos, QPointF(mapTo(window(), local)), QPointF(mapToGlobal(local)),
                      button, buttons, Qt::NoModifier, Qt::MouseEventSynthesizedByApplication);
    QCoreApplication::sendEvent(this, &mouse);
}

void QImageViewWidget::cancelDrag()
{
    m_dragging = 0;
    m_horizontalBar->hide();
    m_verticalBar->hide();
}

bool QImageViewWidget::handleTouch(QTouchEvent* event)
{
    // The view takes the whole touch sequence so that a second finger can
    // still arrive; one finger drives the ordinary mouse path (pan, swipe,
    // clicks), two fingers zoom. The zoom follows the fingers live, always
    // relative to the zoom at the gesture's start, so updates do not compound.
    const auto points = event->touchPoints();
    switch (event->type()) {
    case QEvent::TouchBegin:
        m_pinchFactor = 0;
        m_pinchStartZoom = currentZoom();
        m_touchAsMouse = points.size() == 1;
        if (m_touchAsMouse) sendTouchAsMouse(QEvent::MouseButtonPress, points[0].pos());
        break;
    case QEvent::TouchUpdate:
        if (points.size() == 2) {
            if (m_touchAsMouse) {
                m_touchAsMouse = false;
                cancelDrag();
            }
            const QLineF start(points[0].startPos(), points[1].startPos());
            const QLineF now(points[0].pos(), points[1].pos());
            if (start.length() < 1.0) break;
            m_pinchFactor = int(now.length() * 100.0 / start.length());
            const qint64 zoom = qint64(m_pinchStartZoom) * m_pinchFactor / 100;
            setZoom(int(qBound<qint64>(MinimumZoom, zoom, MaximumPinchZoom)));
        } else if (points.size() == 1 && m_touchAsMouse) {
            sendTouchAsMouse(QEvent::MouseMove, points[0].pos());
        }
        break;
    case QEvent::TouchEnd:
        if (m_touchAsMouse && !points.isEmpty())
            sendTouchAsMouse(QEvent::MouseButtonRelease, points[0].pos());
        m_touchAsMouse = false;
        // Applied during the gesture already; a touch without a pinch
        // (factor 0) leaves the zoom alone.
        m_pinchFactor = 0;
        break;
    default:
        m_touchAsMouse = false;
        m_pinchFactor = 0;
        cancelDrag();
        break;
    }
    event->accept();
    return true;
}
