/*
 * Checks the camera information table against a simulated camera: the texts of its rows, which
 * cells can be edited, and what is written back on leaving. OpenCamera starts a simulation, lists
 * its cameras and opens the first; the test then hands the dialog a pointer to a copy of the
 * descriptor. OnBack takes over the edited name and address into that copy, while after reject
 * nothing counts as changed. The segment text needs neither camera nor dialog and is checked on
 * its own with fixed figures.
 */
#include "CamDevice.h"
#include "CamInfoDlg.h"
#include "MessageDlg.h"
#include "QTNApplication.h"
#include "RecordedSegment.h"
#include "Utilities.h"

#include "../fenwarp/SimSession.h"

#include <QTableWidget>
#include <QtTest>

namespace {

// The descriptor of simulated camera 1, opened as the program opens it.
struct OpenCamera
{
    // The text holds simulation settings in ini form, as hostBufferCameraHidesItsAddress() passes
    // them. Without an argument the first camera is the colour camera whose name and address the
    // other tests expect.
    explicit OpenCamera(const QByteArray& ini = QByteArray()) : sim(ini)
    {
        CameraDescriptor table[16];
        // Goes in as the capacity of the table and is tested again after the call, so that
        // table[0] is read only if a camera was found.
        uint32_t count = 16;
        if (CamHandle::enumerate(table, count, 0xFFFF) == 0 && count > 0) {
            record = table[0];
            opened = camera.open(record) == 0;
        }
    }
    // The body runs before the members are destroyed, so the camera is closed while the simulation
    // still exists. Members are destroyed in reverse order, so sim must stay declared before
    // camera.
    ~OpenCamera() { camera.close(); }

    SimSession sim;
    CamDevice camera;
    CameraDescriptor record;
    bool opened = false;
};

QString cell(CamInfoDlg& dlg, int row)
{
    // Column 0 holds the captions of the rows, column 1 their values.
    return dlg.table()->item(row, 1)->text();
}

bool editable(CamInfoDlg& dlg, int row)
{
    return dlg.table()->item(row, 1)->flags() & Qt::ItemIsEditable;
}

} // namespace

class TestCamInfoDlg : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void textsOfASimulatedCamera();
    void hostBufferCameraHidesItsAddress();
    void edits_data();
    void edits();
    void segmentText_data();
    void segmentText();
};

void TestCamInfoDlg::cleanup()
{
    MessageDlg::setAnswerer(nullptr);
}

void TestCamInfoDlg::textsOfASimulatedCamera()
{
    OpenCamera cam;
    QVERIFY(cam.opened);
    CameraDescriptor record = cam.camera.descriptor();
    // With true the address is locked and the name stays open to edits; edits() passes false and
    // can change both.
    CamInfoDlg dlg(&record, true);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Camera info"));
    QCOMPARE(dlg.table()->rowCount(), 10);
    QCOMPARE(dlg.table()->item(CamInfoDlg::FirmwareRow, 0)->text(),
             QStringLiteral("Firmware Versions"));
    QCOMPARE(dlg.table()->rowHeight(3), 32);
    QCOMPARE(cell(dlg, CamInfoDlg::NameRow), QStringLiteral("KXV Colour A"));
    QCOMPARE(cell(dlg, CamInfoDlg::AddressRow), QStringLiteral("192.168.0.100"));
    QCOMPARE(cell(dlg, CamInfoDlg::MaskRow), QStringLiteral("255.255.255.0"));
    QCOMPARE(cell(dlg, CamInfoDlg::ModelRow), cam.camera.formatModelName(true));
    QVERIFY(!cell(dlg, CamInfoDlg::ModelRow).isEmpty());
    QCOMPARE(cell(dlg, CamInfoDlg::SerialRow), cam.camera.serialText());
    QCOMPARE(cell(dlg, CamInfoDlg::ColorRow), QStringLiteral("Yes"));
    QCOMPARE(cell(dlg, CamInfoDlg::MacRow), macAddressText(record.macLow, record.macHigh));
    QCOMPARE(cell(dlg, CamInfoDlg::MemoryRow), QStringLiteral("8.00 GB"));
    QCOMPARE(cell(dlg, CamInfoDlg::SsdRow), QStringLiteral("N/A"));
    // An open camera keeps its address; its name may change.
    QVERIFY(editable(dlg, CamInfoDlg::NameRow));
    QVERIFY(!editable(dlg, CamInfoDlg::AddressRow));
    QVERIFY(!editable(dlg, CamInfoDlg::SerialRow));

    dlg.resize(400, 400);
    dlg.show();
    // Read after show(), when the layout has given the table its width; each resize moves this
    // column to half of that width less one pixel.
    QCOMPARE(dlg.table()->columnWidth(0), dlg.table()->width() / 2 - 1);
}

void TestCamInfoDlg::hostBufferCameraHidesItsAddress()
{
    // This model keeps its images in the computer's memory and shows no network data. Its address
    // stays locked even with false as the second argument, and 2048 MB of SSD reads as 2.00 GB.
    OpenCamera cam("[Camera1]\nModel=50\nColor=0\nSsdMB=2048\n");
    CameraDescriptor record = cam.record;
    CamInfoDlg dlg(&record, false);
    for (int row : {CamInfoDlg::AddressRow, CamInfoDlg::MaskRow, CamInfoDlg::MacRow})
        QCOMPARE(cell(dlg, row), QStringLiteral("N/A"));
    QVERIFY(!editable(dlg, CamInfoDlg::AddressRow));
    QCOMPARE(cell(dlg, CamInfoDlg::MemoryRow), QStringLiteral("Computer DDR"));
    QCOMPARE(cell(dlg, CamInfoDlg::SsdRow), QStringLiteral("2.00 GB"));
    QCOMPARE(cell(dlg, CamInfoDlg::ColorRow), QStringLiteral("No"));
    dlg.reject();
    QVERIFY(!dlg.isAddressChanged());
    QVERIFY(!dlg.isNameChanged());
    // The dialog was given the copy, so cam.record still holds the original address to compare
    // with.
    QCOMPARE(record.ipv4, cam.record.ipv4);
}

void TestCamInfoDlg::edits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("nameChanged");
    QTest::addColumn<bool>("addressChanged");
    QTest::addColumn<QByteArray>("storedName");
    QTest::addColumn<QString>("storedAddress");
    QTest::addColumn<int>("messages");
    QTest::newRow("nothing changed")
        << "KXV Colour A"
        << "192.168.0.100" << false << false << QByteArray("KXV Colour A") << "192.168.0.100" << 0;
    // Names are compared without regard to case, so a new capitalisation is no change and the
    // stored spelling stays.
    QTest::newRow("case only") << "kxv colour a"
                               << "192.168.0.100" << false << false << QByteArray("KXV Colour A")
                               << "192.168.0.100" << 0;
    QTest::newRow("new name and address")
        << "Left"
        << "10.1.2.3" << true << true << QByteArray("Left") << "10.1.2.3" << 0;
    // Of the 200 characters 127 are kept, and the name still counts as changed.
    QTest::newRow("long name cut to the field")
        << QString(200, QLatin1Char('n')) << "192.168.0.100" << true << false
        << QByteArray(127, 'n') << "192.168.0.100" << 0;
    // A refused address shows one message and leaves the old number in place, yet the dialog still
    // closes with result 1.
    QTest::newRow("address that does not parse is refused")
        << "KXV Colour A"
        << "192.168.1.300" << false << false << QByteArray("KXV Colour A") << "192.168.0.100" << 1;
}

void TestCamInfoDlg::edits()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(bool, nameChanged);
    QFETCH(bool, addressChanged);
    QFETCH(QByteArray, storedName);
    QFETCH(QString, storedAddress);
    QFETCH(int, messages);
    OpenCamera cam;
    CameraDescriptor record = cam.record;
    int shown = 0;
    // Counts the message and answers with its default button, so OnBack() can run to its end
    // without a user.
    MessageDlg::setAnswerer([&](const MessageRequest& r) {
        ++shown;
        return int(r.defaultButton);
    });
    CamInfoDlg dlg(&record, false);
    QVERIFY(editable(dlg, CamInfoDlg::AddressRow));
    dlg.table()->item(CamInfoDlg::NameRow, 1)->setText(name);
    dlg.table()->item(CamInfoDlg::AddressRow, 1)->setText(address);
    dlg.OnBack();
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(dlg.isNameChanged(), nameChanged);
    QCOMPARE(dlg.isAddressChanged(), addressChanged);
    QCOMPARE(record.nameBytes(), storedName);
    QCOMPARE(ipv4Text(record.ipv4), storedAddress);
    QCOMPARE(shown, messages);
}

void TestCamInfoDlg::segmentText_data()
{
    QTest::addColumn<int>("fps");
    QTest::addColumn<bool>("angle");
    QTest::addColumn<QString>("text");
    // 1000 images at 500 fps last 1000 / 500 = 2 s, and the 100 before the trigger last 0.2 s.
    QTest::newRow("microseconds")
        << 500 << false
        << "Segment 3 \nTime: 2 s (1000 images) \nPre-Trigger: 0.2 s (100 images) \n"
           "Resolution: 1280x720 - 12 bit \n500 fps - 1000 us ";
    // At 500 fps a frame period is 2000 us. An exposure of 1000 us is half of it, so the angle is
    // 360 x 0.5 = 180 degrees.
    QTest::newRow("shutter angle")
        << 500 << true
        << "Segment 3 \nTime: 2 s (1000 images) \nPre-Trigger: 0.2 s (100 images) \n"
           "Resolution: 1280x720 - 12 bit \n500 fps - 180\u00BA ";
    // With no frame rate there is no period to divide by: both times read 0, and the exposure
    // falls back to microseconds although the angle was asked for.
    QTest::newRow("no frame rate")
        << 0 << true
        << "Segment 3 \nTime: 0 s (1000 images) \nPre-Trigger: 0 s (100 images) \n"
           "Resolution: 1280x720 - 12 bit \n0 fps - 1000 us ";
}

void TestCamInfoDlg::segmentText()
{
    QFETCH(int, fps);
    QFETCH(bool, angle);
    QFETCH(QString, text);
    SegmentInfo info;
    info.frames = 1000;
    info.preTrigger = 100;
    info.fps = uint32_t(fps);
    info.exposureUs = 1000;
    info.width = 1280;
    info.height = 720;
    info.bitsPerPixel = 12;
    // The segment index counts from 0, so 2 is shown as Segment 3.
    QCOMPARE(CamInfoDlg::segmentText(2, info, angle), text);
}

int main(int argc, char** argv)
{
    QTNApplication app(argc, argv);
    TestCamInfoDlg test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_CamInfoDlg.moc"
