// A raw recording on disk as the simulated SDK reads it: rawfile.xml, its
// .cal side file and the raw frames, each taken from the input, then listed,
// opened and read like a viewer would. The input is two 16-bit lengths (XML,
// side file), the XML, the side file and the frames.

#include "FuzzSupport.h"

#include <FenwarpDrv.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

enum : uint32_t { PIX_DEPTH = 3, FRAMES = 38, ZOOM_WID = 109, ZOOM_HGT = 110, ROT = 111 };

uint32_t parameter(uint64_t handle, ZqSettings& block, uint32_t id)
{
    uint32_t v = 0;
    ZqGetParameter(handle, &block, id, &v);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("FENWARP_SIM_CONFIG", "", 1);
    ZqInit(0);
    // The SDK's threads end before the process does.
    std::atexit([] { ZqDeinit(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string root = fuzz::scratch();
    static const std::string folder = root + "/rec";
    static bool ready = [] {
        mkdir(folder.c_str(), 0700);
        ZqSetOption(0, 6, uint32_t(uintptr_t(root.c_str())),
                    uint32_t(uint64_t(uintptr_t(root.c_str())) >> 32));
        return true;
    }();
    (void)ready;
    fuzz::Reader in{data, size};
    const size_t xmlBytes = in.u16(), calBytes = in.u16();
    size_t got;
    const uint8_t* xml = in.take(xmlBytes, &got);
    fuzz::writeFile(folder + "/rawfile.xml", xml, got);
    const uint8_t* cal = in.take(calBytes, &got);
    fuzz::writeFile(folder + "/ImgA.cal", cal, got);
    const uint8_t* raw = in.take(in.left(), &got);
    fuzz::writeFile(folder + "/ImgA.raw", raw, got);

    std::vector<ZqDescriptor> table(16);
    uint32_t count = uint32_t(table.size());
    if (ZqEnumerate(table.data(), &count, ZQ_IF_RAW_FILES) != ZQ_OK)
        return 0;
    for (uint32_t i = 0; i < count && i < table.size(); ++i) {
        for (uint32_t id : {table[i].cameraId, table[i].cameraId | 0x1000000u}) {
            uint64_t handle = 0;
            if (ZqOpen(id, &handle, 0) != ZQ_OK)
                continue;
            ZqSettings block = {};
            const uint32_t blockSize = 1024;
            std::memcpy(block.bytes, &blockSize, 4);
            ZqReadSettings(handle, &block);
            const uint64_t w = parameter(handle, block, ZOOM_WID);
            const uint64_t h = parameter(handle, block, ZOOM_HGT);
            const uint64_t bytes = w * h * 6 + 64;
            const uint32_t frames = parameter(handle, block, FRAMES);
            // The SDK writes the delivered image at its size: a buffer for the
            // largest depth, unless the size alone is beyond what we read.
            if (bytes <= (64u << 20)) {
                std::vector<uint8_t> image(bytes);
                for (uint32_t f : {0u, 1u, frames / 2, frames ? frames - 1 : 0u, frames})
                    ZqReadImage(handle, 0, 0, f, image.data());
            }
            ZqClose(handle);
        }
    }
    return 0;
}
