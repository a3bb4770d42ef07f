// The time-stamp overlay over recorded frames (its editor, its fixed fields
// and the per-frame ones) and moving a recording's frame 0.

#include "MainWindow.h"

#include "MessageDlg.h"
#include "QBottomBar.h"
#include "QImageViewWidget.h"
#include "QPlaybackSlider.h"
#include "QTNApplication.h"
#include "TimeStampDlg.h"

#include <QDateTime>
#include <QMessageBox>

// Keeps the text over recorded frames in step with the frame shown, and lets the user renumber a
// recording. The settings live in the application object and each function works on a copy:
// setupTimeStampOverlay fills the fields that stay fixed and stores its copy back, then
// updateTimeStampFields adds the per-frame values and sends the finished texts to the view. Setup
// therefore has to run before the first update, as it does here after the dialog is accepted.
void MainWindow::EditTimeStamp()
{
    QTNApplication* a = QTNApplication::instance();
    if (!a) return;
    TimeStampDlg dlg(a->timeStampSettings(), this);
    if (dlg.exec() != QDialog::Accepted) return;
    a->setTimeStampSettings(dlg.timeStampSettings());
    setupTimeStampOverlay();
    if (camerasOpen() && a->timeStampSettings().enabled()) updateTimeStampFields();
}

// Call it after setMode, because uiMode decides here whether the overlay is visible.
void MainWindow::setupTimeStampOverlay()
{
    QTNApplication* a = QTNApplication::instance();
    CamDevice* cam = cameraMgr.camera(-1);
    if (!a || !cam) return;
    TimeStampSettings ts = a->timeStampSettings();
    // Recorded frames carry the overlay; live pictures have no frame data
    // to show in it.
    imageView->setTimeStampVisible(ts.enabled() && uiMode == 2);
    QString name = cam->cameraNameText();
    if (cameraMgr.cameraCount() >= 2)
        if (CamDevice* b = cameraMgr.camera(1))
            name = QString::asprintf("%s - %s", name.toUtf8().constData(),
                                     b->cameraNameText().toUtf8().constData());
    ts.setFieldValue(TimeStampSettings::CameraName, name);
    ts.setColorEnabled(cam->isColor());
    ts.setFieldValue(TimeStampSettings::SerialNumber, cam->serialNumber());
    ts.setFieldValue(TimeStampSettings::IpAddress, cam->ipAddress());
    a->setTimeStampSettings(ts);
    imageView->setTimeStampStyle(ts.font(), ts.textColor(), ts.backgroundColor());
}

void MainWindow::updateTimeStampFields()
{
    QTNApplication* a = QTNApplication::instance();
    CamDevice* cam = cameraMgr.camera(-1);
    if (!a || !cam) return;
    TimeStampSettings ts = a->timeStampSettings();
    const QDateTime now = QDateTime::currentDateTime();
    ts.setFieldValue(TimeStampSettings::Date, now.date().year(), now.date().month(), now.date().day());
    ts.setFieldValue(TimeStampSettings::Time, now.time().hour(), now.time().minute(),
                     now.time().second());
    ts.setFieldValue(TimeStampSettings::FrameRate, cam->frameRate());
    // The overlay shows microseconds; the camera counts nanoseconds.
    ts.setFieldValue(TimeStampSettings::Exposure, cam->parameter(ZQP_EXPOSURE) / 1000);
    uint32_t w = 0, h = 0;
    cam->roiSize(w, h);
    ts.setFieldValue(TimeStampSettings::Resolution, w, h);
    ts.setFieldValue(TimeStampSettings::AcquisitionName, "Acquisition");
    // Read once, so that all the fields below describe the same frame even if playback moves
    // frameIndex meanwhile.
    const int index = frameIndex;
    const uint32_t pre = cam->playbackPreTrigger();
    const uint32_t fps = cam->playbackFrameRate();
    const uint32_t recMode = cam->parameter(ZQP_REC_MODE);
    ts.setFieldValue(TimeStampSettings::FrameIndex, index, pre);
    ts.setFieldValue(TimeStampSettings::TimeFromTrigger, index, recMode, fps, pre,
                     cam->parameter(ZQP_TRIGIN_DEL), cam->parameter(ZQP_TRIGIN_DEB));
    ts.setFieldValue(TimeStampSettings::TimeFromStart, index, recMode, fps, cam->playbackFrames(),
                     cam->playbackSectionLength(), cam->parameter(ZQP_SYNC_COUNT));
    const IrigTimeRecord& t = cam->lastIrigTime();
    ts.setFieldValue(TimeStampSettings::IrigTime, t.year, t.dayOfYear, t.hours, t.minutes, t.seconds,
                     t.microseconds, t.flag);
    // The texts are composed once all fields are set. This copy is not stored back, so the
    // per-frame values end with the call and the next one starts again from the stored settings.
    ts.composeTexts();
    imageView->setTimeStampTexts(ts.overlayTexts());
}

// ---- zero position ----------------------------------------------------------------------

void MainWindow::SetZeroPosition()
{
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam || uiMode != 2) return;
    const uint32_t frames = cam->playbackFrames();
    if (frames == 0) return;
    // The message names the first frame by its number relative to the trigger: 100 frames before
    // it give "-100". The cast comes before the minus because negating the unsigned 100 would wrap
    // to 4294967196.
    const int answer = MessageDlg::showMessageArg(
        31, QString::number(-int64_t(cam->playbackPreTrigger())),
        MessageDlg::Warning | MessageDlg::YesNoCancel, this);
    if (answer == QMessageBox::Cancel) return;
    // Playback stops before frameIndex is read, or the index could move on between the reading and
    // its use.
    OnPlaybackStop();
    const uint32_t index = uint32_t(frameIndex.load());
    // Both cameras of a pair keep showing the same instant.
    const int first = cameraMgr.isBothSelected() ? 0 : (cameraMgr.selection() == 1 ? 1 : 0);
    // With both cameras of a pair selected the loops run from 0 to 1; with one selected, last
    // equals first and they run once.
    const int last = cameraMgr.isBothSelected() ? cameraMgr.cameraCount() - 1 : first;
    if (answer == QMessageBox::No) {
        {
            QMutexLocker lock(&cameraMutex);
            for (int i = first; i <= last; ++i)
                if (CamDevice* c = cameraMgr.camera(i)) c->turnPlaybackOrder(index);
        }
        // The old index stands for another frame once the order is turned, so the view goes to the
        // slider's start.
        frameIndex = bottomBar->playbackSlider()->start();
        showFrame(frameIndex, true);
        bottomBar->playbackSlider()->setSliderPosition(frameIndex);
        refreshImage();
        return;
    }
    {
        QMutexLocker lock(&cameraMutex);
        for (int i = first; i <= last; ++i)
            if (CamDevice* c = cameraMgr.camera(i)) {
                // A sectioned recording has a trigger in every section: the
                // frames before it count within the shown frame's section,
                // which is also the most a camera records before a section's
                // trigger.
                const uint32_t length = c->playbackSectionLength();
                // With sections of 100 frames, index 250 gives 50 frames before the trigger. A
                // length of 0 means no sections: the index counts as it is and the division by
                // zero is avoided.
                const uint32_t pre = length ? index % length : index;
                c->setPlaybackOrigin(c->playbackFirstOffset(), pre);
                // The playback origin takes pre in full, but the camera's own setting is capped:
                // with a maximum of 4000, a pre of 5000 is stored as 4000.
                c->setParameter(ZQP_PRE_TRIG, qMin(pre, c->parameterMax(ZQP_PRE_TRIG)));
                c->refreshSettings();
            }
    }
    // The slider still has the old origin, so it is set up again before the jump to the first
    // frame.
    setupPlaybackSlider();
    OnPlaybackFirstFrame();
}
