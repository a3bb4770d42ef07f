#pragma once
// Read-only, sequential access to the whole disk behind a storage card's volume.

#include <QString>
#include <QtGlobal>

// A drive read from its start to its end in blocks; the SD-card duplication
// reads through this, so a test can hand it a plain file or a faulty drive.
class RawDrive
{
public:
    virtual ~RawDrive() = default;
    // Size in bytes as the drive reported it when it was opened.
    virtual qint64 size() const = 0;
    // Reads up to bytes into buffer: 0 with the count in bytesRead (fewer
    // only where the drive ends), -1 when the read failed.
    virtual int readDriveBlock(void* buffer, qint64 bytes, qint64* bytesRead) = 0;
    // Closes and empties the drive; closing an empty one does nothing.
    virtual void close() = 0;
};

// A block device (or, for tests and images, a plain file) opened read-only;
// empty when closed. Closes itself when it goes.
class DriveHandle final : public RawDrive
{
public:
    DriveHandle() = default;
    ~DriveHandle() override;
    DriveHandle(const DriveHandle&) = delete;
    DriveHandle& operator=(const DriveHandle&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    qint64 size() const override { return m_size; }
    int readDriveBlock(void* buffer, qint64 bytes, qint64* bytesRead) override;
    void close() override;

private:
    friend int openDrive(DriveHandle*, const QString&, qint64*);
    friend int openVolumeDisk(DriveHandle*, const QString&, qint64*);

    int m_fd = -1;
    qint64 m_size = 0;
};

// The whole disk a block device belongs to, as sysfs names it.
struct DiskNode
{
    QString path; // device node, empty when there is none
    quint32 major = 0;
    quint32 minor = 0;
};

// Opens the whole disk holding a volume for reading: volume is the card's
// device node or the folder its file system is mounted on. A folder that is
// no mount point of its own (an ejected card's folder, one automount never
// filled) is no card: the disk holding it is never taken. 0 with the disk
// open and its size in bytes; -1 with an empty handle and size 0.
int openVolumeDisk(DriveHandle* handle, const QString& volume, qint64* size);

// The whole disk openVolumeDisk takes for volume, by the mount table
// mountInfo (the text of /proc/self/mountinfo) and the sysfs under sysRoot,
// its node under devRoot: empty when volume is neither a block device nor
// the mount point of its own device.
DiskNode volumeDiskNode(const QString& volume, const QByteArray& mountInfo,
                        const QString& sysRoot, const QString& devRoot);

// Whether folder (a canonical path) is where the whole file system of device
// major:minor is mounted, as the mount table mountInfo (the text of
// /proc/self/mountinfo) lists it last: a folder inside a mount, or one a
// folder of another file system is bound to, is not.
bool isMountPointOf(const QByteArray& mountInfo, const QString& folder, quint32 major,
                    quint32 minor);
// Opens a block device or a plain file by path for reading; 0 or -1 as above.
int openDrive(DriveHandle* handle, const QString& path, qint64* size);
void closeDriveHandle(DriveHandle* handle);

// The disk of device major:minor under a sysfs root ("/sys"), with its node
// under devRoot ("/dev"): a partition's parent disk, a disk itself.
DiskNode wholeDiskNode(const QString& sysRoot, const QString& devRoot, quint32 major,
                       quint32 minor);
