// The camera command operations of the base port: each builds one request
// (header + little-endian payload), hands it to SendCommand and decodes the
// reply at fixed offsets. Every reply buffer is as large as the capacity we
// name to the transport, so no field read here lies outside it.

#include "CCamPort.h"

#include <algorithm>
#include <cstring>

namespace {

// Works byte by byte, so the wire order is little-endian whatever the host's order and p needs no
// alignment: 0x12345678 goes out as 78 56 34 12.
void put32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t get32(const uint8_t* p)
{
    return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void putInt(uint8_t* p, int v)
{
    put32(p, static_cast<uint32_t>(v));
}
int getInt(const uint8_t* p)
{
    return static_cast<int>(get32(p));
}

// The SDK hands out-words as untyped pointers.
void storeWord(void* out, uint32_t v)
{
    if (out) std::memcpy(out, &v, sizeof v);
}

constexpr uint32_t kSmallExchange = 8 + kSmallPacketPayload; // 1448

} // namespace

// Fills in the 8-byte header in front of the payload the caller has already placed from offset 8,
// then sends. length counts header and payload together: 1560 is 0x0618 and goes out as 18 06. The
// result is SendCommand's own, and callers take 0 as failure.
int CCamPort::exchange(uint8_t* request, uint8_t command, uint16_t length, uint8_t partFlag,
                       uint8_t* reply, uint32_t capacity, uint32_t timeout)
{
    request[0] = 0;
    request[1] = 0;
    request[2] = partFlag;
    request[3] = command;
    request[4] = static_cast<uint8_t>(length);
    request[5] = static_cast<uint8_t>(length >> 8);
    request[6] = 0;
    request[7] = 0;
    // Attach looks at rep[0] even after a failed exchange, so the buffer must not hold leftovers;
    // in the loops below this also wipes the previous answer.
    std::memset(reply, 0, capacity);
    return SendCommand(request, reply, capacity, timeout, 0, 0);
}

int CCamPort::ReadInfo(int item, void* first, void* second)
{
    uint8_t req[12] = {};
    uint8_t rep[16];
    putInt(req + 8, item);
    if (!exchange(req, CamCommand::GetInfo, sizeof req, 0, rep, sizeof rep, CamTimeout::Default))
        return 0;
    storeWord(first, get32(rep + 8));
    storeWord(second, get32(rep + 12));
    return 1;
}

int CCamPort::ReadCameraName(char* name)
{
    uint8_t req[12] = {};
    uint8_t rep[264];
    putInt(req + 8, 50);
    if (!exchange(req, CamCommand::GetInfo, sizeof req, 0, rep, sizeof rep, CamTimeout::Default))
        return 0;
    if (name) {
        // The camera's text need not be terminated: at most 255 characters
        // reach the caller's 256 bytes, always terminated.
        size_t n = 0;
        while (n < 255 && rep[8 + n] != 0)
            ++n;
        std::memcpy(name, rep + 8, n);
        name[n] = '\0';
    }
    return 1;
}

int CCamPort::SetInfo(int item, uint32_t first, uint32_t second)
{
    uint8_t req[20] = {};
    uint8_t rep[8];
    putInt(req + 8, item);
    put32(req + 12, first);
    put32(req + 16, second);
    return exchange(req, CamCommand::SetInfo, sizeof req, 0, rep, sizeof rep, CamTimeout::SetInfo)
               ? 1
               : 0;
}

int CCamPort::Attach()
{
    uint8_t req[8] = {};
    uint8_t rep[8];
    if (!exchange(req, CamCommand::Attach, sizeof req, 0, rep, sizeof rep, CamTimeout::Default)) {
        // Status 9: the camera sits on a 10/100 Mbit/s link and refuses us.
        if (rep[0] == 9) m_errorCode = 2010;
        return 0;
    }
    int status = 0;
    // The state is the upper half of the status word: 0x00030000 gives 3. If the status cannot be
    // read, the caches are invalidated as well and Attach still succeeds.
    if (GetStatus(&status)) {
        uint32_t state = static_cast<uint32_t>(status) >> 16;
        // A camera that is recording or holds a recording keeps the settings
        // it has; anything else may have restarted, so the next settings
        // write sends every field again.
        if (state == 3 || state == 4) return 1;
    }
    // The fill also keeps ReadToVideo from acting on old settings: the mode word it looks up then
    // reads 0xFFFFFFFF, which is not 3.
    std::memset(m_settingsCache, 0xFF, sizeof m_settingsCache);
    std::memset(m_colourCache, 0xFF, sizeof m_colourCache);
    return 1;
}

int CCamPort::Detach()
{
    uint8_t req[8] = {};
    uint8_t rep[8];
    return exchange(req, CamCommand::Detach, sizeof req, 0, rep, sizeof rep, CamTimeout::Long) ? 1
                                                                                               : 0;
}

int CCamPort::GetParameter(int wireId, int* value)
{
    uint8_t req[12] = {};
    uint8_t rep[12];
    putInt(req + 8, wireId);
    if (!exchange(req, CamCommand::GetParameter, sizeof req, 0, rep, sizeof rep,
                  CamTimeout::Default))
        return 0;
    if (value) *value = getInt(rep + 8);
    return 1;
}

int CCamPort::GetBrocConfiguration(int wireId, void* block)
{
    uint8_t req[12] = {};
    uint8_t rep[1032];
    putInt(req + 8, wireId);
    if (!exchange(req, CamCommand::GetBrocConfiguration, sizeof req, 0, rep, sizeof rep,
                  CamTimeout::Default))
        return 0;
    if (block) std::memcpy(block, rep + 8, 1024);
    return 1;
}

int CCamPort::sendSetParameter(int wireId, int value, uint32_t timeout)
{
    uint8_t req[16] = {};
    uint8_t rep[8];
    putInt(req + 8, wireId);
    putInt(req + 12, value);
    return exchange(req, CamCommand::SetParameter, sizeof req, 0, rep, sizeof rep, timeout);
}

int CCamPort::SetParameter(int wireId, int value)
{
    return sendSetParameter(wireId, value, CamTimeout::Default) ? 1 : 0;
}

int CCamPort::ReadToVideo(int a, int b, int c)
{
    uint8_t req[32] = {};
    uint8_t rep[8];
    putInt(req + 8, a);
    putInt(req + 12, b);
    putInt(req + 16, c);
    // Both words come from the cached settings, not from the camera, so they are only as current
    // as that cache. Unless the mode is 3 and the top bit of the option word is set, the last
    // three request words stay 0.
    uint32_t exposureMode = get32(m_settingsCache + 464);
    uint32_t optionWord = get32(m_settingsCache + 724);
    if (exposureMode == 3 && (optionWord & 0x80000000u)) {
        putInt(req + 20, m_preReadValues[0]);
        putInt(req + 24, m_preReadValues[1]);
        putInt(req + 28, m_preReadValues[2]);
    }
    return exchange(req, CamCommand::ReadVideo, sizeof req, 0, rep, sizeof rep, CamTimeout::Default)
               ? 1
               : 0;
}

// Leaves m_configurationDirty to the callers: StartGrab clears it whatever the result,
// FlashOperation only after a success.
int CCamPort::sendSaveConfiguration()
{
    uint8_t req[12] = {};
    uint8_t rep[8];
    return exchange(req, CamCommand::SaveConfiguration, sizeof req, 0, rep, sizeof rep,
                    CamTimeout::Default)
               ? 1
               : 0;
}

int CCamPort::StartGrab(int a, int b, int c, int d, int e)
{
    // Settings sent since the last save go to the camera's configuration
    // first; a failed save is not retried before every later grab.
    if (m_configurationDirty) {
        sendSaveConfiguration();
        m_configurationDirty = 0;
    }
    uint8_t req[28] = {};
    uint8_t rep[8];
    putInt(req + 8, a);
    putInt(req + 12, b);
    putInt(req + 16, c);
    // These three firmware versions count the fourth value from 1.
    bool countsFromOne = m_firmwareCode == 146 || m_firmwareCode == 147 || m_firmwareCode == 148;
    // Added as unsigned, so the largest int cannot overflow. With firmware 147 a d of 0 goes out
    // as 1; with a code outside those three it stays 0.
    put32(req + 20, static_cast<uint32_t>(d) + (countsFromOne ? 1u : 0u));
    putInt(req + 24, e);
    return exchange(req, CamCommand::StartGrab, sizeof req, 0, rep, sizeof rep, CamTimeout::Long)
               ? 1
               : 0;
}

int CCamPort::StopGrab(int* value)
{
    uint8_t req[8] = {};
    uint8_t rep[12];
    if (!exchange(req, CamCommand::StopGrab, sizeof req, 0, rep, sizeof rep, CamTimeout::Default))
        return 0;
    if (value) *value = getInt(rep + 8);
    return 1;
}

int CCamPort::GetTriggerPos(int* first, int* second)
{
    uint8_t req[8] = {};
    uint8_t rep[20];
    if (!exchange(req, CamCommand::GetLatestFrameIndex, sizeof req, 0, rep, sizeof rep,
                  CamTimeout::Default))
        return 0;
    if (first) *first = getInt(rep + 8);
    // The word at offset 12 is passed over: the two values sit at 8 and 16.
    if (second) *second = getInt(rep + 16);
    return 1;
}

int CCamPort::GetCameraStatus(int* value)
{
    uint8_t req[8] = {};
    uint8_t rep[16];
    if (!exchange(req, CamCommand::GetStatus, sizeof req, 0, rep, sizeof rep, CamTimeout::Default))
        return 0;
    if (value) *value = getInt(rep + 12);
    return 1;
}

int CCamPort::Trigger()
{
    uint8_t req[8] = {};
    uint8_t rep[8];
    return exchange(req, CamCommand::SoftwareTrigger, sizeof req, 0, rep, sizeof rep,
                    CamTimeout::Default)
               ? 1
               : 0;
}

int CCamPort::Reset()
{
    uint8_t req[8] = {};
    uint8_t rep[8];
    return exchange(req, CamCommand::Reset, sizeof req, 0, rep, sizeof rep, CamTimeout::Default)
               ? 1
               : 0;
}

int CCamPort::WriteRegister(uint32_t reg, uint32_t value)
{
    // Register 4369 selects host-side processing; the camera has no such
    // register, so the port keeps the value.
    if (reg == 4369) {
        m_register4369 = value;
        return 1;
    }
    // The constraint may replace the value, so the camera can get something other than what the
    // caller passed, and the caller is not told.
    if (m_constraintsEnabled) value = applyConstraint(reg, value);
    uint8_t req[16] = {};
    uint8_t rep[8];
    put32(req + 8, reg);
    put32(req + 12, value);
    return exchange(req, CamCommand::SetRegister, sizeof req, 0, rep, sizeof rep,
                    CamTimeout::Default)
               ? 1
               : 0;
}

// Because a failure also stores 0, only the return value tells a register that holds 0 from a
// failed read.
int CCamPort::ReadRegister(uint32_t reg, uint32_t* value)
{
    uint8_t req[12] = {};
    uint8_t rep[12];
    put32(req + 8, reg);
    int ok =
        exchange(req, CamCommand::GetRegister, sizeof req, 0, rep, sizeof rep, CamTimeout::Default);
    // A failed register read reports 0 rather than leaving stale data.
    if (value) *value = ok ? get32(rep + 8) : 0;
    return ok ? 1 : 0;
}

// data is both input and output: one block goes out with the request and is overwritten by the
// reply after a success. The caller must provide 1440 bytes when packets are small and 2048
// otherwise, even for an op that needs fewer. Op 101 ignores data and runs the save command
// instead.
int CCamPort::FlashOperation(int op, void* data)
{
    if (op == 101) {
        if (!sendSaveConfiguration()) return 0;
        m_configurationDirty = 0;
        return 1;
    }
    if (!data) return 0;
    // The camera's op code for 11 moved to 0x4001; callers keep the old one.
    uint32_t wireOp = op == 11 ? 0x4001u : static_cast<uint32_t>(op);
    const bool small = m_smallPackets || m_restrictedTransport;
    const uint32_t block = small ? kSmallPacketPayload : 2048;
    // 12 is the 8-byte header plus the op word, giving 1452 or 2060. The same figure serves as the
    // reply's capacity, since the reply has its data at offset 12 too.
    const uint16_t length = static_cast<uint16_t>(12 + block);
    uint8_t req[12 + 2048] = {};
    uint8_t rep[12 + 2048];
    put32(req + 8, wireOp);
    std::memcpy(req + 12, data, block);
    if (!exchange(req, CamCommand::FlashMemoryOperation, length, small ? 16 : 0, rep, length,
                  small ? CamTimeout::Default : CamTimeout::FlashFullPacket))
        return 0;
    std::memcpy(data, rep + 12, block);
    return 1;
}

// data carries the argument out and the answer back, length bytes each way. The request stays 1044
// bytes long whatever length is, with zeros behind the data.
int CCamPort::Debug(int code, uint32_t length, void* data)
{
    if (length > 1024) return 0;
    if (length && !data) return 0;
    uint8_t req[1044] = {};
    uint8_t rep[1040];
    putInt(req + 8, code);
    if (length) std::memcpy(req + 20, data, length);
    // The second-lowest byte of the code is its kind: 0x0512 gives 5 and so the DebugSlow timeout.
    uint32_t kind = (static_cast<uint32_t>(code) & 0xFF00u) >> 8;
    uint32_t timeout = (kind == 1 || kind == 5) ? CamTimeout::DebugSlow : CamTimeout::Debug;
    if (!exchange(req, CamCommand::Debug, sizeof req, 0, rep, sizeof rep, timeout)) return 0;
    // Code 0x600 has its answer directly behind the header, other codes 8 bytes further on. The
    // limit of 1024 above keeps 16 + length within the 1040-byte reply.
    if (length) std::memcpy(data, rep + (code == 0x600 ? 8 : 16), length);
    return 1;
}

int CCamPort::WriteCurrCalib(int a, int b, int c, int d, const void* data)
{
    // The restricted transport cannot carry the calibration upload.
    if (m_restrictedTransport || !data) return 0;
    uint8_t req[1560] = {};
    uint8_t rep[8];
    // The arguments do not travel in their order: b goes last, behind the 1536 data bytes (20 +
    // 1536 = 1556). data must supply all 1536.
    putInt(req + 8, a);
    putInt(req + 12, c);
    putInt(req + 16, d);
    std::memcpy(req + 20, data, 1536);
    putInt(req + 1556, b);
    return exchange(req, CamCommand::CurrentConditionsCalibration, sizeof req, 0, rep, sizeof rep,
                    CamTimeout::Default)
               ? 1
               : 0;
}

// Reads in chunks of up to 2048 bytes: 5000 bytes take 2048, 2048 and 904. A failure returns 0 at
// once, with the earlier chunks already in the buffer. A length of 0 or less counts as done, even
// with a null buffer.
int CCamPort::ReadMemory(uint32_t kind, uint32_t addressLow, uint32_t addressHigh, void* buffer,
                         int length)
{
    if (length <= 0) return 1;
    if (!buffer) return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    // Joined into 64 bits so that advancing carries into the high word: low 0xFFFFF800 plus 2048
    // gives low 0 and a high word one greater.
    uint64_t address = (uint64_t(addressHigh) << 32) | addressLow;
    int remaining = length;
    uint8_t req[24] = {};
    uint8_t rep[2056];
    put32(req + 8, kind);
    while (remaining > 0) {
        uint32_t n = static_cast<uint32_t>(std::min(remaining, 2048));
        put32(req + 12, static_cast<uint32_t>(address));
        put32(req + 16, static_cast<uint32_t>(address >> 32));
        put32(req + 20, n);
        if (!m_smallPackets) {
            if (!exchange(req, CamCommand::ReadRawMemoryBlock, sizeof req, 0, rep, 2056,
                          CamTimeout::Default))
                return 0;
            std::memcpy(out, rep + 8, n);
        } else {
            // A small exchange holds 1440 data bytes, so the chunk is asked for twice: flag 16
            // brings the first 1440, flag 32 the other 608 (616 less the header). The second
            // request goes out even when n is 1440 or less; its data is then not copied.
            if (!exchange(req, CamCommand::ReadRawMemoryBlock, sizeof req, 16, rep, kSmallExchange,
                          CamTimeout::Default))
                return 0;
            std::memcpy(out, rep + 8, std::min(n, kSmallPacketPayload));
            if (!exchange(req, CamCommand::ReadRawMemoryBlock, sizeof req, 32, rep, 616,
                          CamTimeout::Default))
                return 0;
            if (n > kSmallPacketPayload)
                std::memcpy(out + kSmallPacketPayload, rep + 8, n - kSmallPacketPayload);
        }
        address += n;
        out += n;
        remaining -= static_cast<int>(n);
    }
    return 1;
}

int CCamPort::WriteMemory(uint32_t kind, uint32_t addressLow, uint32_t addressHigh,
                          const void* buffer, int length)
{
    if (length <= 0) return 1;
    if (!buffer) return 0;
    const auto* in = static_cast<const uint8_t*>(buffer);
    uint64_t address = (uint64_t(addressHigh) << 32) | addressLow;
    int remaining = length;
    const bool split = m_smallPackets || m_restrictedTransport;
    uint8_t req[2072] = {};
    uint8_t rep[8];
    put32(req + 8, kind);
    while (remaining > 0) {
        uint32_t n = static_cast<uint32_t>(std::min(remaining, 2048));
        put32(req + 12, static_cast<uint32_t>(address));
        put32(req + 16, static_cast<uint32_t>(address >> 32));
        put32(req + 20, n);
        if (!split) {
            // The request stays 2072 bytes long for a short last chunk, and its tail then holds
            // zeros or bytes of the previous chunk; n at offset 20 gives the real size.
            std::memcpy(req + 24, in, n);
            if (!exchange(req, CamCommand::WriteRawMemoryBlock, sizeof req, 0, rep, sizeof rep,
                          CamTimeout::Default))
                return 0;
        } else {
            // Two halves of 1024 data bytes; a chunk of 1024 or fewer sends
            // its second half with the first half's data area again, which
            // is what the camera expects of a split write.
            std::memcpy(req + 24, in, std::min(n, 1024u));
            if (!exchange(req, CamCommand::WriteRawMemoryBlock, 1048, 16, rep, sizeof rep,
                          CamTimeout::Default))
                return 0;
            if (n > 1024) std::memcpy(req + 24, in + 1024, n - 1024);
            if (!exchange(req, CamCommand::WriteRawMemoryBlock, 1048, 32, rep, sizeof rep,
                          CamTimeout::Default))
                return 0;
        }
        address += n;
        in += n;
        remaining -= static_cast<int>(n);
    }
    return 1;
}

int CCamPort::PlayBackVideo(int a, int b, int c, int d, int e, int f)
{
    uint8_t req[36] = {};
    uint8_t rep[8];
    const int values[6] = {a, b, c, d, e, f};
    for (int i = 0; i < 6; ++i)
        putInt(req + 8 + 4 * i, values[i]);
    // The loop has put e at offset 24; offset 32 repeats it, except that 1 is sent when e and f
    // are both 0.
    putInt(req + 32, (e == 0 && f == 0) ? 1 : e);
    return exchange(req, CamCommand::SendPlaybackVideo, sizeof req, 0, rep, sizeof rep,
                    CamTimeout::Default)
               ? 1
               : 0;
}

int CCamPort::PlayBackVideoStatus(int* position, uint8_t* first, uint8_t* second)
{
    uint8_t req[8] = {};
    uint8_t rep[40];
    if (!exchange(req, CamCommand::GetVideoPlaybackStatus, sizeof req, 0, rep, sizeof rep,
                  CamTimeout::Default))
        return 0;
    if (position) *position = getInt(rep + 32);
    if (first) *first = rep[36];
    if (second) *second = rep[37];
    return 1;
}

int CCamPort::SetPllPhase(int first, int second)
{
    uint8_t req[16] = {};
    uint8_t rep[8];
    putInt(req + 8, first);
    putInt(req + 12, second);
    return exchange(req, CamCommand::SetPllPhase, sizeof req, 0, rep, sizeof rep,
                    CamTimeout::Default)
               ? 1
               : 0;
}

// Sends a list of steps, 20 per exchange at 80 bytes each, and can read it back. The record's
// second word is the control word: step count in bits 8 to 15, read-back in bit 16, longer record
// in bit 17. The steps start at offset 8. The record must have 1608 bytes, and with bit 17 set
// another 1600 for each further part, up to 4808.
int CCamPort::ConfigureSteps(void* steps)
{
    if (!steps) return 0;
    auto* record = static_cast<uint8_t*>(steps);
    uint8_t req[1616] = {};
    uint8_t rep[1616];
    std::memcpy(req + 8, record, 1608);
    uint32_t control = get32(record + 4);
    const bool readBack = control & (1u << 16);
    // Only a caller that set bit 17 hands us a record with room beyond the
    // first twenty steps; without it nothing is read or written past them.
    const bool extended = control & (1u << 17);
    bool query = false;
    if (readBack && get32(record + 8) == 0x12345678u) {
        // This changes the caller's own record, and the zero stays there if the exchange fails;
        // req had to be copied beforehand.
        put32(record + 8, 0); // the request keeps the marker
        query = true;
    }
    // Firmware below 162 gets a single exchange whatever the count says, so just the first twenty
    // steps travel.
    if (m_firmwareCode < 162) {
        if (!exchange(req, CamCommand::SsdStepsConfiguration, sizeof req, 0, rep, sizeof rep,
                      query ? CamTimeout::ReadTemperature : CamTimeout::Long))
            return 0;
        if (readBack) std::memcpy(record, rep + 8, 1608);
        return 1;
    }
    if (!readBack && !extended) {
        return exchange(req, CamCommand::SsdStepsConfiguration, sizeof req, 0, rep, sizeof rep,
                        CamTimeout::StepsWhole)
                   ? 1
                   : 0;
    }
    uint32_t count = 0;
    uint32_t extra = 0;
    if (extended) {
        count = (control >> 8) & 0xFF;
        // Bits 18 and 21 are kept for the exchange that ends the list. With more than 20 steps
        // others follow, so bit 18 is held back from the first one; bit 21 still goes out with it.
        extra = control & 0x240000u;
        if (count > 20) put32(req + 12, control & ~(1u << 18));
    }
    if (!exchange(req, CamCommand::SsdStepsConfiguration, sizeof req, 0, rep, sizeof rep,
                  query ? CamTimeout::ReadTemperature : CamTimeout::Long))
        return 0;
    if (readBack) {
        std::memcpy(record, rep + 8, 8);
        // From here on the camera's count, not the caller's, decides how many parts follow.
        count = (get32(rep + 12) >> 8) & 0xFF;
        std::memcpy(record + 8, rep + 16, 1600);
        if (query) return 1;
    }
    // At most two further parts, so the reach is 60 steps. The low byte of c is the number of
    // steps already handled. With 45 steps, part 1 sends 20 and part 2 sends 40 plus the extra
    // bits; with 30, part 1 carries the extra bits and the loop returns at part 2, since 30 <= 40.
    for (uint32_t part = 1; part < 3; ++part) {
        if (count <= 20 * part) return 1;
        uint32_t c = (control & 0x3FF00u) | (20 * part);
        // The flags of the last exchange ride on the one that ends the list.
        if (part == 2 || count <= 40) c |= extra;
        put32(req + 12, c);
        uint8_t* area = record + 8 + part * 1600;
        if (extended) std::memcpy(req + 16, area, 1600);
        if (!exchange(req, CamCommand::SsdStepsConfiguration, sizeof req, 0, rep, sizeof rep,
                      CamTimeout::Long))
            return 0;
        if (readBack && extended) std::memcpy(area, rep + 16, 1600);
    }
    return 1;
}

// On entry *count is the room in segments, in records; on return it is the number copied. A failed
// exchange ends the loop but keeps what came before, so a shorter list can still return 1.
int CCamPort::ReadRecordedSegments(void* segments, uint32_t* count)
{
    if (!segments || !count) return 0;
    uint32_t n = std::min(*count, kMaxSegments);
    auto* out = static_cast<uint8_t*>(segments);
    uint32_t copied = 0;
    uint8_t req[16] = {};
    uint8_t rep[1036];
    for (uint32_t number = 1; number <= n; ++number) {
        put32(req + 8, number);
        if (!exchange(req, CamCommand::GetRecordingSegment, sizeof req, 0, rep, sizeof rep,
                      CamTimeout::Default))
            break;
        // A record for another number than asked is a stale answer: skipped.
        if (rep[0] == 0 && get32(rep + 16) == number) {
            // Records are packed by copied, not by number: if 1 and 3 match and 2 does not, they
            // land in slots 0 and 1.
            std::memcpy(out + copied * kSegmentRecordSize, rep + 12, kSegmentRecordSize);
            ++copied;
        }
    }
    *count = copied;
    return copied ? 1 : 0;
}

// Makes the same requests as ReadRecordedSegments but just counts the matches, trying numbers 1 to
// 63 until an exchange fails. With no match it returns 0 and value receives 0.
int CCamPort::countRecordedSegments(int* value)
{
    uint8_t req[16] = {};
    uint8_t rep[1036];
    int matched = 0;
    for (uint32_t number = 1; number <= 63; ++number) {
        put32(req + 8, number);
        if (!exchange(req, CamCommand::GetRecordingSegment, sizeof req, 0, rep, sizeof rep,
                      CamTimeout::Default))
            break;
        if (rep[0] == 0 && get32(rep + 16) == number) ++matched;
    }
    if (value) *value = matched;
    return matched ? 1 : 0;
}

int CCamPort::SendTiming(const void* timing)
{
    if (!timing) return 0;
    uint8_t req[48] = {};
    uint8_t rep[8];
    // timing must point to at least 40 bytes; they go out as they lie in memory, without byte
    // reordering.
    std::memcpy(req + 8, timing, 40);
    return exchange(req, CamCommand::ConfigurePivTiming, sizeof req, 0, rep, sizeof rep,
                    CamTimeout::Default);
}

int CCamPort::GetTime(int* o1, int* o2, int* o3, int* o4, int* o5)
{
    uint8_t req[8] = {};
    uint8_t rep[28];
    // Success needs both a completed exchange and a first reply byte of 0; otherwise the outputs
    // stay untouched.
    if (!exchange(req, CamCommand::GetRealTimeClock, sizeof req, 0, rep, sizeof rep,
                  CamTimeout::Default) ||
        rep[0] != 0)
        return 0;
    int* outs[5] = {o1, o2, o3, o4, o5};
    for (int i = 0; i < 5; ++i) {
        if (outs[i]) *outs[i] = getInt(rep + 8 + 4 * i);
    }
    return 1;
}

int CCamPort::ReadTemperature(int* first, int* second)
{
    uint8_t req[8] = {};
    uint8_t rep[12];
    if (!exchange(req, CamCommand::ReadTemperature, sizeof req, 0, rep, sizeof rep,
                  CamTimeout::ReadTemperature) ||
        rep[0] != 0)
        return 0;
    // Degrees and hundredths, each a signed byte.
    if (first) *first = 100 * static_cast<int8_t>(rep[8]) + static_cast<int8_t>(rep[9]);
    // Both bytes carry the sign: -5 and -25 make -525, while 25 and 50 make 2550.
    if (second) *second = 100 * static_cast<int8_t>(rep[10]) + static_cast<int8_t>(rep[11]);
    return 1;
}

int CCamPort::ReadFirmwareInfo()
{
    uint8_t req[8] = {};
    uint8_t rep[2056];
    const uint32_t cap = m_smallPackets ? kSmallExchange : 2056;
    if (!exchange(req, CamCommand::GetFirmwareInfo, sizeof req, m_smallPackets ? 16 : 0, rep, cap,
                  CamTimeout::Default)) {
        // A failed read wipes the stored copy, so the result of an earlier read cannot pass for a
        // current one.
        std::memset(m_firmwareInfo, 0, sizeof m_firmwareInfo);
        return 0;
    }
    std::memcpy(m_firmwareInfo, rep + 8, sizeof m_firmwareInfo);
    return 1;
}
