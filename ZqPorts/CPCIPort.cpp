#include "CPCIPort.h"
#include "BoardDeviceApi.h"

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

namespace {

PortLinkState g_link;
PCIPortTiming g_timing;

// The memory-manager driver's device.
const char kMemoryManagerPath[] = "/dev/fenwarp_kmms";

constexpr uint32_t kOwnPathUnits = 191;           // UTF-16 units before the terminator
constexpr uint32_t kRecordModelsWithMailbox[] = { 48, 49, 50, 51, 52, 53, 54, 57, 58 };

// What IOCTL_PCIBOARD_IDENTIFY hands back.
struct IdentifyReply {
    uint32_t boardWord;
    uint32_t identWord;
    uint64_t window;
    uint64_t word16;
    uint64_t secondWindow;
    uint64_t word32;
};
static_assert(sizeof(IdentifyReply) == kIdentifyRecordBytes, "identification record is 40 bytes");

uint32_t get32(const void* base, size_t offset)
{
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(base) + offset, 4);
    return v;
}

void put32(void* base, size_t offset, uint32_t v)
{
    std::memcpy(static_cast<uint8_t*>(base) + offset, &v, 4);
}

uint64_t get64(const void* base, size_t offset)
{
    uint64_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(base) + offset, 8);
    return v;
}

void put64(void* base, size_t offset, uint64_t v)
{
    std::memcpy(static_cast<uint8_t*>(base) + offset, &v, 8);
}

// The identification of a board with the mailbox, by board id.
uint32_t mailboxModelFor(uint32_t boardId)
{
    switch (boardId) {
    case 19: return 48;
    case 25: return 49;
    case 4880: return 50;
    case 352: return 51;
    case 81: return 52;
    case 8217: return 49;
    case 274: return 54;
    case 83: return 57;
    case 103: return 58;
    default: return 0;
    }
}

const uint16_t kExpansionTail[210] = {
    47, 49, 51, 53, 54, 56, 58, 61, 63, 65, 67, 69, 71, 73, 76, 78, 80, 83, 85, 87, 90, 92, 95, 97, 100, 102,
    105, 108, 110, 113, 116, 119, 121, 124, 127, 130, 133, 136, 139, 142, 145, 148, 151, 154, 157, 160, 163,
    166, 170, 173, 176, 180, 183, 186, 190, 193, 197, 200, 204, 207, 211, 214, 218, 222, 225, 229, 233, 236,
    240, 244, 248, 252, 256, 259, 263, 267, 271, 275, 279, 283, 288, 292, 296, 300, 304, 308, 313, 317, 321,
    326, 330, 334, 339, 343, 348, 352, 357, 361, 366, 370, 375, 380, 384, 389, 394, 398, 403, 408, 413, 418,
    422, 427, 432, 437, 442, 447, 452, 457, 462, 467, 472, 478, 483, 488, 493, 498, 504, 509, 514, 519, 525,
    530, 536, 541, 547, 552, 557, 563, 569, 574, 580, 585, 591, 597, 602, 608, 614, 620, 625, 631, 637, 643,
    649, 655, 661, 667, 673, 679, 685, 691, 697, 703, 709, 715, 721, 727, 734, 740, 746, 752, 759, 765, 771,
    778, 784, 791, 797, 804, 810, 817, 823, 830, 836, 843, 850, 856, 863, 870, 876, 883, 890, 897, 904, 910,
    917, 924, 931, 938, 945, 952, 959, 966, 973, 980, 987, 994, 1001, 1009, 1016, 1023,
};

struct ExpansionTable {
    uint16_t values[256];
    ExpansionTable()
    {
        for (uint32_t i = 0; i < 46; ++i)
            values[i] = static_cast<uint16_t>(i);
        for (uint32_t i = 46; i < 256; ++i)
            values[i] = kExpansionTail[i - 46];
    }
};
const ExpansionTable g_expansion;

} // namespace

BoardMemoryLayout boardMemoryLayoutFor(int32_t layoutIndex)
{
    constexpr uint64_t GiB = 1ull << 30, MiB = 1ull << 20;
    BoardMemoryLayout l {};
    if (layoutIndex == 6) {
        l = { 16 * GiB, 8 * GiB, 0, 0x5F8000000ull, 1, 0, 0, 0 };
    } else if (layoutIndex == 7) {
        l = { 2 * GiB, 36 * GiB, 4 * GiB, 0x978000000ull, 2, 0, 0, 0 };
    } else {
        l = { 8 * GiB, 8 * GiB, 0, 0x3F8000000ull, 0, 0, 0, 0 };
    }
    l.recordingCapacity = l.memorySize - 128 * MiB;
    l.backupLimit = l.memorySize - (layoutIndex < 7 ? GiB : 256 * MiB);
    l.bufferSize = l.memorySize - 128 * MiB;
    return l;
}

// ------------------------------------------------------------- construction

CPCIPort::CPCIPort()
    : m_layout(boardMemoryLayoutFor(5))
{
}

CPCIPort::~CPCIPort()
{
    delete m_lens;
    delete m_flash;
    delete m_mailbox;
}

const uint16_t* CPCIPort::defaultExpansionTable() { return g_expansion.values; }

PCIPortTiming& CPCIPort::timing() { return g_timing; }

int CPCIPort::linkInit(const void* config)
{
    // Read without a lock by every port: set before the first open, cleared
    // after the last close.
    g_link.dmaSizeMiB = config ? static_cast<const PortLinkConfig*>(config)->dmaSizeMiB : 0;
    if (g_link.memoryManager == OS_INVALID_FILE) {
        // A missing device is not reported here; ports that need DMA memory
        // fail to open instead.
        g_link.memoryManager = boardDeviceApi().open(kMemoryManagerPath, OS_ACCESS_READ | OS_ACCESS_WRITE);
    }
    return 0;
}

int CPCIPort::linkDeinit()
{
    if (g_link.memoryManager != OS_INVALID_FILE) {
        boardDeviceApi().close(g_link.memoryManager);
        g_link.memoryManager = OS_INVALID_FILE;
    }
    g_link.dmaSizeMiB = 0;
    return 0;
}

const PortLinkState& CPCIPort::linkState() { return g_link; }

// ------------------------------------------------------------- small helpers

uint32_t CPCIPort::settingsWord(uint32_t offset) const { return get32(m_settingsCache, offset); }
void CPCIPort::setSettingsWord(uint32_t offset, uint32_t value) { put32(m_settingsCache, offset, value); }

uint32_t CPCIPort::reg(uint32_t board, uint32_t index) const
{
    return board < kMaxBoards && m_window[board] ? m_window[board][index] : 0;
}

void CPCIPort::setReg(uint32_t board, uint32_t index, uint32_t value)
{
    if (board < kMaxBoards && m_window[board]) {
        m_window[board][index] = value;
        boardDeviceApi().registerWritten(m_window[board], index, value);
    }
}

void CPCIPort::setRegAll(uint32_t index, uint32_t value)
{
    for (uint32_t b = 0; b < m_boardCount && b < kMaxBoards; ++b)
        setReg(b, index, value);
}

void CPCIPort::pulseStop()
{
    setReg(0, 35, reg(0, 35) | 1);
    OS_Sleep(1);
    setReg(0, 35, reg(0, 35) & ~1u);
}

bool CPCIPort::mailboxOn() const { return m_mailbox && m_mailbox->isEnabled(); }

bool CPCIPort::lensOn() const { return m_lens && m_lens->enabled(); }

void CPCIPort::lensMove(int axis, uint32_t value)
{
    if (lensOn())
        m_lens->Move(axis, static_cast<int>(value));
}

bool CPCIPort::mailboxWrite(uint32_t item, uint32_t data, uint32_t value)
{
    return m_mailbox && m_mailbox->Write(item, data, value);
}

bool CPCIPort::mailboxRead(uint32_t item, uint32_t data, uint32_t* out)
{
    return m_mailbox && m_mailbox->Read(item, data, out);
}

bool CPCIPort::isMailboxModel(uint32_t model)
{
    for (uint32_t m : kRecordModelsWithMailbox)
        if (m == model)
            return true;
    return false;
}

void CPCIPort::flashAccess(void* context, int write)
{
    auto* self = static_cast<CPCIPort*>(context);
    uint32_t record[3] = { write ? 0u : 1u, write ? 1u : 0u, 0 };
    uint32_t got = 0;
    boardDeviceApi().control(self->m_device[0], BoardIoctl::FlashAccess, record, sizeof record, record,
                             sizeof record, &got);
}

// ------------------------------------------------------------- enumeration

int CPCIPort::enumerate(PortInfo* list, uint32_t* count, uint32_t listed)
{
    if (!list || !count)
        return 0;
    const uint32_t tries = *count;
    enumerateOwnBoards(list, count, listed);
    if (*count == 0) {
        *count = tries;
        enumerateXdmaBoards(list, count, listed);
    }
    return 0;
}

int CPCIPort::enumerateOwnBoards(PortInfo* list, uint32_t* count, uint32_t listed)
{
    BoardDeviceApi& api = boardDeviceApi();
    const uint32_t tries = *count;
    uint32_t found = 0;
    // count is also all the caller's list holds: a record is written only
    // while there is room for it after the listed ones.
    for (uint32_t i = 0; i < tries && listed + found < tries; ++i) {
        bool listedAlready = false;
        for (uint32_t k = 0; k < listed; ++k)
            listedAlready = listedAlready || list[k].listedIndex == i;
        if (listedAlready)
            continue;
        char path[kOwnPathUnits + 1];
        if (!api.interfacePath(BoardDeviceApi::InterfaceClass::PciBoard, i, path, sizeof path))
            break;
        OsFileHandle handle = api.open(path, OS_ACCESS_READ | OS_ACCESS_WRITE);
        if (handle == OS_INVALID_FILE)
            continue;
        m_device[0] = handle;
        PortInfo& record = list[listed + found];
        std::memset(&record, 0, sizeof record);
        if (identifyBoard(&record, i, false)) {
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
            api.restartDevice(BoardDeviceApi::InterfaceClass::PciBoard, i);
        }
        delete m_flash;
        m_flash = nullptr;
        delete m_mailbox;
        m_mailbox = nullptr;
        m_window[0] = nullptr;
        api.close(handle);
        m_device[0] = OS_INVALID_FILE;
    }
    *count = listed + found;
    return 0;
}

int CPCIPort::enumerateXdmaBoards(PortInfo*, uint32_t* count, uint32_t listed)
{
    // Boards on the XDMA core are not driven by this port yet.
    *count = listed;
    return 0;
}

CCamFlash* CPCIPort::createWindowFlash(uint32_t deviceIndex, volatile uint32_t* window, volatile uint32_t* second)
{
    uint8_t record[kFlashWindowBytes] = {};
    const uint64_t wanted = (uint64_t(deviceIndex) + 1) * (1ull << 40) - (32ull << 20);
    put32(record, 0, 16384);
    put64(record, 8, wanted);
    uint32_t got = 0;
    const bool ok = boardDeviceApi().control(m_device[0], BoardIoctl::FlashWindow, record, sizeof record, record,
                                             sizeof record, &got);
    const uint32_t windowKiB = get32(record, 4);
    const uint64_t windowAddress = get64(record, 16);
    // A board without a flash window keeps a flash object that has no access.
    if (!ok || got < sizeof record || windowAddress == 0 || windowKiB == 0)
        return new (std::nothrow) CCamFlash;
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
    args.dmaSize = windowKiB <= 0x3FFFFF ? windowKiB * 1024 : 0;
    (void)second;
    flash->SetAccessCallback(&CPCIPort::flashAccess, this);
    flash->Attach(args);
    return flash;
}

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
        if (windowAddress == 0 || windowAddress > UINT64_MAX - 0x8000)
            return false;
        windowAddress += 0x8000;
    }
    if (windowAddress == 0)
        return false;
    auto* window = reinterpret_cast<volatile uint32_t*>(windowAddress);
    if (window[0] == 0xFFFFFFFFu)
        return false;
    m_window[0] = window;

    CameraDescriptor& d = record->descriptor;
    d.size = sizeof(CameraDescriptor);
    d.word36 = 0;
    d.cameraId = 0xD0000 + deviceIndex;
    d.firmware = window[0];
    m_firmwareCode = window[0];
    delete m_mailbox;
    m_mailbox = new (std::nothrow) CRegMailbox(window);
    if (!m_mailbox)
        return false;
    const uint32_t boardId = m_mailbox->Detect();
    if (boardId == 0) {
        record->secondWindowLow = static_cast<uint32_t>(windowAddress);
        record->secondWindowHigh = static_cast<uint32_t>(windowAddress >> 32);
        return false;
    }
    const bool mailboxBoard = reply.identWord == 0xFF00 || reply.identWord == 0xFE00;
    delete m_flash;
    m_flash = nullptr;
    if (mailboxBoard) {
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
        d.word68 = w196 ? uint32_t(w196) * 100 : 1000;
        record->syncOutDelay = (w412 >> 8) == 0x55 ? static_cast<uint8_t>(w412) : 35;
        record->byte998 = vendor[456];
        if (d.modelCode == 48 && i408 == 1)
            d.modelCode = 53;
        m_modelCode = d.modelCode;
    } else {
        d.colour = 1;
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
            if (m_mailbox->isEnabled() && m_firmwareCode >= 0x20191217 && mailboxRead(37, 0, &half) && half != 0)
                d.baseClockHz = half * 2;
            else
                d.baseClockHz = 150000000;
        }
    } else {
        d.interfaceType = 6;
        d.linkType = 0;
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
    d.options |= 0x410;
    const uint64_t dmaBytes = uint64_t(g_link.dmaSizeMiB) * 1048576u;
    d.memorySizeLow = static_cast<uint32_t>(dmaBytes);
    d.memorySizeHigh = static_cast<uint32_t>(dmaBytes >> 32);

    const uint32_t s = d.serialNumber;
    char serial[32];
    std::snprintf(serial, sizeof serial, "%02u-%04u-%04u", s / 100000000u, s / 10000u % 10000u, s % 10000u);
    std::snprintf(d.name, sizeof d.name, isMailboxModel(d.modelCode) ? "ZQM-%s" : "PCIX-%s", serial);
    char stored[128] = {};
    const bool named = isMailboxModel(d.modelCode) ? readCameraNameViaMailbox(stored) : ReadCameraName(stored) != 0;
    if (named && stored[0])
        std::memcpy(d.name, stored, sizeof d.name);

    record->byte1000 = 2;
    record->byte1001 = 0;
    d.vendorId = reply.boardWord;
    d.productId = reply.identWord;
    record->registerWindowLow = static_cast<uint32_t>(windowAddress);
    record->registerWindowHigh = static_cast<uint32_t>(windowAddress >> 32);
    if (!alternate) {
        record->secondWindowLow = static_cast<uint32_t>(reply.secondWindow);
        record->secondWindowHigh = static_cast<uint32_t>(reply.secondWindow >> 32);
    }
    return true;
}

int CPCIPort::SetIpAddress(const PortInfo* info, uint32_t, uint32_t)
{
    if (!info || info->descriptor.linkCode != 8)
        return 0;
    const uint64_t window = (uint64_t(info->registerWindowHigh) << 32) | info->registerWindowLow;
    if (window < 0x8000)
        return 0;
    auto* channel = reinterpret_cast<volatile uint32_t*>(window - 0x8000);
    channel[0] = channel[0] & ~0x20u;
    OS_Sleep(8000);
    channel[0] = channel[0] | 0x20u;
    OS_Sleep(2000);
    return 1;
}

// ------------------------------------------------------------- open and close

bool CPCIPort::allocateDmaMemory(uint32_t deviceIndex)
{
    BoardDeviceApi& api = boardDeviceApi();
    const uint64_t wanted = (uint64_t(deviceIndex) + 1) << 40;
    uint32_t got = 0;
    if (m_modelCode == 46 || m_modelCode == 47) {
        uint8_t record[kGetMemoryOwnBytes] = {};
        put32(record, 0, g_link.dmaSizeMiB);
        put64(record, 16, wanted);
        if (!api.control(m_device[0], BoardIoctl::GetMemory, record, sizeof record, record, sizeof record, &got)
            || got < sizeof record || get32(record, 24) != 0)
            return false;
        const uint32_t kib = get32(record, 4);
        // The driver may give less than asked, never more than was asked.
        if (kib == 0 || kib > g_link.dmaSizeMiB * 1024u)
            return false;
        m_dmaHost = reinterpret_cast<uint8_t*>(wanted);
        m_dmaSize = uint64_t(kib) * 1024;
        return true;
    }
    uint8_t memory[kGetMemoryBytes] = {};
    if (!api.control(m_device[0], BoardIoctl::GetMemory, memory, sizeof memory, memory, sizeof memory, &got)
        || got < sizeof memory || get32(memory, 40) != 0)
        return false;
    const OsFileHandle mm = g_link.memoryManager;
    if (mm == OS_INVALID_FILE)
        return false;
    uint8_t query[8] = {};
    api.control(mm, BoardIoctl::KmmsQuery, query, sizeof query, query, sizeof query, &got);
    KmmsRecord r {};
    r.boardAddress = get64(memory, 8);
    r.sizeMiB = g_link.dmaSizeMiB;
    r.processAddress = wanted;
    KmmsRecord asked = r;
    bool ok = api.control(mm, BoardIoctl::KmmsAllocate, &r, sizeof r, &r, sizeof r, &got) && got == sizeof r;
    if (ok && r.status == 10) {
        // An earlier allocation still holds the memory: give it back, let
        // the manager settle, and ask once more.
        api.control(mm, BoardIoctl::KmmsFree, &r, sizeof r, &r, sizeof r, &got);
        OS_Sleep(g_timing.busyRetryMs);
        r = asked;
        ok = api.control(mm, BoardIoctl::KmmsAllocate, &r, sizeof r, &r, sizeof r, &got) && got == sizeof r;
    }
    if (!ok || r.status != 0)
        return false;
    // The allocation must be what was asked for, where it was asked for.
    if (r.processAddress != wanted || r.sizeKiB == 0 || r.sizeKiB > uint64_t(g_link.dmaSizeMiB) * 1024) {
        api.control(mm, BoardIoctl::KmmsFree, &r, sizeof r, &r, sizeof r, &got);
        return false;
    }
    if (!api.control(m_device[0], BoardIoctl::SetDmaMemory, &r, sizeof r, nullptr, 0, &got)) {
        api.control(mm, BoardIoctl::KmmsFree, &r, sizeof r, &r, sizeof r, &got);
        return false;
    }
    m_allocation = r;
    m_dmaHost = reinterpret_cast<uint8_t*>(wanted);
    m_dmaSize = uint64_t(r.sizeKiB) * 1024;
    return true;
}

bool CPCIPort::Open(const PortInfo* info)
{
    m_errorCode = 0;
    if (!info) {
        m_errorCode = 1001;
        return false;
    }
    const CameraDescriptor& d = info->descriptor;
    m_boardId = d.cameraId;
    m_modelCode = d.modelCode;
    m_subModel = d.subModel;
    m_sensorCode = d.sensorCode;
    m_firmwareCode = d.firmware;
    m_firmwareCode2 = d.firmware2;
    m_slotWord = d.firmwareDate;
    m_descriptorOptions = d.options;
    m_colourSensor = d.colour == 1;
    m_syncOutDelay = info->syncOutDelay;
    m_baseClockHz = d.baseClockHz;
    m_linkCode = d.linkCode;
    m_boardKind = d.linkCode - 4u <= 4u ? d.linkCode - 4u : 4u;
    m_layoutIndex = static_cast<int32_t>(d.linkCode) - 3;
    m_subKind = d.linkType;
    m_lensFocus = m_lensIris = m_lensZoom = 0;
    m_noiseFilterStrength = d.modelCode == 47 ? 10 : 0;
    m_bit25Mirror = 0;
    m_twoBoards = m_secondAcquisition = 0;
    m_alternation = 0;
    m_eventMarker = 0;

    BoardDeviceApi& api = boardDeviceApi();
    const uint32_t deviceIndex = m_boardId & 0xFFFF;
    if (m_boardKind == 4) {
        // XDMA boards are not driven by this port yet.
        m_errorCode = 1001;
        return false;
    }
    // The wide path of an own-driver board, within its 191 units.
    char path[kOwnPathUnits + 1] = {};
    const auto* wide = reinterpret_cast<const uint8_t*>(info->devicePath);
    for (uint32_t u = 0; u < kOwnPathUnits; ++u) {
        uint16_t unit;
        std::memcpy(&unit, wide + 2 * u, 2);
        if (unit == 0)
            break;
        if (unit > 0x7F) {
            m_errorCode = 1001;
            return false;
        }
        path[u] = static_cast<char>(unit);
    }
    m_device[0] = api.open(path, OS_ACCESS_READ | OS_ACCESS_WRITE);
    if (m_device[0] == OS_INVALID_FILE) {
        m_errorCode = 1001;
        return false;
    }
    const uint64_t window = (uint64_t(info->registerWindowHigh) << 32) | info->registerWindowLow;
    if (!allocateDmaMemory(deviceIndex) || window == 0) {
        if (m_dmaHost)
            api.control(m_device[0], BoardIoctl::Release, nullptr, 0, nullptr, 0, nullptr);
        api.close(m_device[0]);
        m_device[0] = OS_INVALID_FILE;
        m_dmaHost = nullptr;
        m_dmaSize = 0;
        m_errorCode = 1001;
        return false;
    }
    m_window[0] = reinterpret_cast<volatile uint32_t*>(window);
    m_secondWindow = reinterpret_cast<volatile uint32_t*>(
        (uint64_t(info->secondWindowHigh) << 32) | info->secondWindowLow);

    delete m_mailbox;
    m_mailbox = new (std::nothrow) CRegMailbox(m_window[0]);
    if (m_mailbox)
        m_mailbox->Detect();
    if (m_layoutIndex > 5)
        m_layout = boardMemoryLayoutFor(m_layoutIndex);

    delete m_flash;
    m_flash = nullptr;
    delete m_lens;
    m_lens = nullptr;
    if (m_modelCode == 46 || m_modelCode == 47) {
        m_flash = createWindowFlash(deviceIndex, m_window[0], m_secondWindow);
        if (m_firmwareCode2 >= 0x20170112) {
            auto* lens = new (std::nothrow) CPCILens;
            if (lens)
                lens->init(m_window[0]);
            m_lens = lens;
        }
    } else {
        if (m_descriptorOptions & 0x400000)
            m_flashBase = 0x8000000;
        m_flash = new (std::nothrow) CCamFlash;
        auto* lens = new (std::nothrow) CTBLens;
        if (lens)
            lens->init(m_mailbox);
        m_lens = lens;
    }

    loadTimingDefaults(m_modelCode);
    readExtraSettings();
    if (mailboxOn())
        mailboxWrite(39, 0, 0);
    m_mailbox39 = 0;
    m_portSemaphore = OS_SemCreate(1, nullptr);
    m_monitorStop = OS_EventCreate(1, 0, nullptr);
    m_monitor = nullptr;
    std::memset(m_firmwareInfo, 0, sizeof m_firmwareInfo);
    setReg(0, 41, 0);
    setAcquisitionMode(4);
    std::memcpy(m_outputCurve, g_expansion.values, sizeof m_outputCurve);
    return true;
}

void CPCIPort::Close()
{
    BoardDeviceApi& api = boardDeviceApi();
    // The writers read the DMA buffer that is released below.
    if (m_wtdWriters != 0)
        stopWriters(true);
    if (m_window[0])
        pulseStop();
    int focus = 0;
    if (lensOn() && m_lens->GetPosition(LensFocus, &focus))
        m_lensFocus = static_cast<uint32_t>(focus);
    writeConfigBlock();
    stopTriggerMonitor();
    if (m_device[0] != OS_INVALID_FILE) {
        uint32_t got = 0;
        if (m_modelCode != 46 && m_modelCode != 47 && g_link.memoryManager != OS_INVALID_FILE) {
            KmmsRecord zero {};
            api.control(g_link.memoryManager, BoardIoctl::KmmsFree, &zero, sizeof zero, &zero, sizeof zero, &got);
        }
        api.control(m_device[0], BoardIoctl::Release, nullptr, 0, nullptr, 0, &got);
    }
    m_dmaHost = nullptr;
    m_dmaSize = 0;
    for (OsFileHandle& h : m_device) {
        if (h != OS_INVALID_FILE)
            api.close(h);
        h = OS_INVALID_FILE;
    }
    if (m_monitorStop) {
        OS_EventDestroy(m_monitorStop);
        m_monitorStop = nullptr;
    }
    if (m_portSemaphore) {
        OS_SemDestroy(m_portSemaphore);
        m_portSemaphore = nullptr;
    }
    m_window[0] = m_window[1] = nullptr;
}

// ------------------------------------------------------------- flash (board map)

uint32_t CPCIPort::flashBlockAddress(FlashBlock block) const
{
    const bool late = m_modelCode == 54 || m_modelCode == 57 || m_modelCode == 58;
    switch (block) {
    case FlashBlock::Vendor: return late ? 0xE00000 : 0x600000;
    case FlashBlock::Timing: return late ? 0xE01000 : 0x601000;
    case FlashBlock::Name: return late ? 0xE02000 : 0x603000;
    case FlashBlock::Config: return late ? 0xE03000 : 0x604000;
    case FlashBlock::UserArea: return isMailboxModel(m_modelCode) ? 0x1000000 : 0xF02000;
    }
    return 0;
}

bool CPCIPort::flashRead(uint32_t address, uint32_t length, void* out)
{
    const uint64_t at = uint64_t(m_flashBase) + address;
    if (!m_flash || at > UINT32_MAX || length > UINT32_MAX - at)
        return false;
    return m_flash->Read(static_cast<uint32_t>(at), length, out) == 0;
}

bool CPCIPort::flashWrite(uint32_t address, uint32_t length, const void* data)
{
    const uint64_t at = uint64_t(m_flashBase) + address;
    if (!m_flash || at > UINT32_MAX || length > UINT32_MAX - at)
        return false;
    return m_flash->Write(static_cast<uint32_t>(at), length, data) == 0;
}

bool CPCIPort::flashEraseSector(uint32_t address)
{
    const uint64_t at = uint64_t(m_flashBase) + address;
    return m_flash && at <= UINT32_MAX && m_flash->EraseSector(static_cast<uint32_t>(at)) == 0;
}

// The record's own fields decide whether it is there; the two words the
// camera SDK reads are reported fixed.
static bool finishVendorRecord(const uint8_t* block, void* out)
{
    const bool present = std::memcmp(block + 4 + 2, "VINF", 4) == 0;
    if (present)
        std::memcpy(out, block + 4, 512);
    const uint16_t four = 4, two = 2;
    std::memcpy(static_cast<uint8_t*>(out) + 2 * 93, &four, 2);
    std::memcpy(static_cast<uint8_t*>(out) + 2 * 97, &two, 2);
    return present;
}

bool CPCIPort::ReadVendorInfo(void* out)
{
    if (!out)
        return false;
    std::vector<uint8_t> block(4096);
    if (!flashRead(flashBlockAddress(FlashBlock::Vendor), 4096, block.data()))
        return false;
    return finishVendorRecord(block.data(), out);
}

bool CPCIPort::readVendorInfoViaMailbox(void* out)
{
    if (!out || !mailboxOn())
        return false;
    uint8_t block[4 + 512] = {};
    mailboxWrite(23, 0, m_flashBase + flashBlockAddress(FlashBlock::Vendor));
    OS_Sleep(20);
    for (uint32_t i = 0; i <= 128; ++i) {
        uint32_t word = 0;
        if (!mailboxRead(24, i, &word))
            return false;
        std::memcpy(block + 4 * i, &word, 4);
    }
    return finishVendorRecord(block, out);
}

bool CPCIPort::readCameraNameViaMailbox(char* out)
{
    if (!out || !mailboxOn())
        return false;
    uint32_t magic = 0;
    mailboxWrite(23, 0, m_flashBase + flashBlockAddress(FlashBlock::Name));
    if (!mailboxRead(24, 0, &magic) || magic != 0xABCD)
        return false;
    for (uint32_t i = 1; i <= 32; ++i) {
        uint32_t word = 0;
        if (!mailboxRead(24, i, &word))
            return false;
        std::memcpy(out + 4 * (i - 1), &word, 4);
    }
    out[127] = '\0';
    return true;
}

int CPCIPort::GetVendorInfo(void* record) { return ReadVendorInfo(record) ? 1 : 0; }

int CPCIPort::ReadCameraName(char* name)
{
    if (!name)
        return 0;
    // Cleared first: a flash object without access reports reads that
    // deliver nothing.
    uint8_t block[1024] = {};
    if (!flashRead(flashBlockAddress(FlashBlock::Name), sizeof block, block) || get32(block, 0) != 0xABCD)
        return 0;
    std::memcpy(name, block + 4, 128);
    name[127] = '\0';
    return 1;
}

int CPCIPort::WriteCameraName(const char* name)
{
    if (!name)
        return 0;
    uint8_t block[1024] = {};
    put32(block, 0, 0xABCD);
    const size_t n = strnlen(name, 1019);
    std::memcpy(block + 4, name, n);
    const uint32_t at = flashBlockAddress(FlashBlock::Name);
    if ((m_modelCode == 46 || m_modelCode == 47) && !flashEraseSector(at))
        return 0;
    return flashWrite(at, sizeof block, block) ? 1 : 0;
}

int CPCIPort::ReadData(void* buffer, uint32_t length)
{
    if (!buffer || length != 1024)
        return 0;
    std::vector<uint8_t> block(4096);
    uint32_t magic = 0, size = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (flashRead(flashBlockAddress(FlashBlock::Config), 4096, block.data())) {
            magic = get32(block.data(), 0);
            size = get32(block.data(), 4);
            if (magic == 0xABCD && size == 1024) {
                std::memcpy(buffer, block.data() + 4, 1024);
                return 1;
            }
        }
    }
    DebugPrint("Read config error! Magic: 0x%X - size: %d", magic, static_cast<int>(size));
    return 0;
}

void CPCIPort::readExtraSettings()
{
    std::vector<uint8_t> block(4096);
    if (!flashRead(flashBlockAddress(FlashBlock::Config), 4096, block.data()) || get32(block.data(), 0) != 0xABCD) {
        DebugPrint("Read Extra settings Error");
        return;
    }
    m_lensFocus = get32(block.data(), 1028);
    m_lensIris = get32(block.data(), 1032);
    m_lensZoom = get32(block.data(), 1036);
}

void CPCIPort::writeConfigBlock()
{
    std::vector<uint8_t> block(4096, 0);
    put32(block.data(), 0, 0xABCD);
    std::memcpy(block.data() + 4, m_settingsCache, sizeof(SettingsBlock));
    put32(block.data(), 1028, m_lensFocus);
    put32(block.data(), 1032, m_lensIris);
    put32(block.data(), 1036, m_lensZoom);
    const uint32_t at = flashBlockAddress(FlashBlock::Config);
    if (m_modelCode == 46 || m_modelCode == 47)
        flashEraseSector(at);
    flashWrite(at, 4096, block.data());
}

int CPCIPort::ReadWriteEEPROM(int write, void* data, uint32_t length)
{
    if (!data)
        return 0;
    if (!write)
        return ReadVendorInfo(data) ? 1 : 0;
    std::vector<uint8_t> block(4096, 0);
    put32(block.data(), 0, 0xABCD);
    std::memcpy(block.data() + 4, data, std::min<uint32_t>(length, 4092));
    if (!flashWrite(flashBlockAddress(FlashBlock::Vendor), 4096, block.data()))
        return 0;
    OS_Sleep(100);
    std::vector<uint8_t> timing(4096, 0);
    put32(timing.data(), 0, 0xABCD);
    std::memcpy(timing.data() + 4, m_sensorRegs, sizeof m_sensorRegs);
    return flashWrite(flashBlockAddress(FlashBlock::Timing), 4096, timing.data()) ? 1 : 0;
}

int CPCIPort::ReadWriteCameraComment(int, char*) { return 1; }

uint32_t CPCIPort::userAreaSize()
{
    if (m_firmwareCode < 0x20151114)
        return 0;
    uint32_t magic = 0, size = 0;
    if (isMailboxModel(m_modelCode)) {
        mailboxWrite(23, 0, m_flashBase + 0x1000000);
        mailboxRead(24, 0, &magic);
        mailboxRead(24, 1, &size);
    } else {
        uint8_t head[4096] = {};
        if (!flashRead(flashBlockAddress(FlashBlock::UserArea), sizeof head, head))
            return 0;
        magic = get32(head, 0);
        size = get32(head, 4);
    }
    return magic == 0xABCD && size > 4096 ? size : 0;
}

int CPCIPort::OpenFlashMemory(int mode, int* size, int, int)
{
    if (m_firmwareCode < 0x20151114)
        return 0;
    if (mode == 0) {
        const uint32_t n = userAreaSize();
        if (size)
            *size = static_cast<int>(n);
        return n != 0 ? 1 : 0;
    }
    return mode == 1 ? 1 : 0;
}

int CPCIPort::CloseFlashMemory() { return 1; }

int CPCIPort::ReadFlashMemoryBlocks(uint32_t start, uint32_t count, void* data)
{
    if (!data || (!isMailboxModel(m_modelCode) && m_firmwareCode < 0x20151114))
        return 0;
    const uint64_t at = uint64_t(flashBlockAddress(FlashBlock::UserArea)) + start;
    if (at > UINT32_MAX)
        return 0;
    return flashRead(static_cast<uint32_t>(at), count, data) ? 1 : 0;
}

int CPCIPort::WriteFlashMemoryBlocks(uint32_t offset, uint32_t length, const void* data)
{
    if (!data || (!isMailboxModel(m_modelCode) && m_firmwareCode < 0x20151114))
        return 0;
    const uint64_t at = uint64_t(flashBlockAddress(FlashBlock::UserArea)) + offset;
    if (at > UINT32_MAX)
        return 0;
    if (!isMailboxModel(m_modelCode)) {
        const uint64_t base = uint64_t(m_flashBase) + at;
        if (!m_flash || base > UINT32_MAX || m_flash->EraseBlock(static_cast<uint32_t>(base)) != 0)
            return 0;
    }
    return flashWrite(static_cast<uint32_t>(at), length, data) ? 1 : 0;
}

int CPCIPort::FlashOperation(int op, void* data)
{
    switch (op) {
    case 0:
    case 4:
        if (m_firmwareCode < 0x20151114)
            return 0;
        flashEraseSector(flashBlockAddress(FlashBlock::Config));
        if (op == 0)
            flashEraseSector(flashBlockAddress(FlashBlock::UserArea));
        return 1;
    case 1: {
        if (!data)
            return 0;
        const uint32_t n = userAreaSize();
        put32(data, 4, n);
        put32(data, 0, n != 0 ? 1 : 0);
        return 1;
    }
    default:
        return 0;
    }
}

// ------------------------------------------------------------- settings

int CPCIPort::WriteSettings(const void* settings, uint32_t length)
{
    if (!settings)
        return 0;
    if (length == 1) {
        CloseGrab(0);
        if (settingsWord(460) != 5)
            stopTriggerMonitor();
        return 1;
    }
    if (length != sizeof(SettingsBlock))
        return 0;
    uint8_t block[sizeof(SettingsBlock)];
    std::memcpy(block, settings, sizeof block);
    if (get32(block, 0) == 0xFFFFFFFFu) {
        // Stored without programming.
        put32(block, 0, 1024);
    } else if (m_grabOpen) {
        m_settingsPending = 1;
    } else {
        programSettings(block);
    }
    std::memcpy(m_settingsCache, block, sizeof block);
    return 1;
}

uint32_t CPCIPort::nsToTicks(uint32_t ns) const
{
    return static_cast<uint32_t>(std::llround(double(ns) * m_baseClockHz / 2e9));
}

uint32_t CPCIPort::framesCapacity() const
{
    const uint64_t pad = m_modelCode == 47 ? 32 : m_modelCode == 46 ? 16 : 0;
    const uint64_t b = uint64_t(settingsWord(36)) + 1;
    const uint64_t frameBytes = (pad + b * settingsWord(24)) * b * settingsWord(28);
    if (frameBytes == 0 || b > 0xFFFF)
        return 0;
    const uint64_t frames = (uint64_t(g_link.dmaSizeMiB) / 2) * 1048576u / frameBytes;
    return static_cast<uint32_t>(std::min<uint64_t>(frames, UINT32_MAX) & ~3ull);
}

uint32_t CPCIPort::maxRatePeriod(uint32_t width, uint32_t rows) const
{
    const double k = m_modelCode == 46 ? 944640.0 : m_modelCode == 47 ? 3732480.0 : 2108160.0;
    const double r2 = 1e9 / ((double(rows + 2) * 41 + 160) * 16) - 5;
    double rate = r2;
    if (width && rows) {
        const double r1 = double(m_frameRateFactor) * k / (double(width) * rows);
        rate = std::min(r1, r2);
    }
    // A rate of nothing would be an endless period: keep the slowest the
    // register holds.
    if (!(rate > 0))
        return 0xFFFFFFFFu;
    const double ns = std::round(1e9 / rate);
    return nsToTicks(ns >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(ns));
}

void CPCIPort::dumpRegisters()
{
    DebugPrint("Registers: *********");
    DebugPrint("07) Period = %X", reg(0, 7));
    DebugPrint("08) Exposure start = %X", reg(0, 8));
    DebugPrint("09) Exposure end = %X", reg(0, 9));
    DebugPrint("10) Tx start = %X", reg(0, 10));
    DebugPrint("11) Tx end = %X", reg(0, 11));
    DebugPrint("12) Tx2 start = %X", reg(0, 12));
    DebugPrint("13) Tx2 end = %X", reg(0, 13));
    DebugPrint("14) Serial = %X", reg(0, 14));
    DebugPrint("  ");
}

void CPCIPort::sendGain()
{
    if (mailboxOn()) {
        uint32_t v = m_sensorRegs[11];
        if (!(m_modelCode == 54 || m_modelCode == 57 || (m_descriptorOptions & 0x400000))) {
            v = (v & 0x1F) | (((v >> 5) & 0x1F) << 8) | (((v >> 10) & 0x1F) << 16) | (((v >> 15) & 0x1F) << 24);
        }
        mailboxWrite(9, 0, v);
    } else {
        setReg(0, 15, m_sensorRegs[11]);
    }
}

void CPCIPort::sendSerialWord()
{
    if (mailboxOn()) {
        mailboxWrite(7, 0, m_serialWord);
        mailboxWrite(13, 0, 0);
    } else {
        setReg(0, 14, m_serialWord);
        if (m_boardKind != 4)
            setReg(0, 37, reg(0, 37) | 0x10u);
    }
}

void CPCIPort::sendSensorControlWords()
{
    sendGain();
    if (!mailboxOn())
        return;
    mailboxWrite(20, 0, m_sensorRegs[17]);
    mailboxWrite(21, 0, m_sensorRegs[18]);
    mailboxWrite(22, 0, m_sensorRegs[19] + (m_bit25Mirror ? 0x20 : 0));
    mailboxWrite(40, m_sensorRegs[20], m_sensorRegs[21]);
    if (m_modelCode == 50) {
        const uint32_t trims = m_sensorRegs[22] | 0, t1 = trims & 0xFFFF, t2 = trims >> 16;
        const uint32_t t3 = m_sensorRegs[23] & 0xFFFF;
        mailboxWrite(38, 0x11110051, t1);
        mailboxWrite(38, 0x11110052, t2);
        mailboxWrite(38, 0x11110053, t3);
    }
}

void CPCIPort::sendSyncOutDelay(uint32_t v)
{
    m_syncOutDelay = v;
    if (mailboxOn() && m_firmwareCode >= 0x20191217)
        mailboxWrite(38, 232, 4 * v + 1);
    else
        setReg(0, 67, v);
}

void CPCIPort::loadTimingDefaults(uint32_t model)
{
    uint32_t* w = m_sensorRegs;
    w[11] = 338250;
    w[12] = 3;
    w[13] = 3;
    w[14] = model == 46 || model == 47 ? 40 : 64;
    w[15] = 3;
    w[16] = 20;
    w[20] = w[21] = w[22] = w[23] = 0;
    auto set = [&](uint32_t rowTime, uint32_t c18, uint32_t c19) {
        w[17] = rowTime;
        w[18] = c18;
        w[19] = c19;
    };
    switch (model) {
    case 49: set(0x307E078, 4, 196); break;
    case 51: set(0x3096053, 2, 3462); w[20] = 0x80020001; w[21] = 0x40003; break;
    case 50: set(0x3042053, 4, 196); w[22] = 4095 | (127u << 16); w[23] = 3; break;
    case 52: set(0x340A6054, 2, 2306); break;
    case 48: case 53: set(0x3047029, 3, 3842); break;
    case 54: case 57: case 58: set(0x3071078, 2, 3); w[11] = 0x0A0A0A0A; break;
    case 46: set(101, 3, 4); break;
    case 47: if (m_boardKind == 3) set(115, 3, 6); else set(204, 4, 4); break;
    default: break;
    }
    if (isMailboxModel(model) && (m_descriptorOptions & 0x400000))
        w[11] = 0x0A0A0A0A;
    m_rowTimeWord = w[17];

    std::vector<uint8_t> block(4096);
    if (!flashRead(flashBlockAddress(FlashBlock::Timing), 4096, block.data()) || get32(block.data(), 0) != 0xABCD)
        return;
    uint32_t stored[kSensorRegisterWords];
    std::memcpy(stored, block.data() + 4, sizeof stored);
    w[11] = stored[11];
    if (model == 46 || model == 47)
        return;
    if (model == 50) {
        if ((stored[22] & 0xFFFF) && (stored[22] >> 16)) {
            w[22] = stored[22];
            w[23] = stored[23];
        }
        return;
    }
    w[14] = stored[14];
    w[16] = stored[16];
    const uint32_t items[3] = { 20, 21, 22 };
    for (int i = 0; i < 3; ++i) {
        if (stored[17 + i]) {
            w[17 + i] = stored[17 + i];
            mailboxWrite(items[i], 0, w[17 + i]);
            OS_Sleep(1);
        }
    }
    m_rowTimeWord = w[17];
    if (model == 51 && stored[20] && stored[21]) {
        w[20] = stored[20];
        w[21] = stored[21];
    }
}

void CPCIPort::programSettings() { programSettings(m_settingsCache); }

void CPCIPort::programSettings(const uint8_t* S)
{
    const uint64_t b = uint64_t(get32(S, 36)) + 1;
    const uint64_t sx = get32(S, 16), sy = get32(S, 20), sw = get32(S, 24), sh = get32(S, 28);
    // Window arithmetic in 64 bits; the registers take their low bits.
    int64_t x0 = int64_t(sx * b), x1 = int64_t((sx + sw) * b) - 1;
    int64_t y0, y1;
    if (m_firmwareCode >= 0x20151218) {
        y0 = int64_t(sy * b);
        y1 = int64_t((sy + sh) * b) - 1;
    } else {
        y0 = int64_t(sy * b / 2);
        y1 = int64_t((sy + sh) * b / 2) - 1;
    }
    if (m_modelCode == 46 || m_modelCode == 47) {
        const int64_t n = m_modelCode == 46 ? 1280 : 2560, pad = m_modelCode == 46 ? 16 : 32;
        const int64_t rows = int64_t(uint64_t(get32(S, 52)) * b);
        const int64_t nx0 = n - 1 - x1, nx1 = n - 1 - x0 + pad;
        const int64_t ny0 = rows - 1 - y1, ny1 = rows - 1 - y0;
        x0 = nx0; x1 = nx1; y0 = ny0; y1 = ny1;
    }
    uint32_t extra = 0;
    const bool hdr = get32(S, 396) != 0;
    if (m_modelCode == 52 || m_modelCode == 54 || m_modelCode == 57) {
        uint32_t v = 0;
        mailboxRead(38, 0x44A00004, &v);
        v = hdr ? v & ~0x10u : v | 0x10u;
        mailboxWrite(38, 0x44A00004, v);
        if (hdr)
            extra = m_modelCode == 52 ? 64 : 128;
    } else if (m_modelCode == 50) {
        uint32_t v = 0;
        mailboxRead(38, 0x11110004, &v);
        mailboxWrite(38, 0x11110004, v & ~0x100u);
    }
    m_sensorRegs[0] = static_cast<uint32_t>(y0);
    m_sensorRegs[1] = static_cast<uint32_t>(y1);
    m_sensorRegs[2] = static_cast<uint32_t>(x0);
    m_sensorRegs[3] = static_cast<uint32_t>(x1);

    // Step 6: the window registers.
    OS_WaitMicroseconds(20);
    const uint32_t rowWord = ((static_cast<uint32_t>(y1) << 16) & 0x0FFFFFFFu) | (static_cast<uint32_t>(y0) & 0xFFFu);
    for (int i = 0; i < 2; ++i) {
        for (uint32_t bd = 0; bd < m_boardCount && bd < kMaxBoards; ++bd)
            setReg(bd, 6, rowWord);
        OS_WaitMicroseconds(20);
    }
    const uint32_t colWord = (((static_cast<uint32_t>(x1 + extra) >> 4) << 16) & 0x1FFFFFFu)
        | ((static_cast<uint32_t>(x0) >> 4) & 0x1FFu);
    setRegAll(5, colWord);
    if (mailboxOn()) {
        if (m_firmwareCode < 0x20191001)
            mailboxWrite(4, static_cast<uint32_t>(x1 - x0 + 1), static_cast<uint32_t>(y1 - y0 + 1));
        else
            mailboxWrite(29, static_cast<uint32_t>(x1 + (x0 << 16)), static_cast<uint32_t>(y1 + (y0 << 16)));
    }
    m_forceRoi = 0;

    // Step 7: frame rate.
    const uint32_t periodNs = get32(S, 824);
    if (mailboxOn() && periodNs)
        mailboxWrite(3, 0, static_cast<uint32_t>(std::llround(1e9 / periodNs)));

    // Step 8: timing.
    const uint32_t P = get32(S, 388);
    const int64_t rows = y1 - y0 + 1;
    OS_WaitMicroseconds(60);
    setRegAll(7, P);
    m_sensorRegs[4] = P;
    if (m_firmwareCode2 >= 0x20170112 && !isMailboxModel(m_modelCode)) {
        const uint32_t f = get32(S, 464) == 1 ? maxRatePeriod(static_cast<uint32_t>(sw * b), static_cast<uint32_t>(rows)) : P;
        int64_t r = m_sensorCode == 12 ? rows / 2 : rows;
        int64_t line = (int64_t(f) - 160) / (r + 2 > 0 ? r + 2 : 1);
        if (line < 42)
            line = 42;
        setRegAll(m_firmwareCode < 0x20170120 ? 76 : 77, static_cast<uint32_t>(line));
    }
    const uint32_t* o = m_sensorRegs + 12;
    const uint32_t expEnd = P - o[0];
    const uint32_t txEnd = P - o[0] - o[1];
    const uint32_t txStart = txEnd - o[2];
    const uint32_t tx2End = txStart - o[3];
    const uint32_t tx2Start = tx2End - o[4];
    setRegAll(9, expEnd);
    setRegAll(11, txEnd);
    setRegAll(10, txStart);
    setRegAll(13, tx2End);
    setRegAll(12, tx2Start);
    m_sensorRegs[6] = expEnd;
    m_sensorRegs[8] = txEnd;
    m_sensorRegs[7] = txStart;
    m_sensorRegs[10] = tx2End;
    m_sensorRegs[9] = tx2Start;
    for (uint32_t bd = 0; bd < m_boardCount && bd < kMaxBoards; ++bd)
        setReg(bd, 3, reg(bd, 3) & ~3u);

    programExposure(get32(S, 4), P);

    // Steps 10 and 11: frames and post-trigger frames.
    const uint32_t frames = get32(S, 452), pre = get32(S, 456);
    setReg(0, 36, frames);
    OS_WaitMicroseconds(20);
    uint32_t post;
    if (get32(S, 428) != 0)
        post = frames > pre ? frames - pre : 0;
    else
        post = m_boardKind == 3 && frames > 0 ? frames - 1 : frames;
    setReg(0, 38, post);
    OS_WaitMicroseconds(20);

    programTriggerInput(get32(S, 460));

    // Step 13: sync-in.
    const uint32_t type = get32(S, 472);
    uint32_t code = 0;
    switch (type) {
    case 1: code = 9; break;
    case 2: code = 1; break;
    case 3: code = 10; break;
    case 4: code = 2; break;
    case 5:
    case 6: code = 11 | ((periodNs ? static_cast<uint32_t>(std::llround(1e9 / periodNs)) & 0x3FFFF : 0) << 4); break;
    default: break;
    }
    if (get32(S, 464) == 1)
        code += 4;
    if (mailboxOn()) {
        mailboxWrite(10, 0, code);
    } else {
        setReg(0, 61, code);
        setReg(0, 60, nsToTicks(get32(S, 500)));
    }

    // Step 14: auto exposure.
    if (mailboxOn() && m_firmwareCode >= 0x20201206) {
        const uint32_t speed = get32(S, 780) * 128 + 127;
        const uint32_t a = get32(S, 756), r = get32(S, 776);
        uint32_t value;
        if (a != 0) {
            const uint32_t lo = r < 4 ? 1 : r - 4, hi = r < 252 ? r + 4 : 255;
            value = (r & 0xFF) | ((lo & 0xFF) << 8) | ((hi & 0xFF) << 16) | ((a - 1) << 24);
        } else {
            mailboxWrite(47, 0, speed);
            value = 0x1000000;
        }
        mailboxWrite(47, value, speed);
        mailboxWrite(48, (get32(S, 764) << 16) | (get32(S, 760) & 0xFFFF),
                     (get32(S, 772) << 16) | (get32(S, 768) & 0xFFFF));
        const uint32_t mn = get32(S, 924), mx = get32(S, 928);
        uint32_t low = 0, high = 0xFFFFFFFFu;
        if (mn < mx && mx < periodNs) {
            low = fractionOf(std::max<uint32_t>(mn, 3000), periodNs);
            high = fractionOf(std::min(mx, periodNs), periodNs);
        }
        mailboxWrite(49, low, high);
    }
}

uint32_t CPCIPort::fractionOf(uint32_t value, uint32_t whole)
{
    if (whole == 0)
        return 0xFFFFFFFFu;
    const double f = double(value) / whole;
    return f > 0.99 ? 0xFFFFFFFFu : static_cast<uint32_t>(f * 4294967295.0);
}

void CPCIPort::programExposure(uint32_t X, uint32_t P)
{
    // Step 9: exposure start from the second transfer start and the
    // transfer end; signed, so a short period cannot wrap around.
    int64_t c = int64_t(reg(0, 12)) - 3;
    const int64_t d = int64_t(reg(0, 11)) - int64_t(X);
    if (c >= d)
        c = d > 9 ? d : 10;
    setRegAll(8, static_cast<uint32_t>(c));
    m_sensorRegs[5] = static_cast<uint32_t>(c);
    if (mailboxOn()) {
        uint64_t x = X;
        const uint32_t t = m_rowTimeWord & 0xFFF;
        // A row time of 0 cannot align anything; the exposure goes as it is.
        if (m_modelCode != 50 && m_firmwareCode < 0x20191217 && t != 0) {
            m_syncOutDelay %= t;
            x = uint64_t(t) * ((x + t / 2) / t) + m_syncOutDelay;
            while (x > t && P > t && x > uint64_t(P) - t)
                x -= t;
        }
        if (P != 0)
            mailboxWrite(1, 0, double(x) / P > 0.99 ? 0xFFFFFFFFu : static_cast<uint32_t>(double(x) / P * 4294967295.0));
    } else if (!m_pivMode) {
        setReg(0, 64, c < int64_t(reg(0, 12)) ? static_cast<uint32_t>(int64_t(reg(0, 11)) - c) : 1);
    }
}

void CPCIPort::programTriggerInput(uint32_t mode)
{
    // Step 12.
    setRegAll(53, mode == 5 ? 0 : 3 + (mode == 0 ? 4 : 0));
}

// ------------------------------------------------------------- acquisition

void CPCIPort::setAcquisitionMode(uint32_t mode)
{
    uint32_t value = 2;
    if (mode != 4) {
        value = mailboxOn() ? 1 : 0x11;
        if (mode != 1)
            value += 0x0A;
    }
    if (mailboxOn())
        mailboxWrite(12, 0, m_pivMode ? value & ~8u : value);
    else
        setReg(0, 62, value);
}

void CPCIPort::restartAcquisition(bool armed)
{
    pulseStop();
    OS_Sleep(10);
    for (uint32_t b = 0; b < m_boardCount && b < kMaxBoards; ++b)
        setReg(b, 3, reg(b, 3) | 3u);
    OS_Sleep(10);
    if (m_boardKind != 4)
        setReg(0, 35, reg(0, 35) & ~7u);
    sendSerialWord();
    setReg(0, 37, reg(0, 37) & ~1u);
    sendSensorControlWords();
    programSettings();
    OS_Sleep(10);
    if (m_boardKind != 4) {
        OS_Sleep(20);
        setReg(0, 35, armed || m_boardKind == 3 ? 2 : 6);
    }
    m_settingsPending = 0;
}

int CPCIPort::OpenGrab(int, int, int)
{
    if (settingsWord(724) & 0x80000000u)
        m_forceRoi = 1;
    restartAcquisition(true);
    setAcquisitionMode(settingsWord(476));
    m_firstRead = 1;
    m_grabOpen = 1;
    return 1;
}

int CPCIPort::CloseGrab(int)
{
    setAcquisitionMode(4);
    pulseStop();
    m_grabOpen = 0;
    return 1;
}

int CPCIPort::StartGrab(int, int, int frames, int preTrigger, int)
{
    setSettingsWord(452, static_cast<uint32_t>(frames));
    setSettingsWord(456, static_cast<uint32_t>(preTrigger));
    m_alternation = 0;
    if (settingsWord(724) & 0x80000000u)
        m_forceRoi = 1;
    restartAcquisition(settingsWord(428) != 0);
    setAcquisitionMode(settingsWord(476));
    if (settingsWord(460) != 5)
        startTriggerMonitor();
    if (settingsWord(428) == 0 && m_boardKind == 3)
        Trigger();
    m_grabOpen = 1;
    return 1;
}

int CPCIPort::StopGrab(int* latestFrame)
{
    if (settingsWord(460) != 5)
        stopTriggerMonitor();
    if (latestFrame) {
        uint32_t index = 0;
        GetLatestFrameIndex(&index);
        *latestFrame = static_cast<int>(index);
    }
    pulseStop();
    setReg(0, 37, reg(0, 37) & ~1u);
    setAcquisitionMode(4);
    m_grabOpen = 0;
    return 1;
}

int CPCIPort::GetLatestFrameIndex(uint32_t* index)
{
    if (!index)
        return 0;
    *index = reg(0, 40);
    return 1;
}

int CPCIPort::GetTotRecFrames(uint32_t* frames)
{
    if (!frames)
        return 0;
    *frames = reg(0, 118);
    DebugPrint("XDMA::GetTotRecFrames (%d)", static_cast<int>(*frames));
    return 1;
}

uint32_t CPCIPort::dmaStatus() { return reg(0, 39); }

int CPCIPort::GetStatus(int* status)
{
    if (!status)
        return 0;
    *status = (dmaStatus() & 1) ? 0x30001 : 0x10000;
    return 1;
}

bool CPCIPort::plainRead(uint64_t slotOffset, void* out, uint32_t frameBytes, bool expand)
{
    // The frame must lie wholly inside the DMA buffer.
    if (!m_dmaHost || !out || slotOffset > m_dmaSize || frameBytes > m_dmaSize - slotOffset)
        return false;
    const uint8_t* src = m_dmaHost + slotOffset;
    if (!expand) {
        std::memcpy(out, src, frameBytes);
        return true;
    }
    auto* dst = static_cast<uint16_t*>(out);
    for (uint32_t i = 0; i < frameBytes; ++i)
        dst[i] = m_outputCurve[src[i]];
    return true;
}

bool CPCIPort::filteredRead(uint32_t index, void* out, uint32_t frameBytes, uint32_t base)
{
    const uint64_t ring = settingsWord(452);
    const uint64_t d = frameBytes / std::max<uint32_t>(m_boardCount, 1);
    if (ring == 0 || !out || !m_dmaHost || d == 0 || d > uint64_t(INT32_MAX))
        return false;
    // The whole ring the neighbours come from must lie inside the buffer.
    if (ring > m_dmaSize / d)
        return false;
    const uint64_t r = (index % ring + ring - base % ring) % ring;
    const uint8_t* frames[5];
    for (int k = 0; k < 5; ++k) {
        int64_t x = int64_t(r) + k - 2;
        x = std::max<int64_t>(0, std::min<int64_t>(x, int64_t(ring) - 1));
        const uint64_t slot = (base % ring + uint64_t(x)) % ring;
        frames[k] = m_dmaHost + d * slot;
    }
    temporalFilter5(static_cast<int32_t>(d), frames[0], frames[1], frames[2], frames[3], frames[4], out,
                    double(static_cast<int32_t>(settingsWord(720))), m_noiseFilterStrength, 8, m_outputCurve);
    return true;
}

int CPCIPort::ReadImage(uint32_t, uint32_t, uint32_t index, void* out, uint32_t frameBytes, uint32_t mode,
                        uint32_t base, uint32_t* outBytes)
{
    if (outBytes)
        *outBytes = frameBytes;
    const uint32_t ring = settingsWord(452);
    bool ok = false;
    switch (mode & 0xFF) {
    case 1: {
        const uint32_t frames = settingsWord(452), pre = settingsWord(456);
        const uint32_t shotFrames = 12;
        setSettingsWord(452, shotFrames);
        setAcquisitionMode(settingsWord(476));
        restartAcquisition(false);
        uint32_t previous = 0;
        for (uint32_t waited = 0; waited < g_timing.singleShotMs; waited += 4) {
            OS_Sleep(4);
            const uint32_t c = reg(0, 40);
            if (c < previous || c >= shotFrames - 1)
                break;
            previous = c;
        }
        if (settingsWord(720) != 0 && m_boardKind != 3 && m_boardKind != 4)
            ok = filteredRead(6, out, frameBytes, 0);
        else
            ok = plainRead(uint64_t(frameBytes) * 6, out, frameBytes, true);
        CloseGrab(0);
        setAcquisitionMode(4);
        setSettingsWord(452, frames);
        setSettingsWord(456, pre);
        break;
    }
    case 2: {
        if (m_grabOpen && m_settingsPending)
            restartAcquisition(true);
        const uint32_t c = reg(0, 40);
        uint32_t slot = 1;
        if (!m_firstRead) {
            if (ring < 3)
                slot = 0;
            else
                slot = c >= 3 ? (c - 3) % ring : (c + ring - 3) % ring;
        }
        if (settingsWord(720) != 0 && !m_firstRead && m_boardKind != 4)
            ok = filteredRead(slot, out, frameBytes, 0);
        else
            ok = plainRead(uint64_t(frameBytes) * slot, out, frameBytes, true);
        m_firstRead = 0;
        break;
    }
    default:
        if (settingsWord(720) != 0 && !(m_boardKind == 4 && (settingsWord(724) & 0x80000000u)) && m_memoryMode != 3)
            ok = filteredRead(index, out, frameBytes, base);
        else
            ok = plainRead(uint64_t(frameBytes) * index, out, frameBytes, !(mode & 0x100));
        break;
    }
    if (!ok && outBytes)
        *outBytes = 0;
    // A frame that could not be read is no success.
    return ok ? 0 : 1;
}

int CPCIPort::Trigger()
{
    if (settingsWord(460) == 5)
        return 0;
    if (m_wtdWriters != 0) {
        writeToDiskTrigger();
        return 1;
    }
    setReg(0, 37, reg(0, 37) | 1u);
    OS_Sleep(1);
    return 1;
}

// ------------------------------------------------------------- trigger monitor

void CPCIPort::startTriggerMonitor()
{
    // A monitor left from an earlier grab is ended first, so that no thread
    // is lost.
    stopTriggerMonitor();
    if (!m_monitorStop)
        return;
    if (m_boardKind != 4) {
        setReg(0, 120, 208);
        OS_Sleep(1);
        setReg(0, 119, 1);
    }
    OS_EventReset(m_monitorStop);
    m_monitor = OS_ThreadCreate(&CPCIPort::triggerMonitorThread, this, 0);
}

void CPCIPort::stopTriggerMonitor()
{
    if (!m_monitor)
        return;
    if (m_boardKind != 4) {
        setReg(0, 120, 0);
        OS_Sleep(1);
        setReg(0, 119, 0);
    }
    OS_EventSet(m_monitorStop);
    // Disabling the trigger event ends a pending driver wait, and every wait
    // has its own time-out; a monitor that overruns the 120 ms is waited for
    // to its end rather than abandoned inside a driver call.
    if (OS_ThreadWait(m_monitor, 120) != 0)
        OS_ThreadWait(m_monitor, -1);
    OS_ThreadDestroy(m_monitor);
    m_monitor = nullptr;
}

uint32_t CPCIPort::triggerMonitorThread(void* parameter)
{
    auto* self = static_cast<CPCIPort*>(parameter);
    while (OS_EventWait(self->m_monitorStop, static_cast<int32_t>(g_timing.monitorPollMs)) != 0) {
        if (self->pollTrigger())
            break;
    }
    return 0;
}

bool CPCIPort::pollTrigger()
{
    uint8_t record[kWaitEventBytes] = {};
    put32(record, 0, 100000);
    put32(record, 4, 7);
    uint32_t got = 0;
    if (!boardDeviceApi().control(m_device[0], BoardIoctl::WaitEvent, record, sizeof record, record, sizeof record,
                                  &got)
        || got < sizeof record || get32(record, 8) != 0)
        return false;
    if (m_announcementCallback)
        m_announcementCallback(m_announcementContext, "POSTTRIG");
    return true;
}

// ------------------------------------------------------------- reset and registers

int CPCIPort::Reset()
{
    const uint32_t a = m_modelCode == 46 ? 0x128A0464u : 0x52800404u;
    const uint32_t b = m_modelCode == 46 ? 0x128A0468u : 0x52800408u;
    setRegAll(1, 1);
    OS_Sleep(10);
    setReg(0, 1, 0x801Au | (m_sensorRegs[18] << 16) | (m_sensorRegs[19] << 20));
    sendDacTable();
    OS_Sleep(10);
    for (int i = 0; i < 10; ++i) {
        setRegAll(3, a);
        OS_Sleep(10);
        setRegAll(3, b);
        OS_Sleep(10);
    }
    OS_Sleep(10);
    if (m_boardKind != 4) {
        const uint32_t saved = reg(0, 37);
        setReg(0, 37, 0);
        OS_Sleep(10);
        setReg(0, 37, saved);
    }
    if (mailboxOn())
        mailboxWrite(6, 0, 0);
    else
        setReg(0, 1, reg(0, 1) & ~(1u << 25));
    m_bit25Mirror = 0;
    sendSerialWord();
    setReg(0, 37, reg(0, 37) & ~1u);
    sendSyncOutDelay(m_syncOutDelay);
    sendSensorControlWords();
    if (m_modelCode != 58)
        mailboxWrite(2, 0, 0);
    return 1;
}

int CPCIPort::WriteRegister(uint32_t n, uint32_t value)
{
    if (!m_window[0])
        return 0;
    if (n <= 127 || (n >= 136 && n <= 199)) {
        setRegAll(n, value);
        if (n == 1 && mailboxOn()) {
            mailboxWrite(6, 0, (value >> 25) & 1);
            m_bit25Mirror = static_cast<uint8_t>((value >> 25) & 1);
        }
        return 1;
    }
    if (n == 200) {
        m_sensorRegs[11] = value;
        sendGain();
        return 1;
    }
    static const uint32_t kNumbers[] = { 928, 932, 936, 960, 964, 968, 976, 980, 984 };
    static const uint32_t kWords[] = { 50, 51, 52, 54, 55, 56, 59, 57, 58 };
    for (size_t i = 0; i < sizeof kNumbers / sizeof kNumbers[0]; ++i) {
        if (kNumbers[i] == n) {
            setRegAll(kWords[i], value);
            return 1;
        }
    }
    if (n == 1172) {
        m_noiseFilterStrength = static_cast<int32_t>(value & 0x3FF);
        return 1;
    }
    if (mailboxOn() && m_firmwareCode >= 0x20191217)
        return mailboxWrite(38, n, value) ? 1 : 0;
    return 0;
}

int CPCIPort::ReadRegister(uint32_t n, uint32_t* value)
{
    if (!value)
        return 0;
    if (n < 200 && m_window[0]) {
        *value = reg(0, n);
        return 1;
    }
    if (mailboxOn() && m_firmwareCode >= 0x20191217)
        return mailboxRead(38, n, value) ? 1 : 0;
    *value = 0;
    return 0;
}

// ------------------------------------------------------------- parameters and information

void CPCIPort::applyAtOnce()
{
    if ((settingsWord(724) & 0x80000000u) && !m_twoBoards)
        programSettings();
}

int CPCIPort::ReadInfo(int item, void* first, void* second)
{
    auto put = [&](uint64_t v) {
        if (first)
            put32(first, 0, static_cast<uint32_t>(v));
        if (second)
            put32(second, 0, static_cast<uint32_t>(v >> 32));
    };
    switch (item) {
    case 1: put(m_dmaSize); return 1;
    case 5: put(m_baseClockHz); return 1;
    case 22: put(m_flash ? m_flash->sizeMB() : 0); return 1;
    case 26: {
        const uint32_t n = m_firmwareCode >= 0x20151114 ? userAreaSize() : 0;
        put(n);
        return n != 0 ? 1 : 0;
    }
    case 205: put(m_mmSettWord); return 1;
    case 208: put(reinterpret_cast<uint64_t>(m_dmaHost)); return 1;
    case 231: put(m_layout.recordingCapacity * (m_subKind == 9 ? 2 : 1)); return 1;
    default: return 0;
    }
}

int CPCIPort::GetPortParameter(int id, int* value)
{
    if (!value)
        return 0;
    uint32_t v = 0;
    switch (id) {
    case 46:
    case 47:
        if (mailboxOn())
            mailboxRead(11, 0, &v);
        *value = static_cast<int>(id == 47 ? v / 2 : v);
        return 0;
    case 84: {
        const uint32_t period = settingsWord(824);
        uint64_t r = 0;
        if (mailboxOn() && mailboxRead(1, 0, &v)) {
            r = uint64_t(v) * period / 0xFFFFFFFFu;
            if (r > period)
                r = period - 3000;
        }
        *value = static_cast<int>(r);
        return 0;
    }
    case 111:
        if (mailboxOn() && m_firmwareCode >= 0x20201206)
            mailboxRead(50, 0, &v);
        *value = static_cast<int>(v);
        return 0;
    case 136: *value = static_cast<int>(m_lensFocus); return 1;
    case 137: *value = static_cast<int>(m_lensIris); return 1;
    case 142: {
        int zoom = 0;
        if (lensOn() && !m_lens->zoomBlind() && m_lens->GetPosition(LensZoom, &zoom))
            m_lensZoom = static_cast<uint32_t>(zoom);
        *value = static_cast<int>(m_lensZoom);
        return 1;
    }
    case 2017: {
        const uint32_t s = dmaStatus();
        *value = (s & 1) && (s & 6) ? 3005 : 0;
        return 1;
    }
    case 155: *value = static_cast<int>(framesCapacity()); return 1;
    case 2052: *value = static_cast<int>(m_rowTimeWord & 0xFFF); return 1;
    case 2054: {
        int state = 0;
        if (m_lens)
            m_lens->GetPosition(LensState, &state);
        *value = state;
        return 1;
    }
    case 2056: {
        int iris = 0;
        if (lensOn())
            m_lens->GetPosition(LensIris, &iris);
        *value = iris;
        return 0;
    }
    case 2061: *value = static_cast<int>(m_framesWritten.load()); return 1;
    default: return 0;
    }
}

int CPCIPort::SetPortParameter(int id, int value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    auto set16 = [&](uint32_t offset, uint16_t x) { std::memcpy(m_settingsCache + offset, &x, 2); };
    switch (id) {
    case 1:
        setSettingsWord(4, v);
        programExposure(v, settingsWord(388));
        break;
    case 5: setSettingsWord(428, v); break;
    case 10:
        setSettingsWord(12, v);
        programTriggerInput(settingsWord(460));
        break;
    case 13:
        setSettingsWord(476, v);
        setAcquisitionMode(v);
        break;
    case 23:
        setSettingsWord(388, v);
        if (m_grabOpen)
            m_settingsPending = 1;
        else
            programSettings();
        break;
    case 56: setSettingsWord(448, v); applyAtOnce(); break;
    case 57: setSettingsWord(720, v); applyAtOnce(); break;
    case 58: setSettingsWord(716, v); applyAtOnce(); break;
    case 59: case 60: case 61: case 62:
        setSettingsWord(556 + 4 * uint32_t(id - 59), v);
        applyAtOnce();
        break;
    case 98: setSettingsWord(816, v); applyAtOnce(); break;
    case 102: setSettingsWord(888, v); applyAtOnce(); break;
    case 112: setSettingsWord(836, v); applyAtOnce(); break;
    case 113: setSettingsWord(940, v); applyAtOnce(); break;
    case 120:
    case 121: {
        const uint32_t base = id == 120 ? 976 : 982;
        set16(base, v & 0x3FF);
        set16(base + 2, (v >> 10) & 0x3FF);
        set16(base + 4, (v >> 20) & 0x3FF);
        applyAtOnce();
        break;
    }
    case 128: sendSyncOutDelay(v & 0xFF); break;
    case 137: lensMove(LensFocusRelative, v); break;
    case 138: m_lensIris = v; lensMove(LensIris, v); break;
    case 142: m_lensZoom = v; lensMove(LensZoom, v); break;
    case 505: m_frameRateFactor = v; break;
    case 506: m_pivMode = v != 0; break;
    case 507:
        m_rowTimeWord = (m_rowTimeWord & ~0xFFFu) + v;
        if (mailboxOn())
            mailboxWrite(20, 0, m_rowTimeWord);
        break;
    case 508: m_lensFocus = v; lensMove(LensFocus, v); break;
    case 509:
        if (mailboxOn()) {
            mailboxWrite(39, 0, v);
            m_mailbox39 = v;
            if (settingsWord(724) & 0x80000000u)
                programSettings();
        }
        break;
    case 512:
        if (m_wtdWriters != 0)
            m_wtdTotal = v;
        break;
    case 513: m_twoBoards = value; break;
    case 514: m_eventMarker = value != 0; break;
    case 515: m_secondAcquisition = value; break;
    default:
        if (id >= 32 && id <= 40) {
            setSettingsWord(436 + 4 * uint32_t(id - 32), v);
            applyAtOnce();
        }
        break;
    }
    return 0;
}

int CPCIPort::GetTime(int* a, int* b, int*, int*, int* c)
{
    if (!a || !b || !c)
        return 0;
    const uint32_t type = settingsWord(472);
    const uint32_t word1 = reg(0, 1);
    if (*c == 1) {
        if (type >= 5 && type <= 7) {
            *a = static_cast<int>(reg(0, 21) / 100);
            *b = static_cast<int>(reg(0, 20));
            *c = static_cast<int>(type == 5 ? (word1 >> 4) & 1 : (word1 >> 5) & 1);
        } else {
            *a = *b = *c = 0;
        }
        return 1;
    }
    if (*c == 2) {
        *a = *b = 0;
        *c = type == 5 ? static_cast<int>((word1 >> 4) & 1) : type == 6 ? static_cast<int>((word1 >> 5) & 1) : 0;
        return 1;
    }
    return 0;
}

int CPCIPort::SendTiming(const void* timing)
{
    if (!timing)
        return 0;
    const uint32_t flags = get32(timing, 0);
    if (flags & 1) {
        m_pivMode = 1;
        setReg(0, 64, get32(timing, 8));
        setReg(0, 63, get32(timing, 24));
    } else {
        m_pivMode = 0;
        setReg(0, 63, 0);
        setReg(0, 64, 1);
    }
    setReg(0, 66, flags & 2 ? get32(timing, 12) : 0);
    setReg(0, 65, flags & 2 ? get32(timing, 28) : 0);
    return 1;
}

int CPCIPort::Debug(int code, uint32_t length, void* data)
{
    // Only the lens answers debug codes; its exchanges take 512 bytes.
    if (code != 3072 || !lensOn() || !data || length < 512)
        return 0;
    auto* bytes = static_cast<uint8_t*>(data);
    if (bytes[0] == 5)
        return m_lens->ReadStatus(data, 512) > 0 ? 1 : 0;
    if (bytes[0] == 6)
        return m_lens->SendCommand(static_cast<char*>(data), 512) > 0 ? 1 : 0;
    return 0;
}

int CPCIPort::ReadADCMemory(void* buffer, uint32_t length)
{
    if (m_modelCode != 50 || !mailboxOn() || !buffer || length < 32)
        return 0;
    auto* values = static_cast<uint16_t*>(buffer);
    for (uint32_t i = 0; i < 16; ++i) {
        uint32_t v = 0;
        mailboxRead(8, i, &v);
        values[i] = static_cast<uint16_t>(v);
    }
    return 1;
}

int CPCIPort::WriteADCMemory(const void* buffer, uint32_t length)
{
    if (m_modelCode != 50 || !mailboxOn() || !buffer || length < 32)
        return 0;
    const auto* values = static_cast<const uint16_t*>(buffer);
    for (uint32_t i = 0; i < 16; ++i)
        mailboxWrite(8, i, values[i]);
    return 1;
}

void CPCIPort::sendDacTable()
{
    if (mailboxOn()) {
        const uint32_t n = m_modelCode == 54 || m_modelCode == 57 ? 24 : 17;
        bool any = false;
        for (uint32_t i = 0; i < n; ++i)
            any = any || m_dacTable[i] != 0;
        if (any)
            for (uint32_t i = 0; i < n; ++i)
                mailboxWrite(5, i, m_dacTable[i]);
        return;
    }
    if (!m_window[0])
        return;
    for (uint32_t i = 0; i <= 16; ++i) {
        uint32_t fs = i < 16 ? 3300 : 5000;
        if (i < 16 && m_mmSettValue != 0 && m_dacFullScale != 0)
            fs = m_dacFullScale;
        const uint32_t code = static_cast<uint32_t>(uint64_t(std::min(m_dacTable[i], fs)) * 4095 / fs);
        setReg(0, 16 + i, code);
        OS_WaitMicroseconds(100);
        uint32_t waited = 0;
        while (reg(0, 34) != 0) {
            if (waited >= 500000)
                return; // the converter stays busy: the rest of the table waits
            OS_WaitMicroseconds(100);
            waited += 100;
        }
        OS_WaitMicroseconds(10);
    }
}

int CPCIPort::WriteDACs(const void* values, uint32_t count)
{
    if (!values)
        return 0;
    const uint32_t n = std::min<uint32_t>(count, 32);
    std::memcpy(m_dacTable, values, n * sizeof(uint32_t));
    m_dacFullScale = m_dacTable[19];
    sendDacTable();
    if (m_modelCode == 54 || m_modelCode == 57)
        m_serialWord = (m_dacTable[25] << 16) | (m_dacTable[24] & 0xFFFF);
    else
        m_serialWord = (m_dacTable[18] << 16) | (m_dacTable[17] & 0xFFFF);
    sendSerialWord();
    return 1;
}

int CPCIPort::ReadWriteSensorRegs(int write, void* buffer, uint32_t length)
{
    if (!buffer)
        return 0;
    const uint32_t n = std::min<uint32_t>(length, sizeof m_sensorRegs);
    if (write) {
        std::memcpy(m_sensorRegs, buffer, n);
        if (mailboxOn())
            mailboxWrite(15, 0, 0);
        sendSensorControlWords();
        if (mailboxOn())
            mailboxWrite(2, 0, 0);
    } else {
        std::memcpy(buffer, m_sensorRegs, n);
    }
    return 1;
}
