// Main window: the configuration pages' side. Each page signal lands in one
// slot here, which writes the current camera's parameters (timing values of
// every camera), commits them and shows the camera's values again. Also the
// ROI frames over the picture, their mouse drags and the white-balance pick.

#include "MainWindow.h"

#include "CamHandle.h"
#include "CameraParameters.h"
#include "LineWidget.h"
#include "QCfgColorWidget.h"
#include "QCfgLensWidget.h"
#include "QCfgLutWidget.h"
#include "QCfgMTAEWidget.h"
#include "QCfgOptWidget.h"
#include "QCfgPnt2Widget.h"
#include "QCfgPntWidget.h"
#include "QCfgRecWidget.h"
#include "QCfgSInWidget.h"
#include "QConfigSelToolbar.h"
#include "QConfigToolbar.h"
#include "QDVApplication.h"
#include "QImageViewWidget.h"
#include "QImageWidget.h"
#include "QPlaybackBar.h"
#include "QPlaybackSlider.h"
#include "QRoiFrame.h"
#include "Utilities.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMouseEvent>

#include <algorithm>
#include <limits>

// Carries a change from a page to the camera and the camera's values back to the pages. A slot
// fetches the current camera, opens a PageWriteReport, writes parameters, and has the settings
// applied or refreshed. Refusals gather in m_writeGuard, and when the outermost report ends they
// lead to refreshPages, which reloads the pages from the camera. Mouse events come in through one
// event filter to pageMouseEvent, which moves a frame and writes its area on release.
// setupConfigPages has to run before the pages are made and before the frames are used. Direct
// camera calls such as grabs, starts and stops hold m_cameraMutex.
Q_LOGGING_CATEGORY(lcWhiteBalance, "dovrel.whitebalance")

namespace {

// Indexed by ZQP_VIDEO_MODE % 5. Modes 0 to 4 and 5 to 9 stand for the same five rates, the upper
// group being written for regions of at most 720 lines: mode 2 and mode 7 both give 30. Reordering
// the table changes the meaning of the stored modes and of the option page's index.
constexpr int kSdiRates[5] = {60, 50, 30, 25, 24};

// The look both frames start with. On the motion frame it also means that the last trigger test
// fired; showPageIndications switches between this and the green one.
const char* const kRedFrame = "QLabel {background: transparent; border: 1px solid; border-color:#C00; "
                              "border-radius: 2px; background-color:rgba(255,0,0,64); }";
const char* const kGreenFrame = "QLabel {background: transparent; border: 1px solid; border-color:#0C0; "
                                "border-radius: 2px; background-color:rgba(0,255,0,64); }";

// Hands the picture's and the frames' mouse events to the window before the
// image view takes them for its swipe.
class PageMouseFilter : public QObject
{
public:
    // The window is also the QObject parent, so the filter is freed with it and needs no delete
    // elsewhere.
    explicit PageMouseFilter(MainWindow* window) : QObject(window), m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Mouse events only: others (a child removed) also come while the
        // window is being destroyed, when it is no longer a MainWindow.
        const QEvent::Type type = event->type();
        // The type is tested before m_window is touched; the order is what keeps late events away
        // from the window.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        // True stops the event here, so the watched widget and the image view do not see it; false
        // lets it go on as usual.
        return m_window->pageMouseEvent(watched, event);
    }

private:
    MainWindow* m_window;
};

} // namespace

// Holds every camera write of a page's slot to the camera's range and
// reports the refused ones when the outermost slot ends, whichever way it
// returns.
struct PageWriteReport
{
    // Reports can nest: a slot that calls processEvents may have another page's slot run inside
    // it. The depth then goes 1, 2, 1, 0, and the range guard is switched on by the first and off
    // by the last, so an inner slot cannot end the guard of the outer one.
    explicit PageWriteReport(MainWindow* window) : w(window)
    {
        if (w->m_pageWriteDepth++ == 0)
            w->m_writeGuard.holdToRange = true;
    }
    ~PageWriteReport()
    {
        // An inner report leaves the refusals in the counter for the outermost one, so the user
        // gets one message for the whole change.
        if (--w->m_pageWriteDepth > 0)
            return;
        // The guard is lifted before the report, because reportRefusedWrites reloads the pages and
        // the depth is already 0 by then.
        w->m_writeGuard.holdToRange = false;
        w->reportRefusedWrites();
    }
    MainWindow* w;
};

// Runs on pagesMade, as the connections need the page widgets themselves. Pages and window live in
// the GUI thread, so the slots are called directly: a page's emit returns after the camera was
// written.
void MainWindow::connectConfigPages()
{
    connect(m_pageHost->recordPage(), &QCfgRecWidget::recordConfig, this, &MainWindow::OnRecordConfiguration);
    connect(m_pageHost->paintPage(), &QCfgPntWidget::paintConfig, this, &MainWindow::OnPaintConfiguration);
    connect(m_pageHost->paint2Page(), &QCfgPnt2Widget::paint2Config, this, &MainWindow::OnPaint2Configuration);
    connect(m_pageHost->mtaePage(), &QCfgMTAEWidget::mtaeConfig, this, &MainWindow::OnMTAEConfiguration);
    connect(m_pageHost->colorPage(), &QCfgColorWidget::colorConfig, this, &MainWindow::OnColorConfiguration);
    connect(m_pageHost->lensPage(), &QCfgLensWidget::lensConfig, this, &MainWindow::OnLensConfiguration);
    connect(m_pageHost->optionsPage(), &QCfgOptWidget::optConfig, this, &MainWindow::OnOptionConfiguration);
    connect(m_pageHost->lutPage(), &QCfgLutWidget::lutConfig, this, &MainWindow::OnLutConfiguration);
    connect(m_pageHost->syncInPage(), &QCfgSInWidget::cameraRoi, this, &MainWindow::OnCameraSelectRoi);
    connect(m_pageHost->syncInPage(), &QCfgSInWidget::syncinConfig, this, &MainWindow::OnSyncInConfiguration);
}

void MainWindow::setupConfigPages()
{
    // The pages are made when first needed; their signals are wired then.
    connect(m_pageHost, &QConfigToolbar::pagesMade, this, &MainWindow::connectConfigPages);

    // Makes the size label invisible without hiding it, so it still lies over the frame and takes
    // mouse events there.
    const QString labelStyle =
        QStringLiteral("QLabel { background:transparent; color:transparent; border: none; border-radius:0px; }");
    // One filter serves the picture, both frames and their size labels. The labels need it too,
    // since a press on a label goes to the label and not to the frame below; pageMouseEvent finds
    // the frame again with isFrameWidget.
    auto* filter = new PageMouseFilter(this);
    // Loops over the addresses of the two members, so that both are created and set up alike. They
    // are children of the image widget, which is why hit tests and moves work in its coordinates.
    for (QRoiFrame** frame : {&m_mtFrame, &m_aeFrame}) {
        *frame = new QRoiFrame(m_imageWidget);
        (*frame)->setMinimumSize(32, 32);
        (*frame)->setResizable(false);
        (*frame)->setStyleSheets(QString::fromLatin1(kRedFrame), QString::fromLatin1(kRedFrame), labelStyle);
        (*frame)->hide();
        (*frame)->installEventFilter(filter);
        (*frame)->sizeLabel()->installEventFilter(filter);
    }
    m_imageWidget->installEventFilter(filter);
    m_dragState = 0;
}

// Lets the pages go of the camera and its look-up tables and drops a drag without writing it. A
// release that comes later finds m_dragState at 0 and is passed on.
void MainWindow::detachPages()
{
    if (!m_pageHost)
        return;
    // The pages are made on demand, so they are asked to detach only if they exist. The frames
    // below exist from setupConfigPages on.
    if (m_pageHost->hasPages()) {
        m_pageHost->lensPage()->detachCamera();
        m_pageHost->lutPage()->detachLutSet();
    }
    m_mtFrame->hide();
    m_aeFrame->hide();
    m_dragState = 0;
    m_dragFrame = nullptr;
}

// Asks for the line's own hidden flag, not isVisible, which would also be false while a parent
// widget is not on screen. The option page thus keeps showing the option as set.
bool MainWindow::isMarkerLineShown() const { return !m_markerLine->isHidden(); }

// ---- writes and their report --------------------------------------------------------------

bool MainWindow::writeParameter(CamDevice* camera, uint32_t id, qint64 value)
{
    if (!camera)
        return false;
    // Limits the value before it is narrowed to 32 bits: -5 is written as 0 and not as 4294967291.
    // Callers such as the record length case rely on this when their arithmetic goes below zero. A
    // signed value must go to setParameter directly, as the focus step does.
    const qint64 v = std::clamp<qint64>(value, 0, std::numeric_limits<uint32_t>::max());
    return camera->setParameter(id, uint32_t(v)) == 0;
}

// Goes on to the next camera when one refuses the value. The results are not looked at here; the
// outermost PageWriteReport works from m_writeGuard.refused.
void MainWindow::writeAll(uint32_t id, qint64 value)
{
    for (int i = 0; i < m_cameras.cameraCount(); ++i)
        writeParameter(m_cameras.camera(i), id, value);
}

void MainWindow::reportRefusedWrites()
{
    if (m_writeGuard.refused == 0)
        return;
    // Cleared before refreshPages, so that a slot entered during the reload would not report the
    // same refusals a second time.
    m_writeGuard.refused = 0;
    setStatusText(tr("The camera did not accept the setting."));
    m_heldStatus.clear();
    m_refusalHold.start();
    // The pages show what the camera holds, not what was asked of it.
    refreshPages();
}

// ---- refreshPages ---------------------------------------------------------------------------

void MainWindow::refreshPages()
{
    CamDevice* camera = currentCamera();
    if (!camera)
        return;
    // Index 3, a rate of 25, stands in for cameras without a video output, which have no video
    // mode to take it from.
    int videoFps = kSdiRates[3];
    int deflicker = 0;
    if (camera->hasVideoOutput()) {
        // Of the stored deflicker value only zero or not zero counts here; the number passed on
        // follows from the rate. Mode 6 gives index 1, a rate of 50, and deflicker 1; at 60 it is
        // 2, and at 30, 25 and 24 it is 0.
        const int m = int(camera->parameter(ZQP_VIDEO_MODE) % 5);
        videoFps = kSdiRates[m];
        if (camera->parameter(ZQP_DEFLICKER) != 0)
            deflicker = m == 0 ? 2 : m == 1 ? 1 : 0;
    }

    auto record = std::make_unique<RecordPageState>();
    // Goes in as the room in the array and comes back as the number of rates filled in, so it must
    // be set before the call.
    record->frameRateCount = RecordPageState::kMaxRates;
    QMultiCameraMgr::buildFrameRateList(record->frameRates, &record->frameRateCount, videoFps, deflicker,
                                        int(camera->maxFrameRate(false)));
    record->frameRateIndex =
        QMultiCameraMgr::frameRateIndex(int(camera->frameRate()), record->frameRates, record->frameRateCount);
    record->shutterAngle = camera->shutterAngleTenths() / 10;
    const qint64 cap = qint64(camera->parameter(ZQP_FRAME_CAP));
    // Takes 35 frames off the capacity and rounds down to tens: 1044 gives 1009 and then 1000. A
    // capacity of 20 would give -10, which becomes 0 and makes the time share below 0 as well.
    record->maxRecordFrames = int(std::max<qint64>(0, (cap - 35) / 10 * 10));
    record->syncIn = int(camera->parameter(ZQP_SYNCIN_CFG));
    const int frames = int(camera->parameter(ZQP_FRAMES));
    const int preTrigger = int(camera->parameter(ZQP_PRE_TRIG));
    // A memory too small for a record length, or no frames, has no share.
    record->timeShare = record->maxRecordFrames > 0 ? int(frames * 500.0 / record->maxRecordFrames + 0.5) : 0;
    // Both shares are counted in 500ths, the scale of the page's sliders, and rounded to the
    // nearest. 30 pre-trigger frames of 250 give 60, and OnRecordConfiguration turns 60 back into
    // 250 * 60 / 500 = 30. The two places must keep the same scale.
    record->preTriggerShare = frames > 0 ? int(preTrigger * 500.0 / frames + 0.5) : 0;
    record->recordFrames = frames;
    record->preTriggerFrames = preTrigger;
    record->externalFrameRate = 0;
    record->externalExposureUs = 0;

    SyncPageState sync;
    sync.cameraCount = m_cameras.cameraCount();
    TimingHub* hub = m_cameras.attachedHub();
    // A hub that is attached but not the master counts as absent for the page, and its serial
    // number is then not read.
    sync.hubPresent = hub && m_cameras.isHubAsMaster() ? 1 : 0;
    if (sync.hubPresent) {
        uint32_t serial = 0, prefix = 0;
        hub->hubSerial(serial, prefix);
        sync.hubSerial = int(serial);
    }
    const int syncIn = int(camera->parameter(ZQP_SYNCIN_CFG));
    // Settings from 20 up are folded onto the low numbers, 20 to 1 and 21 to 2, while smaller ones
    // stay. The record page gets the unfolded value.
    sync.syncIn = syncIn >= 20 ? syncIn - 19 : syncIn;
    sync.syncMode = m_cameras.syncModeValue();
    sync.hubPhase = m_cameras.hubPhase(camera);

    m_pageHost->recordPage()->setState(*record);
    m_pageHost->paintPage()->loadFromCamera(camera);
    m_pageHost->paint2Page()->loadFromCamera(camera);
    m_pageHost->mtaePage()->loadFromCamera(camera);
    m_pageHost->colorPage()->loadFromCamera(camera);
    m_pageHost->lensPage()->loadFromCamera(camera);
    m_pageHost->optionsPage()->loadFromCamera(camera, m_afterAcqOption, isMarkerLineShown());
    m_pageHost->lutPage()->loadFromCamera(camera, m_cameras.lutSet(-1));
    m_pageHost->syncInPage()->loadFromCamera(camera, sync);
    placeRoiFrames(camera);

    // The last position is one less than the frame count; with no frames the range is 0 to 0 and
    // not 0 to -1.
    m_slider->setRange(0, qMax(0, frames - 1), preTrigger, int(camera->frameRate()), 0);
    m_playbackBar->setSpeedTable(videoFps, isSdiCamera() ? 1 : 0, 2);
    // Checked after the new speed table is set, since the maximum has to be that of the new table.
    // An index kept from a longer table is pulled back to the last entry.
    if (m_speedIndex > m_playbackBar->speedMaximum())
        m_speedIndex = m_playbackBar->speedMaximum();
    m_playbackBar->setSpeedIndex(m_speedIndex);
}

// ---- record page ---------------------------------------------------------------------------

void MainWindow::OnRecordConfiguration(int kind, int a, int b)
{
    CamDevice* cam = currentCamera();
    if (!cam)
        return;
    PageWriteReport report(this);
    // A camera that takes updates while it runs needs no restart for a shutter change, so the
    // restart argument of applyCameraSettings is the opposite of this.
    const bool live = cam->supportsLiveUpdate(false);
    switch (kind) {
    case 0: {
        // A rate of 0 (an empty list) has no period.
        if (a <= 0)
            break;
        // In sync mode 8 the current camera alone is changed, together with its hub port, and both
        // get the same exposure. In the other modes the rate and exposure go to all cameras.
        if (m_cameras.syncModeValue() == 8) {
            // The period is in nanoseconds and the exposure must end 3000 before it does. At a
            // rate of 1000 the period is 1000000 and the limit 997000, so an exposure of 2000000
            // is cut to 997000. Above about 333333 the difference would be negative, hence the
            // floor of 0.
            const int period = int(1e9 / a + 0.5);
            const int limit = std::max(0, period - 3000);
            const int exposure = std::min(int(cam->parameter(ZQP_EXPOSURE)), limit);
            m_cameras.setHubPortTiming(cam, uint32_t(period), uint32_t(exposure));
            cam->setFrameRate(uint32_t(a));
            cam->setExposure(uint32_t(exposure), uint32_t(limit));
            writeParameter(cam, ZQP_AE_MAX_EXP, limit);
        } else {
            m_cameras.setFrameRateAll(uint32_t(a));
            // Read after the rate was written, so that it is the limit that goes with the new
            // rate. A longer exposure is cut to it, and auto exposure gets the same upper bound.
            const uint32_t maximum = cam->parameter(ZQP_EXPOSURE_MAX);
            const uint32_t exposure = cam->parameter(ZQP_EXPOSURE);
            m_cameras.setExposureAll(std::min(exposure, maximum), maximum);
            writeAll(ZQP_AE_MAX_EXP, maximum);
        }
        m_pageHost->recordPage()->setShutterAngle(cam->shutterAngleTenths() / 10);
        const int frames = int(cam->parameter(ZQP_FRAMES));
        m_slider->setRange(0, qMax(0, frames - 1), int(cam->parameter(ZQP_PRE_TRIG)), a, 0);
        applyCameraSettings(true, false);
        break;
    }
    case 1: {
        // The shutter slider sends on every move; while one change is being
        // handled the next ones are dropped (the page shows the angle).
        if (m_recordConfigBusy)
            return;
        m_recordConfigBusy = true;
        // Lets the slider moves that piled up run into the busy test above and be dropped. Other
        // events run as well and may close the camera, so the pointer is fetched again afterwards.
        // If it is gone, the case leaves by break and not by return, because the flag is cleared
        // after the switch.
        QCoreApplication::processEvents();
        cam = currentCamera();
        if (!cam)
            break;
        // The full 360 degrees are the external period when a sync input is set, and otherwise the
        // longest exposure. Both are divided by 1000 here and multiplied back below, which leaves
        // multiples of 1000.
        const qint64 reference = cam->parameter(ZQP_SYNCIN_CFG) != 0 ? cam->externalPeriod() / 1000
                                                                     : cam->parameter(ZQP_EXPOSURE_MAX) / 1000;
        const qint64 angle = std::clamp(a, 0, 360);
        // With a maximum of 10000000 the reference is 10000; 180 degrees give 5000, written as
        // 5000000. The multiplication comes before the division by 360, or small angles would come
        // out as 0.
        const qint64 exposure = reference * angle / 360 * 1000;
        cam->setExposure(uint32_t(exposure), uint32_t(reference * 1000));
        applyCameraSettings(!live, true);
        break;
    }
    case 2: {
        // The share is in 500ths of the usable capacity. With a capacity of 1035 and a share of
        // 250 it is 100 * 250 * 10 / 500 = 500 frames. A capacity of 20 gives a negative count,
        // which writeParameter turns into 0. The 64-bit type keeps the product from overflowing.
        const qint64 frames = (qint64(cam->parameter(ZQP_FRAME_CAP)) - 35) / 10 * std::clamp(a, 0, 500) * 10 / 500;
        const qint64 pre = frames * std::clamp(b, 0, 500) / 500;
        writeAll(ZQP_FRAMES, frames);
        writeAll(ZQP_PRE_TRIG, pre);
        // The slider takes its range from what the camera holds after the write, which need not be
        // the number asked for.
        const int written = int(cam->parameter(ZQP_FRAMES));
        m_slider->setRange(0, qMax(0, written - 1), int(cam->parameter(ZQP_PRE_TRIG)), int(cam->frameRate()), 0);
        applyCameraSettings(true, false);
        break;
    }
    case 3: {
        const qint64 frames = cam->parameter(ZQP_FRAMES);
        writeAll(ZQP_PRE_TRIG, frames * std::clamp(a, 0, 500) / 500);
        m_slider->setRange(0, qMax<int>(0, int(frames) - 1), int(cam->parameter(ZQP_PRE_TRIG)),
                           int(cam->frameRate()), 0);
        applyCameraSettings(true, false);
        break;
    }
    default:
        applyCameraSettings(true, false);
        break;
    }
    // The cases leave the switch by break to arrive here. The one return among them is the busy
    // test, which must leave the flag to the call that set it.
    m_recordConfigBusy = false;
}

// ---- paint pages ---------------------------------------------------------------------------

void MainWindow::OnPaintConfiguration(int control, int value)
{
    CamDevice* cam = currentCamera();
    if (!cam)
        return;
    PageWriteReport report(this);
    const bool live = cam->supportsLiveUpdate(false);
    int gamma1 = 0, gamma = 0;
    switch (control) {
    case 0:
    case 1:
        writeParameter(cam, control == 0 ? ZQP_GAMMA1 : ZQP_GAMMA, value);
        // Saved first and then read back, so that the look-up table page gets the gamma just
        // written. The two gamma levels are taken from the parameters.
        cam->saveGamma();
        cam->storedGamma(gamma1, gamma);
        m_pageHost->lutPage()->setGammaParameters(gamma1, gamma, int(cam->parameter(ZQP_GAMMA_LEVEL1)),
                                                  int(cam->parameter(ZQP_GAMMA_LEVEL)));
        applyCameraSettings(!live, true);
        break;
    case 2:
        writeParameter(cam, ZQP_GAMMA_LEVEL, value);
        cam->storedGamma(gamma1, gamma);
        m_pageHost->lutPage()->setGammaParameters(gamma1, gamma, int(cam->parameter(ZQP_GAMMA_LEVEL1)),
                                                  int(cam->parameter(ZQP_GAMMA_LEVEL)));
        applyCameraSettings(!live, true);
        break;
    case 3:
        // The text can be painted only when events run, and the work below blocks the GUI thread,
        // hence processEvents. The camera is fetched again after it, as a handler may have closed
        // it.
        setStatusText(tr("Configuring... Please wait!"));
        QCoreApplication::processEvents();
        cam = currentCamera();
        if (!cam)
            return;
        writeParameter(cam, ZQP_GAIN, value);
        applyCameraSettings(true, true);
        if (m_state != 1)
            return;
        rearmCameras(true);
        break;
    default:
        applyCameraSettings(true, false);
        break;
    }
    // Shows the current frame again with the new setting. While the playback timer runs, nothing
    // extra is shown here.
    if (m_state == 1 && !m_playbackTimer.isActive())
        showCurrentFrame();
}

void MainWindow::OnPaint2Configuration(int control, int value)
{
    CamDevice* cam = currentCamera();
    if (!cam)
        return;
    PageWriteReport report(this);
    // The order is the page's control numbering, so an entry's place is part of the contract with
    // the page.
    static const uint32_t kIds[4] = {ZQP_SHARPEN, ZQP_BRIGHTNESS, ZQP_CONTRAST, ZQP_SATURATION};
    if (control >= 0 && control < 4) {
        writeParameter(cam, kIds[control], value);
        applyCameraSettings(!cam->supportsLiveUpdate(false), true);
    } else {
        applyCameraSettings(true, false);
    }
    if (m_state == 1 && !m_playbackTimer.isActive())
        showCurrentFrame();
}

// ---- motion trigger and auto exposure ------------------------------------------------------

void MainWindow::placeRoiFrames(CamDevice* camera)
{
    uint32_t iw = 0, ih = 0;
    // The areas are aligned against the size of the camera's region. Without a size there is
    // nothing to align to or to scale by, so both frames are hidden.
    camera->roiSize(iw, ih);
    if (iw == 0 || ih == 0) {
        m_mtFrame->hide();
        m_aeFrame->hide();
        return;
    }
    uint32_t ux = 0, uy = 0, uw = 0, uh = 0;
    camera->motionTriggerRoi(ux, uy, uw, uh);
    int x = int(ux), y = int(uy), w = int(uw), h = int(uh);
    // Aligning changes the four numbers in place. Only the frame gets the result: showing an area
    // does not write it back to the camera.
    camera->alignMTRoi(x, y, w, h, int(iw), int(ih));
    m_mtFrame->setRoiInImage(x, y, w, h, int(iw), int(ih));
    m_mtFrame->setVisible(camera->parameter(ZQP_MT_CFG) != 0);
    camera->aeRoi(ux, uy, uw, uh);
    x = int(ux), y = int(uy), w = int(uw), h = int(uh);
    camera->alignAERoi(x, y, w, h, int(iw), int(ih));
    m_aeFrame->setRoiInImage(x, y, w, h, int(iw), int(ih));
    m_aeFrame->setVisible(camera->parameter(ZQP_AE_ENABLE) != 0);
}

void MainWindow::OnMTAEConfiguration(bool autoExposure, int action, int state, int a, int b)
{
    CamDevice* cam = currentCamera();
    if (!cam)
        return;
    PageWriteReport report(this);
    uint32_t iw = 0, ih = 0;
    cam->roiSize(iw, ih);
    if (iw == 0 || ih == 0)
        return;
    const int imageW = int(iw), imageH = int(ih);
    QRoiFrame* frame = autoExposure ? m_aeFrame : m_mtFrame;
    uint32_t ux = 0, uy = 0, uw = 0, uh = 0;
    int x = 0, y = 0, w = 0, h = 0;
    bool restart = true;
    if (action == 0 && !autoExposure) {
        // State 2 arms the trigger with mode a. State 1 writes 0 but still shows the frame and
        // takes a reference picture below, so the area can be tried out without triggering;
        // showPageIndications runs its test in that state.
        writeParameter(cam, ZQP_MT_CFG, state == 2 ? a : 0);
        writeParameter(cam, ZQP_MT_THRESHOLD, b);
        cam->motionTriggerRoi(ux, uy, uw, uh);
        x = int(ux), y = int(uy), w = int(uw), h = int(uh);
        cam->alignMTRoi(x, y, w, h, imageW, imageH);
        frame->setRoiInImage(x, y, w, h, imageW, imageH);
        frame->setVisible(state != 0);
        // Taken with the aligned numbers, so the reference covers the area the frame shows.
        if (state == 1)
            cam->captureMotionReference(x, y, w, h);
    } else if (action == 0) {
        writeParameter(cam, ZQP_AE_REFERENCE, a);
        writeParameter(cam, ZQP_AE_SPEED, b);
        writeParameter(cam, ZQP_AE_ENABLE, state > 0 ? 1 : 0);
        cam->aeRoi(ux, uy, uw, uh);
        x = int(ux), y = int(uy), w = int(uw), h = int(uh);
        cam->alignAERoi(x, y, w, h, imageW, imageH);
        frame->setRoiInImage(x, y, w, h, imageW, imageH);
        frame->setVisible(state != 0);
    } else if (action == 1 || action == 2) {
        frame->getRoi(&x, &y, &w, &h);
        // The page sends directions, not distances: 5 counts as one step to the right. A move step
        // is 32 pixels across and 8 down.
        const int dx = std::clamp(a, -1, 1), dy = std::clamp(b, -1, 1);
        if (action == 1) {
            x += 32 * dx;
            // Keeps the whole area inside the picture. In a picture 1280 wide, an area 256 wide at
            // 1000 would move to 1032 and is held at 1280 - 256 = 1024.
            x = x < 0 ? 0 : std::min(x, imageW - w);
            y += 8 * dy;
            y = y < 0 ? 0 : std::min(y, imageH - h);
        } else {
            // The width step is also the smallest width: 256 for the motion area and 32 for auto
            // exposure. A motion area of 256 made narrower would be 0 wide and stays at 256. The
            // right and lower edges are limited by the corner, which does not move here.
            const int step = autoExposure ? 32 : 256;
            w += step * dx;
            w = w < step ? step : std::min(w, imageW - x);
            h += 8 * dy;
            h = h < 32 ? 32 : std::min(h, imageH - y);
            frame->setRoiInImage(std::max(0, x), std::max(0, y), w, h, imageW, imageH);
        }
        writeRoi(cam, autoExposure, std::max(0, x), std::max(0, y), w, h);
        // Moving or sizing restarts the camera only in state 2; the settings under action 0
        // restart it in any state.
        restart = state == 2;
    } else {
        return;
    }
    applyCameraSettings(restart, true);
}

// Aligns once and gives the same numbers to the frame and to the camera, so the two cannot differ.
// A motion area also needs a new reference picture, since the old one was taken for the former
// place.
void MainWindow::writeRoi(CamDevice* camera, bool autoExposure, int x, int y, int w, int h)
{
    uint32_t iw = 0, ih = 0;
    camera->roiSize(iw, ih);
    if (iw == 0 || ih == 0)
        return;
    QRoiFrame* frame = autoExposure ? m_aeFrame : m_mtFrame;
    if (autoExposure)
        camera->alignAERoi(x, y, w, h, int(iw), int(ih));
    else
        camera->alignMTRoi(x, y, w, h, int(iw), int(ih));
    frame->setRoiInImage(x, y, w, h, int(iw), int(ih));
    if (autoExposure) {
        camera->setAERoi(uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(h));
    } else {
        camera->setMotionTriggerRoi(uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(h));
        camera->captureMotionReference(x, y, w, h);
    }
}

// The end of a mouse drag: reads the area back from the frame, as the drag moved nothing but the
// widget. It refreshes the settings without the restart decision of OnMTAEConfiguration.
void MainWindow::applyRoiFrame(bool autoExposure)
{
    CamDevice* cam = currentCamera();
    if (!cam)
        return;
    PageWriteReport report(this);
    int x = 0, y = 0, w = 0, h = 0;
    (autoExposure ? m_aeFrame : m_mtFrame)->getRoi(&x, &y, &w, &h);
    writeRoi(cam, autoExposure, x, y, w, h);
    // Declared after the report and therefore released before it, so a refusal is reported and the
    // pages are reloaded with the mutex free.
    QMutexLocker lock(&m_cameraMutex);
    cam->refreshSettings();
}

bool MainWindow::pageMouseEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int page = m_pageHost->page();
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        // The pick goes before the frames, but needs a press on the picture itself; the frames
        // keep their own presses.
        if (watched == m_imageWidget && m_pageHost->colorPage()->isWhiteBalanceTarget()) {
            pickWhiteBalance(mouse->pos());
            return true;
        }
        // Only the frame of the page on show follows the mouse.
        QRoiFrame* frame = m_mtFrame->isFrameWidget(watched) ? m_mtFrame
                           : m_aeFrame->isFrameWidget(watched) ? m_aeFrame
                                                                : nullptr;
        // The motion frame belongs to page 5 and the auto exposure frame to page 6. A press on the
        // motion frame while page 6 is open returns false and goes on to the image view.
        if (!frame || frame != (page == 5 ? m_mtFrame : page == 6 ? m_aeFrame : nullptr))
            return false;
        // Global coordinates, because the frame moves with the mouse: positions relative to it
        // would shift with each step and spoil the difference.
        m_lastMousePos = mouse->globalPos();
        m_dragFrame = frame;
        m_dragState = frame->hitTest(m_imageWidget->mapFromGlobal(mouse->globalPos()));
        return true;
    }
    // Without a drag begun here, moves and releases belong to the image view and its swipe.
    if (m_dragState == 0)
        return false;
    if (type == QEvent::MouseMove) {
        // A press elsewhere on the frame than on its moving part is still taken, so that it does
        // not become a swipe, but it moves nothing.
        if (m_dragState == QRoiFrame::HitMove && m_dragFrame) {
            const QPoint delta = mouse->globalPos() - m_lastMousePos;
            m_lastMousePos = mouse->globalPos();
            m_dragFrame->moveBy(delta.x(), delta.y());
        }
        return true;
    }
    // The camera is written once, on release, and not for each move. A release on another page
    // than these two ends the drag without a write.
    if (page == 5 || page == 6)
        applyRoiFrame(page == 6);
    m_dragState = 0;
    m_dragFrame = nullptr;
    return true;
}

void MainWindow::showPageIndications()
{
    CamDevice* cam = currentCamera();
    if (!cam)
        return;
    // Done before the test of view mode and tab, so the external timing is kept up whichever view
    // is shown.
    if (cam->isExternalSync())
        m_pageHost->recordPage()->setExternalTiming(int(cam->externalFrameRate()),
                                                    int(cam->externalPulseWidth() / 1000));
    if (m_viewMode != 1 || m_tab != 0)
        return;
    QCfgMTAEWidget* mtae = m_pageHost->mtaePage();
    if (m_pageHost->page() == 6) {
        mtae->showAeLevel(cam->currentAELuma());
    } else if (m_pageHost->page() == 5 && !mtae->isAutoExposureMode() && mtae->motionTriggerState() == 1) {
        int percent = 0;
        // While the frame is being dragged the test is left out and the level shows 0: the
        // reference picture still belongs to the old place until writeRoi takes a new one on
        // release.
        if (m_dragState != QRoiFrame::HitMove) {
            int x = 0, y = 0, w = 0, h = 0;
            m_mtFrame->getRoi(&x, &y, &w, &h);
            const bool fired = cam->testMotionTrigger(mtae->detectionMode(),
                                                      QCfgMTAEWidget::motionLevelValue(mtae->levelIndex()), x, y,
                                                      w, h, percent);
            m_mtFrame->setStyleSheet(QString::fromLatin1(fired ? kRedFrame : kGreenFrame));
        }
        mtae->showMotionLevel(percent);
    }
}

// ---- colour page and the white-balance pick -----------------------------------------------

bool MainWindow::whiteBalanceNeedsRestart(CamDevice* camera) const
{
    // These models need a restart whatever their firmware. Other models need it only if they
    // deliver compressed frames and their firmware number is 200 or lower.
    const uint32_t m = camera->modelCode();
    if (m == 18 || m == 19 || m == 20 || m == 23 || m == 25)
        return true;
    return cameramodels::deliversCompressedFrames(m) && camera->descriptor().firmware1 <= 200;
}

void MainWindow::OnColorConfiguration(int kind, int index, int value)
{
    CamDevice* cam = currentCamera();
    if (!cam)
        return;
    PageWriteReport report(this);
    switch (kind) {
    case 0:
        if (index == -1) {
            // Index -1 puts the three channels back to gain 100 and offset 250; -2 gives the three
            // offsets one common value. Channels are reached by counting up from the red
            // identifier, so the identifiers must stay consecutive.
            for (uint32_t c = 0; c < 3; ++c) {
                writeParameter(cam, ZQP_PAINT_GAIN_R + c, 100);
                writeParameter(cam, ZQP_PAINT_OFFS_R + c, 250);
            }
        } else if (index == -2) {
            for (uint32_t c = 0; c < 3; ++c)
                writeParameter(cam, ZQP_PAINT_OFFS_R + c, value);
        } else if (index >= 0 && index <= 5) {
            // The page's index is added to the identifier of the red gain, so the six identifiers
            // from there on must keep the page's order.
            writeParameter(cam, ZQP_PAINT_GAIN_R + uint32_t(index), value);
        } else {
            return;
        }
        applyCameraSettings(false, true);
        break;
    case 1:
        resetWhiteBalance();
        break;
    case 2:
        cam->setColorTemperature(value);
        // Shows the temperature the camera reports after the write, which may differ from the one
        // asked for.
        m_pageHost->colorPage()->setColorTemperature(int(cam->colorTemperatureKelvin()));
        applyCameraSettings(false, true);
        break;
    case 3:
        cam->restoreColorMatrix();
        applyCameraSettings(false, true);
        break;
    case 4:
        // Changes the cursor and nothing else; whether a click picks a white point is asked of the
        // colour page in pageMouseEvent.
        setCursor(value ? Qt::CrossCursor : Qt::ArrowCursor);
        break;
    default:
        break;
    }
}

void MainWindow::pickWhiteBalance(const QPoint& imageWidgetPos)
{
    CamDevice* cam = currentCamera();
    if (!cam)
        return;
    PageWriteReport report(this);
    const QPoint viewPos = m_imageWidget->mapTo(m_imageView, imageWidgetPos);
    // Kept because the measurement replaces both. They are written back below whether or not a
    // white point was found.
    const uint32_t hue = cam->parameter(ZQP_HUE);
    const uint32_t saturation = cam->parameter(ZQP_SATURATION);
    const bool restart = whiteBalanceNeedsRestart(cam);
    // The picture to be measured must not carry the present balance, or the new gains would be
    // worked out on top of the old ones. The settings are applied before the picture is taken for
    // the same reason.
    writeIdentityWhiteBalance(cam);
    writeParameter(cam, ZQP_HUE, 180);
    writeParameter(cam, ZQP_SATURATION, 10);
    applyCameraSettings(restart, true);
    const bool sdi = isSdiCamera();
    int picture = 0;
    {
        QMutexLocker lock(&m_cameraMutex);
        // A live picture when the camera is armed or has an SDI output, otherwise the recorded
        // frame on show, read again under the measuring settings. The braces end the lock before
        // the settings are applied again.
        picture = (sdi || m_armed) ? cam->grabLiveImage(0) : cam->readFrame(uint32_t(m_currentFrame));
        if (picture == 0)
            m_cameras.refreshCurrentDisplay();
    }
    const QPoint imagePos = m_imageView->mapToImage(viewPos);
    uint32_t gains[3] = {};
    const bool ok = cam->whiteBalanceAt(imagePos.x(), imagePos.y(), gains);
    if (ok) {
        writeParameter(cam, ZQP_WB_11, gains[0]);
        writeParameter(cam, ZQP_WB_22, gains[1]);
        writeParameter(cam, ZQP_WB_33, gains[2]);
        qCInfo(lcWhiteBalance) << "white point" << imagePos << "gains" << gains[0] << gains[1] << gains[2];
    } else {
        qCInfo(lcWhiteBalance) << "no white point at" << imagePos << "picture" << picture;
    }
    writeParameter(cam, ZQP_HUE, hue);
    writeParameter(cam, ZQP_SATURATION, saturation);
    applyCameraSettings(restart, true);
    // A pick that found no white point leaves target mode on, so the next click on the picture
    // tries again.
    if (!ok)
        return;
    if (!m_playbackTimer.isActive()) {
        QMutexLocker lock(&m_cameraMutex);
        int result;
        if (sdi || m_armed) {
            result = cam->grabLiveImage(0);
            // With SDI a good first grab is not shown: after 100 ms a second one replaces it, and
            // its result decides whether the picture is updated.
            if (sdi && result == 0) {
                waitMilliseconds(100);
                result = cam->grabLiveImage(0);
            }
        } else {
            result = cam->readFrame(uint32_t(m_currentFrame));
        }
        if (result == 0) {
            m_cameras.refreshCurrentDisplay();
            uint32_t w = 0, h = 0;
            m_cameras.currentImageSize(w, h);
            // Still under the mutex, because the display buffer belongs to the camera manager.
            m_imageWidget->setImage(m_cameras.currentDisplayBuffer(), int(w), int(h));
        }
    }
    m_pageHost->colorPage()->clearWhiteBalanceTarget();
}

// ---- lens, options, look-up table ----------------------------------------------------------

void MainWindow::OnLensConfiguration(int axis, int value)
{
    CamDevice* cam = currentCamera();
    if (!cam)
        return;
    PageWriteReport report(this);
    static const uint32_t kIds[3] = {ZQP_LENS_FOCUS_REL, ZQP_LENS_IRIS, ZQP_LENS_ZOOM};
    if (axis >= 0 && axis < 3) {
        // A relative focus step is signed; the camera takes it as a 32-bit word.
        if (axis == 0) {
            // Goes round writeParameter, which would turn a step back into 0. Here -5 is passed on
            // as the 32-bit word 4294967291.
            cam->setParameter(kIds[0], uint32_t(std::clamp(value, -100, 100)));
        } else {
            writeParameter(cam, kIds[axis], value);
        }
    }
    applyCameraSettings(false, true);
}

// Fits rate, exposure and slider to a changed video rate or deflicker setting. The caller must
// write ZQP_DEFLICKER first, since the list of rates is built from the camera's value.
void MainWindow::frameRateUpdate(CamDevice* cam, int sdiRate)
{
    auto rates = std::make_unique<int[]>(RecordPageState::kMaxRates);
    int count = RecordPageState::kMaxRates;
    QMultiCameraMgr::buildFrameRateList(rates.get(), &count, sdiRate, int(cam->parameter(ZQP_DEFLICKER)),
                                        int(cam->maxFrameRate(false)));
    const int index = QMultiCameraMgr::frameRateIndex(int(cam->frameRate()), rates.get(), count);
    // Falls back to the video rate when the list is empty or the entry is 0. The count is tested
    // first, so an empty list is not indexed.
    const int fps = count > 0 && rates[index] != 0 ? rates[index] : sdiRate;
    cam->setFrameRate(uint32_t(fps));
    // Belongs to the rate just written, so it must be read after setFrameRate; an exposure too
    // long for the new rate is cut to it.
    const uint32_t maximum = cam->parameter(ZQP_EXPOSURE_MAX);
    cam->setExposure(std::min(cam->parameter(ZQP_EXPOSURE), maximum), maximum);
    writeParameter(cam, ZQP_AE_MAX_EXP, cam->parameter(ZQP_EXPOSURE_MAX));
    applyCameraSettings(false, true);
    m_pageHost->recordPage()->setFrameRates(index, rates.get(), count);
    m_pageHost->recordPage()->setShutterAngle(cam->shutterAngleTenths() / 10);
    const int frames = int(cam->parameter(ZQP_FRAMES));
    m_slider->setRange(0, qMax(0, frames - 1), int(cam->parameter(ZQP_PRE_TRIG)), fps, 0);
    m_playbackBar->setSpeedTable(sdiRate, isSdiCamera() ? 1 : 0, 2);
    if (m_speedIndex > m_playbackBar->speedMaximum())
        m_speedIndex = m_playbackBar->speedMaximum();
    m_playbackBar->setSpeedIndex(m_speedIndex);
}

void MainWindow::OnOptionConfiguration(int option, int value)
{
    CamDevice* cam = currentCamera();
    if (!cam)
        return;
    PageWriteReport report(this);
    switch (option) {
    case 0: {
        const int index = std::clamp(value, 0, 4);
        // Index 2 is written as mode 7 for a region of 720 lines and as mode 2 for one of 1080.
        // Readers take the mode modulo 5 and get the same rate.
        writeParameter(cam, ZQP_VIDEO_MODE, index + (cam->parameter(ZQP_ROIHEIGHT) <= 720 ? 5 : 0));
        const int rate = kSdiRates[index];
        // Deflicker that is on follows the new rate, 1 at 50 and 2 at 60, and is switched off at
        // the other rates. Deflicker that is off stays off.
        if (cam->parameter(ZQP_DEFLICKER) != 0)
            writeParameter(cam, ZQP_DEFLICKER, rate == 50 ? 1 : rate == 60 ? 2 : 0);
        frameRateUpdate(cam, rate);
        // The capture device follows the camera's new video mode.
        restartCaptureForCamera(cam);
        break;
    }
    case 3: {
        const int rate = kSdiRates[cam->parameter(ZQP_VIDEO_MODE) % 5];
        // The camera's default strength is used where it has one, and 16 where that default is 0,
        // so that switching noise reduction on does not write an off value.
        uint32_t noise = cam->parameterDefault(ZQP_DYNAMIC_NR);
        if (noise == 0)
            noise = 16;
        if (value == 2) {
            writeParameter(cam, ZQP_DYNAMIC_NR, noise);
            writeParameter(cam, ZQP_DEFLICKER, rate == 60 ? 2 : 1);
        } else if (value == 1) {
            writeParameter(cam, ZQP_DYNAMIC_NR, noise);
            writeParameter(cam, ZQP_DEFLICKER, 0);
        } else {
            writeParameter(cam, ZQP_DYNAMIC_NR, 0);
            writeParameter(cam, ZQP_DEFLICKER, 0);
        }
        frameRateUpdate(cam, rate);
        break;
    }
    case 1:
        writeParameter(cam, ZQP_HDMI_OVERLAY, value ? 1 : 0);
        applyCameraSettings(false, true);
        break;
    case 2:
        cam->setHdmiMode(value ? 3 : 1);
        applyCameraSettings(true, true);
        break;
    case 4:
        writeParameter(cam, ZQP_DEFLICKER_THR, std::clamp(value, 0, 128));
        applyCameraSettings(false, true);
        break;
    case 5: {
        int action = std::clamp(value, 0, 3);
        if (QMultiCameraMgr::isSdiCapable(cam->descriptor())) {
            writeParameter(cam, ZQP_SDI_AFTER_ACQ, action != 1 ? 1 : 0);
            // m_afterAcqOption still holds the former option here, so this must stay before the
            // assignment below. Leaving option 1 with no start outstanding starts the cameras
            // again.
            if (m_afterAcqOption == 1 && action != 1 && m_state != 1 && m_armCount == 0) {
                m_recordEndCount = 0;
                {
                    QMutexLocker lock(&m_cameraMutex);
                    m_cameras.startAll(&DVCameraEvents::recordEndCallback, 5, m_cameras.events(), true);
                }
                ++m_armCount;
            }
        } else if (action == 1) {
            // Option 1 is kept for cameras with SDI; for others it falls back to 0, and it is this
            // corrected number that is stored and handed to the application.
            action = 0;
        }
        m_afterAcqOption = action;
        if (action != 0 && isPlaying())
            stopPlayback(false);
        refreshEnableStates();
        if (dvApp)
            dvApp->setAfterAcqOption(action);
        break;
    }
    case 6:
        if (value) {
            m_placeMarkerLine = true;
            // Leaves 4 pixels free above and below: in a view 600 high the line runs from 4 to
            // 596.
            m_markerLine->setGeometry(0, 4, m_imageView->width(), m_imageView->height() - 8);
            m_markerLine->show();
        } else {
            m_markerLine->hide();
        }
        break;
    case 7:
        writeParameter(cam, ZQP_FLIP, value ? 1 : 0);
        applyCameraSettings(false, true);
        break;
    default:
        break;
    }
}

void MainWindow::OnLutConfiguration(int index)
{
    CamDevice* cam = currentCamera();
    LutSet* lut = m_cameras.lutSet(-1);
    if (!cam || !lut)
        return;
    PageWriteReport report(this);
    const int lutIndex = std::clamp(index, 0, 11);
    {
        QMutexLocker lock(&m_cameraMutex);
        // The count before the upload tells whether the upload raised it by itself. If it went
        // from 0 to 1, nothing is added; if it failed and stayed at 0, one is added, so a failure
        // counts once.
        const int refused = m_writeGuard.refused;
        // The table itself is no parameter: its refusal is counted here.
        if (cam->uploadLut(*lut, uint32_t(lutIndex)) != 0 && m_writeGuard.refused == refused)
            ++m_writeGuard.refused;
    }
    // A table other than 0 is used with neutral gamma and with the gamma controls disabled. Table
    // 0 brings the gamma back and enables them again.
    if (lutIndex != 0)
        cam->setGammaNeutral();
    else
        cam->restoreGamma();
    m_pageHost->paintPage()->setGammaControlsEnabled(lutIndex == 0);
    applyCameraSettings(false, true);
}

// ---- sync and region of interest -----------------------------------------------------------

void MainWindow::OnSyncInConfiguration(int kind, int value)
{
    CamDevice* cam = currentCamera();
    if (!cam)
        return;
    PageWriteReport report(this);
    switch (kind) {
    case 2:
        if (m_cameras.cameraCount() < 2)
            return;
        if (value != 0) {
            setStatusText(tr("Configuring... Please wait!"));
            QCoreApplication::processEvents();
            if (isPlaying())
                stopPlayback(false);
            m_playbackTimer.stop();
            {
                // Stopping, finding the new roles and starting again happen under one lock, so
                // nobody else waiting for the mutex gets in while the cameras are stopped.
                QMutexLocker lock(&m_cameraMutex);
                m_cameras.stopAll(false);
                m_armCount = 0;
                // Value 1 looks for a master among the cameras; other values above or below zero
                // map the hub's ports.
                if (value == 1)
                    m_cameras.findSyncMaster();
                else
                    m_cameras.mapHubPorts();
                m_recordEndCount = 0;
                m_cameras.startAll(&DVCameraEvents::recordEndCallback, 1, m_cameras.events(), false);
            }
            ++m_armCount;
            m_playbackTimer.start();
        } else {
            m_cameras.setSyncMode(0);
            applyCameraSettings(true, false);
        }
        // Fetched again, because the events handled above may have closed the camera or changed
        // the current one.
        cam = currentCamera();
        if (!cam)
            return;
        m_pageHost->syncInPage()->setSyncState(int(cam->parameter(ZQP_SYNCIN_CFG)), m_cameras.syncModeValue());
        refreshTitle();
        break;
    case 0: {
        cam->setSyncIn(uint32_t(std::clamp(value, 0, 4)));
        QMutexLocker lock(&m_cameraMutex);
        cam->refreshSettings();
        break;
    }
    case 1: {
        m_cameras.setHubPhase(cam, uint32_t(std::clamp(value, 0, 360)));
        QMutexLocker lock(&m_cameraMutex);
        cam->refreshSettings();
        break;
    }
    default: {
        QMutexLocker lock(&m_cameraMutex);
        cam->refreshSettings();
        break;
    }
    }
    // The record page must know the sync input, as the shutter angle is measured against the
    // external period when one is set.
    m_pageHost->recordPage()->setSyncMode(int(cam->parameter(ZQP_SYNCIN_CFG)));
}

void MainWindow::OnCameraSelectRoi(int index)
{
    CamDevice* cam = currentCamera();
    // Out-of-range presets are turned away before playback or the cameras are touched.
    if (!cam || index < 0 || index >= cam->resolutionPresetCount())
        return;
    PageWriteReport report(this);
    setStatusText(tr("Configuring... Please wait!"));
    QCoreApplication::processEvents();
    cam = currentCamera();
    if (!cam)
        return;
    if (isPlaying())
        stopPlayback(false);
    m_playbackTimer.stop();
    {
        QMutexLocker lock(&m_cameraMutex);
        if (m_state == 11)
            m_cameras.triggerAll();
        m_cameras.stopAll(true);
    }
    m_armCount = 0;
    // Waits after the lock is released, so others can use the cameras meanwhile.
    waitMilliseconds(100);

    uint32_t pw = 0, ph = 0, flag = 0;
    cam->resolutionPreset(index, pw, ph, flag);
    int w = int(pw), h = int(ph);
    cam->centerRoi(w, h);

    int fps = int(cam->frameRate());
    int exposure = int(cam->parameter(ZQP_EXPOSURE));
    const int videoMode = int(cam->parameter(ZQP_VIDEO_MODE));
    int frames = int(cam->parameter(ZQP_FRAMES));
    int preTrigger = int(cam->parameter(ZQP_PRE_TRIG));
    const bool video = cam->hasVideoOutput();
    // The rate becomes a multiple of the video rate, or of 3 without a video output. At 30, a rate
    // of 1000 becomes 33 * 30 = 990; a rate of 20 would become 0 and is raised to 30.
    const int step = video ? kSdiRates[videoMode % 5] : 3;
    const int base = h <= 720 && video ? 5 : 0;
    cam->minMaxFrameRate(fps, false);
    fps = step * (fps / step);
    if (fps == 0)
        fps = step;

    // The frame period is written once; the exposure then fits the period it
    // will run at.
    cam->setFrameRate(uint32_t(fps));
    cam->minExposureMax(exposure, 0);
    writeParameter(cam, ZQP_EXPOSURE, exposure);
    // The capacity is read after the new region is set. With 1044 it is 1000: a recording of 1200
    // frames is cut to 1000, and a pre-trigger of 1100 to 1000 as well, since it must not exceed
    // the recording.
    const int capacity = std::max(0, (int(cam->parameter(ZQP_FRAME_CAP)) - 35) / 10 * 10);
    frames = std::min(frames, capacity);
    writeParameter(cam, ZQP_FRAMES, frames);
    preTrigger = std::min(preTrigger, frames);
    writeParameter(cam, ZQP_PRE_TRIG, preTrigger);
    // Keeps the rate and changes the group: mode 2 becomes 7 when the region shrinks to 720 lines,
    // and 7 becomes 2 when it grows again.
    writeParameter(cam, ZQP_VIDEO_MODE, base + videoMode % 5);
    writeParameter(cam, ZQP_AE_MAX_EXP, cam->parameter(ZQP_EXPOSURE_MAX));
    // The camera was stopped above; it is armed again once, below.
    applyCameraSettings(false, true);

    refreshPages();
    // The view fits the picture the camera delivers for the new region (its
    // image zoom may make it smaller than the region), as when cameras open.
    m_imageView->setImageVisible(false);
    uint32_t shownW = 0, shownH = 0;
    m_cameras.currentImageSize(shownW, shownH);
    m_imageView->setImageSize(int(shownW), int(shownH));
    m_imageView->setZoom(-1);
    m_recordEndCount = 0;
    {
        QMutexLocker lock(&m_cameraMutex);
        m_cameras.startAll(&DVCameraEvents::recordEndCallback, 1, m_cameras.events(), true);
    }
    // The count was set to 0 after the stop, so it is 1 from here on. The timer starts last, when
    // the cameras are running and the view has its new size.
    ++m_armCount;
    m_playbackTimer.start();
    // A 720-line region switches the video mode; capture follows it.
    restartCaptureForCamera(cam);
}
