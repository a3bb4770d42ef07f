/*
 * Declares a button menu whose arrays share one index: the position given to setButtons' buttons
 * is the one the signals carry and the accessors take.
 */
#pragma once

#include <QLabel>

class QPushButton;

// A pop-up row or column of up to 32 buttons; the owner keeps a pointer of
// its own per button.
class QButtonMenu : public QLabel
{
    Q_OBJECT
public:
    static constexpr int MaxButtons = 32;

    QButtonMenu(Qt::Orientation orientation, QWidget* parent = nullptr);

    void setButtons(int count, int width, int height, int spacing, bool checkable,
                    const QString& styleSheet);
    void setButtonData(int index, QString* item);
    QString* buttonData(int index) const;
    void showMenu();

    int count() const { return m_count; }
    int selectedIndex() const { return m_selected; }
    QPushButton* button(int index) const;

signals:
    void buttonClicked(int index);
    void buttonPressed(int index);
    void buttonRestore(int index);

public slots:
    void PressButton();
    void ClickButton();

private:
    int indexOf(QObject* sender) const;

    // Entries below m_count are set, the rest are null.
    QPushButton* m_buttons[MaxButtons] = {};
    // Not owned and never deleted here; setButtons leaves these pointers in place, so they must
    // outlive their use.
    QString* m_items[MaxButtons] = {};
    Qt::Orientation m_orientation;
    int m_count = 0;
    int m_selected = 0;
};
