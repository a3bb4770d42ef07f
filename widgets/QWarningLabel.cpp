/*
 * Makes a framed label that takes its size from the size table and centres itself once, at
 * construction.
 */
#include "QWarningLabel.h"

#include "WidgetSizeTable.h"

QWarningLabel::QWarningLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setStyleSheet(QStringLiteral("QLabel { color:#fff; font-weight:bold; border: 2px solid #FFAA34; "
                                 "background: transparent; text-align: center center; }"));
    setAlignment(Qt::AlignCenter);
    const QSize size = WidgetSizeTable::current().widgetSize(20);
    const QSize area = parent ? parent->size() : QSize();
    // A 400 px wide parent and a 200 px wide label give x = 100.
    setGeometry((area.width() - size.width()) / 2, (area.height() - size.height()) / 2, size.width(),
                size.height());
    // Lifts the label above the siblings that exist by now.
    raise();
}
