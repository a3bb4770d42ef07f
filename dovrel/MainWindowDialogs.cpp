// Main window: the general options and the camera information dialogs.

#include "CamLabel.h"
#include "MainWindow.h"
#include "OptionsDlg.h"
#include "QDVApplication.h"
#include "QInfoDlg.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

// Function-local static: the runner is built on first use, so setDialogRunner() may be called at
// any time, and all windows share the one instance.
MainWindow::DialogRunner& dialogRunner()
{
    static MainWindow::DialogRunner instance;
    return instance;
}

} // namespace

void MainWindow::setDialogRunner(DialogRunner runner) { dialogRunner() = std::move(runner); }

int MainWindow::runDialog(QDialog* dialog)
{
    // With no runner set, the dialog runs its own modal loop. An installed runner takes over
    // completely and supplies the result.
    if (dialogRunner())
        return dialogRunner()(dialog);
    return dialog->exec();
}

void MainWindow::OnGeneralOptions()
{
    if (!dvApp)
        return;
    // Declared before the dialog, which receives its address, so it is destroyed after the dialog.
    GeneralOptions options;
    options.language = dvApp->language();
    options.videoServerControllerPort = dvApp->videoServerControllerPort();
    options.cyanViewControllerPort = dvApp->cyanViewControllerPort();
    options.showTemperature = dvApp->showTemperature();
    options.detectHub = dvApp->detectHub();
    OptionsDlg dialog(dvApp->downloadFolder(), &options, this);
    runDialog(&dialog);

    // There is no cancel: however the dialog closed, its values hold.
    dvApp->setDownloadFolder(dialog.downloadFolder());
    dvApp->setDetectHub(dialog.detectHub());
    CamDevice::setDataFolder(dialog.downloadFolder());
    // Must be compared before setLanguage() below; afterwards both sides would be equal and the
    // restart message would not appear.
    if (dialog.language() != dvApp->language())
        showMessage(this, tr("Restart Dovrel to change language."), 2);
    dvApp->setLanguage(dialog.language());
    dvApp->setShowTemperature(dialog.showTemperature());
    dvApp->setVideoServerControllerPort(dialog.videoServerControllerPort());
    dvApp->setCyanViewControllerPort(dialog.cyanViewControllerPort());
    dvApp->saveSettings();
}

void MainWindow::OnCameraInfo()
{
    // Stays -1 when the sender is none of the tiles; the null test on the descriptor must then
    // return before index reaches m_tiles.
    int index = -1;
    for (int i = 0; i < m_tileCount; ++i)
        if (m_tiles[i] == sender())
            index = i;
    CameraDescriptor* descriptor = m_cameras.editableDescriptor(index);
    if (!descriptor)
        return;
    QInfoDlg dialog(descriptor, this);
    runDialog(&dialog);
    if (dialog.isNameChanged()) {
        m_cameras.markNameEdited(index, true);
        m_tiles[index]->updateCameraText(descriptor);
    }
    // The address is sent only after an edit, and the cameras are enumerated again only if
    // setCameraIp() returns 0.
    if (dialog.isAddressChanged()
        && CamDevice::setCameraIp(descriptor->cameraId, descriptor->ipv4, descriptor->mask) == 0) {
        // The camera needs a moment on its new address before it answers.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 1500) {
            // Events are processed during the 1.5 s wait so the window keeps repainting, while
            // user input is held back until the loop has ended.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
            QThread::msleep(5);
        }
        OnEnumerateCameras();
    }
}
