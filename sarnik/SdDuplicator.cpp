#include "SdDuplicator.h"

#include "RawDrive.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <climits>
#include <memory>
#include <new>

SdDuplicator::SdDuplicator(QObject* parent) : QObject(parent)
{
    m_freeSpace = [](const QString& folder) { return QStorageInfo(folder).bytesAvailable(); };
}

void SdDuplicator::setBlockBytes(qint64 bytes)
{
    m_blockBytes = qMax<qint64>(bytes, 1);
}

void SdDuplicator::setFreeSpaceProbe(std::function<qint64(const QString&)> probe)
{
    if (probe) m_freeSpace = std::move(probe);
}

void SdDuplicator::requestAbort()
{
    m_abortRequested = true;
}

QString SdDuplicator::imagePath(const QString& folder, const QString& name)
{
    if (folder.isEmpty()) return {};
    // The name comes from a dialog: whatever it holds, it stays one file in
    // our folder, never a way up or across into another.
    QString file = name;
    file.replace(QLatin1Char('/'), QLatin1Char('_'));
    file.replace(QLatin1Char('\\'), QLatin1Char('_'));
    file.remove(QChar(0));
    file = file.trimmed();
    if (file.isEmpty() || file == QLatin1String(".") || file == QLatin1String("..")) return {};
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix != QLatin1String("bin") && suffix != QLatin1String("dat"))
        file += QStringLiteral(".bin");
    return QDir(folder).filePath(file);
}

int SdDuplicator::messageIndex(Outcome outcome, int* kind)
{
    int k = 1;
    int index = -1;
    switch (outcome) {
    case Duplicated:
        index = 20;
        k = 4;
        break;
    case DriveUnreadable:
    case ReadError:
        index = 18;
        break;
    // A write that fails after the space was checked is nearly always the
    // target filling up or a file system that cannot hold a file this large.
    case NotEnoughSpace:
    case WriteError:
        index = 17;
        break;
    case Aborted:
        index = 19;
        break;
    case TargetNotCreated:
    case Busy:
        k = 0;
        break;
    }
    if (kind) *kind = k;
    return index;
}

SdDuplicator::Outcome SdDuplicator::duplicateVolume(const QString& volume, const QString& folder,
                                                    const QString& name)
{
    if (m_busy) return Busy;
    DriveHandle drive;
    qint64 size = 0;
    if (openVolumeDisk(&drive, volume, &size) != 0) return DriveUnreadable;
    return duplicate(drive, folder, name);
}

SdDuplicator::Outcome SdDuplicator::duplicate(RawDrive& drive, const QString& folder,
                                              const QString& name)
{
    // Events run between blocks, so the user can start another copy from
    // inside this one; two copies of one card into one file would leave a
    // corrupt image behind a success message.
    if (m_busy) {
        drive.close();
        return Busy;
    }
    m_busy = true;
    const Outcome outcome = copy(drive, imagePath(folder, name));
    m_busy = false;
    drive.close();
    return outcome;
}

SdDuplicator::Outcome SdDuplicator::copy(RawDrive& drive, const QString& targetPath)
{
    const qint64 size = drive.size();
    const qint64 block = m_blockBytes;
    // The size is the device's word: a negative one, or one whose block count
    // the progress bar cannot hold, is no drive we can copy.
    if (size < 0 || size / block > INT_MAX) return DriveUnreadable;
    const int blocks = int(size / block);
    const qint64 remainder = size - qint64(blocks) * block;

    if (targetPath.isEmpty()) return TargetNotCreated;
    if (m_freeSpace(QFileInfo(targetPath).absolutePath()) < size) return NotEnoughSpace;

    // One buffer for the whole copy, no larger than the drive needs.
    const qint64 bufferBytes = qMax<qint64>(1, qMin(block, size));
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[size_t(bufferBytes)]);
    if (!buffer) return ReadError;

    // Truncated: an older, longer image must not keep its tail.
    QFile target(targetPath);
    if (!kxv::openRegularFile(target, QIODevice::WriteOnly | QIODevice::Truncate |
                                          QIODevice::Unbuffered))
        return TargetNotCreated;

    m_abortRequested = false;
    emit progressStarted(0, blocks, tr("Saving block %v of %m (%p%)"));

    Outcome outcome = Duplicated;
    // A block that comes back short is as much a failure as one that fails:
    // an image missing part of the card must never be reported as a copy.
    auto readAndWrite = [&](qint64 bytes) {
        qint64 got = 0;
        if (drive.readDriveBlock(buffer.get(), bytes, &got) != 0 || got != bytes) return ReadError;
        if (target.write(buffer.get(), bytes) != bytes) return WriteError;
        return Duplicated;
    };
    for (int i = 0; i < blocks; ++i) {
        outcome = readAndWrite(block);
        if (outcome != Duplicated) break;
        emit progressValue(i);
        QCoreApplication::processEvents();
        if (m_abortRequested) {
            outcome = Aborted;
            break;
        }
    }
    // The last part of the card counts like every other: a failed read of it
    // is a read error, not a quietly shorter image.
    if (outcome == Duplicated && remainder > 0) outcome = readAndWrite(remainder);

    emit progressEnded();
    target.close();
    if (outcome == Duplicated && target.error() != QFileDevice::NoError) outcome = WriteError;
    return outcome;
}
