/*
 * Keeps a camera's settings block coherent: it gives each parameter id a place in the block, fills
 * a fresh block, recomputes the words that follow from others, and forces written values into
 * range. deriveBlock is the centre: initialBlock and makeConsistent both run it twice, because the
 * period depends on a derived minimum and the exposure limit then depends on the period.
 * parameterLimit reports the ranges that makeConsistent enforces for the main recording settings,
 * so the two must be changed together. The camera's fixed properties come through DeviceGeometry,
 * whose config pointer must be set.
 */
#include "SimSettings.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>

namespace fenwarp {

namespace {

// Ids whose words the programs also address by offset keep those offsets;
// every other id gets the next free word from byte 48 on.
struct OffsetTable
{
    std::map<uint32_t, uint32_t> offsets;
    OffsetTable()
    {
        const std::map<uint32_t, uint32_t> fixed = {
            {P_ROIX, 16}, {P_ROIY, 20}, {P_ROIWIDTH, 24}, {P_ROIHEIGHT, 28}, {P_BINNING, 36},
            {P_PIX_DEPTH, 44}, {P_BROC_LEN, 432}, {P_FRAMES, 452}, {P_PRE_TRIG, 456},
            {P_1ST_FRM_IDX, 536}, {P_STARTADDRLO, 540}, {P_STARTADDRHI, 544},
            {P_BROC_TOT_LEN, 548}, {P_EXPOSURE, 820}, {P_PERIOD, 824}, {P_FRAME_SIZE, 932}};
        // One flag per 32-bit word of the block. The header words and all the fixed offsets are
        // marked before any id is placed, so a free-placed id cannot land on a word that a later
        // id owns.
        std::array<bool, kBlockSize / 4> used{};
        for (uint32_t o : {0u, 4u, 8u, 12u, uint32_t(B_SEGMENT_WORD), uint32_t(B_ORIGIN),
                           uint32_t(B_STORED_STATE)})
            used[o / 4] = true;
        for (auto& [id, o] : fixed)
            used[o / 4] = true;
        uint32_t next = 48 / 4;
        // Gives one id its offset: the fixed one if it has one, otherwise the next unused word.
        // The scan has no bound of its own, so kBlockSize must leave a word for every id taken.
        auto take = [&](uint32_t id) {
            auto f = fixed.find(id);
            if (f != fixed.end()) {
                offsets[id] = f->second;
                return;
            }
            while (used[next])
                ++next;
            used[next] = true;
            offsets[id] = next * 4;
        };
        // Ids are placed in ascending order, so adding or removing one without a fixed offset
        // shifts the free-placed ids after it. Side files store the block as raw bytes, which
        // makes these offsets part of their format.
        for (uint32_t id = 0; id < P_TABLE_END; ++id)
            if (id != 29) // the table's unnamed entry
                take(id);
        for (uint32_t id : {P_ROI_SCALE, P_LUT_POINTS1, P_LUT_POINTS2, P_LUT_POINTS3, P_PLAYBACK_POS,
                            P_LENS_CHANGED, P_ROW_TIME, P_MEMORY_STATE, P_SETTINGS_CHANGED,
                            P_STREAM_PRE_LIMIT, P_SDI_AFTER_ACQ, P_SSD_BUFFER_FRAMES})
            take(id);
    }
};

const OffsetTable& table()
{
    // Built on the first lookup and not changed afterwards; the language makes this initialization
    // happen once even when several threads arrive together.
    static const OffsetTable t;
    return t;
}

uint32_t channels(const CameraConfig& c) { return c.color ? 3 : 1; }

// The depth counts all channels together, so it must divide evenly among them, and each share must
// lie between 8 bits and the sensor's depth. A 12-bit colour camera takes 24, 27, 30, 33 and 36;
// zero fails the lower bound.
bool validDepth(const CameraConfig& c, uint32_t d)
{
    uint32_t ch = channels(c);
    if (d % ch)
        return false;
    uint32_t cd = d / ch;
    return cd >= 8 && cd <= c.depth;
}

// If lo is above hi, the result is lo.
uint32_t clampU(uint32_t v, uint32_t lo, uint32_t hi) { return std::max(lo, std::min(v, hi)); }

// Periods and exposures are in nanoseconds: the shortest exposure is 1 microsecond and the longest
// period 1 second.
constexpr uint32_t kMinRoiWidth = 64;
constexpr uint32_t kMinRoiHeight = 16;
constexpr uint32_t kMinExposure = 1000;
constexpr uint32_t kMaxPeriod = 1000000000;

} // namespace

// Returns 0 for an unknown id. That cannot be mistaken for a real offset, because the table
// reserves the first word of the block.
uint32_t paramOffset(uint32_t id)
{
    auto it = table().offsets.find(id);
    return it == table().offsets.end() ? 0 : it->second;
}

// These are the words deriveBlock overwrites, apart from P_IRIG, which it also sets but which
// parameterLimit reports as a 0 to 1 setting. A new derived word has to be added here too, or its
// limits are reported as the full 32-bit range.
bool isDerived(uint32_t id)
{
    switch (id) {
    case P_MAX_WIDTH: case P_MAX_HEIGHT: case P_PERIOD_MIN: case P_FRAME_CAP: case P_FRAME_SIZE:
    case P_EXPOSURE_MAX: case P_IMG_ZOOM_WID: case P_IMG_ZOOM_HGT: case P_FRAME_SIZE_IMG:
    case P_SSD_MAX_FRMS: case P_ROW_TIME: case P_STREAM_PRE_LIMIT:
    case P_SSD_BUFFER_FRAMES:
        return true;
    default:
        return false;
    }
}

bool isReported(uint32_t id)
{
    return std::find(std::begin(kReportedIds), std::end(kReportedIds), id) !=
           std::end(kReportedIds);
}

bool isCompressedModel(uint32_t m)
{
    return m == 37 || m == 39 || (m >= 41 && m <= 45) || m == 59;
}

bool isStreamingModel(uint32_t m) { return (m >= 48 && m <= 54) || m == 57; }

// One, two, three or six bytes per pixel, without row padding; samples over 8 bits take two bytes
// each. 1280 x 800 at depth 36 needs 1024000 * 6 = 6144000 bytes. Widening before the
// multiplication keeps large images from overflowing 32 bits.
uint64_t imageBytes(uint32_t w, uint32_t h, uint32_t depth)
{
    uint64_t px = uint64_t(w) * h;
    if (depth < 9)
        return px;
    if (depth <= 16)
        return 2 * px;
    if (depth <= 24)
        return 3 * px;
    return 6 * px;
}

// Reads the zoomed size that deriveBlock stored, so the block must have been derived since its
// last change. Rotations 1 and 3 exchange width and height.
void deliveredSize(const uint8_t* block, uint32_t& w, uint32_t& h)
{
    w = param(block, P_IMG_ZOOM_WID);
    h = param(block, P_IMG_ZOOM_HGT);
    uint32_t rot = param(block, P_ROT_ANGLE);
    if (rot == 1 || rot == 3)
        std::swap(w, h);
}

void initialBlock(const DeviceGeometry& g, uint8_t* block)
{
    const CameraConfig& c = *g.config;
    // Any word not set below starts at zero.
    memset(block, 0, kBlockSize);
    setWord(block, B_SIZE, kBlockSize);
    setWord(block, B_SIGNATURE, kBlockSignature);
    setWord(block, B_SERIAL, c.serial);
    setParam(block, P_IMG_FORMAT, c.color ? 7 : 1);
    setParam(block, P_PIX_DEPTH, c.depth * channels(c));
    setParam(block, P_REC_MODE, 1);
    setParam(block, P_ROIWIDTH, c.width);
    setParam(block, P_ROIHEIGHT, c.height);
    setParam(block, P_GAMMA, 10);
    setParam(block, P_GAMMA1, 10);
    setParam(block, P_FRAMES, 1000);
    setParam(block, P_PRE_TRIG, 100);
    setParam(block, P_BROC_LEN, 100);
    setParam(block, P_BROC_TOT_LEN, 1000);
    // The indices 0, 4 and 8 are the diagonal of a 3 x 3 matrix, so this writes a scaled identity.
    // It relies on the nine ids being consecutive.
    for (uint32_t i = 0; i < 9; ++i)
        setParam(block, P_WB_11 + i, (i % 4 == 0) ? 65536 : 0);
    // Paint starts neutral: gains 100 %, pedestals at their middle.
    if (c.paint)
        for (uint32_t i = 0; i < 3; ++i) {
            setParam(block, P_PAINT_GAIN_R + i, 100);
            setParam(block, P_PAINT_OFFS_R + i, 250);
        }
    setParam(block, P_BOARD_TEMP, 42);
    setParam(block, P_CI_THR, 255);
    // Auto exposure aims at the scene's own brightness until told otherwise,
    // so switching it on does not move a well-exposed picture.
    setParam(block, P_AE_REFERENCE, 128);
    // A window half the sensor's size and centred: 1280 pixels wide gives 640 starting at 320.
    setParam(block, P_AE_ROIWIDTH, c.width / 2);
    setParam(block, P_AE_ROIHEIGHT, c.height / 2);
    setParam(block, P_AE_ROIX, c.width / 4);
    setParam(block, P_AE_ROIY, c.height / 4);
    setParam(block, P_IMG_ZOOM, 100);
    setParam(block, P_BATTERY_STATUS, 0xFFFFFFFFu);
    setParam(block, P_JPEG_QUAL, 90);
    setParam(block, P_ROI_SCALE, 10000);
    // Image controls at their neutral values: sharpen 1, brightness 25,
    // contrast and saturation 10, hue 180 (no turn), paint gains 1.00 and pedestals at zero
    // (250); a lens starts at f/5.6 and its shortest focal length.
    setParam(block, 55, 1);
    setParam(block, 56, 25);
    setParam(block, 57, 10);
    setParam(block, 58, 180);
    setParam(block, 59, 10);
    for (uint32_t id = 143; id <= 145; ++id)
        setParam(block, id, 100);
    for (uint32_t id = 146; id <= 148; ++id)
        setParam(block, id, 250);
    // The low four lens bits and bit 0x10 decide whether the iris and zoom words get a value;
    // parameterLimit tests the same bits, so a lens without them has 0 as value and as both
    // limits.
    if (c.lens & 0xF)
        setParam(block, 137, 560);
    if (c.lens & 0x10)
        setParam(block, 142, 24);
    // Start at the sensor's own rate, but no faster than 1000 fps.
    deriveBlock(g, block);
    // The first derivation was needed for P_PERIOD_MIN. A sensor whose minimum is 2000000 ns
    // starts at that period, a faster one at 1000000 ns.
    uint32_t period = std::max(param(block, P_PERIOD_MIN), 1000000u);
    setParam(block, P_PERIOD, period);
    setParam(block, P_EXPOSURE, period / 2);
    if (isStreamingModel(c.model))
        setParam(block, P_SSD_STRM_PER, period * 2);
    // The period has changed since the first derivation, and P_EXPOSURE_MAX depends on it.
    deriveBlock(g, block);
}

// Reads the settings and writes only words that are computed from them, so running it again on the
// same settings changes nothing. Binning and zoom are limited in local copies; the stored settings
// are corrected by makeConsistent. The configured maxFps must not be zero, as it is a divisor.
void deriveBlock(const DeviceGeometry& g, uint8_t* block)
{
    const CameraConfig& c = *g.config;
    setParam(block, P_MAX_WIDTH, c.width);
    setParam(block, P_MAX_HEIGHT, c.height);
    uint32_t bin = std::min(param(block, P_BINNING), 3u) + 1;
    uint32_t w = std::max(param(block, P_ROIWIDTH) / bin, 1u);
    uint32_t h = std::max(param(block, P_ROIHEIGHT) / bin, 1u);
    // Rows take the same time whatever the ROI; 16 rows of overhead per frame.
    uint64_t rowNs = std::max<uint64_t>(1, 1000000000ull / c.maxFps / (c.height + 16));
    setParam(block, P_ROW_TIME, uint32_t(rowNs));
    // At 1000 fps and a sensor height of 1008, a row takes 1000000 / 1024 = 976 ns; a 496-row ROI
    // then needs 976 * 512 = 499712 ns, about twice the full-frame rate.
    uint32_t periodMin = uint32_t(std::max<uint64_t>(2000, rowNs * (h + 16)));
    setParam(block, P_PERIOD_MIN, periodMin);
    uint32_t period = param(block, P_PERIOD);
    // Leaves 500 ns of each period unexposed: a period of 1000000 allows 999500. The fallback
    // keeps the limit from dropping below the minimum exposure.
    setParam(block, P_EXPOSURE_MAX, period > kMinExposure + 500 ? period - 500 : kMinExposure);
    // Camera memory holds the sensor samples packed, each frame on 512 bytes.
    uint64_t bytes = (uint64_t(w) * h * c.depth + 7) / 8;
    // 100 x 100 samples of 12 bits take 15000 bytes, stored as 15360. The size uses the sensor
    // depth, not P_PIX_DEPTH, and it is the divisor for the frame capacities below.
    bytes = (bytes + 511) / 512 * 512;
    setParam(block, P_FRAME_SIZE, uint32_t(bytes));
    uint32_t zoom = clampU(param(block, P_IMG_ZOOM), 20, 100);
    // Rounded down to an even size of at least 2: a width of 1275 at 50 % gives 637, stored as
    // 636.
    uint32_t zw = std::max(2u, (w * zoom / 100) & ~1u);
    uint32_t zh = std::max(2u, (h * zoom / 100) & ~1u);
    setParam(block, P_IMG_ZOOM_WID, zw);
    setParam(block, P_IMG_ZOOM_HGT, zh);
    setParam(block, P_FRAME_SIZE_IMG, uint32_t(imageBytes(zw, zh, param(block, P_PIX_DEPTH))));
    // Capped at the largest 32-bit value rather than wrapped when a bank holds more frames than
    // the word can count.
    setParam(block, P_FRAME_CAP, uint32_t(std::min<uint64_t>(g.bank0Bytes / bytes, 0xFFFFFFFFu)));
    // Streaming keeps its pre-trigger frames, and a direct-SSD camera buffers
    // its frames, in camera memory.
    setParam(block, P_STREAM_PRE_LIMIT, param(block, P_FRAME_CAP));
    setParam(block, P_SSD_BUFFER_FRAMES, param(block, P_FRAME_CAP));
    setParam(block, P_SSD_MAX_FRMS, uint32_t(std::min<uint64_t>(g.bank1Bytes / bytes, 0xFFFFFFFFu)));
    uint32_t sync = param(block, P_SYNCIN_CFG);
    setParam(block, P_IRIG, sync >= 5 && sync <= 19 ? 1 : 0);
}

// Brings settings into range in order of dependence: ROI size before its origin, period before
// exposure, record length before the pre-trigger and BROC lengths. Out-of-range values are moved
// to the nearest limit, but an unsupported pixel depth becomes the deepest one.
void makeConsistent(const DeviceGeometry& g, uint8_t* block)
{
    const CameraConfig& c = *g.config;
    setWord(block, B_SIZE, kBlockSize);
    setParam(block, P_BINNING, std::min(param(block, P_BINNING), 3u));
    uint32_t w = clampU(param(block, P_ROIWIDTH), kMinRoiWidth, c.width);
    uint32_t h = clampU(param(block, P_ROIHEIGHT), kMinRoiHeight, c.height);
    setParam(block, P_ROIWIDTH, w);
    setParam(block, P_ROIHEIGHT, h);
    // The origin is limited by the size just clamped, so the window stays on the sensor: 640 of
    // 1280 columns can start at 640 at most. This relies on a sensor of at least 64 x 16, or the
    // subtraction would wrap.
    setParam(block, P_ROIX, std::min(param(block, P_ROIX), c.width - w));
    setParam(block, P_ROIY, std::min(param(block, P_ROIY), c.height - h));
    setParam(block, P_IMG_ZOOM, clampU(param(block, P_IMG_ZOOM), 20, 100));
    if (!validDepth(c, param(block, P_PIX_DEPTH)))
        setParam(block, P_PIX_DEPTH, c.depth * channels(c));
    // Gives the minimum period for the ROI as it now stands, which the next line clamps against.
    deriveBlock(g, block);
    setParam(block, P_PERIOD, clampU(param(block, P_PERIOD), param(block, P_PERIOD_MIN), kMaxPeriod));
    // Renews P_EXPOSURE_MAX for the clamped period; with the old limit, an exposure could stay
    // longer than its frame.
    deriveBlock(g, block);
    setParam(block, P_EXPOSURE,
             clampU(param(block, P_EXPOSURE), kMinExposure, param(block, P_EXPOSURE_MAX)));
    // A recording on disk has a fixed frame count, which overrides the setting; otherwise camera
    // memory sets the upper limit, with 2 as the floor even where fewer fit.
    const uint32_t frames = g.storedFrames ? g.storedFrames
                                           : clampU(param(block, P_FRAMES), 2,
                                                    std::max(2u, param(block, P_FRAME_CAP)));
    setParam(block, P_FRAMES, frames);
    // A camera records at most its record length before the trigger; the
    // frames on disk may all lie before it.
    if (!g.storedFrames)
        setParam(block, P_PRE_TRIG, std::min(param(block, P_PRE_TRIG), frames));
    uint32_t broc = clampU(param(block, P_BROC_LEN), 1, frames);
    setParam(block, P_BROC_LEN, broc);
}

// Selector 0 asks for the minimum, 1 for the maximum and 3 for the default. Another selector or an
// unknown id returns false and leaves value untouched. Several limits are read from the current
// block, so they move when the ROI, period or record length changes.
bool parameterLimit(const DeviceGeometry& g, const uint8_t* block, uint32_t id, uint32_t selector,
                    uint32_t& value)
{
    if (!paramOffset(id) || (selector != 0 && selector != 1 && selector != 3))
        return false;
    const CameraConfig& c = *g.config;
    uint32_t lo = 0, hi = 0xFFFFFFFFu;
    switch (id) {
    case P_EXPOSURE: lo = kMinExposure; hi = param(block, P_EXPOSURE_MAX); break;
    case P_PERIOD: lo = param(block, P_PERIOD_MIN); hi = kMaxPeriod; break;
    case P_ROIWIDTH: lo = kMinRoiWidth; hi = c.width; break;
    case P_ROIHEIGHT: lo = kMinRoiHeight; hi = c.height; break;
    // The inner minimum keeps the subtraction from wrapping if the block holds an ROI wider than
    // the sensor.
    case P_ROIX: hi = c.width - std::min(c.width, param(block, P_ROIWIDTH)); break;
    case P_ROIY: hi = c.height - std::min(c.height, param(block, P_ROIHEIGHT)); break;
    case P_FRAMES: lo = 2; hi = std::max(2u, param(block, P_FRAME_CAP)); break;
    case P_PRE_TRIG: hi = param(block, P_FRAMES); break;
    case P_BROC_LEN: lo = 1; hi = param(block, P_FRAMES); break;
    case P_IMG_ZOOM: lo = 20; hi = 100; break;
    // Only the ends of the range are given: for 12-bit colour it is 24 to 36, yet makeConsistent
    // turns a 25 into 36 because it does not divide by three.
    case P_PIX_DEPTH: lo = 8 * channels(c); hi = c.depth * channels(c); break;
    case P_BINNING: hi = 3; break;
    case P_SYNCIN_CFG: hi = 20; break;
    // Written with the sync-in mode; the camera keeps it as that mode says.
    case P_IRIG: hi = 1; break;
    case P_TRIGIN_CFG: hi = 6; break;                        // trigger input
    case P_ROT_ANGLE: hi = 3; break;
    case P_FLIP: hi = 3; break;
    case P_LUT: hi = 11; break;
    case P_GAMMA: case P_GAMMA1: hi = 40; break;
    case P_REC_MODE: hi = 2; break;
    case P_JPEG_QUAL: lo = 10; hi = 100; break;
    case P_PROP: hi = 5; break;
    // Image controls, auto exposure and the lens: the ranges a camera reports.
    case 55: hi = 7; break;                                  // sharpen
    case 56: hi = 50; break;                                 // brightness
    case 57: case 59: hi = 20; break;                        // contrast, saturation
    case 58: hi = 360; break;                                // hue
    case 70: hi = 4; break;                                  // motion-trigger mode
    case 71: lo = 10; hi = 400; break;                       // motion-trigger level
    case 82: lo = 16; hi = 240; break;                       // auto-exposure target
    case 83: lo = 1; hi = 16; break;                         // auto-exposure speed
    case 123: case 125: hi = 1023; break;                    // gamma levels
    case 143: case 144: case 145: lo = 10; hi = 300; break;  // paint gains
    case 146: case 147: case 148: hi = 500; break;           // paint pedestals
    case 151: hi = 128; break;                               // deflicker threshold
    case 137:                                                // iris, 1/100 f-stop
        if (c.lens & 0xF) { lo = 140; hi = 2200; } else { lo = hi = 0; }
        break;
    case 142:                                                // zoom, mm
        if (c.lens & 0x10) { lo = 24; hi = 70; } else { lo = hi = 0; }
        break;
    default:
        // A derived word cannot be chosen, so both its limits are its present value. Other ids
        // without a case keep the full 32-bit range.
        if (isDerived(id))
            lo = hi = param(block, id);
        break;
    }
    if (selector == 0) {
        value = lo;
    } else if (selector == 1) {
        value = hi;
    } else {
        // Defaults come from a freshly initialized block, so they cannot drift from initialBlock.
        // For a derived id this is its value under the starting settings, which may differ from
        // the limits just computed.
        uint8_t fresh[kBlockSize];
        initialBlock(g, fresh);
        value = param(fresh, id);
    }
    return true;
}

} // namespace fenwarp
