#pragma once

// The SDK's process-wide state: the simulated cameras, their open handles,
// recordings, storage cards and SDK threads. One mutex guards all of it;
// callbacks are always called with it released, on the SDK thread.

#include "FenwarpDrv.h"
#include "SimConfig.h"
#include "SimDevelop.h"
#include "SimFrames.h"
#include "SimSettings.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fenwarp {

using Clock = std::chrono::steady_clock;

// One circular buffer of a recording: absolute frames kOld .. kEnd-1 (counted
// from the arming) sit at circular index k mod len; frame k carries the frame
// number base + k.
struct Section
{
    uint64_t address = 0;
    uint32_t len = 0;
    int64_t kOld = 0;
    int64_t kEnd = 0;
    int64_t base = 0;
    // Circular index of the oldest frame kept.
    uint32_t oldestIndex() const { return len ? uint32_t(((kOld % len) + len) % len) : 0; }
};

// A recording in a memory bank (or on a storage card).
struct Recording
{
    uint32_t serial = 0;
    uint32_t number = 0; // the recording word of the frame content
    uint64_t start = 0;
    uint32_t frameSize = 0;
    uint32_t recMode = 1;
    uint32_t frames = 0; // whole recording (all sections)
    uint32_t pre = 0;
    uint32_t brocLen = 0;
    uint32_t triggerIndex = 0;
    uint32_t triggerMs = 0;
    uint8_t snapshot[kBlockSize] = {};
    std::vector<Section> sections;
    // A stored range that is not a run of consecutive frames (a part of a BROC
    // recording, or a circular one with places never written): the frame at
    // each index, as memory held it.
    std::vector<FrameId> ids;
    uint64_t end() const { return start + uint64_t(frames) * frameSize; }
};

// Bank 1: the SSD or SD card of a camera. Shared with the card device that
// appears under mask 0x20000 when the card sits in the host's reader.
struct Storage
{
    uint64_t capacity = 0;
    std::vector<Recording> stored; // by address
    ZqBackupRecord backup = {};
};

// A raw recording saved by ZqSaveImage, opened for playback.
struct RawSource
{
    std::string imagePath;
    std::string calPath; // the side file that holds the recording's settings
    uint32_t frameBytes = 0;
    uint32_t frameCount = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    // The settings as the recording's files hold them (read and brought into
    // range), and what the changed mark compares with: the same, until the
    // program lets a set-up of its own stand as the recording's.
    std::vector<uint8_t> stored;
    std::vector<uint8_t> reference;
    // The block word for word as the side file holds it: what opening set up
    // for playing the recording back (its mode, start address, frame counts)
    // is not written back over it.
    std::vector<uint8_t> onDisk;
};

// What ZqSaveImage has begun writing for one handle.
struct SaveRun
{
    std::string stem;
    uint32_t count = 0;
    uint32_t written = 0;
    uint32_t frameBytes = 0;
    uint32_t width = 0, height = 0, depth = 0;
    uint32_t pre = 0;
    uint32_t described = 0; // frames the rawfile.xml written last counts
    Clock::time_point describedAt;
    // One frame's bytes, kept for the run: a fresh buffer per frame costs
    // more than the write.
    std::vector<uint8_t> image;
};

struct Arming
{
    bool active = false;
    uint32_t mode = 0;
    uint32_t recMode = 1;
    uint32_t frames = 0;
    uint32_t pre = 0;
    uint32_t brocLen = 0;
    uint32_t sectionCount = 1;
    uint32_t section = 0;
    uint64_t address = 0;
    bool toCard = false; // recording onto the storage card (ZQP_PROP 2 or 5)
    uint32_t frameSize = 0;
    int64_t ticks0 = 0;        // clock ticks when the current section was armed
    int64_t firstTicks = 0;    // clock ticks when the recording was armed
    bool triggered = false;
    int64_t kTrigger = 0;
    Clock::time_point armedAt;
    Clock::time_point triggeredAt;
    ZqRecordEndCallback callback = nullptr;
    void* context = nullptr;
    uint32_t number = 0;
    std::vector<Section> done;
    uint8_t snapshot[kBlockSize] = {};
};

struct Stream
{
    bool active = false;
    uint32_t frames = 0;
    std::vector<std::string> folders;
    std::string base;
    ZqStreamProgressCallback callback = nullptr;
    void* context = nullptr;
    uint32_t recordings = 0;
    uint32_t lastNumber = 0;
};

// One RawFile block of a recording's rawfile.xml: the frame files and their
// geometry, and the camera that recorded them (its descriptor words).
struct RawBlock
{
    std::string image, cal, volumes;
    uint32_t frameBytes = 0, count = 0, depth = 0, pre = 0, volumeCount = 1;
    uint32_t model = 0, subModel = 0, color = 0, serial = 0, firmware1 = 0, firmware2 = 0,
             firmwareDate = 0, optionBits = 0;
    uint32_t cfaPhase = 0;
    // Which camera elements the block has (bit i: kCameraElements[i]); the
    // side file's record fills the others.
    uint32_t cameraNamed = 0;
};

struct Device
{
    CameraConfig config;
    uint32_t cameraId = 0;
    std::string name;
    uint64_t handle = 0; // 0 while closed
    uint8_t active[kBlockSize] = {};
    uint64_t bank0Start = 0;
    uint64_t bank0End = 0;
    uint64_t bank1End = 0;
    Clock::time_point openedAt;
    LutTable lut; // the table of ZqLoadLut, replaced whole by the next one
    // The tables of the last development, rebuilt when the controls change
    // (SimDevelop.cpp); guarded by the SDK lock like the rest.
    mutable std::shared_ptr<const Developer> developer;
    uint32_t readFailuresLeft = 0;
    uint32_t monoOutput = 0;
    std::string tracePath;
    uint32_t traceLevel = 0;

    // frame clock: ticks = clockBase + (running ? elapsed / period : 0)
    int64_t clockBase = 0;
    Clock::time_point clockSince;
    uint32_t clockPeriod = 1;
    bool acquiring = true;
    Device* upstream = nullptr;

    // recordings
    uint32_t state = 0; // status mode: 0 live, 1 images, 3 armed, 4 post, 9 output playback, 11 playback
    bool stopping = false;
    Arming arm;
    uint32_t nextNumber = 1;
    std::vector<Recording> bank0;
    std::shared_ptr<Storage> storage;
    Recording last; // the last recording made (trigger position, sections)
    bool hasLast = false;

    // playback to the video output
    uint32_t playMode = 0;
    uint32_t playFirst = 0, playLast = 0, playCount = 0;
    Clock::time_point playStart;
    uint32_t savedState = 0;

    // notifications and link
    ZqNotifyCallback notify = nullptr;
    void* notifyContext = nullptr;
    uint32_t linkState = 0; // 0 connected, 1 disconnected, 2 detached
    std::vector<std::pair<Clock::time_point, std::string>> events;
    bool eventsScheduled = false;

    std::map<uint32_t, uint32_t> registers;
    std::atomic<bool> jobAbort{false};
    bool jobRunning = false;
    Stream stream;
    SaveRun save;
    // The pre-trigger word of the settings when the last recording ended: a
    // program that moves a recording's zero position writes a new one.
    uint32_t preTrigAtRecordEnd = 0;
    bool configuredDone = false;

    // raw recordings and cards opened as cameras
    bool isRaw = false;
    bool isCard = false;
    RawSource raw;
    std::string folder; // raw recording: its folder
    uint64_t recordingTime = 0; // raw recording: 100 ns units since 1601
    bool twoCamera = false;     // raw recording: a second camera opens with bit 24 of the id
    RawBlock secondBlock;       // raw recording: the second camera's, for twoCamera

    DeviceGeometry geometry() const
    {
        return DeviceGeometry{&config, bank0End - bank0Start, storage ? storage->capacity : 0,
                              isRaw ? raw.frameCount : 0};
    }
    uint32_t periodNs() const { return std::max(1u, param(active, P_PERIOD)); }
    bool slaved() const
    {
        uint32_t s = param(active, P_SYNCIN_CFG);
        return s >= 1 && s <= 4;
    }
    // Frame ticks of this camera's clock (a slave follows its upstream).
    int64_t ticks(Clock::time_point now, int depth = 0) const;
    bool running(int depth = 0) const;
    // Folds the elapsed time into the base before the period or run state changes.
    void foldClock(Clock::time_point now);
    uint32_t liveFrame(Clock::time_point now) const { return uint32_t(ticks(now)); }
    bool connected() const { return linkState == 0; }
};

struct Pending
{
    uint64_t handle = 0;
    std::function<void()> call;
};

// A recording found below the data folder, its rawfile.xml read: it becomes
// a camera (a Device) when it is opened, from these blocks and its side file.
struct ListedRecording
{
    uint32_t cameraId = 0;
    std::string folder;         // absolute
    std::string name;           // below the data folder
    uint64_t recordingTime = 0; // of its rawfile.xml, 100 ns units since 1601
    RawBlock blocks[2];         // the second: the other camera of a two-camera set
    bool sound[2] = {false, false}; // whether each block is there and usable
};

// One entry of an enumeration: a camera, or a recording not yet opened.
struct Listing
{
    Device* device = nullptr;
    const ListedRecording* recording = nullptr;
    uint32_t cameraId() const { return device ? device->cameraId : recording->cameraId; }
};

struct Sdk
{
    // A program that ends without ZqDeinit must not take the process down
    // at exit: the SDK's thread is stopped as the library unloads.
    ~Sdk();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable delivered;
    bool initialised = false;
    SimConfig config;
    std::vector<std::unique_ptr<Device>> devices;
    std::vector<std::unique_ptr<Device>> extra; // raw recordings and cards
    std::vector<ListedRecording> listed;        // the last raw listing, in listing order
    std::map<uint64_t, Device*> handles;
    uint64_t nextHandle = 0x5A51000000000001ull;
    uint32_t nextExtraId = 0x100000;
    std::string dataFolder;
    // The cameras of an enumeration whose table was too small, kept by id for
    // the caller's retry with a larger one (the same mask and folder).
    struct HeldListing
    {
        uint32_t mask = 0;
        std::string dataFolder;
        std::vector<uint32_t> ids;
    } held;
    uint32_t hostAdapter = 0;
    uint32_t hostMemoryMiB = 0;
    std::string tracePath;
    uint32_t traceLevel = 0;

    std::thread thread;
    bool stopThread = false;
    std::deque<Pending> pending;
    uint64_t deliveringHandle = 0;
    std::thread::id threadId;
    // Progress callbacks of blocking jobs running right now on callers'
    // threads, by handle: ZqClose waits for them as for the SDK thread.
    std::multimap<uint64_t, std::thread::id> reporting;
};

Sdk& sdk();

// Appends a line to the SDK-wide trace and to the handle's trace when they
// are on. Call with the mutex held.
void trace(const Device* device, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Descriptor of a camera (or raw recording, or card).
void fillDescriptor(const Device& device, ZqDescriptor& out);

// ---- engine (SimEngine.cpp); all with the mutex held -------------------
void startSdkThread();
void stopSdkThread(std::unique_lock<std::mutex>& lock);
// Brings the device's recording, playback, stream and events up to now.
void advance(Device& d, Clock::time_point now);
void queueCall(Device& d, std::function<void()> call);
void sendNotification(Device& d, const char* tag);
// The frame identity at a circular index of the recording that holds the
// address; false when the address lies outside the banks.
bool frameAt(const Device& d, uint64_t address, uint32_t index, FrameId& id, bool& found);
const Recording* recordingAt(const Device& d, uint64_t address);
void placeRecording(Device& d, Recording rec);
void storeOnCard(Storage& storage, const Recording& rec);
void startArming(Device& d, uint64_t address, uint32_t frames, uint32_t pre,
                 ZqRecordEndCallback cb, uint32_t mode, void* ctx, Clock::time_point now);
void triggerNow(Device& d, Clock::time_point now);
void stopNow(Device& d, Clock::time_point now);
// Writes the image of a frame into out (capacity bytes) in the layouts of the
// header, or the length-prefixed JPEG for compressed models. Returns 0 or an
// SDK error.
// The frame is developed with the camera's image controls and the sensor gain
// of exposure (the block it was recorded with; null: the camera's own).
int renderFor(const Device& d, const FrameId& id, uint32_t w, uint32_t h, uint32_t depth,
              uint8_t* out, uint64_t capacity, const uint8_t* exposure = nullptr);

// ---- raw recordings and cards (SimFiles*.cpp) ------------------------------
int saveFrame(Device& d, const std::string& stem, uint64_t address, uint32_t frame,
              uint32_t number, uint32_t count);
// Lists the recordings below the data folder: the time of each rawfile.xml and
// what it says (read once); their side files are read by rawRecording.
void listRawRecordings(Sdk& s, std::vector<Listing>& out);
// The camera of a listed recording, made from its description and side file
// the first time it is opened; null when they do not make a recording.
Device* rawRecording(Sdk& s, const ListedRecording& listed);
// Descriptor of a recording as listed: id, interface type 4, name, time,
// addressValid 1, and what its rawfile.xml says of the camera that recorded
// it and of a second camera.
void fillListedDescriptor(const ListedRecording& listed, ZqDescriptor& out);
void listCards(Sdk& s, std::vector<Listing>& out);
// The second camera of a two-camera raw recording (id with bit 24 set).
Device* openSecondCamera(Sdk& s, uint32_t id);
int readRawFrame(Device& d, uint32_t frame, uint8_t* out);
// A raw recording's settings were handed in (written or committed, already
// taken; block is the caller's): sets the changed mark (P_SETTINGS_CHANGED)
// in block and in the camera's settings when they differ from what the
// recording holds. A caller that cleared a mark that was set (wasMarked) has
// discarded the changes: what it handed in then counts as unchanged, and is
// not written back.
void noteRecordingSettings(Device& d, uint8_t* block, bool wasMarked);
// Closing a raw recording: marked settings are written into its side file
// (replacing it in one step); unmarked ones are dropped for what the files
// hold. False when the side file could not be written.
bool closeRecordingSettings(Device& d);
// Everything a stream writer needs, copied so it runs without the lock.
struct StreamJob
{
    Stream stream;
    Recording recording;
    CameraConfig config;
    ZqDescriptor descriptor = {};
    uint8_t block[kBlockSize] = {};
    uint32_t width = 0, height = 0, depth = 0;
    std::shared_ptr<const Developer> developer; // null: frames as computed
};
void streamRecording(const StreamJob& job);
// Frame identity at a playback position (oldest frame first) of a recording.
FrameId playbackFrame(const Recording& rec, uint32_t position, bool& found);

} // namespace fenwarp
