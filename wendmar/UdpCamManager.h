#pragma once

// Ties discovery and the per-camera interfaces together: the camera list in
// detection order, the periodic status poll and the texts and pictures of the
// list rows.

#include "UdpEnumerator.h"
#include "Utilities.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QTimer>

#include <cstdint>

class UdpInterface;

class UdpCamManager : public QObject
{
    Q_OBJECT
public:
    explicit UdpCamManager(QObject* parent = nullptr);
    ~UdpCamManager() override;

    // ipv4 0xFFFFFFFF stands for all adapters.
    void restartDiscovery(const NetAdapterInfo& adapter);
    void discoverCameras();
    void pollStatus();

    int cameraCount() const { return int(interfaces.size()); }
    UdpInterface* interfaceAt(int index) const;
    QString listItemText(int index) const;
    QPixmap statusLight(int index) const;
    QPixmap cameraIcon(int index) const;

    // True while a handler of one of our datagrams is on the call stack.
    bool isDispatching() const;
    const UdpEnumerator& enumerator() const { return m_enumerator; }

    QList<UdpInterface*> interfaces;
    QTimer statusTimer;

signals:
    void updateCameraList();
    void updateCameraStatus(int index, int what);

public slots:
    void OnCameraDetected(UdpCamInfo* camera);

private:
    void retireInterfaces();
    void freeRetired();

    UdpEnumerator m_enumerator;
    int m_dispatchDepth = 0;
    QList<UdpInterface*> m_retired;
};

// "<font color=...>state</font>" for a camera state code.
QString cameraStateText(uint32_t state);
