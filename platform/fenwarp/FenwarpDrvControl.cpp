// The exported calls that reset and attach cameras, run jobs and read their
// clocks and data blocks.

#include "FenwarpDrvInternal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

using namespace fenwarp;

extern "C" {

// Simulates the camera calls for reset, attach, registers, jobs, data blocks and time on top of
// one shared table of open handles. A call holds the SDK lock while it touches a Device, and
// camera() both resolves the handle and advances the simulation to the present before the call
// acts. Work is done only while result is still ZQ_OK, so the first failed check decides the
// error. ZqRunJob alone gives the lock up midway, which is why its progress lives in jobRunning
// and jobAbort on the device and the handle is looked up again after each wait.
int ZqReset(uint64_t handle)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK) {
        // Arming, playback and a pending stop are all dropped before state returns to 0. The
        // record-end callback is not called from here.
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
    // Passing false lets the call reach a camera whose link is down. With the default, camera()
    // would return ZQ_ERR_DISCONNECTED before linkState could be cleared. Attaching a camera whose
    // linkState is already 0 succeeds without a notification.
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
    // Bus 1 is the sole bus accepted. The value is read through the pointer and never written
    // back, and the trace below tests it again because a rejected call may have passed null.
    if (result == ZQ_OK && (bus != 1 || !value))
        result = ZQ_ERR_ARGUMENT;
    if (result == ZQ_OK)
        d->registers[reg] = *value;
    trace(d, "ZqWriteRegister %#x = %#x -> %d", reg, value ? *value : 0, result);
    return result;
}

// Job 100 asks a running job 2 to stop, job 1 only tests whether the camera has been configured,
// and job 2 does the configuring and blocks for at least 100 ms (50 steps of 2 ms).
int ZqRunJob(uint64_t handle, uint32_t job, ZqProgressCallback callback, void* context)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK) {
        if (job == 100) {
            // Without a running job the request is dropped and still returns ZQ_OK, so it cannot
            // cancel a later one.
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
                // jobRunning turns away a second job 2 while the lock is open during the steps;
                // clearing jobAbort keeps an earlier abort from ending this run.
                d->jobAbort = false;
                const uint32_t total = 50;
                for (uint32_t i = 1; i <= total && result == ZQ_OK; ++i) {
                    lock.unlock();
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    lock.lock();
                    // Closed meanwhile: the device may be gone, touch nothing.
                    if (!deviceOf(handle))
                        return ZQ_ERR_HANDLE;
                    // An abort is noticed at the next step: one set during the report of step 10
                    // ends the job in step 11, after ten reports.
                    if (d->jobAbort)
                        result = ZQ_ERR_ABORTED;
                    else if (!reportProgress(lock, handle, callback, context, i, total))
                        return ZQ_ERR_HANDLE;
                }
                d->jobRunning = false;
                // An aborted run leaves configuredDone as it was, so job 1 keeps answering as
                // before.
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

// On entry size holds the buffer's capacity, and on success the bytes written, always 8192. A
// failed call changes neither size nor buffer.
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
        // Entries are 148 bytes apart after the 4-byte tag, and the 72-byte matrix at offset 76
        // fills each to its end. The last one starts at 448 and ends at 596, well inside the
        // block. memcpy is needed because the doubles are not always aligned: the second matrix
        // starts at byte 228.
        for (int e = 0; e < 4; ++e) {
            uint8_t* entry = out + 4 + 148 * e;
            memcpy(entry + 64, &temps[e], 4);
            // From the first point to the last the red gain falls from 1.60 to 1.15 and the blue
            // gain rises from 1.10 to 1.70.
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
        // The clock is folded before the flag changes, the same order ZqStartRecording keeps when
        // it switches acquisition on.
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
        // Without time sync, or with a sync setting below 5, the call still succeeds and the time
        // stays all zero.
        if (d->config.timeSync && sync >= 5) {
            struct timespec ts;
            clock_gettime(CLOCK_REALTIME, &ts);
            struct tm tm;
            gmtime_r(&ts.tv_sec, &tm);
            time->year = uint32_t(tm.tm_year + 1900);
            // tm_yday counts from 0, so 1 January is reported as day 1. The time is UTC.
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

} // extern "C"
