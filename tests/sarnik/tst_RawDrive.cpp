// Raw drive access on files (a real disk needs root and hardware): the disk
// behind a partition as sysfs shows it, reading to the end, refusing what is
// no drive.

#include "RawDrive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// Runs the raw drive functions on ordinary files and made-up system tables. initTestCase builds a
// small sysfs tree once, and wholeDiskNode is then asked to get from device numbers to the node of
// the whole disk. Opening and block reads use files in the same temporary folder, and
// isMountPointOf gets its mount table as text. The last test joins both lookups in volumeDiskNode,
// with a table and a second sysfs tree written around the real device numbers of a folder.
class tst_RawDrive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeDiskNode_data();
    void wholeDiskNode();
    void readsPlainFileToItsEnd();
    void refusesWhatIsNoDrive_data();
    void refusesWhatIsNoDrive();
    void mountPoint_data();
    void mountPoint();
    void volumeDiskOnlyAtItsOwnMountPoint_data();
    void volumeDiskOnlyAtItsOwnMountPoint();

private:
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        // Creates the parent folders first, since opening a file for writing does not create them.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir m_dir;
};

// A small sysfs: an SD disk with two partitions, a card reader's disk with
// one, a disk whose node lives in a subfolder, and a device without numbers.
void tst_RawDrive::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString sys = m_dir.filePath("sys");
    struct Dev
    {
        const char* path;
        const char* numbers;
        bool partition;
    };
    // Nesting ties a partition to its disk: sdb2 lies inside sdb, so the parent folder of a
    // partition is the disk's.
    const Dev devices[] = {
        {"devices/pci0/host0/block/sdb", "8:16", false},
        {"devices/pci0/host0/block/sdb/sdb1", "8:17", true},
        {"devices/pci0/host0/block/sdb/sdb2", "8:18", true},
        {"devices/mmc0/block/mmcblk0", "179:0", false},
        {"devices/mmc0/block/mmcblk0/mmcblk0p1", "179:1", true},
        {"devices/raid/block/cciss!c0d0", "104:0", false},
        {"devices/virtual/block/broken", nullptr, false},
    };
    QDir().mkpath(sys + "/dev/block");
    for (const Dev& d : devices) {
        const QString dir = sys + "/" + d.path;
        QDir().mkpath(dir);
        // The device without numbers still gets a link, named 7:99, but no dev file. Its lookup
        // thus finds a folder and must fail on what is missing inside, unlike an unknown device,
        // which has no link.
        const QString numbers = d.numbers ? QString(d.numbers) : QString("7:99");
        if (d.numbers) writeFile(dir + "/dev", QByteArray(d.numbers) + "\n");
        if (d.partition) writeFile(dir + "/partition", "1\n");
        // The target is relative to the link's own folder: two levels up from sys/dev/block is
        // sys.
        QVERIFY(QFile::link("../../" + QString(d.path), sys + "/dev/block/" + numbers));
    }
}

void tst_RawDrive::wholeDiskNode_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("node");
    QTest::addColumn<int>("diskMajor");
    QTest::addColumn<int>("diskMinor");
    // 8:18 links to sdb/sdb2, which has a partition file; the folder above it, sdb, holds 8:16.
    QTest::newRow("partition gives its disk") << 8 << 18 << "/dev/sdb" << 8 << 16;
    QTest::newRow("disk gives itself") << 8 << 16 << "/dev/sdb" << 8 << 16;
    QTest::newRow("card reader partition") << 179 << 1 << "/dev/mmcblk0" << 179 << 0;
    // sysfs writes "!" where the device name has a slash, so cciss!c0d0 must become cciss/c0d0.
    QTest::newRow("node in a subfolder") << 104 << 0 << "/dev/cciss/c0d0" << 104 << 0;
    QTest::newRow("unknown device") << 0 << 45 << "" << 0 << 0;
    QTest::newRow("device without numbers") << 7 << 99 << "" << 0 << 0;
}

void tst_RawDrive::wholeDiskNode()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, node);
    QFETCH(int, diskMajor);
    QFETCH(int, diskMinor);
    // The leading :: is needed because the test method of the same name hides the free function.
    const DiskNode disk = ::wholeDiskNode(m_dir.filePath("sys"), "/dev", major, minor);
    QCOMPARE(disk.path, node);
    if (node.isEmpty()) return;
    QCOMPARE(int(disk.major), diskMajor);
    QCOMPARE(int(disk.minor), diskMinor);
}

void tst_RawDrive::readsPlainFileToItsEnd()
{
    QByteArray bytes(10000, Qt::Uninitialized);
    // i * 31 alone repeats every 256 bytes, so all full blocks would look alike. i / 256 shifts
    // the pattern: byte 0 is 0 and byte 4096 is 16, so a repeated or swapped block shows.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31 + i / 256);
    const QString path = m_dir.filePath("image.bin");
    writeFile(path, bytes);

    DriveHandle drive;
    qint64 size = -1;
    QCOMPARE(openDrive(&drive, path, &size), 0);
    QVERIFY(drive.isOpen());
    QCOMPARE(size, qint64(10000));
    QCOMPARE(drive.size(), qint64(10000));

    QByteArray back;
    QByteArray block(4096, 0);
    // 4096 + 4096 + 1808 = 10000. The fourth read returns 0 bytes with result 0: reaching the end
    // is no error.
    const qint64 expected[] = {4096, 4096, 1808, 0};
    for (qint64 want : expected) {
        qint64 got = -1;
        QCOMPARE(drive.readDriveBlock(block.data(), block.size(), &got), 0);
        QCOMPARE(got, want);
        // Only the first got bytes belong to this read; after the short third one the rest of
        // block is not file data.
        back += block.left(int(got));
    }
    QCOMPARE(back, bytes);

    closeDriveHandle(&drive);
    QVERIFY(!drive.isOpen());
    QCOMPARE(drive.size(), qint64(0));
    qint64 got = -1;
    // A closed handle answers -1, which tells it apart from the end of the file, where the result
    // is 0; got is 0 in both cases.
    QCOMPARE(drive.readDriveBlock(block.data(), block.size(), &got), -1);
    QCOMPARE(got, qint64(0));
}

void tst_RawDrive::refusesWhatIsNoDrive_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("asVolume");
    QTest::newRow("missing file") << "missing.bin" << false;
    QTest::newRow("folder") << "sys" << false;
    QTest::newRow("empty path") << "" << false;
    QTest::newRow("missing volume") << "no-such-mount" << true;
    // The folder exists but nothing is mounted on it, so openVolumeDisk must not fall back to the
    // disk it lies on.
    QTest::newRow("folder that is no mount point") << "sys" << true;
    QTest::newRow("empty volume") << "" << true;
}

void tst_RawDrive::refusesWhatIsNoDrive()
{
    QFETCH(QString, path);
    QFETCH(bool, asVolume);
    // An empty path is passed on as it is, because filePath("") would give the temporary folder
    // itself.
    const QString full = path.isEmpty() ? path : m_dir.filePath(path);
    DriveHandle drive;
    // A handle that was open before is emptied by a failed open.
    writeFile(m_dir.filePath("open.bin"), "abc");
    QCOMPARE(openDrive(&drive, m_dir.filePath("open.bin"), nullptr), 0);
    // Starts at -1 so that the 0 expected below must come from the failed open.
    qint64 size = -1;
    const int rc = asVolume ? openVolumeDisk(&drive, full, &size) : openDrive(&drive, full, &size);
    QCOMPARE(rc, -1);
    QVERIFY(!drive.isOpen());
    QCOMPARE(size, qint64(0));
}

void tst_RawDrive::mountPoint_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("mounted");
    QTest::newRow("the card's mount point") << "/media/KXV-CARD-602" << 179 << 1 << true;
    QTest::newRow("a blank in its name") << "/media/SD CARD" << 8 << 17 << true;
    QTest::newRow("the root file system") << "/" << 254 << 0 << true;
    // The numbers fit the file system the folder lies on, but no table line names the folder as a
    // mount point.
    QTest::newRow("a folder on the root file system") << "/media/KXV-CARD-700" << 254 << 0 << false;
    QTest::newRow("a folder on the card") << "/media/KXV-CARD-602/DCIM" << 179 << 1 << false;
    // The line for this folder has /srv/data as its root instead of /, so it shows only a part of
    // the file system.
    QTest::newRow("a folder bound there from the root") << "/media/bound" << 254 << 0 << false;
    QTest::newRow("another device's mount point") << "/media/KXV-CARD-602" << 8 << 17 << false;
    // Two lines name this folder; the later one, 8:17, covers 179:1, so the earlier device no
    // longer counts.
    QTest::newRow("mounted over by another disk") << "/media/stacked" << 179 << 1 << false;
    QTest::newRow("no folder") << "" << 254 << 0 << false;
}

void tst_RawDrive::mountPoint()
{
    QFETCH(QString, folder);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(bool, mounted);
    // In each line the third field is the device's numbers, the fourth the root inside its file
    // system and the fifth the mount point. A blank in a path is written \040, while the folder
    // asked for has a plain blank.
    const QByteArray table =
        "22 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "30 22 0:5 / /dev rw,nosuid shared:2 - devtmpfs udev rw\n"
        "41 22 179:1 / /media/KXV-CARD-602 rw,nosuid shared:20 - vfat /dev/mmcblk0p1 rw\n"
        "42 22 8:17 / /media/SD\\040CARD rw shared:21 - exfat /dev/sdb1 rw\n"
        "43 22 254:0 /srv/data /media/bound rw shared:1 - ext4 /dev/vda rw\n"
        "44 22 179:1 / /media/stacked rw shared:22 - vfat /dev/mmcblk0p1 rw\n"
        "45 44 8:17 / /media/stacked rw shared:23 - exfat /dev/sdb1 rw\n";
    QCOMPARE(isMountPointOf(table, folder, quint32(major), quint32(minor)), mounted);
}

// A card's folder gives the disk under it only where the folder is the mount
// point of that disk's own file system; a folder that merely lies on a disk
// (an ejected card's folder) never gives that disk. The folder is a real one
// in the test's folder; the mount table and sysfs describe its device, so no
// mount and no device are needed.
void tst_RawDrive::volumeDiskOnlyAtItsOwnMountPoint_data()
{
    QTest::addColumn<QString>("line"); // %1: the folder, %2: its device's numbers
    QTest::addColumn<bool>("found");
    QTest::newRow("mounted there") << "41 22 %2 / %1 rw shared:20 - vfat /dev/vdz1 rw" << true;
    QTest::newRow("no mount there") << "" << false;
    QTest::newRow("a folder of the disk bound there")
        << "41 22 %2 /DCIM %1 rw shared:20 - vfat /dev/vdz1 rw" << false;
    QTest::newRow("another device mounted there")
        << "41 22 179:77 / %1 rw shared:20 - vfat /dev/mmcblk9p1 rw" << false;
}

void tst_RawDrive::volumeDiskOnlyAtItsOwnMountPoint()
{
    QFETCH(QString, line);
    QFETCH(bool, found);
    const QString folder = m_dir.filePath("KXV-CARD-602");
    QVERIFY(QDir().mkpath(folder));
    struct stat st = {};
    // The folder's device depends on the machine running the test, so its numbers are read here
    // and put into both the mount table and the sysfs tree.
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
    const QString numbers = QStringLiteral("%1:%2").arg(major(st.st_dev)).arg(minor(st.st_dev));

    // A sysfs in which the folder's device is a partition of disk "vdz".
    const QString sys = m_dir.filePath("volume-sys");
    const QString disk = sys + "/devices/virtual/block/vdz";
    const QString part = disk + "/vdz1";
    QDir().mkpath(part);
    QDir().mkpath(sys + "/dev/block");
    writeFile(disk + "/dev", "250:0\n");
    writeFile(part + "/dev", numbers.toLatin1() + "\n");
    writeFile(part + "/partition", "1\n");
    // The rows share m_dir, and QFile::link fails if the link from the row before is still there.
    QFile::remove(sys + "/dev/block/" + numbers);
    QVERIFY(QFile::link("../../devices/virtual/block/vdz/vdz1", sys + "/dev/block/" + numbers));

    // A mount table holds resolved paths, whereas the temporary folder may be reached through a
    // symbolic link.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    QByteArray table = "22 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n";
    // Both values are filled in by one arg call, so a % sign in the path is not taken for a
    // placeholder. Without a line, only the root file system is in the table.
    if (!line.isEmpty())
        table += line.arg(QString(canonical).replace(" ", "\\040"), numbers).toUtf8() + "\n";
    const DiskNode node = volumeDiskNode(folder, table, sys, "/dev");
    QCOMPARE(node.path, found ? QStringLiteral("/dev/vdz") : QString());
    // 250 comes from the dev file of vdz, which shows that the numbers returned are the disk's and
    // not the partition's.
    if (found) QCOMPARE(int(node.major), 250);
}

QTEST_MAIN(tst_RawDrive)
#include "tst_RawDrive.moc"
