#pragma once

// "Video Capture" device dialog: binds a capture device to a camera's serial
// number. Not modal; the main window refreshes it each time it shows it.

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QMultiCameraMgr;

class DeviceDlg : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DeviceDlg)
public:
    DeviceDlg(QMultiCameraMgr* cameras, QWidget* parent = nullptr);

    // Refills the camera list from the enumerated cameras and the channel
    // box from the active capture devices.
    void refresh();

    // Model codes the dialog lists, and which of them show the second
    // family's icon.
    static bool isListedModel(uint32_t model);
    static bool isSecondFamily(uint32_t model);

    QListWidget* cameraList() const { return m_cameraList; }
    QComboBox* channelBox() const { return m_channelBox; }

private slots:
    void OnCameraChanged(int row);
    void OnChannelChosen(int index);

private:
    // The serial of the camera in the list's current row; 0 when none.
    uint32_t currentSerial() const;
    void selectBinding(uint32_t serial);

    QLabel* m_cameraLabel = nullptr;
    QListWidget* m_cameraList = nullptr;
    QLabel* m_channelLabel = nullptr;
    QComboBox* m_channelBox = nullptr;
    QPushButton* m_exit = nullptr;
    QMultiCameraMgr* m_cameras = nullptr;
};
