#pragma once

// Auto-exposure panel: target level, feedback speed and the exposure range
// the camera's auto-exposure may use, with the measured exposure shown in
// that range.

#include <QLabel>

#include <cstdint>

class QProgressBar;
class QPushButton;
class RulerWidget;

struct AutoExpParams
{
    int32_t reference = 0;
    int32_t exposure = 0;      // microseconds
    int32_t minExposure = 1;   // microseconds, at least 1
    int32_t maxExposure = 1;   // microseconds, not above exposureLimit
    int32_t exposureLimit = 1; // longest exposure the frame period allows
    int32_t speed = 0;         // 0 to 7
};

class AutoExpCfg : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kLevels = 64;
    static const int AeReferenceTable[kLevels];
    // First index whose level is not below `level`; 0 past the top.
    static int levelIndex(int level);

    AutoExpCfg(const AutoExpParams* params, QWidget* parent);

    void closePanel();
    void updateValues(int level, int exposure);
    void setExposureLimit(int limit);
    void refreshLabels();

    int targetIndex() const { return m_target; }
    const AutoExpParams& values() const { return m_params; }
    RulerWidget* targetRuler() const { return m_targetRuler; }
    RulerWidget* speedRuler() const { return m_speedRuler; }
    QProgressBar* progressBar() const { return m_bar; }
    QLabel* minCaption() const { return m_minCaption; }
    QLabel* maxCaption() const { return m_maxCaption; }
    QLabel* expCaption() const { return m_expCaption; }
    QLabel* maxLimitCaption() const { return m_maxLimitCaption; }

signals:
    void aeConfigure(int reference, int speed, int minExposure, int maxExposure);
    void aeApply();
    void aeRestore();

public slots:
    void OnReferenceMinus();
    void OnReferencePlus();
    void OnSpeedMinus();
    void OnSpeedPlus();
    void OnExposureMinMinus();
    void OnExposureMinPlus();
    void OnExposureMaxMinus();
    void OnExposureMaxPlus();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void configure();

    AutoExpParams m_params;
    int m_target = 0;
    RulerWidget* m_targetRuler = nullptr;
    RulerWidget* m_speedRuler = nullptr;
    QLabel* m_minCaption = nullptr;
    QLabel* m_maxCaption = nullptr;
    QLabel* m_minLimitCaption = nullptr;
    QLabel* m_expCaption = nullptr;
    QLabel* m_maxLimitCaption = nullptr;
    QProgressBar* m_bar = nullptr;
};
