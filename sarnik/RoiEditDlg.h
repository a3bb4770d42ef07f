#pragma once
// The modal "Region of Interest" dialog: the recording's display image with a
// movable, resizable frame over it; the region comes back in image pixels.

#include "ConvertOptions.h"

#include <QDialog>
#include <QPoint>

class QImageViewWidget;
class QImageWidget;
class QPushButton;
class QRoiFrame;

class RoiEditDlg : public QDialog
{
    Q_OBJECT
public:
    explicit RoiEditDlg(const RoiSelection* roi, QWidget* parent = nullptr);
    ~RoiEditDlg() override;

    // Region from the frame; image size and image pointer as handed in.
    void getRoi(RoiSelection* out);

    QRoiFrame* roiFrame() const { return frame; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Presses over the frame land on the frame, not here: they are watched.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Form;
    bool pressAt(QObject* target, const QPoint& dialogPos, Qt::MouseButton button);
    void moveTo(const QPoint& dialogPos);

    Form* ui = nullptr;
    RoiSelection roi;
    QRoiFrame* frame = nullptr;
    int dragMode = 0;
    QPoint lastPos;
};
