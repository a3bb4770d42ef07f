#pragma once

#include <QLabel>

class QPushButton;

// Tab selector of the camera view: camera settings or playback.
class QSelToolbar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QSelToolbar)
public:
    explicit QSelToolbar(QWidget* parent = nullptr);

    // 0 camera, 1 playback; emits nothing.
    void setTab(int tab);

signals:
    void tabSelect(int tab);

private:
    QPushButton* m_camera = nullptr;
    QPushButton* m_playback = nullptr;
};
