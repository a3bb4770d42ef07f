// The simulated boards' configuration (ZQ_SIM_BOARDS) as the drivers read it;
// a configuration taken is then enumerated and each board opened and closed
// through the port library's exports, as a program would at start.

#include "FuzzBoards.h"
#include "SimBoards.h"
#include "ZqPortPCIX.h"

#include <cstdint>
#include <string>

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
    fuzz::openEachBoard([](PoPort* port) {
        uint8_t vendor[512];
        PoGetVendorInfo(port, vendor);
    });
    simboards::configure("");
    return 0;
}
