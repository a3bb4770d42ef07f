#pragma once
// What a write-to-disk run needs before it starts, for the tests that start
// one: the first raw files, which the run appends to and whose creator wrote
// their 4096-byte header, and the caller's record for one volume.

#include "WriteToDisk.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace wtdrun {

inline bool makeFirstRawFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QByteArray(4096, '\0')) == 4096;
}

// Files A and B of recording "rec" in `folder`.
inline bool makeFirstRawFiles(const QString& folder)
{
    return makeFirstRawFile(QDir(folder).filePath("recImgA.00.raw"))
        && makeFirstRawFile(QDir(folder).filePath("recImgB.00.raw"));
}

// `total` frames of recording "rec" onto the one volume `folder`.
inline WriteToDiskConfig configFor(const QString& folder, uint32_t total)
{
    WriteToDiskConfig c {};
    c.totalFrames = total;
    c.volumeCount = 1;
    const QByteArray path = QFile::encodeName(folder) + "/";
    std::memcpy(c.volumePaths[0], path.constData(), std::min<size_t>(size_t(path.size()), 63));
    std::strcpy(c.recordingName, "rec");
    return c;
}

// The statuses a run reports through its callback (`report`), in order.
struct StatusLog {
    std::mutex lock;
    std::vector<uint32_t> statuses;

    static void report(uint64_t context, uint32_t, uint32_t, uint32_t, uint32_t status)
    {
        auto* log = reinterpret_cast<StatusLog*>(context);
        std::lock_guard<std::mutex> hold(log->lock);
        log->statuses.push_back(status);
    }
    // Whether the run has reported its end (any status but "running").
    bool ended()
    {
        std::lock_guard<std::mutex> hold(lock);
        return std::any_of(statuses.begin(), statuses.end(), [](uint32_t s) { return s != 0; });
    }
};

} // namespace wtdrun
