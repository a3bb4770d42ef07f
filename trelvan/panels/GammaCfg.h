#pragma once

// Gamma panel: two gammas and the two levels between which the camera
// blends from the first to the second, with a preview of the curve.

#include <QLabel>

#include <cstdint>

class QCurveWnd;
class QPushButton;
class QPushButtonNF;

// Current ZQP_GAMMA1, ZQP_GAMMA, ZQP_GAMMA_LEVEL1, ZQP_GAMMA_LEVEL, then
// their defaults in the same order.
struct GammaParams
{
    int32_t gamma1 = 10; // tenths
    int32_t gamma2 = 10;
    int32_t level1 = 0;  // 0-1023
    int32_t level2 = 1023;
    int32_t defaults[4] = {10, 10, 0, 1023};
};

class GammaCfg : public QLabel
{
    Q_OBJECT
public:
    enum Row { Gamma1, Gamma2, Level1, Level2, RowCount };

    GammaCfg(const GammaParams* params, QWidget* parent);

    void closePanel();

    int value(int row) const { return m_values[row]; }
    QLabel* valueLabel(int row) const { return valueLabels[row]; }
    QPushButton* minusKey(int row) const { return minusButtons[row]; }
    QPushButton* plusKey(int row) const { return plusButtons[row]; }
    QCurveWnd* curveWindow() const { return curve; }

signals:
    void refreshedGamma(int nG1, int nG2, int nL1, int nL2);
    void restoreGamma();

public slots:
    void OnButtonMinus();
    void OnButtonPlus();
    void OnDefault();
    void OnReset();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refresh(bool notify);
    QString title(int row) const;

    int m_values[RowCount] = {};
    int m_defaults[RowCount] = {};
    QPushButton* minusButtons[RowCount] = {};
    QPushButton* plusButtons[RowCount] = {};
    QLabel* valueLabels[RowCount] = {};
    QPushButtonNF* defaultButton = nullptr;
    QPushButtonNF* linearButton = nullptr;
    QCurveWnd* curve = nullptr;
};
