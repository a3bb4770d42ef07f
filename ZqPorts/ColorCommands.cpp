// The colour stages of a settings write: matrix, tone curve, TNK and DNR,
// each sent only when its content changed. Which commands a camera takes
// depends on its generation: the newer models take a 12.12 or 10.10 matrix
// with offsets, the middle generation an 8.8 matrix, the oldest one block
// with a hue/saturation matrix and an 8-bit curve.

#include "CCamPort.h"
#include "CameraModels.h"
#include "ColorMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Copies instead of casting the pointer, so the offset needs no alignment. The word is taken in
// host byte order.
uint32_t wordAt(const uint8_t* block, size_t offset)
{
    uint32_t v;
    std::memcpy(&v, block + offset, 4);
    return v;
}

int intAt(const uint8_t* block, size_t offset)
{
    return static_cast<int>(wordAt(block, offset));
}

void put32(uint8_t* p, uint32_t v)
{
    std::memcpy(p, &v, 4);
}

// The colour matrix C by rows, as the settings block scatters it.
void colourMatrix(const uint8_t* s, int32_t c[9])
{
    // The diagonal sits apart at 436, 440 and 444, while the six other coefficients run on from
    // 512 to 532 in row order.
    static const size_t offsets[9] = {436, 512, 516, 520, 440, 524, 528, 532, 444};
    for (int i = 0; i < 9; ++i)
        c[i] = static_cast<int32_t>(wordAt(s, offsets[i]));
}

PaintSettings paintOf(const uint8_t* s)
{
    PaintSettings p;
    std::memcpy(&p, s + 976, sizeof p);
    return p;
}

// Turns a coefficient into fixed point, dropping the fraction: 1.5 becomes 6144 at scale 4096 and
// 1536 at scale 1024. The clamp has to come before the cast, because converting an out-of-range
// double is undefined.
int32_t scaledWord(double v, double scale)
{
    // A coefficient beyond the word's range saturates instead of wrapping.
    return static_cast<int32_t>(std::clamp(v * scale, -2147483648.0, 2147483647.0));
}

bool isNewerModel(uint32_t m)
{
    return cameramodels::deliversCompressedFrames(m) || m == 55 || m == 56;
}

// Top bit of the settings word at 724. On newer and middle models, matrix and curve are sent only
// when it is set.
constexpr uint32_t kColourComposed = 0x80000000u;

} // namespace

// Sends the curve in chunks of 1024 entries, so 4 chunks cover the whole table and 1 covers only
// its first quarter. A table equal to the last one sent costs no transfer and returns 1. The first
// failed exchange ends the loop.
int CCamPort::sendLut(const uint16_t table[4096], uint32_t channelMask, int chunks)
{
    if (std::memcmp(table, m_lastTableSent, sizeof m_lastTableSent) == 0) return 1;
    // The upper bits of the start word name channels to leave out, so a full mask of 7 starts at 0
    // and a mask of 6 at 0x8000. They do not disturb the table index, which is masked to 12 bits,
    // and four steps of 1024 never carry into them.
    uint32_t start = 0;
    if (!(channelMask & 1)) start += 0x8000;
    if (!(channelMask & 2)) start += 0x4000;
    if (!(channelMask & 4)) start += 0x2000;
    const bool split = m_smallPackets || m_restrictedTransport;
    int result = 1;
    uint8_t req[2064];
    uint8_t rep[8];
    for (int chunk = 0; chunk < chunks && result; ++chunk) {
        uint16_t entries[1024];
        for (uint32_t e = 0; e < 1024; ++e)
            entries[e] = table[(start + e) & 0xFFF];
        std::memset(req, 0, sizeof req);
        put32(req + 8, start);
        put32(req + 12, 1024);
        if (split) {
            // Small transports get each chunk as two messages of 16 + 1024 bytes. Both repeat the
            // same start and count, so only the flag tells the halves apart: 16 for the first, 32
            // for the second.
            for (int part = 0; part < 2 && result; ++part) {
                std::memcpy(req + 16, entries + 512 * part, 1024);
                result =
                    exchange(req, 28, 1040, part ? 32 : 16, rep, sizeof rep, CamTimeout::Default)
                        ? 1
                        : 0;
            }
        } else {
            std::memcpy(req + 16, entries, sizeof entries);
            result = exchange(req, 28, 2064, 0, rep, sizeof rep, CamTimeout::Default) ? 1 : 0;
        }
        start += 1024;
    }
    std::memcpy(m_lastTableSent, table, sizeof m_lastTableSent);
    return result;
}

namespace {

// Command 29: kind 0 TNK, 1 DNR, fifteen thresholds.
void noiseRequest(uint8_t req[28], uint32_t kind, const uint8_t thresholds[15])
{
    // Kind and thresholds end at byte 27; clearing first gives the one padding byte a defined
    // value.
    std::memset(req, 0, 28);
    put32(req + 8, kind);
    std::memcpy(req + 12, thresholds, 15);
}

} // namespace

// Takes one of three paths by camera generation. A matrix or curve that fails stops the call with
// 0, whereas a failed TNK command is only logged. TNK and DNR are compared with m_settingsCache,
// which this method does not update, so the cache must still hold the previous settings when it is
// called.
int CCamPort::sendColorCommands(const uint8_t* s)
{
    if (!s) return 0;
    const uint32_t model = m_modelCode;
    const bool composed = wordAt(s, 724) & kColourComposed;
    uint8_t rep[8];
    int32_t c[9];
    colourMatrix(s, c);
    uint16_t lut[4096];

    // Words 0 to 8 are the matrix, word 9 comes from the settings and words 10 to 12 are the
    // offsets. The cache has 12 slots and leaves word 9 out, so its slots 9 to 11 match words 10
    // to 12. With withOffsets false, the offsets do not take part in the comparison.
    auto sendMatrix = [&](const uint32_t words[13], bool withOffsets) {
        uint32_t cache[12];
        std::memcpy(cache, m_colourCache, sizeof cache);
        bool differs = std::memcmp(words, cache, 9 * 4) != 0;
        if (withOffsets) differs = differs || std::memcmp(words + 10, cache + 9, 3 * 4) != 0;
        int ok = 1;
        if (differs) {
            uint8_t req[60] = {};
            for (int i = 0; i < 13; ++i)
                put32(req + 8 + 4 * i, words[i]);
            ok = exchange(req, 27, sizeof req, 0, rep, sizeof rep, CamTimeout::Default) ? 1 : 0;
        }
        std::memcpy(cache, words, 9 * 4);
        std::memcpy(cache + 9, words + 10, 3 * 4);
        std::memcpy(m_colourCache, cache, sizeof cache);
        return ok;
    };
    // The strength is first expanded to fifteen thresholds; squared is handed on to
    // noiseThresholds and differs between the generations.
    auto sendNoise = [&](uint32_t kind, float strength, bool squared) {
        uint8_t thresholds[15];
        noiseThresholds(strength, squared, thresholds);
        uint8_t req[28];
        noiseRequest(req, kind, thresholds);
        return exchange(req, 29, sizeof req, 0, rep, sizeof rep, CamTimeout::Default) ? 1 : 0;
    };
    auto logFailure = [&](const char* text) { m_portLog.print(m_portId, 1, "%s", text); };

    const uint32_t depth = wordAt(s, 44);
    if (isNewerModel(model)) {
        // Selects the 12.12 matrix with the full 4-chunk curve. Otherwise the camera gets 10.10
        // and a single chunk of 1024 entries, matching its 10-bit table.
        const bool fine = m_firmwareCode >= 197 && model != 55 && model != 56;
        if (composed) {
            const uint32_t step = wordAt(s, 392);
            const uint32_t percentOverride = wordAt(s, 1000);
            static const uint32_t kStepPercent[4] = {100, 141, 200, 282};
            // Without an override the step itself is the gain. With one, the override is scaled by
            // about the square root of two per step: 150 at step 1 gives 150 x 141 / 100 = 211.
            // The 64-bit product keeps large overrides from overflowing.
            auto stepGain = [&](uint32_t st) -> int {
                if (!percentOverride) return static_cast<int>(st);
                // Steps beyond the table keep the override as it is.
                const uint32_t percent = st < 4 ? kStepPercent[st] : 100;
                return static_cast<int>(uint64_t(percentOverride) * percent / 100);
            };
            int gain = 0;
            // Model 43 begins counting above step 2, so its step 3 uses table entry 1. Where
            // neither model test applies, the override is used unscaled, or the gain stays 0.
            if (model == 39 && step != 0)
                gain = stepGain(step);
            else if (model == 43 && step > 2)
                gain = stepGain(step - 2);
            else if (percentOverride)
                gain = static_cast<int>(percentOverride);
            // Depths above 16 are totals for three channels, so 24 counts as 8 bits per channel
            // and 48 as 16. The setting at 56 takes effect only for 8-bit channels.
            const uint32_t channelDepth = depth > 16 ? depth / 3 : depth;
            const int gainMode = channelDepth == 8 ? intAt(s, 56) : 0;
            double out[12];
            const PaintSettings paint = paintOf(s);
            computeColorTransform(fine ? 12 : 10, static_cast<int>(depth), gainMode, gain,
                                  wordAt(s, 448), wordAt(s, 940), intAt(s, 556), intAt(s, 560),
                                  intAt(s, 564), intAt(s, 568), c, m_lookupTable, intAt(s, 836),
                                  out, &paint, lut);
            const double scale = fine ? 4096 : 1024;
            uint32_t words[13];
            // The command wants the coefficients in reverse order, and the offsets likewise:
            // out[0] goes to word 8 and out[9] to word 12. Word 9 between them is not reversed.
            for (int i = 0; i < 9; ++i)
                words[8 - i] = static_cast<uint32_t>(scaledWord(out[i], scale));
            words[9] = wordAt(s, 848);
            for (int i = 0; i < 3; ++i)
                words[12 - i] = static_cast<uint32_t>(scaledWord(out[9 + i], scale));
            if (!sendMatrix(words, true)) {
                logFailure("ERR: Send CCMC cmd");
                return 0;
            }
            if (!sendLut(lut, wordAt(s, 840), fine ? 4 : 1)) {
                logFailure("ERR: Send LUT cmd");
                return 0;
            }
        }
        if (wordAt(s, 720) != wordAt(m_settingsCache, 720)) {
            if (!sendNoise(0, static_cast<float>(intAt(s, 720)), true))
                logFailure("ERR: Send TNK cmd");
        }
        // DNR goes only to cameras on the 12.12 path and to models 55 and 56, and only with
        // composed colour. As the last command, its result becomes the result of the call.
        if (composed && (fine || model == 55 || model == 56) &&
            wordAt(s, 888) != wordAt(m_settingsCache, 888)) {
            int result = sendNoise(1, static_cast<float>(intAt(s, 888)), false);
            if (!result) logFailure("ERR: Send DNR cmd");
            return result;
        }
        return 1;
    }

    if (m_optionWordMode) {
        if (composed) {
            // The matrix builder of this generation takes the coefficients by columns, so C is
            // transposed: c[1], row 0 column 1, lands in byColumns[3].
            int32_t byColumns[9];
            for (int r = 0; r < 3; ++r)
                for (int col = 0; col < 3; ++col)
                    byColumns[3 * r + col] = c[3 * col + r];
            const uint32_t step = wordAt(s, 392);
            const uint32_t clock = m_baseClockHz;
            // The first matching case wins, so the order of the tests matters. Above the clock
            // limits bit 8 is added to the step, making step 2 into 0x102; other cases force 0,
            // and a model matching none sends the plain step.
            uint32_t gainWord = step;
            if (model == 11 && m_sensorCode == 0)
                gainWord = 0;
            else if (cameramodels::takesTimeCode(model) && clock > 230000000u)
                gainWord = step | 0x100;
            else if ((model == 28 || model == 32) && clock > 200000000u)
                gainWord = step | 0x100;
            else if ((model == 30 || model == 31 || model == 34 || model == 35 || model == 36) &&
                     m_firmwareCode >= 171 && m_register4369 == 0)
                gainWord = 0;
            else if (model == 27 || model == 38)
                gainWord = 0;
            // Only 8-bit channels, alone or as 24-bit colour, use the setting at 56; other depths
            // pass 0.
            const uint32_t shiftWord = (depth == 8 || depth == 24) ? wordAt(s, 56) : 0;
            const uint32_t readoutMode = wordAt(s, 464);
            const bool readoutA = m_modeFlags[0] && readoutMode == 2;
            const bool readoutB = m_modeFlags[1] && readoutMode == 3;
            int tableFlag;
            if ((readoutA || readoutB) && wordAt(s, 880) == 0)
                tableFlag = 0;
            else
                tableFlag = readoutMode <= 1 ? intAt(s, 836) : 0;
            const int outBits = (model == 21 || m_modeFlags[0] || readoutB) ? 12 : 10;
            int32_t q[9];
            buildCcmcMatrixAndLut(outBits, static_cast<int>(depth), byColumns, wordAt(s, 448),
                                  wordAt(s, 940), intAt(s, 556), intAt(s, 560), intAt(s, 564),
                                  intAt(s, 568), gainWord, shiftWord, tableFlag, m_lookupTable, q,
                                  lut, model);
            // Words 10 to 12 stay zero because this generation takes no offsets. After the shift
            // below, 1.0 (0x00010000) becomes 0x100 and -1.0 (0xFFFF0000) becomes 0x00FFFF00.
            uint32_t words[13] = {};
            // The 16.16 pattern read as unsigned and scaled to 8.8: a
            // negative coefficient keeps its two's-complement bits.
            for (int i = 0; i < 9; ++i)
                words[i] = static_cast<uint32_t>(q[i]) >> 8;
            words[9] = wordAt(s, 848);
            if (!sendMatrix(words, false)) {
                logFailure("ERR: Send CCMC cmd");
                return 0;
            }
            if (!sendLut(lut, wordAt(s, 840), 4)) {
                logFailure("ERR: Send LUT cmd");
                return 0;
            }
        }
        if (wordAt(s, 720) != wordAt(m_settingsCache, 720)) {
            if (!sendNoise(0, static_cast<float>(intAt(s, 720)), false))
                logFailure("ERR: Send TNK cmd");
        }
        // DNR depends on an option bit of the camera here, not on composed colour, so it can go
        // out even when matrix and curve were skipped.
        if ((m_descriptorOptions & 0x100) && wordAt(s, 888) != wordAt(m_settingsCache, 888)) {
            float d = static_cast<float>(intAt(s, 888));
            // With m_colourSensor at 0 the strength is multiplied by ten before the thresholds are
            // computed, so a setting of 3 acts as 30.
            if (m_colourSensor == 0) d *= 10;
            int result = sendNoise(1, d, false);
            if (!result) logFailure("ERR: Send DNR cmd");
            return result;
        }
        return 1;
    }

    // The oldest cameras take the whole block on every write.
    int32_t matrix[9];
    uint8_t curve8[256];
    buildLegacyColorBlock(intAt(s, 556), intAt(s, 560), wordAt(s, 448), wordAt(s, 940),
                          intAt(s, 564), intAt(s, 568), matrix, curve8);
    // The block is 8 bytes, then nine matrix words up to byte 43, then the 256-byte curve from 44,
    // which adds up to 300. No cache is consulted on this path.
    uint8_t req[300] = {};
    for (int i = 0; i < 9; ++i)
        put32(req + 8 + 4 * i, static_cast<uint32_t>(matrix[i]));
    std::memcpy(req + 44, curve8, sizeof curve8);
    exchange(req, 25, sizeof req, 0, rep, sizeof rep, CamTimeout::Default);
    return 1;
}
