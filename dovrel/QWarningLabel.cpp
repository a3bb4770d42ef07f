/*
 * Styles a text label and places it once, in the constructor, in the middle of its parent.
 */
#include "QWarningLabel.h"

#include "DovrelWidgetSizes.h"

namespace dovrel {

QWarningLabel::QWarningLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setStyleSheet(
        QStringLiteral("QLabel { color:#fff; font-weight:bold; border: 2px solid #FFAA34; "
                       "background: transparent; text-align: center center; }"));
    setAlignment(Qt::AlignCenter);
    const QSize size = DovrelWidgetSizes::widgetSize(19);
    if (parent) {
        // A label 200 wide in a parent 800 wide starts at x = 300.
        setGeometry((parent->width() - size.width()) / 2, (parent->height() - size.height()) / 2,
                    size.width(), size.height());
        // Puts it above siblings made earlier.
        raise();
    } else {
        resize(size);
    }
}

} // namespace dovrel
