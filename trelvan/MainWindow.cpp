// The window as a shell: how it is built, its three modes, the system menu,
// the options exchange, starting the companion programs, the keyboard and
// the close sequence.

#include "MainWindow.h"

#include "CamLabel.h"
#include "LensControl.h"
#include "MessageDlg.h"
#include "QAEFrame.h"
#include "QAcqToolbar.h"
#include "QBottomBar.h"
#include "QButtonMenu.h"
#include "QCfgBotBtnToolbar.h"
#include "QCfgTopBtnToolbar.h"
#include "QGlImageWidget.h"
#include "QImageViewWidget.h"
#include "QImageWidget.h"
#include "QMTFrame.h"
#include "QPlaybackSlider.h"
#include "QSpeedControl.h"
#include "QStatusProgBar.h"
#include "QSysBtnToolbar.h"
#include "QTNApplication.h"
#include "QTopBar.h"
#include "QZoomControl.h"
#include "QRoiControl.h"
#include "QRoiFrame.h"
#include "AdvancedCfgDlg.h"
#include "GammaCfg.h"
#include "PixDepthCfg.h"
#include "RecordLen.h"
#include "StereoWidget.h"
#include "StreamProgress.h"
#include "SyncInCfg.h"
#include "TriggerCfg.h"
#include "Utilities.h"
#include "AutoExpCfg.h"
#include "Config3D.h"
#include "HistogramDsp.h"
#include "ImageCfg.h"
#include "LutCfg.h"
#include "RadialWidget.h"
#include "WhiteBalCfg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPushButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

const char kPopupLabelStyle[] = "QLabel { background:transparent; border:none; border-radius: 1px; }";
const char kCheckedButtonStyle[] = "QPushButton:checked { color: #FFAA34; font-weight:bold; }";
const char kAboutButtonStyle[] = "QPushButton { padding: 2px; min-width: 60px; min-height: 25px; }";
const char kVersion[] = "1.06.02";

// Null when no application object of this kind exists. The callers allow for that, either falling
// back to fixed sizes and a default margin of 8 or leaving the work out, so new uses need the same
// check.
QTNApplication* app()
{
    return QTNApplication::instance();
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent)
{
    QTNApplication* a = app();
    setWindowIcon(QIcon(QStringLiteral(":/res/camera.png")));

    imageView = new QImageViewWidget(this);
    imageView->setMinimumSize(a ? a->widgetSize(3) : QSize(1168, 544));
    if (a) imageView->setDevicePixelRatio(a->m_devicePixelRatio);
    // The choice is made once, here. A changed view option therefore takes effect only when a new
    // window is built, and GeneralOptionsApp shows a message when it changes.
    if (a && a->m_viewOption == 1 && isOpenGLAvailable()) {
        // Built now but put into the view only when a camera opens
        // (attachImageSink): a window holding an OpenGL widget composes
        // through OpenGL from then on, and setting that up (context, frame
        // buffer, shaders) costs more than the rest of the window, for a
        // start page that shows no picture.
        auto* gl = new QGlImageWidget(nullptr);
        imageSink = gl;
        imageView->setImageWidget(gl);
        rasterView = false;
    } else {
        auto* raster = new QImageWidget(imageView);
        imageSink = raster;
        imageView->setImageWidget(raster);
        rasterView = true;
    }

    // Both frames are children of the image widget, so it has to be chosen first. They follow it
    // when attachImageSink gives it a parent, and their coordinates are those of the image widget,
    // not of the window.
    aeFrame = new QAEFrame(imageView->imageWidget());
    aeFrame->hide();
    mtFrame = new QMTFrame(imageView->imageWidget());
    mtFrame->hide();

    topBar = new QTopBar(this);
    connect(topBar->cfgToolbar(), &QCfgTopBtnToolbar::cfgTButtonClicked, this,
            &MainWindow::OnTopCfgClick);

    lensControl = new LensControl(this);
    connect(lensControl, &LensControl::changeIrisPos, this, &MainWindow::SetIrisPosition);
    connect(lensControl, &LensControl::changeZoomPos, this, &MainWindow::SetZoomPosition);
    connect(lensControl, &LensControl::changeFocusStep, this, &MainWindow::SetFocusPosition);
    lensControl->hide();

    bottomBar = new QBottomBar(this);
    connect(bottomBar->playbackSlider(), &QPlaybackSlider::sliderValueChanged, this,
            &MainWindow::SliderMoving);
    connect(bottomBar->cfgToolbar(), &QCfgBotBtnToolbar::cfgBButtonClicked, this,
            &MainWindow::OnBottomCfgClick);
    connect(bottomBar->sysToolbar(), &QSysBtnToolbar::buttonClicked, this,
            &MainWindow::OnSystemBarClick);
    connect(bottomBar->sysToolbar(), &QSysBtnToolbar::playbackEvent, this,
            &MainWindow::OnPlaybackBarClick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topBar);
    layout->addWidget(imageView);
    layout->addWidget(lensControl);
    layout->addWidget(bottomBar);
    const int m = a ? a->margin() : 8;
    setMinimumSize(imageView->minimumWidth() + 2 * m,
                   topBar->minimumHeight() + imageView->minimumHeight() +
                       lensControl->minimumHeight() + bottomBar->minimumHeight());

    topBar->cfgToolbar()->setButtonsEnabled(false);
    bottomBar->cfgToolbar()->setButtonsEnabled(false, false);

    // Remembers whether the library start succeeded, so that exitLibrary is called only after a
    // successful start and only once: closeEvent clears the flag, and the destructor tests it
    // again.
    sdkStarted = CamHandle::initLibrary() == 0;
    writeGuard.holdToRange = false;
    // Said once the action that wrote has done its own showing, so that
    // nothing it shows afterwards hides the refusal.
    writeGuard.reportLater(this, [this] { reportWriteFailure(); });
    cameraMgr.setWriteGuard(&writeGuard);
    CamDevice::setHostMemory(uint32_t(hostMemoryBudget(a ? a->m_pcieBufferSize : 1)));

    const QSize popupButton = a ? a->widgetSize(22) : QSize(120, 40);
    zoomControl = new QZoomControl(popupButton, m, this);
    zoomControl->setStyleSheet(QLatin1String(kPopupLabelStyle));
    zoomControl->setButtonsStyleSheet(QLatin1String(kCheckedButtonStyle));
    zoomControl->hide();
    connect(zoomControl, &QZoomControl::imageZoom, this, &MainWindow::SelectZoom);

    speedControl = new QSpeedControl(popupButton, m, this);
    speedControl->setStyleSheet(QLatin1String(kPopupLabelStyle));
    speedControl->setButtonsStyleSheet(QLatin1String(kCheckedButtonStyle));
    speedControl->hide();
    connect(speedControl, &QSpeedControl::setPlaybackSpeedIndex, this,
            &MainWindow::onPlaybackSpeedIndex);
    // The index is set before the next line reads currentFps(), so that the system toolbar starts
    // with the text of the stored speed.
    speedControl->setSpeedIndex(a ? a->m_playbackSpeed : 0);
    bottomBar->sysToolbar()->setSpeedText(speedControl->currentFps());

    // The SDK's callbacks land on callbackTarget (on SDK threads); its
    // signals become the window's own, delivered queued to the GUI thread.
    connect(&callbackTarget, &CameraCallbackTarget::recordEnd, this, &MainWindow::recordEnd);
    connect(&callbackTarget, &CameraCallbackTarget::notification, this,
            &MainWindow::notification);
    connect(&callbackTarget, &CameraCallbackTarget::streamProgress, this,
            &MainWindow::streamProgress);

    connect(this, &MainWindow::editIP, this, &MainWindow::EditIPAddress);
    connect(this, &MainWindow::testMT, this, &MainWindow::TestMotionTriggerCondition);
    connect(&cameraThread, &CamThread::refreshedImage, this, &MainWindow::UpdateImage);
    connect(&cameraThread, &CamThread::playbackStop, this, &MainWindow::OnPlaybackStop);
    // The callback signals arrive in two hops: callbackTarget raises the window's own signal, and
    // that signal calls the slot here. Anything else that emits the window's signal reaches the
    // same handler.
    connect(this, &MainWindow::recordEnd, this, &MainWindow::EndRecording);
    connect(this, &MainWindow::notification, this, &MainWindow::Notification);
    connect(this, &MainWindow::batteryStatus, this, &MainWindow::RefreshBatteryStatus);
    connect(this, &MainWindow::brocStatus, this, &MainWindow::onBrocStatus);
    connect(this, &MainWindow::gpsirigStatus, this, &MainWindow::onGpsIrigStatus);
    connect(this, &MainWindow::ssdProgress, this, &MainWindow::RefreshSSDProgress);
    connect(this, &MainWindow::calProgress, this, &MainWindow::RefreshCalProgress);
    cameraThread.setOwner(this);

    downloadCheckTimer.setInterval(300);
    setupSaving();

    // Needs the bars and reads the camera count from cameraMgr, so it comes after the widgets are
    // built. Mode 0 is the start page.
    setMode(0);
    initPerformanceFrequency();
    clearPacing();
    connect(&cameraMgr, &QKXVCameraMgr::preTrigStatus, this, &MainWindow::onPreTrigStatus);

    if (a) {
        const TimeStampSettings ts = a->timeStampSettings();
        imageView->setTimeStampStyle(QFont(ts.fontFace()), ts.textColor(), ts.backgroundColor());
    }
    imageView->setTimeStampVisible(false);
}

// Also covers a window destroyed without passing through closeEvent, so cameras still open are
// closed here. They have to go before the library they run on is shut down.
MainWindow::~MainWindow()
{
    // The thread steps through this window; it must end before any member
    // it reads goes away.
    cameraThread.stop();
    if (camerasOpen()) cameraMgr.closeCameras();
    if (sdkStarted) CamHandle::exitLibrary();
    // An OpenGL view no camera ever needed belongs to no widget yet.
    QWidget* sinkWidget = imageView->imageWidget();
    if (sinkWidget && !sinkWidget->parent()) delete sinkWidget;
}

void MainWindow::attachImageSink()
{
    QWidget* sinkWidget = imageView->imageWidget();
    // The parent test makes repeated calls harmless. The raster widget got the view as its parent
    // in the constructor, so for it this returns at once; the OpenGL widget passes only the first
    // time.
    if (!sinkWidget || sinkWidget->parent()) return;
    // On top of the view's other children, as if built with it; hidden
    // until a picture is shown (setImageVisible).
    sinkWidget->setParent(imageView);
    imageView->updateImageGeometry();
}

void MainWindow::stopThread()
{
    if (cameraThread.isRunning()) cameraThread.stop();
}

// ---- bars -------------------------------------------------------------------------------

void MainWindow::OnTopCfgClick(int id)
{
    // The numbers have to match the ids that the toolbar sends with cfgTButtonClicked. An id
    // without a case is ignored. The two handlers below follow the same scheme for their own
    // toolbars.
    switch (id) {
    case 0: EditFpsDown(); break;
    case 1: EditFps(); break;
    case 2: EditFpsUp(); break;
    case 3: EditExposureLowLight(); break;
    case 4: EditExposureDown(); break;
    case 5: EditExposure(); break;
    case 6: EditExposureUp(); break;
    case 7: EditExposureAuto(); break;
    case 8: EditResolution(); break;
    case 9: EditRecordLen(); break;
    case 10: EditSyncIn(); break;
    case 11: EditTriggerIn(); break;
    case 12: ShowRadialControls(); break;
    case 13: ToggleOptimization(); break;
    default: break;
    }
}

void MainWindow::OnBottomCfgClick(int id)
{
    switch (id) {
    case 0: SelectViewA(); break;
    case 1: SelectViewB(); break;
    case 2: EditViewAB(); break;
    case 3: ShowLensControl(); break;
    case 4: ResetCamera(); break;
    case 5: EditPixelDepth(); break;
    case 6: EditImageParameters(); break;
    case 7: EditWhiteBalance(); break;
    case 8: EditLookupTable(); break;
    case 9: EditGamma(); break;
    case 10: EditHistogram(); break;
    case 11: EditAdvanced(); break;
    default: break;
    }
}

void MainWindow::OnSystemBarClick(int id)
{
    switch (id) {
    case 0: GotoLeft(); break;
    case 1: GotoRight(); break;
    case 2: EditSystem(); break;
    case 3: EnumerateCameras(); break;
    case 4: EditTimeStamp(); break;
    case 5: EnumerateCameraConfigurations(); break;
    case 6: SaveCameraConfiguration(); break;
    case 7: ToggleSaveImageOptions(); break;
    case 8: ToggleDailyFldEdit(); break;
    case 9: EditZoom(); break;
    case 10: TriggerRecording(); break;
    case 11: EditSpeed(); break;
    case 12: SetZeroPosition(); break;
    default: break;
    }
}

// ---- modes ------------------------------------------------------------------------------

void MainWindow::setMode(int mode)
{
    QTNApplication* a = app();
    topBar->cfgToolbar()->setMode(mode);
    bottomBar->cfgToolbar()->setMode(mode, cameraMgr.cameraCount() >= 2);
    bottomBar->sysToolbar()->setMode(mode);
    const int m = a ? a->margin() : 8;
    auto h = [a](int kind) { return a ? a->widgetSize(kind).height() : 40; };
    // The bottom bar grows with the rows it shows. With the fallback sizes (each row 40, margin 8)
    // mode 0 gives 40 + 16 = 56, mode 1 gives 40 + 32 + 40 = 112, and mode 2 or above gives 40 +
    // 48 + 40 + 40 = 168.
    int height = 0;
    if (mode == 0)
        height = h(13) + 2 * m;
    else if (mode == 1)
        height = h(4) + 4 * m + h(13);
    else
        height = h(17) + 6 * m + h(4) + h(13);
    bottomBar->setMinimumSize(128, height);
    // With the same value as minimum and maximum the layout can neither stretch nor squeeze the
    // bar, so a change of window height goes to the other widgets.
    bottomBar->setMaximumHeight(height);
    // Mode 0 leaves only the system toolbar in the bottom bar. The top configuration toolbar
    // belongs to mode 1 alone, and its place is taken by the acquisition toolbar from mode 2 on,
    // where the playback slider appears too.
    bottomBar->playbackSlider()->setVisible(mode >= 2);
    bottomBar->cfgToolbar()->setVisible(mode >= 1);
    bottomBar->sysToolbar()->setVisible(true);
    topBar->cfgToolbar()->setVisible(mode == 1);
    topBar->acqToolbar()->setVisible(mode >= 2);
    uiMode = mode;
}

// ---- system menu ------------------------------------------------------------------------

void MainWindow::EditSystem()
{
    // The button works as a toggle. A visible menu is destroyed, while one that closePopups merely
    // hid still exists and is shown again below without being rebuilt.
    if (systemMenu && systemMenu->isVisible()) {
        systemMenu->hide();
        systemMenu->deleteLater();
        systemMenu = nullptr;
        return;
    }
    if (!systemMenu) {
        QTNApplication* a = app();
        systemMenu = new QButtonMenu(Qt::Vertical, this);
        systemMenu->setStyleSheet(QLatin1String(kPopupLabelStyle));
        const QSize size = a ? a->widgetSize(23) : QSize(148, 40);
        systemMenu->setButtons(6, size.width(), size.height(), a ? a->margin() : 8, false,
                               QLatin1String(kCheckedButtonStyle));
        systemMenu->button(0)->setText(isFullScreen() ? tr("Exit full screen (F11)")
                                                      : tr("Full screen (F11)"));
        systemMenu->button(1)->setText(tr("Options..."));
        systemMenu->button(2)->setText(tr("Sarnik"));
        systemMenu->button(3)->setText(tr("Manual..."));
        systemMenu->button(4)->setText(tr("About..."));
        systemMenu->button(5)->setText(tr("Exit"));
        connect(systemMenu, &QButtonMenu::buttonClicked, this, &MainWindow::onSystemMenu);
    }
    closePopups(0);
    // The size has to be settled before the move, because the menu is placed by its height: its
    // lower edge rests on the top of the bottom bar, flush with the bar's left side.
    systemMenu->adjustSize();
    const QRect b = bottomBar->geometry();
    systemMenu->move(b.left(), b.top() - systemMenu->height());
    systemMenu->showMenu();
}

void MainWindow::onSystemMenu(int index)
{
    if (systemMenu) {
        systemMenu->hide();
        // This slot runs inside the menu's own buttonClicked signal, so the menu may not be
        // deleted on the spot; deleteLater waits until the signal has returned. Clearing the
        // pointer makes the next EditSystem build a new menu.
        systemMenu->deleteLater();
        systemMenu = nullptr;
    }
    // Handles the events waiting now, so that the area under the hidden menu can be repainted
    // before a dialog opens or the window closes.
    QCoreApplication::processEvents();
    switch (index) {
    case 0:
        if (isFullScreen())
            showNormal();
        else
            showFullScreen();
        break;
    case 1: GeneralOptionsApp(); break;
    case 2: LaunchSK(); break;
    case 3: LaunchManual(); break;
    case 4: AboutBox(); break;
    case 5: close(); break;
    default: break;
    }
}

// ---- options ----------------------------------------------------------------------------

int MainWindow::hostMemoryBudgetFor(int choice, uint64_t physicalMiB)
{
    // The result is in GiB, from a memory size in MiB. Choice -1 means none, 0 the automatic
    // amount with a cap of 96, and -2 the same rule without the cap; any other choice is returned
    // as it is. With 16384 MiB, choice 0 leaves 12288 MiB and gives 12.
    if (choice == -1) return 0;
    if (choice != 0 && choice != -2) return choice;
    const int64_t mem = int64_t(physicalMiB);
    int64_t budget;
    // The limits are 11, 23, 31 and 63 GiB, each one below a common memory size, so a computer
    // that reports a little less than its nominal size still gets that size's row. A machine
    // reporting 32600 MiB keeps 8192 back, not 6144. Below the first limit half the memory is
    // used.
    if (mem < 11264)
        budget = mem / 2;
    else if (mem < 23552)
        budget = mem - 4096;
    else if (mem < 31744)
        budget = mem - 6144;
    else if (mem < 64512)
        budget = mem - 8192;
    else
        budget = mem - 12288;
    // 98305 is one more than 96 * 1024, the first budget that the rounding up below would turn
    // into 97. With 131072 MiB the budget is 118784, which gives 96 for choice 0 and 116 for
    // choice -2.
    if (choice == 0 && budget >= 98305) return 96;
    return int((budget + 1023) / 1024);
}

int MainWindow::hostMemoryBudget(int choice)
{
    return hostMemoryBudgetFor(choice, totalPhysicalMemory() >> 20);
}

// Copies the settings into a ConfigOptions record, lets the dialog edit it, and on acceptance
// copies them back, applies them to the device layer and the cameras, and saves them. A cancelled
// dialog returns before any of that, though its eraseCfg signal acts while it is still open.
void MainWindow::GeneralOptionsApp()
{
    QTNApplication* a = app();
    if (!a) return;
    ConfigOptions o;
    o[ConfigOptions::DatagramSize] = a->m_jumboPacket;
    o[ConfigOptions::NetworkPerformance] = a->m_networkPerformance;
    o[ConfigOptions::ExposureUnits] = a->m_exposureUnits;
    o[ConfigOptions::AcqNameOption] = a->m_acqNameOption;
    o[ConfigOptions::AutoDownloadOption] = a->m_autoDownloadOption;
    o[ConfigOptions::ViewOption] = a->m_viewOption;
    o[ConfigOptions::TriggerHotKey] = a->m_hotKeyIndex;
    o[ConfigOptions::Trace] = a->m_trace;
    o[ConfigOptions::Save3DOption] = a->m_save3DOption;
    o[ConfigOptions::PCIeBufferSize] = a->m_pcieBufferSize;
    // The maximum and the optimum only inform the dialog. They are worked out from this computer's
    // memory on each call and are not read back afterwards.
    o[ConfigOptions::PCIeBufferMax] = hostMemoryBudget(-2);
    o[ConfigOptions::PCIeBufferOptimal] = hostMemoryBudget(0);
    o[ConfigOptions::DDRSegments] = a->m_ddrSegments;
    o[ConfigOptions::CameraFilter] = a->m_cameraFilter;
    o[ConfigOptions::Language] = a->m_language;
    o[ConfigOptions::AppBackground] = a->m_appBackground;

    ConfigDlg dlg(o, a->downloadFolder(), a->netAdapter(), this);
    connect(&dlg, &ConfigDlg::eraseCfg, this, &MainWindow::EraseCameraConfigurations);
    if (dlg.exec() != QDialog::Accepted) return;
    QString folder, adapter;
    dlg.getOptions(&o, &folder, &adapter);
    a->m_acqNameOption = o[ConfigOptions::AcqNameOption];
    a->m_autoDownloadOption = o[ConfigOptions::AutoDownloadOption];
    a->m_networkPerformance = o[ConfigOptions::NetworkPerformance];
    a->m_jumboPacket = o[ConfigOptions::DatagramSize];
    // Compared before the next line overwrites the old unit. The labels are rebuilt at the very
    // end, once the cameras have their new settings.
    const bool unitsChanged = a->m_exposureUnits != o[ConfigOptions::ExposureUnits];
    a->m_exposureUnits = o[ConfigOptions::ExposureUnits];
    a->m_trace = o[ConfigOptions::Trace];
    a->m_save3DOption = o[ConfigOptions::Save3DOption];
    a->m_pcieBufferSize = o[ConfigOptions::PCIeBufferSize];
    a->m_cameraFilter = o[ConfigOptions::CameraFilter];
    a->m_hotKeyIndex = o[ConfigOptions::TriggerHotKey];
    a->m_ddrSegments = o[ConfigOptions::DDRSegments];
    // Both comparisons need the old values, so they stand before the assignments below. At most
    // one message appears: when language and view option change together, only the one for the
    // language is shown.
    if (o[ConfigOptions::Language] != a->m_language)
        MessageDlg::showMessage(15, MessageDlg::Warning, this);
    else if (o[ConfigOptions::ViewOption] != a->m_viewOption)
        MessageDlg::showMessage(32, MessageDlg::Warning, this);
    a->m_language = o[ConfigOptions::Language];
    a->m_viewOption = o[ConfigOptions::ViewOption];
    a->m_appBackground = o[ConfigOptions::AppBackground];
    a->setDownloadFolder(folder);
    a->setNetAdapter(adapter);
    uint32_t ip = 0, mask = 0;
    if (adapterAddress(adapter, &ip, &mask) != 1) ip = 0; // 0: every adapter
    CamDevice::setNetworkAdapter(ip);
    CamDevice::setDataFolder(folder);
    CamDevice::setHostMemory(uint32_t(hostMemoryBudget(a->m_pcieBufferSize)));
    cameraMgr.setTrace(a->appDataFolder() + QStringLiteral("/tn_trace.txt"), uint32_t(a->m_trace));
    setStyleSheet(a->panelStyleSheet());
    // Open cameras receive the network settings directly and are then read again under
    // cameraMutex, which keeps the camera thread out meanwhile. With no camera open, the search is
    // repeated instead, so that it runs with the adapter and camera filter just chosen.
    if (camerasOpen()) {
        cameraMgr.setDatagramSize(uint32_t(a->m_jumboPacket));
        cameraMgr.setParameterAll(ZQP_NET_PERFORM, uint32_t(a->m_networkPerformance));
        QMutexLocker lock(&cameraMutex);
        cameraMgr.refreshSettings();
    } else {
        EnumerateCameras();
    }
    // The view mode is not part of the dialog. It is fetched from the manager so that saveSettings
    // stores the mode in use now; closeEvent does the same.
    a->m_viewMode = cameraMgr.composerMode();
    a->saveSettings();
    if (unitsChanged && camerasOpen()) InitParameterLabels();
}

void MainWindow::AboutBox()
{
    QMessageBox box(this);
    box.setStyleSheet(QLatin1String(kAboutButtonStyle));
    box.setWindowTitle(tr("About Trelvan"));
    box.setIconPixmap(QPixmap(QStringLiteral(":/res/camera.png")));
    box.setText(tr("<p><b>Trelvan</b><br/>Touch screen application for Windows and MAC OSX<br/>Version <b>") +
                QLatin1String(kVersion) +
                tr("</b><br/>Copyright KXV. All rights reserved.</p>"));
    box.exec();
}

void MainWindow::LaunchSK()
{
    // The viewer is the one installed beside this program, never whatever
    // the working folder holds, and it is started without a shell.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Sarnik"));
    QProcess::startDetached(program, QStringList());
}

QString MainWindow::manualPath(const QString& programFolder, const QString& manualFile)
{
    // The manual of the chosen language, else the English one the build
    // ships; empty when neither is installed.
    const QDir docs(QDir(programFolder).filePath(QStringLiteral("docs")));
    for (const QString& name : {manualFile, QStringLiteral("tn_manual_en.pdf")}) {
        if (name.isEmpty()) continue;
        const QString path = docs.filePath(name);
        if (QFileInfo(path).isFile()) return path;
    }
    return QString();
}

void MainWindow::LaunchManual()
{
    QTNApplication* a = app();
    if (!a) return;
    const QString path = manualPath(QCoreApplication::applicationDirPath(), a->manualFile());
    // The button never does nothing: a missing manual or a computer that
    // cannot show one is said.
    if (path.isEmpty()) {
        MessageDlg::show(tr("No user manual is installed with this program."), MessageDlg::Warning,
                         this);
        return;
    }
    // The desktop finds no program for the file: no PDF viewer is installed.
    if (!manualOpener(QUrl::fromLocalFile(path)))
        MessageDlg::show(tr("No program to open PDF files is installed. The user manual is the "
                            "file '%1'.")
                             .arg(QDir::toNativeSeparators(path)),
                         MessageDlg::Warning, this);
}

// Applies the stored settings that the constructor leaves alone: adapter, data folder, trace,
// style and view mode. The adapter, folder, trace and style lines have counterparts in
// GeneralOptionsApp, and the two have to be kept in step.
void MainWindow::ShowMainWindow()
{
    QTNApplication* a = app();
    if (a) {
        uint32_t ip = 0, mask = 0;
        if (adapterAddress(a->netAdapter(), &ip, &mask) != 1) ip = 0;
        CamDevice::setNetworkAdapter(ip);
        CamDevice::setDataFolder(a->downloadFolder());
        cameraMgr.setTrace(a->appDataFolder() + QStringLiteral("/tn_trace.txt"), uint32_t(a->m_trace));
        setStyleSheet(a->panelStyleSheet());
        cameraMgr.setComposerMode(a->m_viewMode);
    }
    imageView->setImageVisible(false);
    setWindowOpacity(1.0);
    // A download folder that is missing, for instance on a drive no longer connected, is reported
    // and the options open at once. Accepting them also starts the camera search, as no camera is
    // open yet.
    if (a && !QFileInfo(a->downloadFolder()).isDir()) {
        MessageDlg::showMessage(10, MessageDlg::Warning, this);
        GeneralOptionsApp();
    }
    topBar->acqToolbar()->retranslateToolTips();
    topBar->cfgToolbar()->retranslateToolTips();
    bottomBar->sysToolbar()->retranslateToolTips();
}

// ---- popups -----------------------------------------------------------------------------

void MainWindow::closePopups(int keep)
{
    // The argument names the panel to spare: 1 the resolution panel, 2 the trigger panel, 3 auto
    // exposure, 4 white balance, 0 none. The popups closed first go in any case. After them at
    // most one setting panel closes per call, as each branch returns.
    closeSavingPopups();
    if (systemMenu && systemMenu->isVisible()) systemMenu->hide();
    if (zoomControl->isVisible()) zoomControl->hide();
    if (speedControl->isVisible()) speedControl->hide();
    // The first open setting panel closes through its own toggle.
    struct Toggle
    {
        QWidget* panel;
        void (MainWindow::*slot)();
    };
    // Built anew on each call because the panel pointers change as panels are created. Each slot
    // opens or closes its panel depending on whether it is visible, so it may be called only for a
    // visible one; otherwise it would open it. No keep value protects these panels.
    const Toggle panels[] = {
        {syncInPanel, &MainWindow::EditSyncIn},
        {recordLenPanel, &MainWindow::EditRecordLen},
        {lutPanel, &MainWindow::EditLookupTable},
        {gammaPanel, &MainWindow::EditGamma},
        {pixelDepthPanel, &MainWindow::EditPixelDepth},
        {imagePanel, &MainWindow::EditImageParameters},
        {advancedPanel, &MainWindow::EditAdvanced},
        {view3DPanel, &MainWindow::EditViewAB},
    };
    for (const Toggle& t : panels)
        if (t.panel && t.panel->isVisible()) {
            (this->*t.slot)();
            return;
        }
    // Resolution editing does not end by hiding a panel: leaving it applies the resolution chosen
    // so far.
    if (keep != 1 && resolutionEditing) {
        applyResolution();
        return;
    }
    if (keep != 2 && triggerPanel && triggerPanel->isVisible()) {
        EditTriggerIn();
        return;
    }
    if (keep != 3 && autoExposurePanel && autoExposurePanel->isVisible()) {
        EditExposureAuto();
        return;
    }
    // Stops before the white balance panel, which is the last in the order. A click that picks a
    // white point uses this to keep the panel open.
    if (keep == 4) return;
    if (whiteBalancePanel && whiteBalancePanel->isVisible()) EditWhiteBalance();
}

// The first three close through their toggles, so each is called only when visible. radialWasOpen
// notes that the dial was open when it was closed here; it is not reset when the dial was already
// closed.
void MainWindow::closeToolPanels()
{
    if (histogramWindow && histogramWindow->isVisible()) EditHistogram();
    if (radialDial && radialDial->isVisible()) {
        radialWasOpen = true;
        ShowRadialControls();
    }
    if (lensControl->isVisible()) ShowLensControl();
    // A window of its own: it would stay over whatever page comes next.
    if (streamPanel->isVisible()) streamPanel->hide();
}

void MainWindow::layoutPanels()
{
    const QRect v = imageView->geometry();
    // QRect::right() is left + width - 1, hence the + 1 for a flush right edge. In a view from 0
    // to 999, a control 200 wide starts at 999 - 200 + 1 = 800. The two popups below are placed
    // the same way.
    if (resolutionEditing && roiControl)
        roiControl->setGeometry(v.right() - roiControl->width() + 1, v.top(), roiControl->width(), v.height());
    // Records whether one of the setting panels is showing, for the zoom decision below. Panels
    // not yet created are null and skipped; the histogram and the popups do not count.
    bool anyVisible = false;
    for (QWidget* panel :
         {static_cast<QWidget*>(imagePanel), static_cast<QWidget*>(pixelDepthPanel),
          static_cast<QWidget*>(syncInPanel), static_cast<QWidget*>(triggerPanel),
          static_cast<QWidget*>(recordLenPanel), static_cast<QWidget*>(lutPanel),
          static_cast<QWidget*>(gammaPanel), static_cast<QWidget*>(advancedPanel),
          static_cast<QWidget*>(view3DPanel), static_cast<QWidget*>(autoExposurePanel),
          static_cast<QWidget*>(whiteBalancePanel)})
        if (panel) {
            placePanel(panel);
            anyVisible = anyVisible || panel->isVisible();
        }
    const QRect b = bottomBar->geometry();
    if (histogramWindow)
        histogramWindow->move(b.center().x() - histogramWindow->width() / 2,
                              b.top() - histogramWindow->height());
    zoomControl->move(b.right() - zoomControl->width() + 1, b.top() - zoomControl->height());
    // A zoom of -1 is not a percentage: the view works out the real one, which wheelEvent reads
    // through effectiveZoom(). It is set again after each layout while the first zoom choice is
    // selected, but not while a setting panel is visible.
    if (!anyVisible && camerasOpen() && zoomControl->zoomIndex() == 0) imageView->setZoom(-1);
    speedControl->move(b.right() - speedControl->width() + 1, b.top() - speedControl->height());
}

// ---- input ------------------------------------------------------------------------------

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (camerasOpen()) {
        // In mode 2 the space bar stops or starts playback. The arrow keys step single frames only
        // while the camera thread rests, so that a manual step does not compete with the running
        // one.
        if (uiMode == 2) {
            if (event->key() == Qt::Key_Space) {
                if (cameraThread.isRunning())
                    OnPlaybackStop();
                else
                    OnPlaybackForward();
            } else if (!cameraThread.isRunning()) {
                if (event->key() == Qt::Key_Left) OnPlaybackPreviousFrame();
                if (event->key() == Qt::Key_Right) OnPlaybackNextFrame();
            }
        } else if (liveActive && app() && event->key() == app()->triggerHotKey()) {
            // The trigger key is used up here: the return keeps it from the base class and from
            // the F11 test below. If F11 were the trigger key, it would trigger and not switch the
            // full screen while live.
            cameraMgr.softwareTrigger();
            return;
        }
    }
    if (event->key() == Qt::Key_F11) {
        if (isFullScreen())
            showNormal();
        else
            showFullScreen();
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    QWidget* under = childAt(event->pos());
    auto startDrag = [&](QRoiFrame* frame, int keep) {
        dragStart = event->pos();
        // The hit test works in the coordinates of the frame's parent, while the event position is
        // relative to the window, hence the mapping. The result steers mouseMoveEvent: 1 resizes,
        // 2 moves, other values drag nothing.
        dragKind = frame->hitTest(frame->parentWidget()->mapFrom(this, event->pos()));
        closePopups(keep);
    };
    const bool left = event->button() == Qt::LeftButton;
    const bool onImage = under && (under == imageView->imageWidget() ||
                                   imageView->imageWidget()->isAncestorOf(under));
    // The order decides which frame gets the press, and mouseMoveEvent picks the frame in the same
    // order. Each branch passes closePopups the number of its own panel, so that dragging a frame
    // does not close the panel it belongs to.
    if (left && resolutionEditing && roiFrame && roiFrame->isFrameWidget(under))
        startDrag(roiFrame, 1);
    else if (left && motionTriggerEdit && mtFrame->isFrameWidget(under))
        startDrag(mtFrame, 2);
    else if (left && aeFrame->isVisible() && aeFrame->isFrameWidget(under))
        startDrag(aeFrame, 3);
    else if (left && whiteBalancePanel && whiteBalancePanel->isVisible() &&
             whiteBalancePanel->isTargetOn() && onImage) {
        CalculateWhiteBalance(event->pos());
        closePopups(4);
    } else
        closePopups(0);
    QWidget::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (dragKind == 1 || dragKind == 2) {
        QRoiFrame* frame = resolutionEditing && roiFrame ? static_cast<QRoiFrame*>(roiFrame)
                           : motionTriggerEdit          ? static_cast<QRoiFrame*>(mtFrame)
                           : aeFrame->isVisible()       ? static_cast<QRoiFrame*>(aeFrame)
                                                        : nullptr;
        if (frame) {
            // The offset counts from the previous event, as dragStart is moved along below. A
            // press at x = 100 followed by moves to 110 and 115 gives steps of 10 and 5, together
            // 15. Without moving dragStart the first 10 would be added twice.
            const QPoint d = event->pos() - dragStart;
            if (dragKind == 1)
                frame->resizeBy(d.x(), d.y());
            else
                frame->moveBy(d.x(), d.y());
        }
        dragStart = event->pos();
    }
    QWidget::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // A frame is sent on only when the button is released, not at each step of the drag. The
    // resolution frame is left out, because its result is taken over when editing ends through
    // applyResolution.
    if (dragKind != 0 && !resolutionEditing) {
        if (motionTriggerEdit)
            RefreshMotionTrigger();
        else if (aeFrame->isVisible())
            applyAERegion();
    }
    dragKind = 0;
    QWidget::mouseReleaseEvent(event);
}

void MainWindow::wheelEvent(QWheelEvent* event)
{
    if (camerasOpen()) {
        int z = imageView->zoom();
        // The first wheel step leaves the fitted view, starting from its real percentage: a
        // picture fitted at 73 goes to 74. Each event changes the zoom by one, however large its
        // delta. The wheel does not go above 500 or below 50, but a fitted zoom under 50 can still
        // be raised.
        if (z == -1) z = imageView->effectiveZoom();
        const int delta = event->angleDelta().y();
        if (delta > 0 && z < 500)
            imageView->setZoom(z + 1);
        else if (delta < 0 && z > 50)
            imageView->setZoom(z - 1);
    }
    QWidget::wheelEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The panels and popups are not in the layout, so nothing else moves them when the view and
    // the bars change place.
    layoutPanels();
}

// ---- closing ----------------------------------------------------------------------------

bool MainWindow::armedExitQuestion(int& answer)
{
    // Returns whether closing may go on; the answer tells whether to stop the cameras. Without a
    // question it stays Yes. The user is asked only when live cameras are connected, the model
    // does not record to the computer and the backup mode is 0. Yes stops the cameras, No closes
    // them without stopping, Cancel keeps the window open.
    answer = QMessageBox::Yes;
    if (!camerasOpen() || !liveActive || cameraMgr.connectedCount() == 0) return true;
    CamDevice* cam = cameraMgr.camera(-1);
    if (!cam) return true;
    const uint32_t model = cam->modelCode();
    uint32_t mode = 0, option = 0, value = 0;
    cam->ssdBackupSettings(mode, option, value);
    if (cameramodels::recordsToHost(model) || mode != 0) return true;
    answer = MessageDlg::showMessage(cameraMgr.cameraCount() >= 2 ? 14 : 13,
                                     MessageDlg::Warning | MessageDlg::YesNoCancel, this);
    return answer != QMessageBox::Cancel;
}

void MainWindow::closeAllCameras(bool stop)
{
    // Reads liveActive, so closeEvent clears that flag only after this call. The state is saved
    // while the cameras are still open, before closeCameras.
    if (liveActive && stop) {
        cameraMgr.stopAll();
        waitMilliseconds(10);
    }
    cameraMgr.saveCameraState();
    cameraMgr.closeCameras();
}

// Asks first, while nothing has been touched, so that Cancel leaves everything running. Then it
// takes the parts down in order: camera thread, stream to disk, cameras, library, settings.
void MainWindow::closeEvent(QCloseEvent* event)
{
    int answer = QMessageBox::Yes;
    if (!armedExitQuestion(answer)) {
        event->ignore();
        return;
    }
    if (camerasOpen()) {
        // The thread steps through the cameras and has to end before the stream is stopped and the
        // cameras are closed under it.
        stopThread();
        if (streamingToDisk) {
            streamingToDisk = false;
            QMutexLocker lock(&cameraMutex);
            cameraMgr.stopStreamToDisk(true);
        }
        waitMilliseconds(10);
        closeAllCameras(answer == QMessageBox::Yes);
    }
    liveActive = false;
    if (sdkStarted) {
        CamHandle::exitLibrary();
        sdkStarted = false;
    }
    if (QTNApplication* a = app()) {
        // Kept for the next start, when ShowMainWindow hands the mode back to the manager.
        a->m_viewMode = cameraMgr.composerMode();
        a->saveSettings();
    }
    event->accept();
}
