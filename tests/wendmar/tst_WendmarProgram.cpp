/*
 * Runs the built Wendmar executable as a child process and judges it from outside: by the requests
 * that simulated cameras count, by its exit code and by its error output. The program is set up
 * through environment variables alone, which keep its traffic on a 127.N.0.0/16 network. Simulated
 * segment and cameras are started before the program, so that its first discovery finds them. The
 * QTRY waits keep the test's event loop running while they poll the counters.
 */
#include "SimCamera.h"
#include "TestNet.h"

#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

// initTestCase replaces 73 with the number claimTestNet returns, so addresses have to be built
// from kNet and not from a literal 73.
int kNet = 73; // this process's 127.N.0.0/16, claimed in initTestCase

QString programPath()
{
    return QStringLiteral(KXV_BIN_DIR "/Wendmar");
}

} // namespace

// The real program, started the way a user runs it against simulated cameras.
class TestWendmarProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kNet = claimTestNet(73); }
    void talksToSimulatedCameras();
    void malformedEnvironmentStops();
};

void TestWendmarProgram::talksToSimulatedCameras()
{
    // 127.N.1.255 is the subnet broadcast of the /24 adapter given to the program below. The ports
    // are the program's defaults, since this test sets no port variables.
    SimSegment segment(loopIp(kNet, 1, 255), {1027, 1028, 1029, 45611, 9000});
    QVERIFY(segment.start());
    SimCameraSpec standard;
    standard.ip = loopIp(kNet, 1, 20);
    standard.model = 22;
    standard.commandPort = 1028;
    standard.name = "Std";
    SimCamera stdCam(standard);
    QVERIFY(stdCam.start());
    SimCameraSpec advanced;
    advanced.dialect = SimCameraSpec::Advanced;
    advanced.ip = loopIp(kNet, 1, 30);
    advanced.advancedModel = 7;
    advanced.name = "Adv";
    advanced.mac[5] = 0x30;
    SimCamera advCam(advanced);
    QVERIFY(advCam.start());
    segment.addCamera(&stdCam);
    segment.addCamera(&advCam);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WENDMAR_ADAPTERS"), QStringLiteral("sim0=%1/24").arg(ipv4Text(loopIp(kNet, 1, 1))));
    env.insert(QStringLiteral("WENDMAR_BROADCAST"), QStringLiteral("subnet"));
    // The default interval is 3000 ms; 100 ms lets the two status polls awaited below come
    // quickly.
    env.insert(QStringLiteral("WENDMAR_STATUS_INTERVAL_MS"), QStringLiteral("100"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(programPath(), QStringList());
    QVERIFY(program.waitForStarted());

    // Both discoveries, then the follow-up questions of a listed camera, then
    // the status poll.
    QTRY_VERIFY_WITH_TIMEOUT(stdCam.discoveryRequests >= 1 && advCam.discoveryRequests >= 1, 10000);
    // Discovery may repeat, hence the "at least" above, but a listed camera is to be asked once
    // for firmware and name.
    QTRY_VERIFY_WITH_TIMEOUT(stdCam.firmwareRequests == 1 && stdCam.nameRequests == 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(advCam.advancedNameRequests, 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(stdCam.statusRequests >= 2, 10000);
    // Checked after the Standard camera has been polled twice, so polling was surely under way and
    // left the Advanced camera out.
    QCOMPARE(advCam.statusRequests, 0);
    // Commands have to leave from the configured adapter's address and not from another loopback
    // address.
    QCOMPARE(stdCam.lastCommandSender, QHostAddress(loopIp(kNet, 1, 1)));
    QCOMPARE(program.state(), QProcess::Running);

    program.terminate();
    // A program that does not react to terminate is killed, so that it does not outlive the test.
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished(5000);
    }
}

void TestWendmarProgram::malformedEnvironmentStops()
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WENDMAR_BROADCAST"), QStringLiteral("everywhere"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    // Error output is not forwarded here, unlike in the test above, because it is read back below.
    program.start(programPath(), QStringList());
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(program.readAllStandardError().contains("WENDMAR_BROADCAST"));
}

QTEST_GUILESS_MAIN(TestWendmarProgram)
#include "tst_WendmarProgram.moc"
