// The camera acceptance filter of Trelvan's and Sarnik's camera lists.

#include "CameraModels.h"

#include "CameraDescriptor.h"
#include "CameraMath.h"

namespace cameramodels {

bool addressUnusable(const CameraDescriptor& d)
{
    // A mask of 0 makes both sides of the comparison 0, so every address other than the host's own
    // then counts as on the subnet.
    return d.addressValid == 0 && (d.ipv4 & d.mask) == (d.hostIpv4 & d.mask) &&
           d.ipv4 != d.hostIpv4;
}

// The order of the tests decides: model 43 is settled by its option bit before its address is
// looked at, and a non-zero addressValid accepts the remaining models without a firmware check.
bool isSupported(const CameraDescriptor& d)
{
    const uint32_t model = d.modelCode;
    if (d.interfaceType == 3 || d.interfaceType == 4) return true;
    if (recordsToHost(model)) return true;
    if (model == 43) return !(d.optionBits & (1u << 21));
    if (d.addressValid != 0) return true;
    if (addressUnusable(d)) return false;
    const uint32_t r1 = d.firmware1, r2 = d.firmware2;
    switch (model) {
    case 9:
        // Sub-model 0 needs both revisions: 89 with 109 passes, 89 with 108 does not.
        return inRange(d.subModel, 1, 3) || (d.subModel == 0 && r1 >= 89 && r2 >= 109);
    case 10:
    case 11:
        return r1 >= 102 && r2 >= 125;
    case 18:
        return d.subModel >= 3 || (r1 >= 112 && r2 >= 150);
    case 19:
        return r1 >= 112 && r2 >= 150;
    case 20:
        return r1 >= 116 && r2 >= 153;
    case 21:
        return r1 >= 120 && r2 >= 142;
    case 22:
    case 24:
        return true;
    default:
        return model == 23 || model == 25 || recorderSeries(model) || model == 56;
    }
}

} // namespace cameramodels
