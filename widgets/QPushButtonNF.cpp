/*
 * Both constructors set Qt::NoFocus, so neither a click nor Tab focuses the button.
 */
#include "QPushButtonNF.h"

QPushButtonNF::QPushButtonNF(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QPushButtonNF::QPushButtonNF(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setFocusPolicy(Qt::NoFocus);
}
