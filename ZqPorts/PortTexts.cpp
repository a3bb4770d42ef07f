/*
 * Turns numeric codes and raw bytes into short texts in buffers the caller owns. Error, command
 * and status codes are searched for in constant tables, while parameter names are picked by index;
 * a code without a row gets a fallback that depends on the function: empty text, "No error", or
 * the number itself behind a prefix. The dump helpers use no table and format bytes directly,
 * checking the space left before they append. No state is kept between calls, so the functions can
 * be called in any order.
 */
#include "PortTexts.h"

#include <cstdio>
#include <cstring>

namespace {

// One row of a code table. The code is signed because the network errors are negative, and the
// text points at a string literal, which lives as long as the program and must not be freed.
struct CodeText {
    int32_t code;
    const char* text;
};

// The codes have gaps, such as 6, 10 and 10002, and errorText answers those with an empty text.
// Success has a row of its own, so an empty result means an unlisted code and not code 0.
const CodeText kErrorTexts[] = {
    { 0, "Successfull Operation." },
    { 1, "Generic Error." },
    { 2, "The port is invalid." },
    { 3, "Timeout error." },
    { 4, "Unable to read data from camera EEPROM." },
    { 5, "Unable to initialize the HDMI output." },
    { 7, "Too many black blocks in camera flash." },
    { 8, "SSD speed test failed." },
    { 9, "DDR calibration failed at start-up (Series M cameras)." },
    { 12, "The gamma table is corrupted (Series M cameras)." },
    { 1001, "USB - Cannot open device driver." },
    { 1002, "USB - 'DeviceIoControl' call failed." },
    { 1003, "USB - 'Send Data' operation failed." },
    { 1004, "USB - 'Receive Data' operation failed." },
    { 1005, "USB - The device is not High-Speed USB." },
    { 1006, "USB - The device is not a valid High-Speed USB camera." },
    { 1007, "USB - The device is diconnected from the USB port." },
    { 2001, "GE - Image segment out of order." },
    { 2002, "GE - Error on read." },
    { 2003, "GE - Error on select." },
    { 2004, "GE - Error on opening socket." },
    { 2005, "GE - Error on setting socket options." },
    { 2006, "GE - Error on binding to port." },
    { 2007, "GE - Error on sending command." },
    { 2008, "GE - The device is disconnected." },
    { 2009, "GE - Error on connecting procedure." },
    { 2010, "GE - The camera is connected to a 10/100 Mbps device." },
    { 3001, "CL - Unable to open CameraLink serial port." },
    { 3002, "CL - Unable to write to CameraLink serial port." },
    { 3003, "CL - Unable to read from CameraLink serial port." },
    { 3004, "CL - Write To Disk Data Buffer Overrun." },
    { 3005, "PCIe - DMA Buffer Overrun." },
    { 4001, "CL - Unable to open Virtual Camera." },
    { 4002, "CL - Unable to read data from Virtual Camera." },
    { 10000, "Unable to read camera EEPROM." },
    { 10001, "HDMI failure." },
    { 10003, "Too many bad blocks in flash memory." },
    { 10004, "SATA Speed Test Failed." },
    { 10005, "SATA Read Device ID Failed." },
    { 10006, "DDR not correctly initialized." },
    { 10007, "DDR Auto/Manual Calibration failed. Start with minimal boot." },
    { 10008, "DDR error and temperature is under 35 degrees C." },
    { 10009, "Corrupted Gamma Table in ROM." },
    { 10010, "Lux1310 Sensor training failed." },
};

// Searched by code and not indexed, because numbers such as 8, 17 and 206 have no row. A new
// command can go in at any place as long as its code is not already listed.
const CodeText kPortCommandTexts[] = {
    { 1, "Enumerate" },
    { 2, "Get Info" },
    { 3, "Set Info" },
    { 4, "Attach" },
    { 5, "Detach" },
    { 6, "Get Parameter" },
    { 7, "Set Parameter" },
    { 9, "Read Live Image" },
    { 10, "Read Memory" },
    { 11, "Start Grab" },
    { 12, "Stop Grab" },
    { 13, "Get Latest Frame Index" },
    { 14, "Get Status" },
    { 15, "Software Trigger" },
    { 16, "Reset" },
    { 18, "Stop Read" },
    { 19, "Open Flash memory" },
    { 20, "Write Flash memory" },
    { 21, "Read Flash memory" },
    { 22, "Close Flash Memory" },
    { 23, "Set IP Address" },
    { 24, "Get Hardware Error Code" },
    { 25, "Set Contr/Bright/Gamma/Hue/Sat Matrix" },
    { 26, "Get N Address List" },
    { 27, "Set CCMC" },
    { 28, "Set Lookup Table" },
    { 29, "Set TNK/DNR" },
    { 30, "Read Video" },
    { 31, "Set Gateway" },
    { 32, "Send Playback Video" },
    { 33, "Get Video Playback Status" },
    { 34, "Get BROC configuration" },
    { 35, "Get Real Time Clock" },
    { 36, "Wi-Fi Scan" },
    { 37, "Wi-Fi Join" },
    { 38, "Wi-Fi Disconnect" },
    { 39, "Read Temperature" },
    { 40, "Read Wi-Fi Parameters" },
    { 192, "Get Info Structure" },
    { 193, "Set Info Structure" },
    { 194, "Set DAC" },
    { 195, "Get ADC" },
    { 196, "Set ADC" },
    { 197, "Get Sensor Registers" },
    { 198, "Set Sensor Registers" },
    { 199, "Flash Memory Operation" },
    { 200, "Set Segment" },
    { 201, "Set Segment Address" },
    { 202, "Debug" },
    { 203, "Flush Sensor Data" },
    { 204, "Get Register" },
    { 205, "Set Register" },
    { 207, "Save Configuration" },
    { 208, "Get recording Segment" },
    { 209, "Read Frame TNK/DNR" },
    { 210, "Get Firmware Info" },
    { 211, "Configure PIV Timing" },
    { 212, "Current Conditions Calibration" },
    { 213, "Read RAW Memory Block" },
    { 214, "Write RAW Memory Block" },
    { 215, "Set PLL Phase" },
    { 216, "SSD Steps Configuration" },
    { 224, "Remote camera command" },
};

// The numbers overlap with kPortCommandTexts but mean other commands: 1 is "Attach to Camera" here
// and "Enumerate" there. The caller has to know which set a code belongs to before it picks the
// function.
const CodeText kLegacyCommandTexts[] = {
    { 1, "Attach to Camera" },
    { 4, "Trigger Position" },
    { 5, "Get Frame Rate Info" },
    { 6, "Frame Rate" },
    { 7, "Exposure" },
    { 8, "Time" },
    { 9, "Date" },
    { 10, "Camera Orientation" },
    { 11, "Reticle" },
    { 12, "Session ID" },
    { 13, "Timestamp Reference" },
    { 14, "Session Length" },
    { 15, "Ancillary Data" },
    { 18, "White Balance Values" },
    { 20, "Automatic Save" },
    { 25, "Stop" },
    { 26, "Live" },
    { 27, "Ready" },
    { 28, "Play" },
    { 29, "Play rate" },
    { 30, "Block Playback" },
    { 35, "Goto frame" },
    { 40, "Download" },
    { 44, "White patch box" },
    { 48, "Baud rate" },
    { 64, "Get Camera State" },
    { 69, "Get Frame Number Range" },
    { 71, "IRIG Time" },
    { 72, "Get Camera Type" },
    { 75, "Set download frames" },
    { 77, "IP Address" },
    { 78, "Subnet Mask" },
    { 80, "Get Temperature" },
    { 81, "Get Session Length" },
    { 82, "Camera ID" },
    { 83, "Datagram Size" },
    { 84, "Identify" },
    { 85, "Auto exposure" },
    { 86, "Directory listing" },
    { 87, "Change directory" },
    { 88, "Make directory" },
    { 89, "Rename directory" },
    { 90, "Delete file(s)" },
    { 92, "Download start delay" },
    { 93, "Trigger Delay" },
    { 95, "Reset" },
    { 101, "Split frame select" },
    { 102, "Frame sync" },
    { 104, "Set Video Output" },
    { 105, "Set On-Screen Display Mode" },
    { 107, "Disable Rear panel buttons" },
    { 108, "Auto Acquire Record Mode" },
    { 110, "Select Video Output" },
    { 111, "File Format" },
    { 112, "Edge Enhancement" },
    { 113, "Light Source Select" },
    { 114, "Live Quick Look" },
    { 115, "Sharpening Gain" },
    { 116, "Record" },
    { 128, "Command Port Number" },
    { 129, "Battery Level" },
    { 130, "Configure Configurable Input" },
    { 131, "Configre Strobe Output" },
    { 132, "Configure External Trigger Input" },
    { 134, "Abort Download" },
    { 135, "Download Frame Format" },
    { 136, "Download Frame Request" },
    { 137, "Download Rate Limit (Network Performance)" },
    { 138, "Live Frame Format" },
    { 139, "Thumbnail Frame Format" },
    { 140, "Live Frame Request" },
    { 141, "Live Frame Size" },
    { 142, "Thumb Frame Size" },
    { 143, "Live Frame Limit" },
    { 144, "Sensor Active Area" },
    { 145, "Get Serial Number" },
    { 146, "Thumbnail Frame Request" },
    { 147, "Color Correction Matrix" },
    { 148, "Sharpening LUT" },
    { 149, "Get Camera Status" },
    { 150, "Delete Recording" },
    { 151, "Get Camera Info" },
    { 152, "Exposure Select" },
    { 153, "Abort Live" },
    { 154, "Get Frame Size" },
    { 155, "BROC Burst Length" },
    { 156, "Download Frame Size" },
    { 157, "Announcement Setup" },
    { 158, "Fast Network Port" },
    { 159, "Get Sensor Size" },
};

// Code 10 has no row, so commandStatusText shows it as "Error 0A".
const CodeText kCommandStatusTexts[] = {
    { 0, "OK NO Error" },
    { 1, "Command in Progress..." },
    { 2, "Unsupported command" },
    { 3, "Invalid command" },
    { 4, "Value is out of range" },
    { 5, "Invalid parameter" },
    { 6, "Invalid camera state" },
    { 7, "Command Time Out" },
    { 8, "Invalid protocol version" },
    { 9, "Ethernet speed is not 1Gbps" },
    { 11, "Aborted command" },
    { 255, "Generic Error" },
};

// The keys are negative, so this table is searched with the signed code directly. textOrHexCode
// would not find them: as unsigned numbers they lie far above its 0xFFFF limit. The single quotes
// are part of the text the caller receives.
const CodeText kNetworkErrorTexts[] = {
    { -1, "'Disconnected'" },
    { -2, "'Network Adapter enumeration'" },
    { -3, "'No Network Adapter'" },
    { -4, "'Socket Generation'" },
    { -5, "'Socket Bind'" },
    { -6, "'Socket Set option'" },
    { -7, "'Socket Send to'" },
    { -8, "'Socket Select'" },
    { -9, "'Socket Receive from'" },
    { -10, "'Command Time out'" },
    { -11, "'No Sync'" },
};

// The position of a name is its parameter id, so rows must not be removed, reordered or inserted
// in the middle. "UNDEFINED" holds place 29 and keeps "ZQP_NOISE_RED" at 30. When the count in the
// header grows, a name has to be added here too: the compiler accepts too few entries and fills
// the rest with null pointers, which parameterName would hand to copyText.
const char* const kParameterNames[kParameterNameCount] = {
    "ZQP_GAIN",
    "ZQP_EXPOSURE",
    "ZQP_IMG_FORMAT",
    "ZQP_PIX_DEPTH",
    "ZQP_PIX_GAIN",
    "ZQP_SYNCIN_CFG",
    "ZQP_REC_MODE",
    "ZQP_EXP_MODE",
    "ZQP_BINNING",
    "ZQP_CI_MODE",
    "ZQP_TRIGIN_CFG",
    "ZQP_MAX_WIDTH",
    "ZQP_MAX_HEIGHT",
    "ZQP_ROIX",
    "ZQP_ROIY",
    "ZQP_ROIWIDTH",
    "ZQP_ROIHEIGHT",
    "ZQP_PERIOD",
    "ZQP_PERIOD_MIN",
    "ZQP_IRIG",
    "ZQP_SYNCOUT_CFG",
    "ZQP_TRIGIN_DEB",
    "ZQP_TRIGIN_DEL",
    "ZQP_SYNCOUT_WID",
    "ZQP_SYNCOUT_DEL",
    "ZQP_SYNCIN_DEB",
    "ZQP_SYNCIN_DEL",
    "ZQP_HDMI_MODE",
    "ZQP_PREV_MODE",
    "UNDEFINED",
    "ZQP_NOISE_RED",
    "ZQP_NOISE_SENS",
    "ZQP_NOISE_DKCOL",
    "ZQP_NOISE_AUTO",
    "ZQP_VIDEO_MODE",
    "ZQP_NET_PERFORM",
    "ZQP_PLUS",
    "ZQP_GAMMA",
    "ZQP_FRAMES",
    "ZQP_PRE_TRIG",
    "ZQP_BROC_LEN",
    "ZQP_FRAME_CAP",
    "ZQP_1ST_FRM_IDX",
    "ZQP_STARTADDRLO",
    "ZQP_STARTADDRHI",
    "ZQP_NOISE_APSC",
    "ZQP_EXT_PERIOD",
    "ZQP_EXT_PULSE_WID",
    "ZQP_CMP_RATIO",
    "ZQP_FRAME_SIZE",
    "ZQP_EXPOSURE_MAX",
    "ZQP_EXPOSURE_DBL",
    "ZQP_XDR_RATIO",
    "ZQP_XDR_CONTRAST",
    "ZQP_DYNAMIC_NR",
    "ZQP_SHARPEN",
    "ZQP_BRIGHTNESS",
    "ZQP_CONTRAST",
    "ZQP_HUE",
    "ZQP_SATURATION",
    "ZQP_WB_11",
    "ZQP_WB_12",
    "ZQP_WB_13",
    "ZQP_WB_21",
    "ZQP_WB_22",
    "ZQP_WB_23",
    "ZQP_WB_31",
    "ZQP_WB_32",
    "ZQP_WB_33",
    "ZQP_BOARD_TEMP",
    "ZQP_MT_CFG",
    "ZQP_MT_THRESHOLD",
    "ZQP_MT_ROIX",
    "ZQP_MT_ROIY",
    "ZQP_MT_ROIWIDTH",
    "ZQP_MT_ROIHEIGHT",
    "ZQP_DGR_SIZE",
    "ZQP_AE_ENABLE",
    "ZQP_AE_ROIX",
    "ZQP_AE_ROIY",
    "ZQP_AE_ROIWIDTH",
    "ZQP_AE_ROIHEIGHT",
    "ZQP_AE_REFERENCE",
    "ZQP_AE_SPEED",
    "ZQP_AE_EXPOSURE",
    "ZQP_PROP",
    "ZQP_PROP_WR_BLK",
    "ZQP_PROP_ABORT",
    "ZQP_SYNCOUT_ALIGN",
    "ZQP_MARKER_CFG",
    "ZQP_MARKER_VAL",
    "ZQP_CI_THR",
    "ZQP_CLOCK_SPEED",
    "ZQP_HD_ROI",
    "ZQP_GAUSS_FLT",
    "ZQP_ROT_ANGLE",
    "ZQP_FLIP",
    "ZQP_LUT",
    "ZQP_LUT_CHN_MASK",
    "ZQP_HDMI_OVERLAY",
    "ZQP_WBTBL_TEMP",
    "ZQP_HD_ZOOM",
    "ZQP_HD_ZOOM_X",
    "ZQP_HD_ZOOM_Y",
    "ZQP_SHARPEN_THR",
    "ZQP_SYNCIN_INV",
    "ZQP_DYNAMIC_NR2",
    "ZQP_JPEG",
    "ZQP_IMG_ZOOM",
    "ZQP_IMG_ZOOM_WID ",
    "ZQP_IMG_ZOOM_HGT",
    "ZQP_AE_CUR_LUMA",
    "ZQP_BROC_TOT_LEN",
    "ZQP_BROC_CURR_SECT",
    "ZQP_HD_ZOOM_2R",
    "ZQP_FRAME_SIZE_IMG",
    "ZQP_SYNC_COUNT",
    "ZQP_AE_MIN_EXP",
    "ZQP_AE_MAX_EXP",
    "ZQP_BATTERY_STATUS",
    "ZQP_JPEG_QUAL",
    "ZQP_SSD_STRM_PER",
    "ZQP_SSD_MAX_FRMS",
    "ZQP_GAMMA_LEVEL",
    "ZQP_GAMMA1",
    "ZQP_GAMMA_LEVEL1",
    "ZQP_MISS_STEP_CNT",
    "ZQP_EXEC_STEP_CNT",
    "ZQP_EXT_FREQ",
    "ZQP_SSD_WRITE_PERC",
    "ZQP_RAW_RD_TSTAMP",
    "ZQP_NET_SPEED",
    "ZQP_AE_EXP_STEP",
    "ZQP_SYNCIN_JITTER",
    "ZQP_SYNCIN_DIV",
    "ZQP_IRIG_GPS_JITT",
    "ZQP_LENS_FOCUS",
    "ZQP_LENS_IRIS",
    "ZQP_RAW_MIN_IDX",
    "ZQP_SHOCK_THR",
    "ZQP_SHOCK_TIME",
    "ZQP_LATEST_FRM_IDX",
    "ZQP_LENS_ZOOM",
    "ZQP_PAINT_GAIN_R",
    "ZQP_PAINT_GAIN_G",
    "ZQP_PAINT_GAIN_B",
    "ZQP_PAINT_OFFS_R",
    "ZQP_PAINT_OFFS_G",
    "ZQP_PAINT_OFFS_B",
    "ZQP_DEFLICKER",
    "ZQP_PTP_MODE",
    "ZQP_DEFLICKER_THR",
    "ZQP_PTP_DELAY",
    "ZQP_LENS_FOCUS_REL",
    "ZQP_LENS_CMD",
};


// The table is taken by reference so that the compiler supplies its length; no end marker row is
// needed. The scan runs from the front, so if a code were listed twice the first row would win.
template <size_t N>
const char* lookup(const CodeText (&table)[N], int32_t code)
{
    for (const CodeText& row : table)
        if (row.code == code)
            return row.text;
    // Null means "not listed". The callers must replace it before copyText, which passes its text
    // straight to "%s".
    return nullptr;
}

// The text must not be null. A null buffer or a size of 0 makes the call do nothing; otherwise
// snprintf cuts the text to outSize - 1 characters and terminates it.
void copyText(const char* text, char* out, size_t outSize)
{
    if (out && outSize > 0)
        std::snprintf(out, outSize, "%s", text);
}

// The table's text for code, else the prefix and the code in hexadecimal.
template <size_t N>
void textOrHexCode(const CodeText (&table)[N], uint32_t code, const char* prefix, char* out, size_t outSize)
{
    // Larger codes skip the search, so the cast cannot turn one into a negative number: 0xFFFFFFFF
    // would otherwise be looked up as -1.
    const char* text = code <= 0xFFFF ? lookup(table, static_cast<int32_t>(code)) : nullptr;
    // The fallback prints at least two hexadecimal digits and more where the code needs them: 8
    // gives "Command 08" and 300 gives "Command 12C".
    if (text)
        copyText(text, out, outSize);
    else if (out && outSize > 0)
        std::snprintf(out, outSize, "%s%02X", prefix, code);
}

} // namespace

void errorText(int code, char* out, size_t outSize)
{
    // The lookup result is null for an unlisted code, and the empty text stands in for it. The
    // buffer is thus terminated in that case too.
    const char* text = lookup(kErrorTexts, code);
    copyText(text ? text : "", out, outSize);
}

void networkErrorText(int code, char* out, size_t outSize)
{
    // Codes outside -1 to -11 have no row and read "No error", 0 and positive values included. A
    // caller that must tell 0 from an unlisted code has to look at the number itself.
    const char* text = lookup(kNetworkErrorTexts, code);
    copyText(text ? text : "No error", out, outSize);
}

void legacyCommandText(uint32_t code, char* out, size_t outSize)
{
    // Unlisted codes keep their number in the text: 2 becomes "Command 02". The prefix is the same
    // as in portCommandText, so the text does not show which set it came from.
    textOrHexCode(kLegacyCommandTexts, code, "Command ", out, outSize);
}

void portCommandText(uint32_t code, char* out, size_t outSize)
{
    textOrHexCode(kPortCommandTexts, code, "Command ", out, outSize);
}

void commandStatusText(uint32_t code, char* out, size_t outSize)
{
    textOrHexCode(kCommandStatusTexts, code, "Error ", out, outSize);
}

void parameterName(int index, char* out, size_t outSize)
{
    // Both bounds are tested before the array is indexed. An id outside 0 to 154 is printed in
    // signed decimal, for example "Parameter 155" or "Parameter -1".
    if (index >= 0 && index < kParameterNameCount)
        copyText(kParameterNames[index], out, outSize);
    else if (out && outSize > 0)
        std::snprintf(out, outSize, "Parameter %d", index);
}

void emptyCodeText(uint32_t, char*, size_t)
{
}

int hexBytesText(const uint8_t* data, int length, char* out, size_t outSize)
{
    if (!out || outSize == 0)
        return 0;
    // Terminated before the input is checked, so null data or a length of 0 or less leaves an
    // empty text and not old buffer content.
    out[0] = '\0';
    if (!data || length <= 0)
        return 0;
    size_t used = 0;
    int i = 0;
    // A byte is written only if its five characters and the terminator fit, so a group is not cut
    // in the middle. With outSize 11 two bytes fit (10 characters plus the terminator); with
    // outSize 10 the second round fails on 5 + 5 < 10 and only one is dumped. The text keeps the
    // blank after its last byte.
    for (; i < length && used + 5 < outSize; ++i) {
        std::snprintf(out + used, outSize - used, "0x%02X ", data[i]);
        used += 5;
    }
    // The loop counter is also the number of bytes dumped, so a caller can go on from data +
    // result with a fresh buffer.
    return i;
}

namespace {

// Commands whose payload is bulk data, text or storage content: only the
// header is dumped.
bool payloadHidden(uint8_t command)
{
    // Covers the whole upper range up to 255, including codes without a name in kPortCommandTexts.
    if (command >= 192)
        return true;
    // The gaps in the ranges are deliberate cases with a visible payload: 23, 24 and 31 are
    // dumped, their neighbours 22, 25, 30 and 32 are not. A new command below 192 is dumped unless
    // it is added here.
    return command == 3 || (command >= 19 && command <= 22) || (command >= 25 && command <= 30)
        || (command >= 32 && command <= 40);
}

} // namespace

// Prints an 8-byte header as four single bytes and two 16-bit words, then the payload as
// hexadecimal digits without gaps. The header 01 02 03 05 34 12 00 01 gives "01 02 03 05 1234
// 0100". The caller must make sure that length bytes can really be read from packet.
void commandPacketText(const uint8_t* packet, int length, char* out, size_t outSize)
{
    if (!out || outSize == 0)
        return;
    out[0] = '\0';
    if (!packet || length < 8)
        return;
    // The words are stored low byte first and are assembled by hand, so the result depends neither
    // on the byte order of the host nor on the alignment of packet.
    unsigned word4 = packet[4] | (packet[5] << 8);
    unsigned word6 = packet[6] | (packet[7] << 8);
    int used = std::snprintf(out, outSize, "%02X %02X %02X %02X %04X %04X", packet[0], packet[1], packet[2],
                             packet[3], word4, word6);
    // snprintf returns the length the full header would have had. If that does not fit, the buffer
    // already holds a cut, terminated text, and going on would put the write position outside it.
    // Byte 3 is the command code that decides about the payload.
    if (used < 0 || static_cast<size_t>(used) >= outSize || payloadHidden(packet[3]))
        return;
    int payload = length - 8;
    // The header takes 21 characters, the blank 1 and 40 bytes take 80, which makes the 102
    // characters promised in the header file.
    if (payload > 40)
        payload = 40;
    if (payload <= 0)
        return;
    size_t pos = static_cast<size_t>(used);
    // The terminator is written again behind the blank, because the loop below may find no room
    // for a single byte. If the blank itself does not fit, the loop cannot run either, since it
    // needs more space.
    if (pos + 1 < outSize)
        out[pos++] = ' ', out[pos] = '\0';
    // Each round needs two digits and a terminator, so a small buffer ends the dump after a whole
    // byte.
    for (int i = 0; i < payload && pos + 2 < outSize; ++i, pos += 2)
        std::snprintf(out + pos, outSize - pos, "%02X", packet[8 + i]);
}

void singleLineText(const char* text, char* out, size_t outSize)
{
    if (!out || outSize == 0)
        return;
    size_t n = 0;
    if (text) {
        // The smaller of the buffer space and 80 is the limit; outSize - 1 cannot wrap, as size 0
        // has returned above. At most 80 bytes of text are read, so a longer text needs no
        // terminator within reach.
        size_t limit = outSize - 1 < 80 ? outSize - 1 : 80;
        // Each control character is replaced one for one, so a CR LF pair becomes two blanks and
        // the length stays the same.
        for (; n < limit && text[n]; ++n)
            out[n] = (text[n] == '\r' || text[n] == '\n') ? ' ' : text[n];
    }
    // Also reached with a null text, where n is still 0 and the result is empty.
    out[n] = '\0';
}
