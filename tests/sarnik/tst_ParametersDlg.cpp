// The parameter window: each user change leaves as one (view, code, value)
// in the agreed units, typed values out of range send nothing, and values
// loaded from a camera show in the controls without being sent back.

#include "ParametersDlg.h"

#include "../camera/CamDeviceProbe.h"
#include "../fenwarp/SimSession.h"
#include "LutSet.h"
#include "QCurveWnd.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

namespace {
// Settings text for one simulated camera, which the tests then open as id 1. Only the colour flag
// and the depth vary; the other values are fixed.
QByteArray camera(int color, int depth)
{
    return "[Camera1]\nModel=27\nColor=" + QByteArray::number(color) +
           "\nWidth=64\nHeight=48\nDepth=" + QByteArray::number(depth) +
           "\nMaxFps=100000\nMemoryMB=64\nSerial=501\n";
}

using Sent = QList<int>; // view, code, value

// Takes the newest signal out of the spy, so a check for an empty spy afterwards proves that there
// was just one. With no signal it returns an empty list, which equals the Sent{} of the rows that
// expect nothing.
Sent last(QSignalSpy& spy)
{
    if (spy.isEmpty()) return {};
    const QList<QVariant> a = spy.takeLast();
    return {a[0].toInt(), a[1].toInt(), a[2].toInt()};
}
} // namespace

// The tests reach the controls by object name, so renaming a widget in the dialog breaks them at
// run time and not at compile time. What leaves the dialog is watched through its imgConfig
// signal.
class TestParametersDlg : public QObject
{
    Q_OBJECT
private slots:
    void userChanges_data();
    void userChanges();
    void lockedPedestalsMoveTogether();
    void lutButtonsAndUserCurve();
    void whiteBalanceTarget();
    void opensOnLastTab();
    void loadFromCamera();
    void outOfRangeShownHeld_data();
    void outOfRangeShownHeld();
    void pixelDepthChoices_data();
    void pixelDepthChoices();
};

void TestParametersDlg::userChanges_data()
{
    QTest::addColumn<QString>("control"); // slider or edit object name
    QTest::addColumn<QString>("input");   // slider value or typed text
    QTest::addColumn<Sent>("sent");       // empty: nothing
    QTest::addColumn<QString>("shown");   // the other control afterwards

    // White balance is sent as fixed point with 65536 for 1.0, while the slider counts hundredths.
    // Position 133 gives 133 * 65536 / 100 = 87162, cut to a whole number.
    QTest::newRow("wb slider") << "redSld"
                               << "133" << Sent{1, 23, 133 * 65536 / 100} << "1.33";
    QTest::newRow("wb typed 1") << "redVal"
                                << "1" << Sent{1, 23, 65536} << "100";
    // This row and the next lie just outside the range of 0.50 to 4.00. Such a value sends
    // nothing, and the empty last column means that the slider must stay where it was.
    QTest::newRow("wb typed 4.01") << "redVal"
                                   << "4.01" << Sent{} << "";
    QTest::newRow("wb typed 0.4") << "redVal"
                                  << "0.4" << Sent{} << "";
    // Text that is no number counts as 0. Brightness 0 lies at slider position 25, so 25 is sent;
    // position 30 in the next row shows (30 - 25) / 100 = 0.05.
    QTest::newRow("brightness no number") << "brightVal"
                                          << "x" << Sent{0, 12, 25} << "25";
    QTest::newRow("brightness slider") << "brightSld"
                                       << "30" << Sent{0, 12, 30} << "0.05";
    // Contrast, gamma and sharpening are sent in tenths, so 1.0 becomes 10 and slider position 22
    // shows 2.2.
    QTest::newRow("contrast typed") << "contrVal"
                                    << "1.0" << Sent{0, 13, 10} << "10";
    QTest::newRow("gamma1 typed 0") << "gamma1Val"
                                    << "0" << Sent{} << "";
    QTest::newRow("gamma2 slider") << "gamma2Sld"
                                   << "22" << Sent{1, 19, 22} << "2.2";
    // The levels go up to 1023, so 1024 is the first value that is refused.
    QTest::newRow("level1 typed 1024") << "level1Val"
                                       << "1024" << Sent{} << "";
    QTest::newRow("level2 typed") << "level2Val"
                                  << "384" << Sent{1, 20, 384} << "384";
    // Pedestals have their zero at 250 and count thousandths: 200 shows (200 - 250) / 1000 =
    // -0.050, and a typed 0.1 becomes 350.
    QTest::newRow("pedestal unlocked") << "pedGSld"
                                       << "200" << Sent{1, 33, 200} << "-0.050";
    QTest::newRow("pedestal typed") << "pedRVal"
                                    << "0.1" << Sent{1, 32, 350} << "350";
    QTest::newRow("gain typed") << "gainBVal"
                                << "3.01" << Sent{} << "";
    QTest::newRow("sharpen slider") << "sharpSld"
                                    << "7" << Sent{0, 10, 7} << "0.7";
}

// Two views with the second selected: per-view codes carry 1, the others 0.
void TestParametersDlg::userChanges()
{
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(Sent, sent);
    QFETCH(QString, shown);

    ParametersDlg dlg;
    auto* views = dlg.findChild<QComboBox*>("viewList");
    views->addItems({"View A", "View B"});
    views->setCurrentIndex(1);
    // Attached after the view is chosen, so signals from setting up the list are not counted.
    QSignalSpy spy(&dlg, &ParametersDlg::imgConfig);
    // The slider and the edit field of a value share a stem, so redSld and redVal both come from
    // cutting off three letters.
    const QString stem = control.left(control.size() - 3);
    auto* slider = dlg.findChild<QSlider*>(stem + "Sld");
    auto* edit = dlg.findChild<QLineEdit*>(stem + "Val");
    QVERIFY(slider && edit);
    const int before = slider->value();
    if (control.endsWith("Sld")) {
        slider->setValue(input.toInt());
        // setValue alone does not emit sliderMoved while the slider is not held down, so the test
        // emits it to play the user's part. In the same way setText below does not emit
        // textEdited.
        emit slider->sliderMoved(input.toInt());
        QCOMPARE(edit->text(), shown);
    } else {
        edit->setText(input);
        emit edit->textEdited(input);
        // The typed text must stay as it is, whether accepted or refused. Rewriting 1 as 1.00
        // would disturb the user in the middle of typing.
        QCOMPARE(edit->text(), input);
        if (!shown.isEmpty())
            QCOMPARE(QString::number(slider->value()), shown);
        else
            QCOMPARE(slider->value(), before);
    }
    QCOMPARE(last(spy), sent);
    QVERIFY(spy.isEmpty()); // one change, one signal
}

void TestParametersDlg::lockedPedestalsMoveTogether()
{
    ParametersDlg dlg;
    QSignalSpy spy(&dlg, &ParametersDlg::imgConfig);
    dlg.findChild<QPushButton*>("btnPedLock")->click();
    auto* red = dlg.findChild<QSlider*>("pedRSld");
    red->setValue(300);
    emit red->sliderMoved(300);
    // While locked, a move sends the joint code 35 in place of the separate ones, which are 32 for
    // red and 33 for green in the table above.
    QCOMPARE(last(spy), (Sent{0, 35, 300}));
    // All three fields must follow the red slider: (300 - 250) / 1000 = 0.050.
    for (const char* ch : {"R", "G", "B"})
        QCOMPARE(dlg.findChild<QLineEdit*>(QString("ped%1Val").arg(ch))->text(), QString("0.050"));
    QCOMPARE(dlg.findChild<QSlider*>("pedGSld")->value(), 300);
    QCOMPARE(dlg.findChild<QSlider*>("pedBSld")->value(), 300);
}

void TestParametersDlg::lutButtonsAndUserCurve()
{
    LutSet luts;
    ParametersDlg dlg;
    SimSession sim(camera(0, 8));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    dlg.setViews(&cam, &luts, 1, 0);
    QSignalSpy spy(&dlg, &ParametersDlg::imgConfig);
    auto* curve = dlg.findChild<QCurveWnd*>("lutCurveW");
    auto* reset = dlg.findChild<QPushButton*>("btnLut1Reset");

    dlg.findChild<QPushButton*>("btnLut1")->click();
    QCOMPARE(last(spy), (Sent{0, 21, 1}));
    QCOMPARE(curve->pointCount(), 6);
    QVERIFY(curve->isEditable() && reset->isEnabled());
    // Stands in for the user dragging point 2. The table keeps six x values followed by six y
    // values, so the new position lands at index 2 and at 2 + 6 = 8.
    emit curve->pointChanged(2, 40, 70);
    // The number of the table is sent again although it has not changed, because its contents
    // have.
    QCOMPARE(last(spy), (Sent{0, 21, 1}));
    QCOMPARE(luts.curve(1)[2], 40u);
    QCOMPARE(luts.curve(1)[8], 70u);

    dlg.findChild<QPushButton*>("btnLutG")->click();
    QCOMPARE(last(spy), (Sent{0, 21, 8}));
    // A built-in table shows no points to drag and cannot be reset, and choosing it releases the
    // button of the user table.
    QCOMPARE(curve->pointCount(), 0);
    QVERIFY(!reset->isEnabled());
    QVERIFY(!dlg.findChild<QPushButton*>("btnLut1")->isChecked());
    emit curve->pointChanged(2, 10, 10); // a built-in table takes no edits
    QVERIFY(spy.isEmpty());
    QCOMPARE(luts.curve(1)[2], 40u);
}

void TestParametersDlg::whiteBalanceTarget()
{
    ParametersDlg dlg;
    QSignalSpy spy(&dlg, &ParametersDlg::imgConfig);
    // The target is already off, so resetting it must not send anything.
    dlg.resetWBTarget();
    QVERIFY(spy.isEmpty());
    auto* toggle = dlg.findChild<QPushButton*>("btnWBToggle");
    toggle->click();
    QVERIFY(dlg.isWBTargetOn());
    QCOMPARE(toggle->text(), QString("WB Target On"));
    toggle->click();
    // Counted after both clicks, so each click has sent one signal: first 1 for on, then 0 for
    // off.
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy[0].at(2).toInt(), 1);
    QCOMPARE(spy[1].at(2).toInt(), 0);
    QCOMPARE(toggle->text(), QString("WB Target Off"));
}

void TestParametersDlg::opensOnLastTab()
{
    {
        // The inner block destroys the first window before the second is made, so the tab number
        // has to be kept outside the window object.
        ParametersDlg first;
        first.findChild<QTabWidget*>("tabWidget")->setCurrentIndex(3);
    }
    ParametersDlg second;
    QCOMPARE(second.findChild<QTabWidget*>("tabWidget")->currentIndex(), 3);
    // Puts the remembered tab back to the first one, so that windows made later do not open on tab
    // 3.
    second.findChild<QTabWidget*>("tabWidget")->setCurrentIndex(0);
}

// Values from the camera land in the controls and nothing is sent.
void TestParametersDlg::loadFromCamera()
{
    // Locals are destroyed in reverse order, so the dialog is gone before the tables, the camera
    // and the simulation it was working with.
    SimSession sim(camera(0, 8));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // The parameter counts thousandths of a microsecond, and 2999 must show as 2 us: the field
    // cuts the fraction off and does not round.
    cam.setParameter(ZQP_EXPOSURE, 2999);
    // 98304 is 1.5 * 65536, so the field must show 1.50 and the slider stand at 150.
    cam.setParameter(ZQP_WB_22, 98304);
    cam.setParameter(ZQP_PAINT_OFFS_B, 200);
    LutSet luts;
    ParametersDlg dlg;
    QSignalSpy spy(&dlg, &ParametersDlg::imgConfig);
    dlg.setViews(&cam, &luts, 2, 4);
    // Filling the controls must not count as a user change, or opening the window would write the
    // values back to the camera.
    QVERIFY(spy.isEmpty());

    auto* views = dlg.findChild<QComboBox*>("viewList");
    QCOMPARE(views->count(), 2);
    QCOMPARE(views->itemText(1), QString("View B"));
    auto* tabs = dlg.findChild<QTabWidget*>("tabWidget");
    QVERIFY(tabs->isTabEnabled(5));
    QVERIFY(!tabs->isTabEnabled(2)); // monochrome
    QVERIFY(!dlg.findChild<QSlider*>("satSld")->isEnabled());
    QVERIFY(dlg.findChild<QPushButton*>("btn3DSuperA")->isChecked());
    QCOMPARE(dlg.findChild<QLineEdit*>("expVal")->text(), QString("2 us"));
    QCOMPARE(dlg.findChild<QLineEdit*>("greenVal")->text(), QString("1.50"));
    QCOMPARE(dlg.findChild<QSlider*>("greenSld")->value(), 150);
    QCOMPARE(dlg.findChild<QLineEdit*>("pedBVal")->text(), QString("-0.050"));
    // The expected state is asked from the camera, so the test holds with or without paint
    // support. The pedestal text above is shown in either case.
    const bool paint = cam.supportsPaint();
    QCOMPARE(dlg.findChild<QSlider*>("pedBSld")->isEnabled(), paint);
    QCOMPARE(dlg.findChild<QPushButton*>("btnPedLock")->isEnabled(), paint);

    // A second call replaces the earlier setup: the list goes from two views to one instead of
    // growing to three, and the tab enabled before is disabled again.
    dlg.setViews(&cam, &luts, 1, 0);
    QCOMPARE(views->count(), 1);
    QVERIFY(!tabs->isTabEnabled(5));
    QVERIFY(spy.isEmpty());
}

void TestParametersDlg::outOfRangeShownHeld_data()
{
    QTest::addColumn<uint32_t>("id");
    QTest::addColumn<uint32_t>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    // 0xFFFFFFFF is -1 when read as signed and must be held at the lower end. Read as unsigned it
    // would end up at the top of the range.
    QTest::newRow("sharpen -1") << uint32_t(ZQP_SHARPEN) << 0xFFFFFFFFu << "sharpVal" << "0.0";
    QTest::newRow("gaussian -1") << uint32_t(ZQP_GAUSS_FLT) << 0xFFFFFFFFu << "gaussVal" << "0";
    QTest::newRow("saturation -1") << uint32_t(ZQP_SATURATION) << 0xFFFFFFFFu << "satVal"
                                   << "0.00";
    // The slider ends at 50, which shows (50 - 25) / 100 = 0.25.
    QTest::newRow("brightness 900") << uint32_t(ZQP_BRIGHTNESS) << 900u << "brightVal" << "0.25";
    QTest::newRow("gamma 1 at 0") << uint32_t(ZQP_GAMMA1) << 0u << "gamma1Val" << "0.1";
    QTest::newRow("level 2 at 5000") << uint32_t(ZQP_GAMMA_LEVEL) << 5000u << "level2Val"
                                     << "1023";
    // -6554 is about -0.1 * 65536, so this word too has to be read as signed to give the lower
    // limit 0.50. The next row, at 9.0, checks the upper limit of 4.00.
    QTest::newRow("white balance -0.1") << uint32_t(ZQP_WB_11) << uint32_t(-6554) << "redVal"
                                        << "0.50";
    QTest::newRow("white balance 9.0") << uint32_t(ZQP_WB_33) << 9u * 65536u << "blueVal"
                                       << "4.00";
}

// A damaged recording's block can hold any word: each field shows its value
// held to the control's range, where the slider stands.
void TestParametersDlg::outOfRangeShownHeld()
{
    QFETCH(uint32_t, id);
    QFETCH(uint32_t, value);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    // A colour camera, since rows here cover saturation and white balance, and a monochrome one
    // leaves the saturation slider disabled.
    SimSession sim(camera(1, 24));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setParameter(id, value);
    // Makes sure that the camera hands back the raw word, so the holding seen below is done by the
    // dialog.
    QCOMPARE(cam.parameter(id), value);
    LutSet luts;
    ParametersDlg dlg;
    QSignalSpy spy(&dlg, &ParametersDlg::imgConfig);
    dlg.setViews(&cam, &luts, 1, 0);
    QCOMPARE(dlg.findChild<QLineEdit*>(field)->text(), shown);
    QVERIFY(spy.isEmpty());
}

void TestParametersDlg::pixelDepthChoices_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("windows");
    // The numbers are the item data in list order and name a window within one sample: 0 to 2 are
    // the 8-bit windows from upper to lower, 3 and 4 the 9-bit ones, then 5, 6 and 7 for 10, 11
    // and 12 bits.
    QTest::newRow("12 bit") << 0 << 12
                            << QStringList{"12 bit",         "11 bit",         "10 bit",
                                           "9 bit (upper)",  "9 bit (middle)", "8 bit (upper)",
                                           "8 bit (middle)", "8 bit (lower)"}
                            << QList<int>{7, 6, 5, 3, 4, 0, 1, 2};
    QTest::newRow("8 bit") << 0 << 8 << QStringList{"8 bit"} << QList<int>{0};
    QTest::newRow("24 bit") << 1 << 24 << QStringList{"24 bit"} << QList<int>{0};
    // Colour uses the same numbers per channel: 30 bits are 10 a channel and give 5, 27 bits give
    // 3 and 4, and 24 bits give 0 to 2.
    QTest::newRow("30 bit") << 1 << 30
                            << QStringList{"30 bit",         "27 bit (upper)",  "27 bit (middle)",
                                           "24 bit (upper)", "24 bit (middle)", "24 bit (lower)"}
                            << QList<int>{5, 3, 4, 0, 1, 2};
}

void TestParametersDlg::pixelDepthChoices()
{
    QFETCH(int, color);
    QFETCH(int, depth);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, windows);
    // The simulated camera is given the depth of one channel, so 30 becomes 10, while the pixel
    // depth parameter set below holds the full 30.
    SimSession sim(camera(color, color ? depth / 3 : depth));
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setParameter(ZQP_PIX_DEPTH, uint32_t(depth));
    QCOMPARE(cam.parameter(ZQP_PIX_DEPTH), uint32_t(depth));
    ParametersDlg dlg;
    dlg.fillPixelDepthList(&cam);
    auto* list = dlg.findChild<QComboBox*>("pixDepthList");
    QStringList shown;
    QList<int> data;
    for (int i = 0; i < list->count(); ++i) {
        shown << list->itemText(i);
        data << list->itemData(i).toInt();
    }
    // Whole lists are compared, so the order of the entries counts as well as their texts.
    QCOMPARE(shown, texts);
    QCOMPARE(data, windows);
}

// The dialogs are widgets and need a full application object, unlike the reader test.
QTEST_MAIN(TestParametersDlg)
#include "tst_ParametersDlg.moc"
