// The exported calls on settings blocks, parameters, tables and live images.

#include "FenwarpDrvInternal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

using namespace fenwarp;

extern "C" {

// Checks run in a fixed order, handle first and then block, so a bad handle is reported even when
// the block is bad too. On any error the caller's block is left as it was.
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

// The device takes the block first and makeConsistent then works on the device's own active copy.
// The caller's block is therefore not brought up to date with the adjusted values; ZqReadSettings
// fetches them, and ZqCommitSettings does both in one call.
int ZqWriteSettings(uint64_t handle, ZqSettings* block)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    int result = !d ? ZQ_ERR_HANDLE : !recordSound(block) ? ZQ_ERR_BLOCK : ZQ_OK;
    if (result == ZQ_OK) {
        // Read before takeBlock and makeConsistent work on the device, so that
        // noteRecordingSettings gets the flag as it stood when the call came in.
        const bool marked = param(d->active, P_SETTINGS_CHANGED) != 0;
        // A locked parameter keeps its value; the rest of the block is taken.
        uint8_t taken[kBlockSize];
        memcpy(taken, block->bytes, kBlockSize);
        // A refused parameter does not stop the write. The error code tells the caller that some
        // value was kept back, while the steps below still run with the rest.
        if (keepRefused(*d, taken))
            result = ZQ_ERR_PARAMETER;
        takeBlock(*d, taken);
        makeConsistent(d->geometry(), d->active);
        noteRecordingSettings(*d, block->bytes, marked);
        d->foldClock(Clock::now());
    }
    trace(d, "ZqWriteSettings -> %d", result);
    return result;
}

// Differs from ZqWriteSettings in that keepRefused and makeConsistent work directly on the
// caller's block before the device takes it, so the caller sees the values that came into effect.
int ZqCommitSettings(uint64_t handle, ZqSettings* block)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    int result = !d ? ZQ_ERR_HANDLE : !recordSound(block) ? ZQ_ERR_BLOCK : ZQ_OK;
    if (result == ZQ_OK) {
        const bool marked = param(d->active, P_SETTINGS_CHANGED) != 0;
        // A locked parameter keeps its value, in the caller's block too; the
        // rest is made effective.
        if (keepRefused(*d, block->bytes))
            result = ZQ_ERR_PARAMETER;
        // Must come before takeBlock, which hands the adjusted bytes to the device.
        makeConsistent(d->geometry(), block->bytes);
        takeBlock(*d, block->bytes);
        noteRecordingSettings(*d, block->bytes, marked);
        d->foldClock(Clock::now());
    }
    trace(d, "ZqCommitSettings -> %d", result);
    return result;
}

// Ids for which isReported holds are answered from the device's active block and the others from
// the caller's block, so a value set with ZqSetParameter can be read back before it is committed.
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
        // Brings the device up to the present first, so that the reported value is not the one
        // left by an earlier call.
        advance(*d, Clock::now());
        *value = param(d->active, id);
    } else if (result == ZQ_OK) {
        *value = param(block->bytes, id);
    }
    if (d && d->traceLevel > 1)
        trace(d, "ZqGetParameter %u -> %d", id, result);
    return result;
}

// Changes only the caller's block; the device's active block stays as it is until the block is
// written or committed. ZqApplyParameter is the call that changes the device directly.
int ZqSetParameter(uint64_t handle, ZqSettings* block, uint32_t id, uint32_t value)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    // A camera told to refuse an id (its firmware locks it) answers as for an
    // id it does not know.
    const bool locked = d && refuses(*d, id);
    int result = !d                   ? ZQ_ERR_HANDLE
                 : !blockSound(block) ? ZQ_ERR_BLOCK
                 : !paramOffset(id) || isDerived(id) || locked ? ZQ_ERR_PARAMETER
                                                               : ZQ_OK;
    if (result == ZQ_OK) {
        setParam(block->bytes, id, value);
        // Runs after setParam so that the derived values follow from the new one. Those are the
        // ids isDerived turns away above, which a caller cannot set by hand.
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
    // The limit goes to a local first, so the caller's value is written only when the whole call
    // succeeds.
    uint32_t v = 0;
    if (result == ZQ_OK && !parameterLimit(d->geometry(), block->bytes, id, selector, v))
        result = ZQ_ERR_PARAMETER;
    if (result == ZQ_OK)
        *value = v;
    trace(d, "ZqGetParameterLimit %u/%u -> %d", id, selector, result);
    return result;
}

// Works without a caller's block: one value goes straight into the active block, which is then
// made consistent again and the clock folded, as after a full write.
int ZqApplyParameter(uint64_t handle, uint32_t id, uint32_t value)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    int result = !d ? ZQ_ERR_HANDLE
                 : !paramOffset(id) || isDerived(id) || refuses(*d, id) ? ZQ_ERR_PARAMETER
                                                                       : ZQ_OK;
    if (result == ZQ_OK) {
        setParam(d->active, id, value);
        makeConsistent(d->geometry(), d->active);
        d->foldClock(Clock::now());
    }
    trace(d, "ZqApplyParameter %u = %u -> %d", id, value, result);
    return result;
}

// Accepts 1 to 65536 entries. The table is copied into a new constant vector and the shared
// pointer replaced, so a holder of the earlier table keeps it unchanged.
int ZqLoadLut(uint64_t handle, const uint16_t* table, uint32_t entries)
{
    Sdk& s = sdk();
    Lock lock(s.mutex);
    Device* d = deviceOf(handle);
    int result = ZQ_OK;
    if (d)
        advance(*d, Clock::now());
    if (!d)
        result = ZQ_ERR_HANDLE;
    else if (!table || entries == 0 || entries > (1u << 16))
        result = ZQ_ERR_ARGUMENT;
    else if (!d->connected())
        result = ZQ_ERR_DISCONNECTED; // the table goes over the link
    else
        d->lut = std::make_shared<const std::vector<uint16_t>>(table, table + entries);
    trace(d, "ZqLoadLut %u -> %d", entries, result);
    return result;
}

// The link is tested before isRaw, so a disconnected raw device answers ZQ_ERR_DISCONNECTED here
// but ZQ_ERR_UNSUPPORTED in ZqGrabImage.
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
    // With frame 41 in progress next is 42, and the loop runs until the tick count reaches it.
    const int64_t next = d->ticks(start) + 1;
    uint64_t h = handle;
    while (true) {
        Clock::time_point now = Clock::now();
        if (d->ticks(now) >= next)
            break;
        // Tested after the tick count, so a frame that is due exactly at the deadline is still
        // delivered.
        if (now >= deadline) {
            trace(d, "ZqGrabImage -> %d", ZQ_ERR_TIMEOUT);
            return ZQ_ERR_TIMEOUT;
        }
        // A slaved camera is polled every 200000 ns (0.2 ms); any other sleeps one frame period at
        // a time. Either wait is cut short at the deadline.
        auto wait = std::chrono::nanoseconds(d->slaved() ? 200000 : d->periodNs());
        lock.unlock();
        std::this_thread::sleep_until(std::min(deadline, now + wait));
        lock.lock();
        // The lock was released during the sleep, so another thread may have closed the device.
        // The pointer is looked up again and the old one must not be used.
        d = deviceOf(h);
        if (!d)
            return ZQ_ERR_HANDLE;
    }
    int result = deliver(*d, request, uint32_t(next));
    trace(d, "ZqGrabImage -> %d", result);
    return result;
}

} // extern "C"
