#pragma once

class QAbstractButton;
class QString;

// Puts rich text on a button as its icon: rendered at four times the
// button's font size and shown at a quarter, so it stays sharp on dense screens.
void setButtonHtmlText(QAbstractButton* button, const QString& html);

// Shrinks the button's font, in half points down to a floor, until every
// line of its text fits the button's present width, also when a checked
// style draws it bold. Call after the final size and text are set.
void fitButtonText(QAbstractButton* button);
