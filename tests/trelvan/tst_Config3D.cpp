/*
 * Checks the 3D view panel: the placing of its buttons, the choice of one view mode among several,
 * and the stereo switch. The constructor sets the starting mode and stereo state; from there each
 * test clicks buttons and compares their checked state with the signals sent.
 */
#include "Config3D.h"
#include "PanelTestSupport.h"

#include <QPushButton>

class TestConfig3D : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void viewModes();
    void stereoToggles();
};

void TestConfig3D::layout()
{
    Config3D panel(7, false, nullptr);
    // 6 (44 + 4) + 4 x 4
    QCOMPARE(panel.size(), QSize(204, 304));
    QCOMPARE(panel.modeButton(0)->geometry(), QRect(4, 4, 88, 44));
    // The fifth row of the right column: 4 + 4 x (44 + 4) = 196.
    QCOMPARE(panel.modeButton(9)->geometry(), QRect(104, 196, 88, 44));
    QCOMPARE(panel.stereoButton()->geometry(), QRect(4, 256, 196, 44));
    QCOMPARE(panel.modeButton(7)->text(), QStringLiteral("B over A"));
    for (int i = 0; i < Config3D::kViewModes; ++i)
        QCOMPARE(panel.modeButton(i)->isChecked(), i == 7);
    QVERIFY(!panel.stereoButton()->isChecked());
    QCOMPARE(panel.stereoButton()->text(), QStringLiteral("Show Stereo\nWindow"));
}

void TestConfig3D::viewModes()
{
    Config3D panel(7, false, nullptr);
    QSignalSpy spy(&panel, &Config3D::refresh3DView);
    panel.modeButton(2)->click();
    QCOMPARE(spy.takeFirst(), QVariantList({2}));
    QCOMPARE(panel.viewMode(), 2);
    QVERIFY(!panel.modeButton(7)->isChecked());
    // A click on the mode already chosen must not switch it off, and it sends the signal again.
    // takeFirst() has emptied the spy, so the next entry can only come from this click.
    panel.modeButton(2)->click();
    QVERIFY(panel.modeButton(2)->isChecked());
    QCOMPARE(spy.takeFirst(), QVariantList({2}));
}

void TestConfig3D::stereoToggles()
{
    Config3D panel(0, true, nullptr);
    QVERIFY(panel.stereoButton()->isChecked());
    QSignalSpy spy(&panel, &Config3D::toggleStereoWidget);
    panel.stereoButton()->click();
    QVERIFY(!panel.stereoButton()->isChecked());
    panel.stereoButton()->click();
    QVERIFY(panel.stereoButton()->isChecked());
    QCOMPARE(spy.count(), 2);
    QSignalSpy restore(&panel, &Config3D::restore3DView);
    panel.closePanel();
    QCOMPARE(restore.count(), 1);
    QVERIFY(panel.isHidden());
}

KXV_PANEL_TEST_MAIN(TestConfig3D)
#include "tst_Config3D.moc"
