#pragma once

class QPixmap;
class QString;
class QWidget;

// Registers the shared resources (":/res/...") of the static library and a
// built-in image plug-in for PNG; call once before the first resource or
// picture is opened. With the plug-in, Qt reads any PNG opened by name
// (style-sheet pictures, icons) without searching its image plug-ins, a
// search that loads every one of them and their libraries on the first
// picture a program opens.
void kxvInitResources();

// One of the shared pictures, read as PNG without Qt's search for a missing
// file under other suffixes (a search that loads every image plug-in). Null
// when it cannot be read.
QPixmap kxvResourcePixmap(const QString& path);

// The splash picture (":/res/splash.png") from ready-made pixels kept beside
// it uncompressed, copied once into the pixmap without a picture decoder;
// read from the PNG when they are missing or do not add up.
QPixmap kxvSplashPixmap();

// Shows a main window built behind the splash: transparent until the program
// shows it for real, and below the splash. Opacity 0 needs a compositor;
// without one the window shown last would cover the splash, so the splash is
// raised again.
void kxvShowBehindSplash(QWidget& window, QWidget* splash);
