// Recordings of a camera: the two banks and their segment lists, arming,
// the status poll, playback positions and frame reads into the raw buffer.

#include "CamDevice.h"

#include "CameraMath.h"
#include "CompressedFrameDecoder.h"
#include "DisplayConversion.h"
#include "Utilities.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstring>

namespace {

// The SDK's segment lists, used by loadStoredSegments only; too large for
// the stack.
SettingsBlock gListBlocks[256];
// One section table per list entry, at the entry's index times kBrocSectionTableBytes. Both arrays
// hold 256 entries, the count that loadStoredSegments passes to the SDK.
uint8_t gListSections[256 * kBrocSectionTableBytes];

} // namespace

// ---- buffers ----------------------------------------------------------------

uint64_t CamDevice::bufferPixels(uint32_t binning, uint32_t roiWidth, uint32_t roiHeight)
{
    // The numbers come from a settings block, which a damaged recording or
    // file can fill with anything: the buffers made ahead of time stop at
    // 64 Mpixel (16 x a 2048 x 2048 ROI), and every read still grows them
    // to the request it makes (ensureRawBytes).
    constexpr uint64_t kMaxPixelsAhead = uint64_t(1) << 26;
    // Binning counts from 0, so 1 means a factor of 2 on each side: a 1024 x 1024 ROI then needs 4
    // x 1048576 pixels. Values above 3 are treated as 3.
    const uint64_t bin = std::min(binning, 3u) + 1;
    // Capping each side before multiplying keeps the product within 2^56, so it can't wrap around
    // in 64 bits before the final limit is applied.
    const uint64_t w = std::min<uint64_t>(roiWidth, kMaxPixelsAhead);
    const uint64_t h = std::min<uint64_t>(roiHeight, kMaxPixelsAhead);
    return std::min(bin * bin * w * h, kMaxPixelsAhead);
}

// Sizes both buffers anew and zeroes them, so the last image is lost. rawFrame counts in 16-bit
// words, hence the division by 2.
void CamDevice::resizeBuffers(uint64_t pixels)
{
    pixelCount = pixels;
    // Two images per request in double-exposure mode, each up to three u16
    // channels per pixel: 12 bytes per pixel covers every request.
    rawFrame.assign(size_t(pixels * 12 / 2), 0);
    display.assign(size_t(pixels * 4), 0);
}

// Grows the buffer but doesn't shrink it, and rounds an odd byte count up: 5 bytes take 3 words.
// Growing may move the data, so a pointer into rawFrame must be fetched after this call.
void CamDevice::ensureRawBytes(uint64_t bytes)
{
    const uint64_t words = (bytes + 1) / 2;
    if (rawFrame.size() < words) rawFrame.resize(size_t(words), 0);
}

// One sample byte per pixel up to depth 8, two up to 16, three up to 24 and six above that. The
// product is formed in 64 bits so that large sizes don't overflow.
uint64_t CamDevice::sampleBytes(uint32_t w, uint32_t h, uint32_t depth)
{
    const uint64_t pixels = uint64_t(w) * h;
    return depth < 9 ? pixels : depth <= 16 ? 2 * pixels : depth <= 24 ? 3 * pixels : 6 * pixels;
}

// Builds a whole request just to read its size, which also grows the raw buffer as a side effect.
// The count leaves out the length word of compressed frames.
uint64_t CamDevice::requestBytes()
{
    ImageRequest request;
    fillImageRequest(request);
    return uint64_t(request.byteCount);
}

void CamDevice::fillImageRequest(ImageRequest& request)
{
    uint32_t w = 0, h = 0, depth = 0;
    imageSize(w, h, &depth);
    const uint64_t perImage = sampleBytes(w, h, depth);
    const bool doubleExposure = parameter(ZQP_EXP_MODE) == 3;
    const uint32_t images = doubleExposure ? 2 : 1;
    const uint64_t total = perImage * images;
    // Compressed frames carry their length word in front of the payload.
    const uint64_t needed = total + (cameramodels::deliversCompressedFrames(desc.modelCode) ? 4 : 0);
    // Must come before the buffer address is taken below, as growing can move the data. The
    // request holds a bare address, so the buffer must not be resized until the request has been
    // served.
    ensureRawBytes(needed);
    request.buffer = uint64_t(uintptr_t(rawFrame.data()));
    // The field has 32 bits, so a larger total is capped instead of wrapping to a small number.
    // The extra 4 bytes for compressed frames are reserved in the buffer but not reported here.
    request.byteCount = uint32_t(std::min<uint64_t>(total, 0xFFFFFFFFu));
    request.images = images;
    request.reserved = 0;
    request.width = w;
    request.height = h;
    request.depth = depth;
}

void CamDevice::clearDisplayBuffer()
{
    std::fill(display.begin(), display.end(), uint8_t(0));
}

// ---- segments -----------------------------------------------------------------

void CamDevice::selectSegment(int index)
{
    const uint32_t bank = banks.current;
    const int count = banks.count(bank);
    if (count == 0) return;
    // An index out of range means the last segment; selectStorage relies on this by passing -1.
    if (index < 0 || index >= count) index = count - 1;
    banks.selected[bank] = uint32_t(index);
    loadSettingsBlock(banks.at(bank, index)->settings);
}

bool CamDevice::removeSegment(int index)
{
    if (index < 0 || index >= banks.count()) return false;
    return banks.removeAt(index);
}

// Works on the current bank alone: our list is cleared along with the camera's recordings, and the
// other bank stays as it is.
bool CamDevice::eraseAllSegments()
{
    if (banks.current == 0) {
        banks.clearMemoryBank();
        eraseMemorySegments();
        setParameter(ZQP_MEMORY_STATE, 0);
    } else {
        banks.clearSsdBank();
        eraseSsdSegments();
    }
    return true;
}

// With no segment selected, the start of the current bank stands in.
uint64_t CamDevice::segmentStartAddress() const
{
    const RecordedSegment* s = banks.selectedSegment();
    return s ? s->startAddress() : banks.bankStart[std::min(banks.current, 1u)];
}

uint32_t CamDevice::segmentFirstFrameIndex()
{
    const RecordedSegment* s = banks.selectedSegment();
    return s ? s->firstIndex() : parameter(ZQP_1ST_FRM_IDX);
}

uint32_t CamDevice::sectionFirstFrame(int section) const
{
    const RecordedSegment* s = banks.selectedSegment();
    // The table has 256 entries, whatever the recording claims.
    if (!s || section < 0 || section >= kBrocSectionCount) return 0;
    return s->sections[section].firstFrame;
}

uint64_t CamDevice::sectionAddress(int section) const
{
    const RecordedSegment* s = banks.selectedSegment();
    if (!s || section < 0 || section >= kBrocSectionCount) return 0;
    return s->sections[section].start;
}

// Counts the frames that fit the whole bank, whatever is already recorded in it. freeFramesIn
// gives the room that is left.
uint32_t CamDevice::bankFrameCapacity()
{
    const uint32_t bank = std::min(banks.current, 1u);
    const uint32_t frameSize = parameter(ZQP_FRAME_SIZE);
    if (!frameSize || banks.bankEnd[bank] <= banks.bankStart[bank]) return 0;
    return uint32_t(
        std::min<uint64_t>((banks.bankEnd[bank] - banks.bankStart[bank]) / frameSize, 0xFFFFFFFFu));
}

// Without exact, the last segment's own frames count as free; with exact, counting starts behind
// them. For a bank of 1000 bytes with 10-byte frames and a last segment at 400 that is 300 bytes
// long, the results are 60 and 30. emptyFrameSize matters only for a bank with no segments, since
// otherwise the last segment's frame size is used.
uint32_t CamDevice::freeFramesIn(uint32_t bank, bool exact, uint32_t emptyFrameSize) const
{
    bank = std::min(bank, 1u);
    const uint64_t start = banks.bankStart[bank];
    const uint64_t end = banks.bankEnd[bank];
    const RecordedSegment* last = banks.last(bank);
    if (!last) {
        if (!emptyFrameSize || end <= start) return 0;
        return uint32_t(std::min<uint64_t>((end - start) / emptyFrameSize, 0xFFFFFFFFu));
    }
    const uint32_t frameSize = last->frameSize();
    if (!frameSize) return 0;
    uint64_t from = last->startAddress();
    if (exact) from += last->byteLength();
    if (from >= end) return 0;
    return uint32_t(std::min<uint64_t>((end - from) / frameSize, 0xFFFFFFFFu));
}

uint32_t CamDevice::freeFrames(bool exact)
{
    return freeFramesIn(banks.current, exact, parameter(ZQP_FRAME_SIZE));
}

// Models that record to the host always report full. For the others, fewer than 30 free frames
// counts as full.
bool CamDevice::isMemoryFull(bool exact)
{
    if (cameramodels::recordsToHost(desc.modelCode)) return true;
    return freeFrames(exact) < 30;
}

void CamDevice::bankMemory(uint64_t& freeBytes, uint64_t& totalBytes, uint32_t bank) const
{
    bank = std::min(bank, 1u);
    const uint64_t start = banks.bankStart[bank];
    const uint64_t end = banks.bankEnd[bank];
    totalBytes = end > start ? end - start : 0;
    const RecordedSegment* last = banks.last(bank);
    if (!last) {
        freeBytes = totalBytes;
        return;
    }
    // Used space is taken as everything up to the end of the last segment, so a gap left by a
    // removed earlier segment isn't counted as free.
    const uint64_t used = last->endAddress();
    freeBytes = end > used ? end - used : 0;
}

void CamDevice::recordCapacity(uint32_t& memoryFrames, uint32_t& ssdFrames, uint32_t& ssdMaxFrames,
                               uint32_t& ssdFps)
{
    const uint32_t frameSize = parameter(ZQP_FRAME_SIZE);
    const uint64_t bank0 =
        banks.bankEnd[0] > banks.bankStart[0] ? banks.bankEnd[0] - banks.bankStart[0] : 0;
    const uint32_t m = frameSize ? uint32_t(std::min<uint64_t>(bank0 / frameSize, 0xFFFFFFFFu)) : 0;
    // The storage figure is also limited to what the whole memory bank can hold, so a large card
    // doesn't raise it beyond one memory's worth of frames.
    ssdFrames = std::min(freeFramesIn(1, false, frameSize), m);
    memoryFrames = banks.current == 1 ? m : freeFramesIn(0, false, frameSize);
    ssdMaxFrames = parameter(ZQP_SSD_MAX_FRMS);
    const uint32_t period = parameter(ZQP_SSD_STRM_PER);
    // A period of 0 leaves ssdFps as the caller set it, so it should be initialised before the
    // call.
    if (period) ssdFps = rateFromPeriod(period);
}

uint64_t CamDevice::recordingBytes()
{
    return uint64_t(parameter(ZQP_FRAMES)) * parameter(ZQP_FRAME_SIZE);
}

// ---- recording ------------------------------------------------------------------

int CamDevice::startRecording(uint64_t address, uint32_t frameCount, uint32_t preTriggerFrames,
                              ZqRecordEndCallback callback, uint32_t mode, CallbackContext* context)
{
    // Remembered for grabLiveImage, which returns 1 once on its next live grab and then clears it.
    recordingStarted = 1;
    return CamHandle::startRecording(uint32_t(address), uint32_t(address >> 32), frameCount,
                                     preTriggerFrames, callback, mode, context);
}

void CamDevice::stopRecording()
{
    uint32_t state = 0;
    CamHandle::stopRecording(state);
}

int CamDevice::startAcquisition()
{
    const int result = setAcquisition(1);
    acquiring = 1;
    return result;
}

int CamDevice::stopAcquisition()
{
    acquiring = 0;
    return setAcquisition(0);
}

int CamDevice::status(uint32_t& state, uint32_t& progress, uint32_t* extra)
{
    return getStatus(state, progress, extra);
}

int CamDevice::streamStatus(uint32_t& a, uint32_t& b)
{
    uint32_t busy = 0, mode = 0;
    return getStatus(busy, mode, &a, &b);
}

// Returns 1 once the camera reports idle and 0 on timeout. A timeout of zero or less returns 0
// without asking the camera.
int CamDevice::waitUntilIdle(int timeoutMs)
{
    if (timeoutMs <= 0) return 0;
    QElapsedTimer timer; // monotonic
    timer.start();
    for (;;) {
        waitMilliseconds(1);
        // busy starts at 1 and a failed query counts as busy, so a passing communication error
        // prolongs the wait instead of ending it as idle.
        uint32_t busy = 1, mode = 0;
        if (getStatus(busy, mode) == 0 && busy == 0) return 1;
        if (timer.elapsed() >= timeoutMs) return 0;
    }
}

// Appends a segment behind the last one in the current bank, or in both banks, and shortens the
// record length where it doesn't fit. A negative firstIndex takes the first frame index from the
// camera's parameters.
void CamDevice::addRecordedSegment(bool bothBanks, int firstIndex)
{
    const uint32_t first = firstIndex < 0 ? parameter(ZQP_1ST_FRM_IDX) : uint32_t(firstIndex);
    const uint32_t startBank = std::min(banks.current, 1u);
    std::vector<uint32_t> visit;
    if (bothBanks && banks.bankEnd[1] != 0)
        visit = {0, 1};
    else
        visit = {startBank};

    for (uint32_t bank : visit) {
        banks.current = bank;
        const RecordedSegment* last = banks.last(bank);
        const uint64_t start = last ? last->endAddress() : banks.bankStart[bank];
        const uint32_t frameSize = parameter(ZQP_FRAME_SIZE);
        // Must be computed before addSegment: afterwards the new segment would be the bank's last
        // one and its own length would be subtracted.
        const uint32_t free = freeFramesIn(bank, true, frameSize);
        uint32_t f = parameter(ZQP_FRAMES);
        uint32_t p = parameter(ZQP_PRE_TRIG);
        uint32_t b = parameter(ZQP_BROC_LEN);
        const uint32_t r = parameter(ZQP_REC_MODE);
        RecordedSegment* segment = banks.addSegment(start, settings, frameSize, first);
        const uint32_t origin = bank == 1 ? kOriginStorage : kOriginMemory;
        segment->settings.origin = origin;
        if (f <= free) continue;
        // In this mode the record is two sections of length b. If they don't fit, b becomes half
        // the free frames, rounded down to an even number: 1003 free frames give b = 500 and f =
        // 1000. The pre-trigger must fit into one section.
        if (r == 2) {
            if (uint64_t(2) * b > free) b = free / 2 / 2 * 2;
            f = 2 * b;
            p = std::min(p, b);
        } else {
            p = std::min(p, free);
            f = free;
        }
        // Only the bank that was current on entry may change the camera's parameters. For the
        // other bank the limits go into its segment alone, so that its free space doesn't shorten
        // the recording set up on the camera.
        if (bank == startBank) {
            setParameter(ZQP_FRAMES, f);
            setParameter(ZQP_PRE_TRIG, p);
            setParameter(ZQP_BROC_LEN, b);
            setParameter(ZQP_BROC_TOT_LEN, f);
            refreshSettings();
            // The refresh copies the camera's block over the new segment,
            // whose origin word the camera does not keep.
            segment->settings.origin = origin;
        } else {
            segment->settings.frames = f;
            segment->settings.brocTotalLength = f;
            segment->settings.preTrigger = p;
            segment->settings.brocLength = b;
        }
    }
    // The loop switches the current bank as it goes; this puts back the one the caller had chosen.
    banks.current = startBank;
}

// Rebuilds the storage bank's list from what the camera returned. The caller's arrays are sorted
// in place, the section tables together with their blocks so that index i still matches in both.
void CamDevice::takeStoredList(SettingsBlock* blocks, uint8_t* sections, uint32_t count)
{
    count = std::min(count, 256u);
    sortStoredSegments(blocks, sections, count);
    const uint64_t end = banks.bankEnd[1];
    const uint32_t saved = banks.current;
    banks.current = 1;
    // The card's list replaces what we knew of it; read twice it must not
    // list its recordings twice.
    banks.clearSsdBank();
    for (uint32_t i = 0; i < count; ++i) {
        // The last entry may still be being written: not listed.
        if (i + 1 == count && blocks[i].storedState == 2) break;
        SettingsBlock block = blocks[i];
        block.origin = kOriginStorage;
        const uint64_t start = block.startAddress();
        const uint32_t frameSize = block.frameBytes;
        auto segment = std::make_unique<RecordedSegment>();
        if (sections)
            memcpy(segment->sections, sections + size_t(i) * kBrocSectionTableBytes,
                   kBrocSectionTableBytes);
        // A recording that claims to run past the bank's end is cut to what fits: from 900 with
        // 10-byte frames and an end of 1000, 20 frames become 10. The list ends after such an
        // entry. A frame size of 0 skips the check and with it the division.
        const bool pastEnd = frameSize && start + uint64_t(block.frames) * frameSize > end;
        if (pastEnd) {
            block.frames = start < end ? uint32_t((end - start) / frameSize) : 0;
            block.preTrigger = std::min(block.preTrigger, block.frames);
        }
        segment->settings = block;
        banks.list[1].push_back(std::move(segment));
        banks.selected[1] = uint32_t(banks.list[1].size() - 1);
        if (pastEnd) break;
    }
    banks.current = saved;
}

// Rebuilds the memory bank's list. It sorts a copy because the caller's blocks are const, and
// passes no section tables since none are read for memory.
void CamDevice::takeMemoryList(const SettingsBlock* blocks, uint32_t count)
{
    count = std::min(count, 256u);
    // Older firmware lists the recording in progress as its last entry.
    if (desc.firmware1 <= 168 && count >= 2) --count;
    banks.clearMemoryBank();
    // The camera lists its memory in its own order; the open segment goes
    // after the last recording in memory, so the list must be in address
    // order or the next recording would overwrite an older one.
    std::vector<SettingsBlock> sorted(blocks, blocks + count);
    sortStoredSegments(sorted.data(), nullptr, count);
    for (const SettingsBlock& entry : sorted) {
        // Entries with a start address of 0 are left out of the list.
        if (entry.startAddress() == 0) continue;
        auto segment = std::make_unique<RecordedSegment>();
        segment->settings = entry;
        segment->settings.origin = kOriginMemory;
        banks.list[0].push_back(std::move(segment));
        banks.selected[0] = uint32_t(banks.list[0].size() - 1);
    }
}

// readSettingsFirst sets the direction: true takes the camera's settings over, false writes ours
// to it. The stored lists are then read or erased, and finally an open segment is added for the
// next recording.
void CamDevice::loadStoredSegments(bool readSettingsFirst, bool eraseStored, bool listMemory)
{
    if (readSettingsFirst)
        readSettings();
    else
        writeSettings();
    const uint32_t prop = parameter(ZQP_PROP);
    // 5 and 2 are the values selectStorage writes when it switches to the storage bank.
    const bool ssdInUse = hasSsd() && (prop == 5 || prop == 2);

    if (eraseStored) {
        eraseSsdSegments();
    } else if (hasSsd()) {
        banks.current = 1;
        uint32_t count = 256;
        // The list is replaced only when the read succeeds; after a failure the known one stays.
        if (readSegmentList(1, gListBlocks, gListSections, count) == 0)
            takeStoredList(gListBlocks, gListSections, count);
        if (readSettingsFirst) banks.current = 0;
    }
    if (!ssdInUse && !readSettingsFirst && !eraseStored && listMemory) {
        banks.current = 0;
        uint32_t count = 256;
        if (readSegmentList(0, gListBlocks, nullptr, count) == 0)
            takeMemoryList(gListBlocks, count);
    }
    // Has to be settled before addRecordedSegment, which treats the current bank as the one whose
    // limits go to the camera.
    banks.current = ssdInUse ? 1 : 0;
    addRecordedSegment(true, -1);
}

// Choosing memory, which is any target other than 1 or 2, erases the recordings in it and starts
// with one fresh segment. Choosing storage keeps its recordings.
void CamDevice::selectStorage(int target)
{
    banks.current = target == 1 || target == 2 ? 1 : 0;
    setParameter(ZQP_PROP, target == 1 ? 5 : target == 2 ? 2 : 0);
    if (banks.current == 0) {
        banks.clearMemoryBank();
        eraseMemorySegments();
        setParameter(ZQP_MEMORY_STATE, 0);
        addRecordedSegment(false, -1);
    } else if (banks.count(1) > 0) {
        // The storage bank's last segment is reused and brought up to the current settings, so
        // switching back and forth doesn't pile up segments. Its origin is set again after the
        // update.
        const int last = banks.count(1) - 1;
        banks.updateSegment(last, settings, 0);
        banks.last(1)->settings.origin = kOriginStorage;
    } else {
        addRecordedSegment(false, -1);
    }
    selectSegment(-1);
}

// Sets the state mapPlaybackIndex works from: the frame count, the ring start and the section
// length. After a recording the ring start comes from the camera and is stored in the selected
// segment; otherwise it is read from there. A nonzero result comes only from a failed section
// read.
int CamDevice::preparePlayback(bool afterRecording)
{
    const uint32_t r = parameter(ZQP_REC_MODE);
    const uint32_t recordLength = parameter(ZQP_FRAMES);
    frames = recordLength;
    preTrigger = parameter(ZQP_PRE_TRIG);
    if (r == 0) {
        // Test recordings keep two frames the camera works in; a record
        // length below that has nothing to play.
        preTrigger = 0;
        frames = recordLength >= 2 ? recordLength - 2 : 0;
    }
    // mapPlaybackIndex reloads firstOffset only when the section changes. Starting at section 0
    // therefore requires firstOffset to hold that section's start, as set below.
    currentSection = 0;
    sectionTurn = 0;
    const uint32_t period = parameter(ZQP_PERIOD);
    playbackFps = period < 1 ? 100 : rateFromPeriod(period);
    playbackSyncIn = parameter(ZQP_SYNCIN_CFG);
    sectionLength = r == 2 ? parameter(ZQP_BROC_LEN) : 0;

    if (!afterRecording) {
        firstOffset = r != 2 ? segmentFirstFrameIndex() : sectionFirstFrame(0);
        return 0;
    }
    if (r != 2) {
        firstOffset = 0;
        if (r == 1) {
            uint32_t a = 0, b = 0, trigger = 0, d = 0;
            if (getTriggerPosition(a, b, trigger, d) == 0) {
                // The oldest frame lies preTrigger frames before the trigger in a ring, so a
                // negative result wraps once: with 1000 frames, a trigger at 200 and a pre-trigger
                // of 300, -100 becomes 900. The signed 64-bit type is what lets the difference go
                // below zero.
                int64_t offset = int64_t(trigger) - int64_t(preTrigger);
                if (offset < 0) offset += frames;
                firstOffset = offset < 0 ? 0 : uint32_t(offset);
            }
        }
        if (RecordedSegment* s = banks.selectedSegment()) s->settings.firstFrameIndex = firstOffset;
        return 0;
    }
    // BROC: whole sections only, and never more than the table holds.
    uint32_t sections = sectionLength ? std::max(frames / sectionLength, 1u) : 1;
    sections = std::min<uint32_t>(sections, kBrocSectionCount);
    // Frames beyond the last whole section are dropped: 1000 frames in sections of 300 leave 3
    // sections and 900 frames. A section length of 0 leaves no frames.
    frames = sectionLength * sections;
    BrocSection table[kBrocSectionCount] = {};
    const int result = getBrocSections(table, sections);
    if (result != 0) return result;
    // Copies the full table, so entries beyond the sections read become zero in the segment. A
    // failed read has already returned and leaves the old table in place.
    if (RecordedSegment* s = banks.selectedSegment()) memcpy(s->sections, table, sizeof table);
    firstOffset = table[0].firstFrame;
    return 0;
}

// ---- playback positions and frames ---------------------------------------------------

void CamDevice::turnPlaybackOrder(uint32_t index)
{
    // Makes the given playback index the new first frame. The early return avoids a modulo by
    // zero.
    if (frames == 0) return;
    index %= frames;
    // With sections, the turn is kept apart from firstOffset, which is the ring start of one
    // section and is overwritten whenever playback enters another.
    if (sectionLength > 0)
        sectionTurn = uint32_t((uint64_t(sectionTurn) + index) % frames);
    else
        firstOffset = uint32_t((uint64_t(firstOffset) + index) % frames);
}

// Turns a playback position into the address and frame number that the camera reads by. forFile
// affects only sectioned recordings in the storage bank.
void CamDevice::mapPlaybackIndex(uint32_t index, bool forFile, uint64_t& address, uint32_t& frame)
{
    const uint32_t length = sectionLength;
    if (length > 0) {
        if (frames > 0) index = uint32_t((uint64_t(index) + sectionTurn) % frames);
        // With sections of 100, index 250 is section 2, offset 50. If that section's ring starts
        // at 70, the frame is 120 modulo 100, which is 20.
        const uint32_t section = index / length;
        const uint32_t offset = index % length;
        if (int32_t(section) != currentSection) {
            currentSection = int32_t(section);
            firstOffset = sectionFirstFrame(int(section));
        }
        // A section's ring start from a damaged table still lands in the section.
        const uint64_t f = (uint64_t(firstOffset) + offset) % length;
        frame = uint32_t(f);
        // Playback from storage addresses the sections as laid out one after the other from the
        // start of the memory bank, while reads for a file use the address in the section table.
        if (!forFile && banks.current == 1) {
            const RecordedSegment* s = banks.selectedSegment();
            const uint64_t frameSize = s ? s->frameSize() : 0;
            address = banks.bankStart[0] + frameSize * section * length;
        } else {
            address = sectionAddress(int(section));
        }
        return;
    }
    // Without sections the whole recording is one ring: with 1000 frames and a start at 900, index
    // 150 gives 1050 and wraps to 50. It wraps only once, so start and index must each lie within
    // the recording.
    uint64_t f = uint64_t(firstOffset) + index;
    if (f >= frames) f -= frames;
    frame = uint32_t(f);
    address = banks.current == 1 ? banks.bankStart[0] : segmentStartAddress();
}

int CamDevice::readFrame(uint32_t playbackIndex)
{
    uint64_t address = 0;
    uint32_t frame = 0;
    mapPlaybackIndex(playbackIndex, false, address, frame);
    return readFrameAt(address, frame);
}

int CamDevice::readFrameAt(uint64_t address, uint32_t frame)
{
    // With video output on, the frame doesn't pass through rawFrame, and neither the buffer nor
    // the frame status is touched.
    if (videoOutputPath) return readToVideo(uint32_t(address), uint32_t(address >> 32), frame);
    // The SDK writes the delivered image without being told the buffer's size.
    ensureRawBytes(requestBytes());
    const int result =
        CamHandle::readFrame(uint32_t(address), uint32_t(address >> 32), frame, rawFrame.data());
    updateFrameStatus();
    return result;
}

int CamDevice::grabLiveImage(uint32_t flag)
{
    ImageRequest request;
    fillImageRequest(request);
    const int result = liveRequest(request, flag);
    // Returns before the recordingStarted check, so the flag stays set until a live grab without
    // video output.
    if (videoOutputPath) return 0;
    updateFrameStatus();
    if (recordingStarted) {
        recordingStarted = 0;
        return 1;
    }
    return result;
}

int CamDevice::grabImage(uint32_t timeoutMs)
{
    if (videoOutputPath) return readToVideo(0, 0, 0xFFFFFFFFu);
    ImageRequest request;
    fillImageRequest(request);
    const int result = grabRequest(request, timeoutMs);
    updateFrameStatus();
    return result;
}

// Which fields are refreshed depends on the sync input mode: 1 to 4 read the external period and
// pulse width, 5 and above the time. The other fields keep their earlier values.
void CamDevice::updateFrameStatus()
{
    aeExposure = parameter(ZQP_AE_EXPOSURE);
    const uint32_t mode = parameter(ZQP_SYNCIN_CFG);
    if (mode >= 1 && mode <= 4) {
        extPeriod = parameter(ZQP_EXT_PERIOD);
        extPulseWidth = parameter(ZQP_EXT_PULSE_WID);
    } else if (mode >= 5) {
        readTime(irigTime);
    }
}

void CamDevice::convertToDisplay(bool rasterView)
{
    uint32_t w = 0, h = 0, depth = 0;
    imageSize(w, h, &depth);
    const uint64_t pixels = uint64_t(w) * h;
    // The buffers follow the settings at refreshSettings; a zoom or format
    // changed since must not make the conversion read or write past them.
    ensureRawBytes(pixels * uint64_t(rawBytesPerPixel(int(depth))));
    if (display.size() < pixels * 3) display.resize(size_t(pixels * 3), 0);
    // Kept for the measurements, which need to know the byte order of the display buffer:
    // averageColor, whiteBalanceAt and measuredSamples read it.
    rasterOrder = rasterView ? 1 : 0;
    if (rawHoldsCodedFrame()) {
        // The raw buffer holds a length and a coded frame, not samples: the
        // decoder writes the picture in the view's byte order itself.
        if (!frameDecoder) frameDecoder = std::make_unique<CompressedFrameDecoder>();
        frameDecoder->toDisplay(rawBuffer(), rawBufferBytes(), display.data(), w, h, depth > 16,
                                rasterView);
        return;
    }
    convertForView(display.data(), rawBuffer(), w, h, int(depth), displayWindow, rasterView);
}

// The display parameter hides the member of the same name, so this writes to the caller's buffer.
// The caller must provide 3 bytes per pixel.
void CamDevice::toDisplayBytes(uint8_t* display, const void* raw, uint32_t w, uint32_t h,
                               uint32_t depth, int shift)
{
    // The OpenGL order is the composer's conversion; one kernel serves both so
    // the two views never disagree on a window. A window brighter than the
    // sample's own bits leaves it unshifted (clipped at 255), and no window
    // darkens.
    toBgr8(display, static_cast<const uint8_t*>(raw), w, h, int(depth),
           uint32_t(std::max(shift, 0)));
}
