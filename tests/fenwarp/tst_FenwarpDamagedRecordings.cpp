// Damaged raw recordings on the host's disk: each one either opens with the
// frames really stored or does not open at all (it is listed from its folder,
// unread); none crashes the SDK, shows a frame for another, or is changed by
// being looked at.

#include "SimSession.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QtTest>

#include <functional>
#include <map>

namespace {

// Parameter ids as SimCamera::set and get pass them on to ZqSetParameter and ZqGetParameter.
enum : uint32_t { PIX_DEPTH = 3, REC_MODE = 6, PERIOD = 17, FRAMES = 38 };

// Serial=700 is how the tests tell this camera's recordings from anything else that is listed.
// Width, Height and Depth must agree with kFrameBytes and with the FrameSize text the xml rows
// search for.
const QByteArray kCamera = "[Camera1]\nModel=27\nColor=0\nSerial=700\nName=Store\nWidth=256\n"
                           "Height=64\nDepth=8\nMaxFps=100000\nMemoryMB=64\n";
// One byte a pixel at depth 8: 16384, the number the FrameSize rows below look for in rawfile.xml.
const qint64 kFrameBytes = 256 * 64;
// The rows that edit the frame count search for "<FrameCount>10<", so this number and those rows
// change together.
const uint32_t kFrames = 10;

// Where the side file keeps its numbers (after the magic, the descriptor and
// the settings block).
enum CalOffset : int {
    // With these numbers the block starts at byte 364, the width stands at 1388 and the whole file
    // is 1420 bytes.
    CAL_BLOCK = 8 + 356,
    CAL_WIDTH = CAL_BLOCK + 1024,
    CAL_HEIGHT = CAL_WIDTH + 4,
    CAL_DEPTH = CAL_WIDTH + 8,
    CAL_SENSOR_WIDTH = CAL_WIDTH + 16,
    CAL_SENSOR_HEIGHT = CAL_WIDTH + 20,
    CAL_MAX_FPS = CAL_WIDTH + 24,
    CAL_SIZE = CAL_WIDTH + 32,
};

// A file that can't be opened reads as no bytes, the same as an empty one. editCal and editXml
// notice that through their own checks on size and content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The QtTest checks return from this function only, not from the test that called it;
// damagedRecording asks currentTestFailed() afterwards for that reason.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// Overwrites four bytes in place, in the host's byte order, and leaves the length alone. The
// offset isn't checked here: editCal's size check makes the CalOffset values valid first.
void putWord(QByteArray& bytes, int offset, uint32_t v)
{
    memcpy(bytes.data() + offset, &v, 4);
}

// Every file under the folder with its hash, to show nothing was rewritten.
std::map<QString, QByteArray> snapshot(const QString& folder)
{
    // Keyed by path, so two snapshots differ when a file was added, removed, renamed or rewritten.
    // Only files are listed: a new empty folder would not show.
    std::map<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        out[p] = QCryptographicHash::hash(readAll(p), QCryptographicHash::Sha1);
    }
    return out;
}

// A damage done to the sound recording in folder "rec" (files ImgA.*).
using Damage = std::function<void(const QString& folder)>;

// Reads the side file, lets edit patch it in memory and writes it back whole. The size is compared
// first, so a changed layout fails the test instead of having the wrong words patched.
void editCal(const QString& folder, const std::function<void(QByteArray&)>& edit)
{
    QByteArray cal = readAll(folder + "/ImgA.cal");
    QCOMPARE(int(cal.size()), int(CAL_SIZE));
    edit(cal);
    writeAll(folder + "/ImgA.cal", cal);
}

// The search text must be present: otherwise nothing would be replaced and the row would test a
// sound recording. Callers include the "<" after the number, so that 10 doesn't also match the
// start of 100.
void editXml(const QString& folder, const QByteArray& from, const QByteArray& to)
{
    QByteArray xml = readAll(folder + "/rawfile.xml");
    QVERIFY2(xml.contains(from), from.constData());
    writeAll(folder + "/rawfile.xml", xml.replace(from, to));
}

} // namespace

// Lets QVariant hold a Damage, which addColumn and QFETCH need. It has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Damage)

class TestFenwarpDamagedRecordings : public QObject
{
    Q_OBJECT
private slots:
    void damagedRecording_data();
    void damagedRecording();
    void oversizedCameraFileRefused();
};

// Each row stores a function that does the damage and the number of frames expected after it. The
// functions run later, in damagedRecording, once the recording's files exist.
void TestFenwarpDamagedRecordings::damagedRecording_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<int>("frames"); // -1: not offered as a recording

    // These helpers capture by value because the rows outlive this function.
    auto cal = [](std::function<void(QByteArray&)> edit) {
        return Damage([edit](const QString& f) { editCal(f, edit); });
    };
    auto xml = [](QByteArray from, QByteArray to) {
        return Damage([from, to](const QString& f) { editXml(f, from, to); });
    };
    auto truncateRaw = [](qint64 bytes) {
        return Damage([bytes](const QString& f) { QVERIFY(QFile::resize(f + "/ImgA.raw", bytes)); });
    };

    // The control row: with no damage all ten frames must come back, so the other rows' results
    // are due to their damage.
    QTest::newRow("sound") << Damage([](const QString&) {}) << int(kFrames);
    // 8 x 16384 + 100 = 131172 bytes: eight whole frames and a piece of the ninth, which must not
    // be offered.
    QTest::newRow("raw cut inside frame 9") << truncateRaw(8 * kFrameBytes + 100) << 8;
    QTest::newRow("raw empty") << truncateRaw(0) << -1;
    QTest::newRow("raw missing")
        << Damage([](const QString& f) { QVERIFY(QFile::remove(f + "/ImgA.raw")); }) << -1;
    QTest::newRow("raw is a folder") << Damage([](const QString& f) {
        QVERIFY(QFile::remove(f + "/ImgA.raw"));
        QVERIFY(QDir(f).mkdir("ImgA.raw"));
    }) << -1;
    // Byte 700 lies inside the settings block (364 to 1387), so the width and all numbers after it
    // are gone.
    QTest::newRow("cal truncated")
        << Damage([](const QString& f) { QVERIFY(QFile::resize(f + "/ImgA.cal", 700)); }) << -1;
    // 0xFFFFFFF0 is 16 short of 2^32, so adding 16 or more to it in 32 bits wraps round to a small
    // number.
    QTest::newRow("cal sensor height wraps the row time")
        << cal([](QByteArray& c) { putWord(c, CAL_SENSOR_HEIGHT, 0xFFFFFFF0u); }) << -1;
    QTest::newRow("cal sensor width huge")
        << cal([](QByteArray& c) { putWord(c, CAL_SENSOR_WIDTH, 0x7FFFFFFFu); }) << -1;
    QTest::newRow("cal width zero") << cal([](QByteArray& c) { putWord(c, CAL_WIDTH, 0); }) << -1;
    // 65536 x 65536 is 2^32, which is 0 in 32-bit arithmetic: the product has to be judged in a
    // wider type.
    QTest::newRow("cal size beyond any sensor") << cal([](QByteArray& c) {
        putWord(c, CAL_WIDTH, 65536);
        putWord(c, CAL_HEIGHT, 65536);
    }) << -1;
    QTest::newRow("cal depth 7") << cal([](QByteArray& c) { putWord(c, CAL_DEPTH, 7); }) << -1;
    QTest::newRow("cal depth 17") << cal([](QByteArray& c) { putWord(c, CAL_DEPTH, 17); }) << -1;
    // Unlike a bad size or depth, a zero here doesn't stop the recording from opening with all its
    // frames.
    QTest::newRow("cal max fps 0")
        << cal([](QByteArray& c) { putWord(c, CAL_MAX_FPS, 0); }) << int(kFrames);
    // The block's first four bytes, where SimCamera puts the size 1024, stay sound here; the next
    // row overwrites them as well.
    QTest::newRow("cal settings block all ones")
        << cal([](QByteArray& c) { memset(c.data() + CAL_BLOCK + 4, 0xFF, 1020); }) << int(kFrames);
    QTest::newRow("cal settings block all ones, its header too")
        << cal([](QByteArray& c) { memset(c.data() + CAL_BLOCK, 0xFF, 1024); }) << int(kFrames);
    QTest::newRow("cal settings block all zero")
        << cal([](QByteArray& c) { memset(c.data() + CAL_BLOCK, 0, 1024); }) << int(kFrames);
    QTest::newRow("frame size not the side file's")
        << xml("<FrameSize>16384<", "<FrameSize>16385<") << -1;
    QTest::newRow("frame size zero") << xml("<FrameSize>16384<", "<FrameSize>0<") << -1;
    // The raw file's length limits the count: 163840 / 16384 = 10 frames, whatever larger number
    // the XML gives. A count of -1 ends the same way, but 0 means no recording.
    QTest::newRow("frame count beyond the raw file")
        << xml("<FrameCount>10<", "<FrameCount>4000000000<") << int(kFrames);
    QTest::newRow("frame count negative") << xml("<FrameCount>10<", "<FrameCount>-1<") << int(kFrames);
    QTest::newRow("frame count zero") << xml("<FrameCount>10<", "<FrameCount>0<") << -1;
    QTest::newRow("pre-trigger beyond the frames")
        << xml("<PreTrigger>0<", "<PreTrigger>99999<") << int(kFrames);
    // Turns the one-volume XML into one with two volumes, its folders separated by "|". The list
    // is built from the folder when the damage is done, as the temporary path isn't known before.
    auto volumes = [](std::function<QByteArray(const QString&)> list) {
        return Damage([list](const QString& f) {
            editXml(f, "<VolumesCount>1</VolumesCount>\r\n",
                    "<VolumesCount>2</VolumesCount>\r\n  <Volumes>" + list(f) + "</Volumes>\r\n");
        });
    };
    // The second entry leads back to the very same folder, yet the ".." in it is enough for a
    // refusal.
    QTest::newRow("volume with a .. step") << volumes([](const QString& f) {
        return QFile::encodeName(f + "|" + f + "/../rec");
    }) << -1;
    // The other folder gets a real copy of the raw file, so a missing file can't be the cause of
    // the refusal. absolutePath() removes the "..", which the row above covers.
    QTest::newRow("first volume not the recording's folder") << volumes([](const QString& f) {
        const QString other = f + "/../other";
        QDir().mkpath(other);
        QFile::copy(f + "/ImgA.raw", other + "/ImgA.raw");
        return QFile::encodeName(QDir(other).absolutePath() + "|" + f);
    }) << -1;
    QTest::newRow("volume relative") << volumes([](const QString& f) {
        return QFile::encodeName(f) + "|rec";
    }) << -1;
    // The raw file is renamed to match the edited XML, so the name is found in the recording's own
    // folder and, on Unix systems, in the second volume too.
    QTest::newRow("volume names a file outside") << Damage([](const QString& f) {
        editXml(f, "<ImgFileName>ImgA.raw<", "<ImgFileName>passwd<");
        QFile::rename(f + "/ImgA.raw", f + "/passwd");
        editXml(f, "<VolumesCount>1</VolumesCount>\r\n",
                "<VolumesCount>2</VolumesCount>\r\n  <Volumes>" + QFile::encodeName(f) +
                    "|/etc</Volumes>\r\n");
    }) << -1;
    QTest::newRow("xml binary")
        << Damage([](const QString& f) { writeAll(f + "/rawfile.xml", QByteArray(3000, '\xff')); })
        << -1;
    QTest::newRow("xml line of 100000 bytes") << Damage([](const QString& f) {
        writeAll(f + "/rawfile.xml", "<RawFile>\r\n<ImgFileName>" + QByteArray(100000, 'a') +
                                         "</ImgFileName>\r\n</RawFile>\r\n");
    }) << -1;
}

// Records and saves ten frames, keeps them as read from the camera, damages the files and then
// looks at the folder through the SDK.
void TestFenwarpDamagedRecordings::damagedRecording()
{
    QFETCH(Damage, damage);
    QFETCH(int, frames);

    SimSession sim(kCamera);
    const QString folder = sim.path("rec");
    QVERIFY(QDir().mkpath(folder));
    std::vector<std::vector<uint8_t>> original;
    {
        SimCamera cam;
        cam.set(PERIOD, 20000);
        cam.set(PIX_DEPTH, 8);
        cam.set(REC_MODE, 0);
        QCOMPARE(cam.commit(), int(ZQ_OK));
        QCOMPARE(ZqStartRecording(cam.handle, 0, 0, kFrames, 0, nullptr, 0, nullptr), int(ZQ_OK));
        QVERIFY(waitIdle(cam.handle));
        const QByteArray stem = QFile::encodeName(folder + "/ImgA");
        for (uint32_t i = 0; i < kFrames; ++i) {
            QCOMPARE(ZqSaveImage(cam.handle, stem.constData(), 0, 0, i, i, kFrames), int(ZQ_OK));
            original.push_back(readFrame(cam.handle, 0, i, kFrameBytes).bytes);
        }
    }
    // The recording camera was closed at the end of the block above, so the damage is done to
    // files it no longer works on.
    damage(folder);
    if (QTest::currentTestFailed())
        return;
    const auto before = snapshot(sim.dir.path());

    const QByteArray root = QFile::encodeName(sim.dir.path());
    // The option takes the folder's address as two 32-bit halves, low half first. root is a named
    // variable, so the text stays valid to the end of the test.
    ZqSetOption(0, 6, uint32_t(uintptr_t(root.constData())),
                uint32_t(uint64_t(uintptr_t(root.constData())) >> 32));
    auto raws = sim.enumerate(ZQ_IF_RAW_FILES);
    if (frames < 0) {
        // Listed by its folder (when its rawfile.xml is there), but not
        // opened.
        QVERIFY(raws.size() <= 1);
        for (const ZqDescriptor& listed : raws) {
            SimCamera rec(listed.cameraId);
            QCOMPARE(rec.result, int(ZQ_ERR_IO));
            // The same id with bit 24 set must fail as well, with whatever error.
            SimCamera second(listed.cameraId | 0x1000000);
            QVERIFY(second.result != int(ZQ_OK));
        }
    } else {
        QCOMPARE(int(raws.size()), 1);
        QCOMPARE(raws[0].serial, 700u);
        SimCamera rec(raws[0].cameraId);
        QCOMPARE(rec.result, int(ZQ_OK));
        QCOMPARE(int(rec.get(FRAMES)), frames);
        // The block it hands out it takes back, so a program's copy of it
        // says what the recording delivers.
        QCOMPARE(ZqWriteSettings(rec.handle, &rec.block), int(ZQ_OK));
        QCOMPARE(rec.commit(), int(ZQ_OK));
        // Every frame offered is the one stored there; none beyond is made up.
        for (int i = 0; i < frames; ++i) {
            ReadBack r = readFrame(rec.handle, 0, uint32_t(i), kFrameBytes);
            QCOMPARE(r.result, int(ZQ_OK));
            QCOMPARE(stampWord(r.bytes.data(), 8, 0), stampWord(original[size_t(i)].data(), 8, 0));
        }
        // frames is the first index past the end. For the cut file that is 8, which must be
        // refused although 100 bytes of that frame are on the disk.
        QCOMPARE(readFrame(rec.handle, 0, uint32_t(frames), kFrameBytes).result,
                 int(ZQ_ERR_ARGUMENT));
    }
    // Compared after the cameras above are closed, so anything written while closing would show
    // too.
    QVERIFY(snapshot(sim.dir.path()) == before);
}

void TestFenwarpDamagedRecordings::oversizedCameraFileRefused()
{
    // A camera file beyond the size cap is not read at all: the built-in
    // pair comes up in its place.
    SimSession sim(kCamera + "; " + QByteArray(2 << 20, 'x') + "\n");
    // The padding is one long comment line after a valid camera, so only the file's length (over 2
    // MiB) can be what rules it out. Initialising must still succeed.
    QCOMPARE(sim.result, int(ZQ_OK));
    auto cams = sim.enumerate();
    QCOMPARE(int(cams.size()), 2);
    QVERIFY(cams[0].serial != 700u);
}

QTEST_GUILESS_MAIN(TestFenwarpDamagedRecordings)
#include "tst_FenwarpDamagedRecordings.moc"
