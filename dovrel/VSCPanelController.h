#pragma once

// What the panel's events do to Dovrel's playback, marks, saving, trigger
// and camera choice, and the lamps and display that answer them. The main
// window owns one, forwards its OnVSC… slots here and implements
// VSCPanelTarget.

#include <QObject>
#include <QString>
#include <QStringList>

class VSCInterface;

class VSCPanelTarget
{
public:
    virtual ~VSCPanelTarget();

    virtual int connectedCount() const = 0;
    // Recording in memory (state 1), or state 11 while a camera-side
    // playback runs.
    virtual bool playbackPossible() const = 0;
    virtual int acquisitionState() const = 0;
    virtual bool camerasArmed() const = 0;
    virtual bool playbackRunning() const = 0;
    virtual bool playbackForward() const = 0;

    virtual int speedCount() const = 0;
    virtual int speedIndex() const = 0;
    // The speed entry alone, without starting anything.
    virtual void setSpeedIndex(int index) = 0;
    // OnPlaybackSpeed, with the playback bar showing it.
    virtual void playbackSpeed(int index) = 0;

    virtual int currentFrame() const = 0;
    virtual void setCurrentFrame(int frame) = 0;
    virtual int rangeStart() const = 0;
    virtual int rangeStop() const = 0;
    virtual int sliderMaximum() const = 0;
    // Slider marks and the cameras' SDI playback range.
    virtual void setRange(int start, int stop) = 0;

    virtual void stopPlaybackTimer() = 0;
    virtual void startPlaybackTimer() = 0;
    virtual void stopPlayback() = 0;
    virtual void startPlayback(bool forward) = 0;
    // Slider position synchronised, 110 ms, the current frame shown.
    virtual void seekAndShow() = 0;
    // The bar's play button: 0 released, 1 backward, 2 forward.
    virtual void setPlayButton(int mode) = 0;

    virtual void showControllerPosition() = 0;
    virtual void showControllerMarkers() = 0;

    virtual bool currentCameraHasSdCard() const = 0;
    virtual void saveToSDCard() = 0;
    virtual void saveToComputer() = 0;
    virtual void trigger() = 0;

    virtual int currentCamera() const = 0;
    // Current camera, title, pages and image view size follow.
    virtual void selectCamera(int index) = 0;
    virtual QStringList cameraNames() const = 0; // "%1 (%2)" per connected camera
    virtual QString cameraInfoText() const = 0;
    virtual QString stateLabelText() const = 0;
    virtual QString markerTimeText() const = 0;
    virtual void refreshTitle() = 0;

    virtual void processPendingEvents() = 0;
};

class VSCPanelController : public QObject
{
    Q_OBJECT
public:
    VSCPanelController(VSCInterface* link, VSCPanelTarget* target, QObject* parent = nullptr);

    bool saveEnabled() const { return m_saveEnabled; }
    bool tBarLocked() const { return m_tBarLocked; }

public slots:
    void connectionChanged(int state);
    void buttonCommand(uchar key, uchar state);
    void jogWheelCommand(uchar increment);
    void shuttleRingCommand(uchar position);
    void tBarCommand(uchar position, uchar range);

private:
    void handleKey(int key);
    void presetSpeed(int key);
    void markIn();
    void markOut();
    void goTo(int frame);
    void togglePlayback(bool forward);
    void pause();
    void selectCamera(int camera);
    void stopShown();
    void releasePlay();

    VSCInterface* m_link;
    VSCPanelTarget* m_target;
    bool m_saveEnabled = false;
    bool m_tBarLocked = false;
    bool m_busy = false;
};
