#include "ButtonHtmlText.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QStringList>
#include <QVariant>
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
    // The caption is a picture; screen readers get its words as the name.
    button->setAccessibleName(doc.toPlainText().simplified());
}

void fitButtonText(QAbstractButton* button)
{
    if (!button || button->text().isEmpty()) return;
    // A second fit (new text, new size) starts from the sheet the button had
    // before the first one.
    const char* const kBase = "kxvFitBaseSheet";
    const char* const kFitted = "kxvFittedSheet";
    if (button->property(kFitted).toString() == button->styleSheet() &&
        button->property(kBase).isValid())
        button->setStyleSheet(button->property(kBase).toString());
    const QString base = button->styleSheet();
    button->ensurePolished();
    const QStringList lines = button->text().split(QLatin1Char('\n'));
    QFont font = button->font();
    // Bold is the widest the text gets (checked keys are drawn bold).
    font.setBold(true);
    // Room inside the frame (1 px) and the style's padding (8 px) on both
    // sides, and a pixel of air.
    const int room = button->width() - 20;
    auto widest = [&lines](const QFont& f) {
        const QFontMetrics fm(f);
        int w = 0;
        for (const QString& line : lines) w = qMax(w, fm.horizontalAdvance(line));
        return w;
    };
    if (room <= 0 || widest(font) <= room) return;
    qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    const qreal floor = 6.0;
    while (points > floor && widest(font) > room) {
        points -= 0.5;
        font.setPointSizeF(points);
    }
    // A style sheet's font size would win over setFont: the button's own
    // sheet carries the fitted size.
    const QString fitted = base + QStringLiteral(" QPushButton { font-size:%1pt; }").arg(points);
    button->setProperty(kBase, base);
    button->setProperty(kFitted, fitted);
    button->setStyleSheet(fitted);
}
