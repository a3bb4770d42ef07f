#pragma once

// Trelvan's only top-level window: it owns the camera manager, the camera
// thread and the mutex between them, the bars, the image view and the
// popups. The work is split by area over several files:
//   MainWindow.cpp          construction, modes, menus, options, keys, close
//   MainWindowCameras.cpp   enumeration, opening, notifications, status line
//   MainWindowPlayback.cpp  live and playback steps, pacing, playback bar
//   MainWindowRecording.cpp arming, trigger, record end, page changes
//   saving/                 download, delete, layout files, stream to disk,
//                           segment thumbnails and their popups

#include "CamThread.h"
#include "CameraCallbackTarget.h"
#include "ConfigDlg.h"
#include "QKXVCameraMgr.h"

#include <QDesktopServices>
#include <QMutex>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVector>
#include <QWidget>

#include <atomic>
#include <functional>

class CamDevice;
class CamLabel;
class LensControl;
class QAEFrame;
class QBottomBar;
class QButtonMenu;
class QImageBase;
class QImageViewWidget;
class QMTFrame;
class QSpeedControl;
class QTopBar;
class QZoomControl;
class StereoWidget;
class AdvancedCfgDlg;
class GammaCfg;
class PixDepthCfg;
class RecordLen;
class QRoiControl;
class QRoiFrame;
struct RecordLenParams;
class SyncInCfg;
class TriggerCfg;
class DailyFldEdit;
class SaveCfgOpt;
class SaveImgOpt;
class StreamProgress;
// Controls: auto exposure, dial, image settings, view and time stamp.
class AutoExpCfg;
class Config3D;
class HistogramDsp;
class ImageCfg;
class LutCfg;
class RadialWidget;
class WhiteBalCfg;

class MainWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxTiles = 16;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void setMode(int mode);
    int mode() const { return uiMode; }
    void closePopups(int keep);
    void closeToolPanels();
    void layoutPanels();
    static int hostMemoryBudget(int choice);
    // The budget rule on a given memory size, so that it can be checked
    // without the machine having that memory.
    static int hostMemoryBudgetFor(int choice, uint64_t physicalMiB);

    void openCameras(int count, int indexA, int indexB, bool reset, bool erase,
                     const QString& layoutPath);
    void setStateText(int state, int value = -1);
    // "Live" while a panel holds the cameras in preview, "Streaming to
    // disk..." or "Waiting for Trigger" while armed, else "Idle".
    void showCameraState();
    static QString stateText(int state);
    void setCaptionPrefix(CamDevice* camera, int depthIndex);
    static QString depthText(bool color, int depthIndex);
    static int batteryIconIndex(int state, int level);
    void runFirstUseConfiguration();
    void clearCameraTiles();
    void onGpsIrigStatus();

    void startLive();
    void showFrame(int index, bool refreshInfo);
    void paceFrames(bool live);
    void refreshImage();
    void showPlaybackInfo(int index);
    void setupPlaybackSlider();
    void showPlaybackSpeed();
    void setupTimeStampOverlay();
    void updateTimeStampFields();

    // Acquisition parameters.
    void showExposure(int value);
    void showFrameRate(int fps);
    void clampExposures();
    void clampFrameRate();
    void commitSettings(bool restart);
    void applyExposureSettings(int id, int value, bool restart);
    void setLiveOnly(bool on);
    static int exposureStepDown(int us);
    static int exposureStepUp(int us, int maximumUs);
    static int frameRateStepDown(int fps);
    static int frameRateStepUp(int fps, int maximum);
    static int syncInCaptionIndex(int value, uint32_t modelCode, bool gpsIrig);
    static QString valueCaption(const QString& caption, const QString& value);
    void resetMotionTrigger();
    void clampRecordLength();
    void createResolutionPanel();
    void applyResolution();
    bool isResolutionEditing() const { return resolutionEditing; }
    QRoiControl* resolutionPanelWidget() const { return roiControl; }
    QRoiFrame* resolutionFrameWidget() const { return roiFrame; }
    void fillRecordLenParams(RecordLenParams& p);
    // The record-length button's caption and value texts.
    static QStringList recordLengthTexts(int target, int frames, int preTrigger, int fps, int broc,
                                         int brocLength, bool streaming, int streamPosition);
    RecordLen* recordLenPanelWidget() const { return recordLenPanel; }
    GammaCfg* gammaPanelWidget() const { return gammaPanel; }
    AdvancedCfgDlg* advancedPanelWidget() const { return advancedPanel; }
    PixDepthCfg* pixelDepthPanelWidget() const { return pixelDepthPanel; }
    static int videoVariant(uint32_t modelCode, bool videoOutput);
    void showPlaybackFrameAgain();
    void commitWithRestart();

    // Controls: auto exposure, dial, image settings, view and time stamp.
    void refreshRadialPanel();
    void refreshShownDial();
    void applyAERegion();
    void refreshHistogram();
    void setHistogramDepth(int index);
    static int histogramBits(int depthIndex);
    static int crosshairLayoutFor(int composerMode);
    // Disables the controls the selected camera has no use for.
    void showControlAvailability();
    // Whether the two open cameras deliver frames one picture can be made of.
    bool abViewPossible();
    AutoExpCfg* autoExposurePanelWidget() const { return autoExposurePanel; }
    QAEFrame* autoExposureFrame() const { return aeFrame; }
    RadialWidget* radialDialWidget() const { return radialDial; }
    WhiteBalCfg* whiteBalancePanelWidget() const { return whiteBalancePanel; }
    LutCfg* lutPanelWidget() const { return lutPanel; }
    ImageCfg* imagePanelWidget() const { return imagePanel; }
    HistogramDsp* histogramWidget() const { return histogramWindow; }
    Config3D* view3DPanelWidget() const { return view3DPanel; }
    StereoWidget* stereoWidget() const { return stereoView; }
    LensControl* lensControlWidget() const { return lensControl; }
    QZoomControl* zoomPopup() const { return zoomControl; }
    QSpeedControl* speedPopup() const { return speedControl; }

    // Read by the camera thread between steps.
    double currentFrameDelay() const { return frameDelay; }

    // For tests and the program's own checks.
    QKXVCameraMgr& manager() { return cameraMgr; }
    CamThread& thread() { return cameraThread; }
    QImageViewWidget* view() const { return imageView; }
    QImageBase* sink() const { return imageSink; }
    bool isRasterView() const { return rasterView; }
    CamLabel* tile(int i) const { return i >= 0 && i < kMaxTiles ? cameraTiles[i] : nullptr; }
    QTopBar* topBarWidget() const { return topBar; }
    TriggerCfg* triggerPanelWidget() const { return triggerPanel; }
    SyncInCfg* syncInPanelWidget() const { return syncInPanel; }
    QMTFrame* motionFrame() const { return mtFrame; }
    QBottomBar* bottomBarWidget() const { return bottomBar; }
    bool isLiveActive() const { return liveActive; }
    int currentFrameIndex() const { return frameIndex; }
    // What the status line shows now.
    QString statusHtml() const;

signals:
    void notification(void* camera, int code, int ipv4);
    void recordEnd(void* camera);
    void testMT();
    void editIP(int index);
    void batteryStatus();
    void ssdProgress(uint done, uint total);
    void aeProgress(int luma, int exposure);
    void calProgress(uint done, uint total);
    void streamProgress(uint frames, uint hostFree, uint cameraFree, uint status);
    void brocStatus(int section, int sections);
    void gpsirigStatus();
    void streamingStatus(int first, int second);

public slots:
    // Shell
    void OnTopCfgClick(int id);
    void OnBottomCfgClick(int id);
    void OnSystemBarClick(int id);
    void EditSystem();
    void GeneralOptionsApp();
    void EditTimeStamp();
    void AboutBox();
    void LaunchSK();
    void LaunchManual();
    void ShowMainWindow();

    // Cameras
    void EnumerateCameras();
    void OpenCamera();
    void InfoCamera();
    void EditIPAddress(int index);
    void Notification(void* camera, int code, int ipv4);
    void AttachCameras();
    void StopRestartCamera();
    void ResetCamera();
    void EnableButtons(bool enable, bool colorCamera);
    void RefreshBatteryStatus();
    void SelectViewA();
    void SelectViewB();
    void RestoreABViewMode();
    void CalDownloadAbort();
    void RefreshCalProgress(uint done, uint total);

    // Acquisition parameters
    void EditExposure();
    void EditExposureDown();
    void EditExposureUp();
    void EditExposureLowLight();
    void EditFps();
    void EditFpsDown();
    void EditFpsUp();
    void SelectExpMode(int mode);
    void InitParameterLabels();

    // Trigger and sync
    void EditTriggerIn();
    void SelectTriggerIn(int source);
    void ApplyTriggerMT(int mode, int level);
    void ResetMTFrame();
    void CenterMTFrame();
    void RefreshMotionTrigger();
    void TestMotionTriggerCondition();
    void RestoreTriggerIn();
    void EditSyncIn();
    void SelectSyncIn(int mode, int invert);
    void DetectSyncIn(int invert);
    void RestoreSyncIn(int index);

    // Resolution
    void EditResolution();
    void SelectResolution(int nIdx);
    void CenterResolution();
    void ResetResolution();
    void ComputeMaxFrameRate(int nW, int nH);

    // Image settings
    void EditGamma();
    void SelectGamma(int nG1, int nG2, int nL1, int nL2);
    void RestoreGamma();
    void EditAdvanced();
    void SelectAdvancedCfg(int a, int b, int c, int d, int e);
    void RestoreAdvancedCfg();
    void EditPixelDepth();
    void SelectPixelDepth(int index);
    void SelectHDMI(int mode, int overlay);
    void SelectVideoOutput(int value);
    void RestorePixelDepth();
    void ShowLensControl();
    void SetFocusPosition(int value);
    void SetIrisPosition(int value);
    void SetZoomPosition(int value);

    // Record length
    void EditRecordLen();
    void SetRecordLen(int frames, int preTrigger);
    void SetRecordLenText(int target, int frames, int preTrigger, int fps, int broc,
                          int brocLength, bool streaming, int streamPosition);
    void RestoreRecordLen(void* record);

    // Live and playback
    bool Preview();
    bool NextFrame();
    bool PreviousFrame();
    void UpdateImage();
    void OnPlaybackBarClick(int id);
    void OnPlaybackFirstFrame();
    void OnPlaybackLastFrame();
    void OnPlaybackPreviousFrame();
    void OnPlaybackNextFrame();
    void OnPlaybackStop();
    void OnPlaybackForward();
    void OnPlaybackRewind();
    void SliderMoving(int value);
    void EditSpeed();
    void EditZoom();
    void SelectZoom(int percent);
    void onPlaybackSpeedIndex(int index);

    // Recording
    void TriggerRecording();
    void EndRecording(void* camera);
    void GotoRight();
    void GotoLeft();
    void RefreshSSDProgress(uint done, uint total);

    // Controls: auto exposure, dial, image settings, view and time stamp.
    void EditExposureAuto();
    void ConfigureAE(int reference, int speed, int minimumUs, int maximumUs);
    void ApplyAE();
    void RestoreAE();
    void UpdateAEValues(int level, int exposure);
    void CorrectRowTime();
    void ToggleOptimization();
    void ShowRadialControls();
    void SetDonutParameters(int kind, int a, int b, int c);
    void EditWhiteBalance();
    void CalculateWhiteBalance(QPoint point);
    void SelectWhiteBalance(int red, int green, int blue);
    void SelectColorTemp(int position);
    void ResetWhiteBalance();
    void RestoreWhiteBalance();
    void SelectPaintParameter(int index, int value);
    void EditLookupTable();
    void SelectLookupTable(int index);
    void RestoreLookupTable();
    void EditImageParameters();
    void SelectImgParameter(int row, int value);
    void SelectFlipRotate(int flip, int rotation);
    void RestoreImageParameters();
    void EditHistogram();
    void OnSelectHistogram(int type);
    void EditViewAB();
    void SelectABViewMode(int mode);
    void ToggleStereoWidget();
    void SetZeroPosition();

    // ---- saving: download and delete, layout files, stream to disk, segments
    // (saving/MainWindowDownload.cpp, MainWindowLayout.cpp, MainWindowStream.cpp,
    // MainWindowSegments.cpp)
public slots:
    void ImgsDownload(int format);
    void ImgsDownloadAll(int format);
    void ImgsDownloadAbort();
    void ImgsDownloadCheck();
    void ImgsDeleteLatestSegment();
    void ImgsDeleteAll();
    // kind 1: the stream folder given (the one a stream saved).
    void OpenRawFile(int kind, const QString& streamFolder = QString());
    void ToggleSaveImageOptions();
    void ToggleDailyFldEdit();
    void SaveCameraConfiguration();
    void ConfigurationSave();
    void EnumerateCameraConfigurations();
    void SelectConfigurationFile(int index);
    void EraseCameraConfigurations();
    void StartDragAcquisition(int index, int x, int y);

public:
    bool runDownload(int format, bool allFrames, bool allSegments);
    int confirmEraseMemory(int messageId);
    void closeDailyFolderEdit();
    void closeSaveImageOptions();
    void startStreamToDisk();
    void finishStreamToDisk(int result);
    void showSegment(int index, bool onlyWhenChanged);
    void fillSegmentThumbnails(int count);
    void updateSegmentThumbnail();
    void showStorageInfo();
    void loadSegmentFromSsd();
    // Sarnik beside this program, and the arguments that open a folder in it.
    static QString sarnikProgram();
    SaveImgOpt* saveImageOptionsPopup() const { return saveImageOptions; }
    DailyFldEdit* dailyFolderPopup() const { return dailyFolderEdit; }
    SaveCfgOpt* saveLayoutPopupWidget() const { return saveLayoutPopup; }
    QButtonMenu* layoutMenuWidget() const { return layoutMenu; }
    StreamProgress* streamProgressPanel() const { return streamPanel; }
    bool isDownloadRunning() const { return downloadRunning; }
    bool isStreamingToDisk() const { return streamingToDisk; }
    bool isStreamToDiskMode() const { return streamToDiskMode; }
    void setStreamToDiskMode(bool on) { streamToDiskMode = on; }
    // What the last OpenRawFile started (program and arguments), for checks.
    QStringList lastSarnikCommand() const { return sarnikCommand; }
    // Tests run the viewer start without starting a process.
    void setSarnikStartEnabled(bool on) { sarnikStartEnabled = on; }
    // The manual "Manual..." opens for a language's file name, in the docs
    // folder beside the program, empty when none is installed; and what
    // opens it (the desktop's viewer).
    static QString manualPath(const QString& programFolder, const QString& manualFile);
    std::function<bool(const QUrl&)> manualOpener = [](const QUrl& url) {
        return QDesktopServices::openUrl(url);
    };

private:
    void onStreamProgress(uint frames, uint computerMemory, uint zqMemory, uint status);
    void onStreamingStatus(int overflow, int zqMemory);
    void stopStreamAfterRecording();
    void setupSaving();
    void closeSavingPopups();
    bool downloadCameraFrames(int format, int camera, int start, int stop, int count, int number,
                              bool& aborted);
    void endDownloadProgress();
    bool outputPlayback = false;
    int outputStart = 0;
    int outputFailures = 0;
    SaveImgOpt* saveImageOptions = nullptr;
    DailyFldEdit* dailyFolderEdit = nullptr;
    SaveCfgOpt* saveLayoutPopup = nullptr;
    QButtonMenu* layoutMenu = nullptr;
    QVector<QString> layoutPaths;
    StreamProgress* streamPanel = nullptr;
    QStringList sarnikCommand;
    bool sarnikStartEnabled = true;
    // ---- end of saving

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Puts the image widget into the view where the constructor left it
    // out (the OpenGL view before the first camera opens); once only.
    void attachImageSink();
    void togglePlayback(bool forward);
    void onSystemMenu(int index);
    void applyNewFrameRate(int fps);
    void applyNewExposure(int exposureUs, int maximumUs);
    void onPreTrigStatus(int ready);
    void onBrocStatus(int section, int sections);
    void clearPacing();
    void stopThread();
    bool camerasOpen() const { return cameraMgr.cameraCount() > 0; }
    bool armedExitQuestion(int& answer);
    void closeAllCameras(bool stop);

    // Every camera writes under it: a setting the camera refuses, whichever
    // path wrote it, is reported on the status line (declared before the
    // manager, whose cameras point at it).
    ParameterWriteGuard writeGuard;
    QKXVCameraMgr cameraMgr;
    // The SDK's callbacks reach the window through this object; its signals
    // are forwarded to the window's own.
    CameraCallbackTarget callbackTarget;
    bool liveActive = false;
    QString captionPrefix;
    // Written by playback steps on the camera thread, read on the GUI thread.
    std::atomic<int> frameIndex{0};
    bool downloadAbort = false;
    bool liveOnly = false;
    bool resolutionEditing = false;
    bool motionTriggerEdit = false;
    bool downloadRunning = false;
    QTimer downloadCheckTimer;
    QTopBar* topBar = nullptr;
    QImageViewWidget* imageView = nullptr;
    QImageBase* imageSink = nullptr;
    QBottomBar* bottomBar = nullptr;
    CamLabel* cameraTiles[kMaxTiles] = {};
    int tileCount = 0;
    QPointer<QButtonMenu> systemMenu;
    LensControl* lensControl = nullptr;
    int dragKind = 0;
    QPoint dragStart;
    CamThread cameraThread;
    QMutex cameraMutex;
    QZoomControl* zoomControl = nullptr;
    QSpeedControl* speedControl = nullptr;
    QAEFrame* aeFrame = nullptr;
    QMTFrame* mtFrame = nullptr;
    StereoWidget* stereoView = nullptr;
    TriggerCfg* triggerPanel = nullptr;
    SyncInCfg* syncInPanel = nullptr;
    RecordLen* recordLenPanel = nullptr;
    GammaCfg* gammaPanel = nullptr;
    AdvancedCfgDlg* advancedPanel = nullptr;
    PixDepthCfg* pixelDepthPanel = nullptr;
    QRoiControl* roiControl = nullptr;
    QRoiFrame* roiFrame = nullptr;
    int resolutionCamera = -1;
    int savedFrameRate = 0;
    bool streamToDiskMode = false;
    int uiMode = 0;
    int batteryIcon = -1;
    bool radialWasOpen = false;
    bool streamingToDisk = false;
    // How the stream ended that wrote the recording whose end is still to
    // come (22 to 24), 0 when no stream reported on it.
    uint streamEndStatus = 0;
    bool rasterView = true;

    // Live and playback machinery
    int recordEndCount = 0;
    int statusTick = 0;
    bool ssdSaving = false;
    bool sliderBusy = false;
    bool ssdLoadPending = false;
    std::atomic<double> frameDelay{0.0};
    std::atomic<double> measuredFps{0.0};
    // What a playback step needs from the bars, copied on the GUI thread so
    // that the camera thread never reads a widget.
    std::atomic<int> playStart{0};
    std::atomic<int> playStop{0};
    std::atomic<bool> playLoop{false};
    std::atomic<int> playStep{1};
    std::atomic<int> playFps{30};
    void takePlaybackControls();
    void readAndPrepare(int index);
    double paceSamples[6] = {};
    double lastFrameTime = 0.0;
    int paceCount = 0;

    // The state the status line stands for; a refusal shown over it keeps
    // the line for refusalHold, then the state (the latest one) returns.
    QString lastStatusHtml;
    QTimer refusalHold;
    // The last arming of the cameras failed (startLive).
    bool armFailed = false;
    void showStatusHtml(const QString& html);
    bool sdkStarted = false;

    // Controls: auto exposure, dial, image settings, view and time stamp.
    void placePanel(QWidget* panel);
    void showStillImage();
    void handOverComposedImage();
    void showCameraView(int index);
    void showSteppedFrameInfo();
    void refreshFrameOverlays();
    void applyStreamDepth(bool streaming);
    void placeStreamPanel();
    void showStreamStyle();
    void refuseStreamToDisk(const QString& volume);
    static QString volumeWithoutRoom(const QStringList& volumes, uint64_t frameBytes);
    void resumeStreamToDisk();
    bool checkedRefresh(bool all);
    void reportWriteFailure();
    void applyLutNow(int index);
    AutoExpCfg* autoExposurePanel = nullptr;
    RadialWidget* radialDial = nullptr;
    WhiteBalCfg* whiteBalancePanel = nullptr;
    LutCfg* lutPanel = nullptr;
    ImageCfg* imagePanel = nullptr;
    HistogramDsp* histogramWindow = nullptr;
    Config3D* view3DPanel = nullptr;
    bool lutBusy = false;
    int lutPending = -1;
    // Set on the camera thread when a row-time correction is posted, so that
    // the steps until it ran do not post another.
    std::atomic<bool> rowTimePending{false};
    // Whether live steps refresh the histogram; the step may not ask the
    // window itself.
    std::atomic<bool> histogramShown{false};
};
