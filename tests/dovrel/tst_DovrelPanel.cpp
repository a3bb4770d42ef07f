// Dovrel's window driven from outside: a video server controller panel's
// keys, jog wheel and T-bar act on the recording in the window, and a
// CyanView gateway reads and writes the current camera's settings. Both
// peers are real UDP sockets on this process's own loopback net.

#include "CVInterface.h"
#include "CameraParameters.h"
#include "CamLabel.h"
#include "LinkPeer.h"
#include "DovrelSimCameras.h"
#include "MainWindow.h"
#include "QCfgOptWidget.h"
#include "QConfigToolbar.h"
#include "QDVApplication.h"
#include "TestNet.h"
#include "VSCInterface.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray wa(const char* records)
{
    return QByteArray("Wa\0\0", 4) + hex(records);
}

// The next datagram for peer while the window goes on handling events
// (the gateway's writes reach the camera on this thread); empty after ms.
QByteArray receiveServing(LinkPeer& peer, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const QByteArray d = peer.receive(5);
        if (!d.isEmpty())
            return d;
    }
    return QByteArray();
}

// Everything the panel was sent, as one byte string.
QByteArray joined(const QList<QByteArray>& frames)
{
    QByteArray all;
    for (const QByteArray& f : frames)
        all += f;
    return all;
}

} // namespace

class tst_DovrelPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void panelDrivesPlayback();
    void gatewayReadsAndWritesTheCamera_data();
    void gatewayReadsAndWritesTheCamera();
    void titleNamesMasterAndSlave();

private:
    uint32_t ip(int host) const { return loopIp(m_net, 1, host); }
    // Opens tile 0 (with tile 1 when both) on a window whose links bind
    // this process's loopback net.
    void open(MainWindow& w, bool both);

    int m_net = 0;
    QTemporaryDir m_dir;
};

void tst_DovrelPanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_net = claimTestNet(171);
    const QByteArray host = QHostAddress(ip(1)).toString().toLatin1();
    // The cameras answer on the host's loopback adapter; B follows A's sync.
    const QByteArray cameras = "[Camera1]\nModel=30\nInterface=7\nSerial=1203450041\nWidth=256\nHeight=64\n"
                               "MemoryMB=64\nName=Alpha\nIp=" + QHostAddress(ip(100)).toString().toLatin1() +
                               "\nHostIp=" + host + "\n"
                               "[Camera2]\nModel=27\nColor=0\nInterface=7\nSerial=1203450042\nWidth=256\n"
                               "Height=64\nMemoryMB=64\nSyncSource=1\nIp=" + QHostAddress(ip(101)).toString().toLatin1() +
                               "\nHostIp=" + host + "\n";
    QVERIFY(useSimulatedCameras(m_dir, cameras));
    MainWindow::setMessageAnswerer([](const QString&, int) { return int(QMessageBox::No); });
}

void tst_DovrelPanel::open(MainWindow& w, bool both)
{
    w.show();
    w.OnEnumerateCameras();
    QVERIFY(w.tile(0) && w.tile(1));
    if (both)
        w.tile(1)->findChild<QPushButton*>(QStringLiteral("select"))->setChecked(true);
    emit w.tile(0)->clicked();
    QCOMPARE(w.cameraManager().cameraCount(), both ? 2 : 1);
    QCOMPARE(w.cameraState(), 3);
    w.panelLink()->setWaitStepMs(10);
    w.gatewayLink()->setWaitStepMs(10);
    QTRY_VERIFY_WITH_TIMEOUT(w.panelLink()->isListening() && w.gatewayLink()->isListening(), 5000);
}

void tst_DovrelPanel::panelDrivesPlayback()
{
    MainWindow w;
    open(w, false);
    LinkPeer panel;
    QVERIFY(panel.bind(ip(20), VSCInterface::DefaultPort));
    // The first event connects; the window puts up its camera page.
    panel.send(hex("81 00"), ip(1), VSCInterface::DefaultPort);
    QTRY_VERIFY_WITH_TIMEOUT(w.titleText().contains(QStringLiteral("(VSC)")), 5000);
    QVERIFY(joined(panel.receiveAll()).contains("CAM1 - "));

    struct Step
    {
        const char* packet;
        const char* what;
    };
    // Key 26 (trigger) right after connecting would be dropped: a pause first.
    // A key that arrives while the window still handles the previous one is
    // dropped too, so the trigger waits until the pause key is through.
    panel.send(hex("80 00 1D"), ip(1), VSCInterface::DefaultPort);
    QTest::qWait(300);
    panel.send(hex("80 00 1A"), ip(1), VSCInterface::DefaultPort);
    QTRY_COMPARE_WITH_TIMEOUT(w.cameraState(), 1, 10000);
    const int stop = w.stopMarker();
    QVERIFY(stop > 8);

    const Step steps[] = {
        {"80 00 1F", "last"},      {"80 00 1B", "first"},    {"81 03", "jog +3"},
        {"81 7E", "jog -2"},       {"80 00 18", "mark in"},  {"80 00 1E", "play forward"},
        {"80 00 1D", "pause"},     {"80 00 19", "mark out"}, {"80 00 1C", "play backward"},
        {"80 00 1C", "stop again"},
    };
    for (const Step& step : steps) {
        const int before = w.currentFrame();
        const int start = w.startMarker();
        panel.send(hex(step.packet), ip(1), VSCInterface::DefaultPort);
        const QString what = QString::fromLatin1(step.what);
        if (what == "last") {
            QTRY_COMPARE_WITH_TIMEOUT(w.currentFrame(), stop, 5000);
        } else if (what == "first") {
            QTRY_COMPARE_WITH_TIMEOUT(w.currentFrame(), 0, 5000);
        } else if (what == "jog +3") {
            QTRY_COMPARE_WITH_TIMEOUT(w.currentFrame(), before + 3, 5000);
        } else if (what == "jog -2") {
            QTRY_COMPARE_WITH_TIMEOUT(w.currentFrame(), before - 2, 5000);
        } else if (what == "mark in") {
            QTRY_COMPARE_WITH_TIMEOUT(w.startMarker(), before, 5000);
            QCOMPARE(before, 1);
        } else if (what == "play forward") {
            QTRY_COMPARE_WITH_TIMEOUT(w.playDirection(), 2, 5000);
            QVERIFY(w.isPlaybackTimerActive());
            QTRY_VERIFY_WITH_TIMEOUT(w.currentFrame() > before + 2, 5000);
        } else if (what == "pause") {
            QTRY_COMPARE_WITH_TIMEOUT(w.playDirection(), 0, 5000);
            QVERIFY(!w.isPlaybackTimerActive());
        } else if (what == "mark out") {
            // The stop marker comes in to the paused frame.
            QTRY_COMPARE_WITH_TIMEOUT(w.stopMarker(), before, 5000);
            QCOMPARE(w.startMarker(), start);
        } else if (what == "play backward") {
            QTRY_COMPARE_WITH_TIMEOUT(w.playDirection(), 1, 5000);
        } else if (what == "stop again") {
            QTRY_COMPARE_WITH_TIMEOUT(w.playDirection(), 0, 5000);
        }
    }
    // The panel's display followed: the position line of the last frame shown.
    const QByteArray shown = joined(panel.receiveAll());
    QVERIFY(shown.contains(QByteArray("Cur Frm ") + QByteArray::number(w.currentFrame())));

    // T-bar at the top: the fastest speed.
    panel.send(hex("83 7F"), ip(1), VSCInterface::DefaultPort);
    QTRY_VERIFY_WITH_TIMEOUT(dvApp->playbackSpeed() > 0, 5000);

    w.OnCloseCamera();
    QVERIFY(!w.areControllerLinksRunning());
}

void tst_DovrelPanel::gatewayReadsAndWritesTheCamera_data()
{
    QTest::addColumn<QByteArray>("write");
    QTest::addColumn<QByteArray>("echo"); // the value echoed; empty: none
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("value"); // of the parameter afterwards; -1 unchanged
    QTest::newRow("green gain 1.5") << wa("00 20 01 02 01 80") << hex("01 80") << int(ZQP_PAINT_GAIN_G) << 150;
    // The echo tells what the camera took.
    QTest::newRow("green gain clamped") << wa("00 20 01 02 7F 00") << hex("03 00") << int(ZQP_PAINT_GAIN_G) << 300;
    QTest::newRow("saturation 1.0") << wa("00 2C 01 02 01 00") << hex("01 00") << int(ZQP_SATURATION) << 10;
    QTest::newRow("saturation too high") << wa("00 2C 01 02 03 00") << QByteArray() << int(ZQP_SATURATION) << -1;
    QTest::newRow("sharpness 0 refused") << wa("00 2D 01 02 00 00") << QByteArray() << int(ZQP_SHARPEN) << -1;
    // The SDI rate as the options page sets it: a 64-line sensor takes the
    // 720-line mode of 50 Hz.
    QTest::newRow("video 50 Hz") << wa("00 13 01 02 00 32") << hex("00 32") << int(ZQP_VIDEO_MODE) << 6;
    QTest::newRow("frame rate 100") << wa("00 14 01 02 00 64") << hex("00 64") << -1 << 100;
    QTest::newRow("frame rate past the maximum") << wa("00 14 01 02 FF FF") << QByteArray() << -1 << -1;
}

void tst_DovrelPanel::gatewayReadsAndWritesTheCamera()
{
    QFETCH(QByteArray, write);
    QFETCH(QByteArray, echo);
    const bool echoed = !echo.isEmpty();
    QFETCH(int, parameter);
    QFETCH(int, value);
    MainWindow w;
    open(w, false);
    CamDevice* camera = w.cameraManager().camera(0);
    LinkPeer gateway;
    QVERIFY(gateway.bind(ip(21)));
    gateway.send(wa("") + subscribeRecord(1, ip(21), gateway.port()), ip(1), CVInterface::DefaultPort);
    QVERIFY(!gateway.receive().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(w.titleText().contains(QStringLiteral("(GWY)")), 5000);

    // The window published the camera when it opened.
    gateway.send(wa("00 0B 02 00"), ip(1), CVInterface::DefaultPort);
    QCOMPARE(gateway.receive(), wa("00 0B 04 05") + QByteArray("Alpha"));

    const uint32_t before = parameter >= 0 ? camera->parameter(uint32_t(parameter)) : camera->frameRate();
    QByteArray published;
    gateway.send(wa("") + write.mid(4, 2) + hex("02 00"), ip(1), CVInterface::DefaultPort);
    published = gateway.receive();
    gateway.send(write, ip(1), CVInterface::DefaultPort);
    const QByteArray answer = receiveServing(gateway, echoed ? 3000 : 500);
    if (echoed) {
        QCOMPARE(answer, wa("") + write.mid(4, 2) + hex("04 02") + echo);
    } else {
        QCOMPARE(answer, QByteArray());
        // The register still holds what the camera has.
        gateway.send(wa("") + write.mid(4, 2) + hex("02 00"), ip(1), CVInterface::DefaultPort);
        QCOMPARE(receiveServing(gateway, 3000), published);
    }
    const uint32_t after = parameter >= 0 ? camera->parameter(uint32_t(parameter)) : camera->frameRate();
    if (value < 0)
        QCOMPARE(after, before);
    else
        QCOMPARE(after, uint32_t(value));
    if (parameter == int(ZQP_VIDEO_MODE))
        QCOMPARE(w.pageHost()->optionsPage()->sdiConfiguration(), int(after % 5));
    w.OnCloseCamera();
}

void tst_DovrelPanel::titleNamesMasterAndSlave()
{
    MainWindow w;
    open(w, true);
    QMultiCameraMgr& cameras = w.cameraManager();
    QCOMPARE(cameras.syncModeValue(), 1);
    const int master = cameras.masterIndexValue();
    for (int i = 0; i < 2; ++i) {
        cameras.setCurrentCamera(i);
        w.refreshTitle();
        QVERIFY2(w.titleText().endsWith(i == master ? QStringLiteral("(Master)") : QStringLiteral("(Slave)")),
                 qPrintable(w.titleText()));
    }

    // The panel's camera keys choose the current camera.
    cameras.setCurrentCamera(0);
    LinkPeer panel;
    QVERIFY(panel.bind(ip(22), VSCInterface::DefaultPort));
    panel.send(hex("81 00"), ip(1), VSCInterface::DefaultPort);
    QTRY_VERIFY_WITH_TIMEOUT(w.titleText().contains(QStringLiteral("(VSC)")), 5000);
    panel.send(hex("80 00 21"), ip(1), VSCInterface::DefaultPort);
    QTRY_COMPARE_WITH_TIMEOUT(cameras.currentCamera(), 1, 5000);
    QVERIFY(w.titleText().startsWith(QStringLiteral("2. ")));
    QVERIFY(joined(panel.receiveAll()).contains("CAM2 - "));
    // A key past the open cameras changes nothing.
    panel.send(hex("80 00 23"), ip(1), VSCInterface::DefaultPort);
    QTest::qWait(200);
    QCOMPARE(cameras.currentCamera(), 1);
    w.OnCloseCamera();
}

int main(int argc, char* argv[])
{
    QDVApplication app(argc, argv);
    app.init();
    tst_DovrelPanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DovrelPanel.moc"
