/*
 * Exercises how the application object loads, checks and saves its settings, and what it derives
 * from them: folders, manual, hot key, volumes, style sheet, widget sizes and translation. One
 * application object lives through the whole run, so init() puts the store, the data folder and
 * the scale factor back before each case. A typical case writes raw values with its own QSettings,
 * calls loadSettings() and compares what the application then reports. Changes made on the live
 * object go the other way and need saveSettings() before the store shows them.
 */
#include "QTNApplication.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

class TestQTNApplication : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and before each row of a data-driven one, so
    // rows cannot see each other's stored values.
    void init();
    void emptyStoreDefaults();
    void damagedValuesReadAsDefaults_data();
    void damagedValuesReadAsDefaults();
    void downloadFolderWrittenAtOnce();
    void languageChoosesTranslationAndManual_data();
    void languageChoosesTranslationAndManual();
    void hotKeys_data();
    void hotKeys();
    void streamVolumes();
    void roundTrip();
    void panelStyleSheet_data();
    void panelStyleSheet();
    void scalingAtOne_data();
    void scalingAtOne();
    void scalingDelegatesToTable();
    void translationBesideTheProgram();
    void translationsBuilt_data();
    void translationsBuilt();

private:
    QTNApplication* app() { return QTNApplication::instance(); }
    // QSettings cannot be copied; returning it by value works only because the temporary is built
    // directly in the caller. In a statement such as store().setValue(...) the object dies at the
    // semicolon, which writes the value out before the next loadSettings().
    static QSettings store() { return QSettings(QStringLiteral("KXV"), QStringLiteral("TQ")); }
};

void TestQTNApplication::init()
{
    QSettings s(QStringLiteral("KXV"), QStringLiteral("TQ"));
    s.clear();
    s.sync();
    // Removes the data and download folders under the home directory the tests run with, so a case
    // that finds one knows it was created after this point.
    QDir(QDir::homePath() + QStringLiteral("/KXV")).removeRecursively();
    // The scale factor lives in the application object and not in the store, so clearing the store
    // would leave the 1.5 of scalingDelegatesToTable() in force for later cases.
    app()->setScaleFactor(1.0);
}

void TestQTNApplication::emptyStoreDefaults()
{
    // init() has emptied the store, so the values below are the built-in defaults and not
    // something read.
    app()->loadSettings();
    QTNApplication* a = app();
    QCOMPARE(a->m_language, 0);
    QCOMPARE(a->m_viewOption, 1);
    QCOMPARE(a->m_optimizeForTablet, 1);
    QCOMPARE(a->m_hotKeyIndex, 0);
    QCOMPARE(a->m_jumboPacket, -1);
    QCOMPARE(a->m_networkPerformance, 2500);
    QCOMPARE(a->m_save3DOption, 1);
    QCOMPARE(a->m_pcieBufferSize, 1);
    QCOMPARE(a->m_cameraFilter, 7);
    QCOMPARE(a->m_ddrSegments, 1);
    QCOMPARE(a->m_playbackLoop, false);
    QCOMPARE(a->netAdapter(), QStringLiteral("*ALL*"));
    QCOMPARE(a->streamToDiskFolder(), QStringLiteral("S2DImages"));
    QCOMPARE(a->manualFile(), QStringLiteral("tn_manual_en.pdf"));
    QCOMPARE(a->appDataFolder(), QDir::homePath() + QStringLiteral("/KXV/Trelvan"));
    // init() deleted this folder, so it must have been created again since.
    QVERIFY(QFileInfo(a->appDataFolder()).isDir());
    const TimeStampSettings ts = a->timeStampSettings();
    QVERIFY(ts.enabled());
    QCOMPARE(ts.fontSize(), 20);
    QCOMPARE(ts.textColorIndex(), 1);
    QCOMPARE(ts.backgroundColorIndex(), 0);
    QCOMPARE(ts.fontFace(), QStringLiteral("Courier New"));
    // Field defaults survive a store without the array.
    QCOMPARE(ts.field(TimeStampSettings::TimeFromTrigger)->option(0), 3);
    QCOMPARE(ts.field(TimeStampSettings::IrigTime)->option(1), 5);
    QCOMPARE(a->organizationName(), QStringLiteral("KXV"));
    QCOMPARE(a->applicationName(), QStringLiteral("Trelvan"));
    QCOMPARE(a->applicationVersion(), QStringLiteral("1.06.02"));
    // The same colour that panelStyleSheet_data() expects for background 0.
    QVERIFY(a->styleSheet().contains(QStringLiteral("#201F1F")));
}

// A damaged TQ.conf: a value outside what the program works with reads as
// the default (a camera filter of 0 used to hide every camera); one inside
// its range is kept.
void TestQTNApplication::damagedValuesReadAsDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    // The valid filter is a non-empty combination of the bits 1, 2 and 4: 0 has none of them and 8
    // lies just above the highest sum 7, so both read as 7, while 4 alone is kept.
    QTest::newRow("camera filter 0") << "CameraFilter" << "0" << 7;
    QTest::newRow("camera filter huge negative") << "CameraFilter" << "-2147483648" << 7;
    QTest::newRow("camera filter beyond the bits") << "CameraFilter" << "8" << 7;
    QTest::newRow("camera filter, one interface") << "CameraFilter" << "4" << 4;
    QTest::newRow("camera filter not a number") << "CameraFilter" << "seven" << 7;
    QTest::newRow("camera filter beyond 32 bits") << "CameraFilter" << "4294967303" << 7;
    QTest::newRow("language") << "Language" << "9" << 0;
    // Index 39 is the last entry of the key table, so 40 is the first one outside it.
    QTest::newRow("hot key") << "TriggerHotKey" << "40" << 0;
    QTest::newRow("datagram size") << "JumboPacket" << "-7" << -1;
    QTest::newRow("network performance") << "NetworkPerformance" << "0" << 2500;
    QTest::newRow("network performance kept") << "NetworkPerformance" << "15000" << 15000;
    // Negative sizes are not refused as such: -2 is a permitted value and stays, while -3 falls
    // back to the default 1.
    QTest::newRow("host memory") << "PCIeBufferSize" << "-3" << 1;
    QTest::newRow("host memory derived") << "PCIeBufferSize" << "-2" << -2;
    QTest::newRow("composer mode") << "ViewMode" << "10" << 0;
    QTest::newRow("playback speed") << "PlaybackSpeed" << "16" << 0;
    QTest::newRow("stream length") << "StreamToDiskSize" << "-1" << 0;
    QTest::newRow("time-stamp colour") << "TimeStampFontColor" << "19" << 1;
    QTest::newRow("time-stamp size") << "TimeStampFontSize" << "0" << 20;
}

void TestQTNApplication::damagedValuesReadAsDefaults()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, expected);
    {
        // The inner scope closes this QSettings, and so writes the value, before loadSettings()
        // reads the store. The value goes in as text, which lets a row hold something like "seven"
        // that is no number at all.
        QSettings s = store();
        s.setValue("Settings/" + key, stored);
    }
    app()->loadSettings();
    QTNApplication* a = app();
    // Maps each stored key to the member or getter it ends up in, so that one test body serves all
    // rows. A new key in the data function needs an entry here as well.
    const QMap<QString, int> read{{"CameraFilter", a->m_cameraFilter},
                                  {"Language", a->m_language},
                                  {"TriggerHotKey", a->m_hotKeyIndex},
                                  {"JumboPacket", a->m_jumboPacket},
                                  {"NetworkPerformance", a->m_networkPerformance},
                                  {"PCIeBufferSize", a->m_pcieBufferSize},
                                  {"ViewMode", a->m_viewMode},
                                  {"PlaybackSpeed", a->m_playbackSpeed},
                                  {"StreamToDiskSize", a->m_streamToDiskSize},
                                  {"TimeStampFontColor", a->timeStampSettings().textColorIndex()},
                                  {"TimeStampFontSize", a->timeStampSettings().fontSize()}};
    // QMap::value() gives 0 for a key it does not hold, which would pass unnoticed in rows that
    // expect 0, such as "language". This check fails first.
    QVERIFY(read.contains(key));
    QCOMPARE(read.value(key), expected);
}

void TestQTNApplication::downloadFolderWrittenAtOnce()
{
    // Nothing is stored, so loading has to fall back to the default download folder, create it and
    // record it without a call to saveSettings().
    app()->loadSettings();
    const QString expected = QDir::homePath() + QStringLiteral("/KXV/Download");
    QCOMPARE(app()->downloadFolder(), expected);
    QVERIFY(QFileInfo(expected).isDir());
    // Written before anything else is saved.
    QCOMPARE(store().value(QStringLiteral("Settings/DownloadFolder")).toString(), expected);
    // The missing Language key shows that only the folder was written and not the complete set of
    // settings.
    QVERIFY(!store().contains(QStringLiteral("Settings/Language")));
    QVERIFY(store().fileName().endsWith(QStringLiteral("KXV/TQ.conf")));
}

void TestQTNApplication::languageChoosesTranslationAndManual_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("manual");
    QTest::newRow("english") << 0 << "tn_manual_en.pdf";
    QTest::newRow("german") << 1 << "tn_manual_de.pdf";
    // Italian is a valid language, so it stays selected; only the manual falls back to the English
    // one.
    QTest::newRow("italian has no manual") << 2 << "tn_manual_en.pdf";
    QTest::newRow("japanese") << 3 << "tn_manual_ja.pdf";
    QTest::newRow("unknown reads as English") << 7 << "tn_manual_en.pdf";
}

void TestQTNApplication::languageChoosesTranslationAndManual()
{
    QFETCH(int, language);
    QFETCH(QString, manual);
    store().setValue(QStringLiteral("Settings/Language"), language);
    app()->loadSettings();
    // Languages 0 to 3 exist. The row with 7 must therefore come back as 0 in the member too, not
    // just in the manual's name.
    QCOMPARE(app()->m_language, language <= 3 ? language : 0);
    QCOMPARE(app()->manualFile(), manual);
}

void TestQTNApplication::hotKeys_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    // The index runs through one table: 0 is no key, 1 the space bar, 2 to 13 are F1 to F12 and 14
    // to 39 are A to Z. F12 is thus 2 + 11 = 13 and Z is 14 + 25 = 39. Indexes on either side of
    // the table give code 0, the same as no key.
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("space") << 1 << int(Qt::Key_Space);
    QTest::newRow("F1") << 2 << int(Qt::Key_F1);
    QTest::newRow("F12") << 13 << int(Qt::Key_F12);
    QTest::newRow("A") << 14 << int(Qt::Key_A);
    QTest::newRow("Z") << 39 << int(Qt::Key_Z);
    QTest::newRow("past the table") << 40 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void TestQTNApplication::hotKeys()
{
    QFETCH(int, index);
    QFETCH(int, code);
    store().setValue(QStringLiteral("Settings/TriggerHotKey"), index);
    app()->loadSettings();
    QCOMPARE(app()->triggerHotKey(), code);
}

void TestQTNApplication::streamVolumes()
{
    // A stored volume that is not mounted is dropped; with none left the
    // download folder's root stands in.
    store().setValue(QStringLiteral("Settings/StreamToDiskVol0"), QStringLiteral("/no/such/volume"));
    store().setValue(QStringLiteral("Settings/DownloadFolder"), QStringLiteral("/data/dl"));
    app()->loadSettings();
    QCOMPARE(app()->streamToDiskVolume(0), QStringLiteral("/"));
    QCOMPARE(app()->streamToDiskVolume(1), QString());

    // Empty names are squeezed out, so "/b" moves from the third place to index 1. The setter
    // takes the names as they are; whether a volume is mounted matters again at the next load.
    app()->setStreamToDiskVolumes(QStringLiteral("/a"), QString(), QStringLiteral("/b"), QString());
    QCOMPARE(app()->streamToDiskVolume(1), QStringLiteral("/b"));
    // There are four stored volumes, 0 to 3; an index past them gives an empty string.
    QCOMPARE(app()->streamToDiskVolume(4), QString());
    app()->saveSettings();
    QSettings s = store();
    QCOMPARE(s.value(QStringLiteral("Settings/StreamToDiskVol0")).toString(), QStringLiteral("/a"));
    QCOMPARE(s.value(QStringLiteral("Settings/StreamToDiskVol1")).toString(), QStringLiteral("/b"));
    // Unused places are saved as empty values and not left out, so a volume stored there earlier
    // cannot come back at the next load.
    QVERIFY(s.contains(QStringLiteral("Settings/StreamToDiskVol2")));
    QCOMPARE(s.value(QStringLiteral("Settings/StreamToDiskVol3")).toString(), QString());

    // Volumes given in TRELVAN_VOLUMES are the list: existing folders only,
    // each named as given (no "/" at the end), and stored ones among them kept.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString disk = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    // The variable holds folders separated by colons. The first carries a trailing slash that must
    // disappear, the second does not exist and must be left out.
    qputenv("TRELVAN_VOLUMES", QFile::encodeName(disk + "/:" + dir.filePath(QStringLiteral("gone"))));
    store().setValue(QStringLiteral("Settings/StreamToDiskVol0"), disk);
    app()->loadSettings();
    // Unset before the checks, because a failing QCOMPARE returns from the function at once and
    // would leave the variable set for the cases that follow.
    qunsetenv("TRELVAN_VOLUMES");
    QCOMPARE(app()->usableVolumes(), QStringList{disk});
    QCOMPARE(app()->streamToDiskVolume(0), disk);
    // Searches again without the variable: a plain temporary folder is no volume of its own, so it
    // drops out of the list.
    app()->findUsableVolumes();
    QVERIFY(!app()->usableVolumes().contains(disk));

    // A mounted, writable volume is kept.
    const QStringList usable = app()->usableVolumes();
    // What is mounted and writable depends on the machine. With no such volume there is nothing
    // left to compare.
    if (usable.isEmpty())
        return;
    store().setValue(QStringLiteral("Settings/StreamToDiskVol0"), usable.first());
    store().setValue(QStringLiteral("Settings/StreamToDiskVol1"), QStringLiteral("/gone"));
    app()->loadSettings();
    QCOMPARE(app()->streamToDiskVolume(0), usable.first());
    // One stored volume survived, so the download folder's root is not brought in, and the place
    // of the dropped "/gone" reads empty.
    QCOMPARE(app()->streamToDiskVolume(1), QString());
}

void TestQTNApplication::roundTrip()
{
    {
        QSettings s = store();
        // The size 13 is given explicitly because only entry 7 is filled. Left to itself QSettings
        // would take the size from the highest index written and record 8 entries.
        s.beginWriteArray(QStringLiteral("Settings/TimeStamp"), 13);
        s.setArrayIndex(7);
        s.setValue(QStringLiteral("Enable"), true);
        s.setValue(QStringLiteral("Position"), 4);
        s.setValue(QStringLiteral("Position_1"), 2);
        s.endArray();
        s.setValue(QStringLiteral("Settings/TimeStampFontSize"), 28);
        s.setValue(QStringLiteral("Settings/PlaybackLoop"), true);
        s.setValue(QStringLiteral("Settings/CameraFilter"), 3);
        s.setValue(QStringLiteral("Settings/NetAdapter"), QStringLiteral("enp3s0"));
    }
    app()->loadSettings();
    // Points at the field the application itself uses, so the assignment to position further down
    // reaches saveSettings() without any setter.
    TimeStampField* f = app()->timeStampSettings().field(TimeStampSettings::FrameIndex);
    QCOMPARE(f->enabled, 1);
    QCOMPARE(f->position, 4);
    QCOMPARE(f->option(1), 2);
    QCOMPARE(app()->timeStampSettings().fontSize(), 28);
    QCOMPARE(app()->m_playbackLoop, true);
    QCOMPARE(app()->m_cameraFilter, 3);

    // Live values changed in place reach the store only through saving.
    app()->m_exposureUnits = 1;
    app()->m_playbackSpeed = 5;
    f->position = 6; // copies share their fields
    QVERIFY(!store().contains(QStringLiteral("Settings/ExposureUnits")));
    app()->saveSettings();
    QSettings s = store();
    QCOMPARE(s.value(QStringLiteral("Settings/ExposureUnits")).toInt(), 1);
    QCOMPARE(s.value(QStringLiteral("Settings/PlaybackSpeed")).toInt(), 5);
    QCOMPARE(s.value(QStringLiteral("Settings/NetAdapter")).toString(), QStringLiteral("enp3s0"));
    QCOMPARE(s.beginReadArray(QStringLiteral("Settings/TimeStamp")), 13);
    s.setArrayIndex(7);
    QCOMPARE(s.value(QStringLiteral("Position")).toInt(), 6);
    QCOMPARE(s.value(QStringLiteral("Enable")).toBool(), true);
    // Entry 10 had no values in the store when it was loaded, so this 3 is a field default that
    // saving wrote out along with the values read. Position_0 holds option 0, just as Position_1
    // above holds option 1.
    s.setArrayIndex(10);
    QCOMPARE(s.value(QStringLiteral("Position_0")).toInt(), 3);
    s.endArray();
}

void TestQTNApplication::panelStyleSheet_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<QString>("colour");
    QTest::newRow("dark") << 0 << "#201F1F";
    QTest::newRow("darker") << 1 << "#100F0F";
    QTest::newRow("unknown is dark") << 5 << "#201F1F";
}

void TestQTNApplication::panelStyleSheet()
{
    QFETCH(int, background);
    QFETCH(QString, colour);
    app()->m_appBackground = background;
    app()->m_fontSize = 10;
    // The text ends without a semicolon, so whatever is appended to it has to begin with one.
    QCOMPARE(app()->panelStyleSheet(),
             QStringLiteral("font: normal 10pt \"Helvetica\"; background-color: ") + colour);
}

void TestQTNApplication::scalingAtOne_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("save popup") << 29 << QSize(88, 40);
    QTest::newRow("panel key") << 26 << QSize(44, 44);
    QTest::newRow("panel caption") << 27 << QSize(108, 44);
    QTest::newRow("default image") << 12 << QSize(1280, 720);
    // No size is listed for kind 99, so this row pins what an unknown kind receives.
    QTest::newRow("fallback") << 99 << QSize(1176, 800);
}

void TestQTNApplication::scalingAtOne()
{
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QCOMPARE(app()->widgetSize(kind), size);
    QCOMPARE(app()->margin(), 4);
    QCOMPARE(app()->scaled(37), 37);
    QWidget dialog;
    // Odd numbers, so that any rounding done at factor 1 would show as a changed size.
    dialog.resize(251, 431);
    app()->scaleDialog(&dialog);
    QCOMPARE(dialog.size(), QSize(251, 431));
}

void TestQTNApplication::scalingDelegatesToTable()
{
    app()->setScaleFactor(1.5);
    // 108 * 1.5 = 162 and 44 * 1.5 = 66. Below, the margin goes from 4 to 6, and 37 * 1.5 = 55.5
    // gives 56: scaled() rounds and does not cut off.
    QCOMPARE(app()->widgetSize(27), QSize(162, 66));
    QCOMPARE(app()->widgetSize(12), QSize(1280, 720)); // never scaled
    QCOMPARE(app()->margin(), 6);
    QCOMPARE(app()->scaled(37), 56);
    // Shared widgets see the same table.
    QCOMPARE(WidgetSizeTable::current().widgetSize(27), QSize(162, 66));
}

void TestQTNApplication::translationBesideTheProgram()
{
    const QString built = QStringLiteral(KXV_BIN_DIR "/Languages/Trelvan_de.qm");
    QVERIFY(QFileInfo::exists(built));
    // Asks anew at each call, so the result follows the translators installed at that moment. With
    // none installed, translate() hands back the English source text.
    auto brightness = [] { return QCoreApplication::translate("ImageCfg", "Brightness"); };
    store().setValue(QStringLiteral("Settings/Language"), 1);

    // A translation planted in the working folder is not taken.
    QTemporaryDir work;
    QVERIFY(QDir(work.path()).mkpath(QStringLiteral("Languages")));
    QVERIFY(QFile::copy(built, work.path() + QStringLiteral("/Languages/Trelvan_de.qm")));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    const QString programLanguages = QCoreApplication::applicationDirPath() + QStringLiteral("/Languages");
    // The test may itself run from a folder that already has the translation. Then the planted
    // copy cannot be told from the proper one, so the negative check is skipped and the existing
    // file is neither overwritten nor deleted.
    const bool programHasOne = QFileInfo::exists(programLanguages + QStringLiteral("/Trelvan_de.qm"));
    if (!programHasOne) {
        app()->loadSettings();
        QCOMPARE(brightness(), QStringLiteral("Brightness"));
    }

    // The one beside the program is.
    QDir().mkpath(programLanguages);
    const QString beside = programLanguages + QStringLiteral("/Trelvan_de.qm");
    if (!programHasOne)
        QVERIFY(QFile::copy(built, beside));
    app()->loadSettings();
    QCOMPARE(brightness(), QStringLiteral("Helligkeit"));

    // Back to English: the translation goes again.
    store().setValue(QStringLiteral("Settings/Language"), 0);
    app()->loadSettings();
    QCOMPARE(brightness(), QStringLiteral("Brightness"));
    if (!programHasOne)
        QFile::remove(beside);
    // The temporary folder is deleted when this function returns, so the process must not stay in
    // it.
    QDir::setCurrent(before);
}

void TestQTNApplication::translationsBuilt_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::newRow("de image panel") << "Trelvan_de" << "ImageCfg" << "Brightness" << "Helligkeit";
    QTest::newRow("it address dialog") << "Trelvan_it" << "CamIPAddress" << "Subnet Mask:" << "Maschera di sottorete:";
    QTest::newRow("ja 3d panel") << "Trelvan_ja" << "Config3D" << "B over A" << QString::fromUtf8("B の上に A");
    QTest::newRow("de lut table") << "Trelvan_de" << "LutCfg" << "User LUT" << "Benutzer-LUT";
}

void TestQTNApplication::translationsBuilt()
{
    // The build puts the translations beside the programs; their contexts
    // must be the ones the code translates in.
    QFETCH(QString, file);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, translation);
    QTranslator translator;
    // Loads the built file straight into a translator of its own, so neither the language setting
    // nor the installed translators play a part.
    QVERIFY(translator.load(file, QStringLiteral(KXV_BIN_DIR "/Languages")));
    // A QTranslator returns an empty string when it does not know the context or the source text.
    // A renamed context therefore fails here, whereas in the program it would show only as
    // untranslated English.
    QCOMPARE(translator.translate(context.toLatin1().constData(), source.toLatin1().constData()), translation);
}

int main(int argc, char** argv)
{
    // Has to exist before the test object runs: the cases reach it through
    // QTNApplication::instance().
    QTNApplication app(argc, argv);
    TestQTNApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_QTNApplication.moc"
