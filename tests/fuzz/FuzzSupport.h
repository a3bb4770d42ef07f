#pragma once

// What the fuzz targets share: a private scratch folder for readers that
// only take a path, and bounded little-endian reads of the input.

#include <ftw.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace fuzz {

// A folder of its own for this process, made once, under TMPDIR or /tmp, and
// removed with everything in it when the process ends normally (a crash
// leaves it, beside the input that caused it).
class ScratchFolder
{
public:
    ScratchFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string templ = std::string(base && *base ? base : "/tmp") + "/kxv-fuzz-XXXXXX";
        if (mkdtemp(&templ[0])) m_path = templ;
    }
    ~ScratchFolder()
    {
        if (m_path.empty()) return;
        // Children first; what cannot be removed is left, the walk goes on.
        nftw(m_path.c_str(),
             [](const char* path, const struct stat*, int, struct FTW*) {
                 std::remove(path);
                 return 0;
             },
             16, FTW_DEPTH | FTW_PHYS);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string m_path;
};

inline const std::string& scratch()
{
    static const ScratchFolder folder;
    // Without a folder of its own a target cannot run honestly: stop loudly.
    if (folder.m_path.empty()) {
        std::fprintf(stderr, "fuzz: cannot make a scratch folder under TMPDIR\n");
        std::abort();
    }
    return folder.m_path;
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
