// White balance (gains, colour temperature, paint, the white point picked on
// the picture) and the look-up tables.

#include "MainWindow.h"

#include "LutCfg.h"
#include "QBottomBar.h"
#include "QCfgBotBtnToolbar.h"
#include "QImageViewWidget.h"
#include "WhiteBalCfg.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Row by row, so the diagonal, which holds the red, green and blue gains, lies at indexes 0, 4 and
// 8.
const uint32_t kMatrix[9] = {ZQP_WB_11, ZQP_WB_12, ZQP_WB_13, ZQP_WB_21, ZQP_WB_22,
                             ZQP_WB_23, ZQP_WB_31, ZQP_WB_32, ZQP_WB_33};

// The white-balance matrix back to the identity (16.16 fixed point).
int identityMatrix(CamDevice* cam)
{
    // Counts refusals instead of stopping at the first, so the remaining elements are still
    // written. The values are only set here: the caller holds cameraMutex and calls
    // refreshSettings afterwards.
    int failed = 0;
    for (int i = 0; i < 9; ++i)
        if (cam->setParameter(kMatrix[i], i % 4 == 0 ? 65536u : 0u) != 0) ++failed;
    return failed;
}

} // namespace

// A panel at the right edge of the picture, as high as the picture.
void MainWindow::placePanel(QWidget* panel)
{
    const QRect v = imageView->geometry();
    int height = v.height();
    if (panel == whiteBalancePanel) {
        // Two columns (paint beside white balance) are as high as they need:
        // the picture below them stays in sight.
        whiteBalancePanel->fitHeight(v.height());
        // Asked after fitHeight, which may change the panel's height. The result is never taller
        // than the picture.
        if (whiteBalancePanel->isTwoColumns()) height = std::min(height, whiteBalancePanel->height());
    }
    // QRect::right() is the last column inside the rectangle, hence the + 1: for a picture from x
    // 0 to 1279 and a panel 300 wide, the panel starts at 980 and ends at 1279.
    panel->setGeometry(v.right() - panel->width() + 1, v.top(), panel->width(), height);
}

// Shows a setting's effect at once while no step refreshes the picture: a
// still grab on the live page, the current recorded frame otherwise.
void MainWindow::showStillImage()
{
    if (cameraThread.isRunning()) return;
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    if (uiMode == 1) {
        QMutexLocker lock(&cameraMutex);
        // If the grab fails, the picture on screen stays as it is. The return also releases the
        // mutex, which is held in this branch only.
        if (cam->grabImage(5000) != 0) return;
        cameraMgr.displayFrame(rasterView && !stereoView);
    } else {
        showFrame(frameIndex, false);
    }
    refreshImage();
}

// ---- white balance ----------------------------------------------------------------------

void MainWindow::EditWhiteBalance()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    // Opens and closes by turns like the image panel; deleting the panel makes the next opening
    // read the camera's values afresh.
    if (whiteBalancePanel && whiteBalancePanel->isVisible()) {
        whiteBalancePanel->closePanel();
        delete whiteBalancePanel;
        whiteBalancePanel = nullptr;
        return;
    }
    if (!whiteBalancePanel) {
        WhiteBalParams p;
        p.redGain = int32_t(cam->parameter(ZQP_WB_11));
        p.greenGain = int32_t(cam->parameter(ZQP_WB_22));
        p.blueGain = int32_t(cam->parameter(ZQP_WB_33));
        p.colorTempAvailable = cam->hasWhiteBalanceCalibration() ? 1 : 0;
        p.colorTempMin = 0;
        p.colorTempMax = 90;
        p.colorTemp = cam->colorTemperaturePosition();
        uint32_t temps[4] = {};
        int count = 0;
        cam->colorTemperatures(temps, count);
        // The count comes from the camera and also limits the copy loop, so it is held to the four
        // entries of temps.
        p.colorTempCount = qBound(0, count, 4);
        for (int i = 0; i < p.colorTempCount; ++i) p.colorTemps[i] = int32_t(temps[i]);
        p.paintAvailable = cam->supportsPaint() ? 1 : 0;
        for (int i = 0; i < 3; ++i) {
            // Relies on the three paint gains having consecutive parameter numbers, and likewise
            // the three offsets.
            p.paintGain[i] = int32_t(cam->parameter(ZQP_PAINT_GAIN_R + uint32_t(i)));
            p.paintOffset[i] = int32_t(cam->parameter(ZQP_PAINT_OFFS_R + uint32_t(i)));
        }
        whiteBalancePanel = new WhiteBalCfg(&p, this);
        connect(whiteBalancePanel, &WhiteBalCfg::refreshedWhiteBalance, this,
                &MainWindow::SelectWhiteBalance);
        connect(whiteBalancePanel, &WhiteBalCfg::refreshedColTemp, this, &MainWindow::SelectColorTemp);
        connect(whiteBalancePanel, &WhiteBalCfg::resetWhiteBalance, this,
                &MainWindow::ResetWhiteBalance);
        connect(whiteBalancePanel, &WhiteBalCfg::restoreWhiteBalance, this,
                &MainWindow::RestoreWhiteBalance);
        connect(whiteBalancePanel, &WhiteBalCfg::refreshedPaintParam, this,
                &MainWindow::SelectPaintParameter);
    }
    closePopups(0);
    placePanel(whiteBalancePanel);
    whiteBalancePanel->show();
    whiteBalancePanel->raise();
    bottomBar->cfgToolbar()->setButtonChecked(7, true);
    // Held until RestoreWhiteBalance, which tests the same condition.
    if (uiMode == 1 && cameraMgr.needsRestart(false)) setLiveOnly(true);
}

void MainWindow::SelectWhiteBalance(int red, int green, int blue)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    {
        QMutexLocker lock(&cameraMutex);
        // Each step adds 1 on refusal and the next one runs regardless. The three gains and the
        // refresh share one lock, so no other holder of the mutex meets a half-changed balance.
        // Only the diagonal is written; the other matrix elements keep their values.
        int failed = 0;
        failed += cam->setParameter(ZQP_WB_11, uint32_t(red)) != 0;
        failed += cam->setParameter(ZQP_WB_22, uint32_t(green)) != 0;
        failed += cam->setParameter(ZQP_WB_33, uint32_t(blue)) != 0;
        failed += cam->refreshSettings() != 0;
        if (failed) {
            // Unlocked early so that the message is written without the mutex; the locker notices
            // this and does not unlock a second time at the end of the block.
            lock.unlock();
            reportWriteFailure();
        }
    }
    showStillImage();
}

void MainWindow::SelectColorTemp(int position)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    bool failed = false;
    {
        QMutexLocker lock(&cameraMutex);
        cam->setColorTemperature(position);
        failed = cam->refreshSettings() != 0;
    }
    if (failed) reportWriteFailure();
    // A colour temperature changes the three gains, so the panel is given the values now held by
    // the camera object.
    if (whiteBalancePanel)
        whiteBalancePanel->setWhiteBalance(int(cam->parameter(ZQP_WB_11)), int(cam->parameter(ZQP_WB_22)),
                                           int(cam->parameter(ZQP_WB_33)));
    showStillImage();
}

void MainWindow::ResetWhiteBalance()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    bool failed = false;
    {
        QMutexLocker lock(&cameraMutex);
        // Clears the elements off the diagonal too, which SelectWhiteBalance never touches. The
        // refresh follows even if some writes failed.
        failed = identityMatrix(cam) != 0;
        failed = cam->refreshSettings() != 0 || failed;
    }
    if (failed) reportWriteFailure();
    showStillImage();
}

void MainWindow::RestoreWhiteBalance()
{
    bottomBar->cfgToolbar()->setButtonChecked(7, false);
    if (uiMode == 1 && cameraMgr.needsRestart(false)) setLiveOnly(false);
}

void MainWindow::SelectPaintParameter(int index, int value)
{
    CamDevice* cam = cameraMgr.camera(-1);
    // Indexes 0 to 5 pick one paint value and -1 resets all six.
    if (!cam || index < -1 || index > 5) return;
    bool failed = false;
    {
        QMutexLocker lock(&cameraMutex);
        if (index == -1) {
            for (uint32_t i = 0; i < 3; ++i) {
                // The write stands left of the || so that an earlier failure does not skip it.
                failed = cam->setParameter(ZQP_PAINT_GAIN_R + i, 100) != 0 || failed;
                failed = cam->setParameter(ZQP_PAINT_OFFS_R + i, 250) != 0 || failed;
            }
        } else {
            // Gains and offsets are reached by one index, which needs the offsets to be numbered
            // directly after the gains: index 1 is the second gain, index 4 the second offset.
            failed = cam->setParameter(ZQP_PAINT_GAIN_R + uint32_t(index), uint32_t(value)) != 0;
        }
        failed = cam->refreshSettings() != 0 || failed;
    }
    if (failed) reportWriteFailure();
    showStillImage();
}

void MainWindow::CalculateWhiteBalance(QPoint point)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    // The point arrives in main-window coordinates and is mapped twice: to the view here, and to
    // image pixels once the frame to be measured is displayed.
    const QPoint viewPos = imageView->mapFrom(this, point);
    uint32_t gains[3] = {};
    bool found = false;
    {
        QMutexLocker lock(&cameraMutex);
        // Kept so that both can be put back after the measurement. The lock is held from here
        // until they are, so no other holder of the mutex sees the temporary settings.
        const uint32_t hue = cam->parameter(ZQP_HUE);
        const uint32_t saturation = cam->parameter(ZQP_SATURATION);
        // The white point is measured on the camera's neutral picture.
        identityMatrix(cam);
        cam->setParameter(ZQP_HUE, 180);
        cam->setParameter(ZQP_SATURATION, 10);
        cam->refreshSettings();
        // Stays 0 for a recorded frame, so only a failed live grab skips the measurement.
        int taken = 0;
        if (uiMode == 1)
            taken = cam->grabImage(5000);
        else
            cameraMgr.readFrame(uint32_t(frameIndex.load()));
        if (taken == 0) {
            // The frame is displayed first: the measurement needs the picture made with the
            // neutral settings, not the one from before.
            cameraMgr.displayFrame(rasterView && !stereoView);
            const QPoint p = imageView->mapToImage(viewPos);
            found = cam->whiteBalanceAt(p.x(), p.y(), gains);
        }
        // Set before the refresh below, so the new gains and the restored hue and saturation take
        // effect together.
        if (found) {
            cam->setParameter(ZQP_WB_11, gains[0]);
            cam->setParameter(ZQP_WB_22, gains[1]);
            cam->setParameter(ZQP_WB_33, gains[2]);
        }
        cam->setParameter(ZQP_HUE, hue);
        cam->setParameter(ZQP_SATURATION, saturation);
        // A refusal here also clears found, so the panel never shows gains the camera did not
        // accept.
        if (cam->refreshSettings() != 0) found = false;
    }
    if (!found) return;
    if (whiteBalancePanel) whiteBalancePanel->setWhiteBalance(int(gains[0]), int(gains[1]), int(gains[2]));
    // Outside the block, because showStillImage may take cameraMutex itself.
    showStillImage();
}

// ---- look-up tables ---------------------------------------------------------------------

void MainWindow::EditLookupTable()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    if (lutPanel && lutPanel->isVisible()) {
        lutPanel->closePanel();
        delete lutPanel;
        lutPanel = nullptr;
        return;
    }
    if (!lutPanel) {
        // Starts from the table index now set and the current camera's set of tables.
        lutPanel = new LutCfg(int(cam->parameter(ZQP_LUT)), cameraMgr.lutSet(-1), this);
        connect(lutPanel, &LutCfg::selectLutIdx, this, &MainWindow::SelectLookupTable);
        connect(lutPanel, &LutCfg::lutCfgRestore, this, &MainWindow::RestoreLookupTable);
    }
    closePopups(0);
    placePanel(lutPanel);
    lutPanel->show();
    lutPanel->raise();
    bottomBar->cfgToolbar()->setButtonChecked(8, true);
    if (uiMode == 1 && cameraMgr.needsRestart(false)) setLiveOnly(true);
}

void MainWindow::applyLutNow(int index)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    QMutexLocker lock(&cameraMutex);
    // Both results are kept and the refresh runs even if the table was refused; either failure
    // leads to a single message, written after the mutex is released.
    const int sent = cameraMgr.setLut(uint32_t(index), -1);
    const int committed = cam->refreshSettings();
    lock.unlock();
    if (sent != 0 || committed != 0) reportWriteFailure();
}

void MainWindow::SelectLookupTable(int index)
{
    // A choice made while one is being sent (the curve is dragged faster
    // than the camera takes tables) waits; the latest one always reaches
    // the camera, so panel and camera end on the same table.
    if (lutBusy) {
        // Only one choice is remembered and a newer one replaces it. If 4 and 5 arrive while 3 is
        // under way, 3 is sent, then 5, and 4 is left out.
        lutPending = index;
        return;
    }
    // Must be set before processEvents, which can deliver another selection and so enter this
    // method again; that inner call then only leaves its index behind.
    lutBusy = true;
    QCoreApplication::processEvents();
    applyLutNow(index);
    while (lutPending >= 0) {
        const int next = lutPending;
        // Cleared before sending, so that a choice stored during the send is not wiped out and the
        // loop picks it up. A negative value means nothing is waiting.
        lutPending = -1;
        applyLutNow(next);
    }
    showPlaybackFrameAgain();
    lutBusy = false;
}

void MainWindow::RestoreLookupTable()
{
    bottomBar->cfgToolbar()->setButtonChecked(8, false);
    if (uiMode == 1 && cameraMgr.needsRestart(false)) setLiveOnly(false);
}
