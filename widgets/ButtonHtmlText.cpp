#include "ButtonHtmlText.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>

void setButtonHtmlText(QAbstractButton* button, const QString& html)
{
    if (!button) return;
    QFont font = button->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 4);
    else
        font.setPixelSize(font.pixelSize() * 4);

    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setHtml(html);
    doc.setTextWidth(doc.idealWidth());

    QPixmap pixmap(doc.size().toSize());
    pixmap.fill(Qt::transparent);
    if (!pixmap.isNull()) {
        QPainter p(&pixmap);
        doc.drawContents(&p);
    }
    button->setIconSize(QSize(pixmap.width() / 4, pixmap.height() / 4));
    button->setIcon(QIcon(pixmap));
}
