#pragma once

#include <QLabel>
#include <QTimer>

class QPushButton;

// The main button bar at the foot of Dovrel's window: enumerate and options in
// the camera list; back, the blinking record button, storage, temperature and
// video capture in the camera view. It only reports clicks.
class QBtnToolbar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QBtnToolbar)
public:
    explicit QBtnToolbar(QWidget* parent = nullptr);

    // mode 0 camera list, any other the camera view.
    void setMode(int mode, bool storage, bool captureDevices, bool captureBound);
    void setStorageKind(bool ssd);
    void setRecordIdle(bool idle);
    void toggleRecordBlink();
    void setTemperature(int hundredthsCelsius, bool fahrenheit);
    // A camera without a temperature shows none.
    void clearTemperature();
    // The application's show-temperature option; read by the next setMode.
    void setShowTemperature(bool show) { m_showTemperature = show; }

    bool isBlinking() const { return m_blinking; }
    bool isBlinkTimerActive() const { return m_blinkTimer.isActive(); }

    // Caption of the temperature read-out, in hundredths of a degree Celsius.
    static QString temperatureText(int hundredthsCelsius, bool fahrenheit);

signals:
    void enumPressed();
    void optionsPressed();
    void backPressed();
    void triggerPressed();
    void sdCardPressed();
    void temperaturePressed();
    void devicePressed();
    void vcapturePressed();

public slots:
    void OnRecordBlinkTimer();

private:
    QPushButton* makeButton(const QString& name, const QString& icon, const QString& style,
                            QPushButton* button = nullptr);

    QPushButton* m_enum = nullptr;
    QPushButton* m_options = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_record = nullptr;
    QPushButton* m_storage = nullptr;
    QPushButton* m_temperature = nullptr;
    QPushButton* m_device = nullptr;
    QPushButton* m_capture = nullptr;
    QLabel* m_filler = nullptr;
    QTimer m_blinkTimer;
    bool m_blinking = false;
    int m_blinkPhase = 0;
    bool m_showTemperature = false;
};
