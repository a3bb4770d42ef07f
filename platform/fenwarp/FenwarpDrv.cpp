// The exported calls of the camera SDK over the simulated cameras.

#include "FenwarpDrv.h"

#include "SimFrames.h"
#include "SimState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

using namespace fenwarp;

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

namespace {

using Lock = std::unique_lock<std::mutex>;

// Bank 0 begins above the camera's own working area.
constexpr uint64_t kBank0Start = 0x1800000;
// The card keeps its directory in the top 4 MiB.
constexpr uint64_t kBank1Reserve = 0x400000;

uint32_t interfaceMaskBit(uint32_t type)
{
    switch (type) {
    case 1: case 5: case 8: return ZQ_IF_NETWORK;
    case 6: return ZQ_IF_PCIE;
    case 3: case 4: case 7: return ZQ_IF_LOCAL;
    case 9: return ZQ_IF_USB3;
    default: return ZQ_IF_USB;
    }
}

Device* deviceOf(uint64_t handle)
{
    auto& h = sdk().handles;
    auto it = h.find(handle);
    return it == h.end() ? nullptr : it->second;
}

bool blockSound(const ZqSettings* block)
{
    return block && getWord(block->bytes, B_SIZE) == kBlockSize;
}

// Copies a caller's string of at most limit bytes (NUL included).
bool boundedString(const char* text, size_t limit, std::string& out)
{
    if (!text)
        return false;
    size_t n = strnlen(text, limit);
    if (n == limit)
        return false;
    out.assign(text, n);
    return true;
}

// A block written to the camera; the words it reports itself stay its own.
void takeBlock(Device& d, const uint8_t* block)
{
    uint8_t running[kBlockSize];
    memcpy(running, d.active, kBlockSize);
    memcpy(d.active, block, kBlockSize);
    for (uint32_t id : kReportedIds)
        setParam(d.active, id, param(running, id));
}

const char* pointerFromHalves(uint32_t low, uint32_t high)
{
    return reinterpret_cast<const char*>(uintptr_t((uint64_t(high) << 32) | low));
}

// Delivers images into a request's buffer; the caller holds the lock.
int deliver(Device& d, ZqImageRequest* req, uint32_t number)
{
    if (!req || !req->buffer || req->images < 1 || req->images > 2)
        return ZQ_ERR_ARGUMENT;
    uint32_t w = req->width, h = req->height, depth = req->depth;
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || depth < 8 || depth > 48)
        return ZQ_ERR_ARGUMENT;
    uint64_t one = imageBytes(w, h, depth);
    if (one * req->images > req->byteCount)
        return ZQ_ERR_BUFFER;
    auto* out = reinterpret_cast<uint8_t*>(uintptr_t(req->buffer));
    for (uint32_t i = 0; i < req->images; ++i) {
        int r = renderFor(d, FrameId{d.config.serial, 0, number + i}, w, h, depth, out + i * one,
                          one);
        if (r != ZQ_OK)
            return r;
    }
    return ZQ_OK;
}

} // namespace

extern "C" {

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
        d->cameraId = uint32_t(i + 1);
        d->name = d->config.name;
        d->bank0Start = kBank0Start;
        d->bank0End = kBank0Start + d->config.memoryBytes;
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
    stopSdkThread(lock);
    s.handles.clear();
    s.extra.clear();
    s.devices.clear();
    s.initialised = false;
    s.dataFolder.clear();
    return ZQ_OK;
}

int ZqEnumerate(ZqDescriptor* table, uint32_t* count, uint32_t mask)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    if (!s.initialised)
        return ZQ_ERR_NOT_INITIALISED;
    if (!table || !count)
        return ZQ_ERR_ARGUMENT;
    uint32_t capacity = *count, n = 0;
    std::vector<Device*> listed;
    for (auto& d : s.devices)
        if (mask & interfaceMaskBit(d->config.interfaceType))
            listed.push_back(d.get());
    if (mask & ZQ_IF_RAW_FILES)
        listRawRecordings(s, listed);
    if (mask & ZQ_IF_STORAGE_CARD)
        listCards(s, listed);
    for (Device* d : listed) {
        if (n >= capacity)
            break;
        fillDescriptor(*d, table[n++]);
    }
    *count = n;
    trace(nullptr, "ZqEnumerate mask=%#x -> 0 (%u)", mask, n);
    return ZQ_OK;
}

int ZqSetOption(uint32_t cameraId, uint32_t option, uint32_t v1, uint32_t v2)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    if (!s.initialised)
        return ZQ_ERR_NOT_INITIALISED;
    int result = ZQ_OK;
    switch (option) {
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

int ZqOpen(uint32_t cameraId, uint64_t* handle, uint32_t flags)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    if (!s.initialised)
        return ZQ_ERR_NOT_INITIALISED;
    if (!handle)
        return ZQ_ERR_ARGUMENT;
    Device* d = nullptr;
    for (auto& dev : s.devices)
        if (dev->cameraId == cameraId)
            d = dev.get();
    for (auto& dev : s.extra)
        if (dev->cameraId == cameraId)
            d = dev.get();
    if (!d && (cameraId & 0x1000000))
        d = openSecondCamera(s, cameraId);
    int result = ZQ_OK;
    if (!d) {
        result = ZQ_ERR_NOT_FOUND;
    } else if (d->handle) {
        result = ZQ_ERR_BUSY;
    } else {
        uint64_t h = s.nextHandle++;
        // The handle is handed out before the camera answers, so a refused
        // open leaves it behind like the real link layer does.
        *handle = h;
        if (d->config.openFailure) {
            result = int(d->config.openFailure);
        } else {
            d->handle = h;
            s.handles[h] = d;
            Clock::time_point now = Clock::now();
            d->openedAt = now;
            d->readFailuresLeft = d->config.failingReads;
            d->linkState = 0;
            d->notify = nullptr;
            d->events.clear();
            d->eventsScheduled = false;
        }
    }
    trace(d, "ZqOpen id=%u flags=%u -> %d", cameraId, flags, result);
    return result;
}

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
    auto [from, to] = s.reporting.equal_range(handle);
    for (auto it = from; it != to;)
        it = it->second == self ? s.reporting.erase(it) : std::next(it);
    s.delivered.wait(lock, [&] {
        return (self == s.threadId || s.deliveringHandle != handle) && !s.reporting.count(handle);
    });
    d->jobRunning = false;
    d->handle = 0;
    d->tracePath.clear();
    d->traceLevel = 0;
    return ZQ_OK;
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
    if (item == 35) {
        char* text = reinterpret_cast<char*>(first);
        snprintf(text, 256, "%s", d->name.c_str());
        trace(d, "ZqGetInfo 35 -> 0 \"%s\"", text);
        return ZQ_OK;
    }
    uint32_t a = 0, b = 0;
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
        trace(d, "ZqGetInfo %u -> %d", item, ZQ_ERR_INFO);
        return ZQ_ERR_INFO;
    }
    *first = a;
    if (second)
        *second = b;
    trace(d, "ZqGetInfo %u -> 0 (%#x, %#x)", item, a, b);
    return ZQ_OK;
}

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

int ZqReadSettings(uint64_t handle, ZqSettings* block)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    int result = !d ? ZQ_ERR_HANDLE : !blockSound(block) ? ZQ_ERR_BLOCK : ZQ_OK;
    if (result == ZQ_OK)
        memcpy(block->bytes, d->active, kBlockSize);
    trace(d, "ZqReadSettings -> %d", result);
    return result;
}

int ZqWriteSettings(uint64_t handle, ZqSettings* block)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    int result = !d ? ZQ_ERR_HANDLE : !blockSound(block) ? ZQ_ERR_BLOCK : ZQ_OK;
    if (result == ZQ_OK) {
        takeBlock(*d, block->bytes);
        makeConsistent(d->geometry(), d->active);
        d->foldClock(Clock::now());
    }
    trace(d, "ZqWriteSettings -> %d", result);
    return result;
}

int ZqCommitSettings(uint64_t handle, ZqSettings* block)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    int result = !d ? ZQ_ERR_HANDLE : !blockSound(block) ? ZQ_ERR_BLOCK : ZQ_OK;
    if (result == ZQ_OK) {
        makeConsistent(d->geometry(), block->bytes);
        takeBlock(*d, block->bytes);
        d->foldClock(Clock::now());
    }
    trace(d, "ZqCommitSettings -> %d", result);
    return result;
}

int ZqGetParameter(uint64_t handle, ZqSettings* block, uint32_t id, uint32_t* value)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    int result = !d                   ? ZQ_ERR_HANDLE
                 : !blockSound(block) ? ZQ_ERR_BLOCK
                 : !value             ? ZQ_ERR_ARGUMENT
                 : !paramOffset(id)   ? ZQ_ERR_PARAMETER
                                      : ZQ_OK;
    if (result == ZQ_OK && isReported(id)) {
        advance(*d, Clock::now());
        *value = param(d->active, id);
    } else if (result == ZQ_OK) {
        *value = param(block->bytes, id);
    }
    if (d && d->traceLevel > 1)
        trace(d, "ZqGetParameter %u -> %d", id, result);
    return result;
}

int ZqSetParameter(uint64_t handle, ZqSettings* block, uint32_t id, uint32_t value)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    int result = !d                   ? ZQ_ERR_HANDLE
                 : !blockSound(block) ? ZQ_ERR_BLOCK
                 : !paramOffset(id) || isDerived(id) ? ZQ_ERR_PARAMETER
                                                     : ZQ_OK;
    if (result == ZQ_OK) {
        setParam(block->bytes, id, value);
        deriveBlock(d->geometry(), block->bytes);
    }
    trace(d, "ZqSetParameter %u = %u -> %d", id, value, result);
    return result;
}

int ZqGetParameterLimit(uint64_t handle, ZqSettings* block, uint32_t id, uint32_t selector,
                        uint32_t* value)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    int result = !d ? ZQ_ERR_HANDLE : !blockSound(block) ? ZQ_ERR_BLOCK : !value ? ZQ_ERR_ARGUMENT
                                                                                 : ZQ_OK;
    uint32_t v = 0;
    if (result == ZQ_OK && !parameterLimit(d->geometry(), block->bytes, id, selector, v))
        result = ZQ_ERR_PARAMETER;
    if (result == ZQ_OK)
        *value = v;
    trace(d, "ZqGetParameterLimit %u/%u -> %d", id, selector, result);
    return result;
}

int ZqApplyParameter(uint64_t handle, uint32_t id, uint32_t value)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    int result = !d ? ZQ_ERR_HANDLE : !paramOffset(id) || isDerived(id) ? ZQ_ERR_PARAMETER : ZQ_OK;
    if (result == ZQ_OK) {
        setParam(d->active, id, value);
        makeConsistent(d->geometry(), d->active);
        d->foldClock(Clock::now());
    }
    trace(d, "ZqApplyParameter %u = %u -> %d", id, value, result);
    return result;
}

int ZqLoadLut(uint64_t handle, const uint16_t* table, uint32_t entries)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    int result = ZQ_OK;
    if (!d)
        result = ZQ_ERR_HANDLE;
    else if (!table || entries == 0 || entries > (1u << 16))
        result = ZQ_ERR_ARGUMENT;
    else
        d->lut.assign(table, table + entries);
    trace(d, "ZqLoadLut %u -> %d", entries, result);
    return result;
}

int ZqGetLiveImage(uint64_t handle, ZqImageRequest* request, uint32_t flag)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    int result = !d ? ZQ_ERR_HANDLE
                 : !d->connected() ? ZQ_ERR_DISCONNECTED
                 : d->isRaw        ? ZQ_ERR_UNSUPPORTED
                                   : deliver(*d, request, d->liveFrame(Clock::now()));
    if (d && d->traceLevel > 1)
        trace(d, "ZqGetLiveImage -> %d", result);
    return result;
}

int ZqGrabImage(uint64_t handle, ZqImageRequest* request, uint32_t timeoutMs)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    if (!d)
        return ZQ_ERR_HANDLE;
    if (!d->connected() || d->isRaw)
        return d->isRaw ? ZQ_ERR_UNSUPPORTED : ZQ_ERR_DISCONNECTED;
    // The next image is the one after the frame in progress; a camera whose
    // clock does not run (no sync pulses) delivers none.
    Clock::time_point start = Clock::now();
    Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    const int64_t next = d->ticks(start) + 1;
    uint64_t h = handle;
    while (true) {
        Clock::time_point now = Clock::now();
        if (d->ticks(now) >= next)
            break;
        if (now >= deadline) {
            trace(d, "ZqGrabImage -> %d", ZQ_ERR_TIMEOUT);
            return ZQ_ERR_TIMEOUT;
        }
        auto wait = std::chrono::nanoseconds(d->slaved() ? 200000 : d->periodNs());
        lock.unlock();
        std::this_thread::sleep_until(std::min(deadline, now + wait));
        lock.lock();
        d = deviceOf(h);
        if (!d)
            return ZQ_ERR_HANDLE;
    }
    int result = deliver(*d, request, uint32_t(next));
    trace(d, "ZqGrabImage -> %d", result);
    return result;
}

} // extern "C"

// ---- recording -----------------------------------------------------------

namespace {

// Looks the handle up and brings the camera up to now. The result says why
// the call cannot go on (0 when it can).
int camera(uint64_t handle, Device*& d, bool needsLink = true)
{
    d = deviceOf(handle);
    if (!d)
        return ZQ_ERR_HANDLE;
    advance(*d, Clock::now());
    if (needsLink && !d->connected())
        return ZQ_ERR_DISCONNECTED;
    return ZQ_OK;
}

uint64_t join(uint32_t low, uint32_t high) { return uint64_t(high) << 32 | low; }

// Whether bytes from start lie within [lo, hi). Callers hand in any 64-bit
// address, so the end is never formed as start + bytes, which could wrap.
bool inRange(uint64_t start, uint64_t bytes, uint64_t lo, uint64_t hi)
{
    return start >= lo && start <= hi && bytes <= hi - start;
}

// One report of a blocking job, on the caller's thread with the lock released.
// The handle is open on entry; false when it was closed during the report.
bool reportProgress(Lock& lock, uint64_t handle, ZqProgressCallback cb, void* ctx, uint32_t done,
                    uint32_t total)
{
    if (!cb)
        return true;
    Sdk& s = sdk();
    const std::thread::id self = std::this_thread::get_id();
    s.reporting.emplace(handle, self);
    lock.unlock();
    cb(ctx, done, total);
    lock.lock();
    // A ZqClose from inside the callback has taken the entry already.
    auto [from, to] = s.reporting.equal_range(handle);
    auto it = std::find_if(from, to, [&](const auto& e) { return e.second == self; });
    if (it != to)
        s.reporting.erase(it);
    s.delivered.notify_all();
    return deviceOf(handle) != nullptr;
}

// Progress of a blocking job on the caller's thread: steps spread over the
// time the transfer would take at 2 GiB/s (at most a quarter second). Ends
// with ZQ_ERR_HANDLE, without reporting further, once the handle is closed.
int runProgress(Lock& lock, uint64_t handle, uint64_t bytes, ZqProgressCallback cb, void* ctx,
                uint32_t total)
{
    const int steps = 8;
    auto span = std::chrono::microseconds(std::min<uint64_t>(250000, bytes / 2147));
    for (int i = 1; i <= steps; ++i) {
        lock.unlock();
        std::this_thread::sleep_for(span / steps);
        lock.lock();
        if (!deviceOf(handle) ||
            !reportProgress(lock, handle, cb, ctx, uint32_t(uint64_t(total) * i / steps), total))
            return ZQ_ERR_HANDLE;
    }
    return ZQ_OK;
}

// Why a frame could not be found: an address outside camera memory, or an
// index beyond the recording there.
int frameError(const Device& d, uint64_t address)
{
    const bool inBank = address == 0 || (address >= d.bank0Start && address < d.bank0End);
    return inBank ? ZQ_ERR_ARGUMENT : ZQ_ERR_ADDRESS;
}

Recording rebased(const Recording& r, uint64_t start)
{
    Recording c = r;
    for (Section& s : c.sections)
        s.address = s.address - r.start + start;
    c.start = start;
    setQuad(c.snapshot, B_START_ADDRESS, start);
    return c;
}

} // namespace

extern "C" {

int ZqStartRecording(uint64_t handle, uint32_t addressLow, uint32_t addressHigh, uint32_t frames,
                     uint32_t pre, ZqRecordEndCallback callback, uint32_t mode, void* context)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    uint64_t address = join(addressLow, addressHigh);
    if (result == ZQ_OK) {
        // With the card as the bank in use the address is one on the card.
        const uint32_t bank = param(d->active, P_PROP);
        const bool toCard = d->storage && (bank == 2 || bank == 5);
        uint64_t start = address || toCard ? address : d->bank0Start;
        uint64_t bytes = uint64_t(frames) * param(d->active, P_FRAME_SIZE);
        if (d->isRaw)
            result = ZQ_ERR_UNSUPPORTED;
        else if (frames < 1 || pre > frames)
            result = ZQ_ERR_ARGUMENT;
        else if (toCard ? !inRange(start, bytes, 0, d->storage->capacity)
                        : !inRange(start, bytes, d->bank0Start, d->bank0End))
            result = ZQ_ERR_ADDRESS;
        else {
            // Arming starts the sensor if acquisition was switched off.
            Clock::time_point now = Clock::now();
            if (!d->acquiring) {
                d->foldClock(now);
                d->acquiring = true;
            }
            startArming(*d, start, frames, pre, callback, mode, context, now);
        }
    }
    trace(d, "ZqStartRecording %#llx frames=%u pre=%u mode=%u -> %d", (unsigned long long)address,
          frames, pre, mode, result);
    return result;
}

int ZqStopRecording(uint64_t handle, uint32_t* state)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK) {
        stopNow(*d, Clock::now());
        if (state)
            *state = d->state;
    }
    trace(d, "ZqStopRecording -> %d", result);
    return result;
}

int ZqTrigger(uint64_t handle)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK) {
        if (d->playMode) {
            // A trigger ends camera-side playback.
            d->playMode = 0;
            d->state = d->savedState;
        }
        triggerNow(*d, Clock::now());
    }
    trace(d, "ZqTrigger -> %d", result);
    return result;
}

int ZqGetStatus(uint64_t handle, uint32_t* busy, uint32_t* mode, uint32_t* a, uint32_t* b,
                uint32_t* c, uint32_t* e)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && (!busy || !mode))
        result = ZQ_ERR_ARGUMENT;
    if (result == ZQ_OK) {
        Clock::time_point now = Clock::now();
        *busy = d->arm.active || (d->stopping && d->config.neverIdle) ? 1 : 0;
        *mode = d->state;
        uint32_t third = 0, fourth = 1000;
        if (d->playMode == 1) {
            third = param(d->active, P_PLAYBACK_POS);
        } else if (d->arm.active) {
            int64_t k = d->ticks(now) - d->arm.ticks0;
            uint32_t len = std::max(1u, d->arm.frames);
            fourth = 1000 - uint32_t(std::min<int64_t>(std::max<int64_t>(k, 0), len) * 1000 / len);
            third = d->config.memoryOverflow ? 1 : 0;
        }
        if (a)
            *a = third;
        if (b)
            *b = fourth;
        if (c)
            *c = 0;
        if (e)
            *e = 0;
    }
    if (d && d->traceLevel > 1)
        trace(d, "ZqGetStatus -> %d", result);
    return result;
}

int ZqGetTriggerPosition(uint64_t handle, uint32_t* first, uint32_t* second, uint32_t* third,
                         uint32_t* fourth)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && (!first || !second || !third || !fourth))
        result = ZQ_ERR_ARGUMENT;
    if (result == ZQ_OK && (!d->hasLast || d->last.sections.empty()))
        result = ZQ_ERR_NOT_FOUND;
    if (result == ZQ_OK) {
        const Recording& r = d->last;
        *first = r.pre;
        *second = r.frames;
        *third = r.triggerIndex;
        *fourth = r.triggerMs;
    }
    trace(d, "ZqGetTriggerPosition -> %d", result);
    return result;
}

int ZqGetBrocSections(uint64_t handle, ZqBrocSection* table, uint32_t count)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && (!table || count == 0 || count > 256))
        result = ZQ_ERR_ARGUMENT;
    if (result == ZQ_OK && (!d->hasLast || d->last.recMode != 2))
        result = ZQ_ERR_NOT_FOUND;
    if (result == ZQ_OK) {
        const Recording& r = d->last;
        for (uint32_t i = 0; i < count; ++i) {
            table[i] = ZqBrocSection{};
            if (i < r.sections.size()) {
                const Section& s = r.sections[i];
                table[i].start = s.address;
                table[i].firstFrame = s.oldestIndex();
            } else {
                table[i].start = r.start + uint64_t(i) * r.brocLen * r.frameSize;
            }
        }
    }
    trace(d, "ZqGetBrocSections %u -> %d", count, result);
    return result;
}

int ZqReadImage(uint64_t handle, uint32_t addressLow, uint32_t addressHigh, uint32_t frame,
                void* buffer)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && !buffer)
        result = ZQ_ERR_ARGUMENT;
    if (result == ZQ_OK && d->readFailuresLeft > 0) {
        d->readFailuresLeft -= 1;
        result = ZQ_ERR_READ;
    }
    if (result == ZQ_OK) {
        auto* out = static_cast<uint8_t*>(buffer);
        if (d->isRaw) {
            result = readRawFrame(*d, frame, out);
        } else {
            FrameId id;
            bool found;
            uint32_t w, h;
            deliveredSize(d->active, w, h);
            uint32_t depth = param(d->active, P_PIX_DEPTH);
            if (!frameAt(*d, join(addressLow, addressHigh), frame, id, found))
                result = frameError(*d, join(addressLow, addressHigh));
            else
                result = renderFor(*d, id, w, h, depth, out,
                                   std::max<uint64_t>(imageBytes(w, h, depth), uint64_t(w) * h * 3));
        }
    }
    if (d && d->traceLevel > 1)
        trace(d, "ZqReadImage %u -> %d", frame, result);
    return result;
}

int ZqReadToVideo(uint64_t handle, uint32_t addressLow, uint32_t addressHigh, uint32_t frame)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && !d->config.videoOutput)
        result = ZQ_ERR_UNSUPPORTED;
    if (result == ZQ_OK && !(addressLow == 0 && addressHigh == 0 && frame == 0xFFFFFFFFu)) {
        FrameId id;
        bool found;
        if (!frameAt(*d, join(addressLow, addressHigh), frame, id, found))
            result = frameError(*d, join(addressLow, addressHigh));
    }
    trace(d, "ZqReadToVideo %u -> %d", frame, result);
    return result;
}

int ZqPlayBack(uint64_t handle, uint32_t mode, uint32_t addressLow, uint32_t addressHigh,
               uint32_t count, uint32_t first, uint32_t last)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK) {
        if (mode == 0) {
            if (d->playMode) {
                d->playMode = 0;
                d->state = d->savedState;
            }
        } else if (!d->config.videoOutput && !d->config.videoPlayback) {
            result = ZQ_ERR_UNSUPPORTED;
        } else if (count == 0 || first >= count || last >= count || d->arm.active) {
            result = d->arm.active ? ZQ_ERR_BUSY : ZQ_ERR_ARGUMENT;
        } else {
            if (!d->playMode)
                d->savedState = d->state;
            d->playMode = mode;
            d->playFirst = first;
            // A range may wrap round the end of the circular recording.
            d->playLast = last >= first ? last : last + count;
            d->playCount = count;
            d->playStart = Clock::now();
            setParam(d->active, P_PLAYBACK_POS, first);
            d->state = mode == 1 ? 9 : 11;
            sendNotification(*d, "PLAYBACK");
        }
    }
    trace(d, "ZqPlayBack %u %u..%u -> %d", mode, first, last, result);
    return result;
}

int ZqSaveImage(uint64_t handle, const char* path, uint32_t addressLow, uint32_t addressHigh,
                uint32_t frame, uint32_t number, uint32_t count)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    std::string stem;
    if (result == ZQ_OK && !boundedString(path, ZQ_MAX_PATH - 16, stem))
        result = ZQ_ERR_ARGUMENT;
    if (result == ZQ_OK && d->isRaw)
        result = ZQ_ERR_UNSUPPORTED;
    if (result == ZQ_OK)
        result = saveFrame(*d, stem, join(addressLow, addressHigh), frame, number, count);
    trace(d, "ZqSaveImage \"%s\" %u %u/%u -> %d", stem.c_str(), frame, number, count, result);
    return result;
}

int ZqReset(uint64_t handle)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK) {
        d->arm.active = false;
        d->playMode = 0;
        d->stopping = false;
        d->state = 0;
        makeConsistent(d->geometry(), d->active);
        d->foldClock(Clock::now());
        sendNotification(*d, "REBOOTED");
    }
    trace(d, "ZqReset -> %d", result);
    return result;
}

int ZqAttach(uint64_t handle, uint32_t flag)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d, false);
    if (result == ZQ_OK && d->linkState != 0) {
        d->linkState = 0;
        sendNotification(*d, "RESTORED");
    }
    trace(d, "ZqAttach -> %d", result);
    return result;
}

int ZqWriteRegister(uint64_t handle, uint32_t bus, uint32_t reg, uint32_t* value)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && (bus != 1 || !value))
        result = ZQ_ERR_ARGUMENT;
    if (result == ZQ_OK)
        d->registers[reg] = *value;
    trace(d, "ZqWriteRegister %#x = %#x -> %d", reg, value ? *value : 0, result);
    return result;
}

int ZqRunJob(uint64_t handle, uint32_t job, ZqProgressCallback callback, void* context)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK) {
        if (job == 100) {
            if (d->jobRunning)
                d->jobAbort = true;
        } else if (job == 1) {
            if (!d->config.configured && !d->configuredDone)
                result = ZQ_ERR_BUSY;
        } else if (job == 2) {
            if (d->jobRunning) {
                result = ZQ_ERR_BUSY;
            } else {
                // The first-use configuration takes a while; its progress is
                // reported here, on the caller's thread.
                d->jobRunning = true;
                d->jobAbort = false;
                const uint32_t total = 50;
                for (uint32_t i = 1; i <= total && result == ZQ_OK; ++i) {
                    lock.unlock();
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    lock.lock();
                    // Closed meanwhile: the device may be gone, touch nothing.
                    if (!deviceOf(handle))
                        return ZQ_ERR_HANDLE;
                    if (d->jobAbort)
                        result = ZQ_ERR_ABORTED;
                    else if (!reportProgress(lock, handle, callback, context, i, total))
                        return ZQ_ERR_HANDLE;
                }
                d->jobRunning = false;
                if (result == ZQ_OK)
                    d->configuredDone = true;
            }
        } else {
            result = ZQ_ERR_ARGUMENT;
        }
    }
    trace(d, "ZqRunJob %u -> %d", job, result);
    return result;
}

int ZqReadDataBlock(uint64_t handle, uint32_t flag, uint32_t tag, uint32_t* size, void* buffer)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    const uint32_t kWbTag = 0x20670620u, kWbBytes = 8192;
    if (result == ZQ_OK && (!size || !buffer))
        result = ZQ_ERR_ARGUMENT;
    if (result == ZQ_OK && tag != kWbTag)
        result = ZQ_ERR_NOT_FOUND;
    if (result == ZQ_OK && *size < kWbBytes)
        result = ZQ_ERR_BUFFER;
    if (result == ZQ_OK) {
        auto* out = static_cast<uint8_t*>(buffer);
        memset(out, 0, kWbBytes);
        uint32_t first = d->config.badWhiteBalance ? 0x0BADBA11u : kWbTag;
        memcpy(out, &first, 4);
        // Four calibration points from tungsten to shade.
        const uint32_t temps[4] = {3200, 4300, 5600, 6500};
        for (int e = 0; e < 4; ++e) {
            uint8_t* entry = out + 4 + 148 * e;
            memcpy(entry + 64, &temps[e], 4);
            double m[9] = {1.60 - 0.15 * e, -0.30, -0.05, -0.20, 1.25, -0.05,
                           -0.05, -0.40, 1.10 + 0.20 * e};
            memcpy(entry + 76, m, sizeof m);
        }
        *size = kWbBytes;
    }
    trace(d, "ZqReadDataBlock %#x -> %d", tag, result);
    return result;
}

int ZqSetAcquisition(uint64_t handle, uint32_t on)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK) {
        d->foldClock(Clock::now());
        d->acquiring = on != 0;
    }
    trace(d, "ZqSetAcquisition %u -> %d", on, result);
    return result;
}

int ZqGetTime(uint64_t handle, uint32_t flag, ZqIrigTime* time)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && !time)
        result = ZQ_ERR_ARGUMENT;
    if (result == ZQ_OK) {
        *time = ZqIrigTime{};
        uint32_t sync = param(d->active, P_SYNCIN_CFG);
        if (d->config.timeSync && sync >= 5) {
            struct timespec ts;
            clock_gettime(CLOCK_REALTIME, &ts);
            struct tm tm;
            gmtime_r(&ts.tv_sec, &tm);
            time->year = uint32_t(tm.tm_year + 1900);
            time->dayOfYear = uint32_t(tm.tm_yday + 1);
            time->hours = uint32_t(tm.tm_hour);
            time->minutes = uint32_t(tm.tm_min);
            time->seconds = uint32_t(tm.tm_sec);
            time->microseconds = uint32_t(ts.tv_nsec / 1000);
        }
    }
    if (d && d->traceLevel > 1)
        trace(d, "ZqGetTime -> %d", result);
    return result;
}

int ZqSetMonoOutput(uint64_t handle, uint32_t on)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK)
        d->monoOutput = on ? 1 : 0;
    trace(d, "ZqSetMonoOutput %u -> %d", on, result);
    return result;
}

// ---- memory banks and storage ----------------------------------------------

int ZqEraseMemory(uint64_t handle)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && d->arm.active)
        result = ZQ_ERR_BUSY;
    if (result == ZQ_OK) {
        d->bank0.clear();
        d->hasLast = false;
        if (d->state == 1)
            d->state = 0;
    }
    trace(d, "ZqEraseMemory -> %d", result);
    return result;
}

int ZqEraseStorage(uint64_t handle)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && !d->storage)
        result = ZQ_ERR_UNSUPPORTED;
    if (result == ZQ_OK)
        d->storage->stored.clear();
    trace(d, "ZqEraseStorage -> %d", result);
    return result;
}

int ZqGetSegmentList(uint64_t handle, uint32_t bank, ZqSettings* blocks, void* sections,
                     uint32_t* count)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && (!blocks || !count || bank > 1))
        result = ZQ_ERR_ARGUMENT;
    if (result == ZQ_OK && bank == 1 && !d->storage)
        result = ZQ_ERR_UNSUPPORTED;
    if (result == ZQ_OK) {
        // The camera keeps its directory in the order it wrote it, which is
        // not the order of the addresses.
        std::vector<const Recording*> list;
        if (bank == 0) {
            for (auto it = d->bank0.rbegin(); it != d->bank0.rend(); ++it)
                list.push_back(&*it);
        } else {
            const auto& stored = d->storage->stored;
            size_t n = stored.size();
            for (size_t i = 0; i < n; ++i)
                list.push_back(&stored[(i + n / 2) % n]);
        }
        uint32_t capacity = *count, n = 0;
        for (const Recording* r : list) {
            if (n >= capacity)
                break;
            memcpy(blocks[n].bytes, r->snapshot, kBlockSize);
            if (sections) {
                auto* table = reinterpret_cast<ZqBrocSection*>(static_cast<uint8_t*>(sections) +
                                                               size_t(n) * 4096);
                memset(table, 0, 4096);
                for (size_t s = 0; s < r->sections.size() && s < 256 && r->recMode == 2; ++s) {
                    table[s].start = r->sections[s].address;
                    table[s].firstFrame = r->sections[s].oldestIndex();
                }
            }
            ++n;
        }
        if (bank == 1 && n > 0 && n < capacity) {
            // The card's open entry: where the next recording will go.
            const Recording& lastStored = d->storage->stored.back();
            memcpy(blocks[n].bytes, lastStored.snapshot, kBlockSize);
            setQuad(blocks[n].bytes, B_START_ADDRESS, lastStored.end());
            setParam(blocks[n].bytes, P_FRAMES, 0);
            setWord(blocks[n].bytes, B_STORED_STATE, 2);
            if (sections)
                memset(static_cast<uint8_t*>(sections) + size_t(n) * 4096, 0, 4096);
            ++n;
        }
        *count = n;
    }
    trace(d, "ZqGetSegmentList bank=%u -> %d", bank, result);
    return result;
}

int ZqMemoryCommand(uint64_t handle, uint32_t command, uintptr_t argument, uint32_t v1,
                    uint32_t v2)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && !d->storage)
        result = ZQ_ERR_UNSUPPORTED;
    if (result == ZQ_OK) {
        auto& stored = d->storage->stored;
        switch (command) {
        case 11:
            if (!argument)
                result = ZQ_ERR_ARGUMENT;
            else
                d->storage->backup = *reinterpret_cast<const ZqBackupRecord*>(argument);
            break;
        case 17: {
            if (!argument) {
                result = ZQ_ERR_ARGUMENT;
                break;
            }
            const auto& rec = *reinterpret_cast<const ZqSegmentPlayRecord*>(argument);
            auto it = std::find_if(stored.begin(), stored.end(),
                                   [&](const Recording& r) { return r.start == rec.start; });
            const uint64_t to = rec.bank0Start ? rec.bank0Start : d->bank0Start;
            if (it == stored.end())
                result = ZQ_ERR_NOT_FOUND;
            else if (!inRange(to, it->end() - it->start, d->bank0Start, d->bank0End))
                result = ZQ_ERR_ADDRESS;
            else
                placeRecording(*d, rebased(*it, to));
            break;
        }
        case 18:
            if (argument >= stored.size())
                result = ZQ_ERR_NOT_FOUND;
            else
                stored.erase(stored.begin() + ptrdiff_t(argument));
            break;
        default:
            result = ZQ_ERR_ARGUMENT;
        }
    }
    trace(d, "ZqMemoryCommand %u -> %d", command, result);
    return result;
}

int ZqLoadFromStorage(uint64_t handle, uint32_t bank0Low, uint32_t bank0High,
                      uint32_t segmentLow, uint32_t segmentHigh, uint32_t flag, uint32_t frames,
                      ZqProgressCallback callback, void* context)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && !d->storage)
        result = ZQ_ERR_UNSUPPORTED;
    const uint64_t target = join(bank0Low, bank0High), segment = join(segmentLow, segmentHigh);
    const Recording* src = nullptr;
    if (result == ZQ_OK) {
        for (const Recording& r : d->storage->stored)
            if (r.start == segment)
                src = &r;
        if (!src)
            result = ZQ_ERR_NOT_FOUND;
        else if (!inRange(target, src->end() - src->start, d->bank0Start, d->bank0End))
            result = ZQ_ERR_ADDRESS;
        else if (d->arm.active)
            result = ZQ_ERR_BUSY;
    }
    if (result == ZQ_OK) {
        Recording copy = rebased(*src, target);
        setWord(copy.snapshot, B_ORIGIN, 0);
        uint64_t bytes = copy.end() - copy.start;
        uint32_t total = std::min(frames ? frames : copy.frames, copy.frames + 1);
        result = runProgress(lock, handle, bytes, callback, context, total);
        if (result == ZQ_OK) {
            placeRecording(*d, copy);
            d->last = copy;
            d->hasLast = true;
        }
    }
    trace(d, "ZqLoadFromStorage %#llx -> %d", (unsigned long long)segment, result);
    return result;
}

int ZqSaveToStorage(uint64_t handle, uint32_t segmentLow, uint32_t segmentHigh, uint32_t bank0Low,
                    uint32_t bank0High, uint32_t first, uint32_t last, ZqProgressCallback callback,
                    void* context)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && !d->storage)
        result = ZQ_ERR_UNSUPPORTED;
    const uint64_t target = join(segmentLow, segmentHigh);
    const uint64_t source = join(bank0Low, bank0High);
    const Recording* src = nullptr;
    if (result == ZQ_OK) {
        src = recordingAt(*d, source);
        if (!src)
            result = ZQ_ERR_NOT_FOUND;
        else if (first > last || last >= src->frames)
            result = ZQ_ERR_ARGUMENT;
        else if (!inRange(target, uint64_t(last - first + 1) * src->frameSize, 0,
                          d->storage->capacity))
            result = ZQ_ERR_BUFFER;
    }
    Recording saved;
    if (result == ZQ_OK) {
        const uint32_t n = last - first + 1;
        if (src->recMode == 2 && first == 0 && last + 1 == src->frames) {
            saved = rebased(*src, target);
        } else {
            // A range of a circular recording is stored oldest frame first.
            saved = *src;
            saved.start = target;
            saved.frames = n;
            saved.recMode = 1;
            saved.brocLen = 0;
            saved.pre = src->pre > first ? std::min(src->pre - first, n) : 0;
            bool found;
            FrameId f0 = playbackFrame(*src, first, found);
            Section sec;
            sec.address = target;
            sec.len = n;
            sec.kOld = 0;
            sec.kEnd = n;
            sec.base = int64_t(f0.number);
            saved.sections = {sec};
            saved.numbers.clear();
            if (src->recMode == 2) {
                // Sections are not consecutive: keep each frame's number.
                for (uint32_t j = 0; j < n; ++j)
                    saved.numbers.push_back(playbackFrame(*src, first + j, found).number);
            }
            saved.triggerIndex = saved.pre;
            setParam(saved.snapshot, P_FRAMES, n);
            setParam(saved.snapshot, P_PRE_TRIG, saved.pre);
            setParam(saved.snapshot, P_REC_MODE, 1);
            setParam(saved.snapshot, P_1ST_FRM_IDX, 0);
            setParam(saved.snapshot, P_BROC_TOT_LEN, n);
            setQuad(saved.snapshot, B_START_ADDRESS, target);
        }
        setWord(saved.snapshot, B_ORIGIN, 5);
        setWord(saved.snapshot, B_STORED_STATE, 0);
        sendNotification(*d, "DISKSAVE");
        result = runProgress(lock, handle, saved.end() - saved.start, callback, context,
                             saved.frames);
    }
    if (result == ZQ_OK) {
        storeOnCard(*d->storage, saved);
        sendNotification(*d, "IDLEMODE");
    }
    trace(d, "ZqSaveToStorage %#llx <- %#llx %u..%u -> %d", (unsigned long long)target,
          (unsigned long long)source, first, last, result);
    return result;
}

int ZqStreamToDisk(uint64_t handle, uint32_t start, ZqStreamRequest* request,
                   ZqStreamProgressCallback callback, void* context)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && start) {
        Stream st;
        std::string text;
        if (!request || request->folderCount < 1 || request->folderCount > 4 ||
            !boundedString(request->basePath, sizeof request->basePath, st.base))
            result = ZQ_ERR_ARGUMENT;
        for (uint32_t i = 0; result == ZQ_OK && i < request->folderCount; ++i) {
            if (!boundedString(request->folders[i], sizeof request->folders[i], text) ||
                text.empty())
                result = ZQ_ERR_ARGUMENT;
            else
                st.folders.push_back(text);
        }
        if (result == ZQ_OK) {
            st.active = true;
            st.frames = request->frames;
            st.callback = callback;
            st.context = context;
            d->stream = st;
        }
    } else if (result == ZQ_OK) {
        d->stream.active = false;
    }
    trace(d, "ZqStreamToDisk %u -> %d", start, result);
    return result;
}

int ZqSetNotifyCallback(uint64_t handle, ZqNotifyCallback callback, void* context)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d, false);
    if (result == ZQ_OK) {
        d->notify = callback;
        d->notifyContext = context;
        if (callback && !d->eventsScheduled) {
            // The camera file's events count from the first registration, so
            // that a program sees them however long its opening takes.
            d->eventsScheduled = true;
            Clock::time_point now = Clock::now();
            for (const std::string& e : d->config.events) {
                size_t at = e.find('@');
                uint64_t ms = at == std::string::npos ? 0 : strtoull(e.c_str() + at + 1, nullptr, 10);
                d->events.push_back({now + std::chrono::milliseconds(ms), e.substr(0, at)});
            }
            std::stable_sort(d->events.begin(), d->events.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            sdk().wake.notify_all();
        }
    }
    trace(d, "ZqSetNotifyCallback -> %d", result);
    return result;
}

} // extern "C"
