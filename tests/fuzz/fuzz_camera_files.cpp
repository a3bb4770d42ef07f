// The camera layer's files: lut_tbl.xml (LUT points per camera) and the
// .cfgfile camera layout with its settings blocks, which then describe a
// recorded segment the way the programs show it. The first byte picks the
// reader; the rest is the file.

#include "FuzzSupport.h"

#include "CameraDescriptor.h"
#include "CameraLayoutFile.h"
#include "LutSet.h"
#include "LutTableFile.h"
#include "RecordedSegment.h"
#include "SettingsBlock.h"

#include <QFile>
#include <QString>

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string path = fuzz::scratch() + (data[0] & 1 ? "/lut_tbl.xml" : "/layout.cfgfile");
    fuzz::writeFile(path, data + 1, size - 1);
    const QString file = QFile::decodeName(path.c_str());
    if (data[0] & 1) {
        LutSet lut;
        for (uint32_t serial : {0u, 1u, 700u})
            readLutTableFile(lut, serial, file);
        return 0;
    }
    int count = 0;
    int header[4] = {};
    std::vector<CameraDescriptor> descriptors(CameraLayoutFile::kMaxCameras);
    std::vector<uint8_t> settings(size_t(CameraLayoutFile::kMaxCameras) * CameraLayoutFile::kSettingsBytes);
    if (readLayoutFile(file, count, header, descriptors.data(), settings.data(),
                       CameraLayoutFile::kMaxCameras) != 0)
        return 0;
    SegmentBanks banks;
    for (int k = 0; k < count && k < CameraLayoutFile::kMaxCameras; ++k) {
        SettingsBlock block;
        std::memcpy(&block, settings.data() + size_t(k) * CameraLayoutFile::kSettingsBytes, sizeof block);
        if (RecordedSegment* segment = banks.addSegment(0, block, block.frameBytes, 0))
            (void)segment->infoText();
        SegmentInfo info;
        banks.segmentInfo(k, info);
        (void)descriptors[size_t(k)].nameBytes();
    }
    return 0;
}
