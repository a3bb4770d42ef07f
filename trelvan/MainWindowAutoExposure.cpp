// Auto exposure, the radial exposure dial, the display optimisation toggle
// and the row-time correction of the cameras that ask for it.

#include "MainWindow.h"

#include "AutoExpCfg.h"
#include "QAEFrame.h"
#include "QBottomBar.h"
#include "QCfgTopBtnToolbar.h"
#include "QImageViewWidget.h"
#include "QSysBtnToolbar.h"
#include "QTNApplication.h"
#include "QTopBar.h"
#include "RadialWidget.h"

namespace {

// Unit setting 1 means shutter angle. Without an application object the answer is false, so
// callers fall back to times.
bool inDegrees()
{
    QTNApplication* a = QTNApplication::instance();
    return a && a->m_exposureUnits == 1;
}

// The label value of a camera's current exposure, in the user's units.
int exposureLabelValue(CamDevice* cam)
{
    // The angle arrives in tenths of a degree and loses its last digit, so 1805 shows as 180. The
    // exposure parameter is a thousand times finer than the microseconds shown, and its remainder
    // is dropped as well.
    return inDegrees() ? cam->shutterAngleTenths() / 10 : int(cam->parameter(ZQP_EXPOSURE) / 1000);
}

} // namespace

// ---- auto exposure ----------------------------------------------------------------------

void MainWindow::EditExposureAuto()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    // The button is a toggle. ApplyAE hides the panel but leaves exposure control running, so the
    // enable parameter is tested too: pressing again after an apply switches it off instead of
    // reopening the panel. If the panel was not yet built, the press opens it even when the camera
    // already has auto exposure on.
    if (autoExposurePanel && (autoExposurePanel->isVisible() || cam->parameter(ZQP_AE_ENABLE) > 0)) {
        // Closing emits aeRestore, which switches auto exposure off.
        autoExposurePanel->closePanel();
        return;
    }
    // The panel is built once, and the camera's values go into it only here. Later openings reuse
    // the same object and do not read these parameters again.
    if (!autoExposurePanel) {
        AutoExpParams p;
        const int maxUs = int(cam->parameter(ZQP_EXPOSURE_MAX) / 1000);
        p.reference = int(cam->parameter(ZQP_AE_REFERENCE));
        p.exposure = int(cam->parameter(ZQP_EXPOSURE) / 1000);
        // A stored minimum below 1000 would divide down to 0, so the panel gets at least 1
        // microsecond.
        p.minExposure = qMax(1, int(cam->parameter(ZQP_AE_MIN_EXP) / 1000));
        const int aeMax = int(cam->parameter(ZQP_AE_MAX_EXP) / 1000);
        // A stored maximum of 0, or one above the camera's limit, becomes the limit. With a limit
        // of 8000, both 0 and 9000 give 8000, while 5000 stays.
        p.maxExposure = aeMax == 0 || aeMax > maxUs ? maxUs : aeMax;
        p.exposureLimit = maxUs;
        p.speed = int(cam->parameter(ZQP_AE_SPEED));
        autoExposurePanel = new AutoExpCfg(&p, this);
        connect(autoExposurePanel, &AutoExpCfg::aeConfigure, this, &MainWindow::ConfigureAE);
        connect(autoExposurePanel, &AutoExpCfg::aeApply, this, &MainWindow::ApplyAE);
        connect(autoExposurePanel, &AutoExpCfg::aeRestore, this, &MainWindow::RestoreAE);
        connect(this, &MainWindow::aeProgress, this, &MainWindow::UpdateAEValues,
                Qt::UniqueConnection);
    }
    closePopups(0);
    uint32_t w = 0, h = 0, x = 0, y = 0, rw = 0, rh = 0;
    cam->roiSize(w, h);
    cam->aeRoi(x, y, rw, rh);
    int ix = int(x), iy = int(y), iw = int(rw), ih = int(rh);
    // The stored region is aligned to the current image size before the frame shows it. The
    // aligned region is not written to the camera here; that happens when ConfigureAE or
    // applyAERegion reads it back from the frame.
    cam->alignAERoi(ix, iy, iw, ih, int(w), int(h));
    aeFrame->setRoiInImage(ix, iy, iw, ih, int(w), int(h));
    placePanel(autoExposurePanel);
    autoExposurePanel->show();
    autoExposurePanel->raise();
    aeFrame->show();
    aeFrame->raise();
    topBar->cfgToolbar()->setButtonChecked(7, true);
    cam->setParameter(ZQP_AE_ENABLE, 1);
    checkedRefresh(true);
    // A camera that needs a restart is kept in live-only mode while the panel is open. ApplyAE and
    // RestoreAE leave that mode again, so each way of ending the panel has to go through one of
    // them.
    if (cameraMgr.needsRestart(true)) setLiveOnly(true);
}

// The signal carries only the numbers from the panel. The metering region is taken from the frame
// on the picture, so both are written together.
void MainWindow::ConfigureAE(int reference, int speed, int minimumUs, int maximumUs)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    int x = 0, y = 0, w = 0, h = 0;
    aeFrame->getRoi(&x, &y, &w, &h);
    cam->setAERoi(uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(h));
    cam->setParameter(ZQP_AE_REFERENCE, uint32_t(reference));
    cam->setParameter(ZQP_AE_SPEED, uint32_t(speed));
    // The panel works in microseconds and the camera parameter is a thousand times finer: 5000 is
    // stored as 5000000. The 32-bit product holds for values up to 4294967 microseconds.
    cam->setParameter(ZQP_AE_MIN_EXP, uint32_t(minimumUs) * 1000u);
    cam->setParameter(ZQP_AE_MAX_EXP, uint32_t(maximumUs) * 1000u);
    checkedRefresh(true);
}

// Keeps auto exposure running and clears the picture. The panel is hidden with hide() and not with
// closePanel(), because closing emits aeRestore and would switch off what was just applied.
void MainWindow::ApplyAE()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    cam->setParameter(ZQP_AE_ENABLE, 1);
    checkedRefresh(true);
    aeFrame->hide();
    if (autoExposurePanel) autoExposurePanel->hide();
    // Manual exposure steps are locked while the camera sets its own exposure; RestoreAE unlocks
    // them.
    topBar->cfgToolbar()->setExposureStepEnabled(false);
    if (cameraMgr.needsRestart(true)) setLiveOnly(false);
}

void MainWindow::RestoreAE()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    // Asked once, before the enable parameter changes, so that entering and leaving live-only mode
    // below depend on the same answer.
    const bool restart = cameraMgr.needsRestart(true);
    // After ApplyAE live-only mode has already been left, so it is entered again for the change.
    // When the panel is closed without an apply, it is normally still on.
    if (!liveOnly && restart) setLiveOnly(true);
    cam->setParameter(ZQP_AE_ENABLE, 0);
    checkedRefresh(true);
    // Read after the refresh, so the label shows the exposure the camera holds once auto exposure
    // is off.
    showExposure(exposureLabelValue(cam));
    aeFrame->hide();
    topBar->cfgToolbar()->setButtonChecked(7, false);
    topBar->cfgToolbar()->setExposureStepEnabled(true);
    if (restart) setLiveOnly(false);
}

// Progress may still arrive after the panel was hidden by ApplyAE; those values are dropped.
void MainWindow::UpdateAEValues(int level, int exposure)
{
    if (autoExposurePanel && autoExposurePanel->isVisible())
        autoExposurePanel->updateValues(level, exposure);
}

void MainWindow::applyAERegion()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    uint32_t w = 0, h = 0;
    cam->roiSize(w, h);
    int x = 0, y = 0, rw = 0, rh = 0;
    aeFrame->getRoi(&x, &y, &rw, &rh);
    // Alignment comes first so that the frame on the picture and the region in the camera receive
    // the same rectangle.
    cam->alignAERoi(x, y, rw, rh, int(w), int(h));
    aeFrame->setRoiInImage(x, y, rw, rh, int(w), int(h));
    cam->setAERoi(uint32_t(x), uint32_t(y), uint32_t(rw), uint32_t(rh));
    checkedRefresh(true);
}

// ---- row time ---------------------------------------------------------------------------

void MainWindow::CorrectRowTime()
{
    // Cleared before the camera is looked up, so the request counts as handled even when no camera
    // is open.
    rowTimePending = false;
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    bool rateChanged = false;
    {
        // The lock covers the stop, the change, the reset and the restart, so no other holder of
        // this mutex meets the cameras halfway through.
        QMutexLocker lock(&cameraMutex);
        cameraMgr.stopAll();
        const uint32_t m = cam->modelCode();
        // The step is added to the present row time, so repeated corrections add up: two calls
        // lengthen it by 8 for model code 51, by 6 for 47 and by 2 for the others.
        const uint32_t step = m == 51 ? 4 : m == 47 ? 3 : 1;
        cam->setParameter(ZQP_ROW_TIME, cam->parameter(ZQP_ROW_TIME) + step);
        cam->reset();
        // The limit is asked for only after the new row time is in place, since slower rows can
        // lower it. A camera at 1000 whose limit is now 990 is set to 990; one already below the
        // limit keeps its rate.
        const uint32_t maximum = cam->maxFrameRate(streamingToDisk);
        if (cam->frameRate() > maximum) {
            cam->setFrameRate(maximum);
            cam->refreshSettings();
            rateChanged = true;
        }
        if (liveActive && !liveOnly) startLive();
    }
    // The labels and the dial are brought up to date after the lock is released, and only if the
    // rate had to come down.
    if (rateChanged) {
        showFrameRate(int(cam->frameRate()));
        if (radialDial && radialDial->isVisible()) refreshRadialPanel();
    }
}

// ---- display optimisation ---------------------------------------------------------------

void MainWindow::ToggleOptimization()
{
    QTNApplication* a = QTNApplication::instance();
    CamDevice* cam = cameraMgr.camera(-1);
    if (!a || !cam) return;
    const QSize reference = a->widgetSize(12);
    // The old picture is hidden before the image size changes, so it is not shown stretched to the
    // new one.
    imageView->setImageVisible(false);
    a->m_optimizeForTablet = a->m_optimizeForTablet ? 0 : 1;
    uint32_t w = 0, h = 0;
    {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.stopAll();
        // Switching the optimisation on also sets the JPEG parameter to 0 on all cameras;
        // switching it off does not bring the earlier value back.
        if (a->m_optimizeForTablet) cameraMgr.setParameterAll(ZQP_JPEG, 0);
        cameraMgr.setImageZoom(uint32_t(a->m_optimizeForTablet), uint32_t(reference.width()),
                               uint32_t(reference.height()));
        cameraMgr.refreshSettings();
        // Read after the zoom and the refresh, because the size to display follows from them.
        cameraMgr.displaySize(w, h);
        if (liveActive && !liveOnly) startLive();
    }
    imageView->setImageSize(int(w), int(h));
    imageView->setZoom(-1);
    topBar->cfgToolbar()->setButtonChecked(13, a->m_optimizeForTablet != 0);
}

// ---- radial dial ------------------------------------------------------------------------

void MainWindow::ShowRadialControls()
{
    if (!camerasOpen()) return;
    if (!radialDial) {
        radialDial = new RadialWidget(this);
        // Hidden at once, so that the visibility test below treats the first press as a request to
        // show the dial.
        radialDial->hide();
        connect(radialDial, &RadialWidget::changeParameters, this, &MainWindow::SetDonutParameters);
        // The dial is a window of its own; it first shows over the middle of
        // the picture, where it hides no bar button (its own among them).
        const QPoint centre = imageView->mapToGlobal(imageView->rect().center());
        radialDial->move(centre - QPoint(radialDial->width() / 2, radialDial->height() / 2));
    }
    if (radialDial->isVisible()) {
        radialDial->hide();
        topBar->cfgToolbar()->setButtonChecked(12, false);
        return;
    }
    refreshRadialPanel();
    radialDial->show();
    radialDial->raise();
    topBar->cfgToolbar()->setButtonChecked(12, true);
}

void MainWindow::refreshRadialPanel()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam || !radialDial) return;
    QTNApplication* a = QTNApplication::instance();
    RadialParameters p;
    p.exposureUnits = a ? a->m_exposureUnits : 0;
    p.exposureUs = int(cam->parameter(ZQP_EXPOSURE) / 1000);
    p.frameRate = int(cam->frameRate());
    p.maxFrameRate = int(cam->maxFrameRate(streamingToDisk));
    p.recordLength = int(cam->parameter(ZQP_FRAMES));
    p.preTrigger = int(cam->parameter(ZQP_PRE_TRIG));
    p.broc = cam->parameter(ZQP_REC_MODE) == 2 ? 1 : 0;
    p.brocLength = int(cam->parameter(ZQP_BROC_LEN));
    uint32_t memory = 0, ssd = 0, ssdMax = 0, ssdFps = 0;
    cam->recordCapacity(memory, ssd, ssdMax, ssdFps);
    const int target = cam->recordTarget();
    // The longest recording depends on where it goes: target 2 takes the ssdMax figure, target 1
    // the ssd figure and any other target the camera memory.
    p.maxRecordLength = int(target == 2 ? ssdMax : target == 1 ? ssd : memory);
    p.streaming = streamToDiskMode ? 1 : 0;
    p.recordTarget = target;
    uint32_t w = 0, h = 0;
    cam->roiSize(w, h);
    p.width = int(w);
    p.height = int(h);
    radialDial->setParameters(p);
}

// The meaning of the three numbers depends on kind. For 0 and 1, a is the exposure in microseconds
// and b the frame rate, with c unused; for 2 they are the frames, the BROC length and the
// pre-trigger. Other kinds do nothing.
void MainWindow::SetDonutParameters(int kind, int a, int b, int c)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    if (kind == 0 || kind == 1) {
        if (b <= 0) return; // no frame period to derive
        // The period in nanoseconds, rounded to the nearest: 60 frames per second give 16666667.
        const uint32_t period = uint32_t(1e9 / b + 0.5);
        const int asked = a;
        cameraMgr.setParameterAll(ZQP_PERIOD, period);
        // Read after the period is set, because a higher rate leaves less time to expose. With a
        // maximum of 8325000, an asked 9000 becomes 8325.
        const uint32_t maximum = cam->parameter(ZQP_EXPOSURE_MAX);
        if (maximum < uint32_t(a) * 1000u) a = int(maximum / 1000);
        cameraMgr.setExposure(uint32_t(a) * 1000u, maximum);
        // What the camera holds: an exposure it refused stays as it was.
        a = int(cam->parameter(ZQP_EXPOSURE) / 1000);
        showExposure(inDegrees() ? cam->shutterAngleTenths() / 10 : a);
        // One value on both: a dial whose exposure the camera held to its
        // limit or refused shows the camera's, handle and text.
        if (a != asked) refreshRadialPanel();
        showFrameRate(b);
        if (cameramodels::hasSdCard(cam->modelCode())) {
            checkedRefresh(true);
        } else {
            // Models without an SD card get single parameters applied under the lock instead of a
            // full refresh. The exposure is sent for both kinds, the period only for kind 1.
            QMutexLocker lock(&cameraMutex);
            cameraMgr.applyParameter(ZQP_EXPOSURE, uint32_t(a) * 1000u);
            if (kind == 1) cameraMgr.applyParameterAll(ZQP_PERIOD, period);
        }
    } else if (kind == 2) {
        cameraMgr.setParameterAll(ZQP_FRAMES, uint32_t(a));
        cameraMgr.setParameterAll(ZQP_BROC_LEN, uint32_t(b));
        cameraMgr.setParameterAll(ZQP_PRE_TRIG, uint32_t(c));
        showFrameRate(int(cam->frameRate()));
        checkedRefresh(true);
        closePopups(0);
    }
}
