// The image-parameters dialog and what its changes do to the open
// recording's cameras, the white-balance pick on the image.

#include "MainWindow.h"

#include "ParametersDlg.h"
#include "QImageViewWidget.h"
#include "QSKApplication.h"
#include "SarnikDialogs.h"
#include "TimeStampDlg.h"
#include "WidgetSizeTable.h"

#include <QMouseEvent>

namespace {

QSKApplication* app()
{
    return QSKApplication::instance();
}

// The seven image parameters codes 0 and 1 set together.
const uint32_t kImageParameters[] = {ZQP_SHARPEN,   ZQP_SHARPEN_THR, ZQP_BRIGHTNESS, ZQP_CONTRAST,
                                     ZQP_GAUSS_FLT, ZQP_HUE,         ZQP_SATURATION};
const uint32_t kGammaParameters[] = {ZQP_GAMMA1, ZQP_GAMMA, ZQP_GAMMA_LEVEL1, ZQP_GAMMA_LEVEL};

struct SingleValue
{
    int code;
    uint32_t id;
    bool allCameras; // every open camera, or the view's camera
};

const SingleValue kSingleValues[] = {
    {10, ZQP_SHARPEN, true},       {11, ZQP_SHARPEN_THR, true},   {12, ZQP_BRIGHTNESS, true},
    {13, ZQP_CONTRAST, true},      {14, ZQP_HUE, true},           {15, ZQP_SATURATION, true},
    {16, ZQP_GAUSS_FLT, true},     {17, ZQP_GAMMA1, false},       {18, ZQP_GAMMA_LEVEL1, false},
    {19, ZQP_GAMMA, false},        {20, ZQP_GAMMA_LEVEL, false},  {23, ZQP_WB_11, false},
    {24, ZQP_WB_22, false},        {25, ZQP_WB_33, false},        {29, ZQP_PAINT_GAIN_R, false},
    {30, ZQP_PAINT_GAIN_G, false}, {31, ZQP_PAINT_GAIN_B, false}, {32, ZQP_PAINT_OFFS_R, false},
    {33, ZQP_PAINT_OFFS_G, false}, {34, ZQP_PAINT_OFFS_B, false}};

} // namespace

void MainWindow::createParametersDialog()
{
    if (m_parametersDlg) return;
    m_parametersDlg = new ParametersDlg(this);
    m_parametersDlg->hide();
    connect(m_parametersDlg, &ParametersDlg::switchView, this, &MainWindow::SwitchView);
    connect(m_parametersDlg, &ParametersDlg::imgConfig, this, &MainWindow::SelectImgParameter);
}

void MainWindow::hideParametersDialog()
{
    if (!m_parametersDlg || !m_parametersDlg->isVisible()) return;
    m_parametersDlg->hide();
    if (m_parametersDlg->isWBTargetOn()) m_parametersDlg->resetWBTarget();
}

void MainWindow::OnImageProcessing()
{
    if (m_busy) return;
    if (m_parametersDlg && m_parametersDlg->isVisible()) {
        m_parametersDlg->hide();
        return;
    }
    hidePopups(true);
    // Only a recording or a card segment has parameters to change.
    if (m_page != 1 || m_cameraManager.cameraCount() == 0) return;
    // Made on first use: its four pages would otherwise be built (and styled)
    // before the first window could show.
    if (!m_parametersDlg) {
        createParametersDialog();
        m_parametersDlg->move(pos() + QPoint(50, 50));
    }
    m_parametersDlg->setViews(m_cameraManager.camera(0), m_cameraManager.lutSet(0),
                              m_cameraManager.cameraCount(), m_cameraManager.composerMode());
    // At its smallest size the window's font cuts the tabs and the gamma
    // tab's buttons; it opens as large as its pages need, within its maximum.
    m_parametersDlg->ensurePolished();
    m_parametersDlg->resize(m_parametersDlg->size()
                                .expandedTo(m_parametersDlg->sizeHint())
                                .boundedTo(m_parametersDlg->maximumSize()));
    m_parametersDlg->show();
    m_parametersDlg->raise();
}

void MainWindow::SwitchView(int view)
{
    if (!m_parametersDlg) return;
    m_parametersDlg->loadValues(m_cameraManager.camera(view), m_cameraManager.lutSet(view),
                                m_cameraManager.cameraCount(), m_cameraManager.composerMode(),
                                view);
}

void MainWindow::SelectImgParameter(int view, int parameter, int value)
{
    if (m_busy) return;
    CamDevice* cam = m_cameraManager.camera(view);
    // A view with no camera behind it changes nothing.
    if (!cam) return;
    const auto all = [this](uint32_t id, uint32_t v) { m_cameraManager.setParameterAll(id, v); };
    const auto one = [cam](uint32_t id, uint32_t v) { cam->setParameter(id, v); };
    bool commitAll = false;
    switch (parameter) {
    case 0: {
        const uint32_t values[] = {0, 0, 25, 10, 0, 180, 10};
        for (int i = 0; i < 7; ++i)
            all(kImageParameters[i], values[i]);
        commitAll = true;
        break;
    }
    case 1:
        for (uint32_t id : kImageParameters)
            for (int c = 0; c < m_cameraManager.cameraCount(); ++c) {
                CamDevice* each = m_cameraManager.camera(c);
                each->setParameter(id, each->parameterDefault(id));
            }
        commitAll = true;
        break;
    case 2: {
        const uint32_t values[] = {10, 10, 16, 384};
        for (int i = 0; i < 4; ++i)
            one(kGammaParameters[i], values[i]);
        break;
    }
    case 3:
        for (uint32_t id : kGammaParameters)
            one(id, cam->parameterDefault(id));
        break;
    case 21:
        m_cameraManager.setLut(value, view);
        break;
    case 22:
        m_cameraManager.setPixelGainAll(value);
        commitAll = true;
        break;
    case 26:
        for (uint32_t id = ZQP_WB_11; id <= ZQP_WB_33; ++id)
            one(id, (id == ZQP_WB_11 || id == ZQP_WB_22 || id == ZQP_WB_33) ? 65536u : 0u);
        break;
    case 27:
        // Only the pointer changes while the user picks a white point.
        setCursor(value ? Qt::CrossCursor : Qt::ArrowCursor);
        return;
    case 28:
        m_cameraManager.setComposerMode(value);
        break;
    case 35:
        for (uint32_t id : {ZQP_PAINT_OFFS_R, ZQP_PAINT_OFFS_G, ZQP_PAINT_OFFS_B})
            one(id, uint32_t(value));
        break;
    case 36:
        for (uint32_t id : {ZQP_PAINT_GAIN_R, ZQP_PAINT_GAIN_G, ZQP_PAINT_GAIN_B})
            one(id, 100);
        break;
    case 37:
        for (uint32_t id : {ZQP_PAINT_OFFS_R, ZQP_PAINT_OFFS_G, ZQP_PAINT_OFFS_B})
            one(id, 250);
        break;
    default:
        // Codes that write one parameter with the value.
        for (const SingleValue& single : kSingleValues)
            if (single.code == parameter) {
                if (single.allCameras)
                    all(single.id, uint32_t(value));
                else
                    one(single.id, uint32_t(value));
                commitAll = single.allCameras;
            }
        break;
    }
    if (commitAll)
        m_cameraManager.refreshSettings();
    else
        cam->refreshSettings();
    if (m_parametersDlg) {
        if (parameter == 0 || parameter == 1) m_parametersDlg->fillImageTab(cam);
        if (parameter == 2 || parameter == 3) m_parametersDlg->fillGammaTab(cam);
        if (parameter == 26 || parameter == 36 || parameter == 37)
            m_parametersDlg->fillColorTab(cam);
    }
    if (!m_playbackThread.isRunning()) {
        readCameraFrame(m_currentFrame);
        RefreshImage();
    }
    if (parameter == 28) m_imageView->updateImageGeometry();
}

void MainWindow::whiteBalancePick(const QPoint& position)
{
    QPoint point = m_imageView->mapToImage(m_imageView->mapFrom(this, position));
    if (m_playbackThread.isRunning()) m_playbackThread.stop();
    CamDevice* cam = m_cameraManager.cameraAtPoint(point);
    if (!cam) return;
    const uint32_t hue = cam->parameter(ZQP_HUE);
    const uint32_t saturation = cam->parameter(ZQP_SATURATION);
    for (uint32_t id : {ZQP_WB_11, ZQP_WB_22, ZQP_WB_33})
        cam->setParameter(id, 65536);
    cam->setParameter(ZQP_HUE, 180);
    cam->setParameter(ZQP_SATURATION, 10);
    cam->refreshSettings();
    cam->readFrameAt(0, uint32_t(m_currentFrame));
    cam->convertToDisplay(!app() || app()->viewOption == 0);
    uint32_t gains[3] = {};
    if (cam->whiteBalanceAt(point.x(), point.y(), gains)) {
        cam->setParameter(ZQP_WB_11, gains[0]);
        cam->setParameter(ZQP_WB_22, gains[1]);
        cam->setParameter(ZQP_WB_33, gains[2]);
        cam->setParameter(ZQP_HUE, hue);
        cam->setParameter(ZQP_SATURATION, saturation);
        cam->refreshSettings();
        if (m_parametersDlg) m_parametersDlg->fillColorTab(cam);
    }
    readCameraFrame(m_currentFrame);
    RefreshImage();
    if (m_parametersDlg) m_parametersDlg->resetWBTarget();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the picture while the dialog waits for a white point is the pick.
    if (watched == m_imageWidgetAsWidget && event->type() == QEvent::MouseButtonPress &&
        m_parametersDlg && m_parametersDlg->isVisible() && m_parametersDlg->isWBTargetOn()) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            whiteBalancePick(m_imageWidgetAsWidget->mapTo(this, press->pos()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    // While a white point is picked the dialog stays; only the pop-ups go.
    const bool picking =
        m_parametersDlg && m_parametersDlg->isVisible() && m_parametersDlg->isWBTargetOn();
    hidePopups(!picking);
    QWidget::mousePressEvent(event);
}

void MainWindow::OnTimeStamp()
{
    if (m_busy || !app()) return;
    hidePopups(true);
    // The shared dialog lays itself out with the sizes of the program it was
    // drawn for; Sarnik's own table numbers its sizes differently.
    const WidgetSizeTable* own = &WidgetSizeTable::current();
    WidgetSizeTable::install(&WidgetSizeTable::trelvan());
    TimeStampDlg dialog(app()->timeStamp, this);
    WidgetSizeTable::install(own);
    app()->scaleDialog(&dialog);
    // Under Sarnik's style sheet the two-line captions of the settings rows
    // need more than the rows' minimum height: give the dialog room for them.
    dialog.ensurePolished();
    dialog.resize(dialog.size().expandedTo(dialog.sizeHint()));
    if (SarnikDialogs::exec(dialog) != QDialog::Accepted) return;
    app()->timeStamp = dialog.timeStampSettings();
    if (m_cameraManager.cameraCount() > 0) {
        initTimeStampFields(m_cameraManager.camera(0), m_cameraManager.camera(1));
        updateTimeStampFields(m_cameraManager.camera(), true);
    }
    applyTimeStampStyle();
    m_imageView->updateImageGeometry();
}
