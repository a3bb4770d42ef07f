// Exposure and frame rate from the top bar: entries, steps, the rules that
// keep the two consistent, low light, and the bar's captions.

#include "MainWindow.h"

#include "CameraModels.h"
#include "QCfgTopBtnToolbar.h"
#include "QSysBtnToolbar.h"
#include "QBottomBar.h"
#include "QTNApplication.h"
#include "QTopBar.h"
#include "RadialWidget.h"
#include "RecordLen.h"
#include "SyncInCfg.h"
#include "TouchPad.h"
#include "TriggerCfg.h"

namespace {

// The - and + frame-rate buttons step through these.
const int FrameRateSteps[] = {30,    40,    50,    60,     70,     80,     90,     100,    125,
                              150,   175,   200,   250,    300,    350,    400,    450,    500,
                              550,   600,   650,   700,    750,    800,    850,    900,    950,
                              1000,  1100,  1200,  1300,   1400,   1500,   1600,   1700,   1800,
                              1900,  2000,  2500,  3000,   4000,   5000,   6000,   7000,   7500,
                              8000,  9000,  10000, 20000,  25000,  30000,  40000,  50000,  75000,
                              100000, 125000, 150000, 200000, 300000, 0};

// Chooses between shutter angle and microseconds for the exposure captions and entry. Without an
// application object the answer is false, which means microseconds.
bool degrees()
{
    QTNApplication* a = QTNApplication::instance();
    return a && a->m_exposureUnits == 1;
}

} // namespace

// Both texts are put in by one two-argument arg() call, so a %1 or %2 inside the caption is not
// replaced by the value. They are inserted unescaped into rich text, so markup characters in them
// would take effect.
QString MainWindow::valueCaption(const QString& caption, const QString& value)
{
    return QStringLiteral("<p align=center><font color=#fff><b>%1</b></font><br/><font "
                          "color=#FFAA34><b>%2</b></font></p>")
        .arg(caption, value);
}

// Each step divides by about the square root of two, so two steps roughly halve the exposure: 100
// gives 71, then 50. Below 9 the step is 1 us, and 1 or 0 stays put.
int MainWindow::exposureStepDown(int us)
{
    if (us >= 9) return int(us * 0.7071 + 0.5);
    if (us >= 2) return us - 1;
    return us;
}

// The mirror of exposureStepDown: 100 gives 141, 8 gives 11, 7 gives 8. The result is cut to the
// maximum, even when the starting value was already above it.
int MainWindow::exposureStepUp(int us, int maximumUs)
{
    const int e = us >= 8 ? int(us * 1.4142 + 0.5) : us + 1;
    return qMin(e, maximumUs);
}

int MainWindow::frameRateStepDown(int fps)
{
    if (fps <= 30) return fps;
    int best = fps;
    // The table ascends and ends with 0, so the last entry below fps is the nearest one. 60 gives
    // 50, and an in-between 65 gives 60.
    for (int i = 0; FrameRateSteps[i]; ++i)
        if (FrameRateSteps[i] < fps) best = FrameRateSteps[i];
    return best;
}

int MainWindow::frameRateStepUp(int fps, int maximum)
{
    int next = 0;
    if (fps < 30) {
        next = 30;
    } else {
        for (int i = 0; FrameRateSteps[i]; ++i)
            if (FrameRateSteps[i] > fps) {
                next = FrameRateSteps[i];
                break;
            }
        // No larger step was found, so a rate at or past the last table entry is returned
        // unchanged.
        if (next == 0) return fps;
    }
    // A step beyond the limit lands on the limit: 500 with a maximum of 520 finds 550 and returns
    // 520. The next press returns 520 again, which EditFpsUp treats as no change.
    return qMin(next, maximum);
}

// Maps the camera's sync setting to a caption number. 0 to 4 map to themselves, and 5, 7 and 8
// become 7, 8 and 9. Whatever remains, 6 included, gives 6 on a time code model with GPS/IRIG
// support and 5 otherwise.
int MainWindow::syncInCaptionIndex(int value, uint32_t model, bool gpsIrig)
{
    if (value >= 0 && value <= 4) return value;
    if (value == 5) return 7;
    if (value == 7) return 8;
    if (value == 8) return 9;
    return cameramodels::takesTimeCode(model) && gpsIrig ? 6 : 5;
}

// The value must already be in the unit that degrees() selects, whole degrees or microseconds.
// Zero shows as N/A, which also covers an exposure under 1000 ns after the callers' division.
void MainWindow::showExposure(int value)
{
    const bool deg = degrees();
    const QString caption = deg ? tr("Shutter") : tr("Exp");
    const QString text = value == 0 ? tr("N/A")
                         : deg      ? QStringLiteral("%1º").arg(value)
                                    : QStringLiteral("%1 us").arg(value);
    topBar->cfgToolbar()->setButtonText(5, valueCaption(caption, text));
}

void MainWindow::showFrameRate(int fps)
{
    topBar->cfgToolbar()->setButtonText(1, valueCaption(tr("FPS"), QString::number(fps)));
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    // An open record length panel receives the new rate and the camera's capacities itself, and
    // the record length text is then not set from here.
    if (recordLenPanel && recordLenPanel->isVisible()) {
        uint32_t memory = 0, ssd = 0, ssdMax = 0, ssdFps = 0;
        cam->recordCapacity(memory, ssd, ssdMax, ssdFps);
        recordLenPanel->updateFrameRate(fps, int(memory), int(ssd), int(ssdMax), int(ssdFps));
        return;
    }
    // The buffer's duration follows the rate.
    QTNApplication* a = QTNApplication::instance();
    SetRecordLenText(cam->recordTarget(), int(cam->parameter(ZQP_FRAMES)),
                     int(cam->parameter(ZQP_PRE_TRIG)), fps, cam->parameter(ZQP_REC_MODE) == 2,
                     int(cam->parameter(ZQP_BROC_LEN)), streamToDiskMode,
                     a ? a->m_streamToDiskSize : 0);
}

void MainWindow::InitParameterLabels()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    // The angle is held in tenths of a degree and the exposure in nanoseconds. Both divisions
    // truncate, so 1805 tenths show as 180.
    showExposure(degrees() ? cam->shutterAngleTenths() / 10
                           : int(cam->parameter(ZQP_EXPOSURE) / 1000));
    showFrameRate(int(cam->frameRate()));
    uint32_t w = 0, h = 0;
    cam->roiSize(w, h);
    topBar->cfgToolbar()->setButtonText(
        8, valueCaption(tr("Resolution"), QStringLiteral("%1x%2").arg(w).arg(h)));
    const bool several = cameraMgr.cameraCount() >= 2;
    // With two or more cameras the sync mode belongs to the manager and has its own set of names,
    // so the number and the name lookup must switch together.
    const int sync = syncInCaptionIndex(several ? cameraMgr.syncMode()
                                                : int(cam->parameter(ZQP_SYNCIN_CFG)),
                                        cam->modelCode(), cam->supportsGpsIrig());
    topBar->cfgToolbar()->setButtonText(
        10, valueCaption(tr("Sync-In"),
                         several ? SyncInCfg::dualSyncInName(sync) : SyncInCfg::syncInName(sync)));
    // A nonzero ZQP_MT_CFG takes precedence over the trigger input setting and is captioned as
    // source 6.
    const int source = cam->parameter(ZQP_MT_CFG) == 0 ? int(cam->parameter(ZQP_TRIGIN_CFG)) : 6;
    topBar->cfgToolbar()->setButtonText(
        11, valueCaption(tr("Trigger"), TriggerCfg::triggerSourceName(source)));
}

// The open dial shows what the bar shows: every change made from the bar
// reaches it.
void MainWindow::refreshShownDial()
{
    if (radialDial && radialDial->isVisible()) refreshRadialPanel();
}

// ---- committing -------------------------------------------------------------------------

void MainWindow::commitSettings(bool restart)
{
    QMutexLocker lock(&cameraMutex);
    // Cameras are stopped and started again only if live is active, live-only is off and the
    // caller asked for a restart. Otherwise the settings are just refreshed.
    const bool rearm = liveActive && !liveOnly && restart;
    if (rearm) cameraMgr.stopAll();
    cameraMgr.refreshSettings();
    if (rearm) startLive();
}

// The id and value matter only for models that record to the host, which get that single parameter
// at once and ignore restart. On the other path the whole stored set is sent, so the caller must
// have stored the value beforehand.
void MainWindow::applyExposureSettings(int id, int value, bool restart)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (cam && cameramodels::recordsToHost(cam->modelCode())) {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.applyParameter(uint32_t(id), uint32_t(value));
        return;
    }
    // commitSettings locks cameraMutex itself, so it is called outside the locked block above.
    commitSettings(restart);
}

void MainWindow::setLiveOnly(bool on)
{
    // One disconnected camera cancels the switch for all: nothing is stopped or started and
    // liveOnly keeps its old value.
    for (int i = 0; i < cameraMgr.cameraCount(); ++i)
        if (cameraMgr.camera(i) && cameraMgr.camera(i)->isDisconnected()) {
            setStateText(4);
            return;
        }
    {
        QMutexLocker lock(&cameraMutex);
        if (liveActive) {
            if (on)
                cameraMgr.stopAll();
            else
                startLive();
        }
        // Set only after stopAll or startLive returns, so startLive still runs with the old value.
        // It is recorded even when live is inactive.
        liveOnly = on;
    }
    if (!liveActive)
        setStateText(0);
    else if (liveOnly)
        setStateText(2);
}

// Must run after whatever changes the exposure maximum, because it fits the stored exposures to
// the present one. It changes only the stored values; the callers send them to the cameras.
void MainWindow::clampExposures()
{
    const bool deg = degrees();
    for (int i = 0; i < cameraMgr.cameraCount(); ++i) {
        CamDevice* cam = cameraMgr.camera(i);
        if (!cam) continue;
        const uint32_t maximum = cam->parameter(ZQP_EXPOSURE_MAX);
        const bool selected = cam == cameraMgr.camera(-1);
        if (deg) {
            const int whole = cam->shutterAngleTenths() / 10;
            // In degrees the angle is kept and the time follows: 180 with a maximum of 1,000,000
            // ns gives 500,000 ns. The product needs 64 bits, as 360 times a maximum above about
            // 11.9 ms no longer fits in 32.
            cam->setExposure(uint32_t(uint64_t(whole) * maximum / 360), maximum);
            // The bar shows the selected camera alone, so the others are adjusted without touching
            // the caption.
            if (selected) showExposure(whole);
        } else if (cam->parameter(ZQP_EXPOSURE) > maximum) {
            cam->setExposure(maximum, maximum);
            if (selected) showExposure(int(maximum / 1000));
        }
    }
    refreshShownDial();
}

void MainWindow::clampFrameRate()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    // The limit comes from the selected camera and depends on whether streaming to disk is on; the
    // lowered rate is set through the manager.
    const uint32_t maximum = cam->maxFrameRate(streamingToDisk);
    if (cam->frameRate() > maximum) {
        cameraMgr.setFrameRate(maximum);
        showFrameRate(int(maximum));
        refreshShownDial();
    }
}

// ---- exposure ---------------------------------------------------------------------------

void MainWindow::applyNewExposure(int exposureUs, int maximumUs)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    // The manager takes nanoseconds. The 32-bit product holds up to 4,294,967 us, a little under
    // 4.3 seconds.
    cameraMgr.setExposure(uint32_t(exposureUs) * 1000u, uint32_t(maximumUs) * 1000u);
    // What the camera holds: an exposure it refused stays as it was.
    const uint32_t held = cam->parameter(ZQP_EXPOSURE);
    // A restart is requested only for a camera that cannot take the change while running.
    applyExposureSettings(ZQP_EXPOSURE, int(held), !cam->supportsLiveUpdate(false));
    showExposure(degrees() ? cam->shutterAngleTenths() / 10 : int(held / 1000));
    refreshShownDial();
}

void MainWindow::EditExposure()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    const int maxUs = int(cam->parameter(ZQP_EXPOSURE_MAX) / 1000);
    const int expUs = int(cam->parameter(ZQP_EXPOSURE) / 1000);
    const bool deg = degrees();
    const int maximum = deg ? 360 : maxUs;
    const QString title = deg ? tr("%1 (Max: 360)").arg(tr("Exposure"))
                              : tr("%1 (Max: %2 us)").arg(tr("Exposure")).arg(maxUs);
    TouchPad pad(title, deg ? cam->shutterAngleTenths() / 10 : expUs, 1, maximum, false, this);
    if (pad.exec() != QDialog::Accepted) return;
    // The inner qMax keeps the bounds in order if the maximum in whole microseconds is 0, as
    // qBound needs a lower limit no greater than the upper.
    const int v = qBound(1, pad.intValue(), qMax(1, maximum));
    // An angle is turned into time as a share of the maximum: 90 with 10,000 us gives 2500 us.
    applyNewExposure(deg ? int(int64_t(v) * maxUs / 360) : v, maxUs);
}

void MainWindow::EditExposureDown()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    const int maxUs = int(cam->parameter(ZQP_EXPOSURE_MAX) / 1000);
    // The buttons step the time in microseconds even when the bar shows degrees; applyNewExposure
    // converts only the caption.
    applyNewExposure(exposureStepDown(int(cam->parameter(ZQP_EXPOSURE) / 1000)), maxUs);
}

void MainWindow::EditExposureUp()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    const int maxUs = int(cam->parameter(ZQP_EXPOSURE_MAX) / 1000);
    applyNewExposure(exposureStepUp(int(cam->parameter(ZQP_EXPOSURE) / 1000), maxUs), maxUs);
}

void MainWindow::EditExposureLowLight()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    cam->setLowLightMode(!cam->isLowLightMode());
    {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.refreshSettings();
    }
    // Exposure and rate are read back after the refresh, so the captions show what the camera
    // holds in the new mode.
    showExposure(degrees() ? cam->shutterAngleTenths() / 10 : int(cam->parameter(ZQP_EXPOSURE) / 1000));
    showFrameRate(int(cam->frameRate()));
    QCfgTopBtnToolbar* bar = topBar->cfgToolbar();
    bar->setFrameRateEnabled(!cam->isLowLightMode());
    bar->setAutoExposureEnabled(cam->supportsAutoExposure());
    bar->setButtonChecked(3, cam->isLowLightMode());
    refreshShownDial();
}

void MainWindow::SelectExpMode(int mode)
{
    if (!camerasOpen()) return;
    cameraMgr.setParameterAll(ZQP_EXP_MODE, uint32_t(mode));
    // The rate is clamped before the exposures, as in applyNewFrameRate, where the rate is also
    // set first. Both work on stored values, and the single refresh at the end sends the result.
    clampFrameRate();
    clampExposures();
    QMutexLocker lock(&cameraMutex);
    cameraMgr.refreshSettings();
}

// ---- frame rate -------------------------------------------------------------------------

void MainWindow::applyNewFrameRate(int fps)
{
    // The rate is passed on without a check against the camera's maximum; EditFps and EditFpsUp
    // limit it beforehand.
    cameraMgr.setFrameRate(uint32_t(fps));
    clampExposures();
    // The manager is asked after the new rate is set, and its answer decides whether a running
    // live session is stopped and started again.
    commitSettings(cameraMgr.frameRateCrossesSsdRate());
    showFrameRate(fps);
    refreshShownDial();
}

void MainWindow::EditFps()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    const int maximum = int(cam->maxFrameRate(streamingToDisk));
    TouchPad pad(tr("%1 (Max: %2 fps)").arg(tr("FPS")).arg(maximum), int(cam->frameRate()), 10,
                 maximum, false, this);
    // Cancelling or entering zero or less leaves the rate alone. The pad is given 10 as its lower
    // limit, but only the upper limit is enforced again here.
    if (pad.exec() != QDialog::Accepted || pad.intValue() <= 0) return;
    applyNewFrameRate(qMin(pad.intValue(), maximum));
}

void MainWindow::EditFpsDown()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    const int fps = int(cam->frameRate());
    const int next = frameRateStepDown(fps);
    // At 30 fps or below the step returns the same rate, and skipping it avoids a needless commit.
    if (next != fps) applyNewFrameRate(next);
}

void MainWindow::EditFpsUp()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    const int fps = int(cam->frameRate());
    const int next = frameRateStepUp(fps, int(cam->maxFrameRate(streamingToDisk)));
    if (next != fps) applyNewFrameRate(next);
}
