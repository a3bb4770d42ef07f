#pragma once
// One port's log file: time-stamped entries appended to a per-port file
// (level 1) or to a file per day shared by every port logging under the
// same path (level 2 and up); each entry can also go to the debugger output.

#include "OsLayer.h"

#include <atomic>
#include <cstdint>
#include <cstddef>
#include <mutex>

class CPortLog {
public:
    static constexpr size_t kNameSize = 512;
    static constexpr size_t kExtensionSize = 256;
    static constexpr size_t kEntrySize = 2048;

    // Where entries get their time stamp; tests hand in a fixed clock.
    using LocalTimeSource = void (*)(OsLocalTime*);

    CPortLog();

    // A path that does not fit the name fields turns the log off instead of
    // writing to a truncated (and so different) file name.
    void setPath(const char* path, int level);
    void setPathWithId(uint32_t portId, const char* path, int level);

    const char* fileName() const { return m_fileName; }
    const char* baseName() const { return m_baseName; }
    const char* extension() const { return m_extension; }
    int level() const { return m_level.load(std::memory_order_relaxed); }

    void print(uint32_t code, int toDebugger, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    void printRegisters(uint32_t code, int toDebugger, const uint16_t* words, int count);

    // The two steps of print; out holds at least kEntrySize bytes.
    void formatPrefix(uint32_t code, char* out, size_t outSize) const;
    void appendToFile(const char* entry) const;

    // The file the next entry goes to at the current level ("" when off).
    void currentFileName(char* out, size_t outSize) const;

    void setLocalTimeSource(LocalTimeSource source) { m_timeSource = source ? source : OS_GetLocalTime; }

private:
    bool splitPath(const char* path);
    // One clock reading per entry: the prefix and the daily file name agree
    // even when an entry is made across midnight.
    void formatPrefixAt(const OsLocalTime& now, uint32_t code, char* out, size_t outSize) const;
    void fileNameAt(const OsLocalTime& now, char* out, size_t outSize) const;
    void appendToFileAt(const OsLocalTime& now, const char* entry) const;

    // The path may be changed while a worker thread logs; the names are only
    // written and read under this lock, so no entry goes to a half-changed
    // (and so some other) file name.
    mutable std::mutex m_pathMutex;
    char m_fileName[kNameSize];
    char m_baseName[kNameSize];
    char m_extension[kExtensionSize];
    std::atomic<int> m_level { 0 };
    LocalTimeSource m_timeSource = OS_GetLocalTime;
};

// One line to the debugger output (stderr on this platform); a text that
// does not fit 509 characters is not output.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where the debugger output goes; tests capture it.
using DebugSink = void (*)(const char* text);
void setDebugSink(DebugSink sink);
void debugOutput(const char* text);
