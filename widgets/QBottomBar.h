#pragma once

#include <QLabel>

class QCfgBotBtnToolbar;
class QPlaybackSlider;
class QSysBtnToolbar;

// The main window's bottom bar: playback slider, image-setting row and the
// system and playback row, stacked.
class QBottomBar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QBottomBar)
public:
    explicit QBottomBar(QWidget* parent = nullptr);

    QPlaybackSlider* playbackSlider() const { return m_slider; }
    QCfgBotBtnToolbar* cfgToolbar() const { return m_cfg; }
    QSysBtnToolbar* sysToolbar() const { return m_sys; }

private:
    QPlaybackSlider* m_slider = nullptr;
    QCfgBotBtnToolbar* m_cfg = nullptr;
    QSysBtnToolbar* m_sys = nullptr;
};
