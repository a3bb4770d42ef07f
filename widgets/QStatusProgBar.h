#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <optional>

class QProgressBar;
class QPushButton;

// The status row of the top bar: status text, camera battery and the
// progress of a long job with its Abort button.
class QStatusProgBar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QStatusProgBar)
public:
    explicit QStatusProgBar(QWidget* parent = nullptr);

    void startProgress(int minimum, int maximum, const QString& format, bool abortable);
    void setValue(int value);
    void stopProgress();
    void setTextVisible(bool visible);
    void setBatteryStatus(int icon, int percent);

    QLabel* batteryLabel() const { return m_battery; }
    QProgressBar* progressBar() const { return m_progress; }
    QPushButton* abortButton() const { return m_abort; }

signals:
    void abortClicked();

private:
    void showPendingValue();

    QLabel* m_battery = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_abort = nullptr;
    // When the bar last took a value, and a value that came sooner than a
    // screen would show it, with the time that shows it.
    QElapsedTimer m_shown;
    std::optional<int> m_pendingValue;
    QTimer m_pendingPaint;
};
