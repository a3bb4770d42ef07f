/*
 * Tests the lens panel without hardware. FakeLens overrides the three virtual readers, so
 * loadFromCamera() and poll() take capabilities, ranges and parameters from fields that a test can
 * change between calls. Widgets are found by object name, and commands to the lens are observed as
 * signals. Iris values are hundredths of an F number and zoom values are millimetres. Number pads
 * are answered by a callback installed in TouchPad, which cleanup() removes again.
 */
#include "CamDevice.h"
#include "CameraParameters.h"
#include "LensControl.h"
#include "QTNApplication.h"
#include "RulerWidget.h"
#include "TouchPad.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QtTest>

namespace {

// A lens the test turns by hand: the panel reads it through its seam. The
// iris opens further at short focal lengths, as on a real zoom lens.
class FakeLens : public LensControl
{
public:
    // The default has the capabilities of a full zoom lens; tests lower it for a missing, prime or
    // manual lens.
    uint32_t caps = 0x3F;
    // The order is minimum, maximum, position.
    Range zoomRange{10, 100, 50};
    uint32_t changed = 0;
    int irisReads = 0;

protected:
    uint32_t readLensCapabilities() override { return caps; }
    Range readLensRange(uint32_t id) override
    {
        if (id == ZQP_LENS_ZOOM) return zoomRange;
        ++irisReads;
        // The iris minimum depends on the zoom position: 140 below 50 and 280 from 50 on. A
        // changed minimum therefore shows that the panel read the range again after a zoom.
        return Range{zoomRange.position < 50 ? 140 : 280, 1600, 400};
    }
    uint32_t readLensParameter(uint32_t id) override
    {
        if (id == ZQP_LENS_CHANGED) return changed;
        // Parameters other than the change flag and the zoom position read as 0.
        return id == ZQP_LENS_ZOOM ? uint32_t(zoomRange.position) : 0;
    }
};

// Finds a widget by object name and returns null if the name or the type does not match, so the
// names used here must follow those set in the panel.
template <typename T> T* child(LensControl& lens, const char* name)
{
    return lens.findChild<T*>(QString::fromLatin1(name));
}

QString text(LensControl& lens, const char* label)
{
    return child<QLabel>(lens, label)->text();
}

} // namespace

class TestLensControl : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void noLens();
    void focusJog();
    void irisKeysAndSlider();
    void irisPad_data();
    void irisPad();
    void zoomChangeRereadsIris();
    void primeAndManualZoom();
    void lensChangeRefills();

private:
    CamDevice m_camera; // never opened: the fake answers for it
};

// The answerers capture locals of the test by reference. They have to be removed once the test
// function has returned, or a later pad would call into a dead stack frame.
void TestLensControl::cleanup()
{
    TouchPad::setAnswerer(nullptr);
}

void TestLensControl::noLens()
{
    FakeLens lens;
    lens.caps = 0;
    // Attached before loading, so the final count of 0 also covers signals sent while the panel
    // fills itself.
    QSignalSpy iris(&lens, &LensControl::changeIrisPos);
    lens.loadFromCamera(&m_camera);
    QVERIFY(text(lens, "irisLbl").contains("N/A"));
    QVERIFY(text(lens, "zoomLbl").contains("N/A"));
    for (const char* name : {"focusBtnPrev", "irisBtnNext", "zoomBtnNext"})
        QVERIFY(!child<QPushButton>(lens, name)->isEnabled());
    QVERIFY(!child<QSlider>(lens, "zoomSld")->isEnabled());
    QCOMPARE(child<RulerWidget>(lens, "irisCont")->value(), -1);
    // The poll timer runs without a lens as well, since polling is how the panel notices one being
    // attached.
    QVERIFY(lens.pollTimer()->isActive());
    // No pad opens without a lens.
    bool padOpened = false;
    TouchPad::setAnswerer([&](const TouchPad&) {
        padOpened = true;
        return QStringLiteral("2");
    });
    lens.show();
    QLabel* label = child<QLabel>(lens, "irisLbl");
    QTest::mousePress(label, Qt::LeftButton, {}, label->rect().center());
    QVERIFY(!padOpened);
    QCOMPARE(iris.count(), 0);

    // Closing must stop the polling and let go of the camera pointer as well as hide the panel.
    lens.closePanel();
    QVERIFY(!lens.pollTimer()->isActive());
    QVERIFY(!lens.camera());
    QVERIFY(lens.isHidden());
}

// Focus is relative: the keys send steps of -5 and 5, and the slider works as a jog lever that
// sends its deflection repeatedly while held.
void TestLensControl::focusJog()
{
    FakeLens lens;
    lens.loadFromCamera(&m_camera);
    QSignalSpy focus(&lens, &LensControl::changeFocusStep);
    child<QPushButton>(lens, "focusBtnPrev")->click();
    child<QPushButton>(lens, "focusBtnNext")->click();
    QCOMPARE(focus.takeFirst().at(0).toInt(), -5);
    QCOMPARE(focus.takeFirst().at(0).toInt(), 5);
    QCOMPARE(child<QPushButton>(lens, "focusBtnPrev")->autoRepeatDelay(), 300);
    QCOMPARE(child<QPushButton>(lens, "focusBtnPrev")->autoRepeatInterval(), 40);

    auto* slider = child<QSlider>(lens, "focusSld");
    // Pressing the handle starts the repeat timer; moving the slider sends nothing by itself.
    slider->setSliderDown(true);
    QVERIFY(lens.focusTimer()->isActive());
    QCOMPARE(lens.focusTimer()->interval(), 250);
    slider->setValue(40);
    // The timeout signal is raised by name, because QTimer keeps it private, so the test need not
    // wait for 250 ms. Two timeouts send the value 40 twice.
    QMetaObject::invokeMethod(lens.focusTimer(), "timeout");
    QMetaObject::invokeMethod(lens.focusTimer(), "timeout");
    QCOMPARE(focus.count(), 2);
    QCOMPARE(focus.last().at(0).toInt(), 40);
    slider->setSliderDown(false);
    QVERIFY(!lens.focusTimer()->isActive());
    // On release the slider springs back to 0, its resting position.
    QCOMPARE(slider->value(), 0);
}

void TestLensControl::irisKeysAndSlider()
{
    FakeLens lens;
    lens.zoomRange.position = 20; // iris 1.40 to 16
    lens.loadFromCamera(&m_camera);
    QCOMPARE(lens.iris().minimum, 140);
    QCOMPARE(child<RulerWidget>(lens, "irisCont")->value(), 400);
    QVERIFY(text(lens, "irisLbl").contains("   4.00 F#"));
    QSignalSpy iris(&lens, &LensControl::changeIrisPos);
    auto* slider = child<QSlider>(lens, "irisSld");
    // triggerAction moves the slider as a user would. One page step takes the iris from 400 to
    // 410.
    slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(iris.takeFirst().at(0).toInt(), 410);
    slider->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(iris.takeFirst().at(0).toInt(), 140);
    QVERIFY(text(lens, "irisLbl").contains("1.40"));
    // At the minimum the key emits nothing and the caption stays.
    child<QPushButton>(lens, "irisBtnPrev")->click();
    QCOMPARE(iris.count(), 0);
    QVERIFY(text(lens, "irisLbl").contains("1.40"));
    child<QPushButton>(lens, "irisBtnNext")->click();
    QCOMPARE(iris.takeFirst().at(0).toInt(), 141);
    QCOMPARE(slider->value(), 140); // the keys leave the slider alone
}

// Typed F numbers are multiplied by 100 and then held within 140 to 1600: 22 gives 2200 and is
// sent as 1600, 1 gives 100 and is sent as 140.
void TestLensControl::irisPad_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("emitted"); // -1: nothing
    QTest::newRow("f/2.8") << "2.8" << 280;
    QTest::newRow("past the maximum") << "22" << 1600;
    QTest::newRow("below the minimum") << "1" << 140;
    QTest::newRow("cancelled") << QString() << -1;
}

void TestLensControl::irisPad()
{
    QFETCH(QString, typed);
    QFETCH(int, emitted);
    FakeLens lens;
    lens.zoomRange.position = 20;
    lens.loadFromCamera(&m_camera);
    lens.show();
    double padMax = 0;
    TouchPad::setAnswerer([&](const TouchPad& pad) {
        padMax = pad.doubleMaximum();
        return typed;
    });
    QSignalSpy iris(&lens, &LensControl::changeIrisPos);
    auto* ruler = child<RulerWidget>(lens, "irisCont");
    QTest::mousePress(ruler, Qt::LeftButton, {}, ruler->rect().center());
    // The pad works in F numbers, so the stored maximum of 1600 appears as 16.0.
    QCOMPARE(padMax, 16.0);
    QCOMPARE(iris.count(), emitted < 0 ? 0 : 1);
    if (emitted >= 0) QCOMPARE(iris.first().at(0).toInt(), emitted);
}

// Setting a zoom must also refresh the iris range, because the usable iris depends on the focal
// length.
void TestLensControl::zoomChangeRereadsIris()
{
    FakeLens lens;
    lens.loadFromCamera(&m_camera);
    QCOMPARE(lens.iris().minimum, 280);
    QVERIFY(child<QSlider>(lens, "zoomSld")->isEnabled());
    QSignalSpy zoom(&lens, &LensControl::changeZoomPos);
    // The lens answers with the new focal length's iris range.
    lens.zoomRange.position = 20;
    lens.show();
    TouchPad::setAnswerer([](const TouchPad&) { return QStringLiteral("5"); });
    QLabel* label = child<QLabel>(lens, "zoomLbl");
    QTest::mousePress(label, Qt::LeftButton, {}, label->rect().center());
    // The typed 5 lies below the zoom minimum and is raised to 10.
    QCOMPARE(zoom.takeFirst().at(0).toInt(), 10);
    QCOMPARE(lens.iris().minimum, 140);
    QCOMPARE(child<QSlider>(lens, "irisSld")->minimum(), 140);
    QVERIFY(text(lens, "zoomLbl").contains("Zoom:"));
    // The caption shows the position that was sent, 10, and not the 20 that the fake reports.
    QVERIFY(text(lens, "zoomLbl").contains("   10 mm"));
    child<QPushButton>(lens, "zoomBtnPrev")->click();
    QCOMPARE(zoom.count(), 0);
    child<QPushButton>(lens, "zoomBtnNext")->click();
    QCOMPARE(zoom.takeFirst().at(0).toInt(), 11);
}

// A prime lens shows its focal length with the zoom controls disabled but the iris usable. A
// manual zoom is followed by polling, which updates caption and iris range without sending a zoom
// command.
void TestLensControl::primeAndManualZoom()
{
    FakeLens prime;
    prime.caps = 0x1;
    prime.loadFromCamera(&m_camera);
    QVERIFY(text(prime, "zoomLbl").contains("Prime:"));
    QVERIFY(text(prime, "zoomLbl").contains("   50 mm"));
    QVERIFY(!child<QPushButton>(prime, "zoomBtnNext")->isEnabled());
    QVERIFY(child<QPushButton>(prime, "irisBtnNext")->isEnabled());

    FakeLens manual;
    manual.caps = 0x11; // reports its focal length, cannot drive it
    manual.loadFromCamera(&m_camera);
    manual.show();
    QVERIFY(!child<QSlider>(manual, "zoomSld")->isEnabled());
    QSignalSpy zoom(&manual, &LensControl::changeZoomPos);
    manual.zoomRange.position = 30;
    manual.poll();
    QVERIFY(text(manual, "zoomLbl").contains("   30 mm"));
    QCOMPARE(manual.iris().minimum, 140);
    QCOMPARE(zoom.count(), 0);
}

// A reported lens change is not acted on at once: three polls leave the panel empty and the fourth
// reloads it.
void TestLensControl::lensChangeRefills()
{
    FakeLens lens;
    lens.caps = 0;
    lens.loadFromCamera(&m_camera);
    // The panel has to be visible, since poll() does nothing while it is hidden.
    lens.show();
    lens.caps = 0x3F;
    lens.changed = 1;
    for (int i = 0; i < 3; ++i)
        lens.poll();
    QVERIFY(!lens.lensPresent());
    lens.poll();
    QVERIFY(lens.lensPresent());
    QVERIFY(text(lens, "irisLbl").contains("F#"));
    // A hidden panel polls nothing.
    lens.hide();
    lens.caps = 0;
    // Eight polls are twice the four that reloaded the visible panel, so a working poll would have
    // noticed the missing lens.
    for (int i = 0; i < 8; ++i)
        lens.poll();
    QVERIFY(lens.lensPresent());
}

// The application object must exist before the test object and its widgets. The result of qExec is
// the number of failed tests and becomes the exit code.
int main(int argc, char** argv)
{
    QTNApplication app(argc, argv);
    TestLensControl test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LensControl.moc"
