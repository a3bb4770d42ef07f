// The resolution button: the whole sensor in live view with a region frame
// and a panel of presets; closing applies the region to every camera.

#include "MainWindow.h"

#include "QAEFrame.h"
#include "QBottomBar.h"
#include "QCfgTopBtnToolbar.h"
#include "QImageViewWidget.h"
#include "QRoiControl.h"
#include "QRoiFrame.h"
#include "QSysBtnToolbar.h"
#include "QTNApplication.h"
#include "QTopBar.h"
#include "QZoomControl.h"

#include <QPushButton>

namespace {

// Lets the user pick the sensor region on a live picture of the whole sensor. EditResolution is a
// toggle: the first call remembers the current settings, opens up the region, restarts the cameras
// and shows the frame and the preset panel; the next one hands over to applyResolution, which
// writes the chosen region and restarts them again. In between, the panel's signals move or resize
// the frame and leave the camera's region alone. Both restarts stop the camera thread first,
// change settings under cameraMutex and start the thread after the lock is gone.
const char kResizableStyle[] =
    "QLabel {background: transparent; border: 1px solid; border-color:#bbb; border-radius: 2px; "
    "}QLabel {background-image: url(:/res/handle.png); background-position: bottom right; "
    "background-repeat:no-repeat; }";
const char kFixedStyle[] =
    "QLabel {background: transparent; border: 1px solid; border-color:#bbb; border-radius: 2px; }";
const char kSizeLabelStyle[] =
    "QLabel { color:#eee; border: none; background:transparent; text-align: center center; } "
    "QLabel:disabled { color:#444; background: transparent; }";

} // namespace

// Builds the panel and the frame for the selected camera and leaves both hidden. It overwrites
// roiControl and roiFrame without deleting what they pointed to, so a caller that rebuilds them
// deletes the old ones first, as EditResolution does.
void MainWindow::createResolutionPanel()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    roiControl = new QRoiControl(this);
    roiControl->hide();
    const int count = qMin(cam->resolutionPresetCount(), int(QRoiControl::MaxButtons));
    roiControl->setButtonCount(count);
    const uint32_t sensorW = cam->parameter(ZQP_MAX_WIDTH);
    const uint32_t sensorH = cam->parameter(ZQP_MAX_HEIGHT);
    for (int i = 0; i < count; ++i) {
        uint32_t w = 0, h = 0, flag = 0;
        cam->resolutionPreset(i, w, h, flag);
        QString text = QStringLiteral("%1 x %2").arg(w).arg(h);
        if (flag == 1) text += QStringLiteral(" (U)");
        if (flag == 2) text += QStringLiteral(" (D)");
        roiControl->setButtonText(i, text);
        roiControl->setResolutionSize(i, int(w), int(h));
        // A model's table may list sizes its sensor cannot give.
        roiControl->button(i)->setEnabled(w <= sensorW && h <= sensorH);
    }
    connect(roiControl, &QRoiControl::imageCenter, this, &MainWindow::CenterResolution);
    connect(roiControl, &QRoiControl::imageReset, this, &MainWindow::ResetResolution);
    connect(roiControl, &QRoiControl::imageRoi, this, &MainWindow::SelectResolution);
    roiFrame = new QRoiFrame(imageView->imageWidget());
    roiFrame->setMinimumSize(32, 32);
    roiFrame->hide();
    roiFrame->setStyleSheets(QLatin1String(kResizableStyle), QLatin1String(kFixedStyle),
                             QLatin1String(kSizeLabelStyle));
    roiFrame->setMovable(true);
    connect(roiFrame, &QRoiFrame::calculateMaxFrameRate, this, &MainWindow::ComputeMaxFrameRate);
    // Remembers whose presets the panel holds: 1 for the second camera, 0 for any other selection
    // value. EditResolution maps the selection in the same way, and the two must agree.
    resolutionCamera = cameraMgr.selection() == 1 ? 1 : 0;
}

void MainWindow::EditResolution()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    if (resolutionEditing) {
        applyResolution();
        return;
    }
    closePopups(1);
    stopThread();
    if (liveActive) cameraMgr.stopAll();
    cameraMgr.saveSelection();
    cam = cameraMgr.camera(-1);
    {
        QMutexLocker lock(&cameraMutex);
        const int selected = cameraMgr.selection() == 1 ? 1 : 0;
        if (selected != resolutionCamera) {
            // The presets belong to one camera, so a changed selection needs a new panel. The
            // pointers are nulled first because createResolutionPanel can return without setting
            // them.
            delete roiControl;
            delete roiFrame;
            roiControl = nullptr;
            roiFrame = nullptr;
            createResolutionPanel();
        }
        const int sensorW = int(cam->parameter(ZQP_MAX_WIDTH));
        const int sensorH = int(cam->parameter(ZQP_MAX_HEIGHT));
        // Taken before the whole-sensor region and the clamps below can lower the rate;
        // applyResolution asks for this value again on closing.
        savedFrameRate = int(cam->frameRate());
        cam->saveFlipRotate();
        bool resizable = cam->modelCode() != 21;
        int x = 0, y = 0, w = 0, h = 0;
        // The region in use is read before adjustRoi replaces it further down, since the frame
        // starts out there. From 2 up the value names a fixed mode with its own geometry, so the
        // frame cannot be resized; otherwise the region comes from roi().
        const int hd = int(cam->parameter(ZQP_HD_ROI));
        if (hd >= 2) {
            cam->hdRoiGeometry(hd, x, y, w, h);
            resizable = false;
        } else {
            uint32_t ux = 0, uy = 0, uw = 0, uh = 0;
            cam->roi(ux, uy, uw, uh);
            x = int(ux), y = int(uy), w = int(uw), h = int(uh);
        }
        int fx = 0, fy = 0, fw = sensorW, fh = sensorH;
        cam->adjustRoi(fx, fy, fw, fh);
        // Model 11 runs at 300 at most while the whole sensor is shown: 1000 becomes 300, 250
        // stays. savedFrameRate already holds the former rate.
        if (cam->modelCode() == 11 && cam->frameRate() > 300) cam->setFrameRate(300);
        clampFrameRate();
        clampExposures();
        cam->refreshSettings();
        clampRecordLength();
        imageView->setImageVisible(false);
        imageView->setImageSize(sensorW, sensorH);
        zoomControl->setZoomIndex(0);
        imageView->setZoom(-1);
        startLive();
        clearPacing();
        liveActive = true;
        if (hd >= 2)
            roiControl->setCurrentResolution(cam->presetForHdRoi(hd));
        else
            roiControl->selectResolution(w, h);
        roiFrame->setResizable(resizable);
        roiFrame->setRoiInImage(x, y, w, h, sensorW, sensorH);
        roiFrame->show();
        // Docks the panel at the view's right edge. QRect::right() is the last column inside the
        // rectangle, hence the + 1: with a view from 0 to 999 and a panel 200 wide, x is 999 - 200
        // + 1 = 800.
        const QRect v = imageView->geometry();
        roiControl->setGeometry(v.right() - roiControl->width() + 1, v.top(), roiControl->width(),
                                v.height());
        roiControl->show();
        roiControl->raise();
    }
    // The thread starts only once the mutex is free again.
    cameraThread.start(false, false);
    topBar->cfgToolbar()->setButtonText(
        8, QStringLiteral("<p align=center><font color=#FFAA34><b>%1</b></font></p>").arg(tr("Resolution")));
    topBar->cfgToolbar()->setButtonChecked(8, true);
    resolutionEditing = true;
    bottomBar->sysToolbar()->setRecordEnabled(false);
}

void MainWindow::SelectResolution(int index)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam || !roiControl || !roiFrame) return;
    roiControl->setCurrentResolution(index);
    uint32_t w = 0, h = 0, flag = 0;
    if (!cam->resolutionPreset(index, w, h, flag)) return;
    bool resizable = true;
    if (flag > 0) {
        int x = 0, y = 0, hw = 0, hh = 0;
        cam->hdRoiGeometry(cam->hdRoiForPreset(index), x, y, hw, hh);
        w = uint32_t(hw);
        h = uint32_t(hh);
        resizable = false;
    }
    roiFrame->setRoiSize(int(w), int(h));
    roiFrame->centerRoi();
    roiFrame->setResizable(resizable);
}

void MainWindow::CenterResolution()
{
    if (roiFrame) roiFrame->centerRoi();
}

void MainWindow::ResetResolution()
{
    if (roiFrame) roiFrame->resetRoi();
}

// Answers the frame's request for a rate limit at the size nW by nH. With a flagged preset the
// limit is asked for its mode and shown with the preset's table size; otherwise mode 0 is passed
// and the frame's own size is shown.
void MainWindow::ComputeMaxFrameRate(int nW, int nH)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam || !roiControl || !roiFrame) return;
    const int index = roiControl->currentResolution();
    uint32_t w = 0, h = 0, flag = 0;
    cam->resolutionPreset(index, w, h, flag);
    if (flag > 0) {
        const uint32_t fps = cam->maxFrameRateForHdRoi(nW, nH, cam->hdRoiForPreset(index), streamingToDisk);
        roiFrame->setMaxFrameRateText(int(w), int(h), int(fps));
    } else {
        const uint32_t fps = cam->maxFrameRateForHdRoi(nW, nH, 0, streamingToDisk);
        roiFrame->setMaxFrameRateText(nW, nH, int(fps));
    }
}

void MainWindow::applyResolution()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam || !roiControl || !roiFrame) return;
    resolutionEditing = false;
    roiFrame->hide();
    roiControl->hide();
    cameraMgr.restoreSelection();
    stopThread();
    if (liveActive) cameraMgr.stopAll();
    cam = cameraMgr.camera(-1);
    QTNApplication* a = QTNApplication::instance();
    uint32_t w = 0, h = 0;
    {
        QMutexLocker lock(&cameraMutex);
        const int index = roiControl->currentResolution();
        uint32_t pw = 0, ph = 0, flag = 0;
        const bool preset = cam->resolutionPreset(index, pw, ph, flag);
        // A flagged preset is applied as a mode and the frame's position is ignored; its size is
        // then read back for the caption. Anything else takes the region from the frame, whose
        // image was set to the sensor size on opening, so its coordinates are sensor pixels.
        if (preset && flag > 0) {
            cameraMgr.setHdRoi(uint32_t(cam->hdRoiForPreset(index)));
            cam->roiSize(w, h);
        } else {
            int x = 0, y = 0, iw = 0, ih = 0;
            roiFrame->getRoi(&x, &y, &iw, &ih);
            uint32_t ux = uint32_t(x), uy = uint32_t(y);
            w = uint32_t(iw);
            h = uint32_t(ih);
            cameraMgr.adjustRoi(ux, uy, w, h);
            // Each camera aligned the region in turn, so the values coming back
            // are the last camera's; the frame and the caption show the
            // selected camera's own region.
            cam->roi(ux, uy, w, h);
            roiFrame->setRoiInImage(int(ux), int(uy), int(w), int(h), roiFrame->imageSize().width(),
                                    roiFrame->imageSize().height());
        }
        if (aeFrame->isVisible()) aeFrame->resetRoi();
        cam->restoreFlipRotate();
        // The rate from before the opening is requested first and then clamped to what the new
        // region allows, so a smaller region can bring back a rate the whole sensor could not
        // reach.
        cameraMgr.setFrameRate(uint32_t(savedFrameRate));
        showFrameRate(savedFrameRate);
        clampFrameRate();
        clampExposures();
        const QSize ref = a ? a->widgetSize(12) : QSize(1280, 720);
        cameraMgr.setImageZoom(uint32_t(a ? a->m_optimizeForTablet : 1), uint32_t(ref.width()),
                               uint32_t(ref.height()));
        cameraMgr.refreshSettings();
        clampRecordLength();
        imageView->setImageVisible(false);
        uint32_t dw = 0, dh = 0;
        // Asked for after the region, flip and zoom are set. The view is sized by it, while the
        // caption shows the region's own w and h.
        cameraMgr.displaySize(dw, dh);
        imageView->setImageSize(int(dw), int(dh));
        zoomControl->setZoomIndex(0);
        imageView->setZoom(-1);
        startLive();
        clearPacing();
        liveActive = true;
    }
    cameraThread.start(false, false);
    topBar->cfgToolbar()->setButtonText(
        8, valueCaption(tr("Resolution"), QStringLiteral("%1x%2").arg(w).arg(h)));
    topBar->cfgToolbar()->setButtonChecked(8, false);
    bottomBar->sysToolbar()->setRecordEnabled(true);
}
