#pragma once
// The board port: the object behind every port handle. This first layer
// finds no board and refuses to open; board access replaces these bodies.

#include "CCamPort.h"

#include <cstdint>

// Process-wide link state set by PoLinkInit: the DMA buffer size every port
// asks for, and the memory-manager device ports need for DMA memory.
struct PortLinkState {
    uint32_t dmaSizeMiB = 0;
    OsFileHandle memoryManager = OS_INVALID_FILE;
};

class CPCIPort : public CCamPort {
public:
    CPCIPort();
    ~CPCIPort() override;

    static int linkInit(const void* config);
    static int linkDeinit();
    static const PortLinkState& linkState();

    // Fills found boards after the `listed` records already in list; count
    // is the number of device indices to try in, and listed + found out.
    int enumerate(PortInfo* list, uint32_t* count, uint32_t listed);
    bool Open(const PortInfo* info);
    void Close();

    int GetVendorInfo(void* record);
    int GetLatestFrameIndex(uint32_t* index);
    int OpenFlashMemory(int mode, int* size, int a, int b);
    int CloseFlashMemory();
    int WriteFlashMemoryBlocks(uint32_t offset, uint32_t length, const void* data);

    int ReadFlashMemoryBlocks(uint32_t start, uint32_t count, void* data) override;
};
