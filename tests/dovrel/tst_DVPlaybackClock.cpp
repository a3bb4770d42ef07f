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
    DVPlaybackClock clock;
    QCOMPARE(clock.timer().interval(), 50);
    clock.startPlayback(true, speed, step);
    QCOMPARE(clock.timer().interval(), expected);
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
}

void tst_DVPlaybackClock::navigate()
{
    QFETCH(int, from);
    QFETCH(int, code);
    QFETCH(int, expected);
    DVPlaybackClock clock;
    clock.setRange(10, 20);
    clock.setCurrent(from);
    clock.startPlayback(true, 30, 1);
    QSignalSpy shown(&clock, &DVPlaybackClock::showFrame);
    clock.navigate(code);
    QVERIFY(!clock.isPlaying());
    QCOMPARE(clock.current(), expected);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toInt(), expected);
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
    QTest::newRow("backward loops to the stop marker")
        << false << 3 << true << QList<int>{9, 6, 16, 13} << false;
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
    DVPlaybackClock clock;
    clock.setRange(forward ? 10 : 5, 16);
    clock.setCurrent(forward ? 12 : 12);
    clock.setLoop(loop);
    clock.timer().start();
    clock.startPlayback(forward, 30, step);
    QSignalSpy frames(&clock, &DVPlaybackClock::showFrame);
    QSignalSpy end(&clock, &DVPlaybackClock::playbackEnded);
    for (int i = 0; i < shown.size(); ++i)
        clock.tick();
    QList<int> got;
    for (const auto& args : frames)
        got << args.at(0).toInt();
    QCOMPARE(got, shown);
    QCOMPARE(end.count(), ended ? 1 : 0);
    QCOMPARE(clock.isPlaying(), !ended);
    QCOMPARE(clock.timer().isActive(), !ended);
}

QTEST_GUILESS_MAIN(tst_DVPlaybackClock)
#include "tst_DVPlaybackClock.moc"
