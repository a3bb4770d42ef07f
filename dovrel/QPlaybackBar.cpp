/*
 * Turns clicks and slider moves into playbackEvent codes and playbackSpeed indexes, while the
 * owner pushes state back through the setters. One enum value ties together a button's row in
 * kButtons, its slot in m_buttons and the code it emits. The speed table sets the slider range,
 * and the slider, the caption and the lookups share its indexes. setSpeedTable has to run before
 * the slider offers a choice, since the range starts as 0 to 0. User moves emit; the setters
 * change the display silently.
 */
#include "QPlaybackBar.h"

#include "DovrelWidgetSizes.h"
#include "StyleSheetWhenShown.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

using namespace DovrelWidgetSizes;

namespace {
struct BarButton
{
    const char* icon;
    const char* tip; // empty: no tool tip
};
// Rows follow the Event enum: row 3 is Pause, so its button emits 3. Moving a row without the enum
// would set icons and tips against the wrong codes.
const BarButton kButtons[QPlaybackBar::kEventCount] = {
    {"pb_first", QT_TRANSLATE_NOOP("QPlaybackBar", "First frame")},
    {"pb_prev", QT_TRANSLATE_NOOP("QPlaybackBar", "Previous frame")},
    {"pb_rew", QT_TRANSLATE_NOOP("QPlaybackBar", "Rewind")},
    {"pb_pause", QT_TRANSLATE_NOOP("QPlaybackBar", "Pause")},
    {"pb_ff", QT_TRANSLATE_NOOP("QPlaybackBar", "Fast forward")},
    {"pb_next", QT_TRANSLATE_NOOP("QPlaybackBar", "Next frame")},
    {"pb_last", QT_TRANSLATE_NOOP("QPlaybackBar", "Latest frame")},
    {"trim_left", ""},
    {"trim_reset", ""},
    {"trim_right", ""},
};
} // namespace

QPlaybackBar::QPlaybackBar(QWidget* parent) : QLabel(parent)
{
    // Equal minimum and maximum sizes fix the button's size, and without a focus policy a click
    // leaves keyboard input where it was.
    auto make = [this](const QString& icon) {
        auto* button = new QPushButton(this);
        button->setObjectName(icon);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(widgetSize(13));
        button->setMaximumSize(widgetSize(13));
        setStyleSheetWhenShown(button, buttonStyle(threeStateStyle(), icon));
        return button;
    };
    for (int i = 0; i < kEventCount; ++i) {
        m_buttons[i] = make(QString::fromLatin1(kButtons[i].icon));
        if (*kButtons[i].tip) m_buttons[i]->setToolTip(tr(kButtons[i].tip));
        connect(m_buttons[i], &QPushButton::clicked, this, &QPlaybackBar::OnPlaybackClicked);
    }
    m_buttons[Rewind]->setCheckable(true);
    m_buttons[FastForward]->setCheckable(true);

    m_loopButton = make(QStringLiteral("pb_loop"));
    m_loopButton->setCheckable(true);
    m_loopButton->setChecked(m_loop);
    m_loopButton->setToolTip(tr("Direct/Loop"));
    // The click has already toggled the button; setting it from the flipped m_loop keeps the two
    // in agreement.
    connect(m_loopButton, &QPushButton::clicked, this, [this] {
        m_loop = !m_loop;
        m_loopButton->setChecked(m_loop);
    });

    m_speedSlider = new QSlider(Qt::Horizontal, this);
    m_speedSlider->setObjectName(QStringLiteral("speed"));
    m_speedSlider->setToolTip(tr("Playback speed"));
    m_speedSlider->setRange(0, 0);
    // OnSpeedActionTriggered repeats these steps of 1 and 10 as literals, so both places must
    // change together.
    m_speedSlider->setSingleStep(1);
    m_speedSlider->setPageStep(10);
    m_speedSlider->setMinimumSize(widgetSize(15));
    m_speedSlider->setMaximumHeight(widgetSize(15).height());
    connect(m_speedSlider, &QSlider::actionTriggered, this, &QPlaybackBar::OnSpeedActionTriggered);
    connect(m_speedSlider, &QSlider::sliderMoved, this, [this](int index) {
        updateLabel(index);
        emit playbackSpeed(index);
    });

    m_speedLabel = new QLabel(QStringLiteral("0"), this);
    m_speedLabel->setObjectName(QStringLiteral("speedText"));
    m_speedLabel->setAlignment(Qt::AlignCenter);
    m_speedLabel->setMinimumSize(widgetSize(15));
    m_speedLabel->setMaximumHeight(widgetSize(15).height());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(DovrelWidgetSizes::margin(), 0, DovrelWidgetSizes::margin(), 0);
    column->setSpacing(DovrelWidgetSizes::margin());
    column->setAlignment(Qt::AlignTop);

    auto* navigation = new QHBoxLayout;
    navigation->setSpacing(2);
    // Counts through the codes 0 to 6, so First to Last must stay consecutive in the enum.
    for (int i = First; i <= Last; ++i)
        navigation->addWidget(m_buttons[i]);
    auto* trim = new QHBoxLayout;
    trim->setSpacing(DovrelWidgetSizes::margin());
    trim->addWidget(m_buttons[TrimLeft]);
    trim->addStretch();
    trim->addWidget(m_buttons[TrimReset]);
    trim->addStretch();
    trim->addWidget(m_buttons[TrimRight]);
    auto* speed = new QHBoxLayout;
    speed->setSpacing(DovrelWidgetSizes::margin());
    speed->addWidget(m_loopButton);
    speed->addWidget(m_speedSlider);
    speed->addWidget(m_speedLabel);
    column->addLayout(navigation);
    column->addLayout(trim);
    column->addLayout(speed);
}

// Rebuilds the table and selects the entry indexOf gives for fps. Signals are blocked because
// setValue on a held handle would emit sliderMoved, which would go out as playbackSpeed.
void QPlaybackBar::setSpeedTable(int fps, int mode, int multiplier)
{
    m_mode = mode;
    m_table.build(fps, mode, multiplier);
    // An empty table collapses the range to the single index 0 ("N/A").
    const QSignalBlocker block(m_speedSlider);
    m_speedSlider->setRange(0, std::max(m_table.count - 1, 0));
    const int index = m_table.indexOf(float(fps));
    m_speedSlider->setValue(index);
    updateLabel(index);
}

// Selects without emitting. With a maximum of 19, a request for 25 shows the caption of entry 19.
void QPlaybackBar::setSpeedIndex(int index)
{
    const QSignalBlocker block(m_speedSlider);
    m_speedSlider->setValue(index);
    // The slider clamps; the label follows what it actually selected.
    updateLabel(m_speedSlider->value());
}

// An index without an entry yields 10, unlike speedEntry, which falls back to 1.
float QPlaybackBar::speedAt(int index) const
{
    const PlaybackSpeedEntry* e = m_table.entry(index);
    return e ? e->speed : 10.0f;
}

// All four outputs are written even when the index has no entry; each is then 1.
void QPlaybackBar::speedEntry(int index, float& speed, int& step, int& hold1, int& hold2) const
{
    const PlaybackSpeedEntry* e = m_table.entry(index);
    const PlaybackSpeedEntry none{1.0f, 1, 1, 1};
    const PlaybackSpeedEntry& r = e ? *e : none;
    speed = r.speed;
    step = r.step;
    hold1 = r.hold1;
    hold2 = r.hold2;
}

int QPlaybackBar::speedMaximum() const
{
    return m_speedSlider->maximum();
}

// One less than the number of entries; an empty table and a single entry both give 0.
int QPlaybackBar::speedSteps() const
{
    return m_speedSlider->maximum() - m_speedSlider->minimum();
}

int QPlaybackBar::speedIndex() const
{
    return m_speedSlider->value();
}

QString QPlaybackBar::speedText() const
{
    return m_speedLabel->text();
}

void QPlaybackBar::setButtonsEnabled(bool enabled)
{
    for (QPushButton* b : m_buttons)
        b->setEnabled(enabled);
    m_loopButton->setEnabled(enabled);
    m_speedSlider->setEnabled(enabled);
}

// A click toggles a checkable button by itself, so this call is what brings both in line with the
// real direction. setChecked does not emit clicked, so no playbackEvent follows.
void QPlaybackBar::setPlaybackDirection(int direction)
{
    m_buttons[Rewind]->setChecked(direction == 1);
    m_buttons[FastForward]->setChecked(direction == 2);
}

// The sender's position in the array is its code: Fast forward sits at 4. A plain call with no
// sender matches no button and emits nothing.
void QPlaybackBar::OnPlaybackClicked()
{
    const auto it = std::find(std::begin(m_buttons), std::end(m_buttons), sender());
    if (it != std::end(m_buttons)) emit playbackEvent(int(it - std::begin(m_buttons)));
}

// Qt emits actionTriggered before it updates the value, so value() is still the old one and the
// result is worked out here. From 95 with a maximum of 99, a page step gives 99, not 105.
void QPlaybackBar::OnSpeedActionTriggered(int action)
{
    const int value = m_speedSlider->value();
    const int lo = m_speedSlider->minimum();
    const int hi = m_speedSlider->maximum();
    int index;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        index = std::min(value + 1, hi);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        index = std::max(value - 1, lo);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        index = std::min(value + 10, hi);
        break;
    case QAbstractSlider::SliderPageStepSub:
        index = std::max(value - 10, lo);
        break;
    case QAbstractSlider::SliderToMinimum:
        index = lo;
        break;
    case QAbstractSlider::SliderToMaximum:
        index = hi;
        break;
    case QAbstractSlider::SliderMove:
        // The wheel moves the handle with no press: a speed chosen as a step
        // is. Drags arrive through sliderMoved.
        if (m_speedSlider->isSliderDown() || m_speedSlider->sliderPosition() == value)
            return;
        index = m_speedSlider->sliderPosition();
        break;
    default:
        return;
    }
    updateLabel(index);
    emit playbackSpeed(index);
}

QString QPlaybackBar::speedCaption(const PlaybackSpeedTable& table, int index)
{
    const PlaybackSpeedEntry* e = table.entry(index);
    if (!e) return tr("N/A");
    // Six significant digits without trailing zeros: 25 reads "25 fps" and 23.976 reads "23.976
    // fps".
    return tr("%1 fps").arg(double(e->speed), 0, 'g', 6);
}

void QPlaybackBar::updateLabel(int index)
{
    m_speedLabel->setText(speedCaption(m_table, index));
}
