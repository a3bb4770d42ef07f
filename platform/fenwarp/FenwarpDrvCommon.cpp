// The helpers the exported calls share (see FenwarpDrvInternal.h).

#include "FenwarpDrvInternal.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace fenwarp {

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

// A block the camera takes whole must be one of the SDK's own records: bytes
// from elsewhere (a damaged file) never reach the camera, not even in part.
bool recordSound(const ZqSettings* block)
{
    return blockSound(block) && getWord(block->bytes, B_SIGNATURE) == kBlockSignature;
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

bool refuses(const Device& d, uint32_t id)
{
    const std::vector<uint32_t>& ids = d.config.refusedParameters;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool keepRefused(const Device& d, uint8_t* block)
{
    bool changed = false;
    for (uint32_t id : d.config.refusedParameters)
        if (paramOffset(id) && param(block, id) != param(d.active, id)) {
            setParam(block, id, param(d.active, id));
            changed = true;
        }
    return changed;
}

const char* pointerFromHalves(uint32_t low, uint32_t high)
{
    return reinterpret_cast<const char*>(uintptr_t((uint64_t(high) << 32) | low));
}

// Delivers images into a request's buffer; the caller holds the lock.
// The camera's auto-exposure loop, one step per image it delivers while
// auto exposure is on. The scene gives luma 128 at the exposure the user set
// and scales with the exposure; the loop reports the luma of the image just
// made and moves the exposure toward the one that gives the reference luma,
// a fraction (speed + 1) / 8 of the way, inside the auto-exposure range.
void autoExposureStep(Device& d)
{
    uint8_t* a = d.active;
    if (param(a, P_AE_ENABLE) == 0) {
        setParam(a, P_AE_EXPOSURE, 0);
        setParam(a, P_AE_CUR_LUMA, 0);
        return;
    }
    const double set = std::max<uint32_t>(param(a, P_EXPOSURE), 1000);
    const double longest = std::max<uint32_t>(param(a, P_EXPOSURE_MAX), 1000);
    double lowest = param(a, P_AE_MIN_EXP);
    double highest = param(a, P_AE_MAX_EXP);
    if (lowest < 1000) lowest = 1000;
    if (highest == 0 || highest > longest) highest = longest;
    if (lowest > highest) lowest = highest;
    double e = param(a, P_AE_EXPOSURE);
    if (e == 0) e = set;
    const double luma = std::min(255.0, 128.0 * e / set);
    const double reference = std::clamp<uint32_t>(param(a, P_AE_REFERENCE), 1, 255);
    const double target = set * reference / 128.0;
    const double step = (std::min<uint32_t>(param(a, P_AE_SPEED), 7) + 1) / 8.0;
    const double next = std::clamp(e + (target - e) * step, lowest, highest);
    setParam(a, P_AE_CUR_LUMA, uint32_t(std::max(1.0, luma + 0.5)));
    setParam(a, P_AE_EXPOSURE, uint32_t(next + 0.5));
}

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
    autoExposureStep(d);
    return ZQ_OK;
}

// Looks the handle up and brings the camera up to now. The result says why
// the call cannot go on (0 when it can).
int camera(uint64_t handle, Device*& d, bool needsLink)
{
    d = deviceOf(handle);
    if (!d)
        return ZQ_ERR_HANDLE;
    advance(*d, Clock::now());
    if (needsLink && !d->connected())
        return ZQ_ERR_DISCONNECTED;
    return ZQ_OK;
}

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

} // namespace fenwarp
