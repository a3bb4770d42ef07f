// Port open and close: devices, DMA memory, windows, flash and lens objects.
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
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

using namespace pciport;

// ------------------------------------------------------------- open and close

bool CPCIPort::allocateDmaMemory(uint32_t deviceIndex)
{
    BoardDeviceApi& api = boardDeviceApi();
    // Device 0 wishes for the address at 1 TiB, device 1 for 2 TiB and so on, so the buffers of
    // several boards ask for separate ranges.
    const uint64_t wanted = (uint64_t(deviceIndex) + 1) << 40;
    uint32_t got = 0;
    // Codes 46 and 47 get their memory from the board's driver in one call; the others take a
    // board address from it and leave the mapping to the memory manager. m_dmaHost is set on
    // success alone, which Open relies on to tell whether there is anything to release.
    if (m_modelCode == 46 || m_modelCode == 47) {
        uint8_t record[kGetMemoryOwnBytes] = {};
        put32(record, 0, CPCIPort::linkState().dmaSizeMiB);
        put64(record, 16, wanted);
        if (!api.control(m_device[0], BoardIoctl::GetMemory, record, sizeof record, record, sizeof record, &got)
            || got < sizeof record || get32(record, 24) != 0)
            return false;
        const uint32_t kib = get32(record, 4);
        // The driver may give less than asked, never more than was asked.
        if (kib == 0 || kib > CPCIPort::linkState().dmaSizeMiB * 1024u)
            return false;
        // The wanted address is a wish: the driver maps the memory where the
        // process has room and says where.
        const uint64_t at = get64(record, 16);
        if (at == 0)
            return false;
        m_dmaHost = reinterpret_cast<uint8_t*>(at);
        m_dmaSize = uint64_t(kib) * 1024;
        return true;
    }
    uint8_t memory[kGetMemoryBytes] = {};
    if (!api.control(m_device[0], BoardIoctl::GetMemory, memory, sizeof memory, memory, sizeof memory, &got)
        || got < sizeof memory || get32(memory, 40) != 0)
        return false;
    const OsFileHandle mm = CPCIPort::linkState().memoryManager;
    if (mm == OS_INVALID_FILE)
        return false;
    uint8_t query[8] = {};
    api.control(mm, BoardIoctl::KmmsQuery, query, sizeof query, query, sizeof query, &got);
    KmmsRecord r {};
    r.boardAddress = get64(memory, 8);
    r.sizeMiB = CPCIPort::linkState().dmaSizeMiB;
    r.processAddress = wanted;
    // The call writes its answer over r, so the request is kept for the second attempt.
    KmmsRecord asked = r;
    bool ok = api.control(mm, BoardIoctl::KmmsAllocate, &r, sizeof r, &r, sizeof r, &got) && got == sizeof r;
    if (ok && r.status == 10) {
        // An earlier allocation still holds the memory: give it back, let
        // the manager settle, and ask once more.
        api.control(mm, BoardIoctl::KmmsFree, &r, sizeof r, &r, sizeof r, &got);
        OS_Sleep(CPCIPort::timing().busyRetryMs);
        r = asked;
        ok = api.control(mm, BoardIoctl::KmmsAllocate, &r, sizeof r, &r, sizeof r, &got) && got == sizeof r;
    }
    if (!ok || r.status != 0)
        return false;
    // The allocation must be what was asked for; where it lies is the
    // manager's choice (the wanted range may be held by another mapping).
    if (r.processAddress == 0 || r.sizeKiB == 0 || r.sizeKiB > uint64_t(CPCIPort::linkState().dmaSizeMiB) * 1024) {
        api.control(mm, BoardIoctl::KmmsFree, &r, sizeof r, &r, sizeof r, &got);
        return false;
    }
    // The board's driver must learn of the allocation before the buffer counts as usable; if it
    // refuses, the memory goes back to the manager.
    if (!api.control(m_device[0], BoardIoctl::SetDmaMemory, &r, sizeof r, nullptr, 0, &got)) {
        api.control(mm, BoardIoctl::KmmsFree, &r, sizeof r, &r, sizeof r, &got);
        return false;
    }
    m_allocation = r;
    m_dmaHost = reinterpret_cast<uint8_t*>(r.processAddress);
    m_dmaSize = uint64_t(r.sizeKiB) * 1024;
    return true;
}

// The flash of mailbox boards: reads through the board's copy into memory
// the host reaches (the DMA buffer, or board memory through the nodes), writes
// through the mailbox.
CCamFlash* CPCIPort::createMailboxFlash()
{
    // Needs m_window, m_mailbox and, on boards other than XDMA, m_dmaHost in place, since the
    // object is attached to them. If it cannot be made, m_flash becomes null and flashRead and
    // flashWrite return false.
    auto* flash = new (std::nothrow) CTBFlash;
    if (!flash)
        return nullptr;
    volatile void* windows[kMaxBoards] = { m_window[0], m_window[1] };
    CamFlashAttach args;
    args.windows = windows;
    args.memory = m_boardKind == 4 ? nullptr : m_dmaHost;
    // The size is passed in 32 bits, so a larger buffer is announced as UINT32_MAX rather than cut
    // to its low half.
    args.dmaSize = m_boardKind == 4 ? 0 : static_cast<uint32_t>(std::min<uint64_t>(m_dmaSize, UINT32_MAX));
    args.handles = m_device;
    args.mailbox = m_mailbox;
    args.boardCount = m_boardCount;
    flash->Attach(args);
    return flash;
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
    // Link codes 4 to 8 give kinds 0 to 4, and any other code gives 4. The subtraction is
    // unsigned, so code 3 wraps to a huge number and lands on 4 too, as does code 9.
    m_boardKind = d.linkCode - 4u <= 4u ? d.linkCode - 4u : 4u;
    // Code 9 gives 6, the lowest index for which attachMailbox loads a board memory layout.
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
    if (m_boardKind == 4)
        return openXdma(info);
    // The wide path of an own-driver board, within its 191 units.
    char path[kOwnPathUnits + 1] = {};
    const auto* wide = reinterpret_cast<const uint8_t*>(info->devicePath);
    // The path comes as 16-bit units, read with memcpy so that they need not be aligned. A unit
    // above 0x7F has no plain char to go to and fails the open. The array has one place more than
    // the loop can fill, so the path stays terminated.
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
        // allocateDmaMemory may have succeeded and the window alone be zero, so the driver's
        // memory is released before the device is closed.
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

    attachMailbox();

    // Close leaves the flash and lens objects in place, so those of an earlier open are replaced
    // here.
    delete m_flash;
    m_flash = nullptr;
    delete m_lens;
    m_lens = nullptr;
    if (m_modelCode == 46 || m_modelCode == 47) {
        m_flash = createWindowFlash(deviceIndex, m_window[0], m_secondWindow);
        // With a lower code no lens object is made and m_lens stays null.
        if (m_firmwareCode2 >= 0x20170112) {
            auto* lens = new (std::nothrow) CPCILens;
            if (lens)
                lens->init(m_window[0]);
            m_lens = lens;
        }
    } else {
        createMailboxFlashAndLens();
    }
    finishOpen();
    return true;
}

void CPCIPort::createMailboxFlashAndLens()
{
    // With this option bit the flash addresses move up by 0x8000000. The base must be set before
    // finishOpen, which reads the stored settings through it.
    if (m_descriptorOptions & 0x400000)
        m_flashBase = 0x8000000;
    m_flash = createMailboxFlash();
    auto* lens = new (std::nothrow) CTBLens;
    if (lens)
        lens->init(m_mailbox);
    m_lens = lens;
}

// The steps of an open that every board kind shares once its windows,
// memory, mailbox and flash are in place.
void CPCIPort::finishOpen()
{
    loadTimingDefaults(m_modelCode);
    if (!isMailboxModel(m_modelCode))
        readColourTable();
    // Needs the flash object, so both ways of opening create it before they come here.
    readExtraSettings();
    if (mailboxOn()) {
        mailboxWrite(39, 0, 0);
        if (m_modelCode == 50 && m_firmwareCode < 0x20200310)
            loadAdcTableFromVendorRecord();
    }
    m_mailbox39 = 0;
    m_portSemaphore = OS_SemCreate(1, nullptr);
    // Without this event startTriggerMonitor starts no thread.
    m_monitorStop = OS_EventCreate(1, 0, nullptr);
    m_monitor = nullptr;
    std::memset(m_firmwareInfo, 0, sizeof m_firmwareInfo);
    if (m_boardKind != 4)
        setReg(0, 41, 0);
    // Leaves the board in the same mode as CloseGrab does, until a grab is opened.
    setAcquisitionMode(4);
    std::memcpy(m_outputCurve, defaultExpansionTable(), sizeof m_outputCurve);
    if (m_boardKind == 4 && CPCIPort::linkState().dmaSizeMiB > 64)
        setLinkBandwidth();
    std::memset(m_gainWords, 0, sizeof m_gainWords);
}

bool CPCIPort::openXdma(const PortInfo* info)
{
    const uint64_t window = (uint64_t(info->registerWindowHigh) << 32) | info->registerWindowLow;
    const uint64_t second = (uint64_t(info->secondWindowHigh) << 32) | info->secondWindowLow;
    const uint32_t mib = CPCIPort::linkState().dmaSizeMiB;
    // A second window is demanded when the port runs more than one board. A DMA size of 0 is no
    // error: the host buffer is left out, and the size then comes from the board layout.
    bool ok = window != 0 && openXdmaNodes(info) && (m_boardCount == 1 || second != 0);
    if (ok && mib != 0) {
        // Page-aligned host memory wherever the process has room for it.
        m_dmaSize = uint64_t(mib) * 1048576u;
        void* host = nullptr;
        ok = posix_memalign(&host, 4096, m_dmaSize) == 0;
        m_dmaHost = static_cast<uint8_t*>(host);
    }
    if (ok) {
        void* scratch = nullptr;
        // The 80 MiB scratch block is taken with or without a host buffer, and the open fails if
        // it cannot be had.
        ok = posix_memalign(&scratch, 4096, 80u << 20) == 0;
        m_scratch = static_cast<uint8_t*>(scratch);
    }
    if (!ok) {
        closeXdmaNodes();
        m_errorCode = 1001;
        return false;
    }
    if (mib != 0)
        initHostDdr();
    m_window[0] = reinterpret_cast<volatile uint32_t*>(window);
    m_window[1] = m_boardCount > 1 ? reinterpret_cast<volatile uint32_t*>(second) : nullptr;
    setBlockWord(0, 0x4000, 18, info->byte998);

    attachMailbox();
    // This has to follow attachMailbox, which fills m_layout.
    if (mib == 0) {
        m_dmaSize = m_layout.bufferSize;
        m_memoryMode = 3;
        m_streamingType = StreamNone;
    }
    delete m_flash;
    m_flash = nullptr;
    delete m_lens;
    m_lens = nullptr;
    createMailboxFlashAndLens();
    finishOpen();
    return true;
}

// The order matters. The config block is written while the devices, the mailbox and the DMA buffer
// are still there, because a mailbox board's flash is reached through them. The monitor thread
// uses the first device, so it is ended before that handle is closed.
void CPCIPort::Close()
{
    BoardDeviceApi& api = boardDeviceApi();
    // The writers read the DMA buffer that is released below.
    if (m_wtdWriters != 0)
        stopWriters(true);
    if (m_window[0] && m_boardKind != 4)
        pulseStop();
    int focus = 0;
    // A position that cannot be read leaves m_lensFocus as it was, and that value is stored.
    if (lensOn() && m_lens->GetPosition(LensFocus, &focus))
        m_lensFocus = static_cast<uint32_t>(focus);
    writeConfigBlock();
    stopTriggerMonitor();
    if (m_boardKind == 4) {
        stopEventMarker();
        xdmaStopRecording();
        closeXdmaNodes();
    } else if (m_device[0] != OS_INVALID_FILE) {
        uint32_t got = 0;
        // Mirrors allocateDmaMemory: codes 46 and 47 take no memory from the manager, so nothing
        // is given back for them.
        if (m_modelCode != 46 && m_modelCode != 47 && CPCIPort::linkState().memoryManager != OS_INVALID_FILE) {
            KmmsRecord zero {};
            api.control(CPCIPort::linkState().memoryManager, BoardIoctl::KmmsFree, &zero, sizeof zero, &zero, sizeof zero, &got);
        }
        api.control(m_device[0], BoardIoctl::Release, nullptr, 0, nullptr, 0, &got);
    }
    m_dmaHost = nullptr;
    m_dmaSize = 0;
    // Every board kind takes calibration buffers (ReadBkgAndPSCBuffers);
    // they belong to the open port whatever the board.
    releaseCalibration();
    // Handles are marked invalid once closed, so a second Close passes them over.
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

// The register mailbox of the board's first window, found again at every
// open, and the board memory layout a mailbox board announces.
void CPCIPort::attachMailbox()
{
    // The mailbox is bound to the address in m_window[0], which can differ from open to open, so
    // the window has to be set before this call.
    delete m_mailbox;
    m_mailbox = new (std::nothrow) CRegMailbox(m_window[0]);
    if (m_mailbox)
        m_mailbox->Detect();
    if (m_layoutIndex > 5)
        m_layout = boardMemoryLayoutFor(m_layoutIndex);
}
