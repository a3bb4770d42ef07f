// libFuzzer target for the port library's readers of outside files:
// rawfile.xml (two readers), ClipInfo, RenderState, and inventory records.
#include "../fuzz/FuzzSupport.h"
#include "BoardInventory.h"
#include "RawFileXml.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// The file readers take a path, so each input is first written to one scratch file, whose name is
// made once per process and whose old content "wb" truncates. The same bytes then go straight to
// the inventory functions. Results are ignored: only a crash or a sanitizer report counts as a
// finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzz::scratch() + "/portfiles.xml";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    RawIniInfo info;
    readRawFileBlock(path.c_str(), 0, &info);
    readRawFileBlock(path.c_str(), 1, &info);
    char a[16], b[16], c[16];
    readRawFileNames(path.c_str(), a, b, c, sizeof a);
    ClipInfoRecord clip;
    readClipInfo(path.c_str(), &clip);
    RenderStateRecord render;
    readRenderState(path.c_str(), &render);

    InventoryRecord record;
    inventoryInit(&record);
    inventoryAssign(&record, reinterpret_cast<const char*>(data), size);
    // Room for the 64 name characters and a terminator.
    char name[65];
    inventoryGetName(&record, name, sizeof name);
    inventoryAddOrUpdate(&record, 0x0101, 1, 2);
    inventoryRemove(&record, 0x0101);
    return 0;
}
