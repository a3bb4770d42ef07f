/*
 * Runs UdpCamManager against simulated cameras over real UDP sockets on loopback addresses. A
 * typical test installs a made-up adapter list, starts a SimNet with cameras on it, and then calls
 * restartDiscovery(), which binds sockets for the chosen adapters and lists a UdpInterface for
 * each camera that answers. Replies arrive through the Qt event loop, so results are awaited with
 * the QTRY macros, which keep processing events until the condition holds or time runs out. The
 * last tests skip the network and append interfaces to the manager by hand.
 */
#include "KxvResources.h"
#include "SimCamera.h"
#include "TestNet.h"
#include "UdpCamManager.h"
#include "UdpInterface.h"
#include "UdpLocalSocket.h"
#include "UdpProtocol.h"

#include <QUdpSocket>
#include <QtTest>

#include <memory>

namespace {

int kNet = 71; // this process's 127.N.0.0/16, claimed in initTestCase

// The all-ones address and mask select every installed adapter. Passing a single adapter's own
// record instead limits discovery to that one, as bindAdvancesPastTakenPort() does in its second
// half.
NetAdapterInfo allAdapters()
{
    NetAdapterInfo all;
    all.ipv4 = 0xFFFFFFFFu;
    all.mask = 0xFFFFFFFFu;
    return all;
}

// Gives null both when the address is missing and when it is listed twice, so a plain QVERIFY on
// the result also proves that the camera appears exactly once.
UdpInterface* byIp(const UdpCamManager& manager, uint32_t ip)
{
    UdpInterface* found = nullptr;
    for (int i = 0; i < manager.cameraCount(); ++i) {
        if (manager.interfaceAt(i)->info.ipAddress == ip) {
            if (found)
                return nullptr; // listed twice
            found = manager.interfaceAt(i);
        }
    }
    return found;
}

// The port must be the one that belongs to the model after normalising, since the manager sends
// its commands there: 10 with variant 8 becomes 22, which listens on 1028, while 19 with variant
// 12 becomes 25, which listens on 1029.
SimCameraSpec standard(uint32_t model, uint32_t variant, uint16_t port, const char* name, uint32_t serial)
{
    SimCameraSpec s;
    s.model = model;
    s.variant = variant;
    s.commandPort = port;
    s.name = name;
    s.serial = serial;
    return s;
}

// The model is the advanced dialect's own code, not a normalised model number. Fields not set here
// keep the defaults of SimCameraSpec.
SimCameraSpec advanced(uint32_t model, const char* name, uint32_t serial)
{
    SimCameraSpec s;
    s.dialect = SimCameraSpec::Advanced;
    s.advancedModel = model;
    s.name = name;
    s.serial = serial;
    return s;
}

} // namespace

// The networked tests use different third octets under kNet, so a late datagram from one test does
// not reach the sockets of another. Keep that up when adding a test.
class TestUdpCamManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void discoversBothDialects();
    void eachCameraOnceAcrossAdapters();
    void bindAdvancesPastTakenPort();
    void broadcastRepliesReachTheirAdapter();
    void statusPollChangesState();
    void repliesOnlyFromTheCamera();
    void strayDiscoveryDatagramsIgnored();
    void setAddressRoundTrip();
    void rediscoveryFromInsideAHandler();
    void namesShownAsText();
    void outOfRangeQueries();
    void stateTextsAndLights_data();
    void stateTextsAndLights();
    void familyIcons();
};

void TestUdpCamManager::initTestCase()
{
    // Later addresses are built from kNet, so the number actually claimed, which may differ from
    // the 71 asked for, has to be stored before the first test runs. Qt Test calls this slot ahead
    // of the others.
    kNet = claimTestNet(71);
    kxvInitResources();
}

void TestUdpCamManager::discoversBothDialects()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 1, 1))}));
    SimNet net(kNet, 1);
    QVERIFY(net.start());
    SimCamera* left = net.add(standard(10, 8, 1028, "Left", 11), net.ip(20));
    SimCamera* right = net.add(standard(19, 12, 1029, "Right", 12), net.ip(21));
    SimCamera* sled = net.add(advanced(7, "Sled", 13), net.ip(30));
    SimCamera* plain = net.add(advanced(3, "Never asked", 14), net.ip(31));
    // This camera answers discovery in both dialects, so two replies come from one address. The
    // expected total of 5 cameras and 5 list signals proves that they make one entry.
    SimCameraSpec both = standard(22, 0, 1028, "Both", 15);
    both.dialect = SimCameraSpec::Both;
    SimCamera* dual = net.add(both, net.ip(32));
    QVERIFY(left && right && sled && plain && dual);

    UdpCamManager manager;
    // The spy has to be connected before discovery starts, or early list signals would be missed.
    QSignalSpy listed(&manager, &UdpCamManager::updateCameraList);
    manager.restartDiscovery(allAdapters());
    QTRY_COMPARE(manager.cameraCount(), 5);
    QCOMPARE(listed.count(), 5);

    UdpInterface* l = byIp(manager, net.ip(20));
    UdpInterface* r = byIp(manager, net.ip(21));
    UdpInterface* s = byIp(manager, net.ip(30));
    UdpInterface* p = byIp(manager, net.ip(31));
    QVERIFY(l && r && s && p && byIp(manager, net.ip(32)));
    // The simulated camera reports model 10 with variant 8, and the list must hold the normalised
    // 22.
    QCOMPARE(l->info.model, 22u);
    QCOMPARE(l->info.commandPort, 1028u);
    QCOMPARE(r->info.model, 25u);
    QCOMPARE(r->info.commandPort, 1029u);
    QCOMPARE(s->info.commandPort, 9000u);
    QCOMPARE(l->info.adapterIp, loopIp(kNet, 1, 1));

    // Names arrive in a later exchange than the discovery reply, so being listed does not mean
    // being named yet, and the names are awaited separately.
    QTRY_COMPARE(l->name(), QStringLiteral("Left"));
    QTRY_COMPARE(r->name(), QStringLiteral("Right"));
    QTRY_COMPARE(s->name(), QStringLiteral("Sled"));
    // The firmware family reached the interface's copy only.
    QTRY_COMPARE(l->info.options, quint32(OptionColor));
    QCOMPARE(manager.enumerator().cameras.first()->options, 0u);
    // Advanced model 3 is not asked for its name. It stays empty, and the list text falls back to
    // "Camera" and the position counted from 1.
    QCOMPARE(plain->advancedNameRequests, 0);
    QVERIFY(p->name().isEmpty());
    QCOMPARE(manager.listItemText(manager.interfaces.indexOf(p)).contains(
                 QStringLiteral("Camera %1").arg(manager.interfaces.indexOf(p) + 1)),
             true);
    // Being listed must cost the camera one firmware request and one name request, not a repeat of
    // either.
    QCOMPARE(left->firmwareRequests, 1);
    QCOMPARE(left->nameRequests, 1);
}

void TestUdpCamManager::eachCameraOnceAcrossAdapters()
{
    // Two local addresses on the same wire: every camera answers both.
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 2, 1)), loopAdapter("sim1", loopIp(kNet, 2, 100))}));
    SimNet net(kNet, 2);
    QVERIFY(net.start());
    QVERIFY(net.add(standard(22, 0, 1028, "A", 21), net.ip(20)));
    QVERIFY(net.add(advanced(7, "B", 22), net.ip(30)));

    UdpCamManager manager;
    manager.restartDiscovery(allAdapters());
    // Each adapter gets its own socket. Both can use port 45056 because they are bound to
    // different local addresses.
    QCOMPARE(manager.enumerator().sockets.size(), 2);
    QCOMPARE(int(manager.enumerator().sockets.at(0)->port), 45056);
    QCOMPARE(int(manager.enumerator().sockets.at(1)->port), 45056);
    QTRY_COMPARE(manager.cameraCount(), 2);
    QTest::qWait(100); // the second adapter's replies
    QCOMPARE(manager.cameraCount(), 2);
    QVERIFY(byIp(manager, net.ip(20)));
    QVERIFY(byIp(manager, net.ip(30)));
}

void TestUdpCamManager::bindAdvancesPastTakenPort()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 3, 1)), loopAdapter("sim1", loopIp(kNet, 3, 2))}));
    QUdpSocket blocker;
    // Takes the first port on sim0's address alone. It is still free on sim1, yet both sockets are
    // expected on 45057, because the adapters share one port number and move on together.
    QVERIFY(blocker.bind(QHostAddress(loopIp(kNet, 3, 1)), 45056));
    UdpCamManager manager;
    manager.restartDiscovery(allAdapters());
    QCOMPARE(manager.enumerator().sockets.size(), 2);
    QCOMPARE(int(manager.enumerator().sockets.at(0)->port), 45057);
    QCOMPARE(int(manager.enumerator().sockets.at(1)->port), 45057);

    // One adapter chosen: only its address.
    manager.restartDiscovery(loopAdapter("sim1", loopIp(kNet, 3, 2)));
    QCOMPARE(manager.enumerator().sockets.size(), 1);
    QCOMPARE(manager.enumerator().sockets.at(0)->localAddress(), QHostAddress(loopIp(kNet, 3, 2)));
    // The search starts again from 45056 on a restart, and the blocker holds that port on the
    // other address only.
    QCOMPARE(int(manager.enumerator().sockets.at(0)->port), 45056);
}

void TestUdpCamManager::broadcastRepliesReachTheirAdapter()
{
    // Two adapters on two wires; each camera sits outside its wire's subnet
    // and answers discovery to that subnet's broadcast address.
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 12, 1)), loopAdapter("sim1", loopIp(kNet, 13, 1))}));
    SimNet first(kNet, 12), second(kNet, 13);
    QVERIFY(first.start() && second.start());
    SimCameraSpec a = standard(22, 0, 1028, "A", 31);
    // The reply goes to the broadcast address of the wire, here the .255 of subnet 12, while the
    // camera itself sits in subnet 50.
    a.discoveryReplyTo = first.ip(255);
    SimCameraSpec b = advanced(7, "B", 32);
    b.discoveryReplyTo = second.ip(255);
    QVERIFY(first.add(a, loopIp(kNet, 50, 20)));
    QVERIFY(second.add(b, loopIp(kNet, 51, 20)));

    UdpCamManager manager;
    manager.restartDiscovery(allAdapters());
    QCOMPARE(manager.enumerator().sockets.size(), 2);
    // Each adapter keeps its own socket; the replies reach them by broadcast.
    QCOMPARE(manager.enumerator().sockets.at(0)->localAddress(), QHostAddress(loopIp(kNet, 12, 1)));
    QCOMPARE(manager.enumerator().sockets.at(1)->localAddress(), QHostAddress(loopIp(kNet, 13, 1)));
    QTRY_COMPARE(manager.cameraCount(), 2);
    UdpInterface* ca = byIp(manager, loopIp(kNet, 50, 20));
    UdpInterface* cb = byIp(manager, loopIp(kNet, 51, 20));
    QVERIFY(ca && cb);
    // Neither camera's address lies in an adapter's subnet, so the adapter cannot be found by
    // comparing addresses. It has to be the one whose socket received the reply.
    QCOMPARE(ca->info.adapterIp, loopIp(kNet, 12, 1));
    QCOMPARE(cb->info.adapterIp, loopIp(kNet, 13, 1));
}

void TestUdpCamManager::statusPollChangesState()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 4, 1))}, 40));
    SimNet net(kNet, 4);
    QVERIFY(net.start());
    SimCamera* cam = net.add(standard(22, 0, 1028, "Polled", 41), net.ip(20));
    SimCamera* adv = net.add(advanced(7, "Not polled", 42), net.ip(30));
    QVERIFY(cam && adv);

    UdpCamManager manager;
    QSignalSpy status(&manager, &UdpCamManager::updateCameraStatus);
    manager.restartDiscovery(allAdapters());
    QTRY_COMPARE(manager.cameraCount(), 2);
    UdpInterface* iface = byIp(manager, net.ip(20));
    QVERIFY(iface);
    QTRY_COMPARE(iface->cameraState, 1u);
    // The status signal carries the position in the list, not a pointer, so the position is noted
    // for the check below.
    const int index = manager.interfaces.indexOf(iface);
    QVERIFY(manager.listItemText(index).contains(QStringLiteral("<font color=silver>Idle</font>")));

    // spec() gives access to the running camera's settings, so the next status reply reports the
    // new state.
    cam->spec().state = 3;
    QTRY_COMPARE(iface->cameraState, 3u);
    QVERIFY(manager.listItemText(index).contains(QStringLiteral("<font color=#c00000>Waiting for trigger</font>")));
    // Status signals are also sent for other changes and other cameras, so the recorded ones are
    // searched for this index with kind 1, the state change.
    bool sawState = false;
    for (const QList<QVariant>& args : status)
        sawState = sawState || (args.at(0).toInt() == index && args.at(1).toInt() == 1);
    QVERIFY(sawState);

    // Unknown codes read as idle; the advanced camera is never asked.
    cam->spec().state = 9;
    QTRY_COMPARE(iface->cameraState, 9u);
    QVERIFY(manager.listItemText(index).contains(QStringLiteral("Idle")));
    QCOMPARE(adv->statusRequests, 0);
    QCOMPARE(byIp(manager, net.ip(30))->cameraState, 0u);
    // States 1, 3 and 9 were seen one after the other, and each needed a reply of its own, so
    // fewer than three requests are impossible.
    QVERIFY(cam->statusRequests >= 3);
}

void TestUdpCamManager::repliesOnlyFromTheCamera()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 5, 1))}, 40));
    SimNet net(kNet, 5);
    QVERIFY(net.start());
    SimCamera* cam = net.add(standard(22, 0, 1028, "Real", 51), net.ip(20));
    QVERIFY(cam);
    UdpCamManager manager;
    // Collects the states as they are announced. Looking at the final state alone would miss a
    // false one that the next genuine reply had already overwritten.
    QList<quint32> seen;
    connect(&manager, &UdpCamManager::updateCameraStatus, this, [&](int index, int what) {
        if (what == 1)
            seen << manager.interfaceAt(index)->cameraState;
    });
    manager.restartDiscovery(allAdapters());
    QTRY_COMPARE(manager.cameraCount(), 1);
    UdpInterface* iface = manager.interfaceAt(0);
    QTRY_COMPARE(iface->cameraState, 1u);

    // If accepted, this reply would set state 4, which the simulated camera does not report in
    // this test. A 4 among the seen states therefore means that a stranger's reply got through.
    QByteArray status = QByteArray::fromHex("0000080e100000000000000004000000");
    // Another host on the wire answering in the camera's name.
    QUdpSocket rogue;
    // Port 0 lets the system pick a free port. What matters is the address, which is not the
    // camera's.
    QVERIFY(rogue.bind(QHostAddress(net.ip(50)), 0));
    rogue.writeDatagram(status, QHostAddress(loopIp(kNet, 5, 1)), iface->localPort());
    // The camera's own address, but a reply too short to hold a state.
    QUdpSocket truncated;
    QVERIFY(truncated.bind(QHostAddress(net.ip(20)), 0));
    // The cut to 12 bytes removes the last four, which hold the state. Reading it anyway might
    // show up as state 0, hence the second check on the seen states.
    truncated.writeDatagram(status.left(12), QHostAddress(loopIp(kNet, 5, 1)), iface->localPort());

    // Changed after both false replies have gone out, so waiting for state 5 gives them time to be
    // handled first.
    cam->spec().state = 5;
    QTRY_COMPARE(iface->cameraState, 5u);
    QVERIFY(!seen.contains(4u));
    QVERIFY(!seen.contains(0u));
}

void TestUdpCamManager::strayDiscoveryDatagramsIgnored()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 6, 1))}));
    UdpCamManager manager;
    manager.restartDiscovery(allAdapters());
    QCOMPARE(manager.enumerator().sockets.size(), 1);
    const quint16 port = manager.enumerator().sockets.at(0)->port;
    QUdpSocket stray;
    QVERIFY(stray.bind(QHostAddress(loopIp(kNet, 6, 50)), 0));
    // Zero-led, answers Enumerate, but far too short to be a camera.
    stray.writeDatagram(QByteArray::fromHex("0000080114000000000000000000000000000000"), QHostAddress(loopIp(kNet, 6, 1)), port);
    // Zero-led and long enough, but the answer to another command.
    QByteArray other(56, '\0');
    other[3] = 14;
    stray.writeDatagram(other, QHostAddress(loopIp(kNet, 6, 1)), port);
    // Then a real camera.
    SimNet net(kNet, 6);
    QVERIFY(net.start());
    QVERIFY(net.add(standard(22, 0, 1028, "Real", 61), net.ip(20)));
    // The camera started after the first round and needs to be asked again. restartDiscovery()
    // would replace the sockets and could lose the stray datagrams before they are read.
    manager.discoverCameras();
    QTRY_COMPARE(manager.cameraCount(), 1);
    QCOMPARE(manager.interfaceAt(0)->info.ipAddress, net.ip(20));
}

void TestUdpCamManager::setAddressRoundTrip()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 7, 1))}));
    SimNet net(kNet, 7);
    QVERIFY(net.start());
    SimCameraSpec spec = standard(22, 0, 1028, "Mover", 71);
    spec.mask = 0xFFFF0000u;
    SimCamera* cam = net.add(spec, net.ip(20));
    QVERIFY(cam);
    UdpCamManager manager;
    manager.restartDiscovery(allAdapters());
    QTRY_COMPARE(manager.cameraCount(), 1);
    UdpInterface* iface = manager.interfaceAt(0);
    QCOMPARE(iface->info.subnetMask, 0xFFFF0000u);

    iface->sendSetAddress(net.ip(20), 0xFFFF0000u); // unchanged: not sent
    iface->sendSetAddress(net.ip(60), 0xFFFFFF00u);
    // The count of 1 covers both calls above: the first matches the camera's present address and
    // mask and must send nothing.
    QTRY_COMPARE(cam->setAddressRequests, 1);
    QCOMPARE(cam->spec().ip, net.ip(60));
    QCOMPARE(cam->spec().mask, 0xFFFFFF00u);

    // The new address is learnt by a fresh discovery. The restart rebuilds the interface list, so
    // iface must not be used from here on.
    manager.restartDiscovery(allAdapters());
    QTRY_COMPARE(manager.cameraCount(), 1);
    QCOMPARE(manager.interfaceAt(0)->info.ipAddress, net.ip(60));
    QCOMPARE(manager.interfaceAt(0)->info.subnetMask, 0xFFFFFF00u);
    QCOMPARE(cam->setAddressRequests, 1);
}

void TestUdpCamManager::rediscoveryFromInsideAHandler()
{
    // A receiver of the list signal that restarts discovery (as a modal box
    // opened there could let the user do) must not pull the sockets, records
    // and interfaces from under the calls still running below it.
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 8, 1))}));
    SimNet net(kNet, 8);
    QVERIFY(net.start());
    QVERIFY(net.add(standard(22, 0, 1028, "One", 81), net.ip(20)));
    QVERIFY(net.add(standard(22, 0, 1028, "Two", 82), net.ip(21)));
    QVERIFY(net.add(advanced(7, "Three", 83), net.ip(30)));
    UdpCamManager manager;
    int restarts = 0;
    bool dispatchingSeen = false;
    connect(&manager, &UdpCamManager::updateCameraList, this, [&] {
        // Limited to two restarts. Without the limit each newly listed camera would start
        // discovery again and the list would never fill.
        if (restarts < 2) {
            ++restarts;
            dispatchingSeen = dispatchingSeen || manager.isDispatching();
            manager.restartDiscovery(allAdapters());
            // The list must already be empty when restartDiscovery() returns, even though the call
            // that announced the camera is still running below.
            QCOMPARE(manager.cameraCount(), 0);
        }
    });
    connect(&manager, &UdpCamManager::updateCameraStatus, this, [&](int index, int) {
        // A status signal must not carry an index left over from before a restart, so each one has
        // to lead to an interface that exists.
        QVERIFY(manager.interfaceAt(index));
    });
    manager.restartDiscovery(allAdapters());
    QTRY_COMPARE(manager.cameraCount(), 3);
    QCOMPARE(restarts, 2);
    QVERIFY(dispatchingSeen);
    // Names need working sockets and interfaces after the last restart, so this shows that the
    // final set is live and not just listed.
    for (int i = 0; i < 3; ++i)
        QTRY_VERIFY(!manager.interfaceAt(i)->name().isEmpty());
}

void TestUdpCamManager::namesShownAsText()
{
    // A camera's name comes off the network: it must not become markup.
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 10, 1))}));
    SimNet net(kNet, 10);
    QVERIFY(net.start());
    // The name holds angle brackets, quotes and an ampersand, the characters that would act as
    // markup in the rich text of the list.
    QVERIFY(net.add(standard(22, 0, 1028, "<img src=\"/etc/x.png\">&", 101), net.ip(20)));
    UdpCamManager manager;
    manager.restartDiscovery(allAdapters());
    QTRY_COMPARE(manager.cameraCount(), 1);
    QTRY_VERIFY(!manager.interfaceAt(0)->name().isEmpty());
    const QString text = manager.listItemText(0);
    QVERIFY(!text.contains(QStringLiteral("<img")));
    QVERIFY(text.contains(QStringLiteral("&lt;img src=&quot;/etc/x.png&quot;&gt;&amp;")));
}

void TestUdpCamManager::outOfRangeQueries()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 11, 1))}));
    UdpCamManager manager;
    // Discovery has not been started, so the list is empty and index 0 is as much out of range as
    // -1. Such queries give a null pointer, a null pixmap or the bare word "Camera".
    QVERIFY(!manager.interfaceAt(-1));
    QVERIFY(!manager.interfaceAt(0));
    QCOMPARE(manager.listItemText(3), QStringLiteral("Camera"));
    QVERIFY(manager.statusLight(-1).isNull());
    QVERIFY(manager.cameraIcon(0).isNull());
    // The status timer runs from construction on and does not wait for a camera.
    QVERIFY(manager.statusTimer.isActive());
}

void TestUdpCamManager::stateTextsAndLights_data()
{
    QTest::addColumn<quint32>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("light");
    // State 0 is the value before a first answer and reads as idle, as do 9 and 10, while 11 is a
    // known state again. Waiting is the one state with red text, and only 3, 4 and 8 have a light
    // other than green.
    QTest::newRow("never answered") << 0u << "<font color=silver>Idle</font>" << ":/res/b_green.png";
    QTest::newRow("idle") << 1u << "<font color=silver>Idle</font>" << ":/res/b_green.png";
    QTest::newRow("live") << 2u << "<font color=silver>Live</font>" << ":/res/b_green.png";
    QTest::newRow("waiting") << 3u << "<font color=#c00000>Waiting for trigger</font>" << ":/res/b_red.png";
    QTest::newRow("post-trigger") << 4u << "<font color=silver>Recording post-trigger</font>" << ":/res/b_orange.png";
    QTest::newRow("in memory") << 5u << "<font color=silver>Images in memory</font>" << ":/res/b_green.png";
    QTest::newRow("downloading") << 6u << "<font color=silver>Downloading</font>" << ":/res/b_green.png";
    QTest::newRow("disconnected") << 7u << "<font color=silver>Disconnected</font>" << ":/res/b_green.png";
    QTest::newRow("card transfer") << 8u << "<font color=silver>SD/SSD Transfer</font>" << ":/res/b_blue.png";
    QTest::newRow("9 unknown") << 9u << "<font color=silver>Idle</font>" << ":/res/b_green.png";
    QTest::newRow("10 unknown") << 10u << "<font color=silver>Idle</font>" << ":/res/b_green.png";
    QTest::newRow("playback") << 11u << "<font color=silver>Playback</font>" << ":/res/b_green.png";
}

void TestUdpCamManager::stateTextsAndLights()
{
    QFETCH(quint32, state);
    QFETCH(QString, text);
    QFETCH(QString, light);
    QCOMPARE(cameraStateText(state), text);
    UdpCamManager manager;
    auto* iface = new UdpInterface(&manager);
    iface->info.dialect = DialectAdvanced; // never polled: nothing goes out
    iface->cameraState = state;
    // Appending directly stands in for discovery, so the list text and light can be checked
    // without a camera.
    manager.interfaces.append(iface);
    QVERIFY(manager.listItemText(0).contains(QStringLiteral("'%1'").arg(text)));
    // Pixmaps have no comparison by content, so both are turned into images, which compare pixel
    // by pixel.
    QCOMPARE(manager.statusLight(0).toImage(), QPixmap(light).toImage());
}

void TestUdpCamManager::familyIcons()
{
    UdpCamManager manager;
    // One normalised model of each family 0 to 9.
    const quint32 models[] = {99, 12, 9, 18, 27, 33, 37, 46, 55, 56};
    QList<QImage> icons;
    for (quint32 model : models) {
        auto* iface = new UdpInterface(&manager);
        iface->info.dialect = DialectAdvanced;
        iface->info.model = model;
        manager.interfaces.append(iface);
        icons << manager.cameraIcon(manager.cameraCount() - 1).toImage();
    }
    QVERIFY(icons[0].isNull());
    QVERIFY(icons[1].isNull());
    // Families 4 and 5 share one picture, which is why 5 is left out of the loop that expects the
    // pictures to differ. Families 0 and 1 have none.
    QCOMPARE(icons[4], icons[5]);
    for (int family : {2, 3, 4, 6, 7, 8, 9}) {
        // The message names the family, since the line alone would not tell which pass of the loop
        // failed.
        QVERIFY2(!icons[family].isNull(), qPrintable(QString::number(family)));
        for (int other : {2, 3, 4, 6, 7, 8, 9})
            QVERIFY(other == family || icons[family] != icons[other]);
    }
}

// Creates an application object first, which the sockets' event handling and the pixmaps need.
QTEST_MAIN(TestUdpCamManager)
#include "tst_UdpCamManager.moc"
