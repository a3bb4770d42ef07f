// The simulated cameras' INI file (FENWARP_SIM_CONFIG), read by the SDK at
// start-up: the file is the input, within the size the SDK reads at all.

#include "FuzzSupport.h"

#include <FenwarpDrv.h>

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzz::scratch() + "/cameras.ini";
    fuzz::writeFile(path, data, size);
    setenv("FENWARP_SIM_CONFIG", path.c_str(), 1);
    if (ZqInit(0) != ZQ_OK)
        return 0;
    std::vector<ZqDescriptor> table(300);
    uint32_t count = uint32_t(table.size());
    ZqEnumerate(table.data(), &count, 0xFFFF);
    // The first camera opened and its settings read, as a program starts.
    uint64_t handle = 0;
    if (count > 0 && ZqOpen(table[0].cameraId, &handle, 0) == ZQ_OK) {
        ZqSettings block = {};
        const uint32_t blockSize = 1024;
        std::memcpy(block.bytes, &blockSize, 4);
        ZqReadSettings(handle, &block);
        ZqClose(handle);
    }
    ZqDeinit();
    return 0;
}
