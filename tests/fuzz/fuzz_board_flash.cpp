// Records the port library reads from a board's flash chip: the vendor record,
// the timing block, the stored camera name, the configuration block with the
// lens positions, the white balance and the colour table. The input is laid
// into the flash of an own-driver board, a mailbox board and a mailbox board
// of the later flash map (a 16-bit length, then that many bytes, per record
// in that order); each board is then enumerated, opened and asked for what
// the camera SDK reads.

#include "FuzzBoards.h"
#include "FuzzSupport.h"

#include "SimBoards.h"

#include <algorithm>
#include <cstdint>

namespace {

// Early and late flash maps: vendor, timing, name, config, white balance;
// the colour table is at one place on both.
const uint32_t kEarly[] = {0x600000, 0x601000, 0x603000, 0x604000, 0x606000, 0xA04000};
const uint32_t kLate[] = {0xE00000, 0xE01000, 0xE02000, 0xE03000, 0xE05000, 0xA04000};
const uint32_t kRecordBytes[] = {4096, 4096, 1024, 4096, 8192, 4096};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PoLinkDeinit();
    if (!simboards::configure("pci=0x4200,0xFF00/19,0xFF00/274"))
        return 0;
    fuzz::Reader in{data, size};
    for (size_t r = 0; r < sizeof kEarly / sizeof *kEarly; ++r) {
        size_t got = 0;
        const uint8_t* bytes = in.take(std::min<size_t>(in.u16(), kRecordBytes[r]), &got);
        for (uint32_t board = 0; board < 3; ++board)
            simboards::writeFlash(board, board == 2 ? kLate[r] : kEarly[r], bytes, uint32_t(got));
    }
    fuzz::openEachBoard([](PoPort* port) {
        uint8_t vendor[512];
        PoGetVendorInfo(port, vendor);
        uint8_t block[1024];
        PoReadData(port, block, sizeof block);
    });
    simboards::configure("");
    return 0;
}
