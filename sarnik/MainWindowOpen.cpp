// Opening an item for playback and leaving it again, with its markers.

#include "MainWindow.h"

#include "PlaybackMarkers.h"
#include "QImageBase.h"
#include "QImageViewWidget.h"
#include "QPlaybackSlider.h"
#include "QSKApplication.h"
#include "SarnikMessages.h"
#include "SarnikThumbView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

namespace {

// Opens the chosen list item for playback and later closes it, carrying its markers and thumbnail
// across. OnOpenFile picks one of two paths by view mode: a sequence goes through
// m_sequenceReader, a recording or a card segment through m_cameraManager. Both paths fill the
// same shared state (frame count, zero offset, ring offset, current frame, title), switch to page
// 1 and then set up the slider and show a frame, in that order, because the slider and the texts
// read that state. leaveItem undoes this: it stops playback, lets closeSequence save what belongs
// to the recording, and then resets the fields and goes back to page 0.
QSKApplication* app()
{
    return QSKApplication::instance();
}

} // namespace

// The result of the open is read from m_page: both open methods switch to page 1 on success and
// leave the page alone on failure.
void MainWindow::OnOpenFile(int index)
{
    // Another item may still be open when the menu opens the next one.
    if (m_page == 1) leaveItem();
    // Opening processes events while the list is still up: no picture of the
    // page may be made meanwhile (it would use the reader being opened).
    m_thumbTimer->stop();
    if (m_viewMode == 1 || m_viewMode == 3)
        openSequenceItem(index);
    else if (m_viewMode == 0 || m_viewMode == 2)
        openCameraItem(index);
    // Still on page 0 means that the open failed and the list stays up, so the thumbnails stopped
    // above have to go on.
    if (m_page == 0 && thumbnailsPending()) m_thumbTimer->start();
}

// Returns false with a message, and with the page unchanged, when the index is out of range or the
// reader fails. A return of 0 from the reader's open means success.
bool MainWindow::openSequenceItem(int index)
{
    // The range tests come first so that m_sequences is not indexed with a bad value.
    if (index < 0 || index >= m_itemCount || m_sequenceReader.open(m_sequences[index]) != 0) {
        showMessage(this, 12, 1);
        return false;
    }
    int width = 0, height = 0, depth = 0;
    m_sequenceReader.imageFormat(&width, &height, &depth);
    // setupSlider and showFrame below work from these fields, so they are filled before the page
    // is switched.
    m_frameCount = m_sequenceReader.sequence().frameCount;
    m_zeroOffset = m_sequenceReader.preTriggerFrames();
    m_ringOffset = 0;
    m_currentFrame = 0;
    m_currentItem = index;
    const ImageSequence& s = m_sequences[index];
    if (!s.labelText().isEmpty())
        m_title = QStringLiteral("%1/%2.%3 - %4 x %5  - %6 bit")
                      .arg(s.labelText(), s.baseNameText(), s.extensionText())
                      .arg(width)
                      .arg(height)
                      .arg(depth);
    else
        m_title = QStringLiteral("%1.%2 - %3 x %4  - %5 bit")
                      .arg(s.baseNameText(), s.extensionText())
                      .arg(width)
                      .arg(height)
                      .arg(depth);
    QCoreApplication::processEvents();
    switchPage(1);
    setupSlider();
    // showFrame reads and converts the frame; RefreshImage then hands the converted buffer to the
    // widget. Both are needed for a picture.
    showFrame(0);
    RefreshImage();
    m_imageView->setImageVisible(true);
    m_imageView->setZoom(-1);
    return true;
}

// Opens a card segment in view mode 2, otherwise a recording on disk; index -1 stands for the
// recording named on the command line. The wait cursor is pushed on a stack, so each way out has
// to restore it exactly once.
bool MainWindow::openCameraItem(int index)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CamDevice* cameraA = nullptr;
    // The segments belong to a camera that is already open, so nothing is opened here; the segment
    // is selected before it is loaded.
    if (m_viewMode == 2) {
        cameraA = m_cameraManager.camera(0);
        if (!cameraA || index < 0 || index >= cameraA->segmentBanks().currentBankCount()) {
            QApplication::restoreOverrideCursor();
            showMessage(this, 1, 1);
            return false;
        }
        cameraA->selectSegment(index);
        cameraA->loadFromSsd(nullptr, nullptr);
        cameraA->preparePlayback(false);
    } else {
        int result;
        QString base = app() ? app()->downloadFolder() : QString();
        if (index == -1) {
            QString folder, name;
            SarnikCameraMgr::splitRecordingPath(app() ? app()->commandLineFile() : QString(),
                                                folder, name);
            // A path without a name part counts as a failed open and ends in the same message as
            // any other failure.
            result = name.isEmpty() ? 1 : m_cameraManager.openByName(folder, name);
            if (result == 0) {
                // The recording lies outside the download folder's list, so the folder from the
                // command line replaces it as the base for prepareRecordings.
                base = folder;
                m_commandFolder = folder;
            }
            // From here on the recording is item 0, so m_currentItem is valid for closeSequence,
            // which skips negative items.
            index = 0;
        } else {
            const CameraDescriptor* d = m_cameraManager.descriptor(index);
            if (!d)
                result = 1;
            else if (d->twoCameraWord() != 0 && d->interfaceType != 3)
                result = m_cameraManager.openStereoRecording(index);
            else
                result = m_cameraManager.openCamera(index);
        }
        if (result != 0) {
            QApplication::restoreOverrideCursor();
            showMessage(this, 1, 1);
            return false;
        }
        m_cameraManager.prepareRecordings(base);
        // What the recording's block held on disk, and whatever reading or
        // setting it up corrected, is no change of the user's: only what is
        // edited from here on may be offered for writing back.
        m_cameraManager.discardSettingsChanges();
        cameraA = m_cameraManager.camera(0);
    }

    initTimeStampFields(cameraA, m_cameraManager.camera(1));
    applyTimeStampStyle();
    m_currentItem = index;
    if (m_cameraManager.cameraCount() > 1) m_cameraManager.setSelection(2);
    CamDevice* cam = m_cameraManager.camera();
    // Falls back to the first camera when the manager has no selected one, since the parameters
    // below are read through this pointer.
    if (!cam) cam = cameraA;
    m_frameCount = int(cam->parameter(ZQP_FRAMES));
    m_zeroOffset = int(cam->parameter(ZQP_PRE_TRIG));
    const uint32_t mode = cam->parameter(ZQP_REC_MODE);
    // The zero offset is the frame index shown as position 0. Mode 0 has none and mode 2 takes the
    // pre-trigger count as it is; other modes count from the first raw index. With a pre-trigger
    // of 500 and a raw minimum of 120, frame index 380 becomes position 0.
    if (mode == 0)
        m_zeroOffset = 0;
    else if (mode != 2)
        m_zeroOffset -= int(cam->parameter(ZQP_RAW_MIN_IDX));
    m_ringOffset = 0;
    const uint32_t depth = cam->parameter(ZQP_PIX_DEPTH);
    const uint32_t width = cam->parameter(ZQP_ROIWIDTH);
    const uint32_t height = cam->parameter(ZQP_ROIHEIGHT);
    if (m_viewMode == 2) {
        m_title = QStringLiteral("%1 %2 - %3x%4 - %5 bit")
                      .arg(tr("Segment"))
                      .arg(index + 1)
                      .arg(width)
                      .arg(height)
                      .arg(depth);
    } else {
        const QString name =
            QDir::fromNativeSeparators(QFile::decodeName(cameraA->descriptor().nameBytes()));
        m_title = (m_cameraManager.cameraCount() > 1 ? QStringLiteral("%1 (3D) - %2x%3 - %4 bit")
                                                     : QStringLiteral("%1 - %2x%3 - %4 bit"))
                      .arg(name)
                      .arg(width)
                      .arg(height)
                      .arg(depth);
    }
    QCoreApplication::processEvents();
    switchPage(1);
    m_currentFrame = 0;
    // Sets the slider's start and stop to the whole range, so the stored markers have to be
    // applied after it.
    setupSlider();

    // Marker values come from a file and may not fit the recording, so each is limited to it. With
    // 100 frames and stored values 20, 150 and 130 for start, stop and current, the result is 20,
    // 99 and 99.
    const int last = qMax(0, m_frameCount - 1);
    int start = 0, stop = last, current = 0;
    if (m_viewMode == 0) {
        PlaybackMarkers markers;
        const QString folder = recordingFolder(m_currentItem);
        if (!folder.isEmpty()) readPlaybackMarkers(&markers, folder);
        start = qBound(0, markers.StartIndex, last);
        // When start and stop are both 0 the stop stays at the last frame, so the whole recording
        // plays.
        if (markers.StartIndex != 0 || markers.StopIndex != 0) stop = qMin(last, markers.StopIndex);
        // A stop before the start would leave nothing to play.
        stop = qBound(start, stop, last);
        current = qBound(start, markers.CurrentIndex, stop);
    }
    m_imageView->setImageVisible(true);
    m_currentFrame = current;
    showFrame(m_currentFrame);
    RefreshImage();
    m_slider->setStartStop(start, stop);
    m_slider->setSliderPosition(m_currentFrame);
    m_imageView->setZoom(-1);
    QApplication::restoreOverrideCursor();
    return true;
}

// Needs m_currentItem, m_currentFrame and the slider's markers as they were during playback, so
// leaveItem calls it before resetting them.
void MainWindow::closeSequence()
{
    if (m_viewMode == 1 || m_viewMode == 3) {
        if (m_sequenceReader.isOpen()) m_sequenceReader.close();
        return;
    }
    if ((m_viewMode != 0 && m_viewMode != 2) || m_cameraManager.cameraCount() == 0) return;
    // Only recordings on disk (state 4) carry markers and a thumbnail.
    CamDevice* current = m_cameraManager.camera();
    if (current && current->interfaceType() == 4 && m_currentItem >= 0) {
        const QString folder = recordingFolder(m_currentItem);
        // Through a link out of the listed folder nothing is written: the
        // markers are not kept, the picture stays in memory, and changed
        // settings, which the SDK would write back, are not offered.
        const bool writable = insideListedFolder(folder);
        bool keepThumbnail = true;
        bool keepSettings = false;
        // The question is asked only for a writable folder. Any answer but Yes drops the changes
        // and also skips the thumbnail, so the one in the list stays as it was.
        if (m_cameraManager.anySettingsChanged()) {
            if (!writable || showMessage(this, 16, 258) != QMessageBox::Yes) {
                m_cameraManager.discardSettingsChanges();
                keepThumbnail = false;
            } else {
                keepSettings = true;
            }
        }
        if (!folder.isEmpty()) {
            if (writable) {
                PlaybackMarkers markers;
                markers.StartIndex = m_slider->start();
                markers.StopIndex = m_slider->stop();
                markers.CurrentIndex = m_currentFrame;
                writePlaybackMarkers(markers, folder);
            }
            if (keepThumbnail) {
                uint32_t w = 0, h = 0;
                m_cameraManager.displaySize(w, h);
                // Converted again with true, whatever view option is set, because the buffer may
                // hold the order made for the other view.
                m_cameraManager.convertToDisplay(true);
                const QImage thumb = makeThumbnail(
                    writable ? folder + QStringLiteral("/thumb.tif") : QString(),
                    m_cameraManager.displayBuffer(), int(w), int(h),
                    app() ? app()->widgetSize(15) : QSize(128, 80));
                if (!writable) m_heldThumbnails.insert(folder, thumb);
                // The row is the item's place in m_order less the first listed one: place 12 with
                // m_firstItem at 10 is row 2.
                const int row = m_order.indexOf(m_currentItem) - m_firstItem;
                m_thumbView->setThumbnail(row, QPixmap::fromImage(thumb));
            }
        }
        // After the picture, which shows the recording as it was displayed.
        if (keepSettings) m_cameraManager.keepOnlyUserChanges();
    }
    m_cameraManager.closeCameras();
}

// Playback is stopped and queued events are delivered while the source is still open, so the order
// of the first steps matters.
void MainWindow::leaveItem()
{
    hidePopups(true);
    OnPlaybackStop();
    QCoreApplication::processEvents();
    QThread::msleep(100);
    // A segment's camera stays open, because openCameraItem takes camera 0 for the next segment
    // without opening it.
    if (m_viewMode != 2) closeSequence();
    m_currentItem = -1;
    m_zeroOffset = 0;
    m_ringOffset = 0;
    // A count of 0 makes NextFrame, PreviousFrame and SliderMoving return at once while no item is
    // open.
    m_frameCount = 0;
    m_imageView->setImageVisible(false);
    switchPage(0);
    setStatusText(QString());
    m_slider->setInfoText(QString());
}
