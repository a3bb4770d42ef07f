#pragma once

// Dovrel's camera manager: up to 16 open cameras configured, armed, triggered
// and synchronised as one group (a master camera or the timing hub), with
// the SDI output of SDI-capable cameras and single parameter changes.

#include "CamDevice.h"
#include "CameraDescriptor.h"
#include "TimingHub.h"

#include <QObject>

#include <atomic>
#include <cstdint>

class LutSet;
class QMultiCameraMgr;

// Where the SDK callbacks of the open cameras report: they run on SDK
// threads, so they only copy their arguments and post them here; the
// signals are emitted on the thread that owns this object (the GUI thread),
// and only for cameras of the group that is still open, so a slot never
// gets a camera the manager has already deleted.
class DVCameraEvents : public QObject
{
    Q_OBJECT
public:
    explicit DVCameraEvents(QMultiCameraMgr* manager);

    // The SDK callbacks; their context is a CallbackContext whose receiver
    // is a DVCameraEvents.
    static void recordEndCallback(void* context);
    static int sdkNotificationCallback(void* context, const char* text);

signals:
    void recordEnd(void* camera);
    void notification(void* camera, int code, int address);

private:
    QMultiCameraMgr* m_manager;
};

class QMultiCameraMgr
{
public:
    static constexpr int MaxCameras = 16;
    static constexpr int MaxDescriptors = 32;
    static constexpr uint32_t DovrelInterfaceMask = 0x80;

    // Pauses of the synchronisation searches; tests install shorter ones.
    struct SyncTimings
    {
        int masterTestMs = 1000;
        int portSearchMs = 1000;
        int settleMs = 200;
    };
    static void setSyncTimings(const SyncTimings& timings);
    static SyncTimings syncTimings();

    QMultiCameraMgr();
    ~QMultiCameraMgr();
    Q_DISABLE_COPY(QMultiCameraMgr)

    // The receiver to hand to startAll and setNotificationCallback together
    // with DVCameraEvents' callbacks.
    DVCameraEvents* events() { return &m_events; }

    // ---- enumeration and opening ---------------------------------------------
    int enumerateCameras(uint32_t interfaceMask);
    const CameraDescriptor* cameraDescriptor(int index) const;
    // The information dialog writes a new name or address into it.
    CameraDescriptor* editableDescriptor(int index)
    {
        return const_cast<CameraDescriptor*>(cameraDescriptor(index));
    }
    int descriptorCountValue() const { return descriptorCount; }
    void markNameEdited(int descriptorIndex, bool edited);
    int openCamera(int descriptorIndex);
    int openCameras(const int* descriptorIndices, int n);
    void setNotificationCallback(ZqNotifyCallback callback, QObject* receiver);
    void closeCameras();

    // ---- configuration, arming, trigger --------------------------------------
    // keepRecording: the cameras hold a recording the user returns to. The
    // synchronisation search records into camera memory, so a group that
    // keeps its recording is synchronised only when it is next armed as a
    // whole (startAll of every camera).
    int configureCameras(bool reset, bool erase, bool hubAsMaster, int afterAcqOption,
                         bool keepRecording = false);
    bool isSynchronisationPending() const { return syncPending; }
    void startAll(ZqRecordEndCallback callback, uint32_t mode, QObject* receiver, bool currentOnly);
    void stopAll(bool currentOnly);
    void triggerAll();
    bool hasRecordedImages();
    int connectedCount() const;
    int syncRole(int index) const;

    // ---- the cameras -----------------------------------------------------------
    void setCurrentCamera(int index);
    int currentCamera() const { return current; }
    CamDevice* camera(int index) const;
    LutSet* lutSet(int index) const;
    int cameraCount() const { return count; }
    CamDevice* cameraByAddress(uint32_t ipv4) const;
    // Index of an open camera, -1 for anything else (also a closed one).
    int cameraIndex(const void* camera) const;
    // Counts every close; a queued report taken under another value is stale.
    uint32_t openGeneration() const { return generation.load(); }
    uint8_t* currentDisplayBuffer();
    void currentImageSize(uint32_t& w, uint32_t& h);
    void refreshCurrentDisplay();

    // ---- parameters --------------------------------------------------------------
    void setParameterAll(uint32_t id, uint32_t value);
    void setParameterCurrent(uint32_t id, uint32_t value);
    void setExposureAll(uint32_t exposureNs, uint32_t maximumNs);
    void setFrameRateAll(uint32_t fps);
    void refreshAllSettings();
    void setLutMode(int index, int mode);
    static void buildFrameRateList(int* list, int* n, int videoFps, int deflicker, int maxFps);
    static int frameRateIndex(int fps, const int* list, int n);

    // ---- SDI output and storage copies ---------------------------------------------
    int saveToSdi(int first, int last, int n);
    int setSdiPlayback(uint32_t mode, int speed);
    void setSdiPlaybackRange(int first, int last);
    void stopSsdCopyAll();
    static bool isSdiCapable(const CameraDescriptor& descriptor);
    // The frames a camera holds of its recording (its record length until it
    // has recorded). Cameras of different memory hold different lengths of
    // the same record time, so a range of one camera may pass another's end.
    static int recordedFrames(CamDevice* camera);

    // ---- synchronisation and the timing hub -------------------------------------------
    bool findSyncMaster();
    bool testSyncMaster(int candidate, int waitMs);
    void setSyncMode(int mode);
    int attachHub(const HubDescriptor& descriptor, bool asMaster);
    void mapHubPorts();
    void setHubPortTiming(CamDevice* camera, uint32_t periodNs, uint32_t widthNs);
    void setHubPhase(CamDevice* camera, uint32_t degrees);
    int hubPhase(CamDevice* camera);
    static void detectHubTask(QMultiCameraMgr* manager);

    int syncModeValue() const { return syncMode; }
    int masterIndexValue() const { return masterIndex; }
    int hubPortOf(int index) const;
    bool isHubDetected() const { return hubDetected; }
    bool isHubAsMaster() const { return hubAsMaster; }
    const HubDescriptor& detectedHub() const { return hubDescriptor; }
    TimingHub* attachedHub() const { return hub; }

private:
    // Index for an operation's camera argument: -1 means the current one;
    // -1 again when that is no open camera.
    int resolve(int index) const;
    int chosenFirst(bool currentOnly) const;
    int chosenEnd(bool currentOnly) const;
    // Steps of the common configuration from camera A's values on.
    void configureOne(int i, bool reset, int frameRate, uint32_t frames, uint32_t preTrigger,
                      uint32_t videoMode, uint32_t deflicker);
    void synchronise();
    // The hub port entry 1 with camera's port changed by change, written as
    // entries 1 and 2 and sent; nothing without a found port.
    template <typename Change> void changeHubPort(CamDevice* camera, Change change);

    CamDevice* cameras[MaxCameras] = {};
    LutSet* luts[MaxCameras] = {};
    int count = 0;
    int current = 0;
    TimingHub* hub = nullptr;
    HubDescriptor hubDescriptor;
    std::atomic<bool> hubDetected{false};
    bool hubAsMaster = false;
    CallbackContext notifyContexts[MaxCameras];
    CallbackContext recordEndContexts[MaxCameras];
    CameraDescriptor descriptors[MaxDescriptors];
    int descriptorCount = 0;
    int syncMode = 0;
    bool syncPending = false;
    int masterIndex = 0;
    int hubPort[MaxCameras];
    bool nameEditMarks[MaxDescriptors] = {};

    std::atomic<uint32_t> generation{0};
    DVCameraEvents m_events;
};
