// The running cameras: frame clocks, circular recordings with pre- and
// post-trigger, BROC sections, camera-side playback, timed events and the SDK
// thread that delivers callbacks.

#include "SimState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace fenwarp {

namespace {

int64_t floorMod(int64_t a, int64_t m) { return ((a % m) + m) % m; }

constexpr uint32_t kOutputPlaybackFps = 60;

} // namespace

int64_t Device::ticks(Clock::time_point now, int depth) const
{
    if (slaved()) {
        // A slave takes one frame per pulse of its upstream camera; with no
        // camera on its sync input it waits.
        if (upstream && depth < 4)
            return upstream->ticks(now, depth + 1);
        return clockBase;
    }
    if (!acquiring)
        return clockBase;
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - clockSince).count();
    return clockBase + (ns > 0 ? ns / int64_t(std::max(1u, clockPeriod)) : 0);
}

bool Device::running(int depth) const
{
    if (slaved())
        return upstream && depth < 4 && upstream->running(depth + 1);
    return acquiring;
}

void Device::foldClock(Clock::time_point now)
{
    // Evaluate the free-running clock only; a slave keeps its own underneath.
    int64_t base = clockBase;
    if (acquiring) {
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - clockSince).count();
        base += ns > 0 ? ns / int64_t(std::max(1u, clockPeriod)) : 0;
    }
    clockBase = base;
    clockSince = now;
    clockPeriod = periodNs();
}

void queueCall(Device& d, std::function<void()> call)
{
    Sdk& s = sdk();
    s.pending.push_back(Pending{d.handle, std::move(call)});
    s.wake.notify_all();
}

void sendNotification(Device& d, const char* tag)
{
    if (!d.notify || !d.handle)
        return;
    char text[64];
    const uint32_t ip = d.config.ipv4;
    if (ip && !d.isRaw && !d.isCard)
        snprintf(text, sizeof text, "%s_:%u.%u.%u.%u", tag, ip >> 24, (ip >> 16) & 0xFF,
                 (ip >> 8) & 0xFF, ip & 0xFF);
    else
        snprintf(text, sizeof text, "%s", tag);
    trace(&d, "notify \"%s\"", text);
    ZqNotifyCallback cb = d.notify;
    void* ctx = d.notifyContext;
    std::string copy(text);
    queueCall(d, [cb, ctx, copy] { cb(ctx, copy.c_str()); });
}

const Recording* recordingAt(const Device& d, uint64_t address)
{
    if (address == 0)
        address = d.bank0Start;
    for (const Recording& r : d.bank0)
        if (address >= r.start && address < std::max(r.end(), r.start + 1))
            return &r;
    return nullptr;
}

bool frameAt(const Device& d, uint64_t address, uint32_t index, FrameId& id, bool& found)
{
    if (address == 0)
        address = d.bank0Start;
    found = false;
    if (address < d.bank0Start || address >= d.bank0End)
        return false;
    id = FrameId{d.config.serial, 0, index};
    const Recording* rec = recordingAt(d, address);
    if (rec && !rec->ids.empty()) {
        if (index >= rec->ids.size())
            return false;
        id = rec->ids[index];
        found = id.recording == rec->number;
        return true;
    }
    if (!rec || rec->sections.empty())
        return true;
    size_t s = 0;
    if (rec->recMode == 2 && rec->brocLen && rec->frameSize) {
        s = size_t((address - rec->start) / (uint64_t(rec->brocLen) * rec->frameSize));
        s = std::min(s, rec->sections.size() - 1);
    }
    const Section& sec = rec->sections[s];
    if (sec.len == 0 || index >= sec.len)
        return index < std::max(1u, sec.len);
    int64_t k = sec.kOld + floorMod(int64_t(index) - sec.kOld, sec.len);
    if (k < 0 || k >= sec.kEnd)
        return true; // never written in this recording: what memory held before
    id = FrameId{rec->serial, rec->number, uint32_t(sec.base + k)};
    found = true;
    return true;
}

void placeRecording(Device& d, Recording rec)
{
    // A new recording overwrites whatever it covers.
    uint64_t a = rec.start, b = std::max(rec.end(), rec.start + 1);
    d.bank0.erase(std::remove_if(d.bank0.begin(), d.bank0.end(),
                                 [&](const Recording& r) {
                                     return r.start < b && a < std::max(r.end(), r.start + 1);
                                 }),
                  d.bank0.end());
    d.bank0.push_back(std::move(rec));
}

void storeOnCard(Storage& storage, const Recording& rec)
{
    // The card keeps its recordings by address; a new one replaces what it covers.
    auto& stored = storage.stored;
    stored.erase(std::remove_if(stored.begin(), stored.end(),
                                [&](const Recording& r) {
                                    return r.start < rec.end() && rec.start < r.end();
                                }),
                 stored.end());
    auto at = std::find_if(stored.begin(), stored.end(),
                           [&](const Recording& r) { return r.start > rec.start; });
    stored.insert(at, rec);
}

void startArming(Device& d, uint64_t address, uint32_t frames, uint32_t pre,
                 ZqRecordEndCallback cb, uint32_t mode, void* ctx, Clock::time_point now)
{
    Arming& a = d.arm;
    a = Arming();
    a.active = true;
    a.mode = mode;
    a.recMode = param(d.active, P_REC_MODE);
    if (a.recMode > 2)
        a.recMode = 1;
    a.frameSize = param(d.active, P_FRAME_SIZE);
    const uint32_t bank = param(d.active, P_PROP);
    a.toCard = d.storage && (bank == 2 || bank == 5);
    a.address = address || a.toCard ? address : d.bank0Start;
    if (a.recMode == 2) {
        a.brocLen = std::max(1u, std::min(param(d.active, P_BROC_LEN), frames));
        a.sectionCount = std::max(1u, frames / a.brocLen);
        a.frames = a.brocLen * a.sectionCount;
        a.pre = std::min(pre, a.brocLen);
    } else {
        a.frames = frames;
        a.pre = a.recMode == 0 ? 0 : std::min(pre, frames);
    }
    a.firstTicks = a.ticks0 = d.ticks(now);
    a.armedAt = now;
    a.triggered = a.recMode == 0; // a plain recording starts at once
    a.triggeredAt = now;
    a.callback = cb;
    a.context = ctx;
    a.number = d.nextNumber++;
    memcpy(a.snapshot, d.active, kBlockSize);
    setParam(d.active, P_BROC_CURR_SECT, 0);
    d.state = a.triggered ? 4 : 3;
    d.stopping = false;
    if (d.playMode) {
        d.playMode = 0;
    }
    sendNotification(d, a.triggered ? "POSTTRIG" : "PRE_TRIG");
}

void triggerNow(Device& d, Clock::time_point now)
{
    advance(d, now);
    Arming& a = d.arm;
    if (!a.active || a.triggered)
        return;
    a.triggered = true;
    a.kTrigger = d.ticks(now) - a.ticks0;
    a.triggeredAt = now;
    d.state = 4;
    sendNotification(d, "POSTTRIG");
}

namespace {

// The recording as it stands, with the sections done so far.
void completeRecording(Device& d, bool withCallback)
{
    Arming& a = d.arm;
    Recording rec;
    rec.serial = d.config.serial;
    rec.number = a.number;
    rec.start = a.address;
    rec.frameSize = a.frameSize;
    rec.recMode = a.recMode;
    rec.frames = a.frames;
    rec.pre = a.pre;
    rec.brocLen = a.recMode == 2 ? a.brocLen : 0;
    rec.sections = a.done;
    uint32_t len = a.recMode == 2 ? a.brocLen : a.frames;
    rec.triggerIndex = uint32_t(floorMod(a.kTrigger, std::max(1u, len)));
    rec.triggerMs = uint32_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(a.triggeredAt - a.armedAt).count());
    uint32_t first = 0;
    if (!rec.sections.empty() && a.recMode != 0)
        first = rec.sections.front().oldestIndex();
    memcpy(rec.snapshot, a.snapshot, kBlockSize);
    uint8_t* b = rec.snapshot;
    setParam(b, P_FRAMES, rec.frames);
    setParam(b, P_PRE_TRIG, rec.pre);
    setParam(b, P_1ST_FRM_IDX, first);
    setQuad(b, B_START_ADDRESS, rec.start);
    setParam(b, P_FRAME_SIZE, rec.frameSize);
    setParam(b, P_BROC_LEN, rec.recMode == 2 ? rec.brocLen : param(b, P_BROC_LEN));
    setParam(b, P_BROC_TOT_LEN, rec.frames);
    setWord(b, B_ORIGIN, a.toCard ? 5 : 0);
    setWord(b, B_SEGMENT_WORD, rec.number);
    setWord(b, B_STORED_STATE, 0);
    setParam(d.active, P_1ST_FRM_IDX, first);
    d.preTrigAtRecordEnd = param(d.active, P_PRE_TRIG);
    setParam(d.active, P_STARTADDRLO, uint32_t(rec.start));
    setParam(d.active, P_STARTADDRHI, uint32_t(rec.start >> 32));
    d.last = rec;
    d.hasLast = true;
    if (a.toCard)
        storeOnCard(*d.storage, rec);
    else
        placeRecording(d, rec);
    d.state = 1;
    a.active = false;
    trace(&d, "recording %u done: %u frames, trigger at %u", rec.number, rec.frames,
          rec.triggerIndex);
    // A stream without folders of the computer leaves the recording where
    // it was made.
    if (d.stream.active && !d.stream.folders.empty()) {
        // A streamed recording is on disk, with its last report, before the
        // camera says the recording ended: a program that tears down its
        // stream at the end of a recording has then already been told the
        // stream is complete and has moved on to the next one.
        auto job = std::make_shared<StreamJob>();
        job->stream = d.stream;
        job->recording = rec;
        job->config = d.config;
        fillDescriptor(d, job->descriptor);
        memcpy(job->block, d.active, kBlockSize);
        deliveredSize(d.active, job->width, job->height);
        job->depth = param(d.active, P_PIX_DEPTH);
        // Raw files hold the frames as the sensor gave them; made here under
        // the lock, the writer only reads the tables.
        job->developer = developerFor(d, rec.snapshot, job->depth, DevelopStage::Sensor);
        d.stream.recordings += 1;
        queueCall(d, [job] { streamRecording(*job); });
    }
    if (withCallback && a.callback) {
        ZqRecordEndCallback cb = a.callback;
        void* ctx = a.context;
        queueCall(d, [cb, ctx] { cb(ctx); });
    }
    sendNotification(d, "IDLEMODE");
}

// Closes the current section at kEnd frames (relative to its arming).
void finishSection(Device& d, int64_t kEnd)
{
    Arming& a = d.arm;
    uint32_t len = a.recMode == 2 ? a.brocLen : a.frames;
    Section sec;
    sec.address = a.address + uint64_t(a.section) * len * a.frameSize * (a.recMode == 2 ? 1 : 0);
    sec.len = len;
    sec.kEnd = kEnd;
    sec.kOld = a.recMode == 0 ? 0 : kEnd - len;
    sec.base = a.ticks0 - a.firstTicks;
    a.done.push_back(sec);
}

} // namespace

void advance(Device& d, Clock::time_point now)
{
    Arming& a = d.arm;
    while (a.active && a.triggered) {
        int64_t k = d.ticks(now) - a.ticks0;
        uint32_t len = a.recMode == 2 ? a.brocLen : a.frames;
        int64_t target = a.recMode == 0 ? int64_t(a.frames) : a.kTrigger + (len - a.pre);
        if (k < target)
            break;
        finishSection(d, target);
        if (a.recMode == 2 && a.section + 1 < a.sectionCount) {
            // The next section starts with the frame after the last one.
            a.section += 1;
            a.ticks0 += target;
            a.triggered = false;
            a.kTrigger = 0;
            d.state = 3;
            setParam(d.active, P_BROC_CURR_SECT, a.section);
            continue;
        }
        completeRecording(d, true);
    }
    if (d.playMode) {
        // Mode 1 and the paced words 16 / 17 (low byte) play the range once,
        // 2 / 3 loop; 3 and 17 go backwards; bits 8-15 are the step.
        const uint32_t m = d.playMode & 0xFF;
        const bool once = d.playMode == 1 || m == 16 || m == 17;
        const bool backwards = m == 3 || m == 17;
        const uint64_t step = d.playMode == 1 ? 1 : std::max(1u, (d.playMode >> 8) & 0xFF);
        const uint64_t span = uint64_t(d.playLast - d.playFirst) + 1;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - d.playStart).count();
        uint64_t moved = uint64_t(ms) * kOutputPlaybackFps / 1000 * step;
        if (once && moved >= span) {
            d.playMode = 0;
            d.state = d.savedState;
            sendNotification(d, "IDLEMODE");
        } else {
            uint64_t offset = moved % span;
            uint64_t pos = backwards ? d.playLast - offset : d.playFirst + offset;
            setParam(d.active, P_PLAYBACK_POS, uint32_t(pos % std::max(1u, d.playCount)));
        }
    }
    // The sync input measures the pulses of the camera wired to it, while
    // that camera runs: its frame period and, as pulse width, its exposure.
    const Device* up = d.upstream;
    const bool pulses = up && up->running();
    setParam(d.active, P_EXT_PERIOD, pulses ? up->periodNs() : 0);
    setParam(d.active, P_EXT_PULSE_WID,
             pulses ? std::min(param(up->active, P_EXPOSURE), up->periodNs()) : 0);
    while (!d.events.empty() && d.events.front().first <= now) {
        std::string tag = d.events.front().second;
        d.events.erase(d.events.begin());
        if (tag == "DISCONNE")
            d.linkState = 1;
        else if (tag == "DETACHED")
            d.linkState = 2;
        else if (tag == "RESTORED" || tag == "REBOOTED")
            d.linkState = 0;
        sendNotification(d, tag.c_str());
    }
}

void stopNow(Device& d, Clock::time_point now)
{
    advance(d, now);
    Arming& a = d.arm;
    d.stopping = true;
    if (d.playMode) {
        d.playMode = 0;
        d.state = d.savedState;
    }
    if (!a.active)
        return;
    int64_t k = d.ticks(now) - a.ticks0;
    if (a.triggered) {
        finishSection(d, k);
        completeRecording(d, true);
        return;
    }
    // Stopped before its trigger: what was recorded stays, no post-trigger.
    if (a.done.empty() || k > 0) {
        a.kTrigger = k;
        finishSection(d, k);
    }
    completeRecording(d, false);
}

namespace {

void threadLoop()
{
    Sdk& s = sdk();
    std::unique_lock<std::mutex> lock(s.mutex);
    while (!s.stopThread) {
        Clock::time_point now = Clock::now();
        for (auto& [h, d] : s.handles)
            advance(*d, now);
        while (!s.pending.empty()) {
            Pending p = std::move(s.pending.front());
            s.pending.pop_front();
            s.deliveringHandle = p.handle;
            lock.unlock();
            p.call();
            lock.lock();
            s.deliveringHandle = 0;
            s.delivered.notify_all();
        }
        // Frames need watching only while a camera is open.
        s.wake.wait_for(lock, std::chrono::milliseconds(s.handles.empty() ? 50 : 1));
    }
}

} // namespace

Sdk::~Sdk()
{
    std::unique_lock<std::mutex> lock(mutex);
    stopSdkThread(lock);
}

void startSdkThread()
{
    Sdk& s = sdk();
    s.stopThread = false;
    s.thread = std::thread(threadLoop);
    s.threadId = s.thread.get_id();
}

void stopSdkThread(std::unique_lock<std::mutex>& lock)
{
    Sdk& s = sdk();
    if (!s.thread.joinable())
        return;
    s.stopThread = true;
    s.wake.notify_all();
    lock.unlock();
    s.thread.join();
    lock.lock();
    s.pending.clear();
}

int renderFor(const Device& d, const FrameId& id, uint32_t w, uint32_t h, uint32_t depth,
              uint8_t* out, uint64_t capacity, const uint8_t* exposure)
{
    // Stream models deliver H.264; a camera with the JPEG option delivers
    // JPEG while its compression is switched on.
    const bool stream = isCompressedModel(d.config.model);
    const bool jpegOn = (d.config.optionBits & (1u << 6)) && param(d.active, P_JPEG) != 0;
    if (stream || jpegOn) {
        const int quality = int(std::max(10u, param(d.active, P_JPEG_QUAL)));
        const uint32_t period = d.periodNs();
        const uint32_t fps = uint32_t((1e9 / period) + 0.5);
        // Coded frames are developed as 8-bit pictures before they are coded.
        const auto developer = developerFor(d, exposure, depth > 16 ? 24 : 8);
        std::vector<uint8_t> coded = stream
            ? renderH264(w, h, depth, id, quality, fps, developer.get())
            : renderJpeg(w, h, depth, id, quality, developer.get());
        if (coded.empty())
            return ZQ_ERR_UNSUPPORTED;
        if (coded.size() + 4 > capacity)
            return ZQ_ERR_BUFFER;
        uint32_t len = uint32_t(coded.size());
        memcpy(out, &len, 4);
        memcpy(out + 4, coded.data(), coded.size());
        return ZQ_OK;
    }
    if (d.monoOutput && depth > 16)
        depth /= 3; // the colour-filter mosaic, one sample per pixel
    if (imageBytes(w, h, depth) > capacity)
        return ZQ_ERR_BUFFER;
    renderImage(out, w, h, depth, id);
    if (const auto developer = developerFor(d, exposure, depth))
        developer->apply(out, w, h);
    return ZQ_OK;
}

} // namespace fenwarp
