#pragma once

// Dovrel's frameless "Video Capture" window: four YUV views in a multi-view
// container, one showing the selected camera's capture device or, in tile
// mode, all four at once. Its own title bar carries the caption, the tile
// and view buttons and the window buttons.

#include "CaptureFrameHandOver.h"

#include <QByteArray>
#include <QDialog>
#include <QPoint>

#include <cstdint>

class CamDevice;
class QLabel;
class QLibDevice;
class QMultiImageViewWidget;
class QPushButton;
class QResizeLabel;
class QYUVDisplayWidget;

// One camera shown in the capture window.
struct CaptureEntry
{
    CamDevice* camera = nullptr;
    QLibDevice* device = nullptr; // the capture device bound to the camera's serial
    int channel = -1;             // the camera's index in the camera manager
};

class VideoCaptureDlg : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(VideoCaptureDlg)
public:
    static constexpr int MaxEntries = 4;

    explicit VideoCaptureDlg(QWidget* parent = nullptr);

    void setCaptureList(const CaptureEntry* entries, int count);
    void setCurrentCamera(CamDevice* camera);
    void updateCaption(CamDevice* camera);
    // Applies a camera's video mode to the container and the views.
    void applyVideoMode(CamDevice* camera);
    // Shows a frame the GUI thread took over from a capture device; frames
    // of devices not shown, or whose size or format is not the views', are
    // dropped. Returns whether a view took it.
    bool frameArrived(QLibDevice* source, const QByteArray& bytes, const CapturedFrameShape& shape);

    // Frame size of a video-mode value: 1080p below 5, else 720p.
    static QSize frameSizeOfMode(uint32_t mode);
    // "%1 (%2 Hz - %3p)" of a camera name and video-mode value.
    static QString captionText(const QString& name, uint32_t mode);

    int entryCount() const { return m_count; }
    int currentEntry() const { return m_current; }
    const CaptureEntry& entry(int i) const { return m_entries[i]; }
    QYUVDisplayWidget* view(int i) const { return m_views[i]; }
    QMultiImageViewWidget* container() const { return m_container; }
    QPushButton* tileButton() const { return m_tileButton; }
    QPushButton* viewButton(int i) const { return m_viewButtons[i]; }
    QPushButton* closeButton() const { return m_closeButton; }
    QString captionLabelText() const;
    QResizeLabel* resizeHandle() const { return m_handle; }
    // Frames shown by view i and the device's number of the last one.
    int shownFrames(int i) const { return m_shown[i]; }
    int lastFrameNumber(int i) const { return m_lastNumber[i]; }
    int droppedFrames() const { return m_dropped; }

public slots:
    void reject() override;

signals:
    // kind 0: the window selected the camera with this channel; kind 1: the
    // window was closed by its close button (channel -1).
    void synchronizeControls(int kind, int channel);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void selectEntry(int i);
    void updateViewButtons();
    void toggleFullScreen();
    // The view under a point of this window; -1 when none.
    int viewAt(const QPoint& pos) const;

    QWidget* m_titleBar = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_caption = nullptr;
    QPushButton* m_tileButton = nullptr;
    QPushButton* m_viewButtons[MaxEntries] = {};
    QPushButton* m_minimizeButton = nullptr;
    QPushButton* m_maximizeButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QMultiImageViewWidget* m_container = nullptr;
    QYUVDisplayWidget* m_views[MaxEntries] = {};
    QResizeLabel* m_handle = nullptr;
    QPoint m_pressOffset;
    bool m_resizing = false;
    bool m_moving = false;
    int m_count = 0;
    int m_current = -1;
    CaptureEntry m_entries[MaxEntries];
    int m_shown[MaxEntries] = {};
    int m_lastNumber[MaxEntries] = {-1, -1, -1, -1};
    int m_dropped = 0;
};
