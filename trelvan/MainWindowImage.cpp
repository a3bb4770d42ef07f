// The image-setting buttons of the bottom bar.

#include "MainWindow.h"

#include "GammaCfg.h"
#include "QBottomBar.h"
#include "QCfgBotBtnToolbar.h"
#include "QImageViewWidget.h"

void MainWindow::showPlaybackFrameAgain()
{
    // On the playback page with the thread idle the shown frame is read and
    // converted again, so the change is seen at once.
    if (uiMode == 1 || cameraThread.isRunning()) return;
    showFrame(frameIndex, false);
    refreshImage();
}

void MainWindow::EditGamma()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    if (gammaPanel && gammaPanel->isVisible()) {
        gammaPanel->closePanel();
        delete gammaPanel;
        gammaPanel = nullptr;
        return;
    }
    if (!gammaPanel) {
        GammaParams p;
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
    gammaPanel->setGeometry(v.right() - gammaPanel->width() + 1, v.top(), gammaPanel->width(),
                            v.height());
    gammaPanel->show();
    gammaPanel->raise();
    bottomBar->cfgToolbar()->setButtonChecked(9, true);
    if (uiMode == 1 && cameraMgr.needsRestart(false)) setLiveOnly(true);
}

void MainWindow::SelectGamma(int nG1, int nG2, int nL1, int nL2)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    cam->setParameter(ZQP_GAMMA1, uint32_t(nG1));
    cam->setParameter(ZQP_GAMMA, uint32_t(nG2));
    cam->setParameter(ZQP_GAMMA_LEVEL1, uint32_t(nL1));
    cam->setParameter(ZQP_GAMMA_LEVEL, uint32_t(nL2));
    {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.refreshSettings();
    }
    showPlaybackFrameAgain();
}

void MainWindow::RestoreGamma()
{
    bottomBar->cfgToolbar()->setButtonChecked(9, false);
    if (uiMode == 1 && cameraMgr.needsRestart(false)) setLiveOnly(false);
}
