// The XDMA streaming engine: the register sequences that put the boards into
// grabbing or recording, the trigger, the choice of the streaming type, and
// the threads that move a recording from board memory into the host buffer
// (per board one streaming thread with three channel readers, or one backup
// thread).

#include "CPCIPort.h"
#include "CPCIPortPrivate.h"

#include "CPortLog.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

using namespace pciport;

namespace {

const char kTypeLetters[] = "BLHN";

void pace(uint32_t microseconds) { OS_WaitMicroseconds(microseconds); }

} // namespace

// ------------------------------------------------------------- register sequences

// The ring the boards record into (told as stream base less stream offset),
// and the addresses of the two image blocks.
void CPCIPort::xdmaWriteRingAddresses()
{
    const uint64_t ring = m_layout.streamBase - m_layout.streamOffset;
    for (uint32_t b = 0; b < m_boardCount; ++b) {
        setBlockWord(b, 0x7000, 2, static_cast<uint32_t>(ring));
        setBlockWord(b, 0x7000, 3, static_cast<uint32_t>(ring >> 32));
    }
    setBlockWord(0, 0x6000, 2, 0);
    setBlockWord(0, 0x6000, 3, 2);
    setBlockWord(0, 0x5000, 2, static_cast<uint32_t>(m_layout.streamEnd));
    setBlockWord(0, 0x5000, 3, static_cast<uint32_t>(m_layout.streamEnd >> 32));
}

void CPCIPort::xdmaOpenGrab(uint32_t n)
{
    if (m_boardKind != 4)
        return;
    m_grabMode = 1;
    xdmaWriteControlAll(0, 12);
    pace(timing().xdmaSettleUs);
    xdmaWriteControlAll(0, 1);
    pace(1);
    if (n != 0) {
        xdmaSetFrameCount(n);
        xdmaSetPostTrigger(0);
    }
    xdmaWriteRingAddresses();
    for (uint32_t b = 0; b < m_boardCount; ++b) {
        setBlockWord(b, 0x7000, 0, 0);
        setBlockWord(b, 0x7000, 0, 0x80000030u);
    }
    pace(timing().xdmaSettleUs);
    setBlockWord(0, 0x6000, 0, settingsWord(720) ? 0x80030070u : 0x80010070u);
    setBlockWord(0, 0x5000, 0, 0x30);
    setBlockWord(0, 0x5000, 0, 0x80000030u);
    for (uint32_t b = 0; b < m_boardCount; ++b)
        setBlockWord(b, 0x8000, 6, blockWord(b, 0x8000, 6) | 0x40000u);
}

void CPCIPort::xdmaCloseGrab()
{
    if (m_boardKind != 4)
        return;
    m_grabMode = 0;
    xdmaWriteControlAll(0, 12);
    pace(1);
    stopStreaming();
    for (uint32_t b = 0; b < m_boardCount; ++b)
        setBlockWord(b, 0x8000, 6, blockWord(b, 0x8000, 6) & ~0x40000u);
}

void CPCIPort::xdmaStartRecording(uint32_t frames, uint32_t pre)
{
    if (m_boardKind != 4)
        return;
    for (uint32_t b = 0; b < m_boardCount; ++b) {
        setBlockWord(b, 0x8000, 0, blockWord(b, 0x8000, 0) | 0x10u);
        pace(5);
        setBlockWord(b, 0x8000, 0, blockWord(b, 0x8000, 0) & ~0x10u);
    }
    xdmaWriteControlAll(0, 12);
    pace(timing().xdmaSettleUs);
    xdmaWriteControlAll(0, 1);
    pace(1);
    const uint32_t ringFrames = std::min(frames, m_frameCapacity ? m_frameCapacity : frames);
    const uint32_t post = (frames > pre ? frames - pre : 0) & 0xFFFFFF;
    for (uint32_t b = 0; b < m_boardCount; ++b)
        setBlockWord(b, 0x7000, 1, ringFrames & 0xFFFFFF);
    setBlockWord(0, 0x6000, 1, 1);
    setBlockWord(0, 0x5000, 1, 1);
    for (uint32_t b = 0; b < m_boardCount; ++b) {
        setBlockWord(b, 0x7000, 12, post);
        setBlockWord(b, 0x7000, 11, post);
    }
    xdmaWriteRingAddresses();
    xdmaWriteControlAll(0, 0);
    const bool fromTrigger = settingsWord(428) != 0;
    for (uint32_t b = 0; b < m_boardCount; ++b)
        setBlockWord(b, 0x7000, 0, fromTrigger ? 0x80000030u : 0x80000020u);
    pace(timing().xdmaSettleUs);
    setBlockWord(0, 0x6000, 0, 0x70);
    setBlockWord(0, 0x6000, 0, settingsWord(720) ? 0x80030070u : 0x80010070u);
    setBlockWord(0, 0x5000, 0, 0x30);
    setBlockWord(0, 0x5000, 0, 0x80000030u);

    // What the previous recording went through is no longer news.
    m_framesLost = 0;
    m_outOfStep = 0;
    m_stepHorizon = 0;
    m_stepSuspect = 0;
    m_streamingType = chooseStreamingType(settingsWord(824), blockWord(0, 0x7000, 6), frames, settingsWord(464));
    if (timing().streamingTypeOverride >= 0 && m_streamingType != StreamNone)
        m_streamingType = static_cast<uint32_t>(timing().streamingTypeOverride) & 3;
    for (uint32_t b = 0; b < m_boardCount; ++b) {
        XdmaBoardStream& s = m_stream[b];
        s.fill = 0;
        s.triggerPosition = 0;
        s.triggeredFrames = 0;
        s.transferred = 0;
        // The previous recording's positions go now, not when the new
        // threads come round to it: a latest-frame index asked for right
        // after the start (write to disk takes its start frame so) names
        // the new recording's frames only.
        for (XdmaChannel& ch : s.channel) {
            ch.completedEnd = 0;
            ch.inFlightEnd = 0;
        }
        s.lastReported = 0;
        setBlockWord(b, 0x8000, 6, blockWord(b, 0x8000, 6) | 0x40000u);
    }
    if (m_streamingType == StreamLive || (m_streamingType == StreamRing && !fromTrigger))
        startStreaming();
    else if (m_streamingType == StreamBackup)
        startBackup();
    m_recordingActive = 1;
}

void CPCIPort::xdmaStopRecording()
{
    if (m_boardKind != 4)
        return;
    xdmaWriteControlAll(0, 12);
    pace(1);
    stopStreaming();
    stopBackup();
    for (uint32_t b = 0; b < m_boardCount; ++b)
        setBlockWord(b, 0x8000, 6, blockWord(b, 0x8000, 6) & ~0x40000u);
    m_recordingActive = 0;
}

void CPCIPort::xdmaTrigger()
{
    if (m_boardKind != 4 || m_stream[0].triggeredFrames != 0)
        return;
    if (!m_twoBoards && !m_secondAcquisition)
        for (uint32_t b = 0; b < m_boardCount; ++b)
            setBlockWord(b, 0x7000, 0, 2);
    for (uint32_t b = 0; b < m_boardCount; ++b) {
        m_stream[b].triggeredFrames = blockWord(b, 0x8000, 5) / m_boardCount;
        m_stream[b].triggerPosition = writePointerPosition(b);
    }
    pace(1);
    if (m_streamingType == StreamRing)
        startStreaming();
    uint32_t index = 0;
    xdmaLatestFrameIndex(&index, false);
}

void CPCIPort::xdmaSetFrameCount(uint32_t n)
{
    if (m_boardKind != 4)
        return;
    n = std::min(n, m_frameCapacity ? m_frameCapacity : n);
    for (uint32_t b = 0; b < m_boardCount; ++b)
        setBlockWord(b, 0x7000, 1, n & 0xFFFFFF);
    pace(1);
    setBlockWord(0, 0x6000, 1, 1);
    pace(1);
    setBlockWord(0, 0x5000, 1, 1);
    pace(1);
}

void CPCIPort::xdmaSetPostTrigger(uint32_t n)
{
    if (m_boardKind != 4)
        return;
    for (uint32_t b = 0; b < m_boardCount; ++b) {
        setBlockWord(b, 0x7000, 12, n & 0xFFFFFF);
        pace(1);
        setBlockWord(b, 0x7000, 11, n & 0xFFFFFF);
        pace(1);
    }
}

uint32_t CPCIPort::chooseStreamingType(uint32_t period, uint32_t bytes, uint32_t frames, uint32_t mode)
{
    double r = bytes ? double(m_linkBandwidth) / (double(bytes) * m_boardCount) : 0.0;
    const double q = m_modelCode == 51 ? 20 : (m_modelCode == 54 || m_modelCode == 57) ? 100 : 50;
    r = std::floor(r / q) * q;
    if (mode == 1)
        r /= 2;
    const uint32_t Ts = r > 0 ? static_cast<uint32_t>(1e9 / r + 0.5) / 10 : UINT32_MAX / 10;
    const uint32_t Tf = period / 10;
    const uint64_t total = uint64_t(frames) * bytes;
    m_maxBacklog = bytes ? static_cast<uint32_t>(std::min<uint64_t>(m_layout.backupLimit / bytes, frames)) : 0;
    uint32_t type;
    if (m_streamingType == StreamNone)
        type = StreamNone;
    else if (settingsWord(428) == 0 && total < m_layout.bufferSize)
        type = StreamBackup;
    else if (Tf >= Ts)
        type = StreamLive;
    else if (total > m_layout.bufferSize)
        type = StreamRing;
    else
        type = StreamBackup;
    DebugPrint("Streaming Type = %d (%c) => T:%d us - Tstrm: %d us", static_cast<int>(type), kTypeLetters[type],
               static_cast<int>(period / 1000), static_cast<int>(Ts / 100));
    return type;
}

// ------------------------------------------------------------- threads: start and stop

// Per board one thread of a kind (streaming or backup) with its stop event;
// the threads run on processor 0 at priority level 3.
void CPCIPort::startBoardThreads(OsThread* XdmaBoardStream::*thread, OsEvent* XdmaBoardStream::*stop,
                                 OsThreadRoutine routine)
{
    for (uint32_t b = 0; b < m_boardCount; ++b)
        if (!(m_stream[b].*stop))
            m_stream[b].*stop = OS_EventCreate(0, 0, nullptr);
    for (uint32_t b = 0; b < m_boardCount; ++b) {
        XdmaBoardStream& s = m_stream[b];
        if (s.*thread || !(s.*stop))
            continue;
        auto* start = new (std::nothrow) XdmaThreadStart { this, b, 0 };
        if (!start)
            continue;
        s.*thread = OS_ThreadCreate(routine, start, 0);
        if (!(s.*thread)) {
            delete start;
            continue;
        }
        OS_ThreadSetAffinity(s.*thread, 0);
        OS_ThreadSetPriority(s.*thread, 3);
    }
}

// Sets every board's stop event, then waits for each thread (5000 ms, then
// to its end: it is never abandoned inside a node read) and releases it.
void CPCIPort::stopBoardThreads(OsThread* XdmaBoardStream::*thread, OsEvent* XdmaBoardStream::*stop, bool streaming)
{
    for (uint32_t b = 0; b < m_boardCount; ++b) {
        if (m_stream[b].*stop && m_stream[b].*thread) {
            if (streaming)
                DebugPrint("XDMA[%d]:: Streaming Set Event ", static_cast<int>(b));
            else
                DebugPrint("XDMA:: Backup Set Event ");
            OS_EventSet(m_stream[b].*stop);
        }
    }
    for (uint32_t b = 0; b < m_boardCount; ++b) {
        XdmaBoardStream& s = m_stream[b];
        if (s.*thread) {
            if (streaming)
                DebugPrint("XDMA[%d]:: Streaming waiting thread to stop ...", static_cast<int>(b));
            else
                DebugPrint("XDMA:: Backup waiting thread to stop ...");
            if (OS_ThreadWait(s.*thread, 5000) != 0) {
                if (streaming)
                    DebugPrint("XDMA[%d]:: Terminated StreamingThreadXDMA", static_cast<int>(b));
                else
                    DebugPrint("XDMA:: Terminated BackupThreadXDMA");
                OS_ThreadWait(s.*thread, -1);
            }
            OS_ThreadDestroy(s.*thread);
            s.*thread = nullptr;
            if (streaming)
                DebugPrint("XDMA[%d]:: Streaming thread destroyed", static_cast<int>(b));
            else
                DebugPrint("XDMA:: Backup thread destroyed");
        }
        if (s.*stop) {
            OS_EventDestroy(s.*stop);
            s.*stop = nullptr;
        }
    }
}

void CPCIPort::startStreaming()
{
    startBoardThreads(&XdmaBoardStream::streaming, &XdmaBoardStream::streamingStop, &CPCIPort::streamingThread);
}

void CPCIPort::stopStreaming()
{
    stopBoardThreads(&XdmaBoardStream::streaming, &XdmaBoardStream::streamingStop, true);
}

void CPCIPort::startBackup()
{
    startBoardThreads(&XdmaBoardStream::backup, &XdmaBoardStream::backupStop, &CPCIPort::backupThread);
}

void CPCIPort::stopBackup() { stopBoardThreads(&XdmaBoardStream::backup, &XdmaBoardStream::backupStop, false); }

uint32_t CPCIPort::streamingThread(void* parameter)
{
    auto* start = static_cast<XdmaThreadStart*>(parameter);
    start->port->runStreaming(start->board);
    delete start;
    return 0;
}

uint32_t CPCIPort::backupThread(void* parameter)
{
    auto* start = static_cast<XdmaThreadStart*>(parameter);
    start->port->runBackup(start->board);
    delete start;
    return 0;
}

uint32_t CPCIPort::readerThread(void* parameter)
{
    auto* start = static_cast<XdmaThreadStart*>(parameter);
    start->port->runReader(start->board, start->channel);
    delete start;
    return 0;
}

// ------------------------------------------------------------- streaming

void CPCIPort::runStreaming(uint32_t b)
{
    XdmaBoardStream& s = m_stream[b];
    const uint64_t w = blockWord(b, 0x7000, 4) / 4;
    const uint64_t N = settingsWord(452);
    const uint64_t ringStart = m_layout.streamBase / 4;
    const uint64_t E = ringStart + uint64_t(blockWord(b, 0x7000, 1) & 0xFFFFFF) * w;
    uint8_t* const hostStart = hostHalf(b);
    const uint64_t hostBytes = N * w * 4;
    s.transferred = 0;
    DebugPrint("XDMA::StreamingThreadXDMA start");
    s.readPosition = ringStart;
    s.destination = hostStart;
    // The host range must lie within this board's half of the buffer.
    const bool hostFits = hostStart && hostBytes <= hostHalfBytes();
    uint8_t* const P = hostStart + (hostFits ? hostBytes : 0);
    DebugPrint("XDMA::MEM Range[%d] BOX [%01x%08x-%01x%08x[   PC [%01x%08x-%01x%08x[  dst imgs = %d nImgSize = %d (%08x)",
               static_cast<int>(b), static_cast<unsigned>((ringStart * 4) >> 32), static_cast<unsigned>(ringStart * 4),
               static_cast<unsigned>((E * 4) >> 32), static_cast<unsigned>(E * 4),
               static_cast<unsigned>(reinterpret_cast<uintptr_t>(hostStart) >> 32),
               static_cast<unsigned>(reinterpret_cast<uintptr_t>(hostStart)),
               static_cast<unsigned>(reinterpret_cast<uintptr_t>(P) >> 32),
               static_cast<unsigned>(reinterpret_cast<uintptr_t>(P)), static_cast<int>(N), static_cast<int>(w),
               static_cast<unsigned>(w));
    m_overflow = 0;

    for (uint32_t c = 0; c < 3; ++c) {
        XdmaChannel& ch = s.channel[c];
        ch.stop = OS_EventCreate(0, 0, nullptr);
        ch.go = OS_EventCreate(0, 0, nullptr);
        auto* start = new (std::nothrow) XdmaThreadStart { this, b, c };
        if (ch.stop && ch.go && start) {
            ch.reader = OS_ThreadCreate(&CPCIPort::readerThread, start, 0);
            if (ch.reader) {
                OS_ThreadSetAffinity(ch.reader, c + 1);
                OS_ThreadSetPriority(ch.reader, 3);
            } else {
                delete start;
            }
        } else {
            delete start;
        }
        ch.busy = 0;
        ch.completedEnd = 0;
    }
    s.busy3 = 0;
    s.lastReported = 0;

    const uint32_t pre = settingsWord(456);
    uint64_t a = 0;
    if (m_streamingType == StreamRing && settingsWord(428) != 0) {
        const uint64_t preWords = w * pre;
        const uint64_t t = s.triggerPosition;
        // A trigger exactly the pre-trigger frames into the ring reads from
        // the ring's start, not from its end (from where nothing is read).
        s.readPosition = t - ringStart >= preWords ? t - preWords : E - (preWords - (t - ringStart));
        const uint32_t H = blockWord(b, 0x8000, 5) / m_boardCount;
        s.transferred = H > pre ? H - pre : 0;
        a = t;
    }
    uint32_t wrap = 0;
    bool overflowSeen = false;
    bool last = false;
    const uint32_t periodUs = settingsWord(824) / 1000;
    for (;;) {
        if (OS_EventWait(s.streamingStop, 1) == 0) {
            if (a == 0 || w == 0) {
                DebugPrint("XDMA[%d]::StreamingThreadXDMA EXIT", static_cast<int>(b));
                break;
            }
            DebugPrint("XDMA[%d]::StreamingThreadXDMA LAST", static_cast<int>(b));
            last = true;
        }
        a = writePointerPosition(b);
        const uint32_t H = blockWord(b, 0x8000, 5) / m_boardCount;
        const uint32_t done = s.transferred;
        const uint32_t I = H > done ? H - done : 0;
        if (m_maxBacklog != 0 && !m_overflow)
            s.fill = static_cast<uint32_t>(double(I) * 1000 / m_maxBacklog + 0.5);
        if (I > m_maxBacklog) {
            if (!m_overflow)
                DebugPrint("XDMA[%d]::OVERFLOW %d>%d %d%% %d %d", static_cast<int>(b), static_cast<int>(I),
                           static_cast<int>(m_maxBacklog), static_cast<int>(s.fill.load()), static_cast<int>(H),
                           static_cast<int>(done));
            overflowSeen = true;
            // The backlog itself raises the flag: waiting for a transfer to
            // raise it leaves it clear when the board has lapped the ring to
            // where the last transfer ended (no new words seem to be there),
            // and the line above is traced on every pass. Every later
            // transfer of this recording is refused: its frames are lost,
            // which the caller is told (StopGrab, the DMA status, the
            // write-to-disk writers).
            raiseOverflow();
        } else if (!m_overflow && I > 0 && s.fill > 100) {
            DebugPrint("XDMA[%d]::TRANSFER  %d(%d)>%d %d%%", static_cast<int>(b), static_cast<int>(I),
                       static_cast<int>(H - done), static_cast<int>(m_maxBacklog), static_cast<int>(s.fill.load()));
            if (writeToDiskActive() && m_framesWritten != 0)
                reportWriteToDiskRunning(s.fill >= 1000 ? 0 : 1000 - s.fill);
        }
        // The frame at the write pointer is the newest the board has; while
        // the board records, the read position reaching it means it is taken
        // with the next one. Once the recording has ended no next one comes:
        // a frame the board holds beyond those transferred is taken now, so
        // the last frame of a recording reaches the host, and nothing after it.
        const bool ended = !(blockWord(b, 0x7000, 7) & 4);
        const bool lastFrameLeft = ended && a == s.readPosition && I > 0;
        if (a == 0 || w == 0 || (a == s.readPosition && !lastFrameLeft) || !hostFits || a < ringStart || a >= E) {
            if (last)
                break;
            continue;
        }
        OS_WaitMicroseconds(settingsWord(464) == 1 ? 2 * periodUs : periodUs);
        a += w;
        struct Piece {
            uint64_t from, words;
        } pieces[2];
        uint32_t count = 0;
        if (a >= s.readPosition) {
            pieces[count++] = { s.readPosition, a - s.readPosition };
        } else {
            pieces[count++] = { s.readPosition, E - s.readPosition };
            pieces[count++] = { ringStart, a - ringStart };
        }
        for (uint32_t k = 0; k < count; ++k) {
            uint64_t from = pieces[k].from, words = pieces[k].words;
            if (words == 0)
                continue;
            uint8_t* dst = s.destination;
            if (dst + 4 * words > P) {
                const uint64_t first = uint64_t(P - dst) / 4;
                if (first)
                    DdrTransfer(from * 4, dst, first * 4, static_cast<uint32_t>(w), true, overflowSeen, wrap, b);
                ++wrap;
                const uint64_t second = words - first;
                DdrTransfer((from + first) * 4, hostStart, second * 4, static_cast<uint32_t>(w), true, overflowSeen,
                            wrap, b);
                s.destination = hostStart + second * 4;
            } else {
                DdrTransfer(from * 4, dst, words * 4, static_cast<uint32_t>(w), true, overflowSeen, wrap, b);
                s.destination = dst + words * 4;
            }
        }
        s.readPosition = a;
        if (last) {
            DebugPrint("[%d] t0=%d t1=%d t2=%d t3=%d", static_cast<int>(b), s.channel[0].busy.load(),
                       s.channel[1].busy.load(), s.channel[2].busy.load(), s.busy3.load());
            break;
        }
    }

    m_overflow = 0;
    s.fill = 0;
    for (uint32_t waited = 0;; ++waited) {
        const int busy = s.channel[0].busy + s.channel[1].busy + s.channel[2].busy + s.busy3;
        if (busy == 0)
            break;
        if (waited >= 5000) {
            DebugPrint("ERROR[%d]:: END StreamingThreadXDMA Timeout t0=%d t1=%d t2=%d t3=%d!!", static_cast<int>(b),
                       s.channel[0].busy.load(), s.channel[1].busy.load(), s.channel[2].busy.load(), s.busy3.load());
            break;
        }
        OS_Sleep(1);
    }
    for (uint32_t c = 0; c < 3; ++c) {
        XdmaChannel& ch = s.channel[c];
        if (ch.reader) {
            OS_EventSet(ch.stop);
            OS_EventSet(ch.go);
            if (OS_ThreadWait(ch.reader, 500) != 0) {
                DebugPrint("XDMA[%d]:: Terminated p->m_h%d", static_cast<int>(b), static_cast<int>(c));
                OS_ThreadWait(ch.reader, -1);
            }
            OS_ThreadDestroy(ch.reader);
            ch.reader = nullptr;
        }
        if (ch.stop)
            OS_EventDestroy(ch.stop);
        if (ch.go)
            OS_EventDestroy(ch.go);
        ch.stop = ch.go = nullptr;
        ch.inFlightEnd = 0;
    }
}

bool CPCIPort::DdrTransfer(uint64_t address, uint8_t* destination, uint64_t length, uint32_t w, bool checkOverflow,
                           bool overflowSeen, uint32_t wrap, uint32_t b)
{
    if (checkOverflow && (length > m_layout.backupLimit || overflowSeen || m_overflow)) {
        if (!m_overflow)
            DebugPrint("XDMA::OVERFLOW !! %d images", static_cast<int>(w ? length / (uint64_t(w) * 4) : 0));
        raiseOverflow();
        return false;
    }
    XdmaBoardStream& s = m_stream[b];
    const uint64_t imageBytes = uint64_t(w) * 4;
    constexpr uint64_t kMostAtOnce = 0x40000000u;
    uint64_t readers = 0;
    for (const XdmaChannel& ch : s.channel)
        readers += ch.reader != nullptr;
    const uint64_t images = imageBytes ? length / imageBytes : 0;
    readers = std::max<uint64_t>(readers, 1);
    while (length > 0) {
        for (uint32_t waited = 0;; ++waited) {
            if (s.channel[0].busy + s.channel[1].busy + s.channel[2].busy < 3)
                break;
            if (waited >= 5000) {
                DebugPrint("ERROR:: DdrTransfer Timeout !!");
                break;
            }
            OS_Sleep(1);
        }
        // A backlog of several images is shared out evenly, in whole
        // images, among the readers, so that they copy in parallel instead
        // of the first free one taking it all while the others idle.
        uint64_t chunk = std::min<uint64_t>(length, kMostAtOnce);
        if (imageBytes && images > 1 && imageBytes <= kMostAtOnce) {
            const uint64_t each = std::min((images + readers - 1) / readers, kMostAtOnce / imageBytes);
            chunk = std::min(length, each * imageBytes);
        }
        bool handed = false;
        for (uint32_t c = 0; c < 3 && !handed; ++c) {
            XdmaChannel& ch = s.channel[c];
            if (ch.busy || !ch.reader)
                continue;
            ch.transfer.node = m_nodes[b][c];
            ch.transfer.ddrAddress = address + (3 - c) * m_layout.streamOffset;
            ch.transfer.destination = destination;
            ch.transfer.length = static_cast<uint32_t>(chunk);
            ch.transfer.imageBytes = w * 4;
            ch.transfer.bytesRead = 0;
            ch.transfer.wrapCount = wrap;
            // In flight from the hand-over, not from when the reader comes
            // round to it: meanwhile a later transfer on another channel may
            // complete, and the latest frame must not count it while this
            // one's frames are not in the host buffer yet.
            const uint64_t n = chunk / (imageBytes ? imageBytes : 1);
            ch.inFlightEnd = uint64_t(destination - hostHalf(b))
                + (n + uint64_t(settingsWord(452)) * wrap - 1) * uint64_t(w) * 4;
            ch.busy = 1;
            OS_EventSet(ch.go);
            handed = true;
        }
        if (!handed)
            DebugPrint("NO FREE THREADS");
        address += chunk;
        destination += chunk;
        length -= chunk;
    }
    return true;
}

void CPCIPort::runReader(uint32_t b, uint32_t c)
{
    XdmaBoardStream& s = m_stream[b];
    XdmaChannel& ch = s.channel[c];
    for (;;) {
        // Waits for its next transfer; the stop event ends it.
        OS_EventWait(ch.go, -1);
        if (OS_EventWait(ch.stop, 0) == 0) {
            DebugPrint("XDMA[%d]::ReadFileCh%dThreadXDMA exit", static_cast<int>(b), static_cast<int>(c));
            return;
        }
        if (!ch.busy)
            continue;
        XdmaTransfer& t = ch.transfer;
        const uint64_t N = settingsWord(452);
        const uint64_t n = t.imageBytes ? t.length / t.imageBytes : 0;
        const uint64_t offset = uint64_t(t.destination - hostHalf(b));
        const uint64_t end = offset + (n + N * t.wrapCount - 1) * t.imageBytes;
        ch.inFlightEnd = end;
        uint32_t done = 0;
        if (!boardDeviceApi().readAt(t.node, t.ddrAddress, t.destination, t.length, &done) || done != t.length)
            DebugPrint("XDMA::ReadFileCh%dThreadXDMA ReadFile error %d (%d!=%d)", static_cast<int>(c), errno,
                       static_cast<int>(t.length), static_cast<int>(done));
        t.bytesRead = done;
        s.transferred.fetch_add(static_cast<uint32_t>(n));
        ch.completedEnd = end;
        ch.inFlightEnd = 0;
        ch.busy = 0;
    }
}

// ------------------------------------------------------------- backup

void CPCIPort::runBackup(uint32_t b)
{
    XdmaBoardStream& s = m_stream[b];
    while ((blockWord(b, 0x7000, 7) & 4) && blockWord(b, 0x8000, 5) / m_boardCount == 0) {
        if (OS_EventWait(s.backupStop, 1) == 0) {
            DebugPrint("XDMA::BackupThreadXDMA[%d] ABORT -> EXIT", static_cast<int>(b));
            DebugPrint("XDMA::BackupThreadXDMA[%d] end", static_cast<int>(b));
            return;
        }
    }
    DebugPrint("XDMA::BackupThreadXDMA[%d] Monitor START", static_cast<int>(b));
    while (blockWord(b, 0x7000, 7) & 4) {
        if (OS_EventWait(s.backupStop, 20) == 0) {
            DebugPrint("XDMA::BackupThreadXDMA[%d] ABORT -> EXIT", static_cast<int>(b));
            DebugPrint("XDMA::BackupThreadXDMA[%d] end", static_cast<int>(b));
            return;
        }
    }
    const uint64_t w = blockWord(b, 0x7000, 4) / 4;
    const uint64_t bytes = std::min<uint64_t>(uint64_t(settingsWord(452)) * w * 4, hostHalfBytes());
    const double start = OS_GetSeconds();
    BackupDdrTransfer(m_layout.streamBase, hostHalf(b), bytes, static_cast<uint32_t>(w), false, false, b);
    const double stop = OS_GetSeconds();
    const double seconds = stop - start;
    DebugPrint("%llu bytes received in %fs,  start/stop %f/%f (sec)", static_cast<unsigned long long>(bytes), seconds,
               start, stop);
    DebugPrint("TOTAL BACKUP bitrate Gb/s = %f", seconds > 0 ? double(bytes) * 8 / 1e9 / seconds : 0.0);
    s.transferred = w ? static_cast<uint32_t>(bytes / (w * 4)) : 0;
    DebugPrint("XDMA::BackupThreadXDMA[%d] end", static_cast<int>(b));
}

bool CPCIPort::BackupDdrTransfer(uint64_t address, uint8_t* destination, uint64_t length, uint32_t w,
                                 bool checkOverflow, bool overflowSeen, uint32_t b)
{
    if (checkOverflow && (length > m_layout.backupLimit || overflowSeen)) {
        if (!m_overflow)
            DebugPrint("XDMA::OVERFLOW[%d] !! %d images", static_cast<int>(b),
                       static_cast<int>(w ? length / (uint64_t(w) * 4) : 0));
        raiseOverflow();
        return false;
    }
    if (!destination)
        return false;
    while (length > 0) {
        const uint32_t chunk = static_cast<uint32_t>(std::min<uint64_t>(length, 0x40000000u));
        uint32_t done = 0;
        if (!boardDeviceApi().readAt(m_nodes[b][NodeC2h0], address + 3 * m_layout.streamOffset, destination, chunk,
                                     &done)) {
            DebugPrint("XDMA::BackupDdrTransfer[%d] ReadFile error", static_cast<int>(b));
            raiseOverflow();
        } else if (done != chunk) {
            DebugPrint("XDMA::BackupDdrTransfer[%d] ReadFile error read %d, requested %d bytes", static_cast<int>(b),
                       static_cast<int>(done), static_cast<int>(chunk));
        }
        address += chunk;
        destination += chunk;
        length -= chunk;
    }
    return true;
}

void CPCIPort::raiseOverflow()
{
    m_overflow = 1;
    m_framesLost = 1;
}

// ------------------------------------------------------------- the pair's frame counts

CPCIPort::PairStep CPCIPort::xdmaPairStep()
{
    if (m_boardKind != 4 || m_boardCount < 2)
        return PairStep::InStep;
    if (m_outOfStep)
        return PairStep::OutOfStep;
    // One camera feeds both boards, and a frame lost on one board is lost
    // for good: from then on its count (channel word 5, frames times the
    // boards) stays behind its partner's. Two counts read one after the
    // other may straddle a frame, though, and show a loss as no difference
    // or a whole recording as one apart. So each count is read twice with
    // the pair's skew between: when neither moved, equal counts mean every
    // frame so far is whole in both halves. A difference is a loss once it
    // is seen again after the first board has taken more frames, or once
    // both boards have stopped: a board still taking a frame its partner
    // has (held up longer than the skew) catches up by then.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const uint32_t first = blockWord(0, 0x8000, 5), second = blockWord(1, 0x8000, 5);
        const bool stopped = !(blockWord(0, 0x7000, 7) & 4) && !(blockWord(1, 0x7000, 7) & 4);
        OS_WaitMicroseconds(timing().pairSkewUs);
        if (blockWord(0, 0x8000, 5) != first || blockWord(1, 0x8000, 5) != second)
            continue;
        if (first == second) {
            m_stepSuspect = 0;
            const uint32_t frames = first / m_boardCount;
            uint32_t known = m_stepHorizon.load();
            while (frames > known && !m_stepHorizon.compare_exchange_weak(known, frames)) {
            }
            // Looked at again: a loss seen by another thread meanwhile
            // stands (frames the horizon passed are whole all the same).
            return m_outOfStep ? PairStep::OutOfStep : PairStep::InStep;
        }
        const uint32_t suspect = m_stepSuspect.exchange(first + 1);
        if (!stopped && (suspect == 0 || suspect == first + 1))
            return PairStep::Unsure;
        if (!m_outOfStep.exchange(1))
            DebugPrint("XDMA:: boards out of step: board 0 has %u frames, board 1 %u", first / m_boardCount,
                       second / m_boardCount);
        return PairStep::OutOfStep;
    }
    return PairStep::Unsure;
}
