// Saving what the window shows, converting raw recordings (one or a batch),
// deleting items and duplicating the storage card.

#include "MainWindow.h"

#include "Chartvel.h"
#include "ChartvelRecords.h"
#include "ConvertOptions.h"
#include "ParametersDlg.h"
#include "QPlaybackSlider.h"
#include "QSKApplication.h"
#include "RawBatchWnd.h"
#include "SarnikBars.h"
#include "SarnikDialogs.h"
#include "SarnikMessages.h"
#include "SaveHelpers.h"
#include "SaveImgDlg.h"
#include "SdDuplicator.h"
#include "TimeStampBurnIn.h"
#include "Utilities.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>

#include <cstring>
#include <vector>

namespace {

// Null without a QSKApplication. OnSaveDialog checks this before it starts a run, so the functions
// that carry out the run use the result unchecked.
QSKApplication* app()
{
    return QSKApplication::instance();
}

// View modes 1 and 3 read their frames through m_sequenceReader, the others through the camera
// manager.
bool sequenceSource(int viewMode)
{
    return viewMode == 1 || viewMode == 3;
}

// Output depth of a raw recording from its pixel-gain mode.
int gainDepth(int mode, bool colour)
{
    // Modes up to 2 give 8 bits, 3 and 4 give 9, and from 5 on the depth is mode + 5, so mode 7
    // gives 12. Colour has three channels: mode 7 becomes 36.
    const int d = mode <= 2 ? 8 : mode <= 4 ? 9 : mode + 5;
    return colour ? d * 3 : d;
}

QString extensionOf(int format)
{
    // Zeroed first, so the text is terminated even if nothing is written into it.
    char ext[128] = {};
    ChvGetExtension(uint32_t(format), ext);
    return QString::fromLatin1(ext);
}

// Samples a converted read delivers for a frame of pixels at a depth.
uint32_t sampleCount(uint64_t pixels, int depth)
{
    // Up to 16 bits a pixel is one sample, above that three: 640 x 480 at depth 24 gives 921600.
    return uint32_t(depth <= 16 ? pixels : 3 * pixels);
}

// What the writers of both sources share: the descriptor handed with every
// frame and the buffers for converted frames and cut-out regions.
struct FrameSetup
{
    ImageFrameInfo info;
    std::vector<uint8_t> converted; // frames read at another depth
    std::vector<uint8_t> cut;       // the region, when smaller than the image
    bool region = false;
    int bpp = 1;

    // The converted buffer is filled only when output and source depth differ. The frame callbacks
    // take its being empty as the sign to use the frame as read, so this condition and theirs
    // belong together.
    FrameSetup(const ConvertOptions& o, int width, int height, int source, int depth,
               uint32_t modelCode, uint32_t serial, bool mosaic, uint32_t phase, uint32_t sequence)
    {
        bpp = regionBytesPerPixel(depth);
        const uint64_t pixels = uint64_t(width) * uint64_t(height);
        if (depth != source) converted.assign(pixels * uint64_t(bpp), 0);
        const RoiSelection& r = o.roi;
        // Comparing the sizes is enough, as a region as large as the image has no room to be
        // moved.
        region = r.roiWidth != width || r.roiHeight != height;
        // A region of 100 x 50 at 3 bytes per pixel takes 15000 bytes.
        if (region) cut.assign(uint64_t(r.roiWidth) * uint64_t(r.roiHeight) * uint64_t(bpp), 0);
        // Cleared before the fields are set, so those not named below go to the writer as zero.
        std::memset(&info, 0, sizeof info);
        info.size = sizeof info;
        info.width = uint32_t(r.roiWidth);
        info.height = uint32_t(r.roiHeight);
        info.bitDepth = uint32_t(depth);
        // The same limit of 16 as in sampleCount separates one sample per pixel from three.
        info.layout = depth <= 16 ? 1 : 2;
        info.fps = float(o.fps);
        info.modelCode = modelCode;
        info.serialNumber = serial;
        info.monoOutput = mosaic ? 1 : 0;
        // The phase is passed on for mosaic output alone; otherwise the field stays zero.
        info.modelClass = mosaic ? phase : 0;
        info.sequenceSource = sequence;
    }

    // The frame as written: cut to the region where there is one.
    const uint8_t* place(const ConvertOptions& o, int width, int depth, const uint8_t* frame)
    {
        // Returns either the caller's pointer or the shared cut buffer. The next call overwrites
        // that buffer, so a frame has to be written before the next one is placed.
        if (!region) return frame;
        const RoiSelection& r = o.roi;
        copyRegion(r.roiX, r.roiY, r.roiWidth, r.roiHeight, width, depth, frame, cut.data());
        return cut.data();
    }
};

} // namespace

sarnik::QSysBtnToolbar* MainWindow::systemBar() const
{
    return m_bars->systemBar();
}

// Sequences are saved beside their own files, a camera item in a folder named after the camera
// under the download folder, and a recording in its own folder, or in the download folder if that
// one is unknown.
QString MainWindow::exportDefaultFolder() const
{
    if (sequenceSource(m_viewMode)) return m_sequenceReader.sequence().folderPath();
    const QString download = app() ? app()->downloadFolder() : QString();
    if (m_viewMode == 2) {
        const CamDevice* cam = m_cameraManager.camera(0);
        const QString name = cam ? QFile::decodeName(cam->descriptor().nameBytes()) : QString();
        return download + QLatin1Char('/') + CamDevice::safeFolderComponent(name);
    }
    const QString folder = recordingFolder(m_currentItem);
    return folder.isEmpty() ? download : folder;
}

// Collects the defaults for the open item, lets the dialog change them and then runs the save or
// the conversion. The dialog shows frame numbers counted from the zero position, while the readers
// want stored indexes; the offset between the two goes along as indexBase.
void MainWindow::OnSaveDialog()
{
    if (m_busy || m_page != 1 || !app()) return;
    hidePopups(true);
    ConvertOptions o{};
    ExportText::storeLatin1(o.prefix, sizeof o.prefix, app()->imagePrefix());
    o.format = app()->fileType;
    o.fps = app()->outputFps;
    o.resetIndexes = 1;
    o.convertClipped = 1;
    o.printTimeStamp = app()->timeStamp.enabled() ? 1 : 0;
    // Kept in full beside the fixed-size field, so that prepareOutputFolder can tell whether the
    // user left the folder alone.
    m_offeredFolder = app()->saveFolder().isEmpty() ? exportDefaultFolder() : app()->saveFolder();
    ExportText::storeLatin1(o.folder, sizeof o.folder, m_offeredFolder);

    int width = 0, height = 0;
    bool honourZero = false;
    const bool camera = !sequenceSource(m_viewMode);
    if (!camera) {
        if (!m_sequenceReader.isOpen()) return;
        int depth = 0;
        m_sequenceReader.imageFormat(&width, &height, &depth);
        o.cameraSource = 0;
        o.sourceDepth = depth;
        o.outputDepth = depth;
        o.roi.previewImage = m_sequenceReader.displayBuffer();
        honourZero = m_sequenceReader.hasPreTriggerFrames();
    } else {
        CamDevice* cam = m_cameraManager.camera();
        if (!cam) return;
        // The dialog's preview takes the raster byte order.
        if (app()->viewOption == 1) m_cameraManager.convertToDisplay(true);
        uint32_t w = 0, h = 0;
        m_cameraManager.displaySize(w, h);
        width = int(w);
        height = int(h);
        o.cameraSource = 1;
        o.sourceDepth = int(cam->parameter(ZQP_PIX_DEPTH));
        o.outputDepth = gainDepth(int(cam->parameter(ZQP_PIX_GAIN)), cam->isColor());
        const bool pair = m_cameraManager.cameraCount() > 1;
        o.stereoSource = pair ? 1 : 0;
        o.scaleFullSize = pair ? 1 : 0;
        o.roi.previewImage = m_cameraManager.displayBuffer();
        honourZero = cam->parameter(ZQP_REC_MODE) != 0;
    }
    o.roi.roiX = 0;
    o.roi.roiY = 0;
    o.roi.roiWidth = width;
    o.roi.roiHeight = height;
    o.roi.imageWidth = width;
    o.roi.imageHeight = height;
    // Frames are numbered from the zero position where the source has one.
    const int z = honourZero ? -m_zeroOffset : 0;
    // With the zero position at 100, z is -100: slider positions 0 to 299 appear as -100 to 199.
    // The run gets -z = 100 and adds it again to find the stored frame.
    o.firstFrame = m_slider->start() + z;
    o.lastFrame = m_slider->stop() + z;
    o.rangeFirst = z;
    o.rangeLast = z + m_frameCount - 1;

    SaveImgDlg dialog(o, this);
    const bool accepted = SarnikDialogs::exec(dialog) == QDialog::Accepted;
    if (accepted) {
        CodecInfo codec;
        std::memset(&codec, 0, sizeof codec);
        dialog.getOptions(&o, &codec);
        // The frame loop handles events, so buttons stay alive during the run. This flag turns
        // away a second save, a batch, a deletion or a card copy until it is cleared.
        m_busy = true;
        // A codec is set when one was chosen and the format does not rule codecs out.
        if (ChvGetFormatCaps(uint32_t(o.format), CHV_CAP_NO_CODECS) == 0 && codec.codecId != 0)
            ChvSetCodec(uint32_t(o.format), chvCodec(&codec));
        if (camera)
            convertRawSequence(o, -z);
        else
            saveImageSequence(o, -z);
        m_busy = false;
        // The run read other frames through the same reader or cameras, so the current one is
        // fetched and drawn again.
        showFrame(m_currentFrame);
        RefreshImage();
    }
    // Undoes the byte order switched on for the preview, whether the dialog was accepted or
    // cancelled.
    if (camera && app()->viewOption == 1) m_cameraManager.convertToDisplay(false);
}

// Remembers format and rate as the next defaults, settles the output folder and creates it through
// the run's record. An empty result means that the folder could not be made and the user has
// already been told.
QString MainWindow::prepareOutputFolder(const ConvertOptions& o, RunOutput& made)
{
    app()->fileType = o.format;
    app()->outputFps = o.fps;
    QString chosen = ExportText::fromField(o.folder, sizeof o.folder);
    // The record keeps Latin-1 only: a folder offered and kept as it was is
    // taken in full, so no other character turns the path into another one.
    QByteArray offered(sizeof o.folder, 0);
    ExportText::storeLatin1(offered.data(), offered.size(), m_offeredFolder);
    // The offered folder goes through the same storing before the comparison, so characters lost
    // in the field are lost on both sides.
    if (chosen == ExportText::fromField(offered.constData(), offered.size()))
        chosen = m_offeredFolder;
    const QString standard = exportDefaultFolder();
    QString folder;
    // An empty choice or the default folder gets a new subfolder named after the time and the
    // format, so runs stay apart. Cleaning both paths makes "a/b/" equal to "a/b". The saved
    // folder is emptied so that the next default follows the open item again.
    if (chosen.isEmpty() || QDir::cleanPath(chosen) == QDir::cleanPath(standard)) {
        QString name =
            QStringLiteral("%1 (%2)").arg(dateTimeText(), extensionOf(o.format).toUpper());
        // Item index 4 gives a name starting with "5 - ".
        if (m_viewMode == 2) name = QStringLiteral("%1 - %2").arg(m_currentItem + 1).arg(name);
        folder = standard + QLatin1Char('/') + name;
        app()->setSaveFolder(QString());
    } else {
        folder = chosen;
        app()->setSaveFolder(chosen);
    }
    folder = QDir::cleanPath(folder);
    if (!made.makeFolder(folder)) {
        // Takes back whatever part of the path had been created before the failure.
        made.takeBack();
        showMessage(this, 4, 1);
        return QString();
    }
    return folder;
}

// Writes count frames, which frameAt delivers by position from 0, as one movie or as one file
// each. A null frame ends the run as a write error. The outcome alone decides at the end whether
// the files stay, so each exit from the loop must set it first.
MainWindow::RunOutcome MainWindow::writeFrames(const ConvertOptions& o, const QString& folder,
                                               RunOutput& made, ImageFrameInfo& info, int count,
                                               const QString& progressFormat,
                                               const std::function<const uint8_t*(int)>& frameAt)
{
    const uint32_t format = uint32_t(o.format);
    const QString ext = extensionOf(o.format);
    // An answer of -2 selects one file per frame; any other answer means a single movie file.
    const bool movie = ChvGetFormatCaps(format, CHV_CAP_FILE_PER_FRAME) != -2;
    // The prefix (macros expanded) names files in the folder: it never becomes
    // a path of its own.
    const QString typed =
        app()->overlayMacros.expand(ExportText::fromField(o.prefix, sizeof o.prefix));
    const QString prefix = typed.isEmpty() ? QString() : CamDevice::safeFolderComponent(typed);
    uint32_t palette[256];
    makeGreyPalette(palette, 256);

    // Clears a press of abort left over from before this run.
    m_abortRequested = false;
    m_topBar->startProgress(0, count, progressFormat, true);
    RunOutcome outcome = RunOutcome::Done;
    ChvHandle handle = 0;
    // The movie is opened once and stays open across the loop. If that fails, the outcome keeps
    // the loop from starting and the zero handle keeps the close at the end from being tried.
    if (movie) {
        const QString path = made.addFile(folder + QLatin1Char('/') + prefix + QLatin1Char('.') + ext);
        if (path.isEmpty() || ChvOpen(QFile::encodeName(path).constData(), 1, &handle) != 0) {
            handle = 0;
            outcome = RunOutcome::WriteError;
        }
    }
    for (int j = 0; j < count && outcome == RunOutcome::Done; ++j) {
        const uint8_t* frame = frameAt(j);
        if (!frame) {
            outcome = RunOutcome::WriteError;
            break;
        }
        int result;
        if (movie) {
            result = ChvWriteFrame(handle, uint32_t(j), uint32_t(count), chvInfo(&info), palette, 0,
                                   frame);
        } else {
            // Numbers start at 0 or continue from the first chosen frame. The minus sign takes a
            // place of its own, so the negative format is one wider: 5 gives "000005" and -5 gives
            // "-000005", six digits each.
            const int number = o.resetIndexes ? j : o.firstFrame + j;
            const QString path = folder + QLatin1Char('/') + prefix +
                                 QString::asprintf(number < 0 ? "%07d" : "%06d", number) +
                                 QLatin1Char('.') + ext;
            // Written under the run's own name for it; it takes its name when
            // the run stands.
            const QString temp = made.addFile(path);
            ChvHandle file = 0;
            // An empty name means that the run could not take the file on, and counts as a failed
            // open.
            result = temp.isEmpty() ? -1 : ChvOpen(QFile::encodeName(temp).constData(), 1, &file);
            if (result == 0) {
                result = ChvWriteFrame(file, 0, 1, chvInfo(&info), palette, 0, frame);
                // Closed even after a failed write, so the handle is not left open. The write
                // error is kept; the result of closing counts when the write went well.
                const int closed = ChvClose(file);
                if (result == 0) result = closed;
            }
        }
        if (result != 0) {
            outcome = RunOutcome::WriteError;
            break;
        }
        m_topBar->setProgressValue(j + 1);
        // Lets the abort click and the progress display through between two frames.
        QCoreApplication::processEvents();
        if (m_abortRequested) {
            // Any answer but Yes clears the flag, and the run goes on with the next frame.
            if (showMessage(this, 6, 0x102) == QMessageBox::Yes) {
                // For a movie the last frame is written once more with a total that ends there:
                // stopped after j = 9, it goes in as index 10 of 11.
                outcome = RunOutcome::Aborted;
                // A movie ends on the frame shown when the user stopped it.
                if (movie && ChvWriteFrame(handle, uint32_t(j + 1), uint32_t(j + 2), chvInfo(&info),
                                           palette, 0, frame) != 0)
                    outcome = RunOutcome::WriteError;
                break;
            }
            m_abortRequested = false;
        }
    }
    // A movie is complete only once closed.
    if (handle != 0 && ChvClose(handle) != 0) outcome = RunOutcome::WriteError;
    // A failed save leaves nothing it made behind: no partial output, no
    // side file, no folder, and every file it would have replaced as it was.
    // One that stands puts its files in place (an aborted run too: the user
    // asked for what it wrote).
    if (outcome == RunOutcome::WriteError)
        made.takeBack();
    else if (!made.keep())
        outcome = RunOutcome::WriteError;
    return outcome;
}

// The message comes before the progress display ends, so the display stays in place until
// showMessage returns.
void MainWindow::reportRun(RunOutcome outcome, int doneMessage)
{
    if (outcome == RunOutcome::WriteError)
        showMessage(this, 5, 1);
    else if (outcome == RunOutcome::Aborted)
        showMessage(this, 2, 1);
    else
        showMessage(this, doneMessage, 4);
    m_topBar->endProgress();
}

// Saves from an open sequence. The folder comes first, because an empty one ends the run before
// any reading; the frames are then pulled one by one by writeFrames through the lambda.
void MainWindow::saveImageSequence(const ConvertOptions& o, int indexBase)
{
    RunOutput made;
    const QString folder = prepareOutputFolder(o, made);
    if (folder.isEmpty()) return;
    int width = 0, height = 0, source = 0;
    m_sequenceReader.imageFormat(&width, &height, &source);
    int depth = o.outputDepth;
    // A format limited to 8 or 24 bits overrides the chosen depth: a 12-bit source is saved at 8,
    // a 48-bit one at 24.
    if (ChvGetFormatCaps(uint32_t(o.format), CHV_CAP_LIMITED_8_24) != 0)
        depth = source <= 16 ? 8 : 24;
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    FrameSetup setup(o, width, height, source, depth, m_sequenceReader.modelCode(),
                     m_sequenceReader.serialNumber(),
                     ChvGetFormatCaps(uint32_t(o.format), CHV_CAP_STORES_COLOUR) == 0,
                     uint32_t(m_sequenceReader.filterPhase()), 1);
    std::vector<uint8_t>& converted = setup.converted;

    // Both ends belong to the range, so -100 to 199 makes 300 frames.
    const int count = o.lastFrame - o.firstFrame + 1;
    const uint64_t needed = pixels * uint64_t(setup.bpp);
    const RunOutcome outcome =
        writeFrames(o, folder, made, setup.info, count, tr("Saving image %v of %m (%p%)"),
                    [&](int j) -> const uint8_t* {
                        // Goes back from the shown number to the stored one: first frame -100 with
                        // base 100 starts at index 0.
                        const int index = o.firstFrame + indexBase + j;
                        const uint8_t* frame = nullptr;
                        // A frame that cannot be read is not written as whatever the
                        // buffer held before: the run stops as a failed conversion.
                        if (!converted.empty()) {
                            if (m_sequenceReader.readFrame8(index, converted.data(), source, depth,
                                                            int(sampleCount(pixels, depth))) != 0)
                                return nullptr;
                            frame = converted.data();
                        } else {
                            // A frame shorter than the image needs is refused, as the writer would
                            // read past its end.
                            if (m_sequenceReader.readFrame(index) != 0 ||
                                uint64_t(m_sequenceReader.frameSize()) < needed)
                                return nullptr;
                            frame = m_sequenceReader.frameBuffer();
                        }
                        return setup.place(o, width, depth, frame);
                    });
    reportRun(outcome, 13);
}

// Converts from the cameras or a raw recording. It changes settings of the shared camera manager,
// namely half resolution and mono output, so each way out after such a change has to put them
// back.
void MainWindow::convertRawSequence(const ConvertOptions& o, int indexBase)
{
    CamDevice* cam = m_cameraManager.camera();
    if (!cam) return;
    RunOutput made;
    const QString folder = prepareOutputFolder(o, made);
    if (folder.isEmpty()) return;
    const bool halfBefore = m_cameraManager.halfResolution();
    // Set before displaySize is asked, so that width and height are read with the setting in
    // force. It applies to a camera pair alone.
    m_cameraManager.setHalfResolution(m_cameraManager.cameraCount() > 1 && o.scaleFullSize);
    const QString prefix = ExportText::fromField(o.prefix, sizeof o.prefix);
    // Remembered with its macros unexpanded, so they are worked out anew for the next run.
    app()->setImagePrefix(prefix);

    uint32_t w = 0, h = 0;
    m_cameraManager.displaySize(w, h);
    const int width = int(w), height = int(h);
    int source = int(cam->parameter(ZQP_PIX_DEPTH));
    int depth = o.outputDepth;
    const uint32_t format = uint32_t(o.format);
    if (ChvGetFormatCaps(format, CHV_CAP_LIMITED_8_24) != 0) depth = source <= 16 ? 8 : 24;

    const QString expanded = app()->overlayMacros.expand(prefix);
    const QString sideName =
        expanded.isEmpty() ? expanded : CamDevice::safeFolderComponent(expanded);
    // Registered with the run like a frame file, so it disappears with the rest if the run fails.
    const QString sideFile = made.addFile(QStringLiteral("%1/%2.xml").arg(folder, sideName));
    // A side file that cannot be written whole fails the run like a frame.
    if (sideFile.isEmpty() || !writeSequenceConfigFile(sideFile, int(cam->frameRate()),
                                                       int(cam->parameter(ZQP_EXPOSURE) / 1000))) {
        // This exit does not pass through writeFrames, so it cleans up, restores the resolution
        // and reports by itself.
        made.takeBack();
        m_cameraManager.setHalfResolution(halfBefore);
        showMessage(this, 5, 1);
        return;
    }

    const bool mosaic = ChvGetFormatCaps(format, CHV_CAP_STORES_COLOUR) == 0;
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    uint32_t samples = sampleCount(pixels, source);
    // For a format that does not store colour the cameras deliver one sample per pixel, and colour
    // figures are cut to a third: 640 x 480 at 24 bits goes from 921600 samples to 307200, at a
    // depth of 8.
    if (mosaic) {
        m_cameraManager.setMonoOutput(true);
        if (depth > 23) {
            source /= 3;
            depth /= 3;
            samples /= 3;
        }
    }
    // Built after the depths are final, as its buffers and frame descriptor are derived from them.
    FrameSetup setup(o, width, height, source, depth, cam->descriptor().modelCode,
                     cam->descriptor().serial, mosaic, cam->modelClass(), 0);
    std::vector<uint8_t>& converted = setup.converted;
    std::vector<uint8_t> stamped;

    const bool stamp = app()->timeStamp.enabled() && o.printTimeStamp;
    // At least one, because the ring position is taken modulo this number.
    const int frames = qMax(1, m_frameCount);
    const uint64_t needed = pixels * uint64_t(setup.bpp);
    const bool single = m_cameraManager.cameraCount() == 1;
    const int count = o.lastFrame - o.firstFrame + 1;
    const RunOutcome outcome =
        writeFrames(o, folder, made, setup.info, count, tr("Converting frame %v of %m (%p%)"),
                    [&](int i) -> const uint8_t* {
                        const int index = o.firstFrame + indexBase + i;
                        // The recording is a ring whose first frame need not lie at position 0:
                        // index 250 with offset 100 in 300 frames is read from position 50.
                        const uint32_t position = uint32_t((index + m_ringOffset) % frames);
                        const uint8_t* frame = nullptr;
                        if (!converted.empty()) {
                            if (m_cameraManager.readFrame8(position, converted.data(), source,
                                                           depth, samples) != 0)
                                return nullptr;
                            frame = converted.data();
                        } else {
                            if (m_cameraManager.readFrame(position) != 0) return nullptr;
                            // The buffer size asked here belongs to one camera, so the check is
                            // left out for a pair, whose frame comes from the manager.
                            if (single && cam->rawBufferBytes() < needed) return nullptr;
                            frame = m_cameraManager.rawBuffer();
                        }
                        frame = setup.place(o, width, depth, frame);
                        if (stamp) {
                            // The stamp's texts are shared application state and must be brought
                            // to this frame before they are burnt in.
                            prepareTimeStampFrame(cam, index);
                            // The stamp goes on a copy; the camera's buffer stays as read.
                            const RoiSelection& r = o.roi;
                            const uint64_t bytes =
                                uint64_t(r.roiWidth) * uint64_t(r.roiHeight) * uint64_t(setup.bpp);
                            // Sized after the region, not the whole image, since the frame has
                            // already been cut at this point.
                            stamped.assign(frame, frame + bytes);
                            TimeStampBurnIn::burnIn(app()->timeStamp, stamped.data(), r.roiWidth,
                                                    r.roiHeight, depth);
                            frame = stamped.data();
                        }
                        return frame;
                    });
    // Both settings are back before the user sees the result.
    if (mosaic) m_cameraManager.setMonoOutput(false);
    m_cameraManager.setHalfResolution(halfBefore);
    reportRun(outcome, m_viewMode == 2 ? 15 : 11);
}

// updateTimeStampFields takes no frame number, so the current frame is swapped for the wanted one
// during the call and put back afterwards. The window's own position does not change.
void MainWindow::prepareTimeStampFrame(CamDevice* camera, int index)
{
    const int kept = m_currentFrame;
    m_currentFrame = index;
    updateTimeStampFields(camera, false);
    m_currentFrame = kept;
}

// Hands the listed items to the batch window and takes its settings over as the next defaults once
// it closes. The window runs modally on this stack frame, so the hooks may capture this.
void MainWindow::OnBatchConversion()
{
    if (m_busy || !app()) return;
    hidePopups(true);
    ConvertOptions o{};
    o.cameraSource = 1;
    o.resetIndexes = 1;
    o.convertClipped = 1;
    o.printTimeStamp = app()->timeStamp.enabled() ? 1 : 0;
    o.format = app()->fileType;
    o.fps = app()->outputFps;
    ExportText::storeLatin1(o.prefix, sizeof o.prefix, app()->imagePrefix());

    // What the untyped pointer refers to depends on mode: 1 means a camera device, 0 the array of
    // recording descriptors. The two must be changed together.
    void* source = nullptr;
    int mode = 0;
    if (m_viewMode != 0) {
        source = m_cameraManager.camera(0);
        mode = 1;
    } else {
        // The batch table names each recording's camera and converts from its
        // descriptor.
        source = m_cameraManager.allDescriptors();
    }
    if (!source || m_itemCount <= 0) return;

    RawBatchWnd batch(app()->downloadFolder(), app()->batchFolder(), o, source, m_itemCount, mode,
                      this);
    RawBatchWnd::Hooks hooks;
    hooks.message = [](QWidget* parent, int id, int flags) {
        return showMessage(parent, id, flags);
    };
    hooks.initTimeStampFields = [this](CamDevice* camera) { initTimeStampFields(camera, nullptr); };
    hooks.prepareTimeStampFrame = [this](CamDevice* camera, uint32_t frame) {
        prepareTimeStampFrame(camera, int(frame));
    };
    hooks.timeStamp = &app()->timeStamp;
    hooks.rasterView = app()->viewOption == 0;
    batch.setHooks(hooks);
    m_busy = true;
    SarnikDialogs::exec(batch);
    m_busy = false;

    CodecInfo codec;
    std::memset(&codec, 0, sizeof codec);
    QString conversionFolder;
    batch.getOptions(&o, &codec, &conversionFolder);
    if (ChvGetFormatCaps(uint32_t(o.format), CHV_CAP_NO_CODECS) == 0 && codec.codecId != 0)
        ChvSetCodec(uint32_t(o.format), chvCodec(&codec));
    app()->fileType = o.format;
    app()->outputFps = o.fps;
    // An empty folder keeps the batch folder remembered before.
    if (!conversionFolder.isEmpty()) app()->setBatchFolder(conversionFolder);
}

// Builds the whole list of files first and then removes them one by one. A movie lists its parts,
// a sequence with gaps lists what is found on disk, and a complete one gets its names from the
// frame numbers.
bool MainWindow::deleteSequenceFiles(int index)
{
    const ImageSequence& s = m_sequences[index];
    QStringList files;
    if (s.isMovie()) {
        // Keeps the division below from meeting zero.
        const int perFile = qMax(1, s.framesPerFile);
        // Rounds up, so a last part that is not full counts too: 250 frames at 100 per file make 3
        // parts, named after frames 0, 100 and 200.
        const int parts = s.isSplitMovie() ? (s.frameCount + perFile - 1) / perFile : 1;
        for (int p = 0; p < parts; ++p)
            files << s.frameFileName(p * perFile, true);
    } else if (s.hasGaps()) {
        for (const SequenceFile& f : listSequenceFiles(s))
            files << f.path;
    } else {
        for (int f = 0; f < s.frameCount; ++f)
            files << s.frameFileName(f, true);
    }
    for (const QString& file : files) {
        // Only names the scan found in the sequence's own folder are removed;
        // a link among them goes as a link.
        if (QFileInfo(file).absolutePath() != QFileInfo(s.folderPath() + "/x").absolutePath() ||
            !QFile::remove(file)) {
            // Stops at the first file that cannot be removed; deleteItem then leaves the sequence
            // in the list.
            showMessage(this, 14, 1, file);
            return false;
        }
    }
    return true;
}

// Asks first, deletes on disk next and changes the list last, so a refusal or a failure leaves the
// item listed. Other view modes than 0 and 1 delete nothing.
bool MainWindow::deleteItem(int index)
{
    if (m_busy || index < 0 || index >= m_itemCount) return false;
    if (m_viewMode == 1) {
        if (showMessage(this, 8, 0x102) != QMessageBox::Yes) return false;
        if (!deleteSequenceFiles(index)) return false;
        // Closes the gap: deleting index 2 of 5 moves 3 and 4 down by one, and the freed slot 4 is
        // cleared.
        for (int i = index; i + 1 < m_itemCount; ++i)
            m_sequences[i] = m_sequences[i + 1];
        std::memset(&m_sequences[m_itemCount - 1], 0, sizeof(ImageSequence));
    } else if (m_viewMode == 0) {
        if (showMessage(this, 7, 0x102) != QMessageBox::Yes) return false;
        const QString folder = recordingFolder(index);
        QString failed;
        if (folder.isEmpty() || !removeFolderRecursively(folder, &failed)) {
            showMessage(this, 3, 1, failed.isEmpty() ? folder : failed);
            return false;
        }
        m_cameraManager.removeDescriptor(index);
        // The list order refers to descriptor indexes; those behind moved down.
        m_order.removeAll(index);
        // Deleting descriptor 1 from the order 3, 1, 2, 0 leaves 3, 2, 0, which has to become 2,
        // 1, 0.
        for (int& o : m_order)
            if (o > index) --o;
    } else {
        return false;
    }
    --m_itemCount;
    m_currentItem = -1;
    refreshAfterDelete();
    return true;
}

void MainWindow::refreshAfterDelete()
{
    m_itemList->clear();
    // The old tiles are gone, so no picture may still be made for them.
    m_pageSources.clear();
    if (m_itemCount <= 0) {
        m_listLabel->setText(QString());
        showMessage(this, m_viewMode == 2 ? 21 : 0, 1);
        setPageButtons(0, true, false);
        return;
    }
    int first = m_firstItem;
    // When the deletion emptied the last page, the one before it is shown: first 64 with 64 items
    // left becomes 0.
    if (first >= m_itemCount) first = qMax(0, first - kPageItems);
    fillItemList(first);
}

// Copies the storage card's volume into an image file the user names. Progress and abort run
// through the top bar, which has to be put back afterwards, and m_busy holds off other runs
// meanwhile.
void MainWindow::OnSDDuplicate()
{
    if (m_busy || !app() || m_cardState == 0) return;
    QFileDialog choose(this, tr("Duplicate SD-Card"), app()->downloadFolder());
    choose.setAcceptMode(QFileDialog::AcceptSave);
    choose.setFileMode(QFileDialog::AnyFile);
    choose.setNameFilters({tr("Binary Files (*.bin)"), tr("Data Files (*.dat)")});
    if (SarnikDialogs::exec(choose) != QDialog::Accepted || choose.selectedFiles().isEmpty())
        return;
    const QString target = choose.selectedFiles().first();
    if (target.isEmpty()) return;
    if (m_cardVolume.isEmpty()) {
        showMessage(this, 18, 1);
        return;
    }
    const QFileInfo file(target);
    SdDuplicator copy;
    connect(&copy, &SdDuplicator::progressStarted, this,
            [this](int minimum, int maximum, const QString& format) {
                // Puts the top bar alone on page 1 for the progress; the view stack stays, and the
                // end handler returns the bar to the page really shown.
                m_topBar->setPage(1);
                m_topBar->startProgress(minimum, maximum, format, true);
            });
    connect(&copy, &SdDuplicator::progressValue, m_topBar, &sarnik::QTopBar::setProgressValue);
    connect(&copy, &SdDuplicator::progressEnded, this, [this] {
        m_topBar->endProgress();
        m_topBar->setPage(m_page);
    });
    // Exists for this copy alone, beside the lasting connection to OnAbort, and is cut when the
    // copy is done.
    const QMetaObject::Connection abort =
        connect(m_topBar, &sarnik::QTopBar::abortClicked, &copy, &SdDuplicator::requestAbort);
    m_busy = true;
    const SdDuplicator::Outcome outcome =
        copy.duplicateVolume(m_cardVolume, file.absolutePath(), file.fileName());
    m_busy = false;
    disconnect(abort);
    int kind = 0;
    const int index = SdDuplicator::messageIndex(outcome, &kind);
    // A negative index means that this outcome has no message.
    if (index >= 0) showMessage(this, index, kind);
}
