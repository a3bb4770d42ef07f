#pragma once
// Opening a file that a user's folder holds, only when it is a regular file.
// Anything else under the name is refused without being opened, never waited
// on: opening a FIFO for reading waits until some writer turns up (forever,
// in a folder nobody writes to), and a device may act on being opened. Used
// for every file the programs and the stand-ins open in folders users chose.

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kxv {

// openat(2) of path (relative to the folder open at dirFd, or AT_FDCWD)
// with flags (O_CLOEXEC is added, and 0666 for O_CREAT), when path names a
// regular file or, with O_CREAT, nothing yet. Returns the descriptor,
// blocking as usual, or -1 with errno: what openat(2) said, EISDIR for a
// folder, EINVAL for any other file that is not regular. With info, the
// opened file's status is left there (a caller need not ask again).
inline int openRegularFileAt(int dirFd, const char* path, int flags, struct stat* info = nullptr)
{
    if (!path) {
        errno = EINVAL;
        return -1;
    }
    auto refuse = [](const struct stat& st) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    };
    struct stat st;
    if (fstatat(dirFd, path, &st, 0) == 0 && !S_ISREG(st.st_mode)) return refuse(st);
    // The name may be replaced between the look and the open: the open does
    // not wait either, and what it opened is looked at again.
    const int fd = openat(dirFd, path, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return -1;
    if (fstat(fd, &st) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        return refuse(st);
    }
    // F_SETFL takes only the status flags (O_APPEND, O_NONBLOCK...), so the
    // flags the file was opened with need not be read back first.
    fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (info) *info = st;
    return fd;
}

// The same for a path of its own.
inline int openRegularFile(const char* path, int flags) { return openRegularFileAt(AT_FDCWD, path, flags); }

// The same as a stdio stream; mode as for fopen ("rb", "wb", "r+b", "ab").
inline std::FILE* fopenRegularFile(const char* path, const char* mode)
{
    if (!mode || !*mode) {
        errno = EINVAL;
        return nullptr;
    }
    const bool update = std::strchr(mode, '+') != nullptr;
    int flags = 0;
    switch (mode[0]) {
    case 'r': flags = update ? O_RDWR : O_RDONLY; break;
    case 'w': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
    }
    const int fd = openRegularFile(path, flags);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, mode);
    if (!file) close(fd);
    return file;
}

} // namespace kxv

#ifdef QT_CORE_LIB
#include <QFile>

namespace kxv {

// A QFile (named at construction) opened through openRegularFile: WriteOnly
// creates the file and, unless Append or ReadOnly is given, truncates it, as
// QFile::open does.
inline bool openRegularFile(QFile& file, QIODevice::OpenMode mode)
{
    int flags = O_RDONLY;
    if (mode & QIODevice::WriteOnly) {
        flags = ((mode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY) | O_CREAT;
        if (mode & QIODevice::Append)
            flags |= O_APPEND;
        else if (!(mode & QIODevice::ReadOnly) || (mode & QIODevice::Truncate))
            flags |= O_TRUNC;
    }
    const int fd = openRegularFile(QFile::encodeName(file.fileName()).constData(), flags);
    if (fd < 0) return false;
    if (file.open(fd, mode, QFileDevice::AutoCloseHandle)) return true;
    close(fd);
    return false;
}

} // namespace kxv
#endif
