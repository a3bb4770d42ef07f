#pragma once

#include <QColor>
#include <QWidget>

// A plain line across the widget, vertical or horizontal; the camera view's
// marker line.
class LineWidget : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LineWidget)
public:
    // Non-zero orientation draws a vertical line.
    explicit LineWidget(int orientation, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    void setLineWidth(int width);
    QColor color() const { return m_color; }
    int lineWidth() const { return m_lineWidth; }
    // The two end points for a widget of this size.
    QLine linePosition(const QSize& size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_orientation = 0;
    int m_lineWidth = 1;
    QColor m_color{96, 96, 92, 255};
};
