/*
 * Follows the DeckLink plug-in through its life: before it is initialised, without a usable
 * driver, while it lists inputs, and after it is uninitialised. The driver is simulated and reads
 * its setup from KXV_DECKLINK_SIM, which therefore has to be set before initLibrary.
 * createLibDevice hands out one device per call and returns null, with a debug message, when there
 * are no more. The simulator's counts of COM users, objects and strings show whether everything
 * taken was given back. The last test reaches the plug-in through QLibPluginManager instead of
 * linking to it.
 */
#include "CaptureTestSupport.h"
#include "QDeckLinkPlugin.h"
#include "QLibPluginManager.h"

#include "KxvDeckLinkSim.h"

#include <QtTest>

#include <type_traits>

static_assert(!std::is_copy_constructible_v<QDeckLinkPlugin>, "a plug-in owns its iterator");
static_assert(!std::is_copy_assignable_v<QDeckLinkPlugin>, "a plug-in owns its iterator");
static_assert(!std::is_copy_constructible_v<QLibPluginManager>, "a manager owns its libraries");
static_assert(!std::is_copy_assignable_v<QLibPluginManager>, "a manager owns its libraries");

// There is no cleanup slot, so a test that needs the driver sets its own configuration first.
class TestQDeckLinkPlugin : public QObject
{
    Q_OBJECT
private slots:
    void identity();
    void withoutDriver_data();
    void withoutDriver();
    void listsInputsInOrder();
    void namesFromTheDriver_data();
    void namesFromTheDriver();
    void referencesBalancedOverInitAndUninit();
    void loadedByTheManager();
};

void TestQDeckLinkPlugin::identity()
{
    // Nothing has set up a driver at this point; name and version must be available without one.
    QDeckLinkPlugin plugin;
    QCOMPARE(plugin.LibraryName(), QStringLiteral("BMD DeckLink Library"));
    QCOMPARE(plugin.LibraryVersion(), QStringLiteral("11.5"));
    // Never initialised: no devices, and uninitialising is harmless.
    QTest::ignoreMessage(QtDebugMsg, "Unable to create DeckLink device");
    QVERIFY(!plugin.createLibDevice());
    plugin.uninitLibrary();
    QCOMPARE(KxvDeckLinkSimComUsers(), 0);
}

void TestQDeckLinkPlugin::withoutDriver_data()
{
    QTest::addColumn<QByteArray>("config");
    // Expected word for word. The number in the second row is 0x80010106, RPC_E_CHANGED_MODE, read
    // as a signed 32-bit value.
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("driver not installed")
        << QByteArray("none")
        << QByteArray("A DeckLink iterator could not be created. The DeckLink drivers may not be "
                      "installed.");
    // The result in decimal, as the signed number it is.
    QTest::newRow("run time refused")
        << QByteArray("nocom") << QByteArray("Initialization of COM failed - result = -2147417850");
}

void TestQDeckLinkPlugin::withoutDriver()
{
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, message);
    qputenv("KXV_DECKLINK_SIM", config);
    QDeckLinkPlugin plugin;
    // Has to be announced before the call that prints it. Qt Test also fails the test if an
    // announced message never comes.
    QTest::ignoreMessage(QtDebugMsg, message.constData());
    plugin.initLibrary();
    // The run time was given back when the driver could not be reached.
    QCOMPARE(KxvDeckLinkSimComUsers(), 0);
    QTest::ignoreMessage(QtDebugMsg, "Unable to create DeckLink device");
    QVERIFY(!plugin.createLibDevice());
    plugin.uninitLibrary();
    // Still 0 and not -1: uninitialising after a failed start must not give COM back a second
    // time.
    QCOMPARE(KxvDeckLinkSimComUsers(), 0);
}

void TestQDeckLinkPlugin::listsInputsInOrder()
{
    qputenv("KXV_DECKLINK_SIM", "name=Left;name=Right");
    QDeckLinkPlugin plugin;
    plugin.initLibrary();
    // The plug-in holds COM once for itself, however many inputs it goes on to list.
    QCOMPARE(KxvDeckLinkSimComUsers(), 1);
    std::unique_ptr<QLibDevice> first(plugin.createLibDevice());
    std::unique_ptr<QLibDevice> second(plugin.createLibDevice());
    // The comparisons below use both pointers, so the test ends here if one is null.
    QVERIFY(first && second);
    QTest::ignoreMessage(QtDebugMsg, "Unable to create DeckLink device");
    QVERIFY(!plugin.createLibDevice());
    // This name is numbered from 1 in listing order and ignores the driver's own names, Left and
    // Right.
    QCOMPARE(first->kxvDisplayName(), QStringLiteral("4K SDI CH (1)"));
    QCOMPARE(second->kxvDisplayName(), QStringLiteral("4K SDI CH (2)"));
    QCOMPARE(first->displayName(), QStringLiteral("Left"));
    QCOMPARE(second->displayName(), QStringLiteral("Right"));

    // Initialising again starts the listing over.
    plugin.uninitLibrary();
    plugin.initLibrary();
    // The number is 1 again although the two earlier devices still exist, so it comes from the
    // listing and not from a count of live devices.
    std::unique_ptr<QLibDevice> again(plugin.createLibDevice());
    QCOMPARE(again->kxvDisplayName(), QStringLiteral("4K SDI CH (1)"));
    // The devices go before the plug-in gives COM back, since they hold driver references.
    again.reset();
    first.reset();
    second.reset();
    plugin.uninitLibrary();
    QCOMPARE(KxvDeckLinkSimComUsers(), 0);
}

void TestQDeckLinkPlugin::namesFromTheDriver_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("display");
    QTest::newRow("default names") << QByteArray("model=Quad Capture") << "Quad Capture"
                                   << "Quad Capture (1)";
    QTest::newRow("text outside Latin-1") << QByteArray("model=Karte ☃,name=Eingang Ä") << "Karte ☃"
                                          << "Eingang Ä";
    // When one name cannot be read it comes back empty, and the other is unaffected.
    QTest::newRow("model name fails") << QByteArray("name=Cam,nomodelname") << QString() << "Cam";
    QTest::newRow("display name fails") << QByteArray("model=M,nodisplayname") << "M" << QString();
}

void TestQDeckLinkPlugin::namesFromTheDriver()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, model);
    QFETCH(QString, display);
    SimulatedCard card(config.constData());
    // A configuration without a semicolon describes a single input.
    QCOMPARE(int(card.devices.size()), 1);
    QCOMPARE(card.device()->modelName(), model);
    QCOMPARE(card.device()->displayName(), display);
    // The driver's texts were all freed after conversion.
    QCOMPARE(KxvDeckLinkSimLiveStrings(), 0);
}

void TestQDeckLinkPlugin::referencesBalancedOverInitAndUninit()
{
    const int before = KxvDeckLinkSimLiveObjects();
    {
        // The third input has an inactive duplex mode, so the short form of the status is covered
        // as well.
        SimulatedCard card("name=A;name=B;duplex=inactive");
        QCOMPARE(int(card.devices.size()), 3);
        for (const auto& device : card.devices) {
            device->status();
            device->isActive();
            device->modelName();
        }
        // Shows that the counter does move; otherwise the equality after the block would prove
        // nothing.
        QVERIFY(KxvDeckLinkSimLiveObjects() > before);
    }
    QCOMPARE(KxvDeckLinkSimLiveObjects(), before);
    QCOMPARE(KxvDeckLinkSimLiveStrings(), 0);
    QCOMPARE(KxvDeckLinkSimComUsers(), 0);
}

void TestQDeckLinkPlugin::loadedByTheManager()
{
    // The plug-in as the pad finds it: a file beside the programs.
    qputenv("KXV_DECKLINK_SIM", "name=One;name=Two");
    // Constructing the manager is enough to find and initialise the plug-in, since the devices
    // below are listed without a call to initLibrary.
    QLibPluginManager manager(QStringLiteral(KXV_BIN_DIR "/"));
    QCOMPARE(manager.names(), QStringList({"BMD DeckLink Library"}));
    QLibPlugin* plugin = manager.plugin(0);
    QVERIFY(plugin);
    // Declared after the manager and so destroyed before it: the devices' code lives in the
    // library that the manager loaded.
    std::vector<std::unique_ptr<QLibDevice>> devices;
    QTest::ignoreMessage(QtDebugMsg, "Unable to create DeckLink device");
    while (QLibDevice* device = plugin->createLibDevice())
        devices.emplace_back(device);
    QCOMPARE(int(devices.size()), 2);
    QCOMPARE(devices[1]->displayName(), QStringLiteral("Two"));
    QVERIFY(devices[0]->isActive());
}

QTEST_GUILESS_MAIN(TestQDeckLinkPlugin)
#include "tst_QDeckLinkPlugin.moc"
