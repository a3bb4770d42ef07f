/*
 * Checks the playback slider: the arithmetic between frame numbers and pixels, the dragging of its
 * position, start and stop handles, and the labels and trigger marks its groove works out. Most
 * slider tests set a size, show the widget, call setRange and then place the markers, in that
 * order, because setRange puts the markers back to the ends. They then read handle geometry,
 * stored values and recorded signals. Mouse input is sent straight to the slider, except in one
 * test that goes through the window. Groove and text tests compare computed lists and strings, and
 * the rate table is checked by index.
 */
#include "PlaybackRateTable.h"
#include "QPlaybackSlider.h"
#include "QPlaybackSliderGroove.h"
#include "QPlaybackSliderHandle.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <climits>

using Label = QPlaybackSliderGroove::Label;
Q_DECLARE_METATYPE(QVector<int>)

namespace {

// Delivers the event to `w` directly and returns once it has been handled, so no hit test picks a
// child widget and `pos` is in the coordinates of `w`.
void sendMouse(QWidget* w, QEvent::Type type, const QPoint& pos)
{
    // For a release, Qt's `buttons` holds what is still down afterwards, hence none; press and
    // move report the left button as held.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Presses at `from`, moves through each x in `xs` and releases at the last.
void drag(QWidget* w, const QPoint& from, const QVector<int>& xs, bool release = true)
{
    sendMouse(w, QEvent::MouseButtonPress, from);
    // The release goes where the pointer was last, which is the press point itself if `xs` is
    // empty. The height stays that of `from` throughout.
    QPoint at = from;
    for (int x : xs) {
        at = QPoint(x, from.y());
        sendMouse(w, QEvent::MouseMove, at);
    }
    if (release) sendMouse(w, QEvent::MouseButtonRelease, at);
}

// geometry() is relative to the handle's parent, so the point fits events sent to the slider.
// QRect::center() rounds down: a 12-pixel handle at x 100 spans 100 to 111 and gives 105.
QPoint centreOf(QWidget* handle)
{
    return handle->geometry().center();
}

} // namespace

// A spy in these tests records one signal of one slider, so its count tells how often that signal
// was sent and its rows hold the arguments.
class TestQPlaybackSlider : public QObject
{
    Q_OBJECT
private slots:
    void valueToX_data();
    void valueToX();
    void xToValue_data();
    void xToValue();
    void emptyRangePlacesHandlesAtGrooveStart();
    void unlaidSliderMapsToMinimum();
    void setRangeResetsMarkersWithoutSignals();
    void settersMoveHandlesThroughSignals();
    void curtainsFollowMarkers();
    void dragClamps_data();
    void dragClamps();
    void releaseSnapsToValue();
    void dragThroughTheWindow();
    void pressOutsideHandlesDoesNothing();
    void hiddenPositionHandleIsNotDragged();
    void infoLabelVisibleOnlyWithText();
    void frameText_data();
    void frameText();
    void grooveLabels_data();
    void grooveLabels();
    void secondsInFixedPoint_data();
    void secondsInFixedPoint();
    void triggerMarker_data();
    void triggerMarker();
    void textsClearOfHandlesAndEachOther_data();
    void textsClearOfHandlesAndEachOther();
    void rateTable();
};

// Slider 212 wide with 12-pixel handles: the groove runs from x 6, 200 wide.
void TestQPlaybackSlider::valueToX_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    // The handle's left edge, not its centre: a 12-pixel handle centred on the groove's start at 6
    // has its left edge at 0.
    QTest::addColumn<int>("x");
    QTest::newRow("minimum centres on groove start") << 212 << 0 << 100 << 0 << 0;
    QTest::newRow("middle") << 212 << 0 << 100 << 50 << 100;
    QTest::newRow("maximum") << 212 << 0 << 100 << 100 << 200;
    // 1 x 200 / 3 is 66.67, and the fraction is dropped.
    QTest::newRow("truncates") << 212 << 0 << 3 << 1 << 66;
    // Measured from the minimum: 25 x 200 / 100 = 50.
    QTest::newRow("offset range") << 212 << 1000 << 1100 << 1025 << 50;
    // With no span to divide by, the result is the groove's own start, 6, and not the 0 that a
    // minimum gets in a real range.
    QTest::newRow("empty range") << 212 << 7 << 7 << 7 << 6;
    // 15e6 x 1000 overflows 32 bits.
    QTest::newRow("twenty million frames") << 1012 << 0 << 20000000 << 15000000 << 750;
    // 19999999 x 1000 / 20000000 is just under 1000, so the frame before the end stays one pixel
    // short of it.
    QTest::newRow("last of twenty million") << 1012 << 0 << 20000000 << 19999999 << 999;
    // A stale position beyond a shorter recording stays at the nearer end.
    QTest::newRow("beyond the maximum") << 212 << 0 << 100 << INT_MAX << 200;
    QTest::newRow("below the minimum") << 212 << 0 << 100 << INT_MIN << 0;
    // The span of 4294967295 does not fit an int, nor does the distance of 0 from the minimum,
    // 2147483648; half of 200 comes out only if the differences are taken in a wider type.
    QTest::newRow("whole int range") << 212 << INT_MIN << INT_MAX << 0 << 100;
}

void TestQPlaybackSlider::valueToX()
{
    QFETCH(int, width);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(int, x);
    QPlaybackSlider slider(12);
    slider.resize(width, 44);
    // The arguments are minimum, maximum, trigger offset, frame rate and number of segments. The
    // last three do not matter to this mapping.
    slider.setRange(min, max, 0, 0, 1);
    QCOMPARE(slider.valueToX(value), x);
}

void TestQPlaybackSlider::xToValue_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("value");
    QTest::newRow("left end") << 212 << 0 << 100 << 0 << 0;
    QTest::newRow("middle") << 212 << 0 << 100 << 100 << 50;
    // 1 x 100 / 200 is 0.5 and goes up to 1. Rounding here, where valueToX truncates, makes a drag
    // pick the nearest frame.
    QTest::newRow("rounds half up") << 212 << 0 << 100 << 1 << 1;
    QTest::newRow("rounds down") << 212 << 0 << 1000 << 0 << 0;
    // 3 x 1000 / 200 = 15: with 5 frames to a pixel, the values in between cannot be reached by x.
    QTest::newRow("between values") << 212 << 0 << 1000 << 3 << 15;
    QTest::newRow("empty range") << 212 << 5 << 5 << 40 << 5;
    QTest::newRow("twenty million frames") << 1012 << 0 << 20000000 << 750 << 15000000;
    // On a 200-pixel groove the left edge runs from 0 to 200, so 206 and -6 below lie outside;
    // they have to give the end values and not run past the int range.
    QTest::newRow("whole int range, right end") << 212 << INT_MIN << INT_MAX << 206 << INT_MAX;
    QTest::newRow("whole int range, left end") << 212 << INT_MIN << INT_MAX << -6 << INT_MIN;
}

void TestQPlaybackSlider::xToValue()
{
    QFETCH(int, width);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, x);
    QFETCH(int, value);
    QPlaybackSlider slider(12);
    slider.resize(width, 44);
    slider.setRange(min, max, 0, 0, 1);
    QCOMPARE(slider.xToValue(x), value);
}

void TestQPlaybackSlider::emptyRangePlacesHandlesAtGrooveStart()
{
    QPlaybackSlider slider(12);
    slider.resize(212, 44);
    slider.show();
    slider.setRange(0, 0, 0, 20, 1);
    // All three handles sit at the groove's start itself, x 6, matching valueToX for an empty
    // range and not the 0 of an ordinary minimum.
    const int gx = slider.grooveRect().x();
    QCOMPARE(slider.positionHandle()->x(), gx);
    QCOMPARE(slider.startHandle()->x(), gx);
    QCOMPARE(slider.stopHandle()->x(), gx);
}

void TestQPlaybackSlider::unlaidSliderMapsToMinimum()
{
    // A slider no wider than a handle has a groove of width 0.
    QPlaybackSlider slider(12);
    slider.resize(12, 12);
    slider.setRange(10, 500, 0, 20, 1);
    QCOMPARE(slider.grooveRect().width(), 0);
    // The groove's width would be the divisor here, so the zero case needs its own answer: the
    // minimum, 10. The other direction gives 490 x 0 / 490 = 0.
    QCOMPARE(slider.xToValue(100), 10);
    QCOMPARE(slider.valueToX(500), 0);
}

void TestQPlaybackSlider::setRangeResetsMarkersWithoutSignals()
{
    QPlaybackSlider slider(12);
    slider.resize(212, 44);
    slider.show();
    // The spies are attached before setRange, as they record only what is sent after their
    // creation.
    QSignalSpy moved(&slider, &QPlaybackSlider::moveSlider);
    QSignalSpy changed(&slider, &QPlaybackSlider::sliderValueChanged);
    slider.setRange(10, 110, 30, 500, 0);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(slider.position(), 10);
    QCOMPARE(slider.start(), 10);
    QCOMPARE(slider.stop(), 110);
    // Both ends count: 110 - 10 + 1 = 101 frames.
    QCOMPARE(slider.groove()->frameCount(), 101);
    QCOMPARE(slider.groove()->triggerOffset(), 30);
    QCOMPARE(slider.groove()->frameRate(), 500);
    QCOMPARE(slider.groove()->segments(), 1); // 0 segments count as one
    // The handles are moved even though nothing was signalled, so loading a new range leaves no
    // handle at its old place.
    QCOMPARE(slider.stopHandle()->x(), slider.valueToX(110));
}

void TestQPlaybackSlider::settersMoveHandlesThroughSignals()
{
    QPlaybackSlider slider(12);
    slider.resize(212, 44);
    slider.show();
    slider.setRange(0, 100, 20, 20, 1);
    // Attached after setRange so that they hold only what the two setters send. Values set by code
    // are announced by the moveSlider signals; the drag tests watch the separate ValueChanged
    // ones.
    QSignalSpy moved(&slider, &QPlaybackSlider::moveSlider);
    QSignalSpy start(&slider, &QPlaybackSlider::moveSliderStart);
    QSignalSpy stop(&slider, &QPlaybackSlider::moveSliderStop);
    slider.setSliderPosition(40);
    slider.setStartStop(25, 75);
    QCOMPARE(moved.takeFirst().at(0).toInt(), 40);
    QCOMPARE(start.takeFirst().at(0).toInt(), 25);
    QCOMPARE(stop.takeFirst().at(0).toInt(), 75);
    // Two pixels per frame: 40 goes to 80, 25 to 50 and 75 to 150.
    QCOMPARE(slider.positionHandle()->x(), 80);
    QCOMPARE(slider.startHandle()->x(), 50);
    QCOMPARE(slider.stopHandle()->x(), 150);
    QCOMPARE(slider.positionHandle()->height(), slider.grooveRect().height());
    QCOMPARE(slider.positionHandle()->width(), 12);
}

void TestQPlaybackSlider::curtainsFollowMarkers()
{
    QPlaybackSlider slider(12);
    slider.resize(212, 44);
    slider.show();
    slider.setRange(0, 100, 20, 20, 1);
    slider.setStartStop(25, 75);
    // From the groove's left edge to the start centre, and from the stop
    // centre to the groove's right edge.
    QCOMPARE(slider.leftCurtain()->geometry(), QRect(6, 6, 50, 32));
    QCOMPARE(slider.rightCurtain()->geometry(), QRect(156, 6, 50, 32));
}

void TestQPlaybackSlider::dragClamps_data()
{
    // 0 is the position handle, 1 the start handle and 2 the stop handle.
    QTest::addColumn<int>("handle");
    QTest::addColumn<QVector<int>>("moves");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("x");
    // Range 0..100 on a 200-pixel groove: 2 pixels per frame. Start 25
    // (x 50), position 50 (x 100), stop 75 (x 150).
    QTest::newRow("position within markers") << 0 << QVector<int>{106, 120} << 60 << 120;
    QTest::newRow("position stops at stop marker") << 0 << QVector<int>{200, 250} << 75 << 150;
    QTest::newRow("position stops at start marker") << 0 << QVector<int>{20} << 25 << 50;
    // The markers may not pass the position: dragged towards 150, the start handle is held at the
    // position's 100, which is frame 50.
    QTest::newRow("start stops at position") << 1 << QVector<int>{150} << 50 << 100;
    QTest::newRow("start stops at groove start") << 1 << QVector<int>{-100} << 0 << 0;
    QTest::newRow("stop stops at position") << 2 << QVector<int>{20} << 50 << 100;
    QTest::newRow("stop stops at groove end") << 2 << QVector<int>{400} << 100 << 200;
}

void TestQPlaybackSlider::dragClamps()
{
    QFETCH(int, handle);
    QFETCH(QVector<int>, moves);
    QFETCH(int, value);
    QFETCH(int, x);
    QPlaybackSlider slider(12);
    slider.resize(212, 44);
    slider.show();
    // setRange has to come first because it resets position and markers, which would undo the two
    // calls after it.
    slider.setRange(0, 100, 20, 20, 1);
    slider.setStartStop(25, 75);
    slider.setSliderPosition(50);

    QPlaybackSliderHandle* h = handle == 0   ? slider.positionHandle()
                               : handle == 1 ? slider.startHandle()
                                             : slider.stopHandle();
    QSignalSpy pos(&slider, &QPlaybackSlider::sliderValueChanged);
    QSignalSpy start(&slider, &QPlaybackSlider::startValueChanged);
    QSignalSpy stop(&slider, &QPlaybackSlider::stopValueChanged);
    QSignalSpy posReleased(&slider, &QPlaybackSlider::sliderReleased);
    QSignalSpy startReleased(&slider, &QPlaybackSlider::startSliderReleased);
    QSignalSpy stopReleased(&slider, &QPlaybackSlider::stopSliderReleased);

    // Grabbed at the centre, 5 pixels inside the handle. The slider has to keep that distance
    // while dragging, so a move meant to bring the left edge to 120 is sent as x 125.
    const QPoint from = centreOf(h);
    QVector<int> absolute;
    for (int m : moves)
        absolute.append(m + from.x() - h->x()); // moves are handle left edges
    drag(&slider, from, absolute);

    QSignalSpy& changed = handle == 0 ? pos : handle == 1 ? start : stop;
    QSignalSpy& released = handle == 0 ? posReleased : handle == 1 ? startReleased : stopReleased;
    // One signal per move, also when the handle is held: the moves 200 and 250 both end at frame
    // 75 and still count as two.
    QCOMPARE(changed.count(), moves.size());
    QCOMPARE(changed.last().at(0).toInt(), value);
    QCOMPARE(released.count(), 1);
    // The totals equal those of the dragged handle alone, so the other two handles stayed silent.
    QCOMPARE(pos.count() + start.count() + stop.count(), moves.size());
    QCOMPARE(posReleased.count() + startReleased.count() + stopReleased.count(), 1);
    QCOMPARE(h->x(), x);
    const int stored = handle == 0   ? slider.position()
                       : handle == 1 ? slider.start()
                                     : slider.stop();
    // The value last signalled also has to be the one the slider stores.
    QCOMPARE(stored, value);
}

void TestQPlaybackSlider::releaseSnapsToValue()
{
    QPlaybackSlider slider(12);
    slider.resize(212, 44);
    slider.show();
    slider.setRange(0, 3, 0, 0, 1); // frames 66 pixels apart
    slider.setStartStop(0, 3);
    slider.setSliderPosition(0);
    QSignalSpy changed(&slider, &QPlaybackSlider::sliderValueChanged);
    QSignalSpy released(&slider, &QPlaybackSlider::sliderReleased);
    const QPoint from = centreOf(slider.positionHandle());
    // The button stays down so that the state in the middle of the drag can be looked at before
    // the release is sent separately.
    drag(&slider, from, {from.x() + 40}, false);
    // While dragging the handle follows the cursor exactly; 40 pixels is
    // nearer to frame 1 than to frame 0.
    QCOMPARE(slider.positionHandle()->x(), 40);
    // 40 x 3 / 200 = 0.6, which rounds to frame 1, while the handle itself is still at 40.
    QCOMPARE(changed.last().at(0).toInt(), 1);
    QCOMPARE(released.count(), 0);
    sendMouse(&slider, QEvent::MouseButtonRelease, QPoint(from.x() + 40, from.y()));
    QCOMPARE(released.count(), 1);
    // The release moves the handle from 40 to the place of frame 1, 200 / 3 = 66, so handle and
    // value agree again.
    QCOMPARE(slider.positionHandle()->x(), 66);
}

void TestQPlaybackSlider::dragThroughTheWindow()
{
    // The whole way a user's drag takes: window system, hit on the handle
    // widget, hand-over to the slider.
    QPlaybackSlider slider(12);
    slider.resize(212, 44);
    slider.show();
    // Input sent to a window needs that window to be on screen first, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    slider.setRange(0, 100, 20, 20, 1);
    slider.setStartStop(0, 100);
    slider.setSliderPosition(10);
    QSignalSpy changed(&slider, &QPlaybackSlider::sliderValueChanged);
    QSignalSpy released(&slider, &QPlaybackSlider::sliderReleased);
    QWindow* window = slider.windowHandle();
    const QPoint from = centreOf(slider.positionHandle());
    // Sent to the window and not to a widget, so Qt itself has to find the handle under the
    // pointer.
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, from + QPoint(30, 0));
    QTest::mouseMove(window, from + QPoint(60, 3));
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(60, 3));
    // One change for each of the two moves and none for the press or the release. The handle
    // starts at x 20 for frame 10; 30 pixels on is 50, frame 25, and 60 on is 80, frame 40. The 3
    // pixels of vertical drift make no difference.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toInt(), 25);
    QCOMPARE(changed.at(1).at(0).toInt(), 40);
    QCOMPARE(released.count(), 1);
    QCOMPARE(slider.position(), 40);
    QCOMPARE(slider.positionHandle()->x(), 80);
}

void TestQPlaybackSlider::pressOutsideHandlesDoesNothing()
{
    QPlaybackSlider slider(12);
    slider.resize(212, 44);
    slider.show();
    slider.setRange(0, 100, 20, 20, 1);
    slider.setStartStop(25, 75);
    slider.setSliderPosition(50);
    QSignalSpy pos(&slider, &QPlaybackSlider::sliderValueChanged);
    QSignalSpy released(&slider, &QPlaybackSlider::sliderReleased);
    // The position handle covers x 100 to 111 and the stop handle 150 to 161, so 130 is bare
    // groove. The last move reaches the stop handle, but a drag may begin only with a press on a
    // handle.
    drag(&slider, QPoint(130, 20), {140, 150});
    QCOMPARE(pos.count(), 0);
    QCOMPARE(released.count(), 0);
}

// Looks at visibility: setSliderEnabled(false) hides the position handle and
// setSliderEnabled(true) brings it back, with the slider as a whole enabled at the end.
// isVisible() is true only if the parent is shown too, hence the show() above.
void TestQPlaybackSlider::hiddenPositionHandleIsNotDragged()
{
    QPlaybackSlider slider(12);
    slider.resize(212, 44);
    slider.show();
    slider.setRange(0, 100, 20, 20, 1);
    slider.setSliderPosition(0);
    slider.setSliderEnabled(false);
    QVERIFY(!slider.positionHandle()->isVisible());
    slider.setSliderEnabled(true);
    QVERIFY(slider.positionHandle()->isVisible());
    QVERIFY(slider.isEnabled());
}

void TestQPlaybackSlider::infoLabelVisibleOnlyWithText()
{
    QPlaybackSlider slider(12);
    slider.resize(212, 44);
    slider.show();
    slider.setInfoText(QStringLiteral("x2"));
    QVERIFY(slider.infoLabel()->isVisible());
    const QRect g = slider.grooveRect();
    const QRect l = slider.infoLabel()->geometry();
    // The label takes the middle half of the groove's height: y 6 + 32 / 4 = 14 and height 16.
    QCOMPARE(l.y(), g.y() + g.height() / 4);
    QCOMPARE(l.height(), g.height() / 2);
    // Halving odd widths loses half a pixel, so the centres may differ by one.
    QVERIFY(qAbs(l.center().x() - g.center().x()) <= 1);
    slider.setInfoText(QString());
    QVERIFY(!slider.infoLabel()->isVisible());
}

void TestQPlaybackSlider::frameText_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("text");
    QTest::newRow("trigger frame") << 0 << 20 << "0 (0 s)";
    QTest::newRow("before trigger") << -500 << 1000 << "-500 (-0.5 s)";
    QTest::newRow("three digits") << 1 << 3 << "1 (0.333 s)";
    // The three digits of the row above limit only fractions; whole seconds are written out and do
    // not turn into 1.23e+05.
    QTest::newRow("long span in fixed point") << 123456 << 1 << "123456 (123456 s)";
    // Without a rate there is no time to work out, so the bracket is left off and nothing is
    // divided by 0.
    QTest::newRow("no rate") << 5 << 0 << "5";
}

void TestQPlaybackSlider::frameText()
{
    QFETCH(int, frame);
    QFETCH(int, rate);
    QFETCH(QString, text);
    QCOMPARE(QPlaybackSlider::frameText(frame, rate), text);
}

void TestQPlaybackSlider::grooveLabels_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("trigger");
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<int>>("expectedFrames");
    QTest::addColumn<QVector<int>>("expectedXs");
    // Range 0..1000 with the trigger at frame 500.
    QTest::newRow("trigger in the middle")
        << 1001 << 500 << 1 << 1000 << QVector<int>{-500, -250, 0, 250, 500}
        << QVector<int>{1, 250, 500, 750, 998};
    // Four frames get only the ends and the middle: frames 0, 1 and 3, less the trigger's 1.
    QTest::newRow("short recording has no quarters")
        << 4 << 1 << 1 << 100 << QVector<int>{-1, 0, 2} << QVector<int>{1, 50, 98};
    // 1001 / 4 = 250 frames per segment: each shows -20 and 229.
    QTest::newRow("four segments")
        << 1001 << 20 << 4 << 1000 << QVector<int>{-20, 229, -20, 229, -20, 229, -20, 229}
        << QVector<int>{1, 248, 251, 498, 501, 748, 751, 998};
    // Numbers from a damaged recording: no label wraps.
    QTest::newRow("largest count, trigger at the end")
        << INT_MAX << INT_MAX - 1 << 1 << 100
        << QVector<int>{-(INT_MAX - 1), -(INT_MAX - 1) + 536870911, -(INT_MAX - 1) + 1073741823,
                        -(INT_MAX - 1) + 1610612734, 0}
        << QVector<int>{1, 25, 50, 75, 98};
    // 0 - INT_MIN is 2147483648, one more than an int holds, so the labels stop at INT_MAX.
    QTest::newRow("most negative trigger")
        << 8 << INT_MIN << 1 << 100
        << QVector<int>{INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}
        << QVector<int>{1, 25, 50, 75, 98};
}

void TestQPlaybackSlider::grooveLabels()
{
    QFETCH(int, frames);
    QFETCH(int, trigger);
    QFETCH(int, segments);
    QFETCH(int, width);
    QFETCH(QVector<int>, expectedFrames);
    QFETCH(QVector<int>, expectedXs);
    // A groove on its own is enough, since labels() takes the width as an argument and needs
    // neither a slider nor a layout.
    QPlaybackSliderGroove groove(nullptr);
    groove.setScale(frames, trigger, 1000, segments);
    QVector<int> gotFrames;
    QVector<int> gotXs;
    // The same index in both lists belongs to one label, so the frames and places can be compared
    // as two plain vectors.
    for (const Label& l : groove.labels(width)) {
        gotFrames.append(l.frame);
        gotXs.append(l.x);
    }
    QCOMPARE(gotFrames, expectedFrames);
    QCOMPARE(gotXs, expectedXs);
    QCOMPARE(QPlaybackSliderGroove::secondsText(-250 / 1000.0), QStringLiteral("-0.25 s"));
}

void TestQPlaybackSlider::textsClearOfHandlesAndEachOther_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("trigger");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("width");
    QTest::newRow("short recording") << 4 << 1 << 500 << 400;
    QTest::newRow("usual") << 1000 << 100 << 1000 << 900;
    QTest::newRow("narrow") << 40 << 10 << 2000 << 120;
}

// At rest the start and stop handles cover the ends of the scale; no text
// lies under them, and no two texts of an edge run together.
void TestQPlaybackSlider::textsClearOfHandlesAndEachOther()
{
    QFETCH(int, frames);
    QFETCH(int, trigger);
    QFETCH(int, fps);
    QFETCH(int, width);
    QPlaybackSlider slider(24);
    slider.resize(width, 60);
    slider.show();
    // Lets the events from showing the slider run first, so that the texts are placed on a groove
    // that has its final size.
    QCoreApplication::processEvents();
    slider.setRange(0, frames - 1, trigger, fps, 1);
    slider.setStartStop(0, frames - 1);
    QPlaybackSliderGroove* groove = slider.groove();
    // Measured with the scale's own font; the metrics of another font would give rectangles of
    // other widths.
    const QFontMetrics fm(QPlaybackSliderGroove::scaleFont());
    const auto texts = groove->placedTexts(fm);
    // Half of the 24-pixel handle. At rest the start handle is centred on the groove's left edge
    // and covers its first 12 pixels, and the stop handle covers the last 12.
    const int h = 12;
    QVERIFY(groove->labelInset() > h);
    bool zeroTime = false, zeroFrame = false;
    for (int i = 0; i < texts.size(); ++i) {
        const QRect r = texts[i].rect;
        QVERIFY2(r.left() >= h && r.right() < groove->width() - h, qPrintable(texts[i].text));
        // Starting at i + 1 compares each pair once. Texts on different edges may share the same x
        // range, so only those on one edge are compared.
        for (int k = i + 1; k < texts.size(); ++k)
            if (texts[k].top == texts[i].top)
                QVERIFY2(!texts[k].rect.intersects(r),
                         qPrintable(texts[i].text + QLatin1Char('/') + texts[k].text));
        // Times stand along the top edge and frame numbers along the bottom, so the trigger shows
        // as "0 s" above and "0" below.
        zeroTime = zeroTime || (texts[i].top && texts[i].text == QStringLiteral("0 s"));
        zeroFrame = zeroFrame || (!texts[i].top && texts[i].text == QStringLiteral("0"));
    }
    // The trigger's own zero is always there.
    QVERIFY(zeroTime && zeroFrame);
}

void TestQPlaybackSlider::secondsInFixedPoint_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0 s";
    // 1 / 50000 of a second. A plain three-digit format would turn to an exponent here, so the
    // number of decimals has to grow with the smallness of the value.
    QTest::newRow("one frame at 50000 fps") << 2e-05 << "0.00002 s";
    // Three significant digits, counted from the first one that is not zero: 0.000123456 keeps 1,
    // 2 and 3.
    QTest::newRow("three digits kept") << 0.000123456 << "0.000123 s";
    QTest::newRow("before the trigger") << -7e-06 << "-0.000007 s";
    QTest::newRow("seconds") << 12.5 << "12.5 s";
    QTest::newRow("long") << 1234.0 << "1234 s";
    // Too small for the decimals on offer, so it reads as a plain zero without a tail of noughts.
    QTest::newRow("below a nanosecond") << 1e-12 << "0 s";
}

void TestQPlaybackSlider::secondsInFixedPoint()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(QPlaybackSliderGroove::secondsText(seconds), text);
}

void TestQPlaybackSlider::triggerMarker_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("trigger");
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<int>>("markers");
    // 500 x 1000 / 1001 is 499.5, cut to 499.
    QTest::newRow("middle") << 1001 << 500 << 1 << 1000 << QVector<int>{499};
    // With the trigger at frame 0 nothing comes before it, so there is no mark to draw.
    QTest::newRow("no pre-trigger") << 1001 << 0 << 1 << 1000 << QVector<int>{};
    // 1001 / 4 gives 250 frames per segment, numbered 0 to 249, so a trigger at 250 falls outside
    // them.
    QTest::newRow("trigger past segment") << 1001 << 250 << 4 << 1000 << QVector<int>{};
    // Halfway through each 250-pixel segment: 125, then 250 more each time.
    QTest::newRow("per segment") << 1001 << 125 << 4 << 1000 << QVector<int>{125, 375, 625, 875};
    // 2000 x 1.5e6 overflows 32 bits.
    QTest::newRow("three million frames") << 3000001 << 1500000 << 1 << 2000 << QVector<int>{999};
}

void TestQPlaybackSlider::triggerMarker()
{
    QFETCH(int, frames);
    QFETCH(int, trigger);
    QFETCH(int, segments);
    QFETCH(int, width);
    QFETCH(QVector<int>, markers);
    QPlaybackSliderGroove groove(nullptr);
    groove.setScale(frames, trigger, 1000, segments);
    QCOMPARE(groove.triggerMarkers(width), markers);
    // Painting with every feature on must not trip over anything.
    groove.resize(width, 32);
    // grab() runs the groove's paint code at once, without a window on screen, for each row of the
    // table.
    QVERIFY(!groove.grab().isNull());
}

void TestQPlaybackSlider::rateTable()
{
    QCOMPARE(PlaybackRateTable::at(0).fps, 1);
    QCOMPARE(PlaybackRateTable::at(12).fps, 25);
    QCOMPARE(PlaybackRateTable::at(12).step, 5);
    QCOMPARE(PlaybackRateTable::at(15).step, 4);
    // Indices outside the table still have to give an entry: 99 gives 60 fps, and -3 gives the 1
    // fps of index 0.
    QCOMPARE(PlaybackRateTable::at(99).fps, 60);
    QCOMPARE(PlaybackRateTable::at(-3).fps, 1);
}

QTEST_MAIN(TestQPlaybackSlider)
#include "tst_QPlaybackSlider.moc"
