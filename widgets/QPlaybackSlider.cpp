#include "QPlaybackSlider.h"

#include "QPlaybackSliderCourtain.h"
#include "QPlaybackSliderGroove.h"
#include "QPlaybackSliderHandle.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>

#include <climits>
#include <cmath>

QPlaybackSlider::QPlaybackSlider(int handleWidth, QWidget* parent)
    : QWidget(parent), m_halfHandleWidth(handleWidth / 2), m_handleWidth(handleWidth)
{
    // Creation order is stacking order: the shades lie over the scale, the
    // markers over the shades and the current frame on top of all.
    m_groove = new QPlaybackSliderGroove(this);
    m_leftCurtain = new QPlaybackSliderCourtain(this);
    m_rightCurtain = new QPlaybackSliderCourtain(this);
    m_startHandle = new QPlaybackSliderHandle(QPlaybackSliderHandle::Start, handleWidth, this);
    m_stopHandle = new QPlaybackSliderHandle(QPlaybackSliderHandle::Stop, handleWidth, this);
    m_positionHandle =
        new QPlaybackSliderHandle(QPlaybackSliderHandle::Position, handleWidth, this);
    m_infoLabel = new QLabel(this);
    m_infoLabel->setAlignment(Qt::AlignCenter);
    m_infoLabel->hide();
    // The slider alone tracks presses and drags; its parts only paint.
    const QList<QWidget*> parts{m_groove,     m_leftCurtain,    m_rightCurtain, m_startHandle,
                                m_stopHandle, m_positionHandle, m_infoLabel};
    for (QWidget* part : parts)
        part->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(this, &QPlaybackSlider::moveSlider, this, &QPlaybackSlider::RefreshSliderPosition);
    connect(this, &QPlaybackSlider::moveSliderStart, this,
            &QPlaybackSlider::RefreshSliderStartPosition);
    connect(this, &QPlaybackSlider::moveSliderStop, this,
            &QPlaybackSlider::RefreshSliderStopPosition);

    m_groove->setScale(101, 20, 20, 1);
    placeHandles();
}

QWidget* QPlaybackSlider::leftCurtain() const
{
    return m_leftCurtain;
}

QWidget* QPlaybackSlider::rightCurtain() const
{
    return m_rightCurtain;
}

QRect QPlaybackSlider::grooveRect() const
{
    // Inset by half a handle on every side, so that a handle centred on
    // either end of the scale stays inside the slider.
    const int h = m_halfHandleWidth;
    return QRect(h, h, qMax(0, width() - 2 * h), qMax(0, height() - 2 * h));
}

void QPlaybackSlider::setRange(int min, int max, int triggerOffset, int fps, int segments)
{
    m_minimum = min;
    m_start = min;
    m_position = min;
    m_maximum = max;
    m_stop = max;
    m_triggerOffset = triggerOffset;
    m_frameRate = fps;
    // The range comes from a recording's frame count: a span beyond int is
    // shown as the largest scale, never as a wrapped negative count.
    m_groove->setScale(int(qBound<qint64>(0, qint64(max) - min + 1, INT_MAX)), triggerOffset, fps,
                       segments);
    placeHandles();
}

void QPlaybackSlider::setSliderPosition(int position)
{
    m_position = position;
    emit moveSlider(position);
}

void QPlaybackSlider::setStartStop(int start, int stop)
{
    m_start = start;
    m_stop = stop;
    emit moveSliderStart(start);
    emit moveSliderStop(stop);
}

void QPlaybackSlider::setSliderEnabled(bool enabled)
{
    setEnabled(enabled);
    m_positionHandle->setVisible(enabled);
}

void QPlaybackSlider::setColors(const QColor& handleColor, const QColor& markerColor)
{
    m_positionHandle->setColor(handleColor);
    m_startHandle->setColor(markerColor);
    m_stopHandle->setColor(markerColor);
}

void QPlaybackSlider::setInfoText(const QString& text)
{
    m_infoLabel->setText(text);
    m_infoLabel->setVisible(!text.isEmpty());
    RefreshSpeedPosition();
}

int QPlaybackSlider::valueToX(int value) const
{
    const QRect g = grooveRect();
    if (m_maximum == m_minimum) return g.x();
    // Recordings run to millions of frames: value times groove width needs
    // 64 bits.
    // A value outside the range (a stale position after a shorter recording
    // was selected) sits at the nearer end instead of far off the widget.
    const qint64 span = qint64(m_maximum) - m_minimum;
    const qint64 offset = qBound<qint64>(qMin<qint64>(0, span), qint64(value) - m_minimum,
                                         qMax<qint64>(0, span));
    return int(offset * g.width() / span) - m_halfHandleWidth + g.x();
}

int QPlaybackSlider::xToValue(int x) const
{
    const QRect g = grooveRect();
    // A slider that was never laid out has no groove to map onto.
    if (g.width() <= 0) return m_minimum;
    const double span = double(qint64(m_maximum) - m_minimum);
    const double v = double(qint64(x) + m_halfHandleWidth - g.x()) * span / g.width() + 0.5;
    // Computed wide and kept within the range: with a span near the whole
    // int range the sum alone would wrap.
    const qint64 value = qint64(std::trunc(v)) + m_minimum;
    return int(qBound<qint64>(qMin(m_minimum, m_maximum), value, qMax(m_minimum, m_maximum)));
}

QString QPlaybackSlider::frameText(int frame, int frameRate)
{
    QString text = QString::number(frame);
    if (frameRate > 0)
        text += QStringLiteral(" (") +
                QPlaybackSliderGroove::secondsText(double(frame) / frameRate) + QStringLiteral(")");
    return text;
}

void QPlaybackSlider::moveHandle(QPlaybackSliderHandle* handle, int x)
{
    const QRect g = grooveRect();
    handle->setGeometry(x, g.y(), m_handleWidth, g.height());
}

void QPlaybackSlider::placeCurtains()
{
    const QRect g = grooveRect();
    const int startCentre = m_startHandle->x() + m_halfHandleWidth;
    const int stopCentre = m_stopHandle->x() + m_halfHandleWidth;
    m_leftCurtain->setGeometry(g.x(), g.y(), qMax(0, startCentre - g.x()), g.height());
    m_rightCurtain->setGeometry(stopCentre, g.y(), qMax(0, g.x() + g.width() - stopCentre),
                                g.height());
}

void QPlaybackSlider::placeHandles()
{
    RefreshSliderPosition(m_position);
    RefreshSliderStartPosition(m_start);
    RefreshSliderStopPosition(m_stop);
}

void QPlaybackSlider::RefreshSliderPosition(int nPos)
{
    moveHandle(m_positionHandle, valueToX(nPos));
}

void QPlaybackSlider::RefreshSliderStartPosition(int nPos)
{
    moveHandle(m_startHandle, valueToX(nPos));
    placeCurtains();
}

void QPlaybackSlider::RefreshSliderStopPosition(int nPos)
{
    moveHandle(m_stopHandle, valueToX(nPos));
    placeCurtains();
}

void QPlaybackSlider::RefreshSpeedPosition()
{
    const QRect g = grooveRect();
    const int w = m_infoLabel->fontMetrics().horizontalAdvance(m_infoLabel->text());
    m_infoLabel->setGeometry(g.x() + (g.width() - w) / 2, g.y() + g.height() / 4, w,
                             g.height() / 2);
}

void QPlaybackSlider::resizeEvent(QResizeEvent*)
{
    m_groove->setGeometry(grooveRect());
    // The start and stop handles rest over the ends of the scale.
    m_groove->setLabelInset(m_halfHandleWidth + 2);
    placeHandles();
    RefreshSpeedPosition();
}

void QPlaybackSlider::mousePressEvent(QMouseEvent* event)
{
    if (m_dragState != NoDrag) return;
    const QPoint pos = event->pos();
    // The current-frame handle lies on top of the markers, so it is tried first.
    if (m_positionHandle->isVisible() && m_positionHandle->geometry().contains(pos))
        m_dragState = DragPosition;
    else if (m_stopHandle->geometry().contains(pos))
        m_dragState = DragStop;
    else if (m_startHandle->geometry().contains(pos))
        m_dragState = DragStart;
    m_lastX = pos.x();
}

void QPlaybackSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragState == NoDrag) return;
    const int dx = event->pos().x() - m_lastX;
    m_lastX = event->pos().x();
    const QRect g = grooveRect();

    QPlaybackSliderHandle* handle = nullptr;
    int lo = 0;
    int hi = 0;
    switch (m_dragState) {
    case DragPosition:
        handle = m_positionHandle;
        lo = m_startHandle->x();
        hi = m_stopHandle->x();
        break;
    case DragStart:
        handle = m_startHandle;
        lo = g.x() - m_halfHandleWidth;
        hi = m_positionHandle->x();
        break;
    default:
        handle = m_stopHandle;
        lo = m_positionHandle->x();
        hi = g.x() + g.width() - m_halfHandleWidth;
        break;
    }
    const int x = qMax(lo, qMin(hi, handle->x() + dx));
    moveHandle(handle, x);
    const int value = xToValue(x);
    switch (m_dragState) {
    case DragPosition:
        m_position = value;
        emit sliderValueChanged(value);
        break;
    case DragStart:
        placeCurtains();
        m_start = value;
        emit startValueChanged(value);
        break;
    default:
        placeCurtains();
        m_stop = value;
        emit stopValueChanged(value);
        break;
    }
    QToolTip::showText(handle->mapToGlobal(QPoint(0, 0)),
                       frameText(value - m_triggerOffset, m_frameRate), this);
}

void QPlaybackSlider::mouseReleaseEvent(QMouseEvent*)
{
    switch (m_dragState) {
    case DragPosition:
        RefreshSliderPosition(m_position);
        emit sliderReleased();
        break;
    case DragStart:
        RefreshSliderStartPosition(m_start);
        emit startSliderReleased();
        break;
    case DragStop:
        RefreshSliderStopPosition(m_stop);
        emit stopSliderReleased();
        break;
    default:
        break;
    }
    m_dragState = NoDrag;
}
