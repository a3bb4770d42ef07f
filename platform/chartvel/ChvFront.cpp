// libChartvel.so: the calls a program makes before it touches a file (format
// and codec tables, codec choices) answered here, and every call that reads or
// writes a file handed to libChartvelCodecs.so, loaded beside this library on
// the first such call. Programs start without loading the codec libraries.

#include "ChvBackend.h"
#include "ChvFormatTable.h"
#include "ChvImage.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <string>

using namespace chv;

namespace {

// Asks the dynamic linker which file holds this very function and swaps the file name:
// /opt/app/libChartvel.so leads to /opt/app/libChartvelCodecs.so. Returns null when the lookup,
// the load or the entry symbol fails.
const ChvBackend* loadBackend()
{
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void*>(&loadBackend), &self) || !self.dli_fname) return nullptr;
    std::string path = self.dli_fname;
    const auto slash = path.rfind('/');
    // Without a folder in the name, dlopen gets the bare file name and searches the usual library
    // paths.
    path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
           CHV_BACKEND_FILE;
    // RTLD_NOW resolves every function here, so a missing one fails this load and not some later
    // call. RTLD_LOCAL keeps the codec library's symbols from resolving those of libraries loaded
    // afterwards.
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "Chartvel: %s\n", dlerror());
        return nullptr;
    }
    using Entry = const ChvBackend* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(lib, CHV_BACKEND_ENTRY));
    if (!entry) {
        std::fprintf(stderr, "Chartvel: %s has no %s\n", path.c_str(), CHV_BACKEND_ENTRY);
        return nullptr;
    }
    return entry(); // the library stays loaded for the life of the process
}

// The local static runs loadBackend once, and other threads calling at that moment wait for it. A
// null result is kept as well, so after a failed load later calls fail without another try.
const ChvBackend* backend()
{
    static const ChvBackend* const loaded = loadBackend();
    return loaded;
}

} // namespace

extern "C" {

CHV_API int chvBytesPerPixel(uint32_t bitDepth)
{
    // The clamp comes before the cast because a huge depth would turn into a negative int and give
    // 0; with it, every depth above 24 gives 6.
    return bytesPerPixel(int(std::min(bitDepth, 48u)));
}

CHV_API uint32_t ChvGetFileType(const char* name)
{
    if (!name) return CHV_FMT_UNKNOWN;
    const FormatDesc* f = formatOfFileName(name);
    return f ? f->id : uint32_t(CHV_FMT_UNKNOWN);
}

CHV_API int ChvGetExtension(uint32_t format, char* out)
{
    if (!out) return CHV_E_ARGUMENT;
    const FormatDesc* f = findFormat(format);
    out[0] = '\0';
    if (!f) return CHV_E_FORMAT;
    std::snprintf(out, 128, "%s", f->extension);
    return CHV_OK;
}

CHV_API int32_t ChvGetFormatCaps(uint32_t format, uint32_t selector)
{
    return formatCaps(format, selector);
}

CHV_API int ChvGetCodec(uint32_t format, ChvCodecInfo* codec)
{
    if (!codec) return CHV_E_ARGUMENT;
    const CodecChoice choice = currentCodec(format);
    const CodecDesc* desc = findCodec(choice.codecId);
    // A format without a codec list comes back with id 0, which matches no codec row.
    if (!desc) return CHV_E_FORMAT;
    fillCodecInfo(format, *desc, choice.quality, codec);
    return CHV_OK;
}

CHV_API int ChvSetCodec(uint32_t format, const ChvCodecInfo* codec)
{
    if (!codec) return CHV_E_ARGUMENT;
    // Only codecId and quality are taken from the record; the format comes from the argument.
    return setCurrentCodec(format, CodecChoice{codec->codecId, codec->quality}) ? CHV_OK
                                                                                : CHV_E_FORMAT;
}

CHV_API int ChvOpen(const char* path, uint32_t mode, ChvHandle* handle)
{
    // Cleared before the backend is asked for, so the caller holds 0 even when the codec library
    // cannot be loaded.
    if (handle) *handle = 0;
    const ChvBackend* b = backend();
    return b ? b->open(path, mode, handle) : CHV_E_FORMAT;
}

CHV_API int ChvClose(ChvHandle handle)
{
    const ChvBackend* b = backend();
    // Without a backend no handle can have been given out, so the handle is the bad argument.
    // ChvReadFrame and ChvWriteFrame answer the same way, while calls that take a path report
    // CHV_E_FORMAT.
    return b ? b->close(handle) : CHV_E_ARGUMENT;
}

CHV_API int ChvGetFileInfo(const char* path, ChvFileInfo* info)
{
    const ChvBackend* b = backend();
    return b ? b->getFileInfo(path, info) : CHV_E_FORMAT;
}

CHV_API int ChvGetFrameCount(const char* path, uint32_t* count)
{
    if (count) *count = 0;
    const ChvBackend* b = backend();
    return b ? b->getFrameCount(path, count) : CHV_E_FORMAT;
}

CHV_API int ChvReadImageFile(const char* path, uint32_t frame, uint32_t bytesPerRow, uint32_t rows,
                             void* buffer, uint32_t reserved)
{
    const ChvBackend* b = backend();
    return b ? b->readImageFile(path, frame, bytesPerRow, rows, buffer, reserved) : CHV_E_FORMAT;
}

CHV_API int ChvReadFrame(ChvHandle handle, uint32_t frame, uint32_t bytesPerRow, uint32_t rows,
                         void* buffer, uint32_t reserved)
{
    const ChvBackend* b = backend();
    return b ? b->readFrame(handle, frame, bytesPerRow, rows, buffer, reserved) : CHV_E_ARGUMENT;
}

CHV_API int ChvWriteFrame(ChvHandle handle, uint32_t index, uint32_t count, const ChvFileInfo* info,
                          const uint32_t* palette, uint32_t reserved, const void* pixels)
{
    const ChvBackend* b = backend();
    return b ? b->writeFrame(handle, index, count, info, palette, reserved, pixels)
             : CHV_E_ARGUMENT;
}

CHV_API int ChvListCodecs(uint32_t format, ChvCodecInfo* list, uint32_t* count)
{
    const ChvBackend* b = backend();
    if (b) return b->listCodecs(format, list, count);
    if (count) *count = 0;
    return CHV_E_FORMAT;
}

} // extern "C"
