/*
 * Drives a camera lens over one of two transports, behind a base class whose own methods refuse
 * every request with 0 or false. CPCILens sends short text commands character by character through
 * three window registers and reads replies from the same channel, while CTBLens exchanges numbered
 * items with a mailbox and unpacks a binary status record. Both keep their transport in the
 * untyped pointer m_transport, which init sets before marking the lens enabled. init has to come
 * first: CPCILens uses the pointer unchecked, and CTBLens answers 0 or false while it is null.
 */
#include "CGenLens.h"

#include "CPortLog.h"
#include "CRegMailbox.h"
#include "OsLayer.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

int CGenLens::ReadStatus(void*, int)
{
    return 0;
}
int CGenLens::SendCommand(char*, int)
{
    return 0;
}
bool CGenLens::Move(int, int)
{
    return false;
}
bool CGenLens::GetPosition(int, int*)
{
    return false;
}

// ---- text protocol over the register window's character channel

uint32_t CPCILens::readWord(uint32_t offset)
{
    // Offsets are in bytes, so kControl at 324 is word 81. The volatile access makes every poll of
    // a status bit a real read.
    return static_cast<volatile uint32_t*>(m_transport)[offset / 4];
}

void CPCILens::writeWord(uint32_t offset, uint32_t value)
{
    static_cast<volatile uint32_t*>(m_transport)[offset / 4] = value;
}

void CPCILens::sleepMs(uint32_t milliseconds)
{
    OS_Sleep(milliseconds);
}

void CPCILens::init(volatile void* window)
{
    m_transport = const_cast<void*>(window);
    m_enabled = 1;
    // Comes after m_transport is set because it reads the window; a reply still pending from
    // earlier use is dropped here.
    flush();
}

// True means that all characters were accepted and the queue ran empty. After false, part of the
// text may already have gone out.
bool CPCILens::sendText(const char* text, int length)
{
    writeWord(kControl, 3);
    writeWord(kControl, 1);
    if (readWord(kControl) & 8) return false;
    // The inclusive bound adds the carriage return: "u" with length 1 sends two characters.
    for (int i = 0; i <= length; ++i) {
        const char c = i < length ? text[i] : '\r';
        // Bit 0x200 must be set before a character is written; a clear bit gets one 10 ms wait and
        // a second look before the send is given up.
        if (!(readWord(kTransmit) & 0x200)) {
            sleepMs(10);
            if (!(readWord(kTransmit) & 0x200)) return false;
        }
        writeWord(kTransmit, static_cast<uint8_t>(c));
    }
    // The queue must drain; a count that does not move means the lens
    // stopped taking characters.
    uint32_t queued = (readWord(kTransmit) >> 16) & 0xFF;
    while (queued != 0) {
        sleepMs(10);
        const uint32_t now = (readWord(kTransmit) >> 16) & 0xFF;
        if (now == queued) return false;
        queued = now;
    }
    return true;
}

// The buffer needs max + 1 bytes, since the zero follows up to max stored characters. The result
// is the announced count, which can exceed what was stored, so callers clamp it. A result of 0 may
// leave the buffer unwritten.
int CPCILens::receiveText(char* buffer, int max)
{
    writeWord(kControl, 1);
    writeWord(kReceive, 0);
    const uint32_t announced = readWord(kReceive);
    if (!(announced & 0x100)) return 0;
    writeWord(kReceive, 512);
    const int count = static_cast<int>((announced >> 16) & 0xFF);
    int stored = 0;
    // Runs to the announced count even when the buffer is null or full, so the rest of a reply is
    // read off as well; flush relies on this.
    for (int i = 0; i < count; ++i) {
        const uint32_t b = readWord(kReceive);
        if (!(b & 0x100)) return 0;
        if (buffer && i < max) buffer[stored++] = static_cast<char>(b & 0xFF);
    }
    if (buffer) buffer[stored] = '\0';
    writeWord(kReceive, 0);
    return count;
}

void CPCILens::flush()
{
    receiveText(nullptr, 0);
}

int CPCILens::ReadStatus(void* out, int max)
{
    if (!sendText("u", 1)) return 0;
    sleepMs(100);
    char reply[513];
    const int count = std::min(receiveText(reply, 512), 512);
    // Tested only after the reply was fetched, so a call without a buffer still empties the
    // channel.
    if (!out || max <= 0) return 0;
    // The terminator counts against the caller's size.
    const int length = std::min(count, max - 1);
    // With max 5 and a reply of 12 characters, length is 4 and the zero lands on byte 4.
    std::memcpy(out, reply, static_cast<size_t>(length));
    static_cast<char*>(out)[length] = '\0';
    return length;
}

int CPCILens::SendCommand(char* buffer, int max)
{
    if (!buffer || max <= 4) return 0;
    const char* text = buffer + 4;
    // The search stops at the end of the caller's buffer, so a command that fills it needs no
    // terminator.
    const int length = static_cast<int>(strnlen(text, static_cast<size_t>(max - 4)));
    if (!sendText(text, length)) return 0;
    sleepMs(100);
    char reply[513];
    const int count = std::min(receiveText(reply, 512), 512);
    const int n = std::min(count, max - 1);
    // The command has been sent by now, so the reply may overwrite it from byte 0.
    std::memcpy(buffer, reply, static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

bool CPCILens::Move(int axis, int value)
{
    // Sixteen bytes suffice: the longest text is a letter, a minus sign and ten digits. A relative
    // move of -5 becomes "p5"; the negation is done in 64 bits because the opposite of INT_MIN
    // does not fit an int.
    char text[16];
    switch (axis) {
    case LensFocusRelative:
        // Relative focus: p toward near (negative), m toward far.
        if (value < 0)
            std::snprintf(text, sizeof text, "p%lld", -static_cast<long long>(value));
        else
            std::snprintf(text, sizeof text, "m%d", value);
        break;
    case LensIris:
        std::snprintf(text, sizeof text, "I%d", value);
        break;
    case LensZoom:
        std::snprintf(text, sizeof text, "Z%d", value);
        break;
    case LensFocus:
        std::snprintf(text, sizeof text, "F%d", value);
        break;
    default:
        return false;
    }
    const bool sent = sendText(text, static_cast<int>(std::strlen(text)));
    flush();
    return sent;
}

// ---- the board firmware's lens service through the mailbox

void CTBLens::init(CRegMailbox* mailbox)
{
    m_transport = mailbox;
    m_enabled = 1;
    m_verify = 1;
}

// Writes the request code, reads the length at index 0 and the data words from index 1 on. The
// result can be negative when the announced value exceeds INT_MAX, so callers that use it test for
// <= 0.
int CTBLens::askData(uint32_t code, uint32_t* out, int max)
{
    CRegMailbox* mb = mailbox();
    if (!mb) return 0;
    mb->Write(34, code, 0);
    uint32_t announced = 0;
    mb->Read(34, 0, &announced);
    const int length = std::min(static_cast<int>(announced), max);
    if (out && length > 0) {
        // One word more than length / 4 covers a partial last word: length 10 reads 3 words, and
        // the full 1024 reads 257, hence the max / 4 + 1 words asked of the caller.
        for (int i = 1; i <= length / 4 + 1; ++i) {
            uint32_t word = 0;
            mb->Read(34, static_cast<uint32_t>(i), &word);
            out[i - 1] = word;
        }
    }
    // Ends the exchange, also when there was no data or no buffer to fill.
    mb->Read(34, 0xFFFFFFFFu, nullptr);
    return length;
}

namespace {

int16_t i16At(const uint8_t* data, size_t offset)
{
    int16_t v;
    // Copied rather than cast, because the bytes live in an array of uint32_t that must not be
    // read through an int16_t pointer.
    std::memcpy(&v, data + offset, 2);
    return v;
}

} // namespace

// Returns 1 for a record and 0 for none, not a byte count. While m_verify is set, up to ten
// readings are taken until two agree; after that a single reading is trusted until one comes back
// empty.
int CTBLens::ReadStatus(void* out, int max)
{
    CRegMailbox* mb = mailbox();
    if (!mb) return 0;
    uint32_t presence = 0;
    mb->Read(35, 0, &presence);
    m_zoomBlind = 0;
    if (!(presence & 4)) return 0;

    constexpr int kWords = kLensDataSize / 4 + 1;
    std::vector<std::vector<uint32_t>> readings;
    std::vector<int> lengths;
    int chosen = 0;
    const int attempts = m_verify ? 10 : 1;
    bool agreed = !m_verify;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Zero-filled so that words beyond a short reading compare equal between attempts.
        std::vector<uint32_t> buffer(kWords, 0);
        const int length = askData(0xC3F00000u, buffer.data(), kLensDataSize);
        // The link sometimes garbles a reading: take the first one that an
        // earlier reading confirms.
        for (size_t k = 0; k < readings.size() && !agreed; ++k) {
            if (lengths[k] == length && readings[k] == buffer) {
                agreed = true;
                chosen = static_cast<int>(readings.size());
            }
        }
        readings.push_back(std::move(buffer));
        lengths.push_back(length);
        if (agreed) break;
    }
    if (!agreed) {
        debugOutput("CTBLens:: Cmd_AskDataM FAILED\n");
        // With no two readings alike, the first one is used.
        chosen = 0;
    }
    m_verify = 0;
    const int length = lengths[static_cast<size_t>(chosen)];
    if (length <= 0) {
        // An empty answer turns the comparison on again for the next call.
        m_verify = 1;
        return 0;
    }
    if (!out) return 0;
    const auto* data =
        reinterpret_cast<const uint8_t*>(readings[static_cast<size_t>(chosen)].data());
    const uint32_t flags = readings[static_cast<size_t>(chosen)][0];
    // The clamp bounds the offsets below: with 32 entries the last value read ends at byte 578,
    // well inside the 1028-byte buffer.
    const int count = std::clamp<int>(static_cast<int8_t>(data[42]), 1, 32);
    const int32_t kind = (flags & (1u << 22)) ? 48 : ((flags & (1u << 6)) ? 16 : 0);

    // Every field is written only where it fits the caller's buffer: with
    // 28 or more entries the record outgrows 512 bytes.
    auto* record = static_cast<uint8_t*>(out);
    const size_t room = static_cast<size_t>(std::max(max, 0));
    auto put = [&](size_t offset, const void* bytes, size_t n) {
        if (offset + n <= room) std::memcpy(record + offset, bytes, n);
    };
    auto putInt = [&](size_t offset, int32_t v) { put(offset, &v, 4); };
    put(0, "KXV", 4);
    put(4, data + 10, 32);
    const uint8_t zero = 0;
    put(36, &zero, 1);
    putInt(132, count);
    putInt(136, i16At(data, 48));
    putInt(140, i16At(data, 50));
    putInt(144, kind);
    const size_t n = static_cast<size_t>(count);
    for (size_t k = 0; k < n; ++k) {
        // The source holds consecutive blocks of n 16-bit values from byte 66. For n = 2, the
        // three reads start at bytes 94, 70 and 74; each value is widened to 32 bits.
        putInt(148 + 4 * k, i16At(data, 66 + 14 * n + 2 * k));
        putInt(276 + 4 * k, i16At(data, 66 + 2 * n + 2 * k));
        putInt(404 + 4 * k, i16At(data, 66 + 4 * n + 2 * k));
    }
    // Of the three kinds only 48 contains bit 0x20, so flag bit 22 alone decides this.
    m_zoomBlind = (kind & 0x20) ? 1 : 0;
    return 1;
}

// Only the first command letter counts, and the buffer is left as it was: the null output makes
// askData skip the data, and 1 does not confirm that the exchange succeeded.
int CTBLens::SendCommand(char* buffer, int max)
{
    CRegMailbox* mb = mailbox();
    if (!mb || !buffer || max <= 4) return 0;
    if (buffer[4] == 'E') {
        askData(0xB1FF0000u, nullptr, kLensDataSize);
        mb->Write(44, 0, 0);
    } else if (buffer[4] == 'R') {
        askData(0xB0F20000u, nullptr, kLensDataSize);
    } else {
        return 0;
    }
    return 1;
}

bool CTBLens::Move(int axis, int value)
{
    CRegMailbox* mb = mailbox();
    if (!mb) return false;
    switch (axis) {
    case LensFocusRelative:
        // Here the sign is reversed: 5 is sent as 0xFFFFFFFB and -5 as 5. Widening first keeps
        // INT_MIN from overflowing.
        return mb->Write(42, static_cast<uint32_t>(-static_cast<int64_t>(value)), 0);
    case LensIris:
        return mb->Write(31, static_cast<uint32_t>(value), 0);
    case LensZoom:
        return mb->Write(33, static_cast<uint32_t>(value), 0);
    case LensFocus:
        return mb->Write(32, static_cast<uint32_t>(value), 0);
    default:
        return false;
    }
}

bool CTBLens::GetPosition(int axis, int* out)
{
    CRegMailbox* mb = mailbox();
    if (!mb || !out) return false;
    uint32_t item;
    switch (axis) {
    case LensFocusRelative:
    case LensFocus:
        item = 32;
        break;
    case LensIris:
        item = 31;
        break;
    case LensZoom:
        item = 33;
        break;
    // Read straight from the window, without a mailbox exchange.
    case LensState:
        *out = static_cast<int>(mb->windowWord(131));
        return true;
    default:
        return false;
    }
    uint32_t answer = 0;
    // A failed read leaves the caller's value untouched.
    if (!mb->Read(item, 0, &answer)) return false;
    *out = static_cast<int>(answer);
    return true;
}
