#pragma once

#include <QColor>
#include <QWidget>

// Thin translucent bar that shows, while the picture is dragged, which part
// of it the view shows.
class QImageScrollbarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QImageScrollbarWidget(bool vertical, QWidget* parent = nullptr);

    bool isVertical() const { return m_vertical; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::white;
    bool m_vertical = false;
};
