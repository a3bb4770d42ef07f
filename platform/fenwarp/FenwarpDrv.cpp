// The exported calls of the camera SDK over the simulated cameras: the SDK
// itself, finding and opening cameras, and their identity.

#include "FenwarpDrvInternal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unordered_map>

using namespace fenwarp;

// Callers and the SDK share these records as raw memory. A change of type, order or padding must
// therefore stop the build here instead of silently shifting the fields a caller reads.
static_assert(sizeof(ZqDescriptor) == 356, "descriptor layout");
static_assert(offsetof(ZqDescriptor, name) == 152 && offsetof(ZqDescriptor, firmware2) == 280 &&
                  offsetof(ZqDescriptor, ssdSizeLow) == 296 &&
                  offsetof(ZqDescriptor, memorySizeLow) == 308 &&
                  offsetof(ZqDescriptor, optionBits) == 76 && offsetof(ZqDescriptor, ipv4) == 120 &&
                  offsetof(ZqDescriptor, hostIpv4) == 144 && offsetof(ZqDescriptor, usbVendor) == 100,
              "descriptor offsets");
static_assert(sizeof(ZqSettings) == 1024, "settings block");
static_assert(sizeof(ZqImageRequest) == 32 && offsetof(ZqImageRequest, width) == 20, "request");
static_assert(sizeof(ZqIrigTime) == 32, "time record");
static_assert(sizeof(ZqBrocSection) == 16, "section record");
static_assert(sizeof(ZqStreamRequest) == 780 && offsetof(ZqStreamRequest, basePath) == 268,
              "stream request");
static_assert(sizeof(ZqBackupRecord) == 32 && sizeof(ZqSegmentPlayRecord) == 32, "memory records");

extern "C" {

// Builds the live cameras from the configuration. A repeated call succeeds and changes nothing, so
// a changed configuration is picked up only after ZqDeinit.
int ZqInit(uint32_t flags)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    if (flags != 0)
        return ZQ_ERR_ARGUMENT;
    if (s.initialised)
        return ZQ_OK;
    s.config = loadConfig();
    s.devices.clear();
    s.handles.clear();
    for (size_t i = 0; i < s.config.cameras.size(); ++i) {
        auto d = std::make_unique<Device>();
        d->config = s.config.cameras[i];
        // Ids count from 1 in the order of the configuration.
        d->cameraId = uint32_t(i + 1);
        d->name = d->config.name;
        d->bank0Start = kBank0Start;
        d->bank0End = kBank0Start + d->config.memoryBytes;
        // An end of 0 marks a camera without an SSD; otherwise the reserve is added on top of the
        // capacity.
        d->bank1End = d->config.ssdBytes ? d->config.ssdBytes + kBank1Reserve : 0;
        if (d->config.ssdBytes) {
            d->storage = std::make_shared<Storage>();
            d->storage->capacity = d->config.ssdBytes;
        }
        initialBlock(d->geometry(), d->active);
        d->clockSince = Clock::now();
        d->clockPeriod = d->periodNs();
        s.devices.push_back(std::move(d));
    }
    // A second pass, because a camera may take its sync from one further down the list. syncSource
    // counts from 1 as the ids do, so 2 picks devices[1]; 0 or a number beyond the list means no
    // upstream camera. The bare pointers stay good as long as the devices themselves are kept.
    for (auto& d : s.devices) {
        uint32_t src = d->config.syncSource;
        d->upstream = src >= 1 && src <= s.devices.size() ? s.devices[src - 1].get() : nullptr;
    }
    s.nextExtraId = 0;
    startSdkThread();
    s.initialised = true;
    trace(nullptr, "ZqInit %u -> 0 (%zu cameras from %s)", flags, s.devices.size(),
          s.config.source.empty() ? "the built-in set" : s.config.source.c_str());
    return ZQ_OK;
}

int ZqDeinit(void)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    if (!s.initialised)
        return ZQ_ERR_NOT_INITIALISED;
    trace(nullptr, "ZqDeinit -> 0");
    // The thread is stopped while the handles and devices still exist. The handle table holds bare
    // pointers, so it is emptied before the devices it points to.
    stopSdkThread(lock);
    s.handles.clear();
    s.extra.clear();
    s.listed.clear();
    s.held = Sdk::HeldListing();
    s.devices.clear();
    s.initialised = false;
    // A folder set through option 6 does not carry over to the next ZqInit.
    s.dataFolder.clear();
    return ZQ_OK;
}

namespace {

// The camera of an id the SDK knows (live, a recording or card already
// made); a listed recording that is not yet one is made from its files.
// Null for an unknown id, or a recording whose files make none.
Device* findListed(Sdk& s, uint32_t cameraId, bool* unreadable = nullptr)
{
    for (auto& dev : s.devices)
        if (dev->cameraId == cameraId)
            return dev.get();
    for (auto& dev : s.extra)
        if (dev->cameraId == cameraId)
            return dev.get();
    // Reached only when no device has this id yet, so a recording already made is not read from
    // its files again.
    for (const ListedRecording& r : s.listed)
        if (r.cameraId == cameraId) {
            // A recording that was listed but cannot be made is told apart from an unknown id,
            // which lets ZqOpen answer ZQ_ERR_IO instead of ZQ_ERR_NOT_FOUND.
            Device* d = rawRecording(s, r);
            if (!d && unreadable)
                *unreadable = true;
            return d;
        }
    return nullptr;
}

// The entries of an earlier listing, by id and in its order (the retry of a
// table too small); ids no longer known are left out.
std::vector<Listing> heldListing(Sdk& s, const std::vector<uint32_t>& ids)
{
    std::unordered_map<uint32_t, Listing> known;
    for (auto& dev : s.devices)
        known[dev->cameraId] = {dev.get(), nullptr};
    for (auto& dev : s.extra)
        known[dev->cameraId] = {dev.get(), nullptr};
    // emplace does not replace an entry, so a recording that has become a device since the listing
    // is returned as that device.
    for (const ListedRecording& r : s.listed)
        known.emplace(r.cameraId, Listing{nullptr, &r});
    std::vector<Listing> out;
    out.reserve(ids.size());
    for (uint32_t id : ids)
        if (auto it = known.find(id); it != known.end())
            out.push_back(it->second);
    return out;
}

} // namespace

// On entry *count is the room in the table, on success the number of cameras written. A null table
// with a count of 0 asks for the number needed: it comes back in *count with ZQ_ERR_BUFFER, or as
// 0 with ZQ_OK if there are no cameras.
int ZqEnumerate(ZqDescriptor* table, uint32_t* count, uint32_t mask)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    if (!s.initialised)
        return ZQ_ERR_NOT_INITIALISED;
    if (!count || (!table && *count))
        return ZQ_ERR_ARGUMENT;
    uint32_t capacity = *count, n = 0;
    std::vector<Listing> listed;
    // The held listing is taken out at once, so it serves one call at most. Another mask, another
    // data folder or still too little room leads to a fresh search.
    Sdk::HeldListing held = std::move(s.held);
    s.held = Sdk::HeldListing();
    if (!held.ids.empty() && held.mask == mask && held.dataFolder == s.dataFolder &&
        capacity >= held.ids.size()) {
        // The retry of a table that was too small: the same cameras, not
        // looked for again.
        listed = heldListing(s, held.ids);
    } else {
        for (auto& d : s.devices)
            if (mask & interfaceMaskBit(d->config.interfaceType))
                listed.push_back({d.get(), nullptr});
        if (mask & ZQ_IF_RAW_FILES)
            listRawRecordings(s, listed);
        if (mask & ZQ_IF_STORAGE_CARD)
            listCards(s, listed);
    }
    for (const Listing& e : listed) {
        // Stops before the table is touched when there is no room, which also covers the null
        // table.
        if (n >= capacity)
            break;
        if (e.device)
            fillDescriptor(*e.device, table[n++]);
        else
            fillListedDescriptor(*e.recording, table[n++]);
    }
    // With five cameras and room for two, the first two are filled in, *count becomes 5 and all
    // five ids are held for the retry.
    if (listed.size() > capacity) {
        s.held.mask = mask;
        s.held.dataFolder = s.dataFolder;
        s.held.ids.reserve(listed.size());
        for (const Listing& e : listed)
            s.held.ids.push_back(e.cameraId());
        *count = uint32_t(listed.size());
        trace(nullptr, "ZqEnumerate mask=%#x -> %d (%u of %u)", mask, ZQ_ERR_BUFFER, n, *count);
        return ZQ_ERR_BUFFER;
    }
    *count = n;
    trace(nullptr, "ZqEnumerate mask=%#x -> 0 (%u)", mask, n);
    return ZQ_OK;
}

// What v1 and v2 mean depends on the option: an address and mask for 0, a single value in v1 for 1
// and 10, the two halves of a pointer for 6. The camera id counts only for option 0; the other
// options apply to the SDK as a whole.
int ZqSetOption(uint32_t cameraId, uint32_t option, uint32_t v1, uint32_t v2)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    if (!s.initialised)
        return ZQ_ERR_NOT_INITIALISED;
    int result = ZQ_OK;
    switch (option) {
    // Only the live cameras are searched, so the id of a recording gives ZQ_ERR_NOT_FOUND.
    case 0: {
        result = ZQ_ERR_NOT_FOUND;
        for (auto& d : s.devices)
            if (d->cameraId == cameraId) {
                d->config.ipv4 = v1;
                d->config.mask = v2;
                result = ZQ_OK;
            }
        break;
    }
    case 1:
        s.hostAdapter = v1;
        break;
    case 6: {
        std::string folder;
        // A refused string leaves the earlier folder in force. A new folder also voids a held
        // listing, since ZqEnumerate compares the two.
        if (!boundedString(pointerFromHalves(v1, v2), ZQ_MAX_PATH, folder))
            result = ZQ_ERR_ARGUMENT;
        else
            s.dataFolder = folder;
        trace(nullptr, "ZqSetOption 6 folder=\"%s\" -> %d", s.dataFolder.c_str(), result);
        return result;
    }
    case 10:
        s.hostMemoryMiB = v1;
        break;
    default:
        result = ZQ_ERR_ARGUMENT;
    }
    trace(nullptr, "ZqSetOption id=%u option=%u %#x %#x -> %d", cameraId, option, v1, v2, result);
    return result;
}

// Handle 0 sets the trace of the whole SDK and is accepted even before ZqInit; another handle sets
// that of its camera, which lasts until ZqClose. A null path clears path and level, whatever level
// was passed.
int ZqEnableLog(uint64_t handle, const char* path, uint32_t level)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    std::string file;
    if (path && !boundedString(path, ZQ_MAX_PATH, file))
        return ZQ_ERR_ARGUMENT;
    if (handle == 0) {
        s.tracePath = path ? file : std::string();
        s.traceLevel = path ? level : 0;
        trace(nullptr, "ZqEnableLog h=0 level=%u -> 0", level);
        return ZQ_OK;
    }
    Device* d = deviceOf(handle);
    if (!d)
        return ZQ_ERR_HANDLE;
    d->tracePath = path ? file : std::string();
    d->traceLevel = path ? level : 0;
    trace(d, "ZqEnableLog h=%llx level=%u -> 0", (unsigned long long)handle, level);
    return ZQ_OK;
}

// A camera has at most one working handle at a time; a second open gives ZQ_ERR_BUSY until ZqClose
// has finished.
int ZqOpen(uint32_t cameraId, uint64_t* handle, uint32_t flags)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    if (!s.initialised)
        return ZQ_ERR_NOT_INITIALISED;
    if (!handle)
        return ZQ_ERR_ARGUMENT;
    // A listed recording is read here, and one whose files make no
    // recording does not open.
    bool unreadable = false;
    Device* d = findListed(s, cameraId, &unreadable);
    // Bit 24 is looked at only when no known camera has the id: 0x1000002 can get here, 2 cannot.
    // A recording that could not be read is not tried this way.
    if (!d && !unreadable && (cameraId & 0x1000000))
        d = openSecondCamera(s, cameraId);
    int result = ZQ_OK;
    if (!d) {
        result = unreadable ? ZQ_ERR_IO : ZQ_ERR_NOT_FOUND;
    } else if (d->handle) {
        result = ZQ_ERR_BUSY;
    } else {
        uint64_t h = s.nextHandle++;
        // The handle is handed out before the camera answers, so a refused
        // open leaves it behind like the real link layer does.
        *handle = h;
        // On a refused open the number is used up but is entered neither in the device nor in
        // s.handles, so the camera stays free for another try.
        if (d->config.openFailure) {
            result = int(d->config.openFailure);
        } else {
            d->handle = h;
            s.handles[h] = d;
            Clock::time_point now = Clock::now();
            // The device outlives its handles, so what belongs to one opening is set afresh: the
            // failing reads left, the link state, the callback and the queued events.
            d->openedAt = now;
            d->readFailuresLeft = d->config.failingReads;
            d->linkState = 0;
            // A camera opened again with its last recording still in memory
            // reports it kept (mode 5) until it records or erases.
            d->state = d->hasLast && !d->bank0.empty() ? 5 : 0;
            d->notify = nullptr;
            d->events.clear();
            d->eventsScheduled = false;
        }
    }
    trace(d, "ZqOpen id=%u flags=%u -> %d", cameraId, flags, result);
    return result;
}

// The order matters. The sources of callbacks are switched off and queued ones dropped, then the
// handle is removed, then a report already under way is waited for, and only after that can the
// camera be opened again.
int ZqClose(uint64_t handle)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    if (!d) {
        trace(nullptr, "ZqClose h=%llx -> %d", (unsigned long long)handle, ZQ_ERR_HANDLE);
        return ZQ_ERR_HANDLE;
    }
    trace(d, "ZqClose h=%llx -> 0", (unsigned long long)handle);
    // Nothing of this handle may be called back once it is closed.
    d->arm.active = false;
    d->stream.active = false;
    d->notify = nullptr;
    d->playMode = 0;
    d->state = 0;
    s.pending.erase(std::remove_if(s.pending.begin(), s.pending.end(),
                                   [&](const Pending& p) { return p.handle == handle; }),
                    s.pending.end());
    // Blocking jobs on other threads find the handle gone at their next step
    // and end without another report.
    s.handles.erase(handle);
    const std::thread::id self = std::this_thread::get_id();
    // A callback may close its own handle. This thread's entries are removed first, because the
    // wait below would otherwise be for itself and never end.
    auto [from, to] = s.reporting.equal_range(handle);
    for (auto it = from; it != to;)
        it = it->second == self ? s.reporting.erase(it) : std::next(it);
    // The wait releases the SDK lock so that other threads can finish their reports. Meanwhile
    // d->handle is still set, so an open in between gets ZQ_ERR_BUSY. On the SDK thread its own
    // delivery is not waited for, since that is the call now running.
    s.delivered.wait(lock, [&] {
        return (self == s.threadId || s.deliveringHandle != handle) && !s.reporting.count(handle);
    });
    d->jobRunning = false;
    d->handle = 0;
    d->tracePath.clear();
    d->traceLevel = 0;
    // The handle is gone even when this returns ZQ_ERR_IO, so the caller must not close it again.
    return closeRecordingSettings(*d) ? ZQ_OK : ZQ_ERR_IO;
}

int ZqGetInfo(uint64_t handle, uint32_t item, uint32_t* first, uint32_t* second)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    if (!d)
        return ZQ_ERR_HANDLE;
    if (!first)
        return ZQ_ERR_ARGUMENT;
    const CameraConfig& c = d->config;
    // The one item that treats first as a text buffer: it needs room for 256 bytes, and a longer
    // name is cut to 255 and a closing zero. second is not written.
    if (item == 35) {
        char* text = reinterpret_cast<char*>(first);
        snprintf(text, 256, "%s", d->name.c_str());
        trace(d, "ZqGetInfo 35 -> 0 \"%s\"", text);
        return ZQ_OK;
    }
    uint32_t a = 0, b = 0;
    // The low half goes to first and the high half to second: 0x140000000 comes out as 0x40000000
    // and 1. A caller that passes no second loses the high half.
    auto split = [&](uint64_t v) {
        a = uint32_t(v);
        b = uint32_t(v >> 32);
    };
    switch (item) {
    case 3: split(d->bank0End); break;
    case 14: a = c.width; b = c.height; break;
    case 19: a = c.configured || d->configuredDone; break;
    case 33: a = c.videoOutput; break;
    case 38: a = 64; b = 16; break;
    case 39: a = 32; b = 2; break;
    case 48: a = c.motionTrigger; break;
    case 52: a = c.autoExposure; break;
    case 56: a = c.depth; break;
    case 59: split(d->bank0Start); break;
    case 69: a = c.videoPlayback; break;
    case 73: a = c.timeSync; break;
    case 75: split(d->bank1End); break;
    case 78: a = c.temperature; break;
    case 79: a = c.cfaFilter; break;
    case 80: a = 0; break;
    case 85: a = c.paint; break;
    case 86: a = 0; break;
    case 88: a = c.lens; break;
    case 1014: a = 16; b = 0xFFFFFFFEu; break;
    default:
        // An unknown item returns before the outputs are written, so the caller's values stay as
        // they were.
        trace(d, "ZqGetInfo %u -> %d", item, ZQ_ERR_INFO);
        return ZQ_ERR_INFO;
    }
    *first = a;
    // For items with a single value this writes 0, so the caller does not keep an old number
    // there.
    if (second)
        *second = b;
    trace(d, "ZqGetInfo %u -> 0 (%#x, %#x)", item, a, b);
    return ZQ_OK;
}

// Only item 35, the name, can be set, and low and high are the halves of a pointer to it. The name
// is stored in the device and not in its configuration, so it survives ZqClose but not ZqDeinit. A
// refused string leaves the old name.
int ZqSetInfo(uint64_t handle, uint32_t item, uint32_t low, uint32_t high)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    if (!d)
        return ZQ_ERR_HANDLE;
    std::string name;
    int result = ZQ_OK;
    if (item != 35)
        result = ZQ_ERR_INFO;
    else if (!boundedString(pointerFromHalves(low, high), ZQ_MAX_NAME, name))
        result = ZQ_ERR_ARGUMENT;
    else
        d->name = name;
    trace(d, "ZqSetInfo %u -> %d", item, result);
    return result;
}

} // extern "C"
