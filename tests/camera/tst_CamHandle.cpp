// The thin SDK wrapper against the simulated SDK.

#include "CamHandle.h"

#include "../fenwarp/SimSession.h"

#include <QtTest>

namespace {

// The first camera opens normally; the second is set up to refuse with 0x100A, which
// failedOpenLeavesNoHandle expects back unchanged.
const QByteArray kCameras = "[Camera1]\nModel=30\nSerial=7\nName=First\n"
                            "[Camera2]\nModel=27\nColor=0\nSerial=8\nOpenFailure=0x100A\n";

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// Each test starts its own SimSession and drives a CamHandle against it. Calls that leave no mark
// on the handle are checked through the library trace: the trace is switched on before the handle
// is used, and the SDK function names in it are counted afterwards.
class TestCamHandle : public QObject
{
    Q_OBJECT
private slots:
    void openReadsSettingsAfterSuccess();
    void failedOpenLeavesNoHandle();
    void closingTwiceClosesOnce();
    void unknownParameterKeepsPreset();
    void nameItemIsText();
    void dataFolderCrossesWhole();
    void descriptorNameBounded();
    void recordsMatchSdk();
    void recordingThroughHandle();
    void refusedBlockLeavesTheCamerasCopy_data();
    void refusedBlockLeavesTheCamerasCopy();
};

void TestCamHandle::openReadsSettingsAfterSuccess()
{
    SimSession sim(kCameras);
    CamHandle cam;
    // Before opening, handle 0 and block size 0 mark the object as empty; a successful open fills
    // both.
    QCOMPARE(cam.sdkHandle(), uint64_t(0));
    QCOMPARE(cam.settingsBlock().size, 0u);
    QCOMPARE(cam.open(1), 0);
    QVERIFY(cam.sdkHandle() != 0);
    QCOMPARE(cam.settingsBlock().size, 1024u);
    QCOMPARE(cam.settingsBlock().roiWidth, 1280u); // read from the camera
    uint32_t v = 0;
    QCOMPARE(cam.getParameter(ZQP_MAX_WIDTH, v), 0);
    QCOMPARE(v, 1280u);
    // The frame size in the block must agree with what the camera answers when asked for the
    // parameter directly.
    QCOMPARE(cam.settingsBlock().frameBytes, [&] {
        uint32_t f = 0;
        cam.getParameter(ZQP_FRAME_SIZE, f);
        return f;
    }());
}

void TestCamHandle::failedOpenLeavesNoHandle()
{
    SimSession sim(kCameras);
    const QString trace = sim.path("trace.txt");
    QCOMPARE(CamHandle::setLibraryTrace(trace, 1), 0);
    {
        CamHandle cam;
        QCOMPARE(cam.open(2), 0x100A);
        QCOMPARE(cam.sdkHandle(), uint64_t(0));
        QCOMPARE(cam.settingsBlock().size, 0u); // nothing read
        QCOMPARE(cam.close(), 0);
    } // the destructor closes nothing either
    // A refused open causes neither a settings read nor a close, so neither name may occur in the
    // trace.
    QCOMPARE(readAll(trace).count("ZqClose"), 0);
    QCOMPARE(readAll(trace).count("ZqReadSettings"), 0);
}

void TestCamHandle::closingTwiceClosesOnce()
{
    SimSession sim(kCameras);
    const QString trace = sim.path("trace.txt");
    CamHandle::setLibraryTrace(trace, 1);
    {
        CamHandle cam;
        QCOMPARE(cam.open(1), 0);
        QCOMPARE(cam.close(), 0);
        QCOMPARE(cam.sdkHandle(), uint64_t(0));
        QCOMPARE(cam.close(), 0);
    }
    // The first close resets the handle to 0, which turns the second close and the destructor into
    // no-ops that still report success.
    QCOMPARE(readAll(trace).count("ZqClose"), 1);
    {
        CamHandle cam;
        QCOMPARE(cam.open(1), 0);
    } // the destructor closes an open handle
    // The trace runs on across both scopes, so this is one close from the first and one from the
    // destructor of the second.
    QCOMPARE(readAll(trace).count("ZqClose"), 2);
}

void TestCamHandle::unknownParameterKeepsPreset()
{
    SimSession sim(kCameras);
    CamHandle cam;
    QCOMPARE(cam.open(1), 0);
    uint32_t value = 0;
    // An unknown id returns an error and leaves the caller's variable at its preset, so callers
    // can rely on the value they put in beforehand.
    QVERIFY(cam.getParameter(4711, value) != 0);
    QCOMPARE(value, 0u);
    QVERIFY(cam.getParameterAttribute(4711, 1, value) != 0);
    QCOMPARE(value, 0u);
    QCOMPARE(cam.setParameter(ZQP_FRAMES, 77), 0);
    // setParameter changes the block in memory. The camera learns of it through commitSettings,
    // after which getParameter returns 77.
    QCOMPARE(cam.settingsBlock().frames, 77u); // the host copy only
    QCOMPARE(cam.commitSettings(), 0);
    QCOMPARE(cam.getParameter(ZQP_FRAMES, value), 0);
    QCOMPARE(value, 77u);
}

void TestCamHandle::nameItemIsText()
{
    SimSession sim(kCameras);
    CamHandle cam;
    QCOMPARE(cam.open(1), 0);
    char text[kZqInfoTextBytes];
    QCOMPARE(cam.infoText(ZQI_CAMERA_NAME, text), 0);
    QCOMPARE(QByteArray(text), QByteArray("First"));
    // Asked as numbers, the text still gets a buffer of its own.
    uint32_t first = 1, second = 1;
    // The request succeeds, but text is not handed over as numbers: both outputs change from 1 to
    // 0.
    QCOMPARE(cam.infoValue(ZQI_CAMERA_NAME, first, second), 0);
    QCOMPARE(first, 0u);
    QCOMPARE(second, 0u);
    QCOMPARE(cam.infoValue(ZQI_SENSOR_DEPTH, first, second), 0);
    QCOMPARE(first, 12u);
    // A long name is cut to what the descriptor can hold.
    QCOMPARE(cam.setInfoText(ZQI_CAMERA_NAME, QByteArray(300, 'k')), 0);
    // Of the 300 characters 127 remain, which together with the terminator fill a 128-byte name.
    QCOMPARE(cam.infoText(ZQI_CAMERA_NAME, text), 0);
    QCOMPARE(QByteArray(text), QByteArray(127, 'k'));
}

void TestCamHandle::dataFolderCrossesWhole()
{
    SimSession sim(kCameras);
    const QString trace = sim.path("trace.txt");
    CamHandle::setLibraryTrace(trace, 1);
    // These five characters take 15 bytes in UTF-8, so a length counted in characters or a
    // conversion through a local code page would damage the folder name. The trace must show the
    // whole path between its quotes.
    const QString folder = sim.path(QStringLiteral("録画データ"));
    QCOMPARE(CamHandle::setDataFolderOption(folder), 0);
    QVERIFY(readAll(trace).contains(QByteArray("folder=\"") + folder.toUtf8() + '"'));
    QCOMPARE(CamHandle::setLibraryOption(0, 99, 0, 0), int(ZQ_ERR_ARGUMENT));
}

void TestCamHandle::descriptorNameBounded()
{
    SimSession sim(kCameras);
    CameraDescriptor table[4];
    // The count goes in as the table's capacity and comes back as the number of cameras found.
    uint32_t count = 4;
    // The second camera is listed although it refuses to open, so enumeration does not depend on a
    // camera being openable.
    QCOMPARE(CamHandle::enumerate(table, count, ZQ_IF_NETWORK), 0);
    QCOMPARE(count, 2u);
    QCOMPARE(table[0].nameBytes(), QByteArray("First"));
    QCOMPARE(table[0].serial, 7u);
    QCOMPARE(table[0].modelCode, 30u);
    QCOMPARE(table[1].color, 0u);
    QVERIFY(table[0].memorySize() > 0);
    // A name that fills its field without an end stops at the field.
    memset(table[0].name, 'N', sizeof table[0].name);
    QCOMPARE(table[0].nameBytes(), QByteArray(128, 'N'));
}

void TestCamHandle::recordsMatchSdk()
{
    // These records are copied or cast to SDK structures byte for byte. A member added, removed or
    // resized shifts whatever follows it, and these sizes catch that.
    QCOMPARE(sizeof(SettingsBlock), size_t(1024));
    QCOMPARE(sizeof(CameraDescriptor), size_t(356));
    QCOMPARE(sizeof(StreamToDiskRequest), size_t(780));
    SettingsBlock block;
    block.setStartAddress(0x123456789ABCull);
    QCOMPARE(block.startAddress(), 0x123456789ABCull);
    uint32_t low;
    // The address is stored as two 32-bit halves, with the low one at offset 540: 0x123456789ABC
    // leaves 0x56789ABC there and 0x1234 for the high half.
    memcpy(&low, block.bytes() + 540, 4);
    QCOMPARE(low, 0x56789ABCu);
    ZqDescriptor sdk = {};
    sdk.twoCamera = 1;
    sdk.ssdSizeHigh = 2;
    CameraDescriptor descriptor;
    // The SDK's structure is filled by field name and read back through our accessors, which shows
    // that both put the same field at the same offset. A high word of 2 means 2 << 32 bytes.
    memcpy(static_cast<void*>(&descriptor), &sdk, sizeof sdk);
    QCOMPARE(descriptor.twoCameraWord(), 1u);
    QCOMPARE(descriptor.ssdSize(), 2ull << 32);
}

void TestCamHandle::recordingThroughHandle()
{
    // The records the system declares carry what the SDK writes into them.
    SimSession sim("[Camera1]\nModel=27\nColor=0\nSerial=31\nWidth=256\nHeight=64\nDepth=8\n"
                   "MaxFps=100000\nMemoryMB=64\nSsdMB=64\n");
    CamHandle cam;
    QCOMPARE(cam.open(1), 0);
    cam.setParameter(ZQP_PERIOD, 20000);
    cam.setParameter(ZQP_PIX_DEPTH, 8);
    cam.setParameter(ZQP_REC_MODE, 1);
    QCOMPARE(cam.commitSettings(), 0);
    uint32_t low = 0, high = 0;
    QCOMPARE(cam.infoValue(ZQI_BANK0_START, low, high), 0);
    CallbackLog log;
    // The SDK hands the context back untouched; the log stands in for it.
    QCOMPARE(cam.startRecording(low, high, 50, 10, &CallbackLog::recordEnd, 1,
                                reinterpret_cast<CallbackContext*>(&log)),
             0);
    QCOMPARE(cam.trigger(), 0);
    // The end callback comes first, then the idle wait; only after both are the status and trigger
    // position final enough to compare.
    QVERIFY(log.waitFor([](auto& e) { return e.size() == 1; }));
    uint32_t busy = 1, mode = 0;
    QVERIFY(waitIdle(cam.sdkHandle()));
    QCOMPARE(cam.getStatus(busy, mode), 0);
    QCOMPARE(mode, 1u);
    uint32_t pre, frames, trigger, ms;
    QCOMPARE(cam.getTriggerPosition(pre, frames, trigger, ms), 0);
    std::vector<uint8_t> frame(256 * 64);
    QCOMPARE(cam.readFrame(low, high, trigger, frame.data()), 0);
    // The stamp counts frames continuously, while the memory is a ring of 50 slots. Frame n lands
    // in slot n % 50, so the stamp modulo 50 must equal the slot it was read from.
    QCOMPARE(stampWord(frame.data(), 8, 0) % 50, trigger);

    std::vector<SettingsBlock> blocks(256);
    uint32_t count = 256;
    QCOMPARE(cam.readSegmentList(0, blocks.data(), nullptr, count), 0);
    QCOMPARE(count, 1u);
    QCOMPARE(blocks[0].startAddress(), uint64_t(high) << 32 | low);
    QCOMPARE(blocks[0].frames, 50u);
    QCOMPARE(blocks[0].preTrigger, 10u);
    QCOMPARE(blocks[0].frameBytes, 256u * 64u);
    // With 10 frames kept before the trigger, 40 are recorded from the trigger on, and the oldest
    // frame is in the slot after them. For a trigger in slot 30 this is (30 + 40) % 50 = 20, ten
    // slots before the trigger.
    QCOMPARE(blocks[0].firstFrameIndex, (trigger + 40) % 50);
    QCOMPARE(blocks[0].origin, 0u);

    // The range 0 to 49 is inclusive and covers all 50 frames.
    QCOMPARE(cam.saveToSsd(0, blocks[0].startAddress(), 0, 49, nullptr, nullptr), 0);
    std::vector<SettingsBlock> stored(256);
    std::vector<uint8_t> sections(256 * kBrocSectionTableBytes);
    count = 256;
    QCOMPARE(cam.readSegmentList(1, stored.data(), sections.data(), count), 0);
    // The single saved recording yields two entries: the first is checked for its origin, the
    // second for its stored state.
    QCOMPARE(count, 2u);
    QCOMPARE(stored[0].origin, 5u);
    QCOMPARE(stored[1].storedState, 2u);
    // The stored copy starts at index 0, unlike the ring in camera memory, where the first frame
    // depends on the trigger.
    QCOMPARE(stored[0].firstFrameIndex, 0u);
}

// The last two members are defined after this point. That works because the class already declares
// them and the linker finds them.
QTEST_GUILESS_MAIN(TestCamHandle)
void TestCamHandle::refusedBlockLeavesTheCamerasCopy_data()
{
    // Both ways of sending the block, writeSettings and commitSettings, have to recover from a
    // refusal in the same manner.
    QTest::addColumn<bool>("commit");
    QTest::newRow("write") << false;
    QTest::newRow("commit") << true;
}

// A block the camera does not take (here: a firmware that locks the ROI
// width) leaves the host copy saying what the camera holds, so the image
// size the buffers are made for is the size the camera delivers.
void TestCamHandle::refusedBlockLeavesTheCamerasCopy()
{
    QFETCH(bool, commit);
    SimSession sim("[Camera1]\nModel=27\nColor=0\nSerial=9\nWidth=256\nHeight=64\nDepth=8\n"
                   "MemoryMB=64\nRefusedParameters=15\n");
    CamHandle cam;
    QCOMPARE(cam.open(1), 0);
    const uint32_t width = cam.settingsBlock().roiWidth;
    QCOMPARE(width, 256u);
    // The ROI and binning edited in the block, as a program writing it by
    // offset would: the camera keeps its width.
    cam.settingsBlock().roiWidth = 64;
    // Binning is edited along with the refused width, so restoring the width alone would not pass
    // the comparison of the whole block below.
    cam.settingsBlock().binning = 3;
    QVERIFY((commit ? cam.commitSettings() : cam.writeSettings()) != 0);
    QCOMPARE(cam.settingsBlock().roiWidth, width);
    SettingsBlock camera;
    // An unopened block has size 0, as the first test shows, so the size is filled in before the
    // SDK is asked to write into it.
    camera.size = SettingsBlock::kSize;
    // This bypasses CamHandle and asks the SDK directly, so the comparison is against the camera's
    // own copy rather than another host copy.
    QCOMPARE(ZqReadSettings(cam.sdkHandle(), reinterpret_cast<ZqSettings*>(&camera)), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&cam.settingsBlock()), 1024),
             QByteArray(reinterpret_cast<const char*>(&camera), 1024));
}

#include "tst_CamHandle.moc"
