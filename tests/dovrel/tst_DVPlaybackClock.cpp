/*
 * Checks the playback arithmetic of DVPlaybackClock through static functions, with no timer,
 * window or file involved. One turns a frame rate and step into a timer interval, one moves the
 * position on a navigation command, and one advances it on each tick. The position lives with the
 * caller, which hands it back in on the next call.
 */
#include "DVPlaybackClock.h"

#include <QtTest>

class tst_DVPlaybackClock : public QObject
{
    Q_OBJECT

private slots:
    void interval_data();
    void interval();
    void navigate_data();
    void navigate();
    void ticks_data();
    void ticks();
};

void tst_DVPlaybackClock::interval_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");
    // 1000 / 30 = 33.3 is cut to 33 ms. With step 2 a tick covers two frames, so 60 fps gives 2 *
    // 1000 / 60, again 33.
    QTest::newRow("30 fps, step 1") << 30.0 << 1 << 33;
    QTest::newRow("60 fps, step 2") << 60.0 << 2 << 33;
    QTest::newRow("0.5 fps") << 0.5 << 1 << 2000;
    QTest::newRow("no speed keeps the idle pace") << 0.0 << 1 << 50;
}

void tst_DVPlaybackClock::interval()
{
    QFETCH(double, speed);
    QFETCH(int, step);
    QFETCH(int, expected);
    QCOMPARE(DVPlaybackClock::intervalMs(speed, step), expected);
}

void tst_DVPlaybackClock::navigate_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("expected");
    QTest::newRow("previous at the start marker wraps to the stop") << 10 << 1 << 20;
    QTest::newRow("next at the stop marker wraps to the start") << 20 << 5 << 10;
    QTest::newRow("previous") << 15 << 1 << 14;
    QTest::newRow("next") << 15 << 5 << 16;
    QTest::newRow("first") << 15 << 0 << 10;
    QTest::newRow("last") << 15 << 6 << 20;
    QTest::newRow("a code that moves nothing") << 15 << 4 << 15;
}

void tst_DVPlaybackClock::navigate()
{
    QFETCH(int, from);
    QFETCH(int, code);
    QFETCH(int, expected);
    QCOMPARE(DVPlaybackClock::stepPosition(code, from, 10, 20), expected);
}

// Ticks in playback: the frames shown, and where playback ends without loop.
void tst_DVPlaybackClock::ticks_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<bool>("ended");
    QTest::newRow("forward stops at the stop marker")
        << true << 2 << false << QList<int>{14, 16, 16, 16} << true;
    QTest::newRow("forward loops to the start marker")
        << true << 2 << true << QList<int>{14, 16, 10, 12} << false;
    // From 12 back by 3 within 5 to 16: 9, 6, then 3 would lie before the start, so the position
    // jumps to 16 itself, with no carry of the overshoot.
    QTest::newRow("backward loops to the stop marker")
        << false << 3 << true << QList<int>{9, 6, 16, 13} << false;
    // Playback ends on 6, the last frame shown, and does not move on to the marker at 5.
    QTest::newRow("backward stops at the start marker")
        << false << 3 << false << QList<int>{9, 6, 6, 6} << true;
}

void tst_DVPlaybackClock::ticks()
{
    QFETCH(bool, forward);
    QFETCH(int, step);
    QFETCH(bool, loop);
    QFETCH(QList<int>, shown);
    QFETCH(bool, ended);
    const int start = forward ? 10 : 5, stop = 16;
    int current = 12;
    bool endedAt = false;
    QList<int> got;
    for (int i = 0; i < shown.size() && !endedAt; ++i) {
        current = DVPlaybackClock::tickPosition(current, forward ? 2 : 1, step, start, stop, loop, &endedAt);
        got << current;
    }
    // Once ended the window stops ticking; the last frame stays on show.
    while (got.size() < shown.size())
        got << current;
    QCOMPARE(got, shown);
    QCOMPARE(endedAt, ended);
    bool stopped = true;
    // Mode 0 leaves the position alone. The flag starts as true, so the check below passes only if
    // the call writes false.
    QCOMPARE(DVPlaybackClock::tickPosition(7, 0, 1, 5, 16, false, &stopped), 7);
    QVERIFY(!stopped);
}

QTEST_GUILESS_MAIN(tst_DVPlaybackClock)
#include "tst_DVPlaybackClock.moc"
