// Dovrel's saves to the computer cut short: on a volume that fills, with no
// room at all, and with the program killed in the middle of a frame. Each
// row runs in a child process (WriteCutShort.h); what is left must be whole
// files only: a raw recording that opens with the frames it holds, JPEG
// pictures and an H.264 stream made of the camera's frames whole.

#include "../WriteCutShort.h"
#include "CamLabel.h"
#include "CameraParameters.h"
#include "MainWindow.h"
#include "QDVApplication.h"
#include "QMultiCameraMgr.h"
#include "QPlaybackSlider.h"
#include "QSaveBtnToolbar.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Camera 1 delivers JPEG pictures as its compressed frames, camera 2 H.264
// access units; both save raw frames of 256 x 64 x 3 bytes.
const QByteArray kCameras =
    "[Camera1]\nModel=30\nOptions=0x60\nInterface=7\nSerial=1203450041\nWidth=256\n"
    "Height=64\nDepth=8\nMemoryMB=64\n"
    "[Camera2]\nModel=41\nOptions=0x60\nInterface=7\nSerial=1203450042\nWidth=256\n"
    "Height=64\nDepth=8\nMemoryMB=64\n";
constexpr int kRawFrameBytes = 256 * 64 * 3;
constexpr int kFrames = 100;

QPushButton* button(QWidget* parent, const char* name)
{
    return parent->findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

class tst_DovrelSaveCutShort : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void saveCutShort_data();
    void saveCutShort();

private:
    bool openAndRecord(MainWindow& w, int tile);
    QString unitsPath() const { return QDir::home().filePath(QStringLiteral("units.bin")); }
};

void tst_DovrelSaveCutShort::initTestCase()
{
    const QString path = QDir::home().filePath(QStringLiteral("cut-cameras.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kCameras);
    file.close();
    qputenv("FENWARP_SIM_CONFIG", QFile::encodeName(path));
    MainWindow::setFrameSettleMs(0);
    MainWindow::setMessageAnswerer([](const QString&, int) { return int(QMessageBox::No); });
}

bool tst_DovrelSaveCutShort::openAndRecord(MainWindow& w, int tile)
{
    w.OnEnumerateCameras();
    if (!w.tile(tile)) return false;
    emit w.tile(tile)->clicked();
    if (w.cameraState() != 3) return false;
    w.OnTrigger();
    return QTest::qWaitFor([&] { return w.recordEndCount() == 1 && w.cameraState() == 1; },
                           10000) &&
           w.tab() == 1;
}

void tst_DovrelSaveCutShort::saveCutShort_data()
{
    QTest::addColumn<int>("tile");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("cut");
    // The volume's size for a volume that fills; the frame in which the
    // program is killed (in its middle) otherwise.
    QTest::addColumn<int>("at");
    using namespace writecut;
    QTest::newRow("raw, volume fills") << 0 << 0 << int(VolumeFull) << 1024 * 1024;
    QTest::newRow("raw, no room") << 0 << 0 << int(VolumeFull) << 8 * 1024;
    QTest::newRow("jpg, volume fills") << 0 << 100 << int(VolumeFull) << 96 * 1024;
    QTest::newRow("jpg, room for one picture") << 0 << 100 << int(VolumeFull) << 4 * 1024;
    QTest::newRow("264, volume fills") << 1 << 100 << int(VolumeFull) << 96 * 1024;
    QTest::newRow("raw, killed in frame 17") << 0 << 0 << int(Killed) << 17;
    QTest::newRow("jpg, killed in frame 0") << 0 << 100 << int(Killed) << 0;
    QTest::newRow("264, killed in frame 20") << 1 << 100 << int(Killed) << 20;
}

void tst_DovrelSaveCutShort::saveCutShort()
{
    QFETCH(int, tile);
    QFETCH(int, format);
    QFETCH(int, cut);
    QFETCH(int, at);
    const QString download = dvApp->downloadFolder();

    if (!writecut::inChild()) {
        QDir(download).removeRecursively();
        QVERIFY(QDir().mkpath(download));
        QFile::remove(unitsPath());
        const writecut::ChildRun run =
            writecut::runChild("saveCutShort", QString::fromLatin1(QTest::currentDataTag()),
                               writecut::Cut(cut), at, download);
        if (!run.ran)
            QSKIP(qPrintable(QStringLiteral("no volume of its own for the save: ") + run.output));
        if (cut == writecut::VolumeFull) {
            // The child checked its volume before the volume went with it.
            QVERIFY2(!run.crashed && run.exitCode == 0 &&
                         run.output.contains(QStringLiteral("PASS   : ")),
                     qPrintable(run.output));
            return;
        }
        QVERIFY2(run.crashed, qPrintable(QStringLiteral("not killed in the save: ") + run.output));
        writecut::Found found;
        const QStringList problems =
            writecut::problems(download, true, writecut::readUnits(unitsPath()), &found);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        // A raw recording keeps the frames its description counted when the
        // kill came (it is renewed a few times a second), at least the
        // first; a stream or a picture is named only once it is whole.
        if (format == 0)
            QVERIFY2(found.rawFrames >= 1 && found.rawFrames <= at,
                     qPrintable(QString::number(found.rawFrames)));
        else
            QCOMPARE(found.rawFrames, 0);
        QDir(download).removeRecursively();
        return;
    }

    MainWindow w;
    w.show();
    QVERIFY(openAndRecord(w, tile));
    CamDevice* camera = w.cameraManager().camera(0);
    QVERIFY(w.stopMarker() >= kFrames - 1);
    QPlaybackSlider* slider = w.findChild<QPlaybackSlider*>();
    emit slider->startValueChanged(0);
    emit slider->stopValueChanged(kFrames - 1);

    // The camera's frames as the save takes them (full size, compressed
    // the way a compressed save asks for).
    QList<QByteArray> units;
    if (format != 0) {
        const uint32_t zoom = camera->parameter(ZQP_IMG_ZOOM);
        camera->setParameter(ZQP_IMG_ZOOM, 100);
        camera->setParameter(ZQP_JPEG, 2);
        camera->refreshSettings();
        for (int p = 0; p < kFrames; ++p) {
            QCOMPARE(camera->readFrame(uint32_t(p)), 0);
            uint32_t length = 0;
            memcpy(&length, camera->rawBuffer(), 4);
            units << QByteArray(reinterpret_cast<const char*>(camera->rawBuffer()) + 4,
                                int(length));
        }
        camera->setParameter(ZQP_JPEG, 0);
        camera->setParameter(ZQP_IMG_ZOOM, zoom);
        camera->refreshSettings();
    }
    QVERIFY(writecut::writeUnits(unitsPath(), units));

    if (cut == writecut::Killed) {
        qint64 limit = 0;
        if (format == 0)
            limit = qint64(at) * kRawFrameBytes + kRawFrameBytes / 2;
        else if (tile == 1)
            for (int k = 0; k <= at; ++k)
                limit += k < at ? units[k].size() : units[k].size() / 2;
        else
            limit = units[at].size() / 2; // each picture is a file of its own
        writecut::cutHere(limit);
    }
    button(w.saveBar(), format == 0 ? "raw" : "compressed")->click();
    QVERIFY2(cut == writecut::VolumeFull, "the save ended without being killed");

    // The volume filled: what was saved stays whole and the window says how much.
    writecut::Found found;
    const QStringList problems = writecut::problems(download, false, units, &found);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    const int saved = format == 0 ? found.rawFrames
                      : tile == 1 ? found.streamUnits
                                  : found.jpegFiles;
    QVERIFY2(saved < kFrames, "the volume took the whole save");
    if (saved == 0) {
        QCOMPARE(w.statusLabelText(), QStringLiteral("Error saving to the computer"));
        // Nothing saved, no folder made for it either.
        QCOMPARE(QDir(download).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    } else {
        QCOMPARE(
            w.statusLabelText(),
            QStringLiteral("Error saving to the computer: %1 of %2 saved").arg(saved).arg(kFrames));
    }
    QVERIFY(button(w.saveBar(), "raw")->isEnabled());
}

int main(int argc, char* argv[])
{
    QDVApplication app(argc, argv);
    app.init();
    tst_DovrelSaveCutShort test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DovrelSaveCutShort.moc"
