#pragma once

// Where each camera parameter lives in the 1024-byte settings block, the
// values a camera starts with, their limits, and the words the camera derives
// from the others (shortest period, longest exposure, frame size, ...).

#include "SimConfig.h"

#include <cstdint>
#include <cstring>

namespace fenwarp {

// Parameter ids the SDK itself acts on (positions in its parameter table).
enum ParamId : uint32_t {
    P_GAIN = 0, P_EXPOSURE = 1, P_IMG_FORMAT = 2, P_PIX_DEPTH = 3, P_PIX_GAIN = 4,
    P_SYNCIN_CFG = 5, P_REC_MODE = 6, P_EXP_MODE = 7, P_BINNING = 8, P_CI_MODE = 9,
    P_TRIGIN_CFG = 10, P_MAX_WIDTH = 11, P_MAX_HEIGHT = 12, P_ROIX = 13, P_ROIY = 14,
    P_ROIWIDTH = 15, P_ROIHEIGHT = 16, P_PERIOD = 17, P_PERIOD_MIN = 18, P_IRIG = 19,
    P_SYNCOUT_CFG = 20, P_HDMI_MODE = 27, P_GAMMA = 37, P_FRAMES = 38, P_PRE_TRIG = 39,
    P_BROC_LEN = 40, P_FRAME_CAP = 41, P_1ST_FRM_IDX = 42, P_STARTADDRLO = 43,
    P_STARTADDRHI = 44, P_EXT_PERIOD = 46, P_EXT_PULSE_WID = 47, P_FRAME_SIZE = 49,
    P_EXPOSURE_MAX = 50, P_WB_11 = 60, P_WB_22 = 64, P_WB_33 = 68, P_BOARD_TEMP = 69,
    P_MT_CFG = 70, P_AE_ENABLE = 77, P_AE_ROIX = 78, P_AE_ROIY = 79, P_AE_ROIWIDTH = 80, P_AE_ROIHEIGHT = 81,
    P_AE_REFERENCE = 82, P_AE_SPEED = 83, P_AE_EXPOSURE = 84, P_PROP = 85, P_CI_THR = 91, P_ROT_ANGLE = 95, P_FLIP = 96, P_LUT = 97,
    P_JPEG = 107, P_IMG_ZOOM = 108, P_IMG_ZOOM_WID = 109, P_IMG_ZOOM_HGT = 110,
    P_AE_CUR_LUMA = 111, P_BROC_TOT_LEN = 112, P_BROC_CURR_SECT = 113, P_FRAME_SIZE_IMG = 115,
    P_AE_MIN_EXP = 117, P_AE_MAX_EXP = 118,
    P_BATTERY_STATUS = 119, P_JPEG_QUAL = 120, P_SSD_STRM_PER = 121, P_SSD_MAX_FRMS = 122,
    P_GAMMA1 = 124, P_SSD_WRITE_PERC = 129, P_LATEST_FRM_IDX = 141, P_PAINT_GAIN_R = 143,
    P_PAINT_OFFS_R = 146, P_TABLE_END = 155,
    P_ROI_SCALE = 1051, P_LUT_POINTS1 = 2012, P_LUT_POINTS2 = 2013, P_LUT_POINTS3 = 2014,
    P_PLAYBACK_POS = 2035, P_LENS_CHANGED = 2041, P_ROW_TIME = 2052, P_MEMORY_STATE = 2058,
    P_SETTINGS_CHANGED = 2060,
    // Beyond the name table, read or written by the programs by number.
    P_STREAM_PRE_LIMIT = 155, P_SDI_AFTER_ACQ = 2036, P_SSD_BUFFER_FRAMES = 2063
};

// Block words that are not parameters.
enum BlockOffset : uint32_t {
    B_SIZE = 0, B_SIGNATURE = 4, B_SERIAL = 8, B_SEGMENT_WORD = 428, B_START_ADDRESS = 540,
    B_ORIGIN = 784, B_STORED_STATE = 944
};

constexpr uint32_t kBlockSize = 1024;
constexpr uint32_t kBlockSignature = 0x4253515Au; // "ZQSB"

inline uint32_t getWord(const uint8_t* block, uint32_t offset)
{
    uint32_t v;
    memcpy(&v, block + offset, 4);
    return v;
}
inline void setWord(uint8_t* block, uint32_t offset, uint32_t v) { memcpy(block + offset, &v, 4); }
inline uint64_t getQuad(const uint8_t* block, uint32_t offset)
{
    return uint64_t(getWord(block, offset)) | (uint64_t(getWord(block, offset + 4)) << 32);
}
inline void setQuad(uint8_t* block, uint32_t offset, uint64_t v)
{
    setWord(block, offset, uint32_t(v));
    setWord(block, offset + 4, uint32_t(v >> 32));
}

// Byte offset of a parameter's word in the block, 0 for an unknown id.
uint32_t paramOffset(uint32_t id);
// Ids the camera computes itself; writes to them are refused.
bool isDerived(uint32_t id);
// Ids whose words the camera reports from its running state (the current
// BROC section, the playback position, what its sync input measures): a read
// gives the camera's value whatever block it is given, and writing a block
// to the camera keeps the camera's own.
constexpr uint32_t kReportedIds[] = {P_BROC_CURR_SECT, P_PLAYBACK_POS, P_EXT_PERIOD,
                                     P_EXT_PULSE_WID, P_AE_EXPOSURE, P_AE_CUR_LUMA};
bool isReported(uint32_t id);

// What the derivation needs besides the block.
struct DeviceGeometry
{
    const CameraConfig* config = nullptr;
    uint64_t bank0Bytes = 0;
    uint64_t bank1Bytes = 0;
    // A recording on disk: the whole frames it holds. Its record length is
    // that count, not a setting (the cameras' lower bound of 2 does not apply).
    uint32_t storedFrames = 0;
};

inline uint32_t param(const uint8_t* block, uint32_t id) { return getWord(block, paramOffset(id)); }
inline void setParam(uint8_t* block, uint32_t id, uint32_t v) { setWord(block, paramOffset(id), v); }

// A camera's settings at power-up.
void initialBlock(const DeviceGeometry& geometry, uint8_t* block);
// Recomputes the derived words from the others.
void deriveBlock(const DeviceGeometry& geometry, uint8_t* block);
// Brings every value into its range, then derives (commit and write).
void makeConsistent(const DeviceGeometry& geometry, uint8_t* block);
// Limit of a parameter: selector 0 min, 1 max, 3 default. False for an
// unknown id or selector.
bool parameterLimit(const DeviceGeometry& geometry, const uint8_t* block, uint32_t id,
                    uint32_t selector, uint32_t& value);

// Bytes of one delivered image of w x h pixels at depth bits per pixel.
uint64_t imageBytes(uint32_t w, uint32_t h, uint32_t depth);
// Delivered width and height for the block, rotation applied.
void deliveredSize(const uint8_t* block, uint32_t& w, uint32_t& h);

// The models whose frames come compressed, and those that stream recordings
// to disk: the SDK's own copy of the families the system keeps in
// camera/CameraModels.h (deliversCompressedFrames, streamsToDisk), as the
// stand-in includes no header of the system.
bool isCompressedModel(uint32_t model);
bool isStreamingModel(uint32_t model);

} // namespace fenwarp
