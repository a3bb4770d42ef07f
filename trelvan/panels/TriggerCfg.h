/*
 * Declares a widget that holds the trigger source, motion mode and level as small integers, takes
 * key clicks in its slots and reports the results through signals.
 */
#pragma once

#include <QLabel>
#include <QList>

class QPushButton;
class RulerWidget;

// The trigger-input panel: source, and for the motion trigger its detection
// mode and threshold level.
class TriggerCfg : public QLabel
{
    Q_OBJECT
public:
    // A further source needs a value, a caption and a look at the literal 4, which marks the
    // Motion key throughout the class.
    static constexpr int SourceCount = 5;
    static constexpr int ModeCount = 4;
    static constexpr int LevelCount = 20;
    static const int TriggerSourceValues[SourceCount];
    static const int MotionLevelTable[LevelCount];

    TriggerCfg(int source, bool motionAvailable, int motionMode, int motionLevel,
               QWidget* parent = nullptr);

    void closePanel();
    void motionTriggerSettings(int* mode, int* level) const;
    void showMotionLevel(int value);
    bool isMotionTrigger() const { return m_sourceIndex == 4; }
    static QString triggerSourceName(int value);
    // Index of the first level not below value; the last one above the table.
    static int levelIndex(int value);

    int sourceIndex() const { return m_sourceIndex; }
    int motionMode() const { return m_motionMode; }
    int levelIndexValue() const { return m_levelIndex; }
    // value() gives null for an index outside the list.
    QPushButton* sourceButton(int index) const { return m_sourceButtons.value(index); }
    QPushButton* modeButton(int index) const { return m_modeButtons.value(index); }
    QPushButton* levelMinusButton() const { return m_levelMinus; }
    QPushButton* levelPlusButton() const { return m_levelPlus; }
    QPushButton* resetButton() const { return m_reset; }
    QPushButton* applyButton() const { return m_apply; }
    RulerWidget* ruler() const { return m_ruler; }

signals:
    void triggerSelect(int value);
    // Carries the level from MotionLevelTable, not its index.
    void triggerMTApply(int mode, int level);
    void triggerMTUpdate();
    void triggerRestore();
    void triggerMTReset();
    void triggerMTCenter();

public slots:
    void OnTrigger();
    void OnMTMode();
    void OnMTApply();
    void OnReferenceMinus();
    void OnReferencePlus();

private:
    void showMotionControls(bool on);

    // Key index; TriggerSourceValues turns it into the value that is sent.
    int m_sourceIndex = 0;
    // 0 means no mode is picked; the mode keys set 1 to 4, one more than their index.
    int m_motionMode = 0;
    // Stays within 0 to LevelCount - 1, which the unchecked table lookups rely on.
    int m_levelIndex = 0;
    QList<QPushButton*> m_sourceButtons;
    QList<QPushButton*> m_modeButtons;
    QPushButton* m_levelMinus = nullptr;
    QPushButton* m_levelPlus = nullptr;
    QLabel* m_levelLabel = nullptr;
    RulerWidget* m_ruler = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_apply = nullptr;
};
