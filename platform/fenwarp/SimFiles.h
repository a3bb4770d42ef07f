// What the files of recordings on the host's disks share between the
// writer, the parser, the listing and streaming: the rawfile.xml and .cal
// formats and the helpers that write them.
#pragma once

#include "SimState.h"

#include <string>
#include <string_view>
#include <vector>

namespace fenwarp {

inline constexpr char kSignature[] = "KXV Brellic Raw Ini File V 2.00";
inline constexpr char kCalMagic[8] = {'K', 'X', 'V', 'C', 'A', 'L', '0', '1'};

// What we keep beside the frames so a recording opens as the camera it was.
struct CalFile
{
    char magic[8];
    ZqDescriptor descriptor;
    uint8_t block[kBlockSize];
    uint32_t width, height, depth, sensorDepth, sensorWidth, sensorHeight, maxFps, reserved;
};

std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);
bool isDirectory(const std::string& path);
// Makes the folder and those above it that are missing.
bool makePath(const std::string& path);

// What a RawFile block says of the camera that recorded it, after the frame
// files' own elements: the descriptor words a listing gives of the recording,
// so that listing a recording written here reads no side file. Older
// recordings and those of the port library have no such elements; their
// side file's record of the camera describes them.
struct CameraElement
{
    const char* tag;
    uint32_t RawBlock::*word;
    uint32_t ZqDescriptor::*descriptorWord;
};
inline const CameraElement kCameraElements[] = {
    {"CameraModel", &RawBlock::model, &ZqDescriptor::modelCode},
    {"CameraSubModel", &RawBlock::subModel, &ZqDescriptor::subModel},
    {"CameraColor", &RawBlock::color, &ZqDescriptor::color},
    {"CameraSerial", &RawBlock::serial, &ZqDescriptor::serial},
    {"CameraFirmware", &RawBlock::firmware1, &ZqDescriptor::firmware1},
    {"CameraFirmware2", &RawBlock::firmware2, &ZqDescriptor::firmware2},
    {"CameraFirmwareDate", &RawBlock::firmwareDate, &ZqDescriptor::firmwareDate},
    {"CameraOptions", &RawBlock::optionBits, &ZqDescriptor::optionBits},
    {"CameraFilterPhase", &RawBlock::cfaPhase, &ZqDescriptor::cfaPhase}};

// Writes folder/rawfile.xml describing the recording name (name.raw, name.cal)
// of count frames, over volumes when there are several.
bool writeRawFileXml(const std::string& folder, const std::string& name, uint32_t frameBytes,
                     uint32_t count, uint32_t depth, uint32_t pre,
                     const std::vector<std::string>& volumes, const ZqDescriptor& camera);
// Writes the side file at path.
bool writeCal(const std::string& path, const ZqDescriptor& descriptor, const uint8_t* block,
              const CameraConfig& config, uint32_t w, uint32_t h, uint32_t depth);
// Puts block into the side file at path in place of the one it holds,
// keeping the rest of the file: written beside it and renamed over it, so a
// write that fails leaves the old file whole.
bool writeCalBlock(const std::string& path, const uint8_t* block);

// The first two RawFile blocks of a rawfile.xml's text (a second one is the
// other camera of a two-camera set); sound[i] tells whether block i is there
// and usable. Lines are taken as a reader with a 512-byte line buffer takes
// them: a longer line is read as several.
void parseRawBlocks(std::string_view xml, RawBlock out[2], bool sound[2]);
// Makes d (a recording listed from its folder: folder, name, id and time
// set) the camera of a parsed RawFile block; d is left alone when the block
// and its side file do not make a recording.
bool fillRawDevice(Device& d, const RawBlock& rb);

} // namespace fenwarp
