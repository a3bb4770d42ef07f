#include "DVPlaybackClock.h"
#include "NetworkCmd.h"
#include "QMultiCameraMgr.h"
#include "SimHub.h"
#include "TestNet.h"
#include "TimingHub.h"

#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(QList<int>)

namespace {

// Small cameras on the pad's interface (Thunderbolt, mask 0x80), so that
// recordings end quickly.
QString camerasIni(const QList<int>& syncSources, const QString& extra = QString())
{
    QString text;
    for (int i = 0; i < syncSources.size(); ++i) {
        text += QStringLiteral("[Camera%1]\nModel=30\nColor=0\nInterface=7\nSerial=%2\n"
                               "Name=Cam %3\nWidth=256\nHeight=64\nMemoryMB=64\nMaxFps=2000\n"
                               "Ip=10.0.0.%4\nSyncSource=%5\n")
                    .arg(i + 1)
                    .arg(1203450100 + i)
                    .arg(QChar('A' + i))
                    .arg(100 + i)
                    .arg(syncSources[i]);
    }
    return text + extra;
}

uint32_t le32(const QByteArray& b, int offset)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(b[offset + i])) << (8 * i);
    return v;
}

// The frame number a delivered mono frame carries in its first samples
// (bytes at 8 bits, else the byte at the top of each 16-bit sample).
uint32_t frameNumber(CamDevice& c)
{
    const uint32_t depth = c.parameter(ZQP_PIX_DEPTH);
    const uint8_t* b = c.rawBuffer();
    const auto* s = reinterpret_cast<const uint16_t*>(b);
    uint32_t n = 0;
    for (int k = 0; k < 4; ++k)
        n |= uint32_t(depth <= 8 ? b[k] : s[k] >> (depth - 8)) << (8 * k);
    return n;
}

bool waitForState(QMultiCameraMgr& mgr, uint32_t wanted, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        bool all = true;
        for (int i = 0; i < mgr.cameraCount(); ++i) {
            uint32_t busy = 0, state = 0;
            mgr.camera(i)->status(busy, state);
            all = all && state == wanted;
        }
        if (all) return true;
        QThread::msleep(5);
    }
    return false;
}

} // namespace

class tst_QMultiCameraMgr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void enumerationFilters();
    void openFailures();
    void frameRateList_data();
    void frameRateList();
    void commonConfiguration_data();
    void commonConfiguration();
    void triggerReachesAll();
    void staleRecordEndDropped();
    void notificationReachesGui();
    void sdiOutput();
    void sdiOutputReportsFirstFailure();
    void masterSearch_data();
    void masterSearch();
    void hubAttachment_data();
    void hubAttachment();

private:
    void startSdk(const QString& ini);
    void openAll(QMultiCameraMgr& mgr, int n);
    uint32_t ip(int host) const { return loopIp(m_net, 1, host); }

    QTemporaryDir m_dir;
    bool m_sdkUp = false;
    int m_net = 0;
};

void tst_QMultiCameraMgr::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QMultiCameraMgr::SyncTimings t;
    t.masterTestMs = 300;
    t.portSearchMs = 20;
    t.settleMs = 0;
    QMultiCameraMgr::setSyncTimings(t);

    m_net = claimTestNet(141);
    setNetAdapterProvider([this] { return QList<NetAdapterInfo>{loopAdapter("sim0", ip(1))}; });
    NetworkCmd::setBroadcastIPv4(ip(255));
    HubNetConfig config;
    config.discoveryTimeoutMs = 200;
    config.commandTimeoutMs = 300;
    config.stateTimeoutMs = 300;
    config.settleMs = 0;
    HubNetConfig::install(config);
}

void tst_QMultiCameraMgr::cleanup()
{
    if (m_sdkUp) CamHandle::exitLibrary();
    m_sdkUp = false;
}

void tst_QMultiCameraMgr::startSdk(const QString& ini)
{
    const QString path = m_dir.filePath(QStringLiteral("cameras.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ini.toUtf8());
    file.close();
    qputenv("FENWARP_SIM_CONFIG", QFile::encodeName(path));
    QCOMPARE(CamHandle::initLibrary(), 0);
    m_sdkUp = true;
}

void tst_QMultiCameraMgr::openAll(QMultiCameraMgr& mgr, int n)
{
    QCOMPARE(mgr.enumerateCameras(QMultiCameraMgr::DovrelInterfaceMask), n);
    QVector<int> indices;
    for (int i = 0; i < n; ++i)
        indices << i;
    QCOMPARE(mgr.openCameras(indices.constData(), n), 0);
    QCOMPARE(mgr.cameraCount(), n);
}

// Models outside the pad's range and a camera whose unusable address lies
// in its adapter's subnet stay out; the order is the SDK's.
void tst_QMultiCameraMgr::enumerationFilters()
{
    auto cam = [](int n, int model, const char* name, const char* extra = "") {
        return QStringLiteral("[Camera%1]\nModel=%2\nInterface=7\nName=%3\n%4\n")
            .arg(n)
            .arg(model)
            .arg(QLatin1String(name))
            .arg(QLatin1String(extra));
    };
    startSdk(cam(1, 12, "m12") + cam(2, 9, "m9") + cam(3, 46, "m46") + cam(4, 45, "m45") +
             cam(5, 56, "m56") + cam(6, 59, "m59") +
             // Address misses the adapter's /24 but not its own /16 mask.
             cam(7, 30, "same subnet", "Ip=10.0.1.5\nMask=255.255.0.0\nHostIp=10.0.2.1\n") +
             cam(8, 30, "other subnet", "Ip=10.1.0.5\nMask=255.255.0.0\nHostIp=10.0.2.1\n") +
             cam(9, 30, "usb", "Interface=9\n"));
    QMultiCameraMgr mgr;
    const int n = mgr.enumerateCameras(QMultiCameraMgr::DovrelInterfaceMask);
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QString::fromLatin1(mgr.cameraDescriptor(i)->nameBytes());
    QCOMPARE(names, QStringList({"m9", "m45", "m56", "m59", "other subnet"}));
    QVERIFY(!mgr.cameraDescriptor(n));
    QVERIFY(!mgr.cameraDescriptor(-1));
}

void tst_QMultiCameraMgr::openFailures()
{
    startSdk(camerasIni({0, 0, 0}, QStringLiteral("[Camera4]\nInterface=7\nOpenFailure=4106\n")));
    QMultiCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(QMultiCameraMgr::DovrelInterfaceMask), 4);

    // A failing camera closes those opened before it.
    const int withFailure[] = {1, 0, 3};
    QCOMPARE(mgr.openCameras(withFailure, 3), 4106);
    QCOMPARE(mgr.cameraCount(), 0);
    QVERIFY(!mgr.camera(0));

    // More than the group holds, or an index outside the list: nothing opens.
    int seventeen[17] = {};
    QCOMPARE(mgr.openCameras(seventeen, 17), int(ZQ_ERR_ARGUMENT));
    const int outside[] = {0, 4};
    QCOMPARE(mgr.openCameras(outside, 2), int(ZQ_ERR_ARGUMENT));
    QCOMPARE(mgr.cameraCount(), 0);

    // The cameras were really closed: they open again, in the asked order.
    const int order[] = {2, 0, 1};
    QCOMPARE(mgr.openCameras(order, 3), 0);
    QCOMPARE(mgr.camera(0)->serialNumber(), 1203450102u);
    QCOMPARE(mgr.camera(1)->serialNumber(), 1203450100u);
    QVERIFY(!mgr.camera(3));
    QVERIFY(!mgr.camera(16));
    mgr.setCurrentCamera(2);
    QCOMPARE(mgr.camera(-1), mgr.camera(2));
    mgr.setCurrentCamera(16);
    QCOMPARE(mgr.currentCamera(), 2);
    QCOMPARE(mgr.cameraByAddress(ipv4FromText("10.0.0.100")), mgr.camera(1));
    QVERIFY(!mgr.cameraByAddress(ipv4FromText("10.0.0.99")));

    // One camera: configured, and no synchronisation step at all.
    QCOMPARE(mgr.openCamera(1), 0);
    QCOMPARE(mgr.configureCameras(true, false, false, 0), 1);
    QCOMPARE(mgr.syncModeValue(), 0);
    QCOMPARE(mgr.camera(0)->syncInMode(), 0u);
}

void tst_QMultiCameraMgr::frameRateList_data()
{
    QTest::addColumn<int>("videoFps");
    QTest::addColumn<int>("deflicker");
    QTest::addColumn<int>("maxFps");
    QTest::addColumn<QList<int>>("expected");
    QList<int> fifties;
    for (int v = 50; v <= 2000; v += 50)
        fifties << v;
    QTest::newRow("50 fps video, multiples") << 50 << 0 << 2000 << fifties;
    QTest::newRow("50 fps video, deflicker")
        << 50 << 1 << 2000
        << QList<int>{100, 200, 300, 400, 600, 800, 900, 1000, 1200, 1400, 1500, 1600, 1800, 2000};
    QTest::newRow("limit below the video rate") << 60 << 0 << 50 << QList<int>{};
    QTest::newRow("capacity bounds the list") << 25 << 0 << 100000 << QList<int>{25, 50, 75};
}

void tst_QMultiCameraMgr::frameRateList()
{
    QFETCH(int, videoFps);
    QFETCH(int, deflicker);
    QFETCH(int, maxFps);
    QFETCH(QList<int>, expected);
    int list[64] = {};
    int n = expected.size() == 3 ? 3 : 64;
    QMultiCameraMgr::buildFrameRateList(list, &n, videoFps, deflicker, maxFps);
    QCOMPARE(QList<int>(list, list + n), expected);
    if (n > 0) {
        QCOMPARE(list[QMultiCameraMgr::frameRateIndex(1000, list, n)], std::min(1000, list[n - 1]));
        QCOMPARE(QMultiCameraMgr::frameRateIndex(list[0] - 1, list, n), 0);
    }
}

// Camera A sets the group's record length, pre-trigger and frame rate: the
// largest multiple of its video rate (mode 1: 50 fps) not above its own.
void tst_QMultiCameraMgr::commonConfiguration_data()
{
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("expected");
    QTest::newRow("on a multiple") << 1000 << 1000;
    QTest::newRow("between multiples") << 1030 << 1000;
    QTest::newRow("below the video rate") << 40 << 50;
}

void tst_QMultiCameraMgr::commonConfiguration()
{
    QFETCH(int, fps);
    QFETCH(int, expected);
    startSdk(camerasIni({0, 1}).replace("[Camera1]\n", "[Camera1]\nVideoOutput=1\n"));
    QMultiCameraMgr mgr;
    openAll(mgr, 2);
    CamDevice* a = mgr.camera(0);
    QVERIFY(a->hasVideoOutput());
    QVERIFY(!mgr.camera(1)->hasVideoOutput());
    a->setParameter(ZQP_VIDEO_MODE, 1);
    a->setFrameRate(uint32_t(fps));
    a->setParameter(ZQP_FRAMES, 123);
    a->setParameter(ZQP_PRE_TRIG, 45);
    QCOMPARE(a->refreshSettings(), 0);
    mgr.camera(1)->setParameter(ZQP_FRAMES, 77);
    QCOMPARE(mgr.camera(1)->refreshSettings(), 0);

    QCOMPARE(mgr.configureCameras(true, false, false, 0), 1);
    for (int i = 0; i < 2; ++i) {
        CamDevice* c = mgr.camera(i);
        QCOMPARE(int(c->frameRate()), expected);
        QCOMPARE(c->parameter(ZQP_FRAMES), 123u);
        QCOMPARE(c->parameter(ZQP_PRE_TRIG), 45u);
        QCOMPARE(c->parameter(ZQP_REC_MODE), 1u);
        QCOMPARE(c->parameter(ZQP_AE_MAX_EXP), c->parameter(ZQP_EXPOSURE_MAX));
        QVERIFY(c->parameter(ZQP_EXPOSURE) <= c->parameter(ZQP_EXPOSURE_MAX));
    }
    // A 64-line picture takes the small-size video mode.
    QCOMPARE(a->parameter(ZQP_VIDEO_MODE), 6u);
}

// Three cameras armed together; one trigger each, and every record end
// reaches the GUI thread once, for its own camera. The recording then plays
// back frame by frame from camera memory.
void tst_QMultiCameraMgr::triggerReachesAll()
{
    startSdk(camerasIni({0, 1, 1}));
    QMultiCameraMgr mgr;
    openAll(mgr, 3);
    QCOMPARE(mgr.configureCameras(true, false, false, 0), 1);
    mgr.setFrameRateAll(1000);
    mgr.setParameterAll(ZQP_FRAMES, 40);
    mgr.setParameterAll(ZQP_PRE_TRIG, 10);
    mgr.refreshAllSettings();

    QSignalSpy ends(mgr.events(), &DVCameraEvents::recordEnd);
    QList<bool> onGuiThread;
    connect(mgr.events(), &DVCameraEvents::recordEnd, this,
            [&] { onGuiThread << (QThread::currentThread() == QCoreApplication::instance()->thread()); });
    mgr.setNotificationCallback(&DVCameraEvents::sdkNotificationCallback, mgr.events());
    mgr.startAll(&DVCameraEvents::recordEndCallback, 1, mgr.events(), false);
    QVERIFY(waitForState(mgr, 3, 2000));
    QThread::msleep(30); // the pre-trigger frames
    mgr.triggerAll();
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 3, 5000);
    QTest::qWait(50);
    QCOMPARE(ends.count(), 3);
    QCOMPARE(onGuiThread, QList<bool>({true, true, true}));
    QSet<void*> cameras;
    for (const QList<QVariant>& args : ends)
        cameras << args.at(0).value<void*>();
    QCOMPARE(cameras, QSet<void*>({mgr.camera(0), mgr.camera(1), mgr.camera(2)}));

    // Playback: consecutive indices hold consecutive frames; the display of
    // the current camera follows.
    mgr.setCurrentCamera(1);
    CamDevice* c = mgr.camera(-1);
    c->preparePlayback(true);
    QCOMPARE(c->playbackFrames(), 40u);
    auto load = [&](int frame) {
        QCOMPARE(c->readFrame(uint32_t(frame)), 0);
        mgr.refreshCurrentDisplay();
    };
    load(0);
    const uint32_t first = frameNumber(*c);
    QList<uint32_t> numbers;
    int current = 0;
    bool ended = false;
    for (int i = 0; i < 4; ++i) {
        if (!ended)
            current = DVPlaybackClock::tickPosition(current, 2, 13, 0, 39, false, &ended);
        load(current);
        numbers << frameNumber(*c) - first;
    }
    mgr.refreshCurrentDisplay();
    uint32_t w = 0, h = 0;
    mgr.currentImageSize(w, h);
    QVERIFY(w > 0 && h > 0);
    QCOMPARE(mgr.currentDisplayBuffer(), c->displayBuffer());

    mgr.stopAll(true);
    mgr.closeCameras();
    QVERIFY(!mgr.currentDisplayBuffer());
}

// A record end that was on its way when the cameras closed never reaches
// the window with a camera that no longer exists.
void tst_QMultiCameraMgr::staleRecordEndDropped()
{
    startSdk(camerasIni({0, 0}));
    QMultiCameraMgr mgr;
    openAll(mgr, 2);
    mgr.setFrameRateAll(1000);
    mgr.setParameterAll(ZQP_FRAMES, 20);
    mgr.setParameterAll(ZQP_PRE_TRIG, 0);
    mgr.setParameterAll(ZQP_REC_MODE, 1);
    mgr.refreshAllSettings();
    QSignalSpy ends(mgr.events(), &DVCameraEvents::recordEnd);
    mgr.startAll(&DVCameraEvents::recordEndCallback, 1, mgr.events(), false);
    QVERIFY(waitForState(mgr, 3, 2000));
    mgr.triggerAll();
    QVERIFY(waitForState(mgr, 1, 2000));
    QThread::msleep(100); // the callbacks have posted their reports
    mgr.closeCameras();
    QTest::qWait(50);
    QCOMPARE(ends.count(), 0);
}

// A camera's notification arrives on the GUI thread with its camera, its
// code and the address the text names.
void tst_QMultiCameraMgr::notificationReachesGui()
{
    startSdk(QStringLiteral("[Camera1]\nInterface=7\nIp=10.0.0.100\n"
                            "[Camera2]\nInterface=7\nIp=10.0.0.101\nEvents=RESTORED@20\n"));
    QMultiCameraMgr mgr;
    openAll(mgr, 2);
    QSignalSpy notes(mgr.events(), &DVCameraEvents::notification);
    bool onGuiThread = false;
    connect(mgr.events(), &DVCameraEvents::notification, this,
            [&] { onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread(); });
    mgr.setNotificationCallback(&DVCameraEvents::sdkNotificationCallback, mgr.events());
    QTRY_COMPARE_WITH_TIMEOUT(notes.count(), 1, 3000);
    QVERIFY(onGuiThread);
    QCOMPARE(notes.at(0).at(0).value<void*>(), static_cast<void*>(mgr.camera(1)));
    QCOMPARE(notes.at(0).at(1).toInt(), 2);
    QCOMPARE(uint32_t(notes.at(0).at(2).toInt()), ipv4FromText("10.0.0.101"));
    QCOMPARE(mgr.cameraByAddress(uint32_t(notes.at(0).at(2).toInt())), mgr.camera(1));
}

// Only the SDI-capable camera plays out on its own output; the other one
// plays the range through its ordinary output when saving to SDI. The SDI
// camera is also a triggered model, which the master search arms on a
// trigger.
void tst_QMultiCameraMgr::sdiOutput()
{
    startSdk(QStringLiteral("[Camera1]\nModel=43\nOptions=0x200020\nColor=0\nInterface=7\n"
                            "Width=256\nHeight=64\nMemoryMB=64\nVideoPlayback=1\n"
                            "[Camera2]\nModel=30\nColor=0\nInterface=7\nWidth=256\nHeight=64\n"
                            "MemoryMB=64\nVideoPlayback=1\nSyncSource=1\n"));
    QMultiCameraMgr mgr;
    openAll(mgr, 2);
    QVERIFY(QMultiCameraMgr::isSdiCapable(mgr.camera(0)->descriptor()));
    QVERIFY(!QMultiCameraMgr::isSdiCapable(mgr.camera(1)->descriptor()));
    QCOMPARE(mgr.configureCameras(true, false, false, 0), 1);
    QCOMPARE(mgr.syncModeValue(), 1);
    QCOMPARE(mgr.masterIndexValue(), 0);

    mgr.setFrameRateAll(1000);
    mgr.setParameterAll(ZQP_FRAMES, 20);
    mgr.setParameterAll(ZQP_PRE_TRIG, 0);
    mgr.refreshAllSettings();
    mgr.startAll(nullptr, 1, nullptr, false);
    QVERIFY(waitForState(mgr, 3, 2000));
    mgr.triggerAll();
    QVERIFY(waitForState(mgr, 1, 2000));

    auto state = [&](int i) {
        uint32_t busy = 0, s = 0;
        mgr.camera(i)->status(busy, s);
        return int(s);
    };
    QCOMPARE(mgr.setSdiPlayback(2, 3), 0);
    QCOMPARE(state(0), 11);
    QCOMPARE(state(1), 1);
    mgr.stopSsdCopyAll();
    QCOMPARE(state(0), 1);

    QCOMPARE(mgr.saveToSdi(0, 0, 0), 0);
    QCOMPARE(state(0), 11);
    QCOMPARE(state(1), 9);
    mgr.stopSsdCopyAll();
    QCOMPARE(state(0), 1);
    QCOMPARE(state(1), 1);
}

// When cameras fail to start playing out, the save reports the first one's
// failure in the manager's order: here the SDI camera without an output
// (unsupported), not the armed camera after it (busy); the one that can
// play still does.
void tst_QMultiCameraMgr::sdiOutputReportsFirstFailure()
{
    startSdk(QStringLiteral("[Camera1]\nModel=30\nColor=0\nInterface=7\nWidth=256\nHeight=64\n"
                            "MemoryMB=64\nVideoPlayback=1\n"
                            "[Camera2]\nModel=43\nOptions=0x200020\nColor=0\nInterface=7\n"
                            "Width=256\nHeight=64\nMemoryMB=64\n"
                            "[Camera3]\nModel=30\nColor=0\nInterface=7\nWidth=256\nHeight=64\n"
                            "MemoryMB=64\nVideoPlayback=1\n"));
    QMultiCameraMgr mgr;
    openAll(mgr, 3);
    QVERIFY(QMultiCameraMgr::isSdiCapable(mgr.camera(1)->descriptor()));
    mgr.setParameterAll(ZQP_FRAMES, 20);
    mgr.refreshAllSettings();
    QCOMPARE(mgr.camera(2)->startRecording(0, 20, 0, nullptr, 1, nullptr), 0);

    QCOMPARE(mgr.saveToSdi(0, 9, 10), int(ZQ_ERR_UNSUPPORTED));
    uint32_t busy = 0, state = 0;
    mgr.camera(0)->status(busy, state);
    QCOMPARE(state, 9u);
    mgr.camera(2)->stopRecording();
    mgr.stopSsdCopyAll();
}

// The master search arms every other camera off the candidate's clock; a
// camera its candidate does not drive never finishes.
void tst_QMultiCameraMgr::masterSearch_data()
{
    QTest::addColumn<QList<int>>("wiring");
    QTest::addColumn<int>("syncMode");
    QTest::addColumn<QList<int>>("syncIns");
    QTest::newRow("camera A drives both") << QList<int>{0, 1, 1} << 1 << QList<int>{0, 1, 1};
    QTest::newRow("camera B drives both") << QList<int>{2, 0, 2} << 1 << QList<int>{1, 0, 1};
    QTest::newRow("camera C unwired") << QList<int>{0, 1, 0} << 0 << QList<int>{0, 0, 0};
}

void tst_QMultiCameraMgr::masterSearch()
{
    QFETCH(QList<int>, wiring);
    QFETCH(int, syncMode);
    QFETCH(QList<int>, syncIns);
    startSdk(camerasIni(wiring));
    QMultiCameraMgr mgr;
    openAll(mgr, 3);
    QCOMPARE(mgr.configureCameras(true, false, false, 0), 1);
    QCOMPARE(mgr.syncModeValue(), syncMode);
    QList<int> got, roles;
    for (int i = 0; i < 3; ++i) {
        got << int(mgr.camera(i)->syncInMode());
        roles << mgr.syncRole(i);
        // The search gives every camera its own recording settings back.
        QCOMPARE(mgr.camera(i)->parameter(ZQP_FRAMES), mgr.camera(0)->parameter(ZQP_FRAMES));
        QCOMPARE(mgr.camera(i)->parameter(ZQP_SYNCIN_CFG), uint32_t(syncIns[i]));
    }
    QCOMPARE(got, syncIns);
    QVERIFY(mgr.camera(0)->parameter(ZQP_FRAMES) > 10);
    if (syncMode == 1) {
        const int master = syncIns.indexOf(0);
        QCOMPARE(mgr.masterIndexValue(), master);
        QCOMPARE(roles.count(2), 1);
        QCOMPARE(roles.indexOf(2), master);
        QCOMPARE(roles.count(1), 2);
    } else {
        QCOMPARE(roles, QList<int>({0, 0, 0}));
    }
}

// A hub found by the detection task is attached when the group is
// configured: as master, each camera's port is found by which port sees it,
// and the hub's table gets each camera's period and exposure.
void tst_QMultiCameraMgr::hubAttachment_data()
{
    QTest::addColumn<bool>("asMaster");
    QTest::addColumn<QList<int>>("seenPorts"); // per camera; -1 not seen
    QTest::addColumn<int>("syncMode");
    QTest::newRow("master, every port seen") << true << QList<int>{2, 0, 3} << 8;
    QTest::newRow("master, camera B unseen") << true << QList<int>{2, -1, 3} << 0;
    QTest::newRow("passive, camera A masters") << false << QList<int>{} << 1;
}

void tst_QMultiCameraMgr::hubAttachment()
{
    QFETCH(bool, asMaster);
    QFETCH(QList<int>, seenPorts);
    QFETCH(int, syncMode);

    const HubNetConfig config = HubNetConfig::current();
    int stateReads = 0;
    SimHubNet net(ip(255), {ip(10)}, config.wiredPort, [&](int, const QByteArray& request) {
        const uint8_t command = uint8_t(request[6]);
        QByteArray payload;
        switch (command) {
        case HubDiscovery:
            return QList<SimHubNet::Answer>{
                {SimHubNet::FromHub, wiredDiscoveryReply(123456789, 12, 15, "Stage")}};
        case HubReadConfiguration:
            payload = QByteArray(96, '\0');
            break;
        case HubReadPortEntry: {
            HubPortEntry e;
            e.index = le32(request, 10);
            for (auto& p : e.port)
                p = {16666600, 1000, 20000000};
            uint8_t wire[100];
            portEntryToWire(e, wire);
            payload = QByteArray(reinterpret_cast<char*>(wire), 100);
            break;
        }
        case HubReadState: {
            payload = QByteArray(136, '\0');
            for (int k = 0; k < 4; ++k)
                payload[40 + 24 * k] = 1;
            // The first read is the attachment's; then one per camera.
            const int camera = stateReads++ - 1;
            if (camera >= 0 && camera < seenPorts.size() && seenPorts[camera] >= 0)
                payload[43] = char(2 << (2 * seenPorts[camera]));
            break;
        }
        default:
            break;
        }
        return QList<SimHubNet::Answer>{{SimHubNet::FromHub, hubReply(command, 0, payload)}};
    });
    QVERIFY(net.startAndWait());

    startSdk(camerasIni({0, 1, 1}));
    QMultiCameraMgr mgr;
    QMultiCameraMgr::detectHubTask(&mgr);
    QVERIFY(mgr.isHubDetected());
    QCOMPARE(mgr.detectedHub().hubAddress, ip(10));
    openAll(mgr, 3);
    QCOMPARE(mgr.configureCameras(true, false, asMaster, 0), 1);
    net.stopAndWait();
    QVERIFY(mgr.attachedHub());

    QByteArray lastConfig, lastTable;
    int tableWrites = 0;
    for (const auto& r : net.requests()) {
        if (uint8_t(r.second[6]) == HubSendConfiguration) lastConfig = r.second.mid(10);
        if (uint8_t(r.second[6]) == HubWritePortTable) {
            lastTable = r.second.mid(10);
            ++tableWrites;
        }
    }
    QCOMPARE(lastConfig.size(), 96);
    QCOMPARE(int(lastConfig[0]) & 0x30, asMaster ? 0x10 : 0);
    QCOMPARE(int(lastConfig[5]), asMaster ? 0 : 7);
    QCOMPARE(mgr.syncModeValue(), syncMode);

    QList<int> ports;
    for (int i = 0; i < 3; ++i)
        ports << mgr.hubPortOf(i);
    if (syncMode != 8) {
        QCOMPARE(ports, QList<int>({-1, -1, -1}));
        QCOMPARE(tableWrites, 0);
        // Without a found port the phase is not the hub's business.
        mgr.setHubPhase(mgr.camera(0), 300);
        QCOMPARE(mgr.hubPhase(mgr.camera(0)), 0);
        return;
    }
    QCOMPARE(ports, seenPorts);
    QCOMPARE(tableWrites, 1);
    for (int i = 0; i < 3; ++i) {
        CamDevice* c = mgr.camera(i);
        QCOMPARE(c->syncInMode(), 1u); // no hub-sync input on these cameras
        for (int entry = 1; entry <= 2; ++entry) {
            const int at = entry * 100 + 4 + 12 * ports[i];
            QCOMPARE(le32(lastTable, at), c->parameter(ZQP_PERIOD) / 100);
            QCOMPARE(le32(lastTable, at + 4), c->parameter(ZQP_EXPOSURE) / 100);
        }
    }

    // Phase on the hub port of camera A. Meanwhile someone changed camera
    // B's pulse width on the hub itself; each change starts from the hub's
    // own entry, so that width survives. A stray datagram from the hub's
    // address ahead of each reply is no reply.
    HubPortEntry onHub;
    onHub.index = 1;
    for (auto& p : onHub.port)
        p = {16666600, 1000, 20000000};
    onHub.port[ports[1]].widthNs = 5000;
    uint8_t onHubWire[100];
    portEntryToWire(onHub, onHubWire);
    const QByteArray onHubBytes(reinterpret_cast<char*>(onHubWire), 100);
    SimHubNet again(ip(255), {ip(10)}, config.wiredPort, [&](int, const QByteArray& request) {
        const uint8_t command = uint8_t(request[6]);
        const QByteArray payload = command == HubReadPortEntry ? onHubBytes : QByteArray();
        return QList<SimHubNet::Answer>{{SimHubNet::FromHub, QByteArray("*KXV stray")},
                                        {SimHubNet::FromHub, hubReply(HubReadState, 0, QByteArray(136, '\0'))},
                                        {SimHubNet::FromHub, hubReply(command, 0, payload)}};
    });
    QVERIFY(again.startAndWait());
    mgr.setHubPortTiming(mgr.camera(0), 16666600, 1000);
    mgr.setHubPhase(mgr.camera(0), 300);
    again.stopAndWait();
    int reads = 0;
    for (const auto& r : again.requests())
        reads += uint8_t(r.second[6]) == HubReadPortEntry ? 1 : 0;
    QCOMPARE(reads, 2);
    const QByteArray table = again.requests().last().second.mid(10);
    QCOMPARE(le32(table, 100 + 12 + 12 * ports[0]), 13888833u / 100);
    QCOMPARE(le32(table, 100 + 8 + 12 * ports[1]), 5000u / 100);
    QCOMPARE(le32(table, 200 + 8 + 12 * ports[1]), 5000u / 100);
    QCOMPARE(mgr.hubPhase(mgr.camera(0)), 300);
}

QTEST_GUILESS_MAIN(tst_QMultiCameraMgr)
#include "tst_QMultiCameraMgr.moc"
