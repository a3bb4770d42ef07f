// tn.xml, the playback markers Sarnik keeps beside a recording: read and
// clamped to the recording, as opening it does.

#include "FuzzSupport.h"

#include "PlaybackMarkers.h"

#include <QFile>
#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString folder = QFile::decodeName(fuzz::scratch().c_str());
    fuzz::writeFile(fuzz::scratch() + "/tn.xml", data, size);
    PlaybackMarkers markers;
    readPlaybackMarkers(&markers, folder, -10, 1000);
    readPlaybackMarkers(&markers, folder, 5, 4);
    return 0;
}
