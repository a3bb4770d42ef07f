/*
 * Holds each value in slider steps rather than in displayed units, and reports user changes
 * through paint2Config with the row number as control.
 */
#pragma once

// Second paint page: sharpen, brightness, contrast and saturation of the
// current camera.

#include "CfgPage.h"

#include <QWidget>

class CamDevice;

class QCfgPnt2Widget : public QWidget
{
    Q_OBJECT
public:
    explicit QCfgPnt2Widget(QWidget* parent = nullptr);

    void loadFromCamera(CamDevice* camera);
    void setValue(int control, int value);
    int value(int control) const { return control >= 0 && control < 4 ? m_values[control] : 0; }

signals:
    void paint2Config(int control, int value);

public slots:
    void OnButtonMinus();
    void OnButtonPlus();

private:
    void redraw();
    void step(QObject* button, int direction);

    // In kRows order, these show as 0.1, 0.00, 1.00 and 1.0.
    int m_values[4] = {1, 25, 10, 10};
    cfgpage::SliderRow m_rows[4];
};
