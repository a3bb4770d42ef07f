// The trigger and sync-in buttons of the top bar: trigger source, motion
// trigger region, sync-in source and the master/slave pair.

#include "MainWindow.h"

#include "MessageDlg.h"
#include "QBottomBar.h"
#include "QCfgTopBtnToolbar.h"
#include "QImageViewWidget.h"
#include "QMTFrame.h"
#include "QSysBtnToolbar.h"
#include "QTopBar.h"
#include "SyncInCfg.h"
#include "TriggerCfg.h"

#include <QApplication>

namespace {

// Links the trigger and sync-in buttons of the top bar to the cameras. Each button is a toggle:
// EditTriggerIn and EditSyncIn show a panel on one press and close it on the next, and the panel's
// signals lead to the functions that write the settings and refresh the cameras. While a panel is
// open its button is highlighted and, if needsRestart says so, the cameras run live only;
// RestoreTriggerIn and RestoreSyncIn put both back. Source 6 stands for the motion trigger, which
// is held in ZQP_MT_CFG and not in ZQP_TRIGIN_CFG.
QString pressedCaption(const QString& caption)
{
    return QStringLiteral("<p align=center><font color=#FFAA34><b>%1</b></font></p>").arg(caption);
}

} // namespace

// Sends changed settings to the cameras and, if they are armed, stops them before and arms them
// again after. In live-only mode or with no live picture a refresh is enough. The lock covers the
// whole sequence, so the live step cannot grab halfway through; it is taken here, so callers come
// without it.
void MainWindow::commitWithRestart()
{
    QMutexLocker lock(&cameraMutex);
    const bool rearm = liveActive && !liveOnly;
    if (rearm) cameraMgr.stopAll();
    cameraMgr.refreshSettings();
    if (rearm) startLive();
}

// ---- trigger ----------------------------------------------------------------------------

void MainWindow::EditTriggerIn()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    if (triggerPanel && triggerPanel->isVisible()) {
        triggerPanel->closePanel();
        delete triggerPanel;
        triggerPanel = nullptr;
        return;
    }
    int x = 0, y = 0, w = 0, h = 0;
    if (!triggerPanel) {
        const bool motion = cam->supportsMotionTrigger();
        const int mode = int(cam->parameter(ZQP_MT_CFG));
        const int source = int(cam->parameter(ZQP_TRIGIN_CFG));
        const int level = int(cam->parameter(ZQP_MT_THRESHOLD));
        // The motion trigger is switched off while its region is edited. The former mode is
        // already in a local and goes to the panel, which opens on source 6; the camera keeps 0
        // until ApplyTriggerMT writes a mode again.
        if (mode != 0) {
            cameraMgr.setParameterAll(ZQP_MT_CFG, 0);
            commitWithRestart();
        }
        triggerPanel = new TriggerCfg(mode != 0 ? 6 : source, motion, mode, level, this);
        connect(triggerPanel, &TriggerCfg::triggerSelect, this, &MainWindow::SelectTriggerIn);
        connect(triggerPanel, &TriggerCfg::triggerMTApply, this, &MainWindow::ApplyTriggerMT);
        connect(triggerPanel, &TriggerCfg::triggerMTReset, this, &MainWindow::ResetMTFrame);
        connect(triggerPanel, &TriggerCfg::triggerMTCenter, this, &MainWindow::CenterMTFrame);
        connect(triggerPanel, &TriggerCfg::triggerMTUpdate, this, &MainWindow::RefreshMotionTrigger);
        connect(triggerPanel, &TriggerCfg::triggerRestore, this, &MainWindow::RestoreTriggerIn);
        uint32_t ux = 0, uy = 0, uw = 0, uh = 0;
        cam->motionTriggerRoi(ux, uy, uw, uh);
        x = int(ux), y = int(uy), w = int(uw), h = int(uh);
    } else {
        mtFrame->getRoi(&x, &y, &w, &h);
    }
    closePopups(2);
    uint32_t rw = 0, rh = 0;
    cam->roiSize(rw, rh);
    // The region may date from another resolution, so it is fitted to the current one first. The
    // reference picture and the frame then use the same aligned values.
    cam->alignMTRoi(x, y, w, h, int(rw), int(rh));
    {
        QMutexLocker lock(&cameraMutex);
        cam->captureMotionReference(x, y, w, h);
    }
    mtFrame->setRoiInImage(x, y, w, h, int(rw), int(rh));
    const QRect v = imageView->geometry();
    triggerPanel->setGeometry(v.right() - triggerPanel->width() + 1, v.top(), triggerPanel->width(),
                              v.height());
    if (triggerPanel->isMotionTrigger()) {
        mtFrame->show();
        motionTriggerEdit = true;
    } else {
        mtFrame->hide();
    }
    triggerPanel->show();
    triggerPanel->raise();
    topBar->cfgToolbar()->setButtonText(11, pressedCaption(tr("Trigger")));
    topBar->cfgToolbar()->setButtonChecked(11, true);
    // RestoreTriggerIn ends live-only mode under the same condition. Until then commitWithRestart
    // refreshes without arming.
    if (cameraMgr.needsRestart(false)) setLiveOnly(true);
    bottomBar->sysToolbar()->setRecordEnabled(false);
}

void MainWindow::SelectTriggerIn(int source)
{
    if (!camerasOpen()) return;
    // Choosing the motion trigger writes nothing yet: it opens the frame for editing, and
    // ApplyTriggerMT sends the result. Other sources take effect at once and switch the motion
    // trigger off.
    if (source == 6) {
        mtFrame->setEditable(true);
        mtFrame->show();
        motionTriggerEdit = true;
        return;
    }
    cameraMgr.setParameterAll(ZQP_TRIGIN_CFG, uint32_t(source));
    cameraMgr.setParameterAll(ZQP_MT_CFG, 0);
    {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.refreshSettings();
    }
    mtFrame->hide();
    motionTriggerEdit = false;
}

void MainWindow::ApplyTriggerMT(int mode, int level)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    mtFrame->setEditable(false);
    int x = 0, y = 0, w = 0, h = 0;
    mtFrame->getRoi(&x, &y, &w, &h);
    cam->setMotionTriggerRoi(uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(h));
    cameraMgr.setParameterAll(ZQP_MT_THRESHOLD, uint32_t(level));
    cameraMgr.setParameterAll(ZQP_MT_CFG, uint32_t(mode));
    // Committed before the panel closes, because RestoreTriggerIn builds the button's caption from
    // the camera's settings. It also hides the frame, which is why the frame is shown again after
    // closePanel.
    commitWithRestart();
    if (triggerPanel) triggerPanel->closePanel();
    mtFrame->show();
    if (triggerPanel) {
        // This slot runs from a signal of the panel, so the panel must outlive the call; a plain
        // delete would destroy the sender while its own code is still running.
        triggerPanel->deleteLater();
        triggerPanel = nullptr;
    }
}

void MainWindow::RefreshMotionTrigger()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    int x = 0, y = 0, w = 0, h = 0;
    mtFrame->getRoi(&x, &y, &w, &h);
    uint32_t rw = 0, rh = 0;
    cam->roiSize(rw, rh);
    cam->alignMTRoi(x, y, w, h, int(rw), int(rh));
    mtFrame->setRoiInImage(x, y, w, h, int(rw), int(rh));
    QMutexLocker lock(&cameraMutex);
    // The old reference belongs to the old region, so a new one is taken each time the frame is
    // moved, reset or centred through here.
    cam->captureMotionReference(x, y, w, h);
}

void MainWindow::ResetMTFrame()
{
    mtFrame->resetRoi();
    RefreshMotionTrigger();
}

void MainWindow::CenterMTFrame()
{
    mtFrame->centerRoi();
    RefreshMotionTrigger();
}

// Tries the settings in the panel, not those in the camera, on the region under the frame, so the
// user sees the effect before applying it. It does nothing unless the panel exists and
// motionTriggerEdit is set. The lock covers the camera test and is released before the widgets are
// updated.
void MainWindow::TestMotionTriggerCondition()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam || !triggerPanel || !motionTriggerEdit) return;
    int mode = 0, level = 0;
    triggerPanel->motionTriggerSettings(&mode, &level);
    int x = 0, y = 0, w = 0, h = 0;
    mtFrame->getRoi(&x, &y, &w, &h);
    int percent = 0;
    bool met;
    {
        QMutexLocker lock(&cameraMutex);
        met = cam->testMotionTrigger(mode, level, x, y, w, h, percent);
    }
    mtFrame->setConditionMet(met);
    triggerPanel->showMotionLevel(percent);
}

void MainWindow::RestoreTriggerIn()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (cam) {
        // The caption follows what the camera holds, so a choice that was not applied does not
        // show: a ZQP_MT_CFG other than 0 gives source 6, otherwise the stored source is named.
        const int source = cam->parameter(ZQP_MT_CFG) != 0 ? 6 : int(cam->parameter(ZQP_TRIGIN_CFG));
        topBar->cfgToolbar()->setButtonText(
            11, valueCaption(tr("Trigger"), TriggerCfg::triggerSourceName(source)));
    }
    topBar->cfgToolbar()->setButtonChecked(11, false);
    mtFrame->hide();
    motionTriggerEdit = false;
    if (cameraMgr.needsRestart(false)) setLiveOnly(false);
    bottomBar->sysToolbar()->setRecordEnabled(true);
}

// Switches the motion trigger off on the way back to live view. It refreshes without arming, since
// GotoLeft restarts the cameras afterwards.
void MainWindow::resetMotionTrigger()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam || cam->parameter(ZQP_MT_CFG) == 0) return;
    cameraMgr.setParameterAll(ZQP_MT_CFG, 0);
    {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.refreshSettings();
    }
    topBar->cfgToolbar()->setButtonText(
        11, valueCaption(tr("Trigger"),
                         TriggerCfg::triggerSourceName(int(cam->parameter(ZQP_TRIGIN_CFG)))));
}

// ---- sync-in ----------------------------------------------------------------------------

void MainWindow::EditSyncIn()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    if (syncInPanel && syncInPanel->isVisible()) {
        syncInPanel->closePanel();
        delete syncInPanel;
        syncInPanel = nullptr;
        return;
    }
    if (!syncInPanel) {
        SyncInParams p;
        p.cameraCount = cameraMgr.cameraCount();
        if (p.cameraCount >= 2) {
            p.syncMode = cameraMgr.syncMode();
            p.invertSyncOut = cameraMgr.invertMasterSyncOut();
        } else {
            p.syncMode = int(cam->parameter(ZQP_SYNCIN_CFG));
        }
        p.modelCode = int(cam->modelCode());
        // A time source is offered if every camera has it: with GPS/IRIG on the first camera and
        // not on the second, irig ends up false.
        bool irig = true, pps = true, ptp = true;
        for (int i = 0; i < cameraMgr.cameraCount(); ++i) {
            CamDevice* c = cameraMgr.camera(i);
            if (!c) continue;
            irig = irig && c->supportsGpsIrig();
            pps = pps && c->supports1Pps();
            ptp = ptp && c->supportsPtp();
        }
        p.gpsIrigSupport = irig;
        p.ppsSupport = pps;
        p.ptpSupport = ptp;
        syncInPanel = new SyncInCfg(&p, this);
        connect(syncInPanel, &SyncInCfg::syncInSelect, this, &MainWindow::SelectSyncIn);
        connect(syncInPanel, &SyncInCfg::syncInDetect, this, &MainWindow::DetectSyncIn);
        connect(syncInPanel, &SyncInCfg::syncInRestore, this, &MainWindow::RestoreSyncIn);
    }
    closePopups(0);
    const QRect v = imageView->geometry();
    syncInPanel->setGeometry(v.right() - syncInPanel->width() + 1, v.top(), syncInPanel->width(),
                             v.height());
    syncInPanel->show();
    syncInPanel->raise();
    topBar->cfgToolbar()->setButtonText(10, pressedCaption(tr("Sync-In")));
    topBar->cfgToolbar()->setButtonChecked(10, true);
    if (cameraMgr.needsRestart(false)) setLiveOnly(true);
}

void MainWindow::SelectSyncIn(int mode, int invert)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    if (cameraMgr.cameraCount() >= 2) {
        // An external period of 0 is taken as no signal. These modes need one, so the choice falls
        // back to 0 and the panel is set to match.
        if ((mode == 3 || mode == 4) && cam->parameter(ZQP_EXT_PERIOD) == 0) {
            mode = 0;
            if (syncInPanel) syncInPanel->setSyncInMode(0);
        }
        if (mode == 1 || mode == 2) {
            // Override cursors stack, so this one is restored exactly once, and before the error
            // message opens, which would otherwise show the wait cursor.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            stopThread();
            if (!liveOnly) cameraMgr.stopAll();
            const int found = cameraMgr.detectMasterSlave(uint32_t(mode));
            QApplication::restoreOverrideCursor();
            if (found == 0) {
                MessageDlg::showMessage(5, MessageDlg::Error, this);
                if (syncInPanel) syncInPanel->setSyncInMode(0);
            }
            if (!liveOnly) startLive();
            clearPacing();
            cameraThread.start(false, false);
            // From here on the detected mode counts, not the requested one; a failed detection
            // leaves 0.
            mode = found;
        }
        cameraMgr.setSyncMode(mode, invert);
        QMutexLocker lock(&cameraMutex);
        cameraMgr.refreshSettings();
    } else {
        bool rateEnabled = true;
        // A single camera in modes 1 to 4 is timed from outside, so the frame rate button is
        // disabled if a signal is present. Without one the mode becomes 0 and the camera's own
        // rate is shown again.
        if (mode >= 1 && mode <= 4) {
            if (cam->parameter(ZQP_EXT_PERIOD) == 0) {
                mode = 0;
                if (syncInPanel) syncInPanel->setSyncInMode(0);
            } else {
                rateEnabled = false;
            }
        }
        cam->setSyncIn(uint32_t(mode));
        {
            QMutexLocker lock(&cameraMutex);
            cameraMgr.refreshSettings();
        }
        topBar->cfgToolbar()->setFrameRateEnabled(rateEnabled);
        if (rateEnabled) showFrameRate(int(cam->frameRate()));
    }
    if (mode < 5)
        showCameraState();
}

// Lets the detection choose the mode for a pair and shows the result in the panel, including 0 for
// none found. The mode is set and refreshed while the cameras are stopped, so startLive arms them
// with it already in place.
void MainWindow::DetectSyncIn(int invert)
{
    if (cameraMgr.cameraCount() < 2) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    stopThread();
    if (!liveOnly) cameraMgr.stopAll();
    const int found = cameraMgr.detectMasterSlave(50);
    QApplication::restoreOverrideCursor();
    if (found == 0) MessageDlg::showMessage(5, MessageDlg::Error, this);
    if (syncInPanel) syncInPanel->setSyncInMode(found);
    cameraMgr.setSyncMode(found, invert);
    {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.refreshSettings();
    }
    if (!liveOnly) startLive();
    clearPacing();
    cameraThread.start(false, false);
}

// The same index has different names for a pair and for a single camera, so the name table is
// chosen by the camera count, as the panel's starting mode was.
void MainWindow::RestoreSyncIn(int index)
{
    topBar->cfgToolbar()->setButtonText(
        10, valueCaption(tr("Sync-In"), cameraMgr.cameraCount() >= 2 ? SyncInCfg::dualSyncInName(index)
                                                                     : SyncInCfg::syncInName(index)));
    topBar->cfgToolbar()->setButtonChecked(10, false);
    if (cameraMgr.needsRestart(false)) setLiveOnly(false);
}
