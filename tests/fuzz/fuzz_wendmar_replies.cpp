// Feeds arbitrary datagrams to the discovery and command-reply parsers, the
// way the sockets hand them over: a reused buffer larger than the datagram.

#include "UdpProtocol.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The sockets read at most 4096 bytes; anything beyond never arrives.
    const size_t n = size > 4096 ? 4096 : size;
    // Sized exactly, so that AddressSanitizer catches any read past n.
    std::vector<char> exact(data, data + n);
    const char* bytes = exact.empty() ? nullptr : exact.data();

    UdpProtocol::ReceiveContext context;
    context.adapterIp = 0x7F000001u;
    context.adapterMask = 0xFFFFFF00u;
    UdpCamInfo info;
    if (UdpProtocol::parseDiscoveryReply(bytes, int64_t(n), 0x7F000002u, context, &info)) {
        // What the list and the information dialog derive from a record.
        (void)info.firmwareText();
        (void)info.serialText();
        (void)cameraModelName(info);
        (void)info.isInAdapterSubnet();
        (void)modelFamily(info.model);
    }
    for (uint32_t dialect : {uint32_t(DialectStandard), uint32_t(DialectAdvanced)}) {
        const UdpProtocol::CommandReply reply = UdpProtocol::parseCommandReply(dialect, bytes, int64_t(n));
        if (reply.name.size() > UdpProtocol::MaxNameBytes)
            __builtin_trap();
        if (reply.kind == UdpProtocol::ReplyFirmware)
            info.applyFirmwareInfo(reply.firmwareWord);
    }
    return 0;
}
