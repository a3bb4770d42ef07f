#pragma once

// lut_tbl.xml in the user's home folder: each camera's user curve (slot 1),
// keyed by serial number, kept between program runs.

#include <QString>

#include <cstdint>

class LutSet;
class QIODevice;

QString lutTableFilePath(); // "%1/%2" of the home folder and "lut_tbl.xml"

// Loads the camera's user curve into slot 1. True when the file opened and
// began with "<LutTableFile>", whether or not the serial was in it. A table
// with a bad point (outside 0-100, unreadable) is skipped and the curve stays
// as it was.
bool readLutTableFile(LutSet& lut, uint32_t serial);
bool readLutTableFile(LutSet& lut, uint32_t serial, const QString& path);

// Stores slot 1 for the camera, replacing its points in place or adding its
// table before the closing line. The file is replaced in one step, so a crash
// or a full disk never leaves half a file. False when it could not be written.
bool writeLutTableFile(const LutSet& lut, uint32_t serial);
bool writeLutTableFile(const LutSet& lut, uint32_t serial, const QString& path);
// One complete LutTable element.
void writeLutTable(const LutSet& lut, QIODevice& file, uint32_t serial);
