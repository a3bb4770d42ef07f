#pragma once

// Options page: SDI output rate, overlay and SDI-only switches, noise
// reduction and deflicker with its threshold, the after-acquisition action,
// the centre line and image flip.

#include "CfgPage.h"

#include <QWidget>

class CamDevice;
class QPushButton;
class QPushButtonEx;
class QSlider;

class QCfgOptWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QCfgOptWidget(QWidget* parent = nullptr);

    void loadFromCamera(CamDevice* camera, int afterAcquisition, bool centreLine);
    void setSdiConfiguration(int index);

    int sdiConfiguration() const { return m_sdi; }
    int noiseState() const { return m_noise; }
    int threshold() const { return m_threshold; }
    int afterAcquisitionAction() const { return m_afterAcq; }

signals:
    void optConfig(int option, int value);

private:
    void refreshDeflickerCaption();

    int m_sdi = 0;
    int m_overlay = 0;
    int m_sdiOnly = 0;
    int m_noise = 0;
    int m_threshold = 0;
    int m_afterAcq = 0;
    int m_centreLine = 0;
    int m_flip = 0;

    QList<QAbstractButton*> m_sdiButtons;
    QList<QAbstractButton*> m_pbButtons;
    QPushButtonEx* m_overlayButton = nullptr;
    QPushButtonEx* m_onlyButton = nullptr;
    QPushButtonEx* m_denoiseButton = nullptr;
    QSlider* m_denoiseSlider = nullptr;
    QPushButtonEx* m_flipButton = nullptr;
    QPushButtonEx* m_centreButton = nullptr;
};
