#include "QPushButtonEx.h"

#include <QMouseEvent>

QPushButtonEx::QPushButtonEx(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void QPushButtonEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is not a second click: the base
    // class would turn it into a press and toggle a checkable button back.
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}
