// The exported calls that record into camera memory and read recordings back.

#include "FenwarpDrvInternal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

using namespace fenwarp;

extern "C" {

// Drives a recording through its life on the simulated camera: arm, trigger or stop, poll the
// status, then read, play back or save the frames. Addresses arrive as two 32-bit halves and are
// joined before use. The calls meet in the Device: arm describes the recording in progress, last
// the one that the trigger and section queries describe, and state the mode reported to the
// caller. Playback borrows state and keeps the former value in savedState, so whichever call ends
// playback must put it back. As each call first advances the camera to now, polling alone moves a
// recording forward.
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
        // storage is tested here because its capacity is read below whenever toCard is true.
        const bool toCard = d->storage && (bank == 2 || bank == 5);
        // Address 0 stands for the start of bank 0, but on the card 0 is a real address and is
        // kept.
        uint64_t start = address || toCard ? address : d->bank0Start;
        // Widening frames first keeps the product of two 32-bit values from overflowing, so the
        // range check sees the true size.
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
            // The clock fold and the arming use the same now, so no time passes between the
            // sensor's start and the arming.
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
        // The state is read after stopNow, so the caller gets the camera's state once the stop has
        // been handled.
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
            // The state from before playback returns first, so triggerNow does not act on a camera
            // still marked as playing. The trigger itself is then carried out as usual.
            d->state = d->savedState;
            sendNotification(*d, "IDLEMODE");
        }
        triggerNow(*d, Clock::now());
    }
    trace(d, "ZqTrigger -> %d", result);
    return result;
}

// Only busy and mode are required; the other four may be null.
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
        // The third value is the playback position while playMode is 1, or the overflow flag while
        // armed. The fourth is the share of the recording still to go in thousandths, and stays at
        // 1000 when nothing is armed.
        uint32_t third = 0, fourth = 1000;
        if (d->playMode == 1) {
            third = param(d->active, P_PLAYBACK_POS);
        } else if (d->arm.active) {
            int64_t k = d->ticks(now) - d->arm.ticks0;
            uint32_t len = std::max(1u, d->arm.frames);
            // With 200 frames armed and 50 ticks gone this gives 1000 - 50 * 1000 / 200 = 750. The
            // tick count is held between 0 and len, so the value never leaves 0..1000 even when
            // ticks run past the recording, and len is at least 1 to avoid dividing by zero.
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
    // Until a recording with at least one section exists there is no trigger to report, and the
    // outputs stay untouched.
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
    // Section tables exist only for a last recording made in recMode 2.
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
                // Sections that were not recorded still get the address where they would lie, with
                // firstFrame left at 0. With brocLen 100 and frameSize 1000, entry 3 starts 300000
                // bytes after the recording.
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
    // Each configured read failure is used up by one call and leaves the buffer unwritten. A null
    // buffer is rejected earlier and does not use one up.
    if (result == ZQ_OK && d->readFailuresLeft > 0) {
        d->readFailuresLeft -= 1;
        result = ZQ_ERR_READ;
    }
    if (result == ZQ_OK) {
        auto* out = static_cast<uint8_t*>(buffer);
        // A raw recording is read by frame number alone; the address is ignored.
        if (d->isRaw) {
            result = readRawFrame(*d, frame, out);
        } else {
            FrameId id;
            bool found;
            uint32_t w, h;
            // Size and depth come from the active settings, not from those of the recording.
            deliveredSize(d->active, w, h);
            uint32_t depth = param(d->active, P_PIX_DEPTH);
            if (!frameAt(*d, join(addressLow, addressHigh), frame, id, found))
                result = frameError(*d, join(addressLow, addressHigh));
            else {
                // Memory holds the frames as exposed: their gain is the recording's.
                const Recording* rec = recordingAt(*d, join(addressLow, addressHigh));
                // No buffer size is passed in, so the caller must provide the larger of the
                // image's bytes and three bytes per pixel, which is at least 6220800 bytes for
                // 1920 x 1080. Without a found frame inside a recording, no snapshot is handed
                // over.
                result = renderFor(*d, id, w, h, depth, out,
                                   std::max<uint64_t>(imageBytes(w, h, depth), uint64_t(w) * h * 3),
                                   rec && found ? rec->snapshot : nullptr);
            }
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
    // Address 0 with frame 0xFFFFFFFF skips the lookup. For other values the call only checks that
    // the frame can be addressed; no image is produced here.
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
            // The camera reports the end of its playback as it does when a
            // range played once has run out.
            if (d->playMode) {
                // Stopping when nothing plays succeeds without a notification.
                d->playMode = 0;
                d->state = d->savedState;
                sendNotification(*d, "IDLEMODE");
            }
        } else if (!d->config.videoOutput && !d->config.videoPlayback) {
            result = ZQ_ERR_UNSUPPORTED;
        } else if (d->arm.active) {
            result = ZQ_ERR_BUSY;
        } else {
            // count is the length of the range; first and last are positions
            // in the circular recording at the address, whose size the camera
            // knows itself (memory holding no recording: the range as given).
            const Recording* rec = recordingAt(*d, join(addressLow, addressHigh));
            // Positions are checked against the whole ring, not against the requested range.
            const uint32_t ring = rec && rec->frames ? rec->frames : count;
            // A range may wrap round the end of the circular recording.
            const uint64_t end = last >= first ? uint64_t(last) : uint64_t(last) + ring;
            if (count == 0 || count > ring || first >= ring || last >= ring ||
                end - first + 1 != count) {
                result = ZQ_ERR_ARGUMENT;
            } else {
                // A new range may replace a running one. Saving state then would store the
                // playback state itself, and ending playback would no longer return to the state
                // before it.
                if (!d->playMode)
                    d->savedState = d->state;
                d->playMode = mode;
                d->playFirst = first;
                // The end is kept unwrapped, so it can exceed the ring; the ring size is stored
                // beside it in playCount.
                d->playLast = uint32_t(end);
                d->playCount = ring;
                d->playStart = Clock::now();
                // Setting the position now lets ZqGetStatus report the first frame even before
                // playback has moved.
                setParam(d->active, P_PLAYBACK_POS, first);
                d->state = mode == 1 ? 9 : 11;
                sendNotification(*d, "PLAYBACK");
            }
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
    // The path, NUL included, must fit in ZQ_MAX_PATH - 16 bytes, which leaves 16 bytes of that
    // limit free beyond the stem.
    if (result == ZQ_OK && !boundedString(path, ZQ_MAX_PATH - 16, stem))
        result = ZQ_ERR_ARGUMENT;
    if (result == ZQ_OK && d->isRaw)
        result = ZQ_ERR_UNSUPPORTED;
    if (result == ZQ_OK)
        result = saveFrame(*d, stem, join(addressLow, addressHigh), frame, number, count);
    // The copied stem is traced rather than path, so a null or overlong path shows up as an empty
    // string.
    trace(d, "ZqSaveImage \"%s\" %u %u/%u -> %d", stem.c_str(), frame, number, count, result);
    return result;
}

} // extern "C"
