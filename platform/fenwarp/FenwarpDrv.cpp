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
    for (uint32_t i = 0; i < req->images; ++i)
        renderImage(out + i * one, w, h, depth, FrameId{d.config.serial, 0, number + i});
    return ZQ_OK;
}

int notSupportedYet(uint64_t handle, const char* name)
{
    Lock lock(sdk().mutex);
    Device* d = deviceOf(handle);
    trace(d, "%s h=%llx -> %d", name, (unsigned long long)handle, ZQ_ERR_UNSUPPORTED);
    return ZQ_ERR_UNSUPPORTED;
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
        initialBlock(d->geometry(), d->active);
        s.devices.push_back(std::move(d));
    }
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
    s.handles.clear();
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
    for (auto& d : s.devices) {
        if (n >= capacity)
            break;
        if (mask & interfaceMaskBit(d->config.interfaceType))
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
            d->liveEpoch = Clock::now();
            d->readFailuresLeft = d->config.failingReads;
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
    s.handles.erase(handle);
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
    case 19: a = c.configured; break;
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
        memcpy(d->active, block->bytes, kBlockSize);
        makeConsistent(d->geometry(), d->active);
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
        memcpy(d->active, block->bytes, kBlockSize);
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
    if (result == ZQ_OK)
        *value = param(block->bytes, id);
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
    int result = d ? deliver(*d, request, d->liveFrame(Clock::now())) : ZQ_ERR_HANDLE;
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
    // The next image is the one after the frame in progress.
    Clock::time_point now = Clock::now();
    uint32_t next = d->liveFrame(now) + 1;
    Clock::time_point due = d->liveEpoch + std::chrono::nanoseconds(uint64_t(next) * d->periodNs());
    if (due - now > std::chrono::milliseconds(timeoutMs)) {
        trace(d, "ZqGrabImage -> %d", ZQ_ERR_TIMEOUT);
        return ZQ_ERR_TIMEOUT;
    }
    uint64_t h = handle;
    lock.unlock();
    std::this_thread::sleep_until(due);
    lock.lock();
    d = deviceOf(h);
    if (!d)
        return ZQ_ERR_HANDLE;
    int result = deliver(*d, request, next);
    trace(d, "ZqGrabImage -> %d", result);
    return result;
}

// Operations of the recording engine, the banks and the storage cards.
int ZqSetAcquisition(uint64_t h, uint32_t) { return notSupportedYet(h, "ZqSetAcquisition"); }
int ZqGetTime(uint64_t h, uint32_t, ZqIrigTime*) { return notSupportedYet(h, "ZqGetTime"); }
int ZqSetMonoOutput(uint64_t h, uint32_t) { return notSupportedYet(h, "ZqSetMonoOutput"); }
int ZqStartRecording(uint64_t h, uint32_t, uint32_t, uint32_t, uint32_t, ZqRecordEndCallback,
                     uint32_t, void*)
{
    return notSupportedYet(h, "ZqStartRecording");
}
int ZqStopRecording(uint64_t h, uint32_t*) { return notSupportedYet(h, "ZqStopRecording"); }
int ZqTrigger(uint64_t h) { return notSupportedYet(h, "ZqTrigger"); }
int ZqGetStatus(uint64_t h, uint32_t*, uint32_t*, uint32_t*, uint32_t*, uint32_t*, uint32_t*)
{
    return notSupportedYet(h, "ZqGetStatus");
}
int ZqGetTriggerPosition(uint64_t h, uint32_t*, uint32_t*, uint32_t*, uint32_t*)
{
    return notSupportedYet(h, "ZqGetTriggerPosition");
}
int ZqGetBrocSections(uint64_t h, ZqBrocSection*, uint32_t)
{
    return notSupportedYet(h, "ZqGetBrocSections");
}
int ZqReadImage(uint64_t h, uint32_t, uint32_t, uint32_t, void*)
{
    return notSupportedYet(h, "ZqReadImage");
}
int ZqReadToVideo(uint64_t h, uint32_t, uint32_t, uint32_t)
{
    return notSupportedYet(h, "ZqReadToVideo");
}
int ZqPlayBack(uint64_t h, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)
{
    return notSupportedYet(h, "ZqPlayBack");
}
int ZqSaveImage(uint64_t h, const char*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)
{
    return notSupportedYet(h, "ZqSaveImage");
}
int ZqReset(uint64_t h) { return notSupportedYet(h, "ZqReset"); }
int ZqAttach(uint64_t h, uint32_t) { return notSupportedYet(h, "ZqAttach"); }
int ZqWriteRegister(uint64_t h, uint32_t, uint32_t, uint32_t*)
{
    return notSupportedYet(h, "ZqWriteRegister");
}
int ZqRunJob(uint64_t h, uint32_t, ZqProgressCallback, void*) { return notSupportedYet(h, "ZqRunJob"); }
int ZqReadDataBlock(uint64_t h, uint32_t, uint32_t, uint32_t*, void*)
{
    return notSupportedYet(h, "ZqReadDataBlock");
}
int ZqEraseMemory(uint64_t h) { return notSupportedYet(h, "ZqEraseMemory"); }
int ZqEraseStorage(uint64_t h) { return notSupportedYet(h, "ZqEraseStorage"); }
int ZqGetSegmentList(uint64_t h, uint32_t, ZqSettings*, void*, uint32_t*)
{
    return notSupportedYet(h, "ZqGetSegmentList");
}
int ZqMemoryCommand(uint64_t h, uint32_t, uintptr_t, uint32_t, uint32_t)
{
    return notSupportedYet(h, "ZqMemoryCommand");
}
int ZqLoadFromStorage(uint64_t h, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                      ZqProgressCallback, void*)
{
    return notSupportedYet(h, "ZqLoadFromStorage");
}
int ZqSaveToStorage(uint64_t h, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                    ZqProgressCallback, void*)
{
    return notSupportedYet(h, "ZqSaveToStorage");
}
int ZqStreamToDisk(uint64_t h, uint32_t, ZqStreamRequest*, ZqStreamProgressCallback, void*)
{
    return notSupportedYet(h, "ZqStreamToDisk");
}
int ZqSetNotifyCallback(uint64_t h, ZqNotifyCallback, void*)
{
    return notSupportedYet(h, "ZqSetNotifyCallback");
}

} // extern "C"
