#pragma once

#include <QHash>
#include <QLabel>

class QAbstractButton;
class QPushLabel;

// The acquisition-parameter row of the top bar; every click is reported as
// its id through cfgTButtonClicked.
class QCfgTopBtnToolbar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QCfgTopBtnToolbar)
public:
    explicit QCfgTopBtnToolbar(QWidget* parent = nullptr);

    void setMode(int mode);
    void setButtonsEnabled(bool enabled);
    void setFrameRateEnabled(bool enabled);
    void setExposureStepEnabled(bool enabled);
    void setAutoExposureEnabled(bool enabled);
    void setButtonChecked(int id, bool on);
    void setButtonText(int id, const QString& text);
    void retranslateToolTips();

    // The label or button with that id, null for an unknown id.
    QWidget* widgetById(int id) const { return m_widgets.value(id); }

signals:
    void cfgTButtonClicked(int id);

private:
    QAbstractButton* button(int id) const;
    template <class Button> Button* addButton(int id, QWidget* parent);

    QHash<int, QWidget*> m_widgets;
    QPushLabel* m_fps = nullptr;
    QPushLabel* m_exposure = nullptr;
};
