// Board discovery and identification: own-driver boards through the board
// driver's interface list; the XDMA generation is in CPCIPortXdmaBoards.cpp.
#include "CPCIPort.h"
#include "CPCIPortPrivate.h"

#include "CCamFlash.h"
#include "CGenLens.h"
#include "CRegMailbox.h"
#include "NoiseFilter.h"
#include "PortCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

using namespace pciport;

// ------------------------------------------------------------- enumeration

int CPCIPort::enumerate(PortInfo* list, uint32_t* count, uint32_t listed)
{
    // On entry the count is the room in the list, on return the number of records it holds,
    // including those already listed.
    if (!list || !count)
        return 0;
    const uint32_t tries = *count;
    enumerateOwnBoards(list, count, listed);
    // XDMA boards are looked for only when this pass leaves nothing at all in the list. It has
    // overwritten the count with 0 by then, so the room is put back first.
    if (*count == 0) {
        *count = tries;
        enumerateXdmaBoards(list, count, listed);
    }
    return 0;
}

// Opens, identifies and releases one interface at a time. With a count of 4 and 1 record listed,
// it probes indexes 0 to 3 and adds at most 3 records.
int CPCIPort::enumerateOwnBoards(PortInfo* list, uint32_t* count, uint32_t listed)
{
    BoardDeviceApi& api = boardDeviceApi();
    const uint32_t tries = *count;
    uint32_t found = 0;
    // count is also all the caller's list holds: a record is written only
    // while there is room for it after the listed ones.
    for (uint32_t i = 0; i < tries && listed + found < tries; ++i) {
        // Skipped before opening, so a board already in the list is neither disturbed nor entered
        // twice.
        if (listedAlready(list, listed, i))
            continue;
        char path[kOwnPathUnits + 1];
        // A missing path ends the walk, whereas a path that does not open only skips that board.
        if (!api.interfacePath(BoardDeviceApi::InterfaceClass::PciBoard, i, path, sizeof path))
            break;
        OsFileHandle handle = api.open(path, OS_ACCESS_READ | OS_ACCESS_WRITE);
        if (handle == OS_INVALID_FILE)
            continue;
        // identifyBoard and createWindowFlash talk to the board through this member, so it must be
        // set before they run.
        m_device[0] = handle;
        PortInfo& record = list[listed + found];
        std::memset(&record, 0, sizeof record);
        if (identifyBoard(&record, i, false)) {
            // The path is stored as 16-bit units, so 'A' becomes 0x0041. Going through uint8_t
            // stops bytes above 127 from being sign-extended. No terminator is written here; the
            // cleared record supplies the zeros after the text.
            auto* wide = reinterpret_cast<uint8_t*>(&record.devicePath);
            size_t n = std::strlen(path);
            for (size_t u = 0; u < n; ++u) {
                const uint16_t unit = static_cast<uint8_t>(path[u]);
                std::memcpy(wide + 2 * u, &unit, 2);
            }
            ++found;
        } else {
            // Left out; a restart lets a later enumeration find it.
            std::memset(&record, 0, sizeof record);
            // The slot was cleared because the next board reuses it: found has not moved.
            api.restartDevice(BoardDeviceApi::InterfaceClass::PciBoard, i);
        }
        // Needed after failure too, since identifyBoard can return false with the mailbox or flash
        // object already created.
        releaseIdentification();
    }
    *count = listed + found;
    return 0;
}

// Enumeration keeps the objects of one board at a time: they go, and the
// device closes, before the next board is looked at.
void CPCIPort::releaseIdentification()
{
    // Both objects were built on the window this device reported, so they go while its handle is
    // still open. Nulling the pointers makes a second call harmless.
    delete m_flash;
    m_flash = nullptr;
    delete m_mailbox;
    m_mailbox = nullptr;
    m_window[0] = nullptr;
    if (m_device[0] != OS_INVALID_FILE)
        boardDeviceApi().close(m_device[0]);
    m_device[0] = OS_INVALID_FILE;
}

bool CPCIPort::listedAlready(const PortInfo* list, uint32_t listed, uint32_t index)
{
    for (uint32_t k = 0; k < listed; ++k)
        if (list[k].listedIndex == index)
            return true;
    return false;
}

// Returns null only when allocation fails; a board that grants no window gets a plain CCamFlash.
// m_firmwareCode must already be set, as it takes part in choosing the class.
CCamFlash* CPCIPort::createWindowFlash(uint32_t deviceIndex, volatile uint32_t* window, volatile uint32_t* second)
{
    uint8_t record[kFlashWindowBytes] = {};
    // Each index gets its own address, 32 MiB below a multiple of 1 TiB: index 0 asks for
    // 0xFFFE000000.
    const uint64_t wanted = (uint64_t(deviceIndex) + 1) * (1ull << 40) - (32ull << 20);
    put32(record, 0, 16384);
    put64(record, 8, wanted);
    uint32_t got = 0;
    // One record serves both directions: the request fills offsets 0 and 8, and the reply is read
    // from offsets 4 and 16.
    const bool ok = boardDeviceApi().control(m_device[0], BoardIoctl::FlashWindow, record, sizeof record, record,
                                             sizeof record, &got);
    const uint32_t windowKiB = get32(record, 4);
    const uint64_t windowAddress = get64(record, 16);
    // A board without a flash window keeps a flash object that has no access.
    if (!ok || got < sizeof record || windowAddress == 0 || windowKiB == 0)
        return new (std::nothrow) CCamFlash;
    // Consulted only for firmware codes from 0x20170120 on. The upper half is tested first, so
    // 0x00030004 gives CMultiFlash(2), while plain 4 gives CMultiFlash(1).
    const uint32_t word2 = window[2];
    CCamFlash* flash = nullptr;
    if (m_firmwareCode < 0x20160817)
        flash = new (std::nothrow) CSPIFlash;
    else if (m_firmwareCode < 0x20170120)
        flash = new (std::nothrow) CDMAFlash;
    else if (word2 >> 16)
        flash = new (std::nothrow) CMultiFlash(2);
    else if (word2 == 3 || word2 == 4)
        flash = new (std::nothrow) CMultiFlash(1);
    else if (word2 == 13)
        flash = new (std::nothrow) CSPIFlash;
    else
        flash = new (std::nothrow) CDMAFlash;
    if (!flash)
        return nullptr;
    CamFlashAttach args;
    args.window = window;
    args.context = reinterpret_cast<void*>(windowAddress);
    args.dmaPhysical = wanted;
    args.dmaHost = reinterpret_cast<void*>(windowAddress);
    // 0x3FFFFF KiB is the largest size whose byte count fits in 32 bits. Anything above is passed
    // as 0 instead of a wrapped number.
    args.dmaSize = windowKiB <= 0x3FFFFF ? windowKiB * 1024 : 0;
    (void)second;
    flash->SetAccessCallback(&CPCIPort::flashAccess, this);
    flash->Attach(args);
    return flash;
}

// Needs an open m_device[0]. It asks the driver for the register window, then fills the descriptor
// from registers, mailbox and vendor record in that order, later sources overriding earlier ones.
// The window, mailbox and flash members stay set for the caller to release.
bool CPCIPort::identifyBoard(PortInfo* record, uint32_t deviceIndex, bool alternate)
{
    if (!record)
        return false;
    IdentifyReply reply {};
    uint32_t got = 0;
    const uint32_t code = alternate ? BoardIoctl::IdentifyAlt : BoardIoctl::Identify;
    if (!boardDeviceApi().control(m_device[0], code, &reply, sizeof reply, &reply, sizeof reply, &got)
        || got < sizeof reply)
        return false;
    uint64_t windowAddress = reply.window;
    if (alternate) {
        // The upper bound is checked before adding, so the sum cannot wrap round to a low address.
        if (windowAddress == 0 || windowAddress > UINT64_MAX - 0x8000)
            return false;
        windowAddress += 0x8000;
    }
    if (windowAddress == 0)
        return false;
    auto* window = reinterpret_cast<volatile uint32_t*>(windowAddress);
    // All ones is what a PCI read returns when no device answers.
    if (window[0] == 0xFFFFFFFFu)
        return false;
    m_window[0] = window;

    CameraDescriptor& d = record->descriptor;
    d.size = sizeof(CameraDescriptor);
    d.word36 = 0;
    d.cameraId = 0xD0000 + deviceIndex;
    d.firmware = window[0];
    m_firmwareCode = window[0];
    // Dropping the old object first lets the same port identify again without leaking it.
    delete m_mailbox;
    m_mailbox = new (std::nothrow) CRegMailbox(window);
    if (!m_mailbox)
        return false;
    const uint32_t boardId = m_mailbox->Detect();
    if (boardId == 0) {
        // The window address is left in the record even though the result is false;
        // enumerateOwnBoards clears it again.
        record->secondWindowLow = static_cast<uint32_t>(windowAddress);
        record->secondWindowHigh = static_cast<uint32_t>(windowAddress >> 32);
        return false;
    }
    const bool mailboxBoard = reply.identWord == 0xFF00 || reply.identWord == 0xFE00;
    delete m_flash;
    m_flash = nullptr;
    if (mailboxBoard) {
        // A board whose mailbox is off is accepted only with an id from 2 to 5. Its record is a
        // short one: size carries the board id instead of the structure size, the model is 0, and
        // no flash object exists.
        if (!m_mailbox->isEnabled()) {
            if (boardId < 2 || boardId > 5)
                return false;
            d.size = boardId;
            d.modelCode = 0;
            d.interfaceType = 7;
            return true;
        }
        // The mailbox boards' flash is reached through the mailbox; until
        // that flash is here such a board reads as one without flash access.
        m_flash = new (std::nothrow) CCamFlash;
    } else {
        m_flash = createWindowFlash(deviceIndex, window, nullptr);
    }
    if (!m_flash)
        return false;

    d.firmware2 = m_flash->dateCode();
    m_firmwareCode2 = d.firmware2;
    d.firmwareDate = 0;
    d.options = 0;
    uint32_t flashBase = 0;
    if (mailboxBoard) {
        d.modelCode = mailboxModelFor(boardId);
        if (boardId == 8217) {
            d.options = 0x400000;
            flashBase = 0x8000000;
        }
        // All ones counts as no value. For 27 the code from window[0] then stays; for 25 window[0]
        // is used instead, and only a failed read keeps the flash date code.
        uint32_t value = 0;
        if (mailboxRead(27, 0, &value) && value != 0xFFFFFFFFu) {
            d.firmware = value;
            m_firmwareCode = value;
        }
        if (mailboxRead(25, 0, &value)) {
            d.firmware2 = value == 0xFFFFFFFFu ? window[0] : value;
            m_firmwareCode2 = d.firmware2;
        }
        d.firmwareDate = window[113];
    } else if (reply.identWord == 0x4200) {
        d.modelCode = 47;
    } else if (reply.identWord == 0x1300 || reply.identWord == 1) {
        d.modelCode = 46;
    }
    m_flashBase = flashBase;
    m_modelCode = d.modelCode;

    uint8_t vendor[512] = {};
    bool haveVendor = false;
    // The mailbox read gets a second try before the defaults below are used.
    if (isMailboxModel(d.modelCode))
        haveVendor = readVendorInfoViaMailbox(vendor) || readVendorInfoViaMailbox(vendor);
    else
        haveVendor = ReadVendorInfo(vendor);
    d.subModel = 0;
    if (haveVendor) {
        uint16_t w196, w412;
        int16_t i408;
        std::memcpy(&w196, vendor + 196, 2);
        std::memcpy(&w412, vendor + 412, 2);
        std::memcpy(&i408, vendor + 408, 2);
        d.colour = vendor[12];
        d.serialNumber = get32(vendor, 8);
        // A stored 15 becomes 1500, and 0 selects 1000.
        d.word68 = w196 ? uint32_t(w196) * 100 : 1000;
        // The low byte counts only under a high byte of 0x55: 0x5514 gives 20, anything else 35.
        record->syncOutDelay = (w412 >> 8) == 0x55 ? static_cast<uint8_t>(w412) : 35;
        record->byte998 = vendor[456];
        // The vendor record can turn model 48 into 53, so the member is set again and the clock,
        // sensor and name choices below see the final model.
        if (d.modelCode == 48 && i408 == 1)
            d.modelCode = 53;
        m_modelCode = d.modelCode;
    } else {
        d.colour = 1;
        // Shows up in the default name as 29-0000-0000.
        d.serialNumber = 2900000000u;
        d.word68 = 1000;
        record->syncOutDelay = 35;
        record->byte998 = 16;
    }

    d.word28 = 1;
    d.word44 = d.word48 = d.word56 = d.word64 = d.maxDatagram = 0;
    d.interfaceType = 6;
    d.linkCode = 6;

    if (mailboxBoard) {
        const uint32_t w3 = window[3];
        // For 0x0506, m is 5 and o is 6, which is treated like m = 6: linkType 6 and linkCode 9.
        // 0x0500 gives linkType 5 and linkCode 8, the one SetIpAddress accepts.
        const uint32_t m = (w3 >> 8) & 0xFF, o = w3 & 0xFF;
        uint32_t subKind = 6;
        if (m == 5)
            subKind = o == 6 ? 6 : 5;
        else if (m == 6)
            subKind = 7;
        else if (m == 7)
            subKind = 8;
        else if (m == 50)
            subKind = 10;
        d.linkType = subKind;
        d.interfaceType = subKind == 5 || subKind == 6 ? 7 : 6;
        const uint32_t mm = (m == 5 && o == 6) ? 6 : m;
        d.linkCode = (mm >= 5 && mm <= 7) ? mm + 3 : mm == 50 ? 11 : 6;
        if (d.modelCode == 50) {
            d.baseClockHz = 180000000;
        } else {
            uint32_t half = 0;
            // The mailbox holds half the clock, so 90000000 gives 180000000. A zero or failed read
            // falls back to 150000000.
            if (m_mailbox->isEnabled() && m_firmwareCode >= 0x20191217 && mailboxRead(37, 0, &half) && half != 0)
                d.baseClockHz = half * 2;
            else
                d.baseClockHz = 150000000;
        }
    } else {
        d.interfaceType = 6;
        d.linkType = 0;
        // Other boards keep the linkCode of 6 set above.
        if ((window[2] >> 16) == 3) {
            d.linkCode = 7;
            d.baseClockHz = 133333333;
        } else {
            d.baseClockHz = 125000000;
        }
    }

    d.word108 = deviceIndex;
    d.sensorCode = sensorCodeFor(d.modelCode, d.subModel, 0);
    d.colourPattern = colourPatternCodeFor(d.modelCode, d.subModel, 0);
    // Or-ed in, so the flag set for board 8217 survives and its options become 0x400410.
    d.options |= 0x410;
    // Widened before multiplying: 4096 MiB is 2^32 bytes, stored as low 0 and high 1.
    const uint64_t dmaBytes = uint64_t(CPCIPort::linkState().dmaSizeMiB) * 1048576u;
    d.memorySizeLow = static_cast<uint32_t>(dmaBytes);
    d.memorySizeHigh = static_cast<uint32_t>(dmaBytes >> 32);

    const uint32_t s = d.serialNumber;
    // 1234567890 prints as 12-3456-7890.
    const Text64 serial = formatText64("%02u-%04u-%04u", s / 100000000u, s / 10000u % 10000u, s % 10000u);
    std::snprintf(d.name, sizeof d.name, isMailboxModel(d.modelCode) ? "ZQM-%s" : "PCIX-%s", serial.text);
    char stored[128] = {};
    // A stored name replaces the serial-based one only when it is not empty. The copy takes sizeof
    // d.name bytes, so that field must not outgrow the 128-byte buffer.
    const bool named = isMailboxModel(d.modelCode) ? readCameraNameViaMailbox(stored) : ReadCameraName(stored) != 0;
    if (named && stored[0])
        std::memcpy(d.name, stored, sizeof d.name);

    record->byte1000 = 2;
    record->byte1001 = 0;
    d.vendorId = reply.boardWord;
    d.productId = reply.identWord;
    record->registerWindowLow = static_cast<uint32_t>(windowAddress);
    record->registerWindowHigh = static_cast<uint32_t>(windowAddress >> 32);
    // An alternate identification leaves the second window fields as the caller had them.
    if (!alternate) {
        record->secondWindowLow = static_cast<uint32_t>(reply.secondWindow);
        record->secondWindowHigh = static_cast<uint32_t>(reply.secondWindow >> 32);
    }
    return true;
}

// Drops bit 5 of the word 0x8000 bytes below the register window and raises it again, blocking the
// caller through both sleeps. The window in the record must still be mapped. Returns 1 once done,
// 0 if the record does not qualify.
int CPCIPort::SetIpAddress(const PortInfo* info, uint32_t, uint32_t)
{
    if (!info || info->descriptor.linkCode != 8)
        return 0;
    const uint64_t window = (uint64_t(info->registerWindowHigh) << 32) | info->registerWindowLow;
    // Keeps the subtraction below from wrapping under zero.
    if (window < 0x8000)
        return 0;
    auto* channel = reinterpret_cast<volatile uint32_t*>(window - 0x8000);
    // Read, changed and written back so that the other bits of the word keep their state.
    channel[0] = channel[0] & ~0x20u;
    OS_Sleep(8000);
    channel[0] = channel[0] | 0x20u;
    OS_Sleep(2000);
    return 1;
}
