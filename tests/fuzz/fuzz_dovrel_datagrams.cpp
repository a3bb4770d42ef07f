// Dovrel's datagrams from the network: timing-hub frames, controller-panel
// packets and gateway packets, each handed to its parser as the link thread
// would. The first byte picks the peer; the rest is the datagram.

#include "FuzzSupport.h"

#include "CVInterface.h"
#include "NetworkCmd.h"
#include "VSCInterface.h"

#include <QCoreApplication>
#include <QHostAddress>

namespace {

struct Panel : VSCInterface
{
    using VSCInterface::handlePacket;
};

struct Gateway : CVInterface
{
    using CVInterface::handlePacket;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::application<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static Panel* panel = new Panel;
    static Gateway* gateway = [] {
        // Every write is answered as the window answers it (refused here), so
        // the link's list of writes awaiting an answer stays as short as in
        // the program.
        auto* g = new Gateway;
        QObject::connect(g, &CVInterface::registerSet, g,
                         [g](short id, const QByteArray&, uchar) { g->confirmWrite(id, false); },
                         Qt::DirectConnection);
        return g;
    }();
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const int length = int(size - 1);
    const QHostAddress sender(QStringLiteral("127.0.0.2"));
    switch (data[0] % 3) {
    case 0: {
        HubFrame::Decoded decoded;
        HubFrame::decode(bytes, length, &decoded);
        break;
    }
    // The link thread drops empty datagrams before its handler sees them.
    case 1:
        if (length > 0)
            panel->handlePacket(bytes, length, sender, 5000);
        break;
    default:
        if (length > 0)
            gateway->handlePacket(bytes, length, sender, 5000);
        break;
    }
    return 0;
}
