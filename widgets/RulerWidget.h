#pragma once

#include <QColor>
#include <QFont>
#include <QPair>
#include <QStringList>
#include <QWidget>

// A horizontal scale with labels, a value marker and a level bar.
class RulerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RulerWidget(QWidget* parent = nullptr);

    void setColors(const QColor& scale, const QColor& marker, const QColor& text);
    void setLabels(const QStringList& labels);
    void setValue(int value);
    void setMeasuredValue(int level);
    // The owner sets the range directly; no repaint of its own.
    void setRange(int minimum, int maximum)
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }

    int value() const { return m_value; }
    int level() const { return m_level; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    // x of the value marker's left edge, or -1 when no marker is drawn.
    double markerX() const;
    // Right end of the level bar, or -1 when no bar is drawn.
    double levelEndX() const;
    QRect scaleRect() const;
    // The font the labels are drawn in: the widget's own, made smaller until
    // neighbouring labels keep a space between them (not below 6 points).
    QFont labelFont() const;
    // Left edge and width of label i in the label font.
    QPair<int, int> labelExtent(int i, const QFontMetrics& fm) const;

signals:
    void clicked();
    void pressed(QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_labels;
    QColor m_scaleColor{96, 96, 92};
    QColor m_markerColor{220, 110, 0};
    QColor m_textColor{220, 220, 220};
    int m_value = -1;
    int m_level = -1;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_margin = 5;
};
