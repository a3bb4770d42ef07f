// The small routines of the save and delete paths: region copies, the grey
// palette, removing a recording's folder without reaching past it.

#include "OverlayMacroList.h"
#include "SaveHelpers.h"

#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

#include <numeric>
#include <vector>

class TestSaveHelpers : public QObject
{
    Q_OBJECT

private slots:
    void regionOfTwelveBitFrame();
    void greyPalette();
    void removeStaysInsideFolder();
    void removeReportsWhatStayed();
    void matchingFiles();
    void macrosExpand();
    void runReplacingWhatWasThere_data();
    void runReplacingWhatWasThere();
    void runLeftByDeadProcessPutRight_data();
    void runLeftByDeadProcessPutRight();
};

void TestSaveHelpers::regionOfTwelveBitFrame()
{
    // Depth 12: two bytes a pixel; x 10, y 2, 4 x 3 of a frame 100 wide.
    std::vector<uint8_t> source(100 * 10 * 2);
    std::iota(source.begin(), source.end(), uint8_t(0));
    std::vector<uint8_t> out(4 * 3 * 2, 0xEE);
    copyRegion(10, 2, 4, 3, 100, 12, source.data(), out.data());
    for (int row = 0; row < 3; ++row)
        for (int b = 0; b < 8; ++b)
            QCOMPARE(out[size_t(row * 8 + b)], source[size_t(420 + row * 200 + b)]);
    QCOMPARE(regionBytesPerPixel(8), 1);
    QCOMPARE(regionBytesPerPixel(24), 3);
    QCOMPARE(regionBytesPerPixel(36), 6);
}

void TestSaveHelpers::greyPalette()
{
    uint32_t palette[256];
    makeGreyPalette(palette, 256);
    const auto* bytes = reinterpret_cast<const uint8_t*>(palette);
    for (int i = 0; i < 256; ++i) {
        QCOMPARE(int(bytes[i * 4]), i);
        QCOMPARE(int(bytes[i * 4 + 1]), i);
        QCOMPARE(int(bytes[i * 4 + 2]), i);
        QCOMPARE(int(bytes[i * 4 + 3]), 0); // the reserved byte stays 0
    }
}

void TestSaveHelpers::removeStaysInsideFolder()
{
    QTemporaryDir root;
    const QString take = root.path() + "/take";
    QVERIFY(QDir().mkpath(take + "/sub/deeper"));
    QVERIFY(QDir().mkpath(root.path() + "/outside"));
    QFile keep(root.path() + "/outside/keep.txt");
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    for (const QString f : {"/a.raw", "/.hidden", "/sub/b", "/sub/deeper/c"}) {
        QFile file(take + f);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(root.path() + "/outside", take + "/sub/to-outside"));
    QVERIFY(QFile::link(keep.fileName(), take + "/to-file"));
    QVERIFY(QFile::link(root.path() + "/missing", take + "/dangling"));
    QString failed;
    QVERIFY(removeFolderRecursively(take, &failed));
    QVERIFY(failed.isEmpty());
    QVERIFY(!QFileInfo::exists(take));
    QVERIFY(keep.exists());

    // A recording folder that is itself a link loses only the link.
    QVERIFY(QFile::link(root.path() + "/outside", root.path() + "/linked"));
    QVERIFY(removeFolderRecursively(root.path() + "/linked"));
    QVERIFY(!QFileInfo(root.path() + "/linked").isSymLink());
    QVERIFY(keep.exists());
}

void TestSaveHelpers::removeReportsWhatStayed()
{
    if (geteuid() == 0) QSKIP("permissions do not bind root");
    QTemporaryDir root;
    const QString take = root.path() + "/take";
    QVERIFY(QDir().mkpath(take + "/locked"));
    QFile inner(take + "/locked/frame.raw");
    QVERIFY(inner.open(QIODevice::WriteOnly));
    inner.close();
    QFile::setPermissions(take + "/locked", QFile::ReadOwner | QFile::ExeOwner);
    QString failed;
    QVERIFY(!removeFolderRecursively(take, &failed));
    QCOMPARE(failed, inner.fileName());
    QFile::setPermissions(take + "/locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestSaveHelpers::runReplacingWhatWasThere_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("taken back: all as it was") << true;
    QTest::newRow("kept: the new files stand") << false;
}

// A run writes over a file of the user's, a link to a file elsewhere and a
// name that is free; a folder under a file's name is never replaced.
void TestSaveHelpers::runReplacingWhatWasThere()
{
    QFETCH(bool, fails);
    QTemporaryDir root;
    const QString out = root.path() + "/out";
    QVERIFY(QDir().mkpath(out + "/Image000002.tif"));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    write(out + "/Image000000.tif", "the user's");
    write(root.path() + "/elsewhere.tif", "kept elsewhere");
    QVERIFY(QFile::link(root.path() + "/elsewhere.tif", out + "/Image000001.tif"));
    {
        RunOutput run;
        for (const char* name : {"Image000000.tif", "Image000001.tif", "Image000003.tif"}) {
            const QString temp = run.addFile(out + "/" + name);
            QVERIFY(!temp.isEmpty());
            QCOMPARE(QFileInfo(temp).path(), out);
            QVERIFY(temp.endsWith(".tif"));
            write(temp, "new");
            // Until the run stands, the name holds what it held.
            QCOMPARE(read(out + "/Image000000.tif"), QByteArray("the user's"));
        }
        QVERIFY(run.addFile(out + "/Image000002.tif").isEmpty());
        QVERIFY(QFileInfo(out + "/Image000002.tif").isDir());
        if (fails)
            run.takeBack();
        else
            QVERIFY(run.keep());
    }
    QCOMPARE(read(root.path() + "/elsewhere.tif"), QByteArray("kept elsewhere"));
    QStringList expected{"Image000000.tif", "Image000001.tif", "Image000002.tif"};
    if (!fails) expected << "Image000003.tif";
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), expected);
    QCOMPARE(read(out + "/Image000000.tif"), fails ? QByteArray("the user's") : QByteArray("new"));
    QCOMPARE(QFileInfo(out + "/Image000001.tif").isSymLink(), fails);
    QCOMPARE(read(out + "/Image000001.tif"),
             fails ? QByteArray("kept elsewhere") : QByteArray("new"));
}

void TestSaveHelpers::runLeftByDeadProcessPutRight_data()
{
    QTest::addColumn<bool>("placing"); // the process died while the files took their names
    QTest::newRow("died while writing") << false;
    QTest::newRow("died while putting files in place") << true;
}

// A process that dies in a run (here a child that ends without keeping or
// taking back) leaves its journal and temporary files; the next run in the
// same folder puts them right first, and leaves alone a run that still lives
// and whatever a journal names outside its folder.
void TestSaveHelpers::runLeftByDeadProcessPutRight()
{
    QFETCH(bool, placing);
    QTemporaryDir root;
    const QString out = root.path() + "/out";
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    };
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    QVERIFY(QDir().mkpath(out));
    QVERIFY(write(out + "/a.tif", "old a"));
    QVERIFY(write(root.path() + "/outside.tif", "outside"));

    RunOutput alive; // a run of this process that goes on meanwhile
    const QString aliveTemp = alive.addFile(out + "/c.tif");
    QVERIFY(write(aliveTemp, "new c"));

    const pid_t pid = fork();
    if (pid == 0) {
        auto* run = new RunOutput; // never ended: the process dies in the run
        bool ok = write(run->addFile(out + "/a.tif"), "new a") &&
                  write(run->addFile(out + "/b.tif"), "new b");
        if (placing) {
            // Dies once the run has marked that its files take their names
            // and the first has: what rename() a dying keep() got to.
            ok = ok && ::rename(QFile::encodeName(run->addFile(out + "/a.tif")).constData(),
                                QFile::encodeName(out + "/a.tif").constData()) == 0;
            const QStringList journals =
                QDir(out).entryList({".sarnik-save-*"}, QDir::Hidden | QDir::Files);
            for (const QString& j : journals) {
                QFile f(out + "/" + j);
                if (f.open(QIODevice::Append) && f.size() > 0 &&
                    !read(out + "/" + j).contains("c.tif"))
                    f.write("C\n");
            }
        }
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(pid, &status, 0), pid);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden).filter(".sarnik-save-").size(), 2);
    // A journal naming what is not its run's: a file outside the folder, a
    // folder beside it (only the run's own folder and those above it go).
    QVERIFY(QDir().mkpath(root.path() + "/empty"));
    QVERIFY(write(out + "/.sarnik-save-00000000000000ff",
                  "KXV Sarnik save run 1\nD " +
                      QFile::encodeName(root.path() + "/empty").toPercentEncoding() + "\nF " +
                      QByteArray("../outside.tif").toPercentEncoding() + "\nC\n"));
    QVERIFY(write(root.path() + "/.outside.tif~00000000000000ff.tif", "planted"));

    {
        RunOutput next;
        QVERIFY(!next.addFile(out + "/d.tif").isEmpty());
        next.takeBack();
    }
    QCOMPARE(read(out + "/a.tif"), placing ? QByteArray("new a") : QByteArray("old a"));
    QCOMPARE(read(out + "/b.tif"), placing ? QByteArray("new b") : QByteArray("(none)"));
    QCOMPARE(read(aliveTemp), QByteArray("new c")); // the living run keeps its file
    QCOMPARE(read(root.path() + "/outside.tif"), QByteArray("outside"));
    QVERIFY(QFileInfo(root.path() + "/empty").isDir());
    QVERIFY(alive.keep());
    QCOMPARE(read(out + "/c.tif"), QByteArray("new c"));
    QStringList expected{"a.tif", "c.tif"};
    if (placing) expected.insert(1, "b.tif");
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), expected);
}

void TestSaveHelpers::matchingFiles()
{
    QTemporaryDir root;
    QVERIFY(!countMatchingFiles(root.path(), "*.raw"));
    QVERIFY(QDir().mkpath(root.path() + "/dir.raw")); // a folder is no file
    QVERIFY(!countMatchingFiles(root.path(), "*.raw"));
    QFile f(root.path() + "/ImgA.raw");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(countMatchingFiles(root.path(), "*.raw"));
}

void TestSaveHelpers::macrosExpand()
{
    OverlayMacroList m;
    QCOMPARE(m.macros().size(), OverlayMacroList::FixedCount + OverlayMacroList::UserCount);
    QCOMPARE(m.fixedFields()[2].label, QString("Camera"));
    QCOMPARE(m.userValues()[3].label, QString("Value 4"));
    m.setFixedValue(0, "2026-12-17");
    m.setFixedValue(2, "cam");
    m.setUserValue(0, "run");
    QCOMPARE(m.expand("$(C)_$(D)_$(X)$(Y)"), QString("cam_2026-12-17_run"));
    m.resetValues();
    QCOMPARE(m.expand("$(X)-$(C)"), QString("-cam"));
    QCOMPARE(OverlayMacroList::infoFieldName(8), QString("File Type"));
    QCOMPARE(OverlayMacroList::infoFieldName(9), QString());
}

QTEST_GUILESS_MAIN(TestSaveHelpers)
#include "tst_SaveHelpers.moc"
