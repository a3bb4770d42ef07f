#pragma once

#include "WidgetSizeTable.h"

class QString;
class QWidget;

// Dovrel's widget sizes (base width 378 at scale 1.0) and the button looks
// its bars share. The application object installs the table at start-up;
// Dovrel's own widgets ask it directly so that they never pick up another
// program's sizes.
namespace DovrelWidgetSizes {

const WidgetSizeTable& table();
QSize widgetSize(int kind);
// Spacing of the bars and tiles (margin kind 13).
int margin();

// Style sheets of the bar buttons; every %1 is the button's icon name.
QString plainStyle();
QString recordStyle();
QString steadyStyle();
QString toggleStyle();
QString threeStateStyle();
QString fillerStyle();
// The style with every placeholder replaced by the icon name.
QString buttonStyle(const QString& style, const QString& icon);

// Gives a widget its style sheet now when it is visible, or else when it is
// first shown (a later call before then replaces the waiting sheet). For
// the buttons of bars that start hidden: building a button's style reads
// its sheet and the pictures of all its states, work a program need not do
// at start for a bar the user has not seen yet.
void setStyleSheetWhenShown(QWidget* widget, const QString& sheet);

} // namespace DovrelWidgetSizes
