/*
 * Checks the tile that shows one camera, CamLabel, along with the small widgets QResizeLabel and
 * LineWidget. Each tile is built from a CameraDescriptor made up in the test, and its inner
 * buttons and labels are found by object name, so renaming one breaks the tests. Tiles are
 * inspected without being shown, except where real pixels are compared, which is why button state
 * is read with isHidden() and a resize event is sent by hand.
 */
#include "CamDevice.h"
#include "CamLabel.h"
#include "CameraDescriptor.h"
#include "KxvResources.h"
#include "LineWidget.h"
#include "QPushButtonNF.h"
#include "QResizeLabel.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>

using dovrel::CamLabel;

namespace {

// The address and mask are the same for each descriptor, even when addressValid is false, so the
// tests can expect the same IP line in all texts. Storage size is split into a low and a high
// word; both at 0 means no card.
CameraDescriptor camera(const char* name, uint32_t model, bool colour, bool network,
                        bool addressValid, uint32_t storageLow = 0, uint32_t storageHigh = 0)
{
    CameraDescriptor d;
    std::strncpy(d.name, name, sizeof d.name - 1);
    d.modelCode = model;
    d.color = colour ? 1 : 0;
    d.serial = 0x01020304;
    d.interfaceType = network ? 1 : 0;
    d.addressValid = addressValid ? 1 : 0;
    d.ipv4 = 0xC0A80A05; // 192.168.10.5
    d.mask = 0xFFFFFF00;
    d.ssdSizeLow = storageLow;
    d.ssdSizeHigh = storageHigh;
    return d;
}

QPushButtonNF* small(CamLabel& tile, const char* name)
{
    return tile.findChild<QPushButtonNF*>(QLatin1String(name));
}

bool hasAmber(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 130 && c.green() < 200 && c.blue() < 100) return true;
        }
    return false;
}

} // namespace

// Lets QtTest carry descriptors in a data column. It has to stand at global scope and before the
// first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(CameraDescriptor)

class TestDovrelCamLabel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kxvInitResources(); }
    void texts_data();
    void texts();
    void buttons_data();
    void buttons();
    void cornersAfterResize();
    void uncheck_data();
    void uncheck();
    void clicks();
    void familyIcons();
    void resizeGripRestoresCursor();
    void lineEnds_data();
    void lineEnds();
    void selectPictureFollowsState();
};

void TestDovrelCamLabel::texts_data()
{
    QTest::addColumn<CameraDescriptor>("desc");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("colour");

    QTest::newRow("colour network camera")
        << camera("Left", 46, true, true, true) << "<font color=white><b>Left</b>"
        << "Color - GE";
    QTest::newRow("mono board camera")
        << camera("Bench", 9, false, false, false) << "<font color=white><b>Bench</b>"
        << "Monochrome - GE";
    // The warning takes the place of the name, while the rest of the text, the IP line included,
    // stays as usual.
    QTest::newRow("unusable address") << camera("Right", 46, true, true, false)
                                      << "<font color=#cc0000><b>Invalid IP Address!!!</b>"
                                      << "Color - GE";
    QTest::newRow("markup in the name is text")
        << camera("<i>A&B", 46, true, true, true) << "<b>&lt;i&gt;A&amp;B</b>"
        << "Color - GE";
}

void TestDovrelCamLabel::texts()
{
    QFETCH(CameraDescriptor, desc);
    QFETCH(QString, firstLine);
    QFETCH(QString, colour);
    const QString text = CamLabel::cameraText(desc);
    QVERIFY2(text.startsWith(QLatin1String("<p align=left>")), qPrintable(text));
    QVERIFY2(text.contains(firstLine), qPrintable(text));
    QVERIFY2(text.endsWith(colour + QLatin1String("</p>")), qPrintable(text));
    // Model name and serial come from CamDevice itself, so the test fixes where they stand and not
    // how they are worded.
    const QString expected =
        QStringLiteral("<br/>%1<br/>SN: %2<br/>IP: 192.168.10.5 - 255.255.255.0<br/>")
            .arg(CamDevice::cameraModelName(desc.modelCode, 0, 0, false),
                 CamDevice::serialNumberText(desc.serial));
    QVERIFY2(text.contains(expected), qPrintable(text));

    CamLabel tile(&desc, false);
    QCOMPARE(tile.findChild<QLabel*>(QStringLiteral("text"))->text(), text);
}

void TestDovrelCamLabel::buttons_data()
{
    QTest::addColumn<CameraDescriptor>("desc");
    QTest::addColumn<bool>("withSelect");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("erase");
    QTest::addColumn<bool>("select");

    // The last two arguments are the low and high storage words. High 1 with low 0 must still
    // count as a card, so both words have to be looked at.
    QTest::newRow("card, several cameras")
        << camera("A", 46, true, true, true, 0, 1) << true << true << true << true;
    QTest::newRow("card size in the low word")
        << camera("A", 46, true, true, true, 4096) << false << true << true << false;
    QTest::newRow("no card") << camera("A", 46, true, true, true) << true << true << false << true;
    // A card is present and select is wanted, yet a network camera without a usable address offers
    // none of the three; only info stays.
    QTest::newRow("unusable address")
        << camera("A", 46, true, true, false, 1) << true << false << false << false;
    // The address word only matters for network cameras.
    QTest::newRow("board camera, address word 0")
        << camera("A", 46, true, false, false, 1) << true << true << true << true;
}

void TestDovrelCamLabel::buttons()
{
    QFETCH(CameraDescriptor, desc);
    QFETCH(bool, withSelect);
    QFETCH(bool, reset);
    QFETCH(bool, erase);
    QFETCH(bool, select);
    CamLabel tile(&desc, withSelect);
    // isVisible() would be false for each button, as the tile is never shown. isHidden() tells
    // whether the button itself was hidden.
    QCOMPARE(!small(tile, "reset")->isHidden(), reset);
    QCOMPARE(!small(tile, "erase")->isHidden(), erase);
    QPushButtonNF* s = small(tile, "select");
    QCOMPARE(s != nullptr && !s->isHidden(), select);
    QVERIFY(!small(tile, "info")->isHidden());
    // Erase spans x 8 to 60 and reset starts at 60. The places hold even when a button is hidden,
    // so reset does not slide left without a card.
    QCOMPARE(small(tile, "reset")->geometry(), QRect(60, 8, 52, 30));
    QCOMPARE(small(tile, "erase")->geometry(), QRect(8, 8, 52, 30));
}

void TestDovrelCamLabel::cornersAfterResize()
{
    const CameraDescriptor desc = camera("A", 46, true, true, true);
    for (bool withSelect : {true, false}) {
        CamLabel tile(&desc, withSelect);
        QCOMPARE(tile.minimumSize(), QSize(370, 120));
        QCOMPARE(tile.maximumHeight(), 120);
        // The height is pinned to 120 and the width to at least 370, so 500 x 100 becomes 500 x
        // 120 and 0 x 0 becomes 370 x 120. That is why the corners are worked out from size()
        // afterwards.
        for (const QSize size : {QSize(370, 120), QSize(500, 100), QSize(0, 0)}) {
            tile.resize(size);
            QCoreApplication::sendPostedEvents();
            // A widget not yet shown gets its own resize event only later, so one is sent by hand
            // to have the buttons placed.
            QResizeEvent event(tile.size(), QSize());
            QCoreApplication::sendEvent(&tile, &event);
            const QSize now = tile.size();
            // At width 370 info starts at 336 and ends at 366; select, starting at 314, ends at
            // the same edge. Both leave 4 pixels to the right.
            QCOMPARE(small(tile, "info")->geometry(), QRect(now.width() - 34, 4, 30, 30));
            if (withSelect)
                QCOMPARE(small(tile, "select")->geometry(),
                         QRect(now.width() - 56, now.height() - 34, 52, 30));
            else
                QVERIFY(!small(tile, "select"));
        }
    }
}

void TestDovrelCamLabel::uncheck_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("left"); // checked afterwards: r e s
    QTest::newRow("all") << 0 << "---";
    QTest::newRow("reset only") << 1 << "-es";
    QTest::newRow("erase only") << 2 << "r-s";
    QTest::newRow("select only") << 3 << "re-";
    QTest::newRow("unknown") << 7 << "res";
}

void TestDovrelCamLabel::uncheck()
{
    QFETCH(int, which);
    QFETCH(QString, left);
    const CameraDescriptor desc = camera("A", 46, true, true, true, 1);
    CamLabel tile(&desc, true);
    small(tile, "reset")->setChecked(true);
    small(tile, "erase")->setChecked(true);
    small(tile, "select")->setChecked(true);
    tile.uncheckButtons(which);
    const QString state = QString(tile.isResetChecked() ? QLatin1Char('r') : QLatin1Char('-')) +
                          (tile.isEraseChecked() ? QLatin1Char('e') : QLatin1Char('-')) +
                          (tile.isSelectChecked() ? QLatin1Char('s') : QLatin1Char('-'));
    QCOMPARE(state, left);

    // Without a select button the select choice reads false and unchecks safely.
    CamLabel single(&desc, false);
    single.uncheckButtons(3);
    QVERIFY(!single.isSelectChecked());
}

void TestDovrelCamLabel::clicks()
{
    const CameraDescriptor desc = camera("A", 46, true, true, true, 1);
    CamLabel tile(&desc, true);
    QSignalSpy clicked(&tile, &CamLabel::clicked);
    QSignalSpy info(&tile, &CamLabel::infoClicked);
    QSignalSpy erase(&tile, &CamLabel::eraseClicked);
    small(tile, "family")->click();
    QTest::mouseClick(tile.findChild<QLabel*>(QStringLiteral("text")), Qt::LeftButton);
    small(tile, "info")->click();
    small(tile, "erase")->click();
    small(tile, "reset")->click();
    // The family button and the text count as clicks on the tile. Info, erase and reset are
    // clicked too and must not add to the two.
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(info.count(), 1);
    QCOMPARE(erase.count(), 1);
    QVERIFY(tile.isEraseChecked() && tile.isResetChecked());
}

void TestDovrelCamLabel::familyIcons()
{
    QCOMPARE(CamLabel::familyIcon(43), QStringLiteral("camera-sdi"));
    QCOMPARE(CamLabel::familyIcon(55), QStringLiteral("camera-hs"));
    QCOMPARE(CamLabel::familyIcon(21), QStringLiteral("camera-mini"));
    QCOMPARE(CamLabel::familyIcon(0), QStringLiteral("camera-gen"));
    const CameraDescriptor desc = camera("A", 43, true, true, true);
    CamLabel tile(&desc, false);
    QVERIFY(
        small(tile, "family")->styleSheet().contains(QLatin1String("url(:/res/camera-sdi.png)")));
}

void TestDovrelCamLabel::resizeGripRestoresCursor()
{
    QResizeLabel grip;
    // A cursor other than the default arrow shows that leaving restores the earlier shape and does
    // not merely reset it.
    grip.setCursor(Qt::PointingHandCursor);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&grip, &enter);
    QCOMPARE(grip.cursor().shape(), Qt::SizeFDiagCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&grip, &leave);
    QCOMPARE(grip.cursor().shape(), Qt::PointingHandCursor);
}

void TestDovrelCamLabel::lineEnds_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QLine>("line");
    // Across, the line sits at half the size less half its width: 32 / 2 - 2 / 2 = 15, and 9 / 2 -
    // 1 / 2 = 4 in whole numbers. Along, it runs from 1 to the size less 1.
    QTest::newRow("vertical marker") << 1 << 2 << QSize(32, 64) << QLine(15, 1, 15, 63);
    QTest::newRow("horizontal") << 0 << 1 << QSize(100, 9) << QLine(1, 4, 99, 4);
    // The same sums at size 0 give -1 and an end before the start; the values are expected as they
    // are, not clamped.
    QTest::newRow("unlaid") << 1 << 2 << QSize(0, 0) << QLine(-1, 1, -1, -1);
}

void TestDovrelCamLabel::lineEnds()
{
    QFETCH(int, orientation);
    QFETCH(int, width);
    QFETCH(QSize, size);
    QFETCH(QLine, line);
    LineWidget widget(orientation);
    QCOMPARE(widget.lineWidth(), 1);
    QCOMPARE(widget.color(), QColor(96, 96, 92));
    widget.setLineWidth(width);
    widget.setColor(QColor(204, 0, 0));
    QCOMPARE(widget.linePosition(size), line);
    widget.resize(size);
    widget.grab(); // paints without complaint at any size
}

// The select picture itself says whether the camera opens with the others:
// an empty box, then a tick in the checked colour.
void TestDovrelCamLabel::selectPictureFollowsState()
{
    CameraDescriptor d;
    std::strncpy(d.name, "Tile", sizeof d.name - 1);
    d.modelCode = 30;
    d.interfaceType = 7;
    CamLabel tile(&d, true);
    tile.resize(400, 140);
    tile.show();
    QPushButtonNF* select = small(tile, "select");
    QVERIFY(select && select->isVisible());
    const QImage unchecked = select->grab().toImage();
    select->click();
    QVERIFY(tile.isSelectChecked());
    const QImage checked = select->grab().toImage();
    QVERIFY(!hasAmber(unchecked));
    QVERIFY(hasAmber(checked));
    select->click();
    // Unchecking must bring back the very same pixels, so nothing of the tick may stay behind.
    QCOMPARE(select->grab().toImage(), unchecked);
}

QTEST_MAIN(TestDovrelCamLabel)
#include "tst_DovrelCamLabel.moc"
