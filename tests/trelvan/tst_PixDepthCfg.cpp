/*
 * Tests the panel for pixel depth and video output. params() describes a camera, the panel builds
 * its buttons from that, and the tests compare captions, geometry, checked states and signals. The
 * video variant decides which section appears below the depth buttons: 0 none, 1 HDMI, 2 HD-SDI, 3
 * HD-SDI with 50 Hz modes. Depth, video mode with overlay, and output choice are reported by three
 * separate signals.
 */
#include "PanelTestSupport.h"
#include "PixDepthCfg.h"

#include <QPushButton>

namespace {

// Depth index 1 is fixed, so the second depth button starts out checked. Output 1 means that PC
// and video are both on, which keeps the video controls visible unless a test asks otherwise.
PixDepthParams params(int colour, int count, int variant, int output = 1, int mode = 0)
{
    PixDepthParams p;
    p.colorCamera = colour;
    p.depthCount = count;
    p.depthIndex = 1;
    p.videoVariant = variant;
    p.videoOutput = output;
    p.videoMode = mode;
    return p;
}

// Collects captions in button order, so that one comparison checks number, order and text.
QStringList texts(const QList<QPushButton*>& buttons)
{
    QStringList t;
    for (const QPushButton* b : buttons)
        t.append(b->text());
    return t;
}

} // namespace

class TestPixDepthCfg : public QObject
{
    Q_OBJECT
private slots:
    void depthCaptions_data();
    void depthCaptions();
    void depthSelection();
    void heights_data();
    void heights();
    void videoModes();
    void outputs_data();
    void outputs();
    void overlayAndClose();
};

void TestPixDepthCfg::depthCaptions_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("mono five") << 0 << 5
                               << QStringList{"8 bit\nupper", "8 bit\nmiddle", "8 bit\nlower", "9 bit\nupper",
                                              "9 bit\nmiddle"};
    QTest::newRow("colour eight")
        << 1 << 8
        << QStringList{"24 bit\nupper", "24 bit\nmiddle", "24 bit\nlower", "27 bit\nupper", "27 bit\nmiddle",
                       "30 bit", "33 bit", "36 bit"};
    // A request for 12 depths is cut to the 8 captions that exist.
    QTest::newRow("more than eight asked") << 0 << 12
                                           << QStringList{"8 bit\nupper", "8 bit\nmiddle", "8 bit\nlower",
                                                          "9 bit\nupper", "9 bit\nmiddle", "10 bit", "11 bit",
                                                          "12 bit"};
}

void TestPixDepthCfg::depthCaptions()
{
    QFETCH(int, colour);
    QFETCH(int, count);
    QFETCH(QStringList, captions);
    const PixDepthParams p = params(colour, count, 0);
    PixDepthCfg panel(&p, nullptr);
    QCOMPARE(texts(panel.depthButtons()), captions);
    // (196 - 8) / 3 = 62 wide, three to a row; the last two share a row.
    QCOMPARE(panel.depthButtons().at(0)->geometry(), QRect(4, 4, 62, 44));
    // Button 4 is the second in the second row: x = 4 + 62 + 4 = 70, y = 4 + 48 = 52.
    QCOMPARE(panel.depthButtons().at(4)->geometry(), QRect(70, 52, 62, 44));
    if (captions.size() == 8) {
        // With eight depths, the last row holds two buttons of 96 instead of three of 62.
        QCOMPARE(panel.depthButtons().at(6)->geometry(), QRect(4, 100, 96, 44));
        QCOMPARE(panel.depthButtons().at(7)->geometry(), QRect(104, 100, 96, 44));
    }
    QVERIFY(!panel.pcButton()); // no video section
}

// The depth buttons are exclusive: choosing one clears the previous one, and clicking the chosen
// one again does not clear it.
void TestPixDepthCfg::depthSelection()
{
    const PixDepthParams p = params(0, 5, 0);
    PixDepthCfg panel(&p, nullptr);
    QVERIFY(panel.depthButtons().at(1)->isChecked());
    QSignalSpy spy(&panel, &PixDepthCfg::pixelDepthSelect);
    panel.depthButtons().at(3)->click();
    QCOMPARE(spy.takeFirst(), QVariantList({3}));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(panel.depthButtons().at(i)->isChecked(), i == 3);
    panel.depthButtons().at(3)->click(); // stays on
    QVERIFY(panel.depthButtons().at(3)->isChecked());
}

void TestPixDepthCfg::heights_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("height");
    // 2 (44 + 12); + 48 with more than six; video: 3/5 x 48 + 16, or 4 x 52
    QTest::newRow("depth only") << 5 << 0 << 112;
    QTest::newRow("eight depths") << 8 << 0 << 160;
    QTest::newRow("hdmi") << 5 << 1 << 272;
    QTest::newRow("hd-sdi") << 5 << 2 << 368;
    QTest::newRow("hd-sdi 50") << 5 << 3 << 320;
}

void TestPixDepthCfg::heights()
{
    QFETCH(int, count);
    QFETCH(int, variant);
    QFETCH(int, height);
    const PixDepthParams p = params(0, count, variant);
    PixDepthCfg panel(&p, nullptr);
    QCOMPARE(panel.size(), QSize(204, height));
    if (variant)
        QCOMPARE(panel.pcButton()->geometry().y(), 112);
    if (variant == 2)
        saveScreenshot(&panel, QStringLiteral("PixDepthCfg"));
}

// A mode number is not the position of its button: in the 50 Hz variant, button 4 sends mode 6. A
// current mode that the variant does not offer leaves the buttons unchecked.
void TestPixDepthCfg::videoModes()
{
    const PixDepthParams p = params(0, 5, 3, 1, 5);
    PixDepthCfg panel(&p, nullptr);
    const QList<QPushButton*> modes = panel.modeButtons();
    QCOMPARE(modes.size(), 8);
    QCOMPARE(panel.videoButton()->text(), QStringLiteral("HDSDI\nOutput"));
    for (QPushButton* b : modes)
        QVERIFY(!b->isChecked()); // 5 (720p 60 Hz) is not offered
    QSignalSpy spy(&panel, &PixDepthCfg::hdmiSelect);
    QCOMPARE(modes.at(4)->text(), QStringLiteral("720p\n50Hz"));
    modes.at(4)->click();
    // The second argument is the overlay state, which is off here.
    QCOMPARE(spy.takeFirst(), QVariantList({6, 0}));
    QVERIFY(modes.at(4)->isChecked());

    const PixDepthParams hdmi = params(0, 5, 1, 1, 2);
    PixDepthCfg other(&hdmi, nullptr);
    QCOMPARE(texts(other.modeButtons()),
             (QStringList{"720p\n60Hz", "1080p\n60Hz", "1080p\n25Hz", "1080p\n24Hz", "1080p\n30Hz"}));
    QVERIFY(other.modeButtons().at(2)->isChecked());
    QCOMPARE(other.videoButton()->text(), QStringLiteral("HDMI\nOutput"));
}

// Output codes are 0 for PC only, 1 for both and 3 for video only. A key toggles its own output,
// but the last active one cannot be switched off.
void TestPixDepthCfg::outputs_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("pcKey");
    QTest::addColumn<int>("result");
    QTest::newRow("pc only: pc key keeps it") << 0 << true << 0;
    QTest::newRow("pc only: video key adds video") << 0 << false << 1;
    QTest::newRow("both: pc key leaves video") << 1 << true << 3;
    QTest::newRow("both: video key leaves pc") << 1 << false << 0;
    QTest::newRow("video only: pc key adds pc") << 3 << true << 1;
    QTest::newRow("video only: video key keeps it") << 3 << false << 3;
}

void TestPixDepthCfg::outputs()
{
    QFETCH(int, start);
    QFETCH(bool, pcKey);
    QFETCH(int, result);
    const PixDepthParams p = params(0, 5, 2, start);
    PixDepthCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &PixDepthCfg::videoOutSelect);
    (pcKey ? panel.pcButton() : panel.videoButton())->click();
    // The signal is sent even when the key leaves the output as it was.
    QCOMPARE(spy.takeFirst(), QVariantList({result}));
    QCOMPARE(panel.pcButton()->isChecked(), result < 2);
    QCOMPARE(panel.videoButton()->isChecked(), result >= 1);
    // The overlay and mode keys are hidden when video is off. isHidden is used because the panel
    // is not shown here, and isVisible would be false for its children in either case.
    QCOMPARE(panel.overlayButton()->isHidden(), result == 0);
    QCOMPARE(panel.modeButtons().at(0)->isHidden(), result == 0);
}

void TestPixDepthCfg::overlayAndClose()
{
    PixDepthParams p = params(0, 5, 1, 1, 3);
    PixDepthCfg panel(&p, nullptr);
    QSignalSpy spy(&panel, &PixDepthCfg::hdmiSelect);
    panel.overlayButton()->click();
    // Toggling the overlay sends the current mode 3 again together with the new overlay state.
    QCOMPARE(spy.takeFirst(), QVariantList({3, 1}));
    QVERIFY(panel.overlayButton()->isChecked());
    panel.overlayButton()->click();
    QCOMPARE(spy.takeFirst(), QVariantList({3, 0}));
    QSignalSpy restore(&panel, &PixDepthCfg::restorePixelDepth);
    panel.closePanel();
    // Closing reports back once through restorePixelDepth.
    QCOMPARE(restore.count(), 1);
}

KXV_PANEL_TEST_MAIN(TestPixDepthCfg)
#include "tst_PixDepthCfg.moc"
