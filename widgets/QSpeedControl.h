/*
 * A label that holds sixteen speed buttons and the index of the selected one, from which rate and
 * step are derived on request.
 */
#pragma once

#include <QLabel>

class QPushButton;

// The column of playback-speed buttons, one per playback rate.
class QSpeedControl : public QLabel
{
    Q_OBJECT
public:
    static constexpr int ButtonCount = 16;

    QSpeedControl(const QSize& buttonSize, int spacing, QWidget* parent = nullptr);

    void setSpeedIndex(int index);
    int speedIndex() const { return m_selected; }
    int currentFps() const;
    int currentStep() const;
    void setButtonsStyleSheet(const QString& styleSheet);
    // Null when index lies outside 0 to 15.
    QPushButton* button(int index) const;

signals:
    // Emitted for clicks only; setSpeedIndex changes the selection silently.
    void setPlaybackSpeedIndex(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void select(int index);

    int m_selected = 0;
    QPushButton* m_buttons[ButtonCount] = {};
};
