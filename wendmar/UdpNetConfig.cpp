/*
 * Holds the one network configuration the program uses and fills it from WENDMAR_ environment
 * variables. The intended path is fromEnvironment on a separate object, then install, after which
 * current returns the new values. Installing also decides where the adapter list comes from, so
 * configured adapters replace the system's own in both places. The parse helpers return false on
 * bad text, and fromEnvironment turns that into a message naming the variable.
 */
#include "UdpNetConfig.h"

#include <QStringList>

#include <cstring>

namespace {

// The single instance, built on first use. install assigns into it, so references handed out by
// current stay valid and see the new values.
UdpNetConfig& currentConfig()
{
    static UdpNetConfig config;
    return config;
}

bool isLoopback(uint32_t ip)
{
    return (ip >> 24) == 127;
}

// Accepts 1 to 65535; 0 and 65536 are refused. On failure *port keeps its value, so a default
// survives.
bool parsePort(const QString& text, uint16_t* port)
{
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok);
    if (!ok || value == 0 || value > 65535)
        return false;
    *port = uint16_t(value);
    return true;
}

// Puts the first dotted number into bits 31-24, the order used for addresses throughout.
bool parseAddress(const QString& text, uint32_t* address)
{
    uint8_t bytes[4];
    if (!parseIPv4(text.trimmed(), bytes))
        return false;
    *address = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    return true;
}

// Takes a prefix length or a dotted mask. For 24 the shift gives 1 << 8, less one is 0xFF, and
// inverted that is 0xFFFFFF00. Prefix 0 is handled apart because shifting a 32-bit value by 32 is
// undefined.
bool parseMask(const QString& text, uint32_t* mask)
{
    bool isNumber = false;
    const int prefix = text.trimmed().toInt(&isNumber);
    if (isNumber && !text.contains(QLatin1Char('.'))) {
        if (prefix < 0 || prefix > 32)
            return false;
        *mask = prefix == 0 ? 0 : ~((prefix == 32) ? 0u : ((1u << (32 - prefix)) - 1));
        return true;
    }
    return parseAddress(text, mask);
}

void copyText(char* dest, size_t size, const QByteArray& text)
{
    // Longer text is cut to leave room for the terminator; size must be at least 1.
    const size_t n = std::min(size - 1, size_t(text.size()));
    std::memcpy(dest, text.constData(), n);
    dest[n] = '\0';
}

// "name=address/mask[/mtu]" entries separated by ";".
bool parseAdapters(const QString& text, QList<NetAdapterInfo>* adapters, QString* error)
{
    const QStringList entries = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        const int eq = entry.indexOf(QLatin1Char('='));
        const QStringList parts = entry.mid(eq + 1).split(QLatin1Char('/'));
        NetAdapterInfo info;
        uint16_t mtu = 1500;
        // The order matters: eq is -1 without "=" and 0 for an empty name, and the number of parts
        // is checked before they are indexed. The MTU goes through parsePort, which gives it the
        // range 1 to 65535; without one it stays 1500.
        if (eq <= 0 || parts.size() < 2 || parts.size() > 3 || !parseAddress(parts[0], &info.ipv4) ||
            !parseMask(parts[1], &info.mask) || (parts.size() == 3 && !parsePort(parts[2], &mtu))) {
            *error = QStringLiteral("WENDMAR_ADAPTERS: cannot read \"%1\" (expected name=address/mask[/mtu])").arg(entry);
            return false;
        }
        info.mtu = mtu;
        const QByteArray name = entry.left(eq).trimmed().toUtf8();
        copyText(info.name, sizeof info.name, name);
        copyText(info.description, sizeof info.description, name);
        // A made-up but stable hardware address per entry.
        const int n = adapters->size() + 1;
        // Two hex digits from the entry's position, so the tenth entry ends in 0A.
        copyText(info.mac, sizeof info.mac, QStringLiteral("02:00:00:00:00:%1").arg(n, 2, 16, QLatin1Char('0')).toUpper().toLatin1());
        adapters->append(info);
    }
    // Reached when the variable is set but empty or holds only separators.
    if (adapters->isEmpty()) {
        *error = QStringLiteral("WENDMAR_ADAPTERS: no adapter given");
        return false;
    }
    return true;
}

} // namespace

// Picks the destination for discovery requests. Only subnet mode depends on the arguments; the
// fixed address is the same for all adapters.
uint32_t UdpNetConfig::broadcastTarget(uint32_t localIp, uint32_t localMask) const
{
    switch (broadcastMode) {
    case BroadcastSubnet:
        return (localIp & localMask) | ~localMask;
    case BroadcastFixed:
        return broadcastAddress;
    case BroadcastAll:
    default:
        return 0xFFFFFFFFu;
    }
}

// True only if every configured adapter and every address it would broadcast to begins with 127.
// With the limited broadcast as target it is therefore false, and also without a configured list,
// as the system's adapters are then used.
bool UdpNetConfig::loopbackOnly() const
{
    if (!adaptersGiven || adapters.isEmpty())
        return false;
    for (const NetAdapterInfo& a : adapters) {
        if (!isLoopback(a.ipv4) || !isLoopback(broadcastTarget(a.ipv4, a.mask)))
            return false;
        // Address changes go to the subnet broadcast of the adapter.
        if (!isLoopback((a.ipv4 & a.mask) | ~a.mask))
            return false;
    }
    return true;
}

const UdpNetConfig& UdpNetConfig::current()
{
    return currentConfig();
}

void UdpNetConfig::install(const UdpNetConfig& config)
{
    currentConfig() = config;
    if (config.adaptersGiven) {
        // The lambda keeps its own copy, so the provider does not depend on the caller's object.
        const QList<NetAdapterInfo> adapters = config.adapters;
        setNetAdapterProvider([adapters] { return adapters; });
    } else {
        // Replaces a provider left by an earlier install.
        setNetAdapterProvider({});
    }
}

// Reads the variables in turn and stops at the first bad one with false and a message. Unset
// variables leave their fields alone, so config should come in holding the defaults. After a
// failure it may already contain values from the variables read before.
bool UdpNetConfig::fromEnvironment(UdpNetConfig* config, QString* error)
{
    QString dummy;
    // Lets the code below write its message without testing for null each time.
    if (!error)
        error = &dummy;
    auto env = [](const char* name) { return qEnvironmentVariable(name); };
    auto isSet = [](const char* name) { return qEnvironmentVariableIsSet(name); };

    if (isSet("WENDMAR_ADAPTERS")) {
        // Collected locally, so a bad entry leaves the adapters in config unchanged.
        QList<NetAdapterInfo> adapters;
        if (!parseAdapters(env("WENDMAR_ADAPTERS"), &adapters, error))
            return false;
        config->adaptersGiven = true;
        config->adapters = adapters;
    }
    if (isSet("WENDMAR_BROADCAST")) {
        const QString value = env("WENDMAR_BROADCAST").trimmed();
        // The word is tried first, in any letter case; anything else must be an IPv4 address and
        // selects the fixed mode.
        if (value.compare(QLatin1String("subnet"), Qt::CaseInsensitive) == 0) {
            config->broadcastMode = BroadcastSubnet;
        } else if (parseAddress(value, &config->broadcastAddress)) {
            config->broadcastMode = BroadcastFixed;
        } else {
            *error = QStringLiteral("WENDMAR_BROADCAST: \"%1\" is neither an IPv4 address nor \"subnet\"").arg(value);
            return false;
        }
    }
    if (isSet("WENDMAR_STD_DISCOVERY_PORTS")) {
        QList<uint16_t> ports;
        // Empty parts are kept and fail to parse, so "1,,2" or an empty variable is an error
        // rather than a shorter list.
        for (const QString& part : env("WENDMAR_STD_DISCOVERY_PORTS").split(QLatin1Char(','))) {
            uint16_t port = 0;
            if (!parsePort(part, &port)) {
                *error = QStringLiteral("WENDMAR_STD_DISCOVERY_PORTS: \"%1\" is no port").arg(part);
                return false;
            }
            ports.append(port);
        }
        config->stdDiscoveryPorts = ports;
    }
    if (isSet("WENDMAR_STD_COMMAND_PORTS")) {
        const QStringList parts = env("WENDMAR_STD_COMMAND_PORTS").split(QLatin1Char(','));
        UdpProtocol::CommandPorts& p = config->commandPorts;
        // The count is tested first, so the three parts exist when they are read. Their order is
        // family 1, family 2, others.
        if (parts.size() != 3 || !parsePort(parts[0], &p.family1) || !parsePort(parts[1], &p.family2) ||
            !parsePort(parts[2], &p.otherFamilies)) {
            *error = QStringLiteral("WENDMAR_STD_COMMAND_PORTS: expected three ports (family 1, family 2, others)");
            return false;
        }
    }
    // Pairs a variable with the field it fills, so the single-port settings share one loop.
    struct PortVar
    {
        const char* name;
        uint16_t* port;
    };
    const PortVar portVars[] = {
        {"WENDMAR_ADV_DISCOVERY_PORT", &config->advDiscoveryPort},
        {"WENDMAR_ADV_COMMAND_PORT", &config->commandPorts.advanced},
        {"WENDMAR_LOCAL_BASE_PORT", &config->localBasePort},
    };
    for (const PortVar& v : portVars) {
        // An unset variable is skipped before parsing, which keeps the field's default.
        if (isSet(v.name) && !parsePort(env(v.name), v.port)) {
            *error = QStringLiteral("%1: \"%2\" is no port").arg(QLatin1String(v.name), env(v.name));
            return false;
        }
    }
    if (isSet("WENDMAR_STATUS_INTERVAL_MS")) {
        bool ok = false;
        const int ms = env("WENDMAR_STATUS_INTERVAL_MS").toInt(&ok);
        // Values below 10, negative ones included, are refused, which bounds how often the status
        // poll can run.
        if (!ok || ms < 10) {
            *error = QStringLiteral("WENDMAR_STATUS_INTERVAL_MS: expected a number of milliseconds, at least 10");
            return false;
        }
        config->statusIntervalMs = ms;
    }
    return true;
}
