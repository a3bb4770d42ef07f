/*
 * Turns camera and frame values into the texts of the time-stamp overlay and keeps its font,
 * colours and layout. setFieldValue formats a value into the record of its kind, composeTexts
 * joins the enabled records into one text per position, and positionText and overlayTexts return
 * what was last composed, so they must be called in that order. The records are shared between
 * copies, while composed texts, font and colours belong to each copy. The font family list is read
 * only when first needed.
 */
#include "TimeStampSettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QTime>

#include <cmath>

// The names are the stored form; the dialogs show them translated.
const TimeStampColor TimeStampColors[19] = {
    {QT_TRANSLATE_NOOP("TimeStampSettings", "Transparent"), 0x000000}, {QT_TRANSLATE_NOOP("TimeStampSettings", "Black"), 0x010101},       {QT_TRANSLATE_NOOP("TimeStampSettings", "White"), 0xFFFFFF},
    {QT_TRANSLATE_NOOP("TimeStampSettings", "Gray 50%"), 0x808080},    {QT_TRANSLATE_NOOP("TimeStampSettings", "Gray 25%"), 0xC0C0C0},    {QT_TRANSLATE_NOOP("TimeStampSettings", "Dark Red"), 0xA00000},
    {QT_TRANSLATE_NOOP("TimeStampSettings", "Red"), 0xCC0000},         {QT_TRANSLATE_NOOP("TimeStampSettings", "Orange"), 0xCC6600},      {QT_TRANSLATE_NOOP("TimeStampSettings", "Yellow"), 0xCCCC00},
    {QT_TRANSLATE_NOOP("TimeStampSettings", "Green"), 0x00CC00},       {QT_TRANSLATE_NOOP("TimeStampSettings", "Cyan"), 0x00CCCC},        {QT_TRANSLATE_NOOP("TimeStampSettings", "Blue"), 0x0000CC},
    {QT_TRANSLATE_NOOP("TimeStampSettings", "Magenta"), 0xCC00CC},     {QT_TRANSLATE_NOOP("TimeStampSettings", "Dark Yellow"), 0xA0A000}, {QT_TRANSLATE_NOOP("TimeStampSettings", "Dark Green"), 0x00A000},
    {QT_TRANSLATE_NOOP("TimeStampSettings", "Dark Cyan"), 0x00A0A0},   {QT_TRANSLATE_NOOP("TimeStampSettings", "Dark Blue"), 0x0000A0},   {QT_TRANSLATE_NOOP("TimeStampSettings", "Dark Magenta"), 0xA000A0},
    {QT_TRANSLATE_NOOP("TimeStampSettings", "Dark Orange"), 0xA05000},
};

// The font size steps walk this list in order and wrap at its ends.
const int TimeStampFontSizes[17] = {8,  9,  10, 11, 12, 14, 16, 18, 20,
                                    22, 24, 26, 28, 36, 48, 64, 72};

namespace {

// Indexed by Kind, so the order must follow that enum.
const char* const kFieldNames[TimeStampSettings::FieldCount] = {"Date",
                                                                "Time",
                                                                "Camera Name",
                                                                "Acquisition Name",
                                                                "Serial Number",
                                                                "IP Address",
                                                                "Resolution",
                                                                "Frame Index",
                                                                "Fps",
                                                                "Exposure",
                                                                "Time from Trigger",
                                                                "Time from Start",
                                                                "IRIG/GPS/PTP Time"};

// The centre of the picture comes last, at index 6; overlayTexts moves it to the middle row.
const char* const kPositionNames[TimeStampSettings::PositionCount] = {
    "Top-Left",      "Top-Center",   "Top-Right",    "Bottom-Left",
    "Bottom-Center", "Bottom-Right", "Center-Center"};

// Default option 0 and 1 per kind; every other option defaults to 0.
const int kDefaultOption0[TimeStampSettings::FieldCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 12};
// For IrigTime, the 12 in option 0 means no hour shift, since irigText subtracts 12, and the 5
// here is added to the seconds.
const int kDefaultOption1[TimeStampSettings::FieldCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5};

// Floor division and modulo: the clock arithmetic below borrows from the
// next larger unit for negative values too.
int floorDiv(int a, int b)
{
    // Plain division rounds toward zero and would give 0 for -1 / 60; this gives -1, and -2 for
    // -61 / 60. The divisor must be positive.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int floorMod(int a, int b)
{
    // Never negative for a positive divisor: floorMod(-1, 24) is -1 + 24 = 23.
    return a - floorDiv(a, b) * b;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInYear(int year)
{
    return isLeapYear(year) ? 366 : 365;
}

int wrapped(int value, int count)
{
    // Makes stepping circular: -1 with a count of 7 gives 6, and 7 gives 0. The count must not be
    // 0.
    return floorMod(value, count);
}

// Seconds as the precision option asks: 0..6 seconds with that many
// decimals, 7..10 milliseconds with 0..3 decimals, 11 whole microseconds.
QString formatSeconds(double t, int precision)
{
    // The clamp keeps the decimal counts below valid. Precision 8 has 8 - 7 = 1 decimal, so 1.5 s
    // reads "1500.0 ms".
    precision = qBound(0, precision, 11);
    if (precision <= 6) return QString("%1 s").arg(t, 0, 'f', precision);
    if (precision <= 10) return QString("%1 ms").arg(t * 1000.0, 0, 'f', precision - 7);
    // Truncated as documented; the nudge keeps 1.5 s from reading 1499999 us
    // through binary rounding.
    const double us = t * 1000000.0;
    return QString("%1 us").arg(qint64(us >= 0 ? us + 1e-6 : us - 1e-6));
}

QString irigText(const double* v, int opt0, int opt1)
{
    int year = int(v[0]);
    // The year doubles as the sign that data is present, so the other values are not looked at
    // when it is 0.
    if (year == 0) return QStringLiteral("(NO IRIG/GPS/PTP DATA)");
    int day = int(v[1]);
    int hour = int(v[2]);
    int minute = int(v[3]);
    int second = int(v[4]) + opt1;
    const qint64 micro = qint64(v[5]);
    const bool marker = v[6] != 0.0;

    // The carries run from the smallest unit up, each using the one before. With 5 added seconds,
    // 23:59:58 has second 63, which becomes 3 and makes minute 60, which becomes 0 and makes hour
    // 24, which becomes hour 0 of the next day.
    minute += floorDiv(second, 60);
    second = floorMod(second, 60);
    hour += floorDiv(minute, 60);
    minute = floorMod(minute, 60);
    // Options 0..24 stand for shifts of -12..+12 hours. With option 5, hour 3 becomes -4, which
    // reads as hour 20 of the day before.
    hour += opt0 - 12;
    const int dayShift = floorDiv(hour, 24);
    hour = floorMod(hour, 24);

    // A day of year the decoder cannot have meant (0, or past the year's
    // end) is held to the year so the month table below stays in range.
    day = qBound(1, day, daysInYear(year));
    // Hours 0..23 shifted by at most 12 move the date by no more than one day, so a single step
    // across the year's end is enough. Day 1 of 2024 moved back gives day 0, which becomes day 365
    // of 2023; the year changes first so that the length used is that of the year entered.
    day += dayShift;
    if (day < 1) {
        --year;
        day += daysInYear(year);
    } else if (day > daysInYear(year)) {
        day -= daysInYear(year);
        ++year;
    }

    static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    // Takes off whole months until the day fits. Day 60 leaves 29 after January, which is 29
    // February in 2024 but 1 March in 2023. Stopping at 11 keeps the index inside the table.
    while (month < 11) {
        const int length = monthDays[month] + (month == 1 && isLeapYear(year) ? 1 : 0);
        if (day <= length) break;
        day -= length;
        ++month;
    }

    QString text = QLocale::system().toString(QDate(year, month + 1, day), QLocale::ShortFormat);
    text += QString(" %1:%2:%3:%4:%5")
                .arg(hour)
                .arg(minute)
                .arg(second)
                .arg(micro / 1000)
                .arg(micro % 1000);
    if (marker) text += QLatin1Char('*');
    return text;
}

} // namespace

int TimeStampField::option(int i) const
{
    // An index outside 0..9 reads as 0 here and in defaultOption, and setOption ignores it.
    return i >= 0 && i < OptionCount ? options[i] : 0;
}

int TimeStampField::defaultOption(int i) const
{
    return i >= 0 && i < OptionCount ? defaultOptions[i] : 0;
}

void TimeStampField::setOption(int i, int value)
{
    if (i >= 0 && i < OptionCount) options[i] = value;
}

TimeStampSettings::TimeStampSettings() : m_fields(std::make_shared<FieldSet>())
{
    // The records start disabled at position 0, so nothing is composed until a field is enabled.
    for (int kind = 0; kind < FieldCount; ++kind) {
        TimeStampField& f = (*m_fields)[kind];
        f.kind = kind;
        f.defaultOptions[0] = kDefaultOption0[kind];
        f.defaultOptions[1] = kDefaultOption1[kind];
        for (int i = 0; i < TimeStampField::OptionCount; ++i)
            f.options[i] = f.defaultOptions[i];
    }
}

void TimeStampSettings::loadFontFamilies() const
{
    // Listing every family reads the whole font database, which takes longer
    // than a program's first window: done when the families are first needed
    // rather than when the settings are made at start-up. The font database
    // needs the GUI application; without it there are no families (and the
    // list is looked for again next time).
    if (m_familiesLoaded) return;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    m_familiesLoaded = true;
    // Only families with Latin script and names shorter than 30 characters are offered.
    const QStringList families = QFontDatabase().families(QFontDatabase::Latin);
    for (const QString& family : families)
        if (family.size() < 30) m_fontFamilies << family;
    // A face that is not in the list gets index 0, but m_fontFace keeps its name.
    m_fontIndex = qMax(0, m_fontFamilies.indexOf(m_fontFace));
}

int TimeStampSettings::fontIndex() const
{
    loadFontFamilies();
    return m_fontIndex;
}

QStringList TimeStampSettings::fontFamilies() const
{
    loadFontFamilies();
    return m_fontFamilies;
}

TimeStampSettings TimeStampSettings::deepCopy() const
{
    TimeStampSettings copy(*this);
    // The copy made above still points at the same records; this gives it its own, so edits no
    // longer reach the source.
    copy.m_fields = std::make_shared<FieldSet>(*m_fields);
    return copy;
}

TimeStampField* TimeStampSettings::field(int kind) const
{
    if (kind < 0 || kind >= FieldCount) return nullptr;
    // Writable even from a const object, because the records are shared: a change made through
    // this pointer shows in each copy that shares them. The pointer is good only as long as one of
    // those copies exists.
    return &(*m_fields)[kind];
}

QString TimeStampSettings::fieldName(int kind)
{
    return kind >= 0 && kind < FieldCount ? QString::fromLatin1(kFieldNames[kind]) : QString();
}

QString TimeStampSettings::positionName(int position)
{
    return position >= 0 && position < PositionCount ? QString::fromLatin1(kPositionNames[position])
                                                     : QString();
}

int TimeStampSettings::optionMaximum(int kind, int option)
{
    switch (kind) {
    case FrameIndex:
    case FrameRate:
        // Option 1 makes FrameIndex count from the trigger frame and makes FrameRate print "Hz"
        // instead of "fps".
        return option == 0 ? 1 : -1;
    case Exposure:
        return option == 0 ? 2 : -1;
    case TimeFromTrigger:
    case TimeFromStart:
        // The range of precisions that formatSeconds knows.
        return option == 0 ? 11 : -1;
    case IrigTime:
        return option == 0 ? 24 : option == 1 ? 10 : option == 2 ? 2 : -1;
    default:
        return -1;
    }
}

void TimeStampSettings::incrementOption(int kind, int option)
{
    const int maximum = optionMaximum(kind, option);
    if (maximum < 0) return;
    // A maximum of 0 or more exists only for a valid kind, so field() cannot return null here.
    TimeStampField* f = field(kind);
    const int value = f->option(option) + 1;
    // Steps past the maximum start again at 0, as does a stored value that was already out of
    // range. The field's text follows only at the next setFieldValue, which reads the options
    // while formatting.
    f->setOption(option, value > maximum || value < 0 ? 0 : value);
}

void TimeStampSettings::decrementOption(int kind, int option)
{
    const int maximum = optionMaximum(kind, option);
    if (maximum < 0) return;
    TimeStampField* f = field(kind);
    const int value = f->option(option) - 1;
    // Stepping below 0 goes to the maximum, so TimeFromTrigger goes from 0 to 11.
    f->setOption(option, value < 0 || value > maximum ? maximum : value);
}

void TimeStampSettings::nextPosition(int kind)
{
    // Wrapping also brings a position from outside the range back into it: 9 steps to 10, which
    // becomes 3.
    if (TimeStampField* f = field(kind)) f->position = wrapped(f->position + 1, PositionCount);
}

void TimeStampSettings::previousPosition(int kind)
{
    if (TimeStampField* f = field(kind)) f->position = wrapped(f->position - 1, PositionCount);
}

void TimeStampSettings::setFontFace(const QString& face)
{
    m_fontFace = face;
    // Before the families are loaded the list is empty and this gives 0; loadFontFamilies looks
    // the face up again later.
    m_fontIndex = qMax(0, m_fontFamilies.indexOf(face));
}

void TimeStampSettings::setFontFamilies(const QStringList& families)
{
    // Marking the list as loaded keeps loadFontFamilies from adding the system's families to the
    // given ones.
    m_familiesLoaded = true;
    m_fontFamilies = families;
    m_fontIndex = qMax(0, m_fontFamilies.indexOf(m_fontFace));
}

void TimeStampSettings::nextFont()
{
    loadFontFamilies();
    // Without any family there is nothing to step to; the face stays.
    if (m_fontFamilies.isEmpty()) return;
    // A face missing from the list counts as index 0, so the first step forward from it lands on
    // the second family.
    m_fontIndex = wrapped(m_fontIndex + 1, m_fontFamilies.size());
    m_fontFace = m_fontFamilies.at(m_fontIndex);
}

void TimeStampSettings::previousFont()
{
    loadFontFamilies();
    if (m_fontFamilies.isEmpty()) return;
    m_fontIndex = wrapped(m_fontIndex - 1, m_fontFamilies.size());
    m_fontFace = m_fontFamilies.at(m_fontIndex);
}

void TimeStampSettings::nextFontSize()
{
    for (int i = 0; i < FontSizeCount; ++i)
        if (TimeStampFontSizes[i] == m_fontSize) {
            // 72 is followed by 8. A size that is not in the table matches nothing and stays as it
            // is.
            m_fontSize = TimeStampFontSizes[(i + 1) % FontSizeCount];
            return;
        }
}

void TimeStampSettings::previousFontSize()
{
    for (int i = 0; i < FontSizeCount; ++i)
        if (TimeStampFontSizes[i] == m_fontSize) {
            // Adding the count first avoids a negative remainder: from index 0, (0 + 16) % 17 =
            // 16, the 72.
            m_fontSize = TimeStampFontSizes[(i + FontSizeCount - 1) % FontSizeCount];
            return;
        }
}

void TimeStampSettings::setFieldValue(int kind, const char* latin1Text)
{
    // A null pointer clears the text.
    setFieldValue(kind, QString::fromLatin1(latin1Text ? latin1Text : ""));
}

void TimeStampSettings::setFieldValue(int kind, const QString& text)
{
    // Other kinds are ignored, which also keeps the index into the records valid.
    if (kind == CameraName || kind == AcquisitionName) (*m_fields)[kind].valueText = text;
}

void TimeStampSettings::setFieldValues(int kind, const double* given, int count)
{
    TimeStampField* f = field(kind);
    if (!f || kind == CameraName || kind == AcquisitionName) return;
    // Values not given stay 0, and those past the eighth are dropped, so each case below can read
    // its values without checking the count.
    double v[8] = {};
    for (int i = 0; i < qMin(count, 8); ++i)
        v[i] = given[i];
    const int opt0 = f->option(0);

    switch (kind) {
    case Date:
        f->valueText = QLocale::system().toString(QDate(int(v[0]), int(v[1]), int(v[2])),
                                                  QLocale::ShortFormat);
        break;
    case Time:
        f->valueText = QLocale::system().toString(QTime(int(v[0]), int(v[1]), int(v[2]), 0),
                                                  QLocale::LongFormat);
        break;
    case SerialNumber: {
        // Going through qint64 lets a negative number wrap to its 32-bit pattern; a direct cast of
        // a negative double to unsigned is undefined. The digits split 2-4-4: 1234567890 reads
        // "12-3456-7890".
        const quint32 serial = quint32(qint64(v[0]));
        f->valueText =
            QString::asprintf("%02u-%04u-%04u", serial / 100000000u,
                              serial / 10000u - (serial / 100000000u) * 10000u, serial % 10000u);
        break;
    }
    case IpAddress: {
        const quint32 ip = quint32(qint64(v[0]));
        f->valueText = QString("[%1.%2.%3.%4]")
                           .arg(ip >> 24)
                           .arg((ip >> 16) & 0xff)
                           .arg((ip >> 8) & 0xff)
                           .arg(ip & 0xff);
        break;
    }
    case Resolution:
        f->valueText = QString("%1x%2").arg(qint64(v[0])).arg(qint64(v[1]));
        break;
    case FrameIndex: {
        qint64 index = qint64(v[0]);
        // Frames before the trigger come out negative: frame 90 with trigger frame 100 gives -10.
        if (opt0 == 1) index -= qint64(v[1]);
        // The sign is written apart so that the zeros pad only the digits: -10 reads "-00010".
        f->valueText = index < 0 ? QString("-%1").arg(-index, 5, 10, QLatin1Char('0'))
                                 : QString("%1").arg(index, 5, 10, QLatin1Char('0'));
        break;
    }
    case FrameRate:
        // All digits: rates of a million frames per second are ordinary here.
        f->valueText =
            QString("%1 %2").arg(QString::number(v[0], 'g', 12),
                                 opt0 == 1 ? QStringLiteral("Hz") : QStringLiteral("fps"));
        break;
    case Exposure: {
        // Integer arithmetic cuts rather than rounds: 12345 reads "12.345 ms" with option 1, and
        // 1234567 reads "1.234 s" with option 2.
        const quint32 e = quint32(qint64(v[0]));
        if (opt0 == 1)
            f->valueText = QString("%1.%2 ms").arg(e / 1000).arg(e % 1000, 3, 10, QLatin1Char('0'));
        else if (opt0 == 2)
            f->valueText =
                QString("%1.%2 s").arg(e / 1000000).arg((e / 1000) % 1000, 3, 10, QLatin1Char('0'));
        else
            f->valueText = QString("%1 \u00b5s").arg(e);
        break;
    }
    case TimeFromTrigger: {
        const double frame = v[0];
        const int mode = int(v[1]);
        const double rate = v[2];
        const double trigger = v[3];
        const double delayUs = v[4];
        const double debounceUs = v[5];
        // No frame rate yet (camera not ready): count only the delay.
        double t = 0.0;
        // Counts from the trigger frame, or from frame 0 when that is 0 or the mode is 2. Frame
        // 1500 with trigger frame 1000 at 1000 fps gives 0.5 s.
        if (rate > 0.0) t = (frame - ((trigger == 0.0 || mode == 2) ? 0.0 : trigger)) / rate;
        // Only the part of the delay beyond the debounce time counts: 200 and 50 us take 0.00015 s
        // off, while a delay shorter than the debounce takes off nothing.
        t -= qMax(delayUs - debounceUs, 0.0) / 1000000.0;
        f->valueText = formatSeconds(t, opt0);
        break;
    }
    case TimeFromStart: {
        const double frame = v[0];
        const int mode = int(v[1]);
        const double rate = v[2];
        const double start = v[3];
        const double segmentStart = v[4];
        const double sync = v[5];
        // k is the number of counts from the start to the sync, added to the frame number. In mode
        // 2 it is measured from the segment's start and needs a sync other than 0; otherwise a
        // sync before the start gives 0. Start 100, sync 150 and frame 50 at 1000 fps give (50 +
        // 50) / 1000 = 0.1 s.
        double k = 0.0;
        if (mode == 2)
            k = sync != 0.0 ? sync - segmentStart : 0.0;
        else
            k = sync >= start ? sync - start : 0.0;
        // Without a frame rate the time reads as 0 instead of dividing by it.
        const double t = rate > 0.0 ? (frame + k) / rate : 0.0;
        f->valueText = formatSeconds(t, opt0);
        break;
    }
    case IrigTime:
        f->valueText = irigText(v, opt0, f->option(1));
        break;
    default:
        break;
    }
}

void TimeStampSettings::composeTexts()
{
    // The texts are built anew on each call; without this they would grow from frame to frame.
    for (QString& text : m_positionTexts)
        text.clear();
    // Fields that share a position appear in the order of their kinds, not in the order they were
    // enabled or set.
    for (const TimeStampField& f : *m_fields) {
        // The position is a plain public member, so it is checked before it is used as an index.
        if (!f.enabled || f.position < 0 || f.position >= PositionCount) continue;
        QString& text = m_positionTexts[f.position];
        if (text.isEmpty())
            text = f.valueText;
        else
            text += QLatin1Char(' ') + f.valueText;
    }
}

QString TimeStampSettings::positionText(int position) const
{
    return position >= 0 && position < PositionCount ? m_positionTexts[position] : QString();
}

QStringList TimeStampSettings::overlayTexts() const
{
    // Switched off, the list has no entries at all, not nine empty ones.
    if (!m_enabled) return {};
    // Positions 0..2 fill the top row, 6 the middle of the centre row and 3..5 the bottom row. The
    // centre row has no position at its left or right.
    return {m_positionTexts[0], m_positionTexts[1], m_positionTexts[2],
            QString(),          m_positionTexts[6], QString(),
            m_positionTexts[3], m_positionTexts[4], m_positionTexts[5]};
}

QFont TimeStampSettings::font() const
{
    // Built from the name, not the index, so a face missing from the family list is still the one
    // asked for.
    return QFont(m_fontFace, m_fontSize);
}

QColor TimeStampSettings::shownColor(int index) const
{
    // Index 0 is no colour at all; indices from a damaged settings file
    // have none either.
    if (index <= 0 || index >= ColorCount) return QColor();
    const QRgb rgb = TimeStampColors[index].rgb;
    if (m_color) return QColor(rgb);
    // Weighted by how bright each part looks; the weights add up to 1, so greys stay unchanged.
    // Red 0xCC0000 gives 0.3 * 204 = 61.2, so grey 61.
    const int grey = qRound(0.3 * qRed(rgb) + 0.59 * qGreen(rgb) + 0.11 * qBlue(rgb));
    return QColor(grey, grey, grey);
}

QColor TimeStampSettings::textColor() const
{
    return shownColor(m_textColorIndex);
}

QColor TimeStampSettings::backgroundColor() const
{
    return shownColor(m_backgroundColorIndex);
}

QString TimeStampSettings::textColorName() const
{
    // Index 0 has a name although shownColor gives no colour for it; only an index outside the
    // table gives an empty name.
    return m_textColorIndex >= 0 && m_textColorIndex < ColorCount
               ? QString::fromLatin1(TimeStampColors[m_textColorIndex].name)
               : QString();
}

QString TimeStampSettings::backgroundColorName() const
{
    return m_backgroundColorIndex >= 0 && m_backgroundColorIndex < ColorCount
               ? QString::fromLatin1(TimeStampColors[m_backgroundColorIndex].name)
               : QString();
}
