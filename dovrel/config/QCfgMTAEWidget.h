/*
 * Declares a page that holds the settings of both functions side by side, so switching the mode
 * loses neither. The setters and show methods bring values in, the button slots change them, and
 * mtaeConfig is the one way out.
 */
#pragma once

// Motion-trigger and auto-exposure page: one page in two modes. Switches the
// function, sets its detection mode and level (motion trigger) or its target
// and feedback (auto exposure), and moves or resizes its region.

#include "CfgPage.h"

#include <QWidget>

class CamDevice;
class QLabel;
class QPushButton;
class QPushButtonEx;
class RulerWidget;

class QCfgMTAEWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QCfgMTAEWidget(QWidget* parent = nullptr);

    void loadFromCamera(CamDevice* camera);
    // Zero selects the motion trigger, any other value auto exposure.
    void setMode(int mode);
    void setMotionTriggerEnabled(bool enabled);
    void showAeLevel(int level);
    void showMotionLevel(int value);
    static int motionLevelValue(int index);
    static int motionLevelIndex(int value);

    bool isAutoExposureMode() const { return m_mode; }
    int motionTriggerState() const { return m_mtState; }
    int detectionMode() const { return m_detection; }
    int levelIndex() const { return m_level; }
    int aeState() const { return m_aeState; }
    int reference() const { return m_reference; }
    int speed() const { return m_speed; }

signals:
    // Action 0 carries the settings: a and b are the reference and speed in auto exposure, or the
    // detection mode and threshold otherwise. Actions 1 and 2 move and resize the region, with a
    // and b as the x and y step.
    void mtaeConfig(bool autoExposure, int action, int state, int a, int b);

public slots:
    void OnCfgButtonMinus();
    void OnCfgButtonPlus();
    void OnRoiButtonLeft();
    void OnRoiButtonRight();
    void OnRoiButtonUp();
    void OnRoiButtonDown();

private:
    void refreshStateButton();
    void refreshModeCaption();
    void stepRow(QObject* button, int direction);
    void roiArrow(QObject* button, int dx, int dy);
    void emitSettings();
    int currentState() const { return m_mode ? m_aeState : m_mtState; }

    bool m_mode = false;
    int m_mtState = 0;
    // 0 until a camera is loaded or the mode is stepped, then 1 to 4.
    int m_detection = 0;
    // Position 0 to 19 in the level list, not the threshold itself.
    int m_level = 0;
    int m_aeState = 0;
    int m_reference = 0;
    int m_referenceMin = 0;
    int m_referenceMax = 0;
    int m_speed = 0;
    int m_speedMin = 0;
    int m_speedMax = 0;
    // While false, the motion trigger button is greyed; its state is left as it was.
    bool m_mtEnabled = true;

    QPushButtonEx* m_onOff = nullptr;
    QPushButton* m_cfg1Minus = nullptr;
    QPushButton* m_cfg1Plus = nullptr;
    QLabel* m_cfg1Label = nullptr;
    RulerWidget* m_cfg1Ruler = nullptr;
    QPushButton* m_cfg2Minus = nullptr;
    QPushButton* m_cfg2Plus = nullptr;
    QLabel* m_cfg2Label = nullptr;
    RulerWidget* m_cfg2Ruler = nullptr;
    QPushButton* m_pos[4] = {};  // left, right, up, down
    QPushButton* m_size[4] = {}; // left, right, up, down
};
