#pragma once

// The per-camera object: identity, typed parameters, capabilities, buffers,
// recordings in the two memory banks, frame files and storage commands, over
// the camera's SDK handle. Created and deleted by the camera manager.

#include "CamHandle.h"
#include "CameraModels.h"
#include "CameraDescriptor.h"
#include "ImageMeasure.h"
#include "MotionReference.h"
#include "RecordedSegment.h"
#include "WhiteBalanceCalibration.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CompressedFrameDecoder;

class LutSet;
class QFile;

class CamDevice : public CamHandle
{
public:
    static constexpr int kMaxPresets = 32;
    static constexpr uint32_t kFixedBank0Start = 0x1800000;
    static constexpr uint32_t kStorageReserve = 0x400000;
    static constexpr int kFileReadAttempts = 6;
    static constexpr int kFormatCompressed = 100;

    CamDevice();
    ~CamDevice();
    Q_DISABLE_COPY(CamDevice)

    // ---- opening and identity -------------------------------------------
    int open(const CameraDescriptor& descriptor, uint32_t flags = 0);
    int close();
    bool isOpen() const { return opened != 0; }

    const CameraDescriptor& descriptor() const { return desc; }
    uint32_t modelCode() const { return desc.modelCode; }
    uint32_t serialNumber() const { return desc.serial; }
    uint32_t ipAddress() const { return desc.ipv4; }
    uint32_t interfaceType() const { return desc.interfaceType; }
    // The name up to its NUL into text (capacity bytes, always terminated).
    void cameraName(char* text, int capacity) const;
    QString cameraNameText() const;
    bool isLowLightMode() const { return lowLight != 0; }
    uint32_t currentBank() const { return banks.current; }

    static QString serialNumberText(uint32_t serial);
    QString serialText() const { return serialNumberText(desc.serial); }
    static QString firmwareVersionText(uint32_t modelCode, uint32_t version1, uint32_t version2);
    static QString cameraModelName(uint32_t modelCode, uint32_t subModel, uint32_t optionBits,
                                   bool longForm);
    QString formatModelName(bool longForm) const;
    static QString irigText(const IrigTimeRecord& record);

    // ---- parameters (host copy of the settings block) -------------------
    uint32_t parameter(uint32_t id);
    uint32_t parameterMin(uint32_t id);
    uint32_t parameterMax(uint32_t id);
    uint32_t parameterDefault(uint32_t id);
    uint32_t info(uint32_t item); // first output, 0 when refused
    void roi(uint32_t& x, uint32_t& y, uint32_t& w, uint32_t& h);
    void roiSize(uint32_t& w, uint32_t& h);
    void motionTriggerRoi(uint32_t& x, uint32_t& y, uint32_t& w, uint32_t& h);
    void aeRoi(uint32_t& x, uint32_t& y, uint32_t& w, uint32_t& h);
    void imageSize(uint32_t& w, uint32_t& h, uint32_t* depth = nullptr);

    uint32_t frameRate();
    uint32_t externalFrameRate() const;
    uint32_t maxFrameRate(bool streaming);
    uint32_t ssdStreamFrameRate();
    void setFrameRate(uint32_t fps);
    int setExposure(uint32_t ns, uint32_t maximumNs);
    int shutterAngleTenths() const { return shutterAngle; }
    void setSyncIn(uint32_t mode);
    uint32_t syncInMode() const { return syncIn; }
    bool isExternalSync() const { return syncIn >= 1 && syncIn <= 4; }
    bool isTimeCodeSync() const { return syncIn > 4; }
    uint32_t hdmiMode();
    void setHdmiMode(uint32_t mode);
    bool usesVideoOutput() const { return videoOutputPath != 0; }
    void setHdRoi(uint32_t value);
    void setPixelGain(int index);
    int readPixelGain();
    int displayWindowIndex() const { return displayWindow; }
    // Bits per sample the shown display window needs (8 for the top windows).
    uint32_t windowSampleDepth() const;
    void applyPixelDepth();
    void setImageFormat8();
    void setImageFormatRaw(uint32_t depth = 0);
    void setImageZoom(bool fit, uint32_t viewWidth, uint32_t viewHeight);
    void setLowLightMode(bool on);
    void setDatagramSize(int index);
    void saveFlipRotate();
    void restoreFlipRotate();
    int refreshSettings();
    // The commit's result.
    int loadSettingsBlock(const SettingsBlock& stored);
    // A settings block from a camera layout file (outside input): taken only
    // when saved is of this camera's model and the SDK accepts it as one of
    // its own records and every parameter lies within the limits the camera
    // reports for it; the words of a stored recording are left as the camera
    // has them, then loaded. Another model's block, one the SDK refuses or
    // one with a value out of range changes nothing.
    enum class LayoutBlock { Applied, OtherModel, Refused };
    LayoutBlock loadLayoutSettings(const CameraDescriptor& saved, const SettingsBlock& stored);
    // Puts back a block this camera had (its own record), as after a layout
    // that another camera of the set refused.
    int restoreSettingsBlock(const SettingsBlock& own);

    static int setCameraIp(uint32_t cameraId, uint32_t ipv4, uint32_t mask);
    static int setNetworkAdapter(uint32_t ipv4);
    static int setHostMemory(uint32_t gigabytes);
    int setCameraName(const char* name);

    // ---- capabilities ----------------------------------------------------
    bool isColor() const { return int32_t(desc.color) > 0; }
    bool hasFixedGain() const { return desc.sensorCode < 11 || desc.sensorCode > 13; }
    bool hasSsd() const { return desc.ssdSize() != 0; }
    bool hasBattery() const { return desc.optionBits & (1u << 8); }
    bool supportsBroc() const { return desc.optionBits & (1u << 5); }
    bool supportsSharpening() const { return desc.optionBits & (1u << 4); }
    bool supports1Pps() const { return desc.optionBits & (1u << 12); }
    bool supportsPtp() const { return desc.optionBits & (1u << 15); }
    uint32_t lensCapabilities() { return info(ZQI_LENS); }
    uint32_t maxPixelDepth() { return info(ZQI_SENSOR_DEPTH); }
    int pixelDepthOptionCount() { return maxPixelDepth() == 12 ? 8 : 6; }
    bool hasVideoOutput() { return info(ZQI_VIDEO_OUT) != 0; }
    bool hasVideoPlaybackOutput() { return info(ZQI_VIDEO_PLAYBACK) != 0; }
    bool supportsAutoExposure() { return info(ZQI_AUTO_EXPOSURE) != 0; }
    bool supportsCfaFilter() { return info(ZQI_CFA_FILTER) != 0; }
    bool supportsGpsIrig() { return info(ZQI_TIME_SYNC) != 0; }
    bool supportsMotionTrigger() { return info(ZQI_MOTION_TRIGGER) != 0; }
    bool supportsPaint() { return info(ZQI_PAINT) != 0; }
    bool isFirstUseConfigured();
    bool supportsImageZoom() { return parameterMin(ZQP_IMG_ZOOM) != 100; }
    bool supportsMultipleSegments() const;
    bool supportsLiveUpdate(bool extended) const;
    bool isDetached() const { return linkState == 2; }
    bool isDisconnected() const { return linkState == 1; }
    int recordTarget();
    void batteryStatus(int& state, int& level);
    int defaultBufferGB() const;
    uint32_t ssdWritePercent();
    int brocProgress(int& section, int& sections);

    // ---- resolution presets ---------------------------------------------
    void initResolutionPresets();
    int resolutionPresetCount() const { return presetCount; }
    bool resolutionPreset(int index, uint32_t& w, uint32_t& h, uint32_t& flag) const;
    int hdRoiForPreset(int index) const;
    int presetForHdRoi(int hd) const;
    void hdRoiGeometry(int hd, int& x, int& y, int& w, int& h);
    void adjustRoi(int& x, int& y, int& w, int& h);
    uint32_t maxFrameRateForHdRoi(int w, int h, int hd, bool streaming);

    // ---- segments ----------------------------------------------------------
    int currentSegmentIndex() const { return int(banks.selected[banks.current]); }
    int segmentCount() const { return banks.count(); }
    void selectSegment(int index);
    bool removeSegment(int index);
    bool eraseAllSegments();
    uint64_t segmentStartAddress() const;
    uint32_t segmentFirstFrameIndex();
    uint32_t sectionFirstFrame(int section) const;
    uint64_t sectionAddress(int section) const;
    uint32_t bankFrameCapacity();
    uint32_t freeFrames(bool exact);
    bool isMemoryFull(bool exact);
    void bankMemory(uint64_t& freeBytes, uint64_t& totalBytes, uint32_t bank) const;
    void recordCapacity(uint32_t& memoryFrames, uint32_t& ssdFrames, uint32_t& ssdMaxFrames,
                        uint32_t& ssdFps);
    uint64_t recordingBytes();
    bool segmentInfo(int index, SegmentInfo& info) const { return banks.segmentInfo(index, info); }
    const SegmentBanks& segmentBanks() const { return banks; }

    // ---- recording ---------------------------------------------------------
    int startRecording(uint64_t address, uint32_t frames, uint32_t preTrigger,
                       ZqRecordEndCallback callback, uint32_t mode, CallbackContext* context);
    void stopRecording();
    int startAcquisition();
    int stopAcquisition();
    bool isAcquiring() const { return acquiring != 0; }
    int status(uint32_t& state, uint32_t& progress, uint32_t* extra = nullptr);
    int streamStatus(uint32_t& a, uint32_t& b);
    int waitUntilIdle(int timeoutMs);
    void addRecordedSegment(bool bothBanks, int firstIndex = -1);
    void loadStoredSegments(bool readSettingsFirst, bool eraseStored, bool listMemory);
    void selectStorage(int target);
    int preparePlayback(bool afterRecording);

    uint32_t playbackFrames() const { return frames; }
    uint32_t playbackPreTrigger() const { return preTrigger; }
    uint32_t playbackFirstOffset() const { return firstOffset; }
    uint32_t playbackSectionLength() const { return sectionLength; }
    uint32_t playbackFrameRate() const { return playbackFps; }
    uint32_t playbackSyncInMode() const { return playbackSyncIn; }
    // Moves frame 0 of the prepared recording: the oldest frame's circular
    // index and the trigger frame's playback index.
    void setPlaybackOrigin(uint32_t oldestIndex, uint32_t triggerIndex)
    {
        firstOffset = oldestIndex;
        preTrigger = triggerIndex;
    }
    // Turns the prepared recording's frame order so that playback index
    // `index` becomes index 0, every other frame keeping its place after it.
    void turnPlaybackOrder(uint32_t index);

    // ---- frames and images ---------------------------------------------------
    int readFrame(uint32_t playbackIndex);
    int readFrameAt(uint64_t address, uint32_t frame);
    int grabLiveImage(uint32_t flag = 0);
    int grabImage(uint32_t timeoutMs = 5000);
    void updateFrameStatus();
    void fillImageRequest(ImageRequest& request);
    // The raw frame into the display buffer, in the byte order of the view
    // that shows it (raster: R, G, B; OpenGL: the camera's B, G, R).
    void convertToDisplay(bool rasterView);
    static void toDisplayBytes(uint8_t* display, const void* raw, uint32_t w, uint32_t h,
                               uint32_t depth, int shift);
    void clearDisplayBuffer();

    const uint8_t* rawBuffer() const { return reinterpret_cast<const uint8_t*>(rawFrame.data()); }
    uint64_t rawBufferBytes() const { return uint64_t(rawFrame.size()) * 2; }
    uint8_t* displayBuffer() { return display.data(); }
    uint64_t displayBufferBytes() const { return display.size(); }
    uint64_t bufferPixelCount() const { return pixelCount; }
    uint32_t lastAeExposure() const { return aeExposure; }
    uint32_t externalPeriod() const { return extPeriod; }
    uint32_t externalPulseWidth() const { return extPulseWidth; }
    const IrigTimeRecord& lastIrigTime() const { return irigTime; }

    // ---- measurements on the last image, white balance, look-up table ----------
    // Regions are in ROI pixels; the zoom (ZQP_IMG_ZOOM) maps them onto the
    // delivered image. Luma, colour and motion read the display buffer.
    int averageLuma(int x, int y, int w, int h);
    int currentAELuma();
    void setAERoi(uint32_t x, uint32_t y, uint32_t w, uint32_t h);
    void setMotionTriggerRoi(uint32_t x, uint32_t y, uint32_t w, uint32_t h);
    void alignAERoi(int& x, int& y, int& w, int& h, int imageWidth, int imageHeight);
    void alignMTRoi(int& x, int& y, int& w, int& h, int imageWidth, int imageHeight);
    void captureMotionReference(int x, int y, int w, int h);
    bool testMotionTrigger(int mode, int thresholdPercent, int x, int y, int w, int h,
                           int& percent);
    const MotionReference& motionReference() const { return mtReference; }
    bool averageColor(int x, int y, int size, double out[3]);
    bool whiteBalanceAt(int x, int y, uint32_t gains[3]);
    // record: 1026 words per part, three parts when channels is 3.
    void computeHistogram(int channels, bool yuv, uint32_t* record);
    // record: the requested width and height, then room for 1024 x 1024 x 3.
    void computeWaveform(uint8_t* record);

    bool readWhiteBalanceCalibration();
    void colorTemperatures(uint32_t temps[4], int& count) const;
    void setColorTemperature(int position);
    bool hasWhiteBalanceCalibration() const { return wbCalibration.isValid(); }
    int colorTemperaturePosition() const { return wbCalibration.position(); }
    uint32_t colorTemperatureKelvin() const;
    const WhiteBalanceCalibration& whiteBalanceCalibration() const { return wbCalibration; }

    // Selects table lutIndex (ZQP_LUT); for the user table (1) builds it from
    // the set's curve and loads it; sends the slot's points. The SDK status of
    // the first call that failed, else 0.
    int uploadLut(LutSet& lut, uint32_t lutIndex);

    // ---- frame files and save folders ------------------------------------------
    static void setDataFolder(const QString& folder);
    static QString sharedDataFolder();
    void takeDataFolder() { dataFolder = sharedDataFolder(); }
    void restoreDataFolder();
    bool makeSaveFolder(const QString& group, const QString& name, bool numbered);
    void makeSaveFolderNamed(const QString& group, const QString& name, bool numbered);
    int saveImage(uint32_t playbackIndex, uint32_t number, uint32_t count, int format,
                  int cameraIndex);
    const QString& saveFolderPath() const { return saveFolder; }
    // The image file of a TIF (1), JPG (2) or PNG (3) frame: stem, the number
    // in the range as six digits, the extension. Empty for other formats.
    QString imageFileName(int format, uint32_t number) const;
    // Points this camera at another camera's acquisition folder, so that a
    // pair saved together lands in one folder.
    void setSaveFolder(const QString& folder) { saveFolder = folder; }
    const QString& saveNameText() const { return saveName; }
    bool hasOpenFrameFile() const { return frameFile != nullptr; }
    // Closes a stream file that a range cut short left open.
    bool finishFrameFile() { return closeFrameFile(); }
    // One safe folder component from a camera's or user's name.
    static QString safeFolderComponent(const QString& name);
    // Bytes of one w x h image of that pixel depth as frames are read and
    // streamed: a byte a sample up to 8 bits, a 16-bit word up to 16, three
    // bytes for 8-bit colour and three words beyond.
    static uint64_t sampleBytes(uint32_t w, uint32_t h, uint32_t depth);
    // Whether the frames read now come compressed: a stream model, or a
    // camera with the JPEG option while its compression is on.
    bool readsCompressedFrames();
    // Frames of a raw recording on disk are samples whatever the model that
    // recorded them (raw files are never compressed); the viewer opens its
    // recordings so. Frames from camera memory are as the camera delivers.
    void setReadsRawFile(bool on) { rawFileSource = on; }
    // Whether the frame read last is a length and a coded frame rather than
    // samples. Told by where it came from, never by its bytes: a dark frame
    // of samples may well begin like a length and a start code.
    bool rawHoldsCodedFrame();

    // ---- storage commands, streaming and notifications ------------------------
    int loadFromSsd(ZqProgressCallback callback, void* context);
    void setSsdBackup(uint32_t mode, uint32_t option, uint32_t value);
    void ssdBackupSettings(uint32_t& mode, uint32_t& option, uint32_t& value) const;
    int setupSsdBackup();
    bool deleteSsdSegment(int index);
    void selectSsdPlayback();
    int startOutputPlayback(uint64_t address, uint32_t count, uint32_t first, uint32_t last);
    int stopOutputPlayback();
    bool startStreamToDisk(ZqStreamProgressCallback callback, uint32_t frameCount,
                           const QStringList& folders, const QString& baseFolder,
                           CallbackContext* context);
    int stopStreamToDisk();
    static bool parseCameraNotification(const char* text, int& code, uint32_t& ipv4);
    static void setNotificationsSuppressed(bool suppressed);
    void setLinkState(uint32_t state) { linkState = state; }
    uint32_t linkStateValue() const { return linkState; }

    // ---- Dovrel additions -------------------------------------------------------
    // Gamma and colour matrix kept around look-up-table changes.
    int saveGamma();
    void storedGamma(int& limit, int& gamma) const;
    void setGammaNeutral();
    void restoreGamma();
    void saveColorMatrix();
    void restoreColorMatrix();
    // Limit searches over several cameras: called once per camera, they leave
    // the smallest value in minimum (0 takes the first camera's).
    bool minExposureMax(int& minimum, uint32_t periodNs);
    bool minMaxFrameRate(int& minimum, bool streaming);
    void colorTemperatureRange(int& first, int& last) const;
    int boardTemperature();
    int hasTemperature();
    int hasDeflicker();
    int hasHubSyncInput();
    bool hasSdCard() const;
    bool supportsCompressedImages() const;
    void setupRecording(bool reset, bool erase);
    int restoreMemoryRecording();
    using CamHandle::playBack;
    int playBack(uint32_t mode, uint64_t address, uint32_t count, uint32_t first, uint32_t last);
    int showFrameOnVideo(int index);
    int centerRoi(int& w, int& h);
    int setPlaybackRange(int first, int last);
    int writeRegister(uint32_t reg, uint32_t value);
    int saveToStorage(uint32_t first, uint32_t last, ZqProgressCallback callback, void* context);
    // After a card segment was copied into camera memory: bank 0 becomes
    // current and lists that copy as its one recording. Unlike
    // selectStorage (0) nothing in camera memory is discarded.
    void keepLoadedRecording();
    // Which bank the segment calls work on: 0 camera memory, 1 SSD or SD card.
    void selectBank(uint32_t bank) { banks.current = bank < 1 ? 0 : 1; }

    // ---- Sarnik additions -------------------------------------------------------
    // One frame read and converted into out (count samples) for a file writer.
    int readImageConverted(uint64_t address, uint32_t frame, void* out, int sourceDepth,
                           int targetDepth, uint32_t count);
    // The look-up-table points the recording carries (count at most 6).
    bool readLutPoints(uint32_t* x, uint32_t* y, int count);
    // A card's recordings into bank 1; the first is brought into camera memory.
    void loadCardSegments();
    // A raw recording's settings as changed so far count as its own: the SDK,
    // which writes marked changes back into the recording when it closes,
    // drops the mark.
    void discardSettingsChanges();
    // Closes a recording read only for its picture or its figures: whatever
    // reading it changed in its settings is dropped, never written back.
    void closeUnchanged();
    uint32_t modelClass() const { return desc.cfaPhase; }
    QString modelName() const;
    // The SDK's own name item (not the descriptor's).
    int cameraName(char (&text)[kZqInfoTextBytes]);
    uint64_t recordingTime() const;

protected:
    // The playback index mapped to an address and a frame of the circular
    // recording. forFile takes the section's own address for BROC recordings.
    void mapPlaybackIndex(uint32_t index, bool forFile, uint64_t& address, uint32_t& frame);
    // Buffers for pixels = (binning + 1)^2 x ROI pixels, zero-filled.
    void resizeBuffers(uint64_t pixels);
    // Pixels of the buffers made ahead for a settings block's ROI and binning.
    static uint64_t bufferPixels(uint32_t binning, uint32_t roiWidth, uint32_t roiHeight);
    // Grows the raw buffer so that it holds at least bytes.
    void ensureRawBytes(uint64_t bytes);
    // Raw bytes one frame read may write for the current settings.
    uint64_t requestBytes();
    // The display image as the measurements see it: the delivered size, cut
    // to the rows the buffer holds so that no read leaves it.
    DisplayImage displayImage();
    // freeFrames of the current bank, against the given frame size when empty.
    uint32_t freeFramesIn(uint32_t bank, bool exact, uint32_t emptyFrameSize) const;
    // A stored list of bank 1, as the SDK gave it: sorted, the unlisted last
    // entry dropped, a recording past the bank end shortened and ending it.
    void takeStoredList(SettingsBlock* blocks, uint8_t* sections, uint32_t count);
    void takeMemoryList(const SettingsBlock* blocks, uint32_t count);
    // Up to six attempts, the last result returned.
    int readFrameForFile(uint64_t address, uint32_t frame);
    void appendFileStem(int cameraIndex);
    int writeFrameFile(uint64_t address, uint32_t frame, uint32_t number, uint32_t count,
                       int cameraIndex);
    // The samples histogram and scope measure: the raw frame, or for a
    // compressed frame the decoded picture (made in scratch) at depth 8 or 24.
    const uint8_t* measuredSamples(uint32_t& w, uint32_t& h, uint32_t& depth,
                                   std::vector<uint8_t>& scratch);
    // The compressed frame in the raw buffer (length word, then payload) into file.
    int writeCompressedPayload(QFile& file);
    int saveRawToFile(uint64_t address, uint32_t frame, uint32_t number, uint32_t count,
                      int cameraIndex);
    int readFrameForSave(uint64_t address, uint32_t frame, uint32_t number, int cameraIndex);
    // The frame in the raw buffer into its image file; 0, or 1 when no
    // complete file was written.
    int writeImageFile(int format, uint32_t number);
    // The acquisition folder's path by the suffix rules; empty when every
    // candidate is taken.
    QString uniqueSaveFolder(const QString& group, const QString& name, bool numbered);
    // false when the file could not be completed on disk.
    bool closeFrameFile();
    // Files of a save are written under a hidden name beside the one they
    // are for and take it once whole (replacing a file of that name).
    static QString partialFilePath(const QString& path);
    static bool takeFileName(const QString& partial, const QString& path);

    CameraDescriptor desc;
    std::vector<uint16_t> rawFrame; // last frame as delivered
    std::vector<uint8_t> display;   // 8-bit display image, 4 bytes per pixel of capacity
    std::vector<uint8_t> measureScratch; // a coded frame's samples for histogram and scope
    uint8_t rasterOrder = 0;
    bool rawFileSource = false; // frames read from a raw recording on disk
    uint64_t pixelCount = 0; // 64-bit: 16 x a large ROI does not fit 32 bits
    uint32_t acquiring = 0;
    uint32_t recordingStarted = 0;
    uint32_t opened = 0;
    int32_t displayWindow = -1;
    uint8_t videoOutputPath = 0;
    uint32_t aeExposure = 0;

    // Motion-trigger reference, filled by the measurement functions.
    MotionReference mtReference;

    uint32_t lowLight = 0;
    uint32_t lowLightExposure = 0;
    uint32_t savedExposure = 0;
    uint32_t savedPeriod = 0;

    uint32_t syncIn = 0;
    uint32_t extPeriod = 0;
    uint32_t extPulseWidth = 0;
    uint32_t linkState = 0;   // 0 connected, 1 disconnected, 2 detached
    int32_t shutterAngle = 0; // tenths of a degree

    QString dataFolder;
    QString saveFolder;
    QString saveName;
    std::unique_ptr<QFile> frameFile; // under its hidden name until closed
    QString frameFileTarget;          // the name it takes then
    qint64 frameFileWhole = 0;        // bytes of the whole frames written to it
    std::unique_ptr<CompressedFrameDecoder> frameDecoder; // made on the first compressed frame shown

    uint32_t presetWidth[kMaxPresets] = {};
    uint32_t presetHeight[kMaxPresets] = {};
    uint32_t presetFlag[kMaxPresets] = {};
    int presetCount = 0;

    // White-balance calibration, filled by readWhiteBalanceCalibration.
    WhiteBalanceCalibration wbCalibration;

    IrigTimeRecord irigTime;
    SegmentBanks banks;

    // Playback counters.
    uint32_t frames = 0;
    uint32_t preTrigger = 0;
    uint32_t firstOffset = 0;
    int32_t currentSection = 0;
    uint32_t sectionLength = 0;
    // A recording in sections has a ring start per section; a turn of its
    // order is kept apart, as the playback index its index 0 shows.
    uint32_t sectionTurn = 0;
    uint32_t playbackFps = 0;
    uint32_t playbackSyncIn = 0;

    uint32_t savedFlip = 0;
    uint32_t savedRotation = 0;

    uint32_t ssdBackupMode = 0;
    uint32_t ssdBackupOption = 0;
    uint32_t ssdBackupValue = 1;

    static std::atomic<bool> notificationsSuppressed;

    // ---- Dovrel additions -------------------------------------------------------
    int32_t savedGamma = 0;
    int32_t savedGammaLimit = 0;
    uint32_t savedColorMatrix[9] = {};
};

// ---- Sarnik additions -------------------------------------------------------------
// Raw samples (in the delivered layout of sourceDepth: bytes up to 8 and for
// 17-24 bits, 16-bit words otherwise) into a file writer's depth: 8 and 24
// bits as bytes, 9 and 27 as 16-bit words clipped at 512, other depths as
// 16-bit words clipped at their channel's full scale. gainMode is the
// camera's pixel-gain (display window) mode: 1 and 2 brighten 8-bit output,
// 4 brightens 9-bit output.
void convertSamples(void* out, const void* in, int sourceDepth, int targetDepth, int gainMode,
                    uint32_t count);
