/*
 * Builds a fixed-size column of checkable frame-rate buttons and moves the check mark between
 * them. Clicks and calls to setSpeedIndex both go through select, but only a click emits
 * setPlaybackSpeedIndex, so an owner can set the index without a signal coming back. Rate and step
 * are looked up in PlaybackRateTable from the stored index.
 */
#include "QSpeedControl.h"

#include "ButtonHtmlText.h"
#include "PlaybackRateTable.h"

#include <QPushButton>

QSpeedControl::QSpeedControl(const QSize& buttonSize, int spacing, QWidget* parent) : QLabel(parent)
{
    // Each button brings one gap with it and the last spacing closes the column: 20 px buttons
    // with spacing 4 give 24 * 16 + 4 = 388 px.
    setFixedSize(buttonSize.width() + 2 * spacing,
                 (buttonSize.height() + spacing) * ButtonCount + spacing);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QPushButton(QStringLiteral("%1 fps").arg(PlaybackRateTable::at(i).fps), this);
        b->setCheckable(true);
        b->setFixedSize(buttonSize);
        b->move(spacing, spacing + i * (buttonSize.height() + spacing));
        connect(b, &QPushButton::clicked, this, [this, i] {
            // A checkable button toggles itself when clicked, so a click on the current one would
            // uncheck it; select checks it again.
            select(i);
            emit setPlaybackSpeedIndex(i);
        });
        m_buttons[i] = b;
    }
}

void QSpeedControl::select(int index)
{
    m_selected = PlaybackRateTable::clampIndex(index);
    for (int i = 0; i < ButtonCount; ++i)
        m_buttons[i]->setChecked(i == m_selected);
}

void QSpeedControl::setSpeedIndex(int index)
{
    select(index);
}

int QSpeedControl::currentFps() const
{
    return PlaybackRateTable::at(m_selected).fps;
}

int QSpeedControl::currentStep() const
{
    return PlaybackRateTable::at(m_selected).step;
}

void QSpeedControl::setButtonsStyleSheet(const QString& styleSheet)
{
    for (QPushButton* b : m_buttons)
        b->setStyleSheet(styleSheet);
}

QPushButton* QSpeedControl::button(int index) const
{
    return (index >= 0 && index < ButtonCount) ? m_buttons[index] : nullptr;
}

void QSpeedControl::showEvent(QShowEvent* event)
{
    // The fonts are known only once the popup sits under the window's sheet.
    for (QPushButton* b : m_buttons)
        fitButtonText(b);
    QLabel::showEvent(event);
}
