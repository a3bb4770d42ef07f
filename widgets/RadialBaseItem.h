#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QString>

class QMouseEvent;
class QPainter;

// A pointer position around the dial centre: angle in degrees counter-clockwise
// from 3 o'clock, in [0, 360).
struct PolarPosition
{
    double radius = 0.0;
    double angle = 0.0;
};

// A text laid along an arc, rendered once into an image.
struct RadialLabel
{
    QString text;
    QPainterPath path;
    QImage image;
    QPointF position;      // image's top-left, relative to the dial centre
    int verticalMode = 0;  // 0 above the path, 1 centred on it, 2 below it
};

// Fills and outlines the ring sector between two angles and two radii with
// the painter's pen and brush (painter at the dial centre).
void drawRingSector(QPainter* painter, double a0, double a1, double rin, double rout);

// A painted piece of the dial that owns a ring sector; the dial paints it and
// hands it mouse events already in polar form.
class RadialBaseItem
{
public:
    RadialBaseItem(float startAngle, float endAngle, float innerRadius, float width);
    virtual ~RadialBaseItem() = default;

    virtual void paint(QPainter*) {}
    virtual void mouseReleaseEvent(QMouseEvent*, const PolarPosition&) {}
    virtual void mouseMoveEvent(QMouseEvent*, const PolarPosition&) {}
    virtual void mousePressEvent(QMouseEvent*, const PolarPosition&) {}
    virtual void paintBackground(QPainter* painter);

    float startAngle() const { return m_startAngle; }
    float endAngle() const { return m_endAngle; }
    float innerRadius() const { return m_innerRadius; }
    float width() const { return m_width; }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool notify() const { return m_notify; }
    void setNotify(bool notify) { m_notify = notify; }

protected:
    float m_startAngle;
    float m_endAngle;
    float m_innerRadius;
    float m_width;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_notify = true;
};
