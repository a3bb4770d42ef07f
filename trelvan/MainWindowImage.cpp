// The image-setting buttons of the bottom bar.

#include "MainWindow.h"

#include "CameraModels.h"
#include "AdvancedCfgDlg.h"
#include "GammaCfg.h"
#include "LensControl.h"
#include "MessageDlg.h"
#include "PixDepthCfg.h"
#include "QBottomBar.h"
#include "QCfgBotBtnToolbar.h"
#include "QImageViewWidget.h"

// Runs the side panels for gamma, noise filters and pixel depth, plus the lens control, and
// carries their values to the camera. A side panel is filled from the selected camera's parameters
// when it is built, then laid along the right edge of the image view. Its value signals lead to
// the Select methods, which store or apply the settings; gamma, filter and pixel depth changes
// then pass through here to redraw a playback frame. Its restore signal leads to a Restore method
// that undoes what opening did to the toolbar button and live-only mode. The lens control is kept
// for reuse and sends its positions straight to the cameras.
void MainWindow::showPlaybackFrameAgain()
{
    // On the playback page with the thread idle the shown frame is read and
    // converted again, so the change is seen at once.
    if (uiMode == 1 || cameraThread.isRunning()) return;
    showFrame(frameIndex, false);
    refreshImage();
}

// Works as a toggle: a visible panel is closed and deleted, otherwise one is built if needed and
// shown. Camera values are read only while building, so a panel that was merely hidden comes back
// with its own state.
void MainWindow::EditGamma()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    if (gammaPanel && gammaPanel->isVisible()) {
        gammaPanel->closePanel();
        delete gammaPanel;
        // The pointer must be cleared after the delete, because the next call tests it both for
        // visibility and to decide whether to build.
        gammaPanel = nullptr;
        return;
    }
    if (!gammaPanel) {
        GammaParams p;
        // The parameters without a 1 in their name fill the second slot, so ZQP_GAMMA goes to
        // gamma2. SelectGamma writes them back with the same pairing.
        p.gamma1 = int(cam->parameter(ZQP_GAMMA1));
        p.gamma2 = int(cam->parameter(ZQP_GAMMA));
        p.level1 = int(cam->parameter(ZQP_GAMMA_LEVEL1));
        p.level2 = int(cam->parameter(ZQP_GAMMA_LEVEL));
        p.defaults[0] = int(cam->parameterDefault(ZQP_GAMMA1));
        p.defaults[1] = int(cam->parameterDefault(ZQP_GAMMA));
        p.defaults[2] = int(cam->parameterDefault(ZQP_GAMMA_LEVEL1));
        p.defaults[3] = int(cam->parameterDefault(ZQP_GAMMA_LEVEL));
        gammaPanel = new GammaCfg(&p, this);
        connect(gammaPanel, &GammaCfg::refreshedGamma, this, &MainWindow::SelectGamma);
        connect(gammaPanel, &GammaCfg::restoreGamma, this, &MainWindow::RestoreGamma);
    }
    closePopups(0);
    const QRect v = imageView->geometry();
    // QRect::right() is left + width - 1, so the + 1 makes both right edges meet. With a view at x
    // 0 and 1000 wide, right() is 999 and a 300 wide panel starts at 700, covering 700 to 999.
    gammaPanel->setGeometry(v.right() - gammaPanel->width() + 1, v.top(), gammaPanel->width(),
                            v.height());
    gammaPanel->show();
    gammaPanel->raise();
    bottomBar->cfgToolbar()->setButtonChecked(9, true);
    // With live active, setLiveOnly(true) stops the cameras for as long as the panel is in use;
    // RestoreGamma is the counterpart that starts them again.
    if (uiMode == 1 && cameraMgr.needsRestart(false)) setLiveOnly(true);
}

void MainWindow::SelectGamma(int nG1, int nG2, int nL1, int nL2)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    // All four values are stored before the one refresh, so the camera is not refreshed with a
    // half-changed curve.
    cam->setParameter(ZQP_GAMMA1, uint32_t(nG1));
    cam->setParameter(ZQP_GAMMA, uint32_t(nG2));
    cam->setParameter(ZQP_GAMMA_LEVEL1, uint32_t(nL1));
    cam->setParameter(ZQP_GAMMA_LEVEL, uint32_t(nL2));
    checkedRefresh(true);
    showPlaybackFrameAgain();
}

void MainWindow::RestoreGamma()
{
    bottomBar->cfgToolbar()->setButtonChecked(9, false);
    // The restart condition is asked again here, not remembered from the opening.
    if (uiMode == 1 && cameraMgr.needsRestart(false)) setLiveOnly(false);
}

void MainWindow::EditAdvanced()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    if (advancedPanel && advancedPanel->isVisible()) {
        advancedPanel->closePanel();
        delete advancedPanel;
        advancedPanel = nullptr;
        return;
    }
    if (!advancedPanel) {
        AdvancedCfgParams p;
        // These two flags describe what the camera supports; the values and defaults below are
        // read whether or not the flags are set.
        p.dnrAvailable = cam->supportsSharpening();
        p.cfaAvailable = cam->supportsCfaFilter();
        p.noiseReduction = int(cam->parameter(ZQP_DYNAMIC_NR));
        p.gaussFilter = int(cam->parameter(ZQP_GAUSS_FLT));
        p.noiseReduction2 = int(cam->parameter(ZQP_DYNAMIC_NR2));
        p.ciThreshold = int(cam->parameter(ZQP_CI_THR));
        p.sharpenThreshold = int(cam->parameter(ZQP_SHARPEN_THR));
        p.defNoiseReduction = int(cam->parameterDefault(ZQP_DYNAMIC_NR));
        p.defGaussFilter = int(cam->parameterDefault(ZQP_GAUSS_FLT));
        p.defNoiseReduction2 = int(cam->parameterDefault(ZQP_DYNAMIC_NR2));
        p.defCiThreshold = int(cam->parameterDefault(ZQP_CI_THR));
        p.defSharpenThreshold = int(cam->parameterDefault(ZQP_SHARPEN_THR));
        advancedPanel = new AdvancedCfgDlg(&p, this);
        connect(advancedPanel, &AdvancedCfgDlg::refreshAdvCfg, this, &MainWindow::SelectAdvancedCfg);
        connect(advancedPanel, &AdvancedCfgDlg::restoreAdvCfg, this, &MainWindow::RestoreAdvancedCfg);
    }
    closePopups(0);
    const QRect v = imageView->geometry();
    advancedPanel->setGeometry(v.right() - advancedPanel->width() + 1, v.top(),
                               advancedPanel->width(), v.height());
    advancedPanel->show();
    advancedPanel->raise();
    bottomBar->cfgToolbar()->setButtonChecked(11, true);
    if (uiMode == 1 && cameraMgr.needsRestart(false)) setLiveOnly(true);
}

// The arguments are, in order, noise reduction, second noise reduction, Gauss filter, CI threshold
// and sharpen threshold. The connected signal has to emit them in this order, since all five are
// plain ints and a swap would still compile.
void MainWindow::SelectAdvancedCfg(int a, int b, int c, int d, int e)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    cam->setParameter(ZQP_CI_THR, uint32_t(d));
    // The threshold doubles as the switch: 255 gives mode 0, while a value such as 40 gives mode
    // 1.
    cam->setParameter(ZQP_CI_MODE, d == 255 ? 0 : 1);
    cam->setParameter(ZQP_DYNAMIC_NR, uint32_t(a));
    cam->setParameter(ZQP_DYNAMIC_NR2, uint32_t(b));
    cam->setParameter(ZQP_GAUSS_FLT, uint32_t(c));
    cam->setParameter(ZQP_SHARPEN_THR, uint32_t(e));
    {
        // The inner block limits the lock to the camera calls, so it is released before the
        // playback frame is shown again.
        QMutexLocker lock(&cameraMutex);
        if (cameramodels::recordsToHost(cam->modelCode())) {
            cameraMgr.applyParameter(ZQP_DYNAMIC_NR, uint32_t(a));
            cameraMgr.applyParameter(ZQP_DYNAMIC_NR2, uint32_t(b));
            cameraMgr.applyParameter(ZQP_GAUSS_FLT, uint32_t(c));
            cameraMgr.applyParameter(ZQP_SHARPEN_THR, uint32_t(e));
        } else {
            // Other models take the whole stored set in one go, which is why the setParameter
            // calls come first.
            cameraMgr.refreshSettings();
        }
    }
    showPlaybackFrameAgain();
}

void MainWindow::RestoreAdvancedCfg()
{
    bottomBar->cfgToolbar()->setButtonChecked(11, false);
    if (uiMode == 1 && cameraMgr.needsRestart(false)) setLiveOnly(false);
}

// The order of the tests decides: a model without video output gives 0 whatever else it can do,
// and one that both takes time code and delivers compressed frames gives 1, not 3.
int MainWindow::videoVariant(uint32_t m, bool videoOutput)
{
    if (!videoOutput) return 0;
    if (cameramodels::takesTimeCode(m)) return 1;
    if (cameramodels::deliversCompressedFrames(m)) return 3;
    return 2;
}

void MainWindow::EditPixelDepth()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    if (pixelDepthPanel && pixelDepthPanel->isVisible()) {
        pixelDepthPanel->closePanel();
        delete pixelDepthPanel;
        pixelDepthPanel = nullptr;
        return;
    }
    if (!pixelDepthPanel) {
        PixDepthParams p;
        p.colorCamera = cam->isColor();
        p.depthCount = cam->pixelDepthOptionCount();
        p.depthIndex = cam->displayWindowIndex();
        p.videoVariant = videoVariant(cam->modelCode(), cam->hasVideoOutput());
        // The names cross over here: videoOutput holds the HDMI mode, while videoMode holds
        // ZQP_VIDEO_MODE. The two slots below follow the same crossing.
        p.videoOutput = int(cam->hdmiMode());
        p.videoMode = int(cam->parameter(ZQP_VIDEO_MODE));
        p.overlay = int(cam->parameter(ZQP_HDMI_OVERLAY));
        pixelDepthPanel = new PixDepthCfg(&p, this);
        connect(pixelDepthPanel, &PixDepthCfg::pixelDepthSelect, this, &MainWindow::SelectPixelDepth);
        connect(pixelDepthPanel, &PixDepthCfg::hdmiSelect, this, &MainWindow::SelectHDMI);
        connect(pixelDepthPanel, &PixDepthCfg::videoOutSelect, this, &MainWindow::SelectVideoOutput);
        connect(pixelDepthPanel, &PixDepthCfg::restorePixelDepth, this, &MainWindow::RestorePixelDepth);
    }
    closePopups(0);
    const QRect v = imageView->geometry();
    pixelDepthPanel->setGeometry(v.right() - pixelDepthPanel->width() + 1, v.top(),
                                 pixelDepthPanel->width(), v.height());
    pixelDepthPanel->show();
    pixelDepthPanel->raise();
    bottomBar->cfgToolbar()->setButtonChecked(5, true);
    if (uiMode == 1 && cameraMgr.needsRestart(false)) setLiveOnly(true);
}

void MainWindow::SelectPixelDepth(int index)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    setCaptionPrefix(cam, index);
    cam->setPixelGain(index);
    checkedRefresh(true);
    // Tested after the refresh, so a camera found disconnected by then gets state text 4, as in
    // setLiveOnly, instead of the normal state.
    if (cam->isDisconnected())
        setStateText(4);
    else
        showCameraState();
    showPlaybackFrameAgain();
}

void MainWindow::SelectHDMI(int mode, int overlay)
{
    if (!camerasOpen()) return;
    // Despite the method's name this sets the video mode, together with the overlay; the HDMI mode
    // is set by SelectVideoOutput.
    cameraMgr.setVideoMode(uint32_t(mode), uint32_t(overlay));
    checkedRefresh(true);
}

void MainWindow::SelectVideoOutput(int value)
{
    if (!camerasOpen()) return;
    cameraMgr.setHdmiMode(uint32_t(value));
    checkedRefresh(true);
    // Values 0 and 1 pass silently, 2 and up bring the warning. The mode is already applied by
    // then, so the message informs and does not ask for consent.
    if (value > 1) MessageDlg::showMessage(20, MessageDlg::Warning, this);
}

void MainWindow::RestorePixelDepth()
{
    bottomBar->cfgToolbar()->setButtonChecked(5, false);
    if (uiMode == 1 && cameraMgr.needsRestart(false)) setLiveOnly(false);
}

// The lens control must already exist. Unlike the side panels it is never deleted here, reloads
// from the camera at each opening, and has its button unchecked directly on closing.
void MainWindow::ShowLensControl()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    if (lensControl->isVisible()) {
        lensControl->closePanel();
        bottomBar->cfgToolbar()->setButtonChecked(3, false);
        return;
    }
    lensControl->loadFromCamera(cam);
    lensControl->show();
    bottomBar->cfgToolbar()->setButtonChecked(3, true);
}

void MainWindow::SetFocusPosition(int value)
{
    if (!camerasOpen()) return;
    QMutexLocker lock(&cameraMutex);
    // A negative value wraps in the cast and keeps its bit pattern: -1 is passed as 0xFFFFFFFF.
    cameraMgr.applyParameter(ZQP_LENS_FOCUS_REL, uint32_t(value));
}

void MainWindow::SetIrisPosition(int value)
{
    if (!camerasOpen()) return;
    QMutexLocker lock(&cameraMutex);
    cameraMgr.applyParameter(ZQP_LENS_IRIS, uint32_t(value));
}

void MainWindow::SetZoomPosition(int value)
{
    if (!camerasOpen()) return;
    QMutexLocker lock(&cameraMutex);
    cameraMgr.applyParameter(ZQP_LENS_ZOOM, uint32_t(value));
}
