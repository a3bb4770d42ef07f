#pragma once

#include <QBrush>
#include <QPen>
#include <QWidget>

// A camera iris whose eight blades open with the exposure.
class IrisWidget : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(IrisWidget)
public:
    explicit IrisWidget(int style, QWidget* parent = nullptr);

    // Degrees of a full turn: 360 is fully open. No repaint of its own; the
    // dial repaints after every change.
    void setOpening(double degrees);
    void setRadius(float r);
    float opening() const { return m_opening; }
    float radius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_style;
    float m_radius = 0.0f;
    float m_opening = 0.0f; // 0 closed, 1 open
    float m_edgeOffset = 0.02f;
    QPen m_outline;
    QBrush m_bladeBrush;
};
