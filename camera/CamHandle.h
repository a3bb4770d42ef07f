#pragma once

// One open camera of the SDK: its handle and its settings block, with one
// method per SDK operation. Every SDK call of the system goes through here.

#include "CameraDescriptor.h"
#include "CameraParameters.h"
#include "SettingsBlock.h"

#include <FenwarpDrv.h>

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <functional>

class CamDevice;
class QByteArray;
class QObject;
class QString;

// Where the SDK delivers a live or grabbed image (32 bytes).
struct ImageRequest
{
    uint64_t buffer = 0;    // 0: address of the caller's buffer
    uint32_t byteCount = 0; // 8: bytes per image x images
    uint32_t images = 1;    // 12: 2 in double-exposure mode
    uint32_t reserved = 0;  // 16
    uint32_t width = 0;     // 20: delivered image, rotation applied
    uint32_t height = 0;    // 24
    uint32_t depth = 0;     // 28: bits per pixel
};
static_assert(sizeof(ImageRequest) == 32 && offsetof(ImageRequest, byteCount) == 8 &&
                  offsetof(ImageRequest, images) == 12 && offsetof(ImageRequest, width) == 20 &&
                  offsetof(ImageRequest, height) == 24 && offsetof(ImageRequest, depth) == 28,
              "image request layout");

// IRIG / GPS time of the latest image (32 bytes).
struct IrigTimeRecord
{
    uint32_t flag = 0;         // 0: non-zero is shown with "*"
    uint32_t year = 0;         // 4: 0 = no time data
    uint32_t dayOfYear = 0;    // 8: 1-based
    uint32_t hours = 0;        // 12
    uint32_t minutes = 0;      // 16
    uint32_t seconds = 0;      // 20
    uint32_t microseconds = 0; // 24
    uint32_t reserved = 0;     // 28
};
static_assert(sizeof(IrigTimeRecord) == 32 && offsetof(IrigTimeRecord, year) == 4 &&
                  offsetof(IrigTimeRecord, microseconds) == 24,
              "time record layout");

// One section of a BROC recording (16 bytes).
struct BrocSection
{
    uint64_t start = 0;      // 0: camera-memory address
    uint32_t firstFrame = 0; // 8: circular index of the section's first frame
    uint32_t reserved = 0;   // 12
};
static_assert(sizeof(BrocSection) == 16 && offsetof(BrocSection, firstFrame) == 8,
              "section layout");
constexpr int kBrocSectionTableBytes = 4096; // 256 sections per recording

// Stream-to-disk request (780 bytes); all zero for a stop.
struct StreamToDiskRequest
{
    static constexpr int kFolderBytes = 64;
    static constexpr int kBaseBytes = 512;
    uint32_t frames = 0;              // 0
    uint32_t one = 1;                 // 4
    uint32_t folderCount = 0;         // 8: at most 4
    char folders[4][kFolderBytes] = {}; // 12
    char basePath[kBaseBytes] = {};   // 268: ends in a separator
};
static_assert(sizeof(StreamToDiskRequest) == 780 && offsetof(StreamToDiskRequest, folders) == 12 &&
                  offsetof(StreamToDiskRequest, basePath) == 268,
              "stream request layout");

// ZqMemoryCommand 11: SSD backup set-up (32 bytes).
struct SsdBackupRecord
{
    uint32_t one = 1;        // 0
    uint32_t option = 0;     // 4
    uint32_t value = 0;      // 8
    uint32_t reserved = 0;   // 12
    uint64_t start = 0;      // 16: selected segment's address
    uint64_t byteCount = 0;  // 24: (frames + 2) x frame size
};
static_assert(sizeof(SsdBackupRecord) == 32 && offsetof(SsdBackupRecord, start) == 16 &&
                  offsetof(SsdBackupRecord, byteCount) == 24,
              "backup record layout");

// ZqMemoryCommand 17: segment play set-up (32 bytes).
struct SegmentPlayRecord
{
    uint64_t bank0Start = 0;  // 0
    uint64_t start = 0;       // 8: selected segment's address
    uint32_t lastFrame = 0;   // 16: frames - 1
    uint32_t reserved20 = 0;  // 20
    uint32_t frameBytes = 0;  // 24
    uint32_t reserved28 = 0;  // 28
};
static_assert(sizeof(SegmentPlayRecord) == 32 && offsetof(SegmentPlayRecord, lastFrame) == 16 &&
                  offsetof(SegmentPlayRecord, frameBytes) == 24,
              "segment play record layout");

// What an SDK callback gets back: whom to tell, and about which camera.
struct CallbackContext
{
    QObject* receiver = nullptr;
    CamDevice* camera = nullptr;
};
static_assert(sizeof(CallbackContext) == 16, "two pointers");

// Our records must match the SDK's byte for byte.
static_assert(sizeof(SettingsBlock) == sizeof(ZqSettings), "settings block");
static_assert(sizeof(CameraDescriptor) == sizeof(ZqDescriptor), "descriptor");
static_assert(sizeof(ImageRequest) == sizeof(ZqImageRequest), "image request");
static_assert(sizeof(IrigTimeRecord) == sizeof(ZqIrigTime), "time record");
static_assert(sizeof(BrocSection) == sizeof(ZqBrocSection), "section");
static_assert(sizeof(StreamToDiskRequest) == sizeof(ZqStreamRequest), "stream request");

// Where a program wants the camera's refusals of parameter writes counted
// (a parameter set or applied, a block written or committed that the camera
// did not take), and, for Dovrel's configuration pages, every parameter set
// held to the camera's range first: set on the handles, it covers the writes
// the camera object makes for its own helpers as well.
struct ParameterWriteGuard
{
    int refused = 0;
    bool holdToRange = true;
    // Told of each refusal on the thread that wrote (may be empty).
    std::function<void()> onRefused;
    // Makes onRefused call report on context's thread once the event that
    // wrote is done, once however many refusals came meanwhile.
    void reportLater(QObject* context, std::function<void()> report);
};

class CamHandle
{
public:
    CamHandle();
    ~CamHandle();
    Q_DISABLE_COPY(CamHandle)

    uint64_t sdkHandle() const { return handle; }
    SettingsBlock& settingsBlock() { return settings; }
    const SettingsBlock& settingsBlock() const { return settings; }

    // Library-wide calls.
    static int initLibrary();
    static int exitLibrary();
    static int enumerate(CameraDescriptor* table, uint32_t& count, uint32_t interfaceMask);
    // The number of descriptors the enumeration filled into a table of
    // `size` entries: more cameras than the table holds fill it (the SDK
    // says so with ZQ_ERR_BUFFER and the number it found, believed only up
    // to the table's size); 0 on any other error.
    static uint32_t enumerateInto(CameraDescriptor* table, uint32_t size, uint32_t interfaceMask);
    static int setLibraryOption(uint32_t cameraId, uint32_t option, uint32_t value1,
                                uint32_t value2);
    // Option 6: the data folder, passed as a whole pointer to its UTF-8 path.
    static int setDataFolderOption(const QString& folder);
    // The SDK-wide trace (no camera).
    static int setLibraryTrace(const QString& path, uint32_t level);

    int open(uint32_t cameraId, uint32_t flags = 0);
    int close();

    // Two numbers of an item (a 64-bit value as low and high half); a text
    // item reports 0 and 0 here and its text through infoText.
    int infoValue(uint32_t item, uint32_t& first, uint32_t& second);
    // Text items (ZQI_CAMERA_NAME): up to 255 bytes and a NUL into text.
    int infoText(uint32_t item, char (&text)[kZqInfoTextBytes]);
    int setInfoValue(uint32_t item, uint32_t low, uint32_t high);
    // Text items: the SDK gets a NUL-terminated copy of at most 127 bytes.
    int setInfoText(uint32_t item, const QByteArray& text);

    int readSettings();
    int writeSettings();
    int commitSettings();
    int getParameterAttribute(uint32_t id, uint32_t selector, uint32_t& value);
    int getParameter(uint32_t id, uint32_t& value);
    // With a write guard that holds writes to the range, the value is first
    // held to the range the camera reports for the id (a range it cannot
    // tell leaves it as it is); a refusal is counted on any guard.
    int setParameter(uint32_t id, uint32_t value);
    void setWriteGuard(ParameterWriteGuard* guard) { writeGuard = guard; }
    int applyParameter(uint32_t id, uint32_t value);
    int loadLut(const uint16_t* table, uint32_t entries);

    int grabRequest(ImageRequest& request, uint32_t timeoutMs);
    int liveRequest(ImageRequest& request, uint32_t flag);
    int setAcquisition(uint32_t on);
    int readTime(IrigTimeRecord& time);
    int setMonoOutput(uint32_t on);

    int startRecording(uint32_t addressLow, uint32_t addressHigh, uint32_t frames,
                       uint32_t preTrigger, ZqRecordEndCallback callback, uint32_t mode,
                       CallbackContext* context);
    int stopRecording(uint32_t& state);
    int trigger();
    int getStatus(uint32_t& busy, uint32_t& mode, uint32_t* a = nullptr, uint32_t* b = nullptr,
                  uint32_t* c = nullptr, uint32_t* d = nullptr);
    int getTriggerPosition(uint32_t& first, uint32_t& second, uint32_t& third, uint32_t& fourth);
    int getBrocSections(BrocSection* table, uint32_t count);
    int readFrame(uint32_t addressLow, uint32_t addressHigh, uint32_t frame, void* buffer);
    int readToVideo(uint32_t addressLow, uint32_t addressHigh, uint32_t frame);
    int playBack(uint32_t mode, uint32_t addressLow, uint32_t addressHigh, uint32_t count,
                 uint32_t first, uint32_t last);
    int saveToFile(const QString& path, uint32_t addressLow, uint32_t addressHigh, uint32_t frame,
                   uint32_t number, uint32_t count);
    int reset();
    int attach();
    int writeRegister(uint32_t reg, uint32_t& value);
    int runCameraJob(uint32_t job, ZqProgressCallback callback, void* context);
    int readDataBlock(uint32_t tag, uint32_t& size, void* buffer);
    int setTrace(const QString& path, uint32_t level);

    int eraseMemorySegments();
    int eraseSsdSegments();
    int readSegmentList(uint32_t bank, SettingsBlock* blocks, void* sections, uint32_t& count);
    int memoryCommand(uint32_t command, uintptr_t argument);
    int loadFromSsd(uint32_t bank0Low, uint32_t bank0High, uint32_t segmentLow,
                    uint32_t segmentHigh, uint32_t flag, uint32_t frames,
                    ZqProgressCallback callback, void* context);
    int saveToSsd(uint64_t segmentStart, uint64_t bank0Start, uint32_t first, uint32_t last,
                  ZqProgressCallback callback, void* context);
    int streamToDisk(uint32_t start, StreamToDiskRequest& request,
                     ZqStreamProgressCallback callback, CallbackContext* context);
    int setNotificationCallback(ZqNotifyCallback callback, CallbackContext* context);

protected:
    // A write's result, counted on the write guard when the camera refused it.
    int noteRefusal(int result);
    // Reads the camera's block into the host copy after a write it refused.
    void resyncSettings();

    uint64_t handle = 0; // 0: not open
    SettingsBlock settings;
    ParameterWriteGuard* writeGuard = nullptr;
};
