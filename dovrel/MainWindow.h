#pragma once

// Dovrel's only window: the list of enumerated cameras as tiles, or the view
// of the current camera with its configuration or playback controls.

#include "QMultiCameraMgr.h"

#include <QMutex>
#include <QTimer>
#include <QWidget>

#include <functional>

class QDialog;
class QLabel;
class QPushButton;
class QScrollArea;
class QImageViewWidget;
class QImageWidget;
class QPlaybackSlider;
class QPlaybackBar;
class QCaptionToolbar;
class QBtnToolbar;
class QSelToolbar;
class QConfigSelToolbar;
class QSaveBtnToolbar;
class LineWidget;
class QConfigToolbar;
class QRoiFrame;
class VSCInterface;
class CVInterface;
class DeviceDlg;
class VideoCaptureDlg;
class CaptureFrameHandOver;
struct captured_frame;
class VSCPanelController;
namespace dovrel {
class CamLabel;
}

class MainWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxTiles = QMultiCameraMgr::MaxDescriptors;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Tests answer the window's messages here instead of racing a modal box;
    // the answerer gets the text and the flags and returns the button code.
    using MessageAnswerer = std::function<int(const QString& text, int flags)>;
    static void setMessageAnswerer(MessageAnswerer answerer);

    // Without an answerer the box runs through runDialog.
    int showMessage(QWidget* parent, const QString& text, int flags);
    // Text broken at spaces into lines no wider than width in font.
    static QString wrapText(const QString& text, const QFont& font, int width);
    void setStatusText(const QString& text, int number = -1);
    // A state's text: shown, or, while a refusal just reported stays
    // readable, shown after it.
    void showStateText(int textIndex);
    static QString statusText(int index);
    static int stateTextIndex(int state);

    void relayout(int viewMode);
    void refreshEnableStates();
    void refreshTitle();
    void refreshPages();
    void selectCamera(bool next);
    // Shows the manager's current camera: title, pages and an empty view of
    // its size with the marker line placed at the next frame.
    void viewCurrentCamera();

    // Commits changed camera settings, re-arming armed cameras when asked.
    void applyCameraSettings(bool restartIfArmed, bool currentOnly);

    // Recording and playback from camera memory.
    void rearmCameras(bool currentOnly);
    void startPlayback(bool forward);
    void stopPlayback(bool resetPosition);
    void showCurrentFrame();
    void syncSliderPosition();
    QString cameraInfoText();
    QString markerTimeText(bool markers);

    // What the window shows; read by tests and the controller links.
    QMultiCameraMgr& cameraManager() { return m_cameras; }
    int viewMode() const { return m_viewMode; }
    int tab() const { return m_tab; }
    int cameraState() const { return m_state; }
    bool isArmed() const { return m_armed; }
    int currentFrame() const { return m_currentFrame; }
    int startMarker() const { return m_startMarker; }
    int stopMarker() const { return m_stopMarker; }
    int playDirection() const { return m_playDirection; }
    int recordEndCount() const { return m_recordEndCount; }
    int tileCount() const;
    dovrel::CamLabel* tile(int index) const;
    QString statusLabelText() const;
    QString titleText() const;
    QPlaybackBar* playbackBar() const { return m_playbackBar; }
    QBtnToolbar* buttonBar() const { return m_buttonBar; }
    bool isPlaybackTimerActive() const { return m_playbackTimer.isActive(); }
    int playbackInterval() const { return m_playbackTimer.interval(); }
    QSize shownImageSize() const { return m_shownImageSize; }
    int shownFrameCount() const { return m_shownFrames; }
    bool areControllerLinksRunning() const;

    // Milliseconds between positioning and reading a frame; tests shorten it.
    static void setFrameSettleMs(int ms);

    // ---- Video capture (MainWindowCapture.cpp) ----------------------------
public:
    void startCaptureDevices();
    void stopCaptureDevices();
    void restartCaptureForCamera(CamDevice* camera);
    void bindCaptureDevices();
    // The capture devices' frame callback; user is the main window.
    static void captureFrameCallback(const captured_frame& frame, void* user);
    // The two capture windows are made when first needed; null when the
    // program has no capture device.
    DeviceDlg* deviceDialog();
    VideoCaptureDlg* captureWindow();
    CaptureFrameHandOver* frameHandOver() const { return m_frameHandOver; }
public slots:
    void OnSynchronizeVideoCapture(int kind, int channel);
    void OnDevicePressed();
    void OnVideoCaptureToggle();
private:
    void setUpCapture();
    void destroyCaptureWindows();
    void enableCaptureDeviceButton(bool camerasFound);
    void closeCaptureWindow();
    // Capture devices were found at start and the window is not closing:
    // the two capture windows may be made.
    bool m_captureEnabled = false;
    DeviceDlg* m_deviceDlg = nullptr;
    VideoCaptureDlg* m_captureDlg = nullptr; // no parent: deleted by the window
    CaptureFrameHandOver* m_frameHandOver = nullptr;
    // ---- end of video capture ---------------------------------------------

public:
signals:
    void recordEnd(void* camera);
    void notification(void* camera, int code, int address);
    void ssdProgress(uint done, uint total);

public slots:
    void ShowMainWindow();
    void OnChangeScreenOrientation(Qt::ScreenOrientation orientation);
    void OnEnumerateHubDone();
    void OnGeneralOptions();

    // Camera workflow.
    void OnEnumerateCameras();
    void OnOpenCameras();
    void OnCloseCamera();
    void OnCameraInfo();
    void Notification(void* camera, int code, int address);
    void OnCameraTemperatureTimer();
    void OnVSCConnectionChanged(int state);
    void OnCVConnectionChanged(int state);

    // Recording and playback.
    void OnTrigger();
    void EndRecording(void* camera);
    void OnEthPlaybackTimer();
    void OnPlaybackEvent(int code);
    void OnPlaybackSliderChanged(int value);
    void OnPlaybackSliderReleased();
    void OnPlaybackStartMoving(int value);
    void OnPlaybackStopMoving(int value);
    void OnPlaybackSpeed(int index);

    // ---- Configuration pages (MainWindowConfig.cpp) ----
public slots:
    void OnRecordConfiguration(int kind, int a, int b);
    void OnPaintConfiguration(int control, int value);
    void OnPaint2Configuration(int control, int value);
    void OnMTAEConfiguration(bool autoExposure, int action, int state, int a, int b);
    void OnColorConfiguration(int kind, int index, int value);
    void OnLensConfiguration(int axis, int value);
    void OnOptionConfiguration(int option, int value);
    void OnLutConfiguration(int index);
    void OnSyncInConfiguration(int kind, int value);
    void OnCameraSelectRoi(int index);

public:
    QConfigToolbar* pageHost() const { return m_pageHost; }
    QConfigSelToolbar* pageSelector() const { return m_pageSelector; }
    QRoiFrame* motionTriggerFrame() const { return m_mtFrame; }
    QRoiFrame* autoExposureFrame() const { return m_aeFrame; }
    QImageWidget* imageWidget() const { return m_imageWidget; }
    int afterAcqOption() const { return m_afterAcqOption; }
    bool isMarkerLineShown() const;
    // Mouse on the picture: ROI frame drags and the white-balance pick.
    bool pageMouseEvent(QObject* watched, QEvent* event);
    void pickWhiteBalance(const QPoint& imageWidgetPos);

private:
    void setupConfigPages();
    void connectConfigPages();
    // Pages that hold a camera's objects let go of them before it closes.
    void detachPages();
    // Per shown frame: external timing, auto-exposure level, motion test.
    void showPageIndications();
    void placeRoiFrames(CamDevice* camera);
    void applyRoiFrame(bool autoExposure);
    // Aligns the region to the sensor grid, puts it into its frame and
    // writes it (a motion-trigger region also takes a new reference).
    void writeRoi(CamDevice* camera, bool autoExposure, int x, int y, int w, int h);
    void frameRateUpdate(CamDevice* camera, int sdiRate);
    bool whiteBalanceNeedsRestart(CamDevice* camera) const;
    void writeIdentityWhiteBalance(CamDevice* camera);
    // One parameter of a camera. Inside a page slot every write, the camera
    // object's own included, is held to the camera's range (PageWriteReport),
    // and the slot reports the refused ones when it ends. Every open camera
    // carries m_writeGuard, so a refusal elsewhere is reported as well.
    bool writeParameter(CamDevice* camera, uint32_t id, qint64 value);
    void writeAll(uint32_t id, qint64 value);
    void reportRefusedWrites();
    friend struct PageWriteReport;

    QRoiFrame* m_mtFrame = nullptr;
    QRoiFrame* m_aeFrame = nullptr;
    QRoiFrame* m_dragFrame = nullptr;
    int m_dragState = 0;
    QPoint m_lastMousePos;
    bool m_recordConfigBusy = false;
    ParameterWriteGuard m_writeGuard;
    // Page slots nest while one of them lets events run.
    int m_pageWriteDepth = 0;
    // ---- end of configuration pages ----

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Opens the tiles at these descriptor indices as one group, the first one
    // becoming camera 0.
    void openCameras(const QList<int>& indices, bool reset, bool erase);
    void confirmErase(int index);
    void buildTileColumn();
    void showFrameAfterSettle();
    void updateRecordIndication();
    CamDevice* currentCamera() const;
    bool isSdiCamera() const;
    // Keeps the markers and the position within the recording of the camera
    // now shown; wholeRange: the stop marker was at the end of the last
    // camera's recording and goes to the end of this one's.
    void fitMarkersToCurrentCamera(bool wholeRange);
    bool isPlaying() const { return m_playDirection != 0; }

    void startControllerLinks();
    void stopControllerLinks();

    QMultiCameraMgr m_cameras;
    VSCInterface* m_vsc = nullptr;
    CVInterface* m_cv = nullptr;
    QLabel* m_top = nullptr;
    QCaptionToolbar* m_captionBar = nullptr;
    QBtnToolbar* m_buttonBar = nullptr;
    QLabel* m_tileArea = nullptr;
    // The scrolling column in the tile area that holds the tiles.
    QScrollArea* m_tileScroll = nullptr;
    QWidget* m_tileColumn = nullptr;
    dovrel::CamLabel* m_tiles[MaxTiles] = {};
    QImageViewWidget* m_imageView = nullptr;
    QImageWidget* m_imageWidget = nullptr;
    QPushButton* m_prevButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QSelToolbar* m_selectorBar = nullptr;
    QLabel* m_lower = nullptr;
    LineWidget* m_markerLine = nullptr;
    bool m_placeMarkerLine = false;
    QConfigSelToolbar* m_pageSelector = nullptr;
    QConfigToolbar* m_pageHost = nullptr;
    QPlaybackSlider* m_slider = nullptr;
    QPlaybackBar* m_playbackBar = nullptr;
    QSaveBtnToolbar* m_saveBar = nullptr;
    QMutex m_cameraMutex;
    QTimer m_playbackTimer;
    QTimer m_temperatureTimer;
    // How long a refused write's message stays before the state's text (or
    // the text a notification brought meanwhile, m_heldStatus).
    QTimer m_refusalHold;
    QString m_heldStatus;
    bool m_fahrenheit = false;
    bool m_sdkUp = false;
    bool m_armed = false;
    bool m_sdiPlayback = false;
    bool m_storageBusy = false;
    bool m_savingToComputer = false;
    int m_state = 0;
    int m_stateAtClose = -1;
    int m_afterAcqOption = 0;
    int m_viewMode = 0;
    int m_tab = 0;
    int m_startMarker = 0;
    int m_stopMarker = 0;
    int m_currentFrame = 0;
    int m_speedIndex = 0;
    int m_playDirection = 0;
    int m_frameStep = 1;
    bool m_sliderBusy = false;
    int m_resumeDirection = 0;
    int m_recordEndCount = 0;
    int m_armCount = 0;
    int m_tileCount = 0;
    bool m_recordBlinking = false;
    QSize m_shownImageSize;
    int m_shownFrames = 0;

    // ---- saving and loading, dialogs, controller panel and gateway ------
public:
    // Tests run the window's dialogs here instead of a modal exec: the
    // runner gets the built dialog and returns its result.
    using DialogRunner = std::function<int(QDialog* dialog)>;
    static void setDialogRunner(DialogRunner runner);
    int runDialog(QDialog* dialog);
    // SDK progress of the card copies (context = the window); any thread.
    static void ssdProgressCallback(void* context, uint32_t done, uint32_t total);
    // The current camera's displayed frame as segment number's thumbnail.
    void saveThumbnail(int number);
    static QString thumbnailFolder(const QString& serialText);
    void resetWhiteBalance();
    void publishCameraToGateway();
    void showControllerPosition();
    void showControllerMarkers();
    bool isStorageBusy() const { return m_storageBusy; }
    bool isSdiPlaybackRunning() const { return m_sdiPlayback; }
    bool isFahrenheit() const { return m_fahrenheit; }
    QSaveBtnToolbar* saveBar() const { return m_saveBar; }
    VSCInterface* panelLink() const { return m_vsc; }
    CVInterface* gatewayLink() const { return m_cv; }
    VSCPanelController* panelController() const { return m_panel; }

public slots:
    void OnSaveToComputer(int format);
    void OnSaveToSDCard();
    void OnSaveToSDI();
    void OnLoadSDCard();
    void OnLoadSegment(int segment);
    void RefreshSSDProgress(uint done, uint total);
    void OnVSCButtonCommand(uchar key, uchar state);
    void OnVSCJogWheelCommand(uchar increment);
    void OnVSCShuttleRingCommand(uchar position);
    void OnVSCStandardTBarCommand(uchar position, uchar range);
    void OnCVRegisterSet(short id, const QByteArray& data, uchar length);

private:
    class PanelTarget;
    class GatewayTarget;
    // Status text index followed by " i/n", mirrored to the panel.
    void showSaveProgress(int textIndex, const QString& suffix);
    void showSaveStatus(const QString& text);
    // Aborting a save to the computer: the save bar's Abort sets the flag,
    // the save loop asks and, when confirmed, removes the frames written.
    bool m_saveAbort = false;
    void OnSaveAbort();
    bool confirmSaveAbort();
    static void removeAbortedSave(const QString& stem, int format, int written);
    void connectSaveAndPanel();
    void connectControllers();
    // After-acquisition action (2 save to the cards, 3 play) waiting for the
    // cameras to report idle; 0 none.
    int m_pendingAfterAcq = 0;
    void runAfterAcquisition(int option);
    void showEndOnController();
    // Children of the window: they only forward to it.
    PanelTarget* m_panelTarget = nullptr;
    GatewayTarget* m_gatewayTarget = nullptr;
    VSCPanelController* m_panel = nullptr;
    int m_progressSegment = 0;
    int m_progressTextIndex = 0;
};
