// Finding, opening and watching cameras: the start page's tiles, the open
// flow, the first-use configuration, the SDK's announcements and the status
// line.

#include "MainWindow.h"

#include "CamIPAddress.h"
#include "CamInfoDlg.h"
#include "CamLabel.h"
#include "MessageDlg.h"
#include "QBottomBar.h"
#include "QCfgBotBtnToolbar.h"
#include "QCfgTopBtnToolbar.h"
#include "QImageBase.h"
#include "QImageViewWidget.h"
#include "QMTFrame.h"
#include "QStatusProgBar.h"
#include "QSysBtnToolbar.h"
#include "QTNApplication.h"
#include "QTopBar.h"
#include "QWarningLabel.h"
#include "StreamProgress.h"
#include "Utilities.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>

namespace {

// May return null; the callers below carry a default for that case.
QTNApplication* app()
{
    return QTNApplication::instance();
}

// Progress of a first-use job, from the SDK on the calling thread.
void calProgressCallback(void* context, uint32_t done, uint32_t total)
{
    // The context is the window that was handed to runCameraJob. The callback only emits the
    // signal and leaves the bar to RefreshCalProgress.
    if (auto* w = static_cast<MainWindow*>(context)) emit w->calProgress(done, total);
}

} // namespace

// ---- status line ------------------------------------------------------------------------

QString MainWindow::stateText(int state)
{
    // Several texts still hold place markers. setStateText can fill just one, which suits state 9;
    // states 6, 7 and 10 need several values and have to be completed by a caller that has them.
    switch (state) {
    case 0: return tr("Idle");
    case 1: return tr("Recording Pre-Trigger");
    case 2: return tr("Live");
    case 3: return tr("Recording Post-Trigger");
    case 4: return tr("Disconnected");
    case 5: return tr("Detached");
    case 6: return tr("Image %1 of %2 (Pos: %3 Time: %4 s)");
    case 7: return tr("Image %1 of %2 (BROC: %3 - Pos: %4 - Time: %5 s)");
    case 8: return tr("Downloading...");
    case 9: return tr("Saving to Disk (%1%)...");
    case 10: return tr("Recording BROC %1/%2...");
    case 11: return tr("Streaming to disk...");
    case 12: return tr("Received Trigger");
    case 13: return tr("Waiting for Trigger");
    default: return QString();
    }
}

void MainWindow::setStateText(int state, int value)
{
    QString text = stateText(state);
    // A value of -1 means that the text takes no number, so -1 itself cannot be shown.
    if (value != -1) text = text.arg(value);
    // The armed states, when the last arming failed: a trigger records nothing.
    const bool notArmed = armFailed && (state == 1 || state == 11 || state == 13);
    if (notArmed) text = tr("Not armed");
    // Red marks the two cases in which a trigger would not give the full recording: the
    // pre-trigger part is still filling, or arming failed. All other states are green.
    const QString colour =
        state == 1 || notArmed ? QStringLiteral("#CC0000") : QStringLiteral("#00CC00");
    // All three strings go into one arg() call, which replaces the markers in a single pass.
    // Chained calls would also replace a marker such as %2 that happens to stand in a camera name
    // inside the caption.
    showStatusHtml(QStringLiteral("<p align=center><font color=#ccc><b>%1</b></font><font "
                                  "color=%2><b>%3</b></font></p>")
                       .arg(captionPrefix, colour, text));
}

void MainWindow::showCameraState()
{
    // A stream waits for its trigger like a recording does; it streams once
    // it has reported frames.
    setStateText(liveOnly ? 2 : liveActive ? (streamingToDisk && streamPanel->isSaving() ? 11 : 13) : 0);
}

// Turns the index of the displayed bit window into words. Indexes 0 to 2 are the 8-bit windows, 3
// and 4 the 9-bit ones, and from 5 on the depth is the index plus 5, so 7 gives 12 bits. Colour
// counts three channels: 24, 27, and 36 for index 7. A negative index is read as 0.
QString MainWindow::depthText(bool color, int d)
{
    if (d <= 2) {
        const char* where[] = {QT_TR_NOOP("upper"), QT_TR_NOOP("middle"), QT_TR_NOOP("lower")};
        return QStringLiteral("%1 bit (%2)")
            .arg(color ? 24 : 8)
            .arg(tr(where[d < 0 ? 0 : d]));
    }
    if (d <= 4)
        return QStringLiteral("%1 bit (%2)").arg(color ? 27 : 9).arg(d == 3 ? tr("upper") : tr("middle"));
    return QStringLiteral("%1 bit").arg(color ? (d + 5) * 3 : d + 5);
}

// Stores the text that setStateText puts before each state; nothing is drawn until the next status
// text. The prefix ends in a dash so that the state can follow directly. With both cameras
// selected the names are left out, but the depth still comes from the camera passed in.
void MainWindow::setCaptionPrefix(CamDevice* camera, int depthIndex)
{
    if (!camera) return;
    QString prefix;
    if (cameraMgr.isBothSelected())
        prefix = QStringLiteral("Multi Camera (3D)") + QStringLiteral(" - ");
    else
        prefix = camera->formatModelName(true) + QStringLiteral(" (") + camera->serialText() +
                 QStringLiteral(") - ") + camera->cameraNameText() + QStringLiteral(" - ");
    captionPrefix = prefix + depthText(camera->isColor(), depthIndex) + QStringLiteral(" - ");
}

// States 256 and 512 decide the icon whatever the level is. Otherwise the level picks one of six
// bands whose lower bounds are inclusive: 29 gives icon 1, 30 gives icon 2, and 90 or more gives
// icon 5, which state 512 shares.
int MainWindow::batteryIconIndex(int state, int level)
{
    if (state == 256) return 6;
    if (state == 512) return 5;
    if (level < 10) return 0;
    if (level < 30) return 1;
    if (level < 50) return 2;
    if (level < 70) return 3;
    if (level < 90) return 4;
    return 5;
}

void MainWindow::RefreshBatteryStatus()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    int state = -1, level = -1;
    cam->batteryStatus(state, level);
    // The -1 values remain when the camera reported nothing. The bar then keeps its last icon and
    // level instead of showing a false empty battery.
    if (state == -1 || level == -1) return;
    batteryIcon = batteryIconIndex(state, level);
    topBar->statusBar()->setBatteryStatus(batteryIcon, level);
}

void MainWindow::onGpsIrigStatus()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    showStatusHtml(captionPrefix + CamDevice::irigText(cam->lastIrigTime()));
}

void MainWindow::onPreTrigStatus(int ready)
{
    // Zero means that the pre-trigger part is still being recorded, anything else that the camera
    // waits for its trigger. A late report after live has stopped must not overwrite the idle
    // text.
    if (liveActive) setStateText(ready ? 13 : 1);
}

// ---- enumeration ------------------------------------------------------------------------

void MainWindow::clearCameraTiles()
{
    // A Qt widget holds one layout at a time, so the old one has to go before EnumerateCameras can
    // install another. Deleting a layout does not delete the widgets in it, which is why the tiles
    // are handled separately.
    delete imageView->layout();
    // A tile may be the sender of the signal that led here (its info
    // button, its own click via the address dialog): it goes at the next
    // turn of the event loop, not under its own emission.
    for (int i = 0; i < kMaxTiles; ++i) {
        if (cameraTiles[i]) {
            cameraTiles[i]->hide();
            cameraTiles[i]->deleteLater();
        }
        // Cleared at once although the object lives a little longer, so that the searches by
        // sender() no longer match a tile on its way out.
        cameraTiles[i] = nullptr;
    }
    tileCount = 0;
}

void MainWindow::EnumerateCameras()
{
    clearCameraTiles();
    // Lets the window repaint without the old tiles before the enumeration blocks it.
    QCoreApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTNApplication* a = app();
    const int count = cameraMgr.enumerateCameras(
        QKXVCameraMgr::interfaceMaskForFilter(a ? a->m_cameraFilter : 7), 0);
    QApplication::restoreOverrideCursor();
    // With no camera found, or an error, the page stays empty and without a layout.
    if (count <= 0) return;
    tileCount = qMin(count, int(kMaxTiles));
    QGridLayout* grid = nullptr;
    QHBoxLayout* row = nullptr;
    // Up to three cameras stand in one row. From four on they fill a grid of three columns, so the
    // tile with index 4 lands in the second row, middle column.
    if (count > 3) {
        grid = new QGridLayout(imageView);
        grid->setContentsMargins(16, 16, 16, 16);
    } else {
        row = new QHBoxLayout(imageView);
        row->setContentsMargins(16, 16, 16, 16);
    }
    for (int i = 0; i < tileCount; ++i) {
        auto* tile = new CamLabel(cameraMgr.descriptor(i), count >= 2, imageView);
        cameraTiles[i] = tile;
        connect(tile, &CamLabel::clicked, this, &MainWindow::OpenCamera);
        connect(tile, &CamLabel::infoClicked, this, &MainWindow::InfoCamera);
        if (grid)
            grid->addWidget(tile, i / 3, i % 3);
        else
            row->addWidget(tile, 0, Qt::AlignTop);
        tile->show();
    }
}

// ---- opening ----------------------------------------------------------------------------

void MainWindow::OpenCamera()
{
    // The tile is identified by sender(), so this works only as a slot of a tile's signal; called
    // directly, it finds no tile and returns.
    int i = -1;
    for (int k = 0; k < tileCount; ++k)
        if (cameraTiles[k] && cameraTiles[k] == sender()) i = k;
    if (i < 0) return;
    bool reset = cameraTiles[i]->isResetChecked();
    bool erase = cameraTiles[i]->isEraseChecked();
    const CameraDescriptor* d = cameraMgr.descriptor(i);
    if (!d) return;
    // On these two interface types a camera without a valid address is not opened. The user is
    // told so and sent to the address dialog for the same index.
    if ((d->interfaceType == 1 || d->interfaceType == 8) && d->addressValid == 0) {
        MessageDlg::showMessage(12, MessageDlg::Warning, this);
        emit editIP(i);
        return;
    }
    if (erase && MessageDlg::showMessage(25, MessageDlg::Warning | MessageDlg::YesNo, this) !=
                     QMessageBox::Yes)
        return;
    // Looks for a partner: the first other tile whose 3D box is ticked. With tile 0 clicked and
    // tile 2 ticked, the pair is 0 and 2. The clicked tile's own 3D box plays no part, and further
    // ticked tiles are ignored.
    int b = -1;
    for (int k = 0; k < tileCount; ++k) {
        if (k == i || !cameraTiles[k] || !cameraTiles[k]->is3DChecked()) continue;
        b = k;
        // configureCameras takes one reset and one erase choice for all opened cameras, so a tick
        // on either tile of the pair counts for both.
        reset = reset || cameraTiles[k]->isResetChecked();
        erase = erase || cameraTiles[k]->isEraseChecked();
        break;
    }
    openCameras(b >= 0 ? 2 : 1, i, b, reset, erase, QString());
}

// Runs the whole way from the start page to live: open, configure, settle a full memory, start
// recording and the live thread, then the first-use jobs. A count of 1 uses only a, and 2 uses a
// and b; any other count leaves result at -1 and ends in the error message.
void MainWindow::openCameras(int count, int a, int b, bool reset, bool erase,
                             const QString& layoutPath)
{
    QTNApplication* ap = app();
    const QSize viewSize = ap ? ap->widgetSize(12) : QSize(1280, 720);
    // The notice stays up until the end and is deleted by hand on each way out; a new early return
    // has to delete it too. The event loop is run once below so that it is painted before the
    // opening blocks.
    auto* wait = new QWarningLabel(tr("Initializing camera(s)...\nPlease wait!"), this);
    wait->adjustSize();
    wait->move((width() - wait->width()) / 2, (height() - wait->height()) / 2);
    wait->show();
    QCoreApplication::processEvents();

    int result = -1;
    if (count == 1)
        result = cameraMgr.openCamera(uint32_t(a));
    else if (count == 2)
        result = cameraMgr.openCameraPair(uint32_t(a), uint32_t(b));
    if (result != 0) {
        delete wait;
        MessageDlg::showMessage(0, MessageDlg::Error, this);
        return;
    }
    for (int k = 0; k < tileCount; ++k)
        if (cameraTiles[k]) cameraTiles[k]->hide();
    QCoreApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The stream choice, and what a stream said of a recording, belong to
    // the cameras open before.
    streamToDiskMode = false;
    streamEndStatus = 0;

    // Installed before the configuration, so that announcements made while it runs are received as
    // well.
    cameraMgr.setNotificationCallback(&CameraCallbackTarget::sdkNotificationCallback,
                                      &callbackTarget);
    CamDevice* cam = cameraMgr.camera(-1);
    // Cleared before the value is passed on below, because this camera cannot scale its images.
    if (ap && cam && !cam->supportsImageZoom()) ap->m_optimizeForTablet = 0;
    cameraMgr.configureCameras(reset, erase, ap ? ap->m_ddrSegments != 0 : true,
                               uint32_t(ap ? ap->m_jumboPacket : -1),
                               uint32_t(ap ? ap->m_networkPerformance : 2500),
                               uint32_t(ap ? ap->m_optimizeForTablet : 1), uint32_t(viewSize.width()),
                               uint32_t(viewSize.height()), layoutPath);
    // Fetched again because configuring may have changed the selection, for example through the
    // layout.
    cam = cameraMgr.camera(-1);
    if (cameraMgr.isBothSelected() && !abViewPossible()) {
        // A layout may name the two-camera view for a pair that cannot share one.
        cameraMgr.setSelection(0);
    }
    if (cam) setCaptionPrefix(cam, cam->displayWindowIndex());
    InitParameterLabels();

    topBar->cfgToolbar()->setButtonsEnabled(true);
    bottomBar->cfgToolbar()->setButtonsEnabled(true, cam && cam->isColor());
    imageView->setTimeStampVisible(false);
    attachImageSink();
    uint32_t w = 0, h = 0;
    cameraMgr.displaySize(w, h);
    imageView->setImageSize(int(w), int(h));
    imageView->setImageVisible(false);
    imageView->setZoom(-1);
    if (cam && cam->hasBattery()) topBar->statusBar()->setTextVisible(true);
    showControlAvailability();
    resolutionEditing = false;
    QApplication::restoreOverrideCursor();
    // Said over the page the cameras opened on.
    auto reportRefusedLayout = [&] {
        if (!layoutPath.isEmpty() && cameraMgr.layoutRefused())
            MessageDlg::show(tr("The layout '%1' could not be applied: its camera settings are "
                                "damaged. The camera(s) keep their previous settings.")
                                 .arg(QFileInfo(layoutPath).completeBaseName()),
                             MessageDlg::Warning, this);
    };

    const uint32_t model = cam ? cam->modelCode() : 0;
    // Asks only when there are earlier recordings, the model keeps them in its own memory and that
    // memory is full. The user then chooses between erasing to record again and keeping the
    // recordings.
    if (cameraMgr.segmentCount() > 1 && !cameramodels::recordsToHost(model) &&
        cameraMgr.anyMemoryFull(false)) {
        const int id = cam && cam->currentBank() == 1 ? 23 : 22;
        // The open segment took what the full memory left; the record length
        // the user set is the one the newest recording was made with, and an
        // erased memory has room for it again.
        struct RecordLength
        {
            uint32_t frames, preTrigger, brocLength;
        };
        // Collected before the question, since erasing removes the recordings these lengths are
        // read from.
        QVector<RecordLength> lengths;
        for (int i = 0; i < cameraMgr.cameraCount(); ++i) {
            CamDevice* c = cameraMgr.camera(i);
            // The last segment is the open one, so the newest finished recording is the one before
            // it: with three segments, index 1. Segment counts are per camera, so a camera may
            // have none, and the result is checked for null.
            const RecordedSegment* newest =
                c ? c->segmentBanks().segmentAt(c->segmentCount() - 2) : nullptr;
            lengths << (newest ? RecordLength{newest->settings.frames, newest->settings.preTrigger,
                                              newest->settings.brocLength}
                               : RecordLength{0, 0, 0});
        }
        if (confirmEraseMemory(id) == QMessageBox::Yes) {
            for (int i = 0; i < cameraMgr.cameraCount(); ++i) {
                CamDevice* c = cameraMgr.camera(i);
                // A frame count of 0 marks a camera without a finished recording; it keeps its
                // present settings.
                if (!c || lengths[i].frames == 0) continue;
                c->setParameter(ZQP_FRAMES, lengths[i].frames);
                c->setParameter(ZQP_PRE_TRIG, lengths[i].preTrigger);
                c->setParameter(ZQP_BROC_LEN, lengths[i].brocLength);
            }
            checkedRefresh(true);
            cameraMgr.registerRecordings(false);
            // The captions were made from the squeezed length.
            InitParameterLabels();
        } else {
            // The recordings are kept, so neither startLive nor the live thread is called. The
            // view moves on through GotoRight, and the remaining steps, the first-use jobs among
            // them, are skipped.
            delete wait;
            setMode(1);
            liveActive = false;
            GotoRight();
            reportRefusedLayout();
            return;
        }
    }

    setMode(1);
    fillSegmentThumbnails(cameraMgr.segmentCount() - 1);
    // The last segment is the one to record into. When others come before it, it is selected
    // explicitly and the right-hand button is shown.
    if (cameraMgr.segmentCount() > 1) {
        cameraMgr.selectSegment(uint32_t(cameraMgr.segmentCount() - 1));
        bottomBar->sysToolbar()->setRightVisible(true);
    } else {
        bottomBar->sysToolbar()->setRightVisible(false);
    }
    topBar->cfgToolbar()->setButtonChecked(13, ap && ap->m_optimizeForTablet != 0);

    liveActive = true;
    startLive();
    clearPacing();
    cameraThread.start(false, false);

    if (cameraMgr.cameraCount() >= 2) bottomBar->cfgToolbar()->setViewSelection(cameraMgr.selection());
    if (cam) {
        bottomBar->cfgToolbar()->setPixelDepthCaption(cam->usesVideoOutput());
        if (cam->hdmiMode() > 2) MessageDlg::showMessage(20, MessageDlg::Warning, this);
    }
    reportRefusedLayout();
    // Comes last because the jobs stop the running cameras and the thread themselves and start
    // them again when done.
    if (!cameraMgr.allFirstUseConfigured()) runFirstUseConfiguration();
    delete wait;
}

void MainWindow::runFirstUseConfiguration()
{
    // The thread is stopped first so that it does not ask for pictures from cameras that are being
    // stopped. The jobs then have the cameras to themselves.
    stopThread();
    cameraMgr.stopAll();
    liveActive = false;
    QStatusProgBar* bar = topBar->statusBar();
    // The range of 1000 matches the scaling in RefreshCalProgress; changing one requires changing
    // the other.
    bar->startProgress(0, 1000, tr("Configuring the camera for first use (%p%)"), true);
    bar->setTextVisible(false);
    // The connection is kept so that it can be undone at the end. Otherwise each run would add one
    // more, and a single click would call the abort slot several times.
    const auto abortConnection =
        connect(bar, &QStatusProgBar::abortClicked, this, &MainWindow::CalDownloadAbort);
    for (int i = 0; i < cameraMgr.cameraCount(); ++i) {
        CamDevice* cam = cameraMgr.camera(i);
        if (!cam || cam->isFirstUseConfigured()) continue;
        // Job 1 follows only if job 2 returned 0. Only job 2 reports progress, so the bar stands
        // still during job 1.
        if (cam->runCameraJob(2, &calProgressCallback, this) == 0)
            cam->runCameraJob(1, nullptr, nullptr);
        // Back to zero for the next camera of a pair, whose job counts from the start again.
        bar->setValue(0);
    }
    bar->stopProgress();
    CamDevice* sel = cameraMgr.camera(-1);
    // The bar's own text was switched off for the progress display and returns only for a camera
    // with a battery, as after opening.
    if (sel && sel->hasBattery()) bar->setTextVisible(true);
    startLive();
    cameraThread.start(false, false);
    liveActive = true;
    disconnect(abortConnection);
}

void MainWindow::RefreshCalProgress(uint done, uint total)
{
    // A job that has not yet named its total would divide by zero.
    if (total == 0) return;
    // Scaled to the bar's range of 1000: 512 of 2048 gives 250. The product is formed in 64 bits
    // because a done value above 4294967 times 1000 no longer fits in 32.
    topBar->statusBar()->setValue(int(uint64_t(done) * 1000 / total));
    // runCameraJob keeps this thread busy, so events are handled here. Without this the bar would
    // not repaint and a click on abort would not arrive until the job was over.
    QCoreApplication::processEvents();
}

void MainWindow::CalDownloadAbort()
{
    QCoreApplication::processEvents();
    // Code 100 goes to all open cameras, not only to the one at work, because the slot does not
    // know which camera the loop in runFirstUseConfiguration has reached.
    for (int i = 0; i < cameraMgr.cameraCount(); ++i)
        if (CamDevice* cam = cameraMgr.camera(i)) cam->runCameraJob(100, nullptr, nullptr);
}

// Serves two situations. On the start page the sending tile selects the manager's own record and
// the dialog edits it in place. With a camera open, a copy is edited, and only a changed name is
// carried over to the camera.
void MainWindow::InfoCamera()
{
    const bool open = camerasOpen();
    int tileIndex = -1;
    CameraDescriptor* d = nullptr;
    // An open camera's record is edited on a copy: the dialog writes into it
    // and the changes reach the camera below.
    CameraDescriptor copy;
    if (!open) {
        for (int k = 0; k < tileCount; ++k)
            if (cameraTiles[k] && cameraTiles[k] == sender()) tileIndex = k;
        d = cameraMgr.descriptor(tileIndex);
    } else if (CamDevice* cam = cameraMgr.camera(-1)) {
        copy = cam->descriptor();
        d = &copy;
    }
    if (!d) return;
    CamInfoDlg dlg(d, open, this);
    dlg.exec();
    if (dlg.isNameChanged()) {
        if (open) {
            if (CamDevice* cam = cameraMgr.camera(-1)) {
                char name[CameraDescriptor::kNameBytes] = {};
                // qstrncpy cuts a long name to one byte less than the buffer and ends it with a
                // zero.
                qstrncpy(name, d->name, sizeof name);
                cam->setCameraName(name);
            }
        } else {
            cameraMgr.setDescriptorFlag(tileIndex, 1);
            if (cameraTiles[tileIndex]) cameraTiles[tileIndex]->updateCameraText(d);
        }
    }
    // The address can be changed only from the start page. A camera in use is reached through its
    // present address.
    if (dlg.isAddressChanged() && !open) {
        if (CamDevice::setCameraIp(d->cameraId, d->ipv4, d->mask) != 0) {
            MessageDlg::showMessage(6, MessageDlg::Error, this);
            return;
        }
        // The camera gets a second to take up its new address before the search; the tiles are
        // then rebuilt, so nothing from the old list may be used afterwards.
        waitMilliseconds(1000);
        EnumerateCameras();
    }
}

void MainWindow::EditIPAddress(int index)
{
    CameraDescriptor* d = cameraMgr.descriptor(index);
    if (!d) return;
    // Suggests a last address byte from the final four digits of the serial number, so that
    // different cameras tend to get different ones. Serial 12345 gives 2345, and its remainder by
    // 256 is 41.
    uint32_t h = (d->serial % 10000) % 256;
    const uint32_t adapter = d->hostIpv4;
    // The adapter's own last byte must not be handed out again: if that is also 41, the suggestion
    // is 42. After 254 the count goes on at 1.
    if (h == (adapter & 0xFF)) h = h == 254 ? 1 : h + 1;
    // The upper three bytes come from the adapter, which puts the camera in the same range as the
    // host. The adapter's mask is passed to the dialog but does not enter this sum.
    const uint32_t suggestion = (adapter & 0xFFFFFF00u) | h;
    CamIPAddress dlg(d->ipv4, suggestion, d->hostMask, this);
    if (dlg.exec() != QDialog::Accepted) return;
    if (CamDevice::setCameraIp(d->cameraId, dlg.newAddress(), dlg.newMask()) != 0) {
        MessageDlg::showMessage(6, MessageDlg::Error, this);
        return;
    }
    waitMilliseconds(1000);
    EnumerateCameras();
}

// ---- announcements ----------------------------------------------------------------------

void MainWindow::Notification(void* camera, int code, int ipv4)
{
    CamDevice* cam = static_cast<CamDevice*>(camera);
    // An address, when given, takes precedence over the pointer, provided that an open camera has
    // it; otherwise the pointer is used.
    if (ipv4 != 0)
        if (CamDevice* byIp = cameraMgr.cameraByIp(uint32_t(ipv4))) cam = byIp;
    // The pointer is only a value until it is found among the open cameras.
    bool known = false;
    for (int i = 0; i < cameraMgr.cameraCount(); ++i)
        if (cameraMgr.camera(i) == cam) known = true;
    if (!known || cam->isDetached()) return;
    QSysBtnToolbar* sys = bottomBar->sysToolbar();
    switch (code) {
    case 0:
        setStateText(4);
        cam->setLinkState(1);
        break;
    case 1:
        // StopRestartCamera toggles, so without the test it would start a stopped camera. It also
        // writes the idle text, which is why the detached text is set after it.
        if (liveActive) StopRestartCamera();
        cam->setLinkState(2);
        setStateText(5);
        EnableButtons(false, cam->isColor());
        MessageDlg::showMessage(11, MessageDlg::Warning, this);
        break;
    case 2:
    case 3:
        showCameraState();
        cam->setLinkState(0);
        break;
    case 4:
        // Starts the blinking and returns, because the common end of this method stops it. The
        // call is a toggle, so it is made only when the button is not blinking yet.
        if (!sys->isBlinking()) sys->toggleRecordBlink();
        return;
    case 5:
        if (cam->parameter(ZQP_REC_MODE) != 2) {
            // When the pre-trigger takes up the whole recording, nothing is left to record after
            // the trigger. With 1000 frames and a pre-trigger of 1000 the text says that the
            // trigger was received; with 400, another 600 frames follow and the post-trigger text
            // appears.
            setStateText(cam->parameter(ZQP_FRAMES) == cam->parameter(ZQP_PRE_TRIG) ? 12 : 3);
            cam->setLinkState(0);
            if (mtFrame->isVisible()) mtFrame->setTriggered(true);
        }
        break;
    case 6:
        // Saving begins at 0 percent; later values replace the number.
        setStateText(9, 0);
        ssdSaving = true;
        cam->setLinkState(0);
        break;
    default: break;
    }
    // Each code that does not return earlier ends the blinking begun by code 4, including codes
    // not listed here.
    if (sys->isBlinking()) sys->toggleRecordBlink();
}

// ---- stop, restart, reset ---------------------------------------------------------------

void MainWindow::StopRestartCamera()
{
    if (!camerasOpen()) return;
    if (liveActive) {
        // The thread ends before the cameras stop, so it does not wait for pictures that no longer
        // come. In live-only mode just the thread is stopped and the cameras are left alone.
        stopThread();
        if (!liveOnly) cameraMgr.stopAll();
        setStateText(0);
        liveActive = false;
    } else {
        liveActive = true;
        // The counterpart of the branch above: live-only cameras were not stopped, so they need no
        // startLive, only their text.
        if (liveOnly)
            setStateText(2);
        else
            startLive();
        clearPacing();
        cameraThread.start(false, false);
    }
}

void MainWindow::ResetCamera()
{
    if (!camerasOpen()) return;
    // Held from the stop to the restart, so the live thread cannot take a picture from a camera in
    // the middle of its reset. Cameras that were not recording are reset but not started.
    QMutexLocker lock(&cameraMutex);
    if (liveActive && !liveOnly) cameraMgr.stopAll();
    cameraMgr.resetCameras();
    if (liveActive && !liveOnly) startLive();
}

void MainWindow::AttachCameras()
{
    for (int i = 0; i < cameraMgr.cameraCount(); ++i) {
        CamDevice* cam = cameraMgr.camera(i);
        if (!cam) continue;
        // A disconnected camera is only reported. The work below is for detached cameras, which
        // are taken back into use.
        if (cam->isDisconnected()) {
            setStateText(4);
        } else if (cam->isDetached()) {
            if (cam->isLowLightMode()) {
                // Low light mode does not survive a detach here: it is switched off, button
                // included, before the settings are written back.
                cam->setLowLightMode(false);
                topBar->cfgToolbar()->setButtonChecked(3, false);
            }
            EnableButtons(true, cam->isColor());
            cam->setLinkState(0);
            cam->attach();
            // The settings held on this side are written to the camera once it is attached, and
            // the refresh follows so that both agree before recording starts.
            cam->writeSettings();
            cam->refreshSettings();
            // With a pair, the other camera may have kept the thread running, so it is stopped
            // before everything is started afresh.
            stopThread();
            startLive();
            clearPacing();
            cameraThread.start(false, false);
            liveActive = true;
        }
    }
}

void MainWindow::EnableButtons(bool enable, bool colorCamera)
{
    topBar->cfgToolbar()->setButtonsEnabled(enable);
    bottomBar->cfgToolbar()->setButtonsEnabled(enable, colorCamera);
    // Enabling switches on whole toolbars, including controls this camera may not offer; this call
    // then sets the availability of each. Disabling needs no such step.
    if (enable) showControlAvailability();
}

// ---- view selection ---------------------------------------------------------------------

void MainWindow::SelectViewA()
{
    showCameraView(0);
}

void MainWindow::SelectViewB()
{
    showCameraView(1);
}

// The two cameras of a pair may differ in size and shape: the view takes the
// shown camera's size at the switch, not when a panel next re-lays it out.
void MainWindow::showCameraView(int index)
{
    closePopups(0);
    bottomBar->cfgToolbar()->setViewSelection(index);
    // The first view needs any open camera, the second a pair.
    if (index == 0 ? !camerasOpen() : cameraMgr.cameraCount() < 2) return;
    cameraMgr.setSelection(index);
    CamDevice* cam = cameraMgr.camera(index);
    if (cam) setCaptionPrefix(cam, cam->displayWindowIndex());
    uint32_t w = 0, h = 0;
    {
        QMutexLocker lock(&cameraMutex);
        cameraMgr.displaySize(w, h);
    }
    if (uiMode != 1) {
        // With the thread stopped, the same frame number has to be fetched from the newly chosen
        // camera. A running playback brings its next frame itself.
        if (!cameraThread.isRunning()) showFrame(frameIndex, true);
        // A size of zero means that none is known yet; the view then keeps its present one.
        if (w && h) imageView->setImageSize(int(w), int(h));
        refreshImage();
        // Setting the zoom to its own value makes the view work out its placement again for the
        // new image size.
        imageView->setZoom(imageView->zoom());
    } else {
        // The other camera's last picture is never shown in this one's shape:
        // the next live step brings a picture of the new size.
        imageView->setImageVisible(false);
        if (w && h) imageView->setImageSize(int(w), int(h));
        // After the switch the text describes the chosen camera, which may be disconnected while
        // its partner still runs.
        setStateText(cam && cam->isDisconnected() ? 4 : 13);
        InitParameterLabels();
        imageView->setZoom(-1);
    }
    imageSink->setCrosshairLayout(0);
    showControlAvailability();
}

void MainWindow::RestoreABViewMode() {}
