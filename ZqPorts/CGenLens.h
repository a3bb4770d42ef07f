#pragma once
// The motorised lens of a camera on a board: status, raw commands, moving
// one axis and reading its position. CPCILens speaks a short text protocol
// over a character channel in the register window; CTBLens asks the board
// firmware through the register mailbox.

#include <cstdint>

class CRegMailbox;

// Axes of Move and GetPosition.
enum LensAxis
{
    LensFocusRelative = 0,
    LensIris = 1,
    LensZoom = 2,
    LensFocus = 3,
    LensState = 4
};

class CGenLens
{
public:
    CGenLens() = default;
    virtual ~CGenLens() = default;
    CGenLens(const CGenLens&) = delete;
    CGenLens& operator=(const CGenLens&) = delete;

    // Length of the status written to out (at most max bytes); 0 for none.
    virtual int ReadStatus(void* out, int max);
    // The command text starts at buffer + 4; the reply goes to buffer.
    virtual int SendCommand(char* buffer, int max);
    virtual bool Move(int axis, int value);
    virtual bool GetPosition(int axis, int* out);

    bool enabled() const { return m_enabled != 0; }
    bool zoomBlind() const { return m_zoomBlind != 0; }

protected:
    uint8_t m_enabled = 0;
    uint8_t m_zoomBlind = 0;
    void* m_transport = nullptr;
};

class CPCILens : public CGenLens
{
public:
    void init(volatile void* window);
    int ReadStatus(void* out, int max) override;
    int SendCommand(char* buffer, int max) override;
    bool Move(int axis, int value) override;

    bool sendText(const char* text, int length);
    // Characters of the pending reply into buffer (may be null), at most
    // max of them, terminated; the number the channel announced, 0 if none.
    int receiveText(char* buffer, int max);
    void flush();

    static constexpr uint32_t kControl = 324, kTransmit = 328, kReceive = 332;

protected:
    virtual uint32_t readWord(uint32_t offset);
    virtual void writeWord(uint32_t offset, uint32_t value);
    virtual void sleepMs(uint32_t milliseconds);
};

// What CTBLens::ReadStatus writes (little-endian, 532 bytes at the most).
struct LensStatusRecord
{
    char tag[4];   // "KXV"
    char name[33]; // 32 characters and a zero
    uint8_t unused37[95];
    int32_t count;      // 132: entries per block, 1..32
    int32_t value1;     // 136
    int32_t value2;     // 140
    int32_t kind;       // 144: 48, 16 or 0
    int32_t block7[32]; // 148
    int32_t block1[32]; // 276
    int32_t block2[32]; // 404
};

class CTBLens : public CGenLens
{
public:
    void init(CRegMailbox* mailbox);
    int ReadStatus(void* out, int max) override;
    int SendCommand(char* buffer, int max) override;
    bool Move(int axis, int value) override;
    bool GetPosition(int axis, int* out) override;

    // Lens data exchange: the length the firmware announces (at most max)
    // and, with a buffer of max / 4 + 1 words, the data.
    int askData(uint32_t code, uint32_t* out, int max);

    static constexpr int kLensDataSize = 1024;

private:
    CRegMailbox* mailbox() const { return static_cast<CRegMailbox*>(m_transport); }
    uint8_t m_verify = 0;
};

static_assert(sizeof(LensStatusRecord) == 532, "the status record ends after the third block");
