/*
 * Keeps the gammas as tenths, the threshold as a plain level and the gain as a step index; the
 * getters return these raw values, not the captions.
 */
#pragma once

// Paint page: gain in five steps and the gamma curve (gamma 1, threshold,
// gamma 2) of the current camera.

#include "CfgPage.h"

#include <QWidget>

class CamDevice;
class QPushButtonEx;

class QCfgPntWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QCfgPntWidget(QWidget* parent = nullptr);

    void loadFromCamera(CamDevice* camera);
    // Affects the three slider rows; the gain buttons stay as they are.
    void setGammaControlsEnabled(bool enabled);
    void setValue(int control, int value);

    int gainIndex() const { return m_gain; }
    int gamma1() const { return m_gamma1; }
    int gamma2() const { return m_gamma2; }
    int threshold() const { return m_threshold; }

signals:
    // Control 0 is gamma 1, 1 gamma 2, 2 the threshold and 3 the gain index.
    void paintConfig(int control, int value);

public slots:
    void OnButtonMinus();
    void OnButtonPlus();

private:
    void redraw();
    void step(QObject* button, int direction);
    int* valueOf(int control);
    void connectSlider(const cfgpage::SliderRow& row, int control, int pageStep);

    int m_gain = 0;
    int m_gamma1 = 10;
    int m_gamma2 = 10;
    int m_threshold = 384;
    cfgpage::SliderRow m_rows[3]; // gamma 1, threshold, gamma 2
    QPushButtonEx* m_gainButtons[5] = {};
};
