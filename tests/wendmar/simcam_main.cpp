// wendmar-simcam: simulated network cameras on loopback, for running Wendmar
// by hand. See docs/wendmar.md.

#include "SimCamera.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// The same port variables Wendmar reads, so one set of exports serves both.
QList<uint16_t> portsFromEnvironment(const char* name, QList<uint16_t> ports)
{
    // An unset variable keeps the defaults; one set to nothing yields a single empty part, which
    // reads as 0 below and ends the program.
    if (!qEnvironmentVariableIsSet(name))
        return ports;
    QList<uint16_t> given;
    for (const QString& part : qEnvironmentVariable(name).split(QLatin1Char(','))) {
        const uint value = part.trimmed().toUInt();
        if (value == 0 || value > 65535) {
            std::fprintf(stderr, "wendmar-simcam: %s: \"%s\" is no port\n", name, qPrintable(part));
            std::exit(2);
        }
        given << uint16_t(value);
    }
    // The defaults also fix the count, so main() can index the three command ports and take
    // first() without checks.
    if (given.size() != ports.size()) {
        std::fprintf(stderr, "wendmar-simcam: %s needs %d port(s)\n", name, int(ports.size()));
        std::exit(2);
    }
    return given;
}

} // namespace

// Sets up five cameras and their segment, then runs the event loop until the process is stopped.
// It ends with 1 when an address cannot be bound and with 2 when a port variable is wrong.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated KXV network cameras on 127.N.1.0/24"));
    parser.addHelpOption();
    QCommandLineOption netOption(QStringLiteral("net"), QStringLiteral("Second number N of the 127.N.1.x addresses (default 60)."),
                                 QStringLiteral("N"), QStringLiteral("60"));
    QCommandLineOption cycleOption(QStringLiteral("cycle-ms"),
                                   QStringLiteral("Step the Standard cameras through their states every ms (0: never)."),
                                   QStringLiteral("ms"), QStringLiteral("4000"));
    parser.addOption(netOption);
    parser.addOption(cycleOption);
    parser.process(app);

    const QList<uint16_t> command = portsFromEnvironment("WENDMAR_STD_COMMAND_PORTS", {1027, 1028, 1029});
    const QList<uint16_t> discovery = portsFromEnvironment("WENDMAR_STD_DISCOVERY_PORTS", {1028, 1029});
    SimPorts advancedPorts;
    advancedPorts.advancedDiscovery = portsFromEnvironment("WENDMAR_ADV_DISCOVERY_PORT", {45611}).first();
    advancedPorts.advancedCommand = portsFromEnvironment("WENDMAR_ADV_COMMAND_PORT", {9000}).first();
    // Standard cameras answer discovery on those of their ports it is sent to.
    auto standardPorts = [&](SimCameraSpec& spec, int family) {
        // Position in the list stands for the family, so the order of WENDMAR_STD_COMMAND_PORTS
        // matters. With the defaults family 2 gets 1028 for both uses; family 1 would get 1027,
        // which is no discovery port, and answer discovery on 1028.
        spec.commandPort = command.at(family == 1 ? 0 : family == 2 ? 1 : 2);
        spec.discoveryPorts = discovery.contains(spec.commandPort) ? QList<uint16_t>{spec.commandPort}
                                                                   : QList<uint16_t>{discovery.first()};
    };

    const uint32_t base = (127u << 24) | (parser.value(netOption).toUInt() << 16) | (1u << 8);
    const uint32_t broadcast = base | 0xFF;

    QList<SimCameraSpec> specs;
    SimCameraSpec a;
    a.ip = base | 20;
    a.model = 10;
    a.variant = 8; // reported the old way: a Vireo 5000-2
    a.serial = 210001234;
    a.name = "Bench left";
    standardPorts(a, 2);
    // Each camera needs its own last MAC byte: the first five are the same default, and a
    // set-address request picks its camera by MAC.
    a.mac[5] = 0x01;
    specs << a;
    SimCameraSpec b;
    b.ip = base | 21;
    b.model = 19;
    b.variant = 12;
    b.serial = 210005678;
    b.name = "Bench right";
    standardPorts(b, 3);
    b.state = 3;
    b.familyCode = 0x4E4D0000u;
    b.mac[5] = 0x02;
    specs << b;
    SimCameraSpec c;
    c.dialect = SimCameraSpec::Advanced;
    c.ip = base | 30;
    c.advancedModel = 7;
    c.serial = 300000042;
    c.name = "Crash sled";
    c.linkFlags = 0x1F;
    c.mac[5] = 0x03;
    specs << c;
    SimCameraSpec d;
    d.dialect = SimCameraSpec::Advanced;
    d.ip = base | 31;
    d.advancedModel = 2;
    d.serial = 300000043;
    d.name.clear(); // never asked for its name anyway
    d.mac[5] = 0x04;
    specs << d;
    SimCameraSpec e;
    // Clearing the lower 16 bits drops the subnet 1, so N = 60 gives 127.60.9.40. Broadcasts still
    // reach it because the segment passes them on.
    e.ip = (base & 0xFFFF0000u) | (9u << 8) | 40; // on the wire, in another subnet
    e.model = 31;
    e.variant = 8;
    e.serial = 220000099;
    e.name = "Misconfigured";
    standardPorts(e, 6);
    e.mac[5] = 0x05;
    specs << e;

    // The segment needs every port a camera may answer on, each once, since its start() binds one
    // socket per entry.
    QList<uint16_t> segmentPorts = command;
    for (uint16_t p : discovery + QList<uint16_t>{advancedPorts.advancedDiscovery, advancedPorts.advancedCommand})
        if (!segmentPorts.contains(p))
            segmentPorts << p;
    SimSegment segment(broadcast, segmentPorts);
    if (!segment.start())
        return 1;
    QList<SimCamera*> cameras;
    for (const SimCameraSpec& spec : specs) {
        // The cameras belong to app, which is destroyed after segment, so the segment's plain
        // pointers stay valid.
        auto* camera = new SimCamera(spec, advancedPorts, &app);
        if (!camera->start())
            return 1;
        segment.addCamera(camera);
        cameras << camera;
        std::printf("camera %-14s at %s\n", spec.name.isEmpty() ? "(no name)" : spec.name.constData(),
                    qPrintable(QHostAddress(spec.ip).toString()));
    }
    std::printf("segment broadcast %s; run Wendmar with\n"
                "  WENDMAR_ADAPTERS=sim0=%s/24 WENDMAR_BROADCAST=subnet build/bin/Wendmar\n",
                qPrintable(QHostAddress(broadcast).toString()), qPrintable(QHostAddress(base | 1).toString()));
    // Output to a pipe or file is buffered, and exec() does not return while the cameras run, so
    // the lines are pushed out now.
    std::fflush(stdout);

    QTimer cycle;
    const int cycleMs = parser.value(cycleOption).toInt();
    if (cycleMs > 0) {
        QObject::connect(&cycle, &QTimer::timeout, [&cameras] {
            static const uint32_t states[] = {1, 2, 3, 4, 5, 8, 11};
            for (SimCamera* camera : qAsConst(cameras)) {
                // A reference into the camera's own spec, so the next status request reports the
                // new state.
                uint32_t& state = camera->spec().state;
                int i = 0;
                while (i < 7 && states[i] != state)
                    ++i;
                // 11 is the last entry and wraps to 1. A state not in the table leaves i at 7, and
                // 8 % 7 = 1 moves it to 2.
                state = states[(i + 1) % 7];
            }
        });
        cycle.start(cycleMs);
    }
    return app.exec();
}
