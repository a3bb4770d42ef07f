#pragma once

// Lens page: relative focus, absolute iris and zoom of a motorised lens. It
// keeps the camera it was loaded from and polls it, since a lens can be
// changed or zoomed by hand.

#include "CfgPage.h"

#include <QTimer>
#include <QWidget>

class CamDevice;
class QLabel;
class QPushButton;
class QSlider;
class RulerWidget;

class QCfgLensWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QCfgLensWidget(QWidget* parent = nullptr);

    void loadFromCamera(CamDevice* camera);
    void detachCamera();
    void loadIrisRange();
    void showIris(int position);
    void showZoom(int position);

    CamDevice* camera() const { return m_camera; }
    bool isPolling() const { return m_poll.isActive(); }
    int irisPosition() const { return m_iris; }
    int zoomPosition() const { return m_zoom; }
    // One poll step, as the timer runs it.
    void poll();

signals:
    void lensConfig(int axis, int value);

private:
    struct Row
    {
        QPushButton* minus = nullptr;
        QLabel* label = nullptr;
        QSlider* slider = nullptr;
        RulerWidget* ruler = nullptr;
        QPushButton* plus = nullptr;
    };
    Row makeRow(const QString& prefix);
    void stepIris(int direction);
    void stepZoom(int direction);
    void emitZoom();

    bool m_lens = false;
    bool m_zoomPresent = false;
    bool m_zoomSettable = false;
    int m_iris = 0;
    int m_irisMin = 0;
    int m_irisMax = 80;
    int m_zoom = 0;
    int m_zoomMin = 0;
    int m_zoomMax = 0;
    CamDevice* m_camera = nullptr;
    QTimer m_poll;
    int m_ticks = 0;
    QTimer m_focusRepeat;
    Row m_focus;
    Row m_irisRow;
    Row m_zoomRow;
};
