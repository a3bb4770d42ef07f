#pragma once

#include <QWidget>

class QLabel;

// The dial's centre disc: a translucent round fill under a centred text.
class CircleLabel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(CircleLabel)
public:
    explicit CircleLabel(QWidget* parent = nullptr);

    void setColor(int rgb, float opacity);
    void setText(const QString& text);
    void setTextStyleSheet(const QString& styleSheet);
    QString text() const;
    int color() const { return m_color; }
    float opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_color = 0; // 0: no fill
    float m_opacity = 1.0f;
    QLabel* m_label = nullptr;
};
