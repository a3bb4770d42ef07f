// Acquisition folders and the frame files of a download.

#include "CamDevice.h"
#include "CompressedFrameDecoder.h"
#include "RegularFile.h"

#include "Utilities.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// The root below which acquisition folders are made; GUI thread only.
QString& sharedFolder()
{
    static QString folder;
    return folder;
}

constexpr int kMaxPlainSuffix = 255;
constexpr int kMaxNumberedSuffix = 999;

// A group may name nested folders; each of its parts is made safe on its own.
QString safeGroupPath(const QString& group)
{
    QStringList parts;
    const QStringList raw = group.split(QRegExp(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
    for (const QString& part : raw)
        parts << CamDevice::safeFolderComponent(part);
    return parts.join(QLatin1Char('/'));
}

} // namespace

bool CamDevice::readsCompressedFrames()
{
    return cameramodels::deliversCompressedFrames(desc.modelCode) ||
           (supportsCompressedImages() && parameter(ZQP_JPEG) != 0);
}

bool CamDevice::rawHoldsCodedFrame()
{
    return !rawFileSource && readsCompressedFrames();
}

void CamDevice::setDataFolder(const QString& folder)
{
    sharedFolder() = folder;
    setDataFolderOption(folder);
}

QString CamDevice::sharedDataFolder()
{
    return sharedFolder();
}

void CamDevice::restoreDataFolder()
{
    sharedFolder() = dataFolder;
}

QString CamDevice::safeFolderComponent(const QString& name)
{
    // Camera names come from the camera and acquisition names from the
    // keyboard: neither may climb out of the download folder, reach another
    // drive or split into several folders.
    QString s;
    s.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.unicode() < 0x20)
            s += QLatin1Char('_');
        else
            s += c;
    }
    while (s.contains(QLatin1String("..")))
        s.replace(QLatin1String(".."), QLatin1String("_"));
    s = s.trimmed();
    if (s.isEmpty() || s == QLatin1String(".")) s = QStringLiteral("_");
    return s;
}

QString CamDevice::uniqueSaveFolder(const QString& group, const QString& name, bool numbered)
{
    QString leaf;
    if (name.isEmpty()) {
        leaf = dateTimeText();
        saveName.clear();
        numbered = false;
    } else {
        leaf = safeFolderComponent(name);
        saveName = leaf;
    }
    const QString safeGroup = safeGroupPath(group);
    QString path = safeGroup.isEmpty()
                       ? sharedFolder() + QLatin1Char('/') + leaf
                       : sharedFolder() + QLatin1Char('/') + safeGroup + QLatin1Char('/') + leaf;
    path = QDir::cleanPath(path);
    if (!numbered) {
        if (!QFileInfo::exists(path)) return path;
        for (int n = 1; n <= kMaxPlainSuffix; ++n) {
            const QString candidate = path + QStringLiteral("(%1)").arg(n);
            if (!QFileInfo::exists(candidate)) return candidate;
        }
        return QString();
    }
    for (int n = 1; n <= kMaxNumberedSuffix; ++n) {
        const QString candidate = path + QStringLiteral("_%1").arg(n, 3, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(candidate)) return candidate;
    }
    return QString();
}

bool CamDevice::makeSaveFolder(const QString& group, const QString& name, bool numbered)
{
    const QString path = uniqueSaveFolder(group, name, numbered);
    if (path.isEmpty()) {
        // Every name is taken: never write into someone else's acquisition.
        qWarning() << "no free acquisition folder name for" << name;
        return false;
    }
    saveFolder = path;
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

void CamDevice::makeSaveFolderNamed(const QString& group, const QString& name, bool numbered)
{
    const QString path = uniqueSaveFolder(group, name, numbered);
    if (path.isEmpty()) {
        qWarning() << "no free acquisition folder name for" << name;
        return;
    }
    if (!QDir().mkpath(path)) qWarning() << "cannot create the acquisition folder" << path;
    sharedFolder() = path;
}

// ---- frame files ----------------------------------------------------------------

void CamDevice::appendFileStem(int cameraIndex)
{
    if (cameraIndex >= 0)
        saveFolder += QStringLiteral("/Img%1").arg(QChar(QLatin1Char('A').unicode() + cameraIndex));
    else
        saveFolder += QStringLiteral("/%1").arg(saveName);
}

QString CamDevice::partialFilePath(const QString& path)
{
    // Hidden, and with the name's own extension, which tells the image-file
    // library the format.
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    return info.path() + QStringLiteral("/.") + info.completeBaseName() + QStringLiteral(".part") +
           (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

bool CamDevice::takeFileName(const QString& partial, const QString& path)
{
    // Replaces a file of that name whole, in one step.
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    qWarning() << "cannot name the saved file" << path;
    QFile::remove(partial);
    return false;
}

bool CamDevice::closeFrameFile()
{
    if (!frameFile) return true;
    // The file is written unbuffered under a hidden name: whatever follows
    // the last whole frame (one the disk did not take whole) is cut off,
    // and only a file holding whole frames takes the name it is for.
    const QString partial = partialFilePath(frameFileTarget);
    bool ok = frameFile->size() == frameFileWhole ||
              ::ftruncate(frameFile->handle(), off_t(frameFileWhole)) == 0;
    frameFile->close();
    frameFile.reset();
    if (!ok || frameFileWhole == 0) {
        QFile::remove(partial);
        return ok;
    }
    return takeFileName(partial, frameFileTarget);
}

int CamDevice::readFrameForFile(uint64_t address, uint32_t frame)
{
    int result = 0;
    for (int attempt = 0; attempt < kFileReadAttempts; ++attempt) {
        result = readFrameAt(address, frame);
        if (result == 0) break;
    }
    return result;
}

int CamDevice::saveImage(uint32_t playbackIndex, uint32_t number, uint32_t count, int format,
                         int cameraIndex)
{
    uint64_t address = 0;
    uint32_t frame = 0;
    mapPlaybackIndex(playbackIndex, true, address, frame);
    if (format == kFormatCompressed)
        return writeFrameFile(address, frame, number, count, cameraIndex);
    if (format <= 0) return saveRawToFile(address, frame, number, count, cameraIndex);
    const int result = readFrameForSave(address, frame, number, cameraIndex);
    if (result != 0) return result;
    // A frame is saved only once its image file is on disk.
    return writeImageFile(format, number);
}

int CamDevice::writeFrameFile(uint64_t address, uint32_t frame, uint32_t number, uint32_t count,
                              int cameraIndex)
{
    if (number == 0) appendFileStem(cameraIndex);
    const bool stream = cameramodels::deliversCompressedFrames(desc.modelCode);
    if (stream && number > 0) {
        // The stream was closed after a failed frame: nothing to add to.
        if (!frameFile) return 1;
    } else {
        const QString path =
            stream ? saveFolder + QStringLiteral(".264")
                   : saveFolder + QStringLiteral("%1.jpg").arg(number, 6, 10, QLatin1Char('0'));
        closeFrameFile();
        frameFileTarget = path;
        frameFileWhole = 0;
        frameFile = std::make_unique<QFile>(partialFilePath(path));
        if (!kxv::openRegularFile(*frameFile, QIODevice::WriteOnly | QIODevice::Truncate |
                                                  QIODevice::Unbuffered)) {
            frameFile.reset();
            return 1;
        }
    }
    int result = readFrameForFile(address, frame);
    if (result == 0) result = writeCompressedPayload(*frameFile);
    if (result == 0) frameFileWhole = frameFile->pos();
    if (result != 0 || !stream || number + 1 >= count) {
        if (!closeFrameFile() && result == 0) result = 1;
    }
    return result;
}

int CamDevice::writeCompressedPayload(QFile& file)
{
    // The length word comes from the camera: it must not send us reading
    // past what the buffer holds, and an empty frame is no picture to save.
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    if (!CompressedFrameDecoder::payloadOf(rawBuffer(), rawBufferBytes(), data, length)) {
        qWarning() << "no whole compressed frame in a buffer of" << rawBufferBytes() << "bytes";
        return ZQ_ERR_BUFFER;
    }
    if (file.write(reinterpret_cast<const char*>(data), length) != qint64(length))
        return 1;
    return 0;
}

int CamDevice::saveRawToFile(uint64_t address, uint32_t frame, uint32_t number, uint32_t count,
                             int cameraIndex)
{
    if (number == 0) appendFileStem(cameraIndex);
    return saveToFile(saveFolder, uint32_t(address), uint32_t(address >> 32), frame, number, count);
}

int CamDevice::readFrameForSave(uint64_t address, uint32_t frame, uint32_t number, int cameraIndex)
{
    if (number == 0) appendFileStem(cameraIndex);
    return readFrameForFile(address, frame);
}
