#pragma once
// Code-to-text services of the port library: port error codes, network
// errors, reply status, the two sets of camera command names, the camera
// parameter names and small dump helpers. Every function writes a
// zero-terminated text into the caller's buffer and never more than outSize
// bytes (the text is cut when the buffer is smaller than the longest text).

#include <cstddef>
#include <cstdint>

void errorText(int code, char* out, size_t outSize);
void networkErrorText(int code, char* out, size_t outSize);
void legacyCommandText(uint32_t code, char* out, size_t outSize);
void portCommandText(uint32_t code, char* out, size_t outSize);
void commandStatusText(uint32_t code, char* out, size_t outSize);
void parameterName(int index, char* out, size_t outSize);
void emptyCodeText(uint32_t code, char* out, size_t outSize);
// Each byte as "0x%02X " (five characters); returns the number of bytes
// dumped, which is fewer than length when out is too small.
int hexBytesText(const uint8_t* data, int length, char* out, size_t outSize);
// The command header and at most 40 payload bytes (none for the bulk and
// storage commands); at most 102 characters.
void commandPacketText(const uint8_t* packet, int length, char* out, size_t outSize);
// The first 80 characters with CR and LF turned into blanks.
void singleLineText(const char* text, char* out, size_t outSize);

// Number of camera parameter names (ids 0 to 154).
constexpr int kParameterNameCount = 155;
