// The camera's side of a look-up table: which table the camera applies, the
// user table built on the host and loaded, and the curve's points sent along
// so the camera can show them. Building the table is LutSet's.

#include "CamDevice.h"

#include "LutSet.h"

#include <algorithm>

int CamDevice::uploadLut(LutSet& lut, uint32_t lutIndex)
{
    int result = setParameter(ZQP_LUT, lutIndex);
    if (lutIndex == LutSet::kUserSlot) {
        const int inDepth = int(maxPixelDepth());
        // A recording on disk (interface 4) keeps the full depth; a camera
        // maps into the depth it delivers.
        const int outDepth = interfaceType() == 4 ? inDepth : int(parameter(ZQP_PIX_DEPTH));
        const uint16_t* table = buildLutTable(lut, LutSet::kUserSlot, inDepth, outDepth);
        // The host table holds 4096 entries: a deeper sensor gets the table of
        // its top 12 bits, never a count that reads past it.
        const int loaded = loadLut(table, uint32_t(lutEntryCount(inDepth)));
        if (result == 0) result = loaded;
    }
    const uint32_t* words = lut.curve(int(std::min<uint32_t>(lutIndex, LutSet::kSlots)));
    if (!words) return result; // no such slot: no points to send
    uint32_t packed[3];
    packLutPoints(words, packed);
    for (uint32_t j = 0; j < 3; ++j) {
        const int sent = setParameter(ZQP_LUT_POINTS1 + j, packed[j]);
        if (result == 0) result = sent;
    }
    return result;
}
