#pragma once

// Look-up-table page: chooses the table the current camera applies, shows
// its curve and lets the user drag the points of the user table.

#include "CfgPage.h"

#include <QWidget>

#include <cstdint>

class CamDevice;
class LutSet;
class QCurveWnd;
class QPushButton;

// The default table of the camera's gamma pair and levels: the gamma curve
// with knees into the set's table (1 << inputDepth entries; depths of 24 and
// more count as three channels). The levels are 10-bit codes.
uint16_t* buildDefaultLutCurve(LutSet& lut, int gamma1, int gamma, int level1, int level, int inputDepth,
                               int outputDepth);

class QCfgLutWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QCfgLutWidget(QWidget* parent = nullptr);

    void loadFromCamera(CamDevice* camera, LutSet* lut);
    // Forgets the camera's table set (it goes with the camera).
    void detachLutSet();
    void setGammaParameters(int gamma1, int gamma, int level1, int level);

    int lutIndex() const { return m_index; }
    QCurveWnd* curveEditor() const { return m_curve; }
    LutSet* lutSet() const { return m_lut; }

signals:
    void lutConfig(int index);

private:
    void recheck();
    void redraw();

    LutSet* m_lut = nullptr;
    int m_index = 0;
    int m_gamma1 = 0;
    int m_gamma = 0;
    int m_level1 = 0;
    int m_level = 0;
    QList<QAbstractButton*> m_buttons;
    QPushButton* m_reset = nullptr;
    QCurveWnd* m_curve = nullptr;
};
