// Grab and read, the trigger monitor, reset and register access.
#include "CPCIPort.h"
#include "CPCIPortPrivate.h"

#include "CCamFlash.h"
#include "CGenLens.h"
#include "CRegMailbox.h"
#include "NoiseFilter.h"
#include "PortCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

using namespace pciport;

// ------------------------------------------------------------- acquisition

void CPCIPort::setAcquisitionMode(uint32_t mode)
{
    // Mode 4 gives 2, the value CloseGrab, StopGrab and finishOpen leave behind. Other modes start
    // from 1 with a mailbox or 0x11 without, and add 0x0A unless the mode is 1: mode 0 becomes
    // 0x0B with a mailbox and 0x1B without. With m_pivMode set, bit 3 is taken out again on
    // mailbox boards, so 0x0B is sent as 0x03.
    uint32_t value = 2;
    if (mode != 4) {
        value = mailboxOn() ? 1 : 0x11;
        if (mode != 1)
            value += 0x0A;
    }
    if (mailboxOn())
        mailboxWrite(12, m_pivMode ? value & ~8u : value, 0);
    else
        setReg(0, 62, value);
}

void CPCIPort::restartAcquisition(bool armed)
{
    pulseStop();
    OS_Sleep(10);
    for (uint32_t b = 0; b < m_boardCount && b < kMaxBoards; ++b)
        setReg(b, 3, reg(b, 3) | 3u);
    OS_Sleep(10);
    // The low three bits of register 35 are cleared before the control words and settings go out
    // and are set again as the last step, so they stay down while the rest is programmed.
    if (m_boardKind != 4)
        setReg(0, 35, reg(0, 35) & ~7u);
    sendSerialWord();
    setReg(0, 37, reg(0, 37) & ~1u);
    sendSensorControlWords();
    programSettings();
    OS_Sleep(10);
    if (m_boardKind != 4) {
        OS_Sleep(20);
        setReg(0, 35, armed || m_boardKind == 3 ? 2 : 6);
    }
    // programSettings has just sent the settings, so the live read in ReadImage need not restart
    // for them again.
    m_settingsPending = 0;
}

int CPCIPort::OpenGrab(int, int, int)
{
    if (settingsWord(724) & 0x80000000u)
        m_forceRoi = 1;
    restartAcquisition(true);
    setAcquisitionMode(settingsWord(476));
    xdmaOpenGrab(0);
    // The first live read after an open takes slot 1 as it stands; later ones count back from the
    // latest index.
    m_firstRead = 1;
    m_grabOpen = 1;
    return 1;
}

int CPCIPort::CloseGrab(int)
{
    setAcquisitionMode(4);
    xdmaCloseGrab();
    pulseStop();
    m_grabOpen = 0;
    return 1;
}

int CPCIPort::StartGrab(int, int, int frames, int preTrigger, int)
{
    setSettingsWord(452, static_cast<uint32_t>(frames));
    setSettingsWord(456, static_cast<uint32_t>(preTrigger));
    m_alternation = 0;
    if (settingsWord(724) & 0x80000000u)
        m_forceRoi = 1;
    restartAcquisition(settingsWord(428) != 0);
    setAcquisitionMode(settingsWord(476));
    // Value 5 in word 460 means no trigger monitor. StopGrab tests the same word before it ends
    // the monitor, so the word must not change to 5 while a grab runs.
    if (settingsWord(460) != 5)
        startTriggerMonitor();
    if (m_boardKind == 4) {
        startEventMarker();
        xdmaStartRecording(static_cast<uint32_t>(frames), static_cast<uint32_t>(preTrigger));
    }
    if (settingsWord(428) == 0 && m_boardKind == 3)
        Trigger();
    m_grabOpen = 1;
    return 1;
}

int CPCIPort::StopGrab(int* latestFrame)
{
    // The monitor thread is ended first, since a trigger it sees could still reach a recording
    // that is being stopped.
    if (settingsWord(460) != 5)
        stopTriggerMonitor();
    stopEventMarker();
    // On XDMA boards the frames reach the host on the engine's threads; the
    // latest frame is the one they ended with, not one still on its way.
    xdmaStopRecording();
    if (latestFrame) {
        uint32_t index = 0;
        GetLatestFrameIndex(&index);
        *latestFrame = static_cast<int>(index);
    }
    pulseStop();
    setReg(0, 37, reg(0, 37) & ~1u);
    setAcquisitionMode(4);
    m_grabOpen = 0;
    // A recording that lost frames, or whose two halves come from boards
    // that took different frames, is no success.
    if (xdmaFramesLost()) {
        setErrorCode(3005);
        return 0;
    }
    if (!xdmaBoardsInStep()) {
        setErrorCode(1);
        return 0;
    }
    return 1;
}

int CPCIPort::GetLatestFrameIndex(uint32_t* index)
{
    if (!index)
        return 0;
    if (m_boardKind == 4)
        xdmaLatestFrameIndex(index, false);
    else
        *index = reg(0, 40);
    return 1;
}

int CPCIPort::GetTotRecFrames(uint32_t* frames)
{
    if (!frames)
        return 0;
    *frames = reg(0, 118);
    DebugPrint("XDMA::GetTotRecFrames (%d)", static_cast<int>(*frames));
    return 1;
}

uint32_t CPCIPort::dmaStatus()
{
    if (m_boardKind != 4)
        return reg(0, 39);
    // Builds a status for XDMA boards: bit 0 is set while bit 2 of this word is clear, and 4 is
    // added after an overflow or lost frames, so 5 means both. The other kinds hand out register
    // 39 as it is.
    uint32_t status = (blockWord(0, 0x7000, 7) & 4) ? 0 : 1;
    // The overflow stays in the status after the streaming threads have
    // ended, until the next recording.
    if (m_overflow || m_framesLost) {
        status += 4;
        DebugPrint("XDMA:: dma_status %08x DMA_OVERFLOW!!!", status);
    }
    return status;
}

int CPCIPort::GetStatus(int* status)
{
    if (!status)
        return 0;
    // Bit 0 decides first. Otherwise the backup thread of an XDMA board may be waited on for 50
    // ms, so this call can block that long.
    if (dmaStatus() & 1)
        *status = 0x30001;
    else if (m_boardKind == 4 && m_memoryMode == 0 && m_stream[0].backup && OS_ThreadWait(m_stream[0].backup, 50) == 3)
        *status = 0x40001;
    else
        *status = 0x10000;
    return 1;
}

// frameBytes counts source bytes. With expand each byte becomes a 16-bit value through
// m_outputCurve, so out needs twice frameBytes; without it the bytes are copied as they are. For
// XDMA boards simpleImageAt does the whole work.
bool CPCIPort::plainRead(uint64_t slotOffset, void* out, uint32_t frameBytes, bool expand, bool live, int32_t index,
                         int32_t base)
{
    if (m_boardKind == 4)
        return simpleImageAt(out, slotOffset, frameBytes, live, expand, index, base);
    // The frame must lie wholly inside the DMA buffer.
    if (!m_dmaHost || !out || slotOffset > m_dmaSize || frameBytes > m_dmaSize - slotOffset)
        return false;
    const uint8_t* src = m_dmaHost + slotOffset;
    if (!expand) {
        std::memcpy(out, src, frameBytes);
        return true;
    }
    auto* dst = static_cast<uint16_t*>(out);
    for (uint32_t i = 0; i < frameBytes; ++i)
        dst[i] = m_outputCurve[src[i]];
    return true;
}

// Filters a frame in time with two neighbours on either side. base is the ring slot where the
// sequence starts; a neighbour beyond the first or last frame is replaced by that end frame, so
// old and new frames do not mix across the seam of the ring.
bool CPCIPort::filteredRead(uint32_t index, void* out, uint32_t frameBytes, uint32_t base)
{
    const uint64_t ring = settingsWord(452);
    const uint64_t d = frameBytes / std::max<uint32_t>(m_boardCount, 1);
    if (ring == 0 || !out || !m_dmaHost || d == 0 || d > uint64_t(INT32_MAX))
        return false;
    // The whole ring the neighbours come from must lie inside the buffer.
    if (ring > m_dmaSize / d)
        return false;
    // r is the frame's place counted from base; adding ring before the subtraction keeps the
    // unsigned value from wrapping. With ring 10, base 7 and index 8, r is 1, x runs -1, 0, 1, 2,
    // 3, the -1 is raised to 0, and the slots read are 7, 7, 8, 9, 0.
    const uint64_t r = (index % ring + ring - base % ring) % ring;
    const uint8_t* frames[5];
    for (int k = 0; k < 5; ++k) {
        int64_t x = int64_t(r) + k - 2;
        x = std::max<int64_t>(0, std::min<int64_t>(x, int64_t(ring) - 1));
        const uint64_t slot = (base % ring + uint64_t(x)) % ring;
        frames[k] = m_dmaHost + d * slot;
    }
    temporalFilter5(static_cast<int32_t>(d), frames[0], frames[1], frames[2], frames[3], frames[4], out,
                    double(static_cast<int32_t>(settingsWord(720))), m_noiseFilterStrength, 8, m_outputCurve);
    return true;
}

// The low byte of mode picks the source: 1 takes a single shot, 2 the live picture, anything else
// a frame of the recording. Bit 0x100 asks for the unexpanded bytes of a recorded frame. Unlike
// OpenGrab or StopGrab this returns 0 for success and 1 for failure, and outBytes is set to 0 on
// failure.
int CPCIPort::ReadImage(uint32_t, uint32_t, uint32_t index, void* out, uint32_t frameBytes, uint32_t mode,
                        uint32_t base, uint32_t* outBytes)
{
    if (outBytes)
        *outBytes = frameBytes;
    const uint32_t ring = settingsWord(452);
    bool ok = false;
    switch (mode & 0xFF) {
    case 1: {
        // The shot borrows word 452 as its own ring length, so the caller's recording values are
        // kept here and put back at the end.
        const uint32_t frames = settingsWord(452), pre = settingsWord(456);
        if (m_modelCode == 50) {
            restartAcquisition(false);
            OS_Sleep(10);
            CloseGrab(0);
        }
        uint32_t shotFrames = 12;
        const uint32_t period = settingsWord(824);
        if (m_boardKind == 4 && period != 0) {
            // The shot grows with the frame rate above 100: a period of 2000000 gives f = 500 and
            // 12 * 500 / 100 = 60 frames. At 100 or below, or with no period, it stays at 12.
            const uint32_t f = static_cast<uint32_t>(std::llround(1e9 / period));
            if (f > 100)
                shotFrames = static_cast<uint32_t>(uint64_t(12) * f / 100);
        }
        setSettingsWord(452, shotFrames);
        if (settingsWord(724) & 0x80000000u)
            m_forceRoi = 1;
        setAcquisitionMode(settingsWord(476));
        restartAcquisition(false);
        xdmaOpenGrab(shotFrames);
        uint32_t previous = 0;
        for (uint32_t waited = 0; waited < CPCIPort::timing().singleShotMs; waited += 4) {
            OS_Sleep(4);
            uint32_t c = 0;
            GetLatestFrameIndex(&c);
            // An index lower than the last one means the ring has come round, and shotFrames - 1
            // is its last slot; either way the count has passed slot 6, which is read below. The
            // time limit ends the wait as well.
            if (c < previous || c >= shotFrames - 1)
                break;
            previous = c;
        }
        if (settingsWord(720) != 0 && m_boardKind != 3 && m_boardKind != 4)
            ok = filteredRead(6, out, frameBytes, 0);
        else
            ok = plainRead(uint64_t(frameBytes) * 6, out, frameBytes, true, true, 6, 0);
        CloseGrab(0);
        setAcquisitionMode(4);
        setSettingsWord(452, frames);
        setSettingsWord(456, pre);
        break;
    }
    case 2: {
        if (m_grabOpen && m_settingsPending)
            restartAcquisition(true);
        uint32_t c = 0;
        uint32_t liveRing = ring;
        if (m_boardKind == 4) {
            xdmaLatestFrameIndex(&c, m_twoBoards != 0);
            liveRing = blockWord(0, 0x7000, 1) & 0xFFFFFF;
        } else {
            c = reg(0, 40);
        }
        if (m_boardKind == 4 && m_twoBoards) {
            // Two frames behind the latest, round the ring if need be: with 8 slots, c = 5 gives 3
            // and c = 0 gives 6.
            uint32_t slot = liveRing < 2 ? 0 : c >= 2 ? c - 2 : c + liveRing - 2;
            // Six reads form a cycle: the first three take the even slot of a pair, the next three
            // an odd slot. Slot 6 stays 6 and later becomes 5; slot 5 becomes 4 and later stays 5.
            // Slot 0 has no odd one before it and is kept.
            if (settingsWord(464) == 1) {
                if (m_alternation < 3)
                    slot &= ~1u;
                else if (slot > 0 && !(slot & 1))
                    slot -= 1;
                m_alternation = (m_alternation + 1) % 6;
            }
            xdmaReadBoardImage(out, uint64_t(frameBytes) * slot / m_boardCount, frameBytes);
            ok = true;
            m_firstRead = 0;
            break;
        }
        // After the first read the slot lies three frames behind: with 10 slots, c = 7 gives 4 and
        // c = 1 gives 8. The filter looks two frames ahead, so from slot 4 it reaches slot 6,
        // still short of the latest index 7.
        uint32_t slot = 1;
        if (!m_firstRead) {
            if (liveRing < 3)
                slot = 0;
            else
                slot = c >= 3 ? (c - 3) % liveRing : (c + liveRing - 3) % liveRing;
        }
        if (settingsWord(720) != 0 && !m_firstRead && m_boardKind != 4)
            ok = filteredRead(slot, out, frameBytes, 0);
        else
            ok = plainRead(uint64_t(frameBytes) * slot, out, frameBytes, true, true, static_cast<int32_t>(slot), 0);
        m_firstRead = 0;
        break;
    }
    default:
        // Slots of a pair out of step hold halves of different frames (and
        // while frames come too fast to compare the two boards, the port
        // cannot tell), and after an overflow stale frames of an earlier lap
        // or ones a refused transfer never brought: none is a frame of this
        // recording the port can vouch for.
        if (xdmaFramesLost() || xdmaPairStep() != PairStep::InStep)
            break;
        // Memory mode 3 is what openXdma sets when there is no host buffer, and filteredRead
        // cannot work without one.
        if (settingsWord(720) != 0 && !(m_boardKind == 4 && (settingsWord(724) & 0x80000000u)) && m_memoryMode != 3)
            ok = filteredRead(index, out, frameBytes, base);
        else
            // XDMA boards split the offset between the boards themselves.
            ok = plainRead(uint64_t(frameBytes) * index / ((mode & 0x100) && m_boardCount > 1 && m_boardKind != 4 ? 2 : 1), out,
                           frameBytes, !(mode & 0x100), false, static_cast<int32_t>(index), static_cast<int32_t>(base));
        break;
    }
    if (!ok && outBytes)
        *outBytes = 0;
    // A frame that could not be read is no success.
    return ok ? 0 : 1;
}

int CPCIPort::Trigger()
{
    if (settingsWord(460) == 5)
        return 0;
    if (m_wtdWriters != 0) {
        writeToDiskTrigger();
        return 1;
    }
    if (m_boardKind == 4)
        xdmaTrigger();
    else
        setReg(0, 37, reg(0, 37) | 1u);
    OS_Sleep(1);
    return 1;
}

// ------------------------------------------------------------- trigger monitor

void CPCIPort::startTriggerMonitor()
{
    // A monitor left from an earlier grab is ended first, so that no thread
    // is lost.
    stopTriggerMonitor();
    if (!m_monitorStop)
        return;
    if (m_boardKind != 4) {
        setReg(0, 120, 208);
        OS_Sleep(1);
        setReg(0, 119, 1);
    }
    // The event may still be set from the last stop; the new thread would then end at its first
    // wait.
    OS_EventReset(m_monitorStop);
    m_monitor = OS_ThreadCreate(&CPCIPort::triggerMonitorThread, this, 0);
}

void CPCIPort::stopTriggerMonitor()
{
    if (!m_monitor)
        return;
    if (m_boardKind != 4) {
        setReg(0, 120, 0);
        OS_Sleep(1);
        setReg(0, 119, 0);
    }
    OS_EventSet(m_monitorStop);
    // Disabling the trigger event ends a pending driver wait, and every wait
    // has its own time-out; a monitor that overruns the 120 ms is waited for
    // to its end rather than abandoned inside a driver call.
    if (OS_ThreadWait(m_monitor, 120) != 0)
        OS_ThreadWait(m_monitor, -1);
    OS_ThreadDestroy(m_monitor);
    m_monitor = nullptr;
}

// The wait on the stop event also paces the polls. When pollTrigger returns true the thread ends
// by itself, but its handle stays in m_monitor until stopTriggerMonitor destroys it.
uint32_t CPCIPort::triggerMonitorThread(void* parameter)
{
    auto* self = static_cast<CPCIPort*>(parameter);
    while (OS_EventWait(self->m_monitorStop, static_cast<int32_t>(CPCIPort::timing().monitorPollMs)) != 0) {
        if (self->pollTrigger())
            break;
    }
    return 0;
}

// Returns true when the monitor has nothing more to wait for. On XDMA boards that takes a single
// board with no second acquisition and no writers to disk; otherwise the monitor goes on to the
// next trigger. The callback runs on the monitor thread, so it must not stop the grab:
// stopTriggerMonitor would wait for its own thread.
bool CPCIPort::pollTrigger()
{
    if (m_boardKind == 4) {
        uint8_t fired = 0;
        uint32_t done = 0;
        if (!boardDeviceApi().readAt(m_event0, 0, &fired, 1, &done) || done != 1 || fired != 1)
            return false;
        // Bit 4 is raised on the boards here and taken back below after the trigger has been
        // handled and a further 5 microseconds have passed, which makes one pulse per trigger.
        for (uint32_t b = 0; b < m_boardCount; ++b)
            setBlockWord(b, 0x8000, 0, blockWord(b, 0x8000, 0) | 0x10u);
        const bool keepRunning = m_twoBoards || m_secondAcquisition;
        if (settingsWord(460) != 5) {
            if (m_wtdWriters != 0)
                writeToDiskTrigger();
            else
                xdmaTrigger();
            if (m_wtdWriters == 0 && m_announcementCallback) {
                char text[128];
                std::snprintf(text, sizeof text, "%s", keepRunning ? "XTRIGGER" : "POSTTRIG");
                m_announcementCallback(m_announcementContext, text);
            }
        }
        OS_WaitMicroseconds(5);
        for (uint32_t b = 0; b < m_boardCount; ++b)
            setBlockWord(b, 0x8000, 0, blockWord(b, 0x8000, 0) & ~0x10u);
        return !keepRunning && m_wtdWriters == 0;
    }
    uint8_t record[kWaitEventBytes] = {};
    // The driver answers in the same record it is given. The word at 8 must come back 0 and the
    // record whole, or the poll counts as no trigger.
    put32(record, 0, 100000);
    put32(record, 4, 7);
    uint32_t got = 0;
    if (!boardDeviceApi().control(m_device[0], BoardIoctl::WaitEvent, record, sizeof record, record, sizeof record,
                                  &got)
        || got < sizeof record || get32(record, 8) != 0)
        return false;
    if (m_announcementCallback)
        m_announcementCallback(m_announcementContext, "POSTTRIG");
    return true;
}

// ------------------------------------------------------------- reset and registers

int CPCIPort::Reset()
{
    const uint32_t a = m_modelCode == 46 ? 0x128A0464u : 0x52800404u;
    const uint32_t b = m_modelCode == 46 ? 0x128A0468u : 0x52800408u;
    setRegAll(1, 1);
    OS_Sleep(10);
    // Sensor registers 18 and 19 go in from bit 16 and bit 20: values 3 and 1 make 0x13801A.
    setReg(0, 1, 0x801Au | (m_sensorRegs[18] << 16) | (m_sensorRegs[19] << 20));
    sendDacTable();
    OS_Sleep(10);
    // The two words differ in bits 2 and 3 alone, so this swaps them ten times with 10 ms for each
    // state, about 200 ms in all.
    for (int i = 0; i < 10; ++i) {
        setRegAll(3, a);
        OS_Sleep(10);
        setRegAll(3, b);
        OS_Sleep(10);
    }
    OS_Sleep(10);
    if (m_boardKind != 4) {
        const uint32_t saved = reg(0, 37);
        setReg(0, 37, 0);
        OS_Sleep(10);
        setReg(0, 37, saved);
    }
    if (mailboxOn())
        mailboxWrite(6, 0, 0);
    else
        setReg(0, 1, reg(0, 1) & ~(1u << 25));
    m_bit25Mirror = 0;
    sendSerialWord();
    setReg(0, 37, reg(0, 37) & ~1u);
    sendSyncOutDelay(m_syncOutDelay);
    sendSensorControlWords();
    if (m_modelCode != 58)
        mailboxWrite(2, 0, 0);
    return 1;
}

int CPCIPort::WriteRegister(uint32_t n, uint32_t value)
{
    if (!m_window[0])
        return 0;
    // Numbers 128 to 135 are not written directly; they fall through to the mailbox at the end, if
    // the firmware code allows it.
    if (n <= 127 || (n >= 136 && n <= 199)) {
        setRegAll(n, value);
        if (n == 1 && mailboxOn()) {
            mailboxWrite(6, (value >> 25) & 1, 0);
            m_bit25Mirror = static_cast<uint8_t>((value >> 25) & 1);
        }
        return 1;
    }
    if (n == 200) {
        m_sensorRegs[11] = value;
        sendGain();
        return 1;
    }
    // The two lists go together by position, and the last three are not in rising order: 976 goes
    // to register 59, 980 to 57 and 984 to 58.
    static const uint32_t kNumbers[] = { 928, 932, 936, 960, 964, 968, 976, 980, 984 };
    static const uint32_t kWords[] = { 50, 51, 52, 54, 55, 56, 59, 57, 58 };
    for (size_t i = 0; i < sizeof kNumbers / sizeof kNumbers[0]; ++i) {
        if (kNumbers[i] == n) {
            setRegAll(kWords[i], value);
            return 1;
        }
    }
    if ((n & 0xFFFF0000u) == 0xAABB0000u && m_boardKind == 4 && isMailboxModel(m_modelCode)) {
        // The scaler block of XDMA boards; word 36 is the gain code.
        const uint32_t word = n & 0xFFFF;
        uint32_t v = value;
        if (word == 36) {
            if (m_modelCode == 50) {
                v &= 0x3FF;
                m_gainWords[widthClass(settingsWord(24))] = static_cast<int16_t>(v);
            } else {
                m_gainWords[0] = static_cast<int16_t>(value);
            }
        }
        setBlockWord(0, 0x4000, word, v);
        return 1;
    }
    if (n == 1172) {
        m_noiseFilterStrength = static_cast<int32_t>(value & 0x3FF);
        return 1;
    }
    if (mailboxOn() && m_firmwareCode >= 0x20191217)
        return mailboxWrite(38, n, value) ? 1 : 0;
    return 0;
}

int CPCIPort::ReadRegister(uint32_t n, uint32_t* value)
{
    if (!value)
        return 0;
    if (n < 200 && m_window[0]) {
        *value = reg(0, n);
        return 1;
    }
    if ((n & 0xFFFF0000u) == 0xAABB0000u && m_boardKind == 4 && isMailboxModel(m_modelCode) && m_window[0]) {
        *value = blockWord(0, 0x4000, n & 0xFFFF);
        return 1;
    }
    if (mailboxOn() && m_firmwareCode >= 0x20191217)
        return mailboxRead(38, n, value) ? 1 : 0;
    *value = 0;
    return 0;
}
