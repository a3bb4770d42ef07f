/*
 * Declares a panel that reports the user's choices through signals and should be closed with
 * closePanel() rather than hide(), which would not send restore3DView.
 */
#pragma once

// 3D view panel: how two cameras are shown together, and the stereo window.

#include <QLabel>

class QPushButton;

class Config3D : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kViewModes = 10;
    static QString viewModeCaption(int mode);

    Config3D(int viewMode, bool stereoWindowShown, QWidget* parent);

    void closePanel();

    int viewMode() const { return m_viewMode; }
    bool stereoWindowShown() const { return m_stereoShown; }
    // The index is not checked, so mode must lie in 0 to kViewModes - 1.
    QPushButton* modeButton(int mode) const { return m_buttons[mode]; }
    QPushButton* stereoButton() const { return m_stereo; }

signals:
    void refresh3DView(int viewMode);
    void toggleStereoWidget();
    void restore3DView();

private:
    void onViewMode();
    void onStereo();

    int m_viewMode = 0;
    bool m_stereoShown = false;
    QPushButton* m_buttons[kViewModes] = {};
    QPushButton* m_stereo = nullptr;
};
