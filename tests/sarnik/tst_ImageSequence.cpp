// Finding sequences in folders: name parsing, the scan as a table of folder
// contents, and the file name of each frame.

#include "ImageSequence.h"

#include "Chartvel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cstring>
#include <vector>

namespace {

// Builds folders of real files in temporary directories, scans them into fixed tables of records,
// and compares the records and the frame names derived from them. Empty files do for stills, which
// are counted by name, while movies get real frames because their length comes from the content.
// The name parsing and frame naming tests need no files at all. Wherever a scan is called, the
// capacity passed must not exceed the size of the table behind the pointer.
void touch(const QString& path)
{
    QFile f(path);
    // A failed check returns from this helper only; the calling test carries on with the file
    // absent.
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// A real movie of `frames` small frames, so the library can count them.
void writeMovie(const QString& path, int frames)
{
    ChvHandle h = 0;
    QCOMPARE(ChvOpen(QFile::encodeName(path).constData(), 1, &h), 0);
    ChvFileInfo info{};
    // The library is given the record's size in the record itself, so this is set before the first
    // write.
    info.size = sizeof info;
    info.width = 16;
    info.height = 16;
    info.bitDepth = 8;
    info.layout = 1;
    info.frameRate = 25;
    // One frame: 16 x 16 pixels at one byte each is 256 bytes.
    std::vector<uint8_t> px(256);
    for (int i = 0; i < frames; ++i) {
        // Each frame is a flat grey of its own, such as 27 for frame 9; the value wraps from frame
        // 86 on (258 becomes 2).
        std::fill(px.begin(), px.end(), uint8_t(i * 3));
        QCOMPARE(ChvWriteFrame(h, uint32_t(i), uint32_t(frames), &info, nullptr, 0, px.data()), 0);
    }
    // The movie is closed before any scan opens it to count its frames.
    QCOMPARE(ChvClose(h), 0);
}

} // namespace

// A slot ending in _data fills the rows for which the slot of the same name is run, once per row.
class tst_ImageSequence : public QObject
{
    Q_OBJECT

private slots:
    void parseNames_data();
    void parseNames();
    void scanFolder_data();
    void scanFolder();
    void onlyFilesCount();
    void splitMovie();
    void matroskaListedAsMovie();
    void capacityStopsTheScan();
    void subFoldersOneLevel();
    void linkedFoldersScannedOnce();
    void frameFileNames();
    void japaneseFolder();
    void folderTooLongIsNotCut();
};

void tst_ImageSequence::parseNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("digits");
    // The minus sign belongs to the number, not to the base, and is not among the 6 digits.
    QTest::newRow("negative") << "Image-000010.tif"
                              << "Image"
                              << "tif" << -10 << 6;
    QTest::newRow("positive") << "Image000123.tif"
                              << "Image"
                              << "tif" << 123 << 6;
    QTest::newRow("no number") << "still.png"
                               << "still"
                               << "png" << 0 << 0;
    QTest::newRow("no extension") << "Shot12"
                                  << "Shot"
                                  << "" << 12 << 2;
    // In a movie name only digits set off by a dot are a part number, and that dot is dropped from
    // the base: clip.07 gives clip and 7.
    QTest::newRow("movie part") << "clip.07.avi"
                                << "clip"
                                << "avi" << 7 << 2;
    // Without the dot the digits stay in the base, so clip7.avi is a whole movie and not part 7 of
    // clip.
    QTest::newRow("movie without part") << "clip7.avi"
                                        << "clip7"
                                        << "avi" << 0 << 0;
    // Taking .01 as a part number would leave no base, so the whole stem is kept and number and
    // digits are 0.
    QTest::newRow("movie short base") << ".01.avi"
                                      << ".01"
                                      << "avi" << 0 << 0;
    // A still, unlike a movie part, may have an empty base.
    QTest::newRow("digits only") << "000005.jpg"
                                 << ""
                                 << "jpg" << 5 << 6;
    // The number does not fit an int and is given as 0, yet its 15 digits are still counted and
    // taken off the base.
    QTest::newRow("huge number") << "x123456789012345.tif"
                                 << "x"
                                 << "tif" << 0 << 15;
}

void tst_ImageSequence::parseNames()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    QFETCH(QString, extension);
    QFETCH(int, number);
    QFETCH(int, digits);
    QString b, e;
    // Starting at -1 shows that the parser writes 0 itself when a name has no number.
    int n = -1, d = -1;
    uint32_t format = 0;
    parseSequenceFileName(name, &b, &e, &n, &d, &format);
    QCOMPARE(b, base);
    QCOMPARE(e, extension);
    QCOMPARE(n, number);
    QCOMPARE(d, digits);
    // The format must be the one the library derives from the name alone; none of these files
    // exists.
    QCOMPARE(format, ChvGetFileType(name.toUtf8().constData()));
}

void tst_ImageSequence::scanFolder_data()
{
    // Files in the folder; expected records as "base ext frames first last step digits".
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("records");
    QStringList shots;
    // The width in %07d includes the sign, so -2 becomes Shot-000002.tif with six digits, like
    // Shot000007.tif. The loop names ten files, -2 to 7.
    for (int n = -2; n <= 7; ++n)
        shots << QString::asprintf(n < 0 ? "Shot%07d.tif" : "Shot%06d.tif", n);
    QTest::newRow("negative numbers") << shots << QStringList{"Shot tif 10 -2 7 1 6"};
    // The step is the gap between neighbouring numbers: 1, 3, 5 gives step 2 and three frames, not
    // five.
    QTest::newRow("step 2") << QStringList{"A001.tif", "A003.tif", "A005.tif"}
                            << QStringList{"A tif 3 1 5 2 3"};
    // A1.tif has the base and extension of the sequence but one digit instead of three. It adds no
    // frame and gets no record of its own.
    QTest::newRow("short number consumed, not counted")
        << QStringList{"A001.tif", "A002.tif", "A1.tif"} << QStringList{"A tif 2 1 2 1 3"};
    // The two b files make one sequence although their case differs, and the record keeps the
    // spelling of the first, b and TIF. The still has no number, so its first, last and digits are
    // 0 and its step is 1.
    QTest::newRow("case of names ignored")
        << QStringList{"b01.TIF", "B02.tif", "notes.txt", "a.jpg"}
        << QStringList{"a jpg 1 0 0 1 0", "b TIF 2 1 2 1 2"};
    QTest::newRow("two sequences and a still")
        << QStringList{"x1.png", "x2.png", "y10.png", "y11.png", "z.bmp"}
        << QStringList{"x png 2 1 2 1 1", "y png 2 10 11 1 2", "z bmp 1 0 0 1 0"};
    QTest::newRow("empty folder") << QStringList{} << QStringList{};
}

void tst_ImageSequence::scanFolder()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, records);
    QTemporaryDir dir;
    for (const QString& f : files)
        touch(dir.filePath(f));
    std::vector<ImageSequence> table(256);
    const int n = scanImageSequences(dir.path(), QString(), table.data(), 256, 1);
    QStringList got;
    for (int i = 0; i < n; ++i) {
        const ImageSequence& s = table[size_t(i)];
        // Joining the fields into one text lets the final comparison check the values, the number
        // of records and their order together.
        got << QString("%1 %2 %3 %4 %5 %6 %7")
                   .arg(s.baseNameText(), s.extensionText())
                   .arg(s.frameCount)
                   .arg(s.firstNumber)
                   .arg(s.lastNumber)
                   .arg(s.step)
                   .arg(s.digits);
        QCOMPARE(s.folderPath(), dir.path());
        // Files lying directly in the scanned folder get the label passed in, here an empty one.
        QCOMPARE(s.labelText(), QString());
    }
    QCOMPARE(got, records);
}

void tst_ImageSequence::matroskaListedAsMovie()
{
    // Other tools put FFV1 and HEVC in Matroska: such a file is one movie.
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty()) QSKIP("ffmpeg is not installed");
    QTemporaryDir dir;
    QProcess p;
    // The program is started without a shell, so the arguments reach it unchanged even if the
    // temporary path has spaces.
    p.start("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=s=32x24:r=25", "-frames:v", "7",
                       "-c:v", "ffv1", dir.filePath("clip.mkv")});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    std::vector<ImageSequence> table(256);
    QCOMPARE(scanImageSequences(dir.path(), QString(), table.data(), 256, 1), 1);
    const ImageSequence& s = table[0];
    QCOMPARE(s.extensionText(), QString("mkv"));
    QCOMPARE(s.frameCount, 7);
    QCOMPARE(s.framesPerFile, 7);
    // For a whole movie the numbers are frame indexes, so 7 frames end at 6.
    QCOMPARE(s.lastNumber, 6);
    QCOMPARE(ChvGetFormatCaps(s.format, CHV_CAP_FILE_PER_FRAME), 0);
    QVERIFY(ChvGetFormatCaps(s.format, CHV_CAP_NOT_OFFERED) != 0); // read, never written
}

// A link to a frame is that frame; a folder, a broken link or a file that is
// no image named like a frame is no frame; a hidden image is listed too.
void tst_ImageSequence::onlyFilesCount()
{
    QTemporaryDir dir;
    touch(dir.filePath("Shot1.tif"));
    touch(dir.filePath("Shot2.tif"));
    touch(dir.filePath(".hidden.png"));
    touch(dir.filePath("Shot7.txt"));
    QVERIFY(QFile::link(dir.filePath("Shot1.tif"), dir.filePath("Shot3.tif")));
    // gone.tif is never made, so this link leads nowhere.
    QVERIFY(QFile::link(dir.filePath("gone.tif"), dir.filePath("Shot4.tif")));
    QVERIFY(QDir(dir.path()).mkdir("Shot5.tif"));
    std::vector<ImageSequence> table(8);
    // Two records: the hidden still, which sorts first, and Shot with frames 1, 2 and the link 3.
    QCOMPARE(scanImageSequences(dir.path(), QString(), table.data(), 8, 1), 2);
    QCOMPARE(table[0].baseNameText(), QStringLiteral(".hidden"));
    QCOMPARE(table[0].frameCount, 1);
    QCOMPARE(table[1].baseNameText(), QStringLiteral("Shot"));
    QCOMPARE(table[1].frameCount, 3);
    // Had the broken link, the folder or the text file been taken as a frame, the last number
    // would be 4, 5 or 7.
    QCOMPARE(table[1].lastNumber, 3);
}

void tst_ImageSequence::splitMovie()
{
    QTemporaryDir dir;
    writeMovie(dir.filePath("clip.00.avi"), 10);
    writeMovie(dir.filePath("clip.01.avi"), 10);
    writeMovie(dir.filePath("clip.02.avi"), 4);
    writeMovie(dir.filePath("whole.avi"), 6);
    std::vector<ImageSequence> table(8);
    // Depth 0 scans the folder alone. The three parts become one record and whole.avi another.
    QCOMPARE(scanImageSequences(dir.path(), QString(), table.data(), 8, 0), 2);
    const ImageSequence& clip = table[0];
    QCOMPARE(clip.baseNameText(), QString("clip"));
    // The lengths of the parts are added up: 10 + 10 + 4.
    QCOMPARE(clip.frameCount, 24);
    QCOMPARE(clip.framesPerFile, 10);
    // For a split movie first and last are part numbers, 0 to 2, not frame indexes as in a whole
    // movie.
    QCOMPARE(clip.firstNumber, 0);
    QCOMPARE(clip.lastNumber, 2);
    QCOMPARE(clip.digits, 2);
    QVERIFY(clip.isSplitMovie());
    // The part is the frame index divided by the frames per file: 15 / 10 is part 1, and 23 / 10
    // below is part 2. This relies on every part but the last holding 10 frames.
    QCOMPARE(clip.frameFileName(15, false), QString("clip.01.avi"));
    QCOMPARE(clip.frameFileName(23, true), dir.path() + "/clip.02.avi");
    const ImageSequence& whole = table[1];
    QCOMPARE(whole.frameCount, 6);
    QCOMPARE(whole.framesPerFile, 6);
    QCOMPARE(whole.lastNumber, 5);
    QCOMPARE(whole.digits, 0);
    // A whole movie has one file name for all its frames.
    QCOMPARE(whole.frameFileName(3, false), QString("whole.avi"));
}

void tst_ImageSequence::capacityStopsTheScan()
{
    // The x after the number keeps the names from ending in digits, so the 300 files are 300
    // separate stills and not one sequence.
    QTemporaryDir dir;
    for (int i = 0; i < 300; ++i)
        touch(dir.filePath(QString("img_%1x.jpg").arg(i)));
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    touch(dir.filePath("sub/a1.tif"));
    std::vector<ImageSequence> table(257);
    // One record more than the capacity is filled with a pattern, so that a write past the end
    // shows.
    std::memset(&table[256], 0x5a, sizeof(ImageSequence));
    QCOMPARE(scanImageSequences(dir.path(), QString(), table.data(), 256, 1), 256);
    QCOMPARE(uint8_t(table[256].folder[0]), uint8_t(0x5a)); // nothing beyond the capacity
    // Empty labels show that the folder's own files took all the places; a record from the sub
    // folder would be labelled sub.
    for (int i = 0; i < 256; ++i)
        QCOMPARE(table[size_t(i)].labelText(), QString());
}

void tst_ImageSequence::subFoldersOneLevel()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("b/deeper"));
    QVERIFY(QDir(dir.path()).mkpath("A"));
    touch(dir.filePath("root1.tif"));
    touch(dir.filePath("b/in_b01.tif"));
    touch(dir.filePath("A/in_a.png"));
    touch(dir.filePath("b/deeper/never.tif"));
    // scanSequenceRoot takes no path and works on the root set here, so this call has to come
    // first.
    setSequenceRoot(dir.path());
    std::vector<ImageSequence> table(256);
    const int n = scanSequenceRoot(table.data(), 256);
    // The root and the folders directly below it give one record each; never.tif lies two levels
    // down and is not reached.
    QCOMPARE(n, 3);
    QCOMPARE(table[0].baseNameText(), QString("root"));
    // The root's own records come first, then the sub folders in name order.
    QCOMPARE(table[1].labelText(), QString("A"));
    QCOMPARE(table[2].labelText(), QString("b"));
    QCOMPARE(table[2].folderPath(), dir.path() + "/b");

    // From b with depth 1 the deeper folder is scanned and labelled under b.
    QCOMPARE(scanImageSequences(dir.path() + "/b", "b", table.data(), 256, 1), 2);
    QCOMPARE(table[1].labelText(), QString("b/deeper"));
}

// A folder reached again through a link (the root itself, a folder listed
// under its own name, the folder above the root) adds nothing; the folder
// keeps its own name rather than the link's, and a link to a folder not
// reached otherwise counts as that folder.
void tst_ImageSequence::linkedFoldersScannedOnce()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("root/clips"));
    QVERIFY(QDir(dir.path()).mkpath("elsewhere"));
    const QString root = dir.filePath("root");
    touch(root + "/Run000.tif");
    touch(root + "/Run001.tif");
    touch(root + "/clips/Take00.png");
    touch(dir.filePath("elsewhere/Other.jpg"));
    touch(dir.filePath("Above.tif"));
    // Relative targets are resolved from the folder holding the link: the first leads back to
    // root, and .. leads to the folder with Above.tif.
    QVERIFY(QFile::link(".", root + "/self"));
    QVERIFY(QFile::link("clips", root + "/again"));
    QVERIFY(QFile::link("..", root + "/up"));
    QVERIFY(QFile::link("../elsewhere", root + "/outside"));
    std::vector<ImageSequence> table(256);
    const int n = scanImageSequences(root, QString(), table.data(), 256, 1);
    QStringList got;
    for (int i = 0; i < n; ++i)
        got << table[size_t(i)].labelText() + ":" + table[size_t(i)].baseNameText();
    // The link again sorts before clips, yet the record is labelled clips. Above.tif is absent,
    // and elsewhere, reached only through its link, is labelled outside.
    QCOMPARE(got, (QStringList{":Run", "clips:Take", "outside:Other"}));
    // Two frames, not four: the link to the root did not count them again.
    QCOMPARE(table[0].frameCount, 2);
}

void tst_ImageSequence::frameFileNames()
{
    // The record is zeroed and filled by hand, so the names depend on these fields alone.
    ImageSequence s{};
    s.format = CHV_FMT_TIF;
    std::strcpy(s.folder, "/data/run");
    std::strcpy(s.baseName, "Shot");
    std::strcpy(s.extension, "tif");
    s.firstNumber = -2;
    s.step = 1;
    s.digits = 6;
    s.framesPerFile = 1;
    s.frameCount = 10;
    // The number is firstNumber + index * step, padded to digits with the sign in front: index 0
    // gives -2, index 2 gives 0 without a sign, and index 9 gives 7.
    QCOMPARE(s.frameFileName(0, false), QString("Shot-000002.tif"));
    QCOMPARE(s.frameFileName(2, false), QString("Shot000000.tif"));
    QCOMPARE(s.frameFileName(9, true), QString("/data/run/Shot000007.tif"));
    s.firstNumber = 1;
    s.step = 2;
    s.digits = 3;
    std::strcpy(s.baseName, "A");
    // With first number 1 and step 2, index 2 gives 1 + 2 * 2 = 5, padded to three digits.
    QCOMPARE(s.frameFileName(2, false), QString("A005.tif"));

    // Names longer than any fixed buffer are built whole.
    std::memset(s.baseName, 'n', 250);
    // memset leaves no terminator, so one is set after the 250 characters, and likewise after the
    // folder's 500.
    s.baseName[250] = 0;
    std::memset(s.folder, 'f', 500);
    s.folder[0] = '/';
    s.folder[500] = 0;
    // Folder, slash, base, three digits and .tif: 758 characters in all.
    QCOMPARE(s.frameFileName(0, true).size(), 500 + 1 + 250 + 3 + 4);
}

void tst_ImageSequence::japaneseFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QString::fromUtf8("高速撮影"));
    QVERIFY(QDir().mkpath(folder));
    for (int i = 0; i < 3; ++i)
        touch(folder + QString::fromUtf8("/画像%1.tif").arg(i, 4, 10, QChar('0')));
    std::vector<ImageSequence> table(4);
    // The outer folder holds no image itself, so the only record comes from the folder below it.
    QCOMPARE(scanImageSequences(dir.path(), QString(), table.data(), 4, 1), 1);
    QCOMPARE(table[0].labelText(), QString::fromUtf8("高速撮影"));
    QCOMPARE(table[0].baseNameText(), QString::fromUtf8("画像"));
    QCOMPARE(table[0].frameCount, 3);
    // The name built from the record must lead back to the file on disk, here number 0002.
    QVERIFY(QFile::exists(table[0].frameFileName(2, true)));
}

void tst_ImageSequence::folderTooLongIsNotCut()
{
    // A folder path longer than the record's field is left out, never cut to
    // another folder's name.
    QTemporaryDir dir;
    // The three names and their slashes add 553 characters to the temporary path, while each name
    // alone stays below the usual limit of 255 bytes.
    const QString deep =
        dir.path() + "/" + QString(200, 'a') + "/" + QString(200, 'b') + "/" + QString(150, 'c');
    QVERIFY(QDir().mkpath(deep));
    touch(deep + "/x1.tif");
    touch(dir.filePath("y1.tif"));
    std::vector<ImageSequence> table(4);
    QCOMPARE(scanImageSequences(deep, QString(), table.data(), 4, 0), 0);
    // Depth 3 reaches the deepest folder. It is skipped without ending the scan or losing y1.tif.
    QCOMPARE(scanImageSequences(dir.path(), QString(), table.data(), 4, 3), 1);
    QCOMPARE(table[0].baseNameText(), QString("y"));
}

QTEST_GUILESS_MAIN(tst_ImageSequence)
#include "tst_ImageSequence.moc"
