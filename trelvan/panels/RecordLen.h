/*
 * Declares the panel that edits how long a camera records, and the plain record it shares with its
 * owner. The owner fills a RecordLenParams, the constructor copies it, the widgets change that
 * copy, and recordLenRestore passes its address when the panel closes. recordLen reports length
 * and pre-trigger earlier, as they are edited. Which child widgets exist depends on the flags in
 * the record, so several of the accessors can return null.
 */
#pragma once

#include <QLabel>
#include <QList>

#include <cstdint>
#include <functional>

class QLineEdit;
class QPushButton;
class QSlider;

// The record the main window fills for the record-length panel and gets back
// from it when the panel closes.
struct RecordLenParams
{
    uint8_t brocSupported = 0;
    uint8_t hasSsd = 0;
    uint8_t hostBufferCamera = 0;
    uint8_t multipleSegments = 0;
    uint8_t directSsd = 0;
    int32_t frames = 0;
    int32_t preTrigger = 0;
    // 0 takes its length limit from memoryFrames, 1 from ssdFrames and 2 from ssdMaxFrames;
    // directSsd selects ssdMaxFrames whatever stands here.
    int32_t recordTarget = 0;
    int32_t brocOn = 0;
    int32_t brocLength = 0;
    int32_t fps = 0;
    int32_t minFrames = 0;
    int32_t memoryFrames = 0;
    int32_t ssdFrames = 0;
    int32_t ssdMaxFrames = 0;
    int32_t bufferGB = 0;
    int32_t ssdBufferFrames = 0;
    int32_t ssdFps = 0;
    int32_t frameSize = 0;
    // The index of the chosen mode button on a host-buffer camera: with 0 the length is frames,
    // otherwise it comes from streamLengthPos.
    int32_t streamMode = 0;
    int32_t streamPreTriggerLimit = 0;
    // A slider position from 0 to 374, not a time. positionToSeconds() converts it, and 0 is shown
    // as Free.
    int32_t streamLengthPos = 0;
    // The first volumeCount entries of volumeRoots are in use; the panel packs them without gaps
    // and zeroes the rest.
    int32_t volumeCount = 0;
    char streamFolder[256] = {};
    char volumeRoots[4][128] = {};
    int32_t ssdAutoBackup = 0;
    int32_t ssdRestart = 0;
    int32_t ssdSegments = 1;
};

// The record-length panel: length, pre-trigger, BROC and SSD backup for
// cameras with their own memory; host memory or stream to disk for cameras
// that record into the computer.
class RecordLen : public QLabel
{
    Q_OBJECT
public:
    // The last position stands for (374 - 254) * 5 + 300 = 900 seconds.
    static constexpr int MaxStreamPosition = 374;

    RecordLen(RecordLenParams* params, QWidget* parent = nullptr);

    void closePanel();
    void updateFrameRate(int fps, int memoryFrames, int ssdFrames, int ssdMaxFrames, int ssdFps);

    static double positionToSeconds(int p);
    static int positionToFrames(int p, int fps);
    static QString durationText(int p);

    int maxRecordLength() const;
    int maxPreTrigger() const;

    const RecordLenParams& params() const { return m_params; }

    // Where the volume buttons come from: the application's usable volumes,
    // unless a test gives its own root paths. An empty function restores it.
    using VolumeSource = std::function<QStringList()>;
    // Set it before constructing a panel: the source is asked once, while the volume buttons are
    // built, and is shared by all panels.
    static void setVolumeSource(VolumeSource source);

    // Children by role, for the main window's placement and for tests.
    QPushButton* modeButton(int index) const { return m_modeButtons.value(index); }
    QPushButton* maximumButton() const { return m_maximumButton; }
    QPushButton* fullPreTriggerButton() const { return m_fullPreTriggerButton; }
    QPushButton* lengthMinusButton() const { return m_lengthMinus; }
    QPushButton* lengthPlusButton() const { return m_lengthPlus; }
    QPushButton* preTriggerMinusButton() const { return m_preMinus; }
    QPushButton* preTriggerPlusButton() const { return m_prePlus; }
    QPushButton* brocButton() const { return m_brocButton; }
    QPushButton* brocMinusButton() const { return m_brocMinus; }
    QPushButton* brocPlusButton() const { return m_brocPlus; }
    QPushButton* autoBackupButton() const { return m_autoBackup; }
    QPushButton* restartButton() const { return m_restart; }
    QPushButton* segmentsMinusButton() const { return m_segMinus; }
    QPushButton* segmentsPlusButton() const { return m_segPlus; }
    QPushButton* volumeButton(int index) const { return m_volumeButtons.value(index); }
    QLabel* maxLengthLabel() const { return m_maxLabel; }
    QLabel* streamReasonLabel() const { return m_streamReason; }
    QLabel* lengthLabel() const { return m_lengthLabel; }
    QLabel* preTriggerLabel() const { return m_preLabel; }
    QLabel* brocLengthLabel() const { return m_brocLabel; }
    QLabel* segmentsLabel() const { return m_segLabel; }
    QSlider* streamSlider() const { return m_slider; }
    QLineEdit* folderEdit() const { return m_folderEdit; }

signals:
    void recordLenRestore(void* params);
    void recordLen(int frames, int preTrigger);

public slots:
    void OnBrc();
    void OnSaveToDisk();
    // Expects the button at index to have its new checked state already, as it has when clicked is
    // emitted.
    void CheckUncheckVolume(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QPushButton* makeButton(const QString& text, bool checkable);
    QLabel* makeValueLabel();
    void refresh(bool emitChange);
    void refreshLabels(bool emitChange);
    void refreshBufferLabels(bool emitChange);
    void updateStreamAvailability();
    void refreshSsdBackup();
    void lengthMinus();
    void lengthPlus();
    void sliderAction(int action);
    void selectStreamMode(int index);
    void updateStreamVisibility();
    void collectVolumes();
    void showBrocRow(bool on);
    void showSsdRows(bool on);
    void lowerPreTrigger();
    QString framesText(int frames) const;

    RecordLenParams m_params;
    QList<QPushButton*> m_modeButtons;
    QLabel* m_maxLabel = nullptr;
    QLabel* m_streamReason = nullptr;
    QSlider* m_slider = nullptr;
    QPushButton* m_maximumButton = nullptr;
    QPushButton* m_fullPreTriggerButton = nullptr;
    QPushButton* m_lengthMinus = nullptr;
    QPushButton* m_lengthPlus = nullptr;
    QLabel* m_lengthLabel = nullptr;
    QPushButton* m_preMinus = nullptr;
    QPushButton* m_prePlus = nullptr;
    QLabel* m_preLabel = nullptr;
    // The four BROC pointers stay null unless brocSupported is set and the camera is not a
    // host-buffer one.
    QPushButton* m_brocButton = nullptr;
    QPushButton* m_brocMinus = nullptr;
    QPushButton* m_brocPlus = nullptr;
    QLabel* m_brocLabel = nullptr;
    QLabel* m_folderLabel = nullptr;
    QLineEdit* m_folderEdit = nullptr;
    QLabel* m_volumesLabel = nullptr;
    QList<QPushButton*> m_volumeButtons;
    // Full paths in step with m_volumeButtons: entry i belongs to button i, whose caption may be
    // shortened and must not be read back as a path.
    QStringList m_volumeRoots;
    // These five are created together when multipleSegments is set, so refreshSsdBackup() tests
    // just this one for all of them.
    QPushButton* m_autoBackup = nullptr;
    QPushButton* m_restart = nullptr;
    QPushButton* m_segMinus = nullptr;
    QPushButton* m_segPlus = nullptr;
    QLabel* m_segLabel = nullptr;
};
