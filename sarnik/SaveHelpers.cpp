#include "SaveHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

const QString kJournalPrefix = QStringLiteral(".sarnik-save-");
const QByteArray kJournalHeader = "KXV Sarnik save run 1\n";
constexpr qint64 kJournalLimit = 64 << 20;

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

bool entryExists(const QString& path, bool* isFolder = nullptr, bool* isFile = nullptr)
{
    struct stat st;
    const bool exists = ::lstat(nativePath(path).constData(), &st) == 0;
    if (isFolder) *isFolder = exists && S_ISDIR(st.st_mode);
    if (isFile) *isFile = exists && S_ISREG(st.st_mode);
    return exists;
}

// The hidden name a run writes a file under: beside it, so that putting it
// in place is a rename (no space needed, never half done), and with the same
// extension, which tells the image file library the format.
QString temporaryName(const QString& fileName, const QString& id)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? fileName.mid(dot) : QString();
    return QStringLiteral(".%1~%2%3").arg(fileName, id, extension);
}

bool plainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool validId(const QString& id)
{
    if (id.size() != 16) return false;
    for (const QChar c : id)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

QString registryFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/KXV/Sarnik/unfinished-runs");
}

void forgetRun(const QString& id)
{
    const QString registry = registryFolder();
    if (!registry.isEmpty()) ::unlink(nativePath(registry + QLatin1Char('/') + id).constData());
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        left -= n;
    }
    return true;
}

QByteArray journalLine(char kind, const QString& text)
{
    return QByteArray(1, kind) + ' ' + nativePath(text).toPercentEncoding() + '\n';
}

// Puts right the run whose journal this is, unless its process still holds
// the journal's lock: a run that had begun to put its files in place ("C")
// finishes that, any other loses its temporary files and the folders it made.
void recoverJournal(const QString& journal)
{
    const QFileInfo info(journal);
    const QString folder = info.absolutePath();
    const QString id = info.fileName().mid(kJournalPrefix.size());
    if (!info.fileName().startsWith(kJournalPrefix) || !validId(id)) return;
    const int fd =
        ::open(nativePath(journal).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kJournalLimit ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    QByteArray text(int(st.st_size), 0);
    const ssize_t got = ::pread(fd, text.data(), size_t(text.size()), 0);
    if (got < 0 || !text.startsWith(kJournalHeader)) {
        ::close(fd);
        return; // not one of ours: left as it is
    }
    text.truncate(int(got));
    QStringList names, folders;
    bool placing = false;
    for (const QByteArray& line : text.mid(kJournalHeader.size()).split('\n')) {
        // A line cut short by the end of the process is no line.
        if (line.size() < 2 || line[1] != ' ') {
            if (line == "C") placing = true;
            continue;
        }
        const QString value = QFile::decodeName(QByteArray::fromPercentEncoding(line.mid(2)));
        if (line[0] == 'F' && plainFileName(value)) names << value;
        // Only the run's own folder and those above it are its to remove.
        if (line[0] == 'D' && (value == folder || folder.startsWith(value + QLatin1Char('/'))))
            folders << value;
    }
    for (const QString& name : names) {
        const QString temp = folder + QLatin1Char('/') + temporaryName(name, id);
        bool file = false;
        if (!entryExists(temp, nullptr, &file) || !file) continue;
        if (!placing || ::rename(nativePath(temp).constData(),
                                 nativePath(folder + QLatin1Char('/') + name).constData()) != 0)
            ::unlink(nativePath(temp).constData());
    }
    ::unlink(nativePath(journal).constData());
    ::close(fd);
    if (!placing)
        for (int i = folders.size() - 1; i >= 0; --i)
            ::rmdir(nativePath(folders[i]).constData());
    forgetRun(id);
}

} // namespace

RunOutput::~RunOutput()
{
    keep();
}

RunOutput::Journal* RunOutput::journalFor(const QString& folder)
{
    for (Journal& j : m_journals)
        if (j.folder == folder) return &j;
    // What a run that was killed left here is put right before another begins.
    recoverFolder(folder);
    Journal j;
    j.folder = folder;
    j.id = QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
    j.path = folder + QLatin1Char('/') + kJournalPrefix + j.id;
    j.fd = ::open(nativePath(j.path).constData(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (j.fd < 0) return nullptr;
    // Held while the run lives (the system lets it go when the process ends):
    // no other run recovers a journal that is still being written.
    ::flock(j.fd, LOCK_EX);
    QByteArray header = kJournalHeader;
    for (const QString& made : m_folders)
        if (made == folder || folder.startsWith(made + QLatin1Char('/')))
            header += journalLine('D', made);
    if (!writeAll(j.fd, header)) {
        ::unlink(nativePath(j.path).constData());
        ::close(j.fd);
        return nullptr;
    }
    // The list of unfinished runs lets the next start find this folder; a run
    // that cannot be listed there is still put right by the next run here.
    const QString registry = registryFolder();
    if (!registry.isEmpty() && QDir().mkpath(registry))
        ::symlink(nativePath(j.path).constData(),
                  nativePath(registry + QLatin1Char('/') + j.id).constData());
    m_journals << j;
    return &m_journals.last();
}

void RunOutput::closeJournals()
{
    for (const Journal& j : m_journals) {
        ::unlink(nativePath(j.path).constData());
        ::close(j.fd);
        forgetRun(j.id);
    }
    m_journals.clear();
}

QString RunOutput::addFile(const QString& path)
{
    for (const Entry& e : m_files)
        if (e.path == path) return e.temp;
    bool folder = false;
    // A folder by that name is nobody's file to replace.
    if (entryExists(path, &folder) && folder) return QString();
    const QFileInfo info(path);
    Journal* journal = journalFor(info.absolutePath());
    if (!journal || !writeAll(journal->fd, journalLine('F', info.fileName()))) return QString();
    const QString temp =
        info.absolutePath() + QLatin1Char('/') + temporaryName(info.fileName(), journal->id);
    m_files << Entry{path, temp};
    return temp;
}

void RunOutput::takeBack()
{
    for (const Entry& e : m_files)
        ::unlink(nativePath(e.temp).constData());
    closeJournals();
    for (int i = m_folders.size() - 1; i >= 0; --i)
        QDir().rmdir(m_folders[i]);
    m_files.clear();
    m_folders.clear();
}

bool RunOutput::keep()
{
    // From here a run cut short is finished, not taken back. Should the mark
    // not fit on a full disk, such a run is taken back instead: each name
    // then still holds its old file or its whole new one.
    for (const Journal& j : m_journals)
        writeAll(j.fd, "C\n");
    bool placed = true;
    for (const Entry& e : m_files) {
        bool file = false;
        if (!entryExists(e.temp, nullptr, &file)) continue; // never written
        if (!file ||
            ::rename(nativePath(e.temp).constData(), nativePath(e.path).constData()) != 0) {
            ::unlink(nativePath(e.temp).constData());
            placed = false;
        }
    }
    closeJournals();
    m_files.clear();
    m_folders.clear();
    return placed;
}

void RunOutput::recoverFolder(const QString& folder)
{
    const QStringList journals = QDir(folder).entryList({kJournalPrefix + QLatin1Char('*')},
                                                        QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : journals)
        recoverJournal(QDir(folder).absoluteFilePath(name));
}

void RunOutput::recoverUnfinishedRuns()
{
    const QString registry = registryFolder();
    if (registry.isEmpty()) return;
    const QStringList ids = QDir(registry).entryList(QDir::AllEntries | QDir::System |
                                                     QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& id : ids) {
        const QString link = registry + QLatin1Char('/') + id;
        const QString journal = QFileInfo(link).symLinkTarget();
        if (validId(id) && QFileInfo(journal).fileName() == kJournalPrefix + id)
            recoverJournal(journal);
        // A run that still lives keeps its entry.
        if (journal.isEmpty() || !entryExists(journal)) ::unlink(nativePath(link).constData());
    }
}
