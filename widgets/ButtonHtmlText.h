#pragma once

class QAbstractButton;
class QString;

// Puts rich text on a button as its icon: rendered at four times the
// button's font size and shown at a quarter, so it stays sharp on dense screens.
void setButtonHtmlText(QAbstractButton* button, const QString& html);
