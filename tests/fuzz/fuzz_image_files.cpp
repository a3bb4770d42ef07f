// Still images and movies through the image-file library, as Sarnik's image
// list and the batch conversion read them: described, counted, and frames
// read into buffers of the size the description gives. The first byte picks
// the file type; the rest is the file (the library reads from paths only).

#include "FuzzSupport.h"

#include <Chartvel.h>

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // New types go at the end: a seed's first byte keeps naming its type.
    static const char* const kTypes[] = {"tif", "bmp", "jpg", "png", "dpx", "gif", "tga", "sgi",
                                         "avi", "mov", "mp4", "mpg", "wmv", "mkv", "264"};
    if (size < 1)
        return 0;
    const std::string path =
        fuzz::scratch() + "/image." + kTypes[data[0] % (sizeof kTypes / sizeof *kTypes)];
    fuzz::writeFile(path, data + 1, size - 1);
    ChvFileInfo info = {};
    if (ChvGetFileInfo(path.c_str(), &info) != 0)
        return 0;
    uint32_t frames = 0;
    ChvGetFrameCount(path.c_str(), &frames);
    // Opened as a viewer opens it, whatever size it claims: what the library
    // sets up for a file (a header that promises more than the file holds)
    // is reached without a frame read.
    ChvHandle opened = 0;
    if (ChvOpen(path.c_str(), 0, &opened) == 0)
        ChvClose(opened);
    const uint64_t row = uint64_t(info.width) * uint64_t(chvBytesPerPixel(info.bitDepth));
    const uint64_t bytes = row * info.height;
    // Only what a viewer would allocate for: a frame up to 64 MiB.
    if (bytes == 0 || bytes > (64u << 20))
        return 0;
    std::vector<uint8_t> buffer(bytes);
    for (uint32_t f : {0u, frames ? frames - 1 : 0u, frames})
        ChvReadImageFile(path.c_str(), f, uint32_t(row), info.height, buffer.data(), 0);
    // A buffer one row short is refused, not overrun.
    if (info.height > 1)
        ChvReadImageFile(path.c_str(), 0, uint32_t(row), info.height - 1, buffer.data(), 0);
    // Through a handle, as playback reads: forward, a jump back, forward again.
    ChvHandle handle = 0;
    if (ChvOpen(path.c_str(), 0, &handle) == 0) {
        for (uint32_t f : {0u, 1u, frames ? frames - 1 : 0u, 0u, frames / 2, frames / 2 + 1})
            ChvReadFrame(handle, f, uint32_t(row), info.height, buffer.data(), 0);
        ChvClose(handle);
    }
    return 0;
}
