// Write to disk on a board port: writer threads follow the board's latest
// frame and append frames from the host DMA buffer to raw segment files.

#include "WriteToDisk.h"

#include "CPCIPort.h"
#include "RawFileXml.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Creates (or empties) a segment file for writing. The OS layer opens only
// existing files, so the new segment is made here.
OsFileHandle createSegment(const char* path)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd >= 0 ? static_cast<OsFileHandle>(fd) : OS_INVALID_FILE;
}

} // namespace

uint64_t CPCIPort::writeToDiskFrameBytes(int32_t headerBytes) const
{
    const uint64_t b = uint64_t(settingsWord(36)) + 1;
    return (b * settingsWord(24) + uint64_t(headerBytes)) * b * settingsWord(28);
}

int CPCIPort::ConfigureWriteToDisk(int enable, const void* config, uint64_t callback, uint64_t context)
{
    if (!enable) {
        if (m_wtdWriters != 0)
            stopWriters(true);
        return 1;
    }
    if (!config || m_wtdWriters != 0)
        return 0;
    WriteToDiskConfig c;
    std::memcpy(&c, config, 268);
    // The name is read up to its terminator, within its 256 bytes.
    const char* name = static_cast<const char*>(config) + 268;
    const size_t nameLength = strnlen(name, sizeof c.recordingName - 1);
    std::memcpy(c.recordingName, name, nameLength);
    c.recordingName[nameLength] = '\0';
    if (c.volumeCount < 1 || c.volumeCount > 4 || c.totalFrames == 0)
        return 0;

    const int32_t header = m_modelCode == 47 ? 32 : m_modelCode == 46 ? 16 : 0;
    const uint64_t frameBytes = writeToDiskFrameBytes(header);
    const uint64_t ring = settingsWord(452);
    // A frame must fit one write and the ring must lie inside the buffer.
    if (frameBytes == 0 || frameBytes > UINT32_MAX || ring == 0 || !m_dmaHost
        || ring > m_dmaSize / (frameBytes / std::max<uint32_t>(m_boardCount, 1)))
        return 0;
    const uint32_t perSegment = static_cast<uint32_t>(std::min<uint64_t>(kSegmentBytes / frameBytes, UINT32_MAX));
    const uint32_t preTrigger
        = static_cast<uint32_t>(std::min<uint64_t>((m_dmaSize / 2) / frameBytes, settingsWord(456)));

    m_wtdCallback = reinterpret_cast<WriteToDiskCallback>(callback);
    m_wtdContext = context;
    m_wtdTriggered = 0;
    m_wtdFailure = 0;
    m_wtdComplete = 0;
    m_wtdEnded = 0;
    m_framesWritten = 0;
    m_wtdHeadroom = 1000;
    m_firstTriggerSeconds = -1.0;
    m_wtdTriggerMode = c.triggerMode;
    m_wtdTotal = c.totalFrames;
    const uint32_t writers = 2 * c.volumeCount;
    uint32_t latest = 0;
    GetLatestFrameIndex(&latest);
    m_wtdStart = (latest & ~1u) / writers * writers;
    m_wtdAbort = 0;
    std::memset(m_wtdLetters, 0, sizeof m_wtdLetters);

    bool ok = true;
    uint32_t started = 0;
    for (uint32_t v = 0; v < c.volumeCount && ok; ++v) {
        char path[65] = {};
        std::memcpy(path, c.volumePaths[v], 64);
        uint32_t tl = 0, th = 0, fl = 0, fh = 0;
        OS_GetDiskFreeSpace(path, &tl, &th, &fl, &fh);
        const uint64_t freeBytes = ((uint64_t(fh) << 32) | fl) / 2;
        for (uint32_t j = 0; j < 2; ++j) {
            const uint32_t m = 2 * v + j;
            WriteToDiskVolume& w = m_wtd[m];
            w = WriteToDiskVolume {};
            m_wtdLetters[m] = path[0];
            w.stop = OS_EventCreate(0, 0, nullptr);
            w.trigger = c.triggerMode == 1 ? OS_EventCreate(0, 0, nullptr) : nullptr;
            const int n = std::snprintf(w.folder, sizeof w.folder, "%s%sImg%c", path, c.recordingName, 'A' + j);
            char first[600];
            const int k = std::snprintf(first, sizeof first, "%s%sImg%c.00.raw", path, c.recordingName, 'A' + j);
            if (n <= 0 || size_t(n) >= sizeof w.folder || k <= 0 || size_t(k) >= sizeof first || !w.stop
                || (c.triggerMode == 1 && !w.trigger)
                || OS_FileOpen(first, OS_ACCESS_READ | OS_ACCESS_WRITE, &w.file) != 0) {
                w.file = OS_INVALID_FILE;
                ok = false;
                started = m + 1;
                break;
            }
            OS_FileSeek(w.file, 0, 0, 2);
            w.port = this;
            w.index = static_cast<int32_t>(m);
            w.writers = static_cast<int32_t>(writers);
            w.firstFrame = -1;
            w.headerBytes = header;
            w.board = m_boardCount == 2 ? static_cast<int32_t>(j) : 0;
            w.freeBytes = freeBytes;
            w.framesPerSegment = perSegment;
            w.preTrigger = preTrigger;
            w.written = 0;
            w.framesPerWriter = m_boardCount == 2 ? c.totalFrames / c.volumeCount : c.totalFrames / writers;
            m_wtdWriters = m + 1;
            started = m + 1;
            w.thread = OS_ThreadCreate(&CPCIPort::writeToDiskThread, &w, 0);
            if (!w.thread) {
                ok = false;
                break;
            }
            OS_ThreadSetAffinity(w.thread, m);
            OS_ThreadSetPriority(w.thread, 3);
        }
    }
    if (!ok) {
        m_wtdWriters = started;
        stopWriters(false);
        return 0;
    }
    return 1;
}

void CPCIPort::stopWriters(bool update)
{
    OS_PumpMessages();
    OsThread* threads[kMaxWriters] = {};
    uint32_t count = 0;
    for (uint32_t m = 0; m < m_wtdWriters && m < kMaxWriters; ++m) {
        if (m_wtd[m].stop)
            OS_EventSet(m_wtd[m].stop);
        if (m_wtd[m].thread)
            threads[count++] = m_wtd[m].thread;
    }
    if (count && OS_ThreadWaitMultiple(threads, count, 1, 1000) != 0) {
        m_wtdAbort = 1;
        // A writer in trigger mode may still wait for its trigger.
        for (uint32_t m = 0; m < m_wtdWriters && m < kMaxWriters; ++m)
            if (m_wtd[m].trigger)
                OS_EventSet(m_wtd[m].trigger);
        if (OS_ThreadWaitMultiple(threads, count, 1, 1000) != 0) {
            // Never killed inside a file write: its file is updated and
            // closed only once it has ended.
            for (uint32_t k = 0; k < count; ++k)
                OS_ThreadWait(threads[k], -1);
        }
    }
    for (uint32_t m = 0; m < m_wtdWriters && m < kMaxWriters; ++m) {
        WriteToDiskVolume& w = m_wtd[m];
        if (w.thread)
            OS_ThreadDestroy(w.thread);
        w.thread = nullptr;
        if (w.file != OS_INVALID_FILE) {
            if (update)
                updateRawFileXml(m, m_wtdLetters);
            OS_FileClose(w.file);
            w.file = OS_INVALID_FILE;
        }
        if (w.stop)
            OS_EventDestroy(w.stop);
        if (w.trigger)
            OS_EventDestroy(w.trigger);
        w.stop = w.trigger = nullptr;
    }
    m_wtdTriggered = 0;
    m_wtdWriters = 0;
    m_wtdHeadroom = 1000;
    m_firstTriggerSeconds = -1.0;
    OS_PumpMessages();
}

bool CPCIPort::recordingBegun()
{
    // XDMA boards show a running recording in bit 2 (recording busy) of
    // the streaming control status.
    if (m_boardKind == 4)
        return (blockWord(0, 0x7000, 7) & 4) != 0;
    return (reg(0, 39) & 1) != 0;
}

uint32_t CPCIPort::writeToDiskThread(void* parameter)
{
    auto& w = *static_cast<WriteToDiskVolume*>(parameter);
    CPCIPort& port = *w.port;
    const uint64_t frameBytes = port.writeToDiskFrameBytes(w.headerBytes) / std::max<uint32_t>(port.m_boardCount, 1);
    const uint8_t* buffer = port.m_dmaHost + (w.board ? port.m_dmaSize / 2 : 0);
    const uint32_t ring = port.settingsWord(452);
    const bool reports = w.index == 0 && port.m_wtdCallback;
    const uint32_t writers = static_cast<uint32_t>(w.writers);
    uint32_t i = 0, c = 0;

    if (w.trigger) {
        OS_EventWait(w.trigger, -1);
        if (port.m_wtdAbort)
            return 0;
        uint32_t latest = 0;
        port.GetLatestFrameIndex(&latest);
        i = static_cast<uint32_t>((uint64_t(latest) + ring - w.preTrigger % ring) % ring) / writers * writers;
        port.GetLatestFrameIndex(&latest);
        DebugPrint("Start from %d to %d - pretrg: %d", static_cast<int>(i), static_cast<int>(latest),
                   static_cast<int>(w.preTrigger));
        c = latest;
    } else {
        i = port.m_wtdStart;
        port.m_wtdTriggered = 1;
        while (!port.recordingBegun()) {
            if (OS_EventWait(w.stop, 1) == 0)
                return 0;
        }
        OS_Sleep(10);
        for (;;) {
            port.GetLatestFrameIndex(&c);
            if (c != 0 && ((c > i && c - i > 3) || (c < i && ring + c - i > 3)))
                break;
            // No frame comes after an overflow: the loop below reports it.
            if (port.xdmaRecordingLost())
                break;
            if (OS_EventWait(w.stop, 1) == 0)
                return 0;
        }
    }

    const uint64_t freeFloor = timing().minimumFreeBytes;
    uint64_t bytesWritten = 0;
    uint32_t segment = 0;
    // Where the port counts the frames streamed into the host buffer, each
    // frame is checked before it is written: a writer the camera has come
    // within a quarter ring of (or lapped, which the ring index alone cannot
    // tell) is overtaken, however long it was held up.
    uint64_t streamed = 0;
    const bool counted = port.hostFramesStreamed(&streamed);
    // The number in that count of the frame at i (the one at c is the
    // newest streamed).
    const uint64_t behind = 1 + (uint64_t(c) + ring - i) % std::max<uint32_t>(ring, 1);
    uint64_t cursor = streamed - std::min(streamed, behind);
    // The two halves a pair's writers write come from two boards: a frame
    // is written only once the boards are known to have taken the same
    // frames up to it. Where the port counts the streamed frames, that is
    // checked frame by frame against the frames known whole, and a loss
    // ends the writers of both halves at the same frame; elsewhere the
    // boards are compared before each pass (every frame then in the host
    // buffer was recorded before the comparison).
    const bool pair = port.m_boardKind == 4 && port.m_boardCount == 2;
    // The stop event is looked at every pass, with a pause of 5 ms where
    // the last pass left nothing to write; frames already waiting (at the
    // trigger, the whole pre-trigger ring) are not held up behind it.
    uint32_t pause = 0;
    while (OS_EventWait(w.stop, pause) != 0) {
        pause = 5;
        uint32_t status = WriteToDiskStatus::Running;
        // After an overflow the streaming engine moves no more frames into
        // the host buffer: the camera has overtaken the recording, and the
        // writer would wait for ever for frames that never come. A pair
        // whose boards took different frames fills the two halves of a slot
        // from different frames: files A and B would not match.
        if (port.xdmaFramesLost()) {
            status = WriteToDiskStatus::Overtaken;
        } else if (pair && !counted) {
            const PairStep step = port.xdmaPairStep();
            if (step == PairStep::OutOfStep)
                status = WriteToDiskStatus::Overtaken;
            else if (step == PairStep::Unsure)
                continue;
        } else if (pair && c == i && port.xdmaOutOfStep() && cursor >= port.xdmaFramesInStep()) {
            // Everything known whole is written; nothing after it will be.
            status = WriteToDiskStatus::Overtaken;
        } else if (c == i && counted && port.hostFramesStreamed(&streamed) && streamed > cursor
                   && (streamed - cursor) * 4 > uint64_t(ring) * 3) {
            // Lapped a whole number of times: the ring index shows no frame
            // to write, and with the camera stopped none would ever come.
            status = WriteToDiskStatus::Overtaken;
        } else if (c == i) {
            OS_Sleep(10);
            port.GetLatestFrameIndex(&c);
            continue;
        }
        // Where a pair's frame could not be vouched for yet: the next pass
        // goes on from there.
        bool held = false;
        uint32_t heldAt = 0;
        auto writeRange = [&](uint32_t from, uint32_t to) {
            for (uint32_t f = from; f < to && status == WriteToDiskStatus::Running; ++f, ++cursor) {
                const bool mine = port.m_boardCount == 2 ? f % (writers / 2) == uint32_t(w.index) / 2
                                                         : f % writers == uint32_t(w.index);
                if (mine && counted && port.hostFramesStreamed(&streamed) && streamed > cursor
                    && (streamed - cursor) * 4 > uint64_t(ring) * 3) {
                    status = WriteToDiskStatus::Overtaken;
                    break;
                }
                if (mine && pair && counted && cursor >= port.xdmaFramesInStep()) {
                    const bool lost = port.xdmaPairStep() == PairStep::OutOfStep;
                    if (cursor >= port.xdmaFramesInStep()) {
                        if (lost) {
                            status = WriteToDiskStatus::Overtaken;
                        } else {
                            held = true;
                            heldAt = f;
                        }
                        break;
                    }
                }
                if (mine && f < ring) {
                    uint32_t done = 0;
                    OS_FileWrite(w.file, buffer + uint64_t(f) * frameBytes, static_cast<uint32_t>(frameBytes), &done);
                    bytesWritten += frameBytes;
                    if (w.firstFrame == -1)
                        w.firstFrame = static_cast<int32_t>(f);
                    // A writer that completes sets the count to the total
                    // while the others may still be writing their last
                    // frames: those are within the total, never beyond it.
                    if (w.board == 0) {
                        uint32_t n = port.m_framesWritten.load();
                        while (n < port.m_wtdTotal.load() && !port.m_framesWritten.compare_exchange_weak(n, n + 1)) {
                        }
                    }
                    ++w.written;
                    if (w.freeBytes < freeFloor + bytesWritten)
                        status = WriteToDiskStatus::VolumeFull;
                    else if (w.framesPerSegment && w.written % w.framesPerSegment == 0) {
                        OS_FileClose(w.file);
                        segment = w.written / w.framesPerSegment;
                        char next[600];
                        const int n = std::snprintf(next, sizeof next, "%s.%02u.raw", w.folder, segment);
                        w.file = n > 0 && size_t(n) < sizeof next ? createSegment(next) : OS_INVALID_FILE;
                        if (w.file == OS_INVALID_FILE)
                            status = WriteToDiskStatus::SegmentFailed;
                    }
                }
                if (port.m_wtdAbort)
                    return;
                if (w.written >= w.framesPerWriter && status == WriteToDiskStatus::Running)
                    status = WriteToDiskStatus::Complete;
            }
        };
        if (status == WriteToDiskStatus::Running && c > i) {
            writeRange(i, c);
        } else if (status == WriteToDiskStatus::Running) {
            writeRange(i, ring);
            if (status == WriteToDiskStatus::Running && !held)
                writeRange(0, c);
        }
        if (port.m_wtdAbort)
            break;
        if (held && status == WriteToDiskStatus::Running) {
            i = heldAt;
            continue;
        }
        double ratio = 1.0;
        if (status == WriteToDiskStatus::Running) {
            i = c;
            port.GetLatestFrameIndex(&c);
            if (c == i)
                continue;
            const uint32_t h = c > i ? ring - c + i : i - c;
            ratio = ring ? double(h) / ring : 1.0;
            if (ratio < 0.25)
                status = WriteToDiskStatus::Overtaken;
        }
        // A writer that fails ends the run for every writer: the first
        // failure reaches the caller, whichever writer met it, so a run with
        // one starved writer never waits for frames that writer will not
        // write. A share completed after that is no complete recording.
        // The end is reported once a run: a writer that fails after
        // another, or completes its share after a failure, ends silently.
        bool report = reports;
        if (status != WriteToDiskStatus::Running && status != WriteToDiskStatus::Complete) {
            uint32_t none = 0;
            report = port.m_wtdFailure.compare_exchange_strong(none, status) && port.m_wtdCallback != nullptr;
        } else if (status == WriteToDiskStatus::Complete) {
            // The write is complete when every writer has its share: the
            // caller ends the run on this status, and a writer still short
            // of its last frames would lose them.
            if (const uint32_t failure = port.m_wtdFailure.load()) {
                status = failure;
                report = false;
            } else if (port.m_wtdComplete.fetch_add(1) + 1 == writers) {
                port.m_framesWritten = port.m_wtdTotal.load();
                report = port.m_wtdCallback != nullptr;
            } else {
                report = false;
            }
        }
        if (status == WriteToDiskStatus::Complete)
            ratio = 1.0;
        port.m_wtdHeadroom = static_cast<uint32_t>(ratio * 1000 + 0.5);
        const uint32_t fill = port.fillPerMille(w.board);
        const uint32_t bufferFree = fill >= 1000 ? 0 : 1000 - fill;
        if (report && status == WriteToDiskStatus::Running)
            port.reportWriteToDiskRunning(bufferFree);
        else if (report)
            port.reportWriteToDiskEnd(port.m_framesWritten.load(), port.m_wtdHeadroom.load(), bufferFree, status);
        if (status != WriteToDiskStatus::Running)
            break;
        pause = 0;
    }
    return 0;
}

void CPCIPort::updateRawFileXml(uint32_t m, const char* letters)
{
    const WriteToDiskVolume& w = m_wtd[m];
    char first[600];
    const int n = std::snprintf(first, sizeof first, "%s.00.raw", w.folder);
    if (n <= 0 || size_t(n) >= sizeof first)
        return;
    char folder[600];
    std::memcpy(folder, first, size_t(n) + 1);
    char* cut = std::strrchr(folder, '\\');
    if (!cut)
        cut = std::strrchr(folder, '/');
    if (!cut)
        return;
    cut[1] = '\0';
    char xml[700];
    std::snprintf(xml, sizeof xml, "%srawfile.xml", folder);

    // A pair's frames are whole only where both halves were written: a run
    // cut short (a failure, or stopped by the caller) may have left one
    // board's writers behind the other's, and the count the board-0
    // writers keep would name frames file B lacks.
    uint32_t frames = m_framesWritten.load();
    if (m_boardCount == 2 && m_wtdComplete.load() < m_wtdWriters) {
        uint64_t second = 0;
        for (uint32_t k = 0; k < m_wtdWriters && k < kMaxWriters; ++k)
            second += m_wtd[k].board == 1 ? m_wtd[k].written : 0;
        frames = static_cast<uint32_t>(std::min<uint64_t>(frames, second));
    }
    RawIniInfo info {};
    readRawFileBlock(xml, 0, &info);
    const size_t count = strnlen(letters, kMaxWriters);
    info.frameCount = static_cast<int32_t>(frames);
    info.framesPerSegment = static_cast<int32_t>(w.framesPerSegment);
    info.preTrigger = static_cast<int32_t>(w.preTrigger);
    info.mulFirstFrame = w.firstFrame;
    info.volumesCount = static_cast<int32_t>(count);
    bool pairs = count == 8;
    if (count == 2 || count == 4 || count == 6) {
        pairs = true;
        for (size_t k = 0; k + 1 < count; k += 2)
            pairs = pairs && letters[k] == letters[k + 1];
    }
    info.threadsPerVolume = pairs ? 2 : 1;
    info.boards = static_cast<int32_t>(m_boardCount);
    std::memset(info.volumes, 0, sizeof info.volumes);
    std::memcpy(info.volumes, letters, count);
    writeRawFileXml(w.folder, &info, true);

    OsFileHandle file = OS_INVALID_FILE;
    if (OS_FileOpen(first, OS_ACCESS_READ | OS_ACCESS_WRITE, &file) != 0)
        return;
    uint8_t header[4096] = {};
    uint32_t got = 0;
    if (OS_FileRead(file, header, sizeof header, &got) == 0 && got >= 3616) {
        auto put = [&](size_t offset, uint32_t v) { std::memcpy(header + offset, &v, 4); };
        put(960, 1);
        put(984, frames);
        put(988, w.preTrigger);
        put(1912, 0);
        OS_FileSeek(file, 0, 0, 0);
        uint32_t done = 0;
        OS_FileWrite(file, header, 3616, &done);
    }
    OS_FileClose(file);
}

void CPCIPort::writeToDiskTrigger()
{
    if (!m_wtdTriggered) {
        m_wtdTriggered = 1;
        m_firstTriggerSeconds = OS_GetSeconds();
        for (uint32_t m = 0; m < m_wtdWriters && m < kMaxWriters; ++m)
            if (m_wtd[m].trigger)
                OS_EventSet(m_wtd[m].trigger);
        return;
    }
    const double since = OS_GetSeconds() - m_firstTriggerSeconds;
    if (m_firstTriggerSeconds == -1.0 || since > 1.2) {
        const uint32_t frames = m_framesWritten.load();
        ConfigureWriteToDisk(0, nullptr, 0, 0);
        reportWriteToDiskEnd(frames, 1000, 1000, WriteToDiskStatus::Complete);
    } else {
        DebugPrint("Multiple Trigger rejected: %f", since);
    }
}

void CPCIPort::reportWriteToDiskRunning(uint32_t bufferFree)
{
    // Counted before the end is looked at: the last status, set before it
    // looks at the count, either sees this report under way and waits for
    // it, or this report sees the end and is dropped.
    m_wtdRunningReports.fetch_add(1);
    if (m_wtdCallback && !m_wtdEnded.load())
        m_wtdCallback(m_wtdContext, m_framesWritten.load(), m_wtdHeadroom.load(), bufferFree,
                      WriteToDiskStatus::Running);
    m_wtdRunningReports.fetch_sub(1);
}

void CPCIPort::reportWriteToDiskEnd(uint32_t frames, uint32_t headroom, uint32_t bufferFree, uint32_t status)
{
    // One end a run, whoever comes to report it (a writer, or the trigger
    // that ends the run).
    if (m_wtdEnded.exchange(1))
        return;
    // A caller that ends the run from inside a "running" report waits for
    // the writers: the abort flag lets this one go on.
    while (m_wtdRunningReports.load() != 0 && !m_wtdAbort.load())
        OS_Sleep(1);
    if (m_wtdCallback)
        m_wtdCallback(m_wtdContext, frames, headroom, bufferFree, status);
}
