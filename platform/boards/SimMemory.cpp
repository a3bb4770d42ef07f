// The memory manager and the DMA memory a board records into.

#include "SimDriver.h"

namespace simdriver {

// The address comes from the kernel and `wanted` has no effect, so callers must read it back from
// the returned Mapping. An empty Mapping means failure or zero bytes.
Mapping mapAt(uint64_t wanted, size_t bytes, bool reserveLazily)
{
    if (bytes == 0)
        return {};
    (void)wanted;
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | (reserveLazily ? MAP_NORESERVE : 0), -1, 0);
    if (p == MAP_FAILED)
        return {};
    return { p, bytes };
}

void unmap(Mapping& m)
{
    if (m.address)
        munmap(m.address, m.bytes);
    // Clearing the mapping makes a second call harmless, as when a Release control is followed by
    // closing the board.
    m = {};
}

// Refusals of an allocation travel in the record's status while the call itself returns true;
// false means a short record or an unknown code.
bool SimDriver::memoryManager(uint32_t code, uint8_t* record, uint32_t size)
{
    if (code == BoardIoctl::KmmsQuery)
        return size >= 8;
    if (size < kKmmsRecordBytes)
        return false;
    KmmsRecord r;
    std::memcpy(&r, record, sizeof r);
    if (code == BoardIoctl::KmmsAllocate) {
        Board* owner = boardOfAddress(r.boardAddress);
        r.status = 0;
        if (!owner || owner->faults.allocate || r.sizeMiB == 0 || r.sizeMiB > kMaxDmaMiB) {
            r.status = 3;
        } else if (owner->faults.busy > 0) {
            // Each refusal uses up one count: with busy at 2, two requests get status 10 and the
            // third goes on to the next check.
            --owner->faults.busy;
            r.status = 10;
        } else if (heldFor(r.processAddress)) {
            r.status = 10;
        } else {
            Allocation a;
            a.memory = mapAt(r.processAddress, size_t(r.sizeMiB) << 20);
            a.boardAddress = r.boardAddress;
            // The requested address is kept because the map is keyed by the address actually
            // obtained, and heldFor must recognise a repeated request.
            a.wanted = r.processAddress;
            if (!a.memory.address) {
                r.status = 3;
            } else {
                // For example, 4 MiB is reported as 4096 KiB.
                r.sizeKiB = r.sizeMiB * 1024;
                r.processAddress = reinterpret_cast<uint64_t>(a.memory.address);
                m_allocations[r.processAddress] = a;
            }
        }
        std::memcpy(record, &r, sizeof r);
        return true;
    }
    if (code == BoardIoctl::KmmsFree) {
        if (r.processAddress == 0 && r.boardAddress == 0) {
            freeStandingLocked();
            return true;
        }
        auto it = m_allocations.find(r.processAddress);
        // A bound allocation is left in place until releaseLocked; this and an unknown address
        // still report success.
        if (it != m_allocations.end() && it->second.board < 0) {
            unmap(it->second.memory);
            m_allocations.erase(it);
        }
        return true;
    }
    return false;
}

bool SimDriver::heldFor(uint64_t wanted) const
{
    for (const auto& a : m_allocations)
        if (a.second.wanted == wanted)
            return true;
    return false;
}

// Frees the allocations no board holds; a board's own memory goes with
// its release, so one port's close never takes another port's memory.
void SimDriver::freeStandingLocked()
{
    for (auto it = m_allocations.begin(); it != m_allocations.end();) {
        if (it->second.board < 0) {
            unmap(it->second.memory);
            it = m_allocations.erase(it);
        } else {
            ++it;
        }
    }
}

Board* SimDriver::boardOfAddress(uint64_t address)
{
    for (auto& b : m_boards)
        if (boardAddressOf(b->index) == address)
            return b.get();
    return nullptr;
}

// The caller holds m_mutex, so the firmware thread cannot be writing a frame while its memory is
// unmapped.
void SimDriver::releaseLocked(Board& b)
{
    b.running = false;
    unmap(b.dma);
    unmap(b.flash);
    auto it = m_allocations.find(b.boundAllocation);
    if (b.boundAllocation && it != m_allocations.end()) {
        unmap(it->second.memory);
        m_allocations.erase(it);
    }
    b.boundAllocation = 0;
}

// The memory the board records into: its own mapping or the bound
// allocation.
Mapping SimDriver::dmaOf(Board& b)
{
    if (b.dma.address)
        return b.dma;
    auto it = m_allocations.find(b.boundAllocation);
    // With no memory the empty Mapping gives recordLocked a ring of 0, so it records nothing.
    return b.boundAllocation && it != m_allocations.end() ? it->second.memory : Mapping {};
}

} // namespace simdriver
