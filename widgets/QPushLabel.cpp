/*
 * Emits pressed with a label-local position on left press and clicked on left release; both slots
 * do nothing unless a subclass overrides them.
 */
#include "QPushLabel.h"

#include <QMouseEvent>

QPushLabel::QPushLabel(QWidget* parent) : QLabel(parent) {}

void QPushLabel::slotClicked() {}

void QPushLabel::slotPressed(QPoint) {}

void QPushLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit pressed(event->pos());
}

void QPushLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit clicked();
}
