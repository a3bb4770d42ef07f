// Dovrel's picture of a camera that delivers compressed frames (model 43,
// H.264, with a video output): live, in playback and after a compressed
// save the view shows the camera's picture at its size, never coded bytes.

#include "../Screenshots.h"
#include "../PictureChecks.h"
#include "CamLabel.h"
#include "CameraParameters.h"
#include "DovrelSimCameras.h"
#include "MainWindow.h"
#include "QDVApplication.h"
#include "QImageWidget.h"
#include "QPlaybackBar.h"
#include "QSaveBtnToolbar.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <cstdlib>

class tst_DovrelCompressed : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void videoOutputCameraShowsItsPicture();

private:
    QTemporaryDir m_dir;
    QStringList m_messages;
};

void tst_DovrelCompressed::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(useSimulatedCameras(
        m_dir, "[Camera1]\nModel=43\nOptions=0x200060\nVideoOutput=1\nVideoPlayback=1\nInterface=7\n"
               "Serial=1203450043\nWidth=640\nHeight=360\nDepth=8\nMemoryMB=64\nSsdMB=256\n"));
    MainWindow::setMessageAnswerer([this](const QString& text, int) {
        m_messages << text;
        return int(QMessageBox::No);
    });
}

void tst_DovrelCompressed::videoOutputCameraShowsItsPicture()
{
    MainWindow w;
    w.resize(1280, 800);
    w.show();
    w.OnEnumerateCameras();
    QVERIFY(w.tile(0));
    emit w.tile(0)->clicked();
    QCOMPARE(w.cameraManager().cameraCount(), 1);
    CamDevice* camera = w.cameraManager().camera(0);
    QVERIFY(camera->readsCompressedFrames());

    // Live while armed.
    QTRY_VERIFY_WITH_TIMEOUT(w.shownFrameCount() > 0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(looksLikePicture(w.imageWidget()->shownImage()), 5000);
    uint32_t width = 0, height = 0;
    camera->imageSize(width, height);
    QCOMPARE(w.shownImageSize(), QSize(int(width), int(height)));
    QCOMPARE(width * 9, height * 16); // the camera's 16:9, whatever the zoom
    w.grab().save(screenshotPath(QStringLiteral("dovrel_compressed_live.png")));

    // The recording, stepped.
    w.OnTrigger();
    QTRY_COMPARE_WITH_TIMEOUT(w.cameraState(), 1, 10000);
    const int before = w.shownFrameCount();
    w.OnPlaybackEvent(QPlaybackBar::Next);
    QTRY_VERIFY_WITH_TIMEOUT(w.shownFrameCount() > before, 5000);
    QVERIFY(looksLikePicture(w.imageWidget()->shownImage()));

    // After the camera's own compressed frames went to the computer the
    // picture is still the camera's.
    auto* compressed = w.saveBar()->findChild<QPushButton*>(QStringLiteral("compressed"));
    QVERIFY(compressed && compressed->isEnabled());
    const int beforeSave = w.shownFrameCount();
    compressed->click();
    QTRY_VERIFY_WITH_TIMEOUT(w.shownFrameCount() > beforeSave, 5000);
    QVERIFY(looksLikePicture(w.imageWidget()->shownImage()));
    camera->imageSize(width, height);
    QCOMPARE(w.shownImageSize(), QSize(int(width), int(height)));
    w.grab().save(screenshotPath(QStringLiteral("dovrel_compressed_after_save.png")));
    w.close();
}

int main(int argc, char* argv[])
{
    QDVApplication app(argc, argv);
    app.init();
    tst_DovrelCompressed test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DovrelCompressed.moc"
