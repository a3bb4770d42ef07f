// Wendmar's environment values (adapters, broadcast target, ports, status
// interval), read once at start-up: each input line is the value of the next
// variable; a variable without a line is left unset.

#include "UdpNetConfig.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kNames[] = {
        "WENDMAR_ADAPTERS",          "WENDMAR_BROADCAST",          "WENDMAR_STD_DISCOVERY_PORTS",
        "WENDMAR_STD_COMMAND_PORTS", "WENDMAR_ADV_DISCOVERY_PORT", "WENDMAR_ADV_COMMAND_PORT",
        "WENDMAR_LOCAL_BASE_PORT",   "WENDMAR_STATUS_INTERVAL_MS"};
    constexpr size_t kCount = sizeof kNames / sizeof *kNames;
    // One buffer per variable, handed to putenv once and rewritten in place:
    // setenv would keep every value ever set, and a long run would fill the
    // memory with them. A buffer holding the bare name (no "=") is unset.
    static char entries[kCount][8192];
    static bool installed = false;
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char*>(data), int(size)).split('\n');
    for (size_t i = 0; i < kCount; ++i) {
        if (int(i) < lines.size())
            std::snprintf(entries[i], sizeof entries[i], "%s=%s", kNames[i], lines[int(i)].constData());
        else
            std::snprintf(entries[i], sizeof entries[i], "%s", kNames[i]);
        if (!installed)
            putenv(entries[i]);
    }
    installed = true;
    UdpNetConfig config;
    QString error;
    if (UdpNetConfig::fromEnvironment(&config, &error)) {
        (void)config.loopbackOnly();
        for (const NetAdapterInfo& a : config.adapters)
            (void)config.broadcastTarget(a.ipv4, a.mask);
    }
    return 0;
}
