// tn.xml: written with CR LF, read by its rules, clamped to the recording on request.

#include "PlaybackMarkers.h"

#include "../FullDisk.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks tn.xml from both sides: the exact bytes that writePlaybackMarkers puts on disk, and what
// readPlaybackMarkers makes of normal, odd and missing files. The table tests put raw text in
// place with writeRaw, so the reader is tested apart from the writer. Every test shares one
// temporary folder, so those that read the file first overwrite or remove what an earlier test or
// row left there. The last two tests make a write fail, once for want of a folder and once for
// want of space.
class tst_PlaybackMarkers : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void readRules_data();
    void readRules();
    void clampedToRecording_data();
    void clampedToRecording();
    void unwritableFolderIsSkipped();
    void fullDiskKeepsOldMarkers();

private:
    void writeRaw(const QByteArray& text)
    {
        // Leaving the function closes f and flushes the text, so the reader called next finds the
        // whole file.
        QFile f(m_dir.filePath("tn.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QTemporaryDir m_dir;
};

void tst_PlaybackMarkers::roundTrip()
{
    PlaybackMarkers m;
    m.StartIndex = -20;
    m.StopIndex = 150;
    m.CurrentIndex = 7;
    QVERIFY(writePlaybackMarkers(m, m_dir.path()));
    QFile f(m_dir.filePath("tn.xml"));
    // Opened without QIODevice::Text, which could turn CR LF into LF and hide a wrong line ending.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("<Settings>\r\n  <StartIndex>-20</StartIndex>\r\n"
                                     "  <StopIndex>150</StopIndex>\r\n"
                                     "  <CurrentIndex>7</CurrentIndex>\r\n</Settings>\r\n"));
    PlaybackMarkers back;
    QVERIFY(readPlaybackMarkers(&back, m_dir.path()));
    QCOMPARE(back.StartIndex, -20);
    QCOMPARE(back.StopIndex, 150);
    QCOMPARE(back.CurrentIndex, 7);
}

void tst_PlaybackMarkers::readRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("current");
    // A marker without a line stays at 0, here start and current.
    QTest::newRow("only stop") << QByteArray(
                                      "<Settings>\n  <StopIndex>42</StopIndex>\n</Settings>\n")
                               << true << 0 << 42 << 0;
    QTest::newRow("reordered, LF only")
        << QByteArray("<Settings>\n<CurrentIndex>3</CurrentIndex>\n<StopIndex>9</StopIndex>\n"
                      "<StartIndex>1</StartIndex>\n</Settings>\n")
        << true << 1 << 9 << 3;
    // 1 is replaced by 5. The text also lacks its closing tag, and the read still counts as good.
    QTest::newRow("later line wins")
        << QByteArray("<Settings>\r\n<StartIndex>1</StartIndex>\r\n<StartIndex>5</StartIndex>\r\n")
        << true << 5 << 0 << 0;
    // The first line decides: when it is empty the read fails, and the 42 further down is not
    // taken.
    QTest::newRow("empty first line")
        << QByteArray("\r\n<Settings>\r\n<StopIndex>42</StopIndex>\r\n") << false << 0 << 0 << 0;
    // "lots" leaves stop at 0 without ending the read, so current still becomes 4.
    QTest::newRow("not a number keeps the value")
        << QByteArray(
               "<Settings>\r\n<StopIndex>lots</StopIndex>\r\n<CurrentIndex>4</CurrentIndex>\r\n")
        << true << 0 << 0 << 4;
    QTest::newRow("lines after the end are ignored")
        << QByteArray("<Settings>\r\n</Settings>\r\n<StopIndex>42</StopIndex>\r\n") << true << 0
        << 0 << 0;
    QTest::newRow("first line too long") << QByteArray(600, ' ') + "<Settings>\r\n"
                                         << false << 0 << 0 << 0;
}

void tst_PlaybackMarkers::readRules()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    QFETCH(int, start);
    QFETCH(int, stop);
    QFETCH(int, current);
    writeRaw(text);
    PlaybackMarkers m;
    // The markers are compared after a failed read too: those rows expect 0 0 0, so a refused file
    // must leave a new object as it was.
    QCOMPARE(readPlaybackMarkers(&m, m_dir.path()), read);
    QCOMPARE(m.StartIndex, start);
    QCOMPARE(m.StopIndex, stop);
    QCOMPARE(m.CurrentIndex, current);
}

void tst_PlaybackMarkers::clampedToRecording_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("current");
    const auto file = [](int a, int b, int c) {
        return QString("<Settings>\r\n<StartIndex>%1</StartIndex>\r\n<StopIndex>%2</StopIndex>\r\n"
                       "<CurrentIndex>%3</CurrentIndex>\r\n</Settings>\r\n")
            .arg(a)
            .arg(b)
            .arg(c)
            .toLatin1();
    };
    QTest::newRow("inside stays") << file(10, 50, 20) << 0 << 99 << 10 << 50 << 20;
    // With frames 0 to 99, stop 500 and current 400 both come down to 99, while start 10 is inside
    // and stays.
    QTest::newRow("beyond a shorter recording") << file(10, 500, 400) << 0 << 99 << 10 << 99 << 99;
    // The first frame may be negative: in -20 to 79, start -50 and current -60 both rise to -20.
    QTest::newRow("before the first frame") << file(-50, 30, -60) << -20 << 79 << -20 << 30 << -20;
    // Start 60 and stop 10 are exchanged, so start never lies behind stop; current 30 is left
    // alone.
    QTest::newRow("reversed") << file(60, 10, 30) << 0 << 99 << 10 << 60 << 30;
    // 0 lies outside 5 to 10, so 0 0 0 shows that nothing is clamped when no file was read.
    QTest::newRow("missing file stays 0 0 0") << QByteArray() << 5 << 10 << 0 << 0 << 0;
}

void tst_PlaybackMarkers::clampedToRecording()
{
    QFETCH(QByteArray, text);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, start);
    QFETCH(int, stop);
    QFETCH(int, current);
    // The row with empty text needs the file to be absent; without this it would read the one from
    // the row before.
    QFile::remove(m_dir.filePath("tn.xml"));
    if (!text.isEmpty()) writeRaw(text);
    PlaybackMarkers m;
    QCOMPARE(readPlaybackMarkers(&m, m_dir.path(), first, last), !text.isEmpty());
    QCOMPARE(m.StartIndex, start);
    QCOMPARE(m.StopIndex, stop);
    QCOMPARE(m.CurrentIndex, current);
}

void tst_PlaybackMarkers::unwritableFolderIsSkipped()
{
    QVERIFY(!writePlaybackMarkers(PlaybackMarkers(), m_dir.filePath("no/such/folder")));
}

void tst_PlaybackMarkers::fullDiskKeepsOldMarkers()
{
    PlaybackMarkers old;
    old.StartIndex = -5;
    old.StopIndex = 70;
    old.CurrentIndex = 12;
    QVERIFY(writePlaybackMarkers(old, m_dir.path()));
    QFile f(m_dir.filePath("tn.xml"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // Closed so that f can be opened again below and read from its start.
    f.close();
    PlaybackMarkers changed = old;
    changed.CurrentIndex = 40;
    {
        // The inner block ends the life of disk before the folder is examined.
        FullDisk disk(16);
        QVERIFY(disk.active());
        QVERIFY(!writePlaybackMarkers(changed, m_dir.path()));
    }
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // The failed write must also leave no second file, such as a half-written copy, beside tn.xml.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"tn.xml"});
}

QTEST_GUILESS_MAIN(tst_PlaybackMarkers)
#include "tst_PlaybackMarkers.moc"
