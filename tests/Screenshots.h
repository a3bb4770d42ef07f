#pragma once
// Where a test saves its screenshots: a folder of the test program's own
// under TMPDIR, removed when the program ends, so a run leaves nothing
// behind (the pictures are still made and written, and a failed write fails
// the test). KXV_SCREENSHOTS=<folder> keeps them in that folder instead, for
// a person to look at: the one place a test writes outside TMPDIR, and only
// when asked.

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// The folder, made if need be; sub names a folder inside it.
inline QString screenshotFolder(const QString& sub = QString())
{
    static QTemporaryDir own;
    QString folder = qEnvironmentVariable("KXV_SCREENSHOTS");
    if (folder.isEmpty()) folder = own.path();
    if (!sub.isEmpty()) folder += QLatin1Char('/') + sub;
    QDir().mkpath(folder);
    return folder;
}

// The path of a screenshot named name (with its suffix).
inline QString screenshotPath(const QString& name)
{
    return screenshotFolder() + QLatin1Char('/') + name;
}
