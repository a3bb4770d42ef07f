// The camera manager: enumeration filter and order, opening one camera or a
// pair, configuration and the fan-out of operations, against the simulated SDK.

#include "QKXVCameraMgr.h"

#include "CameraLayoutFile.h"
#include "LutSet.h"
#include "LutTableFile.h"

#include "../fenwarp/SimSession.h"

#include <QtTest>

namespace {

// Cameras the enumeration filter keeps and drops. Off-subnet cameras carry
// no valid address, so the firmware minimums decide for them.
const QByteArray kMixed = "[Camera1]\nModel=27\nName=zeta\nSerial=11\n"
                          "[Camera2]\nModel=9\nSubModel=0\nFirmware=88\nFirmware2=200\n"
                          "Interface=9\nName=old\nIp=10.0.0.2\nHostIp=192.168.0.1\n"
                          "[Camera3]\nModel=46\nInterface=6\nName=Alpha\nSerial=13\n"
                          "[Camera4]\nModel=43\nOptions=0x200000\nName=hidden\n"
                          "[Camera5]\nModel=3\nName=unknown\nIp=10.0.0.5\nHostIp=192.168.0.1\n"
                          "[Camera6]\nModel=30\nInterface=4\nName=beta\nSerial=16\n"
                          "[Camera7]\nModel=27\nName=Beta\nSerial=17\n"
                          "[Camera8]\nModel=27\nName=Be\nSerial=18\n";

// Reads the list through descriptorCount() and descriptor(), so one comparison with an expected
// list checks the filter, the order and the count together.
QStringList names(QKXVCameraMgr& mgr)
{
    QStringList list;
    for (int i = 0; i < mgr.descriptorCount(); ++i)
        list << QString::fromLatin1(mgr.descriptor(i)->nameBytes());
    return list;
}

CameraDescriptor offSubnet(uint32_t model, uint32_t sub = 0, uint32_t fw1 = 0, uint32_t fw2 = 0)
{
    CameraDescriptor d;
    d.modelCode = model;
    d.subModel = sub;
    d.firmware1 = fw1;
    d.firmware2 = fw2;
    d.interfaceType = 1;
    // Addresses are held with the first octet in the high byte: 0x0A000005 is 10.0.0.5.
    d.ipv4 = 0x0A000005;
    d.mask = 0xFFFFFF00;
    d.hostIpv4 = 0xC0A80001;
    d.hostMask = 0xFFFFFF00;
    return d;
}

} // namespace

// QTest keeps column values in QVariants, so a descriptor used as a column type must be known to
// the meta-type system. The macro has to stand outside any namespace and before the first
// addColumn<CameraDescriptor>().
Q_DECLARE_METATYPE(CameraDescriptor)

class TestQKXVCameraMgr : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs the private slots in the order declared here. A slot ending in _data is not a
    // test: it fills the table for the slot of the same name, which then runs once for each row.
    void interfaceMask_data();
    void interfaceMask();
    void supportedModels_data();
    void supportedModels();
    void enumerationFiltersAndSorts_data();
    void enumerationFiltersAndSorts();
    void nameOrder_data();
    void nameOrder();
    void openPairAndFanOutBySelection_data();
    void openPairAndFanOutBySelection();
    void openFailureClosesEverything();
    void editedNameReachesTheCamera();
    void configureCopiesCameraA();
    void layoutBlockOutOfRangeRefused_data();
    void layoutBlockOutOfRangeRefused();
    void displayFrameOfTheSelection();
    void pairComposedForTheThreeDView();
    void userCurveKeptBetweenRuns();
    void destroyedManagerClosesItsCameras();
};

// The filter is a set of bits, each opening its own group of interface bits. Filter 7 is the union
// of the three rows above it: 0x10 | 0xA0 | 0x300 = 0x3B0.
void TestQKXVCameraMgr::interfaceMask_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<uint>("mask");
    QTest::newRow("none") << 0 << 0u;
    QTest::newRow("network") << 1 << 0x10u;
    QTest::newRow("boards") << 2 << 0xA0u;
    QTest::newRow("usb") << 4 << 0x300u;
    QTest::newRow("default") << 7 << 0x3B0u;
}

void TestQKXVCameraMgr::interfaceMask()
{
    QFETCH(int, filter);
    QFETCH(uint, mask);
    // The function is static, so neither a manager nor a simulated session is needed. The cast
    // gives both sides of QCOMPARE the same type.
    QCOMPARE(QKXVCameraMgr::interfaceMaskForFilter(filter), uint32_t(mask));
}

// Rows either name a rule that keeps or drops a camera outright, or sit right at a firmware
// minimum, so that a limit shifted by one shows up.
void TestQKXVCameraMgr::supportedModels_data()
{
    QTest::addColumn<CameraDescriptor>("d");
    QTest::addColumn<bool>("kept");
    CameraDescriptor local = offSubnet(3);
    // Model 3 is not kept on an unreachable network address, as Camera5 in kMixed shows. Here
    // interface type 3 alone gets it through.
    local.interfaceType = 3;
    QTest::newRow("local interface keeps any model") << local << true;
    QTest::newRow("host-buffer model") << offSubnet(50) << true;
    QTest::newRow("model 43") << offSubnet(43) << true;
    CameraDescriptor hidden = offSubnet(43);
    // Bit 21 is 0x200000, the same option that drops Camera4 from the kMixed list. The row before
    // it shows that model 43 is kept without the bit.
    hidden.optionBits = 1u << 21;
    QTest::newRow("model 43 with option 21") << hidden << false;
    CameraDescriptor valid = offSubnet(3);
    valid.addressValid = 1;
    QTest::newRow("valid address keeps any model") << valid << true;
    CameraDescriptor sameNet = offSubnet(27);
    sameNet.ipv4 = 0xC0A80105;
    sameNet.mask = 0xFFFF0000;
    QTest::newRow("reachable only by another route") << sameNet << false;
    // This row and the next share the second number, 109, and differ only in the first, 88 against
    // 89, so the first number alone decides.
    QTest::newRow("model 9 firmware too old") << offSubnet(9, 0, 88, 109) << false;
    QTest::newRow("model 9 firmware just new enough") << offSubnet(9, 0, 89, 109) << true;
    // Both firmware numbers are 0 here, so the sub-model lifts the minimum that the two rows above
    // apply to sub-model 0.
    QTest::newRow("model 9 sub-model 2 any firmware") << offSubnet(9, 2) << true;
    // The first number, 102, is the same as in the kept row for model 11. The second, 124, is what
    // fails, so meeting one minimum is not enough.
    QTest::newRow("model 10 second revision too old") << offSubnet(10, 0, 102, 124) << false;
    QTest::newRow("model 11 new enough") << offSubnet(11, 0, 102, 125) << true;
    QTest::newRow("model 18 sub-model 3") << offSubnet(18, 3) << true;
    QTest::newRow("model 18 old") << offSubnet(18, 0, 112, 149) << false;
    QTest::newRow("model 20") << offSubnet(20, 0, 116, 153) << true;
    QTest::newRow("model 21 old") << offSubnet(21, 0, 120, 141) << false;
    QTest::newRow("model 22 always") << offSubnet(22) << true;
    QTest::newRow("model 23") << offSubnet(23) << true;
    QTest::newRow("model 26 unknown") << offSubnet(26) << false;
    QTest::newRow("model 56") << offSubnet(56) << true;
    QTest::newRow("model 57 unknown") << offSubnet(57) << false;
    QTest::newRow("model 59") << offSubnet(59) << true;
}

void TestQKXVCameraMgr::supportedModels()
{
    QFETCH(CameraDescriptor, d);
    QFETCH(bool, kept);
    QCOMPARE(QKXVCameraMgr::isSupported(d), kept);
}

// Of the eight cameras in kMixed five are kept. Camera2 falls to its firmware number 88, Camera4
// to option bit 21 and Camera5 to its unreachable model 3. The value 0xFFFF in the filter column
// is a marker: the test passes it on as the whole mask instead of converting it.
void TestQKXVCameraMgr::enumerationFiltersAndSorts_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("sortFlag");
    QTest::addColumn<QStringList>("expected");
    // Byte order: capitals first, a shorter prefix before the longer name.
    QTest::newRow("every interface, sorted")
        << 0xFFFF << 0 << QStringList{"Alpha", "Be", "Beta", "beta", "zeta"};
    // With sort flag -1 the cameras stay in the order of the ini sections, which differs from the
    // sorted list in the row above.
    QTest::newRow("every interface, SDK order")
        << 0xFFFF << -1 << QStringList{"zeta", "Alpha", "beta", "Beta", "Be"};
    // Only the sections without an Interface line remain: zeta, Beta and Be, sorted by bytes.
    // Alpha on interface 6 and beta on interface 4 are outside mask 0x10.
    QTest::newRow("network only") << 1 << 0 << QStringList{"Be", "Beta", "zeta"};
    QTest::newRow("nothing asked, nothing listed") << 0 << 0 << QStringList{};
}

void TestQKXVCameraMgr::enumerationFiltersAndSorts()
{
    QFETCH(int, filter);
    QFETCH(int, sortFlag);
    QFETCH(QStringList, expected);
    // The session is declared before the manager, so it is destroyed after it. The manager can
    // then still reach the simulated SDK while it shuts down. The other tests keep this order too.
    SimSession sim(kMixed);
    QKXVCameraMgr mgr;
    const uint32_t mask =
        filter == 0xFFFF ? 0xFFFFu : QKXVCameraMgr::interfaceMaskForFilter(filter);
    QCOMPARE(mgr.enumerateCameras(mask, sortFlag), expected.size());
    QCOMPARE(names(mgr), expected);
    // The first index past the end gives null, not the last camera. In the empty row this is index
    // 0.
    QCOMPARE(mgr.descriptor(expected.size()), nullptr);
    QCOMPARE(mgr.descriptor(-1), nullptr);
}

// The order is a strict "less than" over bytes: 'Z' (0x5A) comes before 'a' (0x61), and equal
// names give false, as a sort needs from its comparison.
void TestQKXVCameraMgr::nameOrder_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("less");
    QTest::newRow("capitals first") << QByteArray("Zed") << QByteArray("abc") << true;
    QTest::newRow("shorter prefix first") << QByteArray("Cam") << QByteArray("Cam A") << true;
    QTest::newRow("equal names") << QByteArray("Cam") << QByteArray("Cam") << false;
    // 0xE9 is 233 and sorts after 'z' (122). Compared as signed char it would be -23 and come
    // first.
    QTest::newRow("bytes are unsigned") << QByteArray("\xE9t\xE9") << QByteArray("zz") << false;
    // Names that fill the field without a terminator: compared within it,
    // the bytes after it (the firmware word) never count.
    QTest::newRow("unterminated, differing in the last byte")
        << QByteArray(127, 'x') + 'a' << QByteArray(128, 'x') << true;
    QTest::newRow("unterminated against its own prefix")
        << QByteArray(127, 'x') << QByteArray(128, 'x') << true;
}

void TestQKXVCameraMgr::nameOrder()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, less);
    CameraDescriptor a, b;
    // Only the name's own bytes are copied, without a terminator. Shorter names therefore end at
    // what a default descriptor holds after them, and the 128-byte names run right up to the next
    // field.
    memcpy(a.name, first.constData(), size_t(first.size()));
    memcpy(b.name, second.constData(), size_t(second.size()));
    a.firmware2 = 0x01010101; // right after the name: must not be read as part of it
    b.firmware2 = 0xFFFFFFFF;
    QCOMPARE(QKXVCameraMgr::nameLess(a, b), less);
}

// Selection 0 or 1 means one camera, 2 means both. Index -1 stands for "the selected camera" and
// must give a single one, so for a pair it resolves to camera A.
void TestQKXVCameraMgr::openPairAndFanOutBySelection_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("reachesA");
    QTest::addColumn<bool>("reachesB");
    QTest::addColumn<int>("selectedIndex");
    QTest::newRow("camera A") << 0 << true << false << 0;
    QTest::newRow("camera B") << 1 << false << true << 1;
    QTest::newRow("both, A answers for the pair") << 2 << true << true << 0;
}

void TestQKXVCameraMgr::openPairAndFanOutBySelection()
{
    QFETCH(int, selection);
    QFETCH(bool, reachesA);
    QFETCH(bool, reachesB);
    QFETCH(int, selectedIndex);
    SimSession sim; // the built-in colour and mono pair
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    QCOMPARE(mgr.openCameraPair(0, 1), 0);
    QCOMPARE(mgr.cameraCount(), 2);
    CamDevice* a = mgr.camera(0);
    CamDevice* b = mgr.camera(1);
    QVERIFY(a && b && a != b);
    QCOMPARE(a->serialNumber(), mgr.descriptor(0)->serial);
    // Each camera has a curve set of its own; a shared one would let an edit for camera B change
    // camera A.
    QVERIFY(mgr.lutSet(0) && mgr.lutSet(1) && mgr.lutSet(0) != mgr.lutSet(1));
    QCOMPARE(mgr.camera(2), nullptr);

    mgr.setSelection(selection);
    QCOMPARE(mgr.camera(-1), mgr.camera(selectedIndex));
    QCOMPARE(mgr.lutSet(-1), mgr.lutSet(selectedIndex));

    const uint32_t beforeA = a->parameter(ZQP_TRIGIN_DEB);
    const uint32_t beforeB = b->parameter(ZQP_TRIGIN_DEB);
    // The value lies above both current ones, so a camera that was reached can be told from one
    // that was not. With 2 and 5 before, for example, it is 8.
    const uint32_t value = std::max(beforeA, beforeB) + 3;
    mgr.setParameter(ZQP_TRIGIN_DEB, value);
    QCOMPARE(a->parameter(ZQP_TRIGIN_DEB), reachesA ? value : beforeA);
    QCOMPARE(b->parameter(ZQP_TRIGIN_DEB), reachesB ? value : beforeB);

    // This call goes past the selection. The value is raised by one more, so a camera already
    // changed by the previous call has to change again.
    mgr.setParameterAll(ZQP_TRIGIN_DEB, value + 1);
    QCOMPARE(a->parameter(ZQP_TRIGIN_DEB), value + 1);
    QCOMPARE(b->parameter(ZQP_TRIGIN_DEB), value + 1);

    mgr.saveSelection();
    mgr.setSelection(1);
    mgr.restoreSelection();
    // A saved selection of 2 comes back as 0, so restoring never brings back the pair; 0 and 1
    // come back as they were.
    QCOMPARE(mgr.selection(), selection == 2 ? 0 : selection);

    mgr.closeCameras();
    QCOMPARE(mgr.cameraCount(), 0);
    QCOMPARE(mgr.camera(0), nullptr);
    QCOMPARE(mgr.selection(), 0);
    QCOMPARE(mgr.syncMode(), 0);
    // Closing resets the selection and sync mode but keeps the list, so cameras can be opened
    // again by index without a new enumeration.
    QCOMPARE(mgr.descriptorCount(), 2); // the enumerated list stays
}

void TestQKXVCameraMgr::openFailureClosesEverything()
{
    SimSession sim(
        "[Camera1]\nModel=27\nName=a\n[Camera2]\nModel=27\nName=b\nOpenFailure=0x100A\n");
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    // Camera "a" opens first and "b" then fails. The error of "b" is returned and "a" is closed
    // again, so a caller finds either two cameras or none.
    QCOMPARE(mgr.openCameraPair(0, 1), int(ZQ_ERR_OPEN));
    QCOMPARE(mgr.cameraCount(), 0);
    QCOMPARE(mgr.camera(0), nullptr);
    // An index past the list names no camera: refused, nothing left open.
    QVERIFY(mgr.openCameraPair(0, 5) != 0);
    QCOMPARE(mgr.cameraCount(), 0);
    // Camera A alone still opens.
    QCOMPARE(mgr.openCamera(0), 0);
    QCOMPARE(mgr.cameraCount(), 1);
    // setSelection() takes an index whose camera is not open, so callers of camera(-1) must be
    // ready for null.
    mgr.setSelection(1); // names a camera that is not open
    QCOMPARE(mgr.camera(-1), nullptr);
    mgr.setParameter(ZQP_TRIGIN_DEB, 9); // reaches nothing, harms nothing
    mgr.closeCameras();
}

void TestQKXVCameraMgr::editedNameReachesTheCamera()
{
    SimSession sim;
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    // qstrncpy ends the text with a zero even when it has to cut it, so the name field stays
    // terminated.
    qstrncpy(mgr.descriptor(1)->name, "Edited B", CameraDescriptor::kNameBytes);
    // The flag marks entry 1 as edited and is set before the camera is opened, because the name is
    // expected on the camera straight after openCamera().
    mgr.setDescriptorFlag(1, 1);
    mgr.setDescriptorFlag(40, 1); // beyond the flags: ignored
    QCOMPARE(mgr.openCamera(1), 0);
    char text[kZqInfoTextBytes] = {};
    // List entry 1 is camera 0 here: camera() counts the opened cameras, not the places in the
    // enumerated list.
    QCOMPARE(mgr.camera(0)->infoText(ZQI_CAMERA_NAME, text), 0);
    QCOMPARE(QByteArray(text), QByteArray("Edited B"));
    mgr.closeCameras();
}

void TestQKXVCameraMgr::configureCopiesCameraA()
{
    SimSession sim;
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    QCOMPARE(mgr.openCameraPair(0, 1), 0);
    CamDevice* a = mgr.camera(0);
    CamDevice* b = mgr.camera(1);
    // Only camera A is given values, so what camera B holds afterwards must have come from camera
    // A. The length 12 is chosen below the limit of 30.
    a->setParameter(ZQP_FRAMES, 12);
    a->setParameter(ZQP_PRE_TRIG, 4);
    QCOMPARE(a->refreshSettings(), 0);
    // configureCameras() answers 1 for success, unlike the open and refresh calls, which answer 0.
    QCOMPARE(mgr.configureCameras(false, false, true, 0, 0, 1, 1280, 720, QString()), 1);
    // A record length below 30 is raised, and camera B follows camera A.
    QCOMPARE(a->parameter(ZQP_FRAMES), 30u);
    QCOMPARE(b->parameter(ZQP_FRAMES), 30u);
    // Camera B is compared with camera A and not with 4, since only the agreement of the two is
    // promised here.
    QCOMPARE(b->parameter(ZQP_PRE_TRIG), a->parameter(ZQP_PRE_TRIG));
    QCOMPARE(b->parameter(ZQP_IMG_ZOOM), a->parameter(ZQP_IMG_ZOOM));
    QCOMPARE(a->parameter(ZQP_REC_MODE), 1u);
    QCOMPARE(mgr.currentFrameRate(), a->frameRate());
    QCOMPARE(mgr.previousFrameRate(), mgr.currentFrameRate());
    uint32_t w = 0, h = 0, depth = 0;
    a->imageSize(w, h, &depth);
    // The composer takes camera A's image size and depth during configuration, before any picture
    // is composed.
    QCOMPARE(mgr.composer().width(), int(w));
    QCOMPARE(mgr.composer().height(), int(h));
    QCOMPARE(mgr.composer().depth(), int(depth));
    // Neither camera streams to an SSD: no rate change crosses a stream rate.
    mgr.setFrameRate(mgr.currentFrameRate() / 2);
    QVERIFY(!mgr.frameRateCrossesSsdRate());
    QVERIFY(mgr.allFirstUseConfigured());
    QCOMPARE(mgr.connectedCount(), 2);
    QCOMPARE(mgr.cameraByIp(b->ipAddress()), b);
    QCOMPARE(mgr.cameraByIp(0x01020304), nullptr);
    mgr.closeCameras();
}

// A layout file is outside input: a block with a value outside what the
// camera reports it takes is damaged and refused whole (the camera keeps its
// settings), and a block saved from another model is not applied at all.
void TestQKXVCameraMgr::layoutBlockOutOfRangeRefused_data()
{
    // The first five rows each damage one parameter and must raise layoutRefused(). QTest checks
    // the type of each value against its column, hence the uint32_t casts.
    QTest::addColumn<uint32_t>("id");
    QTest::addColumn<uint32_t>("stored");
    QTest::addColumn<bool>("otherModel");
    QTest::newRow("trigger input") << uint32_t(ZQP_TRIGIN_CFG) << 77u << false;
    QTest::newRow("saturation") << uint32_t(ZQP_SATURATION) << 9999u << false;
    QTest::newRow("paint gain") << uint32_t(ZQP_PAINT_GAIN_R) << 0xFFFFFFFFu << false;
    QTest::newRow("record length") << uint32_t(ZQP_FRAMES) << 0x7FFFFFFFu << false;
    QTest::newRow("frame period") << uint32_t(ZQP_PERIOD) << 0xFFFFFFF0u << false;
    // Here the block is passed over because of the model, which is not damage: the value is not
    // applied, yet layoutRefused() stays false.
    QTest::newRow("another model's block") << uint32_t(ZQP_SATURATION) << 15u << true;
}

void TestQKXVCameraMgr::layoutBlockOutOfRangeRefused()
{
    QFETCH(uint32_t, id);
    QFETCH(uint32_t, stored);
    QFETCH(bool, otherModel);
    // The camera has colour and paint switched on, since the rows also store saturation and paint
    // gain values.
    SimSession sim("[Camera1]\nModel=27\nColor=1\nPaint=1\nSerial=11\n");
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 1);
    QCOMPARE(mgr.openCamera(0), 0);
    CamDevice* a = mgr.camera(0);
    const uint32_t before = a->parameter(id);
    // Both blocks are copies. The bad value is written into the live block, copied out as
    // "damaged", and the live block is then put back from "own". The camera so starts
    // configuration with good settings, and only the file carries the bad value.
    const SettingsBlock own = a->settingsBlock();
    a->setParameter(id, stored);
    const SettingsBlock damaged = a->settingsBlock();
    a->settingsBlock() = own;
    CameraDescriptor saved = a->descriptor();
    if (otherModel)
        saved.modelCode = 30;
    const QString path = QDir(sim.dir.path()).filePath("damaged.cfgfile");
    const int header[4] = {0, 0, 0, 0};
    QCOMPARE(writeLayoutFile(path, 1, header, &saved, reinterpret_cast<const uint8_t*>(&damaged)), 0);

    // Configuration still succeeds when the block is refused: a bad file costs its settings, not
    // the session.
    QCOMPARE(mgr.configureCameras(false, false, true, 0, 0, 1, 1280, 720, path), 1);
    QCOMPARE(a->parameter(id), before);
    QCOMPARE(mgr.layoutRefused(), !otherModel);
    // What the camera runs with, not only the host's copy.
    QCOMPARE(a->readSettings(), 0);
    QCOMPARE(a->parameter(id), before);
    // These two relations between settings must hold after a refusal as well: exposure within its
    // maximum, and pre-trigger no longer than the recording.
    QVERIFY(a->parameter(ZQP_EXPOSURE) <= a->parameter(ZQP_EXPOSURE_MAX));
    QVERIFY(a->parameter(ZQP_PRE_TRIG) <= a->parameter(ZQP_FRAMES));
    mgr.closeCameras();
}

void TestQKXVCameraMgr::displayFrameOfTheSelection()
{
    SimSession sim;
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    QCOMPARE(mgr.openCameraPair(0, 1), 0);
    QCOMPARE(mgr.configureCameras(false, false, true, 0, 0, 1, 1280, 720, QString()), 1);
    // Camera B alone: its own display bytes, grey pixels as three equal bytes.
    mgr.setSelection(1);
    QCOMPARE(mgr.grabImage(false, 1000), 0);
    mgr.displayFrame(true);
    // With one camera selected the manager hands out that camera's own buffer, not a copy of it.
    QCOMPARE(mgr.displayBuffer(), mgr.camera(1)->displayBuffer());
    uint32_t w = 0, h = 0;
    mgr.displaySize(w, h);
    QVERIFY(w > 0 && h > 0);
    // Three bytes per pixel: this is column 20 of row 5. At a width of 256 the offset would be 3 *
    // (1280 + 20) = 3900.
    const uint8_t* px = mgr.displayBuffer() + 3 * (w * 5 + 20);
    QVERIFY(px[0] == px[1] && px[1] == px[2]);
    // Both: the composer's buffer, in the composer's size; the two cameras
    // differ in size here, so the pair shows a blank picture instead of
    // reading past the smaller frame.
    mgr.setSelection(2);
    // The buffer follows the selection at once, before displayFrame() has filled it again, so a
    // pointer fetched earlier belongs to the old selection.
    QCOMPARE(mgr.displayBuffer(), mgr.composer().display());
    mgr.displayFrame(true);
    mgr.closeCameras();
}

void TestQKXVCameraMgr::pairComposedForTheThreeDView()
{
    // Two mono 8-bit cameras of one size, told apart by their serials.
    const QByteArray camera = "Model=27\nColor=0\nWidth=256\nHeight=64\nDepth=8\nMaxFps=100000\n";
    // The names "a" and "b" fix the sorted order, so serial 701 becomes camera A and 702 camera B.
    SimSession sim("[Camera1]\nName=a\nSerial=701\n" + camera + "[Camera2]\nName=b\nSerial=702\n" +
                   camera);
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    QCOMPARE(mgr.openCameraPair(0, 1), 0);
    QCOMPARE(mgr.configureCameras(false, false, true, 0, 0, 1, 1280, 720, QString()), 1);
    mgr.setSelection(2);
    mgr.setComposerMode(0); // rows interleaved, A on even rows
    QCOMPARE(mgr.grabImage(false, 1000), 0);
    mgr.displayFrame(true);
    uint32_t w = 0, h = 0;
    mgr.displaySize(w, h);
    QCOMPARE(w, 256u);
    QCOMPARE(h, 64u);
    const uint8_t* out = mgr.displayBuffer();
    // One even and one odd row: row 2 must come from camera A and row 3 from camera B, each from
    // the same row number in its own frame. At 8 bits a raw pixel is one byte, so row * w is also
    // the byte offset. The step of 37 samples seven columns, 0 to 222.
    for (uint32_t row : {2u, 3u}) {
        const uint8_t* raw = mgr.camera(row % 2)->rawBuffer() + row * w;
        for (uint32_t x = 0; x < w; x += 37)
            QCOMPARE(out[3 * (row * w + x)], raw[x]);
    }
    // Guards the loop above: if both cameras delivered the same pixels, it could not tell which
    // one a row came from.
    QVERIFY(mgr.camera(0)->rawBuffer()[3 * w] != mgr.camera(1)->rawBuffer()[3 * w]);
    mgr.closeCameras();
}

void TestQKXVCameraMgr::userCurveKeptBetweenRuns()
{
    SimSession sim;
    QKXVCameraMgr mgr;
    QCOMPARE(mgr.enumerateCameras(0xFFFF, 0), 2);
    QCOMPARE(mgr.openCameraPair(0, 1), 0);
    QCOMPARE(mgr.configureCameras(false, false, true, 0, 0, 1, 1280, 720, QString()), 1);
    // The curve must differ from the built-in one, or the check after reopening could not tell a
    // loaded curve from a default.
    const uint32_t curve[LutSet::kWords] = {0, 20, 40, 60, 80, 100, 0, 35, 55, 70, 85, 100};
    memcpy(mgr.lutSet(1)->curve(LutSet::kUserSlot), curve, sizeof curve);
    // The state is saved before closing, because closeCameras() empties the camera slots.
    mgr.saveCameraState();
    mgr.closeCameras();
    QVERIFY(QFileInfo::exists(lutTableFilePath()));

    // Next run: camera B's curve comes back from the file, camera A keeps
    // the built-in one.
    QCOMPARE(mgr.openCameraPair(0, 1), 0);
    QCOMPARE(mgr.configureCameras(false, false, true, 0, 0, 1, 1280, 720, QString()), 1);
    QCOMPARE(memcmp(mgr.lutSet(1)->curve(LutSet::kUserSlot), curve, sizeof curve), 0);
    // A freshly constructed LutSet holds the built-in curves and serves as the reference for
    // camera A, whose curve nobody edited.
    LutSet builtIn;
    QCOMPARE(memcmp(mgr.lutSet(0)->curve(LutSet::kUserSlot), builtIn.curve(LutSet::kUserSlot),
                    sizeof curve),
             0);
    mgr.closeCameras();
}

void TestQKXVCameraMgr::destroyedManagerClosesItsCameras()
{
    // The SDK keeps pointers into the manager's callback contexts while a
    // camera is armed; a manager that goes must not leave it armed.
    SimSession sim;
    // Held by pointer so the test chooses the moment of destruction, while the session is still
    // there to be asked.
    auto mgr = std::make_unique<QKXVCameraMgr>();
    QCOMPARE(mgr->enumerateCameras(0xFFFF, 0), 2);
    QCOMPARE(mgr->openCamera(0), 0);
    // The handle is noted now because the camera object cannot be asked for it once the manager is
    // gone.
    const uint64_t handle = mgr->camera(0)->sdkHandle();
    mgr->startRecording([](void*) {}, 1, nullptr);
    uint32_t busy = 0, mode = 0;
    QCOMPARE(ZqGetStatus(handle, &busy, &mode, nullptr, nullptr, nullptr, nullptr), 0);
    QCOMPARE(mode, 3u);
    // No stopAll() or closeCameras() comes first: the destructor alone has to do both.
    mgr.reset();
    // The SDK no longer knows the handle, which proves that the camera was closed and not merely
    // stopped.
    QCOMPARE(ZqGetStatus(handle, &busy, &mode, nullptr, nullptr, nullptr, nullptr),
             int(ZQ_ERR_HANDLE));
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestQKXVCameraMgr)
#include "tst_QKXVCameraMgr.moc"
