#pragma once

class QPixmap;
class QString;

// Registers the shared resources (":/res/...") of the static library; call
// once before the first resource is opened.
void kxvInitResources();

// One of the shared pictures (PNG, a format Qt reads itself), read without
// Qt's search of its image plug-ins: that search loads every plug-in and its
// libraries on the first picture a program opens, tens of milliseconds a
// splash need not wait for. Null when the picture cannot be read.
QPixmap kxvResourcePixmap(const QString& path);
