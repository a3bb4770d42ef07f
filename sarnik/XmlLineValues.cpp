/*
 * Picks integers out of small line-based text files by plain string search; an element that is
 * missing or unreadable leaves its variable untouched, so callers preset their defaults.
 */
#include "XmlLineValues.h"

#include "RegularFile.h"
#include <QFile>

namespace {

// The number between a line's first '>' and its last '<'.
void valueOf(const QString& line, int32_t* value)
{
    const int open = line.indexOf('>');
    const int close = line.lastIndexOf('<');
    // A line holding just "<Fps>" has its last '<' at 0, before the '>' at 4, and sets nothing.
    if (open < 0 || close <= open) return;
    bool ok = false;
    const int v = line.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    if (ok) *value = v;
}

} // namespace

bool readXmlLineValues(const QString& path, const char* root,
                       std::initializer_list<XmlLineValue> values)
{
    QFile file(path);
    if (!kxv::openRegularFile(file, QIODevice::ReadOnly | QIODevice::Text)) return false;
    const QString rootElement = QString("<%1>").arg(QLatin1String(root));
    const QString rootEnd = QString("</%1>").arg(QLatin1String(root));
    if (!QString::fromLatin1(file.readLine(512)).contains(rootElement)) return false;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine());
        if (line.contains(rootEnd)) break;
        for (const XmlLineValue& v : values)
            if (line.contains(QString("<%1>").arg(QLatin1String(v.element)))) {
                valueOf(line, v.value);
                // A line sets at most one value, the first match in list order; a later line with
                // the same element overwrites it.
                break;
            }
    }
    return true;
}
