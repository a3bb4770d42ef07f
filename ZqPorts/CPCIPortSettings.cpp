// Settings to board registers: window, timing, exposure, trigger input.
#include "CPCIPort.h"
#include "CPCIPortPrivate.h"

#include "CCamFlash.h"
#include "CGenLens.h"
#include "CRegMailbox.h"
#include "ColorMath.h"
#include "NoiseFilter.h"
#include "PortCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

using namespace pciport;

// ------------------------------------------------------------- settings

int CPCIPort::WriteSettings(const void* settings, uint32_t length)
{
    if (!settings)
        return 0;
    // A length of 1 is a stop request, and the content is not looked at. Trigger mode 5 keeps its
    // monitor running across the stop.
    if (length == 1) {
        CloseGrab(0);
        if (settingsWord(460) != 5)
            stopTriggerMonitor();
        stopEventMarker();
        return 1;
    }
    if (length != sizeof(SettingsBlock))
        return 0;
    // Works on a private copy, since the first word and the word at 724 may be changed on the way
    // to the cache.
    uint8_t block[sizeof(SettingsBlock)];
    std::memcpy(block, settings, sizeof block);
    if (get32(block, 0) == 0xFFFFFFFFu) {
        // Stored without programming.
        put32(block, 0, 1024);
    } else if (m_grabOpen) {
        // With a grab open the board is left alone. The block is still cached below, and the flag
        // marks it as not yet programmed.
        m_settingsPending = 1;
    } else {
        programSettings(block);
        // The colour pipeline's bits reach the caller's record.
        if (m_boardKind == 4)
            std::memcpy(const_cast<uint8_t*>(static_cast<const uint8_t*>(settings)) + 724, block + 724, 4);
    }
    // Must come after programSettings, which compares the new window with the cached one to see
    // whether it moved. Copying first would make the two equal.
    std::memcpy(m_settingsCache, block, sizeof block);
    return 1;
}

// One tick is two periods of the base clock. At 200 MHz, 1000 ns give 100 ticks, rounded to
// nearest.
uint32_t CPCIPort::nsToTicks(uint32_t ns) const
{
    return static_cast<uint32_t>(std::llround(double(ns) * m_baseClockHz / 2e9));
}

// Counts the frames that fit in half of the DMA memory, rounded down to a multiple of 4. With 1024
// MiB and 1280 x 1024 one-byte pixels, 536870912 / 1310720 gives 409, so 408 is returned.
uint32_t CPCIPort::framesCapacity() const
{
    const uint64_t pad = m_modelCode == 47 ? 32 : m_modelCode == 46 ? 16 : 0;
    const uint64_t b = uint64_t(settingsWord(36)) + 1;
    const uint64_t frameBytes = (pad + b * settingsWord(24)) * b * settingsWord(28);
    // The bound on b rejects settings that were never written: 0xFFFFFFFF plus 1 would otherwise
    // let the product above overflow.
    if (frameBytes == 0 || b > 0xFFFF)
        return 0;
    const uint64_t frames = (uint64_t(CPCIPort::linkState().dmaSizeMiB) / 2) * 1048576u / frameBytes;
    return static_cast<uint32_t>(std::min<uint64_t>(frames, UINT32_MAX) & ~3ull);
}

// Takes the lower of two rate limits, one from the pixel count and m_frameRateFactor, one from the
// row count alone, and returns its period in ticks. For 1024 rows the second limit is about 1475
// frames per second.
uint32_t CPCIPort::maxRatePeriod(uint32_t width, uint32_t rows) const
{
    const double k = m_modelCode == 46 ? 944640.0 : m_modelCode == 47 ? 3732480.0 : 2108160.0;
    const double r2 = 1e9 / ((double(rows + 2) * 41 + 160) * 16) - 5;
    double rate = r2;
    if (width && rows) {
        const double r1 = double(m_frameRateFactor) * k / (double(width) * rows);
        rate = std::min(r1, r2);
    }
    // A rate of nothing would be an endless period: keep the slowest the
    // register holds.
    if (!(rate > 0))
        return 0xFFFFFFFFu;
    const double ns = std::round(1e9 / rate);
    // The limit comes before the conversion because a double beyond 32 bits has no defined
    // conversion to uint32_t.
    return nsToTicks(ns >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(ns));
}

void CPCIPort::dumpRegisters()
{
    DebugPrint("Registers: *********");
    DebugPrint("07) Period = %X", reg(0, 7));
    DebugPrint("08) Exposure start = %X", reg(0, 8));
    DebugPrint("09) Exposure end = %X", reg(0, 9));
    DebugPrint("10) Tx start = %X", reg(0, 10));
    DebugPrint("11) Tx end = %X", reg(0, 11));
    DebugPrint("12) Tx2 start = %X", reg(0, 12));
    DebugPrint("13) Tx2 end = %X", reg(0, 13));
    DebugPrint("14) Serial = %X", reg(0, 14));
    DebugPrint("  ");
}

void CPCIPort::sendGain()
{
    if (mailboxOn()) {
        uint32_t v = m_sensorRegs[11];
        // Spreads four packed 5-bit gains over four bytes. The default 338250 holds four fields of
        // 10 and becomes 0x0A0A0A0A. The models and the option tested here keep the word in byte
        // form already, so it goes out unchanged.
        if (!(m_modelCode == 54 || m_modelCode == 57 || (m_descriptorOptions & 0x400000))) {
            v = (v & 0x1F) | (((v >> 5) & 0x1F) << 8) | (((v >> 10) & 0x1F) << 16) | (((v >> 15) & 0x1F) << 24);
        }
        mailboxWrite(9, v, 0);
    } else {
        setReg(0, 15, m_sensorRegs[11]);
    }
}

void CPCIPort::sendSerialWord()
{
    if (mailboxOn()) {
        mailboxWrite(7, m_serialWord, 0);
        mailboxWrite(13, 0, 0);
    } else {
        setReg(0, 14, m_serialWord);
        // Sets bit 4 of register 37 after the serial word is in place, and keeps the register's
        // other bits.
        if (m_boardKind != 4)
            setReg(0, 37, reg(0, 37) | 0x10u);
    }
}

// Sends the gain and, on mailbox boards, words 17 to 23 of m_sensorRegs. Callers change the array
// first and then call this.
void CPCIPort::sendSensorControlWords()
{
    sendGain();
    if (!mailboxOn())
        return;
    mailboxWrite(20, m_sensorRegs[17], 0);
    mailboxWrite(21, m_sensorRegs[18], 0);
    mailboxWrite(22, m_sensorRegs[19] + (m_bit25Mirror ? 0x20 : 0), 0);
    mailboxWrite(40, m_sensorRegs[20], m_sensorRegs[21]);
    if (m_modelCode == 50) {
        // Three 16-bit trims are packed into words 22 and 23. The defaults of loadTimingDefaults
        // yield 4095, 127 and 3.
        const uint32_t trims = m_sensorRegs[22] | 0, t1 = trims & 0xFFFF, t2 = trims >> 16;
        const uint32_t t3 = m_sensorRegs[23] & 0xFFFF;
        mailboxWrite(38, 0x11110051, t1);
        mailboxWrite(38, 0x11110052, t2);
        mailboxWrite(38, 0x11110053, t3);
    }
}

void CPCIPort::sendSyncOutDelay(uint32_t v)
{
    // Kept as well as sent, because programExposure adds the delay to the exposure on mailbox
    // firmware older than 0x20191217.
    m_syncOutDelay = v;
    if (mailboxOn() && m_firmwareCode >= 0x20191217)
        mailboxWrite(38, 232, 4 * v + 1);
    else
        setReg(0, 67, v);
}

// Fills words 11 to 23 with defaults for the model, then lays the values stored in flash over
// them. Each early return after the flash read leaves a usable set behind.
void CPCIPort::loadTimingDefaults(uint32_t model)
{
    uint32_t* w = m_sensorRegs;
    w[11] = 338250;
    w[12] = 3;
    w[13] = 3;
    // Words 12 to 16 are the gaps between timing edges that programSettings subtracts from the
    // period one after another.
    w[14] = model == 46 || model == 47 ? 40 : 64;
    w[15] = 3;
    w[16] = 20;
    w[20] = w[21] = w[22] = w[23] = 0;
    auto set = [&](uint32_t rowTime, uint32_t c18, uint32_t c19) {
        w[17] = rowTime;
        w[18] = c18;
        w[19] = c19;
    };
    switch (model) {
    case 49: set(0x307E078, 4, 196); break;
    case 51: set(0x3096053, 2, 3462); w[20] = 0x80020001; w[21] = 0x40003; break;
    case 50: set(0x3042053, 4, 196); w[22] = 4095 | (127u << 16); w[23] = 3; break;
    case 52: set(0x340A6054, 2, 2306); break;
    case 48: case 53: set(0x3047029, 3, 3842); break;
    case 54: case 57: case 58: set(0x3071078, 2, 3); w[11] = 0x0A0A0A0A; break;
    case 46: set(101, 3, 4); break;
    case 47: if (m_boardKind == 3) set(115, 3, 6); else set(204, 4, 4); break;
    default: break;
    }
    if (isMailboxModel(model) && (m_descriptorOptions & 0x400000))
        w[11] = 0x0A0A0A0A;
    // Set before the flash is read, so the row time is valid even when no stored block is found.
    // The low 12 bits are the row time: 0x3047029 means 41.
    m_rowTimeWord = w[17];

    std::vector<uint8_t> block(4096);
    // The block counts as present when its first word is 0xABCD. The stored words follow from byte
    // 4.
    if (!flashRead(flashBlockAddress(FlashBlock::Timing), 4096, block.data()) || get32(block.data(), 0) != 0xABCD)
        return;
    uint32_t stored[kSensorRegisterWords];
    std::memcpy(stored, block.data() + 4, sizeof stored);
    w[11] = stored[11];
    if (model == 46 || model == 47)
        return;
    if (model == 50) {
        // The trims are taken over when both halves of stored word 22 are non-zero. Otherwise the
        // defaults stay.
        if ((stored[22] & 0xFFFF) && (stored[22] >> 16)) {
            w[22] = stored[22];
            w[23] = stored[23];
        }
        return;
    }
    w[14] = stored[14];
    w[16] = stored[16];
    const uint32_t items[3] = { 20, 21, 22 };
    for (int i = 0; i < 3; ++i) {
        // A stored zero means no value, so the default stays and nothing is sent for that word.
        if (stored[17 + i]) {
            w[17 + i] = stored[17 + i];
            mailboxWrite(items[i], w[17 + i], 0);
            OS_Sleep(1);
        }
    }
    // Repeated because the loop above may have replaced word 17.
    m_rowTimeWord = w[17];
    if (model == 51 && stored[20] && stored[21]) {
        w[20] = stored[20];
        w[21] = stored[21];
    }
}

// Passing the cache itself makes S equal to m_settingsCache, which programSettings treats as a
// reason to set the geometry anew even though the window compares equal.
void CPCIPort::programSettings() { programSettings(m_settingsCache); }

// Programs the board from one settings block: window, frame rate, timing edges, exposure, frame
// counts, trigger, sync input, then auto exposure and colour where available. m_sensorRegs keeps a
// copy of the window and timing values for later calls. The order matters, as programExposure
// reads back edges written here.
void CPCIPort::programSettings(const uint8_t* S)
{
    const uint64_t b = uint64_t(get32(S, 36)) + 1;
    const uint64_t sx = get32(S, 16), sy = get32(S, 20), sw = get32(S, 24), sh = get32(S, 28);
    // Window arithmetic in 64 bits; the registers take their low bits.
    int64_t x0 = int64_t(sx * b), x1 = int64_t((sx + sw) * b) - 1;
    int64_t y0, y1;
    // Older firmware counts rows in pairs. With b = 1, a start of 100 and a height of 400 give
    // rows 100 to 499 on newer firmware and 50 to 249 on older.
    if (m_firmwareCode >= 0x20151218) {
        y0 = int64_t(sy * b);
        y1 = int64_t((sy + sh) * b) - 1;
    } else {
        y0 = int64_t(sy * b / 2);
        y1 = int64_t((sy + sh) * b / 2) - 1;
    }
    if (m_modelCode == 46 || m_modelCode == 47) {
        // These two models get the window mirrored in both directions, with padding columns added
        // at the right. On model 46, columns 0 to 639 become 640 to 1295. The padding equals what
        // framesCapacity adds to each row.
        const int64_t n = m_modelCode == 46 ? 1280 : 2560, pad = m_modelCode == 46 ? 16 : 32;
        const int64_t rows = int64_t(uint64_t(get32(S, 52)) * b);
        const int64_t nx0 = n - 1 - x1, nx1 = n - 1 - x0 + pad;
        const int64_t ny0 = rows - 1 - y1, ny1 = rows - 1 - y0;
        x0 = nx0; x1 = nx1; y0 = ny0; y1 = ny1;
    }
    uint32_t extra = 0;
    const bool hdr = get32(S, 396) != 0;
    if (m_modelCode == 52 || m_modelCode == 54 || m_modelCode == 57) {
        uint32_t v = 0;
        mailboxRead(38, 0x44A00004, &v);
        // Bit 4 is cleared for HDR and set otherwise. The word is read first so that its other
        // bits survive.
        v = hdr ? v & ~0x10u : v | 0x10u;
        mailboxWrite(38, 0x44A00004, v);
        if (hdr)
            extra = m_modelCode == 52 ? 64 : 128;
    } else if (m_modelCode == 50) {
        uint32_t v = 0;
        mailboxRead(38, 0x11110004, &v);
        mailboxWrite(38, 0x11110004, v & ~0x100u);
    }
    m_sensorRegs[0] = static_cast<uint32_t>(y0);
    m_sensorRegs[1] = static_cast<uint32_t>(y1);
    m_sensorRegs[2] = static_cast<uint32_t>(x0);
    m_sensorRegs[3] = static_cast<uint32_t>(x1);

    // Step 6: the window registers.
    OS_WaitMicroseconds(20);
    // The last row goes to bits 16 to 27 and the first row to bits 0 to 11. Rows 0 to 1023 give
    // 0x03FF0000.
    const uint32_t rowWord = ((static_cast<uint32_t>(y1) << 16) & 0x0FFFFFFFu) | (static_cast<uint32_t>(y0) & 0xFFFu);
    for (int i = 0; i < 2; ++i) {
        for (uint32_t bd = 0; bd < m_boardCount && bd < kMaxBoards; ++bd)
            setReg(bd, 6, rowWord);
        OS_WaitMicroseconds(20);
    }
    // Columns are programmed in units of 16, and the extra HDR columns widen the right edge.
    // Columns 0 to 1279 without HDR give 0x004F0000.
    const uint32_t colWord = (((static_cast<uint32_t>(x1 + extra) >> 4) << 16) & 0x1FFFFFFu)
        | ((static_cast<uint32_t>(x0) >> 4) & 0x1FFu);
    setRegAll(5, colWord);
    if (mailboxOn()) {
        // Older firmware is told the window's width and height, newer firmware its corners.
        // Columns 320 to 959 are sent as 0x014003BF.
        if (m_firmwareCode < 0x20191001)
            mailboxWrite(4, static_cast<uint32_t>(x1 - x0 + 1), static_cast<uint32_t>(y1 - y0 + 1));
        else
            // In the register's 32 bits: settings never written (an empty
            // flash reads 0xFF) give a window far outside the sensor, whose
            // 64-bit corners may be negative.
            mailboxWrite(29, static_cast<uint32_t>(x1) + (static_cast<uint32_t>(x0) << 16),
                         static_cast<uint32_t>(y1) + (static_cast<uint32_t>(y0) << 16));
    }
    m_roiX0 = static_cast<uint32_t>(x0);
    m_roiY0 = static_cast<uint32_t>(y0);
    if (m_boardKind == 4) {
        uint32_t v = 0;
        // On calibrated boards the value at 392 goes out with the geometry, and
        // programColourPipeline then passes 0 to the colour transform, so it is not applied twice.
        if ((m_modelCode == 48 || m_modelCode == 53 || m_modelCode == 49) && m_calibration[3])
            v = get32(S, 392);
        // The third argument tells whether the window has to be set anew: on request, after a
        // calibration change, when the 16 bytes of the window differ from the cache, or when the
        // cache itself is being programmed.
        xdmaSetGeometry(static_cast<uint32_t>(x1 + extra - x0 + 1), static_cast<uint32_t>(y1 - y0 + 1),
                        m_forceRoi || m_calibrationDirty || std::memcmp(S + 16, m_settingsCache + 16, 16) != 0 || S == m_settingsCache,
                        static_cast<int32_t>(v), get32(S, 852), get32(S, 856),
                        get32(S, 404) != 0 || get32(S, 552) != 0);
        m_calibrationDirty = 0;
    }
    m_forceRoi = 0;

    // Step 7: frame rate.
    const uint32_t periodNs = get32(S, 824);
    // A period of 1000000 ns is sent as 1000 frames per second. A period of 0 is skipped, as it
    // has no rate.
    if (mailboxOn() && periodNs)
        mailboxWrite(3, static_cast<uint32_t>(std::llround(1e9 / periodNs)), 0);

    // Step 8: timing.
    const uint32_t P = get32(S, 388);
    const int64_t rows = y1 - y0 + 1;
    OS_WaitMicroseconds(60);
    setRegAll(7, P);
    m_sensorRegs[4] = P;
    if (m_firmwareCode2 >= 0x20170112 && !isMailboxModel(m_modelCode)) {
        // Spreads the period over the rows. With f = 100000 and 1024 rows, 99840 / 1026 gives 97
        // ticks per line, and values below 42 are raised to 42.
        const uint32_t f = get32(S, 464) == 1 ? maxRatePeriod(static_cast<uint32_t>(sw * b), static_cast<uint32_t>(rows)) : P;
        int64_t r = m_sensorCode == 12 ? rows / 2 : rows;
        int64_t line = (int64_t(f) - 160) / (r + 2 > 0 ? r + 2 : 1);
        if (line < 42)
            line = 42;
        setRegAll(m_firmwareCode < 0x20170120 ? 76 : 77, static_cast<uint32_t>(line));
    }
    const uint32_t* o = m_sensorRegs + 12;
    // The edges are laid out backwards from the end of the period. With P = 50000 and gaps of 3,
    // 3, 64, 3 and 20 they are 49997, 49994, 49930, 49927 and 49907. The arithmetic is unsigned,
    // so P must not be less than the sum of the gaps, 93 here.
    const uint32_t expEnd = P - o[0];
    const uint32_t txEnd = P - o[0] - o[1];
    const uint32_t txStart = txEnd - o[2];
    const uint32_t tx2End = txStart - o[3];
    const uint32_t tx2Start = tx2End - o[4];
    setRegAll(9, expEnd);
    setRegAll(11, txEnd);
    setRegAll(10, txStart);
    setRegAll(13, tx2End);
    setRegAll(12, tx2Start);
    m_sensorRegs[6] = expEnd;
    m_sensorRegs[8] = txEnd;
    m_sensorRegs[7] = txStart;
    m_sensorRegs[10] = tx2End;
    m_sensorRegs[9] = tx2Start;
    for (uint32_t bd = 0; bd < m_boardCount && bd < kMaxBoards; ++bd)
        setReg(bd, 3, reg(bd, 3) & ~3u);

    // Has to follow the writes above, since the exposure start is worked out from registers 11 and
    // 12.
    programExposure(get32(S, 4), P);

    // Steps 10 and 11: frames and post-trigger frames.
    const uint32_t frames = get32(S, 452), pre = get32(S, 456);
    if (m_boardKind == 4)
        xdmaSetFrameCount(frames);
    else
        setReg(0, 36, frames);
    OS_WaitMicroseconds(20);
    uint32_t post;
    // With word 428 set, the frames before the trigger are taken off: 1000 frames with 200 before
    // leave 800. A pre-trigger count above the total gives 0 instead of wrapping around.
    if (get32(S, 428) != 0)
        post = frames > pre ? frames - pre : 0;
    else
        post = m_boardKind == 3 && frames > 0 ? frames - 1 : frames;
    if (m_boardKind == 4)
        xdmaSetPostTrigger(post);
    else
        setReg(0, 38, post);
    OS_WaitMicroseconds(20);

    programTriggerInput(get32(S, 460));

    // Step 13: sync-in.
    const uint32_t type = get32(S, 472);
    uint32_t code = 0;
    switch (type) {
    case 1: code = 9; break;
    case 2: code = 1; break;
    case 3: code = 10; break;
    case 4: code = 2; break;
    case 5:
    // The frame rate sits above the 4-bit code, limited to 18 bits. For 1000 frames per second
    // this is 1000 * 16 + 11 = 16011.
    case 6: code = 11 | ((periodNs ? static_cast<uint32_t>(std::llround(1e9 / periodNs)) & 0x3FFFF : 0) << 4); break;
    default: break;
    }
    if (get32(S, 464) == 1)
        code += 4;
    if (mailboxOn()) {
        // The sync-in channel bits of every board: 0x500 and 0x700 select
        // the two frame-rate sync types.
        for (uint32_t bd = 0; bd < m_boardCount && bd < kMaxBoards; ++bd) {
            uint32_t v = m_boardKind == 4 ? blockWord(bd, 0x8000, 0) : reg(bd, 0);
            v &= ~0x700u;
            if (type == 5)
                v |= 0x500;
            else if (type == 6)
                v |= 0x700;
            if (m_boardKind == 4)
                setBlockWord(bd, 0x8000, 0, v);
            else
                setReg(bd, 0, v);
        }
        mailboxWrite(10, code, 0);
    } else {
        setReg(0, 61, code);
        setReg(0, 60, nsToTicks(get32(S, 500)));
    }

    // Step 14: auto exposure.
    if (mailboxOn() && m_firmwareCode >= 0x20201206) {
        const uint32_t speed = get32(S, 780) * 128 + 127;
        const uint32_t a = get32(S, 756), r = get32(S, 776);
        uint32_t value;
        if (a != 0) {
            // A band of 4 on either side of the target, kept within 1 to 255. With r = 100 and a =
            // 1 the word is 0x00686064.
            const uint32_t lo = r < 4 ? 1 : r - 4, hi = r < 252 ? r + 4 : 255;
            value = (r & 0xFF) | ((lo & 0xFF) << 8) | ((hi & 0xFF) << 16) | ((a - 1) << 24);
        } else {
            mailboxWrite(47, 0, speed);
            value = 0x1000000;
        }
        mailboxWrite(47, value, speed);
        mailboxWrite(48, (get32(S, 764) << 16) | (get32(S, 760) & 0xFFFF),
                     (get32(S, 772) << 16) | (get32(S, 768) & 0xFFFF));
        const uint32_t mn = get32(S, 924), mx = get32(S, 928);
        uint32_t low = 0, high = 0xFFFFFFFFu;
        // The limits are used when they are in order and below the period. Otherwise the full
        // range from 0 to 0xFFFFFFFF is sent. A lower limit under 3000 ns is raised to 3000.
        if (mn < mx && mx < periodNs) {
            low = fractionOf(std::max<uint32_t>(mn, 3000), periodNs);
            high = fractionOf(std::min(mx, periodNs), periodNs);
        }
        mailboxWrite(49, low, high);
    }

    // Step 15: the colour pipeline of XDMA boards.
    if (m_boardKind == 4 && (get32(S, 724) & 0x80000000u) && !m_twoBoards)
        programColourPipeline(const_cast<uint8_t*>(S));
}

// The scaler block carries the colour transform, the tone curve and the
// noise weights; the filter block the temporal filter's weights. Bit words
// go back into the settings word at 724.
void CPCIPort::programColourPipeline(uint8_t* S)
{
    // Builds the control word first, since the caller's settings must get it back, then loads the
    // colour coefficients, tone curve and thresholds.
    const bool colour = get32(S, 380) || get32(S, 400) || get32(S, 404) || get32(S, 552);
    const bool deep = get32(S, 44) > 8;
    uint32_t w = get32(S, 724) | 1u;
    w = colour ? w | 2u : w & ~2u;
    w &= ~((1u << 25) | (1u << 26));
    if (m_modelCode == 48 || m_modelCode == 49 || m_modelCode == 50 || m_modelCode == 52 || m_modelCode == 53)
        w |= 1u << 25;
    if (m_mailbox39 != 0)
        w |= 1u << 26;
    const bool scaled = get32(S, 852) != get32(S, 24);
    w = scaled ? w | (1u << 21) : w & ~(1u << 21);
    if (m_colourSensor) {
        w &= ~((1u << 4) | (1u << 24) | (1u << 28));
        if (deep)
            w |= 1u << 4;
        if (scaled)
            w |= (1u << 4) | (1u << 28);
        else
            w |= 1u << 24;
    } else {
        w |= 1u << 24;
        w &= ~((1u << 4) | (1u << 28));
    }
    put32(S, 724, w);
    // Bit 31 is the software switch that programSettings and applyAtOnce test. It stays in the
    // settings but is not sent to the board.
    setBlockWord(0, 0x4000, 0, w & 0x7FFFFFFFu);

    const bool calibrated = (m_modelCode == 48 || m_modelCode == 49 || m_modelCode == 53) && m_calibration[3];
    // The diagonal of the matrix lives at 436, 440 and 444, apart from the other six elements, so
    // the offsets are listed in row order.
    static const uint32_t kMatrix[9] = { 436, 512, 516, 520, 440, 524, 528, 532, 444 };
    int32_t matrix[9];
    for (int i = 0; i < 9; ++i)
        matrix[i] = static_cast<int32_t>(get32(S, kMatrix[i]));
    PaintSettings paint;
    std::memcpy(&paint, S + 976, sizeof paint);
    double out[12] = {};
    std::vector<uint16_t> curve(kToneCurveSize);
    computeColorTransform(10, deep ? 30 : 10, 0, calibrated ? 0 : static_cast<int>(get32(S, 392)), get32(S, 448),
                          get32(S, 940), static_cast<int32_t>(get32(S, 556)), static_cast<int32_t>(get32(S, 560)),
                          static_cast<int32_t>(get32(S, 564)), static_cast<int32_t>(get32(S, 568)), matrix,
                          m_lookupTable, static_cast<int>(get32(S, 836)), out, &paint, curve.data());
    auto coefficient = [](double v) {
        // Fixed point with 10 fraction bits, limited to 16 signed bits and then sign-extended. 1.5
        // becomes 1536 and -0.25 becomes 0xFFFFFF00.
        const double t = std::trunc(v * 1024.0);
        return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(std::max(-32768.0, std::min(32767.0, t)))));
    };
    // The twelve coefficients go one after another into the same word, so their order matters: 8
    // down to 0, then 11, 10 and 9.
    for (int i = 8; i >= 0; --i)
        setBlockWord(0, 0x4000, 4, coefficient(out[i]));
    setBlockWord(0, 0x4000, 4, coefficient(out[11]));
    setBlockWord(0, 0x4000, 4, coefficient(out[10]));
    setBlockWord(0, 0x4000, 4, coefficient(out[9]) & 0x7FFFFFFFu);
    for (uint32_t i = 0; i < 1024; ++i)
        setBlockWord(0, 0x4000, 5, (i << 16) | curve[i]);
    setBlockWord(0, 0x4000, 25, (get32(S, 816) << 18) | (get32(S, 716) * 36));
    // A threshold's low byte, as the register keeps it; a negative sigma
    // (settings never sent read 0xFF...) gives the byte of the negative
    // value instead of an undefined conversion.
    auto thresholdByte = [](double sigma, double k) {
        // Thresholds fall as k rises. A sigma of 10 gives 16 for k = 1, 8 for k = 8 and 0 for k =
        // 16.
        return static_cast<uint32_t>(static_cast<int64_t>(std::trunc(sigma * std::sqrt(-std::log(k / 16.0))))) & 0xFF;
    };
    const double sigma = static_cast<int32_t>(get32(S, 888));
    for (uint32_t k = 1; k <= 15; ++k)
        setBlockWord(0, 0x4000, 28, thresholdByte(sigma, k));
    uint32_t g = static_cast<uint16_t>(m_gainWords[0]);
    // Model 50 picks its gain by the narrowest width class that holds the window: 800 falls into
    // the 1024 class, index 1. Without colour processing the gain is 0.
    if (m_modelCode == 50)
        g = colour ? static_cast<uint16_t>(m_gainWords[widthClass(get32(S, 24))]) : 0;
    setBlockWord(0, 0x4000, 36, g & 0x3FF);

    const double filter = static_cast<int32_t>(get32(S, 720));
    if (get32(S, 720) == 0) {
        setBlockWord(0, 0x3000, 0, 6);
        return;
    }
    // Packs sixteen thresholds four to a word, the lowest k in the low byte. A filter of 10 gives
    // 0x0B0C0E10 as the first word. Control word 0 is written after them, once the weights are in
    // place.
    for (uint32_t i = 0; i < 4; ++i) {
        uint32_t word = 0;
        for (uint32_t j = 0; j < 4; ++j) {
            const double k = 4 * i + j + 1;
            word |= thresholdByte(filter, k) << (8 * j);
        }
        setBlockWord(0, 0x3000, i + 1, word);
    }
    setBlockWord(0, 0x3000, 0, 7);
}

uint32_t CPCIPort::fractionOf(uint32_t value, uint32_t whole)
{
    if (whole == 0)
        return 0xFFFFFFFFu;
    const double f = double(value) / whole;
    return f > 0.99 ? 0xFFFFFFFFu : static_cast<uint32_t>(f * 4294967295.0);
}

// X is the exposure and P the period, both in ticks. Registers 11 and 12 must already hold the
// edges for this period.
void CPCIPort::programExposure(uint32_t X, uint32_t P)
{
    // Step 9: exposure start from the second transfer start and the
    // transfer end; signed, so a short period cannot wrap around.
    int64_t c = int64_t(reg(0, 12)) - 3;
    const int64_t d = int64_t(reg(0, 11)) - int64_t(X);
    // With a transfer end of 49994 and a second transfer start of 49907, X = 10000 starts at
    // 39994. X = 20 starts at 49904, so the exposure lasts 90 ticks, and X = 60000 falls back to a
    // start of 10.
    if (c >= d)
        c = d > 9 ? d : 10;
    setRegAll(8, static_cast<uint32_t>(c));
    m_sensorRegs[5] = static_cast<uint32_t>(c);
    if (mailboxOn()) {
        uint64_t x = X;
        const uint32_t t = m_rowTimeWord & 0xFFF;
        // A row time of 0 cannot align anything; the exposure goes as it is.
        if (m_modelCode != 50 && m_firmwareCode < 0x20191217 && t != 0) {
            // Rounds the exposure to whole row times and adds the delay, itself reduced to less
            // than one row. With t = 41, X = 1000 and a delay of 5 the result is 24 * 41 + 5 =
            // 989. The loop then takes off rows until one row time of the period stays free.
            m_syncOutDelay %= t;
            x = uint64_t(t) * ((x + t / 2) / t) + m_syncOutDelay;
            while (x > t && P > t && x > uint64_t(P) - t)
                x -= t;
        }
        if (P != 0)
            mailboxWrite(1, double(x) / P > 0.99 ? 0xFFFFFFFFu : static_cast<uint32_t>(double(x) / P * 4294967295.0), 0);
    } else if (!m_pivMode) {
        // Skipped in double pulse mode, where SendTiming has put the caller's own pulse into
        // register 64.
        setReg(0, 64, c < int64_t(reg(0, 12)) ? static_cast<uint32_t>(int64_t(reg(0, 11)) - c) : 1);
    }
}

// Mode 5 writes 0, mode 0 writes 7 and the other modes write 3, on all boards.
void CPCIPort::programTriggerInput(uint32_t mode)
{
    // Step 12.
    setRegAll(53, mode == 5 ? 0 : 3 + (mode == 0 ? 4 : 0));
}
