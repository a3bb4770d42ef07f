#pragma once

#include "WidgetSizeTable.h"

class QString;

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

} // namespace DovrelWidgetSizes
