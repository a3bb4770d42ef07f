// The camera manager: enumeration, opening, configuration, closing and the
// fan-out of operations to the selected or every open camera.

#include "QKXVCameraMgr.h"

#include "CameraMath.h"
#include "CameraLayoutFile.h"
#include "LutSet.h"
#include "LutTableFile.h"
#include "StereoFrameView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

// Runs a set of up to 32 open cameras as one unit. Enumeration fills a filtered descriptor list,
// opening takes indices into that list, and configuration then brings the opened cameras to common
// settings, so the calls belong in that order. Each open camera has a CamDevice and a LutSet at
// the same slot of two parallel arrays, and m_cameraCount bounds both. Later operations reach
// either every open camera through forEach or the selected ones through forSelection, where 0 is
// the first camera, 1 the second and 2 all of them. Closing deletes both objects of each slot and
// resets the selection and sync mode.
QKXVCameraMgr::QKXVCameraMgr(QObject* parent) : QObject(parent)
{
    m_preTriggerTimer.setSingleShot(true);
    connect(&m_preTriggerTimer, &QTimer::timeout, this, &QKXVCameraMgr::onPreTriggerTimeout);
}

QKXVCameraMgr::~QKXVCameraMgr()
{
    // The SDK holds pointers into our callback contexts while cameras are
    // open: close them before those contexts go.
    closeCameras();
}

// ---- enumeration ----------------------------------------------------------------

uint32_t QKXVCameraMgr::interfaceMaskForFilter(int filter)
{
    // The filter bits add up independently: filter 5 gives 0x10 | 0x300 = 0x310. Filter 0 gives an
    // empty mask, and bits above the third are ignored.
    uint32_t mask = 0;
    if (filter & 1) mask |= 0x10;
    if (filter & 2) mask |= 0xA0;
    if (filter & 4) mask |= 0x300;
    return mask;
}

bool QKXVCameraMgr::isSupported(const CameraDescriptor& d)
{
    return cameramodels::isSupported(d);
}

bool QKXVCameraMgr::nameLess(const CameraDescriptor& a, const CameraDescriptor& b)
{
    // A name the SDK did not terminate ends at the field's end.
    const size_t la = strnlen(a.name, CameraDescriptor::kNameBytes);
    const size_t lb = strnlen(b.name, CameraDescriptor::kNameBytes);
    const int c = memcmp(a.name, b.name, std::min(la, lb));
    // With equal common bytes the length decides: "Cam" against "Cam2" compares 3 bytes as equal,
    // then 3 < 4 puts "Cam" first. Two identical names give false both ways round, which std::sort
    // requires of its comparison.
    return c != 0 ? c < 0 : la < lb;
}

// Rebuilds the list from nothing, so indices and descriptor pointers taken before this call refer
// to whatever now sits at those places. Cameras already open are not touched.
int QKXVCameraMgr::enumerateCameras(uint32_t interfaceMask, int sortFlag)
{
    m_descriptorCount = 0;
    // The raw result goes into a temporary table because unsupported entries are dropped while
    // copying. That keeps m_descriptors free of gaps, and a list index can run from 0 to
    // m_descriptorCount - 1.
    std::vector<CameraDescriptor> table(kMaxDescriptors);
    const uint32_t count = CamHandle::enumerateInto(table.data(), kMaxDescriptors, interfaceMask);
    for (uint32_t i = 0; i < count; ++i)
        if (isSupported(table[i])) m_descriptors[m_descriptorCount++] = table[i];
    // A negative sortFlag keeps the order of the enumeration. std::sort is not stable, so cameras
    // with identical names may come out in either order.
    if (m_descriptorCount >= 2 && sortFlag >= 0)
        std::sort(m_descriptors, m_descriptors + m_descriptorCount, nameLess);
    return m_descriptorCount;
}

CameraDescriptor* QKXVCameraMgr::descriptor(int index)
{
    // The pointer leads into the manager's own array: the caller must not delete it, and edits
    // through it change what openCameras later passes to the camera.
    return index >= 0 && index < m_descriptorCount ? &m_descriptors[index] : nullptr;
}

// The flag belongs to a list position, not to a descriptor, and enumeration neither clears nor
// moves it. Only the first 32 positions have one, though the list can hold 256. openCameras reads
// it to decide whether the name is written to the camera.
void QKXVCameraMgr::setDescriptorFlag(int index, uint8_t value)
{
    if (index >= 0 && index < kMaxCameras) m_nameEdited[index] = value;
}

// ---- opening, configuring, closing ------------------------------------------------

int QKXVCameraMgr::openCamera(uint32_t indexA)
{
    return openCameras(&indexA, 1);
}

int QKXVCameraMgr::openCameraPair(uint32_t indexA, uint32_t indexB)
{
    const uint32_t list[2] = {indexA, indexB};
    return openCameras(list, 2);
}

// The guard is not owned here. The pointer is kept for cameras opened later, so it has to stay
// valid until another guard or null replaces it.
void QKXVCameraMgr::setWriteGuard(ParameterWriteGuard* guard)
{
    m_writeGuard = guard;
    forEach([guard](CamDevice& cam) { cam.setWriteGuard(guard); });
}

// Opens all the listed cameras or none: any failure closes those already opened and returns the
// error. An empty list returns 0 with nothing open.
int QKXVCameraMgr::openCameras(const uint32_t* list, int n)
{
    // Closing comes before the argument check, so even a call with a null list ends with the
    // previous cameras closed and their pointers invalid.
    closeCameras();
    if (!list || n < 0) return ZQ_ERR_ARGUMENT;
    // Entries beyond the 32 slots are left out without an error.
    n = std::min(n, int(kMaxCameras));
    for (int k = 0; k < n; ++k) {
        const uint32_t index = list[k];
        // An index past the enumerated list names no camera at all.
        if (index >= uint32_t(m_descriptorCount)) {
            closeCameras();
            return ZQ_ERR_ARGUMENT;
        }
        const CameraDescriptor& d = m_descriptors[index];
        auto* cam = new CamDevice;
        // The guard is set before open, so it is already in place for whatever open itself does.
        cam->setWriteGuard(m_writeGuard);
        m_cameras[m_cameraCount] = cam;
        const int result = cam->open(d, 0);
        if (result != 0) {
            // m_cameraCount does not include this slot yet, so closeCameras would not reach it. If
            // the second of three cameras fails, the count is 1: slot 1 is freed here and slot 0
            // by closeCameras.
            delete cam;
            m_cameras[m_cameraCount] = nullptr;
            closeCameras();
            return result;
        }
        // The index is the place in the descriptor list, not the slot being filled, and it can lie
        // past the 32 flags.
        if (index < uint32_t(kMaxCameras) && m_nameEdited[index]) {
            const QByteArray name = d.nameBytes();
            cam->setCameraName(name.constData());
        }
        m_luts[m_cameraCount] = new LutSet;
        // The count rises only once both the camera and its LutSet exist, so every slot below it
        // has the pair.
        ++m_cameraCount;
    }
    return 0;
}

// A layout is taken whole or not at all: each camera gets its block (another
// model's block is skipped, that camera keeps its own), and when the SDK
// refuses one, the cameras that took theirs get their own back and the
// file's selection, composer mode and sync mode are not kept either.
int QKXVCameraMgr::applyLayout(const QString& path, CameraDescriptor* descriptors,
                               uint8_t* settings)
{
    // These values are taken before loadLayout so that a refused block can put them back.
    const int selection = m_selection, composerMode = m_composer.mode();
    const int syncMode = m_syncMode, invert = m_invertMasterSyncOut;
    // The limit of 2 matches the arrays the caller passes and the two arrays below.
    const int count = loadLayout(path, descriptors, settings, 2);
    SettingsBlock own[2];
    bool taken[2] = {false, false};
    for (int i = 0; i < count && i < m_cameraCount; ++i) {
        CamDevice* cam = m_cameras[i];
        if (!cam) continue;
        uint32_t busy = 0, mode = 0;
        cam->status(busy, mode);
        if (mode == 3 || mode == 4) cam->stopRecording();
        // The camera's own block has to be copied before the stored one is loaded, since it is
        // what the rollback restores.
        own[i] = cam->settingsBlock();
        SettingsBlock stored;
        // The settings buffer is plain bytes with block i at i * kSize. Copying into a real
        // SettingsBlock avoids reading it through a pointer that may not be aligned for the type.
        memcpy(&stored, settings + size_t(i) * SettingsBlock::kSize, SettingsBlock::kSize);
        const CamDevice::LayoutBlock result = cam->loadLayoutSettings(descriptors[i], stored);
        if (result == CamDevice::LayoutBlock::Refused) {
            m_layoutRefused = true;
            // The refused camera keeps taken[i] false, so the rollback touches only cameras whose
            // block was applied.
            break;
        }
        taken[i] = result == CamDevice::LayoutBlock::Applied;
    }
    // The flag is only ever set in this method, so the caller must clear it first. The count
    // returned is that of the file and can be higher than the number of open cameras.
    if (!m_layoutRefused) return count;
    for (int i = 0; i < count && i < m_cameraCount; ++i)
        if (taken[i] && m_cameras[i]) m_cameras[i]->restoreSettingsBlock(own[i]);
    m_selection = selection;
    m_composer.setMode(composerMode);
    m_syncMode = syncMode;
    m_invertMasterSyncOut = invert;
    return 0;
}

// The first camera is the reference: its values are read in its own pass and written to the
// cameras after it, so slot 0 has to be handled first. The result is 1 when at least one camera
// was configured and 0 otherwise, not a count.
int QKXVCameraMgr::configureCameras(bool readSettings, bool eraseStorage, bool useSegments,
                                    uint32_t datagramSize, uint32_t networkPerformance,
                                    uint32_t fit, uint32_t viewWidth, uint32_t viewHeight,
                                    const QString& layoutPath)
{
    CameraDescriptor fileDescriptors[2];
    uint8_t fileSettings[2 * SettingsBlock::kSize] = {};
    int fileCount = 0;
    m_layoutRefused = false;
    // The layout goes on before the loop, because the loop reads parameters back from the cameras
    // and adjusts what it finds.
    if (!layoutPath.isEmpty()) fileCount = applyLayout(layoutPath, fileDescriptors, fileSettings);

    int configured = 0;
    uint32_t refFrames = 0, refPre = 0, refTrigIn = 0, refPeriod = 0, refExposure = 0;
    uint32_t refProp = 0, refHdmi = 0, refVideo = 0, refZoom = 0;
    for (int i = 0; i < m_cameraCount; ++i) {
        CamDevice* cam = m_cameras[i];
        if (!cam) continue;
        const uint32_t model = cam->modelCode();

        uint32_t busy = 0, mode = 0;
        cam->status(busy, mode);
        if (mode == 3 || mode == 4) cam->stopRecording();

        // Stored segments are never asked of a model that records to the host, whatever
        // useSegments says.
        cam->loadStoredSegments(readSettings, eraseStorage, useSegments && !cameramodels::recordsToHost(model));
        cam->setDatagramSize(int(datagramSize));

        cam->setParameter(ZQP_NET_PERFORM, networkPerformance);
        cam->setParameter(ZQP_REC_MODE, 1);
        cam->setParameter(ZQP_CI_MODE, cam->parameter(ZQP_CI_THR) != 255 ? 1 : 0);
        cam->setParameter(ZQP_PREV_MODE, 0);
        cam->setParameter(ZQP_BINNING, 0);
        cam->setParameter(ZQP_SYNCIN_CFG, 0);
        cam->setParameter(ZQP_AE_ENABLE, 0);
        cam->setParameter(ZQP_MT_CFG, 0);
        cam->setParameter(ZQP_JPEG, 0);
        cam->setParameter(ZQP_HD_ZOOM_2R, inRange(model, 22, 25) || model == 32 ? 1 : 0);
        cam->setParameter(ZQP_HD_ZOOM, 0);
        cam->setParameter(ZQP_HD_ZOOM_X, 0);
        cam->setParameter(ZQP_HD_ZOOM_Y, 0);
        if (!cam->hasVideoOutput()) cam->setParameter(ZQP_HDMI_MODE, 0);

        cam->readWhiteBalanceCalibration();

        if (readSettings && cameramodels::recorderSeries(model)) {
            cam->setParameter(ZQP_PIX_DEPTH, cam->isColor() ? 36 : 12);
            cam->setParameter(ZQP_IMG_FORMAT, cam->isColor() ? 7 : 1);
        }
        cam->readPixelGain();
        cam->setImageFormat8();

        if (i == 0) {
            refFrames = cam->parameter(ZQP_FRAMES);
            refPre = cam->parameter(ZQP_PRE_TRIG);
            refTrigIn = cam->parameter(ZQP_TRIGIN_CFG);
            refPeriod = cam->parameter(ZQP_PERIOD);
            refExposure = cam->parameter(ZQP_EXPOSURE);
            refProp = cam->parameter(ZQP_PROP);
            refHdmi = cam->hdmiMode();
            refVideo = cam->parameter(ZQP_VIDEO_MODE);
            // The reference value is adapted to the first camera: 0 without an SSD, 2 becomes 5,
            // and other values stay. The adapted value is what the following cameras receive.
            if (!cam->hasSsd())
                refProp = 0;
            else if (refProp == 2)
                refProp = 5;
            cam->setParameter(ZQP_PROP, refProp);
            // Thirty is the lower limit for the frame count, and raising refFrames itself carries
            // it to the other cameras: a stored 10 becomes 30 on all of them.
            if (refFrames < 30) {
                refFrames = 30;
                cam->setParameter(ZQP_FRAMES, refFrames);
            }
            // The first camera works out the zoom from the view size. Reading it back gives one
            // number that the others take directly, so the images share a scale.
            cam->setImageZoom(fit != 0, viewWidth, viewHeight);
            refZoom = cam->parameter(ZQP_IMG_ZOOM);
            // Both rates start equal, so frameRateCrossesSsdRate reports no crossing until
            // setFrameRate brings a different one.
            m_frameRate = m_previousFrameRate = rateFromPeriod(refPeriod);
        } else {
            cam->setParameter(ZQP_FRAMES, refFrames);
            cam->setParameter(ZQP_PRE_TRIG, refPre);
            cam->setParameter(ZQP_TRIGIN_CFG, refTrigIn);
            cam->setParameter(ZQP_IMG_ZOOM, refZoom);
            cam->setParameter(ZQP_PROP, cam->hasSsd() ? refProp : 0);
            // The reference period is written only if this camera's minimum lies strictly below
            // it; otherwise the camera keeps its own period.
            if (cam->parameter(ZQP_PERIOD_MIN) < refPeriod)
                cam->setParameter(ZQP_PERIOD, refPeriod);
            // An exposure as long as the reference period or longer is not passed on.
            if (refExposure < refPeriod) cam->setParameter(ZQP_EXPOSURE, refExposure);
        }

        // For these models an HDMI mode of 2 or more is held at 0 for now. The wanted mode is set
        // after refreshSettings further down, followed by a second refreshSettings.
        if (cameramodels::deliversCompressedFrames(model) && refHdmi >= 2) {
            cam->setHdmiMode(0);
        } else if (cam->hasVideoOutput()) {
            cam->setHdmiMode(refHdmi);
            cam->setParameter(ZQP_VIDEO_MODE, refVideo);
        }
        if (model == 11) {
            cam->setParameter(ZQP_ROI_SCALE, 1);
            cam->reset();
        }

        LutSet* lut = m_luts[i];
        if (lut) {
            // The table file is found by serial number, the same key saveCameraState writes it
            // under, so tables follow the camera and not its slot.
            readLutTableFile(*lut, cam->serialNumber());
            const int depth = int(cam->maxPixelDepth());
            buildLutTable(*lut, LutSet::kUserSlot, depth, 8);
            // The camera's current choice is kept: 1 uploads the table just built, a higher number
            // is written back as it is, and 0 changes nothing.
            const uint32_t lutId = cam->parameter(ZQP_LUT);
            // The table holds 4096 entries; a deeper sensor gets the table of
            // its top twelve bits, never a count past the table's end.
            if (lutId == 1)
                cam->loadLut(lut->table(), uint32_t(lutEntryCount(depth)));
            else if (lutId > 1)
                cam->setParameter(ZQP_LUT, lutId);
        }

        // The parameters set above are committed here, ahead of the model-specific resets below.
        cam->refreshSettings();

        if (cameramodels::correctsRowTime(model)) {
            cam->reset();
        } else if (cameramodels::streamsToDisk(model) && model != 50) {
            cam->reset();
            cam->reset();
        } else if (cameramodels::deliversCompressedFrames(model) && refHdmi >= 2) {
            cam->setHdmiMode(refHdmi);
            cam->setParameter(ZQP_VIDEO_MODE, refVideo);
            cam->refreshSettings();
        }
        configured = 1;
    }

    // The composer is set up after the loop, when the first camera's image size and depth are
    // final.
    if (m_cameraCount >= 2) setComposerFormat();
    // Closing sets the sync mode to 0 and a refused layout yields a fileCount of 0, so a file's
    // sync mode is applied only when its layout was accepted. The refresh then commits what
    // setSyncMode changed.
    if (fileCount > 0 && m_syncMode != 0) {
        setSyncMode(m_syncMode, m_invertMasterSyncOut);
        refreshSettings();
    }
    return configured;
}

// Can be called repeatedly: with the count at 0 the loop does nothing. Pointers obtained from
// camera or lutSet are invalid afterwards. The frame rates, the descriptor list and the write
// guard are kept.
void QKXVCameraMgr::closeCameras()
{
    for (int i = 0; i < m_cameraCount && i < kMaxCameras; ++i) {
        CamDevice* cam = m_cameras[i];
        // A detached camera is not closed, but its object is still deleted.
        if (cam && cam->isOpen() && !cam->isDetached()) cam->close();
        delete cam;
        m_cameras[i] = nullptr;
        delete m_luts[i];
        m_luts[i] = nullptr;
    }
    m_cameraCount = 0;
    m_selection = 0;
    m_savedSelection = 0;
    m_syncMode = 0;
}

void QKXVCameraMgr::saveCameraState()
{
    for (int i = 0; i < m_cameraCount; ++i) {
        CamDevice* cam = m_cameras[i];
        if (!cam) continue;
        bool lowLightOff = false;
        if (cam->isLowLightMode()) {
            cam->setLowLightMode(false);
            lowLightOff = true;
        }
        // Both branches end in a single refreshSettings, so leaving low light mode is committed
        // once whichever is taken. If neither applies, nothing is committed.
        if (cam->displayWindowIndex() > 2) {
            cam->applyPixelDepth();
            cam->refreshSettings();
        } else if (lowLightOff) {
            cam->refreshSettings();
        }
        if (m_luts[i]) writeLutTableFile(*m_luts[i], cam->serialNumber());
        if (cam->supportsMultipleSegments()) cam->setupSsdBackup();
    }
}

void QKXVCameraMgr::resetCameras()
{
    forEach([](CamDevice& cam) { cam.reset(); });
}

int QKXVCameraMgr::refreshSettings()
{
    int result = 0;
    forEach([&result](CamDevice& cam) {
        const int r = cam.refreshSettings();
        // A failure does not stop the loop: the remaining cameras are still committed, and only
        // the first non-zero result is kept.
        if (result == 0) result = r;
    });
    // The composer holds its own copy of the size and depth, which a commit may have made out of
    // date.
    if (m_cameraCount >= 2) setComposerFormat();
    return result;
}

void QKXVCameraMgr::setComposerFormat()
{
    if (!m_cameras[0]) return;
    uint32_t w = 0, h = 0, depth = 0;
    m_cameras[0]->imageSize(w, h, &depth);
    m_composer.setFormat(int(w), int(h), int(depth));
}

// ---- access -----------------------------------------------------------------------

CamDevice* QKXVCameraMgr::camera(int index) const
{
    // With both cameras selected, -1 means the first one. With selection 1 and only one camera
    // open, the index lies past the count and the result is null.
    if (index == -1) index = m_selection == 1 ? 1 : 0;
    return index >= 0 && index < m_cameraCount ? m_cameras[index] : nullptr;
}

LutSet* QKXVCameraMgr::lutSet(int index) const
{
    // Must resolve -1 exactly as camera does, since setLut pairs the results of the two calls.
    if (index == -1) index = m_selection == 1 ? 1 : 0;
    return index >= 0 && index < m_cameraCount ? m_luts[index] : nullptr;
}

int QKXVCameraMgr::setLut(uint32_t lutIndex, int cameraIndex)
{
    CamDevice* cam = camera(cameraIndex);
    LutSet* lut = lutSet(cameraIndex);
    if (!cam || !lut) return 0;
    return cam->uploadLut(*lut, lutIndex);
}

int QKXVCameraMgr::connectedCount() const
{
    int n = 0;
    forEach([&n](CamDevice& cam) {
        if (!cam.isDetached() && !cam.isDisconnected()) ++n;
    });
    return n;
}

uint8_t* QKXVCameraMgr::displayBuffer()
{
    // With both selected the picture is the composer's output, not a buffer of either camera.
    // displaySize makes the same choice, so buffer and size belong together.
    if (m_selection == 2) return m_composer.display();
    CamDevice* cam = camera(-1);
    return cam ? cam->displayBuffer() : nullptr;
}

void QKXVCameraMgr::displaySize(uint32_t& w, uint32_t& h)
{
    // Zero is what the caller sees when the selected camera is not open.
    w = h = 0;
    if (m_selection == 2) {
        m_composer.outputSize(w, h);
        return;
    }
    if (CamDevice* cam = camera(-1)) cam->imageSize(w, h);
}

void QKXVCameraMgr::displayFrame(bool rasterView)
{
    if (m_selection == 2) {
        CamDevice* a = camera(0);
        CamDevice* b = camera(1);
        // A stereo picture needs both cameras. With one missing the output is cleared, so no
        // earlier frame stays on display.
        if (!a || !b) {
            m_composer.clearOutput();
            return;
        }
        // The first camera's video output state stands for the pair.
        m_composer.displayFrame(stereoFrame(*a), stereoFrame(*b), a->usesVideoOutput(), rasterView);
        return;
    }
    CamDevice* cam = camera(-1);
    if (!cam) return;
    if (cam->usesVideoOutput())
        cam->clearDisplayBuffer();
    else
        cam->convertToDisplay(rasterView);
}

// ---- queries ----------------------------------------------------------------------

int QKXVCameraMgr::segmentCount() const
{
    int n = 0;
    bool first = true;
    forEach([&](CamDevice& cam) {
        // The smallest count is an index range valid on every camera, as selectSegment sends one
        // index to all: 5 and 3 segments give 3. The first flag is needed because a minimum
        // starting from 0 would stay 0.
        n = first ? cam.segmentCount() : std::min(n, cam.segmentCount());
        first = false;
    });
    return n;
}

uint32_t QKXVCameraMgr::maxPixelDepth() const
{
    uint32_t d = 0;
    bool first = true;
    forEach([&](CamDevice& cam) {
        // The lowest depth is the one all cameras can reach: 14 and 12 give 12. With no camera
        // open the result is 0.
        d = first ? cam.maxPixelDepth() : std::min(d, cam.maxPixelDepth());
        first = false;
    });
    return d;
}

bool QKXVCameraMgr::anyMemoryFull(bool exact) const
{
    bool any = false;
    // Once one camera reports full, the short circuit keeps the rest from being asked.
    forEach([&](CamDevice& cam) { any = any || cam.isMemoryFull(exact); });
    return any;
}

bool QKXVCameraMgr::allFirstUseConfigured() const
{
    // With no camera open this stays true, so callers who need a camera must check the count as
    // well. The same holds for allHaveVideoPlaybackOutput.
    bool all = true;
    forEach([&](CamDevice& cam) { all = all && cam.isFirstUseConfigured(); });
    return all;
}

bool QKXVCameraMgr::allHaveVideoPlaybackOutput() const
{
    bool all = true;
    forEach([&](CamDevice& cam) { all = all && cam.hasVideoPlaybackOutput(); });
    return all;
}

bool QKXVCameraMgr::needsRestart(bool extended) const
{
    bool any = false;
    forEach([&](CamDevice& cam) { any = any || !cam.supportsLiveUpdate(extended); });
    return any;
}

CamDevice* QKXVCameraMgr::cameraByIp(uint32_t ipv4) const
{
    for (int i = 0; i < m_cameraCount; ++i)
        if (m_cameras[i] && m_cameras[i]->ipAddress() == ipv4) return m_cameras[i];
    return nullptr;
}

bool QKXVCameraMgr::frameRateCrossesSsdRate() const
{
    if (!m_cameras[0]) return false;
    const uint32_t r = m_cameras[0]->ssdStreamFrameRate();
    // A rate equal to the SSD rate counts as the lower side. With an SSD rate of 1000, going from
    // 500 to 2000 or from 2000 to 1000 is a crossing, while 1000 to 500 is not.
    return (m_frameRate <= r && r < m_previousFrameRate) ||
           (m_previousFrameRate <= r && r < m_frameRate);
}

// ---- fan-out to every open camera ---------------------------------------------------

void QKXVCameraMgr::registerRecordings(bool allBanks)
{
    forEach([=](CamDevice& cam) {
        cam.addRecordedSegment(allBanks, -1);
        cam.selectSegment(-1);
    });
}

void QKXVCameraMgr::selectSegment(uint32_t index)
{
    // The cast turns 0xFFFFFFFF into -1, the value registerRecordings passes.
    forEach([=](CamDevice& cam) { cam.selectSegment(int(index)); });
}

void QKXVCameraMgr::preparePlayback(bool afterRecording)
{
    forEach([=](CamDevice& cam) { cam.preparePlayback(afterRecording); });
}

void QKXVCameraMgr::eraseAllSegments()
{
    forEach([](CamDevice& cam) { cam.eraseAllSegments(); });
}

// False means at least one recorder-series camera lacks option bit 11 and was not switched. The
// others are switched all the same, so a false result can leave the cameras in different states.
bool QKXVCameraMgr::playFromSsd()
{
    bool result = true;
    forEach([&](CamDevice& cam) {
        const uint32_t model = cam.modelCode();
        const bool bit11 = cam.descriptor().optionBits & (1u << 11);
        if (cameramodels::recorderSeries(model)) {
            if (bit11)
                cam.selectSsdPlayback();
            else
                result = false;
        } else {
            cam.selectSsdPlayback();
        }
    });
    return result;
}

void QKXVCameraMgr::setDatagramSize(uint32_t size)
{
    forEach([=](CamDevice& cam) { cam.setDatagramSize(int(size)); });
}

void QKXVCameraMgr::selectStorage(uint32_t where)
{
    forEach([=](CamDevice& cam) { cam.selectStorage(int(where)); });
}

void QKXVCameraMgr::setVideoMode(uint32_t mode, uint32_t overlay)
{
    forEach([=](CamDevice& cam) {
        cam.setParameter(ZQP_VIDEO_MODE, mode);
        cam.setParameter(ZQP_HDMI_OVERLAY, overlay);
    });
}

void QKXVCameraMgr::setHdRoi(uint32_t value)
{
    forEach([=](CamDevice& cam) { cam.setHdRoi(value); });
}

void QKXVCameraMgr::setParameterAll(uint32_t id, uint32_t value)
{
    forEach([=](CamDevice& cam) { cam.setParameter(id, value); });
}

void QKXVCameraMgr::adjustRoi(uint32_t& x, uint32_t& y, uint32_t& w, uint32_t& h, int)
{
    // The rectangle passes from camera to camera in slot order: each adjusts what the one before
    // it returned, and the caller gets the last result.
    forEach([&](CamDevice& cam) {
        int ix = int(x), iy = int(y), iw = int(w), ih = int(h);
        cam.adjustRoi(ix, iy, iw, ih);
        x = uint32_t(ix);
        y = uint32_t(iy);
        w = uint32_t(iw);
        h = uint32_t(ih);
    });
}

void QKXVCameraMgr::setFrameRate(uint32_t fps)
{
    // The old rate must be saved before it is overwritten, because frameRateCrossesSsdRate
    // compares the two. Setting the same rate twice makes them equal and ends the crossing.
    m_previousFrameRate = m_frameRate;
    m_frameRate = fps;
    forEach([=](CamDevice& cam) { cam.setFrameRate(fps); });
}

void QKXVCameraMgr::setHdmiMode(uint32_t mode)
{
    forEach([=](CamDevice& cam) { cam.setHdmiMode(mode); });
}

void QKXVCameraMgr::applyParameterAll(uint32_t id, uint32_t value)
{
    forEach([=](CamDevice& cam) { cam.applyParameter(id, value); });
}

void QKXVCameraMgr::setImageZoom(uint32_t fit, uint32_t w, uint32_t h)
{
    if (!m_cameras[0] || m_cameraCount == 0) return;
    m_cameras[0]->setImageZoom(fit != 0, w, h);
    // The zoom is read back from the first camera and copied, not computed again per camera, so
    // all use the same value.
    const uint32_t zoom = m_cameras[0]->parameter(ZQP_IMG_ZOOM);
    for (int i = 1; i < m_cameraCount; ++i)
        if (m_cameras[i]) m_cameras[i]->setParameter(ZQP_IMG_ZOOM, zoom);
}

void QKXVCameraMgr::setTrace(const QString& path, uint32_t level)
{
    // Without an open camera there is no device to trace, so the setting goes to the library as a
    // whole.
    if (m_cameraCount == 0) {
        CamHandle::setLibraryTrace(path, level);
        return;
    }
    forEach([&](CamDevice& cam) { cam.setTrace(path, level); });
}

// ---- fan-out to the selection ---------------------------------------------------------

void QKXVCameraMgr::setParameter(uint32_t id, uint32_t value)
{
    forSelection([=](CamDevice& cam) { cam.setParameter(id, value); });
}

void QKXVCameraMgr::setExposure(uint32_t exposureNs, uint32_t maxExposureNs)
{
    forSelection([=](CamDevice& cam) { cam.setExposure(exposureNs, maxExposureNs); });
}

uint32_t QKXVCameraMgr::applyParameter(uint32_t id, uint32_t value)
{
    uint32_t result = 0;
    // With both selected, the result is that of the last camera. It is 0 when the selection
    // reaches no open camera.
    forSelection([&](CamDevice& cam) { result = uint32_t(cam.applyParameter(id, value)); });
    return result;
}

// ---- save folders ---------------------------------------------------------------------

bool QKXVCameraMgr::makeSaveFolders(const QString& root, const QString& name, bool daily,
                                    bool sharedFolder)
{
    if (m_cameraCount == 0 || !m_cameras[0]) return true;
    if (sharedFolder || m_cameraCount == 1) {
        // One folder serves all: the first camera creates it and the rest are pointed at its path.
        const bool made = m_cameras[0]->makeSaveFolder(root, name, daily);
        const QString folder = m_cameras[0]->saveFolderPath();
        for (int i = 1; i < m_cameraCount; ++i)
            if (m_cameras[i]) m_cameras[i]->setSaveFolder(folder);
        return made;
    }
    // Its counterpart is restoreDataFolder, which finishDownload calls when no set was written.
    forEach([](CamDevice& cam) { cam.takeDataFolder(); });
    m_cameras[0]->makeSaveFolderNamed(root, name, daily);
    // The caller must learn when a camera has nowhere to save.
    bool made = true;
    // The call stands before "&& made" on purpose: the other way round, one failure would keep the
    // remaining cameras from getting a folder.
    forEach([&made](CamDevice& cam) { made = cam.makeSaveFolder(QString(), cam.cameraNameText(), false) && made; });
    return made;
}

// A raw recording without all its frames, or without the description that
// matches them, is no recording: what the first `cameras` cameras of a failed
// raw download wrote goes, their folders too when nothing else is in them.
void QKXVCameraMgr::discardRawDownload(int cameras)
{
    // The set will not be completed, so its description is no longer waiting to be written.
    m_rawSetPending = false;
    for (int i = 0; i < std::min(cameras, m_cameraCount); ++i) {
        if (!m_cameras[i]) continue;
        const QString stem = m_cameras[i]->saveFolderPath();
        const QFileInfo info(stem);
        // Only a camera that began its frames has its file stem in the path.
        if (info.isDir()) continue;
        // The path is a stem without extension. For run/cam this removes run/cam.raw, run/cam.cal
        // and run/rawfile.xml, then tries to remove run. In a shared folder that last step
        // succeeds only once the other cameras' files are gone too.
        QFile::remove(stem + QStringLiteral(".raw"));
        QFile::remove(stem + QStringLiteral(".cal"));
        QFile::remove(info.dir().filePath(QStringLiteral("rawfile.xml")));
        QDir().rmdir(info.path());
    }
}

void QKXVCameraMgr::finishDownload(bool wroteSet)
{
    // A single camera takes the shared branch in makeSaveFolders, where no data folder was taken,
    // so there is nothing to restore.
    if (m_cameraCount < 2) return;
    if (wroteSet)
        writeRawHeader();
    else
        forEach([](CamDevice& cam) { cam.restoreDataFolder(); });
    m_rawSetPending = false;
}
