// The configuration parser: the boards, faults and flash contents ZQ_SIM_BOARDS describes.

#include "SimDriver.h"

namespace simdriver {

// Refuses while anything is open because configureLocked replaces the whole board list, and
// handles and allocations refer to boards by index. The SimDriver constructor calls
// configureLocked directly, when neither can exist yet.
bool SimDriver::configure(const char* config)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_handles.empty() || !m_allocations.empty())
        return false;
    return configureLocked(config);
}

// Base 0 lets the prefix choose the radix: "0x10" is 16, "010" is 8 and "10" is 10. On failure
// *out keeps its value, so callers' defaults survive.
bool SimDriver::parseNumber(const std::string& text, uint32_t* out)
{
    // strtoull would report an empty text as 0 with end at the terminator, which the check below
    // would accept.
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but never clears it, so an older error would otherwise
    // reject a good number.
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    if (errno || *end != '\0' || v > 0xFFFFFFFFull)
        return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

// Empty parts are kept: "a,,b" gives three, and an empty text gives one empty part. The result
// therefore has at least one element, which is why callers read parts[0] without checking the
// size.
std::vector<std::string> SimDriver::split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(separator, start);
        parts.push_back(text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos)
            return parts;
        start = pos + 1;
    }
}

// Works in two passes on local variables: the items build the boards and collect the faults, then
// the faults are applied and the registers seeded. Members change only after the last check, so a
// false return leaves the previous configuration in place. The caller holds m_mutex, except during
// construction.
bool SimDriver::configureLocked(const char* config)
{
    std::vector<std::unique_ptr<Board>> boards;
    uint32_t frameBytes = kDefaultFrameBytes;
    uint32_t date = kDefaultFirmwareDate;
    bool manual = false;
    struct PendingFault {
        std::string name;
        uint32_t board;
        uint32_t count;
        std::string text;
        uint32_t from = 0;
    };
    // Held back until all items are read, so a fault may stand before the item that creates its
    // board.
    std::vector<PendingFault> faults;
    const std::string text = config ? config : "";
    for (const std::string& item : split(text, ';')) {
        if (item.empty())
            continue;
        const size_t eq = item.find('=');
        if (eq == std::string::npos)
            return false;
        const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
        if (key == "boards") {
            uint32_t n = 0;
            if (!parseNumber(value, &n) || n > kMaxBoards)
                return false;
            // "boards" and "pci" replace the list while "xdma" appends to it: "boards=2;xdma=5"
            // gives three boards, "xdma=5;boards=2" only two.
            boards.clear();
            for (uint32_t i = 0; i < n; ++i)
                boards.push_back(std::make_unique<Board>());
        } else if (key == "pci") {
            boards.clear();
            for (const std::string& one : split(value, ',')) {
                auto b = std::make_unique<Board>();
                const auto parts = split(one, '/');
                if (parts.size() > 2 || !parseNumber(parts[0], &b->identWord))
                    return false;
                if (parts.size() == 2 && !parseNumber(parts[1], &b->boardId))
                    return false;
                boards.push_back(std::move(b));
            }
            if (boards.size() > kMaxBoards)
                return false;
        } else if (key == "fault") {
            // name@board[:count[:from]]
            const size_t at = value.find('@');
            // Without "@" the whole value is the name, for board 0 with count 1. "drop@1:3:10"
            // means board 1, count 3, from frame 10.
            PendingFault f { value.substr(0, at), 0, 1, {} };
            if (at != std::string::npos) {
                const auto parts = split(value.substr(at + 1), ':');
                if (parts.size() > 3 || !parseNumber(parts[0], &f.board)
                    || (parts.size() >= 2 && !parseNumber(parts[1], &f.count))
                    || (parts.size() == 3 && !parseNumber(parts[2], &f.from)))
                    return false;
            }
            faults.push_back(f);
        } else if (key == "vendor" || key == "name") {
            // vendor=B:SERIAL[:COLOUR] or name=B:TEXT
            const size_t colon = value.find(':');
            uint32_t board = 0;
            if (colon == std::string::npos || !parseNumber(value.substr(0, colon), &board))
                return false;
            // Queued with the faults because the board may not exist yet. Only the first colon
            // after the board number is cut here, so a name may itself contain colons.
            faults.push_back({ key, board, 0, value.substr(colon + 1) });
        } else if (key == "xdma") {
            // ID[/FPGAS],...: a camera with mailbox board id ID on one
            // or two FPGA boards.
            for (const std::string& one : split(value, ',')) {
                const auto parts = split(one, '/');
                uint32_t id = 0, fpgas = 1;
                if (parts.size() > 2 || !parseNumber(parts[0], &id)
                    || (parts.size() == 2 && (!parseNumber(parts[1], &fpgas) || fpgas < 1 || fpgas > 2)))
                    return false;
                // The FPGA boards of one camera take neighbouring indexes, primary first:
                // "xdma=5/2" on an empty list makes boards 0 and 1.
                for (uint32_t f = 0; f < fpgas; ++f) {
                    auto b = std::make_unique<Board>();
                    b->xdma = true;
                    b->identWord = 0xFF00;
                    b->fpga = f;
                    b->fpgas = fpgas;
                    // The secondary FPGA board has no mailbox of its own.
                    b->boardId = f == 0 ? id : 0;
                    boards.push_back(std::move(b));
                }
            }
            if (boards.size() > kMaxBoards)
                return false;
        } else if (key == "frame") {
            if (!parseNumber(value, &frameBytes) || frameBytes < 16 || frameBytes > (64u << 20))
                return false;
        } else if (key == "date") {
            // A hexadecimal date needs its prefix: 20230515 without 0x is read as decimal and
            // differs from the default 0x20230515.
            if (!parseNumber(value, &date))
                return false;
        } else if (key == "clock") {
            if (value != "manual" && value != "free")
                return false;
            manual = value == "manual";
        } else {
            return false;
        }
    }
    for (const PendingFault& f : faults) {
        // Checked against the final list, so a fault without a board number also fails when there
        // are no boards.
        if (f.board >= boards.size())
            return false;
        Faults& x = boards[f.board]->faults;
        if (f.name == "identify")
            x.identify = true;
        else if (f.name == "flashwindow")
            x.flashWindow = true;
        else if (f.name == "memory")
            x.memory = true;
        else if (f.name == "allocate")
            x.allocate = true;
        else if (f.name == "busy")
            x.busy = f.count;
        else if (f.name == "open")
            x.open = true;
        else if (f.name == "slowenable")
            x.enableStallMs = f.count;
        else if (f.name == "drop") {
            x.dropFrames = f.count;
            x.dropFrom = f.from;
        }
        else if (f.name == "vendor") {
            // The flash address depends on the board's boardId, which is final by now.
            if (!storeVendor(*boards[f.board], f.text))
                return false;
        } else if (f.name == "name")
            storeName(*boards[f.board], f.text);
        else
            return false;
    }
    for (uint32_t i = 0; i < boards.size(); ++i) {
        Board& b = *boards[i];
        b.index = i;
        b.write(0, date);
        b.write(RegFlashCommand68, 0x8000);
        b.write(RegMailboxBoardId, b.boardId);
        // Word 113 is the slot word on mailbox boards and the flash
        // engine's flash date on the others.
        const bool mailboxBoard = b.identWord == 0xFF00 || b.identWord == 0xFE00;
        b.write(RegSlot113, mailboxBoard ? i : date);
        b.mailbox[27] = date;
        b.mailbox[25] = date;
        b.mailbox[37] = 75000000;
        if (b.xdma) {
            // Pairs are of the generation with a 2 GiB memory whose
            // channels see it 4 GiB apart; a single board has 8 GiB.
            const bool pair = b.fpgas == 2;
            b.write(3, pair ? 0x0700 : 0x3200);
            b.ddrBase = pair ? 36ull << 30 : 8ull << 30;
            b.streamOffset = pair ? 4ull << 30 : 0;
            b.layoutCode = pair ? 2 : 0;
            b.writeBlock(ChannelBlock, 15, 16);
        }
    }
    // Mapping has no destructor, so board memory must be unmapped before the move below destroys
    // the old boards.
    for (auto& old : m_boards)
        unmap(old->ddr);
    m_boards = std::move(boards);
    m_frameBytes = frameBytes;
    m_manualClock = manual;
    return true;
}

// Lays out the vendor block: the magic at byte 0, "VINF" at 6, the serial at 12 and the colour at
// 16. An omitted colour is stored as 0, and only the low byte of a given one is kept. Numbers are
// parsed first, so malformed text leaves the flash untouched.
bool SimDriver::storeVendor(Board& b, const std::string& text)
{
    const auto parts = split(text, ':');
    uint32_t serial = 0, colour = 0;
    if (parts.size() > 2 || !parseNumber(parts[0], &serial) || (parts.size() == 2 && !parseNumber(parts[1], &colour)))
        return false;
    uint8_t* block = b.flashMemory.data() + vendorAddress(b);
    const uint32_t magic = 0xABCD;
    std::memcpy(block, &magic, 4);
    std::memcpy(block + 4 + 2, "VINF", 4);
    std::memcpy(block + 4 + 8, &serial, 4);
    block[4 + 12] = static_cast<uint8_t>(colour);
    return true;
}

void SimDriver::storeName(Board& b, const std::string& name)
{
    uint8_t* block = b.flashMemory.data() + nameAddress(b);
    const uint32_t magic = 0xABCD;
    std::memcpy(block, &magic, 4);
    // Leaves room for the terminator in 128 bytes after the magic: a name of 200 characters keeps
    // 127, with the zero at block[131].
    const size_t n = std::min<size_t>(name.size(), 127);
    std::memcpy(block + 4, name.data(), n);
    block[4 + n] = 0;
}

} // namespace simdriver
