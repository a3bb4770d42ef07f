/*
 * Runs the camera list window end to end against simulated cameras on loopback addresses, or
 * against camera entries put straight into its manager. A test that opens a window first installs
 * a made-up adapter configuration, because discovery works from it, and then gives the window a
 * message answerer that records each message and returns a button code. Replies, polls and
 * deferred warnings arrive through the event loop, so their results are awaited with the QTRY
 * macros, while direct calls are checked at once. The application object, its stored settings, the
 * screen scale and PATH outlive a single test, so tests that change them put them back.
 */
#include "../Screenshots.h"
#include "CamInfoDlg.h"
#include "IPEditDlg.h"
#include "MainWindow.h"
#include "QListItemLabel.h"
#include "QWMApplication.h"
#include "SimCamera.h"
#include "TestNet.h"
#include "UdpEnumerator.h"
#include "UdpInterface.h"
#include "UdpLocalSocket.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Tests take their own third number under this network, so cameras simulated by one test do not
// answer another. Subnet 13 serves two tests, and neither simulates a camera there.
int kNet = 72; // this process's 127.N.0.0/16, claimed in initTestCase

// With kNet at 72, netText(9, 40) gives 127.72.9.40. It reads kNet at the time of the call, so a
// text made before initTestCase could name the wrong network.
QString netText(int subnet, int host)
{
    return ipv4Text(loopIp(kNet, subnet, host));
}

// Base settings for a simulated camera, returned by value so that a test can change single fields
// before handing them to SimNet::add.
SimCameraSpec standard(const char* name, uint32_t serial)
{
    SimCameraSpec s;
    s.model = 22;
    s.commandPort = 1028;
    s.name = name;
    s.serial = serial;
    return s;
}

// Gives null for a row that does not exist and for a row whose widget is of another type. The list
// owns the label, so the pointer must not be kept across a rebuild of the list.
QListItemLabel* rowLabel(MainWindow& window, int row)
{
    QListWidgetItem* item = window.camList()->item(row);
    return item ? dynamic_cast<QListItemLabel*>(window.camList()->itemWidget(item)) : nullptr;
}

// Searches the raw rich text, tags included, so a caller can look for a colour and a word
// together. Returns the first matching row, or -1, which lets it be polled while rows are still
// being filled in.
int rowWithText(MainWindow& window, const QString& text)
{
    for (int row = 0; row < window.camList()->count(); ++row) {
        QListItemLabel* label = rowLabel(window, row);
        if (label && label->textLabel()->text().contains(text))
            return row;
    }
    return -1;
}

// Only the low part of the MAC address is set, so two of these cameras share a MAC exactly when
// their macLow values are equal. The default MTU of 1500 is that of an adapter without jumbo
// datagrams.
UdpCamInfo checkedCamera(uint32_t ip, uint32_t macLow, uint32_t serial, uint32_t mtu = 1500)
{
    UdpCamInfo info;
    // Advanced: never polled, so nothing is sent for these made-up cameras.
    info.dialect = DialectAdvanced;
    info.ipAddress = ip;
    info.macLow = macLow;
    info.serialNumber = serial;
    info.adapterMtu = mtu;
    return info;
}

// Cameras as discovery would have listed them, without a network.
void injectCameras(MainWindow& window, const QVector<UdpCamInfo>& cameras)
{
    // The index is read before the append, so it equals the number of cameras ahead of the new
    // one. The visible list is not touched: a test must call OnUpdateCameraList or checkNetwork
    // itself.
    for (const UdpCamInfo& info : cameras) {
        auto* iface = new UdpInterface(&window.manager());
        iface->info = info;
        iface->index = window.manager().cameraCount();
        window.manager().interfaces.append(iface);
    }
}

// One message as the answerer received it. duringDispatch carries a real reading only in
// duplicateCamerasWarnOutsideDispatch; listAfterDiscovery and networkPreferences store a plain
// false.
struct Message
{
    QString text;
    int flags;
    bool duringDispatch;
};

} // namespace

// Needed so that a QVector of these can be a test data column and be read back with QFETCH.
Q_DECLARE_METATYPE(UdpCamInfo)

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before the other slots, the data slots included, so the addresses they
    // build already use the claimed network.
    void initTestCase() { kNet = claimTestNet(72); }
    void listAfterDiscovery();
    void duplicateCamerasWarnOutsideDispatch();
    void floodOfRepliesListsABoundedRound();
    // Qt Test finds the rows for a test through the _data suffix, so the two names have to be
    // changed together.
    void datagramSizeCheck_data();
    void datagramSizeCheck();
    void datagramChoiceIsStored();
    void networkCheckOrder_data();
    void networkCheckOrder();
    void warningWaitsUntilWindowShown();
    void rowRefresh();
    void editAddressOffersAdapterMask_data();
    void editAddressOffersAdapterMask();
    void editAddressRefusesBadInput_data();
    void editAddressRefusesBadInput();
    void contextMenu();
    void cameraInfoDialog();
    void cameraInfoDialogScales();
    void networkPreferences();
};

// Covers three kinds of camera in one list: a standard one, one whose address lies outside the
// adapter's subnet, and an Advanced one. Their rows differ in title, link speed and the colour of
// the address.
void TestMainWindow::listAfterDiscovery()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 1, 1))}, 40));
    SimNet net(kNet, 1);
    QVERIFY(net.start());
    SimCameraSpec left = standard("Bench left", 210001234);
    left.model = 10;
    left.variant = 8;
    SimCamera* leftCam = net.add(left, net.ip(20));
    SimCameraSpec lost = standard("Misconfigured", 220000099);
    lost.model = 19;
    lost.variant = 12;
    lost.commandPort = 1029;
    lost.state = 3;
    QVERIFY(net.add(lost, loopIp(kNet, 9, 40))); // on the wire, other subnet
    SimCameraSpec sled;
    sled.dialect = SimCameraSpec::Advanced;
    sled.advancedModel = 7;
    sled.name = "Crash sled";
    sled.serial = 300000042;
    sled.linkFlags = 0x1F;
    QVERIFY(net.add(sled, net.ip(30)));
    QVERIFY(leftCam);

    MainWindow window;
    QList<Message> messages;
    window.setMessageAnswerer([&](const QString& text, int flags) {
        messages << Message{text, flags, false};
        return 0x400;
    });
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("KXV Camera Monitor"));
    QCOMPARE(window.netAdpList()->count(), 2);
    QCOMPARE(window.netAdpList()->itemText(0), QStringLiteral("Broadcast"));
    QCOMPARE(window.netAdpList()->itemText(1), QStringLiteral("sim0 [%1]").arg(netText(1, 1)));
    QCOMPARE(window.netAdpList()->currentIndex(), 0);
    QCOMPARE(window.jmbPackList()->currentText(), QStringLiteral("Optimal"));

    // Reaching three rows does not mean that the names are in yet, so the texts are awaited
    // separately.
    QTRY_COMPARE(window.camList()->count(), 3);
    QTRY_VERIFY(rowWithText(window, QStringLiteral("Bench left (Vireo 5000-2")) >= 0);
    QTRY_VERIFY(rowWithText(window, QStringLiteral("Crash sled")) >= 0);
    // Cameras may answer in any order, so the row is looked up by text and not assumed.
    const int leftRow = rowWithText(window, QStringLiteral("Bench left"));
    QVERIFY(rowLabel(window, leftRow)->textLabel()->text().contains(QStringLiteral("<font color=#FFAA34><b>Bench left")));
    // State 3 set on the simulated camera has to come back as this text, here at 127.N.9.40 while
    // the adapter sits at 127.N.1.1.
    QTRY_VERIFY(rowWithText(window, QStringLiteral("IP:%1 (1G) - '<font color=#c00000>Waiting for trigger").arg(netText(9, 40))) >= 0);
    const int lostRow = rowWithText(window, netText(9, 40));
    QVERIFY(rowLabel(window, lostRow)->textLabel()->text().contains(QStringLiteral("<font color=red><b>IP:%1").arg(netText(9, 40))));
    QVERIFY(rowWithText(window, QStringLiteral("IP:%1 (10G)").arg(netText(1, 30))) >= 0);
    QVERIFY(!rowLabel(window, leftRow)->iconLabel()->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(window.camList()->item(0)->sizeHint(), QWMApplication::instance()->widgetSize(0));

    // The status poll reaches the row.
    leftCam->spec().state = 4;
    // The simulator answers from its live settings, so the changed state comes with a later poll.
    // leftRow still holds because a poll updates the row and does not rebuild the list.
    QTRY_VERIFY(rowLabel(window, leftRow)->textLabel()->text().contains(QStringLiteral("Recording post-trigger")));

    QTest::qWait(200);
    QVERIFY(window.grab().save(screenshotPath(QStringLiteral("wendmar_main_window.png"))));

    // "Update List" empties the list and finds the same cameras again.
    window.updateButton()->click();
    // Checked without running the event loop, so this sees the list as the click left it, before a
    // new reply can be handled.
    QCOMPARE(window.camList()->count(), 0);
    QTRY_COMPARE(window.camList()->count(), 3);
    QVERIFY(messages.isEmpty());
}

// Made-up discovery replies from many addresses of the subnet sharing MAC
// addresses: one round lists no more than its bound, and each duplicate MAC
// is told once, not again at every row that joins.
void TestMainWindow::floodOfRepliesListsABoundedRound()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 15, 1))}));
    QStringList messages;
    MainWindow window;
    window.setMessageAnswerer([&](const QString& text, int) {
        messages << text;
        return 0x400;
    });
    // The replies must go to the port of the window's discovery socket, so nothing can be sent
    // until that socket exists.
    QTRY_COMPARE(window.manager().enumerator().sockets.size(), 1);
    const quint16 port = window.manager().enumerator().sockets.at(0)->port;
    std::vector<std::unique_ptr<QUdpSocket>> senders;
    // Sends one 64-byte reply from a new address. The number of earlier senders picks both host
    // and serial: the first uses host 2 and serial 5000, the 80th host 81 and serial 5079. It
    // yields true only if the socket was bound and the whole datagram was written.
    auto send = [&](uint8_t macByte) {
        const int k = int(senders.size());
        QByteArray reply(64, '\0');
        // Copies the number in the machine's own byte order; memcpy also works at offsets that are
        // not aligned for a 32-bit value.
        const auto put32 = [&](int at, uint32_t v) { std::memcpy(reply.data() + at, &v, 4); };
        put32(0, 0xABCD0006u);
        put32(20, 5000u + uint32_t(k)); // serial numbers all differ
        reply[28] = 2;                  // a model listed without a name request
        reply[36] = 0x0A;
        // The only MAC byte that varies between replies, so equal values of macByte mean a shared
        // MAC address.
        reply[41] = char(macByte);
        senders.push_back(std::make_unique<QUdpSocket>());
        return senders.back()->bind(QHostAddress(loopIp(kNet, 15, 2 + k)), 0)
            && senders.back()->writeDatagram(reply, QHostAddress(loopIp(kNet, 15, 1)), port) == reply.size();
    };
    for (int k = 0; k < 40; ++k)
        QVERIFY(send(1));
    QTRY_COMPARE(window.camList()->count(), 40);
    const QString sameMac = QStringLiteral("More than one camera have the same MAC address.");
    // Forty rows share one MAC here, yet the full list of messages must hold a single entry.
    QTRY_COMPARE(messages, QStringList({sameMac}));
    // A second wave: a new duplicate among more of the first; the round is
    // full after 24 of them.
    for (int k = 0; k < 40; ++k)
        QVERIFY(send(k < 20 ? 2 : 1));
    // The 24 replies that still fit are 20 with the new MAC and 4 with the old one, which makes 40
    // + 24 = 64 rows. Only the new MAC brings another message.
    QTRY_COMPARE(window.camList()->count(), kMaxCamerasPerRound);
    QTRY_COMPARE(messages.size(), 2);
    // Gives the surplus replies time to be handled, so that a row or message added beyond the
    // bound would show up in the checks below.
    QTest::qWait(200);
    QCOMPARE(window.camList()->count(), kMaxCamerasPerRound);
    QCOMPARE(window.manager().cameraCount(), kMaxCamerasPerRound);
    QCOMPARE(messages, QStringList({sameMac, sameMac}));
}

void TestMainWindow::duplicateCamerasWarnOutsideDispatch()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 2, 1))}));
    SimNet net(kNet, 2);
    QVERIFY(net.start());
    SimCameraSpec a = standard("A", 100);
    SimCameraSpec b = standard("B", 200);
    QVERIFY(net.add(a, net.ip(20), 0x42)); // same MAC, different addresses
    QVERIFY(net.add(b, net.ip(21), 0x42));

    // The answerers capture this pointer by reference and read it when a message comes, so it has
    // to name a window before that window can warn.
    MainWindow* window = nullptr;
    QList<Message> messages;
    MainWindow w;
    window = &w;
    w.setMessageAnswerer([&](const QString& text, int flags) {
        // The dispatch state is read at the moment of the message, since by the time the test
        // looks at the list the datagram handling is long over.
        messages << Message{text, flags, window->manager().isDispatching()};
        return 0x400;
    });
    QTRY_COMPARE(w.camList()->count(), 2);
    QTRY_VERIFY(!messages.isEmpty());
    QCOMPARE(messages.first().text, QStringLiteral("More than one camera have the same MAC address."));
    QCOMPARE(messages.first().flags, 1);
    for (const Message& m : messages)
        QVERIFY2(!m.duringDispatch, "message box opened inside the datagram handling");

    // Shared serial numbers only.
    SimNet net3(kNet, 3);
    QVERIFY(net3.start());
    SimCameraSpec c = standard("C", 300);
    SimCameraSpec d = standard("D", 300);
    QVERIFY(net3.add(c, net3.ip(20)));
    QVERIFY(net3.add(d, net3.ip(21)));
    // Replaces the adapter on subnet 2 before w3 is built, so that the new window discovers only
    // the cameras of subnet 3.
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 3, 1))}));
    MainWindow w3;
    window = &w3;
    messages.clear();
    w3.setMessageAnswerer([&](const QString& text, int flags) {
        messages << Message{text, flags, window->manager().isDispatching()};
        return 0x400;
    });
    QTRY_COMPARE(w3.camList()->count(), 2);
    QTRY_VERIFY(!messages.isEmpty());
    QCOMPARE(messages.last().text, QStringLiteral("More than one camera have the same Serial Number."));
}

void TestMainWindow::datagramSizeCheck_data()
{
    QTest::addColumn<int>("mtu");
    // Index in the datagram size box, which is one above the stored value: position 6 is stored as
    // 5, and position 0 is "Optimal".
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("message");
    QTest::newRow("standard size, jumbo adapter") << 9000 << 1
                                                  << "Jumbo datagram size is enabled on network adapter and disabled "
                                                     "on cameras. Cameras may not work properly.";
    QTest::newRow("jumbo size, standard adapter") << 1500 << 6
                                                  << "Jumbo datagram size is disabled on network adapter and enabled "
                                                     "on cameras. Cameras may not work properly.";
    // An adapter at 1550 does not yet count as jumbo, so the standard size raises no warning
    // there.
    QTest::newRow("standard size at 1550") << 1550 << 1 << QString();
    QTest::newRow("optimal never checks") << 1500 << 0 << QString();
}

void TestMainWindow::datagramSizeCheck()
{
    QFETCH(int, mtu);
    QFETCH(int, position);
    QFETCH(QString, message);
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 4, 1), 0xFFFFFF00u, uint32_t(mtu))}));
    SimNet net(kNet, 4);
    QVERIFY(net.start());
    QVERIFY(net.add(standard("Only", 400), net.ip(20)));
    MainWindow window;
    QStringList messages;
    window.setMessageAnswerer([&](const QString& text, int) {
        messages << text;
        return 0x400;
    });
    QTRY_COMPARE(window.camList()->count(), 1);
    QCOMPARE(window.manager().interfaceAt(0)->info.adapterMtu, uint32_t(mtu));
    // Lets messages caused by discovery arrive and then drops them, so that what is recorded
    // afterwards belongs to the choice made below.
    QTest::qWait(20);
    messages.clear();
    window.jmbPackList()->setCurrentIndex(position);
    // QComboBox emits activated only when a user picks an entry. setCurrentIndex alone would not
    // start the check, so the signal is emitted by hand.
    emit window.jmbPackList()->activated(position);
    QCOMPARE(messages.isEmpty() ? QString() : messages.first(), message);
    // The choice lives in the application object and would otherwise carry over into the next row
    // or test.
    QWMApplication::instance()->setJumboPacket(-1);
}

// Follows both choices through a restart: the datagram size is written to the settings, while an
// adapter picked in the window is not. The inner blocks destroy one window before the settings are
// examined or the next window opens.
void TestMainWindow::datagramChoiceIsStored()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 5, 1)), loopAdapter("sim1", loopIp(kNet, 6, 1))}));
    QWMApplication* app = QWMApplication::instance();
    {
        MainWindow window;
        window.setMessageAnswerer([](const QString&, int) { return 0x400; });
        emit window.jmbPackList()->activated(6);
        QCOMPARE(app->jumboPacket(), 5);
        // Another adapter for this run only.
        window.netAdpList()->setCurrentIndex(2);
        // Entry 0 is "Broadcast" and the adapters follow, so 2 means sim1. Discovery then runs on
        // a single socket although two adapters are configured.
        emit window.netAdpList()->activated(2);
        QCOMPARE(window.manager().enumerator().sockets.size(), 1);
    }
    QSettings settings(QStringLiteral("KXV"), QStringLiteral("TQ"));
    QCOMPARE(settings.value(QStringLiteral("Settings/JumboPacket")).toInt(), 5);
    QCOMPARE(settings.value(QStringLiteral("Settings/NetAdapter")).toString(), QStringLiteral("*ALL*"));

    // The next start shows the stored choice and preselects the stored adapter.
    settings.setValue(QStringLiteral("Settings/NetAdapter"), QStringLiteral("sim1"));
    settings.sync();
    // The stored values were changed without the application knowing, so it has to read them again
    // before the next window is built.
    app->loadSettings();
    {
        MainWindow window;
        QCOMPARE(window.jmbPackList()->currentText(), QStringLiteral("8680"));
        QCOMPARE(window.netAdpList()->currentIndex(), 2);
    }
    // Puts back the values that other tests start from, both in storage and, through loadSettings,
    // in the application.
    settings.setValue(QStringLiteral("Settings/NetAdapter"), QStringLiteral("*ALL*"));
    settings.setValue(QStringLiteral("Settings/JumboPacket"), -1);
    settings.sync();
    app->loadSettings();
}

// The rows pin down which problem is reported when there are several. For one pair the address
// goes before the MAC and the MAC before the serial number. Across the list, cameras are taken in
// turn, each with its datagram size and its matches among later cameras.
void TestMainWindow::networkCheckOrder_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QVector<UdpCamInfo>>("cameras");
    QTest::addColumn<QString>("message");
    const QString sameIp = QStringLiteral("More than one camera have the same IP address. Right click and select 'Edit IP "
                                          "Address...' to change IP address.");
    const QString sameMac = QStringLiteral("More than one camera have the same MAC address.");
    const QString sameSerial = QStringLiteral("More than one camera have the same Serial Number.");
    const QString jumboOnAdapter = QStringLiteral(
        "Jumbo datagram size is enabled on network adapter and disabled on cameras. Cameras may not work properly.");
    const uint32_t a = loopIp(kNet, 13, 20), b = loopIp(kNet, 13, 21), c = loopIp(kNet, 13, 22);
    QTest::newRow("same address and MAC") << -1 << QVector<UdpCamInfo>{checkedCamera(a, 1, 1), checkedCamera(a, 1, 2)}
                                          << sameIp;
    QTest::newRow("same MAC and serial") << -1 << QVector<UdpCamInfo>{checkedCamera(a, 1, 1), checkedCamera(b, 1, 1)}
                                         << sameMac;
    QTest::newRow("same serial only") << -1 << QVector<UdpCamInfo>{checkedCamera(a, 1, 7), checkedCamera(b, 2, 7)}
                                      << sameSerial;
    // Camera 1 has a wrong datagram size and cameras 0 and 3 share an address. Camera 0 comes
    // first, so its match further down the list wins over the problem of camera 1.
    QTest::newRow("cameras 0 and 3 before the datagram size of 1")
        << 0
        << QVector<UdpCamInfo>{checkedCamera(a, 1, 1), checkedCamera(b, 2, 2, 9000), checkedCamera(c, 3, 3),
                               checkedCamera(a, 4, 4)}
        << sameIp;
    // The reverse case: camera 0 has the wrong datagram size and cameras 1 and 2 share an address,
    // so the size is reported.
    QTest::newRow("datagram size of 0 before a later pair")
        << 0 << QVector<UdpCamInfo>{checkedCamera(a, 1, 1, 9000), checkedCamera(b, 2, 2), checkedCamera(b, 3, 3)}
        << jumboOnAdapter;
    // A choice of 7 has no entry in the box, so the datagram size is not compared at all, even
    // with an adapter at 9000.
    QTest::newRow("stored choice outside the list") << 7 << QVector<UdpCamInfo>{checkedCamera(a, 1, 1, 9000)}
                                                    << QString();
    QTest::newRow("nothing shared") << 5 << QVector<UdpCamInfo>{checkedCamera(a, 1, 1, 9000), checkedCamera(b, 2, 2, 9000)}
                                    << QString();
}

void TestMainWindow::networkCheckOrder()
{
    QFETCH(int, choice);
    QFETCH(QVector<UdpCamInfo>, cameras);
    QFETCH(QString, message);
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 13, 1))}));
    QWMApplication::instance()->setJumboPacket(choice);
    MainWindow window;
    QStringList messages;
    window.setMessageAnswerer([&](const QString& text, int flags) {
        messages << text;
        return flags == 1 ? 0x400 : 0;
    });
    injectCameras(window, cameras);
    // The message is expected within this call although the window was never shown. What holds a
    // warning back is a transparent window, as warningWaitsUntilWindowShown checks.
    window.checkNetwork();
    // Reset before the comparison, because a failing QCOMPARE leaves the function at once.
    QWMApplication::instance()->setJumboPacket(-1);
    // Compares the whole list, so a second message after the first problem found would fail too.
    QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
}

void TestMainWindow::warningWaitsUntilWindowShown()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 13, 1))}));
    MainWindow window;
    QStringList messages;
    // Starts at a value no window opacity can have, so it cannot be mistaken for a recorded one.
    double opacityAtMessage = -1;
    window.setMessageAnswerer([&](const QString& text, int) {
        messages << text;
        opacityAtMessage = window.windowOpacity();
        return 0x400;
    });
    // As at start-up: transparent behind the splash.
    window.setWindowOpacity(0.0);
    const uint32_t a = loopIp(kNet, 13, 20);
    injectCameras(window, {checkedCamera(a, 1, 1), checkedCamera(a, 2, 2)});
    window.checkNetwork();
    // Runs the event loop for a moment, so that a warning that was merely queued would appear here
    // and fail the next check.
    QTest::qWait(20);
    QVERIFY(messages.isEmpty());
    window.ShowMainWindow();
    QTRY_COMPARE(messages.size(), 1);
    QVERIFY(messages.first().startsWith("More than one camera have the same IP address."));
    // The opacity was recorded inside the answerer, which proves that the window was already
    // opaque when the message came and not just afterwards.
    QCOMPARE(opacityAtMessage, 1.0);
    QTest::qWait(20);
    QCOMPARE(messages.size(), 1);
}

void TestMainWindow::rowRefresh()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 14, 1))}));
    MainWindow window;
    window.setMessageAnswerer([](const QString&, int) { return 0x400; });
    injectCameras(window, {checkedCamera(loopIp(kNet, 14, 20), 1, 1)});
    // Without arguments the call builds the rows from the manager; the injected camera has no row
    // until then.
    window.OnUpdateCameraList();
    QCOMPARE(window.camList()->count(), 1);
    // This pointer is used to the end of the test, which works only because a row refresh changes
    // the label in place.
    QListItemLabel* label = rowLabel(window, 0);
    QVERIFY(label);
    const QString idle = label->textLabel()->text();
    const QImage green = label->statusLabel()->pixmap(Qt::ReturnByValue).toImage();

    // Set directly, since a camera of the Advanced dialect is not polled. The row must keep its
    // old look until it is told to refresh.
    window.manager().interfaceAt(0)->cameraState = 3;
    // Firmware information, a stray kind and a row that does not exist change nothing.
    window.OnUpdateCameraList(0, 3);
    window.OnUpdateCameraList(0, -1);
    // Kind 1 is the one that refreshes a row, but with a single camera there is no row 1, so the
    // call must be harmless.
    window.OnUpdateCameraList(1, 1);
    QCOMPARE(label->textLabel()->text(), idle);
    QCOMPARE(label->statusLabel()->pixmap(Qt::ReturnByValue).toImage(), green);

    window.OnUpdateCameraList(0, 1);
    QVERIFY(label->textLabel()->text().contains(QStringLiteral("<font color=#c00000>Waiting for trigger</font>")));
    QVERIFY(label->statusLabel()->pixmap(Qt::ReturnByValue).toImage() != green);
}

void TestMainWindow::editAddressOffersAdapterMask_data()
{
    QTest::addColumn<quint32>("cameraMask");
    // The number of address commands the camera should receive when the dialog is accepted without
    // a change.
    QTest::addColumn<int>("sentUnchanged");
    QTest::newRow("same mask as the adapter") << 0xFFFFFF00u << 0;
    QTest::newRow("foreign mask") << 0xFFFF0000u << 1;
}

void TestMainWindow::editAddressOffersAdapterMask()
{
    QFETCH(quint32, cameraMask);
    QFETCH(int, sentUnchanged);
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 7, 1))}));
    SimNet net(kNet, 7);
    QVERIFY(net.start());
    SimCameraSpec spec = standard("Mover", 700);
    spec.mask = cameraMask;
    SimCamera* cam = net.add(spec, net.ip(20));
    QVERIFY(cam);
    MainWindow window;
    window.setMessageAnswerer([](const QString&, int) { return 0x400; });
    QTRY_COMPARE(window.camList()->count(), 1);

    QString shownIp, shownMask;
    // Takes the place of showing the dialog: it reads what the fields offer and accepts at once.
    window.setAddressDialogRunner([&](IPEditDlg& dialog) {
        shownIp = dialog.ipAddEdit()->text();
        shownMask = dialog.snMaskEdit()->text();
        return int(QDialog::Accepted);
    });
    window.editIpAddress(window.manager().interfaceAt(0));
    // The camera's address beside the adapter's /24, whatever the camera's
    // own mask.
    QCOMPARE(shownIp, netText(7, 20));
    QCOMPARE(shownMask, QStringLiteral("255.255.255.0"));
    // Unchanged: the command goes only to a camera on another mask, and
    // the list is built again either way.
    QCOMPARE(window.camList()->count(), 0);
    QTRY_COMPARE(window.camList()->count(), 1);
    QTRY_COMPARE(cam->setAddressRequests, sentUnchanged);
    // With 0 expected commands the wait above succeeds immediately, so this pause is what would
    // catch a command sent by mistake.
    QTest::qWait(50);
    QCOMPARE(cam->setAddressRequests, sentUnchanged);
    QCOMPARE(cam->spec().mask, 0xFFFFFF00u);
    QTRY_VERIFY(rowWithText(window, QStringLiteral("IP:%1").arg(netText(7, 20))) >= 0);

    window.setAddressDialogRunner([&](IPEditDlg& dialog) {
        dialog.ipAddEdit()->setText(netText(7, 60));
        return int(QDialog::Accepted);
    });
    // The interface is fetched anew because the list was rebuilt after the first edit. The total
    // then rises from 0 to 1 for the same mask and from 1 to 2 for the foreign one.
    window.editIpAddress(window.manager().interfaceAt(0));
    // The camera handles it once the wait is over, before the new discovery.
    QTRY_COMPARE(cam->setAddressRequests, sentUnchanged + 1);
    QTRY_COMPARE(window.camList()->count(), 1);
    QTRY_VERIFY(rowWithText(window, QStringLiteral("IP:%1").arg(netText(7, 60))) >= 0);
    QCOMPARE(cam->spec().mask, 0xFFFFFF00u);
}

void TestMainWindow::editAddressRefusesBadInput_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("number above 255") << QStringLiteral("127.%1.8.300").arg(kNet) << "255.255.255.0" << true;
    QTest::newRow("three numbers") << QStringLiteral("127.%1.8").arg(kNet) << "255.255.255.0" << true;
    QTest::newRow("empty") << "" << "255.255.255.0" << true;
    QTest::newRow("zero mask") << netText(8, 61) << "0.0.0.0" << true;
    QTest::newRow("zero address") << "0.0.0.0" << "255.255.255.0" << true;
    // Address and mask are both usable here, so only the rejected dialog can keep the command from
    // being sent.
    QTest::newRow("cancelled") << netText(8, 61) << "255.255.255.0" << false;
}

void TestMainWindow::editAddressRefusesBadInput()
{
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(bool, accepted);
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 8, 1))}));
    SimNet net(kNet, 8);
    QVERIFY(net.start());
    SimCamera* cam = net.add(standard("Stays", 800), net.ip(20));
    QVERIFY(cam);
    MainWindow window;
    window.setMessageAnswerer([](const QString&, int) { return 0x400; });
    QTRY_COMPARE(window.camList()->count(), 1);
    window.setAddressDialogRunner([&](IPEditDlg& dialog) {
        dialog.ipAddEdit()->setText(ip);
        dialog.snMaskEdit()->setText(mask);
        return int(accepted ? QDialog::Accepted : QDialog::Rejected);
    });
    window.editIpAddress(window.manager().interfaceAt(0));
    // An accepted edit empties the list during the call, as editAddressOffersAdapterMask shows, so
    // a count of 1 right here means that no new discovery began.
    QCOMPARE(window.camList()->count(), 1); // not rebuilt
    QTest::qWait(50);
    QCOMPARE(cam->setAddressRequests, 0);
}

void TestMainWindow::contextMenu()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 10, 1))}));
    SimNet net(kNet, 10);
    QVERIFY(net.start());
    QVERIFY(net.add(standard("Menu", 1000), net.ip(20)));
    MainWindow window;
    window.setMessageAnswerer([](const QString&, int) { return 0x400; });
    window.resize(460, 380);
    window.show();
    QTRY_COMPARE(window.camList()->count(), 1);
    // The row rectangle is in viewport coordinates, the same ones the context menu signal carries.
    // The window is shown first so that the row has a real place.
    const QRect row = window.camList()->visualItemRect(window.camList()->item(0));
    // A point 100 pixels below the only row hits no camera, and the menu must stay without
    // entries.
    emit window.camList()->customContextMenuRequested(QPoint(row.center().x(), row.bottom() + 100));
    QVERIFY(window.contextMenu()->actions().isEmpty());
    emit window.camList()->customContextMenuRequested(row.center());
    QCOMPARE(window.contextMenu()->actions().size(), 2);
    QCOMPARE(window.contextMenu()->actions().at(0)->text(), QStringLiteral("Edit IP Address..."));
    QCOMPARE(window.contextMenu()->actions().at(1)->text(), QStringLiteral("Camera Info..."));
    // The signal returns with the menu still open, so it is closed here before the window goes
    // away.
    window.contextMenu()->hide();
}

void TestMainWindow::cameraInfoDialog()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 11, 1))}));
    SimNet net(kNet, 11);
    QVERIFY(net.start());
    // The variable may be called std: in std::swap below, a name in front of :: is looked up among
    // namespaces and types only, so the local variable is passed over.
    SimCameraSpec std = standard("Info", 5);
    std.mask = 0xFFFF0000u;
    // The last argument becomes the final byte of the MAC address, which the table shows as cc.
    QVERIFY(net.add(std, net.ip(20), 0xCC));
    SimCameraSpec adv;
    adv.dialect = SimCameraSpec::Advanced;
    adv.advancedModel = 0;
    adv.serial = 7;
    adv.mac[5] = 0x01;
    QVERIFY(net.add(adv, net.ip(30)));
    MainWindow window;
    window.setMessageAnswerer([](const QString&, int) { return 0x400; });
    QTRY_COMPARE(window.camList()->count(), 2);
    UdpInterface* s = window.manager().interfaceAt(0);
    UdpInterface* a = window.manager().interfaceAt(1);
    // Either camera may have answered first, so the two are put in order by dialect.
    if (s->info.dialect != DialectStandard)
        std::swap(s, a);
    QTRY_VERIFY(!s->name().isEmpty());

    CamInfoDlg dialog(s, &window);
    QTableWidget* table = dialog.table();
    QCOMPARE(table->rowCount(), 11);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Name"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Info"));
    QCOMPARE(table->item(2, 1)->text(), QStringLiteral("00-0000-0005"));
    QCOMPARE(table->item(3, 1)->text(), QStringLiteral("3.14"));
    QCOMPARE(table->item(4, 1)->text(), QStringLiteral("Standard"));
    QCOMPARE(table->item(5, 1)->text(), netText(11, 20));
    // The camera's own mask. Row 9 holds the adapter's mask, and the two are made different here
    // so that a mix-up would be noticed.
    QCOMPARE(table->item(6, 1)->text(), QStringLiteral("255.255.0.0"));
    QCOMPARE(table->item(7, 1)->text(), QStringLiteral("00:11:22:aa:bb:cc"));
    QCOMPARE(table->item(8, 1)->text(), netText(11, 1));
    QCOMPARE(table->item(9, 1)->text(), QStringLiteral("255.255.255.0"));
    QCOMPARE(table->item(10, 1)->text(), QStringLiteral("1500"));
    QCOMPARE(table->item(1, 0)->foreground().color(), QColor(0xFF, 0xAA, 0x34));

    CamInfoDlg advDialog(a, &window);
    QCOMPARE(advDialog.table()->item(3, 1)->text(), QStringLiteral("2021-11-30 2021-11-30"));
    QCOMPARE(advDialog.table()->item(4, 1)->text(), QStringLiteral("Advanced"));
    QCOMPARE(advDialog.table()->item(6, 1)->text(), QStringLiteral("255.255.255.0"));
}

void TestMainWindow::cameraInfoDialogScales()
{
    QWMApplication* app = QWMApplication::instance();
    // There is no direct reading of the current DPI, so it is worked back from the scale factor,
    // where 96 DPI equals 1.0.
    const double dpi = app->scaleFactor() * 96;
    app->applyScreenDpi(144);
    UdpInterface camera;
    CamInfoDlg dialog(&camera, nullptr);
    // Size and row height are copied and the old scale restored before anything is compared, so a
    // failure cannot leave later tests at 1.5.
    const QSize size = dialog.size();
    const int rowHeight = dialog.table()->rowHeight(10);
    app->applyScreenDpi(dpi);
    // 144 / 96 gives a scale of 1.5, so 540 by 495 corresponds to 360 by 330 unscaled, and the row
    // height of 42 to 28.
    QCOMPARE(size, QSize(540, 495));
    QCOMPARE(rowHeight, 42);
}

void TestMainWindow::networkPreferences()
{
    QVERIFY(installLoopbackConfig({loopAdapter("sim0", loopIp(kNet, 12, 1))}));
    MainWindow window;
    QList<Message> messages;
    window.setMessageAnswerer([&](const QString& text, int flags) {
        messages << Message{text, flags, false};
        return 0x400;
    });
    const QByteArray oldPath = qgetenv("PATH");
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString marker = bin.filePath(QStringLiteral("ran"));
    // A stand-in settings program that records how it was started.
    QFile script(bin.filePath(QStringLiteral("nm-connection-editor")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Writes the number of its arguments to the marker file. The interpreter has an absolute path
    // and echo is built into the shell, so the script runs even with PATH cut down to one
    // directory.
    script.write("#!/bin/sh\necho \"started $#\" > \"$WENDMAR_TEST_MARKER\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("WENDMAR_TEST_MARKER", marker.toLocal8Bit());
    // With the temporary directory as the whole PATH, an installed program of the same name cannot
    // be started instead.
    qputenv("PATH", bin.path().toLocal8Bit());
    window.netPrefButton()->click();
    // The program runs as a separate process, so its marker may appear some time after the click.
    QTRY_VERIFY(QFile::exists(marker));
    QVERIFY(messages.isEmpty());

    QTemporaryDir empty;
    // An empty directory as PATH means that the program cannot be found, which must lead to a
    // message.
    qputenv("PATH", empty.path().toLocal8Bit());
    window.netPrefButton()->click();
    // The failure is reported during the click itself, so PATH can be restored before the checks,
    // which may leave the function early.
    qputenv("PATH", oldPath);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().flags, 4);
    QFile ran(marker);
    QVERIFY(ran.open(QIODevice::ReadOnly));
    // "started 0" means that the program was launched without arguments; trimmed drops the newline
    // that echo adds.
    QCOMPARE(ran.readAll().trimmed(), QByteArray("started 0"));
}

// Written by hand because the windows and tests use QWMApplication::instance(), so that class has
// to be created and initialised before a test runs. The result is Qt Test's, which is 0 when
// nothing failed.
int main(int argc, char** argv)
{
    QWMApplication app(argc, argv);
    app.init();
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainWindow.moc"
