/*
 * Draws up to three texts in one horizontal band, each in a box fitted to its own width. The
 * setters store values and schedule a repaint; all placement is worked out in paintEvent from the
 * current font and widget size.
 */
#include "QImageTimeStampWidget.h"

#include <QFontMetrics>
#include <QPainter>

QImageTimeStampWidget::QImageTimeStampWidget(QWidget* parent) : QWidget(parent)
{
    // The row lies over the picture; presses must reach the view below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QImageTimeStampWidget::setPosition(int position)
{
    m_position = position;
    update();
}

void QImageTimeStampWidget::setTextFont(const QFont& font)
{
    m_font = font;
    update();
}

void QImageTimeStampWidget::setColors(const QColor& textColor, const QColor& backgroundColor)
{
    m_textColor = textColor;
    m_backgroundColor = backgroundColor;
    update();
}

void QImageTimeStampWidget::setTexts(const QString& left, const QString& centre,
                                     const QString& right)
{
    m_leftText = left;
    m_centreText = centre;
    m_rightText = right;
    update();
}

void QImageTimeStampWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    // Text of height 20 gives a band of 28; in a row 88 high it starts at 0, 30 or 60 for
    // positions 0, 1 and 2. Other positions count as top.
    const int band = metrics.height() + 2 * m_margin;
    int top = 0;
    if (m_position == 1)
        top = (height() - band) / 2;
    else if (m_position == 2)
        top = height() - band;

    // An empty text draws no box either. Texts too long for the row may overlap, and the one
    // placed later covers the earlier.
    auto place = [&](const QString& text, Qt::Alignment align) {
        if (text.isEmpty()) return;
        const int boxWidth = metrics.horizontalAdvance(text) + 2 * m_margin;
        int left = 0;
        if (align & Qt::AlignHCenter)
            left = (width() - boxWidth) / 2;
        else if (align & Qt::AlignRight)
            left = width() - boxWidth;
        const QRect box(left, top, boxWidth, band);
        if (m_backgroundColor.isValid()) painter.fillRect(box, m_backgroundColor);
        painter.setPen(m_textColor);
        // Taking the margins off again leaves exactly the measured text width.
        painter.drawText(box.adjusted(m_margin, m_margin, -m_margin, -m_margin),
                         int(align | Qt::AlignVCenter), text);
    };
    place(m_leftText, Qt::AlignLeft);
    place(m_centreText, Qt::AlignHCenter);
    place(m_rightText, Qt::AlignRight);
}
