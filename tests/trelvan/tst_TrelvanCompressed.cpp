// Trelvan's main window on cameras that deliver compressed frames (H.264
// access units): the live view and playback show the camera's picture at
// the camera's size, never the coded bytes.

#include "../Screenshots.h"
#include "TrelvanTestApp.h"
#include "../PictureChecks.h"
#include "CamDevice.h"
#include "CamLabel.h"
#include "KxvResources.h"
#include "MainWindow.h"
#include "MessageDlg.h"
#include "QImageWidget.h"
#include "QTNApplication.h"
#include "SimCameras.h"

#include <QtTest>

#include <cstdlib>

namespace {

QImage shownImage(MainWindow& w)
{
    // The sink need not be a raster widget; for another kind the null image returned makes the
    // waiting checks time out and fail.
    auto* raster = dynamic_cast<QImageWidget*>(w.sink());
    return raster ? raster->shownImage() : QImage();
}

// The frame's identity from the coded frame in the camera's raw buffer (its
// user-data text), since lossy pixels cannot carry it.
bool frameIdentity(CamDevice* cam, uint32_t& n, uint32_t& serial, uint32_t& recording)
{
    uint32_t length = 0;
    // The raw buffer begins with the coded length in four bytes, followed by the coded data;
    // copying them out avoids relying on the buffer's alignment.
    memcpy(&length, cam->rawBuffer(), 4);
    if (length == 0 || length + 4 > cam->rawBufferBytes()) return false;
    const QByteArray payload(reinterpret_cast<const char*>(cam->rawBuffer()) + 4, int(length));
    // The text is searched for inside the coded data, and at most 80 bytes from it are split at
    // spaces. The numbers are words 2, 4 and 6, so at least seven words are needed.
    const int at = payload.indexOf("KXV frame ");
    if (at < 0) return false;
    const QList<QByteArray> words = payload.mid(at, 80).split(' ');
    if (words.size() < 7) return false;
    n = words[2].toUInt();
    serial = words[4].toUInt();
    // The last number can be followed directly by other coded bytes, which would make toUInt()
    // return 0, so only its leading digits are kept.
    recording = QByteArray(words[6].constData(), int(strspn(words[6].constData(), "0123456789")))
                    .toUInt();
    return true;
}

// Mean difference of the prepared display picture (raster order) from the
// scene the camera saw for its frame; row 0 (the identity samples) left out.
double errorFromScene(MainWindow& w, CamDevice* cam, bool colour)
{
    uint32_t n = 0, s = 0, r = 0;
    // An unreadable identity counts as the largest error, which fails the callers' limit of 4
    // instead of passing unnoticed.
    if (!frameIdentity(cam, n, s, r)) return 255;
    uint32_t dw = 0, dh = 0;
    w.manager().displaySize(dw, dh);
    const uint8_t* shown = w.manager().displayBuffer();
    uint64_t sum = 0, count = 0;
    // Clearing the lowest bit leaves out the last row or column of an odd size, so a height of 513
    // is compared up to row 511.
    for (uint32_t y = 1; y < (dh & ~1u); ++y) {
        for (uint32_t x = 0; x < (dw & ~1u); ++x) {
            for (uint32_t k = 0; k < 3; ++k) {
                // The display buffer holds red first while the scene formula counts from blue, so
                // red (k = 0) uses c = 2 and is offset by 170. A mono scene uses the same value in
                // all three channels.
                const uint32_t c = colour ? 2 - k : 0;
                // For x = 10, y = 1, n = 3, s = 1041, r = 0 and red, the sum is 10 + 1 + 12 + 170
                // + 1041 = 1234, which is 210 modulo 256.
                const int expected = int((x + y + 4 * n + 85 * c + s + 37 * r) % 256);
                const int d = std::abs(int(shown[(size_t(y) * dw + x) * 3 + k]) - expected);
                // The scene wraps at 256, so the distance is taken the shorter way round: 250
                // against 2 differs by 248, which counts as 8.
                sum += uint64_t(std::min(d, 256 - d));
                ++count;
            }
        }
    }
    return count ? double(sum) / double(count) : 255;
}

} // namespace

class TestTrelvanCompressed : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { MessageDlg::setAnswerer(nullptr); }
    void liveAndPlaybackPicture_data();
    void liveAndPlaybackPicture();
};

void TestTrelvanCompressed::initTestCase()
{
    auto* app = prepareTrelvanWindowTests();
    app->m_autoDownloadOption = 0;
}

void TestTrelvanCompressed::liveAndPlaybackPicture_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("colour");
    // Width, height and colour repeat what the ini text says and must be changed together with it,
    // as the test compares the window with these columns.
    QTest::newRow("model 41, colour 1280 x 720")
        << QByteArray("[Camera1]\nModel=41\nColor=1\nSerial=1041\nName=Stream\nWidth=1280\n"
                      "Height=720\nDepth=8\nMaxFps=500\n")
        << 1280 << 720 << true;
    QTest::newRow("model 43, mono 640 x 512")
        << QByteArray("[Camera1]\nModel=43\nColor=0\nSerial=1043\nName=Video\nWidth=640\n"
                      "Height=512\nDepth=8\nMaxFps=500\nVideoOutput=1\nVideoPlayback=1\n")
        << 640 << 512 << false;
}

void TestTrelvanCompressed::liveAndPlaybackPicture()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, colour);
    SimCameras sim(ini);
    // Set before the window exists, so that questions raised while connecting, recording or
    // closing are answered with Yes and no dialog waits for a user.
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    w.resize(1400, 900);
    w.show();
    w.EnumerateCameras();
    QVERIFY(w.tile(0));
    emit w.tile(0)->clicked();
    QCOMPARE(w.manager().cameraCount(), 1);
    CamDevice* cam = w.manager().camera(-1);
    // frameIdentity() depends on this, because it expects the raw buffer to hold a coded frame
    // behind its length.
    QVERIFY(cam->readsCompressedFrames());

    // Live: the camera's size and aspect, and a picture.
    QTRY_VERIFY_WITH_TIMEOUT(!shownImage(w).isNull(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(looksLikePicture(shownImage(w)), 10000);
    QCOMPARE(w.sink()->imageWidth(), width);
    QCOMPARE(w.sink()->imageHeight(), height);
    const QImage live = shownImage(w);
    // The shown image may be scaled, so only its aspect is compared; for 1280 x 720 a ratio
    // between about 1.758 and 1.798 passes.
    QVERIFY(qAbs(double(live.width()) / live.height() - double(width) / height) < 0.02);
    w.grab().save(screenshotPath(
        QStringLiteral("trelvan_compressed_live_%1.png").arg(colour ? "colour" : "mono")));

    // A short recording, triggered: playback shows each recorded frame as
    // the camera saw it, stepping included.
    w.StopRestartCamera();
    cam->setParameter(ZQP_REC_MODE, 1);
    cam->setParameter(ZQP_FRAMES, 30);
    cam->setParameter(ZQP_PRE_TRIG, 10);
    QCOMPARE(cam->refreshSettings(), 0);
    w.StopRestartCamera();
    w.TriggerRecording();
    QTRY_COMPARE_WITH_TIMEOUT(w.mode(), 2, 10000);
    QCOMPARE(cam->playbackFrames(), 30u);
    QCOMPARE(w.sink()->imageWidth(), width);
    QCOMPARE(w.sink()->imageHeight(), height);
    QVERIFY(looksLikePicture(shownImage(w)));
    const double first = errorFromScene(w, cam, colour);
    // Lossy coding rules out an exact match, so a mean error below 4 is accepted; unrelated
    // pictures would average about 64.
    QVERIFY2(first < 4.0, qPrintable(QString::number(first)));
    const QImage frame0 = shownImage(w);
    w.OnPlaybackNextFrame();
    QCOMPARE(w.currentFrameIndex(), 1);
    QVERIFY(shownImage(w) != frame0);
    // The identity is read again for the new frame. The scene moves by 4 for each frame number, so
    // a picture one frame behind would add an error of about 4.
    const double next = errorFromScene(w, cam, colour);
    QVERIFY2(next < 4.0, qPrintable(QString::number(next)));
    {
        // What the view shows is the picture prepared for this frame.
        uint32_t pw = 0, ph = 0;
        w.manager().displaySize(pw, ph);
        // This image uses the display buffer without copying it, so it is valid only while that
        // buffer stays unchanged. The row length is given because QImage would otherwise assume
        // rows padded to four bytes.
        const QImage prepared(w.manager().displayBuffer(), int(pw), int(ph), int(pw) * 3,
                              QImage::Format_RGB888);
        const QImage shown = shownImage(w);
        // Both sides are brought to one pixel format and the prepared picture is scaled without
        // smoothing, so the comparison can be exact.
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                 prepared.convertToFormat(QImage::Format_RGB32)
                     .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    w.grab().save(screenshotPath(
        QStringLiteral("trelvan_compressed_playback_%1.png").arg(colour ? "colour" : "mono")));
    QVERIFY(w.close());
}

int main(int argc, char** argv)
{
    // The application object comes first, since widgets need it, and resources and settings are
    // loaded before a test builds a window.
    QTNApplication app(argc, argv);
    kxvInitResources();
    app.loadSettings();
    TestTrelvanCompressed test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TrelvanCompressed.moc"
