/*
 * Provides the one shared SDK object, the trace writer and the conversion of a device into the
 * public descriptor. Tracing reads its levels and paths from that shared object and from the
 * device, so it relies on the caller's lock. Filling a descriptor only reads the device and
 * overwrites the whole output.
 */
#include "SimState.h"

#include "FenwarpDrv.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/time.h>

namespace fenwarp {

Sdk& sdk()
{
    static Sdk instance;
    return instance;
}

namespace {

void appendLine(const std::string& path, const char* text)
{
    // Opened and closed for each line, so text reaches the file at once; if opening fails, the
    // line is dropped.
    FILE* f = fopen(path.c_str(), "ab");
    if (!f)
        return;
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    struct tm tm;
    localtime_r(&tv.tv_sec, &tm);
    fprintf(f, "%02d:%02d:%02d.%03d %s\n", tm.tm_hour, tm.tm_min, tm.tm_sec,
            int(tv.tv_usec / 1000), text);
    fclose(f);
}

} // namespace

void trace(const Device* device, const char* format, ...)
{
    Sdk& s = sdk();
    bool global = s.traceLevel > 0 && !s.tracePath.empty();
    // A device path equal to the SDK's is skipped, or the line would appear twice in one file.
    bool own = device && device->traceLevel > 0 && !device->tracePath.empty() &&
               device->tracePath != s.tracePath;
    if (!global && !own)
        return;
    // Formatted once for both files; longer messages are cut to 1023 characters.
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (global)
        appendLine(s.tracePath, text);
    if (own)
        appendLine(device->tracePath, text);
}

void fillDescriptor(const Device& d, ZqDescriptor& out)
{
    const CameraConfig& c = d.config;
    memset(&out, 0, sizeof out);
    out.size = sizeof(ZqDescriptor);
    out.cameraId = d.cameraId;
    out.modelCode = c.model;
    out.color = c.color;
    out.sensorCode = c.sensorCode;
    out.serial = c.serial;
    out.linkWord = c.linkWord;
    out.firmware1 = c.firmware1;
    out.interfaceType = c.interfaceType;
    out.subModel = c.subModel;
    out.maxPayload = c.maxPayload;
    out.optionBits = c.optionBits;
    out.cfaPhase = c.cfaPhase;
    // XOR leaves the differing bits and the mask keeps the network part, so 1 means both addresses
    // share the host's subnet.
    out.addressValid = ((c.ipv4 ^ c.hostIpv4) & c.hostMask) == 0 ? 1 : 0;
    if (c.interfaceType != 1 && c.interfaceType != 5 && c.interfaceType != 8 &&
        c.interfaceType != 6 && c.interfaceType != 7 && c.interfaceType != 3 &&
        c.interfaceType != 4) {
        out.usbVendor = 0x2B5A;
        out.usbProduct = 0x0100 + c.model;
    }
    // Recordings reuse the USB words for their time, high half first, so this must follow the USB
    // branch.
    if (d.isRaw) {
        out.usbVendor = uint32_t(d.recordingTime >> 32);
        out.usbProduct = uint32_t(d.recordingTime);
        out.twoCamera = d.twoCamera ? 1 : 0;
    }
    out.macLow = c.mac;
    out.macHigh = 0x0050;
    out.ipv4 = c.ipv4;
    out.mask = c.mask;
    out.hostIpv4 = c.hostIpv4;
    out.hostMask = c.hostMask;
    snprintf(out.name, sizeof out.name, "%s", d.name.c_str());
    out.firmware2 = c.firmware2;
    out.linkType = c.linkType;
    out.firmwareDate = c.firmwareDate;
    out.ssdSizeLow = uint32_t(c.ssdBytes);
    out.ssdSizeHigh = uint32_t(c.ssdBytes >> 32);
    // Bank 0 size in bytes, split in halves: 6 GiB gives low 0x80000000, high 1.
    uint64_t mem = d.bank0End - d.bank0Start;
    out.memorySizeLow = uint32_t(mem);
    out.memorySizeHigh = uint32_t(mem >> 32);
}

} // namespace fenwarp
