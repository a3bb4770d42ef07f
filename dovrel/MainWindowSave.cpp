// Main window: saving the recording in memory to the computer, to the
// cameras' cards and to the SDI output, loading a card segment back, and the
// thumbnails the card dialog shows.

#include "CameraParameters.h"
#include "MainWindow.h"
#include "QBtnToolbar.h"
#include "QDVApplication.h"
#include "QImageViewWidget.h"
#include "QPlaybackBar.h"
#include "QPlaybackSlider.h"
#include "QSaveBtnToolbar.h"
#include "QSelToolbar.h"
#include "SDCardDlg.h"
#include "TiffMessages.h"
#include "VSCInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QThread>

namespace {

QSize kind(int k) { return dvApp ? dvApp->widgetSize(k) : QSize(80, 80); }

// Waits ms milliseconds while the window keeps painting; input waits too, so
// that nothing closes the cameras under a transfer.
void waitPainting(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(2);
    }
}

// While a save to the computer runs, presses and keys reach only the save
// bar's Abort and other windows (the question it asks); everything else in
// the window is dropped, so nothing closes the cameras under the save.
class AbortOnlyInput : public QObject
{
public:
    AbortOnlyInput(QWidget* window, QWidget* abort) : m_window(window), m_abort(abort)
    {
        qApp->installEventFilter(this);
    }
    ~AbortOnlyInput() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
            break;
        default:
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_window) return false;
        return widget != m_abort;
    }

private:
    QWidget* m_window;
    QWidget* m_abort;
};

} // namespace

void MainWindow::OnSaveAbort()
{
    if (!m_savingToComputer) return;
    m_saveAbort = true;
}

bool MainWindow::confirmSaveAbort()
{
    m_saveAbort = false;
    return showMessage(this, tr("Abort saving the images?"), 0x102) == 0x4000;
}

// The acquisition folder of an aborted save is new and ours alone; only the
// files this save wrote go, and the folder only once it is empty. A raw
// recording is described (rawfile.xml, .cal) only with its last frame, so a
// cut one would be frames without a description.
void MainWindow::removeAbortedSave(const QString& stem, int format, int written)
{
    if (stem.isEmpty()) return;
    if (format == CamDevice::kFormatCompressed) {
        QFile::remove(stem + QStringLiteral(".264"));
        for (int i = 0; i < written; ++i)
            QFile::remove(stem + QStringLiteral("%1.jpg").arg(i, 6, 10, QLatin1Char('0')));
    } else {
        // The recording is described as it grows: its description goes with it.
        QFile::remove(stem + QStringLiteral(".raw"));
        QFile::remove(stem + QStringLiteral(".cal"));
        QFile::remove(QFileInfo(stem).dir().filePath(QStringLiteral("rawfile.xml")));
    }
    QDir().rmdir(QFileInfo(stem).path());
}

void MainWindow::connectSaveAndPanel()
{
    connect(m_saveBar, &QSaveBtnToolbar::saveSDIPressed, this, &MainWindow::OnSaveToSDI);
    connect(m_saveBar, &QSaveBtnToolbar::saveSDCardPressed, this, &MainWindow::OnSaveToSDCard);
    connect(m_saveBar, &QSaveBtnToolbar::saveImgPressed, this, &MainWindow::OnSaveToComputer);
    connect(m_saveBar, &QSaveBtnToolbar::abortPressed, this, &MainWindow::OnSaveAbort);
    connect(m_buttonBar, &QBtnToolbar::sdCardPressed, this, &MainWindow::OnLoadSDCard);
    connect(m_buttonBar, &QBtnToolbar::optionsPressed, this, &MainWindow::OnGeneralOptions);
    // The card copies report from SDK threads.
    connect(this, &MainWindow::ssdProgress, this, &MainWindow::RefreshSSDProgress, Qt::QueuedConnection);
}

void MainWindow::ssdProgressCallback(void* context, uint32_t done, uint32_t total)
{
    if (!context || total < done)
        return;
    emit static_cast<MainWindow*>(context)->ssdProgress(done, total);
}

void MainWindow::showSaveProgress(int textIndex, const QString& suffix)
{
    showSaveStatus(statusText(textIndex) + suffix);
}

void MainWindow::showSaveStatus(const QString& text)
{
    m_statusLabel->setText(text);
    if (m_vsc->isConnected()) {
        m_vsc->writeLine(m_statusLabel->text(), 1);
        m_vsc->writeLine(m_statusLabel->text(), 2);
    }
}

void MainWindow::RefreshSSDProgress(uint done, uint total)
{
    // A report of nothing to copy has no share to show.
    const qint64 percent = total ? (qint64(done) * 1000 / qint64(total)) / 10 : 100;
    showSaveProgress(m_progressTextIndex, QStringLiteral(" %1 (%2%)").arg(m_progressSegment + 1).arg(percent));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::OnSaveToComputer(int format)
{
    CamDevice* camera = currentCamera();
    if (!camera || m_state != 1 || m_storageBusy || m_savingToComputer)
        return;
    if (isPlaying())
        stopPlayback(true);
    m_playbackTimer.stop();

    const bool sdi = isSdiCamera();
    uint32_t zoom = 100;
    {
        QMutexLocker lock(&m_cameraMutex);
        zoom = camera->parameter(ZQP_IMG_ZOOM);
        camera->setParameter(ZQP_IMG_ZOOM, 100);
        if (format != 0)
            camera->setParameter(ZQP_JPEG, 2);
        else
            camera->setImageFormatRaw(0);
        if (!sdi)
            camera->setHdmiMode(0);
        camera->refreshSettings();
    }
    m_savingToComputer = true;
    refreshEnableStates();
    {
        QMutexLocker lock(&m_cameraMutex);
        m_cameras.setSdiPlayback(128, 0);
    }

    // Never past the end of this camera's recording: another camera of the
    // group may hold more frames, and a read beyond the ring comes round to
    // its first frames again.
    const int last = qMin(m_stopMarker, QMultiCameraMgr::recordedFrames(camera) - 1);
    const int n = qMax(0, last - m_startMarker + 1);
    bool failed = n == 0 || !camera->makeSaveFolder(QString(), QString(), false);
    const int textIndex = format != 0 ? 11 : 10;
    bool aborted = false;
    bool began = false; // the file stem is in the save folder path from the first frame on
    int written = 0;
    m_saveAbort = false;
    m_saveBar->setAbortVisible(true);
    {
        AbortOnlyInput gate(this, m_saveBar->abortButton());
        for (int i = 0; i < n && !failed; ++i) {
            int result;
            {
                QMutexLocker lock(&m_cameraMutex);
                began = true;
                result = camera->saveImage(uint32_t(m_startMarker + i), uint32_t(i), uint32_t(n), format,
                                           m_cameras.currentCamera());
            }
            if (result != 0) {
                failed = true;
                break;
            }
            written = i + 1;
            showSaveProgress(textIndex, QStringLiteral(" %1/%2").arg(i + 1).arg(n));
            QCoreApplication::processEvents();
            if (m_saveAbort && written < n && confirmSaveAbort()) {
                aborted = true;
                break;
            }
        }
    }
    m_saveBar->setAbortVisible(false);
    if (aborted) {
        QMutexLocker lock(&m_cameraMutex);
        // A stream left open by the cut-off range is closed before its file goes.
        camera->finishFrameFile();
        removeAbortedSave(camera->saveFolderPath(), format, written);
    } else if (failed && written == 0 && began) {
        // Nothing saved: no empty acquisition folder either.
        QDir().rmdir(QFileInfo(camera->saveFolderPath()).path());
    }

    {
        QMutexLocker lock(&m_cameraMutex);
        m_cameras.setSdiPlayback(0, 0);
        camera->setParameter(ZQP_IMG_ZOOM, zoom);
        if (format == CamDevice::kFormatCompressed)
            camera->setParameter(ZQP_JPEG, 0);
        if (!sdi)
            camera->setHdmiMode(1);
        camera->setImageFormat8();
        camera->refreshSettings();
    }
    m_savingToComputer = false;
    if (aborted)
        showSaveStatus(tr("Saving to the computer aborted"));
    else if (failed && written > 0)
        // What was saved stays, whole: the recording or stream of the frames
        // before the one that failed, or their picture files.
        showSaveStatus(tr("Error saving to the computer: %1 of %2 saved").arg(written).arg(n));
    else if (failed)
        showSaveStatus(tr("Error saving to the computer"));
    else
        showSaveProgress(7, QString());
    refreshEnableStates();
    if (!failed) {
        m_currentFrame = m_startMarker;
        showFrameAfterSettle();
    }
}

void MainWindow::OnSaveToSDCard()
{
    if (m_cameras.cameraCount() == 0 || m_state != 1 || m_storageBusy || m_savingToComputer)
        return;
    if (isPlaying())
        stopPlayback(true);
    m_playbackTimer.stop();
    m_storageBusy = true;
    refreshEnableStates();

    bool failed = false;
    for (int i = 0; i < m_cameras.cameraCount(); ++i) {
        CamDevice* camera = m_cameras.camera(i);
        if (!camera || !camera->hasSdCard())
            continue;
        int result;
        {
            QMutexLocker lock(&m_cameraMutex);
            camera->selectBank(1);
            camera->addRecordedSegment(false, -1);
        }
        const int k = camera->segmentBanks().count(1);
        m_progressSegment = k - 1;
        m_progressTextIndex = 9;
        saveThumbnail(k - 1);
        {
            QMutexLocker lock(&m_cameraMutex);
            const uint32_t frames = camera->parameter(ZQP_FRAMES);
            result = camera->saveToStorage(0, frames ? frames - 1 : 0, &MainWindow::ssdProgressCallback, this);
            camera->selectBank(0);
        }
        if (result != 0) {
            // The card did not take the recording: it is not listed on it.
            QMutexLocker lock(&m_cameraMutex);
            camera->selectBank(1);
            camera->removeSegment(k - 1);
            camera->selectBank(0);
            failed = true;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The progress reports are queued: let them show before the result.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    showSaveProgress(failed ? 14 : 7, QString());
    m_storageBusy = false;
    refreshEnableStates();
}

void MainWindow::OnSaveToSDI()
{
    if (m_cameras.cameraCount() == 0 || m_state != 1 || m_storageBusy || m_savingToComputer)
        return;
    if (isPlaying())
        stopPlayback(true);
    m_playbackTimer.stop();
    int result;
    {
        QMutexLocker lock(&m_cameraMutex);
        result = m_cameras.saveToSdi(m_startMarker, m_stopMarker, m_stopMarker - m_startMarker + 1);
    }
    m_sdiPlayback = result == 0;
    if (m_sdiPlayback)
        m_playbackTimer.start();
    refreshEnableStates();
}

void MainWindow::OnLoadSDCard()
{
    CamDevice* camera = currentCamera();
    if (!camera || m_storageBusy || m_savingToComputer)
        return;
    SDCardDlg dialog(camera, this);
    connect(&dialog, &SDCardDlg::loadAcquisition, this, &MainWindow::OnLoadSegment);
    runDialog(&dialog);
}

void MainWindow::OnLoadSegment(int segment)
{
    CamDevice* camera = currentCamera();
    if (!camera || m_storageBusy || segment < 0 || segment >= camera->segmentBanks().count(1))
        return;
    if (isPlaying())
        stopPlayback(true);
    m_playbackTimer.stop();
    {
        QMutexLocker lock(&m_cameraMutex);
        m_cameras.stopAll(true);
    }
    m_armCount = 0;
    m_armed = false;
    if (m_tab != 1) {
        m_selectorBar->setTab(1);
        m_tab = 1;
        relayout(1);
    }

    uint32_t x = 0, y = 0, w0 = 0, h0 = 0;
    {
        QMutexLocker lock(&m_cameraMutex);
        camera->roi(x, y, w0, h0);
        camera->selectBank(1);
        m_storageBusy = true;
        camera->selectSegment(segment);
        camera->preparePlayback(false);
    }
    refreshEnableStates();
    m_startMarker = 0;
    m_currentFrame = 0;
    m_stopMarker = qMax(0, int(camera->parameter(ZQP_FRAMES)) - 1);
    m_slider->setRange(0, m_stopMarker, int(camera->parameter(ZQP_PRE_TRIG)), int(camera->frameRate()), 0);
    m_slider->setStartStop(0, m_stopMarker);
    m_cameras.setSdiPlaybackRange(0, m_stopMarker);

    const bool sdi = isSdiCamera();
    bool roiChanged = false;
    {
        QMutexLocker lock(&m_cameraMutex);
        uint32_t w1 = 0, h1 = 0;
        camera->roi(x, y, w1, h1);
        uint32_t mode = camera->parameter(ZQP_VIDEO_MODE) % 5;
        if (h1 <= 720 && camera->hasVideoOutput())
            mode += 5;
        camera->setParameter(ZQP_VIDEO_MODE, mode);
        int w = int(w1), h = int(h1);
        camera->centerRoi(w, h);
        roiChanged = w1 != w0 || h1 != h0;
    }
    if (sdi && roiChanged) {
        m_recordEndCount = 0;
        {
            QMutexLocker lock(&m_cameraMutex);
            m_cameras.startAll(&DVCameraEvents::recordEndCallback, 1, m_cameras.events(), false);
        }
        ++m_armCount;
        waitPainting(200);
        QMutexLocker lock(&m_cameraMutex);
        m_cameras.stopAll(false);
        m_armCount = 0;
    }

    m_progressSegment = segment;
    m_progressTextIndex = 12;
    int result;
    {
        QMutexLocker lock(&m_cameraMutex);
        result = camera->loadFromSsd(&MainWindow::ssdProgressCallback, this);
        // Back to camera memory, keeping what was just copied there: a
        // plain switch to memory would discard it.
        camera->keepLoadedRecording();
        camera->preparePlayback(false);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    refreshPages();
    m_imageView->setImageVisible(false);
    uint32_t iw = 0, ih = 0;
    m_cameras.currentImageSize(iw, ih);
    m_imageView->setImageSize(int(iw), int(ih));
    m_imageView->setZoom(-1);

    setStatusText(statusText(result != 0 ? 15 : 7));
    m_state = 1;
    m_storageBusy = false;
    m_buttonBar->setRecordIdle(true);
    m_playbackBar->setPlaybackDirection(0);
    if (m_vsc->isConnected())
        m_vsc->setModeLamps(0);
    refreshEnableStates();
    showFrameAfterSettle();
    saveThumbnail(segment);

    if (sdi && (m_state == 1 || (m_state == 11 && isPlaying()))) {
        // Starting and stopping the camera's own playback shows the loaded
        // recording on its output.
        m_playbackTimer.stop();
        if (!isPlaying()) {
            startPlayback(true);
            m_playbackTimer.start();
            m_playbackBar->setPlaybackDirection(2);
            if (m_vsc->isConnected())
                m_vsc->setModeLamps(2);
        }
        waitPainting(100);
        if (m_state == 1 || (m_state == 11 && isPlaying())) {
            m_playbackTimer.stop();
            stopPlayback(false);
            showFrameAfterSettle();
            m_playbackBar->setPlaybackDirection(0);
            if (m_vsc->isConnected())
                m_vsc->setModeLamps(0);
        }
    }
}

QString MainWindow::thumbnailFolder(const QString& serialText)
{
    return (dvApp ? dvApp->supportPath() : QDir::homePath()) + QLatin1Char('/') + serialText;
}

void MainWindow::saveThumbnail(int number)
{
    CamDevice* camera = currentCamera();
    if (!camera || number < 0)
        return;
    const QString folder = thumbnailFolder(camera->serialText());
    if (!QDir().mkpath(folder))
        return;
    uint32_t w = 0, h = 0;
    m_cameras.currentImageSize(w, h);
    const uint8_t* pixels = m_cameras.currentDisplayBuffer();
    if (!pixels || w == 0 || h == 0 || uint64_t(w) * h * 3 > camera->displayBufferBytes())
        return;
    routeTiffMessages();
    const QImage frame(pixels, int(w), int(h), int(w) * 3, QImage::Format_RGB888);
    frame.scaledToHeight(kind(22).height(), Qt::SmoothTransformation)
        .save(folder + QStringLiteral("/thumb%1.tif").arg(number));
}
