#pragma once

// The item pictures kept beside the recordings ("thumb.tif"). Qt writes and
// reads them where it has its TIFF plug-in; without it the image file
// library, which always knows TIF, does the work, so the files are the same
// (true colours) either way. A new picture replaces the old one in one step.

#include <QImage>
#include <QString>

bool saveThumbnailFile(const QString& path, const QImage& image);
QImage loadThumbnailFile(const QString& path);
