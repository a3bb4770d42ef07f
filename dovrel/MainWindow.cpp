// Main window: construction, layout of the two view modes and the shell
// (messages, status line, titles, enable states, close).

#include "MainWindow.h"

#include "CVInterface.h"
#include "CamHandle.h"
#include "CamLabel.h"
#include "CameraModels.h"
#include "CameraParameters.h"
#include "LineWidget.h"
#include "MessageDlg.h"
#include "QBtnToolbar.h"
#include "QCaptionToolbar.h"
#include "QConfigSelToolbar.h"
#include "QConfigToolbar.h"
#include "QDVApplication.h"
#include "QImageViewWidget.h"
#include "QImageWidget.h"
#include "QPlaybackBar.h"
#include "QPlaybackSlider.h"
#include "QSaveBtnToolbar.h"
#include "QSelToolbar.h"
#include "VSCInterface.h"

#include <QFontMetrics>
#include <QCloseEvent>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// One function shared by all windows, kept in a local static so that it can be set before any
// window exists. The returned reference lets setMessageAnswerer() replace it.
MainWindow::MessageAnswerer& answerer()
{
    static MainWindow::MessageAnswerer instance;
    return instance;
}

// Without an application object every kind gets the full base size, so the layout code can ask for
// sizes without testing dvApp each time.
QSize kind(int k) { return dvApp ? dvApp->widgetSize(k) : QSize(378, 672); }

// The position in this array is the number statusText() takes. It is not the camera state;
// stateTextIndex() converts one into the other, so moving an entry means changing that function
// too. The texts are only marked for translation here and are looked up when shown.
const char* const kStatusTexts[] = {
    QT_TRANSLATE_NOOP("MainWindow", "Disconnected"),
    QT_TRANSLATE_NOOP("MainWindow", "Detached"),
    QT_TRANSLATE_NOOP("MainWindow", "Connected"),
    QT_TRANSLATE_NOOP("MainWindow", "Connected"),
    QT_TRANSLATE_NOOP("MainWindow", "Armed"),
    QT_TRANSLATE_NOOP("MainWindow", "Recording Post-Trigger"),
    QT_TRANSLATE_NOOP("MainWindow", "Saving to SSD"),
    QT_TRANSLATE_NOOP("MainWindow", "Images in memory"),
    QT_TRANSLATE_NOOP("MainWindow", "Playback images"),
    QT_TRANSLATE_NOOP("MainWindow", "Saving to SD-card segment"),
    QT_TRANSLATE_NOOP("MainWindow", "Saving raw to computer"),
    QT_TRANSLATE_NOOP("MainWindow", "Saving images to computer"),
    QT_TRANSLATE_NOOP("MainWindow", "Loading from SD-card segment"),
    "",
    QT_TRANSLATE_NOOP("MainWindow", "Error saving to SD-Card"),
    QT_TRANSLATE_NOOP("MainWindow", "Error loading from SD-Card"),
};

} // namespace

// Setting an empty function brings the real message boxes back.
void MainWindow::setMessageAnswerer(MessageAnswerer a) { answerer() = std::move(a); }

// Creates the widgets of both view modes once; relayout() later only rearranges and hides them, so
// its first call has to wait until they all exist.
MainWindow::MainWindow(QWidget* parent) : QWidget(parent)
{
    setWindowIcon(QIcon(QStringLiteral(":/res/camera.png")));
    setStyleSheet(QStringLiteral("font: normal %1pt \"Helvetica\"; ").arg(dvApp ? dvApp->baseFontSize() : 10));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    setMinimumSize(kind(0));
    setMaximumSize(kind(0));

    m_top = new QLabel(this);
    m_captionBar = new QCaptionToolbar(m_top);
    m_buttonBar = new QBtnToolbar(m_top);
    m_buttonBar->setMinimumSize(kind(3));
    m_buttonBar->setMaximumHeight(kind(3).height());
    connect(m_buttonBar, &QBtnToolbar::enumPressed, this, &MainWindow::OnEnumerateCameras);
    connect(m_buttonBar, &QBtnToolbar::backPressed, this, &MainWindow::OnCloseCamera);
    connect(m_buttonBar, &QBtnToolbar::triggerPressed, this, &MainWindow::OnTrigger);
    // The handler of the temperature timer is called directly so that the new unit does not have
    // to wait for the next five-second tick.
    connect(m_buttonBar, &QBtnToolbar::temperaturePressed, this, [this] {
        m_fahrenheit = !m_fahrenheit;
        OnCameraTemperatureTimer();
    });

    m_tileArea = new QLabel(m_top);
    m_tileArea->setMinimumSize(kind(4));
    buildTileColumn();
    const QString labelStyle = QStringLiteral("QLabel { color:#fff; font-weight:bold; border:none; border-radius:0px; "
                                              "text-align: center center; }");
    m_titleLabel = new QLabel(m_top);
    m_statusLabel = new QLabel(m_top);
    for (QLabel* label : {m_titleLabel, m_statusLabel}) {
        label->setStyleSheet(labelStyle);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumSize(kind(2));
        label->setMaximumHeight(kind(2).height());
    }

    m_imageView = new QImageViewWidget(m_top);
    m_imageView->setMinimumSize(kind(5));
    m_imageView->setMaximumHeight(kind(5).height());
    m_imageView->setSwipeMode(true);
    // The swipe's flag is handed on as the direction: true goes to the next camera, false to the
    // previous one.
    connect(m_imageView, &QImageViewWidget::swipeEvent, this, [this](bool left) { selectCamera(left); });
    m_imageWidget = new QImageWidget(m_imageView);
    m_imageWidget->setTransformationMode(Qt::SmoothTransformation);
    m_imageView->setImageWidget(m_imageWidget);
    m_markerLine = new LineWidget(1, m_imageView);
    m_markerLine->setMinimumSize(32, 64);
    m_markerLine->hide();
    m_markerLine->setColor(QColor(204, 0, 0));
    m_markerLine->setLineWidth(2);

    const QString navStyle = QStringLiteral("QPushButton { border-image: url(:/res/%1.png); border:none; border-radius:2px; }"
                                            "QPushButton:hover { background-color: #585959; }"
                                            "QPushButton:pressed { background-color: #4A4949; }");
    m_prevButton = new QPushButton(m_top);
    m_nextButton = new QPushButton(m_top);
    m_prevButton->setStyleSheet(navStyle.arg(QStringLiteral("cam_prv")));
    m_nextButton->setStyleSheet(navStyle.arg(QStringLiteral("cam_nxt")));
    for (QPushButton* b : {m_prevButton, m_nextButton})
        b->setFixedSize(kind(18));
    connect(m_prevButton, &QPushButton::clicked, this, [this] { selectCamera(false); });
    connect(m_nextButton, &QPushButton::clicked, this, [this] { selectCamera(true); });

    m_selectorBar = new QSelToolbar(m_top);
    m_selectorBar->setMinimumSize(kind(6));
    m_selectorBar->setMaximumHeight(kind(6).height());
    // Tab 0 holds the configuration pages and tab 1 the playback controls. relayout() reads m_tab,
    // so it must be stored before the call.
    connect(m_selectorBar, &QSelToolbar::tabSelect, this, [this](int tab) {
        m_tab = tab;
        relayout(1);
    });
    m_lower = new QLabel(m_top);
    m_lower->setMinimumSize(kind(6));
    m_pageSelector = new QConfigSelToolbar(m_lower);
    m_pageSelector->setMinimumSize(kind(7));
    m_pageSelector->setMaximumHeight(kind(7).height());
    // Configuration pages: the host under the selector, the pages' signals
    // and the ROI frames over the picture.
    m_pageHost = new QConfigToolbar(m_lower);
    m_pageHost->setMinimumSize(kind(8));
    connect(m_pageSelector, &QConfigSelToolbar::configPageSelected, m_pageHost, &QConfigToolbar::setPage);
    setupConfigPages();

    m_slider = new QPlaybackSlider(kind(11).width(), m_lower);
    m_slider->setMinimumSize(kind(9));
    m_slider->setMaximumHeight(kind(9).height());
    m_slider->setColors(QColor(0xEE, 0xEE, 0xEE), QColor(0xFF, 0xAA, 0x34));
    connect(m_slider, &QPlaybackSlider::sliderValueChanged, this, &MainWindow::OnPlaybackSliderChanged);
    connect(m_slider, &QPlaybackSlider::sliderReleased, this, &MainWindow::OnPlaybackSliderReleased);
    connect(m_slider, &QPlaybackSlider::startValueChanged, this, &MainWindow::OnPlaybackStartMoving);
    connect(m_slider, &QPlaybackSlider::stopValueChanged, this, &MainWindow::OnPlaybackStopMoving);

    m_playbackBar = new QPlaybackBar(m_lower);
    m_playbackBar->setMinimumSize(kind(10));
    m_playbackBar->setMaximumHeight(kind(10).height());
    connect(m_playbackBar, &QPlaybackBar::playbackEvent, this, &MainWindow::OnPlaybackEvent);
    connect(m_playbackBar, &QPlaybackBar::playbackSpeed, this, &MainWindow::OnPlaybackSpeed);
    // The index comes from the settings, and closeEvent() hands the current one back to be saved.
    m_speedIndex = dvApp ? dvApp->playbackSpeed() : 0;
    m_playbackBar->setSpeedTable(60, 0, 2);
    m_playbackBar->setSpeedIndex(m_speedIndex);

    m_saveBar = new QSaveBtnToolbar(m_lower);
    m_saveBar->setMinimumSize(kind(3));
    m_saveBar->setMaximumHeight(kind(3).height());
    // Nothing to save until a recording is in memory.
    m_saveBar->setButtonsEnabled(false, false, false, false);

    // The manager's event object posts the SDK callbacks to this thread and
    // drops those of cameras it has already closed.
    connect(m_cameras.events(), &DVCameraEvents::notification, this, &MainWindow::Notification);
    connect(m_cameras.events(), &DVCameraEvents::recordEnd, this, &MainWindow::EndRecording);
    // The window's own signals lead to the same two slots. Being queued, they run from the event
    // loop even when emitted on this thread, never inside the emitting call.
    connect(this, &MainWindow::notification, this, &MainWindow::Notification, Qt::QueuedConnection);
    connect(this, &MainWindow::recordEnd, this, &MainWindow::EndRecording, Qt::QueuedConnection);
    // The same pace as DVPlaybackClock::IdleIntervalMs; the timer is set up here but not started.
    m_playbackTimer.setInterval(50);
    connect(&m_playbackTimer, &QTimer::timeout, this, &MainWindow::OnEthPlaybackTimer);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::primaryOrientationChanged, this, &MainWindow::OnChangeScreenOrientation);

    // The links live on their own threads without a parent; the window
    // deletes them.
    m_vsc = new VSCInterface;
    connect(m_vsc, &CCInterface::connectionChanged, this, &MainWindow::OnVSCConnectionChanged);
    m_cv = new CVInterface;
    connect(m_cv, &CCInterface::connectionChanged, this, &MainWindow::OnCVConnectionChanged);
    // Saving, loading, options and the two controllers' commands.
    connectSaveAndPanel();
    connectControllers();

    // A refusal outside a page slot (the configuration at open, the
    // controllers, the timing hub) is reported once the action that wrote is
    // done; a page slot reports its own when it ends.
    m_writeGuard.holdToRange = false;
    m_writeGuard.reportLater(this, [this] {
        if (m_pageWriteDepth == 0)
            reportRefusedWrites();
    });
    // While this timer runs, showStateText() parks its text in m_heldStatus. On expiry the parked
    // text is shown, or the text of the current state if none came in.
    m_refusalHold.setSingleShot(true);
    m_refusalHold.setInterval(3000);
    connect(&m_refusalHold, &QTimer::timeout, this, [this] {
        setStatusText(m_heldStatus.isEmpty() ? statusText(stateTextIndex(m_state)) : m_heldStatus);
        m_heldStatus.clear();
    });
    m_temperatureTimer.setInterval(5000);
    connect(&m_temperatureTimer, &QTimer::timeout, this, &MainWindow::OnCameraTemperatureTimer);

    setUpCapture();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_top, 0, 0);
    relayout(0);

    // Remembers whether the library needs shutting down. closeEvent() clears the flag after doing
    // so, and the destructor acts only if it is still set.
    m_sdkUp = CamHandle::initLibrary() == 0;
    if (dvApp)
        CamDevice::setDataFolder(dvApp->downloadFolder());
}

MainWindow::~MainWindow()
{
    destroyCaptureWindows();
    detachPages();
    // The links have to stop before they are deleted below, because their threads work on these
    // objects.
    stopControllerLinks();
    delete m_vsc;
    delete m_cv;
    // A window destroyed without being closed still owes the SDK its
    // shutdown, or the SDK's threads outlive the program's objects.
    if (m_sdkUp) {
        m_playbackTimer.stop();
        // Cameras are closed while the library is still up; shutting it down first would leave
        // them open handles into nothing.
        m_cameras.closeCameras();
        CamHandle::exitLibrary();
    }
}

// The result can be null, so callers test it before use.
CamDevice* MainWindow::currentCamera() const { return m_cameras.camera(-1); }

bool MainWindow::isSdiCamera() const
{
    CamDevice* camera = currentCamera();
    return camera && QMultiCameraMgr::isSdiCapable(camera->descriptor());
}

int MainWindow::tileCount() const { return m_tileCount; }

// The limit is the size of the array, not tileCount(), so an index past the tiles in use still
// gives whatever that entry holds. Outside the array the result is null.
dovrel::CamLabel* MainWindow::tile(int index) const
{
    return index >= 0 && index < MaxTiles ? m_tiles[index] : nullptr;
}

QString MainWindow::statusLabelText() const { return m_statusLabel->text(); }
QString MainWindow::titleText() const { return m_titleLabel->text(); }

// Switches between the tile list and the camera view, which is mode 1, by building fresh layouts
// over the same widgets and then setting their visibility. It is also called with an unchanged
// mode after a tab change or a screen rotation, so it must be repeatable at any time.
void MainWindow::relayout(int viewMode)
{
    // A widget accepts a new layout only when it has none, so the old one goes first. Deleting a
    // layout leaves the widgets it arranged alive, and on the first call there is nothing to
    // delete.
    delete m_top->layout();
    auto* v = new QVBoxLayout(m_top);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_viewMode = viewMode;
    const bool view = viewMode == 1;
    v->addWidget(m_captionBar, 32);
    if (!view) {
        v->addWidget(m_tileArea, 32);
    } else {
        v->addWidget(m_titleLabel, 0);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(m_prevButton);
        row->addWidget(m_imageView);
        row->addWidget(m_nextButton);
        v->addLayout(row, 0);
        v->addWidget(m_statusLabel, 0);
        v->addWidget(m_selectorBar, 0);
        // The lower area has a layout of its own, rebuilt here because the tab decides which
        // widgets it contains.
        delete m_lower->layout();
        auto* lower = new QVBoxLayout(m_lower);
        lower->setContentsMargins(0, 0, 0, 0);
        lower->setSpacing(0);
        if (m_tab == 0) {
            lower->addWidget(m_pageSelector, 32);
            lower->addWidget(m_pageHost, 32);
        } else {
            lower->addWidget(m_slider, 32);
            lower->addWidget(m_playbackBar, 32);
            lower->addWidget(m_saveBar, 32);
            lower->addStretch(32);
        }
        v->addWidget(m_lower, 0);
    }
    v->addWidget(m_buttonBar, 0);

    m_tileArea->setVisible(!view);
    // Widgets left out of the new layout are still children of the window and would stay on screen
    // at their old place unless hidden explicitly.
    for (QWidget* w : std::initializer_list<QWidget*>{m_imageView, m_titleLabel, m_statusLabel, m_selectorBar, m_lower})
        w->setVisible(view);
    // The arrows need at least two cameras, the same limit at which selectCamera() starts to act.
    const bool several = m_cameras.cameraCount() > 1;
    m_prevButton->setVisible(view && several);
    m_nextButton->setVisible(view && several);
    m_pageSelector->setVisible(view && m_tab == 0);
    m_pageHost->setVisible(view && m_tab == 0);
    m_slider->setVisible(view && m_tab == 1);
    m_playbackBar->setVisible(view && m_tab == 1);
    m_saveBar->setVisible(view && m_tab == 1);

    // In the tile list no camera is asked, so the button bar is told of no storage, no bound
    // capture device and model code 0.
    CamDevice* camera = view ? currentCamera() : nullptr;
    bool storage = false;
    bool bound = false;
    uint32_t model = 0;
    if (camera) {
        const CameraDescriptor& d = camera->descriptor();
        // The size comes in two parts, and both must be tested: a low part of 0 with a non-zero
        // high part is still storage.
        storage = d.ssdSizeLow != 0 || d.ssdSizeHigh != 0;
        bound = dvApp && dvApp->captureDeviceForCamera(camera->serialNumber()) != nullptr;
        model = camera->modelCode();
    }
    m_buttonBar->setShowTemperature(dvApp && dvApp->showTemperature());
    m_buttonBar->setMode(viewMode, storage, dvApp && dvApp->captureDeviceCount() > 0, bound);
    // True only for storage on a model without an SD card; with no storage it is false whatever
    // the model.
    m_buttonBar->setStorageKind(storage && !cameramodels::hasSdCard(model));
}

void MainWindow::OnChangeScreenOrientation(Qt::ScreenOrientation orientation)
{
    if (orientation == Qt::LandscapeOrientation) {
        m_imageView->setMinimumSize(size());
        m_imageView->setMaximumSize(size());
    } else {
        m_imageView->setMinimumSize(kind(5));
        m_imageView->setMaximumHeight(kind(5).height());
    }
    relayout(m_viewMode);
    m_imageView->setZoom(-1);
    // Handles pending events before returning, so other slots of this window may run inside this
    // call.
    QCoreApplication::processEvents();
}

// Walks the cameras as a ring. With three of them, next from index 2 gives 3 and wraps to 0, and
// previous from index 0 gives -1 and wraps to 2.
void MainWindow::selectCamera(bool next)
{
    const int n = m_cameras.cameraCount();
    if (n < 2)
        return;
    int i = m_cameras.currentCamera() + (next ? 1 : -1);
    if (i < 0)
        i = n - 1;
    else if (i >= n)
        i = 0;
    // The manager must know the new index first, because viewCurrentCamera() and the functions it
    // calls ask the manager for the current camera.
    m_cameras.setCurrentCamera(i);
    viewCurrentCamera();
    // With the timer stopped no tick will draw a frame of the new camera, so one is requested
    // here.
    if (m_state == 1 && !m_playbackTimer.isActive())
        showCurrentFrame();
}

// Brings title, pages, markers, buttons and picture into line with the manager's current camera.
// It does not choose the camera; that has to be done beforehand.
void MainWindow::viewCurrentCamera()
{
    // Taken before anything is refreshed, while the slider still has the previous range. It
    // records whether the stop marker stood at the end, so that a full selection can stay full on
    // a camera with a different number of frames.
    const bool wholeRange = m_stopMarker >= m_slider->maximum();
    refreshTitle();
    refreshPages();
    fitMarkersToCurrentCamera(wholeRange);
    // What the save bar offers is the shown camera's (video output, card).
    refreshEnableStates();
    // The picture on display belongs to the camera shown before, so it is hidden while size and
    // zoom are set for the new one.
    m_imageView->setImageVisible(false);
    uint32_t w = 0, h = 0;
    m_cameras.currentImageSize(w, h);
    m_imageView->setImageSize(int(w), int(h));
    m_imageView->setZoom(-1);
    m_placeMarkerLine = true;
}

// Limits markers and position to the current camera's recording. With 100 frames the last is 99,
// so markers 20 and 150 with position 120 become 20 and 99 with position 99. If the whole range
// was selected, a stop marker of 49 grows to 99 as well.
void MainWindow::fitMarkersToCurrentCamera(bool wholeRange)
{
    CamDevice* camera = currentCamera();
    // In any other state the markers and the slider are left as they are.
    if (!camera || (m_state != 1 && m_state != 11))
        return;
    // Frames count from 0, and qMax keeps the last index at 0 when nothing was recorded.
    const int last = qMax(0, QMultiCameraMgr::recordedFrames(camera) - 1);
    if (wholeRange || m_stopMarker > last)
        m_stopMarker = last;
    // The stop marker is settled first because it is the upper limit for the start marker. The
    // position is limited by the last frame, not by the markers.
    m_startMarker = qMin(m_startMarker, m_stopMarker);
    m_currentFrame = qMin(m_currentFrame, last);
    m_slider->setStartStop(m_startMarker, m_stopMarker);
    m_slider->setSliderPosition(m_currentFrame);
    m_cameras.setSdiPlaybackRange(m_startMarker, m_stopMarker);
}

// A single camera is titled with model and serial. With several, a number counted from 1 goes in
// front and a known sync role follows in brackets, so a master at index 1 starts with 2. and ends
// with (Master).
void MainWindow::refreshTitle()
{
    CamDevice* camera = currentCamera();
    if (!camera)
        return;
    const QString model = camera->formatModelName(false);
    QString title;
    if (m_cameras.cameraCount() == 1) {
        title = QStringLiteral("%1 - %2").arg(model, camera->serialText());
    } else {
        const int i = m_cameras.currentCamera();
        const int role = m_cameras.syncRole(i);
        // The manager reports 2 for the master and 1 for a slave.
        if (role == 1 || role == 2)
            title = QStringLiteral("%1. %2 - %3 (%4)")
                        .arg(i + 1)
                        .arg(model, camera->serialText(), role == 2 ? tr("Master") : tr("Slave"));
        else
            title = QStringLiteral("%1. %2 - %3").arg(i + 1).arg(model, camera->serialText());
    }
    // Escaping has to come before the suffixes are added: model and serial must appear literally,
    // while the font tags below must be read as markup.
    title = title.toHtmlEscaped();
    const bool vsc = m_vsc->isConnected();
    const bool cv = m_cv->isConnected();
    if (vsc && cv)
        title += QStringLiteral("<font color=#FFAA34><b> (GWY/VSC)</b></font>");
    else if (vsc)
        title += QStringLiteral("<font color=#FFAA34><b> (VSC)</b></font>");
    else if (cv)
        title += QStringLiteral("<font color=#FFAA34><b> (GWY)</b></font>");
    m_titleLabel->setText(title);
    m_saveBar->setStorageIcons(!cameramodels::deliversCompressedFrames(camera->modelCode()));
}

// Runs a modal message and returns its result. With an answerer installed no box is created and
// the answerer's value is returned instead.
int MainWindow::showMessage(QWidget* parent, const QString& text, int flags)
{
    if (answerer())
        return answerer()(text, flags);
    MessageRequest r = MessageDlg::request(tr("Dovrel"), text, flags, parent ? parent : this);
    r.buttonMinimum = kind(17);
    // The parent may go away while the box runs its own event loop.
    QPointer<QMessageBox> box = MessageDlg::createBox(r);
    // The box stays inside the window's narrow column: the message box wraps
    // only texts far wider than that, so the lines are broken here.
    const int column = (parent ? parent->window() : window())->width();
    const int iconWidth = box->iconPixmap().isNull() ? 0 : box->iconPixmap().width();
    // The text gets what the icon and 70 pixels leave of the column, but at least 120. A 378 wide
    // window with a 32 wide icon gives 378 - 32 - 70 = 276.
    box->setText(wrapText(text, box->font(), qMax(120, column - iconWidth - 70)));
    const int result = runDialog(box);
    // If the box was destroyed along with its parent, the QPointer has become null and this delete
    // does nothing.
    delete box.data();
    return result;
}

// Fills each line with as many words as fit, measured in the given font. Line breaks already in
// the text are kept, and an empty paragraph comes out as an empty line.
QString MainWindow::wrapText(const QString& text, const QFont& font, int width)
{
    const QFontMetrics fm(font);
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // A first word wider than the limit is kept whole on its own line; without the
            // isEmpty() test an empty line would be put in front of it.
            if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QString MainWindow::statusText(int index)
{
    // The array size is computed, so added texts are covered at once. An index outside it gives an
    // empty string.
    if (index < 0 || index >= int(sizeof(kStatusTexts) / sizeof(kStatusTexts[0])))
        return QString();
    return tr(kStatusTexts[index]);
}

// State 3 leads to Armed, 4 to Recording Post-Trigger and 11 to Playback images. Every other state
// reads Images in memory, so texts such as Disconnected have to be requested by their own index.
int MainWindow::stateTextIndex(int state)
{
    switch (state) {
    case 3: return 4;
    case 4: return 5;
    case 11: return 8;
    default: return 7;
    }
}

// A number of -1 means there is none and leaves the text untouched; otherwise every %1 is
// replaced, on a copy because text is const. A connected VSC link receives the finished text read
// back from the label, so both show the same words.
void MainWindow::setStatusText(const QString& text, int number)
{
    m_statusLabel->setText(number == -1 ? text : QString(text).replace(QLatin1String("%1"), QString::number(number)));
    if (m_vsc->isConnected()) {
        m_vsc->writeLine(cameraInfoText(), 1);
        m_vsc->writeLine(m_statusLabel->text(), 2);
    }
}

// Only the newest text is held; one that arrives during the same hold replaces the one before it.
void MainWindow::showStateText(int textIndex)
{
    // A refusal just reported stays readable; the camera's news follows it.
    if (m_refusalHold.isActive())
        m_heldStatus = statusText(textIndex);
    else
        setStatusText(statusText(textIndex));
}

// Works out the buttons afresh from the current members instead of tracking changes, so it can be
// called after anything that affects them.
void MainWindow::refreshEnableStates()
{
    m_pageHost->updateMotionTrigger();
    // State 1 is enough by itself, while state 11 counts only as long as playback is running.
    const bool playable = m_state == 1 || (m_state == 11 && isPlaying());
    // A save to the computer under way also keeps the others out.
    const bool free = !m_sdiPlayback && !m_storageBusy && !m_savingToComputer;
    m_playbackBar->setButtonsEnabled(playable);
    CamDevice* camera = currentCamera();
    // Includes the null test for camera. The expressions below check ready first, so they never
    // reach through a null pointer.
    const bool ready = camera && playable && free;
    m_saveBar->setButtonsEnabled(ready, ready && camera->supportsCompressedImages(),
                                 ready && camera->hasVideoOutput(), ready && camera->hasSdCard());
    if (m_vsc->isConnected()) {
        m_vsc->setSaveLamps(ready, ready && camera->hasSdCard());
        if (m_armed) {
            m_vsc->writeLine(cameraInfoText(), 1);
            m_vsc->writeLine(markerTimeText(false), 5);
            m_vsc->writeLine(QString(), 4);
        }
    }
}

void MainWindow::ShowMainWindow()
{
    setWindowOpacity(1.0);
    if (dvApp && dvApp->detectHub()) {
        // The watcher has no parent and removes itself through deleteLater once the task is done.
        // Its signals are connected before setFuture() so that a task that ends quickly is not
        // missed.
        auto* watcher = new QFutureWatcher<void>;
        connect(watcher, &QFutureWatcher<void>::finished, this, &MainWindow::OnEnumerateHubDone);
        connect(watcher, &QFutureWatcher<void>::finished, watcher, &QObject::deleteLater);
        // Hub detection runs on a pool thread, so the window stays responsive meanwhile.
        watcher->setFuture(QtConcurrent::run(&QMultiCameraMgr::detectHubTask, &m_cameras));
    }
}

void MainWindow::OnEnumerateHubDone() {}

void MainWindow::startControllerLinks()
{
    CamDevice* camera = currentCamera();
    if (!camera || !dvApp)
        return;
    CCInfo info;
    // Both links use the host address of the current camera's connection. Each has one configured
    // port number that serves as its local and its remote port.
    info.localIPv4 = camera->descriptor().hostIpv4;
    info.localPort = info.remotePort = uint16_t(dvApp->videoServerControllerPort());
    m_vsc->start(info);
    publishCameraToGateway();
    info.localPort = info.remotePort = uint16_t(dvApp->cyanViewControllerPort());
    m_cv->start(info);
}

void MainWindow::stopControllerLinks()
{
    // stop() waits for the link's thread, so nothing of it outlives this call.
    if (m_vsc->isRunning())
        m_vsc->stop();
    if (m_cv->isRunning())
        m_cv->stop();
}

bool MainWindow::areControllerLinksRunning() const { return m_vsc->isRunning() || m_cv->isRunning(); }

// Takes things down in order of dependence: windows and pages that use the cameras, then playback
// and the cameras themselves, then the links, and the camera library last.
void MainWindow::closeEvent(QCloseEvent* event)
{
    destroyCaptureWindows();
    detachPages();
    if (m_cameras.cameraCount() > 0) {
        m_playbackTimer.stop();
        if (isPlaying())
            stopPlayback(false);
        // The lock ends with this block, before stopControllerLinks() waits for the link threads.
        // Held any longer, it could block a thread that is being waited for.
        QMutexLocker lock(&m_cameraMutex);
        m_cameras.closeCameras();
    }
    stopControllerLinks();
    m_temperatureTimer.stop();
    if (dvApp) {
        // The speed index is handed over before saveSettings(), or the saved settings would miss
        // the last choice.
        dvApp->setPlaybackSpeed(m_speedIndex);
        dvApp->saveSettings();
    }
    if (m_sdkUp)
        CamHandle::exitLibrary();
    // Keeps a second close event and the destructor from shutting the library down again.
    m_sdkUp = false;
    event->accept();
}
