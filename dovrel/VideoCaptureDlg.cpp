/*
 * Builds a frameless dialog with its own title bar over a container of four YUV views and routes
 * captured frames into them. The capture list, the current entry and the tile mode together decide
 * which view takes a device's frame. Choosing an entry by button or by pressing its tile applies
 * that camera's video mode to container, views and caption, then tells the owner through
 * synchronizeControls. With no system frame around the window, the mouse handlers do the moving
 * and the resizing by the corner.
 */
#include "VideoCaptureDlg.h"

#include "CamDevice.h"
#include "CameraParameters.h"
#include "QDVApplication.h"
#include "QMultiImageViewWidget.h"
#include "QResizeLabel.h"
#include "QYUVDisplayWidget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const char kButtonStyle[] = "QPushButton { border-image: url(:/res/%1.png); border:none; border-radius:2px; }"
                            "QPushButton:hover { background-color: #585959; }"
                            "QPushButton:pressed { background-color: #4A4949; }";
// Checkable buttons also show their checked state, or a user could not see
// which view is selected.
const char kCheckableExtra[] = "QPushButton:disabled { border-image: url(:/res/%1_dsb.png); }"
                               "QPushButton:checked { border-image: url(:/res/%1_chk.png); }";

constexpr int kCornerGrip = 16;

} // namespace

VideoCaptureDlg::VideoCaptureDlg(QWidget* parent) : QDialog(parent)
{
    // On a hidden window this only stores the size; the resize event follows before the first
    // show, when m_handle exists for resizeEvent.
    resize(630, 451);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    m_titleBar = new QWidget(this);
    m_titleBar->setMinimumHeight(30);
    auto* bar = new QHBoxLayout(m_titleBar);
    bar->setContentsMargins(4, 4, 4, 4);
    m_logo = new QLabel(m_titleBar);
    m_logo->setFixedSize(36, 22);
    m_logo->setStyleSheet(QStringLiteral("QLabel { background: transparent; border:none; }"));
    m_logo->setPixmap(QPixmap(QStringLiteral(":/res/logo.png"))
                          .scaled(m_logo->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_caption = new QLabel(m_titleBar);
    m_caption->setStyleSheet(QStringLiteral("QLabel {color:white; border: none; font-weight: bold; }"));
    bar->addWidget(m_logo);
    bar->addWidget(m_caption);
    bar->addItem(new QSpacerItem(306, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto makeButton = [this](const QString& icon, bool checkable) {
        auto* b = new QPushButton(m_titleBar);
        b->setFixedSize(22, 22);
        b->setFocusPolicy(Qt::NoFocus);
        QString style = QString::fromLatin1(kButtonStyle).arg(icon);
        if (checkable) {
            b->setCheckable(true);
            // arg() replaces each %1, so the name tile gives both tile_dsb.png and tile_chk.png.
            style += QString::fromLatin1(kCheckableExtra).arg(icon);
        }
        b->setStyleSheet(style);
        b->setObjectName(icon);
        return b;
    };
    auto* viewGroup = new QHBoxLayout;
    viewGroup->setContentsMargins(0, 0, 8, 0);
    m_tileButton = makeButton(QStringLiteral("tile"), true);
    viewGroup->addWidget(m_tileButton);
    for (int i = 0; i < MaxEntries; ++i) {
        m_viewButtons[i] = makeButton(QStringLiteral("view%1").arg(i + 1), true);
        viewGroup->addWidget(m_viewButtons[i]);
    }
    bar->addLayout(viewGroup);
    auto* windowGroup = new QHBoxLayout;
    m_minimizeButton = makeButton(QStringLiteral("minimize"), false);
    m_maximizeButton = makeButton(QStringLiteral("maximize"), false);
    m_closeButton = makeButton(QStringLiteral("close"), false);
    windowGroup->addWidget(m_minimizeButton);
    windowGroup->addWidget(m_maximizeButton);
    windowGroup->addWidget(m_closeButton);
    bar->addLayout(windowGroup);
    layout->addWidget(m_titleBar);

    m_container = new QMultiImageViewWidget(this);
    m_container->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    for (int i = 0; i < MaxEntries; ++i) {
        m_views[i] = new QYUVDisplayWidget(m_container);
        m_container->addView(m_views[i]);
    }
    m_container->setTileMode(false);
    layout->addWidget(m_container);

    setWindowTitle(tr("Video Capture"));
    m_caption->setText(tr("Video Capture"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowIcon(QIcon(QStringLiteral(":/res/camera.png")));
    setStyleSheet(QStringLiteral("font: normal %1pt \"Helvetica\"; ").arg(dvApp ? dvApp->baseFontSize() : 10));

    connect(m_closeButton, &QPushButton::clicked, this, &VideoCaptureDlg::reject);
    connect(m_minimizeButton, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(m_maximizeButton, &QPushButton::clicked, this, [this] {
        if (isMaximized())
            showNormal();
        else
            showMaximized();
    });
    connect(m_tileButton, &QPushButton::clicked, this,
            [this] { m_container->setTileMode(m_tileButton->isChecked()); });
    for (int i = 0; i < MaxEntries; ++i)
        connect(m_viewButtons[i], &QPushButton::clicked, this, [this, i] { selectEntry(i); });

    m_handle = new QResizeLabel(this);
    m_handle->setStyleSheet(QStringLiteral("QLabel {background: transparent; border-image: url(:/res/handle.png); "
                                           "background-position: bottom right; background-repeat:no-repeat; }"));
    m_handle->resize(dvApp ? dvApp->widgetSize(23) : QSize(15, 15));
    m_handle->raise();

    setCaptureList(nullptr, 0);
}

QSize VideoCaptureDlg::frameSizeOfMode(uint32_t mode) { return mode < 5 ? QSize(1920, 1080) : QSize(1280, 720); }

QString VideoCaptureDlg::captionText(const QString& name, uint32_t mode)
{
    // Modes 0 to 4 and 5 to 9 share the rates: mode 7 gives rates[2] and 720 lines, so the text
    // ends in (30 Hz - 720p).
    static const int rates[] = {60, 50, 30, 25, 24};
    return QStringLiteral("%1 (%2 Hz - %3p)").arg(name).arg(rates[mode % 5]).arg(mode < 5 ? 1080 : 720);
}

void VideoCaptureDlg::reject()
{
    // The close button, Escape and a close by the window system all end
    // here: the main window stops capture for a window nobody sees.
    emit synchronizeControls(1, -1);
    QDialog::reject();
}

QString VideoCaptureDlg::captionLabelText() const { return m_caption->text(); }

// Copies the entries but not the cameras and devices they point to. A null list or negative count
// empties the window, and a count above 4 is cut to 4. Entry 0 becomes current without a signal
// and without its video mode; that is left to a later setCurrentCamera, applyVideoMode or click.
void VideoCaptureDlg::setCaptureList(const CaptureEntry* entries, int count)
{
    m_count = entries ? qBound(0, count, int(MaxEntries)) : 0;
    for (int i = 0; i < MaxEntries; ++i)
        m_entries[i] = i < m_count ? entries[i] : CaptureEntry();
    m_current = m_count > 0 ? 0 : -1;
    for (int i = 0; i < MaxEntries; ++i)
        m_viewButtons[i]->setEnabled(i < m_count);
    m_tileButton->setEnabled(m_count > 1);
    if (m_count < 2 && m_container->isTileMode()) {
        m_container->setTileMode(false);
        m_tileButton->setChecked(false);
    }
    updateViewButtons();
}

// Emits nothing, unlike selectEntry, so a selection made by the owner does not come back to it. A
// camera not in the list changes nothing.
void VideoCaptureDlg::setCurrentCamera(CamDevice* camera)
{
    for (int i = 0; i < m_count; ++i) {
        if (m_entries[i].camera == camera) {
            m_current = i;
            applyVideoMode(camera);
            updateViewButtons();
            return;
        }
    }
}

void VideoCaptureDlg::selectEntry(int i)
{
    if (i >= 0 && i < m_count) {
        m_current = i;
        if (CamDevice* camera = m_entries[i].camera) {
            applyVideoMode(camera);
            emit synchronizeControls(0, m_entries[i].channel);
        }
    }
    // Runs even if the entry was already current: the click has unchecked its button, and this
    // checks it again.
    updateViewButtons();
}

void VideoCaptureDlg::updateViewButtons()
{
    for (int i = 0; i < MaxEntries; ++i)
        m_viewButtons[i]->setChecked(i == m_current);
}

void VideoCaptureDlg::applyVideoMode(CamDevice* camera)
{
    if (!camera)
        return;
    const QSize size = frameSizeOfMode(camera->parameter(ZQP_VIDEO_MODE));
    m_container->setImageSize(size);
    m_container->updateViewGeometry();
    // All four views take the size of this one camera, so in tile mode too a frame must match it
    // to be shown.
    for (QYUVDisplayWidget* view : m_views)
        view->setFrameSize(size.width(), size.height());
    updateCaption(camera);
}

void VideoCaptureDlg::updateCaption(CamDevice* camera)
{
    if (!camera)
        return;
    m_caption->setText(
        captionText(QString::fromLatin1(camera->descriptor().nameBytes()), camera->parameter(ZQP_VIDEO_MODE)));
}

bool VideoCaptureDlg::frameArrived(QLibDevice* source, const QByteArray& bytes, const CapturedFrameShape& shape)
{
    int view = -1;
    // In tile mode view k belongs to entry k, and if two entries share a device the later one gets
    // the frame; otherwise view 0 shows whichever entry is current.
    if (m_container->isTileMode()) {
        for (int k = 0; k < m_count; ++k)
            if (m_entries[k].device == source)
                view = k;
    } else if (m_count > 0 && m_current >= 0 && m_entries[m_current].device == source) {
        view = 0;
    }
    // A frame of another size or layout than the view expects would show as
    // noise: it is dropped, and so is one of a device not shown.
    if (view < 0 || !m_views[view]->setCapturedFrame(reinterpret_cast<const uchar*>(bytes.constData()),
                                                     bytes.size(), shape.width, shape.height, shape.rowBytes,
                                                     shape.pixelFormat)) {
        ++m_dropped;
        return false;
    }
    // Counted per view, not per entry: outside tile mode view 0 adds up the frames of each camera
    // selected in turn.
    ++m_shown[view];
    m_lastNumber[view] = shape.frameNumber;
    return true;
}

void VideoCaptureDlg::toggleFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void VideoCaptureDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11)
        toggleFullScreen();
    // F11 goes on to the base class like other keys; QDialog turns Escape into reject() there.
    QDialog::keyPressEvent(event);
}

void VideoCaptureDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        toggleFullScreen();
    QDialog::mouseDoubleClickEvent(event);
}

// Views are nested in the container, so their rectangles are mapped into window coordinates first.
// Hidden views are skipped, since they keep a geometry that could still contain the point.
int VideoCaptureDlg::viewAt(const QPoint& pos) const
{
    for (int k = 0; k < MaxEntries; ++k) {
        const QWidget* v = m_views[k];
        if (v->isVisible() && QRect(v->mapTo(this, QPoint(0, 0)), v->size()).contains(pos))
            return k;
    }
    return -1;
}

void VideoCaptureDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    // A press on a filled tile brings that entry to the single view and returns before a drag is
    // set up; one on an empty tile drags the window.
    if (m_container->isTileMode()) {
        const int k = viewAt(event->pos());
        if (k >= 0 && k < m_count) {
            m_current = k;
            m_container->setTileMode(false);
            m_tileButton->setChecked(false);
            selectEntry(k);
            return;
        }
    }
    // The window has no frame, so this offset is also the position inside the window and can be
    // compared with its width and height. At 630 by 451 a press with x from 614 to 629 and y from
    // 435 to 450 resizes.
    m_pressOffset = event->globalPos() - frameGeometry().topLeft();
    m_moving = true;
    m_resizing = m_pressOffset.x() >= width() - kCornerGrip && m_pressOffset.x() < width() &&
                 m_pressOffset.y() >= height() - kCornerGrip && m_pressOffset.y() < height();
}

void VideoCaptureDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    const QPoint travel = event->globalPos() - frameGeometry().topLeft();
    if (m_resizing) {
        // Grows by the travel since the last event: pressed at 620,440 and moved to 625,443, the
        // window goes from 630 by 451 to 635 by 454. The offset then becomes 625,443, or the same
        // 5 and 3 would be added again.
        resize(size() + QSize(travel.x() - m_pressOffset.x(), travel.y() - m_pressOffset.y()));
        m_pressOffset = travel;
    } else if (m_moving) {
        move(event->globalPos() - m_pressOffset);
    }
}

void VideoCaptureDlg::mouseReleaseEvent(QMouseEvent* event)
{
    m_resizing = false;
    m_moving = false;
    QDialog::mouseReleaseEvent(event);
}

void VideoCaptureDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The handle is in no layout, so it is placed here, one pixel inside the corner: 630 by 451
    // with a 15 by 15 handle gives 614,435.
    m_handle->move(width() - m_handle->width() - 1, height() - m_handle->height() - 1);
    m_handle->raise();
}
