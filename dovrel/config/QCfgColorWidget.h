/*
 * Declares a page that mirrors the camera's colour settings and reports user changes through a
 * single signal, leaving the camera access for those changes to the receiver.
 */
#pragma once

// Colour page: gains and pedestals per colour, the colour temperature
// between the camera's calibration points, and the white-balance pick.

#include "CfgPage.h"

#include <QWidget>

class CamDevice;
class QLabel;
class QPushButton;
class QPushButtonEx;

class QCfgColorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QCfgColorWidget(QWidget* parent = nullptr);

    void loadFromCamera(CamDevice* camera);
    void setColorTemperature(int kelvin);
    void clearWhiteBalanceTarget();
    void refreshLabels();

    // The colour index is 0 to 2 for red, green and blue and is not checked.
    int gain(int colour) const { return m_gain[colour]; }
    int pedestal(int colour) const { return m_pedestal[colour]; }
    int position() const { return m_position; }
    int kelvin() const { return m_kelvin; }
    bool isWhiteBalanceMode() const { return m_wbMode; }
    bool isWhiteBalanceTarget() const { return m_wbTarget; }

signals:
    // For kind 0 the index picks the target: 0 to 2 a gain, 3 to 5 a pedestal, -1 a reset of all,
    // -2 all pedestals at once.
    void colorConfig(int kind, int index, int value);

public slots:
    void OnButtonMinus();
    void OnButtonPlus();
    void ToggleWhiteBalance();

private:
    void applyEnableRules();
    void step(QObject* button, int direction);

    // Hundredths, so 100 is a gain of 1.00; a pedestal of 250 is 0.00.
    int m_gain[3] = {100, 100, 100};
    int m_pedestal[3] = {250, 250, 250};
    // -1 means no calibration.
    int m_position = -1;
    int m_positionMin = 0;
    int m_positionMax = 90;
    int m_kelvin = -1;
    bool m_wbMode = false;
    // True while a pick is armed.
    bool m_wbTarget = false;

    QPushButton* m_gainMinus[3] = {};
    QPushButton* m_gainPlus[3] = {};
    QLabel* m_gainLabel[3] = {};
    QPushButton* m_offsMinus[3] = {};
    QPushButton* m_offsPlus[3] = {};
    QLabel* m_offsLabel[3] = {};
    QPushButton* m_reset = nullptr;
    QWidget* m_hidden = nullptr;
    QPushButton* m_tempMinus = nullptr;
    QLabel* m_tempLabel = nullptr;
    QPushButton* m_tempPlus = nullptr;
    QPushButton* m_lock = nullptr;
    QPushButton* m_wbSelect = nullptr;
    QPushButton* m_wbDefault = nullptr;
    QPushButton* m_wbSet = nullptr;
};
