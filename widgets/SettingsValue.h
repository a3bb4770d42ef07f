#pragma once

// Whole numbers from a program's settings store. The store is a text file
// anyone can edit or damage; a value is taken only within the range the
// program works with, and anything else (missing, not a number, out of
// range) reads as the default, so a damaged file never hides cameras or
// picks a table entry that does not exist.

#include <QSettings>
#include <QString>
#include <QVariant>

inline int settingInRange(const QSettings& store, const QString& key, int defaultValue, int lowest,
                          int highest)
{
    const QVariant v = store.value(key);
    if (!v.isValid())
        return defaultValue;
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    return ok && n >= lowest && n <= highest ? int(n) : defaultValue;
}
