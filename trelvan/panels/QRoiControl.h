/*
 * Declares a panel that keeps buttons and image sizes in lists addressed by index, remembers the
 * current index, which starts at 0, and has separate signals for a chosen index, for centring and
 * for resetting.
 */
#pragma once

#include <QLabel>
#include <QList>
#include <QSize>

class QPushButton;

// The resolution chooser: one button per image size the camera offers, plus
// "Center" and "Reset" for a freely drawn region.
class QRoiControl : public QLabel
{
    Q_OBJECT
public:
    static constexpr int MaxButtons = 32;

    explicit QRoiControl(QWidget* parent = nullptr);

    void setButtonCount(int count);
    void setButtonText(int index, const QString& text);
    void setResolutionSize(int index, int width, int height);
    void setCurrentResolution(int index);
    void selectResolution(int width, int height);

    int buttonCount() const { return m_buttons.size(); }
    int currentResolution() const { return m_current; }
    // QList::value returns a default for an index outside the list, so this gives an invalid QSize
    // and button() a null pointer instead of asserting.
    QSize resolutionSize(int index) const { return m_sizes.value(index); }
    QPushButton* button(int index) const { return m_buttons.value(index); }
    QPushButton* centerButton() const { return m_center; }
    QPushButton* resetButton() const { return m_reset; }

signals:
    void imageRoi(int index);
    void imageCenter();
    void imageReset();

private:
    void checkCurrent();

    QList<QPushButton*> m_buttons;
    QList<QSize> m_sizes;
    int m_current = 0;
    QPushButton* m_center = nullptr;
    QPushButton* m_reset = nullptr;
};
