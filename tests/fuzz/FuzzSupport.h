#pragma once

// What the fuzz targets share: a private scratch folder for readers that
// only take a path, and bounded little-endian reads of the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace fuzz {

// A folder of its own for this process, made once, under TMPDIR or /tmp.
inline const std::string& scratch()
{
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string templ = std::string(base && *base ? base : "/tmp") + "/kxv-fuzz-XXXXXX";
        char* made = mkdtemp(&templ[0]);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

// Writes bytes to path (replacing it); false when the file could not be made.
inline bool writeFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// Takes the next n bytes of the input (fewer at its end).
struct Reader
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    size_t left() const { return size - at; }
    uint32_t u8() { return at < size ? data[at++] : 0; }
    uint32_t u16()
    {
        const uint32_t lo = u8();
        return lo | u8() << 8;
    }
    uint32_t u32()
    {
        const uint32_t lo = u16();
        return lo | u16() << 16;
    }
    const uint8_t* take(size_t n, size_t* got)
    {
        *got = n < left() ? n : left();
        const uint8_t* p = data + at;
        at += *got;
        return p;
    }
};

// The Qt application object (QCoreApplication or QApplication) for targets
// whose code needs one; made on the first call, kept for the process.
template <typename App>
void application()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static App app(argc, argv);
}

} // namespace fuzz
