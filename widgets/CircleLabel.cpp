/*
 * Fills the widget's ellipse with one colour and leaves the text to a child label, which Qt paints
 * on top and each resize stretches over the full area.
 */
#include "CircleLabel.h"

#include <QLabel>
#include <QPainter>

CircleLabel::CircleLabel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setGeometry(rect());
}

void CircleLabel::setColor(int rgb, float opacity)
{
    m_color = rgb;
    m_opacity = opacity;
    update();
}

void CircleLabel::setText(const QString& text)
{
    m_label->setText(text);
    update();
}

QString CircleLabel::text() const { return m_label->text(); }

void CircleLabel::setTextStyleSheet(const QString& styleSheet) { m_label->setStyleSheet(styleSheet); }

void CircleLabel::paintEvent(QPaintEvent*)
{
    if (m_color == 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    // QColor ignores the alpha byte of a QRgb, so translucency comes from the painter's opacity
    // alone. Black has to be passed as 0xff000000, since a plain 0 means no fill.
    const QColor colour{QRgb(m_color)};
    p.setPen(colour);
    p.setBrush(colour);
    p.drawEllipse(rect());
}

void CircleLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_label->setGeometry(rect());
}
