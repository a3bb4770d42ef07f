#include "PlaybackMarkers.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <utility>

namespace {

const char kFileName[] = "tn.xml";

QString markersPath(const QString& folder)
{
    return QString("%1/%2").arg(folder, kFileName);
}

// The number between a line's first '>' and its last '<'.
bool valueOf(const QString& line, int32_t* value)
{
    const int open = line.indexOf('>');
    const int close = line.lastIndexOf('<');
    if (open < 0 || close <= open) return false;
    bool ok = false;
    const int v = line.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    if (ok) *value = v;
    return ok;
}

} // namespace

bool writePlaybackMarkers(const PlaybackMarkers& markers, const QString& folder)
{
    QFile file(markersPath(folder));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // CR LF as the files have always had, whatever the platform.
    QByteArray text = "<Settings>\r\n";
    const auto line = [](const char* tag, int32_t v) {
        return QString("  %1%2%3\r\n")
            .arg(QString("<%1>").arg(tag), QString::number(v), QString("</%1>").arg(tag))
            .toLatin1();
    };
    text += line("StartIndex", markers.StartIndex);
    text += line("StopIndex", markers.StopIndex);
    text += line("CurrentIndex", markers.CurrentIndex);
    text += "</Settings>\r\n";
    return file.write(text) == text.size() && file.flush();
}

bool readPlaybackMarkers(PlaybackMarkers* markers, const QString& folder)
{
    QFile file(markersPath(folder));
    if (!markers || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    const QString first = QString::fromLatin1(file.readLine(512));
    if (!first.contains("<Settings>")) return false;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine());
        if (line.contains("</Settings>")) break;
        if (line.contains("<StartIndex>"))
            valueOf(line, &markers->StartIndex);
        else if (line.contains("<StopIndex>"))
            valueOf(line, &markers->StopIndex);
        else if (line.contains("<CurrentIndex>"))
            valueOf(line, &markers->CurrentIndex);
    }
    return true;
}

void clampPlaybackMarkers(PlaybackMarkers* markers, int firstIndex, int lastIndex)
{
    if (!markers) return;
    if (lastIndex < firstIndex) std::swap(firstIndex, lastIndex);
    const auto inside = [&](int32_t v) { return std::clamp<int32_t>(v, firstIndex, lastIndex); };
    markers->StartIndex = inside(markers->StartIndex);
    markers->StopIndex = inside(markers->StopIndex);
    markers->CurrentIndex = inside(markers->CurrentIndex);
    // A file edited by hand or left by a longer recording can hold them reversed.
    if (markers->StartIndex > markers->StopIndex)
        std::swap(markers->StartIndex, markers->StopIndex);
}

bool readPlaybackMarkers(PlaybackMarkers* markers, const QString& folder, int firstIndex,
                         int lastIndex)
{
    if (!readPlaybackMarkers(markers, folder)) return false;
    clampPlaybackMarkers(markers, firstIndex, lastIndex);
    return true;
}
