/*
 * Pairs cameras with capture devices: a list row carries a descriptor index and a channel entry
 * carries a device index, and these are looked up again when the user picks something. refresh()
 * rebuilds both controls and shows the binding of the first camera. After that a row change only
 * displays a binding through selectBinding(), while a choice in the channel box stores one through
 * the application object. The descriptor indices belong to the enumeration that refresh() saw, so
 * it has to run again when that changes.
 */
#include "DeviceDlg.h"

#include "CamDevice.h"
#include "CameraDescriptor.h"
#include "QDVApplication.h"
#include "QLibDevice.h"
#include "QMultiCameraMgr.h"
#include "Utilities.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

DeviceDlg::DeviceDlg(QMultiCameraMgr* cameras, QWidget* parent) : QDialog(parent), m_cameras(cameras)
{
    resize(320, 280);
    setMinimumHeight(280);
    setWindowTitle(tr("Video Capture"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(10, 10, 10, 10);

    const QString labelStyle = QStringLiteral("QLabel { color: rgba(255,170,52,192); }");
    auto makeLabel = [&](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        label->setMinimumHeight(20);
        label->setStyleSheet(labelStyle);
        return label;
    };

    auto* cameraBlock = new QVBoxLayout;
    cameraBlock->setSpacing(0);
    m_cameraLabel = makeLabel(tr("Camera List:"));
    m_cameraList = new QListWidget(this);
    // Sorting breaks any link between row number and descriptor index, which is why each item
    // keeps its own index in Qt::UserRole.
    m_cameraList->setSortingEnabled(true);
    cameraBlock->addWidget(m_cameraLabel);
    cameraBlock->addWidget(m_cameraList);
    layout->addLayout(cameraBlock);

    auto* channelBlock = new QVBoxLayout;
    channelBlock->setSpacing(0);
    m_channelLabel = makeLabel(tr("Connect to video capture channel:"));
    m_channelBox = new QComboBox(this);
    channelBlock->addWidget(m_channelLabel);
    channelBlock->addWidget(m_channelBox);
    layout->addLayout(channelBlock);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 4, 0, 0);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_exit = new QPushButton(tr("Exit"), this);
    m_exit->setMinimumSize(90, 25);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);
    setTabOrder(m_channelBox, m_exit);

    connect(m_cameraList, &QListWidget::currentRowChanged, this, &DeviceDlg::OnCameraChanged);
    // activated is emitted for the user's choices only, so filling the box or calling
    // setCurrentIndex() from code assigns nothing.
    connect(m_channelBox, QOverload<int>::of(&QComboBox::activated), this, &DeviceDlg::OnChannelChosen);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
}

bool DeviceDlg::isListedModel(uint32_t model) { return cameramodels::recorderSeries(model); }

bool DeviceDlg::isSecondFamily(uint32_t model)
{
    return cameramodels::deliversCompressedFrames(model);
}

void DeviceDlg::refresh()
{
    // Filling the list moves its current row; the handler must not rebind
    // anything meanwhile.
    const QSignalBlocker block(m_cameraList);
    m_cameraList->clear();
    const int n = m_cameras ? m_cameras->descriptorCountValue() : 0;
    for (int j = 0; j < n; ++j) {
        const CameraDescriptor* d = m_cameras->cameraDescriptor(j);
        if (!d || !isListedModel(d->modelCode))
            continue;
        const QString text = QString::fromLatin1(d->nameBytes()) + QStringLiteral(" [") + ipv4Text(d->ipv4) +
                             QStringLiteral("]");
        auto* item = new QListWidgetItem(
            QIcon(isSecondFamily(d->modelCode) ? QStringLiteral(":/res/camera-sdi.png")
                                               : QStringLiteral(":/res/camera-hs.png")),
            text);
        item->setData(Qt::UserRole, j);
        m_cameraList->addItem(item);
    }
    m_cameraList->setIconSize(QSize(32, 32));
    const bool any = m_cameraList->count() > 0;
    m_cameraList->setEnabled(any);
    m_channelBox->setEnabled(any);
    m_channelBox->clear();
    if (!any)
        return;

    // Signals are still blocked, so OnCameraChanged() does not run here; the selectBinding() call
    // at the end takes its place once the channels are filled.
    m_cameraList->setCurrentRow(0);
    // The -1 is also what selectBinding() searches for when the serial is 0, so that search ends
    // on this entry.
    m_channelBox->addItem(tr("None"), -1);
    QDVApplication* app = dvApp;
    const int devices = app ? app->captureDeviceCount() : 0;
    for (int k = 0; k < devices; ++k) {
        QLibDevice* device = app->captureDevice(k);
        // Inactive devices are skipped, so box rows and device indices drift apart. With devices 0
        // and 2 active, rows 1 and 2 carry 0 and 2.
        if (device->isActive())
            m_channelBox->addItem(device->kxvDisplayName(), k);
    }
    selectBinding(currentSerial());
}

uint32_t DeviceDlg::currentSerial() const
{
    const QListWidgetItem* item = m_cameraList->currentItem();
    if (!item || !m_cameras)
        return 0;
    const CameraDescriptor* d = m_cameras->cameraDescriptor(item->data(Qt::UserRole).toInt());
    return d ? d->serial : 0;
}

void DeviceDlg::selectBinding(uint32_t serial)
{
    // Serial 0 stands for "bound to no camera" on the devices' side: a camera
    // without a serial is never taken as bound.
    const int bound = serial != 0 && dvApp ? dvApp->captureDeviceIndex(serial) : -1;
    // Row 0, the None entry, remains selected when the bound device has no entry, for instance
    // because it is inactive.
    int index = 0;
    for (int i = m_channelBox->count() - 1; i >= 0; --i) {
        if (m_channelBox->itemData(i).toInt() == bound) {
            index = i;
            break;
        }
    }
    m_channelBox->setCurrentIndex(index);
}

void DeviceDlg::OnCameraChanged(int row)
{
    if (row < 0 || !m_cameras || row >= m_cameras->descriptorCountValue())
        return;
    selectBinding(currentSerial());
}

void DeviceDlg::OnChannelChosen(int index)
{
    const uint32_t serial = currentSerial();
    // Serial 0 also covers a list without a current row, so nothing is assigned unless a real
    // camera is selected. Choosing None passes -1 on.
    if (index < 0 || serial == 0 || !dvApp)
        return;
    dvApp->assignCaptureDevice(serial, m_channelBox->itemData(index).toInt());
}
