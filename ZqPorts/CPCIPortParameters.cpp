// Port parameters, information items, time input, DACs, ADC table and the
// sensor register block.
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

// ------------------------------------------------------------- parameters and information

void CPCIPort::applyAtOnce()
{
    // Bit 31 of settings word 724 gates immediate programming. With it clear, or with m_twoBoards
    // set, a changed word waits in the cache until programSettings next runs.
    if ((settingsWord(724) & 0x80000000u) && !m_twoBoards)
        programSettings();
}

// Splits a 64-bit item into its low half at first and its high half at second. Either pointer may
// be null. The result is 1 for a known item, except that item 26 returns 0 when its size is 0.
int CPCIPort::ReadInfo(int item, void* first, void* second)
{
    auto put = [&](uint64_t v) {
        if (first)
            put32(first, 0, static_cast<uint32_t>(v));
        if (second)
            put32(second, 0, static_cast<uint32_t>(v >> 32));
    };
    switch (item) {
    case 1: put(m_dmaSize); return 1;
    case 5: put(m_baseClockHz); return 1;
    case 22: put(m_flash ? m_flash->sizeMB() : 0); return 1;
    case 26: {
        // Firmware codes compare as hexadecimal dates, so a plain numeric comparison orders them
        // by age.
        const uint32_t n = m_firmwareCode >= 0x20151114 ? userAreaSize() : 0;
        put(n);
        return n != 0 ? 1 : 0;
    }
    case 34: put(m_linkBandwidth); return 1;
    case 205: put(m_mmSettWord); return 1;
    case 208: put(reinterpret_cast<uint64_t>(m_dmaHost)); return 1;
    case 231: put(m_layout.recordingCapacity * (m_subKind == 9 ? 2 : 1)); return 1;
    default: return 0;
    }
}

// Reads one parameter into value. An unknown id returns 0 and leaves value untouched, but several
// known ids also return 0 after storing a result, so the return code alone does not tell whether
// value was written.
int CPCIPort::GetPortParameter(int id, int* value)
{
    if (!value)
        return 0;
    uint32_t v = 0;
    switch (id) {
    case 46:
    case 47:
        if (mailboxOn())
            mailboxRead(11, 0, &v);
        *value = static_cast<int>(id == 47 ? v / 2 : v);
        return 0;
    case 84: {
        const uint32_t period = settingsWord(824);
        uint64_t r = 0;
        if (mailboxOn() && mailboxRead(1, 0, &v)) {
            // Turns the 32-bit fraction of the period back into nanoseconds, the reverse of the
            // scaling in fractionOf. With a period of 1000000 and v = 0x80000000 the result is
            // 500000. The product needs 64 bits.
            r = uint64_t(v) * period / 0xFFFFFFFFu;
            if (r > period)
                r = period - 3000;
        }
        *value = static_cast<int>(r);
        return 0;
    }
    case 111:
        if (mailboxOn() && m_firmwareCode >= 0x20201206)
            mailboxRead(50, 0, &v);
        *value = static_cast<int>(v);
        return 0;
    case 136: *value = static_cast<int>(m_lensFocus); return 1;
    case 137: *value = static_cast<int>(m_lensIris); return 1;
    case 142: {
        int zoom = 0;
        // A lens that is off, blind to zoom or failing to answer leaves m_lensZoom as it was, so
        // the caller gets the last known position.
        if (lensOn() && !m_lens->zoomBlind() && m_lens->GetPosition(LensZoom, &zoom))
            m_lensZoom = static_cast<uint32_t>(zoom);
        *value = static_cast<int>(m_lensZoom);
        return 1;
    }
    case 2017: {
        const uint32_t s = dmaStatus();
        uint32_t v = (s & 1) && (s & 6) ? 3005 : 0;
        // The fill level takes bits 20 to 31, hence the limit of 4095. The status below it, 0 or
        // 3005, fits in the low 20 bits, so the two parts cannot overlap.
        if (m_boardKind == 4)
            v += std::min<uint32_t>(fillPerMille(m_currentBoard), 4095) << 20;
        *value = static_cast<int>(v);
        return 1;
    }
    case 155: *value = static_cast<int>(framesCapacity()); return 1;
    case 2052: *value = static_cast<int>(m_rowTimeWord & 0xFFF); return 1;
    case 2054: {
        int state = 0;
        // Tests the pointer rather than lensOn(), so the state can be asked for while the lens is
        // not on. Without a lens object the state is 0.
        if (m_lens)
            m_lens->GetPosition(LensState, &state);
        *value = state;
        return 1;
    }
    case 2056: {
        int iris = 0;
        if (lensOn())
            m_lens->GetPosition(LensIris, &iris);
        *value = iris;
        return 0;
    }
    case 2061: *value = static_cast<int>(m_framesWritten.load()); return 1;
    case 2063: {
        // The frame size comes from the board, and a size of 0 is reported as a capacity of 0
        // instead of dividing by it.
        const uint32_t bytes = m_boardKind == 4 ? blockWord(0, 0x7000, 6) : 0;
        *value = bytes ? static_cast<int>(std::min<uint64_t>(m_layout.recordingCapacity / bytes, INT32_MAX)) : 0;
        return 1;
    }
    default: return 0;
    }
}

// Stores the value in the settings cache at the byte offset programSettings later reads, then
// programs at once, through applyAtOnce, or not until later, depending on the id. The return is 0
// for known and unknown ids alike.
int CPCIPort::SetPortParameter(int id, int value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    auto set16 = [&](uint32_t offset, uint16_t x) { std::memcpy(m_settingsCache + offset, &x, 2); };
    switch (id) {
    case 1:
        setSettingsWord(4, v);
        // Word 388 is the frame period in ticks. programExposure needs it to express the exposure
        // as a fraction of the period.
        programExposure(v, settingsWord(388));
        break;
    case 5: setSettingsWord(428, v); break;
    case 10:
        setSettingsWord(12, v);
        programTriggerInput(settingsWord(460));
        break;
    case 13:
        setSettingsWord(476, v);
        setAcquisitionMode(v);
        break;
    case 23:
        setSettingsWord(388, v);
        // The period moves the whole timing chain, so it is not reprogrammed while a grab is open.
        // The pending flag records that the cache is ahead of the board.
        if (m_grabOpen)
            m_settingsPending = 1;
        else
            programSettings();
        break;
    case 56: setSettingsWord(448, v); applyAtOnce(); break;
    case 57: setSettingsWord(720, v); applyAtOnce(); break;
    case 58: setSettingsWord(716, v); applyAtOnce(); break;
    case 59: case 60: case 61: case 62:
        setSettingsWord(556 + 4 * uint32_t(id - 59), v);
        applyAtOnce();
        break;
    case 98: setSettingsWord(816, v); applyAtOnce(); break;
    case 102: setSettingsWord(888, v); applyAtOnce(); break;
    case 112: setSettingsWord(836, v); applyAtOnce(); break;
    case 113: setSettingsWord(940, v); applyAtOnce(); break;
    case 120:
    case 121: {
        // Three 10-bit fields are unpacked into three 16-bit words: 0x300801 gives 1, 2 and 3. Id
        // 120 fills bytes 976 to 981 and id 121 bytes 982 to 987, which programColourPipeline
        // copies out as part of PaintSettings.
        const uint32_t base = id == 120 ? 976 : 982;
        set16(base, v & 0x3FF);
        set16(base + 2, (v >> 10) & 0x3FF);
        set16(base + 4, (v >> 20) & 0x3FF);
        applyAtOnce();
        break;
    }
    case 128: sendSyncOutDelay(v & 0xFF); break;
    // Ids do not pair up with GetPortParameter: 137 is a relative focus move here but reads the
    // iris there. A relative move leaves m_lensFocus unchanged, while id 508 sets it.
    case 137: lensMove(LensFocusRelative, v); break;
    case 138: m_lensIris = v; lensMove(LensIris, v); break;
    case 142: m_lensZoom = v; lensMove(LensZoom, v); break;
    case 505: m_frameRateFactor = v; break;
    case 506: m_pivMode = v != 0; break;
    case 507:
        // Replaces the row time in the low 12 bits and keeps the upper bits of the word, so value
        // has to lie within 0 to 4095.
        m_rowTimeWord = (m_rowTimeWord & ~0xFFFu) + v;
        if (mailboxOn())
            mailboxWrite(20, m_rowTimeWord, 0);
        break;
    case 508: m_lensFocus = v; lensMove(LensFocus, v); break;
    case 509:
        if (mailboxOn()) {
            mailboxWrite(39, v, 0);
            // Must be set before programSettings, because programColourPipeline derives bit 26 of
            // the control word from it.
            m_mailbox39 = v;
            if (settingsWord(724) & 0x80000000u)
                programSettings();
        }
        break;
    case 512:
        if (m_wtdWriters != 0)
            m_wtdTotal = v;
        break;
    case 510:
        if ((m_modelCode >= 48 && m_modelCode <= 54) || m_modelCode == 57 || m_modelCode == 58)
            initHostDdr();
        break;
    case 513: m_twoBoards = value; break;
    case 514: m_eventMarker = value != 0; break;
    case 515: m_secondAcquisition = value; break;
    default:
        // Nine consecutive settings words, 436 to 468. Ids 32 to 34 are the diagonal of the colour
        // matrix, and id 38 lands on the trigger mode at 460.
        if (id >= 32 && id <= 40) {
            setSettingsWord(436 + 4 * uint32_t(id - 32), v);
            applyAtOnce();
        }
        break;
    }
    return 0;
}

// On entry c selects the query, 1 or 2, and on return it carries the sync input bit. Other
// selectors return 0 and leave the outputs untouched.
int CPCIPort::GetTime(int* a, int* b, int*, int*, int* c)
{
    if (!a || !b || !c)
        return 0;
    const uint32_t type = settingsWord(472);
    const uint32_t word1 = reg(0, 1);
    if (*c == 1) {
        // Types 5 to 7 have a time to report. Type 5 takes its input state from bit 4 of register
        // 1, types 6 and 7 from bit 5.
        if (type >= 5 && type <= 7) {
            *a = static_cast<int>(reg(0, 21) / 100);
            *b = static_cast<int>(reg(0, 20));
            *c = static_cast<int>(type == 5 ? (word1 >> 4) & 1 : (word1 >> 5) & 1);
        } else {
            *a = *b = *c = 0;
        }
        return 1;
    }
    if (*c == 2) {
        *a = *b = 0;
        *c = type == 5 ? static_cast<int>((word1 >> 4) & 1) : type == 6 ? static_cast<int>((word1 >> 5) & 1) : 0;
        return 1;
    }
    return 0;
}

// Bit 0 of the first word turns on the double pulse mode and bit 1 the second pair of values. No
// length is passed, so the caller must supply at least 32 bytes, as the last word read is at
// offset 28.
int CPCIPort::SendTiming(const void* timing)
{
    if (!timing)
        return 0;
    const uint32_t flags = get32(timing, 0);
    if (m_boardKind == 4) {
        m_pivMode = flags & 1;
        mailboxWrite(46, flags & 1 ? get32(timing, 8) : 0, 0);
        mailboxWrite(45, flags & 1 ? get32(timing, 24) : 0, 0);
        // The caller counts in ticks of half the base clock, the unit nsToTicks produces, while
        // these block words count at 50 MHz. With a base clock of 200 MHz, 1000 ticks become 500.
        // The test for half > 0 avoids a division by zero.
        const double half = m_baseClockHz / 2.0;
        for (uint32_t b = 0; b < m_boardCount; ++b) {
            const bool second = (flags & 2) && half > 0;
            setBlockWord(b, 0x8000, 8, second ? static_cast<uint32_t>(get32(timing, 12) * 5e7 / half) : 0);
            setBlockWord(b, 0x8000, 7, second ? static_cast<uint32_t>(get32(timing, 28) * 5e7 / half) : 0);
        }
        mailboxWrite(12, m_pivMode ? 3 : 2, 0);
        return 1;
    }
    if (flags & 1) {
        m_pivMode = 1;
        setReg(0, 64, get32(timing, 8));
        setReg(0, 63, get32(timing, 24));
    } else {
        m_pivMode = 0;
        setReg(0, 63, 0);
        // The first pulse spans the exposure: transfer end less exposure
        // start, while the exposure starts before the second transfer.
        const uint32_t start = m_sensorRegs[5];
        // Equivalent to the end of programExposure, but taken from the copies in m_sensorRegs.
        // With a start of 1000, a second transfer start of 5000 and a transfer end of 5200 the
        // pulse is 4200 ticks. A start at or past the second transfer gives 1.
        setReg(0, 64, start < m_sensorRegs[9] ? m_sensorRegs[8] - start : 1);
    }
    setReg(0, 66, flags & 2 ? get32(timing, 12) : 0);
    setReg(0, 65, flags & 2 ? get32(timing, 28) : 0);
    return 1;
}

int CPCIPort::Debug(int code, uint32_t length, void* data)
{
    // Only the lens answers debug codes; its exchanges take 512 bytes.
    if (code != 3072 || !lensOn() || !data || length < 512)
        return 0;
    auto* bytes = static_cast<uint8_t*>(data);
    // The first byte of the caller's own buffer picks the exchange, 5 for status and 6 for a
    // command. The same buffer goes to the lens with a size of 512, which is why shorter ones are
    // refused above.
    if (bytes[0] == 5)
        return m_lens->ReadStatus(data, 512) > 0 ? 1 : 0;
    if (bytes[0] == 6)
        return m_lens->SendCommand(static_cast<char*>(data), 512) > 0 ? 1 : 0;
    return 0;
}

// Fetches sixteen 16-bit entries, hence the minimum of 32 bytes. A longer buffer is accepted, but
// its remainder is not filled.
int CPCIPort::ReadADCMemory(void* buffer, uint32_t length)
{
    if (m_modelCode != 50 || !mailboxOn() || !buffer || length < 32)
        return 0;
    auto* values = static_cast<uint16_t*>(buffer);
    for (uint32_t i = 0; i < 16; ++i) {
        uint32_t v = 0;
        mailboxRead(8, i, &v);
        values[i] = static_cast<uint16_t>(v);
    }
    return 1;
}

int CPCIPort::WriteADCMemory(const void* buffer, uint32_t length)
{
    if (m_modelCode != 50 || !mailboxOn() || !buffer || length < 32)
        return 0;
    const auto* values = static_cast<const uint16_t*>(buffer);
    for (uint32_t i = 0; i < 16; ++i)
        mailboxWrite(8, i, values[i]);
    return 1;
}

// Sends m_dacTable either raw through the mailbox or converted to 12-bit codes through registers
// 16 to 32, where the converter has to finish one entry before the next is written.
void CPCIPort::sendDacTable()
{
    if (mailboxOn()) {
        const uint32_t n = m_modelCode == 54 || m_modelCode == 57 ? 24 : 17;
        bool any = false;
        for (uint32_t i = 0; i < n; ++i)
            any = any || m_dacTable[i] != 0;
        // A table of zeros is not sent, so the board keeps the values it already has.
        if (any)
            for (uint32_t i = 0; i < n; ++i)
                mailboxWrite(5, i, m_dacTable[i]);
        return;
    }
    if (!m_window[0])
        return;
    for (uint32_t i = 0; i <= 16; ++i) {
        uint32_t fs = i < 16 ? 3300 : 5000;
        // A full scale supplied by the caller replaces 3300 for the first 16 outputs. The last
        // output keeps 5000.
        if (i < 16 && m_mmSettValue != 0 && m_dacFullScale != 0)
            fs = m_dacFullScale;
        // Limiting the entry to the full scale keeps the code within 12 bits. An entry of 1650 on
        // a scale of 3300 gives 2047, the fraction being dropped.
        const uint32_t code = static_cast<uint32_t>(uint64_t(std::min(m_dacTable[i], fs)) * 4095 / fs);
        setReg(0, 16 + i, code);
        OS_WaitMicroseconds(100);
        uint32_t waited = 0;
        while (reg(0, 34) != 0) {
            // Polling every 100 microseconds gives up after half a second on one entry.
            if (waited >= 500000)
                return; // the converter stays busy: the rest of the table waits
            OS_WaitMicroseconds(100);
            waited += 100;
        }
        OS_WaitMicroseconds(10);
    }
}

// Count is in 32-bit words, and those past 32 are ignored. A short count keeps the older entries
// behind it, and these are sent again with the new ones.
int CPCIPort::WriteDACs(const void* values, uint32_t count)
{
    if (!values)
        return 0;
    const uint32_t n = std::min<uint32_t>(count, 32);
    std::memcpy(m_dacTable, values, n * sizeof(uint32_t));
    // Entry 19 is the full scale, and sendDacTable divides by it, so it must be taken over before
    // the table is sent.
    m_dacFullScale = m_dacTable[19];
    sendDacTable();
    // The two halves of the serial word follow directly after the DAC entries: 24 and 25 on models
    // with 24 DACs, 17 and 18 on those with 17.
    if (m_modelCode == 54 || m_modelCode == 57)
        m_serialWord = (m_dacTable[25] << 16) | (m_dacTable[24] & 0xFFFF);
    else
        m_serialWord = (m_dacTable[18] << 16) | (m_dacTable[17] & 0xFFFF);
    sendSerialWord();
    return 1;
}

// Length is in bytes and is cut to the size of m_sensorRegs. A read returns this copy, not the
// board's registers. A write sends the gain and control words now, but the gaps in words 12 to 16
// take effect when programSettings next runs.
int CPCIPort::ReadWriteSensorRegs(int write, void* buffer, uint32_t length)
{
    if (!buffer)
        return 0;
    const uint32_t n = std::min<uint32_t>(length, sizeof m_sensorRegs);
    if (write) {
        std::memcpy(m_sensorRegs, buffer, n);
        if (mailboxOn())
            mailboxWrite(15, 0, 0);
        sendSensorControlWords();
        if (mailboxOn())
            mailboxWrite(2, 0, 0);
    } else {
        std::memcpy(buffer, m_sensorRegs, n);
    }
    return 1;
}
