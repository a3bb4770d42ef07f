/*
 * Checks CamLabel, the tile that shows one camera with its text card, family picture and buttons.
 * makeCamera supplies a basic descriptor, and the tests change the fields that matter to them
 * before building a tile from it. Model names come from a hook in SharedWidgetSettings that is set
 * once before the tests, so the expected texts do not depend on a real model table. Child widgets
 * are looked up by object name, so renaming one in the tile breaks these tests.
 */
#include "CamLabel.h"
#include "QPushButtonNF.h"
#include "SharedWidgetSettings.h"
#include "../../camera/CameraDescriptor.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>

namespace {

// The interface type decides the link text and whether the card shows the network address or the
// vendor and product numbers. With addressValid 0 a network camera counts as unreachable.
CameraDescriptor makeCamera(uint32_t interfaceType, uint32_t addressValid = 1)
{
    CameraDescriptor d;
    d.modelCode = 21;
    d.color = 1;
    d.serial = 123456789; // 01-2345-6789
    d.interfaceType = interfaceType;
    d.addressValid = addressValid;
    d.ipv4 = 0xC0A80A05; // 192.168.10.5
    d.mask = 0xFFFFFF00;
    d.usbVendor = 0x1a2b;
    d.usbProduct = 0x7;
    std::strcpy(d.name, "Bench cam");
    return d;
}

// Builds the name from the model code alone, so code 21 reads "Model-21". The signature has to
// match the hook in SharedWidgetSettings.
QString modelName(uint32_t code, uint32_t, uint32_t, bool) { return QStringLiteral("Model-%1").arg(code); }

} // namespace

// Lets a descriptor be used as a test data column. It has to stand at global scope and before the
// first addColumn that uses the type.
Q_DECLARE_METATYPE(CameraDescriptor)

class TestCamLabel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { SharedWidgetSettings::current().modelName = &modelName; }
    void geometry();
    void cardText_data();
    void cardText();
    void familyPicture_data();
    void familyPicture();
    void unreachableCameraHidesItsButtons();
    void withoutSsdThereIsNoErase();
    void checksAndUnchecks();
    void clicksAreForwarded();
};

void TestCamLabel::geometry()
{
    const CameraDescriptor d = makeCamera(1);
    // The second argument asks for the "3d" button; a tile built with false has no such child.
    CamLabel tile(&d, true);
    QCOMPARE(tile.size(), QSize(344, 120));
    QCOMPARE(tile.findChild<QWidget*>("family")->geometry(), QRect(4, 4, 112, 112));
    QCOMPARE(tile.findChild<QWidget*>("card")->geometry(), QRect(120, 4, 220, 112));
    QCOMPARE(tile.findChild<QWidget*>("info")->geometry(), QRect(292, 4, 48, 48));
    // Reset and erase share the upper edge of the family picture: 56 + 56 pixels fill its width of
    // 112.
    QCOMPARE(tile.findChild<QWidget*>("reset")->geometry(), QRect(4, 4, 56, 31));
    QCOMPARE(tile.findChild<QWidget*>("erase")->geometry(), QRect(60, 4, 56, 31));
    QCOMPARE(tile.findChild<QWidget*>("3d")->geometry(), QRect(292, 68, 48, 48));
}

void TestCamLabel::cardText_data()
{
    QTest::addColumn<CameraDescriptor>("desc");
    QTest::addColumn<QString>("text");
    // The lines common to all rows. The serial 123456789 is padded to ten digits and grouped as
    // 01-2345-6789.
    const QString tail = QStringLiteral("<br/>Model-21<br/>SN: 01-2345-6789<br/>");
    QTest::newRow("GE reachable")
        << makeCamera(1)
        << "<p><font color=#fff><b>Bench cam</b></font>" + tail + "IP: 192.168.10.5<br/>SNM: 255.255.255.0<br/>Color - GE</p>";
    QTest::newRow("10 GE without a usable address")
        << makeCamera(8, 0)
        << "<p><b><font color=#CC0000>Invalid IP Address!!!</b></font>" + tail +
               "IP: 192.168.10.5<br/>SNM: 255.255.255.0<br/>Color - 10 GE</p>";
    // Interface 6 replaces the address lines with vendor and product, padded to four upper-case
    // hex digits: 0x7 becomes 0x0007.
    CameraDescriptor pcie = makeCamera(6);
    pcie.linkWord = 7;
    pcie.color = 0;
    QTest::newRow("PCIe 3.0 shows vendor and product")
        << pcie
        << "<p><font color=#fff><b>Bench cam</b></font>" + tail + "VID: 0x1A2B<br/>PID: 0x0007<br/>Monochrome - PCIe 3.0</p>";
    CameraDescriptor bolt = makeCamera(7, 0);
    // With this option bit, interface 7 shows the address lines. addressValid is 0, yet the name
    // is not replaced by the warning that the row for interface 8 gets.
    bolt.optionBits = 1u << 23;
    QTest::newRow("Thunderbolt with network bit shows the address")
        << bolt
        << "<p><font color=#fff><b>Bench cam</b></font>" + tail + "IP: 192.168.10.5<br/>SNM: 255.255.255.0<br/>Color - Thunderbolt</p>";
    CameraDescriptor usb = makeCamera(3, 0);
    std::memset(usb.name, 'x', sizeof usb.name); // no terminator: the name stops at the field
    QTest::newRow("USB, unterminated name")
        << usb
        << "<p><font color=#fff><b>" + QString(128, 'x') + "</b></font>" + tail +
               "IP: 192.168.10.5<br/>SNM: 255.255.255.0<br/>Color - USB 2.0</p>";
}

void TestCamLabel::cardText()
{
    QFETCH(CameraDescriptor, desc);
    QFETCH(QString, text);
    QCOMPARE(CamLabel::cameraText(desc), text);
    CamLabel tile(&desc, false);
    // The widget has to show exactly what the static function returns.
    QCOMPARE(tile.findChild<QLabel*>("card")->text(), text);
}

void TestCamLabel::familyPicture_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<uint>("options");
    QTest::addColumn<int>("picture");
    QTest::newRow("9") << 9 << 0u << 1;
    // Bits 3 and 13 are both set and the result is picture 2, while the next row, another code
    // with bit 13 alone, gives 3.
    QTest::newRow("18 bit 3") << 18 << (1u << 3 | 1u << 13) << 2;
    QTest::newRow("23 bit 13") << 23 << (1u << 13) << 3;
    QTest::newRow("25 plain") << 25 << 0u << 4;
    QTest::newRow("47") << 47 << 0u << 5;
    QTest::newRow("55") << 55 << 0u << 6;
    QTest::newRow("56") << 56 << 0u << 7;
    QTest::newRow("57") << 57 << 0u << 8;
    QTest::newRow("50") << 50 << 0u << 9;
    QTest::newRow("40 is family 11") << 40 << 0u << 11;
    QTest::newRow("59") << 59 << 0u << 10;
    // Code 58 lies between two known codes but has no picture. It must give 0, which leaves the
    // style sheet empty.
    QTest::newRow("outside the table") << 58 << 0u << 0;
}

void TestCamLabel::familyPicture()
{
    QFETCH(int, code);
    QFETCH(uint, options);
    QFETCH(int, picture);
    CameraDescriptor d = makeCamera(1);
    d.modelCode = uint32_t(code);
    d.optionBits = options;
    QCOMPARE(CamLabel::familyPicture(d), picture);
    CamLabel tile(&d, false);
    const QString style = tile.findChild<QWidget*>("family")->styleSheet();
    if (picture == 0)
        QVERIFY(style.isEmpty());
    else
        QVERIFY(style.contains(CamLabel::familyImageName(picture) + ".png"));
}

void TestCamLabel::unreachableCameraHidesItsButtons()
{
    const CameraDescriptor d = makeCamera(1, 0);
    CamLabel tile(&d, true);
    // The tile is not shown in this test, so isVisible would be false for all its children;
    // isHidden tells which ones the tile hid itself.
    QVERIFY(tile.findChild<QWidget*>("info")->isHidden());
    QVERIFY(tile.findChild<QWidget*>("reset")->isHidden());
    QVERIFY(tile.findChild<QWidget*>("3d")->isHidden());
}

void TestCamLabel::withoutSsdThereIsNoErase()
{
    CameraDescriptor d = makeCamera(1);
    CamLabel plain(&d, false);
    QVERIFY(plain.findChild<QWidget*>("erase")->isHidden());
    QVERIFY(!plain.isEraseChecked());
    // This tile has no "3d" button at all, so the query has to cope with a missing child and
    // answer false.
    QVERIFY(!plain.is3DChecked());
    QVERIFY(!plain.findChild<QWidget*>("3d"));
    // The SSD size is spread over two words. A value in the upper one alone is enough to show the
    // erase button, and checksAndUnchecks does the same with the lower one.
    d.ssdSizeHigh = 1;
    CamLabel withSsd(&d, false);
    QVERIFY(!withSsd.findChild<QWidget*>("erase")->isHidden());
}

void TestCamLabel::checksAndUnchecks()
{
    CameraDescriptor d = makeCamera(1);
    d.ssdSizeLow = 1;
    CamLabel tile(&d, true);
    for (const char* name : {"reset", "erase", "3d"})
        tile.findChild<QPushButton*>(name)->click();
    QVERIFY(tile.isResetChecked() && tile.isEraseChecked() && tile.is3DChecked());
    tile.uncheckButtons();
    QVERIFY(!tile.isResetChecked() && !tile.isEraseChecked() && !tile.is3DChecked());
}

void TestCamLabel::clicksAreForwarded()
{
    const CameraDescriptor d = makeCamera(1);
    CamLabel tile(&d, false);
    QSignalSpy clicked(&tile, &CamLabel::clicked);
    QSignalSpy info(&tile, &CamLabel::infoClicked);
    tile.findChild<QPushButton*>("family")->click();
    // The card is a label and has no click method, so a mouse event is sent to it; it has to raise
    // the same signal as the picture.
    QTest::mouseClick(tile.findChild<QWidget*>("card"), Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
    tile.findChild<QPushButton*>("info")->click();
    QCOMPARE(info.count(), 1);
    // The info button has a signal of its own and must not also count as a click on the tile.
    QCOMPARE(clicked.count(), 2);
}

QTEST_MAIN(TestCamLabel)
#include "tst_CamLabel.moc"
