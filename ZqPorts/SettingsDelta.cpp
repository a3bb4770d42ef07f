// The base port's settings writer: only the fields that differ from the
// last block sent travel, each as a Set Parameter under the camera's own
// parameter number. The order of the sends is the order the cameras were
// qualified with; several fields depend on ones sent before them.

#include "CCamPort.h"
#include "CameraModels.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies the bytes out, so a byte offset needs no particular alignment. The caller keeps offset +
// 4 inside the block; nothing is checked here.
uint32_t wordAt(const uint8_t* block, size_t offset)
{
    uint32_t v;
    std::memcpy(&v, block + offset, 4);
    return v;
}

void setWordAt(uint8_t* block, size_t offset, uint32_t v)
{
    std::memcpy(block + offset, &v, 4);
}

// Widened to 32 bits on return, so callers can shift the value left by 10 or 20 without losing
// high bits.
uint32_t u16At(const uint8_t* block, size_t offset)
{
    uint16_t v;
    std::memcpy(&v, block + offset, 2);
    return v;
}

// The delta's model groups, from the shared families; model 59, of the
// recorder series and compressed, is asked for by number where it differs.
bool inGroupA(uint32_t m)
{
    return cameramodels::takesTimeCode(m);
}
// With 59 left out here and in inGroupD, a condition that should cover it has to name 59 or use
// isHdModel.
bool inGroupB(uint32_t m)
{
    return cameramodels::recorderSeries(m) && m != 59;
}
bool inGroupC(uint32_t m)
{
    return m == 18 || m == 19 || m == 20 || m == 23 || m == 25;
}
bool inGroupD(uint32_t m)
{
    return cameramodels::deliversCompressedFrames(m) && m != 59;
}
bool isHdModel(uint32_t m)
{
    return m == 55 || m == 56 || m == 59;
}

constexpr uint32_t bit(int n)
{
    return 1u << n;
}

// Clears as well as sets, so a bit left over from an earlier composition cannot survive a false
// condition.
void setBit(uint32_t& word, int n, bool on)
{
    if (on)
        word |= bit(n);
    else
        word &= ~bit(n);
}

} // namespace

// Repeats the send until SetPortParameter returns nonzero, at most kSendAttempts times, logging
// and pausing after each failure. A result of 0 means that no attempt succeeded.
int CCamPort::sendParam(int wireId, uint32_t value)
{
    int result = 0;
    for (int attempt = 1; attempt <= kSendAttempts; ++attempt) {
        result = SetPortParameter(wireId, static_cast<int>(value));
        if (result) break;
        m_portLog.print(m_portId, 1, "ERR: Send Param(%d,%d) Attempt:%d", wireId,
                        static_cast<int>(value), attempt);
        OS_Sleep(1);
    }
    return result;
}

// An unchanged value counts as success (1), so a REQUIRED around this call fails only when a real
// send failed.
int CCamPort::sendParamIfChanged(int wireId, uint32_t value, uint32_t cached)
{
    return value == cached ? 1 : sendParam(wireId, value);
}

uint32_t CCamPort::firmwareInfoWord(size_t offset) const
{
    uint32_t v;
    std::memcpy(&v, m_firmwareInfo + offset, 4);
    return v;
}

// Compares the block with m_settingsCache and sends the differences in a fixed order. The cache
// takes the new block only near the end, so after an early return of 0 the next call still sees
// the differences and sends them again, including those the camera had already taken.
int CCamPort::WriteSettings(const void* settings, uint32_t length)
{
    // The delta-send reads a whole block.
    if (!settings || length < sizeof(SettingsBlock)) return 0;
    // The SDK hands its own, writable block: the read-back request and the
    // option-word composition both answer through it.
    auto* block = static_cast<uint8_t*>(const_cast<void*>(settings));
    const uint8_t* cache = m_settingsCache;

    // All ones in the first word asks for a read-back: the caller's block is filled from the
    // cache, its first word becomes 1024, and nothing goes to the camera.
    if (wordAt(block, 0) == 0xFFFFFFFFu) {
        std::memcpy(block, cache, sizeof m_settingsCache);
        setWordAt(block, 0, 1024);
        return 1;
    }

    const uint32_t model = m_modelCode;
    const bool a = inGroupA(model), b = inGroupB(model), c = inGroupC(model), d = inGroupD(model);
    const bool hd = isHdModel(model);
    auto nw = [&](size_t off) { return wordAt(block, off); };
    auto old = [&](size_t off) { return wordAt(cache, off); };
    auto changed = [&](size_t off) { return nw(off) != old(off); };
    // The field at off, sent under wireId when it changed.
    auto field = [&](int wireId, size_t off) {
        return sendParamIfChanged(wireId, nw(off), old(off));
    };

// Leaves WriteSettings with 0 at the first failed send, before the cache is updated. Sends not
// wrapped in it may fail without stopping the rest. The do/while form lets it stand as the single
// statement of an unbraced if.
#define REQUIRED(expr)                                                                             \
    do {                                                                                           \
        if (!(expr)) return 0;                                                                     \
    } while (0)

    // The network performance follows every settings write, whether or not
    // the camera takes it.
    const int networkSent = field(26, 424);
    m_networkPerformance[0] = m_networkPerformance[1] = static_cast<int32_t>(nw(424));
    REQUIRED(networkSent);
    REQUIRED(field(70, 752));

    if (model == 43) {
        // This sensor has no gain above step 2; steps beyond it are applied
        // by the host, so the camera only ever sees the limited value.
        int32_t limitedNew = std::min<int32_t>(static_cast<int32_t>(nw(392)), 2);
        int32_t limitedOld = std::min<int32_t>(static_cast<int32_t>(old(392)), 2);
        // Both sides are limited before the compare: a step from 3 to 5 is 2 against 2 and sends
        // nothing, while 1 to 4 sends 2.
        if (limitedNew != limitedOld) sendParam(0, static_cast<uint32_t>(limitedNew));
    } else {
        REQUIRED(field(0, 392));
    }
    REQUIRED(field(2, 32));
    REQUIRED(field(3, 44));
    // Goes out on every call for these models, without a compare, a retry or a check of the
    // result.
    if (!b && model != 59) SetPortParameter(96, static_cast<int>(nw(876)));
    REQUIRED(field(4, 56));
    REQUIRED(field(5, 428));

    // The two words travel together, so a change in either resends both. Mode 3 goes to the camera
    // as 1 with a fixed 256 on wire 54, and word 712 is then not used.
    if (changed(464) || changed(712)) {
        if (nw(464) == 3) {
            sendParam(6, 1);
            sendParam(54, 256);
        } else {
            REQUIRED(sendParam(6, nw(464)));
            SetPortParameter(54, static_cast<int>(nw(712)));
        }
    }

    REQUIRED(field(7, 472));
    // The read-back only logs a difference; it does not make the call fail.
    if (changed(472)) {
        int readBack = 0;
        if (GetParameter(7, &readBack) && static_cast<uint32_t>(readBack) != nw(472))
            m_portLog.print(m_portId, 1, "ERR: Send SyncIn (%d)->(%d)", static_cast<int>(nw(472)),
                            readBack);
    }
    REQUIRED(field(8, 496));
    // Word 500 is also added into the delay sent under wire 15 below. With 492 at 100, moving 500
    // from 50 to 80 sends 80 here and 180 there.
    REQUIRED(field(9, 500));
    field(135, 956);
    field(136, 960);
    REQUIRED(field(10, 460));
    REQUIRED(field(11, 480));
    REQUIRED(field(12, 484));
    REQUIRED(field(13, 476));
    REQUIRED(field(82, 792));
    REQUIRED(field(14, 488));
    // The camera counts the sync-out delay from the sync-in edge.
    REQUIRED(sendParamIfChanged(15, nw(492) + nw(500), old(492) + old(500)));

    if (firmwareInfoWord(60) & bit(14)) {
        field(144, 992);
        field(147, 1004);
    }
    // Zero is sent as 1, while the cache later keeps the 0 the caller gave.
    if (changed(964)) sendParam(116, nw(964) == 0 ? 1 : nw(964));

    // The camera takes the region in sensor pixels.
    const uint32_t binFactor = nw(36) + 1;
    // All five go out when one changes, because the factor built from word 36 scales the other
    // four. With word 36 at 1 the factor is 2, so a 640 in word 24 is sent as 1280.
    if (changed(16) || changed(20) || changed(24) || changed(28) || changed(36)) {
        REQUIRED(sendParam(19, binFactor * nw(16)));
        REQUIRED(sendParam(20, binFactor * nw(20)));
        REQUIRED(sendParam(21, binFactor * nw(24)));
        REQUIRED(sendParam(22, binFactor * nw(28)));
        REQUIRED(sendParam(43, nw(36)));
    }
    REQUIRED(field(25, 468));

    if (a || b || hd) {
        REQUIRED(field(16, 504));
        REQUIRED(field(41, 408));
    }
    if ((a || b || c || hd) && (changed(852) || changed(856))) {
        REQUIRED(sendParam(88, nw(852)));
        REQUIRED(sendParam(89, nw(856)));
    }
    if (a || b || hd) REQUIRED(field(87, 844));
    if (a) REQUIRED(field(78, 788));
    if (a || b || model == 56 || model == 59) REQUIRED(field(71, 784));
    if (a || b || c || hd) REQUIRED(field(31, 508));
    if (c) {
        REQUIRED(field(48, 572));
        REQUIRED(field(51, 576));
    }

    // Every model gets these, but each entry still goes out only when its word changed. They are
    // sent in table order, and the first failure ends the call.
    static const struct
    {
        int wireId;
        size_t offset;
    } kAlways[] = {
        {27, 412},  {28, 452}, {29, 456}, {30, 432},  {46, 548}, {83, 796}, {32, 436}, {33, 512},
        {34, 516},  {35, 520}, {36, 440}, {37, 524},  {38, 528}, {39, 532}, {40, 444}, {57, 720},
        {102, 888}, {97, 812}, {56, 448}, {113, 940}, {59, 556}, {60, 560}, {61, 564}, {62, 568},
    };
    for (const auto& f : kAlways)
        REQUIRED(field(f.wireId, f.offset));

    // Older sensors apply sharpening in a register of their own as well.
    const bool sharpenRegisters = !d && !hd;
    if (changed(716)) {
        REQUIRED(sendParam(58, nw(716)));
        if (sharpenRegisters) WriteRegister(752, nw(716));
    }
    if (changed(816)) {
        REQUIRED(sendParam(98, nw(816)));
        // The register takes eight times the value sent on wire 98: 5 there is 40 here.
        if (sharpenRegisters) WriteRegister(748, 8 * nw(816));
    }
    if (d || model == 59) {
        field(143, 988);
        field(146, 996);
    }

    // Models 55 and 56 are left out because the conditions below admit them at any
    // m_firmwareCode2; model 59 has to reach the threshold like the families.
    const bool familyOrHd = a || b || c || model == 59;
    if ((familyOrHd && m_firmwareCode2 >= 119) || model == 55 || model == 56) {
        field(64, 728);
        // One change resends all four, so the camera gets the set from a single block.
        if (changed(736) || changed(740) || changed(744) || changed(748)) {
            sendParam(66, nw(736));
            sendParam(67, nw(740));
            sendParam(68, nw(744));
            sendParam(69, nw(748));
        }
        field(65, 732);
    }
    // The threshold is higher than the one above: a family model at 120 gets wires 64 to 69 but
    // nothing from this part.
    if ((familyOrHd && m_firmwareCode2 >= 124) || model == 55 || model == 56) {
        if (b || model == 59) {
            // These cameras switch their auto-exposure engine with wire 99,
            // inverted: 0 runs it.
            int32_t nowOn = static_cast<int32_t>(nw(756));
            int32_t wasOn = static_cast<int32_t>(old(756));
            // Only a switch between zero and nonzero matters: 0 to 5 sends 0, 5 to 0 sends 1, and
            // 5 to 7 sends nothing. A cached -1 matches neither state, so a send follows whichever
            // way the new value points.
            if (nowOn != 0 && (wasOn == 0 || wasOn == -1))
                sendParam(99, 0);
            else if (nowOn == 0 && wasOn != 0)
                sendParam(99, 1);
        }
        static const struct
        {
            int wireId;
            size_t offset;
        } kAutoExposure[] = {
            {72, 756}, {77, 776}, {81, 780},  {73, 760},  {74, 764},
            {75, 768}, {76, 772}, {114, 924}, {115, 928},
        };
        for (const auto& f : kAutoExposure)
            field(f.wireId, f.offset);
    }

    if (changed(540) || changed(544)) {
        REQUIRED(sendParam(44, nw(540)));
        REQUIRED(sendParam(45, nw(544)));
    }
    REQUIRED(field(86, 808));
    if (model == 22 || model == 23 || model == 24 || model == 25 || model == 32) {
        REQUIRED(field(90, 860));
        REQUIRED(field(91, 864));
        REQUIRED(field(92, 868));
        REQUIRED(field(108, 916));
    }

    // JPEG fields and the two packed pairs.
    const bool jpegFields = firmwareInfoWord(76) & bit(11);
    // Two words share one parameter, the first in the upper 16 bits: 908 = 2 and 904 = 10 give
    // 131082. The low word has to stay below 65536, or it carries into the upper half.
    const uint32_t p1 = nw(908) * 65536u + nw(904), p1Old = old(908) * 65536u + old(904);
    const uint32_t p2 = nw(900) * 65536u + nw(896), p2Old = old(900) * 65536u + old(896);
    if (!d && model != 56 && model != 59) {
        if (jpegFields) {
            REQUIRED(field(103, 892));
            REQUIRED(field(126, 936));
            REQUIRED(sendParamIfChanged(104, p1, p1Old));
            REQUIRED(sendParamIfChanged(110, p2, p2Old));
        }
    } else {
        // For these models the pairs go out whether or not the firmware reports the JPEG fields;
        // only wires 103 and 126 depend on that.
        REQUIRED(sendParamIfChanged(104, p1, p1Old));
        REQUIRED(sendParamIfChanged(110, p2, p2Old));
        field(118, 972);
        // A new pair moves the region origin on these cameras: send it again.
        if (p1 != p1Old || p2 != p2Old) sendParam(19, binFactor * nw(16));
        if (jpegFields) {
            field(103, 892);
            field(126, 936);
        }
        field(141, 968);
    }

    field(100, 404);
    field(101, 552);
    field(109, 800);
    REQUIRED(sendParamIfChanged(111, nw(832) * 65536u + nw(828), old(832) * 65536u + old(828)));
    REQUIRED(field(112, 836));

    if (d || (model >= 46 && model <= 59)) {
        auto packed = [](const uint8_t* blk, size_t off) {
            // Packs three 16-bit values at bits 0, 10 and 20: 1, 2 and 3 give 1 + 2048 + 3145728 =
            // 3147777. Each has to stay below 1024, or it spills into its neighbour.
            return u16At(blk, off) + (u16At(blk, off + 2) << 10) + (u16At(blk, off + 4) << 20);
        };
        sendParamIfChanged(120, packed(block, 976), packed(cache, 976));
        sendParamIfChanged(121, packed(block, 982), packed(cache, 982));
    }

    // This may rewrite words 724 and 872 in the caller's block. It has to run before the block is
    // copied to the cache, so that the cache holds the words as composed.
    if (m_optionWordMode) REQUIRED(composeAndSendOptionWords(block));

    // A cached -1 stands for a period not known yet, so the camera is asked for it. The answer
    // lasts until the whole block is copied over the cache below, or longer if a send before that
    // fails.
    if (static_cast<int32_t>(old(388)) == -1) {
        int period = 0;
        if (GetPortParameter(17, &period))
            setWordAt(m_settingsCache, 388, static_cast<uint32_t>(period));
    }
    sendParam(117, nw(824));

    // The camera refuses an exposure longer than the current period, so the
    // order depends on which way both move.
    const uint32_t exposure = nw(4), period = nw(388);
    // Both values are sent on every call, without a compare against the cache.
    if (exposure < period) {
        REQUIRED(sendParam(1, exposure));
        REQUIRED(sendParam(23, period));
    } else {
        REQUIRED(sendParam(23, period));
        REQUIRED(sendParam(1, exposure));
    }
    int exposureRead = 0, periodRead = 0;
    int readOk = GetParameter(1, &exposureRead);
    readOk &= GetParameter(23, &periodRead);
    // Compared only when both reads succeeded. A mismatch is logged and leaves the return value
    // alone.
    if (readOk && (static_cast<uint32_t>(exposureRead) != exposure ||
                   static_cast<uint32_t>(periodRead) != period))
        m_portLog.print(m_portId, 1, "ERR: Send Exp and T (%d,%d)->(%d,%d)",
                        static_cast<int>(exposure), static_cast<int>(period), exposureRead,
                        periodRead);

    // The cache still holds the previous block while this runs. Its result becomes the return
    // value, but the new block is cached either way.
    int result = sendColorCommands(block);
    std::memcpy(m_settingsCache, block, sizeof m_settingsCache);
    m_configurationDirty = 1;
    return result;
#undef REQUIRED
}

// Derives the two option words from the caller's own bits and other settings, stores them back in
// the block, and sends each one that differs from the cache. Returns 0 when a send fails; the
// block keeps the composed words even then.
int CCamPort::composeAndSendOptionWords(uint8_t* block)
{
    uint32_t option = wordAt(block, 724);
    uint32_t option2 = wordAt(block, 872);
    const uint32_t model = m_modelCode;
    const bool colour = m_colourSensor == 1;
    const uint32_t depth = wordAt(block, 44);
    const uint32_t format = wordAt(block, 32);
    bool sendWithBit31;

    if (inGroupD(model) || isHdModel(model)) {
        // Bit 31 of the caller's word enables composition. Without it these models get zero in
        // both words.
        if (option & bit(31)) {
            setBit(option, 1, wordAt(block, 380) != 0 || wordAt(block, 400) != 0);
            if (colour) {
                // Cleared first, because the block may carry these bits from an earlier
                // composition; the lines below set again what still applies.
                option &= ~(bit(10) | bit(24) | bit(28));
                // Depth decides first: from 17 up, bit 4 is set alone. Below that, bit 6 or 7
                // brings in both 4 and 28, and with neither of them both stay clear.
                if (depth >= 17)
                    option |= bit(4);
                else if (option & (bit(6) | bit(7)))
                    option |= bit(4) | bit(28);
                else
                    option &= ~(bit(4) | bit(28));
                if (wordAt(block, 892) != 0) option |= bit(10);
            } else {
                option |= bit(24);
                option &= ~bit(4);
            }
        } else {
            option = 0;
        }
        option2 = 0;
        sendWithBit31 = true;
    } else {
        const bool extendedTriggers = firmwareInfoWord(72) & bit(23);
        // 0x4C is the ASCII letter L, looked for in the top byte of the word.
        const bool letterL = (firmwareInfoWord(4) >> 24) == 0x4C;
        const bool modes = m_modeFlags[0] || m_modeFlags[1] || extendedTriggers;
        if (option & bit(31)) {
            setBit(option, 0, wordAt(block, 380) != 0);
            setBit(option, 1, wordAt(block, 400) != 0);
            setBit(option, 11, wordAt(block, 412) != 0);
            // When none of the three mode sources is set, bit 23 of the first word and bits 8 and
            // 14 of the second stay as the caller passed them.
            if (modes) {
                const uint32_t mode = wordAt(block, 464);
                if (mode == 2) {
                    if (wordAt(block, 880) != 0) {
                        option2 &= ~bit(8);
                        option &= ~bit(23);
                    } else {
                        option |= bit(23);
                        // Depths 9 to 16 and those above 24 set bit 8: 12 and 32 set it, 8 and 24
                        // clear it.
                        setBit(option2, 8, depth > 24 || (depth >= 9 && depth <= 16));
                    }
                } else if (mode == 3) {
                    option2 |= bit(8) | bit(14);
                    option &= ~bit(23);
                } else {
                    option &= ~bit(23);
                    setBit(option2, 8,
                           extendedTriggers && (depth == 11 || depth == 12 || depth > 30));
                }
            }
            if (colour) {
                option &= ~bit(10);
                option |= bit(26);
                // Formats 0 and 2 set bit 25, and formats 0 and 1 set bits 20 and 24. So 0 has all
                // three, 1 has 20 and 24, 2 has 25 alone, and other formats have none.
                setBit(option, 25, format == 0 || format == 2);
                if (format == 0 || format == 1) {
                    option |= bit(20) | bit(24);
                    setBit(option2, 15, option & bit(19));
                } else {
                    option &= ~(bit(20) | bit(24));
                    option2 &= ~bit(15);
                }
            } else {
                option |= bit(10) | bit(24) | bit(26);
                setBit(option, 25, format == 0);
                option |= bit(20);
                option2 &= ~bit(15);
            }
            option2 |= bit(26);
        } else {
            // Without bit 31 only bit 12 of the caller's word survives, and bits 10, 20, 24 and 26
            // are forced on: 0x1003 becomes 0x5101400.
            option = (option & 0x1000u) | 0x5100400u;
            option2 &= ~bit(26);
        }
        // Applied after both cases, since the fixed word above would otherwise drop the bit.
        if (letterL) option |= bit(30);
        sendWithBit31 = false;
    }

    // Stored before the sends so that WriteSettings caches the composed words. The next call then
    // compares composed with composed; caching the caller's raw words could resend unchanged
    // options.
    setWordAt(block, 724, option);
    setWordAt(block, 872, option2);
    if (option != wordAt(m_settingsCache, 724)) {
        // Bit 31 is removed only from the value sent. The block and the cache keep it, so the
        // compare above includes it.
        if (!sendParam(63, sendWithBit31 ? option : option & ~bit(31))) return 0;
    }
    if (option2 != wordAt(m_settingsCache, 872)) {
        if (!sendParam(93, option2)) return 0;
    }
    return 1;
}
