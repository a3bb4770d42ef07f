#include "RawDrive.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// One read() at most this large: the kernel caps a single read near 2 GiB.
constexpr qint64 kMaxReadBytes = qint64(1) << 30;

bool readDevNumbers(const QString& devFile, quint32* major, quint32* minor)
{
    QFile f(devFile);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QList<QByteArray> parts = f.read(64).trimmed().split(':');
    if (parts.size() != 2) return false;
    bool okMajor = false, okMinor = false;
    *major = parts[0].toUInt(&okMajor);
    *minor = parts[1].toUInt(&okMinor);
    return okMajor && okMinor;
}

// Opens path read-only and finds its size; a block device asks the kernel,
// a plain file its length. Anything else is no drive.
int openAndMeasure(const QString& path, int* fdOut, qint64* sizeOut, struct stat* st)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    qint64 size = -1;
    if (::fstat(fd, st) == 0) {
        if (S_ISBLK(st->st_mode)) {
            uint64_t bytes = 0;
            // The size comes from the device: one no signed 64-bit count can
            // hold is refused rather than wrapped.
            if (::ioctl(fd, BLKGETSIZE64, &bytes) == 0 && bytes <= uint64_t(INT64_MAX))
                size = qint64(bytes);
        } else if (S_ISREG(st->st_mode)) {
            size = qint64(st->st_size);
        }
    }
    if (size < 0) {
        ::close(fd);
        return -1;
    }
    // The copy reads the drive once from start to end.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    *fdOut = fd;
    *sizeOut = size;
    return 0;
}

// The table writes blanks, tabs, line ends and backslashes of a path as octal.
QByteArray unescapeMountField(const QByteArray& field)
{
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                out += char(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

} // namespace

DriveHandle::~DriveHandle()
{
    close();
}

int DriveHandle::readDriveBlock(void* buffer, qint64 bytes, qint64* bytesRead)
{
    if (bytesRead) *bytesRead = 0;
    if (m_fd < 0 || !buffer || bytes < 0 || !bytesRead) return -1;
    char* target = static_cast<char*>(buffer);
    qint64 done = 0;
    // A block device delivers whole requests; a read that stops early is
    // continued, and only the end of the drive (0) stops it.
    while (done < bytes) {
        const ssize_t n = ::read(m_fd, target + done, size_t(qMin(bytes - done, kMaxReadBytes)));
        if (n < 0) {
            if (errno == EINTR) continue;
            *bytesRead = done;
            return -1;
        }
        if (n == 0) break;
        done += n;
    }
    *bytesRead = done;
    return 0;
}

void DriveHandle::close()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_size = 0;
}

void closeDriveHandle(DriveHandle* handle)
{
    if (handle) handle->close();
}

int openDrive(DriveHandle* handle, const QString& path, qint64* size)
{
    if (size) *size = 0;
    if (!handle) return -1;
    handle->close();
    struct stat st = {};
    int fd = -1;
    qint64 bytes = 0;
    if (path.isEmpty() || openAndMeasure(path, &fd, &bytes, &st) != 0) return -1;
    handle->m_fd = fd;
    handle->m_size = bytes;
    if (size) *size = bytes;
    return 0;
}

int openVolumeDisk(DriveHandle* handle, const QString& volume, qint64* size)
{
    if (size) *size = 0;
    if (!handle) return -1;
    handle->close();
    if (volume.isEmpty()) return -1;

    QByteArray mountInfo;
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (table.open(QIODevice::ReadOnly)) mountInfo = table.readAll();
    const DiskNode disk =
        volumeDiskNode(volume, mountInfo, QStringLiteral("/sys"), QStringLiteral("/dev"));
    if (disk.path.isEmpty()) return -1;

    int fd = -1;
    qint64 bytes = 0;
    struct stat nodeStat = {};
    if (openAndMeasure(disk.path, &fd, &bytes, &nodeStat) != 0) return -1;
    // The node must be the disk sysfs named, not whatever took its name in /dev.
    if (!S_ISBLK(nodeStat.st_mode) || nodeStat.st_rdev != ::makedev(disk.major, disk.minor)) {
        ::close(fd);
        return -1;
    }
    handle->m_fd = fd;
    handle->m_size = bytes;
    if (size) *size = bytes;
    return 0;
}

DiskNode volumeDiskNode(const QString& volume, const QByteArray& mountInfo,
                        const QString& sysRoot, const QString& devRoot)
{
    // The volume is a file system on a partition (or on the whole card); the
    // copy wants the disk under it, partition table and all.
    struct stat st = {};
    if (volume.isEmpty() || ::stat(QFile::encodeName(volume).constData(), &st) != 0) return {};
    if (!S_ISBLK(st.st_mode) &&
        !isMountPointOf(mountInfo, QFileInfo(volume).canonicalFilePath(), ::major(st.st_dev),
                        ::minor(st.st_dev)))
        return {};
    const dev_t dev = S_ISBLK(st.st_mode) ? st.st_rdev : st.st_dev;
    return wholeDiskNode(sysRoot, devRoot, ::major(dev), ::minor(dev));
}

DiskNode wholeDiskNode(const QString& sysRoot, const QString& devRoot, quint32 major, quint32 minor)
{
    const QString link = QStringLiteral("%1/dev/block/%2:%3").arg(sysRoot).arg(major).arg(minor);
    QString disk = QFileInfo(link).canonicalFilePath();
    if (disk.isEmpty()) return {};
    if (QFileInfo::exists(disk + QStringLiteral("/partition")))
        disk = QFileInfo(disk).absolutePath();

    DiskNode node;
    if (!readDevNumbers(disk + QStringLiteral("/dev"), &node.major, &node.minor)) return {};
    QString name = QFileInfo(disk).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return {};
    // sysfs writes a '/' of the device's node name as '!' (cciss!c0d0).
    name.replace(QLatin1Char('!'), QLatin1Char('/'));
    if (name.split(QLatin1Char('/')).contains(QStringLiteral(".."))) return {};
    node.path = devRoot + QLatin1Char('/') + name;
    return node;
}

bool isMountPointOf(const QByteArray& mountInfo, const QString& folder, quint32 major,
                    quint32 minor)
{
    if (folder.isEmpty()) return false;
    const QByteArray wanted = QFile::encodeName(folder);
    bool match = false;
    // "id parent major:minor root mount-point options ..."; a later mount on
    // the same point hides the earlier ones.
    for (const QByteArray& line : mountInfo.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5 || unescapeMountField(fields[4]) != wanted) continue;
        const QList<QByteArray> numbers = fields[2].split(':');
        bool okMajor = false, okMinor = false;
        const uint lineMajor = numbers.value(0).toUInt(&okMajor);
        const uint lineMinor = numbers.value(1).toUInt(&okMinor);
        match = okMajor && okMinor && numbers.size() == 2 && lineMajor == major &&
                lineMinor == minor && fields[3] == "/";
    }
    return match;
}
