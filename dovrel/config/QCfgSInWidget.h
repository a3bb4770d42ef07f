#pragma once

// Sync page: the current camera's region of interest from its resolution
// presets, its sync-in mode, whether the open cameras run synchronised and
// the camera's phase on the timing hub.

#include "CfgPage.h"

#include <QWidget>

class CamDevice;
class QLabel;
class QPushButton;
class QPushButtonEx;
class RulerWidget;

struct SyncPageState
{
    int cameraCount = 1;
    int hubPresent = 0;
    int syncIn = 0;
    int syncMode = 0;
    int hubSerial = 0;
    int hubPhase = 0;
};

class QCfgSInWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QCfgSInWidget(QWidget* parent = nullptr);

    void loadFromCamera(CamDevice* camera, const SyncPageState& state);
    void setSyncState(int syncIn, int syncMode);
    void selectRoiButton(int index);
    void selectSyncInButton(int index);
    void showPhase(int degrees);

    const SyncPageState& state() const { return m_state; }

signals:
    void cameraRoi(int index);
    void syncinConfig(int kind, int value);

private:
    void stepPhase(int direction);

    // The preset last asked for: of two presets of one size (the upper and
    // lower window) it is the one shown as taken.
    int m_chosenRoi = -1;

    SyncPageState m_state;
    QList<QAbstractButton*> m_roiButtons;
    QList<QAbstractButton*> m_syncButtons;
    QPushButtonEx* m_multi = nullptr;
    QLabel* m_hubLabel = nullptr;
    QPushButton* m_phaseMinus = nullptr;
    QPushButton* m_phasePlus = nullptr;
    QLabel* m_phaseLabel = nullptr;
    RulerWidget* m_phaseRuler = nullptr;
};
