#pragma once

// The viewer's camera manager: raw recordings (0x10000) and storage cards
// (0x20000) as the SDK presents them, one recording open at a time (two
// camera objects for a two-camera recording), composed for the 3D view and
// read for display and conversion.

#include "CamDevice.h"
#include "CameraDescriptor.h"
#include "StereoComposer.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <vector>

class LutSet;

// Which camera of a composed pair shows at (x, y) of the composed image:
// 0 camera A, 1 camera B; the point is made relative to that camera.
int stereoCameraAtPoint(const StereoComposer& composer, int& x, int& y);

class SarnikCameraMgr : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxCameras = 32;
    // The first table asked for; a folder with more recordings gets a table
    // of the size the SDK reports.
    static constexpr int kFirstTable = 256;
    static constexpr uint32_t kRawRecordings = 0x10000;
    static constexpr uint32_t kCards = 0x20000;
    static constexpr uint32_t kSecondCamera = 0x1000000;

    explicit SarnikCameraMgr(QObject* parent = nullptr);
    ~SarnikCameraMgr() override;
    Q_DISABLE_COPY(SarnikCameraMgr)

    // The descriptors the viewer keeps, in the SDK's order, all the SDK
    // reports; their number.
    int enumerateCameras(uint32_t interfaceFlags);
    // The keep-or-drop test on one descriptor: the filter every program
    // shares (cameramodels::isSupported).
    static bool acceptsDescriptor(const CameraDescriptor& d);

    // 0, the SDK's status, or 1 when the folder holds no recording of that name.
    int openByName(const QString& folder, const QString& name);
    int openCamera(int descriptorIndex);
    int openCameras(const int* indices, int count);
    int openStereoRecording(int descriptorIndex);
    void closeCameras();

    void prepareRecordings(const QString& folder);
    void prepareCards();
    void setLut(int slot, int cameraIndex = -1);

    int readFrame(uint32_t frame);
    int readPlaybackFrame(uint32_t playbackIndex);
    int readFrame8(uint32_t frame, void* out, int sourceDepth, int targetDepth, uint32_t count);
    void convertToDisplay(bool rasterView);
    const uint8_t* rawBuffer();
    uint8_t* displayBuffer();
    void displaySize(uint32_t& width, uint32_t& height);
    CamDevice* cameraAtPoint(QPoint& point);

    void setMonoOutput(bool on);
    void setParameterAll(uint32_t id, uint32_t value);
    void setPixelGainAll(int mode);
    void refreshSettings();
    // The SDK's mark (parameter 2060) that an open recording's settings were
    // changed; marked settings are written into the recording when it closes.
    bool anySettingsChanged();
    // What the open recordings' settings are now counts as their own (their
    // files as read, and what setting them up for display changed).
    void discardSettingsChanges();
    // Before marked changes are written back: only what the user changed
    // since the last discard is kept of what differs from the files.
    void keepOnlyUserChanges();
    void removeDescriptor(int index);

    CamDevice* camera(int index = -1) const;
    LutSet* lutSet(int index = -1) const;
    int cameraCount() const { return count; }
    int descriptorCount() const { return int(descriptors.size()); }
    const CameraDescriptor* descriptor(int index) const;
    // Every descriptor as one table (those that convert a whole list hand it
    // on); null when there is none.
    CameraDescriptor* allDescriptors();
    int selection() const { return selected; }
    void setSelection(int selection);
    int composerMode() const { return composer.mode(); }
    void setComposerMode(int mode) { composer.setMode(mode); }
    bool halfResolution() const { return composer.halfResolution(); }
    void setHalfResolution(bool on) { composer.setHalfResolution(on); }
    StereoComposer& stereoComposer() { return composer; }

    // The ViewMode a two-camera recording's rawfile.xml carries.
    static bool readViewMode(const QString& folder, int& mode);
    // A recording's folder from its name (a path below folder, "." for the
    // folder itself): empty unless the name is relative and has no "..".
    static QString recordingFolder(const QString& folder, const QByteArray& name);
    // The folder to look in and the recording's name there for a path given
    // on the command line; an empty name when the path names no recording.
    static void splitRecordingPath(QString path, QString& folder, QString& name);

signals:
    void preTrigStatus(int status);

private:
    // Both cameras composed: selection 2 with a pair open.
    bool composing() const { return selected == 2 && count >= 2; }
    int openOne(const CameraDescriptor& descriptor);
    void prepareLut(int index);
    void sizeComposer();
    StereoFrame frameOf(CamDevice& cam);
    bool compose();

    StereoComposer composer;
    CamDevice* cameras[kMaxCameras] = {};
    LutSet* luts[kMaxCameras] = {};
    // Each open camera's settings as its recording held them, and as they
    // stood at the last discard.
    SettingsBlock opened[kMaxCameras];
    SettingsBlock unchanged[kMaxCameras];
    int count = 0;
    int selected = 0;
    // The interfaces of the last enumeration: what the descriptors are.
    uint32_t listedInterfaces = 0;
    std::vector<CameraDescriptor> descriptors;
};
