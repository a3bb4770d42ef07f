// Reading and writing camera layout files.

#include "CameraLayoutFile.h"

#include "RegularFile.h"
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

constexpr char CameraLayoutFile::kSignature[];

// Replaces whatever names held. A folder that doesn't exist yields an empty list and 0, the same
// as one without layouts. Without QDir::CaseSensitive the pattern ignores case, so "A.CFGFILE" is
// listed too.
int listLayoutFiles(const QString& folder, QStringList& names)
{
    names = QDir(folder).entryList(
        QStringList{QStringLiteral("*%1").arg(QLatin1String(CameraLayoutFile::kExtension))},
        QDir::Files, QDir::NoSort);
    return names.size();
}

int readLayoutFile(const QString& path, int& count, int header[4], CameraDescriptor* descriptors,
                   uint8_t* settings, int max)
{
    QFile file(path);
    if (!kxv::openRegularFile(file, QIODevice::ReadOnly)) return -1;
    char head[CameraLayoutFile::kHeaderBytes];
    if (file.read(head, sizeof head) != qint64(sizeof head)) return -1;
    // Anything can be named ".cfgfile"; only our own files carry the signature.
    if (memcmp(head, CameraLayoutFile::kSignature, CameraLayoutFile::kSignatureBytes) != 0)
        return -1;

    const int fileCount = qFromLittleEndian<qint32>(head + CameraLayoutFile::kCountOffset);
    // The file's count is only an upper bound: a count of 40 with max 8 gives 8, and a negative
    // count skips the loop, so the call still returns 0 with no cameras.
    const int limit = std::min({fileCount, max, CameraLayoutFile::kMaxCameras});
    int taken = 0;
    char block[CameraLayoutFile::kBlockBytes];
    for (int k = 0; k < limit; ++k) {
        if (file.read(block, sizeof block) != qint64(sizeof block)) break;
        // Held back until the settings block has been read as well, so a file cut off between the
        // two blocks leaves slot k of both arrays untouched.
        CameraDescriptor d;
        memcpy(&d, block, sizeof d);
        if (file.read(block, sizeof block) != qint64(sizeof block)) break;
        if (descriptors) descriptors[k] = d;
        if (settings)
            memcpy(settings + size_t(k) * CameraLayoutFile::kSettingsBytes, block,
                   CameraLayoutFile::kSettingsBytes);
        taken = k + 1;
    }
    count = taken;
    // Tests the cameras taken, not the file's own count: a file that claims 3 but holds one
    // complete camera leaves header as the caller set it. The words sit at offsets 36, 40, 44 and
    // 48.
    if (count > 1 && header)
        for (int i = 0; i < 4; ++i)
            header[i] =
                qFromLittleEndian<qint32>(head + CameraLayoutFile::kCountOffset + 4 + 4 * i);
    return 0;
}

int writeLayoutFile(const QString& path, int count, const int header[4],
                    const CameraDescriptor* descriptors, const uint8_t* settings)
{
    count = std::clamp(count, 0, CameraLayoutFile::kMaxCameras);
    char head[CameraLayoutFile::kHeaderBytes] = {};
    memcpy(head, CameraLayoutFile::kSignature, CameraLayoutFile::kSignatureBytes);
    qToLittleEndian<qint32>(count, head + CameraLayoutFile::kCountOffset);
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<qint32>(header ? header[i] : 0,
                                head + CameraLayoutFile::kCountOffset + 4 + 4 * i);
    QByteArray bytes(head, sizeof head);
    for (int k = 0; k < count; ++k) {
        // Zeroed for each camera, so the unused tail of both blocks is written as zeros: the
        // descriptor fills bytes 0-355 and the settings bytes 2048-3071 of 4096. Two cameras make
        // a file of 256 + 2 * 4096 = 8448 bytes.
        char cam[CameraLayoutFile::kCameraBytes] = {};
        if (descriptors) memcpy(cam, &descriptors[k], sizeof(CameraDescriptor));
        if (settings)
            memcpy(cam + CameraLayoutFile::kBlockBytes,
                   settings + size_t(k) * CameraLayoutFile::kSettingsBytes,
                   CameraLayoutFile::kSettingsBytes);
        bytes.append(cam, sizeof cam);
    }
    // Replaced in one step: a full disk leaves the old layout, never half a new one.
    // Unbuffered: a buffered tail would only fail in a flush the commit
    // does not check.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return -1;
    // Returning without commit lets QSaveFile's destructor discard the temporary file.
    if (file.write(bytes) != bytes.size()) return -1;
    return file.commit() ? 0 : -1;
}
