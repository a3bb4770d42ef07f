/*
 * Builds a menu of equal buttons placed by hand in a row or column, and reports presses and clicks
 * by position. setButtons must run first, since it creates the buttons and the size. The slots
 * find the position by looking up the signal's sender in the button array.
 */
#include "QButtonMenu.h"

#include <QPushButton>

QButtonMenu::QButtonMenu(Qt::Orientation orientation, QWidget* parent)
    : QLabel(parent), m_orientation(orientation)
{
}

void QButtonMenu::setButtons(int count, int width, int height, int spacing, bool checkable,
                             const QString& styleSheet)
{
    // The owner often rebuilds the menu from a handler of one of its own
    // buttons: those go later, not under the running signal.
    for (QPushButton*& b : m_buttons) {
        if (b) {
            b->hide();
            b->disconnect(this);
            b->deleteLater();
            b = nullptr;
        }
    }
    m_count = qBound(0, count, MaxButtons);

    // One gap before each button and one after the last: three buttons of 60 x 25 with spacing 5
    // make a column of 70 x 95, with tops at 5, 35 and 65.
    if (m_orientation == Qt::Vertical)
        setFixedSize(width + 2 * spacing, (height + spacing) * m_count + spacing);
    else
        setFixedSize((width + spacing) * m_count + spacing, height + 2 * spacing);

    for (int i = 0; i < m_count; ++i) {
        auto* b = new QPushButton(this);
        b->setFixedSize(width, height);
        b->setCheckable(checkable);
        b->setStyleSheet(styleSheet);
        connect(b, &QPushButton::pressed, this, &QButtonMenu::PressButton);
        connect(b, &QPushButton::clicked, this, &QButtonMenu::ClickButton);
        if (m_orientation == Qt::Vertical)
            b->move(spacing, spacing + i * (height + spacing));
        else
            b->move(spacing + i * (width + spacing), spacing);
        // A child added to a parent that is already visible stays hidden until it is shown.
        b->show();
        m_buttons[i] = b;
    }
    m_selected = 0;
}

void QButtonMenu::setButtonData(int index, QString* item)
{
    // Checked against MaxButtons, not m_count, so data may be set before the buttons exist.
    if (index >= 0 && index < MaxButtons) m_items[index] = item;
}

QString* QButtonMenu::buttonData(int index) const
{
    return (index >= 0 && index < MaxButtons) ? m_items[index] : nullptr;
}

QPushButton* QButtonMenu::button(int index) const
{
    return (index >= 0 && index < m_count) ? m_buttons[index] : nullptr;
}

void QButtonMenu::showMenu()
{
    show();
    raise();
}

int QButtonMenu::indexOf(QObject* sender) const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_buttons[i] == sender) return i;
    }
    // Also the result for a null sender, as when a slot is called directly; the slots then do
    // nothing.
    return -1;
}

void QButtonMenu::PressButton()
{
    const int index = indexOf(sender());
    if (index >= 0) emit buttonPressed(index);
}

void QButtonMenu::ClickButton()
{
    const int index = indexOf(sender());
    if (index < 0) return;
    m_selected = index;
    // Makes the choice exclusive. Clicking the checked button has just unchecked it, and this
    // checks it again.
    for (int i = 0; i < m_count; ++i)
        m_buttons[i]->setChecked(i == index);
    // Comes last because a handler may call setButtons and replace the array.
    emit buttonClicked(index);
}
