// The option-flag builder of the port family: a descriptor's option flags
// from the camera's firmware information, and the firmware revision from its
// debug block. No operation of the library calls it; ports of other link
// kinds use it when they fill their descriptors.
//
// Rules of this library (the families leave them open):
// - The identifier is the text at the start of the firmware information
//   (at most 32 characters). Each letter after its last '-' switches on one
//   option: 'C' 0x1 (colour processing in the camera), 'L' 0x10 (lens
//   control), 'D' 0x100 (noise reduction), 'S' 0x200 (storage card),
//   'W' 0x1000 (Wi-Fi). Other letters mean nothing.
// - The u32 at byte 32 of the firmware information: bit 0 adds 0x800 (PIV
//   timing), bit 1 adds 0x2000 (stepped recording).
// - A descriptor whose options have bit 31 set asks for the revision: the
//   256-byte debug block of code 1792 is read, and when it starts with "$KXV"
//   its bytes 16-19 are stored in the descriptor word at 64. Bit 31 stays.

#include "CCamPort.h"

#include <cstring>

int CCamPort::buildOptionFlags(CameraDescriptor* descriptor)
{
    if (!descriptor || !ReadFirmwareInfo())
        return 0;
    char identifier[33] = {};
    std::memcpy(identifier, m_firmwareInfo, 32);
    uint32_t options = descriptor->options & 0x80000000u;
    if (const char* dash = std::strrchr(identifier, '-')) {
        for (const char* c = dash + 1; *c; ++c) {
            switch (*c) {
            case 'C': options |= 0x1; break;
            case 'L': options |= 0x10; break;
            case 'D': options |= 0x100; break;
            case 'S': options |= 0x200; break;
            case 'W': options |= 0x1000; break;
            default: break;
            }
        }
    }
    uint32_t bits = 0;
    std::memcpy(&bits, m_firmwareInfo + 32, 4);
    if (bits & 1)
        options |= 0x800;
    if (bits & 2)
        options |= 0x2000;
    if (descriptor->options & 0x80000000u) {
        uint8_t block[256] = {};
        if (Debug(1792, sizeof block, block) && std::memcmp(block, "$KXV", 4) == 0)
            std::memcpy(&descriptor->word64, block + 16, 4);
    }
    descriptor->options = options;
    return 1;
}
