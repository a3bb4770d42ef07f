#pragma once
// The item mailbox of the newer boards' firmware: five 32-bit words in the
// board's register window. A write hands an item code and two values over;
// a read hands an item code and a value over and collects one answer.

#include <cstdint>

class CRegMailbox
{
public:
    explicit CRegMailbox(volatile void* window);
    virtual ~CRegMailbox() = default;

    CRegMailbox(const CRegMailbox&) = delete;
    CRegMailbox& operator=(const CRegMailbox&) = delete;

    // Reads the board id and enables the mailbox on the boards that have one.
    uint32_t Detect();
    bool Write(uint32_t item, uint32_t data, uint32_t value);
    bool Read(uint32_t item, uint32_t data, uint32_t* out);
    bool WaitResult(uint32_t* out);
    // Register word number index of the window, no exchange.
    uint32_t windowWord(uint32_t index) { return readWord(4 * index); }
    bool isEnabled() const { return m_enabled != 0; }
    uint32_t pollCount() const { return m_pollCount; }

    static constexpr uint32_t kBoardIdOffset = 512;
    static constexpr uint32_t kCommandOffset = 528;
    static constexpr uint32_t kItemOffset = 532;
    static constexpr uint32_t kDataOffset = 536;
    static constexpr uint32_t kResultOffset = 540;

protected:
    // Device access and the busy wait; a test replaces them with a
    // simulated board and a clock that does not spin.
    virtual uint32_t readWord(uint32_t offset);
    virtual void writeWord(uint32_t offset, uint32_t value);
    virtual void waitMicroseconds(uint32_t microseconds);

private:
    // Polls until the command word is 0; false after polls tries.
    bool waitIdle(uint32_t polls);

    volatile void* m_window;
    uint8_t m_enabled = 0;
    uint32_t m_pollCount = 1000;
};

// The mailbox module's trace to the debugger output.
void mailboxDebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
