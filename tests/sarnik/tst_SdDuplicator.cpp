// SD-card duplication from a file-backed "drive" with a small block: the image
// lands byte for byte, blocks and progress follow the block-size rule, and a
// failed or short read, a failed write, too little space and Abort all end as
// what they are, never as a copy.

#include "RawDrive.h"
#include "SdDuplicator.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <limits>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr qint64 kBlock = 1024 * 1024;

// A file read as a drive that can fail at one read, come back short at one,
// or claim to be larger than it is.
class TestDrive : public RawDrive
{
public:
    explicit TestDrive(const QString& path, qint64 sizeBonus = 0)
    {
        openDrive(&file, path, &reported);
        reported += sizeBonus;
    }
    qint64 size() const override { return reported; }
    int readDriveBlock(void* buffer, qint64 bytes, qint64* bytesRead) override
    {
        const int index = reads++;
        if (index == failAt) {
            *bytesRead = 0;
            return -1;
        }
        const int rc = file.readDriveBlock(buffer, bytes, bytesRead);
        if (index == shortAt) *bytesRead /= 2;
        return rc;
    }
    void close() override
    {
        closed = true;
        file.close();
    }

    DriveHandle file;
    qint64 reported = 0;
    int failAt = -1;
    int shortAt = -1;
    int reads = 0;
    bool closed = false;
};

QByteArray cardBytes(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    quint32 x = 12345;
    for (char& c : bytes) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    return bytes;
}

} // namespace

class tst_SdDuplicator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void copy_data();
    void copy();
    void refusedBeforeCopying_data();
    void refusedBeforeCopying();
    void failedWriteIsFailure();
    void secondCopyWhileRunningIsRefused();
    void imagePath_data();
    void imagePath();
    void volumeWithoutDisk();
    void folderThatIsNoMountPoint();
    void cardOnLoopDevice();

private:
    QString writeCard(qint64 size)
    {
        m_card = cardBytes(size);
        const QString path = m_dir->filePath("card.raw");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(m_card) != m_card.size()) return {};
        return path;
    }
    QByteArray image() const
    {
        QFile f(m_dir->filePath("copy.bin"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_card;
};

void tst_SdDuplicator::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_SdDuplicator::copy_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("sizeBonus"); // reported size beyond the file's
    QTest::addColumn<int>("failAt");       // read that fails
    QTest::addColumn<int>("shortAt");      // read that comes back half
    QTest::addColumn<int>("abortAt");      // progress value at which Abort is pressed
    QTest::addColumn<qint64>("freeDelta"); // free space minus the drive's size
    QTest::addColumn<SdDuplicator::Outcome>("outcome");
    QTest::addColumn<int>("message");
    QTest::addColumn<qint64>("imageBytes"); // leading card bytes in the image, -1 none
    QTest::addColumn<QList<int>>("values"); // progress values shown
    QTest::addColumn<int>("reads");

    using D = SdDuplicator;
    const qint64 B = kBlock;
    QTest::newRow("three blocks and a remainder")
        << 3 * B + 4096 << 0LL << -1 << -1 << -1 << 0LL << D::Duplicated << 20 << 3 * B + 4096
        << QList<int>{0, 1, 2} << 4;
    QTest::newRow("smaller than a block: the remainder alone")
        << B / 2 + 7 << 0LL << -1 << -1 << -1 << 0LL << D::Duplicated << 20 << B / 2 + 7
        << QList<int>{} << 1;
    QTest::newRow("exactly two blocks: no remainder read")
        << 2 * B << 0LL << -1 << -1 << -1 << 0LL << D::Duplicated << 20 << 2 * B << QList<int>{0, 1}
        << 2;
    QTest::newRow("exactly enough space") << B + 1 << 0LL << -1 << -1 << -1 << 0LL << D::Duplicated
                                          << 20 << B + 1 << QList<int>{0} << 2;
    QTest::newRow("one byte short of space")
        << B + 1 << 0LL << -1 << -1 << -1 << -1LL << D::NotEnoughSpace << 17 << -1LL << QList<int>{}
        << 0;
    QTest::newRow("read error in the middle keeps the blocks before")
        << 4 * B << 0LL << 2 << -1 << -1 << 0LL << D::ReadError << 18 << 2 * B << QList<int>{0, 1}
        << 3;
    QTest::newRow("short block is a read error")
        << 4 * B << 0LL << -1 << 1 << -1 << 0LL << D::ReadError << 18 << B << QList<int>{0} << 2;
    QTest::newRow("failed read of the remainder is a read error")
        << 2 * B + 5000 << 0LL << 2 << -1 << -1 << 0LL << D::ReadError << 18 << 2 * B
        << QList<int>{0, 1} << 3;
    QTest::newRow("drive ends before its reported size")
        << 2 * B + 5000 << 1000LL << -1 << -1 << -1 << 0LL << D::ReadError << 18 << 2 * B
        << QList<int>{0, 1} << 3;
    QTest::newRow("abort in the middle stops after the block shown")
        << 4 * B + 100 << 0LL << -1 << -1 << 1 << 0LL << D::Aborted << 19 << 2 * B
        << QList<int>{0, 1} << 2;
    QTest::newRow("abort at the last block skips the remainder")
        << 2 * B + 100 << 0LL << -1 << -1 << 1 << 0LL << D::Aborted << 19 << 2 * B
        << QList<int>{0, 1} << 2;
}

void tst_SdDuplicator::copy()
{
    QFETCH(qint64, size);
    QFETCH(qint64, sizeBonus);
    QFETCH(int, failAt);
    QFETCH(int, shortAt);
    QFETCH(int, abortAt);
    QFETCH(qint64, freeDelta);
    QFETCH(SdDuplicator::Outcome, outcome);
    QFETCH(int, message);
    QFETCH(qint64, imageBytes);
    QFETCH(QList<int>, values);
    QFETCH(int, reads);

    TestDrive drive(writeCard(size), sizeBonus);
    QCOMPARE(drive.size(), size + sizeBonus);
    drive.failAt = failAt;
    drive.shortAt = shortAt;

    SdDuplicator dup;
    dup.setBlockBytes(kBlock);
    dup.setFreeSpaceProbe([&](const QString& folder) {
        return folder == m_dir->path() ? drive.size() + freeDelta : -1;
    });
    QSignalSpy started(&dup, &SdDuplicator::progressStarted);
    QSignalSpy ended(&dup, &SdDuplicator::progressEnded);
    QList<int> shown;
    connect(&dup, &SdDuplicator::progressValue, this, [&](int v) {
        shown << v;
        if (v == abortAt) dup.requestAbort();
    });

    QCOMPARE(dup.duplicate(drive, m_dir->path(), "copy.bin"), outcome);
    int kind = -1;
    QCOMPARE(SdDuplicator::messageIndex(outcome, &kind), message);
    QCOMPARE(kind, outcome == SdDuplicator::Duplicated ? 4 : 1);

    QVERIFY(drive.closed);
    QCOMPARE(drive.reads, reads);
    QCOMPARE(shown, values);
    QCOMPARE(ended.size(), started.size());
    if (imageBytes < 0) {
        QCOMPARE(started.size(), 0);
        QVERIFY(!QFile::exists(m_dir->filePath("copy.bin")));
        return;
    }
    QCOMPARE(started.size(), 1);
    QCOMPARE(started[0][0].toInt(), 0);
    QCOMPARE(started[0][1].toLongLong(), (size + sizeBonus) / kBlock);
    QCOMPARE(started[0][2].toString(), QString("Saving block %v of %m (%p%)"));
    const QByteArray written = image();
    QCOMPARE(written.size(), int(imageBytes));
    QVERIFY(written == m_card.left(int(imageBytes)));
}

// Nothing is read and no progress shown when the copy cannot start; an older
// image under the chosen name is replaced as a whole once it does.
void tst_SdDuplicator::refusedBeforeCopying_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("sizeBonus");
    QTest::addColumn<qint64>("block");
    QTest::addColumn<SdDuplicator::Outcome>("outcome");
    QTest::addColumn<int>("message");
    QTest::newRow("folder missing")
        << "missing"
        << "copy.bin" << 0LL << kBlock << SdDuplicator::TargetNotCreated << -1;
    QTest::newRow("no usable name")
        << ""
        << ".." << 0LL << kBlock << SdDuplicator::TargetNotCreated << -1;
    QTest::newRow("more blocks than progress can count")
        << ""
        << "copy.bin" << (qint64(1) << 40) << 1LL << SdDuplicator::DriveUnreadable << 18;
    QTest::newRow("longer old image is replaced")
        << ""
        << "copy.bin" << 0LL << kBlock << SdDuplicator::Duplicated << 20;
}

void tst_SdDuplicator::refusedBeforeCopying()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(qint64, sizeBonus);
    QFETCH(qint64, block);
    QFETCH(SdDuplicator::Outcome, outcome);
    QFETCH(int, message);

    {
        QFile old(m_dir->filePath("copy.bin"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(int(4 * kBlock), 'x'));
    }
    TestDrive drive(writeCard(kBlock + 10), sizeBonus);
    SdDuplicator dup;
    dup.setBlockBytes(block);
    dup.setFreeSpaceProbe([](const QString&) { return std::numeric_limits<qint64>::max(); });
    QSignalSpy started(&dup, &SdDuplicator::progressStarted);
    const QString target = folder.isEmpty() ? m_dir->path() : m_dir->filePath(folder);

    QCOMPARE(dup.duplicate(drive, target, name), outcome);
    QCOMPARE(SdDuplicator::messageIndex(outcome, nullptr), message);
    QVERIFY(drive.closed);
    if (outcome == SdDuplicator::Duplicated) {
        QCOMPARE(image(), m_card);
        return;
    }
    QCOMPARE(drive.reads, 0);
    QCOMPARE(started.size(), 0);
    QCOMPARE(image().size(), int(4 * kBlock));
}

// A target that cannot take the whole card (here a file-size limit, as a
// FAT-formatted disk has) ends as a write error.
void tst_SdDuplicator::failedWriteIsFailure()
{
    TestDrive drive(writeCard(3 * kBlock));
    SdDuplicator dup;
    dup.setBlockBytes(kBlock);
    dup.setFreeSpaceProbe([](const QString&) { return std::numeric_limits<qint64>::max(); });

    struct rlimit saved = {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = rlim_t(kBlock + kBlock / 2);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const SdDuplicator::Outcome outcome = dup.duplicate(drive, m_dir->path(), "copy.bin");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(outcome, SdDuplicator::WriteError);
    QCOMPARE(SdDuplicator::messageIndex(outcome, nullptr), 17);
    QVERIFY(drive.closed);
    QCOMPARE(drive.reads, 2);
}

// Events run between blocks: a second copy started from one of them is
// refused, and the first still lands whole.
void tst_SdDuplicator::secondCopyWhileRunningIsRefused()
{
    TestDrive drive(writeCard(3 * kBlock));
    TestDrive second(m_dir->filePath("card.raw"));
    SdDuplicator dup;
    dup.setBlockBytes(kBlock);
    dup.setFreeSpaceProbe([](const QString&) { return std::numeric_limits<qint64>::max(); });
    QList<SdDuplicator::Outcome> nested;
    connect(&dup, &SdDuplicator::progressValue, this, [&](int value) {
        QVERIFY(dup.busy());
        if (value == 1) nested << dup.duplicate(second, m_dir->path(), "copy.bin");
    });
    QCOMPARE(dup.duplicate(drive, m_dir->path(), "copy.bin"), SdDuplicator::Duplicated);
    QCOMPARE(nested, QList<SdDuplicator::Outcome>{SdDuplicator::Busy});
    QCOMPARE(SdDuplicator::messageIndex(SdDuplicator::Busy, nullptr), -1);
    QCOMPARE(second.reads, 0);
    QVERIFY(second.closed);
    QVERIFY(!dup.busy());
    QCOMPARE(image(), m_card);
}

void tst_SdDuplicator::imagePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file"); // inside the folder; empty: no path
    QTest::newRow("bin kept") << "card.bin"
                              << "card.bin";
    QTest::newRow("dat kept, any case") << "Card 7.DAT"
                                        << "Card 7.DAT";
    QTest::newRow("no suffix gets bin") << "card"
                                        << "card.bin";
    QTest::newRow("other suffix gets bin") << "card.img"
                                           << "card.img.bin";
    QTest::newRow("way up stays in the folder") << "../../etc/passwd"
                                                << ".._.._etc_passwd.bin";
    QTest::newRow("absolute name stays in the folder") << "/tmp/card.dat"
                                                       << "_tmp_card.dat";
    QTest::newRow("backslashes too") << "..\\card.bin"
                                     << ".._card.bin";
    QTest::newRow("dot dot") << ".."
                             << "";
    QTest::newRow("dot") << "."
                         << "";
    QTest::newRow("blank") << "  "
                           << "";
}

void tst_SdDuplicator::imagePath()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    const QString path = SdDuplicator::imagePath("/data/cards", name);
    QCOMPARE(path, file.isEmpty() ? QString() : "/data/cards/" + file);
    QVERIFY(SdDuplicator::imagePath(QString(), "card.bin").isEmpty());
}

// Only ever a path with no disk behind it: a real volume would be read.
void tst_SdDuplicator::volumeWithoutDisk()
{
    SdDuplicator dup;
    QSignalSpy started(&dup, &SdDuplicator::progressStarted);
    QCOMPARE(dup.duplicateVolume(m_dir->filePath("no-such-card"), m_dir->path(), "copy.bin"),
             SdDuplicator::DriveUnreadable);
    QCOMPARE(started.size(), 0);
    QVERIFY(!QFile::exists(m_dir->filePath("copy.bin")));
}

// A card's folder that nothing is mounted on (the card ejected, automount
// failed) lies on the disk that holds it: that disk is no card, and nothing
// is read or written. (Should the folder be taken, the copy stops at the
// free space, which this test makes too small for any disk.)
void tst_SdDuplicator::folderThatIsNoMountPoint()
{
    const QString folder = m_dir->filePath("KXV-CARD-602");
    QVERIFY(QDir().mkpath(folder));
    SdDuplicator dup;
    dup.setFreeSpaceProbe([](const QString&) { return qint64(0); });
    QSignalSpy started(&dup, &SdDuplicator::progressStarted);
    const SdDuplicator::Outcome outcome = dup.duplicateVolume(folder, m_dir->path(), "copy.bin");
    QCOMPARE(outcome, SdDuplicator::DriveUnreadable);
    int kind = 0;
    QCOMPARE(SdDuplicator::messageIndex(outcome, &kind), 18);
    QCOMPARE(started.size(), 0);
    QVERIFY(!QFile::exists(m_dir->filePath("copy.bin")));
}

namespace {

// Runs a system tool; its error output in *error when it fails.
bool runTool(const QString& tool, const QStringList& arguments, QString* output = nullptr,
             QString* error = nullptr)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        if (error) *error = tool + " did not finish";
        return false;
    }
    if (output) *output = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    if (error) *error = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A loop device attached to a file, and a mount on it, both undone when it goes.
struct LoopMount
{
    QString device, mountPoint;
    ~LoopMount()
    {
        if (!mountPoint.isEmpty()) runTool("umount", {mountPoint});
        if (!device.isEmpty()) runTool("losetup", {"--detach", device});
    }
};

} // namespace

// The card on a real block device: a small file system image on a loop
// device, mounted read-only as the card's volume. The copy goes from the
// mount point through sysfs to /dev/<disk> and must give the image back byte
// for byte.
void tst_SdDuplicator::cardOnLoopDevice()
{
    if (::geteuid() != 0) QSKIP("attaching a loop device and mounting it needs root");
    for (const char* tool : {"losetup", "mkfs.ext2", "mount", "umount"})
        if (QStandardPaths::findExecutable(tool).isEmpty() &&
            QStandardPaths::findExecutable(tool, {"/sbin", "/usr/sbin"}).isEmpty())
            QSKIP(qPrintable(QString("no %1 on this machine").arg(tool)));

    // 4 MiB of a known pattern, then a file system with one file over it:
    // what the file system leaves unused still carries the pattern.
    const QString imagePath = m_dir->filePath("card.img");
    QVERIFY(!writeCard(4 * kBlock).isEmpty());
    QVERIFY(QFile::rename(m_dir->filePath("card.raw"), imagePath));
    const QString content = m_dir->filePath("content");
    QVERIFY(QDir().mkpath(content + "/DCIM"));
    {
        QFile clip(content + "/DCIM/clip.txt");
        QVERIFY(clip.open(QIODevice::WriteOnly));
        clip.write("frames");
    }
    QString error;
    QVERIFY2(runTool("mkfs.ext2", {"-q", "-F", "-d", content, imagePath}, nullptr, &error),
             qPrintable(error));
    QFile imageFile(imagePath);
    QVERIFY(imageFile.open(QIODevice::ReadOnly));
    const QByteArray image = imageFile.readAll();
    imageFile.close();
    QCOMPARE(image.size(), int(4 * kBlock));

    LoopMount loop;
    if (!runTool("losetup", {"--find", "--show", "--read-only", imagePath}, &loop.device, &error))
        QSKIP(qPrintable("loop devices are not available here: " + error));
    const QString mountPoint = m_dir->filePath("card");
    QVERIFY(QDir().mkpath(mountPoint));
    if (!runTool("mount", {"-o", "ro", "-t", "ext2", loop.device, mountPoint}, nullptr, &error))
        QSKIP(qPrintable("mounting is not allowed here: " + error));
    loop.mountPoint = mountPoint;
    QVERIFY(QFile::exists(mountPoint + "/DCIM/clip.txt"));

    // The disk under the volume is the loop device itself; a folder on the
    // card is not its volume.
    DriveHandle disk;
    qint64 size = 0;
    QCOMPARE(openVolumeDisk(&disk, mountPoint, &size), 0);
    QCOMPARE(size, qint64(image.size()));
    disk.close();
    QCOMPARE(openVolumeDisk(&disk, mountPoint + "/DCIM", &size), -1);

    SdDuplicator dup;
    dup.setBlockBytes(kBlock + 4096); // the last block comes out short
    QSignalSpy ended(&dup, &SdDuplicator::progressEnded);
    QCOMPARE(dup.duplicateVolume(mountPoint, m_dir->path(), "copy"), SdDuplicator::Duplicated);
    QCOMPARE(ended.size(), 1);
    QVERIFY(this->image() == image);
}

QTEST_MAIN(tst_SdDuplicator)
#include "tst_SdDuplicator.moc"
