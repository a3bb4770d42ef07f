/*
 * Declares an arc slider that is a QObject but not a widget, so its owner has to pass painting and
 * mouse events on to it and delete it. Its state is a fraction next to a minimum and a maximum,
 * with setFraction() and setValue() as the two ways in. RadialWidget sets one up in the order
 * style, labels, range and direction, and calls buildLabels() after it changes labels. Changes go
 * out through sliderValueChanged().
 */
#pragma once

#include "RadialBaseItem.h"

#include <QBrush>
#include <QFont>
#include <QObject>
#include <QPen>

// An arc slider on a ring sector: handle, ticks, value arc and three labels
// laid along the arc.
class RadialSlider : public QObject, public RadialBaseItem
{
    Q_OBJECT
    Q_DISABLE_COPY(RadialSlider)
public:
    RadialSlider(float startAngle, float endAngle, float innerRadius, float width);

    void applyDefaultStyle();
    void setLabels(const QString& title, const QString& minimum, const QString& maximum);
    void setDirection(bool reversed, bool flipLabels);
    void buildLabels();
    void setRange(float minimum, float maximum);
    void setFraction(float f);
    void setValue(float v);
    float value() const;
    bool hitHandle(const PolarPosition& pos) const;

    void setValueArcBrush(const QBrush& brush) { m_arcBrush = brush; }

    float fraction() const { return m_fraction; }
    float minimum() const { return m_minimum; }
    float maximum() const { return m_maximum; }
    bool isGrabbed() const { return m_grabbed; }
    bool isReversed() const { return m_reversed; }
    double handleAngle() const { return m_handleAngle; }
    double handleRadius() const { return m_handleRadius; }
    const RadialLabel& titleLabel() const { return m_title; }
    const RadialLabel& minimumLabel() const { return m_minLabel; }
    const RadialLabel& maximumLabel() const { return m_maxLabel; }
    // How many fine ticks the handle's position calls for.
    int fineTickCount() const;

    // The painter must arrive with its origin at the dial's centre, as RadialWidget::paintEvent()
    // sets it.
    void paint(QPainter* painter) override;
    void mouseReleaseEvent(QMouseEvent* event, const PolarPosition& pos) override;
    void mouseMoveEvent(QMouseEvent* event, const PolarPosition& pos) override;
    // The accepted flag is the answer to the owner: RadialWidget clears it before the call and, if
    // it comes back set, sends the following moves here.
    void mousePressEvent(QMouseEvent* event, const PolarPosition& pos) override;

    static constexpr float kEndMargin = 1.5f;

signals:
    void sliderValueChanged(double newValue);
    void sliderGrabbed(bool grabbed);

private:
    // The margin comes off both ends, so a sector from 0 to 85 degrees leaves 85 - 2 * 1.5 = 82. A
    // sector of 3 degrees or less leaves nothing.
    float sweep() const { return (m_endAngle - m_startAngle) - 2 * kEndMargin; }
    void moveHandle();
    void layLabel(RadialLabel& label, double radius, double anchor, int anchorMode,
                  const QFont& font, const QPen& pen);

    float m_fraction = 0.0f;
    float m_minimum = 0.0f;
    float m_maximum = 1.0f;
    bool m_grabbed = false;
    float m_grabOffset = 0.0f;
    bool m_reversed = false;
    bool m_flipLabels = false;

    double m_handleRadius;
    double m_handleAngle;
    float m_handleInner = 0.5f;
    float m_handleOuter = 0.75f;
    float m_handleThickness = 0.3f;
    QBrush m_handleBrush;

    float m_arcGap = 0.075f;
    float m_arcThickness = 0.125f;
    QBrush m_arcBrush;
    QPen m_arcPen;

    int m_fineCount = 17;
    int m_fineLongPeriod = 2;
    float m_fineLong = 0.55f;
    float m_fineShort = 0.35f;
    float m_fineOffset = -0.1f;
    QPen m_finePen;

    int m_majorCount = 5;
    float m_majorMargin = 1.5f;
    float m_majorInset = 0.05f;
    float m_majorLength = 0.1f;
    QPen m_majorPen;

    QPen m_ringPen;
    QBrush m_ringBrush;

    float m_titleRadius = 0.0f;
    QFont m_titleFont;
    QPen m_titlePen;
    QFont m_labelFont;
    QPen m_labelPen;
    RadialLabel m_title;
    RadialLabel m_minLabel;
    RadialLabel m_maxLabel;
};
