/*
 * Follows time stamp values from input to overlay: setFieldValue turns numbers or text into a
 * field's valueText, composeTexts joins the enabled fields by position, and overlayTexts hands out
 * the nine slots. Changes to a field's position or enabled flag are followed by composeTexts
 * before the joined texts are read. Copies of the settings share their field records but keep
 * plain members such as the font size to themselves, while deepCopy separates the records too. The
 * remaining tests step options, positions and fonts past their ends and check the colour lookup.
 */
#include "TimeStampSettings.h"

#include <QtTest>

#include <memory>

using Values = QVector<double>;
using Options = QVector<int>;

class TestTimeStampSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void defaults();
    void valueTexts_data();
    void valueTexts();
    void missingValuesCountAsZero();
    void textKindsTakeText();
    void copiesShareFields();
    void copiesOutliveTheirSource();
    void deepCopyIsIndependent();
    void composeAndOverlay();
    void overlayDisabledIsEmpty();
    void optionStepping_data();
    void optionStepping();
    void optionIndexOutOfRange();
    void positionStepping();
    void fontSizeStepping_data();
    void fontSizeStepping();
    void fontStepping();
    void emptyFamilyListIsSafe();
    void colours_data();
    void colours();
};

// Qt Test calls this slot first and runs no other test if it fails, so a wrong locale shows up as
// one failure here and not as a string of mismatched dates.
void TestTimeStampSettings::initTestCase()
{
    // Dates and times go through the system locale; the test harness runs in
    // the C locale and UTC.
    QCOMPARE(QLocale::system().name(), QString("C"));
}

void TestTimeStampSettings::defaults()
{
    TimeStampSettings s;
    QVERIFY(s.enabled());
    QVERIFY(s.colorEnabled());
    QCOMPARE(s.fontFace(), QString("Arial"));
    QCOMPARE(s.fontSize(), 20);
    QCOMPARE(s.textColorIndex(), 2);
    QCOMPARE(s.backgroundColorIndex(), 0);
    // Without Arial on the system indexOf gives -1, which qMax lifts to 0, the index expected for
    // a face that is not in the list.
    QCOMPARE(s.fontIndex(), qMax(0, s.fontFamilies().indexOf("Arial")));
    for (const QString& family : s.fontFamilies())
        QVERIFY(family.size() < 30);
    for (int kind = 0; kind < TimeStampSettings::FieldCount; ++kind) {
        const TimeStampField* f = s.field(kind);
        QCOMPARE(f->kind, kind);
        QCOMPARE(f->enabled, 0);
        QCOMPARE(f->position, 0);
        QVERIFY(f->valueText.isEmpty());
        for (int i = 0; i < TimeStampField::OptionCount; ++i)
            QCOMPARE(f->option(i), f->defaultOption(i));
    }
    // The defaults with a meaning of their own: three decimals for kind 10, and for kind 12 a
    // stored 12, which is a UTC offset of 0, plus 5 leap seconds.
    QCOMPARE(s.field(10)->option(0), 3);
    QCOMPARE(s.field(12)->option(0), 12);
    QCOMPARE(s.field(12)->option(1), 5);
    QCOMPARE(s.field(11)->option(0), 0);
    // Valid kinds run from 0 to 12; a kind just past either end gives a null pointer, so callers
    // with a computed kind have to check it.
    QVERIFY(!s.field(13));
    QVERIFY(!s.field(-1));
    QCOMPARE(TimeStampSettings::fieldName(12), QString("IRIG/GPS/PTP Time"));
    QCOMPARE(TimeStampSettings::positionName(6), QString("Center-Center"));
}

// Rows may be short: options left out keep their defaults, and values left out are filled with
// zeros by valueTexts().
void TestTimeStampSettings::valueTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Options>("options");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("expected");

    QTest::newRow("date") << 0 << Options{} << Values{2024, 2, 29} << "29 Feb 2024";
    QTest::newRow("time") << 1 << Options{} << Values{9, 5, 7} << "09:05:07 UTC";
    // The number is padded to ten digits, 0123456789, and then split 2-4-4.
    QTest::newRow("serial") << 4 << Options{} << Values{123456789} << "01-2345-6789";
    // 4000000123 is above 2147483647, the largest signed 32-bit value, so a detour through int
    // would spoil it.
    QTest::newRow("serial above 2^31") << 4 << Options{} << Values{4000000123.0} << "40-0000-0123";
    // The address is read from the high byte down: C0 = 192, A8 = 168, 00 = 0, 01 = 1. A double
    // holds every 32-bit integer exactly, so no bits are lost on the way.
    QTest::newRow("ip") << 5 << Options{} << Values{double(0xC0A80001u)} << "[192.168.0.1]";
    QTest::newRow("resolution") << 6 << Options{} << Values{1920, 1080} << "1920x1080";
    QTest::newRow("frame absolute") << 7 << Options{0} << Values{42, 50} << "00042";
    // Option 1 counts from the second value: 42 - 50 = -8, with the five-digit padding applied
    // after the sign.
    QTest::newRow("frame relative") << 7 << Options{1} << Values{42, 50} << "-00008";
    // Five digits is a minimum width; longer numbers are not cut.
    QTest::newRow("frame wide") << 7 << Options{0} << Values{1234567, 0} << "1234567";
    QTest::newRow("fps") << 8 << Options{0} << Values{1000} << "1000 fps";
    QTest::newRow("fps a million") << 8 << Options{0} << Values{1000000} << "1000000 fps";
    QTest::newRow("fps in Hz") << 8 << Options{1} << Values{500} << "500 Hz";
    QTest::newRow("exposure us") << 9 << Options{0} << Values{1050} << "1050 \u00b5s";
    QTest::newRow("exposure ms") << 9 << Options{1} << Values{1050} << "1.050 ms";
    QTest::newRow("exposure s") << 9 << Options{2} << Values{2500000} << "2.500 s";
    // 999 us is 0.000999 s, which rounding would show as 0.001. The expected text has the further
    // digits cut off.
    QTest::newRow("exposure short in s") << 9 << Options{2} << Values{999} << "0.000 s";

    // Time from trigger: frame, mode, rate, trigger frame, delay, debounce.
    QTest::newRow("trigger 1.5 s, 3 decimals")
        << 10 << Options{3} << Values{1500, 0, 1000, 0, 0, 0} << "1.500 s";
    // Option 0 of kinds 10 and 11 picks unit and precision together. In these rows 0, 2, 3 and 6
    // mean seconds with that many decimals, 8 and 9 mean ms with one and two decimals, and 11
    // means whole us.
    QTest::newRow("trigger 1.5 s in ms, 2 decimals")
        << 10 << Options{9} << Values{1500, 0, 1000, 0, 0, 0} << "1500.00 ms";
    QTest::newRow("trigger 1.5 s in us")
        << 10 << Options{11} << Values{1500, 0, 1000, 0, 0, 0} << "1500000 us";
    QTest::newRow("trigger whole seconds")
        << 10 << Options{0} << Values{2250, 0, 1000, 0, 0, 0} << "2 s";
    // (2000 - 500) / 1000 = 1.5; the trigger frame comes off before the division by the rate.
    QTest::newRow("trigger frame subtracted")
        << 10 << Options{3} << Values{2000, 0, 1000, 500, 0, 0} << "1.500 s";
    // In mode 2 the frame number is used as it stands, 1500 / 1000; subtracting the trigger frame
    // would give 1.000.
    QTest::newRow("trigger frame ignored in mode 2")
        << 10 << Options{3} << Values{1500, 2, 1000, 500, 0, 0} << "1.500 s";
    // (100 - 600) / 1000 = -0.5: frames before the trigger keep their sign.
    QTest::newRow("trigger before the trigger")
        << 10 << Options{3} << Values{100, 0, 1000, 600, 0, 0} << "-0.500 s";
    // The delay that counts is 2000 - 500 = 1500 us, and it is taken off the frame time: 1.5 -
    // 0.0015 = 1.4985.
    QTest::newRow("trigger-in delay less debounce")
        << 10 << Options{6} << Values{1500, 0, 1000, 0, 2000, 500} << "1.498500 s";
    // 500 - 2000 is negative and is held at 0; taken as it is, it would lengthen the time to
    // 1.501500 s.
    QTest::newRow("debounce above delay counts 0")
        << 10 << Options{6} << Values{1500, 0, 1000, 0, 500, 2000} << "1.500000 s";
    // A third of a second, not the 0 an integer division gives.
    QTest::newRow("fractional frame time")
        << 10 << Options{3} << Values{1, 0, 3, 0, 0, 0} << "0.333 s";
    // A rate of 0 must not reach the division; the time reads as zero instead.
    QTest::newRow("no frame rate") << 10 << Options{3} << Values{100, 0, 0, 0, 0, 0} << "0.000 s";

    // Time from start: frame, mode, rate, start count, segment start, sync.
    QTest::newRow("start, sync after start")
        << 11 << Options{2} << Values{10, 0, 100, 5, 0, 25} << "0.30 s";
    // The sync count adds its distance from the start count only when it lies after it. With start
    // 5 and sync 25 that is 10 / 100 + 20 / 100 = 0.30; here 25 is below 30, so 10 / 100 remains.
    QTest::newRow("start, sync before start")
        << 11 << Options{2} << Values{10, 0, 100, 30, 0, 25} << "0.10 s";
    // Mode 2 measures the sync from the segment start, not the start count: 10 / 100 + (25 - 5) /
    // 100 = 0.30.
    QTest::newRow("start, segmented")
        << 11 << Options{2} << Values{10, 2, 100, 0, 5, 25} << "0.30 s";
    // A sync of 0 lies before the segment start at 5, so nothing is added.
    QTest::newRow("start, segmented without sync")
        << 11 << Options{2} << Values{10, 2, 100, 0, 5, 0} << "0.10 s";
    QTest::newRow("start, default precision")
        << 11 << Options{} << Values{225, 0, 100, 0, 0, 0} << "2 s";
    QTest::newRow("start, ms") << 11 << Options{8} << Values{1, 0, 3, 0, 0, 0} << "333.3 ms";
    QTest::newRow("start, no frame rate")
        << 11 << Options{2} << Values{10, 0, 0, 0, 0, 0} << "0.00 s";

    // IRIG: year, day of year, hour, minute, second, microseconds, marker;
    // options: UTC offset + 12, leap seconds.
    QTest::newRow("irig no data") << 12 << Options{} << Values{0, 100, 1, 2, 3, 0, 0}
                                  << "(NO IRIG/GPS/PTP DATA)";
    // Day 60 of a leap year is 31 + 29, so 29 February. The microseconds split into 123 and 456,
    // and the time parts carry no leading zeros.
    QTest::newRow("irig plain") << 12 << Options{12, 0} << Values{2024, 60, 8, 9, 10, 123456, 0}
                                << "29 Feb 2024 8:9:10:123:456";
    QTest::newRow("irig marker") << 12 << Options{12, 0} << Values{2023, 1, 0, 0, 0, 5, 1}
                                 << "1 Jan 2023 0:0:0:0:5*";
    // A stored 13 is an offset of +1 hour: 23:30 on day 365 becomes 0:30 on day 366, which exists
    // because 2024 is a leap year.
    QTest::newRow("irig into day 366")
        << 12 << Options{13, 0} << Values{2024, 365, 23, 30, 0, 0, 0} << "31 Dec 2024 0:30:0:0:0";
    // A stored 11 is -1 hour, so day 1 steps back into the previous year, whose last day has to be
    // found from that year's own length.
    QTest::newRow("irig back into a leap year")
        << 12 << Options{11, 0} << Values{2025, 1, 0, 30, 0, 0, 0} << "31 Dec 2024 23:30:0:0:0";
    // 58 + 5 = 63 seconds leaves 3 and carries a minute; minute 59 becomes 60 and carries on into
    // the hour.
    QTest::newRow("irig leap seconds carry to the hour")
        << 12 << Options{12, 5} << Values{2023, 59, 12, 59, 58, 0, 0} << "28 Feb 2023 13:0:3:0:0";
    QTest::newRow("irig leap seconds into a new year")
        << 12 << Options{12, 5} << Values{2023, 365, 23, 59, 58, 0, 0} << "1 Jan 2024 0:0:3:0:0";
    // With no options given, the defaults apply: offset 0 and 5 leap seconds, hence 10:0:5. Day
    // 100 is 31 + 28 + 31 = 90 days plus 10, so 10 April.
    QTest::newRow("irig default options")
        << 12 << Options{} << Values{2023, 100, 10, 0, 0, 0, 0} << "10 Apr 2023 10:0:5:0:0";
    QTest::newRow("irig day 0 counts as 1")
        << 12 << Options{12, 0} << Values{2023, 0, 10, 0, 0, 0, 0} << "1 Jan 2023 10:0:0:0:0";
    // Days beyond the end of the year are held at its last day and do not run over into the next
    // year; 366 in a common year is the nearest such case.
    QTest::newRow("irig day 400 held to the year")
        << 12 << Options{12, 0} << Values{2023, 400, 10, 0, 0, 0, 0} << "31 Dec 2023 10:0:0:0:0";
    QTest::newRow("irig day 366 of a common year")
        << 12 << Options{12, 0} << Values{2023, 366, 10, 0, 0, 0, 0} << "31 Dec 2023 10:0:0:0:0";
    // A stored 0 is the lowest offset, -12 hours: 5:00 on 1 January falls back to 17:00 the day
    // before.
    QTest::newRow("irig UTC -12") << 12 << Options{0, 0} << Values{2024, 1, 5, 0, 0, 0, 0}
                                  << "31 Dec 2023 17:0:0:0:0";
}

void TestTimeStampSettings::valueTexts()
{
    QFETCH(int, kind);
    QFETCH(Options, options);
    QFETCH(Values, values);
    QFETCH(QString, expected);

    TimeStampSettings s;
    // Options go in ahead of the values so that they are in force when setFieldValue builds the
    // text.
    for (int i = 0; i < options.size(); ++i)
        s.field(kind)->setOption(i, options[i]);
    // All seven values are read below, so short rows are first widened; the added doubles are 0.
    values.resize(7);
    s.setFieldValue(kind, values[0], values[1], values[2], values[3], values[4], values[5],
                    values[6]);
    QCOMPARE(s.field(kind)->valueText, expected);
}

void TestTimeStampSettings::missingValuesCountAsZero()
{
    TimeStampSettings s;
    s.setFieldValue(TimeStampSettings::Resolution, 640);
    QCOMPARE(s.field(6)->valueText, QString("640x0"));
    s.setFieldValue(TimeStampSettings::FrameIndex, 7);
    QCOMPARE(s.field(7)->valueText, QString("00007"));
    // Kinds out of range are ignored.
    s.setFieldValue(13, 1);
    s.setFieldValue(-1, 1);
}

void TestTimeStampSettings::textKindsTakeText()
{
    TimeStampSettings s;
    // Narrow text is taken as Latin-1: the single byte E9 has to come out as the same letter that
    // UTF-8 writes as C3 A9.
    s.setFieldValue(TimeStampSettings::CameraName, "Cam \xe9t\xe9");
    QCOMPARE(s.field(2)->valueText, QString::fromUtf8("Cam \xc3\xa9t\xc3\xa9"));
    s.setFieldValue(TimeStampSettings::AcquisitionName, QString("Run 4"));
    QCOMPARE(s.field(3)->valueText, QString("Run 4"));
    // Text does not go into numeric kinds, nor numbers into text kinds.
    s.setFieldValue(TimeStampSettings::Resolution, "1x1");
    QVERIFY(s.field(6)->valueText.isEmpty());
    s.setFieldValue(TimeStampSettings::CameraName, 5);
    QCOMPARE(s.field(2)->valueText, QString::fromUtf8("Cam \xc3\xa9t\xc3\xa9"));
    // A null text clears the field; it neither fails nor leaves the old name standing.
    s.setFieldValue(TimeStampSettings::CameraName, static_cast<const char*>(nullptr));
    QVERIFY(s.field(2)->valueText.isEmpty());
}

void TestTimeStampSettings::copiesShareFields()
{
    TimeStampSettings app;
    TimeStampSettings overlay = app;
    // Built first and assigned afterwards, so that assignment is tested as well as copy
    // construction.
    TimeStampSettings assigned;
    assigned = app;
    overlay.setFieldValue(TimeStampSettings::CameraName, "A");
    overlay.field(2)->enabled = 1;
    overlay.field(2)->position = 4;
    overlay.setFontSize(36);

    // These compare pointers: both settings must return the very same record, not merely equal
    // contents.
    QCOMPARE(app.field(2), overlay.field(2));
    QCOMPARE(assigned.field(2), overlay.field(2));
    app.composeTexts();
    QCOMPARE(app.positionText(4), QString("A"));
    // The plain members are the copy's own.
    QCOMPARE(app.fontSize(), 20);
}

void TestTimeStampSettings::copiesOutliveTheirSource()
{
    // Held by pointer so that it can be destroyed in mid-test while its copies live on.
    auto source = std::make_unique<TimeStampSettings>();
    source->field(9)->enabled = 1;
    TimeStampSettings copy = *source;
    TimeStampSettings second;
    second = *source;
    source.reset();
    copy.setFieldValue(TimeStampSettings::Exposure, 20);
    copy.composeTexts();
    QCOMPARE(copy.positionText(0), QString("20 \u00b5s"));
    // The text was set through the other copy, so the two still share one set of records after the
    // source is gone.
    QCOMPARE(second.field(9)->valueText, QString("20 \u00b5s"));
    // Self-assignment keeps the fields alive.
    second = second;
    // An assignment that let go of its own records before taking the new ones would fail here.
    QCOMPARE(second.field(9)->enabled, 1);
}

void TestTimeStampSettings::deepCopyIsIndependent()
{
    TimeStampSettings app;
    app.field(7)->enabled = 1;
    app.field(7)->setOption(0, 1);
    TimeStampSettings edited = app.deepCopy();
    QVERIFY(edited.field(7) != app.field(7));
    QCOMPARE(edited.field(7)->enabled, 1);
    QCOMPARE(edited.field(7)->option(0), 1);

    edited.field(7)->enabled = 0;
    // Steps the stored UTC offset from 12 to 13 in the edited records; the original must still
    // read 12.
    edited.incrementOption(12, 0);
    QCOMPARE(app.field(7)->enabled, 1);
    QCOMPARE(app.field(12)->option(0), 12);

    // Taking the edited copy back makes its records the shared ones.
    TimeStampSettings other = app;
    // Assignment switches app over to the edited records and does not write into the old ones,
    // which is why other, sharing those, keeps 12.
    app = edited;
    QCOMPARE(app.field(12)->option(0), 13);
    QCOMPARE(other.field(12)->option(0), 12);
}

void TestTimeStampSettings::composeAndOverlay()
{
    TimeStampSettings s;
    // Before the first composeTexts the list already has nine entries, each empty; it is not an
    // empty list.
    QCOMPARE(s.overlayTexts(), QStringList(QVector<QString>(9).toList()));

    s.setFieldValue(TimeStampSettings::Resolution, 640, 480);
    s.setFieldValue(TimeStampSettings::FrameIndex, 3);
    s.setFieldValue(TimeStampSettings::CameraName, "Cam");
    s.setFieldValue(TimeStampSettings::FrameRate, 250);
    s.field(7)->enabled = 1;
    s.field(6)->enabled = 1; // both at 0: kind order decides
    s.field(2)->enabled = 1;
    s.field(2)->position = 6;
    s.field(8)->position = 5; // placed but not enabled
    s.composeTexts();
    // Fields at one position are joined with a space in order of kind, so 6 comes before 7
    // although 7 was enabled first.
    QCOMPARE(s.positionText(0), QString("640x480 00003"));
    QCOMPARE(s.positionText(6), QString("Cam"));
    QVERIFY(s.positionText(5).isEmpty());
    QVERIFY(s.positionText(7).isEmpty());

    s.field(8)->enabled = 1;
    s.field(2)->position = 3;
    s.composeTexts();
    // Slots in this list are not position numbers: position 3 appears at index 6 and position 5 at
    // index 8.
    QCOMPARE(s.overlayTexts(),
             QStringList({"640x480 00003", "", "", "", "", "", "Cam", "", "250 fps"}));
}

void TestTimeStampSettings::overlayDisabledIsEmpty()
{
    TimeStampSettings s;
    s.field(0)->enabled = 1;
    s.setFieldValue(TimeStampSettings::Date, 2024, 1, 2);
    s.composeTexts();
    s.setEnabled(false);
    QVERIFY(s.overlayTexts().isEmpty());
    // Switching the stamp off empties only the overlay list; the composed texts stay as they were.
    QCOMPARE(s.positionText(0), QString("2 Jan 2024"));
}

// Stepping goes round between 0 and a maximum that belongs to the kind and option, for example 24
// for the UTC offset. An option without a maximum stays at 0 in both directions.
void TestTimeStampSettings::optionStepping_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("expected");
    QTest::newRow("UTC offset wraps up") << 12 << 0 << 24 << true << 0;
    QTest::newRow("UTC offset wraps down") << 12 << 0 << 0 << false << 24;
    QTest::newRow("frame origin wraps down") << 7 << 0 << 0 << false << 1;
    QTest::newRow("precision steps") << 10 << 0 << 3 << true << 4;
    QTest::newRow("precision wraps") << 11 << 0 << 11 << true << 0;
    QTest::newRow("leap seconds wrap") << 12 << 1 << 10 << true << 0;
    QTest::newRow("third time option") << 12 << 2 << 0 << false << 2;
    QTest::newRow("exposure unit") << 9 << 0 << 2 << true << 0;
    QTest::newRow("fps unit") << 8 << 0 << 0 << true << 1;
    QTest::newRow("no maximum: camera name") << 2 << 0 << 0 << true << 0;
    QTest::newRow("no maximum: option 1 of exposure") << 9 << 1 << 0 << false << 0;
    QTest::newRow("value above maximum wraps up") << 9 << 0 << 7 << true << 0;
    // With a maximum of 2, a stored 7 steps down to 2 and not to 6, so one step brings a stray
    // value back into range.
    QTest::newRow("value above maximum steps down to it") << 9 << 0 << 7 << false << 2;
}

void TestTimeStampSettings::optionStepping()
{
    QFETCH(int, kind);
    QFETCH(int, option);
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, expected);
    TimeStampSettings s;
    s.field(kind)->setOption(option, start);
    if (up)
        s.incrementOption(kind, option);
    else
        s.decrementOption(kind, option);
    QCOMPARE(s.field(kind)->option(option), expected);
}

void TestTimeStampSettings::optionIndexOutOfRange()
{
    TimeStampSettings s;
    TimeStampField* f = s.field(12);
    QCOMPARE(f->option(10), 0);
    QCOMPARE(f->option(-1), 0);
    QCOMPARE(f->defaultOption(10), 0);
    // Writes outside the option range are dropped. The loop below looks for a 99 that landed in a
    // valid option by mistake.
    f->setOption(10, 99);
    f->setOption(-1, 99);
    for (int i = 0; i < TimeStampField::OptionCount; ++i)
        QVERIFY(f->option(i) != 99);
    // An unknown kind must simply be ignored; there is no result to compare.
    s.incrementOption(13, 0);
    s.nextPosition(13);
}

// Positions go round from 0 to 6, which makes seven of them, fewer than the nine overlay slots.
void TestTimeStampSettings::positionStepping()
{
    TimeStampSettings s;
    s.previousPosition(4);
    QCOMPARE(s.field(4)->position, 6);
    s.nextPosition(4);
    QCOMPARE(s.field(4)->position, 0);
    s.nextPosition(4);
    QCOMPARE(s.field(4)->position, 1);
}

void TestTimeStampSettings::fontSizeStepping_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("expected");
    QTest::newRow("72 up wraps to 8") << 72 << true << 8;
    QTest::newRow("8 down wraps to 72") << 8 << false << 72;
    QTest::newRow("28 up") << 28 << true << 36;
    QTest::newRow("20 down") << 20 << false << 18;
    // A size outside the table has no neighbours to step to and stays as it is.
    QTest::newRow("15 is not in the table") << 15 << true << 15;
}

void TestTimeStampSettings::fontSizeStepping()
{
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, expected);
    TimeStampSettings s;
    s.setFontSize(start);
    if (up)
        s.nextFontSize();
    else
        s.previousFontSize();
    QCOMPARE(s.fontSize(), expected);
    QCOMPARE(s.font().pointSize(), expected);
}

void TestTimeStampSettings::fontStepping()
{
    TimeStampSettings s;
    s.setFontFamilies({"Alpha", "Arial", "Gamma"});
    // The index follows from the face name: Arial is still the face and is now the second entry.
    QCOMPARE(s.fontIndex(), 1);
    s.nextFont();
    QCOMPARE(s.fontFace(), QString("Gamma"));
    s.nextFont();
    QCOMPARE(s.fontFace(), QString("Alpha"));
    QCOMPARE(s.fontIndex(), 0);
    s.previousFont();
    QCOMPARE(s.fontFace(), QString("Gamma"));
    QCOMPARE(s.font().family(), QString("Gamma"));
    QVERIFY(!s.font().italic());
    QCOMPARE(s.font().weight(), int(QFont::Normal));
}

void TestTimeStampSettings::emptyFamilyListIsSafe()
{
    TimeStampSettings s;
    // With no families, stepping must neither divide by the list size nor read an entry, and the
    // face set by hand has to survive.
    s.setFontFamilies({});
    s.setFontFace("Courier New");
    QCOMPARE(s.fontIndex(), 0);
    s.nextFont();
    s.previousFont();
    QCOMPARE(s.fontFace(), QString("Courier New"));
}

void TestTimeStampSettings::colours_data()
{
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QColor>("textColour");
    QTest::addColumn<QColor>("backgroundColour");
    QTest::addColumn<QString>("textName");
    QTest::addColumn<QString>("backgroundName");
    // Background index 0 stands for no fill and is expected as an invalid QColor, so drawing code
    // has to test isValid().
    QTest::newRow("defaults") << 2 << 0 << true << QColor(255, 255, 255) << QColor() << "White"
                              << "Transparent";
    QTest::newRow("red on dark orange")
        << 6 << 18 << true << QColor(0xCC, 0, 0) << QColor(0xA0, 0x50, 0) << "Red"
        << "Dark Orange";
    // 0.3 x 204 = 61.2; 0.3 x 160 + 0.59 x 80 = 95.2.
    QTest::newRow("grey levels") << 6 << 18 << false << QColor(61, 61, 61) << QColor(95, 95, 95)
                                 << "Red"
                                 << "Dark Orange";
    QTest::newRow("black stays near black")
        << 1 << 3 << false << QColor(1, 1, 1) << QColor(128, 128, 128) << "Black"
        << "Gray 50%";
    // Indexes beyond either end give an invalid colour and an empty name.
    QTest::newRow("index out of range") << 40 << -2 << true << QColor() << QColor() << ""
                                        << "";
}

void TestTimeStampSettings::colours()
{
    QFETCH(int, text);
    QFETCH(int, background);
    QFETCH(bool, colour);
    QFETCH(QColor, textColour);
    QFETCH(QColor, backgroundColour);
    QFETCH(QString, textName);
    QFETCH(QString, backgroundName);
    TimeStampSettings s;
    s.setTextColorIndex(text);
    s.setBackgroundColorIndex(background);
    s.setColorEnabled(colour);
    QCOMPARE(s.textColor(), textColour);
    QCOMPARE(s.backgroundColor(), backgroundColour);
    // Names ignore the colour switch: the grey row still expects Red and Dark Orange.
    QCOMPARE(s.textColorName(), textName);
    QCOMPARE(s.backgroundColorName(), backgroundName);
}

QTEST_MAIN(TestTimeStampSettings)
#include "tst_TimeStampSettings.moc"
