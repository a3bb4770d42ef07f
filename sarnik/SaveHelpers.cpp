#include "SaveHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

#include <sys/stat.h>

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

namespace {

bool entryExists(const QString& path, bool* isFolder = nullptr)
{
    struct stat st;
    const bool exists = ::lstat(QFile::encodeName(path).constData(), &st) == 0;
    if (isFolder) *isFolder = exists && S_ISDIR(st.st_mode);
    return exists;
}

// Moves the file at path to a free hidden name beside it; that name, or
// empty when it could not be moved. Beside it, in its own folder: a rename
// there needs no space on a disk that may be full, and cannot fail halfway.
QString setAside(const QString& path)
{
    const QFileInfo info(path);
    for (int n = 0; n < 1000; ++n) {
        const QString aside =
            info.path() + QStringLiteral("/.%1.%2.kept").arg(info.fileName()).arg(n);
        if (entryExists(aside)) continue;
        if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
            return {};
        return aside;
    }
    return {};
}

} // namespace

RunOutput::~RunOutput()
{
    keep();
}

bool RunOutput::addFile(const QString& path)
{
    if (m_files.contains(path)) return true;
    bool folder = false;
    if (entryExists(path, &folder)) {
        // A folder by that name is nobody's file to replace.
        if (folder) return false;
        const QString aside = setAside(path);
        if (aside.isEmpty()) return false;
        m_aside << qMakePair(path, aside);
    }
    m_files << path;
    return true;
}

void RunOutput::takeBack()
{
    for (const QString& path : m_files)
        QFile::remove(path);
    for (const auto& kept : m_aside)
        ::rename(QFile::encodeName(kept.second).constData(), QFile::encodeName(kept.first).constData());
    for (int i = m_folders.size() - 1; i >= 0; --i)
        QDir().rmdir(m_folders[i]);
    m_files.clear();
    m_folders.clear();
    m_aside.clear();
}

void RunOutput::keep()
{
    for (const auto& kept : m_aside)
        QFile::remove(kept.second);
    m_files.clear();
    m_folders.clear();
    m_aside.clear();
}
