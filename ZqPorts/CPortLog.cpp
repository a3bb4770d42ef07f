#include "CPortLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>

namespace {

struct PortTypeTag {
    int32_t key;
    char tag[64];
};

// Interface code (three letters) followed by the camera family (three).
// Key 13 is this library's PCI ports.
const PortTypeTag PortTypeTagTable[] = {
    { 1, "USBKX1" }, { 2, "USBKX2" }, { 3, "GBEKX3" }, { 4, "GBEKX4" },
    { 5, "CLKKX5" }, { 6, "CLKKX6" }, { 7, "VIRKX7" }, { 8, "GBEKX8" },
    { 9, "WIFKX9" }, { 10, "USBKXA" }, { 11, "GBEKXB" }, { 12, "XGEKXC" },
    { 13, "PCIKXD" }, { 14, "TBTKXE" }, { 100, "VIRSIM" }, { 101, "GBEREM" },
    { 0, "UNDEFD" },
};

void defaultSink(const char* text)
{
    std::fputs(text, stderr);
}

std::atomic<DebugSink> g_debugSink { defaultSink };

// Two ports (or two workers of one port) may log into the same daily file;
// one lock per file name keeps their entries whole and in one piece.
// Null when there is no memory for a new lock: the entry is then lost like
// one whose file cannot be opened, and nothing is thrown at the caller.
std::mutex* lockForFile(const char* name)
{
    // Never destroyed: worker threads may log while the process exits.
    static auto* registryMutex = new std::mutex;
    static auto* locks = new std::map<std::string, std::unique_ptr<std::mutex>>;
    std::lock_guard<std::mutex> guard(*registryMutex);
    try {
        auto& slot = (*locks)[name];
        if (!slot)
            slot = std::make_unique<std::mutex>();
        return slot.get();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

void setDebugSink(DebugSink sink)
{
    g_debugSink.store(sink ? sink : defaultSink);
}

void debugOutput(const char* text)
{
    g_debugSink.load()(text);
}

void DebugPrint(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Text, CR LF and the terminator must fit the 512 bytes.
    if (n < 0 || n > 509)
        return;
    std::memcpy(buffer + n, "\r\n", 3);
    debugOutput(buffer);
}

CPortLog::CPortLog()
{
    m_fileName[0] = '\0';
    m_baseName[0] = '\0';
    m_extension[0] = '\0';
}

bool CPortLog::splitPath(const char* path)
{
    m_fileName[0] = m_baseName[0] = m_extension[0] = '\0';
    if (!path)
        return false;
    size_t length = std::strlen(path);
    if (length >= kNameSize)
        return false;
    // The extension starts at the last dot of the file name itself; a dot in
    // a folder name above it is not an extension.
    const char* dot = std::strrchr(path, '.');
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    if (backslash > slash)
        slash = backslash;
    if (dot && slash && dot < slash)
        dot = nullptr;
    size_t baseLength = dot ? static_cast<size_t>(dot - path) : length;
    size_t extensionLength = length - baseLength;
    if (extensionLength >= kExtensionSize)
        return false;
    std::memcpy(m_baseName, path, baseLength);
    m_baseName[baseLength] = '\0';
    std::memcpy(m_extension, path + baseLength, extensionLength);
    m_extension[extensionLength] = '\0';
    return true;
}

void CPortLog::setPath(const char* path, int level)
{
    std::lock_guard<std::mutex> guard(m_pathMutex);
    if (!splitPath(path)) {
        m_level = 0;
        return;
    }
    std::snprintf(m_fileName, kNameSize, "%s", path);
    m_level = level;
}

void CPortLog::setPathWithId(uint32_t portId, const char* path, int level)
{
    std::lock_guard<std::mutex> guard(m_pathMutex);
    if (!splitPath(path)) {
        m_level = 0;
        return;
    }
    int n = m_extension[0]
        ? std::snprintf(m_fileName, kNameSize, "%s_%010u%s", m_baseName, portId, m_extension)
        : std::snprintf(m_fileName, kNameSize, "%s_%010u", m_baseName, portId);
    if (n < 0 || static_cast<size_t>(n) >= kNameSize) {
        // The ten digits pushed the name past its field.
        m_fileName[0] = m_baseName[0] = m_extension[0] = '\0';
        m_level = 0;
        return;
    }
    m_level = level;
}

void CPortLog::formatPrefix(uint32_t code, char* out, size_t outSize) const
{
    OsLocalTime now {};
    m_timeSource(&now);
    formatPrefixAt(now, code, out, outSize);
}

void CPortLog::formatPrefixAt(const OsLocalTime& now, uint32_t code, char* out, size_t outSize) const
{
    const char* tag;
    if (code == 0 || code == 0xFFFFFFFFu) {
        tag = "DRV FN";
    } else {
        int32_t key = static_cast<int32_t>((code >> 16) & 0xFF);
        const PortTypeTag* row = PortTypeTagTable;
        while (row->key != 0 && row->key != key)
            ++row;
        tag = row->tag;
    }
    std::snprintf(out, outSize, "%02d:%02d:%02d:%03d %04X %s ", now.hour, now.minute, now.second,
                  now.millisecond, code & 0xFFFF, tag);
}

void CPortLog::currentFileName(char* out, size_t outSize) const
{
    OsLocalTime now {};
    if (m_level >= 2)
        m_timeSource(&now);
    fileNameAt(now, out, outSize);
}

void CPortLog::fileNameAt(const OsLocalTime& now, char* out, size_t outSize) const
{
    if (!out || outSize == 0)
        return;
    out[0] = '\0';
    std::lock_guard<std::mutex> guard(m_pathMutex);
    int level = m_level.load(std::memory_order_relaxed);
    if (level == 0)
        return;
    if (level == 1) {
        std::snprintf(out, outSize, "%s", m_fileName);
        return;
    }
    int n = std::snprintf(out, outSize, "%s_%d-%02d-%02d%s", m_baseName, now.year, now.month, now.day,
                          m_extension);
    if (n < 0 || static_cast<size_t>(n) >= outSize)
        out[0] = '\0'; // a cut name would be another file
}

void CPortLog::appendToFile(const char* entry) const
{
    OsLocalTime now {};
    m_timeSource(&now);
    appendToFileAt(now, entry);
}

void CPortLog::appendToFileAt(const OsLocalTime& now, const char* entry) const
{
    char name[kNameSize + 32];
    fileNameAt(now, name, sizeof name);
    if (!name[0] || !entry)
        return;
    std::mutex* fileLock = lockForFile(name);
    if (!fileLock)
        return;
    std::lock_guard<std::mutex> guard(*fileLock);
    // Append mode: every write lands at the end, whoever created the file,
    // so an entry never overwrites or truncates another one.
    std::FILE* file = std::fopen(name, "ab");
    if (!file)
        return; // the entry is lost, as the log promises nothing more
    std::fwrite(entry, 1, std::strlen(entry), file);
    std::fclose(file);
}

void CPortLog::print(uint32_t code, int toDebugger, const char* format, ...)
{
    if (m_level == 0 && toDebugger == 0)
        return;
    char text[kEntrySize];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0 || n > static_cast<int>(kEntrySize) - 1)
        return; // a text that does not fit is dropped whole

    OsLocalTime now {};
    m_timeSource(&now);
    char entry[kEntrySize];
    formatPrefixAt(now, code, entry, sizeof entry);
    size_t prefixLength = std::strlen(entry);
    // Prefix, text and CR LF share one 2048-byte entry: a text too long for
    // what the prefix leaves is cut, but the entry always ends its line.
    size_t room = kEntrySize - 1 - prefixLength - 2;
    size_t textLength = static_cast<size_t>(n) < room ? static_cast<size_t>(n) : room;
    std::memcpy(entry + prefixLength, text, textLength);
    std::memcpy(entry + prefixLength + textLength, "\r\n", 3);

    if (m_level != 0)
        appendToFileAt(now, entry);
    if (toDebugger != 0)
        debugOutput(entry);
}

void CPortLog::printRegisters(uint32_t code, int toDebugger, const uint16_t* words, int count)
{
    if (m_level == 0 || !words || count <= 0)
        return;
    for (int first = 0; first < count; first += 24) {
        char line[8 + 24 * 6];
        size_t used = static_cast<size_t>(std::snprintf(line, sizeof line, "%s", first == 0 ? "Reg: " : "     "));
        int last = first + 24 < count ? first + 24 : count;
        for (int i = first; i < last; ++i) {
            used += static_cast<size_t>(std::snprintf(line + used, sizeof line - used, i == first ? "%02X,%02X" : " %02X,%02X",
                                                      words[i] >> 8, words[i] & 0xFF));
        }
        print(code, toDebugger, "%s", line);
    }
}
