// The exported calls on memory banks, the camera's storage and streaming to disk.

#include "FenwarpDrvInternal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

using namespace fenwarp;

extern "C" {

// Refused while the camera is armed. The last recording is forgotten together with the bank, so
// hasLast does not outlive the recordings, and states 1 and 5 fall back to 0 while other states
// are kept.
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
        if (d->state == 1 || d->state == 5)
            d->state = 0;
    }
    trace(d, "ZqEraseMemory -> %d", result);
    return result;
}

// The card is optional: without one the answer is ZQ_ERR_UNSUPPORTED. An armed camera does not
// block this erase, unlike that of the memory bank.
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

// On entry count holds the room in blocks, on success the number of entries written. A list longer
// than the room is cut without an error, so a caller that gets back the full capacity cannot tell
// whether more exist. The sections buffer is optional and needs 4096 bytes for each block of
// capacity.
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
            // Bank 0 is listed from the back of its container to the front.
            for (auto it = d->bank0.rbegin(); it != d->bank0.rend(); ++it)
                list.push_back(&*it);
        } else {
            const auto& stored = d->storage->stored;
            size_t n = stored.size();
            // Rotates the list by half its length. With five recordings n / 2 is 2, and the order
            // is 2, 3, 4, 0, 1. An empty card never reaches the remainder, because the loop does
            // not run.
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
                // Zeroed for each listed recording, so one whose recMode is not 2 gets an empty
                // table and unused places after the last section read as zero. At most 256
                // sections are written.
                memset(table, 0, 4096);
                for (size_t s = 0; s < r->sections.size() && s < 256 && r->recMode == 2; ++s) {
                    table[s].start = r->sections[s].address;
                    table[s].firstFrame = r->sections[s].oldestIndex();
                }
            }
            ++n;
        }
        // Added only when at least one recording is listed and there is room left. Three
        // recordings with room for four give a count of 4, with room for three a count of 3. Since
        // n is above 0 here, back() has an element to return.
        if (bank == 1 && n > 0 && n < capacity) {
            // The card's open entry: where the next recording will go.
            const Recording& lastStored = d->storage->stored.back();
            memcpy(blocks[n].bytes, lastStored.snapshot, kBlockSize);
            // The entry starts as a copy of the last stored recording's block. Its start address
            // becomes that recording's end and its frame count 0, which marks it as holding no
            // frames.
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

// The meaning of argument depends on the command: for 11 and 17 it is the address of a record, for
// 18 a plain index. Zero is therefore refused by the first two but is the first recording for the
// third.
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
            // A zero start address in the record stands for the beginning of bank 0.
            const uint64_t to = rec.bank0Start ? rec.bank0Start : d->bank0Start;
            // The search result has to be tested first, since the range check reads through the
            // iterator.
            if (it == stored.end())
                result = ZQ_ERR_NOT_FOUND;
            else if (!inRange(to, it->end() - it->start, d->bank0Start, d->bank0End))
                result = ZQ_ERR_ADDRESS;
            else
                placeRecording(*d, rebased(*it, to));
            break;
        }
        // The index counts in the order of the stored vector, not in the rotated order of
        // ZqGetSegmentList. With five recordings the first one listed there has index 2 here.
        // Erasing moves the later ones down by one.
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

// Copies the stored recording that starts at the segment address into bank 0 at the target
// address. Both addresses arrive as 32-bit halves. The frames argument affects only the total
// handed to runProgress; the recording is placed whole.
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
        // The walk does not stop at a match, so if two recordings had the same start the later one
        // would be taken.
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
        // An independent copy, made before runProgress is given the lock, so nothing after that
        // call depends on src still pointing into the card's vector.
        Recording copy = rebased(*src, target);
        setWord(copy.snapshot, B_ORIGIN, 0);
        uint64_t bytes = copy.end() - copy.start;
        // Zero frames means all, and a larger request is capped at one above the recording's
        // count. For 100 frames a request of 0 gives 100, 50 gives 50 and 500 gives 101.
        uint32_t total = std::min(frames ? frames : copy.frames, copy.frames + 1);
        result = runProgress(lock, handle, bytes, callback, context, total);
        // Bank 0 and the last recording change only after the progress run has succeeded; a run
        // that ends with an error leaves both as they were.
        if (result == ZQ_OK) {
            placeRecording(*d, copy);
            d->last = copy;
            d->hasLast = true;
        }
    }
    trace(d, "ZqLoadFromStorage %#llx -> %d", (unsigned long long)segment, result);
    return result;
}

// Stores frames first to last, both included and counted from 0, of the recording found at the
// bank 0 address. The segment address is the target on the card and the bank 0 address the source.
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
    // The last frame must lie below src->frames, so last - first + 1 cannot wrap. The product is
    // formed in 64 bits, because frames times frame size can exceed 32. Frames 10 to 19 need ten
    // times the frame size.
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
        // Only a whole recording with recMode 2 keeps its sections. A part of one, or any range of
        // another mode, is turned into a plain recording with a single section.
        if (src->recMode == 2 && first == 0 && last + 1 == src->frames) {
            saved = rebased(*src, target);
        } else {
            // A range of a circular recording is stored oldest frame first.
            saved = *src;
            saved.start = target;
            saved.frames = n;
            saved.recMode = 1;
            saved.brocLen = 0;
            // Counts the pre-trigger frames that fall inside the range. With pre 30, first 10 and
            // 15 frames, 20 remain and are capped at 15; with first at 30 or above the result is
            // 0.
            saved.pre = src->pre > first ? std::min(src->pre - first, n) : 0;
            // Each frame keeps its own identity: BROC sections are not
            // consecutive, and the oldest places of a circular recording
            // stopped before it wrapped hold what memory held before.
            std::vector<FrameId> ids(n);
            bool consecutive = src->recMode != 2;
            for (uint32_t j = 0; j < n; ++j) {
                bool found;
                // Called for each frame even after consecutive has turned false, since the full id
                // list is needed in just that case.
                ids[j] = playbackFrame(*src, first + j, found);
                consecutive = consecutive && found;
            }
            Section sec;
            sec.address = target;
            sec.len = n;
            sec.kOld = 0;
            sec.kEnd = n;
            sec.base = int64_t(ids[0].number);
            saved.sections = {sec};
            saved.ids.clear();
            // Consecutive frames need no list, because the section's base gives the first number
            // and the rest follow by counting. Otherwise the ids are kept one by one.
            if (!consecutive)
                saved.ids = std::move(ids);
            saved.triggerIndex = saved.pre;
            // The snapshot has to agree with the fields set above, as ZqGetSegmentList hands out
            // the snapshot and not the fields.
            setParam(saved.snapshot, P_FRAMES, n);
            setParam(saved.snapshot, P_PRE_TRIG, saved.pre);
            setParam(saved.snapshot, P_REC_MODE, 1);
            setParam(saved.snapshot, P_1ST_FRM_IDX, 0);
            setParam(saved.snapshot, P_BROC_TOT_LEN, n);
            setQuad(saved.snapshot, B_START_ADDRESS, target);
        }
        setWord(saved.snapshot, B_ORIGIN, 5);
        setWord(saved.snapshot, B_STORED_STATE, 0);
        // Sent before the progress run starts; IDLEMODE follows only once the recording is on the
        // card.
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

// A nonzero start sets up streaming, zero only clears the active flag and leaves the other stream
// fields alone. The request is collected in a local Stream, so a bad one leaves the device's
// current stream unchanged.
int ZqStreamToDisk(uint64_t handle, uint32_t start, ZqStreamRequest* request,
                   ZqStreamProgressCallback callback, void* context)
{
    Lock lock(sdk().mutex);
    Device* d;
    int result = camera(handle, d);
    if (result == ZQ_OK && start) {
        Stream st;
        std::string text;
        if (!request || request->folderCount > 4 ||
            !boundedString(request->basePath, sizeof request->basePath, st.base))
            result = ZQ_ERR_ARGUMENT;
        // Stops at the first bad folder name. An empty folder name is refused, while the base path
        // is not tested for being empty here.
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
        // A null callback does not use up the one-time scheduling, so clearing the callback before
        // the first real registration loses no events. Later registrations replace the callback
        // without queueing the events again.
        if (callback && !d->eventsScheduled) {
            // The camera file's events count from the first registration, so
            // that a program sees them however long its opening takes.
            d->eventsScheduled = true;
            Clock::time_point now = Clock::now();
            for (const std::string& e : d->config.events) {
                size_t at = e.find('@');
                // PLAYBACK@1500 is queued 1500 ms from now under the tag PLAYBACK. Without an @
                // the delay is 0 and substr returns the whole text.
                uint64_t ms = at == std::string::npos ? 0 : strtoull(e.c_str() + at + 1, nullptr, 10);
                d->events.push_back({now + std::chrono::milliseconds(ms), e.substr(0, at)});
            }
            // The stable sort keeps events with equal times in the order in which they were
            // queued.
            std::stable_sort(d->events.begin(), d->events.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            // Wakes the waiters after the queue is sorted, so that they see the new events.
            sdk().wake.notify_all();
        }
    }
    trace(d, "ZqSetNotifyCallback -> %d", result);
    return result;
}

} // extern "C"
