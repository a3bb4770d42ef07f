/*
 * Exercises the image settings panel: captions, step keys, number pads, defaults, flip, rotation,
 * crosshair and closing. Tests start from colourCamera(), adjust single fields, build the panel
 * and watch its signals with a spy attached after construction. A row number links field(),
 * kTitles, the data tables and the panel's accessors, so their order must agree. Values are stored
 * as non-negative integers whose scale and zero point depend on the row. The crosshair state is
 * shared by all panels, so it is reset after each test.
 */
#include "ImageCfg.h"
#include "PanelStyle.h"
#include "PanelTestSupport.h"

#include <QPushButton>

namespace {

// A colour camera whose defaults differ from the current value in each of the six rows, so a value
// taken over from the defaults can be told from one left alone.
ImageCfgParams colourCamera()
{
    ImageCfgParams p;
    p.colorCamera = 1;
    p.gain = 1;
    p.sharpen = 3;
    p.brightness = 25;
    p.contrast = 10;
    p.hue = 180;
    p.saturation = 10;
    p.defGain = 0;
    p.defSharpen = 1;
    p.defBrightness = 20;
    p.defContrast = 12;
    p.defHue = 170;
    p.defSaturation = 11;
    return p;
}

// Gives write access to the field behind a row. The index is not checked and must be 0 to 5.
int& field(ImageCfgParams& p, int row)
{
    int* fields[] = {&p.gain, &p.sharpen, &p.brightness, &p.contrast, &p.hue, &p.saturation};
    return *fields[row];
}

// Caption titles in row order, the same order as in field().
const char* const kTitles[] = {"Gain", "Sharpen", "Brightness", "Contrast", "Hue", "Saturation"};

} // namespace

class TestImageCfg : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this after each test function and data row. Without it, the crosshair switched
    // on in crosshairOutlivesPanel would carry over into later tests.
    void cleanup() { ImageCfg::setCrosshairOn(false); }
    void captions_data();
    void captions();
    void keysClamp_data();
    void keysClamp();
    void padEntries_data();
    void padEntries();
    void padCancelAndGain();
    void layout_data();
    void layout();
    void defaultsOfMonoCamera();
    void flipAndRotation();
    void crosshairOutlivesPanel();
    void closeRestores();
};

void TestImageCfg::captions_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    // Gain is an index and not a factor: 1 is shown as 1.41 and 4 as 4.00.
    QTest::newRow("gain index") << 0 << 1 << "1.41";
    QTest::newRow("gain beyond the keys") << 0 << 4 << "4.00";
    QTest::newRow("sharpen") << 1 << 7 << "0.7";
    // Brightness is stored in hundredths with 25 as its zero, so 25 shows 0.00 and 0 shows -0.25.
    // Hue is offset in the same way by 180 degrees.
    QTest::newRow("brightness zero") << 2 << 25 << "0.00";
    QTest::newRow("brightness low") << 2 << 0 << "-0.25";
    QTest::newRow("contrast one") << 3 << 10 << "1.00";
    QTest::newRow("hue bottom") << 4 << 0 << "-180";
    QTest::newRow("saturation") << 5 << 20 << "2.0";
}

void TestImageCfg::captions()
{
    QFETCH(int, row);
    QFETCH(int, value);
    QFETCH(QString, shown);
    ImageCfgParams p = colourCamera();
    field(p, row) = value;
    ImageCfg panel(&p, nullptr);
    QCOMPARE(panel.caption(row)->text(), PanelStyle::valueCaption(QLatin1String(kTitles[row]), shown));
}

void TestImageCfg::keysClamp_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("expected"); // -1: nothing happens
    QTest::newRow("gain up") << 0 << 1 << true << 2;
    QTest::newRow("gain stops at 2") << 0 << 2 << true << -1;
    // A value above the range of the keys is left as it is and not pulled down to 2.
    QTest::newRow("gain 4 stays") << 0 << 4 << true << -1;
    QTest::newRow("gain down at 0") << 0 << 0 << false << -1;
    // The keys stop sharpen at 7, while the pad accepts values up to 10, as padEntries_data shows.
    QTest::newRow("sharpen top") << 1 << 7 << true << -1;
    QTest::newRow("brightness down") << 2 << 25 << false << 24;
    QTest::newRow("brightness top") << 2 << 50 << true << -1;
    QTest::newRow("contrast top") << 3 << 20 << true << -1;
    QTest::newRow("hue top") << 4 << 360 << true << -1;
    QTest::newRow("hue up") << 4 << 359 << true << 360;
    QTest::newRow("saturation bottom") << 5 << 0 << false << -1;
}

void TestImageCfg::keysClamp()
{
    QFETCH(int, row);
    QFETCH(int, start);
    QFETCH(bool, plus);
    QFETCH(int, expected);
    ImageCfgParams p = colourCamera();
    field(p, row) = start;
    ImageCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &ImageCfg::refreshedImgParam);
    (plus ? panel.plusKey(row) : panel.minusKey(row))->click();
    // At a limit the click must neither emit nor change the stored value.
    if (expected < 0) {
        QCOMPARE(spy.count(), 0);
        QCOMPARE(panel.value(row), start);
        return;
    }
    QCOMPARE(spy.count(), 1);
    // The signal carries the row and its new stored value, not the displayed one.
    QCOMPARE(spy.first(), QVariantList({row, expected}));
    QCOMPARE(panel.value(row), expected);
    // The expected text comes from the panel's own valueText, so this checks that the caption was
    // refreshed; the number format itself is pinned down in captions().
    QCOMPARE(panel.caption(row)->text(),
             PanelStyle::valueCaption(QLatin1String(kTitles[row]), ImageCfg::valueText(row, expected)));
}

void TestImageCfg::padEntries_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("start");
    QTest::newRow("brightness up") << 2 << "0.07" << 32 << "0";
    // -0.075 is 7.5 steps below 25. Truncation toward zero makes that 7 steps and stores 18, where
    // rounding down would store 17.
    QTest::newRow("brightness down truncates toward zero") << 2 << "-0.075" << 18 << "0";
    QTest::newRow("brightness clamped") << 2 << "0.9" << 50 << "0";
    QTest::newRow("sharpen clamped to 1.0") << 1 << "5" << 10 << "0.3";
    // Contrast has 10 at 1.00, and these rows fit a step of 0.05: 1.15 lies 3 steps up and gives
    // 13, while 0.2 would lie 16 steps down and is held at 0.
    QTest::newRow("contrast as shown") << 3 << "1.15" << 13 << "1";
    QTest::newRow("contrast below") << 3 << "0.2" << 0 << "1";
    QTest::newRow("hue") << 4 << "-30" << 150 << "0";
    QTest::newRow("hue clamped") << 4 << "-200" << 0 << "0";
    QTest::newRow("saturation") << 5 << "1.5" << 15 << "1";
    // Text that is no number counts as 0 and is still stored and signalled, unlike a cancelled
    // pad.
    QTest::newRow("not a number") << 5 << "abc" << 0 << "1";
}

void TestImageCfg::padEntries()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, start);
    ImageCfgParams p = colourCamera();
    ImageCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &ImageCfg::refreshedImgParam);
    PadAnswer pad(typed);
    pressOn(panel.caption(row));
    QCOMPARE(pad.titles, QStringList{QLatin1String(kTitles[row])});
    // The pad opens with the current value without trailing zeros: contrast 10 starts as "1",
    // although its caption reads 1.00.
    QCOMPARE(pad.startTexts.value(0), start);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first(), QVariantList({row, stored}));
    QCOMPARE(panel.value(row), stored);
}

// One PadAnswer records both presses. The count of titles staying at 1 after the second press
// shows that gain opened no pad.
void TestImageCfg::padCancelAndGain()
{
    ImageCfgParams p = colourCamera();
    ImageCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &ImageCfg::refreshedImgParam);
    PadAnswer pad{QString()};
    pressOn(panel.caption(ImageCfg::Hue));
    QCOMPARE(pad.titles.size(), 1);
    QCOMPARE(pad.minimums.value(0), -180.0);
    QCOMPARE(pad.maximums.value(0), 180.0);
    pressOn(panel.caption(ImageCfg::Gain)); // gain has no pad
    QCOMPARE(pad.titles.size(), 1);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(panel.value(ImageCfg::Hue), 180);
}

void TestImageCfg::layout_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("size");
    // width 108 + 2 (44 + 4) = 204; height (44 + 4)(rows + 3) + 4 * 4
    QTest::newRow("colour") << 1 << 6 << QSize(204, 448);
    QTest::newRow("mono") << 0 << 4 << QSize(204, 352);
}

void TestImageCfg::layout()
{
    QFETCH(int, colour);
    QFETCH(int, rows);
    QFETCH(QSize, size);
    ImageCfgParams p = colourCamera();
    p.colorCamera = colour;
    ImageCfg panel(&p, nullptr);
    QCOMPARE(panel.size(), size);
    QCOMPARE(panel.rowCount(), rows);
    QCOMPARE(panel.minusKey(1)->geometry(), QRect(4, 52, 44, 44));
    QCOMPARE(panel.caption(1)->geometry(), QRect(48, 52, 108, 44));
    QCOMPARE(panel.plusKey(1)->geometry(), QRect(156, 52, 44, 44));
    // On a mono camera the hue row is not built and its accessor returns null.
    QCOMPARE(panel.caption(ImageCfg::Hue) != nullptr, colour != 0);
    if (colour)
        saveScreenshot(&panel, QStringLiteral("ImageCfg"));
}

// Default must skip what the camera cannot change: a locked gain, and hue and saturation on a mono
// camera. Their defaults differ from the current values, so an unwanted copy would show.
void TestImageCfg::defaultsOfMonoCamera()
{
    ImageCfgParams p = colourCamera();
    p.colorCamera = 0;
    p.gainLocked = 1;
    ImageCfg panel(&p, nullptr);
    QVERIFY(!panel.plusKey(ImageCfg::Gain)->isEnabled());
    QSignalSpy spy(&panel, &ImageCfg::refreshedImgParam);
    QPushButton* def = nullptr;
    for (QPushButton* b : panel.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Default"))
            def = b;
    def->click();
    QCOMPARE(spy.count(), 1);
    // Row -1 marks a change of several rows at once; a single signal covers them all.
    QCOMPARE(spy.first(), QVariantList({-1, 0}));
    QCOMPARE(panel.value(ImageCfg::Gain), 1); // locked
    QCOMPARE(panel.value(ImageCfg::Sharpen), 1);
    QCOMPARE(panel.value(ImageCfg::Contrast), 12);
    QCOMPARE(panel.value(ImageCfg::Hue), 180); // mono: untouched
    QCOMPARE(panel.value(ImageCfg::Saturation), 10);
}

void TestImageCfg::flipAndRotation()
{
    ImageCfgParams p = colourCamera();
    // Flip is a bit mask, 1 for horizontal and 2 for vertical, so this start value checks the
    // vertical key alone.
    p.flip = 2;
    ImageCfg panel(&p, nullptr);
    QPushButton* horz = nullptr;
    QPushButton* vert = nullptr;
    QPushButton* rot = nullptr;
    for (QPushButton* b : panel.findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("Flip\nHorz"))
            horz = b;
        else if (b->text() == QStringLiteral("Flip\nVert"))
            vert = b;
        else if (b->text().startsWith(QStringLiteral("Rot\n")))
            rot = b;
    }
    QVERIFY(horz && vert && rot);
    QVERIFY(!horz->isChecked());
    QVERIFY(vert->isChecked());
    QSignalSpy spy(&panel, &ImageCfg::flipRotateSelect);
    horz->click();
    // The signal carries the flip mask and the rotation step. Adding horizontal to 2 gives 3;
    // taking vertical away then leaves 1.
    QCOMPARE(spy.takeFirst(), QVariantList({3, 0}));
    vert->click();
    QCOMPARE(spy.takeFirst(), QVariantList({1, 0}));
    QVERIFY(horz->isChecked() && !vert->isChecked());

    const QStringList steps = {"90", "180", "270", "None"};
    for (int i = 0; i < steps.size(); ++i) {
        rot->click();
        QCOMPARE(rot->text(), QStringLiteral("Rot\n") + steps[i]);
        // The step counts 1, 2, 3 and wraps to 0 on the fourth click, while the flip mask stays at
        // 1.
        QCOMPARE(spy.takeFirst(), QVariantList({1, (i + 1) % 4}));
    }
}

void TestImageCfg::crosshairOutlivesPanel()
{
    ImageCfgParams p = colourCamera();
    auto findCrosshair = [](ImageCfg& panel) {
        for (QPushButton* b : panel.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Crosshair"))
                return b;
        // The cast gives both returns of the lambda the same type; a bare nullptr would break the
        // deduction of its return type.
        return static_cast<QPushButton*>(nullptr);
    };
    {
        // The block destroys the first panel before the second is built, so the checked state
        // cannot come from a living widget.
        ImageCfg panel(&p, nullptr);
        QSignalSpy spy(&panel, &ImageCfg::toggleCrosshair);
        QVERIFY(!findCrosshair(panel)->isChecked());
        findCrosshair(panel)->click();
        QCOMPARE(spy.takeFirst(), QVariantList({true}));
        panel.closePanel();
    }
    ImageCfg again(&p, nullptr);
    QVERIFY(findCrosshair(again)->isChecked());
}

void TestImageCfg::closeRestores()
{
    QWidget window;
    ImageCfgParams p = colourCamera();
    // The panel is created before its parent is shown, so it appears together with it. The parent
    // owns it and deletes it.
    auto* panel = new ImageCfg(&p, &window);
    window.show();
    QVERIFY(panel->isVisible());
    QSignalSpy spy(panel, &ImageCfg::restoreImgParam);
    panel->closePanel();
    QCOMPARE(spy.count(), 1);
    QVERIFY(!panel->isVisible());
}

KXV_PANEL_TEST_MAIN(TestImageCfg)
#include "tst_ImageCfg.moc"
