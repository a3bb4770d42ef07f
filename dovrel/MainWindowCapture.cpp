// Main window: video capture. The capture device dialog and the capture
// window, binding capture devices to the open cameras, starting and stopping
// capture, and the road of a frame from the capture driver's thread to the
// window's views.

#include "CameraParameters.h"
#include "CaptureFrameHandOver.h"
#include "DeviceDlg.h"
#include "MainWindow.h"
#include "QBtnToolbar.h"
#include "QDVApplication.h"
#include "QImageViewWidget.h"
#include "QLibDevice.h"
#include "VideoCaptureDlg.h"

#include <QPushButton>

namespace {

QPushButton* barButton(QBtnToolbar* bar, const char* name)
{
    return bar->findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

void MainWindow::setUpCapture()
{
    connect(m_buttonBar, &QBtnToolbar::devicePressed, this, &MainWindow::OnDevicePressed);
    connect(m_buttonBar, &QBtnToolbar::vcapturePressed, this, &MainWindow::OnVideoCaptureToggle);
    if (!dvApp || dvApp->captureDeviceCount() == 0)
        return;

    m_frameHandOver = new CaptureFrameHandOver(this);
    m_frameHandOver->setSink([this](QLibDevice* device, const QByteArray& bytes, const CapturedFrameShape& shape) {
        if (m_captureDlg)
            m_captureDlg->frameArrived(device, bytes, shape);
    });
    m_captureEnabled = true;
    // Binding needs a camera to bind to: enabled once enumeration found one.
    if (QPushButton* device = barButton(m_buttonBar, "device"))
        device->setEnabled(false);
}

DeviceDlg* MainWindow::deviceDialog()
{
    if (!m_deviceDlg && m_captureEnabled)
        m_deviceDlg = new DeviceDlg(&m_cameras, this);
    return m_deviceDlg;
}

VideoCaptureDlg* MainWindow::captureWindow()
{
    if (m_captureDlg || !m_captureEnabled || !dvApp)
        return m_captureDlg;
    m_captureDlg = new VideoCaptureDlg(nullptr);
    connect(m_captureDlg, &VideoCaptureDlg::synchronizeControls, this, &MainWindow::OnSynchronizeVideoCapture);
    m_captureDlg->move(dvApp->scaled(50), dvApp->scaled(50));
    m_captureDlg->resize(dvApp->scaled(800), dvApp->scaled(500));
    m_captureDlg->hide();
    // The cameras open now are bound as they would have been on opening.
    if (m_cameras.cameraCount() > 0)
        bindCaptureDevices();
    return m_captureDlg;
}

void MainWindow::destroyCaptureWindows()
{
    // The window is closing: no capture window is made after this.
    m_captureEnabled = false;
    if (!m_captureDlg)
        return;
    // No device may still post frames for a window that is going.
    stopCaptureDevices();
    delete m_captureDlg;
    m_captureDlg = nullptr;
}

void MainWindow::enableCaptureDeviceButton(bool camerasFound)
{
    if (!m_captureEnabled)
        return;
    if (QPushButton* device = barButton(m_buttonBar, "device"))
        device->setEnabled(camerasFound);
}

void MainWindow::OnDevicePressed()
{
    DeviceDlg* dialog = deviceDialog();
    if (!dialog)
        return;
    if (dialog->isVisible()) {
        dialog->hide();
    } else {
        dialog->refresh();
        dialog->show();
        dialog->raise();
    }
}

void MainWindow::OnVideoCaptureToggle()
{
    QPushButton* button = barButton(m_buttonBar, "capture");
    VideoCaptureDlg* window = captureWindow();
    if (!window) {
        if (button)
            button->setChecked(false);
        return;
    }
    if (window->isMinimized()) {
        window->showNormal();
    } else if (!window->isVisible()) {
        startCaptureDevices();
        window->show();
        window->raise();
    } else {
        stopCaptureDevices();
        window->hide();
    }
    if (button)
        button->setChecked(window->isVisible());
}

void MainWindow::closeCaptureWindow()
{
    if (!m_captureDlg || !m_captureDlg->isVisible())
        return;
    stopCaptureDevices();
    m_captureDlg->hide();
    if (QPushButton* button = barButton(m_buttonBar, "capture"))
        button->setChecked(false);
}

void MainWindow::bindCaptureDevices()
{
    if (!m_captureDlg || !dvApp)
        return;
    CaptureEntry entries[VideoCaptureDlg::MaxEntries];
    int n = 0;
    for (int i = 0; i < m_cameras.cameraCount() && n < VideoCaptureDlg::MaxEntries; ++i) {
        CamDevice* camera = m_cameras.camera(i);
        for (int k = 0; k < dvApp->captureDeviceCount() && n < VideoCaptureDlg::MaxEntries; ++k) {
            QLibDevice* device = dvApp->captureDevice(k);
            if (camera->serialNumber() != 0 && device->captureCameraSN() == camera->serialNumber())
                entries[n++] = CaptureEntry{camera, device, i};
        }
    }
    m_captureDlg->setCaptureList(entries, n);
    if (n > 0)
        m_captureDlg->setCurrentCamera(currentCamera());
}

void MainWindow::startCaptureDevices()
{
    if (!dvApp)
        return;
    for (int i = 0; i < m_cameras.cameraCount(); ++i) {
        CamDevice* camera = m_cameras.camera(i);
        QLibDevice* device = camera->serialNumber() ? dvApp->captureDeviceForCamera(camera->serialNumber()) : nullptr;
        if (!device || device->isCapturing())
            continue;
        device->setDisplayMode(DisplayMode(camera->parameter(ZQP_VIDEO_MODE)));
        device->setPixelFormat(Format8BitYUV422);
        // A device that does not start shows nothing; there is nothing to say.
        device->startCapture(&MainWindow::captureFrameCallback, this);
    }
}

void MainWindow::stopCaptureDevices()
{
    if (!dvApp)
        return;
    // Every capturing device, not only those bound to an open camera now: a
    // device rebound in the device dialog during capture still delivers.
    for (int k = 0; k < dvApp->captureDeviceCount(); ++k) {
        QLibDevice* device = dvApp->captureDevice(k);
        if (device->isCapturing())
            device->stopCapture();
    }
    // stopCapture returns once no callback runs: whatever still waits for
    // the GUI thread is stale.
    if (m_frameHandOver)
        m_frameHandOver->clear();
}

void MainWindow::restartCaptureForCamera(CamDevice* camera)
{
    if (!m_captureDlg || !camera || !dvApp || camera->serialNumber() == 0)
        return;
    QLibDevice* device = dvApp->captureDeviceForCamera(camera->serialNumber());
    if (!device || !device->isCapturing())
        return;
    stopCaptureDevices();
    startCaptureDevices();
    // The views take the new mode's size at once, or every frame of it
    // would be dropped as the wrong size.
    const int current = m_captureDlg->currentEntry();
    if (current >= 0 && m_captureDlg->entry(current).camera == camera)
        m_captureDlg->applyVideoMode(camera);
    else
        m_captureDlg->updateCaption(camera);
}

void MainWindow::captureFrameCallback(const captured_frame& frame, void* user)
{
    // The capture driver's thread: copy, post, return. No widget is touched
    // here and nothing waits for the GUI thread.
    auto* window = static_cast<MainWindow*>(user);
    if (window && window->m_frameHandOver)
        window->m_frameHandOver->post(frame);
}

void MainWindow::OnSynchronizeVideoCapture(int kind, int channel)
{
    if (kind == 1) {
        if (QPushButton* button = barButton(m_buttonBar, "capture"))
            button->setChecked(false);
        stopCaptureDevices();
    } else if (kind == 0) {
        if (m_cameras.connectedCount() < 2 || channel < 0 || channel >= m_cameras.cameraCount())
            return;
        m_cameras.setCurrentCamera(channel);
        viewCurrentCamera();
    }
}
