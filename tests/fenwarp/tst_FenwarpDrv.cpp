// The simulated SDK on its own: camera files, the settings block's arithmetic,
// parameters and the image layouts.

#include "SimSession.h"

#include <QtTest>

#include <sys/stat.h>

#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

// Parameter ids as the SDK numbers them, passed unchanged to the get, set, apply and limit calls,
// so a value here can't be renumbered freely. Some, such as FRAME_SIZE, are derived by the camera
// and refuse to be set.
enum : uint32_t {
    EXPOSURE = 1, PIX_DEPTH = 3, BINNING = 8, MAX_WIDTH = 11, ROIX = 13, ROIWIDTH = 15,
    ROIHEIGHT = 16, PERIOD = 17, PERIOD_MIN = 18, FRAMES = 38, PRE_TRIG = 39, FRAME_CAP = 41,
    FRAME_SIZE = 49, EXPOSURE_MAX = 50, ROT_ANGLE = 95, IMG_ZOOM = 108, IMG_ZOOM_WID = 109,
    IMG_ZOOM_HGT = 110
};

// A mono 12-bit sensor of 1024 x 1000 at 1000 fps full frame, 64 MiB memory:
// one row takes 1e9 / 1000 / (1000 + 16) = 984 ns.
const QByteArray kOneCamera = "[Camera1]\n"
                              "Model=27\nColor=0\nSerial=4242\nName=Bench\n"
                              "Width=1024\nHeight=1000\nDepth=12\nMaxFps=1000\nMemoryMB=64\n";

// Runs f with stderr going to a file and returns what was written.
template <typename F> QByteArray captureStderr(F f)
{
    // The redirect is done on descriptor 2 rather than on the stream, so output that bypasses
    // stdio is caught as well. The text is read back before dir goes out of scope, because its
    // destructor deletes the file.
    QTemporaryDir dir;
    QString path = dir.filePath("stderr.txt");
    // Text still buffered from before the call would otherwise be flushed into the file and
    // counted as f's output.
    fflush(stderr);
    int saved = dup(2);
    FILE* out = fopen(QFile::encodeName(path).constData(), "w");
    dup2(fileno(out), 2);
    f();
    // Must come before descriptor 2 is put back, or whatever f left in the buffer would go to the
    // real stderr and be missing from the result.
    fflush(stderr);
    dup2(saved, 2);
    ::close(saved);
    fclose(out);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// Drives the simulated SDK through its C calls, with a session and mostly one camera built afresh
// in each test, so no test depends on settings left by another. The session is declared before the
// camera, and C++ destroys locals in reverse, so the camera goes first. Edits usually go into the
// camera's settings block, a commit turns them into running values and writes the results back,
// and a separate read shows what the camera really holds. Qt Test pairs a slot ending in _data
// with the slot of the same name and runs that once per row.
class TestFenwarpDrv : public QObject
{
    Q_OBJECT
private slots:
    void defaultCameras();
    void cameraFile();
    void badCameraFile_data();
    void badCameraFile();
    void cameraFileNotAPlainFile();
    void commitArithmetic_data();
    void commitArithmetic();
    void commitClampsPeriodAndExposure();
    void parameters();
    void refusedParameterNeverChanges_data();
    void refusedParameterNeverChanges();
    void blockSizeWordChecked();
    void foreignBlocksRefused_data();
    void foreignBlocksRefused();
    void informationItems();
    void imageLayouts_data();
    void imageLayouts();
    void imageNeverPastByteCount();
    void liveImagesMove();
};

void TestFenwarpDrv::defaultCameras()
{
    // With no text given, the session runs on the built-in cameras. The test pins what callers
    // rely on: one colour and one mono camera, distinct ids, and network as the only interface
    // they answer on.
    SimSession sim;
    QCOMPARE(sim.result, int(ZQ_OK));
    auto cams = sim.enumerate(ZQ_IF_NETWORK);
    QCOMPARE(int(cams.size()), 2);
    QCOMPARE(cams[0].color + cams[1].color, 1u);
    for (const ZqDescriptor& d : cams) {
        // Models the enumeration filters keep unconditionally, on a valid address.
        QVERIFY((d.modelCode >= 27 && d.modelCode <= 45) || d.modelCode == 23 ||
                d.modelCode == 25 || d.modelCode == 56 || d.modelCode == 59);
        QCOMPARE(d.addressValid, 1u);
        QCOMPARE(d.size, 356u);
        // The name must end inside its array, because callers read it as a C string.
        QVERIFY(memchr(d.name, 0, sizeof d.name));
        // The memory size is split over two 32-bit words, and either half alone may be zero: 4 GiB
        // has a low word of 0. Only both being zero means no memory.
        QVERIFY(d.memorySizeLow | d.memorySizeHigh);
    }
    QVERIFY(cams[0].cameraId != cams[1].cameraId);
    QCOMPARE(int(sim.enumerate(0).size()), 0);
    QCOMPARE(int(sim.enumerate(ZQ_IF_PCIE | ZQ_IF_USB).size()), 0);

    // A table too small is filled to its capacity and told how many there
    // are; the retry with one large enough gets the same cameras.
    ZqDescriptor one[1];
    // The count works both ways: capacity going in, number of cameras found coming out. After this
    // call it holds 2, which is already the right capacity for the retry with the larger table.
    uint32_t count = 1;
    QCOMPARE(ZqEnumerate(one, &count, ZQ_IF_NETWORK), int(ZQ_ERR_BUFFER));
    QCOMPARE(count, 2u);
    QCOMPARE(one[0].cameraId, cams[0].cameraId);
    ZqDescriptor two[2];
    QCOMPARE(ZqEnumerate(two, &count, ZQ_IF_NETWORK), int(ZQ_OK));
    QCOMPARE(count, 2u);
    QCOMPARE(two[1].cameraId, cams[1].cameraId);
    // A null table with a count of 0 is the way to ask how many cameras there are. It reports the
    // number with the same error as a short table, whereas a null table that claims room for one
    // is an argument error.
    count = 0;
    QCOMPARE(ZqEnumerate(nullptr, &count, ZQ_IF_NETWORK), int(ZQ_ERR_BUFFER));
    QCOMPARE(count, 2u);
    count = 1;
    QCOMPARE(ZqEnumerate(nullptr, &count, ZQ_IF_NETWORK), int(ZQ_ERR_ARGUMENT));
}

void TestFenwarpDrv::cameraFile()
{
    // The sections are out of order and leave out different keys, so one file covers both sorting
    // and defaults. Camera1 has no Interface line and must not turn up under PCIe or USB.
    SimSession sim("; three cameras\n"
                   "[Camera2]\nModel=43\nInterface=6\nSerial=22\nName=Board cam\n"
                   "[Camera1]\nModel=30\nColor=1\nSerial=11\nName=Net cam\nIp=10.1.2.3\n"
                   "HostIp=10.1.2.1\nMask=255.255.255.0\nFirmware=0x105\nSsdMB=1024\n"
                   "[Camera3]\nModel=23\nInterface=2\nSerial=33\nIp=10.9.9.9\nHostIp=10.1.2.1\n");
    QCOMPARE(sim.result, int(ZQ_OK));
    auto all = sim.enumerate(0xFFFF);
    QCOMPARE(int(all.size()), 3);
    QCOMPARE(all[0].serial, 11u); // in the order of the section numbers
    QCOMPARE(QByteArray(all[0].name), QByteArray("Net cam"));
    QCOMPARE(all[0].ipv4, 0x0A010203u);
    QCOMPARE(all[0].firmware1, 0x105u);
    QCOMPARE(all[0].addressValid, 1u);
    // SsdMB counts units of 2^20 bytes, so 1024 gives 2^30, which fits in the low word and leaves
    // the high word 0.
    QCOMPARE(uint64_t(all[0].ssdSizeHigh) << 32 | all[0].ssdSizeLow, 1024ull << 20);
    QCOMPARE(all[2].addressValid, 0u); // 10.9.9.9 is not on 10.1.2.0/24
    // This section has no Name, so the name is made from its section number.
    QCOMPARE(QByteArray(all[2].name), QByteArray("Camera 3"));
    auto pcie = sim.enumerate(ZQ_IF_PCIE);
    QCOMPARE(int(pcie.size()), 1);
    QCOMPARE(pcie[0].serial, 22u);
    auto usb = sim.enumerate(ZQ_IF_USB);
    QCOMPARE(int(usb.size()), 1);
    QCOMPARE(usb[0].serial, 33u);
}

void TestFenwarpDrv::badCameraFile_data()
{
    // Each row pairs a broken file with a fragment the message must contain. Only fragments are
    // compared, so the wording around them can change without breaking the test.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("unknown key") << QByteArray("[Camera1]\nModle=30\n") << QByteArray("unknown key");
    QTest::newRow("not a number") << QByteArray("[Camera1]\nModel=thirty\n")
                                  << QByteArray("not a number");
    QTest::newRow("no section") << QByteArray("Model=30\n") << QByteArray("outside");
    QTest::newRow("no camera") << QByteArray("; nothing\n") << QByteArray("no [CameraN]");
    QTest::newRow("bad address") << QByteArray("[Camera1]\nIp=10.0.300.1\n")
                                 << QByteArray("IPv4");
    QTest::newRow("binary junk") << QByteArray("\x01\x02\xff[[\n", 6) << QByteArray("line 1");
    QTest::newRow("sync source itself") << QByteArray("[Camera1]\nSyncSource=1\n")
                                        << QByteArray("SyncSource");
    // Sections 1 and 5 are the cameras with ids 1 and 2.
    QTest::newRow("sync source itself, sections apart")
        << QByteArray("[Camera1]\n[Camera5]\nSyncSource=2\n") << QByteArray("SyncSource");
}

void TestFenwarpDrv::badCameraFile()
{
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, message);
    // The complaint is printed while the session is being built, so construction has to happen
    // inside the capture, yet the session must outlive it for the enumeration below. Holding it by
    // pointer allows both.
    std::unique_ptr<SimSession> sim;
    QByteArray err = captureStderr([&] { sim.reset(new SimSession(ini)); });
    // A bad file does not fail the start: it is reported, and the two built-in cameras take the
    // place of whatever the file described.
    QCOMPARE(sim->result, int(ZQ_OK));
    QVERIFY2(err.contains("bad camera file"), err.constData());
    QVERIFY2(err.contains(message), err.constData());
    QVERIFY(err.contains("built-in"));
    QCOMPARE(int(sim->enumerate().size()), 2);
}

// A FIFO or a folder named as the camera file: read at start, a FIFO would
// block every program until someone wrote into it.
void TestFenwarpDrv::cameraFileNotAPlainFile()
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("cameras.ini"));
    QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
    for (const QByteArray& path : {fifo, QFile::encodeName(dir.path())}) {
        // The path is set by hand and ZqInit called directly, because what is tested is the kind
        // of thing the path names, not the text of a camera file.
        qputenv("FENWARP_SIM_CONFIG", path);
        int result = -1;
        const QByteArray err = captureStderr([&] { result = ZqInit(0); });
        QCOMPARE(result, int(ZQ_OK));
        QVERIFY2(err.contains("not a regular file"), err.constData());
        QVERIFY(err.contains("built-in"));
        std::vector<ZqDescriptor> table(16);
        uint32_t count = 16;
        QCOMPARE(ZqEnumerate(table.data(), &count, 0xFFFF), int(ZQ_OK));
        QCOMPARE(count, 2u);
        // Each pass needs its own ZqInit to look at the new path, so the SDK is shut down before
        // the next one.
        ZqDeinit();
    }
    // The environment belongs to the whole process while the folder vanishes with dir, so the path
    // must not stay behind for later tests.
    qputenv("FENWARP_SIM_CONFIG", QByteArray());
}

void TestFenwarpDrv::commitArithmetic_data()
{
    // The first four columns go in and the other five are what the commit must derive. For the
    // full sensor, 1024 x 1000 x 12 / 8 = 1536000 bytes, the shortest period is 984 x 1016 =
    // 999744 ns, and 67108864 / 1536000 = 43.7 is cut to 43 frames.
    QTest::addColumn<uint32_t>("width");
    QTest::addColumn<uint32_t>("height");
    QTest::addColumn<uint32_t>("binning");
    QTest::addColumn<uint32_t>("zoom");
    QTest::addColumn<uint32_t>("frameSize");
    QTest::addColumn<uint32_t>("periodMin");
    QTest::addColumn<uint32_t>("zoomWidth");
    QTest::addColumn<uint32_t>("zoomHeight");
    QTest::addColumn<uint32_t>("capacity");
    // frame bytes = w x h x 12 / 8 rounded up to 512; period = 984 x (h + 16);
    // capacity = 64 MiB / frame bytes.
    QTest::newRow("full sensor") << 1024u << 1000u << 0u << 100u << 1536000u << 999744u << 1024u
                                 << 1000u << 43u;
    QTest::newRow("640 x 480") << 640u << 480u << 0u << 100u << 460800u << 488064u << 640u
                               << 480u << 145u;
    // Zoom changes only the displayed size. Frame bytes, shortest period and capacity stay those
    // of the unzoomed 640 x 480.
    QTest::newRow("half zoom") << 640u << 480u << 0u << 50u << 460800u << 488064u << 320u << 240u
                               << 145u;
    // 640 x 33 / 100 = 211.2 goes down to 210, and 480 x 33 / 100 = 158.4 to 158.
    QTest::newRow("odd zoom rounds to even") << 640u << 480u << 0u << 33u << 460800u << 488064u
                                             << 210u << 158u << 145u;
    // Binning code 1 halves both sides before the rest is worked out: 320 x 240 x 12 / 8 = 115200
    // bytes, and 984 x (240 + 16) = 251904 ns.
    QTest::newRow("binning 2x2") << 640u << 480u << 1u << 100u << 115200u << 251904u << 320u
                                 << 240u << 582u;
    // 64 x 16 x 12 / 8 = 1536 bytes, three units of 512. The capacity of 43690.67 frames is cut,
    // not rounded, to 43690.
    QTest::newRow("small frame rounds to 512") << 64u << 16u << 0u << 100u << 1536u << 31488u
                                               << 64u << 16u << 43690u;
}

void TestFenwarpDrv::commitArithmetic()
{
    QFETCH(uint32_t, width);
    QFETCH(uint32_t, height);
    QFETCH(uint32_t, binning);
    QFETCH(uint32_t, zoom);
    SimSession sim(kOneCamera);
    SimCamera cam;
    QCOMPARE(cam.result, int(ZQ_OK));
    // Setting only edits the block. The derived values checked below are worked out and stored in
    // the same block by the commit, so they are read after it.
    cam.set(ROIWIDTH, width);
    cam.set(ROIHEIGHT, height);
    cam.set(BINNING, binning);
    cam.set(IMG_ZOOM, zoom);
    QCOMPARE(cam.commit(), int(ZQ_OK));
    QTEST(cam.get(FRAME_SIZE), "frameSize");
    QTEST(cam.get(PERIOD_MIN), "periodMin");
    QTEST(cam.get(IMG_ZOOM_WID), "zoomWidth");
    QTEST(cam.get(IMG_ZOOM_HGT), "zoomHeight");
    QTEST(cam.get(FRAME_CAP), "capacity");
    QCOMPARE(cam.get(EXPOSURE_MAX), cam.get(PERIOD) - 500);

    // The committed block is what the camera reads back.
    ZqSettings again = {};
    // A read checks the size word before filling the block, so a zeroed block must be given one
    // first. Byte 1 counts 256s in a little-endian word: 4 x 256 = 1024.
    again.bytes[1] = 4; // size word 1024
    QCOMPARE(ZqReadSettings(cam.handle, &again), int(ZQ_OK));
    QCOMPARE(memcmp(again.bytes, cam.block.bytes, 1024), 0);
}

void TestFenwarpDrv::commitClampsPeriodAndExposure()
{
    // Values out of range are not errors: the commit accepts them, moves each to the nearest the
    // camera can do and leaves the result in the block for the caller to read.
    SimSession sim(kOneCamera);
    SimCamera cam;
    cam.set(PERIOD, 1000);          // faster than the sensor can go
    cam.set(EXPOSURE, 0xFFFFFFF0u); // longer than the period
    cam.set(FRAMES, 1000000);       // more than memory holds
    cam.set(PRE_TRIG, 2000000);
    cam.set(ROIWIDTH, 5000);
    cam.set(ROIX, 900);
    QCOMPARE(cam.commit(), int(ZQ_OK));
    QCOMPARE(cam.get(PERIOD), 999744u);
    // The exposure is cut against the period after that was raised. Cut against the 1000 asked
    // for, it would have ended at 500 instead of 999244.
    QCOMPARE(cam.get(EXPOSURE), 999744u - 500);
    QCOMPARE(cam.get(FRAMES), 43u);
    QCOMPARE(cam.get(PRE_TRIG), 43u);
    QCOMPARE(cam.get(ROIWIDTH), 1024u);
    // Width is settled before the offset: 5000 comes down to the full 1024 columns, which leaves
    // no room to shift, so 900 becomes 0.
    QCOMPARE(cam.get(ROIX), 0u);
    // A period change alone already moves the longest exposure in the block.
    cam.set(PERIOD, 2000000);
    QCOMPARE(cam.get(EXPOSURE_MAX), 1999500u);
}

void TestFenwarpDrv::parameters()
{
    SimSession sim(kOneCamera);
    SimCamera cam;
    // A recognisable value that refused calls must leave alone. It is checked again after the
    // refused limit queries, before the first successful one overwrites it.
    uint32_t v = 0xDEADBEEF;
    QVERIFY(ZqGetParameter(cam.handle, &cam.block, 999, &v) != ZQ_OK);
    QCOMPARE(v, 0xDEADBEEFu);
    QVERIFY(ZqGetParameter(cam.handle, &cam.block, 29, &v) != ZQ_OK); // the unnamed entry
    QVERIFY(ZqSetParameter(cam.handle, &cam.block, 999, 1) != ZQ_OK);
    QVERIFY(ZqSetParameter(cam.handle, &cam.block, FRAME_SIZE, 1) != ZQ_OK); // derived
    QCOMPARE(cam.get(MAX_WIDTH), 1024u);
    QVERIFY(ZqGetParameterLimit(cam.handle, &cam.block, 999, 1, &v) != ZQ_OK);
    // The fourth argument selects which limit is wanted: below, 0 gives the lowest value and 1 the
    // highest. Selector 2 is refused for the exposure.
    QVERIFY(ZqGetParameterLimit(cam.handle, &cam.block, EXPOSURE, 2, &v) != ZQ_OK);
    QCOMPARE(v, 0xDEADBEEFu);
    QCOMPARE(ZqGetParameterLimit(cam.handle, &cam.block, EXPOSURE, 1, &v), int(ZQ_OK));
    QCOMPARE(v, cam.get(EXPOSURE_MAX));
    QCOMPARE(ZqGetParameterLimit(cam.handle, &cam.block, IMG_ZOOM, 0, &v), int(ZQ_OK));
    QVERIFY(v < 100); // zoom is offered
    QCOMPARE(ZqGetParameterLimit(cam.handle, &cam.block, ROIWIDTH, 3, &v), int(ZQ_OK));
    QCOMPARE(v, 1024u);
    QCOMPARE(ZqGetParameterLimit(cam.handle, &cam.block, PERIOD, 0, &v), int(ZQ_OK));
    QCOMPARE(v, cam.get(PERIOD_MIN));
    // Only success matters for these ids; the values they return are not checked.
    for (uint32_t id : {1051u, 2012u, 2035u, 2041u, 2052u, 2058u, 2060u})
        QCOMPARE(ZqGetParameter(cam.handle, &cam.block, id, &v), int(ZQ_OK));
    // Ids the programs use by number beyond the table: the SDI camera's
    // after-acquisition word, and two limits the camera derives.
    QCOMPARE(ZqSetParameter(cam.handle, &cam.block, 2036, 1), int(ZQ_OK));
    QCOMPARE(cam.get(2036), 1u);
    QCOMPARE(cam.get(155), cam.get(41));
    QCOMPARE(cam.get(2063), cam.get(41));
    // Without this, the two comparisons above would also pass if all three values were 0.
    QVERIFY(cam.get(41) > 0);
    QVERIFY(ZqSetParameter(cam.handle, &cam.block, 2063, 1) != ZQ_OK);

    // Applying acts on the running camera, not on the caller's block.
    QCOMPARE(ZqApplyParameter(cam.handle, FRAMES, 30), int(ZQ_OK));
    ZqSettings now = {};
    now.bytes[1] = 4;
    ZqReadSettings(cam.handle, &now);
    uint32_t frames;
    ZqGetParameter(cam.handle, &now, FRAMES, &frames);
    QCOMPARE(frames, 30u);
    QVERIFY(cam.get(FRAMES) != 30u);
    QVERIFY(ZqApplyParameter(cam.handle, 999, 1) != ZQ_OK);

    // Every parameter has a word of its own.
    ZqSettings probe = cam.block;
    std::vector<uint32_t> seen;
    for (uint32_t id = 0; id < 155; ++id) {
        if (id == 29 || id == FRAME_SIZE || id == 18 || id == 11 || id == 12 || id == 19 ||
            id == 41 || id == 50 || id == 109 || id == 110 || id == 115 || id == 122)
            continue; // unnamed, or derived by the camera
        // Each id gets a value that names it, for example 0xA5000005 for id 5. All are written
        // before any is read, so if two ids shared a word, the earlier one would read back the
        // later one's value.
        QCOMPARE(ZqSetParameter(cam.handle, &probe, id, 0xA5000000u + id), int(ZQ_OK));
    }
    for (uint32_t id = 0; id < 155; ++id) {
        if (id == 29 || id == FRAME_SIZE || id == 18 || id == 11 || id == 12 || id == 19 ||
            id == 41 || id == 50 || id == 109 || id == 110 || id == 115 || id == 122 ||
            id == 46 || id == 47 || id == 113 || id == 84 || id == 111)
            continue; // the last five read what the camera reports
        ZqGetParameter(cam.handle, &probe, id, &v);
        QCOMPARE(v, 0xA5000000u + id);
    }
}

void TestFenwarpDrv::refusedParameterNeverChanges_data()
{
    // Each way a program changes a parameter, with the exposure locked by the
    // firmware and the record length changed beside it where the way allows.
    QTest::addColumn<QString>("way");
    // The text serves as row name and also selects the branch in the test. The last way is handled
    // by the final else, so a new one added here needs a branch of its own or it will run as a
    // plain write.
    for (const char* way : {"set then commit", "apply", "commit of an edited block",
                            "write of an edited block"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

void TestFenwarpDrv::refusedParameterNeverChanges()
{
    QFETCH(QString, way);
    // The key takes a parameter id, and 1 is EXPOSURE. The other parameters stay free to change.
    SimSession sim(kOneCamera + "RefusedParameters=1\n");
    SimCamera cam;
    const uint32_t exposure = cam.get(EXPOSURE);
    // Half the running exposure stays below the longest one allowed, so a refusal can only come
    // from the lock and not from the range.
    const uint32_t wanted = exposure / 2;
    int result = ZQ_OK;
    // The exposure word edited in place, as a program writing the block by
    // offset would.
    ZqSettings edited = cam.block;
    const uint32_t exposureAt = 820;
    // Copied bytewise, because the block is a byte array. This goes round ZqSetParameter, which
    // would refuse the locked exposure, so the camera itself has to notice the difference when the
    // block arrives.
    memcpy(edited.bytes + exposureAt, &wanted, 4);
    const uint32_t fewer = 20; // within what memory holds
    ZqSetParameter(cam.handle, &edited, FRAMES, fewer);
    if (way == "set then commit") {
        result = ZqSetParameter(cam.handle, &cam.block, EXPOSURE, wanted);
        QCOMPARE(cam.get(EXPOSURE), exposure);
        // The refused set left the old exposure in the block, so nothing in it conflicts with the
        // lock and the commit succeeds.
        QCOMPARE(cam.commit(), int(ZQ_OK));
    } else if (way == "apply") {
        result = ZqApplyParameter(cam.handle, EXPOSURE, wanted);
    } else if (way == "commit of an edited block") {
        result = ZqCommitSettings(cam.handle, &edited);
        // The caller's block says what the camera runs with.
        uint32_t inBlock = 0;
        ZqGetParameter(cam.handle, &edited, EXPOSURE, &inBlock);
        // The commit reports the refusal but still rewrites the block, replacing the edited
        // exposure with the running one.
        QCOMPARE(inBlock, exposure);
    } else {
        result = ZqWriteSettings(cam.handle, &edited);
    }
    QCOMPARE(result, int(ZQ_ERR_PARAMETER));
    ZqSettings running = {};
    const uint32_t size = 1024;
    memcpy(running.bytes, &size, 4);
    QCOMPARE(ZqReadSettings(cam.handle, &running), int(ZQ_OK));
    uint32_t now = 0;
    ZqGetParameter(cam.handle, &running, EXPOSURE, &now);
    QCOMPARE(now, exposure);
    // What was not refused of a block is taken.
    if (way.contains(QLatin1String("block"))) {
        ZqGetParameter(cam.handle, &running, FRAMES, &now);
        QCOMPARE(now, fewer);
    }
    // Parameters the camera does not lock still change.
    QCOMPARE(ZqApplyParameter(cam.handle, PERIOD, 2000000), int(ZQ_OK));
}

void TestFenwarpDrv::blockSizeWordChecked()
{
    SimSession sim(kOneCamera);
    SimCamera cam;
    ZqSettings bad = cam.block;
    // Changes the size word from 0x400 to 0x4FF. Even a read, which only fills the block, must
    // refuse it.
    bad.bytes[0] = 0xFF;
    uint32_t v = 7;
    QCOMPARE(ZqReadSettings(cam.handle, &bad), int(ZQ_ERR_BLOCK));
    QCOMPARE(ZqGetParameter(cam.handle, &bad, FRAMES, &v), int(ZQ_ERR_BLOCK));
    QCOMPARE(ZqCommitSettings(cam.handle, &bad), int(ZQ_ERR_BLOCK));
    QCOMPARE(v, 7u);
    // The block is valid here, so the error can only come from the handle.
    QCOMPARE(ZqReadSettings(0x1234, &cam.block), int(ZQ_ERR_HANDLE));
}

void TestFenwarpDrv::foreignBlocksRefused_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<uint32_t>("word");
    QTest::addColumn<bool>("taken");
    // The control row: it writes back the size word already there, showing that the exposure edit
    // alone is acceptable and that the refusals in the other rows come from the changed word.
    QTest::newRow("own record") << 0 << 1024u << true;
    QTest::newRow("size word") << 0 << 1023u << false;
    QTest::newRow("signature") << 4 << 0x12345678u << false;
    QTest::newRow("signature cleared") << 4 << 0u << false;
}

// Write and commit take only the SDK's own records; a refused block leaves
// the camera exactly as it was.
void TestFenwarpDrv::foreignBlocksRefused()
{
    QFETCH(int, offset);
    QFETCH(uint32_t, word);
    QFETCH(bool, taken);
    SimSession sim(kOneCamera);
    SimCamera cam;
    ZqSettings before = cam.block;
    ZqSettings edited = cam.block;
    // The exposure is changed while the header is still intact, then the row's word is written
    // over it. A block wrongly accepted would therefore show up as 123000 in the camera.
    QCOMPARE(ZqSetParameter(cam.handle, &edited, EXPOSURE, 123000), int(ZQ_OK));
    memcpy(edited.bytes + offset, &word, 4);
    for (auto call : {&ZqWriteSettings, &ZqCommitSettings}) {
        // Each call gets a fresh copy, because a commit writes results back into the block it is
        // given.
        ZqSettings block = edited;
        QCOMPARE(call(cam.handle, &block), taken ? int(ZQ_OK) : int(ZQ_ERR_BLOCK));
        ZqSettings now = before;
        QCOMPARE(ZqReadSettings(cam.handle, &now), int(ZQ_OK));
        uint32_t exposure = 0;
        ZqGetParameter(cam.handle, &now, EXPOSURE, &exposure);
        QCOMPARE(exposure, taken ? 123000u : cam.get(EXPOSURE));
        // Comparing the whole record catches a refused block that was partly applied, which the
        // exposure alone would not show.
        if (!taken) QCOMPARE(memcmp(now.bytes, before.bytes, sizeof now.bytes), 0);
    }
}

void TestFenwarpDrv::informationItems()
{
    SimSession sim(kOneCamera);
    SimCamera cam;
    char name[256];
    // Filled with non-zero bytes so that the end of the string has to come from the call itself.
    memset(name, 'x', sizeof name);
    QCOMPARE(ZqGetInfo(cam.handle, 35, reinterpret_cast<uint32_t*>(name), nullptr), int(ZQ_OK));
    QCOMPARE(QByteArray(name), QByteArray("Bench"));
    uint32_t a = 0, b = 0;
    QCOMPARE(ZqGetInfo(cam.handle, 59, &a, &b), int(ZQ_OK));
    uint64_t start = uint64_t(b) << 32 | a;
    QCOMPARE(ZqGetInfo(cam.handle, 3, &a, &b), int(ZQ_OK));
    // Items 59 and 3 give the two ends of the camera's memory as 64-bit addresses, low word first.
    // Their distance must be MemoryMB in bytes: 64 x 2^20 = 67108864.
    QCOMPARE((uint64_t(b) << 32 | a) - start, 64ull << 20);
    QCOMPARE(ZqGetInfo(cam.handle, 56, &a, &b), int(ZQ_OK));
    QCOMPARE(a, 12u);
    QCOMPARE(ZqGetInfo(cam.handle, 75, &a, &b), int(ZQ_OK));
    QCOMPARE(a | b, 0u); // no SSD
    a = 99;
    QCOMPARE(ZqGetInfo(cam.handle, 4711, &a, &b), int(ZQ_ERR_INFO));
    QCOMPARE(a, 99u);

    // A new name is copied; the caller's text may go away.
    QByteArray newName("Renamed");
    // The text's address travels as two 32-bit halves, low half first. It is widened to 64 bits
    // before the shift, since shifting a 32-bit value by 32 is undefined.
    QCOMPARE(ZqSetInfo(cam.handle, 35, uint32_t(uintptr_t(newName.constData())),
                       uint32_t(uint64_t(uintptr_t(newName.constData())) >> 32)),
             int(ZQ_OK));
    newName.fill('z');
    ZqGetInfo(cam.handle, 35, reinterpret_cast<uint32_t*>(name), nullptr);
    QCOMPARE(QByteArray(name), QByteArray("Renamed"));
    // A name without an end within 128 bytes is refused, not over-read.
    QByteArray endless(128, 'n');
    // A plain 128-byte allocation, because a QByteArray keeps a zero after its data and would
    // supply the very end that must be absent. Reading one byte further also leaves the
    // allocation, where a memory checker can see it.
    char* raw = static_cast<char*>(malloc(128));
    memcpy(raw, endless.constData(), 128);
    QCOMPARE(ZqSetInfo(cam.handle, 35, uint32_t(uintptr_t(raw)),
                       uint32_t(uint64_t(uintptr_t(raw)) >> 32)),
             int(ZQ_ERR_ARGUMENT));
    free(raw);
}

void TestFenwarpDrv::imageLayouts_data()
{
    // Samples deeper than 8 bits take two bytes each, and colour has three per pixel: 36-bit
    // colour is three 12-bit samples, so 6 bytes.
    QTest::addColumn<uint32_t>("depth");
    QTest::addColumn<uint32_t>("bytesPerPixel");
    QTest::newRow("8-bit mono") << 8u << 1u;
    QTest::newRow("12-bit mono") << 12u << 2u;
    QTest::newRow("24-bit colour") << 24u << 3u;
    QTest::newRow("36-bit colour") << 36u << 6u;
}

void TestFenwarpDrv::imageLayouts()
{
    QFETCH(uint32_t, depth);
    QFETCH(uint32_t, bytesPerPixel);
    SimSession sim(kOneCamera);
    SimCamera cam;
    const uint32_t w = 64, h = 8, one = w * h * bytesPerPixel;
    // Sixteen bytes beyond the two images keep the fill value, so a write past the end shows up in
    // the loop below.
    std::vector<uint8_t> buffer(2 * one + 16, 0xEE);
    ZqImageRequest req = {};
    req.buffer = uintptr_t(buffer.data());
    req.images = 2;
    req.byteCount = 2 * one;
    req.width = w;
    req.height = h;
    req.depth = depth;
    QCOMPARE(ZqGetLiveImage(cam.handle, &req, 0), int(ZQ_OK));
    // The images carry words of their own: word 0 is the frame number, word 1 the serial. The
    // frame number is needed below to predict the ramp.
    const uint32_t n = stampWord(buffer.data(), depth, 0);
    QCOMPARE(stampWord(buffer.data(), depth, 1), 4242u);
    QCOMPARE(stampWord(buffer.data(), depth, 2), 0u);                // live
    QCOMPARE(stampWord(buffer.data() + one, depth, 0), n + 1);       // the second image
    for (int i = 0; i < 16; ++i)
        QCOMPARE(buffer[2 * one + i], uint8_t(0xEE));
    // The ramp: sample (x, y) of channel c is x + y + 4n + 85c + serial, in
    // the top eight bits of wide samples.
    const uint32_t channels = depth > 16 ? 3 : 1, cd = depth / channels;
    const uint32_t x = 20, y = 5, c = channels - 1;
    const size_t k = (size_t(y) * w + x) * channels + c;
    // Wide samples are little-endian with the ramp in their top eight bits. At 12 bits mono, k = 5
    // x 64 + 20 = 340, so bytes 680 and 681 are joined and shifted down by 4.
    uint32_t sample = cd > 8 ? (buffer[2 * k] | buffer[2 * k + 1] << 8) >> (cd - 8) : buffer[k];
    // Everything wraps at 256. With n = 0 and channel 0, 20 + 5 + 4242 = 4267, which leaves 171.
    QCOMPARE(sample, (x + y + 4 * n + 85 * c + 4242) & 0xFFu);
}

void TestFenwarpDrv::imageNeverPastByteCount()
{
    SimSession sim(kOneCamera);
    SimCamera cam;
    std::vector<uint8_t> buffer(1000, 0xEE);
    ZqImageRequest req = {};
    req.buffer = uintptr_t(buffer.data());
    req.images = 1;
    req.width = 32;
    req.height = 16;
    req.depth = 12;
    // One byte short of the 1024 a single image needs. The buffer has only 1000 bytes, so the
    // refusal must come before anything is written.
    req.byteCount = 32 * 16 * 2 - 1;
    QCOMPARE(ZqGetLiveImage(cam.handle, &req, 0), int(ZQ_ERR_BUFFER));
    QCOMPARE(ZqGrabImage(cam.handle, &req, 100), int(ZQ_ERR_BUFFER));
    // Three images would not fit either, but the count itself is refused first, hence the argument
    // error rather than the buffer one.
    req.images = 3;
    req.byteCount = 1000;
    QCOMPARE(ZqGetLiveImage(cam.handle, &req, 0), int(ZQ_ERR_ARGUMENT));
    for (uint8_t b : buffer)
        QCOMPARE(b, uint8_t(0xEE));
}

void TestFenwarpDrv::liveImagesMove()
{
    // By the same row arithmetic, a row takes 1e9 / 100000 / (64 + 16) = 125 ns and the shortest
    // period is 125 x 80 = 10000 ns, so the 20000 set below is kept by the commit.
    SimSession sim("[Camera1]\nWidth=256\nHeight=64\nMaxFps=100000\nColor=0\n");
    SimCamera cam;
    cam.set(PERIOD, 20000); // 50000 fps
    QCOMPARE(cam.commit(), int(ZQ_OK));
    std::vector<uint8_t> buffer(256 * 64);
    ZqImageRequest req = {};
    req.buffer = uintptr_t(buffer.data());
    req.images = 1;
    req.byteCount = uint32_t(buffer.size());
    req.width = 256;
    req.height = 64;
    req.depth = 8;
    QCOMPARE(ZqGrabImage(cam.handle, &req, 1000), int(ZQ_OK));
    uint32_t first = stampWord(buffer.data(), 8, 0);
    QCOMPARE(ZqGrabImage(cam.handle, &req, 1000), int(ZQ_OK));
    uint32_t second = stampWord(buffer.data(), 8, 0);
    // A grab waits for a new frame, so two in a row can't return the same one.
    QVERIFY(second > first);
    // 2 ms at 20000 ns a frame is about 100 frames. The check asks for only half of that, leaving
    // room for timing.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    QCOMPARE(ZqGetLiveImage(cam.handle, &req, 0), int(ZQ_OK));
    QVERIFY(stampWord(buffer.data(), 8, 0) >= second + 50);
    // A grab that cannot arrive in time says so.
    cam.set(PERIOD, 1000000000);
    cam.commit();
    QCOMPARE(ZqGrabImage(cam.handle, &req, 10), int(ZQ_ERR_TIMEOUT));
}

// Supplies a main that needs no display and runs the private slots in the order they are declared.
// The moc include after it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestFenwarpDrv)
#include "tst_FenwarpDrv.moc"
