#pragma once

// Image panel of the bottom bar: gain, sharpen, brightness, contrast and,
// for colour cameras, hue and saturation; flip, rotation and the crosshair.

#include <QLabel>

#include <cstdint>

class QPushButton;

// Filled by the main window from the camera; the panel edits its own copy.
struct ImageCfgParams
{
    int32_t colorCamera = 0;
    int32_t gainLocked = 0;
    int32_t gain = 0;
    int32_t sharpen = 0;
    int32_t brightness = 0;
    int32_t contrast = 0;
    int32_t hue = 0;
    int32_t saturation = 0;
    int32_t flip = 0;     // bit 0 horizontal, bit 1 vertical
    int32_t rotation = 0; // 0 to 3
    int32_t defGain = 0;
    int32_t defSharpen = 0;
    int32_t defBrightness = 0;
    int32_t defContrast = 0;
    int32_t defHue = 0;
    int32_t defSaturation = 0;
};

class ImageCfg : public QLabel
{
    Q_OBJECT
public:
    enum Row { Gain, Sharpen, Brightness, Contrast, Hue, Saturation, RowCount };

    ImageCfg(const ImageCfgParams* params, QWidget* parent);

    void closePanel();

    int value(int row) const { return m_values[row]; }
    int flip() const { return m_params.flip; }
    int rotation() const { return m_params.rotation; }
    int rowCount() const { return m_rows; }
    QLabel* caption(int row) const { return m_captions[row]; }
    QPushButton* minusKey(int row) const { return m_minus[row]; }
    QPushButton* plusKey(int row) const { return m_plus[row]; }

    // The crosshair outlives the panel: a new panel shows what the last left.
    static bool crosshairOn();
    static void setCrosshairOn(bool on);

    static QString valueText(int row, int value);

signals:
    void refreshedImgParam(int row, int value);
    void flipRotateSelect(int flip, int rotation);
    void restoreImgParam();
    void toggleCrosshair(bool on);

public slots:
    void OnButtonMinus();
    void OnButtonPlus();
    void OnDefault();
    void OnFlip();
    void OnRotate();
    void OnCrosshair();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void step(int delta);
    void refreshCaption(int row);
    void refreshFlipRotate();
    QString title(int row) const;

    ImageCfgParams m_params;
    int m_values[RowCount] = {};
    int m_rows = 4;
    QLabel* m_captions[RowCount] = {};
    QPushButton* m_minus[RowCount] = {};
    QPushButton* m_plus[RowCount] = {};
    QPushButton* m_flipH = nullptr;
    QPushButton* m_flipV = nullptr;
    QPushButton* m_rotate = nullptr;
    QPushButton* m_crosshair = nullptr;
};
