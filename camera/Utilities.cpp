#include "Utilities.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>
#include <QNetworkInterface>

#include <atomic>
#include <chrono>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace {

QMutex g_providerMutex;
NetAdapterProvider g_provider;

// The monotonic clock counts nanoseconds; kept as a frequency so callers can
// convert counter values the same way on every platform.
std::atomic<int64_t> g_counterFrequency{0};

int64_t counterNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void copyText(char* dest, size_t size, const QByteArray& text)
{
    const size_t n = std::min(size - 1, size_t(text.size()));
    std::memcpy(dest, text.constData(), n);
    dest[n] = '\0';
}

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
        const int cut = description.indexOf(QLatin1String(" - "));
        if (cut >= 0)
            description.truncate(cut);
        copyText(info.description, sizeof info.description, description.toUtf8());
        copyText(info.mac, sizeof info.mac, nif.hardwareAddress().toUpper().toLatin1());
        for (const QNetworkAddressEntry& entry : nif.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            info.ipv4 = entry.ip().toIPv4Address();
            info.mask = prefixMask(entry.prefixLength());
            break;
        }
        const int mtu = nif.maximumTransmissionUnit();
        info.mtu = (mtu <= 0) ? 1500u : uint32_t(mtu);
        list.append(info);
    }
    return list;
}

bool parseIPv4(const QString& text, uint8_t bytes[4])
{
    std::memset(bytes, 0, 4);
    if (text.size() > 255)
        return false;
    // A "]" ends the address (as in "[10.0.0.5]:80"); otherwise a closing dot
    // lets every part be cut the same way.
    QString rest = text;
    const int bracket = rest.indexOf(QLatin1Char(']'));
    if (bracket >= 0)
        rest[bracket] = QLatin1Char('.');
    else
        rest.append(QLatin1Char('.'));

    int values[4];
    int count = 0;
    int from = 0;
    while (count < 4) {
        const int dot = rest.indexOf(QLatin1Char('.'), from);
        if (dot < 0)
            break;
        // Blanks around a number are what a typed address often carries.
        const QStringRef part = rest.midRef(from, dot - from).trimmed();
        // Two dots in a row, signs or stray characters are no number.
        if (part.isEmpty())
            return false;
        for (QChar c : part)
            if (c.unicode() < '0' || c.unicode() > '9')
                return false;
        // Leading zeros are allowed ("010"); the value saturates so a long
        // run of digits cannot overflow.
        int value = 0;
        for (QChar c : part)
            value = std::min(value * 10 + (c.unicode() - '0'), 256);
        values[count++] = value;
        from = dot + 1;
    }
    if (count != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (values[i] < 0 || values[i] > 255)
            return false;
    }
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(values[i]);
    return true;
}

uint32_t ipv4FromText(const QString& text)
{
    uint8_t b[4];
    if (!parseIPv4(text, b))
        return 0xFFFFFFFFu;
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
}

QString ipv4Text(uint32_t ipv4)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(ipv4 >> 24)
        .arg((ipv4 >> 16) & 0xFF)
        .arg((ipv4 >> 8) & 0xFF)
        .arg(ipv4 & 0xFF);
}

QString macAddressText(uint32_t low, uint32_t high)
{
    auto hex = [](uint32_t v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')); };
    return QStringLiteral("%1:%2:%3:%4:%5:%6")
        .arg(hex(high >> 8), hex(high), hex(low >> 24), hex(low >> 16), hex(low >> 8), hex(low));
}

int listNetworkAdapters(NetAdapterInfo* records, int capacity)
{
    if (!records || capacity <= 0)
        return 0;
    NetAdapterProvider provider;
    {
        QMutexLocker lock(&g_providerMutex);
        provider = g_provider;
    }
    const QList<NetAdapterInfo> list = provider ? provider() : systemNetAdapters();
    const int n = std::min(capacity, int(list.size()));
    for (int i = 0; i < n; ++i) {
        records[i] = list.at(i);
        if (records[i].mtu == 0 || records[i].mtu == 0xFFFFFFFFu)
            records[i].mtu = 1500;
    }
    return n;
}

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

void currentDateTime(int* year, int* month, int* day, int* hour, int* minute, int* second)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    if (year)
        *year = d.year();
    if (month)
        *month = d.month();
    if (day)
        *day = d.day();
    if (hour)
        *hour = t.hour();
    if (minute)
        *minute = t.minute();
    if (second)
        *second = t.second();
}

QString dateTimeText()
{
    int y, mo, d, h, mi, s;
    currentDateTime(&y, &mo, &d, &h, &mi, &s);
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1-%2-%3 %4.%5.%6").arg(QString::number(y), two(mo), two(d), two(h), two(mi), two(s));
}

QString durationText(double seconds)
{
    if (seconds < 1.0)
        return QStringLiteral("%1 ms").arg(qint64(seconds * 1000.0));
    if (seconds < 60.0)
        return QStringLiteral("%1s").arg(seconds, 0, 'f', 2);
    const qint64 whole = qint64(seconds);
    return QStringLiteral("%1 min %2 s").arg(whole / 60).arg(whole % 60);
}

uint64_t totalPhysicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return uint64_t(pages) * uint64_t(pageSize);
}

int msecsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay();
}

void initPerformanceFrequency()
{
    g_counterFrequency.store(1000000000);
}

double performanceSeconds()
{
    const int64_t frequency = g_counterFrequency.load();
    if (frequency <= 0)
        return 0.0;
    return double(counterNow()) / double(frequency);
}

void preciseWaitMicroseconds(uint32_t microseconds)
{
    if (g_counterFrequency.load() <= 0)
        initPerformanceFrequency();
    const int64_t target = counterNow() + int64_t(microseconds) * g_counterFrequency.load() / 1000000;
    // Spinning on purpose: the callers' pauses are shorter than a scheduler tick.
    while (counterNow() < target) {
    }
}

void waitMilliseconds(uint32_t milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < qint64(milliseconds)) {
    }
}

int compareNoCase(const char* a, const char* b)
{
    if (!a || !b)
        return (a == b) ? 0 : (a ? 1 : -1);
    return strcasecmp(a, b);
}

QString xmlLineValue(const QString& line)
{
    const int open = line.indexOf(QLatin1Char('>'));
    if (open < 0)
        return QString();
    const QString rest = line.mid(open + 1);
    const int close = rest.lastIndexOf(QLatin1Char('<'));
    return close < 0 ? rest : rest.left(close);
}
