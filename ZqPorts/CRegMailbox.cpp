/*
 * Exchanges items with a board's firmware through words of its register window, with the command
 * word as the handshake: it must read 0 before a request goes in, and reading 0 again means the
 * board is done. Detect has to run first, since Write and Read do nothing until it has recognised
 * the board. Write does not wait for completion; WaitResult can do that and fetch the answer,
 * while Read does both itself.
 */
#include "CRegMailbox.h"

#include "BoardDeviceApi.h"

#include "CPortLog.h"
#include "OsLayer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
constexpr uint32_t kMailboxBoards[] = {19, 25, 81, 83, 103, 274, 352, 4880, 8217};
constexpr uint32_t kSlowBoard = 103;
} // namespace

CRegMailbox::CRegMailbox(volatile void* window) : m_window(window) {}

uint32_t CRegMailbox::readWord(uint32_t offset)
{
    return static_cast<volatile uint32_t*>(m_window)[offset / 4];
}

void CRegMailbox::writeWord(uint32_t offset, uint32_t value)
{
    auto* window = static_cast<volatile uint32_t*>(m_window);
    window[offset / 4] = value;
    boardDeviceApi().registerWritten(window, offset / 4, value);
}

void CRegMailbox::waitMicroseconds(uint32_t microseconds)
{
    OS_WaitMicroseconds(microseconds);
}

uint32_t CRegMailbox::Detect()
{
    const uint32_t id = readWord(kBoardIdOffset);
    m_enabled = 0;
    for (uint32_t board : kMailboxBoards)
        if (board == id) m_enabled = 1;
    // 1000 polls of 100 microseconds make about 100 ms of waiting; 10000 make about a second.
    if (id == kSlowBoard) m_pollCount = 10000;
    return id;
}

bool CRegMailbox::waitIdle(uint32_t polls)
{
    uint32_t n = polls;
    while (readWord(kCommandOffset) != 0 && n > 0) {
        waitMicroseconds(100);
        --n;
    }
    return n > 0;
}

bool CRegMailbox::Write(uint32_t item, uint32_t data, uint32_t value)
{
    if (!m_enabled) return true;
    if (!waitIdle(m_pollCount)) return false;
    waitMicroseconds(10);
    writeWord(kItemOffset, item);
    waitMicroseconds(10);
    writeWord(kDataOffset, data);
    waitMicroseconds(10);
    writeWord(kResultOffset, value);
    waitMicroseconds(10);
    // The command word goes last, because it hands over the three words written above.
    writeWord(kCommandOffset, 1);
    waitMicroseconds(10);
    return true;
}

bool CRegMailbox::Read(uint32_t item, uint32_t data, uint32_t* out)
{
    // Reports success without an exchange and leaves out untouched, so true alone does not prove
    // that there is an answer.
    if (!m_enabled) return true;
    // The focus motor answers only when it has stopped.
    if (!waitIdle(item == 32 ? 5 * m_pollCount : m_pollCount)) return false;
    writeWord(kItemOffset, item);
    writeWord(kDataOffset, data);
    writeWord(kResultOffset, 0xFFFFFFFFu);
    writeWord(kCommandOffset, 2);
    const bool answered = waitIdle(m_pollCount);
    // This value is dropped; the one kept is read 10 microseconds later, and out receives it even
    // when the wait timed out.
    readWord(kResultOffset);
    waitMicroseconds(10);
    const uint32_t result = readWord(kResultOffset);
    if (out) *out = result;
    return answered;
}

bool CRegMailbox::WaitResult(uint32_t* out)
{
    bool idle = false;
    for (uint32_t n = 0; n < m_pollCount; ++n) {
        waitMicroseconds(100);
        if (readWord(kCommandOffset) == 0) {
            idle = true;
            break;
        }
    }
    if (!idle) return false;
    waitMicroseconds(10);
    const uint32_t result = readWord(kResultOffset);
    if (out) *out = result;
    return true;
}

void mailboxDebugPrint(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // As DebugPrint: text, CR LF and the terminator must fit.
    if (n < 0 || n > 509) return;
    std::memcpy(buffer + n, "\r\n", 3);
    debugOutput(buffer);
}
