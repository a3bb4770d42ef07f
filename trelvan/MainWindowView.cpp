// The image panel (gain, sharpen, colour, flip, rotation, crosshair), the
// histogram, and how two cameras are shown together (the 3D view panel and
// the separate stereo window).

#include "MainWindow.h"

#include "Config3D.h"
#include "HistogramDsp.h"
#include "ImageCfg.h"
#include "QBottomBar.h"
#include "QCfgBotBtnToolbar.h"
#include "QCfgTopBtnToolbar.h"
#include "QHistogramWnd.h"
#include "QImageBase.h"
#include "QImageViewWidget.h"
#include "QStatusProgBar.h"
#include "QTopBar.h"
#include "StereoWidget.h"

#include <QPushButton>

#include <vector>

namespace {

// Image-panel rows in the order the panel numbers them.
const uint32_t kImageRows[] = {ZQP_GAIN, ZQP_SHARPEN, ZQP_BRIGHTNESS, ZQP_CONTRAST, ZQP_HUE,
                               ZQP_SATURATION};

// Chooses between the two ways a picture setting reaches the camera: true sends it with
// applyParameter under cameraMutex, false goes through commitSettings. Without a camera the answer
// is false.
bool appliesAtOnce(const CamDevice* cam)
{
    return cam && cameramodels::recordsToHost(cam->modelCode());
}

// Gain is not the user's to change on a recording unless the camera's gain
// is fixed anyway.
bool gainLocked(CamDevice* cam, int mode)
{
    // cam is used unchecked here, so callers test it for null first.
    return mode == 2 && !cam->hasFixedGain();
}

} // namespace

// ---- write failures ---------------------------------------------------------------------

bool MainWindow::checkedRefresh(bool all)
{
    // Stays 0 when there is no current camera, so having nothing to refresh counts as success.
    int result = 0;
    {
        QMutexLocker lock(&cameraMutex);
        if (all)
            result = cameraMgr.refreshSettings();
        else if (CamDevice* cam = cameraMgr.camera(-1))
            result = cam->refreshSettings();
    }
    // The inner block has released cameraMutex by now, so the status line is written without
    // holding up whoever waits for the camera.
    if (result != 0) reportWriteFailure();
    return result == 0;
}

void MainWindow::reportWriteFailure()
{
    // Said on the status line in red, so that a value the camera refused is
    // never taken for one it applied; held long enough to be read, then the
    // state the line stands for comes back.
    topBar->statusBar()->setText(QStringLiteral("<p align=center><font color=#ccc><b>%1</b></font><font "
                                                "color=#CC0000><b>%2</b></font></p>")
                                     .arg(captionPrefix, tr("The camera did not accept the setting.")));
    // While this hold is active showStatusHtml only stores its text. lastStatusHtml is left alone
    // here, so the regular status is not lost behind the refusal.
    refusalHold.start();
}

void MainWindow::showStatusHtml(const QString& html)
{
    // Stored before the hold is tested: a status that arrives during a refusal is kept although it
    // is not shown yet.
    lastStatusHtml = html;
    if (!refusalHold.isActive()) topBar->statusBar()->setText(html);
}

QString MainWindow::statusHtml() const
{
    // Read from the bar itself, so during a refusal this returns the red message and not
    // lastStatusHtml.
    return topBar->statusBar()->text();
}

void MainWindow::showControlAvailability()
{
    // Follows the current selection, so it has to run again after the selection changes, as
    // EditViewAB does.
    CamDevice* cam = cameraMgr.camera(-1);
    QCfgTopBtnToolbar* top = topBar->cfgToolbar();
    // Only while the bars are in use at all (a detached camera disables them).
    if (!cam || !top->widgetById(5)->isEnabled()) return;
    top->setAutoExposureEnabled(cam->supportsAutoExposure());
    top->widgetById(13)->setEnabled(cam->supportsImageZoom());
    // A picture of two cameras is balanced as camera A's.
    CamDevice* shown = cameraMgr.isBothSelected() ? cameraMgr.camera(0) : cam;
    // With both cameras selected, shown is camera 0 and may be null even though cam is not, hence
    // the second test.
    bottomBar->cfgToolbar()->button(7)->setEnabled(shown && shown->isColor());
    if (cameraMgr.cameraCount() >= 2) bottomBar->cfgToolbar()->button(2)->setEnabled(abViewPossible());
}

bool MainWindow::abViewPossible()
{
    // The composer merges the two frames sample for sample, so a pair of
    // another size or depth (a colour and a mono camera) has no common picture.
    CamDevice* a = cameraMgr.camera(0);
    // With one camera missing there is no pair, and the answer is false before any size is read.
    CamDevice* b = cameraMgr.camera(1);
    if (!a || !b) return false;
    uint32_t wa = 0, ha = 0, da = 0, wb = 0, hb = 0, db = 0;
    a->imageSize(wa, ha, &da);
    b->imageSize(wb, hb, &db);
    // All three values must agree: 1920 x 1080 at depth 8 beside 1920 x 1080 at depth 24 is
    // refused although the sides match.
    return wa == wb && ha == hb && da == db;
}

// ---- image panel ------------------------------------------------------------------------

void MainWindow::EditImageParameters()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    // The same command opens and closes the panel. Closing deletes it and clears the pointer, so
    // the next opening builds a new one from the camera's values of that moment.
    if (imagePanel && imagePanel->isVisible()) {
        imagePanel->closePanel();
        delete imagePanel;
        imagePanel = nullptr;
        return;
    }
    if (!imagePanel) {
        ImageCfgParams p;
        p.colorCamera = cam->isColor() ? 1 : 0;
        // Decided once, when the panel is built. SelectImgParameter asks gainLocked again for
        // itself before it resets the gain.
        p.gainLocked = gainLocked(cam, uiMode) ? 1 : 0;
        p.gain = int32_t(cam->parameter(ZQP_GAIN));
        p.sharpen = int32_t(cam->parameter(ZQP_SHARPEN));
        p.brightness = int32_t(cam->parameter(ZQP_BRIGHTNESS));
        p.contrast = int32_t(cam->parameter(ZQP_CONTRAST));
        p.hue = int32_t(cam->parameter(ZQP_HUE));
        p.saturation = int32_t(cam->parameter(ZQP_SATURATION));
        p.flip = int32_t(cam->parameter(ZQP_FLIP));
        p.rotation = int32_t(cam->parameter(ZQP_ROT_ANGLE));
        p.defGain = int32_t(cam->parameterDefault(ZQP_GAIN));
        p.defSharpen = int32_t(cam->parameterDefault(ZQP_SHARPEN));
        p.defBrightness = int32_t(cam->parameterDefault(ZQP_BRIGHTNESS));
        p.defContrast = int32_t(cam->parameterDefault(ZQP_CONTRAST));
        p.defHue = int32_t(cam->parameterDefault(ZQP_HUE));
        p.defSaturation = int32_t(cam->parameterDefault(ZQP_SATURATION));
        imagePanel = new ImageCfg(&p, this);
        connect(imagePanel, &ImageCfg::refreshedImgParam, this, &MainWindow::SelectImgParameter);
        connect(imagePanel, &ImageCfg::flipRotateSelect, this, &MainWindow::SelectFlipRotate);
        connect(imagePanel, &ImageCfg::restoreImgParam, this, &MainWindow::RestoreImageParameters);
        // Passing this as the context object ends the connection when either the panel or the
        // window is destroyed.
        connect(imagePanel, &ImageCfg::toggleCrosshair, this,
                [this](bool on) { imageSink->setCrosshair(on); });
    }
    closePopups(0);
    placePanel(imagePanel);
    imagePanel->show();
    imagePanel->raise();
    bottomBar->cfgToolbar()->setButtonChecked(6, true);
    // Live-only lasts as long as the panel is open; RestoreImageParameters lifts it under the same
    // condition. The two tests have to stay alike, or the restriction would outlast the panel.
    if (uiMode == 1 && cameraMgr.needsRestart(false)) setLiveOnly(true);
}

void MainWindow::SelectImgParameter(int row, int value)
{
    CamDevice* cam = cameraMgr.camera(-1);
    // Rows 0 to 5 index kImageRows and -1 means all rows back to their defaults. Anything else
    // would read outside the table.
    if (!cam || row < -1 || row > 5) return;
    bool failed = false;
    if (row == -1) {
        // A locked gain keeps its value through a reset; the five other rows are reset in either
        // case.
        const bool gainReset = !gainLocked(cam, uiMode);
        if (gainReset) cameraMgr.setParameter(ZQP_GAIN, cam->parameterDefault(ZQP_GAIN));
        for (int r = 1; r <= 5; ++r) cameraMgr.setParameter(kImageRows[r], cam->parameterDefault(kImageRows[r]));
        if (appliesAtOnce(cam)) {
            QMutexLocker lock(&cameraMutex);
            // The call stands left of the || so that it runs for each row. The other way round,
            // the first refusal would short-circuit and the remaining rows would never be sent.
            for (int r = 1; r <= 5; ++r)
                failed = cameraMgr.applyParameter(kImageRows[r], cam->parameter(kImageRows[r])) != 0 || failed;
        } else {
            // The argument tells whether the gain is among the changes, just as row == 0 does for
            // a single row below.
            commitSettings(gainReset);
        }
    } else {
        cameraMgr.setParameter(kImageRows[row], uint32_t(value));
        // Reads the value back, so one that was refused or altered on the way in counts as a
        // failure. Both sides are unsigned: a value of -5 is compared as 4294967291 on each side
        // and still matches.
        failed = cam->parameter(kImageRows[row]) != uint32_t(value);
        if (appliesAtOnce(cam)) {
            QMutexLocker lock(&cameraMutex);
            failed = cameraMgr.applyParameter(kImageRows[row], uint32_t(value)) != 0 || failed;
        } else {
            commitSettings(row == 0);
        }
    }
    // Reported after the lock's block has ended, and once however many rows failed.
    if (failed) reportWriteFailure();
    showPlaybackFrameAgain();
}

void MainWindow::SelectFlipRotate(int flip, int rotation)
{
    if (!camerasOpen()) return;
    // Both values are set before the single refresh, so flip and rotation are sent together and
    // not as two separate changes.
    cameraMgr.setParameter(ZQP_FLIP, uint32_t(flip));
    cameraMgr.setParameter(ZQP_ROT_ANGLE, uint32_t(rotation));
    checkedRefresh(true);
    // With a still recorded frame no next picture is coming, so the view must not be hidden to
    // wait for one; the frame is drawn again instead.
    if (uiMode == 2 && !cameraThread.isRunning()) {
        showPlaybackFrameAgain();
        return;
    }
    // A quarter turn swaps the picture's sides: the view waits for the next
    // frame in the new shape.
    imageView->setImageVisible(false);
    // Asked for only after the refresh, so that the size already takes the new rotation into
    // account.
    uint32_t w = 0, h = 0;
    {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.displaySize(w, h);
    }
    imageView->setImageSize(int(w), int(h));
    imageView->setZoom(-1);
}

void MainWindow::RestoreImageParameters()
{
    bottomBar->cfgToolbar()->setButtonChecked(6, false);
    // Counterpart of the last step in EditImageParameters; it runs when the panel signals that it
    // is closing down its settings.
    if (uiMode == 1 && cameraMgr.needsRestart(false)) setLiveOnly(false);
}

// ---- histogram --------------------------------------------------------------------------

int MainWindow::histogramBits(int depthIndex)
{
    // Several indexes share a bit count: 0 to 2 give 8 bits, 3 and 4 give 9, 11 gives 16. An index
    // outside the table takes the nearest end, so -1 gives 8 and 20 gives 16.
    static const int bits[12] = {8, 8, 8, 9, 9, 10, 11, 12, 13, 14, 15, 16};
    return bits[qBound(0, depthIndex, 11)];
}

void MainWindow::EditHistogram()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    // Unlike the panels, this window is built once and afterwards only hidden, so whether it is a
    // colour histogram is settled by the camera selected at the first opening.
    if (!histogramWindow) {
        histogramWindow = new HistogramDsp(cam->isColor(), this);
        histogramWindow->hide();
        connect(histogramWindow, &HistogramDsp::selectHistoType, this, &MainWindow::OnSelectHistogram);
    }
    if (histogramWindow->isVisible()) {
        histogramWindow->hide();
        histogramShown = false;
        bottomBar->cfgToolbar()->setButtonChecked(10, false);
        return;
    }
    // The size must be final before the position is worked out from it. The window is centred on
    // the bottom bar and rests on its top edge: for a bar from x 0 to 1199 with its top at 900, a
    // 400 x 300 window goes to x 399, y 600.
    histogramWindow->adjustSize();
    const QRect b = bottomBar->geometry();
    histogramWindow->move(b.center().x() - histogramWindow->width() / 2, b.top() - histogramWindow->height());
    bottomBar->cfgToolbar()->setButtonChecked(10, true);
    histogramWindow->show();
    histogramWindow->raise();
    histogramShown = true;
    // Comes after show(), because setHistogramDepth does nothing while the window is hidden.
    setHistogramDepth(cam->displayWindowIndex());
    if (uiMode != 1 && !cameraThread.isRunning()) refreshHistogram();
}

void MainWindow::OnSelectHistogram(int)
{
    // The argument is not needed: refreshHistogram asks the window for the chosen type.
    if (uiMode != 1 && !cameraThread.isRunning()) refreshHistogram();
}

void MainWindow::setHistogramDepth(int index)
{
    if (!histogramWindow || !histogramWindow->isVisible()) return;
    const int bits = histogramBits(index);
    QHistogramWnd* plot = histogramWindow->plot();
    // The highest sample value of the depth: 255 for 8 bits, 4095 for 12, 65535 for 16.
    plot->setRange(0, (1 << bits) - 1);
    // Only bit 0x100 follows the depth: frame, grid, scale and labels stay.
    plot->setFlags(bits == 8 ? plot->flags() & ~0x100 : plot->flags() | 0x100);
}

void MainWindow::refreshHistogram()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam || !histogramWindow || !histogramWindow->isVisible()) return;
    QHistogramWnd* plot = histogramWindow->plot();
    const int type = histogramWindow->histoType();
    if (type == HistogramDsp::Scope) {
        // An 8-byte header of two 32-bit numbers, width and height, followed by room for 1024 x
        // 1024 samples of three channels. The header goes in with 128 x 128 and is read back after
        // the call, so the plot is given the size the record then holds.
        std::vector<uint8_t> record(8 + 1024 * 1024 * 3);
        uint32_t size[2] = {128, 128};
        memcpy(record.data(), size, sizeof(size));
        int channels = 1;
        {
            QMutexLocker lock(&cameraMutex);
            cam->computeWaveform(record.data());
            // Read under the same lock as the waveform, so both belong to the same camera state. A
            // depth of 8 or 16 gives one channel, 24 gives three.
            channels = cam->parameter(ZQP_PIX_DEPTH) < 17 ? 1 : 3;
        }
        memcpy(size, record.data(), sizeof(size));
        plot->setScopeImage(record.data() + 8, int(size[0]), int(size[1]), channels);
        return;
    }
    const int channels = type == HistogramDsp::Luma ? 1 : 3;
    // Each channel takes 1026 words: the bin count in word 0, then the counts from word 2 on. Room
    // for three channels is reserved even when only luma is asked for.
    std::vector<uint32_t> record(size_t(1026) * 3);
    {
        QMutexLocker lock(&cameraMutex);
        cam->computeHistogram(channels, type == HistogramDsp::Yuv, record.data());
    }
    // The first channel's bin count serves for all. The cap of 1024 keeps the loop inside the 1024
    // counts of a part.
    const int bins = int(qMin<uint32_t>(record[0], 1024));
    std::vector<int> counts(size_t(1024) * 3, 0);
    const int* parts[3] = {};
    int peak = 0;
    for (int c = 0; c < channels; ++c) {
        // For channel 1 the counts start at word 1028 of the record and go to element 1024 of
        // counts.
        const uint32_t* part = record.data() + size_t(1026) * c + 2;
        int* out = counts.data() + size_t(1024) * c;
        for (int i = 0; i < bins; ++i) {
            // Counts are unsigned but the plot takes int: 3000000000 becomes 2147483647 instead of
            // turning negative.
            out[i] = int(qMin<uint32_t>(part[i], 0x7FFFFFFF));
            peak = qMax(peak, out[i]);
        }
        parts[c] = out;
    }
    // One peak is found over all channels, so they share a vertical scale. Entries of parts beyond
    // channels stay null.
    plot->setHistograms(parts, peak, bins, channels);
}

// ---- two cameras ------------------------------------------------------------------------

int MainWindow::crosshairLayoutFor(int composerMode)
{
    if (composerMode == 6 || composerMode == 7) return 1;
    if (composerMode == 8 || composerMode == 9) return 2;
    return 0;
}

// After the two-camera picture changed shape: the view takes the new size,
// and a still recorded frame is shown again in it.
void MainWindow::handOverComposedImage()
{
    uint32_t w = 0, h = 0;
    {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.displaySize(w, h);
    }
    // A size of zero on either side is not passed on; the view then keeps the one it has.
    if (w && h) imageView->setImageSize(int(w), int(h));
    // A running thread (or the live page) brings the next picture itself; a
    // buffer of the former shape is never handed over with the new size.
    if (uiMode != 1 && !cameraThread.isRunning()) {
        showFrame(frameIndex, true);
        refreshImage();
    }
    // The zoom level does not change; it is set again so that it is applied to the new image size.
    imageView->setZoom(imageView->zoom());
    imageSink->setCrosshairLayout(crosshairLayoutFor(cameraMgr.composerMode()));
}

void MainWindow::EditViewAB()
{
    if (cameraMgr.cameraCount() < 2) return;
    // Tested before abViewPossible, so an open panel can be closed even if the two pictures no
    // longer match.
    if (view3DPanel && view3DPanel->isVisible()) {
        view3DPanel->closePanel();
        delete view3DPanel;
        view3DPanel = nullptr;
        return;
    }
    if (!abViewPossible()) return;
    if (!view3DPanel) {
        // The panel starts from the composer mode in force and from whether the stereo window is
        // open, so its controls agree with what is on screen.
        view3DPanel = new Config3D(cameraMgr.composerMode(), stereoView != nullptr, this);
        connect(view3DPanel, &Config3D::refresh3DView, this, &MainWindow::SelectABViewMode);
        connect(view3DPanel, &Config3D::restore3DView, this, &MainWindow::RestoreABViewMode);
        connect(view3DPanel, &Config3D::toggleStereoWidget, this, &MainWindow::ToggleStereoWidget);
    }
    bottomBar->cfgToolbar()->setViewSelection(2);
    {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.setSelection(2);
    }
    // The camera is looked up only now because camera(-1) follows the selection just made. The
    // caption and the enabled controls depend on it as well.
    if (CamDevice* cam = cameraMgr.camera(-1)) setCaptionPrefix(cam, cam->displayWindowIndex());
    showControlAvailability();
    if (uiMode == 1) setStateText(13);
    handOverComposedImage();
    closePopups(0);
    placePanel(view3DPanel);
    view3DPanel->show();
    view3DPanel->raise();
}

void MainWindow::SelectABViewMode(int mode)
{
    if (cameraMgr.cameraCount() < 2) return;
    {
        QMutexLocker lock(&cameraMutex);
        // The lock covers the mode change alone, since handOverComposedImage takes the same mutex
        // itself.
        cameraMgr.setComposerMode(mode);
    }
    handOverComposedImage();
}

void MainWindow::ToggleStereoWidget()
{
    if (cameraMgr.cameraCount() < 2) return;
    if (stereoView) {
        // The pointer is cleared under the mutex and the widget deleted afterwards, so code that
        // reads stereoView while holding the mutex finds null before the object goes.
        StereoWidget* old = stereoView;
        {
            QMutexLocker lock(&cameraMutex);
            stereoView = nullptr;
        }
        old->hide();
        delete old;
        imageView->setImageVisible(true);
        // A still frame has to be drawn again, now into the main view; a running thread or the
        // live page supplies the next picture by itself.
        if (uiMode != 1 && !cameraThread.isRunning()) {
            showFrame(frameIndex, false);
            refreshImage();
        }
        return;
    }
    auto* stereo = new StereoWidget(this);
    uint32_t w = 0, h = 0;
    {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.displaySize(w, h);
        // The new widget is complete before the pointer is set, and it is set under the mutex that
        // guards its readers.
        stereoView = stereo;
    }
    imageView->setImageVisible(false);
    stereo->showFitted(int(w), int(h));
    if (uiMode != 1 && !cameraThread.isRunning()) {
        // The same still frame is shown once more, this time with stereoView set.
        showFrame(frameIndex, false);
        refreshImage();
    }
}
