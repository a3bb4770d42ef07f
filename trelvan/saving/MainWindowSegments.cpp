// Recorded segments on the acquisition strip: selecting one, its thumbnail
// and tool tip, the storage text, and loading a segment from the camera's
// SSD into camera memory.

#include "MainWindow.h"

#include "AcquisitionWnd.h"
#include "CamDevice.h"
#include "CamInfoDlg.h"
#include "QAcqToolbar.h"
#include "QImageViewWidget.h"
#include "QSegmentInfo.h"
#include "QStatusProgBar.h"
#include "QTNApplication.h"
#include "QTopBar.h"
#include "QZoomControl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// Without an application object the answer is false, so tool tips then use the plain exposure
// units.
bool shutterAngleUnits()
{
    QTNApplication* a = QTNApplication::instance();
    return a && a->m_exposureUnits != 0;
}

// The context is the window that loadSegmentFromSsd passes along with this callback. Reports with
// done above total are dropped; done equal to total still goes out as the final step.
void ssdLoadProgress(void* context, uint32_t done, uint32_t total)
{
    if (done > total) return;
    if (auto* w = static_cast<MainWindow*>(context)) emit w->ssdProgress(done, total);
}

} // namespace

void MainWindow::StartDragAcquisition(int index, int, int)
{
    // Asks for a change only, so picking the segment already shown does not reload it.
    showSegment(index, true);
}

// The order matters: the thread stops, the segment is selected and prepared, and only then are its
// size read, its SSD data loaded and its first frame shown.
void MainWindow::showSegment(int index, bool onlyWhenChanged)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam || index < 0 || index >= cameraMgr.segmentCount()) return;
    // A pending SSD load lets the current segment through, since its frames have yet to be brought
    // into memory.
    if (onlyWhenChanged && index == cam->currentSegmentIndex() && !ssdLoadPending) return;
    // Override cursors stack, so an early return added below would have to restore this one first.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    stopThread();
    cameraMgr.selectSegment(uint32_t(index));
    {
        // The lock covers just this block, as updateSegmentThumbnail takes the same mutex further
        // down.
        QMutexLocker lock(&cameraMutex);
        cameraMgr.preparePlayback(false);
    }
    uint32_t w = 0, h = 0;
    cameraMgr.displaySize(w, h);
    imageView->setImageSize(int(w), int(h));
    frameIndex = 0;
    // Bank 1 is the SSD here: its frames must be in camera memory before showFrame asks for the
    // first.
    if (cam->currentBank() == 1) loadSegmentFromSsd();
    setupPlaybackSlider();
    topBar->acqToolbar()->acquisitionWnd()->selectThumbnail(index);
    showFrame(0, true);
    refreshImage();
    updateSegmentThumbnail();
    zoomControl->setZoomIndex(0);
    imageView->setZoom(-1);
    InitParameterLabels();
    ssdLoadPending = false;
    QApplication::restoreOverrideCursor();
}

void MainWindow::fillSegmentThumbnails(int count)
{
    QAcqToolbar* acq = topBar->acqToolbar();
    AcquisitionWnd* strip = acq->acquisitionWnd();
    acq->clearSegments();
    CamDevice* cam = cameraMgr.camera(-1);
    // A segment whose information cannot be read still gets its thumbnail, but no tool tip.
    for (int i = 0; cam && i < count; ++i) {
        strip->addThumbnail();
        SegmentInfo info;
        if (cam->segmentInfo(i, info)) {
            strip->setThumbnailToolTip(i, CamInfoDlg::segmentText(i, info, shutterAngleUnits()));
            acq->segmentInfo()->segments.append({info.position, info.share});
        }
    }
    acq->segmentInfo()->update();
    showStorageInfo();
}

void MainWindow::updateSegmentThumbnail()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QAcqToolbar* acq = topBar->acqToolbar();
    AcquisitionWnd* strip = acq->acquisitionWnd();
    const int index = cam->currentSegmentIndex();
    bool added = false;
    // Adds thumbnails until the index exists: with 2 present and index 3, two are added.
    while (strip->thumbnailCount() <= index) {
        strip->addThumbnail();
        added = true;
    }
    const QSize size = strip->thumbnailSize();
    QImage canvas(size, QImage::Format_RGB888);
    // Black remains as the border around a frame of another shape, and as the whole thumbnail when
    // there is no picture.
    canvas.fill(Qt::black);
    uint32_t w = 0, h = 0;
    cameraMgr.displaySize(w, h);
    {
        // The QImage below wraps the display buffer without copying it, so the lock must last
        // until the scaled picture is drawn.
        QMutexLocker lock(&cameraMutex);
        const uint8_t* buffer = cameraMgr.displayBuffer();
        if (buffer && w > 0 && h > 0 && !size.isEmpty()) {
            // The row length is given because the rows are packed: at width 638 a row has 1914
            // bytes, where QImage would otherwise assume 1916.
            QImage frame(buffer, int(w), int(h), int(w) * 3, QImage::Format_RGB888);
            // The OpenGL view keeps the camera's blue, green, red.
            const QImage shown = rasterView ? frame : frame.rgbSwapped();
            // Compares height to width so the whole frame fits. On a 100 x 80 thumbnail, a 1280 x
            // 512 frame becomes 100 x 40, drawn 20 down; a 400 x 800 frame becomes 40 x 80, drawn
            // 30 in.
            const bool toWidth =
                double(size.height()) / size.width() >= double(h) / double(w);
            const QImage scaled = toWidth ? shown.scaledToWidth(size.width(), Qt::SmoothTransformation)
                                          : shown.scaledToHeight(size.height(), Qt::SmoothTransformation);
            QPainter painter(&canvas);
            painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2,
                              scaled);
        }
    }
    strip->setThumbnailPixmap(index, QPixmap::fromImage(canvas));
    SegmentInfo info;
    if (cam->segmentInfo(index, info)) {
        strip->setThumbnailToolTip(index, CamInfoDlg::segmentText(index, info, shutterAngleUnits()));
        // The list entry is written when a thumbnail was just added or the list is too short;
        // missing earlier entries are padded with zeros so the index is valid.
        if (added || acq->segmentInfo()->segments.size() <= index) {
            while (acq->segmentInfo()->segments.size() <= index)
                acq->segmentInfo()->segments.append({0.0, 0.0});
            acq->segmentInfo()->segments[index] = {info.position, info.share};
            acq->segmentInfo()->update();
        }
    }
    showStorageInfo();
    QApplication::restoreOverrideCursor();
}

void MainWindow::showStorageInfo()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    uint64_t freeBytes = 0, totalBytes = 0;
    const uint32_t bank = cam->currentBank();
    cam->bankMemory(freeBytes, totalBytes, bank);
    QTNApplication* a = QTNApplication::instance();
    // Both factors are widened before multiplying: 10000 frames of 1310720 bytes make 13107200000,
    // too much for 32 bits.
    const qint64 recording =
        qint64(cam->playbackFrames()) * qint64(cam->parameter(ZQP_FRAME_SIZE));
    topBar->acqToolbar()->acquisitionWnd()->setStorageInfo(
        cameramodels::hasSdCard(cam->modelCode()), int(bank), qint64(freeBytes), qint64(totalBytes), recording,
        a ? a->downloadFolder() : QString());
}

void MainWindow::loadSegmentFromSsd()
{
    QStatusProgBar* bar = topBar->statusBar();
    bar->startProgress(0, 1000, tr("Uploading from SSD (%p%)"), false);
    bar->setTextVisible(false);
    for (int i = 0; i < cameraMgr.cameraCount(); ++i) {
        // Cameras load one after another. The context must be this window, because ssdLoadProgress
        // casts it straight back.
        if (CamDevice* c = cameraMgr.camera(i)) c->loadFromSsd(&ssdLoadProgress, this);
        // Back to zero, so the next camera's progress starts from an empty bar.
        bar->setValue(0);
    }
    bar->stopProgress();
    CamDevice* cam = cameraMgr.camera(-1);
    // The text hidden for the load comes back only for a camera with a battery.
    if (cam && cam->hasBattery()) bar->setTextVisible(true);
}
