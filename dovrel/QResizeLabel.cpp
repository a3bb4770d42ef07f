/*
 * Shows the diagonal resize cursor on enter and, on leave, restores the shape saved at entry.
 */
#include "QResizeLabel.h"

QResizeLabel::QResizeLabel(QWidget* parent) : QLabel(parent) {}

void QResizeLabel::enterEvent(QEvent* event)
{
    m_savedShape = cursor().shape();
    setCursor(Qt::SizeFDiagCursor);
    QLabel::enterEvent(event);
}

void QResizeLabel::leaveEvent(QEvent* event)
{
    setCursor(m_savedShape);
    QLabel::leaveEvent(event);
}
