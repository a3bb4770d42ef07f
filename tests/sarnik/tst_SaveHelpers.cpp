// The small routines of the save and delete paths: region copies, the grey
// palette, removing a recording's folder without reaching past it.

#include "OverlayMacroList.h"
#include "SaveHelpers.h"

#include <QtTest>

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
            QVERIFY(run.addFile(out + "/" + name));
            write(out + "/" + name, "new");
        }
        QVERIFY(!run.addFile(out + "/Image000002.tif"));
        QVERIFY(QFileInfo(out + "/Image000002.tif").isDir());
        if (fails) run.takeBack();
    }
    QCOMPARE(read(root.path() + "/elsewhere.tif"), QByteArray("kept elsewhere"));
    QStringList expected{"Image000000.tif", "Image000001.tif", "Image000002.tif"};
    if (!fails) expected << "Image000003.tif";
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), expected);
    QCOMPARE(read(out + "/Image000000.tif"), fails ? QByteArray("the user's") : QByteArray("new"));
    QCOMPARE(QFileInfo(out + "/Image000001.tif").isSymLink(), fails);
    QCOMPARE(read(out + "/Image000001.tif"), fails ? QByteArray("kept elsewhere") : QByteArray("new"));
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
