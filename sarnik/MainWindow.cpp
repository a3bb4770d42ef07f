// Construction, the shell around the pages, keys, close and the start-up slot.

#include "MainWindow.h"

#include "PlaybackRateTable.h"
#include "QGlImageWidget.h"
#include "QImageViewWidget.h"
#include "QImageWidget.h"
#include "QPlaybackSlider.h"
#include "QSKApplication.h"
#include "QSpeedControl.h"
#include "QZoomControl.h"
#include "ParametersDlg.h"
#include "SarnikBars.h"
#include "SarnikThumbView.h"
#include "SarnikMessages.h"
#include "SaveHelpers.h"
#include "Utilities.h"

#include <FenwarpDrv.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Null when no QSKApplication exists; the callers here then fall back to fixed sizes and default
// settings.
QSKApplication* app()
{
    return QSKApplication::instance();
}

} // namespace

// The sequence records are value-initialised and belong to the window, which frees them in the
// destructor. The order of the steps below matters: bars, pop-ups and the thumbnail timer must
// exist before the closing switchPage(0), which uses the bars, the item list and the stack.
MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), m_sequences(new ImageSequence[kMaxSequences]())
{
    setWindowIcon(QIcon(QStringLiteral(":/res/sarnik.png")));
    const int fontSize = app() ? app()->fontSize : 10;
    setStyleSheet(QStringLiteral("font: normal %1pt \"Helvetica\"; ").arg(fontSize));
    // Set before buildBars, which passes it on to the loop button.
    m_loop = app() && app()->playbackLoop;
    // A save or conversion cut off by the end of the process (killed, or the
    // machine stopped) is put right before anything is listed.
    RunOutput::recoverUnfinishedRuns();

    m_imageView = new QImageViewWidget(this);
    m_imageView->setStyleSheet(QStringLiteral("background: transparent; border:none;"));
    const QSize minimumView = app() ? app()->widgetSize(3) : QSize(1168, 592);
    m_imageView->setMinimumSize(minimumView);
    if (app()) m_imageView->setDevicePixelRatio(app()->pixelRatio);
    // OpenGL is used when it was chosen and is available; otherwise the raster widget takes over.
    // Both members point at the same object, once through the image interface and once as a plain
    // QWidget for the calls that need one.
    if (app() && app()->viewOption == 1 && isOpenGLAvailable()) {
        auto* gl = new QGlImageWidget(m_imageView);
        m_imageWidget = gl;
        m_imageWidgetAsWidget = gl;
    } else {
        auto* raster = new QImageWidget(m_imageView);
        m_imageWidget = raster;
        m_imageWidgetAsWidget = raster;
    }
    m_imageView->setImageWidget(m_imageWidgetAsWidget);
    m_imageView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_imageView->setImageVisible(false);

    // Item page: the source options, the tiles and the page label.
    m_thumbView = new sarnik::QCntThumbView(this);
    m_itemList = m_thumbView->list();
    m_listLabel = m_thumbView->statusLabel();
    connect(m_thumbView->options(), &sarnik::QOptWidget::optionSelected, this,
            &MainWindow::OnOpenFolder);
    connect(m_thumbView, &sarnik::QCntThumbView::selectItem, this, &MainWindow::OnOpenFile);
    connect(m_itemList, &QWidget::customContextMenuRequested, this, &MainWindow::showItemMenu);

    m_viewStack = new QStackedWidget(this);
    m_viewStack->addWidget(m_thumbView);
    m_viewStack->addWidget(m_imageView);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_topBar = new sarnik::QTopBar(this);
    connect(m_topBar, &sarnik::QTopBar::browseClicked, this, &MainWindow::OnBrowse);
    connect(m_topBar, &sarnik::QTopBar::abortClicked, this, &MainWindow::OnAbort);
    buildBars();
    layout->addWidget(m_topBar);
    layout->addWidget(m_viewStack, 1);
    layout->addWidget(m_bars);
    const int margin = app() ? app()->margin() : 4;
    // The minimum leaves room for the smallest view, both bars and a margin on each side. Without
    // an application object the width is 1168 + 2 * 4 = 1176.
    setMinimumSize(minimumView.width() + 2 * margin, minimumView.height() + m_bars->fullHeight() +
                                                         m_topBar->minimumHeight() + 2 * margin);
    if (app()) setFolderText(app()->downloadFolder());

    m_playbackThread.setOwner(this);
    connect(&m_playbackThread, &PlaybackThread::playbackStop, this, &MainWindow::OnPlaybackStop);
    connect(&m_playbackThread, &PlaybackThread::refreshImage, this, &MainWindow::RefreshImage);

    applyTimeStampStyle();
    buildPopups();
    m_imageWidgetAsWidget->installEventFilter(this);
    m_itemMenu = new QMenu(this);
    m_thumbTimer = new QTimer(this);
    // With an interval of zero the timer fires as soon as the event loop has handled what is
    // waiting, so input and painting get their turn between two thumbnails. It is not started
    // here.
    m_thumbTimer->setInterval(0);
    connect(m_thumbTimer, &QTimer::timeout, this, &MainWindow::fillNextThumbnail);
    buildImageMenu();

    CamHandle::initLibrary();
    // The data folder was chosen before the SDK was up, when it could not be
    // told; tell it now or no recording is ever found.
    if (!CamDevice::sharedDataFolder().isEmpty())
        CamDevice::setDataFolder(CamDevice::sharedDataFolder());
    initPerformanceFrequency();
    clearPacing();
    switchPage(0);
}

// The thread has this window as its owner, so it is stopped before the records go. closeEvent
// stops it as well; this covers a window destroyed without being closed.
MainWindow::~MainWindow()
{
    m_playbackThread.stop();
    delete[] m_sequences;
}

// m_bottomBar is the same object as m_bars, kept as a plain widget for placing the pop-ups above
// it.
void MainWindow::buildBars()
{
    m_bars = new sarnik::QBottomBar(this);
    m_bottomBar = m_bars;
    m_slider = m_bars->slider();
    connect(m_slider, &QPlaybackSlider::sliderValueChanged, this, &MainWindow::SliderMoving);
    sarnik::QSysBtnToolbar* bar = m_bars->systemBar();
    connect(bar, &sarnik::QSysBtnToolbar::buttonClicked, this, &MainWindow::OnSystemBarClick);
    connect(bar, &sarnik::QSysBtnToolbar::playbackEvent, this, &MainWindow::OnPlaybackBarClick);
    // A click on the bar changes the member through this lambda; setLoop goes the other way and
    // updates both member and button.
    connect(bar, &sarnik::QSysBtnToolbar::loopChanged, this, [this](bool on) { m_loop = on; });
    bar->setLoop(m_loop);
    bar->setSpeedText(PlaybackRateTable::at(app() ? app()->playbackSpeed : 0).fps);
}

void MainWindow::buildImageMenu()
{
    m_imageMenu = new QMenu(this);
    QMenu* zoom = m_imageMenu->addMenu(tr("Zoom"));
    // A zoom chosen here is none of the pop-up's fixed steps: it shows its
    // first button (fit) as the one to press to get back.
    for (int percent : {400, 300, 200, 150, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10})
        zoom->addAction(tr("%1%").arg(percent), this, [this, percent] {
            m_imageView->setZoom(percent);
            m_zoomControl->setZoomIndex(0);
        });
    m_imageMenu->addAction(tr("Full size"), this, [this] { m_imageView->setZoom(100); });
    m_imageMenu->addAction(tr("Fit to window"), this, [this] {
        // A negative zoom means fit to window; viewZoom tests for it.
        m_imageView->setZoom(-1);
        m_zoomControl->setZoomIndex(0);
    });
    // The signal comes because the constructor gave the view the custom context menu policy. The
    // menu wants screen coordinates, hence the mapping.
    connect(m_imageView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { m_imageMenu->popup(m_imageView->mapToGlobal(point)); });
}

// While the view fits the frame to itself the stored zoom is negative, so the percentage really in
// effect is returned instead.
int MainWindow::viewZoom() const
{
    return m_imageView->zoom() < 0 ? m_imageView->effectiveZoom() : m_imageView->zoom();
}

// Each event moves the zoom by one percent, whatever the size of the wheel step. Starting from
// viewZoom, a fitted view at 73 goes to 74 and stops being fitted. The limits hold per direction:
// at 30, chosen in the menu, scrolling up gives 31 while scrolling down does nothing.
void MainWindow::wheelEvent(QWheelEvent* event)
{
    if (m_page == 1) {
        const int zoom = viewZoom();
        const int delta = event->angleDelta().y();
        if (delta > 0 && zoom < 500)
            m_imageView->setZoom(zoom + 1);
        else if (delta < 0 && zoom > 50)
            m_imageView->setZoom(zoom - 1);
    }
    QWidget::wheelEvent(event);
}

void MainWindow::setLoop(bool on)
{
    m_loop = on;
    m_bars->systemBar()->setLoop(on);
}

QString MainWindow::statusText() const
{
    return m_topBar->statusText();
}

void MainWindow::setStatusText(const QString& text)
{
    // Text arriving during a run is dropped, not kept for later.
    if (m_busy) return;
    m_topBar->setStatusText(text);
}

void MainWindow::setFolderText(const QString& folder)
{
    m_topBar->setFolderText(folder);
}

void MainWindow::setPageButtons(int page, bool firstPage, bool nextPage)
{
    // With a recording given on the command line the page buttons are hidden instead of being set.
    if (app() && !app()->commandLineFile().isEmpty())
        m_bars->systemBar()->hidePageButtons();
    else
        m_bars->systemBar()->setPageButtons(page, firstPage, nextPage);
}

void MainWindow::switchPage(int page)
{
    m_topBar->setPage(page);
    m_bars->setPage(page, m_viewMode, m_cardState == 1 && m_viewMode != 2);
    m_page = page;
    // A further page exists when items remain behind the shown ones: with 130 items, first 64 and
    // 64 tiles give 128 < 130, while first 128 and 2 tiles give 130 and no next page.
    setPageButtons(page, m_firstItem == 0, m_firstItem + m_itemList->count() < m_itemCount);
    m_viewStack->setCurrentIndex(page);
    // Pictures still to come wait while an item is open (it may use the same
    // reader or card) and go on back on the list.
    if (page == 0 && m_thumbRow < m_pageSources.size()) m_thumbTimer->start();
}

void MainWindow::buildPopups()
{
    const QSize buttonSize = app() ? app()->widgetSize(8) : QSize(52, 28);
    const int spacing = app() ? app()->margin() : 4;
    // No side padding: the shared button style's would cut "10 fps" and
    // "400%" on buttons of this width.
    const QString checked =
        QStringLiteral("QPushButton { padding: 0px; } "
                       "QPushButton:checked { color: #FFAA34; font-weight:bold; }");
    const QString frame =
        QStringLiteral("QLabel { background:transparent; border:none; border-radius: 1px; }");
    m_zoomControl = new QZoomControl(buttonSize, spacing, this);
    m_zoomControl->setButtonsStyleSheet(checked);
    m_zoomControl->setStyleSheet(frame);
    m_zoomControl->hide();
    connect(m_zoomControl, &QZoomControl::imageZoom, this, &MainWindow::SelectZoom);
    m_speedControl = new QSpeedControl(buttonSize, spacing, this);
    m_speedControl->setButtonsStyleSheet(checked);
    m_speedControl->setStyleSheet(frame);
    m_speedControl->setSpeedIndex(app() ? app()->playbackSpeed : 0);
    m_speedControl->hide();
    // The index goes into the application settings and the bar shows the matching rate, so the
    // pop-up can close at once.
    connect(m_speedControl, &QSpeedControl::setPlaybackSpeedIndex, this, [this](int index) {
        if (app()) app()->playbackSpeed = index;
        m_speedControl->hide();
        m_bars->systemBar()->setSpeedText(m_speedControl->currentFps());
    });
}

// The size is settled first because the position depends on it. QRect::right() is left + width -
// 1, hence the + 1: a bar over 0 to 799 and a pop-up 200 wide give x = 600, so both end at 799.
void MainWindow::placePopup(QWidget* popup)
{
    popup->adjustSize();
    const QRect bar = m_bottomBar->geometry();
    popup->move(bar.right() - popup->width() + 1, bar.top() - popup->height());
}

// Pressing the button of an open pop-up closes it. Opening one closes the other and the parameters
// dialog, so they do not overlap, and it is placed before it is shown so that it does not jump.
void MainWindow::togglePopup(QWidget* popup, QWidget* other)
{
    if (popup->isVisible()) {
        popup->hide();
        return;
    }
    hideParametersDialog();
    other->hide();
    placePopup(popup);
    popup->show();
    popup->raise();
}

void MainWindow::OnZoom()
{
    togglePopup(m_zoomControl, m_speedControl);
}

void MainWindow::OnSpeed()
{
    togglePopup(m_speedControl, m_zoomControl);
}

void MainWindow::SelectZoom(int percent)
{
    m_imageView->setZoom(percent);
    m_zoomControl->hide();
}

// A resize can arrive before buildPopups has run, when both pointers are still null. Hidden
// pop-ups are moved too.
void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_zoomControl) placePopup(m_zoomControl);
    if (m_speedControl) placePopup(m_speedControl);
}

void MainWindow::hidePopups(bool withDialog)
{
    if (withDialog) hideParametersDialog();
    if (m_zoomControl && m_zoomControl->isVisible()) m_zoomControl->hide();
    if (m_speedControl && m_speedControl->isVisible()) m_speedControl->hide();
}

void MainWindow::OnSystemBarClick(int button)
{
    switch (button) {
    case 0:
        GotoLeft();
        break;
    case 1:
        GotoRight();
        break;
    case 2:
        // In view mode -1 the list of sources is refreshed instead of the items.
        if (m_viewMode == -1)
            OnRefreshOptionsList();
        else
            OnRefreshItemsList();
        break;
    case 3:
        OnBatchConversion();
        break;
    case 4:
        OnSaveDialog();
        break;
    case 5:
        OnZoom();
        break;
    case 6:
        OnImageProcessing();
        break;
    case 7:
        OnTimeStamp();
        break;
    case 8:
        OnSDDuplicate();
        break;
    case 9:
        OnSpeed();
        break;
    case 10:
        SetZeroPosition();
        break;
    default:
        break;
    }
}

// This merely raises a flag; writeFrames looks at it after each written frame and asks the user
// before it stops.
void MainWindow::OnAbort()
{
    m_abortRequested = true;
    QCoreApplication::processEvents();
}

// The arrow keys step single frames and are ignored during playback, where they would compete with
// the thread for the current frame. F11 works on both pages.
void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (m_page == 1) {
        if (event->key() == Qt::Key_Space) {
            if (m_playbackThread.isRunning())
                OnPlaybackStop();
            else
                OnPlaybackForward();
        } else if (!m_playbackThread.isRunning() && event->key() == Qt::Key_Left) {
            OnPlaybackPreviousFrame();
        } else if (!m_playbackThread.isRunning() && event->key() == Qt::Key_Right) {
            OnPlaybackNextFrame();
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

void MainWindow::closeEvent(QCloseEvent* event)
{
    // No picture is made once the SDK goes.
    m_thumbTimer->stop();
    // With no sources left thumbnailsPending is false, and a later switchPage does not start the
    // timer again.
    m_pageSources.clear();
    // The thread stops before the item it plays is closed, and the item is closed before the
    // library is shut down.
    m_playbackThread.stop();
    closeSequence();
    CamHandle::exitLibrary();
    if (app()) app()->saveSettings();
    delete m_parametersDlg;
    m_parametersDlg = nullptr;
    event->accept();
}

// Run once the window is up. A recording from the command line is tried first, with item index -1;
// if there is none or it cannot be opened, the window falls back to the list of view mode 0.
void MainWindow::ShowMainWindow()
{
    OnRefreshOptionsList();
    m_thumbView->options()->setOption(0);
    setWindowOpacity(1.0);
    bool opened = false;
    if (app() && !app()->commandLineFile().isEmpty()) {
        m_viewMode = 0;
        switchPage(0);
        opened = openCameraItem(-1);
    }
    if (!opened) {
        // Refreshing the sources may have left the window in mode 2, whose cameras are released
        // before the recordings are listed.
        if (m_viewMode == 2) m_cameraManager.closeCameras();
        m_viewMode = 0;
        switchPage(0);
        OnRefreshItemsList();
    }
    if (m_parametersDlg) m_parametersDlg->move(pos() + QPoint(50, 50));
    m_bars->systemBar()->setToolTips();
}
