/*
 * Stores a font, two colours and a text, and paints the text centred in the widget.
 */
#include "QFontSample.h"

#include <QFontMetrics>
#include <QPainter>

QFontSample::QFontSample(QWidget* parent) : QWidget(parent) {}

void QFontSample::setSample(const QFont& font, const QColor& textColor,
                            const QColor& backgroundColor, const QString& text)
{
    m_font = font;
    m_textColor = textColor;
    m_backgroundColor = backgroundColor;
    m_text = text;
    update();
}

void QFontSample::paintEvent(QPaintEvent*)
{
    // An empty text paints nothing, not even the background box.
    if (m_text.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(m_font);
    const QFontMetrics fm(m_font);
    const int tw = fm.horizontalAdvance(m_text);
    const int th = fm.height();
    // Four pixels of padding surround the text: 100 x 20 in a 300 x 60 widget gives a 108 x 28 box
    // at (96, 16).
    const QRect box((width() - tw - 8) / 2, (height() - th - 8) / 2, tw + 8, th + 8);
    if (m_backgroundColor.isValid()) p.fillRect(box, m_backgroundColor);
    p.setPen(m_textColor);
    p.drawText(box.adjusted(4, 4, -4, -4), Qt::AlignCenter, m_text);
}
