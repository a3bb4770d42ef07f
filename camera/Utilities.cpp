/*
 * Converts IPv4 and MAC addresses, times and durations to or from text, and offers clock readings,
 * busy waits and small string helpers. The functions stand alone except for the performance group,
 * which shares g_counterFrequency: performanceSeconds() returns 0 until initPerformanceFrequency()
 * has run, either directly or through the first preciseWaitMicroseconds(). Failures are reported
 * in the return value, as false, 0, an empty string or 0xFFFFFFFF.
 */
#include "Utilities.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>

#include <atomic>
#include <chrono>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace {

// The monotonic clock counts nanoseconds; kept as a frequency so callers can
// convert counter values the same way on every platform.
std::atomic<int64_t> g_counterFrequency{0};

// The starting point of this clock is arbitrary, so only differences between two readings mean
// anything; setting the system time does not disturb them.
int64_t counterNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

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
        // "1000" runs 1, 10, 100, 256 and stays at 256 however many digits follow, which the range
        // check below then refuses.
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

// The first two bytes come from the lower half of high, the other four from low: high 0x0011 and
// low 0x22334455 give "00:11:22:33:44:55". The upper half of high is ignored.
QString macAddressText(uint32_t low, uint32_t high)
{
    auto hex = [](uint32_t v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')); };
    return QStringLiteral("%1:%2:%3:%4:%5:%6")
        .arg(hex(high >> 8), hex(high), hex(low >> 24), hex(low >> 16), hex(low >> 8), hex(low));
}

void currentDateTime(int* year, int* month, int* day, int* hour, int* minute, int* second)
{
    // Date and time come from one clock reading; two readings around midnight could pair the old
    // day with the new hour.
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

// The unit follows the size: 0.25 gives "250 ms", 5.5 gives "5.50s" and 125.7 gives "2 min 5 s",
// the fraction being cut off.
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
    // sysconf() answers -1 for a value it cannot supply; the caller then gets 0, meaning unknown.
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
    // This must match the unit of counterNow(), which is nanoseconds.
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
    // Multiplying before dividing keeps the result exact: 250 microseconds become 250000 counts.
    // Even the largest 32-bit argument gives a product of about 4.3e18, which still fits in 64
    // signed bits.
    const int64_t target = counterNow() + int64_t(microseconds) * g_counterFrequency.load() / 1000000;
    // Spinning on purpose: the callers' pauses are shorter than a scheduler tick.
    while (counterNow() < target) {
    }
}

// This also spins, so the calling thread stays busy and handles no events for the whole time.
void waitMilliseconds(uint32_t milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < qint64(milliseconds)) {
    }
}

// A null pointer sorts before any string, and two nulls are equal.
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
    // Cutting off the opening tag first keeps its own "<" out of the backward search: "<a>12</a>"
    // leaves "12</a>" and then "12".
    const QString rest = line.mid(open + 1);
    const int close = rest.lastIndexOf(QLatin1Char('<'));
    return close < 0 ? rest : rest.left(close);
}
