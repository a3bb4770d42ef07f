#include "CPCIPort.h"

namespace {

PortLinkState g_link;

// The memory-manager driver's device node.
const char kMemoryManagerPath[] = "/dev/fenwarp_kmms";

} // namespace

CPCIPort::CPCIPort() = default;
CPCIPort::~CPCIPort() = default;

int CPCIPort::linkInit(const void* config)
{
    // Read without a lock by every port: set before the first open, cleared
    // after the last close.
    g_link.dmaSizeMiB = config ? static_cast<const PortLinkConfig*>(config)->dmaSizeMiB : 0;
    if (g_link.memoryManager == OS_INVALID_FILE) {
        // A missing device is not reported here; ports that need DMA memory
        // fail to open instead.
        OS_FileOpen(kMemoryManagerPath, OS_ACCESS_READ | OS_ACCESS_WRITE, &g_link.memoryManager);
    }
    return 0;
}

int CPCIPort::linkDeinit()
{
    if (g_link.memoryManager != OS_INVALID_FILE) {
        OS_FileClose(g_link.memoryManager);
        g_link.memoryManager = OS_INVALID_FILE;
    }
    g_link.dmaSizeMiB = 0;
    return 0;
}

const PortLinkState& CPCIPort::linkState()
{
    return g_link;
}

int CPCIPort::enumerate(PortInfo*, uint32_t* count, uint32_t listed)
{
    if (count)
        *count = listed;
    return 0;
}

bool CPCIPort::Open(const PortInfo*)
{
    m_errorCode = 0;
    // No board driver is reachable yet: the device cannot be opened.
    m_errorCode = 1001;
    return false;
}

void CPCIPort::Close()
{
    if (m_portSemaphore) {
        OS_SemDestroy(m_portSemaphore);
        m_portSemaphore = nullptr;
    }
}

int CPCIPort::GetVendorInfo(void*) { return 0; }
int CPCIPort::GetLatestFrameIndex(uint32_t*) { return 0; }
int CPCIPort::OpenFlashMemory(int, int*, int, int) { return 0; }
int CPCIPort::CloseFlashMemory() { return 1; }
int CPCIPort::WriteFlashMemoryBlocks(uint32_t, uint32_t, const void*) { return 0; }
int CPCIPort::ReadFlashMemoryBlocks(uint32_t, uint32_t, void*) { return 0; }
