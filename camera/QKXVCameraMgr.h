#pragma once

// The one object through which Trelvan's main window reaches its cameras:
// enumeration, opening one camera or a pair, configuration, the fan-out of
// camera operations, recording, trigger, sync, stream to disk and layout files.

#include "CamDevice.h"
#include "CamHandle.h"
#include "CameraDescriptor.h"
#include "StereoComposer.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>

class LutSet;

class QKXVCameraMgr : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxCameras = 32;
    static constexpr int kMaxDescriptors = 256;
    static constexpr int kRawFileBytes = 8192;

    explicit QKXVCameraMgr(QObject* parent = nullptr);
    ~QKXVCameraMgr() override;
    Q_DISABLE_COPY(QKXVCameraMgr)

    // ---- enumeration and descriptors ------------------------------------
    int enumerateCameras(uint32_t interfaceMask, int sortFlag);
    int descriptorCount() const { return m_descriptorCount; }
    CameraDescriptor* descriptor(int index);
    void setDescriptorFlag(int index, uint8_t value);
    // The interface mask for the "Settings/CameraFilter" bits.
    static uint32_t interfaceMaskForFilter(int filter);
    // The enumeration's keep-or-drop test on one descriptor: the filter
    // every program shares (cameramodels::isSupported).
    static bool isSupported(const CameraDescriptor& d);
    // The enumeration's order: names as unsigned bytes, a shorter prefix first.
    static bool nameLess(const CameraDescriptor& a, const CameraDescriptor& b);

    // ---- opening, configuring, closing ----------------------------------
    // Every camera opened from now on (and every one open) writes under this
    // guard (null: none).
    void setWriteGuard(ParameterWriteGuard* guard);
    int openCamera(uint32_t indexA);
    int openCameraPair(uint32_t indexA, uint32_t indexB);
    int openCameras(const uint32_t* list, int n);
    int configureCameras(bool readSettings, bool eraseStorage, bool useSegments,
                         uint32_t datagramSize, uint32_t networkPerformance, uint32_t fit,
                         uint32_t viewWidth, uint32_t viewHeight, const QString& layoutPath);
    // The last configuration's layout file held a settings block that the
    // SDK refused: no part of the layout was applied.
    bool layoutRefused() const { return m_layoutRefused; }
    void closeCameras();
    void saveCameraState();
    void resetCameras();
    // Commits every camera's settings; the first non-zero result, else 0.
    int refreshSettings();

    // ---- access ---------------------------------------------------------
    CamDevice* camera(int index = -1) const;
    LutSet* lutSet(int index = -1) const;
    // Selects and uploads table lutIndex (0-11) on one camera (-1: the
    // selected one); a camera that is not open is left alone (result 0).
    int setLut(uint32_t lutIndex, int cameraIndex);
    int cameraCount() const { return m_cameraCount; }
    int connectedCount() const;
    void setSelection(int selection) { m_selection = selection; }
    int selection() const { return m_selection; }
    bool isBothSelected() const { return m_selection == 2; }
    void saveSelection() { m_savedSelection = m_selection == 2 ? 0 : m_selection; }
    void restoreSelection() { m_selection = m_savedSelection; }
    int composerMode() const { return m_composer.mode(); }
    void setComposerMode(int mode) { m_composer.setMode(mode); }
    StereoComposer& composer() { return m_composer; }
    const StereoComposer& composer() const { return m_composer; }
    uint8_t* displayBuffer();
    void displaySize(uint32_t& w, uint32_t& h);
    void displayFrame(bool rasterView);
    int syncMode() const { return m_syncMode; }
    int invertMasterSyncOut() const { return m_invertMasterSyncOut; }
    uint32_t currentFrameRate() const { return m_frameRate; }
    uint32_t previousFrameRate() const { return m_previousFrameRate; }

    // ---- queries over all open cameras ----------------------------------
    int segmentCount() const;
    uint32_t maxPixelDepth() const;
    bool anyMemoryFull(bool exact) const;
    bool allFirstUseConfigured() const;
    bool allHaveVideoPlaybackOutput() const;
    bool needsRestart(bool extended) const;
    CamDevice* cameraByIp(uint32_t ipv4) const;
    bool frameRateCrossesSsdRate() const;

    // ---- fan-out to every open camera -----------------------------------
    void registerRecordings(bool allBanks);
    void selectSegment(uint32_t index);
    void preparePlayback(bool afterRecording);
    void eraseAllSegments();
    bool playFromSsd();
    void setDatagramSize(uint32_t size);
    void selectStorage(uint32_t where);
    void setVideoMode(uint32_t mode, uint32_t overlay);
    void setHdRoi(uint32_t value);
    void setParameterAll(uint32_t id, uint32_t value);
    void adjustRoi(uint32_t& x, uint32_t& y, uint32_t& w, uint32_t& h, int flag = 0);
    void setFrameRate(uint32_t fps);
    void setHdmiMode(uint32_t mode);
    void applyParameterAll(uint32_t id, uint32_t value);
    void setImageZoom(uint32_t fit, uint32_t w, uint32_t h);
    void setTrace(const QString& path, uint32_t level);

    // ---- fan-out to the selection ---------------------------------------
    void setParameter(uint32_t id, uint32_t value);
    void setExposure(uint32_t exposureNs, uint32_t maxExposureNs);
    uint32_t applyParameter(uint32_t id, uint32_t value);

    // ---- save folders for a download ------------------------------------
    bool makeSaveFolders(const QString& root, const QString& name, bool daily, bool sharedFolder);
    void finishDownload(bool wroteSet);
    void discardRawDownload(int cameras);

    // ---- recording, trigger, sync (QKXVCameraMgrRecording.cpp) ----------
    void startRecording(ZqRecordEndCallback callback, uint32_t mode, QObject* receiver);
    void stopAll();
    int softwareTrigger();
    void setSyncMode(int syncMode, int invertMasterSyncOut);
    int detectMasterSlave(uint32_t which);
    int checkMasterSlave(int masterMode);
    bool synchronizedGrab(uint32_t master, uint32_t slave, uint32_t timeoutMs, bool readAfter);
    int grabImage(bool still, uint32_t timeoutMs);
    void readFrame(uint32_t playbackIndex);
    void setNotificationCallback(ZqNotifyCallback callback, QObject* receiver);
    bool startStreamToDisk(ZqStreamProgressCallback callback, uint32_t option,
                           const QStringList& volumes, const QString& folderName,
                           QObject* receiver);
    void stopStreamToDisk(bool removeFolders);
    QString downloadRoot() const { return m_downloadRoot; }
    // The stream's folder on each volume, in the order of the volumes.
    const QStringList& createdFolders() const { return m_createdFolders; }
    // folder (relative, or starting with "/") inside volume.
    static QString folderOnVolume(const QString& volume, const QString& folder);
    void loadRawFileXml();
    void writeRawHeader();
    bool isPreTriggerPending() const { return m_preTriggerTimer.isActive(); }
    int preTriggerInterval() const { return m_preTriggerTimer.interval(); }

    // ---- camera layout files (QKXVCameraMgrLayout.cpp) ------------------
    bool saveLayout(const QString& path);
    int loadLayout(const QString& path, CameraDescriptor* descriptors, uint8_t* settings, int max);
    int layoutFileCameras(const QString& path, CameraDescriptor* descriptors, int max);
    int matchingLayoutFiles(const QString& folder, QStringList& names);
    void eraseLayoutFiles(const QString& folder);

signals:
    void preTrigStatus(int ready);

private:
    void onPreTriggerTimeout();
    // Reads a layout file and puts its settings blocks on the open cameras,
    // all or none; the count of cameras it held, 0 when nothing was applied.
    int applyLayout(const QString& path, CameraDescriptor* descriptors, uint8_t* settings);
    // The composer takes camera A's image size and depth.
    void setComposerFormat();
    // The selection's cameras: A, B or every open camera.
    template <typename F> void forSelection(F f)
    {
        if (m_selection == 2) {
            forEach(f);
            return;
        }
        // A selection that names a camera that is not open reaches nothing.
        const int index = m_selection == 1 ? 1 : m_selection == 0 ? 0 : -2;
        if (index >= 0 && index < m_cameraCount && m_cameras[index]) f(*m_cameras[index]);
    }
    template <typename F> void forEach(F f) const
    {
        for (int i = 0; i < m_cameraCount; ++i)
            if (m_cameras[i]) f(*m_cameras[i]);
    }

    StereoComposer m_composer;
    CamDevice* m_cameras[kMaxCameras] = {};
    LutSet* m_luts[kMaxCameras] = {};
    int m_cameraCount = 0;
    int m_selection = 0;
    int m_savedSelection = 0;
    uint32_t m_frameRate = 0;
    uint32_t m_previousFrameRate = 0;
    CallbackContext m_notifyContexts[kMaxCameras];
    CallbackContext m_recordEndContexts[kMaxCameras];
    CallbackContext m_streamContexts[kMaxCameras];
    CameraDescriptor m_descriptors[kMaxDescriptors];
    uint8_t m_nameEdited[kMaxCameras] = {};
    int m_descriptorCount = 0;
    int m_syncMode = 0;
    int m_invertMasterSyncOut = 0;
    bool m_layoutRefused = false;
    ParameterWriteGuard* m_writeGuard = nullptr;
    char m_rawFileCopy[kRawFileBytes] = {};
    int m_rawFileCopyLength = 0;
    bool m_rawSetPending = false; // camera A's description read, the set not yet written
    QString m_downloadRoot;
    QStringList m_createdFolders;
    QStringList m_foldersMadeHere; // the ones that did not exist before
    QTimer m_preTriggerTimer;
};

// rawfile.xml beside a saved camera's file stem: path's last component (the
// stem) becomes "rawfile.xml" in the caller's string; up to capacity bytes
// are read. The byte count, 0 when the file cannot be read.
int readRawFileBytes(QString& path, char* buffer, int capacity);
// Rewrites path as the header bytes, the body bytes and our UserData element
// with the 3D view mode. False when the file could not be written.
bool writeRawFileHeader(const QString& path, const char* header, int headerLength, const char* body,
                        int bodyLength, int viewMode);
