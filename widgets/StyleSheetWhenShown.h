#pragma once

class QString;
class QWidget;

// Gives a widget its style sheet now when it is visible, or else when it is
// first shown (a later call before then replaces the waiting sheet). For
// buttons that start hidden (bars under a camera view, a bar's buttons for
// other modes): building a button's style reads its sheet and the pictures
// of all its states, work a program need not do at start for a button the
// user has not seen yet. Meant for widgets whose size does not follow the
// sheet (fixed sizes), since the sheet arrives after the layout placed them.
void setStyleSheetWhenShown(QWidget* widget, const QString& sheet);
