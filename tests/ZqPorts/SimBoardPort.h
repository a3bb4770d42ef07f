#pragma once
// Opening a port on the simulated boards through the exports, for tests that
// then reach into the board port itself.

#include "CPCIPort.h"
#include "SimBoards.h"
#include "ZqPortPCIX.h"

#include <atomic>
#include <cstdio>
#include <vector>

// Collects what the port announces (the last text and how many).
struct Announcements {
    std::atomic<int> count { 0 };
    char last[32] = {};
};

inline void announce(void* context, const char* text)
{
    auto* a = static_cast<Announcements*>(context);
    std::snprintf(a->last, sizeof a->last, "%s", text);
    a->count.fetch_add(1);
}

// Configures the boards, initialises the link with `mib` MiB of DMA memory,
// enumerates into `list` and opens the only board found. Null when the
// boards do not come up as exactly one.
inline PoPort* openSimulatedBoard(const char* boards, uint32_t mib, std::vector<PortInfo>& list)
{
    PoLinkDeinit();
    if (!simboards::configure(boards))
        return nullptr;
    PortLinkConfig config {};
    config.dmaSizeMiB = mib;
    PoLinkInit(&config);
    list.assign(8, PortInfo {});
    uint32_t count = 8;
    PoEnumerate(list.data(), &count, 0);
    PoPort* port = nullptr;
    if (count != 1 || PoOpen(&list[0], &port) != 0)
        return nullptr;
    return port;
}

inline CPCIPort* boardPortOf(PoPort* port) { return static_cast<CPCIPort*>(reinterpret_cast<CCamPort*>(port)); }
