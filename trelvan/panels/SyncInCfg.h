/*
 * Declares a Qt panel that keeps its own SyncInParams by value and reaches its mode buttons and
 * their integer values through two lists. Its signals carry a mode with an invert flag, a detect
 * request with the same flag, and a restore index.
 */
#pragma once

#include <QLabel>
#include <QList>

#include <cstdint>

class QPushButton;

// What the main window hands the sync-in panel.
struct SyncInParams
{
    int32_t cameraCount = 1;
    int32_t syncMode = 0;
    int32_t invertSyncOut = 0;
    int32_t modelCode = 0;
    int32_t gpsIrigSupport = 0;
    int32_t ppsSupport = 0;
    int32_t ptpSupport = 0;
};

// The sync-in panel: internal, external and two-camera modes, the time
// sources the cameras offer, and for a pair the master's sync-out.
class SyncInCfg : public QLabel
{
    Q_OBJECT
public:
    static constexpr int MaxModeButtons = 8;

    SyncInCfg(SyncInParams* params, QWidget* parent = nullptr);

    void closePanel();
    void setSyncInMode(int mode);
    static QString syncInName(int value);
    static QString dualSyncInName(int value);

    int modeButtonCount() const { return m_modeButtons.size(); }
    // Gives null for an index outside the list, so a caller can probe without checking
    // modeButtonCount() first.
    QPushButton* modeButton(int index) const { return m_modeButtons.value(index); }
    // Gives -1 for an index outside the list; a plain value() would give 0, which could be taken
    // for a real mode.
    int modeValue(int index) const { return m_modeValues.value(index, -1); }
    QPushButton* invertButton() const { return m_invert; }
    QPushButton* detectButton() const { return m_detect; }
    const SyncInParams& params() const { return m_params; }

signals:
    void syncInSelect(int mode, int invert);
    void syncInDetect(int invert);
    void syncInRestore(int index);

public slots:
    void OnSycnIn();
    void OnInvertMasterSyncOut();
    void OnMasterDetect();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addModeButton(const QString& caption, int value);
    void checkModeButtons();
    void refreshInvertCaption(bool on);

    SyncInParams m_params;
    // Read with the same index as m_modeValues, so entries must be added and removed in step.
    QList<QPushButton*> m_modeButtons;
    QList<int> m_modeValues;
    QPushButton* m_invert = nullptr;
    QPushButton* m_detect = nullptr;
};
