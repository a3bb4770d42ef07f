/*
 * Holds the shared groundwork of the board port: process-wide link state, lookup tables for board
 * identity and memory layout, and the guarded accessors for registers, mailbox and lens. The link
 * state is set up by linkInit and read by all ports, whereas windows, mailbox and lens belong to
 * one port. The accessors check that their target exists, so calling them on a port without a
 * mailbox or lens does nothing or returns false.
 */
#include "CPCIPort.h"
#include "CPCIPortPrivate.h"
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

using namespace pciport;

namespace {

PortLinkState g_link;
// One instance for the whole process: a change made through timing() affects all ports.
PCIPortTiming g_timing;

// The memory-manager driver's device.
const char kMemoryManagerPath[] = "/dev/fenwarp_kmms";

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
        // The first 46 entries map to themselves and the 210 tail values fill the rest: index 46
        // gives 47 and index 255 gives 1023.
        for (uint32_t i = 46; i < 256; ++i)
            values[i] = kExpansionTail[i - 46];
    }
};
const ExpansionTable g_expansion;

} // namespace

// The identification of a board with the mailbox, by board id.
uint32_t pciport::mailboxModelFor(uint32_t boardId)
{
    // Ids 25 and 8217 share model 49, so a model cannot be turned back into an id. 0 stands for a
    // board that is not listed.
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

// Any index other than 6 and 7 gets the 8 GiB layout, including the 5 used by the constructor. In
// each layout streamEnd equals streamBase plus memorySize less 128 MiB: for index 6, 8 GiB + 16
// GiB - 128 MiB = 0x5F8000000. Change these together.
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
    // Index 6 keeps 1 GiB back and so stops at 15 GiB; index 7 has only 2 GiB in total and keeps
    // back 256 MiB, leaving 1792 MiB.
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
    // The lens goes before the mailbox because a CTBLens holds a pointer to a mailbox it does not
    // own.
    delete m_lens;
    delete m_flash;
    delete m_mailbox;
    releaseCalibration();
}

const uint16_t* CPCIPort::defaultExpansionTable() { return g_expansion.values; }

PCIPortTiming& CPCIPort::timing() { return g_timing; }

int CPCIPort::linkInit(const void* config)
{
    // Read without a lock by every port: set before the first open, cleared
    // after the last close.
    g_link.dmaSizeMiB = config ? static_cast<const PortLinkConfig*>(config)->dmaSizeMiB : 0;
    // A repeated call updates the DMA size but keeps a device that is already open.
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
        // Marking the handle invalid makes a second call harmless and lets a later linkInit open
        // the device again.
        g_link.memoryManager = OS_INVALID_FILE;
    }
    g_link.dmaSizeMiB = 0;
    return 0;
}

const PortLinkState& CPCIPort::linkState() { return g_link; }

// ------------------------------------------------------------- small helpers

uint32_t CPCIPort::settingsWord(uint32_t offset) const { return get32(m_settingsCache, offset); }
void CPCIPort::setSettingsWord(uint32_t offset, uint32_t value) { put32(m_settingsCache, offset, value); }

// The index counts 32-bit words and is not range-checked. An unbound board reads as 0, which looks
// the same as a register holding 0.
uint32_t CPCIPort::reg(uint32_t board, uint32_t index) const
{
    return board < kMaxBoards && m_window[board] ? m_window[board][index] : 0;
}

void CPCIPort::setReg(uint32_t board, uint32_t index, uint32_t value)
{
    if (board < kMaxBoards && m_window[board]) {
        m_window[board][index] = value;
        // Reported after the store, so the device layer is told of a value that has already been
        // written.
        boardDeviceApi().registerWritten(m_window[board], index, value);
    }
}

void CPCIPort::setRegAll(uint32_t index, uint32_t value)
{
    for (uint32_t b = 0; b < m_boardCount && b < kMaxBoards; ++b)
        setReg(b, index, value);
}

// Raises bit 0 of register 35 on the first board for at least a millisecond. The register is read
// again before the bit is cleared, so the other bits keep their current state.
void CPCIPort::pulseStop()
{
    setReg(0, 35, reg(0, 35) | 1);
    OS_Sleep(1);
    setReg(0, 35, reg(0, 35) & ~1u);
}

bool CPCIPort::mailboxOn() const { return m_mailbox && m_mailbox->isEnabled(); }

bool CPCIPort::lensOn() const { return m_lens && m_lens->enabled(); }

// The cast carries signed steps through an unsigned value: 0xFFFFFFFF arrives as -1. The result of
// the move is dropped.
void CPCIPort::lensMove(int axis, uint32_t value)
{
    if (lensOn())
        m_lens->Move(axis, static_cast<int>(value));
}

// Needs only an existing mailbox; unlike mailboxOn, it does not ask whether it is enabled.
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

// Static with an untyped context so that it can serve as a plain callback; the context must be a
// CPCIPort. A write sends the record {0, 1, 0} and a read {1, 0, 0}, always to the first board's
// device, and the outcome is not reported.
void CPCIPort::flashAccess(void* context, int write)
{
    auto* self = static_cast<CPCIPort*>(context);
    uint32_t record[3] = { write ? 0u : 1u, write ? 1u : 0u, 0 };
    uint32_t got = 0;
    boardDeviceApi().control(self->m_device[0], BoardIoctl::FlashAccess, record, sizeof record, record,
                             sizeof record, &got);
}
