// The simulated boards' configuration (ZQ_SIM_BOARDS) as the drivers read it;
// a configuration taken is then enumerated and each board opened and closed
// through the port library's exports, as a program would at start.

#include "SimBoards.h"
#include "ZqPortPCIX.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The variable is one line of text; configurations beyond a few hundred
    // bytes only repeat items.
    if (size > 512)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    PoLinkDeinit();
    if (!simboards::configure(text.c_str()))
        return 0;
    PortLinkConfig config{};
    config.dmaSizeMiB = 1;
    PoLinkInit(&config);
    std::vector<PortInfo> list(8);
    uint32_t count = uint32_t(list.size());
    if (PoEnumerate(list.data(), &count, 0) == 0) {
        for (uint32_t i = 0; i < count && i < list.size(); ++i) {
            PoPort* port = nullptr;
            if (PoOpen(&list[i], &port) != 0 || !port)
                continue;
            uint8_t vendor[512];
            PoGetVendorInfo(port, vendor);
            PoClose(port);
        }
    }
    PoLinkDeinit();
    simboards::configure("");
    return 0;
}
