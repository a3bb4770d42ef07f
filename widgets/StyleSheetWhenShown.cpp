/*
 * Delays a style sheet until its widget is shown. The waiting sheet is kept in a property on the
 * widget itself, so one static filter without state of its own serves every widget.
 */
#include "StyleSheetWhenShown.h"

#include <QEvent>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace {

const char kWaitingSheet[] = "kxvWaitingStyleSheet";

class SheetOnShow : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            watched->removeEventFilter(this);
            const QString sheet = watched->property(kWaitingSheet).toString();
            watched->setProperty(kWaitingSheet, QVariant());
            static_cast<QWidget*>(watched)->setStyleSheet(sheet);
        }
        // The widget still has to receive its own show event.
        return false;
    }
};

} // namespace

void setStyleSheetWhenShown(QWidget* widget, const QString& sheet)
{
    static SheetOnShow filter;
    if (widget->isVisible()) {
        widget->setStyleSheet(sheet);
        return;
    }
    widget->setProperty(kWaitingSheet, sheet);
    widget->removeEventFilter(&filter); // installed once
    widget->installEventFilter(&filter);
}
