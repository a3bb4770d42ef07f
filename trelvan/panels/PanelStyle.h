#pragma once

// What every setting panel shares: its look, its value captions, its keys
// and the sizes it lays itself out with. A panel is a QLabel child of the
// main window drawn over the image view; see docs/trelvan-panels.md.

#include <QRect>
#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

namespace PanelStyle {

// The panel's own style sheet.
extern const char* const kPanel;
// Checkable buttons show their on state in the accent colour.
extern const char* const kChecked;

// Sizes from the application's widget table (kind 26 keys, 27 value
// captions, 24 rulers, 30 small keys, 2 progress bars).
QSize size(int kind);
int margin();
// Width of a panel with keys of kind `key` and captions of kind `caption`:
// caption plus two keys plus their margins.
int panelWidth(int key = 26, int caption = 27);
// Point size for key texts (the application's second font size).
int buttonFontSize();

// "<title> / <value>" rich text; the switched-off form is grey on one block.
QString valueCaption(const QString& title, const QString& value);
QString offCaption(const QString& title, const QString& value);

// A focus-less key with the key font; checkable keys take the accent style.
QPushButton* key(QWidget* parent, const QString& text, const QRect& geometry,
                 bool checkable = false);
// The en dash the minus keys show.
QString minusText();

// Clamp helper for pad entries: truncation toward zero that does not lose a
// step to binary rounding (1.15 typed stays 1.15, not 1.1499999...).
int truncated(double value);

} // namespace PanelStyle
