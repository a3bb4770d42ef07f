#pragma once
// Helpers the board port's source files share; not part of the library's
// interface.

#include "BoardDeviceApi.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace pciport {

constexpr uint32_t kOwnPathUnits = 191;           // UTF-16 units before the terminator
constexpr uint32_t kRecordModelsWithMailbox[] = { 48, 49, 50, 51, 52, 53, 54, 57, 58 };

// What IOCTL_PCIBOARD_IDENTIFY hands back.
struct IdentifyReply {
    uint32_t boardWord;
    uint32_t identWord;
    uint64_t window;
    uint64_t word16;
    uint64_t secondWindow;
    uint64_t word32;
};
static_assert(sizeof(IdentifyReply) == kIdentifyRecordBytes, "identification record is 40 bytes");

inline uint32_t get32(const void* base, size_t offset)
{
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(base) + offset, 4);
    return v;
}

inline void put32(void* base, size_t offset, uint32_t v)
{
    std::memcpy(static_cast<uint8_t*>(base) + offset, &v, 4);
}

inline uint64_t get64(const void* base, size_t offset)
{
    uint64_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(base) + offset, 8);
    return v;
}

inline void put64(void* base, size_t offset, uint64_t v)
{
    std::memcpy(static_cast<uint8_t*>(base) + offset, &v, 8);
}

// A printf-style format into a 64-byte text, always terminated.
struct Text64 {
    char text[64];
};
inline Text64 formatText64(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline Text64 formatText64(const char* format, ...)
{
    Text64 out {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(out.text, sizeof out.text, format, args);
    va_end(args);
    return out;
}

// Gain table index of an ROI width: the narrowest class that holds it.
inline uint32_t widthClass(uint32_t width)
{
    static const uint32_t kClasses[] = { 1280, 1024, 704, 640, 512 };
    for (uint32_t i = 5; i-- > 0;)
        if (kClasses[i] >= width)
            return i;
    return 0;
}

// The identification of a board with the mailbox, by board id.
uint32_t mailboxModelFor(uint32_t boardId);

} // namespace pciport
