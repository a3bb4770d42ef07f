// The host's network adapters, apart from the other utilities so that a
// program that never lists them does not load the network library.

#include "Utilities.h"

#include <QMutex>
#include <QNetworkInterface>

#include <algorithm>
#include <cstring>

namespace {

// Guards g_provider, which one thread may replace while another is listing adapters.
QMutex g_providerMutex;
NetAdapterProvider g_provider;

// Cuts the text to size - 1 bytes to keep room for the terminator; size must be at least 1, or the
// subtraction wraps around.
void copyText(char* dest, size_t size, const QByteArray& text)
{
    const size_t n = std::min(size - 1, size_t(text.size()));
    std::memcpy(dest, text.constData(), n);
    dest[n] = '\0';
}

// The two ends are handled apart because shifting a 32-bit value by 32 is undefined. A prefix of
// 24 gives 1 << 8 = 256, less one is 255, inverted 0xFFFFFF00.
uint32_t prefixMask(int prefixLength)
{
    if (prefixLength <= 0)
        return 0;
    if (prefixLength >= 32)
        return 0xFFFFFFFFu;
    return ~((1u << (32 - prefixLength)) - 1);
}

} // namespace

void setNetAdapterProvider(NetAdapterProvider provider)
{
    QMutexLocker lock(&g_providerMutex);
    g_provider = std::move(provider);
}

QList<NetAdapterInfo> systemNetAdapters()
{
    QList<NetAdapterInfo> list;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nif : interfaces) {
        // Loopback is no adapter a camera can be reached through.
        if (nif.flags() & QNetworkInterface::IsLoopBack)
            continue;
        NetAdapterInfo info;
        copyText(info.name, sizeof info.name, nif.name().toUtf8());
        QString description = nif.humanReadableName();
        // Keeps the part before the first separator: "LAN - Port 2" becomes "LAN".
        const int cut = description.indexOf(QLatin1String(" - "));
        if (cut >= 0)
            description.truncate(cut);
        copyText(info.description, sizeof info.description, description.toUtf8());
        copyText(info.mac, sizeof info.mac, nif.hardwareAddress().toUpper().toLatin1());
        for (const QNetworkAddressEntry& entry : nif.addressEntries()) {
            // The first IPv4 entry supplies address and mask; an adapter without one is still
            // listed.
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            info.ipv4 = entry.ip().toIPv4Address();
            info.mask = prefixMask(entry.prefixLength());
            break;
        }
        const int mtu = nif.maximumTransmissionUnit();
        // Qt reports 0 when the MTU is unknown, so the usual Ethernet size stands in.
        info.mtu = (mtu <= 0) ? 1500u : uint32_t(mtu);
        list.append(info);
    }
    return list;
}

int listNetworkAdapters(NetAdapterInfo* records, int capacity)
{
    if (!records || capacity <= 0)
        return 0;
    NetAdapterProvider provider;
    {
        // The provider is copied under the lock and called after its release, so one that calls
        // setNetAdapterProvider itself does not deadlock on this non-recursive mutex.
        QMutexLocker lock(&g_providerMutex);
        provider = g_provider;
    }
    const QList<NetAdapterInfo> list = provider ? provider() : systemNetAdapters();
    const int n = std::min(capacity, int(list.size()));
    for (int i = 0; i < n; ++i) {
        records[i] = list.at(i);
        // A provider's records have not passed through the fallback in systemNetAdapters, so an
        // unset MTU is replaced here too.
        if (records[i].mtu == 0 || records[i].mtu == 0xFFFFFFFFu)
            records[i].mtu = 1500;
    }
    return n;
}

// Compares names without regard to case among the first 32 adapters listed. Returns 1 on a match;
// otherwise 0, with the address set to all ones and the mask left untouched.
int adapterAddress(const QString& adapterName, uint32_t* ipv4, uint32_t* mask)
{
    NetAdapterInfo adapters[32];
    const int n = listNetworkAdapters(adapters, 32);
    const QByteArray wanted = adapterName.toUtf8();
    for (int i = 0; i < n; ++i) {
        if (compareNoCase(adapters[i].name, wanted.constData()) == 0) {
            if (ipv4)
                *ipv4 = adapters[i].ipv4;
            if (mask)
                *mask = adapters[i].mask;
            return 1;
        }
    }
    if (ipv4)
        *ipv4 = 0xFFFFFFFFu;
    return 0;
}
