// The record-length ("Buffer") button: its caption, the panel and the
// limits the memory sets on the record length.

#include "MainWindow.h"

#include "MessageDlg.h"
#include "QBottomBar.h"
#include "QCfgTopBtnToolbar.h"
#include "QImageViewWidget.h"
#include "QSysBtnToolbar.h"
#include "QTNApplication.h"
#include "QTopBar.h"
#include "RecordLen.h"

#include <cstring>

namespace {

// A frame rate of zero or less gives "0.000" instead of a division by zero; 500 frames at 1000 fps
// give "0.500".
QString seconds(int frames, int fps)
{
    return QString::number(fps > 0 ? double(frames) / fps : 0.0, 'f', 3);
}

} // namespace

// Builds the two lines of the button, caption first and value second. Streaming takes precedence
// over the target and BROC, and its value comes from the stream position alone.
QStringList MainWindow::recordLengthTexts(int target, int frames, int pre, int fps, int broc,
                                          int brocLength, bool streaming, int streamPosition)
{
    const QString buffer = tr("Buffer");
    if (streaming)
        return {buffer + QStringLiteral(" (Streaming)"), RecordLen::durationText(streamPosition)};
    // The bracket is left open here because the ending depends on BROC: target 1 becomes "Buffer
    // (SSD-Bkp-BROC)" or "Buffer (SSD-Bkp)".
    QString caption = buffer + (target == 2   ? QStringLiteral(" (SSD-Str")
                                : target == 1 ? QStringLiteral(" (SSD-Bkp")
                                              : QStringLiteral(" (DDR"));
    if (broc) {
        caption += QStringLiteral("-BROC)");
        // The order is total, BROC length, pre-trigger: 2000, 500 and 100 frames at 1000 fps read
        // "2.000s (0.500s - 0.100s)".
        return {caption, QStringLiteral("%1s (%2s - %3s)")
                             .arg(seconds(frames, fps), seconds(brocLength, fps), seconds(pre, fps))};
    }
    caption += QStringLiteral(")");
    return {caption, QStringLiteral("%1s (%2s)").arg(seconds(frames, fps), seconds(pre, fps))};
}

void MainWindow::SetRecordLenText(int target, int frames, int pre, int fps, int broc,
                                  int brocLength, bool streaming, int streamPosition)
{
    const QStringList t =
        recordLengthTexts(target, frames, pre, fps, broc, brocLength, streaming, streamPosition);
    topBar->cfgToolbar()->setButtonText(9, valueCaption(t.value(0), t.value(1)));
}

// Collects what the record-length panel and clampRecordLength need from the camera and the
// application settings. Without a camera the record stays as the caller passed it.
void MainWindow::fillRecordLenParams(RecordLenParams& p)
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    QTNApplication* a = QTNApplication::instance();
    const uint32_t model = cam->modelCode();
    p.brocSupported = cam->supportsBroc();
    p.hasSsd = cam->hasSsd();
    p.hostBufferCamera = cameramodels::recordsToHost(model);
    p.multipleSegments = cam->supportsMultipleSegments();
    p.directSsd = cameramodels::streamsToDisk(model) && cam->descriptor().linkWord >= 8;
    p.ssdBufferFrames = p.directSsd ? int(cam->parameter(2063)) : 0;
    uint32_t memory = 0, ssd = 0, ssdMax = 0, ssdFps = 0;
    cam->recordCapacity(memory, ssd, ssdMax, ssdFps);
    p.memoryFrames = int(memory);
    p.ssdFrames = int(ssd);
    p.ssdMaxFrames = int(ssdMax);
    p.ssdFps = int(ssdFps);
    // A budget of 0, also used when there is no application object, selects the camera's own
    // default size.
    const int budget = a ? hostMemoryBudget(a->m_pcieBufferSize) : 0;
    p.bufferGB = budget ? budget : cam->defaultBufferGB();
    p.frameSize = int(cam->parameter(ZQP_FRAME_SIZE));
    p.minFrames = 2;
    p.frames = int(cam->parameter(ZQP_FRAMES));
    p.preTrigger = int(cam->parameter(ZQP_PRE_TRIG));
    p.recordTarget = cam->recordTarget();
    p.brocOn = cam->parameter(ZQP_REC_MODE) == 2;
    p.brocLength = int(cam->parameter(ZQP_BROC_LEN));
    p.fps = int(cam->frameRate());
    p.streamPreTriggerLimit = int(cam->parameter(155));
    // Only a camera that streams can be in stream mode.
    p.streamMode = streamToDiskMode && cameramodels::streamsToDisk(model);
    p.streamLengthPos = a ? a->m_streamToDiskSize : 0;
    p.volumeCount = 0;
    // Empty volumes are skipped and the rest move up, so with only the first and third set,
    // entries 0 and 1 are filled and volumeCount is 2. qstrncpy cuts a root that is too long and
    // still terminates it.
    for (int i = 0; a && i < 4; ++i) {
        const QByteArray root = a->streamToDiskVolume(i).toLatin1();
        if (root.isEmpty()) continue;
        qstrncpy(p.volumeRoots[p.volumeCount++], root.constData(), sizeof p.volumeRoots[0]);
    }
    if (a) qstrncpy(p.streamFolder, a->streamToDiskFolder().toLatin1().constData(), sizeof p.streamFolder);
    uint32_t mode = 0, option = 0, value = 0;
    cam->ssdBackupSettings(mode, option, value);
    p.ssdAutoBackup = int(mode);
    p.ssdRestart = int(option);
    p.ssdSegments = int(value);
}

// Shortens the record length when it no longer fits the storage of the current target; it never
// lengthens it. With 5000 frames, a pre-trigger of 4000 and room for 3000, both become 3000.
void MainWindow::clampRecordLength()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return;
    RecordLenParams p;
    fillRecordLenParams(p);
    // Targets 1 and 2 are both measured against the SSD capacity, and target 0 against the camera
    // memory.
    const int limit = p.recordTarget != 0 ? p.ssdFrames : p.memoryFrames;
    if (p.frames <= limit) return;
    const int pre = qMin(limit, p.preTrigger);
    cameraMgr.setParameterAll(ZQP_FRAMES, uint32_t(limit));
    cameraMgr.setParameterAll(ZQP_PRE_TRIG, uint32_t(pre));
    SetRecordLenText(p.recordTarget, limit, pre, p.fps, p.brocOn, p.brocLength, streamToDiskMode,
                     p.streamLengthPos);
}

// Toggles the panel: a press while it is visible closes and deletes it, so the next press builds a
// new one from current camera values.
void MainWindow::EditRecordLen()
{
    if (!camerasOpen()) return;
    if (recordLenPanel && recordLenPanel->isVisible()) {
        recordLenPanel->closePanel();
        delete recordLenPanel;
        recordLenPanel = nullptr;
        return;
    }
    if (!recordLenPanel) {
        RecordLenParams p;
        fillRecordLenParams(p);
        // The record lives on the stack and ends with this block, so the panel must not keep the
        // pointer after its constructor.
        recordLenPanel = new RecordLen(&p, this);
        connect(recordLenPanel, &RecordLen::recordLenRestore, this, &MainWindow::RestoreRecordLen);
        connect(recordLenPanel, &RecordLen::recordLen, this, &MainWindow::SetRecordLen);
    }
    closePopups(0);
    const QRect v = imageView->geometry();
    // The panel covers the right edge of the image at full height; the + 1 makes up for
    // QRect::right() being the last pixel inside.
    recordLenPanel->setGeometry(v.right() - recordLenPanel->width() + 1, v.top(),
                                recordLenPanel->width(), v.height());
    recordLenPanel->show();
    recordLenPanel->raise();
    // The highlighted caption replaces the length until SetRecordLenText writes the normal text
    // again.
    topBar->cfgToolbar()->setButtonText(
        9, QStringLiteral("<p align=center><font color=#FFAA34><b>%1</b></font></p>").arg(tr("Buffer")));
    topBar->cfgToolbar()->setButtonChecked(9, true);
    if (cameraMgr.needsRestart(false)) setLiveOnly(true);
    // Recording stays disabled while the panel is in use; RestoreRecordLen enables it again after
    // applying the values.
    bottomBar->sysToolbar()->setRecordEnabled(false);
}

// Writes the values the panel sends while it is open. They are not committed here;
// RestoreRecordLen does that with the final ones.
void MainWindow::SetRecordLen(int frames, int preTrigger)
{
    if (!camerasOpen()) return;
    cameraMgr.setParameterAll(ZQP_FRAMES, uint32_t(frames));
    cameraMgr.setParameterAll(ZQP_PRE_TRIG, uint32_t(preTrigger));
}

// Applies the panel's final values, either starting a stream to disk or setting up a normal
// recording. The cast is unchecked, so the pointer must refer to a RecordLenParams.
void MainWindow::RestoreRecordLen(void* record)
{
    auto* p = static_cast<RecordLenParams*>(record);
    CamDevice* cam = cameraMgr.camera(-1);
    if (!p || !cam) return;
    QTNApplication* a = QTNApplication::instance();
    streamToDiskMode = p->streamMode != 0;
    if (a) {
        a->m_streamToDiskSize = p->streamLengthPos;
        QString roots[4];
        int n = 0;
        for (int i = 0; i < 4 && i < p->volumeCount; ++i) {
            // qstrnlen stops at the end of the array, so a root that fills its field without a
            // terminator is not read beyond it.
            const QString root = QString::fromLatin1(p->volumeRoots[i], int(qstrnlen(p->volumeRoots[i], sizeof p->volumeRoots[i])));
            if (!root.isEmpty()) roots[n++] = root;
        }
        // All four volumes are written each time; roots not filled above are empty strings and so
        // replace earlier entries.
        a->setStreamToDiskVolumes(roots[0], roots[1], roots[2], roots[3]);
        a->setStreamToDiskFolder(
            QString::fromLatin1(p->streamFolder, int(qstrnlen(p->streamFolder, sizeof p->streamFolder))));
    }
    SetRecordLenText(p->recordTarget, p->frames, p->preTrigger, int(cam->frameRate()), p->brocOn,
                     p->brocLength, streamToDiskMode, p->streamLengthPos);
    topBar->cfgToolbar()->setButtonChecked(9, false);
    // Runs before either branch, so the new parameters are not set underneath a stream from the
    // previous settings.
    stopStreamAfterRecording();
    if (streamToDiskMode) {
        // A stream uses the whole camera memory as its record length and limits the pre-trigger to
        // what streaming allows. The commit has to come before startStreamToDisk, so that the
        // stream starts with these values.
        const int pre = qMin(p->preTrigger, p->streamPreTriggerLimit);
        cameraMgr.setParameterAll(ZQP_FRAMES, uint32_t(p->memoryFrames));
        cameraMgr.setParameterAll(ZQP_PRE_TRIG, uint32_t(pre));
        commitSettings(true);
        startStreamToDisk();
    } else {
        const uint32_t prop = p->recordTarget == 2 ? 2 : p->recordTarget == 1 ? 5 : 0;
        cameraMgr.setParameterAll(ZQP_PROP, prop);
        cameraMgr.setParameterAll(ZQP_FRAMES, uint32_t(p->frames));
        cameraMgr.setParameterAll(ZQP_PRE_TRIG, uint32_t(p->preTrigger));
        cameraMgr.setParameterAll(ZQP_BROC_LEN, uint32_t(p->brocLength));
        // With BROC the chosen record length is the total, while ZQP_BROC_LEN holds the separate
        // BROC length.
        cameraMgr.setParameterAll(ZQP_BROC_TOT_LEN, uint32_t(p->frames));
        // Mode 2 is the value fillRecordLenParams reads back as BROC being on.
        cameraMgr.setParameterAll(ZQP_REC_MODE, p->brocOn ? 2 : 1);
        const bool wasSsd = cam->recordTarget() != 0;
        // Only the difference between memory and SSD counts here, so a change between targets 1
        // and 2 does not select the storage again.
        if (wasSsd != (p->recordTarget != 0)) {
            cameraMgr.selectStorage(uint32_t(p->recordTarget));
            bottomBar->sysToolbar()->setRightVisible(cameraMgr.segmentCount() > 1);
            fillSegmentThumbnails(cameraMgr.segmentCount());
        }
        commitSettings(true);
        // Ends the live-only state that EditRecordLen may have set when the panel opened.
        if (cameraMgr.needsRestart(false)) setLiveOnly(false);
        if (cam->supportsMultipleSegments() && p->recordTarget == 1) {
            if (p->ssdAutoBackup) MessageDlg::showMessage(29, MessageDlg::Error, this);
            cam->setSsdBackup(uint32_t(p->ssdAutoBackup), uint32_t(p->ssdRestart),
                              uint32_t(p->ssdSegments));
        }
    }
    bottomBar->sysToolbar()->setRecordEnabled(true);
}
