#pragma once

// White-balance panel: red, green and blue gains, the white-point target
// mode, the colour temperature and, where the camera has them, paint gains
// and pedestals.

#include <QLabel>

#include <cstdint>

class QPushButton;
class QSlider;
class RulerWidget;

struct WhiteBalParams
{
    int32_t redGain = 65536; // 16.16 fixed point, 65536 = 1.00
    int32_t greenGain = 65536;
    int32_t blueGain = 65536;
    uint8_t colorTempAvailable = 0;
    int32_t colorTempMin = 0;
    int32_t colorTempMax = 90;
    int32_t colorTemp = 0;
    int32_t colorTempCount = 0;
    int32_t colorTemps[8] = {}; // kelvin
    uint8_t paintAvailable = 0;
    int32_t paintGain[3] = {100, 100, 100};     // red, green, blue; 100 neutral
    int32_t paintOffset[3] = {250, 250, 250};   // 250 neutral
};

class WhiteBalCfg : public QLabel
{
    Q_OBJECT
public:
    WhiteBalCfg(const WhiteBalParams* params, QWidget* parent);
    ~WhiteBalCfg() override;

    void closePanel();
    void setWhiteBalance(int red, int green, int blue);
    bool isTargetOn() const { return m_targetOn; }
    // Lays the panel out for a view of the given height: one column where it
    // fits, else the paint rows beside the others, so no key ends up below
    // the view. Changes the panel's width; the caller places it afterwards.
    void fitHeight(int available);
    bool isTwoColumns() const { return m_twoColumns; }

    int gain(int channel) const { return m_gains[channel]; }
    // Paint rows 0-2 gains, 3-5 pedestals.
    int paintValue(int row) const;
    QLabel* gainCaption(int channel) const { return m_gainCaptions[channel]; }
    QLabel* paintCaption(int row) const { return m_paintCaptions[row]; }
    QPushButton* gainKey(int channel, bool plus) const { return plus ? m_gainPlus[channel] : m_gainMinus[channel]; }
    QPushButton* paintKey(int row, bool plus) const { return plus ? m_paintPlus[row] : m_paintMinus[row]; }
    QPushButton* targetButton() const { return m_target; }
    QPushButton* resetButton() const { return m_reset; }
    QPushButton* paintResetButton() const { return m_paintReset; }
    QSlider* colorTempSlider() const { return m_slider; }
    RulerWidget* colorTempRuler() const { return m_ruler; }

signals:
    void refreshedWhiteBalance(int red, int green, int blue);
    void refreshedColTemp(int position);
    void resetWhiteBalance();
    void restoreWhiteBalance();
    void refreshedPaintParam(int row, int value);

public slots:
    void ToggleWhiteBalance();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void onGainKey();
    void onPaintKey();
    void onReset();
    void onPaintReset();
    void refreshCaptions();
    QString colourName(int channel) const;

    WhiteBalParams m_params;
    int m_gains[3] = {65536, 65536, 65536};
    bool m_targetOn = false;
    QPushButton* m_target = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_paintReset = nullptr;
    QLabel* m_gainCaptions[3] = {};
    QPushButton* m_gainMinus[3] = {};
    QPushButton* m_gainPlus[3] = {};
    QLabel* m_paintCaptions[6] = {};
    QPushButton* m_paintMinus[6] = {};
    QPushButton* m_paintPlus[6] = {};
    QSlider* m_slider = nullptr;
    RulerWidget* m_ruler = nullptr;
    int m_oneColumnHeight = 0;
    int m_paintTop = 0; // y of the first paint row in one column
    bool m_twoColumns = false;
};
