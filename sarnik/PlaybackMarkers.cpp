#include "PlaybackMarkers.h"

#include "XmlLineValues.h"

#include <QSaveFile>

#include <algorithm>
#include <utility>

namespace {

const char kFileName[] = "tn.xml";

QString markersPath(const QString& folder)
{
    return QString("%1/%2").arg(folder, kFileName);
}

} // namespace

bool writePlaybackMarkers(const PlaybackMarkers& markers, const QString& folder)
{
    // Written beside the old file and renamed over it: a full disk keeps the
    // markers the recording had. Unbuffered, so that a write the disk refuses
    // fails here and not in a flush whose error the commit would not see.
    QSaveFile file(markersPath(folder));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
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
    return file.write(text) == text.size() && file.commit();
}

bool readPlaybackMarkers(PlaybackMarkers* markers, const QString& folder)
{
    if (!markers) return false;
    return readXmlLineValues(markersPath(folder), "Settings",
                             {{"StartIndex", &markers->StartIndex},
                              {"StopIndex", &markers->StopIndex},
                              {"CurrentIndex", &markers->CurrentIndex}});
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
