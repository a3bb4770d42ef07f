#pragma once

// Sarnik's only top-level window: the source and item list, the open item's
// frames with playback, and the shell around them (bars, pop-ups, keys,
// close). Split by area over MainWindow*.cpp.

#include "ImageSequence.h"
#include "ImageSequenceReader.h"
#include "PlaybackThread.h"
#include "SarnikCameraMgr.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QImageBase;
class QImageViewWidget;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlaybackSlider;
class QPushButton;
class QSpeedControl;
class QStackedWidget;
class QZoomControl;
struct ConvertOptions;
struct ImageFrameInfo;
class ParametersDlg;
class RunOutput;
namespace sarnik {
class QBottomBar;
class QCntThumbView;
class QSysBtnToolbar;
class QTopBar;
} // namespace sarnik

class QTimer;

class MainWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageItems = 64;
    static constexpr int kMaxSequences = 256;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void switchPage(int page);
    void hidePopups(bool withDialog);
    bool openCameraItem(int index);
    bool openSequenceItem(int index);
    void closeSequence();
    void leaveItem();
    void fillItemList(int first);
    int removeThumbnailSequences(int count);
    void showItemInfo(int index);
    // What the information dialog would show for item index of the source.
    struct ItemInfo itemInfo(int index);
    void initTimeStampFields(CamDevice* camera, CamDevice* second);
    void updateTimeStampFields(CamDevice* camera, bool show);
    void applyTimeStampStyle();
    // A recording's time stamp (100 ns since 1601-01-01) in local time.
    static QDateTime recordingDateTime(uint64_t fileTime);
    static QImage makeThumbnail(const QString& path, const uint8_t* bytes, int width, int height,
                                QSize thumbSize);

    // Read by the playback thread's step on the GUI thread.
    double remainingWait() const { return m_remaining; }

    // State the tests and the bars look at.
    int viewMode() const { return m_viewMode; }
    int page() const { return m_page; }
    int currentItem() const { return m_currentItem; }
    int currentFrame() const { return m_currentFrame; }
    int frameCount() const { return m_frameCount; }
    int zeroOffset() const { return m_zeroOffset; }
    int itemCount() const { return m_itemCount; }
    QString title() const { return m_title; }
    QString statusText() const;
    QListWidget* itemList() const { return m_itemList; }
    // Pictures of the shown page still to come.
    bool thumbnailsPending() const { return m_thumbRow < m_pageSources.size(); }
    QPlaybackSlider* slider() const { return m_slider; }
    bool isPlaying() const { return m_playbackThread.isRunning(); }
    bool isLooping() const { return m_loop; }
    void setLoop(bool on);
    // The frame last handed to the image widget, as handed (RGB, 8 bits each).
    QImage shownFrame() const { return m_shownFrame; }
    // The zoom the view shows at, also when it fits the frame to itself.
    int viewZoom() const;
    QImageViewWidget* imageView() const { return m_imageView; }
    QZoomControl* zoomControl() const { return m_zoomControl; }
    QSpeedControl* speedControl() const { return m_speedControl; }

public slots:
    void OnSystemBarClick(int button);
    void OnPlaybackBarClick(int button);
    void RefreshImage();
    void OnOpenFolder(int option);
    void OnOpenFile(int index);
    void OnBrowse();
    void GotoLeft();
    void GotoRight();
    void OnRefreshOptionsList();
    void OnRefreshItemsList();
    void OnSaveDialog();
    void OnAbort();
    void OnPlaybackFirstFrame();
    void OnPlaybackLastFrame();
    void OnPlaybackPreviousFrame();
    void OnPlaybackNextFrame();
    void OnPlaybackStop();
    void OnPlaybackForward();
    void OnPlaybackRewind();
    bool PreviousFrame();
    bool NextFrame();
    void SliderMoving(int value);
    void SetZeroPosition();
    void ShowMainWindow();
    void OnZoom();
    void OnSpeed();
    void SelectZoom(int percent);

    // Saving, converting, deleting, image parameters, time stamp and card
    // duplication (MainWindowExport.cpp, MainWindowParameters.cpp).
public slots:
    void OnBatchConversion();
    void OnImageProcessing();
    void OnTimeStamp();
    void SwitchView(int view);
    void SelectImgParameter(int view, int parameter, int value);
    void OnSDDuplicate();

public:
    bool deleteItem(int index);
    void whiteBalancePick(const QPoint& position);
    void prepareTimeStampFrame(CamDevice* camera, int index);
    ParametersDlg* parametersDialog() const { return m_parametersDlg; }
    sarnik::QTopBar* topBar() const { return m_topBar; }
    sarnik::QSysBtnToolbar* systemBar() const;
    bool isBusy() const { return m_busy; }
    SarnikCameraMgr& cameraManager() { return m_cameraManager; }

private:
    // 0 done, 1 aborted by the user, 2 write error.
    enum class RunOutcome { Done, Aborted, WriteError };
    void saveImageSequence(const ConvertOptions& options, int indexBase);
    void convertRawSequence(const ConvertOptions& options, int indexBase);
    QString exportDefaultFolder() const;
    QString prepareOutputFolder(const ConvertOptions& options, RunOutput& made);
    RunOutcome writeFrames(const ConvertOptions& options, const QString& folder, RunOutput& made,
                           ImageFrameInfo& info, int count, const QString& progressFormat,
                           const std::function<const uint8_t*(int)>& frameAt);
    void reportRun(RunOutcome outcome, int doneMessage);
    bool deleteSequenceFiles(int index);
    void createParametersDialog();
    void hideParametersDialog();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void refreshAfterDelete();

    ParametersDlg* m_parametersDlg = nullptr;
    sarnik::QTopBar* m_topBar = nullptr;
    sarnik::QBottomBar* m_bars = nullptr;
    sarnik::QCntThumbView* m_thumbView = nullptr;
    QString m_cardVolume; // the storage card's volume (its mount point), found with the card
    QString m_offeredFolder; // the output folder the save dialog was given, in full

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildBars();
    void buildImageMenu();
    void buildPopups();
    void placePopup(QWidget* popup);
    void togglePopup(QWidget* popup, QWidget* other);
    void showItemMenu(const QPoint& point);
    void showFrame(int index);
    bool readCameraFrame(int index); // false: the frame could not be read
    void setupSlider();
    void pacePlayback();
    void updatePositionText(int index);
    void showMeasuredSpeed();
    void clearPacing();
    void setStatusText(const QString& text);
    void setFolderText(const QString& folder);
    void setPageButtons(int page, bool firstPage, bool nextPage);
    int sectionLength();
    QString recordingFolder(int index) const;
    // The folder whose recordings are listed: the command line's, else the
    // download folder.
    QString listedFolder() const;
    // Whether a recording folder lies inside the listed folder once links
    // are followed (nothing is written through a link that leads out).
    bool insideListedFolder(const QString& folder) const;
    QImage itemThumbnail(int index, bool& generated);
    // The shown page's pictures come one per turn of the event loop after the
    // page is up, so listing costs the same however many items there are.
    void fillNextThumbnail();

    SarnikCameraMgr m_cameraManager;
    ImageSequenceReader m_sequenceReader;
    ImageSequence* m_sequences = nullptr; // kMaxSequences records
    int m_itemCount = 0;
    int m_firstItem = 0;
    int m_currentItem = -1;
    int m_currentFrame = 0;
    int m_frameCount = 0;
    int m_zeroOffset = 0;
    int m_ringOffset = 0;
    QString m_title;
    QString m_commandFolder; // folder of the command-line recording while it is listed
    QHash<QString, QImage> m_heldThumbnails; // of recordings that get no file written
    QTimer* m_thumbTimer = nullptr;
    QVector<int> m_pageSources; // source index of each tile of the shown page
    int m_thumbRow = 0;         // next tile whose picture is still to come
    QVector<int> m_order;    // raw recordings, newest first: list position to descriptor
    bool m_abortRequested = false;
    int m_viewMode = -1;
    int m_cardState = 0;
    char m_cardDrive[2] = {0, 0};
    bool m_sliderBusy = false;
    bool m_busy = false;
    int m_page = 0;
    bool m_loop = false;

    // Pacing of continuous playback.
    double m_remaining = 0.0;
    double m_measuredRate = 0.0;
    double m_intervals[6] = {};
    double m_lastTime = 0.0;
    int m_paceCount = 0;

    QStackedWidget* m_viewStack = nullptr;
    QLabel* m_listLabel = nullptr;
    QListWidget* m_itemList = nullptr;
    QImageViewWidget* m_imageView = nullptr;
    QImageBase* m_imageWidget = nullptr;
    QWidget* m_imageWidgetAsWidget = nullptr;
    QPlaybackSlider* m_slider = nullptr;
    QWidget* m_bottomBar = nullptr;
    QZoomControl* m_zoomControl = nullptr;
    QSpeedControl* m_speedControl = nullptr;
    QMenu* m_itemMenu = nullptr;
    QMenu* m_imageMenu = nullptr;
    QImage m_shownFrame;
    PlaybackThread m_playbackThread;
};
