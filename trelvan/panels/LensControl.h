#pragma once

#include <QWidget>

#include <cstdint>

class CamDevice;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class RulerWidget;

// The strip of lens controls above the bottom bar: focus as a jog, iris and
// zoom as absolute positions. It reads the lens from the camera object and
// reports every change as a signal; the main window writes the camera.
class LensControl : public QWidget
{
    Q_OBJECT
public:
    struct Range
    {
        int minimum = 0;
        int maximum = 0;
        int position = 0;
    };

    explicit LensControl(QWidget* parent = nullptr);

    void loadFromCamera(CamDevice* camera);
    void closePanel();
    // One tick of the poll timer: a changed lens or a zoom ring turned by hand.
    void poll();

    CamDevice* camera() const { return m_camera; }
    bool lensPresent() const { return m_lensPresent; }
    bool zoomReported() const { return m_zoomReported; }
    bool zoomDriven() const { return m_zoomDriven; }
    Range iris() const { return m_iris; }
    Range zoom() const { return m_zoom; }
    QTimer* pollTimer() const { return m_pollTimer; }
    QTimer* focusTimer() const { return m_focusTimer; }

signals:
    void changeFocusStep(int step);
    void changeIrisPos(int position);
    void changeZoomPos(int position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // What the panel reads of the camera; a test stands in a lens of its own.
    virtual uint32_t readLensCapabilities();
    virtual Range readLensRange(uint32_t parameterId);
    virtual uint32_t readLensParameter(uint32_t parameterId);

private:
    void buildForm();
    void refreshIris();
    void showIris(int value);
    void showZoom(int value);
    void applyZoom();
    static bool stepSlider(QSlider* slider, int action, int pageStep);
    void stepIris(int direction);
    void stepZoom(int direction);
    QString caption(const QString& title, const QString& value) const;

    CamDevice* m_camera = nullptr;
    bool m_lensPresent = false;
    bool m_zoomReported = false;
    bool m_zoomDriven = false;
    Range m_iris;
    Range m_zoom;
    int m_ticks = 0;
    QTimer* m_pollTimer = nullptr;
    QTimer* m_focusTimer = nullptr;

    QPushButton* m_focusPrev = nullptr;
    QPushButton* m_focusNext = nullptr;
    QLabel* m_focusLabel = nullptr;
    QSlider* m_focusSlider = nullptr;
    RulerWidget* m_focusRuler = nullptr;
    QPushButton* m_irisPrev = nullptr;
    QPushButton* m_irisNext = nullptr;
    QLabel* m_irisLabel = nullptr;
    QSlider* m_irisSlider = nullptr;
    RulerWidget* m_irisRuler = nullptr;
    QPushButton* m_zoomPrev = nullptr;
    QPushButton* m_zoomNext = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QSlider* m_zoomSlider = nullptr;
    RulerWidget* m_zoomRuler = nullptr;
};
