#pragma once

// libtiff (under Qt's TIFF image plug-in, which reads and writes the segment
// thumbnails) prints its warnings and errors on stderr unless told otherwise.
// Dovrel takes them into its own logging: category "dovrel.tiff", off unless
// asked for (QT_LOGGING_RULES="dovrel.tiff.info=true"). A thumbnail that
// cannot be read is already handled where it is read.
void routeTiffMessages();
