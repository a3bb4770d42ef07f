#pragma once

// Pixel-depth panel: the image's bit depth and sensor-bit window, and for
// cameras with a video output the outputs, the video mode and the overlay.

#include <QLabel>
#include <QList>

#include <cstdint>

class QPushButton;

struct PixDepthParams
{
    int32_t colorCamera = 0;
    int32_t depthCount = 0;   // at most 8
    int32_t depthIndex = 0;
    int32_t videoVariant = 0; // 0 none, 1 HDMI (5 modes), 2 HD-SDI (10), 3 HD-SDI without 60 Hz (8)
    int32_t videoOutput = 0;  // 0 PC only, 1 PC and video, 3 video only
    int32_t videoMode = 0;
    int32_t overlay = 0;
};

class PixDepthCfg : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kMaxDepths = 8;

    PixDepthCfg(const PixDepthParams* params, QWidget* parent);

    void closePanel();

    const PixDepthParams& values() const { return m_params; }
    QList<QPushButton*> depthButtons() const { return m_depthButtons; }
    QList<QPushButton*> modeButtons() const { return m_modeButtons; }
    QPushButton* pcButton() const { return m_pc; }
    QPushButton* videoButton() const { return m_video; }
    QPushButton* overlayButton() const { return m_overlay; }

signals:
    void pixelDepthSelect(int index);
    void videoOutSelect(int output);
    void hdmiSelect(int mode, int overlay);
    void restorePixelDepth();

public slots:
    void OnPixelDepth();
    void OnVideoOutputPC();
    void OnVideoOutputHDMI();
    void OnHDMIMode();
    void OnVideoOverlay();

private:
    void refreshOutputs();

    PixDepthParams m_params;
    QList<QPushButton*> m_depthButtons;
    QList<QPushButton*> m_modeButtons;
    QList<int> m_modeValues;
    QPushButton* m_pc = nullptr;
    QPushButton* m_video = nullptr;
    QPushButton* m_overlay = nullptr;
};
