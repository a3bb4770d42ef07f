#pragma once

class QPixmap;
class QString;
class QWidget;

// Registers the shared resources (":/res/...") of the static library; call
// once before the first resource is opened.
void kxvInitResources();

// One of the shared pictures (PNG, a format Qt reads itself), read without
// Qt's search of its image plug-ins: that search loads every plug-in and its
// libraries on the first picture a program opens, tens of milliseconds a
// splash need not wait for. Null when the picture cannot be read.
QPixmap kxvResourcePixmap(const QString& path);

// Makes the pictures the programs' style sheets name ("url(:/res/....png)",
// chiefly the buttons' border images) come from the same reader: when a
// widget's style changes or it is polished, the pictures its own and its
// parents' style sheets name are read here and put into Qt's pixmap cache under the key Qt looks
// them up by, so Qt finds them there instead of reading them with the
// plug-in search. Where the key does not match (another Qt), Qt reads the
// picture itself, as it would without this. Call once, after the
// application object exists.
void kxvInstallStyleSheetPictures();

// The same for the style sheets of a widget and its children, at once: for
// a page built on its own before it is put under a parent with a style
// sheet, which makes Qt read its pictures without an event before.
void kxvTakeStyleSheetPictures(const QWidget* root);

// Shows a main window built behind the splash: transparent until the program
// shows it for real, and below the splash. Opacity 0 needs a compositor;
// without one the window shown last would cover the splash, so the splash is
// raised again (offscreen has no stacking).
void kxvShowBehindSplash(QWidget& window, QWidget* splash);
