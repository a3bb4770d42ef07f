/*
 * Runs the reader and writer of the curve file against a real file in the home folder and compares
 * both the bytes on disk and the points that come back. The file is removed before each case, then
 * created by the writer or as hand-made text, and read into a LutSet. It stores the user slot of
 * several cameras, keyed by serial, as x,y lines, whereas a LutSet keeps six x values followed by
 * six y values. The reader's result tells whether the file was accepted, not whether the serial
 * was found.
 */
#include "LutSet.h"
#include "LutTableFile.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <unistd.h>

// Takes twelve percentages, six x then six y, and copies them without a check. The tests read the
// same slot back as curve(1).
static void setUser(LutSet& lut, std::initializer_list<uint32_t> words)
{
    std::copy(words.begin(), words.end(), lut.curve(LutSet::kUserSlot));
}

// A file that cannot be opened and an empty one both come back as an empty array.
static QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A QVERIFY that fails in here returns from this helper alone, so the calling test goes on. The
// text is flushed when f is destroyed at the end.
static void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// One table laid out as the writer does it, spaces and newlines included, because results are
// compared byte for byte. With six items it takes nine lines.
static QByteArray table(uint32_t serial, const char* items)
{
    return "  <LutTable>\n    <LutSerialNumber>" + QByteArray::number(serial)
        + "</LutSerialNumber>\n" + QByteArray(items) + "  </LutTable>\n";
}

// The same curve that the tests pass to setUser as 0, 10, 30, 50, 70, 100 and 0, 30, 50, 70, 90,
// 100, here paired up point by point.
static const char* kItemsA = "    <LutMatrixItem>0,0</LutMatrixItem>\n"
                             "    <LutMatrixItem>10,30</LutMatrixItem>\n"
                             "    <LutMatrixItem>30,50</LutMatrixItem>\n"
                             "    <LutMatrixItem>50,70</LutMatrixItem>\n"
                             "    <LutMatrixItem>70,90</LutMatrixItem>\n"
                             "    <LutMatrixItem>100,100</LutMatrixItem>\n";

class TestLutTableFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void pathInHome();
    void roundTripSeveralCameras();
    void updateReplacesOnlyItsItems();
    void readerMatching();
    void badEntriesKeepCurve_data();
    void badEntriesKeepCurve();
    void editorCurvesComeBack_data();
    void editorCurvesComeBack();
    void missingOrForeignFile();
    void truncatedFileKeepsOtherTables();
    void shortTableIsNotOverrun();
    void replacedInOneStep();

private:
    QString m_path;
};

// Qt Test calls this before each test function and each data row, so a case never sees the file of
// the one before.
void TestLutTableFile::init()
{
    m_path = lutTableFilePath();
    QFile::remove(m_path);
}

void TestLutTableFile::pathInHome()
{
    QCOMPARE(m_path, QDir::homePath() + "/lut_tbl.xml");
}

void TestLutTableFile::roundTripSeveralCameras()
{
    LutSet a, b, c;
    setUser(a, {0, 10, 30, 50, 70, 100, 0, 30, 50, 70, 90, 100});
    setUser(b, {0, 25, 45, 65, 85, 100, 0, 10, 20, 40, 70, 100});
    QVERIFY(writeLutTableFile(a, 1001));
    // This serial does not fit a signed 32-bit number, so it has to be written and parsed as
    // unsigned.
    QVERIFY(writeLutTableFile(b, 4000000000u));
    QVERIFY(writeLutTableFile(c, 7));

    // New tables are appended in the order of writing and not sorted, so serial 7 comes last. Its
    // set was never changed and yields the built-in straight curve.
    QCOMPARE(readAll(m_path), "<LutTableFile>\n" + table(1001, kItemsA)
                                  + table(4000000000u,
                                          "    <LutMatrixItem>0,0</LutMatrixItem>\n"
                                          "    <LutMatrixItem>25,10</LutMatrixItem>\n"
                                          "    <LutMatrixItem>45,20</LutMatrixItem>\n"
                                          "    <LutMatrixItem>65,40</LutMatrixItem>\n"
                                          "    <LutMatrixItem>85,70</LutMatrixItem>\n"
                                          "    <LutMatrixItem>100,100</LutMatrixItem>\n")
                                  + table(7,
                                          "    <LutMatrixItem>0,0</LutMatrixItem>\n"
                                          "    <LutMatrixItem>20,20</LutMatrixItem>\n"
                                          "    <LutMatrixItem>40,40</LutMatrixItem>\n"
                                          "    <LutMatrixItem>60,60</LutMatrixItem>\n"
                                          "    <LutMatrixItem>80,80</LutMatrixItem>\n"
                                          "    <LutMatrixItem>100,100</LutMatrixItem>\n")
                                  + "</LutTableFile>\n");

    LutSet ra, rb, none;
    QVERIFY(readLutTableFile(ra, 1001));
    QVERIFY(readLutTableFile(rb, 4000000000u));
    QVERIFY(std::equal(ra.curve(1), ra.curve(1) + 12, a.curve(1)));
    QVERIFY(std::equal(rb.curve(1), rb.curve(1) + 12, b.curve(1)));
    // A serial not in the file reads true and keeps the curve.
    setUser(none, {0, 5, 10, 15, 20, 100, 0, 5, 10, 15, 20, 100});
    QVERIFY(readLutTableFile(none, 99));
    QCOMPARE(none.curve(1)[1], 5u);
    // Only the user slot is read.
    QCOMPARE(ra.curve(2)[1], 16u);
}

void TestLutTableFile::updateReplacesOnlyItsItems()
{
    LutSet a, b;
    setUser(a, {0, 10, 30, 50, 70, 100, 0, 30, 50, 70, 90, 100});
    QVERIFY(writeLutTableFile(a, 1));
    QVERIFY(writeLutTableFile(b, 2));
    // Puts a table on the far side of number 2 as well, so that damage in either direction would
    // show.
    QVERIFY(writeLutTableFile(a, 3));
    const QList<QByteArray> before = readAll(m_path).split('\n');
    setUser(b, {0, 11, 22, 33, 44, 100, 0, 1, 2, 3, 4, 100});
    QVERIFY(writeLutTableFile(b, 2));
    const QList<QByteArray> after = readAll(m_path).split('\n');
    QCOMPARE(after.size(), before.size());
    // Table 2 sits at lines 10-18: its serial on 11, items on 12-17.
    for (int i = 0; i < after.size(); ++i)
        if (i < 12 || i > 17)
            QCOMPARE(after[i], before[i]);
    QCOMPARE(after[13], QByteArray("    <LutMatrixItem>11,1</LutMatrixItem>"));
    LutSet r;
    QVERIFY(readLutTableFile(r, 2));
    QVERIFY(std::equal(r.curve(1), r.curve(1) + 12, b.curve(1)));
}

void TestLutTableFile::readerMatching()
{
    // Another camera's serial line between our items ends nothing; a serial
    // in two tables ends with the last table's points.
    writeText(m_path, "<LutTableFile>\n  <LutTable>\n    <LutSerialNumber>5</LutSerialNumber>\n"
                      "    <LutMatrixItem>0,0</LutMatrixItem>\n"
                      "    <LutSerialNumber>6</LutSerialNumber>\n"
                      "    <LutMatrixItem>10,30</LutMatrixItem>\n"
                      "    <LutMatrixItem>30,50</LutMatrixItem>\n"
                      "    <LutMatrixItem>50,70</LutMatrixItem>\n"
                      "    <LutMatrixItem>70,90</LutMatrixItem>\n"
                      "    <LutMatrixItem>100,100</LutMatrixItem>\n  </LutTable>\n"
                      + table(9, kItemsA)
                      + table(9, "    <LutMatrixItem>0,0</LutMatrixItem>\n"
                                 "    <LutMatrixItem>15,15</LutMatrixItem>\n")
                      + "</LutTableFile>\n" + table(9, "    <LutMatrixItem>0,50</LutMatrixItem>\n"));
    LutSet five, nine;
    QVERIFY(readLutTableFile(five, 5));
    // This point stands after the line for serial 6 and still has to count for 5.
    QCOMPARE(five.curve(1)[1], 10u);
    QCOMPARE(five.curve(1)[7], 30u);
    QVERIFY(readLutTableFile(nine, 9));
    // The second table of 9 had two items: they land over the first's.
    QCOMPARE(nine.curve(1)[1], 15u);
    // The second table stops after two points, so the third x is still the 30 of the first one.
    // Tables with the same serial are merged in file order.
    QCOMPARE(nine.curve(1)[2], 30u);
    // The table behind the closing line would have set this first y to 50.
    QCOMPARE(nine.curve(1)[6], 0u); // nothing after the closing line counts
}

void TestLutTableFile::badEntriesKeepCurve_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::newRow("x above 100") << QByteArray("150,40");
    QTest::newRow("y above 100") << QByteArray("40,101");
    QTest::newRow("negative") << QByteArray("-5,40");
    QTest::newRow("not numbers") << QByteArray("forty");
    QTest::newRow("one number") << QByteArray("40");
}

void TestLutTableFile::badEntriesKeepCurve()
{
    QFETCH(QByteArray, item);
    // Third item replaced by the bad one; the other camera's table is fine.
    QByteArray items = "    <LutMatrixItem>0,0</LutMatrixItem>\n"
                       "    <LutMatrixItem>10,30</LutMatrixItem>\n"
                       "    <LutMatrixItem>" + item + "</LutMatrixItem>\n"
                       "    <LutMatrixItem>50,70</LutMatrixItem>\n"
                       "    <LutMatrixItem>70,90</LutMatrixItem>\n"
                       "    <LutMatrixItem>100,100</LutMatrixItem>\n";
    writeText(m_path, "<LutTableFile>\n" + table(1, items.constData()) + table(2, kItemsA) + "</LutTableFile>\n");
    LutSet lut, fresh;
    // A bad entry does not make the read fail. It does reject its whole table: the five good
    // points are dropped too, and the curve stays equal to that of a fresh set.
    QVERIFY(readLutTableFile(lut, 1));
    QVERIFY(std::equal(lut.curve(1), lut.curve(1) + 12, fresh.curve(1)));
    // And building from it is the plain identity spline, nothing worse.
    const uint16_t* t = buildLutTable(lut, 1, 12, 8);
    QCOMPARE(int(t[4095]), 255);
    // The rejected table does not stop the same set from taking another one.
    QVERIFY(readLutTableFile(lut, 2));
    QCOMPARE(lut.curve(1)[1], 10u);
}

void TestLutTableFile::editorCurvesComeBack_data()
{
    QTest::addColumn<QVector<uint>>("points");
    // The curve editor stops a dragged point on its neighbour's column, and
    // the pixel-to-percent rounding can leave it a step behind.
    QTest::newRow("two points on one column") << QVector<uint>{0, 20, 20, 60, 80, 99, 0, 10, 40, 60, 80, 100};
    // An x of 32 after 33 runs backwards. The last x is 99 because a drag in the curve widget gets
    // no further right.
    QTest::newRow("one step behind") << QVector<uint>{0, 33, 32, 60, 80, 99, 0, 10, 40, 60, 80, 100};
}

void TestLutTableFile::editorCurvesComeBack()
{
    QFETCH(QVector<uint>, points);
    LutSet mine;
    std::copy(points.begin(), points.end(), mine.curve(1));
    // table() is the start of the storage that buildLutTable fills, so 4096 further on is its end
    // at 12 bits. The entries are copied to keep what was shown independent of the set.
    const std::vector<uint16_t> shown(buildLutTable(mine, 1, 12, 8), mine.table() + 4096);
    QVERIFY(writeLutTableFile(mine, 42));
    LutSet next;
    QVERIFY(readLutTableFile(next, 42));
    // Points out of order are kept as drawn, neither sorted nor rejected, unlike numbers out of
    // range. With the same points the build must then arrive at the same table.
    QVERIFY(std::equal(points.begin(), points.end(), next.curve(1)));
    QVERIFY(std::equal(shown.begin(), shown.end(), buildLutTable(next, 1, 12, 8)));
}

void TestLutTableFile::missingOrForeignFile()
{
    LutSet lut;
    setUser(lut, {0, 10, 30, 50, 70, 100, 0, 30, 50, 70, 90, 100});
    // init has removed the file. A read that fails leaves the caller's points as they were.
    QVERIFY(!readLutTableFile(lut, 1));
    QCOMPARE(lut.curve(1)[1], 10u);

    writeText(m_path, "garbage\n<LutTableFile>\n" + table(1, kItemsA) + "</LutTableFile>\n");
    LutSet other;
    // A single line ahead of the root tag is enough to refuse the file, although table 1 in it is
    // complete.
    QVERIFY(!readLutTableFile(other, 1));
    QCOMPARE(other.curve(1)[1], 20u);
    // A file no reader accepts is started afresh, with this camera's table.
    QVERIFY(writeLutTableFile(lut, 1));
    QCOMPARE(readAll(m_path), "<LutTableFile>\n" + table(1, kItemsA) + "</LutTableFile>\n");

    writeText(m_path, "");
    // An empty file is no obstacle to the writer either; it produces one that can be read.
    QVERIFY(writeLutTableFile(lut, 1));
    QVERIFY(readLutTableFile(other, 1));
    QCOMPARE(other.curve(1)[1], 10u);
}

void TestLutTableFile::truncatedFileKeepsOtherTables()
{
    // Cut in the middle of the last table, no closing lines, no final newline.
    writeText(m_path, "<LutTableFile>\n" + table(1, kItemsA) + table(2, kItemsA)
                          + "  <LutTable>\n    <LutSerialNumber>3</LutSerialNumber>\n"
                            "    <LutMatrixItem>0,0</LutMatrixItem>");
    LutSet mine;
    setUser(mine, {0, 25, 45, 65, 85, 100, 0, 10, 20, 40, 70, 100});
    // The text above has no closing lines, so the writer must supply the end of the file itself
    // and still keep the complete tables 1 and 2.
    QVERIFY(writeLutTableFile(mine, 4));
    const QByteArray text = readAll(m_path);
    QVERIFY(text.endsWith("</LutTableFile>\n"));
    for (uint32_t serial : {1u, 2u}) {
        LutSet r;
        QVERIFY(readLutTableFile(r, serial));
        QCOMPARE(r.curve(1)[1], 10u);
    }
    LutSet r4;
    QVERIFY(readLutTableFile(r4, 4));
    QVERIFY(std::equal(r4.curve(1), r4.curve(1) + 12, mine.curve(1)));

    // Our own table cut short: its points are completed, not lost.
    writeText(m_path, "<LutTableFile>\n" + table(1, kItemsA)
                          + "  <LutTable>\n    <LutSerialNumber>5</LutSerialNumber>\n"
                            "    <LutMatrixItem>0,0</LutMatrixItem>\n");
    // Table 5 is there with one item out of six, so this is an update that has five points to add,
    // in a file that also lacks its closing lines.
    QVERIFY(writeLutTableFile(mine, 5));
    LutSet r5;
    QVERIFY(readLutTableFile(r5, 5));
    QVERIFY(std::equal(r5.curve(1), r5.curve(1) + 12, mine.curve(1)));
    // Reading into r5 again replaces the points of table 5, so the 10 below comes from table 1.
    QVERIFY(readLutTableFile(r5, 1));
    QCOMPARE(r5.curve(1)[1], 10u);
}

void TestLutTableFile::shortTableIsNotOverrun()
{
    // A hand-shortened table of ours must not swallow the next camera's lines.
    writeText(m_path, "<LutTableFile>\n"
                      + table(1, "    <LutMatrixItem>0,0</LutMatrixItem>\n"
                                 "    <LutMatrixItem>10,30</LutMatrixItem>\n")
                      + table(2, kItemsA) + "</LutTableFile>\n");
    LutSet mine;
    setUser(mine, {0, 25, 45, 65, 85, 100, 0, 10, 20, 40, 70, 100});
    // Six points go where two item lines stand. Replacing six lines blindly would run over the
    // closing tag, the next opening tag, serial 2 and the first item of that table.
    QVERIFY(writeLutTableFile(mine, 1));
    LutSet r1, r2;
    QVERIFY(readLutTableFile(r1, 1));
    QVERIFY(std::equal(r1.curve(1), r1.curve(1) + 12, mine.curve(1)));
    QVERIFY(readLutTableFile(r2, 2));
    QCOMPARE(r2.curve(1)[1], 10u);
}

void TestLutTableFile::replacedInOneStep()
{
    LutSet lut;
    QVERIFY(writeLutTableFile(lut, 1));
    QVERIFY(writeLutTableFile(lut, 2));
    // No temporary left beside it.
    QCOMPARE(QDir::home().entryList(QStringList() << "lut_tbl*", QDir::Files), QStringList() << "lut_tbl.xml");
    // Root may write to a read-only folder, so the failure expected below would not occur. The
    // checks above have already run by then.
    if (::geteuid() == 0)
        QSKIP("permissions do not stop root");
    // A folder we cannot write to: the write fails and the old file stays.
    const QByteArray before = readAll(m_path);
    // Without write permission on the folder no file can be created or renamed in it, while the
    // table file itself stays writable. A writer that edited the file in place would therefore
    // succeed here, and the test would notice.
    QFile::setPermissions(QDir::homePath(), QFile::ReadOwner | QFile::ExeOwner);
    const bool written = writeLutTableFile(lut, 3);
    // Restored before the result is checked: a failing QVERIFY returns at once and would leave the
    // home folder read-only.
    QFile::setPermissions(QDir::homePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QCOMPARE(readAll(m_path), before);
}

QTEST_APPLESS_MAIN(TestLutTableFile)
#include "tst_LutTableFile.moc"
