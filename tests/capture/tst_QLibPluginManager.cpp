#include "QLibDevice.h"
#include "QLibPlugin.h"
#include "QLibPluginManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <dlfcn.h>
#include <unistd.h>

// The test plug-ins lie in this program's folder (tests/CMakeLists.txt puts
// them there) and log what happens to them into one file.
class TestQLibPluginManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadsOnlyUsableDistinctPlugins();
    void lookupsByNameAndIndex_data();
    void lookupsByNameAndIndex();
    void releasesPluginsBeforeUnloading();
    void emptyFolder();
    void folderNamedOutsideLatin1();
    void ignoresWorkingFolder();
    void baseInterfaceDefaults();
    // Before any test pins the DeckLink plug-in by taking a device.
    void pluginWithoutDevicesUnloads_data();
    void pluginWithoutDevicesUnloads();
    void deviceOutlivesTheManager();

private:
    QStringList events() const;
    QStringList eventsOf(const QString& tag) const;

    QTemporaryDir m_logDir;
    QString m_log;
};

void TestQLibPluginManager::init()
{
    QVERIFY(m_logDir.isValid());
    m_log = m_logDir.filePath(QStringLiteral("events.txt"));
    QFile::remove(m_log);
    qputenv("KXV_TEST_PLUGIN_LOG", QFile::encodeName(m_log));
}

void TestQLibPluginManager::cleanup()
{
    qunsetenv("KXV_TEST_PLUGIN_LOG");
}

QStringList TestQLibPluginManager::events() const
{
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList TestQLibPluginManager::eventsOf(const QString& tag) const
{
    QStringList result;
    for (const QString& line : events()) {
        if (line.section(QLatin1Char(' '), 0, 0) == tag)
            result << line.section(QLatin1Char(' '), 1);
    }
    return result;
}

void TestQLibPluginManager::loadsOnlyUsableDistinctPlugins()
{
    {
        QLibPluginManager manager;
        QCOMPARE(manager.names(), QStringList({"Test Alpha", "Test Beta"}));

        // Two files call themselves "Test Alpha": whichever the folder lists
        // first is kept and initialised, the other is deleted uninitialised and
        // its library unloaded at once.
        const QStringList alpha = eventsOf("Alpha");
        const QStringList copy = eventsOf("AlphaCopy");
        const QStringList kept = {"load", "create", "init"};
        const QStringList dropped = {"load", "create", "delete", "unload"};
        QVERIFY2((alpha == kept && copy == dropped) || (alpha == dropped && copy == kept),
                 qPrintable(events().join(QLatin1Char('|'))));
        QCOMPARE(eventsOf("Beta"), kept);
        // No entry point, or an entry that yields nothing: unloaded again.
        QCOMPARE(eventsOf("NoEntry"), QStringList({"load", "unload"}));
        QCOMPARE(eventsOf("Null"), QStringList({"load", "entry", "unload"}));
        // Neither the upper-case prefix nor "….so.1" matches the filter.
        QVERIFY(eventsOf("Gamma").isEmpty());
        QVERIFY(eventsOf("Delta").isEmpty());
    }
    const QStringList alpha = eventsOf("Alpha");
    const QStringList copy = eventsOf("AlphaCopy");
    const QStringList keptThenReleased = {"load", "create", "init", "uninit", "delete", "unload"};
    QVERIFY(alpha == keptThenReleased || copy == keptThenReleased);
    QCOMPARE(eventsOf("Beta"), keptThenReleased);
}

void TestQLibPluginManager::lookupsByNameAndIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("negative index") << -1 << QString();
    QTest::newRow("first in name order") << 0 << "Test Alpha";
    QTest::newRow("second") << 1 << "Test Beta";
    QTest::newRow("index equal to the count") << 2 << QString();
}

void TestQLibPluginManager::lookupsByNameAndIndex()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QLibPluginManager manager(QLibPluginManager::defaultFolder());
    QLibPlugin* plugin = manager.plugin(index);
    if (name.isEmpty()) {
        QVERIFY(!plugin);
        return;
    }
    QVERIFY(plugin);
    QCOMPARE(plugin->LibraryName(), name);
    QCOMPARE(manager.plugin(name), plugin);
    QCOMPARE(manager.plugins().at(index), plugin);
    QVERIFY(!manager.plugin(QStringLiteral("Test Gamma")));
    QVERIFY(!manager.plugin(QString()));
}

void TestQLibPluginManager::releasesPluginsBeforeUnloading()
{
    {
        QLibPluginManager manager;
    }
    // Among the kept plug-ins: every uninit and delete comes before the
    // first unload, uninit before delete, in name order.
    QStringList tail;
    for (const QString& line : events()) {
        const QString event = line.section(QLatin1Char(' '), 1);
        if (event == "uninit" || tail.size() > 0) tail << line;
    }
    QCOMPARE(tail.size(), 6);
    const QString alphaTag = tail.at(0).section(QLatin1Char(' '), 0, 0);
    QVERIFY(alphaTag == "Alpha" || alphaTag == "AlphaCopy");
    QCOMPARE(tail, QStringList({alphaTag + " uninit", alphaTag + " delete", "Beta uninit",
                                "Beta delete", alphaTag + " unload", "Beta unload"}));
}

void TestQLibPluginManager::emptyFolder()
{
    QTemporaryDir dir;
    QLibPluginManager manager(dir.path() + QLatin1Char('/'));
    QVERIFY(manager.names().isEmpty());
    QVERIFY(manager.plugins().isEmpty());
    QVERIFY(!manager.plugin(0));
    QVERIFY(!manager.plugin(QStringLiteral("Test Alpha")));
}

void TestQLibPluginManager::folderNamedOutsideLatin1()
{
    // Folder and file names that Latin-1 cannot hold must still load.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Aufnahme ☃ 日本"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(QLibPluginManager::defaultFolder() + "libvqjTestBeta.so",
                        folder + QStringLiteral("/libvqjКамера☃.so")));
    QLibPluginManager manager(folder + QLatin1Char('/'));
    QCOMPARE(manager.names(), QStringList({"Test Beta"}));
}

void TestQLibPluginManager::ignoresWorkingFolder()
{
    // A plug-in planted in the working folder is not loaded: the program's
    // own folder is where plug-ins come from.
    QTemporaryDir dir;
    QVERIFY(QFile::copy(QLibPluginManager::defaultFolder() + "LIBVQJTestGamma.so",
                        dir.filePath("libvqjPlanted.so")));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    QStringList names;
    {
        QLibPluginManager manager;
        names = manager.names();
    }
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(names, QStringList({"Test Alpha", "Test Beta"}));
    QVERIFY(eventsOf("Gamma").isEmpty());
}

void TestQLibPluginManager::baseInterfaceDefaults()
{
    QLibPlugin plugin;
    QVERIFY(plugin.LibraryName().isEmpty());
    QVERIFY(!plugin.createLibDevice());

    QLibDevice device;
    QCOMPARE(device.displayMode(), Mode1080p60);
    QCOMPARE(device.pixelFormat(), Format8BitYUV422);
    QCOMPARE(device.captureCameraSN(), quint64(0));
    QVERIFY(!device.startCapture(nullptr, nullptr));
    QVERIFY(!device.stopCapture());
    QVERIFY(!device.isActive());
    device.setDisplayMode(Mode720p24);
    device.setPixelFormat(Format8BitBGRA);
    device.setCaptureCameraSN(0x1234567890ull);
    const QLibDevice copy(device);
    QCOMPARE(copy.displayMode(), Mode720p24);
    QCOMPARE(copy.pixelFormat(), Format8BitBGRA);
    QCOMPARE(copy.captureCameraSN(), quint64(0x1234567890ull));
}

void TestQLibPluginManager::deviceOutlivesTheManager()
{
    // A device deleted after the loader has gone must still find its code:
    // the plug-in library stays mapped once it has handed out devices.
    qputenv("KXV_DECKLINK_SIM", "name=Late");
    std::unique_ptr<QLibDevice> device;
    {
        QLibPluginManager manager(QStringLiteral(KXV_BIN_DIR "/"));
        QLibPlugin* plugin = manager.plugin(QStringLiteral("BMD DeckLink Library"));
        QVERIFY(plugin);
        device.reset(plugin->createLibDevice());
        QVERIFY(device);
    }
    QCOMPARE(device->displayName(), QStringLiteral("Late"));
    QCOMPARE(device->kxvDisplayName(), QStringLiteral("4K SDI CH (1)"));
    device.reset();
    qunsetenv("KXV_DECKLINK_SIM");
}

void TestQLibPluginManager::pluginWithoutDevicesUnloads_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::newRow("driver without cards") << QByteArray("nodevices");
    QTest::newRow("no driver") << QByteArray("none");
}

void TestQLibPluginManager::pluginWithoutDevicesUnloads()
{
    // A plug-in that handed out no device is unloaded with the manager. Its
    // name came from a literal inside the library: neither the manager's own
    // maps nor the names it handed out may still point there afterwards.
    QFETCH(QByteArray, config);
    qputenv("KXV_DECKLINK_SIM", config);
    QStringList names;
    {
        QLibPluginManager manager(QStringLiteral(KXV_BIN_DIR "/"));
        QLibPlugin* plugin = manager.plugin(QStringLiteral("BMD DeckLink Library"));
        QVERIFY(plugin);
        QVERIFY(!plugin->createLibDevice());
        names = manager.names();
    }
    QVERIFY(!dlopen(KXV_BIN_DIR "/libvqjDeckLink.so", RTLD_NOW | RTLD_NOLOAD));
    QCOMPARE(names, QStringList{QStringLiteral("BMD DeckLink Library")});
    qunsetenv("KXV_DECKLINK_SIM");
}

QTEST_GUILESS_MAIN(TestQLibPluginManager)
#include "tst_QLibPluginManager.moc"
