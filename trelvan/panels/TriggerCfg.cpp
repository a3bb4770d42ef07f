/*
 * Builds the trigger panel's keys and ruler in one pass and keeps the chosen source, motion mode
 * and level as integers in three members. Clicks land in the On... slots, which find the key or
 * step the level, update the member and the display, and then emit a signal. A source key sends
 * its trigger value at once, and Apply sends mode and level together. Mode and level changes send
 * triggerMTUpdate without arguments, so a receiver reads the values back with
 * motionTriggerSettings().
 */
#include "TriggerCfg.h"

#include "PanelKit.h"
#include "PanelStyle.h"
#include "QPushButtonNF.h"
#include "RulerWidget.h"

#include <QPushButton>

#include <algorithm>

// Entry i belongs to source key i, so the order must match the captions in the constructor. The
// numbers have a gap: key 3 sends 5 and key 4 sends 6.
const int TriggerCfg::TriggerSourceValues[SourceCount] = {0, 1, 2, 5, 6};
// Must stay in ascending order, because levelIndex() stops at the first entry that is large
// enough.
const int TriggerCfg::MotionLevelTable[LevelCount] = {
    10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100, 150, 200, 250, 300, 350, 400};

int TriggerCfg::levelIndex(int value)
{
    // A value of 55 has no entry and moves up to 60, index 9. Zero and negative values give index
    // 0, and 1000 runs off the end and gives 19.
    for (int i = 0; i < LevelCount; ++i)
        if (MotionLevelTable[i] >= value) return i;
    return LevelCount - 1;
}

QString TriggerCfg::triggerSourceName(int value)
{
    // Takes a trigger value, not a key index. Both 2 and any value without a case come out as
    // Switch-C, the fallback the constructor uses too.
    switch (value) {
    case 0:
        return tr("Rising-edge");
    case 1:
        return tr("Falling-edge");
    case 5:
        return tr("Disabled");
    case 6:
        return tr("Motion");
    default:
        return tr("Switch-C");
    }
}

TriggerCfg::TriggerCfg(int source, bool motionAvailable, int motionMode, int motionLevel,
                       QWidget* parent)
    : QLabel(parent)
{
    m_motionMode = motionMode;
    m_levelIndex = levelIndex(motionLevel);
    // An active motion mode outranks the source value, so source 0 with mode 2 opens on the Motion
    // key.
    if (motionMode >= 1)
        m_sourceIndex = 4;
    else if (source >= 0 && source <= 2)
        m_sourceIndex = source;
    else if (source == 5)
        m_sourceIndex = 3;
    else if (source == 6)
        m_sourceIndex = 4;
    else
        m_sourceIndex = 2;

    const QSize b = PanelStyle::size(26);
    const QSize v = PanelStyle::size(27);
    const QSize r = PanelStyle::size(24);
    const int m = PanelStyle::margin();
    const int full = 2 * b.width() + v.width();
    // Two half-width keys and the gap between them fill a full-width one: with b.width() 60,
    // v.width() 80 and m 4, full is 200 and half is 98, since 98 + 4 + 98 = 200.
    const int half = (2 * b.width() - m + v.width()) / 2;
    resize(v.width() + 2 * (b.width() + m), 9 * b.height() + r.height() + 11 * m);
    setStyleSheet(QLatin1String(PanelStyle::kPanel));
    const QString buttonStyle = PanelKit::buttonStyle() + QLatin1String(PanelStyle::kChecked);

    int y = m;
    // Two columns; a new row after each right-hand button.
    auto placeInColumns = [&](QPushButton* button, int i) {
        // y is shared with the rest of the constructor and moves on at odd i, so a group needs an
        // even number of keys or the next row would cover its last one.
        button->setGeometry(i % 2 == 0 ? m : half + 2 * m, y, half, b.height());
        if (i % 2 == 1) y += b.height() + m;
    };

    const char* sources[SourceCount] = {QT_TR_NOOP("Rising-edge"), QT_TR_NOOP("Falling-edge"),
                                        QT_TR_NOOP("Switch-C"), QT_TR_NOOP("Disabled"),
                                        QT_TR_NOOP("Motion")};
    for (int i = 0; i < SourceCount; ++i) {
        auto* button = new QPushButtonNF(tr(sources[i]), this);
        button->setCheckable(true);
        button->setStyleSheet(buttonStyle);
        if (i < 4) {
            placeInColumns(button, i);
        } else {
            button->setGeometry(m, y, full, b.height());
            button->setEnabled(motionAvailable);
            y += b.height() + m;
        }
        // setChecked() does not raise clicked(), so building the panel emits no triggerSelect.
        button->setChecked(i == m_sourceIndex);
        connect(button, &QPushButton::clicked, this, &TriggerCfg::OnTrigger);
        m_sourceButtons << button;
    }

    const char* modes[ModeCount] = {QT_TR_NOOP("Average\nchange"), QT_TR_NOOP("Average\nincrease"),
                                    QT_TR_NOOP("Average\ndecrease"),
                                    QT_TR_NOOP("Motion\ndetection")};
    for (int i = 0; i < ModeCount; ++i) {
        auto* button = new QPushButton(tr(modes[i]), this);
        button->setCheckable(true);
        button->setStyleSheet(buttonStyle);
        placeInColumns(button, i);
        // Modes count from 1 and keys from 0: mode 3 checks key 2, and mode 0 leaves all four
        // unchecked.
        button->setChecked(m_motionMode >= 1 && i == m_motionMode - 1);
        connect(button, &QPushButton::clicked, this, &TriggerCfg::OnMTMode);
        m_modeButtons << button;
    }

    m_levelMinus = new QPushButtonNF(QStringLiteral("\u2013"), this);
    m_levelMinus->setGeometry(m, y, b.width(), b.height());
    m_levelLabel = new QLabel(tr("Level"), this);
    m_levelLabel->setAlignment(Qt::AlignCenter);
    m_levelLabel->setGeometry(m + b.width(), y, v.width(), b.height());
    m_levelPlus = new QPushButtonNF(QStringLiteral("+"), this);
    m_levelPlus->setGeometry(m + b.width() + v.width(), y, b.width(), b.height());
    for (QPushButton* key : {m_levelMinus, m_levelPlus}) {
        // A held key repeats clicked(), so one press can walk through several levels.
        key->setAutoRepeat(true);
        key->setStyleSheet(PanelKit::buttonStyle());
    }
    connect(m_levelMinus, &QPushButton::clicked, this, &TriggerCfg::OnReferenceMinus);
    connect(m_levelPlus, &QPushButton::clicked, this, &TriggerCfg::OnReferencePlus);
    y += b.height() + m;

    m_ruler = new RulerWidget(this);
    m_ruler->setGeometry(m, y, full, r.height());
    m_ruler->setColors(QColor(96, 96, 92), QColor(0xFF, 0xAA, 0x34), QColor(0xBA, 0xE3, 0xFE));
    m_ruler->setLabels(
        {tr("Min"), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), tr("Max")});
    // The ruler runs over table indices, not levels, so each level takes one step although the
    // levels are unevenly spaced.
    m_ruler->setRange(0, LevelCount - 1);
    m_ruler->setValue(m_levelIndex);
    y += r.height() + m;

    m_reset = new QPushButtonNF(tr("Reset"), this);
    m_reset->setGeometry(m, y, full, b.height());
    m_reset->setStyleSheet(PanelKit::buttonStyle());
    // The region goes back to the whole picture: re-aligning the one on it
    // would leave a region the user cannot get rid of.
    connect(m_reset, &QPushButton::clicked, this, &TriggerCfg::triggerMTReset);
    y += b.height() + m;
    m_apply = new QPushButtonNF(tr("Apply"), this);
    m_apply->setGeometry(m, y, full, b.height());
    m_apply->setStyleSheet(PanelKit::buttonStyle());
    connect(m_apply, &QPushButton::clicked, this, &TriggerCfg::OnMTApply);

    // Comes last because it touches the widgets created above. Hiding them does not change the
    // panel's size.
    showMotionControls(m_sourceIndex == 4);
}

void TriggerCfg::showMotionControls(bool on)
{
    for (QPushButton* button : qAsConst(m_modeButtons))
        button->setVisible(on);
    for (QWidget* w : {static_cast<QWidget*>(m_levelMinus), static_cast<QWidget*>(m_levelLabel),
                       static_cast<QWidget*>(m_levelPlus), static_cast<QWidget*>(m_ruler),
                       static_cast<QWidget*>(m_reset), static_cast<QWidget*>(m_apply)})
        w->setVisible(on);
}

void TriggerCfg::closePanel()
{
    hide();
    emit triggerRestore();
}

void TriggerCfg::motionTriggerSettings(int* mode, int* level) const
{
    // Either pointer may be null when the caller wants one value alone.
    if (mode) *mode = m_motionMode;
    if (level) *level = MotionLevelTable[m_levelIndex];
}

void TriggerCfg::showMotionLevel(int value)
{
    // The measured value goes onto the ruler's index scale: 120 moves up to level 150, index 14.
    m_ruler->setMeasuredValue(levelIndex(value));
}

void TriggerCfg::OnTrigger()
{
    // Called without a signal, sender() is null, which is not in the list, so nothing changes.
    const int index = m_sourceButtons.indexOf(qobject_cast<QPushButton*>(sender()));
    if (index < 0) return;
    m_sourceIndex = index;
    // The click has already toggled the key, so pressing the chosen one would clear it. Setting
    // all of them again leaves exactly one checked.
    for (int i = 0; i < m_sourceButtons.size(); ++i)
        m_sourceButtons[i]->setChecked(i == index);
    showMotionControls(index == 4);
    // Set before triggerSelect goes out, so a slot that asks motionTriggerSettings() gets mode 1
    // and not 0. A mode picked earlier survives a change to another source and back.
    if (index == 4 && m_motionMode == 0) {
        m_motionMode = 1;
        for (int i = 0; i < m_modeButtons.size(); ++i)
            m_modeButtons[i]->setChecked(i == 0);
    }
    emit triggerSelect(TriggerSourceValues[index]);
}

void TriggerCfg::OnMTMode()
{
    const int index = m_modeButtons.indexOf(qobject_cast<QPushButton*>(sender()));
    if (index < 0) return;
    for (int i = 0; i < m_modeButtons.size(); ++i)
        m_modeButtons[i]->setChecked(i == index);
    m_motionMode = index + 1;
    emit triggerMTUpdate();
}

void TriggerCfg::OnMTApply()
{
    emit triggerMTApply(m_motionMode, MotionLevelTable[m_levelIndex]);
}

void TriggerCfg::OnReferenceMinus()
{
    if (m_levelIndex <= 0) return;
    m_ruler->setValue(--m_levelIndex);
    emit triggerMTUpdate();
}

void TriggerCfg::OnReferencePlus()
{
    // Returning at the end of the table also skips the signal, so a held key stops emitting there.
    // From index 13, one step goes from 100 to 150.
    if (m_levelIndex >= LevelCount - 1) return;
    m_ruler->setValue(++m_levelIndex);
    emit triggerMTUpdate();
}
