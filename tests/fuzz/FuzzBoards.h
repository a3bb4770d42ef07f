#pragma once

// For targets that lay something into the simulated boards: the port library
// is started, every board it finds is opened, handed to the caller and
// closed, and the library is stopped again, as a program does at start.

#include "ZqPortPCIX.h"

#include <cstdint>
#include <vector>

namespace fuzz {

template <typename PerPort>
void openEachBoard(PerPort perPort)
{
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
            perPort(port);
            PoClose(port);
        }
    }
    PoLinkDeinit();
}

} // namespace fuzz
