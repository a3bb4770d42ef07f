/*
 * Shows an image with a movable, resizable frame over it and turns mouse drags into changes of
 * that frame. Mouse events come in two ways, through the dialog's own handlers and through the
 * event filter on the frame and its size label, and both end in pressAt and moveTo. These share
 * lastPos, in dialog coordinates, and dragMode, which says what the current drag does. The region
 * being edited lives in the frame; roi takes it over when getRoi is called.
 */
#include "RoiEditDlg.h"

#include "QImageViewWidget.h"
#include "QImageWidget.h"
#include "QRoiFrame.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Plain pointers to the dialog's widgets. Qt's parent-child tree owns the widgets themselves, so
// this struct has nothing to free.
struct RoiEditDlg::Form
{
    QImageViewWidget* imgView;
    QImageWidget* img;
    QPushButton* btnReset;
    QPushButton* btnCenter;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void setup(QDialog* d)
    {
        d->setWindowTitle(RoiEditDlg::tr("Region of Interest"));
        d->resize(550, 450);
        auto* top = new QVBoxLayout(d);
        top->setSpacing(5);
        top->setContentsMargins(10, 10, 10, 10);
        imgView = new QImageViewWidget(d);
        imgView->setObjectName(QStringLiteral("imgView"));
        imgView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        img = new QImageWidget(imgView);
        img->setObjectName(QStringLiteral("img"));
        img->setGeometry(10, 10, 510, 380);
        top->addWidget(imgView);
        auto button = [&](const char* name, const QString& text, int w) {
            auto* b = new QPushButton(text, d);
            b->setObjectName(QLatin1String(name));
            b->setMinimumSize(w, 22);
            return b;
        };
        btnReset = button("btnReset", RoiEditDlg::tr("Reset ROI"), 120);
        btnCenter = button("btnCenter", RoiEditDlg::tr("Center ROI"), 110);
        btnOK = button("btnOK", RoiEditDlg::tr("OK"), 80);
        btnCancel = button("btnCancel", RoiEditDlg::tr("Cancel"), 80);
        auto* row = new QHBoxLayout;
        row->setSpacing(5);
        row->addWidget(btnReset);
        row->addWidget(btnCenter);
        row->addStretch();
        row->addWidget(btnOK);
        row->addWidget(btnCancel);
        top->addLayout(row);
    }
};

RoiEditDlg::RoiEditDlg(const RoiSelection* given, QWidget* parent) : QDialog(parent), ui(new Form)
{
    ui->setup(this);
    // Without a given selection the dialog works on a default-constructed one, so the reads of roi
    // below are valid either way.
    if (given) roi = *given;

    ui->imgView->setTimeStampVisible(false);
    ui->imgView->setImageWidget(ui->img);
    ui->imgView->setImageSize(roi.imageWidth, roi.imageHeight);
    // The widget only reads the image; the camera object keeps it.
    if (roi.previewImage)
        ui->img->setImage(const_cast<uchar*>(roi.previewImage), roi.imageWidth, roi.imageHeight);
    ui->imgView->setZoom(-1);
    ui->imgView->setImageVisible(true);

    // The frame is a child of the image widget, so its position counts from the image's corner.
    // pressAt maps to the same origin before its hit test.
    frame = new QRoiFrame(ui->img);
    frame->setMinimumSize(32, 32);
    frame->setStyleSheets(
        QStringLiteral("QLabel {background: transparent; border: 1px solid; border-color:#FFAA34; "
                       "border-radius: 2px; }QLabel {background-image: url(:/res/handleroi.png); "
                       "background-position: bottom right; background-repeat:no-repeat; }"),
        QStringLiteral("QLabel {background: transparent; border: 1px solid; border-color:#FFAA34; "
                       "border-radius: 2px; }"),
        // The size sits on the picture: a dark plate keeps it readable on
        // bright and amber scenes alike.
        QStringLiteral("QLabel { color:#FFAA34; border: none; background: rgba(32, 31, 31, 200); "
                       "border-radius: 3px; padding: 2px 6px; font-weight: bold; }"));
    frame->setMovable(true);
    frame->setResizable(true);
    // The image size goes along with the region because the region is in image pixels and the
    // frame has to place it on a scaled picture.
    frame->setRoiInImage(roi.roiX, roi.roiY, roi.roiWidth, roi.roiHeight, roi.imageWidth,
                         roi.imageHeight);
    frame->raise();
    frame->installEventFilter(this);
    if (frame->sizeLabel()) {
        frame->sizeLabel()->installEventFilter(this);
        // Only as large as its text, so the plate hides little of the region.
        frame->sizeLabel()->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
        if (frame->layout()) frame->layout()->setAlignment(frame->sizeLabel(), Qt::AlignCenter);
    }

    // Reset and Center act on the frame alone. OK and Cancel differ just in the dialog's result,
    // so the caller looks at that result before using getRoi.
    connect(ui->btnReset, &QPushButton::clicked, frame, &QRoiFrame::resetRoi);
    connect(ui->btnCenter, &QPushButton::clicked, frame, &QRoiFrame::centerRoi);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    dragMode = 0;
}

RoiEditDlg::~RoiEditDlg()
{
    // Frees the struct of pointers; the widgets go later, when the base class deletes its
    // children.
    delete ui;
}

void RoiEditDlg::getRoi(RoiSelection* out)
{
    int x = 0, y = 0, w = 0, h = 0;
    frame->getRoi(&x, &y, &w, &h);
    roi.roiX = x;
    roi.roiY = y;
    roi.roiWidth = w;
    roi.roiHeight = h;
    if (out) *out = roi;
}

// Starts a drag when the left button goes down on the frame or one of its parts, and returns
// whether it did. A refused press leaves lastPos and dragMode as they were.
bool RoiEditDlg::pressAt(QObject* target, const QPoint& dialogPos, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !frame->isFrameWidget(target)) return false;
    lastPos = dialogPos;
    dragMode = frame->hitTest(ui->img->mapFrom(this, dialogPos));
    return true;
}

// Applies the step since the last event, not since the press. From lastPos (100, 80) to (104, 77)
// the frame is resized or moved by (4, -3), and the new position becomes the start of the next
// step. Without that update, earlier steps would be added again.
void RoiEditDlg::moveTo(const QPoint& pos)
{
    const QPoint d = pos - lastPos;
    if (dragMode == 1)
        frame->resizeBy(d.x(), d.y());
    else if (dragMode == 2)
        frame->moveBy(d.x(), d.y());
    else
        return;
    lastPos = pos;
}

void RoiEditDlg::mousePressEvent(QMouseEvent* event)
{
    pressAt(childAt(event->pos()), event->pos(), event->button());
    QDialog::mousePressEvent(event);
}

void RoiEditDlg::mouseMoveEvent(QMouseEvent* event)
{
    moveTo(event->pos());
    QDialog::mouseMoveEvent(event);
}

void RoiEditDlg::mouseReleaseEvent(QMouseEvent* event)
{
    dragMode = 0;
    QDialog::mouseReleaseEvent(event);
}

bool RoiEditDlg::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (w) {
        // Positions arrive relative to the watched widget, which itself moves during a drag.
        // Mapping them to the dialog gives a fixed origin, so the differences taken in moveTo stay
        // true.
        if (event->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(event);
            pressAt(watched, w->mapTo(this, m->pos()), m->button());
        } else if (event->type() == QEvent::MouseMove) {
            moveTo(w->mapTo(this, static_cast<QMouseEvent*>(event)->pos()));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            dragMode = 0;
        }
    }
    // The event is passed on after it was used, so the watched widget still gets its own mouse
    // handling.
    return QDialog::eventFilter(watched, event);
}

void RoiEditDlg::resizeEvent(QResizeEvent* event)
{
    // Qt holds back the resize event of a hidden widget until it is shown, so the resize in setup
    // arrives here after the constructor has made the frame.
    QDialog::resizeEvent(event);
    ui->imgView->setZoom(-1);
    // Placing the region again maps it onto the image's new on-screen size.
    const QRect r = frame->roi();
    frame->setRoi(r.x(), r.y(), r.width(), r.height());
}
