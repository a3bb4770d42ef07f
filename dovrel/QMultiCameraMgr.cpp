// The pad's camera group: enumeration, opening, the common configuration
// every camera gets before recording, arming and triggering them together,
// the SDI output and the parameter setters the pages and panels use. The
// synchronisation of the group is in QMultiCameraMgrSync.cpp.

#include "QMultiCameraMgr.h"

#include "CameraModels.h"
#include "LutSet.h"
#include "LutTableFile.h"

#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr uint32_t kSdiOptionBit = 0x200000;
constexpr uint32_t kSdiModel = 43;
constexpr uint32_t kSdiAfterAcqParameter = 2036;
constexpr uint32_t kSdiSpeedEnableRegister = 0x84030074;
constexpr uint32_t kSdiSpeedRegister = 0x84030078;
constexpr uint32_t kSdiPlayOutMode = 272;
// At the smallest video rate, 24, this many steps reach 49152 frames per second before the list is
// full.
constexpr int kFrameRateListCapacity = 2048;

// The models Dovrel lists, whatever their firmware: a list of its own, not
// the acceptance filter of Trelvan and Sarnik (camera/CameraModels.h).
bool acceptedModel(uint32_t model)
{
    return (model >= 9 && model <= 11) || (model >= 18 && model <= 45) || model == 56 ||
           model == 59;
}

} // namespace

// ---- callbacks ------------------------------------------------------------------

DVCameraEvents::DVCameraEvents(QMultiCameraMgr* manager) : m_manager(manager) {}

// Passes the end of a recording on to the relay's thread through a queued call. A context without
// a receiver, or with one that is not a DVCameraEvents, is ignored.
void DVCameraEvents::recordEndCallback(void* context)
{
    auto* c = static_cast<CallbackContext*>(context);
    auto* relay = c ? qobject_cast<DVCameraEvents*>(c->receiver) : nullptr;
    if (!relay) return;
    CamDevice* camera = c->camera;
    // The camera is open while its callback runs (closing waits for it), so
    // the generation read now names the group it belongs to. By the time the
    // GUI thread gets the report the group may be gone; then it is dropped.
    const uint32_t generation = relay->m_manager->openGeneration();
    // The lambda copies the camera pointer and not the context, because closeCameras clears the
    // context slots. Until both tests have passed the pointer is only compared, not followed. The
    // generation is needed besides cameraIndex, since a camera of a later group may have been
    // allocated at the same address.
    QMetaObject::invokeMethod(
        relay,
        [relay, camera, generation] {
            if (relay->m_manager->openGeneration() == generation &&
                relay->m_manager->cameraIndex(camera) >= 0)
                emit relay->recordEnd(camera);
        },
        Qt::QueuedConnection);
}

// Works like recordEndCallback, but parses the text at once and queues only the two numbers, so
// the caller's text need not outlive this call. It returns 0 on every path.
int DVCameraEvents::sdkNotificationCallback(void* context, const char* text)
{
    auto* c = static_cast<CallbackContext*>(context);
    auto* relay = c ? qobject_cast<DVCameraEvents*>(c->receiver) : nullptr;
    if (!relay) return 0;
    int code = 0;
    uint32_t address = 0;
    if (!CamDevice::parseCameraNotification(text, code, address)) return 0;
    CamDevice* camera = c->camera;
    const uint32_t generation = relay->m_manager->openGeneration();
    QMetaObject::invokeMethod(
        relay,
        [relay, camera, generation, code, address] {
            if (relay->m_manager->openGeneration() == generation &&
                relay->m_manager->cameraIndex(camera) >= 0)
                emit relay->notification(camera, code, int(address));
        },
        Qt::QueuedConnection);
    return 0;
}

// ---- the manager ------------------------------------------------------------------

QMultiCameraMgr::QMultiCameraMgr() : m_events(this)
{
    std::fill(std::begin(hubPort), std::end(hubPort), -1);
}

QMultiCameraMgr::~QMultiCameraMgr()
{
    closeCameras();
}

// Turns the index convention of the public methods into a usable slot: -1 means the current
// camera, and whatever lies outside the group gives -1. With count 2 and current 1, resolve(-1) is
// 1 and resolve(2) is -1; in an empty group the result is -1 for any index.
int QMultiCameraMgr::resolve(int index) const
{
    if (index == -1) index = current;
    return index >= 0 && index < count ? index : -1;
}

// Together with chosenEnd this gives a half-open range for the loops of startAll and stopAll. With
// current at 2 and currentOnly set it is 2 to 3; without a valid current camera it is 0 to 0, so
// the loop does nothing.
int QMultiCameraMgr::chosenFirst(bool currentOnly) const
{
    return currentOnly ? std::max(resolve(-1), 0) : 0;
}

int QMultiCameraMgr::chosenEnd(bool currentOnly) const
{
    if (!currentOnly) return count;
    const int c = resolve(-1);
    return c < 0 ? 0 : c + 1;
}

// Fills a temporary table and moves the accepted entries up without gaps. The positions in this
// list are what openCameras takes, so an index from before a new enumeration may name another
// camera.
int QMultiCameraMgr::enumerateCameras(uint32_t interfaceMask)
{
    descriptorCount = 0;
    CameraDescriptor found[MaxDescriptors];
    const uint32_t n = CamHandle::enumerateInto(found, MaxDescriptors, interfaceMask);
    for (uint32_t i = 0; i < n; ++i) {
        const CameraDescriptor& d = found[i];
        if (!acceptedModel(d.modelCode) || cameramodels::addressUnusable(d)) continue;
        descriptors[descriptorCount++] = d;
    }
    return descriptorCount;
}

const CameraDescriptor* QMultiCameraMgr::cameraDescriptor(int index) const
{
    return index >= 0 && index < descriptorCount ? &descriptors[index] : nullptr;
}

// The mark has its effect in openCameras, which then writes the descriptor's name into the camera.
void QMultiCameraMgr::markNameEdited(int descriptorIndex, bool edited)
{
    if (descriptorIndex >= 0 && descriptorIndex < MaxDescriptors)
        nameEditMarks[descriptorIndex] = edited;
}

int QMultiCameraMgr::openCamera(int descriptorIndex)
{
    return openCameras(&descriptorIndex, 1);
}

// Opens a group completely or not at all. The old group is closed first, even when the arguments
// turn out bad, so after an error no camera is open. All indices are checked before the first
// device is created. A count of 0 with a valid pointer gives an empty group and returns 0.
int QMultiCameraMgr::openCameras(const int* descriptorIndices, int n)
{
    closeCameras();
    count = 0;
    // Sixteen cameras at most, each from the list: the tables hold no more.
    if (!descriptorIndices || n < 0 || n > MaxCameras) return ZQ_ERR_ARGUMENT;
    for (int k = 0; k < n; ++k)
        if (descriptorIndices[k] < 0 || descriptorIndices[k] >= descriptorCount)
            return ZQ_ERR_ARGUMENT;

    for (int k = 0; k < n; ++k) {
        const int d = descriptorIndices[k];
        auto* device = new CamDevice;
        const int result = device->open(descriptors[d], 0);
        if (result != 0) {
            // The failed device is not in the table yet, so closeCameras would not find it; it is
            // deleted here, and the ones opened before it are closed there.
            delete device;
            closeCameras();
            return result;
        }
        if (nameEditMarks[d]) device->setCameraName(descriptors[d].nameBytes().constData());
        // cameras and luts run in parallel, and count goes up only when both slots are filled, so
        // a slot below count has both.
        cameras[count] = device;
        luts[count] = new LutSet;
        ++count;
    }
    return 0;
}

// The contexts lie in a member array because the callback gets the pointer long after this
// returns. It reaches the cameras open now, so it has to be called again after each openCameras.
void QMultiCameraMgr::setNotificationCallback(ZqNotifyCallback callback, QObject* receiver)
{
    for (int i = 0; i < count; ++i) {
        notifyContexts[i] = {receiver, cameras[i]};
        cameras[i]->setNotificationCallback(callback, &notifyContexts[i]);
    }
}

// Walks all slots and not just count, and tests each pointer, so it can be called at any time and
// more than once. openCameras, its failure path and the destructor all use it.
void QMultiCameraMgr::closeCameras()
{
    for (int i = 0; i < MaxCameras; ++i) {
        CamDevice* device = cameras[i];
        if (device) {
            if (device->isOpen() && !device->isDetached()) device->close();
            // A detached camera's handle goes with the object; either way no
            // callback of it runs once this returns.
            delete device;
            cameras[i] = nullptr;
        }
        // The contexts are cleared after the camera is deleted, because a callback still running
        // until then reads them.
        notifyContexts[i] = {};
        recordEndContexts[i] = {};
        delete luts[i];
        luts[i] = nullptr;
        hubPort[i] = -1;
    }
    if (hub) {
        if (hub->isOpen()) hub->close();
        delete hub;
        hub = nullptr;
    }
    count = 0;
    current = 0;
    syncMode = 0;
    syncPending = false;
    // Reports already queued for the GUI thread carry the old number and are dropped when they
    // arrive.
    ++generation;
}

// ---- common configuration ------------------------------------------------------------

void QMultiCameraMgr::configureOne(int i, bool reset, int frameRate, uint32_t frames,
                                   uint32_t preTrigger, uint32_t videoMode, uint32_t deflicker)
{
    CamDevice* c = cameras[i];
    // Camera A supplied these values in configureCameras, so only the others need them written.
    if (i > 0) {
        c->setParameter(ZQP_FRAMES, frames);
        c->setParameter(ZQP_PRE_TRIG, preTrigger);
        if (c->hasDeflicker()) c->setParameter(ZQP_DEFLICKER, deflicker);
    }
    // The rate is set before the exposure limit is read, so that the limit belongs to the new
    // rate. An exposure of 5000000 under a limit of 1000000 then becomes 1000000.
    c->setFrameRate(uint32_t(frameRate));

    const uint32_t maximum = c->parameter(ZQP_EXPOSURE_MAX);
    const uint32_t exposure = c->parameter(ZQP_EXPOSURE);
    c->setExposure(std::min(exposure, maximum), maximum);
    c->setParameter(ZQP_AE_MAX_EXP, maximum);

    if (c->hasVideoOutput()) c->setParameter(ZQP_VIDEO_MODE, videoMode);

    // The 64-bit address goes out in two halves: 0x120000000 becomes 1 and 0x20000000.
    const uint64_t start = c->segmentStartAddress();
    c->setParameter(ZQP_STARTADDRHI, uint32_t(start >> 32));
    c->setParameter(ZQP_STARTADDRLO, uint32_t(start));

    uint32_t w = 0, h = 0;
    c->roiSize(w, h);
    uint32_t rx = 0, ry = 0, rw = 0, rh = 0;
    c->aeRoi(rx, ry, rw, rh);
    // The align calls change their arguments in place and work on int, hence the copies from and
    // back to unsigned. The same variables serve the exposure region first and the motion trigger
    // region after it.
    int x = int(rx), y = int(ry), cw = int(rw), ch = int(rh);
    c->alignAERoi(x, y, cw, ch, int(w), int(h));
    c->setAERoi(uint32_t(x), uint32_t(y), uint32_t(cw), uint32_t(ch));
    c->motionTriggerRoi(rx, ry, rw, rh);
    x = int(rx), y = int(ry), cw = int(rw), ch = int(rh);
    c->alignMTRoi(x, y, cw, ch, int(w), int(h));
    c->setMotionTriggerRoi(uint32_t(x), uint32_t(y), uint32_t(cw), uint32_t(ch));

    c->readPixelGain();
    c->setImageFormat8();

    if (LutSet* lut = luts[i]) {
        readLutTableFile(*lut, c->serialNumber());
        // In mode 1 the camera gets the table built here from the user slot, in a higher mode just
        // the mode number again. Mode 0 leaves both the table and the gamma alone.
        const int depth = int(c->maxPixelDepth());
        const uint16_t* table = buildLutTable(*lut, LutSet::kUserSlot, depth, 8);
        const uint32_t mode = c->parameter(ZQP_LUT);
        // The host table holds 4096 entries; a deeper sensor loads the table
        // of its top twelve bits rather than a count that reads past it.
        if (mode == 1)
            c->loadLut(table, uint32_t(lutEntryCount(depth)));
        else if (mode > 1)
            c->setParameter(ZQP_LUT, mode);
        if (mode != 0) c->setGammaNeutral();
    }

    c->refreshSettings();
    c->readWhiteBalanceCalibration();
    c->saveColorMatrix();
    // Without a reset the camera may still hold a recording, which is taken up again once all
    // settings are in place.
    if (!reset) c->restoreMemoryRecording();
}

int QMultiCameraMgr::configureCameras(bool reset, bool erase, bool asMaster, int afterAcqOption,
                                      bool keepRecording)
{
    // Brings the cameras to a common state in one pass. Camera A has to come first, because the
    // frame count, pre-trigger, video mode, deflicker and rate found in its turn are handed to
    // configureOne for the whole group. Returns 1 when there was a camera to configure, 0 for an
    // empty group.
    hubAsMaster = asMaster;
    syncPending = false;
    int configured = 0;
    int rate = 0;
    uint32_t frames = 0, preTrigger = 0, videoMode = 3, deflicker = 0;
    for (int i = 0; i < count; ++i) {
        CamDevice* c = cameras[i];
        uint32_t busy = 0, state = 0;
        c->status(busy, state);
        if (state == 11) {
            // The camera plays back on its own output; a trigger ends that.
            c->trigger();
            QThread::msleep(uint32_t(syncTimings().settleMs));
            // The status is read again so that the next test sees the state after the trigger and
            // not the old 11.
            c->status(busy, state);
        }
        if (state == 3 || state == 4) c->stopRecording();

        c->setupRecording(reset, erase);
        c->saveGamma();
        c->setParameter(ZQP_IMG_ZOOM, c->modelCode() == 39 ? 10 : 20);
        c->setHdmiMode(c->hasVideoOutput() ? 1 : 0);
        c->setParameter(ZQP_REC_MODE, 1);
        c->setParameter(ZQP_TRIGIN_CFG, 2);
        c->setParameter(ZQP_TRIGIN_DEB, 10000000);
        c->setParameter(ZQP_PREV_MODE, 0);
        c->setParameter(ZQP_BINNING, 0);
        c->setSyncIn(0);
        c->setParameter(ZQP_JPEG, 0);
        c->setParameter(ZQP_PROP, 0);
        c->setParameter(ZQP_AE_ENABLE, 0);
        c->setParameter(ZQP_MT_CFG, 0);
        c->setParameter(ZQP_EXP_MODE, 0);
        c->setParameter(ZQP_ROT_ANGLE, 0);
        c->setDatagramSize(-1);
        if (isSdiCapable(c->descriptor()))
            c->setParameter(kSdiAfterAcqParameter, afterAcqOption != 1 ? 1 : 0);
        c->setParameter(ZQP_AE_MIN_EXP, 2000);

        if (i == 0) {
            // Camera A sets the pace of the group.
            frames = c->parameter(ZQP_FRAMES);
            preTrigger = c->parameter(ZQP_PRE_TRIG);
            // When camera A has no video output m stays 3, so the group's rates are multiples of
            // 25.
            uint32_t m = 3, offset = 0;
            if (c->hasVideoOutput()) {
                // Splits the video mode into a rate, 0 to 4, and an offset of 0 or 5 chosen anew
                // from the image height. Mode 7 gives m 2, which is 30 frames per second; with a
                // height of 720 it goes back as 7, with 1080 as 2.
                m = c->parameter(ZQP_VIDEO_MODE) % 5;
                offset = c->parameter(ZQP_ROIHEIGHT) > 720 ? 0 : 5;
                deflicker = c->parameter(ZQP_DEFLICKER);
            }
            static const int kVideoFps[5] = {60, 50, 30, 25, 24};
            const int videoFps = kVideoFps[m];
            // A deflicker setting that is on is chosen again to suit the video rate: 1 for 50, 2
            // for 60, and off for the other rates.
            if (deflicker != 0) {
                deflicker = videoFps == 50 ? 1 : videoFps == 60 ? 2 : 0;
                c->setParameter(ZQP_DEFLICKER, deflicker);
            }
            videoMode = m + offset;
            std::vector<int> list(kFrameRateListCapacity);
            int n = kFrameRateListCapacity;
            buildFrameRateList(list.data(), &n, videoFps, int(deflicker),
                               int(c->maxFrameRate(false)));
            const int present = int(c->frameRate());
            if (n > 0) {
                rate = list[0];
                // Takes the highest listed rate not above the present one, searching from the top:
                // in steps of 25, a present rate of 1010 becomes 1000. If all are higher, the
                // lowest entry stands.
                for (int k = n - 1; k >= 0; --k)
                    if (list[k] <= present) {
                        rate = list[k];
                        break;
                    }
            } else {
                // No multiple of the video rate fits under the camera's
                // limit: the group keeps camera A's own rate.
                rate = present;
            }
        }
        configureOne(i, reset, rate, frames, preTrigger, videoMode, deflicker);
        configured = 1;
    }
    // A single camera has nothing to be synchronised with. Synchronising may record, so when a
    // recording is to be kept it waits until startAll.
    if (count >= 2) {
        if (keepRecording)
            syncPending = true;
        else
            synchronise();
    }
    return configured;
}

// ---- arming and triggering -----------------------------------------------------------------

void QMultiCameraMgr::startAll(ZqRecordEndCallback callback, uint32_t mode, QObject* receiver,
                               bool currentOnly)
{
    if (!currentOnly && syncPending) {
        // The recording kept at open is given up now: the search may record.
        synchronise();
    }
    for (int i = chosenFirst(currentOnly); i < chosenEnd(currentOnly); ++i) {
        CamDevice* c = cameras[i];
        // The context is filled before the recording starts, because the callback may use it from
        // then on. It sits in a member slot and stays valid until closeCameras.
        recordEndContexts[i] = {receiver, c};
        c->startRecording(c->segmentStartAddress(), c->parameter(ZQP_FRAMES),
                          c->parameter(ZQP_PRE_TRIG), callback, mode, &recordEndContexts[i]);
    }
}

void QMultiCameraMgr::stopAll(bool currentOnly)
{
    // All cameras are told to stop before the first is waited for, so that they end close together
    // and their stopping times overlap.
    const int first = chosenFirst(currentOnly), end = chosenEnd(currentOnly);
    for (int i = first; i < end; ++i)
        if (!cameras[i]->isDetached()) cameras[i]->stopRecording();
    for (int i = first; i < end; ++i) {
        if (cameras[i]->isDetached()) continue;
        // The wait is bounded at 100 status reads, after which the next camera is taken even if
        // this one is still busy. busy starts at 1, so a read that fills in nothing does not pass
        // for finished.
        for (int poll = 0; poll < 100; ++poll) {
            uint32_t busy = 1, state = 0;
            cameras[i]->status(busy, state);
            if (busy == 0) break;
        }
    }
}

void QMultiCameraMgr::triggerAll()
{
    for (int i = 0; i < count; ++i)
        cameras[i]->trigger();
}

// State 5 in one camera is enough; the others are then not asked.
bool QMultiCameraMgr::hasRecordedImages()
{
    for (int i = 0; i < count; ++i) {
        uint32_t busy = 0, state = 0;
        cameras[i]->status(busy, state);
        if (state == 5) return true;
    }
    return false;
}

int QMultiCameraMgr::connectedCount() const
{
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (!cameras[i]->isDetached() && !cameras[i]->isDisconnected()) ++n;
    return n;
}

// 2 is the master, 1 a camera running on external sync, 0 one with no part in it. Outside syncMode
// 1 the answer is 0 for all cameras, and index -1 asks about the current one.
int QMultiCameraMgr::syncRole(int index) const
{
    const int i = resolve(index);
    if (syncMode != 1 || i < 0) return 0;
    if (i == masterIndex) return 2;
    return cameras[i]->isExternalSync() ? 1 : 0;
}

// ---- the cameras ---------------------------------------------------------------------------

void QMultiCameraMgr::setCurrentCamera(int index)
{
    // A selection outside the group would send every later "-1" past it.
    if (index >= 0 && index < std::max(count, 1)) current = index;
}

// Null when the group is empty or the index lies outside it, so callers have to test the result.
CamDevice* QMultiCameraMgr::camera(int index) const
{
    const int i = resolve(index);
    return i < 0 ? nullptr : cameras[i];
}

LutSet* QMultiCameraMgr::lutSet(int index) const
{
    const int i = resolve(index);
    return i < 0 ? nullptr : luts[i];
}

CamDevice* QMultiCameraMgr::cameraByAddress(uint32_t ipv4) const
{
    for (int i = 0; i < count; ++i)
        if (cameras[i]->descriptor().ipv4 == ipv4) return cameras[i];
    return nullptr;
}

// Compares addresses only and does not follow the pointer, so the callbacks can ask about a camera
// that may already be deleted.
int QMultiCameraMgr::cameraIndex(const void* device) const
{
    if (!device) return -1;
    for (int i = 0; i < count; ++i)
        if (cameras[i] == device) return i;
    return -1;
}

uint8_t* QMultiCameraMgr::currentDisplayBuffer()
{
    CamDevice* c = camera(-1);
    return c ? c->displayBuffer() : nullptr;
}

void QMultiCameraMgr::currentImageSize(uint32_t& w, uint32_t& h)
{
    // Both sizes are 0 when there is no current camera.
    w = h = 0;
    if (CamDevice* c = camera(-1)) c->imageSize(w, h);
}

void QMultiCameraMgr::refreshCurrentDisplay()
{
    CamDevice* c = camera(-1);
    if (!c) return;
    if (c->usesVideoOutput())
        c->clearDisplayBuffer();
    else
        c->convertToDisplay(true);
}

// ---- parameters ------------------------------------------------------------------------------

void QMultiCameraMgr::setParameterAll(uint32_t id, uint32_t value)
{
    for (int i = 0; i < count; ++i)
        cameras[i]->setParameter(id, value);
}

void QMultiCameraMgr::setParameterCurrent(uint32_t id, uint32_t value)
{
    if (CamDevice* c = camera(-1)) c->setParameter(id, value);
}

void QMultiCameraMgr::setExposureAll(uint32_t exposureNs, uint32_t maximumNs)
{
    // The caller's limit goes to all cameras unchanged, whereas configureOne reads the limit of
    // each camera and clamps the exposure to it.
    for (int i = 0; i < count; ++i)
        cameras[i]->setExposure(exposureNs, maximumNs);
}

void QMultiCameraMgr::setFrameRateAll(uint32_t fps)
{
    for (int i = 0; i < count; ++i)
        cameras[i]->setFrameRate(fps);
}

void QMultiCameraMgr::refreshAllSettings()
{
    for (int i = 0; i < count; ++i)
        cameras[i]->refreshSettings();
}

void QMultiCameraMgr::setLutMode(int index, int mode)
{
    const int i = resolve(index);
    // A negative mode is refused before the cast, which would turn it into a huge unsigned number.
    if (i < 0 || mode < 0) return;
    cameras[i]->uploadLut(*luts[i], uint32_t(mode));
}

// n carries the capacity in and the number of entries out. Without deflicker the list holds the
// multiples of the video rate: 60 with a limit of 200 gives 60, 120, 180. With it, twice the video
// rate is multiplied by chosen factors: 50 with a limit of 1000 gives 100, 200, 300, 400, 600,
// 800, 900, 1000. A null list or a video rate of 0 gives no entries.
void QMultiCameraMgr::buildFrameRateList(int* list, int* n, int videoFps, int deflicker, int maxFps)
{
    const int capacity = n ? *n : 0;
    int written = 0;
    if (list && videoFps > 0) {
        if (deflicker == 0) {
            // The 64-bit counter keeps the last step from overflowing when the limit is near the
            // top of int.
            for (int64_t v = videoFps; v <= maxFps && written < capacity; v += videoFps)
                list[written++] = int(v);
        } else {
            static const int kFactors[] = {1,  2,  3,  4,  6,  8,  9,  10, 12, 14, 15, 16, 18, 20,
                                           21, 22, 24, 26, 27, 28, 30, 32, 33, 34, 36, 38, 40};
            for (int k : kFactors) {
                const int64_t v = int64_t(2) * videoFps * k;
                if (v > maxFps || written >= capacity) break;
                list[written++] = int(v);
            }
        }
    }
    if (n) *n = written;
}

// Needs an ascending list, as buildFrameRateList makes it. In 60, 120, 180 a rate of 130 gives
// index 1. A rate below all entries gives 0, and so does an empty list, so the caller must check n
// before using the index.
int QMultiCameraMgr::frameRateIndex(int fps, const int* list, int n)
{
    for (int k = n - 1; k >= 0; --k)
        if (list[k] <= fps) return k;
    return 0;
}

// ---- SDI output and storage copies -----------------------------------------------------------

bool QMultiCameraMgr::isSdiCapable(const CameraDescriptor& descriptor)
{
    // Both the model and the option bit are required; the same model without the bit does not
    // count.
    return descriptor.modelCode == kSdiModel && (descriptor.optionBits & kSdiOptionBit) != 0;
}

// A playback count of 0 means the camera reports none, and the configured frame count is used in
// its place.
int QMultiCameraMgr::recordedFrames(CamDevice* camera)
{
    const uint32_t frames = camera->playbackFrames();
    return int(frames ? frames : camera->parameter(ZQP_FRAMES));
}

namespace {

// The part of [first, last] that lies in the camera's recording; false when
// none does.
bool rangeWithin(CamDevice* camera, int& first, int& last)
{
    // Narrows the range in place: for 100 recorded frames, -5 to 250 becomes 0 to 99. With no
    // frames last becomes -1 and the result is false, so after true the frame count is above 0 and
    // saveToSdi can divide by it.
    last = std::min(last, QMultiCameraMgr::recordedFrames(camera) - 1);
    first = std::max(first, 0);
    return first <= last;
}

} // namespace

// With n at 0 the whole recording is played and first and last are ignored; with any other n they
// give the range, cut to what each camera holds. When no camera can play, the result is
// ZQ_ERR_UNSUPPORTED.
int QMultiCameraMgr::saveToSdi(int first, int last, int n)
{
    // A camera with no video output (nor playback output) has nothing to
    // play out on: it is left out, and the result is that of the cameras
    // that play: 0 when every one started, else the first one's failure
    // (the one the user is told of; the others may follow from it).
    int result = ZQ_ERR_UNSUPPORTED;
    bool played = false;
    for (int i = 0; i < count; ++i) {
        CamDevice* c = cameras[i];
        const bool sdi = isSdiCapable(c->descriptor());
        if (!sdi && !c->hasVideoOutput() && !c->hasVideoPlaybackOutput()) continue;
        int from = n == 0 ? 0 : first, to = n == 0 ? INT_MAX : last;
        if (!rangeWithin(c, from, to)) continue;
        const uint64_t start = c->segmentStartAddress();
        const uint32_t frames = uint32_t(to - from + 1);
        // The camera plays places of its ring: the recording's oldest frame
        // sits at its first frame index, not at place 0.
        const uint32_t ring = uint32_t(recordedFrames(c));
        const uint32_t offset = c->playbackFirstOffset();
        // With a ring of 1000 frames and the oldest at 900, frames 50 to 250 lie at places 950 to
        // 150, so the first place may be greater than the last. The sum is made in 64 bits so that
        // it cannot wrap before the remainder is taken.
        const uint32_t ringFirst = uint32_t((uint64_t(offset) + uint32_t(from)) % ring);
        const uint32_t ringLast = uint32_t((uint64_t(offset) + uint32_t(to)) % ring);
        const int r = sdi ? c->playBack(kSdiPlayOutMode, start, frames, ringFirst, ringLast)
                          : c->startOutputPlayback(start, frames, ringFirst, ringLast);
        // The first camera that plays replaces the starting value, and later ones count only while
        // the result is still 0: results 0, 5, 7 return 5.
        if (!played || (result == 0 && r != 0)) result = r;
        played = true;
    }
    return result;
}

int QMultiCameraMgr::setSdiPlayback(uint32_t mode, int speed)
{
    int result = 0;
    for (int i = 0; i < count; ++i) {
        CamDevice* c = cameras[i];
        if (!isSdiCapable(c->descriptor())) continue;
        // The speed registers are written before playback starts. A speed of 3 goes out as 768,
        // which is 3 shifted by eight bits; 0 or less clears both registers.
        c->writeRegister(kSdiSpeedEnableRegister, speed > 0 ? 257 : 0);
        c->writeRegister(kSdiSpeedRegister, speed > 0 ? uint32_t(speed) << 8 : 0);
        const uint32_t frames = c->parameter(ZQP_FRAMES);
        // The last frame index is guarded, since 0 - 1 in unsigned arithmetic would give the
        // largest value.
        result = c->playBack(mode, c->segmentStartAddress(), frames, 0, frames ? frames - 1 : 0);
    }
    return result;
}

void QMultiCameraMgr::setSdiPlaybackRange(int first, int last)
{
    for (int i = 0; i < count; ++i) {
        // Fresh copies for each camera, because rangeWithin changes them and a short recording
        // would otherwise cut the range of the cameras after it.
        int from = first, to = last;
        if (isSdiCapable(cameras[i]->descriptor()) && rangeWithin(cameras[i], from, to))
            cameras[i]->setPlaybackRange(from, to);
    }
}

void QMultiCameraMgr::stopSsdCopyAll()
{
    for (int i = 0; i < count; ++i)
        cameras[i]->stopOutputPlayback();
}
