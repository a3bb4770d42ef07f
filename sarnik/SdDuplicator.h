#pragma once
// Copies a storage card's whole disk into one image file, with progress and Abort.

#include <QObject>
#include <QString>

#include <functional>

class RawDrive;

// Driven by the main window on the GUI thread: it asks for the target file,
// then calls duplicateVolume, shows the top bar's progress from the progress
// signals, routes its Abort button to requestAbort and shows the message
// messageIndex gives for the outcome.
class SdDuplicator : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(SdDuplicator)

public:
    enum Outcome
    {
        Duplicated,
        DriveUnreadable, // no disk behind the volume, or a size no copy can count
        NotEnoughSpace,
        TargetNotCreated,
        ReadError, // a failed or short read, the last block too
        WriteError,
        Aborted,
        Busy // another copy is running (events are processed during one)
    };
    Q_ENUM(Outcome)

    static constexpr qint64 DefaultBlockBytes = 0x2000000; // 32 MiB

    explicit SdDuplicator(QObject* parent = nullptr);

    // Tests shrink the block; anything below 1 byte is taken as 1.
    void setBlockBytes(qint64 bytes);
    qint64 blockBytes() const { return m_blockBytes; }
    // Free bytes in a folder; QStorageInfo unless a test replaces it.
    void setFreeSpaceProbe(std::function<qint64(const QString& folder)> probe);

    // Opens the disk behind the card's volume (mount point or device node)
    // and copies it into folder/name (see imagePath).
    Outcome duplicateVolume(const QString& volume, const QString& folder, const QString& name);
    // Copies an open drive into folder/name; the drive is closed afterwards,
    // whatever the outcome. A partial image stays after an abort or an error.
    Outcome duplicate(RawDrive& drive, const QString& folder, const QString& name);

    bool abortRequested() const { return m_abortRequested; }
    bool busy() const { return m_busy; }

    // The main window's message for an outcome (-1: none) and its kind.
    static int messageIndex(Outcome outcome, int* kind);
    // folder/name with the name kept to one component inside folder, and
    // ".bin" added unless it already ends in ".bin" or ".dat"; empty when no
    // usable name is left.
    static QString imagePath(const QString& folder, const QString& name);

public slots:
    void requestAbort();

signals:
    // Top bar: switch to the progress page and start the progress with Abort.
    void progressStarted(int minimum, int maximum, const QString& format);
    void progressValue(int value);
    // Top bar: end the progress and return to the folder page.
    void progressEnded();

private:
    Outcome copy(RawDrive& drive, const QString& targetPath);

    qint64 m_blockBytes = DefaultBlockBytes;
    bool m_abortRequested = false;
    bool m_busy = false;
    std::function<qint64(const QString&)> m_freeSpace;
};
