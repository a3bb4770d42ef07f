/*
 * Keeps its own copy of the settings: the caller hands in starting values once, and later edits
 * come back through refreshAdvCfg or value().
 */
#pragma once

// Advanced image panel: colour-interpolation threshold, the two noise
// reductions, the anti-alias filter and the sharpening threshold.

#include <QLabel>

#include <cstdint>

class QPushButton;

// Filled by the main window; the defaults follow the values' order.
struct AdvancedCfgParams
{
    uint8_t dnrAvailable = 0;
    uint8_t cfaAvailable = 0;
    int32_t noiseReduction = 0;
    int32_t gaussFilter = 0;
    int32_t noiseReduction2 = 0;
    int32_t ciThreshold = 0;
    int32_t sharpenThreshold = 0;
    int32_t defNoiseReduction = 0;
    int32_t defGaussFilter = 0;
    int32_t defNoiseReduction2 = 0;
    int32_t defCiThreshold = 0;
    int32_t defSharpenThreshold = 0;
};

class AdvancedCfgDlg : public QLabel
{
    Q_OBJECT
public:
    // These index the limit, step and widget arrays; RowCount must stay last because it sizes
    // them.
    enum Row { CfaFilter, Tnk, Dnr, AntiAlias, SharpenThr, RowCount };

    AdvancedCfgDlg(const AdvancedCfgParams* params, QWidget* parent);

    void closePanel();

    int value(int row) const { return *slot(row); }
    // Null for a row left out as unavailable, as are its two keys below.
    QLabel* caption(int row) const { return m_captions[row]; }
    QPushButton* minusKey(int row) const { return m_minus[row]; }
    QPushButton* plusKey(int row) const { return m_plus[row]; }

signals:
    // Carries all five values even when just one changed.
    void refreshAdvCfg(int noiseReduction, int noiseReduction2, int gaussFilter, int ciThreshold,
                       int sharpenThreshold);
    // Sent by closePanel() once the panel is hidden; the edited values stay in the object.
    void restoreAdvCfg();

public slots:
    void OnMinus();
    void OnPlus();
    void OnDefault();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int* slot(int row);
    const int* slot(int row) const;
    void changed();
    QString title(int row) const;

    AdvancedCfgParams m_params;
    QLabel* m_captions[RowCount] = {};
    QPushButton* m_minus[RowCount] = {};
    QPushButton* m_plus[RowCount] = {};
};
