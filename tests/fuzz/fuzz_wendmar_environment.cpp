// Wendmar's environment values (adapters, broadcast target, ports, status
// interval), read once at start-up: each input line is the value of the next
// variable; a variable without a line is left unset.

#include "UdpNetConfig.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kNames[] = {
        "WENDMAR_ADAPTERS",          "WENDMAR_BROADCAST",          "WENDMAR_STD_DISCOVERY_PORTS",
        "WENDMAR_STD_COMMAND_PORTS", "WENDMAR_ADV_DISCOVERY_PORT", "WENDMAR_ADV_COMMAND_PORT",
        "WENDMAR_LOCAL_BASE_PORT",   "WENDMAR_STATUS_INTERVAL_MS"};
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char*>(data), int(size)).split('\n');
    for (size_t i = 0; i < sizeof kNames / sizeof *kNames; ++i) {
        if (int(i) < lines.size())
            setenv(kNames[i], lines[int(i)].constData(), 1);
        else
            unsetenv(kNames[i]);
    }
    UdpNetConfig config;
    QString error;
    if (UdpNetConfig::fromEnvironment(&config, &error)) {
        (void)config.loopbackOnly();
        for (const NetAdapterInfo& a : config.adapters)
            (void)config.broadcastTarget(a.ipv4, a.mask);
    }
    return 0;
}
