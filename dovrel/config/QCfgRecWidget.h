#pragma once

// Record page: frame rate, shutter angle, record time and pre-trigger share
// of the cameras. The main window hands it the whole state of the current
// camera and turns its signal into camera writes.

#include "CfgPage.h"

#include <QWidget>

struct RecordPageState
{
    static constexpr int kMaxRates = 2048;
    int frameRates[kMaxRates] = {};
    int frameRateCount = kMaxRates;
    int frameRateIndex = 0;
    int shutterAngle = 180;
    int timeShare = 500;
    int preTriggerShare = 250;
    int maxRecordFrames = 1000;
    int externalFrameRate = 0;
    int externalExposureUs = 0;
    int syncIn = 0;
    // What the camera holds: record length and pre-trigger in frames. The
    // shares are rounded from these, so the captions show these and not
    // frames worked back from the shares.
    int recordFrames = 1000;
    int preTriggerFrames = 500;
};

class QCfgRecWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QCfgRecWidget(QWidget* parent = nullptr);

    void setState(const RecordPageState& state);
    void setExternalTiming(int fps, int exposureUs);
    void setFrameRateIndex(int index);
    void setFrameRates(int index, const int* rates, int count);
    void setShutterAngle(int degrees);
    void setSyncMode(int syncIn);
    void frameRates(int* out, int* count) const;

    const RecordPageState& state() const { return m_state; }
    // The rate shown for the current index (0 outside the list).
    int currentRate() const { return rateAt(m_state.frameRateIndex); }

signals:
    void recordConfig(int kind, int a, int b);

public slots:
    void OnButtonMinus();
    void OnButtonPlus();

private:
    void refresh(bool setSliders);
    void updateFrameRateRuler();
    int rateAt(int index) const;
    int lastRateIndex() const;
    void step(QObject* button, int direction);
    void setTimeShare(int share);
    void setPreTriggerShare(int share);
    void emitRecordTime() { emit recordConfig(2, m_state.timeShare, m_state.preTriggerShare); }
    void fitCaptions();

    RecordPageState m_state;
    cfgpage::SliderRow m_fps;
    cfgpage::SliderRow m_exp;
    cfgpage::SliderRow m_frms;
    cfgpage::SliderRow m_ptrg;
};
