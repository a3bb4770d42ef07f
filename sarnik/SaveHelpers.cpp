#include "SaveHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

void makeGreyPalette(uint32_t* out, int count)
{
    for (int i = 0; i < count; ++i) {
        const uint32_t v = uint32_t(i) & 0xff;
        out[i] = v | v << 8 | v << 16;
    }
}

int regionBytesPerPixel(int depth)
{
    if (depth <= 8) return 1;
    if (depth <= 16) return 2;
    if (depth <= 24) return 3;
    return 6;
}

void copyRegion(int x, int y, int width, int rows, int sourceWidth, int depth,
                const uint8_t* source, uint8_t* destination)
{
    const size_t bpp = size_t(regionBytesPerPixel(depth));
    const uint8_t* from = source + (size_t(x) + size_t(y) * size_t(sourceWidth)) * bpp;
    const size_t rowBytes = size_t(width) * bpp;
    for (int r = 0; r < rows; ++r) {
        std::memcpy(destination, from, rowBytes);
        from += size_t(sourceWidth) * bpp;
        destination += rowBytes;
    }
}

bool removeFolderRecursively(const QString& path, QString* failed)
{
    const QFileInfo self(path);
    if (self.isSymLink()) {
        if (QFile::remove(path)) return true;
        if (failed) *failed = path;
        return false;
    }
    QDir dir(path);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString full = entry.absoluteFilePath();
        // A link is an entry of this folder, whatever it points at.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!removeFolderRecursively(full, failed)) return false;
        } else if (!QFile::remove(full)) {
            if (failed) *failed = full;
            return false;
        }
    }
    if (QDir().rmdir(path)) return true;
    if (failed) *failed = path;
    return false;
}

bool countMatchingFiles(const QString& folder, const QString& nameFilter)
{
    return !QDir(folder).entryList({nameFilter}, QDir::Files | QDir::Hidden).isEmpty();
}

bool RunOutput::makeFolder(const QString& folder)
{
    QStringList missing;
    for (QString f = QDir::cleanPath(QDir(folder).absolutePath());
         !QFileInfo::exists(f) && !missing.contains(f); f = QFileInfo(f).path())
        missing.prepend(f);
    m_folders += missing;
    return QDir().mkpath(folder);
}

void RunOutput::addFile(const QString& path)
{
    if (!m_files.contains(path)) m_files << path;
}

void RunOutput::takeBack()
{
    for (const QString& path : m_files)
        QFile::remove(path);
    for (int i = m_folders.size() - 1; i >= 0; --i)
        QDir().rmdir(m_folders[i]);
    m_files.clear();
    m_folders.clear();
}
