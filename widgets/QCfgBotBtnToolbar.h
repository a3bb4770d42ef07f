#pragma once

#include <QHash>
#include <QLabel>

class QPushButton;

// The camera-view and image-setting row of the bottom bar; every click is
// reported as its id through cfgBButtonClicked.
class QCfgBotBtnToolbar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QCfgBotBtnToolbar)
public:
    explicit QCfgBotBtnToolbar(QWidget* parent = nullptr);

    void setMode(int mode, bool multiCamera);
    void setButtonsEnabled(bool enabled, bool colorCamera);
    void setViewSelection(int view);
    void setButtonChecked(int id, bool on);
    void setPixelDepthCaption(bool videoOutput);

    QPushButton* button(int id) const { return m_buttons.value(id); }

signals:
    void cfgBButtonClicked(int id);

private:
    QHash<int, QPushButton*> m_buttons;
};
